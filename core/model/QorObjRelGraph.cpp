// QorObjRelGraph.cpp - recording references and relaying changes along them.
#include "QorObjRelGraph.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <utility>

#include <boost/container/small_vector.hpp>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbProxy.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbBlockRefPath.h"
#include "QorDbEntity.h"
#include "QorDbRefId.h"
#include "QorGenericDbObject.h"
#include "QorMsgObject.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"

// Records which drawing objects refer to which others and carries change and erase notifications
// along those links. update() files an object under its class record, drops its old forward links
// and links it to the targets in its reference map; one edge sits in both the referrer's forward
// list and the target's back list. As a reactor the graph hears of changes, and relayMessage()
// passes them to linked and class-related objects, extra recipients and registered receivers.
// Messages can be held, or delayed by a transaction, and fired later as a batch. References
// through block reference paths live apart in mEnhancedRefs, with events of their own.
KYRX_DEFINE_MEMBERS(QorObjRelGraph, KyDbObjectReactor, 0, nullptr)
QOR_CLASS_INFO(QorObjRelGraph, KyDbObjectReactor, gQorCoreModule, -1, -1);

namespace {
bool gDiagnostics = false;
bool gEnhancedReferenceDiagnostics = false;

// Indexed by relation kind, in the same order as kInverse; a new kind needs an entry in both
// tables and a larger kKindCount.
constexpr const char* kKindNames[] = {"DispRefOf", "DispRefFor", "LocRefOf", "LocRefFor",
                                      "OwnerOf",   "OwnedBy",    "TwoWay"};
constexpr int kKindCount = 7;
// The kind of a link as seen from its other end. Kinds 0 to 5 swap in pairs, so 2 gives 3 and 3
// gives 2, while 6 is its own inverse.
constexpr int kInverse[kKindCount] = {1, 0, 3, 2, 5, 4, 6};
// Display and location references pass changes to the referrer only.
constexpr bool passesOn(int kind)
{
  // A reference recorded with kind 1 has the inverse 0 on the target's side: the referrer's change
  // stops here, while the target's change, going back along kind 0, passes. Kinds 4, 5 and 6 pass
  // in both directions.
  return kind != 1 && kind != 3;
}
// Indexed by message kind; the empty first entry stands for 0, which is no message.
constexpr const char* kMessageNames[] = {"", "Modified", "Erased", "UnErased", "Copied"};
constexpr const char* kStars = "\n***************************************************************";

// Class name and handle, the pair every trace line shows.
// Made only when it will be printed: the graph traces every object it updates.
struct Label {
  // The default argument is evaluated at each call, so a label follows the diagnostics switch as
  // it is at that moment. Code that prints regardless of the switch, such as the dumps, must pass
  // true or it gets empty strings.
  explicit Label(const KyDbObject* object, bool printed = gDiagnostics)
  {
    if (!printed)
      return;
    name = qorGetClassName(object);
    qorGetHandleText(object, handle);
  }
  std::string name;
  std::string handle;
};

// A proxy is filed under the class it stands for, so its node survives a reload.
std::string recordedClassName(const KyDbObject* object)
{
  if (const auto* proxy = KyDbProxyObject::cast(object))
    return proxy->originalClass().className;
  return object->isA()->name();
}

// Linear search, meant for short lists; the order of first insertion is kept.
template <class T> void appendUnique(std::vector<T>& values, const T& value)
{
  if (std::ranges::find(values, value) == values.end())
    values.push_back(value);
}

// Appends to both arrays in step, so that ids[i] and kinds[i] describe one link; what the caller
// already had in them stays.
void appendLinks(const QorObjRelLinks& links, KyDbObjectIdArray& ids, std::vector<int>& kinds)
{
  for (const auto& [node, kind] : links) {
    ids.push_back(node->id());
    kinds.push_back(kind);
  }
}

// Family entities (and block references showing them) of one block.
class QorFamilyEntityFinder {
public:
  explicit QorFamilyEntityFinder(bool blockReferences) : mBlockReferences(blockReferences) {}

  /// Entities of the block into `found`; block references that show family
  /// entities too, with the entities inside going to `inside`.
  void collect(KyDbObjectId blockId, KyDbObjectIdArray& found, KyDbObjectIdArray& inside)
  {
    // A block that can't be opened counts as holding nothing, and an entity that can't be opened
    // is passed over.
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
    if (!block)
      return;
    for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
      if (!entity)
        continue;
      if (QorDbEntity::cast(entity.get()))
        found.push_back(it.objectId());
      else if (const auto* reference = KyDbBlockReference::cast(entity.get());
               reference && mBlockReferences && showsFamily(reference->blockTableRecord(), inside))
        found.push_back(it.objectId());
    }
  }

private:
  // Each block is looked into once.
  bool showsFamily(KyDbObjectId blockId, KyDbObjectIdArray& inside)
  {
    if (const auto known = mShows.find(blockId); known != mShows.end())
      return known->second;
    // Entered before the block is searched: if the block is reached again from inside itself, the
    // recursion finds this false and stops instead of running without end.
    mShows[blockId] = false;
    KyDbObjectIdArray found;
    collect(blockId, found, inside);
    // Whatever is found in a nested block, block references included, counts as inside from the
    // point of view of the outer one.
    inside.insert(inside.end(), found.begin(), found.end());
    return mShows[blockId] = !found.empty();
  }

  bool mBlockReferences;
  // Kept for the life of the finder, so a block shown in two spaces is still searched once.
  std::map<KyDbObjectId, bool> mShows;
};
} // namespace

// ---- links and nodes ----

bool QorObjRelLinks::contains(const QorObjRel* node) const
{
  return std::any_of(begin(), end(), [node](const Link& link) { return link.first == node; });
}

// Adds at the tail, which keeps links in the order they were recorded and lets a LinkWalk end at
// the last edge it saw when it began. mSide selects which of the edge's two pairs of pointers this
// list uses, so one edge can be in two lists at once.
void QorObjRelLinks::append(QorObjRelEdge* edge)
{
  edge->prev[mSide] = mLast;
  edge->next[mSide] = nullptr;
  (mLast ? mLast->next[mSide] : mFirst) = edge;
  mLast = edge;
  ++mSize;
}

// The edge must be in this list: its neighbours are joined, or mFirst or mLast is moved when it
// stood at an end. The edge's own pointers are left as they are, so the caller can still read them
// afterwards.
void QorObjRelLinks::erase(QorObjRelEdge* edge)
{
  (edge->prev[mSide] ? edge->prev[mSide]->next[mSide] : mFirst) = edge->next[mSide];
  (edge->next[mSide] ? edge->next[mSide]->prev[mSide] : mLast) = edge->prev[mSide];
  --mSize;
}

// Forgets the edges without touching them; the caller has already put them on the free list or
// otherwise dealt with them.
void QorObjRelLinks::clear()
{
  mFirst = mLast = nullptr;
  mSize = 0;
}

namespace {
// Stands in for the lists of a node that has no Links, so readers get an empty list by reference
// and nothing is allocated for it.
const QorObjRelLinks kNoLinks(QorObjRelLinks::kForward);
const std::vector<QorMsgObject*> kNoReceivers;
} // namespace

const QorObjRelLinks& QorObjRel::forward() const
{
  return mLinks ? mLinks->forward : kNoLinks;
}

const QorObjRelLinks& QorObjRel::back() const
{
  return mLinks ? mLinks->back : kNoLinks;
}

const std::vector<QorMsgObject*>& QorObjRel::messageObjects() const
{
  return mLinks ? mLinks->messageObjects : kNoReceivers;
}

// Allocates the lists on first use. Only writers should call this; readers go through forward(),
// back() and messageObjects(), which leave a node without links as small as it was.
QorObjRel::Links& QorObjRel::links()
{
  if (!mLinks)
    mLinks = std::make_unique<Links>();
  return *mLinks;
}

QorObjRel* QorObjRelNodeIndex::find(KyDbObjectId id) const
{
  // With no table yet there is no slot to look at. Otherwise slotOf() gives a slot whose node is
  // null when the id isn't there.
  return mSlots.empty() ? nullptr : mSlots[slotOf(id, keyOf(id))].node;
}

void QorObjRelNodeIndex::reserve(std::size_t count)
{
  // The table only grows here; a count that fits the present size changes nothing.
  if (const std::size_t size = qorFlatHashRoom(count, mSlots.size()); size > mSlots.size())
    rehash(size);
}

void QorObjRelNodeIndex::rehash(std::size_t size)
{
  // The new table is swapped in first, so that `old` then holds the former slots to be moved.
  std::vector<Slot> old(size);
  old.swap(mSlots);
  // The ids are all apart: each goes into the first free slot from its home.
  const std::size_t mask = mSlots.size() - 1;
  // The size must be a power of two for the mask to wrap the probe. With 8 slots the mask is 7: an
  // entry whose home is slot 7, when that is taken, tries slot 0 next.
  for (const Slot& moved : old) {
    if (!moved.node)
      continue;
    std::size_t slot = homeOf(moved.key);
    while (mSlots[slot].node)
      slot = (slot + 1) & mask;
    mSlots[slot] = moved;
  }
}

namespace {
// The numbers of the relays under way on this thread, innermost last.
thread_local std::vector<std::uint64_t> tRunningVisits;
// Incremented before use, so the first relay on a thread gets number 1 and no relay is numbered 0.
thread_local std::uint64_t tLastVisits = 0;

} // namespace

