// QorUiDlgFloatingViewer.cpp - the floating viewer dialog.
#include "QorUiDlgFloatingViewer.h"

#include "KyDbHostApplicationServices.h"
#include "KyWinCommCtrl.h"
#include "KyWinGdi.h"
#include "KyWinIcons.h"
#include "KyWinPaint.h"
#include "QorCommonImages.h"
#include "QorCoreServices.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorGsDrawable.h"
#include "QorGsFloatingViewerPsDrawable.h"
#include "QorGsViewer.h"
#include "QorPanelsApp.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgFloatingViewerBased.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

// Runs the floating viewer window from opening to destruction. createAt creates the dialog, and
// during that call OnInitDialog builds the embedded viewer, its drawable, the toolbar and the
// configuration list. WindowProc then routes viewer notifications, resizing, commands and tooltips
// to the handlers, and changes the owner must know of go to it through notifyOwner as sent
// messages. The configuration name, view direction and placement live in the state from
// qorFloatingViewerLastState, shared by all floating viewers, so what one window writes the next
// one reads.
constexpr WPARAM kUpdateContent = 0;
constexpr WPARAM kViewerGone = 1;
/// The shared icon of viewers, in the caption and the task list.
constexpr int kViewerIcon = 17;

/// The configuration name of the viewer that was open last, for the next one.
std::string& rememberedName()
{
  return qorFloatingViewerLastState().configName;
}

/// The drawing's display configurations; a missing dictionary is made first.
void readConfigurations(KyDbDatabase* database, QorStrObjIdList& list)
{
  list.removeAll();
  if (!database)
    return;
  QorDictDispRepConfig configurations(database);
  if (configurations.isValid(false))
    configurations.getNameIdList(list);
}

/// The configuration in force, asked without error messages; null when there is none.
KyDbObjectId currentConfiguration(KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::instance();
  QorDispRepMgr* manager = database && services ? services->dispRepMgr(database) : nullptr;
  KyDbObjectId id;
  if (!manager)
    return id;
  // Pushed and popped in pairs around the query; an early return between them would leave
  // reporting switched off for later callers.
  manager->pushErrorReporting(false);
  // A failed query leaves a null id, which selectConfiguration takes as no configuration in force.
  if (manager->currentConfigurationId(id) != Kymo::eOk)
    id = KyDbObjectId();
  manager->popErrorReporting();
  return id;
}

int frameWidth()
{
  return GetSystemMetrics(SM_CXFRAME);
}

// The child's window rectangle in the parent's client coordinates, the system that SetWindowPos
// expects for child windows.
RECT childRect(CWnd* parent, HWND child)
{
  RECT rect{};
  ::GetWindowRect(child, &rect);
  parent->ScreenToClient(&rect);
  return rect;
}

} // namespace

/// The viewer as the dialogs ask for it.
class QorUiDlgFloatingViewer::View : public QorUiFloatingView {
public:
  // Holds only a reference, so the View must go before its viewer; mView is declared after mViewer
  // and is therefore destroyed first.
  explicit View(QorGsViewer& viewer) : mViewer(viewer) {}
  void setBatchMode(int on) override { mViewer.setBatch(on != 0); }
  void setViewDirection(int code) override { mViewer.setViewDirection(code); }
  int viewDirection() const override { return mViewer.viewDirection(); }
  void setDisplayConfiguration(KyDbObjectId id) override { mViewer.setDisplayConfiguration(id); }
  void updateView() override { mViewer.updateView(); }
  void syncViews() override { mViewer.syncViews(); }
  void zoomExtents() override { mViewer.fitToExtents(); }

private:
  QorGsViewer& mViewer;
};

QorUiDlgFloatingViewer::QorUiDlgFloatingViewer(CWnd* owner, const std::string& configurationName)
    : QorUiDlgBase(qorPanelsApp(), kTemplate, owner), mConfigIds(false), mOwner(owner)
{
  mNotifyWindow = owner ? owner->GetSafeHwnd() : nullptr;
  // Replaces the shared name even when the argument is empty; selectConfiguration then falls back
  // to the configuration in force.
  rememberedName() = configurationName;
  setRestorePosition(false);
  setRestoreSize(false);
  setAutoDelete(true);
  SetPersistency(false);
  // Cleared for this window and filled again only by OnOK or OnCancel, so a window destroyed in
  // another way leaves it zeroed.
  qorFloatingViewerLastState().placement = WINDOWPLACEMENT{};
  readConfigurations(hostApplicationServices()->workingDatabase(), mConfigIds);
}

