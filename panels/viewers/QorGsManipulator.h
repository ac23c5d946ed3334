// QorGsManipulator.h - the camera arithmetic of the embedded viewer: presets,
// fits, zoom rectangles, the wheel and drags turned into camera operations of
// the viewer's main and twin host views. Built for one operation and dropped.
#pragma once
#include <memory>

#include "KyDbEntity.h"
#include "KyGeTol.h"
#include "KyGeVector3d.h"
#include "KyWinTypes.h"

class KyGs2DViewLimitManager;
class KyGsView;

/// A pixel of the viewer window: x right, y down from the top left.
struct QorGsPixel {
  int x = 0, y = 0;
};

/// Reads the second (twin) view and applies every change to both views, the
/// first view before the second. Each host call runs under the processor
/// exception translator: a floating-point fault inside it is swallowed and
/// the views keep what the host left.
class QorGsManipulator {
public:
  /// The views are the viewer's (not owned); width and height its pixels.
  QorGsManipulator(KyGsView* first, KyGsView* second, int width, int height,
                   const KyDbExtents& extents, bool respectLimits);
  virtual ~QorGsManipulator();
  QorGsManipulator(const QorGsManipulator&) = delete;
  QorGsManipulator& operator=(const QorGsManipulator&) = delete;

  /// Turns the camera to preset 0 to 9 at its distance, then fits.
  void applyPreset(int index);
  /// Fits the extents into `a - b` pixels of height with a three-pixel
  /// margin; nothing when that is 0. A parallel camera moves to the distance
  /// of a 50 mm lens.
  void fitExtents(int a, int b);
  /// Zooms a rectangle of pixels about its centre (y upwards) to the window.
  void zoomToPixelRect(double width, double height, double centreX, double centreY);
  /// A rectangle of window pixels (right and bottom excluded); nothing for
  /// one without area.
  void zoomWindow(const RECT& rect);
  /// Moves the pixel to the middle of the window.
  void centreAt(const QorGsPixel& pixel);
  /// Above 1 shows less, larger.
  void zoomBy(double factor);
  void zoomDrag(const QorGsPixel& last, const QorGsPixel& current);
  void panDrag(const QorGsPixel& last, const QorGsPixel& current);
  /// Perspective only: moves the eye along its line of sight.
  void dollyDrag(const QorGsPixel& last, const QorGsPixel& current);
  /// Kind 4 turns about the vertical, 2 about the horizontal, 1 not at all,
  /// any other freely as on a ball; `radius` pixels turn a quarter.
  void orbitDrag(const QorGsPixel& last, const QorGsPixel& current, double radius, int kind);
  /// The up vector, field and projection of the host's current viewport,
  /// looking at the middle of the extents; stops at the first host value
  /// that can't be read.
  void takeHostCamera();
  /// Repaints the first view.
  void update();

  /// The preset's vector from the target to the camera.
  static KyGeVector3d presetDirection(int index);
  /// Whether a view of the field height about the target passes the limits.
  bool checkLimits(const KyGePoint3d& target, double fieldHeight) const;

private:
  void setViews(const KyGePoint3d& position, const KyGePoint3d& target, const KyGeVector3d& up,
                double fieldWidth, double fieldHeight, bool perspective);
  void dollyViews(const KyGeVector3d& eyeVector);
  void zoomViews(double factor);
  void orbitViews(double xAngle, double yAngle);
  void rollViews(double angle);
  /// A pixel on the arc ball's unit sphere.
  KyGeVector3d pixelToBall(const QorGsPixel& pixel) const;
  /// A move of pixels (y upwards) across the second view, in its eye frame.
  KyGeVector3d pixelMoveToEye(double dx, double dy) const;
  /// The eye vector as a world vector of the second view.
  KyGeVector3d eyeToWorld(const KyGeVector3d& eyeVector) const;

  struct LimitDeleter {
    void operator()(KyGs2DViewLimitManager* manager) const;
  };
  KyGsView* mFirst;
  KyGsView* mSecond;
  KyDbExtents mExtents;
  KyGeTol mTolerance{1e-99, 1e-99};
  bool mRespectLimits;
  KyGeVector3d mPresetDirection{0, 0, 1};
  std::unique_ptr<KyGs2DViewLimitManager, LimitDeleter> mLimits;
  int mWidth, mHeight;
  double mBallCentreX, mBallCentreY, mBallRadius;
};
