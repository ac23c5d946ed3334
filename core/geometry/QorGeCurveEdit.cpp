// QorGeCurveEdit.cpp - intersections, trimming and extending of host curves.
#include "QorGeCurveEdit.h"

#include <cmath>
#include <optional>

#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLine2d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeLinearEnt2d.h"
#include "KyGePolyline3d.h"
#include "KyGeRay3d.h"
#include "QorGeCurveSampling.h"
#include "QorGePoints.h"

namespace {

// Share of the parameter range between an arc's fixed end and the point through which moveEnd2d
// rebuilds it.
constexpr double kEndFraction = 0.002;

bool isLinear(const KyGeCurve3d& curve)
{
  // The casts to KyGeLinearEnt3d in qorIntersectCurves3d rest on this test.
  return curve.isKindOf(KyGe::kLinearEnt3d);
}

bool isArc(const KyGeCurve3d& curve)
{
  return curve.isKindOf(KyGe::kCircArc3d);
}

// Appends one or two hits behind those already there; false means that nothing was added.
bool appendHits(const KyGeCurve3d& a, const KyGeCurve3d& b, std::vector<KyGePoint3d>& points)
{
  int count = 0;
  KyGePoint3d p1, p2;
  if (!a.intersectWith(b, count, p1, p2) || count == 0)
    return false;
  points.push_back(p1);
  if (count > 1)
    points.push_back(p2);
  return true;
}

bool isCoincidentCircle(const KyGeCircArc3d& a, const KyGeCircArc3d& b)
{
  return a.center().isEqualTo(b.center()) && a.radius() == b.radius() &&
         a.normal().isEqualTo(b.normal());
}

// Drops the arc's angles, so that hits beyond its ends can be found too.
KyGeCircArc3d fullCircle(const KyGeCircArc3d& arc)
{
  return KyGeCircArc3d(arc.center(), arc.normal(), arc.radius());
}

/// The hit nearer to the reference point; false when there is none.
bool nearestHit(const std::vector<KyGePoint3d>& hits, const KyGePoint3d& reference,
                KyGePoint3d& hit)
{
  if (hits.empty())
    return false;
  // On equal distances the earlier hit stays.
  hit = hits.front();
  for (const auto& p : hits)
    if (p.distanceTo(reference) < hit.distanceTo(reference))
      hit = p;
  return true;
}

KyGePoint3d midParamPoint(const KyGeCurve3d& curve)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  return curve.evalPoint(0.5 * (interval.lowerBound() + interval.upperBound()));
}

/// Where the curve's start (atStart) or end should move to reach the boundary.
bool boundaryHit(const KyGeCurve3d& curve, const KyGeCurve3d& boundary, bool atStart,
                 KyGePoint3d& hit)
{
  std::vector<KyGePoint3d> hits;
  if (const auto* seg = dynamic_cast<const KyGeLineSeg3d*>(&curve)) {
    const KyGePoint3d from = atStart ? seg->endPoint() : seg->startPoint();
    const KyGePoint3d to = atStart ? seg->startPoint() : seg->endPoint();
    // The ray runs from the fixed end through the moving one, so a hit behind the fixed end is not
    // found and the segment cannot flip over.
    const KyGeRay3d ray(from, to);
    if (const auto* edge = dynamic_cast<const KyGeLineSeg3d*>(&boundary)) {
      // The boundary segment counts as an endless line: the curve may be extended to a point
      // beyond its ends.
      const KyGeLine3d line(edge->startPoint(), edge->endPoint());
      appendHits(ray, line, hits);
    } else if (const auto* arc = dynamic_cast<const KyGeCircArc3d*>(&boundary)) {
      // Hits on the drawn arc and segment come first. Only when there are none are the arc
      // completed to a circle and the segment prolonged to a ray.
      if (!appendHits(*arc, *seg, hits))
        appendHits(fullCircle(*arc), ray, hits);
    }
    return nearestHit(hits, to, hit);
  }
  const auto* arc = dynamic_cast<const KyGeCircArc3d*>(&curve);
  if (!arc)
    return false;
  if (const auto* edge = dynamic_cast<const KyGeLineSeg3d*>(&boundary)) {
    // Again the drawn shapes first, then the full circle and the endless line. Each hit lies on
    // the curve's own circle, which extendToBoundary relies on.
    if (!appendHits(*arc, *edge, hits))
      appendHits(fullCircle(*arc), KyGeLine3d(edge->startPoint(), edge->endPoint()), hits);
  } else if (const auto* other = dynamic_cast<const KyGeCircArc3d*>(&boundary)) {
    if (!appendHits(*arc, *other, hits))
      appendHits(fullCircle(*arc), fullCircle(*other), hits);
  }
  // Of several hits, the one nearest to the end being moved is taken.
  return nearestHit(hits, atStart ? arc->startPoint() : arc->endPoint(), hit);
}

