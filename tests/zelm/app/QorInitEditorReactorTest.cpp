// QorInitEditorReactorTest.cpp - the once-per-drawing set-up of new drawings:
// regional header values and dimension styles for metric drawings, the four
// regional display configurations, and which drawings and commands start it.
#include <filesystem>

#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorInitEditorReactor.h"
#include "QorRegistryInfo.h"
#include "QorZelmCoreApp.h"
#include "QorZelmModuleTest.h"
#include "QorZelmNewDrawing.h"

namespace {

namespace fs = std::filesystem;

/// A command of the building-element plug-in, one of the trigger modules.
constexpr const char* kFamilyCommand = "QorWallConvert";

// Wraps the out-parameter load so that a text id can stand inside an expectation. The tests look
// styles and configurations up by these texts instead of spelling the names out.
std::string zelmText(unsigned id)
{
  std::string text;
  qorZelmLoadString(id, text);
  return text;
}

// The helpers work on `mDrawing`, which starts null, so a test has to call `newDrawing` before any
// of the others.
class QorInitEditorReactorTest : public QorZelmModuleTest {
protected:
  // A second call moves `mDrawing` on to the newer drawing. A test that needs both has to keep the
  // returned pointers.
  KyDbDatabase* newDrawing(const char* name = "plan.qdf")
  {
    mDrawing = kyDocManagerPtr()->newDocument(name)->database();
    // Drops what opening the document printed, so that a later `take()` shows only what the
    // command wrote.
    mOutput.take();
    return mDrawing;
  }
  /// Makes the new drawing imperial, in inches unless told, before its first command.
  void makeImperial(int linearUnit = 31)
  {
    // A failed ASSERT returns from this helper only, not from the calling test, which then goes on
    // with a drawing that is not fully imperial.
    ASSERT_EQ(mDrawing->setMeasurement(0), Kymo::eOk);
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDrawing);
    ASSERT_NE(setUp, nullptr);
    // An EXPECT, so that a failure here still reaches the `close()` below. The object is held by a
    // plain pointer, and no guard would close it.
    EXPECT_EQ(setUp->setLinearUnit(linearUnit), Kymo::eOk);
    setUp->close();
  }
  // The status of the lookup is dropped. A missing style has to be noticed through the returned
  // id, by `isValid()` or by a guard that fails to open.
  KyDbObjectId dimStyle(unsigned nameId) const
  {
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    table->getAt(zelmText(nameId), id);
    return id;
  }
  // Counts by walking the table. The tests compare a count from before the command with one from
  // after it, so the styles a new drawing starts with do not matter.
  int dimStyleCount() const
  {
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForRead);
    int count = 0;
    for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step())
      ++count;
    return count;
  }
  // A drawing without the dictionary and a dictionary without the name both end in an id that is
  // not valid. The tests for drawings that are not set up rely on this, so `exists()` is asked
  // before anything is looked up.
  KyDbObjectId configuration(unsigned nameId) const
  {
    QorDictDispRepConfig configs(mDrawing);
    KyDbObjectId id;
    if (configs.exists() && configs.isValid(true))
      configs.getAt(zelmText(nameId).c_str(), id);
    return id;
  }
  KyDbObjectId currentConfiguration() const
  {
    return QorCoreServices::existingInstance()->dispRepMgr(mDrawing)->drawingConfigurationId();
  }
  // Belongs to its document, not to the fixture. Once the document is closed the pointer may serve
  // only as a key for `initReactor`, never to reach the drawing.
  KyDbDatabase* mDrawing = nullptr;
};

// Text ids, not names: `configuration` turns them into the names used as dictionary keys.
constexpr unsigned kLowDetail = 29948, kMediumDetail = 29956, kHighDetail = 29951,
                   kReflected = 29955;
constexpr unsigned kDefaultStyle = 30154, kHalfSizeStyle = 30155, kOriginStyle = 30157;

