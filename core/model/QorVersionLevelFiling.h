// QorVersionLevelFiling.h - the filing of a database class level that adds
// nothing but its class version to its base's fields.
#pragma once
#include "QorDbObject.h"
#include "QorFilingConvention.h"

/// Defines CLASS's four filing operations: BASE's fields, then CLASS's
/// `kCurrentVersion`, under the subclass marker named after CLASS in DXF.
#define QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, BASE)                                               \
  Kymo::ErrorStatus CLASS::qdfOutFields(KyDbQdfFiler* filer) const                                 \
  {                                                                                                \
    return qorQdfOutVersionLevel(filer, kCurrentVersion,                                           \
                                 [&] { return BASE::qdfOutFields(filer); });                       \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfInFields(KyDbQdfFiler* filer)                                        \
  {                                                                                                \
    QorQdfInFieldsGuard guard(filer, this, CLASS::desc());                                         \
    return qorQdfInVersionLevel(                                                                   \
        filer, kCurrentVersion, [&] { return BASE::qdfInFields(filer); },                          \
        [this](std::int16_t version) { setVersion(version); });                                    \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfOutFields(KyDbDxfFiler* filer) const                                 \
  {                                                                                                \
    return qorDxfOutVersionLevel(filer, #CLASS, kCurrentVersion,                                   \
                                 [&] { return BASE::dxfOutFields(filer); });                       \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfInFields(KyDbDxfFiler* filer)                                        \
  {                                                                                                \
    return qorDxfInVersionLevel(                                                                   \
        filer, #CLASS, kCurrentVersion, [&] { return BASE::dxfInFields(filer); },                  \
        [this](std::int16_t version) { setVersion(version); });                                    \
  }
