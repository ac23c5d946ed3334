// QorDbVarsQdfSetupTest.cpp - the drawing set-up variables with the object
// library loaded as the host loads it: defaults, filing, the newer-release
// test, registry definitions and the drawing questions built on the set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"

#include "KyGeCircArc2d.h"
#include "KyRxDictionary.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "KyWinUser.h"
#include "QorAppEditorServices.h"
#include "QorCoreApp.h"
#include "QorCoreModuleTest.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorFilingConvention.h"

#include "QorGeRing.h"
#include "QorGeTolerance.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorTestBuildPath.h"
#include "QorTestRegistryDir.h"
#include "QorValueFiling.h"

namespace {

// Loads the library for each test and owns the drawings the tests make, so that they can be closed
// at the right moment. The registry directory also takes the files that the tests save.
class QorSetUpTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mSavedPath = kyrxDynamicLinker()->moduleSearchPath();
    kyrxDynamicLinker()->setModuleSearchPath({QOR_MODULES});
    // A failed load stops here, and the test body does not run; TearDown still does.
    ASSERT_TRUE(kyrxDynamicLinker()->loadApp("QorCore40", KyRx::kOnLoadRequest, false, false));
  }
  void TearDown() override
  {
    // The order matters. The host must let go of the working drawing before it is destroyed, and
    // the drawings have to close while the library that keeps packets and set-up objects for them
    // is still loaded. The search path comes last, after the unload.
    hostApplicationServices()->setWorkingDatabase(nullptr);
    mDrawings.clear();
    qorUnloadCore();
    kyrxDynamicLinker()->setModuleSearchPath(mSavedPath);
  }
  /// A new drawing of the measurement, made the working one.
  KyDbDatabase& drawing(int measurement)
  {
    // The vector holds pointers, so a reference returned earlier stays valid when more drawings
    // are added.
    mDrawings.push_back(std::make_unique<KyDbDatabase>());
    KyDbDatabase& db = *mDrawings.back();
    // Set before anything asks for the set-up, because the measurement (1 metric, 0 imperial)
    // decides which defaults the set-up is made from.
    db.setMeasurement(measurement);
    hostApplicationServices()->setWorkingDatabase(&db);
    return db;
  }
  std::string path(const char* file) const { return mRegistry.path() + "/" + file; }

  QorTestRegistryDir mRegistry;
  KyRxTestOutput mOutput;
  std::vector<std::unique_ptr<KyDbDatabase>> mDrawings;
  std::vector<std::string> mSavedPath;
};

/// Every field, in a form that shows which one differs.
std::string dump(const QorDbVarsQdfSetup& s)
{
  std::ostringstream out;
  // Fifteen digits, so that a small change in a real shows up when two dumps are compared.
  out.precision(15);
  const KyGePoint3d a = s.drawingBasePoint(), b = s.northEastBasePoint();
  // Tests search this text for fragments, so words, order and separators must not change without
  // them. Some flags are written with nothing in between: four label switches at zero read "super
  // 0000". The layer key style's id is not in the text; it has a test of its own.
  out << s.scaleOnInsert() << " unit " << s.linearUnit() << " az " << s.angularAzimuth() << " prec "
      << s.elevationPrec() << "/" << s.coordinatePrec() << " base " << a.x << "," << a.y << ","
      << a.z << " ne " << b.x << "," << b.y << "," << b.z << " north " << s.northRotation()
      << " scales " << s.drawingScale() << "/" << s.verticalScale() << " text " << s.textHeight()
      << " facet " << s.facetDev() << " area " << s.areaDisplayUnit() << "/" << s.areaPrec() << "/"
      << s.areaSuffix() << " volume " << s.volumeDisplayUnit() << "/" << s.volumePrec() << "/"
      << s.volumeSuffix() << " civil " << s.civilStateFlag1() << "," << s.civilStateFlag2() << ","
      << s.civilStateFlag3() << "," << s.civilDimaltd() << "," << s.civilTextStyle() << ","
      << s.civilDimpost() << "," << s.civilDimapost() << "," << s.civilDimexo() << ","
      << s.civilDimscale() << "," << s.civilDimaltf() << " keys " << s.layerKeyStandard() << "|"
      << s.layerStandard() << "|" << s.layerStandardOld() << "|" << s.layerFileField() << " super "
      << s.superScript() << s.superScriptZeroSupression() << s.elevationLabelPlus()
      << s.elevationLabelPlusMinus() << " dim " << s.currentDimUnit() << " "
      << s.createDimOverride() << s.referenceDisplayFlag() << " facets " << s.maxFacetsOnCircle()
      << " stamp " << s.layerKeyUpdateStamp() << " always " << s.alwaysUpdateLayerKeyStyle();
  return out.str();
}

/// Changes every field away from its default.
void changeEveryField(QorDbVarsQdfSetup& s)
{
  // Comes first because a change of unit converts the facet deviation; set later, it would alter
  // the value given below. It is an ASSERT for the same reason: without the unit the rest would be
  // compared against the wrong drawing.
  ASSERT_EQ(s.setLinearUnit(24), Kymo::eOk);
  EXPECT_EQ(s.setScaleOnInsert(0), Kymo::eOk);
  EXPECT_EQ(s.setAngularAzimuth(3), Kymo::eOk);
  EXPECT_EQ(s.setElevationPrec(6), Kymo::eOk);
  EXPECT_EQ(s.setCoordinatePrec(1), Kymo::eOk);
  EXPECT_EQ(s.setDrawingBasePoint({1, 2, 3}), Kymo::eOk);
  EXPECT_EQ(s.setNorthEastBasePoint({-4, 5.5, 6}), Kymo::eOk);
  EXPECT_EQ(s.setNorthRotation(0.25), Kymo::eOk);
  EXPECT_EQ(s.setDrawingScale(20), Kymo::eOk);
  // Zero is a valid vertical scale, while the drawing scale refuses it.
  EXPECT_EQ(s.setVerticalScale(0), Kymo::eOk);
  EXPECT_EQ(s.setTextHeight(0.35), Kymo::eOk);
  EXPECT_EQ(s.setFacetDev(0.125), Kymo::eOk);
  EXPECT_EQ(s.setAreaDisplayUnit(67), Kymo::eOk);
  EXPECT_EQ(s.setAreaPrec(3), Kymo::eOk);
  EXPECT_EQ(s.setAreaSuffix("cm2"), Kymo::eOk);
  EXPECT_EQ(s.setVolumeDisplayUnit(103), Kymo::eOk);
  EXPECT_EQ(s.setVolumePrec(5), Kymo::eOk);
  EXPECT_EQ(s.setVolumeSuffix("cm3"), Kymo::eOk);
  EXPECT_EQ(s.setCivilStateFlag1(7), Kymo::eOk);
  EXPECT_EQ(s.setCivilStateFlag2(8), Kymo::eOk);
  EXPECT_EQ(s.setCivilStateFlag3(9), Kymo::eOk);
  EXPECT_EQ(s.setCivilDimaltd(5), Kymo::eOk);
  EXPECT_EQ(s.setCivilTextStyle("Civil"), Kymo::eOk);
  EXPECT_EQ(s.setCivilDimpost("x"), Kymo::eOk);
  EXPECT_EQ(s.setCivilDimapost("y"), Kymo::eOk);
  EXPECT_EQ(s.setCivilDimexo(0.75), Kymo::eOk);
  EXPECT_EQ(s.setCivilDimscale(12), Kymo::eOk);
  EXPECT_EQ(s.setCivilDimaltf(2), Kymo::eOk);
  EXPECT_EQ(s.setLayerKeyStandard("KEYS"), Kymo::eOk);
  EXPECT_EQ(s.setLayerStandard("Walls"), Kymo::eOk);
  EXPECT_EQ(s.setLayerFile("layers.lst"), Kymo::eOk);
  EXPECT_EQ(s.setSuperScript(0), Kymo::eOk);
  EXPECT_EQ(s.setSuperScriptZeroSupression(0), Kymo::eOk);
  EXPECT_EQ(s.setElevationLabelPlus(0), Kymo::eOk);
  EXPECT_EQ(s.setElevationLabelPlusMinus(0), Kymo::eOk);
  EXPECT_EQ(s.setCurrentDimUnit(2), Kymo::eOk);
  EXPECT_EQ(s.setCreateDimOverride(false), Kymo::eOk);
  EXPECT_EQ(s.setReferenceDisplayFlag(true), Kymo::eOk);
  EXPECT_EQ(s.setMaxFacetsOnCircle(777), Kymo::eOk);
  // Needs 33 bits, so a filer that cut the stamp to 32 would be found out in the round trip.
  EXPECT_EQ(s.setLayerKeyUpdateStamp(0x123456789ull), Kymo::eOk);
  EXPECT_EQ(s.setAlwaysUpdateLayerKeyStyle(0), Kymo::eOk);
}

