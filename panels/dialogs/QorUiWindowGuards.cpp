// QorUiWindowGuards.cpp - modal safety, the hidden dialog, modeless references,
// the wait cursor.
#include "QorUiWindowGuards.h"

#include "KyTcCatalog.h"
#include "KyUiHostWindows.h"
#include "KyWinResources.h"

QorKymoModalSafety::QorKymoModalSafety()
{
  if (CFrameWnd* frame = kyedGetKymoFrame()) {
    mMainWindow = frame->GetSafeHwnd();
    mMainEnabled = IsWindowEnabled(mMainWindow);
  }
  mActiveWindow = GetActiveWindow();
  if (mActiveWindow) {
    mActiveEnabled = IsWindowEnabled(mActiveWindow);
    EnableWindow(mActiveWindow, FALSE);
  }
}

QorKymoModalSafety::~QorKymoModalSafety()
{
  restore();
}

void QorKymoModalSafety::restore()
{
  if (mRestored)
    return;
  mRestored = true;
  if (mActiveWindow && IsWindow(mActiveWindow)) {
    EnableWindow(mActiveWindow, mActiveEnabled);
    SetActiveWindow(mActiveWindow);
  }
  if (mMainWindow && IsWindow(mMainWindow))
    EnableWindow(mMainWindow, mMainEnabled);
  // Enabling the main frame may have enabled the active window with it.
  if (mActiveWindow && IsWindow(mActiveWindow) &&
      bool(IsWindowEnabled(mActiveWindow)) != mActiveEnabled)
    EnableWindow(mActiveWindow, mActiveEnabled);
}

QorHideDialog::QorHideDialog(HWND dialog) : mDialog(dialog)
{
  if (mDialog) {
    HWND parent = GetParent(mDialog);
    EnableWindow(parent, TRUE);
    ShowWindow(mDialog, SW_HIDE);
    SetFocus(parent);
  }
  if (HWND palettes = KyTcUiGetToolPaletteWindow())
    EnableWindow(palettes, FALSE);
}

QorHideDialog::~QorHideDialog()
{
  if (HWND palettes = KyTcUiGetToolPaletteWindow())
    EnableWindow(palettes, TRUE);
  if (!mDialog || !IsWindow(mDialog))
    return;
  ShowWindow(mDialog, SW_SHOW);
  SetFocus(mDialog);
  EnableWindow(GetParent(mDialog), FALSE);
  EnableWindow(mDialog, TRUE);
}

QorUiModelessDlgRefGuard::~QorUiModelessDlgRefGuard()
{
  for (CWnd** variable : mReferences)
    if (variable && *variable == mDialog)
      *variable = nullptr;
}

void QorUiModelessDlgRefGuard::addReference(CWnd** variable)
{
  mReferences.push_back(variable);
}

QorWaitCursor::QorWaitCursor() : mBefore(GetCursor()), mWait(std::make_unique<CWaitCursor>()) {}

QorWaitCursor::~QorWaitCursor()
{
  mWait.reset();
  if (mBefore)
    SetCursor(mBefore);
}
