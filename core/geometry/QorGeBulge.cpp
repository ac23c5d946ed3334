// QorGeBulge.cpp - bulge arcs, wide-polyline bands and point-polyline offsets.
#include "QorGeBulge.h"

#include <cmath>

#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbFace.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeLine2d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "QorGeCurveEdit.h"
#include "QorGeCurveSampling.h"
#include "QorGePoints.h"
#include "QorGeTolerance.h"

namespace {

// Turns bulges and widths into geometry: a bulge between two points becomes an arc, a segment with
// widths becomes a pair of side curves, and straight sides are cut to meet their neighbours at the
// vertices. The polyline explosions run in a fixed order, collecting side curves, joining them,
// then building faces, lines and arcs, because the faces take the points as the sides stand at
// that time. Two parallel lists carry the sides, and a null in them still holds its segment's
// place, so that the joins find widths and bulges by number. The point-polyline offset at the end
// stands alone.
constexpr double kMitreLimit = qorPi - qorPi / 6;
constexpr double kCutLimit = qorPi - qorPi / 12;
constexpr int kArcSteps = 25;

/// Distance from the chord's middle to the arc's middle, signed by the bulge.
double sagitta(double halfChord, double bulge)
{
  // The bulge is the tangent of a quarter of the arc's sweep, so twice its arctangent is half the
  // sweep, and the half chord over the sine of that is the radius. Half chord 1 and bulge 0.5 give
  // a sine of 0.8 and a radius of 1.25. A bulge of 0 would divide by zero; both callers turn it
  // away first.
  const double r = halfChord / std::sin(2 * std::atan(std::abs(bulge)));
  // For a half circle the two squares are equal and rounding can leave the difference just below
  // zero, which has no root.
  const double rise = std::sqrt(std::max(0.0, r * r - halfChord * halfChord));
  // Below a half circle the arc's middle lies r - rise from the chord, above it r + rise. With
  // half chord 1, bulges 0.5 and 2 share the radius 1.25 and the rise 0.75 but give 0.5 and 2.
  const double s = std::abs(bulge) < 1 ? r - rise : r + rise;
  return bulge < 0 ? -s : s;
}

bool isStraight(double bulge)
{
  return std::abs(bulge) <= kQorStraightBulge;
}

struct Widths {
  double start = 0.0, end = 0.0;
};

Widths widthsAt(const KyDbPolyline& polyline, unsigned index)
{
  Widths w;
  polyline.getWidthsAt(index, w.start, w.end);
  return w;
}

double bulgeAt(const KyDbPolyline& polyline, unsigned index)
{
  double bulge = 0.0;
  polyline.getBulgeAt(index, bulge);
  return bulge;
}

KyGePoint3d startOf(const KyGeCurve3d& curve)
{
  KyGePoint3d p;
  curve.hasStartPoint(p);
  return p;
}

KyGePoint3d endOf(const KyGeCurve3d& curve)
{
  KyGePoint3d p;
  curve.hasEndPoint(p);
  return p;
}

// For a circular arc this vector points from the arc's end towards its centre, which is how the
// band and join code use it.
KyGeVector3d secondDerivAt(const KyGeCurve3d& curve, bool atStart)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  return curve.derivAt(atStart ? interval.lowerBound() : interval.upperBound(), 2);
}

KyGeVector3d directionOf(const KyGeCurve3d& curve)
{
  return endOf(curve) - startOf(curve);
}

/// The line through the ends of two side arcs, or along the first arc's
/// radial direction where the two ends coincide.
KyGeLine3d joinLine(const KyGeCurve3d& first, const KyGeCurve3d& second, bool atStart)
{
  const KyGePoint3d a = atStart ? startOf(first) : endOf(first);
  const KyGePoint3d b = atStart ? startOf(second) : endOf(second);
  if (a.isEqualTo(b))
    return KyGeLine3d(a, secondDerivAt(first, atStart));
  return KyGeLine3d(a, b);
}

bool bothWithin(const KyGeCurve3d& a, const KyGeCurve3d& b, const KyGeVector3d& line, double limit)
{
  return directionOf(a).angleTo(line) <= limit && directionOf(b).angleTo(line) <= limit;
}