// Marking visited nodes with the relay's number avoids a set of nodes per relay: starting a new
// one costs a counter step, and marks left by finished relays simply no longer match.
QorObjRelVisits::QorObjRelVisits() : mNumber(++tLastVisits), mRunning(tRunningVisits)
{
  mRunning.push_back(mNumber);
}

// While a nested relay ran, nodes the enclosing one had already visited carried the nested number.
// They must get their old mark back, or the enclosing relay would deliver to them a second time.
QorObjRelVisits::~QorObjRelVisits()
{
  // The enclosing relay's marks, back as they were.
  for (const auto& [node, owner] : mTakenOver)
    node->mVisitedBy = owner;
  std::erase(mRunning, mNumber);
}

bool QorObjRelVisits::contains(const QorObjRel* node, KyDbObjectId id) const
{
  // Targets without a node have nowhere to carry a mark, so they are looked up by id.
  return node ? node->mVisitedBy == mNumber : mWithoutNode.contains(id);
}

// Marks the node for this relay. Suppose relay 5 is running and relay 6 starts inside it: a node
// marked 5 is noted as (node, 5) and marked 6, and is set back to 5 when 6 ends. A mark from a
// relay no longer running is overwritten without a note.
void QorObjRelVisits::insert(QorObjRel* node, KyDbObjectId id)
{
  if (!node) {
    mWithoutNode.insert(id);
    return;
  }
  // Returning early keeps a node from being noted twice, which would put this relay's own number
  // among the marks to restore.
  if (node->mVisitedBy == mNumber)
    return;
  if (std::ranges::find(mRunning, node->mVisitedBy) != mRunning.end())
    mTakenOver.emplace_back(node, node->mVisitedBy);
  node->mVisitedBy = mNumber;
}

/// The links a relay follows: the sender's back links, then its forward
/// links, as they were when it began. Read in place, so that a style's
/// million referrers cost no copy; copied out before the graph drops links
/// while the relay runs, since a dropped link goes back to the free list.
class QorObjRelGraph::LinkWalk {
public:
  // Takes the two ends of both lists at once. Links appended during the walk come after the noted
  // last edge and aren't followed. The walk enters itself in mWalks so that unlinkForward() can
  // find it.
  LinkWalk(QorObjRelGraph& graph, const QorObjRel* node) : mGraph(graph)
  {
    if (node && node->mLinks)
      for (const QorObjRelLinks* links : {&node->mLinks->back, &node->mLinks->forward}) {
        mAt[links->mSide] = links->mFirst;
        mLast[links->mSide] = links->mLast;
      }
    graph.mWalks.push_back(this);
  }
  // Walks nest as the relays do, so the one ending is the last in mWalks; a walk must therefore
  // live on the stack and not outlast a walk begun before it.
  ~LinkWalk() { mGraph.mWalks.pop_back(); }
  LinkWalk(const LinkWalk&) = delete;
  LinkWalk& operator=(const LinkWalk&) = delete;

  /// False once every link has been followed.
  bool next(QorObjRel::Link& link)
  {
    // After copyOut() both in-place positions are null, so reading carries on from the copies at
    // the point where it had stopped.
    if (nextInPlace(link))
      return true;
    if (mCopiedAt == mCopied.size())
      return false;
    link = mCopied[mCopiedAt++];
    return true;
  }
  void copyOut()
  {
    // Takes only the links not yet followed and moves the in-place positions to the end. A second
    // call finds nothing left and adds nothing.
    for (QorObjRel::Link link; nextInPlace(link);)
      mCopied.push_back(link);
  }

private:
  bool nextInPlace(QorObjRel::Link& link)
  {
    for (const QorObjRelLinks::Side side : {QorObjRelLinks::kBack, QorObjRelLinks::kForward}) {
      if (const QorObjRelEdge* edge = mAt[side]) {
        link = *QorObjRelLinks::const_iterator(edge, side);
        // The position moves on before the link is handed out, so nothing is read from this edge
        // again if the receiver causes it to be dropped.
        mAt[side] = edge == mLast[side] ? nullptr : edge->next[side];
        return true;
      }
    }
    return false;
  }

  QorObjRelGraph& mGraph;
  // By side: the next edge to read in place and the last one there was.
  const QorObjRelEdge* mAt[2] = {nullptr, nullptr};
  const QorObjRelEdge* mLast[2] = {nullptr, nullptr};
  std::vector<QorObjRel::Link> mCopied;
  std::size_t mCopiedAt = 0;
};

// ---- life ----

QorObjRelGraph::QorObjRelGraph(QorDatabaseDataQorCore* packet) : mPacket(packet) {}

