// QorCurveHelpers.cpp - point, plane and curve tests shared by modules.
#include "QorCurveHelpers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyDbCircle.h"
#include "KyDbEllipse.h"
#include "KyDbObject.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyGeCircArc3d.h"
#include "KyGeCompositeCurve3d.h"
#include "KyGeContext.h"
#include "KyGeEllipArc3d.h"
#include "KyGeInterval.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorDbAccessUtils.h"

// Answers geometric questions about points, planes and curves: whether an outline closes, which
// way a path turns, how large a polygon is and where a plane meets a curve. The 3D area is
// flattened into the polygon's own plane and handed to the 2D one, and the orientation tests read
// only the sign of those areas. Lines, circles and ellipses are met by formula; other curves are
// first sampled into chords between the end parameters that qorGetCurveEndParams finds. No state
// is kept between calls.
bool qorIsClosedCurveEntity(const KyDbObjectId& id)
{
  const KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  if (KyDbCircle::cast(entity.get()) || KyDbEllipse::cast(entity.get()))
    return true;
  if (const auto* polyline = KyDbPolyline::cast(entity.get())) {
    if (polyline->isClosed())
      return true;
    KyGePoint3d start, end;
    return polyline->getStartPoint(start) == Kymo::eOk && polyline->getEndPoint(end) == Kymo::eOk &&
           start.isEqualTo(end);
  }
  if (const auto* spline = KyDbSpline::cast(entity.get()))
    return spline->isClosed() && spline->isPlanar();
  return false;
}

namespace {

// The zero z makes the cross product of two such steps point along plus or minus Z, so its sign
// tells the turn.
KyGeVector3d lifted(const KyGePoint2d& from, const KyGePoint2d& to)
{
  return KyGeVector3d(to.x - from.x, to.y - from.y, 0);
}

// Compares with every point in the list, those the caller passed in included, so a corner shared
// by two chords is entered once.
void appendNew(std::vector<KyGePoint3d>& points, const KyGePoint3d& point)
{
  for (const KyGePoint3d& p : points)
    if (p.isEqualTo(point))
      return;
  points.push_back(point);
}

// Where the plane crosses the ellipse centre + a cos t u + b sin t v: the
// points with n.(centre - origin) + a cos t n.u + b sin t n.v = 0 that lie
// on the arc. A circle is the ellipse with a = b.
int planeMeetsEllipse(const KyGePlanarEnt& plane, const KyGeCurve3d& arc, const KyGePoint3d& centre,
                      const KyGeVector3d& u, const KyGeVector3d& v, KyGePoint3d (&out)[2])
{
  const KyGeVector3d n = plane.normal();
  const double d = n.dotProduct(centre - plane.pointOnPlane());
  const double a = n.dotProduct(u), b = n.dotProduct(v);
  const double r = std::hypot(a, b);
  if (r <= KyGeContext::gTol.equalPoint() || std::fabs(d) > r)
    return 0; // parallel to the plane (or in it), or wholly on one side
  // The sum a cos t + b sin t equals r cos(t - phi), so the roots lie delta to either side of phi.
  // With a = 3, b = 4 and d = -2.5, r is 5, -d / r is 0.5, and the roots are 60 degrees either
  // side of about 53 degrees.
  const double phi = std::atan2(b, a), delta = std::acos(std::clamp(-d / r, -1.0, 1.0));
  int count = 0;
  for (double t : {phi - delta, phi + delta}) {
    const KyGePoint3d p = centre + u * std::cos(t) + v * std::sin(t);
    // The roots belong to the full ellipse, so each must also lie on the arc. Where the plane just
    // touches, delta is 0 and both roots are one point, kept once.
    if (arc.isOn(p) && plane.isOn(p) && (count == 0 || !p.isEqualTo(out[0])))
      out[count++] = p;
  }
  return count;
}

bool planeMeetsSegment(const KyGePlanarEnt& plane, const KyGeLinearEnt3d& line,
                       std::vector<KyGePoint3d>& points)
{
  KyGePoint3d point;
  if (!plane.intersectWith(line, point))
    return false;
  // The result is true even if the list already held the point: it tells that they meet, not that
  // the list grew.
  appendNew(points, point);
  return true;
}

} // namespace