// A new drawing has no set-up object until something asks for one of its values. The first
// question makes it, under its entry in the named dictionary, from the defaults of the drawing's
// measurement.
TEST_F(QorSetUpTest, NewDrawingGetsTheDefaultsOfItsMeasurement)
{
  struct Case {
    int measurement;
    const char* want;
  };
  // The fragments run from the unit to the layer keys. The two sets match where they hold the same
  // length: a text height of 0.125 inches is 3.175 mm, and 0.0625 inches is 1.5875 mm.
  for (const Case c :
       {Case{1, "unit 25 az 0 prec 3/4 base 0,0,0 ne 0,0,0 north 0 scales 100/50 text 3.175 "
                "facet 1 area 55/2/m2 volume 96/2/m3 civil 0,4096,0,3,5MM,m,',1.5875,10,3.28084 "
                "keys QOR|||"},
        Case{0, "unit 31 az 0 prec 2/4 base 0,0,0 ne 0,0,0 north 0 scales 96/4 text 0.125 "
                "facet 0.5 area 56/2/sq.ft. volume 130/2/cu.ft. civil 0,4096,0,2,L120,',m,"
                "0.0625,96,0.3048 keys QOR|||"}}) {
    SCOPED_TRACE(c.measurement);
    KyDbDatabase& db = drawing(c.measurement);
    EXPECT_FALSE(qorDrawingHasSetupObject(&db));
    // This question has a side effect: it creates the set-up object, as the checks before and
    // after it show.
    EXPECT_EQ(qorDrawingLinearUnit(&db), c.measurement ? 25 : 31);
    ASSERT_TRUE(qorDrawingHasSetupObject(&db));
    KyDbDictionary* vars = qorOpenNamedDictionary("QOR_VARS", &db);
    ASSERT_TRUE(vars);
    EXPECT_TRUE(vars->has("QOR_VARS_QDF_SETUP"));
    // The dictionary was returned open and has no guard, so it is closed by hand before the set-up
    // is opened.
    vars->close();
    KyDbOpenGuard<QorDbVarsQdfSetup> setUp(QorDbVarsQdfSetup::idForDatabase(&db),
                                           KyDbOpenMode::eForRead);
    ASSERT_TRUE(setUp);
    EXPECT_NE(dump(*setUp.get()).find(c.want), std::string::npos) << dump(*setUp.get());
    EXPECT_EQ(setUp->maxFacetsOnCircle(), 500);
    EXPECT_EQ(qorIsMetricDrawing(&db), c.measurement == 1);
  }
}

// A set-up saved as the defaults is what the next drawing of its measurement
// starts with; drawings of the other measurement keep theirs.
TEST_F(QorSetUpTest, SavedDefaultsStartTheNextDrawingOfTheirMeasurement)
{
  // The first drawing changes every field and saves the result as the defaults. A second metric
  // drawing must start with them, and an imperial one must not be touched.
  KyDbDatabase& first = drawing(1);
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &first);
    ASSERT_TRUE(setUp);
    changeEveryField(*setUp);
    EXPECT_EQ(setUp->saveAsDefaults(), Kymo::eOk);
    // Closed by hand, since openForDatabase returns an open object without a guard.
    setUp->close();
  }
  KyDbDatabase& next = drawing(1);
  KyDbOpenGuard<QorDbVarsQdfSetup> setUp(QorDbVarsQdfSetup::idForDatabase(&next),
                                         KyDbOpenMode::eForRead);
  // Looking up the id does not make the set-up, so a drawing that has not been asked anything yet
  // has nothing to open.
  ASSERT_FALSE(setUp);
  qorDrawingLinearUnit(&next); // makes the set-up from the defaults
  KyDbOpenGuard<QorDbVarsQdfSetup> made(QorDbVarsQdfSetup::idForDatabase(&next),
                                        KyDbOpenMode::eForRead);
  ASSERT_TRUE(made);
  const std::string fields = dump(*made.get());
  EXPECT_NE(fields.find("0 unit 24 az 3 prec 6/1 base 1,2,3 ne -4,5.5,6 north 0.25 scales 20/0 "
                        "text 0.35 facet 0.125 area 67/3/cm2 volume 103/5/cm3 civil "
                        "7,8,9,5,Civil,x,y,0.75,12,2"),
            std::string::npos)
      << fields;
  // The flags of the dimension override and the reference display follow each other without a
  // space; the fragment ends after the first, which was set to false.
  EXPECT_NE(fields.find("super 0000 dim 2 0"), std::string::npos) << fields;
  EXPECT_EQ(made->maxFacetsOnCircle(), 777);

  KyDbDatabase& imperial = drawing(0);
  EXPECT_EQ(qorDrawingLinearUnit(&imperial), 31);
  KyDbOpenGuard<QorDbVarsQdfSetup> inches(QorDbVarsQdfSetup::idForDatabase(&imperial),
                                          KyDbOpenMode::eForRead);
  ASSERT_TRUE(inches);
  // Still the imperial default, although the metric defaults now say 20.
  EXPECT_EQ(inches->drawingScale(), 96);
}

// What commands print of areas and volumes: the drawing's display unit and
// places with its suffix; the drawing's own unit when the display one would
// show nothing; a plain number without a drawing.
TEST_F(QorSetUpTest, AreasAndVolumesReadInTheDrawingsDisplayUnits)
{
  struct Case {
    const char* name;
    int measurement; // -1: no drawing at all
    bool volume;
    double amount;
    const char* want;
  };
  // The metric drawing measures in mm: 1.5e7 / 1e6 = 15 m2 and 6e9 / 1e9 = 6 m3. An area of 1 mm2
  // would read 0.00 in m2, so it is shown in mm2. In the imperial one 1296 / 144 = 9 square feet.
  const Case cases[] = {
      {"metricArea", 1, false, 1.5e7, "15.00m2"},
      {"metricAreaTooSmallForSquareMetres", 1, false, 1.0, "1.00mm2"},
      {"metricVolume", 1, true, 6e9, "6.00m3"},
      {"imperialArea", 0, false, 1296.0, "9.00sq.ft."},
      {"noDrawing", -1, false, 2.5, "2.5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the case without a drawing the working one is cleared too. Otherwise a null argument
    // could be answered from the drawing of the case before.
    KyDbDatabase* db = c.measurement < 0 ? nullptr : &drawing(c.measurement);
    if (!db)
      hostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(c.volume ? qorDrawingVolumeText(c.amount, db) : qorDrawingAreaText(c.amount, db),
              c.want);
  }
}

// Writes a fully changed set-up to a memory filer and to a file, and compares the dumps. Any field
// left out of one direction, or filed in another order, shows up as a difference.
TEST_F(QorSetUpTest, EveryFieldRoundTripsThroughTheNativeFileAndTheBagFiler)
{
  KyDbDatabase& db = drawing(1);
  std::string before;
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
    ASSERT_TRUE(setUp);
    changeEveryField(*setUp);
    before = dump(*setUp);
    KyDbDxfMemoryFiler bag(KyDb::kBagFiler, &db);
    ASSERT_EQ(setUp->dxfOutFields(&bag), Kymo::eOk);
    // The filer has one position for writing and reading, so it goes back to the start before the
    // groups are read.
    bag.rewind();
    // This object belongs to no drawing, so the filing code cannot count on finding one through
    // it.
    QorDbVarsQdfSetup fromBag;
    ASSERT_EQ(fromBag.dxfInFields(&bag), Kymo::eOk);
    EXPECT_EQ(dump(fromBag), before);
    setUp->close();
  }
  ASSERT_EQ(db.saveAs(path("setup.qdf")), Kymo::eOk);
  // Made with the other measurement, so that its own defaults would be the imperial ones. Equal
  // dumps then prove that the values came from the file.
  KyDbDatabase& reread = drawing(0);
  ASSERT_EQ(reread.readDrawingFile(path("setup.qdf")), Kymo::eOk);
  KyDbOpenGuard<QorDbVarsQdfSetup> setUp(QorDbVarsQdfSetup::idForDatabase(&reread),
                                         KyDbOpenMode::eForRead);
  ASSERT_TRUE(setUp);
  EXPECT_EQ(dump(*setUp.get()), before);
  // The bit a current record leaves behind; a record of generation 3 sets 0x04, as
  // AnOlderRecordTakesTheFieldsItLacks shows. The value is a set of bits, hence the mask.
  EXPECT_EQ(setUp->readVersions().value & 0x10, 0x10);
  EXPECT_FALSE(qorWorkingDbIsFromNewerRelease());
  // The DXF file filer carries no set-up.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &reread);
  // The same fields went through the bag filer above, so the refusal depends on the type of the
  // filer and not on the object.
  EXPECT_NE(setUp->dxfOutFields(&file), Kymo::eOk);
}

