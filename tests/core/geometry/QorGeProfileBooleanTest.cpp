// QorGeProfileBooleanTest.cpp - union, intersection, difference and the
// left part of profiles: the table of known answers, the attributes the
// pieces keep, the clean-ups, and area identities on random shapes.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>

#include <geos_c.h>
#include <gtest/gtest.h>

#include "KyGeCircArc2d.h"
#include "KyGeLine2d.h"
#include "KyGeLineSeg2d.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"

namespace {

using P2 = KyGePoint2d;
using ProfilePtr = std::unique_ptr<QorGeProfile>;

// Brings in qorGeTestSetUp before each test and gives the tests one tolerance, 1e-9, to hand to
// the operations. The parameterised suites below derive from it to get both.
class QorGeProfileBooleanTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
  KyGeTol tol{1e-9, 1e-9};
};

// Each inner list becomes one ring, and all its segments get the same position code. Tests use
// that code to tell which operand a piece of a result came from, so operands that must be told
// apart need different codes.
ProfilePtr profileAtPosition(std::vector<std::vector<P2>> rings, int position = 0)
{
  auto profile = std::make_unique<QorGeProfile>();
  for (const auto& points : rings) {
    auto ring = std::make_unique<QorGeRing>(points);
    for (int i = 0; i < ring->numSegments(); ++i)
      ring->segmentAt(i)->setPosition(position);
    profile->addRing(std::move(ring));
  }
  return profile;
}

ProfilePtr square(double x, double y, double size, int position = 0)
{
  return profileAtPosition({qorGeTestSquare(x, y, size)}, position);
}

/// A counter-clockwise circle of two half arcs.
ProfilePtr circle(const P2& c, double r)
{
  // Each arc is given by start, a point on the way, and end: right over the top to the left, then
  // left under the bottom to the right. The second must start where the first ends for the ring to
  // close.
  auto ring = std::make_unique<QorGeRing>();
  ring->addSegment(
      qorGeTestArc(c + KyGeVector2d(r, 0), c + KyGeVector2d(0, r), c + KyGeVector2d(-r, 0)));
  ring->addSegment(
      qorGeTestArc(c + KyGeVector2d(-r, 0), c + KyGeVector2d(0, -r), c + KyGeVector2d(r, 0)));
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

// An operation with an empty result returns null, so null counts as area 0 and the area sums can
// include it.
double areaOf(const ProfilePtr& profile)
{
  return profile ? profile->area() : 0.0;
}

enum class Op { kUnion, kIntersection, kDifference };

ProfilePtr apply(Op op, const QorGeProfile& a, const QorGeProfile& b, const KyGeTol& tol)
{
  switch (op) {
  case Op::kUnion:
    return a.unionWith(b, tol);
  case Op::kIntersection:
    return a.intersectWith(b, tol);
  case Op::kDifference:
    // The difference is returned after the switch, so that every path through the function ends in
    // a return.
    break;
  }
  return a.subtract(b, tol);
}

// Operands are stored as makers because a unique_ptr cannot be copied, while the test framework
// copies its parameters. It also means they are built inside the running test, after SetUp, and
// not while the static table is initialised.
struct TableCase {
  const char* name;
  ProfilePtr (*a)();
  ProfilePtr (*b)();
  Op op;
  int rings; // -1: null result
  double area;
};

// The areas follow from the shapes. Squares of area 4 overlapping in a unit square give 4 + 4 - 1
// = 7 united and 4 - 1 = 3 subtracted. The square at the origin covers a quarter of the unit
// circle, which leaves three quarters of pi outside it.
const TableCase kTable[] = {
    {"overlapUnion", [] { return square(0, 0, 2); }, [] { return square(1, 1, 2); }, Op::kUnion, 1,
     7},
    {"overlapIntersection", [] { return square(0, 0, 2); }, [] { return square(1, 1, 2); },
     Op::kIntersection, 1, 1},
    {"overlapDifference", [] { return square(0, 0, 2); }, [] { return square(1, 1, 2); },
     Op::kDifference, 1, 3},
    {"sharedEdgeUnion", [] { return square(0, 0, 2); }, [] { return square(2, 0, 2); }, Op::kUnion,
     1, 8},
    {"apartIntersection", [] { return square(0, 0, 1); }, [] { return square(5, 5, 1); },
     Op::kIntersection, -1, 0},
    {"apartUnion", [] { return square(0, 0, 1); }, [] { return square(5, 5, 1); }, Op::kUnion, 2,
     2},
    {"apartDifference", [] { return square(0, 0, 1); }, [] { return square(5, 5, 1); },
     Op::kDifference, 1, 1},
    {"containedMinusContainer", [] { return square(1, 1, 1); }, [] { return square(0, 0, 3); },
     Op::kDifference, -1, 0},
    {"hole", [] { return square(0, 0, 2); }, [] { return square(0.5, 0.5, 1); }, Op::kDifference, 2,
     3},
    {"sameWayEdgeUnion", [] { return square(0, 0, 2); },
     [] {
       // From x = 1 to 2 this shape's bottom and top lie on those of the square and run the same
       // way. The union is 3 wide and 2 high, area 6.
       return profileAtPosition({{{1, 0}, {3, 0}, {3, 2}, {1, 2}}});
     },
     Op::kUnion, 1, 6},
    {"identicalIntersection", [] { return square(0, 0, 2); }, [] { return square(0, 0, 2); },
     Op::kIntersection, 1, 4},
    {"circleUnionSquare", [] { return circle(P2(0, 0), 1); }, [] { return square(0, 0, 2); },
     Op::kUnion, 1, 4 + 0.75 * std::numbers::pi},
    {"circleMinusSquare", [] { return circle(P2(0, 0), 1); }, [] { return square(0, 0, 2); },
     Op::kDifference, 1, 0.75 * std::numbers::pi},
};

class QorGeProfileBooleanTable : public QorGeProfileBooleanTest,
                                 public ::testing::WithParamInterface<TableCase> {};

TEST_P(QorGeProfileBooleanTable, RingsAndArea)
{
  const TableCase& c = GetParam();
  const ProfilePtr a = c.a(), b = c.b();
  const ProfilePtr result = apply(c.op, *a, *b, tol);
  // An empty result is a null pointer and not a profile without rings, so nothing further can be
  // read from it.
  if (c.rings < 0) {
    EXPECT_EQ(result, nullptr);
    return;
  }
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->numRings(), c.rings);
  EXPECT_NEAR(result->area(), c.area, 1e-9);
  EXPECT_TRUE(result->isValid(false));
  // The operands are never changed.
  EXPECT_NEAR(a->area(), c.a()->area(), 0);
  // No piece of the result may still carry an operand mark.
  for (int r = 0; r < result->numRings(); ++r)
    for (int i = 0; i < result->ringAt(r)->numSegments(); ++i)
      EXPECT_FALSE(result->ringAt(r)->segmentAt(i)->hasOperandMark());
}

