// KyGeScale2d.h - two axis scale factors, as 2d sizes are fitted.
#pragma once
#include "KyGeMatrix2d.h"

/// Independent factors along x and y; (1, 1) by default.
class KyGeScale2d {
public:
  static const KyGeScale2d kIdentity;

  double sx = 1.0;
  double sy = 1.0;

  constexpr KyGeScale2d() = default;
  constexpr explicit KyGeScale2d(double factor) : sx(factor), sy(factor) {}
  constexpr KyGeScale2d(double x, double y) : sx(x), sy(y) {}

  constexpr KyGeScale2d operator*(const KyGeScale2d& s) const { return {sx * s.sx, sy * s.sy}; }
  bool operator==(const KyGeScale2d& s) const { return isEqualTo(s); }
  bool operator!=(const KyGeScale2d& s) const { return !isEqualTo(s); }

  bool isEqualTo(const KyGeScale2d& s, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isProportional(const KyGeTol& tol = KyGeContext::gTol) const;
  /// The scaling matrix about the origin.
  KyGeMatrix2d matrix() const;
};
