// QorStairEdgeCommandsTest.cpp - a stair's side edges offset, projected,
// drawn and restored, and winder styles chosen and fitted, as a user
// answers the commands.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyDb2dPolyline.h"
#include "KyDbPolyline.h"
#include "KyWinDriver.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"
#include "QorUiCmd.h"
#include "QorUiCmdStair.h"
#include "QorUiDlgStairStyleDict.h"

namespace {

/// A straight stair along +x from the origin, 1000 wide: its left edge runs
/// at y = 500, its right edge at y = -500.
class QorStairEdgeCommandsTest : public QorEdifexDocumentTest {
protected:
  // Draws the stair through the command line as a user would; the last empty answer ends the
  // command. The result is the last stair in the order the space lists its entities, so it is the
  // new one as long as that order is the order of drawing. If no stair was made the test is marked
  // failed and a null id comes back.
  KyDbObjectId addStair(const char* start = "0,0", const char* end = "4000,0")
  {
    const std::string said =
        runCommand("-QorStairAdd", {"SHape", "sTraight", "Height", "3000", "Width", "1000",
                                    "Justify", "Center", start, end, ""});
    const KyDbObjectIdArray made = stairsNow();
    // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
    // functions returning void. The null id below covers the failed case.
    EXPECT_FALSE(made.empty()) << said;
    return made.empty() ? KyDbObjectId() : made.back();
  }
  KyDbObjectIdArray stairsNow() const { return objectsOf(QorDbStair::desc()); }
  // Walks the current space and keeps the ids of the entities of the given class or of one derived
  // from it, in listing order. Each entity is open for read just for its own check, so nothing
  // stays open once the ids are returned.
  KyDbObjectIdArray objectsOf(const KyRxClass* cls) const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
          entity && entity->isKindOf(cls))
        found.push_back(it.objectId());
    return found;
  }
  /// Every component's offset of a whole side (code 6 or 7).
  std::vector<double> sideOffsets(KyDbObjectId id, int code) const
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    std::vector<double> offsets;
    for (int i = 0; i < stair->componentCount(); ++i) {
      // Starts at a value no real offset has in these tests, so a component that reports no single
      // offset, such as one with a projected edge, shows up as -1.
      double offset = -1.0;
      stair->component(i)->edgeOffset(code, offset);
      offsets.push_back(offset);
    }
    return offsets;
  }
  // Takes a snapshot for a later sameComponents. The components belong to the stair, which closes
  // when the guard goes out of scope, so the caller gets clones that outlive it and do not follow
  // later edits.
  std::vector<std::unique_ptr<QorStairComponent>> components(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    std::vector<std::unique_ptr<QorStairComponent>> copies;
    for (int i = 0; i < stair->componentCount(); ++i)
      copies.push_back(stair->component(i)->clone());
    return copies;
  }
  // True when the stair still has as many components as the snapshot and each equals its
  // counterpart at the same index. Tests use it to show that a command left the stair alone or
  // brought it back.
  bool sameComponents(KyDbObjectId id,
                      const std::vector<std::unique_ptr<QorStairComponent>>& before) const
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    // Compared first, so that the loop never indexes past the end of the snapshot.
    if (stair->componentCount() != static_cast<int>(before.size()))
      return false;
    for (int i = 0; i < stair->componentCount(); ++i)
      if (!stair->component(i)->isEqualTo(*before[std::size_t(i)]))
        return false;
    return true;
  }
  // Adds a lightweight polyline to the current space and returns its id. The space takes over the
  // object, so callers go on with the id alone.
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, bool closed)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    for (const KyGePoint2d& p : points)
      polyline->addVertexAt(polyline->numVerts(), p);
    polyline->setClosed(closed);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(polyline), id), Kymo::eOk);
    return id;
  }
  // Gives the answer that picks an entity by its handle at a prompt. Boundaries are named this way
  // so that no pick point can hit the stair or another line instead.
  static std::string handleOf(KyDbObjectId id) { return "#" + id.handle().text(); }
};

