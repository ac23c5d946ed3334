// KyUiTabChildDialog.h - a tab that a module adds to a host dialog: a child
// dialog the host shows under its tab, told when the whole dialog is
// confirmed or cancelled.
#pragma once
#include "KyUiDialog.h"

/// A tab of a host dialog. The host makes its window when the tab is first
/// shown; Enter and Esc in it reach the host dialog's OK and Cancel.
class CNuUiTabChildDialog : public CNuUiDialog {
  DECLARE_DYNAMIC(CNuUiTabChildDialog)
public:
  /// `resources` is the module its template comes from; null takes the current one.
  explicit CNuUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

  /// The template the host adds the tab with, and the module it comes from.
  void SetTemplate(HINSTANCE resources, UINT templateId);
  HINSTANCE AppResourceInstance() const override;

  /// The host dialog is confirmed (OK or Apply): the tab takes its controls'
  /// values; false keeps the host dialog open on this tab.
  virtual BOOL OnMainDialogOK();
  /// The host dialog is cancelled: nothing the tab keeps has changed.
  virtual void OnMainDialogCancel() {}
  /// The user leaves the tab for another; false keeps it in front.
  virtual BOOL OnTabChanging() { return TRUE; }

  /// Marks the tab changed (or not), which the host dialog shows on its Apply button.
  void SetDirty(BOOL dirty = TRUE);
  BOOL IsDirty() const { return mDirty; }

  void OnOK() override;
  void OnCancel() override;

private:
  HINSTANCE mResources = nullptr;
  BOOL mDirty = FALSE;
};

/// A tab of the host program: its settings live under the host product's per-user root key.
class CKyUiTabChildDialog : public CNuUiTabChildDialog {
  DECLARE_DYNAMIC(CKyUiTabChildDialog)
public:
  using CNuUiTabChildDialog::CNuUiTabChildDialog;
  std::string AppRootKey() const override;
};
