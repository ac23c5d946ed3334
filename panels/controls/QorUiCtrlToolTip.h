// QorUiCtrlToolTip.h - the tooltip of the family's dialogs and worksheets:
// controls registered as tools with their own text or their window text.
#pragma once

#include "KyAfxControls.h"

class QorUiCtrlToolTip : public CToolTipCtrl {
public:
  /// The control becomes a tool of the tooltip, showing `text`, or without
  /// one the control's window text as it is now. FALSE for a null control.
  BOOL addTool(CWnd* control, const char* text = nullptr);
};