// The case name becomes part of the test name, so names in a table must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, QorGeProfileBooleanTable, ::testing::ValuesIn(kTable),
                         [](const auto& info) { return std::string(info.param.name); });

// Many profiles at once: tiles that meet edge to edge lose the edges they
// share; any overlap, containment or part-shared edge unites the slow way,
// with the same answer.
struct UnionOfAllCase {
  const char* name;
  std::vector<ProfilePtr> (*profiles)();
  int rings; // -1: null result
  double area;
};

// Takes makers and not finished profiles, because the elements of an initializer list are const
// and a unique_ptr cannot be moved out of them.
std::vector<ProfilePtr> profiles(std::initializer_list<ProfilePtr (*)()> makers)
{
  std::vector<ProfilePtr> made;
  for (auto make : makers)
    made.push_back(make());
  return made;
}

/// The eight unit squares about the middle one of a three by three block.
std::vector<ProfilePtr> squaresAboutAHole()
{
  // The middle square is left out, so the union has two rings, the outer border and the hole, and
  // an area of 9 - 1 = 8.
  std::vector<ProfilePtr> made;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      if (x != 1 || y != 1)
        made.push_back(square(x, y, 1));
  return made;
}

const UnionOfAllCase kUnionOfAll[] = {
    {"nothing", [] { return std::vector<ProfilePtr>{}; }, -1, 0},
    {"aRowOfSquaresSharingEdges",
     [] {
       return profiles({[] { return square(0, 0, 2); }, [] { return square(2, 0, 2); },
                        [] { return square(4, 0, 2); }});
     },
     1, 12},
    {"squaresAboutAHoleKeepIt", squaresAboutAHole, 2, 8},
    {"aClockwiseTileSharesItsEdgeRunBack",
     [] {
       // A clockwise second tile runs the shared edge x = 2 upward, just as the first tile does.
       // The two copies are therefore not opposite as they stand, yet the edge must still vanish.
       return profiles({[] { return square(0, 0, 2); },
                        [] { return profileAtPosition({qorGeTestSquare(2, 0, 2, true)}); }});
     },
     1, 8},
    {"endsApartByLessThanTheToleranceMeet",
     [] {
       return profiles({[] { return square(0, 0, 2); },
                        [] {
                          // The corners miss those of the first square by 1e-12, far less than the
                          // tolerance of 1e-9, so the edges must still be taken as shared.
                          return profileAtPosition({{{2 + 1e-12, 0}, {4, 0}, {4, 2}, {2, 2 - 1e-12}}});
                        }});
     },
     1, 8},
    {"apartSquaresStayTwo",
     [] { return profiles({[] { return square(0, 0, 1); }, [] { return square(5, 5, 1); }}); }, 2,
     2},
    {"aSquareInsideAnotherIsNoHole",
     [] { return profiles({[] { return square(0, 0, 3); }, [] { return square(1, 1, 1); }}); }, 1,
     9},
    {"overlappingSquares",
     [] { return profiles({[] { return square(0, 0, 2); }, [] { return square(1, 1, 2); }}); }, 1,
     7},
    {"anEdgeSharedInPart",
     [] {
       // The second tile's left edge runs from y = -1 to 3 and the first tile's right edge only
       // from 0 to 2, so the edges do not match end to end. The areas add up to 4 + 8 = 12.
       return profiles({[] { return square(0, 0, 2); },
                        [] { return profileAtPosition({{{2, -1}, {4, -1}, {4, 3}, {2, 3}}}); }});
     },
     1, 12},
    {"oneSquareTwice",
     [] { return profiles({[] { return square(0, 0, 2); }, [] { return square(0, 0, 2); }}); }, 1,
     4},
    {"aTileWithAHole",
     [] {
       // The tolerance is spelled out because a lambda used as a plain function pointer captures
       // nothing and cannot reach the fixture's member.
       return profiles({[] { return square(0, 0, 2)->subtract(*square(0.5, 0.5, 1), KyGeTol{1e-9, 1e-9}); },
                        [] { return square(2, 0, 2); }});
     },
     2, 7},
    {"aCircleBesideASquare",
     [] { return profiles({[] { return circle(P2(0, 0), 1); }, [] { return square(5, 5, 1); }}); },
     2, 1 + std::numbers::pi},
    {"halvesOfACircleShareTheirDiameter",
     [] {
       // The arc is closed by a straight line from its end back to its start. The two halves run
       // that diameter in opposite directions, so it drops out and a full circle of area pi is
       // left.
       const auto half = [](const P2& from, const P2& through, const P2& to) {
         auto ring = std::make_unique<QorGeRing>();
         ring->addSegment(qorGeTestArc(from, through, to));
         ring->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(to, from)));
         auto profile = std::make_unique<QorGeProfile>();
         profile->addRing(std::move(ring));
         return profile;
       };
       std::vector<ProfilePtr> made;
       made.push_back(half({1, 0}, {0, 1}, {-1, 0}));
       made.push_back(half({-1, 0}, {0, -1}, {1, 0}));
       return made;
     },
     1, std::numbers::pi},
};

