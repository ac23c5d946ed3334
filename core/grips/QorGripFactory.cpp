// QorGripFactory.cpp - grip factories, their grip cache, and the grips of
// display representations.
#include "QorGripFactory.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDispRep.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorDispRepMgr.h"
#include "QorEditState.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"

// Makes grips for an entity, forwards host drag and grip status to cached grips, and turns grip
// moves into entity moves. Making and caching are separate steps: the factory forwards status to a
// grip once cacheGrip has filed it under its entity's id, until that entry is erased. The
// display-representation factory asks the representations that draw an entity for their points and
// wraps them in grips that remember the representation's id and the point's index. A later move
// hands that index back to the same representation, so its point order must hold between making
// and moving.
KYRX_DEFINE_MEMBERS(QorGripDispRep, QorGrip, 0, []() -> KyRxObject* { return new QorGripDispRep; })
QOR_CLASS_INFO(QorGripDispRep, QorGrip, gQorCoreModule, -1, -1);

namespace {
QorDbEntity* familyEntity(KyDbEntity* entity)
{
  return QorDbEntity::cast(entity);
}
} // namespace

// ---- the base ----

QorGripFactory::QorGripFactory(std::string name, const KyRxClass* entityClass,
                               bool appliesToDerivedClasses)
    : mName(std::move(name)), mEditState(std::make_unique<QorEditStateGripPick>()),
      mEntityClass(entityClass), mDerived(appliesToDerivedClasses)
{
}

// Defined here because the header only forward-declares QorEditStateGrip, and the unique_ptr
// member needs the complete type to delete it.
QorGripFactory::~QorGripFactory() = default;

void QorGripFactory::notifyGrips(const KyDbEntity* entity, int status)
{
  const auto it = mGrips.find(qorGripEntityId(entity));
  if (it == mGrips.end())
    return;
  // The loop walks the live cache list, so a grip's dragStatus must not add to or drop this
  // entity's entry while it runs.
  for (const auto& grip : it->second)
    grip->dragStatus(entity, status);
}

void QorGripFactory::gripStatus(const KyDbEntity* entity, int status)
{
  const auto it = mGrips.find(qorGripEntityId(entity));
  if (it == mGrips.end())
    return;
  for (const auto& grip : it->second)
    grip->gripStatus(entity, status);
  // Erased after the loop, because the erase destroys the list being walked. The cache gives up
  // its share of each grip; one that is held elsewhere lives on.
  if (status == 1)
    mGrips.erase(it);
}

Kymo::ErrorStatus QorGripFactory::moveGripPointsAt(KyDbEntity* entity,
                                                   const std::vector<void*>& appData,
                                                   const KyGeVector3d& offset)
{
  Kymo::ErrorStatus es = Kymo::eInvalidInput;
  for (void* data : appData) {
    // The pointer must have been a QorGrip* when it became void*. A pointer of another type stored
    // directly could give a wrong address after this cast.
    auto* grip = static_cast<QorGrip*>(data);
    es = grip->moveGripPoint(entity, offset);
    // The grip's live dimensions follow the move it just made.
    if (qorDynamicDimensionsWanted())
      grip->notifyDimensions(entity, 0);
  }
  return es;
}

