// QorWallOpeningsTest.cpp - doors, windows and openings anchored in walls:
// where they stand along and up the wall, the gaps they leave in its plan
// bands, the holes in its solids, and how they stay put as the wall changes.
#include "QorWallOpenings.h"
#include <functional>
#include <numbers>
#include <optional>
#include <random>

#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbProfileDef.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDict.h"
#include "QorEdifexElements.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeCurveSampling.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGridAssemblyDispProps.h"
#include "QorGridAssemblyDisplay.h"
#include "QorOpeningDispProps.h"
#include "QorSpaces.h"
#include "QorStreamKymo.h"
#include "QorWallBody.h"
#include "QorWallPlan.h"
#include "QorWallPlanCache.h"

namespace {

// The tests in this fixture share the one drawing mDb and pass objects around as ids. Helpers open
// what they need through a guard that closes at the end of its scope, so a test must close its own
// write guard, usually by an inner block, before it calls a helper that opens the same object. The
// expected numbers rest on default sizes that the helpers leave unset, so changing such a default
// moves many results at once.
class QorWallOpeningsTest : public QorEdifexTestDrawing {
protected:
  /// A straight wall 4000 long along X from (0, y), 200 wide, 2500 high.
  KyDbObjectId addWall(double y = 0)
  {
    // Only the line and the width are set here. The height of 2500 and the baseline on the wall's
    // left face are defaults of the wall, and the volumes and the band from y 0 to -200 used
    // further down depend on them.
    auto wall = std::make_unique<QorDbWall>();
    EXPECT_EQ(wall->setLine({0, y, 0}, {4000, y, 0}, {0, 0, 1}), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    return id;
  }
  /// The element appended, then anchored to the wall with its start side
  /// `along` from the wall's start and its sill `sill` up.
  template <class T>
  KyDbObjectId anchorIn(KyDbObjectId wallId, std::unique_ptr<T> element, double along, double sill)
  {
    // The element goes into model space first because it is opened again by id to receive its
    // anchor. After the move the caller's pointer is empty, and the returned id is the way back to
    // the element.
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(element), id, &mDb), Kymo::eOk);
    // Base reference and justification keep their defaults, which measure from the wall's start to
    // the element's start side. That is why an offset of 1200 puts the near jamb 1200 along, and
    // why tests for other references must change the anchor afterwards.
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    EXPECT_EQ(anchor->setCurve(wallId), Kymo::eOk);
    anchor->xAnchor().setOffset(along);
    anchor->zAnchor().setOffset(sill);
    // Opening the element as QorDbGeo lets one helper anchor doors, windows, assemblies and plain
    // openings alike. The anchor is filled in completely before setAnchor takes ownership of it,
    // since the local pointer is gone after the move.
    KyDbOpenGuard<QorDbGeo> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  /// The 900 door in a frame of 50 measured inside, 1200 along.
  KyDbObjectId addDoor(KyDbObjectId wallId)
  {
    // The door keeps its default size, and the frame adds to it because the size is measured
    // inside: 50 + 900 + 50 gives 1000 along the wall, from 1200 to 2200. In height there is one
    // frame piece, at the head, so the gap ends at 2150.
    auto door = std::make_unique<QorDbDoor>();
    EXPECT_EQ(door->setFrameWidth(50), Kymo::eOk);
    return anchorIn(wallId, std::move(door), 1200, 0);
  }
  KyDbObjectId addWindow(KyDbObjectId wallId, double along, double sill)
  {
    // The window keeps its default size of 1000 by 1200 without a frame. With a sill of 900 it
    // reaches from 900 to 2100, so the usual plan cut at 1000 passes through it.
    return anchorIn(wallId, std::make_unique<QorDbWindow>(), along, sill);
  }
  /// A 1500 x 1200 window assembly of the Standard style, laid out; in the
  /// wall `along` from its start and `sill` up, or on its own without one.
  KyDbObjectId addAssembly(KyDbObjectId wallId, double along, double sill)
  {
    // Size and style are set before the element is placed, and the layout is made last, when the
    // assembly already has its place in the wall. An assembly that was never laid out has no
    // pieces, and then gives no sill either.
    auto assembly = std::make_unique<QorDbWindowAssembly>();
    EXPECT_EQ(assembly->setWidth(1500), Kymo::eOk);
    EXPECT_EQ(assembly->setHeight(1200), Kymo::eOk);
    QorDictWindowAssemblyStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    EXPECT_EQ(assembly->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
    KyDbObjectId id;
    if (wallId.isNull())
      EXPECT_EQ(qorAppendToModelSpace(std::move(assembly), id, &mDb), Kymo::eOk);
    else
      id = anchorIn(wallId, std::move(assembly), along, sill);
    KyDbOpenGuard<QorDbWindowAssembly> laid(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(laid->updateLayout(), Kymo::eOk);
    return id;
  }
  std::vector<QorWallOpeningSpan> spansOf(KyDbObjectId wallId)
  {
    // A wall that can't be opened gives an empty list, so a test fails on its size check and
    // doesn't reach through a null pointer.
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    return wall ? qorWallOpeningSpans(*wall) : std::vector<QorWallOpeningSpan>{};
  }
  /// Where along X the span's ends stand in the world.
  std::pair<double, double> worldEnds(KyDbObjectId wallId, const QorWallOpeningSpan& span)
  {
    // Spans are measured along the baseline, so they change when the wall's start moves even if
    // the opening stays put; this turns them into world positions. Only X is returned, which suits
    // walls along X. In a wall that runs towards lower X the first value is the larger one, so
    // callers sort the pair where the wall may have turned.
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    const QorWallBaseline base = wall->baselineGeometry();
    return {base.pointAt(span.start).x, base.pointAt(span.end).x};
  }
  std::vector<QorWallPlanCell> gappedCells(KyDbObjectId wallId, double cutHeight)
  {
    // The cells come back one for each band of the wall, with their region and shown edges already
    // cut by the openings that the height meets.
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    return qorWallPlanCellsWithGaps(*wall, cutHeight);
  }
  int profileRings(KyDbObjectId wallId, double cutHeight)
  {
    // The ring count tells how many separate pieces the cut wall has in plan: 1 for a whole wall,
    // 2 once one opening splits it.
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    QorGeProfile profile;
    EXPECT_EQ(wall->getPlanProfile(cutHeight, profile), Kymo::eOk);
    return profile.numRings();
  }
  double volumeOf(KyDbObjectId wallId)
  {
    // The volume shows the holes in the solid independently of the plan, where an opening above or
    // below the cut height leaves no trace.
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    return qorWallBodies(*wall)->volume();
  }
};

/// Whether some shown edge of the cell runs across the wall at X.
bool hasJambAt(const QorWallPlanCell& cell, double x)
{
  // Both ends of the edge must lie at x, so a face that merely starts or ends there doesn't count.
  // For a gap starting at 1200 the edge from (1200, 0) to (1200, -200) qualifies. The test
  // compares world X, so it holds for walls along the X axis only.
  const double tol = 1e-6;
  return std::any_of(cell.edges.begin(), cell.edges.end(), [&](const auto& edge) {
    KyGePoint2d start, end;
    return edge->hasStartPoint(start) && edge->hasEndPoint(end) && std::abs(start.x - x) < tol &&
           std::abs(end.x - x) < tol;
  });
}

TEST_F(QorWallOpeningsTest, ADoorInsideItsFrameLeavesAGapOfItsOverallWidthWithClosedJambs)
{
  const KyDbObjectId wall = addWall();
  addDoor(wall);
  const auto spans = spansOf(wall);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_DOUBLE_EQ(spans[0].start, 1200);
  EXPECT_DOUBLE_EQ(spans[0].end, 2200);
  EXPECT_DOUBLE_EQ(spans[0].bottom, 0);
  EXPECT_DOUBLE_EQ(spans[0].top, 2150);
  const auto cells = gappedCells(wall, 1000);
  ASSERT_FALSE(cells.empty());
  for (const QorWallPlanCell& cell : cells) {
    ASSERT_TRUE(cell.region);
    // What is left are two pieces in one region, 0 to 1200 and 2200 to 4000 along the wall.
    // Together they are 1200 + 1800 = 3000 long, hence the area of 3000 by 200 in the next check.
    EXPECT_EQ(cell.region->numRings(), 2);
    EXPECT_NEAR(std::abs(cell.region->area()), 3000.0 * 200, 1e-6);
    EXPECT_TRUE(hasJambAt(cell, 1200)) << "the jamb at the start of the gap is drawn";
    EXPECT_TRUE(hasJambAt(cell, 2200));
  }
  EXPECT_EQ(profileRings(wall, 1000), 2) << "the cut through the door splits the wall";
  EXPECT_EQ(profileRings(wall, 2300), 1) << "above the head the wall is whole";
  // The hole goes through the full width of 200 and is 1000 by 2150 in elevation, which leaves 200
  // * (10,000,000 - 2,150,000) = 1,570,000,000.
  EXPECT_NEAR(volumeOf(wall), 200.0 * (4000 * 2500 - 1000 * 2150), 1e-3);
}

TEST_F(QorWallOpeningsTest, TheDoorStaysWhereItWasWhenTheWallIsLengthenedAtItsStart)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addDoor(wall);
  {
    // A negative length lengthens the wall at its start, here from x 0 back to x -500. The door
    // would slip back with the start if its offset stayed 1200, so the offset has to grow by 500
    // to 1700: -500 + 1700 is again 1200 in the world. The block closes the wall before the spans
    // are read.
    KyDbOpenGuard<QorDbWall> opened(wall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->extend(-500.0), Kymo::eOk);
  }
  const auto spans = spansOf(wall);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_DOUBLE_EQ(spans[0].start, 1700) << "measured from the new start";
  const auto [from, to] = worldEnds(wall, spans[0]);
  EXPECT_NEAR(from, 1200, 1e-9);
  EXPECT_NEAR(to, 2200, 1e-9);
  // The span is worked out from wall and anchor, while the location is the door's own. Checking
  // both catches a gap that moves without its door, though nothing here touched the door itself.
  KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForRead);
  EXPECT_NEAR(opened->location().x, 1200, 1e-9) << "the door is placed where its gap is";
  EXPECT_EQ(profileRings(wall, 1000), 2);
}

// A window assembly takes its place in the wall as an opening of its width
// and height: its gap, the hole in the wall's solid, and its place kept.
TEST_F(QorWallOpeningsTest, AWindowAssemblyLeavesItsGapAndStaysWhenTheWallIsLengthenedAtItsStart)
{
  const KyDbObjectId wall = addWall();
  auto assembly = std::make_unique<QorDbWindowAssembly>();
  ASSERT_EQ(assembly->setWidth(1500), Kymo::eOk);
  ASSERT_EQ(assembly->setHeight(1200), Kymo::eOk);
  QorDictWindowAssemblyStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(assembly->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  const KyDbObjectId id = anchorIn(wall, std::move(assembly), 1000, 900);
  {
    // The layout is made before the spans, the profile and the volume are read, and in its own
    // block so that the assembly is closed again by then.
    KyDbOpenGuard<QorDbWindowAssembly> laid(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(laid->updateLayout(), Kymo::eOk);
  }
  auto spans = spansOf(wall);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].openingId, id);
  EXPECT_DOUBLE_EQ(spans[0].start, 1000);
  EXPECT_DOUBLE_EQ(spans[0].end, 2500);
  EXPECT_DOUBLE_EQ(spans[0].bottom, 900);
  EXPECT_DOUBLE_EQ(spans[0].top, 2100);
  EXPECT_EQ(profileRings(wall, 1000), 2) << "the cut through the assembly splits the wall";
  EXPECT_EQ(profileRings(wall, 2300), 1) << "above its head the wall is whole";
  EXPECT_NEAR(volumeOf(wall), 200.0 * (4000 * 2500 - 1500 * 1200), 1e-3);
  {
    // The same lengthening as for the door: 500 more wall before the assembly turns its offset of
    // 1000 into 1500, while in the world it stays from 1000 to 2500.
    KyDbOpenGuard<QorDbWall> opened(wall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->extend(-500.0), Kymo::eOk);
  }
  spans = spansOf(wall);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_DOUBLE_EQ(spans[0].start, 1500) << "measured from the new start";
  const auto [from, to] = worldEnds(wall, spans[0]);
  EXPECT_NEAR(from, 1000, 1e-9);
  EXPECT_NEAR(to, 2500, 1e-9);
  KyDbOpenGuard<QorDbWindowAssembly> opened(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(opened->location().x, 1000, 1e-6) << "the assembly stands where its gap is";
  EXPECT_NEAR(opened->location().z, 900, 1e-6);
}

TEST_F(QorWallOpeningsTest, ReversingOrMovingTheWallKeepsTheDoorInItsPlaceInTheWall)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addDoor(wall);
  {
    // After the reverse the baseline starts at x 4000 and runs towards 0. An offset of 1200 taken
    // from there would mean 2800 down to 1800, so the anchor has to be turned as well before the
    // door is back at 1200 to 2200.
    KyDbOpenGuard<QorDbWall> opened(wall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->reverse(), Kymo::eOk);
  }
  {
    // The wall turns alone; turning the door's anchor is its reverser's part.
    KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForWrite);
    // The anchor is opened through the door, so it must be upgraded before it is changed and
    // closed through the door again. Until closeAnchor has run and the block has ended, the
    // helpers below can't count on opening it.
    auto* anchor = QorDbAnchorEntToCurve::cast(opened->openAnchor());
    ASSERT_NE(anchor, nullptr);
    EXPECT_FALSE(anchor->flipX()) << "untouched by the wall's reverse";
    ASSERT_EQ(anchor->upgradeOpen(), Kymo::eOk);
    ASSERT_EQ(anchor->reverse(), Kymo::eOk);
    opened->closeAnchor();
  }
  auto spans = spansOf(wall);
  ASSERT_EQ(spans.size(), 1u);
  // The pair isn't const because it is assigned again after the move. Its order is that of the
  // reversed baseline, the larger X first, so the checks take the smaller and the larger value and
  // ignore which end is the start.
  auto [from, to] = worldEnds(wall, spans[0]);
  EXPECT_NEAR(std::min(from, to), 1200, 1e-9);
  EXPECT_NEAR(std::max(from, to), 2200, 1e-9);
  {
    KyDbOpenGuard<QorDbWall> opened(wall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->moveBy({300, 50, 0}), Kymo::eOk);
  }
  spans = spansOf(wall);
  ASSERT_EQ(spans.size(), 1u);
  std::tie(from, to) = worldEnds(wall, spans[0]);
  EXPECT_NEAR(std::min(from, to), 1500, 1e-9) << "the door goes with its wall";
}

