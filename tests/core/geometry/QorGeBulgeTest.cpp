// QorGeBulgeTest.cpp - bulge arcs, bands of wide segments, mitred joins,
// wide polylines exploded into faces and point-polyline offsets.
#include <gtest/gtest.h>

#include <cmath>

#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbFace.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "QorGeBulge.h"
#include "QorGeTolerance.h"

namespace {

using P3 = KyGePoint3d;
using P2 = KyGePoint2d;

/// A polyline of the points with one width and bulge for every segment.
std::unique_ptr<KyDbPolyline> polyline(const std::vector<P2>& points, double width, bool closed,
                                       double bulge = 0.0)
{
  auto p = std::make_unique<KyDbPolyline>();
  // Width and bulge are stored per vertex and describe the segment that starts there. The last
  // vertex gets them too, which only matters when the polyline is closed and that vertex starts
  // the closing segment.
  for (unsigned i = 0; i < points.size(); ++i)
    p->addVertexAt(i, points[i], bulge, width, width);
  p->setClosed(closed);
  return p;
}

// The curve hands its start point back through the argument, so this wrapper lets the checks use
// it inside one expression.
P3 startOf(const KyGeCurve3d& c)
{
  P3 p;
  c.hasStartPoint(p);
  return p;
}

P3 endOf(const KyGeCurve3d& c)
{
  P3 p;
  c.hasEndPoint(p);
  return p;
}

std::vector<P3> cornersOf(const KyDbEntity& entity)
{
  // The cast is unchecked, so the entity must already be known to be a KyDbFace. Four corners are
  // read in the face's own index order.
  std::vector<P3> corners(4);
  const auto& face = static_cast<const KyDbFace&>(entity);
  for (int i = 0; i < 4; ++i)
    face.getVertexAt(i, corners[i]);
  return corners;
}

TEST(QorGeBulge, ArcsFromBulges)
{
  // The middle of the arc lies off the chord by bulge times half the chord. Over the chord of 2,
  // bulge 1 gives a depth of 1 and 0.5 gives 0.5. A positive bulge turns counterclockwise, so
  // going from (0,0) to (2,0) the arc passes below the chord.
  const struct {
    double bulge;
    P2 mid;
  } cases[] = {{1, P2(1, -1)},
               {-1, P2(1, 1)},
               {0.5, P2(1, -0.5)},
               {-3, P2(0, 0)}}; // a major arc: only its sweep and turn are checked
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bulge);
    KyGeCircArc2d arc;
    ASSERT_EQ(qorArcFromBulge2d(P2(0, 0), P2(2, 0), c.bulge, arc), Kymo::eOk);
    KyGeInterval i;
    // The length of the parameter interval is the sweep in radians. Bulge 1 sweeps pi, whose
    // quarter has tangent 1; bulge -3 sweeps 4 * atan(3), about 4.996, or 286 degrees.
    arc.getInterval(i);
    EXPECT_TRUE(arc.startPoint().isEqualTo(P2(0, 0)));
    EXPECT_TRUE(arc.endPoint().isEqualTo(P2(2, 0)));
    // The quarter angle's tangent is the bulge.
    EXPECT_NEAR(std::tan(i.length() / 4), std::abs(c.bulge), 1e-9);
    EXPECT_EQ(arc.isClockWise(), c.bulge < 0);
    // For bulge -3 the table holds no real midpoint, so that row must skip this check.
    if (std::abs(c.bulge) <= 1) {
      EXPECT_TRUE(arc.evalPoint(i.lowerBound() + i.length() / 2).isEqualTo(c.mid));
    }
  }
  // A circle with a recognisable centre shows that refused input leaves the output alone. A zero
  // bulge describes a straight segment, and a chord of 1e-9 is too short to carry an arc.
  KyGeCircArc2d unchanged(P2(5, 5), 1.0);
  EXPECT_EQ(qorArcFromBulge2d(P2(0, 0), P2(2, 0), 0.0, unchanged), Kymo::eInvalidInput);
  EXPECT_EQ(qorArcFromBulge2d(P2(0, 0), P2(1e-9, 0), 1.0, unchanged), Kymo::eInvalidInput);
  EXPECT_TRUE(unchanged.center().isEqualTo(P2(5, 5)));

  KyGeCircArc3d arc;
  // Unlike the 2d arc, which keeps its start and is flagged clockwise, this arc with the last
  // argument true keeps the normal on +Z and swaps its ends. The same points are then run
  // counterclockwise, from (2,0,0) to (0,0,0).
  ASSERT_EQ(qorArcFromBulge3d(P3(0, 0, 0), P3(2, 0, 0), -0.5, KyGeVector3d::kZAxis, arc, true),
            Kymo::eOk);
  EXPECT_TRUE(arc.normal().isEqualTo(KyGeVector3d::kZAxis));
  EXPECT_TRUE(arc.startPoint().isEqualTo(P3(2, 0, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(P3(0, 0, 0)));
}

TEST(QorGeBulge, Bands)
{
  KyGeLineSeg3d first, second;
  // The widths are full widths, so each side lies half of them from the axis: 1 at the start and 2
  // at the end. The first side is on the left of the direction of travel, the second on the right.
  qorBandSides(P3(0, 0, 0), P3(10, 0, 0), 2, 4, KyGeVector3d::kZAxis, first, second);
  EXPECT_TRUE(first.startPoint().isEqualTo(P3(0, 1, 0)));
  EXPECT_TRUE(first.endPoint().isEqualTo(P3(10, 2, 0)));
  EXPECT_TRUE(second.startPoint().isEqualTo(P3(0, -1, 0)));
  EXPECT_TRUE(second.endPoint().isEqualTo(P3(10, -2, 0)));

  // A half circle of radius 1 with widths 4: the inner side ends at the centre.
  std::unique_ptr<KyGeCurve3d> outer, inner;
  // The bulge is passed as a variable because the call can write to it; for this clockwise half
  // circle it must come back as -1.
  double bulge = -1;
  qorBandSideArcs(P3(0, 0, 0), P3(2, 0, 0), bulge, 4, 4, KyGeVector3d::kZAxis, outer, inner);
  EXPECT_EQ(bulge, -1);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  // The sides come back as base curve pointers, since a side need not be an arc; the radius can
  // only be read after the cast.
  const auto* arc = dynamic_cast<const KyGeCircArc3d*>(outer.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->radius(), 2.0, 1e-9);
  // The half width of 2 exceeds the arc's radius of 1, so the inner side cannot keep its full
  // distance. It shrinks to the centre (1,0,0), where it both starts and ends.
  EXPECT_TRUE(startOf(*inner).isEqualTo(P3(1, 0, 0)));
  EXPECT_TRUE(endOf(*inner).isEqualTo(P3(1, 0, 0)));
}

TEST(QorGeBulge, ClosedWideSquareIsMitredAtEveryCorner)
{
  const auto square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, true);
  QorGeSideCurves first, second;
  // The range is half open: 0 to 4 covers the four segments of the closed square, including the
  // one from the last vertex back to the first.
  qorGetPolylineSideCurves(*square, first, second, 0, 4);
  qorJoinPolylineSideCurves(*square, first, second, 0);
  ASSERT_EQ(first.size(), 4u);
  // The modulo brings in the corner at vertex 0, where side 3 meets side 0. That corner is mitred
  // only because the polyline is closed.
  for (std::size_t m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    const std::size_t n = (m + 1) % 4;
    EXPECT_TRUE(endOf(*first[m]).isEqualTo(startOf(*first[n])));
    EXPECT_TRUE(endOf(*second[m]).isEqualTo(startOf(*second[n])));
  }
  // The square runs counterclockwise, so the left sides form the inner loop. At (0,0) the left
  // sides lie on y = 1 and x = 1 and meet at (1,1); the right sides lie on y = -1 and x = -1 and
  // meet at (-1,-1).
  EXPECT_TRUE(startOf(*first[0]).isEqualTo(P3(1, 1, 0)));    // inner loop of the square
  EXPECT_TRUE(startOf(*second[0]).isEqualTo(P3(-1, -1, 0))); // outer loop
}

