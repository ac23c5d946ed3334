// QorSpaceBoundaryConvertAuditLineworkTest.cpp - boundaries made from arcs,
// slices and raised spaces, and the edge commands on a boundary that stands
// away from the origin, as a user runs them.
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyGeMatrix3d.h"
#include "QorDbMassElem.h"
#include "QorDbSlice.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorEdifexModuleTest.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"

namespace {

// Runs the boundary commands with scripted answers and checks the boundaries and edges they leave
// in the drawing. A test adds its source objects, hands their handles to runCommand in the order
// of the prompts, then finds the results through boundaries() and reads them with edgesOf() and
// originOf(). The derived fixture below adds one boundary translated to (5000, 2000, 3000) before
// a test starts. There the picks are world points while edges are compared in the boundary's own
// plane, so a missing conversion shows up as an offset.
class QorSpaceBoundaryLineworkAuditTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectIdArray boundaries() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // The typed guard tests false for an entity that isn't a space boundary, so opening it doubles
    // as the type filter.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSpaceBoundary> each(it.objectId(), KyDbOpenMode::eForRead); each)
        found.push_back(it.objectId());
    return found;
  }
  /// A square boundary of 1000 with edges 1 to 4 (bottom, right, top,
  /// left), each 100 wide, 2500 high, centred, its plane at `ecs`.
  KyDbObjectId addSquareBoundary(const KyGeMatrix3d& ecs = KyGeMatrix3d::kIdentity)
  {
    auto boundary = std::make_unique<QorDbSpaceBoundary>();
    boundary->setDatabaseDefaults(drawing());
    boundary->setEcs(ecs);
    // The corners are points of the boundary's own plane, not of the world. With a translation of
    // (5000, 2000, 3000), the corner (1000, 0) stands at world (6000, 2000, 3000).
    const KyGePoint2d corners[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    std::vector<QorBoundaryEdge> edges(4);
    for (int i = 0; i < 4; ++i) {
      // The remainder closes the square: for i = 3 the edge runs from (0, 1000) back to corner 0.
      EXPECT_EQ(edges[i].setLine(corners[i], corners[(i + 1) % 4]), Kymo::eOk);
      edges[i].setWidth(100);
      edges[i].setHeight(2500);
      edges[i].setJustification(0.5);
    }
    EXPECT_EQ(boundary->appendEdges(edges), Kymo::eOk);
    return add(std::move(boundary));
  }
  static std::vector<QorBoundaryEdge> edgesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForRead);
    // The edges are returned by value, so they stay usable after the guard closes. An id that
    // doesn't open gives an empty list, which the callers' size checks then catch.
    return boundary ? boundary->data().edges : std::vector<QorBoundaryEdge>{};
  }
  static KyGePoint3d originOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    geo->getEcs(ecs);
    // Carrying the local origin through the object's coordinate system gives its place in the
    // world. The id must be that of an existing placed object.
    return KyGePoint3d(0, 0, 0).transformBy(ecs);
  }
  static std::string h(KyDbObjectId id) { return id.handle().text(); }
};

TEST_F(QorSpaceBoundaryLineworkAuditTest, ArcsAndCirclesOfARadiusWithinTheToleranceMakeNoBoundary)
{
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each case makes its
    // own entity when its turn comes.
    std::unique_ptr<KyDbEntity> (*make)();
  } cases[] = {
      {"arc",
       [] {
         return std::unique_ptr<KyDbEntity>(std::make_unique<KyDbArc>(
             KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1e-12, 0.0, 1.5707963267948966));
       }},
      {"circle",
       [] {
         return std::unique_ptr<KyDbEntity>(
             std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1e-12));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId source = add(c.make());
    // The handle picks only this case's entity, so the arc left from the first case plays no part
    // in the second. The empty answer ends the selection and "No" keeps the linework.
    const std::string said = runCommand("QorSpaceBoundaryConvertEdge", {h(source), "", "No"});
    EXPECT_TRUE(boundaries().empty()) << said;
    EXPECT_NE(said.find("0 space boundaries made"), std::string::npos) << said;
  }
}

// An arc is still taken for its whole circle (the circle branch takes it
// first): enable once arcs convert as arcs.
TEST_F(QorSpaceBoundaryLineworkAuditTest, AnArcMakesOneArcEdgeFromItsStartToItsEnd)
{
  const KyDbObjectId arc = add(std::make_unique<KyDbArc>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis,
                                                         800.0, 0.0, 1.5707963267948966));
  const std::string said = runCommand("QorSpaceBoundaryConvertEdge", {h(arc), "", "No"});
  const KyDbObjectIdArray made = boundaries();
  ASSERT_EQ(made.size(), 1u) << said;
  const std::vector<QorBoundaryEdge> edges = edgesOf(made[0]);
  ASSERT_EQ(edges.size(), 1u) << said;
  EXPECT_TRUE(edges[0].isArc());
  EXPECT_TRUE(edges[0].startPoint().isEqualTo({800, 0}));
  EXPECT_TRUE(edges[0].endPoint().isEqualTo({0, 800}));
}

