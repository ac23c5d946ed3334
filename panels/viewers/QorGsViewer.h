// QorGsViewer.h - the embedded 3D viewer: a window (or an off-screen image)
// showing one drawable through two host views, the main view the user sees
// and a twin that the camera arithmetic reads; its arc ball, compass and
// grid; undo and redo of views; settings per object class and image export.
// Every change of its state reaches the owner window as message 1124.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxWnd.h"
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGsManipulator.h"
#include "QorGsStack.h"
#include "QorGsTransient.h"

class KyApDocument;
class KyDbDatabase;
class KyDbViewportTableRecord;
class KyGsClassFactory;
class KyGsDevice;
class KyGsManager;
class KyGsModel;
class KyGsView;
class QorGsDrawable;

/// A camera of the viewer: what the undo and redo stacks and the initial
/// view keep. All zero by default.
class QorGsViewState {
public:
  QorGsViewState() = default;
  QorGsViewState(int direction, const KyGePoint3d& position, const KyGePoint3d& target,
                 const KyGeVector3d& up, double fieldWidth, double fieldHeight, bool perspective)
      : mDirection(direction), mPosition(position), mTarget(target), mUp(up),
        mFieldWidth(fieldWidth), mFieldHeight(fieldHeight), mPerspective(perspective)
  {
  }
  int direction() const { return mDirection; }
  const KyGePoint3d& position() const { return mPosition; }
  const KyGePoint3d& target() const { return mTarget; }
  const KyGeVector3d& upVector() const { return mUp; }
  double fieldWidth() const { return mFieldWidth; }
  double fieldHeight() const { return mFieldHeight; }
  bool isPerspective() const { return mPerspective; }

private:
  int mDirection = 0;
  KyGePoint3d mPosition, mTarget;
  KyGeVector3d mUp{0, 0, 0};
  double mFieldWidth = 0.0, mFieldHeight = 0.0;
  bool mPerspective = false;
};

/// The message the owner window gets, with a notification code in wParam.
inline constexpr UINT kQorGsViewerNotify = WM_USER + 100;

/// Everything runs on the host's user-interface thread. Operations that need
/// the views or the drawable do nothing (and give 0 or false) without them.
class QorGsViewer : public CWnd {
public:
  /// Notification codes of message 1124.
  enum Notification : int {
    kViewsCreated = 0, ///< views made, or the render mode changed
    kViewApplied = 1,  ///< a view state or direction applied
    kBusyChanged = 2,
    kModeChanged = 3, ///< interaction mode or projection
    kCameraChanged = 4,
    kViewsRefreshed = 5,
    kZoomStepChanged = 6,
    kDirectionChanged = 7, ///< direction id, render mode or background; not in batch
    kOwnerCommand = 8,
    kDragEnded = 9, ///< not in batch
  };
  /// Interaction mode bits: what a drag does.
  enum InteractionBits : int {
    kOrbit = 0,
    kZoomHeld = 1,
    kPanHeld = 2,
    kZoom = 8,
    kPan = 16,
    kOrbitHorizontal = 32,
    kOrbitVertical = 64,
    kOrbitNone = 128,
    kDolly = 256,
  };

  QorGsViewer();
  QorGsViewer(CWnd* owner, bool applyToViewportAllowed, bool ownerCommandAllowed,
              bool useCurrentViewport, KyDbDatabase* database);
  /// Off screen: the owner calls `createViews` and shows no window.
  QorGsViewer(int width, int height, KyDbDatabase* database);
  ~QorGsViewer() override;

  virtual void setDatabase(KyDbDatabase* database);
  virtual KyDbDatabase* database() const;
  /// Sees the context menu before it is shown; nothing here.
  virtual void contextMenuHook(CMenu* menu);

  bool createViews();
  void releaseGraphics();
  /// Takes over the parent's dialog item as this viewer's window.
  bool attachToDialogItem(UINT itemId, CWnd* parent);

  /// Owned from now on (none gives it back to the caller).
  void setDrawable(QorGsDrawable* drawable);
  QorGsDrawable* drawable() const { return mDrawable.get(); }
  void setDrawableViewVector(const KyGeVector3d& vector);
  void setDisplayConfiguration(KyDbObjectId id);
  void invalidateExtents();
  void recomputeExtents();
  void setSkipHiddenLayers(bool skip);
  void setDrawableContent(const KyDbObjectIdArray& ids);

