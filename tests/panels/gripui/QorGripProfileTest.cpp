// QorGripProfileTest.cpp - vertex and edge grips of a profile in its plane:
// how many there are and where, none edge-on, moves made on a copy that the
// object takes back whole or refuses.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>

#include "KyGeCircArc2d.h"
#include "KyGeMatrix3d.h"
#include "QorCoreServices.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfile.h"
#include "QorGeProfileGrips.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGripConstraints.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"
#include "QorGripProfile.h"
#include "QorPanelsModuleTest.h"

namespace {

/// Serves edit profiles; counts the profiles handed back and may refuse them.
class QorTestProfileFactory : public QorGripFactoryProfile {
public:
  QorTestProfileFactory()
      : QorGripFactoryProfile("QorTestProfile", QorDbEditInPlaceProfile::desc(), false)
  {
  }
  // Gives null for an entity that is not an edit profile. The pointer remains the entity's own and
  // is replaced by the next accepted change, so it must not be used after one.
  const QorGeProfile* profile(KyDbEntity* entity) override
  {
    const auto* edit = QorDbEditInPlaceProfile::cast(entity);
    return edit ? edit->profile() : nullptr;
  }
  // Counts the call before deciding to refuse it, so changes holds attempts, not successes. The
  // shape is destroyed when this returns, so the entity has to copy what it is given and may not
  // keep the pointer.
  Kymo::ErrorStatus setProfile(KyDbEntity* entity, std::unique_ptr<QorGeProfile> shape) override
  {
    ++changes;
    if (refuse)
      return Kymo::eInvalidInput;
    return QorDbEditInPlaceProfile::cast(entity)->setProfile(shape.get());
  }
  // The index is the one the profile gives the point: even for vertices, odd for segment middles.
  QorRefPtr<QorGrip> createVertexGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                      int index) override
  {
    return std::make_shared<QorGripProfileVertex>(owner, entity, index);
  }
  QorRefPtr<QorGrip> createEdgeGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                    int index) override
  {
    return std::make_shared<QorGripProfileEdge>(owner, entity, index);
  }
  // Adds to the caller's list and leaves what is already in it.
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override
  {
    classes.insert(classes.end(), offered.begin(), offered.end());
  }
  // A test empties this to offer no grip class: createGrips then fails with eInvalidInput, while
  // getGripPoints still delivers every grip.
  std::vector<const KyRxClass*> offered{QorGripProfileVertex::desc(), QorGripProfileEdge::desc()};
  int changes = 0;
  bool refuse = false;
};

// Looks straight along the normal of the unturned outline, so no grip is left out for being
// edge-on.
const KyGeVector3d kLookDown = KyGeVector3d::kZAxis;

class QorGripProfileTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // Made once the module's classes are there.
    mEntity = std::make_unique<QorDbEditInPlaceProfile>();
    mFactory = std::make_unique<QorTestProfileFactory>();
    // A rectangle 4 wide and 2 high. The last point repeats the first to close it, which leaves
    // four vertices and four segments, hence the eight grips the tests count on.
    ASSERT_EQ(mEntity->setOutlineFromPoints({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}), Kymo::eOk);
  }
  // Releases the factory and the entity before the base teardown, the reverse of SetUp, since both
  // depend on what the base class brought up.
  void TearDown() override
  {
    mFactory.reset();
    mEntity.reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Leaves the status of the call in mStatus, where the next call overwrites it.
  QorGripPointArray2 grips(const KyGeVector3d& view = kLookDown)
  {
    QorGripPointArray2 made;
    mStatus = mFactory->createGrips(mEntity.get(), 1.0, view, made);
    return made;
  }
  /// The profile's vertices in order.
  std::vector<KyGePoint2d> vertices() const
  {
    std::vector<KyGePoint2d> points;
    qorGetProfileGripPoints(*mEntity->profile(), points);
    std::vector<KyGePoint2d> corners;
    // Points alternate between a vertex and the middle of the segment after it, so a step of 2
    // from 0 picks the corners: 0, 2, 4 and 6 of the rectangle's eight.
    for (std::size_t k = 0; k < points.size(); k += 2)
      corners.push_back(points[k]);
    return corners;
  }
  std::unique_ptr<QorDbEditInPlaceProfile> mEntity;
  std::unique_ptr<QorTestProfileFactory> mFactory;
  Kymo::ErrorStatus mStatus = Kymo::eOk;
};

