// KyEdSelectionTest.cpp - which entities each selection mode takes, with
// filters, after changes and undo, and the selection-set functions.
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbEllipse.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbMText.h"
#include "KyDbOcs.h"
#include "KyDbPlanBox.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "KyEdSelection.h"
#include "KyEdSpatialIndex.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "KyRxClass.h"

namespace {

/// A small plan: a diagonal line whose box, not itself, reaches the lower
/// right corner; a circle; a short line on layer "walls"; a far line.
class KyEdSelectionTest : public ::testing::Test {
protected:
  /// A view 30 high, as a user zoomed to the plan sees it: the pick box is 0.15 across.
  void showPlan()
  {
    KyDbOpenGuard<KyDbViewportTable> viewports(mDb.viewportTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId active;
    ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    view->setCenterPoint({15, 10});
    view->setHeight(30);
  }

  void SetUp() override
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    showPlan();
    {
      KyDbOpenGuard<KyDbLayerTable> layers(mDb.layerTableId(), KyDbOpenMode::eForWrite);
      auto walls = std::make_unique<KyDbLayerTableRecord>();
      walls->setName("walls");
      KyDbObjectId id;
      layers->add(std::move(walls), id);
    }
    mDiagonal = add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 10, 0)));
    mCircle = add(std::make_unique<KyDbCircle>(KyGePoint3d(20, 5, 0), KyGeVector3d::kZAxis, 2.0));
    mWall = add(std::make_unique<KyDbLine>(KyGePoint3d(2, 6, 0), KyGePoint3d(4, 6, 0)));
    KyDbOpenGuard<KyDbLine>(mWall, KyDbOpenMode::eForWrite)->setLayer("walls");
    mFar = add(std::make_unique<KyDbLine>(KyGePoint3d(100, 100, 0), KyGePoint3d(101, 100, 0)));
  }
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(nullptr); }

  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(entity));
    return id;
  }

  KyDbDatabase mDb;
  KyDbObjectId mDiagonal, mCircle, mWall, mFar;
};

using Ids = std::vector<KyDbObjectId>;

