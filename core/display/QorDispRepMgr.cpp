// QorDispRepMgr.cpp - drawing one object through its representations.
#include "QorDispRepMgr.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "QorAppEditorServices.h"
#include "QorAppXdata.h"
#include "QorCoreServices.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorDisplayCache.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"

namespace {

constexpr std::uint8_t kModelUsage = 3;
constexpr const char* kCoreApp = "QORCORE";
constexpr short kConfigurationItem = 10000;

/// The configuration an object's data names: null when there is none or it
/// is gone.
KyDbObjectId recordedConfiguration(const KyDbObject& object)
{
  KyDbDatabase* database = object.database();
  QorAppXdata xdata(kCoreApp, database, false);
  xdata.readFrom(&object);
  KyDbHandle handle;
  KyDbObjectId id;
  if (!database || !xdata.getHandle(kConfigurationItem, handle, false) ||
      database->getKyDbObjectId(id, handle) != Kymo::eOk || id.isErased())
    return {};
  return id;
}

/// The drawing's configuration dictionary, looked up only.
KyDbObjectId configurationDictionaryId(KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbDictionary> named(database->namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!named || named->getAt(kQorDispRepConfigDictName, id) != Kymo::eOk)
    return {};
  return id;
}

/// Each representation draws as the stream's current one; a representation
/// that doesn't open is passed over.
void drawDispReps(QorStreamKymo* stream, const KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids) {
    QorDbDispRep* rep = nullptr;
    if (auto es = QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      continue;
    }
    stream->pushDisplayRep(rep);
    rep->draw(stream);
    stream->popDisplayRep();
    rep->close();
  }
}

} // namespace

int QorDispRepMgr::draw(QorStreamKymo* stream) const
{
  if (mDrawingSuppressed)
    return 2;
  const KyDbObject* object = stream ? stream->currentObject() : nullptr;
  if (!object)
    return 3;
  if (const QorDbEntity* entity = QorDbEntity::cast(object);
      entity && entity->displayManagerFlag()) {
    qorDrawPlaceholderForObject(stream);
    return 0;
  }
  QorDbDispRepSet* set = stream->currentDisplayRepSet();
  if (!set)
    return 3;
  const KyDbObjectIdArray* ids = nullptr;
  if (set->getDispRepsFor(object->isA(), ids) == Kymo::eOk)
    drawDispReps(stream, *ids);
  return 0;
}

KyDbObjectId QorDispRepMgr::drawingSetId() const
{
  QorDict sets("QOR_DISP_REP_SETS", QorDbDispRepSet::desc(), nullptr, false, mDatabase);
  KyDbObjectIdArray ids;
  if (!sets.isValid(true) || sets.getRecordIds(ids) != Kymo::eOk)
    return {};
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForRead);
    if (set && set->usage() == kModelUsage)
      return id;
  }
  return {};
}

void QorDispRepMgr::drawEntity(QorStreamKymo* stream, const KyDbEntity& entity) const
{
  std::optional<KyDbOpenGuard<QorDbDispRepSet>> set;
  if (QorDbEntity::cast(&entity) && !stream->currentDisplayRepSet()) {
    set.emplace(drawingSetId(), KyDbOpenMode::eForRead);
    if (*set)
      stream->pushDisplayRepSet(set->get());
  }
  stream->drawEntity(&entity, true);
  if (set && *set)
    stream->popDisplayRepSet();
}

void QorDispRepMgr::removeCache(QorDisplayCache* cache)
{
  std::erase(mCaches, cache);
}

void QorDispRepMgr::flushCaches() const
{
  for (QorDisplayCache* cache : mCaches)
    cache->flush();
}

void QorDispRepMgr::fixRecordNames() const
{
  std::vector<std::pair<std::string, std::string>> renames; // key, own key
  {
    KyDbDictionary* reps = qorOpenNamedDictionary("QOR_DISP_REPS", mDatabase, true);
    if (!reps)
      return;
    const auto entries = reps->entries();
    reps->close();
    for (const auto& [key, id] : entries) {
      QorDbDispRep* rep = nullptr;
      if (QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead) != Kymo::eOk)
        continue;
      std::string own;
      rep->dictionaryKey(own);
      rep->close();
      if (own != key)
        renames.emplace_back(key, own);
    }
  }
  if (renames.empty())
    return;
  KyDbDictionary* reps = qorOpenOrCreateNamedDictionary("QOR_DISP_REPS", false, mDatabase, true);
  if (!reps)
    return;
  for (const auto& [key, own] : renames) {
    std::string unique = own;
    for (int counter = 1; reps->has(unique); ++counter)
      unique = own + "$" + std::to_string(counter);
    reps->setName(key, unique);
  }
  reps->close();
}

namespace {
int gViewManagementDiagnostics = 0;
int gQuickOsnaps = 0;
} // namespace

void setViewManagementDiagnosticsSwitch(int value)
{
  gViewManagementDiagnostics = value;
}
int viewManagementDiagnosticsSwitch()
{
  return gViewManagementDiagnostics;
}
void setQuickOsnapsSwitch(int value)
{
  gQuickOsnaps = value;
}
int quickOsnapsSwitch()
{
  return gQuickOsnaps;
}

