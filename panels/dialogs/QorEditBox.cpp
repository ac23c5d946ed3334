// QorEditBox.cpp - the value edit boxes' commit, focus and data exchange.
#include "QorEditBox.h"

#include <algorithm>
#include <cctype>

#include "QorUiDlgObjDialogs.h"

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
  moveFocus(key);
}

void QorEditBox::commitOnFocusLoss(HWND newFocus)
{
  // OK and Apply check the data themselves, with messages; Cancel throws them away.
  if (!GetModify() || isCancelButton(newFocus) || isCommitButton(newFocus))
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
