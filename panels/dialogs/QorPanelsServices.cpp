// QorPanelsServices.cpp - the panel module's services: lifetime and packets.
#include "QorPanelsServices.h"

#include "KyEdStatusBar.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDocumentData.h"
#include "QorDocumentDataQorPanels.h"
#include "QorPanelsApp.h"
#include "QorPanelsDocReactor.h"
#include "QorRegistryInfo.h"
#include "QorTextUtils.h"
#include "QorToolDropMgr.h"
#include "QorUiPsDispProps.h"
#include "QorVerbixServices.h"

// Keeps one shared services object for the process and counts the modules that depend on it. The
// first create builds it and enters it in the service dictionary, later ones find it there and add
// a dependency, and the remove that drops the last dependency takes it out and deletes it. Its
// destructor sets gPanelsShutdown, after which create, remove and instance abort while
// existingInstance gives null, until restartAfterUnload clears the flag. The object owns the
// reactors and the drop manager; the editor services are held beside it in a file-level pointer.
KYRX_DEFINE_MEMBERS(QorPanelsServices, KyRxService, 0, nullptr)
QOR_CLASS_INFO(QorPanelsServices, KyRxService, gQorPanelsModule, -1, -1);

namespace {

constexpr const char* kPanelsServiceName = "QorPanelsServices";
constexpr const char* kPanelsShutdownText = "Attempt to access QorPanelsServices after shutdown!";

QorPanelsServices* gPanelsInstance = nullptr;
bool gPanelsShutdown = false;
std::unique_ptr<QorAppEditorServicesGuiKymo> gPanelsEditorServices;

// The starter's preference: whether drawing windows show their status bars
// when the host hides them.
void showDrawingStatusBarsByPreference()
{
  // Bars that are visible already are left alone, without reading the preference.
  if (kyedDrawingStatusBarsVisible())
    return;
  // Stands when there is no application or user registry, so the bars are then shown.
  int show = 1;
  if (QorPanelsApp* app = qorPanelsApp())
    if (QorRegistryInfo* user = app->userRegistryInfo()) {
      user->setUseProfile(true);
      show = user->getDword("Preferences\\QorIgnite40", "ShowQorDrawingStatusBar", 1, true);
    }
  kyedShowDrawingStatusBars(show != 0);
}

/// The override editors edit display properties in the display-properties sheet.
class QorDispPropsSheetEditor : public QorDispPropsEditor {
public:
  // Ignores the class it is given; closing the sheet with OK is what counts as a modification, and
  // both results say the same.
  bool edit(const KyRxClass*, const KyDbObjectIdArray& ids, CWnd* parent, bool& modified) override
  {
    QorUiPsDispProps sheet(parent, ids);
    modified = sheet.DoModal() == IDOK;
    return modified;
  }
};
// Static, so the pointer handed to the command module's services stays valid until the destructor
// below withdraws it.
QorDispPropsSheetEditor gDispPropsSheetEditor;

/// Gives the command module's services the sheet, once they are there:
/// they may come after the panel module's, with the module that needs both.
void installDispPropsSheetEditor()
{
  // An editor that is set already is kept, which also makes repeated calls harmless.
  if (QorVerbixServices* verbix = QorVerbixServices::existingInstance();
      verbix && !verbix->dispPropsEditor())
    verbix->setDispPropsEditor(&gDispPropsSheetEditor);
}

} // namespace

// While this runs gPanelsInstance is still null, so code called from here gets null from
// existingInstance and an abort from instance.
QorPanelsServices::QorPanelsServices()
{
  showDrawingStatusBarsByPreference();
  mDocReactor = std::make_unique<QorPanelsDocReactor>();
  mNotificationReactor = std::make_unique<QorPanelsNotificationReactor>();
  mToolDropMgr = std::make_unique<QorToolDropMgr>();
  // The dispatcher gets a plain pointer; ownership stays here, and the destructor has to take the
  // reactor off again before freeing it.
  if (QorCoreServices* core = QorCoreServices::existingInstance())
    core->notificationDispatcher().addReactor(mNotificationReactor.get());
  const std::string& name = qorPanelsAppName();
  // On failure the manager stays null, which documentData, allDocumentData and the destructor take
  // as having no packets.
  if (Kymo::ErrorStatus es = qorRegisterDocumentDataClass(name, QorDocumentDataQorPanels::desc());
      es == Kymo::eOk)
    mDocumentDataMgr = qorFindDocumentDataMgr(name);
  else
    qorTraceErrorStatus(es);
}

