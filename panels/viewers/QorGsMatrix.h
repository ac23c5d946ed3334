// QorGsMatrix.h - the view maths' values: homogeneous points and vectors and
// 4x4 matrices acting on column vectors (a translation sits in the last
// column), as the bitmap stream projects with them.
#pragma once
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class QorGsVector4d;

/// A homogeneous point; from a 3d point w is 1.
class QorGsPoint4d {
public:
  QorGsPoint4d() = default;
  QorGsPoint4d(double px, double py, double pz, double pw) : x(px), y(py), z(pz), w(pw) {}
  explicit QorGsPoint4d(const KyGePoint3d& p) : x(p.x), y(p.y), z(p.z), w(1.0) {}
  virtual ~QorGsPoint4d() = default;
  QorGsPoint4d(const QorGsPoint4d&) = default;
  QorGsPoint4d& operator=(const QorGsPoint4d&) = default;

  QorGsVector4d operator-(const QorGsPoint4d& p) const;
  QorGsPoint4d operator+(const QorGsVector4d& v) const;
  /// Exact, all four components.
  bool operator==(const QorGsPoint4d& p) const;
  bool operator!=(const QorGsPoint4d& p) const { return !(*this == p); }

  double x = 0.0, y = 0.0, z = 0.0, w = 0.0;
};

/// A homogeneous vector.
class QorGsVector4d {
public:
  QorGsVector4d() = default;
  QorGsVector4d(double vx, double vy, double vz, double vw) : x(vx), y(vy), z(vz), w(vw) {}
  virtual ~QorGsVector4d() = default;
  QorGsVector4d(const QorGsVector4d&) = default;
  QorGsVector4d& operator=(const QorGsVector4d&) = default;

  QorGsVector4d operator*(double s) const { return {x * s, y * s, z * s, w * s}; }
  bool operator==(const QorGsVector4d& v) const;
  bool operator!=(const QorGsVector4d& v) const { return !(*this == v); }

  double x = 0.0, y = 0.0, z = 0.0, w = 0.0;
};

inline QorGsVector4d operator*(double s, const QorGsVector4d& v)
{
  return v * s;
}

/// Four rows of four; all zero when made (not the identity).
class QorGsMatrix {
public:
  QorGsMatrix() = default;
  /// The four points as rows.
  QorGsMatrix(const QorGsPoint4d& r0, const QorGsPoint4d& r1, const QorGsPoint4d& r2,
              const QorGsPoint4d& r3);
  virtual ~QorGsMatrix() = default;
  QorGsMatrix(const QorGsMatrix&) = default;
  QorGsMatrix& operator=(const QorGsMatrix&) = default;

  double& operator()(int row, int column) { return mE[row][column]; }
  double operator()(int row, int column) const { return mE[row][column]; }

  static QorGsMatrix identity();
  /// A·B: B applies first.
  static QorGsMatrix multiply(const QorGsMatrix& a, const QorGsMatrix& b);
  /// M·(p, 1).
  static QorGsPoint4d transformPoint(const QorGsMatrix& m, const KyGePoint3d& p);
  static QorGsMatrix scaling(double sx, double sy, double sz);
  static QorGsMatrix translation(double tx, double ty, double tz);
  /// Turns by the angle (radians) about the axis through the point.
  static QorGsMatrix rotation(double angle, const KyGeVector3d& axis, const KyGePoint3d& point);
  static QorGsMatrix transposed(const QorGsMatrix& m);
  /// World to the frame's local coordinates; each axis is made unit length.
  static QorGsMatrix fromFrame(const KyGePoint3d& origin, const KyGeVector3d& x,
                               const KyGeVector3d& y, const KyGeVector3d& z);

private:
  double mE[4][4] = {};
};
