// QorClassificationManager.cpp - managed classification systems and their caches.
#include "QorClassificationManager.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "QorCoreServices.h"
#include "QorDbClassificationSystemDef.h"

namespace {

// Opens erased objects too, so that isErased() can be asked of them. An id that can't be opened at
// all counts as erased as well, which makes both caches drop it.
bool isErased(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
  return !object || object->isErased();
}

} // namespace

QorClassificationManager::QorClassificationManager(const KyRxClass* cls, std::string systemName)
    : mClass(cls), mSystemName(std::move(systemName))
{
}

// Compares by address in the executive manager's list. The answer is false while the services or
// their executive manager don't exist, and the three public lookups below then refuse with
// eNotSupported.
bool QorClassificationManager::isRegistered() const
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  return services && services->classificationMgr() &&
         services->classificationMgr()->hasManager(this);
}

// Tries the cache, then the drawing's dictionary, then makes the system. The registration check
// comes before id is cleared, so eNotSupported leaves the caller's id as it was, while later
// failures leave it null.
Kymo::ErrorStatus QorClassificationManager::systemDefId(KyDbDatabase* database, KyDbObjectId& id)
{
  if (!isRegistered())
    return Kymo::eNotSupported;
  id = KyDbObjectId();
  if (!database)
    return Kymo::eInvalidInput;
  if (const auto cached = mSystems.find(database); cached != mSystems.end()) {
    if (!isErased(cached->second)) {
      id = cached->second;
      return Kymo::eOk;
    }
    // The classifications go first because the system's id is their key and is read through the
    // iterator, which the next erase invalidates.
    mClassifications.erase(cached->second);
    mSystems.erase(cached);
  }
  QorDictClassificationSystemDef systems(database);
  if (!systems.isValid())
    return Kymo::eKeyNotFound;
  KyDbObjectId found;
  if (systems.has(mSystemName.c_str())) {
    if (auto es = systems.getAt(mSystemName.c_str(), found); es != Kymo::eOk)
      return es;
  } else {
    std::unique_ptr<KyDbObject> record = systems.createRecord();
    auto* system = QorDbClassificationSystemDef::cast(record.get());
    if (!system)
      return Kymo::eInvalidInput;
    // The record is set up before setAt() takes ownership of it; system points into that record.
    system->setManaged(true);
    system->setAppliesToClassNames({mClass ? mClass->name() : std::string()});
    if (auto es = systems.setAt(mSystemName.c_str(), std::move(record), &found); es != Kymo::eOk)
      return es;
  }
  mSystems[database] = found;
  id = found;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorClassificationManager::classificationDefId(KyDbDatabase* database,
                                                                const char* name, KyDbObjectId& id)
{
  if (!isRegistered())
    return Kymo::eNotSupported;
  id = KyDbObjectId();
  KyDbObjectId systemId;
  if (auto es = systemDefId(database, systemId); es != Kymo::eOk)
    return es;
  // A null name is treated as the empty name.
  const std::string key = name ? name : "";
  // The lookup also makes an empty entry for a system seen for the first time, which
  // forgetDatabase() erases later.
  std::map<std::string, KyDbObjectId>& cache = mClassifications[systemId];
  if (const auto cached = cache.find(key); cached != cache.end()) {
    if (!isErased(cached->second)) {
      id = cached->second;
      return Kymo::eOk;
    }
    cache.erase(cached);
  }
  QorDbClassificationSystemDef* system = nullptr;
  if (auto es = openClassificationSystemDef(system, systemId, KyDbOpenMode::eForRead);
      es != Kymo::eOk)
    return es;
  KyDbObjectId found;
  // A classification the system already has is returned without being cached, so it is looked up
  // again on the next call.
  if (system->findClassification(key.c_str(), found) == Kymo::eOk) {
    system->close();
    id = found;
    return Kymo::eOk;
  }
  // The system was opened for read and is upgraded just for the addition; it is closed below
  // whether or not that worked.
  Kymo::ErrorStatus es = system->upgradeOpen();
  if (es == Kymo::eOk)
    es = system->addClassification(key.c_str(), found);
  system->close();
  if (es != Kymo::eOk)
    return es;
  cache[key] = found;
  id = found;
  return Kymo::eOk;
}

// The systems are keyed by the database's address, so an entry left behind could match a later
// database allocated at the same address.
Kymo::ErrorStatus QorClassificationManager::forgetDatabase(KyDbDatabase* database)
{
  if (!isRegistered())
    return Kymo::eNotSupported;
  if (!database)
    return Kymo::eInvalidInput;
  const auto cached = mSystems.find(database);
  if (cached == mSystems.end())
    return Kymo::eKeyNotFound;
  const KyDbObjectId systemId = cached->second;
  mSystems.erase(cached);
  return mClassifications.erase(systemId) ? Kymo::eOk : Kymo::eKeyNotFound;
}

Kymo::ErrorStatus
QorClassificationExecutiveManager::addManager(std::unique_ptr<QorClassificationManager> manager)
{
  if (!manager)
    return Kymo::eInvalidInput;
  // A second hand-over of a held manager must not delete it: the list still
  // owns it, so the caller's handle lets go without deleting.
  if (hasManager(manager.get())) {
    static_cast<void>(manager.release());
    return Kymo::eAlreadyListed;
  }
  mManagers.push_back(std::move(manager));
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorClassificationExecutiveManager::removeManager(const QorClassificationManager* manager)
{
  const auto found = std::ranges::find_if(
      mManagers, [manager](const auto& held) { return held.get() == manager; });
  if (!manager || found == mManagers.end())
    return Kymo::eInvalidInput;
  // Erasing the entry destroys the manager, so the caller's pointer is dangling afterwards.
  mManagers.erase(found);
  return Kymo::eOk;
}

bool QorClassificationExecutiveManager::hasManager(const QorClassificationManager* manager) const
{
  return std::ranges::any_of(mManagers,
                             [manager](const auto& held) { return held.get() == manager; });
}

// The managers' statuses are ignored, since a manager that never met the drawing answers
// eKeyNotFound.
void QorClassificationExecutiveManager::forgetDatabase(KyDbDatabase* database)
{
  for (const auto& manager : mManagers)
    manager->forgetDatabase(database);
}
