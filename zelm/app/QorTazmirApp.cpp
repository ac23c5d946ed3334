// QorTazmirApp.cpp - the regional plug-in's application object, its library
// start and stop, and its entry point.
#include "QorTazmirApp.h"

#include <memory>
#include <strings.h>

#include "KyAfxModule.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "KyUiOptionsDialog.h"
#include "KyWinDialog.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorEdifexCore.h"
#include "QorGripFactoryDimension.h"
#include "QorGripManager.h"
#include "QorInitEditorReactor.h"
#include "QorResourceManager.h"
#include "QorStyleRegister.h"
#include "QorSysVarEditorReactor.h"
#include "QorTazmirServices.h"
#include "QorTextUtils.h"
#include "QorToolDim.h"
#include "QorUiCmd.h"
#include "QorUiCmdDimension.h"
#include "QorUiCmdDimensionStyle.h"
#include "QorUiCmdDispConfigDefine.h"
#include "QorUiCmdHardWired.h"
#include "QorUiCmdScalesPpExt.h"
#include "QorUiCmdTag.h"
#include "QorUiPpOptionsDimension.h"
#include "QorZelmDocChecks.h"

// Carries the module from library attach to detach. A static lifetime object makes the application
// object, the entry point forwards host messages to it, and the overrides register and withdraw
// what the module adds to the host. Set-up reactors sit in a map keyed by drawing address, so an
// entry has to go before its drawing is freed. The dimension-variable reactor lives from
// initApplication to unloadApplication, the options page from the dialog's opening to its end.
KYRX_DEFINE_MEMBERS(QorTazmirApp, QorAppKpx, 0, nullptr)

namespace {

KyModuleHandle gTazmirModule = nullptr;
AFX_EXTENSION_MODULE gTazmirExtensionModule;
std::unique_ptr<QorTazmirApp> gTazmirApp;

constexpr unsigned kTazmirDisplayNameText = 28810;
constexpr unsigned kTazmirDimStylesText = 28814;
constexpr unsigned kTazmirRefusedText = 30813;
constexpr unsigned kTazmirOptionsTabText = 28813;
constexpr const char* kTazmirOptionsDialog = "OptionsDialog";

// The library's start and stop: the application object and the class
// library's record of the module live from attach to detach.
struct TazmirLibraryLifetime {
  TazmirLibraryLifetime()
  {
    // The handle is looked up from the address of a variable inside this library. It has to be set
    // before the application object is made, which takes it as an argument.
    gTazmirModule = kyModuleHandleOf(&gTazmirModule);
    if (!AfxInitExtensionModule(gTazmirExtensionModule, qorTazmirAppName().c_str()))
      return; // no application: the entry point refuses every message
    gTazmirApp = std::make_unique<QorTazmirApp>(gTazmirModule, &gTazmirExtensionModule);
    new CDynLinkLibrary(gTazmirExtensionModule); // the chain owns it until the record ends
  }
  ~TazmirLibraryLifetime()
  {
    AfxTermExtensionModule(gTazmirExtensionModule);
    gTazmirApp.reset();
    gTazmirModule = nullptr;
  }
};
// Stands after the handle, the extension module and the application pointer on purpose: statics of
// one file are built in order of definition and destroyed in reverse, so this start and stop run
// while those three exist.
TazmirLibraryLifetime gTazmirLifetime;

} // namespace

QOR_CLASS_INFO(QorTazmirApp, QorAppKpx, gTazmirModule, kTazmirDisplayNameText, -1);

// Null also when the extension module could not be initialised, so callers have to test it even
// while the library is loaded.
QorTazmirApp* qorTazmirApp()
{
  return gTazmirApp.get();
}

const std::string& qorTazmirAppName()
{
  // A function-local static is built at the first call, so the name is ready even for the lifetime
  // object above, which asks for it while the library's statics are still being constructed.
  static const std::string name = "QorZelm40";
  return name;
}

std::string qorTazmirLoadString(unsigned id)
{
  std::string loaded;
  QorResourceManager::loadString(loaded, qorTazmirAppName(), id);
  return loaded;
}

