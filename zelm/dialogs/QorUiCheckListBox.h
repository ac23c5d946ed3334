// QorUiCheckListBox.h - a check list whose box clicks toggle between set and
// clear only, tell the parent at once, and let it ask which item was toggled
// while it handles that notification.
#pragma once
#include "KyAfxControls.h"

class QorUiCheckListBox : public CCheckListBox {
public:
  /// The item whose box is being toggled while the parent handles the
  /// notification; -1 at all other times.
  int toggledItem() const { return mToggledItem; }

  /// A press or double click: a disabled item takes nothing; on an item's box
  /// the check flips and the parent hears CLBN_CHKCHANGE; then the item is
  /// selected as usual.
  void OnLButtonDown(UINT flags, POINT point);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  int mToggledItem = -1;
  /// The message being handled, which OnLButtonDown passes on.
  UINT mMessage = 0;
};
