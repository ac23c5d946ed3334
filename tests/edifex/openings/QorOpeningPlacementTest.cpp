// QorOpeningPlacementTest.cpp - the thirds rule and the free span between
// neighbours, on their own, on a wall holding doors and windows and on a
// space boundary's edges.
#include <gtest/gtest.h>

#include <utility>

#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorOpeningPlacement.h"

namespace {

// One row of the thirds table. The justification must be 1 when the opening keeps the insert
// offset from the span's start, 0 when it is centred and 2 when it keeps the offset from the
// span's end. The name becomes part of the test's name, so it must be unique and hold no spaces.
struct ThirdsCase {
  const char* name;
  double cursor;
  double location;
  int justification;
  // True once the cursor has reached the centre of the opening as placed, not of the span: in the
  // first third that centre is 15 + 45 = 60, so a cursor at 60 gives true; in the last it is 195 +
  // 45 = 240, so 201 gives false.
  bool pastCentre;
};
// A span 300 long, an opening 90 wide, an insert offset of 15.
const ThirdsCase kThirdsCases[] = {
    {"firstThirdBeforeTheCentre", 20, 15, 1, false},
    {"firstThirdPastTheCentre", 70, 15, 1, true},
    {"firstThirdAtTheCentre", 60, 15, 1, true},
    {"exactlyOneThirdIsCentred", 100, 105, 0, false},
    {"middleThirdPastTheCentre", 160, 105, 0, true},
    {"exactlyTwoThirdsIsCentred", 200, 105, 0, true},
    {"lastThirdBeforeTheCentre", 201, 195, 2, false},
    {"lastThirdPastTheCentre", 250, 195, 2, true},
};
class QorOpeningThirds : public ::testing::TestWithParam<ThirdsCase> {};

TEST_P(QorOpeningThirds, LocationJustificationAndSide)
{
  const ThirdsCase& c = GetParam();
  // The thirds of 300 meet at 100 and 200, and both limits belong to the middle one. The possible
  // starts are 15, (300 - 90) / 2 = 105 and 300 - 15 - 90 = 195.
  const QorThirdsPlacement got = qorPlaceByThirds(300, c.cursor, 90, 15);
  EXPECT_DOUBLE_EQ(got.location, c.location);
  EXPECT_EQ(got.justification, c.justification);
  EXPECT_EQ(got.pastCentre, c.pastCentre);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningThirds, ::testing::ValuesIn(kThirdsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpanCase {
  const char* name;
  // Each neighbour is a centre and a width, so {600, 100} takes up 550 to 650. The list needs no
  // order: one row has 800 before 600 and still yields 550.
  std::vector<QorSpanNeighbour> neighbours;
  double cursor;
  double lo, hi;
};
// A neighbour centred on an end of the span is skipped, with a tolerance between 1e-9 and 1e-6 as
// the two rows near 1000 show. In the last row the neighbour fills 0 to 100 ahead of a cursor at
// -100, which would leave 0 to 0, so the whole span comes back.
const SpanCase kSpanCases[] = {
    {"noNeighbour", {}, 300, 0, 1000},
    {"oneAfterTheCursor", {{600, 100}}, 300, 0, 550},
    {"oneBeforeTheCursor", {{100, 100}}, 300, 150, 1000},
    {"theNearestOnEachSideWins", {{100, 100}, {200, 50}, {800, 100}, {600, 100}}, 300, 225, 550},
    {"oneCentredAtTheStartIsIgnored", {{0, 100}}, 300, 0, 1000},
    {"oneCentredAtTheEndIsIgnored", {{1000 - 1e-9, 100}}, 300, 0, 1000},
    {"oneJustOffTheEndCounts", {{1000 - 1e-6, 100}}, 300, 0, 950 - 1e-6},
    {"nothingLeftKeepsTheSpan", {{50, 100}}, -100, 0, 1000},
};
class QorOpeningFreeSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(QorOpeningFreeSpan, NeighboursBoundTheCursorsSide)
{
  const SpanCase& c = GetParam();
  const QorOpeningSpan got = qorLimitToFreeSpan({0, 1000}, c.cursor, c.neighbours);
  EXPECT_NEAR(got.lo, c.lo, 1e-9);
  EXPECT_NEAR(got.hi, c.hi, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningFreeSpan, ::testing::ValuesIn(kSpanCases),
                         [](const auto& info) { return std::string(info.param.name); });

class QorOpeningPlacementTest : public QorEdifexDocumentTest {
protected:
  // The wall runs 3000 along X from the origin, so an offset along it equals the world x. Failures
  // go through EXPECT because ASSERT needs a function that returns void.
  KyDbObjectId addWall()
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, 0, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  /// An opening in the wall, its start side `along` from the wall's start.
  template <class Opening>
  KyDbObjectId addOpening(KyDbObjectId wall, double along, double width, double sill,
                          double frame = 0.0)
  {
    auto opening = std::make_unique<Opening>();
    EXPECT_EQ(opening->setWidth(width), Kymo::eOk);
    EXPECT_EQ(opening->setFrameWidth(frame), Kymo::eOk);
    const KyDbObjectId id = add(std::move(opening));
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(along);
    anchor->zAnchor().setOffset(sill);
    KyDbOpenGuard<Opening> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  std::vector<QorSpanNeighbour> neighbours(KyDbObjectId wall, double bottom, double top)
  {
    KyDbOpenGuard<QorDbWall> opened(wall, KyDbOpenMode::eForRead);
    return qorWallSpanNeighbours(*opened.get(), bottom, top);
  }
};

TEST_F(QorOpeningPlacementTest, AWindowBesideTheDoorLimitsItsSpanOneAboveItDoesNot)
{
  const KyDbObjectId wall = addWall();
  addOpening<QorDbWindow>(wall, 2000, 1000, 900); // 900 to 2100: beside a door
  addOpening<QorDbWindow>(wall, 500, 800, 2200);  // above a door of 2100
  // The window from 900 to 2100 shares heights with a door from 0 to 2100; the one with its sill
  // at 2200 starts above it. The one found has its centre at 2000 + 1000 / 2 = 2500.
  const std::vector<QorSpanNeighbour> found = neighbours(wall, 0, 2100);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].centre, 2500, 1e-9);
  EXPECT_NEAR(found[0].width, 1000, 1e-9);
  const QorOpeningSpan span = qorLimitToFreeSpan({0, 3000}, 1000, found);
  EXPECT_NEAR(span.hi, 2000, 1e-9);
  EXPECT_NEAR(span.lo, 0, 1e-9);
}

// A window assembly in the wall is a neighbour as an opening of its size is.
TEST_F(QorOpeningPlacementTest, AWindowAssemblyBesideTheDoorLimitsItsSpan)
{
  const KyDbObjectId wall = addWall();
  auto assembly = std::make_unique<QorDbWindowAssembly>();
  ASSERT_EQ(assembly->setWidth(800), Kymo::eOk);
  ASSERT_EQ(assembly->setHeight(1200), Kymo::eOk);
  const KyDbObjectId id = add(std::move(assembly));
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  anchor->setCurve(wall);
  anchor->xAnchor().setOffset(1800);
  anchor->zAnchor().setOffset(900);
  {
    KyDbOpenGuard<QorDbWindowAssembly> opened(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  const std::vector<QorSpanNeighbour> found = neighbours(wall, 0, 2100);
  ASSERT_EQ(found.size(), 1u);
  // The centre is 1800 + 800 / 2 = 2200 along the wall. In height the assembly fills 900 to 2100,
  // so the range from 2200 up misses it.
  EXPECT_NEAR(found[0].centre, 2200, 1e-9);
  EXPECT_NEAR(found[0].width, 800, 1e-9);
  EXPECT_TRUE(neighbours(wall, 2200, 3000).empty()) << "a door above its head is not limited";
}

TEST_F(QorOpeningPlacementTest, ANeighboursFrameMeasuredInsideIsLeftOutOfItsWidth)
{
  const KyDbObjectId wall = addWall();
  // 1000 wide inside a frame of 50: 1100 overall, from 2000 to 3100... its
  // measured opening from 2050 to 3050.
  addOpening<QorDbWindow>(wall, 1500, 1000, 900, 50);
  const std::vector<QorSpanNeighbour> found = neighbours(wall, 0, 2100);
  ASSERT_EQ(found.size(), 1u);
  // The opening starts at 1500 and its measured part one frame later at 1550, so the centre is
  // 1550 + 500 = 2050.
  EXPECT_NEAR(found[0].centre, 2050, 1e-9);
  EXPECT_NEAR(found[0].width, 1000, 1e-9);
}

TEST_F(QorOpeningPlacementTest, RangesThatOnlyTouchStillOverlap)
{
  const KyDbObjectId wall = addWall();
  addOpening<QorDbWindow>(wall, 2000, 1000, 2100); // its sill at the door's head
  // The window fills 2100 to 3300. A range ending exactly at 2100 counts as overlapping, while a
  // gap of 0.001 below the sill or above the head does not, so any slack in the comparison must
  // stay under 0.001.
  EXPECT_EQ(neighbours(wall, 0, 2100).size(), 1u);
  EXPECT_EQ(neighbours(wall, 0, 2099.999).size(), 0u);
  EXPECT_EQ(neighbours(wall, 3300.001, 4000).size(), 0u) << "its head is at 3300";
}

TEST_F(QorOpeningPlacementTest, ADoorBelowAWindowsSillLimitsItsSpan)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addOpening<QorDbDoor>(wall, 500, 900, 0);
  // Checks the premise of the test: a door lower than 900 would end below the window's range and
  // could not be found.
  ASSERT_GT(KyDbOpenGuard<QorDbDoor>(door, KyDbOpenMode::eForRead)->overallHeight(), 900.0);
  // A window from 900 up meets the door's top part.
  const std::vector<QorSpanNeighbour> found = neighbours(wall, 900, 2100);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].centre, 950, 1e-9);
}

// Two parallel edges 3000 apart, ids 1 and 2, in a boundary moved 1000 up y.
class QorOpeningOnBoundaryTest : public QorOpeningPlacementTest {
protected:
  void SetUp() override
  {
    QorOpeningPlacementTest::SetUp();
    auto made = std::make_unique<QorDbSpaceBoundary>();
    std::vector<QorBoundaryEdge> edges(2);
    ASSERT_EQ(edges[0].setLine({0, 0}, {4000, 0}), Kymo::eOk);
    ASSERT_EQ(edges[1].setLine({0, 3000}, {4000, 3000}), Kymo::eOk);
    ASSERT_EQ(made->appendEdges(edges), Kymo::eOk);
    // After the move the edges lie at y 1000 and y 4000. The tests pass points in drawing
    // coordinates, so a search that left out this shift would find other distances.
    ASSERT_EQ(made->transformBy(KyGeMatrix3d::translation({0, 1000, 0})), Kymo::eOk);
    mBoundary = add(std::move(made));
  }
  // Stands an opening on the edge with the given id, `along` from its start and `up` in height. An
  // id the boundary lacks is accepted as well: a test below uses edge 3 and setEdgeId() must still
  // return eOk.
  template <class Opening>
  void addOnEdge(int edgeId, double along, double up, double width, double frame)
  {
    auto opening = std::make_unique<Opening>();
    EXPECT_EQ(opening->setWidth(width), Kymo::eOk);
    EXPECT_EQ(opening->setFrameWidth(frame), Kymo::eOk);
    const KyDbObjectId id = add(std::move(opening));
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToSpaceBoundary>();
    EXPECT_EQ(anchor->setBoundary(mBoundary), Kymo::eOk);
    EXPECT_EQ(anchor->setEdgeId(edgeId), Kymo::eOk);
    EXPECT_EQ(anchor->setOffsets(along, 0, up), Kymo::eOk);
    KyDbOpenGuard<Opening> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  KyDbObjectId mBoundary;
};

TEST_F(QorOpeningOnBoundaryTest, TheEdgeNearestAPointInTheBoundarysPlaneTakesItTheFirstOnATie)
{
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(mBoundary, KyDbOpenMode::eForRead);
  ASSERT_TRUE(boundary);
  // Edge 1 is 100 away here and edge 2 is 2900 away. At y 2500 both are 1500 away and the first
  // wins; at 2501 it is 1501 against 1499, so edge 2 takes it.
  EXPECT_EQ(qorNearestBoundaryEdge(*boundary.get(), {1000, 1100, 0}), 1);
  EXPECT_EQ(qorNearestBoundaryEdge(*boundary.get(), {1000, 3900, 800}), 2) << "height aside";
  EXPECT_EQ(qorNearestBoundaryEdge(*boundary.get(), {1000, 2500, 0}), 1) << "as near as both";
  EXPECT_EQ(qorNearestBoundaryEdge(*boundary.get(), {1000, 2501, 0}), 2);
  const QorBoundaryEdge* second = std::as_const(*boundary.get()).edgeById(2);
  ASSERT_NE(second, nullptr);
  // The point is taken straight onto the edge: lying 50 off it in y changes nothing, and x 1200
  // gives 1200.
  EXPECT_NEAR(qorDistanceAlongEdge(*boundary.get(), *second, {1200, 3950, 0}), 1200, 1e-9);
  EXPECT_EQ(qorNearestBoundaryEdge(QorDbSpaceBoundary(), {0, 0, 0}), 0) << "no edge";
}

// The index finds what the scan of every edge finds, the first of equally
// near ones too, and is built anew for another boundary.
TEST_F(QorOpeningOnBoundaryTest, TheEdgeIndexFindsTheEdgeTheScanFinds)
{
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(mBoundary, KyDbOpenMode::eForRead);
  ASSERT_TRUE(boundary);
  QorBoundaryEdgeIndex index;
  // The last two points lie beyond the edges, which span x 0 to 4000, so the distance runs to an
  // edge's end. At x -5000 both ends are 5000 off in x, and y decides: from 2400 it is 1400 to
  // edge 1 and 1600 to edge 2.
  for (const KyGePoint3d& point :
       {KyGePoint3d(1000, 1100, 0), KyGePoint3d(1000, 3900, 800), KyGePoint3d(1000, 2500, 0),
        KyGePoint3d(1000, 2501, 0), KyGePoint3d(-5000, 2400, 0), KyGePoint3d(9000, 2600, 0)}) {
    SCOPED_TRACE(point.y);
    EXPECT_EQ(index.nearestEdge(*boundary.get(), point),
              qorNearestBoundaryEdge(*boundary.get(), point));
  }
  // A boundary of one edge far off, and one without edges.
  auto other = std::make_unique<QorDbSpaceBoundary>();
  std::vector<QorBoundaryEdge> edges(1);
  ASSERT_EQ(edges[0].setLine({0, 50000}, {10, 50000}), Kymo::eOk);
  ASSERT_EQ(other->appendEdges(edges), Kymo::eOk);
  const KyDbObjectId otherId = add(std::move(other));
  KyDbOpenGuard<QorDbSpaceBoundary> opened(otherId, KyDbOpenMode::eForRead);
  EXPECT_EQ(index.nearestEdge(*opened.get(), {1000, 1100, 0}),
            std::as_const(*opened.get()).edgeAt(0)->id());
  QorDbSpaceBoundary none;
  EXPECT_EQ(index.nearestEdge(none, {0, 0, 0}), 0);
}

TEST_F(QorOpeningOnBoundaryTest, NeighboursAreTheOpeningsOnTheSameEdgeAtAnyHeight)
{
  // 1000 wide inside a frame of 50, high up on edge 1: measured from 1050 to 2050.
  addOnEdge<QorDbWindow>(1, 1000, 2500, 1000, 50);
  addOnEdge<QorDbDoor>(2, 500, 0, 900, 0);
  const KyDbObjectId wall = addWall();
  addOpening<QorDbDoor>(wall, 500, 900, 0);
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(mBoundary, KyDbOpenMode::eForRead);
  // The door on edge 2 and the door in the wall must both stay out. No height range is passed, so
  // the window 2500 up counts too; its centre is 1000 + 50 + 500 = 1550.
  const std::vector<QorSpanNeighbour> found = qorBoundarySpanNeighbours(*boundary.get(), 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].centre, 1550, 1e-9);
  EXPECT_NEAR(found[0].width, 1000, 1e-9);
  EXPECT_EQ(qorBoundarySpanNeighbours(*boundary.get(), 2).size(), 1u);
  EXPECT_TRUE(qorBoundarySpanNeighbours(*boundary.get(), 3).empty()) << "an edge it has not";
}

// An opening whose anchor names an edge the boundary no longer has stands
// on nothing: that edge has no neighbours.
TEST_F(QorOpeningOnBoundaryTest, AnEdgeTheBoundaryLacksHasNoNeighbours)
{
  addOnEdge<QorDbWindow>(3, 1000, 0, 1000, 0);
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(mBoundary, KyDbOpenMode::eForRead);
  // The window's anchor does name edge 3, so comparing ids alone would return it; the result must
  // also depend on the boundary having that edge.
  EXPECT_TRUE(qorBoundarySpanNeighbours(*boundary.get(), 3).empty());
}

} // namespace