QorObjRelGraph::~QorObjRelGraph()
{
  // Makes update() and updateEnhancedReferences() return at once if anything reaches them while
  // the graph is taken down.
  mDestroying = true;
  mEnhancedRefs.clear();
  // Objects a read put aside carry the graph as reactor too.
  mWatchedRead.insert(mWatchedRead.end(), mRead.begin(), mRead.end());
  // The nodes go all together with their class records: no unlinking.
  const auto detach = [this](KyDbObject* object) {
    // Each object of the drawing passes here: its label is made only to be printed.
    if (gDiagnostics) {
      const Label label(object);
      trace("\nQorObjRelGraph::removing <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
    }
    object->removeReactor(this);
  };
  // The objects lie all over memory: each is detached some objects after its
  // head was asked for, so that a large drawing's cache misses overlap.
  constexpr std::size_t kFetchAhead = 16;
  // A ring of objects whose memory has been asked for. The first 16 calls only fill it; from the
  // 17th on, a call detaches the object that came 16 before it and takes over its slot.
  std::array<KyDbObject*, kFetchAhead> fetched{};
  std::size_t seen = 0;
  const auto fetch = [&](KyDbObject* object) {
    // Its first bytes, which hold its reactors, may straddle two lines.
    __builtin_prefetch(object);
    __builtin_prefetch(reinterpret_cast<const char*>(object) + 32);
    KyDbObject*& slot = fetched[seen++ % kFetchAhead];
    if (slot)
      detach(slot);
    slot = object;
  };
  // Both lists must be walked, since objects recorded from a read may not have been folded into
  // mWatched yet.
  std::ranges::for_each(mWatchedRead, fetch);
  mWatched.forEach(fetch);
  // Detaches what is still in the ring, oldest first. After 20 objects the first 4 are done and
  // the loop starts at slot 4; after only 3 objects the slots 3 to 15 are null and passed over.
  for (std::size_t i = 0; i < kFetchAhead; ++i)
    if (KyDbObject* object = fetched[(seen + i) % kFetchAhead])
      detach(object);
}

// Looked up in the host's services, so objects outside a loaded library
// (headless reads, tests) simply have no graph.
QorObjRelGraph* QorObjRelGraph::ofDatabase(const KyDbDatabase* database)
{
  const QorCoreServices* core = database ? QorCoreServices::existingInstance() : nullptr;
  return core ? core->relationGraph(database) : nullptr;
}

KyDbDatabase* QorObjRelGraph::database() const
{
  return mPacket ? mPacket->database() : nullptr;
}

int QorObjRelGraph::inverseKind(int kind)
{
  // A kind outside the table yields 0 rather than reading past its end.
  return kind >= 0 && kind < kKindCount ? kInverse[kind] : 0;
}

const char* QorObjRelGraph::relationKindName(int kind)
{
  return kind >= 0 && kind < kKindCount ? kKindNames[kind] : "";
}

const char* QorObjRelGraph::messageKindName(int kind)
{
  return kind >= kModified && kind <= kCopied ? kMessageNames[kind] : "";
}

bool QorObjRelGraph::diagnostics()
{
  return gDiagnostics;
}

void QorObjRelGraph::setDiagnostics(bool on)
{
  gDiagnostics = on;
}

bool QorObjRelGraph::enhancedReferenceDiagnostics()
{
  return gEnhancedReferenceDiagnostics;
}

void QorObjRelGraph::setEnhancedReferenceDiagnostics(bool on)
{
  gEnhancedReferenceDiagnostics = on;
}

// Formats into a fixed buffer, so text beyond 511 characters is cut off. The result is printed
// through "%s" because a name within it may contain a percent sign.
void QorObjRelGraph::trace(const char* format, ...)
{
  if (!gDiagnostics)
    return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  kyutPrintf("%s", text);
}

void QorObjRelGraph::traceMessage(const KyDbObject* receiver, const KyDbObject* sender,
                                  int messageKind, int relationKind)
{
  if (!gDiagnostics)
    return;
  const Label from(sender);
  const Label to(receiver);
  trace("\nMSG: <%-20s %-4s> --> <%-20s %-4s> \nMSG: [%-10s RELTYPE: %s]", from.name.c_str(),
        from.handle.c_str(), to.name.c_str(), to.handle.c_str(), messageKindName(messageKind),
        relationKindName(relationKind));
}

// ---- building ----

bool QorObjRelGraph::updateAllowedDuringSave(const KyDbObject* object)
{
  const QorAppEditorServices* services = QorCoreServices::editorServices();
  const bool headless = services && services->isA() == QorAppEditorServices::desc();
  if (headless && !mPacket->isSetUp())
    return true;
  // Not dropped: the relations would stay stale until the object changes again.
  const Label label(object);
  trace("\nQorObjRelGraph::update (Update During Save! - Delaying) <%-20s %-4s>",
        label.name.c_str(), label.handle.c_str());
  delayUpdate(object->objectId());
  return false;
}

// Replaces what the graph knows of the object's outgoing references by the given map. Back links,
// which belong to the objects referring to it, stay untouched. Objects of another database are
// ignored.
void QorObjRelGraph::update(KyDbObject* object, const QorObjReferenceMap& map)
{
  if (mDestroying || !object || object->database() != database())
    return;
  // Stands before putAside() and the unlinking, so that an update delayed by a save leaves the old
  // links in force until it is made.
  if (mPacket && mPacket->m_saveActive && !updateAllowedDuringSave(object))
    return;
  if (putAside(object, map))
    return;
  // Every object read passes here: its label is made only to be printed.
  if (gDiagnostics) {
    const Label label(object);
    trace("\nQorObjRelGraph::update   <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
  }
  QorObjRel* node = unlinkedNode(object);
  // After an unappend the object keeps its node but gets no new links and no announcement;
  // modified() later clears the flag.
  if (mUnappended)
    return;
  // Most objects refer to nothing: theirs is the short way, past no search for targets.
  if (map.length() > 0)
    linkReferences(object, node, map);
  else if (!mEnhancedRefs.empty())
    mEnhancedRefs.erase(object->objectId());
  announce(object, node);
}

// Lets an object without references wait in mRead until the read is over, and returns true when it
// did so. mRecordingRead turns this off, so that an update made while the waiting objects are
// recorded happens at once.
bool QorObjRelGraph::putAside(KyDbObject* object, const QorObjReferenceMap& map)
{
  // A traced update keeps its place in the trace; one that follows an unappend,
  // or drops path references, does more than the pass does.
  if (!mReading || mRecordingRead || gDiagnostics || mUnappended || map.length() > 0 ||
      (!mEnhancedRefs.empty() && mEnhancedRefs.contains(object->objectId())))
    return false;
  // Watched at once: a change to it before the pass must reach the graph, which records
  // the objects put aside before it tells anyone.
  object->addReactor(this);
  mRead.push_back(object);
  return true;
}

// Finds or makes the node and drops its forward links, so the caller starts from an object that
// refers to nothing. watchedAlready says that the graph is already a reactor of the object.
QorObjRel* QorObjRelGraph::unlinkedNode(KyDbObject* object, bool watchedAlready)
{
  QorObjRel* node = findOrCreateNode(object, watchedAlready);
  if (node->mLinks)
    unlinkForward(node);
  return node;
}

// Tells the receivers registered for the object's class that it is new. Clearing mNew afterwards
// makes this happen once per node, unless the object itself still reports that it is new.
void QorObjRelGraph::announce(KyDbObject* object, QorObjRel* node)
{
  if (node->mNew || QorGenericDbObject(object, true).isNewObject())
    for (QorMsgObject* receiver : node->mClassInfo->mMessageObjects)
      receiver->message(object, kNewObject);
  node->mNew = false;
}

void QorObjRelGraph::endRead(bool succeeded)
{
  // Cleared first, so that updates made by receivers during recordRead() are not put aside into a
  // list whose read is already over.
  mReading = false;
  if (succeeded)
    recordRead();
  else
    mRead.clear();
}

void QorObjRelGraph::recordRead()
{
  // Taken first: a receiver told of an object may ask the graph, or change an
  // object, whose update is then made at once, as it was made during the read.
  const std::vector<KyDbObject*> objects = std::exchange(mRead, {});
  // The previous value is restored at the end, since a recording started within another must not
  // switch the flag off for the outer one.
  const bool outer = std::exchange(mRecordingRead, true);
  mNodes.reserve(mNodes.size() + objects.size());
  mWatchedRead.reserve(mWatchedRead.size() + objects.size());
  // Each object is asked for some objects ahead, and where its searches start a
  // few after that, so that a large drawing's cache misses overlap.
  constexpr std::size_t kAhead = 8;
  // With kAhead at 8, object 20 is asked for when i is 4, its place in the node index when i is
  // 12, and it is recorded when i is 20. The object comes first because its id must be read to
  // find that place.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (i + 2 * kAhead < objects.size())
      __builtin_prefetch(objects[i + 2 * kAhead]);
    if (i + kAhead < objects.size())
      mNodes.prefetch(objects[i + kAhead]->objectId());
    // The graph has been a reactor since putAside(), hence true: makeNode() then neither searches
    // the watched set nor adds a second reactor.
    announce(objects[i], unlinkedNode(objects[i], true));
  }
  mRecordingRead = outer;
}

// Turns each entry of the map into a link. An entry that can't be linked is skipped and the rest
// still are, so one bad target doesn't cost the object its other relations.
void QorObjRelGraph::linkReferences(KyDbObject* object, QorObjRel* node,
                                    const QorObjReferenceMap& map)
{
  std::vector<QorDbPathRefId> pathEntries;
  for (int i = 0; i < map.length(); ++i) {
    const QorObjReferenceInfo* info = map.at(i);
    // No target id means a reference that goes through a block reference path; these are gathered
    // and recorded together at the end.
    if (info->targetId().isNull()) {
      pathEntries.push_back(info->pathReference());
      continue;
    }
    // A reference to itself needs no opening: the node is at hand, and its edge lies in both lists
    // of the same node.
    if (info->targetId() == object->objectId()) {
      link(node, node, info->kind());
      continue;
    }
    // Held in an optional because a second attempt may be needed: emplace() destroys the failed
    // guard before the next one opens the target. The true argument lets erased targets be opened
    // as well.
    std::optional<KyDbOpenGuard<KyDbObject>> opened;
    opened.emplace(info->targetId(), KyDbOpenMode::eForNotify, true);
    if (opened->status() == Kymo::eWasNotifying)
      opened.emplace(info->targetId(), KyDbOpenMode::eForRead, true);
    const KyDbOpenGuard<KyDbObject>& target = *opened;
    if (!target) {
      trace("\nQorObjRelGraph::update (relObj bogus) (%s)",
            qorErrorStatusText(target.status()).c_str());
      // The whole object is queued, not the single reference: when the delayed updates fire, its
      // references are collected anew and its links rebuilt.
      delayUpdate(object->objectId());
      continue;
    }
    if (target->database() != database()) {
      trace("\nQorObjRelGraph: skipping reference to obj from other database.");
      continue;
    }
    if (target->isErased())
      trace("\nQorObjRelGraph: adding ref to erased object!");
    // A target not seen before gets a node here and is watched from now on, even if it has never
    // been updated itself.
    link(node, findOrCreateNode(target.get()), info->kind());
  }
  // Called even when pathEntries is empty, which removes path references recorded for an earlier
  // state of the object.
  updateEnhancedReferences(object, pathEntries);
}

// Enters one edge in two lists and keeps the mPassing counts, which tell how many ways a node can
// pass a change on. Kind 3 has the inverse 2, so `from` gains 0 and `to` gains 1; with kind 6 both
// gain 1.
void QorObjRelGraph::link(QorObjRel* from, QorObjRel* to, int kind)
{
  QorObjRelLinks& forward = from->links().forward;
  QorObjRelLinks& back = to->links().back;
  // The first kind recorded for a pair stays. Either list tells whether the
  // pair is linked: the shorter one is searched.
  if (forward.size() <= back.size() ? forward.contains(to) : back.contains(from))
    return;
  // Dropped edges are reused before new ones are made. Lists and walks hold raw pointers to edges,
  // so mEdges must leave its elements in place as it grows.
  QorObjRelEdge* edge = mFreeEdges;
  if (edge)
    mFreeEdges = edge->next[QorObjRelLinks::kForward];
  else
    edge = &mEdges.emplace_back();
  *edge = QorObjRelEdge{from, to, kind, inverseKind(kind)};
  forward.append(edge);
  back.append(edge);
  from->mPassing += passesOn(edge->kind);
  to->mPassing += passesOn(edge->backKind);
}

// Takes the node's edges out of the targets' back lists, reverses the counts made in link() and
// puts the edges on the free list.
void QorObjRelGraph::unlinkForward(QorObjRel* node)
{
  if (!node->mLinks || node->mLinks->forward.empty())
    return;
  // Must come before the first edge is freed, since a relay under way may stand on one of them.
  // With nothing to drop the function has already returned, and running walks keep reading in
  // place.
  for (LinkWalk* walk : mWalks)
    walk->copyOut();
  QorObjRelLinks& forward = node->mLinks->forward;
  for (QorObjRelEdge* edge = forward.mFirst; edge;) {
    // Read before the edge goes on the free list, which uses the same kForward pointer to chain
    // its entries.
    QorObjRelEdge* next = edge->next[QorObjRelLinks::kForward];
    // The target's mLinks can't be null here: link() created it when the edge was added.
    edge->to->mLinks->back.erase(edge);
    node->mPassing -= passesOn(edge->kind);
    edge->to->mPassing -= passesOn(edge->backKind);
    edge->next[QorObjRelLinks::kForward] = mFreeEdges;
    mFreeEdges = edge;
    edge = next;
  }
  forward.clear();
}

// Gives the watched set with the objects of a read folded in. Recording a read only appends to
// mWatchedRead, and the hashing is put off until someone needs the set itself.
QorFlatHash<KyDbObject*>& QorObjRelGraph::watched()
{
  if (!mWatchedRead.empty()) {
    mWatched.reserve(mWatched.size() + mWatchedRead.size());
    for (KyDbObject* object : std::exchange(mWatchedRead, {}))
      mWatched.insert(object);
  }
  return mWatched;
}

QorObjRel* QorObjRelGraph::findNode(KyDbObjectId id) const
{
  // Settled before the search, so that objects still waiting from a read are found as well.
  settle();
  return mNodes.find(id);
}

const QorObjRel* QorObjRelGraph::node(KyDbObjectId id) const
{
  return findNode(id);
}

QorObjRelClassInfo& QorObjRelGraph::classInfo(const std::string& name)
{
  settle();
  // Makes an empty record for a name not yet known, so classes can be registered before they have
  // any object. Records sit behind a unique_ptr because nodes and mLastClass keep their addresses.
  auto& info = mClasses[name];
  if (!info)
    info = std::make_unique<QorObjRelClassInfo>();
  return *info;
}

// Remembers the last class looked up. Both the pointer and the name must agree, so that another
// class description at the same address isn't taken for the old one.
QorObjRelClassInfo& QorObjRelGraph::classInfoOf(const KyDbObject* object)
{
  // A drawing read or copied records run after run of one class.
  const KyRxClass* cls = object->isA();
  if (cls == mLastClass.cls && cls->name() == mLastClass.name)
    return *mLastClass.info;
  QorObjRelClassInfo& info = classInfo(recordedClassName(object));
  // Proxies are kept out of the remembered entry: it is matched by isA(), which doesn't tell which
  // class a proxy stands for, so two proxies of different classes could end up in one record.
  if (!KyDbProxyObject::cast(object)) {
    // Assigned in place: the name's buffer is kept as copies alternate between classes.
    mLastClass.cls = cls;
    mLastClass.name = cls->name();
    mLastClass.info = &info;
  }
  return info;
}

QorObjRel* QorObjRelGraph::findOrCreateNode(KyDbObject* object, bool watchedAlready)
{
  // Done before findOrAdd() starts, because recording the objects of a read adds nodes to the very
  // index it works in.
  settle();
  const KyDbObjectId id = object->objectId();
  return mNodes.findOrAdd(id, [&] { return makeNode(object, id, watchedAlready); });
}

QorObjRel* QorObjRelGraph::makeNode(KyDbObject* object, KyDbObjectId id, bool watchedAlready)
{
  QorObjRelClassInfo& info = classInfoOf(object);
  // Index, edges and callers hold this node's address, so the container of a class record must not
  // move its nodes when it grows.
  QorObjRel& node = info.mNodes.emplace_back(id, &info);
  // An object of the read is new to the watched set: no search.
  if (watchedAlready)
    mWatchedRead.push_back(object);
  else if (watched().insert(object))
    object->addReactor(this);
  if (gDiagnostics) {
    const Label label(object);
    trace("\nQorObjRelGraph::adding   <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
  }
  return &node;
}

// Collects references anew and passes them to update(). Objects that don't open or aren't family
// objects are skipped, and where collecting fails the old links stay.
void QorObjRelGraph::updateObjects(const KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object || !QorGenericDbObject(object.get(), true).isFamilyObject())
      continue;
    QorObjReferenceMap map;
    if (map.collectReferences(object.get()) == Kymo::eOk)
      update(object.get(), map);
  }
}

