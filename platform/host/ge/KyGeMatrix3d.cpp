// KyGeMatrix3d.cpp - 3d transforms.
#include "KyGeMatrix3d.h"

#include "KyGeLine3d.h"
#include "KyGeMatrixOps.h"
#include "KyGePlane.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Keeps 3d transforms as 4x4 matrices for column vectors: three axis images, then the translation,
// above a bottom row that is 0, 0, 0, 1 for affine transforms. The builders fill in the linear
// part and then pick the translation that keeps a chosen point or plane in place. Plane and
// alignment transforms are composed from coordinate frames and their inverses. The raw arithmetic
// is left to KyGeMatrixOps, while the static factories run the builders on a fresh identity.
const KyGeMatrix3d KyGeMatrix3d::kIdentity;

namespace {

KyGeVector3d column(const KyGeMatrix3d& m, int c)
{
  return {m(0, c), m(1, c), m(2, c)};
}

// True when the bottom row departs from 0, 0, 0, 1 by more than the equal-point value in some
// entry.
bool hasPerspective(const KyGeMatrix3d& m, const KyGeTol& tol)
{
  return std::abs(m(3, 0)) > tol.equalPoint() || std::abs(m(3, 1)) > tol.equalPoint() ||
         std::abs(m(3, 2)) > tol.equalPoint() || std::abs(m(3, 3) - 1.0) > tol.equalPoint();
}

/// True when every entry is the identity's, with no tolerance.
bool isExactIdentity(const KyGeMatrix3d& m)
{
  // A negative zero compares equal to 0.0 and passes, so a matrix accepted here may still hold
  // one.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m(r, c) != (r == c ? 1.0 : 0.0))
        return false;
  return true;
}

} // namespace

KyGeMatrix3d::KyGeMatrix3d()
{
  KyGeMatrixOps::setIdentity<4>(mEntry);
}

KyGeMatrix3d KyGeMatrix3d::operator*(const KyGeMatrix3d& right) const
{
  // Transforms are mostly composed with the identity: the product is the
  // other factor, its negative zeros made positive as the sums make them.
  const bool leftIdentity = isExactIdentity(*this);
  KyGeMatrix3d m;
  // The right factor is scanned only when the left is not the identity.
  if (leftIdentity || isExactIdentity(right)) {
    const KyGeMatrix3d& other = leftIdentity ? right : *this;
    // Adding 0.0 turns -0.0 into 0.0 and leaves other numbers alone. Dropping it as redundant
    // would let the shortcut differ from the full product in the sign of zeros.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        m(r, c) = other(r, c) + 0.0;
    return m;
  }
  KyGeMatrixOps::multiply<4>(mEntry, right.mEntry, m.mEntry);
  return m;
}

