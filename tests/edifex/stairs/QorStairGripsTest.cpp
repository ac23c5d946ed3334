// QorStairGripsTest.cpp - the grips of a selected stair: which its factories
// lay out per shape and edit state, and what a drag or a click on them does
// to the stair, refusals leaving it as it was.
#include <cmath>

#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorEditState.h"
#include "QorGripFactoryStair.h"
#include "QorGripManager.h"
#include "QorStairGrips.h"

namespace {

using Vertex = QorStairShapeMultiLanding::Vertex;
const KyGeVector3d kDown = -KyGeVector3d::kZAxis;

std::unique_ptr<QorStairShape> uShape()
{
  auto u = std::make_unique<QorStairShapeU>();
  EXPECT_EQ(u->setEndPoint({1200, 0}), Kymo::eOk);
  return u;
}

std::unique_ptr<QorStairShape> pathOf(const std::vector<Vertex>& vertices)
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  EXPECT_EQ(path->setPath(vertices), Kymo::eOk);
  return path;
}

/// A flight, a landing from 2000 to 3000 and a flight, all along x.
std::unique_ptr<QorStairShape> landingInLine()
{
  return pathOf({{{0, 0}, 1}, {{2000, 0}, 2}, {{3000, 0}, 3}, {{5000, 0}, 1}});
}

std::unique_ptr<QorStairShape> straight()
{
  return pathOf({{{0, 0}, 1}, {{4000, 0}, 1}});
}

class QorStairGripsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
    mPick = std::make_unique<QorGripFactoryStairPick>();
    mTurn = std::make_unique<QorGripFactoryStairTurn>();
  }
  void TearDown() override
  {
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    QorEdifexDocumentTest::TearDown();
  }
  KyDbObjectId addStair(std::unique_ptr<QorStairShape> shape)
  {
    auto stair = std::make_unique<QorDbStair>();
    EXPECT_EQ(stair->setShape(std::move(shape)), Kymo::eOk);
    QorStairCalculationRules rules = stair->calculationRules();
    EXPECT_EQ(rules.setHeight(3000), Kymo::eOk);
    EXPECT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
    EXPECT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
    EXPECT_EQ(stair->update(), Kymo::eOk);
    return add(std::move(stair));
  }
  static QorGripPointArray2 gripsOf(QorGripFactory& factory, KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(factory.createGrips(stair.get(), 10.0, kDown, grips), Kymo::eOk);
    return grips;
  }
  template <class Grip> static Grip* find(const QorGripPointArray2& grips, int nth = 0)
  {
    for (const auto& grip : grips)
      if (auto* found = Grip::cast(grip.get()); found && nth-- == 0)
        return found;
    return nullptr;
  }
  template <class Grip> static int count(const QorGripPointArray2& grips)
  {
    int n = 0;
    while (find<Grip>(grips, n))
      ++n;
    return n;
  }
  static QorStairData dataOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    return stair->data().copy();
  }
  /// The grip's drag applied as the host applies it, the stair open for write.
  static Kymo::ErrorStatus drag(QorGrip& grip, KyDbObjectId id, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(stair.get(), offset);
  }
  std::unique_ptr<QorGripFactoryStairPick> mPick;
  std::unique_ptr<QorGripFactoryStairTurn> mTurn;
};

TEST_F(QorStairGripsTest, AUStairGetsItsLocationOrientationFlipAndLandingWidthGrips)
{
  const KyDbObjectId id = addStair(uShape());
  const QorGripPointArray2 grips = gripsOf(*mPick, id);
  EXPECT_EQ(count<QorGripStairLocation>(grips), 1);
  EXPECT_EQ(count<QorGripStairHorizontalOrientation>(grips), 1);
  EXPECT_EQ(count<QorGripStairUShapeFlip>(grips), 1);
  EXPECT_EQ(count<QorGripStairLandingWidth>(grips), 2);
  EXPECT_EQ(count<QorGripStairMoveFlight>(grips), 0);
  // The location stands off the stair, beyond the middle of its start and end.
  const QorGripStairLocation* location = find<QorGripStairLocation>(grips);
  ASSERT_NE(location, nullptr);
  EXPECT_NEAR(location->gripPoint().x, 600.0, 1e-6);
  EXPECT_NEAR(location->gripPoint().y, 20.0, 1e-6);
  // The click grips stand outside it, beyond its start and its end.
  EXPECT_NEAR(find<QorGripStairHorizontalOrientation>(grips)->gripPoint().distanceTo({0, 20, 0}),
              0.0, 1e-6);
  EXPECT_NEAR(find<QorGripStairUShapeFlip>(grips)->gripPoint().distanceTo({1200, 20, 0}), 0.0,
              1e-6);
  // The turn-editing factory has none of its grips yet.
  EXPECT_TRUE(gripsOf(*mTurn, id).empty());
}

