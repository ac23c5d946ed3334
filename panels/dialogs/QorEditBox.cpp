// QorEditBox.cpp - the value edit boxes' commit, focus and data exchange.
#include "QorEditBox.h"

#include <algorithm>
#include <cctype>

#include "KyWinDialog.h"
#include "QorUiDlgObjDialogs.h"
#include "QorUiDlgSmall.h"

namespace {
constexpr LRESULT kQorEditBoxKeys =
    DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_HASSETSEL | DLGC_WANTCHARS;

bool sameVariesWord(const std::string& a, const char* b)
{
  const std::string other(b);
  return a.size() == other.size() &&
         std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}
} // namespace

bool qorIsVariesText(const std::string& text)
{
  return sameVariesWord(text, qorVariesText) || sameVariesWord(text, qorVariesWord);
}

QorEditBox::QorEditBox(const char* text) : label(text ? text : "") {}

bool QorEditBox::isCommitButton(HWND window)
{
  const int id = window ? ::GetDlgCtrlID(window) : 0;
  return id == IDOK || id == kApplyId;
}

bool QorEditBox::isCancelButton(HWND window)
{
  return window && ::GetDlgCtrlID(window) == IDCANCEL;
}

void QorEditBox::moveFocus(WPARAM key)
{
  const bool back = key == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000);
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_NEXTDLGCTL, back ? 1 : 0, 0);
}

void QorEditBox::markParentModified()
{
  if (!notifyModifyDialog)
    return;
  if (auto* dialog = dynamic_cast<QorUiDlgObjModify*>(GetParent()))
    dialog->setModified(true);
}

void QorEditBox::notifyParent()
{
  if (notifyMessage == 0)
    return;
  if (CWnd* parent = GetParent())
    parent->SendMessage(notifyMessage, static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

void QorEditBox::commit(WPARAM key)
{
  if (GetModify()) {
    if (!validateText(nullptr, true)) {
      // The message was shown; the user corrects the text where it is.
      SetSel(0, -1);
      return;
    }
    notifyParent();
    showValue(nullptr);
    SetModify(FALSE);
  }
  // Enter in a drop-down's box closes the drop-down with its value.
  if (key == VK_RETURN)
    if (auto* dropdown = dynamic_cast<QorUiDlgDropdown*>(GetParent())) {
      dropdown->PostMessage(WM_COMMAND, IDOK, 0);
      return;
    }
  moveFocus(key);
}

void QorEditBox::commitOnFocusLoss(HWND newFocus)
{
  // OK and Apply check the data themselves, with messages; Cancel throws them away.
  if (!GetModify() || isCancelButton(newFocus) || isCommitButton(newFocus) ||
      (commitButton != 0 && newFocus && ::GetDlgCtrlID(newFocus) == commitButton))
    return;
  if (!validateText(nullptr, false))
    MessageBeep(0);
  else
    notifyParent();
  showValue(nullptr);
}

LRESULT QorEditBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_GETDLGCODE:
    return kQorEditBoxKeys;
  case WM_KEYDOWN:
    if (wParam == VK_RETURN || wParam == VK_TAB) {
      commit(wParam);
      return 0;
    }
    break;
  case WM_CHAR:
    if (wParam == VK_RETURN || wParam == VK_TAB)
      return 0;
    if (wParam == VK_ESCAPE && escapeCancels) {
      SetModify(FALSE);
      if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    markParentModified();
    break;
  case WM_KILLFOCUS:
    commitOnFocusLoss(reinterpret_cast<HWND>(wParam));
    break;
  default:
    break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

namespace {

// The mouse-button messages, of the client area and of the frame.
constexpr UINT kInPlaceFirstButton = 0x0201, kInPlaceLastButton = 0x0209;
constexpr UINT kInPlaceFirstNcButton = 0x00A1, kInPlaceLastNcButton = 0x00A9;

bool isMouseButtonMessage(UINT message)
{
  return (message >= kInPlaceFirstButton && message <= kInPlaceLastButton) ||
         (message >= kInPlaceFirstNcButton && message <= kInPlaceLastNcButton);
}

} // namespace

int QorEditBox::runInPlace(CWnd* parent, const RECT& rect, CWnd* companion)
{
  if (!parent || !parent->GetSafeHwnd())
    return 2;
  if (!CreateEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, parent,
                kInPlaceId))
    return 2;
  SetFont(parent->GetFont());
  SetFocus();
  showValue(nullptr);
  SetSel(0, -1);
  // Escape ends the edit here, not the dialog around it.
  escapeCancels = false;
  int result = 0;
  KyWinModalPump pump;
  pump.what = "in-place edit";
  pump.running = [&result] { return result == 0; };
  pump.cancel = [&result] { result = 2; };
  pump.filter = [this, companion, &result](MSG& msg) {
    return inPlaceMessage(msg, companion, result);
  };
  kyWinPumpModal(m_hWnd, pump);
  // A box destroyed meanwhile, or a quit, ends the edit cancelled.
  return result == 0 ? 2 : result;
}

bool QorEditBox::inPlaceClick(const MSG& msg, CWnd* companion, int& result)
{
  const HWND list = companion ? companion->GetSafeHwnd() : nullptr;
  const bool inCompanion = list && (msg.hwnd == list || ::IsChild(list, msg.hwnd));
  if (validateText(nullptr, false)) {
    // The click takes effect once the edit is over.
    if (inCompanion && msg.message >= kInPlaceFirstButton && msg.message <= kInPlaceLastButton)
      ::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    result = 1;
    return true;
  }
  // A click in the list leaves the invalid text to be corrected.
  if (!inCompanion) {
    MessageBeep(0);
    result = 2;
  }
  return true;
}

bool QorEditBox::inPlaceMessage(MSG& msg, CWnd* companion, int& result)
{
  // Once the edit has ended, what follows (the click it passed on) goes its usual way.
  if (result != 0)
    return false;
  if (isMouseButtonMessage(msg.message) && msg.hwnd != m_hWnd)
    return inPlaceClick(msg, companion, result);
  // The box's own keys are the edit's: a dialog around it would take Enter,
  // Tab and Escape for its buttons, and the edit would never end.
  if (msg.hwnd != m_hWnd && kyWinFilterMessage(&msg))
    return true;
  TranslateMessage(&msg);
  DispatchMessage(&msg);
  if (msg.message != WM_KEYUP || msg.hwnd != m_hWnd)
    return true;
  if (msg.wParam == VK_ESCAPE)
    result = 2;
  else if ((msg.wParam == VK_RETURN || msg.wParam == VK_TAB) && validateText(nullptr, false))
    result = 1;
  return true;
}

void qorDdxEditBox(CDataExchange* dx, int id, QorEditBox& box)
{
  DDX_Control(dx, id, box);
  if (!box.GetSafeHwnd())
    return;
  if (!dx->m_bSaveAndValidate) {
    box.showValue(nullptr);
    return;
  }
  if (!box.IsWindowEnabled())
    return;
  dx->PrepareEditCtrl(id);
  if (!box.validateText(nullptr, true))
    dx->Fail();
}