TEST_F(QorGripProfileTest, EveryVertexAndSegmentMiddleHasAGripInThePlane)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(mStatus, Kymo::eOk);
  ASSERT_EQ(made.size(), 8u);
  // Vertices first, then the middles, each with the index the profile gives it.
  const int wantIndex[] = {0, 2, 4, 6, 1, 3, 5, 7};
  // Position in the list and profile index differ: entry 5 is the middle of the right edge,
  // halfway between (4, 0) and (4, 2), and has index 3. The tests below pick grips by position.
  const KyGePoint3d wantAt[] = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0},
                                {2, 0, 0}, {4, 1, 0}, {2, 2, 0}, {0, 1, 0}};
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    const auto* grip = QorGripProfile::cast(made[i].get());
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->gripIndex(), wantIndex[i]);
    EXPECT_EQ(i < 4, QorGripProfileVertex::cast(grip) != nullptr);
    EXPECT_EQ(grip->gripPoint(), wantAt[i]);
    EXPECT_NE(QorGripConstrainToPlane::cast(grip->constraint().get()), nullptr);
    EXPECT_NE(grip->workingPlane(), nullptr);
    ASSERT_NE(grip->glyph(), nullptr);
    EXPECT_EQ(grip->glyph()->kind(), 8);
  }
}

TEST_F(QorGripProfileTest, GripsFollowTheObjectsPlane)
{
  ASSERT_EQ(mEntity->setLocation({10, 0, 5}), Kymo::eOk);
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  // Entry 1 is the corner (4, 0); the location (10, 0, 5) added to it gives (14, 0, 5).
  EXPECT_EQ(made[1]->gripPoint(), KyGePoint3d(14, 0, 5));
}

TEST_F(QorGripProfileTest, OneSegmentGivesOneVertexAndOneEdgeGrip)
{
  QorGeProfile circle;
  auto ring = std::make_unique<QorGeRing>();
  // A full turn from 0 to 2 pi is a single segment that ends where it starts, so there is just one
  // vertex, index 0, and one middle, index 1.
  ring->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(
      KyGePoint2d(0, 0), 1.0, 0.0, 2 * std::numbers::pi, KyGeVector2d::kXAxis, false)));
  ASSERT_EQ(circle.addRing(std::move(ring)), Kymo::eOk);
  ASSERT_EQ(mEntity->setProfile(&circle), Kymo::eOk);
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(QorGripProfileVertex::cast(made[0].get()), nullptr);
  EXPECT_EQ(QorGripProfile::cast(made[0].get())->gripIndex(), 0);
  EXPECT_NE(QorGripProfileEdge::cast(made[1].get()), nullptr);
  EXPECT_EQ(QorGripProfile::cast(made[1].get())->gripIndex(), 1);
}

// The wanted status tells two kinds of empty result apart: a profile with nothing to show is a
// success without grips, but having no grip class to offer is an error.
struct QorProfileNoGripCase {
  const char* name;
  KyGeVector3d view;
  bool emptyProfile;
  bool noClasses;
  Kymo::ErrorStatus want;
};

class QorGripProfileNone : public QorGripProfileTest,
                           public ::testing::WithParamInterface<QorProfileNoGripCase> {};

TEST_P(QorGripProfileNone, NoGripsAreMade)
{
  const QorProfileNoGripCase& c = GetParam();
  if (c.emptyProfile) {
    QorGeProfile empty;
    ASSERT_EQ(mEntity->setProfile(&empty), Kymo::eOk);
  }
  if (c.noClasses)
    mFactory->offered.clear();
  // The grips have to be made before mStatus is compared, because this call is what sets it.
  EXPECT_TRUE(grips(c.view).empty());
  EXPECT_EQ(mStatus, c.want);
}

// The outline's normal is z, so a view with no z part sees it edge-on: (1, 1, 0) dotted with (0,
// 0, 1) is 0. The view (1, 0, 1) in the next test has a z part and gets all eight grips.
const QorProfileNoGripCase kNoGripCases[] = {
    {"edgeOnAlongX", KyGeVector3d::kXAxis, false, false, Kymo::eOk},
    {"edgeOnAskew", {1, 1, 0}, false, false, Kymo::eOk},
    {"emptyProfile", kLookDown, true, false, Kymo::eOk},
    {"noGripClasses", kLookDown, false, true, Kymo::eInvalidInput},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorGripProfileNone, ::testing::ValuesIn(kNoGripCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGripProfileTest, SlantedViewStillGetsGrips)
{
  EXPECT_EQ(grips({1, 0, 1}).size(), 8u);
}

TEST_F(QorGripProfileTest, AnotherClassOfEntityIsRefused)
{
  // Calls the factory directly, because grips() is tied to the fixture's own entity.
  QorDbGeo other;
  QorGripPointArray2 made;
  EXPECT_EQ(mFactory->createGrips(&other, 1.0, kLookDown, made), Kymo::eWrongObjectType);
  EXPECT_TRUE(made.empty());
}

TEST_F(QorGripProfileTest, TwoVertexGripsDraggedTogetherChangeTheProfileOnce)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  // Kept for its address only. Once the move has put a new profile in place, this pointer must not
  // be followed.
  const QorGeProfile* before = mEntity->profile();
  // The right-hand corners (4, 0) and (4, 2).
  ASSERT_EQ(mFactory->moveGripPointsAt(mEntity.get(), {made[1].get(), made[2].get()}, {1, 0, 0}),
            Kymo::eOk);
  // Both corners move on the same copy, (4, 0) to (5, 0) and (4, 2) to (5, 2), and the copy is
  // handed over once. One change per grip would make this 2.
  EXPECT_EQ(mFactory->changes, 1);
  EXPECT_NE(mEntity->profile(), before) << "the object takes a new profile, not an edited one";
  const std::vector<KyGePoint2d> want = {{0, 0}, {5, 0}, {5, 2}, {0, 2}};
  EXPECT_EQ(vertices(), want);
}