class QorGeProfileUnionOfAll : public QorGeProfileBooleanTest,
                               public ::testing::WithParamInterface<UnionOfAllCase> {};

TEST_P(QorGeProfileUnionOfAll, RingsAndArea)
{
  const UnionOfAllCase& c = GetParam();
  // The union takes over the profiles it is given, so the case makes a fresh list for the call.
  const ProfilePtr result = QorGeProfile::unionOfAll(c.profiles(), tol);
  if (c.rings < 0) {
    EXPECT_EQ(result, nullptr);
    return;
  }
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->numRings(), c.rings);
  EXPECT_NEAR(result->area(), c.area, 1e-9);
  EXPECT_TRUE(result->isValid(false));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorGeProfileUnionOfAll, ::testing::ValuesIn(kUnionOfAll),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGeProfileBooleanTest, TilesKeepTheAttributesOfTheEdgesLeft)
{
  std::vector<ProfilePtr> tiles;
  tiles.push_back(square(0, 0, 2, 3));
  tiles.push_back(square(2, 0, 2, 5));
  const ProfilePtr united = QorGeProfile::unionOfAll(std::move(tiles), tol);
  ASSERT_NE(united, nullptr);
  ASSERT_EQ(united->numRings(), 1);
  const QorGeRing& ring = *united->ringAt(0);
  // Each square has four edges and loses the shared one, which leaves three a side. The middle of
  // each remaining edge lies clearly left or right of x = 2, and that tells which tile it came
  // from. The bottom edges meeting at (2,0) stay two segments, each with its own code.
  int left = 0, right = 0;
  for (int i = 0; i < ring.numSegments(); ++i) {
    const QorGeSegment2d& segment = *ring.segmentAt(i);
    const double x = (segment.startPoint().x + segment.endPoint().x) / 2;
    (x < 2 ? left : right) += 1;
    EXPECT_EQ(segment.position(), x < 2 ? 3 : 5) << "at x " << x;
  }
  EXPECT_EQ(left, 3);
  EXPECT_EQ(right, 3);
}

TEST_F(QorGeProfileBooleanTest, HoleRingIsClockwiseAndApartUnionCopiesBoth)
{
  const ProfilePtr holed = square(0, 0, 2)->subtract(*square(0.5, 0.5, 1), tol);
  ASSERT_NE(holed, nullptr);
  // Each clockwise ring adds 1. A total of 1 means that the hole runs clockwise and the outer ring
  // does not.
  int clockwise = 0;
  for (int r = 0; r < holed->numRings(); ++r)
    clockwise += holed->ringAt(r)->isClockwise();
  EXPECT_EQ(clockwise, 1);
  const ProfilePtr apart = square(0, 0, 1)->unionWith(*square(5, 5, 1), tol);
  ASSERT_EQ(apart->numRings(), 2);
  // The rings keep the order of the operands, so the second one belongs to the square at x = 5.
  EXPECT_DOUBLE_EQ(apart->ringAt(1)->startPoint().x, 5.0);
}

