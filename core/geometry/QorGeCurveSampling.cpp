// QorGeCurveSampling.cpp - sampling and conversion of host curves and curve entities.
#include "QorGeCurveSampling.h"

#include <cmath>

#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbEllipse.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeCubicSplineCurve3d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLine2d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGeNurbCurve3d.h"
#include "KyGeRay2d.h"
#include "KyGeRay3d.h"
#include "QorGeBulge.h"
#include "QorGeCompCurve2d.h"
#include "QorGeCurveDistances.h"
#include "QorGePoints.h"
#include "QorGeTolerance.h"
#include "QorPolylineVertices.h"

namespace {

// Turns curves into points, other curves and drawing entities, and back. The samplers walk a
// curve's parameter interval in equal steps, with line segments and line entities cut short to
// their two ends. The converters test the concrete type, rebuild the curve from its defining data
// and return null for kinds they don't handle, so callers have to check. The polyline functions
// append one owned curve or line per usable segment. Arc angles pass between curves and entities
// through one shared reference axis, which both directions of the conversion must use.
constexpr double kSamplingIntervalTol = 1e-12;
// Parameter spans up to this size count as empty when cutting a piece out of a curve.
constexpr double kSamplingParamTol = 1e-8;
constexpr double kSplineKnotTol = 1e-9;
// The near-end points lie this fraction of the parameter interval inside the curve.
constexpr double kNearEndFraction = 0.01;

template <class Curve> KyGeInterval intervalOf(const Curve& curve)
{
  KyGeInterval interval(kSamplingIntervalTol);
  curve.getInterval(interval);
  return interval;
}

int chordsOver(double sweep, int steps)
{
  // Rounds down: at 36 steps per turn a sweep of 1 radian is 5.73 steps and gives 5. The sweep has
  // to be an angle in radians.
  return static_cast<int>(sweep / (qorTwoPi / steps));
}

/// Segments of a polyline: one per vertex when closed, else one fewer.
unsigned segmentCount(const KyDbPolyline& polyline)
{
  const unsigned n = polyline.numVerts();
  // Settles the short cases before the subtraction, since n - 1 on an unsigned zero would wrap to
  // a huge count.
  if (n < 2)
    return 0;
  return polyline.isClosed() ? n : n - 1;
}

/// The arbitrary-axis x direction of a plane normal.
KyGeVector3d xAxisForNormal(const KyGeVector3d& normal)
{
  return normal.perpVector().normal();
}

/// A line segment gives its ends; any other curve n + 1 points at equal
/// parameter steps, the last one at the upper bound itself when asked.
template <class Curve, class Point>
void sample(const Curve& curve, KyGe::EntityId lineKind, std::vector<Point>& points, int n,
            bool exactEnd)
{
  points.clear();
  const auto i = intervalOf(curve);
  // A segment ignores n, so callers should take the number of points from the list rather than
  // expect n + 1.
  if (curve.isKindOf(lineKind)) {
    points = {curve.evalPoint(i.lowerBound()), curve.evalPoint(i.upperBound())};
    return;
  }
  const double step = i.length() / n;
  double t = i.lowerBound();
  // Adding step repeatedly gathers rounding error, so the last t may land slightly off the upper
  // bound; exactEnd replaces it with the bound itself. n has to be at least 1, as it divides the
  // interval.
  for (int k = 0; k <= n; ++k, t += step)
    points.push_back(curve.evalPoint(exactEnd && k == n ? i.upperBound() : t));
}

} // namespace

KyGePoint3d qorPointNearStart3d(const KyGeCurve3d& curve)
{
  const auto i = intervalOf(curve);
  // On a parameter interval from 2 to 4 this evaluates at 2.02, and the matching end function at
  // 3.98.
  return curve.evalPoint(i.lowerBound() + kNearEndFraction * i.length());
}

KyGePoint2d qorPointNearStart2d(const KyGeCurve2d& curve)
{
  const auto i = intervalOf(curve);
  return curve.evalPoint(i.lowerBound() + kNearEndFraction * i.length());
}

KyGePoint3d qorPointNearEnd3d(const KyGeCurve3d& curve)
{
  const auto i = intervalOf(curve);
  return curve.evalPoint(i.upperBound() - kNearEndFraction * i.length());
}

