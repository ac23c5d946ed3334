// QorGeCompCurve2dTest.cpp - building, caches, merging, reversal, scaling,
// queries along the curve, self-intersection and filing of composite
// curves and polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <boost/geometry/algorithms/append.hpp>
#include <boost/geometry/algorithms/is_simple.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeEllipArc2d.h"
#include "KyGeLine2d.h"
#include "KyGeMatrix2d.h"
#include "KyRxHost.h"
#include "QorGeCurveSampling.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeExtents.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeTolerance.h"
#include "QorImpMaskProfile.h"

namespace {

using P2 = KyGePoint2d;

// The fixture holds no data: the tests build their own curves, so none leans on geometry that
// another has changed. GoogleTest makes a new fixture object and calls SetUp before every test
// body, so qorGeTestSetUp runs many times in one process.
class QorGeCompCurve2dTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

// The last point repeats the first, which is what makes the curve closed. It runs anticlockwise:
// segment 0 is the bottom, 1 the right side, 2 the top and 3 the left side, with a perimeter of
// 40. The index checks in the tests below depend on this order.
const std::vector<P2> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
// Open, with two legs of length 10: segment 0 along x and segment 1 up y. The joint (10,0) lies at
// distance 10 from either end, and the whole length is 20.
const std::vector<P2> kEll{{0, 0}, {10, 0}, {10, 10}};

/// Start, middle and end of every segment, to compare curves by.
std::vector<P2> shapeOf(const QorGeCompCurve2d& curve)
{
  // The result has three points for every segment and is empty for an empty curve. Joints appear
  // twice, as the end of one segment and the start of the next, so a gap shows up as well.
  std::vector<P2> points;
  for (int i = 0; i < curve.numSegments(); ++i) {
    const QorGeSegment2d& s = *curve.segmentAt(i);
    // The middle point is what tells an arc from its chord, since both have the same start and
    // end.
    points.insert(points.end(), {s.startPoint(), s.midPoint(), s.endPoint()});
  }
  return points;
}

// Compares two curves point by point within the library's tolerance. A failing index i names the
// place: i / 3 is the segment and i % 3 the start, middle or end, so 7 means the middle of segment
// 2.
void expectSameShape(const QorGeCompCurve2d& a, const QorGeCompCurve2d& b)
{
  const auto pa = shapeOf(a), pb = shapeOf(b);
  // Equal sizes are needed before pb is indexed by pa's count. A failing ASSERT leaves this helper
  // but not the test that called it.
  ASSERT_EQ(pa.size(), pb.size());
  for (std::size_t i = 0; i < pa.size(); ++i)
    EXPECT_TRUE(pa[i].isEqualTo(pb[i]))
        << i << ": " << pa[i].x << "," << pa[i].y << " vs " << pb[i].x << "," << pb[i].y;
}

TEST_F(QorGeCompCurve2dTest, BuildingChecksTheJoint)
{
  QorGeCompCurve2d curve;
  // An empty curve has no end to meet, so its first segment may lie anywhere.
  EXPECT_EQ(curve.addSegment(qorGeTestLine({0, 0}, {1, 0})), Kymo::eOk);
  auto apart = qorGeTestLine({2, 0}, {3, 0});
  // The curve ends at (1,0) and this segment starts at (2,0), a whole unit away.
  EXPECT_EQ(curve.addSegment(std::move(apart)), Kymo::eInvalidInput);
  EXPECT_NE(apart, nullptr); // a refused segment stays with the caller
  // A gap of 1e-11 counts as a joint: ends are compared within a tolerance, not bit by bit.
  EXPECT_EQ(curve.addSegment(qorGeTestLine({1 + 1e-11, 0}, {2, 0})), Kymo::eOk);
  // With false the segment goes in front, so it is its end (0,0) that has to meet the start of the
  // curve.
  EXPECT_EQ(curve.addSegment(qorGeTestLine({-1, 0}, {0, 0}), false), Kymo::eOk);
  EXPECT_TRUE(curve.startPoint().isEqualTo(P2(-1, 0)));
  EXPECT_EQ(curve.numSegments(), 3);
  EXPECT_NEAR(curve.length(), 3.0, 1e-9);

  QorGeCompCurve2d points;
  // The doubled (0,0) yields no segment of zero length: four points give two segments.
  EXPECT_EQ(points.addPoints({{0, 0}, {0, 0}, {1, 0}, {1, 1}}), Kymo::eOk);
  EXPECT_EQ(points.numSegments(), 2);
  // A lone point makes no segment and has no joint to check, so it succeeds and changes nothing,
  // although (5,5) is far from the curve's end (1,1).
  EXPECT_EQ(points.addPoints({{5, 5}}), Kymo::eOk);
  EXPECT_EQ(points.numSegments(), 2);
  // With two points there is a segment to add, and its start (5,5) does not meet the end (1,1).
  EXPECT_EQ(points.addPoints({{5, 5}, {6, 6}}), Kymo::eInvalidInput);
  // Added in front, the last of the points, (0,0), must meet the start of the curve.
  EXPECT_EQ(points.addPoints({{-1, 0}, {0, 0}}, false), Kymo::eOk);
  EXPECT_EQ(points.numSegments(), 3);

  QorGeCompCurve2d moved;
  auto donor = qorGeTestPath(kEll);
  // A transfer moves the segments over and leaves the donor empty, which addCurve on a const curve
  // could not do.
  ASSERT_EQ(moved.transferSegments(*donor), Kymo::eOk);
  EXPECT_EQ(donor->numSegments(), 0);
  EXPECT_EQ(moved.numSegments(), 2);
  ASSERT_EQ(moved.addCurve(*qorGeTestPath({{10, 10}, {0, 10}})), Kymo::eOk);
  EXPECT_EQ(moved.numSegments(), 3);
}

TEST_F(QorGeCompCurve2dTest, FromAndToLightweightPolylines)
{
  KyDbPolyline polyline;
  polyline.addVertexAt(0, P2(0, 0));
  // The bulge belongs to the segment that leaves its vertex. It is the tangent of a quarter of the
  // arc's angle, so 1 is a half circle, anticlockwise when positive. From (10,0) to (10,10) the
  // centre is (10,5) and the radius 5, hence the middle point (15,5) checked below.
  polyline.addVertexAt(1, P2(10, 0), 1.0);
  polyline.addVertexAt(2, P2(10, 10));
  polyline.addVertexAt(3, P2(0, 10));
  // Closing adds the side from the last vertex back to the first, so four vertices give four
  // segments.
  polyline.setClosed(true);
  QorGeCompCurve2d curve;
  curve.addPolyline(polyline);
  ASSERT_EQ(curve.numSegments(), 4);
  EXPECT_TRUE(curve.isClosed());
  EXPECT_TRUE(curve.segmentAt(1)->midPoint().isEqualTo(P2(15, 5)));
  const auto back = qorCreatePolylineFromCurve(curve);
  ASSERT_NE(back, nullptr);
  // A closed polyline does not repeat its first vertex: the flag stands for the last side, and
  // four segments give four vertices back.
  EXPECT_EQ(back->numVerts(), 4u);
  EXPECT_TRUE(back->isClosed());
  double bulge = 0;
  back->getBulgeAt(1, bulge);
  EXPECT_NEAR(bulge, 1.0, 1e-12);
  const auto open = qorCreatePolylineFromCurve(*qorGeTestPath(kEll));
  // An open curve needs one vertex more than it has segments, for its end.
  EXPECT_EQ(open->numVerts(), 3u);
  EXPECT_FALSE(open->isClosed());
  // A curve without segments gives no polyline at all, so callers have to check for null.
  EXPECT_EQ(qorCreatePolylineFromCurve(QorGeCompCurve2d()), nullptr);
}

TEST_F(QorGeCompCurve2dTest, ExtentsLengthAndGaps)
{
  auto ell = qorGeTestPath({{0, 0}, {4, 0}, {4, 3}});
  P2 upperLeft, lowerRight;
  // The box comes back as upper left (smallest x, largest y) and lower right (largest x, smallest
  // y), not as minimum and maximum points.
  ell->getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(0, 3)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(4, 0)));
  EXPECT_DOUBLE_EQ(ell->length(), 7.0);
  EXPECT_TRUE(ell->isContinuous());

  // Moving one segment end leaves a gap that closeGaps finds and mends.
  auto square = qorGeTestPath(kSquare);
  // Segment 1 now ends at (11,10) while segment 2 still starts at (10,10): a single gap, one unit
  // wide.
  square->segmentAt(1)->setEndPoint(P2(11, 10));
  EXPECT_FALSE(square->isContinuous());
  // With false the gaps are counted and left alone, which is why the next call still finds this
  // one.
  EXPECT_EQ(square->closeGaps(false), 1);
  EXPECT_EQ(square->closeGaps(true), 1);
  EXPECT_TRUE(square->isContinuous());
  // The gap is mended by moving the start of the later segment to the end of the earlier one, so
  // the edited point stays where it was put.
  EXPECT_TRUE(square->segmentAt(2)->startPoint().isEqualTo(P2(11, 10)));
}

TEST_F(QorGeCompCurve2dTest, ReverseWithAndWithoutKeepingTheFirst)
{
  // Start points serve as names for the segments. A reversed segment starts where it used to end,
  // so S3 from (2,0) to (3,0) is named (3,0) once reversed.
  const auto labels = [](const QorGeCompCurve2d& c) {
    std::vector<P2> starts;
    for (int i = 0; i < c.numSegments(); ++i)
      starts.push_back(c.segmentAt(i)->startPoint());
    return starts;
  };
  auto plain = qorGeTestPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  plain->reverse(false); // S3', S2', S1'
  EXPECT_EQ(labels(*plain), (std::vector<P2>{{3, 0}, {2, 0}, {1, 0}}));
  auto kept = qorGeTestPath(kSquare);
  // S1 keeps its place at the front but runs from (10,0) to (0,0), where the reversed S4 takes
  // over. A plain reversal would have put S4 first, so code that counts from the first segment can
  // still find it here.
  kept->reverse(true); // S1', S4', S3', S2'
  EXPECT_EQ(labels(*kept), (std::vector<P2>{{10, 0}, {0, 0}, {0, 10}, {10, 10}}));
  EXPECT_TRUE(kept->isClosed());
  EXPECT_TRUE(kept->isContinuous());
}

