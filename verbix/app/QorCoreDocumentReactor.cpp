// QorCoreDocumentReactor.cpp - per-document packets follow the documents.
#include "QorCoreDocumentReactor.h"

#include <vector>

#include "QorClassInfoRecord.h"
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