/// A mirror in plan about the line through `on` along `along` (a unit vector).
KyGeMatrix3d planMirror(const KyGePoint3d& on, const KyGeVector3d& along)
{
  // The frame of along, across and Z is mapped onto the same frame with across negated, which is a
  // reflection in plan that keeps heights. The vector along must have length 1 and lie in the XY
  // plane, or the result scales or tilts. With the line at y 1 along X, a point at y 0 goes to 2 *
  // 1 - 0 = 2.
  const KyGeVector3d across(-along.y, along.x, 0);
  return KyGeMatrix3d::alignCoordSys(on, along, across, KyGeVector3d::kZAxis, on, along, -across,
                                     KyGeVector3d::kZAxis);
}

struct MirrorCase {
  const char* name;
  KyGePoint3d on;
  KyGeVector3d along;
  // These are in ascending order whichever way the mirrored wall runs, since expectDoorAt sorts
  // the ends it measures before comparing.
  double doorFrom, doorTo; // the door's image along X
  KyGePoint3d location;    // the image of the door's location
};
// A mirror about y 1 leaves X alone and takes the door's location from y 0 to y 2. A mirror about
// x 3000 sends x to 6000 - x, so the ends 1200 and 2200 become 4800 and 3800. The location follows
// its own jamb from 1200 to 4800, which is the larger end and no longer the smaller.
const MirrorCase kMirrorCases[] = {
    {"aboutALineAlongTheWall", {0, 1, 0}, {1, 0, 0}, 1200, 2200, {1200, 2, 0}},
    {"aboutALineAcrossTheWall", {3000, 0, 0}, {0, 1, 0}, 3800, 4800, {4800, 0, 0}},
};
class QorWallOpeningMirrors : public QorWallOpeningsTest,
                              public ::testing::WithParamInterface<MirrorCase> {
protected:
  // This is run before and after the undo, so it takes both the place and the flip as arguments.
  // Its fatal assertions leave only this function, and the calling test goes on with its next
  // step.
  void expectDoorAt(KyDbObjectId wall, KyDbObjectId door, double from, double to,
                    const KyGePoint3d& location, bool flipped)
  {
    const auto spans = spansOf(wall);
    ASSERT_EQ(spans.size(), 1u);
    const auto [start, end] = worldEnds(wall, spans[0]);
    EXPECT_NEAR(std::min(start, end), from, 1e-9);
    EXPECT_NEAR(std::max(start, end), to, 1e-9);
    KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForRead);
    EXPECT_TRUE(opened->location().isEqualTo(location)) << "the door is placed where its gap is";
    // The flip is read from the anchor, not from the door: mirroring turns the door by changing
    // how it is anchored. The flip across the wall must stay off, because the wall's own sides
    // have already been mirrored and a second flip would put the door back on the wrong side.
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opened->anchorId(), KyDbOpenMode::eForRead);
    EXPECT_EQ(anchor->flipX(), flipped) << "the door is turned along its wall, as its image";
    EXPECT_FALSE(anchor->flipY()) << "its side of the wall went with the wall";
  }
};
TEST_P(QorWallOpeningMirrors, KeepTheDoorWhereItStoodMirroredWithTheWallAndUndoPutsItBack)
{
  const MirrorCase& c = GetParam();
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addDoor(wall);
  KyDbUndoController* undo = mDb.undoController();
  // Only the wall is transformed inside the group, yet the door's place and its anchor's flip
  // change with it. Putting the step in one group means a single undo has to take back the wall
  // and what followed from it, which the last check confirms against the first positions.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbWall> opened(wall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->transformBy(planMirror(c.on, c.along)), Kymo::eOk);
  }
  undo->endGroup();
  expectDoorAt(wall, door, c.doorFrom, c.doorTo, c.location, true);
  EXPECT_EQ(profileRings(wall, 1000), 2) << "the gap is cut where the door now is";
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  expectDoorAt(wall, door, 1200, 2200, {1200, 0, 0}, false);
}
// The case names become parts of the test names, where GoogleTest takes letters, digits and
// underscores and needs each name once per suite. New cases must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, QorWallOpeningMirrors, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct GapCase {
  const char* name;
  double sill;
  double cutHeight;
  int ringsPerBand;
};
// The window is 1200 high. With its sill at 900 it reaches to 2100 and the cut at 1000 meets it;
// with the sill exactly at 1000 the cut still counts as through it, so the lower limit is
// included. With the sill at 1100 the cut passes 100 below, and with the sill on the floor the
// window ends at 1200, 100 under the cut at 1300, so the band stays whole in both.
const GapCase kGapCases[] = {
    {"cutThroughTheWindow", 900, 1000, 2},
    {"cutAtTheSill", 1000, 1000, 2},
    {"cutBelowTheSill", 1100, 1000, 1},
    {"cutAtTheHead", 0, 1300, 1},
};
class QorWallOpeningGaps : public QorWallOpeningsTest,
                           public ::testing::WithParamInterface<GapCase> {};
