// QorUiDlgSmall.h - small dialogs used across the family: the folder chooser,
// the progress window of a long operation, which the user may cancel, and
// the pop-up part of a drop-down button.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "QorRmWindows.h"

/// Chooses a folder in the system's folder browser, starting at a folder given.
class QorUiDlgPathBrowser {
public:
  QorUiDlgPathBrowser(CWnd* owner, const char* title);
  /// The folder the browser starts at; separators at its end are dropped.
  void setInitialPath(const std::string& path);
  /// IDOK with the chosen folder, IDCANCEL when the user chose none.
  int DoModal();
  const std::string& getPath() const { return mPath; }

private:
  CWnd* mOwner;
  std::string mTitle;
  std::string mInitialPath;
  std::string mPath;
};

/// A modeless window showing how far an operation is, its owner disabled
/// meanwhile; Cancel only marks the operation cancelled.
class QorUiDlgProgressCancel : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22875;
  static constexpr int kBar = 22834;
  static constexpr int kText = 23097;
  QorUiDlgProgressCancel();
  ~QorUiDlgProgressCancel() override;

  /// The operation counts from 0 to `upper`.
  void setRange(int upper);
  /// Opens the window under the parent's top-level window, which is disabled
  /// until the window goes; false (the owner as it was) when it can't be made.
  bool create(CWnd* parent);
  void setCaption(const char* text);
  void setText(const char* text);
  /// The bar shows the share of the range done.
  void setPosition(int value);
  /// Lets the user act (Cancel), then shows the position.
  void stepTo(int value);
  /// Whether the user cancelled since the last question.
  bool isCancelled();
  BOOL DestroyWindow() override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override { mCancelled = true; }

private:
  void pump();
  CProgressCtrl mBar;
  bool mCancelled = false;
  int mLower = 0;
  int mUpper = 100;
  int mStep = 1;
  HWND mDisabledOwner = nullptr;
};

/// The pop-up a drop-down button shows under itself: it stays on screen,
/// takes the keyboard, and closes on Escape, Alt+Down, F4, OK (which tells
/// the button with an Enter) or when another window takes over.
class QorUiDlgDropdown : public QorRmCDialog {
public:
  QorUiDlgDropdown();
  /// The template comes from the resources of `resourceModule`, the panels' without one.
  QorUiDlgDropdown(HWND owner, UINT templateId, const char* resourceModule = nullptr);
  void setOwner(HWND owner) { mOwner = owner; }
  HWND getOwner() const { return mOwner; }
  void setOwnerText(const char* text);
  /// Shows the pop-up top-most at x, y with the focus on its first control.
  void showAt(int showCmd, int x, int y);
  void hidePopup();
  /// Makes the pop-up's window for a combo box whose drop-down part it is;
  /// the combo becomes its owner. False leaves the combo without one.
  virtual BOOL createForCombo(CWnd* combo);
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override { hidePopup(); }

private:
  bool closesOnKey(const MSG& msg) const;
  void keepOnScreen();
  void onActivate(WPARAM state, HWND other);
  HWND mOwner = nullptr;
  int mX = 0;
  int mY = 0;
};
