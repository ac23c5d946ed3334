// QorUiPp.cpp - the property-page bases.
#include "QorUiPp.h"

#include <cmath>

#include "KyGeContext.h"
#include "KyWinPaint.h"
#include "QorAppKpx.h"
#include "QorSymbolTables.h"
#include "QorUiCtrlToolTip.h"
#include "QorUiHelp.h"
#include "QorUiPs.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiTextColors.h"

IMPLEMENT_DYNAMIC(QorUiPp, CPropertyPage)
IMPLEMENT_DYNAMIC(QorUiPpObject, QorUiPp)
IMPLEMENT_DYNAMIC(QorUiPpFloatingViewerBased, QorUiPpObject)

namespace {

constexpr UINT kPostToSheetMessage = WM_USER + 112;
constexpr UINT kCommandHelpMessage = 0x365;
constexpr int kHelpCommand = 57670;

// Counts constructed pages, whether or not they have a window; the colours below live exactly as
// long as the count is above zero.
int gLivePages = 0;
std::unique_ptr<QorUiTextColors> gTextColors;

} // namespace

bool qorSameLength(double a, double b)
{
  // The difference may equal the tolerance; a NaN on either side compares as different.
  return std::fabs(a - b) <= KyGeContext::gTol.equalPoint();
}

bool qorSameAngle(double a, double b)
{
  // An absolute difference without wrapping: 0 and a full turn count as different angles.
  return std::fabs(a - b) <= 1e-8;
}

// --- QorUiPp ------------------------------------------------------------------

QorUiPp::QorUiPp(const std::string& resourceModule, UINT templateId, UINT captionId)
    : QorRmCPropertyPage(resourceModule.c_str(), templateId, captionId),
      mToolTip(std::make_unique<QorUiCtrlToolTip>())
{
  // With two pages the count goes 0, 1, 2 and only the first creates the colours; on the way back
  // 2, 1, 0 only the last one frees them. A pointer from getTextColors must not outlive the last
  // page.
  if (gLivePages++ == 0)
    gTextColors = std::make_unique<QorUiTextColors>(true);
}

QorUiPp::~QorUiPp()
{
  mToolTip.reset();
  if (--gLivePages == 0)
    gTextColors.reset();
  destroyDynamicControls();
}

QorUiTextColors* QorUiPp::getTextColors()
{
  return gTextColors.get();
}

bool QorUiPp::redrawControl(int controlId)
{
  if (!GetSafeHwnd())
    return false;
  HWND control = ::GetDlgItem(m_hWnd, controlId);
  if (!control)
    return false;
  // A hidden control has nothing to repaint, so it counts as done.
  if (!::IsWindowVisible(control))
    return true;
  // UpdateWindow paints at once instead of waiting for the message queue, so the control is
  // current on return.
  return ::InvalidateRect(control, nullptr, TRUE) && ::UpdateWindow(control);
}

BOOL QorUiPp::setActivePage(int index)
{
  return mPropertySheet->SetActivePage(index);
}

BOOL QorUiPp::setActivePage(CPropertyPage* page)
{
  return mPropertySheet->SetActivePage(page);
}

BOOL QorUiPp::activate()
{
  return mPropertySheet->SetActivePage(this);
}

BOOL QorUiPp::postToSheet(LPARAM value)
{
  // Posted, not sent: the result tells only that the message was queued, and the sheet handles it
  // later.
  return ::PostMessage(mPropertySheet->GetSafeHwnd(), kPostToSheetMessage, 0, value);
}

CWnd* QorUiPp::getSheetParent() const
{
  if (!GetSafeHwnd())
    return nullptr;
  // Goes by the window's real parent, not by mPropertySheet, so it answers only once the page's
  // window exists.
  auto* sheet = dynamic_cast<QorUiPs*>(GetParent());
  return sheet ? sheet->parentWindow() : nullptr;
}

BOOL QorUiPp::OnInitDialog()
{
  const BOOL result = CPropertyPage::OnInitDialog();
  // The page's size now is what its controls' places are measured from: a
  // growth moves them by their shares of it, not of the page's whole width.
  initDynamicControls(this, kBoth, false, nullptr);
  // The tooltip object dates from the constructor, but its window needs the page's window as
  // parent.
  mToolTip->Create(this, TTS_ALWAYSTIP);
  return result;
}

BOOL QorUiPp::OnSetActive()
{
  const BOOL result = CPropertyPage::OnSetActive();
  // The page coming to the front takes the sheet's present size.
  if (auto* sheet = dynamic_cast<QorUiPs*>(mPropertySheet); result && sheet)
    sheet->relayout();
  return result;
}

