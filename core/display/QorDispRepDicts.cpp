// QorDispRepDicts.cpp - the display dictionaries' accessors and the making,
// filling and repair of the standard display sets.
#include "QorDispRepDicts.h"

#include <strings.h>

#include <algorithm>
#include <array>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyRxClass.h"
#include "KyWinRegistry.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepMgr.h"
#include "QorRegistryAccess.h"
#include "QorRegistryInfo.h"
#include "QorTextUtils.h"

KYRX_DEFINE_MEMBERS(QorDictDispRep, QorDict, 0, []() -> KyRxObject* { return new QorDictDispRep; })
QOR_CLASS_INFO(QorDictDispRep, QorDict, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDictDispRepSet, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictDispRepSet; })
QOR_CLASS_INFO(QorDictDispRepSet, QorDict, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDictDispRepConfig, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictDispRepConfig; })
QOR_CLASS_INFO(QorDictDispRepConfig, QorDict, gQorCoreModule, -1, -1);

namespace {

struct StandardSet {
  const char* englishName;
  int category;
  std::uint8_t usage;
  const char* olderName;
};

// In kind order: kind N is entry N - 1.
constexpr std::array<StandardSet, 8> kStandardSets = {{
    {"Model", 2, 3, nullptr},
    {"Plan", 1, 5, nullptr},
    {"Reflected", 4, 9, nullptr},
    {"Section_Elev", 5, 17, nullptr},
    {"Plan Low Detail", 6, 33, "Plan 1-100"},
    {"Plan High Detail", 7, 65, "Plan 1-50"},
    {"Model Low Detail", 8, 129, nullptr},
    {"Model High Detail", 9, 131, nullptr},
}};

/// Open while a standard-set check runs anywhere in the process.
bool gCheckingStandardSets = false;

bool sameNoCase(const std::string& a, const char* b)
{
  return b && strcasecmp(a.c_str(), b) == 0;
}

/// A block write-out or an insert is under way: no set is made or changed.
bool isBusy(const KyDbDatabase* database)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet = services ? services->databaseData(database) : nullptr;
  return packet && (packet->m_wblockActive || packet->m_insertActive);
}

QorDispRepMgr* managerOf(const KyDbDatabase* database)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->dispRepMgr(database) : nullptr;
}

std::string categoryName(int category)
{
  std::string name;
  QorDbDispRep::qorDispRepCategoryName(category, name);
  return name;
}

/// The sets in dictionary order with their keys; empty when the dictionary
/// isn't there (nothing is made).
std::vector<std::pair<std::string, KyDbObjectId>> setEntries(KyDbDatabase* database)
{
  QorDictDispRepSet sets(database);
  // Asked quietly: a drawing without sets is no failure to tell the user of.
  if (!sets.exists() || !sets.isValid(true))
    return {};
  const KyDbOpenGuard<KyDbDictionary> dictionary = sets.openDictionary(KyDbOpenMode::eForRead);
  return dictionary ? dictionary->entries() : decltype(dictionary->entries()){};
}

std::uint8_t usageOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForRead);
  return set ? set->usage() : 0;
}

/// Leaves each usage on the set of the smaller handle; the usages found.
std::vector<std::uint8_t> resolveDuplicateUsages(KyDbDatabase* database)
{
  std::vector<std::pair<std::uint8_t, KyDbObjectId>> kept; // usage, set
  KyDbObjectIdArray cleared;
  for (const auto& [name, id] : setEntries(database)) {
    const std::uint8_t usage = usageOf(id);
    if (usage == 0)
      continue;
    auto same = std::ranges::find(kept, usage, &std::pair<std::uint8_t, KyDbObjectId>::first);
    if (same == kept.end()) {
      kept.emplace_back(usage, id);
      continue;
    }
    // Of the two, the set of the smaller handle keeps the usage.
    KyDbObjectId loser = id;
    if (id.handle() < same->second.handle())
      std::swap(loser, same->second);
    cleared.push_back(loser);
  }
  for (KyDbObjectId id : cleared) {
    KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForWrite);
    if (set)
      set->setUsage(0, database);
  }
  std::vector<std::uint8_t> usages;
  for (const auto& entry : kept)
    usages.push_back(entry.first);
  return usages;
}

} // namespace

