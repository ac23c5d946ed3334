// QorGripFactorySpaceTest.cpp - the vertex and edge grips of a space: what a
// drag does to its outline, what is refused, and that a space whose boundary
// shapes it has none.
#include "QorGripFactorySpace.h"

#include <numbers>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorEdifexModuleTest.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGripManager.h"

namespace {

// Direction handed to each createGrips call here, negative z, so the flat outline in the xy plane
// is seen face on.
const KyGeVector3d kSpaceGripDown = -KyGeVector3d::kZAxis;

// Each test gets a fresh document and factory. drag() fetches the grips anew for every move, and
// areaOf() reads the stored result back through its own open.
class QorGripFactorySpaceTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    ASSERT_NE(qorGripManager(), nullptr);
    // The grip manager is shared with whatever runs later, so hiding by view is switched off only
    // for the length of a test and TearDown turns it on again.
    qorGripManager()->setHideGripsByView(false);
    mFactory = std::make_unique<QorGripFactorySpace>();
  }
  void TearDown() override
  {
    // The factory goes before the base class takes the document down.
    mFactory.reset();
    // TearDown also runs when the assertion in SetUp has failed, so the manager may still be null
    // here.
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    QorEdifexDocumentTest::TearDown();
  }
  /// A 4000 x 3000 space with its lower left corner at the origin.
  KyDbObjectId addSpace()
  {
    QorGeProfile outline;
    outline.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}));
    auto space = std::make_unique<QorDbSpace>();
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    return add(std::move(space));
  }
  QorGripPointArray2 gripsOf(KyDbEntity* entity)
  {
    QorGripPointArray2 grips;
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(mFactory->createGrips(entity, 10.0, kSpaceGripDown, grips), Kymo::eOk);
    return grips;
  }
  /// Drags the grip of the profile's grip index (2k vertex k, 2k + 1 the
  /// middle of segment k); the status of the move.
  Kymo::ErrorStatus drag(KyDbObjectId id, int index, const KyGeVector3d& offset)
  {
    // The space stays open for write during the move and closes on return, so areaOf() can open it
    // for read afterwards.
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
    // The temporary array lives as long as the loop, which keeps the grip alive while its raw
    // pointer carries out the move.
    for (const auto& grip : gripsOf(space.get()))
      if (auto* profileGrip = QorGripProfile::cast(grip.get());
          profileGrip && profileGrip->gripIndex() == index)
        return profileGrip->applyGripMove(space.get(), offset);
    // A missing grip fails the test here, even for a caller that ignores the returned status.
    ADD_FAILURE() << "no grip " << index;
    return Kymo::eKeyNotFound;
  }
  static double areaOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForRead);
    // No area is negative, so -1 makes a failed open show up in the comparison.
    return space ? space->area() : -1.0;
  }
  std::unique_ptr<QorGripFactorySpace> mFactory;
};

TEST_F(QorGripFactorySpaceTest, AFreeSpaceHasAVertexAndAnEdgeGripPerCorner)
{
  const KyDbObjectId id = addSpace();
  KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(space.get());
  // Four corners give four grips of each class; a grip of neither class would not be counted.
  int vertices = 0, edges = 0;
  for (const auto& grip : grips) {
    vertices += QorGripProfileSpaceVertex::cast(grip.get()) ? 1 : 0;
    edges += QorGripProfileSpaceEdge::cast(grip.get()) ? 1 : 0;
  }
  EXPECT_EQ(vertices, 4);
  EXPECT_EQ(edges, 4);
}