// No call of `makeImperial`, so this is the metric case. The `facetres` value of 10 is the mark
// later tests look for: it is 0.5 in a drawing that was not set up.
TEST_F(QorInitEditorReactorTest, ANewMillimetreDrawingGetsTheRegionalHeaderValues)
{
  newDrawing();
  commandStarts(kFamilyCommand);
  EXPECT_EQ(mDrawing->limmin(), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(mDrawing->limmax(), KyGePoint3d(42000, 29700, 0));
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 10.0);
  EXPECT_EQ(mDrawing->dimdec(), 4);
  EXPECT_DOUBLE_EQ(mDrawing->ltscale(), 1000.0);
  EXPECT_EQ(mDrawing->luprec(), 4);
  EXPECT_EQ(mDrawing->auprec(), 2);
  // Nothing of the set-up is the user's to undo.
  EXPECT_FALSE(mDrawing->undoController()->canUndo());
  // Recording has to be on again after the set-up, or the user's own later edits could not be
  // undone.
  EXPECT_TRUE(mDrawing->undoController()->isRecording());
  EXPECT_EQ(mOutput.take(), "");
}

struct DimStyleCase {
  const char* name;
  unsigned nameId;
  double arrow, text, extension, gap;
};
// HalfSize halves every Default size: 150, 200, 125 and 100 become 75, 100, 62.5 and 50. Origin
// differs from Default in the arrow alone, 100 against 150.
const DimStyleCase kDimStyleCases[] = {
    {"Default", kDefaultStyle, 150, 200, 125, 100},
    {"HalfSize", kHalfSizeStyle, 75, 100, 62.5, 50},
    {"Origin", kOriginStyle, 100, 200, 125, 100},
};

// Deriving from the plain fixture gives the parameterised tests the same helpers, with
// `GetParam()` added.
class QorInitDimStyleTest : public QorInitEditorReactorTest,
                            public ::testing::WithParamInterface<DimStyleCase> {};

