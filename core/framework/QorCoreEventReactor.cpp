// QorCoreEventReactor.cpp - drawing life events to the data managers.
#include "QorCoreEventReactor.h"

#include <vector>

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDatabaseData.h"

KYRX_DEFINE_MEMBERS(QorCoreEventReactor, KyRxEventReactor, 0, nullptr)
QOR_CLASS_INFO(QorCoreEventReactor, KyRxEventReactor, gQorCoreModule, -1, -1);

QorCoreEventReactor::QorCoreEventReactor()
{
  kyrxEvent()->addReactor(this);
}

QorCoreEventReactor::~QorCoreEventReactor()
{
  kyrxEvent()->removeReactor(this);
}

void QorCoreEventReactor::databaseConstructed(KyDbDatabase* database)
{
  std::vector<QorDatabaseDataMgr*> managers;
  qorCollectDatabaseDataMgrs(managers);
  for (QorDatabaseDataMgr* manager : managers)
    manager->databaseConstructed(database);
}

void QorCoreEventReactor::databaseToBeDestroyed(KyDbDatabase* database)
{
  std::vector<QorDatabaseDataMgr*> managers;
  qorCollectDatabaseDataMgrs(managers);
  for (QorDatabaseDataMgr* manager : managers)
    manager->destroyDatabaseData(database);
}