TEST_F(QorGeCompCurve2dTest, Merging)
{
  // The first two segments lie on one line and become (0,0) to (2,0). The third turns upwards and
  // stays apart.
  auto straight = qorGeTestPath({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
  straight->mergeSegments();
  ASSERT_EQ(straight->numSegments(), 2);
  EXPECT_TRUE(straight->segmentAt(0)->endPoint().isEqualTo(P2(2, 0)));

  auto hidden = qorGeTestPath({{0, 0}, {1, 0}, {2, 0}});
  // The two segments are collinear, but one is hidden: merging them would lose that difference, so
  // both stay.
  hidden->segmentAt(1)->setVisible(false);
  hidden->mergeSegments();
  EXPECT_EQ(hidden->numSegments(), 2);

  QorGeCompCurve2d arcs; // two quarters of one circle become a half
  arcs.addSegment(qorGeTestArc({1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}));
  arcs.addSegment(qorGeTestArc({0, 1}, {-std::sqrt(0.5), std::sqrt(0.5)}, {-1, 0}));
  arcs.mergeSegments();
  ASSERT_EQ(arcs.numSegments(), 1);
  EXPECT_TRUE(arcs.segmentAt(0)->midPoint().isEqualTo(P2(0, 1)));
  // The joined arc spans 180 degrees, and the tangent of a quarter of that is 1.
  EXPECT_NEAR(arcs.segmentAt(0)->bulge(), 1.0, 1e-12);

  QorGeCompCurve2d markers; // merged composite segments keep the larger marker
  auto a = std::make_unique<QorGeCompSegment>(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0)));
  auto b = std::make_unique<QorGeCompSegment>(std::make_unique<KyGeLineSeg2d>(P2(1, 0), P2(2, 0)));
  a->setMarker(1);
  b->setMarker(4);
  markers.addSegment(std::move(a));
  markers.addSegment(std::move(b));
  markers.mergeSegments();
  ASSERT_EQ(markers.numSegments(), 1);
  // The cast holds only if merging yields a QorGeCompSegment again, not a plain segment without a
  // marker.
  EXPECT_EQ(static_cast<const QorGeCompSegment*>(markers.segmentAt(0))->marker(), 4);
}

TEST_F(QorGeCompCurve2dTest, AClosedCurveMergesAcrossItsClosingJoint)
{
  // The start (5,0) sits in the middle of the bottom side, so the last segment, (0,0) to (5,0),
  // and the first, (5,0) to (10,0), lie on one line. Joining them across the closing joint takes
  // five segments to four, and the perimeter of 40 stays.
  auto square = qorGeTestPath({{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}});
  ASSERT_TRUE(square->isClosed());
  square->mergeSegments();
  ASSERT_EQ(square->numSegments(), 4);
  EXPECT_TRUE(square->isClosed());
  EXPECT_NEAR(square->length(), 40.0, 1e-9);

  // Three quarters and a last quarter of one circle would close on themselves.
  QorGeCompCurve2d round;
  const double r = std::sqrt(0.5);
  // This arc runs from 0 to 270 degrees by way of 135, and the next one from 270 to 360 by way of
  // 315. Joined, they would be an arc whose start and end are the same point, so they are kept as
  // two.
  round.addSegment(qorGeTestArc({1, 0}, {-r, r}, {0, -1}));
  round.addSegment(qorGeTestArc({0, -1}, {r, -r}, {1, 0}));
  round.mergeSegments();
  EXPECT_EQ(round.numSegments(), 2);
}

TEST_F(QorGeCompCurve2dTest, BuildingAtTheStartKeepsTheOrder)
{
  auto curve = qorGeTestPath({{10, 0}, {20, 0}});
  // The added curve goes in front as a block and keeps its own order, so the starts read (0,0),
  // (5,0), (10,0). Putting its segments in front one after another would turn them round.
  ASSERT_EQ(curve->addCurve(*qorGeTestPath({{0, 0}, {5, 0}, {10, 0}}), false), Kymo::eOk);
  ASSERT_EQ(curve->numSegments(), 3);
  EXPECT_TRUE(curve->segmentAt(0)->startPoint().isEqualTo(P2(0, 0)));
  EXPECT_TRUE(curve->segmentAt(1)->startPoint().isEqualTo(P2(5, 0)));
  EXPECT_EQ(curve->addCurve(*qorGeTestPath({{7, 7}, {8, 8}})), Kymo::eInvalidInput);
  EXPECT_EQ(curve->addCurve(*qorGeTestPath({{7, 7}, {8, 8}}), false), Kymo::eInvalidInput);
  // The two refusals above added nothing, at neither end.
  EXPECT_EQ(curve->numSegments(), 3);

  auto donor = qorGeTestPath({{-10, 0}, {-5, 0}, {0, 0}});
  // The donor ends at (0,0), where the curve now starts. Its two segments keep their order and
  // bring the count from three to five.
  ASSERT_EQ(curve->transferSegments(*donor, false), Kymo::eOk);
  EXPECT_EQ(donor->numSegments(), 0);
  ASSERT_EQ(curve->numSegments(), 5);
  EXPECT_TRUE(curve->segmentAt(0)->startPoint().isEqualTo(P2(-10, 0)));
  EXPECT_TRUE(curve->segmentAt(1)->startPoint().isEqualTo(P2(-5, 0)));
  EXPECT_TRUE(curve->isContinuous());
  auto stranger = qorGeTestPath({{7, 7}, {8, 8}});
  EXPECT_EQ(curve->transferSegments(*stranger), Kymo::eInvalidInput);
  // A refused transfer leaves the donor its segment, just as a refused addSegment leaves the
  // caller its pointer.
  EXPECT_EQ(stranger->numSegments(), 1);

  QorGeCompCurve2d points;
  ASSERT_EQ(points.addPoints({{2, 0}, {3, 0}}), Kymo::eOk);
  // Three points in front give two segments, in the order listed, so segment 1 starts at (1,0).
  ASSERT_EQ(points.addPoints({{0, 0}, {1, 0}, {2, 0}}, false), Kymo::eOk);
  ASSERT_EQ(points.numSegments(), 3);
  EXPECT_TRUE(points.segmentAt(1)->startPoint().isEqualTo(P2(1, 0)));
  // The joint is the last point (0,0). Once this is in, the curve starts at (9,9), so the next
  // call fails: its last point (8,0) no longer meets the start.
  EXPECT_EQ(points.addPoints({{9, 9}, {0, 0}}, false), Kymo::eOk);
  EXPECT_EQ(points.addPoints({{9, 9}, {8, 0}}, false), Kymo::eInvalidInput);
}

TEST_F(QorGeCompCurve2dTest, AnOpenPolylineGivesOneSegmentFewer)
{
  KyDbPolyline polyline;
  polyline.addVertexAt(0, P2(0, 0));
  // As in the closed polyline above, this bulge shapes the segment to vertex 2. The last vertex
  // has no segment of its own, as nothing leads back to the start.
  polyline.addVertexAt(1, P2(10, 0), 1.0);
  polyline.addVertexAt(2, P2(10, 10));
  QorGeCompCurve2d curve;
  EXPECT_EQ(curve.addPolyline(polyline), Kymo::eOk);
  ASSERT_EQ(curve.numSegments(), 2);
  EXPECT_TRUE(curve.segmentAt(0)->isLine());
  EXPECT_TRUE(curve.segmentAt(1)->isArc());
  EXPECT_FALSE(curve.isClosed());
}

TEST_F(QorGeCompCurve2dTest, MovedCurvesAnswerWithFreshCaches)
{
  auto square = qorGeTestPath(kSquare);
  P2 upperLeft, lowerRight;
  // Asking for the box before the move matters: it gives the curve something to remember. A box
  // kept over the move would answer (0,10) and (10,0) below.
  square->getExtents(upperLeft, lowerRight);
  ASSERT_EQ(square->translateBy(KyGeVector2d(5, -5)), Kymo::eOk);
  square->getExtents(upperLeft, lowerRight);
  // Moved by (5,-5), the square spans x from 5 to 15 and y from -5 to 5.
  EXPECT_TRUE(upperLeft.isEqualTo(P2(5, 5)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(15, -5)));
  EXPECT_NEAR(square->length(), 40.0, 1e-9);
  KyGeMatrix2d doubling;
  // Scaling about the origin moves the upper left corner from (5,5) to (10,10) and doubles the
  // perimeter to 80.
  doubling.setToScaling(2);
  ASSERT_EQ(square->transformBy2d(doubling), Kymo::eOk);
  square->getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(10, 10)));
  EXPECT_NEAR(square->length(), 80.0, 1e-9);
  // Equal factors scale arcs as arcs.
  QorGeCompCurve2d arc;
  arc.addSegment(qorGeTestArc({1, 0}, {0, 1}, {-1, 0}));
  // Factors that differ by 1e-10 count as equal. Taken as unequal they would turn the half circle
  // into lines, as the test of unequal scaling shows.
  ASSERT_EQ(arc.scaleBy(3, 3 + 1e-10), Kymo::eOk);
  ASSERT_EQ(arc.numSegments(), 1);
  EXPECT_TRUE(arc.segmentAt(0)->isArc());
  EXPECT_TRUE(arc.segmentAt(0)->midPoint().isEqualTo(P2(0, 3)));
}

