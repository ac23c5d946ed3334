// QorUiCmdVersionInfoTest.cpp - the drawing unit asked on the command line
// and the drawing scaled to it, the standard display sets listed and
// changed, and the configuration of an external reference.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyDbMaterial.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbViewport.h"
#include "KyResBuf.h"
#include "KyWinDriver.h"
#include "QorDbDispRepSet.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepDicts.h"
#include "QorDrawingUnits.h"
#include "QorEdVars.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorPromptTestInput.h"
#include "QorUiCmdVersionInfo.h"
#include "QorVerbixDrawingTest.h"

namespace {

// Checks the drawing unit command and the rescaling behind it, copying between drawings, the
// standard display sets and the configuration kept on a reference. The command tests script the
// answers and then read the drawing's set-up record or geometry, while the rescaling tests call
// the functions directly with a unit to convert from and one to convert to. The set-up record is
// shared between the test and the commands, so it is closed again before a command runs. Loops
// over cases run on one drawing, so a case has to set or draw afresh whatever it depends on.
class QorUiCmdVersionInfoTest : public QorVerbixDrawingTest {
protected:
  KyDbObjectId addLine(KyDbObjectId space, double x0, double x1) const
  {
    return add(space, std::make_unique<KyDbLine>(KyGePoint3d(x0, 0, 0), KyGePoint3d(x1, 0, 0)));
  }
  static KyGePoint3d endOf(KyDbObjectId line)
  {
    KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForRead);
    return opened->endPoint();
  }
  // Takes the stored code and not the number typed at the prompt. In these tests 31 is inches, 30
  // feet, 25 millimetres and 2 metres, while the prompt offers them as 1, 2, 3 and 6.
  void setUnit(int unit) const
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDb);
    ASSERT_NE(setUp, nullptr);
    setUp->setLinearUnit(unit);
    // The record comes as a plain pointer without a guard, so it is closed by hand before the
    // command under test opens it.
    setUp->close();
  }
  template <class F> auto readSetUp(F get) const
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, mDb);
    // The value is copied out before the record is closed, so the getter should return a value and
    // not a reference into the record.
    auto value = get(*setUp);
    setUp->close();
    return value;
  }
};

TEST_F(QorUiCmdVersionInfoTest, TheSixCommandsAreRegistered)
{
  for (const char* name : {"QorVersion", "QorDisplayManagerConfigsSelection", "QorStandardSetsInfo",
                           "QorStandardSetChange", "-QorQdfUnits", "QorSetXrefConfig"})
    EXPECT_NE(command(name), nullptr) << name;
}

// ---- the drawing unit on the command line

TEST_F(QorUiCmdVersionInfoTest, TheSameUnitKeepsTheFormatAndAsksNoScaling)
{
  setUnit(30);
  mDb->setLunits(3);
  // Unit, format and two more settings are answered. With the unit unchanged no fifth question
  // follows, whereas a changed unit brings the one about scaling.
  QorPromptTestInput input({"2", "", "", ""});
  qorSetDrawingUnits();
  EXPECT_TRUE(askedFor(input, "Unit number <2>")) << "feet are offered second";
  EXPECT_TRUE(askedFor(input, "Format number <3>")) << "the drawing's own format";
  EXPECT_FALSE(askedFor(input, "Scale the drawing"));
  EXPECT_EQ(readSetUp([](auto& s) { return s.linearUnit(); }), 30);
}

