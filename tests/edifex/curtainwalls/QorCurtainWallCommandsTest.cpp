// QorCurtainWallCommandsTest.cpp - the curtain-wall commands driven with
// scripted answers: curtain walls made from walls along their baseline, a
// face or their centre, with their heights and lines, the walls kept or
// erased; reversing; the keyword menus.
#include <functional>
#include <tuple>

#include "KyDb2dPolyline.h"
#include "KyDbPolyline.h"
#include "KyDbRay.h"
#include "KyEdSelection.h"
#include "KyGeCircArc3d.h"
#include "KyWinDriver.h"
#include "QorCurtainWallConvert.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbWallStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorInplaceEditor.h"
#include "QorUiCmdCurtainWallLayout.h"
#include "QorUiDlgGenericDefId.h"
#include "curtainwalls/styles/QorCwStyleTestWalls.h"

namespace {

// The fixture gives each test a drawing from the base class and a clean dialog driver, and helpers
// that build walls, queue a dialog answer and collect what a command left in the drawing. A test
// usually adds its objects, scripts the dialog, runs a command with one string for each prompt,
// and then reads back the entities by class. The dialog must be scripted before the command runs,
// because the command opens it while running. Other tests call the conversion, reversal and menu
// functions directly, without a command line.
class QorCurtainWallCommandsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    // The base runs first so that the drawing exists; the driver is one shared instance, so dialog
    // answers left over from an earlier test must be dropped before this one scripts its own.
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    // The teardown mirrors SetUp in reverse: unused dialog answers go first, while the document
    // still exists.
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A wall style of one band 300 wide.
  KyDbObjectId addBandStyle() const
  {
    // The checks here are EXPECT and not ASSERT, because a fatal assertion returns without a value
    // and so can't stand in a function that returns one.
    QorDictWallStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    // The record is owned here until setAt takes it over, so the component has to be added before
    // the move; the cast only borrows the pointer.
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto band = std::make_unique<QorWallStyleComp>();
    band->setId(1);
    band->setName("Glass");
    EXPECT_EQ(band->setWidth(QorInstanceBasedValue::fixed(300)), Kymo::eOk);
    EXPECT_EQ(QorDbWallStyle::cast(record.get())->addComponent(std::move(band)), Kymo::eOk);
    // Filled by setAt; it stays null if the style could not be stored, and the failed check then
    // says so.
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("Band", std::move(record), &id), Kymo::eOk);
    return id;
  }
  /// A straight wall of the band style centred on its baseline from
  /// (0, 1000) to (5000, 1000), 2700 high, with a sloping roof line and a
  /// raised floor; without a style when asked.
  std::unique_ptr<QorDbWall> makeWall(bool styled = true)
  {
    // The style is made for the first styled wall and reused afterwards, so several walls in one
    // test share one "Band" record instead of storing the name again.
    if (styled && mBandStyle.isNull())
      mBandStyle = addBandStyle();
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    if (styled)
      EXPECT_EQ(wall->setStyleId(mBandStyle), Kymo::eOk);
    // The baseline lies at y = 1000, off the origin, so a curtain wall that ignored the wall's
    // position would show up in the point checks.
    EXPECT_EQ(
        wall->setLine(KyGePoint3d(0, 1000, 0), KyGePoint3d(5000, 1000, 0), KyGeVector3d::kZAxis),
        Kymo::eOk);
    EXPECT_EQ(wall->setWidth(300.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(2700.0), Kymo::eOk);
    // A vertex is given as horizontal offset, the end it is measured from, vertical offset, and
    // the level that is measured from. The two roof vertices have the offsets 0 and 500 from the
    // top, so a line copied the wrong way round would differ.
    auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
    roof->addVertex({0.0, QorWallCutLineVertex::kFromStart, 0.0, QorWallCutLineVertex::kFromTop});
    roof->addVertex({0.0, QorWallCutLineVertex::kFromEnd, 500.0, QorWallCutLineVertex::kFromTop});
    EXPECT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
    // The floor line has the same offset, 100 from the bottom, at both ends. It differs from a
    // plain base, so a test can tell whether it was carried over.
    auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
    floor->addVertex(
        {0.0, QorWallCutLineVertex::kFromStart, 100.0, QorWallCutLineVertex::kFromBottom});
    floor->addVertex(
        {0.0, QorWallCutLineVertex::kFromEnd, 100.0, QorWallCutLineVertex::kFromBottom});
    EXPECT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
    return wall;
  }
  /// The wall's faces from its baseline, left first.
  static QorWallFaceOffsets facesOf(const QorDbWall& wall)
  {
    // A wall without a style gives a null pointer here, which is passed on as it is; an opened
    // style must be closed again after the offsets are read.
    QorDbWallStyle* style = wall.openStyle();
    const QorWallFaceOffsets faces = wall.getFaceOffsets(style);
    if (style)
      wall.closeStyle(style);
    return faces;
  }
  /// The style dialog of the conversions answers OK with the drawing's first style.
  static void chooseFirstStyle()
  {
    // This only queues the answer: the list's entry 0 is picked and OK clicked when the dialog
    // opens, so it has to be called before runCommand and once for each dialog expected.
    KyWinScript()
        .dialog(QorUiDlgGenericDefId::kTemplate)
        .selectIndex(QorUiDlgGenericDefId::kList, 0)
        .click(IDOK);
  }
  std::vector<KyDbObjectId> curtainWalls() const { return idsOf<QorDbCurtainWallLayout>(); }
  std::vector<KyDbObjectId> walls() const { return idsOf<QorDbWall>(); }
  // Collects the ids of one class from the current space in the iterator's order. Tests rely on
  // that order when they read made[1] or back() as the object added last.
  template <class T> std::vector<KyDbObjectId> idsOf() const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Opening an object as T gives an empty guard when it is of another class, so the open itself
    // is the filter.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<T> object(it.objectId(), KyDbOpenMode::eForRead); object)
        ids.push_back(it.objectId());
    return ids;
  }
  // Null until makeWall first needs the style. The test framework builds a new fixture for each
  // test, so the id can't outlive the drawing it belongs to.
  KyDbObjectId mBandStyle;
};

