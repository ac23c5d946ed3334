// QorObjRelGraph.h - the per-drawing graph of which objects depend on which:
// objects declare their references, and a change of one object is passed on
// as a message to the objects related to it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KyDbObject.h"
#include "KyDbObjectId.h"

class KyDbDatabase;
class KyRxClass;
class QorDatabaseDataQorCore;
class QorMsgObject;
class QorObjReferenceMap;
class QorObjRelClassInfo;

/// The graph's record of one object: whom it refers to and who refers to it,
/// each with the relation kind seen from this end. Owned by its class record.
class QorObjRel {
public:
  using Link = std::pair<QorObjRel*, int>;

  QorObjRel(KyDbObjectId id, QorObjRelClassInfo* classInfo) : mId(id), mClassInfo(classInfo) {}
  QorObjRel(const QorObjRel&) = delete;
  QorObjRel& operator=(const QorObjRel&) = delete;

  KyDbObjectId id() const { return mId; }
  QorObjRelClassInfo* classInfo() const { return mClassInfo; }
  const std::vector<Link>& forward() const { return mForward; }
  const std::vector<Link>& back() const { return mBack; }
  const std::vector<QorMsgObject*>& messageObjects() const { return mMessageObjects; }

private:
  friend class QorObjRelGraph;
  /// Drops the links to the targets and their links back to this node.
  void unlinkForward();
  /// Drops every link either way (the node is going).
  void unlinkAll();

  KyDbObjectId mId;
  std::vector<Link> mForward;
  std::vector<Link> mBack;
  std::vector<QorMsgObject*> mMessageObjects; // not owned
  QorObjRelClassInfo* mClassInfo;
  bool mNew = true; // until the first update of the object finishes
};

/// The recorded objects of one class name, and the receivers watching the class.
class QorObjRelClassInfo {
public:
  QorObjRelClassInfo() = default;
  QorObjRelClassInfo(const QorObjRelClassInfo&) = delete;
  QorObjRelClassInfo& operator=(const QorObjRelClassInfo&) = delete;

  const std::vector<std::unique_ptr<QorObjRel>>& nodes() const { return mNodes; }
  const std::vector<QorMsgObject*>& messageObjects() const { return mMessageObjects; }

private:
  friend class QorObjRelGraph;
  std::vector<std::unique_ptr<QorObjRel>> mNodes;
  std::vector<QorMsgObject*> mMessageObjects; // not owned
};

/// One per drawing, owned by the drawing's data packet. Watches every object
/// it records as that object's reactor. Relation kinds: 0 "DispRefOf",
/// 1 "DispRefFor", 2 "LocRefOf", 3 "LocRefFor", 4 "OwnerOf", 5 "OwnedBy",
/// 6 "TwoWay"; a change travels from the changed object under the kind
/// recorded at it, never under 1 or 3.
class QorObjRelGraph : public KyDbObjectReactor {
public:
  KYRX_DECLARE_MEMBERS(QorObjRelGraph)

  enum Message : int { kModified = 1, kErased = 2, kUnErased = 3, kCopied = 4, kNewObject = 5 };
  using ClassMap = std::map<std::string, std::unique_ptr<QorObjRelClassInfo>>;

  explicit QorObjRelGraph(QorDatabaseDataQorCore* packet);
  /// Stops watching every recorded object.
  ~QorObjRelGraph() override;
  QorObjRelGraph(const QorObjRelGraph&) = delete;
  QorObjRelGraph& operator=(const QorObjRelGraph&) = delete;

  /// The drawing's graph; null without the library's services or the
  /// drawing's packet, and while the drawing is written out as a block.
  static QorObjRelGraph* ofDatabase(const KyDbDatabase* database);

  QorDatabaseDataQorCore* packet() const { return mPacket; }
  KyDbDatabase* database() const;

