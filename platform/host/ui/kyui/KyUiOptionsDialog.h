// KyUiOptionsDialog.h - the host's Options dialog: the tabs modules add when
// it opens (messages 14 and 15), OK and Apply taking their values, Cancel
// changing nothing.
#pragma once
#include <string>
#include <vector>

#include "KyUiTabChildDialog.h"

/// What a module is handed with messages 14 and 15: the dialog being opened
/// (or ended), to which it adds its tabs.
class CKyUiTabExtension {
public:
  virtual ~CKyUiTabExtension() = default;
  /// The host's name of the dialog ("OptionsDialog").
  virtual const char* GetDialogName() const = 0;
  /// Adds a tab named `tabName` showing `page` with template `templateId` of
  /// `resources`; false for a missing page or template, or once the dialog runs.
  virtual BOOL AddTab(HINSTANCE resources, UINT templateId, const char* tabName,
                      CNuUiTabChildDialog* page) = 0;
};

/// A module (its file or application name) wants messages 14 and 15 for the
/// host dialog of that name (case ignored); false for an empty name.
bool kyedRegisterExtendedTab(const char* appName, const char* dialogName);
/// The module no longer extends that dialog.
bool kyedRemoveExtendedTab(const char* appName, const char* dialogName);

/// The host's Options dialog ("OptionsDialog"): one tab per page the modules
/// add, with OK, Cancel, Apply and Help.
class CKyUiOptionsDialog : public CKyUiDialog, public CKyUiTabExtension {
  DECLARE_DYNAMIC(CKyUiOptionsDialog)
public:
  explicit CKyUiOptionsDialog(CWnd* parent = nullptr);

  const char* GetDialogName() const override { return "OptionsDialog"; }
  BOOL AddTab(HINSTANCE resources, UINT templateId, const char* tabName,
              CNuUiTabChildDialog* page) override;
  int GetTabCount() const { return static_cast<int>(mTabs.size()); }

  /// Sends message 14 to the modules extending the dialog, runs it, sends them 15.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  struct Tab {
    HINSTANCE resources;
    UINT templateId;
    std::string name;
    CNuUiTabChildDialog* page;
  };
  QorRmDialogTemplate dialogTemplate() const;
  void tellModules(int message);
  bool showTab(int index);
  /// Every tab shown so far takes its values; false when one refused (it comes to the front).
  bool apply();
  std::vector<Tab> mTabs;
  int mActive = -1;
  bool mRunning = false;
};
