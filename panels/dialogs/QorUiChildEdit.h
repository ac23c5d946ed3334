// QorUiChildEdit.h - a plain edit control that gives the keyboard back to
// its parent on Enter or Esc: lists edit a label in one and end the edit
// when their own window takes the focus again.
#pragma once
#include "KyAfxControls.h"

class QorUiChildEdit : public CEdit {
public:
  /// Enter and Esc go no further than the edit: the parent takes the focus.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