TEST_F(QorSpaceBoundaryLineworkAuditTest, ASlicesCutBecomesABoundaryWhereTheCutLies)
{
  std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
  box->setWidth(1000);
  box->setDepth(1000);
  box->setHeight(3000);
  const KyDbObjectId boxId = add(std::move(box));
  auto slice = std::make_unique<QorDbSlice>();
  // The slice covers -2000 to 2000 both ways, wider than the 1000 box, and its height of 1200 lies
  // within the box's 3000, so the whole outline is cut.
  slice->setLocation(KyGePoint3d(-2000, -2000, 1200));
  slice->setWidth(4000);
  slice->setDepth(4000);
  const KyDbObjectId sliceId = add(std::move(slice));
  // The temporary guard closes at the end of this statement, so the slice is no longer open for
  // write when the command runs.
  ASSERT_EQ(KyDbOpenGuard<QorDbSlice>(sliceId, KyDbOpenMode::eForWrite)->addObject(boxId),
            Kymo::eOk);
  const std::string said = runCommand("QorSpaceBoundaryConvertSlice", {h(sliceId), ""});
  const KyDbObjectIdArray made = boundaries();
  ASSERT_EQ(made.size(), 1u) << said;
  EXPECT_NEAR(originOf(made[0]).z, 1200, 1e-9) << "at the slice's height";
  const std::vector<QorBoundaryEdge> edges = edgesOf(made[0]);
  ASSERT_EQ(edges.size(), 4u) << said;
  for (const QorBoundaryEdge& edge : edges) {
    // The test doesn't fix which corner comes first. The box is centred on the origin, so each
    // start point has coordinates of plus or minus 500 and absolute values are compared.
    const KyGePoint2d at = edge.startPoint();
    EXPECT_NEAR(std::fabs(at.x), 500, 1e-6) << "the box's outline where it stands: " << at.x;
    EXPECT_NEAR(std::fabs(at.y), 500, 1e-6) << at.y;
  }
}

TEST_F(QorSpaceBoundaryLineworkAuditTest, SpacesOnARaisedFloorGiveABoundaryOnThatFloor)
{
  QorGeProfile outline;
  outline.addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
  auto space = std::make_unique<QorDbSpace>();
  space->setDatabaseDefaults(drawing());
  ASSERT_EQ(space->setProfile(outline), Kymo::eOk);
  // The outline is flat, so the height of 3000 is carried by the space's coordinate system alone;
  // a boundary made from the outline without it would lie at 0.
  space->setEcs(KyGeMatrix3d::translation({0, 0, 3000}));
  const KyDbObjectId id = add(std::move(space));
  const std::string said = runCommand("QorSpaceBoundaryConvertSpace", {h(id), ""});
  const KyDbObjectIdArray made = boundaries();
  ASSERT_EQ(made.size(), 1u) << said;
  EXPECT_NEAR(originOf(made[0]).z, 3000, 1e-9) << said;
}

// A boundary drawn on an upper floor away from the origin: the commands
// take points and linework into its own coordinates.
class QorSpaceBoundaryMovedEdgesAuditTest : public QorSpaceBoundaryLineworkAuditTest {
protected:
  void SetUp() override
  {
    // The base set-up comes first because adding the boundary needs the drawing.
    QorSpaceBoundaryLineworkAuditTest::SetUp();
    boundary = addSquareBoundary(KyGeMatrix3d::translation({5000, 2000, 3000}));
  }
  KyDbObjectId boundary;
};

TEST_F(QorSpaceBoundaryMovedEdgesAuditTest, LineworkBecomesEdgesInTheBoundarysCoordinates)
{
  // Less the boundary's origin of (5000, 2000, 3000), the line runs from (1000, 0) to (2000, 0) in
  // the boundary's plane, at its own height.
  add(std::make_unique<KyDbLine>(KyGePoint3d(6000, 2000, 3000), KyGePoint3d(7000, 2000, 3000)));
  const std::string said =
      runCommand("QorSpaceBoundary", {"Edges", "Convert", h(boundary), "all", "", "No", "", ""});
  const std::vector<QorBoundaryEdge> edges = edgesOf(boundary);
  // The new edge is appended after the square's four, so it is found at index 4.
  ASSERT_EQ(edges.size(), 5u) << said;
  EXPECT_TRUE(edges[4].startPoint().isEqualTo({1000, 0}))
      << edges[4].startPoint().x << "," << edges[4].startPoint().y;
  EXPECT_TRUE(edges[4].endPoint().isEqualTo({2000, 0}))
      << edges[4].endPoint().x << "," << edges[4].endPoint().y;
}