TEST_P(QorInitDimStyleTest, EachRegionalDimensionStyleIsSizedForTheDrawingUnit)
{
  const DimStyleCase& c = GetParam();
  newDrawing();
  commandStarts(kFamilyCommand);
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(dimStyle(c.nameId), KyDbOpenMode::eForRead);
  // Fatal, because the lines below reach through the guard. The message names the style that was
  // not found.
  ASSERT_TRUE(style) << zelmText(c.nameId);
  EXPECT_DOUBLE_EQ(style->dimasz(), c.arrow);
  EXPECT_DOUBLE_EQ(style->dimtxt(), c.text);
  EXPECT_DOUBLE_EQ(style->dimexe(), c.extension);
  EXPECT_DOUBLE_EQ(style->dimgap(), c.gap);
  EXPECT_DOUBLE_EQ(style->dimexo(), 0.0);
  EXPECT_EQ(style->dimdec(), 4);
  EXPECT_EQ(style->dimtmove(), 2) << "texts move freely, so dimension groups get text grips";
  // Follows the id held by the style instead of searching by name, which proves that the reference
  // leads to an existing record.
  KyDbOpenGuard<KyDbTextStyleTableRecord> text(style->dimtxsty(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->getName(), "Romans");
  EXPECT_EQ(text->fileName(), "Romans.shx");
}

// The generator puts the case name into the test name. GoogleTest accepts only letters, digits and
// underscores there, and each name may occur once.
INSTANTIATE_TEST_SUITE_P(Styles, QorInitDimStyleTest, ::testing::ValuesIn(kDimStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorInitEditorReactorTest, TheDefaultStyleIsCurrentAndTheThreeShareOneTextStyle)
{
  newDrawing();
  // Taken before the command, so that the difference of 3 is the work of the set-up alone.
  const int stylesBefore = dimStyleCount();
  commandStarts(kFamilyCommand);
  EXPECT_EQ(mDrawing->dimstyle(), dimStyle(kDefaultStyle));
  EXPECT_EQ(dimStyleCount(), stylesBefore + 3);
  KyDbOpenGuard<KyDbTextStyleTable> texts(mDrawing->textStyleTableId(), KyDbOpenMode::eForRead);
  int romans = 0;
  // Walks all the records because a lookup by name would find one and hide a second. If each
  // dimension style made its own text style, the count would be 3.
  for (KyDbIdIterator it = texts->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbTextStyleTableRecord> t(it.objectId(), KyDbOpenMode::eForRead);
        t && t->getName() == "Romans")
      ++romans;
  EXPECT_EQ(romans, 1);
}

TEST_F(QorInitEditorReactorTest, AStyleOfARegionalNameStaysAsItWasAndTheCurrentOneToo)
{
  newDrawing();
  const KyDbObjectId standard = mDrawing->dimstyle();
  {
    // The block closes the table again before the command starts, as the set-up has to add the two
    // other styles to it.
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    auto own = std::make_unique<KyDbDimStyleTableRecord>();
    own->setName(zelmText(kDefaultStyle));
    // None of the regional styles has an arrow of 7, so an overwritten record would show at once.
    own->setDimasz(7);
    KyDbObjectId id;
    ASSERT_EQ(table->add(std::move(own), id), Kymo::eOk);
  }
  const int stylesBefore = dimStyleCount();
  commandStarts(kFamilyCommand);
  // Two and not three: the test's own style is already in `stylesBefore`, and only the half-size
  // and the origin style are added.
  EXPECT_EQ(dimStyleCount(), stylesBefore + 2);
  KyDbOpenGuard<KyDbDimStyleTableRecord> kept(dimStyle(kDefaultStyle), KyDbOpenMode::eForRead);
  EXPECT_DOUBLE_EQ(kept->dimasz(), 7);
  // The regional default becomes current when the set-up adds it. Here it was found and kept, so
  // the drawing stays with the style it had.
  EXPECT_EQ(mDrawing->dimstyle(), standard);
}

/// A style of two decimals, unlike the drawing's own.
void setUpTwoDecimalStyle(KyDbDimStyleTableRecord& style, double)
{
  // Has to differ from the 4 the test gives the drawing, because `dimdec` is how the test tells
  // whose values the drawing holds.
  style.setDimdec(2);
}

struct AddedStyleCase {
  const char* name;
  bool makeCurrent;
};
const AddedStyleCase kAddedStyleCases[] = {{"MadeCurrent", true}, {"LeftAside", false}};

class QorAddDimStyleTest : public QorInitEditorReactorTest,
                           public ::testing::WithParamInterface<AddedStyleCase> {};

// A style made current gives the drawing its dimension variables; one left
// aside changes neither the current style nor the drawing's variables.
TEST_P(QorAddDimStyleTest, AStyleMadeCurrentGivesTheDrawingItsVariables)
{
  const AddedStyleCase& c = GetParam();
  newDrawing();
  // Sets the decimals explicitly, so that the 4 expected for a style left aside does not depend on
  // what a new drawing starts with.
  ASSERT_EQ(mDrawing->setDimdec(4), Kymo::eOk);
  const KyDbObjectId before = mDrawing->dimstyle();
  {
    // `qorAddDimStyle` works on a table the caller has opened for writing. The block closes it
    // before `dimStyle` opens the same table for reading.
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(table);
    EXPECT_TRUE(
        qorAddDimStyle(table.get(), kDefaultStyle, &setUpTwoDecimalStyle, 1.0, c.makeCurrent));
  }
  ASSERT_TRUE(dimStyle(kDefaultStyle).isValid());
  EXPECT_EQ(mDrawing->dimstyle(), c.makeCurrent ? dimStyle(kDefaultStyle) : before);
  // With `makeCurrent` the 2 of the style replaces the 4 of the drawing. Without it the style is
  // in the table all the same, but the drawing still says 4.
  EXPECT_EQ(mDrawing->dimdec(), c.makeCurrent ? 2 : 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorAddDimStyleTest, ::testing::ValuesIn(kAddedStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConfigCase {
  const char* name;
  unsigned nameId, descriptionId;
  double cut, above;
};
// In both tables the reflected configuration is cut higher than the detail ones: 2300 against 1400
// here, 92 against 42 in the imperial table.
const ConfigCase kMetricConfigs[] = {
    {"LowDetail", kLowDetail, 29947, 1400, 3500},
    {"MediumDetail", kMediumDetail, 29957, 1400, 3500},
    {"HighDetail", kHighDetail, 29950, 1400, 3500},
    {"Reflected", kReflected, 29954, 2300, 3500},
};
// Values of their own, not the metric ones converted: 1400 mm would be about 55 inches, not 42. A
// change to one table therefore does not carry over to the other.
const ConfigCase kImperialConfigs[] = {
    {"LowDetail", kLowDetail, 29947, 42, 156},
    {"MediumDetail", kMediumDetail, 29957, 42, 156},
    {"HighDetail", kHighDetail, 29950, 42, 156},
    {"Reflected", kReflected, 29954, 92, 156},
};

// The flag travels with the case because the expected values depend on it. The test makes the
// drawing imperial only when it is set.
class QorInitConfigTest : public QorInitEditorReactorTest,
                          public ::testing::WithParamInterface<std::tuple<bool, ConfigCase>> {};

TEST_P(QorInitConfigTest, EachConfigurationGetsItsCutPlaneAndLooksDownOnItsPlanSet)
{
  const auto& [imperial, c] = GetParam();
  newDrawing();
  if (imperial)
    makeImperial();
  // The unit has to be settled by now, since this command runs the set-up and a later one would
  // not repeat it.
  commandStarts(kFamilyCommand);
  KyDbOpenGuard<QorDbDispRepConfig> config(configuration(c.nameId), KyDbOpenMode::eForRead);
  ASSERT_TRUE(config) << zelmText(c.nameId);
  EXPECT_DOUBLE_EQ(config->cutElevation(), c.cut);
  EXPECT_DOUBLE_EQ(config->aboveRange(), c.above);
  EXPECT_DOUBLE_EQ(config->belowRange(), 0.0);
  EXPECT_TRUE(config->isViewDependent());
  EXPECT_EQ(config->fixedViewDirection(), KyGeVector3d::kZAxis);
  int index = -1;
  // Two steps: `findDirection` gives the index of the view direction, and `getDirection` then
  // gives the display set filed at that index.
  ASSERT_TRUE(config->findDirection(KyGeVector3d::kZAxis, index));
  KyGeVector3d direction;
  KyDbObjectId planSet;
  ASSERT_EQ(config->getDirection(index, direction, planSet), Kymo::eOk);
  EXPECT_TRUE(planSet.isValid());
  EXPECT_TRUE(config->defaultSetId().isValid());
}

// One flag value combined with four configurations gives four tests. A single instantiation over
// both flags would pair metric drawings with imperial values.
INSTANTIATE_TEST_SUITE_P(Metric, QorInitConfigTest,
                         ::testing::Combine(::testing::Values(false),
                                            ::testing::ValuesIn(kMetricConfigs)),
                         [](const auto& info) {
                           // The name leaves the flag out. The prefixes Metric and Imperial keep
                           // the otherwise equal names apart.
                           return std::string(std::get<1>(info.param).name);
                         });
INSTANTIATE_TEST_SUITE_P(Imperial, QorInitConfigTest,
                         ::testing::Combine(::testing::Values(true),
                                            ::testing::ValuesIn(kImperialConfigs)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name);
                         });

struct PlanSetCase {
  const char* name;
  unsigned nameId;
};
// The reflected configuration is left out, so this test says nothing about its plan set.
const PlanSetCase kDetailConfigs[] = {
    {"LowDetail", kLowDetail},
    {"MediumDetail", kMediumDetail},
    {"HighDetail", kHighDetail},
};

class QorInitPlanSetTest : public QorInitEditorReactorTest,
                           public ::testing::WithParamInterface<PlanSetCase> {};

TEST_P(QorInitPlanSetTest, EachDetailPlanSetShowsTheDrawingsCommonRepresentations)
{
  newDrawing();
  commandStarts(kFamilyCommand);
  KyDbOpenGuard<QorDbDispRepConfig> config(configuration(GetParam().nameId),
                                           KyDbOpenMode::eForRead);
  ASSERT_TRUE(config);
  int index = -1;
  ASSERT_TRUE(config->findDirection(KyGeVector3d::kZAxis, index));
  KyGeVector3d direction;
  KyDbObjectId planSetId;
  ASSERT_EQ(config->getDirection(index, direction, planSetId), Kymo::eOk);
  KyDbOpenGuard<QorDbDispRepSet> planSet(planSetId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(planSet);
  QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(mDrawing);
  ASSERT_NE(manager, nullptr);
  // Each name is followed from the class dictionary to its class, from there to the id of the
  // representation in this drawing, and at last to a place in the plan set. Going by name spares
  // the test the headers of these classes.
  for (const char* className :
       {"QorDbDispRepCamera", "QorDbDispRepEntRef", "QorDbDispRepLayoutGrid2d", "QorDbDispRepSlice",
        "QorDbDispRep2dSection"}) {
    // The checks are the same on each pass, so without the trace a failure would not tell which
    // class it belongs to.
    SCOPED_TRACE(className);
    const KyRxClass* cls = KyRxClass::cast(kyrxClassDictionary()->at(className));
    ASSERT_NE(cls, nullptr);
    KyDbObjectId repId;
    ASSERT_EQ(manager->getDispRepId(cls, repId), Kymo::eOk);
    int at = -1;
    EXPECT_TRUE(planSet->findDispRep(repId, at));
  }
}

INSTANTIATE_TEST_SUITE_P(Metric, QorInitPlanSetTest, ::testing::ValuesIn(kDetailConfigs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorInitEditorReactorTest, LowDetailIsMadeCurrentInAMetricDrawing)
{
  newDrawing();
  commandStarts(kFamilyCommand);
  // Needed before the comparison: if the set-up made nothing, two null ids could be equal and the
  // next line would pass.
  EXPECT_TRUE(configuration(kLowDetail).isValid());
  EXPECT_EQ(currentConfiguration(), configuration(kLowDetail));
}

TEST_F(QorInitEditorReactorTest, AnImperialDrawingGetsTheConfigurationsOnlyAndKeepsItsCurrentOne)
{
  newDrawing();
  makeImperial();
  // These three values are read after the switch to imperial and before the command, so that a
  // difference can come only from the set-up.
  const KyDbObjectId current = currentConfiguration();
  const KyGePoint3d limits = mDrawing->limmax();
  const int stylesBefore = dimStyleCount();
  commandStarts(kFamilyCommand);
  for (unsigned id : {kLowDetail, kMediumDetail, kHighDetail, kReflected})
    EXPECT_TRUE(configuration(id).isValid()) << zelmText(id);
  EXPECT_EQ(currentConfiguration(), current);
  EXPECT_EQ(mDrawing->limmax(), limits);
  EXPECT_EQ(dimStyleCount(), stylesBefore);
  // Still the starting value, not the 10 of a metric drawing: the regional header values are not
  // applied here.
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 0.5);
}

struct ImperialUnitCase {
  const char* name;
  int linearUnit;
};
// The set-up has to treat feet like inches. A check for one of the two unit codes alone would fail
// the other case.
const ImperialUnitCase kImperialUnits[] = {{"Inches", 31}, {"Feet", 30}};

class QorInitImperialUnitTest : public QorInitEditorReactorTest,
                                public ::testing::WithParamInterface<ImperialUnitCase> {};

TEST_P(QorInitImperialUnitTest, AnImperialDrawingKeepsItsCurrentConfiguration)
{
  newDrawing();
  makeImperial(GetParam().linearUnit);
  const KyDbObjectId current = currentConfiguration();
  commandStarts(kFamilyCommand);
  // Proves that the set-up did run. Otherwise an unchanged current configuration could simply mean
  // that nothing had started it.
  EXPECT_TRUE(configuration(kLowDetail).isValid());
  EXPECT_EQ(currentConfiguration(), current);
}

INSTANTIATE_TEST_SUITE_P(Units, QorInitImperialUnitTest, ::testing::ValuesIn(kImperialUnits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorInitEditorReactorTest, AnExistingConfigurationIsKeptAndInAMetricDrawingMadeCurrent)
{
  newDrawing();
  KyDbObjectId own;
  {
    QorDictDispRepConfig configs(mDrawing);
    ASSERT_TRUE(configs.isValid());
    auto config = std::make_unique<QorDbDispRepConfig>();
    config->setCutElevation(999);
    // The dictionary takes the configuration over, and `own` receives its id. After the move
    // `config` is empty and must not be used.
    ASSERT_EQ(configs.setAt(zelmText(kLowDetail).c_str(), std::move(config), &own), Kymo::eOk);
  }
  commandStarts(kFamilyCommand);
  EXPECT_EQ(configuration(kLowDetail), own);
  KyDbOpenGuard<QorDbDispRepConfig> kept(own, KyDbOpenMode::eForRead);
  EXPECT_DOUBLE_EQ(kept->cutElevation(), 999);
  // A configuration built by the set-up has a direction for the Z axis. None here shows that the
  // existing one was not filled in afterwards.
  EXPECT_EQ(kept->directionCount(), 0);
  // Unlike a dimension style that was already there, an existing low detail configuration is made
  // current although the set-up did not create it.
  EXPECT_EQ(currentConfiguration(), own);
}

TEST_F(QorInitEditorReactorTest, ASecondFamilyCommandChangesNothing)
{
  newDrawing();
  commandStarts(kFamilyCommand);
  // The reactor serves once: after the command that ran the set-up, the drawing has none any more.
  EXPECT_EQ(qorTazmirApp()->initReactor(mDrawing), nullptr);
  // Both values are ones the set-up would write, 42000 by 29700 and 10. If it ran a second time,
  // it would replace them.
  ASSERT_EQ(mDrawing->setLimmax(KyGePoint3d(1, 1, 0)), Kymo::eOk);
  ASSERT_EQ(mDrawing->setFacetres(2), Kymo::eOk);
  commandStarts(kFamilyCommand);
  EXPECT_EQ(mDrawing->limmax(), KyGePoint3d(1, 1, 0));
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 2);
}

TEST_F(QorInitEditorReactorTest, OtherCommandsLeaveTheReactorWaiting)
{
  newDrawing();
  // Three ways not to match: a command outside the plug-ins, a name that is not registered and an
  // empty name. None may use the reactor up, as a family command has to find it still waiting.
  for (const char* other : {"LINE", "NOSUCHCOMMAND", ""}) {
    commandStarts(other);
    EXPECT_NE(qorTazmirApp()->initReactor(mDrawing), nullptr) << other;
  }
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 0.5);
  // Names compare without regard to case.
  commandStarts("qorwallconvert");
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 10);
}

TEST_F(QorInitEditorReactorTest, EachNewDrawingIsSetUpOnItsOwnFirstCommand)
{
  KyDbDatabase* first = newDrawing("first.qdf");
  KyDbDatabase* second = newDrawing("second.qdf");
  // `commandStarts` is given no drawing, so the test first makes sure which one is current.
  ASSERT_EQ(kyDocManagerPtr()->curDocument()->database(), second);
  commandStarts(kFamilyCommand);
  EXPECT_DOUBLE_EQ(second->facetres(), 10);
  EXPECT_DOUBLE_EQ(first->facetres(), 0.5);
  // The first drawing keeps its own reactor, still waiting for a command of its own.
  EXPECT_NE(qorTazmirApp()->initReactor(first), nullptr);
}

TEST_F(QorInitEditorReactorTest, ADrawingOpenedFromAFileGetsNoReactor)
{
  // The process id keeps test runs that share the temporary folder out of each other's way.
  const fs::path folder = fs::temp_directory_path() / ("zelm-open-" + std::to_string(getpid()));
  fs::create_directories(folder);
  for (const char* name : {"opened.qdf", "opened.dxf"}) {
    SCOPED_TRACE(name);
    // A database without a document writes the file, so what the host opens below is a drawing
    // from disk and not a new one.
    KyDbDatabase made;
    ASSERT_EQ(made.saveAs((folder / name).string()), Kymo::eOk);
    KyApDocument* opened = kyDocManagerPtr()->openDocument((folder / name).string());
    ASSERT_NE(opened, nullptr);
    mDrawing = opened->database();
    // Asked before any command, so a missing reactor cannot be the result of a set-up that has
    // already run.
    EXPECT_EQ(qorTazmirApp()->initReactor(mDrawing), nullptr);
    const KyGePoint3d limits = mDrawing->limmax();
    commandStarts(kFamilyCommand);
    EXPECT_EQ(mDrawing->limmax(), limits);
    EXPECT_FALSE(configuration(kLowDetail).isValid());
  }
  fs::remove_all(folder);
}

TEST_F(QorInitEditorReactorTest, ANewDrawingNamedAsDxfGetsNoReactor)
{
  // The drawing was never saved, so the name alone decides. The second spelling shows that the
  // case of the extension does not matter.
  for (const char* name : {"plan.dxf", "PLAN.DXF"}) {
    newDrawing(name);
    EXPECT_EQ(qorTazmirApp()->initReactor(mDrawing), nullptr) << name;
  }
}

TEST_F(QorInitEditorReactorTest, ADrawingSavedBeforeItsFirstCommandIsNotSetUp)
{
  newDrawing();
  const fs::path file =
      fs::temp_directory_path() / ("zelm-saved-" + std::to_string(getpid()) + ".qdf");
  // The save comes before the family command. From then on the drawing no longer counts as new,
  // and the command leaves its header alone.
  ASSERT_EQ(mDrawing->saveAs(file.string()), Kymo::eOk);
  commandStarts(kFamilyCommand);
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 0.5);
  fs::remove(file);
}

TEST_F(QorInitEditorReactorTest,
       ADrawingSavedBeforeItsFirstCommandGetsNeitherStylesNorConfigurations)
{
  newDrawing();
  const int styles = dimStyleCount();
  const fs::path file =
      fs::temp_directory_path() / ("zelm-saved-early-" + std::to_string(getpid()) + ".qdf");
  ASSERT_EQ(mDrawing->saveAs(file.string()), Kymo::eOk);
  commandStarts(kFamilyCommand);
  // The header value is covered by the test above. This one makes sure that no part of the set-up
  // still runs, neither the styles nor the configurations.
  EXPECT_EQ(dimStyleCount(), styles);
  EXPECT_FALSE(configuration(kLowDetail).isValid());
  EXPECT_FALSE(configuration(kReflected).isValid());
  fs::remove(file);
}

TEST_F(QorInitEditorReactorTest, ADependencyKeyNamingNoLoadedPlugInTriggersNothing)
{
  // Written before the drawing is made, because the trigger list is looked at directly after that,
  // before any command.
  ASSERT_TRUE(
      qorTazmirApp()->machineRegistryInfo()->setString("Dependency", "First", "NotThere40"));
  newDrawing();
  ASSERT_NE(qorTazmirApp()->initReactor(mDrawing), nullptr);
  // An entry that matches no loaded plug-in leaves the list empty and does not bring the defaults
  // back. The reactor still exists, but nothing can start it.
  EXPECT_TRUE(qorTazmirApp()->initReactor(mDrawing)->triggerApps().empty());
  commandStarts(kFamilyCommand);
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 0.5);
}

TEST_F(QorInitEditorReactorTest, ADependencyKeyNamesTheTriggersInsteadOfTheDefaults)
{
  ASSERT_TRUE(
      qorTazmirApp()->machineRegistryInfo()->setString("Dependency", "Only", "QorVerbix40"));
  newDrawing();
  // Read before the command that runs the set-up, since the reactor the list is asked of is gone
  // after that.
  const auto& triggers = qorTazmirApp()->initReactor(mDrawing)->triggerApps();
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0]->appName(), "QorVerbix40");
  // This command starts the set-up by default but not here, while the next one does. The key
  // therefore replaces the default list and does not add to it.
  commandStarts(kFamilyCommand);
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 0.5);
  commandStarts("QorVersion");
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 10);
}