TEST_F(QorGripProfileTest, OneGripDraggedGoesThroughItsConstraint)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  // Off the plane: the constraint keeps the corner in it.
  made[2]->constraint()->moveBy({2, 1, 7}, false);
  // The corner (4, 2, 0) moved by (2, 1, 7) would be at (6, 3, 7); the plane constraint, already
  // moved by the same offset, brings it to (6, 3, 0).
  ASSERT_EQ(mFactory->moveGripPointsAt(mEntity.get(), {made[2].get()}, {2, 1, 7}), Kymo::eOk);
  EXPECT_EQ(mFactory->changes, 1);
  const std::vector<KyGePoint2d> want = {{0, 0}, {4, 0}, {6, 3}, {0, 2}};
  EXPECT_EQ(vertices(), want);
}

TEST_F(QorGripProfileTest, AnEdgeGripMovesItsSegment)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  // The middle of the top edge, index 5.
  ASSERT_EQ(made[6]->applyGripMove(mEntity.get(), {0, 1, 0}), Kymo::eOk);
  // Both ends of the top edge rise by 1, from y = 2 to y = 3, and the side edges stretch to stay
  // joined to them.
  const std::vector<KyGePoint2d> want = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  EXPECT_EQ(vertices(), want);
}

TEST_F(QorGripProfileTest, AtIndicesTheMiddleOfALineKeepsIt)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  // These numbers are positions in the list, not profile indices: 1 is the corner (4, 0) and 6 the
  // middle of the top edge. The corner goes to (5, 0), but the top edge stays put, unlike when its
  // grip is dragged through applyGripMove.
  ASSERT_EQ(mFactory->moveGripPointsAtIndices(mEntity.get(), made, {1, 6}, {1, 0, 0}), Kymo::eOk);
  EXPECT_EQ(mFactory->changes, 1);
  const std::vector<KyGePoint2d> want = {{0, 0}, {5, 0}, {4, 2}, {0, 2}};
  EXPECT_EQ(vertices(), want);
  // With eight grips the last valid position is 7, so 8 is out of range; an empty list of
  // positions is refused with the same status.
  EXPECT_EQ(mFactory->moveGripPointsAtIndices(mEntity.get(), made, {8}, {1, 0, 0}),
            Kymo::eInvalidInput);
  EXPECT_EQ(mFactory->moveGripPointsAtIndices(mEntity.get(), made, {}, {1, 0, 0}),
            Kymo::eInvalidInput);
}

TEST_F(QorGripProfileTest, ARefusedProfileLeavesTheObjectAsItWas)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  mFactory->refuse = true;
  const std::vector<KyGePoint2d> before = vertices();
  EXPECT_EQ(made[1]->applyGripMove(mEntity.get(), {1, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(mFactory->moveGripPointsAt(mEntity.get(), {made[1].get(), made[2].get()}, {1, 0, 0}),
            Kymo::eInvalidInput);
  // The single-grip and the several-grip path each reach setProfile once, and each passes its
  // refusal back to the caller. Refused calls are counted too, hence 2.
  EXPECT_EQ(mFactory->changes, 2);
  EXPECT_EQ(vertices(), before);
}

TEST_F(QorGripProfileTest, AZeroMoveChangesNothing)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  // A move by nothing reports success without reaching setProfile, so the object is not handed an
  // identical profile.
  EXPECT_EQ(made[1]->applyGripMove(mEntity.get(), {0, 0, 0}), Kymo::eOk);
  EXPECT_EQ(mFactory->changes, 0);
}

TEST_F(QorGripProfileTest, GetGripPointsIgnoresTheGripClasses)
{
  mFactory->offered.clear();
  QorGripPointArray2 made;
  ASSERT_EQ(mFactory->getGripPoints(mEntity.get(), 1.0, kLookDown, made), Kymo::eOk);
  EXPECT_EQ(made.size(), 8u);
}

// ---- a turned object, and grips switched off

/// The outline turned a quarter about (10, 0, 0): its x runs along world y.
class QorGripProfileTurnedTest : public QorGripProfileTest {
protected:
  // Runs after the base SetUp because that creates the entity. With this placement an outline
  // point (x, y) lies at world (10 - y, x, 0), which is where the expected values below come from.
  void SetUp() override
  {
    QorGripProfileTest::SetUp();
    ASSERT_EQ(mEntity->setLocation({10, 0, 0}), Kymo::eOk);
    ASSERT_EQ(mEntity->setRotation(std::numbers::pi / 2), Kymo::eOk);
  }
};

// Compares within a tolerance, because a quarter turn worked out in doubles leaves tiny remainders
// where the exact value is 0.
void expectNear(const KyGeVector3d& got, const KyGeVector3d& want)
{
  EXPECT_TRUE(got.isEqualTo(want)) << got.x << ", " << got.y << ", " << got.z;
}

TEST_F(QorGripProfileTurnedTest, GripsSitWhereTheTurnPutsThePointsAndTakeItsAxes)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  // (4, 0) goes to (10 - 0, 4) and the middle (4, 1) to (10 - 1, 4), that is (9, 4).
  EXPECT_TRUE(made[1]->gripPoint().isEqualTo({10, 4, 0})) << "the corner (4, 0)";
  EXPECT_TRUE(made[5]->gripPoint().isEqualTo({9, 4, 0})) << "the middle of the right edge (4, 1)";
  for (const auto& grip : made) {
    expectNear(grip->xAxis(), KyGeVector3d::kYAxis);
    expectNear(grip->yAxis(), -KyGeVector3d::kXAxis);
  }
}

