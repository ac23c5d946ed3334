// QorGsViewer.cpp - the viewer's views and camera: set-up and release of the
// host graphics, the drawable in the main view, camera changes through the
// manipulator with undo and redo, and the notifications to the owner.
#include "QorGsViewer.h"

#include <cmath>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdColors.h"
#include "KyEdUi.h"
#include "KyEdUserBreak.h"
#include "KyGeContext.h"
#include "KyGsManager.h"
#include "KyGsViews.h"
#include "KyWinPaint.h"
#include "KyWinSizing.h"
#include "QorEdVars.h"
#include "QorGsDrawable.h"
#include "QorGsManipulator.h"

namespace {

/// The preset of a direction id 2 to 11; -1 for another. Ids 8 and 9 look
/// from the south-east and south-west, the presets' entries 7 and 6.
int gsPresetIndex(int id)
{
  static constexpr int kIndex[] = {0, 1, 2, 3, 4, 5, 7, 6, 8, 9};
  return id >= 2 && id <= 11 ? kIndex[id - 2] : -1;
}

/// The order in which a vector is matched to a direction id.
constexpr int kClassifyOrder[] = {2, 3, 4, 5, 6, 7, 9, 8, 10, 11};

KyGsRenderMode gsHostMode(int mode)
{
  // The viewer's modes 0 to 3 become the host values 2 to 5.
  return KyGsRenderMode(mode + 2);
}

int gsCurrentViewport()
{
  int viewport = 2;
  qorGetSysVarInt("CVPORT", &viewport);
  return viewport;
}

/// The user's Escape can't break off the viewer's picture half drawn while
/// it turns, redraws or starts and ends a drag; breaks that were off before
/// stay off.
class UserBreaksOff {
public:
  // The old state is read before breaks are disabled. A guard made inside another finds them
  // already off and leaves them off, so only the outermost one turns them on again.
  UserBreaksOff() : mWereOn(!kyedIsUsrbrkDisabled()) { kyedDisableUsrbrk(); }
  ~UserBreaksOff()
  {
    if (mWereOn)
      kyedEnableUsrbrk();
  }
  // A copy would turn the breaks on when it dies, while the first guard still needs them off.
  UserBreaksOff(const UserBreaksOff&) = delete;
  UserBreaksOff& operator=(const UserBreaksOff&) = delete;

private:
  bool mWereOn;
};

/// A model of the class factory with the two settings it is made with.
std::unique_ptr<KyGsModel> gsNewModel(const KyGsClassFactory& factory, int renderType,
                                      int modeOverride, int priority)
{
  std::unique_ptr<KyGsModel> model = factory.createModel(renderType, 0, 0, 0);
  if (model) {
    model->setRenderModeOverride(modeOverride);
    model->setDrawPriority(priority);
  }
  return model;
}

} // namespace

QorGsViewer::QorGsViewer()
{
  initState();
}

QorGsViewer::QorGsViewer(CWnd* owner, bool applyToViewportAllowed, bool ownerCommandAllowed,
                         bool useCurrentViewport, KyDbDatabase* database)
    : mOwner(owner), mApplyToViewportAllowed(applyToViewportAllowed),
      mOwnerCommandAllowed(ownerCommandAllowed), mUseCurrentViewport(useCurrentViewport),
      mDatabase(database)
{
  initState();
}

QorGsViewer::QorGsViewer(int width, int height, KyDbDatabase* database)
    : mOffScreen(true), mWidth(width), mHeight(height), mDatabase(database)
{
  initState();
}

QorGsViewer::~QorGsViewer()
{
  // Runs before the unlock, so a document still locked stays so while the layer states are written
  // back. The document may have been closed since, hence the contains() check before its pointer
  // is used.
  releaseGraphics();
  if (mLockedDocument && kyDocManagerPtr()->contains(mLockedDocument))
    kyDocManagerPtr()->unlockDocument(mLockedDocument);
}

void QorGsViewer::initState()
{
  mActions.clear();
  // Action 0 at the bottom stands for no pending click action; applyArcBallRule() tests for it.
  mActions.push(0);
  mBackground = hostBackground(databaseOrWorking());
  rememberLayerStates();
}

KyDbDatabase* QorGsViewer::databaseOrWorking() const
{
  return mDatabase ? mDatabase : hostApplicationServices()->workingDatabase();
}

std::uint32_t QorGsViewer::hostBackground(const KyDbDatabase* database) const
{
  KyEdColorSettings colors;
  kyedGetCurrentColors(&colors);
  // No database counts as model space. The mask below keeps just the 24 colour bits.
  const bool model = !database || database->tilemode();
  return std::uint32_t(model ? colors.modelBackground : colors.paperBackground) & 0xFFFFFF;
}

