// QorGeRingTest.cpp - ring area, centroid and classification (against an
// independent polygon library), ring in ring, positions, profiles and the
// containment tree with its visitor.
#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>

#include <cmath>
#include <random>

#include "FormixBody.h"
#include "FormixValues.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeMatrix2d.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeProfile.h"
#include "QorGeProfileExtrusion.h"
#include "QorGeProfileInfo.h"
#include "QorGeTolerance.h"

namespace {

using P2 = KyGePoint2d;
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Polygon = CGAL::Polygon_2<Kernel>;

// Checks rings and profiles from plain measurement up to solid bodies, against values worked by
// hand and against CGAL polygons. Area is signed, positive for counter-clockwise rings and
// negative for clockwise ones, and that sign carries through: it selects the boundary codes, the
// side codes, which rings count as voids, and what is subtracted on extrusion. Points become
// rings, profileOf collects rings into a profile, QorGeProfileInfo nests them by containment, and
// extrude turns the profile into a Formix body. The solid and void groups of a tree stay empty
// until their compute calls are made.
class QorGeRingTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

// Makes the circle from one full-turn segment, not from two halves. Several tests depend on that
// difference, such as strict validity and the one-point Formix polygon.
std::unique_ptr<QorGeRing> circleRing(const P2& centre, double radius, bool clockwise)
{
  auto ring = std::make_unique<QorGeRing>();
  ring->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(
      centre, radius, 0.0, qorTwoPi, KyGeVector2d::kXAxis, clockwise)));
  return ring;
}

TEST_F(QorGeRingTest, SquaresAndTheirOrientation)
{
  const QorGeRing ccw(qorGeTestSquare(0, 0, 1));
  EXPECT_EQ(ccw.numSegments(), 4); // the closing side is added
  EXPECT_DOUBLE_EQ(ccw.area(), 1.0);
  EXPECT_TRUE(ccw.centroid().isEqualTo(P2(0.5, 0.5)));
  EXPECT_FALSE(ccw.isClockwise());
  QorGeRing cw(qorGeTestSquare(0, 0, 1, true));
  // Reading the area here fills the cached value, so the reversal further down has something stale
  // to replace.
  EXPECT_DOUBLE_EQ(cw.area(), -1.0);
  EXPECT_TRUE(cw.isClockwise());
  cw.setOrientation(2); // no such orientation: unchanged
  EXPECT_TRUE(cw.isClockwise());
  // Orientation 0 is counter-clockwise. The same points now run the other way, so the area has to
  // change from -1 to 1.
  cw.setOrientation(0);
  EXPECT_DOUBLE_EQ(cw.area(), 1.0); // the cache follows the change
  EXPECT_TRUE(cw.isClosed());
}

TEST_F(QorGeRingTest, ExactAreasOfArcs)
{
  EXPECT_NEAR(circleRing({1, 1}, 2, false)->area(), 4 * qorPi, 1e-12);
  EXPECT_NEAR(circleRing({1, 1}, 2, true)->area(), -4 * qorPi, 1e-12);
  QorGeRing open;
  open.addSegment(qorGeTestArc({1, 0}, {0, 1}, {-1, 0}));
  // The half circle ends at (-1, 0) and not at its start, and a ring that is not closed reports
  // area 0.
  EXPECT_EQ(open.area(), 0.0);
  QorGeRing halves; // two half circles: the area of the circle, not of its chords
  halves.addSegment(qorGeTestArc({1, 0}, {0, 1}, {-1, 0}));
  halves.addSegment(qorGeTestArc({-1, 0}, {0, -1}, {1, 0}));
  // The chords of both halves lie on the x axis and enclose nothing, so the whole of pi has to
  // come from the arcs' own contribution.
  EXPECT_NEAR(halves.area(), qorPi, 1e-12);
  EXPECT_TRUE(halves.isCircle());
  EXPECT_TRUE(halves.centroid().isEqualTo(P2(0, 0), KyGeTol(1e-9, 1e-9)));
  QorGeRing slot; // a stadium: square with a half circle on its right
  // Three sides of the unit square, leaving the right side open for the arc that closes the ring.
  slot.addPoints({{1, 1}, {0, 1}, {0, 0}, {1, 0}});
  slot.addSegment(qorGeTestArc({1, 0}, {1.5, 0.5}, {1, 1}));
  // The half circle has radius 0.5, so it adds pi * 0.25 / 2 = pi / 8 to the square.
  EXPECT_NEAR(slot.area(), 1 + qorPi / 8, 1e-12);
  EXPECT_FALSE(slot.isCircle());
}

// Random simple polygons (stars around a centre) against an independent library.
TEST_F(QorGeRingTest, AreaAndClassificationAgreeWithAnIndependentLibrary)
{
  // The fixed seed makes the same library draw the same polygons on each run, so a failing round
  // can be reproduced.
  std::mt19937 random(1214);
  std::uniform_real_distribution<double> radius(1.0, 10.0), coordinate(-12.0, 12.0);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // Runs through 3 to 11 corners as the round goes up.
    const int n = 3 + round % 9;
    std::vector<P2> points;
    Polygon polygon;
    for (int i = 0; i < n; ++i) {
      // Angles increase by at most 120 degrees and radii are positive, so the outline goes once
      // round the origin without crossing itself, which CGAL's area and side tests need.
      const double a = qorTwoPi * i / n, r = radius(random);
      points.emplace_back(r * std::cos(a), r * std::sin(a));
      polygon.push_back(Kernel::Point_2(points.back().x, points.back().y));
    }
    // Odd rounds turn both polygons clockwise, so the areas are compared with their negative sign
    // as well.
    if (round % 2) {
      std::reverse(points.begin(), points.end());
      polygon.reverse_orientation();
    }
    const QorGeRing ring(points);
    EXPECT_NEAR(ring.area(), polygon.area(), 1e-9);
    for (int k = 0; k < 50; ++k) {
      const P2 p(coordinate(random), coordinate(random));
      const auto side = polygon.bounded_side(Kernel::Point_2(p.x, p.y));
      // CGAL has a single boundary answer, while the ring tells its two orientations apart, so the
      // expected boundary code is picked from the ring.
      const int want = side == CGAL::ON_BOUNDED_SIDE     ? QorGeRing::kInside
                       : side == CGAL::ON_UNBOUNDED_SIDE ? QorGeRing::kOutside
                       : ring.isClockwise()              ? QorGeRing::kOnCwBoundary
                                                         : QorGeRing::kOnCcwBoundary;
      EXPECT_EQ(ring.classifyPoint(p), want) << p.x << "," << p.y;
    }
  }
}