// Leaves the curve as it is when the boundary offers no hit.
void extendToBoundary(KyGeCurve3d& curve, const KyGeCurve3d& boundary, bool atStart)
{
  KyGePoint3d hit;
  if (!boundaryHit(curve, boundary, atStart, hit))
    return;
  if (auto* seg = dynamic_cast<KyGeLineSeg3d*>(&curve)) {
    atStart ? seg->set(hit, seg->endPoint()) : seg->set(seg->startPoint(), hit);
    return;
  }
  auto& arc = static_cast<KyGeCircArc3d&>(curve); // boundaryHit took only arcs besides segments
  // Read before the arc is changed. As the hit lies on the arc's circle, an arc through the hit,
  // this point and the fixed end stays on that circle.
  const KyGePoint3d mid = midParamPoint(arc);
  atStart ? arc.set(hit, mid, arc.endPoint()) : arc.set(arc.startPoint(), mid, hit);
}

/// Carrying line of a segment (or the line itself).
KyGeLine3d carrier(const KyGeLineSeg3d& seg)
{
  return KyGeLine3d(seg.startPoint(), seg.endPoint());
}

/// Moves one end of a line segment or arc to the point: the other end stays
/// and an arc keeps its bend through a point close to the fixed end.
void moveEnd2d(KyGeCurve2d& curve, const KyGePoint2d& point, bool atEnd)
{
  if (auto* seg = dynamic_cast<KyGeLineSeg2d*>(&curve)) {
    const KyGePoint2d fixed = atEnd ? seg->startPoint() : seg->endPoint();
    // A point on the fixed end would leave a segment without length, so the segment is kept
    // unchanged.
    if (!point.isEqualTo(fixed))
      atEnd ? seg->set(fixed, point) : seg->set(point, fixed);
    return;
  }
  auto* arc = dynamic_cast<KyGeCircArc2d*>(&curve);
  if (!arc)
    return;
  KyGeInterval interval;
  arc->getInterval(interval);
  const KyGePoint2d fixed = atEnd ? arc->startPoint() : arc->endPoint();
  // For a range from 0 to 1 this is 0.002 when the end moves and 0.998 when the start moves.
  const double t = atEnd ? interval.lowerBound() + kEndFraction * interval.length()
                         : interval.upperBound() - kEndFraction * interval.length();
  const KyGePoint2d m = arc->evalPoint(t);
  // Three distinct points off one line are needed to define an arc; otherwise the arc stays
  // unchanged.
  if (fixed.isEqualTo(point) || fixed.isEqualTo(m) || point.isEqualTo(m) ||
      KyGeLine2d(fixed, point).isOn(m))
    return;
  atEnd ? arc->set(fixed, m, point) : arc->set(point, m, fixed);
}

/// The arc's full ellipse in the world xy plane through its centre; none
/// when its major axis stands upright.
std::optional<KyGeEllipArc3d> fullEllipseInPlan(const KyGeEllipArc3d& arc)
{
  KyGeVector3d major = arc.majorAxis();
  major.z = 0.0;
  if (major.isZeroLength())
    return std::nullopt;
  major.normalize();
  // The z axis crossed with the major axis gives the minor axis, a quarter turn anticlockwise in
  // plan: x gives y. Both radii are kept as they are, not foreshortened.
  return KyGeEllipArc3d(arc.center(), major, KyGeVector3d::kZAxis.crossProduct(major),
                        arc.majorRadius(), arc.minorRadius());
}

