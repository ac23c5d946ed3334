// QorDbStairTest.cpp - stairs, their shapes and components, stair styles and
// winder styles: flights and landings laid out along each shape, refusals
// that leave the stair unchanged, and every value through both file
// formats, copies and undo, with damaged records refused.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "KyDbAlloc.h"
#include "KyDbDxfFiler.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorDesc.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorLibraryClassChecks.h"
#include "QorSpaces.h"
#include "QorStairAutomation.h"
#include "QorStairTestLines.h"

namespace {

using QorDbStairTest = QorEdifexTestDrawing;
using Vertex = QorStairShapeMultiLanding::Vertex;

// A path that is refused is recorded as a failure and the shape comes back with the vertices it
// was made with, so callers pass valid codes here and test refusals on a shape of their own.
std::unique_ptr<QorStairShapeMultiLanding> pathOf(const std::vector<Vertex>& vertices)
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  EXPECT_EQ(path->setPath(vertices), Kymo::eOk);
  return path;
}

/// A stair of the shape, calculated for the height by the default limits and laid out.
std::unique_ptr<QorDbStair> stairOf(std::unique_ptr<QorStairShape> shape, double height = 3000)
{
  // The order counts: the shape and the rules go in first and update() then lays out the
  // components from both. The riser counts in the cases fit the fewest risers no higher than 180:
  // 3000 gives 17, 3600 gives 20, 700 gives 4 and 300 gives 2.
  auto stair = std::make_unique<QorDbStair>();
  EXPECT_EQ(stair->setShape(std::move(shape)), Kymo::eOk);
  // The rules are a copy. Changing them does nothing to the stair until they are given back by
  // setCalculationRules.
  QorStairCalculationRules rules = stair->calculationRules();
  EXPECT_EQ(rules.setHeight(height), Kymo::eOk);
  EXPECT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
  EXPECT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
  EXPECT_EQ(stair->update(), Kymo::eOk);
  return stair;
}

// The ends lie 1200 apart and a new stair is 1000 wide, so the two flights stand 200 clear of each
// other. Ends closer than the width would not be laid out.
std::unique_ptr<QorStairShapeU> uShape(int turnType)
{
  auto u = std::make_unique<QorStairShapeU>();
  EXPECT_EQ(u->setStartPoint({0, 0}), Kymo::eOk);
  EXPECT_EQ(u->setEndPoint({1200, 0}), Kymo::eOk);
  EXPECT_EQ(u->setTurnType(turnType), Kymo::eOk);
  return u;
}

// Adds up landings and turns as well as flights, so that risers lost or counted twice between
// components show in the sum.
int risersOf(const QorDbStair& stair)
{
  int count = 0;
  for (int i = 0; i < stair.componentCount(); ++i)
    count += stair.component(i)->riserCount();
  return count;
}

TEST_F(QorDbStairTest, AUWithAHalfLandingHasTwoFlightsAndALandingBetween)
{
  const std::unique_ptr<QorDbStair> stair = stairOf(uShape(QorStairShapeU::kHalfLanding));
  // The codes are those a path's vertices carry: 1 is plain, 2 and 3 begin and end a landing, 4
  // and 5 a turn.
  EXPECT_EQ(QorStairShapeU::cast(stair->shape())->turnCodes(),
            (std::vector<std::int32_t>{1, 2, 3}));
  ASSERT_EQ(stair->componentCount(), 3);
  const QorStairFlight* first = QorStairFlight::cast(stair->component(0));
  const QorStairLanding* landing = QorStairLanding::cast(stair->component(1));
  const QorStairFlight* second = QorStairFlight::cast(stair->component(2));
  ASSERT_TRUE(first && landing && second);
  // 3000 at no more than 180 a riser takes 17. A flight has one tread fewer than it has risers, so
  // two flights leave 17 - 2 = 15 treads.
  EXPECT_EQ(risersOf(*stair), 17);
  EXPECT_EQ(first->getRiserCount() + second->getRiserCount(), 17);
  // 15 treads: 8 up the first flight, 7 back down the second.
  EXPECT_EQ(first->getRiserCount(), 9);
  // Risers are numbered from 0 through the whole stair: the first flight has 0 to 8 and the second
  // goes on at 9. The landing climbs none and answers the riser that follows it.
  EXPECT_EQ(second->firstRiser(), 9);
  EXPECT_EQ(landing->firstRiser(), 9);
  const double tread = stair->calculationRules().tread();
  EXPECT_NEAR(first->walkLength(), 8 * tread, 1e-6);
  EXPECT_NEAR(second->walkLength(), 7 * tread, 1e-6);
  // Counter-clockwise from (0,0) to (1200,0): up is -y, the second flight
  // comes back at x = 1200; the landing spans both flights' width.
  EXPECT_NEAR(first->getDirection().y, -1, 1e-12);
  EXPECT_NEAR(second->getDirection().y, 1, 1e-12);
  EXPECT_NEAR(second->getStartPoint().x, 1200, 1e-9);
  const std::vector<KyGePoint2d> outline = landing->getOutlinePoints();
  ASSERT_EQ(outline.size(), 4u);
  double minX = 1e9, maxX = -1e9;
  for (const KyGePoint2d& p : outline) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // From the first flight's outer edge at 0 - 500 to the second's at 1200 + 500.
  EXPECT_NEAR(minX, -500, 1e-9);
  EXPECT_NEAR(maxX, 1700, 1e-9);
  const QorStairRun& run = *stair->run(0);
  EXPECT_EQ(run.flightCount(), 2);
  EXPECT_EQ(run.landingCount(), 1);
  // The run answers the last riser before the landing, 8, where the landing's own firstRiser()
  // answers the next one, 9.
  EXPECT_EQ(run.landingStartRiser(0), 8);
  EXPECT_NEAR(run.distanceAtRiser(8), 8 * tread, 1e-6);
  EXPECT_EQ(stair->treadCount(), 15);
  // The second flight climbs on from where the first one stops; the landing
  // between them climbs nothing and answers no heights.
  const double riser = stair->calculationRules().riserHeight();
  double bottom = -1, top = -1;
  EXPECT_TRUE(first->getElevations(bottom, top));
  EXPECT_NEAR(bottom, 0, 1e-9);
  EXPECT_NEAR(top, 9 * riser, 1e-9);
  EXPECT_TRUE(second->getElevations(bottom, top));
  EXPECT_NEAR(bottom, 9 * riser, 1e-9);
  EXPECT_NEAR(top, 3000, 1e-6);
  // The second flight's heights still stand in both variables, so the zeros show that a refusal
  // clears them.
  EXPECT_FALSE(landing->getElevations(bottom, top));
  EXPECT_EQ(bottom, 0);
  EXPECT_EQ(top, 0);
  EXPECT_FALSE(QorStairFlight().getElevations(bottom, top));
  // Two risers in two flights: each flight is a single riser, and climbs it.
  const std::unique_ptr<QorDbStair> low = stairOf(uShape(QorStairShapeU::kHalfLanding), 300);
  ASSERT_EQ(low->componentCount(), 3);
  const QorStairComponent* upper = low->component(2);
  // 300 makes two risers of 150, one to a flight. Such a flight has no tread and no length, and
  // its heights must come from its riser, not from its treads.
  ASSERT_EQ(upper->riserCount(), 1);
  EXPECT_TRUE(upper->getElevations(bottom, top));
  EXPECT_NEAR(bottom, 150, 1e-9);
  EXPECT_NEAR(top, 300, 1e-9);
}

TEST_F(QorDbStairTest, AFlippedClockwiseUPutsTheShorterFlightFirstOnTheOtherSide)
{
  auto u = uShape(QorStairShapeU::kHalfLanding);
  u->setFlipped(true);
  // The refused value on the next line must not disturb this one: the flight directions and counts
  // below are those of orientation 1.
  ASSERT_EQ(u->setHorizontalOrientation(1), Kymo::eOk);
  EXPECT_EQ(u->setHorizontalOrientation(2), Kymo::eInvalidInput);
  const std::unique_ptr<QorDbStair> stair = stairOf(std::move(u));
  ASSERT_EQ(stair->componentCount(), 3);
  // 15 treads: 7 up the first flight, which climbs +y turning clockwise.
  EXPECT_EQ(stair->component(0)->riserCount(), 8);
  EXPECT_EQ(stair->component(2)->riserCount(), 9);
  EXPECT_NEAR(QorStairFlight::cast(stair->component(0))->getDirection().y, 1, 1e-12);
}

TEST_F(QorDbStairTest, AUWithAHalfTurnTurnsInsteadOfLanding)
{
  const std::unique_ptr<QorDbStair> stair = stairOf(uShape(QorStairShapeU::kHalfTurn));
  EXPECT_EQ(QorStairShapeU::cast(stair->shape())->turnCodes(),
            (std::vector<std::int32_t>{1, 4, 5}));
  ASSERT_EQ(stair->componentCount(), 3);
  const QorStairTurn* turn = QorStairTurn::cast(stair->component(1));
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->turnFlag(), 1);
  // A turn in the landing's place changes neither the number of components nor the sum of risers.
  EXPECT_EQ(risersOf(*stair), 17);
}

TEST_F(QorDbStairTest, AUWhoseEndIsNearerThanTheWidthIsNotLaidOut)
{
  auto u = std::make_unique<QorStairShapeU>();
  ASSERT_EQ(u->setEndPoint({800, 0}), Kymo::eOk);
  QorDbStair stair;
  // The shape is taken as it is. Whether the flights fit beside each other depends on the stair's
  // width too, so the refusal comes from update(), which leaves no components behind.
  ASSERT_EQ(stair.setShape(std::move(u)), Kymo::eOk);
  EXPECT_EQ(stair.update(), Kymo::eInvalidInput);
  EXPECT_EQ(stair.componentCount(), 0);
}

TEST_F(QorDbStairTest, AStraightStairIsOneFlightWithItsRisersAlongThePath)
{
  // 17 risers have 16 treads between them, and these share the 4000 of the path: 250 each,
  // whatever tread the rules have worked out.
  const std::unique_ptr<QorDbStair> stair =
      stairOf(pathOf({{{0, 0}, kQorStairPlain}, {{4000, 0}, kQorStairPlain}}));
  ASSERT_EQ(stair->componentCount(), 1);
  const QorStairFlight* flight = QorStairFlight::cast(stair->component(0));
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->getRiserCount(), 17);
  QorStairLine first, last, tread;
  ASSERT_TRUE(qorStairLineEnds(stair->riserLine(0), first));
  ASSERT_TRUE(qorStairLineEnds(stair->riserLine(16), last));
  // 17 risers are numbered 0 to 16, so 17 and -1 have no line.
  EXPECT_FALSE(qorStairLineEnds(stair->riserLine(17), last));
  EXPECT_FALSE(qorStairLineEnds(stair->riserLine(-1), last));
  // Read once more because the two refused calls were handed the same variable.
  ASSERT_TRUE(qorStairLineEnds(stair->riserLine(16), last));
  // Climbing +x, the left is +y: half the width of 1000 to either side of the path.
  EXPECT_NEAR(first.left.x, 0, 1e-9);
  EXPECT_NEAR(first.left.y, 500, 1e-9);
  EXPECT_NEAR(first.right.y, -500, 1e-9);
  EXPECT_NEAR(last.left.x, 4000, 1e-9);
  ASSERT_TRUE(qorStairLineEnds(stair->treadLine(0), tread));
  EXPECT_NEAR(tread.left.x, 250, 1e-9);
  // There is one tread fewer than there are risers, so the last tread is 15.
  EXPECT_FALSE(qorStairLineEnds(stair->treadLine(16), tread));
  EXPECT_EQ(stair->getPlanCurves().size(), 1u);
  EXPECT_EQ(stair->getEdges().size(), 2u);
  // This length comes from the rules' tread, not from the 250 to which the treads were stretched
  // along the path.
  EXPECT_NEAR(stair->requiredLength(), 16 * stair->calculationRules().tread(), 1e-9);
}

TEST_F(QorDbStairTest, JustificationAndPathOffsetMoveTheWalkingLine)
{
  auto stair = stairOf(pathOf({{{0, 0}, kQorStairPlain}, {{4000, 0}, kQorStairPlain}}));
  // A setter just stores its value; the flight moves when update() lays the stair out again.
  ASSERT_EQ(stair->setJustification(QorDbStair::kLeft), Kymo::eOk);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  // The path is the left edge: the walking line lies half a width to its right.
  EXPECT_NEAR(QorStairFlight::cast(stair->component(0))->getStartPoint().y, -500, 1e-9);
  // A positive offset moves the walking line to the left of the climb: -500 + 100 = -400.
  ASSERT_EQ(stair->setPathOffset(100), Kymo::eOk);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  EXPECT_NEAR(QorStairFlight::cast(stair->component(0))->getStartPoint().y, -400, 1e-9);
  double offset = 0;
  EXPECT_TRUE(stair->getPathOffset(offset));
  EXPECT_EQ(offset, 100);
}