TEST_F(QorStairEdgeCommandsTest, AnOffsetMovesThePickedSideAlongTheWholeStairAndRemoveRestoresIt)
{
  const KyDbObjectId stair = addStair();
  const auto before = components(stair);
  // Kept as numbers and compared exactly below: the right side should not be recomputed at all, so
  // not even a rounding difference is accepted.
  const std::vector<double> right = sideOffsets(stair, QorStairComponent::kRightSide);
  // The pick is 10 from the left edge at y = 500 and 990 from the right one, so the left side
  // moves: 500 + 100 = 600.
  const std::string said = runCommand("QorStairOffset", {"2000,490", "100"});
  for (double offset : sideOffsets(stair, QorStairComponent::kLeftSide))
    EXPECT_NEAR(offset, 600.0, 1e-9) << said;
  EXPECT_EQ(sideOffsets(stair, QorStairComponent::kRightSide), right) << "the other side stays";

  // The edge now runs at y = 600, so the pick is 5 from it. The snapshot comparison then covers
  // both sides and the rest of each component, not just the offset.
  runCommand("QorStairRemoveCustomization", {"2000,595"});
  EXPECT_TRUE(sameComponents(stair, before)) << "back to half the width";
}

TEST_F(QorStairEdgeCommandsTest, ANegativeOffsetIsTakenOnlyWhileTheEdgeStaysOffThePath)
{
  // Offsets are measured from the path, so with an edge at 500 a distance of -400 leaves 100, -500
  // leaves 0 and -700 would give -200. The last two are refused and the edge stays at 500. A
  // distance of 0 also leaves 500, but without the message.
  const struct {
    const char* name;
    const char* distance;
    double expected;
    bool refused;
  } cases[] = {
      {"well inside", "-400", 100.0, false},
      {"onto the path", "-500", 500.0, true},
      {"across the path", "-700", 500.0, true},
      {"zero changes nothing", "0", 500.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    const std::string said = runCommand("QorStairOffset", {"2000,-490", c.distance});
    for (double offset : sideOffsets(stair, QorStairComponent::kRightSide))
      EXPECT_NEAR(offset, c.expected, 1e-9) << said;
    // Checked both ways: the message has to appear in the refused cases and must not appear in the
    // accepted ones, including the zero distance.
    EXPECT_EQ(said.find("reach the walking path") != std::string::npos, c.refused) << said;
    // Each case draws its stair in the same place, so the old one has to go or the next pick could
    // find it.
    qorEraseObjects({stair});
  }
}

TEST_F(QorStairEdgeCommandsTest, APickAsFarFromBothEdgesTakesTheRightEdge)
{
  const KyDbObjectId stair = addStair();
  // The pick lies on the walking path, 500 from either edge. The tie goes to the right side here,
  // while QorStairSetProfile gives it to the left one.
  runCommand("QorStairOffset", {"0,0", "100"});
  for (double offset : sideOffsets(stair, QorStairComponent::kRightSide))
    EXPECT_NEAR(offset, 600.0, 1e-9);
  for (double offset : sideOffsets(stair, QorStairComponent::kLeftSide))
    EXPECT_NEAR(offset, 500.0, 1e-9);
}

TEST_F(QorStairEdgeCommandsTest, TheGeneratedPolylineLiesOnTheEdgeAndLeavesTheStairAlone)
{
  // Drawn away from the origin so that world and stair coordinates differ: the left edge is at
  // 2000 + 500 = 2500 in the world but at 500 from the path. A polyline left in stair coordinates
  // would fail the check on y.
  const KyDbObjectId stair = addStair("1000,2000", "5000,2000");
  const auto before = components(stair);
  const std::string said = runCommand("QorStairGeneratePolyline", {"3000,2490"});
  const KyDbObjectIdArray polylines = objectsOf(KyDbPolyline::desc());
  // ASSERT, since the next line indexes the array.
  ASSERT_EQ(polylines.size(), 1u) << said;
  KyDbOpenGuard<KyDbPolyline> polyline(polylines[0], KyDbOpenMode::eForRead);
  ASSERT_GE(polyline->numVerts(), 2u);
  for (unsigned i = 0; i < polyline->numVerts(); ++i) {
    KyGePoint2d p;
    polyline->getPointAt(i, p);
    EXPECT_NEAR(p.y, 2500.0, 1e-6) << "vertex " << i << " on the left edge, in world";
  }
  EXPECT_TRUE(sameComponents(stair, before));
}

TEST_F(QorStairEdgeCommandsTest, AnOffsetOfACustomizedSideMakesOneEdgeAcrossThePathEnds)
{
  const KyDbObjectId stair = addStair();
  // The line at y = 700 reaches from x = -100 to 6000, past both ends of the path from 0 to 4000,
  // so the whole left side can follow it. The empty answer ends the selection of boundaries.
  runCommand("QorStairProject",
             {"2000,490", handleOf(addPolyline({{-100, 700}, {6000, 700}}, false)), ""});
  for (double offset : sideOffsets(stair, QorStairComponent::kLeftSide))
    ASSERT_EQ(offset, -1.0) << "the projected side has no single offset";
  // Picks 50 from the projected edge at 700, which moves out to 700 + 100 = 800. The distance
  // counts from the edge as it is now, not from half the width.
  const std::string said = runCommand("QorStairOffset", {"0,650", "100"});
  KyDbOpenGuard<QorDbStair> opened(stair, KyDbOpenMode::eForRead);
  QorGePolyline2d left, right, centre;
  ASSERT_EQ(opened->getOutlines(left, right, centre), Kymo::eOk);
  EXPECT_NEAR(left.startPoint().y, 800.0, 1e-6) << said;
  EXPECT_NEAR(left.startPoint().x, centre.startPoint().x, 1e-6) << "ends on the path's cross line";
  EXPECT_NEAR(left.endPoint().x, centre.endPoint().x, 1e-6);
}

TEST_F(QorStairEdgeCommandsTest, ProjectingTakesOneOpenPolylineOrOneOutlineOfClosedOnes)
{
  // The two open lines meet at (2000, 800) and are still refused: open polylines are not joined.
  // The first closed pair shares x from 2200 to 2500 and merges into one outline from -100 to
  // 6000; the second leaves a gap from 1500 to 2500, so two outlines remain.
  const struct {
    const char* name;
    std::vector<std::vector<KyGePoint2d>> boundaries;
    bool closed;
    bool refused;
  } cases[] = {
      {"one open polyline", {{{-100, 800}, {6000, 800}}}, false, false},
      {"two open polylines", {{{-100, 800}, {2000, 800}}, {{2000, 800}, {6000, 800}}}, false, true},
      {"two overlapping closed polylines",
       {{{-100, 300}, {2500, 300}, {2500, 900}, {-100, 900}},
        {{2200, 300}, {6000, 300}, {6000, 900}, {2200, 900}}},
       true,
       false},
      {"two disjoint closed polylines",
       {{{-100, 300}, {1500, 300}, {1500, 900}, {-100, 900}},
        {{2500, 300}, {6000, 300}, {6000, 900}, {2500, 900}}},
       true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    const auto before = components(stair);
    // The answers in prompt order: the pick that chooses the side, a handle for each boundary,
    // then an empty one that ends the selection.
    std::deque<std::string> answers = {"2000,490"};
    for (const auto& points : c.boundaries)
      answers.push_back(handleOf(addPolyline(points, c.closed)));
    answers.emplace_back();
    // The answer has to be waiting before the command runs, because the message box opens in the
    // middle of it.
    if (c.refused)
      KyWinScript().answer("ok"); // the warning that the boundary gives no single outline
    const std::string said = runCommand("QorStairProject", answers);
    EXPECT_EQ(sameComponents(stair, before), c.refused) << said;
    // Clears boundaries as well as the stair, so each case starts from an empty space.
    qorEraseObjects(objectsOf(KyDbEntity::desc()));
  }
}

/// Boundaries that are not lightweight polylines: old-style 2d polylines
/// and the cut of building objects through the stair's base plane.
class QorStairProjectBoundaryTest : public QorStairEdgeCommandsTest {
public:
  using QorStairEdgeCommandsTest::addPolyline;
  // The polyline is put into the drawing first and then opened for write to receive its vertices,
  // as each vertex is a database object that gets an id of its own.
  KyDbObjectId addOldPolyline(const std::vector<KyGePoint2d>& points, bool closed)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::make_unique<KyDb2dPolyline>(), id), Kymo::eOk);
    KyDbOpenGuard<KyDb2dPolyline> polyline(id, KyDbOpenMode::eForWrite);
    for (const KyGePoint2d& p : points) {
      KyDbObjectId vertex;
      EXPECT_EQ(polyline->appendVertex(
                    vertex, std::make_unique<KyDb2dVertex>(KyGePoint3d(p.x, p.y, 0.0), 0.0)),
                Kymo::eOk);
    }
    polyline->setClosed(closed);
    return id;
  }
  // Draws a wall 200 wide, centred on the line, so its faces lie 100 to either side, and 3000 high
  // from the z of the points. The count before and after shows that this call added exactly one
  // wall, which is then taken as the last one listed.
  KyDbObjectId addWall(const char* start, const char* end)
  {
    const KyDbObjectIdArray before = objectsOf(QorDbWall::desc());
    const std::string said = runCommand(
        "-QorWallAdd", {"Height", "3000", "Width", "200", "Justify", "Center", start, end, ""});
    const KyDbObjectIdArray walls = objectsOf(QorDbWall::desc());
    EXPECT_EQ(walls.size(), before.size() + 1) << said;
    return walls.empty() ? KyDbObjectId() : walls.back();
  }
  /// The lowest and highest y of the stair's left edge.
  std::pair<double, double> leftEdgeSpan(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    QorGePolyline2d left, right, centre;
    EXPECT_EQ(stair->getOutlines(left, right, centre), Kymo::eOk);
    // Starts as an inverted range, so the first point sets both ends. Only the ends of segments
    // are looked at, which is enough for straight edges but would miss the bulge of an arc. An
    // edge without segments would return the range as it stands here.
    std::pair<double, double> span{1e300, -1e300};
    for (int i = 0; i < left.numSegments(); ++i)
      for (const KyGePoint2d& p :
           {left.segmentAt(i)->startPoint(), left.segmentAt(i)->endPoint()}) {
        span.first = std::min(span.first, p.y);
        span.second = std::max(span.second, p.y);
      }
    return span;
  }
};