TEST_F(QorUiCmdVersionInfoTest, ChangingTheSystemResetsAreaAndVolumeDisplay)
{
  struct Case {
    const char* name;
    int from;
    const char* answer;
    // Marks the case that stays within one system, where the expected values are those read before
    // the command.
    int area, volume; // 0: as they were
  };
  // Going between imperial and metric resets the display units for area and volume. Millimetres to
  // centimetres stays metric and keeps them, although the unit changes.
  for (const Case& c : {Case{"inchesToMillimetres", 31, "3", 55, 96},
                        Case{"millimetresToCentimetresKeeps", 25, "4", 0, 0},
                        Case{"metresToFeet", 2, "2", 56, 130}}) {
    SCOPED_TRACE(c.name);
    setUnit(c.from);
    {
      QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDb);
      // A precision other than the 2 that a reset writes, so both outcomes can be told apart.
      setUp->setAreaPrec(5);
      setUp->close();
    }
    // Read before the command runs, as these are the values expected where nothing is reset.
    const int area = readSetUp([](auto& s) { return s.areaDisplayUnit(); });
    const int volume = readSetUp([](auto& s) { return s.volumeDisplayUnit(); });
    // The final "No" turns down scaling the drawing; the display units are reset all the same.
    QorPromptTestInput input({c.answer, "", "", "", "No"});
    qorSetDrawingUnits();
    EXPECT_EQ(readSetUp([](auto& s) { return s.areaDisplayUnit(); }), c.area ? c.area : area);
    EXPECT_EQ(readSetUp([](auto& s) { return s.volumeDisplayUnit(); }),
              c.volume ? c.volume : volume);
    EXPECT_EQ(readSetUp([](auto& s) { return s.areaPrec(); }), c.area ? 2 : 5);
  }
}

TEST_F(QorUiCmdVersionInfoTest, FractionsAreListedOnlyForArchitecturalAndFractionalFormats)
{
  struct Case {
    const char* name;
    const char* unit;
    const char* format;
    bool fractions;
    int storedFormat;
  };
  // The fraction list depends on the format alone: engineering and architectural both go with
  // inches here, and just the latter gets the list.
  for (const Case& c : {Case{"decimalMillimetres", "3", "2", false, 2},
                        Case{"engineeringInches", "1", "3", false, 3},
                        Case{"architecturalInches", "1", "4", true, 4},
                        Case{"fractionalInches", "1", "5", true, 5}}) {
    SCOPED_TRACE(c.name);
    // The case before may have stored another unit, so every case starts from millimetres again.
    setUnit(25);
    mOutput.take();
    QorPromptTestInput input({c.unit, c.format, "6", "", "No"});
    qorSetDrawingUnits();
    // An entry of the fraction list, used as the sign that the list was printed.
    EXPECT_EQ(mOutput.take().find("1/256\"") != std::string::npos, c.fractions);
    EXPECT_TRUE(askedFor(input, "Precision")) << "asked either way";
    EXPECT_EQ(readSetUp([](auto& s) { return s.linearDispFormat(); }), c.storedFormat);
    // The typed precision is stored as it is, with or without the list.
    EXPECT_EQ(readSetUp([](auto& s) { return s.linearPrec(); }), 6);
  }
}

TEST_F(QorUiCmdVersionInfoTest, TheDimensionScaleBecomesTheDrawingScale)
{
  setUnit(25);
  ASSERT_EQ(qorSetSysVarReal("DIMSCALE", 40.0), 0);
  // All defaults are accepted, so the new drawing scale can come from nothing but the dimension
  // scale set above.
  QorPromptTestInput input({"", "", "", ""});
  qorSetDrawingUnits();
  EXPECT_EQ(readSetUp([](auto& s) { return s.drawingScale(); }), 40.0);
}

TEST_F(QorUiCmdVersionInfoTest, ACancelBeforeTheLastAnswerStoresNothing)
{
  setUnit(25);
  const KyDbObjectId line = addLine(mDb->modelSpaceId(), 0, 1000);
  // The unit and the format are already answered when the cancel comes. Neither is stored, because
  // the answers are gathered first and written together.
  QorPromptTestInput input({"6", "", "^C"});
  qorSetDrawingUnits();
  EXPECT_EQ(readSetUp([](auto& s) { return s.linearUnit(); }), 25);
  EXPECT_EQ(endOf(line).x, 1000.0);
}