  /// The kind seen from the other end; 0 for a kind outside 0 to 6.
  static int inverseKind(int kind);
  /// The trace name of a relation kind; empty outside 0 to 6.
  static const char* relationKindName(int kind);
  static const char* messageKindName(int kind);
  /// Tracing of graph traffic to the command line.
  static bool diagnostics();
  static void setDiagnostics(bool on);
  /// Prints the line only while the diagnostics are on.
  static void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
  /// The trace of one message: sender, receiver, message and relation kind.
  static void traceMessage(const KyDbObject* receiver, const KyDbObject* sender, int messageKind,
                           int relationKind);

  /// Records the object's references from the map, replacing the old ones.
  /// During a save the update waits in the delayed updates.
  void update(KyDbObject* object, const QorObjReferenceMap& map);
  /// Collects and records the references of each family object.
  void updateObjects(const KyDbObjectIdArray& ids);
  void delayUpdate(KyDbObjectId id);
  void fireDelayedUpdates();
  void clearDelayedUpdates() { mDelayedUpdates.clear(); }
  const KyDbObjectIdArray& delayedUpdates() const { return mDelayedUpdates; }

  // Queries append to the caller's arrays.
  /// Appends the objects filed under the class's own name (exact), or under
  /// every class the class dictionary knows as derived from it.
  void getObjectsOfClass(const KyRxClass* cls, KyDbObjectIdArray& ids, bool exact) const;
  /// Who refers to the object, with the kinds seen from the object.
  void getRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                         std::vector<int>& kinds) const;
  /// Whom the object refers to, with the kinds it declared.
  void getReferencedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                            std::vector<int>& kinds) const;
  /// Both: referrers first.
  void getAllRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                            std::vector<int>& kinds) const;
  /// The node of an id; null when the graph doesn't know it.
  const QorObjRel* node(KyDbObjectId id) const;

  // Receivers outside the drawing's objects; never owned.
  void addClassMessageObject(const KyRxClass* cls, QorMsgObject* receiver);
  void removeClassMessageObject(const KyRxClass* cls, QorMsgObject* receiver);
  /// Nothing for a null id or one the graph doesn't know.
  void addMessageObject(KyDbObjectId id, QorMsgObject* receiver);
  /// From every node that holds it.
  void removeMessageObject(QorMsgObject* receiver);

  /// While the top is true, related objects get no messages; receivers still do.
  void pushDelayUpdates() { mDelayStack.push_back(true); }
  void popDelayUpdates();
  bool updatesDelayed() const { return !mDelayStack.empty() && mDelayStack.back(); }
  void clearDelayStack() { mDelayStack.clear(); }

  void erased(const KyDbObject* object, bool erasing) override;
  void modified(const KyDbObject* object) override;
  /// The object is deleted: it needs no detaching any more.
  void goodbye(const KyDbObject* object) override;

private:
  using Visited = std::vector<KyDbObjectId>;

  QorObjRel* findNode(KyDbObjectId id) const;
  QorObjRel* findOrCreateNode(KyDbObject* object);
  /// False (traced) when the object's references must wait until after a save.
  bool updateAllowedNow(const KyDbObject* object);
  void link(QorObjRel* from, QorObjRel* to, int kind);
  void relayMessage(const KyDbObject* sender, int messageKind, Visited& visited);
  void deliver(const KyDbObject* sender, int messageKind, KyDbObjectId target, int kind,
               Visited& visited) const;
  void tellReceivers(const KyDbObject* sender, int messageKind) const;

  QorDatabaseDataQorCore* mPacket;
  ClassMap mClasses;
  std::map<KyDbObjectId, QorObjRel*> mNodes; // owned by the class records
  // The objects carrying the graph as reactor. Kept apart from the ids,
  // which `swapIdWith` can trade between objects.
  std::unordered_set<KyDbObject*> mWatched;
  bool mEraseSeen = false;
  KyDbObjectId mLastObjectId;
  std::vector<bool> mDelayStack;
  KyDbObjectIdArray mDelayedUpdates;
  bool mDestroying = false;
};
