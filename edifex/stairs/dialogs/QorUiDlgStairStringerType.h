// QorUiDlgStairStringerType.h - the small pickers of a stringer's type and
// of its anchor: a radio group whose buttons each set one code. A code the
// group has no button for selects none, and OK keeps it.
#pragma once
#include <span>

#include "QorUiDlgBase.h"

/// A radio button of a picker and the code it sets.
struct QorStairCodeButton {
  int control;
  int value;
};

class QorUiDlgStairCodePicker : public QorUiDlgBase {
public:
  /// The chosen code; its button selected, or the selection kept for a
  /// code without one.
  void setValue(int value);
  int value() const { return mValue; }
  /// The selected button's place in the group, -1 for none.
  int radioIndex() const { return mRadioIndex; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
  /// `buttons` in group order, the first one the group's.
  QorUiDlgStairCodePicker(UINT templateId, CWnd* parent,
                          std::span<const QorStairCodeButton> buttons);

private:
  std::span<const QorStairCodeButton> mButtons;
  int mValue = 1;
  int mRadioIndex = -1;
};

class QorUiDlgStairStringerType : public QorUiDlgStairCodePicker {
public:
  static constexpr UINT kTemplate = 2002;
  static constexpr int kSaddled = 2959, kHoused = 2934;
  explicit QorUiDlgStairStringerType(CWnd* parent = nullptr);
};

class QorUiDlgStairStringerAnchorType : public QorUiDlgStairCodePicker {
public:
  static constexpr UINT kTemplate = 2001;
  static constexpr int kLeft = 2894, kRight = 2895, kCentre = 2893;
  explicit QorUiDlgStairStringerAnchorType(CWnd* parent = nullptr);
};