  void initialize(KyDbObjectId configuration, int direction, int renderMode, bool perspective,
                  bool fit);
  void syncViews();
  /// The main view lets go of its drawables; the next `syncViews` adds the
  /// drawable again.
  void updateView();
  void setViewDirection(int id);
  int viewDirection() const { return mDirection; }
  /// 0 wireframe, 1 to 3 shaded.
  void setRenderMode(int mode);
  int renderMode() const { return mRenderMode; }
  void setPerspective(bool on);
  bool isPerspective() const;
  /// Millimetres on a 42 mm frame diagonal; 28 for a parallel view.
  double lensLength() const;
  void setLensLength(double length);
  void zoom(double factor);
  void fitToExtents();
  void zoomWindow(const RECT& rect);
  void centreAt(int x, int y);
  double zoomStep() const { return mZoomStep; }
  void setZoomStep(double factor);
  void applyViewState(const QorGsViewState& state);
  void rememberView();
  void undoView();
  void redoView();
  void resetView();
  /// The camera and grid of the drawing's active view.
  void setViewFromDatabase(KyDbDatabase* database, bool takeGridMode);
  /// Copies the host's current viewport into the view.
  void loadHostViewport(KyGsView* view);
  /// Gives the host's current viewport this camera.
  void applyToHostViewport(bool takeGridMode);
  /// True when the host's background colour changed since.
  bool refreshBackground();
  void setViewVisible(bool on);
  KyGsView* mainView() const { return mMainView.get(); }
  KyGsView* twinView() const { return mTwinView.get(); }
  void clientSize(int& width, int& height) const;

  void setArcBallVisible(bool on);
  void setGridVisible(bool on);
  void setCompassVisible(bool on);
  bool isArcBallOn() const { return mArcBallOn; }
  bool isGridOn() const { return mGridOn; }
  bool isCompassOn() const { return mCompassOn; }
  void setInteractionMode(int bits);
  int interactionMode() const { return mInteractionMode; }
  void pushAction(int action);
  void popAction();
  int action() const { return mActions.top(); }
  void setBusy(bool on);
  bool isBusy() const { return mBusy; }
  void setBatch(bool on) { mBatch = on; }
  void setInteractive(bool on);
  void refreshViews(QorGsManipulator* manipulator, KyGsView* view);
  void allowApplyToViewport(bool allowed) { mApplyToViewportAllowed = allowed; }
  void allowOwnerCommand(bool allowed) { mOwnerCommandAllowed = allowed; }
  void removeOwnerCommandItem() { mOwnerCommandPresent = false; }
  /// Answers the previous setting.
  bool setRespectViewLimits(bool on);
  bool respectViewLimits() const { return mRespectViewLimits; }
  bool isCommandEnabled() const { return true; }
  void notifyOwner(int code) const;
  std::size_t undoCount() const { return mUndo.count(); }
  std::size_t redoCount() const { return mRedo.count(); }
  const QorGsViewState* initialView() const { return mInitialView.get(); }
  std::uint32_t background() const { return mBackground; }
  QorGsViewerArcBall& arcBall() { return mArcBall; }
  QorGsViewerGrid& grid() { return mGrid; }
  QorGsViewerCompass& compass() { return mCompass; }

  /// Camera, projection, render mode and display configuration under
  /// Preferences\Viewer\<section>\<class> of the core module's user key.
  void saveSettings(const char* className, const char* section);
  void loadSettings(const char* className, const char* section);
  /// PNG, JPEG, BMP or TIFF by the name's extension; false, with warning
  /// 23624, when nothing was written.
  bool saveImage(const std::string& fileName);
  /// Asks for a file and saves the picture without the arc ball.
  void saveImageAs();
  void initImageLibrary();

