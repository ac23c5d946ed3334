// QorGsCamera.cpp - the viewing and projection matrices of the camera.
#include "QorGsCamera.h"

// Turns view settings into a world-to-clip matrix and a pixel mapping. The setters check and store
// values without touching the matrix, and a refused value leaves the old one in place.
// viewingParts builds the eye, the rotation and the shear from the stored settings, and both the
// viewing matrix and its inverse are composed from these parts. update multiplies the projection
// onto the viewing matrix; the constructor runs it once, so a new camera already has a matrix for
// its defaults.
QorGsCamera::QorGsCamera()
{
  update();
}

bool QorGsCamera::setViewport(const QorRectangle& rect)
{
  if (rect == mViewport)
    return false;
  // The sizes are pixel counts: read as unsigned, as the viewport mapping does.
  setFieldWidth(static_cast<std::uint32_t>(rect.width) / mPixelsPerUnitX);
  // A size of 0 is refused by the setter, so that side of the field keeps its old value although
  // the rectangle is still stored.
  setFieldHeight(static_cast<std::uint32_t>(rect.height) / mPixelsPerUnitY);
  mViewport = rect;
  return true;
}

void QorGsCamera::assignSettings(const QorGsCamera& other)
{
  mPerspective = other.mPerspective;
  mTarget = other.mTarget;
  mDirection = other.mDirection;
  mUp = other.mUp;
  mCenter = other.mCenter;
  mLensLength = other.mLensLength;
  mFieldWidth = other.mFieldWidth;
  mFieldHeight = other.mFieldHeight;
  mFrontZ = other.mFrontZ;
  mBackZ = other.mBackZ;
  mFrontClipAtEye = other.mFrontClipAtEye;
  mFrontClip = other.mFrontClip;
  mBackClip = other.mBackClip;
  mClippingEnabled = other.mClippingEnabled;
  mNearRatio = other.mNearRatio;
  mPixelsPerUnitX = other.mPixelsPerUnitX;
  mPixelsPerUnitY = other.mPixelsPerUnitY;
}

bool QorGsCamera::setDirection(const KyGeVector3d& direction)
{
  // A zero vector would leave setUpVector dividing by 0 and viewingParts without a z axis. mUp is
  // not squared again here, so set the direction first and the up vector after it.
  if (direction.lengthSqrd() == 0.0)
    return false;
  mDirection = direction;
  return true;
}

bool QorGsCamera::setUpVector(const KyGeVector3d& up)
{
  if (up.lengthSqrd() == 0.0)
    return false;
  const KyGeVector3d& d = mDirection;
  // Dividing by d·d lets the direction have any length: with d (0, 0, 2) and up (0, 1, 1) the
  // factor is 2 / 4, which leaves (0, 1, 0).
  mUp = up - d * (up.dotProduct(d) / d.dotProduct(d));
  return true;
}

bool QorGsCamera::setLensLength(double length)
{
  // Written as a negated test so that NaN is refused too.
  if (!(length > 0.0))
    return false;
  mLensLength = length;
  return true;
}

bool QorGsCamera::setFieldWidth(double width)
{
  if (!(width > 0.0))
    return false;
  mFieldWidth = width;
  return true;
}

bool QorGsCamera::setFieldHeight(double height)
{
  if (!(height > 0.0))
    return false;
  mFieldHeight = height;
  return true;
}

bool QorGsCamera::setNearRatio(double ratio)
{
  if (!(ratio > 0.0))
    return false;
  mNearRatio = ratio;
  return true;
}

bool QorGsCamera::setPixelsPerUnit(double x, double y)
{
  // The field is the viewport's pixels over these: 0 would make it endless.
  if (!(x > 0.0 && y > 0.0))
    return false;
  // The field in force stays; the new scale reaches it when setViewport next gets a different
  // rectangle.
  mPixelsPerUnitX = x;
  mPixelsPerUnitY = y;
  return true;
}