/// Joins the sides at one vertex: position m ends there, position n starts.
void joinAt(QorGeSideCurves& first, QorGeSideCurves& second, std::size_t m, std::size_t n,
            double b0, double b1)
{
  if (!first[m] || !second[m] || !first[n] || !second[n])
    return;
  // The casts tell straight sides from arcs, but an arc side that shrank to a point also passes as
  // a line segment. So the bulges choose the case and the casts only guard it. Two arc segments in
  // a row match no case and stay as made.
  auto* m1 = dynamic_cast<KyGeLineSeg3d*>(first[m].get());
  auto* m2 = dynamic_cast<KyGeLineSeg3d*>(second[m].get());
  auto* n1 = dynamic_cast<KyGeLineSeg3d*>(first[n].get());
  auto* n2 = dynamic_cast<KyGeLineSeg3d*>(second[n].get());
  if (isStraight(b0) && isStraight(b1)) {
    // With equal widths a mitre's tip lies half the width over the cosine of half the turn from
    // the vertex. At 150 degrees that is about 3.9 half widths, and it grows without limit towards
    // 180, so sharper turns keep their square ends.
    if (m1 && m2 && n1 && n2 && directionOf(*m1).angleTo(directionOf(*n1)) <= kMitreLimit) {
      qorJoinSegments(*m1, *n1);
      qorJoinSegments(*m2, *n2);
    }
  } else if (isStraight(b0)) {
    // The arc band's end line at this vertex cuts the two straight sides; the arcs themselves stay
    // as they are. Arc sides are turned to the polyline's normal, so one with a negative bulge
    // runs backwards and meets the vertex at its end, not its start.
    const KyGeLine3d line = joinLine(*first[n], *second[n], b1 >= 0);
    if (m1 && m2 && bothWithin(*m1, *m2, line.direction(), kCutLimit)) {
      qorExtendEndToLine(*m1, line);
      qorExtendEndToLine(*m2, line);
    }
  } else if (isStraight(b1)) {
    // The mirrored case: an incoming arc has its end at the vertex, unless a negative bulge turned
    // it round and put its start there.
    const KyGeLine3d line = joinLine(*first[m], *second[m], b0 < 0);
    if (n1 && n2 && bothWithin(*n1, *n2, line.direction(), kCutLimit)) {
      qorExtendStartToLine(*n1, line);
      qorExtendStartToLine(*n2, line);
    }
  }
}

/// The points of a side for exploding: a line's ends, or n + 1 samples of
/// an arc (the centre n + 1 times for a side that shrank to it).
std::vector<KyGePoint3d> sidePoints(const KyGeCurve3d& side, int n)
{
  std::vector<KyGePoint3d> points;
  if (side.isKindOf(KyGe::kCircArc3d))
    qorSampleCurve3d(side, points, n);
  else
    points.assign(static_cast<std::size_t>(n) + 1, startOf(side));
  return points;
}

/// Faces of a band between two point rows; caps where asked.
class BandFaces {
public:
  BandFaces(std::vector<std::unique_ptr<KyDbEntity>>& out, const KyGeVector3d& extrusion)
      : mOut(out), mExtrusion(extrusion)
  {
  }
  void add(const KyGePoint3d& a1, const KyGePoint3d& b1, const KyGePoint3d& a2,
           const KyGePoint3d& b2, bool startCap, bool endCap)
  {
    // The corners go round the outline, start to start and then end to end; taking them as a1, b1,
    // a2, b2 would cross the quad over itself.
    face(a1, a2, b2, b1);
    if (mExtrusion.isZeroLength())
      return;
    const KyGeVector3d& e = mExtrusion;
    face(a1 + e, a2 + e, b2 + e, b1 + e);
    face(a1, a1 + e, b1 + e, b1);
    face(a2, a2 + e, b2 + e, b2);
    if (startCap)
      face(a1, a2, a2 + e, a1 + e);
    if (endCap)
      face(b2, b1, b1 + e, b2 + e);
  }

private:
  void face(const KyGePoint3d& p0, const KyGePoint3d& p1, const KyGePoint3d& p2,
            const KyGePoint3d& p3)
  {
    mOut.push_back(std::make_unique<KyDbFace>(p0, p1, p2, p3));
  }
  // The caller's list, held by reference: it must outlive this object, which only appends to it.
  std::vector<std::unique_ptr<KyDbEntity>>& mOut;
  KyGeVector3d mExtrusion;
};

