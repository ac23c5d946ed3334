// QorGsCamera.h - a camera that turns view settings into a world-to-clip
// matrix and a mapping from clip coordinates to the pixels of a viewport,
// for output the panel module projects itself.
#pragma once
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGsClip.h"
#include "QorGsMatrix.h"

/// Setting a value never recomputes the matrix: call `update` after a change
/// and before projecting. After the division by w, x and y run from -1 to 1
/// across the field and z from 0 (near) to -1 (far).
class QorGsCamera {
public:
  QorGsCamera();
  virtual ~QorGsCamera() = default;
  QorGsCamera(const QorGsCamera&) = default;
  QorGsCamera& operator=(const QorGsCamera&) = default;

  /// The field from the rectangle's size at the pixel scale, and the
  /// rectangle stored; false, nothing changed, for the viewport in force.
  virtual bool setViewport(const QorRectangle& rect);
  /// Copies every setting from perspective to the pixel scale; the matrix,
  /// the viewport and its mapping stay until the next `update`.
  virtual void assignSettings(const QorGsCamera& other);
  /// Stores the rectangle only (the field stays).
  void storeViewport(const QorRectangle& rect) { mViewport = rect; }
  void storeViewport(int left, int top, int width, int height)
  {
    mViewport = QorRectangle(left, top, width, height);
  }
  const QorRectangle& viewport() const { return mViewport; }

  bool isPerspective() const { return mPerspective; }
  void setPerspective(bool on) { mPerspective = on; }
  const KyGePoint3d& target() const { return mTarget; }
  void setTarget(const KyGePoint3d& target) { mTarget = target; }
  /// From the target to the eye; its length is the eye's distance.
  const KyGeVector3d& direction() const { return mDirection; }
  /// False, the old direction kept, for a vector of length 0.
  bool setDirection(const KyGeVector3d& direction);
  const KyGeVector3d& upVector() const { return mUp; }
  /// Stores the part square to the direction (the zero vector for one
  /// along it); false, the old one kept, for a vector of length 0.
  bool setUpVector(const KyGeVector3d& up);
  const KyGePoint3d& center() const { return mCenter; }
  void setCenter(const KyGePoint3d& center) { mCenter = center; }

  double lensLength() const { return mLensLength; }
  double fieldWidth() const { return mFieldWidth; }
  double fieldHeight() const { return mFieldHeight; }
  double nearRatio() const { return mNearRatio; }
  // Each stores a value above 0 only and says whether it did.
  bool setLensLength(double length);
  bool setFieldWidth(double width);
  bool setFieldHeight(double height);
  bool setNearRatio(double ratio);
  double pixelsPerUnitX() const { return mPixelsPerUnitX; }
  double pixelsPerUnitY() const { return mPixelsPerUnitY; }
  /// Stores both unless one is negative (0 is taken).
  bool setPixelsPerUnit(double x, double y);

  /// Clipping distances from the target towards the eye.
  double frontZ() const { return mFrontZ; }
  void setFrontZ(double z) { mFrontZ = z; }
  double backZ() const { return mBackZ; }
  void setBackZ(double z) { mBackZ = z; }
  /// Kept and copied only: the projection does not use it.
  bool frontClipAtEye() const { return mFrontClipAtEye; }
  void setFrontClipAtEye(bool on) { mFrontClipAtEye = on; }
  void setFrontClip(bool on) { mFrontClip = on; }
  void setBackClip(bool on) { mBackClip = on; }
  bool clippingEnabled() const { return mClippingEnabled; }
  void setClippingEnabled(bool on) { mClippingEnabled = on; }
  /// Front or back clipping counts only while clipping is enabled.
  bool isFrontClipping() const { return mFrontClip && mClippingEnabled; }
  bool isBackClipping() const { return mBackClip && mClippingEnabled; }

  /// World to eye: the eye at the origin looking down -z, the centre on
  /// the z axis.
  QorGsMatrix viewingMatrix() const;
  QorGsMatrix inverseViewingMatrix() const;
  /// Recomputes the world-to-clip matrix and the viewport mapping.
  void update();
  const QorGsMatrix& matrix() const { return mMatrix; }
  /// A clip point maps to the pixel x/w * scale.x + offset.x and
  /// height - 1 - (y/w * scale.y + offset.y).
  const KyGePoint2d& viewportScale() const { return mViewportScale; }
  const KyGePoint2d& viewportOffset() const { return mViewportOffset; }

private:
  /// The eye's rotation R and the shear or shift S of the viewing matrix.
  void viewingParts(QorGsMatrix& rotation, KyGePoint3d& eye, QorGsMatrix& shear,
                    QorGsMatrix& unshear) const;

  bool mPerspective = false;
  KyGePoint3d mTarget{0, 0, -1};
  KyGeVector3d mDirection{0, 0, 1};
  KyGeVector3d mUp{0, 1, 0};
  KyGePoint3d mCenter{0, 0, -1};
  double mLensLength = 1.0;
  double mFieldWidth = 2.0, mFieldHeight = 2.0;
  double mFrontZ = 0.0, mBackZ = 1.0;
  bool mFrontClipAtEye = true;
  bool mFrontClip = false, mBackClip = false;
  bool mClippingEnabled = true;
  double mNearRatio = 0.0001;
  double mPixelsPerUnitX = 1.0, mPixelsPerUnitY = 1.0;
  QorGsMatrix mMatrix;
  KyGePoint2d mViewportScale, mViewportOffset;
  QorRectangle mViewport{0, 0, 32, 32};
};
