// QorEdifexClass.h - the shape every persistent class of the element library
// shares: a run-time class, a class version filed at its own level, and the
// open of an id as that class.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"
#include "QorEdifexCore.h"

/// The members a class of the library declares; each class file defines
/// them with QOR_EDIFEX_DEFINE_CLASS.
#define QOR_EDIFEX_CLASS_MEMBERS(CLASS) QOR_EDIFEX_CLASS_MEMBERS_AT(CLASS, 40)

/// The same for a class whose level is at VERSION.
#define QOR_EDIFEX_CLASS_MEMBERS_AT(CLASS, VERSION)                                                \
public:                                                                                            \
  KYRX_DECLARE_MEMBERS(CLASS)                                                                      \
  static constexpr std::int16_t kCurrentVersion = VERSION;                                         \
  std::int16_t firstVersion() const override                                                       \
  {                                                                                                \
    return kCurrentVersion;                                                                        \
  }                                                                                                \
  std::int16_t currentVersion() const override                                                     \
  {                                                                                                \
    return kCurrentVersion;                                                                        \
  }                                                                                                \
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;                                     \
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;                              \
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;                                     \
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;                              \
  /** eNotThatKindOfClass, with nothing left open, for an object of another class. */              \
  static Kymo::ErrorStatus open(CLASS*& object, KyDbObjectId id, KyDbOpenMode mode,                \
                                bool openErased = false);