TEST_F(QorGeCompCurve2dTest, CopiesTakeTheSegmentsAndCurvesTheirOwn)
{
  const auto square = qorGeTestPath(kSquare);
  // A position on a single segment shows that the copy carries over the segments' own data and not
  // just their geometry.
  square->segmentAt(2)->setPosition(3);
  QorGeCompCurve2d copy;
  // The segment already in the copy has to go: four segments afterwards, not five.
  copy.addPoints({{0, 0}, {1, 1}});
  ASSERT_EQ(copy.copyFrom(square.get()), Kymo::eOk);
  ASSERT_EQ(copy.numSegments(), 4);
  // Different addresses show that the copy has segments of its own, so changing one curve leaves
  // the other alone.
  EXPECT_NE(copy.segmentAt(0), square->segmentAt(0));
  EXPECT_EQ(copy.segmentAt(2)->position(), 3);
  EXPECT_NEAR(copy.length(), 40.0, 1e-9);
  EXPECT_TRUE(copy.isClosed());
  // A segment is not a composite curve, so it is refused, and the four segments copied before are
  // still there.
  EXPECT_EQ(copy.copyFrom(square->segmentAt(0)), Kymo::eInvalidInput);
  EXPECT_EQ(copy.numSegments(), 4);

  std::vector<std::unique_ptr<KyGeCurve2d>> curves;
  // The list starts with one entry to show that getCurves appends. Segment i of the square is
  // therefore found at i + 1, and curves[2] is segment 1, which starts at (10,0).
  curves.push_back(std::make_unique<KyGeLineSeg2d>(P2(7, 7), P2(8, 8)));
  square->getCurves(curves);
  ASSERT_EQ(curves.size(), 5u);
  P2 start;
  ASSERT_TRUE(curves[2]->hasStartPoint(start));
  EXPECT_TRUE(start.isEqualTo(P2(10, 0)));
  // The caller gets clones to own, not the curves that the segments hold.
  EXPECT_NE(curves[1].get(), square->segmentAt(0)->curve());
}

TEST_F(QorGeCompCurve2dTest, PrintedListingsOfCurvesAndProfiles)
{
  QorGeProfile profile;
  auto ring = std::make_unique<QorGeRing>();
  ring->addPoints({{0, 0}, {2, 0}});
  // A half circle of radius 1 over the side from (0,0) to (2,0). The area is pi / 2 = 1.570796 and
  // the length 2 + pi = 5.141593, as the listing must print.
  ring->addSegment(qorGeTestArc(P2(2, 0), P2(1, 1), P2(0, 0)));
  profile.addRing(std::move(ring));
  QorGeCompCurve2d marked;
  auto segment =
      std::make_unique<QorGeCompSegment>(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0)));
  segment->setMarker(4);
  marked.addSegment(std::move(segment));
  std::string printed;
  // The lambda holds a reference to a local string, so the previous sink must be put back before
  // this test ends, or later output would be written to a string that is gone.
  const KyutSink previous = kyutSetOutputSink([&](std::string_view text) { printed.append(text); });
  profile.list();
  // Copied before the string is cleared, so that list() and dump() can be compared apart.
  const std::string listing = printed;
  printed.clear();
  marked.dump();
  kyutSetOutputSink(previous);
  // These segments keep the default position 0. Taking its text from positionName keeps the
  // expected listing right if that name is reworded.
  const std::string none = "\nSegment Position - " + QorGeSegment2d::positionName(0);
  EXPECT_EQ(listing, "\nProfile with 1 rings"
                     "\nQorGeRing:\n is non-void\nArea = 1.570796"
                     "\nTotal length: 5.141593"
                     "\nComposite Curve with 2 segments"
                     "\nlineSeg from 0.000000,0.000000 to 2.000000,0.000000" +
                         none +
                         "\narc from 2.000000,0.000000 mid 1.000000,1.000000 end "
                         "0.000000,0.000000" +
                         none);
  // A curve that is no ring prints neither the ring heading nor an area, and the marker line
  // follows the segment it belongs to.
  EXPECT_EQ(printed, "\nTotal length: 1.000000\nComposite Curve with 1 segments"
                     "\nlineSeg from 0.000000,0.000000 to 1.000000,0.000000" +
                         none + "\nGsMarker - 4");
}

TEST_F(QorGeCompCurve2dTest, UnequalScalingTurnsArcsIntoLines)
{
  QorGeCompCurve2d rounded; // a square with a quarter-circle corner
  rounded.addPoints({{0, 0}, {9, 0}});
  // The corner arc has its centre at (9,1) and radius 1, and its middle lies at -45 degrees. It
  // leaves the bottom at (9,0) and meets the right side at (10,1).
  rounded.addSegment(qorGeTestArc({9, 0}, {9 + std::sqrt(0.5), 1 - std::sqrt(0.5)}, {10, 1}));
  rounded.addPoints({{10, 1}, {10, 10}, {0, 10}, {0, 0}});
  // Doubling x alone would make the circular corner an ellipse, so the arc is replaced by chords.
  // The joints must still meet, since the chords and the sides are scaled alike.
  ASSERT_EQ(rounded.scaleBy(2, 1), Kymo::eOk);
  int lines = 0;
  for (int i = 0; i < rounded.numSegments(); ++i) {
    EXPECT_TRUE(rounded.segmentAt(i)->isLine());
    // As every segment is expected to be a line, this count equals the number of segments.
    ++lines;
  }
  EXPECT_GE(lines, 6); // four sides and at least two for the corner
  EXPECT_TRUE(rounded.isClosed());
  EXPECT_TRUE(rounded.isContinuous());
  P2 upperLeft, lowerRight;
  rounded.getExtents(upperLeft, lowerRight);
  // The box corner is (20,0) although the rounded curve does not pass through it: the largest x
  // comes from the right side and the smallest y from the bottom.
  EXPECT_TRUE(lowerRight.isEqualTo(P2(20, 0)));

  auto even = qorGeTestPath(kEll);
  even->scaleBy(3, 3);
  EXPECT_TRUE(even->endPoint().isEqualTo(P2(30, 30)));
}

