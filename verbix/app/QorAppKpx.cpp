// QorAppKpx.cpp - the plug-in application base: command registration and
// filter, command help and the default context menu.
#include "QorAppKpx.h"

#include <array>
#include <cctype>

#include "KyDbHostApplicationServices.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorRegistryAccess.h"
#include "QorRegistryInfo.h"
#include "QorTextUtils.h"
#include "QorUiCmd.h"
#include "QorUiMenu.h"
#include "QorVerbixApp.h"
#include "QorVerbixServices.h"

KYRX_DEFINE_MEMBERS(QorAppKpx, QorAppOvx, 0, nullptr)
QOR_CLASS_INFO(QorAppKpx, QorAppOvx, gQorVerbixModule, -1, -1);

namespace {

KyEdCommandStack* hostCommandStack()
{
  return KyEdCommandStack::cast(kyrxSysRegistry()->at("KYMO_REGISTERED_COMMANDS"));
}

// A value name no command can carry (the key's default value, or a name with
// blanks) would otherwise fill the filter and shut every command out.
bool canNameCommand(const std::string& name)
{
  if (name.empty())
    return false;
  for (unsigned char c : name)
    if (std::isspace(c) || std::iscntrl(c))
      return false;
  return true;
}

std::string findFile(const std::string& name)
{
  std::array<char, 1024> found{};
  if (kyedFindFile(name.c_str(), found.data(), found.size()) == kKyEdNormal)
    return found.data();
  return {};
}

} // namespace

std::string qorResolveHelpFile(const std::string& moduleFolder, const std::string& helpFile)
{
  if (helpFile.empty())
    return helpFile;
  if (std::string found = findFile(moduleFolder + "Help/" + helpFile); !found.empty())
    return found;
  if (std::string found = findFile(helpFile); !found.empty())
    return found;
  return helpFile;
}

// ---- default context menu ----

QorEdUiContextApp::~QorEdUiContextApp()
{
  if (mMenu)
    DestroyMenu(mMenu);
}

HMENU* QorEdUiContextApp::getMenuContext(const KyRxClass*, const std::vector<KyDbObjectId>&)
{
  mApp->updateDefaultContextMenu();
  const std::unique_ptr<QorUiMenu> menu = mApp->createDefaultContextMenu();
  if (!menu || menu->items().empty())
    return nullptr;
  HMENU handle = menu->createHandle();
  if (!handle)
    return nullptr;
  if (mMenu)
    DestroyMenu(mMenu);
  mMenu = handle;
  return &mMenu;
}

void QorEdUiContextApp::onCommand(std::uint32_t id)
{
  mApp->dispatchContextCommand(id);
}

// ---- application base ----

QorAppKpx::QorAppKpx(const char* name, KyModuleHandle moduleHandle, void* extensionModule,
                     const char* resourceLibraryName)
    : QorAppOvx(name, moduleHandle, extensionModule, resourceLibraryName)
{
  mCommandGroups.reserve(8);
}

QorAppKpx::~QorAppKpx() = default;

void QorAppKpx::getRegistryFamilyKey(std::string& family, int& familyKey) const
{
  family = "QOR";
  familyKey = 12;
}

std::string QorAppKpx::registryRootKey() const
{
  return kyrxProductKey();
}

int QorAppKpx::beforeInitApplication()
{
  readCommandFilter();
  addCommandGroups();
  registerCommands();
  registerStyleDictionaries();
  return 0;
}

int QorAppKpx::beforeUnload()
{
  unregisterStyleDictionaries();
  unregisterCommands();
  deleteCommandGroups();
  return 0;
}

int QorAppKpx::loadDrawingSetUp()
{
  setCommandHelp();
  return 0;
}

void QorAppKpx::addCommandGroup(std::unique_ptr<QorUiCmd> group)
{
  if (!group)
    return;
  group->setApplication(this);
  mCommandGroups.push_back(std::move(group));
}

bool QorAppKpx::isCommandAllowed(const char* globalName) const
{
  return mCommandFilter.empty() || (globalName && mCommandFilter.contains(globalName));
}

void QorAppKpx::readCommandFilter()
{
  QorRegistryInfo* loaders = loadersRegistryInfo();
  if (!loaders)
    return;
  const KyRegKeyPtr loaderKey(loaders->openKey("", KEY_READ));
  if (!loaderKey)
    return;
  const QorRegistryAccess commands(loaderKey.get(), "Commands");
  std::string name;
  DWORD type = 0;
  for (DWORD i = 0; commands.isOpen() && commands.enumValue(i, name, type); ++i) {
    if (canNameCommand(name))
      mCommandFilter.insert(name);
    else
      qorPrintMessage(qorVerbixAppName(), 11700, appName().c_str(), name.c_str());
  }
}

