// FormixValues.h - the modeller's value types: points, vectors, lines, planes,
// transforms, intervals, circles and the per-vertex data of input polygons.
#pragma once
#include <array>
#include <vector>

namespace Formix {

class Vector3d {
public:
  double x = 0.0, y = 0.0, z = 0.0;

  constexpr Vector3d() = default;
  constexpr Vector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const Vector3d kNull;
  static const Vector3d kXDir, kYDir, kZDir;

  Vector3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  Vector3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  Vector3d operator-() const { return {-x, -y, -z}; }
  Vector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  Vector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  Vector3d& operator+=(const Vector3d& v) { return *this = *this + v; }
  Vector3d& operator-=(const Vector3d& v) { return *this = *this - v; }
  Vector3d& operator*=(double s) { return *this = *this * s; }
  /// Dot product.
  double operator%(const Vector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  Vector3d cross(const Vector3d& v) const
  {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  double length() const;
  double lengthSqrd() const { return *this % *this; }
  /// True when the squared length is within the squared unit tolerance.
  bool isNull() const;
  /// The unit vector; throws eNullVector for a null vector.
  Vector3d unit() const;
  /// Makes this a unit vector; throws eNullVector for a null vector.
  Vector3d& normalize() { return *this = unit(); }
  /// Angle to v in [0, pi]; 0 when either is null.
  double angle(const Vector3d& v) const;
  bool isParallel(const Vector3d& v) const;
  bool isPerpend(const Vector3d& v) const;
  /// A unit vector perpendicular to this one, the same for equal inputs.
  Vector3d perpend() const;
  /// Equal within the absolute tolerance.
  bool isEqual(const Vector3d& v) const;
  bool operator==(const Vector3d&) const = default;
};

inline Vector3d operator*(double s, const Vector3d& v)
{
  return v * s;
}

class Point3d {
public:
  double x = 0.0, y = 0.0, z = 0.0;

  constexpr Point3d() = default;
  constexpr Point3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const Point3d kNull;

  Point3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  Point3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  Vector3d operator-(const Point3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  Point3d& operator+=(const Vector3d& v) { return *this = *this + v; }
  Vector3d asVector() const { return {x, y, z}; }
  double dist(const Point3d& p) const { return (*this - p).length(); }
  double distSqrd(const Point3d& p) const { return (*this - p).lengthSqrd(); }
  /// Equal within the absolute tolerance.
  bool isEqual(const Point3d& p) const;
  bool operator==(const Point3d&) const = default;
};

/// An infinite line through a point along a vector (not necessarily unit).
class Line3d {
public:
  Point3d point;
  Vector3d vector;

  Line3d() = default;
  Line3d(const Point3d& p, const Vector3d& v) : point(p), vector(v) {}
  Line3d(const Point3d& from, const Point3d& to) : point(from), vector(to - from) {}
  static const Line3d kNull;
  bool isValid() const { return !vector.isNull(); }
  /// Foot of the perpendicular from p; throws eBadLine for an invalid line.
  Point3d project(const Point3d& p) const;
};

/// The points p with normal % p + d == 0; normal is a unit vector.
class Plane {
public:
  Vector3d normal = Vector3d::kZDir;
  double d = 0.0;

  Plane() = default;
  /// Throws eNullNormalVector for a null normal.
  Plane(const Vector3d& normal, const Point3d& point);
  /// The plane through three points, oriented counter-clockwise; false and no
  /// change when they are collinear or coincide.
  bool fromPoints(const Point3d& a, const Point3d& b, const Point3d& c);
  /// Signed distance, positive on the side the normal points to.
  double dist(const Point3d& p) const { return normal % p.asVector() + d; }
  Point3d project(const Point3d& p) const { return p - normal * dist(p); }
  bool isEqual(const Plane& other) const;
  Plane operator-() const;
};

/// A 4x4 matrix acting on column vectors; the last row holds the perspective part.
class Transf3d {
public:
  using Matrix = std::array<std::array<double, 4>, 4>;

  Transf3d();
  explicit Transf3d(const Matrix& m) : mM(m) {}
  static Transf3d translation(const Vector3d& v);
  /// Scales each axis about a fixed point.
  static Transf3d scaling(double sx, double sy, double sz, const Point3d& fixed = Point3d::kNull);
  /// Right-handed rotation by angle (radians) about the line; throws eBadAxis.
  static Transf3d rotation(const Line3d& axis, double angle);
  enum Projection { kParallel = 0, kPerspective = 1 };
  /// The view of a camera looking at the target with up upwards (any
  /// direction square to the view when up runs along it): x right, y up and
  /// depth growing towards the camera. A parallel view keeps world units; a
  /// perspective one divides x and y by the distance in front of the camera
  /// and takes its inverse as depth. Throws eViewPointCoincidesWithTargetPoint,
  /// and eBadInput for another projection type.
  static Transf3d projection(int type, const Point3d& camera, const Point3d& target,
                             const Vector3d& up);

  const Matrix& matrix() const { return mM; }
  double operator()(int row, int col) const { return mM[row][col]; }
  Transf3d operator*(const Transf3d& t) const;
  /// Throws eBadTransform when the matrix is singular.
  Transf3d inverse() const;
  /// Determinant of the linear 3x3 part.
  double det3() const;
  bool isPerspective() const;
  /// True for rotations, reflections, uniform scaling and translations;
  /// then scale is the length factor.
  bool isSimilarity(double& scale) const;

  Point3d operator*(const Point3d& p) const;
  Vector3d operator*(const Vector3d& v) const;

private:
  Matrix mM;
};

/// An axis-aligned box; null (lower above upper) until a point is added.
class Interval3d {
public:
  Point3d lower{1.0, 1.0, 1.0};
  Point3d upper{-1.0, -1.0, -1.0};

  Interval3d() = default;
  Interval3d(const Point3d& lo, const Point3d& hi) : lower(lo), upper(hi) {}
  bool isNull() const { return lower.x > upper.x || lower.y > upper.y || lower.z > upper.z; }
  void enlarge(const Point3d& p);
  /// Grows by margin on every side; a null interval stays null.
  void enlarge(double margin);
  /// Contains within the absolute tolerance.
  bool contains(const Point3d& p) const;
};

/// A circle in the plane through centre perpendicular to the unit normal.
class Circle3d {
public:
  Point3d centre;
  Vector3d normal = Vector3d::kZDir;
  double radius = 0.0;

  Circle3d() = default;
  Circle3d(const Point3d& c, const Vector3d& n, double r) : centre(c), normal(n), radius(r) {}
};

/// Data on one vertex of an input polygon, about the edge leaving it.
class PolygonVertexData {
public:
  /// The edge is an arc of circle, counter-clockwise about its normal,
  /// faceted as if the whole circle had approx facets.
  static constexpr int kArc = 0;
  /// The edge lies on one curve with every edge whose vertex shares this record.
  static constexpr int kCurvePoint = 4;

  explicit PolygonVertexData(int type, const Circle3d& circle = {}, int approx = 0)
      : mType(type), mCircle(circle), mApprox(approx)
  {
  }
  int type() const { return mType; }
  const Circle3d& circle() const { return mCircle; }
  int approx() const { return mApprox; }

private:
  int mType;
  Circle3d mCircle;
  int mApprox;
};

/// Pairs of start-profile and end-profile vertex indices for morphing sweeps.
class MorphingMap {
public:
  struct Entry {
    int from, to, flag;
  };
  static const MorphingMap kNull;
  void add(int from, int to, int flag) { mEntries.push_back({from, to, flag}); }
  bool isNull() const { return mEntries.empty(); }
  const std::vector<Entry>& entries() const { return mEntries; }

private:
  std::vector<Entry> mEntries;
};

} // namespace Formix