TEST_F(KyEdSelectionTest, EachModeTakesWhatItShould)
{
  const struct {
    const char* name;
    Ids got;
    Ids want;
  } cases[] = {
      {"window", kyedSelectWindow(mDb, {-1, -1, 0}, {11, 11, 0}), {mDiagonal, mWall}},
      {"windowCornersSwapped", kyedSelectWindow(mDb, {11, 11, 0}, {-1, -1, 0}), {mDiagonal, mWall}},
      {"windowCutsTheCircle", kyedSelectWindow(mDb, {-1, -1, 0}, {21, 11, 0}), {mDiagonal, mWall}},
      // The lower right corner meets the diagonal's box but not the diagonal.
      {"crossingMissesTheDiagonal", kyedSelectCrossing(mDb, {8, 0, 0}, {11, 2, 0}), {}},
      {"crossingCutsBoth",
       kyedSelectCrossing(mDb, {3, 3, 0}, {19, 7, 0}),
       {mDiagonal, mCircle, mWall}},
      // The circle's box holds the point, the circle does not come near it.
      {"crossingInsideTheCircle", kyedSelectCrossing(mDb, {19.5, 4.5, 0}, {20.5, 5.5, 0}), {}},
      {"windowPolygon",
       kyedSelectWindowPolygon(mDb, {{-1, -1, 0}, {12, -1, 0}, {12, 12, 0}, {-1, 12, 0}}),
       {mDiagonal, mWall}},
      // A triangle under the diagonal holds its box's corner but not the wall above.
      {"windowPolygonConcaveMiss",
       kyedSelectWindowPolygon(mDb, {{-1, -2, 0}, {12, -2, 0}, {12, 11, 0}}),
       {}},
      {"crossingPolygon",
       kyedSelectCrossingPolygon(mDb, {{5, 0, 0}, {25, 0, 0}, {25, 3.5, 0}, {5, 3.5, 0}}),
       {mCircle}},
      {"fence",
       kyedSelectFence(mDb, {{0, 8, 0}, {3, 5, 0}, {30, 5, 0}}),
       {mDiagonal, mCircle, mWall}},
      {"fenceMisses", kyedSelectFence(mDb, {{9, 0, 0}, {11, 2, 0}}), {}},
      {"all", kyedSelectAll(mDb), {mDiagonal, mCircle, mWall, mFar}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST_F(KyEdSelectionTest, PickTakesTheNearestWithinTheAperture)
{
  const double aperture = kyedPickAperture(mDb);
  EXPECT_GT(aperture, 0.0);
  EXPECT_EQ(kyedSelectPick(mDb, {5, 5 + aperture / 2, 0}), mDiagonal);
  EXPECT_EQ(kyedSelectPick(mDb, {22 + aperture / 2, 5, 0}), mCircle);
  EXPECT_TRUE(kyedSelectPick(mDb, {20, 5, 0}).isNull()) << "the circle's middle is empty";
  EXPECT_TRUE(kyedSelectPick(mDb, {5, 5 + aperture * 2, 0}).isNull());
  // The aperture is the view's, not the drawing's: far entities leave it as it was.
  add(std::make_unique<KyDbLine>(KyGePoint3d(-1e6, 0, 0), KyGePoint3d(1e6, 1e6, 0)));
  EXPECT_EQ(kyedPickAperture(mDb), aperture);
}

/// Inside the circle round (20, 5) of radius 2: the area a test gives circles.
bool insideTheCircle(const KyDbEntity&, const KyGePoint3d& point)
{
  return point.distanceTo({20, 5, 0}) <= 2.0;
}

TEST_F(KyEdSelectionTest, APointInsideAnEntitysPickAreaPicksItBeforeLinesNearBy)
{
  struct Registered {
    Registered() { kyedSetPickArea(KyDbCircle::desc(), insideTheCircle); }
    ~Registered() { kyedSetPickArea(KyDbCircle::desc(), nullptr); }
  };
  const double aperture = kyedPickAperture(mDb);
  const KyDbObjectId across =
      add(std::make_unique<KyDbLine>(KyGePoint3d(18, 5.5, 0), KyGePoint3d(22, 5.5, 0)));
  {
    const Registered circles;
    EXPECT_EQ(kyedSelectPick(mDb, {20, 5, 0}), mCircle) << "inside, far from its line";
    EXPECT_EQ(kyedSelectPick(mDb, {20, 5.5 - aperture / 2, 0}), mCircle)
        << "inside, the line across nearer than the circle's own";
    EXPECT_EQ(kyedSelectPick(mDb, {5, 5 + aperture / 2, 0}), mDiagonal) << "outside: lines count";
  }
  EXPECT_EQ(kyedSelectPick(mDb, {20, 5.5 - aperture / 2, 0}), across) << "the area taken off";
  EXPECT_TRUE(kyedSelectPick(mDb, {20, 5, 0}).isNull());
}

/// PICKBOX pixels of a view `height` high.
double pickBoxOf(double height)
{
  resbuf pixels{};
  kyedGetVar("PICKBOX", &pixels);
  return pixels.resval.rint * height / 600.0;
}

// A new drawing shows a sheet of 420 x 297: a line 100 m long seen on it
// would make a pick box of a few millimetres, nothing a user could hit.
TEST(KyEdPickAperture, UntilAViewIsSetItIsMeasuredAtTheViewOfWhatIsDrawn)
{
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  EXPECT_DOUBLE_EQ(kyedPickAperture(db), pickBoxOf(297.0)) << "nothing drawn: the sheet's";
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(
        id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(100000, 0, 0)));
  }
  EXPECT_DOUBLE_EQ(kyedPickAperture(db), pickBoxOf(100000 * 297.0 / 420.0));
  {
    KyDbOpenGuard<KyDbViewportTable> viewports(db.viewportTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId active;
    ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    view->setHeight(30);
  }
  EXPECT_DOUBLE_EQ(kyedPickAperture(db), pickBoxOf(30.0)) << "a view set is the view";
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST_F(KyEdSelectionTest, IndexFollowsChangesErasuresAndUndo)
{
  KyDbUndoController& undo = *mDb.undoController();
  undo.beginGroup();
  {
    KyDbOpenGuard<KyDbLine> far(mFar, KyDbOpenMode::eForWrite);
    far->setStartPoint({1, 1, 0});
    far->setEndPoint({2, 1, 0});
  }
  undo.endGroup();
  EXPECT_EQ(kyedSelectWindow(mDb, {0.5, 0.5, 0}, {2.5, 1.5, 0}), Ids{mFar});
  undo.beginGroup();
  {
    KyDbOpenGuard<KyDbLine> far(mFar, KyDbOpenMode::eForWrite);
    far->erase();
  }
  undo.endGroup();
  EXPECT_TRUE(kyedSelectWindow(mDb, {0.5, 0.5, 0}, {2.5, 1.5, 0}).empty());
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(kyedSelectWindow(mDb, {0.5, 0.5, 0}, {2.5, 1.5, 0}), Ids{mFar});
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // Back where it was before the move: undo restores fields without opening the line.
  EXPECT_TRUE(kyedSelectWindow(mDb, {0.5, 0.5, 0}, {2.5, 1.5, 0}).empty());
  EXPECT_EQ(kyedSelectWindow(mDb, {99, 99, 0}, {102, 101, 0}), Ids{mFar});
  // A transaction that is aborted takes its new entity out of the index again.
  mDb.transactionManager()->startTransaction();
  const KyDbObjectId added =
      add(std::make_unique<KyDbLine>(KyGePoint3d(50, 50, 0), KyGePoint3d(51, 50, 0)));
  EXPECT_EQ(kyedSelectWindow(mDb, {49, 49, 0}, {52, 51, 0}), Ids{added});
  mDb.transactionManager()->abortTransaction();
  EXPECT_TRUE(kyedSelectWindow(mDb, {49, 49, 0}, {52, 51, 0}).empty());
}

TEST_F(KyEdSelectionTest, IndexBoundsTakeInWhatWasAddedSinceTheyWereLastAsked)
{
  KyEdSpatialIndex index(mDb);
  ASSERT_TRUE(index.bounds());
  add(std::make_unique<KyDbLine>(KyGePoint3d(500, 600, 0), KyGePoint3d(700, 800, 0)));
  const auto bounds = index.bounds();
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->max.x, 700);
  EXPECT_EQ(bounds->max.y, 800);
}

// A space open for write can't be read: an index first asked then reads it
// once it is closed, rather than keeping itself empty.
TEST_F(KyEdSelectionTest, IndexFirstAskedWhileTheSpaceIsOpenForWriteReadsItWhenClosed)
{
  KyEdSpatialIndex index(mDb);
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(space);
    index.size();
  }
  EXPECT_EQ(index.size(), 4u);
}

TEST_F(KyEdSelectionTest, IndexKeepsLayoutsApartAndTellsWhatABoxHoldsFromWhatItCuts)
{
  KyDbObjectId paperLine;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> paper(mDb.paperSpaceId(), KyDbOpenMode::eForWrite);
    paper->appendKyDbEntity(
        paperLine, std::make_unique<KyDbLine>(KyGePoint3d(-50, -20, 0), KyGePoint3d(-40, 0, 0)));
  }
  KyEdSpatialIndex index(mDb);
  EXPECT_EQ(index.size(), 5u);
  const auto bounds = index.bounds();
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->min.x, -50);
  EXPECT_EQ(bounds->min.y, -20);
  EXPECT_EQ(bounds->max.x, 101);
  EXPECT_EQ(bounds->max.y, 100);
  KyDbDatabase empty;
  EXPECT_FALSE(KyEdSpatialIndex(empty).bounds());

  // The wall lies inside; the diagonal's and the circle's boxes reach out of it, and the
  // diagonal, a line, is told from the index: only the circle needs a closer look.
  Ids looked;
  const auto refuse = [&](KyDbObjectId id) {
    looked.push_back(id);
    return false;
  };
  EXPECT_EQ(index.crossing(mDb.modelSpaceId(), {{1, 1}, {21, 11}}, refuse),
            (Ids{mDiagonal, mWall}));
  EXPECT_EQ(looked, Ids{mCircle});
  // The diagonal starts at the box's corner but lies in the other layout.
  const KyEdBox lowerLeft{{-60, -30}, {0, 0}};
  looked.clear();
  EXPECT_EQ(index.crossing(mDb.paperSpaceId(), lowerLeft, refuse), Ids{paperLine});
  EXPECT_TRUE(looked.empty());
  EXPECT_EQ(index.intersecting(mDb.modelSpaceId(), lowerLeft), Ids{mDiagonal});
  EXPECT_EQ(index.within(mDb.paperSpaceId(), lowerLeft), Ids{paperLine});
  // A block that is no layout has no entities in the index.
  EXPECT_TRUE(index.intersecting(mDb.blockTableId(), lowerLeft).empty());
}

TEST_F(KyEdSelectionTest, CrossingAndPickFollowTheCircleNotItsBox)
{
  // Corners of the circle's box that the circle stays away from.
  EXPECT_TRUE(kyedSelectCrossing(mDb, {21.8, 6.8, 0}, {23, 8, 0}).empty());
  EXPECT_TRUE(kyedSelectPick(mDb, {22, 7, 0}).isNull());
  EXPECT_EQ(kyedSelectCrossing(mDb, {21.3, 6.3, 0}, {23, 8, 0}), Ids{mCircle});
}

/// A box about the corner of the entity's plan extents that reaches `in` into
/// them and as far out, and the same box moved inside, clear of their edges.
std::pair<KyEdBox, KyEdBox> cornerAndInnerBox(const KyDbEntity& entity, double in)
{
  KyDbExtents extents;
  entity.getGeomExtents(extents);
  const KyGePoint2d corner(extents.maxPoint().x, extents.maxPoint().y);
  const KyGeVector2d reach(in, in);
  return {{corner - reach, corner + reach}, {corner - reach * 3, corner - reach * 2}};
}

Ids crossingOf(KyDbDatabase& db, const KyEdBox& box)
{
  return kyedSelectCrossing(db, {box.min.x, box.min.y, 0}, {box.max.x, box.max.y, 0});
}

