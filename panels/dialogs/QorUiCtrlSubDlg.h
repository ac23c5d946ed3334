// QorUiCtrlSubDlg.h - a placeholder control on a dialog where a child dialog
// shows: the child goes to the placeholder's corner and either the host
// dialog grows to fit it or the child is sized to the placeholder.
#pragma once
#include "KyAfxControls.h"
#include "KyAfxWnd.h"

class QorUiCtrlSubDlg : public CButton {
public:
  enum FitMode { kGrowHost = 1, kSizeChild = 2 };

  CWnd* subDialog() const { return mChild; }
  void setFitMode(int mode) { mFitMode = mode; }
  void setPlaceholderRect(const RECT& rect) { mPlaceholder = rect; }
  /// In the parent's client coordinates; taken from the control the first
  /// time it is asked while still empty.
  RECT placeholderRect();
  /// The placeholder shrunk by the four margins.
  void setMargins(int left, int top, int right, int bottom);
  /// Hides the child shown before and shows `child` in the placeholder
  /// (null: none), then fits; nothing when it is already the one shown.
  void setSubDialog(CWnd* child);

private:
  bool usable() const;
  void fit();
  void growHost();
  void sizeChild();

  CWnd* mChild = nullptr; // not ours
  int mFitMode = kGrowHost;
  RECT mPlaceholder = {0, 0, 0, 0};
  SIZE mGrowth = {0, 0}; // what the host was grown by so far
};
