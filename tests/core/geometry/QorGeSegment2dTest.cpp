// QorGeSegment2dTest.cpp - segment marks, bulges, transforms, scaling,
// reversal, merging of markers and filing in both formats.
#include <gtest/gtest.h>

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorDesc.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeExtents.h"
#include "QorGeSegment2d.h"
#include "QorGeTolerance.h"
#include "QorStreamKymo.h"

namespace {

using P2 = KyGePoint2d;

// GoogleTest builds a fresh fixture for each test and calls SetUp() before the body, so the shared
// geometry set-up is in place before the first segment is made.
class QorGeSegment2dTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

TEST_F(QorGeSegment2dTest, NewSegmentsAndMarks)
{
  QorGeSegment2d s(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0)));
  EXPECT_TRUE(s.isVisible());
  // Comparing the whole mark value, not one flag, also proves that a new segment carries no mark
  // besides the visible one.
  EXPECT_EQ(s.marks(), QorGeSegment2d::kVisibleMark);
  EXPECT_EQ(s.position(), 0);
  EXPECT_TRUE(s.isLine());
  s.setOperandMark(false); // clearing an unset mark changes nothing
  EXPECT_EQ(s.marks(), QorGeSegment2d::kVisibleMark);
  // Set twice on purpose of the check: a setter that toggled the bit would clear it again on the
  // second call.
  s.setDuplicateMark(true);
  s.setDuplicateMark(true);
  EXPECT_TRUE(s.hasDuplicateMark());
  // Hiding must take away the visible bit alone, so the duplicate mark set before is what remains.
  s.setVisible(false);
  EXPECT_EQ(s.marks(), QorGeSegment2d::kDuplicateMark);
  // Positions run from 0 to 7. The values just outside, 8 and -1, are refused with a status, and 7
  // is the last one accepted.
  EXPECT_EQ(s.setPosition(8), Kymo::eInvalidInput);
  EXPECT_EQ(s.setPosition(-1), Kymo::eInvalidInput);
  EXPECT_EQ(s.setPosition(7), Kymo::eOk);
  EXPECT_EQ(s.position(), 7);
}

TEST_F(QorGeSegment2dTest, ASegmentWithoutACurveMeasuresAndDescribesAsAPoint)
{
  const QorGeSegment2d empty;
  // A default-constructed segment owns no curve, so the calls below have to give an answer without
  // reading through a null pointer.
  ASSERT_EQ(empty.curve(), nullptr);
  EXPECT_EQ(empty.length(), 0.0);
  EXPECT_EQ(empty.midPoint(), empty.startPoint());
  QorDescInfo list;
  empty.describe(list);
  EXPECT_GT(list.length(), 0);
}

TEST_F(QorGeSegment2dTest, Bulges)
{
  // The bulge is the tangent of a quarter of the included angle, negative for clockwise arcs. A
  // half circle gives tan(180/4 degrees) = 1, a quarter circle tan(90/4 degrees), about 0.414. A
  // full circle starts and ends at the same point, so it has no chord to bulge from and reports 0,
  // as a line does.
  const struct {
    const char* name;
    std::unique_ptr<KyGeCurve2d> curve;
    double bulge;
  } cases[] = {
      {"halfCcw", std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 0.0, qorPi), 1.0},
      {"halfCw",
       std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 0.0, qorPi, KyGeVector2d::kXAxis, true),
       -1.0},
      {"quarter", std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 0.0, qorHalfPi),
       std::tan(qorPi / 8)},
      {"fullCircle", std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0), 0.0},
      {"line", std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0)), 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is const, so its unique_ptrs can't be moved out. The segment takes ownership of
    // its curve and therefore gets a copy.
    const QorGeSegment2d s(c.curve->copy());
    EXPECT_NEAR(s.bulge(), c.bulge, 1e-12);
  }
}

