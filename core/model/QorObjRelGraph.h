// QorObjRelGraph.h - the per-drawing graph of which objects depend on which:
// objects declare their references, and a change of one object is passed on
// as a message to the objects related to it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "QorFlatHash.h"

class KyDbDatabase;
class KyDbIdMapping;
class KyRxClass;
class QorDatabaseDataQorCore;
class QorMsgObject;
class QorObjReferenceMap;
class QorObjRelClassInfo;
class QorDbPathRefId;
class QorRefGraphNode;

/// One reference between two nodes, threaded both on the referrer's forward
/// list and on the target's back list, so that dropping it costs the same
/// however long either list is. The graph keeps them in a pool.
struct QorObjRelEdge {
  class QorObjRel* from = nullptr;
  QorObjRel* to = nullptr;
  int kind = 0;     // as the referrer declared it
  int backKind = 0; // as the target sees it
  // [0] along the referrer's forward list, [1] along the target's back list.
  QorObjRelEdge* prev[2] = {nullptr, nullptr};
  QorObjRelEdge* next[2] = {nullptr, nullptr};
};

/// The forward or the back links of a node in the order they were made, each
/// node at most once, as (node at the other end, kind seen from this end).
class QorObjRelLinks {
public:
  using Link = std::pair<QorObjRel*, int>;
  enum Side : int { kForward = 0, kBack = 1 };

  class const_iterator {
  public:
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = Link;
    using difference_type = std::ptrdiff_t;
    using reference = Link;

    const_iterator() = default;
    const_iterator(const QorObjRelEdge* edge, Side side) : mEdge(edge), mSide(side) {}
    Link operator*() const
    {
      return mSide == kForward ? Link(mEdge->to, mEdge->kind) : Link(mEdge->from, mEdge->backKind);
    }
    const_iterator& operator++()
    {
      mEdge = mEdge->next[mSide];
      return *this;
    }
    const_iterator operator++(int)
    {
      const_iterator was = *this;
      ++*this;
      return was;
    }
    bool operator==(const const_iterator& other) const { return mEdge == other.mEdge; }
    const QorObjRelEdge* edge() const { return mEdge; }

  private:
    const QorObjRelEdge* mEdge = nullptr;
    Side mSide = kForward;
  };

  explicit QorObjRelLinks(Side side) : mSide(side) {}
  QorObjRelLinks(const QorObjRelLinks&) = delete;
  QorObjRelLinks& operator=(const QorObjRelLinks&) = delete;

  const_iterator begin() const { return {mFirst, mSide}; }
  const_iterator end() const { return {nullptr, mSide}; }
  std::size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  /// Searched: the graph asks the shorter of the two lists that would hold the link.
  bool contains(const QorObjRel* node) const;

private:
  friend class QorObjRelGraph;
  void append(QorObjRelEdge* edge);
  void erase(QorObjRelEdge* edge);
  void clear();

  QorObjRelEdge* mFirst = nullptr;
  QorObjRelEdge* mLast = nullptr;
  std::size_t mSize = 0;
  Side mSide;
};

/// The graph's record of one object: whom it refers to and who refers to it,
/// each with the relation kind seen from this end. Owned by its class record.
class QorObjRel {
public:
  using Link = QorObjRelLinks::Link;

  QorObjRel(KyDbObjectId id, QorObjRelClassInfo* classInfo) : mId(id), mClassInfo(classInfo) {}
  QorObjRel(const QorObjRel&) = delete;
  QorObjRel& operator=(const QorObjRel&) = delete;

  KyDbObjectId id() const { return mId; }
  QorObjRelClassInfo* classInfo() const { return mClassInfo; }
  const QorObjRelLinks& forward() const;
  const QorObjRelLinks& back() const;
  const std::vector<QorMsgObject*>& messageObjects() const;
  /// Its receivers and the links that carry its change on; with none, its
  /// change starts no relay unless its class has listeners.
  std::uint32_t passesOnTo() const { return mPassing; }

private:
  friend class QorObjRelGraph;
  friend class QorObjRelVisits;
  /// Made on the first link or receiver: most recorded objects have neither.
  struct Links {
    QorObjRelLinks forward{QorObjRelLinks::kForward};
    QorObjRelLinks back{QorObjRelLinks::kBack};
    std::vector<QorMsgObject*> messageObjects; // not owned
  };
  Links& links();