Kymo::ErrorStatus QorAppKpx::registerCommands()
{
  KyEdCommandStack* stack = hostCommandStack();
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  if (!stack || !manager)
    return Kymo::eInvalidInput;
  for (const std::unique_ptr<QorUiCmd>& group : mCommandGroups) {
    group->registerCommands(stack, appName().c_str());
    manager->addGroup(group.get());
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorAppKpx::unregisterCommands()
{
  KyEdCommandStack* stack = hostCommandStack();
  if (!stack)
    return Kymo::eInvalidInput;
  return stack->removeGroup(appName().c_str());
}

void QorAppKpx::deleteCommandGroups()
{
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  while (!mCommandGroups.empty()) {
    if (manager)
      manager->removeGroup(mCommandGroups.back().get());
    mCommandGroups.pop_back();
  }
  mCommandGroups.shrink_to_fit();
}

bool QorAppKpx::dispatchContextCommand(unsigned commandIndex)
{
  for (const std::unique_ptr<QorUiCmd>& group : mCommandGroups)
    if (group->onContextMenuCommand(commandIndex))
      return true;
  return false;
}

// ---- help ----

void QorAppKpx::getHelpFiles(std::string& helpFile, std::string& secondHelpFile) const
{
  helpFile = mHelpFile;
  secondHelpFile = mSecondHelpFile;
  QorAppOvx* verbix = qorFindApp(qorVerbixAppName());
  QorRegistryInfo* user = verbix ? verbix->userRegistryInfo() : nullptr;
  if (user) {
    user->setUseProfile(true);
    if (helpFile.empty())
      helpFile = user->getString("General", "HelpFile", helpFile.c_str(), false);
    const KyRegKeyPtr profile(user->openProfileKey(KEY_READ));
    int useHostHelp = 0;
    if (profile) {
      const QorRegistryAccess general(profile.get(), "General");
      DWORD size = 0;
      if (general.isOpen() && general.valueType("UseKymoHelpFile", size) == REG_DWORD)
        useHostHelp = static_cast<int>(general.getDword("UseKymoHelpFile"));
    }
    if (useHostHelp != 0 || helpFile.empty())
      helpFile = hostApplicationServices()->helpFile();
  }
  helpFile = qorResolveHelpFile(moduleFolder(), helpFile);
}

void QorAppKpx::setHelpFiles(const std::string& helpFile, const std::string& secondHelpFile)
{
  if (helpFile != mHelpFile) {
    mHelpFile = qorResolveHelpFile(moduleFolder(), helpFile);
    if (unregisterCommands() == Kymo::eOk)
      registerCommands();
  }
  if (secondHelpFile != mSecondHelpFile)
    mSecondHelpFile = qorResolveHelpFile(moduleFolder(), secondHelpFile);
}

void QorAppKpx::setCommandHelp()
{
  std::string helpFile;
  std::string secondHelpFile;
  getHelpFiles(helpFile, secondHelpFile);
  if (helpFile.empty())
    return;
  if (QorAppOvx* core = qorFindApp("QorCore40"))
    if (QorRegistryInfo* machine = core->machineRegistryInfo();
        machine && machine->getDword("Preferences", "NoContextHelp", 0, false) != 0)
      return;
  KyEdCommandStack* stack = hostCommandStack();
  if (!stack)
    return;
  std::string prefix;
  helpIdPrefix(prefix);
  for (const KyEdCommand* command : stack->commands(appName())) {
    const std::string topic = prefix + command->globalName;
    kyedSetFunHelp(command->globalName.c_str(), helpFile.c_str(), topic.c_str(), 0);
    kyedSetFunHelp(command->localName.c_str(), helpFile.c_str(), topic.c_str(), 0);
  }
}

// ---- default context menu ----

void QorAppKpx::addDefaultContextMenu()
{
  if (!createDefaultContextMenu())
    return;
  auto context = std::make_unique<QorEdUiContextApp>(this);
  std::string name;
  getAppName(name);
  if (kyedAddDefaultContextMenu(context.get(), appId(), name.c_str()) != 0)
    mDefaultContext = std::move(context);
}

void QorAppKpx::removeDefaultContextMenu()
{
  if (!mDefaultContext)
    return;
  kyedRemoveDefaultContextMenu(mDefaultContext.get());
  mDefaultContext.reset();
}