QorDictDispRep::QorDictDispRep(KyDbDatabase* database)
    : QorDict(kName, QorDbDispRep::desc(), nullptr, false, database)
{
}

namespace {
/// The representation's unique key; eInvalidInput for anything else.
Kymo::ErrorStatus keyOf(QorDict& reps, const KyDbObject* object, std::string& key)
{
  const QorDbDispRep* rep = QorDbDispRep::cast(object);
  if (!rep || !reps.isValid())
    return Kymo::eInvalidInput;
  return rep->uniqueDictionaryKey(reps.database(), key);
}
} // namespace

Kymo::ErrorStatus QorDictDispRep::setAt(const char*, std::unique_ptr<KyDbObject> object,
                                        KyDbObjectId* id)
{
  std::string key;
  if (auto es = keyOf(*this, object.get(), key); es != Kymo::eOk)
    return es;
  return QorDict::setAt(key.c_str(), std::move(object), id);
}

Kymo::ErrorStatus QorDictDispRep::setAtInTransaction(const char*,
                                                     std::unique_ptr<KyDbObject> object,
                                                     KyDbTransactionManager* transactions,
                                                     KyDbObjectId* id)
{
  std::string key;
  if (auto es = keyOf(*this, object.get(), key); es != Kymo::eOk)
    return es;
  return QorDict::setAtInTransaction(key.c_str(), std::move(object), transactions, id);
}

QorDictDispRepSet::QorDictDispRepSet(KyDbDatabase* database, bool ensureStandardSets)
    : QorDict(kName, QorDbDispRepSet::desc(), nullptr, true, database)
{
  QorDispRepMgr* manager = ensureStandardSets ? managerOf(this->database()) : nullptr;
  if (!manager || QorDispRepMgr::isInitialising() || gCheckingStandardSets)
    return;
  gCheckingStandardSets = true;
  if (manager->isSetUpPending())
    manager->ensureReady();
  else if (!isBusy(this->database()))
    qorEnsureDefaultDispRepSets(this->database());
  gCheckingStandardSets = false;
}

QorDictDispRepConfig::QorDictDispRepConfig(KyDbDatabase* database)
    : QorDict(kName, QorDbDispRepConfig::desc(), nullptr, true, database)
{
}

void QorDictDispRepConfig::removeRecordsInUse(KyDbObjectIdArray& ids) const
{
  QorDispRepMgr* manager = managerOf(database());
  if (!manager || ids.empty())
    return;
  std::erase(ids, manager->drawingConfigurationId());
  KyDbOpenGuard<KyDbBlockTable> blocks(database()->blockTableId(), KyDbOpenMode::eForRead);
  if (!blocks)
    return;
  for (auto block = blocks->newIterator(); !block.done() && !ids.empty(); block.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> record(block.objectId(), KyDbOpenMode::eForRead);
    if (!record || record->isFromExternalReference() || record->isDependent())
      continue;
    for (auto entity = record->newIterator(); !entity.done() && !ids.empty(); entity.step()) {
      KyDbOpenGuard<KyDbViewport> viewport(entity.objectId(), KyDbOpenMode::eForRead);
      if (!viewport)
        continue;
      KyDbObjectId used;
      manager->getObjectConfigurationId(entity.objectId(), used);
      std::erase(ids, used);
    }
  }
}

std::uint8_t qorUsageForKind(int kind)
{
  return kind >= 1 && kind <= int(kStandardSets.size()) ? kStandardSets[kind - 1].usage : 0;
}

const char* qorStandardDispRepSetEnglishName(int kind)
{
  return kind >= 1 && kind <= int(kStandardSets.size()) ? kStandardSets[kind - 1].englishName : "";
}

Kymo::ErrorStatus qorSetUsageIsFree(KyDbDatabase* database, std::uint8_t usage)
{
  if (!database || isBusy(database))
    return Kymo::eInvalidInput;
  if (usage == 0)
    return Kymo::eOk;
  if (std::ranges::find(kStandardSets, usage, &StandardSet::usage) == kStandardSets.end())
    return Kymo::eInvalidInput;
  for (const auto& entry : setEntries(database))
    if (usageOf(entry.second) == usage)
      return Kymo::eDuplicateUsage;
  return Kymo::eOk;
}