TEST_F(QorCurtainWallCommandsTest, OnItsBaselineACurtainWallTakesTheWallsHeightAndLines)
{
  const std::unique_ptr<QorDbWall> wall = makeWall();
  // The wall is not added to the drawing: the conversion reads it directly and returns a new
  // object owned by the caller.
  const auto made = qorCurtainWallFromWall(*wall, QorCurtainWallOnWall::kBaseline, drawing());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->baselineKind(), QorCurtainWallData::kStraight);
  EXPECT_TRUE(made->startPoint().isEqualTo(wall->startPoint()));
  EXPECT_TRUE(made->endPoint().isEqualTo(wall->endPoint()));
  EXPECT_EQ(made->baseHeight(), 2700.0);
  ASSERT_TRUE(made->roofLine() && made->floorLine());
  // The lines are compared by content, not by address, so the check holds whether or not the two
  // objects keep lines of their own.
  EXPECT_EQ(*made->roofLine(), *wall->roofLine());
  EXPECT_EQ(*made->floorLine(), *wall->floorLine());
}

// One row for each side a curtain wall can take on a wall, with the name that ends up in the
// test's name. The pointer to member lets the test read the expected offset from the wall's own
// faces instead of a fixed number.
struct SideCase {
  const char* name;
  QorCurtainWallOnWall side;
  double QorWallFaceOffsets::*face; // null: halfway between the faces
};
const SideCase kSideCases[] = {
    {"Left", QorCurtainWallOnWall::kLeft, &QorWallFaceOffsets::first},
    {"Right", QorCurtainWallOnWall::kRight, &QorWallFaceOffsets::second},
    {"Center", QorCurtainWallOnWall::kCenter, nullptr},
};

// Joins the wall helpers with the parameter, as TEST_P needs a fixture that has both.
class QorCurtainWallOnAFace : public QorCurtainWallCommandsTest,
                              public ::testing::WithParamInterface<SideCase> {};

// The wall runs along +x: its left is +y.
TEST_P(QorCurtainWallOnAFace, TheCurtainWallRunsParallelAtTheFacesOffset)
{
  const std::unique_ptr<QorDbWall> wall = makeWall();
  const QorWallFaceOffsets faces = facesOf(*wall);
  // The signs are checked first, since the expected points depend on them: the left face is at a
  // positive offset and the right one at a negative offset.
  ASSERT_GT(faces.first, 0.0);
  ASSERT_LT(faces.second, 0.0);
  // With faces at 150 and -150, for example, Left expects y = 1150, Right y = 850, and the centre
  // (150 - 150) / 2 = 0, which is y = 1000.
  const double offset = GetParam().face ? faces.*GetParam().face : (faces.first + faces.second) / 2;
  const auto made = qorCurtainWallFromWall(*wall, GetParam().side, drawing());
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->startPoint().isEqualTo(KyGePoint3d(0, 1000 + offset, 0)));
  EXPECT_TRUE(made->endPoint().isEqualTo(KyGePoint3d(5000, 1000 + offset, 0)));
  EXPECT_EQ(made->baseHeight(), 2700.0);
}
// The generator puts the case's name in the test's name in place of an index. Such names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sides, QorCurtainWallOnAFace, ::testing::ValuesIn(kSideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCurtainWallCommandsTest, AFaceOfAWallWithoutAStyleGivesNoCurtainWall)
{
  // Without a style the face request yields no curtain wall, while the baseline request on the
  // same wall succeeds. The second check shows that it is the face, not the wall, that is refused.
  const std::unique_ptr<QorDbWall> wall = makeWall(false);
  ASSERT_TRUE(wall->styleId().isNull());
  EXPECT_FALSE(qorCurtainWallFromWall(*wall, QorCurtainWallOnWall::kLeft, drawing()));
  EXPECT_TRUE(qorCurtainWallFromWall(*wall, QorCurtainWallOnWall::kBaseline, drawing()));
}

// An arc wall on its outer face: the same centre, the radius grown by the offset.
TEST_F(QorCurtainWallCommandsTest, OnACurvedWallsFaceTheArcKeepsItsCentre)
{
  auto wall = makeWall();
  // setArc replaces the straight baseline from makeWall. The three points lie on a circle of
  // radius 2000 about the origin, walked counter-clockwise from +x over +y to -x.
  ASSERT_EQ(wall->setArc(KyGePoint3d(2000, 0, 0), KyGePoint3d(0, 2000, 0), KyGePoint3d(-2000, 0, 0),
                         KyGeVector3d::kZAxis),
            Kymo::eOk);
  const QorWallFaceOffsets faces = facesOf(*wall);
  const auto made = qorCurtainWallFromWall(*wall, QorCurtainWallOnWall::kRight, drawing());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->baselineKind(), QorCurtainWallData::kArc);
  // Counter-clockwise, the right is outwards.
  EXPECT_NEAR(made->startPoint().x, 2000 - faces.second, 1e-6);
  // The right offset is negative, so subtracting it enlarges the radius: with -150 the arc would
  // start at x = 2150 and end at x = -2150, with radius 2150.
  EXPECT_NEAR(made->endPoint().x, -2000 + faces.second, 1e-6);
  // Only the size of the radius is compared, so this check says nothing about its sign.
  EXPECT_NEAR(std::fabs(made->data().radius), 2000 - faces.second, 1e-6);
}

