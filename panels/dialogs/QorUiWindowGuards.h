// QorUiWindowGuards.h - guards around the family's modal and modeless
// dialogs: the host's windows usable again after a modal dialog, a dialog
// out of the way while the user picks in the drawing, pointers to a
// modeless dialog cleared when it goes, and the wait cursor.
#pragma once
#include <memory>
#include <vector>

#include "KyAfxFrame.h"

#include "KyAfxWnd.h"

/// Disables the active window for the scope of a modal dialog and puts it,
/// and the host's main frame, back as they were.
class QorKymoModalSafety {
public:
  QorKymoModalSafety();
  virtual ~QorKymoModalSafety();
  QorKymoModalSafety(const QorKymoModalSafety&) = delete;
  QorKymoModalSafety& operator=(const QorKymoModalSafety&) = delete;

  /// Once only; the destructor runs it when nobody did.
  void restore();

private:
  HWND mMainWindow = nullptr;
  bool mMainEnabled = false;
  HWND mActiveWindow = nullptr;
  bool mActiveEnabled = false;
  bool mRestored = false;
};

/// Hides a dialog for its scope so that the user can pick in the drawing:
/// the dialog's parent takes the focus and the host's tool palettes take no
/// input meanwhile. With no dialog only the tool palettes are switched.
class QorHideDialog {
public:
  explicit QorHideDialog(HWND dialog);
  virtual ~QorHideDialog();
  QorHideDialog(const QorHideDialog&) = delete;
  QorHideDialog& operator=(const QorHideDialog&) = delete;

private:
  HWND mDialog;
};

/// Clears, when it goes, every registered pointer that still points at the
/// guarded dialog.
class QorUiModelessDlgRefGuard {
public:
  explicit QorUiModelessDlgRefGuard(CWnd* dialog) : mDialog(dialog) {}
  virtual ~QorUiModelessDlgRefGuard();
  QorUiModelessDlgRefGuard(const QorUiModelessDlgRefGuard&) = delete;
  QorUiModelessDlgRefGuard& operator=(const QorUiModelessDlgRefGuard&) = delete;

  void addReference(CWnd** variable);

private:
  CWnd* mDialog;
  std::vector<CWnd**> mReferences;
};

/// The wait cursor for its scope; the cursor shown before it comes back.
class QorWaitCursor {
public:
  QorWaitCursor();
  virtual ~QorWaitCursor();
  QorWaitCursor(const QorWaitCursor&) = delete;
  QorWaitCursor& operator=(const QorWaitCursor&) = delete;

private:
  HCURSOR mBefore;
  std::unique_ptr<CWaitCursor> mWait;
};
