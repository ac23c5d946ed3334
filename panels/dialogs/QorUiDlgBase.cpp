// QorUiDlgBase.cpp - the base of the family's dialogs.
#include "QorUiDlgBase.h"

#include <algorithm>

#include "KyDbHostApplicationServices.h"
#include "KyUiHostWindows.h"
#include "KyWinDialog.h"
#include "KyWinRegistry.h"
#include "KyWinShell.h"
#include "QorAppKpx.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorUiHelp.h"
#include "QorUiTextColors.h"
#include "QorVerbixApp.h"

IMPLEMENT_DYNAMIC(QorUiDlgBase, CKyUiDialog)

namespace {

constexpr UINT kDlgBaseHelpCommand = 57670;
constexpr const char* kDlgBaseSettingsKey = "Dialogs";

// The colours every dialog of the process shares, and how many dialogs use them.
QorUiTextColors* gDialogTextColors = nullptr;
int gDialogTextColorUsers = 0;
// The default button of the dialog rolled up last, given back when it unrolls.
LRESULT gRolledDefaultButton = 0;

bool hasMinMaxBox(DWORD style)
{
  return (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
}

std::string dlgBaseClassOf(HWND window)
{
  char name[64] = "";
  GetClassName(window, name, sizeof name);
  return name;
}

} // namespace

QorUiDlgBase::QorUiDlgBase(QorAppKpx* application, UINT templateId, CWnd* parent)
    : CKyUiDialog(templateId, parent), mApplication(application),
      mToolTip(std::make_unique<QorUiCtrlToolTip>()), mHelpContextId(static_cast<int>(templateId))
{
  mDatabase = hostApplicationServices()->workingDatabase();
  if (gDialogTextColorUsers++ == 0)
    gDialogTextColors = new QorUiTextColors(true);
}

QorUiDlgBase::~QorUiDlgBase()
{
  mToolTip.reset();
  if (--gDialogTextColorUsers == 0) {
    delete gDialogTextColors;
    gDialogTextColors = nullptr;
  }
}

QorUiTextColors* QorUiDlgBase::getTextColors()
{
  return gDialogTextColors;
}

HINSTANCE QorUiDlgBase::AppResourceInstance() const
{
  // The template comes from the owning application's window resources.
  if (mApplication)
    if (HINSTANCE module = kyWinResourceModule(mApplication->appName().c_str()))
      return module;
  return CKyUiDialog::AppResourceInstance();
}

HWND QorUiDlgBase::AppMainWindow() const
{
  CFrameWnd* frame = kyedGetKymoFrame();
  return frame ? frame->m_hWnd : nullptr;
}

INT_PTR QorUiDlgBase::DoModal()
{
  mModeless = false;
  mRestorePosition = false;
  SetPersistency(false);
  return CKyUiDialog::DoModal();
}

BOOL QorUiDlgBase::Create(UINT templateId, CWnd* parent)
{
  mModeless = true;
  return CKyUiDialog::Create(templateId, parent);
}

void QorUiDlgBase::OnOK()
{
  savePosition(kAtOk);
  if (!mModeless) {
    CKyUiDialog::OnOK();
    return;
  }
  UpdateData(FALSE);
  if (mAutoDelete)
    DestroyWindow();
}

void QorUiDlgBase::OnCancel()
{
  savePosition(kAtCancel);
  if (!mModeless)
    CKyUiDialog::OnCancel();
  else if (mAutoDelete)
    DestroyWindow();
}

void QorUiDlgBase::PostNcDestroy()
{
  CKyUiDialog::PostNcDestroy();
  if (mAutoDelete)
    delete this;
}

std::string QorUiDlgBase::settingsWord(bool alternative) const
{
  std::string word;
  if (alternative && mUseCommonSettings)
    sectionName(word);
  else
    defaultSectionName(word);
  return word;
}

void QorUiDlgBase::applyDialogName(bool alternative)
{
  const std::string owner = alternative && mUseCommonSettings ? QorRegDefsUiCommon::commonName()
                            : mApplication                    ? mApplication->appName()
                                                              : std::string();
  SetDialogName((owner + "-" + settingsWord(alternative)).c_str());
}

void QorUiDlgBase::reviewCommonSettings()
{
  mUseCommonSettings = mUseCommonSettings && qorUseCommonSettings(0);
}

void QorUiDlgBase::loadSettings()
{
  reviewCommonSettings();
  applyDialogName(true);
  RECT stored;
  if (GetPixelData(&stored)) {
    mStoredRect[0] = stored.left;
    mStoredRect[1] = stored.top;
    mStoredRect[2] = stored.right - stored.left;
    mStoredRect[3] = stored.bottom - stored.top;
  }
  if (mDatabase) {
    const QorRegDefsUser settings(mDatabase, mApplication, kDlgBaseSettingsKey, GetDialogName());
    if (hasMinMaxBox(GetStyle()))
      mShowCmd = settings.getInt("ShowCmd", SW_SHOWNORMAL);
    mPinned = settings.getBool("Pinned", true);
  }
  applyDialogName(false);
}

void QorUiDlgBase::writeRolledPixelData() const
{
  // The rolled window is caption-sized: the full rectangle is what the dialog remembers.
  HKEY key = nullptr;
  if (kyRegCreateKey(HKEY_CURRENT_USER, PixelDataKey().c_str(), KEY_ALL_ACCESS, &key) !=
      ERROR_SUCCESS)
    return;
  const DWORD values[4] = {static_cast<DWORD>(mRollRect.left), static_cast<DWORD>(mRollRect.top),
                           static_cast<DWORD>(mRollRect.right - mRollRect.left),
                           static_cast<DWORD>(mRollRect.bottom - mRollRect.top)};
  const char* const names[4] = {"X", "Y", "Width", "Height"};
  for (int i = 0; i < 4; ++i)
    kyRegSetValue(key, names[i], REG_DWORD, reinterpret_cast<const BYTE*>(&values[i]),
                  sizeof(DWORD));
  kyRegCloseKey(key);
}

void QorUiDlgBase::saveSettings()
{
  reviewCommonSettings();
  applyDialogName(true);
  if (!isRolledUp())
    StorePixelData();
  else if (!AppRootKey().empty() && !GetDialogName().empty())
    writeRolledPixelData();
  if (mDatabase) {
    const QorRegDefsUser settings(mDatabase, mApplication, kDlgBaseSettingsKey, GetDialogName());
    if (hasMinMaxBox(GetStyle())) {
      WINDOWPLACEMENT placement;
      GetWindowPlacement(&placement);
      settings.setInt("ShowCmd", static_cast<int>(placement.showCmd));
      if (placement.showCmd != SW_SHOWNORMAL) {
        const RECT& r = isRolledUp() ? mRollRect : placement.rcNormalPosition;
        settings.setInt("X", r.left);
        settings.setInt("Y", r.top);
        settings.setInt("Width", r.right - r.left);
        settings.setInt("Height", r.bottom - r.top);
      }
    }
    settings.setBool("Pinned", mPinned);
  }
  applyDialogName(false);
}

void QorUiDlgBase::fitRectToScreen(int x, int y, int width, int height, int& outX, int& outY)
{
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN),
            screenHeight = GetSystemMetrics(SM_CYSCREEN);
  outX = x < 0 ? 0 : x > screenWidth ? screenWidth - width : x;
  outY = y < 0 ? 0 : y > screenHeight ? screenHeight - height : y;
}