struct SpaceDrag {
  const char* name;
  // Numbered as drag() takes it: 0 is the corner at the origin, 1 the middle of the bottom edge.
  int index;
  KyGeVector3d offset;
  // Area after the drag, from a start of 4000 x 3000 = 12e6. StraightEdgeIn lifts the bottom edge
  // by 1000, which leaves 4000 x 2000 = 8e6.
  double area;
};
const SpaceDrag kSpaceDrags[] = {
    // The corner at the origin 500 down: a triangle of 4000 by 500 more.
    {"VertexOut", 0, {0, -500, 0}, 12e6 + 0.5 * 4000.0 * 500.0},
    // The bottom edge's middle 500 down: the edge moves whole.
    {"StraightEdgeOut", 1, {0, -500, 0}, 4000.0 * 3500.0},
    {"StraightEdgeIn", 1, {0, 1000, 0}, 4000.0 * 2000.0},
    // Along the edge: it slides along itself and the room keeps its area.
    {"StraightEdgeAlongItself", 1, {700, 0, 0}, 12e6},
};
class QorSpaceGripDragTest : public QorGripFactorySpaceTest,
                             public testing::WithParamInterface<SpaceDrag> {};

TEST_P(QorSpaceGripDragTest, TheAreaFollowsTheDrag)
{
  const SpaceDrag& d = GetParam();
  const KyDbObjectId id = addSpace();
  EXPECT_EQ(drag(id, d.index, d.offset), Kymo::eOk);
  EXPECT_NEAR(areaOf(id), d.area, 1e-3);
}
// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Drags, QorSpaceGripDragTest, testing::ValuesIn(kSpaceDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGripFactorySpaceTest, AZeroDragLeavesTheDrawingAsItWas)
{
  const KyDbObjectId id = addSpace();
  // Taken after the space is added, so that only the drag can make the two texts differ.
  const std::string before = dxf();
  EXPECT_EQ(drag(id, 0, {0, 0, 0}), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
}

// A corner dragged across the far side folds the outline over itself: the
// space keeps its shape.
TEST_F(QorGripFactorySpaceTest, ADragThatMakesTheOutlineCrossItselfIsRefused)
{
  const KyDbObjectId id = addSpace();
  // The status is not looked at; the kept area is the proof. With the corner at (5000, 1500) the
  // edge from (0, 3000) would cut the right side at (4000, 1800).
  drag(id, 0, {5000, 1500, 0});
  EXPECT_NEAR(areaOf(id), 12e6, 1e-6);
  KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
  QorGeProfile crossing;
  // A bow tie: its first and third segments cross at (500, 500).
  crossing.addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}}));
  auto copy = std::make_unique<QorGeProfile>();
  copy->copyFrom(&crossing);
  // The same refusal without a grip, by handing the outline straight to the factory, which takes
  // ownership of the copy.
  EXPECT_EQ(mFactory->setProfile(space.get(), std::move(copy)), Kymo::eInvalidInput);
  EXPECT_NEAR(space->area(), 12e6, 1e-6);
}