  KyDbObjectId mId;
  QorObjRelClassInfo* mClassInfo;
  std::unique_ptr<Links> mLinks;
  std::uint64_t mVisitedBy = 0; // the number of the relay that reached this node last
  std::uint32_t mPassing = 0;   // its receivers, and its links that carry its change on
  bool mNew = true;             // until the first update of the object finishes
};

/// The objects one relay (or one batch of relays) has reached, each once.
/// A node carries the mark itself, the relay's number, so that reaching a
/// million referrers costs nothing more, nor anything to clear: a mark of a
/// relay that has ended is stale. Relays nest, and each puts back the marks
/// it took over.
class QorObjRelVisits {
public:
  QorObjRelVisits();
  ~QorObjRelVisits();
  QorObjRelVisits(const QorObjRelVisits&) = delete;
  QorObjRelVisits& operator=(const QorObjRelVisits&) = delete;

  /// `node` is the id's node, or null when the graph has none.
  bool contains(const QorObjRel* node, KyDbObjectId id) const;
  void insert(QorObjRel* node, KyDbObjectId id);

private:
  std::uint64_t mNumber;
  // The thread's running relays, held so that marking a node needn't look them up.
  std::vector<std::uint64_t>& mRunning;
  std::vector<std::pair<QorObjRel*, std::uint64_t>> mTakenOver;
  std::unordered_set<KyDbObjectId> mWithoutNode;
};

/// The nodes by object id: open addressing over the node pointers, each
/// beside its id's key, so that a search reaches into a node only where the
/// key matches: nodes lie all over memory, and a large drawing's would each
/// miss the cache. Nodes are only ever added.
class QorObjRelNodeIndex {
public:
  QorObjRel* find(KyDbObjectId id) const;
  std::size_t size() const { return mCount; }
  /// Room for `count` nodes in all without growing.
  void reserve(std::size_t count);
  /// Asks for the line where the id's search starts, ahead of a search for it.
  void prefetch(KyDbObjectId id) const
  {
    if (!mSlots.empty())
      __builtin_prefetch(&mSlots[homeOf(keyOf(id))]);
  }
  /// Nothing when the node's id is indexed already.
  void insert(QorObjRel* node)
  {
    findOrAdd(node->id(), [node] { return node; });
  }
  /// The id's node, or the one `make` makes and the index takes: one search either way.
  template <class Make> QorObjRel* findOrAdd(KyDbObjectId id, Make make)
  {
    // Room first, so that the empty slot the search ends at is the one to fill.
    if (2 * (mCount + 1) > mSlots.size())
      rehash(std::max<std::size_t>(16, 2 * mSlots.size()));
    const std::uint64_t key = keyOf(id);
    Slot& slot = mSlots[slotOf(id, key)];
    if (!slot.node) {
      slot = {key, make()};
      ++mCount;
    }
    return slot.node;
  }

private:
  struct Slot {
    std::uint64_t key = 0;
    QorObjRel* node = nullptr;
  };
  /// Equal for equal ids; rarely for others, which the node's own id tells apart.
  static std::uint64_t keyOf(KyDbObjectId id)
  {
    return id.handle().value() ^ (std::uint64_t(id.databaseSerial()) << 40);
  }
  /// Where the search for a key starts.
  std::size_t homeOf(std::uint64_t key) const
  {
    // A read records handles as they count up: eight neighbours share a run of
    // slots (two cache lines), where a hash of each key alone would make every
    // node of a large drawing miss the cache. A multiplicative hash spreads the
    // runs apart.
    constexpr unsigned kRunBits = 3;
    const std::uint64_t run = ((key >> kRunBits) * 0x9E3779B97F4A7C15ull) >> 32;
    return std::size_t((run << kRunBits) | (key & ((1u << kRunBits) - 1))) & (mSlots.size() - 1);
  }
  /// The slot holding the id's node, or the empty one that ends its search.
  /// In the header, with the search it ends: every object read passes here.
  std::size_t slotOf(KyDbObjectId id, std::uint64_t key) const
  {
    const std::size_t mask = mSlots.size() - 1;
    std::size_t slot = homeOf(key);
    while (mSlots[slot].node && (mSlots[slot].key != key || mSlots[slot].node->id() != id))
      slot = (slot + 1) & mask;
    return slot;
  }
  void rehash(std::size_t size);

