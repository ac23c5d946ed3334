// FormixValues.cpp - the modeller's value types.
#include "FormixValues.h"

#include "FormixErrors.h"
#include "FormixSettings.h"

#include <algorithm>
#include <cmath>

namespace Formix {

// Implements the arithmetic the modeller's geometry rests on: vectors, points, lines, planes, 4x4
// transforms and bounding intervals. Comparisons work on squared lengths against shared
// tolerances, so they need no square root. Directions are normalised through one function that
// throws on a null vector, and planes, rotations and views are built on it. Transforms act on
// column vectors, so in a product the right-hand factor is applied first.
const Vector3d Vector3d::kNull{0.0, 0.0, 0.0};
const Vector3d Vector3d::kXDir{1.0, 0.0, 0.0};
const Vector3d Vector3d::kYDir{0.0, 1.0, 0.0};
const Vector3d Vector3d::kZDir{0.0, 0.0, 1.0};
const Point3d Point3d::kNull{0.0, 0.0, 0.0};
const Line3d Line3d::kNull{};
const MorphingMap MorphingMap::kNull{};

double Vector3d::length() const
{
  return std::sqrt(lengthSqrd());
}

bool Vector3d::isNull() const
{
  return lengthSqrd() <= gEpsNorSqrd;
}

Vector3d Vector3d::unit() const
{
  const double len = length();
  // The negated comparison also catches a NaN length, which would slip through a plain "less than
  // or equal" test. An infinite length is refused because dividing by it yields no direction.
  if (!(len * len > gEpsNorSqrd) || !std::isfinite(len))
    throwError(eNullVector);
  return *this / len;
}

double Vector3d::angle(const Vector3d& v) const
{
  if (isNull() || v.isNull())
    return 0.0;
  // atan2 of cross and dot stays accurate near 0 and pi, where acos does not.
  return std::atan2(cross(v).length(), *this % v);
}

bool Vector3d::isParallel(const Vector3d& v) const
{
  if (isNull() || v.isNull())
    return false;
  // For unit vectors the cross product's length is the sine of the angle, so opposite directions
  // count as parallel too.
  return unit().cross(v.unit()).lengthSqrd() <= gEpsNorSqrd;
}

bool Vector3d::isPerpend(const Vector3d& v) const
{
  if (isNull() || v.isNull())
    return false;
  const double dot = unit() % v.unit();
  return dot * dot <= gEpsNorSqrd;
}

Vector3d Vector3d::perpend() const
{
  // Cross with the axis least aligned with this vector: never degenerate,
  // and the same input always gives the same facet start direction.
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  // The smallest component is at most 1/sqrt(3) of the length, which keeps the cross product well
  // away from null. Ties go to X before Y before Z: (0, 0, 1) picks X and gives (0, 1, 0).
  const Vector3d axis = ax <= ay && ax <= az ? kXDir : (ay <= az ? kYDir : kZDir);
  return cross(axis).unit();
}

bool Vector3d::isEqual(const Vector3d& v) const
{
  return (*this - v).lengthSqrd() <= gEpsAbsSqrd;
}

bool Point3d::isEqual(const Point3d& p) const
{
  return distSqrd(p) <= gEpsAbsSqrd;
}

Point3d Line3d::project(const Point3d& p) const
{
  if (!isValid())
    throwError(eBadLine);
  // Dividing by the squared length lets the direction have any length. With point (0, 0, 0) and
  // vector (2, 0, 0), p = (3, 4, 0) gives 6 / 4 = 1.5 and lands on (3, 0, 0).
  return point + vector * (((p - point) % vector) / vector.lengthSqrd());
}

Plane::Plane(const Vector3d& n, const Point3d& point)
{
  if (n.isNull())
    throwError(eNullNormalVector);
  normal = n.unit();
  // Chosen so that normal % p + d is zero on the plane: normal (0, 0, 2) through (0, 0, 5) is
  // stored as (0, 0, 1) with d = -5.
  d = -(normal % point.asVector());
}

bool Plane::fromPoints(const Point3d& a, const Point3d& b, const Point3d& c)
{
  const Vector3d n = (b - a).cross(c - a);
  // Collinear points give a null normal; coincident ones are tested separately by distance. On
  // failure this plane keeps its old value.
  if (n.isNull() || a.isEqual(b) || b.isEqual(c) || a.isEqual(c))
    return false;
  *this = Plane(n, a);
  return true;
}

bool Plane::isEqual(const Plane& other) const
{
  const double dd = d - other.d;
  // Orientation matters: a plane and its negation hold the same points but do not compare equal.
  return (normal - other.normal).lengthSqrd() <= gEpsNorSqrd + gEpsAbsSqrd &&
         dd * dd <= gEpsAbsSqrd;
}

Plane Plane::operator-() const
{
  Plane p;
  p.normal = -normal;
  p.d = -d;
  return p;
}

Transf3d::Transf3d() : mM{}
{
  for (int i = 0; i < 4; ++i)
    mM[i][i] = 1.0;
}

Transf3d Transf3d::translation(const Vector3d& v)
{
  Transf3d t;
  t.mM[0][3] = v.x;
  t.mM[1][3] = v.y;
  t.mM[2][3] = v.z;
  return t;
}

Transf3d Transf3d::scaling(double sx, double sy, double sz, const Point3d& fixed)
{
  Transf3d t;
  const double s[3] = {sx, sy, sz};
  const double f[3] = {fixed.x, fixed.y, fixed.z};
  for (int i = 0; i < 3; ++i) {
    t.mM[i][i] = s[i];
    // This offset keeps the fixed point in place: with s = 2 and f = 3 it is -3, and 2 * 3 - 3 is
    // 3 again.
    t.mM[i][3] = f[i] - s[i] * f[i];
  }
  return t;
}

Transf3d Transf3d::rotation(const Line3d& axis, double angle)
{
  if (!axis.isValid())
    throwError(eBadAxis);
  const Vector3d u = axis.vector.unit();
  const double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
  Transf3d r;
  r.mM[0] = {c + u.x * u.x * k, u.x * u.y * k - u.z * s, u.x * u.z * k + u.y * s, 0.0};
  r.mM[1] = {u.y * u.x * k + u.z * s, c + u.y * u.y * k, u.y * u.z * k - u.x * s, 0.0};
  r.mM[2] = {u.z * u.x * k - u.y * s, u.z * u.y * k + u.x * s, c + u.z * u.z * k, 0.0};
  // Read from the right: move the axis to the origin, rotate, move back. A quarter turn about Z
  // takes X to Y.
  return translation(axis.point.asVector()) * r * translation(-axis.point.asVector());
}

Transf3d Transf3d::projection(int type, const Point3d& camera, const Point3d& target,
                              const Vector3d& up)
{
  if (type != kParallel && type != kPerspective)
    throwError(eBadInput);
  // Points from the target to the camera, so the view looks down its own negative z. Only the
  // direction is used; the distance to the target has no effect.
  const Vector3d back = camera - target;
  if (back.isNull())
    throwError(eViewPointCoincidesWithTargetPoint);
  const Vector3d z = back.unit();
  // Looking straight along up (a plan seen from above) any upright will do.
  const Vector3d upright = up - z * (up % z);
  // The threshold is relative to up's length, so its scale does not matter; a zero up also ends in
  // the fallback.
  const Vector3d y = upright.length() > 1e-9 * up.length() ? upright.unit() : z.perpend();
  const Vector3d x = y.cross(z);
  Transf3d eye;
  const Vector3d axes[3] = {x, y, z};
  for (int i = 0; i < 3; ++i)
    eye.mM[i] = {axes[i].x, axes[i].y, axes[i].z, -(axes[i] % camera.asVector())};
  if (type == kParallel)
    return eye;
  // w is the distance in front of the camera; depth becomes 1 / w.
  Transf3d perspective;
  perspective.mM[2] = {0.0, 0.0, 0.0, 1.0};
  // A point at eye z = -5 gets w = 5 and depth 1 / 5 = 0.2, so nearer points have the larger
  // depth.
  perspective.mM[3] = {0.0, 0.0, -1.0, 0.0};
  return perspective * eye;
}

Transf3d Transf3d::operator*(const Transf3d& t) const
{
  Matrix m{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k)
        m[i][j] += mM[i][k] * t.mM[k][j];
  return Transf3d(m);
}

Transf3d Transf3d::inverse() const
{
  // Gauss-Jordan with partial pivoting on [M | I].
  Matrix a = mM;
  Matrix inv = Transf3d().mM;
  double scale = 0.0;
  for (const auto& row : a)
    for (double v : row)
      scale = std::max(scale, std::fabs(v));
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
        pivot = r;
    // Measured against the largest entry, so uniformly tiny matrices still invert. The negated
    // form also rejects NaN and the all-zero matrix.
    if (!(std::fabs(a[pivot][col]) > 1e-14 * scale))
      throwError(eBadTransform);
    std::swap(a[col], a[pivot]);
    std::swap(inv[col], inv[pivot]);
    // Copied first, because the loop overwrites the pivot itself when j reaches col; f below is
    // copied for the same reason.
    const double p = a[col][col];
    for (int j = 0; j < 4; ++j) {
      a[col][j] /= p;
      inv[col][j] /= p;
    }
    for (int r = 0; r < 4; ++r) {
      if (r == col)
        continue;
      const double f = a[r][col];
      for (int j = 0; j < 4; ++j) {
        a[r][j] -= f * a[col][j];
        inv[r][j] -= f * inv[col][j];
      }
    }
  }
  return Transf3d(inv);
}

