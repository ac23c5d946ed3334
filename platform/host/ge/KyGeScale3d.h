// KyGeScale3d.h - three axis scale factors, e.g. of a block reference.
#pragma once
#include "KyGeMatrix3d.h"

/// Independent factors along x, y and z; (1, 1, 1) by default.
class KyGeScale3d {
public:
  static const KyGeScale3d kIdentity;

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;

  constexpr KyGeScale3d() = default;
  constexpr explicit KyGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr KyGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  constexpr KyGeScale3d operator*(const KyGeScale3d& s) const
  {
    return {sx * s.sx, sy * s.sy, sz * s.sz};
  }
  constexpr KyGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
  bool operator==(const KyGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const KyGeScale3d& s) const { return !isEqualTo(s); }

  /// Factor-wise within the equal-point value.
  bool isEqualTo(const KyGeScale3d& s, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isProportional(const KyGeTol& tol = KyGeContext::gTol) const;
  /// The scaling matrix about the origin.
  KyGeMatrix3d matrix() const;
};
