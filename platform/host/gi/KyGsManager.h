// KyGsManager.h - the host's graphics system for viewers: a manager per view
// window with its class factory, devices (a window's screen or off screen),
// views with a camera and a render mode drawing their drawables through the
// depth-buffer renderer, and models grouping drawables.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "KyGsRaster.h"
#include "KyGsViews.h"
#include "KyWinGdiTypes.h"

class KyDbDatabase;
class KyGiDrawable;
class KyGsDevice;
struct KyGiViewParams;
class RzImgRep;

/// What a view's drawables are kept with. Render type 0 draws with the
/// scene, 2 over it (overlays such as an arc ball).
class KyGsModel {
public:
  explicit KyGsModel(int renderType = 0) : mRenderType(renderType) {}
  int renderType() const { return mRenderType; }
  /// The two settings a caller makes right after creating a model: the
  /// render mode its drawables keep whatever their view's (1 wireframe) and
  /// its place among the models of its render type. This renderer draws
  /// lines alike in every mode and a render type's models together, so it
  /// only keeps them.
  void setRenderModeOverride(int mode) { mModeOverride = mode; }
  int renderModeOverride() const { return mModeOverride; }
  void setDrawPriority(int priority) { mPriority = priority; }
  int drawPriority() const { return mPriority; }

private:
  int mRenderType;
  int mModeOverride = 0;
  int mPriority = 0;
};

/// A camera looking at drawables, painting them into its device's pixels in
/// its viewport. Changes mark the view out of date; `update` repaints it
/// then, and only then.
class KyGsView {
public:
  KyGsView();
  ~KyGsView();
  KyGsView(const KyGsView&) = delete;
  KyGsView& operator=(const KyGsView&) = delete;

  /// The part of the device it paints, in pixels (right and bottom
  /// excluded); an empty rectangle paints nothing.
  void setViewport(int left, int top, int right, int bottom);
  int viewportWidth() const { return mRight - mLeft; }
  int viewportHeight() const { return mBottom - mTop; }
  /// The camera: from the position towards the target, the field seen (at
  /// the target) in drawing units. False, and nothing changed, for a
  /// position on the target, a zero up or one along the line of sight, a
  /// field not above zero or any value not finite.
  bool setView(const KyGePoint3d& position, const KyGePoint3d& target, const KyGeVector3d& up,
               double fieldWidth, double fieldHeight, bool perspective = false);
  /// Moves position and target together by a vector of the eye's frame (x
  /// right, y up, z from the target towards the position). False, and
  /// nothing moved, for a vector that is not finite.
  bool dolly(const KyGeVector3d& eyeVector);
  /// Turns the up vector by the angle (radians) about the line from the
  /// target towards the position: the picture turns the other way.
  bool roll(double angle);
  /// Turns the camera about the target: by `xAngle` about the up vector (a
  /// drag across the picture), then by `yAngle` about the eye's x axis (a
  /// drag up or down it); the up vector turns with it.
  bool orbit(double xAngle, double yAngle);
  /// Divides the field by the factor: above 1 shows less, larger. False for
  /// a factor not above 0 or not finite.
  bool zoom(double factor);
  const KyGePoint3d& position() const { return mPosition; }
  const KyGePoint3d& target() const { return mTarget; }
  const KyGeVector3d& upVector() const { return mUp; }
  double fieldWidth() const { return mFieldWidth; }
  double fieldHeight() const { return mFieldHeight; }
  bool isPerspective() const { return mPerspective; }
  /// Clip planes across the line of sight, at a distance from the target
  /// towards the position (below 0 behind the target): with front clipping
  /// on, what lies nearer the eye than the front plane is cut away, with
  /// back clipping on what lies beyond the back plane. A distance keeps
  /// while its clipping is off. False, and nothing changed, for a distance
  /// that is not finite.
  bool setFrontClip(double distance);
  bool setBackClip(double distance);
  void setEnableFrontClip(bool on);
  void setEnableBackClip(bool on);
  bool isFrontClipped() const { return mFrontClipped; }
  bool isBackClipped() const { return mBackClipped; }
  double frontClip() const { return mFrontClip; }
  double backClip() const { return mBackClip; }
  /// World to eye: the position at the origin looking down -z, up along y.
  KyGeMatrix3d viewingMatrix() const;
  /// World to the device's pixels (x right, y down, in the viewport). For a
  /// perspective view the last row divides: pixel = (row 0, row 1) / row 3.
  KyGeMatrix3d worldToDeviceMatrix() const;