TEST_F(QorGeCompCurve2dTest, ParametersAndDistances)
{
  const auto ell = qorGeTestPath(kEll);
  // Distances along the L from its start. At 10 the joint belongs to both legs, and preferNext
  // chooses between the end of segment 0 and the start of segment 1. Distances outside 0 to 20
  // fail with index -1 and parameter 0.
  const struct {
    double distance;
    bool preferNext;
    bool found;
    int index;
    double param;
  } cases[] = {{10, false, true, 0, 1.0}, {10, true, true, 1, 0.0}, {25, false, false, -1, 0.0},
               {20, false, true, 1, 1.0}, {5, false, true, 0, 0.5}, {-1, false, false, -1, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    // No row expects 7, so a call that left its outputs untouched would be caught, also where it
    // reports failure.
    int index = 7;
    double param = 7;
    EXPECT_EQ(ell->getParamAtDistance(c.distance, index, param, c.preferNext), c.found);
    EXPECT_EQ(index, c.index);
    EXPECT_NEAR(param, c.param, 1e-9);
  }
  int index = 0;
  double param = 0;
  // The last argument false measures from the end: 15 back from (10,10) is 5 from the start, the
  // middle of segment 0.
  ASSERT_TRUE(ell->getParamAtDistance(15, index, param, false, false));
  EXPECT_EQ(index, 0);
  EXPECT_NEAR(param, 0.5, 1e-9);

  // The whole first leg, 10, plus half of the second. Measured from the end, the same point lies
  // at 5.
  EXPECT_DOUBLE_EQ(ell->getDistanceAtPoint(P2(10, 5)), 15.0);
  EXPECT_DOUBLE_EQ(ell->getDistanceAtPoint(P2(10, 5), false), 5.0);
  // A point off the curve gives 0, the same answer as for the start point, so the result alone
  // cannot tell the two apart.
  EXPECT_DOUBLE_EQ(ell->getDistanceAtPoint(P2(5, 5)), 0.0);
  EXPECT_DOUBLE_EQ(ell->getDistanceAtParam(1, 0.5), 15.0);
  EXPECT_DOUBLE_EQ(ell->getDistanceAtParam(1, 0.5, false), 5.0);
  // An index past the last segment also gives 0.
  EXPECT_DOUBLE_EQ(ell->getDistanceAtParam(5, 0.5), 0.0);

  const auto square = qorGeTestPath(kSquare);
  // On the closed square (0,0) is both the start of segment 0 and the end of segment 3. The flag
  // true picks the following segment and false the one that ends there.
  ASSERT_TRUE(square->getParamAtPoint(P2(0, 0), index, param, true));
  EXPECT_EQ(index, 0);
  EXPECT_NEAR(param, 0.0, 1e-12);
  ASSERT_TRUE(square->getParamAtPoint(P2(0, 0), index, param, false));
  EXPECT_EQ(index, 3);
  EXPECT_NEAR(param, 1.0, 1e-12);
  EXPECT_FALSE(square->getParamAtPoint(P2(5, 5), index, param, false));
  // Unlike getParamAtPoint, this takes a point off the curve: (11,4) is nearest to (10,4) on the
  // right side, at parameter 0.4.
  square->getClosestSegment(P2(11, 4), index, param);
  EXPECT_EQ(index, 1);
  EXPECT_NEAR(param, 0.4, 1e-9);
}

TEST_F(QorGeCompCurve2dTest, PositionsAtJointsAndFromTheEnd)
{
  const auto ell = qorGeTestPath(kEll);
  // From the end, a joint stays on the later segment only when asked to.
  const struct {
    const char* name;
    // Distances here run back from (10,10), while the parameters still run forwards: 4 from the
    // end is 6 up the second leg, parameter 0.6.
    double distance;
    bool preferNext;
    int index;
    double param;
  } fromEnd[] = {{"joint, earlier", 10, false, 0, 1.0},
                 {"joint, later", 10, true, 1, 0.0},
                 {"on the last segment", 4, false, 1, 0.6},
                 {"the start", 20, false, 0, 0.0}};
  for (const auto& c : fromEnd) {
    SCOPED_TRACE(c.name);
    int index = 7;
    double param = 7;
    ASSERT_TRUE(ell->getParamAtDistance(c.distance, index, param, c.preferNext, false));
    EXPECT_EQ(index, c.index);
    EXPECT_NEAR(param, c.param, 1e-9);
  }
  int index = 7;
  double param = 7;
  // The L is 20 long, so 21 from the end lies before its start.
  EXPECT_FALSE(ell->getParamAtDistance(21, index, param, false, false));
  EXPECT_EQ(index, -1);

  // Points: a joint by the flag; the ends of an open curve stay where they are.
  const struct {
    const char* name;
    P2 point;
    // The flag matters only at a joint. At the open end (10,10) nothing follows, so even true
    // stays on segment 1 at parameter 1, and likewise the open start stays on segment 0 at 0.
    bool preferFollowing;
    int index;
    double param;
  } points[] = {{"joint, earlier", {10, 0}, false, 0, 1.0},
                {"joint, following", {10, 0}, true, 1, 0.0},
                {"inside a segment", {10, 5}, false, 1, 0.5},
                {"open end, following", {10, 10}, true, 1, 1.0},
                {"open start, earlier", {0, 0}, false, 0, 0.0}};
  for (const auto& c : points) {
    SCOPED_TRACE(c.name);
    index = 7;
    param = 7;
    ASSERT_TRUE(ell->getParamAtPoint(c.point, index, param, c.preferFollowing));
    EXPECT_EQ(index, c.index);
    EXPECT_NEAR(param, c.param, 1e-9);
  }

  // A point as near to two segments: the first of them.
  const auto square = qorGeTestPath(kSquare);
  // The corner (0,0) is the nearest point on segment 0 and on segment 3 alike, at the square root
  // of 2.
  square->getClosestSegment(P2(-1, -1), index, param);
  EXPECT_EQ(index, 0);
  EXPECT_NEAR(param, 0.0, 1e-9);
  KyGeVector2d tangent;
  square->getTangentAt(tangent, 1, 0.5);
  // The right side runs upwards. The comparison is of direction alone, so the length of the
  // tangent does not matter.
  EXPECT_TRUE(tangent.isCodirectionalTo(KyGeVector2d::kYAxis));
}

TEST_F(QorGeCompCurve2dTest, SubCurvesWithinOneSegmentAndEndingAtAJoint)
{
  const auto ell = qorGeTestPath(kEll);
  // The arguments are the start segment and parameter, then the end segment and parameter. Both
  // ends lie on the first leg of length 10, so the piece runs from x = 2 to x = 7.
  const auto piece = ell->getSubCurve(0, 0.2, 0, 0.7);
  ASSERT_NE(piece, nullptr);
  ASSERT_EQ(piece->numSegments(), 1);
  EXPECT_TRUE(piece->startPoint().isEqualTo(P2(2, 0)));
  EXPECT_TRUE(piece->endPoint().isEqualTo(P2(7, 0)));
  EXPECT_EQ(ell->getSubCurve(0, 0.7, 0, 0.2), nullptr); // backwards on an open curve
  // Ending at parameter 0 of a segment leaves that segment out.
  const auto toJoint = ell->getSubCurve(0, 0.5, 1, 0.0);
  ASSERT_NE(toJoint, nullptr);
  ASSERT_EQ(toJoint->numSegments(), 1);
  EXPECT_TRUE(toJoint->endPoint().isEqualTo(P2(10, 0)));

  // Round a closed square past its start, to a joint.
  const auto square = qorGeTestPath(kSquare);
  // The piece takes half of the top, the left side and the bottom, and stops at the joint (10,0):
  // three segments, with the right side left out.
  const auto around = square->getSubCurve(2, 0.5, 1, 0.0);
  ASSERT_NE(around, nullptr);
  ASSERT_EQ(around->numSegments(), 3);
  EXPECT_TRUE(around->startPoint().isEqualTo(P2(5, 10)));
  EXPECT_TRUE(around->endPoint().isEqualTo(P2(10, 0)));
  // One segment backwards on a closed curve goes the long way round.
  const auto longWay = square->getSubCurve(1, 0.5, 1, 0.25);
  ASSERT_NE(longWay, nullptr);
  EXPECT_EQ(longWay->numSegments(), 5);
  EXPECT_TRUE(longWay->startPoint().isEqualTo(P2(10, 5)));
  EXPECT_TRUE(longWay->endPoint().isEqualTo(P2(10, 2.5)));
}

TEST_F(QorGeCompCurve2dTest, SplitsAndSubCurves)
{
  auto ell = qorGeTestPath(kEll);
  EXPECT_EQ(ell->splitAt(P2(10, 0)), Kymo::eInvalidInput);  // a joint
  EXPECT_EQ(ell->splitAt(P2(10, 10)), Kymo::eInvalidInput); // the end
  EXPECT_EQ(ell->splitAt(P2(3, 3)), Kymo::eInvalidInput);   // off the curve
  // The cut falls inside the first leg, which becomes (0,0) to (4,0) and (4,0) to (10,0). At a
  // joint or an end one half would have no length, hence the refusals above.
  ASSERT_EQ(ell->splitAt(P2(4, 0)), Kymo::eOk);
  ASSERT_EQ(ell->numSegments(), 3);
  EXPECT_TRUE(ell->segmentAt(0)->endPoint().isEqualTo(P2(4, 0)));
  EXPECT_TRUE(ell->segmentAt(1)->startPoint().isEqualTo(P2(4, 0)));

  const auto square = qorGeTestPath(kSquare);
  // From the middle of the left side past the start to the middle of the right side: a half, the
  // whole bottom and another half.
  const auto wrapped = square->getSubCurve(3, 0.5, 1, 0.5);
  ASSERT_NE(wrapped, nullptr);
  ASSERT_EQ(wrapped->numSegments(), 3);
  EXPECT_TRUE(wrapped->startPoint().isEqualTo(P2(0, 5)));
  EXPECT_TRUE(wrapped->endPoint().isEqualTo(P2(10, 5)));
  // The same backwards request on an open curve has no way round and gives null.
  EXPECT_EQ(qorGeTestPath(kEll)->getSubCurve(1, 0.5, 0, 0.5), nullptr);

  // Distance 5 is halfway along the first leg and 15 halfway up the second.
  const auto between = qorGeTestPath(kEll)->getSubCurveBetweenDistances(5, 15);
  ASSERT_NE(between, nullptr);
  EXPECT_TRUE(between->startPoint().isEqualTo(P2(5, 0)));
  EXPECT_TRUE(between->endPoint().isEqualTo(P2(10, 5)));
  // Equal points would leave a piece without length, which is given as null.
  const auto byPoints = qorGeTestPath(kEll)->getSubCurveBetweenPoints(P2(2, 0), P2(2, 0));
  EXPECT_EQ(byPoints, nullptr);
  // The line x = 3 meets the curve at (3,0) and the line y = 8 meets it at (10,8). The piece runs
  // between these crossings.
  const auto byCurves = qorGeTestPath(kEll)->getSubCurveBetweenCurves(
      KyGeLine2d(P2(3, 0), KyGeVector2d::kYAxis), KyGeLine2d(P2(0, 8), KyGeVector2d::kXAxis));
  ASSERT_NE(byCurves, nullptr);
  EXPECT_TRUE(byCurves->startPoint().isEqualTo(P2(3, 0)));
  EXPECT_TRUE(byCurves->endPoint().isEqualTo(P2(10, 8)));
}

TEST_F(QorGeCompCurve2dTest, RotateStartAndVertices)
{
  auto square = qorGeTestPath(kSquare);
  square->rotateStartTo(P2(5, 10)); // on the third segment
  // The curve is not cut at the given point: the segment that holds it becomes the first as a
  // whole, so the start goes to its beginning (10,10).
  EXPECT_TRUE(square->startPoint().isEqualTo(P2(10, 10)));
  EXPECT_TRUE(square->segmentAt(1)->startPoint().isEqualTo(P2(0, 10)));
  EXPECT_TRUE(square->isClosed());
  square->rotateStartToUpperLeft();
  // The check asks that the first segment touch the corner (0,10), whether it begins or ends
  // there.
  EXPECT_TRUE(square->segmentAt(0)->distanceTo(P2(0, 10)) < 1e-9);

  // A point at a joint: the segment ending there is passed over.
  auto joint = qorGeTestPath(kSquare);
  // Segment 0 ends at (10,0) and segment 1 begins there. Segment 1 comes first, and the old first
  // segment moves to index 3.
  joint->rotateStartTo(P2(10, 0));
  EXPECT_TRUE(joint->startPoint().isEqualTo(P2(10, 0)));
  EXPECT_TRUE(joint->segmentAt(3)->startPoint().isEqualTo(P2(0, 0)));

  std::vector<std::unique_ptr<QorGeCompCurve2dVertex>> vertices;
  // A closed curve has as many vertices as segments, and vertex i is the end of segment i. Vertex
  // 3 thus joins segment 3 to segment 0.
  EXPECT_EQ(square->getVertices(vertices), 4);
  EXPECT_EQ(vertices[3]->previousSegment(), square->segmentAt(3));
  EXPECT_EQ(vertices[3]->nextSegment(), square->segmentAt(0));
  EXPECT_EQ(vertices[0]->nextSegment(), square->segmentAt(1));
  EXPECT_TRUE(vertices[0]->point().isEqualTo(square->segmentAt(0)->endPoint()));
  EXPECT_EQ(vertices[0]->curve(), square.get());
  auto ell = qorGeTestPath(kEll);
  vertices.clear();
  // An open curve has one vertex more, and its numbering begins at the start point, so vertex i
  // comes before segment i. The two end vertices lack a neighbour and return null for it.
  EXPECT_EQ(ell->getVertices(vertices), 3);
  EXPECT_EQ(vertices[0]->previousSegment(), nullptr);
  EXPECT_EQ(vertices[2]->nextSegment(), nullptr);
  // Moving an inner vertex moves both segments that meet there, from (10,0) to (11,1), so no gap
  // opens.
  ell->moveVertex(*vertices[1], KyGeVector2d(1, 1));
  EXPECT_TRUE(ell->segmentAt(0)->endPoint().isEqualTo(P2(11, 1)));
  EXPECT_TRUE(ell->segmentAt(1)->startPoint().isEqualTo(P2(11, 1)));
  // The vertices fetched earlier still answer rightly after the move, and vertex 0 can be moved
  // without fetching them again.
  EXPECT_TRUE(vertices[0]->point().isEqualTo(P2(0, 0)));
  EXPECT_EQ(vertices[0]->nextSegment(), ell->segmentAt(0));
  ell->moveVertex(*vertices[0], KyGeVector2d(-1, 0));
  // An end vertex has one neighbour, so the start alone moves and the far end of the segment stays
  // at (11,1).
  EXPECT_TRUE(ell->startPoint().isEqualTo(P2(-1, 0)));
  EXPECT_TRUE(ell->segmentAt(0)->endPoint().isEqualTo(P2(11, 1)));
}

TEST_F(QorGeCompCurve2dTest, SamplingKeepsWhatTheCallerHolds)
{
  const auto line = qorGeTestPath({{0, 0}, {1, 0}});
  std::vector<int> kinds;
  QorGeSampleRequest request;
  // The point already in the list must survive, as sampling appends. The list of kinds started
  // empty and has entries for the new points alone, so here kinds[k] goes with points[k + 1].
  request.points = {P2(9, 9)};
  request.kinds = &kinds;
  line->getSamplePoints(request);
  ASSERT_EQ(request.points.size(), 3u);
  EXPECT_TRUE(request.points[0].isEqualTo(P2(9, 9)));
  EXPECT_EQ(kinds, (std::vector<int>{22, 0}));

  QorGeCompCurve2d circle;
  circle.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(P2(0, 0), 5)));
  QorGeSampleRequest round;
  // A chord that strays 0.1 from a circle of radius 5 spans about 23 degrees, so a full turn takes
  // about sixteen. The bound of 8 below leaves the sampler room.
  round.deviation = 0.1;
  circle.getSamplePoints(round);
  ASSERT_GT(round.points.size(), 8u);
  EXPECT_FALSE(round.points.front().isEqualTo(round.points.back())); // none repeated
  for (const auto& p : round.points)
    EXPECT_NEAR(p.distanceTo(P2(0, 0)), 5.0, 1e-9);
  QorGeSampleRequest starts;
  // A negative deviation asks for no points along arcs. The closed circle then gives its start and
  // no end point, as that would repeat it.
  starts.deviation = -1;
  circle.getSamplePoints(starts);
  EXPECT_EQ(starts.points.size(), 1u);

  // A line of code 2, then a half circle of code 5, open: every list per point.
  QorGeCompCurve2d mixed;
  mixed.addSegment(
      std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(P2(-10, -5), P2(0, -5)), 2));
  // The arc runs from (0,-5) through (5,0) to (0,5), so its centre is the origin. This allows the
  // check below that sampled points lie at distance 5.
  mixed.addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeCircArc2d>(P2(0, -5), P2(5, 0), P2(0, 5)), 5));
  std::vector<int> mixedKinds, positions, segmentStarts;
  QorGeSampleRequest all;
  all.deviation = 0.5;
  all.kinds = &mixedKinds;
  all.positions = &positions;
  all.segmentStarts = &segmentStarts;
  mixed.getSamplePoints(all);
  // All three lists started empty along with the points, so their entries must match the points
  // one for one.
  const std::size_t n = all.points.size();
  ASSERT_GE(n, 5u);
  ASSERT_EQ(mixedKinds.size(), n);
  ASSERT_EQ(positions.size(), n);
  ASSERT_EQ(segmentStarts.size(), n);
  EXPECT_EQ(mixedKinds.front(), 22);
  // Entry 1 belongs to the joint (0,-5). The joint is listed once and takes its kind and position
  // from the arc that starts there, not from the line that ends there.
  EXPECT_EQ(mixedKinds[1], 10);
  EXPECT_EQ(mixedKinds[n - 2], 10);
  EXPECT_EQ(mixedKinds.back(), 0);
  EXPECT_EQ(positions.front(), 2);
  EXPECT_EQ(positions[1], 5);
  EXPECT_EQ(positions.back(), 5);
  // A 1 marks a point where a segment starts: the start of the line and the joint. Points inside
  // the arc and the last point of the curve have 0.
  EXPECT_EQ(segmentStarts[0], 1);
  EXPECT_EQ(segmentStarts[1], 1);
  EXPECT_EQ(segmentStarts[2], 0);
  EXPECT_EQ(segmentStarts.back(), 0);
  EXPECT_TRUE(all.points[1].isEqualTo(P2(0, -5)));
  EXPECT_TRUE(all.points.back().isEqualTo(P2(0, 5)));
  // The loop begins at the joint, since the start of the line is not on the circle, and stops
  // before the end point, which has its own check above.
  for (std::size_t i = 1; i + 1 < n; ++i)
    EXPECT_NEAR(all.points[i].distanceTo(P2(0, 0)), 5.0, 1e-9) << i;
  // A negative deviation: the arc gives its start alone.
  QorGeSampleRequest coarse;
  coarse.deviation = -1;
  coarse.kinds = &mixedKinds;
  // The request appends to this list too, so entries of the previous run must go before the exact
  // comparison.
  mixedKinds.clear();
  mixed.getSamplePoints(coarse);
  // The start of the line, the start of the arc and the end of the open curve.
  EXPECT_EQ(coarse.points.size(), 3u);
  EXPECT_EQ(mixedKinds, (std::vector<int>{22, 10, 0}));
}