double Transf3d::det3() const
{
  const Matrix& m = mM;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool Transf3d::isPerspective() const
{
  // Exact comparison is enough, since multiplying finite affine matrices keeps the last row at
  // exactly 0, 0, 0, 1.
  return mM[3][0] != 0.0 || mM[3][1] != 0.0 || mM[3][2] != 0.0 || mM[3][3] != 1.0;
}

bool Transf3d::isSimilarity(double& scale) const
{
  if (isPerspective())
    return false;
  // The columns are the images of the axes; equal lengths and right angles make a similarity.
  // Mirrored transforms pass as well, as no handedness is checked.
  const Vector3d cols[3] = {{mM[0][0], mM[1][0], mM[2][0]},
                            {mM[0][1], mM[1][1], mM[2][1]},
                            {mM[0][2], mM[1][2], mM[2][2]}};
  const double s2 = cols[0].lengthSqrd();
  constexpr double kRel = 1e-12;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(cols[i].lengthSqrd() - s2) > kRel * s2)
      return false;
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(cols[i] % cols[j]) > kRel * s2)
        return false;
  }
  scale = std::sqrt(s2);
  // An all-zero 3x3 part passes every test above with scale 0 and is turned down here.
  return scale > 0.0;
}

Point3d Transf3d::operator*(const Point3d& p) const
{
  const double in[4] = {p.x, p.y, p.z, 1.0};
  double out[4] = {};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k)
      out[i] += mM[i][k] * in[k];
  // An affine transform's last row gives exactly 1: dividing by it changes nothing.
  if (mM[3][0] == 0.0 && mM[3][1] == 0.0 && mM[3][2] == 0.0 && mM[3][3] == 1.0)
    return {out[0], out[1], out[2]};
  for (int k = 0; k < 4; ++k)
    out[3] += mM[3][k] * in[k];
  return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

