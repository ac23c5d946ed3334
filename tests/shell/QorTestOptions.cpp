// QorTestOptions.cpp - a module for the host program's tests: adds two tabs to
// the host's Options dialog each time it opens, the first keeping a name (never an empty
// one) and a switch in the settings when the dialog is confirmed.
#include <memory>
#include <strings.h>

#include "KyDbHostApplicationServices.h"
#include "KyRxEntryPoint.h"
#include "KyUiOptionsDialog.h"
#include "KyWinDialog.h"
#include "KyWinRegistry.h"

namespace {

constexpr const char* kDialog = "OptionsDialog";

/// The tab: its values are read from the settings when it is shown and written when it is saved.
class TestSettingsTab : public CKyUiTabChildDialog {
public:
  BOOL OnInitDialog() override
  {
    load();
    // Filling the controls is no change of the user's.
    mLoading = true;
    const BOOL result = CKyUiTabChildDialog::OnInitDialog();
    mLoading = false;
    return result;
  }
  void DoDataExchange(CDataExchange* dx) override
  {
    DDX_Text(dx, 1201, mName);
    if (dx->m_bSaveAndValidate && mName.empty()) {
      AfxMessageBox("A name is needed.", MB_ICONWARNING);
      dx->Fail();
    }
    DDX_Check(dx, 1202, mSnap);
    if (dx->m_bSaveAndValidate)
      save();
  }

  /// Left with an empty name, the tab stays in front.
  BOOL OnTabChanging() override
  {
    char name[8] = "";
    ::GetDlgItemText(m_hWnd, 1201, name, sizeof name);
    return name[0] != 0;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    if (LOWORD(wParam) == 1201 && HIWORD(wParam) == EN_CHANGE && !mLoading)
      SetDirty();
    return CKyUiTabChildDialog::OnCommand(wParam, lParam);
  }

private:
  static std::string key() { return hostApplicationServices()->userProductRootKey() + "\\QorTest"; }
  void load()
  {
    HKEY open = nullptr;
    if (kyRegOpenKey(HKEY_CURRENT_USER, key().c_str(), KEY_READ, &open) != ERROR_SUCCESS)
      return;
    char name[256] = "";
    DWORD size = sizeof name - 1, snap = 0, snapSize = sizeof snap;
    if (kyRegQueryValue(open, "Name", nullptr, reinterpret_cast<BYTE*>(name), &size) ==
        ERROR_SUCCESS)
      mName = name;
    if (kyRegQueryValue(open, "Snap", nullptr, reinterpret_cast<BYTE*>(&snap), &snapSize) ==
        ERROR_SUCCESS)
      mSnap = static_cast<int>(snap);
    kyRegCloseKey(open);
  }
  void save() const
  {
    HKEY open = nullptr;
    if (kyRegCreateKey(HKEY_CURRENT_USER, key().c_str(), KEY_ALL_ACCESS, &open) != ERROR_SUCCESS)
      return;
    const DWORD snap = static_cast<DWORD>(mSnap);
    kyRegSetValue(open, "Name", REG_SZ, reinterpret_cast<const BYTE*>(mName.c_str()),
                  static_cast<DWORD>(mName.size() + 1));
    kyRegSetValue(open, "Snap", REG_DWORD, reinterpret_cast<const BYTE*>(&snap), sizeof snap);
    kyRegCloseKey(open);
  }
  std::string mName;
  int mSnap = 0;
  bool mLoading = false;
};

std::unique_ptr<TestSettingsTab> gTab;
std::unique_ptr<CKyUiTabChildDialog> gMore; // a second tab that keeps nothing

int addTab(CKyUiTabExtension* dialog)
{
  if (!dialog || strcasecmp(dialog->GetDialogName(), kDialog) != 0)
    return 0;
  gTab = std::make_unique<TestSettingsTab>();
  if (!dialog->AddTab(kyWinResourceModule("QorUiTest"), 120, "Test", gTab.get()))
    gTab.reset();
  gMore = std::make_unique<CKyUiTabChildDialog>();
  if (!dialog->AddTab(kyWinResourceModule("QorUiTest"), 121, "More", gMore.get()))
    gMore.reset();
  return 0;
}

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  switch (message) {
  case KyRx::kInitAppMsg:
    kyedRegisterExtendedTab("QorTestOptions.kpx", kDialog);
    break;
  case KyRx::kUnloadAppMsg:
    kyedRemoveExtendedTab("QorTestOptions.kpx", kDialog);
    gTab.reset();
    gMore.reset();
    break;
  case KyRx::kInitDialogMsg:
    addTab(static_cast<CKyUiTabExtension*>(packet));
    break;
  case KyRx::kEndDialogMsg:
    gTab.reset();
    gMore.reset();
    break;
  default:
    break;
  }
  return KyRx::kRetOK;
}
