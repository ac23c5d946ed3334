// QorDlgItems.h - a dialog's controls enabled, hidden or made three-state by
// their id; a dialog without such a control is left as it is.
#pragma once
#include "KyAfxWnd.h"

/// Enables the control when `enable` is true, disables it otherwise.
void qorEnableDlgItem(CWnd* dialog, int id, bool enable);
/// Hides the control when `hide` is true, shows it otherwise.
void qorHideDlgItem(CWnd* dialog, int id, bool hide);
/// Turns a check box three-state (state 2 shows indeterminate), or back to two states.
void qorSetThreeState(CWnd* dialog, int id, bool threeState);
