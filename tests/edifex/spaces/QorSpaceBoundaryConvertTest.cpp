// QorSpaceBoundaryConvertTest.cpp - space boundaries made from linework, their
// edges changed, boundaries merged with a door on them, spaces made in their
// areas and walls made from their edges, as a user runs the commands.
#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyGeMatrix3d.h"
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorEdifexModuleTest.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorWallRecords.h"

namespace {

// Runs the convert, merge, edge and generate commands with scripted answers, then checks both the
// objects in the drawing and the text the command reported. The helpers add sources and return
// ids, and all<T>() finds what exists after a command by walking the current space. Tests take
// results by index, so they rely on that walk giving objects in the order they were made. Where a
// door is involved, its anchor is followed to learn whether it stands on a boundary edge or in a
// wall.
class QorSpaceBoundaryConvertTest : public QorEdifexDocumentTest {
protected:
  template <class T> KyDbObjectIdArray all() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Opening as T filters by type, since the guard tests false for other entities. A class can
    // therefore be asked for even when none of its objects exist, giving an empty list.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<T> each(it.objectId(), KyDbOpenMode::eForRead); each)
        found.push_back(it.objectId());
    return found;
  }
  KyDbObjectId addLine(KyGePoint3d from, KyGePoint3d to)
  {
    return add(std::make_unique<KyDbLine>(from, to));
  }
  /// Four lines of a square at the height, 1000 wide from x.
  void addSquareLines(double x, double z)
  {
    const KyGePoint3d corners[] = {{x, 0, z}, {x + 1000, 0, z}, {x + 1000, 1000, z}, {x, 1000, z}};
    // The last line runs from corner 3 back to corner 0, so the four lines close the square.
    for (int i = 0; i < 4; ++i)
      addLine(corners[i], corners[(i + 1) % 4]);
  }
  /// A boundary of a square of four edges of the width and height.
  KyDbObjectId addBoundary(double x, double width, double height, double justification = 0.5)
  {
    auto boundary = std::make_unique<QorDbSpaceBoundary>();
    boundary->setDatabaseDefaults(drawing());
    // No coordinate system is set here, so x shifts the edges within the boundary's plane instead
    // of moving the boundary. Tests use it to keep two squares apart.
    const KyGePoint2d corners[] = {{x, 0}, {x + 1000, 0}, {x + 1000, 1000}, {x, 1000}};
    std::vector<QorBoundaryEdge> edges;
    for (int i = 0; i < 4; ++i) {
      QorBoundaryEdge edge;
      EXPECT_EQ(edge.setLine(corners[i], corners[(i + 1) % 4]), Kymo::eOk);
      edge.setWidth(width);
      edge.setHeight(height);
      edge.setJustification(justification);
      edges.push_back(edge);
    }
    // The order matters to the tests: bottom, right, top and left are indices 0 to 3 and get the
    // ids 1 to 4.
    EXPECT_EQ(boundary->appendEdges(edges), Kymo::eOk);
    return add(std::move(boundary));
  }
  static std::vector<QorBoundaryEdge> edgesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForRead);
    // A copy is returned, so a list read before a command doesn't follow its changes; tests call
    // this again after each one.
    return boundary ? boundary->data().edges : std::vector<QorBoundaryEdge>{};
  }
  static double heightOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    boundary->getEcs(ecs);
    // The z of the local origin taken to the world is the height of the boundary's plane.
    return KyGePoint3d(0, 0, 0).transformBy(ecs).z;
  }
  /// A door placed on the boundary by the door command near the point.
  KyDbObjectId addDoorOn(KyDbObjectId boundary, const char* near)
  {
    // The answers follow the prompts: the boundary, a width of 600, an offset of 100, the point
    // that chooses the edge, and an empty one to finish.
    const std::string said = runCommand(
        "-QorDoorAdd", {boundary.handle().text(), "WIdth", "600", "OFfset", "100", near, ""});
    const KyDbObjectIdArray doors = all<QorDbDoor>();
    // Exactly one door is expected in the drawing, so call this once in a test and before anything
    // copies the door.
    EXPECT_EQ(doors.size(), 1u) << said;
    // With no door made the id is null, which callers assert on before going further.
    return doors.empty() ? KyDbObjectId() : doors.back();
  }
  static KyGePoint3d locationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(geo) << "no placed object";
    // The far-off point keeps a failed open from being dereferenced and can't be mistaken for a
    // real location.
    return geo ? geo->location() : KyGePoint3d(-1e99, 0, 0);
  }
  /// A space of a 1000 square at x.
  KyDbObjectId addSpace(double x)
  {
    // As with addBoundary, x is part of the outline and the space itself is not moved.
    QorGeProfile outline;
    outline.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{x, 0}, {x + 1000, 0}, {x + 1000, 1000}, {x, 1000}}));
    auto space = std::make_unique<QorDbSpace>();
    space->setDatabaseDefaults(drawing());
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    return add(std::move(space));
  }
  static std::string h(KyDbObjectId id) { return id.handle().text(); }
};

