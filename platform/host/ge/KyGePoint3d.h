// KyGePoint3d.h - a 3d position, compared within the global equal-point tolerance.
#pragma once
#include "KyGeVector3d.h"

class KyGeMatrix3d;
class KyGePlanarEnt;
class KyGeLinearEnt3d;

/// A plain value: x, y and z are public.
class KyGePoint3d {
public:
  static const KyGePoint3d kOrigin;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr KyGePoint3d() = default;
  constexpr KyGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  constexpr KyGePoint3d operator+(const KyGeVector3d& v) const
  {
    return {x + v.x, y + v.y, z + v.z};
  }
  constexpr KyGePoint3d operator-(const KyGeVector3d& v) const
  {
    return {x - v.x, y - v.y, z - v.z};
  }
  constexpr KyGeVector3d operator-(const KyGePoint3d& p) const
  {
    return {x - p.x, y - p.y, z - p.z};
  }
  KyGePoint3d& operator+=(const KyGeVector3d& v) { return *this = *this + v; }
  KyGePoint3d& operator-=(const KyGeVector3d& v) { return *this = *this - v; }
  /// Equality within the global tolerance (equal-point value).
  bool operator==(const KyGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const KyGePoint3d& p) const { return !isEqualTo(p); }

  constexpr KyGeVector3d asVector() const { return {x, y, z}; }
  double distanceTo(const KyGePoint3d& p) const;
  bool isEqualTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;

  KyGePoint3d& transformBy(const KyGeMatrix3d& m);
  KyGePoint3d& rotateBy(double angle, const KyGeVector3d& axis,
                        const KyGePoint3d& center = kOrigin);
  KyGePoint3d& scaleBy(double factor, const KyGePoint3d& center = kOrigin);
  /// Mirror image in the plane.
  KyGePoint3d& mirror(const KyGePlanarEnt& plane);
  /// The foot of the perpendicular on the (unbounded) plane.
  KyGePoint3d orthoProject(const KyGePlanarEnt& plane) const;
  /// Projection onto the plane along the direction. A direction parallel to the plane
  /// (within the equal-vector tolerance) reaches no point: the point itself is returned.
  KyGePoint3d project(const KyGePlanarEnt& plane, const KyGeVector3d& direction,
                      const KyGeTol& tol = KyGeContext::gTol) const;
};
