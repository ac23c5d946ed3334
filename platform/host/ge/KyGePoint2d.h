// KyGePoint2d.h - a 2d position, compared within the global equal-point tolerance.
#pragma once
#include "KyGeVector2d.h"

class KyGeMatrix2d;
class KyGeLinearEnt2d;

/// A plain value: x and y are public.
class KyGePoint2d {
public:
  static const KyGePoint2d kOrigin;

  double x = 0.0;
  double y = 0.0;

  constexpr KyGePoint2d() = default;
  constexpr KyGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  constexpr KyGePoint2d operator+(const KyGeVector2d& v) const { return {x + v.x, y + v.y}; }
  constexpr KyGePoint2d operator-(const KyGeVector2d& v) const { return {x - v.x, y - v.y}; }
  constexpr KyGeVector2d operator-(const KyGePoint2d& p) const { return {x - p.x, y - p.y}; }
  KyGePoint2d& operator+=(const KyGeVector2d& v) { return *this = *this + v; }
  KyGePoint2d& operator-=(const KyGeVector2d& v) { return *this = *this - v; }
  /// Equality within the global tolerance (equal-point value).
  bool operator==(const KyGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const KyGePoint2d& p) const { return !isEqualTo(p); }

  constexpr KyGeVector2d asVector() const { return {x, y}; }
  double distanceTo(const KyGePoint2d& p) const;
  bool isEqualTo(const KyGePoint2d& p, const KyGeTol& tol = KyGeContext::gTol) const;

  KyGePoint2d& transformBy(const KyGeMatrix2d& m);
  KyGePoint2d& rotateBy(double angle, const KyGePoint2d& center = kOrigin);
  KyGePoint2d& scaleBy(double factor, const KyGePoint2d& center = kOrigin);
  /// Mirror image in the unbounded line through the linear entity.
  KyGePoint2d& mirror(const KyGeLinearEnt2d& line);
};