void QorObjRelGraph::updateAll()
{
  KyDbObjectIdArray ids;
  // The ids are gathered first, because an update can add nodes and so change the lists being
  // walked.
  forEachNode([&ids](const QorObjRel& node) { ids.push_back(node.id()); });
  updateObjects(ids);
}

// Updates the owners of anchors whose class belongs to the given application. Anchors themselves
// aren't updated: the relations are recorded for the object that owns them.
void QorObjRelGraph::forceUpdateForApplication(const std::string& appName)
{
  const KyRxClass* anchorClass = kyrxFindClass("QorDbAnchor");
  KyRxDictionary* classes = kyrxClassDictionary();
  if (!anchorClass || !classes)
    return;
  KyDbObjectIdArray owners;
  for (const auto& [name, entry] : classes->entries()) {
    const KyRxClass* cls = KyRxClass::cast(entry);
    if (!cls || !cls->isDerivedFrom(anchorClass))
      continue;
    const std::string& description = cls->appName();
    // The application's name is the part before the first '|': "App|Text" gives "App". Without a
    // '|' the whole string is compared.
    if (description.substr(0, description.find('|')) != appName)
      continue;
    KyDbObjectIdArray anchors;
    // Exact, because derived anchor classes come up as entries of their own in this loop.
    getObjectsOfClass(cls, anchors, true);
    if (!anchors.empty())
      trace("\nQorObjRelGraph --> forcing update for class %s", cls->name().c_str());
    for (KyDbObjectId id : anchors)
      if (KyDbOpenGuard<KyDbObject> anchor(id, KyDbOpenMode::eForRead);
          anchor && !anchor->ownerId().isNull())
        owners.push_back(anchor->ownerId());
  }
  updateObjects(owners);
}

// The set answers whether an id is already waiting, the list keeps the order in which ids came;
// both must be changed together.
void QorObjRelGraph::delayUpdate(KyDbObjectId id)
{
  if (mDelayedUpdateSet.insert(id).second)
    mDelayedUpdates.push_back(id);
  trace("\nQorObjRelGraph:: update-delayed.");
}

void QorObjRelGraph::fireDelayedUpdates()
{
  // Path references that had to wait are worked out with the others.
  for (KyDbObjectId id : std::exchange(mDelayedEnhancedUpdates, {}))
    if (mDelayedUpdateSet.insert(id).second)
      mDelayedUpdates.push_back(id);
  if (mDelayedUpdates.empty())
    return;
  trace("\nQorObjRelGraph: Firing %ld delayed updates...",
        static_cast<long>(mDelayedUpdates.size()));
  // An update that fails again delays itself anew: work on a taken list.
  const KyDbObjectIdArray ids = std::exchange(mDelayedUpdates, {});
  // Cleared before the updates run. Otherwise an object that fails again would still count as
  // waiting and delayUpdate() would not queue it.
  mDelayedUpdateSet.clear();
  updateObjects(ids);
}

void QorObjRelGraph::clearDelayedUpdates()
{
  mDelayedEnhancedUpdates.clear();
  mDelayedUpdates.clear();
  mDelayedUpdateSet.clear();
}

// ---- queries ----

void QorObjRelGraph::getObjectIds(KyDbObjectIdArray& ids) const
{
  // Only the ids added here are sorted; those the caller already had in the array keep their place
  // in front.
  const std::size_t first = ids.size();
  forEachNode([&ids](const QorObjRel& node) { ids.push_back(node.id()); });
  std::sort(ids.begin() + std::ptrdiff_t(first), ids.end());
}

// Visits nodes class by class, in the order they were made within a class. The visitor must not
// add nodes, as it runs inside the loops over the lists.
template <class Visit> void QorObjRelGraph::forEachNode(Visit visit) const
{
  settle();
  for (const auto& [name, info] : mClasses)
    for (QorObjRel& node : info->mNodes)
      visit(node);
}

// An exact match compares names only, so it works even for a class that isn't loaded. Otherwise
// the recorded class has to be found by name to test its ancestry, and one that isn't registered
// at the moment is left out.
template <class Visit>
void QorObjRelGraph::forEachNodeOfClass(const KyRxClass* cls, bool exact, Visit visit) const
{
  if (!cls)
    return;
  settle();
  for (const auto& [name, info] : mClasses) {
    const KyRxClass* recorded = exact ? nullptr : kyrxFindClass(name);
    const bool matches = exact ? name == cls->name() : recorded && recorded->isDerivedFrom(cls);
    if (!matches)
      continue;
    for (QorObjRel& node : info->mNodes)
      visit(node);
  }
}

void QorObjRelGraph::getObjectsOfClass(const KyRxClass* cls, KyDbObjectIdArray& ids,
                                       bool exact) const
{
  forEachNodeOfClass(cls, exact, [&ids](const QorObjRel& node) { ids.push_back(node.id()); });
}

void QorObjRelGraph::getClassRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                                            std::vector<int>& kinds) const
{
  if (const QorObjRel* found = object ? findNode(object->objectId()) : nullptr)
    forEachClassRelated(*found, [&ids, &kinds](const QorObjRel* other, int kind) {
      ids.push_back(other->id());
      kinds.push_back(kind);
    });
}

// Goes by the registrations of the node's own class record; those made for a base class aren't
// consulted. Classes are kept by name and looked up now, so a registered class that isn't present
// yields nothing.
template <class Visit>
void QorObjRelGraph::forEachClassRelated(const QorObjRel& node, Visit visit) const
{
  for (const auto& related : node.mClassInfo->mRelatedClasses)
    if (const KyRxClass* cls = kyrxFindClass(related.name))
      forEachNodeOfClass(cls, related.exact,
                         [&visit, &related](QorObjRel& other) { visit(&other, related.kind); });
}

// Who is affected by a change to this object: those that refer to it, followed by those related
// through its class.
void QorObjRelGraph::getRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                                       std::vector<int>& kinds) const
{
  if (const QorObjRel* found = object ? findNode(object->objectId()) : nullptr)
    appendLinks(found->back(), ids, kinds);
  getClassRelatedObjects(object, ids, kinds);
}

void QorObjRelGraph::getReferencedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                                          std::vector<int>& kinds) const
{
  if (const QorObjRel* found = object ? findNode(object->objectId()) : nullptr)
    appendLinks(found->forward(), ids, kinds);
}

// Back links, forward links, then class relations, without removing repeats: two objects that
// refer to each other appear twice in one another's result.
void QorObjRelGraph::getAllRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                                          std::vector<int>& kinds) const
{
  const QorObjRel* found = object ? findNode(object->objectId()) : nullptr;
  if (found) {
    appendLinks(found->back(), ids, kinds);
    appendLinks(found->forward(), ids, kinds);
  }
  getClassRelatedObjects(object, ids, kinds);
}

