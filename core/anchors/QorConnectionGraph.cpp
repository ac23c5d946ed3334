// QorConnectionGraph.cpp - the graph of one space: nodes and components made
// from what objects offer, connections found through the octree, and the
// objects told when a partner changes.
#include "QorConnectionGraph.h"

#include <algorithm>
#include <utility>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "QorAppEditorServices.h"
#include "QorConnectionComponent.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbEntity.h"
#include "QorObjRelGraph.h"
#include "QorStreamSpatialTree.h"

namespace {

/// The boxes overlap once each is widened by the equal-point tolerance.
bool overlap(const QorGeExtents3d& a, const QorGeExtents3d& b)
{
  // Doubled because both boxes grow by one tolerance: at a tolerance of 0.001 a gap of 0.0015
  // still overlaps, one of 0.0025 does not.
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
  // A refused connection is destroyed on return, since the parameter owns it.
  if (!canAccept(1))
    return Kymo::eConnectionRefused;
  mConnections.push_back(std::move(connection));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCgComponent::removeConnectionAt(int i)
{
  // `i` must be below connectionCount(); connections after it move down by one.
  mConnections.erase(mConnections.begin() + i);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCgComponent::removeConnectionTo(const QorCgComponent* component)
{
  // Compares addresses and drops the first match. One is enough, as findPartners pairs two
  // components once at most.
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
  // An id whose component has been removed in the meantime is passed over.
  for (std::int32_t id : ids) {
    const auto item = mItems.find(id);
    if (item == mItems.end())
      continue;
    const QorGeExtents3d& extents = item->second->extents();
    // A component without extents has no place: its box would stretch the
    // root over everything and bury every later component.
    if (!extents.isValid())
      continue;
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
    // Ids only count up, so a new component does not inherit the id of a removed one. The two maps
    // are filled together: mItems turns query results into components, mIds finds the id again on
    // removal.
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
    // The erase from mIds comes last because `found` points into that map and its id is needed by
    // the two calls before it.
    remove(found->second);
    mItems.erase(found->second);
    mIds.erase(found);
  }
}

void QorCGSpatialTree::collectCandidates(std::vector<QorCgComponent*>& out,
                                         const QorGeExtents3d& extents)
{
  // The result is coarse: it takes the entries of each cell the query returns, so a component may
  // come more than once or lie outside the box. findPartners sorts that out.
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

// Only gathers pairs and marks the partners as changed; addEntity makes the connections. The node
// must not be in the tree yet, or its own components would turn up as candidates.
void QorCgGraph::findPartners(QorCgEntity& node, const QorDbEntity& object,
                              std::vector<std::pair<QorCgComponent*, QorCgComponent*>>& pairs)
{
  for (int i = 0; i < node.componentCount(); ++i) {
    QorCgComponent* c = node.componentAt(i);
    // A component that is already full needs no search.
    if (!c->canAccept(1))
      continue;
    std::vector<QorCgComponent*> candidates;
    mTree->collectCandidates(candidates, c->extents());
    // A component held by several cells comes once per cell: pair it once.
    std::set<const QorCgComponent*> seen;
    for (QorCgComponent* d : candidates) {
      // The cheap tests come first so that an object is opened only for a candidate whose box
      // really overlaps.
      if (!seen.insert(d).second || !d->canAccept(1) || !overlap(c->extents(), d->extents()))
        continue;
      KyDbOpenGuard<QorDbEntity> other(d->entity->id, KyDbOpenMode::eForRead);
      if (!other)
        continue;
      // Nodes keep an index, not a pointer to the offered component, so the component is fetched
      // from its object while that is open.
      const QorConnectionComponent* f = object.connectionComponentAt(c->index);
      const QorConnectionComponent* g = other->connectionComponentAt(d->index);
      // Both sides must agree; an override that answers yes alone makes no pair.
      if (f && g && f->connectsTo(g) && g->connectsTo(f)) {
        pairs.emplace_back(c, d);
        // Marked before addEntity checks the limits again, so a partner may be told even when its
        // pair is then passed over.
        mChanged.insert(d->entity->id);
      }
    }
  }
}

void QorCgGraph::addEntity(const QorDbEntity* object, bool notifyNow)
{
  // Adding an object twice replaces its node. The removal stays silent; the partners it marks wait
  // in mChanged.
  if (findEntity(object->objectId()))
    removeEntity(object, false);
  auto owned = std::make_unique<QorCgEntity>(this, object->objectId());
  QorCgEntity& node = *owned;
  // The map takes over the pointer, not the node itself, so `node` stays valid. An object that
  // offers no components still gets a node.
  mEntities.emplace(node.id, std::move(owned));
  const int count = object->connectionComponentCount();
  if (count <= 0)
    return;
  for (int i = 0; i < count; ++i) {
    const QorConnectionComponent* offered = object->connectionComponentAt(i);
    if (!offered)
      continue;
    // Keeps the position in the object's offer, gaps included: with offers A, null, B the
    // components carry 0 and 2. connectionComponentAt needs that number later.
    auto component = std::make_unique<QorCgComponent>(&node, i);
    QorGeExtents3d extents;
    offered->getExtents(extents);
    component->setExtents(extents);
    component->limited = offered->maxConnections(component->maximum);
    node.addComponent(std::move(component));
  }
  std::vector<std::pair<QorCgComponent*, QorCgComponent*>> pairs;
  // The search has to run before the tree learns of the node, which keeps an object from
  // connecting to itself.
  findPartners(node, *object, pairs);
  mTree->addComponents(node);
  // Both directions or neither: a one-way connection would outlive its
  // partner's removal.
  for (auto [c, d] : pairs)
    if (c->canAccept(1) && d->canAccept(1)) {
      // The limits are tested again for each pair because earlier pairs use them up: if c takes
      // one connection and has two pairs, the first connects and the second is skipped.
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
        // Only the partner's list shrinks in this loop. Since d belongs to another node, c's own
        // list and the index k stay good.
        QorCgComponent* d = c->connectionAt(k)->to;
        d->removeConnectionTo(c);
        mChanged.insert(d->entity->id);
      }
    }
    // The tree holds plain pointers to the components, so it must let go of them before the erase
    // destroys the node.
    mTree->removeComponents(node);
    mEntities.erase(found);
  }
  if (notifyNow)
    notify();
  return had;
}

void QorCgGraph::updateEntity(const QorDbEntity* object)
{
  // Silent removal, then adding with notice: a partner both lost and found again stands in the set
  // once and is told once.
  removeEntity(object, false);
  addEntity(object, true);
}

int QorCgGraph::resume()
{
  // Held at zero because notify takes a count other than zero as suspended; an extra resume would
  // otherwise block it. Nothing is sent from here.
  mSuspendCount = std::max(0, mSuspendCount - 1);
  return mSuspendCount;
}

void QorCgGraph::notify()
{
  // While suspended, mChanged is kept and goes on growing until a later notify.
  if (mSuspendCount != 0)
    return;
  QorObjRelGraph* relations = QorObjRelGraph::ofDatabase(mDatabase);
  if (relations)
    relations->pushDelayUpdates();
  // While this is set, qorReportConnectionChange ignores reports. Without it, the objects changed
  // below could lead back into the graph in the middle of the loop.
  if (mManager)
    mManager->setNotifying(true);
  // Objects told may change others: those wait for the next notify.
  const std::set<KyDbObjectId> changed = std::exchange(mChanged, {});
  for (KyDbObjectId id : changed) {
    QorDbEntity* entity = nullptr;
    // An object that cannot be opened for writing is skipped; its id has already left mChanged.
    if (qorOpenEntity(entity, id, KyDbOpenMode::eForWrite) != Kymo::eOk)
      continue;
    entity->relatedObjectModified(nullptr);
    entity->close();
  }
  if (mManager)
    mManager->setNotifying(false);
  if (relations)
    relations->popDelayUpdates();
}

// ---- the manager ----

namespace {

// The entity's own database wins; one without a database counts as part of the working drawing.
// Null when there are no host services either.
KyDbDatabase* drawingOf(const QorDbEntity& entity)
{
  if (entity.database())
    return entity.database();
  return hostApplicationServices() ? hostApplicationServices()->workingDatabase() : nullptr;
}

/// Sets a graph's change flag for a scope and puts the old one back.
class QorChangeFlagScope {
public:
  // mOld takes the old flag in the initialiser list, before the body overwrites it.
  QorChangeFlagScope(QorCgGraph& graph, bool flag) : mGraph(graph), mOld(graph.changeFlag())
  {
    graph.setChangeFlag(flag);
  }
  ~QorChangeFlagScope() { mGraph.setChangeFlag(mOld); }
  // A copy would put the old flag back a second time, at the wrong moment.
  QorChangeFlagScope(const QorChangeFlagScope&) = delete;
  QorChangeFlagScope& operator=(const QorChangeFlagScope&) = delete;

private:
  QorCgGraph& mGraph;
  bool mOld;
};

} // namespace

// A graph belongs to one space, so the entity's owner is the key. This tells where the entity
// lives now, while mGraphOf tells where it was filed.
QorCgGraph* QorCgGraphMgr::findGraph(const QorDbEntity* entity) const
{
  const auto found = std::ranges::find_if(
      mGraphs, [&](const auto& graph) { return graph->spaceId() == entity->ownerId(); });
  return found == mGraphs.end() ? nullptr : found->get();
}

QorCgGraph* QorCgGraphMgr::findGraph(KyDbObjectId id) const
{
  if (id.isNull())
    return nullptr;
  KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
  return entity ? findGraph(entity.get()) : nullptr;
}

// Makes the graph on first use, so callers get one even for a space not seen before.
QorCgGraph* QorCgGraphMgr::graphFor(const QorDbEntity* entity)
{
  if (QorCgGraph* graph = findGraph(entity))
    return graph;
  KyDbDatabase* database = drawingOf(*entity);
  auto graph = std::make_unique<QorCgGraph>(database, entity->ownerId());
  graph->setManager(this);
  QorCgGraph* made = graph.get();
  const bool workingModel = database && hostApplicationServices() &&
                            database == hostApplicationServices()->workingDatabase() &&
                            entity->ownerId() == database->modelSpaceId();
  // The working drawing's model space goes to the front, where findGraph's linear search meets it
  // first. Graphs are held by pointer, so the plain pointers in mGraphOf survive the shift.
  mGraphs.insert(workingModel ? mGraphs.begin() : mGraphs.end(), std::move(graph));
  return made;
}

QorCgGraph* QorCgGraphMgr::graphOf(const QorDbEntity* entity)
{
  if (!entity || entity->objectId().isNull())
    return nullptr;
  // Asks the manager of the entity's own drawing, and only looks: no service, packet or graph is
  // created on the way.
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* packet = services ? services->databaseData(drawingOf(*entity)) : nullptr;
  if (!packet || !packet->m_cgGraphMgr)
    return nullptr;
  const auto& map = packet->m_cgGraphMgr->mGraphOf;
  const auto found = map.find(entity->objectId());
  return found == map.end() ? nullptr : found->second;
}

QorCgGraph* QorCgGraphMgr::graphOf(KyDbObjectId id)
{
  if (id.isNull())
    return nullptr;
  KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
  return entity ? graphOf(entity.get()) : nullptr;
}

bool QorCgGraphMgr::addEntity(const QorDbEntity* entity, bool flag)
{
  QorCgGraph* graph = graphFor(entity);
  if (!graph)
    return false;
  const QorChangeFlagScope scope(*graph, flag);
  graph->addEntity(entity, true);
  // entityModified later compares this entry with the entity's current space to notice a move.
  mGraphOf[entity->objectId()] = graph;
  return true;
}

bool QorCgGraphMgr::removeEntity(const QorDbEntity* entity, bool flag)
{
  const auto found = mGraphOf.find(entity->objectId());
  if (found == mGraphOf.end())
    return false;
  // Takes the graph the entity was filed in, which need not be that of its present owner.
  QorCgGraph* graph = found->second;
  const QorChangeFlagScope scope(*graph, flag);
  graph->removeEntity(entity, true);
  mGraphOf.erase(found);
  return true;
}

void QorCgGraphMgr::entityModified(const QorDbEntity* entity)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const bool undoing = editor && editor->documentStateD(entity->database());
  // Becomes the graph's change flag for the duration of the call. It does not hold notices back;
  // in notify only the suspend count does.
  const bool notifyFlag = !mRebuilding && !undoing;
  if (mPacket && mPacket->m_wblockActive)
    return;
  // An erased entity must leave the graph; treated as an update it would be added again.
  if (entity->isErased()) {
    removeEntity(entity, notifyFlag);
    return;
  }
  const auto found = mGraphOf.find(entity->objectId());
  if (found == mGraphOf.end()) {
    addEntity(entity, notifyFlag);
    return;
  }
  // Looked up by the present owner, so it differs from found->second exactly when the entity has
  // changed space since it was filed.
  QorCgGraph* graph = graphFor(entity);
  const QorChangeFlagScope scope(*graph, notifyFlag);
  if (graph == found->second) {
    graph->updateEntity(entity);
    return;
  }
  // Moved to another space: its old partners are told.
  found->second->removeEntity(entity, true);
  graph->addEntity(entity, true);
  // The entry has to follow the move, or the next change would look for the node in the old
  // space's graph.
  found->second = graph;
}

void QorCgGraphMgr::suspendAll()
{
  for (const auto& graph : mGraphs)
    graph->suspend();
}

// Lowers the counts only. Changes gathered in the meantime go out with notifyAll or a graph's next
// notify.
void QorCgGraphMgr::resumeAll()
{
  for (const auto& graph : mGraphs)
    graph->resume();
}

void QorCgGraphMgr::notifyAll()
{
  for (const auto& graph : mGraphs)
    graph->notify();
}

// Does not fill the graphs itself: it touches each entity that offers components and lets its
// closing report do the work. Without a packet or relation graph there is no list to go through,
// and nothing happens.
void QorCgGraphMgr::rebuild(bool setDefaults)
{
  KyDbDatabase* database = mPacket ? mPacket->database() : nullptr;
  const QorObjRelGraph* relations = mPacket ? mPacket->m_relationGraph.get() : nullptr;
  if (!relations)
    return;
  KyDbObjectIdArray ids;
  relations->getObjectsOfClass(QorDbEntity::desc(), ids, false);
  // Makes entityModified pass a false change flag. It must stay set through the loop, as each
  // entity closes at the end of its own pass.
  mRebuilding = true;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForWrite);
    if (!entity)
      continue;
    // Marked modified, the entity's close hands it to `entityModified`.
    if (entity->connectionComponentCount() > 0)
      entity->assertWriteEnabled();
    if (setDefaults)
      entity->setDatabaseDefaults(database);
  }
  mRebuilding = false;
}

