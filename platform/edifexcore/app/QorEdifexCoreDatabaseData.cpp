// QorEdifexCoreDatabaseData.cpp - the element library's drawing settings:
// validation, registry defaults, filing and the per-drawing access.
#include "QorEdifexCoreDatabaseData.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorFilingConvention.h"
#include "QorRegistryInfo.h"

// Holds a drawing's building-element settings as an array of small integers indexed by Setting,
// plus one wall distance. The static accessors open the drawing's record, read or change a single
// setting and close it again, while QorStairSettings keeps the record open across several calls.
// Both routes end in value and setValue or their distance counterparts, so one set of range checks
// serves callers and registry defaults, and the filing code applies the same limits. The order of
// Setting fixes the registry names, the native filing order and the DXF group codes, so it can't
// be changed without misreading drawings already filed.
KYRX_DEFINE_MEMBERS_DXF(
    QorEdifexCoreDatabaseData, QorDbVars, 21, 0, 129,
    []() -> KyRxObject* { return new QorEdifexCoreDatabaseData; }, "QOR_VARS_EDIFEXCORE",
    kQorEdifexCoreAppDescription)
QOR_CLASS_INFO(QorEdifexCoreDatabaseData, QorDbVars, gQorEdifexCoreModule, -1, -1);

namespace {

using Data = QorEdifexCoreDatabaseData;

constexpr const char* kRegistrySection = "ObjectDefaults";
// Read apart from kValueNames because the distance is a real number and has no place among the
// integer settings.
constexpr const char* kDistanceName = "WallDefaultDistance";
// Registry value names, in the order of the settings.
constexpr const char* kValueNames[Data::kSettingCount] = {"DefaultsChoice",
                                                          "ApplyDistanceOnWallCreate",
                                                          "ApplyDistanceOnWallGripEdit",
                                                          "DefaultsOptionA",
                                                          "DefaultsOptionB",
                                                          "DefaultsListChoice",
                                                          "StairListChoice",
                                                          "GraphLineOnBaseline",
                                                          "OpeningDimensionChoice",
                                                          "StairRelaxedLimits",
                                                          "StairGripMode"};
// One group a setting, in order; the grip mode's would be the subclass
// marker's group, so it has one of its own.
constexpr int kDxfFirstInt = 90;
constexpr int kDxfGripMode = 280;
constexpr int kDxfDistance = 40;

// With the first group at 90, kOpeningDimensionChoice (8) files as 98 and kStairRelaxedLimits (9)
// as 99. The grip mode (10) would land on 100, hence its separate code.
int dxfCode(int setting)
{
  return setting == Data::kStairGripMode ? kDxfGripMode : kDxfFirstInt + setting;
}

/// The setting a DXF group holds, or -1.
int settingOfDxfCode(int code)
{
  if (code == kDxfGripMode)
    return Data::kStairGripMode;
  const int index = code - kDxfFirstInt;
  // Group 95 gives index 5, kDefaultsListChoice. Group 100 gives 10, which the upper bound turns
  // into -1, so a subclass marker is never taken for a setting.
  return index >= 0 && index < Data::kStairGripMode ? index : -1;
}

/// How many settings a record of the level files: those it knew, in order.
int settingsFiledAt(std::int16_t version)
{
  // Level 40 gives 10 settings and level 41 gives 11. The count works only because later settings
  // are appended to the enum; another one needs its own level and a further case here.
  return version < 41 ? int(Data::kStairGripMode) : int(Data::kSettingCount);
}

// The one table of upper limits, used by setValue and by both readers. Lowering a limit makes
// records that hold the old higher value unreadable, not just unsettable.
int highestValue(Data::Setting setting)
{
  if (setting == Data::kStairGripMode)
    return QorStairSettings::kOldGrips;
  return setting == Data::kDefaultsChoice || setting == Data::kOpeningDimensionChoice ? 2 : 1;
}

bool validDistance(double distance)
{
  // The comparison alone turns away zero, negatives and NaN; isfinite is needed for positive
  // infinity, which would pass it.
  return std::isfinite(distance) && distance > 0.0;
}

// Opens, reads one value and closes, so no record stays open behind a static getter. The fallback
// must have the type of the result, and should match the member's initial value so that a failed
// open looks like an untouched drawing.
template <class T, class Get> T readSettings(KyDbDatabase* database, T fallBack, Get get)
{
  Data* data = Data::openForDatabase(KyDbOpenMode::eForRead, database);
  if (!data)
    return fallBack;
  // The value is copied out before close, after which the pointer must not be used.
  const T value = get(*data);
  data->close();
  return value;
}

template <class Set> Kymo::ErrorStatus writeSettings(KyDbDatabase* database, Set set)
{
  Data* data = Data::openForDatabase(KyDbOpenMode::eForWrite, database);
  // Any failure to open is reported as eNoDatabase, including when a drawing was given but its
  // record could not be opened.
  if (!data)
    return Kymo::eNoDatabase;
  // The status is held until the record is closed, so a refused value doesn't leave it open for
  // write.
  const Kymo::ErrorStatus es = set(*data);
  data->close();
  return es;
}

int readValue(KyDbDatabase* database, Data::Setting setting)
{
  // The fallback 0 fits only settings whose default is 0; defaultsListChoice starts at 1 and
  // therefore calls readSettings itself.
  return readSettings(database, 0, [setting](const Data& d) { return d.value(setting); });
}

Kymo::ErrorStatus writeValue(KyDbDatabase* database, Data::Setting setting, int value)
{
  return writeSettings(database, [=](Data& d) { return d.setValue(setting, value); });
}

} // namespace