/// Lines running each way across their boxes, told from the index without being opened: a
/// small box about each corner of a line's box takes the line only where the line ends.
TEST_F(KyEdSelectionTest, CrossingTellsLinesEachWayFromTheirBoxes)
{
  const auto line = [&](double x0, double y0, double x1, double y1) {
    return add(std::make_unique<KyDbLine>(KyGePoint3d(x0, y0, 0), KyGePoint3d(x1, y1, 0)));
  };
  const KyDbObjectId fromLowerLeft = line(200, 0, 204, 2), fromUpperRight = line(214, 2, 210, 0);
  const KyDbObjectId fromUpperLeft = line(220, 2, 224, 0), fromLowerRight = line(234, 0, 230, 2);
  const KyDbObjectId upright = line(240, 0, 240, 2), level = line(250, 1, 254, 1);
  const auto about = [](double x, double y) {
    return KyEdBox{{x - 0.2, y - 0.2}, {x + 0.2, y + 0.2}};
  };
  const struct {
    const char* name;
    KyEdBox box;
    Ids want;
  } cases[] = {
      {"risingAtItsStart", about(200, 0), {fromLowerLeft}},
      {"risingAtItsEnd", about(204, 2), {fromLowerLeft}},
      {"risingOffItsUpperLeft", about(200, 2), {}},
      {"risingOffItsLowerRight", about(204, 0), {}},
      {"risingBackAtItsStart", about(214, 2), {fromUpperRight}},
      {"risingBackAtItsEnd", about(210, 0), {fromUpperRight}},
      {"risingBackOffItsUpperLeft", about(210, 2), {}},
      {"risingBackOffItsLowerRight", about(214, 0), {}},
      {"fallingAtItsStart", about(220, 2), {fromUpperLeft}},
      {"fallingAtItsEnd", about(224, 0), {fromUpperLeft}},
      {"fallingOffItsLowerLeft", about(220, 0), {}},
      {"fallingOffItsUpperRight", about(224, 2), {}},
      {"fallingBackAtItsStart", about(234, 0), {fromLowerRight}},
      {"fallingBackAtItsEnd", about(230, 2), {fromLowerRight}},
      {"fallingBackOffItsLowerLeft", about(230, 0), {}},
      {"fallingBackOffItsUpperRight", about(234, 2), {}},
      {"uprightAtItsMiddle", about(240, 1), {upright}},
      {"levelAtItsMiddle", about(252, 1), {level}},
      {"besideTheLevelOne", {{251, 1.1}, {253, 1.5}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(crossingOf(mDb, c.box), c.want);
  }
}

/// Near a corner of the box, rounding may tell a line apart from the same line drawn the other
/// way: a crossing takes each as the line itself answers.
TEST_F(KyEdSelectionTest, CrossingTakesALineAsItAnswersWhicheverWayItRuns)
{
  const KyGePoint3d a(1.1, 0.6, 0), b(1.8, 0.8, 0);
  const KyDbObjectId forth = add(std::make_unique<KyDbLine>(a, b));
  const KyDbObjectId back = add(std::make_unique<KyDbLine>(b, a));
  const KyDbPlanBox box{{1.1657017107419645, -0.38122808264515307},
                        {2.1657017107419643, 0.6187719173548469}};
  Ids answered;
  for (KyDbObjectId id : {forth, back}) {
    bool meets = false;
    ASSERT_EQ(
        kydbMeetsPlanBox(*KyDbOpenGuard<KyDbLine>(id, KyDbOpenMode::eForRead).get(), box, meets),
        Kymo::eOk);
    if (meets)
      answered.push_back(id);
  }
  ASSERT_EQ(answered, Ids{back}) << "the two ways no longer round apart here";
  EXPECT_EQ(crossingOf(mDb, {box.min, box.max}), answered);
}

/// A line thick along a level normal draws more than its segment; it is looked at, not told
/// from a box that is no longer the segment's.
TEST_F(KyEdSelectionTest, CrossingLooksAtALineThickSideways)
{
  auto thick = std::make_unique<KyDbLine>(KyGePoint3d(300, 0, 0), KyGePoint3d(304, 4, 0));
  thick->setNormal(KyGeVector3d::kXAxis);
  thick->setThickness(6);
  const KyDbObjectId id = add(std::move(thick));
  Ids looked;
  const Ids taken = kyedSpatialIndex(mDb).crossing(mDb.modelSpaceId(), {{303, -1}, {305, 1}},
                                                   [&](KyDbObjectId met) {
                                                     looked.push_back(met);
                                                     return false;
                                                   });
  EXPECT_EQ(looked, Ids{id});
  EXPECT_TRUE(taken.empty());
}

TEST_F(KyEdSelectionTest, CrossingFindsTextsByTheEdgesOfTheirExtents)
{
  auto text = std::make_unique<KyDbText>();
  text->setPosition({100, 0, 0});
  text->setHeight(2);
  text->setTextString("ABCD");
  auto mtext = std::make_unique<KyDbMText>();
  mtext->setLocation({100, 20, 0});
  mtext->setTextHeight(2);
  mtext->setContents("ABCD\\PEFGH");
  std::vector<std::unique_ptr<KyDbEntity>> texts;
  texts.push_back(std::move(text));
  texts.push_back(std::move(mtext));
  for (auto& entity : texts) {
    SCOPED_TRACE(entity->isA()->name());
    const auto [corner, inner] = cornerAndInnerBox(*entity, 0.25);
    const KyDbObjectId id = add(std::move(entity));
    EXPECT_EQ(crossingOf(mDb, corner), Ids{id});
    EXPECT_TRUE(crossingOf(mDb, inner).empty()) << "the box's edges, not its area";
  }
}

/// Entities whose plan is not their own geometry as it lies: a band of some
/// width, a tilted or downward-facing curve, a point raised sideways.
TEST_F(KyEdSelectionTest, CrossingDrawsWhatItsGeometryDoesNotShowFromAbove)
{
  auto wide = std::make_unique<KyDbPolyline>();
  // Half a turn down through (5, 45), its band 2 wide.
  wide->addVertexAt(0, {0, 50}, 1.0);
  wide->addVertexAt(1, {10, 50});
  wide->setConstantWidth(2);
  const KyDbObjectId band = add(std::move(wide));
  const KyDbObjectId tilted = add(
      std::make_unique<KyDbCircle>(KyGePoint3d(60, 60, 0), KyGeVector3d(1, 0, 1).normal(), 2.0));
  // Facing down, the arc from 0 to a quarter turn runs from the left up to the top.
  const KyDbObjectId down = add(std::make_unique<KyDbArc>(
      KyGePoint3d(80, 80, 0), -KyGeVector3d::kZAxis, 2.0, 0.0, std::numbers::pi / 2));
  auto point = std::make_unique<KyDbPoint>(KyGePoint3d(120, 5, 0));
  point->setNormal(KyGeVector3d::kXAxis);
  point->setThickness(4);
  const KyDbObjectId raised = add(std::move(point));
  const struct {
    const char* name;
    KyEdBox box;
    Ids want;
  } cases[] = {
      {"bandsInnerEdgeClearOfItsMiddle", {{4.5, 45.5}, {5.5, 46.5}}, {band}},
      {"beyondTheTiltedCircle", {{61.6, 59.9}, {62.5, 60.1}}, {}},
      {"onTheTiltedCircle", {{61.2, 59.9}, {62.5, 60.1}}, {tilted}},
      {"rightOfTheDownwardArc", {{81, 81}, {83, 83}}, {}},
      {"leftOfTheDownwardArc", {{77, 81}, {79, 83}}, {down}},
      {"pointItself", {{119, 4}, {121, 6}}, {raised}},
      {"pointsRise", {{122, 4}, {125, 6}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(crossingOf(mDb, c.box), c.want);
  }
}

TEST_F(KyEdSelectionTest, CrossingMeetsArcsAtTheirEndsAndWholeTurns)
{
  // A quarter from (202, 0) up to (200, 2), and an arc whose equal angles make the whole circle.
  const KyDbObjectId quarter = add(std::make_unique<KyDbArc>(
      KyGePoint3d(200, 0, 0), KyGeVector3d::kZAxis, 2.0, 0.0, std::numbers::pi / 2));
  const KyDbObjectId whole =
      add(std::make_unique<KyDbArc>(KyGePoint3d(300, 0, 0), KyGeVector3d::kZAxis, 2.0, 1.0, 1.0));
  const struct {
    const char* name;
    KyEdBox box;
    Ids want;
  } cases[] = {
      // Boxes of no width: the line through them passes the arc's end.
      {"flatBoxThroughTheEnd", {{202, -1}, {202, 1}}, {quarter}},
      {"flatBoxAboveTheEnd", {{202, 1}, {202, 3}}, {}},
      {"wholeTurnOppositeItsAngles", {{297.5, -0.5}, {298.5, 0.5}}, {whole}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(crossingOf(mDb, c.box), c.want);
  }
}

/// The rectangle from (2, 1) to (6, 4), as a text's extents draw it.
TEST(KyDbPlanBox, AnOutlineMeetsBoxesOnItsEdgesNotInsideIt)
{
  const KyGePoint2d low(2, 1), high(6, 4);
  const struct {
    const char* name;
    KyDbPlanBox box;
    bool want;
  } cases[] = {
      {"besideIt", {{7, 1}, {9, 4}}, false},
      {"aboveIt", {{2, 5}, {6, 6}}, false},
      {"clearInside", {{3, 2}, {5, 3}}, false},
      // Inside, each on one edge; outside, each ending on one edge.
      {"insideOnItsLeft", {{2, 2}, {3, 3}}, true},
      {"insideOnItsRight", {{5, 2}, {6, 3}}, true},
      {"insideOnItsFoot", {{3, 1}, {4, 2}}, true},
      {"insideOnItsTop", {{3, 2}, {5, 4}}, true},
      {"leftOfItTouching", {{0, 2}, {2, 3}}, true},
      {"rightOfItTouching", {{6, 2}, {8, 3}}, true},
      {"belowItTouching", {{3, 0}, {5, 1}}, true},
      {"aboveItTouching", {{3, 4}, {5, 6}}, true},
      {"acrossItsFoot", {{0, 0}, {9, 2}}, true},
      {"aroundIt", {{0, 0}, {9, 9}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.box.meetsOutline(low, high), c.want);
  }
}

TEST(KyDbPlanBox, APolylineOfOneVertexIsAPointAndOneOfNoneMeetsNothing)
{
  KyDbPolyline point, none;
  point.addVertexAt(0, {5, 5});
  const struct {
    const char* name;
    const KyDbPolyline& polyline;
    KyDbPlanBox box;
    bool want;
  } cases[] = {
      {"pointInside", point, {{4, 4}, {6, 6}}, true},
      {"pointOnTheEdge", point, {{5, 0}, {9, 9}}, true},
      {"pointOutside", point, {{6, 0}, {9, 9}}, false},
      {"noVertex", none, {{0, 0}, {9, 9}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool meets = !c.want;
    ASSERT_EQ(kydbMeetsPlanBox(c.polyline, c.box, meets), Kymo::eOk);
    EXPECT_EQ(meets, c.want);
  }
}

TEST_F(KyEdSelectionTest, EntitiesReachingInfinityStayOutOfTheIndex)
{
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    KyGePoint3d start, end;
  } cases[] = {
      {"leftward", {-inf, 1, 0}, {0, 1, 0}},
      {"downward", {1, -inf, 0}, {1, 0, 0}},
      {"rightward", {0, 1, 0}, {inf, 1, 0}},
      {"upward", {1, 0, 0}, {1, inf, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId line = add(std::make_unique<KyDbLine>(c.start, c.end));
    EXPECT_EQ(kyedSpatialIndex(mDb).size(), 4u);
    EXPECT_EQ(kyedSelectCrossing(mDb, {-1e300, -1e300, 0}, {1e300, 1e300, 0}),
              (Ids{mDiagonal, mCircle, mWall, mFar}));
    KyDbOpenGuard<KyDbLine>(line, KyDbOpenMode::eForWrite)->erase();
  }
}

TEST_F(KyEdSelectionTest, FiltersKeepClassesAndLayers)
{
  resbuf* lines = kyutBuildList(RTDXF0, "line", 0);
  resbuf* walls = kyutBuildList(8, "wa*", 0);
  resbuf* either = kyutBuildList(-4, "<or", RTDXF0, "CIRCLE", RTDXF0, "LI?E", -4, "or>", 8, "0", 0);
  resbuf* refused = kyutBuildList(62, 1, 0);
  const double a[3] = {-1, -1, 0}, b[3] = {30, 30, 0};
  const struct {
    const char* name;
    resbuf* filter;
    int result;
    Ids want;
  } cases[] = {
      {"lines", lines, kKyEdNormal, {mDiagonal, mWall}},
      {"walls", walls, kKyEdNormal, {mWall}},
      {"circleOrLineOnZero", either, kKyEdNormal, {mDiagonal, mCircle}},
      {"unknownGroup", refused, kKyEdError, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads_name set;
    ASSERT_EQ(kyedSSGet("_W", a, b, c.filter, set), c.result);
    if (c.result != kKyEdNormal)
      continue;
    std::int32_t length = 0;
    kyedSSLength(set, &length);
    Ids got;
    for (std::int32_t i = 0; i < length; ++i) {
      ads_name entity;
      KyDbObjectId id;
      kyedSSName(set, i, entity);
      kydbGetObjectId(id, entity);
      got.push_back(id);
    }
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(kyedSSFree(set), kKyEdNormal);
    EXPECT_EQ(kyedSSLength(set, &length), kKyEdError);
  }
  for (resbuf* chain : {lines, walls, either, refused})
    kyutRelRb(chain);
}

TEST_F(KyEdSelectionTest, SetsAddDeleteAndTellMembers)
{
  ads_name set, result, diagonal, circle;
  kydbGetAdsName(diagonal, mDiagonal);
  kydbGetAdsName(circle, mCircle);
  ASSERT_EQ(kyedSSAdd(nullptr, nullptr, set), kKyEdNormal);
  std::int32_t length = -1;
  kyedSSLength(set, &length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(kyedSSAdd(diagonal, set, result), kKyEdNormal);
  EXPECT_EQ(kyedSSAdd(diagonal, set, result), kKyEdNormal) << "adding twice keeps one";
  EXPECT_EQ(kyedSSAdd(circle, set, result), kKyEdNormal);
  kyedSSLength(set, &length);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(kyedSSMemb(circle, set), kKyEdNormal);
  EXPECT_EQ(kyedSSDel(circle, set), kKyEdNormal);
  EXPECT_EQ(kyedSSMemb(circle, set), kKyEdError);
  EXPECT_EQ(kyedSSDel(circle, set), kKyEdError);
  ads_name entity;
  EXPECT_EQ(kyedSSName(set, 1, entity), kKyEdError);
  // A deleted member comes back at the end.
  EXPECT_EQ(kyedSSAdd(circle, set, result), kKyEdNormal);
  EXPECT_EQ(kyedSSMemb(circle, set), kKyEdNormal);
  ASSERT_EQ(kyedSSName(set, 1, entity), kKyEdNormal);
  EXPECT_EQ(entity[0], circle[0]);
  kyedSSFree(set);
}

TEST_F(KyEdSelectionTest, PromptTakesModesFromAnswers)
{
  KyEdTestInput input(
      {"W", "-1,-1", "11,11", "R", "#" + mWall.handle().text(), "A", "C", "19,4", "25,6", ""});
  ads_name set;
  ASSERT_EQ(kyedSSGet(nullptr, nullptr, nullptr, nullptr, set), kKyEdNormal);
  std::int32_t length = 0;
  kyedSSLength(set, &length);
  ASSERT_EQ(length, 2);
  ads_name entity;
  KyDbObjectId first, second;
  kyedSSName(set, 0, entity);
  kydbGetObjectId(first, entity);
  kyedSSName(set, 1, entity);
  kydbGetObjectId(second, entity);
  EXPECT_EQ(first, mDiagonal);
  EXPECT_EQ(second, mCircle);
  EXPECT_EQ(kyedPromptLog().front().text, "Select objects: ");
  // "P" at the next prompt takes the previous set again.
  ads_name again;
  KyEdTestInput previous({"P", ""});
  ASSERT_EQ(kyedSSGet(nullptr, nullptr, nullptr, nullptr, again), kKyEdNormal);
  kyedSSLength(again, &length);
  EXPECT_EQ(length, 2);
  kyedSSFree(set);
  kyedSSFree(again);
}

TEST_F(KyEdSelectionTest, APointGivenIsAPickThereAndAsksNothing)
{
  KyEdTestInput input({"W"});
  ads_name set;
  const double onTheDiagonal[3] = {5, 5, 0};
  ASSERT_EQ(kyedSSGet("_", onTheDiagonal, nullptr, nullptr, set), kKyEdNormal);
  std::int32_t length = 0;
  kyedSSLength(set, &length);
  ASSERT_EQ(length, 1);
  ads_name entity;
  KyDbObjectId picked;
  kyedSSName(set, 0, entity);
  kydbGetObjectId(picked, entity);
  EXPECT_EQ(picked, mDiagonal);
  kyedSSFree(set);
  const double insideTheCircle[3] = {20, 5, 0};
  EXPECT_EQ(kyedSSGet(nullptr, insideTheCircle, nullptr, nullptr, set), kKyEdError);
  EXPECT_EQ(input.left(), 1u) << "no prompt was shown";
}

/// The types of a chain's links and, for the short ones, their values.
std::vector<int> linksOf(const resbuf* chain)
{
  std::vector<int> links;
  for (; chain; chain = chain->rbnext) {
    links.push_back(chain->restype);
    if (chain->restype == RTSHORT)
      links.push_back(chain->resval.rint);
  }
  return links;
}

TEST_F(KyEdSelectionTest, PickDetailsTellWhereAMemberWasPicked)
{
  KyEdTestInput input({"W", "-1,-1", "11,11", "22,5", ""});
  ads_name set;
  ASSERT_EQ(kyedSSGet(nullptr, nullptr, nullptr, nullptr, set), kKyEdNormal);
  resbuf* windowed = nullptr;
  resbuf* picked = nullptr;
  ASSERT_EQ(kyedSSNameX(&windowed, set, 0), kKyEdNormal);
  ASSERT_EQ(kyedSSNameX(&picked, set, 2), kKyEdNormal)
      << "the window took the diagonal and the wall";
  const KyResBufPtr ownWindowed(windowed), ownPicked(picked);
  EXPECT_EQ(
      linksOf(windowed),
      (std::vector<int>{RTLB, RTSHORT, 2,       RTENAME, RTSHORT,   0,       RTSHORT, -1,
                        RTLE, RTLB,    RTSHORT, -1,      RTLB,      RTSHORT, 0,       RT3DPOINT,
                        RTLE, RTLB,    RTSHORT, 0,       RT3DPOINT, RTLE,    RTLE}));
  EXPECT_EQ(linksOf(picked), (std::vector<int>{RTLB, RTSHORT, 1, RTENAME, RTSHORT, 0, RTLB, RTSHORT,
                                               0, RT3DPOINT, RTLE, RTLE}));
  KyDbObjectId id;
  kydbGetObjectId(id, picked->rbnext->rbnext->resval.rlname);
  EXPECT_EQ(id, mCircle);
  const double* point = picked->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rpoint;
  EXPECT_EQ(KyGePoint3d(point[0], point[1], point[2]), KyGePoint3d(22, 5, 0));
  resbuf* withView = nullptr;
  ASSERT_EQ(kyedSSNameXEx(&withView, set, 2, kKyEdSSNameXViewDirection), kKyEdNormal);
  const KyResBufPtr ownWithView(withView);
  EXPECT_EQ(linksOf(withView), (std::vector<int>{RTLB, RTSHORT, 1, RTENAME, RTSHORT, 0, RTLB,
                                                 RTSHORT, 0, RT3DPOINT, RT3DPOINT, RTLE, RTLE}));
  resbuf* none = nullptr;
  EXPECT_EQ(kyedSSNameX(&none, set, 3), kKyEdError);
  kyedSSFree(set);
  EXPECT_EQ(kyedSSNameX(&none, set, 0), kKyEdError);
}

/// The method and entity of each member's selection details.
std::vector<std::pair<int, KyDbObjectId>> methodsOf(const ads_name set)
{
  std::vector<std::pair<int, KyDbObjectId>> got;
  std::int32_t length = 0;
  kyedSSLength(set, &length);
  for (std::int32_t i = 0; i < length; ++i) {
    resbuf* details = nullptr;
    kyedSSNameXEx(&details, set, i, 0);
    const KyResBufPtr own(details);
    KyDbObjectId id;
    kydbGetObjectId(id, details->rbnext->rbnext->resval.rlname);
    got.emplace_back(details->rbnext->resval.rint, id);
  }
  return got;
}

TEST_F(KyEdSelectionTest, DetailsTellHowEachMemberWasSelectedAfterTheFilter)
{
  resbuf* lines = kyutBuildList(RTDXF0, "LINE", 8, "W[A-Z]LL*,0", 0);
  const struct {
    const char* name;
    std::deque<std::string> answers;
    std::vector<std::pair<int, KyDbObjectId>> want;
  } cases[] = {
      {"window", {"W", "-1,-1", "11,11", ""}, {{2, mDiagonal}, {2, mWall}}},
      {"crossing", {"C", "3,3", "5,7", ""}, {{3, mDiagonal}, {3, mWall}}},
      {"fence", {"F", "3,-1", "3,8", "", ""}, {{4, mDiagonal}, {4, mWall}}},
      {"crossingPolygon", {"CP", "3,3", "5,3", "5,7", "3,7", "", ""}, {{3, mDiagonal}, {3, mWall}}},
      {"pickThenAll", {"3,6", "ALL", ""}, {{1, mWall}, {0, mDiagonal}, {0, mFar}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input(c.answers);
    ads_name set;
    ASSERT_EQ(kyedSSGet(nullptr, nullptr, nullptr, lines, set), kKyEdNormal);
    EXPECT_EQ(methodsOf(set), c.want);
    EXPECT_EQ(kyedSSFree(set), kKyEdNormal);
  }
  const double a[3] = {-1, -1, 0}, b[3] = {30, 30, 0};
  ads_name given;
  ASSERT_EQ(kyedSSGet("_C", a, b, lines, given), kKyEdNormal);
  EXPECT_EQ(methodsOf(given),
            (std::vector<std::pair<int, KyDbObjectId>>{{3, mDiagonal}, {3, mWall}}));
  kyedSSFree(given);
  kyutRelRb(lines);
}

/// The set a keyword callback hands back; what the other callback heard.
ads_name gCircleSet;
std::string gHeard;

resbuf* keywordHeard(const char* keyword)
{
  resbuf* answer = kyutNewRb(RTPICKS);
  if (std::string(keyword) != "Circle") {
    // Quit cancels, Done ends the selection with what it holds.
    answer->restype = std::string(keyword) == "Quit" ? short(kKyEdCancel) : short(RTSHORT);
    answer->resval.rint = -1;
    return answer;
  }
  answer->resval.rlname[0] = gCircleSet[0];
  answer->resval.rlname[1] = gCircleSet[1];
  return answer;
}

resbuf* otherHeard(const char* input)
{
  gHeard += std::string(input) + " ";
  return std::string(input) == "hello" ? kyutBuildList(RTSTR, "heard", 0) : nullptr;
}

TEST_F(KyEdSelectionTest, CallbacksHearTheCallersKeywordsAndOtherAnswers)
{
  ads_name circle;
  kydbGetAdsName(circle, mCircle);
  kyedSSAdd(circle, nullptr, gCircleSet);
  kyedSSSetKwordCallbackPtr(keywordHeard);
  kyedSSSetOtherCallbackPtr(otherHeard);
  gHeard.clear();
  {
    // "zzz" nobody understands; "hello" is heard but selects nothing.
    KyEdTestInput input({"zzz", "hello", "Circle", "2,6", ""});
    kyedInitGet(0, "Circle Quit");
    ads_name set;
    ASSERT_EQ(kyedSSGet("_:K:?", nullptr, nullptr, nullptr, set), kKyEdNormal);
    EXPECT_EQ(input.rejected(), 1);
    EXPECT_EQ(gHeard, "zzz hello ");
    std::int32_t length = 0;
    kyedSSLength(set, &length);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(kyedSSMemb(circle, set), kKyEdNormal);
    EXPECT_NE(kyedPromptLog().front().keywords.find("PIck Circle Quit"), std::string::npos);
    kyedSSFree(set);
  }
  {
    KyEdTestInput input({"Quit"});
    kyedInitGet(0, "Circle Quit");
    ads_name set;
    EXPECT_EQ(kyedSSGet("_+L+.:S:K", nullptr, nullptr, nullptr, set), kKyEdCancel);
  }
  {
    KyEdTestInput input({"2,6", "Done", "Circle"});
    kyedInitGet(0, "Circle Done");
    ads_name set;
    ASSERT_EQ(kyedSSGet("_:K", nullptr, nullptr, nullptr, set), kKyEdNormal);
    std::int32_t length = 0;
    kyedSSLength(set, &length);
    EXPECT_EQ(length, 1) << "ended before Circle";
    EXPECT_EQ(input.left(), 1u);
    kyedSSFree(set);
  }
  {
    // Without ":K" and ":?" the callbacks stay silent.
    gHeard.clear();
    KyEdTestInput input({"hello", "Circle", ""});
    kyedInitGet(0, "Circle Quit");
    ads_name set;
    EXPECT_EQ(kyedSSGet(nullptr, nullptr, nullptr, nullptr, set), kKyEdError);
    EXPECT_EQ(input.rejected(), 2);
    EXPECT_TRUE(gHeard.empty());
  }
  kyedSSSetKwordCallbackPtr(nullptr);
  kyedSSSetOtherCallbackPtr(nullptr);
  kyedSSFree(gCircleSet);
}

/// A line of the plan and what a window or crossing of it should take, worked
/// out the slow, obvious way.
struct PlanLine {
  KyDbObjectId id;
  KyGePoint3d a, b;

  static bool inBox(const KyGePoint3d& p, const KyEdBox& box)
  {
    return box.min.x <= p.x && p.x <= box.max.x && box.min.y <= p.y && p.y <= box.max.y;
  }
  bool inside(const KyEdBox& box) const { return inBox(a, box) && inBox(b, box); }
  /// Meets the closed box: the boxes overlap and the box's corners do not all
  /// lie strictly on one side of the line (exact on whole coordinates).
  bool crosses(const KyEdBox& box) const
  {
    if (std::max(a.x, b.x) < box.min.x || std::min(a.x, b.x) > box.max.x ||
        std::max(a.y, b.y) < box.min.y || std::min(a.y, b.y) > box.max.y)
      return false;
    int above = 0, below = 0;
    for (const KyGePoint2d& c :
         std::array<KyGePoint2d, 4>{box.min, box.max, KyGePoint2d(box.min.x, box.max.y),
                                    KyGePoint2d(box.max.x, box.min.y)}) {
      const double side = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      above += side > 0;
      below += side < 0;
    }
    return above < 4 && below < 4;
  }
};

/// Random lines on whole coordinates, so that many touch a box's edge or
/// corner exactly, and many are level, upright or a point.
TEST(KyEdSelectionOracle, WindowAndCrossingTakeWhatABruteForceSearchTakes)
{
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  std::mt19937 random(53);
  std::uniform_int_distribution<int> coordinate(0, 40), length(-6, 6);
  const auto point = [&] { return KyGePoint3d(coordinate(random), coordinate(random), 0); };
  std::vector<PlanLine> lines;
  for (KyDbObjectId layout : {db.modelSpaceId(), db.paperSpaceId()}) {
    KyDbOpenGuard<KyDbBlockTableRecord> space(layout, KyDbOpenMode::eForWrite);
    for (int i = 0; i < 400; ++i) {
      const KyGePoint3d a = point();
      const KyGePoint3d b = a + KyGeVector3d(length(random), length(random), 0);
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::make_unique<KyDbLine>(a, b));
      // Lines of the paper space lie where the model's do and are never taken.
      if (layout == db.modelSpaceId())
        lines.push_back({id, a, b});
    }
  }
  const auto compare = [&](const char* stage) {
    SCOPED_TRACE(stage);
    for (int i = 0; i < 300; ++i) {
      const KyGePoint3d a = point(), b = point();
      const KyEdBox box{{std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.x, b.x), std::max(a.y, b.y)}};
      Ids inside, crossing;
      for (const PlanLine& line : lines) {
        if (line.inside(box))
          inside.push_back(line.id);
        if (line.crosses(box))
          crossing.push_back(line.id);
      }
      SCOPED_TRACE(testing::Message() << "box " << a.x << "," << a.y << " " << b.x << "," << b.y);
      ASSERT_EQ(kyedSelectWindow(db, a, b), inside);
      ASSERT_EQ(kyedSelectCrossing(db, b, a), crossing);
    }
  };
  compare("asBuilt");
  // Moved and erased lines reach the index through its reactor, not a rebuild.
  for (std::size_t i = 0; i < lines.size(); i += 3) {
    KyDbOpenGuard<KyDbLine> line(lines[i].id, KyDbOpenMode::eForWrite);
    lines[i].a = point();
    lines[i].b = point();
    line->setStartPoint(lines[i].a);
    line->setEndPoint(lines[i].b);
  }
  for (std::size_t i = 1; i < lines.size(); i += 7)
    KyDbOpenGuard<KyDbLine>(lines[i].id, KyDbOpenMode::eForWrite)->erase();
  std::erase_if(lines, [](const PlanLine& line) { return line.id.isErased(); });
  compare("afterChanges");
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

double cross(const KyGeVector2d& a, const KyGeVector2d& b)
{
  return a.x * b.y - a.y * b.x;
}

/// The part of the convex polygon on the left of the line through `from`
/// along `along`, edges included.
std::vector<KyGePoint2d> leftPart(const std::vector<KyGePoint2d>& polygon, const KyGePoint2d& from,
                                  const KyGeVector2d& along)
{
  std::vector<KyGePoint2d> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const KyGePoint2d& p = polygon[i];
    const KyGePoint2d& q = polygon[(i + 1) % polygon.size()];
    const double sp = cross(along, p - from), sq = cross(along, q - from);
    if (sp >= 0)
      kept.push_back(p);
    if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0))
      kept.push_back(p + (q - p) * (sp / (sp - sq)));
  }
  return kept;
}

double distanceToSegment(const KyGePoint2d& p, const KyGePoint2d& a, const KyGePoint2d& b)
{
  const KyGeVector2d along = b - a;
  const double length2 = along.x * along.x + along.y * along.y;
  const double t =
      length2 == 0 ? 0
                   : std::clamp(((p - a).x * along.x + (p - a).y * along.y) / length2, 0.0, 1.0);
  return (a + along * t - p).length();
}

/// The circle meets a closed convex polygon (one that holds the centre, or
/// none, as `holdsCenter` says) when the polygon comes no further from the
/// centre than the radius and reaches at least as far.
bool circleMeetsConvex(const std::vector<KyGePoint2d>& polygon, bool holdsCenter,
                       const KyGePoint2d& center, double radius)
{
  if (polygon.empty())
    return false;
  double nearest = holdsCenter ? 0.0 : std::numeric_limits<double>::infinity(), furthest = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    nearest =
        std::min(nearest, distanceToSegment(center, polygon[i], polygon[(i + 1) % polygon.size()]));
    furthest = std::max(furthest, (polygon[i] - center).length());
  }
  // Where a circle of whole coordinates touches exactly, the sums round by
  // far less; a random end of an arc is hardly ever as near without touching.
  return nearest <= radius + 1e-11 && radius <= furthest + 1e-11;
}

/// The arc meets the box where its circle meets the part of the box within
/// the wedge its ends cut from the centre; a wedge over half a turn is two.
bool arcMeetsBox(const KyEdBox& box, const KyGePoint2d& center, double radius, double start,
                 double sweep)
{
  if (sweep > std::numbers::pi)
    return arcMeetsBox(box, center, radius, start, sweep / 2) ||
           arcMeetsBox(box, center, radius, start + sweep / 2, sweep / 2);
  std::vector<KyGePoint2d> polygon = {box.min, KyGePoint2d(box.max.x, box.min.y), box.max,
                                      KyGePoint2d(box.min.x, box.max.y)};
  const bool holdsCenter = PlanLine::inBox({center.x, center.y, 0}, box);
  if (sweep < 2 * std::numbers::pi) {
    polygon = leftPart(polygon, center, {std::cos(start), std::sin(start)});
    polygon = leftPart(polygon, center, {-std::cos(start + sweep), -std::sin(start + sweep)});
  }
  return circleMeetsConvex(polygon, holdsCenter, center, radius);
}

/// The handles of the ids, which tell a failed comparison's entities apart.
std::vector<std::string> handlesOf(const Ids& ids)
{
  std::vector<std::string> handles;
  for (KyDbObjectId id : ids)
    handles.push_back(id.handle().text());
  return handles;
}

/// An entity of the plan and whether it meets a box, worked out the slow,
/// obvious way.
struct PlanCurve {
  KyDbObjectId id;
  std::function<bool(const KyEdBox&)> crosses;
};

/// Random entities of one kind about whole coordinates, so that many touch a
/// box's edge or corner exactly.
struct CurveCase {
  const char* name;
  std::function<PlanCurve(KyDbBlockTableRecord&, std::mt19937&)> add;
};

KyDbObjectId appendTo(KyDbBlockTableRecord& space, std::unique_ptr<KyDbEntity> entity)
{
  KyDbObjectId id;
  space.appendKyDbEntity(id, std::move(entity));
  return id;
}

int whole(std::mt19937& random, int from, int to)
{
  return std::uniform_int_distribution<int>(from, to)(random);
}

double angle(std::mt19937& random)
{
  return std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(random);
}

PlanCurve addCircle(KyDbBlockTableRecord& space, std::mt19937& random)
{
  const KyGePoint2d center(whole(random, 0, 40), whole(random, 0, 40));
  const double radius = whole(random, 1, 8);
  return {appendTo(space, std::make_unique<KyDbCircle>(KyGePoint3d(center.x, center.y, 0),
                                                       KyGeVector3d::kZAxis, radius)),
          [=](const KyEdBox& box) { return arcMeetsBox(box, center, radius, 0, 7); }};
}

PlanCurve addArc(KyDbBlockTableRecord& space, std::mt19937& random)
{
  const KyGePoint2d center(whole(random, 0, 40), whole(random, 0, 40));
  const double radius = whole(random, 1, 8), start = angle(random), end = angle(random);
  const double sweep = end > start ? end - start : end - start + 2 * std::numbers::pi;
  return {appendTo(space, std::make_unique<KyDbArc>(KyGePoint3d(center.x, center.y, 0),
                                                    KyGeVector3d::kZAxis, radius, start, end)),
          [=](const KyEdBox& box) { return arcMeetsBox(box, center, radius, start, sweep); }};
}

/// Up to six vertices, some segments straight, some bulged either way, some closed.
PlanCurve addPolyline(KyDbBlockTableRecord& space, std::mt19937& random)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  KyGePoint2d at(whole(random, 0, 40), whole(random, 0, 40));
  const int count = whole(random, 1, 6);
  for (int i = 0; i < count; ++i) {
    const double bulge =
        whole(random, 0, 1) ? 0.0 : std::uniform_real_distribution<double>(-2, 2)(random);
    polyline->addVertexAt(unsigned(i), at, bulge);
    at += KyGeVector2d(whole(random, -6, 6), whole(random, -6, 6));
  }
  polyline->setClosed(whole(random, 0, 2) == 0);
  std::vector<std::pair<PlanLine, KyDbBulgeArc>> segments;
  const auto& vertices = polyline->vertices();
  const std::size_t ends = polyline->isClosed() ? vertices.size() : vertices.size() - 1;
  for (std::size_t i = 0; i < std::max<std::size_t>(ends, 1); ++i) {
    const auto& from = vertices[i];
    const KyGePoint2d to = vertices[(i + 1) % vertices.size()].point;
    KyDbBulgeArc arc;
    if (!kydbBulgeArc(from.point, to, from.bulge, arc))
      arc.radius = 0; // straight
    segments.push_back({{{}, {from.point.x, from.point.y, 0}, {to.x, to.y, 0}}, arc});
  }
  return {appendTo(space, std::move(polyline)), [segments](const KyEdBox& box) {
            return std::ranges::any_of(segments, [&](const auto& segment) {
              const auto& [line, arc] = segment;
              // An arc runs through its vertices exactly, however its wedge rounds.
              if (arc.radius == 0 || PlanLine::inBox(line.a, box) || PlanLine::inBox(line.b, box))
                return line.crosses(box);
              // A clockwise arc runs over the counter-clockwise one from its end.
              const KyGePoint3d& from = arc.counterClockwise ? line.a : line.b;
              return arcMeetsBox(box, arc.center, arc.radius,
                                 std::atan2(from.y - arc.center.y, from.x - arc.center.x),
                                 arc.angle);
            });
          }};
}

/// Stretches of parameter, each from `first` to `second`.
using Stretches = std::vector<std::pair<double, double>>;

/// Where along the arc from `from` through `sweep` the coordinate
/// `middle + reach cos(t - phase)` stays between `low` and `high`: where the
/// cosine lies between two values its angle lies in two stretches.
Stretches within(double middle, double reach, double phase, double low, double high, double from,
                 double sweep)
{
  const double p = (low - middle) / reach, q = (high - middle) / reach;
  if (p > 1 || q < -1)
    return {};
  const double near = std::acos(std::min(q, 1.0)), far = std::acos(std::max(p, -1.0));
  Stretches found;
  for (const double start : {phase + near, phase - far}) {
    const double turn = 2 * std::numbers::pi;
    const double at = start - from - turn * std::floor((start - from) / turn);
    for (const double shifted : {at, at - turn})
      if (shifted <= sweep && shifted + (far - near) >= 0)
        found.push_back({std::max(shifted, 0.0), std::min(shifted + (far - near), sweep)});
  }
  return found;
}

PlanCurve addEllipse(KyDbBlockTableRecord& space, std::mt19937& random)
{
  const KyGePoint3d center(whole(random, 0, 40), whole(random, 0, 40), 0);
  const double length = std::uniform_real_distribution<double>(1, 8)(random), turn = angle(random);
  const KyGeVector3d major(length * std::cos(turn), length * std::sin(turn), 0);
  const double ratio = std::uniform_real_distribution<double>(0.2, 1)(random);
  auto ellipse = std::make_unique<KyDbEllipse>(center, KyGeVector3d::kZAxis, major, ratio,
                                               angle(random), angle(random));
  double from = 0, to = 0;
  ellipse->getStartParam(from);
  ellipse->getEndParam(to);
  const KyGeVector3d minor = ellipse->minorAxis();
  return {appendTo(space, std::move(ellipse)), [=](const KyEdBox& box) {
            // x = centre + major.x cos t + minor.x sin t, and so for y.
            const Stretches across =
                within(center.x, std::hypot(major.x, minor.x), std::atan2(minor.x, major.x),
                       box.min.x, box.max.x, from, to - from);
            const Stretches up =
                within(center.y, std::hypot(major.y, minor.y), std::atan2(minor.y, major.y),
                       box.min.y, box.max.y, from, to - from);
            for (const auto& [a, b] : across)
              for (const auto& [c, d] : up)
                if (std::max(a, c) <= std::min(b, d) + 1e-12)
                  return true;
            return false;
          }};
}

/// Crossing boxes take a curve only where the curve itself runs, not the
/// area it bounds: a box inside a circle takes nothing.
TEST(KyEdSelectionOracle, CrossingTakesTheCurvesABruteForceSearchTakes)
{
  const CurveCase cases[] = {
      {"circles", addCircle},
      {"arcs", addArc},
      {"polylinesWithBulges", addPolyline},
      {"ellipses", addEllipse},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase db;
    hostApplicationServices()->setWorkingDatabase(&db);
    std::mt19937 random(53);
    std::vector<PlanCurve> curves;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
      for (int i = 0; i < 300; ++i)
        curves.push_back(c.add(*space.get(), random));
    }
    for (int i = 0; i < 300; ++i) {
      const KyGePoint3d a(whole(random, 0, 40), whole(random, 0, 40), 0);
      const KyGePoint3d b(whole(random, 0, 40), whole(random, 0, 40), 0);
      const KyEdBox box{{std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.x, b.x), std::max(a.y, b.y)}};
      std::vector<std::string> crossing;
      for (const PlanCurve& curve : curves)
        if (curve.crosses(box))
          crossing.push_back(curve.id.handle().text());
      SCOPED_TRACE(testing::Message() << "box " << a.x << "," << a.y << " " << b.x << "," << b.y);
      ASSERT_EQ(handlesOf(kyedSelectCrossing(db, a, b)), crossing);
    }
    hostApplicationServices()->setWorkingDatabase(nullptr);
  }
}

TEST_F(KyEdSelectionTest, NestedPickReachesIntoReferences)
{
  KyDbObjectId blockId, inner;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("DOOR");
    blocks->add(std::move(record), blockId);
    KyDbOpenGuard<KyDbBlockTableRecord> door(blockId, KyDbOpenMode::eForWrite);
    door->appendKyDbEntity(inner,
                           std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  }
  const KyDbObjectId reference =
      add(std::make_unique<KyDbBlockReference>(KyGePoint3d(200, 0, 0), blockId));
  const auto pick = kyedSelectNested(mDb, {200.5, 0, 0});
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->entity, inner);
  EXPECT_EQ(pick->containers, Ids{reference});
  KyGePoint3d origin;
  EXPECT_TRUE(origin.transformBy(pick->transform).isEqualTo({200, 0, 0}));
  EXPECT_FALSE(kyedSelectNested(mDb, {300, 0, 0}));
}

} // namespace

namespace {

/// The active view of the drawing centred on (15, 10), 45 wide and 30 high
/// (900 x 600 pixels of 0.05), looking along `direction`.
void showView(KyDbDatabase& db, const KyGeVector3d& direction)
{
  KyDbOpenGuard<KyDbViewportTable> viewports(db.viewportTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId active;
  ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
  KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
  view->setCenterPoint({15, 10});
  view->setHeight(30);
  view->setWidth(45);
  view->setViewDirection(direction);
}

TEST(KyEdPixelToWorld, APixelOfTheViewIsItsPointOfTheWorldFromTheTopLeft)
{
  struct Case {
    const char* name;
    KyGeVector3d direction;
    int x, y;
    KyGePoint3d world;
  };
  const Case cases[] = {
      {"PlanTopLeft", KyGeVector3d::kZAxis, 0, 0, {-7.5, 25, 0}},
      {"PlanBottomRight", KyGeVector3d::kZAxis, 900, 600, {37.5, -5, 0}},
      {"PlanCentre", KyGeVector3d::kZAxis, 450, 300, {15, 10, 0}},
      {"FrontTopLeft", {0, -1, 0}, 0, 0, {-7.5, 0, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase db;
    hostApplicationServices()->setWorkingDatabase(&db);
    showView(db, c.direction);
    KyGePoint3d world;
    ASSERT_TRUE(kyedCoordFromPixelToWorld(c.x, c.y, world));
    EXPECT_NEAR(world.distanceTo(c.world), 0.0, 1e-9)
        << world.x << " " << world.y << " " << world.z;
  }
  hostApplicationServices()->setWorkingDatabase(nullptr);
  KyGePoint3d untouched(1, 2, 3);
  EXPECT_FALSE(kyedCoordFromPixelToWorld(0, 0, untouched)) << "no drawing, no view";
  EXPECT_EQ(untouched, KyGePoint3d(1, 2, 3));
}

} // namespace