  /// Modes 0 and 1 wireframe (every edge, faces unfilled), 2 to 5 hidden
  /// line, flat shaded, smooth shaded, flat shaded with edges; 6 smooth
  /// shaded with edges, 7 as 4. False for another.
  bool setMode(KyGsRenderMode mode);
  KyGsRenderMode mode() const { return mMode; }

  /// Adds a drawable of a model (neither owned); false when it is there.
  bool add(KyGiDrawable* drawable, KyGsModel* model);
  /// False when the drawable is not there.
  bool erase(KyGiDrawable* drawable);
  void eraseAll();
  std::size_t drawableCount() const { return mDrawables.size(); }

  void invalidate() { mValid = false; }
  bool isValid() const { return mValid; }
  /// Repaints the view when it is out of date and shown; its device's
  /// pixels take the picture.
  void update();
  void hide();
  void show();
  bool isVisible() const { return mVisible; }
  /// While interactive the view draws fast; this renderer always draws whole.
  void beginInteractivity(double frameRate);
  void endInteractivity();
  bool isInteractive() const { return mInteractive; }
  /// Once a drag has ended: the view is drawn anew and its device paints,
  /// so the last picture of the drag gives way to a whole one. Nothing
  /// while the drag goes on, without a drag since the last call, or for a
  /// hidden view (it redraws when shown).
  void postInteractivity();

  /// A new view with this one's camera, clipping, viewport and mode, and (when asked)
  /// its drawables; in no device.
  std::unique_ptr<KyGsView> clone(bool viewParameters, bool geometry) const;
  /// Takes the other view's camera, clipping and mode (not its viewport).
  void takeParameters(const KyGsView& from);
  /// Copies the view's picture into the image from the offset (pixels in
  /// the viewport) on; false for an image of another layout than 3 or 4
  /// channels, an offset outside the picture or a hidden view (whose
  /// picture is not kept up to date).
  bool snapshot(RzImgRep& image, int offsetX, int offsetY);
  /// The picture of the last repaint (background colour before any).
  const KyGsRaster& picture() const { return mPicture; }
  KyGsDevice* device() const { return mDevice; }

private:
  friend class KyGsDevice;
  struct Entry {
    KyGiDrawable* drawable;
    KyGsModel* model;
  };
  void repaint();
  KyGsCamera camera() const;
  /// What a drawable's viewport draw sees: the camera, or for an overlay
  /// the picture's own frame.
  KyGiViewParams drawParameters(bool overlay) const;
  /// The nearnesses the clip planes leave to the picture.
  void clipDepths(double& nearest, double& farthest) const;

  KyGsDevice* mDevice = nullptr;
  int mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
  KyGePoint3d mPosition{0, 0, 1};
  KyGePoint3d mTarget;
  KyGeVector3d mUp{0, 1, 0};
  double mFieldWidth = 1.0, mFieldHeight = 1.0;
  bool mPerspective = false;
  bool mFrontClipped = false, mBackClipped = false;
  double mFrontClip = 0.0, mBackClip = 0.0;
  KyGsRenderMode mMode = kKyGsHiddenLine;
  std::vector<Entry> mDrawables;
  bool mValid = false, mVisible = true, mInteractive = false;
  /// A drag ended that the post-interactivity call has not followed yet.
  bool mDragEnded = false;
  KyGsRaster mPicture{0, 0, 0xFFFFFF};
};

