// QorUiWindowGuards.h - guards around the family's modal and modeless
// dialogs: the host's windows usable again after a modal dialog, pointers
// to a modeless dialog cleared when it goes, and the wait cursor.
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