TEST_F(QorStairProjectBoundaryTest, OldStylePolylinesAndBuildingObjectsGiveTheEdge)
{
  const struct {
    const char* name;
    const char* stairStart;
    const char* stairEnd;
    const char* pick;
    std::function<std::vector<KyDbObjectId>(QorStairProjectBoundaryTest&)> boundary;
    bool changed;
    double lowest, highest; // the left edge's span in y when changed: the
                            // side of an outline facing the path
  } cases[] = {
      {"one open old-style polyline", "0,0", "4000,0", "2000,490",
       [](auto& t) {
         return std::vector{t.addOldPolyline({{-100, 800}, {6000, 800}}, false)};
       },
       true, 800.0, 800.0},
      {"a closed old-style polyline and a lightweight one overlapping", "0,0", "4000,0", "2000,490",
       [](auto& t) {
         // The rectangles share x from 2200 to 2500 and merge, though one is old-style and the
         // other lightweight. The outline spans y from 300 to 900, and the side facing the path at
         // y = 0 is the one at 300.
         return std::vector{
             t.addOldPolyline({{-100, 300}, {2500, 300}, {2500, 900}, {-100, 900}}, true),
             t.addPolyline({{2200, 300}, {6000, 300}, {6000, 900}, {2200, 900}}, true)};
       },
       true, 300.0, 300.0},
      {"a wall the flight's base plane cuts", "0,0", "4000,0", "2000,490",
       [](auto& t) { return std::vector{t.addWall("-100,1200,-1500", "6000,1200,-1500")}; }, true,
       1100.0, 1100.0},
      {"a wall and a closed polyline overlapping its cut", "0,0", "4000,0", "2000,490",
       [](auto& t) {
         // The wall stands from z = -1500 to 1500, so the base plane at 0 cuts it, giving y from
         // 1100 to 1300 up to x = 3000. The polyline overlaps it from x = 2500 and goes on at y =
         // 1150. The near side thus runs at 1100 and then steps to 1150. The wall of the last case
         // ends at z = -5000 + 3000 = -2000 and is not cut.
         return std::vector{
             t.addWall("-100,1200,-1500", "3000,1200,-1500"),
             t.addPolyline({{2500, 1150}, {6000, 1150}, {6000, 1250}, {2500, 1250}}, true)};
       },
       true, 1100.0, 1150.0}, // along the wall, then along the polyline past its end
      {"a wall below the flight", "0,0", "4000,0", "2000,490",
       [](auto& t) { return std::vector{t.addWall("-100,1200,-5000", "6000,1200,-5000")}; }, false,
       0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair(c.stairStart, c.stairEnd);
    const auto before = components(stair);
    std::deque<std::string> answers = {c.pick};
    for (KyDbObjectId id : c.boundary(*this))
      answers.push_back(handleOf(id));
    answers.emplace_back();
    // What the command prints can reach stdout besides the text runCommand returns, so the two are
    // joined before they are searched.
    testing::internal::CaptureStdout();
    std::string said = runCommand("QorStairProject", answers);
    said += testing::internal::GetCapturedStdout();
    EXPECT_EQ(sameComponents(stair, before), !c.changed) << said;
    // Holds for the unchanged case too: a wall the plane does not cut leaves the stair as it was
    // without the message about outlines.
    EXPECT_EQ(said.find("no single outline"), std::string::npos) << said;
    if (c.changed) {
      const auto [lowest, highest] = leftEdgeSpan(stair);
      EXPECT_NEAR(lowest, c.lowest, 1e-6) << said;
      EXPECT_NEAR(highest, c.highest, 1e-6) << said;
    }
    qorEraseObjects(objectsOf(KyDbEntity::desc()));
  }
}

TEST_F(QorStairEdgeCommandsTest, CustomizeEdgeRunsTheBodiesByKeywordUntilEnter)
{
  const KyDbObjectId stair = addStair();
  // Each pick aims at the edge as the step before left it: the offset moves it from 500 to 600,
  // the polyline is taken at 595, and the removal picks at 550, still nearer to 600 than to the
  // right edge. The empty answer leaves the keyword loop.
  const std::string said =
      runCommand("QorStairCustomizeEdge",
                 {"Offset", "2000,490", "100", "Generate", "2000,595", "Remove", "0,550", ""});
  // The polyline generated at the moved edge stays in the drawing after the customization is
  // removed.
  EXPECT_EQ(objectsOf(KyDbPolyline::desc()).size(), 1u) << said;
  for (double offset : sideOffsets(stair, QorStairComponent::kLeftSide))
    EXPECT_NEAR(offset, 500.0, 1e-9) << said;
}

TEST_F(QorStairEdgeCommandsTest, SetProfileChangesOnlyTheNearestComponentEdge)
{
  const KyDbObjectId stair = addStair();
  const KyDbObjectId line = addPolyline({{0, 600}, {4000, 600}}, false);
  // The line runs at y = 600, on the left of the path, while the pick is beside the right edge.
  // The right edge becomes the custom one, so the pick decides and not where the profile lies.
  const std::string said = runCommand("QorStairSetProfile", {"2000,-490", handleOf(line)});
  KyDbOpenGuard<QorDbStair> opened(stair, KyDbOpenMode::eForRead);
  ASSERT_GT(opened->componentCount(), 0) << said;
  EXPECT_TRUE(opened->component(0)->isRightEdgeCustom()) << said;
  EXPECT_FALSE(opened->component(0)->isLeftEdgeCustom());
}

TEST_F(QorStairEdgeCommandsTest, ARefusedProjectedEdgeSaysWhyAndLeavesTheStair)
{
  // The first line covers x from 1000 to 2000 of a flight from 0 to 4000. The second ends with a
  // segment down x = 3000 from y = 1200 to 600, which crosses its own first segment at (3000,
  // 800).
  const struct {
    const char* name;
    std::vector<KyGePoint2d> boundary;
    const char* warning;
  } cases[] = {
      {"too short to reach across the flight", {{1000, 800}, {2000, 800}}, "does not reach across"},
      {"crossing itself", {{-100, 800}, {6000, 800}, {3000, 1200}, {3000, 600}}, "is not usable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    const auto before = components(stair);
    // Each refusal shows a message box, so an answer is queued for each case before the command
    // runs.
    KyWinScript().answer("ok");
    testing::internal::CaptureStdout();
    std::string said =
        runCommand("QorStairProject", {"2000,490", handleOf(addPolyline(c.boundary, false)), ""});
    said += testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find(c.warning), std::string::npos) << said;
    EXPECT_TRUE(sameComponents(stair, before)) << said;
    qorEraseObjects(objectsOf(KyDbEntity::desc()));
  }
}

TEST_F(QorStairEdgeCommandsTest, TheProfileGoesToTheEdgeNearestThePickTheLeftOneOnATie)
{
  // The middle pick is 500 from both edges and goes to the left one, the reverse of the tie in
  // QorStairOffset.
  const struct {
    const char* name;
    const char* pick;
    bool left;
  } cases[] = {
      {"near the right edge", "2000,-490", false},
      {"on the walking path, as far from both", "2000,0", true},
      {"near the left edge", "2000,490", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    const KyDbObjectId line = addPolyline({{0, 600}, {4000, 600}}, false);
    const std::string said = runCommand("QorStairSetProfile", {c.pick, handleOf(line)});
    {
      // Opened in a block of its own, so the stair is closed again before everything is erased
      // below.
      KyDbOpenGuard<QorDbStair> opened(stair, KyDbOpenMode::eForRead);
      ASSERT_GT(opened->componentCount(), 0) << said;
      EXPECT_EQ(opened->component(0)->isLeftEdgeCustom(), c.left) << said;
      EXPECT_EQ(opened->component(0)->isRightEdgeCustom(), !c.left) << said;
    }
    qorEraseObjects(objectsOf(KyDbEntity::desc()));
  }
}

// Adds to every test a winder style named Tight with an enabled count of 4, whose id is kept in
// mTight, and helpers that build turning stairs and read back what the winder commands changed.
class QorStairWinderCommandsTest : public QorStairEdgeCommandsTest {
protected:
  void SetUp() override
  {
    // Runs first, because the style below goes into the dictionary of the drawing.
    QorStairEdgeCommandsTest::SetUp();
    QorDictStairWinderStyle winders(drawing());
    ASSERT_TRUE(winders.isValid(false));
    auto style = std::make_unique<QorDbStairWinderStyle>();
    style->setCountEnabled(true);
    style->setCount(4);
    ASSERT_EQ(winders.setAt("Tight", std::move(style), &mTight), Kymo::eOk);
  }
  /// A multi-landing stair with a quarter turn from (3000, 0) to (3000, 1000),
  /// turning left (or right, mirrored).
  KyDbObjectId addTurningStair(bool left = true)
  {
    const double y = left ? 1.0 : -1.0;
    auto stair = std::make_unique<QorDbStair>();
    stair->setDatabaseDefaults(drawing());
    auto path = std::make_unique<QorStairShapeMultiLanding>();
    EXPECT_EQ(path->setPath({{{0, 0}, kQorStairPlain},
                             {{3000, 0}, kQorStairTurnStart},
                             {{3000, 1000 * y}, kQorStairTurnEnd},
                             {{3000, 4000 * y}, kQorStairPlain}}),
              Kymo::eOk);
    EXPECT_EQ(stair->setShape(std::move(path)), Kymo::eOk);
    // This is a copy, so the new height reaches the stair only through setCalculationRules. The
    // recalculation and the update follow once the rules are in place, and the finished stair is
    // then handed to the space.
    QorStairCalculationRules rules = stair->calculationRules();
    rules.setHeight(3000.0);
    stair->setCalculationRules(rules);
    stair->recalculate(QorStairCalculationRules::kBase);
    stair->setWidthChecked(1000.0);
    EXPECT_EQ(stair->update(), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(stair), id), Kymo::eOk);
    return id;
  }
  // Returns void so that it can use ASSERT. A failure there leaves this helper only; the calling
  // test is marked failed but runs on.
  void giveWinderStyle(KyDbObjectId id, KyDbObjectId style)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->setWinderStyleId(style), Kymo::eOk);
  }
  KyDbObjectId winderStyleOf(KyDbObjectId id) const
  {
    return KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead)->winderStyleId();
  }
  double walkingPathOffsetOf(KyDbObjectId id) const
  {
    return KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead)->walkingPathOffset();
  }
  KyDbObjectId mTight;
};