TEST_F(QorDbStairTest, AHalfLandingOnAPathSplitsTheTreadsByLength)
{
  const std::unique_ptr<QorDbStair> stair = stairOf(pathOf({{{0, 0}, kQorStairPlain},
                                                            {{2000, 0}, kQorStairLandingStart},
                                                            {{3000, 0}, kQorStairLandingEnd},
                                                            {{6000, 0}, kQorStairPlain}}));
  ASSERT_EQ(stair->componentCount(), 3);
  // 15 treads over 2000 and 3000: 6 and 9; in line, the landing is its stretch of path.
  EXPECT_EQ(stair->component(0)->riserCount(), 7);
  EXPECT_EQ(stair->component(2)->riserCount(), 10);
  EXPECT_NEAR(stair->component(1)->walkLength(), 1000, 1e-9);
  // Seven risers are numbered 0 to 6, and the landing begins at the last of them.
  EXPECT_EQ(stair->run(0)->landingStartRiser(0), 6);
  EXPECT_EQ(risersOf(*stair), 17);
}

TEST_F(QorDbStairTest, AQuarterLandingTurnsTheStairAtACorner)
{
  // The landing's two vertices are 1 apart, just enough to give it a direction, +y. The first
  // flight arrives along +x and so meets it at a right angle.
  const std::unique_ptr<QorDbStair> stair = stairOf(pathOf({{{0, 0}, kQorStairPlain},
                                                            {{2500, 0}, kQorStairLandingStart},
                                                            {{2500, 1}, kQorStairLandingEnd},
                                                            {{2500, 2500}, kQorStairPlain}}));
  ASSERT_EQ(stair->componentCount(), 3);
  // The flight that meets the turn stops half a width short of it; the one
  // after goes on in the landing's line, from the landing's end.
  EXPECT_NEAR(stair->component(0)->walkLength(), 2000, 1e-9);
  // From the landing's end at y = 1 to the path's end at 2500.
  EXPECT_NEAR(stair->component(2)->walkLength(), 2499, 1e-9);
  const std::vector<KyGePoint2d> landing = stair->component(1)->outline();
  ASSERT_EQ(landing.size(), 4u);
  // The landing begins half a width behind its first vertex at y = 0, which gives the arriving
  // flight its full width to step on.
  EXPECT_NEAR(std::min(landing[0].y, landing[1].y), -500, 1e-9);
  EXPECT_EQ(risersOf(*stair), 17);
}

