// QorDbPvkRenderPreferences.h - named groups of settings for the graphics
// toolkit of the embedded viewers, kept in the drawing's
// "QOR_PVK_RENDER_PREFERENCES" dictionary so that drawings carrying them
// load, copy and save them unchanged.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorImpDictRecord.h"

/// One setting: an integer, a switch, a number or a text.
using QorPvkValue = std::variant<std::int32_t, bool, double, std::string>;

class QorImpPvkRenderPreferences : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpPvkRenderPreferences)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr int kValueCount = 24;

  /// Zero numbers, false switches and an empty text.
  QorImpPvkRenderPreferences();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a render-preferences record.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// A newer version is refused; versions 20 to 29 drop a switch.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// A DXF file filer is refused; other filers carry the values by group,
  /// integers at full width.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The value at a position (0 to 23).
  const QorPvkValue& value(int n) const { return mValues[std::size_t(n)]; }
  /// eInvalidInput for a position out of range or a value of another type.
  Kymo::ErrorStatus setValue(int n, const QorPvkValue& value);

private:
  std::array<QorPvkValue, kValueCount> mValues;
};

class QorDbPvkRenderPreferences : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbPvkRenderPreferences)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbPvkRenderPreferences();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpPvkRenderPreferences::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const QorImpPvkRenderPreferences* preferences() const;
  QorImpPvkRenderPreferences* preferences();

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbPvkRenderPreferences*& record, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
  /// eNullObjectId, eInvalidInput without transactions, eNotThatKindOfClass.
  static Kymo::ErrorStatus openInTransaction(QorDbPvkRenderPreferences*& record, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};

/// The drawing's dictionary "QOR_PVK_RENDER_PREFERENCES".
class QorDictPvkRenderPreferences : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictPvkRenderPreferences)
  static constexpr const char* kName = "QOR_PVK_RENDER_PREFERENCES";
  explicit QorDictPvkRenderPreferences(KyDbDatabase* database = nullptr);
};

/// The record under the "Standard" name; null when the dictionary is not valid.
KyDbObjectId qorStandardRenderPreferencesId(KyDbDatabase* database);