TEST_F(QorStairGripsTest, AStraightStairHasItsLocationAtItsFootAndNoOrientationOrFlipGrip)
{
  const QorGripPointArray2 grips = gripsOf(*mPick, addStair(straight()));
  const QorGripStairLocation* location = find<QorGripStairLocation>(grips);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->gripPoint(), KyGePoint3d(0, 0, 0));
  // With a landing it has several components and no location grip.
  EXPECT_EQ(find<QorGripStairLocation>(gripsOf(*mPick, addStair(landingInLine()))), nullptr);
  EXPECT_EQ(find<QorGripStairHorizontalOrientation>(grips), nullptr);
  EXPECT_EQ(find<QorGripStairUShapeFlip>(grips), nullptr);
}

TEST_F(QorStairGripsTest, AnInLineLandingGetsLegGripsAndAnAutomaticLandingGrip)
{
  const QorGripPointArray2 grips = gripsOf(*mPick, addStair(landingInLine()));
  ASSERT_EQ(count<QorGripStairMoveFlight>(grips), 2);
  EXPECT_EQ(find<QorGripStairMoveFlight>(grips, 0)->pathVertex(), 0);
  // The landing's two turn points make one more leg before the last flight.
  EXPECT_EQ(find<QorGripStairMoveFlight>(grips, 1)->pathVertex(), 2);
  ASSERT_EQ(count<QorGripStairMoveMultiLanding>(grips), 1);
  EXPECT_EQ(find<QorGripStairMoveMultiLanding>(grips)->pathVertex(), 1);
  ASSERT_EQ(count<QorGripStairMoveAutoLanding>(grips), 1);
  // It stands on the landing's floor, in the middle of its length.
  const KyGePoint3d at = find<QorGripStairMoveAutoLanding>(grips)->gripPoint();
  KyDbOpenGuard<QorDbStair> stair(grips.front()->objectId(), KyDbOpenMode::eForRead);
  const int riser = stair->run(0)->landingStartRiser(0);
  EXPECT_NEAR(at.z, (riser + 1) * stair->calculator().riserHeight(), 1e-6);
  EXPECT_NEAR(at.x, 2500.0, 1e-6);
}

TEST_F(QorStairGripsTest, ADisabledGripClassIsNeverInTheSet)
{
  const KyDbObjectId id = addStair(uShape());
  qorGripManager()->setGripEnabled(QorGripStairUShapeFlip::desc(), QorDbStair::desc(), false,
                                   false);
  const QorGripPointArray2 grips = gripsOf(*mPick, id);
  qorGripManager()->setGripEnabled(QorGripStairUShapeFlip::desc(), QorDbStair::desc(), true, false);
  EXPECT_EQ(find<QorGripStairUShapeFlip>(grips), nullptr);
  EXPECT_NE(find<QorGripStairLocation>(grips), nullptr);
}

