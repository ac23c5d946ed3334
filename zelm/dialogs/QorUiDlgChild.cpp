// QorUiDlgChild.cpp - the embedded child dialogs and their handler.
#include "QorUiDlgChild.h"

#include "QorAppKpx.h"
#include "QorRmWindows.h"

IMPLEMENT_DYNAMIC(QorUiDlgChild, QorUiDlgBase)

namespace {

bool keyDown(int key)
{
  return GetAsyncKeyState(key) != 0;
}

/// The child's own application's resources while it is called into.
QorRmResourceSwitch resourcesOf(const QorUiDlgChild& child)
{
  // Callers hold the result in a local variable, so the switch covers the rest of their block. A
  // child without an application gives an empty name.
  return QorRmResourceSwitch(child.getApp() ? child.getApp()->appName() : std::string());
}

} // namespace

QorUiDlgChild::QorUiDlgChild(QorAppKpx* application, UINT templateId, CWnd* parent)
    : QorUiDlgBase(application, templateId, parent)
{
}

QorUiDlgChild::~QorUiDlgChild() = default;

QorUiDlgBase* QorUiDlgChild::productParent() const
{
  // Null when there is no parent or when it is not a QorUiDlgBase, so callers test the result.
  return dynamic_cast<QorUiDlgBase*>(GetParent());
}

BOOL QorUiDlgChild::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The child handles the command first; the parent then reads its own controls into its members,
  // whatever the result was.
  const BOOL result = QorUiDlgBase::OnCommand(wParam, lParam);
  if (QorUiDlgBase* parent = productParent())
    parent->UpdateData(TRUE);
  return result;
}

LRESULT QorUiDlgChild::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // This message comes when a static control is about to be drawn; the keys are polled at that
  // moment, and the message still goes on to the base class for its brush.
  if (message == WM_CTLCOLORSTATIC) {
    CWnd* parent = GetParent();
    if (keyDown(VK_CONTROL) && keyDown(VK_TAB)) {
      if (parent && parent->m_hWnd)
        parent->SetFocus();
    } else if (keyDown(VK_ESCAPE)) {
      // Escape ends the parent dialog, not just the embedded child.
      if (QorUiDlgBase* product = productParent())
        product->EndDialog(0);
    }
  } else if (message == WM_SYSCOMMAND) {
    // onSysCommand passes the message to the base class itself, so going on from here would handle
    // it twice.
    onSysCommand(static_cast<UINT>(wParam), lParam);
    return 0;
  }
  return QorUiDlgBase::WindowProc(message, wParam, lParam);
}

void QorUiDlgChild::onSysCommand(UINT id, LPARAM lParam)
{
  // The system uses the low four bits of the id itself, so they are masked off: 0xF103 counts as
  // SC_KEYMENU, 0xF100.
  if ((id & 0xFFF0) == SC_KEYMENU || (id & 0xFFF0) == SC_HOTKEY)
    if (CWnd* parent = GetParent(); parent && parent->m_hWnd)
      parent->SetFocus();
  // The base class is named explicitly, as the child's own WindowProc would call back here without
  // end.
  QorUiDlgBase::WindowProc(WM_SYSCOMMAND, id, lParam);
}

QorUiChildHandler::QorUiChildHandler(CWnd* parent, CWnd* placeholder)
    : mParent(parent), mPlaceholder(placeholder)
{
}

QorUiChildHandler::~QorUiChildHandler() = default;

bool QorUiChildHandler::prepareChild(QorUiDlgChild* child)
{
  if (!child || child->getTemplateId() == 0 || child->getTemplateId() == UINT(-1) ||
      !child->getApp())
    return false;
  // The switch has to precede Create, which loads the dialog template from the resources.
  const QorRmResourceSwitch resources = resourcesOf(*child);
  // The window is created once; later switches to the same child use it again.
  if (!child->m_hWnd)
    child->Create(child->getTemplateId(), mParent);
  if (child->IsWindowVisible())
    child->ShowWindow(SW_HIDE);
  if (child->GetParent() != mParent)
    setParentWindow(child, mParent);
  if (!(child->GetStyle() & WS_TABSTOP))
    child->ModifyStyle(0, WS_TABSTOP);
  return true;
}

// True only when a new child was brought up. Without one, the old child is shown again with its
// controls refilled, and the result is false.
bool QorUiChildHandler::switchChild(QorUiDlgChild* oldChild, QorUiDlgChild* newChild)
{
  if (!newChild) {
    if (!oldChild)
      return false;
    const QorRmResourceSwitch resources = resourcesOf(*oldChild);
    oldChild->ShowWindow(SW_SHOWNORMAL);
    oldChild->UpdateData(FALSE);
    return false;
  }
  prepareChild(newChild);
  RECT area = {};
  if (mPlaceholder && mPlaceholder->m_hWnd) {
    mPlaceholder->GetWindowRect(&area);
    // The placeholder's rectangle is in screen coordinates, but a child window is placed in its
    // parent's client area: with the client origin at 100, 80, a corner at 120, 110 becomes 20,
    // 30.
    mParent->ScreenToClient(&area);
  }
  // Above the placeholder, which would paint over it.
  ::SetWindowPos(newChild->m_hWnd, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOACTIVATE);
  if (oldChild && oldChild->m_hWnd) {
    const QorRmResourceSwitch resources = resourcesOf(*oldChild);
    // The old child's input is stored before the new child fills its controls below, so data that
    // both use is up to date by then.
    oldChild->UpdateData(TRUE);
    oldChild->ShowWindow(SW_HIDE);
  }
  newChild->ShowWindow(SW_SHOWNORMAL);
  newChild->UpdateData(FALSE);
  return true;
}

CWnd* QorUiChildHandler::setParentWindow(QorUiDlgChild* child, CWnd* newParent)
{
  if (!child || !child->m_hWnd)
    return nullptr;
  // A null parent makes the child a top-level window under the desktop. The result is the former
  // parent.
  return CWnd::FromHandle(::SetParent(child->m_hWnd, newParent ? newParent->m_hWnd : nullptr));
}