// Pieces keep the position code of the segment they lie on; on edges the
// two operands share the same way, the first operand's wins.
TEST_F(QorGeProfileBooleanTest, PiecesCarryTheirSourceAttributes)
{
  const ProfilePtr a = square(0, 0, 2, 2);
  const ProfilePtr b = profileAtPosition({{{1, 0}, {3, 0}, {3, 2}, {1, 2}}}, 5);
  // This is the edge from (3,0) to (3,2). It lies wholly outside the first operand and survives in
  // one piece, so exactly one hidden segment is expected in the result.
  b->ringAt(0)->segmentAt(1)->setVisible(false);
  const ProfilePtr u = a->unionWith(*b, tol);
  ASSERT_NE(u, nullptr);
  const QorGeRing& ring = *u->ringAt(0);
  int fromA = 0, fromB = 0, hidden = 0;
  for (int i = 0; i < ring.numSegments(); ++i) {
    const QorGeSegment2d& s = *ring.segmentAt(i);
    const P2 mid = s.midPoint();
    // Selects pieces on the bottom whose middle is at x = 1 or less. The uncut bottom from (0,0)
    // to (2,0) has its middle at exactly 1, and the 1e-9 margin lets it in.
    if (mid.x < 1.0 + 1e-9 && mid.x > -1e-9 && mid.y > -1e-9 && mid.y < 1e-9) {
      EXPECT_EQ(s.position(), 2) << "coincident piece keeps the first operand's code";
    }
    (s.position() == 2 ? fromA : fromB)++;
    hidden += !s.isVisible();
  }
  EXPECT_GT(fromA, 0);
  EXPECT_GT(fromB, 0);
  EXPECT_EQ(hidden, 1);
  // The bottom from (0,0) to (2,0) is one piece of A, not cut where B's edge began.
  bool wholeBottom = false;
  for (int i = 0; i < ring.numSegments(); ++i) {
    const QorGeSegment2d& s = *ring.segmentAt(i);
    wholeBottom |= s.startPoint().isEqualTo(P2(0, 0)) && s.endPoint().isEqualTo(P2(2, 0));
  }
  EXPECT_TRUE(wholeBottom);
}

// The exact result splits arcs where they turn vertical; the pieces of one
// source arc join up again.
TEST_F(QorGeProfileBooleanTest, PiecesOfOneSourceArcJoinUp)
{
  // These arcs start at the bottom and top, so each turns vertical halfway, at (1,0) and (-1,0).
  // The square contains the whole disc, so without joining the result would have four segments
  // instead of two.
  auto ring = std::make_unique<QorGeRing>();
  ring->addSegment(qorGeTestArc(P2(0, -1), P2(1, 0), P2(0, 1)));
  ring->addSegment(qorGeTestArc(P2(0, 1), P2(-1, 0), P2(0, -1)));
  QorGeProfile disc;
  disc.addRing(std::move(ring));
  const ProfilePtr inside = disc.intersectWith(*square(-2, -2, 4), tol);
  ASSERT_NE(inside, nullptr);
  ASSERT_EQ(inside->numRings(), 1);
  EXPECT_EQ(inside->ringAt(0)->numSegments(), 2);
  EXPECT_NEAR(inside->area(), std::numbers::pi, 1e-9);
}

TEST_F(QorGeProfileBooleanTest, ArcsStayArcs)
{
  const ProfilePtr u = circle(P2(0, 0), 1)->unionWith(*square(0, 0, 2), tol);
  ASSERT_NE(u, nullptr);
  // The upper half arc loses its part from (1,0) to (0,1) and the lower one is kept whole.
  // Straight segments return null from circularArc and are skipped.
  int arcs = 0;
  for (int i = 0; i < u->ringAt(0)->numSegments(); ++i) {
    const KyGeCircArc2d* arc = u->ringAt(0)->segmentAt(i)->circularArc();
    if (!arc)
      continue;
    ++arcs;
    EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
    EXPECT_FALSE(arc->isClockWise());
  }
  // Three quarters of the circle: the rest of each half arc, split where the
  // exact core turns vertical and joined again.
  EXPECT_EQ(arcs, 2);
}

