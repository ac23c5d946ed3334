// QorObjReferenceMap.h - what a family object refers to: one entry per
// target with the relation kind, what a deep clone does with the target and
// whether a write-block clone takes it along. Read by the relation graph,
// the clone operations and the reference audits.
#pragma once
#include <memory>
#include <set>
#include <vector>

#include "KyDbObjectId.h"
#include "KyRxObject.h"
#include "QorDbRefId.h"

class KyDbIdMapping;
class KyDbObject;

/// One reference. Kinds are the relation graph's (0 to 6).
class QorObjReferenceInfo : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorObjReferenceInfo)

  /// What a deep clone does with the target.
  enum Disposition : int { kNothing = 0, kCloneTarget = 1, kKeepTarget = 2 };

  QorObjReferenceInfo(KyDbObjectId target, int kind, int disposition, int wblockClone)
      : mTarget(target), mKind(kind), mDisposition(disposition), mWblockClone(wblockClone)
  {
  }
  /// A reference through block references or into another drawing (no target id).
  QorObjReferenceInfo(const QorDbPathRefId& path, int kind, int disposition, int wblockClone)
      : mPath(path), mKind(kind), mDisposition(disposition), mWblockClone(wblockClone)
  {
  }
  /// A bare path reference: kind -1, nothing done in clones.
  explicit QorObjReferenceInfo(const QorDbPathRefId& path) : QorObjReferenceInfo(path, -1, 0, 0) {}

  /// The same target under the same kind; for path references the same path reference.
  bool isEqual(const QorObjReferenceInfo& other) const
  {
    if (mTarget.isNull())
      return other.mTarget.isNull() && mPath == other.mPath;
    return mTarget == other.mTarget && mKind == other.mKind;
  }
  /// Null for a path reference.
  KyDbObjectId targetId() const { return mTarget; }
  const QorDbPathRefId& pathReference() const { return mPath; }
  /// Makes a path reference to a local target without path a plain one.
  void makePlain(KyDbObjectId target)
  {
    mTarget = target;
    mPath = QorDbPathRefId();
  }
  int kind() const { return mKind; }
  int disposition() const { return mDisposition; }
  void setDisposition(int disposition) { mDisposition = disposition; }
  /// 1: a target entity of the same block is write-block-cloned along.
  int wblockClone() const { return mWblockClone; }

private:
  KyDbObjectId mTarget;
  QorDbPathRefId mPath;
  int mKind;
  int mDisposition;
  int mWblockClone;
};

/// The references of one object, in the order they were added; owns its entries.
class QorObjReferenceMap : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorObjReferenceMap)

  /// Who reads the map.
  enum Mode : int { kRelationGraph = 0, kWblockClone = 1, kDeepClone = 2, kCommand = 3 };

  explicit QorObjReferenceMap(int mode = kRelationGraph) : mMode(mode) {}
  QorObjReferenceMap(int mode, KyDbObject* cloneOwner, KyDbIdMapping* idMapping)
      : mMode(mode), mCloneOwner(cloneOwner), mIdMapping(idMapping)
  {
  }

  /// Refills the map from a family object: eNotApplicable for an anchor (not asked),
  /// eWrongObjectType for an object outside the family.
  virtual Kymo::ErrorStatus collectReferences(const KyDbObject* object);
  /// Opens the object for read first; its open status on failure.
  virtual Kymo::ErrorStatus collectReferences(KyDbObjectId id);
  /// Empties the map for a family object whose own `getReferences` fills it
  /// next: eNotApplicable for an anchor, which is not asked.
  Kymo::ErrorStatus startCollecting(const KyDbObject* object);
  /// As `startCollecting` for an object known to be no anchor (an entity).
  void startCollectingNonAnchor(KyDbObjectId id)
  {
    clear();
    mObjectId = id;
  }

  // Each answers eNullObjectId for a null target and adds nothing.
  virtual Kymo::ErrorStatus addDisplayReference(KyDbObjectId target);
  virtual Kymo::ErrorStatus addLocationReference(KyDbObjectId target);
  /// The target is deep-cloned along with the referring object.
  virtual Kymo::ErrorStatus addClonedReference(KyDbObjectId target);
  /// As `addClonedReference`, except in a copy of objects that the clone
  /// owner does not own.
  virtual Kymo::ErrorStatus addClonedReferenceExceptCopy(KyDbObjectId target);
  /// A local target without path as an owner reference; any other as a bare path reference.
  virtual Kymo::ErrorStatus addReferencePath(const QorDbPathRefId& path);
  virtual Kymo::ErrorStatus addOwnerReference(KyDbObjectId target);
  /// Takes the entry; an equal one already there wins and the new one is
  /// dropped. A path reference to a local target without path becomes plain.
  virtual Kymo::ErrorStatus addReferenceInfo(std::unique_ptr<QorObjReferenceInfo> info);

  /// In a deep clone `value` becomes the mapping's clone context, and in a
  /// copy of objects 0 when the clone owner owns the target, else 2 (the
  /// context stays when the target doesn't open); answers 0. Outside deep
  /// clones answers 2 and leaves `value`.
  int cloneDisposition(KyDbObjectId target, int& value) const;

  int length() const { return static_cast<int>(mInfos.size()); }
  /// Null for an index outside 0 .. length - 1.
  const QorObjReferenceInfo* at(int index) const
  {
    return index >= 0 && index < length() ? mInfos[index].get() : nullptr;
  }
  KyDbObjectId objectId() const { return mObjectId; }
  int mode() const { return mMode; }
  KyDbObject* cloneOwner() const { return mCloneOwner; }
  KyDbIdMapping* idMapping() const { return mIdMapping; }
  void clear()
  {
    mInfos.clear();
    mPlainKeys.clear();
  }

private:
  /// A target of the collected object's drawing, not seen through block references.
  bool isLocalPlainTarget(const QorDbPathRefId& path) const;
  /// In a deep clone the disposition becomes `switchTo` when `cloneDisposition` gives it.
  Kymo::ErrorStatus addSwitching(KyDbObjectId target, int kind, int disposition, int wblockClone,
                                 int switchTo);
  Kymo::ErrorStatus add(KyDbObjectId target, int kind, int disposition, int wblockClone);

  KyDbObjectId mObjectId;
  std::vector<std::unique_ptr<QorObjReferenceInfo>> mInfos;
  // Target and kind of each plain entry: an object of many references (a
  // curtain wall of its cells) would otherwise compare each with all before it.
  std::set<std::pair<KyDbObjectId, int>> mPlainKeys;
  int mMode;
  KyDbObject* mCloneOwner = nullptr;
  KyDbIdMapping* mIdMapping = nullptr;
};
