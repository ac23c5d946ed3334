// QorBldgModelView.h - the building-model view tree: a drawing's block
// structure as nodes (containers for blocks and block references, leaves for
// other entities) that carry data objects of the classes the tree lists.
// The tree only reads the drawing.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyRxObject.h"

class KyDbBlockReference;
class QorBldgModelViewNode;
class QorBldgModelViewTree;

/// Data a node carries for one data class; the node owns it.
class QorBldgModelViewNodeData : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorBldgModelViewNodeData)
  QorBldgModelViewNodeData() = default;
  QorBldgModelViewNode* node() const { return mNode; }
  virtual QorBldgModelViewNode* setNode(QorBldgModelViewNode* node);

private:
  QorBldgModelViewNode* mNode = nullptr;
};

/// A node's display text: the family object's description, else its handle.
class QorBldgModelViewNodeDataDescription : public QorBldgModelViewNodeData {
public:
  KYRX_DECLARE_MEMBERS(QorBldgModelViewNodeDataDescription)
  /// eOk with the text; the open's status, or eNullObjectPointer without a node.
  virtual Kymo::ErrorStatus text(std::string& out) const;
};

class QorBldgModelViewNode {
public:
  QorBldgModelViewNode() = default;
  /// Takes the class of the object, when it opens.
  QorBldgModelViewNode(QorBldgModelViewNode* parent, const KyDbObjectId& id);
  virtual ~QorBldgModelViewNode() = default;
  QorBldgModelViewNode(const QorBldgModelViewNode&) = delete;
  QorBldgModelViewNode& operator=(const QorBldgModelViewNode&) = delete;

  QorBldgModelViewNode* parent() const { return mParent; }
  KyRxClass* objectClass() const { return mObjectClass; }
  KyDbObjectId objectId() const { return mObjectId; }
  /// The open's status; the class is kept when the object does not open.
  Kymo::ErrorStatus setObjectId(const KyDbObjectId& id);
  QorBldgModelViewTree* tree() const { return mTree; }
  void setTree(QorBldgModelViewTree* tree) { mTree = tree; }
  /// Null when nothing is stored for the class.
  QorBldgModelViewNodeData* data(KyRxClass* dataClass) const;
  /// The node owns the data from now on; data stored before for the class is deleted.
  void setData(KyRxClass* dataClass, std::unique_ptr<QorBldgModelViewNodeData> data);

private:
  QorBldgModelViewNode* mParent = nullptr;
  KyRxClass* mObjectClass = nullptr;
  std::map<KyRxClass*, std::unique_ptr<QorBldgModelViewNodeData>> mData;
  KyDbObjectId mObjectId;
  QorBldgModelViewTree* mTree = nullptr;
};

/// A block or block reference: its entities become children when first asked.
class QorBldgModelViewNodeContainer : public QorBldgModelViewNode {
public:
  QorBldgModelViewNodeContainer(QorBldgModelViewNode* parent, const KyDbObjectId& id);

  /// Lists the block's entities once; a block reference to an empty block is left out.
  void expand();
  bool isExpanded() const { return mExpanded; }
  bool hasChildren();
  const std::vector<std::unique_ptr<QorBldgModelViewNode>>& children();
  QorBldgModelViewNode* addContainer(const KyDbObjectId& id);
  QorBldgModelViewNode* addEntity(const KyDbObjectId& id);

private:
  QorBldgModelViewNode* add(std::unique_ptr<QorBldgModelViewNode> child);
  bool mExpanded = false;
  std::vector<std::unique_ptr<QorBldgModelViewNode>> mChildren;
};

class QorBldgModelViewNodeEntity : public QorBldgModelViewNode {
public:
  using QorBldgModelViewNode::QorBldgModelViewNode;
};

/// Owns its root; lists the data classes every new node gets data of.
class QorBldgModelViewTree {
public:
  QorBldgModelViewTree() = default;
  virtual ~QorBldgModelViewTree() = default;
  QorBldgModelViewTree(const QorBldgModelViewTree&) = delete;
  QorBldgModelViewTree& operator=(const QorBldgModelViewTree&) = delete;

  QorBldgModelViewNode* root() const { return mRoot.get(); }
  void setRoot(std::unique_ptr<QorBldgModelViewNode> root) { mRoot = std::move(root); }
  const std::vector<KyRxClass*>& dataClasses() const { return mDataClasses; }
  int dataClassCount() const { return int(mDataClasses.size()); }
  /// Null outside 0..count-1.
  KyRxClass* dataClassAt(int i) const;
  /// eInvalidInput for null, eDuplicateKey when listed.
  Kymo::ErrorStatus addDataClass(KyRxClass* dataClass);
  /// eInvalidInput for null, eKeyNotFound when not listed.
  Kymo::ErrorStatus removeDataClass(KyRxClass* dataClass);

private:
  std::unique_ptr<QorBldgModelViewNode> mRoot;
  std::vector<KyRxClass*> mDataClasses;
};

/// True when the reference's block holds an entity that is not erased.
bool qorBlockHasEntities(const KyDbBlockReference* reference);