// Follows back links through any number of steps and reports each referrer once, with the kind of
// the link by which it was first reached. With byKind, only links of that kind are followed, as
// seen from the object referred to.
void QorObjRelGraph::getReferringObjects(const KyDbObject* object, int kind, bool byKind,
                                         KyDbObjectIdArray& ids, std::vector<int>& kinds) const
{
  const QorObjRel* start = object ? findNode(object->objectId()) : nullptr;
  if (!start)
    return;
  // The start counts as visited, so a cycle that leads back to it doesn't report it as its own
  // referrer.
  std::unordered_set<const QorObjRel*> visited{start};
  std::vector<const QorObjRel*> pending{start};
  while (!pending.empty()) {
    const QorObjRel* node = pending.back();
    pending.pop_back();
    for (const auto& [referrer, linkKind] : node->back()) {
      // The kind is tested before the insertion: a referrer turned down for its kind stays
      // unvisited and can still be reached by a matching link.
      if ((byKind && linkKind != kind) || !visited.insert(referrer).second)
        continue;
      ids.push_back(referrer->id());
      kinds.push_back(linkKind);
      pending.push_back(referrer);
    }
  }
}

void QorObjRelGraph::getMessageObjects(const KyDbObject* object,
                                       std::vector<QorMsgObject*>& receivers) const
{
  if (const QorObjRel* found = object ? findNode(object->objectId()) : nullptr)
    receivers.insert(receivers.end(), found->messageObjects().begin(),
                     found->messageObjects().end());
}

// ---- registrations ----

void QorObjRelGraph::addRelatedClass(const KyRxClass* cls, const KyRxClass* relatedClass, int kind,
                                     bool exact)
{
  // Registrations differing in kind or exactness are separate entries, and removal must name the
  // same three values.
  if (cls && relatedClass)
    appendUnique(classInfo(cls->name()).mRelatedClasses,
                 QorObjRelClassInfo::RelatedClass{relatedClass->name(), kind, exact});
}

void QorObjRelGraph::removeRelatedClass(const KyRxClass* cls, const KyRxClass* relatedClass,
                                        int kind, bool exact)
{
  if (!cls || !relatedClass)
    return;
  settle();
  if (const auto found = mClasses.find(cls->name()); found != mClasses.end())
    std::erase(found->second->mRelatedClasses,
               QorObjRelClassInfo::RelatedClass{relatedClass->name(), kind, exact});
}

void QorObjRelGraph::addClassMessageObject(const KyRxClass* cls, QorMsgObject* receiver)
{
  if (cls && receiver)
    appendUnique(classInfo(cls->name()).mMessageObjects, receiver);
}

void QorObjRelGraph::removeClassMessageObject(const KyRxClass* cls, QorMsgObject* receiver)
{
  if (!cls)
    return;
  settle();
  if (const auto found = mClasses.find(cls->name()); found != mClasses.end())
    std::erase(found->second->mMessageObjects, receiver);
}

// Registers a receiver for one object. Without a node for the id the registration is dropped, so
// the object must have been recorded before.
void QorObjRelGraph::addMessageObject(KyDbObjectId id, QorMsgObject* receiver)
{
  QorObjRel* found = id.isNull() ? nullptr : findNode(id);
  if (!found || !receiver)
    return;
  std::vector<QorMsgObject*>& receivers = found->links().messageObjects;
  if (std::ranges::find(receivers, receiver) != receivers.end())
    return;
  receivers.push_back(receiver);
  // Receivers count in mPassing along with passing links, since passesNothingOn() relies on that
  // number alone for both. A repeated registration returns before this line, so the count stays
  // true.
  ++found->mPassing;
}

void QorObjRelGraph::removeMessageObject(QorMsgObject* receiver)
{
  forEachNode([receiver](QorObjRel& node) {
    // std::erase returns how many entries it removed, 0 or 1 here, which keeps mPassing in step
    // with the list.
    if (node.mLinks)
      node.mPassing -= std::uint32_t(std::erase(node.mLinks->messageObjects, receiver));
  });
}

// ---- delivery control ----

void QorObjRelGraph::popDelayUpdates()
{
  if (!mDelayStack.empty())
    mDelayStack.pop_back();
}

void QorObjRelGraph::addMessageRecipient(KyDbObjectId id)
{
  // Good for one relay: the next relayToRelated() that gets as far as delivering takes the whole
  // list and leaves it empty.
  mExtraRecipients.push_back(id);
}

void QorObjRelGraph::delayMessage(KyDbObjectId id, int messageKind)
{
  mTransactionDelayed.add(id, messageKind);
  trace("\nQorObjRelGraph:: transaction-delayed.");
}

void QorObjRelGraph::clearTransactionDelayedMessages()
{
  // The taken list is discarded, so the messages are dropped without being sent.
  mTransactionDelayed.take();
}

// Opens each sender, erased ones included, because the message may be about the erasure itself. A
// sender that doesn't open is traced and its message is lost.
template <class Relay>
void QorObjRelGraph::relayEach(const std::vector<std::pair<KyDbObjectId, int>>& messages,
                               Relay relay)
{
  for (const auto& [id, messageKind] : messages) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    if (!object) {
      trace("\nQorObjRelGraph: delayed notification failed.");
      qorTraceErrorStatus(object.status());
      continue;
    }
    relay(object.get(), messageKind);
  }
}

void QorObjRelGraph::fireTransactionDelayedMessages()
{
  if (mTransactionDelayed.size() == 0)
    return;
  trace("\nQorObjRelGraph: Firing %ld transaction-delayed messages...",
        static_cast<long>(mTransactionDelayed.size()));
  // The messages are fired once: the list is taken before relaying.
  Visited visited;
  relayEach(mTransactionDelayed.take(), [&](const KyDbObject* sender, int messageKind) {
    relayMessage(sender, messageKind, visited);
  });
}

void QorObjRelGraph::holdMessage(const KyDbObject* sender, int messageKind)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  // Only the working drawing's objects are relayed at all.
  if (services && services->updatesHeld() &&
      sender->database() == hostApplicationServices()->workingDatabase())
    mHeldMessages.add(sender->objectId(), messageKind);
}

// Sends held messages on to related objects only. The receivers were told when the message was
// held, so this calls relayToRelated() and not relayMessage(), which would tell them twice.
void QorObjRelGraph::fireHeldMessages()
{
  if (updatesDelayed() || mHeldMessages.size() == 0)
    return;
  trace("\nQorObjRelGraph: Firing %ld held messages...", static_cast<long>(mHeldMessages.size()));
  // One visit list for the batch: an object that many held changes reach is
  // drawn anew once.
  Visited visited;
  relayEach(mHeldMessages.take(), [&](const KyDbObject* sender, int messageKind) {
    relayToRelated(sender, nodeOf(sender), messageKind, visited);
  });
}

bool QorObjRelGraph::heldByTransaction(const KyDbObject* object) const
{
  const QorCoreTransactionReactor* reactor =
      mPacket ? mPacket->m_transactionReactor.get() : nullptr;
  return reactor && reactor->isHeldByTransaction(object);
}

// ---- regeneration ----

void QorObjRelGraph::regenAllObjects(bool blockReferences, bool updateFirst)
{
  KyDbDatabase* db = database();
  if (!db)
    return;
  KyDbObjectIdArray found, inside;
  found.reserve(1024);
  inside.reserve(1024);
  QorFamilyEntityFinder finder(blockReferences);
  finder.collect(db->modelSpaceId(), found, inside);
  if (db->currentSpaceId() != db->modelSpaceId())
    finder.collect(db->currentSpaceId(), found, inside);
  // Only what lies directly in the spaces is brought up to date first; the entities inside blocks
  // are just queued.
  if (updateFirst)
    updateEntities(found);
  if (found.empty() && inside.empty())
    return;
  kydbQueueForRegen(found);
  kydbQueueForRegen(inside);
}

// Entities get their regenHook() at once. For block references to external drawings the databases
// are gathered first, each one once, so that ten references to one drawing update its entities a
// single time.
void QorObjRelGraph::updateEntities(const KyDbObjectIdArray& ids)
{
  std::vector<KyDbDatabase*> external;
  QorCoreServices* services = QorCoreServices::existingInstance();
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object)
      continue;
    if (auto* entity = QorDbEntity::cast(object.get())) {
      entity->regenHook();
      continue;
    }
    const auto* reference = KyDbBlockReference::cast(object.get());
    if (!reference || !services)
      continue;
    if (KyDbDatabase* xref = qorXrefDatabaseOf(reference->blockTableRecord()))
      appendUnique(external, xref);
  }
  for (KyDbDatabase* db : external) {
    // `services` isn't null here: a database enters the list only after that was checked above.
    QorObjRelGraph* graph = services->relationGraph(db);
    if (!graph)
      continue;
    KyDbObjectIdArray entities;
    graph->getObjectsOfClass(QorDbEntity::desc(), entities, false);
    graph->updateEntities(entities);
  }
}

// ---- relaying ----

