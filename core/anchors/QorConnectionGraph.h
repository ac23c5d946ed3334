// QorConnectionGraph.h - the connections among the objects of one space:
// a node per object, a component per connection component it offers, the
// directed connections between components that meet, an octree of the
// components to find those near a new one, and the objects to be told.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "KyDbObjectId.h"
#include "QorGeExtents.h"
#include "QorSpatialTree.h"

class KyDbDatabase;
class QorCgComponent;
class QorCgEntity;
class QorCgGraph;
class KyRxClass;
class QorCgGraphMgr;
class QorDatabaseDataQorCore;
class QorDbEntity;

class QorCgConnection {
public:
  QorCgConnection(QorCgComponent* from, QorCgComponent* to) : from(from), to(to) {}
  virtual ~QorCgConnection() = default;
  QorCgComponent* from;
  QorCgComponent* to;
};

class QorCgComponent {
public:
  QorCgComponent(QorCgEntity* entity, int index) : entity(entity), index(index) {}
  virtual ~QorCgComponent() = default;

  const QorGeExtents3d& extents() const { return mExtents; }
  void setExtents(const QorGeExtents3d& extents) { mExtents = extents; }
  int connectionCount() const { return static_cast<int>(mConnections.size()); }
  QorCgConnection* connectionAt(int i) const { return mConnections.at(std::size_t(i)).get(); }
  /// False while limited and `n` more would pass the maximum.
  bool canAccept(int n) const { return !limited || connectionCount() + n <= maximum; }
  /// eConnectionRefused when full.
  Kymo::ErrorStatus addConnection(std::unique_ptr<QorCgConnection> connection);
  Kymo::ErrorStatus removeConnectionAt(int i);
  /// The first connection leading to the component; eInvalidInput for none.
  Kymo::ErrorStatus removeConnectionTo(const QorCgComponent* component);

  QorCgEntity* entity;
  int index;
  bool limited = false;
  int maximum = 0;

private:
  QorGeExtents3d mExtents;
  std::vector<std::unique_ptr<QorCgConnection>> mConnections;
};

class QorCgEntity {
public:
  QorCgEntity(QorCgGraph* graph, KyDbObjectId id) : graph(graph), id(id) {}
  int componentCount() const { return static_cast<int>(mComponents.size()); }
  QorCgComponent* componentAt(int i) const { return mComponents.at(std::size_t(i)).get(); }
  void addComponent(std::unique_ptr<QorCgComponent> component)
  {
    mComponents.push_back(std::move(component));
  }

  QorCgGraph* graph;
  KyDbObjectId id;

private:
  std::vector<std::unique_ptr<QorCgComponent>> mComponents;
};

/// The octree of a graph's components. Every entry is final: a query never
/// takes a component out to add it again in detail.
class QorCGSpatialTree : public QorSpatialTree {
public:
  explicit QorCGSpatialTree(KyDbDatabase* database) : QorSpatialTree(database, 32) {}
  Kymo::ErrorStatus indexByExtents(const std::vector<std::int32_t>& ids,
                                   QorStreamSpatialTree& recorder) override;
  Kymo::ErrorStatus indexByGeometry(const std::vector<std::int32_t>& ids,
                                    QorStreamSpatialTree& recorder) override
  {
    return indexByExtents(ids, recorder);
  }

  void addComponents(const QorCgEntity& entity);
  void removeComponents(const QorCgEntity& entity);
  /// The components of the cells the box overlaps, cell by cell; a
  /// component may come more than once.
  void collectCandidates(std::vector<QorCgComponent*>& out, const QorGeExtents3d& extents);

private:
  std::unordered_map<std::int32_t, QorCgComponent*> mItems;
  std::unordered_map<const QorCgComponent*, std::int32_t> mIds;
  std::int32_t mNextId = 1;
};

class QorCgGraph {
public:
  QorCgGraph(KyDbDatabase* database, KyDbObjectId spaceId);
  ~QorCgGraph();

