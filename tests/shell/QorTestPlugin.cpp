// QorTestPlugin.cpp - a plug-in module for the host program's tests, built on
// the command module as the family's plug-ins are: a command group with two
// commands that send text, one that asks each prompt kind, one that
// manages mass-element styles on the command line and one that zooms to
// selected objects, a menu for
// selected entities and a default menu, whose items send command text to the
// current document.
#include <cstdlib>
#include <memory>

#include "KyDbHostApplicationServices.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "QorAppKpx.h"
#include "QorCommandSending.h"
#include "QorCoreServices.h"
#include "QorKymoSelSet.h"
#include "QorTestPrompts.h"
#include "QorTestStyles.h"
#include "QorUiCmd.h"
#include "QorVerbixServices.h"
#include "QorZoomToObjects.h"

namespace {

KyModuleHandle gModule = nullptr;

enum TextId : unsigned {
  kSendName = 1,
  kCountName = 2,
  kVersionText = 3,
  kListText = 4,
  kPromptsName = 5,
  kStylesName = 6,
  kZoomName = 7
};
enum ItemId : unsigned { kVersionItem = 10, kListItem = 11 };

std::unique_ptr<QorUiMenu> menuWith(const char* text, unsigned id)
{
  auto menu = std::make_unique<QorUiMenu>();
  QorUiMenuItem item;
  item.text = text;
  item.id = id;
  menu->append(std::move(item));
  return menu;
}

/// Zooms to the selected objects through the command module, as a module's
/// command would; prints the status it gets.
void zoomToSelected()
{
  QorKymoSelSet selection;
  if (selection.select(nullptr) != QorKymoSelSet::kOk)
    return;
  std::vector<KyDbObjectId> ids;
  selection.getObjectIds(ids);
  QorZoomToObjects zoom(hostApplicationServices()->workingDatabase());
  kyutPrintf("\nZoom to objects: %d.", static_cast<int>(zoom.zoomToObjects(ids)));
}

class QorTestPluginCmd : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack*, const char*) override
  {
    addCommand(
        "QorTestSend", kSendName, [] { qorSendCommandString("QorVersion", false); }, KyEd::kModal);
    addCommand(
        "QorTestCount", kCountName, [] { kyutPrintf("\nCounted."); }, KyEd::kModal);
    addCommand("QorTestPrompts", kPromptsName, qorTestAskEachPrompt, KyEd::kModal);
    addCommand("QorTestMassElemStyles", kStylesName, qorTestManageMassElemStyles, KyEd::kModal);
    addCommand("QorTestZoomToObjects", kZoomName, zoomToSelected, KyEd::kModal);
  }
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass*, const KyDbObjectIdArray&) override
  {
    return menuWith("Listing", kListItem);
  }
  bool onContextMenuCommand(unsigned id) override
  {
    if (id == kVersionItem)
      return sendCommandString(kVersionText, false);
    if (id == kListItem)
      return sendCommandString(kListText, false);
    return false;
  }
};

class QorTestPlugin : public QorAppKpx {
public:
  QorTestPlugin() : QorAppKpx("QorTestPlugin", gModule, nullptr, QOR_TEST_PLUGIN_TEXTS) {}
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    apps.push_back("QorVerbix40");
  }
  int createServices() override
  {
    if (int result = QorCoreServices::acquire(this); result != 0)
      return result;
    return QorVerbixServices::create(this);
  }
  void destroyServices() override
  {
    QorVerbixServices::destroy(this);
    QorCoreServices::release(this);
  }
  void addCommandGroups() override { addCommandGroup(std::make_unique<QorTestPluginCmd>()); }
  // Counting is refused while an edit runs, as a module's own edit commands are.
  bool isModuleEditCommand(const std::string& globalName, bool editingInProgress,
                           bool* refuse) override
  {
    if (globalName != "QORTESTCOUNT")
      return false;
    *refuse = editingInProgress;
    return true;
  }
  std::unique_ptr<QorUiMenu> createDefaultContextMenu() override
  {
    return menuWith("Version", kVersionItem);
  }
  // QOR_TEST_PLUGIN_FAIL makes the start-up fail after the commands are registered.
  int initApplication() override
  {
    if (std::getenv("QOR_TEST_PLUGIN_FAIL"))
      return KyRx::kRetError;
    addDefaultContextMenu();
    return 0;
  }
  int unloadApplication() override
  {
    removeDefaultContextMenu();
    return 0;
  }
};

std::unique_ptr<QorTestPlugin> gApp;

struct Lifetime {
  Lifetime()
  {
    gModule = kyModuleHandleOf(&gModule);
    gApp = std::make_unique<QorTestPlugin>();
  }
  ~Lifetime() { gApp.reset(); }
} gLifetime;

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  return static_cast<KyRx::AppRetCode>(gApp->messageHandler(message, packet));
}