TEST_F(QorUiCmdVersionInfoTest, MillimetresToMetresScalesTheDrawingAboutItsInsertionBase)
{
  setUnit(25);
  // A base away from the origin tells scaling about the base from scaling about the origin, which
  // would put the line's end at 1.1.
  mDb->setInsbase(KyGePoint3d(100, 0, 0));
  const KyDbObjectId line = addLine(mDb->modelSpaceId(), 100, 1100);
  const KyDbObjectId block = addBlock("door");
  const KyDbObjectId inside = addLine(block, 0, 500);
  const KyDbObjectId reference = add(
      mDb->modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(2100, 0, 0), block));
  // Metres, three defaults, then "Yes" twice: a second question follows once scaling is accepted.
  QorPromptTestInput input({"6", "", "", "", "Yes", "Yes"});
  qorSetDrawingUnits();
  EXPECT_EQ(readSetUp([](auto& s) { return s.linearUnit(); }), 2);
  EXPECT_EQ(mDb->insbase(), KyGePoint3d(100, 0, 0));
  // The factor is 0.001 about x = 100, so the end goes from 1100 to 100 + 1000 x 0.001 = 101.
  EXPECT_NEAR(endOf(line).x, 101.0, 1e-9);
  EXPECT_NEAR(endOf(inside).x, 0.5, 1e-12) << "a block scales about its own base";
  KyDbOpenGuard<KyDbBlockReference> placed(reference, KyDbOpenMode::eForRead);
  // Worked out the same way: 100 + 2000 x 0.001 = 102.
  EXPECT_NEAR(placed->position().x, 102.0, 1e-9) << "placed about the insertion base too";
  // The block's content has already shrunk, so the reference keeps factor 1; scaling both would
  // shrink what is seen twice.
  EXPECT_EQ(placed->scaleFactors().sx, 1.0);
}

// ---- the drawing scaled to a unit

TEST_F(QorUiCmdVersionInfoTest, PaperSpaceFollowsOnlyAChangeOfSystemWhenAsked)
{
  struct Case {
    const char* name;
    int from, to;
    bool layouts;
    double model, paper;
    bool kept;
  };
  // Model space takes the exact ratio of the units, but paper space knows just the step between
  // inches and millimetres. Feet to metres therefore gives 0.3048 in the model and 25.4 on paper.
  // Within one system, or without the layouts, paper stays at 1 and the output says so.
  for (const Case& c : {Case{"inchesToMillimetres", 31, 25, true, 25.4, 25.4, false},
                        Case{"inchesWithoutLayouts", 31, 25, false, 25.4, 1.0, true},
                        Case{"metricNeverTouchesPaper", 25, 2, true, 0.001, 1.0, true},
                        Case{"millimetresToInches", 25, 31, true, 1 / 25.4, 1 / 25.4, false},
                        Case{"feetToMetres", 30, 2, true, 0.3048, 25.4, false}}) {
    SCOPED_TRACE(c.name);
    // New lines for each case, since those of the earlier cases have been rescaled by now.
    const KyDbObjectId model = addLine(mDb->modelSpaceId(), 0, 1);
    const KyDbObjectId paper = addLine(mDb->paperSpaceId(), 0, 1);
    // Clears earlier output, so a note about kept layouts belongs to this case.
    mOutput.take();
    EXPECT_EQ(qorRescaleDrawingUnits(c.from, c.to, c.layouts, mDb), Kymo::eOk);
    EXPECT_NEAR(endOf(model).x, c.model, 1e-12);
    EXPECT_NEAR(endOf(paper).x, c.paper, 1e-12);
    EXPECT_EQ(mOutput.take().find("layouts kept") != std::string::npos, c.kept);
  }
}

TEST_F(QorUiCmdVersionInfoTest, EqualUnitsOrNoDrawingChangeNothing)
{
  const KyDbObjectId line = addLine(mDb->modelSpaceId(), 0, 1);
  mOutput.take();
  // Equal units are a success that does nothing and says nothing, even with the layouts included.
  EXPECT_EQ(qorRescaleDrawingUnits(25, 25, true, mDb), Kymo::eOk);
  EXPECT_EQ(mOutput.take(), "");
  EXPECT_EQ(qorRescaleDrawingUnits(25, 2, true, nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(endOf(line).x, 1.0);
}

TEST_F(QorUiCmdVersionInfoTest, RescalingNeverChangesTheDrawingScale)
{
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDb);
    setUp->setDrawingScale(50);
    setUp->close();
  }
  // The plain rescaling changes geometry and leaves the scale of 50 alone; the conversions below
  // are given annotation scales and may change it.
  qorRescaleDrawingUnits(31, 25, true, mDb);
  EXPECT_EQ(readSetUp([](auto& s) { return s.drawingScale(); }), 50.0);
  qorConvertDrawingUnits(31, 25, 1, 1, 50, 60, false, mDb);
  EXPECT_EQ(readSetUp([](auto& s) { return s.drawingScale(); }), 50.0)
      << "annotation scales that differ leave it";
  // Both annotation scales are 50, so the drawing scale follows: 50 x 25.4 = 1270.
  qorConvertDrawingUnits(31, 25, 1, 1, 50, 50, false, mDb);
  EXPECT_NEAR(readSetUp([](auto& s) { return s.drawingScale(); }), 50 * 25.4, 1e-9)
      << "equal annotation scales follow a change of system";
  // Starts from the 1270 left by the call before, so the order of these calls matters. The way
  // back divides by 25.4 although the target is feet; the ratio of millimetres to feet, 304.8,
  // would give about 4.17 and not 50.
  qorConvertDrawingUnits(25, 30, 1, 1, 50 * 25.4, 50 * 25.4, false, mDb);
  EXPECT_NEAR(readSetUp([](auto& s) { return s.drawingScale(); }), 50, 1e-9) << "and back to feet";
}