/// Two laid-down full ellipses that are one curve: they share every point.
bool isSameEllipse(const KyGeEllipArc3d& a, const KyGeEllipArc3d& b)
{
  const double tol = KyGeContext::gTol.equalPoint();
  // A circle has no distinct major axis, so axis directions are compared only for true ellipses.
  return a.center().isEqualTo(b.center()) && std::abs(a.majorRadius() - b.majorRadius()) <= tol &&
         std::abs(a.minorRadius() - b.minorRadius()) <= tol &&
         (a.isCircular() || a.majorAxis().isParallelTo(b.majorAxis()));
}

KyGeEllipArc3d lifted(const KyGeEllipArc2d& arc)
{
  // The angles are carried over, so that isOn on the lifted arc still tests the drawn part alone.
  return KyGeEllipArc3d(qorToPoint3d(arc.center()), qorToVector3d(arc.majorAxis()),
                        qorToVector3d(arc.minorAxis()), arc.majorRadius(), arc.minorRadius(),
                        arc.startAng(), arc.endAng());
}

void appendDropped(const std::vector<KyGePoint3d>& from, std::vector<KyGePoint2d>& to)
{
  for (const KyGePoint3d& p : from)
    to.push_back(qorToPoint2d(p));
}

} // namespace

// Appends the hits of lines, arcs and polylines. For a polyline as the first curve the result is
// true even when nothing was hit, so the caller has to look at the points.
bool qorIntersectCurves3d(const KyGeCurve3d& a, const KyGeCurve3d& b,
                          std::vector<KyGePoint3d>& points)
{
  if (const auto* polyline = dynamic_cast<const KyGePolyline3d*>(&a)) {
    // The operands are swapped on purpose: a second polyline thereby comes first in the nested
    // call and is split in turn. Polylines of 3 and 4 points give 2 times 3 segment pairs. A hit
    // on a joint can be appended for each segment meeting there.
    for (int i = 0; i + 1 < polyline->numFitPoints(); ++i)
      qorIntersectCurves3d(b, KyGeLineSeg3d(polyline->fitPointAt(i), polyline->fitPointAt(i + 1)),
                           points);
    return true;
  }
  if (!isLinear(a) && !isArc(a))
    return false;
  if (isLinear(b)) {
    if (isLinear(a)) {
      KyGePoint3d p;
      if (!static_cast<const KyGeLinearEnt3d&>(a).intersectWith(
              static_cast<const KyGeLinearEnt3d&>(b), p))
        return false;
      points.push_back(p);
      return true;
    }
    return appendHits(a, b, points);
  }
  if (!isArc(b))
    return false;
  // Arcs on one circle overlap or share ends rather than cross, so they report no hits.
  if (isArc(a) && isCoincidentCircle(static_cast<const KyGeCircArc3d&>(a),
                                     static_cast<const KyGeCircArc3d&>(b)))
    return false;
  return appendHits(b, a, points);
}

// First means lowest parameter on the line, so the line's direction decides between two hits. For
// curves other than segments and arcs, count is left untouched.
bool qorFirstIntersectionOnLine3d(const KyGeLinearEnt3d& line, const KyGeCurve3d& curve, int& count,
                                  KyGePoint3d& point)
{
  if (!curve.isKindOf(KyGe::kLineSeg3d) && !isArc(curve))
    return false;
  KyGePoint3d p1, p2;
  if (!curve.intersectWith(line, count, p1, p2) || count == 0)
    return false;
  // If p1 lies at parameter 7 and p2 at 2, p2 is returned; count still says 2.
  point = count > 1 && line.paramOf(p2) < line.paramOf(p1) ? p2 : p1;
  return true;
}

bool qorFirstIntersectionOnLine2d(const KyGeCurve2d& line, const KyGeCurve2d& curve, int& count,
                                  KyGePoint2d& point)
{
  if (!curve.isKindOf(KyGe::kLinearEnt2d) && !curve.isKindOf(KyGe::kCircArc2d))
    return false;
  KyGePoint2d p1, p2;
  if (!curve.intersectWith(line, count, p1, p2) || count == 0)
    return false;
  point = count > 1 && line.paramOf(p2) < line.paramOf(p1) ? p2 : p1;
  return true;
}