TEST(QorGeBulge, SideCurvesOutsideThePolylineAreRefused)
{
  const auto empty = polyline({}, 1, false);
  // Three vertices of an open polyline make two segments, so 2 is the largest end allowed; an end
  // of 3 would need the closing segment.
  const auto open = polyline({{0, 0}, {10, 0}, {10, 10}}, 1, false);
  struct Case {
    const char* name;
    const KyDbPolyline& line;
    int first, end;
    Kymo::ErrorStatus status;
    std::size_t curves;
  } cases[] = {
      {"no vertices", *empty, 0, 1, Kymo::eInvalidIndex, 0},
      {"no vertices, empty range", *empty, 0, 0, Kymo::eOk, 0},
      {"negative start", *open, -1, 1, Kymo::eInvalidIndex, 0},
      {"past the last segment", *open, 0, 3, Kymo::eInvalidIndex, 0},
      {"every segment", *open, 0, 2, Kymo::eOk, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorGeSideCurves first, second;
    EXPECT_EQ(qorGetPolylineSideCurves(c.line, first, second, c.first, c.end), c.status);
    // A refused range must leave both lists empty, not partly filled.
    EXPECT_EQ(first.size(), c.curves);
    EXPECT_EQ(second.size(), c.curves);
  }
}

TEST(QorGeBulge, JoinsThatAreLeftAlone)
{
  // A hairpin of more than 150 degrees is not mitred.
  const auto hairpin = polyline({{0, 0}, {10, 0}, {0, 1}}, 0.2, false);
  QorGeSideCurves first, second;
  qorGetPolylineSideCurves(*hairpin, first, second, 0, 2);
  // The join changes the curves in place, so the unjoined end is copied first. The path turns back
  // here by about 174 degrees.
  const P3 before = endOf(*first[0]);
  qorJoinPolylineSideCurves(*hairpin, first, second, 0);
  EXPECT_TRUE(endOf(*first[0]).isEqualTo(before));

  // No width at the start of the second segment: that vertex is not joined.
  auto narrowing = polyline({{0, 0}, {10, 0}, {10, 10}}, 1, false);
  // Segment 1 now widens from 0 to 1, while segment 0 still arrives with width 1.
  narrowing->setWidthsAt(1, 0, 1);
  first.clear();
  second.clear();
  qorGetPolylineSideCurves(*narrowing, first, second, 0, 2);
  qorJoinPolylineSideCurves(*narrowing, first, second, 0);
  // A mitre would have pulled this end back along y = 0.5 to the tapering side of the second
  // segment, at x of about 9.975. Staying at x = 10 shows that the vertex was skipped.
  EXPECT_TRUE(endOf(*first[0]).isEqualTo(P3(10, 0.5, 0)));
}

// Two straight wide segments are mitred while the second turns from the
// first by at most 150 degrees.
TEST(QorGeBulge, MitresStopAtTheSharpestTurn)
{
  const struct {
    const char* name;
    double turnDegrees;
    bool mitred;
  } cases[] = {{"gentle turn", 30, true}, {"turn of 145", 145, true}, {"turn of 155", 155, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first segment runs along +x, so the turn is also the direction of the second, which is
    // 10 long.
    const double turn = c.turnDegrees * qorPi / 180;
    const auto bent =
        polyline({{0, 0}, {10, 0}, {10 + 10 * std::cos(turn), 10 * std::sin(turn)}}, 0.2, false);
    QorGeSideCurves first, second;
    ASSERT_EQ(qorGetPolylineSideCurves(*bent, first, second, 0, 2), Kymo::eOk);
    qorJoinPolylineSideCurves(*bent, first, second, 0);
    // Before the join the two ends are apart, because each is offset square to its own segment: by
    // 2 * 0.1 * sin(15°), about 0.05, for the 30 degree turn. They can coincide only if the mitre
    // was made.
    EXPECT_EQ(endOf(*first[0]).isEqualTo(startOf(*first[1])), c.mitred);
    EXPECT_EQ(endOf(*second[0]).isEqualTo(startOf(*second[1])), c.mitred);
  }
}

// A band that grows from a point: its sides meet at the start, and the
// vertex at its end is left unjoined.
TEST(QorGeBulge, BandTaperingFromNothing)
{
  KyGeLineSeg3d first, second;
  qorBandSides(P3(0, 0, 0), P3(10, 0, 0), 0, 4, KyGeVector3d::kZAxis, first, second);
  EXPECT_TRUE(first.startPoint().isEqualTo(P3(0, 0, 0)));
  EXPECT_TRUE(second.startPoint().isEqualTo(P3(0, 0, 0)));
  EXPECT_TRUE(first.endPoint().isEqualTo(P3(10, 2, 0)));
  EXPECT_TRUE(second.endPoint().isEqualTo(P3(10, -2, 0)));

  auto growing = polyline({{0, 0}, {10, 0}, {10, 10}}, 1, false);
  // Only segment 0 tapers; segment 1 keeps the constant width of 1.
  growing->setWidthsAt(0, 0, 1);
  QorGeSideCurves firstSides, secondSides;
  ASSERT_EQ(qorGetPolylineSideCurves(*growing, firstSides, secondSides, 0, 2), Kymo::eOk);
  qorJoinPolylineSideCurves(*growing, firstSides, secondSides, 0);
  // Both sides keep their square ends half a width from (10,0). A mitre would have brought them
  // together at (9.5, 0.475).
  EXPECT_TRUE(endOf(*firstSides[0]).isEqualTo(P3(10, 0.5, 0)));
  EXPECT_TRUE(startOf(*firstSides[1]).isEqualTo(P3(9.5, 0, 0)));
}

// A straight band meeting an arc band ends on the line through the arc's side
// ends (the radius there), from either side of the vertex, unless it leaves
// that line at a sharper angle than 165 degrees.
TEST(QorGeBulge, StraightSidesMeetArcSidesOnTheRadius)
{
  // Arcs of bulge 0.5 over a chord of 10: radius 6.25, centre 3.75 off the chord.
  const double near = 9.6 - 0.8 / 3, far = 10.4 + 0.8 / 3;
  // The arc's radius at its end (10,0) points along (0.8, -0.6), which is an angle of -0.6435
  // radians. Ten degrees off that is 170 degrees from the opposite direction, past the limit of
  // 165.
  const KyGeVector3d sharp(std::cos(-0.6435 + 10 * qorPi / 180),
                           std::sin(-0.6435 + 10 * qorPi / 180), 0);
  struct Case {
    const char* name;
    std::vector<P2> points;
    std::vector<double> bulges;
    bool straightFirst;
    P3 first, second; // the straight band's ends at the vertex
  };
  // In the first case the arc's centre is (15, 3.75), so the radius through (10,0) has slope 0.75.
  // The band's side at y = 0.5 meets it at x = 10 + 0.5 / 0.75, about 10.667, which is far; the
  // side at y = -0.5 meets it at about 9.333, which is near. When the arc comes first the slope is
  // -0.75 and the two swap.
  const Case cases[] = {
      {"straight then arc",
       {{0, 0}, {10, 0}, {20, 0}},
       {0, 0.5, 0},
       true,
       P3(far, 0.5, 0),
       P3(near, -0.5, 0)},
      {"arc then straight",
       {{0, 0}, {10, 0}, {20, 0}},
       {0.5, 0, 0},
       false,
       P3(near, 0.5, 0),
       P3(far, -0.5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto line = polyline(c.points, 1, false);
    for (unsigned i = 0; i < c.bulges.size(); ++i)
      line->setBulgeAt(i, c.bulges[i]);
    QorGeSideCurves first, second;
    ASSERT_EQ(qorGetPolylineSideCurves(*line, first, second, 0, 2), Kymo::eOk);
    qorJoinPolylineSideCurves(*line, first, second, 0);
    const std::size_t straight = c.straightFirst ? 0 : 1;
    // The shared vertex (10,0) is the end of the straight band when that comes first, and its
    // start otherwise.
    const auto end = [&](const KyGeCurve3d& side) {
      return c.straightFirst ? endOf(side) : startOf(side);
    };
    EXPECT_TRUE(end(*first[straight]).isEqualTo(c.first)) << end(*first[straight]).x;
    EXPECT_TRUE(end(*second[straight]).isEqualTo(c.second)) << end(*second[straight]).x;
  }

  // Leaving the arc's end almost back along its radius: the straight sides stay.
  const P3 vertex(10, 0, 0);
  const P3 away = vertex + sharp * 10;
  const auto bent = polyline({{0, 0}, {10, 0}, {away.x, away.y}}, 1, false);
  bent->setBulgeAt(0, 0.5);
  // The sides are built twice from the same polyline and only one set is joined, so the other
  // serves as the untouched reference.
  QorGeSideCurves first, second, joined, joinedSecond;
  ASSERT_EQ(qorGetPolylineSideCurves(*bent, first, second, 0, 2), Kymo::eOk);
  ASSERT_EQ(qorGetPolylineSideCurves(*bent, joined, joinedSecond, 0, 2), Kymo::eOk);
  qorJoinPolylineSideCurves(*bent, joined, joinedSecond, 0);
  EXPECT_TRUE(startOf(*joined[1]).isEqualTo(startOf(*first[1])));
  EXPECT_TRUE(startOf(*joinedSecond[1]).isEqualTo(startOf(*second[1])));
}

TEST(QorGeBulge, ANarrowSegmentHasOneSide)
{
  const auto plain = polyline({{0, 0}, {10, 0}}, 0, false);
  QorGeSideCurves first, second;
  ASSERT_EQ(qorGetPolylineSideCurves(*plain, first, second, 0, 1), Kymo::eOk);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_NE(first[0], nullptr);
  EXPECT_TRUE(startOf(*first[0]).isEqualTo(P3(0, 0, 0)));
  EXPECT_TRUE(endOf(*first[0]).isEqualTo(P3(10, 0, 0)));
  // The second list still gets an entry, a null one, so that the same index means the same segment
  // in both lists. Code that walks the second list must check for null.
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], nullptr);
}

TEST(QorGeBulge, ExplodeWithoutWidthGivesPlainCurves)
{
  const auto plain = polyline({{0, 0}, {10, 0}, {10, 10}}, 0, false);
  // The bulge belongs to vertex 1, so the segment from (10,0) to (10,10) becomes a half circle and
  // the first stays straight.
  plain->setBulgeAt(1, 1);
  std::vector<std::unique_ptr<KyDbEntity>> entities;
  qorExplodeWidePolyline(*plain, entities);
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_NE(KyDbLine::cast(entities[0].get()), nullptr);
  EXPECT_NE(KyDbArc::cast(entities[1].get()), nullptr);
}

TEST(QorGeBulge, ExplodeWideSegmentWithThicknessIntoABox)
{
  auto wide = polyline({{0, 0}, {10, 0}}, 2, false);
  wide->setThickness(1);
  std::vector<std::unique_ptr<KyDbEntity>> entities;
  qorExplodeWidePolyline(*wide, entities);
  ASSERT_EQ(entities.size(), 6u); // bottom, top, two walls, two caps
  for (const auto& e : entities)
    EXPECT_NE(KyDbFace::cast(e.get()), nullptr);
  // The faces come in a fixed order with the top at index 1; it is the base raised by the
  // thickness of 1.
  const auto top = cornersOf(*entities[1]);
  for (const auto& p : top)
    EXPECT_DOUBLE_EQ(p.z, 1.0);
}

TEST(QorGeBulge, ExplodeClosedWideSquareIntoMitredFaces)
{
  const auto square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, true);
  std::vector<std::unique_ptr<KyDbEntity>> entities;
  qorExplodeWidePolyline(*square, entities);
  ASSERT_EQ(entities.size(), 4u);
  // The first face runs between the mitred corners of both loops.
  const auto c = cornersOf(*entities[0]);
  EXPECT_TRUE(c[0].isEqualTo(P3(-1, 1, 0)) || c[0].isEqualTo(P3(1, 1, 0)));
  // These are the ends of the bottom segment's two sides: the inner one from (1,1) to (9,1) and
  // the outer one from (-1,-1) to (11,-1). They are searched for in any order, so the check does
  // not depend on where the face starts.
  std::vector<P3> expected{P3(1, 1, 0), P3(-1, -1, 0), P3(11, -1, 0), P3(9, 1, 0)};
  for (const auto& p : expected)
    EXPECT_TRUE(std::any_of(c.begin(), c.end(), [&](const P3& q) { return q.isEqualTo(p); }))
        << p.x << "," << p.y;
}

TEST(QorGeBulge, ExplodeWideArcIntoFaces)
{
  const auto arc = polyline({{0, 0}, {10, 0}}, 1, false, 1.0);
  std::vector<std::unique_ptr<KyDbEntity>> entities;
  qorExplodeWidePolyline(*arc, entities);
  // The number of faces depends on how finely the arc is divided, so only a lower bound is
  // checked.
  ASSERT_GE(entities.size(), 2u);
  for (const auto& e : entities) {
    ASSERT_NE(KyDbFace::cast(e.get()), nullptr);
    for (const auto& p : cornersOf(*e)) {
      // Bulge 1 over a chord of 10 gives a radius of 5 about (5,0). With half the width on each
      // side, the corners must lie at 4.5 or 5.5 from that centre.
      const double r = p.distanceTo(P3(5, 0, 0));
      EXPECT_TRUE(std::abs(r - 4.5) < 1e-9 || std::abs(r - 5.5) < 1e-9) << r;
    }
  }
}

/// The old-style twin of `polyline`, in the drawing's model space at the elevation.
KyDbObjectId oldPolyline(KyDbDatabase& db, const std::vector<P2>& points, double width, bool closed,
                         const std::vector<double>& bulges, double elevation = 0.0)
{
  // The polyline is added to the model space first and then opened through the id this yields, so
  // its vertices are appended to an object already in the database.
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id, vertex;
  space->appendKyDbEntity(id, std::make_unique<KyDb2dPolyline>());
  KyDbOpenGuard<KyDb2dPolyline> p(id, KyDbOpenMode::eForWrite);
  p->setElevation(elevation);
  // The bulges are indexed along with the points, so the caller must pass at least one for each
  // point, even for the last vertex of an open polyline.
  for (std::size_t i = 0; i < points.size(); ++i)
    p->appendVertex(vertex, std::make_unique<KyDb2dVertex>(P3(points[i].x, points[i].y, elevation),
                                                           bulges[i], width, width));
  p->setClosed(closed);
  return id;
}

// The resulting entities are owned by the returned vector and the polyline is opened only for
// reading, so the caller needs just the id.
std::vector<std::unique_ptr<KyDbEntity>> explodeOld(KyDbObjectId id)
{
  KyDbOpenGuard<KyDb2dPolyline> p(id, KyDbOpenMode::eForRead);
  std::vector<std::unique_ptr<KyDbEntity>> entities;
  qorExplodeWideOldPolyline(*p.get(), entities);
  return entities;
}

TEST(QorGeBulge, OldPolylinesExplodeAsTheirLightweightTwins)
{
  // A closed band with a half-circle side, mitred at its straight corners.
  const std::vector<P2> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<double> bulges{0, 0.5, 0, 0};
  auto light = polyline(points, 2, true);
  light->setBulgeAt(1, 0.5);
  std::vector<std::unique_ptr<KyDbEntity>> want;
  qorExplodeWidePolyline(*light, want);
  KyDbDatabase db;
  const auto got = explodeOld(oldPolyline(db, points, 2, true, bulges));
  ASSERT_EQ(got.size(), want.size());
  // Three straight sides give one face each and the arc side at least two, so a count above four
  // shows that the arc was divided.
  ASSERT_GT(got.size(), 4u);
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(KyDbFace::cast(got[i].get()), nullptr);
    // Corners are compared index by index, so the twins must agree in the order of faces and of
    // corners, not just in shape.
    const auto a = cornersOf(*got[i]), b = cornersOf(*want[i]);
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(a[k].isEqualTo(b[k])) << a[k].x << "," << a[k].y;
  }
  // The first face runs between the mitred corners at (0,0).
  const auto first = cornersOf(*got[0]);
  EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                          [](const P3& q) { return q.isEqualTo(P3(-1, -1, 0)); }));
}