bool isArc(const KyGeCurve3d* curve)
{
  return curve && curve->isKindOf(KyGe::kCircArc3d);
}

// Both sides need the same number of pieces so that their points pair up into quads: counts of 10
// and 6 give 8, and 7 and 4 give 5 by integer division.
int arcPieces(const KyGeCurve3d& a, const KyGeCurve3d& b)
{
  const bool aArc = a.isKindOf(KyGe::kCircArc3d), bArc = b.isKindOf(KyGe::kCircArc3d);
  const int na = aArc ? qorArcSegmentCount3d(a, kArcSteps) : 0;
  const int nb = bArc ? qorArcSegmentCount3d(b, kArcSteps) : 0;
  // A side shrunk to a point has no sweep of its own: it follows the other.
  return aArc && bArc ? (na + nb) / 2 : std::max(2, na + nb);
}

/// A line or arc with the polyline's thickness for a side without a partner.
std::unique_ptr<KyDbEntity> singleSide(const KyGeCurve3d& side, const KyGeVector3d& normal,
                                       double thickness)
{
  if (side.isKindOf(KyGe::kLineSeg3d)) {
    auto line = std::make_unique<KyDbLine>(startOf(side), endOf(side));
    line->setNormal(normal);
    line->setThickness(thickness);
    return line;
  }
  auto entity = qorCreateEntityFromCurve3d(side);
  if (auto* arc = KyDbArc::cast(entity.get()))
    arc->setThickness(thickness);
  return entity;
}

/// Faces of the bands between paired sides (boxes with a thickness), lines
/// and arcs of unpaired ones; appended in list order.
void explodeSides(const QorGeSideCurves& first, const QorGeSideCurves& second,
                  const KyGeVector3d& normal, double thickness,
                  std::vector<std::unique_ptr<KyDbEntity>>& entities)
{
  BandFaces faces(entities, normal * thickness);
  for (std::size_t m = 0; m < first.size(); ++m) {
    const KyGeCurve3d* s1 = first[m].get();
    const KyGeCurve3d* s2 = m < second.size() ? second[m].get() : nullptr;
    const bool firstPos = m == 0, lastPos = m + 1 == first.size();
    if (!s1)
      continue;
    if (!s2) {
      if (auto entity = singleSide(*s1, normal, thickness))
        entities.push_back(std::move(entity));
      continue;
    }
    // Two straight sides make a single quad; as soon as one side is an arc, the band is cut into n
    // quads.
    if (!isArc(s1) && !isArc(s2)) {
      faces.add(startOf(*s1), endOf(*s1), startOf(*s2), endOf(*s2), firstPos, lastPos);
      continue;
    }
    const int n = arcPieces(*s1, *s2);
    const auto row1 = sidePoints(*s1, n), row2 = sidePoints(*s2, n);
    for (int j = 0; j < n; ++j)
      faces.add(row1[j], row1[j + 1], row2[j], row2[j + 1], firstPos && j == 0,
                lastPos && j + 1 == n);
  }
}

} // namespace