// Paper space scales by 25.4 with its viewports, all but the layout's own.
TEST_F(QorUiCmdVersionInfoTest, ALayoutsOwnViewportKeepsItsSize)
{
  const auto addViewport = [&] {
    auto viewport = std::make_unique<KyDbViewport>();
    viewport->setCenterPoint(KyGePoint3d(1, 1, 0));
    viewport->setWidth(2);
    viewport->setHeight(1);
    return add(mDb->paperSpaceId(), std::move(viewport));
  };
  // The order of these two calls decides the roles: the viewport added first is taken as the
  // layout's own, the second as one placed on it.
  const KyDbObjectId own = addViewport();
  const KyDbObjectId placed = addViewport();
  const auto widthOf = [](KyDbObjectId id) {
    KyDbOpenGuard<KyDbViewport> viewport(id, KyDbOpenMode::eForRead);
    return viewport->width();
  };
  ASSERT_EQ(qorRescaleDrawingUnits(31, 25, true, mDb), Kymo::eOk);
  EXPECT_EQ(widthOf(own), 2.0);
  // Grows with the paper, from 2 to 50.8.
  EXPECT_NEAR(widthOf(placed), 2 * 25.4, 1e-9);
}

TEST_F(QorUiCmdVersionInfoTest, AMaterialMappedByHandShrinksWithTheUnit)
{
  KyDbObjectId dictionaryId, id;
  // The id of the material dictionary is needed first, as the material is added to it directly.
  ASSERT_EQ(kydbMaterialDictionaryId(mDb, dictionaryId, true), Kymo::eOk);
  {
    auto made = std::make_unique<KyDbMaterial>();
    KyDbMaterialMap map;
    map.source = KyDbMaterialMap::kFile;
    map.fileName = "brick.png";
    // Without an automatic transform the mapping is the one set by hand, which is the kind the
    // rescaling has to adjust.
    map.mapper.setAutoTransform(KyDbMaterialMapper::kNone);
    ASSERT_EQ(made->setDiffuse(KyDbMaterialColor(), map), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(dictionary->setAt("Brick", std::move(made), id), Kymo::eOk);
  }
  ASSERT_EQ(qorRescaleDrawingUnits(31, 25, false, mDb), Kymo::eOk);
  KyDbOpenGuard<KyDbMaterial> material(id, KyDbOpenMode::eForRead);
  KyDbMaterialColor color;
  KyDbMaterialMap map;
  material->diffuse(color, map);
  // The mapping takes the inverse of the geometry's factor: objects grow 25.4 times in number, so
  // the transform's entry falls from 1 to about 0.0394. This happens even though layouts are left
  // out.
  EXPECT_NEAR(map.mapper.transform()(0, 0), 1 / 25.4, 1e-12);
}

// A block with attributes whose reference carries an annotation size keeps
// its content; the reference takes the new size instead.
TEST_F(QorUiCmdVersionInfoTest, ReferencesAtAnAnnotationSizeKeepTheirBlocksContent)
{
  struct Case {
    const char* name;
    double scaleA, scaleB;
    bool layouts, tagged;
    double referenceX, referenceScale, insideX;
  };
  // The reference ends up at 50 times scaleB, so 1 gives 50 and 2 gives 100, while the content of
  // a block with attributes stays at 1. With scaleA at -1 the position moves just when layouts are
  // included. Without attributes the content grows to 25.4 and the reference keeps its factor.
  for (const Case& c :
       {Case{"atTheDrawingScale", 1.0, 1.0, false, true, 2 * 25.4, 50.0, 1.0},
        Case{"toTwiceTheDrawingScale", 1.0, 2.0, false, true, 2 * 25.4, 100.0, 1.0},
        Case{"atTheAnnotationSizeWithoutLayouts", -1.0, 1.0, false, true, 2.0, 50.0, 1.0},
        Case{"atTheAnnotationSizeWithLayouts", -1.0, 1.0, true, true, 2 * 25.4, 50.0, 1.0},
        Case{"aBlockWithoutAttributesScalesItsContent", 1.0, 1.0, false, false, 2 * 25.4, 50.0,
             25.4}}) {
    SCOPED_TRACE(c.name);
    // A block of its own for each case, so content scaled by an earlier one doesn't enter the
    // numbers.
    const KyDbObjectId block = addBlock(c.name);
    if (c.tagged) {
      // One attribute definition is enough to make this a block with attributes.
      auto tag = std::make_unique<KyDbAttributeDefinition>();
      tag->setTag("NUMBER");
      add(block, std::move(tag));
    }
    const KyDbObjectId inside = addLine(block, 0, 1);
    auto made = std::make_unique<KyDbBlockReference>(KyGePoint3d(2, 0, 0), block);
    // The same 50 that is passed below as the annotation scale, which is how the reference is
    // recognised as being at annotation size.
    made->setScaleFactors(KyGeScale3d(50));
    const KyDbObjectId reference = add(mDb->modelSpaceId(), std::move(made));
    ASSERT_EQ(qorConvertDrawingUnits(31, 25, c.scaleA, c.scaleB, 50, 50, c.layouts, mDb),
              Kymo::eOk);
    EXPECT_NEAR(endOf(inside).x, c.insideX, 1e-12);
    KyDbOpenGuard<KyDbBlockReference> placed(reference, KyDbOpenMode::eForRead);
    EXPECT_NEAR(placed->position().x, c.referenceX, 1e-9);
    EXPECT_EQ(placed->scaleFactors().sx, c.referenceScale);
  }
}

TEST_F(QorUiCmdVersionInfoTest, TheFamilysOwnObjectsScaleThemselves)
{
  KyDbObjectId mask;
  {
    // The definition is kept in a dictionary and is no entity in any space, so scaling the spaces
    // alone would miss it.
    KyDbOpenGuard<KyDbDictionary> named(mDb->namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    auto definition = std::make_unique<QorDbMaskBlockDef>();
    QorGeProfile outline;
    // A triangle 4 wide and 3 high; its width is what gets measured.
    outline.addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {4, 0}, {0, 3}}));
    ASSERT_EQ(definition->setProfile(outline), Kymo::eOk);
    ASSERT_EQ(named->setAt("MASK", std::move(definition), mask), Kymo::eOk);
  }
  const auto width = [&] {
    KyDbOpenGuard<QorDbMaskBlockDef> definition(mask, KyDbOpenMode::eForRead);
    KyGePoint2d upperLeft, lowerRight;
    // The corners come back as upper left and lower right, so the width is the difference of their
    // x values.
    definition->profile()->getExtents(upperLeft, lowerRight);
    return lowerRight.x - upperLeft.x;
  };
  ASSERT_EQ(width(), 4.0);
  ASSERT_EQ(qorRescaleDrawingUnits(25, 2, false, mDb), Kymo::eOk);
  // 4 millimetres become 4 x 0.001 = 0.004 metres.
  EXPECT_NEAR(width(), 0.004, 1e-15);
}