// A drawing read whole notes which kind of file it came from, so that the
// command module, loaded later, can still tell of its release.
TEST_F(QorSetUpTest, ADrawingReadWholeNotesTheKindOfFileItCameFrom)
{
  // One drawing is saved in both formats and each file is read into a drawing of its own. The note
  // lies in the packet of the drawing that was read; the one that was made must carry neither
  // mark.
  KyDbDatabase& db = drawing(1);
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
  ASSERT_TRUE(setUp);
  setUp->close();
  ASSERT_EQ(db.saveAs(path("kind.qdf")), Kymo::eOk);
  ASSERT_EQ(db.dxfOut(path("kind.dxf")), Kymo::eOk);
  const QorDatabaseDataQorCore* made = QorCoreServices::instance()->databaseData(&db);
  EXPECT_FALSE(made->readFromQdfFile() || made->readFromDxf()) << "made, not read";
  for (const auto& [file, dxf] : {std::pair{"kind.qdf", false}, std::pair{"kind.dxf", true}}) {
    SCOPED_TRACE(file);
    KyDbDatabase& reread = drawing(1);
    // The same call reads both formats, so the mark cannot come from which function the test used.
    ASSERT_EQ(reread.readDrawingFile(path(file)), Kymo::eOk);
    const QorDatabaseDataQorCore* read = QorCoreServices::instance()->databaseData(&reread);
    ASSERT_NE(read, nullptr);
    // The two marks exclude each other: the native file sets one and leaves the other clear, and
    // DXF does the reverse.
    EXPECT_EQ(read->readFromQdfFile(), !dxf);
    EXPECT_EQ(read->readFromDxf(), dxf);
  }
}

TEST_F(QorSetUpTest, ANewerRecordMarksTheDrawingAndCommandsCanRefuseIt)
{
  KyDbDatabase& db = drawing(1);
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
  ASSERT_TRUE(setUp);
  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &db);
  // The qualified call writes just the base class's part. The test then adds a version number of
  // its own, 42, in place of the set-up's usual fields.
  setUp->QorDbVars::qdfOutFields(&newer);
  newer.writeInt16(42);
  newer.rewind();
  // The version is above what the class knows, so it stops there and asks to be kept as a proxy.
  // Nothing follows the 42 in the filer, so reading on would run past the end.
  EXPECT_EQ(setUp->qdfInFields(&newer), Kymo::eMakeMeProxy);
  setUp->close();
  // Asks about the working drawing, which is the one drawing(1) made last. No other drawing may be
  // made before this line.
  EXPECT_TRUE(qorWorkingDbIsFromNewerRelease());
  EXPECT_TRUE(qorIsDrawingFromNewerVersion(&db));
  // The largest 16-bit number serves as the generation of a newer record, so it compares above any
  // real one.
  EXPECT_EQ(QorCoreServices::instance()->databaseData(&db)->m_releaseGeneration, 32767);
  // The mark belongs to a single drawing: another one made now is not affected.
  EXPECT_FALSE(qorIsDrawingFromNewerVersion(&drawing(1)));
}

// A drawing of a newer release read from a file notes the kind of file too,
// so that the command module, loaded later, still tells of its release.
TEST_F(QorSetUpTest, ANewerRecordReadFromAFileNotesTheKindOfFile)
{
  // The same newer record is fed in once as DXF groups and once as native data. The refusal comes
  // early in the reading, so the kind of file has to be noted before it or together with it.
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : ".qdf");
    KyDbDatabase& db = drawing(1);
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
    ASSERT_TRUE(setUp);
    if (dxf) {
      KyDbDxfMemoryFiler newer(KyDb::kBagFiler, &db);
      setUp->QorDbVars::dxfOutFields(&newer);
      // DXF data is found by its marker and group codes, so the class's own part has to open with
      // the marker, then the version. The native form below has neither and goes by order alone.
      newer.writeSubclassMarker("QorDbVarsQdfSetup");
      newer.writeInt16(KyDbDxfCode::kClassVersion, 42);
      newer.rewind();
      EXPECT_EQ(setUp->dxfInFields(&newer), Kymo::eMakeMeProxy);
    } else {
      KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &db);
      setUp->QorDbVars::qdfOutFields(&newer);
      newer.writeInt16(42);
      newer.rewind();
      EXPECT_EQ(setUp->qdfInFields(&newer), Kymo::eMakeMeProxy);
    }
    setUp->close();
    const QorDatabaseDataQorCore* read = QorCoreServices::instance()->databaseData(&db);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(qorIsDrawingFromNewerVersion(&db));
    EXPECT_EQ(read->readFromQdfFile(), !dxf);
    EXPECT_EQ(read->readFromDxf(), dxf);
  }
}

// A record of release generation 3: the host formats inside, no facet limit
// or dimension flags yet; those come from the registry and the fixed 128.
TEST_F(QorSetUpTest, AnOlderRecordTakesTheFieldsItLacks)
{
  KyDbDatabase& db = drawing(1);
  QorRegistryInfo* user = qorCoreApp()->userRegistryInfo();
  user->setUseProfile(1);
  // The record below has no such flag and its default is true. Reading false in the end can come
  // from this registry value alone.
  user->setBool("Defaults\\QorCore40\\QdfSetup\\Metric", "CreateDimOverride", false);
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
  ASSERT_TRUE(setUp);
  KyDbQdfMemoryFiler old(KyDb::kFileFiler, &db);
  // From here the record is written value by value. The native form has no tags, so one value too
  // many, too few or of another width would shift all that follow.
  setUp->QorDbVars::qdfOutFields(&old);
  // Version 30 counts as release generation 3, which is what the packet reports at the end.
  old.writeInt16(30);
  qorQdfOutBoolean(&old, true);           // scale on insert
  old.writeInt16(24);                     // linear unit
  for (int value : {2, 3, 0, 1, 2, 5, 6}) // formats, azimuth, precisions
    old.writeInt16(std::int16_t(value));
  old.writePoint3d({1, 2, 3});
  old.writePoint3d({4, 5, 6});
  for (double value : {0.5, 50.0, 20.0, 0.25})
    old.writeDouble(value);
  old.writeInt16(67);
  old.writeInt16(1);
  qorQdfOutString(&old, "cm2");
  old.writeInt16(103);
  old.writeInt16(1);
  qorQdfOutString(&old, "cm3");
  for (int flag : {1, 2, 3})
    old.writeInt32(flag);
  old.writeInt16(4);
  for (const char* text : {"Style", "a", "b"})
    qorQdfOutString(&old, text);
  for (double value : {1.0, 2.0, 3.0})
    old.writeDouble(value);
  // Two fields share one string, split at the tab: the current layer standard and the old one.
  // This is why the setter refuses a standard that contains a tab.
  qorQdfOutString(&old, "Walls\tOlder");
  qorQdfOutString(&old, "KEYS");
  // An empty id still takes its place in the record.
  old.writeSoftPointerId({});
  old.writeDouble(2.5); // facet deviation
  qorQdfOutString(&old, "layers.lst");
  for (bool flag : {false, true, false, true})
    qorQdfOutBoolean(&old, flag);
  old.writeInt16(25); // dimension unit
  old.rewind();
  ASSERT_EQ(setUp->qdfInFields(&old), Kymo::eOk);
  EXPECT_EQ(setUp->linearUnit(), 24);
  EXPECT_EQ(setUp->facetDev(), 2.5);
  EXPECT_EQ(setUp->layerStandard(), "Walls");
  EXPECT_EQ(setUp->layerStandardOld(), "Older");
  EXPECT_EQ(setUp->currentDimUnit(), 25);
  // The record has no facet limit, so the fixed 128 is taken and not the 500 that a new drawing
  // starts with.
  EXPECT_EQ(setUp->maxFacetsOnCircle(), 128);
  EXPECT_FALSE(setUp->createDimOverride());
  EXPECT_FALSE(setUp->referenceDisplayFlag());
  EXPECT_EQ(setUp->readVersions().value & 0x04, 0x04);
  setUp->close();
  EXPECT_EQ(QorCoreServices::instance()->databaseData(&db)->m_releaseGeneration, 3);
  // An older record is read and noted with its generation, but it does not make the drawing count
  // as newer.
  EXPECT_FALSE(qorWorkingDbIsFromNewerRelease());
}

// The deviation is a length in drawing units, so it has to follow the unit. From mm (25) to feet
// (30) a deviation of 1 becomes 1 / 304.8, and the physical length stays the same.
TEST_F(QorSetUpTest, ChangingTheUnitConvertsTheFacetDeviation)
{
  KyDbDatabase& db = drawing(1);
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
  ASSERT_TRUE(setUp);
  ASSERT_EQ(setUp->linearUnit(), 25);
  ASSERT_EQ(setUp->setFacetDev(1.0), Kymo::eOk);
  EXPECT_EQ(setUp->setLinearUnit(30), Kymo::eOk);
  EXPECT_NEAR(setUp->facetDev(), 1.0 / 304.8, 1e-15);
  // The set-up passes the new unit on to the geometry's tolerances as well.
  EXPECT_EQ(qorToleranceUnit(), 30);
  // An unknown unit is refused before anything changes, so the drawing stays in feet.
  EXPECT_EQ(setUp->setLinearUnit(7), Kymo::eInvalidInput);
  EXPECT_EQ(setUp->linearUnit(), 30);
  setUp->close();
  // The geometry reads the drawing's unit through the set-up.
  EXPECT_EQ(qorDatabaseLinearUnit(&db), 30);
}

// An editor that says which command runs and how.
class QorRunningCommandEditor : public QorAppEditorServices {
public:
  // Returns a set of bits, not a yes or no. The test below uses 0x20 for a command that runs
  // transparently and 0x01 for an ordinary one.
  int isCommandActive() override { return active; }
  Kymo::ErrorStatus getCurrentCommand(std::string& name) override
  {
    name = command;
    return Kymo::eOk;
  }
  int active = 0;
  std::string command;
};