TEST_P(QorWallOpeningGaps, ShowWhereTheCutPassesThroughTheWindow)
{
  const GapCase& c = GetParam();
  const KyDbObjectId wall = addWall();
  addWindow(wall, 500, c.sill); // 1000 x 1200, no frame
  for (const QorWallPlanCell& cell : gappedCells(wall, c.cutHeight))
    EXPECT_EQ(cell.region->numRings(), c.ringsPerBand);
  // The solid has its hole whether the plan shows it or not.
  EXPECT_NEAR(volumeOf(wall), 200.0 * (4000 * 2500 - 1000 * 1200), 1e-3);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallOpeningGaps, ::testing::ValuesIn(kGapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallOpeningsTest, OverlappingWindowsLeaveOneGapAndAnErasedOneNone)
{
  // The windows cover 500 to 1500 and 1200 to 2200, which together is 500 to 2200, or 1700. The
  // stretch from 1200 to 1500 must be taken away once only; subtracting the two widths separately
  // would leave 2000 by 200 where 2300 by 200 is right.
  const KyDbObjectId wall = addWall();
  addWindow(wall, 500, 900);
  const KyDbObjectId second = addWindow(wall, 1200, 900);
  for (const QorWallPlanCell& cell : gappedCells(wall, 1000)) {
    EXPECT_EQ(cell.region->numRings(), 2);
    EXPECT_NEAR(std::abs(cell.region->area()), (4000.0 - 1700) * 200, 1e-6);
  }
  {
    // Erasing the window is enough: neither the wall nor the anchor is touched. The span list must
    // drop it, and the gap must shrink back to the first window's 500 to 1500.
    KyDbOpenGuard<QorDbWindow> window(second, KyDbOpenMode::eForWrite);
    ASSERT_EQ(window->erase(), Kymo::eOk);
  }
  EXPECT_EQ(spansOf(wall).size(), 1u);
  for (const QorWallPlanCell& cell : gappedCells(wall, 1000))
    EXPECT_NEAR(std::abs(cell.region->area()), 3000.0 * 200, 1e-6);
}

// Two windows side by side, the second starting where the first ends, leave
// one gap: nothing of the wall stands between them, in a straight wall and
// along an arc.
TEST_F(QorWallOpeningsTest, TouchingWindowsShareOneGap)
{
  const KyDbObjectId straight = addWall();
  auto arc = std::make_unique<QorDbWall>();
  // The arc runs from (0, 0) through (3000, 3000) to (6000, 0), a half circle about (3000, 0) with
  // radius 3000 and a baseline of 3000 * pi, about 9425. Openings are measured along that
  // baseline.
  ASSERT_EQ(arc->setArc({0, 0, 0}, {3000, 3000, 0}, {6000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  ASSERT_EQ(arc->setWidth(200), Kymo::eOk);
  KyDbObjectId curved;
  ASSERT_EQ(qorAppendToModelSpace(std::move(arc), curved, &mDb), Kymo::eOk);
  // What the two windows take of the band: 2000 by 200, or 2000 of a half
  // circle of radius 3000.
  const auto left = [&](KyDbObjectId wallId, double full) {
    // A gap across an arc band takes the same share of its area as of its baseline, whatever the
    // radii of the two faces. For 2000 out of 3000 * pi that share is 2 / (3 * pi), about 0.212.
    // For the straight wall the lost area is simply length by width.
    return wallId == straight ? full - 2000.0 * 200 : full * (1.0 - 2.0 / (3.0 * std::numbers::pi));
  };
  for (const KyDbObjectId wallId : {straight, curved}) {
    SCOPED_TRACE(wallId == straight ? "straight" : "arc");
    addWindow(wallId, 1000, 900);
    addWindow(wallId, 2000, 900);
    const std::vector<QorWallOpeningSpan> spans = spansOf(wallId);
    ASSERT_EQ(spans.size(), 2u);
    ASSERT_NEAR(spans[0].end, spans[1].start, 1e-9) << "the windows touch";
    // A cut at 3500 is far above the windows' heads at 2100, so it gives the same cells without
    // gaps to compare with. The two lists are compared by index, which is why their sizes are
    // asserted equal first.
    const auto whole = gappedCells(wallId, 3500);
    const auto cells = gappedCells(wallId, 1000);
    ASSERT_EQ(cells.size(), whole.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(whole[i].region->numRings(), 1);
      EXPECT_EQ(cells[i].region->numRings(), 2) << "the wall before and after the gap";
      const double full = std::abs(whole[i].region->area());
      EXPECT_NEAR(std::abs(cells[i].region->area()), left(wallId, full), 0.005 * full);
    }
  }
}

/// What a copy within the drawing is given: the wall, and one of its
/// windows before or after it.
struct CopiedWallCase {
  const char* name;
  // With both flags off the wall is given alone. The two flags differ in which window they give
  // and on which side of the wall it stands in the list, so both orders of copying are exercised.
  bool windowFirst;
  bool windowAfter;
};
const CopiedWallCase kCopiedWallCases[] = {
    {"TheWallAlone", false, false},
    {"AWindowThenTheWall", true, false},
    {"TheWallThenAWindow", false, true},
};
class QorWallCopies : public QorWallOpeningsTest,
                      public ::testing::WithParamInterface<CopiedWallCase> {
protected:
  KyDbObjectId anchoredWall(KyDbObjectId opening)
  {
    // The walk goes from opening to anchor to wall. An opening that can't be opened, or has no
    // anchor of this class, ends in a null id, which then fails the comparison with a real wall.
    // This way the helper needs no assertion of its own.
    KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(geo ? geo->anchorId() : KyDbObjectId(),
                                                       KyDbOpenMode::eForRead);
    return anchor ? anchor->curveId() : KyDbObjectId();
  }
  std::vector<KyDbObjectId> openingsOf(KyDbObjectId wallId)
  {
    // This reads the drawing's record of which openings a wall holds, while spansOf goes on to
    // their places. The copy tests check both, since a copy could be recorded with its wall and
    // still not cut it.
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    return qorWallOpeningIds(*wall);
  }
};

// Each opening is copied once, whichever of the two brings it, and its copy
// is anchored to the wall's copy and cuts it, the originals left as they were.
TEST_P(QorWallCopies, TheCopyOfAWallTakesEachOfItsOpeningsOnceAnchoredToTheCopy)
{
  const CopiedWallCase& c = GetParam();
  const KyDbObjectId wall = addWall();
  const KyDbObjectId first = addWindow(wall, 500, 900);
  const KyDbObjectId second = addWindow(wall, 2500, 900);
  // The order in this list is the point of the cases. A window before the wall is copied on its
  // own first and must be recognised when the wall brings its openings; a window after the wall
  // has by then already been brought.
  KyDbObjectIdArray given;
  if (c.windowFirst)
    given.push_back(first);
  given.push_back(wall);
  if (c.windowAfter)
    given.push_back(second);
  KyDbIdMapping map;
  ASSERT_EQ(mDb.deepCloneObjects(given, mDb.modelSpaceId(), map), Kymo::eOk);
  const KyDbObjectId copy = map.translated(wall);
  ASSERT_FALSE(copy.isNull());
  // Both windows must have a copy even when the list named one or neither of them. The copy's
  // anchor has to name the copied wall; if it still named the original, that wall would gain a
  // second set of openings, which the check on openingsOf(wall) would show.
  for (const KyDbObjectId window : {first, second}) {
    const KyDbObjectId copied = map.translated(window);
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(anchoredWall(copied), copy);
    EXPECT_EQ(anchoredWall(window), wall);
  }
  EXPECT_EQ(openingsOf(copy).size(), 2u);
  EXPECT_EQ(openingsOf(wall), (std::vector<KyDbObjectId>{first, second}));
  EXPECT_EQ(spansOf(copy).size(), 2u);
  // The guard opens a window and nothing else, so walls in the same space count as 0. Two
  // originals and two copies make 4; an opening copied by itself and again with its wall would
  // make 5.
  int windows = 0;
  KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    windows += KyDbOpenGuard<QorDbWindow>(it.objectId(), KyDbOpenMode::eForRead) ? 1 : 0;
  EXPECT_EQ(windows, 4) << "no opening is copied twice";
}

INSTANTIATE_TEST_SUITE_P(Cases, QorWallCopies, ::testing::ValuesIn(kCopiedWallCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlanPointCase {
  const char* name;
  KyGePoint3d point;
  // A point on a face counts as held. The window covers 500 to 1500, so x 800 falls in its gap and
  // x 3000 in solid wall, and x 4100 is past the end at 4000.
  bool held;
};
// The wall of addWall, its baseline its left face: its band from y 0 down
// to -200, with a window from 500 cutting a gap.
const PlanPointCase kPlanPointCases[] = {
    {"InTheBand", {3000, -50, 0}, true},       {"OnAFace", {3000, -200, 0}, true},
    {"InTheWindowsGap", {800, -50, 0}, false}, {"BesideTheWall", {3000, 100, 0}, false},
    {"BeyondItsEnd", {4100, -50, 0}, false},
};
class QorWallPlanPoints : public QorWallOpeningsTest,
                          public ::testing::WithParamInterface<PlanPointCase> {};

TEST_P(QorWallPlanPoints, AreInTheWallWhereItsBandsShowAndNotInItsGaps)
{
  // The window is added before the wall is opened for reading, because addWindow anchors it to
  // that wall and the points are judged against the bands as the window leaves them.
  const KyDbObjectId wallId = addWall();
  addWindow(wallId, 500, 900);
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  EXPECT_EQ(qorWallPlanHolds(*wall, GetParam().point), GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorWallPlanPoints, ::testing::ValuesIn(kPlanPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReanchorCase {
  const char* name;
  // When this is false both ids name the same wall. The test then checks a move from 500 to 2500
  // within it, and the checks that the first wall is whole again have to be skipped.
  bool otherWall;
};
class QorWallOpeningReanchors : public QorWallOpeningsTest,
                                public ::testing::WithParamInterface<ReanchorCase> {};
// The anchor a window was given in place of another is appended, and only
// then is the old one erased: the window stays in the new anchor's wall.
TEST_P(QorWallOpeningReanchors, AWindowGivenANewAnchorCutsTheWallItNowFollows)
{
  const KyDbObjectId first = addWall();
  const KyDbObjectId second = GetParam().otherWall ? addWall(3000) : first;
  const KyDbObjectId window = addWindow(first, 500, 900);
  // Besides checking the start, this asks for the wall's openings before the anchor is replaced,
  // so the later answers have to reflect a change to something that was already known.
  ASSERT_EQ(spansOf(first).size(), 1u) << "the drawing keeps which wall holds the window";
  KyDbObjectId oldAnchor;
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    ASSERT_EQ(anchor->setCurve(second), Kymo::eOk);
    anchor->xAnchor().setOffset(2500);
    anchor->zAnchor().setOffset(900);
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForWrite);
    // The old id must be read before setAnchor, because afterwards the window names its new anchor
    // and the old one could no longer be reached from it.
    oldAnchor = opened->anchorId();
    ASSERT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  {
    // Setting a new anchor doesn't erase the old one: it still opens and still belongs to the
    // window. Erasing it now must not be taken as the window leaving its wall, or in the same-wall
    // case the window would vanish from the wall it is still in.
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> old(oldAnchor, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->ownerId(), window);
    ASSERT_EQ(old->erase(), Kymo::eOk);
  }
  const auto spans = spansOf(second);
  ASSERT_EQ(spans.size(), 1u) << "the window is in the wall it follows";
  EXPECT_EQ(spans[0].openingId, window);
  EXPECT_DOUBLE_EQ(spans[0].start, 2500);
  EXPECT_EQ(profileRings(second, 1000), 2);
  if (GetParam().otherWall) {
    EXPECT_TRUE(spansOf(first).empty()) << "the wall it left is whole";
    EXPECT_EQ(profileRings(first, 1000), 1);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallOpeningReanchors,
                         ::testing::Values(ReanchorCase{"inTheSameWall", false},
                                           ReanchorCase{"inAnotherWall", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Giving a window another wall's anchor and erasing the old one is one step:
// UNDO puts the window back in the wall it left, on its old anchor, and
// REDO takes it to the new wall again.
TEST_F(QorWallOpeningsTest, UndoOfAnAnchorReplacementPutsTheWindowBackInItsWall)
{
  const KyDbObjectId first = addWall();
  const KyDbObjectId second = addWall(3000);
  const KyDbObjectId window = addWindow(first, 500, 900);
  KyDbUndoController* undo = mDb.undoController();
  KyDbObjectId oldAnchor, newAnchor;
  // The group has to hold both the new anchor and the erasing of the old one. If they fell into
  // separate steps, one undo would bring back the old anchor and leave the window on the new one.
  undo->beginGroup();
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    ASSERT_EQ(anchor->setCurve(second), Kymo::eOk);
    // The sill offset is left unset here. The checks on this wall need no more than that a cut at
    // 1000 passes through the window.
    anchor->xAnchor().setOffset(2500);
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForWrite);
    oldAnchor = opened->anchorId();
    ASSERT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> old(oldAnchor, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(old);
    ASSERT_EQ(old->erase(), Kymo::eOk);
  }
  {
    // The new anchor gets its id when the window takes it, so it is read back from the window. It
    // is needed after the undo to show that this object can't be opened any more.
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForRead);
    newAnchor = opened->anchorId();
  }
  undo->endGroup();
  ASSERT_EQ(spansOf(second).size(), 1u);

  ASSERT_EQ(undo->undo(), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForRead);
    EXPECT_EQ(opened->anchorId(), oldAnchor) << "the window has its old anchor again";
  }
  {
    // The undo must restore three things that refer to each other: the window names the old
    // anchor, the old anchor is no longer erased, and it still names its owner and the first wall.
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> old(oldAnchor, KyDbOpenMode::eForRead);
    ASSERT_TRUE(old) << "the old anchor is back, not erased";
    EXPECT_EQ(old->ownerId(), window);
    EXPECT_EQ(old->curveId(), first);
  }
  EXPECT_FALSE(KyDbOpenGuard<QorDbAnchorOpeningBaseToWall>(newAnchor, KyDbOpenMode::eForRead))
      << "the new anchor is gone with the step";
  // Restoring the objects isn't enough, because the drawing also keeps which wall holds which
  // opening. The spans and ring counts of both walls show whether that record was rolled back with
  // them, and the redo below checks the same in the other direction.
  const auto back = spansOf(first);
  ASSERT_EQ(back.size(), 1u) << "the drawing keeps the window in the wall it left";
  EXPECT_EQ(back[0].openingId, window);
  EXPECT_DOUBLE_EQ(back[0].start, 500);
  EXPECT_TRUE(spansOf(second).empty());
  EXPECT_EQ(profileRings(first, 1000), 2);
  EXPECT_EQ(profileRings(second, 1000), 1);

  ASSERT_EQ(undo->redo(), Kymo::eOk);
  EXPECT_TRUE(spansOf(first).empty());
  ASSERT_EQ(spansOf(second).size(), 1u) << "REDO takes the window to the new wall again";
  EXPECT_EQ(profileRings(second, 1000), 2);
}

TEST_F(QorWallOpeningsTest, AWindowInAnArcWallLeavesItsGapAlongTheArc)
{
  auto wall = std::make_unique<QorDbWall>();
  ASSERT_EQ(wall->setArc({0, 0, 0}, {3000, 3000, 0}, {6000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  ASSERT_EQ(wall->setWidth(200), Kymo::eOk);
  KyDbObjectId wallId;
  ASSERT_EQ(qorAppendToModelSpace(std::move(wall), wallId, &mDb), Kymo::eOk);
  // The window takes 1000 of a baseline 3000 * pi long, so 1 / (3 * pi), about 0.106, of each
  // band's area goes with it. The area is compared to within half a percent of the whole band.
  addWindow(wallId, 2000, 900);
  // Above the window the band is whole; through it a sector of the
  // window's angle, 1000 along a radius of 3000, is gone.
  const auto whole = gappedCells(wallId, 2500);
  const auto cells = gappedCells(wallId, 1000);
  ASSERT_EQ(cells.size(), whole.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(whole[i].region->numRings(), 1);
    EXPECT_EQ(cells[i].region->numRings(), 2);
    const double full = std::abs(whole[i].region->area());
    EXPECT_NEAR(std::abs(cells[i].region->area()), full * (1.0 - 1.0 / (3.0 * std::numbers::pi)),
                0.005 * full);
  }
}

TEST_F(QorWallOpeningsTest, AnOpeningMeasuredFromTheMiddleMovesOnByHalfTheLengthening)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addDoor(wall);
  {
    KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForRead);
    // The anchor is an object of its own, so it can be changed while its door is open for reading.
    // Base reference 2 is the wall's middle, and the justification stays at the start side.
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opened->anchorId(), KyDbOpenMode::eForWrite);
    // 1200 from the start of 4000 is 800 before the middle.
    anchor->xAnchor().setBaseReference(2);
    anchor->xAnchor().setOffset(-800);
  }
  {
    KyDbOpenGuard<QorDbWall> opened(wall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->extend(-500.0), Kymo::eOk);
  }
  // The wall now runs from -500 to 4000, so its middle has moved from x 2000 to 1750. The door
  // stays at 1200 only if its offset changes from -800 to -550, by 250, half of the 500 added.
  const auto spans = spansOf(wall);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_NEAR(worldEnds(wall, spans[0]).first, 1200, 1e-9);
}

TEST(QorOpeningSpan, FollowsTheAnchorsBaseAndJustification)
{
  struct Case {
    const char* name;
    // Base 0 measures from the wall's start, 1 from its end and 2 from its middle. Justification 1
    // puts the opening's start side at the offset, 2 its end side and 0 its middle. Offsets run
    // along the wall, so they are negative when measured back from the end.
    int base, justification;
    double offset, start;
  };
  // The cases describe one place, 300 to 1300 in a wall of 4000. From the start to the end side:
  // 1300 - 1000 = 300. From the start to the middle: 800 - 500 = 300. From the end: 4000 - 2700 =
  // 1300 is the end side, less 1000 is 300. From the middle: 2000 - 1700 = 300.
  const Case cases[] = {
      {"fromStartStartSide", 0, 1, 300, 300}, {"fromStartEndSide", 0, 2, 1300, 300},
      {"fromStartMiddle", 0, 0, 800, 300},    {"fromEndEndSide", 1, 2, -2700, 300},
      {"fromMiddle", 2, 1, -1700, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The anchor belongs to no drawing and follows no wall; the wall's length and the opening's
    // size are passed in. The arithmetic can so be tested without the fixture.
    QorDbAnchorOpeningBaseToWall anchor;
    anchor.xAnchor().setBaseReference(c.base);
    anchor.xAnchor().setObjectJustification(c.justification);
    anchor.xAnchor().setOffset(c.offset);
    const QorWallOpeningSpan span = qorOpeningSpan(anchor, 4000, 1000, 2100);
    EXPECT_DOUBLE_EQ(span.start, c.start);
    EXPECT_DOUBLE_EQ(span.end, c.start + 1000);
  }
  // Up: the sill by default; a top or a middle at the offset.
  QorDbAnchorOpeningBaseToWall anchor;
  // The numbers for the vertical justification don't mean the same as those along the wall. Here 0
  // puts the top at the offset, so 2100 - 2100 gives a bottom of 0, and 1 puts the middle there,
  // so 2100 - 1050 gives 1050.
  anchor.zAnchor().setOffset(2100);
  anchor.zAnchor().setObjectJustification(0);
  EXPECT_DOUBLE_EQ(qorOpeningSpan(anchor, 4000, 1000, 2100).bottom, 0);
  anchor.zAnchor().setObjectJustification(1);
  EXPECT_DOUBLE_EQ(qorOpeningSpan(anchor, 4000, 1000, 2100).bottom, 1050);
}

// A replacement that leaves the old anchor to the window (owned, not
// erased) is undone with the new anchor alone: the window is back on its
// old anchor, and the drawing keeps it in that anchor's wall.
TEST_F(QorWallOpeningsTest, UndoOfAReplacementThatKeptTheOldAnchorPutsTheWindowBackInItsWall)
{
  const KyDbObjectId first = addWall();
  const KyDbObjectId second = addWall(3000);
  const KyDbObjectId window = addWindow(first, 500, 900);
  KyDbUndoController* undo = mDb.undoController();
  KyDbObjectId oldAnchor;
  undo->beginGroup();
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    ASSERT_EQ(anchor->setCurve(second), Kymo::eOk);
    anchor->xAnchor().setOffset(2500);
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForWrite);
    // Unlike in the test with the erased anchor, nothing in this group touches the old anchor, so
    // the undo has no change of its own to replay on it. The first wall must regain the window
    // from the window's return to that anchor alone.
    oldAnchor = opened->anchorId();
    ASSERT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  undo->endGroup();
  ASSERT_EQ(spansOf(second).size(), 1u);
  EXPECT_TRUE(spansOf(first).empty()) << "the window left the first wall";

  ASSERT_EQ(undo->undo(), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForRead);
    ASSERT_EQ(opened->anchorId(), oldAnchor);
  }
  EXPECT_TRUE(spansOf(second).empty());
  const auto back = spansOf(first);
  ASSERT_EQ(back.size(), 1u) << "the drawing keeps the window in its old anchor's wall";
  EXPECT_EQ(back[0].openingId, window);
  EXPECT_EQ(profileRings(first, 1000), 2);
}

// A window moved from its wall onto an edge of a space boundary leaves the
// wall, and keeps the boundary and the edge by id through both formats and
// a copy; its anchor follows boundaries only.
TEST_F(QorWallOpeningsTest, AWindowOnASpaceBoundaryKeepsItsBoundaryAndEdge)
{
  auto made = std::make_unique<QorDbSpaceBoundary>();
  std::vector<QorBoundaryEdge> edges(2);
  ASSERT_EQ(edges[0].setLine({0, 0}, {4000, 0}), Kymo::eOk);
  ASSERT_EQ(edges[1].setLine({4000, 0}, {4000, 3000}), Kymo::eOk);
  ASSERT_EQ(made->appendEdges(edges), Kymo::eOk);
  KyDbObjectId boundary;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), boundary, &mDb), Kymo::eOk);
  const KyDbObjectId wall = addWall();

  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToSpaceBoundary>();
  // The wall is refused by its class, and the id must stay null after that, so that a failed call
  // leaves no half-set anchor. The valid boundary is then set on the same object.
  EXPECT_EQ(anchor->setBoundary(wall), Kymo::eNotThatKindOfClass);
  EXPECT_TRUE(anchor->boundaryId().isNull()) << "a refused host is not kept";
  ASSERT_EQ(anchor->setBoundary(boundary), Kymo::eOk);
  // Edge ids count from 1 in the order the edges were appended, so 2 is the edge from (4000, 0) to
  // (4000, 3000). The first offset is along the edge and the third is up.
  ASSERT_EQ(anchor->setEdgeId(2), Kymo::eOk);
  ASSERT_EQ(anchor->setOffsets(1200, 0, 900), Kymo::eOk);
  const KyDbObjectId window = addWindow(wall, 500, 900);
  ASSERT_EQ(spansOf(wall).size(), 1u);
  {
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForWrite);
    // The window still has its wall anchor at this point. Replacing it with an anchor of another
    // kind must also take the window out of the wall's record, which is checked by the spans, by
    // the ids and by the plan profile.
    ASSERT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  EXPECT_TRUE(spansOf(wall).empty()) << "a window moved onto a boundary leaves its wall";
  {
    KyDbOpenGuard<QorDbWall> opened(wall, KyDbOpenMode::eForRead);
    EXPECT_TRUE(qorWallOpeningIds(*opened).empty()) << "and the drawing's record of it";
  }
  EXPECT_EQ(profileRings(wall, 1000), 1);
  // The database is a parameter because the same checks are run on the drawing itself and on the
  // ones read back from files. The host is compared by id, so the caller must pass the boundary's
  // id in that same database.
  const auto expectOnEdge = [](KyDbDatabase& db, KyDbObjectId windowId, KyDbObjectId host) {
    KyDbOpenGuard<QorDbWindow> opened(windowId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(opened);
    // This open function hands out a plain pointer that no guard closes, so held->close() at the
    // end is needed. The checks in between don't leave the function when they fail, so the close
    // is still reached.
    QorDbAnchorOpeningBaseToSpaceBoundary* held = nullptr;
    ASSERT_EQ(
        qorOpenAnchorOpeningBaseToSpaceBoundary(held, opened->anchorId(), KyDbOpenMode::eForRead),
        Kymo::eOk);
    EXPECT_EQ(held->boundaryId(), host);
    EXPECT_EQ(held->edgeId(), 2);
    EXPECT_EQ(held->alongOffset(), 1200);
    EXPECT_EQ(held->upOffset(), 900);
    EXPECT_EQ(held->database(), &db);
    held->close();
  };
  expectOnEdge(mDb, window, boundary);
  // A copy (COPY) stands on the same edge at the same offsets.
  KyDbIdMapping mapping;
  // Only the window is given for copying. Its anchor is copied with it, but the boundary isn't, so
  // the copy has to keep pointing at the original boundary.
  ASSERT_EQ(mDb.deepCloneObjects({window}, mDb.modelSpaceId(), mapping), Kymo::eOk);
  const KyDbObjectId copied = mapping.translated(window);
  ASSERT_FALSE(copied.isNull());
  expectOnEdge(mDb, copied, boundary);
  for (const char* name : {"QorOpeningOnBoundary.qdf", "QorOpeningOnBoundary.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // Object ids belong to the open database, while handles are kept in the file. Window, boundary
    // and copy are therefore found again by handle before their anchors are compared.
    KyDbObjectId readWindow, readBoundary;
    ASSERT_EQ(read.getKyDbObjectId(readWindow, window.handle()), Kymo::eOk);
    ASSERT_EQ(read.getKyDbObjectId(readBoundary, boundary.handle()), Kymo::eOk);
    expectOnEdge(read, readWindow, readBoundary);
    KyDbObjectId readCopy;
    ASSERT_EQ(read.getKyDbObjectId(readCopy, copied.handle()), Kymo::eOk);
    expectOnEdge(read, readCopy, readBoundary);
  }
  KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> held(opened->anchorId(),
                                                            KyDbOpenMode::eForRead);
  ASSERT_TRUE(held);
  // The clone belongs to the caller, so it goes straight into an owning pointer. It must carry
  // both the data and the boundary's id, which are compared separately.
  std::unique_ptr<QorDbAnchorOpeningBaseToSpaceBoundary> copy(
      QorDbAnchorOpeningBaseToSpaceBoundary::cast(held->clone()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->data(), held->data());
  EXPECT_EQ(copy->boundaryId(), boundary);
  // The anchor copy a new opening takes keeps the edge and offsets too, and
  // belongs to no drawing until the opening it goes to takes it there.
  std::unique_ptr<QorDbAnchor> taken = qorCopyOfAnchor(*held);
  // The cast pointer only looks at the object that taken owns, so taken must outlive the checks. A
  // null database and a null owner mean the copy can be handed to another opening, which then
  // makes it its own.
  const auto* onEdge = QorDbAnchorOpeningBaseToSpaceBoundary::cast(taken.get());
  ASSERT_NE(onEdge, nullptr);
  EXPECT_EQ(onEdge->data(), held->data());
  EXPECT_EQ(onEdge->boundaryId(), boundary);
  EXPECT_EQ(onEdge->edgeId(), 2);
  EXPECT_EQ(onEdge->alongOffset(), 1200);
  EXPECT_EQ(onEdge->upOffset(), 900);
  EXPECT_EQ(onEdge->database(), nullptr);
  EXPECT_TRUE(onEdge->ownerId().isNull());
}

// A window put on the second edge of a boundary, from (4000, 0) up to
// (4000, 3000), 1200 along it and 900 up, stands there facing along the
// edge, and goes with the boundary when it moves.
TEST_F(QorWallOpeningsTest, AWindowOnASpaceBoundaryStandsOnItsEdgeAndMovesWithIt)
{
  auto made = std::make_unique<QorDbSpaceBoundary>();
  std::vector<QorBoundaryEdge> edges(2);
  ASSERT_EQ(edges[0].setLine({0, 0}, {4000, 0}), Kymo::eOk);
  ASSERT_EQ(edges[1].setLine({4000, 0}, {4000, 3000}), Kymo::eOk);
  ASSERT_EQ(made->appendEdges(edges), Kymo::eOk);
  KyDbObjectId boundary;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), boundary, &mDb), Kymo::eOk);
  KyDbObjectId window;
  // The window goes into model space without any wall, so its place can come from the boundary
  // anchor alone.
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<QorDbWindow>(), window, &mDb), Kymo::eOk);
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToSpaceBoundary>();
    ASSERT_EQ(anchor->setBoundary(boundary), Kymo::eOk);
    ASSERT_EQ(anchor->setEdgeId(2), Kymo::eOk);
    ASSERT_EQ(anchor->setOffsets(1200, 0, 900), Kymo::eOk);
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  const auto expectAt = [&](const KyGePoint3d& want,
                            const KyGeVector3d& along = KyGeVector3d::kYAxis) {
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForRead);
    ASSERT_TRUE(opened);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    // The window's matrix gives the origin and axes in the world. Its X axis must follow the
    // edge's direction and its Z axis must stay upright; the origin alone wouldn't show a window
    // that was moved correctly but not turned.
    opened->ecsMatrix()->getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(want)) << origin.x << ", " << origin.y << ", " << origin.z;
    EXPECT_TRUE(x.isEqualTo(along)) << "along the edge: " << x.x << ", " << x.y << ", " << x.z;
    EXPECT_TRUE(z.isEqualTo(KyGeVector3d::kZAxis));
  };
  expectAt({4000, 1200, 900});
  {
    // The boundary is changed and the window isn't opened. The window has to follow by itself,
    // here from x 4000 to 4500.
    KyDbOpenGuard<QorDbSpaceBoundary> moved(boundary, KyDbOpenMode::eForWrite);
    ASSERT_EQ(moved->transformBy(KyGeMatrix3d::translation({500, 0, 0})), Kymo::eOk);
  }
  expectAt({4500, 1200, 900});
  // Turned a quarter about the origin, the edge runs along -x: so does the window.
  {
    // A quarter turn about the origin sends (x, y) to (-y, x), so the window's origin (4500, 1200)
    // goes to (-1200, 4500) and its direction from +Y to -X. The height of 900 is unaffected by a
    // turn about Z.
    KyDbOpenGuard<QorDbSpaceBoundary> turned(boundary, KyDbOpenMode::eForWrite);
    ASSERT_EQ(turned->transformBy(KyGeMatrix3d::rotation(M_PI / 2, KyGeVector3d::kZAxis)),
              Kymo::eOk);
  }
  expectAt({-1200, 4500, 900}, -KyGeVector3d::kXAxis);
}

// A window 1000 wide on an edge from (4000, 0) up to (4000, 3000): flipped
// along the edge it turns about its middle (its origin at the far jamb),
// flipped across it faces the other side, and measured from the edge's end
// its far jamb keeps the offset from there. The flips and the end come back
// from a file field by field; a record of the level before them reads as
// unflipped and measured from the start.
TEST_F(QorWallOpeningsTest, AnOpeningOnABoundaryFlipsAboutItsMiddleAndMeasuresFromEitherEnd)
{
  auto made = std::make_unique<QorDbSpaceBoundary>();
  std::vector<QorBoundaryEdge> edges(2);
  ASSERT_EQ(edges[0].setLine({0, 0}, {4000, 0}), Kymo::eOk);
  ASSERT_EQ(edges[1].setLine({4000, 0}, {4000, 3000}), Kymo::eOk);
  ASSERT_EQ(made->appendEdges(edges), Kymo::eOk);
  KyDbObjectId boundary;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), boundary, &mDb), Kymo::eOk);
  auto window = std::make_unique<QorDbWindow>();
  ASSERT_EQ(window->setWidth(1000), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(window), id, &mDb), Kymo::eOk);
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToSpaceBoundary>();
    ASSERT_EQ(anchor->setBoundary(boundary), Kymo::eOk);
    ASSERT_EQ(anchor->setEdgeId(2), Kymo::eOk);
    ASSERT_EQ(anchor->setOffsets(500, 0, 900), Kymo::eOk);
    KyDbOpenGuard<QorDbWindow> opened(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  // The anchor is changed and closed in the inner block before the window is marked and its matrix
  // renewed, so that updateEcs works from the finished anchor. Without these two calls the checks
  // could read the place from before the change.
  const auto change = [&](const std::function<void(QorDbAnchorOpeningBaseToSpaceBoundary&)>& how) {
    KyDbOpenGuard<QorDbWindow> opened(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(opened);
    {
      KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(opened->anchorId(),
                                                                  KyDbOpenMode::eForWrite);
      ASSERT_TRUE(anchor);
      how(*anchor.get());
    }
    opened->setUpdateNeeded(true);
    opened->updateEcs(false);
  };
  const auto expectAt = [&](const KyGePoint3d& want, const KyGeVector3d& wantX,
                            const KyGeVector3d& wantY) {
    KyDbOpenGuard<QorDbWindow> opened(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(opened);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    opened->ecsMatrix()->getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(want)) << origin.x << ", " << origin.y << ", " << origin.z;
    EXPECT_TRUE(x.isEqualTo(wantX)) << x.x << ", " << x.y << ", " << x.z;
    EXPECT_TRUE(y.isEqualTo(wantY)) << y.x << ", " << y.y << ", " << y.z;
  };
  const KyGeVector3d up = KyGeVector3d::kYAxis, left = -KyGeVector3d::kXAxis;
  expectAt({4000, 500, 900}, up, left);
  // The window covers 500 to 1500 along the edge before and after. Turned about its middle at
  // 1000, its origin moves to the far jamb at 1500 and its X axis points back down the edge, while
  // its Y axis stays as it was.
  change([](auto& anchor) { EXPECT_EQ(anchor.setFlipX(true), Kymo::eOk); });
  expectAt({4000, 1500, 900}, -up, left);
  change([](auto& anchor) { EXPECT_EQ(anchor.setFlipY(true), Kymo::eOk); });
  {
    KyDbOpenGuard<QorDbWindow> opened(id, KyDbOpenMode::eForRead);
    KyGeBoundBlock3d box;
    // Flipping across the edge turns the Y axis about the middle of the local box. That middle is
    // (low.y + high.y) / 2 from the origin, and for it to stay in place the origin must move by
    // twice that, which is low.y + high.y along the old Y axis. For a box that is symmetric about
    // y 0 the origin doesn't move.
    ASSERT_EQ(opened->getLocalExtents(box), Kymo::eOk);
    KyGePoint3d low, high;
    box.getMinMaxPoints(low, high);
    // Mirrored about its middle across the edge.
    expectAt(KyGePoint3d(4000, 1500, 900) + left * (low.y + high.y), -up, -left);
  }
  change([](auto& anchor) {
    EXPECT_EQ(anchor.setFlipX(false), Kymo::eOk);
    EXPECT_EQ(anchor.setFlipY(false), Kymo::eOk);
    EXPECT_EQ(anchor.setMeasuredFromEnd(true), Kymo::eOk);
  });
  // 500 from the end (3000) to its far jamb: its start jamb at 1500.
  expectAt({4000, 1500, 900}, up, left);
  // The far jamb is now 200 from the end, at 3000 - 200 = 2800, and the near one at 1800. The flip
  // then puts the origin at the far jamb, so the expected Y is 2800 and the X axis points down the
  // edge. This is also the state that the files below are written from.
  change([](auto& anchor) {
    EXPECT_EQ(anchor.setOffsets(200, 0, 900), Kymo::eOk);
    EXPECT_EQ(anchor.setFlipX(true), Kymo::eOk);
  });
  expectAt({4000, 2800, 900}, -up, left);
  // Of the three switches, the flip along the edge and the measuring end are on and the flip
  // across is off, so a reader that mixes the fields up, or leaves them at their defaults, fails
  // here.
  const auto expectRead = [&](KyDbDatabase& db, KyDbObjectId windowId) {
    KyDbOpenGuard<QorDbWindow> opened(windowId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(opened);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> held(opened->anchorId(),
                                                              KyDbOpenMode::eForRead);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->database(), &db);
    EXPECT_TRUE(held->flipX());
    EXPECT_FALSE(held->flipY());
    EXPECT_TRUE(held->measuredFromEnd());
    EXPECT_EQ(held->edgeId(), 2);
    EXPECT_EQ(held->alongOffset(), 200);
    EXPECT_EQ(held->upOffset(), 900);
  };
  for (const char* name : {"QorOpeningFlippedOnBoundary.qdf", "QorOpeningFlippedOnBoundary.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readWindow;
    ASSERT_EQ(read.getKyDbObjectId(readWindow, id.handle()), Kymo::eOk);
    expectRead(read, readWindow);
  }
  // These two guards stay open to the end of the test, because the anchor is copied and written
  // out from here on.
  KyDbOpenGuard<QorDbWindow> opened(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> held(opened->anchorId(),
                                                            KyDbOpenMode::eForRead);
  ASSERT_TRUE(held);
  // The anchor is held through its exact class here, and the copy must be of that class too. A
  // copy of a base class would lose the boundary part. The temporary copies live to the end of
  // their own expressions, which is long enough for the comparisons.
  EXPECT_EQ(qorCopyOfAnchor(*held.get())->isA(), held->isA());
  EXPECT_TRUE(
      QorDbAnchorOpeningBaseToSpaceBoundary::cast(qorCopyOfAnchor(*held.get()).get())->ownData() ==
      held->ownData())
      << "a new opening's copy of the anchor keeps the flips and the end";
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(held->dxfOutFields(&out), Kymo::eOk);
  {
    // Writing the anchor into memory gives its DXF groups as a list that can be altered one group
    // at a time. Here a single flip is set to 2, and the read must be refused.
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb,
                          qorReplacedDxfGroup(out.items(), "QorDbAnchorOpeningBaseToSpaceBoundary",
                                              71, 0, std::int64_t(2)));
    QorDbAnchorOpeningBaseToSpaceBoundary read;
    EXPECT_NE(read.dxfInFields(&in), Kymo::eOk) << "a flip other than 0 or 1";
    // The failed read must leave this class's data at its defaults, not partly filled in with what
    // came before the bad group.
    EXPECT_TRUE(read.ownData() == QorOpeningOnEdgeData{});
  }
  // The level before: its version 41 and none of the three groups.
  std::vector<KyDbDxfItem> items = out.items();
  // Group 100 carries a class name and opens that class's part of the record. The item right after
  // it is the version, which is why both are asserted to exist before the version is overwritten.
  auto level = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbAnchorOpeningBaseToSpaceBoundary";
  });
  ASSERT_TRUE(level != items.end() && level + 1 != items.end());
  (level + 1)->value = std::int64_t(41);
  // Everything from after the version up to the next class marker, or to the end of the list, is
  // removed, which leaves the part as an empty one of version 41. Erasing behind the marker keeps
  // the iterator to it valid.
  items.erase(level + 2, std::find_if(level + 2, items.end(),
                                      [](const KyDbDxfItem& item) { return item.code == 100; }));
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  QorDbAnchorOpeningBaseToSpaceBoundary older;
  ASSERT_EQ(older.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_FALSE(older.flipX() || older.flipY() || older.measuredFromEnd());
  // The edge and the offset lie in a part of the record that wasn't cut out, so they must still
  // arrive as 2 and 200 while the flips and the measuring end fall back to their defaults.
  EXPECT_EQ(older.edgeId(), 2);
  EXPECT_EQ(older.alongOffset(), 200);
}

// ---- gaps cut along a straight wall's axis ----
//
// Each cut is checked against the general boolean: the band less the
// gaps' strips across the wall, its edges as a cut band shows them.

/// A straight wall 200 wide outside any drawing, from `start` at `angle`
/// (radians) in plan.
std::unique_ptr<QorDbWall> straightWall(const KyGePoint2d& start, double angle, double length)
{
  // The wall is justified on its centre, so its faces lie at -100 and 100 across the baseline. The
  // band corners below are written for that, and both the width and the justification have to stay
  // as they are for them to fit.
  auto wall = std::make_unique<QorDbWall>();
  const KyGePoint3d from(start.x, start.y, 0);
  const KyGePoint3d to(start.x + length * std::cos(angle), start.y + length * std::sin(angle), 0);
  EXPECT_EQ(wall->setLine(from, to, {0, 0, 1}), Kymo::eOk);
  EXPECT_EQ(wall->setWidth(200), Kymo::eOk);
  EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
  return wall;
}

/// The wall's point `along` its baseline and `across` to its left, in plan.
KyGePoint2d wallPlanPoint(const QorDbWall& wall, double along, double across)
{
  // Bands and strips are described along and across the wall and turned into plan points here, so
  // the same corner lists work for a wall at any place and angle.
  const KyGePoint3d p = wall.baselineGeometry().offsetPoint(along, across);
  return {p.x, p.y};
}

/// A band of the wall with corners given along and across it (anticlockwise);
/// every side shows but the last `hidden` (the closing side first).
QorWallPlanCell wallBand(const QorDbWall& wall, const std::vector<KyGePoint2d>& corners,
                         std::size_t hidden = 0)
{
  std::vector<KyGePoint2d> points;
  for (const KyGePoint2d& c : corners)
    points.push_back(wallPlanPoint(wall, c.x, c.y));
  // The region and the list of shown edges are separate: the region always closes, while an edge
  // can be left out of the list. A hidden side therefore still bounds the area but isn't drawn.
  auto region = std::make_shared<QorGeProfile>();
  region->addRing(std::make_unique<QorGeRing>(points));
  QorWallPlanCell cell;
  cell.component = 0;
  // Side i runs from corner i to the next one, the last back to the first. With four corners and
  // hidden at 1, sides 0 to 2 are added and the side from corner 3 to corner 0 is left out. Adding
  // hidden on the left avoids an unsigned subtraction that would wrap when hidden is larger than
  // the number of corners.
  for (std::size_t i = 0; i + hidden < points.size(); ++i)
    cell.edges.push_back(
        std::make_shared<KyGeLineSeg2d>(points[i], points[(i + 1) % points.size()]));
  cell.region = std::move(region);
  return cell;
}

/// The cell's band less the spans' strips across the whole wall, one
/// strip at a time by the general boolean.
std::optional<QorWallPlanCell> cutByBoolean(const QorDbWall& wall, const QorWallPlanCell& cell,
                                            const std::vector<QorWallOpeningSpan>& spans)
{
  // The rings are copied so that the cell passed in isn't changed; the same band also goes through
  // the cut along the axis and has to be the same for both.
  auto left = std::make_unique<QorGeProfile>();
  left->appendRingCopies(*cell.region);
  bool cut = false;
  for (const QorWallOpeningSpan& span : spans) {
    // Spans no wider than the point tolerance, and reversed ones, cut nothing. They are skipped
    // before a strip is made, because a strip without width would be no valid region.
    if (!(span.end - span.start > KyGeContext::gTol.equalPoint()))
      continue;
    QorGeProfile strip;
    // The strip reaches 1000 to either side of the baseline, well past the faces at 100, so it
    // crosses the whole band and its long sides never touch a face.
    strip.addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{
        wallPlanPoint(wall, span.start, -1000), wallPlanPoint(wall, span.end, -1000),
        wallPlanPoint(wall, span.end, 1000), wallPlanPoint(wall, span.start, 1000)}));
    left = left->subtract(strip, KyGeContext::gTol);
    cut = true;
    // Nothing left is reported as no cell at all, as the cut along the axis does when it returns
    // an empty list. Later strips are then of no interest.
    if (!left || left->numRings() == 0)
      return std::nullopt;
  }
  // Without a real cut the cell is returned as it came, with its own edges. Otherwise the shown
  // edges are worked out anew for the region that is left.
  if (!cut)
    return cell;
  return qorWallCellCutTo(cell, *left);
}