// Holds a function instead of a finished curve: the table is filled before main runs, and the
// curve is thus not built until the test calls make, after SetUp.
struct SelfCase {
  const char* name;
  std::function<std::unique_ptr<QorGeCompCurve2d>()> make;
  bool crosses;
};

// Coordinate of the unit circle's point at 45 degrees, the middle of the first quarter.
const double kR = std::sqrt(0.5);

// A quarter arc from 0 to 90 degrees, then an arc running on from there by secondEnd radians,
// anticlockwise for positive values. With 1.9 pi, or 342 degrees, the second arc ends at 432,
// which is 72 degrees and inside the first quarter.
std::unique_ptr<QorGeCompCurve2d> arcsOfUnitCircle(double secondEnd)
{
  auto curve = std::make_unique<QorGeCompCurve2d>();
  curve->addSegment(qorGeTestArc({1, 0}, {kR, kR}, {0, 1}));
  // Half the sweep gives the arc's middle point, which settles which of the two arcs between the
  // end points is meant.
  const double a = qorHalfPi + secondEnd / 2;
  curve->addSegment(
      qorGeTestArc({0, 1}, {std::cos(a), std::sin(a)},
                   {std::cos(qorHalfPi + secondEnd), std::sin(qorHalfPi + secondEnd)}));
  return curve;
}

/// Arcs of the unit circle from each angle to the next, the way the angles run.
std::unique_ptr<QorGeCompCurve2d> arcsThrough(const std::vector<double>& angles)
{
  const auto at = [](double a) { return P2(std::cos(a), std::sin(a)); };
  auto curve = std::make_unique<QorGeCompCurve2d>();
  // n angles give n - 1 arcs. Writing k + 1 < size() keeps an empty list from wrapping round, as
  // size() - 1 would. The middle is the mean of both angles, so falling angles give a clockwise
  // arc.
  for (std::size_t k = 0; k + 1 < angles.size(); ++k)
    curve->addSegment(
        qorGeTestArc(at(angles[k]), at((angles[k] + angles[k + 1]) / 2), at(angles[k + 1])));
  return curve;
}

const SelfCase kSelfCases[] = {
    // Across angle 0 the range reaches past a full turn; its part from 0 counts.
    {"clockwiseArcBackOverAZeroCrossing",
     [] {
       // From -45 up to 45 degrees, then back to 0.1 radians, about 6 degrees: the second arc lies
       // on top of the first.
       return arcsThrough({-qorPi / 4, qorPi / 4, 0.1});
     },
     true},
    {"clockwiseArcsTouchingAcrossZero",
     [] {
       // Clockwise from 90 to 45 and on to -45 degrees. The arcs share the joint at 45 and nothing
       // else.
       return arcsThrough({qorHalfPi, qorPi / 4, -qorPi / 4});
     },
     false},
    {"arcsRunningBothWaysOverlap",
     [] {
       // From 90 degrees down to 0, then back up to 45 over the stretch just passed.
       return arcsThrough({qorHalfPi, 0, qorPi / 4});
     },
     true},
    {"square", [] { return qorGeTestPath(kSquare); }, false},
    {"bowTie",
     [] {
       // The first and third sides cross at (0.5,0.5).
       return qorGeTestPath({{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}});
     },
     true},
    {"backtrack",
     [] {
       return qorGeTestPath({{0, 0}, {1, 0}, {0, 0}});
     },
     true},
    {"touchingArcs", [] { return arcsOfUnitCircle(qorHalfPi); }, false},
    // The second arc runs on round past the first one's start.
    {"overlappingArcs", [] { return arcsOfUnitCircle(1.9 * qorPi); }, true},
    {"endsOnFirstMiddle",
     [] {
       // The end point (2,0) lies inside the first segment. Touching it there counts, even without
       // passing through.
       return qorGeTestPath({{0, 0}, {4, 0}, {4, 4}, {2, 0}});
     },
     true},
    {"endsOnFirstStart",
     [] {
       // Ending on the start point merely closes the curve, and that shared point is no crossing.
       return qorGeTestPath({{0, 0}, {4, 0}, {4, 4}, {0, 0}});
     },
     false},
    {"singleSegment",
     [] {
       return qorGeTestPath({{0, 0}, {4, 0}});
     },
     false},
    {"farCrossing",
     [] {
       // The last segment meets the first at (5,0), with two segments between them: neighbours are
       // not the only pairs that must be tested.
       return qorGeTestPath({{0, 0}, {10, 0}, {10, 1}, {5, 1}, {5, -1}});
     },
     true},
};

TEST_F(QorGeCompCurve2dTest, SelfIntersectionTable)
{
  for (const auto& c : kSelfCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.make()->isSelfIntersecting(), c.crosses);
  }
}