// While a command runs transparently only the units set-up itself (named in
// any case) passes a changed unit on to the host drawing.
TEST_F(QorSetUpTest, ATransparentCommandKeepsTheDrawingsUnitsUnlessItIsTheSetUp)
{
  struct Case {
    int active;
    const char* command;
    bool applied;
  };
  // Registered under the service's name, so the library asks this object which command runs.
  auto* editor = new QorRunningCommandEditor;
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), editor);
  // Takes the editor out of the dictionary and deletes it when the test body ends, also when an
  // ASSERT returns early. That is before TearDown, so the library does not unload with this object
  // still registered.
  struct Unregister {
    ~Unregister() { delete kyrxServiceDictionary()->remove(qorEditorServicesName()); }
  } unregister;
  for (const Case& c : {Case{0x20, "LINE", false}, Case{0x20, "qorqdfunitssetup", true},
                        Case{0x01, "LINE", true}}) {
    SCOPED_TRACE(c.command);
    KyDbDatabase& db = drawing(1);
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
    ASSERT_TRUE(setUp);
    const int before = db.insunits();
    editor->active = c.active;
    editor->command = c.command;
    // Succeeds in all three cases: the set-up always takes the unit, and what may be held back is
    // the host drawing's own setting.
    EXPECT_EQ(setUp->setLinearUnit(31), Kymo::eOk);
    // The host's value is looked at after the set-up has been closed.
    setUp->close();
    // Back to no command, so that making the next drawing is not affected by this case.
    editor->active = 0;
    // For unit 31, inches, the host's value is 1. When it is held back, the value from before must
    // remain.
    EXPECT_EQ(db.insunits(), c.applied ? 1 : before);
  }
}

// The ring belongs to no drawing, so a request with deviation 0 has to get its value from the
// working one. The same circle is sampled first without a working drawing and then with a fine
// deviation.
TEST_F(QorSetUpTest, GeometrySamplesAtTheWorkingDrawingsFacetDeviation)
{
  QorGeRing circle;
  circle.addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeCircArc2d>(KyGePoint2d(0, 0), 10.0, 0.0, 2 * std::numbers::pi)));
  // Makes a new request each time, because the points are collected in the request itself.
  const auto samples = [&] {
    QorGeSampleRequest request; // deviation 0: the drawing's
    circle.getSamplePoints(request);
    return request.points.size();
  };
  hostApplicationServices()->setWorkingDatabase(nullptr);
  const std::size_t byDefault = samples();
  KyDbDatabase& db = drawing(1);
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
  ASSERT_TRUE(setUp);
  ASSERT_EQ(setUp->setFacetDev(0.01), Kymo::eOk);
  setUp->close();
  double deviation = 0;
  int maxFacets = 0;
  qorGetWorkingFacetSettings(deviation, maxFacets);
  EXPECT_EQ(deviation, 0.01);
  // A smaller deviation needs more points on the same circle. The exact numbers are left open;
  // QorFacetCounts checks the counting.
  EXPECT_GT(samples(), byDefault);
}

TEST_F(QorSetUpTest, SettersRefuseWhatTheFieldsCannotHold)
{
  // Belongs to no drawing, so refusals are tested on the values alone, without an object that has
  // to be open for write.
  QorDbVarsQdfSetup s;
  const std::string before = dump(s);
  EXPECT_EQ(s.setAngularAzimuth(5), Kymo::eOutOfRange);
  EXPECT_EQ(s.setElevationPrec(9), Kymo::eOutOfRange);
  EXPECT_EQ(s.setDrawingScale(0), Kymo::eOutOfRange);
  EXPECT_EQ(s.setVerticalScale(-1), Kymo::eOutOfRange);
  EXPECT_EQ(s.setTextHeight(std::nan("")), Kymo::eOutOfRange);
  EXPECT_EQ(s.setAreaDisplayUnit(57), Kymo::eInvalidInput);
  EXPECT_EQ(s.setVolumeDisplayUnit(97), Kymo::eInvalidInput);
  // A suffix of 256 characters is too long. It must be refused whole and not cut, as the dump
  // below shows.
  EXPECT_EQ(s.setAreaSuffix(std::string(256, 'x').c_str()), Kymo::eStringTooLong);
  // The limit on facets has a lower and an upper end: 99 and 10001 are refused, while 500 and 777
  // pass elsewhere in these tests.
  EXPECT_EQ(s.setMaxFacetsOnCircle(99), Kymo::eInvalidInput);
  EXPECT_EQ(s.setMaxFacetsOnCircle(10001), Kymo::eInvalidInput);
  EXPECT_EQ(s.setLayerStandard("a\tb"), Kymo::eInvalidInput);
  // One comparison covers all the refusals above: none of them may leave a partly changed field.
  EXPECT_EQ(dump(s), before);
  EXPECT_EQ(s.setLayerKeyUpdateStamp(10), Kymo::eOk);
  // The stamp only moves forward. An older value is no error, yet it leaves the 10 in place.
  EXPECT_EQ(s.setLayerKeyUpdateStamp(5), Kymo::eOk);
  EXPECT_EQ(s.layerKeyUpdateStamp(), 10u);
  // A DXF value the setter refuses leaves the field.
  KyDbDxfMemoryFiler groups(KyDb::kCopyFiler, nullptr,
                            {{100, std::string("QorDbVarsQdfSetup")}, {72, std::int64_t(7)}});
  EXPECT_EQ(s.QorDbVarsQdfSetup::dxfInFields(&groups), Kymo::eDxfNotSupported);
  EXPECT_EQ(s.setLinearDispFormat(7), Kymo::eOutOfRange);
  // A refused value must not be queued for the host drawing either.
  EXPECT_EQ(s.pendingHostSettings(), 0);
}

// The layer key style is stored only when it changes; it survives the file.
TEST_F(QorSetUpTest, TheLayerKeyStyleIsKeptWhenItChanges)
{
  // Setting the id that is already there succeeds even on an object open for read, because nothing
  // is written. A different id needs the object open for write.
  KyDbDatabase& db = drawing(1);
  qorDrawingLinearUnit(&db);
  const KyDbObjectId setUpId = QorDbVarsQdfSetup::idForDatabase(&db);
  KyDbObjectId styleId;
  {
    // An empty dictionary serves as the style: the set-up keeps an id here, and the test needs one
    // that lives in the drawing.
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(named->setAt("QOR_TEST_KEYS", std::make_unique<KyDbDictionary>(), styleId),
              Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbVarsQdfSetup> setUp(setUpId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(setUp);
    EXPECT_EQ(setUp->setLayerKeyStyleId(KyDbObjectId()), Kymo::eOk); // unchanged: no write
    EXPECT_NE(setUp->setLayerKeyStyleId(styleId), Kymo::eOk);        // a change needs a write
    // The refused change has left the old, null id.
    EXPECT_TRUE(setUp->layerKeyStyleId().isNull());
  }
  {
    KyDbOpenGuard<QorDbVarsQdfSetup> setUp(setUpId, KyDbOpenMode::eForWrite);
    EXPECT_EQ(setUp->setLayerKeyStyleId(styleId), Kymo::eOk);
    EXPECT_EQ(setUp->layerKeyStyleId(), styleId);
  }
  const std::string file = path("keys.qdf");
  ASSERT_EQ(db.saveAs(file), Kymo::eOk) << db.lastFileMessage();
  // A local drawing, not one of the fixture's, filled from the file. It is destroyed at the end of
  // the body, before the library unloads.
  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbOpenGuard<QorDbVarsQdfSetup> setUp(QorDbVarsQdfSetup::idForDatabase(&read),
                                         KyDbOpenMode::eForRead);
  ASSERT_TRUE(setUp);
  // Object ids belong to one open drawing, so those of two drawings cannot be compared. The handle
  // is what the file keeps.
  EXPECT_EQ(setUp->layerKeyStyleId().handle(), styleId.handle());
}

// Spoils five values of different types before a drawing exists: unknown units, a text that is no
// number, and numbers out of range. Each has to fall back on its own and be named in a message,
// and the set-up must still be made.
TEST_F(QorSetUpTest, BadRegistryValuesFallBackToTheDefaultsWithAMessage)
{
  QorRegistryInfo* user = qorCoreApp()->userRegistryInfo();
  user->setUseProfile(1);
  const std::string key = "Defaults\\QorCore40\\QdfSetup\\Metric";
  user->setDword(key, "LinearUnit", 99);
  user->setString(key, "DrawingScale", "not a number");
  user->setDword(key, "MaxFacetsOnCircle", 5);
  user->setDword(key, "AreaDisplayUnit", -3);
  user->setString(key, "TextHeight", "-2");
  // Drops earlier output, so that the names found below come from making the set-up.
  mOutput.take();
  KyDbDatabase& db = drawing(1);
  // Makes the set-up object on the way, even though it is opened for read, and so reads the
  // registry.
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, &db);
  ASSERT_TRUE(setUp);
  EXPECT_EQ(setUp->linearUnit(), 25);
  EXPECT_EQ(setUp->drawingScale(), 100.0);
  EXPECT_EQ(setUp->maxFacetsOnCircle(), 500);
  EXPECT_EQ(setUp->areaDisplayUnit(), 55);
  EXPECT_EQ(setUp->textHeight(), 3.175);
  setUp->close();
  const std::string said = mOutput.take();
  for (const char* name :
       {"LinearUnit", "DrawingScale", "MaxFacetsOnCircle", "AreaDisplayUnit", "TextHeight"})
    EXPECT_NE(said.find(name), std::string::npos) << name << "\n" << said;
}

// A length is converted on its way into the registry and back, so that drawings in different units
// can share it. The key's suffix names the unit in which it is kept.
TEST_F(QorSetUpTest, RegistryDefinitionsKeepLengthsInTheRegistryUnit)
{
  KyDbDatabase& metres = drawing(1);
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &metres);
    ASSERT_TRUE(setUp);
    setUp->setLinearUnit(2);
    setUp->close();
  }
  QorRegDefsUser defs(&metres, qorCoreApp(), "Tests", "Lengths");
  // The drawing is in metres, but the registry unit for metric drawings starts as mm.
  EXPECT_EQ(defs.unitKey(), "Tests\\Lengths\\UNIT_MM");
  EXPECT_FALSE(defs.isImperial());
  EXPECT_TRUE(defs.setUnitDouble("Length", 2.5));
  QorRegistryInfo* user = qorCoreApp()->userRegistryInfo();
  user->setUseProfile(1);
  // 2.5 m is written as 2500 mm. Read directly, without the conversion.
  EXPECT_EQ(user->getDouble("Tests\\Lengths\\UNIT_MM", "Length", 0, false), 2500.0);
  EXPECT_EQ(defs.getUnitDouble("Length", 0), 2.5);
  // With false as the third argument the number comes back as stored, in mm.
  EXPECT_EQ(defs.getUnitDouble("Length", 0, false), 2500.0);
  // Unit 25 is a metric one, so it cannot be the registry's imperial unit.
  EXPECT_EQ(defs.setImperialUnit(25), Kymo::eInvalidInput);
  EXPECT_EQ(defs.setMetricUnit(2), Kymo::eOk);
  // The change of registry unit changes the key. Values kept under the former suffix are not
  // converted or moved.
  EXPECT_EQ(defs.unitKey(), "Tests\\Lengths\\UNIT_M");

  KyDbDatabase& inches = drawing(0);
  QorRegDefsStandardObj objects(&inches, qorCoreApp(), "Door", false);
  EXPECT_EQ(objects.key(), "ObjectDefaults\\Door");
  EXPECT_EQ(objects.unitKey(), "ObjectDefaults\\Door\\UNIT_IN");
  EXPECT_TRUE(objects.isImperial());
  // Needs no drawing: keys of dialogs start with a word of their own.
  QorRegDefsUiCommon dialog(nullptr, "Units");
  EXPECT_EQ(dialog.key(), "Dialogs\\Common-Units");
  // Without registry information: the default, in drawing units.
  QorRegDefs bare(&metres, nullptr, "", "", true);
  EXPECT_EQ(bare.key(), "Defaults");
  // There is nothing to read, so the default is the answer: 1000 mm is 1 in a drawing in metres.
  EXPECT_EQ(bare.getUnitDouble("Length", 1000, false), 1.0);
  EXPECT_FALSE(bare.setUnitDouble("Length", 1.0));
}

