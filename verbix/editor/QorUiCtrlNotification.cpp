// QorUiCtrlNotification.cpp - sending a control's notification to its parent.
#include "QorUiCtrlNotification.h"

UINT QorUiCtrlNotification::message()
{
  return RegisterWindowMessage("QorUiCtrlNotification");
}

bool QorUiCtrlNotification::fromMessage(UINT received, WPARAM wParam, LPARAM lParam,
                                        QorUiCtrlNotification& out)
{
  if (received != message())
    return false;
  out = QorUiCtrlNotification(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
  return true;
}

LRESULT QorUiCtrlNotification::notifyWithResult() const
{
  HWND parent = mControl ? GetParent(mControl) : nullptr;
  if (!parent)
    return 0;
  const WPARAM wParam =
      MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(mControl)), static_cast<WORD>(mCode));
  return SendMessage(parent, message(), wParam, reinterpret_cast<LPARAM>(mControl));
}