void QorCgGraphMgr::deleteAll()
{
  // The map points into graphs that mGraphs owns, so it is emptied first.
  mGraphOf.clear();
  mGraphs.clear();
}

// Appends to `ids` and skips those already there, including the caller's own. A null class takes
// any component; otherwise exactType decides whether derived classes count: asking for
// QorConnectionComponent finds a curve component only when it is false.
void QorCgGraphMgr::getConnectedObjects(std::vector<KyDbObjectId>& ids, const QorDbEntity* entity,
                                        const KyRxClass* componentClass, bool exactType)
{
  const QorCgGraph* graph = graphOf(entity);
  const QorCgEntity* node = graph ? graph->findEntity(entity->objectId()) : nullptr;
  for (int i = 0; node && i < node->componentCount(); ++i) {
    const QorCgComponent* c = node->componentAt(i);
    // The class filter looks at this entity's own component, not at the partner's.
    const QorConnectionComponent* offered =
        c->connectionCount() > 0 ? entity->connectionComponentAt(c->index) : nullptr;
    if (!offered)
      continue;
    if (componentClass &&
        !(exactType ? offered->isA() == componentClass : offered->isKindOf(componentClass)))
      continue;
    for (int k = 0; k < c->connectionCount(); ++k) {
      const KyDbObjectId to = c->connectionAt(k)->to->entity->id;
      if (!to.isNull() && std::ranges::find(ids, to) == ids.end())
        ids.push_back(to);
    }
  }
}

void QorCgGraphMgr::getConnectedObjects(std::vector<KyDbObjectId>& ids, KyDbObjectId id,
                                        const KyRxClass* componentClass, bool exactType)
{
  KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (entity)
    getConnectedObjects(ids, entity.get(), componentClass, exactType);
}

void qorReportConnectionChange(const QorDbEntity& entity, bool isNew, bool modified)
{
  // The cheap tests go first: an entity without components, or closed without a change, ends here
  // before services are looked up.
  if (entity.connectionComponentCount() <= 0 || !(isNew || modified) || entity.isNotifying())
    return;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* packet = services ? services->databaseData(entity.database()) : nullptr;
  // Here the circle closes: notify opens and closes objects for writing, and the manager's
  // notifying flag stops their reports from starting another round. Reports during DXF input are
  // dropped too.
  if (!packet || packet->m_dxfInActive || !packet->m_cgGraphMgr ||
      packet->m_cgGraphMgr->isNotifying())
    return;
  packet->m_cgGraphMgr->entityModified(&entity);
}
