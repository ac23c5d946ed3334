// QorVerbixApp.cpp - the command module's application object, its start
// routine and its entry point.
#include "QorVerbixApp.h"

#include <memory>

#include "KyDbHostApplicationServices.h"
#include "KyRxClass.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "QorClassInfoRecord.h"
#include "QorCoreDocumentReactor.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDocumentData.h"
#include "QorEdUiContext.h"
#include "QorLayerKeyAPI.h"
#include "QorRegistryInfo.h"
#include "QorResourceManager.h"
#include "QorStyleRegister.h"
#include "QorUiCmdCourtesyMessages.h"
#include "QorUiCmdLayers.h"
#include "QorUiCmdObjRelGraph.h"
#include "QorUiCmdVersionInfo.h"
#include "QorUiPromptDynamic.h"
#include "QorVerbixServices.h"

// Keeps the module's single application object alive from library attach to detach and passes the
// host's messages to it through the entry point. The object's overrides set up services, command
// groups, style dictionaries and drawing hooks, and their counterparts take these down again. Two
// dialog position settings are held as cached values that `initApplication` fills from the
// registry; later reads choose between the cache and the registry. Functions outside the class
// reach the object through `qorVerbixApp`, which gives null outside its lifetime.
KYRX_DEFINE_MEMBERS(QorVerbixApp, QorAppKpx, 0, nullptr)

KyModuleHandle gQorVerbixModule = nullptr;

QOR_CLASS_INFO(QorVerbixApp, QorAppKpx, gQorVerbixModule, -1, -1);

namespace {

std::unique_ptr<QorVerbixApp> gVerbixApp;

// The library's start and stop: the application object lives from attach to detach.
struct LibraryLifetime {
  LibraryLifetime()
  {
    // The handle must be set before the next line, which passes it to the application's
    // constructor.
    gQorVerbixModule = kyModuleHandleOf(&gQorVerbixModule);
    gVerbixApp = std::make_unique<QorVerbixApp>(gQorVerbixModule, nullptr);
  }
  ~LibraryLifetime()
  {
    // The application goes first, so the module handle is still set while its destructor runs.
    gVerbixApp.reset();
    gQorVerbixModule = nullptr;
  }
};
// Defined after `gVerbixApp` in the same file, so it is constructed later and destroyed earlier;
// the pointer is therefore valid in both its constructor and destructor.
LibraryLifetime gLifetime;

// ---- dialog positions ----

struct PositionSetting {
  const char* valueName;
  int cached = 0;
};
PositionSetting gCommonPosition{"UseCommonPositionForSimilarDialogs"};
PositionSetting gCommonViewerPosition{"UseCommonViewerPositionForSimilarDialogs"};

constexpr const char* kMachineSection = "Preferences";

std::string userSection()
{
  // Gives `Preferences\QorVerbix40`, a section of the module's own below the one used for the
  // machine settings.
  return std::string(kMachineSection) + "\\" + qorVerbixAppName();
}

int readPosition(const PositionSetting& setting)
{
  QorVerbixApp* app = qorVerbixApp();
  if (!app)
    return 1;
  int value = 1;
  // The machine value, or 1 without a machine registry, is handed to the user lookup as its
  // default, so a user's own value takes precedence. Without a user registry the machine value
  // stands.
  if (QorRegistryInfo* machine = app->machineRegistryInfo())
    value = machine->getDword(kMachineSection, setting.valueName, 1, true);
  if (QorRegistryInfo* user = app->userRegistryInfo()) {
    user->setUseProfile(true);
    value = user->getDword(userSection(), setting.valueName, value, true);
  }
  return value;
}

int usePosition(PositionSetting& setting, bool fromRegistry)
{
  return fromRegistry ? readPosition(setting) : setting.cached;
}

void setPosition(PositionSetting& setting, int value, bool cache, bool write)
{
  // Caching and writing are independent: the cache is updated even when there is no application or
  // user registry to write to.
  if (cache)
    setting.cached = value;
  QorVerbixApp* app = qorVerbixApp();
  QorRegistryInfo* user = app ? app->userRegistryInfo() : nullptr;
  if (!write || !user)
    return;
  user->setUseProfile(true);
  user->setDword(userSection(), setting.valueName, value);
}

} // namespace

