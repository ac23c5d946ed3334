// QorGePoints.cpp - point, plane and polygon helpers.
#include "QorGePoints.h"

#include <algorithm>
#include <cmath>

#include "KyGeBoundBlock3d.h"
#include "KyGeLine2d.h"
#include "KyGeLine3d.h"
#include "KyGeLinearEnt2d.h"
#include "KyGeLinearEnt3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyGeRay2d.h"
#include "KyGeRay3d.h"

namespace {

// Used in two ways: as the least sine of an angle in qorIsAbovePlane and as the least angle in
// radians in qorSlantPoint. It is not a distance.
constexpr double kDirectionTol = 1e-8;

// Drops inner points that add no corner. From (0,0), (1,0), (2,0), (2,1) the second goes, as both
// edges beside it run along x. The index stays put after an erase, so the next point is tested
// against its new neighbour. The first and last points always stay, and the closing edge is not
// looked at.
template <class Points> void removeRedundant(Points& points)
{
  if (points.size() < 3)
    return;
  std::size_t i = 1;
  while (i + 1 < points.size()) {
    const auto e = points[i] - points[i - 1];
    const auto f = points[i + 1] - points[i];
    if (e.isZeroLength() || f.isZeroLength() || e.isParallelTo(f))
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

/// The unit first edge and the polygon's normal about the reference.
bool firstEdgeAndNormal(const QorPoint3dArray& points, const KyGeVector3d& reference,
                        KyGeVector3d& x, KyGeVector3d& normal, bool& counterClockwise)
{
  // Set before any early return, because qorGetPolygonNormal leaves the flag alone when it fails.
  // The size test below only ensures that points[1] exists; the demand for three points is made in
  // qorGetPolygonNormal.
  counterClockwise = false;
  if (points.size() < 2)
    return false;
  x = (points[1] - points[0]).normal();
  return qorGetPolygonNormal(points, reference, normal, counterClockwise);
}

} // namespace

KyGePoint3d qorToPoint3d(const KyGePoint2d& point)
{
  return {point.x, point.y, 0.0};
}

KyGePoint3d& qorSetPoint3dFrom2d(const KyGePoint2d& point, KyGePoint3d& result)
{
  return result = qorToPoint3d(point);
}

KyGeVector3d qorToVector3d(const KyGeVector2d& vector)
{
  return {vector.x, vector.y, 0.0};
}

KyGeVector3d& qorSetVector3dFrom2d(const KyGeVector2d& vector, KyGeVector3d& result)
{
  return result = qorToVector3d(vector);
}

KyGePoint2d qorToPoint2d(const KyGePoint3d& point)
{
  return {point.x, point.y};
}

KyGePoint2d& qorSetPoint2dFrom3d(const KyGePoint3d& point, KyGePoint2d& result)
{
  return result = qorToPoint2d(point);
}

bool qorIsTranslation(const KyGeMatrix3d& transform, KyGeVector3d& offset)
{
  // The axes are unit vectors: a fixed tolerance on them is relative already.
  constexpr double kAxisTolerance = 1e-12;
  // Compares the three axis columns with the identity, bottom row included. A scale of 1.000001 is
  // off by 1e-6 and fails. The translation column is not compared but handed out as the offset.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::abs(transform(r, c) - (r == c ? 1.0 : 0.0)) > kAxisTolerance)
        return false;
  if (transform(3, 3) != 1.0)
    return false;
  // Written before the finite check, so offset may have changed even when the answer is false.
  offset = transform.translation();
  return std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z);
}

KyGeVector2d qorToVector2d(const KyGeVector3d& vector)
{
  return {vector.x, vector.y};
}

KyGeVector2d& qorSetVector2dFrom3d(const KyGeVector3d& vector, KyGeVector2d& result)
{
  return result = qorToVector2d(vector);
}

bool qorIsLeftOfLine2d(const KyGePoint2d& point, const KyGeLinearEnt2d& line)
{
  const KyGeVector2d d = line.direction();
  // The ray leaves the point towards the right of the line, so it can meet the line only from the
  // left side. For direction (1,0) it runs along (0,-1): from (0,1) it hits at (0,0), from (0,-1)
  // it moves away. A point on the line hits itself and does not count as left.
  const KyGeRay2d ray(point, KyGeVector2d(d.y, -d.x));
  KyGePoint2d hit;
  return ray.intersectWith(line, hit) && !hit.isEqualTo(point);
}

bool qorIsLeftOfLine3d(const KyGePoint3d& point, const KyGeLinearEnt3d& line)
{
  // The cross product with z gives the same rightward direction as in 2D, (d.y, -d.x, 0). The ray
  // is horizontal, so it must meet the line at the point's own height.
  const KyGeRay3d ray(point, line.direction().crossProduct(KyGeVector3d::kZAxis));
  KyGePoint3d hit;
  return ray.intersectWith(line, hit) && !hit.isEqualTo(point);
}

bool qorIsAbovePlane(const KyGePoint3d& point, const KyGePlanarEnt& plane)
{
  const KyGePoint3d origin = plane.pointOnPlane();
  // A point at the plane's origin has no direction to normalise, and it lies on the plane anyway.
  if (point.distanceTo(origin) < KyGeContext::gTol.equalPoint())
    return false;
  // The difference is normalised, so the limit is on the angle and not on the height. At 1000
  // units from the origin a height of 1e-6 gives about 1e-9 and is not above.
  return (point - origin).normal().dotProduct(plane.normal()) > kDirectionTol;
}

bool qorIsOnLineThrough(const KyGePoint2d& a, const KyGePoint2d& b, const KyGePoint2d& c)
{
  // The middle argument is the one tested, against the endless line through a and c; b need not
  // lie between them.
  return KyGeLine2d(a, c).isOn(b);
}

double qorSignedTriangleArea(const KyGePoint2d& a, const KyGePoint2d& b, const KyGePoint2d& c)
{
  // Positive when a, b, c turn counter-clockwise: (0,0), (2,0), (0,2) gives 2, and swapping the
  // last two gives -2.
  return 0.5 * (a.x * b.y - a.y * b.x + a.y * c.x - a.x * c.y + b.x * c.y - b.y * c.x);
}

KyGePoint3d qorSlantPoint(const KyGePoint3d& point, double angle, const KyGePoint3d& base)
{
  if (std::abs(angle) <= kDirectionTol)
    return point;
  // A shear along x that grows with the height over base.y; the other coordinates of base play no
  // part. At 45 degrees a point (1,3) over a base y of 1 moves to x = 1 + 2 = 3.
  return {point.x + (point.y - base.y) * std::tan(angle), point.y, point.z};
}

void qorSetBoundBlockSize(KyGeBoundBlock3d& block, double a, double b, double c)
{
  // Replaces the whole block: its former position and orientation are lost, and one corner sits at
  // the origin.
  block.set(KyGePoint3d::kOrigin, KyGeVector3d(a, 0, 0), KyGeVector3d(0, b, 0),
            KyGeVector3d(0, 0, c));
}

void qorGetBoundBlockSideLengths(const KyGeBoundBlock3d& block, double& a, double& b, double& c)
{
  KyGePoint3d base;
  KyGeVector3d s1, s2, s3;
  block.get(base, s1, s2, s3);
  a = s1.length();
  b = s2.length();
  c = s3.length();
}

void qorTransformPoints(QorPoint3dArray& points, const KyGeMatrix3d& matrix)
{
  for (auto& p : points)
    p.transformBy(matrix);
}

void qorTranslatePoints(QorPoint3dArray& points, const KyGeVector3d& offset)
{
  for (auto& p : points)
    p += offset;
}

void qorProjectPoints(const QorPoint3dArray& points, const KyGePlane& plane,
                      const KyGeVector3d& direction, QorPoint3dArray& projected)
{
  // Adds to whatever projected already holds. It must be a different array from points, since
  // growing the list being walked would invalidate the loop.
  for (const auto& p : points)
    projected.push_back(p.project(plane, direction));
}

void qorRemoveRedundantPoints(QorPoint3dArray& points)
{
  removeRedundant(points);
}

void qorRemoveRedundantPoints(QorPoint2dArray& points)
{
  removeRedundant(points);
}

bool qorReverseLoop(QorPoint3dArray& points)
{
  std::reverse(points.begin(), points.end());
  // Moves the last two points to the front so that the loop still begins with the same edge, now
  // run backwards: 0,1,2,3 is reversed to 3,2,1,0 and becomes 1,0,3,2. Two points need no such
  // step.
  if (points.size() > 2)
    std::rotate(points.begin(), points.end() - 2, points.end());
  return true;
}

Kymo::ErrorStatus qorPlaneThroughPoints(const KyGePoint3d* points, int count, KyGePlane& plane)
{
  if (!points || count < 2)
    return Kymo::eInvalidInput;
  const KyGePoint3d& p0 = points[0];
  int i1 = -1, i2 = -1;
  KyGeLine3d line;
  // Looks for the first point apart from p0, then for the first one off the line through both.
  // Points passed over on the way coincide or lie on that line.
  for (int i = 1; i < count && i2 < 0; ++i) {
    if (i1 < 0) {
      if (!points[i].isEqualTo(p0)) {
        i1 = i;
        line.set(p0, points[i]);
      }
    } else if (!points[i].isEqualTo(points[i1]) && !line.isOn(points[i])) {
      i2 = i;
    }
  }
  if (i1 < 0)
    return Kymo::eInvalidInput;
  const KyGeVector3d u = points[i1] - p0;
  // All points are on one line, which fixes no single plane; perpVector picks one that contains
  // the line.
  if (i2 < 0)
    return plane.set(p0, u, u.perpVector());
  const KyGePlane through(p0, points[i1], points[i2]);
  // Starting at i2 is enough, as the earlier points lie on the first line and so in the plane. On
  // failure the caller's plane is still untouched.
  for (int i = i2; i < count; ++i)
    if (!through.isOn(points[i]))
      return Kymo::eInvalidInput;
  // Minus u x n equals n x u, which makes u, v and the normal right-handed: u (1,0,0) with normal
  // (0,0,1) gives v (0,1,0).
  return plane.set(p0, u, -u.crossProduct(through.normal()));
}

bool qorGetPolygonNormal(const QorPoint3dArray& points, const KyGeVector3d& reference,
                         KyGeVector3d& normal, bool& counterClockwise)
{
  if (points.size() < 3)
    return false;
  QorPoint3dArray loop;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    if (points[i].distanceTo(points[i + 1]) >= KyGeContext::gTol.equalPoint())
      loop.push_back(points[i]);
  const KyGePoint3d& last = points.back();
  // Leaves out a closing point that repeats the first one, as a zero edge would spoil the corner
  // test below.
  if (loop.empty() || (!last.isEqualTo(loop.back()) && !last.isEqualTo(loop.front())))
    loop.push_back(last);
  if (loop.size() < 3)
    return false;
  // The lowest point, and the rightmost among equals, is an outer corner even in a concave
  // outline, so its turn shows the direction of the whole loop. In the square (0,0), (2,0), (2,2),
  // (0,2) this is (2,0), with edges (2,0) and (0,2) and normal (0,0,1).
  std::size_t extreme = 0;
  for (std::size_t i = 1; i < loop.size(); ++i) {
    const double dy = loop[i].y - loop[extreme].y;
    if (dy < -KyGeContext::gTol.equalPoint() ||
        (std::abs(dy) <= KyGeContext::gTol.equalPoint() && loop[i].x > loop[extreme].x))
      extreme = i;
  }
  const KyGePoint3d& prev = loop[(extreme + loop.size() - 1) % loop.size()];
  const KyGePoint3d& next = loop[(extreme + 1) % loop.size()];
  const KyGeVector3d e = loop[extreme] - prev;
  const KyGeVector3d f = next - loop[extreme];
  if (e.isParallelTo(f))
    return false;
  normal = e.crossProduct(f).normal();
  counterClockwise = true;
  // The normal ends up on the reference's side, and the flag tells whether it had to be turned. A
  // perpendicular reference can't decide, so the loop's own normal stays and the flag is true.
  if (!reference.isPerpendicularTo(normal) && reference.dotProduct(normal) < 0.0) {
    normal.negate();
    counterClockwise = false;
  }
  return true;
}

bool qorToPolygonPlane(const QorPoint3dArray& points, const KyGeVector3d& reference,
                       KyGeMatrix3d& matrix, QorPoint3dArray& local, bool& counterClockwise)
{
  KyGeVector3d x, n;
  if (!firstEdgeAndNormal(points, reference, x, n, counterClockwise))
    return false;
  // The matrix leads from local to world: origin at the first point, x along the first edge, z
  // along the normal. The points therefore need its inverse.
  matrix.setCoordSystem(points[0], x, n.crossProduct(x), n);
  const KyGeMatrix3d toLocal = matrix.inverse();
  for (KyGePoint3d p : points)
    local.push_back(p.transformBy(toLocal));
  return true;
}

bool qorToSlopedPolygonPlane(const QorPoint3dArray& points, const KyGeVector3d& reference,
                             double slope, KyGeMatrix3d& matrix, QorPoint3dArray& local,
                             bool& counterClockwise)
{
  KyGeVector3d x, n;
  if (!firstEdgeAndNormal(points, reference, x, n, counterClockwise))
    return false;
  // The sign follows the loop direction, so the same slope tilts to the matching side for either
  // winding.
  const double a = counterClockwise ? slope : -slope;
  KyGeVector3d z(std::sin(a) * x.y, -std::sin(a) * x.x, std::cos(a));
  if (z.z < 0.0)
    z.negate();
  matrix.setCoordSystem(points[0], x, z.crossProduct(x), z);
  const KyGeMatrix3d toLocal = matrix.inverse();
  // Points are first turned about the first edge into the sloped plane and only then made local;
  // without the turn they would not lie flat in the tilted system.
  const KyGeMatrix3d tilt = KyGeMatrix3d::rotation(a, x, points[0]);
  for (KyGePoint3d p : points)
    local.push_back(p.transformBy(tilt).transformBy(toLocal));
  return true;
}