QorEdifexCoreDatabaseData::QorEdifexCoreDatabaseData()
{
  // The only integer setting that doesn't start at 0. The static defaultsListChoice repeats this 1
  // as its fallback, so the two must change together.
  mValues[kDefaultsListChoice] = 1;
}

int QorEdifexCoreDatabaseData::value(Setting setting) const
{
  assertReadEnabled();
  // The checked access throws std::out_of_range for an index such as kSettingCount instead of
  // reading past the array.
  return mValues.at(setting);
}

Kymo::ErrorStatus QorEdifexCoreDatabaseData::setValue(Setting setting, int value)
{
  // The index is tested before highestValue and the array use it. A grip mode of 3 passes, while 3
  // for kDefaultsChoice, whose limit is 2, is refused.
  if (setting < 0 || setting >= kSettingCount || value < 0 || value > highestValue(setting))
    return Kymo::eInvalidInput;
  // Setting the present value again succeeds without asking for write access, even on a record
  // open for read.
  if (mValues[setting] == value)
    return Kymo::eOk;
  // Write access is obtained before the assignment, so a refusal leaves the old value in place.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mValues[setting] = value;
  return Kymo::eOk;
}

double QorEdifexCoreDatabaseData::wallDefaultDistance() const
{
  assertReadEnabled();
  return mWallDefaultDistance;
}

Kymo::ErrorStatus QorEdifexCoreDatabaseData::setWallDefaultDistance(double distance)
{
  if (!validDistance(distance))
    return Kymo::eInvalidInput;
  if (mWallDefaultDistance == distance)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mWallDefaultDistance = distance;
  return Kymo::eOk;
}

// A registry value out of range leaves the library's own default.
void QorEdifexCoreDatabaseData::setObjectDefaults(KyDbDatabase* database)
{
  QorDbVars::setObjectDefaults(database);
  QorEdifexCoreApp* app = qorEdifexCoreApp();
  QorRegistryInfo* user = app ? app->userRegistryInfo() : nullptr;
  // Without the application or its registry access, the values set at construction stand.
  if (!user)
    return;
  user->setUseProfile(true);
  // The present value is passed along as the default, and the result of setValue is ignored on
  // purpose of the loop: a DefaultsChoice of 5 is refused, stays 0, and the remaining settings are
  // still read.
  for (int i = 0; i < kSettingCount; ++i)
    setValue(Setting(i), user->getDword(kRegistrySection, kValueNames[i], mValues[i], false));
  setWallDefaultDistance(
      user->getDouble(kRegistrySection, kDistanceName, mWallDefaultDistance, false));
}

Kymo::ErrorStatus QorEdifexCoreDatabaseData::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbVars::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // The values carry no tags, so qdfInFields depends on this exact sequence: version, integers in
  // enum order, then the distance.
  for (int value : mValues)
    filer->writeInt32(value);
  filer->writeDouble(mWallDefaultDistance);
  return filer->filerStatus();
}