QorVerbixApp* qorVerbixApp()
{
  return gVerbixApp.get();
}

const std::string& qorVerbixAppName()
{
  // A function-local static is built on first use, so it is ready when the application is
  // constructed during static initialization. It is complete before `gLifetime` is, and so
  // outlives it at shutdown.
  static const std::string name = "QorVerbix40";
  return name;
}

std::string qorVerbixText(unsigned id)
{
  std::string loaded;
  QorResourceManager::loadString(loaded, qorVerbixAppName(), id);
  return loaded;
}

int useCommonDialogPosition(bool fromRegistry)
{
  return usePosition(gCommonPosition, fromRegistry);
}
int useCommonViewerDialogPosition(bool fromRegistry)
{
  return usePosition(gCommonViewerPosition, fromRegistry);
}
void setUseCommonDialogPosition(int value, bool cache, bool write)
{
  setPosition(gCommonPosition, value, cache, write);
}
void setUseCommonViewerDialogPosition(int value, bool cache, bool write)
{
  setPosition(gCommonViewerPosition, value, cache, write);
}

bool qorUseCommonSettings(int fromRegistry)
{
  return useCommonDialogPosition(fromRegistry != 0) != 0;
}
bool qorUseCommonViewerSettings(int fromRegistry)
{
  return useCommonViewerDialogPosition(fromRegistry != 0) != 0;
}

void qorRestartVerbixAppAfterUnload()
{
  // Both caches return to 0, their value before the first start. Until `initApplication` fills
  // them again, a read that doesn't go to the registry gives 0, although the registry default is
  // 1.
  gCommonPosition.cached = gCommonViewerPosition.cached = 0;
  if (gVerbixApp)
    gVerbixApp->clearCommandFilter();
}

// ---- application ----

QorVerbixApp::QorVerbixApp(KyModuleHandle moduleHandle, void* extensionModule)
    : QorAppKpx(qorVerbixAppName().c_str(), moduleHandle, extensionModule, nullptr)
{
}

QorVerbixApp::~QorVerbixApp() = default;

int QorVerbixApp::initApplication()
{
  kyrxDynamicLinker()->registerAppDocumentAware(appId());
  // Each setting is read from the registry and put in the cache only; the last argument is false
  // so that a start doesn't write the value back as the user's own choice.
  setUseCommonDialogPosition(useCommonDialogPosition(true), true, false);
  setUseCommonViewerDialogPosition(useCommonViewerDialogPosition(true), true, false);
  mObjectContextMenu = std::make_unique<QorEdUiContext>();
  mObjectContextMenu->registerForEntities(appId());
  QorLayerKeyAPI::installCallbacks();
  qorRegisterPromptDynamicDraw(true);
  QorCoreEditorReactor::takeGripColor("GRIPHOVER");
  QorCoreEditorReactor::takeGripColor("GRIPHOT");
  return 0;
}

int QorVerbixApp::unloadApplication()
{
  QorLayerKeyAPI::removeCallbacks();
  qorRegisterPromptDynamicDraw(false);
  // The context menu object exists only after `initApplication`, hence the test. It must withdraw
  // its registration before the reset destroys it.
  if (mObjectContextMenu)
    mObjectContextMenu->unregisterForEntities();
  mObjectContextMenu.reset();
  return 0;
}

void QorVerbixApp::getRequiredApps(std::vector<std::string>& apps) const
{
  apps.push_back("QorCore40");
}

int QorVerbixApp::createServices()
{
  // The core services come first, and a nonzero result is returned at once without creating this
  // module's own services. `destroyServices` goes in the opposite order.
  if (int result = QorCoreServices::acquire(this); result != 0)
    return result;
  return QorVerbixServices::create(this);
}