TEST_F(QorSetUpTest, RegistryDefinitionsKeepUnitValuesUnderTheRegistryUnit)
{
  // Without a drawing the definitions count as imperial, so the unit values land under the key for
  // inches.
  QorRegDefsUser defs(nullptr, qorCoreApp(), "Tests", "Counts");
  EXPECT_TRUE(defs.setUnitInt("Count", -3));
  // The top bit is set, so a detour through a signed number would be noticed on reading.
  EXPECT_TRUE(defs.setUnitUInt("Mask", 0xF0000000u));
  EXPECT_TRUE(defs.setUnitString("Name", "left"));
  EXPECT_TRUE(defs.setInt("Count", 9)); // the unit-independent value stays apart
  EXPECT_EQ(defs.getUnitInt("Count", 0), -3);
  EXPECT_EQ(defs.getUnitUInt("Mask", 0), 0xF0000000u);
  EXPECT_EQ(defs.getUnitString("Name", "none"), "left");
  EXPECT_EQ(defs.getInt("Count", 0), 9);
  // A missing value is written back with its default.
  EXPECT_EQ(defs.getUnitString("Missing", "given"), "given");
  EXPECT_EQ(defs.getUnitInt("MissingCount", 4), 4);
  EXPECT_EQ(defs.getUnitUInt("MissingMask", 5u), 5u);
  QorRegistryInfo* user = qorCoreApp()->userRegistryInfo();
  user->setUseProfile(1);
  // Read from the registry directly, to show the exact key and that the defaults asked for above
  // were really written.
  EXPECT_EQ(user->getDword("Tests\\Counts\\UNIT_IN", "Count", 0, false), -3);
  EXPECT_EQ(user->getString("Tests\\Counts\\UNIT_IN", "Missing", "", false), "given");
  EXPECT_EQ(user->getDword("Tests\\Counts\\UNIT_IN", "MissingCount", 0, false), 4);
  EXPECT_EQ(user->getUInt("Tests\\Counts\\UNIT_IN", "MissingMask", 0, false), 5u);

  // The suffix follows the registry unit; the keys follow a new key word.
  EXPECT_EQ(defs.setImperialUnit(30), Kymo::eOk);
  EXPECT_EQ(defs.unitKey(), "Tests\\Counts\\UNIT_FT");
  // Without a drawing the drawing unit is the inch, so one foot in the registry is 12 drawing
  // units.
  EXPECT_DOUBLE_EQ(defs.toDrawingUnits(1), 12.0);
  EXPECT_EQ(defs.getUnitInt("Count", 0), 0); // a foot value is another value
  defs.setKeyWord("Other");
  EXPECT_EQ(defs.key(), "Other\\Counts");
  EXPECT_EQ(defs.unitKey(), "Other\\Counts\\UNIT_FT");
  // Accepted, as 23 is a valid metric unit, but the key follows the unit of the drawing's own
  // system.
  EXPECT_EQ(defs.setMetricUnit(23), Kymo::eOk);
  EXPECT_EQ(defs.unitKey(), "Other\\Counts\\UNIT_FT"); // still an imperial drawing
  KyDbDatabase& metric = drawing(1);
  QorRegDefsUser decimetres(&metric, qorCoreApp(), "Tests", "Counts");
  EXPECT_EQ(decimetres.setMetricUnit(23), Kymo::eOk);
  EXPECT_EQ(decimetres.unitKey(), "Tests\\Counts\\UNIT_DM");
  // The drawing is in mm and the registry in decimetres, so 1 becomes 100.
  EXPECT_DOUBLE_EQ(decimetres.toDrawingUnits(1), 100.0);

  // No application means no registry: getters answer with the default given, setters answer false.
  // A null default text comes back as an empty string, not as a null pointer.
  QorRegDefs bare(nullptr, nullptr, "Tests", "Counts", true);
  EXPECT_EQ(bare.getUnitInt("Count", 6), 6);
  EXPECT_EQ(bare.getUnitUInt("Mask", 7u), 7u);
  EXPECT_EQ(bare.getUnitString("Name", "none"), "none");
  EXPECT_EQ(bare.getUnitString("Name", nullptr), "");
  EXPECT_FALSE(bare.setUnitInt("Count", 1));
  EXPECT_FALSE(bare.setUnitUInt("Mask", 1));
}

