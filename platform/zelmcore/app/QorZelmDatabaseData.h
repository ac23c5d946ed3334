// QorZelmDatabaseData.h - the regional library's settings of one drawing,
// filed with it as the entry "QOR_VARS_ZELMCORE" of "QOR_VARS": how
// dimensions update and mark their points, the style manual dimensions take,
// and the units of the dimension texts.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "QorDbVarsQdfSetup.h"
#include "QorEdifexClass.h"
#include "QorZelmCore.h"

class KyDbDatabase;

struct QOR_ZELM_API QorZelmDrawingSettings {
  /// The rows of the options whose dimension texts have a unit of their own.
  enum Row : int { kDoorRow, kWindowRow, kOpeningRow, kStairRow, kRowCount };
  /// 0, 1 or 2 (off).
  int threeState = 2;
  int immediateUpdate = 1;
  int pointMarkers = 0;
  int staticPoints = 0;
  /// A base unit code: 2 m, 23 dm, 24 cm, 25 mm, 30 ft, 31 in.
  int currentDimUnit = 25;
  std::array<int, kRowCount> rowUnits{25, 25, 25, 25};
  /// The dimension style manual dimensions take; empty for "Standard".
  std::string manualStyleName;
  /// The host dimension styles the options tab ticks, in its list's order.
  std::vector<KyDbObjectId> hostDimStyles;
  /// A count of styles read that no drawing holds.
  bool damagedStyles = false;
  /// How many texts each row's dimension labels take: six for doors and
  /// windows, four for openings, one for stairs.
  static constexpr std::array<int, kRowCount> kRowTextCounts{6, 6, 4, 1};
  static constexpr int kMaxRowTexts = 6;
  /// The texts of each row; those past the row's count stay empty.
  std::array<std::array<std::string, kMaxRowTexts>, kRowCount> rowTexts{};

  /// The level whose record added the host dimension styles and row texts.
  static constexpr std::int16_t kGrownVersion = 42;
  static constexpr int kMaxHostDimStyles = 4096;
  static bool isUnitCode(int code);
  bool isValid() const;
  bool operator==(const QorZelmDrawingSettings&) const = default;
  template <class F> void fields(F& f)
  {
    olderFields(f);
    int count = int(hostDimStyles.size());
    f.integer(96, count);
    if constexpr (!F::kWrites) {
      damagedStyles = count < 0 || count > kMaxHostDimStyles;
      hostDimStyles.assign(damagedStyles ? 0 : std::size_t(count), KyDbObjectId());
    }
    for (KyDbObjectId& id : hostDimStyles)
      f.id(330, id);
    for (std::size_t row = 0; row < rowTexts.size(); ++row)
      for (int i = 0; i < kRowTextCounts[row]; ++i)
        f.text(300, rowTexts[row][std::size_t(i)]);
  }
  /// Records of level 41 ticked no styles and kept no row texts.
  template <class F> void olderFields(F& f)
  {
    f.integer(90, threeState);
    f.integer(91, immediateUpdate);
    f.integer(92, pointMarkers);
    f.integer(93, staticPoints);
    f.integer(94, currentDimUnit);
    for (int& unit : rowUnits)
      f.integer(95, unit);
    f.text(1, manualStyleName);
  }
};

class QOR_ZELM_API QorZelmDatabaseData : public QorDbVars {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorZelmDatabaseData, 42)

public:
  static constexpr const char* kEntryName = "QOR_VARS_ZELMCORE";
  const QorZelmDrawingSettings& settings() const { return mData; }
  /// eInvalidInput, nothing changed, for a value out of range.
  Kymo::ErrorStatus setSettings(const QorZelmDrawingSettings& settings);
  /// The drawing's (null: the working drawing's), made on first use; null
  /// when it can't be had. The caller closes it.
  static QorZelmDatabaseData* openForDatabase(KyDbOpenMode mode, KyDbDatabase* database);
  /// The drawing's settings, the defaults when they can't be opened.
  static QorZelmDrawingSettings read(KyDbDatabase* database);

private:
  QorZelmDrawingSettings mData;
};

/// The display name of a dimension unit code; empty for no such code.
QOR_ZELM_API std::string qorZelmUnitText(int unitCode);
/// The name a host dimension style shows by: "Standard" as the host names it.
QOR_ZELM_API std::string qorZelmHostDimStyleDisplayName(const std::string& name);