TEST_F(QorDbStairTest, ALandingReachesHalfAWidthPastTheCornerWhereItTurnsTheStair)
{
  // Each landing runs along +x at y = 0 from `from` to `to`; where it turns
  // the stair it reaches half the width (500) past its vertex, so the
  // turning flight starts on it, and where it goes on in line it ends there.
  const struct {
    // In the first row the stair turns after the landing, which reaches 3000 + 500, and the next
    // flight starts on its left edge at y = 500. In the second row the turn comes before it, so it
    // reaches back to 0 - 500 and ends at its own vertex, where the next flight goes on in line.
    const char* name;
    std::vector<Vertex> path;
    double from;
    double to;
    KyGePoint2d flightStart;
  } cases[] = {
      {"turning at its end",
       {{{0, 0}, 1}, {{2000, 0}, 2}, {{3000, 0}, 3}, {{3000, 2000}, 1}},
       2000,
       3500,
       {3000, 500}},
      {"turning at its start",
       {{{0, -2000}, 1}, {{0, 0}, 2}, {{1000, 0}, 3}, {{3000, 0}, 1}},
       -500,
       1000,
       {1000, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto stair = stairOf(pathOf(c.path));
    ASSERT_EQ(stair->componentCount(), 3);
    const QorStairComponent& landing = *stair->component(1);
    ASSERT_EQ(landing.kind(), QorStairComponent::kLanding);
    // Both edges have the same ends, so the landing is extended square and not on one side alone.
    for (const auto& edge : {landing.getLeftEdge(), landing.getRightEdge()}) {
      ASSERT_EQ(edge.size(), 2u);
      EXPECT_NEAR(edge.front().x, c.from, 1e-9);
      EXPECT_NEAR(edge.back().x, c.to, 1e-9);
    }
    EXPECT_NEAR(landing.getLeftEdge().front().y, 500, 1e-9);
    EXPECT_NEAR(landing.getRightEdge().front().y, -500, 1e-9);
    const auto* next = QorStairFlight::cast(stair->component(2));
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->getStartPoint().x, c.flightStart.x, 1e-9);
    EXPECT_NEAR(next->getStartPoint().y, c.flightStart.y, 1e-9);
  }
}

TEST_F(QorDbStairTest, ASpiralsTreadsSpanItsArcAngle)
{
  auto spiral = std::make_unique<QorStairShapeSpiral>();
  ASSERT_EQ(spiral->setArcAngle(std::numbers::pi), Kymo::eOk);
  // The constraint says which angle is given and which follows the riser count. With the arc fixed
  // at pi, 17 risers make 16 treads of pi / 16.
  ASSERT_EQ(spiral->setArcConstraint(QorStairShapeSpiral::kFixedArcAngle), Kymo::eOk);
  const std::unique_ptr<QorDbStair> stair = stairOf(std::move(spiral));
  ASSERT_EQ(stair->componentCount(), 1);
  const QorStairFlight* flight = QorStairFlight::cast(stair->component(0));
  ASSERT_TRUE(flight && flight->isSpiral());
  QorStairLine first, last;
  ASSERT_TRUE(flight->riserLine(0, first));
  ASSERT_TRUE(flight->riserLine(16, last));
  // From (1000, 0) round to (-1000, 0): the inner end on the left, counter-clockwise.
  EXPECT_NEAR(first.left.x, 500, 1e-9);
  EXPECT_NEAR(first.right.x, 1500, 1e-9);
  EXPECT_NEAR(last.left.x, -500, 1e-9);
  EXPECT_NEAR(last.left.y, 0, 1e-9);
  EXPECT_NEAR(QorStairShapeSpiral::cast(stair->shape())->treadAngle(), std::numbers::pi / 16,
              1e-12);
  EXPECT_NEAR(flight->walkLength(), std::numbers::pi * 1000, 1e-9);
  EXPECT_NEAR(flight->getEndPoint().x, -1000, 1e-9);
  // The walking line and the edges are arcs sampled at each tread.
  const std::vector<KyGePoint2d> walk = flight->walkLine();
  // One point for each riser, 17 for 16 treads. The outline joins the two edges, 17 points each,
  // into 34.
  ASSERT_EQ(walk.size(), 17u);
  for (const KyGePoint2d& p : walk)
    EXPECT_NEAR(std::hypot(p.x, p.y), 1000, 1e-9);
  const std::vector<KyGePoint2d> inner = flight->getLeftEdge();
  ASSERT_EQ(inner.size(), 17u);
  EXPECT_NEAR(std::hypot(inner[8].x, inner[8].y), 500, 1e-9);
  EXPECT_EQ(flight->outline().size(), 34u);
  // The direction is that of the arc where it starts: at (1000, 0) and turning counter-clockwise,
  // +y.
  EXPECT_NEAR(flight->getDirection().y, 1, 1e-12);
  // A fixed tread angle sets the arc by the count instead.
  auto fixed = std::make_unique<QorStairShapeSpiral>();
  ASSERT_EQ(fixed->setTreadAngle(0.25), Kymo::eOk);
  ASSERT_EQ(fixed->setArcConstraint(QorStairShapeSpiral::kFixedTreadAngle), Kymo::eOk);
  const std::unique_ptr<QorDbStair> byTread = stairOf(std::move(fixed));
  // 17 risers make 16 treads of 0.25, an arc of 4 radians.
  EXPECT_NEAR(QorStairShapeSpiral::cast(byTread->shape())->arcAngle(), 4.0, 1e-12);
}

TEST_F(QorDbStairTest, ASpiralWhoseOtherAngleCantFollowTheCountIsNotLaidOut)
{
  // 70 risers make 69 treads of 1 radian, more than ten turns of about 62.8. Two risers make a
  // single tread, which would have to span the whole arc of 4 pi.
  const struct {
    const char* name;
    int constraint;
    double angle;
    int risers;
  } cases[] = {
      {"treads past ten turns", QorStairShapeSpiral::kFixedTreadAngle, 1.0, 70},
      {"one tread of two turns", QorStairShapeSpiral::kFixedArcAngle, 4 * std::numbers::pi, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Laid out once with a plain spiral, so that the stair has components which the refused update
    // could spoil.
    auto stair = stairOf(std::make_unique<QorStairShapeSpiral>());
    auto spiral = std::make_unique<QorStairShapeSpiral>();
    ASSERT_EQ(spiral->setArcConstraint(c.constraint), Kymo::eOk);
    ASSERT_EQ(c.constraint == QorStairShapeSpiral::kFixedTreadAngle ? spiral->setTreadAngle(c.angle)
                                                                    : spiral->setArcAngle(c.angle),
              Kymo::eOk);
    // Shape and rules are each taken without complaint, as neither is wrong alone. The angle and
    // the count meet in update(), and so the refusal comes there.
    ASSERT_EQ(stair->setShape(std::move(spiral)), Kymo::eOk);
    QorStairCalculationRules rules = stair->calculationRules();
    ASSERT_EQ(rules.setRiserCount(c.risers), Kymo::eOk);
    ASSERT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
    // A deep copy, taken after the setters: data() lends the stair's own data, and a reference
    // would be compared with itself.
    const QorStairData before = stair->data().copy();
    EXPECT_EQ(stair->update(), Kymo::eInvalidInput);
    EXPECT_TRUE(stair->data() == before);
  }
}

TEST_F(QorDbStairTest, APathTakesAHundredVerticesAndRefusesTheNext)
{
  QorStairShapeMultiLanding path;
  // The points step 300 along x and swing between y 0 and 10, so no two of them coincide and the
  // number of vertices is all that can be refused.
  std::vector<KyGePoint2d> points;
  for (int i = 0; i < QorStairShapeMultiLanding::kMaximumVertices; ++i)
    points.push_back({i * 300.0, (i % 2) * 10.0});
  ASSERT_EQ(path.setPathPoints(points), Kymo::eOk);
  EXPECT_EQ(path.appendVertex({1e6, 0}), Kymo::eOutOfRange);
  // The refusal holds both for a vertex appended and for a whole list of 101; neither touches the
  // hundred already there.
  points.push_back({1e6, 0});
  EXPECT_EQ(path.setPathPoints(points), Kymo::eOutOfRange);
  EXPECT_EQ(path.vertexCount(), 100);
}

TEST_F(QorDbStairTest, PlainVerticesBendOneFlightAndItsRisersFollowTheBend)
{
  const std::unique_ptr<QorDbStair> stair = stairOf(pathOf(
      {{{0, 0}, kQorStairPlain}, {{2000, 0}, kQorStairPlain}, {{2000, 2000}, kQorStairPlain}}));
  ASSERT_EQ(stair->componentCount(), 1);
  const QorStairFlight* flight = QorStairFlight::cast(stair->component(0));
  EXPECT_EQ(flight->getRiserCount(), 17);
  EXPECT_NEAR(flight->walkLength(), 4000, 1e-9);
  EXPECT_NEAR(flight->getEndPoint().y, 2000, 1e-9);
  // Riser 12 of 16 treads lies three quarters along: 1000 up the second leg.
  QorStairLine line;
  ASSERT_TRUE(flight->riserLine(12, line));
  EXPECT_NEAR(line.left.y, 1000, 1e-9);
  // Climbing +y, the left is -x: 2000 less half the width.
  EXPECT_NEAR(line.left.x, 1500, 1e-9);
  EXPECT_EQ(stair->riserCount(), 17);
  EXPECT_EQ(stair->getOutlines().size(), 1u);
  EXPECT_EQ(stair->runOfComponent(0), 0);
  // Past the last component there is no run, which reads as -1; a run asked for out of range is
  // null.
  EXPECT_EQ(stair->runOfComponent(1), -1);
  EXPECT_EQ(stair->runCount(), 1);
  EXPECT_EQ(stair->run(1), nullptr);
  EXPECT_EQ(stair->run(-1), nullptr);
  // A stair that has not been laid out has no run at all, not an empty one.
  EXPECT_EQ(QorDbStair().run(0), nullptr);
}

TEST_F(QorDbStairTest, ComponentsTakeOffsetsCustomEdgesAndFixedCentres)
{
  auto stair = stairOf(uShape(QorStairShapeU::kHalfLanding));
  // A component is changed as a clone and given back by setComponent; the cast below borrows from
  // the clone, which still owns it.
  std::unique_ptr<QorStairComponent> first = stair->component(0)->clone();
  auto* flight = QorStairFlight::cast(first.get());
  // The first flight climbs -y from the origin: its left is +x.
  ASSERT_EQ(flight->setEdgeOffset(650, QorStairComponent::kLeftSide), Kymo::eOk);
  QorStairLine riser;
  ASSERT_TRUE(flight->riserLine(0, riser));
  EXPECT_NEAR(riser.left.x, 650, 1e-9);
  // Setting the left side leaves the right one at its 500.
  EXPECT_NEAR(riser.right.x, -500, 1e-9);
  const std::vector<KyGePoint2d> edge = {{0, 0}, {10, -900}};
  ASSERT_EQ(flight->setRightCustomEdge(edge), Kymo::eOk);
  EXPECT_EQ(flight->getRightEdge(), edge);
  EXPECT_TRUE(flight->isRightEdgeCustom());
  EXPECT_FALSE(flight->isLeftEdgeCustom());
  // An empty list takes the custom edge away again. A list of one point is no way to do so; it is
  // refused among the cases further down.
  ASSERT_EQ(flight->setRightCustomEdge(std::vector<KyGePoint2d>()), Kymo::eOk);
  EXPECT_FALSE(flight->hasCustomRightEdge());
  ASSERT_EQ(stair->setComponent(0, std::move(first)), Kymo::eOk);
  double offset = 0;
  // The distance was set for the whole left side, so the corner at its end answers 650 as well.
  EXPECT_EQ(stair->component(0)->edgeOffset(QorStairComponent::kLeftEnd, offset), Kymo::eOk);
  EXPECT_EQ(offset, 650);
  std::unique_ptr<QorStairComponent> middle = stair->component(1)->clone();
  auto* landing = QorStairLanding::cast(middle.get());
  // The points are numbered 0 to 3, so 4 is refused below.
  ASSERT_EQ(landing->turnPointCount(), 4);
  KyGePoint2d point;
  ASSERT_TRUE(landing->turnPoint(1, point));
  EXPECT_NEAR(point.x, 0, 1e-9);
  EXPECT_FALSE(landing->turnPoint(4, point));
  EXPECT_FALSE(landing->isTurnCenterFixed());
  EXPECT_EQ(landing->setTurnCenter({kNaN, 0}), Kymo::eInvalidInput);
  ASSERT_EQ(landing->setTurnCenter({600, -2400}), Kymo::eOk);
  EXPECT_TRUE(landing->isTurnCenterFixed());
  ASSERT_EQ(stair->replaceComponent(1, std::move(middle)), Kymo::eOk);
  EXPECT_TRUE(QorStairLanding::cast(stair->component(1))->isTurnCenterFixed());
  // A component that is no valid one is refused whatever its kind.
  auto broken = std::make_unique<QorStairFlight>();
  // A flight is offered for a flight, so the kind is right and the refusal comes from the flight
  // itself, which has not been given a course.
  EXPECT_EQ(stair->replaceComponent(0, std::move(broken)), Kymo::eInvalidInput);
  // A landing reaches as far as the walk through it; the rules ask for the treads.
  EXPECT_NEAR(stair->requiredLength(), 15 * stair->calculationRules().tread() + 2200, 1e-6);
}

// A component given back in place of another must be of the kind it
// replaces: a whole, valid landing never takes a flight's place, nor a flight
// a landing's, and the stair keeps what it had.
TEST_F(QorDbStairTest, AComponentTakesOnlyThePlaceOfOneOfItsKind)
{
  auto stair = stairOf(uShape(QorStairShapeU::kHalfLanding));
  ASSERT_EQ(stair->componentCount(), 3);
  ASSERT_EQ(stair->component(0)->kind(), QorStairComponent::kFlight);
  ASSERT_EQ(stair->component(1)->kind(), QorStairComponent::kLanding);
  std::unique_ptr<QorStairComponent> landing = stair->component(1)->clone();
  std::unique_ptr<QorStairComponent> flight = stair->component(0)->clone();
  // Both are known to be valid before they are swapped, so the refusals can come from the kind
  // alone.
  ASSERT_TRUE(landing->isValid());
  ASSERT_TRUE(flight->isValid());
  EXPECT_EQ(stair->setComponent(0, std::move(landing)), Kymo::eInvalidInput);
  EXPECT_EQ(stair->setComponent(1, std::move(flight)), Kymo::eInvalidInput);
  EXPECT_EQ(stair->component(0)->kind(), QorStairComponent::kFlight);
  EXPECT_EQ(stair->component(1)->kind(), QorStairComponent::kLanding);
  // The clone comes from the first flight's place, which doesn't matter: setComponent asks for the
  // kind, not for where the component lies.
  EXPECT_EQ(stair->setComponent(2, stair->component(0)->clone()), Kymo::eOk)
      << "a flight in a flight's place";
}

// The -1 it starts from is no distance a side can have, so a call that fails and leaves the
// variable alone can't pass for an answer.
double offsetOf(const QorStairComponent& component, int code)
{
  double offset = -1;
  EXPECT_EQ(component.edgeOffset(code, offset), Kymo::eOk) << code;
  return offset;
}

TEST_F(QorDbStairTest, AnUpdateKeepsWhatAUserChangedOnTheComponents)
{
  auto stair = stairOf(uShape(QorStairShapeU::kHalfLanding));
  ASSERT_EQ(stair->componentCount(), 3);
  // As the grips change a component: a clone, changed, given back, then an update.
  std::unique_ptr<QorStairComponent> landing = stair->component(1)->clone();
  // offsetSide adds to the distance, 500 + 200 = 700, where setEdgeOffset replaces it.
  ASSERT_EQ(landing->offsetSide(200, QorStairComponent::kLeftSide), Kymo::eOk);
  ASSERT_EQ(QorStairLanding::cast(landing.get())->setTurnCenter({600, -3000}), Kymo::eOk);
  ASSERT_EQ(stair->setComponent(1, std::move(landing)), Kymo::eOk);
  std::unique_ptr<QorStairComponent> flight = stair->component(0)->clone();
  ASSERT_EQ(flight->setCustomEdge(QorStairComponent::kRight, {{500, 0}, {520, -1500}}), Kymo::eOk);
  ASSERT_EQ(stair->setComponent(0, std::move(flight)), Kymo::eOk);
  // The width goes from 1000 to 1200. Sides nobody moved go from 500 to 600, while the landing's
  // left side stays at 700 and is not carried on to 800.
  ASSERT_EQ(stair->setWidthChecked(1200), Kymo::eOk);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  // The side moved stays where it was moved to; the other follows the new width.
  EXPECT_EQ(offsetOf(*stair->component(1), QorStairComponent::kLeftSide), 700);
  EXPECT_EQ(offsetOf(*stair->component(1), QorStairComponent::kRightSide), 600);
  const auto* kept = QorStairLanding::cast(stair->component(1));
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->isTurnCenterFixed());
  EXPECT_TRUE(kept->turnCenter().isEqualTo({600, -3000}));
  EXPECT_TRUE(stair->component(0)->hasCustomRightEdge());
  EXPECT_FALSE(stair->component(0)->hasCustomLeftEdge());
  EXPECT_EQ(offsetOf(*stair->component(2), QorStairComponent::kLeftSide), 600);
  // A straight stair is made of other components, which have none of it.
  ASSERT_EQ(stair->setShape(pathOf({{{0, 0}, 1}, {{4000, 0}, 1}})), Kymo::eOk);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  ASSERT_EQ(stair->componentCount(), 1);
  EXPECT_FALSE(stair->component(0)->hasCustomRightEdge());
  // A turn keeps the parts its winders were given.
  auto turned = stairOf(uShape(QorStairShapeU::kHalfTurn));
  std::unique_ptr<QorStairComponent> turn = turned->component(1)->clone();
  ASSERT_EQ(QorStairTurn::cast(turn.get())->setPartCount(4), Kymo::eOk);
  ASSERT_EQ(turned->setComponent(1, std::move(turn)), Kymo::eOk);
  // The turn is built anew by the update, which without carrying the user's changes over would
  // lose the four parts.
  ASSERT_EQ(turned->update(), Kymo::eOk);
  EXPECT_EQ(QorStairTurn::cast(turned->component(1))->partCount(), 4);
}

TEST_F(QorDbStairTest, EdgesLieAtTheirOffsetsFromTheWalkingLineByCornerOrSide)
{
  auto stair = stairOf(uShape(QorStairShapeU::kHalfLanding));
  std::unique_ptr<QorStairComponent> copy = stair->component(0)->clone();
  auto& flight = *QorStairFlight::cast(copy.get());
  // 0 to 3 are the four corners, 6 and 7 the whole left and right sides. 4 and 5 name nothing on a
  // flight and are among the refusals below.
  for (int code : {0, 1, 2, 3, 6, 7})
    EXPECT_EQ(offsetOf(flight, code), 500) << "half the width at " << code;
  // The flight climbs -y from the origin: its left is +x. A left side that
  // widens from 500 to 700 at its end tapers its edge and its risers.
  const std::unique_ptr<QorStairComponent> laidOut = flight.clone();
  // Moves one corner, so the side now runs from 500 to 700. It then has no single distance, and
  // asking for one leaves the caller's variable as it was.
  ASSERT_EQ(flight.setSideOffset(700, QorStairComponent::kLeftEnd), Kymo::eOk);
  EXPECT_FALSE(flight.isEqualTo(*laidOut));
  double offset = -1;
  EXPECT_EQ(flight.edgeOffset(QorStairComponent::kLeftSide, offset),
            QorStairComponent::kNoSingleOffset);
  EXPECT_EQ(offset, -1);
  QorStairLine foot, top;
  ASSERT_TRUE(flight.riserLine(0, foot));
  ASSERT_TRUE(flight.riserLine(flight.riserCount() - 1, top));
  EXPECT_NEAR(foot.left.x, 500, 1e-9);
  // The risers end on the edge, so the top one follows the taper out to 700 while the foot stays
  // at 500.
  EXPECT_NEAR(top.left.x, 700, 1e-9);
  EXPECT_NEAR(flight.getLeftEdge().front().x, 500, 1e-9);
  EXPECT_NEAR(flight.getLeftEdge().back().x, 700, 1e-9);
  // A whole side moves both its ends; a negative amount moves it inwards.
  ASSERT_EQ(flight.offsetSide(-100, QorStairComponent::kRightSide), Kymo::eOk);
  EXPECT_EQ(offsetOf(flight, QorStairComponent::kRightSide), 400);
  // The line read earlier is a copy and still shows the old edge; it has to be read again to see
  // 400.
  EXPECT_NEAR(top.right.x, -500, 1e-9);
  ASSERT_TRUE(flight.riserLine(flight.riserCount() - 1, top));
  EXPECT_NEAR(top.right.x, -400, 1e-9);
  // Adds 150 to both ends of the taper: 500 becomes 650 and 700 becomes 850, so the slope of the
  // edge stays.
  ASSERT_EQ(flight.addEdgeOffset(150, QorStairComponent::kLeftSide), Kymo::eOk);
  EXPECT_EQ(offsetOf(flight, QorStairComponent::kLeftStart), 650);
  EXPECT_EQ(offsetOf(flight, QorStairComponent::kLeftEnd), 850);
  // The base point is the middle of the first riser: (650 - 400) / 2 to the left.
  EXPECT_NEAR(flight.getBasePoint().x, 125, 1e-9);
  EXPECT_NEAR(flight.getBasePoint().y, 0, 1e-9);
  // A customized side has no single distance; its corners keep theirs.
  ASSERT_EQ(flight.setRightCustomEdge({{-400, 0}, {-450, -900}}), Kymo::eOk);
  EXPECT_EQ(flight.getSideOffset(QorStairComponent::kRightSide, offset),
            QorStairComponent::kNoSingleOffset);
  EXPECT_EQ(offsetOf(flight, QorStairComponent::kRightStart), 400);

  const struct {
    const char* name;
    // The last two rows bring a side to the walking line or over it, and a distance has to stay
    // above 0: the right side's 400 - 400 leaves 0, and the left side's lower end, 650 - 700,
    // leaves -50 although its upper end would still be 150.
    std::function<Kymo::ErrorStatus(QorStairComponent&)> change;
  } refusals[] = {
      {"no distance", [](auto& c) { return c.setEdgeOffset(0, QorStairComponent::kLeftSide); }},
      {"a negative distance", [](auto& c) { return c.setEdgeOffset(-5, 1); }},
      {"not a number", [](auto& c) { return c.setEdgeOffset(kNaN, 0); }},
      {"code 4", [](auto& c) { return c.setEdgeOffset(100, 4); }},
      {"code 5", [](auto& c) { return c.addEdgeOffset(100, 5); }},
      {"code 8", [](auto& c) { return c.offsetSide(100, 8); }},
      {"across the walking line", [](auto& c) { return c.offsetSide(-400, 7); }},
      {"past the end of the taper", [](auto& c) { return c.offsetSide(-700, 6); }},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    // Each refusal is tried on a clone of its own, so a change that slipped through can't affect
    // the next row.
    std::unique_ptr<QorStairComponent> tried = flight.clone();
    EXPECT_EQ(refusal.change(*tried), Kymo::eInvalidInput);
    EXPECT_TRUE(tried->isEqualTo(flight));
  }
  EXPECT_EQ(flight.edgeOffset(9, offset), Kymo::eInvalidInput);

  // A landing has sides, not corners; its edge moves out from where it was laid.
  std::unique_ptr<QorStairComponent> landing = stair->component(1)->clone();
  ASSERT_EQ(landing->kind(), QorStairComponent::kLanding);
  EXPECT_EQ(offsetOf(*landing, QorStairComponent::kLeftSide), 500);
  EXPECT_EQ(landing->edgeOffset(QorStairComponent::kLeftStart, offset), Kymo::eInvalidInput);
  EXPECT_EQ(landing->setEdgeOffset(300, QorStairComponent::kRightEnd), Kymo::eInvalidInput);
  const double before = landing->getLeftEdge().front().y - landing->getRightEdge().front().y;
  EXPECT_NEAR(std::fabs(before), 1000, 1e-9);
  // 800 takes the place of the 500 it was laid out with, so the edge moves out by 300 and the
  // landing's depth grows from 1000 to 1300.
  ASSERT_EQ(landing->setEdgeOffset(800, QorStairComponent::kLeftSide), Kymo::eOk);
  const double after = landing->getLeftEdge().front().y - landing->getRightEdge().front().y;
  EXPECT_NEAR(std::fabs(after), 1300, 1e-9);
}

TEST_F(QorDbStairTest, TurnsKeepTheirWinderPartsThroughACopy)
{
  auto stair = stairOf(uShape(QorStairShapeU::kHalfTurn));
  std::unique_ptr<QorStairComponent> turn = stair->component(1)->clone();
  ASSERT_EQ(QorStairTurn::cast(turn.get())->setPartCount(4), Kymo::eOk);
  // The refused 101 must leave the 4 in place, which the copy further down still shows.
  EXPECT_EQ(QorStairTurn::cast(turn.get())->setPartCount(101), Kymo::eInvalidInput);
  EXPECT_EQ(QorStairTurn::cast(turn.get())->getCornerPoints().size(), 4u);
  ASSERT_EQ(stair->setComponent(1, std::move(turn)), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(stair), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> opened(id, KyDbOpenMode::eForRead);
  // clone() hands over a new object, which the pointer takes at once, so it is freed even when an
  // assertion ends the test.
  std::unique_ptr<QorDbStair> copy(QorDbStair::cast(opened->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(QorStairTurn::cast(copy->component(1))->partCount(), 4);
  const QorStairRun& run = *copy->run(0);
  // Flights are numbered by themselves and answer their component's index: the second flight is
  // component 2, as the turn is component 1. A flight the run doesn't have is -1.
  EXPECT_EQ(run.flight(1), 2);
  EXPECT_EQ(run.flight(2), -1);
  // A turn counts as a landing here, and its length is the same 1200 + 500 + 500 across both
  // flights.
  EXPECT_NEAR(run.landingLength(0), 2200, 1e-9);
  EXPECT_EQ(run.landingLength(1), 0);
  EXPECT_EQ(run.landingStartRiser(1), -1);
  // Past the top riser the run's distance is its walk's end.
  EXPECT_EQ(run.distanceAtRiser(40), run.distanceAtRiser(16));
  EXPECT_EQ(run.distanceAtRiser(-1), 0);
}

TEST_F(QorDbStairTest, ALayoutRefusesWhatNoStairHas)
{
  // Filled by a layout that succeeds. It has to be still empty after every refusal, so a layout
  // gives back no half-built list.
  QorStairComponents built;
  const QorStairShapeMultiLanding path;
  const QorStairCalculationRules rules;
  // The three calls spoil the width twice, then the offset; the path and the rules are good ones.
  EXPECT_EQ(qorLayOutStair(path, rules, kNaN, 0, built), Kymo::eInvalidInput);
  EXPECT_EQ(qorLayOutStair(path, rules, 0, 0, built), Kymo::eInvalidInput);
  EXPECT_EQ(qorLayOutStair(path, rules, 1000, kNaN, built), Kymo::eInvalidInput);
  EXPECT_TRUE(built.empty());
  // A flight shorter than half a width meets a turning landing at its vertex.
  auto shortFlight = pathOf({{{0, 0}, kQorStairPlain},
                             {{300, 0}, kQorStairLandingStart},
                             {{300, 1500}, kQorStairLandingEnd},
                             {{3000, 1500}, kQorStairPlain}});
  // The landing runs +y, so the flight along +x has to stop 500 short of the corner, and it is
  // just 300 long.
  EXPECT_EQ(qorLayOutStair(*shortFlight, rules, 1000, 0, built), Kymo::eInvalidInput);
  // Two flights need a riser each.
  auto twoFlights = pathOf({{{0, 0}, kQorStairPlain},
                            {{2000, 0}, kQorStairLandingStart},
                            {{3000, 0}, kQorStairLandingEnd},
                            {{5000, 0}, kQorStairPlain}});
  QorStairCalculationRules oneRiser;
  // The count is valid for a stair of one flight. The path's two flights make it too small, and
  // that shows in the layout.
  ASSERT_EQ(oneRiser.setRiserCount(1), Kymo::eOk);
  EXPECT_EQ(qorLayOutStair(*twoFlights, oneRiser, 1000, 0, built), Kymo::eInvalidInput);
  EXPECT_TRUE(built.empty());
}

TEST_F(QorDbStairTest, ARunMeasuresEachTreadOfFlightsOfOneTread)
{
  // Four risers on a U: each flight climbs two, one tread apart.
  auto stair = stairOf(uShape(QorStairShapeU::kHalfLanding), 700);
  // 700 at no more than 180 a riser gives four, two to a flight, and so one tread in either
  // flight. This is the shortest flight that still has a length.
  ASSERT_EQ(stair->calculationRules().riserCount(), 4);
  const QorStairRun& run = *stair->run(0);
  ASSERT_EQ(run.flightCount(), 2);
  const QorStairComponent& first = *stair->component(run.flight(0));
  const QorStairComponent& second = *stair->component(run.flight(1));
  ASSERT_EQ(first.riserCount(), 2);
  ASSERT_EQ(second.riserCount(), 2);
  EXPECT_NEAR(first.walkLength(), stair->calculationRules().tread(), 1e-9);
  EXPECT_NEAR(run.distanceAtRiser(1), first.walkLength(), 1e-9);
  const double secondStart = run.distanceAtRiser(2);
  // Riser 2 stands at the foot of the second flight, beyond the landing, so its distance counts
  // the walk across the landing too.
  EXPECT_GT(secondStart, first.walkLength());
  EXPECT_NEAR(run.distanceAtRiser(3) - secondStart, second.walkLength(), 1e-9);
}

TEST_F(QorDbStairTest, APathGrowsByAVertexThatKeepsItsCodesInTurn)
{
  QorStairShapeMultiLanding path;
  // A new path has two vertices, so the one appended makes three.
  ASSERT_EQ(path.appendVertex({9000, 0}), Kymo::eOk);
  EXPECT_EQ(path.vertexCount(), 3);
  // The path already ends at this point, and a leg without length has no direction.
  EXPECT_EQ(path.appendVertex({9000, 0}), Kymo::eInvalidInput);
  // An end needs a landing begun before it, and a refused vertex is not kept.
  EXPECT_EQ(path.appendVertex({9500, 0}, kQorStairLandingEnd), Kymo::eInvalidInput);
  EXPECT_EQ(path.vertexCount(), 3);
  QorStairShapeU u;
  EXPECT_EQ(u.setStartPoint(u.endPoint()), Kymo::eInvalidInput);
  EXPECT_EQ(u.setEndPoint({kNaN, 0}), Kymo::eInvalidInput);
  QorStairShapeSpiral spiral;
  // A start on the centre would leave the spiral without a radius, whichever of the two points is
  // moved.
  EXPECT_EQ(spiral.setCenter(spiral.startPoint()), Kymo::eInvalidInput);
  EXPECT_EQ(spiral.setStartPoint(spiral.center()), Kymo::eInvalidInput);
  EXPECT_EQ(spiral.setArcAngle(0), Kymo::eInvalidInput);
  // 7 radians is more than a full turn of about 6.28, too much for a single tread.
  EXPECT_EQ(spiral.setTreadAngle(7), Kymo::eInvalidInput);
  EXPECT_EQ(spiral.setExtraRadius(-1), Kymo::eInvalidInput);
  // After five refusals the spiral is still whole: none of the values was stored before it was
  // checked.
  EXPECT_TRUE(spiral.isValid());
}

// The name also becomes the end of the test's name, so it has to be unique and made of letters,
// digits and underscores.
struct PathCase {
  const char* name;
  std::vector<std::int32_t> codes;
  bool valid;
};

// A path begins and ends with a plain vertex, and between them 2 is followed by 3 and 4 by 5.
// After a 5 the next pair may begin at once, without a plain vertex in between, as in {1, 4, 5, 2,
// 3, 1}.
const PathCase kPathCases[] = {
    {"Straight", {1, 1}, true},
    {"HalfLanding", {1, 2, 3, 1}, true},
    {"HalfTurn", {1, 4, 5, 1}, true},
    {"TwoLandings", {1, 2, 3, 1, 2, 3, 1}, true},
    {"LandingStraightAfterATurn", {1, 4, 5, 2, 3, 1}, true},
    {"LandingNeverEnds", {1, 2, 1}, false},
    {"EndWithoutStart", {1, 3, 1}, false},
    {"StartsOnALanding", {2, 3, 1}, false},
    {"EndsOnALanding", {1, 2, 3}, false},
    {"LandingEndsAsATurn", {1, 2, 5, 1}, false},
    {"UnknownCode", {1, 6, 1}, false},
};

class QorStairPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(QorStairPathTest, TurnCodesPairUp)
{
  const PathCase& c = GetParam();
  std::vector<Vertex> vertices;
  // The vertices lie 1000 apart on a line, so no leg is empty and the codes alone decide.
  for (std::size_t i = 0; i < c.codes.size(); ++i)
    vertices.push_back({{i * 1000.0, 0.0}, c.codes[i]});
  QorStairShapeMultiLanding path;
  const std::vector<Vertex> before = path.vertices();
  EXPECT_EQ(path.setPath(vertices), c.valid ? Kymo::eOk : Kymo::eInvalidInput);
  // A refused path leaves the vertices the shape had before.
  EXPECT_EQ(path.vertexCount(), c.valid ? int(vertices.size()) : int(before.size()));
}

INSTANTIATE_TEST_SUITE_P(Codes, QorStairPathTest, testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The change gets a stair already laid out, straight and 4000 long, and returns the status of the
// step that is to be refused. Steps leading up to it are checked inside the lambda.
struct StairRefusal {
  const char* name;
  std::function<Kymo::ErrorStatus(QorDbStair&)> change;
  Kymo::ErrorStatus status;
};

const StairRefusal kStairRefusals[] = {
    {"WidthZero", [](QorDbStair& s) { return s.setWidthChecked(0); }, Kymo::eInvalidInput},
    {"WidthNaN", [](QorDbStair& s) { return s.setWidthChecked(kNaN); }, Kymo::eInvalidInput},
    {"WidthNegative", [](QorDbStair& s) { return s.setWidthChecked(-900); }, Kymo::eInvalidInput},
    {"HeightNaN",
     [](QorDbStair& s) {
       QorStairCalculationRules rules = s.calculationRules();
       // The refusal may come from the rules or from the stair. The first failure is the one
       // returned, and rules that were refused are not handed on.
       const Kymo::ErrorStatus es = rules.setHeight(kNaN);
       return es != Kymo::eOk ? es : s.setCalculationRules(rules);
     },
     Kymo::eInvalidInput},
    {"TreadZero",
     [](QorDbStair& s) {
       QorStairCalculationRules rules = s.calculationRules();
       const Kymo::ErrorStatus es = rules.setTread(0);
       return es != Kymo::eOk ? es : s.setCalculationRules(rules);
     },
     Kymo::eInvalidInput},
    {"NoShape", [](QorDbStair& s) { return s.setShape(nullptr); }, Kymo::eInvalidInput},
    {"JustificationOutOfRange", [](QorDbStair& s) { return s.setJustification(3); },
     Kymo::eInvalidInput},
    {"TerminateWithOutOfRange", [](QorDbStair& s) { return s.setTerminateWith(-1); },
     Kymo::eInvalidInput},
    {"PathOffsetInfinite",
     [](QorDbStair& s) { return s.setPathOffset(std::numeric_limits<double>::infinity()); },
     Kymo::eInvalidInput},
    {"NullStyle", [](QorDbStair& s) { return s.setStyleId(KyDbObjectId()); }, Kymo::eInvalidInput},
    {"ComponentPastTheEnd",
     [](QorDbStair& s) { return s.setComponent(7, std::make_unique<QorStairFlight>()); },
     Kymo::eInvalidIndex},
    {"ComponentOfAnotherKind",
     [](QorDbStair& s) { return s.setComponent(0, std::make_unique<QorStairLanding>()); },
     Kymo::eInvalidInput},
    {"CustomEdgeOfOnePoint",
     [](QorDbStair& s) {
       return s.setCustomEdge(0, QorStairComponent::kLeft, {{0, 0}});
     },
     Kymo::eInvalidInput},
    {"SpiralNarrowerThanTheWidth",
     [](QorDbStair& s) {
       // With its own width of 600 the spiral fits its radius of 400, as half of it is 300. The
       // stair is 1000 wide and needs 500, which would carry the inner edge past the centre, so
       // the stair refuses what the shape allows.
       auto spiral = std::make_unique<QorStairShapeSpiral>();
       EXPECT_EQ(spiral->setWidth(600), Kymo::eOk);
       EXPECT_EQ(spiral->setRadius(400), Kymo::eOk);
       return s.setShape(std::move(spiral));
     },
     Kymo::eInvalidInput},
    {"AHundredAndFirstVertex",
     [](QorDbStair& s) {
       std::vector<KyGePoint2d> points;
       // The <= makes 101 points, one more than a path takes.
       for (int i = 0; i <= QorStairShapeMultiLanding::kMaximumVertices; ++i)
         points.push_back({i * 100.0, 0});
       auto path = std::make_unique<QorStairShapeMultiLanding>();
       const Kymo::ErrorStatus es = path->setPathPoints(points);
       return es != Kymo::eOk ? es : s.setShape(std::move(path));
     },
     Kymo::eOutOfRange},
    {"MoreFlightsThanRisers",
     [](QorDbStair& s) {
       // One riser, then a shape of two flights: both are stored with success, and the refusal
       // comes from update(). The test therefore leaves the rules and the shape of this case out
       // of its comparison.
       QorStairCalculationRules rules = s.calculationRules();
       EXPECT_EQ(rules.setRiserCount(1), Kymo::eOk);
       EXPECT_EQ(s.setCalculationRules(rules), Kymo::eOk);
       EXPECT_EQ(s.setShape(uShape(QorStairShapeU::kHalfLanding)), Kymo::eOk);
       return s.update();
     },
     Kymo::eInvalidInput},
};

// The fixture is a test class already, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class QorDbStairRefusalTest : public QorDbStairTest,
                              public testing::WithParamInterface<StairRefusal> {};

TEST_P(QorDbStairRefusalTest, IsRefusedWithAStatusAndTheStairKept)
{
  const StairRefusal& c = GetParam();
  auto stair = stairOf(pathOf({{{0, 0}, kQorStairPlain}, {{4000, 0}, kQorStairPlain}}));
  // Taken before the change, as copies, so they still tell the old state afterwards.
  const int components = stair->componentCount();
  const double width = stair->getWidth();
  const QorStairCalculationRules rules = stair->calculationRules();
  EXPECT_EQ(c.change(*stair), c.status);
  EXPECT_EQ(stair->componentCount(), components);
  EXPECT_EQ(stair->getWidth(), width);
  // In that case the rules and the shape were changed on purpose. The components are compared in
  // all cases, as the refused update must leave the straight flight standing.
  if (std::string(c.name) != "MoreFlightsThanRisers") {
    EXPECT_EQ(stair->calculationRules(), rules);
    EXPECT_NE(QorStairShapeMultiLanding::cast(stair->shape()), nullptr);
  }
  EXPECT_EQ(stair->component(0)->kind(), QorStairComponent::kFlight);
}

INSTANTIATE_TEST_SUITE_P(Stairs, QorDbStairRefusalTest, testing::ValuesIn(kStairRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbStairTest, AStyleLendsItsStringersAndAnswersItsRules)
{
  QorDictStairStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  const KyDbObjectId id = styles.getStandardRecordId();
  {
    KyDbOpenGuard<QorDbStairStyle> style(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->appendStringer(std::make_unique<QorStairStringer>()), Kymo::eOk);
    ASSERT_EQ(style->appendStringer(std::make_unique<QorStairStringer>()), Kymo::eOk);
    ASSERT_NE(style->stringer(1), nullptr);
    // Marks the second stringer. When the first is removed it moves down to index 0, so the 75 is
    // found there later and index 1 is refused.
    EXPECT_EQ(style->stringer(1)->setWidth(75), Kymo::eOk);
    EXPECT_EQ(style->removeStringer(0), Kymo::eOk);
    EXPECT_EQ(style->removeStringer(1), Kymo::eInvalidIndex);
    // Rule 6 is the highest riser, 180 in the standard style. There is no rule 11, and asking for
    // it gives 0.
    EXPECT_EQ(style->designRuleValue(6), 180);
    EXPECT_EQ(style->designRuleValue(11), 0);
  }
  KyDbOpenGuard<QorDbStairStyle> style(id, KyDbOpenMode::eForRead);
  // Opened for read, the style lends its stringers for reading only.
  EXPECT_EQ(style->stringer(0), nullptr);
  // Through a const reference the call picks the reading version of stringer(), which lends the
  // stringer also while the style is open for read. The version called above lends it for changing
  // and answers null.
  const QorDbStairStyle& held = *style;
  ASSERT_EQ(held.stringerCount(), 1);
  EXPECT_EQ(held.stringer(0)->width(), 75);
  QorDbStairWinderType type;
  ASSERT_EQ(type.setSupportsCount(false), Kymo::eOk);
  EXPECT_FALSE(type.supportsCount());
  EXPECT_EQ(type.setWinderKind(4), Kymo::eInvalidInput);
  QorDbStairWinderStyle winder;
  EXPECT_EQ(winder.setCount(0), Kymo::eInvalidInput);
  // The id is that of a stair style, so it exists but has the wrong class.
  EXPECT_EQ(winder.setWinderTypeId(id), Kymo::eNotThatKindOfClass);
}

TEST_F(QorDbStairTest, OpenHelpersOpenOnlyTheirOwnClass)
{
  KyDbObjectId stairId;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<QorDbStair>(), stairId, &mDb), Kymo::eOk);
  QorDictStairWinderType types(&mDb);
  ASSERT_TRUE(types.isValid());
  QorDbStair* stair = nullptr;
  ASSERT_EQ(qorOpenStair(stair, stairId, KyDbOpenMode::eForRead), Kymo::eOk);
  // The helpers hand out a plain pointer to an open object, so the caller has to close it; no
  // guard does it here, and the stair is opened again below.
  stair->close();
  QorDbStairWinderType* type = nullptr;
  EXPECT_EQ(qorOpenStairWinderType(type, stairId, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  // A refused open leaves no pointer that a caller might close or use by mistake.
  EXPECT_EQ(type, nullptr);
  ASSERT_EQ(qorOpenStairWinderType(type, types.getStandardRecordId(), KyDbOpenMode::eForRead),
            Kymo::eOk);
  type->close();
  EXPECT_EQ(qorOpenStair(stair, types.getStandardRecordId(), KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  QorDictStairWinderStyle winders(&mDb);
  ASSERT_TRUE(winders.isValid());
  QorDbStairWinderStyle* winder = nullptr;
  EXPECT_EQ(qorOpenStairWinderStyle(winder, types.getStandardRecordId(), KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(winder, nullptr);
  ASSERT_EQ(qorOpenStairWinderStyle(winder, winders.getStandardRecordId(), KyDbOpenMode::eForWrite),
            Kymo::eOk);
  EXPECT_TRUE(winder->isWriteEnabled());
  winder->close();
}

TEST_F(QorDbStairTest, AStairTakesOnlyStairStylesAndWinderStyles)
{
  QorDictWallStyle walls(&mDb);
  EXPECT_TRUE(walls.isValid());
  QorDictStairStyle stairs(&mDb);
  EXPECT_TRUE(stairs.isValid());
  QorDictStairWinderStyle winders(&mDb);
  EXPECT_TRUE(winders.isValid());
  QorDbStair stair;
  EXPECT_EQ(stair.setStyleId(walls.getStandardRecordId()), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(stair.setWinderStyleId(stairs.getStandardRecordId()), Kymo::eNotThatKindOfClass);
  // The refusals stored nothing, not even the id that was refused.
  EXPECT_TRUE(stair.styleId().isNull());
  EXPECT_EQ(stair.setStyleId(stairs.getStandardRecordId()), Kymo::eOk);
  EXPECT_EQ(stair.setWinderStyleId(winders.getStandardRecordId()), Kymo::eOk);
  // A stair may go without a winder style, so a null id is taken here; a null stair style is
  // refused.
  EXPECT_EQ(stair.setWinderStyleId(KyDbObjectId()), Kymo::eOk);
}

TEST_F(QorDbStairTest, TheStylesRulesAndTheDrawingsRelaxedLimitsGovernTheCalculation)
{
  QorDictStairStyle styles(&mDb);
  EXPECT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  // Borrowed from the record, which the dictionary takes over in setAt, so the rule is set before
  // that.
  auto* style = QorDbStairStyle::cast(record.get());
  ASSERT_EQ(style->setDesignRuleValue(6, 200), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(styles.setAt("Steep", std::move(record), &id), Kymo::eOk);
  auto stair = std::make_unique<QorDbStair>();
  ASSERT_EQ(stair->setStyleId(id), Kymo::eOk);
  ASSERT_EQ(stair->recalculate(QorStairCalculationRules::kBase), Kymo::eOk);
  // A highest riser of 200 divides the height of 3000 into 15.
  EXPECT_EQ(stair->calculationRules().riserCount(), 15);
  // 15 risers of 200 broke the standard style's riser range; relaxed, they are kept.
  ASSERT_EQ(stair->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  QorStairCalculationRules rules = stair->calculationRules();
  // With the count given as input, recalculate may not choose another: 3000 / 15 = 200 is over the
  // standard style's 180, and so it is refused.
  ASSERT_EQ(stair->recalculate(QorStairCalculationRules::kBase |
                               QorStairCalculationRules::kRiserCountInput),
            Kymo::eOutOfRange);
  ASSERT_EQ(QorEdifexCoreDatabaseData::setStairRelaxedLimits(&mDb, true), Kymo::eOk);
  std::int32_t bits = 0;
  ASSERT_EQ(stair->recalculate(QorStairCalculationRules::kBase |
                                   QorStairCalculationRules::kRiserCountInput,
                               &bits),
            Kymo::eOk);
  // Relaxed limits let the value through, and the bits tell which limit it broke.
  EXPECT_EQ(bits, QorStairCalculationRules::kRiserRange);
  // The rules were copied before the refused call, so this also shows that the refusal left the
  // count of 15 alone.
  EXPECT_EQ(stair->calculationRules().riserCount(), rules.riserCount());
}

// No status is named, as the test asks just that the change fails.
struct StairStyleRefusal {
  const char* name;
  std::function<Kymo::ErrorStatus(QorDbStairStyle&)> change;
};

const StairStyleRefusal kStairStyleRefusals[] = {
    {"RuleZero", [](QorDbStairStyle& s) { return s.setDesignRuleValue(0, 100); }},
    {"RuleEleven", [](QorDbStairStyle& s) { return s.setDesignRuleValue(11, 100); }},
    {"RangeValueZero", [](QorDbStairStyle& s) { return s.setDesignRuleValue(6, 0); }},
    {"FactorNegative", [](QorDbStairStyle& s) { return s.setDesignRuleValue(9, -1); }},
    {"BoundNaN", [](QorDbStairStyle& s) { return s.setDesignRuleBounds(kNaN, 700); }},
    {"NosingNegative", [](QorDbStairStyle& s) { return s.setNosingLength(-1); }},
    {"DimensionSix", [](QorDbStairStyle& s) { return s.setDimensionValue(6, 10); }},
    {"DimensionModeTwo", [](QorDbStairStyle& s) { return s.setDimensionMode(2); }},
    {"LandingExtensionSeven", [](QorDbStairStyle& s) { return s.setLandingExtension(7, 1); }},
    {"LandingFlagThree", [](QorDbStairStyle& s) { return s.setLandingExtensionFlag(3); }},
    {"NullStringer", [](QorDbStairStyle& s) { return s.appendStringer(nullptr); }},
    {"StringerWidthZero",
     [](QorDbStairStyle& s) {
       // The stringer's own refusals are checked here, on one that belongs to no style. The
       // failure returned to the test is that of removing from an empty list.
       auto stringer = std::make_unique<QorStairStringer>();
       EXPECT_EQ(stringer->setWidth(0), Kymo::eInvalidInput);
       EXPECT_EQ(stringer->setType(5), Kymo::eInvalidInput);
       EXPECT_EQ(stringer->setOffset(-5), Kymo::eInvalidInput);
       return s.removeStringer(0);
     }},
};

class QorDbStairStyleRefusalTest : public QorDbStairTest,
                                   public testing::WithParamInterface<StairStyleRefusal> {};

TEST_P(QorDbStairStyleRefusalTest, IsRefusedAndTheStyleKept)
{
  QorDbStairStyle style;
  // Compared as a whole afterwards, so a refused rule that reached some other limit would show
  // too.
  const QorStairLimits limits = style.limits();
  EXPECT_NE(GetParam().change(style), Kymo::eOk);
  EXPECT_EQ(style.limits(), limits);
  EXPECT_EQ(style.stringerCount(), 0);
  EXPECT_EQ(style.nosingLength(), QorStairStyleData().nosingLength);
  EXPECT_EQ(style.dimensionMode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, QorDbStairStyleRefusalTest, testing::ValuesIn(kStairStyleRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

/// A stair style with two stringers and changed rules, a winder style on a
/// manual winder type, and a U stair on both with a custom edge.
struct FullStair {
  // Ids in the drawing that was written. Another drawing read from its file is searched by their
  // handles.
  KyDbObjectId stair;
  KyDbObjectId style;
  KyDbObjectId winderStyle;
  KyDbObjectId winderType;
};

TEST_F(QorDbStairTest, EachDesignRuleOfAStyleIsTheLimitItsPageNamesIt)
{
  // The page's boxes by their rule numbers: each reaches its own limit only.
  const struct {
    int rule;
    double value;
    // A pointer to the member lets a row name the limit its rule should reach. Rules 7 and 8 are
    // missing from the table: they are the two bounds and are set together below.
    double QorStairLimits::*limit;
  } rules[] = {{1, 340, &QorStairLimits::maximumTread}, {2, 290, &QorStairLimits::optimumTread},
               {3, 260, &QorStairLimits::minimumTread}, {4, 120, &QorStairLimits::minimumRiser},
               {5, 170, &QorStairLimits::optimumRiser}, {6, 190, &QorStairLimits::maximumRiser},
               {9, 3, &QorStairLimits::riserFactor},    {10, 2, &QorStairLimits::treadFactor}};
  for (const auto& r : rules) {
    SCOPED_TRACE(r.rule);
    QorDbStairStyle style;
    // The expected limits are the style's own with one member changed, so comparing them whole
    // shows that no second limit moved with it. A new style for each row keeps earlier values out.
    QorStairLimits expected = style.limits();
    expected.*r.limit = r.value;
    ASSERT_EQ(style.setDesignRuleValue(r.rule, r.value), Kymo::eOk);
    EXPECT_EQ(style.designRuleValue(r.rule), r.value);
    EXPECT_EQ(style.limits(), expected);
  }
  // The stair rule's bounds go in together; an upper bound changed alone
  // keeps the lower one it is written with.
  QorDbStairStyle style;
  ASSERT_EQ(style.setDesignRuleBounds(560, 700), Kymo::eOk);
  // There is one call for both bounds. To change the upper one, the lower is read back as rule 7
  // and written again, 560 with 740.
  ASSERT_EQ(style.setDesignRuleBounds(style.designRuleValue(7), 740), Kymo::eOk);
  EXPECT_EQ(style.designRuleValue(7), 560);
  EXPECT_EQ(style.designRuleValue(8), 740);
  EXPECT_EQ(style.limits().ruleLower, 560);
  EXPECT_EQ(style.limits().ruleUpper, 740);
}

TEST_F(QorDbStairTest, AWinderStylesSwitchesGoOnAndOffAgain)
{
  // The winder style page writes both switches every time it applies.
  QorDbStairWinderStyle winder;
  // Twice round, so that either switch is seen going on from off and off from on.
  for (bool on : {true, false, true, false}) {
    SCOPED_TRACE(on);
    ASSERT_EQ(winder.setCountEnabled(on), Kymo::eOk);
    ASSERT_EQ(winder.setRiserLines(on), Kymo::eOk);
    EXPECT_EQ(winder.countEnabled(), on);
    EXPECT_EQ(winder.riserLines(), on);
    // Tread based is the opposite of riser lines, not of the count: the full stair's winder style
    // further down has its count on and its riser lines off, and is tread based.
    EXPECT_EQ(winder.isTreadBased(), !on);
  }
}

/// A stair's own settings none of which is the default.
QorStairOwnSettings everyOwnSettingSet()
{
  // The lengths all differ, so two values filed in each other's place would show when compared.
  QorStairOwnSettings own;
  own.dimensionMode = 1;
  own.option2 = 0;
  own.closedRisers = 0;
  own.dimension1 = 41;
  own.dimension2 = 42;
  own.nosingLength = 43;
  own.dimension4 = 44;
  own.dimension5 = 45;
  // With the three switches above, these two make five whole numbers; the five lengths and the two
  // distances make seven more. Those are the twelve groups the older-record test takes off the
  // end.
  own.extensionSwitches = {1, 1};
  own.extensionDistances = {460, 470};
  return own;
}

/// Design values none of which is the default, each told apart from the others.
QorStairDesignValues everyDesignValueSet()
{
  QorStairDesignValues v;
  // Floor offsets and landing extensions may be negative, so some of them are, to show that the
  // sign survives filing.
  v.riserDepth = 25;
  v.treadDepth = 40;
  v.topFloorOffset = -60;
  v.topFloorDepth = 250;
  v.bottomFloorOffset = 70;
  v.bottomFloorDepth = 260;
  v.topLandingExtension = 300;
  v.bottomLandingExtension = -310;
  v.minimumLimitType = 1;
  v.minimumRisers = 3;
  v.minimumHeight = 450;
  // 2 is the highest limit kind a stair takes; 3 is refused in a test below.
  v.maximumLimitType = 2;
  v.maximumRisers = 18;
  v.maximumHeight = 3700;
  v.headroomHeight = 2100;
  v.sideClearance = 150;
  v.alignType = 2;
  v.alignOffset = 35;
  v.extendAlign = 1;
  v.unevenTreads = 1;
  return v;
}

// Built in the order in which the records refer to each other: the winder type, the winder style
// that names it, the stair style, and last the stair that names both styles.
FullStair addFullStair(KyDbDatabase& db)
{
  FullStair ids;
  QorDictStairWinderType types(&db);
  EXPECT_TRUE(types.isValid());
  auto manual = std::make_unique<QorStairWinderManual>();
  EXPECT_EQ(manual->setSupportsCount(false), Kymo::eOk);
  EXPECT_EQ(types.setAt("Manual", std::move(manual), &ids.winderType), Kymo::eOk);
  QorDictStairWinderStyle winders(&db);
  EXPECT_TRUE(winders.isValid());
  std::unique_ptr<KyDbObject> winderRecord = winders.createRecord();
  // A borrowed pointer: the record is filled in while it is still ours, and setAt then takes it
  // over.
  auto* winder = QorDbStairWinderStyle::cast(winderRecord.get());
  EXPECT_EQ(winder->setWinderTypeId(ids.winderType), Kymo::eOk);
  EXPECT_EQ(winder->setCountEnabled(true), Kymo::eOk);
  EXPECT_EQ(winder->setCount(5), Kymo::eOk);
  // Off while the count is on, so the two switches can't be mistaken for each other after a read.
  EXPECT_EQ(winder->setRiserLines(false), Kymo::eOk);
  EXPECT_EQ(winders.setAt("Five", std::move(winderRecord), &ids.winderStyle), Kymo::eOk);
  QorDictStairStyle styles(&db);
  EXPECT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* style = QorDbStairStyle::cast(record.get());
  EXPECT_EQ(style->setFlag(QorDbStairStyle::kOpenRisers, true), Kymo::eOk);
  EXPECT_EQ(style->setNosingLength(30), Kymo::eOk);
  EXPECT_EQ(style->setDesignRuleBounds(560, 700), Kymo::eOk);
  EXPECT_EQ(style->setDesignRuleValue(5, 170), Kymo::eOk);
  EXPECT_EQ(style->setStairRuleOff(true), Kymo::eOk);
  EXPECT_EQ(style->setDimensionValue(4, 12.5), Kymo::eOk);
  EXPECT_EQ(style->setDimensionMode(1), Kymo::eOk);
  EXPECT_EQ(style->setLandingExtension(6, 1), Kymo::eOk);
  EXPECT_EQ(style->setLandingExtensionValue(150), Kymo::eOk);
  EXPECT_EQ(style->setLandingExtensionFlag(2), Kymo::eOk);
  // Two stringers that differ in type and name, so a change in their order shows as well as a
  // loss.
  for (int type : {QorStairStringer::kHoused, QorStairStringer::kSlab}) {
    auto stringer = std::make_unique<QorStairStringer>();
    stringer->setName("Stringer " + std::to_string(type));
    EXPECT_EQ(stringer->setType(type), Kymo::eOk);
    EXPECT_EQ(stringer->setAnchorType(QorStairStringer::kAnchorCenter), Kymo::eOk);
    EXPECT_EQ(stringer->setOffset(-20), Kymo::eOk);
    EXPECT_EQ(stringer->setTotalThicknessB(310), Kymo::eOk);
    EXPECT_EQ(style->appendStringer(std::move(stringer)), Kymo::eOk);
  }
  EXPECT_EQ(styles.setAt("Open", std::move(record), &ids.style), Kymo::eOk);
  // 3600 gives exactly 20 risers of 180, the figures the listing test looks for.
  auto stair = stairOf(uShape(QorStairShapeU::kHalfLanding), 3600);
  EXPECT_EQ(stair->setStyleId(ids.style), Kymo::eOk);
  EXPECT_EQ(stair->setWinderStyleId(ids.winderStyle), Kymo::eOk);
  EXPECT_EQ(stair->setTerminateWith(QorDbStair::kLanding), Kymo::eOk);
  EXPECT_EQ(stair->setFlags(0x804), Kymo::eOk);
  EXPECT_EQ(stair->setWalkingPathOffset(-150), Kymo::eOk);
  EXPECT_EQ(stair->setDesignValues(everyDesignValueSet()), Kymo::eOk);
  EXPECT_EQ(stair->setOwnSettings(everyOwnSettingSet()), Kymo::eOk);
  // Given after the stair was laid out, and no update follows, so the edge goes into the drawing
  // point for point as it is here.
  EXPECT_EQ(stair->setCustomEdge(1, QorStairComponent::kRight, {{0, 0}, {10, 20}, {30, 40}}),
            Kymo::eOk);
  std::unique_ptr<QorStairComponent> flight = stair->component(2)->clone();
  // One corner alone, so the flight is filed with different distances at its two ends.
  EXPECT_EQ(flight->setEdgeOffset(540, QorStairComponent::kLeftStart), Kymo::eOk);
  EXPECT_EQ(stair->setComponent(2, std::move(flight)), Kymo::eOk);
  EXPECT_EQ(qorAppendToModelSpace(std::move(stair), ids.stair, &db), Kymo::eOk);
  return ids;
}

// A clone outlives the guard, so callers can compare objects after both are closed again. When the
// object can't be opened, the failure is recorded and the pointer is null.
template <class Object> std::unique_ptr<Object> copyOf(KyDbObjectId id)
{
  KyDbOpenGuard<Object> opened(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened.status(), Kymo::eOk);
  return std::unique_ptr<Object>(opened ? Object::cast(opened->clone()) : nullptr);
}

// Ids belong to their drawing, and a handle is what both drawings have in common.
KyDbObjectId idIn(KyDbDatabase& db, KyDbObjectId written)
{
  KyDbObjectId id;
  EXPECT_EQ(db.getKyDbObjectId(id, written.handle()), Kymo::eOk);
  return id;
}

/// The stair, styles and winder records of `read` equal those written, ids by handle.
void expectSameStair(KyDbDatabase& written, const FullStair& ids, KyDbDatabase& read)
{
  (void)written;
  const auto stair = copyOf<QorDbStair>(ids.stair);
  const auto got = copyOf<QorDbStair>(idIn(read, ids.stair));
  // In a helper a failed ASSERT ends the helper and not the test; the failure is recorded all the
  // same.
  ASSERT_TRUE(stair && got);
  EXPECT_EQ(got->styleId().handle(), ids.style.handle());
  EXPECT_EQ(got->winderStyleId().handle(), ids.winderStyle.handle());
  QorStairData data = got->data().copy();
  // The styles' ids differ between the two drawings although their handles, compared above, agree.
  // Putting the written ids into the copy lets the rest of the data be compared whole.
  data.styleId = stair->styleId();
  data.winderStyleId = stair->winderStyleId();
  EXPECT_TRUE(data == stair->data());
  EXPECT_TRUE(got->component(1)->hasCustomRightEdge());
  double offset = 0;
  EXPECT_EQ(got->component(2)->edgeOffset(QorStairComponent::kLeftStart, offset), Kymo::eOk);
  EXPECT_EQ(offset, 540);
  const auto style = copyOf<QorDbStairStyle>(ids.style);
  const auto gotStyle = copyOf<QorDbStairStyle>(idIn(read, ids.style));
  ASSERT_TRUE(style && gotStyle);
  EXPECT_EQ(gotStyle->limits(), style->limits());
  // Compared with what addFullStair set and not with the written style, so a value lost before the
  // filing would show as well.
  EXPECT_EQ(gotStyle->flags(), QorDbStairStyle::kOpenRisers);
  EXPECT_EQ(gotStyle->nosingLength(), 30);
  EXPECT_EQ(gotStyle->dimensionValue(4), 12.5);
  EXPECT_EQ(gotStyle->dimensionMode(), 1);
  EXPECT_EQ(gotStyle->landingExtension(6), 1);
  EXPECT_EQ(gotStyle->landingExtensionValue(), 150);
  EXPECT_EQ(gotStyle->landingExtensionFlag(), 2);
  ASSERT_EQ(gotStyle->stringerCount(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(*gotStyle->stringer(i), *style->stringer(i));
  const auto winder = copyOf<QorDbStairWinderStyle>(idIn(read, ids.winderStyle));
  ASSERT_NE(winder, nullptr);
  EXPECT_EQ(winder->count(), 5);
  EXPECT_TRUE(winder->countEnabled());
  // The riser lines were switched off, and this is how that reads back.
  EXPECT_TRUE(winder->isTreadBased());
  EXPECT_EQ(winder->winderTypeId().handle(), ids.winderType.handle());
  const auto type = copyOf<QorDbStairWinderType>(idIn(read, ids.winderType));
  ASSERT_NE(type, nullptr);
  // The kind tells that the type came back as the manual one and not as a plain winder type.
  EXPECT_EQ(type->winderKind(), QorStairWinderTypeData::kManual);
}

// The filing tests compare what a stair holds: each value it files tells two apart.
TEST_F(QorDbStairTest, WhatAStairHoldsDiffersByEachValueItFiles)
{
  const std::unique_ptr<QorDbStair> stair = stairOf(uShape(QorStairShapeU::kHalfTurn));
  const QorStairData& held = stair->data();
  // The change to a turn's side below goes to component 1, so it has to be the turn.
  ASSERT_TRUE(QorStairTurn::cast(held.components[1].get()));
  const struct {
    const char* name;
    std::function<void(QorStairData&)> change;
  } changes[] = {
      {"the width", [](QorStairData& d) { d.width += 1; }},
      {"the justification", [](QorStairData& d) { d.justification = QorDbStair::kLeft; }},
      {"the terminating", [](QorStairData& d) { d.terminateWith = QorDbStair::kTread; }},
      {"the flags", [](QorStairData& d) { d.flags = 4; }},
      {"the path offset", [](QorStairData& d) { d.hasPathOffset = 1; }},
      {"the walking path offset", [](QorStairData& d) { d.walkingPathOffset = 5; }},
      {"the rules", [](QorStairData& d) { EXPECT_EQ(d.rules.setHeight(3100), Kymo::eOk); }},
      {"the shape", [](QorStairData& d) { d.shape = std::make_unique<QorStairShapeSpiral>(); }},
      {"a turn's side",
       [](QorStairData& d) {
         // The side was laid out at 500, so 700 is a real change in a component and not in the
         // stair's own values.
         EXPECT_EQ(d.components[1]->setEdgeOffset(700, QorStairComponent::kLeftSide), Kymo::eOk);
       }},
      {"a moved tread end",
       [](QorStairData& d) {
         d.treadEnds.push_back({1, 0, 0, {1, 2}});
       }},
      {"a placed landing", [](QorStairData& d) { d.landingRisers = {5}; }},
      {"a tread depth", [](QorStairData& d) { d.design.treadDepth = 30; }},
      {"an alignment switch", [](QorStairData& d) { d.design.unevenTreads = 1; }},
  };
  // A plain copy has to be equal first; if it were not, the differences below would prove nothing.
  EXPECT_TRUE(held.copy() == held);
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    // Copied anew for every change, so each difference stands alone.
    QorStairData changed = held.copy();
    c.change(changed);
    EXPECT_FALSE(changed == held);
  }
}

TEST_F(QorDbStairTest, AFullStairAndItsStylesSurviveBothFormats)
{
  const FullStair ids = addFullStair(mDb);
  for (const char* name : {"QorDbStair.qdf", "QorDbStair.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    // The extension picks the format, so the same checks run once on the binary file and once on
    // the DXF.
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    expectSameStair(mDb, ids, read);
  }
}

// A stair filed before it kept design values (its own level at 41) or its
// own settings (42): without the groups that came later, which read with
// their defaults, the rest as filed.
TEST_F(QorDbStairTest, AStairFiledBeforeItsDesignValuesReadsWithTheDefaults)
{
  // The design values' groups, then the own settings', last in the stair's own level.
  const std::vector<int> designCodes = {46, 46, 46, 46, 46, 46, 46, 46,  94, 95,
                                        47, 94, 95, 47, 48, 49, 96, 146, 97, 98};
  // Twelve groups after the twenty of the design values. A record of level 41 lacks all 32, one of
  // level 42 lacks just these twelve.
  const std::vector<int> ownCodes = {79, 79, 79, 79, 79, 147, 147, 147, 147, 147, 147, 147};
  const struct {
    const char* name;
    std::int64_t level;
    bool keptDesign;
  } cases[] = {{"beforeDesignValues", 41, false}, {"beforeOwnSettings", 42, true}};
  const FullStair ids = addFullStair(mDb);
  KyDbOpenGuard<QorDbStair> stair(ids.stair, KyDbOpenMode::eForWrite);
  const QorStairData written = stair->data().copy();
  // Were the written values the defaults, a stair that ignored the missing groups would look the
  // same as one that reset them.
  ASSERT_FALSE(written.design == QorStairDesignValues());
  ASSERT_FALSE(written.own == QorStairOwnSettings());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(stair->dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
    std::vector<KyDbDxfItem> older = out.items();
    std::vector<int> dropped = c.keptDesign ? std::vector<int>() : designCodes;
    dropped.insert(dropped.end(), ownCodes.begin(), ownCodes.end());
    ASSERT_GE(older.size(), dropped.size());
    // The groups to drop are the last ones. Each code is checked before the cut, so a value added
    // to the filing later makes the test fail here instead of cutting in the wrong place.
    const std::size_t first = older.size() - dropped.size();
    for (std::size_t i = 0; i < dropped.size(); ++i)
      ASSERT_EQ(older[first + i].code, dropped[i]) << i;
    older.resize(first);
    bool own = false, versionSeen = false;
    for (KyDbDxfItem& item : older) {
      own = own || (item.code == 100 && item.asString() == "QorDbStair");
      // A level begins with its version in 170. The flag waits for the stair's own marker, as the
      // levels before it may have a 170 too.
      if (own && !versionSeen && item.code == 170) {
        versionSeen = true;
        item.value = c.level;
      }
    }
    ASSERT_TRUE(versionSeen);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, older);
    // Read into the stair that still holds its changed values, so the defaults have to be put back
    // and not merely left alone.
    ASSERT_EQ(stair->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    EXPECT_TRUE(stair->ownSettings() == QorStairOwnSettings());
    // Equal exactly when the record still had the design values: level 42 keeps them, level 41
    // comes back with the defaults.
    EXPECT_EQ(stair->designValues() == written.design, c.keptDesign);
    QorStairData read = stair->data().copy();
    // What was dropped is filled in again on a copy, so that one comparison covers all the rest of
    // the stair.
    read.design = written.design;
    read.own = written.own;
    EXPECT_TRUE(read == written) << "the rest as it was";
    // Back as it was for the next case.
    ASSERT_EQ(stair->setDesignValues(written.design), Kymo::eOk);
    // The next case files this same stair and expects all its groups, so both sets have to be back
    // in place.
    ASSERT_EQ(stair->setOwnSettings(written.own), Kymo::eOk);
  }
}

TEST_F(QorDbStairTest, DesignValuesNoStairHasAreRefusedAndTheStairKept)
{
  const struct {
    const char* name;
    std::function<void(QorStairDesignValues&)> spoil;
  } cases[] = {
      {"a negative tread depth", [](QorStairDesignValues& v) { v.treadDepth = -1; }},
      {"a riser depth not finite",
       [](QorStairDesignValues& v) { v.riserDepth = std::numeric_limits<double>::infinity(); }},
      {"a negative headroom", [](QorStairDesignValues& v) { v.headroomHeight = -5; }},
      {"a limit kind past by height", [](QorStairDesignValues& v) { v.maximumLimitType = 3; }},
      {"negative risers", [](QorStairDesignValues& v) { v.minimumRisers = -1; }},
      {"a switch of 2", [](QorStairDesignValues& v) { v.extendAlign = 2; }},
  };
  auto stair = stairOf(uShape(QorStairShapeU::kHalfLanding));
  ASSERT_EQ(stair->setDesignValues(everyDesignValueSet()), Kymo::eOk);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One value of an otherwise valid set is spoilt, so the refusal can come from nothing else.
    QorStairDesignValues spoilt = everyDesignValueSet();
    c.spoil(spoilt);
    EXPECT_EQ(stair->setDesignValues(spoilt), Kymo::eInvalidInput);
    // The other nineteen values were good, and none of them may have been stored either.
    EXPECT_TRUE(stair->designValues() == everyDesignValueSet());
  }
}

/// A deep clone, as COPY makes it: the clone of `id` among `dictionary`'s
/// records when given one, else in model space.
template <class Object>
std::unique_ptr<Object> deepCopyOf(KyDbDatabase& db, KyDbObjectId id, QorDict* dictionary = nullptr)
{
  KyDbIdMapping mapping;
  EXPECT_EQ(
      db.deepCloneObjects({id}, dictionary ? dictionary->getId() : db.modelSpaceId(), mapping),
      Kymo::eOk);
  // The pair is filled in with the id of the object and compute() looks up its clone, which must
  // be another object.
  KyDbIdPair pair(id, KyDbObjectId(), false);
  EXPECT_TRUE(mapping.compute(pair));
  EXPECT_NE(pair.value(), id);
  return copyOf<Object>(pair.value());
}

TEST_F(QorDbStairTest, AFullStairAndItsStylesAreEqualAfterADeepClone)
{
  const FullStair ids = addFullStair(mDb);
  const auto stair = deepCopyOf<QorDbStair>(mDb, ids.stair);
  ASSERT_NE(stair, nullptr);
  // The data holds the style ids too: within one drawing the copied stair goes on using the same
  // styles.
  EXPECT_TRUE(stair->data() == copyOf<QorDbStair>(ids.stair)->data());
  QorDictStairStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  // A style belongs to its dictionary and not to model space, so the dictionary is given as the
  // clone's new owner.
  const auto style = deepCopyOf<QorDbStairStyle>(mDb, ids.style, &styles);
  const auto kept = copyOf<QorDbStairStyle>(ids.style);
  ASSERT_TRUE(style && kept);
  EXPECT_EQ(style->limits(), kept->limits());
  EXPECT_EQ(style->flags(), kept->flags());
  EXPECT_EQ(style->nosingLength(), kept->nosingLength());
  EXPECT_EQ(style->dimensionMode(), kept->dimensionMode());
  EXPECT_EQ(style->landingExtensionValue(), kept->landingExtensionValue());
  ASSERT_EQ(style->stringerCount(), kept->stringerCount());
  for (int i = 0; i < kept->stringerCount(); ++i)
    EXPECT_EQ(*style->stringer(i), *kept->stringer(i));
  QorDictStairWinderStyle winders(&mDb);
  ASSERT_TRUE(winders.isValid());
  const auto winder = deepCopyOf<QorDbStairWinderStyle>(mDb, ids.winderStyle, &winders);
  ASSERT_NE(winder, nullptr);
  EXPECT_EQ(winder->data(), copyOf<QorDbStairWinderStyle>(ids.winderStyle)->data());
  QorDictStairWinderType types(&mDb);
  ASSERT_TRUE(types.isValid());
  // Copied and cast as the manual class, so a clone that fell back to the base class would come
  // out null.
  const auto type = deepCopyOf<QorStairWinderManual>(mDb, ids.winderType, &types);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->data(), copyOf<QorStairWinderManual>(ids.winderType)->data());
}

TEST(QorStairShapeKindTest, EachShapeAnswersTheKindCallersTestAndIsMadeBackFromIt)
{
  const struct {
    const char* name;
    std::unique_ptr<QorStairShape> shape;
    int kind;
  } cases[] = {{"U-shaped", std::make_unique<QorStairShapeU>(), 0},
               {"straight", std::make_unique<QorStairShapeMultiLanding>(), 2},
               {"multi-landing",
                pathOf({{{0, 0}, 1}, {{2000, 0}, 2}, {{2000, 1500}, 3}, {{0, 1500}, 1}}), 2},
               {"spiral", std::make_unique<QorStairShapeSpiral>(), 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shape->shapeType(), c.kind);
    // Made from the number alone, with default values; a filed record names its shape by this
    // kind.
    const std::unique_ptr<QorStairShape> made = QorStairShape::make(c.kind);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->shapeType(), c.kind);
  }
  // No shape class has the straight stair's number or any other.
  for (int kind : {-1, 1, 4})
    EXPECT_EQ(QorStairShape::make(kind), nullptr) << kind;
}

TEST_F(QorDbStairTest, EachShapeSurvivesACopy)
{
  auto spiral = std::make_unique<QorStairShapeSpiral>();
  // The settings on this spiral are changed from what a new one has, so a copy that skipped them
  // would not compare equal.
  ASSERT_EQ(spiral->setExtraRadius(50), Kymo::eOk);
  spiral->setRadiusFixed(true);
  spiral->setFlipped(true);
  ASSERT_EQ(spiral->setHorizontalOrientation(1), Kymo::eOk);
  std::vector<std::unique_ptr<QorStairShape>> shapes;
  shapes.push_back(std::move(spiral));
  shapes.push_back(uShape(QorStairShapeU::kHalfTurn));
  shapes.push_back(pathOf({{{0, 0}, 1}, {{2000, 0}, 4}, {{2000, 1500}, 5}, {{0, 1500}, 1}}));
  for (auto& shape : shapes) {
    SCOPED_TRACE(shape->shapeType());
    auto stair = stairOf(std::move(shape));
    // A copy of the shape, taken before the stair is moved into the drawing and can no longer be
    // reached through this pointer.
    const std::unique_ptr<QorStairShape> kept = stair->shape()->copy();
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToModelSpace(std::move(stair), id, &mDb), Kymo::eOk);
    const auto copy = copyOf<QorDbStair>(id);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->shape()->isEqualTo(*kept));
    EXPECT_TRUE(copy->data() == copyOf<QorDbStair>(id)->data());
    EXPECT_GT(copy->componentCount(), 0);
  }
}

TEST_F(QorDbStairTest, UndoRestoresTheShapeRulesAndComponents)
{
  const FullStair ids = addFullStair(mDb);
  const auto before = copyOf<QorDbStair>(ids.stair);
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    // The three changes are made within one undo group, and the guard closes the stair before the
    // group ends, so a single undo takes all of them back.
    KyDbOpenGuard<QorDbStair> stair(ids.stair, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair.status(), Kymo::eOk);
    ASSERT_EQ(stair->setShape(pathOf({{{0, 0}, 1}, {{3000, 0}, 1}})), Kymo::eOk);
    ASSERT_EQ(stair->setWidthChecked(1200), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
  }
  undo->endGroup();
  // Makes sure there is something to undo; otherwise the last comparison would hold without any
  // undo at all.
  EXPECT_FALSE(copyOf<QorDbStair>(ids.stair)->data() == before->data());
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(copyOf<QorDbStair>(ids.stair)->data() == before->data());
}

TEST_F(QorDbStairTest, DamagedRecordsAreRefusedAndTheStairKept)
{
  const FullStair ids = addFullStair(mDb);
  KyDbOpenGuard<QorDbStair> stair(ids.stair, KyDbOpenMode::eForWrite);
  ASSERT_EQ(stair.status(), Kymo::eOk);
  const QorStairData written = stair->data().copy();
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(stair->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // The last length is short by a single byte, so a record has to be read to its very end before
  // the stair accepts it.
  for (std::size_t length : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    QorDbStair damaged;
    const QorStairData fresh = damaged.data().copy();
    // Compared as text besides the data, since the text also has the levels of the classes under
    // the stair, which its data doesn't hold.
    const std::string freshText = qorCopyDxfOf(damaged, &mDb);
    EXPECT_NE(damaged.qdfInFields(&cut), Kymo::eOk);
    EXPECT_TRUE(damaged.data() == fresh);
    EXPECT_EQ(qorCopyDxfOf(damaged, &mDb), freshText) << "a stair half read";
  }
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(stair->dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  // Replaces one group by its code and its place among those of that code, counted from 0: the
  // width is the first 40 and the rules' height the second.
  const auto replaced = [&](int code, int nth, KyDbDxfItem::Value value) {
    return qorReplacedDxfGroup(items, "QorDbStair", code, nth, value);
  };
  const struct {
    const char* name;
    int code;
    int nth;
    // The damages are spread over the stair's own values, its shape, its rules and its components,
    // so the refusal comes early in some records and after much has been read in others.
    KyDbDxfItem::Value value;
  } damages[] = {{"width zero", 40, 0, 0.0},
                 {"width not a number", 40, 0, kNaN},
                 {"justification", 70, 0, std::int64_t(5)},
                 {"shape kind", 280, 0, std::int64_t(9)},
                 {"U orientation", 70, 1, std::int64_t(2)},
                 {"rule height", 40, 1, kNaN},
                 {"riser count", 90, 1, std::int64_t(0)},
                 {"tread zero", 45, 0, 0.0},
                 {"calculation flags", 91, 0, std::int64_t(0x18)},
                 {"component count", 91, 1, std::int64_t(-4)},
                 {"component kind", 92, 0, std::int64_t(7)},
                 {"point count", 92, 1, std::int64_t(-2)},
                 {"edge offset zero", 46, 0, 0.0},
                 {"edge offset negative", 47, 0, -10.0}};
  const std::string wholeText = qorCopyDxfOf(*stair, &mDb);
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, replaced(damage.code, damage.nth, damage.value));
    // A refused read must leave nothing behind, neither in the data nor in the text filed from it.
    EXPECT_NE(stair->dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(stair->data() == written);
    EXPECT_EQ(qorCopyDxfOf(*stair, &mDb), wholeText) << "a stair half read";
    // Read into another stair, the levels the record reaches first stay as they were too.
    in.rewind();
    // The first stair already holds the values of the levels read before the damage, so a half
    // read would not show on it. A new stair holds others.
    QorDbStair other;
    const std::string otherText = qorCopyDxfOf(other, &mDb);
    EXPECT_NE(other.dxfInFields(&in), Kymo::eOk);
    EXPECT_EQ(qorCopyDxfOf(other, &mDb), otherText) << "another stair half read";
  }
  // The control: the same groups without damage are taken, so the refusals above come from the
  // damage and not from the way of reading.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(stair->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_TRUE(stair->data() == written);
}

TEST_F(QorDbStairTest, ListShowsRisersTreadsFlightsAndLandings)
{
  const FullStair ids = addFullStair(mDb);
  KyDbOpenGuard<QorDbStair> stair(ids.stair, KyDbOpenMode::eForRead);
  QorDescInfo list;
  stair->describe(list);
  // A label that is not listed answers a text no value has, so a missing line can't pass for an
  // empty one.
  const auto valueOf = [&](const std::string& label) {
    for (int i = 0; i < list.length(); ++i) {
      if (list.label(i) == label)
        return list.value(i);
    }
    return std::string("(missing)");
  };
  EXPECT_EQ(valueOf("Shape"), "U-shaped");
  // 3600 at 180 a riser is 20, ten to a flight, and two flights leave 20 - 2 = 18 treads.
  EXPECT_EQ(valueOf("Risers"), "20");
  EXPECT_NE(valueOf("Tread"), "(missing)") << list.toText();
  EXPECT_EQ(valueOf("Treads"), "18");
  EXPECT_EQ(valueOf("Flight 1 risers"), "10");
  EXPECT_EQ(valueOf("Flight 2 risers"), "10");
  EXPECT_EQ(valueOf("Flights"), "2");
  EXPECT_EQ(valueOf("Landings"), "1");
  EXPECT_EQ(valueOf("Style"), "Open");
  EXPECT_EQ(valueOf("Winder style"), "Five");
  // Looks for the number within the text, as the way a length is written out is not what is tested
  // here.
  EXPECT_NE(valueOf("Riser height").find("180"), std::string::npos) << list.toText();
  EXPECT_NE(valueOf("Landing 1 length"), "(missing)") << list.toText();
}

struct SettingRefusal {
  // Used as the test's name too, so letters and digits without spaces.
  const char* name;
  DISPID id;
  CComVariant value;
};

// Lengths are given as doubles and choices as 32-bit integers, the types the settings expect, so
// it is the value that is refused and not its type.
const SettingRefusal kSettingRefusals[] = {
    {"WidthZero", kQorStairWidth, CComVariant(0.0)},
    {"HeightNaN", kQorStairHeight, CComVariant(kNaN)},
    {"TreadZero", kQorStairTread, CComVariant(0.0)},
    {"RiserNegative", kQorStairRiser, CComVariant(-1.0)},
    {"NoRisers", kQorStairRiserCount, CComVariant(std::int32_t(0))},
    {"JustificationThree", kQorStairJustification, CComVariant(std::int32_t(3))},
    {"ShapeFour", kQorStairShape, CComVariant(std::int32_t(4))},
    {"TurnTypeMinusOne", kQorStairTurnType, CComVariant(std::int32_t(-1))},
    {"OrientationTwo", kQorStairHorizontalOrientation, CComVariant(std::int32_t(2))},
    {"ArcConstraintThree", kQorStairArcConstraint, CComVariant(std::int32_t(3))},
};

class QorStairPaletteSettingsRefusalTest : public QorDbStairTest,
                                           public testing::WithParamInterface<SettingRefusal> {};

TEST_P(QorStairPaletteSettingsRefusalTest, IsRefusedAndTheValueKept)
{
  const SettingRefusal& c = GetParam();
  // The pointer holds the reference to the object and releases it at the end of the test.
  CComPtr<CComObject<QorStairPaletteSettings>> settings =
      CComObject<QorStairPaletteSettings>::create();
  CComVariant before;
  ASSERT_EQ(settings->getProperty(c.id, &before), S_OK);
  EXPECT_EQ(settings->putProperty(c.id, c.value), E_INVALIDARG);
  CComVariant after;
  ASSERT_EQ(settings->getProperty(c.id, &after), S_OK);
  EXPECT_EQ(before.vt, after.vt);
  // Lengths are compared as doubles and all others as integers; the check above has made sure that
  // both variants have the same type.
  EXPECT_TRUE(before.vt == VT_R8 ? before.dblVal == after.dblVal : before.lVal == after.lVal);
}

INSTANTIATE_TEST_SUITE_P(Settings, QorStairPaletteSettingsRefusalTest,
                         testing::ValuesIn(kSettingRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbStairTest, SettingsAreReadByNameAndDispidAndGivenToAStair)
{
  const FullStair ids = addFullStair(mDb);
  CComPtr<CComObject<QorStairPaletteSettings>> held = CComObject<QorStairPaletteSettings>::create();
  QorStairPaletteSettings& settings = *held;
  {
    KyDbOpenGuard<QorDbStair> stair(ids.stair, KyDbOpenMode::eForRead);
    // Takes the values over while the stair is open; the settings are used after the guard has
    // closed it.
    settings.takeFrom(*stair);
  }
  CComVariant value;
  // Written here in lower case and below as "Style": names are found whatever their case.
  ASSERT_EQ(settings.getProperty("style", &value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(kyBstrView(value.bstrVal), u"Open");
  ASSERT_EQ(settings.getProperty(kQorStairShape, &value), S_OK);
  EXPECT_EQ(value.lVal, kQorStairShapeU);
  ASSERT_EQ(settings.getProperty("RiserCount", &value), S_OK);
  EXPECT_EQ(value.lVal, 20);
  ASSERT_EQ(settings.putProperty("Width", CComVariant(1100.0)), S_OK);
  ASSERT_EQ(settings.putProperty(kQorStairTread, CComVariant(290.0)), S_OK);
  ASSERT_EQ(settings.putProperty(kQorStairJustification, CComVariant(std::int32_t(2))), S_OK);
  auto stair = std::make_unique<QorDbStair>();
  KyDbObjectId id;
  // The stair goes into the drawing first, because the settings hold a style by its name and
  // applyTo looks that name up in the stair's drawing.
  ASSERT_EQ(qorAppendToModelSpace(std::move(stair), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> target(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(settings.applyTo(*target), Kymo::eOk);
  EXPECT_EQ(target->getWidth(), 1100);
  EXPECT_EQ(target->calculationRules().tread(), 290);
  // The height was not put by hand. It comes from the first stair, beside the three values changed
  // above.
  EXPECT_EQ(target->calculationRules().height(), 3600);
  EXPECT_EQ(target->justification(), QorDbStair::kRight);
  EXPECT_EQ(target->styleId(), ids.style);
  EXPECT_EQ(target->winderStyleId(), ids.winderStyle);
  settings.takeFrom(*target);
  ASSERT_EQ(settings.getProperty(kQorStairShape, &value), S_OK);
  // The U was taken from the first stair but not given to this one: applyTo leaves the target its
  // own straight path.
  EXPECT_EQ(value.lVal, kQorStairShapeStraight);
  ASSERT_EQ(target->setShape(pathOf({{{0, 0}, 1}, {{900, 0}, 1}, {{900, 900}, 1}})), Kymo::eOk);
  settings.takeFrom(*target);
  ASSERT_EQ(settings.getProperty(kQorStairShape, &value), S_OK);
  // The same class as the straight path, told apart by its vertices: three instead of two.
  EXPECT_EQ(value.lVal, kQorStairShapeMulti);
  // A spiral tells its radius, arc and turning.
  auto spiral = std::make_unique<QorStairShapeSpiral>();
  ASSERT_EQ(spiral->setHorizontalOrientation(1), Kymo::eOk);
  ASSERT_EQ(target->setShape(std::move(spiral)), Kymo::eOk);
  settings.takeFrom(*target);
  ASSERT_EQ(settings.getProperty(kQorStairShape, &value), S_OK);
  EXPECT_EQ(value.lVal, kQorStairShapeSpiral);
  ASSERT_EQ(settings.getProperty(kQorStairHorizontalOrientation, &value), S_OK);
  EXPECT_EQ(value.lVal, 1);
  ASSERT_EQ(settings.getProperty(kQorStairRadius, &value), S_OK);
  EXPECT_EQ(value.dblVal, 1000);
  // A style the drawing lacks ends the exchange with its status.
  ASSERT_EQ(settings.putProperty("Style", CComVariant(u"Marble")), S_OK);
  EXPECT_NE(settings.applyTo(*target), Kymo::eOk);
  EXPECT_EQ(target->styleId(), ids.style);
}

} // namespace
