// QorCoreEventReactor.cpp - drawing life events to the data managers.
#include "QorCoreEventReactor.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbVarsQdfSetup.h"
#include "QorNotification.h"
#include "QorObjRelGraph.h"

namespace {
QorDatabaseDataQorCore* packetOf(const KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->databaseData(database) : nullptr;
}
} // namespace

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

void QorCoreEventReactor::beginSave(KyDbDatabase* database, const char*)
{
  QorDatabaseDataQorCore* packet = packetOf(database);
  if (!packet)
    return;
  QorCoreServices::instance()->notificationDispatcher().eraseNotificationTracker(database);
  packet->m_saveActive = true;
}

void QorCoreEventReactor::saveComplete(KyDbDatabase* database, const char*)
{
  abortSave(database);
}

void QorCoreEventReactor::abortSave(KyDbDatabase* database)
{
  QorDatabaseDataQorCore* packet = packetOf(database);
  if (!packet)
    return;
  packet->m_saveActive = false;
  QorCoreServices::instance()->notificationDispatcher().restoreNotificationTracker(database);
  if (packet->m_relationGraph)
    packet->m_relationGraph->fireDelayedUpdates();
}

void QorCoreNotificationReactor::notify(KyDbDatabase* database, const std::string& text)
{
  const std::string_view notice = QorDbVarsQdfSetup::kFacetDevNotice;
  const bool facetDev = std::ranges::equal(text, notice, [](unsigned char a, unsigned char b) {
    return std::toupper(a) == std::toupper(b);
  });
  if (!facetDev || QorDbVarsQdfSetup::idForDatabase(database).isNull())
    return;
  if (QorDatabaseDataQorCore* packet = packetOf(database); packet && packet->m_relationGraph)
    packet->m_relationGraph->regenAllObjects(true, true);
}

void QorCoreEventReactor::beginDxfIn(KyDbDatabase* database)
{
  if (QorDatabaseDataQorCore* packet = packetOf(database))
    packet->m_dxfInActive = true;
}

void QorCoreEventReactor::abortDxfIn(KyDbDatabase* database)
{
  if (QorDatabaseDataQorCore* packet = packetOf(database))
    packet->m_dxfInActive = false;
}

void QorCoreEventReactor::dxfInComplete(KyDbDatabase* database)
{
  abortDxfIn(database);
}