TEST_F(QorStairGripsTest, TwoClicksOnTheFlipGripGiveBackTheFirstStair)
{
  const KyDbObjectId id = addStair(uShape());
  const QorStairData before = dataOf(id);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairUShapeFlip* flip = find<QorGripStairUShapeFlip>(grips);
  ASSERT_NE(flip, nullptr);
  EXPECT_EQ(flip->hotGrip(0), Kymo::eHandledGripClick);
  {
    const QorStairData flipped = dataOf(id);
    const auto* u = QorStairShapeU::cast(flipped.shape.get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->startPoint(), KyGePoint2d(1200, 0));
    EXPECT_EQ(u->endPoint(), KyGePoint2d(0, 0));
    EXPECT_NE(u->horizontalOrientation(),
              QorStairShapeU::cast(before.shape.get())->horizontalOrientation());
  }
  EXPECT_EQ(flip->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, TwoClicksOnTheOrientationGripGiveBackTheFirstStair)
{
  const KyDbObjectId id = addStair(uShape());
  const QorStairData before = dataOf(id);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairHorizontalOrientation* turn = find<QorGripStairHorizontalOrientation>(grips);
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_FALSE(dataOf(id) == before);
  EXPECT_EQ(turn->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, AClickOnAStraightStairAnswers4AndChangesNothing)
{
  const KyDbObjectId id = addStair(straight());
  const QorStairData before = dataOf(id);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  QorGripStairHorizontalOrientation turn(mPick.get(), stair.get());
  QorGripStairUShapeFlip flip(mPick.get(), stair.get());
  stair.close();
  EXPECT_EQ(turn.hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_EQ(flip.hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, AClickOnAStairAnotherHoldsOpenAnswers3AndChangesNothing)
{
  const KyDbObjectId id = addStair(uShape());
  const QorStairData before = dataOf(id);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  KyDbOpenGuard<QorDbStair> held(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(find<QorGripStairUShapeFlip>(grips)->hotGrip(0), Kymo::eInvalidInput);
  held.close();
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, AClickWhileTheHostHoldsTheStairOpenForWriteChangesThatOpening)
{
  const KyDbObjectId id = addStair(uShape());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  KyDbOpenGuard<QorDbStair> held(id, KyDbOpenMode::eForWrite);
  const int turning = QorStairShapeU::cast(held->shape())->horizontalOrientation();
  EXPECT_EQ(find<QorGripStairHorizontalOrientation>(grips)->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_NE(QorStairShapeU::cast(held->shape())->horizontalOrientation(), turning);
}

TEST_F(QorStairGripsTest, TheLocationGripMovesTheStairByTheDrag)
{
  const KyDbObjectId id = addStair(uShape());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairLocation* location = find<QorGripStairLocation>(grips);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(drag(*location, id, {500, 0, 0}), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(stair->location(), KyGePoint3d(500, 0, 0));
}

TEST_F(QorStairGripsTest, DragsThatChangeNothing)
{
  const KyDbObjectId id = addStair(landingInLine());
  const QorStairData before = dataOf(id);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  QorGripStairMoveFlight lastLeg(mPick.get(), stair.get());
  lastLeg.setPathVertex(3);
  QorGripStairMoveFlight unset(mPick.get(), stair.get());
  QorGripStairLandingWidth width(mPick.get(), stair.get());
  QorGripStairLocation location(mPick.get(), stair.get());
  stair.close();
  // A leg from the last point leads nowhere.
  EXPECT_EQ(drag(lastLeg, id, {0, 100, 0}), Kymo::eInvalidIndex);
  EXPECT_EQ(drag(unset, id, {0, 100, 0}), Kymo::eInvalidIndex);
  // A landing width grip never given its landing.
  EXPECT_EQ(drag(width, id, {0, 100, 0}), Kymo::eOk);
  EXPECT_EQ(drag(location, id, {0, 0, 0}), Kymo::eOk);
  EXPECT_EQ(location.applyGripMove(nullptr, {1, 0, 0}), Kymo::eWrongObjectType);
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, ALegGripMovesItsTwoPointsAndLeavesTheOthers)
{
  const KyDbObjectId id = addStair(landingInLine());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairMoveMultiLanding* landing = find<QorGripStairMoveMultiLanding>(grips);
  ASSERT_NE(landing, nullptr);
  EXPECT_EQ(drag(*landing, id, {300, 0, 0}), Kymo::eOk);
  const QorStairData after = dataOf(id);
  const auto points = QorStairShapeMultiLanding::cast(after.shape.get())->pathPoints();
  EXPECT_EQ(points, (std::vector<KyGePoint2d>{{0, 0}, {2300, 0}, {3300, 0}, {5000, 0}}));
  // The landing stays a landing, between its two flights.
  ASSERT_EQ(after.components.size(), 3u);
  EXPECT_NE(QorStairLanding::cast(after.components[1].get()), nullptr);
}

TEST_F(QorStairGripsTest, AnAutomaticLandingMovesByWholeTreadsHalvesGoingUp)
{
  const struct {
    const char* name;
    double treads;
    int moved;
  } cases[] = {{"0.49 treads up", 0.49, 0},
               {"half a tread up", 0.5, 1},
               {"half a tread down", -0.5, 0},
               {"0.51 treads down", -0.51, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(landingInLine());
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    QorGripStairMoveAutoLanding* landing = find<QorGripStairMoveAutoLanding>(grips);
    ASSERT_NE(landing, nullptr);
    int riser = 0;
    double tread = 0.0;
    {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
      riser = stair->run(0)->landingStartRiser(0);
      tread = stair->calculator().treadDepth();
    }
    // Across the path the drag counts only by its part along it.
    EXPECT_EQ(drag(*landing, id, {c.treads * tread, 250, 0}), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(stair->run(0)->landingStartRiser(0), riser + c.moved);
  }
}

TEST_F(QorStairGripsTest, TheLandingWidthGripMovesOneSideOfTheLanding)
{
  const KyDbObjectId id = addStair(uShape());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairLandingWidth* width = find<QorGripStairLandingWidth>(grips);
  ASSERT_NE(width, nullptr);
  double side = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(stair->component(1)->edgeOffset(width->sideKind(), side), Kymo::eOk);
  }
  EXPECT_EQ(drag(*width, id, width->xAxis() * 200.0), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  double moved = 0.0;
  ASSERT_EQ(stair->component(1)->edgeOffset(width->sideKind(), moved), Kymo::eOk);
  EXPECT_NEAR(moved, side + 200.0, 1e-6);
}

} // namespace