TEST_F(QorSetUpTest, DialogsKeepTheirWindowsUnderTheDialogsKey)
{
  WNDCLASSEX wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "QorSetUpTestWindow";
  RegisterClassEx(&wc);
  // Placed at 10, 20 with a size of 300 by 200. The saved rectangle holds edges and not sizes, so
  // right is 310 and bottom is 220.
  HWND window = CreateWindowEx(0, wc.lpszClassName, "", WS_VISIBLE, 10, 20, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  QorRegDefsUiCommon dialog(nullptr, "Window");
  EXPECT_TRUE(dialog.setWindowRectOf("Rect", window));
  EXPECT_TRUE(dialog.setWindowPlacementOf("Placement", window));
  WINDOWPLACEMENT placement{};
  EXPECT_TRUE(dialog.getWindowRect("Rect", placement));
  EXPECT_EQ(placement.rcNormalPosition.right, 310);
  EXPECT_TRUE(dialog.getWindowPlacement("Placement", placement));
  EXPECT_EQ(placement.rcNormalPosition.bottom, 220);
  placement.rcNormalPosition = {1, 2, 3, 4};
  EXPECT_TRUE(dialog.setWindowRect("Rect", placement));
  // A fresh, zeroed structure, so the numbers below can only come from the registry.
  WINDOWPLACEMENT read{};
  EXPECT_TRUE(dialog.getWindowRect("Rect", read));
  EXPECT_EQ(read.rcNormalPosition.left, 1);
  EXPECT_EQ(read.rcNormalPosition.top, 2);
  EXPECT_EQ(read.rcNormalPosition.right, 3);
  EXPECT_EQ(read.rcNormalPosition.bottom, 4);
  EXPECT_FALSE(dialog.getWindowRect("Never", read));
  QorRegistryInfo* user = qorCoreApp()->userRegistryInfo();
  user->setUseProfile(1);
  // The rectangle is kept as one text in the order left, top, right, bottom.
  EXPECT_EQ(user->getString("Dialogs\\Common-Window", "Rect", "", false), "1,2,3,4");
  // Without registry information every call reports failure and nothing is written, also when the
  // window itself is valid.
  dialog.setRegistryInfo(nullptr);
  EXPECT_FALSE(dialog.getWindowRect("Rect", read));
  EXPECT_FALSE(dialog.setWindowRect("Rect", placement));
  EXPECT_FALSE(dialog.setWindowRectOf("Rect", window));
  EXPECT_FALSE(dialog.setWindowPlacementOf("Placement", window));
  DestroyWindow(window);
  kyWinResetUser();
}

// Each case is run for a whole number, a length and a text, as the three overloads must decide
// alike. The drawing is in metres so that the stored lengths differ from the values passed.
TEST_F(QorSetUpTest, DialogsSaveAChangedValueUnderBothNames)
{
  KyDbDatabase& metres = drawing(1);
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &metres);
    ASSERT_TRUE(setUp);
    setUp->setLinearUnit(2);
    setUp->close();
  }
  struct Case {
    const char* name;
    // The mask and the flags decide whether the value is compared at all; compare is the value it
    // had before, and alternative is what is stored when it has changed.
    int mask, flags, value, compare, alternative;
    int wantA, wantB; // -1: nothing written
  };
  // The bits in common are what counts, and of these only the low ones. 0x1 and 0x2 share none,
  // and 0x10000 is too high to count, so the value goes under the first name. 0x3 and 0x2 share a
  // bit: 5 against 5 writes nothing, 5 against 7 stores 8 under both names.
  const Case cases[] = {
      {"noCommonBitWritesTheValueUnderA", 0x1, 0x2, 5, 5, 8, 5, -1},
      {"onlyHighBitsInCommonCountAsNone", 0x10000, 0x10000, 5, 7, 8, 5, -1},
      {"unchangedWritesNothing", 0x1, 0x1, 5, 5, 8, -1, -1},
      {"changedWritesTheAlternativeUnderBoth", 0x3, 0x2, 5, 7, 8, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Names made from the case's own name, so that no case finds what an earlier one stored.
    const std::string a = std::string(c.name) + "A", b = std::string(c.name) + "B";
    // The call returns the value that now holds: the alternative if it was stored, otherwise the
    // value passed in.
    const int want = c.wantB >= 0 ? c.alternative : c.value;
    {
      QorRegDefsUiCommon dialog(&metres, "Save");
      EXPECT_EQ(dialog.saveValue(c.mask, c.flags, a, b, c.value, c.compare, c.alternative), want);
      // Reals are lengths, kept in millimetres for a metre drawing.
      EXPECT_EQ(dialog.saveValue(c.mask, c.flags, a + "Real", b + "Real", c.value * 0.001,
                                 c.compare * 0.001, c.alternative * 0.001),
                want * 0.001);
      EXPECT_EQ(dialog.saveValue(c.mask, c.flags, a + "Text", b + "Text", std::to_string(c.value),
                                 std::to_string(c.compare), std::to_string(c.alternative)),
                std::to_string(want));
    }
    QorRegistryInfo* user = qorCoreApp()->userRegistryInfo();
    user->setUseProfile(1);
    const std::string key = "Dialogs\\Common-Save", unitKey = key + "\\UNIT_MM";
    // Reads with -1 as the default and without storing it, so -1 means that the name was not
    // written.
    EXPECT_EQ(user->getDword(key, a, -1, false), c.wantA);
    EXPECT_EQ(user->getDword(key, b, -1, false), c.wantB);
    // 0.005 m is kept as 5 mm, so the same expected numbers serve for the lengths too. They lie
    // under the unit key, the others under the plain one.
    EXPECT_EQ(user->getDouble(unitKey, a + "Real", -1, false), c.wantA);
    EXPECT_EQ(user->getDouble(unitKey, b + "Real", -1, false), c.wantB);
    EXPECT_EQ(user->getString(key, a + "Text", "-1", false), std::to_string(c.wantA));
    EXPECT_EQ(user->getString(key, b + "Text", "-1", false), std::to_string(c.wantB));
  }
  // Reals within the equal-point tolerance count as unchanged.
  QorRegDefsUiCommon dialog(&metres, "Save");
  // The two differ by 1e-12, too little to count as a change. The value is returned and nothing is
  // stored, as the last check shows.
  EXPECT_EQ(dialog.saveValue(1, 1, "CloseA", "CloseB", 1.0, 1.0 + 1e-12, 2.0), 1.0);
  QorRegistryInfo* user = qorCoreApp()->userRegistryInfo();
  user->setUseProfile(1);
  EXPECT_EQ(user->getDouble("Dialogs\\Common-Save\\UNIT_MM", "CloseA", -1, false), -1.0);
}

// Pure arithmetic, so it runs without the fixture and without the library being loaded.
TEST(QorFacetCounts, FollowDeviationRadiusAndLimit)
{
  struct Case {
    double deviation, radius, sweep;
    int maxFacets, want;
  };
  const double circle = 2 * std::numbers::pi;
  // For deviation 0.01 and radius 10 one facet may span 2 * acos(1 - 0.01 / 10) = 0.0895, so a
  // circle needs 70.2 and gets 72; a quarter needs 17.6 and gets 20. The limit of 64 cuts the 72.
  // A zero or negative deviation, a zero radius or a tiny sweep gives 8.
  for (const Case c : {Case{0.5, 0.5, circle, 128, 8}, Case{0.01, 10, circle, 128, 72},
                       Case{0.01, 10, circle, 64, 64}, Case{-1, 10, circle, 128, 8},
                       Case{0, 10, circle, 128, 8}, Case{0.01, 0, circle, 128, 8},
                       Case{0.01, 10, circle / 4, 128, 20}, Case{0.5, 10, 0.1, 128, 8}}) {
    SCOPED_TRACE(testing::Message() << c.deviation << " " << c.radius << " " << c.sweep);
    EXPECT_EQ(qorCountArcFacets(c.deviation, c.radius, c.sweep, c.maxFacets), c.want);
  }
  EXPECT_EQ(qorCountCircleFacets(0.01, 10, 128), 72);
  KyDbCircle wheel({0, 0, 0}, KyGeVector3d::kZAxis, 10);
  EXPECT_EQ(qorCountCurveSamples(&wheel, 0.01, 128), 72);
  KyDbLine line({0, 0, 0}, {1, 0, 0});
  // A straight line needs its two ends and no more, whatever the deviation.
  EXPECT_EQ(qorCountCurveSamples(&line, 0.01, 128), 2);
}

// A collection of small questions about one metric drawing. Watch the null arguments: some mean
// the fixed defaults and others the working drawing.
TEST_F(QorSetUpTest, DrawingQuestions)
{
  KyDbDatabase& db = drawing(1);
  double deviation = 0;
  int maxFacets = 0;
  // Null gives the fixed defaults of 0.5 and 128 here, although a working drawing exists.
  EXPECT_EQ(qorGetFacetSettings(nullptr, deviation, maxFacets), Kymo::eOk);
  EXPECT_EQ(deviation, 0.5);
  EXPECT_EQ(maxFacets, 128);
  EXPECT_EQ(qorGetFacetSettings(&db, deviation, maxFacets), Kymo::eOk);
  EXPECT_EQ(deviation, 1.0);
  EXPECT_EQ(maxFacets, 500);
  // In this function null means the working drawing, hence 1.0 and not 0.5.
  EXPECT_EQ(qorGetFacetDeviation(nullptr), 1.0);
  // While a DXF file is being read the set-up is not consulted and the fixed 0.5 is the answer.
  // The flag is put back because the rest of the test uses the same drawing.
  QorCoreServices::instance()->databaseData(&db)->m_dxfInActive = true;
  EXPECT_EQ(qorGetFacetDeviation(&db), 0.5);
  QorCoreServices::instance()->databaseData(&db)->m_dxfInActive = false;

  // The resolution is the last place that the precision shows. Unit formats 4 and 5 count in
  // halves: 1 / 2^3 = 0.125 and 1 / 2^8 = 0.00390625. Format 2 counts in tenths: 3 places give
  // 0.001 and none give 1.
  for (const auto& [lunits, luprec, want] :
       {std::tuple{4, 3, 0.125}, {2, 9, 1e-8}, {2, 0, 1.0}, {5, 8, 0.00390625}, {2, 3, 1e-3}}) {
    db.setLunits(lunits);
    db.setLuprec(std::min(luprec, 8));
    if (luprec <= 8) {
      EXPECT_DOUBLE_EQ(qorGetLinearResolution(&db), want) << lunits << " " << luprec;
    }
  }

  const std::vector<const KyRxClass*> lineAndArc = {KyDbLine::desc(), KyDbArc::desc()};
  // Line and arc meet in the curve class. A single class is its own answer, and an empty list has
  // none.
  EXPECT_EQ(qorFindCommonBaseClass(lineAndArc), KyDbCurve::desc());
  EXPECT_EQ(qorFindCommonBaseClass({KyDbLine::desc()}), KyDbLine::desc());
  EXPECT_EQ(qorFindCommonBaseClass({}), nullptr);
  EXPECT_EQ(qorFindClass("KyDbLine"), KyDbLine::desc());

  KyDbLine referrer({0, 0, 0}, {1, 1, 0});
  // The fourth argument decides whether a null id is acceptable; the referrer and the class are
  // the same in both calls.
  EXPECT_EQ(qorValidateObjectReference(&referrer, {}, nullptr, false, false), Kymo::eNullObjectId);
  EXPECT_EQ(qorValidateObjectReference(&referrer, {}, nullptr, true, false), Kymo::eOk);
  KyDbObjectId layer = db.layerZero();
  EXPECT_EQ(qorValidateObjectReference(&referrer, layer, KyDbLine::desc(), false, false),
            Kymo::eWrongObjectType);
  KyDbObjectId id;
  EXPECT_EQ(qorGetObjectIdFromHandleText(&db, layer.handle().text(), id, false), Kymo::eOk);
  EXPECT_EQ(id, layer);
  // Not a hexadecimal number, so it fails as input before any object is looked for.
  EXPECT_EQ(qorGetObjectIdFromHandleText(&db, "zz", id, false), Kymo::eInvalidInput);
}