/// Whether every corner of one ring is a corner of the other, both ways.
bool sameCorners(const QorGeRing& a, const QorGeRing& b, double tol)
{
  // Each corner is looked for among the other ring's corners, so neither the starting corner nor
  // the direction matters. One way wouldn't do: a triangle on three corners of a square passes
  // from triangle to square and fails only the other way round.
  const auto within = [&](const QorGeRing& from, const QorGeRing& to) {
    for (int i = 0; i < from.numSegments(); ++i) {
      const KyGePoint2d p = from.segmentAt(i)->startPoint();
      bool found = false;
      for (int j = 0; j < to.numSegments() && !found; ++j)
        found = p.distanceTo(to.segmentAt(j)->startPoint()) < tol;
      if (!found)
        return false;
    }
    return true;
  };
  return within(a, b) && within(b, a);
}

/// The shown edges' total length, and whether each lies along one of the other's.
double shownLength(const QorWallPlanCell& cell)
{
  double length = 0.0;
  for (const auto& edge : cell.edges) {
    KyGeInterval interval;
    // An edge's length is taken over its own parameter range, which works for lines and arcs
    // alike.
    edge->getInterval(interval);
    length += edge->length(interval.lowerBound(), interval.upperBound());
  }
  return length;
}
bool edgesAlong(const QorWallPlanCell& cell, const QorWallPlanCell& other)
{
  return std::all_of(cell.edges.begin(), cell.edges.end(), [&](const auto& edge) {
    // The middle is tested because an end would prove little: it lies on the neighbouring edge as
    // well. The answer goes one way only, so callers ask it for both orders. Edges that cover just
    // part of another still pass, and the comparison of total lengths catches those.
    const KyGePoint2d middle = qorGetCurveMidPoint(*edge);
    return std::any_of(other.edges.begin(), other.edges.end(),
                       [&](const auto& theirs) { return theirs->isOn(middle); });
  });
}

