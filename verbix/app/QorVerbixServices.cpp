// QorVerbixServices.cpp - the command module's services: lifetime and packets.
#include "QorVerbixServices.h"

#include "QorCoreLongTransactionReactor.h"

#include "KyApDocManager.h"
#include "KyEdUi.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAppEditorServicesKymo.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreDocumentReactor.h"
#include "QorDatabaseData.h"
#include "QorDocumentData.h"
#include "QorTextUtils.h"
#include "QorUiCmd.h"
#include "QorVerbixApp.h"

// Builds, shares and tears down the one object that holds the command manager, the reactors, the
// editor services and the host palette. create() and destroy() count dependents: the first
// create() constructs the object and enters it in the host's service dictionary, and the destroy()
// that leaves it unloadable takes it out and deletes it. The constructor registers the document
// and database data managers through which the packet lookups go. The destructor sets a flag that
// makes create(), destroy() and instance() abort until restartAfterUnload() clears it.
KYRX_DEFINE_MEMBERS(QorVerbixServices, KyRxService, 0, nullptr)
QOR_CLASS_INFO(QorVerbixServices, KyRxService, gQorVerbixModule, -1, -1);

namespace {

constexpr const char* kServiceName = "QorVerbixServices";
constexpr const char* kShutdownText = "Attempt to access QorVerbixServices after shutdown!";

// Null both before creation and after deletion, so gShutdown is tested first wherever the two
// cases must be told apart.
QorVerbixServices* gInstance = nullptr;
bool gShutdown = false;

// Index 0 is "by block", drawn in index 7's colour.
HPALETTE makeHostPalette()
{
  LOGPALETTE colours;
  colours.palVersion = 0x300;
  colours.palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    const unsigned long rgb = kyedGetRGB(i == 0 ? 7 : i);
    // Bits 16 to 23 become the entry's first byte, 8 to 15 its second and 0 to 7 its third:
    // 0xFF8000 gives 255, 128, 0.
    colours.palPalEntry[i] = {static_cast<BYTE>(rgb >> 16 & 0xFF),
                              static_cast<BYTE>(rgb >> 8 & 0xFF), static_cast<BYTE>(rgb & 0xFF), 0};
  }
  return CreatePalette(&colours);
}

// Before the command manager: the library's editor questions reach these
// from then on.
std::unique_ptr<QorAppEditorServicesKymo> registerEditorServices()
{
  // The dictionary gets only the raw pointer and the caller keeps ownership, so the entry must
  // leave the dictionary before the object is freed, as the destructor does.
  auto editor = std::make_unique<QorAppEditorServicesKymo>();
  if (KyRxDictionary* services = kyrxServiceDictionary())
    services->atPut(qorEditorServicesName(), editor.get());
  return editor;
}

} // namespace

// Members are initialised in the header's declaration order, whatever this list says;
// mEditorServices must stay declared ahead of mCommandManager.
QorVerbixServices::QorVerbixServices()
    : mEditorServices(registerEditorServices()),
      mDocumentReactor(std::make_unique<QorCoreDocumentReactor>()),
      mEditorReactor(std::make_unique<QorCoreEditorReactor>()),
      mLongTransactionReactor(std::make_unique<QorCoreLongTransactionReactor>()),
      mCommandManager(std::make_unique<QorUiCmdMgr>()), mPalette(makeHostPalette())
{
  const std::string& name = qorVerbixAppName();
  // The manager pointer is set only when the registration succeeds. A refusal is traced and the
  // services still start, but documentData() then returns null and the destructor leaves the
  // registry alone. The database manager below follows the same rule.
  if (Kymo::ErrorStatus es = qorRegisterDocumentDataClass(name, QorDocumentDataQorVerbix::desc());
      es == Kymo::eOk)
    mDocumentDataMgr = qorFindDocumentDataMgr(name);
  else
    qorTraceErrorStatus(es);
  if (Kymo::ErrorStatus es = qorRegisterDatabaseDataMgr(name, QorDatabaseDataQorVerbix::desc());
      es == Kymo::eOk)
    mDatabaseDataMgr = qorDatabaseDataMgr(name);
  else
    qorTraceErrorStatus(es);
}

