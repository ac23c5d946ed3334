// QorCoreDocumentReactor.cpp - per-document packets follow the documents; a
// command that stops short leaves no reference context.
#include "QorCoreDocumentReactor.h"

#include <vector>

#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbRefContext.h"
#include "QorDocumentData.h"
#include "QorVerbixApp.h"

KYRX_DEFINE_MEMBERS(QorCoreDocumentReactor, KyApDocManagerReactor, 0, nullptr)
QOR_CLASS_INFO(QorCoreDocumentReactor, KyApDocManagerReactor, gQorVerbixModule, -1, -1);

QorCoreDocumentReactor::QorCoreDocumentReactor()
{
  kyDocManagerPtr()->addReactor(this);
}

QorCoreDocumentReactor::~QorCoreDocumentReactor()
{
  kyDocManagerPtr()->removeReactor(this);
}

void QorCoreDocumentReactor::documentCreated(KyApDocument* document)
{
  std::vector<QorDocumentDataMgr*> managers;
  qorAllDocumentDataMgrs(managers);
  for (QorDocumentDataMgr* manager : managers)
    manager->documentCreated(document);
}

void QorCoreDocumentReactor::documentToBeDestroyed(KyApDocument* document)
{
  std::vector<QorDocumentDataMgr*> managers;
  qorAllDocumentDataMgrs(managers);
  for (QorDocumentDataMgr* manager : managers)
    manager->removeData(document);
}

KYRX_DEFINE_MEMBERS(QorCoreEditorReactor, KyEditorReactor, 0, nullptr)
QOR_CLASS_INFO(QorCoreEditorReactor, KyEditorReactor, gQorVerbixModule, -1, -1);

namespace {
void clearReferenceContexts()
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorDbRefContextStack* contexts = services ? services->refContexts() : nullptr)
    contexts->clear();
}
} // namespace

QorCoreEditorReactor::QorCoreEditorReactor()
{
  kyedEditor()->addReactor(this);
}

QorCoreEditorReactor::~QorCoreEditorReactor()
{
  kyedEditor()->removeReactor(this);
}

void QorCoreEditorReactor::commandCancelled(const char*)
{
  clearReferenceContexts();
}

void QorCoreEditorReactor::commandFailed(const char*)
{
  clearReferenceContexts();
}