TEST_F(QorCurtainWallCommandsTest, EnterTakesTheBaselineAndNoKeepsEveryWall)
{
  add(makeWall());
  add(makeWall());
  chooseFirstStyle();
  // The answers in order: select all, Enter to end the selection, Enter for the default position,
  // and No to the question about erasing the walls.
  const std::string said = runCommand("QorCurtainWallConvertWall", {"all", "", "", "No"});
  EXPECT_NE(said.find("2 walls converted to curtain walls."), std::string::npos) << said;
  EXPECT_EQ(walls().size(), 2u) << said;
  const std::vector<KyDbObjectId> made = curtainWalls();
  ASSERT_EQ(made.size(), 2u) << said;
  // Both walls have the same baseline, so checking the first curtain wall's start doesn't depend
  // on which wall was converted first.
  KyDbOpenGuard<QorDbCurtainWallLayout> first(made[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(first->startPoint().isEqualTo(KyGePoint3d(0, 1000, 0)));
  EXPECT_FALSE(first->styleId().isNull()) << "the style chosen";
  EXPECT_GT(first->assemblyImp()->cellCount(), 0) << "laid out as it is added";
}

// A wall drawn from its left face: its baseline and its centre differ, and
// Enter at each question takes the baseline and keeps the wall.
TEST_F(QorCurtainWallCommandsTest, EnterAtEachQuestionTakesTheBaselineAndKeepsTheWall)
{
  auto wall = makeWall();
  // makeWall centres the wall on its baseline, where the baseline and centre answers would give
  // the same points. Moving the justification separates them, and the check on the face offsets
  // confirms it.
  ASSERT_EQ(wall->setJustification(QorDbWall::kLeft), Kymo::eOk);
  const QorWallFaceOffsets faces = facesOf(*wall);
  ASSERT_NE(faces.first + faces.second, 0.0) << "the centre is off the baseline";
  add(std::move(wall));
  chooseFirstStyle();
  // Unlike the test before, the last question is also answered with Enter, so the default for
  // keeping or erasing is what is tried.
  const std::string said = runCommand("QorCurtainWallConvertWall", {"all", "", "", ""});
  EXPECT_EQ(walls().size(), 1u) << said;
  const std::vector<KyDbObjectId> made = curtainWalls();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbCurtainWallLayout> curtainWall(made[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(curtainWall->startPoint().isEqualTo(KyGePoint3d(0, 1000, 0)));
  EXPECT_TRUE(curtainWall->endPoint().isEqualTo(KyGePoint3d(5000, 1000, 0)));
}

TEST_F(QorCurtainWallCommandsTest, YesErasesTheWallsWhoseCurtainWallsWereAdded)
{
  add(makeWall());
  chooseFirstStyle();
  // Left replaces the default position and Yes asks for the walls to go; the wall must be gone and
  // exactly one curtain wall present.
  const std::string said = runCommand("QorCurtainWallConvertWall", {"all", "", "Left", "Yes"});
  EXPECT_NE(said.find("1 walls converted"), std::string::npos) << said;
  EXPECT_TRUE(walls().empty()) << said;
  EXPECT_EQ(curtainWalls().size(), 1u);
}

TEST_F(QorCurtainWallCommandsTest, ACancelledStyleChoiceMakesNothing)
{
  add(makeWall());
  // The dialog is cancelled although the answers that follow ask for the walls to be erased. The
  // wall must survive, because no curtain wall took its place.
  KyWinScript().dialog(QorUiDlgGenericDefId::kTemplate).click(IDCANCEL);
  runCommand("QorCurtainWallConvertWall", {"all", "", "", "Yes"});
  EXPECT_EQ(walls().size(), 1u);
  EXPECT_TRUE(curtainWalls().empty());
}

TEST_F(QorCurtainWallCommandsTest, ACurtainWallStandsOnAPickedPolylineAndFollowsIt)
{
  // An open polyline with two sides, 3000 and 2000 long, so a curtain wall that follows the whole
  // curve is 5000 long and not the straight distance of about 3606.
  auto outline = std::make_unique<KyDbPolyline>();
  outline->addVertexAt(0, KyGePoint2d(0, 0));
  outline->addVertexAt(1, KyGePoint2d(3000, 0));
  outline->addVertexAt(2, KyGePoint2d(3000, 2000));
  const KyDbObjectId curve = add(std::move(outline));
  chooseFirstStyle();
  // The "#" followed by a handle answers an entity prompt by picking that object.
  const std::string said = runCommand("QorCurtainWallReference", {"#" + curve.handle().text()});
  const std::vector<KyDbObjectId> made = curtainWalls();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->baselineKind(), QorCurtainWallData::kCurve);
  // The curtain wall refers to the polyline by its id, so the curve must be in the drawing before
  // the command runs.
  EXPECT_EQ(wall->baselineCurveId(), curve);
  EXPECT_NEAR(wall->length(), 5000.0, 1e-6);
}

// A closed outline ends where it starts: the curtain wall starts there too,
// along the outline's first side.
TEST_F(QorCurtainWallCommandsTest, ACurtainWallStandsOnAClosedPolylineAlongItsFirstSide)
{
  auto outline = std::make_unique<KyDbPolyline>();
  // Each point is inserted at the current vertex count, which appends it. The first side runs from
  // (500, 500) to (500, 3500), so the expected x axis is +y.
  for (const KyGePoint2d& at : {KyGePoint2d(500, 500), KyGePoint2d(500, 3500),
                                KyGePoint2d(4500, 3500), KyGePoint2d(4500, 500)})
    outline->addVertexAt(outline->numVerts(), at);
  // Closing adds the side from (4500, 500) back to the start, for a total of 3000 + 4000 + 3000 +
  // 4000 = 14000. With the start and end at the same point, the line between them has no direction
  // to take.
  outline->setClosed(true);
  const KyDbObjectId curve = add(std::move(outline));
  chooseFirstStyle();
  const std::string said = runCommand("QorCurtainWallReference", {"#" + curve.handle().text()});
  const std::vector<KyDbObjectId> made = curtainWalls();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->baselineCurveId(), curve);
  EXPECT_TRUE(wall->startPoint().isEqualTo(KyGePoint3d(500, 500, 0)));
  EXPECT_TRUE(wall->xAxis().isEqualTo(KyGeVector3d(0, 1, 0)));
  EXPECT_NEAR(wall->length(), 14000.0, 1e-6);
}

// A curve that can't carry a curtain wall, with a piece of the message expected. The curve is held
// as a factory because each test hands its entity over to the drawing, and a unique_ptr in a
// shared table could not be copied.
struct RefusedCurveCase {
  const char* name;
  std::function<std::unique_ptr<KyDbEntity>()> curve;
  const char* said;
};

// The 2d polyline is made empty here; its vertices are appended in the test, once it is in the
// drawing.
const RefusedCurveCase kRefusedCurves[] = {
    {"Polyline2d", [] { return std::make_unique<KyDb2dPolyline>(); }, "A 2d polyline can't"},
    {"Ray", [] { return std::make_unique<KyDbRay>(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis); },
     "gives a curtain wall no plane"},
    {"ConstructionLine",
     [] { return std::make_unique<KyDbXline>(KyGePoint3d(0, 0, 0), KyGeVector3d::kYAxis); },
     "gives a curtain wall no plane"},
};

// Adds the refused curve as parameter to the fixture's helpers.
class QorCurtainWallOnARefusedCurve : public QorCurtainWallCommandsTest,
                                      public ::testing::WithParamInterface<RefusedCurveCase> {};

// A 2d polyline, a ray or a construction line carries no curtain wall: the
// user is told why, even with a style at hand, and the curve stays.
TEST_P(QorCurtainWallOnARefusedCurve, NoCurtainWallIsMadeAndTheUserIsTold)
{
  const RefusedCurveCase& c = GetParam();
  const KyDbObjectId curve = add(c.curve());
  // The guard is empty for the ray and the construction line, so only the 2d polyline gets the two
  // vertices, which give it a real length of 3000.
  if (KyDbOpenGuard<KyDb2dPolyline> outline(curve, KyDbOpenMode::eForWrite); outline)
    for (const KyGePoint3d& at : {KyGePoint3d(0, 0, 0), KyGePoint3d(3000, 0, 0)}) {
      KyDbObjectId vertex;
      ASSERT_EQ(outline->appendVertex(vertex, std::make_unique<KyDb2dVertex>(at, 0.0, 0.0, 0.0)),
                Kymo::eOk);
    }
  // If the refusal comes before the dialog opens, this answer stays unused and TearDown drops it.
  chooseFirstStyle();
  const std::string said = runCommand("QorCurtainWallReference", {"#" + curve.handle().text()});
  EXPECT_TRUE(curtainWalls().empty()) << said;
  EXPECT_NE(said.find(c.said), std::string::npos) << said;
  // Opening the curve again by its id shows that the refusal did not erase it.
  EXPECT_TRUE(KyDbOpenGuard<KyDbCurve>(curve, KyDbOpenMode::eForRead));
}
INSTANTIATE_TEST_SUITE_P(Curves, QorCurtainWallOnARefusedCurve, ::testing::ValuesIn(kRefusedCurves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCurtainWallCommandsTest, ACurtainWallOnACurveTakesTheStyleChosen)
{
  const KyDbObjectId glazed = qorAddCurtainWallStyle(drawing(), "Glazed");
  auto line = std::make_unique<KyDbPolyline>();
  line->addVertexAt(0, KyGePoint2d(0, 0));
  line->addVertexAt(1, KyGePoint2d(3000, 0));
  const KyDbObjectId curve = add(std::move(line));
  // The style is picked by name instead of by index, so the test doesn't depend on where "Glazed"
  // stands in the list.
  KyWinScript()
      .dialog(QorUiDlgGenericDefId::kTemplate)
      .select(QorUiDlgGenericDefId::kList, "Glazed")
      .click(IDOK);
  const std::string said = runCommand("QorCurtainWallReference", {"#" + curve.handle().text()});
  const std::vector<KyDbObjectId> made = curtainWalls();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->styleId(), glazed);
}

/// A straight curtain wall with an uneven roof line, a floor line and one miter.
std::unique_ptr<QorDbCurtainWallLayout> unevenCurtainWall(KyDbDatabase* drawing)
{
  // The two ends differ on purpose: the roof offsets are 0, 400 and 200, the floor offsets 50 and
  // 0, and only the start has a miter. Any part that a reversal forgets to turn is therefore
  // visible. The baseline spans 4000 by 3000, so it is 5000 long.
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  wall->setDatabaseDefaults(drawing);
  // The baseline is set before the lines and the miter, and the object is not yet in a drawing;
  // the caller owns it and may add it.
  EXPECT_EQ(wall->setBaseline(KyGePoint3d(100, 200, 0), KyGePoint3d(4100, 3200, 0)), Kymo::eOk);
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  roof->addVertex({0.0, QorWallCutLineVertex::kFromStart, 0.0, QorWallCutLineVertex::kFromTop});
  roof->addVertex(
      {1000.0, QorWallCutLineVertex::kFromStart, 400.0, QorWallCutLineVertex::kFromTop});
  roof->addVertex({0.0, QorWallCutLineVertex::kFromEnd, 200.0, QorWallCutLineVertex::kFromTop});
  EXPECT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
  auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
  floor->addVertex(
      {0.0, QorWallCutLineVertex::kFromStart, 50.0, QorWallCutLineVertex::kFromBottom});
  floor->addVertex({0.0, QorWallCutLineVertex::kFromEnd, 0.0, QorWallCutLineVertex::kFromBottom});
  EXPECT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
  EXPECT_EQ(wall->assemblyImp()->setStartMiterAngle(true, 0.25), Kymo::eOk);
  return wall;
}

TEST_F(QorCurtainWallCommandsTest, ReversedOnceAStraightCurtainWallRunsTheOtherWay)
{
  const auto wall = unevenCurtainWall(drawing());
  ASSERT_TRUE(qorReverseCurtainWall(*wall));
  EXPECT_TRUE(wall->startPoint().isEqualTo(KyGePoint3d(4100, 3200, 0)));
  EXPECT_TRUE(wall->endPoint().isEqualTo(KyGePoint3d(100, 200, 0)));
  // Before the turn the offsets read 0, 400, 200 from the start, so the first vertex must now hold
  // the 200 that stood at the end.
  EXPECT_EQ(wall->roofLine()->vertexAt(0)->verticalOffset, 200.0) << "its end is the start now";
  double angle = 0.0;
  // The return value tells whether that end has a miter, and the angle comes back through the
  // argument. The start must have lost its miter and the end gained the same 0.25.
  EXPECT_FALSE(wall->assemblyImp()->startMiterAngle(angle));
  EXPECT_TRUE(wall->assemblyImp()->endMiterAngle(angle));
  EXPECT_EQ(angle, 0.25);
}

// The arc is walked the other way: from its end through the same middle to its start.
TEST_F(QorCurtainWallCommandsTest, ReversedOnceAnArcCurtainWallRunsBackAlongTheSameArc)
{
  auto wall = unevenCurtainWall(drawing());
  KyGeCircArc3d circle;
  // The circle through these points has radius 2500 and its centre at (2000, -1500), since a chord
  // of 4000 rises 1000 at its middle.
  ASSERT_EQ(circle.set(KyGePoint3d(0, 0, 0), KyGePoint3d(2000, 1000, 0), KyGePoint3d(4000, 0, 0)),
            Kymo::eOk);
  ASSERT_EQ(wall->setArcBaseline(circle, KyGeVector3d::kZAxis), Kymo::eOk);
  ASSERT_TRUE(qorReverseCurtainWall(*wall));
  EXPECT_EQ(wall->baselineKind(), QorCurtainWallData::kArc);
  EXPECT_TRUE(wall->startPoint().isEqualTo(KyGePoint3d(4000, 0, 0)));
  EXPECT_TRUE(wall->endPoint().isEqualTo(KyGePoint3d(0, 0, 0)));
  const std::unique_ptr<KyDbCurve> baseline = wall->baseline();
  ASSERT_TRUE(baseline);
  double from = 0.0, to = 0.0;
  KyGePoint3d middle;
  ASSERT_EQ(baseline->getStartParam(from), Kymo::eOk);
  ASSERT_EQ(baseline->getEndParam(to), Kymo::eOk);
  // The ends alone can't tell the arc from the rest of its circle, whose middle would be (2000,
  // -4000). An arc's middle parameter gives its middle point, so y = 1000 proves that the same
  // piece is kept.
  ASSERT_EQ(baseline->getPointAtParam((from + to) / 2, middle), Kymo::eOk);
  EXPECT_NEAR(middle.x, 2000, 1e-6);
  EXPECT_NEAR(middle.y, 1000, 1e-6);
}

TEST_F(QorCurtainWallCommandsTest, ReversedTwiceACurtainWallIsAsItWas)
{
  const auto straight = unevenCurtainWall(drawing());
  // The arc replaces only the baseline, so both walls start with the same uneven lines and start
  // miter.
  auto arc = unevenCurtainWall(drawing());
  KyGeCircArc3d circle;
  ASSERT_EQ(circle.set(KyGePoint3d(0, 0, 0), KyGePoint3d(2000, 1000, 0), KyGePoint3d(4000, 0, 0)),
            Kymo::eOk);
  ASSERT_EQ(arc->setArcBaseline(circle, KyGeVector3d::kZAxis), Kymo::eOk);
  for (QorDbCurtainWallLayout* wall : {straight.get(), arc.get()}) {
    // A copy, not a reference, so the two reversals can't change what the result is compared with.
    const QorCurtainWallData before = wall->data();
    const KyGePoint3d start = wall->startPoint(), end = wall->endPoint();
    ASSERT_TRUE(qorReverseCurtainWall(*wall));
    ASSERT_TRUE(qorReverseCurtainWall(*wall));
    EXPECT_TRUE(wall->startPoint().isEqualTo(start));
    EXPECT_TRUE(wall->endPoint().isEqualTo(end));
    const QorCurtainWallData& after = wall->data();
    EXPECT_EQ(after.baselineKind, before.baselineKind);
    EXPECT_NEAR(after.length, before.length, 1e-6);
    EXPECT_NEAR(after.radius, before.radius, 1e-6);
    EXPECT_EQ(after.roofLine, before.roofLine);
    EXPECT_EQ(after.floorLine, before.floorLine);
    double angle = 0.0;
    // After two turns the miter must be back at the start with its angle, and none may be left
    // behind at the end.
    EXPECT_TRUE(wall->assemblyImp()->startMiterAngle(angle));
    EXPECT_EQ(angle, 0.25);
    EXPECT_FALSE(wall->assemblyImp()->endMiterAngle(angle));
  }
}

// Its curve gives its direction: the message that it keeps it is true of
// its lines and miters too, which would fit the other end once turned.
TEST_F(QorCurtainWallCommandsTest, ACurtainWallFollowingACurveIsLeftAsItWas)
{
  auto line = std::make_unique<KyDbPolyline>();
  line->addVertexAt(0, KyGePoint2d(0, 5000));
  line->addVertexAt(1, KyGePoint2d(3000, 5000));
  const KyDbObjectId curve = add(std::move(line));
  const KyDbObjectId id = add(unevenCurtainWall(drawing()));
  // The curtain wall is added first and then opened for write to be tied to the curve; it stays
  // open while the reversal is tried on it directly.
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(wall->setCurveBaseline(curve), Kymo::eOk);
  ASSERT_EQ(wall->baselineKind(), QorCurtainWallData::kCurve);
  const QorCurtainWallData before = wall->data();
  const KyGePoint3d start = wall->startPoint(), end = wall->endPoint();
  // Makes sure the curtain wall still has both lines on the curve; without them the comparisons
  // after the refused reversal would prove nothing.
  ASSERT_TRUE(before.roofLine && before.floorLine);
  EXPECT_FALSE(qorReverseCurtainWall(*wall));
  EXPECT_TRUE(wall->startPoint().isEqualTo(start));
  EXPECT_TRUE(wall->endPoint().isEqualTo(end));
  EXPECT_EQ(wall->data().roofLine, before.roofLine);
  EXPECT_EQ(wall->data().floorLine, before.floorLine);
  double angle = 0.0;
  EXPECT_TRUE(wall->assemblyImp()->startMiterAngle(angle));
  EXPECT_EQ(angle, 0.25);
  EXPECT_FALSE(wall->assemblyImp()->endMiterAngle(angle));
}

TEST_F(QorCurtainWallCommandsTest, ReverseCountsOnlyTheCurtainWallsItTurned)
{
  // This one has a straight baseline and can be turned; the second one follows a curve and can't,
  // so the count must be 1 although both are selected.
  add(unevenCurtainWall(drawing()));
  auto line = std::make_unique<KyDbPolyline>();
  line->addVertexAt(0, KyGePoint2d(0, 5000));
  line->addVertexAt(1, KyGePoint2d(3000, 5000));
  const KyDbObjectId curve = add(std::move(line));
  auto following = std::make_unique<QorDbCurtainWallLayout>();
  following->setDatabaseDefaults(drawing());
  add(std::move(following));
  {
    // The guard lives in its own block so that the curtain wall is closed again before the command
    // has to open it. back() is the one just added.
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(curtainWalls().back(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setCurveBaseline(curve), Kymo::eOk);
  }
  const std::string said = runCommand("QorCurtainWallReverse", {"all", ""});
  EXPECT_NE(said.find("keeps its direction"), std::string::npos) << said;
  EXPECT_NE(said.find("1 curtain walls reversed."), std::string::npos) << said;
}

// Selected curtain walls offer the commands on them that exist; each item
// sends its command, and another class gets no curtain-wall menu.
TEST_F(QorCurtainWallCommandsTest, ACurtainWallsMenuSendsEachItemsCommand)
{
  // The group is used without running a command, so it has to be given the application by hand.
  QorUiCmdCurtainWallLayout group;
  group.setApplication(qorEdifexApp());
  EXPECT_EQ(group.getContextMenu(QorDbWall::desc(), {}), nullptr);
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbCurtainWallLayout::desc(), {});
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items().size(), 3u);
  // This entry's data differs from the numbers sent further down, so the menu's items and the
  // handled command numbers are checked separately.
  EXPECT_EQ(menu->items()[0].data, 12u) << "add selected goes with the commands that copy";
  for (const auto& [item, sent] : {std::pair{2492u, "QorCurtainWallAddSelected"},
                                   {2500u, "QorCurtainWallReverse"},
                                   {2499u, "QorCurtainWallStyleEdit"}}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    // Taking the queued text also empties the queue, so each round sees only its own command. The
    // newline at the end is what enters it.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  // The items of commands not there yet send nothing.
  for (unsigned item : {2493u, 2498u, 0u})
    EXPECT_FALSE(group.onContextMenuCommand(item)) << item;
}

// While a curtain wall is edited in place as a grid, right-clicking it
// offers no curtain-wall menu; another edit in place leaves the menu.
TEST_F(QorCurtainWallCommandsTest, ACurtainWallEditedAsAGridGetsNoMenu)
{
  QorUiCmdCurtainWallLayout group;
  group.setApplication(qorEdifexApp());
  const KyDbObjectId wall = add(unevenCurtainWall(drawing()));
  // Attaches an editor to the curtain wall the way an edit in place does: the editor is told its
  // object, stored as a record under it, and then entered for the wall. The fatal check inside
  // leaves only the lambda, not the test.
  const auto editWith = [&](std::unique_ptr<QorDbInplaceEditor> editor) {
    editor->editor()->setEditedObjectId(wall);
    KyDbObjectId editorId;
    {
      // The curtain wall is open for write only while the record is added, so it is closed before
      // the editor is entered and the menu asked for.
      KyDbOpenGuard<QorDbCurtainWallLayout> edited(wall, KyDbOpenMode::eForWrite);
      ASSERT_EQ(qorAddInplaceEditorRecord(edited.get(), std::move(editor), editorId), Kymo::eOk);
    }
    qorSetInplaceEditorEntry(wall, editorId, true);
  };
  // The plain editor comes first: the menu is still offered, so the null result after the grid
  // editor is due to the kind of editor and not to editing as such.
  editWith(std::make_unique<QorDbInplaceEditor>());
  EXPECT_NE(group.getContextMenu(QorDbCurtainWallLayout::desc(), {wall}), nullptr);
  editWith(std::make_unique<QorDbGridAssemblyGridEditor>());
  EXPECT_EQ(group.getContextMenu(QorDbCurtainWallLayout::desc(), {wall}), nullptr);
}

// "QorCurtainWallProps" and a double click reach the curtain-wall group,
// which puts curtain walls, and nothing else, on the palette.
TEST_F(QorCurtainWallCommandsTest, CurtainWallsAskedForGoOnThePalette)
{
  const KyDbObjectId wall = add(unevenCurtainWall(drawing()));
  const KyDbObjectId other = add(makeWall());
  // The palette shows what is selected, so the current selection set stands for its content here.
  const auto onPalette = [] {
    std::vector<KyDbObjectId> ids;
    kyedGetCurrentSelectionSet(ids);
    return ids;
  };
  QorUiCmdCurtainWallLayout group;
  bool shown = false;
  // A request for another class must be declined without touching the flag or the selection, so
  // both are checked before the accepted request changes them.
  EXPECT_FALSE(group.handleSelectionRequest(QorDbWall::desc(), {other}, 0, &shown));
  EXPECT_FALSE(shown);
  EXPECT_TRUE(onPalette().empty());
  EXPECT_TRUE(group.handleSelectionRequest(QorDbCurtainWallLayout::desc(), {wall}, 0, &shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{wall});
  // Clears the selection left by the direct request; otherwise the command could do nothing and
  // the last check would still pass.
  kyedSSSetFirst(nullptr, nullptr);
  runCommand("QorCurtainWallProps", {"all", ""});
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{wall});
}

// The menu is asked again after each command it ran; Enter ends it.
TEST_F(QorCurtainWallCommandsTest, TheMenuRunsItsCommandsUntilEnter)
{
  // The first Add takes a style and two points, and an Enter ends its chain; the second Add does
  // the same without a style. The last Enter answers the menu itself.
  const std::string said =
      runCommand("QorCurtainWall", {"Add", "STyle", "Standard", "0,0", "3000,0", "", "Add",
                                    "0,5000", "3000,5000", "", ""});
  EXPECT_EQ(curtainWalls().size(), 2u) << said;
  std::size_t menus = 0;
  // Counts how often the menu prompt was printed. Moving on by one after each hit keeps the search
  // from finding the same place again. Two commands and the closing Enter make three prompts.
  for (std::size_t at = 0;
       (at = said.find("Curtain wall command [Add/Convert/Reference/Properties/Styles]", at)) !=
       std::string::npos;
       ++at)
    ++menus;
  EXPECT_EQ(menus, 3u) << said;
}

TEST_F(QorCurtainWallCommandsTest, TheConversionMenuOffersWallsOnly)
{
  add(makeWall());
  chooseFirstStyle();
  // After Wall come the same answers the direct conversion command takes, and the final Enter
  // leaves the menu.
  const std::string said = runCommand("QorCurtainWallConvert", {"Wall", "all", "", "", "No", ""});
  EXPECT_NE(said.find("Convert to curtain walls [Wall]:"), std::string::npos) << said;
  EXPECT_EQ(curtainWalls().size(), 1u) << said;
}

// A curtain wall of base height h made new stands on 3h along world X.
TEST_F(QorCurtainWallCommandsTest, ANewCurtainWallStandsOnThreeTimesItsHeight)
{
  QorDbCurtainWallLayout wall;
  ASSERT_EQ(wall.setBaseHeight(1200.0), Kymo::eOk);
  // The result 0 means the object was accepted and given its defaults: a height of 1200 gives a
  // baseline from the origin to x = 3600. A wall, being another class, gets 3.
  ASSERT_EQ(QorUiCmdCurtainWallLayout().approveObject(&wall), 0);
  EXPECT_TRUE(wall.startPoint().isEqualTo(KyGePoint3d::kOrigin));
  EXPECT_TRUE(wall.endPoint().isEqualTo(KyGePoint3d(3600, 0, 0)));
  EXPECT_EQ(wall.baseHeight(), 1200.0);
  QorDbWall other;
  EXPECT_EQ(QorUiCmdCurtainWallLayout().approveObject(&other), 3);
}

// A new curtain wall, given its defaults or made from a wall, stands on
// the drawing's current layer.
TEST_F(QorCurtainWallCommandsTest, ANewCurtainWallTakesTheCurrentLayer)
{
  KyDbObjectId glass;
  {
    // The layer table is open for write only inside this block, so it is closed before the new
    // layer is made current.
    KyDbOpenGuard<KyDbSymbolTable> layers(drawing()->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName("Glass");
    ASSERT_EQ(layers->add(std::move(record), glass), Kymo::eOk);
  }
  ASSERT_EQ(drawing()->setClayer(glass), Kymo::eOk);
  // No drawing defaults are set here, so the layer checked below has to come from approveObject or
  // from being added.
  auto approved = std::make_unique<QorDbCurtainWallLayout>();
  ASSERT_EQ(QorUiCmdCurtainWallLayout().approveObject(approved.get()), 0);
  const std::unique_ptr<QorDbWall> wall = makeWall();
  std::unique_ptr<QorDbCurtainWallLayout> converted =
      qorCurtainWallFromWall(*wall, QorCurtainWallOnWall::kBaseline, drawing());
  ASSERT_TRUE(converted);
  // The loop runs over pointers because a braced list copies its elements and a unique_ptr can't
  // be copied; each object is then moved into the drawing.
  for (std::unique_ptr<QorDbCurtainWallLayout>* made : {&approved, &converted}) {
    KyDbOpenGuard<QorDbCurtainWallLayout> added(add(std::move(*made)), KyDbOpenMode::eForRead);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->layerId(), glass);
  }
}

// What to answer when asked which properties to match, and which of them the new curtain wall
// should then have from the picked one.
struct MatchCase {
  const char* name;
  const char* answer; // empty: Enter, which takes All
  bool takesStyle;
  bool takesHeight;
};
const MatchCase kMatchCases[] = {
    {"Style", "Style", true, false},
    {"Height", "Height", false, true},
    {"All", "All", true, true},
    {"Enter", "", true, true},
};

// Adds the match answer as parameter to the fixture's helpers.
class QorCurtainWallMatch : public QorCurtainWallCommandsTest,
                            public ::testing::WithParamInterface<MatchCase> {};

TEST_P(QorCurtainWallMatch, TheNewCurtainWallTakesWhatWasAskedOfThePickedOne)
{
  const KyDbObjectId glazed = qorAddCurtainWallStyle(drawing(), "Glazed");
  auto picked = std::make_unique<QorDbCurtainWallLayout>();
  picked->setDatabaseDefaults(drawing());
  // The picked curtain wall differs in both properties from what the command is told first: Glazed
  // against the standard style, and a height of 1234 against 2500. Each result therefore shows
  // where it came from.
  ASSERT_EQ(picked->setStyleId(glazed), Kymo::eOk);
  ASSERT_EQ(picked->setBaseHeight(1234.0), Kymo::eOk);
  ASSERT_EQ(picked->setBaseline(KyGePoint3d(0, 0, 0), KyGePoint3d(3000, 0, 0)), Kymo::eOk);
  const KyDbObjectId pickedId = add(std::move(picked));
  // Style and height are given before Match, so a property that is not matched has to keep the
  // value just typed. With the answer Style, the new one is Glazed but still 2500 high.
  const std::string said =
      runCommand("QorCurtainWallAdd",
                 {"STyle", QorDict::standardName(), "Height", "2500", "Match",
                  "#" + pickedId.handle().text(), GetParam().answer, "0,5000", "3000,5000", ""});
  const std::vector<KyDbObjectId> made = curtainWalls();
  ASSERT_EQ(made.size(), 2u) << said;
  // The picked curtain wall was added first, so the new one is second.
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(made[1], KyDbOpenMode::eForRead);
  // Compares two truth values, so it also fails when the style was taken although the case says it
  // should not be.
  EXPECT_EQ(wall->styleId() == glazed, GetParam().takesStyle) << said;
  EXPECT_EQ(wall->baseHeight(), GetParam().takesHeight ? 1234.0 : 2500.0) << said;
}
INSTANTIATE_TEST_SUITE_P(Answers, QorCurtainWallMatch, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawn like a picked curtain wall, the new one takes the offsets its lines
// start at from the palette: every vertex of its lines at that offset, each
// where it was along the wall.
TEST_F(QorCurtainWallCommandsTest, AWallAddedLikeAnotherHasItsLinesAtTheirFirstOffsets)
{
  // The source's roof offsets 0, 400 and 200 should become 0, 0 and 0, and its floor offsets 50
  // and 0 should become 50 and 50.
  const KyDbObjectId picked = add(unevenCurtainWall(drawing()));
  const std::string said = runCommand("QorCurtainWallAddSelected",
                                      {"#" + picked.handle().text(), "0,9000", "4000,9000", ""});
  const std::vector<KyDbObjectId> made = curtainWalls();
  ASSERT_EQ(made.size(), 2u) << said;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(made[1], KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbCurtainWallLayout> source(picked, KyDbOpenMode::eForRead);
  for (const auto& [line, from, offset] :
       {std::tuple{wall->roofLine(), source->roofLine(), 0.0},
        std::tuple{wall->floorLine(), source->floorLine(), 50.0}}) {
    ASSERT_TRUE(line && from) << said;
    // The counts must match before the loop, because it reads both lines with the same index.
    ASSERT_EQ(line->vertexCount(), from->vertexCount());
    for (int i = 0; i < line->vertexCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(line->vertexAt(i)->verticalOffset, offset);
      // The horizontal offsets must come over unchanged: the roof's middle vertex is still 1000
      // from the start, though its height is now level with the first.
      EXPECT_EQ(line->vertexAt(i)->horizontalOffset, from->vertexAt(i)->horizontalOffset);
      EXPECT_EQ(line->vertexAt(i)->verticalReference, from->vertexAt(i)->verticalReference);
    }
  }
  EXPECT_EQ(source->roofLine()->vertexAt(1)->verticalOffset, 400.0) << "the picked one keeps its";
}

// The style given in one command is the next command's.
TEST_F(QorCurtainWallCommandsTest, TheNextCommandDrawsInTheStyleLastGiven)
{
  const KyDbObjectId glazed = qorAddCurtainWallStyle(drawing(), "Glazed");
  // The first command is there to leave a style behind; the second is given points only, so Glazed
  // can reach its curtain wall only from the first.
  runCommand("QorCurtainWallAdd", {"STyle", "Glazed", "0,0", "3000,0", ""});
  const std::string said = runCommand("QorCurtainWallAdd", {"0,5000", "3000,5000", ""});
  const std::vector<KyDbObjectId> made = curtainWalls();
  ASSERT_EQ(made.size(), 2u) << said;
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(made[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->styleId(), glazed) << said;
}

// Points after the first lie at its height above the plan, whatever height they are given.
TEST_F(QorCurtainWallCommandsTest, AChainStaysAtTheHeightOfItsFirstPoint)
{
  const std::string said =
      runCommand("QorCurtainWallAdd", {"0,0,1000", "3000,0", "3000,2000,500", ""});
  const std::vector<KyDbObjectId> made = curtainWalls();
  ASSERT_EQ(made.size(), 2u) << said;
  for (const KyDbObjectId id : made) {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(wall->startPoint().z, 1000.0) << said;
    EXPECT_EQ(wall->endPoint().z, 1000.0) << said;
  }
}

// Each command leaves a drawing of a newer release as it was.
TEST_F(QorCurtainWallCommandsTest, EveryCommandRefusesADrawingOfANewerRelease)
{
  // The wall is added before the drawing is marked, so the conversion commands have something they
  // could change.
  add(makeWall());
  markNewer();
  // The whole drawing as text, taken after the marking, so that the marking itself doesn't count
  // as a difference at the end.
  const std::string before = dxf();
  // Walking the group's own command table means that a command added there is covered without a
  // change here.
  for (const QorOpeningCommandRow& row : QorUiCmdCurtainWallLayout::commands()) {
    SCOPED_TRACE(row.globalName);
    // Each round gets a dialog answer and a set of answers broad enough to let a command that
    // doesn't refuse go ahead and change the drawing.
    chooseFirstStyle();
    const std::string said =
        runCommand(row.globalName, {"all", "", "", "Yes", "0,0", "1000,0", ""});
    // A refused command may leave the dialog answer unused, so it is dropped before the next round
    // queues another.
    KyWinDriver::instance().reset();
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  }
  EXPECT_EQ(dxf(), before);
}

} // namespace