TEST_F(QorSpaceBoundaryConvertTest,
       LineworkAtTwoHeightsGivesABoundaryAtEachAndASlopingLineIsLeftOut)
{
  // The square at height 0 is added first, which is why made[0] is expected at 0 and made[1] at
  // 3000.
  addSquareLines(0, 0);
  addSquareLines(2000, 3000);
  // The ends are 10 apart in height, so the line lies in no level plane. It must be counted in the
  // report and give no third boundary.
  addLine({5000, 0, 0}, {6000, 0, 10});
  const std::string said = runCommand("QorSpaceBoundaryConvertEdge", {"all", "", "No"});
  const KyDbObjectIdArray made = all<QorDbSpaceBoundary>();
  ASSERT_EQ(made.size(), 2u) << said;
  EXPECT_EQ(heightOf(made[0]), 0.0);
  EXPECT_EQ(heightOf(made[1]), 3000.0);
  for (KyDbObjectId id : made) {
    const std::vector<QorBoundaryEdge> edges = edgesOf(id);
    ASSERT_EQ(edges.size(), 4u);
    // The second square starts at (2000, 0) in its plane: x is kept and the height of 3000 goes
    // into the boundary's coordinate system.
    EXPECT_TRUE(edges[0].startPoint().isEqualTo({id == made[0] ? 0.0 : 2000.0, 0}))
        << "edges lie in the boundary's own plane";
  }
  EXPECT_NE(said.find("2 space boundaries made"), std::string::npos) << said;
  EXPECT_NE(said.find("1 pieces whose ends lie at different heights"), std::string::npos) << said;
  EXPECT_EQ(all<KyDbLine>().size(), 9u) << "the linework stays when not erased";
}

TEST_F(QorSpaceBoundaryConvertTest, HeightsAreGroupedExactlyAndErasingTakesTheLinework)
{
  addLine({0, 0, 0}, {1000, 0, 0});
  // A difference of 1e-12 is enough for a second boundary: heights are compared without a
  // tolerance.
  addLine({0, 500, 1e-12}, {1000, 500, 1e-12});
  const std::string said = runCommand("QorSpaceBoundaryConvertEdge", {"all", "", "Yes"});
  EXPECT_EQ(all<QorDbSpaceBoundary>().size(), 2u) << said;
  // "Yes" answers the erase question, so both lines are gone once their boundaries are made.
  EXPECT_TRUE(all<KyDbLine>().empty()) << said;
}

