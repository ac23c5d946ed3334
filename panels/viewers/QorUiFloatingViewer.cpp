// QorUiFloatingViewer.cpp - the floating viewer's controller.
#include "QorUiFloatingViewer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "KyAfxWnd.h"
#include "KyDbHostApplicationServices.h"
#include "KyWinPaint.h"
#include "QorDispRepDicts.h"
#include "QorRegDefs.h"
#include "QorUiDlgBase.h"
#include "QorVerbixApp.h"

namespace {

// How the viewer is placed: place and size, the place only, the size only.
constexpr UINT kPlacedWithSize = SWP_NOZORDER;
constexpr UINT kPlacedOnly = SWP_NOZORDER | SWP_NOSIZE;
constexpr UINT kSizedOnly = SWP_NOZORDER | SWP_NOMOVE;

constexpr int kNotifyRedraw = 0;
constexpr int kNotifyGone = 1;

} // namespace

QorUiFloatingViewer::QorUiFloatingViewer()
{
  // The member starts zero-filled, and Win32 accepts a WINDOWPLACEMENT only when its length field
  // holds the structure's size.
  mPlacement.length = sizeof(WINDOWPLACEMENT);
  if (KyDbDatabase* database = hostApplicationServices()->workingDatabase()) {
    // Looked up, never made: opening a dialog must not change the drawing.
    QorDictDispRepConfig configurations(database);
    if (configurations.exists() && configurations.isValid(true))
      configurations.getNameIdList(mConfigurations);
  }
}

QorUiFloatingViewer::~QorUiFloatingViewer()
{
  destroyDialog();
}

bool QorUiFloatingViewer::initialize(CWnd* owner, KyDbDatabase* database, QorAppOvx* application,
                                     const std::string& dialogName, const std::string& commonName,
                                     DrawCallback draw, ShowCallback show)
{
  mOwner = owner;
  mDatabase = database;
  mApplication = application;
  if (!dialogName.empty())
    mDialogName = dialogName;
  if (!commonName.empty())
    mCommonName = commonName;
  mDraw = std::move(draw);
  mShow = std::move(show);
  // The arguments are already stored here, so a false return undoes none of them; it only means
  // that the show callback was not told.
  if (!owner || !application || !database)
    return false;
  if (mEnabled)
    notifyShown();
  return true;
}

std::unique_ptr<QorRegDefsUi> QorUiFloatingViewer::placeSettings() const
{
  // Each call makes a new settings object that the caller owns. Both kinds are handed out through
  // the base type, so loading and saving need not know which section holds the place.
  if (mSharedPosition)
    return std::make_unique<QorRegDefsUiCommon>(mDatabase, mCommonName);
  return std::make_unique<QorRegDefsUi>(mDatabase, mApplication, mDialogName);
}

// Loading only fills the members and opens no window: showOrHideDialog or setShown has to follow
// before a stored shown flag has an effect on screen.
void QorUiFloatingViewer::loadOrSaveSettings(bool load)
{
  // A shared viewer place stays shared only while the command module allows it.
  if (mEnabled)
    mSharedPosition = mSharedPosition && qorUseCommonViewerSettings(0);
  if (!hasSettings())
    return;
  const QorRegDefsUi settings(mDatabase, mApplication, mDialogName);
  if (!load) {
    // Written here and not in saveViewSettings, so closing the viewer through showOrHideDialog,
    // which saves by saveAll, leaves the stored flag as it was.
    settings.setUInt("ViewerShow", mShown ? 1 : 0);
    saveViewSettings(settings);
    return;
  }
  mShown = settings.getUInt("ViewerShow", 0) != 0;
  // The value held now is passed as the fallback for a missing entry, so a default set by
  // setDefaultDirection before loading survives.
  if (mRememberDirection)
    mDirection = settings.getInt("ViewerDir", mDirection);
  if (mRememberName)
    mName = settings.getString("ViewerViewConfigName", mName.c_str());
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (remembersPlace() && placeSettings()->getWindowPlacement("ViewerPos", placement))
    takePlacement(placement);
}