void QorObjRelGraph::copied(const KyDbObject* object, const KyDbObject* copy)
{
  const Label label(object);
  if (!copy->objectId().isNull()) {
    std::string copyHandle;
    qorGetHandleText(copy, copyHandle);
    trace("\nQorObjRelGraph::copied   <%-20s %-4s, NEW = %s>", label.name.c_str(),
          label.handle.c_str(), copyHandle.c_str());
  }
  // Clones are recorded for ordinary copies only; a wblock or an insert under way keeps them out.
  if (mPacket && !mPacket->m_wblockActive && !mPacket->m_insertActive)
    mPacket->recordClone(object->objectId(), copy->objectId());
  // A copied anchor belongs to a copied entity whose relations must be registered anew.
  const KyRxClass* anchor = kyrxFindClass("QorDbAnchor");
  if (!copy->objectId().isNull() && anchor && copy->isKindOf(anchor)) {
    KyDbOpenGuard<QorDbEntity> owner(copy->ownerId(), KyDbOpenMode::eForWrite);
    if (owner)
      owner->setReferencesChanged();
  }
  mLastObjectId = object->objectId();
}

void QorObjRelGraph::erased(const KyDbObject* object, bool erasing)
{
  const Label label(object);
  trace(erasing ? "\nQorObjRelGraph::erased   <%-20s %-4s>"
                : "\nQorObjRelGraph::unerased <%-20s %-4s>",
        label.name.c_str(), label.handle.c_str());
  // A block reference may be watched just because a path leads through it and have no node. Then
  // only the block reference event goes out; with a node as well, it gets the ordinary relay too.
  const bool watched = isWatchedBlockReference(object->objectId());
  if (watched)
    relayBlockRefEvent(object, erasing ? kBlockRefErased : kBlockRefUnErased);
  if (!watched || findNode(object->objectId()))
    relayChange(object, erasing ? kErased : kUnErased);
  // Tells modified() that the next notification belongs to this erase or unerase and isn't to be
  // relayed.
  mEraseSeen = true;
  mLastObjectId = object->objectId();
}

void QorObjRelGraph::modified(const KyDbObject* object)
{
  // An entity, the most told kind, is never a proxy: its question is spared.
  const auto* entity = QorDbEntity::cast(object);
  // Returns before the flags are touched, so a change to graphics alone uses up neither mEraseSeen
  // nor mUnappended.
  if (entity ? entity->graphicsOnlyModified() : KyDbProxyObject::cast(object) != nullptr)
    return;
  // Taken back before relaying, so that updates made by receivers during the relay are recorded in
  // the normal way.
  const bool wasUnappended = std::exchange(mUnappended, false);
  const KyDbObjectId id = object->objectId();
  // The modified notification that closes an erase is not news.
  if (!mEraseSeen) {
    const Label label(object);
    trace("\nQorObjRelGraph::modified <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
    const bool watched = isWatchedBlockReference(id);
    if (watched)
      relayBlockRefEvent(object, kBlockRefModified);
    if (!watched || findNode(id))
      relayChange(object, kModified);
  }
  // Links are dropped only after the relay, which still needs them to tell the objects concerned
  // that the unappended one has changed.
  if (wasUnappended)
    unlinkForward(findOrCreateNode(const_cast<KyDbObject*>(object)));
  mEraseSeen = false;
  mLastObjectId = id;
}

void QorObjRelGraph::goodbye(const KyDbObject* object)
{
  // An object the read left out goes before it is recorded; it is nearly
  // always the last one read, and a search of them all for each would make a
  // drawing of many left-out records slow to read.
  if (!mRead.empty() && mRead.back() == object)
    mRead.pop_back();
  else if (!mRead.empty())
    std::erase(mRead, object);
  // The object is about to vanish, so its pointer must leave the set: the destructor calls
  // removeReactor() on whatever is left there.
  watched().erase(const_cast<KyDbObject*>(object));
}

void QorObjRelGraph::unappended(const KyDbObject* object)
{
  const KyDbDatabase* db = object->database();
  KyDbTransactionManager* transactions = db ? db->transactionManager() : nullptr;
  // An object held by a transaction doesn't set the flag. Otherwise the flag stays up until the
  // next modified() that isn't ignored, and update() records no links meanwhile.
  if (!transactions || !transactions->isHeld(object))
    mUnappended = true;
}

void QorObjRelGraph::reappended(const KyDbObject* object)
{
  QorGenericDbObject(object, true).setReferencesChanged();
}

void QorObjRelGraph::relayChange(const KyDbObject* sender, int messageKind)
{
  // Most referrers told of a shared style's change pass it on to no one.
  if (passesNothingOn(nodeOf(sender)))
    return;
  Visited visited;
  relayMessage(sender, messageKind, visited);
}

bool QorObjRelGraph::passesNothingOn(const QorObjRel* node) const
{
  // Extra recipients are independent of the sender's links, so while any wait the relay must run,
  // even for a sender without a node.
  if (!mExtraRecipients.empty())
    return false;
  // The node's count answers for its receivers too: its lists live elsewhere.
  return !node || (node->mPassing == 0 && node->mClassInfo->mMessageObjects.empty() &&
                   node->mClassInfo->mRelatedClasses.empty());
}

// Sends one message to related objects and then to receivers. While updates are delayed, the first
// part is held and the receivers are told right away. If relayToRelated() returns false, as when a
// transaction holds the sender, the receivers aren't told now either; a delayed message comes
// through here again when fired.
void QorObjRelGraph::relayMessage(const KyDbObject* sender, int messageKind, Visited& visited)
{
  QorObjRel* const node = nodeOf(sender);
  if (updatesDelayed()) {
    holdMessage(sender, messageKind);
    tellReceivers(sender, node, messageKind);
    return;
  }
  if (relayToRelated(sender, node, messageKind, visited))
    tellReceivers(sender, node, messageKind);
}

bool QorObjRelGraph::relayToRelated(const KyDbObject* sender, QorObjRel* node, int messageKind,
                                    Visited& visited)
{
  if (sender->database() != hostApplicationServices()->workingDatabase())
    return false;
  if (heldByTransaction(sender)) {
    delayMessage(sender->objectId(), messageKind);
    return false;
  }
  // Gathered before anything is delivered, because a receiver may cause nodes to be added to the
  // class lists that forEachClassRelated() walks.
  boost::container::small_vector<QorObjRel::Link, 4> related;
  if (node)
    forEachClassRelated(
        *node, [&related](QorObjRel* other, int kind) { related.emplace_back(other, kind); });
  // Taken out before delivery: a relay started by one of the receivers must not send its own
  // message to these recipients.
  const KyDbObjectIdArray extras = std::exchange(mExtraRecipients, {});
  // Receivers that can't open the sender (it is still open for write) take it from here.
  const KyDbObject* outer = std::exchange(mRelayingSender, sender);
  {
    // The block ends the walk before class relations and extras are served, so later unlinking
    // need not copy links for it.
    LinkWalk walk(*this, node);
    for (QorObjRel::Link link; walk.next(link);)
      deliver(sender, messageKind, link.first, link.first->id(), link.second, visited);
  }
  for (const auto& [target, kind] : related)
    deliver(sender, messageKind, target, target->id(), kind, visited);
  for (KyDbObjectId extra : extras)
    deliver(sender, messageKind, findNode(extra), extra, 0, visited);
  // Restored rather than cleared, as this relay may run within the delivery of another whose
  // sender is still needed.
  mRelayingSender = outer;
  return true;
}

QorObjRel* QorObjRelGraph::nodeOf(const KyDbObject* object) const
{
  // A receiver's own change comes back while it is told: its node is at hand.
  if (mDelivering && mDelivering->id() == object->objectId())
    return mDelivering;
  return findNode(object->objectId());
}

// Gives the message to one target at most once per visit list. The steps are in order of cost: the
// mark, then the kind, and only then the opening of the object.
void QorObjRelGraph::deliver(const KyDbObject* sender, int messageKind, QorObjRel* node,
                             KyDbObjectId target, int kind, Visited& visited)
{
  if (visited.contains(node, target)) {
    const Label label(sender);
    trace("\nMSG: Skipping processed object <%-20s %-4s>", label.name.c_str(),
          label.handle.c_str());
    return;
  }
  // Tested before the target is marked: one reached first by a link of kind 1 or 3 stays
  // unvisited, so another link or an extra recipient entry can still deliver to it.
  if (!passesOn(kind))
    return;
  // Marked before opening, so a target that fails to open or is busy notifying isn't tried again
  // in this relay.
  visited.insert(node, target);
  KyDbOpenGuard<KyDbObject> receiver(target, KyDbOpenMode::eForRead, true);
  if (!receiver) {
    trace("\nMSG: Skipping (%s)", qorErrorStatusText(receiver.status()).c_str());
    return;
  }
  // An object in the middle of its own notification is left alone, which keeps a ring of
  // references from calling back into it.
  if (receiver->isNotifying()) {
    const Label to(receiver.get());
    trace("\nMSG: Skipping (was notifying) <%-20s %-4s>", to.name.c_str(), to.handle.c_str());
    return;
  }
  traceMessage(receiver.get(), sender, messageKind, kind);
  if (receiver->isErased() && messageKind != kErased && messageKind != kUnErased)
    trace("\nMSG: Sent non-Erase/UnErase message to Erased object!");
  // Saved and restored because message() can start a further relay, whose own deliveries set
  // mDelivering to other nodes.
  QorObjRel* const outer = std::exchange(mDelivering, node);
  QorGenericDbObject(receiver.get(), true).message(sender, messageKind, kind);
  mDelivering = outer;
}

void QorObjRelGraph::tellReceivers(const KyDbObject* sender, const QorObjRel* node,
                                   int messageKind) const
{
  // Most senders have no receiver to tell: spare them the question whether they are new.
  if (!node || (node->messageObjects().empty() && node->mClassInfo->mMessageObjects.empty()))
    return;
  // For a new object only the receivers of its class are told, with kNewObject in place of the
  // actual kind; for any other only the receivers registered for that very object are told.
  if (node->mNew || QorGenericDbObject(sender, true).isNewObject()) {
    for (QorMsgObject* receiver : node->mClassInfo->mMessageObjects)
      receiver->message(sender, kNewObject);
    return;
  }
  // A receiver may unregister itself while told: walk a copy.
  const std::vector<QorMsgObject*> receivers = node->messageObjects();
  for (QorMsgObject* receiver : receivers)
    receiver->message(sender, messageKind);
}

// ---- references through block references ----

namespace {
// The position is the event number, so the order has to follow the event constants. Position 4 is
// the event relayNotificationForBlockModify() sends for a block that wasn't saved.
constexpr const char* kBlockRefEventNames[] = {
    "kXrefUnloaded", "kXrefReloaded",     "kXrefDetached",   "kBlockModified",
    "Unknown",       "kBlockRefModified", "kBlockRefErased", "kBlockRefUnErased"};

// The format must hold exactly one %s, which takes `text`.
void traceEnhanced(const char* format, const char* text)
{
  if (QorObjRelGraph::enhancedReferenceDiagnostics())
    kyutPrintf(format, text);
}

bool contains(const KyDbObjectIdArray& ids, KyDbObjectId id)
{
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// Hands the event to a family object (entity or not), traced.
void tellReferrer(KyDbObject* object, KyDbObjectId blockId, int event)
{
  const Label label(object);
  if (auto* entity = QorDbEntity::cast(object)) {
    QorObjRelGraph::trace("\n\tenhancedReferenceMessage() for <%-20s %-4s>", label.name.c_str(),
                          label.handle.c_str());
    entity->enhancedReferenceMessage(blockId, event);
  } else if (auto* family = QorDbObject::cast(object)) {
    QorObjRelGraph::trace("\n\tenhangedReferenceMessage() for <%-20s %-4s>", label.name.c_str(),
                          label.handle.c_str());
    family->enhancedReferenceMessage(blockId, event);
  }
}
} // namespace

const char* QorObjRelGraph::blockRefEventName(int event)
{
  return event >= 0 && event <= kBlockRefUnErased ? kBlockRefEventNames[event] : "Unknown";
}

// Works out the unloaded flag from the entries recorded: a single one with status 1 or 2 is enough
// to set it. With statuses 0, 0, 2 the object counts as unloaded; with no entries it doesn't.
void QorObjRelGraph::recompute(QorRefGraphNode& record)
{
  record.setRefUnloaded(std::any_of(record.references.begin(), record.references.end(),
                                    [](const QorDbPathRefId& entry) {
                                      const int state = entry.status();
                                      return state == 1 || state == 2;
                                    }));
  record.setNeedsUpdate(false);
}

void QorObjRelGraph::updateEnhancedReferences(const KyDbObject* object,
                                              const std::vector<QorDbPathRefId>& entries)
{
  if (mDestroying || !object || object->database() != database())
    return;
  const KyDbObjectId id = object->objectId();
  if (entries.empty()) {
    // Most drawings have no path references: no search for each object read.
    if (!mEnhancedRefs.empty())
      mEnhancedRefs.erase(id);
    return;
  }
  auto& record = mEnhancedRefs[id];
  if (!record) {
    record = std::make_unique<QorRefGraphNode>(id);
    record->graph = this;
  }
  // Entries are rebuilt from nothing, so updating the same object again doesn't pile up repeats.
  record->references.clear();
  bool delayed = false;
  for (const QorDbPathRefId& entry : entries) {
    const int state = entry.status();
    // Status 4 puts the object down for a later update, once however many entries have it.
    // Statuses above 2 aren't recorded, so of 0, 3 and 4 only the first is kept and only the last
    // causes a retry.
    if (state == 4 && !delayed) {
      delayed = true;
      delayEnhancedReferenceUpdate(id);
    }
    if (state > 2)
      continue;
    record->references.push_back(entry);
    recompute(*record);
    if (!entry.pathId.isNull())
      watchFirstBlockReference(entry.pathId);
  }
}

// Kept apart from the ordinary delayed updates until fireDelayedUpdates() merges the two lists.
void QorObjRelGraph::delayEnhancedReferenceUpdate(KyDbObjectId id)
{
  if (!contains(mDelayedEnhancedUpdates, id))
    mDelayedEnhancedUpdates.push_back(id);
  trace("\nQorObjRelGraph:: enhance reference update-delayed.");
}

// Watches the outermost block reference of the path, the one at its front. A path that can't be
// opened or is empty leaves nothing to watch.
void QorObjRelGraph::watchFirstBlockReference(KyDbObjectId pathId)
{
  KyDbOpenGuard<QorDbBlockRefPath> path(pathId, KyDbOpenMode::eForRead);
  if (!path)
    return;
  // While ids are in flux the path can't yet be trusted to name the final block reference. During
  // a deep clone the path is remembered, once, and endDeepClone() returns to it.
  if (isKyDbObjectIdsInFlux()) {
    if (mPacket && mPacket->m_deepCloneActive && mPathsInFluxSet.insert(pathId))
      mPathsInFlux.push_back(pathId);
    return;
  }
  if (!path->path().empty())
    watchBlockReference(path->path().front().objectId());
}

// Makes the graph a reactor of a block reference even when it has no node. The reactor is added
// only if the object wasn't watched before, so it isn't notified twice.
void QorObjRelGraph::watchBlockReference(KyDbObjectId id)
{
  if (id.isNull() || isWatchedBlockReference(id))
    return;
  KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForRead);
  if (!reference || reference->database() != database())
    return;
  // A read's object it may be waits for its node first, so that it is watched once.
  settle();
  if (watched().insert(reference.get()))
    reference->addReactor(this);
  mWatchedBlockRefSet.insert(id);
  mWatchedBlockRefs.push_back(id);
}

void QorObjRelGraph::endDeepClone(const KyDbIdMapping& mapping)
{
  mPathsInFluxSet.clear();
  // Takes the list first, then watches the front block reference of each path, now that the clone
  // has its final ids.
  for (KyDbObjectId pathId : std::exchange(mPathsInFlux, {})) {
    KyDbOpenGuard<QorDbBlockRefPath> path(pathId, KyDbOpenMode::eForRead);
    if (path && !isKyDbObjectIdsInFlux() && !path->path().empty())
      watchBlockReference(path->path().front().objectId());
  }
  // Copies were related while they still held the sources' ids.
  if (mapping.deepCloneContext() != KyDb::kDcCopy)
    return;
  for (const KyDbIdPair& pair : mapping.pairs())
    if (pair.isCloned())
      if (KyDbOpenGuard<KyDbObject> copy(pair.value(), KyDbOpenMode::eForRead);
          copy && QorGenericDbObject(copy.get(), true).isFamilyObject())
        QorGenericDbObject(copy.get(), true).updateRelationGraph();
}

// Only notes what has to be looked at again: the record's flag is marked out of date and the id
// queued. The work is done in recordUndone(), when someone asks about enhanced references.
void QorObjRelGraph::modifyUndone(const KyDbObject* object)
{
  if (const auto found = mEnhancedRefs.find(object->objectId()); found != mEnhancedRefs.end())
    found->second->setNeedsUpdate(true);
  // Its references may be others now (a bind's translation taken back).
  if (QorGenericDbObject(object, true).isFamilyObject())
    mUndone.push_back(object->objectId());
}

void QorObjRelGraph::recordUndone()
{
  // Taken first, so ids queued while the updates run stay for the next call instead of changing
  // the list under the loop.
  for (KyDbObjectId id : std::exchange(mUndone, {}))
    if (KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead); object)
      QorGenericDbObject(object.get(), true).updateRelationGraph();
}