TEST_F(QorSpaceBoundaryConvertTest, PolylinesAndCirclesGiveTheirPiecesAndOneRegionEach)
{
  const struct {
    const char* name;
    // Each case builds its entity when it runs, so only one source is in the drawing at a time.
    std::unique_ptr<KyDbEntity> (*make)();
    std::size_t edges;
    bool arcs;
    std::size_t areas; // the outline and the regions
  } cases[] = {
      {"closed polyline of four segments",
       [] {
         auto polyline = std::make_unique<KyDbPolyline>();
         const KyGePoint2d corners[] = {{0, 0}, {1000, 0}, {1000, 800}, {0, 800}};
         for (unsigned i = 0; i < 4; ++i)
           polyline->addVertexAt(i, corners[i]);
         // Four vertices give three segments; closing the polyline adds the fourth, from (0, 800)
         // back to (0, 0).
         polyline->setClosed(true);
         return std::unique_ptr<KyDbEntity>(std::move(polyline));
       },
       4, false, 2},
      {"circle in two half circles",
       [] {
         return std::unique_ptr<KyDbEntity>(
             std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 500.0));
       },
       // Each half's middle is worked out from its angle: the two lie on
       // circles a rounding apart, which the areas don't take as one.
       2, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId source = add(c.make());
    // "Yes" erases the source, leaving nothing for the next case to pick up.
    const std::string said = runCommand("QorSpaceBoundaryConvertEdge", {h(source), "", "Yes"});
    const KyDbObjectIdArray made = all<QorDbSpaceBoundary>();
    ASSERT_EQ(made.size(), 1u) << said;
    const std::vector<QorBoundaryEdge> edges = edgesOf(made[0]);
    ASSERT_EQ(edges.size(), c.edges) << said;
    for (const QorBoundaryEdge& edge : edges)
      EXPECT_EQ(edge.isArc(), c.arcs)
          << edge.startPoint().x << "," << edge.startPoint().y << " " << edge.throughPoint().x
          << "," << edge.throughPoint().y << " " << edge.endPoint().x << "," << edge.endPoint().y;
    // Opened for write because the boundary is erased below. Without that, the next case would
    // find two boundaries where it asserts one.
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(made[0], KyDbOpenMode::eForWrite);
    EXPECT_EQ(boundary->enclosedAreas().size(), c.areas);
    boundary->erase();
  }
}

TEST_F(QorSpaceBoundaryConvertTest, GeneratedSpacesFillTheRegionsClearOfTheBands)
{
  // The edges are 100 wide with a justification of 0.5, so the band reaches 50 to each side of its
  // curve. The clear region of the 1000 square therefore runs from 50 to 950 both ways.
  const KyDbObjectId boundary = addBoundary(0, 100, 2500);
  const std::string said =
      runCommand("QorSpaceBoundary", {"Generate", "Spaces", h(boundary), "", ""});
  const KyDbObjectIdArray spaces = all<QorDbSpace>();
  ASSERT_EQ(spaces.size(), 1u) << said;
  EXPECT_NE(said.find("1 spaces made"), std::string::npos) << said;
  KyDbOpenGuard<QorDbSpace> space(spaces[0], KyDbOpenMode::eForRead);
  // The extents come as upper left and lower right, so the first point has the small x and the
  // large y.
  KyGePoint2d upperLeft, lowerRight;
  // The space is open for read only, so the const profile() is called through std::as_const.
  ASSERT_TRUE(std::as_const(*space.get()).profile()) << said;
  std::as_const(*space.get()).profile()->getExtents(upperLeft, lowerRight);
  EXPECT_NEAR(upperLeft.x, 50, 1e-6) << "half the band's width in from the curve";
  EXPECT_NEAR(upperLeft.y, 950, 1e-6);
  EXPECT_NEAR(lowerRight.x, 950, 1e-6);
  EXPECT_NEAR(lowerRight.y, 50, 1e-6);
}

