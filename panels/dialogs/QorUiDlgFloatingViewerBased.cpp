// QorUiDlgFloatingViewerBased.cpp - the dialog base with a floating viewer.
#include "QorUiDlgFloatingViewerBased.h"

#include <algorithm>

#include "KyAfxModule.h"
#include "KyWinPaint.h"
#include "QorAppKpx.h"
#include "QorDispRepDicts.h"
#include "QorRegDefs.h"

namespace {

// How the viewer is placed: position and size, position only, size only.
constexpr UINT kViewerPlaceBoth = SWP_NOZORDER;
constexpr UINT kViewerPlaceOnly = SWP_NOZORDER | SWP_NOSIZE;
constexpr UINT kViewerSizeOnly = SWP_NOZORDER | SWP_NOMOVE;

constexpr WPARAM kViewerRefresh = 0;
constexpr WPARAM kViewerClosed = 1;

} // namespace

QorUiDlgFloatingViewerBased::QorUiDlgFloatingViewerBased(QorAppKpx* application, UINT templateId,
                                                         CWnd* parent)
    : QorUiDlgBase(application, templateId, parent),
      mViewerEnabled(static_cast<bool>(qorFloatingViewerMaker()))
{
  mViewerPlacement.length = sizeof(WINDOWPLACEMENT);
  if (KyDbDatabase* database = getDatabase()) {
    // Looked up, never made: a drawing without configurations stays without.
    QorDictDispRepConfig configurations(database);
    if (configurations.exists() && configurations.isValid(true))
      configurations.getNameIdList(mConfigIds);
  }
}

QorUiDlgFloatingViewerBased::~QorUiDlgFloatingViewerBased()
{
  destroyViewer();
}

void QorUiDlgFloatingViewerBased::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgBase::loadOrSavePosition(load, reason);
  std::string word;
  defaultSectionName(word);
  if (!mViewerEnabled || !getDatabase() || word.empty())
    return;
  if (load)
    loadViewerSettings();
  else
    saveViewerSettings();
}

void QorUiDlgFloatingViewerBased::loadViewerSettings()
{
  std::string word, common;
  defaultSectionName(word);
  sectionName(common);
  const QorRegDefsUi settings(getDatabase(), getApp(), word);
  mViewerShown = settings.getUInt("ViewerShow", 0) != 0;
  if (mRememberViewerDirection)
    mViewDirection = settings.getInt("ViewerDir", mViewDirection);
  if (mRememberViewerConfig)
    mConfigName = settings.getString("ViewerViewConfigName", mConfigName.c_str());
  if (!mRestoreViewerPosition && !mRestoreViewerSize)
    return;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  const bool found =
      mUseCommonViewerSettings
          ? QorRegDefsUiCommon(getDatabase(), common).getWindowPlacement("ViewerPos", placement)
          : settings.getWindowPlacement("ViewerPos", placement);
  if (found)
    takeViewerPlacement(placement);
}

void QorUiDlgFloatingViewerBased::takeViewerPlacement(const WINDOWPLACEMENT& placement)
{
  const RECT& r = placement.rcNormalPosition;
  const int left = std::min(r.left, r.right), top = std::min(r.top, r.bottom);
  const int width = std::abs(r.right - r.left), height = std::abs(r.bottom - r.top);
  // A place without area is damaged: the viewer opens where it would have.
  if (width == 0 || height == 0)
    return;
  mViewerPlacement = placement;
  mViewerSwpFlags = !mRestoreViewerPosition ? kViewerSizeOnly
                    : !mRestoreViewerSize   ? kViewerPlaceOnly
                                            : kViewerPlaceBoth;
  int x = left, y = top;
  fitRectToScreen(left, top, width, height, x, y);
  mViewerRect[0] = x;
  mViewerRect[1] = y;
  mViewerRect[2] = width;
  mViewerRect[3] = height;
}

WINDOWPLACEMENT QorUiDlgFloatingViewerBased::viewerPlacementToSave() const
{
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (mViewer && ::GetWindowPlacement(mViewer->window(), &placement))
    return placement;
  placement.showCmd = 0;
  placement.ptMinPosition = {-1, -1};
  placement.ptMaxPosition = {-1, -1};
  placement.rcNormalPosition = {mViewerRect[0], mViewerRect[1], mViewerRect[0] + mViewerRect[2],
                                mViewerRect[1] + mViewerRect[3]};
  return placement;
}

void QorUiDlgFloatingViewerBased::saveViewerSettings()
{
  std::string word, common;
  defaultSectionName(word);
  sectionName(common);
  if (!getDatabase() || word.empty())
    return;
  const QorRegDefsUi settings(getDatabase(), getApp(), word);
  settings.setUInt("ViewerShow", mViewerShown ? 1 : 0);
  if (mRememberViewerDirection) {
    QorUiFloatingView* view = mViewer ? mViewer->view() : nullptr;
    settings.setInt("ViewerDir", view ? view->viewDirection() : mViewDirection);
  }
  if (mRememberViewerConfig)
    settings.setString("ViewerViewConfigName", mConfigName.c_str());
  if (!mRestoreViewerPosition && !mRestoreViewerSize)
    return;
  const WINDOWPLACEMENT placement = viewerPlacementToSave();
  if (mUseCommonViewerSettings)
    QorRegDefsUiCommon(getDatabase(), common).setWindowPlacement("ViewerPos", placement);
  else
    settings.setWindowPlacement("ViewerPos", placement);
}

