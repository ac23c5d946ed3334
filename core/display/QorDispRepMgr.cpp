// QorDispRepMgr.cpp - drawing one object through its representations.
#include "QorDispRepMgr.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "KyDbDictionary.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorDisplayCache.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"

namespace {

constexpr std::uint8_t kModelUsage = 3;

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