TEST_F(QorGeSegment2dTest, ScalingKeepsOrLosesTheCircle)
{
  // The three points give centre (2, 0) and radius 1. Scaling works from the origin, so the centre
  // moves as well and the middle (2, 1) lands on (4, 2).
  QorGeSegment2d even(std::make_unique<KyGeCircArc2d>(P2(1, 0), P2(2, 1), P2(3, 0)));
  ASSERT_EQ(even.scaleBy(2, 2), Kymo::eOk);
  ASSERT_NE(even.circularArc(), nullptr);
  EXPECT_TRUE(even.startPoint().isEqualTo(P2(2, 0)));
  EXPECT_TRUE(even.midPoint().isEqualTo(P2(4, 2)));
  EXPECT_TRUE(even.endPoint().isEqualTo(P2(6, 0)));

  QorGeSegment2d uneven(std::make_unique<KyGeCircArc2d>(P2(1, 0), P2(2, 1), P2(3, 0)));
  // Doubling x alone turns the circle into an ellipse about (4, 0) with half axes 2 and 1, which
  // is why the middle ends at (4, 1) and not at (4, 2).
  ASSERT_EQ(uneven.scaleBy(2, 1), Kymo::eOk);
  EXPECT_TRUE(uneven.isArc());              // still says arc...
  EXPECT_EQ(uneven.circularArc(), nullptr); // ...but circle data is not read from it
  EXPECT_EQ(uneven.curve()->type(), KyGe::kEllipArc2d);
  // A bulge can describe circular arcs only, so the elliptical one reports 0 like a line. Code
  // that needs a radius has to test circularArc() for null, because isArc() stays true.
  EXPECT_EQ(uneven.bulge(), 0.0);
  EXPECT_TRUE(uneven.startPoint().isEqualTo(P2(2, 0)));
  EXPECT_TRUE(uneven.endPoint().isEqualTo(P2(6, 0)));
  EXPECT_TRUE(uneven.midPoint().isEqualTo(P2(4, 1)));
}

TEST_F(QorGeSegment2dTest, TransformsThroughThreeDimensions)
{
  QorGeSegment2d line(std::make_unique<KyGeLineSeg2d>(P2(1, 0), P2(1, 3)));
  KyGeMatrix3d flatten;
  // Projecting along y drops the y coordinate: (1, 0) and (1, 3) both fall on (1, 0), which leaves
  // a line without length.
  flatten.setToProjection(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis),
                          KyGeVector3d::kYAxis);
  // The status is eOk even though the line collapses. The collapse mark is what tells the caller,
  // so checking the status alone is not enough.
  ASSERT_EQ(line.transformBy(flatten), Kymo::eOk);
  EXPECT_TRUE(line.hasCollapseMark());
  EXPECT_TRUE(line.endPoint().isEqualTo(P2(1, 3))); // the old geometry stays

  KyGeMatrix3d mirror;
  // Mirroring in the plane across y changes the sign of y. The ends lie on the x axis and stay
  // put, so a swap of start and end would show in the checks below.
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis));
  QorGeSegment2d arc(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(1, 1), P2(2, 0)));
  ASSERT_EQ(arc.transformBy(mirror), Kymo::eOk);
  EXPECT_TRUE(arc.midPoint().isEqualTo(P2(1, -1))); // on the mirrored side
  EXPECT_TRUE(arc.startPoint().isEqualTo(P2(0, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(P2(2, 0)));
}

TEST_F(QorGeSegment2dTest, ReverseTwiceRestores)
{
  QorGeSegment2d arc(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(1, 1), P2(2, 0)));
  const P2 s = arc.startPoint(); // fills the start cache only
  // At this moment one end has been read and the other has not. Reading both ends first would no
  // longer test a reversal with a half-filled cache.
  arc.reverse();
  EXPECT_TRUE(arc.endPoint().isEqualTo(s));
  EXPECT_TRUE(arc.startPoint().isEqualTo(P2(2, 0)));
  arc.reverse();
  EXPECT_TRUE(arc.startPoint().isEqualTo(s));
  EXPECT_TRUE(arc.endPoint().isEqualTo(P2(2, 0)));
  // Reversal exchanges the ends but leaves the shape alone, so the middle is still the top of the
  // arc.
  EXPECT_TRUE(arc.midPoint().isEqualTo(P2(1, 1)));
}