// An independent judge: a random open path crosses itself exactly when the
// same linestring is not simple.
TEST_F(QorGeCompCurve2dTest, SelfIntersectionAgreesWithAnIndependentTest)
{
  namespace bg = boost::geometry;
  using BgPoint = bg::model::d2::point_xy<double>;
  // The fixed seed gives the same paths on every run, so a round that fails can be repeated by its
  // number.
  std::mt19937 random(20261214);
  std::uniform_real_distribution<double> coordinate(0.0, 100.0);
  for (int round = 0; round < 300; ++round) {
    std::vector<P2> points;
    bg::model::linestring<BgPoint> line;
    // From 3 to 10 points, as a path of two points has a single segment and nothing to cross.
    const int n = 3 + round % 8;
    for (int i = 0; i < n; ++i) {
      points.emplace_back(coordinate(random), coordinate(random));
      // The coordinates are read back from the stored point, not drawn anew, so both judges see
      // the same path.
      bg::append(line, BgPoint(points.back().x, points.back().y));
    }
    SCOPED_TRACE(round);
    EXPECT_EQ(qorGeTestPath(points)->isSelfIntersecting(), !bg::is_simple(line));
  }
}

TEST_F(QorGeCompCurve2dTest, IntersectionsWithCurves)
{
  const auto square = qorGeTestPath(kSquare);
  std::vector<P2> points;
  // The diagonal passes through the corners (0,0) and (10,10), where two segments meet each time.
  ASSERT_TRUE(square->intersectWith(KyGeLine2d(P2(0, 0), P2(1, 1)), points));
  ASSERT_EQ(points.size(), 2u); // each corner once, though two segments report it
  std::vector<P2> all;
  std::vector<int> indices;
  std::vector<double> params;
  square->intersectWithParams(KyGeLine2d(P2(0, 0), P2(1, 1)), all, indices, params);
  // This form keeps one entry for every segment hit, with its index and parameter, so each of the
  // two corners is listed twice.
  EXPECT_EQ(all.size(), 4u);
  // The assignment empties the list before the call. Points left over from above could otherwise
  // make the result true, as a later test shows.
  EXPECT_FALSE(square->intersectWith(KyGeLine2d(P2(20, 0), P2(20, 1)), points = {}));

  KyGePoint2d hit;
  int index = 0;
  double param = 0;
  const KyGeLine2d across(P2(5, -1), KyGeVector2d::kYAxis);
  // The flag picks the first crossing along the curve, on the bottom, or with false the last, on
  // the top. It follows the curve's direction and not that of the line.
  ASSERT_TRUE(square->findCrossing(across, hit, index, param, true));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(hit.isEqualTo(P2(5, 0)));
  ASSERT_TRUE(square->findCrossing(across, hit, index, param, false));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(hit.isEqualTo(P2(5, 10)));

  const auto other = qorGeTestPath({{5, -5}, {5, 15}, {15, 15}});
  std::vector<int> mine, theirs;
  std::vector<double> myParams, theirParams;
  points.clear();
  ASSERT_TRUE(
      square->intersectWithCurveParams(*other, points, mine, myParams, theirs, theirParams));
  ASSERT_EQ(points.size(), 2u);
  // The upright segment of the other curve cuts the bottom and the top of the square. Its second
  // segment runs at height 15 and misses, so both hits carry index 0 on its side.
  EXPECT_EQ(mine, (std::vector<int>{0, 2}));
  EXPECT_EQ(theirs, (std::vector<int>{0, 0}));

  // Coincident arcs report no points.
  const QorGeSegment2d a(std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 0.0, 2.0));
  const QorGeSegment2d b(std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 1.0, 3.0));
  int count = 0;
  P2 p1, p2;
  EXPECT_FALSE(a.intersectWith(b, count, p1, p2));
}