// The label switches read and written through a drawing reach only that
// drawing's set-up.
TEST_F(QorSetUpTest, LabelSwitchesBelongToTheirDrawing)
{
  struct Case {
    const char* name;
    Kymo::ErrorStatus (*set)(KyDbDatabase*, int);
    int (*get)(KyDbDatabase*);
  };
  // The four switches share the same signatures, so one loop tests them through pointers to their
  // setters and getters.
  const Case cases[] = {
      {"superScript", qorSetSuperScript, qorSuperScript},
      {"superScriptZeroSupression", qorSetSuperScriptZeroSupression, qorSuperScriptZeroSupression},
      {"elevationLabelPlus", qorSetElevationLabelPlus, qorElevationLabelPlus},
      {"elevationLabelPlusMinus", qorSetElevationLabelPlusMinus, qorElevationLabelPlusMinus},
  };
  // Made first, so that db is the working drawing when null is passed below.
  KyDbDatabase& other = drawing(1);
  KyDbDatabase& db = drawing(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.get(&db), 1);
    ASSERT_EQ(c.set(&db, 0), Kymo::eOk);
    EXPECT_EQ(c.get(&db), 0);
    EXPECT_EQ(c.get(nullptr), 0); // the working drawing
    // The other drawing still has its default of 1, which shows that the setter wrote to one
    // set-up and not to a shared value.
    EXPECT_EQ(c.get(&other), 1);
    ASSERT_EQ(c.set(&db, 1), Kymo::eOk);
    EXPECT_EQ(c.get(&db), 1);
  }
  EXPECT_FALSE(qorReferenceDisplayFlag(&db));
  ASSERT_EQ(qorSetReferenceDisplayFlag(&db, true), Kymo::eOk);
  EXPECT_TRUE(qorReferenceDisplayFlag(&db));
  // Called without an argument it answers for the working drawing.
  EXPECT_TRUE(qorReferenceDisplayFlag());
  EXPECT_FALSE(qorReferenceDisplayFlag(&other));
}

// Class questions open erased objects too; a reference is usable from an
// entity only within its drawing and, for entities, its block.
TEST_F(QorSetUpTest, ObjectClassesAndUsableReferences)
{
  // The ids below cover each way in which a reference can be wrong: another block, another
  // drawing, erased. A layer stands for objects that live in no block.
  KyDbDatabase& other = drawing(1);
  KyDbDatabase& db = drawing(1);
  // Appends a line to the block given and returns its id. The block is closed again on return, so
  // the next call can open the same one for write.
  const auto add = [](KyDbObjectId space) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(space, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(block->appendKyDbEntity(
                  id, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
    return id;
  };
  const KyDbObjectId line = add(db.modelSpaceId());
  const KyDbObjectId neighbour = add(db.modelSpaceId());
  const KyDbObjectId onPaper = add(db.paperSpaceId());
  const KyDbObjectId elsewhere = add(other.modelSpaceId());
  const KyDbObjectId gone = add(db.modelSpaceId());
  {
    KyDbOpenGuard<KyDbObject> erasing(gone, KyDbOpenMode::eForWrite);
    ASSERT_EQ(erasing->erase(), Kymo::eOk);
  }
  const KyDbObjectId layer = db.layerZero();
  EXPECT_TRUE(qorIsObjectOfClass(line, KyDbCurve::desc()));
  EXPECT_FALSE(qorIsObjectOfClass(layer, KyDbCurve::desc()));
  EXPECT_FALSE(qorIsObjectOfClass(line, nullptr));
  // The class of an erased object can still be told, since the question opens erased objects too.
  EXPECT_TRUE(qorIsObjectOfClass(gone, KyDbLine::desc()));
  EXPECT_TRUE(qorIsObjectOfAnyClass(layer, {KyDbCircle::desc(), KyDbLayerTableRecord::desc()}));
  EXPECT_FALSE(qorIsObjectOfAnyClass(layer, {KyDbCircle::desc(), KyDbLine::desc()}));
  // An empty list matches nothing, as does a null class.
  EXPECT_FALSE(qorIsObjectOfAnyClass(line, {}));
  EXPECT_FALSE(qorIsObjectOfClass(KyDbObjectId(), KyDbLine::desc()));

  // Stays open for read until the end of the test, because the checks take the open entity that
  // makes the reference.
  KyDbOpenGuard<KyDbEntity> entity(line, KyDbOpenMode::eForRead);
  ASSERT_TRUE(entity);
  EXPECT_TRUE(qorIsReferenceUsable(entity.get(), neighbour, false));
  EXPECT_TRUE(qorIsReferenceUsable(entity.get(), layer, false)); // no entity: any block
  EXPECT_FALSE(qorIsReferenceUsable(entity.get(), onPaper, false));
  EXPECT_FALSE(qorIsReferenceUsable(entity.get(), elsewhere, false));
  EXPECT_FALSE(qorIsReferenceUsable(entity.get(), gone, false));
  // With true as the third argument an erased target is accepted; the block and drawing are the
  // same as for the neighbour.
  EXPECT_TRUE(qorIsReferenceUsable(entity.get(), gone, true));
  EXPECT_FALSE(qorIsReferenceUsable(nullptr, neighbour, true));
  EXPECT_FALSE(qorIsReferenceUsable(entity.get(), other.layerZero(), false))
      << "a plain drawing's entity never points into another drawing";

  // The drawing's own facet settings (deviation 1, at most 500), not the defaults.
  KyDbCircle wheel({0, 0, 0}, KyGeVector3d::kZAxis, 10);
  EXPECT_EQ(qorCountCurveSamplesInDrawing(&wheel, &db), qorCountCircleFacets(1.0, 10, 500));
  // Null stands for the fixed defaults of 0.5 and 128, not for the working drawing.
  EXPECT_EQ(qorCountCurveSamplesInDrawing(&wheel, nullptr), qorCountCircleFacets(0.5, 10, 128));
  // Guards the two checks above: if both settings gave the same count, they could not tell which
  // was used.
  EXPECT_NE(qorCountCircleFacets(1.0, 10, 500), qorCountCircleFacets(0.5, 10, 128));
}

// The exception to the rule that references stay in one drawing. A file is saved, attached to a
// second drawing as an external reference, and an entity of the attached copy then refers to
// objects of the drawing that shows it.
TEST_F(QorSetUpTest, AnExternalReferencesEntitiesMayPointIntoTheDrawingShowingIt)
{
  KyDbDatabase far;
  KyDbObjectId farLine;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(far.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(
                  farLine, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
  }
  const std::string file = path("far.qdf");
  ASSERT_EQ(far.saveAs(file), Kymo::eOk);
  KyDbDatabase db;
  KyDbObjectId xref, hostLine;
  // The id returned is that of the block which stands for the reference; the drawing behind it is
  // reached through that block.
  ASSERT_EQ(db.attachXref(xref, file, "far"), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(
                  hostLine, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(0, 1, 0))),
              Kymo::eOk);
  }
  KyDbDatabase* shown = nullptr;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(xref, KyDbOpenMode::eForRead);
    ASSERT_TRUE(block);
    shown = block->xrefDatabase();
  }
  ASSERT_NE(shown, nullptr);
  KyDbObjectId shownLine;
  // The attached copy is a drawing of its own with other ids, but the handles are those of the
  // file. So the handle of the line saved above finds its copy.
  ASSERT_EQ(shown->getKyDbObjectId(shownLine, farLine.handle()), Kymo::eOk);

  KyDbOpenGuard<KyDbEntity> entity(shownLine, KyDbOpenMode::eForRead);
  ASSERT_TRUE(entity);
  EXPECT_TRUE(qorIsReferenceUsable(entity.get(), db.layerZero(), false));
  // The rule about blocks still holds: the line lies in the host's model space, the referring
  // entity in the attached drawing's.
  EXPECT_FALSE(qorIsReferenceUsable(entity.get(), hostLine, false)) << "in another block";
}