// Tens of thousands of units from the origin, as drawings in millimetres
// are, a ray's crossings must still be found exactly once each.
TEST_F(QorGeRingTest, ClassificationFarFromTheOriginAgreesWithAnIndependentLibrary)
{
  std::mt19937 random(77);
  std::uniform_real_distribution<double> coordinate(0.0, 50000.0);
  std::vector<P2> points;
  Polygon polygon;
  for (int i = 0; i < 1000; ++i) {
    const double a = qorTwoPi * i / 1000;
    // A circle of radius 22455 about (24950, 24950), in 1000 short sides, so the coordinates run
    // from 2495 to 47405.
    points.emplace_back(24950 * (1 + 0.9 * std::cos(a)), 24950 * (1 + 0.9 * std::sin(a)));
    polygon.push_back(Kernel::Point_2(points.back().x, points.back().y));
  }
  const QorGeRing ring(points);
  // This point lies about 26659 from the centre, well beyond the radius, though its coordinates
  // are within the ring's extents.
  EXPECT_EQ(ring.classifyPoint(P2(45300, 7728.9601409165771)), QorGeRing::kOutside);
  for (int k = 0; k < 200; ++k) {
    const P2 p(coordinate(random), coordinate(random));
    // The boundary is folded into outside here, as the randomly drawn points are not expected to
    // land on a side.
    const bool inside = polygon.bounded_side(Kernel::Point_2(p.x, p.y)) == CGAL::ON_BOUNDED_SIDE;
    EXPECT_EQ(ring.classifyPoint(p), inside ? QorGeRing::kInside : QorGeRing::kOutside)
        << p.x << "," << p.y;
  }
}

TEST_F(QorGeRingTest, ClassifyingBoundariesVerticesAndFarPoints)
{
  const QorGeRing ccw(qorGeTestSquare(0, 0, 10)), cw(qorGeTestSquare(0, 0, 10, true));
  EXPECT_EQ(ccw.classifyPoint(P2(10, 5)), QorGeRing::kOnCcwBoundary);
  EXPECT_EQ(cw.classifyPoint(P2(10, 5)), QorGeRing::kOnCwBoundary);
  // A thousandth beyond the side is already more than the boundary tolerance takes in.
  EXPECT_EQ(ccw.classifyPoint(P2(10 + 1e-3, 5)), QorGeRing::kOutside);
  // The first ray from these points runs exactly through a vertex.
  const double slope = 0.91111 / 0.11111;
  // The slope is about 8.2, so from (9.39, 5) the ray climbs 5 while moving 0.61 to the right and
  // hits the corner (10, 10). The two sides that meet there must count as one crossing for the
  // answer to be inside.
  EXPECT_EQ(ccw.classifyPoint(P2(10 - 5 / slope, 5)), QorGeRing::kInside);
  // From (-0.61, -5) the ray enters through the corner (0, 0) and leaves through the top side.
  // Counting the corner twice, or not at all, would make the total odd and the answer wrong.
  EXPECT_EQ(ccw.classifyPoint(P2(-5 / slope, -5)), QorGeRing::kOutside);
  const auto circle = circleRing({0, 0}, 2, false);
  EXPECT_EQ(circle->classifyPoint(P2(1.9, 0)), QorGeRing::kInside);
  EXPECT_EQ(circle->classifyPoint(P2(2, 0)), QorGeRing::kOnCcwBoundary);
  // The point is inside the circle's bounding square but about 2.69 from the centre, so a test of
  // extents alone would not do.
  EXPECT_EQ(circle->classifyPoint(P2(1.9, 1.9)), QorGeRing::kOutside);
}

TEST_F(QorGeRingTest, RingInRingAndSegmentKinds)
{
  const QorGeRing big(qorGeTestSquare(0, 0, 10)), small(qorGeTestSquare(2, 2, 2)),
      far(qorGeTestSquare(20, 0, 1));
  EXPECT_TRUE(small.isInsideRing(big));
  EXPECT_FALSE(big.isInsideRing(small));
  EXPECT_FALSE(far.isInsideRing(big));
  EXPECT_TRUE(big.isInsideRing(QorGeRing(qorGeTestSquare(0, 0, 10)))); // identical: on the boundary

  // Both rings have the same outline, but a starts with the line before the arc and b with the arc
  // itself.
  QorGeRing a, b;
  a.addPoints({{0, 0}, {4, 0}});
  a.addSegment(qorGeTestArc({4, 0}, {5, 2}, {4, 4}));
  a.addPoints({{4, 4}, {0, 0}});
  b.addSegment(qorGeTestArc({4, 0}, {5, 2}, {4, 4}));
  b.addPoints({{4, 4}, {0, 0}, {4, 0}});
  int offset = -1;
  ASSERT_TRUE(a.matchSegmentKinds(b, offset));
  // The offset is the index in a of the segment that matches b's first one: a[1] is the arc and so
  // is b[0].
  EXPECT_EQ(offset, 1);
  // A square has four segments against three here, so no rotation can match.
  EXPECT_FALSE(a.matchSegmentKinds(QorGeRing(qorGeTestSquare(0, 0, 1)), offset));
}