TEST_F(QorSpaceBoundaryMovedEdgesAuditTest, AJointIsInsertedWhereThePointWasPicked)
{
  // World (5400, 2000) is (400, 0) in the boundary, on its bottom edge. The joint splits that edge
  // in two, giving five edges, and the first now ends at the joint.
  const std::string said = runCommand("QorSpaceBoundaryInsertJoint", {h(boundary), "5400,2000"});
  const std::vector<QorBoundaryEdge> edges = edgesOf(boundary);
  ASSERT_EQ(edges.size(), 5u) << said;
  EXPECT_TRUE(edges[0].endPoint().isEqualTo({400, 0}))
      << edges[0].endPoint().x << "," << edges[0].endPoint().y;
}

TEST_F(QorSpaceBoundaryMovedEdgesAuditTest, PickedEdgesAreRemovedWhicheverTheyAre)
{
  // Points on the bottom (1), right (2), top (3) and left (4) edges.
  const struct {
    const char* name;
    // The third case picks the edge at index 3 before the one at index 0, so the outcome must not
    // depend on the order of the picks or on indices shifted by a removal.
    std::deque<std::string> picks;
    std::vector<int> left;
  } cases[] = {
      {"the first edge", {"5500,2000"}, {2, 3, 4}},
      {"the last edge", {"5000,2500"}, {1, 2, 3}},
      {"first and last, the last picked first", {"5000,2500", "5500,2000"}, {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a full square with ids 1 to 4, since the case before has taken edges away.
    // The old boundary stands in the same place and is erased so that only one lies under the
    // picks.
    const KyDbObjectId each = addSquareBoundary(KyGeMatrix3d::translation({5000, 2000, 3000}));
    KyDbOpenGuard<QorDbSpaceBoundary>(boundary, KyDbOpenMode::eForWrite)->erase();
    boundary = each;
    std::deque<std::string> answers = c.picks;
    // The command wants the boundary first, then the edges, then an empty answer to end the
    // picking.
    answers.push_front(h(each));
    answers.push_back("");
    const std::string said = runCommand("QorSpaceBoundaryRemoveEdges", answers);
    // Ids are compared rather than positions, which also shows that the remaining edges keep their
    // ids and order.
    std::vector<int> left;
    for (const QorBoundaryEdge& edge : edgesOf(each))
      left.push_back(edge.id());
    EXPECT_EQ(left, c.left) << said;
  }
}

TEST_F(QorSpaceBoundaryMovedEdgesAuditTest, MatchingCopiesTheChosenValuesToEveryPickedEdge)
{
  struct Values {
    double width, height, justification;
  };
  const struct {
    const char* name;
    const char* answer;
    // What the two picked edges should hold afterwards. Values the answer doesn't choose stay at
    // the square's 100, 2500 and 0.5.
    Values changed;
  } cases[] = {
      {"Width", "Width", {250, 2500, 0.5}},
      {"Height", "Height", {100, 3100, 0.5}},
      {"Justify", "Justify", {100, 2500, 1.0}},
      {"Enter takes All", "", {250, 3100, 1.0}},
  };
  // The model differs from the default square in all three values, so a value copied without being
  // asked for is noticed. It lies at the origin, where world and boundary coordinates agree.
  const KyDbObjectId model = addSquareBoundary();
  {
    KyDbOpenGuard<QorDbSpaceBoundary> opened(model, KyDbOpenMode::eForWrite);
    QorBoundaryEdge* edge = opened->edgeAt(0);
    edge->setWidth(250);
    edge->setHeight(3100);
    edge->setJustification(1.0);
    ASSERT_EQ(opened->refreshEdges(), Kymo::eOk);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId changed = addSquareBoundary(KyGeMatrix3d::translation({5000, 2000, 3000}));
    // The picks (5500, 2000) and (6000, 2500) are (500, 0) and (1000, 500) in the boundary: its
    // bottom and right edges. The empty answer ends them, then come the model, its bottom edge and
    // the values to copy.
    const std::string said =
        runCommand("QorSpaceBoundary", {"Edges", "MAtch", h(changed), "5500,2000", "6000,2500", "",
                                        h(model), "500,0", c.answer, "", ""});
    const std::vector<QorBoundaryEdge> edges = edgesOf(changed);
    ASSERT_EQ(edges.size(), 4u) << said;
    for (int i = 0; i < 4; ++i) {
      // Indices 0 and 1 are the picked edges; the top and left ones must be untouched.
      const Values expected = i < 2 ? c.changed : Values{100, 2500, 0.5};
      EXPECT_EQ(edges[i].width(), expected.width) << "edge " << i + 1 << ": " << said;
      EXPECT_EQ(edges[i].height(), expected.height) << "edge " << i + 1;
      EXPECT_EQ(edges[i].justification(), expected.justification) << "edge " << i + 1;
    }
  }
}

} // namespace
