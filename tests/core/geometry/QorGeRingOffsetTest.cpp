// QorGeRingOffsetTest.cpp - rings and profiles offset by a distance: grown
// and shrunk squares, arcs with exact radii, collapse, bridging and refusal.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "KyGeCircArc2d.h"
#include "KyGeEllipArc2d.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"

namespace {

using P2 = KyGePoint2d;
using Rings = std::vector<std::unique_ptr<QorGeRing>>;

// Builds closed rings, offsets them by a signed distance, and checks the resulting rings by count,
// closure, extents and signed area. A positive distance moves a segment to the right of its
// direction of travel, so it grows a counter-clockwise ring and shrinks a clockwise one, which is
// how holes behave. Results are appended to a vector the test owns, and an offset that collapses
// or is refused adds nothing. The fixed cases build rings directly, while the table of known
// results goes through shapeRing and compares the text that fingerprint makes of the output.
class QorGeRingOffsetTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

// getExtents answers with the upper left and lower right corners, so the low y is read from
// lowerRight and the high y from upperLeft.
void expectBox(const QorGeRing& ring, double x0, double y0, double x1, double y1)
{
  P2 upperLeft, lowerRight;
  ring.getExtents(upperLeft, lowerRight);
  EXPECT_NEAR(upperLeft.x, x0, 1e-9);
  EXPECT_NEAR(lowerRight.y, y0, 1e-9);
  EXPECT_NEAR(lowerRight.x, x1, 1e-9);
  EXPECT_NEAR(upperLeft.y, y1, 1e-9);
}

// One lo and one hi serve both axes because the square keeps its diagonal on x = y. The area is
// signed, so a clockwise result is expected to be negative.
struct SquareCase {
  const char* name;
  bool clockwise;
  double distance;
  double lo, hi, area;
};

// The side changes by twice the distance: 10 + 2 gives 12 and area 144, 10 - 2 gives 8 and area
// 64. The clockwise rows use the same numbers with the sign of the distance and of the area turned
// round.
const SquareCase kSquares[] = {
    {"grow", false, 1, -1, 11, 144},
    {"shrink", false, -1, 1, 9, 64},
    {"clockwiseHoleShrinks", true, 1, 1, 9, -64},
    {"clockwiseHoleGrows", true, -1, -1, 11, -144},
};

class QorGeRingOffsetSquare : public QorGeRingOffsetTest,
                              public ::testing::WithParamInterface<SquareCase> {};

TEST_P(QorGeRingOffsetSquare, CornersMeetAgain)
{
  const SquareCase& c = GetParam();
  const QorGeRing ring(qorGeTestSquare(0, 0, 10, c.clockwise));
  Rings out;
  ring.offset(c.distance, out);
  ASSERT_EQ(out.size(), 1u);
  // Four segments mean that neighbouring sides were extended or trimmed to a common corner, with
  // no bridging piece put between them.
  EXPECT_EQ(out[0]->numSegments(), 4);
  EXPECT_TRUE(out[0]->isClosed());
  EXPECT_NEAR(out[0]->area(), c.area, 1e-9);
  expectBox(*out[0], c.lo, c.lo, c.hi, c.hi);
  // The ring itself is untouched.
  EXPECT_NEAR(ring.area(), c.clockwise ? -100 : 100, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorGeRingOffsetSquare, ::testing::ValuesIn(kSquares),
                         [](const auto& info) { return std::string(info.param.name); });

std::unique_ptr<QorGeRing> circleRing(double r)
{
  auto ring = std::make_unique<QorGeRing>();
  // Both halves run counter-clockwise, through the top and then the bottom, so the ring's area is
  // positive and a positive distance grows it.
  ring->addSegment(qorGeTestArc(P2(r, 0), P2(0, r), P2(-r, 0)));
  ring->addSegment(qorGeTestArc(P2(-r, 0), P2(0, -r), P2(r, 0)));
  return ring;
}

TEST_F(QorGeRingOffsetTest, ArcsTakeExactRadiiAndCollapse)
{
  const auto circle = circleRing(1);
  const QorGeRing& ring = *circle;
  Rings grown;
  ring.offset(0.5, grown);
  ASSERT_EQ(grown.size(), 1u);
  ASSERT_EQ(grown[0]->numSegments(), 2);
  // The offset of an arc is again an arc about the same centre, here with radius 1 + 0.5, and not
  // a chain of chords. The area below is therefore pi times 1.5 squared, which is 2.25 pi.
  EXPECT_DOUBLE_EQ(grown[0]->segmentAt(0)->circularArc()->radius(), 1.5);
  EXPECT_NEAR(grown[0]->area(), std::numbers::pi * 2.25, 1e-9);
  Rings collapsed;
  // Moving inwards by 1.5 passes the centre of a circle of radius 1, so no arc is left and no ring
  // is appended.
  ring.offset(-1.5, collapsed);
  EXPECT_TRUE(collapsed.empty());
}

// The short sides turn inside out and drop; the long sides no longer meet
// and are bridged.
TEST_F(QorGeRingOffsetTest, ThinRectangleIsBridged)
{
  const QorGeRing ring({{0, 0}, {10, 0}, {10, 1}, {0, 1}});
  Rings out;
  // The bottom side moves up from 0 to 0.6 and the top down from 1 to 0.4, so they pass each
  // other. A short side would have length 1 - 1.2 = -0.2, which is why it drops out.
  ring.offset(-0.6, out);
  ASSERT_EQ(out.size(), 1u);
  const QorGeRing& result = *out[0];
  EXPECT_TRUE(result.isClosed());
  ASSERT_EQ(result.numSegments(), 4);
  int horizontalAt06 = 0, horizontalAt04 = 0;
  for (int i = 0; i < 4; ++i) {
    const QorGeSegment2d& s = *result.segmentAt(i);
    // Skips the bridges, which join the two heights and so are not horizontal. The comparisons
    // below add 0 or 1 to the counters.
    if (std::abs(s.startPoint().y - s.endPoint().y) > 1e-12)
      continue;
    horizontalAt06 += std::abs(s.startPoint().y - 0.6) < 1e-12;
    horizontalAt04 += std::abs(s.startPoint().y - 0.4) < 1e-12;
  }
  EXPECT_EQ(horizontalAt06, 1);
  EXPECT_EQ(horizontalAt04, 1);
}

TEST_F(QorGeRingOffsetTest, ParallelNeighboursAtDifferentDistancesAreBridged)
{
  QorGeRing ring;
  // The repeated first point closes the ring, giving five segments: the bottom in two halves, then
  // right, top and left.
  ring.addPoints({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  Rings out;
  // One distance per segment, in segment order. The second half of the bottom moves 2 while its
  // collinear neighbour moves 1, so their offset lines are parallel and have no corner to meet at.
  ring.offsetSegments({1, 2, 1, 1, 1}, out);
  ASSERT_EQ(out.size(), 1u);
  // The five moved segments plus the one bridge at x = 5.
  EXPECT_EQ(out[0]->numSegments(), 6);
  EXPECT_TRUE(out[0]->isClosed());
  // The square from -1 to 11 has area 144, and the right half of the bottom reaches one unit lower
  // from x = 5 to x = 11, adding 6.
  EXPECT_NEAR(out[0]->area(), 12 * 12 + 6, 1e-9);
}

TEST_F(QorGeRingOffsetTest, OtherCurvesAndWrongCountsAreRefused)
{
  QorGeRing ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Rings out;
  // Two distances for four segments: the counts must agree, otherwise nothing is appended.
  ring.offsetSegments({1, 1}, out);
  EXPECT_TRUE(out.empty());
  QorGeRing ellipse;
  ellipse.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeEllipArc2d>(
      P2(0, 0), KyGeVector2d(1, 0), KyGeVector2d(0, 1), 2.0, 1.0, 0.0, std::numbers::pi)));
  // The line closes the half ellipse from (-2, 0) back to (2, 0), so it is the kind of curve and
  // not an open end that gets the ring refused.
  ellipse.addSegment(qorGeTestLine(P2(-2, 0), P2(2, 0)));
  ellipse.offset(0.1, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(QorGeRingOffsetTest, ProfileOffsetKeepsEveryRing)
{
  QorGeProfile profile;
  profile.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(0, 0, 10)));
  profile.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(4, 4, 2, true)));
  // One distance serves both rings. The outer square grows from side 10 to 11, while the clockwise
  // hole shrinks from side 2 to 1, hence 121 - 1 = 120.
  const std::unique_ptr<QorGeProfile> grown = profile.offset(0.5);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->numRings(), 2);
  EXPECT_NEAR(grown->area(), 11 * 11 - 1, 1e-9);
  // A profile without rings yields a null pointer, not an empty profile, so callers have to test
  // the result.
  EXPECT_EQ(QorGeProfile().offset(1), nullptr);
}

} // namespace