void qorTazmirPrintCommandRefusedMessage()
{
  qorPrintMessage(qorTazmirAppName(), kTazmirRefusedText);
}

QorUiCmd* qorTazmirFindCommandGroup(const std::type_info& type)
{
  if (!gTazmirApp)
    return nullptr;
  // The match is on the exact dynamic type: a group whose class merely derives from the one asked
  // for is passed over.
  for (const auto& group : gTazmirApp->commandGroups())
    if (typeid(*group) == type)
      return group.get();
  return nullptr;
}

QorTazmirApp::QorTazmirApp(KyModuleHandle moduleHandle, void* extensionModule)
    : QorAppKpx(qorTazmirAppName().c_str(), moduleHandle, extensionModule, nullptr)
{
}

QorTazmirApp::~QorTazmirApp() = default;

int QorTazmirApp::initApplication()
{
  kyrxDynamicLinker()->registerAppDocumentAware(appId());
  kyedRegisterExtendedTab(appName().c_str(), kTazmirOptionsDialog);
  // The manager forgets the factories filed under the module's name as it unloads.
  if (QorGripManager* grips = qorGripManager()) {
    grips->registerGripFactory(std::make_unique<QorGripFactoryDimensionPick>());
    grips->registerGripFactory(std::make_unique<QorGripFactoryDimensionEditOverride>());
  }
  // Constructing the reactor is what attaches it to the editor, and its destructor detaches it, so
  // no separate registration call is needed here or in unloadApplication.
  mSysVarReactor = std::make_unique<QorSysVarEditorReactor>();
  qorRegisterDimTool();
  return 0;
}

int QorTazmirApp::unloadApplication()
{
  qorUnregisterDimTool();
  // Deleting the reactor takes it off the editor now, while the module's code is still there to be
  // called.
  mSysVarReactor.reset();
  mOptionsPage.reset();
  kyedRemoveExtendedTab(appName().c_str(), kTazmirOptionsDialog);
  // A drawing still waiting for its set-up keeps no reactor of a module gone.
  mInitReactors.clear();
  return 0;
}

int QorTazmirApp::loadDrawingHook()
{
  // The hook gets no drawing as argument, so the working drawing is taken as the one being loaded;
  // unloadDrawingHook relies on the same rule to find the entry again.
  KyDbDatabase* database = qorWorkingDatabase();
  if (!database || !qorIsNativeDrawing(database))
    return 0;
  // A repeated load message for the same drawing keeps the reactor already waiting, and the
  // trigger list is not gathered again.
  if (!mInitReactors.contains(database))
    mInitReactors.emplace(database,
                          std::make_unique<QorInitEditorReactor>(qorInitTriggerApps(*this)));
  return 0;
}

int QorTazmirApp::unloadDrawingHook()
{
  // Whatever the drawing became (saved, renamed), its key dies with it: a
  // reactor kept here would wait on a freed drawing and pass to the next
  // drawing given the same address.
  if (KyDbDatabase* database = qorWorkingDatabase())
    mInitReactors.erase(database);
  return 0;
}

int QorTazmirApp::onInitDialog(void* packet)
{
  auto* dialog = static_cast<CKyUiTabExtension*>(packet);
  // The host sends this for other dialogs too; those, and a null packet, are left alone with the
  // same result 0.
  if (!dialog || strcasecmp(dialog->GetDialogName(), kTazmirOptionsDialog) != 0)
    return 0;
  if (qorIsDrawingFromNewerVersion(qorWorkingDatabase()))
    return 0;
  if (!mOptionsPage)
    mOptionsPage = std::make_unique<QorUiPpOptionsDimension>(this);
  // The page has to outlive this call because the dialog is handed a raw pointer to it. When
  // AddTab reports failure the page is deleted at once, so optionsPage() does not hand out a page
  // that no dialog shows.
  if (!dialog->AddTab(kyWinResourceModule(appName().c_str()), QorUiPpOptionsDimension::kTemplateId,
                      qorTazmirLoadString(kTazmirOptionsTabText).c_str(), mOptionsPage.get()))
    mOptionsPage.reset();
  return 0;
}