void QorUiDlgBase::fitStoredPlace()
{
  RECT now;
  GetWindowRect(&now);
  const int width = mStoredRect[2], height = mStoredRect[3];
  // A size stored empty counts as the window's own for fitting the place only.
  int x = 0, y = 0;
  fitRectToScreen(mStoredRect[0], mStoredRect[1], width > 0 ? width : now.right - now.left,
                  height > 0 ? height : now.bottom - now.top, x, y);
  const UINT flags = mRestorePosition && mRestoreSize ? SWP_NOZORDER
                     : mRestorePosition               ? SWP_NOSIZE | SWP_NOZORDER
                                                      : SWP_NOMOVE | SWP_NOZORDER;
  SetWindowPos(nullptr, x, y, width, height, flags);
}

void QorUiDlgBase::loadOrSavePosition(bool load, int)
{
  if (!mDatabase)
    mDatabase = hostApplicationServices()->workingDatabase();
  if (!mRestorePosition && !mRestoreSize)
    return;
  if (!load) {
    saveSettings();
    return;
  }
  loadSettings();
  if (std::all_of(std::begin(mStoredRect), std::end(mStoredRect), [](int v) { return v == 0; }))
    return;
  fitStoredPlace();
}

BOOL QorUiDlgBase::OnInitDialog()
{
  applyDialogName(true);
  // The host's own place keeping stays off: this dialog keeps its place itself.
  const bool persistent = GetPersistency();
  SetPersistency(false);
  CKyUiDialog::OnInitDialog();
  SetPersistency(persistent);
  applyDialogName(false);
  loadOrSavePosition(true, kAtInit);
  if (!mRestorePosition && !mModeless)
    centre();
  if (hasPin())
    addPinMenuItem();
  SetRectEmpty(&mRollRect);
  mToolTip->Create(this, TTS_ALWAYSTIP);
  rollUp(true);
  PostMessage(kReapplyRoll);
  return TRUE;
}

