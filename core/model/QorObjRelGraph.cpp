// QorObjRelGraph.cpp - recording references and relaying changes along them.
#include "QorObjRelGraph.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbProxy.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorGenericDbObject.h"
#include "QorMsgObject.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"

KYRX_DEFINE_MEMBERS(QorObjRelGraph, KyDbObjectReactor, 0, nullptr)
QOR_CLASS_INFO(QorObjRelGraph, KyDbObjectReactor, gQorCoreModule, -1, -1);

namespace {
bool gDiagnostics = false;

constexpr const char* kKindNames[] = {"DispRefOf", "DispRefFor", "LocRefOf", "LocRefFor",
                                      "OwnerOf",   "OwnedBy",    "TwoWay"};
constexpr int kKindCount = 7;
constexpr int kInverse[kKindCount] = {1, 0, 3, 2, 5, 4, 6};
constexpr const char* kMessageNames[] = {"", "Modified", "Erased", "UnErased", "Copied"};

// Class name and handle, the pair every trace line shows.
struct Label {
  explicit Label(const KyDbObject* object) : name(qorGetClassName(object))
  {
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

template <class T> void appendUnique(std::vector<T>& values, const T& value)
{
  if (std::ranges::find(values, value) == values.end())
    values.push_back(value);
}

template <class T> void eraseValue(std::vector<T>& values, const T& value)
{
  std::erase(values, value);
}

void eraseFirstLinkTo(std::vector<QorObjRel::Link>& links, const QorObjRel* node)
{
  const auto found = std::ranges::find(links, node, &QorObjRel::Link::first);
  if (found != links.end())
    links.erase(found);
}

void appendLinks(const std::vector<QorObjRel::Link>& links, KyDbObjectIdArray& ids,
                 std::vector<int>& kinds)
{
  for (const auto& [node, kind] : links) {
    ids.push_back(node->id());
    kinds.push_back(kind);
  }
}
} // namespace

// ---- nodes ----

void QorObjRel::unlinkForward()
{
  for (const auto& [target, kind] : mForward)
    eraseFirstLinkTo(target->mBack, this);
  mForward.clear();
}

void QorObjRel::unlinkAll()
{
  unlinkForward();
  for (const auto& [referrer, kind] : mBack)
    std::erase_if(referrer->mForward, [this](const Link& l) { return l.first == this; });
  mBack.clear();
}

// ---- life ----

QorObjRelGraph::QorObjRelGraph(QorDatabaseDataQorCore* packet) : mPacket(packet) {}

QorObjRelGraph::~QorObjRelGraph()
{
  mDestroying = true;
  for (const auto& [id, node] : mNodes)
    node->unlinkAll();
  for (KyDbObject* object : mWatched) {
    const Label label(object);
    trace("\nQorObjRelGraph::removing <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
    object->removeReactor(this);
  }
}

// Looked up in the host's services, so objects outside a loaded library
// (headless reads, tests) simply have no graph.
QorObjRelGraph* QorObjRelGraph::ofDatabase(const KyDbDatabase* database)
{
  KyRxDictionary* services = database ? kyrxServiceDictionary() : nullptr;
  const auto* core = services ? QorCoreServices::cast(services->at("QorCoreServices")) : nullptr;
  return core ? core->relationGraph(database) : nullptr;
}

KyDbDatabase* QorObjRelGraph::database() const
{
  return mPacket ? mPacket->database() : nullptr;
}

int QorObjRelGraph::inverseKind(int kind)
{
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

bool QorObjRelGraph::updateAllowedNow(const KyDbObject* object)
{
  if (!mPacket || !mPacket->m_saveActive)
    return true;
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

void QorObjRelGraph::update(KyDbObject* object, const QorObjReferenceMap& map)
{
  if (mDestroying || !object || object->database() != database())
    return;
  if (!updateAllowedNow(object))
    return;
  const Label label(object);
  trace("\nQorObjRelGraph::update   <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
  QorObjRel* node = findOrCreateNode(object);
  node->unlinkForward();
  for (int i = 0; i < map.length(); ++i) {
    const QorObjReferenceInfo* info = map.at(i);
    if (info->targetId() == object->objectId()) {
      link(node, node, info->kind());
      continue;
    }
    KyDbOpenGuard<KyDbObject> target(info->targetId(), KyDbOpenMode::eForNotify, true);
    if (!target) {
      trace("\nQorObjRelGraph::update (relObj bogus) (%s)",
            qorErrorStatusText(target.status()).c_str());
      delayUpdate(object->objectId());
      continue;
    }
    if (target->database() != database()) {
      trace("\nQorObjRelGraph: skipping reference to obj from other database.");
      continue;
    }
    if (target->isErased())
      trace("\nQorObjRelGraph: adding ref to erased object!");
    link(node, findOrCreateNode(target.get()), info->kind());
  }
  if (node->mNew)
    for (QorMsgObject* receiver : node->mClassInfo->mMessageObjects)
      receiver->message(object, kNewObject);
  node->mNew = false;
}

void QorObjRelGraph::link(QorObjRel* from, QorObjRel* to, int kind)
{
  // The first kind recorded for a pair stays.
  if (std::ranges::find(from->mForward, to, &QorObjRel::Link::first) == from->mForward.end())
    from->mForward.emplace_back(to, kind);
  if (std::ranges::find(to->mBack, from, &QorObjRel::Link::first) == to->mBack.end())
    to->mBack.emplace_back(from, inverseKind(kind));
}

QorObjRel* QorObjRelGraph::findNode(KyDbObjectId id) const
{
  const auto found = mNodes.find(id);
  return found == mNodes.end() ? nullptr : found->second;
}

const QorObjRel* QorObjRelGraph::node(KyDbObjectId id) const
{
  return findNode(id);
}

QorObjRel* QorObjRelGraph::findOrCreateNode(KyDbObject* object)
{
  if (QorObjRel* present = findNode(object->objectId()))
    return present;
  auto& classInfo = mClasses[recordedClassName(object)];
  if (!classInfo)
    classInfo = std::make_unique<QorObjRelClassInfo>();
  auto& node = classInfo->mNodes.emplace_back(
      std::make_unique<QorObjRel>(object->objectId(), classInfo.get()));
  mNodes[object->objectId()] = node.get();
  if (mWatched.insert(object).second)
    object->addReactor(this);
  const Label label(object);
  trace("\nQorObjRelGraph::adding   <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
  return node.get();
}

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

void QorObjRelGraph::delayUpdate(KyDbObjectId id)
{
  appendUnique(mDelayedUpdates, id);
  trace("\nQorObjRelGraph:: update-delayed.");
}

void QorObjRelGraph::fireDelayedUpdates()
{
  if (mDelayedUpdates.empty())
    return;
  trace("\nQorObjRelGraph: Firing %ld delayed updates...",
        static_cast<long>(mDelayedUpdates.size()));
  // An update that fails again delays itself anew: work on a taken list.
  const KyDbObjectIdArray ids = std::exchange(mDelayedUpdates, {});
  updateObjects(ids);
}

// ---- queries ----

void QorObjRelGraph::getObjectsOfClass(const KyRxClass* cls, KyDbObjectIdArray& ids,
                                       bool exact) const
{
  if (!cls)
    return;
  for (const auto& [name, classInfo] : mClasses) {
    const KyRxClass* recorded = kyrxFindClass(name);
    const bool matches = exact ? name == cls->name() : recorded && recorded->isDerivedFrom(cls);
    if (!matches)
      continue;
    for (const auto& node : classInfo->mNodes)
      ids.push_back(node->id());
  }
}

void QorObjRelGraph::getRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                                       std::vector<int>& kinds) const
{
  if (const QorObjRel* found = object ? findNode(object->objectId()) : nullptr)
    appendLinks(found->mBack, ids, kinds);
}

void QorObjRelGraph::getReferencedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                                          std::vector<int>& kinds) const
{
  if (const QorObjRel* found = object ? findNode(object->objectId()) : nullptr)
    appendLinks(found->mForward, ids, kinds);
}

void QorObjRelGraph::getAllRelatedObjects(const KyDbObject* object, KyDbObjectIdArray& ids,
                                          std::vector<int>& kinds) const
{
  getRelatedObjects(object, ids, kinds);
  getReferencedObjects(object, ids, kinds);
}

// ---- receivers ----

void QorObjRelGraph::addClassMessageObject(const KyRxClass* cls, QorMsgObject* receiver)
{
  if (!cls || !receiver)
    return;
  auto& classInfo = mClasses[cls->name()];
  if (!classInfo)
    classInfo = std::make_unique<QorObjRelClassInfo>();
  appendUnique(classInfo->mMessageObjects, receiver);
}

void QorObjRelGraph::removeClassMessageObject(const KyRxClass* cls, QorMsgObject* receiver)
{
  if (!cls)
    return;
  if (const auto found = mClasses.find(cls->name()); found != mClasses.end())
    eraseValue(found->second->mMessageObjects, receiver);
}

void QorObjRelGraph::addMessageObject(KyDbObjectId id, QorMsgObject* receiver)
{
  QorObjRel* found = id.isNull() ? nullptr : findNode(id);
  if (found && receiver)
    appendUnique(found->mMessageObjects, receiver);
}

void QorObjRelGraph::removeMessageObject(QorMsgObject* receiver)
{
  for (const auto& [id, node] : mNodes)
    eraseValue(node->mMessageObjects, receiver);
}

void QorObjRelGraph::popDelayUpdates()
{
  if (!mDelayStack.empty())
    mDelayStack.pop_back();
}

// ---- relaying ----

void QorObjRelGraph::erased(const KyDbObject* object, bool erasing)
{
  const Label label(object);
  trace(erasing ? "\nQorObjRelGraph::erased   <%-20s %-4s>"
                : "\nQorObjRelGraph::unerased <%-20s %-4s>",
        label.name.c_str(), label.handle.c_str());
  Visited visited;
  relayMessage(object, erasing ? kErased : kUnErased, visited);
  mEraseSeen = true;
  mLastObjectId = object->objectId();
}

void QorObjRelGraph::modified(const KyDbObject* object)
{
  if (KyDbProxyObject::cast(object))
    return;
  // The modified notification that closes an erase is not news.
  if (!mEraseSeen) {
    const Label label(object);
    trace("\nQorObjRelGraph::modified <%-20s %-4s>", label.name.c_str(), label.handle.c_str());
    Visited visited;
    relayMessage(object, kModified, visited);
  }
  mEraseSeen = false;
  mLastObjectId = object->objectId();
}

void QorObjRelGraph::goodbye(const KyDbObject* object)
{
  mWatched.erase(const_cast<KyDbObject*>(object));
}

void QorObjRelGraph::relayMessage(const KyDbObject* sender, int messageKind, Visited& visited)
{
  if (!updatesDelayed()) {
    if (sender->database() != hostApplicationServices()->workingDatabase())
      return;
    KyDbObjectIdArray targets;
    std::vector<int> kinds;
    getAllRelatedObjects(sender, targets, kinds);
    for (std::size_t i = 0; i < targets.size(); ++i)
      deliver(sender, messageKind, targets[i], kinds[i], visited);
  }
  tellReceivers(sender, messageKind);
}

void QorObjRelGraph::deliver(const KyDbObject* sender, int messageKind, KyDbObjectId target,
                             int kind, Visited& visited) const
{
  if (std::ranges::find(visited, target) != visited.end()) {
    const Label label(sender);
    trace("\nMSG: Skipping processed object <%-20s %-4s>", label.name.c_str(),
          label.handle.c_str());
    return;
  }
  // Display and location references pass changes to the referrer only.
  if (kind == 1 || kind == 3)
    return;
  visited.push_back(target);
  KyDbOpenGuard<KyDbObject> receiver(target, KyDbOpenMode::eForRead, true);
  if (!receiver) {
    trace("\nMSG: Skipping (%s)", qorErrorStatusText(receiver.status()).c_str());
    return;
  }
  const Label to(receiver.get());
  if (receiver->isNotifying()) {
    trace("\nMSG: Skipping (was notifying) <%-20s %-4s>", to.name.c_str(), to.handle.c_str());
    return;
  }
  traceMessage(receiver.get(), sender, messageKind, kind);
  if (receiver->isErased() && messageKind != kErased && messageKind != kUnErased)
    trace("\nMSG: Sent non-Erase/UnErase message to Erased object!");
  QorGenericDbObject(receiver.get(), true).message(sender, messageKind, kind);
}

void QorObjRelGraph::tellReceivers(const KyDbObject* sender, int messageKind) const
{
  const QorObjRel* found = findNode(sender->objectId());
  if (!found)
    return;
  if (found->mNew) {
    for (QorMsgObject* receiver : found->mClassInfo->mMessageObjects)
      receiver->message(sender, kNewObject);
    return;
  }
  // A receiver may unregister itself while told: walk a copy.
  const std::vector<QorMsgObject*> receivers = found->mMessageObjects;
  for (QorMsgObject* receiver : receivers)
    receiver->message(sender, messageKind);
}