void QorGsViewer::rememberLayerStates()
{
  mLayerStates.clear();
  KyDbDatabase* database = databaseOrWorking();
  if (!database)
    return;
  KyDbOpenGuard<KyDbLayerTable> table(database->layerTableId(), KyDbOpenMode::eForRead);
  if (table.status() != Kymo::eOk)
    return;
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(it.objectId(), KyDbOpenMode::eForRead);
    // Only frozen or switched-off layers are stored. A layer that was on and thawed isn't in the
    // list, and restoring leaves it alone.
    if (layer.status() == Kymo::eOk && (layer->isFrozen() || layer->isOff()))
      mLayerStates.push_back({it.objectId(), layer->isFrozen(), layer->isOff()});
  }
}

void QorGsViewer::restoreLayerStates()
{
  for (const LayerState& saved : mLayerStates) {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(saved.layer, KyDbOpenMode::eForRead);
    // Opened for reading first and upgraded only when a flag differs, so unchanged layers are
    // never opened for writing.
    if (layer.status() != Kymo::eOk ||
        (layer->isFrozen() == saved.frozen && layer->isOff() == saved.off) ||
        layer->upgradeOpen() != Kymo::eOk)
      continue;
    layer->setIsFrozen(saved.frozen);
    layer->setIsOff(saved.off);
  }
  // The empty list makes a second call do nothing, as when releaseGraphics() runs again from the
  // destructor.
  mLayerStates.clear();
}

void QorGsViewer::setDatabase(KyDbDatabase* database)
{
  mDatabase = database;
  if (mDrawable)
    mDrawable->setDatabase(database);
}

KyDbDatabase* QorGsViewer::database() const
{
  return mDatabase;
}

void QorGsViewer::contextMenuHook(CMenu*) {}

void* QorGsViewer::viewWindowOfDatabase(KyDbDatabase* database)
{
  KyApDocManager* documents = kyDocManagerPtr();
  return database && documents ? documents->document(database) : nullptr;
}

void QorGsViewer::clientSize(int& width, int& height) const
{
  // An off-screen viewer has no window and reports its constructor size. Without either, the size
  // is 0 by 0, which setViewportOfMain() replaces by 100.
  if (mOffScreen) {
    width = mWidth;
    height = mHeight;
    return;
  }
  RECT rect{};
  if (m_hWnd)
    GetClientRect(&rect);
  width = rect.right - rect.left;
  height = rect.bottom - rect.top;
}

void QorGsViewer::cloneTwin()
{
  // The twin is a copy of the main view from which manipulators and lensLength() take the camera.
  // It must be cloned anew after the main view changes by itself, or the next camera step would
  // start from the old camera.
  if (mMainView)
    mTwinView = mMainView->clone(true, false);
}

void QorGsViewer::setViewportOfMain()
{
  int width = 0, height = 0;
  clientSize(width, height);
  // A window not laid out yet still gets a picture to draw into.
  mMainView->setViewport(0, 0, width > 0 ? width : 100, height > 0 ? height : 100);
}

bool QorGsViewer::createViews()
{
  KyDbDatabase* database = databaseOrWorking();
  // The manager is looked up by the database's document; without a manager or a class factory
  // nothing further is created.
  mManager = kygsGetGsManager(viewWindowOfDatabase(database));
  mFactory = mManager ? mManager->classFactory() : nullptr;
  if (!mFactory)
    return false;
  if (mOffScreen) {
    mDevice = mFactory->createOffScreenDevice();
    mDevice->onSize(mWidth, mHeight);
    std::uint32_t palette[256];
    for (int i = 0; i < 256; ++i)
      palette[i] = std::uint32_t(kyedGetRGB(i));
    mDevice->setLogicalPalette(palette, 256);
    // Off screen there is no mouse to orbit with, and the arc ball would show up in the picture.
    mArcBallOn = false;
  } else {
    mDevice = mManager->createKymoDevice(m_hWnd);
    if (!mDevice)
      return false;
    int width = 0, height = 0;
    clientSize(width, height);
    mDevice->onSize(width, height);
    ::UpdateWindow(m_hWnd);
  }
  mBackground = hostBackground(database);
  mDevice->setBackgroundColor(mBackground);
  mMainView = mFactory->createView();
  if (!mMainView)
    return false;
  mMainView->setMode(gsHostMode(0));
  mDevice->add(mMainView.get());
  notifyOwner(kViewsCreated);
  cloneTwin();
  // Both views get the twin's camera with the perspective argument false, so the viewer starts in
  // parallel projection.
  for (KyGsView* view : {mMainView.get(), mTwinView.get()})
    view->setView(mTwinView->position(), mTwinView->target(), mTwinView->upVector(),
                  mTwinView->fieldWidth(), mTwinView->fieldHeight(), false);
  // Obtained from the manager and not created here, so releaseGraphics() only drops the pointer,
  // unlike the overlay and grid models.
  mDatabaseModel = mManager->gsModel(database);
  if (!mDatabaseModel)
    return false;
  setViewportOfMain();
  // Cloned again because the viewport has changed since the first copy.
  cloneTwin();
  // Overlays and the grid are wires above the scene's own drawables.
  mOverlayModel = gsNewModel(*mFactory, 2, 1, 5);
  mGridModel = gsNewModel(*mFactory, 0, 1, 8);
  int gripSize = 5;
  qorGetSysVarInt("GRIPSIZE", &gripSize);
  mArcBall.setView(mMainView.get());
  mArcBall.setModel(mOverlayModel.get());
  mArcBall.setRectangle(0, 0, mMainView->viewportWidth(), mMainView->viewportHeight());
  // The handles are a little larger than the host's grips: a grip size of 5 gives a radius of 11
  // pixels.
  mArcBall.setHandleRadius(gripSize + 6);
  mCompass.setView(mMainView.get());
  mCompass.setModel(mOverlayModel.get());
  mCompass.setOrigin(0, 0);
  mGrid.setView(mMainView.get());
  mGrid.setModel(mGridModel.get());
  // Must follow setView() and setModel(), since show() adds the overlay to that view with that
  // model.
  setOverlayShown(mArcBall, mArcBallOn);
  setOverlayShown(mCompass, mCompassOn);
  setOverlayShown(mGrid, mGridOn);
  return true;
}

