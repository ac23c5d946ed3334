// EdifexApp.cpp - the building-element plug-in's application object, its
// library start and stop, and its entry point.
#include "EdifexApp.h"

#include <array>
#include <cstdio>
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
#include "QorCurtainWallPlaceGrips.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSlabEdgeProfileEditor.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexAppGroups.h"
#include "QorEdifexCore.h"
#include "QorEdifexStyles.h"
#include "QorGaEditGrid.h"
#include "QorGaEditGridRequests.h"
#include "QorGridAssemblyEditGrips.h"
#include "QorGripFactoryCurtainWallLayout.h"
#include "QorGripFactoryGridAssemblyEditGrid.h"
#include "QorGripFactoryGridElements.h"
#include "QorGripFactoryInPlaceEditWallCutLine.h"
#include "QorGripFactoryInPlaceEditWallEndcap.h"
#include "QorGripFactoryInPlaceEditWallModifier.h"
#include "QorGripFactoryRailing.h"
#include "QorGripFactorySlabBasePick.h"
#include "QorGripFactorySpace.h"
#include "QorGripFactoryStair.h"
#include "QorGripFactoryWall.h"
#include "QorGripManager.h"
#include "QorInplaceEditCommands.h"
#include "QorOpeningGripFactories.h"
#include "QorRegistryInfo.h"
#include "QorResourceManager.h"
#include "QorStyleRegister.h"
#include "QorTextUtils.h"
#include "QorToolCeilingGrid.h"
#include "QorToolCurtainWall.h"
#include "QorToolCurtainWallUnit.h"
#include "QorToolOpenFiller.h"
#include "QorToolRailing.h"
#include "QorToolRoof.h"
#include "QorToolSlab.h"
#include "QorToolSpace.h"
#include "QorToolSpaceBoundary.h"
#include "QorToolStair.h"
#include "QorToolWall.h"
#include "QorToolWindowAssembly.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"
#include "QorUiPpOptionsObjectDefaults.h"
#include "QorUiSlabEdgeProfilesEditorCmdHandler.h"
#include "QorWallEditors.h"
#include "QorWallEndcapEdit.h"
#include "QorWallLineEdit.h"
#include "QorWallModifierEdit.h"

KYRX_DEFINE_MEMBERS(EdifexApp, QorAppKpx, 0, nullptr)

KyModuleHandle gEdifexModule = nullptr;