KyGePoint2d qorPointNearEnd2d(const KyGeCurve2d& curve)
{
  const auto i = intervalOf(curve);
  return curve.evalPoint(i.upperBound() - kNearEndFraction * i.length());
}

int qorArcSegmentCount3d(const KyGeCurve3d& curve, int steps)
{
  // The interval length is read as a sweep angle, which holds for circular arcs. At least two
  // chords are returned, so that even a tiny arc gets a point between its ends.
  return std::max(2, chordsOver(intervalOf(curve).length(), steps));
}

int qorArcSegmentCount2d(const KyGeCurve2d& curve, int steps)
{
  return std::max(2, chordsOver(intervalOf(curve).length(), steps));
}

int qorCurveSegmentCount(const KyDbCurve& curve, int steps)
{
  double start = 0.0, end = 0.0;
  curve.getStartParam(start);
  curve.getEndParam(end);
  // Unlike the arc versions this has no lower limit: a parameter span shorter than one step
  // returns 0.
  return chordsOver(end - start, steps);
}

void qorSampleCurve3d(const KyGeCurve3d& curve, std::vector<KyGePoint3d>& points, int n)
{
  // The last point comes from the accumulated parameter here, while the 2d version evaluates the
  // upper bound itself.
  sample(curve, KyGe::kLineSeg3d, points, n, false);
}

void qorSampleDbCurve(const KyDbCurve& curve, std::vector<KyGePoint3d>& points, int n)
{
  points.clear();
  if (const auto* line = KyDbLine::cast(&curve)) {
    points = {line->startPoint(), line->endPoint()};
    return;
  }
  double start = 0.0, end = 0.0;
  curve.getStartParam(start);
  curve.getEndParam(end);
  const double step = (end - start) / n;
  KyGePoint3d p;
  // Points that fail to evaluate are skipped, so fewer than n + 1 may come back. The end is
  // evaluated separately at its own parameter, which keeps rounding in the steps from moving it.
  for (int k = 0; k < n; ++k)
    if (curve.getPointAtParam(start + k * step, p) == Kymo::eOk)
      points.push_back(p);
  if (curve.getPointAtParam(end, p) == Kymo::eOk)
    points.push_back(p);
}

void qorSampleCurve2d(const KyGeCurve2d& curve, std::vector<KyGePoint2d>& points, int n)
{
  sample(curve, KyGe::kLineSeg2d, points, n, true);
}

void qorSampleCurve2dTo3d(const KyGeCurve2d& curve, std::vector<KyGePoint3d>& points, int n)
{
  // The 2d sampler clears its output, so it fills a local list; the lifted points are then
  // appended, and what the caller already had in points stays.
  std::vector<KyGePoint2d> flat;
  qorSampleCurve2d(curve, flat, n);
  for (const auto& p : flat)
    points.push_back(qorToPoint3d(p));
}

Kymo::ErrorStatus qorGetParamAtDistance(const KyDbCurve& curve, double distance, double& param)
{
  return QorCurveDistances(curve).paramAt(distance, param);
}

std::unique_ptr<KyGeCurve3d> qorCurve2dTo3d(const KyGeCurve2d& curve)
{
  if (const auto* seg = dynamic_cast<const KyGeLineSeg2d*>(&curve))
    return std::make_unique<KyGeLineSeg3d>(qorToPoint3d(seg->startPoint()),
                                           qorToPoint3d(seg->endPoint()));
  const auto* arc = dynamic_cast<const KyGeCircArc2d*>(&curve);
  if (!arc)
    return nullptr;
  const KyGePoint3d center = qorToPoint3d(arc->center());
  // A full circle is rebuilt from its centre and radius alone, about +z; the start point and
  // turning sense of the 2d curve are not carried over.
  if (arc->isClosed())
    return std::make_unique<KyGeCircArc3d>(center, KyGeVector3d::kZAxis, arc->radius());
  // A 3d arc turns counter-clockwise about its normal, so a clockwise one gets the normal -z. Its
  // angles are measured from the start point: a clockwise quarter from (0,1) to (1,0) about the
  // origin becomes normal -z, reference (0,1) and angles 0 to pi/2.
  const KyGeVector3d normal(0, 0, arc->isClockWise() ? -1 : 1);
  return std::make_unique<KyGeCircArc3d>(center, normal, qorToPoint3d(arc->startPoint()) - center,
                                         arc->radius(), 0.0,
                                         std::abs(arc->endAng() - arc->startAng()));
}