TEST_F(QorGeCompCurve2dTest, TwoCurvesMeetByTheirKinds)
{
  using Make = std::function<std::unique_ptr<KyGeCurve2d>()>;
  const auto seg = [](P2 s, P2 e) -> Make {
    // The points are captured by value, since the parameters are gone once seg has returned and
    // the maker runs later.
    return [=] { return std::make_unique<KyGeLineSeg2d>(s, e); };
  };
  const auto circle = [](P2 c, double r) -> Make {
    return [=] { return std::make_unique<KyGeCircArc2d>(c, r); };
  };
  const Make diagonal = [] { return std::make_unique<KyGeLine2d>(P2(0, 0), P2(1, 1)); };
  // This ellipse has the shape of the unit circle, and the segment from (-2,0) to (2,0) passes
  // right through it. The rows still expect no points: the kinds of the two curves decide whether
  // an intersection is worked out, in either order.
  const Make ellipse = [] {
    return std::make_unique<KyGeEllipArc2d>(KyGeCircArc2d(P2(0, 0), 1.0));
  };
  // Two unit circles whose centres lie 1 apart meet at x = 0.5, at heights of plus and minus the
  // square root of 1 - 0.25.
  const double h = std::sqrt(0.75);
  const struct {
    const char* name;
    Make a, b;
    // The points may be reported in any order. An empty list stands for a result of false and a
    // count of 0.
    std::vector<P2> met;
  } cases[] = {
      {"crossing segments", seg({0, 0}, {2, 2}), seg({0, 2}, {2, 0}), {{1, 1}}},
      {"lines crossing beyond the segments", seg({0, 0}, {1, 0}), seg({2, -1}, {2, 1}), {}},
      {"overlapping segments meet where the overlap starts",
       seg({0, 0}, {3, 0}),
       seg({1, 0}, {5, 0}),
       {{1, 0}}},
      {"parallel segments apart", seg({0, 0}, {1, 0}), seg({0, 1}, {1, 1}), {}},
      {"a line and a segment", diagonal, seg({0, 2}, {2, 0}), {{1, 1}}},
      {"a segment and a line", seg({0, 2}, {2, 0}), diagonal, {{1, 1}}},
      {"a segment through a circle", seg({-2, 0}, {2, 0}), circle({0, 0}, 1), {{-1, 0}, {1, 0}}},
      {"a circle across a segment", circle({0, 0}, 1), seg({-2, 0}, {2, 0}), {{-1, 0}, {1, 0}}},
      {"two circles", circle({0, 0}, 1), circle({1, 0}, 1), {{0.5, h}, {0.5, -h}}},
      {"one circle twice", circle({1, 1}, 2), circle({1, 1}, 2), {}},
      {"a segment and an ellipse", seg({-2, 0}, {2, 0}), ellipse, {}},
      {"an ellipse and a segment", ellipse, seg({-2, 0}, {2, 0}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from -1 shows that the function sets the count to 0 itself when the curves do not
    // meet.
    int count = -1;
    P2 p[2];
    EXPECT_EQ(qorIntersectCurves2d(*c.a(), *c.b(), count, p[0], p[1]), !c.met.empty());
    // An ASSERT, because the search below reads count entries of an array that has two.
    ASSERT_EQ(count, static_cast<int>(c.met.size()));
    for (const P2& expected : c.met)
      EXPECT_TRUE(std::any_of(p, p + count, [&](const P2& q) { return q.isEqualTo(expected); }))
          << expected.x << "," << expected.y;
  }
}

TEST_F(QorGeCompCurve2dTest, BoxesOfHostCurves)
{
  const struct {
    const char* name;
    std::unique_ptr<KyGeCurve2d> curve;
    // The corners of the box need not be points of the curve: the segment from (3,1) to (0,4) has
    // the box (0,1) to (3,4). The quarter arc must get the box of its own sweep, not that of the
    // full circle.
    P2 min, max;
  } cases[] = {
      {"a segment's ends", std::make_unique<KyGeLineSeg2d>(P2(3, 1), P2(0, 4)), {0, 1}, {3, 4}},
      {"a quarter arc",
       std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 0.0, qorHalfPi),
       {0, 0},
       {1, 1}},
      {"a circle", std::make_unique<KyGeCircArc2d>(P2(1, 1), 2.0), {-1, -1}, {3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorGeExtents2d box;
    qorGetCurveBox2d(*c.curve, box);
    EXPECT_TRUE(box.minPoint().isEqualTo(c.min)) << box.minPoint().x << "," << box.minPoint().y;
    EXPECT_TRUE(box.maxPoint().isEqualTo(c.max)) << box.maxPoint().x << "," << box.maxPoint().y;
  }
}

TEST_F(QorGeCompCurve2dTest, CrossingsAlongOneSegmentAndEarlierPoints)
{
  // A half circle closed by its diameter; a line at height 0.5 crosses the arc twice.
  QorGeCompCurve2d half;
  half.addSegment(qorGeTestArc({1, 0}, {0, 1}, {-1, 0}));
  half.addSegment(qorGeTestLine({-1, 0}, {1, 0}));
  const KyGeLine2d across(P2(-5, 0.5), P2(5, 0.5));
  // The line at height 0.5 meets the unit circle where x squared is 1 - 0.25.
  const double x = std::sqrt(0.75);
  P2 hit;
  int index = -1;
  double param = 0;
  // The arc starts at (1,0) and runs over the top, so the crossing at positive x comes first. Both
  // crossings are on segment 0, so the choice between them has to go by parameter.
  ASSERT_TRUE(half.findCrossing(across, hit, index, param, true));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(hit.isEqualTo(P2(x, 0.5)));
  EXPECT_NEAR(param, half.segmentAt(0)->paramOf(P2(x, 0.5)), 1e-12);
  ASSERT_TRUE(half.findCrossing(across, hit, index, param, false));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(hit.isEqualTo(P2(-x, 0.5)));
  EXPECT_FALSE(half.findCrossing(KyGeLine2d(P2(-5, 3), P2(5, 3)), hit, index, param, true));

  // Points of earlier calls count, unless the curve is nowhere near.
  std::vector<P2> points{{99, 99}};
  // One index and one parameter go with the point already listed, so the three lists stay equally
  // long.
  std::vector<int> indices{7};
  std::vector<double> params{0};
  // This short segment lies inside the half disc and touches neither the arc nor the diameter. The
  // result is true merely because the list is not empty, so true does not mean that a point was
  // added.
  EXPECT_TRUE(half.intersectWithParams(KyGeLineSeg2d(P2(-0.1, 0.5), P2(0.1, 0.5)), points, indices,
                                       params));
  EXPECT_EQ(points.size(), 1u);
  EXPECT_FALSE(
      half.intersectWithParams(KyGeLineSeg2d(P2(5, 5), P2(6, 5)), points, indices, params));
  EXPECT_FALSE(half.intersectWith(KyGeLineSeg2d(P2(5, 5), P2(6, 5)), points));
  EXPECT_TRUE(half.intersectWith(KyGeLineSeg2d(P2(-0.1, 0.5), P2(0.1, 0.5)), points));
  EXPECT_EQ(points.size(), 1u);

  // Against another curve every shared point comes once.
  const auto square = qorGeTestPath(kSquare);
  const auto diagonal = qorGeTestPath({{-5, -5}, {15, 15}});
  points.clear();
  ASSERT_TRUE(square->intersectWithCurve(*diagonal, points));
  EXPECT_EQ(points.size(), 2u);
  // The list still holds both corners from the call before. Finding them again must not list them
  // twice.
  ASSERT_TRUE(square->intersectWithCurve(*diagonal, points));
  EXPECT_EQ(points.size(), 2u);
}

TEST_F(QorGeCompCurve2dTest, PolylineHeadsTailsAndTrims)
{
  const auto ell = qorGeTestPath<QorGePolyline2d>(kEll);
  const auto head = ell->getHeadToDistance(15);
  ASSERT_NE(head, nullptr);
  // A piece cut from a polyline is a polyline again, although the functions hand it out as the
  // base curve.
  EXPECT_NE(QorGePolyline2d::cast(head.get()), nullptr);
  ASSERT_EQ(head->numSegments(), 2);
  EXPECT_TRUE(head->endPoint().isEqualTo(P2(10, 5)));
  // A head of no length, or one measured backwards, does not exist and is given as null.
  EXPECT_EQ(ell->getHeadToDistance(0), nullptr);
  EXPECT_EQ(ell->getHeadToDistance(-1), nullptr);
  // A distance no farther from 0 than the equal-point value is none, not
  // the tail of the whole polyline.
  EXPECT_EQ(ell->getTailFromDistance(KyGeContext::gTol.equalPoint()), nullptr);
  const auto tail = ell->getTailFromDistance(10);
  ASSERT_NE(tail, nullptr);
  // Distance 10 is the joint, so the first leg is left out altogether and no stub without length
  // remains.
  ASSERT_EQ(tail->numSegments(), 1);
  EXPECT_TRUE(tail->startPoint().isEqualTo(P2(10, 0)));
  EXPECT_EQ(ell->getHeadToPoint(P2(5, 5)), nullptr);
  const auto fromPoint = ell->getTailFromPoint(P2(10, 4));
  ASSERT_NE(fromPoint, nullptr);
  EXPECT_TRUE(fromPoint->startPoint().isEqualTo(P2(10, 4)));
  const auto toCrossing = ell->getHeadToCrossing(KyGeLine2d(P2(0, 3), KyGeVector2d::kXAxis));
  ASSERT_NE(toCrossing, nullptr);
  EXPECT_TRUE(toCrossing->endPoint().isEqualTo(P2(10, 3)));

  auto trimmed = qorGeTestPath<QorGePolyline2d>(kEll);
  trimmed->trimStartAt(KyGeLine2d(P2(5, 0), KyGeVector2d::kYAxis));
  EXPECT_TRUE(trimmed->startPoint().isEqualTo(P2(5, 0)));
  EXPECT_EQ(trimmed->numSegments(), 2);
  // The line x = 20 misses the curve, and a trim without a crossing leaves it as it was.
  trimmed->trimStartAt(KyGeLine2d(P2(20, 0), KyGeVector2d::kYAxis));
  EXPECT_TRUE(trimmed->startPoint().isEqualTo(P2(5, 0)));
  trimmed->trimEndAt(KyGeLine2d(P2(0, 4), KyGeVector2d::kXAxis));
  EXPECT_TRUE(trimmed->endPoint().isEqualTo(P2(10, 4)));

  auto atEnd = qorGeTestPath<QorGePolyline2d>(kEll);
  // The line y = 10 meets the curve at its very end, so trimming would leave nothing. One segment
  // is kept instead and carries the collapse mark, so the polyline does not become empty.
  atEnd->trimStartAt(KyGeLine2d(P2(0, 10), KyGeVector2d::kXAxis));
  EXPECT_EQ(atEnd->numSegments(), 1);
  EXPECT_TRUE(atEnd->segmentAt(0)->hasCollapseMark());
}

// Cuts at a point, at a joint and at crossings, on the L (0,0)-(10,0)-(10,10).
TEST_F(QorGeCompCurve2dTest, PolylineCutsAtPointsJointsAndCrossings)
{
  const auto ell = qorGeTestPath<QorGePolyline2d>(kEll);
  const KyGeLine2d diagonal(P2(5, 0), KyGeVector2d(1, 1)); // through (5,0) and (10,5)
  // Lies far above the curve and so provides the rows without a crossing.
  const KyGeLine2d far(P2(0, 50), KyGeVector2d::kXAxis);
  const struct {
    const char* name;
    // The makers capture the locals by reference and must therefore run inside this test. The
    // diagonal rows show that a head stops at the first crossing, (5,0), while a tail starts at
    // the last, (10,5). Without a crossing either one is the whole curve.
    std::function<std::unique_ptr<QorGeCompCurve2d>()> cut;
    int segments;
    P2 start, end;
  } cases[] = {
      {"headToAPoint", [&] { return ell->getHeadToPoint(P2(10, 4)); }, 2, P2(0, 0), P2(10, 4)},
      {"headToTheJoint", [&] { return ell->getHeadToPoint(P2(10, 0)); }, 1, P2(0, 0), P2(10, 0)},
      {"tailFromTheJoint", [&] { return ell->getTailFromPoint(P2(10, 0)); }, 1, P2(10, 0),
       P2(10, 10)},
      {"headToTheFirstCrossing", [&] { return ell->getHeadToCrossing(diagonal); }, 1, P2(0, 0),
       P2(5, 0)},
      {"tailFromTheLastCrossing", [&] { return ell->getTailFromCrossing(diagonal); }, 1, P2(10, 5),
       P2(10, 10)},
      {"headWithoutCrossing", [&] { return ell->getHeadToCrossing(far); }, 2, P2(0, 0), P2(10, 10)},
      {"tailWithoutCrossing", [&] { return ell->getTailFromCrossing(far); }, 2, P2(0, 0),
       P2(10, 10)},
      {"headToAParameter", [&] { return ell->getHeadToParam(1, 0.5); }, 2, P2(0, 0), P2(10, 5)},
      {"tailFromAParameter", [&] { return ell->getTailFromParam(0, 0.25); }, 2, P2(2.5, 0),
       P2(10, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto piece = c.cut();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->numSegments(), c.segments);
    EXPECT_TRUE(piece->startPoint().isEqualTo(c.start));
    EXPECT_TRUE(piece->endPoint().isEqualTo(c.end));
  }
  EXPECT_EQ(ell->getTailFromPoint(P2(5, 5)), nullptr);
  // An empty polyline has no whole curve to give back, so the result is null even though there is
  // no crossing.
  EXPECT_EQ(QorGePolyline2d().getHeadToCrossing(diagonal), nullptr);
  EXPECT_EQ(QorGePolyline2d().getTailFromCrossing(diagonal), nullptr);
}

TEST_F(QorGeCompCurve2dTest, PolylineTrimsTakeTheOuterCrossing)
{
  const struct {
    const char* name;
    bool atStart;
    // The circle about (5,0) cuts the first leg at x = 3 and x = 7, and the one about (10,5) cuts
    // the second at y = 3 and y = 7. Trimming to (3,0) and (10,7) takes off the shorter piece each
    // time.
    KyGeCircArc2d circle;
    int segments;
    P2 start, end;
  } cases[] = {
      // A circle crosses the first leg twice: the start goes to the first crossing.
      {"startAtTheNearerOfTwo", true, KyGeCircArc2d(P2(5, 0), 2), 2, P2(3, 0), P2(10, 10)},
      // And the second leg: the end goes to the later crossing.
      {"endAtTheLaterOfTwo", false, KyGeCircArc2d(P2(10, 5), 2), 2, P2(0, 0), P2(10, 7)},
      {"endMissed", false, KyGeCircArc2d(P2(50, 50), 2), 2, P2(0, 0), P2(10, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A trim changes the curve itself, so every row needs a fresh one.
    auto trimmed = qorGeTestPath<QorGePolyline2d>(kEll);
    // Both trims report success even when the circle misses, so the status does not tell whether
    // anything was cut.
    ASSERT_EQ(c.atStart ? trimmed->trimStartAt(c.circle) : trimmed->trimEndAt(c.circle), Kymo::eOk);
    EXPECT_EQ(trimmed->numSegments(), c.segments);
    EXPECT_TRUE(trimmed->startPoint().isEqualTo(c.start));
    EXPECT_TRUE(trimmed->endPoint().isEqualTo(c.end));
  }
  // Met at the joint, the start moves on to the second leg.
  auto joint = qorGeTestPath<QorGePolyline2d>(kEll);
  // This line meets the L at (10,0) and nowhere else. The first leg goes as a whole and the second
  // stays at full length, so it gets no collapse mark.
  joint->trimStartAt(KyGeLine2d(P2(10, 0), KyGeVector2d(1, 1)));
  EXPECT_EQ(joint->numSegments(), 1);
  EXPECT_TRUE(joint->startPoint().isEqualTo(P2(10, 0)));
  EXPECT_FALSE(joint->segmentAt(0)->hasCollapseMark());
  // Met only at its very start, the end keeps the first leg, marked collapsed.
  auto atStart = qorGeTestPath<QorGePolyline2d>(kEll);
  atStart->trimEndAt(KyGeLine2d(P2(0, 0), KyGeVector2d(-1, 1)));
  ASSERT_EQ(atStart->numSegments(), 1);
  EXPECT_TRUE(atStart->segmentAt(0)->hasCollapseMark());
  EXPECT_TRUE(atStart->endPoint().isEqualTo(P2(10, 0)));

  auto ends = qorGeTestPath<QorGePolyline2d>({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  // True takes the last segment and false the first, which leaves the middle one.
  ASSERT_EQ(ends->removeEndSegment(true), Kymo::eOk);
  EXPECT_TRUE(ends->endPoint().isEqualTo(P2(2, 0)));
  ASSERT_EQ(ends->removeEndSegment(false), Kymo::eOk);
  EXPECT_TRUE(ends->startPoint().isEqualTo(P2(1, 0)));
  EXPECT_EQ(ends->numSegments(), 1);
}

/// A curve with everything the filing must keep: lines and arcs, a full
/// circle among other segments, an elliptical arc, marks and positions.
std::unique_ptr<QorGePolyline2d> richCurve()
{
  auto curve = std::make_unique<QorGePolyline2d>();
  curve->addPoints({{0, 0}, {10, 0}});
  curve->addSegment(qorGeTestArc({10, 0}, {15, 5}, {10, 10}));
  // The circle begins and ends at -90 degrees, the point (10,10). That is where the arc before it
  // ends and the next line starts, so it fits into the path without a gap.
  curve->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeCircArc2d>(P2(10, 12), 2.0, -qorHalfPi, 1.5 * qorPi)));
  curve->addPoints({{10, 10}, {0, 10}});
  // The marks sit on different segments, so a reader that shifted them by one would be noticed.
  curve->segmentAt(0)->setPosition(3);
  curve->segmentAt(1)->setOperandMark(true);
  curve->segmentAt(3)->setVisible(false);
  return curve;
}

TEST_F(QorGeCompCurve2dTest, NativeFilingOfNormalisedGeometry)
{
  const auto source = richCurve();
  ASSERT_EQ(source->numSegments(), 4);
  for (auto type : {KyDb::kFileFiler, KyDb::kUndoFiler, KyDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, nullptr);
    ASSERT_EQ(source->qdfOutFields(&filer), Kymo::eOk);
    // Writing leaves the filer at its end, so it must go back to the beginning before the same
    // record can be read.
    filer.rewind();
    QorGePolyline2d read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    // The reader must take exactly what the writer wrote, or whatever follows the curve in a
    // record would be read from the wrong place.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    // The full circle comes back as two half arcs: nothing of it is lost.
    ASSERT_EQ(read.numSegments(), 5);
    EXPECT_NEAR(read.length(), source->length(), 1e-9);
    EXPECT_EQ(read.segmentAt(0)->position(), 3);
    EXPECT_TRUE(read.segmentAt(1)->hasOperandMark());
    EXPECT_TRUE(read.segmentAt(1)->midPoint().isEqualTo(P2(15, 5)));
    // The hidden line was segment 3 in the source. The circle before it now fills two places, so
    // it has moved to 4.
    EXPECT_FALSE(read.segmentAt(4)->isVisible());
    EXPECT_TRUE(read.endPoint().isEqualTo(P2(0, 10)));
  }

  // An elliptical arc among lines is filed as chords: the rest stays in step.
  auto scaled = qorGeTestPath({{-1, 0}, {0, 0}});
  scaled->addSegment(qorGeTestArc({0, 0}, {1, 1}, {2, 0}));
  QorGeSegment2d& arc = *scaled->segmentAt(1);
  // Scaling y alone leaves both ends where they are, since they lie at y = 0. The curve stays
  // joined although a single segment was changed behind its back.
  ASSERT_EQ(arc.scaleBy(1, 2), Kymo::eOk); // now (0,0)..(2,0) through (1,2)
  scaled->addPoints({{2, 0}, {3, 0}});
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr);
  ASSERT_EQ(scaled->qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorGeCompCurve2d read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  // Two lines and one arc went in, so more than three segments show that the arc was split into
  // chords.
  EXPECT_GT(read.numSegments(), 3);
  EXPECT_TRUE(read.endPoint().isEqualTo(P2(3, 0)));
  EXPECT_TRUE(read.isContinuous());
}

TEST_F(QorGeCompCurve2dTest, ClosedCircleIsFiledAsCentreAndRadius)
{
  QorGeCompCurve2d circle;
  // Alone in its curve, the circle comes back as one closed arc, not as two halves like the circle
  // in richCurve. Its length is 2 pi times 2.
  circle.addSegment(
      std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(P2(3, 4), 2.0)));
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  circle.qdfOutFields(&filer);
  filer.rewind();
  QorGeCompCurve2d read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  ASSERT_EQ(read.numSegments(), 1);
  ASSERT_NE(read.segmentAt(0)->circularArc(), nullptr);
  EXPECT_TRUE(read.segmentAt(0)->isClosed());
  EXPECT_NEAR(read.length(), 4 * qorPi, 1e-9);
}

TEST_F(QorGeCompCurve2dTest, DxfFilingKeepsCurvesAndRefusesTheFileFiler)
{
  const auto source = richCurve();
  for (auto type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, nullptr);
    ASSERT_EQ(source->dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorGePolyline2d read;
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
    // The segments come back one for one, the full circle included, so the indices below are those
    // of the source.
    expectSameShape(read, *source);
    EXPECT_EQ(read.segmentAt(0)->position(), 3);
    EXPECT_TRUE(read.segmentAt(1)->hasOperandMark());
    EXPECT_FALSE(read.segmentAt(3)->isVisible());
  }
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  // The refusal comes before any writing: no items are left behind in the filer.
  EXPECT_EQ(source->dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
  QorGePolyline2d read;
  // Reading is refused by the kind of filer too, but with another status than writing.
  EXPECT_EQ(read.dxfInFields(&file), Kymo::eDxfNotSupported);
}

TEST_F(QorGeCompCurve2dTest, DamagedRecordsAreRefused)
{
  const auto source = richCurve();
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  source->qdfOutFields(&filer);
  // The cuts below point into this copy, which outlives every reader that uses it.
  const auto bytes = filer.buffer();
  // Every truncation fails with a status and leaves a readable, writable curve.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    // The first cut is at 0, an empty record. Steps of 7 bytes let the cuts fall at differing
    // places in the fields without trying every length.
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr,
                          std::span<const std::uint8_t>(bytes.data(), cut));
    QorGePolyline2d read;
    EXPECT_NE(read.qdfInFields(&in), Kymo::eOk) << cut;
    KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
    // Writing what is left after a failed read shows that the curve can still be used. Its status
    // is not compared with anything.
    read.qdfOutFields(&out);
  }
}

} // namespace

namespace {

/// The class selector byte of the fuzz target and a record of that class.
const struct {
  const char* file;
  std::uint8_t selector;
  // The makers return the common base class because the records are of different classes. The
  // object made decides which reader and writer run.
  std::function<std::unique_ptr<QorImpObj>()> make;
} kCorpus[] = {
    {"curve.bin", 0, [] { return std::unique_ptr<QorImpObj>(qorGeTestPath(kSquare)); }},
    {"polyline.bin", 1, [] { return std::unique_ptr<QorImpObj>(richCurve()); }},
    {"segment.bin", 2,
     [] {
       return std::unique_ptr<QorImpObj>(qorGeTestArc({0, 0}, {1, 1}, {2, 0}));
     }},
    {"compsegment.bin", 3,
     [] {
       return std::unique_ptr<QorImpObj>(
           std::make_unique<QorGeCompSegment>(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0))));
     }},
    {"ring.bin", 4, [] { return std::unique_ptr<QorImpObj>(qorGeTestPath<QorGeRing>(kSquare)); }},
    {"profile.bin", 5, [] { return std::unique_ptr<QorImpObj>(qorGeTestSquareWithHole()); }},
    {"mask.bin", 6,
     [] {
       // The mask is given a profile and a setting of its own, so its record holds more than the
       // defaults.
       auto mask = std::make_unique<QorImpMaskProfile>();
       mask->setProfile(qorGeTestSquareWithHole());
       mask->setKeepInside(true);
       return std::unique_ptr<QorImpObj>(std::move(mask));
     }},
};

// The fuzz corpus holds these records: it must stay readable, or fuzzing
// starts from nothing. QOR_GE_CORPUS_OUT=folder writes it afresh.
TEST_F(QorGeCompCurve2dTest, FuzzCorpusMatchesTheWriters)
{
  const char* out = std::getenv("QOR_GE_CORPUS_OUT");
  for (const auto& c : kCorpus) {
    SCOPED_TRACE(c.file);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    ASSERT_EQ(c.make()->qdfOutFields(&filer), Kymo::eOk);
    // A corpus file is the selector byte followed by the record exactly as the filer wrote it.
    std::vector<std::uint8_t> bytes{c.selector};
    bytes.insert(bytes.end(), filer.buffer().begin(), filer.buffer().end());
    const auto path = std::filesystem::path(out ? out : QOR_GE_CORPUS) / c.file;
    if (out) {
      // Binary mode keeps bytes that look like line ends unchanged. The temporary stream closes at
      // the end of the statement.
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      // A run that writes the corpus checks nothing. The stored files are compared in a run
      // without the variable.
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    // These iterators read raw bytes and do not skip white space. A file that cannot be opened
    // gives an empty list, which the next check reports.
    const std::vector<std::uint8_t> stored{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    // Must hold before stored[0] is read and before one is taken off the size for the record.
    ASSERT_GT(stored.size(), 1u);
    EXPECT_EQ(stored[0], c.selector);
    KyDbQdfMemoryFiler read(KyDb::kFileFiler, nullptr, {stored.data() + 1, stored.size() - 1});
    // The stored record is read into a new object of the same class. It need not equal today's
    // writer output byte for byte: it has to be accepted and used up to its last byte.
    EXPECT_EQ(c.make()->qdfInFields(&read), Kymo::eOk);
    EXPECT_EQ(read.bytesRemaining(), 0u);
  }
}

} // namespace