// What a drag may hand back: closed rings that neither cross themselves nor
// each other, a round room of one arc among them.
struct SpaceOutlineCase {
  const char* name;
  std::vector<std::vector<KyGePoint2d>> rings; // empty: a circle of radius 1000
  // Leaves out the segment from the last point back to the first.
  bool open;
  Kymo::ErrorStatus status;
  // Area of the space afterwards; a refused outline has to leave the 12e6 that addSpace() gave it.
  double area;
};
// The hole runs clockwise inside an anticlockwise ring and takes 500 x 500 = 25e4 from 4e6. In the
// last row the second ring reaches from x = 1500 to 2500 and so cuts the first one's right side at
// x = 2000.
const SpaceOutlineCase kSpaceOutlines[] = {
    {"ACircleOfOneArc", {}, false, Kymo::eOk, std::numbers::pi * 1e6},
    {"ARectangleWithAHole",
     {{{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}},
      {{500, 500}, {500, 1000}, {1000, 1000}, {1000, 500}}},
     false,
     Kymo::eOk,
     4e6 - 25e4},
    {"AnOpenRing", {{{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}}, true, Kymo::eInvalidInput, 12e6},
    {"TwoRingsThatCross",
     {{{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}},
      {{1500, 500}, {2500, 500}, {2500, 1000}, {1500, 1000}}},
     false,
     Kymo::eInvalidInput,
     12e6},
};
class QorSpaceOutlineTest : public QorGripFactorySpaceTest,
                            public testing::WithParamInterface<SpaceOutlineCase> {};

TEST_P(QorSpaceOutlineTest, AnOutlineHandedBackIsTakenOnlyWhenItIsSound)
{
  const SpaceOutlineCase& c = GetParam();
  auto outline = std::make_unique<QorGeProfile>();
  if (c.rings.empty()) {
    // One full arc starts and ends at the same point, so a single segment already closes the ring.
    auto circle = std::make_unique<QorGeRing>();
    circle->addSegment(std::make_unique<QorGeSegment2d>(
        std::make_unique<KyGeCircArc2d>(KyGePoint2d(0, 0), 1000.0)));
    outline->addRing(std::move(circle));
  }
  for (const auto& points : c.rings) {
    auto ring = std::make_unique<QorGeRing>();
    // With four points a closed ring gets four segments, the modulo leading the last one back to
    // point 0; an open one stops after three.
    for (std::size_t i = 0; i + (c.open ? 1 : 0) < points.size(); ++i)
      ring->addSegment(std::make_unique<QorGeSegment2d>(
          std::make_unique<KyGeLineSeg2d>(points[i], points[(i + 1) % points.size()])));
    outline->addRing(std::move(ring));
  }
  const KyDbObjectId id = addSpace();
  KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(mFactory->setProfile(space.get(), std::move(outline)), c.status);
  EXPECT_NEAR(space->area(), c.area, 1e-3) << "a refused outline leaves the space as it was";
}
INSTANTIATE_TEST_SUITE_P(Outlines, QorSpaceOutlineTest, testing::ValuesIn(kSpaceOutlines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGripFactorySpaceTest, ASpaceInABoundaryHasNoGripsAndThatIsNoFailure)
{
  const KyDbObjectId id = addSpace();
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  QorBoundaryEdge edge;
  // The line runs below the space and does not enclose it, so it is the owner id set further down
  // that takes the grips away.
  ASSERT_EQ(edge.setLine({-100, -100}, {5000, -100}), Kymo::eOk);
  ASSERT_EQ(boundary->appendEdge(edge), Kymo::eOk);
  const KyDbObjectId owner = add(std::move(boundary));
  KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(space->setShapeOwnerId(owner), Kymo::eOk);
  QorGripPointArray2 grips;
  // An empty list together with eOk tells "no grips" apart from a failure.
  EXPECT_EQ(mFactory->createGrips(space.get(), 10.0, kSpaceGripDown, grips), Kymo::eOk);
  EXPECT_TRUE(grips.empty());
}

TEST_F(QorGripFactorySpaceTest, EachProfileAskedReplacesTheCopyHandedOutBefore)
{
  const KyDbObjectId id = addSpace();
  KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
  const QorGeProfile* first = mFactory->profile(space.get());
  ASSERT_NE(first, nullptr);
  // Only the address is compared. The cast reads the space's own profile through const access.
  EXPECT_NE(first, static_cast<const QorDbSpace*>(space.get())->profile()) << "a copy";
  // This call replaces the first copy, so from here on only the second pointer may be followed.
  const QorGeProfile* second = mFactory->profile(space.get());
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(second->area(), 12e6, 1e-6);
}

TEST_F(QorGripFactorySpaceTest, TheGripClassesFollowThoseInTheListAlready)
{
  // The list starts with an entry of its own to show that the factory appends, vertex before edge,
  // and does not clear it.
  std::vector<const KyRxClass*> classes{QorDbSpace::desc()};
  mFactory->getGripClasses(classes);
  const std::vector<const KyRxClass*> expected{
      QorDbSpace::desc(), QorGripProfileSpaceVertex::desc(), QorGripProfileSpaceEdge::desc()};
  EXPECT_EQ(classes, expected);
  EXPECT_EQ(QorGripProfileSpaceVertex::desc()->myParent()->name(), "QorGripProfileVertex");
  EXPECT_EQ(QorGripProfileSpaceEdge::desc()->myParent()->name(), "QorGripProfileEdge");
}

} // namespace
