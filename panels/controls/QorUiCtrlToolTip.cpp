// QorUiCtrlToolTip.cpp - tools registered with the family's tooltip.
#include "QorUiCtrlToolTip.h"

#include <string>

BOOL QorUiCtrlToolTip::addTool(CWnd* control, const char* text)
{
  if (!control || !control->GetSafeHwnd())
    return FALSE;
  const std::string shown = text ? text : control->GetWindowText();
  return AddTool(control, shown.c_str());
}