KyGeMatrix3d& KyGeMatrix3d::setToIdentity()
{
  KyGeMatrixOps::setIdentity<4>(mEntry);
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::preMultBy(const KyGeMatrix3d& left)
{
  // The result lands in one of the factors, so multiply() has to read its inputs before
  // overwriting them.
  KyGeMatrixOps::multiply<4>(left.mEntry, mEntry, mEntry);
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::postMultBy(const KyGeMatrix3d& right)
{
  KyGeMatrixOps::multiply<4>(mEntry, right.mEntry, mEntry);
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::setToProduct(const KyGeMatrix3d& a, const KyGeMatrix3d& b)
{
  KyGeMatrixOps::multiply<4>(a.mEntry, b.mEntry, mEntry);
  return *this;
}

bool KyGeMatrix3d::isEqualTo(const KyGeMatrix3d& m, const KyGeTol& tol) const
{
  return KyGeMatrixOps::isEqual<4>(mEntry, m.mEntry, tol.equalPoint());
}

double KyGeMatrix3d::det() const
{
  const auto& m = mEntry;
  double d = 0.0;
  // Laplace expansion along the first row; the 3x3 minors are spelled out.
  for (int c = 0; c < 4; ++c) {
    // Collects the columns left after removing c, in ascending order: c = 1 gives 0, 2, 3. The
    // order matters, since swapping two columns would flip the minor's sign.
    int cols[3];
    for (int k = 0, j = 0; k < 4; ++k)
      if (k != c)
        cols[j++] = k;
    const double minor =
        m[1][cols[0]] * (m[2][cols[1]] * m[3][cols[2]] - m[2][cols[2]] * m[3][cols[1]]) -
        m[1][cols[1]] * (m[2][cols[0]] * m[3][cols[2]] - m[2][cols[2]] * m[3][cols[0]]) +
        m[1][cols[2]] * (m[2][cols[0]] * m[3][cols[1]] - m[2][cols[1]] * m[3][cols[0]]);
    d += (c % 2 == 0 ? 1.0 : -1.0) * m[0][c] * minor;
  }
  return d;
}

bool KyGeMatrix3d::isSingular(const KyGeTol& tol) const
{
  double scratch[4][4];
  // Receives the trial inverse, which is discarded; only success or failure counts.
  return !KyGeMatrixOps::invert<4>(mEntry, scratch, tol.equalPoint());
}

Kymo::ErrorStatus KyGeMatrix3d::invert(const KyGeTol& tol)
{
  return KyGeMatrixOps::invert<4>(mEntry, mEntry, tol.equalPoint()) ? Kymo::eOk
                                                                    : Kymo::eInvalidInput;
}

KyGeMatrix3d KyGeMatrix3d::inverse() const
{
  KyGeMatrix3d m = *this;
  // A returned identity can mean either a failed inversion or a matrix that is its own inverse.
  if (m.invert() != Kymo::eOk)
    return kIdentity;
  return m;
}

// All sixteen entries trade places, so a translation moves to the bottom row, where
// hasPerspective() looks. For a pure rotation the result is the inverse.
KyGeMatrix3d KyGeMatrix3d::transpose() const
{
  KyGeMatrix3d t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      t.mEntry[r][c] = mEntry[c][r];
  return t;
}

KyGeMatrix3d& KyGeMatrix3d::setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                                           const KyGeVector3d& yAxis, const KyGeVector3d& zAxis)
{
  setToIdentity();
  // The axes are stored as given, neither normalized nor made perpendicular, so a frame may carry
  // scale or skew.
  const KyGeVector3d cols[4] = {xAxis, yAxis, zAxis, origin.asVector()};
  for (int c = 0; c < 4; ++c) {
    mEntry[0][c] = cols[c].x;
    mEntry[1][c] = cols[c].y;
    mEntry[2][c] = cols[c].z;
  }
  return *this;
}

void KyGeMatrix3d::getCoordSystem(KyGePoint3d& origin, KyGeVector3d& xAxis, KyGeVector3d& yAxis,
                                  KyGeVector3d& zAxis) const
{
  origin = KyGePoint3d::kOrigin + translation();
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  zAxis = column(*this, 2);
}

KyGeVector3d KyGeMatrix3d::translation() const
{
  return column(*this, 3);
}

KyGeMatrix3d& KyGeMatrix3d::setToTranslation(const KyGeVector3d& offset)
{
  setToIdentity();
  mEntry[0][3] = offset.x;
  mEntry[1][3] = offset.y;
  mEntry[2][3] = offset.z;
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::setToRotation(double angle, const KyGeVector3d& axis,
                                          const KyGePoint3d& center)
{
  // Resetting before the length test makes a zero axis yield the identity instead of the previous
  // contents.
  setToIdentity();
  const double len = axis.length();
  if (len == 0.0)
    return *this;
  // The formula holds only for a unit axis. For u = (0, 0, 1) and a quarter turn, c is 0, s is 1
  // and t is 1, so the first column is (0, 1, 0) and x turns into y.
  const KyGeVector3d u = axis / len;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1.0 - c;
  // Rodrigues' rotation formula.
  const double r[3][3] = {{t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y},
                          {t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x},
                          {t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      mEntry[i][j] = r[i][j];
  // Keep the centre fixed: translation = centre - R centre.
  KyGeVector3d cv = center.asVector();
  // Needs the rotation block already filled in. The transform is applied to a copy because cv is
  // used again in the subtraction.
  const KyGeVector3d moved = KyGeVector3d(cv).transformBy(*this);
  const KyGeVector3d shift = cv - moved;
  mEntry[0][3] = shift.x;
  mEntry[1][3] = shift.y;
  mEntry[2][3] = shift.z;
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::setToScaling(double scale, const KyGePoint3d& center)
{
  setToIdentity();
  for (int i = 0; i < 3; ++i)
    mEntry[i][i] = scale;
  // Cancels the centre's movement: a factor of 3 about x = 2 gives a shift of -4, and 3 * 2 - 4 is
  // 2.
  const KyGeVector3d shift = center.asVector() * (1.0 - scale);
  mEntry[0][3] = shift.x;
  mEntry[1][3] = shift.y;
  mEntry[2][3] = shift.z;
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::setToMirroring(const KyGePoint3d& point)
{
  // Negating three axes makes the determinant -1, so unlike the 2d case this reverses handedness.
  return setToScaling(-1.0, point);
}

KyGeMatrix3d& KyGeMatrix3d::setToMirroring(const KyGePlane& plane)
{
  // Householder reflection I - 2 n n^T about the plane's point.
  setToIdentity();
  // The factor 2 in the reflection is right only for a normal of unit length.
  const KyGeVector3d n = plane.normal();
  const double nv[3] = {n.x, n.y, n.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      mEntry[i][j] -= 2.0 * nv[i] * nv[j];
  // For the plane z = 3 the z entry is 1 - 2 = -1 and the shift is 6, so z = 5 goes to 1 and z = 3
  // stays.
  const KyGeVector3d shift = n * (2.0 * plane.pointOnPlane().asVector().dotProduct(n));
  mEntry[0][3] = shift.x;
  mEntry[1][3] = shift.y;
  mEntry[2][3] = shift.z;
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::setToMirroring(const KyGeLine3d& line)
{
  // Reflection in a line is a half turn about it in space, so handedness is kept. The sine of the
  // double nearest pi is not exactly zero, so entries may carry tiny residues.
  return setToRotation(std::numbers::pi, line.direction(), line.pointOnLine());
}

KyGeMatrix3d& KyGeMatrix3d::setToProjection(const KyGePlane& plane, const KyGeVector3d& direction)
{
  const KyGeVector3d n = plane.normal();
  KyGeVector3d d = direction.normal();
  // A direction lying in the plane never reaches it and would make the divisor n.d vanish, so the
  // projection falls back to the plane's normal.
  if (std::abs(d.dotProduct(n)) <= KyGeContext::gTol.equalVector())
    d = n;
  // p' = p - d (n.(p - o)) / (n.d)
  const double nd = n.dotProduct(d);
  const double dv[3] = {d.x, d.y, d.z};
  const double nv[3] = {n.x, n.y, n.z};
  setToIdentity();
  // Projecting onto z = 0 along (1, 0, -1) makes entry [0][2] equal to 1 and entry [2][2] equal to
  // 0, so (0, 0, 2) lands on (2, 0, 0). The length of d cancels out in the quotient.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      mEntry[i][j] -= dv[i] * nv[j] / nd;
  // Brings the image onto a plane that misses the origin: for z = 3 seen along its normal the
  // offset is 3. A projection flattens space, so the finished matrix has no inverse.
  const double offset = plane.pointOnPlane().asVector().dotProduct(n) / nd;
  for (int i = 0; i < 3; ++i)
    mEntry[i][3] = dv[i] * offset;
  return *this;
}

Kymo::ErrorStatus
KyGeMatrix3d::setToAlignCoordSys(const KyGePoint3d& fromOrigin, const KyGeVector3d& fromX,
                                 const KyGeVector3d& fromY, const KyGeVector3d& fromZ,
                                 const KyGePoint3d& toOrigin, const KyGeVector3d& toX,
                                 const KyGeVector3d& toY, const KyGeVector3d& toZ)
{
  KyGeMatrix3d from;
  from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
  // Source axes that do not span space cannot be inverted. Returning here leaves this matrix
  // unchanged, since only the local one has been written.
  if (from.invert() != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyGeMatrix3d to;
  to.setCoordSystem(toOrigin, toX, toY, toZ);
  // The right factor acts first: the inverted source frame turns a point into local coordinates,
  // and the target frame then places those coordinates in its own axes.
  setToProduct(to, from);
  return Kymo::eOk;
}

KyGeMatrix3d& KyGeMatrix3d::setToWorldToPlane(const KyGeVector3d& normal)
{
  setToPlaneToWorld(normal);
  invert();
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::setToWorldToPlane(const KyGePlane& plane)
{
  // Going through the opposite transform keeps both directions tied to the same choice of in-plane
  // axes.
  setToPlaneToWorld(plane);
  invert();
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::setToPlaneToWorld(const KyGeVector3d& normal)
{
  // A plane through the origin leaves the result without a translation.
  return setToPlaneToWorld(KyGePlane(KyGePoint3d::kOrigin, normal));
}

KyGeMatrix3d& KyGeMatrix3d::setToPlaneToWorld(const KyGePlane& plane)
{
  KyGePoint3d origin;
  KyGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  // Local (0, 0, 0) goes to the plane's origin and local z runs along the normal, so points with z
  // = 0 land in the plane.
  return setCoordSystem(origin, u, v, plane.normal());
}

double KyGeMatrix3d::scale() const
{
  // Axis images of length 1, 2 and 5 give 5; the lengths are never negative, so mirroring does not
  // show.
  return std::max(
      {column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

bool KyGeMatrix3d::isScaledOrthogonal(const KyGeTol& tol) const
{
  if (hasPerspective(*this, tol))
    return false;
  const KyGeVector3d c[3] = {column(*this, 0), column(*this, 1), column(*this, 2)};
  // The wrapped index covers the pairs 0-1, 1-2 and 2-0, which are all there are.
  for (int i = 0; i < 3; ++i)
    if (c[i].isZeroLength(tol) || !c[i].isPerpendicularTo(c[(i + 1) % 3], tol))
      return false;
  return true;
}

bool KyGeMatrix3d::isUniScaledOrthonormal(const KyGeTol& tol) const
{
  if (!isScaledOrthogonal(tol))
    return false;
  const double l0 = column(*this, 0).length();
  // Comparing with the first column is enough, and scaling the tolerance by l0 makes the test
  // relative.
  for (int i = 1; i < 3; ++i)
    if (std::abs(column(*this, i).length() - l0) > tol.equalVector() * l0)
      return false;
  return true;
}

KyGeMatrix3d KyGeMatrix3d::translation(const KyGeVector3d& offset)
{
  // The builder returns a reference to the temporary, which is copied into the return value before
  // the temporary ends.
  return KyGeMatrix3d().setToTranslation(offset);
}

KyGeMatrix3d KyGeMatrix3d::rotation(double angle, const KyGeVector3d& axis,
                                    const KyGePoint3d& center)
{
  return KyGeMatrix3d().setToRotation(angle, axis, center);
}

KyGeMatrix3d KyGeMatrix3d::scaling(double scale, const KyGePoint3d& center)
{
  return KyGeMatrix3d().setToScaling(scale, center);
}

KyGeMatrix3d KyGeMatrix3d::alignCoordSys(const KyGePoint3d& fromOrigin, const KyGeVector3d& fromX,
                                         const KyGeVector3d& fromY, const KyGeVector3d& fromZ,
                                         const KyGePoint3d& toOrigin, const KyGeVector3d& toX,
                                         const KyGeVector3d& toY, const KyGeVector3d& toZ)
{
  KyGeMatrix3d m;
  // When the source frame cannot be inverted, m is left as constructed and the caller receives the
  // identity.
  m.setToAlignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
  return m;
}
