// KyUiDialog.h - the host's dialog bases: dialogs that remember their
// position and size under a dialog name in the current profile's settings,
// and lay their controls out again by rules when they are resized.
#pragma once
#include <map>
#include <string>

#include "KyAfxWnd.h"

/// How a control follows a change of its dialog's size (SetControlProperty).
inline constexpr DWORD NUUI_MOVE_X = 0x01;
inline constexpr DWORD NUUI_MOVE_Y = 0x02;
inline constexpr DWORD NUUI_SIZE_X = 0x10;
inline constexpr DWORD NUUI_SIZE_Y = 0x20;

/// The shared library's dialog: a dialog name, pixel data (its window
/// rectangle) kept in the settings, and resizing rules for its controls.
class CNuUiDialog : public CDialog {
  DECLARE_DYNAMIC(CNuUiDialog)
public:
  explicit CNuUiDialog(UINT templateId, CWnd* parent = nullptr);

  /// The name the dialog's pixel data is kept under; empty keeps none.
  void SetDialogName(const char* name) { mName = name ? name : ""; }
  const std::string& GetDialogName() const { return mName; }
  /// On: the stored rectangle is restored when the dialog opens and stored when it ends.
  void SetPersistency(bool on) { mPersistent = on; }
  bool GetPersistency() const { return mPersistent; }
  /// The rectangle stored for the dialog name (screen pixels); false when none is.
  BOOL GetPixelData(RECT* rect) const;
  /// Stores the window rectangle under the dialog name; false without a name or window.
  BOOL StorePixelData();
  /// The control moves (NUUI_MOVE_X/Y) or stretches (NUUI_SIZE_X/Y) by
  /// `percent` of the dialog's change in size; false for an unknown control.
  BOOL SetControlProperty(int id, DWORD flags, int percent = 100);

  virtual HWND AppMainWindow() const { return nullptr; }
  /// The module the template comes from: the current one unless a derived dialog says.
  virtual HINSTANCE AppResourceInstance() const { return AfxGetResourceHandle(); }
  /// The per-user key the settings are kept under (HKEY_CURRENT_USER); the
  /// shared library knows no product, so its dialogs keep nothing.
  virtual std::string AppRootKey() const;
  /// The settings key of the dialog's pixel data: below the current profile's
  /// "Dialogs" key (see the profiles key of AppRootKey).
  std::string PixelDataKey() const;

  INT_PTR DoModal() override;
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  struct Rule {
    DWORD flags;
    int percent;
    RECT start;      // the control, in client coordinates, when the rule was set
    SIZE dialogSize; // the client size then
  };
  void layOut();
  std::string mName;
  bool mPersistent = true;
  std::map<int, Rule> mRules;
};

/// The host program's dialog: its settings live under the host product's per-user root key.
class CKyUiDialog : public CNuUiDialog {
  DECLARE_DYNAMIC(CKyUiDialog)
public:
  using CNuUiDialog::CNuUiDialog;
  std::string AppRootKey() const override;
};

/// The current profile's name: the default value of "<root>\Profiles"; empty when none is set.
std::string kyUiCurrentProfile(const std::string& rootKey);