void QorUiDlgBase::centre()
{
  // Over the parent while it is shown, else in the middle of the screen.
  RECT around = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (HWND parent = ::GetParent(m_hWnd); parent && ::IsWindowVisible(parent))
    ::GetWindowRect(parent, &around);
  RECT r;
  GetWindowRect(&r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  SetWindowPos(nullptr, around.left + (around.right - around.left - width) / 2,
               around.top + (around.bottom - around.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
}

void QorUiDlgBase::applyShowCmd(bool skipNormal)
{
  if (mShowCmd == SW_SHOWMINIMIZED || mShowCmd == SW_SHOWMAXIMIZED ||
      (mShowCmd == SW_SHOWNORMAL && !skipNormal))
    ShowWindow(mShowCmd);
}

void QorUiDlgBase::redrawControl(int id)
{
  if (CWnd* control = GetDlgItem(id))
    ::InvalidateRect(control->m_hWnd, nullptr, TRUE);
}

void QorUiDlgBase::OnHelp()
{
  qorShowApplicationHelp(mApplication, static_cast<unsigned>(mHelpContextId));
}

int QorUiDlgBase::showContextHelp(HELPINFO* info)
{
  if (!qorShowControlHelp(mApplication, info))
    OnHelp();
  return TRUE;
}

// Roll-up ---------------------------------------------------------------

bool QorUiDlgBase::hasPin() const
{
  return mModeless && canRollUp();
}

void QorUiDlgBase::addPinMenuItem()
{
  CMenu* menu = GetSystemMenu(FALSE);
  if (!menu || mPinMenu)
    return;
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kPinCommand, qorPanelsText(kPinCommand).c_str());
  mPinMenu = true;
}

int QorUiDlgBase::rolledWidth() const
{
  RECT full = mRollRect;
  HDC dc = ::GetWindowDC(m_hWnd);
  if (!dc)
    return full.right - full.left;
  const std::string caption = GetWindowText();
  SIZE text = {0, 0};
  const BOOL measured =
      GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  ::ReleaseDC(m_hWnd, dc);
  if (!measured)
    return full.right - full.left;
  return 2 * (GetSystemMetrics(SM_CXDLGFRAME) + 2 * GetSystemMetrics(SM_CXVSCROLL) +
              GetSystemMetrics(SM_CXBORDER)) +
         text.cx;
}

void QorUiDlgBase::stopRollDefault()
{
  gRolledDefaultButton = SendMessage(DM_GETDEFID);
  if (HIWORD(gRolledDefaultButton) != DC_HASDEFID)
    return;
  if (CWnd* button = GetDlgItem(LOWORD(gRolledDefaultButton)))
    if (button->GetStyle() & BS_DEFPUSHBUTTON)
      button->ModifyStyle(BS_DEFPUSHBUTTON, 0);
}

bool QorUiDlgBase::rollUp(bool roll)
{
  if (!m_hWnd || !IsWindowEnabled())
    return false;
  if (!roll) {
    if (!isRolledUp())
      return false;
    const RECT full = mRollRect;
    SetRectEmpty(&mRollRect);
    SetWindowPos(nullptr, full.left, full.top, full.right - full.left, full.bottom - full.top,
                 SWP_NOZORDER);
    if (HIWORD(gRolledDefaultButton) == DC_HASDEFID)
      if (CWnd* button = GetDlgItem(LOWORD(gRolledDefaultButton)))
        button->ModifyStyle(0, BS_DEFPUSHBUTTON);
    SetTimer(kRollTimer, kRollInterval);
    SetFocus();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return true;
  }
  if (mPinned || !hasPin() || isRolledUp())
    return false;
  POINT cursor;
  GetCursorPos(&cursor);
  if (HWND under = WindowFromPoint(cursor); under && dlgBaseClassOf(under) == "#32768")
    return false;
  // The drawing takes the keyboard; a dialog that can't give it away stays open.
  HWND view = kyedGetKymoQdfView();
  if (!view)
    return false;
  ::SetFocus(view);
  if (::GetFocus() != view)
    return false;
  GetWindowRect(&mRollRect);
  const RECT full = mRollRect;
  const int width = std::min<int>(rolledWidth(), full.right - full.left);
  // Caption-high: the caption, its frame and a line of border.
  const int height = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER) +
                     2 * GetSystemMetrics(SM_CYDLGFRAME);
  RECT rolled = {std::max(full.left, full.right - width), full.top, full.right, full.top + height};
  if (rolled.left < 0)
    OffsetRect(&rolled, -rolled.left, 0);
  if (const int screen = GetSystemMetrics(SM_CXSCREEN); rolled.right > screen)
    OffsetRect(&rolled, screen - rolled.right, 0);
  const QorRegDefsUser settings(mDatabase, mApplication, kDlgBaseSettingsKey, GetDialogName());
  const unsigned rollLeft = settings.getUInt("RollLeft", 0);
  if (rollLeft == 0) {
    settings.setUInt("RollLeft", 0);
    SetWindowPos(nullptr, rolled.left, rolled.top, rolled.right - rolled.left,
                 rolled.bottom - rolled.top, SWP_NOZORDER);
  } else {
    SetWindowPos(nullptr, 0, 0, rolled.right - rolled.left, rolled.bottom - rolled.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
  KillTimer(kRollTimer);
  stopRollDefault();
  return true;
}

void QorUiDlgBase::onRollTimer()
{
  if (mInSizeMove)
    return;
  POINT cursor;
  GetCursorPos(&cursor);
  RECT window;
  GetWindowRect(&window);
  if (PtInRect(&window, cursor))
    return;
  if (HWND under = WindowFromPoint(cursor))
    if (::GetParent(under) == m_hWnd || IsChild(m_hWnd, ::GetParent(under)) ||
        dlgBaseClassOf(under) == "ComboLBox")
      return;
  rollUp(!mPinned);
}

void QorUiDlgBase::onReapplyRoll()
{
  // A caption that changed while rolled up gets its own width; the full
  // rectangle stays the one remembered. A dialog that was open and rolls up
  // here keeps the full rectangle it just took, so it can open again.
  const RECT kept = mRollRect;
  SetRectEmpty(&mRollRect);
  rollUp(true);
  if (!IsRectEmpty(&kept))
    mRollRect = kept;
}

RECT QorUiDlgBase::pinRect() const
{
  if (!hasPin())
    return {0, 0, 0, 0};
  RECT window;
  GetWindowRect(&window);
  const int border = (GetStyle() & WS_THICKFRAME) ? 2 : 1;
  const int size = GetSystemMetrics(SM_CYCAPTION) - 5;
  const int closeLeft = (window.right - window.left) - border - 2 - size;
  return {closeLeft - 2 - size, border + 2, closeLeft - 2, border + 2 + size};
}

void QorUiDlgBase::drawPin()
{
  RECT pin = pinRect();
  if (IsRectEmpty(&pin))
    return;
  HDC dc = ::GetWindowDC(m_hWnd);
  if (!dc)
    return;
  DrawFrameControl(dc, &pin, DFC_BUTTON, mPinned ? DFCS_CHECKED : DFCS_BUTTONPUSH);
  // The pin: a head and a needle, upright when pinned, lying when not.
  const int cx = (pin.left + pin.right) / 2, cy = (pin.top + pin.bottom) / 2;
  RECT head = mPinned ? RECT{cx - 2, pin.top + 3, cx + 2, cy + 1}
                      : RECT{pin.left + 3, cy - 2, cx + 1, cy + 2};
  FillRect(dc, &head, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  for (int i = 0; i < 4; ++i)
    SetPixel(dc, mPinned ? cx : cx + 1 + i, mPinned ? cy + 1 + i : cy, 0);
  ::ReleaseDC(m_hWnd, dc);
}

bool QorUiDlgBase::onPinClick(POINT at)
{
  // `at` is in client coordinates: the pin lies above the client area.
  POINT screen = at;
  ::ClientToScreen(m_hWnd, &screen);
  RECT window;
  GetWindowRect(&window);
  const POINT inWindow = {screen.x - window.left, screen.y - window.top};
  const RECT pin = pinRect();
  if (!PtInRect(&pin, inWindow))
    return false;
  mPinned = !mPinned;
  if (!mPinned)
    SetTimer(kRollTimer, kRollInterval);
  drawPin();
  return true;
}

LRESULT QorUiDlgBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_COMMAND:
    if (LOWORD(wParam) == kDlgBaseHelpCommand) {
      OnHelp();
      return 0;
    }
    break;
  case WM_HELP:
    return showContextHelp(reinterpret_cast<HELPINFO*>(lParam));
  case kKeepFocusQuery:
    return mActivatedByClick;
  case WM_ACTIVATE:
    mActivatedByClick = LOWORD(wParam) == WA_CLICKACTIVE;
    break;
  case WM_SETCURSOR:
    if (!mTrackingMouse && hasPin()) {
      TRACKMOUSEEVENT track;
      track.dwFlags = TME_LEAVE;
      track.hwndTrack = m_hWnd;
      mTrackingMouse = TrackMouseEvent(&track) != FALSE;
    }
    rollUp(false);
    break;
  case WM_MOUSELEAVE:
    // Gone from the dialog: the roll-up timer decides once the mouse stays away.
    mTrackingMouse = false;
    if (hasPin() && !mPinned)
      SetTimer(kRollTimer, kRollInterval);
    break;
  case WM_TIMER:
    if (wParam == kRollTimer) {
      onRollTimer();
      return 0;
    }
    break;
  case WM_NCHITTEST: {
    RECT window;
    GetWindowRect(&window);
    const RECT pin = pinRect();
    const POINT at = {GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top};
    if (PtInRect(&pin, at))
      return HTCLIENT;
    break;
  }
  case WM_LBUTTONDOWN:
    if (GET_Y_LPARAM(lParam) < 0 && onPinClick({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
      return 0;
    break;
  case WM_NCPAINT:
  case WM_NCACTIVATE: {
    const LRESULT result = CKyUiDialog::WindowProc(message, wParam, lParam);
    drawPin();
    return result;
  }
  case WM_INITMENUPOPUP:
    if (mPinMenu)
      CheckMenuItem(::GetSystemMenu(m_hWnd, FALSE), kPinCommand,
                    MF_BYCOMMAND | (mPinned ? MF_UNCHECKED : MF_CHECKED));
    break;
  case WM_SYSCOMMAND:
    if ((wParam & 0xFFFF) == kPinCommand) {
      mPinned = !mPinned;
      rollUp(true);
      drawPin();
    }
    break;
  case kReapplyRoll:
    onReapplyRoll();
    return 0;
  case WM_GETMINMAXINFO:
    // Without the template's minimum the dialog may shrink to the system's.
    if (!mKeepTemplateMinSize && lParam) {
      const LRESULT result = CKyUiDialog::WindowProc(message, wParam, lParam);
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
      return result;
    }
    break;
  case WM_ENTERSIZEMOVE:
    mInSizeMove = true;
    break;
  case WM_EXITSIZEMOVE:
    mInSizeMove = false;
    break;
  default:
    break;
  }
  return CKyUiDialog::WindowProc(message, wParam, lParam);
}