bool QorObjRelGraph::hasEnhancedReferences(KyDbObjectId id)
{
  // Run before the question is answered, as an undo may have given the object path references or
  // taken them away.
  recordUndone();
  return mEnhancedRefs.contains(id);
}

bool QorObjRelGraph::isReferenceUnloaded(KyDbObjectId id)
{
  recordUndone();
  const auto found = id.isNull() ? mEnhancedRefs.end() : mEnhancedRefs.find(id);
  if (found == mEnhancedRefs.end())
    return false;
  // The flag is worked out only when asked for after a change, and recompute() clears the mark so
  // that the next question is answered from the stored value.
  if (found->second->needsUpdate())
    recompute(*found->second);
  return found->second->isRefUnloaded();
}

void QorObjRelGraph::getEnhancedReferenceObjects(KyDbObjectIdArray& ids)
{
  recordUndone();
  for (const auto& [id, record] : mEnhancedRefs)
    ids.push_back(id);
}

// Tells both the paths through the block reference and the objects that refer through those paths.
// Unerasing sends nothing along this way.
void QorObjRelGraph::relayBlockRefEvent(const KyDbObject* blockReference, int event)
{
  if (event == kBlockRefUnErased)
    return;
  KyDbObjectIdArray paths;
  qorFindBlockRefPathsWithObject(database(), blockReference, paths);
  const KyDbObjectId id = blockReference->objectId();
  // After a change the paths come first, so that clients find them up to date. On an erase the
  // clients come first, while the paths haven't yet been told that their block reference is gone.
  if (event == kBlockRefModified) {
    notifyBlockRefPaths(blockReference, event, paths);
    notifyEnhancedReferenceAwareClients(id, event, paths);
    return;
  }
  notifyEnhancedReferenceAwareClients(id, event, paths);
  notifyBlockRefPaths(blockReference, event, paths);
}