  static KyGeVector3d directionVector(int id, const KyGsView* view = nullptr);
  static int classifyDirection(const KyGeVector3d& vector);
  static bool isSameDirection(const KyGeVector3d& a, const KyGeVector3d& b);
  static KyGeVector3d upVectorOfViewRecord(const KyDbViewportTableRecord& record);
  /// The document of the database, standing for its view window; null when
  /// it has none.
  static void* viewWindowOfDatabase(KyDbDatabase* database);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// The cursor the pointer shows: a resource id of the panel module, or a
  /// system cursor (IDC_ARROW, IDC_CROSS, IDC_WAIT) as its negative.
  int cursorId() const;
  /// A command of the context menu; false for an id that is not one.
  virtual bool runCommand(UINT id);

protected:
  void OnSize(UINT type, int width, int height);
  int OnCreate();
  void OnPaint();
  void OnKeyDown(UINT key);
  void OnKeyUp(UINT key);
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnMButtonDown(int x, int y);
  void OnMButtonUp(int x, int y);
  void OnMButtonDblClk();
  void OnRButtonDown();
  void OnRButtonUp(int x, int y);
  void OnMouseMove(int x, int y);
  bool OnMouseWheel(UINT keys, short delta);
  void OnSetCursor();

private:
  struct LayerState {
    KyDbObjectId layer;
    bool frozen, off;
  };
  void initState();
  KyDbDatabase* databaseOrWorking() const;
  std::uint32_t hostBackground(const KyDbDatabase* database) const;
  void rememberLayerStates();
  void restoreLayerStates();
  QorGsViewState currentState() const;
  std::unique_ptr<QorGsManipulator> manipulator() const;
  KyDbExtents drawableExtents() const;
  void setDirectionId(int id);
  void setOverlayShown(QorGsTransient& overlay, bool shown);
  void applyArcBallRule();
  void cloneTwin();
  void setViewportOfMain();
  void takeDatabaseGrid(KyDbDatabase* database, bool takeGridMode);
  /// Ticks, enables and removes the items as the viewer's state says.
  void prepareMenu(CMenu& menu) const;
  void showContextMenu(int x, int y);
  void drag(const QorGsPixel& to);
  /// Inverts the one-pixel frame of the zoom window from the down point to
  /// `corner` on the window: a second call at the same corner takes it off.
  void invertZoomFrame(const QorGsPixel& corner) const;
  /// Sets one of the orbit constraints 32, 64 and 128, or clears it.
  void toggleOrbitBit(int bit);

  KyGsManager* mManager = nullptr;
  KyGsClassFactory* mFactory = nullptr;
  std::unique_ptr<KyGsDevice> mDevice;
  KyGsModel* mDatabaseModel = nullptr;
  std::unique_ptr<KyGsModel> mOverlayModel, mGridModel;
  std::unique_ptr<KyGsView> mMainView, mTwinView;
  bool mViewShown = true;
  bool mInitialised = false;
  int mRenderMode = 0;
  int mDirection = 0;
  int mInteractionMode = 0;
  bool mMenuOpen = false;
  double mZoomStep = 2.0;
  bool mBusy = false;
  QorGsPixel mDownPoint, mLastPoint;
  QorGs_Stack<QorGsViewState> mUndo, mRedo;
  QorGs_Stack<int> mActions;
  int mClickCount = 0;
  bool mBatch = false;
  bool mButtonDown = false;
  bool mRightButtonDown = false;
  QorGsViewerArcBall mArcBall;
  QorGsViewerCompass mCompass;
  QorGsViewerGrid mGrid;
  std::unique_ptr<QorGsDrawable> mDrawable;
  bool mArcBallOn = true, mCompassOn = false, mGridOn = false;
  std::unique_ptr<QorGsViewState> mInitialView;
  CWnd* mOwner = nullptr;
  bool mApplyToViewportAllowed = false;
  bool mOwnerCommandAllowed = false;
  bool mOwnerCommandPresent = true;
  bool mInteractive = false;
  bool mUseCurrentViewport = false;
  bool mChangingInteractivity = false;
  bool mRespectViewLimits = false;
  bool mOffScreen = false;
  int mWidth = 0, mHeight = 0;
  std::vector<LayerState> mLayerStates;
  KyDbDatabase* mDatabase = nullptr;
  KyApDocument* mLockedDocument = nullptr;
  std::uint32_t mBackground = 0xFFFFFF;
};