bool qorIsLeftTurn2d(const KyGePoint2d& p1, const KyGePoint2d& p2, const KyGePoint2d& p3)
{
  const KyGeVector3d turn = lifted(p1, p2).crossProduct(lifted(p2, p3));
  return turn.isCodirectionalTo(KyGeVector3d::kZAxis);
}

bool qorIsRightTurn2d(const KyGePoint2d& p1, const KyGePoint2d& p2, const KyGePoint2d& p3)
{
  const KyGeVector3d in = lifted(p1, p2), out = lifted(p2, p3);
  // Going straight on and doubling back both leave here; otherwise rounding near 0 or pi would
  // decide the answer.
  if (in.isParallelTo(out))
    return false;
  // A negative difference gets a full turn added. From +X to -Y it is -pi/2, so 3 pi/2 and a right
  // turn; from +X to +Y it is pi/2 and a left one.
  double angle = std::atan2(out.y, out.x) - std::atan2(in.y, in.x);
  if (angle < 0)
    angle += 2 * M_PI;
  return angle > M_PI;
}

bool qorIsRightHandedMatrix(const KyGeMatrix3d& matrix)
{
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  // Unit axes keep a small scale in the matrix from making the product look like that of parallel
  // axes.
  const KyGeVector3d xy = x.normal().crossProduct(y.normal());
  return xy.isZeroLength() || xy.dotProduct(z) >= 0;
}

double qorPseudoAngle2d(double x1, double y1, double x2, double y2)
{
  const double tol = KyGeContext::gTol.equalPoint();
  // Snaps the coordinates, not their differences, so noise in points on an axis can't throw a
  // direction from 0 to just under 4.
  for (double* c : {&x1, &y1, &x2, &y2})
    if (std::fabs(*c) <= tol)
      *c = 0;
  const double dx = x2 - x1, dy = y2 - y1, s = std::fabs(dx) + std::fabs(dy);
  if (!(s > 0))
    return 0;
  // From (0, 0) to (-1, 1), s is 2 and the result 2 - 1/2 = 1.5, midway between +Y and -X; to (1,
  // -1) the branch below gives 4 - 1/2 = 3.5.
  if (dx < 0)
    return 2 - dy / s;
  if (dy < 0)
    return 4 + dy / s;
  return dy / s;
}

bool qorIsPlanarPolyline(const std::vector<KyGePoint3d>& points, KyGePlane* plane)
{
  if (points.size() < 3)
    return false;
  KyGeCompositeCurve3d::Curves segments;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i].isEqualTo(points[i + 1]))
      return false; // a segment of no length can't be built
    segments.push_back(std::make_unique<KyGeLineSeg3d>(points[i], points[i + 1]));
  }
  const KyGeCompositeCurve3d path(std::move(segments));
  KyGePlane found;
  if (!path.isPlanar(found))
    return false;
  if (plane)
    plane->set(found.pointOnPlane(), found.normal());
  return true;
}

double qorSignedArea2d(std::vector<KyGePoint2d>& points)
{
  const std::size_t n = points.size();
  if (n == 0)
    return 0;
  // Two wrapped points give each vertex a neighbour on both sides; 1 % n covers a single point.
  // The caller's list gets its length back below, but its storage may have moved, so references
  // into it don't survive the call.
  points.push_back(points[0]);
  points.push_back(points[1 % n]);
  double sum = 0;
  // Each x is weighed by the y difference of its neighbours, which sums to twice the area. The
  // square (0, 0), (1, 0), (1, 1), (0, 1) gives 1 + 1 + 0 + 0 = 2, so area 1.
  for (std::size_t k = 1; k <= n; ++k)
    sum += points[k].x * (points[k + 1].y - points[k - 1].y);
  points.resize(n);
  return sum / 2;
}