void QorObjRelGraph::notifyBlockRefPaths(const KyDbObject* blockReference, int event,
                                         const KyDbObjectIdArray& paths) const
{
  traceEnhanced("\nQorObjRelGraph::notifyBlockRefPaths: msg = %s", blockRefEventName(event));
  for (KyDbObjectId pathId : paths) {
    // Opened for write because the path changes its own state in answer; one that can't be opened
    // so is skipped.
    KyDbOpenGuard<QorDbBlockRefPath> path(pathId, KyDbOpenMode::eForWrite);
    if (!path)
      continue;
    const Label label(path.get());
    if (event == kBlockRefModified) {
      trace("\n\tblockRefChanged() for <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
      path->blockRefChanged(blockReference);
    } else if (event == kBlockRefErased) {
      trace("\n\tblockRefDeleted() for <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
      path->blockRefDeleted();
    }
  }
}

void QorObjRelGraph::notifyEnhancedReferenceAwareClients(KyDbObjectId blockReference, int event,
                                                         const KyDbObjectIdArray& paths) const
{
  traceEnhanced("\nQorObjRelGraph::notifyEnhancedReferenceAwareClients: msg = %s",
                blockRefEventName(event));
  const std::unordered_set<KyDbObjectId> onPaths(paths.begin(), paths.end());
  // Gathered before anyone is told: a message may lead to an update that adds or removes records
  // in mEnhancedRefs, which must not happen during the loop over it.
  KyDbObjectIdArray told;
  for (const auto& [id, record] : mEnhancedRefs) {
    if (id.isErased())
      continue;
    // Once for each entry through the paths: an object may hear it twice.
    for (const QorDbPathRefId& entry : record->references)
      if (onPaths.contains(entry.pathId))
        told.push_back(id);
  }
  for (KyDbObjectId id : told)
    if (KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead); object)
      tellReferrer(object.get(), blockReference, event);
}

// For events of a whole block. An object is concerned if one of its entries goes through a path
// that uses the block or if the entry's reference names it as its xref block; unlike
// notifyEnhancedReferenceAwareClients(), this tells it once however many entries match.
void QorObjRelGraph::relayEnhancedReferenceBlockNotification(KyDbObjectId blockId, int event)
{
  if (!database() || blockId.isNull())
    return;
  traceEnhanced("\nQorObjRelGraph::relayEnhancedReferenceBlockNotification: msg = %s",
                blockRefEventName(event));
  recordUndone();
  KyDbObjectIdArray paths;
  qorFindBlockRefPathsThroughBlock(database(), blockId, paths);
  const std::unordered_set<KyDbObjectId> onPaths(paths.begin(), paths.end());
  KyDbObjectIdArray told;
  for (const auto& [id, record] : mEnhancedRefs) {
    if (id.isErased())
      continue;
    const bool concerned = std::any_of(
        record->references.begin(), record->references.end(), [&](const QorDbPathRefId& entry) {
          return onPaths.contains(entry.pathId) || entry.ref.xrefBlockId() == blockId;
        });
    if (concerned)
      told.push_back(id);
  }
  for (KyDbObjectId id : told) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object)
      continue;
    tellReferrer(object.get(), blockId, event);
    if (event != kXrefUnloaded || !QorDbEntity::cast(object.get()))
      continue;
    // Drawn again, now as unloaded; the message may have dropped the record.
    if (const auto record = mEnhancedRefs.find(id); record != mEnhancedRefs.end())
      record->second->setRefUnloaded(true);
    // Asserting write access marks the entity as modified, which brings about the redraw. The flag
    // has to be set before, and the object goes back to read for the guard.
    if (object->upgradeOpen() == Kymo::eOk) {
      object->assertWriteEnabled();
      object->downgradeOpen();
    }
  }
}

// First treats the block's erased references as if they were erased just now, telling clients and
// then paths as relayBlockRefEvent() does, and afterwards announces the block itself.
void QorObjRelGraph::relayNotificationForBlockModify(KyDbObjectId blockId, bool saved)
{
  if (!database() || blockId.isNull())
    return;
  traceEnhanced("%s", "\nQorObjRelGraph::relayNotificationForBlockModify: notifying objects of "
                      "erased block references");
  KyDbObjectIdArray erased;
  qorFindErasedXrefBlockRefs(database(), blockId, erased);
  for (KyDbObjectId reference : erased) {
    // The true argument is essential here, as the references looked for are erased ones.
    KyDbOpenGuard<KyDbObject> opened(reference, KyDbOpenMode::eForRead, true);
    if (!opened)
      continue;
    KyDbObjectIdArray paths;
    qorFindBlockRefPathsWithObject(database(), opened.get(), paths);
    notifyEnhancedReferenceAwareClients(reference, kBlockRefErased, paths);
    notifyBlockRefPaths(opened.get(), kBlockRefErased, paths);
  }
  relayEnhancedReferenceBlockNotification(blockId, saved ? kBlockModified : 4);
}

// ---- diagnostics ----

namespace {
void dumpHeader(const KyDbDatabase* database)
{
  kyutPrintf("%s", kStars);
  kyutPrintf("\n********************* DATABASE = %p *********************",
             static_cast<const void*>(database));
  kyutPrintf("%s", kStars);
  if (database && database == hostApplicationServices()->workingDatabase())
    kyutPrintf("\n\n** IS CURRENT DRAWING **");
}

void dumpAddress(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
  if (!object) {
    qorTraceErrorStatus(object.status());
    return;
  }
  // Passes true, since a dump is printed whether or not diagnostics are on.
  const Label label(object.get(), true);
  kyutPrintf("\n    <Address: %p, Handle: %-4s> [Db = %p]", static_cast<const void*>(object.get()),
             label.handle.c_str(), static_cast<const void*>(object->database()));
  if (object->isErased())
    kyutPrintf("  (Erased)");
}
} // namespace

void QorObjRelGraph::dumpClasses() const
{
  // Waiting objects of a read are settled first, so that the dump lists them too.
  settle();
  dumpHeader(database());
  for (const auto& [name, info] : mClasses) {
    kyutPrintf("\n\nClass:  %s", name.c_str());
    for (const QorObjRel& node : info->mNodes)
      dumpAddress(node.id());
  }
}

void QorObjRelGraph::dumpEnhancedReferenceObjects() const
{
  dumpHeader(database());
  for (const auto& [id, record] : mEnhancedRefs)
    dumpAddress(id);
}

void QorObjRelGraph::dumpEnhancedReferences(const KyDbObject* object) const
{
  const Label label(object, true);
  kyutPrintf("\n\nObject <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
  const auto found = mEnhancedRefs.find(object->objectId());
  if (found == mEnhancedRefs.end()) {
    kyutPrintf("\n**NOT IN THE SYSTEM**\n");
    return;
  }
  const QorRefGraphNode& record = *found->second;
  // Prints the stored flags without recomputing them: when NeedsUpdate is Yes, IsRefUnloaded may
  // still show the earlier state.
  kyutPrintf("\n    IsRefUnloaded: %s, NeedsUpdate: %s", record.isRefUnloaded() ? "Yes" : "No",
             record.needsUpdate() ? "Yes" : "No");
  for (const QorDbPathRefId& entry : record.references) {
    KyDbOpenGuard<KyDbObject> target(entry.ref.objectId(), KyDbOpenMode::eForRead);
    if (!target) {
      kyutPrintf("\n\nUnable to open QorDbRef");
      continue;
    }
    const Label referenced(target.get(), true);
    const auto path = static_cast<unsigned long>(entry.pathId.handle().value());
    kyutPrintf("\n\nReferenced Object <%-20s %-4s>, BlockRefPathId: %lu (0x%lx)",
               referenced.name.c_str(), referenced.handle.c_str(), path, path);
  }
  kyutPrintf("\n");
}

void QorObjRelGraph::dumpObject(const KyDbObject* object) const
{
  const Label label(object, true);
  kyutPrintf("\n\nObject <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
  const QorObjRel* found = findNode(object->objectId());
  if (!found) {
    kyutPrintf("\n**NOT IN THE SYSTEM**\n");
    return;
  }
  KyDbObjectIdArray ids;
  std::vector<int> kinds;
  // The two arrays serve both directions in turn, so they are emptied between; appendLinks() would
  // otherwise add the forward links to the back links.
  appendLinks(found->back(), ids, kinds);
  dumpRelations("BackPtrs   ", ids, kinds);
  ids.clear();
  kinds.clear();
  appendLinks(found->forward(), ids, kinds);
  dumpRelations("ForwardPtrs", ids, kinds);
  kyutPrintf("\n");
}

void QorObjRelGraph::dumpRelations(const char* label, const KyDbObjectIdArray& ids,
                                   const std::vector<int>& kinds) const
{
  // Stops at the shorter of the two arrays, and objects that don't open leave out their line
  // without ending the list.
  for (std::size_t i = 0; i < ids.size() && i < kinds.size(); ++i) {
    KyDbOpenGuard<KyDbObject> object(ids[i], KyDbOpenMode::eForRead, true);
    if (!object)
      continue;
    const Label related(object.get(), true);
    kyutPrintf("\n%s: <%-20s %-4s> [RelType = %s]", label, related.name.c_str(),
               related.handle.c_str(), relationKindName(kinds[i]));
    if (object->isErased())
      kyutPrintf("  (ERASED)");
  }
}