TEST_F(QorGeRingTest, PositionCodes)
{
  // Collects the codes in segment order, so the expected lists read along the ring's own
  // direction.
  const auto codes = [](const QorGeRing& r) {
    std::vector<int> c;
    for (int i = 0; i < r.numSegments(); ++i)
      c.push_back(r.segmentAt(i)->position());
    return c;
  };
  QorGeRing ccw(qorGeTestSquare(0, 0, 1)); // bottom, right, top, left
  ccw.assignPositions(2, false);
  // Under scheme 2 a counter-clockwise ring has 2 at the bottom, 5 on the right, 3 at the top and
  // 4 on the left.
  EXPECT_EQ(codes(ccw), (std::vector<int>{2, 5, 3, 4}));
  // Codes 2, 5, 3, 4 become 7, 2, 6, 3. Since 5 turns into 2 while 2 turns into 7, each code must
  // be translated once from its old value; replacing them one after another could send a side
  // through two steps.
  ccw.convertPositions(2, 0);
  EXPECT_EQ(codes(ccw), (std::vector<int>{7, 2, 6, 3}));
  // Swapping exchanges 6 with 7 and 2 with 3, so each side takes the code of the side opposite.
  ccw.swapPositions();
  EXPECT_EQ(codes(ccw), (std::vector<int>{6, 3, 7, 2}));
  ccw.replacePosition(3, 1);
  EXPECT_EQ(codes(ccw), (std::vector<int>{6, 1, 7, 2}));
  QorGeRing cw(qorGeTestSquare(0, 0, 1, true)); // top, right, bottom, left
  cw.assignPositions(2, false);
  // The codes follow the direction of travel: clockwise, the top takes the 2 that the bottom has
  // in a counter-clockwise ring, and right and left change places too.
  EXPECT_EQ(codes(cw), (std::vector<int>{2, 4, 3, 5}));
  // Code 0 means unassigned, so this is the one segment the next call may fill.
  cw.segmentAt(0)->setPosition(0);
  cw.assignPositions(0, true); // only the unassigned top: 6's partner
  EXPECT_EQ(codes(cw), (std::vector<int>{7, 4, 3, 5}));
}

std::vector<int> positionsOf(const QorGeRing& ring)
{
  std::vector<int> codes;
  for (int i = 0; i < ring.numSegments(); ++i)
    codes.push_back(ring.segmentAt(i)->position());
  return codes;
}