Kymo::ErrorStatus QorGripFactory::getGripPoints(KyDbEntity* entity, double gripSize,
                                                const KyGeVector3d& viewDirection,
                                                QorGripPointArray2& grips)
{
  // Collected in a local array first, so a failing createGrips leaves the caller's array
  // untouched.
  QorGripPointArray2 made;
  if (auto es = createGrips(entity, gripSize, viewDirection, made); es != Kymo::eOk)
    return es;
  for (auto& grip : made)
    if (grip->gripData()->flag(QorGripData::kStretchGrip))
      grips.push_back(std::move(grip));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactory::moveGripPointsAtIndices(KyDbEntity* entity,
                                                          const QorGripPointArray2& storedGrips,
                                                          const std::vector<int>& indices,
                                                          const KyGeVector3d& offset)
{
  // The host's indices count the stretch points handed out last; others move nothing.
  for (int index : indices)
    if (index < 0 || std::size_t(index) >= storedGrips.size())
      return Kymo::eInvalidInput;
  // Starts after every index has passed the check above: with 3 stored grips the indices {0, 5}
  // move nothing, not even grip 0.
  for (int index : indices) {
    QorGrip& grip = *storedGrips[std::size_t(index)];
    if (grip.gripFactory() != this)
      continue;
    // Grips moved before a failure stay moved; nothing is rolled back here.
    if (auto es = grip.moveGripPointConstrained(entity, offset); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactory::setEntityClass(const KyRxClass* cls)
{
  mEntityClass = cls;
  return Kymo::eOk;
}

// The returned pointer is borrowed: the factory keeps ownership, and the next call or the
// factory's end makes it dangle. Passing null returns null and makes isEditStateActive answer true
// for any entity.
QorEditStateGrip* QorGripFactory::setEditState(std::unique_ptr<QorEditStateGrip> state)
{
  mEditState = std::move(state);
  return mEditState.get();
}

bool QorGripFactory::isEditStateActive(const KyDbEntity* entity) const
{
  if (!mEditState)
    return true;
  // With a state set the entity is dereferenced, so it must not be null. The comparison is with
  // the state the manager holds for that entity's id, not with a global one.
  return mEditState->isSameState(QorEditStateManager::instance().stateFor(entity->objectId()));
}

bool QorGripFactory::isGripEnabled(const KyRxClass* gripClass) const
{
  // Without a grip manager there is nobody to ask, so the grip class counts as enabled.
  QorGripManager* manager = qorGripManager();
  return !manager || manager->isGripEnabled(gripClass, mEntityClass, true);
}

Kymo::ErrorStatus QorGripFactory::appendGrips(KyDbEntity* entity, QorGripPointArray2& grips,
                                              double gripSize, const KyGeVector3d& viewDirection,
                                              bool forEditing)
{
  QorGripPointArray2 made;
  if (forEditing) {
    if (isEditStateActive(entity))
      createGrips(entity, gripSize, viewDirection, made);
  } else {
    getGripPoints(entity, gripSize, viewDirection, made);
  }
  // Added behind what the caller already has, so several factories can fill one array in turn.
  // When the edit state is not active, made stays empty and the call still ends in eOk.
  grips.insert(grips.end(), made.begin(), made.end());
  return Kymo::eOk;
}

// The making methods here don't call this, so whoever wants a grip to hear status events must file
// it. The key is the grip's own object id, which has to equal qorGripEntityId of the entity for
// notifyGrips and gripStatus to find it. Repeats are not filtered: a grip filed twice is told
// twice.
void QorGripFactory::cacheGrip(const QorRefPtr<QorGrip>& grip)
{
  mGrips[grip->objectId()].push_back(grip);
}

void QorGripFactory::forgetGrips(KyDbObjectId entityId)
{
  mGrips.erase(entityId);
}

void QorGripFactory::forgetDatabase(const KyDbDatabase* database)
{
  // Each key is asked for its database, so one pass drops the entries of that drawing and leaves
  // those of other drawings alone.
  std::erase_if(mGrips,
                [database](const auto& entry) { return entry.first.database() == database; });
}

Kymo::ErrorStatus QorGripFactory::getDraggedGrips(KyDbObjectId entityId,
                                                  QorGripPointArray2& grips) const
{
  // Appends to the caller's array without clearing it. An entity with nothing cached adds nothing
  // and still answers eOk.
  if (const auto it = mGrips.find(entityId); it != mGrips.end())
    std::ranges::copy_if(it->second, std::back_inserter(grips),
                         [](const auto& grip) { return grip->isDragging(); });
  return Kymo::eOk;
}

int QorGripFactory::cachedCount(KyDbObjectId entityId) const
{
  const auto it = mGrips.find(entityId);
  return it == mGrips.end() ? 0 : int(it->second.size());
}

// ---- display-representation grips ----

QorGripDispRep::QorGripDispRep(QorGripFactory* factory, const KyDbEntity* entity,
                               const KyGePoint3d& point, KyDbObjectId dispRepId, int index)
    : QorGrip(factory, entity), mDispRepId(dispRepId), mIndex(index)
{
  setGlyph(std::make_shared<QorGripGlyph>(this, 0));
  setGripPoint(point);
}

Kymo::ErrorStatus QorGripDispRep::setDispRepId(KyDbObjectId id)
{
  mDispRepId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDispRep::setGripIndex(int index)
{
  mIndex = index;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDispRep::moveGripPoint(KyDbEntity* entity, const KyGeVector3d& offset)
{
  KyDbOpenGuard<QorDbDispRep> rep(mDispRepId, KyDbOpenMode::eForRead);
  if (!rep)
    return Kymo::eNotImplemented;
  // The index is read here as a position among the representation's grip points, which is the
  // numbering createGrips of the display-representation factory stores.
  return rep->moveGripPointsAt(familyEntity(entity), {mIndex}, offset);
}

Kymo::ErrorStatus QorGripDispRep::moveGripPointConstrained(KyDbEntity* entity,
                                                           const KyGeVector3d& offset)
{
  KyDbOpenGuard<QorDbDispRep> rep(mDispRepId, KyDbOpenMode::eForRead);
  if (!rep)
    return Kymo::eNotImplemented;
  // The index is read here as a position among the stretch points, as that factory's getGripPoints
  // stores it. The two numberings need not agree, so the same index can mean different points in
  // the two move methods.
  return rep->moveStretchPointsAt(familyEntity(entity), {mIndex}, offset);
}

void QorGripDispRep::collectClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbDispRep::desc());
}

bool QorGripDispRep::isDispRepActive() const
{
  KyDbObjectIdArray ids;
  // Also false when activeDispReps reports failure, because the id list is then not looked at.
  return activeDispReps(ids) && std::ranges::count(ids, mDispRepId) > 0;
}

// ---- the display-representation factory ----

QorGripFactoryDisplayRep::QorGripFactoryDisplayRep() : QorGripFactory("QorCore40", nullptr, false)
{
}

Kymo::ErrorStatus QorGripFactoryDisplayRep::collectDispReps(const KyDbEntity* entity,
                                                            KyDbObjectIdArray& ids) const
{
  const KyDbObjectId id = qorGripEntityId(entity);
  if (id.isNull())
    return Kymo::eNullObjectId;
  KyDbDatabase* database = id.database();
  if (!database)
    return Kymo::eNoDatabase;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(database) : nullptr;
  if (!manager)
    return Kymo::eInvalidInput;
  // An anchored object is also queried by the class of its anchor, so representations found
  // through the anchor's class are included. The class stays null when there is no anchor or it
  // doesn't open.
  const KyRxClass* anchorClass = nullptr;
  if (const QorDbGeo* geo = QorDbGeo::cast(entity); geo && !geo->anchorId().isNull()) {
    KyDbOpenGuard<KyDbObject> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    anchorClass = anchor ? anchor->isA() : nullptr;
  }
  manager->prepareForQuery();
  // Must be paired with the pop below. An early return added between the two would leave error
  // reporting switched off on the manager.
  manager->pushErrorReporting(false);
  const Kymo::ErrorStatus es = manager->getDispRepsOfClasses({entity->isA(), anchorClass}, ids);
  manager->popErrorReporting();
  return es;
}

namespace {
bool hasStartPoint(const QorGripPointArray2& grips, const KyGePoint3d& point)
{
  return std::ranges::any_of(grips, [&point](const auto& grip) {
    return grip->startPoint().isEqualTo(point, KyGeContext::gTol);
  });
}
} // namespace

Kymo::ErrorStatus QorGripFactoryDisplayRep::createGrips(KyDbEntity* entity, double,
                                                        const KyGeVector3d&,
                                                        QorGripPointArray2& grips)
{
  KyDbObjectIdArray reps;
  if (auto es = collectDispReps(entity, reps); es != Kymo::eOk)
    return es;
  QorDbEntity* family = familyEntity(entity);
  // Holds this call's grips alone, so repeated points are judged among the representations and not
  // against what the caller's array already contained.
  QorGripPointArray2 made;
  for (KyDbObjectId repId : reps) {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    if (!rep)
      continue;
    std::vector<KyGePoint3d> points;
    std::vector<int> snapModes, geometryIds;
    // A failing representation ends the whole call, and grips added before it remain in the
    // caller's array. One that doesn't open is merely skipped.
    if (auto es = rep->getGripPoints(family, points, snapModes, geometryIds); es != Kymo::eOk)
      return es;
    for (int i = 0; i < int(points.size()); ++i) {
      // A skipped point still uses up its index, since the index must stay the position in the
      // representation's own list. If point 1 of three repeats an earlier one, the grips made
      // carry indices 0 and 2.
      if (hasStartPoint(made, points[std::size_t(i)]))
        continue;
      auto grip = std::make_shared<QorGripDispRep>(this, entity, points[std::size_t(i)], repId, i);
      made.push_back(grip);
      grips.push_back(std::move(grip));
    }
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryDisplayRep::moveGripPointsAt(KyDbEntity* entity,
                                                             const std::vector<void*>& appData,
                                                             const KyGeVector3d& offset)
{
  // Groups the indices so that each representation gets one call with all of its points: grips
  // (A,0), (B,2), (A,3) become A {0, 3} and B {2}. Grips of other classes drop out in the cast,
  // and if none remain the answer is eInvalidInput.
  std::map<KyDbObjectId, std::vector<int>> byRep;
  for (void* data : appData)
    if (const auto* grip = QorGripDispRep::cast(static_cast<QorGrip*>(data)))
      byRep[grip->dispRepId()].push_back(grip->gripIndex());
  if (byRep.empty())
    return Kymo::eInvalidInput;
  for (const auto& [repId, indices] : byRep) {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    if (!rep)
      return Kymo::eInvalidInput;
    // Stops at the first failure; what earlier representations moved stays moved.
    if (auto es = rep->moveGripPointsAt(familyEntity(entity), indices, offset); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryDisplayRep::getGripPoints(KyDbEntity* entity, double,
                                                          const KyGeVector3d&,
                                                          QorGripPointArray2& grips)
{
  KyDbObjectIdArray reps;
  if (auto es = collectDispReps(entity, reps); es != Kymo::eOk)
    return es;
  for (KyDbObjectId repId : reps) {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    // Unlike createGrips, a representation that fails to give its points is passed over and the
    // others still contribute.
    if (!rep || rep->getStretchPoints(familyEntity(entity), points) != Kymo::eOk)
      continue;
    for (int i = 0; i < int(points.size()); ++i)
      grips.push_back(
          std::make_shared<QorGripDispRep>(this, entity, points[std::size_t(i)], repId, i));
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryDisplayRep::moveGripPointsAtIndices(
    KyDbEntity* entity, const QorGripPointArray2& storedGrips, const std::vector<int>& indices,
    const KyGeVector3d& offset)
{
  // Asked afresh for every move, so stored grips whose representation no longer draws the entity
  // are ignored.
  KyDbObjectIdArray reps;
  if (auto es = collectDispReps(entity, reps); es != Kymo::eOk)
    return es;
  std::map<KyDbObjectId, std::vector<int>> byRep;
  for (int index : indices) {
    // Moves start only in the loop after this one, so a bad index returns before anything has
    // changed.
    if (index < 0 || std::size_t(index) >= storedGrips.size())
      return Kymo::eInvalidInput;
    const auto* grip = QorGripDispRep::cast(storedGrips[std::size_t(index)].get());
    if (grip && std::ranges::count(reps, grip->dispRepId()) > 0)
      byRep[grip->dispRepId()].push_back(grip->gripIndex());
  }
  // Walks the representations in the order collectDispReps gave them, not in the id order of the
  // map.
  for (KyDbObjectId repId : reps) {
    const auto it = byRep.find(repId);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    if (it != byRep.end() && rep)
      rep->moveStretchPointsAt(familyEntity(entity), it->second, offset);
  }
  return Kymo::eOk;
}