/// The cut along the axis and the general boolean's agree: the same rings
/// (by area and corners, in any order) and the same shown edges.
void expectSameCut(const std::vector<QorWallPlanCell>& cut,
                   const std::optional<QorWallPlanCell>& expected, const std::string& what)
{
  // One band goes in, so one cell must come out, or none if the gaps take the whole band. After
  // this check cut[0] exists whenever a cell is expected.
  ASSERT_EQ(cut.size(), expected ? 1u : 0u) << what;
  if (!expected)
    return;
  const QorGeProfile& mine = *cut[0].region;
  const QorGeProfile& theirs = *expected->region;
  // The tolerance grows with the area, since areas here reach the order of a million and walls may
  // lie far from the origin. Below an area of 1 it stays fixed, so it never shrinks to nothing.
  EXPECT_NEAR(mine.area(), theirs.area(), 1e-6 * std::max(1.0, std::abs(theirs.area()))) << what;
  ASSERT_EQ(mine.numRings(), theirs.numRings()) << what;
  // The two methods may list the rings in different orders, so each ring searches for its partner.
  // Area alone would confuse two equal pieces at different places; the corners settle that.
  for (int i = 0; i < mine.numRings(); ++i) {
    bool matched = false;
    for (int j = 0; j < theirs.numRings() && !matched; ++j)
      matched = std::abs(mine.ringAt(i)->area() - theirs.ringAt(j)->area()) < 1e-3 &&
                sameCorners(*mine.ringAt(i), *theirs.ringAt(j), 1e-6);
    EXPECT_TRUE(matched) << what << ": ring " << i << " is none of the boolean's";
  }
  EXPECT_NEAR(shownLength(cut[0]), shownLength(*expected), 1e-6) << what;
  EXPECT_TRUE(edgesAlong(cut[0], *expected)) << what;
  EXPECT_TRUE(edgesAlong(*expected, cut[0])) << what;
}