// The unit square's sides in the order its segments run: counter-clockwise
// bottom, right, top, left; clockwise top, right, bottom, left.
TEST_F(QorGeRingTest, EverySchemeCodesEitherOrientation)
{
  const struct {
    const char* name;
    int scheme;
    bool clockwise;
    std::vector<int> codes;
  } cases[] = {
      {"scheme0", 0, false, {7, 2, 6, 3}},         {"scheme1", 1, false, {7, 5, 6, 4}},
      {"scheme2", 2, false, {2, 5, 3, 4}},         {"noScheme", 5, false, {0, 0, 0, 0}},
      {"scheme0Clockwise", 0, true, {7, 3, 6, 2}}, {"scheme1Clockwise", 1, true, {7, 4, 6, 5}},
      {"scheme2Clockwise", 2, true, {2, 4, 3, 5}}, {"negativeScheme", -1, true, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorGeRing ring(qorGeTestSquare(0, 0, 1, c.clockwise));
    // A code set beforehand shows that assigning with false overwrites what is there. With an
    // unknown scheme it is cleared to 0 like the others.
    ring.segmentAt(0)->setPosition(1);
    ring.assignPositions(c.scheme, false);
    EXPECT_EQ(positionsOf(ring), c.codes);
  }
}

TEST_F(QorGeRingTest, ConvertingPositionsKeepsEachSide)
{
  // An unknown source or target scheme leaves the codes as assigned. In scheme 0 the codes 2 and 3
  // stand for right and left, in scheme 2 for bottom and top, so the source scheme has to be the
  // one the codes were assigned with.
  const struct {
    const char* name;
    bool clockwise;
    int assigned, from, to;
    std::vector<int> codes;
  } cases[] = {
      {"0to1", false, 0, 0, 1, {7, 5, 6, 4}},
      {"1to2", false, 1, 1, 2, {2, 5, 3, 4}},
      {"2to0Clockwise", true, 2, 2, 0, {7, 3, 6, 2}},
      {"1to0Clockwise", true, 1, 1, 0, {7, 3, 6, 2}},
      {"sameScheme", false, 2, 2, 2, {2, 5, 3, 4}},
      {"noSuchTarget", false, 2, 2, 3, {2, 5, 3, 4}},
      {"noSuchSource", false, 2, -1, 0, {2, 5, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorGeRing ring(qorGeTestSquare(0, 0, 1, c.clockwise));
    ring.assignPositions(c.assigned, false);
    ring.convertPositions(c.from, c.to);
    EXPECT_EQ(positionsOf(ring), c.codes);
  }
  // Codes that name no side stay.
  QorGeRing plain(qorGeTestSquare(0, 0, 1));
  plain.assignPositions(0, false);
  // Neither 1 nor 0 is a side code of scheme 0, so the conversion passes over them while 6 and 3
  // become 3 and 4.
  plain.segmentAt(0)->setPosition(1);
  plain.segmentAt(1)->setPosition(0);
  plain.convertPositions(0, 2);
  EXPECT_EQ(positionsOf(plain), (std::vector<int>{1, 0, 3, 4}));
}

// A profile's box, not the ring's own, says which side a segment is on: in
// the long flat box (0,0)-(10,1) the unit square's right side faces left.
TEST_F(QorGeRingTest, PositionsFromAGivenBox)
{
  QorGeRing ring(qorGeTestSquare(0, 0, 1));
  // The right side is at x = 1 and the box's middle at x = 5, so it counts as left and gets the
  // same 4 as the real left side.
  ring.assignPositionsInBox(P2(0, 1), P2(10, 0), 2, false);
  EXPECT_EQ(positionsOf(ring), (std::vector<int>{2, 4, 3, 4}));
  ring.segmentAt(1)->setPosition(0);
  // The corners are given the other way round here, which must not matter. The unassigned side
  // takes 3, the code for left in scheme 0, and the codes of scheme 2 around it stay.
  ring.assignPositionsInBox(P2(10, 0), P2(0, 1), 0, true); // only the unassigned right side
  EXPECT_EQ(positionsOf(ring), (std::vector<int>{2, 3, 3, 4}));
}

TEST_F(QorGeRingTest, CirclesAreClosedRingsOfArcsOfOneCircle)
{
  QorGeRing halves;
  halves.addSegment(qorGeTestArc({1, 0}, {0, 1}, {-1, 0}));
  halves.addSegment(qorGeTestArc({-1, 0}, {0, -1}, {1, 0}));
  EXPECT_TRUE(halves.isCircle());
  QorGeRing lens; // the lower arc bends round a centre of its own
  lens.addSegment(qorGeTestArc({1, 0}, {0, 1}, {-1, 0}));
  // The circle through (-1, 0), (0, -3) and (1, 0) has its centre at (0, -4/3) and radius 5/3,
  // unlike the upper arc's unit circle about the origin.
  lens.addSegment(qorGeTestArc({-1, 0}, {0, -3}, {1, 0}));
  EXPECT_TRUE(lens.isClosed());
  EXPECT_FALSE(lens.isCircle());
  QorGeRing half;
  half.addSegment(qorGeTestArc({1, 0}, {0, 1}, {-1, 0}));
  EXPECT_FALSE(half.isCircle()) << "not closed";
  EXPECT_FALSE(QorGeRing().isCircle());
}

TEST_F(QorGeRingTest, ClockwiseArcsTakeTheirAreaOff)
{
  QorGeRing halves; // the unit circle, clockwise
  halves.addSegment(qorGeTestArc({1, 0}, {0, -1}, {-1, 0}));
  halves.addSegment(qorGeTestArc({-1, 0}, {0, 1}, {1, 0}));
  EXPECT_NEAR(halves.area(), -qorPi, 1e-12);
  QorGeRing bite; // the unit square with a half circle cut into its right side
  bite.addPoints({{1, 1}, {0, 1}, {0, 0}, {1, 0}});
  // The arc runs clockwise about (1, 0.5) with radius 0.5 and bulges into the square, so its pi /
  // 8 is subtracted although the ring as a whole is counter-clockwise.
  bite.addSegment(qorGeTestArc({1, 0}, {0.5, 0.5}, {1, 1}));
  EXPECT_NEAR(bite.area(), 1 - qorPi / 8, 1e-12);
}

// An L of a 2 by 1 and a 1 by 1 block: no symmetry puts its centroid anywhere but (5/6, 5/6).
TEST_F(QorGeRingTest, CentroidsOfAnLAndAfterAChange)
{
  // The 2 by 1 block has its centre at (1, 0.5) and the other at (0.5, 1.5). Weighted by area,
  // that is (2 * 1 + 1 * 0.5) / 3 = 5/6 for x, and the same for y.
  const std::vector<P2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  QorGeRing ring(ell);
  EXPECT_NEAR(ring.area(), 3.0, 1e-12);
  EXPECT_TRUE(ring.centroid().isEqualTo(P2(5.0 / 6, 5.0 / 6), KyGeTol(1e-9, 1e-9)));
  // Reversed, the area is negative. The sign must cancel in the division, or the centroid would
  // land on the opposite side of the origin.
  const QorGeRing reversed(std::vector<P2>(ell.rbegin(), ell.rend()));
  EXPECT_TRUE(reversed.centroid().isEqualTo(P2(5.0 / 6, 5.0 / 6), KyGeTol(1e-9, 1e-9)));
  // Moved, the ring measures again rather than keeping what it read before.
  KyGeMatrix2d move;
  // Area and centroid were both read above, so a cache that survived the transform would show up
  // as the unmoved centroid.
  ASSERT_EQ(ring.transformBy2d(move.setToTranslation(KyGeVector2d(10, 0))), Kymo::eOk);
  EXPECT_TRUE(ring.centroid().isEqualTo(P2(10 + 5.0 / 6, 5.0 / 6), KyGeTol(1e-9, 1e-9)));
  // Doubling about (10, 0) multiplies the area by four, from 3 to 12.
  ASSERT_EQ(ring.transformBy2d(move.setToScaling(2, P2(10, 0))), Kymo::eOk);
  EXPECT_NEAR(ring.area(), 12.0, 1e-9);
}

// A copy measures as its original, whether or not the original had measured itself yet.
TEST_F(QorGeRingTest, CopiesKeepTheirMeasures)
{
  // Run with and without a prior measurement, so that both a filled and an unfilled cache are
  // copied.
  for (bool measured : {false, true}) {
    SCOPED_TRACE(measured ? "measured" : "unmeasured");
    const QorGeRing ell({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    if (measured)
      ell.centroid();
    QorGeRing copy;
    ASSERT_EQ(copy.copyFrom(&ell), Kymo::eOk);
    EXPECT_NEAR(copy.area(), 3.0, 1e-12);
    EXPECT_TRUE(copy.centroid().isEqualTo(P2(5.0 / 6, 5.0 / 6), KyGeTol(1e-9, 1e-9)));
  }
  QorGeRing ring;
  QorGeCompCurve2d path;
  path.addPoints({{0, 0}, {1, 0}});
  // The source is a plain path and not a ring, so the copy is refused by status.
  EXPECT_EQ(ring.copyFrom(&path), Kymo::eInvalidInput);
}

// A piece cut from a ring is an open path from one cut to the other: it does
// not close itself as a ring would.
TEST_F(QorGeRingTest, APieceOfARingIsAnOpenPath)
{
  const QorGeRing square(qorGeTestSquare(0, 0, 1));
  // From halfway along segment 0 to halfway along segment 2: half the bottom, the whole right side
  // and half the top, which makes three segments of length 0.5 + 1 + 0.5 = 2.
  const auto piece = square.getSubCurve(0, 0.5, 2, 0.5);
  ASSERT_NE(piece, nullptr);
  // A ring built from these pieces would add a closing side, so the result has to be of the plain
  // path type.
  EXPECT_EQ(dynamic_cast<const QorGeRing*>(piece.get()), nullptr);
  EXPECT_FALSE(piece->isClosed());
  EXPECT_EQ(piece->numSegments(), 3);
  EXPECT_TRUE(piece->startPoint().isEqualTo(P2(0.5, 0)));
  EXPECT_TRUE(piece->endPoint().isEqualTo(P2(0.5, 1)));
  EXPECT_NEAR(piece->length(), 2.0, 1e-12);
}

TEST_F(QorGeRingTest, InsideIsDecidedByTheFirstMidpointOffTheBoundary)
{
  const QorGeRing big(qorGeTestSquare(0, 0, 10));
  // Bottom midpoint on the big square's boundary, the next one inside or outside.
  EXPECT_TRUE(QorGeRing(qorGeTestSquare(2, 0, 2)).isInsideRing(big));
  // The bottom midpoint (10, 2) lies on the big square's right side and decides nothing. The next
  // one, (12, 4), is outside.
  EXPECT_FALSE(QorGeRing(qorGeTestSquare(8, 2, 4)).isInsideRing(big));
  EXPECT_TRUE(QorGeRing(qorGeTestSquare(2, 2, 2, true)).isInsideRing(big)) << "a hole inside";
}

TEST_F(QorGeRingTest, SegmentKindsNeedOneOrientation)
{
  int offset = -1;
  const QorGeRing ccw(qorGeTestSquare(0, 0, 1)), cw(qorGeTestSquare(0, 0, 1, true));
  // Both are four straight lines, so the opposite orientation is what prevents the match.
  EXPECT_FALSE(ccw.matchSegmentKinds(cw, offset));
  ASSERT_TRUE(ccw.matchSegmentKinds(QorGeRing(qorGeTestSquare(5, 5, 2)), offset));
  EXPECT_EQ(offset, 0);
  // Reset because the match before already left 0 here, which would hide a call that does not
  // write the offset.
  offset = -1;
  // Two rings without segments match, with offset 0.
  ASSERT_TRUE(QorGeRing().matchSegmentKinds(QorGeRing(), offset));
  EXPECT_EQ(offset, 0);
}

// Rings are added in list order, so the ring indices expected in the tests are positions in the
// given list.
std::unique_ptr<QorGeProfile> profileOf(const std::vector<std::vector<P2>>& rings)
{
  auto profile = std::make_unique<QorGeProfile>();
  for (const auto& points : rings)
    profile->addRing(std::make_unique<QorGeRing>(points));
  return profile;
}

TEST_F(QorGeRingTest, ProfileMeasuresAndClassification)
{
  const QorGeProfile empty;
  P2 upperLeft, lowerRight;
  // With no rings there is nothing to measure, and both corners come back at the origin instead of
  // as an inverted box.
  empty.getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(0, 0)));
  EXPECT_EQ(empty.classifyPoint(P2(0, 0)), QorGeProfile::kOutside);
  EXPECT_TRUE(empty.isValid(true));

  const auto holed = profileOf({qorGeTestSquare(0, 0, 10), qorGeTestSquare(2, 2, 2, true)});
  holed->getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(0, 10)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(10, 0)));
  // The hole's area counts negatively, 100 - 4, whereas its perimeter is added, 40 + 8.
  EXPECT_DOUBLE_EQ(holed->area(), 96.0);
  EXPECT_DOUBLE_EQ(holed->perimeter(), 48.0);
  // Code 0 is inside, 1 outside, 2 on a counter-clockwise and 3 on a clockwise boundary. The point
  // (3, 3) is in the hole and so outside the profile; the last point shows that 2e-10 off the side
  // no longer counts as on it.
  const struct {
    P2 point;
    int code;
  } cases[] = {{{3, 3}, 1}, {{5, 5}, 0}, {{10, 5}, 2}, {{2, 3}, 3}, {{10 + 2e-10, 5}, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(holed->classifyPoint(c.point), c.code) << c.point.x << "," << c.point.y;
  EXPECT_EQ(holed->ringRelation(QorGeRing(qorGeTestSquare(0, 0, 10))),
            QorGeProfile::kOnCcwBoundaries);
  // This ring lies wholly in the hole, between 2 and 4, so it is outside the profile although the
  // outer square surrounds it.
  EXPECT_EQ(holed->ringRelation(QorGeRing(qorGeTestSquare(2.5, 2.5, 1))),
            QorGeProfile::kRingOutside);
  EXPECT_EQ(holed->ringRelation(QorGeRing(qorGeTestSquare(6, 6, 1))), QorGeProfile::kRingInside);
  EXPECT_TRUE(holed->isValid(true));

  auto circle = std::make_unique<QorGeProfile>();
  circle->addRing(circleRing({0, 0}, 1, false));
  // The strict form rejects a ring made of one full-circle segment, and the other form accepts it.
  EXPECT_FALSE(circle->isValid(true));
  EXPECT_TRUE(circle->isValid(false));
  // The squares overlap between 5 and 10, so their sides intersect. That makes a profile invalid
  // even in the less strict form.
  const auto crossing = profileOf({qorGeTestSquare(0, 0, 10), qorGeTestSquare(5, 5, 10)});
  EXPECT_TRUE(crossing->ringsCross());
  EXPECT_FALSE(crossing->isValid(false));
  EXPECT_FALSE(profileOf({qorGeTestSquare(0, 0, 1), qorGeTestSquare(5, 5, 1)})->ringsCross());

  // The points go out along the x axis and back, so the box is 5 wide and 0 high and no factor can
  // bring it to a height of 2.
  auto flat = profileOf({{{0, 0}, {5, 0}, {0, 0}}});
  EXPECT_EQ(flat->scaleToSize(2, 2), Kymo::eInvalidInput); // no width to scale from
  auto sized = profileOf({qorGeTestSquare(0, 0, 2)});
  // Width and height are scaled separately, by 2 and by 0.5, so the area stays 4.
  ASSERT_EQ(sized->scaleToSize(4, 1), Kymo::eOk);
  EXPECT_DOUBLE_EQ(sized->area(), 4.0);

  ASSERT_TRUE(qorRemoveSmallestRing(*holed));
  EXPECT_EQ(holed->numRings(), 1);
  EXPECT_DOUBLE_EQ(holed->area(), 100.0);
  EXPECT_EQ(holed->ringAt(5), nullptr);
  EXPECT_EQ(holed->removeRingAt(5), Kymo::eInvalidIndex);
}

TEST_F(QorGeRingTest, ProfilesFileInBothFormats)
{
  auto source = profileOf({qorGeTestSquare(0, 0, 10), qorGeTestSquare(2, 2, 2, true)});
  source->ringAt(0)->addPoints({}); // nothing
  // A code other than 0 lets the check after reading tell that positions are filed with the
  // segments.
  source->ringAt(1)->segmentAt(0)->setPosition(5);
  KyDbQdfMemoryFiler native(KyDb::kUndoFiler, nullptr);
  ASSERT_EQ(source->qdfOutFields(&native), Kymo::eOk);
  // The same filer is read from next, so it has to go back to its start first.
  native.rewind();
  QorGeProfile fromNative;
  ASSERT_EQ(fromNative.qdfInFields(&native), Kymo::eOk);
  EXPECT_DOUBLE_EQ(fromNative.area(), 96.0);
  EXPECT_EQ(fromNative.ringAt(1)->segmentAt(0)->position(), 5);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(source->dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  QorGeProfile fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk);
  EXPECT_DOUBLE_EQ(fromDxf.area(), 96.0);
  // A DXF filer of the file kind is refused in both directions, with a different status for
  // writing and for reading, while the copy kind above works.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(source->dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_EQ(QorGeProfile().dxfInFields(&file), Kymo::eDxfNotSupported);

  // A damaged ring count is refused, never trusted for an allocation.
  std::vector<std::uint8_t> bytes = native.buffer();
  // The data is cut at a third, at a half and just three bytes before its end, so reading stops at
  // different depths of the structure.
  for (std::size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 3}) {
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, {bytes.data(), cut});
    QorGeProfile read;
    EXPECT_NE(read.qdfInFields(&in), Kymo::eOk) << cut;
    // The value is not checked: a profile whose reading failed must still be in a state that can
    // be measured.
    read.area();
  }
}

TEST_F(QorGeRingTest, ContainmentTreeOfNestedRings)
{
  // Outer square 0, hole 1 inside it, island 2 inside the hole, a separate square 3.
  const auto profile = profileOf({qorGeTestSquare(0, 0, 10), qorGeTestSquare(2, 2, 6, true),
                                  qorGeTestSquare(4, 4, 2), qorGeTestSquare(20, 0, 1)});
  QorGeProfileInfo tree(profile.get());
  EXPECT_EQ(tree.roots(), (std::vector<int>{0, 3}));
  // Depth counts steps below a root, here 0 to 1 to 2, so a profile of unnested rings has depth 0.
  EXPECT_EQ(tree.depth(), 2);
  EXPECT_EQ(tree.nodes()[0].children, std::vector<int>{1});
  EXPECT_EQ(tree.nodes()[1].children, std::vector<int>{2});
  EXPECT_TRUE(tree.nodes()[2].children.empty());
  tree.computeSolidGroups();
  tree.computeVoidGroups();
  // A solid group is a solid ring followed by the voids directly inside it. The island comes out
  // ahead of the square that surrounds it, so deeper groups precede their ancestors.
  EXPECT_EQ(tree.solidGroups(), (QorGeProfileInfo::Groups{{2}, {0, 1}, {3}}));
  // A void group is a hole followed by the solid rings directly inside it.
  EXPECT_EQ(tree.voidGroups(), (QorGeProfileInfo::Groups{{1, 2}}));
  QorGeProfileInfo::Groups walked;
  for (auto it = tree.newSolidGroupIterator(); !it->isDone(); it->next())
    walked.push_back(it->current());
  EXPECT_EQ(walked, tree.solidGroups());
  const auto voids = tree.newVoidGroupIterator();
  // There is one void group, so a single step exhausts the iterator. Past the end, current gives
  // an empty group.
  voids->next();
  EXPECT_TRUE(voids->isDone());
  EXPECT_TRUE(voids->current().empty());

  const QorGeProfileInfo empty;
  EXPECT_EQ(empty.depth(), 0);
  QorGeProfileInfo none;
  EXPECT_EQ(none.setProfile(nullptr), Kymo::eInvalidInput);
}

TEST_F(QorGeRingTest, ContainmentTreeOfRingsListedInnermostFirst)
{
  // Island 0 inside hole 1 inside square 2.
  const auto profile = profileOf(
      {qorGeTestSquare(4, 4, 2), qorGeTestSquare(2, 2, 6, true), qorGeTestSquare(0, 0, 10)});
  QorGeProfileInfo tree(profile.get());
  EXPECT_EQ(tree.roots(), std::vector<int>{2});
  EXPECT_EQ(tree.depth(), 2);
  EXPECT_EQ(tree.nodes()[2].children, std::vector<int>{1});
  EXPECT_EQ(tree.nodes()[1].children, std::vector<int>{0});
  // Whether a ring is void follows from its orientation: ring 1 is the clockwise one.
  EXPECT_FALSE(tree.nodes()[1].nonVoid);
  EXPECT_TRUE(tree.nodes()[0].nonVoid);
  tree.computeSolidGroups();
  tree.computeVoidGroups();
  // A group starts with its containing ring whatever the indices are, hence {2, 1} and not {1, 2}.
  EXPECT_EQ(tree.solidGroups(), (QorGeProfileInfo::Groups{{0}, {2, 1}}));
  EXPECT_EQ(tree.voidGroups(), (QorGeProfileInfo::Groups{{1, 0}}));

  // Set to another profile, nothing of the old tree stays.
  const auto single = profileOf({qorGeTestSquare(0, 0, 10)});
  // Setting a profile rebuilds the nodes and roots but leaves the groups empty, so the compute
  // calls have to be made again afterwards.
  EXPECT_EQ(tree.setProfile(single.get()), Kymo::eOk);
  EXPECT_EQ(tree.roots(), std::vector<int>{0});
  EXPECT_EQ(tree.nodes().size(), 1u);
  EXPECT_EQ(tree.depth(), 0);
  EXPECT_TRUE(tree.solidGroups().empty());
  EXPECT_TRUE(tree.voidGroups().empty());
  tree.computeSolidGroups();
  tree.computeVoidGroups();
  EXPECT_EQ(tree.solidGroups(), (QorGeProfileInfo::Groups{{0}}));
  EXPECT_TRUE(tree.voidGroups().empty());
}

TEST_F(QorGeRingTest, TheTreesDumpListsEachNodeAndItsChildren)
{
  const auto profile = profileOf({qorGeTestSquare(0, 0, 10), qorGeTestSquare(2, 2, 2, true)});
  const QorGeProfileInfo tree(profile.get());
  std::string printed;
  // Redirects the library's output into the local string. The lambda holds that string by
  // reference, so the former sink must be put back before the test returns.
  const KyutSink previous = kyutSetOutputSink([&](std::string_view text) { printed.append(text); });
  tree.dump();
  kyutSetOutputSink(previous);
  // The line of children appears just for nodes that have some, and areas are printed signed with
  // six decimals.
  EXPECT_EQ(printed, "\nProfile has 2 rings 1 roots"
                     "\n    Node 0 non-void ring area 100.000000"
                     "\n    Childs: 1"
                     "\n    Node 1 void ring area -4.000000");
}

TEST_F(QorGeRingTest, IdenticalRingsStillMakeATree)
{
  const auto profile = profileOf(
      {qorGeTestSquare(0, 0, 4), qorGeTestSquare(0, 0, 4), qorGeTestSquare(1, 1, 1, true)});
  const QorGeProfileInfo tree(profile.get());
  // Identical rings each count as inside the other, so without an order between them neither could
  // be a root.
  EXPECT_EQ(tree.roots(), std::vector<int>{0}); // the lower index contains the higher
  EXPECT_EQ(tree.nodes()[0].children, std::vector<int>{1});
  // The hole is inside both squares and is attached to the innermost, ring 1, giving a chain and
  // not two children of ring 0.
  EXPECT_EQ(tree.nodes()[1].children, std::vector<int>{2});
}

// Records the area of each ring it is shown and returns a failing status at the visit numbered
// failAt. Visits count from 1, because the area is stored before the comparison, so a failAt of 0
// lets the walk finish.
class CountingVisitor : public QorGeProfileInfoVisitor {
public:
  CountingVisitor(const QorGeProfileInfo& tree, int failAt)
      : QorGeProfileInfoVisitor(tree), mFailAt(failAt)
  {
  }
  Kymo::ErrorStatus visitRing(const QorGeRing& ring) override
  {
    visited.push_back(ring.area());
    return static_cast<int>(visited.size()) == mFailAt ? Kymo::ErrorStatus(5) : Kymo::eOk;
  }
  std::vector<double> visited;

private:
  int mFailAt;
};

TEST_F(QorGeRingTest, VisitorWalksDepthFirstAndStopsAtAStatus)
{
  const auto profile = profileOf(
      {qorGeTestSquare(0, 0, 10), qorGeTestSquare(2, 2, 6, true), qorGeTestSquare(20, 0, 1)});
  const QorGeProfileInfo tree(profile.get());
  CountingVisitor all(tree, 0);
  EXPECT_EQ(all.walk(), Kymo::eOk);
  // The first root comes with its hole before the second root is reached.
  EXPECT_EQ(all.visited, (std::vector<double>{100, -36, 1}));
  // Failing at the second visit stops the walk on the hole, and walk hands that same status back.
  CountingVisitor stops(tree, 2);
  EXPECT_EQ(stops.walk(), Kymo::ErrorStatus(5));
  EXPECT_EQ(stops.visited.size(), 2u); // not the remaining root either
}

} // namespace

