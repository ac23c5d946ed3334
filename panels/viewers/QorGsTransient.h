// QorGsTransient.h - what the embedded viewer draws over its scene, each a
// host drawable in a model of its own: the arc ball that orbits the camera,
// the compass of the three axes and the grid of the drawing's user
// coordinate system within its limits.
#pragma once
#include <memory>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"
#include "KyGeVector3d.h"
#include "KyGiDrawable.h"
#include "QorGsSampledCircle.h"

class KyGsModel;
class KyGsView;

/// An overlay: shown means added to its view with its model. Answers the
/// host that it draws per viewport, is not persistent and has no id.
class QorGsTransient : public KyGiDrawable {
public:
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override;
  bool worldDraw(KyGiWorldDraw*) override { return false; }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
  void setGsNode(KyGsNode* node) override { mNode = node; }
  KyGsNode* gsNode() const override { return mNode; }
  /// Adds itself to its view (erases itself) and updates the view.
  virtual void show();
  virtual void hide();
  bool isShown() const { return mShown; }

  void setView(KyGsView* view) { mView = view; }
  void setModel(KyGsModel* model) { mModel = model; }
  KyGsView* view() const { return mView; }
  KyGsModel* model() const { return mModel; }

protected:
  /// The colour the overlay draws in, 0xRRGGBB.
  virtual std::uint32_t color() const = 0;

private:
  KyGsNode* mNode = nullptr;
  KyGsView* mView = nullptr;
  KyGsModel* mModel = nullptr;
  bool mShown = false;
};

/// The orbit control: a circle of 0.4 of the smaller viewport side with a
/// handle on each of its four ends, in pixels about the viewport's middle.
class QorGsViewerArcBall : public QorGsTransient {
public:
  QorGsViewerArcBall* self() { return this; }
  void viewportDraw(KyGiViewportDraw* draw) override;
  /// The viewport, pixels; the next draw lays the ball out anew.
  void setRectangle(int left, int top, int right, int bottom);
  void setHandleRadius(int pixels) { mHandleRadius = pixels; }
  /// The circle and handle polylines and the handle centres of the viewport.
  void layout();
  /// 0 over the right or left handle, 1 over the lower or upper one, else 2.
  int hitHandle(int x, int y) const;
  /// Whether the pixel lies on the ball.
  bool isInside(int x, int y) const;
  int radius() const { return mRadius; }
  int handleRadius() const { return mHandleRadius; }

protected:
  std::uint32_t color() const override { return 0x00C800; }

private:
  int mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
  std::unique_ptr<QorGsSampledCircle> mCircle, mHandle;
  /// Right, lower, left, upper.
  KyGePoint2d mHandleCentres[4];
  int mRadius = 0;
  int mHandleRadius = 0;
  bool mLayoutNeeded = true;
};

/// Three rings about the target with tick marks and the letters x, y and z.
class QorGsViewerCompass : public QorGsTransient {
public:
  QorGsViewerCompass();
  void viewportDraw(KyGiViewportDraw* draw) override;
  void setOrigin(int left, int top)
  {
    mLeft = left;
    mTop = top;
  }
  /// The tick points of the rings about x, y and z, closed.
  const std::vector<KyGePoint3d>& ticks(int ring) const { return mTicks[ring]; }

protected:
  std::uint32_t color() const override { return 0x009600; }

private:
  void sample();
  void drawLetters(KyGiViewportDraw* draw, const KyGeMatrix3d& modelToEye) const;
  bool mSampled = false;
  QorGsSampledCircle mCircles[4];
  std::vector<KyGePoint3d> mTicks[3];
  int mLeft = 0, mTop = 0;
};

/// A grid in a plane within limits, its spacing doubled or halved so that a
/// line falls every 50 to 150 pixels, never finer than the grid unit.
class QorGsViewerGrid : public QorGsTransient {
public:
  QorGsViewerGrid* self() { return this; }
  void viewportDraw(KyGiViewportDraw* draw) override;
  void setPlane(const KyGePoint3d& origin, const KyGeVector3d& xDirection,
                const KyGeVector3d& yDirection, const KyGeVector3d& normal);
  void setLimits(const KyGePoint2d& minimum, const KyGePoint2d& maximum);
  void setElevation(double elevation);
  /// Negative parts count by their size; a part of 0 is taken as 0.5.
  void setGridUnit(const KyGeVector2d& unit);
  void setSnap(double angle, const KyGePoint2d& base);
  const KyGeVector2d& gridUnit() const { return mGridUnit; }
  /// The spacing of the major lines at the last draw.
  const KyGeVector2d& spacing() const { return mSpacing; }
  bool isDirty() const { return mDirty; }

  /// One family of grid lines: the positions from `from` to `to` at `step`.
  static std::vector<double> linePositions(double from, double to, double step);

protected:
  std::uint32_t color() const override { return 0xF0F0F0; }

private:
  void prepare();
  /// Doubles or halves the spacing for `unitPixels` drawing units a pixel.
  void adaptSpacing(double unitsPerPixel);
  void drawLines(KyGiViewportDraw* draw, const KyGeVector2d& spacing, std::uint32_t rgb) const;
  void drawLimits(KyGiViewportDraw* draw) const;

  KyGePoint3d mOrigin;
  KyGeVector3d mXDirection{1, 0, 0}, mYDirection{0, 1, 0}, mNormal{0, 0, 1};
  double mSnapAngle = 0.0;
  KyGePoint2d mSnapBase;
  KyGePoint2d mLimitsMin{0, 0}, mLimitsMax{1, 1};
  double mElevation = 0.0;
  KyGeVector2d mGridUnit{0.5, 0.5};
  std::uint32_t mMinorColor = 0x787878, mMajorColor = 0xB4B4B4, mLimitsColor = 0xF0F0F0;
  double mLowerPixels = 50.0, mUpperPixels = 150.0;
  int mMinorX = 10, mMinorY = 10;
  KyGeVector2d mLimitsSize{1, 1};
  KyGePoint2d mRangeMin{0, 0}, mRangeMax{1, 1};
  KyGeMatrix3d mPlaneToWorld;
  /// The limits' outline in the rotated plane; empty while axis aligned.
  std::vector<KyGePoint2d> mClipBoundary;
  KyGeVector2d mSpacing{0.5, 0.5};
  double mSmallest = 0.5;
  int mDoublings = 0;
  double mHalfSmallerLimit = 0.5;
  bool mAxisAligned = true;
  bool mDirty = true;
};