TEST_F(QorGripProfileTurnedTest, TwoGripsDraggedAlongTheTurnedXWidenTheOutline)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  // World +y is the outline's own +x after the turn, so the offset has to be turned back into the
  // outline's axes before it is applied; used as it stands it would raise the corners instead of
  // widening the outline.
  ASSERT_EQ(mFactory->moveGripPointsAt(mEntity.get(), {made[1].get(), made[2].get()}, {0, 1, 0}),
            Kymo::eOk);
  const std::vector<KyGePoint2d> wide = {{0, 0}, {5, 0}, {5, 2}, {0, 2}};
  EXPECT_EQ(vertices(), wide);
  // At indices too: the bottom edge's corner (5, 0) back by world y.
  ASSERT_EQ(mFactory->moveGripPointsAtIndices(mEntity.get(), made, {1}, {0, -1, 0}), Kymo::eOk);
  // Only the corner named by position 1 goes back to x = 4; (5, 2) keeps its place.
  const std::vector<KyGePoint2d> back = {{0, 0}, {4, 0}, {5, 2}, {0, 2}};
  EXPECT_EQ(vertices(), back);
}

TEST_F(QorGripProfileTurnedTest, AnEdgeGripDraggedAgainstWorldXRaisesTheTopEdge)
{
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 8u);
  // The top edge's middle; its y runs along world -x.
  ASSERT_EQ(made[6]->applyGripMove(mEntity.get(), {-1, 0, 0}), Kymo::eOk);
  const std::vector<KyGePoint2d> want = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  EXPECT_EQ(vertices(), want);
}

// The class is given as a function and looked up inside the test, because this table is built
// before SetUp has the module's classes ready. The indices are the profile indices of the grips
// that must remain.
struct QorProfileSwitchedOffCase {
  const char* name;
  KyRxClass* (*off)();
  std::vector<int> indices;
};

class QorGripProfileSwitchedOff : public QorGripProfileTest,
                                  public ::testing::WithParamInterface<QorProfileSwitchedOffCase> {
};

TEST_P(QorGripProfileSwitchedOff, LeavesOnlyTheOtherKind)
{
  QorGripManager* manager = QorCoreServices::existingInstance()->gripManager();
  ASSERT_NE(manager, nullptr);
  const KyRxClass* off = GetParam().off();
  manager->setGripEnabled(off, mEntity->isA(), false, false);
  const QorGripPointArray2 made = grips();
  // Switched on again before anything is checked, because the manager is shared through
  // QorCoreServices and the setting would otherwise carry over into later tests.
  manager->setGripEnabled(off, mEntity->isA(), true, false);
  std::vector<int> indices;
  for (const auto& grip : made)
    indices.push_back(QorGripProfile::cast(grip.get())->gripIndex());
  EXPECT_EQ(indices, GetParam().indices);
  EXPECT_EQ(grips().size(), 8u) << "switched on again";
}

// Vertices have even indices and middles odd ones, so each case expects the parity that its
// switched-off kind does not have.
const QorProfileSwitchedOffCase kSwitchedOffCases[] = {
    {"vertices", &QorGripProfileVertex::desc, {1, 3, 5, 7}},
    {"edges", &QorGripProfileEdge::desc, {0, 2, 4, 6}},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorGripProfileSwitchedOff, ::testing::ValuesIn(kSwitchedOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