namespace {

// Extrudes the profile 3 units along z, so an expected volume is the net area times 3. The face
// count and the negated flag are written just when the caller asks for them.
double volumeOf(const QorGeProfile& profile, int* faces = nullptr, bool* negated = nullptr)
{
  Formix::Body body;
  EXPECT_EQ(profile.extrude(body, KyGeVector3d(0, 0, 3), 0.01, 128), Kymo::eOk);
  if (faces)
    *faces = body.faceCount();
  if (negated)
    *negated = body.isNegated();
  return body.volume();
}

TEST_F(QorGeRingTest, ProfilesExtrudeToTheirVolumes)
{
  // Square, hole and island: three rings two deep, so the nesting method.
  const auto nested = profileOf(
      {qorGeTestSquare(0, 0, 10), qorGeTestSquare(2, 2, 6, true), qorGeTestSquare(4, 4, 2)});
  EXPECT_EQ(QorGeProfileInfo(nested.get()).depth(), 2);
  // The hole is taken off and the island in it added back: 68 * 3 = 204.
  EXPECT_NEAR(volumeOf(*nested), (100 - 36 + 4) * 3, 1e-6);
  EXPECT_NEAR(volumeOf(*profileOf({qorGeTestSquare(0, 0, 10), qorGeTestSquare(2, 2, 6, true)})),
              64 * 3, 1e-6);
  // Two squares with a hole each: depth 1, the plain method, the same solids.
  const auto twin = profileOf({qorGeTestSquare(0, 0, 10), qorGeTestSquare(2, 2, 6, true),
                               qorGeTestSquare(20, 0, 10), qorGeTestSquare(22, 2, 6, true)});
  // Each square with its hole has a net area of 64, so the two make 128 * 3 = 384.
  EXPECT_NEAR(volumeOf(*twin), 2 * 64 * 3, 1e-6);
  // Two identical squares and a hole: the tie-break keeps them in one tree.
  EXPECT_GT(volumeOf(*profileOf({qorGeTestSquare(0, 0, 4), qorGeTestSquare(0, 0, 4),
                                 qorGeTestSquare(1, 1, 2, true)})),
            0);

  bool negated = false;
  // A single clockwise ring has nothing to be cut from, so its prism comes out as a negated body.
  volumeOf(*profileOf({qorGeTestSquare(0, 0, 2, true)}), nullptr, &negated);
  EXPECT_TRUE(negated);
  QorGeProfile round;
  round.addRing(circleRing({0, 0}, 2, false));
  // The round side is made of flat facets, so the volume is compared with 12 pi to within 5
  // percent, about 1.9.
  EXPECT_NEAR(volumeOf(round), 4 * qorPi * 3, 0.05 * 4 * qorPi * 3);
  int faces = 0;
  // Extruding a profile without rings succeeds and leaves a body with no faces, unlike a ring
  // without segments, which is an error.
  EXPECT_EQ(volumeOf(QorGeProfile(), &faces), 0.0);
  EXPECT_EQ(faces, 0);
}

TEST_F(QorGeRingTest, ProfilesOfHolesOnlyAndRingsWithoutSegments)
{
  // Holes only: the first turned inside out, the others taken from it, so
  // the body stands for the space outside both prisms.
  bool negated = false;
  const auto holes = profileOf({qorGeTestSquare(0, 0, 2, true), qorGeTestSquare(5, 0, 1, true)});
  // The volume is reported as a positive 15 although the body is negated, so the flag must be read
  // to tell the two cases apart.
  EXPECT_NEAR(volumeOf(*holes, nullptr, &negated), (4 + 1) * 3, 1e-6);
  EXPECT_TRUE(negated);
  // Solids without holes are united, the later ones too.
  const auto solids =
      profileOf({qorGeTestSquare(0, 0, 2), qorGeTestSquare(5, 0, 1), qorGeTestSquare(0, 5, 3)});
  // The areas 4, 1 and 9 add up to 14, times 3 is 42. Dropping a later ring would show as a
  // smaller volume.
  EXPECT_NEAR(volumeOf(*solids, nullptr, &negated), (4 + 1 + 9) * 3, 1e-6);
  EXPECT_FALSE(negated);

  // A ring that gives no polygon fails the extrusion, alone or with others.
  Formix::Body body;
  QorGeProfile empty;
  empty.addRing(std::make_unique<QorGeRing>());
  EXPECT_EQ(empty.extrude(body, KyGeVector3d(0, 0, 3), 0.01, 128), Kymo::eInvalidInput);
  auto withEmptyHole = profileOf({qorGeTestSquare(0, 0, 2)});
  // The first ring is good here, so the failure must come from checking the later ring as well.
  withEmptyHole->addRing(std::make_unique<QorGeRing>());
  EXPECT_EQ(withEmptyHole->extrude(body, KyGeVector3d(0, 0, 3), 0.01, 128), Kymo::eInvalidInput);
  // Asking for the first ring of a profile that has none is an error, whereas extrude accepts such
  // a profile.
  EXPECT_EQ(qorExtrudeFirstRing(QorGeProfile(), KyGeVector3d(0, 0, 3), 0.01, 128, body),
            Kymo::eInvalidInput);
}

TEST_F(QorGeRingTest, OnlyBridgesBetweenTwoFacesLoseTheirMark)
{
  Formix::Body body = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1));
  Formix::Edge* between = body.faceList()->edgeLoop();
  // The test needs an edge with different faces on its two sides, which is the condition under
  // which the mark is to be cleared.
  ASSERT_NE(between->partner()->face(), between->face());
  between->setFlag(Formix::Edge::kBridgeFlag | Formix::Edge::kBridgeMarkFlag);
  // Marked but no bridge: left alone.
  Formix::Edge* marked = between->next();
  marked->setFlag(Formix::Edge::kBridgeMarkFlag);
  // Takes the mark off a bridge that separates two faces, while the bridge flag itself stays set.
  qorClearBridgeEdgeFlags(body);
  EXPECT_TRUE(between->isBridge());
  EXPECT_FALSE(between->hasFlag(Formix::Edge::kBridgeMarkFlag));
  EXPECT_TRUE(marked->hasFlag(Formix::Edge::kBridgeMarkFlag));

  // The bridges to a hole within one face keep theirs.
  auto holed = profileOf({qorGeTestSquare(0, 0, 10), qorGeTestSquare(2, 2, 2, true)});
  ASSERT_EQ(holed->extrude(body, KyGeVector3d(0, 0, 3), 0.01, 128), Kymo::eOk);
  int bridges = 0;
  Formix::Face* face = body.faceList();
  for (int i = 0; i < body.faceCount(); ++i, face = face->next()) {
    Formix::Edge* edge = face->edgeLoop();
    // Edges form a loop, so the walk ends on returning to the first edge, and a missing next edge
    // ends it as well.
    do {
      if (edge->isBridge()) {
        ++bridges;
        // A bridge that joins a hole to the outline of its face has that same face on both sides,
        // so its mark is kept.
        EXPECT_TRUE(edge->hasFlag(Formix::Edge::kBridgeMarkFlag));
      }
      edge = edge->next();
    } while (edge && edge != face->edgeLoop());
  }
  // Without any bridge the check in the loop would not have run at all, so their presence is
  // asserted too.
  EXPECT_GT(bridges, 0);
}

