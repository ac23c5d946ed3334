// QorBldgModelView.cpp - nodes, containers, their data and the tree.
#include "QorBldgModelView.h"

#include <algorithm>

#include "KyDbBlockReference.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorDbEntity.h"
#include "QorDbObject.h"
#include "QorVerbixApp.h"

// Presents a drawing's blocks as a tree of nodes and reads a block's content only when its
// children are first asked for. children() calls expand(), which opens the block and sorts its
// entities into containers and leaves; add() then links each child to the tree and gives it one
// data object per listed data class. The data points back to its node, which is how the
// description data finds the object to describe. Data classes must be listed before a node is
// expanded, because nodes already made don't receive later ones.
KYRX_DEFINE_MEMBERS(QorBldgModelViewNodeData, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorBldgModelViewNodeData, KyRxObject, gQorVerbixModule, -1, -1);
// The factory lets add() make this data through create(); the base class above has none.
KYRX_DEFINE_MEMBERS(QorBldgModelViewNodeDataDescription, QorBldgModelViewNodeData, 40,
                    []() -> KyRxObject* { return new QorBldgModelViewNodeDataDescription; })
QOR_CLASS_INFO(QorBldgModelViewNodeDataDescription, QorBldgModelViewNodeData, gQorVerbixModule, -1,
               -1);

QorBldgModelViewNode* QorBldgModelViewNodeData::setNode(QorBldgModelViewNode* node)
{
  // Returns the node just set, not the former one; the pointer is not owned.
  return mNode = node;
}

Kymo::ErrorStatus QorBldgModelViewNodeDataDescription::text(std::string& out) const
{
  if (!node())
    return Kymo::eNullObjectPointer;
  const KyDbObjectId id = node()->objectId();
  std::string text;
  if (KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
    text = entity->description();
  else if (KyDbOpenGuard<QorDbObject> object(id, KyDbOpenMode::eForRead); object)
    text = object->description();
  // Reached for objects outside the family and for empty descriptions. The handle needs no open
  // object, but opening it makes a bad id return its status instead of a text; `out` is then left
  // untouched.
  if (text.empty()) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object)
      return object.status();
    text = id.handle().text();
  }
  out = text;
  return Kymo::eOk;
}

QorBldgModelViewNode::QorBldgModelViewNode(QorBldgModelViewNode* parent, const KyDbObjectId& id)
    : mParent(parent), mObjectId(id)
{
  // When the object doesn't open, the class stays null and expand() does nothing for this node.
  if (KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead); object)
    mObjectClass = object->isA();
}

Kymo::ErrorStatus QorBldgModelViewNode::setObjectId(const KyDbObjectId& id)
{
  // The id changes even if the open below fails; objectClass() then still describes the former
  // object. Stored data and children already listed are not renewed.
  mObjectId = id;
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return object.status();
  mObjectClass = object->isA();
  return Kymo::eOk;
}

QorBldgModelViewNodeData* QorBldgModelViewNode::data(KyRxClass* dataClass) const
{
  // Matches the exact class: data stored under a derived class is not found through its base.
  const auto found = mData.find(dataClass);
  return found == mData.end() ? nullptr : found->second.get();
}

void QorBldgModelViewNode::setData(KyRxClass* dataClass,
                                   std::unique_ptr<QorBldgModelViewNodeData> data)
{
  if (dataClass)
    mData[dataClass] = std::move(data);
}

QorBldgModelViewNodeContainer::QorBldgModelViewNodeContainer(QorBldgModelViewNode* parent,
                                                             const KyDbObjectId& id)
    : QorBldgModelViewNode(parent, id)
{
}