/// A span through the cut height at 1000, from `start` to `end` along the wall.
QorWallOpeningSpan gapSpan(double start, double end)
{
  // The span reaches from 900 to 2100, so the cut height of 1000 used with it always passes
  // through. It names no opening, as the cut needs the place only.
  return {KyDbObjectId(), start, end, 900, 2100, {}};
}

enum class BandShape { kRectangle, kMitred, kNotched, kForked, kHoled, kRounded };

std::vector<KyGePoint2d> bandCorners(BandShape shape)
{
  // Corners are given as along and across the wall, anticlockwise. Each list starts at (0, -100)
  // and ends at (0, 100), so the closing side is the start of the wall, the one that wallBand
  // hides first. A new shape must keep that order.
  switch (shape) {
  case BandShape::kRectangle:
    return {{0, -100}, {4000, -100}, {4000, 100}, {0, 100}};
  case BandShape::kMitred: // as at a corner, the end sloped across the wall
    return {{0, -100}, {4100, -100}, {3900, 100}, {0, 100}};
  case BandShape::kForked: // a slot along the wall from its end: a line across meets it four times
    return {{0, -100},  {4000, -100}, {4000, -20}, {3000, -20},
            {3000, 20}, {4000, 20},   {4000, 100}, {0, 100}};
  case BandShape::kHoled:   // the rectangle, its hole added by the case
  case BandShape::kRounded: // the rectangle, its end made round by the case
    return bandCorners(BandShape::kRectangle);
  case BandShape::kNotched: // another wall's band took a bite out of its face
    return {{0, -100}, {4000, -100}, {4000, 100}, {2600, 100},
            {2600, 0}, {2400, 0},    {2400, 100}, {0, 100}};
  }
  // The switch handles each named shape; this return gives an empty list for a value outside them
  // and ends the function properly on that path.
  return {};
}