TEST_F(QorGeProfileBooleanTest, TheCallersToleranceHoldsOnlyWhileItRuns)
{
  // gTol is shared state outside this fixture. An operation that left its own 1e-3 in place would
  // change the comparisons of later code, so the value is read before and compared after.
  const KyGeTol before = KyGeContext::gTol;
  const ProfilePtr u = square(0, 0, 2)->unionWith(*square(1, 1, 2), KyGeTol(1e-3, 1e-3));
  EXPECT_EQ(KyGeContext::gTol.equalPoint(), before.equalPoint());
  ASSERT_NE(u, nullptr);
  // Vertices within the installed tolerance merge: B's corners 1e-4 inside
  // A's edge leave no sliver.
  const ProfilePtr nearly = square(0, 0, 2)->unionWith(
      *profileAtPosition({{{1.9999, 0}, {4, 0}, {4, 2}, {1.9999, 2}}}), KyGeTol(1e-3, 1e-3));
  ASSERT_NE(nearly, nullptr);
  EXPECT_EQ(nearly->numRings(), 1);
}

TEST_F(QorGeProfileBooleanTest, FarFromTheOriginWorksNearIt)
{
  // At 1e7 a product of two coordinates is about 1e14, where neighbouring doubles lie 1/64 apart.
  // An area summed from such products can round by far more than the 1e-6 allowed here.
  const double far = 1e7;
  const ProfilePtr i = square(far, far, 2)->intersectWith(*square(far + 1, far + 1, 2), tol);
  ASSERT_NE(i, nullptr);
  EXPECT_NEAR(i->area(), 1.0, 1e-6);
}

// The line runs from one point towards the other, and the part on its left is kept. minX is the
// smallest x of that part and shows which side survived; it is not read when the result is null.
struct SliceCase {
  const char* name;
  P2 from, to;
  int rings;
  double minX;
};

// Going up at x = 1, left is the half from 0 to 1; going down, it is the half from 1 to 2. A line
// that misses the square keeps it whole when the square is on its left and gives null when it is
// on its right.
const SliceCase kSlices[] = {
    {"upward", {1, -5}, {1, 5}, 1, 0},
    {"downward", {1, 5}, {1, -5}, 1, 1},
    {"missesWithCornerLeft", {5, -5}, {5, 5}, 1, 0},
    {"missesWithCornerRight", {-5, -5}, {-5, 5}, -1, 0},
};

class QorGeProfileSlice : public QorGeProfileBooleanTest,
                          public ::testing::WithParamInterface<SliceCase> {};