TEST(QorGeBulge, OldPolylineSideCurvesAndPlainExplode)
{
  KyDbDatabase db;
  // Open, raised to 3, a wide straight side then a wide half circle: the
  // straight side's end is cut square onto the arc's start.
  const KyDbObjectId wide = oldPolyline(db, {{0, 0}, {10, 0}, {10, 10}}, 1, false, {0, 1, 0}, 3.0);
  KyDbOpenGuard<KyDb2dPolyline> p(wide, KyDbOpenMode::eForRead);
  QorPolylineVertexData vertices;
  // The vertex data has to be gathered before the side curves are built, and the same data then
  // goes on to the join. Building the sides can write to its bulges.
  qorGet2dPolylineData(*p.get(), vertices);
  EXPECT_TRUE(vertices.hasWidth);
  QorGeSideCurves first, second;
  qorGetOldPolylineSideCurves(*p.get(), first, second, vertices);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(first[0]->isKindOf(KyGe::kLineSeg3d));
  EXPECT_TRUE(first[1]->isKindOf(KyGe::kCircArc3d));
  EXPECT_DOUBLE_EQ(vertices.bulges[1], 1.0); // an arc band's bulge comes back as its turn
  qorJoinOldPolylineSideCurves(*p.get(), first, second, vertices);
  // The half circle's centre is (10,5), so its radius at (10,0) lies on x = 10 and the straight
  // sides end there without being lengthened or cut. The z of 3 is the elevation carried through.
  EXPECT_TRUE(endOf(*first[0]).isEqualTo(P3(10, 0.5, 3)));
  EXPECT_TRUE(endOf(*second[0]).isEqualTo(P3(10, -0.5, 3)));

  // Without width: a line and an arc in world coordinates.
  const auto plain =
      explodeOld(oldPolyline(db, {{0, 0}, {10, 0}, {10, 10}}, 0, false, {0, 1, 0}, 3.0));
  ASSERT_EQ(plain.size(), 2u);
  const auto* line = KyDbLine::cast(plain[0].get());
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->endPoint().isEqualTo(P3(10, 0, 3)));
  const auto* arc = KyDbArc::cast(plain[1].get());
  ASSERT_NE(arc, nullptr);
  // Bulge 1 makes the chord of 10 the diameter.
  EXPECT_DOUBLE_EQ(arc->radius(), 5.0);
  // No vertices: nothing at all.
  EXPECT_TRUE(explodeOld(oldPolyline(db, {}, 0, false, {})).empty());
}