bool QorUiFloatingViewer::takePlacement(const WINDOWPLACEMENT& placement)
{
  const RECT& r = placement.rcNormalPosition;
  // The corners may come in either order: left 500 and right 100 give left 100 and width 400.
  const int left = std::min(r.left, r.right), top = std::min(r.top, r.bottom);
  const int width = std::abs(r.right - r.left), height = std::abs(r.bottom - r.top);
  // A place without area is damaged: the viewer opens where it would have.
  if (width == 0 || height == 0)
    return false;
  mPlacement = placement;
  // Position is tested first: without it the flags are 6, with position but no size 5, with both
  // 4. Callers come here only when at least one of the two is remembered.
  mFlags = !mRememberPosition ? kSizedOnly : !mRememberSize ? kPlacedOnly : kPlacedWithSize;
  int x = left, y = top;
  QorUiDlgBase::fitRectToScreen(left, top, width, height, x, y);
  mRect[0] = x;
  mRect[1] = y;
  mRect[2] = width;
  mRect[3] = height;
  return true;
}

void QorUiFloatingViewer::saveViewSettings(const QorRegDefsUi& settings)
{
  // The members lag behind what the user did in an open viewer, so they are brought up to date
  // before anything is written.
  keepDialogState();
  if (mRememberDirection)
    settings.setInt("ViewerDir", mDirection);
  if (mRememberName)
    settings.setString("ViewerViewConfigName", mName.c_str());
  if (remembersPlace())
    placeSettings()->setWindowPlacement("ViewerPos", mPlacement);
}

void QorUiFloatingViewer::syncPlacement()
{
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  // rcNormalPosition is the restored rectangle even while the window is minimized or maximized, so
  // a maximized viewer does not leave its full-screen size behind.
  if (mDialog && ::GetWindowPlacement(mDialog->window(), &placement)) {
    mPlacement = placement;
    const RECT& r = placement.rcNormalPosition;
    mRect[0] = r.left;
    mRect[1] = r.top;
    mRect[2] = r.right - r.left;
    mRect[3] = r.bottom - r.top;
    return;
  }
  placement.ptMinPosition = {-1, -1};
  placement.ptMaxPosition = {-1, -1};
  // The rectangle holds a size, the placement holds corners: {100, 80, 400, 300} becomes left 100,
  // top 80, right 500, bottom 380.
  placement.rcNormalPosition = {mRect[0], mRect[1], mRect[0] + mRect[2], mRect[1] + mRect[3]};
  mPlacement = placement;
}

void QorUiFloatingViewer::keepDialogState()
{
  // Without this, settings saved after the viewer is gone would put back the
  // direction and place it had when it opened.
  QorUiFloatingView* view = mDialog ? mDialog->view() : nullptr;
  // Only the direction is read from the view; the configuration name needs no such step because
  // applyConfiguration copies it from the dialog on each update.
  if (view && mRememberDirection)
    mDirection = view->viewDirection();
  if (remembersPlace())
    syncPlacement();
}

void QorUiFloatingViewer::setShown(bool shown)
{
  if (!mEnabled)
    return;
  // The flag goes first because showOrHideDialog acts on it. When the viewer cannot be opened,
  // openDialog sets it back to false and updateViewer finds no view to draw.
  mShown = shown;
  showOrHideDialog();
  updateViewer(true);
}

// The callback is told even when a disabled controller ignored the request, so it then hears the
// unchanged flag. After a failed opening it hears false twice, once from openDialog and once from
// here.
void QorUiFloatingViewer::setShownAndNotify(bool shown)
{
  setShown(shown);
  notifyShown();
}

int QorUiFloatingViewer::notifyShown()
{
  return mShow ? mShow(mShown) : 0;
}

void QorUiFloatingViewer::showOrHideDialog()
{
  if (mShown && !mDialog) {
    openDialog();
  } else if (!mShown && mDialog) {
    // Saving needs the live view for its direction and place, so it comes before the dialog is
    // destroyed.
    saveAll();
    destroyDialog();
  }
}