// Values out of range are refused whole: the settings keep what they had.
Kymo::ErrorStatus QorEdifexCoreDatabaseData::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorEdifexCoreDatabaseData::desc());
  if (auto es = QorDbVars::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // An older record lacks the later settings: they read as their default 0.
  std::array<int, kSettingCount> values{};
  // The count must match the level exactly. Reading 11 integers from a level 40 record, which has
  // 10, would take the first four bytes of the distance as a grip mode.
  for (int i = 0; i < settingsFiledAt(version); ++i) {
    std::int32_t read = 0;
    filer->readInt32(&read);
    values[i] = read;
  }
  double distance = 0;
  filer->readDouble(&distance);
  // One check covers all the reads above, and it comes before the range tests so that a short
  // record reports the filer's own error and not eInvalidInput.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Settings the record didn't file are tested too, and pass as 0.
  for (int i = 0; i < kSettingCount; ++i)
    if (values[i] < 0 || values[i] > highestValue(Setting(i)))
      return qorQdfFail(filer, Kymo::eInvalidInput);
  if (!validDistance(distance))
    return qorQdfFail(filer, Kymo::eInvalidInput);
  mValues = values;
  mWallDefaultDistance = distance;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorEdifexCoreDatabaseData::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorDbVars::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = qorDxfOutVersion(filer, "QorEdifexCoreDatabaseData", kCurrentVersion);
      es != Kymo::eOk)
    return es;
  for (int i = 0; i < kSettingCount; ++i)
    filer->writeInt32(dxfCode(i), mValues[i]);
  filer->writeDouble(kDxfDistance, mWallDefaultDistance);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorEdifexCoreDatabaseData::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbVars::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorEdifexCoreDatabaseData", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Starts from the present settings, unlike the native reader, which starts from zeros: a DXF
  // group that is absent keeps what the object already holds. Working on copies leaves the members
  // untouched when a group is refused.
  std::array<int, kSettingCount> values = mValues;
  double distance = mWallDefaultDistance;
  KyDbDxfItem item;
  // Groups are recognised by code, so their order doesn't matter and the last of a repeated group
  // wins.
  while (filer->readItem(&item) == Kymo::eOk) {
    const int index = settingOfDxfCode(item.code);
    if (index >= 0) {
      values[index] = int(item.asInt());
      if (values[index] < 0 || values[index] > highestValue(Setting(index)))
        return qorDxfFail(filer, Kymo::eInvalidInput);
    } else if (item.code == kDxfDistance) {
      distance = item.asDouble();
      if (!validDistance(distance))
        return qorDxfFail(filer, Kymo::eInvalidInput);
    } else {
      // The first group that isn't a setting belongs to whatever is read next, so it is put back
      // before the loop ends.
      filer->pushBackItem();
      break;
    }
  }
  mValues = values;
  mWallDefaultDistance = distance;
  return filer->filerStatus();
}

QorEdifexCoreDatabaseData* QorEdifexCoreDatabaseData::openForDatabase(KyDbOpenMode mode,
                                                                      KyDbDatabase* database)
{
  // Whoever receives the pointer must close it, as readSettings, writeSettings and
  // QorStairSettings do.
  return QorEdifexCoreDatabaseData::cast(
      QorDbVars::getOrCreate(QorEdifexCoreDatabaseData::desc(), kEntryName, mode, database));
}