TEST_F(QorStairWinderCommandsTest, AWinderStyleChosenForTwoStairsReachesBoth)
{
  const KyDbObjectId first = addStair(), second = addStair("0,3000", "4000,3000");
  // The script is laid down before the command, which opens the dialog while it runs.
  KyWinScript()
      .dialog(QorUiDlgStairWinderStyleSelect::kTemplate)
      .select(QorUiDlgStairWinderStyleSelect::kList, "Tight")
      .click(IDOK);
  const std::string said = runCommand("QorStairWinderSelect", {"all", ""});
  EXPECT_EQ(winderStyleOf(first), mTight) << said;
  EXPECT_EQ(winderStyleOf(second), mTight) << said;
}

TEST_F(QorStairWinderCommandsTest, TheGripsStairIsUsedOnceAndCancelChangesNothing)
{
  const KyDbObjectId first = addStair(), second = addStair("0,3000", "4000,3000");
  // Names the stair for the next run of the command, which therefore gets no selection answers
  // below.
  QorUiCmdStair::setWinderSelectStair(second);
  KyWinScript()
      .dialog(QorUiDlgStairWinderStyleSelect::kTemplate)
      .select(QorUiDlgStairWinderStyleSelect::kList, "Tight")
      .click(IDOK);
  runCommand("QorStairWinderSelect", {});
  EXPECT_EQ(winderStyleOf(second), mTight);
  EXPECT_NE(winderStyleOf(first), mTight) << "only the grip's stair";

  // The second run has to ask for a selection again, as the grip's stair was used up by the first.
  // Tight is chosen in the list but the dialog is cancelled, so the first stair must not receive
  // it.
  KyWinScript()
      .dialog(QorUiDlgStairWinderStyleSelect::kTemplate)
      .select(QorUiDlgStairWinderStyleSelect::kList, "Tight")
      .click(IDCANCEL);
  runCommand("QorStairWinderSelect", {"all", ""});
  EXPECT_NE(winderStyleOf(first), mTight) << "asked for a selection again, then cancelled";
}