void QorVerbixApp::destroyServices()
{
  QorVerbixServices::destroy(this);
  QorCoreServices::release(this);
}

void QorVerbixApp::addCommandGroups()
{
  addCommandGroup(std::make_unique<QorUiCmdVersionInfo>());
  addCommandGroup(std::make_unique<QorUiCmdCourtesyMessages>());
  addCommandGroup(std::make_unique<QorUiCmdObjRelGraph>());
  addCommandGroup(std::make_unique<QorUiCmdLayers>());
}

namespace {

// The library's definition dictionaries; one whose classes the library lacks
// is refused by the register and offered once they are there.
struct OfferedDictionary {
  const char* name;
  const char* referenceClass;
  const char* recordClass;
  const char* dictionaryClass;
};
constexpr OfferedDictionary kOfferedDictionaries[] = {
    {"QOR_MASKBLOCK_DEFS", "QorDbMaskBlockRef", "QorDbMaskBlockDef", "QorDictMaskBlockDef"},
    {"QOR_MVBLOCK_DEFS", "QorDbMvBlockRef", "QorDbMvBlockDef", "QorDictMvBlockDef"},
    {"QOR_PROFILE_DEFS", nullptr, "QorDbProfileDef", "QorDictProfileDef"},
};
constexpr unsigned kDefinitionsCategory = 11854;

} // namespace

void QorVerbixApp::registerStyleDictionaries()
{
  std::string category;
  QorResourceManager::loadString(category, qorVerbixAppName(), kDefinitionsCategory);
  // Class names are looked up at each call, so a class that appears later is found when this runs
  // again. The profile entry has no reference class and passes null for it, skipping the lookup.
  for (const OfferedDictionary& offered : kOfferedDictionaries)
    qorStyleRegister().registerStyleDictionary(
        category, offered.name,
        offered.referenceClass ? kyrxFindClass(offered.referenceClass) : nullptr,
        kyrxFindClass(offered.recordClass), kyrxFindClass(offered.dictionaryClass), 0);
}

void QorVerbixApp::unregisterStyleDictionaries()
{
  // Removal goes by name alone and needs no record of which entries the register accepted, since a
  // name it doesn't hold is ignored.
  for (const OfferedDictionary& offered : kOfferedDictionaries)
    qorStyleRegister().unregisterStyleDictionary(offered.name);
}

int QorVerbixApp::loadDrawingHook()
{
  mLisp.defineFunctions();
  // A drawing read before this module loaded still hears, once, that another
  // release wrote it.
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  const QorCoreServices* library = QorCoreServices::existingInstance();
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  const QorDatabaseDataQorCore* read = library ? library->databaseData(database) : nullptr;
  const QorDatabaseDataQorVerbix* drawing = services ? services->databaseData(database) : nullptr;
  // Both sets of data are needed: one says how the drawing was read, the other whether this module
  // saw that read complete. Without either the hook still succeeds, just with no notice.
  if (!read || !drawing)
    return 0;
  // A drawing opened before this module loaded has the file flag set but `openCompleteSeen` false,
  // so the notice is given here. If the completion was seen, it is skipped.
  if (read->readFromQdfFile() && !drawing->openCompleteSeen)
    QorCoreEditorReactor::noticeDrawingVersion(database);
  if (read->readFromDxf() && !drawing->dxfInCompleteSeen)
    QorCoreEditorReactor::noticeDxfDrawingVersion(database);
  return 0;
}

int QorVerbixApp::unloadDrawingHook()
{
  mLisp.undefineFunctions();
  return 0;
}

int QorVerbixApp::onInvokeSubroutine()
{
  mLisp.invoke();
  return 0;
}

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  // Outside the application's lifetime there is nothing to handle a message, so the host is told
  // that all went well.
  if (!gVerbixApp)
    return KyRx::kRetOK;
  return static_cast<KyRx::AppRetCode>(gVerbixApp->messageHandler(message, packet));
}