struct AxisGapCase {
  const char* name;
  BandShape shape;
  std::vector<QorWallOpeningSpan> spans;
  // Holes count as rings too: a band cut in two that also has a hole gives 3.
  int rings; // of the band left; 0: nothing left
  double area;
  // These are positions that must show an edge right across at that X. The list needn't name each
  // edge a gap leaves, as the comparison with the boolean covers the rest.
  std::vector<double> jambs;
};
// In the mitred band the end slopes from 4100 at one face to 3900 at the other, so a gap to 4000
// leaves a triangle 100 by 100 beyond it, area 5000, and a gap to 3900 leaves one of 200 by 200,
// area 20,000. The forked end cut from 1000 to 3500 keeps two prongs, each 500 by 80. The round
// end adds half a disc of radius 100. The notch and the hole each take 200 by 100.
const AxisGapCase kAxisGapCases[] = {
    {"noGap", BandShape::kRectangle, {}, 1, 4000.0 * 200, {}},
    {"oneGap", BandShape::kRectangle, {gapSpan(1000, 2000)}, 2, 3000.0 * 200, {1000, 2000}},
    {"twoTouching",
     BandShape::kRectangle,
     {gapSpan(1500, 2000), gapSpan(1000, 1500)},
     2,
     3000.0 * 200,
     {1000, 2000}},
    {"overlapping",
     BandShape::kRectangle,
     {gapSpan(1000, 1800), gapSpan(1500, 2000)},
     2,
     3000.0 * 200,
     {1000, 2000}},
    {"twoApart",
     BandShape::kRectangle,
     {gapSpan(500, 1000), gapSpan(3000, 3500)},
     3,
     3000.0 * 200,
     {500, 1000, 3000, 3500}},
    {"aGapAtEachEnd",
     BandShape::kRectangle,
     {gapSpan(0, 500), gapSpan(3500, 4000)},
     1,
     3000.0 * 200,
     {500, 3500}},
    {"aGapPastAnEnd", BandShape::kRectangle, {gapSpan(-500, 500)}, 1, 3500.0 * 200, {500}},
    {"aGapWhollyPastAnEnd", BandShape::kRectangle, {gapSpan(4200, 5000)}, 1, 4000.0 * 200, {}},
    {"aZeroWidthGap", BandShape::kRectangle, {gapSpan(1000, 1000)}, 1, 4000.0 * 200, {}},
    {"aGapOverTheWholeBand", BandShape::kRectangle, {gapSpan(-100, 4100)}, 0, 0, {}},
    {"aGapThroughTheMitre", BandShape::kMitred, {gapSpan(3800, 4500)}, 1, 3800.0 * 200, {3800}},
    {"aGapEndingInTheMitre",
     BandShape::kMitred,
     {gapSpan(1000, 4000)},
     2,
     1000.0 * 200 + 200.0 * 50 / 2,
     {1000}},
    {"aNotchedBandCutByTheBoolean",
     BandShape::kNotched,
     {gapSpan(1000, 2000)},
     2,
     3000.0 * 200 - 200.0 * 100,
     {1000, 2000}},
    {"aForkedEndCutThroughItsProngs",
     BandShape::kForked,
     {gapSpan(1000, 3500)},
     3,
     1000.0 * 200 + 2 * 500.0 * 80,
     {1000, 3500}},
    {"aGapEndingAtAMitreCorner",
     BandShape::kMitred,
     {gapSpan(1000, 3900)},
     2,
     1000.0 * 200 + 200.0 * 200 / 2,
     {1000, 3900}},
    {"aRoundEndCutByTheBoolean",
     BandShape::kRounded,
     {gapSpan(1000, 2000)},
     2,
     3000.0 * 200 + std::numbers::pi * 100 * 100 / 2,
     {1000, 2000}},
    {"aBandWithAHoleCutByTheBoolean",
     BandShape::kHoled,
     {gapSpan(1000, 2000)},
     3,
     3000.0 * 200 - 200.0 * 100,
     {1000, 2000}},
};
class QorWallAxisGaps : public QorWallOpeningsTest,
                        public ::testing::WithParamInterface<AxisGapCase> {};
TEST_P(QorWallAxisGaps, LeaveTheBandTheBooleanLeaves)
{
  const AxisGapCase& c = GetParam();
  // The wall starts at the origin and runs along X, so distances along it equal world X and
  // hasJambAt can be used.
  const auto wall = straightWall({0, 0}, 0.0, 4000);
  // The start side is a joint with another wall: it stays hidden.
  QorWallPlanCell band = wallBand(*wall, bandCorners(c.shape), 1);
  // A new profile is built and swapped in, so the one the band already shares isn't altered. The
  // hole's corners run opposite to the outer ring's, which marks it as a hole. It lies at 2900 to
  // 3100, clear of the gap from 1000 to 2000, and so survives as the third ring.
  if (c.shape == BandShape::kHoled) { // a column's footprint, clockwise
    auto region = std::make_shared<QorGeProfile>();
    region->appendRingCopies(*band.region);
    region->addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{2900, -50}, {2900, 50}, {3100, 50}, {3100, -50}}));
    band.region = std::move(region);
  }
  // The corners start at (4000, 100) so that the closing segment is the one at the wall's end. It
  // is the last segment, so it can be removed and an arc through (4100, 0) added in its place
  // without disturbing the others.
  if (c.shape == BandShape::kRounded) { // a half circle beyond the end
    auto ring = std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{4000, 100}, {0, 100}, {0, -100}, {4000, -100}});
    ring->removeSegment(ring->numSegments() - 1);
    ring->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(
        KyGePoint2d(4000, -100), KyGePoint2d(4100, 0), KyGePoint2d(4000, 100))));
    auto region = std::make_shared<QorGeProfile>();
    region->addRing(std::move(ring));
    band.region = std::move(region);
  }
  const auto cut = qorWallCellsWithGaps(*wall, {band}, c.spans, 1000);
  ASSERT_EQ(cut.size(), c.rings > 0 ? 1u : 0u);
  // The comparison with the boolean shows that both methods agree; the fixed ring count and area
  // that follow make sure they don't agree on a wrong result.
  expectSameCut(cut, cutByBoolean(*wall, band, c.spans), c.name);
  if (cut.empty())
    return;
  EXPECT_EQ(cut[0].region->numRings(), c.rings);
  EXPECT_NEAR(cut[0].region->area(), c.area, 1e-6);
  for (double x : c.jambs)
    EXPECT_TRUE(hasJambAt(cut[0], x)) << "a jamb at " << x;
  // In the band the start side is left out of the shown edges. Cutting must not bring it back,
  // though it still bounds the region at x 0.
  EXPECT_FALSE(hasJambAt(cut[0], 0)) << "the hidden start side stays hidden";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallAxisGaps, ::testing::ValuesIn(kAxisGapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallOpeningsTest, GapsCutAlongRandomStraightWallsMatchTheBoolean)
{
  // The fixed seed gives the same walls on each run, so a failure reported as "wall 37" can be
  // looked at again by its number.
  std::mt19937 random(111);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int n = 0; n < 200; ++n) {
    const double length = uniform(1000, 8000);
    const auto wall = straightWall({uniform(-1e5, 1e5), uniform(-1e5, 1e5)},
                                   uniform(-std::numbers::pi, std::numbers::pi), length);
    // Ends square, sloped or pointed, as joins leave them.
    const double startSlope = uniform(-150, 150) * (n % 3 != 0);
    // Every second wall gets a square end, and the start slope is zero for every third. Slopes
    // stay within 150 while walls are at least 1000 long, so the two ends can't cross.
    const double endSlope = uniform(-150, 150) * (n % 2 != 0);
    std::vector<KyGePoint2d> corners{{startSlope, -100}, {length + endSlope, -100}};
    // Each fifth wall gets a tip on its axis, 80 beyond the farther of its two end corners, so the
    // outline stays free of notches.
    if (n % 5 == 0)
      corners.push_back({length + std::abs(endSlope) + 80, 0});
    corners.push_back({length - endSlope, 100});
    corners.push_back({-startSlope, 100});
    const QorWallPlanCell band = wallBand(*wall, corners, std::size_t(n % 2));
    std::vector<QorWallOpeningSpan> spans;
    // Between 0 and 4 gaps are made. They can start 600 before the wall or 200 past its end and be
    // up to 1500 wide, so they overlap, hang over an end, miss the wall or take a short one
    // completely.
    for (int k = int(uniform(0, 5)); k > 0; --k) {
      const double start = uniform(-600, length + 200);
      spans.push_back(gapSpan(start, start + uniform(0, 1500)));
    }
    expectSameCut(qorWallCellsWithGaps(*wall, {band}, spans, 1000),
                  cutByBoolean(*wall, band, spans), "wall " + std::to_string(n));
  }
}

// The sill of a window assembly in the 200 wide wall, whose faces its
// justification puts at Y -200 and 0: along the assembly's width and out
// from the wall's face on its front, the high side.
struct QorSillCase {
  const char* name;
  // The values are, in order: how far the sill runs past the start jamb, past the end jamb, out
  // from the face, in behind it, and whether it is drawn.
  QorWindowSillData sill;
  std::vector<KyGePoint2d> corners; // empty: no sill
};
// The assembly is 1500 wide. By default the sill runs from -50 to 1550 and from the face at 0 out
// to 50. With -100 and 20 it runs from 100 to 1520, and with -10 and 30 from -30 to -10. Where the
// limits cross, no sill is left: -20 out with 10 behind would need to run from -10 to -20, and
// -800 at both jambs from 800 to 700.
const QorSillCase kSillCases[] = {
    {"byDefaultPastBothJambsAndOutFromTheFace", {}, {{-50, 0}, {1550, 0}, {1550, 50}, {-50, 50}}},
    {"negativeValuesDrawItShortAndUnderTheFrame",
     {-100, 20, -10, 30, 1},
     {{100, -30}, {1520, -30}, {1520, -10}, {100, -10}}},
    {"switchedOff", {50, 50, 50, 0, 0}, {}},
    {"pulledBackPastItsOwnDepth", {50, 50, -20, 10, 1}, {}},
    {"pulledBackPastItsOwnLength", {-800, -800, 50, 0, 1}, {}},
};
class QorWindowAssemblySills : public QorWallOpeningsTest,
                               public ::testing::WithParamInterface<QorSillCase> {};