bool qorIsSameCircle3d(const KyGeCircArc3d& a, const KyGeCircArc3d& b)
{
  const double e = KyGeContext::gTol.equalPoint();
  // Compares centre and radius only: the arcs' angles and normals play no part.
  return a.center().distanceTo(b.center()) < e && std::abs(a.radius() - b.radius()) <= e;
}

bool qorIsSameCircle2d(const KyGeCircArc2d& a, const KyGeCircArc2d& b)
{
  const double e = KyGeContext::gTol.equalPoint();
  return a.center().distanceTo(b.center()) < e && std::abs(a.radius() - b.radius()) <= e;
}

void qorExtendStartToLine(KyGeLineSeg3d& segment, const KyGeLinearEnt3d& line)
{
  KyGePoint3d hit;
  // The segment is prolonged both ways but the line is taken as given. A hit inside the segment
  // shortens it, and without a hit it stays unchanged.
  if (carrier(segment).intersectWith(line, hit))
    segment.set(hit, segment.endPoint());
}

void qorExtendEndToLine(KyGeLineSeg3d& segment, const KyGeLinearEnt3d& line)
{
  KyGePoint3d hit;
  if (carrier(segment).intersectWith(line, hit))
    segment.set(segment.startPoint(), hit);
}

// Moves the end of the first and the start of the second to where their carrying lines meet,
// shortening or lengthening each as needed. Lines that do not meet leave both unchanged.
void qorJoinSegments(KyGeLineSeg3d& first, KyGeLineSeg3d& second)
{
  KyGePoint3d corner;
  if (!carrier(first).intersectWith(carrier(second), corner))
    return;
  first.set(first.startPoint(), corner);
  second.set(corner, second.endPoint());
}

void qorSetEndPoint2d(KyGeCurve2d& curve, const KyGePoint2d& point)
{
  moveEnd2d(curve, point, true);
}

void qorSetStartPoint2d(KyGeCurve2d& curve, const KyGePoint2d& point)
{
  moveEnd2d(curve, point, false);
}

// Cuts away what lies before the parameter. If nothing would remain, the curve is left whole,
// which is why callers choose the following segment for a start on a joint. Curves other than
// segments and arcs are ignored.
void qorTrimStartAtParam2d(KyGeCurve2d& curve, double param)
{
  if (auto* seg = dynamic_cast<KyGeLineSeg2d*>(&curve)) {
    const KyGePoint2d q = seg->evalPoint(param);
    if (!q.isEqualTo(seg->endPoint()))
      seg->set(q, seg->endPoint());
  } else if (auto* arc = dynamic_cast<KyGeCircArc2d*>(&curve)) {
    KyGeInterval interval;
    arc->getInterval(interval);
    if (!arc->evalPoint(param).isEqualTo(arc->endPoint()))
      arc->setInterval(KyGeInterval(param, interval.upperBound()));
  }
}

// The counterpart for the end: a parameter at the curve's start leaves it whole instead of empty.
void qorTrimEndAtParam2d(KyGeCurve2d& curve, double param)
{
  if (auto* seg = dynamic_cast<KyGeLineSeg2d*>(&curve)) {
    const KyGePoint2d q = seg->evalPoint(param);
    if (!q.isEqualTo(seg->startPoint()))
      seg->set(seg->startPoint(), q);
  } else if (auto* arc = dynamic_cast<KyGeCircArc2d*>(&curve)) {
    KyGeInterval interval;
    arc->getInterval(interval);
    if (!arc->startPoint().isEqualTo(arc->evalPoint(param)))
      arc->setInterval(KyGeInterval(interval.lowerBound(), param));
  }
}

void qorExtendStartToBoundary(KyGeCurve3d& curve, const KyGeCurve3d& boundary)
{
  extendToBoundary(curve, boundary, true);
}

void qorExtendEndToBoundary(KyGeCurve3d& curve, const KyGeCurve3d& boundary)
{
  extendToBoundary(curve, boundary, false);
}