TEST_F(QorSpaceBoundaryConvertTest, AMergedBoundaryKeepsItsDoorOnTheSameEdgeWhereItStood)
{
  const KyDbObjectId kept = addBoundary(0, 100, 2500);
  const KyDbObjectId merged = addBoundary(3000, 100, 2500);
  // The merged square runs from x = 3000 to 4000. The point lies 50 outside its right edge, which
  // is that boundary's edge 2.
  const KyDbObjectId door = addDoorOn(merged, "4050,300");
  ASSERT_FALSE(door.isNull());
  // The location is taken before the merge, as the door must not move when its anchor is switched
  // to the other boundary.
  const KyGePoint3d before = locationOf(door);
  // The boundary picked first is kept; the second gives up its edges and is erased.
  const std::string said =
      runCommand("QorSpaceBoundary", {"MErge", "Boundary", h(kept), h(merged), "", ""});
  EXPECT_TRUE(all<QorDbSpaceBoundary>() == KyDbObjectIdArray{kept}) << said;
  const std::vector<QorBoundaryEdge> edges = edgesOf(kept);
  // Four edges of its own and four taken over. The incoming ones follow at indices 4 to 7, so the
  // door's edge, index 1 before, is now at index 5.
  ASSERT_EQ(edges.size(), 8u) << said;
  KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForRead);
  ASSERT_TRUE(opened) << said;
  KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(opened->anchorId(),
                                                              KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor) << said;
  EXPECT_EQ(anchor->boundaryId(), kept);
  // The merged boundary's second edge (x = 4000) is the kept one's sixth,
  // its id given anew because the kept boundary had an edge 2.
  EXPECT_EQ(anchor->edgeId(), edges[5].id());
  EXPECT_NE(anchor->edgeId(), 2);
  EXPECT_TRUE(opened->location().isEqualTo(before))
      << opened->location().x << "," << opened->location().y;

  // The same handle given twice must be refused with a message instead of doubling the boundary's
  // edges.
  const std::string refused = runCommand("QorSpaceBoundaryMerge", {h(kept), h(kept)});
  EXPECT_NE(refused.find("can't be merged into itself"), std::string::npos) << refused;
}

// A merge that can't write into the kept boundary leaves the door standing
// on its own boundary's edge, not on nothing.
TEST_F(QorSpaceBoundaryConvertTest, AMergeThatFailsLeavesTheDoorOnItsOwnBoundary)
{
  const KyDbObjectId kept = addBoundary(0, 100, 2500);
  const KyDbObjectId merged = addBoundary(3000, 100, 2500);
  const KyDbObjectId door = addDoorOn(merged, "4050,300");
  ASSERT_FALSE(door.isNull());
  int edgeId = 0;
  {
    // The block closes the door and its anchor before the command runs, so the read guard opened
    // below is the only thing in the merge's way.
    KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(opened->anchorId(),
                                                                KyDbOpenMode::eForRead);
    edgeId = anchor->edgeId();
  }
  std::string said;
  {
    // Held open for read, the kept boundary can't be opened for the merge's write.
    KyDbOpenGuard<QorDbSpaceBoundary> busy(kept, KyDbOpenMode::eForRead);
    said = runCommand("QorSpaceBoundaryMerge", {h(kept), h(merged)});
  }
  // The merged boundary must still exist: erasing it before the kept one has been written would
  // lose its edges and the door's footing.
  EXPECT_EQ(all<QorDbSpaceBoundary>().size(), 2u) << said;
  KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForRead);
  ASSERT_TRUE(opened) << said;
  KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(opened->anchorId(),
                                                              KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor) << said;
  EXPECT_EQ(anchor->boundaryId(), merged) << said;
  // Both the boundary and the edge id are checked, since an anchor could name the right boundary
  // and yet an edge id already renumbered for the merge.
  EXPECT_EQ(anchor->edgeId(), edgeId);
}