void QorGsViewer::releaseGraphics()
{
  // Everything that refers to the view is detached before the view goes, and the device goes last.
  // Each step copes with parts that were never created, so a failed createViews() can be released
  // as well.
  restoreLayerStates();
  mTwinView.reset();
  if (mMainView) {
    mMainView->eraseAll();
    if (mDevice)
      mDevice->erase(mMainView.get());
  }
  // The overlays are members and outlive the view. Without a view their show() and hide() just set
  // the flag.
  for (QorGsTransient* overlay :
       {static_cast<QorGsTransient*>(&mArcBall), static_cast<QorGsTransient*>(&mCompass),
        static_cast<QorGsTransient*>(&mGrid)})
    overlay->setView(nullptr);
  if (mDrawable)
    mDrawable->setView(nullptr, nullptr);
  mMainView.reset();
  mOverlayModel.reset();
  mGridModel.reset();
  mDatabaseModel = nullptr;
  mDevice.reset();
}

bool QorGsViewer::attachToDialogItem(UINT itemId, CWnd* parent)
{
  // Subclassing takes over a control that exists already, so no creation message arrives and
  // createViews() has to be called here instead of from OnCreate().
  HWND item = parent ? ::GetDlgItem(parent->m_hWnd, int(itemId)) : nullptr;
  if (!item || !SubclassWindow(item))
    return false;
  ModifyStyle(0, WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER);
  RECT client{};
  GetClientRect(&client);
  SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOMOVE | SWP_NOZORDER);
  return createViews();
}

void QorGsViewer::setDrawable(QorGsDrawable* drawable)
{
  // The one held before is the caller's again: setting none hands it back.
  static_cast<void>(mDrawable.release());
  // Releasing before this call also keeps a drawable alive that is set a second time, since
  // reset() alone would delete it. From here on the viewer owns the drawable.
  mDrawable.reset(drawable);
  if (!drawable)
    return;
  drawable->setView(mMainView.get(), mDatabaseModel);
  drawable->setShaded(false);
  if (mDatabase)
    drawable->setDatabase(mDatabase);
}

void QorGsViewer::setDrawableViewVector(const KyGeVector3d& vector)
{
  if (mDrawable)
    mDrawable->setViewVector(vector);
}

void QorGsViewer::setDisplayConfiguration(KyDbObjectId id)
{
  if (mDrawable)
    mDrawable->setDisplayConfiguration(id);
}

void QorGsViewer::invalidateExtents()
{
  if (mDrawable)
    mDrawable->resetExtents();
}

void QorGsViewer::recomputeExtents()
{
  if (mDrawable)
    mDrawable->computeExtents(mDrawable->viewVector(), false);
}

void QorGsViewer::setSkipHiddenLayers(bool skip)
{
  if (mDrawable)
    mDrawable->setSkipHiddenLayers(skip ? 1 : 0);
}

void QorGsViewer::setDrawableContent(const KyDbObjectIdArray& ids)
{
  if (mDrawable)
    mDrawable->setObjectIds(ids);
}

KyDbExtents QorGsViewer::drawableExtents() const
{
  KyDbExtents extents;
  if (mDrawable)
    mDrawable->getExtents(extents);
  return extents;
}