TEST_F(QorUiCmdVersionInfoTest, ObjectsAreCopiedIntoAnotherDrawing)
{
  const KyDbObjectId line = addLine(mDb->modelSpaceId(), 0, 7);
  // The source is held explicitly, because opening the target document comes next and the copy
  // needs both databases.
  KyDbDatabase* source = mDb;
  KyDbDatabase* target = kyDocManagerPtr()->newDocument()->database();
  ASSERT_EQ(qorCopyObjectsToDrawing(source, {line}, target), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> space(target->modelSpaceId(), KyDbOpenMode::eForRead);
  KyDbObjectIdArray copies;
  KyDbIdIterator it = space->newIterator();
  for (it.start(); !it.done(); it.step())
    copies.push_back(it.objectId());
  // The target is a new drawing, so what its model space holds now is the copy alone.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(endOf(copies.front()).x, 7.0);
  EXPECT_EQ(endOf(line).x, 7.0) << "the source keeps its line";
}

TEST_F(QorUiCmdVersionInfoTest, ACopyThatCantBeWrittenOutSaysSoAndCopiesNothing)
{
  KyDbDatabase* target = kyDocManagerPtr()->newDocument()->database();
  const KyDbObjectId foreign =
      add(target->modelSpaceId(),
          std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  // Without a source drawing the call ends with this status; no answer has been queued for a box
  // at this point.
  EXPECT_EQ(qorCopyObjectsToDrawing(nullptr, {foreign}, target), Kymo::eLockRefused);
  // Queued before the copy, because the failure is reported in a message box.
  KyWinDriver::instance().queue({"answer", "ok"});
  testing::internal::CaptureStdout();
  // The line is no object of the source drawing: the write-out refuses it.
  EXPECT_EQ(qorCopyObjectsToDrawing(mDb, {foreign}, target), Kymo::eOk);
  EXPECT_NE(testing::internal::GetCapturedStdout().find(
                "The objects could not be written out for copying."),
            std::string::npos);
  KyDbOpenGuard<KyDbBlockTableRecord> space(target->modelSpaceId(), KyDbOpenMode::eForRead);
  int entities = 0;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    ++entities;
  // Just the line put there at the start; a copy would make it two.
  EXPECT_EQ(entities, 1);
}

TEST_F(QorUiCmdVersionInfoTest, SplitAndFindSortIdsAndMatchNamesInAnyCase)
{
  const KyDbObjectId line = addLine(mDb->modelSpaceId(), 0, 1);
  KyDbObjectIdArray entities, others;
  // One id of each sort: an entity, a table that is none, and a null id, which ends up in neither
  // list.
  qorSplitEntityIds({line, mDb->layerTableId(), KyDbObjectId()}, entities, others);
  EXPECT_EQ(entities, KyDbObjectIdArray{line});
  EXPECT_EQ(others, KyDbObjectIdArray{mDb->layerTableId()});

  ASSERT_TRUE(qorEnsureDefaultDispRepSets(mDb));
  QorDictDispRepSet sets(mDb);
  ASSERT_TRUE(sets.isValid(false));
  KyDbObjectIdArray found;
  // The set is called "Model", so the lower-case name proves that case doesn't matter.
  EXPECT_EQ(qorFindRecordsByName(sets, "model", found), Kymo::eOk);
  EXPECT_EQ(found.size(), 1u);
  EXPECT_EQ(qorFindRecordsByName(sets, "", found), Kymo::eInvalidInput);
  EXPECT_EQ(qorFindRecordsByName(sets, "Nowhere", found), Kymo::eInvalidInput);
  // The list still held the match from the first search, so the failing searches must have emptied
  // it.
  EXPECT_TRUE(found.empty());
}

// ---- standard display sets

TEST_F(QorUiCmdVersionInfoTest, SetsInfoWithoutTheDictionarySaysSoAndCreatesNothing)
{
  qorPrintStandardSets();
  EXPECT_NE(mOutput.take().find("no display sets"), std::string::npos);
  // Looked up with creation turned off, or the check itself would make the dictionary it expects
  // to be missing.
  EXPECT_TRUE(qorGetNamedDictionaryId(qorDispRepSetDictionaryName(), false, mDb).isNull());
}

TEST_F(QorUiCmdVersionInfoTest, SetsInfoNamesEachSetsCategory)
{
  ASSERT_TRUE(qorEnsureDefaultDispRepSets(mDb));
  mOutput.take();
  qorPrintStandardSets();
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("Model           Model\n"), std::string::npos) << said;
  EXPECT_NE(said.find("Plan Low Detail"), std::string::npos) << said;
}

TEST_F(QorUiCmdVersionInfoTest, SetChangeMovesTheKindsUsageOnlyToAFreeNamedSet)
{
  ASSERT_TRUE(qorEnsureDefaultDispRepSets(mDb));
  // Usage 3 is the one behind the answer "Model" below; the set holding it is remembered before
  // anything changes.
  const KyDbObjectId model = qorGetDispRepSetIdByUsage(mDb, 3);
  KyDbObjectId mine;
  {
    // The dictionary object goes out of scope before the command looks the sets up.
    QorDictDispRepSet sets(mDb);
    ASSERT_TRUE(sets.isValid(false));
    ASSERT_EQ(sets.setAt("Mine", std::make_unique<QorDbDispRepSet>(), &mine), Kymo::eOk);
  }
  const auto usageOf = [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForRead);
    return int(set->usage());
  };
  struct Case {
    const char* name;
    const char* setName;
    KyDbObjectId holder;
  };
  // The order counts: the two refusals have to leave the usage with the standard set before the
  // last case moves it. "mINE" finds the set stored as "Mine".
  for (const Case& c : {Case{"aStandardSetIsRefused", "Plan", model},
                        Case{"anUnknownNameChangesNothing", "Nowhere", model},
                        Case{"aFreeSetTakesItInAnyCase", "mINE", mine}}) {
    SCOPED_TRACE(c.name);
    QorPromptTestInput input({"Model", c.setName});
    qorChangeStandardSet();
    EXPECT_EQ(qorGetDispRepSetIdByUsage(mDb, 3), c.holder);
  }
  // The old holder gives the usage up, so the kind is never held by two sets at once.
  EXPECT_EQ(usageOf(model), 0);
  EXPECT_EQ(usageOf(mine), 3);
}