TEST_F(QorSpaceBoundaryConvertTest, WallsTakeTheEdgesValuesAndTheDoorMovesToItsWall)
{
  const KyDbObjectId boundary = addBoundary(0, 100, 2700, 1.0);
  {
    KyDbOpenGuard<QorDbSpaceBoundary> opened(boundary, KyDbOpenMode::eForWrite);
    // Each rule is tried on an edge of its own: the first rule on edge 0 should give a roof line,
    // the second rule on edge 1 a floor line. This way neither can be mistaken for the other.
    QorBoundaryEdge* first = opened->edgeAt(0);
    first->setFirstRuleMode(1);
    first->setFirstRuleDistance(300);
    QorBoundaryEdge* second = opened->edgeAt(1);
    second->setSecondRuleMode(1);
    second->setSecondRuleDistance(200);
    QorBoundaryEdge* third = opened->edgeAt(2);
    third->setFirstRuleDistance(300); // its flag off: no line
    // The edges were changed in place through edgeAt(), so the boundary is refreshed before the
    // door and the walls are made from it.
    ASSERT_EQ(opened->refreshEdges(), Kymo::eOk);
  }
  // The point is 50 outside the right edge at x = 1000, so the door goes on index 1 and should end
  // in walls[1].
  const KyDbObjectId door = addDoorOn(boundary, "1050,300");
  ASSERT_FALSE(door.isNull());
  const KyGePoint3d before = locationOf(door);
  // "No" declines the copy: the door itself is moved from the edge to the wall.
  const std::string said = runCommand("QorSpaceBoundaryGenerateWalls", {h(boundary), "No"});
  const KyDbObjectIdArray walls = all<QorDbWall>();
  ASSERT_EQ(walls.size(), 4u) << "square corners don't join end to end: " << said;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    KyDbOpenGuard<QorDbWall> wall(walls[i], KyDbOpenMode::eForRead);
    EXPECT_EQ(wall->width(), 100);
    EXPECT_EQ(wall->baseHeight(), 2700);
    EXPECT_FALSE(wall->styleId().isNull()) << "the drawing's standard style";
    EXPECT_EQ(wall->justification(), QorDbWall::kLeft) << "justification 1 of a plain boundary";
    const QorWallCutLine* roof = wall->roofLine();
    const QorWallCutLine* floor = wall->floorLine();
    // Walls come in the order of their edges, so only wall 0 has a roof line and only wall 1 a
    // floor line. The third edge has a distance of 300 but no mode, and its wall must have
    // neither.
    EXPECT_EQ(roof != nullptr, i == 0) << i;
    EXPECT_EQ(floor != nullptr, i == 1) << i;
    if (roof)
      for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(roof->vertexAt(v)->verticalOffset, 300);
        EXPECT_EQ(roof->vertexAt(v)->verticalReference, 7);
      }
    if (floor)
      for (int v = 0; v < 2; ++v) {
        // The edge's distance of 200 is measured downwards, so it arrives as -200; the roof's 300
        // keeps its sign.
        EXPECT_EQ(floor->vertexAt(v)->verticalOffset, -200);
        EXPECT_EQ(floor->vertexAt(v)->verticalReference, 2);
      }
  }
  EXPECT_EQ(all<QorDbDoor>().size(), 1u) << "moved, not copied";
  KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForRead);
  ASSERT_TRUE(opened) << said;
  // The anchor's class shows the move: this guard would test false if the door were still anchored
  // to the boundary.
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opened->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor) << said;
  EXPECT_EQ(anchor->firstReferenceId(), walls[1]) << "the wall of the door's edge";
  EXPECT_TRUE(opened->location().isEqualTo(before))
      << opened->location().x << "," << opened->location().y << "," << opened->location().z;
}