TEST_F(QorGeSegment2dTest, ExtentsCornerOrder)
{
  const QorGeSegment2d arc(std::make_unique<KyGeCircArc2d>(P2(0, 0), 2.0, 0.0, qorPi));
  P2 upperLeft, lowerRight;
  arc.getExtents(upperLeft, lowerRight);
  // The half circle covers x from -2 to 2 and y from 0 to 2. The corners come as (min x, max y)
  // and (max x, min y), not as minimum and maximum points.
  EXPECT_TRUE(upperLeft.isEqualTo(P2(-2, 2)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(2, 0)));
}

TEST_F(QorGeSegment2dTest, PointsOnALineStayWithinItsEnds)
{
  const QorGeSegment2d line(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(4, 0)));
  // (-1e-11, 0) lies past the start but within tolerance and counts as on. (5, 0) and (-1, 0) are
  // on the endless line yet beyond the ends, and (2, 1e-3) is too far to the side.
  const struct {
    P2 point;
    bool on;
  } cases[] = {{{2, 0}, true},  {{0, 0}, true},   {{4, 0}, true},    {{-1e-11, 0}, true},
               {{5, 0}, false}, {{-1, 0}, false}, {{2, 1e-3}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(line.isOn(c.point), c.on) << c.point.x << "," << c.point.y;
  // The tangent has unit length, although the line itself is 4 long.
  EXPECT_TRUE(line.tangentAt(0.3).isEqualTo(KyGeVector2d(1, 0)));
  EXPECT_NEAR(line.distanceTo(P2(2, 3)), 3.0, 1e-12);
  // Parameters run from 0 to 1 over the line, so 0.25 to 0.75 is half of its length 4.
  EXPECT_NEAR(line.lengthBetween(0.25, 0.75), 2.0, 1e-12);
  // Colinear means lying on the same endless line: the gap between x = 4 and x = 6 doesn't matter.
  // The arc shares both end points with the line and is still refused, asked from either side.
  const QorGeSegment2d along(std::make_unique<KyGeLineSeg2d>(P2(6, 0), P2(9, 0)));
  const QorGeSegment2d arc(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(2, 2), P2(4, 0)));
  EXPECT_TRUE(line.isColinearTo(along));
  EXPECT_FALSE(line.isColinearTo(arc));
  EXPECT_FALSE(arc.isColinearTo(line));
}

TEST_F(QorGeSegment2dTest, ArcBoxesTakeTheExtremePointsOnTheArc)
{
  // Radius 2 about (1, 1), from -45 to 45 degrees: round through angle 0.
  const QorGeSegment2d arc(std::make_unique<KyGeCircArc2d>(P2(1, 1), 2.0, -qorPi / 4, qorPi / 4));
  P2 upperLeft, lowerRight;
  arc.getExtents(upperLeft, lowerRight);
  // The ends sit at (1 + r, 1 - r) and (1 + r, 1 + r), with x about 2.41. The arc reaches (3, 1)
  // between them, so a box taken from the ends alone would be too narrow on the right.
  const double r = std::sqrt(2.0);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(1 + r, 1 + r)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(3, 1 - r)));
  // Clockwise from 90 to 0 degrees (measured clockwise from -y): the box of its quarter.
  const QorGeSegment2d cw(
      std::make_unique<KyGeCircArc2d>(P2(0, 2), P2(std::sqrt(2.0), std::sqrt(2.0)), P2(2, 0)));
  // Both points still hold the previous box here. getExtents has to overwrite them: merely growing
  // them would leave the lower right at x = 3.
  cw.getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(0, 2)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(2, 0)));
  // The same box again, now as minimum and maximum corners: (0, 0) takes its x from the upper left
  // and its y from the lower right.
  const QorGeExtents2d box = cw.extents();
  EXPECT_TRUE(box.minPoint().isEqualTo(P2(0, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(P2(2, 2)));
}

TEST_F(QorGeSegment2dTest, ThreeDimensionalTransformsOfLinesAndArcs)
{
  QorGeSegment2d line(std::make_unique<KyGeLineSeg2d>(P2(1, 0), P2(1, 3)));
  // A quarter turn about z maps (x, y) to (-y, x), so (1, 3) becomes (-3, 1).
  ASSERT_EQ(line.transformBy(KyGeMatrix3d::rotation(qorHalfPi, KyGeVector3d::kZAxis)), Kymo::eOk);
  EXPECT_FALSE(line.hasCollapseMark());
  EXPECT_TRUE(line.startPoint().isEqualTo(P2(0, 1)));
  EXPECT_TRUE(line.endPoint().isEqualTo(P2(-3, 1)));
  // Asks the curve itself, past the segment's own accessor, so that a segment and its curve that
  // disagree after the transform are noticed.
  EXPECT_TRUE(static_cast<const KyGeLineSeg2d*>(line.curve())->endPoint().isEqualTo(P2(-3, 1)));

  QorGeSegment2d doubled(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(1, 1), P2(2, 0)));
  ASSERT_EQ(doubled.transformBy(KyGeMatrix3d::scaling(2)), Kymo::eOk);
  EXPECT_TRUE(doubled.startPoint().isEqualTo(P2(0, 0)));
  EXPECT_TRUE(doubled.midPoint().isEqualTo(P2(2, 2)));
  EXPECT_TRUE(doubled.endPoint().isEqualTo(P2(4, 0)));
  // Seen from below (turned about x), a counter-clockwise arc runs clockwise.
  QorGeSegment2d turned(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(1, 1), P2(2, 0)));
  // Half a turn about x negates y and z. The middle goes from (1, 1) to (1, -1), while the ends
  // lie on the axis and must keep their order.
  ASSERT_EQ(turned.transformBy(KyGeMatrix3d::rotation(qorPi, KyGeVector3d::kXAxis)), Kymo::eOk);
  EXPECT_TRUE(turned.startPoint().isEqualTo(P2(0, 0)));
  EXPECT_TRUE(turned.midPoint().isEqualTo(P2(1, -1)));
  EXPECT_TRUE(turned.endPoint().isEqualTo(P2(2, 0)));
}