std::unique_ptr<KyGeCurve2d> qorCurve3dTo2d(const KyGeCurve3d& curve)
{
  if (const auto* seg = dynamic_cast<const KyGeLineSeg3d*>(&curve))
    return std::make_unique<KyGeLineSeg2d>(qorToPoint2d(seg->startPoint()),
                                           qorToPoint2d(seg->endPoint()));
  const auto* arc = dynamic_cast<const KyGeCircArc3d*>(&curve);
  if (!arc)
    return nullptr;
  const KyGePoint2d center = qorToPoint2d(arc->center());
  if (arc->isClosed())
    return std::make_unique<KyGeCircArc2d>(center, arc->radius());
  // Radius and sweep are taken over unprojected, so the result matches the arc only when its plane
  // is parallel to xy. The sense comes from the sign of the normal's z, the reverse of the
  // conversion to 3d.
  return std::make_unique<KyGeCircArc2d>(
      center, arc->radius(), 0.0, std::abs(arc->endAng() - arc->startAng()),
      qorToPoint2d(arc->startPoint()) - center, arc->normal().z < 0.0);
}

std::unique_ptr<KyGeCurve2d> qorToUnboundedCurve2d(const KyGeCurve2d& curve)
{
  if (const auto* seg = dynamic_cast<const KyGeLineSeg2d*>(&curve))
    return std::make_unique<KyGeLine2d>(seg->startPoint(), seg->endPoint());
  if (const auto* ray = dynamic_cast<const KyGeRay2d*>(&curve))
    return std::make_unique<KyGeLine2d>(ray->pointOnLine(), ray->direction());
  // The full circle keeps the arc's reference vector and sense, so a parameter on the arc means
  // the same place on the circle. Kinds not listed, an already unbounded line among them, give
  // null.
  if (const auto* arc = dynamic_cast<const KyGeCircArc2d*>(&curve))
    return std::make_unique<KyGeCircArc2d>(arc->center(), arc->radius(), 0.0, qorTwoPi,
                                           arc->refVec(), arc->isClockWise());
  return nullptr;
}

std::unique_ptr<KyGeCurve3d> qorToUnboundedCurve3d(const KyGeCurve3d& curve)
{
  if (const auto* seg = dynamic_cast<const KyGeLineSeg3d*>(&curve))
    return std::make_unique<KyGeLine3d>(seg->startPoint(), seg->endPoint());
  if (const auto* ray = dynamic_cast<const KyGeRay3d*>(&curve))
    return std::make_unique<KyGeLine3d>(ray->pointOnLine(), ray->direction());
  // Only centre, normal and radius are passed on, without the reference vector, so parameters of
  // the arc should not be reused on this circle.
  if (const auto* arc = dynamic_cast<const KyGeCircArc3d*>(&curve))
    return std::make_unique<KyGeCircArc3d>(arc->center(), arc->normal(), arc->radius());
  return nullptr;
}

std::unique_ptr<KyGeCurve3d> qorSubCurve3d(const KyGeCurve3d& curve, double t1, double t2)
{
  // Two equal parameters would give a segment of no length or an arc without three distinct
  // points.
  if (std::abs(t1 - t2) <= kSamplingParamTol)
    return nullptr;
  if (curve.isKindOf(KyGe::kLineSeg3d))
    return std::make_unique<KyGeLineSeg3d>(curve.evalPoint(t1), curve.evalPoint(t2));
  // Three points fix the arc, the middle one taken halfway in parameter: 0 and pi give the points
  // at 0, pi/2 and pi. With t1 > t2 the piece runs backwards. Its parameters are its own, not
  // those of the source.
  if (curve.isKindOf(KyGe::kCircArc3d))
    return std::make_unique<KyGeCircArc3d>(curve.evalPoint(t1), curve.evalPoint(0.5 * (t1 + t2)),
                                           curve.evalPoint(t2));
  return nullptr;
}