namespace {
struct DispRepRegistration {
  std::vector<std::string> categories;
  int count = 0;
};
std::map<const KyRxClass*, DispRepRegistration> gDispRepClasses;
} // namespace

void registerDispRepClass(const KyRxClass* cls, const std::vector<std::string>& categories)
{
  DispRepRegistration& registration = gDispRepClasses[cls];
  registration.categories = categories;
  ++registration.count;
}

void unregisterDispRepClass(const KyRxClass* cls)
{
  const auto found = gDispRepClasses.find(cls);
  if (found != gDispRepClasses.end() && --found->second.count <= 0)
    gDispRepClasses.erase(found);
}

const std::vector<std::string>* dispRepClassCategories(const KyRxClass* cls)
{
  const auto found = gDispRepClasses.find(cls);
  return found == gDispRepClasses.end() ? nullptr : &found->second.categories;
}

QorDispRepMgr* QorDispRepMgr::viewportDisplaySet(KyDbObjectId viewportId,
                                                 const KyGeVector3d& viewDirection,
                                                 KyDbDatabase* entityDatabase,
                                                 KyDbDatabase* drawingDatabase,
                                                 KyDbObjectId& configId, KyDbObjectId& setId,
                                                 KyGeVector3d& effectiveDirection)
{
  KyDbDatabase* database = drawingDatabase ? drawingDatabase : entityDatabase;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services && database ? services->dispRepMgr(database) : nullptr;
  if (!manager)
    return nullptr;
  manager->setForViewport(viewportId, viewDirection, configId, setId, effectiveDirection);
  return manager;
}

Kymo::ErrorStatus QorDispRepMgr::setForViewport(KyDbObjectId viewportId,
                                                const KyGeVector3d& viewDirection,
                                                KyDbObjectId& configId, KyDbObjectId& setId,
                                                KyGeVector3d& effectiveDirection) const
{
  effectiveDirection = viewDirection;
  setId = KyDbObjectId();
  configId = KyDbObjectId();
  if (!viewportId.isNull())
    getObjectConfigurationId(viewportId, configId);
  if (configId.isNull())
    configId = drawingConfigurationId();
  if (configId.isNull() && configurationDictionaryId(mDatabase).isNull()) {
    // Until a drawing has configurations, every view shows its model set.
    setId = drawingSetId();
    return Kymo::eOk;
  }
  QorDbDispRepConfig* config = nullptr;
  if (auto es = QorDbDispRepConfig::open(config, configId, KyDbOpenMode::eForRead); es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = config->getDispRepSetFor(viewDirection, setId, effectiveDirection);
  config->close();
  return es;
}

KyDbObjectId QorDispRepMgr::drawingConfigurationId() const
{
  const KyDbObjectId dictionaryId = configurationDictionaryId(mDatabase);
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
  if (!dictionary)
    return {};
  if (const KyDbObjectId recorded = recordedConfiguration(*dictionary.get()); !recorded.isNull())
    return recorded;
  KyDbObjectId standard;
  if (dictionary->getAt(QorDict::standardName(), standard) != Kymo::eOk)
    return {};
  return standard;
}

Kymo::ErrorStatus QorDispRepMgr::currentConfigurationId(KyDbObjectId& id) const
{
  id = KyDbObjectId();
  if (QorAppEditorServices* editor = QorCoreServices::editorServices()) {
    KyDbObjectId viewport;
    editor->currentViewportId(viewport);
    if (!viewport.isNull() && viewport.database() == mDatabase)
      getObjectConfigurationId(viewport, id);
  }
  if (id.isNull())
    id = drawingConfigurationId();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispRepMgr::setDrawingConfigurationId(KyDbObjectId id)
{
  const KyDbObjectId dictionaryId = configurationDictionaryId(mDatabase);
  KyDbObjectId owner;
  {
    KyDbOpenGuard<KyDbObject> record(id, KyDbOpenMode::eForRead);
    if (dictionaryId.isNull() || !record || !QorDbDispRepConfig::cast(record.get()))
      return Kymo::eInvalidInput;
    owner = record->ownerId();
  }
  if (owner != dictionaryId)
    return Kymo::eInvalidInput;
  return setObjectConfigurationId(dictionaryId, id);
}

Kymo::ErrorStatus QorDispRepMgr::getObjectConfigurationId(KyDbObjectId objectId,
                                                          KyDbObjectId& id) const
{
  id = KyDbObjectId();
  KyDbOpenGuard<KyDbObject> object(objectId, KyDbOpenMode::eForRead, true);
  if (!object)
    return object.status();
  id = recordedConfiguration(*object.get());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispRepMgr::setObjectConfigurationId(KyDbObjectId objectId, KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(objectId, KyDbOpenMode::eForWrite);
  if (!object)
    return object.status();
  QorAppXdata xdata(kCoreApp, object->database(), true);
  xdata.readFrom(object.get());
  if (id.isNull()) {
    xdata.remove(kConfigurationItem);
    return xdata.applyTo(object.get());
  }
  {
    QorDbDispRepConfig* config = nullptr;
    if (auto es = QorDbDispRepConfig::open(config, id, KyDbOpenMode::eForRead); es != Kymo::eOk)
      return es;
    config->close();
  }
  xdata.setHandle(kConfigurationItem, id.handle());
  return xdata.applyTo(object.get());
}