namespace {

AFX_EXTENSION_MODULE gEdifexExtensionModule;
std::unique_ptr<EdifexApp> gEdifexApp;

constexpr unsigned kDisplayNameText = 3612;
constexpr unsigned kRefusedText = 3739;
constexpr unsigned kHelpFileText = 4529;
constexpr unsigned kStyleCategoryText = 6628;
constexpr unsigned kOptionsTabText = 6864;
constexpr const char* kOptionsDialog = "OptionsDialog";

// Commands that start an in-place edit: refused while one is in progress.
constexpr std::array kStartEditCommands = {
    "QOROPENINGADDPROFILE",
    "QOROPENINGPROFILEEDIT",
    "QORRAILINGADDCOMPONENTPROFILE",
    "QORRAILINGPROFILEEDIT",
    "QORGRIDASSEMBLYADDPROFILEOVERRIDE",
    "QORGRIDASSEMBLYPROFILEEDIT",
    "QORGRIDASSEMBLYEDITGRID",
    "QORSLABADDEDGEPROFILES",
    "QORROOFSLABEDGEPROFILEEDIT",
    "QORROOFSLABADDEDGEPROFILES",
    "QORWALLSWEEP",
    "QORWALLENDCAPEDIT",
    "QORWALLBODYEDIT",
    "QORWALLSWEEPPROFILEEDIT",
    "QORWALLMODIFIEREDIT",
    "QORWALLLINEEDIT",
};
// Commands that work only inside an in-place edit: refused outside one.
constexpr std::array kInsideEditCommands = {
    "QORINPLACEEDITADDGABLE",        "QORINPLACEEDITADDSTEP",
    "QORINPLACEEDITREVERSELINE",     "QORINPLACEEDITPROJECTLINE",
    "QORINPLACEEDITAUTOPROJECTLINE", "QORINPLACEEDITREMOVE",
    "QORINPLACEEDITREMOVEENDCAP",    "QORINPLACEEDITREPLACEENDCAP",
    "QORINPLACEEDITREMOVEMODIFIER",  "QORINPLACEEDITREPLACEMODIFIER",
};

// The style register lists the dictionaries in the library's table order;
// they leave in this order of that table's rows.
constexpr std::array<int, 18> kStyleUnregisterOrder = {12, 7, 6,  5,  3,  4,  2,  1,  0,
                                                       8,  9, 10, 11, 13, 14, 15, 16, 17};

// The library's start and stop: the application object and the class
// library's record of the module live from attach to detach.
struct EdifexLibraryLifetime {
  EdifexLibraryLifetime()
  {
    gEdifexModule = kyModuleHandleOf(&gEdifexModule);
    if (!AfxInitExtensionModule(gEdifexExtensionModule, qorEdifexAppName().c_str()))
      return; // no application: the entry point refuses every message
    gEdifexApp = std::make_unique<EdifexApp>(gEdifexModule, &gEdifexExtensionModule);
    new CDynLinkLibrary(gEdifexExtensionModule); // the chain owns it until the record ends
  }
  ~EdifexLibraryLifetime()
  {
    AfxTermExtensionModule(gEdifexExtensionModule);
    gEdifexApp.reset();
    gEdifexModule = nullptr;
  }
};
EdifexLibraryLifetime gEdifexLifetime;

template <class Factory> std::unique_ptr<QorGripFactory> makeGripFactory()
{
  return std::make_unique<Factory>();
}

// The grip factories, handed to the grip framework in this order; it keeps
// them until the module unloads.
constexpr std::array kGripFactories = {
    &makeGripFactory<QorGripFactoryOpenFillerPickDoor>,
    &makeGripFactory<QorGripFactoryOpenFillerPickWindow>,
    &makeGripFactory<QorGripFactoryOpeningBasePickOpening>,
    &makeGripFactory<QorGripFactoryWallPick>,
    &makeGripFactory<QorGripFactoryWallJustification>,
    &makeGripFactory<QorGripFactoryWallGraphlinePosition>,
    &makeGripFactory<QorGripFactoryStairPick>,
    &makeGripFactory<QorGripFactoryStairTurn>,
    &makeGripFactory<QorGripFactorySlabBasePickRoofSlab>,
    &makeGripFactory<QorGripFactorySlabBasePickSlab>,
    &makeGripFactory<QorGripFactoryCurtainWallLayoutPick>,
    &makeGripFactory<QorGripFactoryCurtainWallUnitPick>,
    &makeGripFactory<QorGripFactoryGridAssemblyEditGridCurtainWallLayout>,
    &makeGripFactory<QorGripFactoryGridAssemblyEditGridCurtainWallUnit>,
    &makeGripFactory<QorGripFactoryGridAssemblyEditGridWindowAssembly>,
    &makeGripFactory<QorGripFactoryWindowAssemblyPick>,
    &makeGripFactory<QorGripFactoryInPlaceEditWallCutLine>,
    &makeGripFactory<QorGripFactoryInPlaceEditWallEndcap>,
    &makeGripFactory<QorGripFactoryInPlaceEditWallModifier>,
    &makeGripFactory<QorGripFactorySpace>,
    &makeGripFactory<QorGripFactoryRailing>,
};

template <std::size_t N>
bool holds(const std::array<const char*, N>& names, const std::string& name)
{
  for (const char* entry : names)
    if (name == entry)
      return true;
  return false;
}

} // namespace

QOR_CLASS_INFO(EdifexApp, QorAppKpx, gEdifexModule, -1, -1);

EdifexApp* qorEdifexApp()
{
  return gEdifexApp.get();
}

const std::string& qorEdifexAppName()
{
  static const std::string name = "QorEdifex40";
  return name;
}