std::unique_ptr<QorGsManipulator> QorGsViewer::manipulator() const
{
  // Built anew for each camera change, as it takes the current twin, window size and extents. One
  // kept from earlier would work with outdated values.
  int width = 0, height = 0;
  clientSize(width, height);
  return std::make_unique<QorGsManipulator>(mMainView.get(), mTwinView.get(), width, height,
                                            drawableExtents(), mRespectViewLimits);
}

void QorGsViewer::notifyOwner(int code) const
{
  // While initialize() runs, these two codes are held back; the other codes still reach the owner.
  if (mBatch && (code == kDirectionChanged || code == kDragEnded))
    return;
  // SendMessage returns only after the owner has handled the code, and the owner may call back
  // into the viewer. Members therefore have to be up to date before a notification.
  if (mOwner && ::IsWindow(mOwner->m_hWnd))
    ::SendMessage(mOwner->m_hWnd, kQorGsViewerNotify, WPARAM(code), 0);
}

void QorGsViewer::setDirectionId(int id)
{
  mDirection = id;
  notifyOwner(kDirectionChanged);
}

void QorGsViewer::setOverlayShown(QorGsTransient& overlay, bool shown)
{
  if (shown)
    overlay.show();
  else
    overlay.hide();
}

void QorGsViewer::applyArcBallRule()
{
  // The ball shows only with no pending action, no interaction mode and its own switch on.
  setOverlayShown(mArcBall, mActions.top() == 0 && mInteractionMode == 0 && mArcBallOn);
}

void QorGsViewer::initialize(KyDbObjectId configuration, int direction, int renderMode,
                             bool perspective, bool fit)
{
  // The batch flag spans all the steps, so the owner isn't told of each direction change in
  // between.
  mBatch = true;
  setViewDirection(direction);
  setRenderMode(renderMode);
  setPerspective(perspective);
  // Takes everything out of the main view; syncViews() below puts the drawable and the overlays
  // that are switched on back in.
  updateView();
  setDisplayConfiguration(configuration);
  syncViews();
  if (fit)
    fitToExtents();
  mBatch = false;
}

void QorGsViewer::syncViews()
{
  // The first call adds the drawable, shows the view and settles the camera and direction id.
  // Later calls only add the drawable again and make it follow the current line of sight.
  if (!mInitialised) {
    if (mMainView) {
      if (mDrawable) {
        mDrawable->setView(mMainView.get(), mDatabaseModel);
        mDrawable->computeExtents(mDrawable->viewVector(), false);
        mDrawable->addToView();
      }
      mMainView->show();
      cloneTwin();
      const std::unique_ptr<QorGsManipulator> camera = manipulator();
      // The host's camera is taken over only when the viewer was asked to use the current viewport
      // and its own view is parallel.
      if (mUseCurrentViewport && !mMainView->isPerspective())
        camera->takeHostCamera();
      refreshViews(camera.get(), mMainView.get());
      // Read after refreshViews() has cloned the twin, so it sees the camera just set.
      const int id = classifyDirection(mTwinView->position() - mTwinView->target());
      if (id != mDirection)
        setViewDirection(id);
    }
    mInitialised = true;
  } else if (mMainView && mDrawable) {
    const UserBreaksOff breaksOff;
    const KyGeVector3d sight = mMainView->position() - mMainView->target();
    // The view vector is set again only when the camera really looks another way.
    if (!sight.isCodirectionalTo(mDrawable->viewVector()))
      mDrawable->setViewVector(sight);
    mDrawable->addToView();
  }
  // Only shows overlays and hides none: updateView() may have erased them while their switches
  // stayed on.
  for (auto [overlay, on] : {std::pair<QorGsTransient*, bool>(&mArcBall, mArcBallOn),
                             {&mGrid, mGridOn},
                             {&mCompass, mCompassOn}})
    if (on)
      overlay->show();
}

void QorGsViewer::updateView()
{
  if (mMainView)
    mMainView->eraseAll();
}

KyGeVector3d QorGsViewer::directionVector(int id, const KyGsView* view)
{
  // A preset id gives its fixed vector. Any other id, such as the 1 of classifyDirection(), keeps
  // the sight of the given view, or looks along z without one.
  const int index = gsPresetIndex(id);
  if (index >= 0)
    return QorGsManipulator::presetDirection(index);
  if (view)
    return view->position() - view->target();
  return KyGeVector3d(0, 0, 1);
}

int QorGsViewer::classifyDirection(const KyGeVector3d& vector)
{
  // The first id in the order that fits wins; 1 means that no preset does.
  for (const int id : kClassifyOrder)
    if (isSameDirection(vector, directionVector(id)))
      return id;
  return 1;
}

bool QorGsViewer::isSameDirection(const KyGeVector3d& a, const KyGeVector3d& b)
{
  const double lengths = a.length() * b.length();
  // Compares the cosine of the angle with 1, so directions up to about 2.5 degrees apart count as
  // the same. A zero vector matches nothing, and the length test also avoids dividing by 0.
  return lengths > 0.0 && std::abs(a.dotProduct(b) / lengths - 1.0) < 0.001;
}