void QorUiFloatingViewer::openDialog()
{
  const QorUiFloatingViewerMaker& make = qorFloatingViewerMaker();
  mDialog = make ? make(mOwner, mName) : nullptr;
  if (mDialog && mDialog->create(mRect, mFlags)) {
    mDialog->setOwnerWindow(mOwner ? mOwner->GetSafeHwnd() : nullptr);
    ::ShowWindow(mDialog->window(), SW_SHOW);
    ::UpdateWindow(mDialog->window());
    return;
  }
  // No viewer came: the owner's toggle must not say there is one.
  mDialog.reset();
  // With the flag cleared, a later showOrHideDialog does not try again until the viewer is asked
  // for anew.
  mShown = false;
  notifyShown();
}

void QorUiFloatingViewer::saveAll()
{
  if (hasSettings())
    saveViewSettings(QorRegDefsUi(mDatabase, mApplication, mDialogName));
}

void QorUiFloatingViewer::destroyDialog()
{
  // Also when disabled: a viewer left behind would tell an owner that is gone.
  if (!mDialog)
    return;
  // The view and window can be read only while the dialog exists. This updates the members alone;
  // nothing is written to the registry.
  keepDialogState();
  mFresh = true;
  mDialog->setOwnerWindow(nullptr);
  // The window goes with the object: the owner's to delete, not the window's.
  mDialog.reset();
}

void QorUiFloatingViewer::showDialogWindow(bool hide)
{
  // Only the window's visibility changes. The shown flag stays and the owner is not told, which
  // suits hiding the viewer for a while.
  if (mDialog && mDialog->window())
    ::ShowWindow(mDialog->window(), hide ? SW_HIDE : SW_SHOW);
}

void QorUiFloatingViewer::showOwnerControl(int id, bool hide)
{
  if (CWnd* control = mOwner && mOwner->GetSafeHwnd() ? mOwner->GetDlgItem(id) : nullptr)
    control->ShowWindow(hide ? SW_HIDE : SW_SHOW);
}

int QorUiFloatingViewer::onDialogNotify(int code)
{
  if (code == kNotifyRedraw) {
    updateViewer(false);
    return 1;
  }
  if (code != kNotifyGone)
    return 1;
  // The viewer has deleted itself after telling: only the link to it is dropped.
  static_cast<void>(mDialog.release());
  mShown = false;
  // The dialog link is empty and the flag false before the callback runs, so an owner that asks
  // back sees the closed state.
  notifyShown();
  mFresh = true;
  // The view can no longer be asked, so its direction, name and place come from the state it left,
  // filtered by the same remember flags as the settings.
  const QorUiFloatingViewerLastState& last = qorFloatingViewerLastState();
  if (mRememberDirection)
    mDirection = last.direction;
  if (mRememberName)
    mName = last.configName;
  if (remembersPlace())
    takePlacement(last.placement);
  return 1;
}

void QorUiFloatingViewer::applyConfiguration(QorUiFloatingView& view)
{
  // The dialog's own choice wins over the name held so far. The caller has already got a view from
  // mDialog, so it is not null here.
  mName = mDialog->configName();
  // A name the drawing lacks shows its first configuration.
  int index = 0;
  if (mName.empty() || !mConfigurations.findName(mName.c_str(), index))
    index = 0;
  QorRmCString name;
  KyDbObjectId id;
  if (mConfigurations.getAt(index, name, id) && !id.isNull())
    view.setDisplayConfiguration(id);
}

void QorUiFloatingViewer::updateViewer(bool zoom)
{
  // Returning here leaves mFresh set, so the stored direction still waits for the first update
  // that has a view.
  QorUiFloatingView* view = mEnabled && mDialog ? mDialog->view() : nullptr;
  if (!view)
    return;
  const bool fresh = mFresh;
  if (fresh) {
    // Batch mode spans the whole first update, from turning the view to the final sync, and is
    // ended only after that.
    view->setBatchMode(1);
    view->setViewDirection(mDirection);
  }
  view->updateView();
  applyConfiguration(*view);
  if (mDraw)
    mDraw(view);
  // Zooming follows the draw callback because the extents depend on what the owner has just
  // supplied.
  if (zoom)
    view->zoomExtents();
  view->syncViews();
  if (fresh) {
    view->setBatchMode(0);
    // Later updates skip the turn to mDirection, so a redraw keeps the direction the user has
    // turned the view to.
    mFresh = false;
  }
}