QorPanelsServices::~QorPanelsServices()
{
  // Withdrawn only if it is still ours; another editor set in the meantime stays.
  if (QorVerbixServices* verbix = QorVerbixServices::existingInstance();
      verbix && verbix->dispPropsEditor() == &gDispPropsSheetEditor)
    verbix->setDispPropsEditor(nullptr);
  mDocReactor.reset();
  if (QorCoreServices* core = QorCoreServices::existingInstance())
    core->notificationDispatcher().removeReactor(mNotificationReactor.get());
  mNotificationReactor.reset();
  // Only our own manager: a refused registration left another's in place.
  if (mDocumentDataMgr)
    qorUnregisterDocumentDataClass(qorPanelsAppName());
  // Set at the end of the body, so existingInstance still answers during the steps above. The drop
  // manager, a member, is destroyed after this and finds null there.
  gPanelsShutdown = true;
}

// Lets the document reactor go ahead of the other services; the destructor's own reset then has
// nothing left to do.
void QorPanelsServices::deleteDocReactor()
{
  mDocReactor.reset();
}

int QorPanelsServices::create(QorAppOvx*)
{
  if (gPanelsShutdown)
    kyrx_abort(kPanelsShutdownText);
  KyRxDictionary* services = kyrxServiceDictionary();
  if (!services)
    return 0;
  // Runs on every create, before the early return below, so a later module's load can still supply
  // the sheet when the command module's services were absent at first.
  installDispPropsSheetEditor();
  if (auto* present = QorPanelsServices::cast(services->at(kPanelsServiceName))) {
    present->addDependency();
    return 0;
  }
  gPanelsInstance = new QorPanelsServices;
  services->atPut(kPanelsServiceName, gPanelsInstance);
  gPanelsInstance->addDependency();
  // Made only if no one has set such services yet; otherwise gPanelsEditorServices stays null for
  // the whole life of the services.
  if (!QorCoreServices::guiServices()) {
    gPanelsEditorServices = std::make_unique<QorAppEditorServicesGuiKymo>();
    QorCoreServices::setGuiServices(gPanelsEditorServices.get());
  }
  return 0;
}

// Each call gives back one create. The one that drops the last dependency also sets the shutdown
// flag through the destructor, so a further call aborts.
void QorPanelsServices::remove(QorAppOvx*)
{
  if (gPanelsShutdown)
    kyrx_abort(kPanelsShutdownText);
  if (!gPanelsInstance)
    return;
  gPanelsInstance->removeDependency();
  // The editor services go with the last dependency: a module that still
  // depends on the services still draws grips with their resources.
  if (!gPanelsInstance->unloadable())
    return;
  // The core's pointer is cleared before the object behind it is freed, and only when it is ours.
  if (gPanelsEditorServices && QorCoreServices::guiServices() == gPanelsEditorServices.get())
    QorCoreServices::setGuiServices(nullptr);
  gPanelsEditorServices.reset();
  // Leaves the dictionary before the delete, so a lookup can't return a freed object.
  if (KyRxDictionary* services = kyrxServiceDictionary())
    services->remove(kPanelsServiceName);
  delete gPanelsInstance;
  gPanelsInstance = nullptr;
}

QorPanelsServices* QorPanelsServices::instance()
{
  if (gPanelsShutdown)
    kyrx_abort(kPanelsShutdownText);
  if (!gPanelsInstance)
    kyrx_abort("QorPanelsServices::m_instance == NULL!");
  return gPanelsInstance;
}

QorPanelsServices* QorPanelsServices::existingInstance()
{
  return gPanelsShutdown ? nullptr : gPanelsInstance;
}

// Does nothing while the services exist; after an unload it lifts the flag that makes create
// abort.
void QorPanelsServices::restartAfterUnload()
{
  if (gPanelsInstance)
    return;
  gPanelsShutdown = false;
}

QorDocumentDataQorPanels* QorPanelsServices::documentData(const KyApDocument* document) const
{
  return mDocumentDataMgr ? QorDocumentDataQorPanels::cast(mDocumentDataMgr->data(document))
                          : nullptr;
}

void QorPanelsServices::allDocumentData(std::vector<QorDocumentDataQorPanels*>& packets) const
{
  // Cleared first, so the caller gets an empty list, not old packets, when there is no manager.
  packets.clear();
  if (!mDocumentDataMgr)
    return;
  std::vector<QorDocumentData*> all;
  mDocumentDataMgr->allData(all);
  for (QorDocumentData* packet : all)
    if (auto* panels = QorDocumentDataQorPanels::cast(packet))
      packets.push_back(panels);
}

QorAppEditorServicesGuiKymo* qorPanelsEditorServices()
{
  return gPanelsEditorServices.get();
}
