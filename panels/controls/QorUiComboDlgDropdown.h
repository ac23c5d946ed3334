// QorUiComboDlgDropdown.h - a combo box whose drop-down part is a small
// modeless dialog instead of a list: a click, Alt+Down or F4 shows the
// dialog under the box or hides it again, giving the box back the keyboard.
#pragma once
#include <memory>

#include "KyAfxControls.h"

class QorUiDlgDropdown;
struct CRuntimeClass;

class QorUiComboDlgDropdown : public CComboBox {
public:
  QorUiComboDlgDropdown() = default;
  /// A dialog of the class, made and kept by the box, when it is a drop-down dialog.
  explicit QorUiComboDlgDropdown(const CRuntimeClass* dialogClass);
  ~QorUiComboDlgDropdown() override;

  /// The caller's dialog; the box does not delete it.
  QorUiDlgDropdown* setDropdown(QorUiDlgDropdown* dialog);
  QorUiDlgDropdown* dropdown() const { return mDialog; }
  /// Shows the dialog at the box's bottom-left corner, or hides it and
  /// focuses the box.
  void toggleDropdown();

  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  bool createDialogWindow();
  void onKillFocus(HWND to);
  QorUiDlgDropdown* mDialog = nullptr;
  std::unique_ptr<QorUiDlgDropdown> mOwned;
};