QorUiDlgFloatingViewer::~QorUiDlgFloatingViewer()
{
  if (m_hWnd) {
    // The owner lets go of an open viewer: the window goes, the object is the owner's.
    mOwnerDestroys = true;
    // Must precede DestroyWindow, which runs PostNcDestroy before it returns: with automatic
    // deletion still on, the object would be deleted a second time inside its own destructor.
    setAutoDelete(false);
    DestroyWindow();
  }
}

bool QorUiDlgFloatingViewer::createAt(int x, int y, int width, int height, UINT flags)
{
  mRect[0] = x;
  mRect[1] = y;
  mRect[2] = width;
  mRect[3] = height;
  mFlags = flags;
  // Nowhere remembered by the owner: the viewers' shared default place, which
  // the base keeps under this dialog's section, is read and written instead.
  const bool placed = x || y || width || height;
  // Set before Create, since the window is initialised during that call.
  setRestorePosition(!placed);
  if (!Create(kTemplate, mOwner))
    return false;
  // Applied after Create because placeToolbar resizes the window while the dialog initialises; the
  // caller's rectangle has to come last to win.
  if (placed)
    SetWindowPos(nullptr, x, y, width, height, flags);
  return true;
}

bool QorUiDlgFloatingViewer::createAtStoredPosition()
{
  // Before any createAt the four values are all 0, which opens the window at the shared default
  // place.
  return createAt(mRect[0], mRect[1], mRect[2], mRect[3], SWP_NOZORDER);
}

bool QorUiDlgFloatingViewer::create(const int rect[4], UINT swpFlags)
{
  return rect && createAt(rect[0], rect[1], rect[2], rect[3], swpFlags);
}

QorUiFloatingView* QorUiDlgFloatingViewer::view()
{
  // Null until the viewer has a window, so callers get nothing before opening or when attaching
  // failed.
  return mViewer && mViewer->GetSafeHwnd() ? mView.get() : nullptr;
}

void QorUiDlgFloatingViewer::attachDrawable(QorGsViewer* viewer, CWnd* owner)
{
  // A sheet previews its edited object with its pages applied; a dialog
  // draws what it fills the viewer with.
  if (auto* sheet = dynamic_cast<QorUiPsFloatingViewerBased*>(owner))
    viewer->setDrawable(new QorGsFloatingViewerPsDrawable(sheet));
  else
    viewer->setDrawable(
        new QorGsFloatingViewerDrawable(dynamic_cast<QorUiDlgFloatingViewerBased*>(owner)));
}

void QorUiDlgFloatingViewer::setNotifyWindow(HWND window)
{
  mNotifyWindow = window;
  // For a top-level window this index sets the owner, not a parent, so the viewer stays above the
  // new owner and is destroyed with it. Before the window exists only the handle for notifications
  // changes.
  if (m_hWnd)
    ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window));
}

void QorUiDlgFloatingViewer::enableConfigurationList(bool on)
{
  if (mConfigurations.GetSafeHwnd())
    mConfigurations.EnableWindow(on);
}

std::string QorUiDlgFloatingViewer::rememberedConfigurationName()
{
  return rememberedName();
}

BOOL QorUiDlgFloatingViewer::OnInitDialog()
{
  QorUiDlgBase::OnInitDialog();
  const auto icon = reinterpret_cast<LPARAM>(QorCommonImages().getIconHandle(kViewerIcon));
  ::SendMessage(m_hWnd, WM_SETICON, ICON_BIG, icon);
  ::SendMessage(m_hWnd, WM_SETICON, ICON_SMALL, icon);
  mConfigurations.SubclassDlgItem(kConfigurationList, this);
  // A window opened again gets a new viewer: the bar must not reach the old
  // one while the new one attaches.
  mToolbar.detachViewer();
  mViewer = std::make_unique<QorGsViewer>(this, false, true, false, nullptr);
  mViewer->allowApplyToViewport(false);
  mViewer->setArcBallVisible(false);
  // Without an attached viewer there is no new View or drawable, yet the toolbar and the list are
  // still set up.
  if (mViewer->attachToDialogItem(kViewerFrame, this)) {
    mView = std::make_unique<View>(*mViewer);
    attachDrawable(mViewer.get(), mOwner);
  }
  mToolbar.create(this, mViewer.get(), QorUiToolbarViewerBase::kControlBar);
  placeToolbar();
  selectConfiguration();
  return TRUE;
}