TEST_P(QorGeProfileSlice, LeftPart)
{
  const SliceCase& c = GetParam();
  // KyGeLine2d takes a point and a direction, hence the difference. Its sign matters, as turning
  // it round would keep the other half.
  const ProfilePtr part = square(0, 0, 2, 3)->sliceByLine(KyGeLine2d(c.from, c.to - c.from));
  if (c.rings < 0) {
    EXPECT_EQ(part, nullptr);
    return;
  }
  ASSERT_NE(part, nullptr);
  ASSERT_EQ(part->numRings(), c.rings);
  P2 upperLeft, lowerRight;
  part->getExtents(upperLeft, lowerRight);
  EXPECT_NEAR(upperLeft.x, c.minX, 1e-12);
  // Only the lines at x = 1 pass through the square, so those cases expect half of its area of 4.
  const bool cut = c.from.x == 1;
  EXPECT_NEAR(part->area(), cut ? 2.0 : 4.0, 1e-12);
  // The cut edge is new; the rest keeps the profile's codes.
  int uncoded = 0;
  for (int i = 0; i < part->ringAt(0)->numSegments(); ++i)
    uncoded += part->ringAt(0)->segmentAt(i)->position() == 0;
  EXPECT_EQ(uncoded, cut ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorGeProfileSlice, ::testing::ValuesIn(kSlices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGeProfileBooleanTest, ShortSegmentsGoAndGapsAreBridged)
{
  QorGeRing ring;
  ring.addSegment(qorGeTestLine(P2(0, 0), P2(1, 0)));
  ring.addSegment(qorGeTestLine(P2(1, 0), P2(1, 1e-12)));
  ring.addSegment(qorGeTestLine(P2(1, 1e-12), P2(1, 1)));
  ring.addSegment(qorGeTestLine(P2(1, 1), P2(0, 1)));
  ring.addSegment(qorGeTestLine(P2(0, 1), P2(0, 0)));
  // The piece of 1e-12 goes, and the gap it leaves is too small to need a bridge, so five segments
  // become four.
  qorRemoveShortSegments(ring, 1e-9);
  EXPECT_EQ(ring.numSegments(), 4);
  EXPECT_TRUE(ring.isClosed());

  QorGeRing gap;
  gap.addSegment(qorGeTestLine(P2(0, 0), P2(1, 0)));
  gap.addSegment(qorGeTestLine(P2(1, 0), P2(1.0000001, 0.0000001)));
  gap.addSegment(qorGeTestLine(P2(1.0000001, 0.0000001), P2(1, 1)));
  gap.addSegment(qorGeTestLine(P2(1, 1), P2(0, 0)));
  gap.segmentAt(0)->setPosition(6);
  // The second segment is about 1.4e-7 long, under the limit of 1e-6, so it is removed. The gap it
  // leaves is still too wide to ignore, and a line takes its place, which keeps the count at four.
  // The bridge has the code 6 that was set on the segment before it.
  qorRemoveShortSegments(gap, 1e-6);
  ASSERT_EQ(gap.numSegments(), 4);
  const QorGeSegment2d& bridge = *gap.segmentAt(1);
  EXPECT_TRUE(bridge.startPoint().isEqualTo(P2(1, 0)));
  EXPECT_TRUE(bridge.endPoint().isEqualTo(P2(1.0000001, 0.0000001)));
  EXPECT_EQ(bridge.position(), 6);
  EXPECT_TRUE(gap.isContinuous());
}

TEST_F(QorGeProfileBooleanTest, AnArcIsShortByItsRadiusAsWellAsItsLength)
{
  // A bump of radius 0.2 is longer (0.63) than the 0.5 allowed, yet too
  // tight to keep: it goes, and a line closes the gap it leaves.
  QorGeRing ring;
  ASSERT_EQ(ring.addSegment(qorGeTestLine(P2(0, 0), P2(10, 0))), Kymo::eOk);
  ASSERT_EQ(ring.addSegment(qorGeTestLine(P2(10, 0), P2(10, 5))), Kymo::eOk);
  ASSERT_EQ(ring.addSegment(qorGeTestArc(P2(10, 5), P2(10.2, 5.2), P2(10, 5.4))), Kymo::eOk);
  ASSERT_EQ(ring.addSegment(qorGeTestLine(P2(10, 5.4), P2(10, 10))), Kymo::eOk);
  ASSERT_EQ(ring.addSegment(qorGeTestLine(P2(10, 10), P2(0, 0))), Kymo::eOk);
  ASSERT_NE(ring.segmentAt(2)->circularArc(), nullptr);
  qorRemoveShortSegments(ring, 0.5);
  // One segment is removed and one put in, so the count stays at five.
  ASSERT_EQ(ring.numSegments(), 5);
  for (int i = 0; i < ring.numSegments(); ++i)
    EXPECT_EQ(ring.segmentAt(i)->circularArc(), nullptr) << i;
  // The closing line is 0.4 long, itself under the limit of 0.5, and still has to stay: removing
  // it would open the ring again.
  EXPECT_TRUE(ring.segmentAt(2)->startPoint().isEqualTo(P2(10, 5)));
  EXPECT_TRUE(ring.segmentAt(2)->endPoint().isEqualTo(P2(10, 5.4)));
  EXPECT_TRUE(ring.isContinuous());
}

TEST_F(QorGeProfileBooleanTest, SplitByOuterRings)
{
  // Two solids with one hole each, listed one pair after the other. Each hole has to end up with
  // the solid around it, so the second part has an area of 16 - 1 = 15.
  const ProfilePtr two =
      profileAtPosition({qorGeTestSquare(0, 0, 4), qorGeTestSquare(1, 1, 1, true),
                         qorGeTestSquare(10, 0, 4), qorGeTestSquare(11, 1, 1, true)});
  std::vector<ProfilePtr> parts;
  qorSplitProfileByOuterRings(two.get(), parts);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->numRings(), 2);
  EXPECT_EQ(parts[1]->numRings(), 2);
  EXPECT_NEAR(parts[1]->area(), 15, 1e-12);
  parts.clear();
  // The temporary profile is destroyed at the end of this statement, so the part read below must
  // own its rings and not point into the source.
  qorSplitProfileByOuterRings(
      profileAtPosition({qorGeTestSquare(0, 0, 4), qorGeTestSquare(1, 1, 1, true)}).get(), parts);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->numRings(), 2);
  // A null profile adds nothing and leaves the list as it was.
  qorSplitProfileByOuterRings(nullptr, parts);
  EXPECT_EQ(parts.size(), 1u);
}

TEST_F(QorGeProfileBooleanTest, ProfileFromLooseCurves)
{
  // The curves are handed over and the vector comes back empty, so each call needs a new set. They
  // run clockwise on purpose, to show whether the orientation gets corrected.
  const auto lines = [] {
    std::vector<std::unique_ptr<KyGeCurve2d>> curves;
    const std::vector<P2> p = qorGeTestSquare(0, 0, 1, true);
    for (std::size_t i = 0; i < p.size(); ++i)
      curves.push_back(std::make_unique<KyGeLineSeg2d>(p[i], p[(i + 1) % p.size()]));
    return curves;
  };
  auto curves = lines();
  const ProfilePtr oriented = qorCreateProfileFromCurves(curves, true, false);
  ASSERT_NE(oriented, nullptr);
  EXPECT_TRUE(curves.empty());
  ASSERT_EQ(oriented->numRings(), 1);
  EXPECT_NEAR(oriented->ringAt(0)->area(), 1.0, 1e-12);
  curves = lines();
  // Without the orienting flag the sign of the area is left open, so only its size is checked.
  const ProfilePtr asTraced = qorCreateProfileFromCurves(curves, false, false);
  ASSERT_NE(asTraced, nullptr);
  EXPECT_NEAR(std::abs(asTraced->area()), 1.0, 1e-12);
  std::vector<std::unique_ptr<KyGeCurve2d>> none;
  EXPECT_EQ(qorCreateProfileFromCurves(none, true, true), nullptr);
}