TEST_F(QorStairWinderCommandsTest, TurnAdjustFitsTheTreadsWithOppositeSignsPerTurnDirection)
{
  const KyDbObjectId left = addTurningStair(true);
  const KyDbObjectId right = addTurningStair(false);
  // Has the style but no turn, so it is selected and then dropped, which makes the count 2 of 3.
  const KyDbObjectId straight = addStair("0,9000", "4000,9000");
  for (KyDbObjectId id : {left, right, straight})
    giveWinderStyle(id, mTight);
  const std::string said = runCommand("QorWinderTurnAdjust", {"all", "", "3"});
  EXPECT_NE(said.find("2 of 3 selected"), std::string::npos) << said;
  const double tread =
      KyDbOpenGuard<QorDbStair>(left, KyDbOpenMode::eForRead)->calculationRules().tread();
  // A quarter turn: 3 treads along an arc of pi/2, less the path's 500 from the inner edge.
  const double r = 3.0 / (M_PI / 2.0) * tread - 500.0;
  // With a tread of 280, for example, 3 / (pi / 2) * 280 is about 534.8, and less 500 the path
  // moves by about 34.8. The sign follows the side of the turn: positive for left, negative for
  // right.
  EXPECT_NEAR(walkingPathOffsetOf(left), r, 1e-6) << said;
  EXPECT_NEAR(walkingPathOffsetOf(right), -r, 1e-6) << said;
  EXPECT_EQ(walkingPathOffsetOf(straight), 0.0) << "no turn: dropped";
}

