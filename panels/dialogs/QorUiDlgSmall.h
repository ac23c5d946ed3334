// QorUiDlgSmall.h - small dialogs used across the family: the folder chooser
// and the progress window of a long operation, which the user may cancel.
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
