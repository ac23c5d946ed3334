// QorUiCmdRailingChangeAuditTest.cpp - the railing commands that change a
// whole railing, as a user answers them: reverse on a stair, cleanup
// against objects, and anchoring to a stair or to objects.
#include <memory>
#include <vector>

#include "QorDbMassElem.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorRailingAnchors.h"
#include "QorRailingCommands.h"

namespace {

// The tests read the top of the mass from its measured extents, so this value can change without
// touching an expectation.
constexpr double kMassHeight = 800.0;

// The helpers add an object to the drawing and hand back its id, so a test has to open it again to
// read or change it. They report their own failures with EXPECT and still return, which is why a
// test checks an id it depends on.
class QorRailingChangeTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addRailing(const std::vector<KyGePoint2d>& points)
  {
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPathPoints(points), Kymo::eOk);
    return add(std::move(railing));
  }
  /// A box 2000 by 1000, kMassHeight high, and its plan extents.
  KyDbObjectId addMass(KyDbExtents& box)
  {
    auto mass = std::make_unique<QorDbMassElem>();
    EXPECT_EQ(mass->setWidth(2000.0), Kymo::eOk);
    EXPECT_EQ(mass->setDepth(1000.0), Kymo::eOk);
    EXPECT_EQ(mass->setHeight(kMassHeight), Kymo::eOk);
    const KyDbObjectId id = add(std::move(mass));
    // The extents are measured on the mass as it stands in the drawing. The guard ends with the
    // function, so the caller is free to open the mass for writing.
    KyDbOpenGuard<QorDbMassElem> added(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(added->getGeomExtents(box), Kymo::eOk);
    return id;
  }
  /// The U stair of the example building: flight 1 from (11000, 3000) north.
  KyDbObjectId addUStair()
  {
    // The command returns only its output, not the id of what it made, so the stair has to be
    // looked up afterwards.
    const std::string said = runCommand(
        "-QorStairAdd", {"SHape", "U-shaped", "Height", "3000", "Width", "1000", "Justify",
                         "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Takes the first entity of the current space that opens as a stair; the guard is false for
    // the others. This relies on the drawing holding one stair. If there is none, the test fails
    // with the command's own output and the id is null.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead); stair)
        return it.objectId();
    ADD_FAILURE() << said;
    return {};
  }
  /// The railing's path vertices in world coordinates.
  std::vector<KyGePoint3d> worldPath(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    EXPECT_EQ(railing->getPathPoints(points), Kymo::eOk);
    // The path is stored in the railing's own coordinates. Taking it through the ECS lets paths be
    // compared even when a command has changed that coordinate system.
    KyGeMatrix3d ecs;
    railing->getEcs(ecs);
    for (KyGePoint3d& point : points)
      point.transformBy(ecs);
    return points;
  }
};

TEST_F(QorRailingChangeTest, AReverseThatCannotOpenTheRailingSaysSo)
{
  // A null id cannot be opened. Any error will do here; the test does not fix which one.
  EXPECT_NE(qorReverseRailing(KyDbObjectId()), Kymo::eOk);
}

// On a stair the flight gives the path its direction: a reverse puts each
// rail on the other side and leaves the path where it was.
TEST_F(QorRailingChangeTest, ReversingARailingOnAStairPutsItsRailsOnTheOtherSide)
{
  const KyDbObjectId stairId = addUStair();
  ASSERT_FALSE(stairId.isNull());
  struct Rail {
    int placement;
    double offset;
  };
  struct Case {
    const char* name;
    Rail handrail, guardrail, handrailAfter, guardrailAfter;
  };
  using D = QorRailingData;
  // Only a placement by offset changes the sign of its offset: 40 becomes -40 and -25 becomes 25.
  // The centred rails carry a non-zero 30 so that a sign wrongly changed would show.
  const Case cases[] = {
      {"left and right swap",
       {D::kLeftSide, 0},
       {D::kRightSide, 0},
       {D::kRightSide, 0},
       {D::kLeftSide, 0}},
      {"by offset the offsets change sign",
       {D::kByOffset, 40},
       {D::kByOffset, -25},
       {D::kByOffset, -40},
       {D::kByOffset, 25}},
      {"centred rails stay",
       {D::kCentredHandrail, 30},
       {D::kCentred, 30},
       {D::kCentredHandrail, 30},
       {D::kCentred, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = std::make_unique<QorDbRailing>();
    made->setDatabaseDefaults(drawing());
    auto anchor = std::make_unique<QorDbAnchorRailingToStair>();
    ASSERT_EQ(anchor->setStair(stairId), Kymo::eOk);
    ASSERT_EQ(anchor->setFlightIndex(0), Kymo::eOk);
    ASSERT_EQ(anchor->setSide(QorRailingStairAnchorData::kLeft), Kymo::eOk);
    ASSERT_EQ(made->setAnchor(std::move(anchor)), Kymo::eOk);
    // No path points were given, so the path has to be worked out from the stair before worldPath
    // can read it.
    ASSERT_EQ(made->recompute(), Kymo::eOk);
    ASSERT_EQ(made->setHandrailPlacement(c.handrail.placement), Kymo::eOk);
    ASSERT_EQ(made->setHandrailOffset(c.handrail.offset), Kymo::eOk);
    ASSERT_EQ(made->setGuardrailPlacement(c.guardrail.placement), Kymo::eOk);
    ASSERT_EQ(made->setGuardrailOffset(c.guardrail.offset), Kymo::eOk);
    const KyDbObjectId id = add(std::move(made));
    const std::vector<KyGePoint3d> before = worldPath(id);
    ASSERT_EQ(qorReverseRailing(id), Kymo::eOk);
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(railing->handrailPlacement(), c.handrailAfter.placement);
    EXPECT_EQ(railing->handrailOffset(), c.handrailAfter.offset);
    EXPECT_EQ(railing->guardrailPlacement(), c.guardrailAfter.placement);
    EXPECT_EQ(railing->guardrailOffset(), c.guardrailAfter.offset);
    // Closed first, because worldPath opens the same railing itself.
    railing.close();
    const std::vector<KyGePoint3d> after = worldPath(id);
    // The loop indexes both paths by the size of one, so the sizes must agree. Comparing vertex by
    // vertex also catches a path that kept its place but had its order turned round.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
      EXPECT_NEAR(after[i].distanceTo(before[i]), 0.0, 1e-9) << i;
  }
}

// A railing whose end stands inside a mass element, 3000 from its start
// outside it.
TEST_F(QorRailingChangeTest, CleanupCutsTheEndThatRunsIntoAnObjectBack)
{
  struct Case {
    const char* name;
    const char* objects;
    bool cut;
  };
  // "all" takes in the mass and the railing, "last" only the railing, which was added after the
  // mass. The second case shows that a railing is not cut by itself.
  const Case cases[] = {
      {"the object and the railing itself selected", "all", true},
      {"only the railing itself selected", "last", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbExtents box;
    const KyDbObjectId massId = addMass(box);
    const KyGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    // The railing ends at the middle of the box, well away from its side faces. With a box 2000
    // long in x the path is 3000 + 1000 = 4000 long, and a cut at the near face leaves 3000.
    const double x = (lo.x + hi.x) / 2.0, y = (lo.y + hi.y) / 2.0;
    const KyDbObjectId railingId = addRailing({{lo.x - 3000.0, y}, {x, y}});
    const std::string said = runCommand("QorRailingCleanup", {"L", c.objects, ""});
    KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
    EXPECT_NEAR(railing->pathLength(), c.cut ? 3000.0 : x - lo.x + 3000.0, 1e-6) << said;
    // Both objects go before the next round, where "all" and "last" must find only that round's
    // objects.
    railing->erase();
    KyDbOpenGuard<QorDbMassElem>(massId, KyDbOpenMode::eForWrite)->erase();
  }
}

// Nothing but the railing itself to elevate it onto: no question is asked
// and the railing stays free.
TEST_F(QorRailingChangeTest, ElevatingARailingOntoItselfAsksNothing)
{
  const KyDbObjectId id = addRailing({{0, 0}, {3000, 0}});
  // Both selections answer "last", so the railing is also the only object offered. The answers to
  // the later questions are supplied anyway; the missing [Yes/No] in the output shows that none
  // was asked.
  const std::string said =
      runCommand("QorRailingElevate", {"last", "last", "", "Yes", "Followsurface"});
  EXPECT_EQ(said.find("[Yes/No]"), std::string::npos) << said;
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(railing->anchorId().isNull()) << said;
}

// The railing lives in the stair's coordinates afterwards, yet draws where
// it was drawn.
TEST_F(QorRailingChangeTest, AnchoringToAStairKeepsTheRailingWhereItStands)
{
  const KyDbObjectId stairId = addUStair();
  ASSERT_FALSE(stairId.isNull());
  // Added after the stair, so that "last" picks the railing. It stands clear of the stair and has
  // a bend, so a path taken over from the flight could not pass for the old one.
  const KyDbObjectId id = addRailing({{9000, 3000}, {9000, 5000}, {9500, 5500}});
  const std::vector<KyGePoint3d> before = worldPath(id);
  // The point lies on the stair's first flight: centred on x 11000 and 1000 wide, its left edge
  // runs at x 10500, and y 4000 is 1000 up from its start.
  const std::string said = runCommand("QorRailingAnchorToStair", {"last", "10500,4000"});
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    // A plain pointer, not a guard: it has to be closed by hand. The block then releases the
    // railing before worldPath opens it again.
    QorDbAnchorRailingToStair* anchor = nullptr;
    ASSERT_EQ(qorOpenAnchorRailingToStair(anchor, railing->anchorId(), KyDbOpenMode::eForRead),
              Kymo::eOk)
        << said;
    EXPECT_EQ(anchor->stairId(), stairId);
    anchor->close();
  }
  const std::vector<KyGePoint3d> after = worldPath(id);
  ASSERT_EQ(after.size(), before.size()) << said;
  for (std::size_t i = 0; i < after.size(); ++i) {
    // Only the plan position is compared; heights are not checked here.
    EXPECT_NEAR(after[i].x, before[i].x, 1e-6) << i;
    EXPECT_NEAR(after[i].y, before[i].y, 1e-6) << i;
  }
}

// A railing across the top of a mass element, anchored to it with the
// railing itself among the objects selected.
TEST_F(QorRailingChangeTest, AnchoringToObjectsKeepsToTheOthersAsAnswered)
{
  // The first answer is expected back as the anchor's option, the second as its posts-only flag.
  struct Case {
    const char* keep;
    const char* mode;
    bool option, atPostsOnly;
  };
  for (const Case& c :
       {Case{"Yes", "Followsurface", true, false}, Case{"No", "Atpostlocationsonly", false, true},
        Case{"Yes", "Atpostlocationsonly", true, true}}) {
    SCOPED_TRACE(std::string(c.keep) + " " + c.mode);
    constexpr double kBelow = 500.0;
    KyDbExtents box;
    const KyDbObjectId massId = addMass(box);
    const KyGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    const double y = (lo.y + hi.y) / 2.0;
    // Each end is 1 inside the box, so both vertices have the mass beneath them.
    const KyDbObjectId id = addRailing({{lo.x + 1.0, y}, {hi.x - 1.0, y}});
    // Its plane below the ground: its heights are measured from there.
    KyDbOpenGuard<QorDbRailing>(id, KyDbOpenMode::eForWrite)
        ->setEcs(KyGeMatrix3d::translation({0, 0, -kBelow}));
    const std::string said =
        runCommand("QorRailingAnchorToObjects", {"last", "all", "", c.keep, c.mode});
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    {
      // The inner block closes the anchor before the railing is erased.
      KyDbOpenGuard<QorDbAnchorRailingToObjects> anchor(railing->anchorId(),
                                                        KyDbOpenMode::eForRead);
      ASSERT_TRUE(anchor) << said;
      EXPECT_EQ(anchor->option(), c.option);
      EXPECT_EQ(anchor->atPostLocationsOnly(), c.atPostsOnly);
      ASSERT_EQ(anchor->referenceCount(), 1) << "the railing does not keep to itself";
      KyDbObjectId target;
      int relation = 0;
      ASSERT_EQ(anchor->getReference(0, target, relation), Kymo::eOk);
      EXPECT_EQ(target, massId);
    }
    // It stands on the mass element at once.
    const std::vector<double>& heights = railing->vertexElevations();
    ASSERT_EQ(heights.size(), 2u) << said;
    // Heights count from the railing's plane, 500 below the ground: a mass top at z 800 gives 800
    // + 500 = 1300.
    for (double height : heights)
      EXPECT_NEAR(height, hi.z + kBelow, 1e-6);
    // A mass left behind would be selected by the next round's "all" and upset its count of one
    // reference.
    railing->erase();
    KyDbOpenGuard<QorDbMassElem>(massId, KyDbOpenMode::eForWrite)->erase();
  }
}

} // namespace
