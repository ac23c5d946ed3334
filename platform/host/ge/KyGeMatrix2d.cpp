// KyGeMatrix2d.cpp - 2d transforms.
#include "KyGeMatrix2d.h"

#include "KyGeLine2d.h"
#include "KyGeMatrixOps.h"

#include <algorithm>
#include <cmath>

// Keeps a 2d transform as a 3x3 matrix whose first two columns are the images of the axes and
// whose third is the image of the origin. Translation, rotation, scaling and mirroring are all
// expressed as such a frame and written by setCoordSystem(). Products, inversion and comparison
// work on the raw entries through the KyGeMatrixOps templates.
const KyGeMatrix2d KyGeMatrix2d::kIdentity;

namespace {

KyGeVector2d column(const KyGeMatrix2d& m, int c)
{
  return {m(0, c), m(1, c)};
}

} // namespace

KyGeMatrix2d::KyGeMatrix2d()
{
  KyGeMatrixOps::setIdentity<3>(mEntry);
}

KyGeMatrix2d KyGeMatrix2d::operator*(const KyGeMatrix2d& right) const
{
  KyGeMatrix2d m;
  KyGeMatrixOps::multiply<3>(mEntry, right.mEntry, m.mEntry);
  return m;
}

KyGeMatrix2d& KyGeMatrix2d::setToIdentity()
{
  KyGeMatrixOps::setIdentity<3>(mEntry);
  return *this;
}

KyGeMatrix2d& KyGeMatrix2d::preMultBy(const KyGeMatrix2d& left)
{
  // The destination is also a factor, so multiply() must not overwrite entries it has yet to read.
  KyGeMatrixOps::multiply<3>(left.mEntry, mEntry, mEntry);
  return *this;
}

KyGeMatrix2d& KyGeMatrix2d::postMultBy(const KyGeMatrix2d& right)
{
  KyGeMatrixOps::multiply<3>(mEntry, right.mEntry, mEntry);
  return *this;
}

KyGeMatrix2d& KyGeMatrix2d::setToProduct(const KyGeMatrix2d& a, const KyGeMatrix2d& b)
{
  KyGeMatrixOps::multiply<3>(a.mEntry, b.mEntry, mEntry);
  return *this;
}

bool KyGeMatrix2d::isEqualTo(const KyGeMatrix2d& m, const KyGeTol& tol) const
{
  return KyGeMatrixOps::isEqual<3>(mEntry, m.mEntry, tol.equalPoint());
}