std::unique_ptr<KyGeCurve2d> qorSubCurve2d(const KyGeCurve2d& curve, double t1, double t2)
{
  if (std::abs(t1 - t2) <= kSamplingParamTol)
    return nullptr;
  if (curve.isKindOf(KyGe::kLineSeg2d))
    return std::make_unique<KyGeLineSeg2d>(curve.evalPoint(t1), curve.evalPoint(t2));
  if (!curve.isKindOf(KyGe::kCircArc2d))
    return nullptr;
  // A copy cut to the interval, rather than an arc fitted through points as in 3d, takes centre
  // and radius from the source without recomputing them.
  auto piece = curve.copy();
  if (piece->setInterval(KyGeInterval(t1, t2)) != Kymo::eOk)
    return nullptr;
  return piece;
}

Kymo::ErrorStatus qorTransformCurve2d(std::unique_ptr<KyGeCurve2d>& curve,
                                      const KyGeMatrix3d& matrix)
{
  // The curve is changed in place and the pointer keeps its object. A null pointer fails both
  // casts and ends in eInvalidInput.
  if (auto* seg = dynamic_cast<KyGeLineSeg2d*>(curve.get())) {
    KyGePoint3d a = qorToPoint3d(seg->startPoint()), b = qorToPoint3d(seg->endPoint());
    a.transformBy(matrix);
    b.transformBy(matrix);
    // A segment whose ends the matrix brings together keeps its old ends, and the status is still
    // eOk.
    if (!a.isEqualTo(b))
      seg->set(qorToPoint2d(a), qorToPoint2d(b));
    return Kymo::eOk;
  }
  auto* arc = dynamic_cast<KyGeCircArc2d*>(curve.get());
  if (!arc)
    return Kymo::eInvalidInput;
  // Carried through its three defining points, so that a mirror puts the
  // arc on the mirrored side and a scale changes its radius.
  const auto i = intervalOf(*arc);
  KyGePoint3d s = qorToPoint3d(arc->evalPoint(i.lowerBound()));
  KyGePoint3d m = qorToPoint3d(arc->evalPoint(0.5 * (i.lowerBound() + i.upperBound())));
  KyGePoint3d e = qorToPoint3d(arc->evalPoint(i.upperBound()));
  KyGePoint3d c = qorToPoint3d(arc->center());
  for (KyGePoint3d* p : {&s, &m, &e, &c})
    p->transformBy(matrix);
  // A closed arc starts and ends at one point, so three points can't define it. The radius is
  // measured from the carried centre to the carried start, which also sets the reference
  // direction.
  if (arc->isClosed()) {
    const double radius = c.distanceTo(s);
    // A negative determinant of the xy part means the matrix mirrors. Mirroring in the y axis
    // gives -1 * 1 = -1, so a counter-clockwise circle turns clockwise and a clockwise one
    // counter-clockwise.
    const bool flipped = matrix(0, 0) * matrix(1, 1) - matrix(0, 1) * matrix(1, 0) < 0.0;
    return arc->set(qorToPoint2d(c), radius, 0.0, qorTwoPi, qorToPoint2d(s) - qorToPoint2d(c),
                    arc->isClockWise() != flipped);
  }
  return arc->set(qorToPoint2d(s), qorToPoint2d(m), qorToPoint2d(e));
}

void qorOrientArcToPolyline(KyGeCircArc3d& arc, const KyDbPolyline& polyline)
{
  if (arc.normal().isCodirectionalTo(polyline.normal()))
    return;
  const auto i = intervalOf(arc);
  const KyGePoint3d mid = arc.evalPoint(0.5 * (i.lowerBound() + i.upperBound()));
  // Passing the same three points in reverse order keeps the shape and turns the normal over. It
  // also swaps start and end, so the arc then runs against its former direction.
  arc.set(arc.endPoint(), mid, arc.startPoint());
}