/// Pixels that views paint into: a window's screen or an image off screen.
/// A screen device takes its window's paint and focus messages first: each
/// redraws the device once (a window shown again, or a palette realised
/// anew, needs the whole picture) and a paint puts the pixels on the window;
/// the window's own procedure gets the rest.
class KyGsDevice {
public:
  explicit KyGsDevice(void* window = nullptr);
  ~KyGsDevice();
  KyGsDevice(const KyGsDevice&) = delete;
  KyGsDevice& operator=(const KyGsDevice&) = delete;

  bool isOffScreen() const { return mWindow == nullptr; }
  void* window() const { return mWindow; }
  /// A new size, pixels; a negative one counts as 0. Every view is out of date.
  void onSize(int width, int height);
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  /// 0xRRGGBB behind everything the views paint.
  void setBackgroundColor(std::uint32_t rgb);
  std::uint32_t backgroundColor() const { return mBackground; }
  /// The colours of the host's colour indices; the device keeps them for
  /// whoever draws by index. False, and the palette kept, for no colours
  /// with a count above 0.
  bool setLogicalPalette(const std::uint32_t* colors, int count);
  const std::vector<std::uint32_t>& logicalPalette() const { return mPalette; }
  /// Adds a view (not owned); false when it is in a device already.
  bool add(KyGsView* view);
  /// False when the view is not in this device.
  bool erase(KyGsView* view);
  /// Updates every view, then paints the window (or the image) from them.
  void update();
  void invalidate();
  /// Invalidates every view and updates: the window is painted once.
  void redraw();
  /// The colour of a device pixel as the last update left it; the
  /// background outside what it painted (before the first update, or where
  /// the device grew since).
  std::uint32_t at(int x, int y) const;
  /// How many times the window was painted.
  int paintCount() const { return mPaints; }
  /// Copies the pixels of the last update into the window's device context.
  void paint(HDC dc) const;

private:
  void* mWindow;
  int mWidth = 0, mHeight = 0;
  std::uint32_t mBackground = 0xFFFFFF;
  std::vector<std::uint32_t> mPalette;
  std::vector<KyGsView*> mViews;
  /// The pixels of the last update, of the size the device had then.
  std::vector<std::uint32_t> mPixels;
  int mPaintedWidth = 0, mPaintedHeight = 0;
  int mPaints = 0;
};

/// Makes and deletes the graphics system's objects.
class KyGsClassFactory {
public:
  std::unique_ptr<KyGsView> createView() const { return std::make_unique<KyGsView>(); }
  /// The model's render type (0 scene, 2 overlay); the other arguments are
  /// the host's and unused.
  std::unique_ptr<KyGsModel> createModel(int renderType, int = 0, int = 0, int = 0) const
  {
    return std::make_unique<KyGsModel>(renderType);
  }
  std::unique_ptr<KyGsDevice> createOffScreenDevice() const
  {
    return std::make_unique<KyGsDevice>();
  }
};

/// The graphics of one view window.
class KyGsManager {
public:
  explicit KyGsManager(void* window) : mWindow(window) {}
  KyGsClassFactory* classFactory() { return &mFactory; }
  /// The window's screen device; null without a window.
  std::unique_ptr<KyGsDevice> createKymoDevice(void* window) const;
  /// The model database objects are drawn with; the manager keeps it.
  KyGsModel* gsModel(KyDbDatabase* database);
  void* window() const { return mWindow; }

private:
  void* mWindow;
  KyGsClassFactory mFactory;
  KyGsModel mDatabaseModel;
};

/// The graphics manager of a view window (made at the first call); null for
/// no window.
KyGsManager* kygsGetGsManager(void* viewWindow);
/// Drops the window's manager as the window goes: a window made later at
/// the same address gets one of its own.
void kygsReleaseGsManager(void* viewWindow);