TEST_F(QorStairWinderCommandsTest, TurnAdjustDropsACustomizedStairAndOffersTheStylesCount)
{
  const KyDbObjectId stair = addTurningStair();
  giveWinderStyle(stair, mTight);
  {
    KyDbOpenGuard<QorDbStair> opened(stair, KyDbOpenMode::eForWrite);
    // Edits a clone and puts it back with replaceComponent. The custom edge runs 500 from the
    // path, which is half the width, so the stair is dropped for having a custom edge and not for
    // an unusual shape.
    std::unique_ptr<QorStairComponent> first = opened->component(0)->clone();
    ASSERT_EQ(first->setLeftCustomEdge({{0, 500}, {3000, 500}}), Kymo::eOk);
    ASSERT_EQ(opened->replaceComponent(0, std::move(first)), Kymo::eOk);
  }
  // The empty last answer accepts the offered count. The prompt shows the style's 4 even though
  // the stair is dropped afterwards.
  const std::string said = runCommand("QorWinderTurnAdjust", {"all", "", ""});
  EXPECT_NE(said.find("<4>"), std::string::npos) << "the style's count is the default: " << said;
  EXPECT_NE(said.find("0 of 1 selected"), std::string::npos) << said;
  EXPECT_EQ(walkingPathOffsetOf(stair), 0.0);
}