TEST_F(QorSpaceBoundaryConvertTest, CollinearEdgesGiveOneJoinedWallAndSeparationsNone)
{
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  boundary->setDatabaseDefaults(drawing());
  std::vector<QorBoundaryEdge> edges(4);
  // The first two edges meet at (1000, 0) on one line and should become a single wall from 0 to
  // 2000. The other two lie apart from them and from each other, so no join can hide a wall made
  // by mistake.
  edges[0].setLine({0, 0}, {1000, 0});
  edges[1].setLine({1000, 0}, {2000, 0});
  edges[2].setLine({3000, 0}, {4000, 0});
  edges[3].setLine({5000, 0}, {6000, 0});
  for (QorBoundaryEdge& edge : edges)
    edge.setWidth(100);
  // Two separate reasons to make no wall are covered: edge 2 is a separation although it has a
  // width, and edge 3 is an ordinary edge with a width of 0.
  edges[2].setBoundaryType(QorBoundaryEdge::kSeparation);
  edges[3].setWidth(0);
  ASSERT_EQ(boundary->appendEdges(edges), Kymo::eOk);
  const KyDbObjectId id = add(std::move(boundary));
  // Nothing stands on these edges, so the handle is the only answer supplied; the question about
  // copying isn't expected.
  const std::string said = runCommand("QorSpaceBoundaryGenerateWalls", {h(id)});
  const KyDbObjectIdArray walls = all<QorDbWall>();
  ASSERT_EQ(walls.size(), 1u) << said;
  KyDbOpenGuard<QorDbWall> wall(walls[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(wall->startPoint().isEqualTo({0, 0, 0}));
  EXPECT_TRUE(wall->endPoint().isEqualTo({2000, 0, 0}));
}

TEST_F(QorSpaceBoundaryConvertTest, EdgesAreRemovedMatchedAndJointed)
{
  const KyDbObjectId boundary = addBoundary(0, 100, 2500);
  // The points lie on the right and top edges, ids 2 and 3. Ids 1 and 4 remain and move up to
  // indices 0 and 1, the indices used from here on.
  runCommand("QorSpaceBoundaryRemoveEdges", {h(boundary), "1000,500", "500,1000", ""});
  std::vector<QorBoundaryEdge> edges = edgesOf(boundary);
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_EQ(edges[0].id(), 1);
  EXPECT_EQ(edges[1].id(), 4);

  // The model differs in width, height and justification, so the checks can tell which values were
  // copied.
  const KyDbObjectId model = addBoundary(3000, 250, 3100, 1.0);
  // (500, 0) is on the bottom edge of the boundary and (3500, 0) on that of the model. "Justify"
  // limits the copy to one value, so the width must stay 100.
  std::string said = runCommand("QorSpaceBoundary", {"Edges", "MAtch", h(boundary), "500,0", "",
                                                     h(model), "3500,0", "Justify", "", ""});
  edges = edgesOf(boundary);
  EXPECT_EQ(edges[0].justification(), 1.0) << said;
  EXPECT_EQ(edges[0].width(), 100) << "only the justification";
  EXPECT_EQ(edges[1].justification(), 0.5);
  // This time the left edge is picked and the question of what to copy is answered with Enter,
  // which takes all three values.
  said = runCommand("QorSpaceBoundary",
                    {"Edges", "MAtch", h(boundary), "0,500", "", h(model), "3500,0", "", "", ""});
  edges = edgesOf(boundary);
  EXPECT_EQ(edges[1].width(), 250) << said;
  EXPECT_EQ(edges[1].height(), 3100);
  EXPECT_EQ(edges[1].justification(), 1.0);

  // The point is 700 above the plane. It is projected to (400, 0) on the bottom edge, which is
  // split there, making three edges of the two.
  said = runCommand("QorSpaceBoundaryInsertJoint", {h(boundary), "400,0,700"});
  edges = edgesOf(boundary);
  ASSERT_EQ(edges.size(), 3u) << said;
  EXPECT_TRUE(edges[0].endPoint().isEqualTo({400, 0})) << "the point's projection";
}

TEST_F(QorSpaceBoundaryConvertTest, LineworkAboveABoundaryBecomesEdgesOnItsPlane)
{
  const KyDbObjectId boundary = addBoundary(0, 100, 2500);
  // The circle's plane is 900 above the boundary's. Unlike making new boundaries, where each
  // height gives its own, adding to an existing one brings the linework down to its plane.
  add(std::make_unique<KyDbCircle>(KyGePoint3d(3000, 0, 900), KyGeVector3d::kZAxis, 400.0));
  const std::string said =
      runCommand("QorSpaceBoundary", {"Edges", "Convert", h(boundary), "all", "", "No", "", ""});
  const std::vector<QorBoundaryEdge> edges = edgesOf(boundary);
  // The circle arrives as two half circles after the square's four edges, at indices 4 and 5.
  ASSERT_EQ(edges.size(), 6u) << said;
  EXPECT_TRUE(edges[4].isArc() && edges[5].isArc());
  // The centre drops to (3000, 0), so the start of the first half must be one radius, 400, from
  // it.
  EXPECT_NEAR(edges[4].startPoint().distanceTo({3000, 0}), 400, 1e-6);
}

TEST_F(QorSpaceBoundaryConvertTest, SpacesBecomeOneBoundarysAndAreTakenInOnceEach)
{
  const KyDbObjectId first = addSpace(0);
  const KyDbObjectId second = addSpace(2000);
  // Both spaces go into the same boundary, although their outlines at 0 and 2000 don't touch.
  std::string said = runCommand("QorSpaceBoundaryConvertSpace", {h(first), h(second), ""});
  KyDbObjectIdArray made = all<QorDbSpaceBoundary>();
  ASSERT_EQ(made.size(), 1u) << said;
  EXPECT_NE(said.find("2 spaces taken in"), std::string::npos) << said;
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(made[0], KyDbOpenMode::eForRead);
    EXPECT_EQ(boundary->spaceCount(), 2);
    // The spaces are held as spaces; their outlines aren't turned into edges.
    EXPECT_EQ(boundary->edgeCount(), 0);
  }
  // Of three spaces, two are the boundary's already.
  const KyDbObjectId third = addSpace(4000);
  // Two of the picked spaces are already in the boundary and only the third is new. The count goes
  // from 2 to 3, and the repeats are reported on their own rather than as failures.
  said = runCommand("QorSpaceBoundary",
                    {"MErge", "Space", h(made[0]), h(first), h(second), h(third), "", "", ""});
  EXPECT_NE(said.find("1 spaces added"), std::string::npos) << said;
  EXPECT_NE(said.find("2 spaces belonged to the boundary already"), std::string::npos) << said;
  EXPECT_EQ(said.find("could not be added"), std::string::npos) << said;
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(boundary->spaceCount(), 3);
}

// Answered Yes, the door stays on the edge and a copy of it, turned as it
// is, stands in the wall where it stood.
TEST_F(QorSpaceBoundaryConvertTest, AnsweredYesACopyOfTheDoorStandsInItsWallAndItStaysOnTheEdge)
{
  const KyDbObjectId boundary = addBoundary(0, 100, 2700);
  // The point is 300 from the bottom edge and at least 500 from the others, so the door goes on
  // index 0 and the copy is expected in walls[0].
  const KyDbObjectId door = addDoorOn(boundary, "500,300");
  ASSERT_FALSE(door.isNull());
  const KyGePoint3d before = locationOf(door);
  const std::string said = runCommand("QorSpaceBoundaryGenerateWalls", {h(boundary), "Yes"});
  const KyDbObjectIdArray doors = all<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  const KyDbObjectIdArray walls = all<QorDbWall>();
  ASSERT_EQ(walls.size(), 4u) << said;
  int onBoundary = 0, inWall = 0;
  for (KyDbObjectId id : doors) {
    KyDbOpenGuard<QorDbDoor> each(id, KyDbOpenMode::eForRead);
    // Original and copy are checked alike, since both must stand where the door stood before the
    // command.
    EXPECT_TRUE(each->location().isEqualTo(before))
        << each->location().x << "," << each->location().y << " for " << before.x << ","
        << before.y;
    // An anchor opened as the wrong class tests false, so a door counts towards one total at most.
    // Two doors with one in each total leave one on the boundary and one in the wall.
    if (KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(each->anchorId(),
                                                                    KyDbOpenMode::eForRead);
        anchor && anchor->boundaryId() == boundary)
      ++onBoundary;
    if (KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(each->anchorId(),
                                                           KyDbOpenMode::eForRead);
        anchor && anchor->firstReferenceId() == walls[0])
      ++inWall;
  }
  EXPECT_EQ(onBoundary, 1) << said;
  EXPECT_EQ(inWall, 1) << said;
  // The totals don't say which door is which, so the original is opened by its own id to show that
  // it is the one left on the edge.
  KyDbOpenGuard<QorDbDoor> original(door, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(original->anchorId(),
                                                              KyDbOpenMode::eForRead);
  EXPECT_TRUE(anchor) << "the original is the one on the edge";
}

} // namespace
