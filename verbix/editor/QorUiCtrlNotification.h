// QorUiCtrlNotification.h - what a control tells its parent window about
// itself: a code and the control, sent as one registered message that the
// receiver turns back into the notification.
#pragma once
#include "KyWinUser.h"

class QorUiCtrlNotification {
public:
  enum Code : int { kChanged = 1, kCurrentCellMoved = 2, kItemInserted = 3, kItemsDeleted = 4 };

  QorUiCtrlNotification(int code, HWND control) : mCode(code), mControl(control) {}
  /// The registered message that carries notifications (the control's id and
  /// the code in the first parameter, its window in the second).
  static UINT message();
  /// The notification a message carries; false for any other message.
  static bool fromMessage(UINT message, WPARAM wParam, LPARAM lParam, QorUiCtrlNotification& out);

  /// Sends it to the control's parent; the parent's answer (0 without one).
  LRESULT notifyWithResult() const;
  /// Sends it to the control's parent, the answer unused.
  void notify() const { notifyWithResult(); }

  int code() const { return mCode; }
  HWND control() const { return mControl; }

private:
  int mCode;
  HWND mControl;
};