std::unique_ptr<KyDbEntity> qorCreateEntityFromCurve3d(const KyGeCurve3d& curve)
{
  if (const auto* seg = dynamic_cast<const KyGeLineSeg3d*>(&curve))
    return std::make_unique<KyDbLine>(seg->startPoint(), seg->endPoint());
  if (const auto* arc = dynamic_cast<const KyGeCircArc3d*>(&curve)) {
    if (arc->isClosed())
      return std::make_unique<KyDbCircle>(arc->center(), arc->normal(), arc->radius());
    // The arc entity counts its angles from the arbitrary-axis x direction, the curve from its own
    // reference vector; theta is the turn between them about the normal. A reference vector 90
    // degrees round from that axis moves an arc of 0 to 45 degrees to 90 to 135.
    const double theta = xAxisForNormal(arc->normal()).angleTo(arc->refVec(), arc->normal());
    return std::make_unique<KyDbArc>(arc->center(), arc->normal(), arc->radius(),
                                     arc->startAng() + theta, arc->endAng() + theta);
  }
  if (const auto* ellipse = dynamic_cast<const KyGeEllipArc3d*>(&curve)) {
    const bool closed = ellipse->isClosed();
    auto entity = std::make_unique<KyDbEllipse>();
    // The entity holds the major axis as a vector of full radius length and the minor radius as a
    // ratio. Radii 4 and 2 give a vector of length 4 and 0.5. If the entity refuses the values,
    // the result is null.
    if (entity->set(ellipse->center(), ellipse->normal().normal(),
                    ellipse->majorAxis().normal() * ellipse->majorRadius(),
                    ellipse->minorRadius() / ellipse->majorRadius(),
                    closed ? 0.0 : ellipse->startAng(),
                    closed ? qorTwoPi : ellipse->endAng()) != Kymo::eOk)
      return nullptr;
    return entity;
  }
  return nullptr;
}

/// A rational spline by its control frame, else a cubic through its fit
/// points, else the segment between its ends.
std::unique_ptr<KyGeCurve3d> splineCurve(const KyDbSpline& spline)
{
  // Tested before the fit data, so a rational spline goes by its control points and weights even
  // when it has fit points as well.
  if (spline.isRational())
    return std::make_unique<KyGeNurbCurve3d>(
        spline.degree(), KyGeKnotVector(spline.knots(), kSplineKnotTol), spline.controlPoints(),
        spline.weights(), spline.isPeriodic());
  if (spline.hasFitData()) {
    const auto& fit = spline.fitData();
    // The end tangents are used as a pair: if either is a zero vector, both are dropped and the
    // spline is built from the points alone.
    if (fit.startTangent.isZeroLength() || fit.endTangent.isZeroLength())
      return std::make_unique<KyGeCubicSplineCurve3d>(fit.points);
    return std::make_unique<KyGeCubicSplineCurve3d>(fit.points, fit.startTangent, fit.endTangent);
  }
  KyGePoint3d start, end;
  spline.getStartPoint(start);
  spline.getEndPoint(end);
  return std::make_unique<KyGeLineSeg3d>(start, end);
}

std::unique_ptr<KyGeCurve3d> qorCreateCurveFromEntity(const KyDbEntity& entity)
{
  if (const auto* line = KyDbLine::cast(&entity))
    return std::make_unique<KyGeLineSeg3d>(line->startPoint(), line->endPoint());
  // Taking the arbitrary-axis x direction as reference lets the entity's angles be used unchanged;
  // it is the same axis the opposite conversion measures from, so an arc survives the round trip.
  if (const auto* arc = KyDbArc::cast(&entity))
    return std::make_unique<KyGeCircArc3d>(arc->center(), arc->normal(),
                                           xAxisForNormal(arc->normal()), arc->radius(),
                                           arc->startAngle(), arc->endAngle());
  if (const auto* circle = KyDbCircle::cast(&entity))
    return std::make_unique<KyGeCircArc3d>(circle->center(), circle->normal(), circle->radius());
  if (const auto* ellipse = KyDbEllipse::cast(&entity)) {
    // The length of the major axis vector is the major radius: length 4 with a ratio of 0.5 gives
    // radii 4 and 2. The axes themselves are passed on as unit vectors.
    const double major = ellipse->majorAxis().length();
    const bool closed = ellipse->isClosed();
    return std::make_unique<KyGeEllipArc3d>(
        ellipse->center(), ellipse->majorAxis().normal(), ellipse->minorAxis().normal(), major,
        major * ellipse->radiusRatio(), closed ? 0.0 : ellipse->startAngle(),
        closed ? qorTwoPi : ellipse->endAngle());
  }
  if (const auto* spline = KyDbSpline::cast(&entity))
    return splineCurve(*spline);
  return nullptr;
}