void QorBldgModelViewNodeContainer::expand()
{
  // mExpanded is set only at the end, so a block that failed to open is tried again on the next
  // call, while an empty block that opened is not read twice.
  if (mExpanded || !objectClass())
    return;
  KyDbObjectId blockId;
  // A reference is followed to its block and a block record is used directly, so both share the
  // loop below. Other classes get no children.
  if (objectClass()->isDerivedFrom(KyDbBlockReference::desc())) {
    KyDbOpenGuard<KyDbBlockReference> reference(objectId(), KyDbOpenMode::eForRead);
    if (!reference)
      return;
    blockId = reference->blockTableRecord();
  } else if (objectClass()->isDerivedFrom(KyDbBlockTableRecord::desc())) {
    blockId = objectId();
  } else {
    return;
  }
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  if (!block)
    return;
  for (KyDbIdIterator it = block->newIterator(true); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    // An entity that doesn't open is left out for good, since the container still ends up
    // expanded.
    if (!entity)
      continue;
    if (const auto* reference = KyDbBlockReference::cast(entity.get())) {
      // A block with a line, a reference to a filled block and a reference to an empty one gets
      // two children. Only this level is read; a nested container expands when its own children
      // are asked for.
      if (qorBlockHasEntities(reference))
        addContainer(it.objectId());
    } else {
      addEntity(it.objectId());
    }
  }
  mExpanded = true;
}

bool QorBldgModelViewNodeContainer::hasChildren()
{
  return !children().empty();
}

const std::vector<std::unique_ptr<QorBldgModelViewNode>>& QorBldgModelViewNodeContainer::children()
{
  // Even hasChildren() comes through here, so a mere question may open the block and create nodes.
  expand();
  return mChildren;
}

QorBldgModelViewNode* QorBldgModelViewNodeContainer::addContainer(const KyDbObjectId& id)
{
  return add(std::make_unique<QorBldgModelViewNodeContainer>(this, id));
}

QorBldgModelViewNode* QorBldgModelViewNodeContainer::addEntity(const KyDbObjectId& id)
{
  return add(std::make_unique<QorBldgModelViewNodeEntity>(this, id));
}

QorBldgModelViewNode*
QorBldgModelViewNodeContainer::add(std::unique_ptr<QorBldgModelViewNode> child)
{
  // The child inherits this container's tree. setRoot() doesn't set it, so a root needs its own
  // setTree() before expansion, or its descendants get no tree and no data.
  child->setTree(tree());
  if (tree())
    for (KyRxClass* dataClass : tree()->dataClasses()) {
      if (!dataClass)
        continue;
      std::unique_ptr<KyRxObject> made(dataClass->create());
      if (auto* data = QorBldgModelViewNodeData::cast(made.get())) {
        // Ownership is released only after the cast succeeds; an object of another class is
        // deleted by `made`.
        made.release();
        data->setNode(child.get());
        child->setData(dataClass, std::unique_ptr<QorBldgModelViewNodeData>(data));
      }
    }
  mChildren.push_back(std::move(child));
  // The returned pointer stays valid when the vector grows, because the nodes are held by pointer.
  return mChildren.back().get();
}

KyRxClass* QorBldgModelViewTree::dataClassAt(int i) const
{
  return i >= 0 && i < dataClassCount() ? mDataClasses[i] : nullptr;
}

Kymo::ErrorStatus QorBldgModelViewTree::addDataClass(KyRxClass* dataClass)
{
  if (!dataClass)
    return Kymo::eInvalidInput;
  // A class listed twice would make add() create its data twice and throw the first away.
  if (std::ranges::find(mDataClasses, dataClass) != mDataClasses.end())
    return Kymo::eDuplicateKey;
  mDataClasses.push_back(dataClass);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBldgModelViewTree::removeDataClass(KyRxClass* dataClass)
{
  if (!dataClass)
    return Kymo::eInvalidInput;
  const auto found = std::ranges::find(mDataClasses, dataClass);
  if (found == mDataClasses.end())
    return Kymo::eKeyNotFound;
  // Later classes move down one index; data that nodes already carry for the class stays.
  mDataClasses.erase(found);
  return Kymo::eOk;
}

bool qorBlockHasEntities(const KyDbBlockReference* reference)
{
  if (!reference)
    return false;
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference->blockTableRecord(), KyDbOpenMode::eForRead);
  // A block that doesn't open counts as empty, so expand() omits its reference. The iterator takes
  // the same argument as in expand(), so both judge by the same entities.
  return block && !block->newIterator(true).done();
}