double KyGeMatrix2d::det() const
{
  const auto& m = mEntry;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool KyGeMatrix2d::isSingular(const KyGeTol& tol) const
{
  double scratch[3][3];
  // Singularity is decided by a trial inversion, so the answer agrees with invert() at the same
  // tolerance.
  return !KyGeMatrixOps::invert<3>(mEntry, scratch, tol.equalPoint());
}

Kymo::ErrorStatus KyGeMatrix2d::invert(const KyGeTol& tol)
{
  return KyGeMatrixOps::invert<3>(mEntry, mEntry, tol.equalPoint()) ? Kymo::eOk
                                                                    : Kymo::eInvalidInput;
}

KyGeMatrix2d KyGeMatrix2d::inverse() const
{
  KyGeMatrix2d m = *this;
  if (m.invert() != Kymo::eOk)
    return kIdentity;
  return m;
}

KyGeMatrix2d& KyGeMatrix2d::setCoordSystem(const KyGePoint2d& origin, const KyGeVector2d& xAxis,
                                           const KyGeVector2d& yAxis)
{
  // Restores the bottom row to 0, 0, 1, which the assignments below do not touch.
  setToIdentity();
  mEntry[0][0] = xAxis.x;
  mEntry[1][0] = xAxis.y;
  mEntry[0][1] = yAxis.x;
  mEntry[1][1] = yAxis.y;
  mEntry[0][2] = origin.x;
  mEntry[1][2] = origin.y;
  return *this;
}

void KyGeMatrix2d::getCoordSystem(KyGePoint2d& origin, KyGeVector2d& xAxis,
                                  KyGeVector2d& yAxis) const
{
  origin = KyGePoint2d::kOrigin + translation();
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
}

KyGeVector2d KyGeMatrix2d::translation() const
{
  return column(*this, 2);
}

KyGeMatrix2d& KyGeMatrix2d::setToTranslation(const KyGeVector2d& offset)
{
  return setCoordSystem(KyGePoint2d::kOrigin + offset, KyGeVector2d::kXAxis, KyGeVector2d::kYAxis);
}

KyGeMatrix2d& KyGeMatrix2d::setToRotation(double angle, const KyGePoint2d& center)
{
  const KyGeVector2d x = KyGeVector2d(KyGeVector2d::kXAxis).rotateBy(angle);
  const KyGeVector2d y = x.perpVector();
  // Origin chosen so that the centre stays put.
  const KyGeVector2d c = center.asVector();
  // A quarter turn about (1, 0) has x = (0, 1) and y = (-1, 0), so the origin becomes (1, -1);
  // adding x brings the centre back to (1, 0).
  const KyGePoint2d origin = center - (x * c.x + y * c.y);
  return setCoordSystem(origin, x, y);
}

KyGeMatrix2d& KyGeMatrix2d::setToScaling(double scale, const KyGePoint2d& center)
{
  // Scaling by 3 about (2, 0) puts the origin at (-4, 0), and 3 * 2 - 4 is 2 again.
  return setCoordSystem(KyGePoint2d::kOrigin + center.asVector() * (1.0 - scale),
                        KyGeVector2d::kXAxis * scale, KyGeVector2d::kYAxis * scale);
}

KyGeMatrix2d& KyGeMatrix2d::setToMirroring(const KyGePoint2d& point)
{
  // A factor of -1 sends p to 2 * point - p, which in the plane is a half turn.
  return setToScaling(-1.0, point);
}

KyGeMatrix2d& KyGeMatrix2d::setToMirroring(const KyGeLine2d& line)
{
  // Images of the origin and the unit axes under the reflection give the frame.
  KyGePoint2d o = KyGePoint2d::kOrigin;
  KyGePoint2d ex = o + KyGeVector2d::kXAxis;
  KyGePoint2d ey = o + KyGeVector2d::kYAxis;
  o.mirror(line);
  ex.mirror(line);
  ey.mirror(line);
  // Subtracting o removes the shift of a line that misses the origin. For the line x = 1, o
  // becomes (2, 0) and ex stays (1, 0), giving the x axis (-1, 0).
  return setCoordSystem(o, ex - o, ey - o);
}

double KyGeMatrix2d::scale() const
{
  return std::max(column(*this, 0).length(), column(*this, 1).length());
}

bool KyGeMatrix2d::isScaledOrthogonal(const KyGeTol& tol) const
{
  // A bottom row other than 0, 0, 1 would make the transform projective, and the column tests
  // below would not describe it.
  const bool affine = std::abs(mEntry[2][0]) <= tol.equalPoint() &&
                      std::abs(mEntry[2][1]) <= tol.equalPoint() &&
                      std::abs(mEntry[2][2] - 1.0) <= tol.equalPoint();
  const KyGeVector2d x = column(*this, 0);
  const KyGeVector2d y = column(*this, 1);
  // The two lengths may differ here; isUniScaledOrthonormal() adds that condition.
  return affine && !x.isZeroLength(tol) && x.isPerpendicularTo(y, tol);
}

bool KyGeMatrix2d::isUniScaledOrthonormal(const KyGeTol& tol) const
{
  if (!isScaledOrthogonal(tol))
    return false;
  const double lx = column(*this, 0).length();
  // Multiplying by lx makes the comparison relative, so tiny and huge scales are judged alike.
  return std::abs(column(*this, 1).length() - lx) <= tol.equalVector() * lx;
}