TEST_F(QorUiCmdVersionInfoTest, XrefConfigOnAPlainReferenceOffersThisDrawingsConfigurations)
{
  // Called for its effect, so that the drawing has a Standard configuration to offer; the returned
  // id isn't needed.
  qorStandardDispRepConfigId(mDb);
  const KyDbObjectId block = addBlock("plain");
  // Runs through the block's origin, so once placed at (5,5) it spans x from 4 to 6 and the pick
  // at "5,5" hits it.
  addLine(block, -1, 1);
  add(mDb->modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(5, 5, 0), block));
  // The pick, "Yes" to setting a configuration, and the number of the first one listed.
  QorPromptTestInput input({"5,5", "Yes", "1"});
  qorSetXrefConfig();
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("shows no external drawing"), std::string::npos) << said;
  EXPECT_NE(said.find("1. Standard"), std::string::npos) << said;
  EXPECT_TRUE(askedFor(input, "Configuration number"));
}

/// The panel module's extended data on the reference, as one line of its texts.
std::string configurationDataOf(KyDbObjectId reference)
{
  KyDbOpenGuard<KyDbBlockReference> opened(reference, KyDbOpenMode::eForRead);
  std::string texts;
  if (!opened)
    return texts;
  // The pointer owns the whole chain, so it has to stay alive while the loop below walks it.
  const KyResBufPtr data = opened->xData("QORPANELS");
  // Group code 1000 marks a string in extended data; items of other types are passed over. The
  // brackets keep neighbouring texts apart, so a search for "[Standard]" matches a whole text and
  // not part of a longer one.
  for (const resbuf* item = data.get(); item; item = item->rbnext)
    if (item->restype == 1000 && item->resval.rstring)
      texts += std::string("[") + item->resval.rstring + "]";
  return texts;
}

TEST_F(QorUiCmdVersionInfoTest, XrefConfigYesRecordsTheChosenConfigurationAndNoDropsIt)
{
  qorStandardDispRepConfigId(mDb);
  const KyDbObjectId block = addBlock("plain");
  addLine(block, -1, 1);
  const KyDbObjectId reference =
      add(mDb->modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(5, 5, 0), block));
  {
    // The scope ends the first set of scripted answers before the second one is set up.
    QorPromptTestInput input({"5,5", "Yes", "1"});
    qorSetXrefConfig();
  }
  EXPECT_NE(configurationDataOf(reference).find("[Standard]"), std::string::npos)
      << configurationDataOf(reference);
  {
    // "No" ends the questions, so no number follows.
    QorPromptTestInput input({"5,5", "No"});
    qorSetXrefConfig();
  }
  // Empty means that no text is left under this application name, whereas the first run had put
  // the configuration's name there.
  EXPECT_EQ(configurationDataOf(reference), "");
}

} // namespace
