// QorPanelsDemoOptions.cpp - the demonstration's Options tab.
#include "QorPanelsDemoOptions.h"

#include <memory>
#include <strings.h>

#include "KyAfxControls.h"
#include "KyUiOptionsDialog.h"
#include "KyWinDialog.h"
#include "QorUiPpOptions.h"

namespace {

// Puts a tab into the host's Options dialog and looks after its lifetime. The module registers
// under a module and dialog name, and when the host passes a dialog of that name a new tab object
// is made and handed over. gDemoOptionsTab owns it until the dialog ends or the module
// unregisters.
constexpr const char* kDemoOptionsModule = "QorPanelsDemo";
constexpr const char* kDemoOptionsDialog = "OptionsDialog";
constexpr UINT kDemoOptionsTemplate = 190;
constexpr int kDemoOptionsIcon = 1901;
constexpr UINT kDemoOptionsHelp = 57670;

class QorDemoOptionsTab : public QorUiPpOptions {
public:
  explicit QorDemoOptionsTab(QorAppKpx* application)
      : QorUiPpOptions(application, kDemoOptionsTemplate)
  {
  }
  BOOL OnInitDialog() override
  {
    QorUiPpOptions::OnInitDialog();
    CStatic icon;
    // The CStatic merely borrows the template's control. Without Detach its destructor would
    // destroy the icon window on leaving this function.
    icon.Attach(::GetDlgItem(m_hWnd, kDemoOptionsIcon));
    setStaticIcon(&icon);
    icon.Detach();
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    if (LOWORD(wParam) == kDemoOptionsHelp && HIWORD(wParam) == BN_CLICKED) {
      showHelp();
      return TRUE;
    }
    return QorUiPpOptions::OnCommand(wParam, lParam);
  }
};

std::unique_ptr<QorDemoOptionsTab> gDemoOptionsTab;

} // namespace

void qorDemoRegisterOptionsTab()
{
  kyedRegisterExtendedTab(kDemoOptionsModule, kDemoOptionsDialog);
}

void qorDemoRemoveOptionsTab()
{
  kyedRemoveExtendedTab(kDemoOptionsModule, kDemoOptionsDialog);
  gDemoOptionsTab.reset();
}

void qorDemoAddOptionsTab(QorAppKpx* application, void* dialog)
{
  auto* extension = static_cast<CKyUiTabExtension*>(dialog);
  // The dialog name is compared without regard to case; other dialogs get no tab.
  if (!extension || strcasecmp(extension->GetDialogName(), kDemoOptionsDialog) != 0)
    return;
  gDemoOptionsTab = std::make_unique<QorDemoOptionsTab>(application);
  // AddTab gets a raw pointer, so ownership stays here and a refused tab is freed at once.
  if (!extension->AddTab(kyWinResourceModule(kDemoOptionsModule), kDemoOptionsTemplate, "Panels",
                         gDemoOptionsTab.get()))
    gDemoOptionsTab.reset();
}

void qorDemoEndOptionsTab()
{
  gDemoOptionsTab.reset();
}