int QorTazmirApp::onEndDialog(void*)
{
  mOptionsPage.reset();
  return 0;
}

QorInitEditorReactor* QorTazmirApp::initReactor(const KyDbDatabase* database) const
{
  const auto found = mInitReactors.find(database);
  return found == mInitReactors.end() ? nullptr : found->second.get();
}

void QorTazmirApp::forgetInitReactor(const KyDbDatabase* database,
                                     const QorInitEditorReactor* reactor)
{
  // Both the key and the pointer have to match, so a reactor that has since been replaced under
  // the same drawing address cannot remove its successor. Erasing deletes the reactor: a caller
  // running inside it must not touch its members afterwards.
  const auto found = mInitReactors.find(database);
  if (found != mInitReactors.end() && found->second.get() == reactor)
    mInitReactors.erase(found);
}

void QorTazmirApp::getRequiredApps(std::vector<std::string>& apps) const
{
  for (const char* name :
       {"QorEdifex40", "QorZelmCore40", "QorMensor40", "QorFramingUi40", "QorListings40"})
    apps.push_back(name);
}

void QorTazmirApp::getAppName(std::string& name) const
{
  name = appName();
  QorResourceManager::loadString(name, appName(), kTazmirDisplayNameText);
}

int QorTazmirApp::createServices()
{
  // The first non-zero result ends the chain and goes back unchanged; if the second step fails,
  // for example, the module's own service is not acquired.
  if (int result = QorCoreServices::acquire(this); result != 0)
    return result;
  if (int result = qorCreateEdifexServices(this); result != 0)
    return result;
  qorAcquireTazmirServices();
  return 0;
}

void QorTazmirApp::destroyServices()
{
  // These three calls pair with the three in createServices. The last one returns at once when the
  // module holds no service.
  QorCoreServices::release(this);
  qorDestroyEdifexServices(this);
  qorReleaseTazmirServices();
}

void QorTazmirApp::addCommandGroups()
{
  // The regional command groups join here as they are built, in the order
  // stair, opening, window and door tags, dimensions, dimension styles, then
  // display configurations, scales, registry editing and the fixed commands.
  addCommandGroup(std::make_unique<QorUiCmdStairTag>());
  addCommandGroup(std::make_unique<QorUiCmdOpeningTag>());
  addCommandGroup(std::make_unique<QorUiCmdWindowTag>());
  addCommandGroup(std::make_unique<QorUiCmdDoorTag>());
  addCommandGroup(std::make_unique<QorUiCmdDimension>());
  addCommandGroup(std::make_unique<QorUiCmdDimensionStyle>());
  addCommandGroup(std::make_unique<QorUiCmdDispConfigDefine>());
  addCommandGroup(std::make_unique<QorUiCmdScalesPpExt>());
  addCommandGroup(std::make_unique<QorUiCmdRegEdit>());
  addCommandGroup(std::make_unique<QorUiCmdHardWired>());
}

void QorTazmirApp::registerStyleDictionaries()
{
  std::string title;
  QorResourceManager::loadString(title, appName(), kTazmirDimStylesText, 1);
  // The dictionary name given here is the key unregisterStyleDictionaries uses to take the entry
  // out, so the two have to change together.
  qorStyleRegister().registerStyleDictionary(
      title, QorDictDimensionStyle::kName, QorDbDimensionGroup::desc(), QorDbDimensionStyle::desc(),
      QorDictDimensionStyle::desc(), 1);
}

void QorTazmirApp::unregisterStyleDictionaries()
{
  qorStyleRegister().unregisterStyleDictionary(QorDictDimensionStyle::kName);
}

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  // The pointer is empty after a failed library start and again once the stop has run; in both
  // cases there is no object to take the message.
  if (!gTazmirApp)
    return KyRx::kRetError;
  return static_cast<KyRx::AppRetCode>(gTazmirApp->messageHandler(message, packet));
}