TEST_F(QorInitEditorReactorTest, TheDefaultTriggersAreTheLoadedFamilyPlugIns)
{
  newDrawing();
  std::vector<std::string> names;
  for (const QorAppKpx* app : qorTazmirApp()->initReactor(mDrawing)->triggerApps())
    names.push_back(app->appName());
  // Sorted because the test settles which plug-ins are triggers, not the order they come in.
  std::ranges::sort(names);
  // The object libraries are no plug-ins; QorEdifexM40 is not loaded.
  EXPECT_EQ(names, (std::vector<std::string>{"QorEdifex40", "QorVerbix40", "QorZelm40"}));
}

TEST_F(QorInitEditorReactorTest, ASecondLoadNoticeKeepsTheFirstReactor)
{
  newDrawing();
  QorInitEditorReactor* first = qorTazmirApp()->initReactor(mDrawing);
  // Repeats the notice that a drawing was loaded. Comparing pointers shows that the waiting
  // reactor was neither replaced nor dropped.
  qorTazmirApp()->loadDrawingHook();
  EXPECT_EQ(qorTazmirApp()->initReactor(mDrawing), first);
}

TEST_F(QorInitEditorReactorTest, ClosingTheDrawingDeletesItsWaitingReactor)
{
  newDrawing();
  ASSERT_NE(qorTazmirApp()->initReactor(mDrawing), nullptr);
  // Only the address is kept, as a key. A reactor left behind under it could be taken for that of
  // a later drawing placed at the same address.
  const KyDbDatabase* closed = mDrawing;
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(kyDocManagerPtr()->curDocument()), Kymo::eOk);
  EXPECT_EQ(qorTazmirApp()->initReactor(closed), nullptr);
}

