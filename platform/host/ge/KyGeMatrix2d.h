// KyGeMatrix2d.h - 3x3 transform of 2d points and vectors (column vectors: p' = M p).
#pragma once
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"

class KyGeLine2d;

/// The 2d counterpart of KyGeMatrix3d.
class KyGeMatrix2d {
public:
  static const KyGeMatrix2d kIdentity;

  /// The identity.
  KyGeMatrix2d();

  double operator()(int row, int column) const { return mEntry[row][column]; }
  double& operator()(int row, int column) { return mEntry[row][column]; }

  KyGeMatrix2d operator*(const KyGeMatrix2d& right) const;
  KyGeMatrix2d& operator*=(const KyGeMatrix2d& right) { return postMultBy(right); }
  bool operator==(const KyGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const KyGeMatrix2d& m) const { return !isEqualTo(m); }

  KyGeMatrix2d& setToIdentity();
  KyGeMatrix2d& preMultBy(const KyGeMatrix2d& left);
  KyGeMatrix2d& postMultBy(const KyGeMatrix2d& right);
  KyGeMatrix2d& setToProduct(const KyGeMatrix2d& a, const KyGeMatrix2d& b);

  /// Entry-wise comparison within the equal-point value.
  bool isEqualTo(const KyGeMatrix2d& m, const KyGeTol& tol = KyGeContext::gTol) const;
  double det() const;
  bool isSingular(const KyGeTol& tol = KyGeContext::gTol) const;
  /// Inverts in place; a singular matrix gives eInvalidInput and stays unchanged.
  Kymo::ErrorStatus invert(const KyGeTol& tol = KyGeContext::gTol);
  /// The inverse; the identity for a singular matrix (use invert() to learn of that).
  KyGeMatrix2d inverse() const;

  KyGeMatrix2d& setCoordSystem(const KyGePoint2d& origin, const KyGeVector2d& xAxis,
                               const KyGeVector2d& yAxis);
  void getCoordSystem(KyGePoint2d& origin, KyGeVector2d& xAxis, KyGeVector2d& yAxis) const;
  KyGeVector2d translation() const;

  KyGeMatrix2d& setToTranslation(const KyGeVector2d& offset);
  /// Counter-clockwise about the centre.
  KyGeMatrix2d& setToRotation(double angle, const KyGePoint2d& center = KyGePoint2d::kOrigin);
  KyGeMatrix2d& setToScaling(double scale, const KyGePoint2d& center = KyGePoint2d::kOrigin);
  /// Point reflection through the point.
  KyGeMatrix2d& setToMirroring(const KyGePoint2d& point);
  /// Reflection in the line.
  KyGeMatrix2d& setToMirroring(const KyGeLine2d& line);

  /// The larger length of the two transformed unit axes.
  double scale() const;
  bool isScaledOrthogonal(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isUniScaledOrthonormal(const KyGeTol& tol = KyGeContext::gTol) const;

private:
  double mEntry[3][3];
};