/// Keeps what a segment hands to the stream.
class SegmentStream : public QorStreamKymo {
public:
  // Records nothing, so a segment drawn through the 3D call would leave both lists empty and fail
  // the size checks.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void line2d(const KyGePoint2d& from, const KyGePoint2d& to) override
  {
    lines.push_back({from, to});
  }
  // Stores the bare pointer without owning it. It stays usable only while the segment that owns
  // the curve is alive.
  void curve2d(const KyGeCurve2d* curve) override { curves.push_back(curve); }
  std::vector<std::pair<P2, P2>> lines;
  std::vector<const KyGeCurve2d*> curves;
};

TEST_F(QorGeSegment2dTest, LinesDrawAsLinesAndArcsAsCurves)
{
  SegmentStream stream;
  const QorGeSegment2d line(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(4, 0)));
  const QorGeSegment2d arc(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(2, 2), P2(4, 0)));
  EXPECT_EQ(line.draw(stream), Kymo::eOk);
  EXPECT_EQ(arc.draw(stream), Kymo::eOk);
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_TRUE(stream.lines[0].second.isEqualTo(P2(4, 0)));
  ASSERT_EQ(stream.curves.size(), 1u);
  // Compares addresses: the arc must hand over its own curve, not a copy of it.
  EXPECT_EQ(stream.curves[0], arc.curve());

  // A line lists its kind, two points and its position; an arc one point more.
  QorDescInfo lineItems, arcItems;
  line.describe(lineItems);
  arc.describe(arcItems);
  EXPECT_EQ(arcItems.length(), lineItems.length() + 1);
  // Counted from the end, the kind stands fourth for a line (kind, two points, position) and fifth
  // for an arc with its extra point. The two entries must differ.
  EXPECT_NE(lineItems.value(lineItems.length() - 4), arcItems.value(arcItems.length() - 5));
}

TEST_F(QorGeSegment2dTest, MarkersMergeUpwards)
{
  QorGeCompSegment low, high;
  low.setMarker(3);
  high.setMarker(5);
  high.setPosition(2);
  // 5 is greater than 3, so the marker and the position are taken over together.
  low.mergeWith(high);
  EXPECT_EQ(low.marker(), 5);
  EXPECT_EQ(low.position(), 2);
  QorGeCompSegment other;
  other.setMarker(5);
  QorGeCompSegment lower;
  lower.setMarker(3);
  lower.setPosition(6);
  // The lower marker 3 loses against 5, and its position 6 must not slip through either.
  other.mergeWith(lower);
  EXPECT_EQ(other.marker(), 5);
  EXPECT_EQ(other.position(), 0);
  QorGeCompSegment equal;
  equal.setMarker(5);
  equal.setPosition(6);
  other.mergeWith(equal); // only a greater marker takes over
  EXPECT_EQ(other.position(), 0);
  const QorGeSegment2d plain(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0)));
  // A plain segment brings no marker to compare, so the merge has to leave the marker as it was.
  other.mergeWith(plain);
  EXPECT_EQ(other.marker(), 5);
}

