// QorGsMatrix.cpp - products, transforms and the standard matrices.
#include "QorGsMatrix.h"

#include <cmath>

// Two points with w = 1 give a vector with w = 0, and adding such a vector to a point leaves the
// point's w alone.
QorGsVector4d QorGsPoint4d::operator-(const QorGsPoint4d& p) const
{
  return {x - p.x, y - p.y, z - p.z, w - p.w};
}

QorGsPoint4d QorGsPoint4d::operator+(const QorGsVector4d& v) const
{
  return {x + v.x, y + v.y, z + v.z, w + v.w};
}

// No tolerance is applied, so values that differ by rounding alone compare unequal, and a NaN
// component makes a point unequal even to itself.
bool QorGsPoint4d::operator==(const QorGsPoint4d& p) const
{
  return x == p.x && y == p.y && z == p.z && w == p.w;
}

bool QorGsVector4d::operator==(const QorGsVector4d& v) const
{
  return x == v.x && y == v.y && z == v.z && w == v.w;
}

QorGsMatrix::QorGsMatrix(const QorGsPoint4d& r0, const QorGsPoint4d& r1, const QorGsPoint4d& r2,
                         const QorGsPoint4d& r3)
{
  const QorGsPoint4d* rows[4] = {&r0, &r1, &r2, &r3};
  for (int r = 0; r < 4; ++r) {
    mE[r][0] = rows[r]->x;
    mE[r][1] = rows[r]->y;
    mE[r][2] = rows[r]->z;
    mE[r][3] = rows[r]->w;
  }
}

QorGsMatrix QorGsMatrix::identity()
{
  return scaling(1.0, 1.0, 1.0);
}

QorGsMatrix QorGsMatrix::multiply(const QorGsMatrix& a, const QorGsMatrix& b)
{
  // The sums below build on the zeros a new matrix starts with.
  QorGsMatrix m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k)
        m.mE[r][c] += a.mE[r][k] * b.mE[k][c];
  return m;
}

// The result keeps its w undivided; a caller that wants a 3d point from a projecting matrix has to
// divide by it.
QorGsPoint4d QorGsMatrix::transformPoint(const QorGsMatrix& m, const KyGePoint3d& p)
{
  double out[4];
  for (int r = 0; r < 4; ++r)
    out[r] = m.mE[r][0] * p.x + m.mE[r][1] * p.y + m.mE[r][2] * p.z + m.mE[r][3];
  return {out[0], out[1], out[2], out[3]};
}

QorGsMatrix QorGsMatrix::scaling(double sx, double sy, double sz)
{
  QorGsMatrix m;
  m.mE[0][0] = sx;
  m.mE[1][1] = sy;
  m.mE[2][2] = sz;
  m.mE[3][3] = 1.0;
  return m;
}

QorGsMatrix QorGsMatrix::translation(double tx, double ty, double tz)
{
  QorGsMatrix m = identity();
  m.mE[0][3] = tx;
  m.mE[1][3] = ty;
  m.mE[2][3] = tz;
  return m;
}

// Builds the matrix from a unit quaternion, hence the half angle. A quarter turn about z gives z =
// w = 0.707, so the upper left block is 0, -1 / 1, 0 and (1, 0, 0) goes to (0, 1, 0).
QorGsMatrix QorGsMatrix::rotation(double angle, const KyGeVector3d& axis, const KyGePoint3d& point)
{
  const double length = axis.length();
  // The axis may have any length. A zero axis makes x, y and z 0, and the result is the identity.
  const double s = std::sin(angle / 2) / (length > 0.0 ? length : 1.0);
  const double x = axis.x * s, y = axis.y * s, z = axis.z * s, w = std::cos(angle / 2);
  QorGsMatrix r = identity();
  r.mE[0][0] = 1 - 2 * (y * y + z * z);
  r.mE[0][1] = 2 * (x * y - w * z);
  r.mE[0][2] = 2 * (x * z + w * y);
  r.mE[1][0] = 2 * (x * y + w * z);
  r.mE[1][1] = 1 - 2 * (x * x + z * z);
  r.mE[1][2] = 2 * (y * z - w * x);
  r.mE[2][0] = 2 * (x * z - w * y);
  r.mE[2][1] = 2 * (y * z + w * x);
  r.mE[2][2] = 1 - 2 * (x * x + y * y);
  // Read from the right: the point is moved to the origin, the turn applied, and the point moved
  // back, so it stays fixed.
  return multiply(multiply(translation(point.x, point.y, point.z), r),
                  translation(-point.x, -point.y, -point.z));
}

QorGsMatrix QorGsMatrix::transposed(const QorGsMatrix& m)
{
  QorGsMatrix t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      t.mE[r][c] = m.mE[c][r];
  return t;
}

// The axes become rows, so each local coordinate is a dot product with one axis. They must be
// perpendicular for distances to be kept; this isn't checked.
QorGsMatrix QorGsMatrix::fromFrame(const KyGePoint3d& origin, const KyGeVector3d& x,
                                   const KyGeVector3d& y, const KyGeVector3d& z)
{
  QorGsMatrix m;
  const KyGeVector3d axes[3] = {x.normal(), y.normal(), z.normal()};
  for (int r = 0; r < 3; ++r) {
    m.mE[r][0] = axes[r].x;
    m.mE[r][1] = axes[r].y;
    m.mE[r][2] = axes[r].z;
  }
  m.mE[3][3] = 1.0;
  // The origin is subtracted before the axes apply: with origin (5, 0, 0) and x axis (2, 0, 0),
  // the point (7, 0, 0) gets local x = 2.
  return multiply(m, translation(-origin.x, -origin.y, -origin.z));
}