TEST_P(QorWindowAssemblySills, LieAlongTheWallsFaceInFront)
{
  const KyDbObjectId id = addAssembly(addWall(), 1000, 900);
  KyDbOpenGuard<QorDbWindowAssembly> assembly(id, KyDbOpenMode::eForRead);
  // The corners come in the assembly's own coordinates, so its place at 1000 along and 900 up
  // doesn't appear in them. They are compared one by one, so their order is part of what is
  // checked.
  const std::vector<KyGePoint2d> corners = qorWindowAssemblySill(*assembly, GetParam().sill);
  ASSERT_EQ(corners.size(), GetParam().corners.size());
  for (std::size_t i = 0; i < corners.size(); ++i)
    EXPECT_TRUE(corners[i].isEqualTo(GetParam().corners[i]))
        << i << ": " << corners[i].x << "," << corners[i].y;
}
INSTANTIATE_TEST_SUITE_P(InAWall, QorWindowAssemblySills, ::testing::ValuesIn(kSillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Outside a wall the sill stands out from the assembly's own front.
TEST_F(QorWallOpeningsTest, AWindowAssemblyOnItsOwnHasItsSillOutFromItsFront)
{
  // The null wall id makes the helper append the assembly without an anchor, so there is no wall
  // face to measure from.
  const KyDbObjectId id = addAssembly(KyDbObjectId(), 0, 0);
  KyDbOpenGuard<QorDbWindowAssembly> assembly(id, KyDbOpenMode::eForRead);
  const std::vector<QorGridAssemblyPiece> pieces = qorGridAssemblyPieces(*assembly);
  ASSERT_FALSE(pieces.empty());
  // The front is the largest front of the assembly's pieces. Starting below any real number lets a
  // front at a negative Y win too.
  double front = -HUGE_VAL;
  for (const QorGridAssemblyPiece& piece : pieces)
    front = std::max(front, piece.front);
  const std::vector<KyGePoint2d> corners = qorWindowAssemblySill(*assembly, {50, 50, 50, 10, 1});
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_DOUBLE_EQ(corners[0].y, front - 10.0);
  EXPECT_DOUBLE_EQ(corners[2].y, front + 50.0);
  // This assembly has no layout and so no pieces, and the sill must come back empty instead of
  // being measured from a starting value.
  const QorDbWindowAssembly neverLaidOut;
  EXPECT_TRUE(qorWindowAssemblySill(neverLaidOut, {}).empty()) << "no front to stand out from";
}

class QorSillRecorder : public QorStreamKymo {
public:
  // Single lines are ignored on purpose: the test looks at closed outlines, which arrive as
  // polylines.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    // The points are copied because the array belongs to the caller. They are turned into world
    // coordinates right away, while the transform of the object being drawn is still in force.
    outlines.emplace_back(points, points + count);
    for (KyGePoint3d& p : outlines.back())
      p.transformBy(modelTransform());
  }
  std::vector<std::vector<KyGePoint3d>> outlines;
};

// The sill-plan representation draws the sill closed, where the assembly
// stands in the world, and nothing once its properties switch it off.
TEST_F(QorWallOpeningsTest, TheSillPlanDrawsTheSillWhereTheAssemblyStands)
{
  const KyDbObjectId id = addAssembly(addWall(), 1000, 900);
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId repId;
  // The representation is stored in the drawing because it is opened by id for each draw, and
  // because its properties are reached and changed through an id as well.
  ASSERT_EQ(reps.setAt("QorDbDispRepWindowAssemblySillPlan",
                       std::make_unique<QorDbDispRepWindowAssemblySillPlan>(), &repId),
            Kymo::eOk);
  const auto draw = [&](QorSillRecorder& stream) {
    KyDbOpenGuard<QorDbWindowAssembly> assembly(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    EXPECT_EQ(rep->dispPropsClass(), QorDbDispPropsWindowAssemblySillPlan::desc());
    // The recorder takes its transform from the stream, so the assembly is pushed before the
    // representation draws and popped after. Without that the outline would stay in the assembly's
    // own coordinates.
    stream.pushObject(assembly.get());
    const int drew = rep->draw(&stream);
    stream.popObject();
    return drew;
  };
  QorSillRecorder shown;
  EXPECT_EQ(draw(shown), 1);
  ASSERT_EQ(shown.outlines.size(), 1u);
  const std::vector<KyGePoint3d>& outline = shown.outlines[0];
  // Four corners and the first one again make 5 points. The default sill from -50 to 1550 and 0 to
  // 50, moved by the assembly's place at (1000, 0, 900), gives 950 for the first corner and (2550,
  // 50) for the opposite one.
  ASSERT_EQ(outline.size(), 5u);
  EXPECT_EQ(outline.front(), outline.back()) << "closed";
  EXPECT_TRUE(outline[0].isEqualTo({950, 0, 900}))
      << outline[0].x << "," << outline[0].y << "," << outline[0].z;
  EXPECT_TRUE(outline[2].isEqualTo({2550, 50, 900}))
      << outline[2].x << "," << outline[2].y << "," << outline[2].z;
  {
    // The properties are changed and closed before the second draw. That draw uses a fresh
    // recorder, so an empty list can't be mistaken for leftovers of the first.
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispPropsWindowAssemblySillPlan> props(rep->dispPropsId(),
                                                              KyDbOpenMode::eForWrite);
    ASSERT_EQ(props.status(), Kymo::eOk);
    ASSERT_EQ(props->setSillSwitch(false), Kymo::eOk);
  }
  QorSillRecorder hidden;
  EXPECT_EQ(draw(hidden), 0);
  EXPECT_TRUE(hidden.outlines.empty());
}

// A window assembly that replaces a window in its wall takes over the
// window's anchor: the same wall, place and endcap styles, so it stands
// where the window stood and leaves its gap there.
TEST_F(QorWallOpeningsTest, ANewWallAnchorTakesOverAnOldAnchorsWallPlaceAndEndcaps)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId window = addWindow(wall, 1200, 900);
  const KyDbObjectId endcap = [&] {
    QorDictEndcapStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    return styles.getStandardRecordId();
  }();
  const KyDbObjectId oes = [&] {
    QorDictOpeningEndcapStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    return styles.getStandardRecordId();
  }();
  KyDbObjectId oldAnchorId;
  {
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForRead);
    oldAnchorId = opened->anchorId();
  }
  {
    // The old anchor gets values that differ from the defaults, so a field that isn't taken over
    // shows up. Measured from the middle, 2000 - 800 is again 1200, so the window's place doesn't
    // change. The first endcap style stays null and must arrive as null.
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> old(oldAnchorId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(old->setEndcapStyleId2(endcap), Kymo::eOk);
    ASSERT_EQ(old->setOpeningEndcapStyleId(oes), Kymo::eOk);
    ASSERT_EQ(old->xAnchor().setBaseReference(2), Kymo::eOk);
    ASSERT_EQ(old->xAnchor().setOffset(-800), Kymo::eOk);
  }
  const KyDbObjectId id = addAssembly(KyDbObjectId(), 0, 0);
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> old(oldAnchorId, KyDbOpenMode::eForRead);
    // The takeover reads the old anchor while the window still exists. The assembly is then
    // anchored, and only after that is the window erased, so for a moment both stand in the same
    // place in the wall.
    ASSERT_EQ(anchor->copyImpFrom(old.get()), Kymo::eOk);
    EXPECT_EQ(anchor->curveId(), wall);
    EXPECT_EQ(anchor->endcapStyleId1(), KyDbObjectId());
    EXPECT_EQ(anchor->endcapStyleId2(), endcap);
    EXPECT_EQ(anchor->openingEndcapStyleId(), oes);
    EXPECT_EQ(anchor->xAnchor().baseReference(), 2);
    EXPECT_DOUBLE_EQ(anchor->zAnchor().offset(), 900);
    KyDbOpenGuard<QorDbWindowAssembly> assembly(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(assembly->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->erase(), Kymo::eOk);
  }
  const auto spans = spansOf(wall);
  // One span under the assembly's id shows that the erased window is gone from the wall and that
  // the assembly took its place there.
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].openingId, id);
  EXPECT_DOUBLE_EQ(spans[0].start, 1200) << "measured from the middle, 800 before it";
  EXPECT_DOUBLE_EQ(spans[0].bottom, 900);
  KyDbOpenGuard<QorDbWindowAssembly> assembly(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(assembly->location().x, 1200, 1e-6) << "where the window stood";
}

// Only an anchor that follows a wall is taken over; a refusal takes nothing.
TEST_F(QorWallOpeningsTest, AWallAnchorRefusesToTakeOverAnAnchorOffAWall)
{
  // Three sources are prepared outside the drawing's anchors: one on a line, one that follows
  // nothing and one in a wall. The first two differ from the third only in what they follow, not
  // in class, so the refusal has to look at the curve.
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(3000, 0, 0));
  KyDbObjectId lineId;
  ASSERT_EQ(qorAppendToModelSpace(std::move(line), lineId, &mDb), Kymo::eOk);
  QorDbAnchorEntToCurve onLine;
  ASSERT_EQ(onLine.setCurve(lineId), Kymo::eOk);
  onLine.xAnchor().setOffset(700);
  QorDbAnchorEntToCurve onNothing;
  const KyDbObjectId wall = addWall();
  QorDbAnchorEntToCurve onWall;
  ASSERT_EQ(onWall.setCurve(wall), Kymo::eOk);
  onWall.xAnchor().setOffset(300);

  // The same anchor is used for the refusals and then for the accepted copy. Its null curve and
  // zero offset in between show that a refused call changed nothing, such as the 700 of the anchor
  // on the line.
  QorDbAnchorOpeningBaseToWall anchor;
  EXPECT_EQ(anchor.copyImpFrom(&onLine), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor.copyImpFrom(&onNothing), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor.copyImpFrom(nullptr), Kymo::eInvalidInput);
  EXPECT_TRUE(anchor.curveId().isNull());
  EXPECT_DOUBLE_EQ(anchor.xAnchor().offset(), 0.0) << "nothing taken";
  EXPECT_EQ(anchor.copyImpFrom(&onWall), Kymo::eOk) << "a plain curve anchor in a wall";
  EXPECT_EQ(anchor.curveId(), wall);
  EXPECT_DOUBLE_EQ(anchor.xAnchor().offset(), 300);
}

/// A profile definition of the outline, under the name.
KyDbObjectId addOutlineProfile(KyDbDatabase& db, const char* name,
                               const std::vector<KyGePoint2d>& outline)
{
  // The outline becomes a stored definition because an opening refers to its shape by id. The
  // returned id is that of the dictionary entry, and each name has to be new so as not to meet an
  // earlier entry.
  QorGeProfile shape;
  shape.addRing(std::make_unique<QorGeRing>(outline));
  auto definition = std::make_unique<QorDbProfileDef>();
  definition->setDatabaseDefaults(&db);
  EXPECT_EQ(definition->setProfile(shape, true, shape.averageRingCentroid()), Kymo::eOk);
  QorDictProfileDef definitions(&db);
  EXPECT_TRUE(definitions.isValid(false));
  KyDbObjectId id;
  EXPECT_EQ(definitions.setAt(name, std::move(definition), &id), Kymo::eOk);
  return id;
}

struct OutlineCutCase {
  const char* name;
  std::vector<KyGePoint2d> outline; // none: the opening keeps its rectangle
  bool flipped;
  // This is the area in the wall's elevation; times the width of 200 it is the volume taken away.
  double cutArea;
  bool probeCut; // whether the point near the start jamb, high up, is cut away
};

// A plain opening 1000 wide and 2000 high at 1000 along, its sill on the floor;
// the probe stands 100 past its start jamb, 1700 up.
TEST_F(QorWallOpeningsTest, AnOpeningOfACustomShapeCutsItsOutlineFromTheWall)
{
  // The triangle is 2000 high at its start side and falls to 0 at 1000. At the probe, 100 along,
  // it is still 1800 high, so a point 1700 up is cut away. Turned against the wall it is only 200
  // high there, and the same point stays solid. Both cut the same volume, so the probe is what
  // tells them apart.
  const OutlineCutCase cases[] = {
      {"ARectangleCutsTheWholeSpan", {}, false, 1000.0 * 2000, true},
      {"ARightTriangleCutsItsHalf", {{0, 0}, {1000, 0}, {0, 2000}}, false, 1000.0 * 1000, true},
      {"TurnedAgainstTheWallItsHighSideGoesToTheEnd",
       {{0, 0}, {1000, 0}, {0, 2000}},
       true,
       1000.0 * 1000,
       false},
  };
  for (const OutlineCutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop takes the cases by reference, so the pointer difference gives the case's index. It
    // spaces the walls 10,000 apart in Y, which keeps each one clear of the others.
    const KyDbObjectId wall = addWall(10000.0 * (&c - cases));
    auto opening = std::make_unique<QorDbOpening>();
    ASSERT_EQ(opening->setWidth(1000), Kymo::eOk);
    ASSERT_EQ(opening->setHeight(2000), Kymo::eOk);
    if (!c.outline.empty()) {
      ASSERT_EQ(opening->setProfileId(addOutlineProfile(mDb, c.name, c.outline)), Kymo::eOk);
    }
    const KyDbObjectId id = anchorIn(wall, std::move(opening), 1000, 0);
    // The flip is set on the anchor after the opening is in place. The wall's solid is asked for
    // only after these guards have closed.
    if (c.flipped) {
      KyDbOpenGuard<QorDbOpening> placed(id, KyDbOpenMode::eForRead);
      KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(placed->anchorId(),
                                                         KyDbOpenMode::eForWrite);
      ASSERT_TRUE(anchor);
      ASSERT_EQ(anchor->setFlipX(true), Kymo::eOk);
    }
    EXPECT_NEAR(volumeOf(wall), 200.0 * (4000 * 2500 - c.cutArea), 1e-3);
    std::vector<Formix::Body> cuts;
    {
      KyDbOpenGuard<QorDbWall> opened(wall, KyDbOpenMode::eForRead);
      qorWallOpeningCutters(*opened, cuts);
    }
    ASSERT_EQ(cuts.size(), 1u);
    Formix::Entity* touched = nullptr;
    // The probe lies in the plane of the wall's left face, at the wall's own Y. It counts as
    // inside only if the cutter reaches beyond that face and doesn't end flush with it.
    const Formix::Point3d probe(1100, 10000.0 * (&c - cases), 1700);
    EXPECT_EQ(cuts[0].contains(probe, touched) == Formix::Body::kInside, c.probeCut);
  }
}

} // namespace