  std::vector<Slot> mSlots; // a power of two of them, at most half taken
  std::size_t mCount = 0;
};

/// The recorded objects of one class name, and the receivers watching the class.
class QorObjRelClassInfo {
public:
  QorObjRelClassInfo() = default;
  QorObjRelClassInfo(const QorObjRelClassInfo&) = delete;
  QorObjRelClassInfo& operator=(const QorObjRelClassInfo&) = delete;

  /// Every object of a related class counts as related under the kind.
  struct RelatedClass {
    std::string name;
    int kind = 0;
    bool exact = false;
    bool operator==(const RelatedClass&) const = default;
  };

  const std::deque<QorObjRel>& nodes() const { return mNodes; }
  const std::vector<QorMsgObject*>& messageObjects() const { return mMessageObjects; }
  const std::vector<RelatedClass>& relatedClasses() const { return mRelatedClasses; }

private:
  friend class QorObjRelGraph;
  std::deque<QorObjRel> mNodes; // in place: a node never moves
  std::vector<RelatedClass> mRelatedClasses;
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
  /// Tracing of the messages of references through block references.
  static bool enhancedReferenceDiagnostics();
  static void setEnhancedReferenceDiagnostics(bool on);
  /// Prints the line only while the diagnostics are on.
  static void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
  /// The trace of one message: sender, receiver, message and relation kind.
  static void traceMessage(const KyDbObject* receiver, const KyDbObject* sender, int messageKind,
                           int relationKind);

  /// Records the object's references from the map, replacing the old ones.
  /// During a save the update waits in the delayed updates. While a drawing
  /// file is read whole, an object that refers to nothing is watched at once
  /// and recorded with the others read so, in one pass once the read ends
  /// (its new-object messages go out then); any question to the graph, or
  /// another update, records those read before it first.
  void update(KyDbObject* object, const QorObjReferenceMap& map);
  /// A drawing file is read whole into the drawing's fresh contents.
  void beginRead() { mReading = true; }
  /// The read is done: its objects are recorded, or when it failed, forgotten
  /// (they go without the graph knowing them).
  void endRead(bool succeeded);
  /// Collects and records the references of each family object.
  void updateObjects(const KyDbObjectIdArray& ids);
  /// `updateObjects` on every recorded object.
  void updateAll();
  /// Updates the owners of the recorded anchors whose classes the module
  /// registered (their application description starts with its name).
  void forceUpdateForApplication(const std::string& appName);
  void delayUpdate(KyDbObjectId id);
  /// Updates the objects whose update had to wait (a save, a target that didn't open).
  void fireDelayedUpdates();
  void clearDelayedUpdates();
  const KyDbObjectIdArray& delayedUpdates() const { return mDelayedUpdates; }

