// QorEdifexCoreDatabaseData.h - the element library's settings of one
// drawing, filed with it as the entry "QOR_VARS_EDIFEXCORE" of "QOR_VARS";
// a new drawing takes the user's registry defaults.
#pragma once
#include <array>
#include <cstdint>

#include "QorDbVarsQdfSetup.h"
#include "QorEdifexCore.h"

class KyDbDatabase;

/// Switches and choices are kept as integers; the wall distance is a length.
/// Setters refuse what is out of range with eInvalidInput and change nothing.
class QOR_EDIFEX_API QorEdifexCoreDatabaseData : public QorDbVars {
public:
  KYRX_DECLARE_MEMBERS(QorEdifexCoreDatabaseData)
  /// Level 40 filed the settings up to the stair's relaxed limits; 41 adds
  /// the stair grip mode.
  static constexpr std::int16_t kFirstVersion = 40;
  static constexpr std::int16_t kCurrentVersion = 41;
  static constexpr const char* kEntryName = "QOR_VARS_EDIFEXCORE";

  /// The integer settings, in filing order.
  enum Setting {
    kDefaultsChoice,
    kApplyDistanceOnWallCreate,
    kApplyDistanceOnWallGripEdit,
    kDefaultsOptionA,
    kDefaultsOptionB,
    kDefaultsListChoice,
    kStairListChoice,
    kGraphLineOnBaseline,
    kOpeningDimensionChoice,
    kStairRelaxedLimits,
    kStairGripMode,
    kSettingCount
  };

  QorEdifexCoreDatabaseData();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// The user's registry defaults ("ObjectDefaults" of the library's key).
  void setObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  int value(Setting setting) const;
  /// Switches take 0 or 1, the two list choices 0 or 1, the stair grip mode
  /// 0 to 3, the others 0 to 2.
  Kymo::ErrorStatus setValue(Setting setting, int value);
  double wallDefaultDistance() const;
  /// Refuses a distance that is not finite or not above zero.
  Kymo::ErrorStatus setWallDefaultDistance(double distance);

  /// The drawing's settings opened in the mode, made with the defaults when
  /// missing; null without a drawing or when they can't be opened.
  static QorEdifexCoreDatabaseData* openForDatabase(KyDbOpenMode mode, KyDbDatabase* database);
  // The settings of a drawing (null: the working drawing) as the plug-ins
  // read and write them; reads answer the defaults when they can't be opened.
  static int defaultsChoice(KyDbDatabase* database);
  static Kymo::ErrorStatus setDefaultsChoice(KyDbDatabase* database, int choice);
  static bool applyDistanceOnWallCreate(KyDbDatabase* database);
  static Kymo::ErrorStatus setApplyDistanceOnWallCreate(KyDbDatabase* database, bool on);
  static bool applyDistanceOnWallGripEdit(KyDbDatabase* database);
  static Kymo::ErrorStatus setApplyDistanceOnWallGripEdit(KyDbDatabase* database, bool on);
  static double wallDefaultDistance(KyDbDatabase* database);
  static Kymo::ErrorStatus setWallDefaultDistance(KyDbDatabase* database, double distance);
  static bool defaultsOptionA(KyDbDatabase* database);
  static Kymo::ErrorStatus setDefaultsOptionA(KyDbDatabase* database, bool on);
  static bool defaultsOptionB(KyDbDatabase* database);
  static Kymo::ErrorStatus setDefaultsOptionB(KyDbDatabase* database, bool on);
  static int defaultsListChoice(KyDbDatabase* database);
  static Kymo::ErrorStatus setDefaultsListChoice(KyDbDatabase* database, int choice);
  static bool stairListChoice(KyDbDatabase* database);
  static Kymo::ErrorStatus setStairListChoice(KyDbDatabase* database, bool on);
  static bool graphLineOnBaseline(KyDbDatabase* database);
  static Kymo::ErrorStatus setGraphLineOnBaseline(KyDbDatabase* database, bool on);
  static int openingDimensionChoice(KyDbDatabase* database);
  static Kymo::ErrorStatus setOpeningDimensionChoice(KyDbDatabase* database, int choice);
  static bool stairRelaxedLimits(KyDbDatabase* database);
  static Kymo::ErrorStatus setStairRelaxedLimits(KyDbDatabase* database, bool on);

private:
  std::array<int, kSettingCount> mValues{};
  double mWallDefaultDistance = 1.0;
};

/// A drawing's stair settings, open from its element-library settings for
/// as long as the object lives: the grip mode stairs are edited in and
/// whether the stair calculator's limits are relaxed.
class QOR_EDIFEX_API QorStairSettings {
public:
  /// The grip modes: the new grips, or any other value the old ones.
  static constexpr int kNewGrips = 0;
  static constexpr int kOldGrips = 3;

  /// The settings of `database` (null: the working drawing) in the mode, made
  /// with the defaults when the drawing has none; not open without a drawing
  /// or when they can't be opened.
  QorStairSettings(KyDbDatabase* database, KyDbOpenMode mode);
  ~QorStairSettings() { close(); }
  QorStairSettings(const QorStairSettings&) = delete;
  QorStairSettings& operator=(const QorStairSettings&) = delete;

  bool isOpen() const { return mData != nullptr; }
  /// Closes the settings before the object goes; changes made are kept.
  void close();
  /// 0 (the new grips) when not open.
  int gripMode() const;
  /// 0 to 3; refuses another mode (eInvalidInput), settings not open
  /// (eNoDatabase) or open for read, changing nothing.
  Kymo::ErrorStatus setGripMode(int mode);
  /// False when not open.
  bool relaxedLimits() const;
  Kymo::ErrorStatus setRelaxedLimits(bool on);

private:
  Kymo::ErrorStatus set(QorEdifexCoreDatabaseData::Setting setting, int value);

  QorEdifexCoreDatabaseData* mData = nullptr;
};