void QorGsViewer::setViewDirection(int id)
{
  const UserBreaksOff breaksOff;
  setBusy(true);
  if (mMainView && mTwinView) {
    // Stored before the camera moves, so that undo returns to the view seen now.
    rememberView();
    if (mDrawable) {
      mDrawable->setViewVector(directionVector(id, mMainView.get()));
      mDrawable->computeExtents(mDrawable->viewVector(), true);
    }
    const std::unique_ptr<QorGsManipulator> camera = manipulator();
    // For an id without a preset the camera stays as it is.
    if (gsPresetIndex(id) >= 0)
      camera->applyPreset(gsPresetIndex(id));
    // Choosing the current direction again ends here without refresh or notification, except for
    // id 2, which always goes through.
    if (id != mDirection || id == 2) {
      setDirectionId(id);
      refreshViews(camera.get(), mMainView.get());
      notifyOwner(kViewApplied);
      notifyOwner(kCameraChanged);
    }
  }
  setBusy(false);
}

void QorGsViewer::setRenderMode(int mode)
{
  // Only the four modes of the viewer map onto host modes.
  if (mode == mRenderMode || mode < 0 || mode > 3)
    return;
  setBusy(true);
  // Without a view the mode isn't stored either, so the same call takes effect once the view
  // exists.
  if (mMainView) {
    if (mDrawable)
      mDrawable->setShaded(mode != 0);
    mMainView->setMode(gsHostMode(mode));
    mRenderMode = mode;
    notifyOwner(kViewsCreated);
    notifyOwner(kDirectionChanged);
  }
  setBusy(false);
}

bool QorGsViewer::isPerspective() const
{
  return mMainView && mMainView->isPerspective();
}

void QorGsViewer::setPerspective(bool on)
{
  if (!mMainView || !mTwinView || mMainView->isPerspective() == on)
    return;
  rememberView();
  // Both views take the twin's camera, so they differ from before only in the projection.
  for (KyGsView* view : {mMainView.get(), mTwinView.get()})
    view->setView(mTwinView->position(), mTwinView->target(), mTwinView->upVector(),
                  mTwinView->fieldWidth(), mTwinView->fieldHeight(), on);
  // Dollying belongs to perspective; going back to parallel ends a mode that has this bit.
  if (!on && (mInteractionMode & kDolly))
    setInteractionMode(0);
  // Made after the projection change, because it takes over the views as they are now.
  const std::unique_ptr<QorGsManipulator> camera = manipulator();
  int width = 0, height = 0;
  clientSize(width, height);
  camera->fitExtents(height - 1, 0);
  refreshViews(camera.get(), mMainView.get());
  notifyOwner(kCameraChanged);
  notifyOwner(kModeChanged);
}

double QorGsViewer::lensLength() const
{
  if (!mMainView || !mTwinView)
    return 0.0;
  // A parallel view has no lens, so a fixed value is given.
  if (!mTwinView->isPerspective())
    return 28.0;
  const double ratio = mTwinView->fieldWidth() / mTwinView->fieldHeight();
  // The divisor is the diagonal of the field. A field of 40 by 30 seen from a distance of 50 has a
  // diagonal of 50 and gives 42.
  return 42.0 * (mTwinView->position() - mTwinView->target()).length() /
         (std::sqrt(ratio * ratio + 1) * mTwinView->fieldHeight());
}

void QorGsViewer::setLensLength(double length)
{
  if (!mMainView || !(length > 0.0) || !std::isfinite(length))
    return;
  const KyGsView& from = mTwinView ? *mTwinView : *mMainView;
  const double distance = (from.position() - from.target()).length();
  const double ratio = from.fieldWidth() / from.fieldHeight();
  // The formula of lensLength() solved for the height, with distance and proportions kept. For a
  // length of 21 at distance 50 and a ratio of 4 to 3 the field becomes 80 by 60.
  const double height = 42.0 * distance / (std::sqrt(ratio * ratio + 1) * length);
  // Copied first, since from is one of the views that the loop changes.
  const KyGePoint3d position = from.position(), target = from.target();
  const KyGeVector3d up = from.upVector();
  const bool perspective = from.isPerspective();
  for (KyGsView* view : {mMainView.get(), mTwinView.get()})
    if (view)
      view->setView(position, target, up, ratio * height, height, perspective);
  mMainView->update();
  notifyOwner(kViewsRefreshed);
}

void QorGsViewer::zoom(double factor)
{
  if (!mMainView || !mTwinView)
    return;
  // The camera methods share this order: remember the view, build the manipulator, move the
  // camera, refresh. Remembering any later would store the changed camera.
  rememberView();
  const std::unique_ptr<QorGsManipulator> camera = manipulator();
  camera->zoomBy(factor);
  refreshViews(camera.get(), mMainView.get());
}