double qorSignedArea3d(const std::vector<KyGePoint3d>& points)
{
  if (points.size() < 3)
    return 0;
  KyGeVector3d v, w;
  for (std::size_t i = 0; i + 1 < points.size() && v.isZeroLength(); ++i)
    v = points[i + 1] - points[i];
  // Takes the first edge that leaves the direction of v, passing over repeated points and points
  // along a straight side.
  for (std::size_t i = 0; i + 1 < points.size() && w.isZeroLength(); ++i) {
    const KyGeVector3d edge = points[i + 1] - points[i];
    if (!edge.isZeroLength() && !edge.isParallelTo(v))
      w = edge;
  }
  if (v.isZeroLength() || w.isZeroLength())
    return 0;
  KyGeVector3d z = v.crossProduct(w);
  KyGeVector3d y = z.crossProduct(v);
  if (z.isZeroLength() || y.isZeroLength() || !y.isPerpendicularTo(z) || !y.isPerpendicularTo(v) ||
      !z.isPerpendicularTo(v))
    return 0;
  KyGeMatrix3d toPlane;
  toPlane.setCoordSystem(points[0], v.normal(), y.normal(), z.normal());
  // Inverted, the frame maps space into the plane: the first point goes to the origin and v runs
  // along X, so dropping z loses nothing of a planar polygon.
  toPlane.invert();
  std::vector<KyGePoint2d> flat;
  flat.reserve(points.size());
  for (KyGePoint3d p : points) {
    p.transformBy(toPlane);
    flat.push_back(KyGePoint2d(p.x, p.y));
  }
  return qorSignedArea2d(flat);
}

int qorIsCounterClockwise2d(std::vector<KyGePoint2d>& points)
{
  return qorSignedArea2d(points) > 0 ? 1 : 0;
}

int qorIsCounterClockwise3d(const std::vector<KyGePoint3d>& points)
{
  return qorSignedArea3d(points) > 0 ? 1 : 0;
}

bool qorIntersectPlaneWithCurve(const KyGePlanarEnt& plane, const KyGeCurve3d& curve,
                                std::vector<KyGePoint3d>& points, KyDbDatabase* database)
{
  if (curve.isKindOf(KyGe::kLinearEnt3d))
    return planeMeetsSegment(plane, static_cast<const KyGeLinearEnt3d&>(curve), points);
  KyGePoint3d meeting[2];
  // Stays -1 for curves without a formula; a 0 from planeMeetsEllipse is a final answer and must
  // not lead on to sampling.
  int count = -1;
  if (curve.type() == KyGe::kCircArc3d) {
    const auto& arc = static_cast<const KyGeCircArc3d&>(curve);
    const KyGeVector3d u = arc.refVec().normal() * arc.radius();
    const KyGeVector3d v = arc.normal().crossProduct(arc.refVec()).normal() * arc.radius();
    count = planeMeetsEllipse(plane, arc, arc.center(), u, v, meeting);
  } else if (curve.type() == KyGe::kEllipArc3d) {
    const auto& arc = static_cast<const KyGeEllipArc3d&>(curve);
    count =
        planeMeetsEllipse(plane, arc, arc.center(), arc.majorAxis().normal() * arc.majorRadius(),
                          arc.minorAxis().normal() * arc.minorRadius(), meeting);
  }
  if (count >= 0) {
    for (int i = 0; i < count; ++i)
      appendNew(points, meeting[i]);
    return count > 0;
  }
  std::vector<KyGePoint3d> samples;
  qorSampleCurveByDeviation(curve, samples, database);
  bool met = false;
  // All chords are tried, as each may add a point. Those points lie on the chords, so they can be
  // off the curve by the facet deviation.
  for (std::size_t i = 0; i + 1 < samples.size(); ++i)
    if (!samples[i].isEqualTo(samples[i + 1]))
      met |= planeMeetsSegment(plane, KyGeLineSeg3d(samples[i], samples[i + 1]), points);
  return met;
}

void qorGetCurveEndParams(const KyGeCurve3d& curve, double& start, double& end)
{
  KyGeInterval interval(1e-12);
  curve.getInterval(interval);
  KyGePoint3d startPoint;
  const bool hasStart = curve.hasStartPoint(startPoint);
  const double lower = interval.lowerBound(), upper = interval.upperBound();
  // A curve may run against its parameter: with bounds 0 and 1 and its start point at 1, start
  // becomes 1 and end 0.
  const bool forward = !hasStart || curve.evalPoint(lower).isEqualTo(startPoint);
  start = forward ? lower : upper;
  end = forward ? upper : lower;
}

void qorSampleCurveByDeviation(const KyGeCurve3d& curve, std::vector<KyGePoint3d>& points,
                               KyDbDatabase* database)
{
  double start = 0, end = 0;
  qorGetCurveEndParams(curve, start, end);
  points.clear();
  curve.getSamplePoints(start, end, qorGetFacetDeviation(database), points);
}