  // Queries append to the caller's arrays.
  /// Appends the objects filed under the class's own name (exact), or under
  /// every class the class dictionary knows as derived from it.
  void getObjectsOfClass(const KyRxClass* cls, KyDbObjectIdArray& ids, bool exact) const;
  /// The objects of the classes related to the object's class, under each entry's kind.
  void getClassRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                              std::vector<int>& kinds) const;
  /// Who refers to the object, with the kinds seen from the object, then
  /// the objects of related classes.
  void getRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                         std::vector<int>& kinds) const;
  /// Whom the object refers to, with the kinds it declared.
  void getReferencedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                            std::vector<int>& kinds) const;
  /// Referrers, referenced objects, then the objects of related classes.
  void getAllRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                            std::vector<int>& kinds) const;
  /// Everything that refers to the object directly or through a chain of
  /// referrers, each once; with `byKind` only links of that kind.
  void getReferringObjects(const KyDbObject* object, int kind, bool byKind, KyDbObjectIdArray& ids,
                           std::vector<int>& kinds) const;
  void getMessageObjects(const KyDbObject* object, std::vector<QorMsgObject*>& receivers) const;
  /// The node of an id; null when the graph doesn't know it.
  const QorObjRel* node(KyDbObjectId id) const;
  /// Appends the id of every object the graph holds, in id order.
  void getObjectIds(KyDbObjectIdArray& ids) const;

  /// Every object of `relatedClass` (or of a derived class unless `exact`)
  /// counts as related to every object of `cls` under the kind.
  void addRelatedClass(const KyRxClass* cls, const KyRxClass* relatedClass, int kind, bool exact);
  void removeRelatedClass(const KyRxClass* cls, const KyRxClass* relatedClass, int kind,
                          bool exact);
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
  /// The next relay of any object also reaches this object (under kind 0).
  void addMessageRecipient(KyDbObjectId id);
  /// Each command's end: recipients no relay took don't reach into the next command.
  void clearPendingUpdates() { mExtraRecipients.clear(); }
  /// Each command's end: an erase or unappend whose modified notification never came
  /// leaves the next command's notifications alone.
  void clearCommandFlags() { mEraseSeen = mUnappended = false; }
  bool eraseSeen() const { return mEraseSeen; }
  bool unappendSeen() const { return mUnappended; }
  bool hasPendingUpdates() const { return !mExtraRecipients.empty(); }
  /// A message of an object the running transaction holds waits for its end;
  /// one of each object and kind.
  void delayMessage(KyDbObjectId id, int messageKind);
  void clearTransactionDelayedMessages();
  /// Relays the waiting messages in the order they came (the list stays until cleared).
  void fireTransactionDelayedMessages();
  /// While the services hold updates (a reference edit runs), a message the
  /// delay keeps from related objects waits here, one of each object and kind;
  /// firing tells the related objects, each once, when nothing delays them any
  /// more. Receivers heard the message when it came.
  void fireHeldMessages();
  std::size_t heldMessageCount() const { return mHeldMessages.size(); }

  /// Has the family entities of model space and the current space drawn
  /// anew; with `blockReferences` also the block references that show family
  /// entities, and with `updateFirst` their regeneration hooks run first.
  void regenAllObjects(bool blockReferences, bool updateFirst);
  /// Runs the regeneration hook of each family entity, and of those of the
  /// external drawings the block references show.
  void updateEntities(const KyDbObjectIdArray& ids);

  // References seen through block references (paths) or into external
  // drawings. Block-reference events: 0 external reference unloaded,
  // 1 reloaded, 2 detached, 3 block modified (saved), 4 block modified,
  // 5 block reference modified, 6 erased, 7 unerased.
  enum BlockRefEvent : int {
    kXrefUnloaded = 0,
    kXrefReloaded = 1,
    kXrefDetached = 2,
    kBlockModified = 3,
    kBlockRefModified = 5,
    kBlockRefErased = 6,
    kBlockRefUnErased = 7
  };
  static const char* blockRefEventName(int event);
  /// Records the object's path references (an empty list drops its record)
  /// and watches the first block reference of each path.
  void updateEnhancedReferences(const KyDbObject* object,
                                const std::vector<QorDbPathRefId>& entries);
  /// Whether some path reference of the object points into an external
  /// drawing that isn't there; worked out again when marked stale.
  bool isReferenceUnloaded(KyDbObjectId id);
  bool hasEnhancedReferences(KyDbObjectId id);
  /// Appends every object with path references, in id order.
  void getEnhancedReferenceObjects(KyDbObjectIdArray& ids);
  void xrefUnloaded(KyDbObjectId blockId) { relayEnhancedReferenceBlockNotification(blockId, 0); }
  void xrefReloaded(KyDbObjectId blockId) { relayEnhancedReferenceBlockNotification(blockId, 1); }
  void xrefDetached(KyDbObjectId blockId) { relayEnhancedReferenceBlockNotification(blockId, 2); }
  /// Tells the referrers of erased block references into the block, then
  /// every referrer of the block (event 3 when `saved`, else 4).
  void relayNotificationForBlockModify(KyDbObjectId blockId, bool saved);
  void relayEnhancedReferenceBlockNotification(KyDbObjectId blockId, int event);
  /// Paths whose ids were in flux during the clone are watched now; the
  /// copies of a copy within the drawing relate to what their translated
  /// references name (an opening's copy to its wall's copy).
  void endDeepClone(const KyDbIdMapping& mapping);
  void clearPathsInFlux()
  {
    mPathsInFlux.clear();
    mPathsInFluxSet.clear();
  }
  const KyDbObjectIdArray& pathsInFlux() const { return mPathsInFlux; }
  void delayEnhancedReferenceUpdate(KyDbObjectId id);
  const KyDbObjectIdArray& watchedBlockReferences() const { return mWatchedBlockRefs; }

  // Diagnostics: printed whether or not tracing is on.
  void dumpEnhancedReferenceObjects() const;
  void dumpEnhancedReferences(const KyDbObject* object) const;
  void dumpClasses() const;
  void dumpObject(const KyDbObject* object) const;
  void dumpRelations(const char* label, const KyDbObjectIdArray& ids,
                     const std::vector<int>& kinds) const;

  void copied(const KyDbObject* object, const KyDbObject* copy) override;
  void erased(const KyDbObject* object, bool erasing) override;
  void modified(const KyDbObject* object) override;
  /// Undo puts the object back, not what its path references resolve to
  /// (an external reference unloaded or loaded again): worked out when next
  /// asked. A family object's references are recorded again when next asked,
  /// once undo has put back what they lead to.
  void modifyUndone(const KyDbObject* object) override;
  /// The object is deleted: it needs no detaching any more.
  void goodbye(const KyDbObject* object) override;
  void unappended(const KyDbObject* object) override;
  void reappended(const KyDbObject* object) override;

  /// The object whose notification the graph is relaying now, or null.
  const KyDbObject* relayingSender() const { return mRelayingSender; }