// Nesting keeps a hole only inside a solid and a solid only inside none.
TEST_F(QorGeProfileBooleanTest, NestedLooseCurvesKeepHolesInsideSolidsOnly)
{
  std::vector<std::unique_ptr<KyGeCurve2d>> curves;
  // The modulo joins the last point back to the first, so each list becomes a closed loop of loose
  // segments.
  const auto addRing = [&](const std::vector<P2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
      curves.push_back(std::make_unique<KyGeLineSeg2d>(p[i], p[(i + 1) % p.size()]));
  };
  addRing(qorGeTestSquare(0, 0, 4));        // a solid
  addRing(qorGeTestSquare(1, 1, 1, true));  // a hole in it
  addRing(qorGeTestSquare(10, 0, 1, true)); // a hole in nothing
  addRing(qorGeTestSquare(2.5, 2.5, 1));    // a solid inside a solid
  const ProfilePtr nested = qorCreateProfileFromCurves(curves, false, true);
  ASSERT_NE(nested, nullptr);
  std::vector<double> areas;
  // Rounding makes the exact comparison of doubles below possible, and sorting makes it
  // independent of the order of the rings. Only the 4 by 4 solid (16) and its hole (-1) remain.
  for (int i = 0; i < nested->numRings(); ++i)
    areas.push_back(std::round(nested->ringAt(i)->area()));
  std::ranges::sort(areas);
  EXPECT_EQ(areas, (std::vector<double>{-1, 16}));
}

TEST_F(QorGeProfileBooleanTest, CrossingRingsResolveIntoSolidMinusHoles)
{
  const ProfilePtr crossing =
      profileAtPosition({qorGeTestSquare(0, 0, 4), qorGeTestSquare(3, 1, 2, true)});
  // Makes sure the rings do cross at first, or the check after the call would prove nothing.
  ASSERT_TRUE(crossing->ringsCross());
  qorResolveCrossingRings(crossing.get());
  EXPECT_FALSE(crossing->ringsCross());
  // The hole covers x from 3 to 5 and y from 1 to 3, so only its part up to x = 4 lies inside the
  // solid. That part is 1 by 2, an area of 2.
  EXPECT_NEAR(crossing->area(), 16 - 2, 1e-9);
  const ProfilePtr clean = square(0, 0, 1);
  qorResolveCrossingRings(clean.get());
  EXPECT_EQ(clean->numRings(), 1);
}

/// Random shapes: rectangles, convex polygons and circles, with a seed to replay.
ProfilePtr randomShape(std::mt19937& rng)
{
  std::uniform_real_distribution<double> coord(0, 10), size(0.5, 5);
  const P2 c(coord(rng), coord(rng));
  switch (rng() % 3) {
  case 0:
    // Each size is drawn on its own, so this is a general four-sided shape with two sides on the
    // axes through c. Sizes of at least 0.5 keep the corners apart and the order
    // counter-clockwise.
    return profileAtPosition(
        {{c, c + KyGeVector2d(size(rng), 0), c + KyGeVector2d(size(rng), size(rng)),
          c + KyGeVector2d(0, size(rng))}});
  case 1: {
    // Gives 3 to 8 corners. They are placed on a circle in order of angle, which makes the polygon
    // convex and counter-clockwise; the phase turns it by a random angle.
    const int n = 3 + static_cast<int>(rng() % 6);
    const double r = size(rng), phase = coord(rng);
    std::vector<P2> points;
    for (int i = 0; i < n; ++i) {
      const double a = phase + 2 * std::numbers::pi * i / n;
      points.push_back(c + KyGeVector2d(std::cos(a), std::sin(a)) * r);
    }
    return profileAtPosition({points});
  }
  default:
    return circle(c, size(rng));
  }
}

/// GEOS, an independent judge of the areas, on one-ring profiles whose
/// arcs become fine chords.
class GeosJudge {
public:
  GeosJudge() : mContext(GEOS_init_r()) {}
  ~GeosJudge() { GEOS_finish_r(mContext); }
  // The object owns its GEOS context and the destructor releases it. A copy would release the same
  // context a second time.
  GeosJudge(const GeosJudge&) = delete;
  GeosJudge& operator=(const GeosJudge&) = delete;