// A segment moves sideways along its direction crossed with the normal: one along x with normal z
// and distance 2 moves by -2 in y. An arc ignores the normal, and a positive distance enlarges it.
// On false, copy is left as it was.
bool qorOffsetCopy(const KyGeCurve3d& curve, std::unique_ptr<KyGeCurve3d>& copy, double distance,
                   const KyGeVector3d& normal)
{
  if (const auto* seg = dynamic_cast<const KyGeLineSeg3d*>(&curve)) {
    const KyGeVector3d side =
        (seg->endPoint() - seg->startPoint()).crossProduct(normal).normal() * distance;
    copy = std::make_unique<KyGeLineSeg3d>(seg->startPoint() + side, seg->endPoint() + side);
    return true;
  }
  const auto* arc = dynamic_cast<const KyGeCircArc3d*>(&curve);
  // A distance at or below minus the radius would turn the arc inside out.
  if (!arc || arc->radius() + distance <= 0.0)
    return false;
  auto offset = arc->copy();
  offset->setRadius(arc->radius() + distance);
  copy = std::move(offset);
  return true;
}

// Intersects the full ellipses laid flat, then keeps the hits that lie on both given arcs.
void qorIntersectEllipses3d(const KyGeEllipArc3d& a, const KyGeEllipArc3d& b,
                            std::vector<KyGePoint3d>& points)
{
  const auto fullA = fullEllipseInPlan(a), fullB = fullEllipseInPlan(b);
  std::vector<KyGePoint3d> hits;
  // Coinciding ellipses overlap rather than meet.
  if (!fullA || !fullB || isSameEllipse(*fullA, *fullB) || !fullA->intersectWith(*fullB, hits))
    return;
  // The flat, full ellipses can meet where the real arcs do not pass, because of their angles or a
  // tilt, so each hit is tested against the originals.
  for (const KyGePoint3d& p : hits)
    if (a.isOn(p) && b.isOn(p))
      points.push_back(p);
}

void qorIntersectEllipseArcs3d(const KyGeEllipArc3d& a, const KyGeEllipArc3d& b,
                               std::vector<KyGePoint3d>& points)
{
  // The isOn tests there already limit the hits to the arcs' drawn parts.
  qorIntersectEllipses3d(a, b, points);
}

void qorIntersectEllipses2d(const KyGeEllipArc2d& a, const KyGeEllipArc2d& b,
                            std::vector<KyGePoint2d>& points)
{
  std::vector<KyGePoint3d> hits;
  qorIntersectEllipses3d(lifted(a), lifted(b), hits);
  appendDropped(hits, points);
}

void qorIntersectEllipseArcs2d(const KyGeEllipArc2d& a, const KyGeEllipArc2d& b,
                               std::vector<KyGePoint2d>& points)
{
  qorIntersectEllipses2d(a, b, points);
}

void qorIntersectEllipseCircle3d(const KyGeEllipArc3d& ellipse, const KyGeCircArc3d& circle,
                                 std::vector<KyGePoint3d>& points)
{
  // The circle becomes a full ellipse with equal radii, for which any pair of perpendicular axes
  // in the plane will do.
  const KyGeEllipArc3d full(circle.center(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                            circle.radius(), circle.radius());
  std::vector<KyGePoint3d> hits;
  qorIntersectEllipses3d(ellipse, full, hits);
  // The ellipse routine saw the full circle, so hits outside the given arc's angles, or off its
  // plane, are dropped here.
  for (const KyGePoint3d& p : hits)
    if (circle.isOn(p))
      points.push_back(p);
}

void qorIntersectEllipseCircle2d(const KyGeEllipArc2d& ellipse, const KyGeCircArc2d& circle,
                                 std::vector<KyGePoint2d>& points)
{
  std::vector<KyGePoint3d> hits;
  const auto circle3d = qorCurve2dTo3d(circle);
  // The cast relies on qorCurve2dTo3d turning a circular arc into a KyGeCircArc3d; circle3d owns
  // the result and has to outlive the call.
  qorIntersectEllipseCircle3d(lifted(ellipse), static_cast<const KyGeCircArc3d&>(*circle3d), hits);
  appendDropped(hits, points);
}