void qorExplodePolyline(const KyDbPolyline& polyline,
                        std::vector<std::unique_ptr<KyGeCurve3d>>& curves, bool orient)
{
  // Segments that are neither line nor arc add nothing, so positions in curves need not match
  // segment indices. Existing entries are kept.
  for (unsigned i = 0; i < segmentCount(polyline); ++i) {
    if (polyline.segType(i) == KyDbPolyline::kLine) {
      auto seg = std::make_unique<KyGeLineSeg3d>();
      polyline.getLineSegAt(i, *seg);
      curves.push_back(std::move(seg));
    } else if (polyline.segType(i) == KyDbPolyline::kArc) {
      auto arc = std::make_unique<KyGeCircArc3d>();
      polyline.getArcSegAt(i, *arc);
      // Orienting turns the arc's normal to the polyline's by swapping its ends, so such an arc
      // may run from the later vertex to the earlier one.
      if (orient)
        qorOrientArcToPolyline(*arc, polyline);
      curves.push_back(std::move(arc));
    }
  }
}

void qorExplodeOldPolyline(const KyDb2dPolyline& polyline,
                           std::vector<std::unique_ptr<KyGeCurve3d>>& curves, bool orient)
{
  std::vector<KyGePoint3d> points;
  std::vector<double> bulges;
  qorGet2dPolylineVertices(polyline, points, bulges, true);
  // bulges[i] belongs to the piece from point i to point i + 1. No closing piece is added here;
  // one appears only when the last point repeats the first. Writing i + 1 < size keeps an empty
  // list from wrapping.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (std::abs(bulges[i]) <= kQorStraightBulge) {
      curves.push_back(std::make_unique<KyGeLineSeg3d>(points[i], points[i + 1]));
      continue;
    }
    // A bulge beyond the straight limit makes an arc; if that can't be built, the piece is left
    // out and the loop goes on.
    auto arc = std::make_unique<KyGeCircArc3d>();
    if (qorArcFromBulge3d(points[i], points[i + 1], bulges[i], polyline.normal(), *arc, orient) ==
        Kymo::eOk)
      curves.push_back(std::move(arc));
  }
}

void qorExplode3dPolyline(const KyDb3dPolyline& polyline,
                          std::vector<std::unique_ptr<KyDbEntity>>& entities)
{
  std::vector<KyGePoint3d> points;
  qorGet3dPolylineVertices(polyline, points);
  // Joins neighbouring points only, so n points give n - 1 lines, and none for fewer than two.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    entities.push_back(std::make_unique<KyDbLine>(points[i], points[i + 1]));
}

void qorExplodePolyline2d(const KyDbPolyline& polyline,
                          std::vector<std::unique_ptr<KyGeCurve2d>>& curves)
{
  const auto& vertices = polyline.vertices();
  for (unsigned i = 0; i < segmentCount(polyline); ++i) {
    const auto& from = vertices[i];
    // The remainder closes the loop: with 4 vertices, segment 3 runs from vertex 3 to (3 + 1) % 4
    // = 0. An open polyline stops one segment earlier and doesn't wrap.
    const auto& to = vertices[(i + 1) % vertices.size()];
    if (polyline.segType(i) == KyDbPolyline::kLine) {
      curves.push_back(std::make_unique<KyGeLineSeg2d>(from.point, to.point));
    } else if (polyline.segType(i) == KyDbPolyline::kArc) {
      auto arc = std::make_unique<KyGeCircArc2d>();
      // Works on the vertices' own 2d points and the bulge of the starting vertex; the polyline's
      // normal and elevation play no part.
      if (qorArcFromBulge2d(from.point, to.point, from.bulge, *arc) == Kymo::eOk)
        curves.push_back(std::move(arc));
    }
  }
}

std::unique_ptr<KyDbPolyline> qorCreatePolylineFromCurve(const QorGeCompCurve2d& curve)
{
  const int n = curve.numSegments();
  if (n == 0)
    return nullptr;
  auto polyline = std::make_unique<KyDbPolyline>();
  // A vertex carries the bulge of the segment that leaves it, so each segment supplies its start
  // point and bulge.
  for (int i = 0; i < n; ++i)
    polyline->addVertexAt(static_cast<unsigned>(i), curve.segmentAt(i)->startPoint(),
                          curve.segmentAt(i)->bulge());
  const bool closed = curve.isClosed();
  // An open curve still needs the end of its last segment, so 3 segments give 4 vertices. A closed
  // one stays at 3, because the closed flag joins the last vertex to the first and a repeated
  // point would add a segment of no length.
  if (!closed)
    polyline->addVertexAt(static_cast<unsigned>(n), curve.endPoint());
  polyline->setClosed(closed);
  return polyline;
}