void QorGsViewer::fitToExtents()
{
  int width = 0, height = 0;
  clientSize(width, height);
  // At least 2 pixels are needed, as the fit is given the height less 1.
  if (!mMainView || !mTwinView || width < 2 || height < 2)
    return;
  rememberView();
  const std::unique_ptr<QorGsManipulator> camera = manipulator();
  camera->fitExtents(height - 1, 0);
  refreshViews(camera.get(), mMainView.get());
}

void QorGsViewer::zoomWindow(const RECT& rect)
{
  if (!mMainView || !mTwinView)
    return;
  rememberView();
  const std::unique_ptr<QorGsManipulator> camera = manipulator();
  camera->zoomWindow(rect);
  refreshViews(camera.get(), mMainView.get());
}

void QorGsViewer::centreAt(int x, int y)
{
  if (!mMainView || !mTwinView)
    return;
  rememberView();
  const std::unique_ptr<QorGsManipulator> camera = manipulator();
  camera->centreAt({x, y});
  refreshViews(camera.get(), mMainView.get());
}

void QorGsViewer::setZoomStep(double factor)
{
  // Turns away zero, negative, NaN and infinite factors; the owner hears only of a real change.
  if (!(factor > 0.0) || !std::isfinite(factor) || factor == mZoomStep)
    return;
  mZoomStep = factor;
  notifyOwner(kZoomStepChanged);
}

QorGsViewState QorGsViewer::currentState() const
{
  // Reads the main view without a check, so callers make sure that it exists.
  return {mDirection,
          mMainView->position(),
          mMainView->target(),
          mMainView->upVector(),
          mMainView->fieldWidth(),
          mMainView->fieldHeight(),
          mMainView->isPerspective()};
}

void QorGsViewer::rememberView()
{
  if (!mMainView)
    return;
  const QorGsViewState state = currentState();
  mUndo.push(state);
  // The first view ever remembered is kept apart from the stacks, for resetView().
  if (!mInitialView)
    mInitialView = std::make_unique<QorGsViewState>(state);
}

void QorGsViewer::undoView()
{
  if (!mMainView || mUndo.isEmpty())
    return;
  // The current view goes to the other stack before the stored one is applied. With A and B stored
  // and C on screen, undo puts C on the redo stack and shows B; redo then brings C back.
  mRedo.push(currentState());
  applyViewState(mUndo.pop());
}

void QorGsViewer::redoView()
{
  if (!mMainView || mRedo.isEmpty())
    return;
  mUndo.push(currentState());
  applyViewState(mRedo.pop());
}

void QorGsViewer::resetView()
{
  if (!mInitialView)
    return;
  // Makes the reset itself undoable. The initial view is already set here, so remembering doesn't
  // replace it.
  rememberView();
  applyViewState(*mInitialView);
}

void QorGsViewer::applyViewState(const QorGsViewState& state)
{
  if (!mMainView || !mTwinView)
    return;
  // Setting both views keeps the twin equal to the main view without cloning it.
  for (KyGsView* view : {mMainView.get(), mTwinView.get()})
    view->setView(state.position(), state.target(), state.upVector(), state.fieldWidth(),
                  state.fieldHeight(), state.isPerspective());
  if (state.direction() != mDirection)
    setDirectionId(state.direction());
  mMainView->update();
  notifyOwner(kViewApplied);
  notifyOwner(kCameraChanged);
}

void QorGsViewer::refreshViews(QorGsManipulator* manipulator, KyGsView* view)
{
  if (!mMainView)
    return;
  // The viewport is set before the twin is cloned, so the copy has the current picture size.
  setViewportOfMain();
  cloneTwin();
  // A given view is marked invalid and redrawn directly; the manipulator's own update serves only
  // when no view is given.
  if (view) {
    view->invalidate();
    view->update();
  } else if (manipulator) {
    manipulator->update();
  }
  notifyOwner(kViewsRefreshed);
}

void QorGsViewer::setInteractive(bool on)
{
  const UserBreaksOff breaksOff;
  if (on == mInteractive || !mMainView)
    return;
  mChangingInteractivity = true;
  mInteractive = on;
  KyApDocManager* documents = kyDocManagerPtr();
  if (on) {
    KyApDocument* current = documents ? documents->curDocument() : nullptr;
    // A drag changes no object: a document some command holds for writing
    // stays as it is, one nobody holds is held for the drag.
    if (!mLockedDocument && current && current->lockMode() == KyAp::kNotLocked &&
        documents->lockDocument(current, KyAp::kWrite) == Kymo::eOk)
      mLockedDocument = current;
    mMainView->beginInteractivity(0);
  } else {
    // The drawable skips its drawing while the host ends the interactive state, and draws again
    // before postInteractivity().
    if (mDrawable)
      mDrawable->setSkipDrawing(true);
    mMainView->endInteractivity();
    if (mDrawable)
      mDrawable->setSkipDrawing(false);
    // Only a lock taken by this viewer is released, and only if the document is still open. The
    // pointer is cleared either way, so the destructor doesn't unlock it again.
    if (mLockedDocument && documents && documents->contains(mLockedDocument))
      documents->unlockDocument(mLockedDocument);
    mLockedDocument = nullptr;
    mMainView->postInteractivity();
    notifyOwner(kDragEnded);
  }
  mChangingInteractivity = false;
}