QorVerbixServices::~QorVerbixServices()
{
  // The command manager goes first, while the editor services it may ask are still registered. The
  // editor reactor is not reset here, so it lives until after the body.
  mCommandManager.reset();
  mDocumentReactor.reset();
  mLongTransactionReactor.reset();
  // The entry is removed only while it still points to our object; one that was put there since
  // stays.
  if (KyRxDictionary* services = kyrxServiceDictionary();
      services && services->at(qorEditorServicesName()) == mEditorServices.get())
    services->remove(qorEditorServicesName());
  mEditorServices.reset();
  // Only our own managers: a refused registration left another's in place.
  if (mDatabaseDataMgr)
    qorRemoveDatabaseDataMgr(qorVerbixAppName());
  if (mDocumentDataMgr)
    qorUnregisterDocumentDataClass(qorVerbixAppName());
  // Set after the managers are gone: until here instance() still works for code called by the
  // steps above, because destroy() clears gInstance only after the delete.
  gShutdown = true;
  if (mPalette)
    DeleteObject(mPalette);
}

void QorVerbixServices::realizePalette(HDC dc) const
{
  // SelectPalette returns null on failure, and then nothing is realised.
  if (SelectPalette(dc, mPalette, FALSE))
    RealizePalette(dc);
}

int QorVerbixServices::create(QorAppOvx*)
{
  if (gShutdown)
    kyrx_abort(kShutdownText);
  KyRxDictionary* services = kyrxServiceDictionary();
  // Without a dictionary nothing is created, yet the result is 0 too, so the return value doesn't
  // tell whether the services exist.
  if (!services)
    return 0;
  if (auto* present = QorVerbixServices::cast(services->at(kServiceName))) {
    present->addDependency();
    return 0;
  }
  // gInstance is assigned only once the constructor has returned; code running inside the
  // constructor gets null from existingInstance() and an abort from instance().
  gInstance = new QorVerbixServices;
  services->atPut(kServiceName, gInstance);
  gInstance->addDependency();
  return 0;
}

void QorVerbixServices::destroy(QorAppOvx*)
{
  if (gShutdown)
    kyrx_abort(kShutdownText);
  if (!gInstance)
    return;
  gInstance->removeDependency();
  if (!gInstance->unloadable())
    return;
  // Unregistered before the delete, so that no lookup by name can find a dead object.
  if (KyRxDictionary* services = kyrxServiceDictionary())
    services->remove(kServiceName);
  delete gInstance;
  gInstance = nullptr;
}

QorVerbixServices* QorVerbixServices::instance()
{
  if (gShutdown)
    kyrx_abort(kShutdownText);
  if (!gInstance)
    kyrx_abort("QorVerbixServices::m_instance == NULL!");
  return gInstance;
}

QorVerbixServices* QorVerbixServices::existingInstance()
{
  return gShutdown ? nullptr : gInstance;
}

void QorVerbixServices::restartAfterUnload()
{
  // Does nothing while an instance lives; the flag is cleared only after the last destroy() has
  // finished.
  if (gInstance)
    return;
  gShutdown = false;
  qorRestartVerbixAppAfterUnload();
}

QorDocumentDataQorVerbix* QorVerbixServices::documentData(const KyApDocument* document) const
{
  if (!mDocumentDataMgr)
    return nullptr;
  return QorDocumentDataQorVerbix::cast(mDocumentDataMgr->data(document));
}

QorDatabaseDataQorVerbix* QorVerbixServices::databaseData(const KyDbDatabase* database) const
{
  if (!mDatabaseDataMgr)
    return nullptr;
  return QorDatabaseDataQorVerbix::cast(mDatabaseDataMgr->databaseData(database));
}

QorDocumentDataQorVerbix* QorVerbixServices::documentDataOf(const KyDbDatabase* database) const
{
  return documentData(kyDocManagerPtr()->document(database));
}

int qorEditDisplayProps(QorDispPropsEditor* editor, const KyRxClass* propsClass,
                        const KyDbObjectIdArray& ids, CWnd* parent, bool& modified)
{
  // Cleared first, so a null editor yields 0 with `modified` false.
  modified = false;
  return editor && editor->edit(propsClass, ids, parent, modified) ? 1 : 0;
}