Kymo::ErrorStatus qorArcFromBulge3d(const KyGePoint3d& p1, const KyGePoint3d& p2, double bulge,
                                    const KyGeVector3d& normal, KyGeCircArc3d& arc, bool keepNormal)
{
  if (bulge == 0.0 || p1.distanceTo(p2) <= qorMediumTolerance)
    return Kymo::eInvalidInput;
  const KyGeVector3d chord = p2 - p1;
  // Points to the right of the chord when the normal faces the viewer, the side a
  // counter-clockwise arc swells to. From (0, 0) to (2, 0) with normal +z and bulge 1 it is (0,
  // -1), so the arc's middle is (1, -1).
  const KyGeVector3d side = chord.crossProduct(normal).normal();
  const KyGePoint3d mid = p1 + chord / 2 + side * sagitta(chord.length() / 2, bulge);
  if (auto es = arc.set(p1, mid, p2); es != Kymo::eOk)
    return es;
  // The arc's own normal follows its direction through the three points, so a negative bulge gives
  // the opposite one. Swapping the ends turns the normal without moving the curve.
  if (keepNormal && !arc.normal().isCodirectionalTo(normal))
    return arc.set(p2, mid, p1);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorArcFromBulge2d(const KyGePoint2d& p1, const KyGePoint2d& p2, double bulge,
                                    KyGeCircArc2d& arc)
{
  if (bulge == 0.0 || p1.distanceTo(p2) <= qorMediumTolerance)
    return Kymo::eInvalidInput;
  const KyGeVector2d chord = p2 - p1;
  const KyGeVector2d side = -chord.perpVector().normal();
  return arc.set(p1, p1 + chord / 2 + side * sagitta(chord.length() / 2, bulge), p2);
}

void qorBandSides(const KyGePoint3d& p1, const KyGePoint3d& p2, double startWidth, double endWidth,
                  const KyGeVector3d& normal, KyGeLineSeg3d& first, KyGeLineSeg3d& second)
{
  // The unit vector to the right of the segment. For p1 (0, 0), p2 (10, 0), widths 2 and 4 and
  // normal +z, the first side runs (0, 1) to (10, 2) and the second (0, -1) to (10, -2). The
  // points must differ, which the callers here check.
  const KyGeVector3d n = (p2 - p1).crossProduct(normal).normal();
  first.set(p1 - n * (startWidth / 2), p2 - n * (endWidth / 2));
  second.set(p1 + n * (startWidth / 2), p2 + n * (endWidth / 2));
}

void qorBandSideArcs(const KyGePoint3d& p1, const KyGePoint3d& p2, double& bulge, double startWidth,
                     double endWidth, const KyGeVector3d& normal,
                     std::unique_ptr<KyGeCurve3d>& first, std::unique_ptr<KyGeCurve3d>& second)
{
  if (p1.isEqualTo(p2)) {
    first = std::make_unique<KyGeLineSeg3d>(p1, p1);
    second = std::make_unique<KyGeLineSeg3d>(p1, p1);
    return;
  }
  KyGeCircArc3d centre;
  // A refused centre arc leaves both sides as they were passed in, which is null from the callers
  // here.
  if (qorArcFromBulge3d(p1, p2, bulge, normal, centre, false) != Kymo::eOk)
    return;
  // These point from the band's ends to the centre, so the first side built below is the outer one
  // and the second the inner one, whichever way the arc turns.
  const KyGeVector3d d1 = secondDerivAt(centre, true).normal();
  const KyGeVector3d d2 = secondDerivAt(centre, false).normal();
  // At a width of twice the radius the inner side reaches the centre; any wider and it would come
  // out beyond it. Radius 5 and width 14 are worked as width 10.
  startWidth = std::min(startWidth, 2 * centre.radius());
  endWidth = std::min(endWidth, 2 * centre.radius());
  // Holds the bulge by reference, so both sides must be built before the bulge is overwritten at
  // the end. A side whose ends nearly coincide, as at the centre, becomes a zero-length segment.
  const auto side = [&](const KyGePoint3d& a, const KyGePoint3d& b) {
    std::unique_ptr<KyGeCurve3d> curve;
    auto arc = std::make_unique<KyGeCircArc3d>();
    if (a.distanceTo(b) > qorCoarseTolerance &&
        qorArcFromBulge3d(a, b, bulge, normal, *arc, true) == Kymo::eOk)
      return std::unique_ptr<KyGeCurve3d>(std::move(arc));
    return std::unique_ptr<KyGeCurve3d>(std::make_unique<KyGeLineSeg3d>(a, a));
  };
  first = side(p1 - d1 * (startWidth / 2), p2 - d2 * (endWidth / 2));
  second = side(p1 + d1 * (startWidth / 2), p2 + d2 * (endWidth / 2));
  // The join asks only for the bulge's sign and whether it is straight, and 1 or -1 answers both.
  bulge = centre.normal().isEqualTo(normal.normal()) ? 1.0 : -1.0;
}

Kymo::ErrorStatus qorGetPolylineSideCurves(const KyDbPolyline& polyline, QorGeSideCurves& first,
                                           QorGeSideCurves& second, int firstSegment,
                                           int endSegment)
{
  const unsigned count = polyline.numVerts();
  // A closed polyline's last segment wraps to vertex 0, so one vertex is one segment.
  const unsigned segments = polyline.isClosed() ? count : (count > 0 ? count - 1 : 0);
  if (firstSegment < 0 || (firstSegment<endSegment&& unsigned(endSegment)> segments))
    return Kymo::eInvalidIndex;
  for (int i = firstSegment; i < endSegment; ++i) {
    const unsigned index = static_cast<unsigned>(i);
    const Widths w = widthsAt(polyline, index);
    const bool wide = w.start != 0.0 || w.end != 0.0;
    KyGePoint3d p1, p2;
    polyline.getPointAt(index, p1);
    polyline.getPointAt((index + 1) % count, p2);
    std::unique_ptr<KyGeCurve3d> a, b;
    const auto type = polyline.segType(index);
    if (type == KyDbPolyline::kArc) {
      // Without width only the first list gets a curve, and the null partner later tells
      // explodeSides to make a line or arc.
      if (!wide) {
        auto arc = std::make_unique<KyGeCircArc3d>();
        polyline.getArcSegAt(index, *arc);
        qorOrientArcToPolyline(*arc, polyline);
        a = std::move(arc);
      } else if (!p1.isEqualTo(p2)) {
        double bulge = bulgeAt(polyline, index);
        qorBandSideArcs(p1, p2, bulge, w.start, w.end, polyline.normal(), a, b);
      }
    } else if (type == KyDbPolyline::kLine) {
      if (!wide) {
        auto seg = std::make_unique<KyGeLineSeg3d>();
        polyline.getLineSegAt(index, *seg);
        a = std::move(seg);
      } else if (!p1.isEqualTo(p2)) {
        auto s1 = std::make_unique<KyGeLineSeg3d>(), s2 = std::make_unique<KyGeLineSeg3d>();
        qorBandSides(p1, p2, w.start, w.end, polyline.normal(), *s1, *s2);
        a = std::move(s1);
        b = std::move(s2);
      }
    }
    first.push_back(std::move(a));
    second.push_back(std::move(b));
  }
  return Kymo::eOk;
}

void qorJoinPolylineSideCurves(const KyDbPolyline& polyline, QorGeSideCurves& first,
                               QorGeSideCurves& second, int firstVertex)
{
  const std::size_t positions = std::min(first.size(), second.size());
  const unsigned vertices = polyline.numVerts();
  for (std::size_t m = 0; m < positions; ++m) {
    const unsigned l = static_cast<unsigned>(firstVertex) + static_cast<unsigned>(m);
    const Widths w = widthsAt(polyline, l);
    const bool last = m + 1 == positions;
    if (qorIsNearZero(w.start + w.end) || qorIsNearZero(w.start) || (last && !polyline.isClosed()))
      continue;
    const std::size_t n = last ? 0 : m + 1;
    const unsigned next = last ? static_cast<unsigned>(firstVertex) : (l + 1) % vertices;
    if (qorIsNearZero(widthsAt(polyline, next).start))
      continue;
    joinAt(first, second, m, n, bulgeAt(polyline, l), bulgeAt(polyline, next));
  }
}

void qorExplodeWidePolyline(const KyDbPolyline& polyline,
                            std::vector<std::unique_ptr<KyDbEntity>>& entities)
{
  QorGeSideCurves first, second;
  const unsigned count = polyline.numVerts();
  const int segments = count < 2 ? 0 : static_cast<int>(polyline.isClosed() ? count : count - 1);
  qorGetPolylineSideCurves(polyline, first, second, 0, segments);
  qorJoinPolylineSideCurves(polyline, first, second, 0);
  explodeSides(first, second, polyline.normal(), polyline.thickness(), entities);
}

void qorGetOldPolylineSideCurves(const KyDb2dPolyline& polyline, QorGeSideCurves& first,
                                 QorGeSideCurves& second, QorPolylineVertexData& vertices)
{
  const KyGeVector3d normal = polyline.normal();
  for (std::size_t i = 0; i + 1 < vertices.points.size(); ++i) {
    const KyGePoint3d &p1 = vertices.points[i], &p2 = vertices.points[i + 1];
    const double startWidth = vertices.startWidths[i], endWidth = vertices.endWidths[i];
    const bool wide = startWidth != 0.0 || endWidth != 0.0;
    std::unique_ptr<KyGeCurve3d> a, b;
    // Coincident vertices make no side; the lists keep their place all the same.
    if (!p1.isEqualTo(p2)) {
      if (isStraight(vertices.bulges[i])) {
        auto s1 = std::make_unique<KyGeLineSeg3d>(p1, p2);
        if (wide) {
          auto s2 = std::make_unique<KyGeLineSeg3d>();
          qorBandSides(p1, p2, startWidth, endWidth, normal, *s1, *s2);
          b = std::move(s2);
        }
        a = std::move(s1);
      } else if (wide) {
        // Writes +1 or -1 over the vertex's bulge, so afterwards the vertex data serves the join
        // but no longer describes the arcs.
        qorBandSideArcs(p1, p2, vertices.bulges[i], startWidth, endWidth, normal, a, b);
      } else if (auto arc = std::make_unique<KyGeCircArc3d>();
                 qorArcFromBulge3d(p1, p2, vertices.bulges[i], normal, *arc, true) == Kymo::eOk) {
        a = std::move(arc);
      }
    }
    first.push_back(std::move(a));
    second.push_back(std::move(b));
  }
}

void qorJoinOldPolylineSideCurves(const KyDb2dPolyline& polyline, QorGeSideCurves& first,
                                  QorGeSideCurves& second, const QorPolylineVertexData& vertices)
{
  const std::size_t positions = std::min(first.size(), second.size());
  for (std::size_t m = 0; m < positions; ++m) {
    const bool last = m + 1 == positions;
    if ((last && !polyline.isClosed()) ||
        qorIsNearZero(vertices.startWidths[m] + vertices.endWidths[m]) ||
        qorIsNearZero(vertices.startWidths[m + 1]))
      continue;
    const std::size_t n = last ? 0 : m + 1;
    joinAt(first, second, m, n, vertices.bulges[m], vertices.bulges[n]);
  }
}

void qorExplodeWideOldPolyline(const KyDb2dPolyline& polyline,
                               std::vector<std::unique_ptr<KyDbEntity>>& entities)
{
  QorPolylineVertexData vertices;
  qorGet2dPolylineData(polyline, vertices);
  QorGeSideCurves first, second;
  qorGetOldPolylineSideCurves(polyline, first, second, vertices);
  qorJoinOldPolylineSideCurves(polyline, first, second, vertices);
  explodeSides(first, second, polyline.normal(), polyline.thickness(), entities);
}

bool qorOffsetPointPolyline2d(const std::vector<KyGePoint2d>& points, double distance,
                              std::vector<KyGePoint2d>& offset)
{
  // Emptied before points is read, so a false result leaves no points behind and the two must be
  // different vectors.
  offset.clear();
  std::vector<KyGePoint2d> p = points;
  if (p.size() == 2 && p[0].distanceTo(p[1]) < KyGeContext::gTol.equalPoint())
    return false;
  qorRemoveRedundantPoints(p);
  if (p.size() < 2 || (p[1] - p[0]).isZeroLength())
    return false;
  const KyGeVector2d d = p[1] - p[0];
  offset.push_back(p[0] + KyGeVector2d(d.y, -d.x).normal() * distance);
  for (std::size_t i = 1; i < p.size(); ++i) {
    KyGeVector2d e = p[i] - p[i - 1];
    if (e.isZeroLength())
      continue;
    e.normalize();
    // Each edge's offset line runs through the last corner found, which carries the distance along
    // from edge to edge.
    const KyGeLine2d along(offset.back(), e);
    // Square to the edge: this ends the offset at the last point, and also serves where the next
    // edge is parallel and gives no bisector.
    KyGeVector2d w(e.y, -e.x);
    if (i + 1 < p.size()) {
      const KyGeVector2d f = (p[i + 1] - p[i]).normal();
      // The difference of the two unit directions lies on the corner's bisector. With (0, 0), (10,
      // 0), (10, 10) and distance 1 the first corner is where y = -1 meets the line through (10,
      // 0) along (1, -1), which is (11, -1); the offset then ends at (11, 10).
      if (!f.isParallelTo(e))
        w = (e - f).normal();
    }
    KyGePoint2d corner;
    if (along.intersectWith(KyGeLine2d(p[i], w), corner))
      offset.push_back(corner);
  }
  return true;
}