  double area(Op op, const QorGeProfile& a, const QorGeProfile& b) const
  {
    GEOSGeometry* ga = polygonOf(a);
    GEOSGeometry* gb = polygonOf(b);
    GEOSGeometry* result = op == Op::kUnion          ? GEOSUnion_r(mContext, ga, gb)
                           : op == Op::kIntersection ? GEOSIntersection_r(mContext, ga, gb)
                                                     : GEOSDifference_r(mContext, ga, gb);
    // GEOS returns null when an operation fails. The value then stays -1, which no area can be, so
    // the comparison in the test fails instead of passing by chance.
    double value = -1;
    if (result)
      GEOSArea_r(mContext, result, &value);
    for (GEOSGeometry* g : {ga, gb, result})
      if (g)
        GEOSGeom_destroy_r(mContext, g);
    return value;
  }

private:
  // Reads the first ring only, so it suits operands made of one ring and not results that have
  // holes.
  GEOSGeometry* polygonOf(const QorGeProfile& profile) const
  {
    std::vector<P2> points;
    const QorGeRing& ring = *profile.ringAt(0);
    for (int i = 0; i < ring.numSegments(); ++i) {
      const QorGeSegment2d& segment = *ring.segmentAt(i);
      points.push_back(segment.startPoint());
      if (!segment.circularArc())
        continue;
      KyGeInterval interval;
      segment.getInterval(interval);
      const double t0 = interval.lowerBound(), t1 = interval.upperBound();
      // The number of chords grows with the parameter range, 4096 for a full turn of 2 pi, so a
      // half arc gets about 2049. The added 1 keeps the divisor in the loop below above zero.
      const int steps = 1 + static_cast<int>(std::abs(t1 - t0) / (2 * std::numbers::pi) * 4096);
      // Starts at 1 because the start point is already in the list, and stops before the end
      // because the next segment adds that point as its own start.
      for (int k = 1; k < steps; ++k)
        points.push_back(segment.curve()->evalPoint(t0 + (t1 - t0) * k / steps));
    }
    // GEOS accepts a linear ring only if its last point repeats the first.
    points.push_back(points.front());
    GEOSCoordSequence* sequence =
        GEOSCoordSeq_create_r(mContext, static_cast<unsigned>(points.size()), 2);
    for (std::size_t i = 0; i < points.size(); ++i)
      GEOSCoordSeq_setXY_r(mContext, sequence, static_cast<unsigned>(i), points[i].x, points[i].y);
    // The linear ring takes over the sequence and the polygon takes over the ring, so the caller
    // destroys just the polygon.
    return GEOSGeom_createPolygon_r(mContext, GEOSGeom_createLinearRing_r(mContext, sequence),
                                    nullptr, 0);
  }

  GEOSContextHandle_t mContext;
};

// Tells the random test how closely the areas can agree, since chords only approximate an arc. It
// looks at the first ring only, which is the one GeosJudge reads.
bool hasArcs(const QorGeProfile& profile)
{
  const QorGeRing& ring = *profile.ringAt(0);
  for (int i = 0; i < ring.numSegments(); ++i)
    if (ring.segmentAt(i)->circularArc())
      return true;
  return false;
}

TEST_F(QorGeProfileBooleanTest, AreasAddUpOnRandomShapesAndAgreeWithGeos)
{
  // A run picks a new seed unless the variable sets one. The trace below prints the seed with any
  // failure, so that the same shapes can be produced again.
  const char* replay = std::getenv("QOR_GE_SEED");
  const unsigned seed = replay ? std::stoul(replay) : std::random_device{}();
  std::mt19937 rng(seed);
  const GeosJudge geos;
  for (int trial = 0; trial < 60; ++trial) {
    const ProfilePtr a = randomShape(rng), b = randomShape(rng);
    const ProfilePtr u = a->unionWith(*b, tol), i = a->intersectWith(*b, tol);
    const ProfilePtr d = a->subtract(*b, tol);
    SCOPED_TRACE(testing::Message()
                 << "seed " << seed << " (QOR_GE_SEED replays it) trial " << trial);
    ASSERT_NE(u, nullptr);
    // The overlap is counted once in each operand, so union plus intersection equals the sum of
    // both areas. The next check splits the first operand into what lies outside the second and
    // what lies inside. Both hold without knowing the shapes.
    EXPECT_NEAR(areaOf(u) + areaOf(i), a->area() + b->area(), 1e-7);
    EXPECT_NEAR(areaOf(d) + areaOf(i), a->area(), 1e-7);
    // Goes through pointers because the unique_ptrs cannot be copied into the list. An empty
    // intersection or difference is null and is skipped.
    for (const ProfilePtr* r : {&u, &i, &d}) {
      if (*r) {
        EXPECT_TRUE((*r)->isValid(false));
      }
    }
    // Chords lose about 1e-5 of a circle's area here; straight shapes agree exactly.
    const double near = hasArcs(*a) || hasArcs(*b) ? 1e-4 : 1e-7;
    EXPECT_NEAR(areaOf(u), geos.area(Op::kUnion, *a, *b), near);
    EXPECT_NEAR(areaOf(i), geos.area(Op::kIntersection, *a, *b), near);
    EXPECT_NEAR(areaOf(d), geos.area(Op::kDifference, *a, *b), near);
  }
}

} // namespace