void QorGsViewer::setBusy(bool on)
{
  // A flag and not a counter: after two calls with true, one with false ends the busy state.
  if (on == mBusy)
    return;
  mBusy = on;
  if (m_hWnd && mMainView)
    notifyOwner(kBusyChanged);
}

void QorGsViewer::setViewVisible(bool on)
{
  if (on == mViewShown || !mMainView)
    return;
  mViewShown = on;
  if (on) {
    mMainView->show();
    return;
  }
  mMainView->hide();
  // Has the window repainted, background included, where the hidden view was.
  if (m_hWnd)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void QorGsViewer::setArcBallVisible(bool on)
{
  mArcBallOn = on;
  setOverlayShown(mArcBall, on);
}

void QorGsViewer::setGridVisible(bool on)
{
  mGridOn = on;
  setOverlayShown(mGrid, on);
}

void QorGsViewer::setCompassVisible(bool on)
{
  mCompassOn = on;
  setOverlayShown(mCompass, on);
}

void QorGsViewer::setInteractionMode(int bits)
{
  if (bits == mInteractionMode)
    return;
  mInteractionMode = bits;
  setOverlayShown(mArcBall, bits == 0 && mArcBallOn);
  notifyOwner(kModeChanged);
}

void QorGsViewer::pushAction(int action)
{
  const int before = mActions.top();
  mActions.push(action);
  // The arc ball changes only with the top action. Pushing the same action twice leaves it alone,
  // but then takes two pops to undo.
  if (mActions.top() != before)
    applyArcBallRule();
}

void QorGsViewer::popAction()
{
  const int before = mActions.top();
  // Popping past the bottom is harmless to the rule, as an empty stack reads as 0 too.
  mActions.pop();
  if (mActions.top() != before)
    applyArcBallRule();
}

bool QorGsViewer::setRespectViewLimits(bool on)
{
  const bool previous = mRespectViewLimits;
  mRespectViewLimits = on;
  // The old setting is returned so that a caller can put it back afterwards.
  return previous;
}

bool QorGsViewer::refreshBackground()
{
  const KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  if (!working)
    return false;
  const std::uint32_t color = hostBackground(working);
  // False also means that the colour was already right, so nothing is reloaded and the owner isn't
  // told.
  if (color == mBackground)
    return false;
  mBackground = color;
  if (mDevice) {
    std::uint32_t palette[256];
    for (int i = 0; i < 256; ++i)
      palette[i] = std::uint32_t(kyedGetRGB(i));
    // The palette is read anew from the host and set along with the background.
    mDevice->setLogicalPalette(palette, 256);
    mDevice->setBackgroundColor(color);
  }
  notifyOwner(kDirectionChanged);
  return true;
}

KyGeVector3d QorGsViewer::upVectorOfViewRecord(const KyDbViewportTableRecord& record)
{
  // The up vector is square to both the sight and a vector across it, then turned about the sight
  // by minus the twist. For direction (0, 0, 1), across (1, 0, 0) and no twist it is (0, 1, 0).
  const KyGeVector3d direction = record.viewDirection().normal();
  const KyGeVector3d across = KyGeContext::gOrthoVector(direction).normal();
  return direction.crossProduct(across).normal().rotateBy(-record.viewTwist(), direction);
}

void QorGsViewer::loadHostViewport(KyGsView* view)
{
  if (view)
    kygsGetViewParameters(gsCurrentViewport(), view);
}

void QorGsViewer::applyToHostViewport(bool takeGridMode)
{
  if (!mMainView)
    return;
  // A copy is used so that the mode set on it doesn't change the viewer's own view. The host
  // viewport gets the camera but keeps its render mode, or wireframe when it has no view.
  const std::unique_ptr<KyGsView> copy = mMainView->clone(true, false);
  const KyGsView* host = kygsGetGsView(gsCurrentViewport());
  copy->setMode(host ? host->mode() : kKyGs2DWireframe);
  kygsSetViewParameters(gsCurrentViewport(), copy.get(), true, true);
  if (takeGridMode)
    qorSetSysVarInt("GRIDMODE", mGridOn ? 1 : 0);
}

void QorGsViewer::takeDatabaseGrid(KyDbDatabase* database, bool takeGridMode)
{
  // The values below are system variables of the current drawing, so they are read only for the
  // working database.
  if (database != hostApplicationServices()->workingDatabase())
    return;
  int gridMode = 0;
  if (takeGridMode && qorGetSysVarInt("GRIDMODE", &gridMode) == 0)
    mGridOn = gridMode != 0;
  KyGePoint3d origin, xAxis(1, 0, 0), yAxis(0, 1, 0);
  qorGetSysVarPoint3d("UCSORG", &origin);
  qorGetSysVarPoint3d("UCSXDIR", &xAxis);
  qorGetSysVarPoint3d("UCSYDIR", &yAxis);
  // The normal is the cross product of the x and y axes, which keeps the plane's system
  // right-handed.
  mGrid.setPlane(origin, xAxis.asVector(), yAxis.asVector(),
                 xAxis.asVector().crossProduct(yAxis.asVector()));
  KyGePoint2d low(0, 0), high(1, 1), unit(0.5, 0.5), base(0, 0);
  qorGetSysVarPoint2d("LIMMIN", &low);
  qorGetSysVarPoint2d("LIMMAX", &high);
  mGrid.setLimits(low, high);
  double elevation = 0.0, angle = 0.0;
  qorGetSysVarReal("ELEVATION", &elevation);
  mGrid.setElevation(elevation);
  qorGetSysVarPoint2d("GRIDUNIT", &unit);
  mGrid.setGridUnit(unit.asVector());
  qorGetSysVarReal("SNAPANG", &angle);
  qorGetSysVarPoint2d("SNAPBASE", &base);
  // Each setter marks the grid dirty only on a change, so taking the same values again keeps its
  // adapted spacing.
  mGrid.setSnap(angle, base);
  if (mGridOn)
    mGrid.show();
}

void QorGsViewer::setViewFromDatabase(KyDbDatabase* database, bool takeGridMode)
{
  if (!mMainView || !database)
    return;
  // The working database supplies the host's current viewport and the grid. Any other is read from
  // its active viewport record, with the grid switched off and a parallel view.
  if (database == hostApplicationServices()->workingDatabase()) {
    takeDatabaseGrid(database, takeGridMode);
    loadHostViewport(mMainView.get());
  } else {
    KyDbObjectId id;
    KyDbOpenGuard<KyDbViewportTable> table(database->viewportTableId(), KyDbOpenMode::eForRead);
    if (table.status() == Kymo::eOk && table->getAt("*Active", id) == Kymo::eOk) {
      KyDbOpenGuard<KyDbViewportTableRecord> record(id, KyDbOpenMode::eForRead);
      if (record.status() == Kymo::eOk) {
        mGridOn = false;
        // The view direction points from the target to the camera, so the sum is the camera's
        // position.
        mMainView->setView(record->target() + record->viewDirection(), record->target(),
                           upVectorOfViewRecord(*record), record->width(), record->height(), false);
      }
    }
  }
  // The sight below is read from the twin, which must first match the new camera.
  cloneTwin();
  const KyGeVector3d sight = mTwinView->position() - mTwinView->target();
  setDrawableViewVector(sight);
  const int id = classifyDirection(sight);
  // The direction is reported only when it differs; the three codes after it are sent every time.
  if (id != mDirection)
    setDirectionId(id);
  notifyOwner(kViewApplied);
  notifyOwner(kCameraChanged);
  notifyOwner(kViewsRefreshed);
}

int QorGsViewer::OnCreate()
{
  // Returning 0 keeps the window even when its views couldn't be made; the other methods check for
  // the main view.
  if (!createViews())
    return 0;
  ::UpdateWindow(m_hWnd);
  notifyOwner(kViewsCreated);
  mMainView->show();
  return 0;
}

void QorGsViewer::OnSize(UINT type, int width, int height)
{
  // Minimised or empty sizes leave the graphics as they are. Otherwise the device is sized first,
  // then the viewport and the twin that copies it.
  if (type != SIZE_MINIMIZED && width > 0 && height > 0 && mMainView && mDevice) {
    mDevice->onSize(width, height);
    setViewportOfMain();
    cloneTwin();
    mArcBall.setRectangle(0, 0, width, height);
    // Laid out at once, so that hit tests fit the new size before the next draw.
    mArcBall.layout();
  }
  // The stacks hold cameras of another picture size.
  mUndo.clear();
  mRedo.clear();
}

void QorGsViewer::OnPaint()
{
  // BeginPaint and EndPaint run even without a device, because they mark the window as painted;
  // without them Windows would keep sending paint messages.
  PAINTSTRUCT paint;
  ::BeginPaint(m_hWnd, &paint);
  if (mDevice)
    mDevice->update();
  ::EndPaint(m_hWnd, &paint);
}