namespace {

/// A ring through the points, with the segment after each listed index an
/// arc through the given middle point.
std::unique_ptr<QorGeRing> shapeRing(const std::vector<P2>& points,
                                     const std::vector<std::pair<int, P2>>& arcs = {})
{
  auto ring = std::make_unique<QorGeRing>();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const P2& s = points[i];
    // The modulo joins the last point to the first, so the list must not repeat its first point.
    // For four points, segment 3 runs from point 3 to point 0.
    const P2& e = points[(i + 1) % points.size()];
    // An arc is looked up by the index of the point its segment starts at. Points without an entry
    // get a straight line.
    const auto arc =
        std::find_if(arcs.begin(), arcs.end(), [&](const auto& a) { return a.first == int(i); });
    ring->addSegment(arc == arcs.end() ? qorGeTestLine(s, e) : qorGeTestArc(s, arc->second, e));
  }
  return ring;
}

std::vector<P2> regularPolygon(int count, double radius)
{
  std::vector<P2> points;
  for (int i = 0; i < count; ++i) {
    // Angles increase from 0, so the polygon is counter-clockwise and starts at (radius, 0). The
    // first point is not repeated, as shapeRing closes the ring itself.
    const double angle = 2 * std::numbers::pi * i / count;
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  return points;
}

/// Each result ring as its segment count and its area to a millionth.
std::string fingerprint(const Rings& rings)
{
  std::string text;
  for (const auto& ring : rings) {
    // The longest items expected in the table, such as a four-digit count with a seven-digit area,
    // take about 20 characters, so they fit without being cut.
    char item[64];
    // The separator goes before each item but the first, so no rings give an empty string, which
    // is how a collapse is written in the table. The order of the rings is part of the text.
    std::snprintf(item, sizeof item, "%s%d:%.6f", text.empty() ? "" : " ", ring->numSegments(),
                  ring->area());
    text += item;
  }
  return text;
}

// The ring is made by a function, so it is built inside the test after SetUp has run, and not
// while the static table is being initialised.
struct KnownCase {
  const char* name;
  std::function<std::unique_ptr<QorGeRing>()> make;
  double distance;
  const char* result;
};

// Results read as segment count, colon, signed area, with a blank between rings. A negative area
// marks a clockwise ring, that is a hole in the result.
const KnownCase kKnown[] = {
    {"convexShrinks",
     [] {
       return shapeRing({{0, 0}, {10, 0}, {12, 6}, {4, 9}});
     },
     -1, "4:41.447999"},
    {"convexGrows",
     [] {
       return shapeRing({{0, 0}, {10, 0}, {12, 6}, {4, 9}});
     },
     1.5, "4:133.448311"},
    {"concaveShrinks",
     [] {
       // The arms go from 3 thick to 2 and from 10 long to 9, so the area is 9 * 2 + 2 * 7 = 32.
       return shapeRing({{0, 0}, {10, 0}, {10, 3}, {3, 3}, {3, 10}, {0, 10}});
     },
     -0.5, "6:32.000000"},
    {"concaveGrows",
     [] {
       // The L grows to 14 long with arms 7 thick: 14 * 7 + 7 * 7 = 147. The inner corner moves
       // from (3, 3) to (5, 5) and stays a single corner.
       return shapeRing({{0, 0}, {10, 0}, {10, 3}, {3, 3}, {3, 10}, {0, 10}});
     },
     2, "6:147.000000"},
    {"slotWithArcs",
     [] {
       // The straight part goes from 4 high to 3 and the end arcs from radius 2 to 1.5, giving 10
       // * 3 + 2.25 pi = 37.068583.
       return shapeRing({{0, 0}, {10, 0}, {10, 4}, {0, 4}}, {{1, {12, 2}}, {3, {-2, 2}}});
     },
     -0.5, "4:37.068583"},
    {"slotWithArcsGrows",
     [] {
       // Height 10 and end radius 5: 100 + 25 pi = 178.539816.
       return shapeRing({{0, 0}, {10, 0}, {10, 4}, {0, 4}}, {{1, {12, 2}}, {3, {-2, 2}}});
     },
     3, "4:178.539816"},
    {"narrowSpikeVanishes",
     [] {
       // The spike is 0.4 wide at its foot, less than twice the distance, so it goes and a box of
       // 8 by 3 remains.
       return shapeRing({{0, 0}, {10, 0}, {10, 5}, {5.2, 5}, {5, 20}, {4.8, 5}, {0, 5}});
     },
     -1, "5:24.000000"},
    {"neckSplitsInTwo",
     [] {
       // The neck is 1 high and loses 1 from either side, so it vanishes and the two 6 by 6 blocks
       // become separate 4 by 4 rings.
       return shapeRing({{0, 0},
                         {6, 0},
                         {6, 2.5},
                         {10, 2.5},
                         {10, 0},
                         {16, 0},
                         {16, 6},
                         {10, 6},
                         {10, 3.5},
                         {6, 3.5},
                         {6, 6},
                         {0, 6}});
     },
     -1, "6:16.000000 6:16.000000"},
    {"gapClosesAroundAHole",
     [] {
       // The slot is 1 wide along its whole depth and both walls move 1 towards each other, so it
       // closes completely and a single 12 by 12 outline is left.
       return shapeRing(
           {{0, 0}, {10, 0}, {10, 10}, {5.5, 10}, {5.5, 3}, {4.5, 3}, {4.5, 10}, {0, 10}});
     },
     1, "6:144.000000"},
    {"cavityKeepsItsHole",
     [] {
       // The entrance is 1 wide and closes, but the 4 by 4 cavity behind it only shrinks to 2 by
       // 2. It comes out as a second, clockwise ring of area -4 beside the 14 by 14 outline.
       return shapeRing({{0, 0},
                         {12, 0},
                         {12, 12},
                         {6.5, 12},
                         {6.5, 8},
                         {8, 8},
                         {8, 4},
                         {4, 4},
                         {4, 8},
                         {5.5, 8},
                         {5.5, 12},
                         {0, 12}});
     },
     1, "6:196.000000 6:-4.000000"},
    // A hole's arcs shrink as its lines do: the clockwise slot becomes the
    // counter-clockwise slot's shrunk outline, reversed.
    {"clockwiseSlotShrinksAsAHole",
     [] {
       return shapeRing({{0, 4}, {10, 4}, {10, 0}, {0, 0}}, {{1, {12, 2}}, {3, {-2, 2}}});
     },
     0.5, "4:-37.068583"},
    {"clockwiseCircleShrinks",
     [] {
       // Radius 1 becomes 0.5, and the clockwise run makes the area -0.25 pi = -0.785398.
       return shapeRing({{1, 0}, {-1, 0}}, {{0, {0, -1}}, {1, {0, 1}}});
     },
     0.5, "2:-0.785398"},
    {"clockwiseCircleCollapses",
     [] {
       return shapeRing({{1, 0}, {-1, 0}}, {{0, {0, -1}}, {1, {0, 1}}});
     },
     1.5, ""},
    // The rounded corner's arc collapses; the sides beside it meet directly.
    {"roundedCornerCollapses",
     [] {
       // The corner has radius 0.5 about (9.5, 0.5), and the square root of 0.125 is 0.5 times the
       // cosine of 45 degrees, so the middle point lies on that circle. An inward offset of 1
       // exceeds the radius.
       return shapeRing({{0, 0}, {9.5, 0}, {10, 0.5}, {10, 10}, {0, 10}},
                        {{1, {9.5 + std::sqrt(0.125), 0.5 - std::sqrt(0.125)}}});
     },
     -1, "4:64.000000"},
    {"manySidesShrink", [] { return shapeRing(regularPolygon(3000, 1000)); }, -10,
     "3000:3079072.674621"},
    {"manySidesCrossThemselves", [] { return shapeRing(regularPolygon(6000, 1000)); }, -10,
     "6000:3079074.388493"},
    {"manySidesGrow", [] { return shapeRing(regularPolygon(3000, 1000)); }, 10,
     "3000:3204736.357797"},
};

class QorGeRingOffsetKnown : public QorGeRingOffsetTest,
                             public ::testing::WithParamInterface<KnownCase> {};

// Results as the offset gave them before its containment tests went through
// an index: the rings, their segment counts and their areas.
TEST_P(QorGeRingOffsetKnown, KeepsItsResults)
{
  Rings rings;
  GetParam().make()->offset(GetParam().distance, rings);
  // One string comparison covers the number of rings, their order, their segment counts and their
  // signed areas.
  EXPECT_EQ(fingerprint(rings), GetParam().result);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGeRingOffsetKnown, ::testing::ValuesIn(kKnown),
                         [](const auto& info) { return std::string(info.param.name); });

// Offset rings slot into the offset ring's profile; rings already in the
// output are left as they were.
TEST_F(QorGeRingOffsetTest, ResultsJoinTheRingsProfile)
{
  QorGeProfile profile;
  profile.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(0, 0, 10)));
  Rings out;
  // A ring from elsewhere takes index 0 beforehand, so the offset result must be appended at index
  // 1 and leave this one alone.
  out.push_back(std::make_unique<QorGeRing>(qorGeTestSquare(20, 0, 1)));
  profile.ringAt(0)->offset(1, out);
  ASSERT_EQ(out.size(), 2u);
  // Checked first, since otherwise the comparison below would also hold for two null parents.
  ASSERT_NE(profile.ringAt(0)->parentImp(), nullptr);
  EXPECT_EQ(out[1]->parentImp(), profile.ringAt(0)->parentImp());
  // The ring that was there before has no parent, and offsetting into the same vector must not
  // give it one.
  EXPECT_EQ(out[0]->parentImp(), nullptr);
  EXPECT_NEAR(out[0]->area(), 1, 1e-12);
}

} // namespace