KyDbObjectId qorGetDispRepSetIdByUsage(KyDbDatabase* database, std::uint8_t usage)
{
  if (!database || isBusy(database))
    return {};
  for (const auto& entry : setEntries(database))
    if (usageOf(entry.second) == usage)
      return entry.second;
  return {};
}

std::string qorGetDispRepSetNameByUsage(KyDbDatabase* database, std::uint8_t usage)
{
  if (!database || isBusy(database))
    return {};
  std::string found;
  int count = 0;
  for (const auto& [name, id] : setEntries(database)) {
    if (usageOf(id) != usage)
      continue;
    found = name;
    ++count;
  }
  if (count > 1)
    qorEnsureDefaultDispRepSets(database);
  return found;
}

bool qorEnsureDefaultDispRepSets(KyDbDatabase* database)
{
  if (!database || qorIsDrawingFromNewerVersion(database) || isBusy(database))
    return false;
  std::vector<std::uint8_t> found;
  if (QorDictDispRepSet sets(database); sets.isValid())
    found = resolveDuplicateUsages(database);
  for (int kind = 1; kind <= int(kStandardSets.size()); ++kind) {
    const StandardSet& standard = kStandardSets[kind - 1];
    if (std::ranges::find(found, standard.usage) != found.end())
      continue;
    const std::string userName = categoryName(standard.category);
    const bool assigned = qorAssignUsageByName(userName.c_str(), kind, database) ||
                          qorAssignUsageByName(standard.englishName, kind, database) ||
                          qorAssignUsageByName(standard.olderName, kind, database);
    if (!assigned)
      qorCreateDefaultDispRepSet(standard.englishName, kind, standard.category, database);
  }
  return true;
}

bool qorAssignUsageByName(const char* name, int kind, KyDbDatabase* database)
{
  if (!name || isBusy(database))
    return false;
  for (const auto& [key, id] : setEntries(database)) {
    if (!sameNoCase(key, name))
      continue;
    // A set that others hold open keeps its usage; the caller then falls
    // back to another name or a new set rather than leave the usage unassigned.
    KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForWrite);
    if (!set)
      return false;
    set->setUsage(qorUsageForKind(kind), database);
    return true;
  }
  return false;
}

bool qorCreateDefaultDispRepSet(const char* englishName, int kind, int category,
                                KyDbDatabase* database)
{
  QorDictDispRepSet sets(database);
  if (isBusy(database) || !sets.isValid())
    return false;
  const std::string userName = categoryName(category);
  KyDbObjectId id;
  if (sets.setAt(userName.c_str(), sets.createRecord(), &id) != Kymo::eOk)
    return false;
  const bool filled = qorFillDispRepSetFromRegistry(id, userName.c_str(), database) ||
                      qorFillDispRepSetByCategory(id, userName.c_str(), category, database) ||
                      qorFillDispRepSetFromRegistry(id, englishName, database) ||
                      qorFillDispRepSetByCategory(id, englishName, category, database);
  (void)filled; // an empty set is still the drawing's set of its usage
  KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForWrite);
  if (set)
    set->setUsage(qorUsageForKind(kind), database);
  return true;
}

namespace {

/// Adds the drawing's default representation of the class to the set.
void addClassDefault(QorDbDispRepSet& set, const std::string& className, KyDbDatabase* database)
{
  QorDictDispRep reps(database);
  KyDbObjectId id;
  if (reps.isValid() && reps.getAt(className.c_str(), id) == Kymo::eOk)
    set.addDispRep(id);
}

/// Whether the class's key lists the set name; the class's default
/// representation joins the set when it does.
bool fillFromClassKey(QorDbDispRepSet& set, const QorRegistryAccess& reps,
                      const std::string& className, const char* setName, KyDbDatabase* database)
{
  if (!kyrxFindClass(className))
    return false;
  const QorRegistryAccess classKey(reps.key(), className);
  std::string listed;
  for (DWORD i = 0; classKey.isOpen() && classKey.enumKey(i, listed); ++i) {
    if (!sameNoCase(listed, setName))
      continue;
    addClassDefault(set, className, database);
    return true;
  }
  return false;
}

} // namespace

