// QorEdifexCoreDatabaseDataTest.cpp - the library's drawing settings: the
// user's registry defaults in a new drawing, refusals, and filing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexTestDrawing.h"
#include "QorRegistryInfo.h"

namespace {

using Data = QorEdifexCoreDatabaseData;
using QorEdifexCoreDatabaseDataTest = QorEdifexTestDrawing;

// Profile use is switched on again at each call, before the object is handed out, so a test can
// write defaults straight through the returned reference without any set-up of its own.
QorRegistryInfo& userDefaults()
{
  QorRegistryInfo* user = qorEdifexCoreApp()->userRegistryInfo();
  user->setUseProfile(true);
  return *user;
}

TEST_F(QorEdifexCoreDatabaseDataTest, ANewDrawingTakesTheUsersDefaultsAndSkipsBadOnes)
{
  // The defaults have to be in the registry before the drawing below is created. The last check in
  // this test shows that a later write no longer reaches that drawing.
  userDefaults().setDword("ObjectDefaults", "DefaultsChoice", 2);
  userDefaults().setDword("ObjectDefaults", "ApplyDistanceOnWallCreate", 1);
  userDefaults().setDword("ObjectDefaults", "StairListChoice", 7); // out of range
  userDefaults().setDouble("ObjectDefaults", "WallDefaultDistance", 250.0);
  KyDbDatabase db;
  EXPECT_EQ(Data::defaultsChoice(&db), 2);
  EXPECT_TRUE(Data::applyDistanceOnWallCreate(&db));
  // The stored 7 is dropped for this setting alone; the valid values written before and after it
  // are still taken.
  EXPECT_FALSE(Data::stairListChoice(&db));
  // Nothing was written for this setting, and it starts at 1 where the other choices start at 0.
  EXPECT_EQ(Data::defaultsListChoice(&db), 1);
  EXPECT_EQ(Data::wallDefaultDistance(&db), 250.0);
  // The drawing keeps its own from then on.
  userDefaults().setDword("ObjectDefaults", "DefaultsChoice", 0);
  EXPECT_EQ(Data::defaultsChoice(&db), 2);
}

// One value offered to one setting. The name becomes the suffix of the generated test's name, so
// it must be unique in the table and hold only letters, digits and underscores.
struct SettingCase {
  const char* name;
  Data::Setting setting;
  int value;
  bool accepted;
};
// The cases sit on both sides of a limit: the defaults choice takes 2 but not 3, a switch takes 1
// but not 2, the grip mode takes 3 but not 4. The last row passes the count itself, which is one
// past the last real setting.
const SettingCase kSettingCases[] = {
    {"choiceTwo", Data::kDefaultsChoice, 2, true},
    {"choiceThree", Data::kDefaultsChoice, 3, false},
    {"switchOne", Data::kApplyDistanceOnWallGripEdit, 1, true},
    {"switchTwo", Data::kApplyDistanceOnWallGripEdit, 2, false},
    {"listOne", Data::kDefaultsListChoice, 1, true},
    {"listTwo", Data::kDefaultsListChoice, 2, false},
    {"openingTwo", Data::kOpeningDimensionChoice, 2, true},
    {"negative", Data::kStairRelaxedLimits, -1, false},
    {"oldGrips", Data::kStairGripMode, 3, true},
    {"gripModePastTheOld", Data::kStairGripMode, 4, false},
    {"noSetting", Data::kSettingCount, 0, false},
};

// The drawing fixture is not a parameterized one, so the parameter interface is mixed in here to
// make TEST_P and GetParam work with it.
class QorEdifexSettingValues : public QorEdifexCoreDatabaseDataTest,
                               public ::testing::WithParamInterface<SettingCase> {};

TEST_P(QorEdifexSettingValues, RefusedValuesChangeNothing)
{
  const SettingCase& c = GetParam();
  Data data;
  // The count is no setting that could be read, so its row gets a placeholder here and skips the
  // second check. Only the refusal is tested for it.
  const int before = c.setting < Data::kSettingCount ? data.value(c.setting) : 0;
  EXPECT_EQ(data.setValue(c.setting, c.value), c.accepted ? Kymo::eOk : Kymo::eInvalidInput);
  if (c.setting < Data::kSettingCount) {
    // For choiceThree the value before is 0, setting 3 is refused, and 0 must still be there; for
    // choiceTwo the new 2 must be.
    EXPECT_EQ(data.value(c.setting), c.accepted ? c.value : before);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorEdifexSettingValues, ::testing::ValuesIn(kSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorEdifexCoreDatabaseDataTest, TheDistanceMustBePositiveAndFinite)
{
  Data data;
  // Zero and -2 fail a plain sign test, but infinity is greater than zero and NaN makes every
  // ordering comparison false, so those two need a check of their own. The same object is used
  // throughout, so 1.0 must survive all four refusals.
  for (double bad : {0.0, -2.0, std::nan(""), double(INFINITY)}) {
    EXPECT_EQ(data.setWallDefaultDistance(bad), Kymo::eInvalidInput);
    EXPECT_EQ(data.wallDefaultDistance(), 1.0);
  }
  EXPECT_EQ(data.setWallDefaultDistance(1e-3), Kymo::eOk);
  EXPECT_EQ(data.wallDefaultDistance(), 1e-3);
}

// Every setting away from its default, so a field filed in the wrong place shows.
void changeAll(KyDbDatabase* db)
{
  EXPECT_EQ(Data::setDefaultsChoice(db, 2), Kymo::eOk);
  EXPECT_EQ(Data::setApplyDistanceOnWallCreate(db, true), Kymo::eOk);
  EXPECT_EQ(Data::setApplyDistanceOnWallGripEdit(db, true), Kymo::eOk);
  EXPECT_EQ(Data::setWallDefaultDistance(db, 150.5), Kymo::eOk);
  EXPECT_EQ(Data::setDefaultsOptionA(db, true), Kymo::eOk);
  EXPECT_EQ(Data::setDefaultsOptionB(db, true), Kymo::eOk);
  // This one starts at 1, so 0 is the changed value here.
  EXPECT_EQ(Data::setDefaultsListChoice(db, 0), Kymo::eOk);
  EXPECT_EQ(Data::setStairListChoice(db, true), Kymo::eOk);
  EXPECT_EQ(Data::setGraphLineOnBaseline(db, true), Kymo::eOk);
  EXPECT_EQ(Data::setOpeningDimensionChoice(db, 1), Kymo::eOk);
  EXPECT_EQ(Data::setStairRelaxedLimits(db, true), Kymo::eOk);
  // The stair settings stay open for writing until this object is destroyed at the end of the
  // function, so callers can read the drawing as soon as it returns.
  QorStairSettings stairs(db, KyDbOpenMode::eForWrite);
  EXPECT_EQ(stairs.setGripMode(QorStairSettings::kOldGrips), Kymo::eOk);
}

// Mirrors changeAll value for value. A setting added to one needs its line in the other, or its
// filing goes untested.
void expectAllChanged(KyDbDatabase* db)
{
  EXPECT_EQ(Data::defaultsChoice(db), 2);
  EXPECT_TRUE(Data::applyDistanceOnWallCreate(db));
  EXPECT_TRUE(Data::applyDistanceOnWallGripEdit(db));
  EXPECT_EQ(Data::wallDefaultDistance(db), 150.5);
  EXPECT_TRUE(Data::defaultsOptionA(db));
  EXPECT_TRUE(Data::defaultsOptionB(db));
  EXPECT_EQ(Data::defaultsListChoice(db), 0);
  EXPECT_TRUE(Data::stairListChoice(db));
  EXPECT_TRUE(Data::graphLineOnBaseline(db));
  EXPECT_EQ(Data::openingDimensionChoice(db), 1);
  EXPECT_TRUE(Data::stairRelaxedLimits(db));
  EXPECT_EQ(QorStairSettings(db, KyDbOpenMode::eForRead).gripMode(), QorStairSettings::kOldGrips);
}

TEST_F(QorEdifexCoreDatabaseDataTest, SettingsSurviveSaveAndReopenInBothFormats)
{
  changeAll(&mDb);
  for (const char* name : {"QorEdifexSettings.qdf", "QorEdifexSettings.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    // The extension picks the writer and the matching reader, so both formats go through the same
    // checks.
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    expectAllChanged(&read);
  }
}

TEST_F(QorEdifexCoreDatabaseDataTest, CopiesCarryEverySettingAndRefuseBadValues)
{
  changeAll(&mDb);
  Data* source = Data::openForDatabase(KyDbOpenMode::eForRead, &mDb);
  ASSERT_NE(source, nullptr);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  EXPECT_EQ(source->dxfOutFields(&dxf), Kymo::eOk);
  KyDbQdfMemoryFiler qdf(KyDb::kCopyFiler, &mDb);
  EXPECT_EQ(source->qdfOutFields(&qdf), Kymo::eOk);
  // Both filers hold their own data by now, so the source can be closed before the copies are
  // read.
  source->close();

  KyDbDatabase other;
  Data* target = Data::openForDatabase(KyDbOpenMode::eForWrite, &other);
  ASSERT_NE(target, nullptr);
  // Writing left the filer at its end; without the rewind there would be nothing to read.
  dxf.rewind();
  EXPECT_EQ(target->dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  // Closed first, because the checks go through the static getters, which take the drawing and not
  // this pointer.
  target->close();
  expectAllChanged(&other);

  // A value out of range in the data is refused.
  std::vector<KyDbDxfItem> items = dxf.items();
  // Each group 90 becomes 9, and the refused object must still show its starting 0.
  for (KyDbDxfItem& item : items)
    if (item.code == 90)
      item.value = std::int64_t(9);
  KyDbDxfMemoryFiler bad(KyDb::kCopyFiler, &mDb, items);
  Data fresh;
  EXPECT_NE(fresh.dxfInFields(&bad), Kymo::eOk);
  EXPECT_EQ(fresh.value(Data::kDefaultsChoice), 0);

  // A distance that is no length is refused; a group of the next level is left to it.
  std::vector<KyDbDxfItem> distance = dxf.items();
  for (KyDbDxfItem& item : distance)
    if (item.code == 40)
      item.value = -1.0;
  KyDbDxfMemoryFiler negative(KyDb::kCopyFiler, &mDb, distance);
  EXPECT_NE(Data().dxfInFields(&negative), Kymo::eOk);
  std::vector<KyDbDxfItem> followed = dxf.items();
  followed.push_back({41, 5.0});
  KyDbDxfMemoryFiler next(KyDb::kCopyFiler, &mDb, followed);
  Data level;
  EXPECT_EQ(level.dxfInFields(&next), Kymo::eOk);
  EXPECT_EQ(level.wallDefaultDistance(), 150.5);
  // The reader has to give back a group it does not know: after a successful read, the 41 is still
  // the next item in the filer.
  KyDbDxfItem left;
  ASSERT_EQ(next.readItem(&left), Kymo::eOk);
  EXPECT_EQ(left.code, 41);

  // So is one in a native record, whichever setting it is.
  for (int setting : {0, int(Data::kSettingCount) - 1}) {
    KyDbQdfMemoryFiler damaged(KyDb::kCopyFiler, &mDb);
    // The qualified call writes only the base class's part. The rest is laid down by hand in the
    // order the reader expects: a 16-bit version, one 32-bit integer per setting, then the
    // distance as a double.
    Data().QorDbVars::qdfOutFields(&damaged);
    damaged.writeInt16(Data::kCurrentVersion);
    for (int i = 0; i < Data::kSettingCount; ++i)
      damaged.writeInt32(i == setting ? 9 : 0);
    damaged.writeDouble(2.0);
    damaged.rewind();
    Data refused;
    EXPECT_NE(refused.qdfInFields(&damaged), Kymo::eOk) << setting;
    // The record holds 0 for this setting, so a remaining 1 proves that nothing is applied from a
    // refused record. When the last setting is the bad one, this valid 0 has already been passed.
    EXPECT_EQ(refused.value(Data::kDefaultsListChoice), 1);
    EXPECT_EQ(refused.wallDefaultDistance(), 1.0);
  }

  // And a distance that is no length.
  KyDbQdfMemoryFiler noLength(KyDb::kCopyFiler, &mDb);
  Data().QorDbVars::qdfOutFields(&noLength);
  noLength.writeInt16(Data::kCurrentVersion);
  // All settings are a valid 0, which leaves the distance as the only reason to refuse.
  for (int i = 0; i < Data::kSettingCount; ++i)
    noLength.writeInt32(0);
  noLength.writeDouble(-2.0);
  noLength.rewind();
  Data kept;
  EXPECT_NE(kept.qdfInFields(&noLength), Kymo::eOk);
  EXPECT_EQ(kept.wallDefaultDistance(), 1.0);

  qdf.rewind();
  Data copy;
  EXPECT_EQ(copy.qdfInFields(&qdf), Kymo::eOk);
  EXPECT_EQ(copy.value(Data::kStairRelaxedLimits), 1);
  EXPECT_EQ(copy.wallDefaultDistance(), 150.5);
}

TEST_F(QorEdifexCoreDatabaseDataTest, StairSettingsHoldTheGripModeAndTheLimitsOfTheirDrawing)
{
  {
    // The inner block matters: leaving it destroys the object and so closes the settings before
    // they are read again below.
    QorStairSettings settings(&mDb, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(settings.isOpen());
    EXPECT_EQ(settings.gripMode(), QorStairSettings::kNewGrips);
    EXPECT_FALSE(settings.relaxedLimits());
    EXPECT_EQ(settings.setGripMode(4), Kymo::eInvalidInput);
    EXPECT_EQ(settings.setGripMode(-1), Kymo::eInvalidInput);
    EXPECT_EQ(settings.gripMode(), QorStairSettings::kNewGrips);
    EXPECT_EQ(settings.setGripMode(1), Kymo::eOk);
    EXPECT_EQ(settings.setRelaxedLimits(true), Kymo::eOk);
  }
  // Closed with the object: the drawing has them, and the stairs' limits
  // read the same switch.
  EXPECT_TRUE(Data::stairRelaxedLimits(&mDb));
  QorStairSettings read(&mDb, KyDbOpenMode::eForRead);
  EXPECT_EQ(read.gripMode(), 1);
  EXPECT_TRUE(read.relaxedLimits());
  EXPECT_NE(read.setGripMode(0), Kymo::eOk) << "open for read";
  read.close();
  EXPECT_FALSE(read.isOpen());
  // Once closed, the object answers with the default although the drawing holds 1, and its setters
  // report that there is no database. The fresh object in the last line still finds the 1.
  EXPECT_EQ(read.gripMode(), QorStairSettings::kNewGrips);
  EXPECT_EQ(read.setRelaxedLimits(false), Kymo::eNoDatabase);
  EXPECT_EQ(QorStairSettings(&mDb, KyDbOpenMode::eForRead).gripMode(), 1) << "kept";
}

TEST_F(QorEdifexCoreDatabaseDataTest, ARecordOfTheLevelBeforeTheGripModeReadsWithTheNewGrips)
{
  KyDbQdfMemoryFiler older(KyDb::kCopyFiler, &mDb);
  Data().QorDbVars::qdfOutFields(&older);
  // The grip mode's own index serves as the number of older settings in the loop below, so it must
  // stay directly behind those ten in the enumeration.
  older.writeInt16(Data::kFirstVersion);
  // Its ten settings end with the relaxed limits, then the distance.
  for (int i = 0; i < Data::kStairGripMode; ++i)
    older.writeInt32(i == Data::kStairRelaxedLimits ? 1 : 0);
  older.writeDouble(2.5);
  older.rewind();
  Data read;
  // Set to 3 beforehand, so that the new grips found afterwards must come from reading the older
  // record and not from the object's starting value.
  ASSERT_EQ(read.setValue(Data::kStairGripMode, 3), Kymo::eOk);
  ASSERT_EQ(read.qdfInFields(&older), Kymo::eOk);
  EXPECT_EQ(read.value(Data::kStairRelaxedLimits), 1);
  EXPECT_EQ(read.value(Data::kStairGripMode), QorStairSettings::kNewGrips);
  EXPECT_EQ(read.wallDefaultDistance(), 2.5);

  KyDbQdfMemoryFiler newer(KyDb::kCopyFiler, &mDb);
  Data().QorDbVars::qdfOutFields(&newer);
  // A version above the current one is refused; the record ends right after the number.
  newer.writeInt16(Data::kCurrentVersion + 1);
  newer.rewind();
  EXPECT_NE(Data().qdfInFields(&newer), Kymo::eOk);
}

TEST_F(QorEdifexCoreDatabaseDataTest, TheGripModeHasADxfGroupOfItsOwn)
{
  Data data;
  ASSERT_EQ(data.setValue(Data::kStairGripMode, 3), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(data.dxfOutFields(&dxf), Kymo::eOk);
  std::vector<KyDbDxfItem> items = dxf.items();
  // Not after the others: their next group is the subclass marker's.
  const auto grip = std::find_if(items.begin(), items.end(),
                                 [](const KyDbDxfItem& item) { return item.code == 280; });
  // Has to stop the test on failure, since the iterator is dereferenced next.
  ASSERT_NE(grip, items.end());
  EXPECT_EQ(grip->asInt(), 3);
  dxf.rewind();
  Data read;
  ASSERT_EQ(read.dxfInFields(&dxf), Kymo::eOk);
  EXPECT_EQ(read.value(Data::kStairGripMode), 3);
  // Changes only the copied list. The good filer was read before this, and the bad one is built
  // from the list afterwards, so it carries the 7.
  grip->value = std::int64_t(7);
  KyDbDxfMemoryFiler bad(KyDb::kCopyFiler, &mDb, items);
  Data refused;
  EXPECT_NE(refused.dxfInFields(&bad), Kymo::eOk);
  EXPECT_EQ(refused.value(Data::kStairGripMode), 0);
}

} // namespace
