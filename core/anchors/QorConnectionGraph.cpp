// QorConnectionGraph.cpp - the graph of one space: nodes and components made
// from what objects offer, connections found through the octree, and the
// objects told when a partner changes.
#include "QorConnectionGraph.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "QorConnectionComponent.h"
#include "QorDbEntity.h"
#include "QorObjRelGraph.h"
#include "QorStreamSpatialTree.h"

namespace {

/// The boxes overlap once each is widened by the equal-point tolerance.
bool overlap(const QorGeExtents3d& a, const QorGeExtents3d& b)
{
  const double tol = 2 * KyGeContext::gTol.equalPoint();
  const KyGePoint3d &aLow = a.minPoint(), &aHigh = a.maxPoint();
  const KyGePoint3d &bLow = b.minPoint(), &bHigh = b.maxPoint();
  return aLow.x <= bHigh.x + tol && bLow.x <= aHigh.x + tol && aLow.y <= bHigh.y + tol &&
         bLow.y <= aHigh.y + tol && aLow.z <= bHigh.z + tol && bLow.z <= aHigh.z + tol;
}

} // namespace

// ---- components ----

Kymo::ErrorStatus QorCgComponent::addConnection(std::unique_ptr<QorCgConnection> connection)
{
  if (!canAccept(1))
    return Kymo::eConnectionRefused;
  mConnections.push_back(std::move(connection));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCgComponent::removeConnectionAt(int i)
{
  mConnections.erase(mConnections.begin() + i);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCgComponent::removeConnectionTo(const QorCgComponent* component)
{
  const auto found = std::ranges::find_if(
      mConnections, [&](const auto& connection) { return connection->to == component; });
  if (found == mConnections.end())
    return Kymo::eInvalidInput;
  mConnections.erase(found);
  return Kymo::eOk;
}

// ---- the octree ----

Kymo::ErrorStatus QorCGSpatialTree::indexByExtents(const std::vector<std::int32_t>& ids,
                                                   QorStreamSpatialTree& recorder)
{
  for (std::int32_t id : ids) {
    const auto item = mItems.find(id);
    if (item == mItems.end())
      continue;
    const QorGeExtents3d& extents = item->second->extents();
    recorder.setExact(true);
    recorder.pushId(id);
    recorder.boundBlock(KyGeBoundBlock3d(extents.minPoint(), extents.maxPoint()));
    recorder.popId();
  }
  return Kymo::eOk;
}

void QorCGSpatialTree::addComponents(const QorCgEntity& entity)
{
  for (int i = 0; i < entity.componentCount(); ++i) {
    QorCgComponent* component = entity.componentAt(i);
    const std::int32_t id = mNextId++;
    mItems.emplace(id, component);
    mIds.emplace(component, id);
    markPending(id);
  }
}

void QorCGSpatialTree::removeComponents(const QorCgEntity& entity)
{
  for (int i = 0; i < entity.componentCount(); ++i) {
    const auto found = mIds.find(entity.componentAt(i));
    if (found == mIds.end())
      continue;
    remove(found->second);
    mItems.erase(found->second);
    mIds.erase(found);
  }
}

void QorCGSpatialTree::collectCandidates(std::vector<QorCgComponent*>& out,
                                         const QorGeExtents3d& extents)
{
  QorSpatialTreeCellArray cells;
  queryBoundBlock(cells, KyGeBoundBlock3d(extents.minPoint(), extents.maxPoint()));
  for (const QorSpatialTreeCell* cell : cells) {
    const QorSpatialTreeEntryList* entries = cell->entries();
    if (!entries)
      continue;
    for (const QorSpatialTreeEntry& entry : entries->entries())
      if (const auto item = mItems.find(entry.id()); item != mItems.end())
        out.push_back(item->second);
  }
}

// ---- the graph ----

QorCgGraph::QorCgGraph(KyDbDatabase* database, KyDbObjectId spaceId)
    : mTree(std::make_unique<QorCGSpatialTree>(database)), mSpaceId(spaceId), mDatabase(database)
{
}

QorCgGraph::~QorCgGraph() = default;

QorCgEntity* QorCgGraph::findEntity(KyDbObjectId id) const
{
  const auto found = mEntities.find(id);
  return found == mEntities.end() ? nullptr : found->second.get();
}

void QorCgGraph::getEntityIds(std::vector<KyDbObjectId>& ids) const
{
  for (const auto& [id, node] : mEntities)
    ids.push_back(id);
}

void QorCgGraph::findPartners(QorCgEntity& node, const QorDbEntity& object,
                              std::vector<std::pair<QorCgComponent*, QorCgComponent*>>& pairs)
{
  for (int i = 0; i < node.componentCount(); ++i) {
    QorCgComponent* c = node.componentAt(i);
    if (!c->canAccept(1))
      continue;
    std::vector<QorCgComponent*> candidates;
    mTree->collectCandidates(candidates, c->extents());
    // A component held by several cells comes once per cell: pair it once.
    std::set<const QorCgComponent*> seen;
    for (QorCgComponent* d : candidates) {
      if (!seen.insert(d).second || !d->canAccept(1) || !overlap(c->extents(), d->extents()))
        continue;
      KyDbOpenGuard<QorDbEntity> other(d->entity->id, KyDbOpenMode::eForRead);
      if (!other)
        continue;
      const QorConnectionComponent* f = object.connectionComponentAt(c->index);
      const QorConnectionComponent* g = other->connectionComponentAt(d->index);
      if (f && g && f->connectsTo(g) && g->connectsTo(f)) {
        pairs.emplace_back(c, d);
        mChanged.insert(d->entity->id);
      }
    }
  }
}

void QorCgGraph::addEntity(const QorDbEntity* object, bool notifyNow)
{
  if (findEntity(object->objectId()))
    removeEntity(object, false);
  auto owned = std::make_unique<QorCgEntity>(this, object->objectId());
  QorCgEntity& node = *owned;
  mEntities.emplace(node.id, std::move(owned));
  const int count = object->connectionComponentCount();
  if (count <= 0)
    return;
  for (int i = 0; i < count; ++i) {
    const QorConnectionComponent* offered = object->connectionComponentAt(i);
    if (!offered)
      continue;
    auto component = std::make_unique<QorCgComponent>(&node, i);
    QorGeExtents3d extents;
    offered->getExtents(extents);
    component->setExtents(extents);
    component->limited = offered->maxConnections(component->maximum);
    node.addComponent(std::move(component));
  }
  std::vector<std::pair<QorCgComponent*, QorCgComponent*>> pairs;
  findPartners(node, *object, pairs);
  mTree->addComponents(node);
  // Both directions or neither: a one-way connection would outlive its
  // partner's removal.
  for (auto [c, d] : pairs)
    if (c->canAccept(1) && d->canAccept(1)) {
      c->addConnection(std::make_unique<QorCgConnection>(c, d));
      d->addConnection(std::make_unique<QorCgConnection>(d, c));
    }
  if (notifyNow)
    notify();
}

bool QorCgGraph::removeEntity(const QorDbEntity* object, bool notifyNow)
{
  const auto found = mEntities.find(object->objectId());
  const bool had = found != mEntities.end();
  if (had) {
    QorCgEntity& node = *found->second;
    for (int i = 0; i < node.componentCount(); ++i) {
      QorCgComponent* c = node.componentAt(i);
      for (int k = 0; k < c->connectionCount(); ++k) {
        QorCgComponent* d = c->connectionAt(k)->to;
        d->removeConnectionTo(c);
        mChanged.insert(d->entity->id);
      }
    }
    mTree->removeComponents(node);
    mEntities.erase(found);
  }
  if (notifyNow)
    notify();
  return had;
}

void QorCgGraph::updateEntity(const QorDbEntity* object)
{
  removeEntity(object, false);
  addEntity(object, true);
}

int QorCgGraph::resume()
{
  mSuspendCount = std::max(0, mSuspendCount - 1);
  return mSuspendCount;
}

void QorCgGraph::notify()
{
  if (mSuspendCount != 0)
    return;
  QorObjRelGraph* relations = QorObjRelGraph::ofDatabase(mDatabase);
  if (relations)
    relations->pushDelayUpdates();
  const std::set<KyDbObjectId> changed = std::move(mChanged);
  mChanged.clear();
  for (KyDbObjectId id : changed) {
    QorDbEntity* entity = nullptr;
    if (qorOpenEntity(entity, id, KyDbOpenMode::eForWrite) != Kymo::eOk)
      continue;
    entity->relatedObjectModified(nullptr);
    entity->close();
  }
  if (relations)
    relations->popDelayUpdates();
}