// Makes room for the toolbar at the top: the other controls move down by the bar's height and the
// window grows by as much, so the margins below and beside the viewer can be kept by
// relayoutViewer.
void QorUiDlgFloatingViewer::placeToolbar()
{
  RECT client{}, window{};
  GetClientRect(&client);
  GetWindowRect(&window);
  if (CWnd* frame = GetDlgItem(kViewerFrame)) {
    const RECT viewer = childRect(this, frame->m_hWnd);
    // Measured before anything moves, as the resize below sends WM_SIZE and relayoutViewer uses
    // these margins. With a client height of 300 and the viewer ending at 290 the bottom margin is
    // 10; a bar of 28 shifts both to 328 and 318, and the margin still holds.
    mRightMargin = client.right - viewer.right;
    mBottomMargin = client.bottom - viewer.bottom;
  }
  if (!mToolbar.GetSafeHwnd())
    return;
  const int barHeight = mToolbar.CalcFixedLayout(FALSE, TRUE).cy;
  const int barWidth = mToolbar.barWidth();
  // Every other control moves down under the bar.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == mToolbar.m_hWnd)
      continue;
    // The controls keep their z-order while they move, because the loop follows that order to find
    // the next sibling.
    const RECT r = childRect(this, child);
    ::SetWindowPos(child, nullptr, r.left, r.top + barHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  mToolbar.SetWindowPos(nullptr, 0, 0, barWidth, barHeight, SWP_NOZORDER);
  // The bar's width sets the window's width, with the frame's thickness added on both sides.
  const int width = barWidth + 2 * frameWidth();
  SetWindowPos(nullptr, 0, 0, width, window.bottom - window.top + barHeight,
               SWP_NOMOVE | SWP_NOZORDER);
  if (mConfigurations.GetSafeHwnd()) {
    const RECT list = childRect(this, mConfigurations.m_hWnd);
    mConfigurations.SetWindowPos(nullptr, 0, 0, barWidth - 2 * frameWidth(), list.bottom - list.top,
                                 SWP_NOMOVE | SWP_NOZORDER);
  }
}

void QorUiDlgFloatingViewer::selectConfiguration()
{
  const std::string name = rememberedName();
  int index = 0;
  // The remembered name wins if the drawing has it. Otherwise the configuration in force is looked
  // up and becomes the remembered name; if that fails too, index 0 is selected and the remembered
  // name stays as it was.
  if (name.empty() || !mConfigIds.findName(name.c_str(), index)) {
    // A name the drawing lacks: the configuration in force, else the first.
    index = 0;
    KyDbDatabase* database = hostApplicationServices()->workingDatabase();
    const KyDbObjectId current = currentConfiguration(database);
    QorRmCString currentName;
    if (!current.isNull() && mConfigIds.getNameById(current, currentName)) {
      rememberedName() = currentName.str();
      mConfigIds.findName(currentName, index);
    }
  }
  mSelected = index;
  std::vector<std::string> names;
  // Names are collected in list order because onConfigurationSelected uses the combo's position
  // directly as an index into mConfigIds.
  for (int i = 0; i < mConfigIds.count(); ++i) {
    QorRmCString entry;
    KyDbObjectId id;
    mConfigIds.getAt(i, entry, id);
    names.emplace_back(entry.str());
  }
  if (!mConfigurations.GetSafeHwnd())
    return;
  qorFillComboFromList(&mConfigurations, names);
  mConfigurations.SetCurSel(index);
}

void QorUiDlgFloatingViewer::onConfigurationSelected()
{
  const int at = mConfigurations.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  if (at < 0 || !mConfigIds.getAt(at, name, id))
    return;
  mSelected = at;
  // Stored before the owner is told: the message is sent, not posted, and the owner may ask for
  // configName() while handling it.
  rememberedName() = name.str();
  notifyOwner(kUpdateContent);
}

void QorUiDlgFloatingViewer::onViewerNotification(int code)
{
  // The toolbar hears of every code; the owner hears only of a changed direction or a finished
  // drag.
  mToolbar.onViewerNotify(code);
  if (code == QorGsViewer::kDirectionChanged || code == QorGsViewer::kDragEnded)
    notifyOwner(kUpdateContent);
  else if (code == QorGsViewer::kOwnerCommand)
    PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void QorUiDlgFloatingViewer::relayoutViewer(int width, int height)
{
  CWnd* frame = mViewer && mViewer->GetSafeHwnd() ? mViewer.get() : GetDlgItem(kViewerFrame);
  // A minimised window reports a size of 0 by 0; the viewer then keeps its last rectangle.
  if (!frame || width <= 0 || height <= 0)
    return;
  const RECT old = childRect(this, frame->m_hWnd);
  // The top left corner stays and the other two edges follow the window: a client area of 400 by
  // 300 with margins 8 (right) and 10 (bottom) puts them at 392 and 290.
  const RECT wanted = {old.left, old.top, width - mRightMargin, height - mBottomMargin};
  if (EqualRect(&old, &wanted))
    return;
  frame->SetWindowPos(nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                      wanted.bottom - wanted.top, SWP_NOZORDER);
  ::InvalidateRect(frame->m_hWnd, nullptr, TRUE);
}

void QorUiDlgFloatingViewer::savePlacement()
{
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (GetWindowPlacement(&placement))
    qorFloatingViewerLastState().placement = placement;
}

void QorUiDlgFloatingViewer::rememberState()
{
  QorRmCString name;
  KyDbObjectId id;
  if (mConfigIds.getAt(mSelected, name, id))
    rememberedName() = name.str();
  if (mViewer)
    qorFloatingViewerLastState().direction = mViewer->viewDirection();
}

void QorUiDlgFloatingViewer::OnOK()
{
  // Saved before the base closes the dialog, while the window still exists to be asked for its
  // placement.
  savePlacement();
  QorUiDlgBase::OnOK();
}

void QorUiDlgFloatingViewer::OnCancel()
{
  savePlacement();
  QorUiDlgBase::OnCancel();
}

void QorUiDlgFloatingViewer::notifyOwner(WPARAM code) const
{
  // The owner's window may already be gone, so the handle is tested before each message.
  if (mNotifyWindow && ::IsWindow(mNotifyWindow))
    ::SendMessage(mNotifyWindow, kQorViewerNotify, code, 0);
}

void QorUiDlgFloatingViewer::PostNcDestroy()
{
  // Comes first because the base may delete the object at the end, and the owner may ask for the
  // remembered name when told.
  rememberState();
  // Told at once, not posted: the owner must let go before the object is deleted.
  if (!mOwnerDestroys)
    notifyOwner(kViewerGone);
  QorUiDlgBase::PostNcDestroy();
}

bool QorUiDlgFloatingViewer::answerToolTip(NMHDR* header)
{
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
  // With this flag idFrom is a window handle, otherwise a command id; both the text and the
  // position below depend on which it is.
  const bool isWindow = info->uFlags & TTF_IDISHWND;
  CString text;
  if (!QorUiToolbarViewerCommon::toolTipText(header->idFrom, isWindow, text))
    return false;
  std::snprintf(info->szText, sizeof info->szText, "%s", static_cast<const char*>(text));
  // The text lives in the structure's own buffer, cut to its size, so it is still there after the
  // local string is gone.
  info->lpszText = info->szText;
  // Centred below its control, over everything else.
  RECT control{};
  if (isWindow) {
    ::GetWindowRect(reinterpret_cast<HWND>(header->idFrom), &control);
  } else {
    mToolbar.GetItemRect(mToolbar.CommandToIndex(UINT(header->idFrom)), &control);
    mToolbar.ClientToScreen(&control);
  }
  RECT tip{};
  ::GetWindowRect(header->hwndFrom, &tip);
  // A control from 100 to 124 and a tip 60 wide give x = (224 - 60) / 2 = 82, so both share the
  // centre 112.
  const int x = (control.left + control.right - (tip.right - tip.left)) / 2;
  ::SetWindowPos(header->hwndFrom, HWND_TOP, x, control.bottom, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

LRESULT QorUiDlgFloatingViewer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case kQorGsViewerNotify:
    onViewerNotification(int(wParam));
    return 0;
  case WM_SIZE:
    relayoutViewer(LOWORD(lParam), HIWORD(lParam));
    // The base gets the message too, after the viewer has been fitted.
    break;
  case WM_COMMAND:
    // Handled before the viewer sees any command, so a choice in the list can't be taken for one
    // of the viewer's commands.
    if (LOWORD(wParam) == kConfigurationList && HIWORD(wParam) == CBN_SELCHANGE) {
      onConfigurationSelected();
      return 0;
    }
    // Commands go to the viewer first.
    if (mViewer && mViewer->GetSafeHwnd() && lParam == 0 && mViewer->runCommand(LOWORD(wParam)))
      return 0;
    break;
  case WM_NOTIFY: {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_NEEDTEXT && answerToolTip(header))
      return 0;
    break;
  }
  default:
    break;
  }
  return QorUiDlgBase::WindowProc(message, wParam, lParam);
}

void qorRegisterFloatingViewer()
{
  // The maker only constructs the object; its window opens when the caller uses create. Because an
  // open window deletes its object when it closes, the holder of this pointer must release it, not
  // delete it, on the notice that the viewer is gone.
  qorSetFloatingViewerMaker([](CWnd* owner, const std::string& configuration) {
    return std::make_unique<QorUiDlgFloatingViewer>(owner, configuration);
  });
}