// Goes from an id to the host's name for the entity and back, then opens it by that name. The
// return value is null for anything that is not an entity.
TEST_F(QorSetUpTest, EntitiesOpenByTheirHostNames)
{
  KyDbDatabase& db = drawing(1);
  KyDbObjectId lineId;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(
                  lineId, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
  }
  ads_name name{};
  ASSERT_EQ(qorGetAdsName(lineId, name), Kymo::eOk);
  KyDbObjectId back;
  ASSERT_EQ(qorGetObjectIdFromAdsName(name, back), Kymo::eOk);
  EXPECT_EQ(back, lineId);
  KyDbEntity* entity = qorOpenEntityByAdsName(name, KyDbOpenMode::eForRead);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->objectId(), lineId);
  // The function returns the entity open, so closing it is up to the caller.
  entity->close();

  ads_name layer{};
  // Any object of the drawing can have such a name, a layer too; the refusal comes when it is
  // opened as an entity.
  ASSERT_EQ(qorGetAdsName(db.layerZero(), layer), Kymo::eOk);
  EXPECT_EQ(qorOpenEntityByAdsName(layer, KyDbOpenMode::eForRead), nullptr) << "no entity";
  // A name of zeros refers to nothing and must give null, not an error further down.
  ads_name none{};
  EXPECT_EQ(qorOpenEntityByAdsName(none, KyDbOpenMode::eForRead), nullptr);
  EXPECT_EQ(qorGetAdsName(KyDbObjectId(), name), Kymo::eNullObjectId);
}

} // namespace

/// A set-up record as an older (or newer) release writes it: the layout of
/// version 30, under the version given.
class QorTestReleaseSetUp : public QorDbVarsQdfSetup {
public:
  // Gives the class a description of its own, so that objects can be made from it by create() as
  // replaceSetUp does.
  KYRX_DECLARE_MEMBERS(QorTestReleaseSetUp)
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    // Calls the base of the set-up class and not the set-up class itself, whose method would write
    // the current layout.
    QorDbVars::qdfOutFields(filer);
    // The layout below does not change with this number. A version that is too new must be
    // recognised before the fields are read.
    filer->writeInt16(gWrittenVersion);
    qorQdfOutBoolean(filer, true);
    filer->writeInt16(25);
    for (int value : {2, 3, 0, 1, 2, 5, 6})
      filer->writeInt16(std::int16_t(value));
    filer->writePoint3d({});
    filer->writePoint3d({});
    for (double value : {0.5, 50.0, 20.0, 0.25})
      filer->writeDouble(value);
    // Area and volume have the same three fields in a row: unit, places, suffix.
    for (const char* suffix : {"m2", "m3"}) {
      filer->writeInt16(67);
      filer->writeInt16(1);
      qorQdfOutString(filer, suffix);
    }
    for (int flag : {1, 2, 3})
      filer->writeInt32(flag);
    filer->writeInt16(4);
    for (const char* text : {"Style", "a", "b"})
      qorQdfOutString(filer, text);
    for (double value : {1.0, 2.0, 3.0})
      filer->writeDouble(value);
    qorQdfOutString(filer, "");
    qorQdfOutString(filer, "");
    filer->writeSoftPointerId({});
    filer->writeDouble(1.0);
    qorQdfOutString(filer, "");
    for (bool flag : {true, true, true, true})
      qorQdfOutBoolean(filer, flag);
    return filer->writeInt16(25);
  }
  // Static because the object is made by the class's factory and written during the save, so a
  // test has no other way to tell it the version.
  static std::int16_t gWrittenVersion;
};
std::int16_t QorTestReleaseSetUp::gWrittenVersion = 30;

KYRX_DEFINE_MEMBERS_DXF(
    QorTestReleaseSetUp, QorDbVarsQdfSetup, 21, 0, 129,
    []() -> KyRxObject* { return new QorTestReleaseSetUp; }, "QOR_TEST_RELEASE_SETUP",
    "QorSetUpTest")

namespace {

/// Replaces the drawing's set-up entry by one of `cls` (none for a null class).
void replaceSetUp(KyDbDatabase& db, const KyRxClass* cls)
{
  // Expects the library to be loaded and its classes initialised. An ASSERT that fails here leaves
  // this function but not the test that called it.
  const KyDbObjectId vars = qorGetNamedDictionaryId(QorDbVars::kDictionaryName, true, &db);
  KyDbOpenGuard<KyDbDictionary> dictionary(vars, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(dictionary);
  KyDbObjectId old;
  // Taking out the entry does not erase the object, so that is done separately with the id it
  // gives back. A drawing without a set-up simply skips this.
  if (dictionary->remove(QorDbVarsQdfSetup::kEntryName, &old) == Kymo::eOk) {
    KyDbOpenGuard<KyDbObject> gone(old, KyDbOpenMode::eForWrite);
    gone->erase();
  }
  // The packet remembers the id of the set-up. Left as it was, it would lead to the erased object
  // and not to the new entry.
  if (QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(&db))
    packet->m_setUpVarsId = KyDbObjectId();
  if (!cls)
    return;
  std::unique_ptr<KyDbObject> made(KyDbObject::cast(cls->create()));
  KyDbObjectId id;
  // The dictionary takes over the new object and closes nothing else; the entry name is the one
  // the library looks for.
  ASSERT_EQ(dictionary->setAt(QorDbVarsQdfSetup::kEntryName, std::move(made), id), Kymo::eOk);
}

// Saves one drawing per case and asks about the file without keeping it open as a drawing of the
// test. Only version 30 counts as older: a missing set-up, the current one and a newer one do not.
TEST_F(QorSetUpTest, OnlyAFileWithAnOlderSetUpIsFromAnOlderRelease)
{
  // The test's class has to be initialised and placed in the hierarchy before its description is
  // used in the table below.
  QorTestReleaseSetUp::rxInit();
  kyrxBuildClassHierarchy();
  struct Case {
    const char* name;
    const KyRxClass* setUp;
    std::int16_t version;
    bool want;
  };
  // The version matters only for the test's own class, which writes it. The other two cases do not
  // use it.
  const Case cases[] = {
      {"noSetUp", nullptr, 0, false},
      {"generation3", QorTestReleaseSetUp::desc(), 30, true},
      {"generation4", QorDbVarsQdfSetup::desc(), 0, false},
      {"newer", QorTestReleaseSetUp::desc(), 42, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase& db = drawing(1);
    replaceSetUp(db, c.setUp);
    // Set before saving, as the set-up's fields are written during saveAs.
    QorTestReleaseSetUp::gWrittenVersion = c.version;
    const std::string file = path((std::string(c.name) + ".qdf").c_str());
    ASSERT_EQ(db.saveAs(file), Kymo::eOk);
    EXPECT_EQ(qorIsDrawingFileFromOlderRelease(file), c.want);
  }
  // A question about a file must not fail on bad input: no name, no such file and a file that is
  // no drawing all give false.
  EXPECT_FALSE(qorIsDrawingFileFromOlderRelease(""));
  EXPECT_FALSE(qorIsDrawingFileFromOlderRelease(path("missing.qdf")));
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the next one reads it.
  std::ofstream(path("garbage.qdf")) << "not a drawing";
  EXPECT_FALSE(qorIsDrawingFileFromOlderRelease(path("garbage.qdf")));
  // The drawings hold objects of the test's class, so they have to go before the class is removed.
  mDrawings.clear();
  deleteKyRxClass(QorTestReleaseSetUp::desc());
}

// Opening by id must check the class: a layer's id is valid but names another kind of object. Both
// ways of opening are tested, the plain one and the one inside a transaction.
TEST_F(QorSetUpTest, TheSetUpOpensAsItselfOnly)
{
  KyDbDatabase& db = drawing(1);
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, &db);
  ASSERT_TRUE(setUp);
  const KyDbObjectId id = setUp->objectId();
  setUp->close();
  QorDbVarsQdfSetup* opened = nullptr;
  EXPECT_EQ(QorDbVarsQdfSetup::openSetUpObject(opened, db.layerZero(), KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  // After a failure the pointer is null, so a caller cannot go on with an earlier object.
  EXPECT_EQ(opened, nullptr);
  EXPECT_EQ(QorDbVarsQdfSetup::openSetUpInTransaction(opened, {}, KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
  KyDbTransactionManager* transactions = db.transactionManager();
  ASSERT_NE(transactions, nullptr);
  // The second way needs a running transaction. The null id above is refused before one is
  // started.
  transactions->startTransaction();
  EXPECT_EQ(
      QorDbVarsQdfSetup::openSetUpInTransaction(opened, db.layerZero(), KyDbOpenMode::eForRead),
      Kymo::eNotThatKindOfClass);
  ASSERT_EQ(QorDbVarsQdfSetup::openSetUpInTransaction(opened, id, KyDbOpenMode::eForRead),
            Kymo::eOk);
  EXPECT_EQ(opened->objectId(), id);
  // Ends the transaction with the set-up still open in it. An object opened through a transaction
  // is closed by it, so there is no close() here.
  transactions->endTransaction();
}

} // namespace