int QorEdifexCoreDatabaseData::defaultsChoice(KyDbDatabase* database)
{
  return readValue(database, kDefaultsChoice);
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setDefaultsChoice(KyDbDatabase* database, int choice)
{
  return writeValue(database, kDefaultsChoice, choice);
}
bool QorEdifexCoreDatabaseData::applyDistanceOnWallCreate(KyDbDatabase* database)
{
  return readValue(database, kApplyDistanceOnWallCreate) != 0;
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setApplyDistanceOnWallCreate(KyDbDatabase* database,
                                                                          bool on)
{
  // A bool converts to 0 or 1, so the switch setters can't fail the range check, only the open or
  // the write access.
  return writeValue(database, kApplyDistanceOnWallCreate, on);
}
bool QorEdifexCoreDatabaseData::applyDistanceOnWallGripEdit(KyDbDatabase* database)
{
  return readValue(database, kApplyDistanceOnWallGripEdit) != 0;
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setApplyDistanceOnWallGripEdit(KyDbDatabase* database,
                                                                            bool on)
{
  return writeValue(database, kApplyDistanceOnWallGripEdit, on);
}
double QorEdifexCoreDatabaseData::wallDefaultDistance(KyDbDatabase* database)
{
  // Repeats the initial value of mWallDefaultDistance, so keep the two equal.
  return readSettings(database, 1.0, [](const Data& d) { return d.wallDefaultDistance(); });
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setWallDefaultDistance(KyDbDatabase* database,
                                                                    double distance)
{
  return writeSettings(database,
                       [distance](Data& d) { return d.setWallDefaultDistance(distance); });
}
bool QorEdifexCoreDatabaseData::defaultsOptionA(KyDbDatabase* database)
{
  return readValue(database, kDefaultsOptionA) != 0;
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setDefaultsOptionA(KyDbDatabase* database, bool on)
{
  return writeValue(database, kDefaultsOptionA, on);
}
bool QorEdifexCoreDatabaseData::defaultsOptionB(KyDbDatabase* database)
{
  return readValue(database, kDefaultsOptionB) != 0;
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setDefaultsOptionB(KyDbDatabase* database, bool on)
{
  return writeValue(database, kDefaultsOptionB, on);
}
int QorEdifexCoreDatabaseData::defaultsListChoice(KyDbDatabase* database)
{
  return readSettings(database, 1, [](const Data& d) { return d.value(kDefaultsListChoice); });
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setDefaultsListChoice(KyDbDatabase* database,
                                                                   int choice)
{
  return writeValue(database, kDefaultsListChoice, choice);
}
bool QorEdifexCoreDatabaseData::stairListChoice(KyDbDatabase* database)
{
  return readValue(database, kStairListChoice) != 0;
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setStairListChoice(KyDbDatabase* database, bool on)
{
  return writeValue(database, kStairListChoice, on);
}
bool QorEdifexCoreDatabaseData::graphLineOnBaseline(KyDbDatabase* database)
{
  return readValue(database, kGraphLineOnBaseline) != 0;
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setGraphLineOnBaseline(KyDbDatabase* database, bool on)
{
  return writeValue(database, kGraphLineOnBaseline, on);
}
int QorEdifexCoreDatabaseData::openingDimensionChoice(KyDbDatabase* database)
{
  return readValue(database, kOpeningDimensionChoice);
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setOpeningDimensionChoice(KyDbDatabase* database,
                                                                       int choice)
{
  return writeValue(database, kOpeningDimensionChoice, choice);
}
bool QorEdifexCoreDatabaseData::stairRelaxedLimits(KyDbDatabase* database)
{
  return readValue(database, kStairRelaxedLimits) != 0;
}
Kymo::ErrorStatus QorEdifexCoreDatabaseData::setStairRelaxedLimits(KyDbDatabase* database, bool on)
{
  return writeValue(database, kStairRelaxedLimits, on);
}

QorStairSettings::QorStairSettings(KyDbDatabase* database, KyDbOpenMode mode)
    : mData(QorEdifexCoreDatabaseData::openForDatabase(mode, database))
{
}

void QorStairSettings::close()
{
  if (mData)
    mData->close();
  // Clearing the pointer lets the destructor call close again after an explicit call, and makes
  // later getters answer their defaults.
  mData = nullptr;
}

int QorStairSettings::gripMode() const
{
  return mData ? mData->value(Data::kStairGripMode) : kNewGrips;
}

Kymo::ErrorStatus QorStairSettings::setGripMode(int mode)
{
  return set(Data::kStairGripMode, mode);
}

bool QorStairSettings::relaxedLimits() const
{
  return mData && mData->value(Data::kStairRelaxedLimits) != 0;
}

Kymo::ErrorStatus QorStairSettings::setRelaxedLimits(bool on)
{
  return set(Data::kStairRelaxedLimits, on ? 1 : 0);
}

Kymo::ErrorStatus QorStairSettings::set(Data::Setting setting, int value)
{
  // Both setters pass through here, so a closed object and one that never opened give the same
  // eNoDatabase; range and write access are left to setValue.
  return mData ? mData->setValue(setting, value) : Kymo::eNoDatabase;
}