TEST_F(QorStairWinderCommandsTest, OkInThePickerKeepsTheFirstStairsStyleAndGivesItToTheOthers)
{
  const KyDbObjectId first = addStair(), second = addStair("0,3000", "4000,3000");
  giveWinderStyle(first, mTight);
  // Nothing is selected in the list before OK, so the style that is handed out is the one the
  // picker opened on.
  KyWinScript().dialog(QorUiDlgStairWinderStyleSelect::kTemplate).click(IDOK);
  const std::string said = runCommand("QorStairWinderSelect", {"all", ""});
  EXPECT_EQ(winderStyleOf(first), mTight) << said;
  EXPECT_EQ(winderStyleOf(second), mTight) << "the picker opened on the first stair's style";
}

TEST_F(QorStairWinderCommandsTest, TheOfferedCountIsTheLastSelectedStairsWhereItsCountApplies)
{
  KyDbObjectId wide, loose;
  {
    QorDictStairWinderStyle winders(drawing());
    ASSERT_TRUE(winders.isValid(false));
    auto style = std::make_unique<QorDbStairWinderStyle>();
    style->setCountEnabled(true);
    style->setCount(6);
    ASSERT_EQ(winders.setAt("Wide", std::move(style), &wide), Kymo::eOk);
    style = std::make_unique<QorDbStairWinderStyle>();
    style->setCountEnabled(false);
    // A count that is set but not enabled. It differs from the other counts, so offering it by
    // mistake would show up as <9>.
    style->setCount(9);
    ASSERT_EQ(winders.setAt("Loose", std::move(style), &loose), Kymo::eOk);
  }
  // Tight counts 4 and Wide 6, so the first case gives 6 from the later stair. In the second the
  // later stair's count is not enabled and the search falls back to 6. With no enabled count at
  // all, 2 is offered.
  const struct {
    const char* name;
    std::vector<KyDbObjectId> styles; // of the stairs, in the order they are drawn
    const char* offered;
  } cases[] = {
      {"the last of two whose counts apply", {mTight, wide}, "<6>"},
      {"the last whose count applies", {wide, loose}, "<6>"},
      {"none applies", {loose}, "<2>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectIdArray stairs;
    for (KyDbObjectId style : c.styles) {
      stairs.push_back(addTurningStair());
      giveWinderStyle(stairs.back(), style);
    }
    const std::string said = runCommand("QorWinderTurnAdjust", {"all", "", ""});
    EXPECT_NE(said.find(c.offered), std::string::npos) << said;
    // The next case selects with all, so stairs left over from this one would take part in its
    // default.
    qorEraseObjects(stairs);
  }
}

TEST_F(QorStairWinderCommandsTest, TurnAdjustLeavesAStairWhosePathWouldCrossTheOuterEdge)
{
  // The tread follows from the calculation rules, so it is read from a trial stair, which is
  // erased again to keep the later totals at 1 selected.
  const double tread = [&] {
    const KyDbObjectId probe = addTurningStair();
    const double depth =
        KyDbOpenGuard<QorDbStair>(probe, KyDbOpenMode::eForRead)->calculationRules().tread();
    qorEraseObjects({probe});
    return depth;
  }();
  // The path moves to N / (pi / 2) * tread from the inner edge; the outer edge is 1000 away.
  const int fits = 3;
  // Rounding up and adding one puts the path clearly past the edge. With a tread of 280: 1570.8 /
  // 280 = 5.6, up to 6, plus 1 is 7, and 7 treads put the path about 1248 from the inner edge,
  // beyond 1000. Three treads stay inside while the tread is below about 523.
  const int tooMany = static_cast<int>(std::ceil(1000.0 * (M_PI / 2.0) / tread)) + 1;
  const struct {
    const char* name;
    int treads;
    bool changed;
  } cases[] = {
      {"inside the stair", fits, true},
      {"past the outer edge", tooMany, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addTurningStair();
    giveWinderStyle(stair, mTight);
    const std::string said =
        runCommand("QorWinderTurnAdjust", {"all", "", std::to_string(c.treads)});
    EXPECT_EQ(walkingPathOffsetOf(stair) != 0.0, c.changed) << said;
    EXPECT_NE(said.find(c.changed ? "1 of 1 selected" : "0 of 1 selected"), std::string::npos)
        << said;
    qorEraseObjects({stair});
  }
}

TEST_F(QorStairWinderCommandsTest, AStairWithTwoWinderTurnsIsFittedAtItsLastOne)
{
  // A left quarter turn at (3000, 0), then a right one at (3000, 4000).
  auto built = std::make_unique<QorDbStair>();
  // Built in the same order as in addTurningStair: shape, rules, recalculation, width, update, and
  // only then into the space.
  built->setDatabaseDefaults(drawing());
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  ASSERT_EQ(path->setPath({{{0, 0}, kQorStairPlain},
                           {{3000, 0}, kQorStairTurnStart},
                           {{3000, 1000}, kQorStairTurnEnd},
                           {{3000, 4000}, kQorStairTurnStart},
                           {{4000, 4000}, kQorStairTurnEnd},
                           {{7000, 4000}, kQorStairPlain}}),
            Kymo::eOk);
  ASSERT_EQ(built->setShape(std::move(path)), Kymo::eOk);
  QorStairCalculationRules rules = built->calculationRules();
  rules.setHeight(3000.0);
  built->setCalculationRules(rules);
  built->recalculate(QorStairCalculationRules::kBase);
  built->setWidthChecked(1000.0);
  ASSERT_EQ(built->update(), Kymo::eOk);
  KyDbObjectId stair;
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(built), stair), Kymo::eOk);
  giveWinderStyle(stair, mTight);
  const std::string said = runCommand("QorWinderTurnAdjust", {"all", "", "3"});
  // Read from this stair, since its longer path can give another tread than the stairs with one
  // turn.
  const double tread =
      KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->calculationRules().tread();
  const double r = 3.0 / (M_PI / 2.0) * tread - 500.0;
  // The turns go opposite ways, so the sign tells which one was used: the first, to the left,
  // would give +r.
  EXPECT_NEAR(walkingPathOffsetOf(stair), -r, 1e-6) << "the right turn moves it: " << said;
}

} // namespace