private:
  using Visited = QorObjRelVisits;
  class LinkWalk;
  /// Messages to relay later, in arrival order; each object and kind once.
  class MessageQueue {
  public:
    void add(KyDbObjectId id, int messageKind)
    {
      if (mSeen.emplace(id, messageKind).second)
        mPending.emplace_back(id, messageKind);
    }
    std::vector<std::pair<KyDbObjectId, int>> take()
    {
      mSeen.clear();
      return std::exchange(mPending, {});
    }
    std::size_t size() const { return mPending.size(); }

  private:
    std::vector<std::pair<KyDbObjectId, int>> mPending;
    std::set<std::pair<KyDbObjectId, int>> mSeen;
  };

  QorObjRel* findNode(KyDbObjectId id) const;
  /// `watchedAlready`: the object carries the graph as reactor and is in no watched set.
  QorObjRel* findOrCreateNode(KyDbObject* object, bool watchedAlready = false);
  /// Records the objects the read put aside, so that the graph is as if each had been
  /// recorded when read. Everything that looks at the nodes, the class records or the
  /// watched objects calls it first.
  void settle() const
  {
    if (!mRead.empty())
      const_cast<QorObjRelGraph*>(this)->recordRead();
  }
  void recordRead();
  /// False when the update must be made now: the object refers to something, or its
  /// recording would do more than make its node and tell the class receivers.
  bool putAside(KyDbObject* object, const QorObjReferenceMap& map);
  /// The object's node, with its old references dropped.
  QorObjRel* unlinkedNode(KyDbObject* object, bool watchedAlready = false);
  /// The class receivers hear of an object new to the graph.
  void announce(KyDbObject* object, QorObjRel* node);
  /// A new node of the object, filed under its class and watched.
  QorObjRel* makeNode(KyDbObject* object, KyDbObjectId id, bool watchedAlready);
  /// Every watched object, searchable: those a read recorded join the others first.
  QorFlatHash<KyDbObject*>& watched();
  QorObjRelClassInfo& classInfo(const std::string& name);
  /// The record of the object's class, or of the class a proxy stands for.
  QorObjRelClassInfo& classInfoOf(const KyDbObject* object);
  /// False (traced) when the object's references must wait until the save ends.
  bool updateAllowedDuringSave(const KyDbObject* object);
  /// Links the node to the map's targets and records its path references.
  void linkReferences(KyDbObject* object, QorObjRel* node, const QorObjReferenceMap& map);
  void link(QorObjRel* from, QorObjRel* to, int kind);
  /// Drops the node's links to its targets and theirs back to it.
  void unlinkForward(QorObjRel* node);
  /// A relay of its own for the object's change, unless it would reach no one.
  void relayChange(const KyDbObject* sender, int messageKind);
  /// No link, related class, receiver or extra recipient to tell of the node's change.
  bool passesNothingOn(const QorObjRel* node) const;
  void relayMessage(const KyDbObject* sender, int messageKind, Visited& visited);
  /// Tells the related objects and extra recipients; false, telling no one, for
  /// a sender of another drawing or one the running transaction holds.
  bool relayToRelated(const KyDbObject* sender, QorObjRel* node, int messageKind, Visited& visited);
  /// Keeps the message for `fireHeldMessages` while the services hold updates.
  void holdMessage(const KyDbObject* sender, int messageKind);
  /// Opens each sender (erased ones too) and relays its message with `relay`.
  template <class Relay>
  void relayEach(const std::vector<std::pair<KyDbObjectId, int>>& messages, Relay relay);
  /// The object's node; null when the graph has none.
  QorObjRel* nodeOf(const KyDbObject* object) const;
  void deliver(const KyDbObject* sender, int messageKind, QorObjRel* node, KyDbObjectId target,
               int kind, Visited& visited);
  template <class Visit> void forEachNode(Visit visit) const;
  /// Calls `visit` on each node filed under the class (exact) or a class derived from it.
  template <class Visit>
  void forEachNodeOfClass(const KyRxClass* cls, bool exact, Visit visit) const;
  /// Calls `visit` (node, kind) on each object of the classes related to the node's class.
  template <class Visit> void forEachClassRelated(const QorObjRel& node, Visit visit) const;
  /// `node` is the sender's, or null when it had none.
  void tellReceivers(const KyDbObject* sender, const QorObjRel* node, int messageKind) const;
  bool heldByTransaction(const KyDbObject* object) const;
  /// The unloaded flag from the entries' resolution states.
  static void recompute(QorRefGraphNode& record);
  void watchFirstBlockReference(KyDbObjectId pathId);
  void watchBlockReference(KyDbObjectId id);
  bool isWatchedBlockReference(KyDbObjectId id) const { return mWatchedBlockRefSet.contains(id); }
  /// Sends the event of a watched block reference along its paths.
  void relayBlockRefEvent(const KyDbObject* blockReference, int event);
  void notifyBlockRefPaths(const KyDbObject* blockReference, int event,
                           const KyDbObjectIdArray& paths) const;
  void notifyEnhancedReferenceAwareClients(KyDbObjectId blockReference, int event,
                                           const KyDbObjectIdArray& paths) const;

  QorDatabaseDataQorCore* mPacket;
  const KyDbObject* mRelayingSender = nullptr;
  QorObjRel* mDelivering = nullptr; // the node of the receiver being told now
  ClassMap mClasses;
  // The class whose record was asked for last; the name guards against a
  // class unloaded and another made at its address.
  struct {
    const KyRxClass* cls = nullptr;
    std::string name;
    QorObjRelClassInfo* info = nullptr;
  } mLastClass;
  QorObjRelNodeIndex mNodes;        // the nodes are owned by the class records
  std::deque<QorObjRelEdge> mEdges; // in place; a dropped one waits in the free list
  QorObjRelEdge* mFreeEdges = nullptr;
  std::vector<LinkWalk*> mWalks; // the relays reading a node's links in place, innermost last
  // The objects carrying the graph as reactor. Kept apart from the ids,
  // which `swapIdWith` can trade between objects.
  QorFlatHash<KyDbObject*> mWatched;
  // Watched objects that whole-file reads recorded, kept apart from `mWatched`
  // (each in one of the two) until a search needs them there.
  std::vector<KyDbObject*> mWatchedRead;
  // The objects of a whole-file read waiting to be recorded, in read order; each
  // carries the graph as reactor already.
  std::vector<KyDbObject*> mRead;
  bool mReading = false;
  bool mRecordingRead = false;
  bool mEraseSeen = false;
  bool mUnappended = false;
  KyDbObjectId mLastObjectId;
  std::vector<bool> mDelayStack;
  KyDbObjectIdArray mExtraRecipients;
  MessageQueue mTransactionDelayed;
  MessageQueue mHeldMessages;
  KyDbObjectIdArray mDelayedUpdates;
  std::unordered_set<KyDbObjectId> mDelayedUpdateSet;
  bool mDestroying = false;
  std::map<KyDbObjectId, std::unique_ptr<QorRefGraphNode>> mEnhancedRefs;
  KyDbObjectIdArray mWatchedBlockRefs;
  QorFlatHash<KyDbObjectId> mWatchedBlockRefSet;
  KyDbObjectIdArray mPathsInFlux;
  // The same ids, so a large copy doesn't search the list for each path.
  QorFlatHash<KyDbObjectId> mPathsInFluxSet;
  KyDbObjectIdArray mDelayedEnhancedUpdates;
  KyDbObjectIdArray mUndone; // family objects undo put back, to record again

  /// Records the references of the objects undo put back.
  void recordUndone();
};