bool qorFillDispRepSetFromRegistry(KyDbObjectId setId, const char* setName, KyDbDatabase* database)
{
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  QorCoreApp* app = qorCoreApp();
  QorRegistryInfo* machine = app ? app->machineRegistryInfo() : nullptr;
  if (!set || !machine || !setName)
    return false;
  const KyRegKeyPtr rootKey(machine->openPathKey(KEY_READ));
  if (!rootKey)
    return false;
  const QorRegistryAccess root(rootKey.get(), "");
  bool found = false;
  std::string module;
  for (DWORD m = 0; root.isOpen() && root.enumKey(m, module); ++m) {
    const QorRegistryAccess moduleKey(root.key(), module);
    if (!moduleKey.isOpen())
      break;
    const QorRegistryAccess reps(moduleKey.key(), "DisplayRepresentations");
    if (!reps.isOpen())
      continue;
    std::string className;
    for (DWORD c = 0; reps.enumKey(c, className); ++c)
      found = fillFromClassKey(*set, reps, className, setName, database) || found;
  }
  return found;
}

bool qorFillDispRepSetByCategory(KyDbObjectId setId, const char* setName, int,
                                 KyDbDatabase* database)
{
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  QorDictDispRep reps(database);
  KyDbObjectIdArray ids;
  if (!set || !setName || !reps.isValid() || reps.getRecordIds(ids) != Kymo::eOk)
    return false;
  bool found = false;
  for (KyDbObjectId id : ids) {
    std::string category;
    {
      KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
      if (!rep)
        continue;
      rep->getCategoryName(category);
    }
    if (!sameNoCase(category, setName))
      continue;
    set->addDispRep(id);
    found = true;
  }
  return found;
}

KyDbObjectId qorGetOrCreateDispRepSet(const char* name, KyDbDatabase* database)
{
  if (!name || isBusy(database))
    return {};
  QorDictDispRepSet sets(database, true);
  KyDbObjectId id;
  if (!sets.isValid())
    return {};
  if (sets.getAt(name, id) == Kymo::eOk)
    return id;
  const std::string standard = qorStandardDispRepSetName(name, database);
  if (standard != name && sets.getAt(standard.c_str(), id) == Kymo::eOk)
    return id;
  return {};
}

std::string qorStandardDispRepSetName(const char* name, KyDbDatabase* database)
{
  if (!name)
    return {};
  for (int kind = 1; kind <= int(kStandardSets.size()); ++kind)
    if (std::string_view(name) == kStandardSets[kind - 1].englishName)
      return qorStandardDispRepSetNameOfKind(kind, database);
  return name;
}

std::string qorStandardDispRepSetNameOfKind(int kind, KyDbDatabase* database)
{
  const char* english = qorStandardDispRepSetEnglishName(kind);
  if (isBusy(database))
    return english;
  std::string name = qorGetDispRepSetNameByUsage(database, qorUsageForKind(kind));
  if (name.empty() && qorEnsureDefaultDispRepSets(database))
    name = qorGetDispRepSetNameByUsage(database, qorUsageForKind(kind));
  return name.empty() ? english : name;
}

KyDbObjectId qorStandardDispRepSetIdOfKind(int kind, KyDbDatabase* database)
{
  if (isBusy(database))
    return {};
  KyDbObjectId id = qorGetDispRepSetIdByUsage(database, qorUsageForKind(kind));
  if (id.isNull() && qorEnsureDefaultDispRepSets(database))
    id = qorGetDispRepSetIdByUsage(database, qorUsageForKind(kind));
  return id;
}

const char* qorDispRepSetDictionaryName()
{
  return QorDictDispRepSet::kName;
}

bool qorHasDispRepSetDictionary(KyDbDatabase* database)
{
  return database && !qorGetNamedDictionaryId(QorDictDispRepSet::kName, false, database).isNull();
}

KyDbObjectId qorStandardDispRepId(KyDbDatabase* database)
{
  QorDictDispRep reps(database);
  KyDbObjectId id;
  if (!reps.isValid(true) || reps.getAt(QorDict::standardName(), id) != Kymo::eOk)
    return {};
  return id;
}

KyDbObjectId qorStandardDispRepConfigId(KyDbDatabase* database)
{
  QorDictDispRepConfig configs(database);
  return configs.isValid() ? configs.getStandardRecordId() : KyDbObjectId();
}