TEST(QorGeBulge, OffsetPointPolyline)
{
  // The leftover point shows that the call replaces the output instead of appending to it.
  std::vector<P2> out{P2(9, 9)};
  ASSERT_TRUE(qorOffsetPointPolyline2d({{0, 0}, {10, 0}, {10, 10}}, 1, out));
  ASSERT_EQ(out.size(), 3u);
  // A positive distance offsets to the right of the travel direction: the first leg moves to y =
  // -1 and the second to x = 11, and they meet at (11,-1). The end points move square to their own
  // leg.
  EXPECT_TRUE(out[0].isEqualTo(P2(0, -1)));
  EXPECT_TRUE(out[1].isEqualTo(P2(11, -1)));
  EXPECT_TRUE(out[2].isEqualTo(P2(11, 10)));
  // A negative distance goes to the left, so the corner becomes (9,1). Without dropping (5,0) the
  // result would have four points and index 1 would not be the corner.
  ASSERT_TRUE(qorOffsetPointPolyline2d({{0, 0}, {5, 0}, {10, 0}, {10, 10}}, -1, out));
  EXPECT_EQ(out.size(), 3u); // the straight inner point went first
  EXPECT_TRUE(out[1].isEqualTo(P2(9, 1)));
  // The two points are too close to give a direction, so nothing can be offset; the call fails and
  // also clears the earlier result.
  EXPECT_FALSE(qorOffsetPointPolyline2d({{0, 0}, {0, 1e-11}}, 1, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(qorOffsetPointPolyline2d({{0, 0}}, 1, out));
}

} // namespace