BOOL QorUiPp::DestroyWindow()
{
  // The dynamic controls are let go while the page's window still exists. The destructor repeats
  // the call for a page destroyed another way.
  destroyDynamicControls();
  return CWnd::DestroyWindow();
}

LRESULT QorUiPp::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The base goes first, so the controls are laid out after it has dealt with the new size.
  const LRESULT result = QorRmCPropertyPage::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && wParam != SIZE_MINIMIZED && window() && window()->GetSafeHwnd())
    onDynamicSize(static_cast<int>(wParam));
  return result;
}

// --- QorUiPpObject ------------------------------------------------------------

QorUiPpObject::QorUiPpObject(QorAppKpx* application, UINT templateId, UINT captionId)
    : QorUiPp(application ? application->appName() : std::string(), templateId, captionId),
      mApplication(application), mTemplate(templateId), mHelpId(templateId)
{
}

bool QorUiPpObject::isNewObjectEdit() const
{
  return mOwnerSheet && mOwnerSheet->isNewObject();
}

bool QorUiPpObject::isMultipleObjectEdit() const
{
  if (!mOwnerSheet)
    return true;
  // A sheet holding an object itself counts as a single edit whatever its id list says; otherwise
  // two ids or more make it multiple, and an empty list doesn't.
  if (mOwnerSheet->hasObject())
    return false;
  return mOwnerSheet->objectIds().size() > 1;
}

BOOL QorUiPpObject::OnInitDialog()
{
  // Must precede the base call, which fills the controls from the members; settings loaded later
  // would not show.
  persistSettings(true, 0);
  mInitialized = 1;
  return QorUiPp::OnInitDialog();
}

void QorUiPpObject::OnOK()
{
  // A value the controls refuse keeps this page's settings as they were.
  if (!UpdateData(TRUE))
    return;
  // UpdateData has already stored this page's control values in its members, so saving here can't
  // pick up older ones.
  if (mOwnerSheet)
    mOwnerSheet->saveSettings(1);
  CPropertyPage::OnOK();
}

void QorUiPpObject::OnCancel()
{
  // No UpdateData here: entries still only in the controls are dropped.
  if (mOwnerSheet)
    mOwnerSheet->saveSettings(2);
  CPropertyPage::OnCancel();
}

void QorUiPpObject::showHelp()
{
  qorShowApplicationHelp(mApplication, mHelpId);
}

BOOL QorUiPpObject::showContextHelp(HELPINFO* info)
{
  if (!qorShowControlHelp(mApplication, info))
    showHelp();
  // Answering TRUE ends the message here; the default handling would pass it on to the parent
  // window.
  return TRUE;
}

LRESULT QorUiPpObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_HELP)
    return showContextHelp(reinterpret_cast<HELPINFO*>(lParam));
  // For the help button only a click counts; its other notifications go on to the base.
  if (message == kCommandHelpMessage ||
      (message == WM_COMMAND && LOWORD(wParam) == kHelpCommand && HIWORD(wParam) == BN_CLICKED)) {
    showHelp();
    return TRUE;
  }
  return QorUiPp::WindowProc(message, wParam, lParam);
}

// --- QorUiPpFloatingViewerBased -------------------------------------------------

QorUiFloatingViewerWindow* QorUiPpFloatingViewerBased::refreshViewer(bool zoomExtents)
{
  // A null owner sheet also casts to null, so one test covers both a missing sheet and one without
  // viewer support.
  auto* sheet = dynamic_cast<QorUiPsFloatingViewerBased*>(getOwnerSheet());
  return sheet ? sheet->refreshViewer(zoomExtents) : nullptr;
}

void QorUiPpFloatingViewerBased::hideViewer(bool hide)
{
  if (auto* sheet = dynamic_cast<QorUiPsFloatingViewerBased*>(getOwnerSheet()))
    sheet->hideViewerWindow(hide);
}

void QorUiPpObject::loadRecordValue(KyDbObjectId id, KyDbObjectId& held, std::string& name,
                                    int& varies) const
{
  // For records A, A, B the first load keeps A and its name, the second changes nothing and the
  // third sets varies to 1 while A stays held. Nothing here sets varies back to 0, so the caller
  // must start it there, and the load count must be current before each call.
  if (isFirstObjectLoad()) {
    held = id;
    qorGetSymbolRecordName(held, name);
  } else if (id != held) {
    varies = 1;
  }
}