std::string qorEdifexText(unsigned id)
{
  std::string loaded;
  QorResourceManager::loadString(loaded, qorEdifexAppName(), id);
  return loaded;
}

std::string qorEdifexText(unsigned id, const std::string& argument)
{
  const std::string format = qorEdifexText(id);
  std::string out(format.size() + argument.size() + 64, '\0');
  const int written = std::snprintf(out.data(), out.size(), format.c_str(), argument.c_str());
  out.resize(written > 0 ? std::size_t(written) : 0);
  return out;
}

void qorPrintCommandRefusedMessage()
{
  qorPrintMessage(qorEdifexAppName(), kRefusedText);
}

bool qorRefuseNewerDrawing()
{
  if (!qorWorkingDbIsFromNewerRelease())
    return false;
  qorPrintCommandRefusedMessage();
  return true;
}

EdifexApp::EdifexApp(KyModuleHandle moduleHandle, void* extensionModule)
    : QorAppKpx(qorEdifexAppName().c_str(), moduleHandle, extensionModule, nullptr)
{
}

EdifexApp::~EdifexApp() = default;

int EdifexApp::initApplication()
{
  kyrxDynamicLinker()->registerAppDocumentAware(appId());
  // Rewritten at every start, so a moved installation finds its help again.
  if (QorRegistryInfo* user = userRegistryInfo()) {
    user->setUseProfile(true);
    user->setString("General", "HelpFile", qorEdifexText(kHelpFileText).c_str());
  }
  qorSetEdifexHook(new QorEdifexHook);
  kyedRegisterExtendedTab(appName().c_str(), kOptionsDialog);
  if (!mProfileReactor)
    mProfileReactor = std::make_unique<QorProfileManagerReactor>();
  mProfileReactor->setTarget(this);
  qorRegisterCeilingGridTool();
  qorRegisterWallTool();
  qorRegisterCurtainWallUnitTool();
  qorRegisterCurtainWallTool();
  qorRegisterWindowAssemblyTool();
  qorRegisterSpaceTool();
  qorRegisterSpaceBoundaryTool();
  qorRegisterOpeningTools();
  qorRegisterSlabTool();
  qorRegisterStairTool();
  qorRegisterRoofTool();
  qorRegisterRailingTool();
  // The drawing's save and discard end a cut-line edit through its handler.
  qorSetInplaceEditEnder(QorDbCutLineEditor::desc(), &qorEndCutLineEdit);
  // An endcap edit's working style goes with the edit.
  qorSetInplaceEditEnder(QorDbWallEndcapEditor::desc(), &qorEndWallEndcapEdit);
  // So do a modifier edit's working styles.
  qorSetInplaceEditEnder(QorDbWallModifierEditor::desc(), &qorEndWallModifierEdit);
  // A grid edit that gave its object its own grid gives it back on a discard.
  qorSetInplaceEditEnder(QorDbGridAssemblyGridEditor::desc(), &qorGaEndGridEditWith);
  // A slab edge's style that the edit left unused goes with the edit.
  qorSetInplaceEditEnder(QorDbSlabEdgeProfileEditor::desc(), &qorEndSlabEdgeProfileEdit);
  // The curtain wall's edit-grid grip asks for the mode through the request
  // table, and the wall in the mode takes its grips from this module.
  qorSetCurtainWallEditGridMode(&qorGaCurtainWallEditGridMode());
  QorGripFactoryGridEdit::setServedElsewhere(QorDbCurtainWallLayout::desc(), true);
  if (QorGripManager* grips = qorGripManager())
    for (auto make : kGripFactories)
      grips->registerGripFactory(make());
  return 0;
}