BOOL QorUiDlgFloatingViewerBased::OnInitDialog()
{
  QorUiDlgBase::OnInitDialog();
  if (mViewerEnabled)
    setViewerCheck(mViewerShown);
  return TRUE;
}

void QorUiDlgFloatingViewerBased::showViewer(bool shown)
{
  if (!mViewerEnabled)
    return;
  mViewerShown = shown;
  if (shown && !mViewer) {
    const QorUiFloatingViewerMaker& make = qorFloatingViewerMaker();
    mViewer = make ? make(this, mConfigName) : nullptr;
    if (mViewer && mViewer->create(mViewerRect, mViewerSwpFlags)) {
      mViewer->setOwnerWindow(m_hWnd);
      ::ShowWindow(mViewer->window(), SW_SHOW);
      ::UpdateWindow(mViewer->window());
    } else {
      // No viewer came: the toggle must not say there is one.
      mViewer.reset();
      mViewerShown = false;
      setViewerCheck(false);
    }
  } else if (!shown && mViewer) {
    keepViewerState();
    saveViewerSettings();
    destroyViewer();
  }
  updateViewer(true);
}

void QorUiDlgFloatingViewerBased::keepViewerState()
{
  // Without this, the settings saved as the dialog closes would put back the
  // place and direction the viewer had when it opened.
  QorUiFloatingView* view = mViewer->view();
  if (view && mRememberViewerDirection)
    mViewDirection = view->viewDirection();
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if ((mRestoreViewerPosition || mRestoreViewerSize) &&
      ::GetWindowPlacement(mViewer->window(), &placement))
    takeViewerPlacement(placement);
}

void QorUiDlgFloatingViewerBased::destroyViewer()
{
  if (!mViewer)
    return;
  mViewer->setOwnerWindow(nullptr);
  mViewer.reset();
  mReinitPending = true;
}

void QorUiDlgFloatingViewerBased::setViewerShownAndCheck(bool shown)
{
  showViewer(shown);
  setViewerCheck(shown);
}

void QorUiDlgFloatingViewerBased::applyConfiguration(QorUiFloatingView* view)
{
  if (mViewer)
    mConfigName = mViewer->configName();
  // A configuration the drawing no longer has shows the first one.
  KyDbObjectId id;
  if (mConfigName.empty() || !mConfigIds.getIdByName(mConfigName.c_str(), id)) {
    QorRmCString name;
    mConfigIds.getAt(0, name, id);
  }
  if (!id.isNull())
    view->setDisplayConfiguration(id);
}

void QorUiDlgFloatingViewerBased::updateViewer(bool zoom)
{
  QorUiFloatingView* view = mViewer ? mViewer->view() : nullptr;
  if (!view || !mViewerEnabled)
    return;
  const bool reinit = mReinitPending;
  if (reinit) {
    view->setBatchMode(1);
    view->setViewDirection(mViewDirection);
  }
  fillViewer(view);
  view->updateView();
  applyConfiguration(view);
  view->syncViews();
  if (zoom)
    view->zoomExtents();
  if (reinit) {
    view->setBatchMode(0);
    mReinitPending = false;
  }
}

void QorUiDlgFloatingViewerBased::showViewerWindow(bool hide)
{
  if (mViewer && mViewer->window())
    ::ShowWindow(mViewer->window(), hide ? SW_HIDE : SW_SHOW);
}

void QorUiDlgFloatingViewerBased::onViewerClosed()
{
  // The viewer is gone already: only the link to it is dropped.
  static_cast<void>(mViewer.release());
  mViewerShown = false;
  setViewerCheck(false);
  mReinitPending = true;
  const QorUiFloatingViewerLastState& last = qorFloatingViewerLastState();
  if (mRememberViewerDirection)
    mViewDirection = last.direction;
  if (mRememberViewerConfig)
    mConfigName = last.configName;
  if (mRestoreViewerPosition || mRestoreViewerSize)
    takeViewerPlacement(last.placement);
}

LRESULT QorUiDlgFloatingViewerBased::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kQorViewerNotify) {
    if (wParam == kViewerRefresh)
      updateViewer(false);
    else if (wParam == kViewerClosed)
      onViewerClosed();
    return 0;
  }
  return QorUiDlgBase::WindowProc(message, wParam, lParam);
}

void QorUiDlgFloatingViewerBased::enableControlOf(const char* application, int id, bool enable)
{
  AFX_MANAGE_STATE(kyAfxModuleState(application ? application : ""));
  if (CWnd* control = GetDlgItem(id))
    control->EnableWindow(enable);
}

void QorUiDlgFloatingViewerBased::hideControlOf(const char* application, int id, bool hide)
{
  AFX_MANAGE_STATE(kyAfxModuleState(application ? application : ""));
  if (CWnd* control = GetDlgItem(id))
    control->ShowWindow(hide ? SW_HIDE : SW_SHOW);
}