TEST_F(QorGeRingTest, FormixPolygons)
{
  QorGeFormixPolygon square4;
  ASSERT_TRUE(QorGeRing(qorGeTestSquare(0, 0, 1)).getFormixPolygon(0.1, 64, square4));
  // Four corners plus the first one repeated at the end. Straight sides carry no curve data, hence
  // the null entry.
  ASSERT_EQ(square4.points.size(), 5u);
  EXPECT_EQ(square4.points.back().x, square4.points.front().x);
  EXPECT_EQ(square4.data[0], nullptr);
  QorGeFormixPolygon circle;
  ASSERT_TRUE(circleRing({1, 1}, 2, true)->getFormixPolygon(0.1, 64, circle));
  // A full circle is given as one point whose data holds the circle, and not as a series of
  // corners.
  ASSERT_EQ(circle.points.size(), 1u);
  ASSERT_NE(circle.data[0], nullptr);
  EXPECT_EQ(circle.data[0]->circle().radius, 2.0);
  // The clockwise direction is expressed by a normal pointing down the z axis, while the radius
  // stays positive.
  EXPECT_EQ(circle.data[0]->circle().normal.z, -1.0);
  QorGeFormixPolygon none;
  EXPECT_FALSE(QorGeRing().getFormixPolygon(0.1, 64, none));
  // A deviation of 0 or less takes the drawing's facet settings, the
  // maximum given with it as well.
  double deviation = 0.0;
  int most = 0;
  // Replaces both zeros with the drawing's settings, which then give the reference value for the
  // comparisons below.
  qorGetFacetSettings(qorWorkingDatabase(), deviation, most);
  const auto approxOf = [](double d, int m) {
    QorGeFormixPolygon polygon;
    EXPECT_TRUE(circleRing({0, 0}, 2, false)->getFormixPolygon(d, m, polygon));
    // Returns -1 when there is no curve data to ask, which guards the access to the first entry.
    return polygon.data.empty() || !polygon.data[0] ? -1 : polygon.data[0]->approx();
  };
  const int drawings = approxOf(deviation, most);
  // The 3 must be ignored along with the deviation of 0. The later call with a tiny positive
  // deviation and the same 3 shows that it would make a difference.
  EXPECT_EQ(approxOf(0.0, 3), drawings);
  EXPECT_EQ(approxOf(-1.0, 3), drawings);
  EXPECT_NE(approxOf(1e-12, 3), drawings) << "the given settings would differ";

  // Faces join the body: one per ring that gives a polygon.
  Formix::Body body;
  EXPECT_TRUE(QorGeRing(qorGeTestSquare(0, 0, 1)).makeFormixFace(body, 0.1, 64));
  EXPECT_TRUE(circleRing({5, 5}, 1, false)->makeFormixFace(body, 0.1, 64));
  EXPECT_FALSE(QorGeRing().makeFormixFace(body, 0.1, 64));
  // The square and the circle add one face each, and the ring without segments adds none.
  EXPECT_EQ(body.faceCount(), 2);
}

} // namespace