int EdifexApp::unloadApplication()
{
  qorUnregisterRailingTool();
  qorUnregisterRoofTool();
  qorUnregisterStairTool();
  qorUnregisterSlabTool();
  qorUnregisterOpeningTools();
  qorUnregisterSpaceBoundaryTool();
  qorUnregisterSpaceTool();
  qorUnregisterWindowAssemblyTool();
  qorUnregisterCurtainWallTool();
  qorUnregisterCurtainWallUnitTool();
  qorUnregisterWallTool();
  qorUnregisterCeilingGridTool();
  // By function, not by class: the editor classes are the core module's,
  // which may have gone first, and a class loaded later may take the
  // address of one that went. Here, not in the opening group's end: a
  // group outliving the core's table at the process's exit would write
  // into it after it is gone.
  for (QorInplaceEditEnder ender :
       {&qorEndCutLineEdit, &qorEndWallEndcapEdit, &qorEndWallModifierEdit, &qorGaEndGridEditWith,
        &qorEndSlabEdgeProfileEdit, &qorEndOpeningShapeProfileEdit})
    qorRemoveInplaceEditEnder(ender);
  QorGripFactoryGridEdit::setServedElsewhere(QorDbCurtainWallLayout::desc(), false);
  qorSetCurtainWallEditGridMode(nullptr);
  qorClearEditGridRequests();
  mProfileReactor.reset();
  mOptionsPage.reset();
  kyedRemoveExtendedTab(appName().c_str(), kOptionsDialog);
  return 0;
}

int EdifexApp::onInitDialog(void* packet)
{
  auto* dialog = static_cast<CKyUiTabExtension*>(packet);
  if (!dialog || strcasecmp(dialog->GetDialogName(), kOptionsDialog) != 0)
    return 0;
  if (qorIsDrawingFromNewerVersion(qorWorkingDatabase()))
    return 0;
  if (!mOptionsPage)
    mOptionsPage = std::make_unique<QorUiPpOptionsObjectDefaults>(this);
  if (!dialog->AddTab(kyWinResourceModule(appName().c_str()),
                      QorUiPpOptionsObjectDefaults::kTemplateId,
                      qorEdifexText(kOptionsTabText).c_str(), mOptionsPage.get()))
    mOptionsPage.reset();
  return 0;
}

int EdifexApp::onEndDialog(void*)
{
  mOptionsPage.reset();
  return 0;
}

void EdifexApp::onProfileEvent(int event, const char*)
{
  if (mOptionsPage)
    mOptionsPage->notify(event, 0);
}

void EdifexApp::getRequiredApps(std::vector<std::string>& apps) const
{
  apps.push_back("QorPanels40");
  apps.push_back("QorEdifexCore40");
  apps.push_back("QorHelpers40");
}

void EdifexApp::getAppName(std::string& name) const
{
  name = appName();
  QorResourceManager::loadString(name, appName(), kDisplayNameText);
}

int EdifexApp::createServices()
{
  if (int result = QorCoreServices::acquire(this); result != 0)
    return result;
  return qorCreateEdifexServices(this);
}

void EdifexApp::destroyServices()
{
  qorDestroyEdifexServices(this);
  QorCoreServices::release(this);
}

bool EdifexApp::isModuleEditCommand(const std::string& globalName, bool editingInProgress,
                                    bool* refuse)
{
  if (refuse)
    *refuse = false;
  const bool listed = editingInProgress ? holds(kStartEditCommands, globalName)
                                        : holds(kInsideEditCommands, globalName);
  if (listed && refuse)
    *refuse = true;
  return listed;
}

void EdifexApp::addCommandGroups()
{
  for (const QorEdifexGroupFactory make : qorEdifexCommandGroupFactories())
    addCommandGroup(make());
}

void EdifexApp::registerStyleDictionaries()
{
  std::string category;
  QorResourceManager::loadString(category, appName(), kStyleCategoryText);
  for (const QorEdifexStyleDictionary& row : qorEdifexStyleDictionaries())
    qorStyleRegister().registerStyleDictionary(category, row.name, row.objectClass(),
                                               row.recordClass(), row.dictionaryClass(), 1);
}

void EdifexApp::unregisterStyleDictionaries()
{
  const auto& rows = qorEdifexStyleDictionaries();
  for (int index : kStyleUnregisterOrder)
    qorStyleRegister().unregisterStyleDictionary(rows[index].name);
}

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  if (!gEdifexApp)
    return KyRx::kRetError;
  return static_cast<KyRx::AppRetCode>(gEdifexApp->messageHandler(message, packet));
}
