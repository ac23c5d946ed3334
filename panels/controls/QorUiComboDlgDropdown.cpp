// QorUiComboDlgDropdown.cpp - the combo box with a drop-down dialog.
#include "QorUiComboDlgDropdown.h"

#include "KyAfxObject.h"
#include "KyWinKeys.h"
#include "QorUiDlgSmall.h"

QorUiComboDlgDropdown::QorUiComboDlgDropdown(const CRuntimeClass* dialogClass)
{
  CObject* made = dialogClass ? dialogClass->CreateObject() : nullptr;
  if (auto* dialog = dynamic_cast<QorUiDlgDropdown*>(made)) {
    mOwned.reset(dialog);
    mDialog = dialog;
    return;
  }
  delete made; // not a drop-down dialog: nothing is kept
}

QorUiComboDlgDropdown::~QorUiComboDlgDropdown() = default;

QorUiDlgDropdown* QorUiComboDlgDropdown::setDropdown(QorUiDlgDropdown* dialog)
{
  return mDialog = dialog;
}

void QorUiComboDlgDropdown::toggleDropdown()
{
  if (!mDialog || !mDialog->m_hWnd)
    return;
  if (!mDialog->IsWindowVisible()) {
    RECT box;
    GetWindowRect(&box);
    mDialog->showAt(SW_SHOW, box.left, box.bottom);
    return;
  }
  mDialog->hidePopup();
  SetFocus();
}

bool QorUiComboDlgDropdown::createDialogWindow()
{
  // A box without a dialog is still a box: only a dialog that can't be made fails it.
  return !mDialog || mDialog->createForCombo(this);
}

void QorUiComboDlgDropdown::PreSubclassWindow()
{
  // A control of a dialog's template is made before the object holds it.
  createDialogWindow();
}

namespace {

/// Whether the window is `outer` or below it through parents and owners.
bool isInside(HWND window, HWND outer)
{
  for (HWND w = window; w; w = ::GetParent(w))
    if (w == outer)
      return true;
  return false;
}

} // namespace

void QorUiComboDlgDropdown::onKillFocus(HWND to)
{
  // The drop-down dialog is the box's own part, wherever its window hangs.
  const bool own =
      isInside(to, m_hWnd) || (mDialog && mDialog->m_hWnd && isInside(to, mDialog->m_hWnd));
  if (!own)
    PostMessage(WM_CLOSE);
}

LRESULT QorUiComboDlgDropdown::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    toggleDropdown();
    return 0;
  case WM_SYSKEYDOWN:
    if (wParam != VK_DOWN)
      break;
    toggleDropdown();
    return 0;
  case WM_KEYDOWN:
    if (wParam == VK_F4) {
      toggleDropdown();
      return 0;
    }
    if (wParam == VK_ESCAPE) {
      PostMessage(WM_CLOSE);
      return 0;
    }
    break;
  case WM_CREATE: {
    const LRESULT created = CComboBox::WindowProc(message, wParam, lParam);
    return created == -1 || !createDialogWindow() ? -1 : created;
  }
  case WM_KILLFOCUS:
    onKillFocus(reinterpret_cast<HWND>(wParam));
    break;
  case WM_DESTROY:
    if (mDialog && mDialog->m_hWnd)
      mDialog->DestroyWindow();
    mDialog = nullptr;
    break;
  default:
    break;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

BOOL QorUiComboDlgDropdown::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT* result)
{
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_KILLFOCUS && m_hWnd) {
    HWND focus = ::GetFocus();
    HWND parent = ::GetParent(m_hWnd);
    const bool near =
        focus == m_hWnd || focus == parent || (parent && focus == ::GetParent(parent));
    // Focus gone elsewhere than to the dialog: the box takes what it holds, as Enter does.
    if (!near && mDialog && mDialog->m_hWnd && focus != mDialog->m_hWnd &&
        !isInside(focus, mDialog->m_hWnd))
      PostMessage(WM_CHAR, VK_RETURN);
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, result);
}