Vector3d Transf3d::operator*(const Vector3d& v) const
{
  // The translation column and last row are left out: a vector is an offset, which moving the
  // origin does not change.
  return {mM[0][0] * v.x + mM[0][1] * v.y + mM[0][2] * v.z,
          mM[1][0] * v.x + mM[1][1] * v.y + mM[1][2] * v.z,
          mM[2][0] * v.x + mM[2][1] * v.y + mM[2][2] * v.z};
}

void Interval3d::enlarge(const Point3d& p)
{
  if (isNull()) {
    // The first point sets both corners, so a null interval can be grown point by point without a
    // special start.
    lower = upper = p;
    return;
  }
  lower = {std::min(lower.x, p.x), std::min(lower.y, p.y), std::min(lower.z, p.z)};
  upper = {std::max(upper.x, p.x), std::max(upper.y, p.y), std::max(upper.z, p.z)};
}

void Interval3d::enlarge(double margin)
{
  if (isNull())
    return;
  const Vector3d m{margin, margin, margin};
  lower = lower - m;
  upper = upper + m;
}

bool Interval3d::contains(const Point3d& p) const
{
  if (isNull())
    return false;
  // The bounds are inclusive and widened by the absolute tolerance, so points on a face count as
  // inside despite rounding.
  return p.x >= lower.x - gEpsAbs && p.y >= lower.y - gEpsAbs && p.z >= lower.z - gEpsAbs &&
         p.x <= upper.x + gEpsAbs && p.y <= upper.y + gEpsAbs && p.z <= upper.z + gEpsAbs;
}

} // namespace Formix