/// A segment read back from a filer of the given kind.
template <class Segment, class Filer>
std::unique_ptr<Segment> roundTrip(const Segment& source, Filer& filer)
{
  source.qdfOutFields(&filer);
  // Without the rewind, reading would go on behind the last item written.
  filer.rewind();
  auto read = std::make_unique<Segment>();
  // EXPECT and not ASSERT, because the ASSERT macros return without a value and don't compile in a
  // function that returns one.
  EXPECT_EQ(read->qdfInFields(&filer), Kymo::eOk);
  return read;
}

TEST_F(QorGeSegment2dTest, NativeFilingKeepsEverything)
{
  QorGeCompSegment source(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(1, 1), P2(2, 0)));
  source.setPosition(4);
  source.setOperandMark(true);
  for (auto type : {KyDb::kFileFiler, KyDb::kUndoFiler, KyDb::kCopyFiler}) {
    // A new filer per pass keeps items of one kind from being read under the next.
    KyDbQdfMemoryFiler filer(type, nullptr);
    const auto read = roundTrip(source, filer);
    EXPECT_EQ(read->marker(), -1); // "none" stays none
    EXPECT_EQ(read->position(), 4);
    // Covers the visible mark and the operand mark in one comparison.
    EXPECT_EQ(read->marks(), source.marks());
    ASSERT_NE(read->circularArc(), nullptr);
    EXPECT_TRUE(read->midPoint().isEqualTo(P2(1, 1)));
  }
}

TEST_F(QorGeSegment2dTest, DxfFilingAndTheFileFiler)
{
  QorGeCompSegment source(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(2, 0)));
  source.setPosition(3);
  for (auto type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, nullptr);
    // ASSERT, since reading back makes no sense once the writing has failed.
    ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorGeCompSegment read;
    EXPECT_EQ(read.dxfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(read.marker(), -1);
    EXPECT_EQ(read.position(), 3);
    EXPECT_TRUE(read.isLine());
    EXPECT_TRUE(read.endPoint().isEqualTo(P2(2, 0)));
  }
  // A marker set travels with the segment too.
  QorGeCompSegment marked(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(2, 0)));
  ASSERT_EQ(marked.setMarker(5), Kymo::eOk);
  KyDbDxfMemoryFiler copy(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(marked.dxfOutFields(&copy), Kymo::eOk);
  copy.rewind();
  QorGeCompSegment readMarked;
  EXPECT_EQ(readMarked.dxfInFields(&copy), Kymo::eOk);
  EXPECT_EQ(readMarked.marker(), 5);
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  // The file filer is refused before the first item goes out, so no half-written segment is left
  // in it.
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
  QorGeCompSegment read;
  // Reading fails with a different code than writing, and the code is also stored in the filer,
  // where later callers can see it.
  EXPECT_EQ(read.dxfInFields(&file), Kymo::eDxfNotSupported);
  EXPECT_EQ(file.filerStatus(), Kymo::eDxfNotSupported);
}

TEST_F(QorGeSegment2dTest, CopyFrom)
{
  QorGeCompSegment source(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(2, 0)));
  source.setMarker(9);
  source.setPosition(5);
  QorGeCompSegment copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.marker(), 9);
  EXPECT_EQ(copy.position(), 5);
  EXPECT_TRUE(copy.endPoint().isEqualTo(P2(2, 0)));
  QorGeCompSegment refused;
  const QorGeSegment2d plain(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0)));
  // Copying into a QorGeCompSegment from a plain segment is refused, and the target keeps its
  // marker of -1.
  EXPECT_EQ(refused.copyFrom(&plain), Kymo::eInvalidInput);
  EXPECT_EQ(refused.marker(), -1);
}

} // namespace