  KyDbObjectId spaceId() const { return mSpaceId; }
  QorCgEntity* findEntity(KyDbObjectId id) const;
  void getEntityIds(std::vector<KyDbObjectId>& ids) const;
  /// A node for the object (replacing one it had), connected both ways to
  /// every component of another node that its components meet.
  void addEntity(const QorDbEntity* object, bool notify);
  /// Drops the object's node and every connection to it; false when it had none.
  bool removeEntity(const QorDbEntity* object, bool notify);
  void updateEntity(const QorDbEntity* object);
  /// Tells each changed object, in id order, that a related object changed;
  /// nothing while suspended.
  void notify();
  void setChangeFlag(bool flag) { mChangeFlag = flag; }
  bool changeFlag() const { return mChangeFlag; }
  void suspend() { ++mSuspendCount; }
  /// The count after it; never below 0.
  int resume();
  bool isSuspended() const { return mSuspendCount != 0; }
  const std::set<KyDbObjectId>& changedIds() const { return mChanged; }
  /// The manager whose notifying flag `notify` sets; none for a graph of its own.
  void setManager(QorCgGraphMgr* manager) { mManager = manager; }

private:
  /// Pairs (c, d) of the new node's components and the candidates they meet.
  void findPartners(QorCgEntity& node, const QorDbEntity& object,
                    std::vector<std::pair<QorCgComponent*, QorCgComponent*>>& pairs);

  std::map<KyDbObjectId, std::unique_ptr<QorCgEntity>> mEntities;
  std::unique_ptr<QorCGSpatialTree> mTree;
  KyDbObjectId mSpaceId;
  KyDbDatabase* mDatabase;
  bool mChangeFlag = true;
  std::set<KyDbObjectId> mChanged;
  int mSuspendCount = 0;
  QorCgGraphMgr* mManager = nullptr;
};

/// The graphs of one drawing, kept in its data packet: which graph holds an
/// object, and what the rest of the system calls.
class QorCgGraphMgr {
public:
  explicit QorCgGraphMgr(QorDatabaseDataQorCore* packet) : mPacket(packet) {}

  int graphCount() const { return static_cast<int>(mGraphs.size()); }
  QorCgGraph* graphAt(int i) const { return mGraphs.at(std::size_t(i)).get(); }
  /// The graph of the entity's owner, or null.
  QorCgGraph* findGraph(const QorDbEntity* entity) const;
  /// The same for an entity by id; null for a null id or one that doesn't open.
  QorCgGraph* findGraph(KyDbObjectId id) const;
  /// That graph, made when missing (model space of the working drawing first).
  QorCgGraph* graphFor(const QorDbEntity* entity);
  /// The graph holding the entity in its drawing; null without id, packet or manager.
  static QorCgGraph* graphOf(const QorDbEntity* entity);
  static QorCgGraph* graphOf(KyDbObjectId id);
  bool addEntity(const QorDbEntity* entity, bool flag);
  bool removeEntity(const QorDbEntity* entity, bool flag);
  /// A created, changed, moved or erased object: its graph follows it.
  void entityModified(const QorDbEntity* entity);
  void suspendAll();
  void resumeAll();
  void notifyAll();
  /// Every entity of the drawing that offers connection components counts as
  /// modified, so its close enters it anew; `setDefaults` gives each entity
  /// the drawing's defaults too.
  void rebuild(bool setDefaults);
  bool isRebuilding() const { return mRebuilding; }
  /// Drops every graph and what they hold.
  void deleteAll();
  bool isNotifying() const { return mNotifying; }
  void setNotifying(bool notifying) { mNotifying = notifying; }
  /// The objects connected to the entity, each once, through components of
  /// the class (exactly, or derived ones too) or any without one.
  static void getConnectedObjects(std::vector<KyDbObjectId>& ids, const QorDbEntity* entity,
                                  const KyRxClass* componentClass, bool exactType);
  static void getConnectedObjects(std::vector<KyDbObjectId>& ids, KyDbObjectId id,
                                  const KyRxClass* componentClass, bool exactType);

private:
  QorDatabaseDataQorCore* mPacket;
  std::map<KyDbObjectId, QorCgGraph*> mGraphOf;
  std::vector<std::unique_ptr<QorCgGraph>> mGraphs;
  bool mRebuilding = false;
  bool mNotifying = false;
};

/// What an entity's close reports: hands a new or changed entity with
/// connection components to its drawing's manager.
void qorReportConnectionChange(const QorDbEntity& entity, bool isNew, bool modified);