TEST_F(QorInitEditorReactorTest, ADrawingSavedThenClosedBeforeItsFirstCommandLeavesNoReactor)
{
  newDrawing();
  ASSERT_NE(qorTazmirApp()->initReactor(mDrawing), nullptr);
  const fs::path file =
      fs::temp_directory_path() / ("zelm-saved-closed-" + std::to_string(getpid()) + ".qdf");
  ASSERT_EQ(mDrawing->saveAs(file.string()), Kymo::eOk);
  const KyDbDatabase* closed = mDrawing;
  // Saving and closing are each covered above. Together they must not leave a reactor behind
  // either, whichever of the two removes it.
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(kyDocManagerPtr()->curDocument()), Kymo::eOk);
  EXPECT_EQ(qorTazmirApp()->initReactor(closed), nullptr);
  fs::remove(file);
}

TEST_F(QorInitEditorReactorTest, UndoingTheFirstFamilyCommandKeepsTheSetUp)
{
  newDrawing();
  KyDbUndoController* undo = mDrawing->undoController();
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(undo->isRecording());
  // The editor records each command as one group; the set-up runs inside it.
  undo->beginGroup(kFamilyCommand);
  commandStarts(kFamilyCommand);
  undo->endGroup();
  EXPECT_TRUE(undo->isRecording()) << "recording comes back after the set-up";
  // The set-up records nothing, so the group may be empty and there may be nothing to undo. In
  // both cases the set-up has to be there afterwards.
  if (undo->canUndo())
    EXPECT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 10);
  // Rules out the null id first, because the comparison below would also hold for two null ids.
  EXPECT_FALSE(configuration(kLowDetail).isNull());
  EXPECT_EQ(currentConfiguration(), configuration(kLowDetail));
}

TEST_F(QorInitEditorReactorTest, AFamilyCommandTypedByItsLocalNameSetsTheDrawingUp)
{
  // A command of a trigger plug-in whose local name differs from its global one.
  ASSERT_EQ(kyedRegCmds()->addCommand("QorEdifex40", "QorTestLocalNamed", "MURLOCAL", 0, [] {}),
            Kymo::eOk);
  newDrawing();
  // Neither the global name nor the spelling it was registered with, so the match has to go
  // through the local name and ignore case.
  commandStarts("murlocal");
  EXPECT_EQ(qorTazmirApp()->initReactor(mDrawing), nullptr);
  EXPECT_DOUBLE_EQ(mDrawing->facetres(), 10);
  // Commands are registered with the host and not with the drawing, so this one is taken out again
  // by its global name.
  kyedRegCmds()->removeCmd("QorEdifex40", "QorTestLocalNamed");
}

} // namespace