void QorGsCamera::viewingParts(QorGsMatrix& rotation, KyGePoint3d& eye, QorGsMatrix& shear,
                               QorGsMatrix& unshear) const
{
  eye = mTarget + mDirection;
  const KyGeVector3d z = mDirection.normal(), y = mUp.normal();
  rotation = QorGsMatrix::fromFrame(KyGePoint3d(), y.crossProduct(z), y, z);
  const QorGsMatrix vr =
      QorGsMatrix::multiply(rotation, QorGsMatrix::translation(-eye.x, -eye.y, -eye.z));
  const QorGsPoint4d c = QorGsMatrix::transformPoint(vr, mCenter);
  if (!mPerspective) {
    shear = QorGsMatrix::translation(-c.x, -c.y, 0.0);
    unshear = QorGsMatrix::translation(c.x, c.y, 0.0);
    return;
  }
  // Brings the line from the eye through the centre onto the z axis.
  shear = unshear = QorGsMatrix::identity();
  // With the centre at (1, 0, -4) in eye space the factor is 0.25, and 1 + 0.25 * -4 gives x = 0.
  // A centre level with the eye (z = 0) gets no shear.
  shear(0, 2) = c.z != 0.0 ? -c.x / c.z : 0.0;
  shear(1, 2) = c.z != 0.0 ? -c.y / c.z : 0.0;
  // The shear leaves z unchanged, so negating its factors inverts it.
  unshear(0, 2) = -shear(0, 2);
  unshear(1, 2) = -shear(1, 2);
}

QorGsMatrix QorGsCamera::viewingMatrix() const
{
  QorGsMatrix rotation, shear, unshear;
  KyGePoint3d eye;
  viewingParts(rotation, eye, shear, unshear);
  return QorGsMatrix::multiply(
      shear, QorGsMatrix::multiply(rotation, QorGsMatrix::translation(-eye.x, -eye.y, -eye.z)));
}

QorGsMatrix QorGsCamera::inverseViewingMatrix() const
{
  QorGsMatrix rotation, shear, unshear;
  KyGePoint3d eye;
  viewingParts(rotation, eye, shear, unshear);
  // The inverse takes the parts in reverse order; a rotation's inverse is its transpose.
  return QorGsMatrix::multiply(QorGsMatrix::translation(eye.x, eye.y, eye.z),
                               QorGsMatrix::multiply(QorGsMatrix::transposed(rotation), unshear));
}

void QorGsCamera::update()
{
  QorGsMatrix m = viewingMatrix();
  const double l = mDirection.length();
  // Clip distances count from the target towards the eye, so subtracting them from the eye's
  // distance gives depths measured from the eye.
  const double nearZ = isFrontClipping() ? l - mFrontZ : 0.0;
  const double farZ = isBackClipping() ? l - mBackZ : l + nearZ;
  if (mPerspective) {
    m = QorGsMatrix::multiply(QorGsMatrix::scaling(2 * mLensLength / (farZ * mFieldWidth),
                                                   2 * mLensLength / (farZ * mFieldHeight),
                                                   1 / farZ),
                              m);
    // A near depth of 0 would give every point the same z/w of -1, so the near ratio supplies a
    // small positive b instead.
    const double b = nearZ != 0.0 ? nearZ / farZ : mNearRatio / (mNearRatio + 1);
    const double k = 1 / (1 - b);
    QorGsMatrix p = QorGsMatrix::identity();
    // For near 1 and far 4, b is 0.25 and k is 4/3: the scaled z of -0.25 maps to 0 and -1 maps to
    // -1.
    p(2, 2) = k;
    p(2, 3) = b * k;
    p(3, 2) = -1.0;
    p(3, 3) = 0.0;
    m = QorGsMatrix::multiply(p, m);
  } else {
    // The shift brings the near plane to z = 0 before the scaling puts the far one at -1.
    m = QorGsMatrix::multiply(
        QorGsMatrix::multiply(
            QorGsMatrix::scaling(2 / mFieldWidth, 2 / mFieldHeight, 1 / (farZ - nearZ)),
            QorGsMatrix::translation(0.0, 0.0, nearZ)),
        m);
  }
  mMatrix = m;
  mViewportScale = KyGePoint2d(static_cast<std::uint32_t>(mViewport.width) * 0.5,
                               static_cast<std::uint32_t>(mViewport.height) * 0.5);
  mViewportOffset = mViewportScale;
}
