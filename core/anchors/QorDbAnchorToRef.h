// QorDbAnchorToRef.h - the anchor that keeps references to the objects its
// entity depends on: the relation graph tells the entity of their changes,
// and the entity follows its target instead of moving with an operation
// that moves the target too. Every concrete anchor derives from it.
#pragma once
#include <cstdint>
#include <vector>

#include "QorDbAnchor.h"
#include "QorDbRefId.h"

class KyDbEntity;

/// One target of an anchor with the relation it was added under.
struct QorAnchorReference {
  QorDbPathRefId target;
  std::int32_t relationType = 0;
};

class QorImpAnchorToRef : public QorImpAnchor {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchorToRef)

  /// The library's file formats of this class so far.
  static bool isKnownVersion(std::int16_t version);

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Plain targets of the entity's drawing as owner references, others as path references.
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  /// A reference through a block-reference path that is gone (its outer
  /// reference exploded or erased) is found, and dropped when the audit fixes
  /// errors: 2 when none is left, 3 when one stays unfixed.
  int auditReferences(KyDbAuditInfo* info, KyDbObject* owner) override;

  /// Through `setLocation`, so a derived anchor works its parameters out again.
  Kymo::ErrorStatus moveBy(const KyGeVector3d& offset, QorEcsData& ecs) override;
  /// Moves the entity only when its first target takes no part in the
  /// operation (neither selected nor made by the running copy).
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs) override;
  Kymo::ErrorStatus moveInPlane(const KyGeVector3d& offset, QorEcsData& ecs) override;
  /// Along the world Z axis; anchors that know a surface override it.
  Kymo::ErrorStatus moveAlongNormal(double distance, QorEcsData& ecs) override;
  bool isFree() const override { return false; }

  // One entry per target (object and path); the first relation type stays.
  virtual void addReference(const QorDbPathRefId& target, int relationType);
  virtual void addReference(KyDbObjectId target, int relationType);
  virtual void removeReference(const QorDbPathRefId& target);
  virtual void removeReference(KyDbObjectId target);
  virtual void removeAllReferences();
  virtual int referenceCount() const { return static_cast<int>(mReferences.size()); }
  /// eInvalidInput outside the list.
  virtual Kymo::ErrorStatus getReference(int index, QorDbPathRefId& target,
                                         int& relationType) const;
  virtual Kymo::ErrorStatus getReference(int index, KyDbObjectId& target, int& relationType) const;
  /// The first target open for read (the caller closes it), or null.
  virtual KyDbObject* openReference() const;
  virtual Kymo::ErrorStatus mirror(bool targetMirrored, KyDbEntity* entity,
                                   const KyGeMatrix3d& matrix);
  /// True when the first target is changed by the running operation too
  /// (selected, or made by the running copy), or lies in no drawing with
  /// family data.
  bool targetTakesPart() const;

  bool hasReference(const QorDbPathRefId& target, int& relationType) const;
  bool hasReference(KyDbObjectId target, int& relationType) const;
  KyDbObjectId firstReferenceId() const;
  /// The null id and -1 when there is none.
  void firstReference(KyDbObjectId& target, int& relationType) const;
  void firstReference(QorDbPathRefId& target, int& relationType) const;
  /// The one target from now on.
  Kymo::ErrorStatus setReference(const QorDbPathRefId& target, int relationType);
  Kymo::ErrorStatus setReference(KyDbObjectId target, int relationType);
  const std::vector<QorAnchorReference>& references() const { return mReferences; }
  /// Targets seen through the path `from` are seen through `to` (or, null,
  /// directly) from now on.
  Kymo::ErrorStatus replacePath(KyDbObjectId from, KyDbObjectId to);

private:
  std::vector<QorAnchorReference>::const_iterator find(const QorDbPathRefId& target) const;
  Kymo::ErrorStatus readEntries(KyDbQdfFiler* filer, std::int16_t version);

  std::vector<QorAnchorReference> mReferences;
};

/// The anchor to references; forwards to its implementation object.
class QorDbAnchorToRef : public QorDbAnchor {
public:
  KYRX_DECLARE_MEMBERS(QorDbAnchorToRef)

  QorDbAnchorToRef();
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* impBaseClass() const override { return QorImpAnchorToRef::desc(); }

  QorImpAnchorToRef* refImp() { return static_cast<QorImpAnchorToRef*>(imp()); }
  const QorImpAnchorToRef* refImp() const { return static_cast<const QorImpAnchorToRef*>(imp()); }

  virtual void addReference(const QorDbPathRefId& target, int relationType)
  {
    refImp()->addReference(target, relationType);
  }
  virtual void addReference(KyDbObjectId target, int relationType)
  {
    refImp()->addReference(target, relationType);
  }
  virtual void removeReference(const QorDbPathRefId& target) { refImp()->removeReference(target); }
  virtual void removeReference(KyDbObjectId target) { refImp()->removeReference(target); }
  virtual void removeAllReferences() { refImp()->removeAllReferences(); }
  virtual int referenceCount() const { return refImp()->referenceCount(); }
  virtual Kymo::ErrorStatus getReference(int index, QorDbPathRefId& target, int& relationType) const
  {
    return refImp()->getReference(index, target, relationType);
  }
  virtual Kymo::ErrorStatus getReference(int index, KyDbObjectId& target, int& relationType) const
  {
    return refImp()->getReference(index, target, relationType);
  }
  virtual KyDbObject* openReference() const { return refImp()->openReference(); }
  virtual Kymo::ErrorStatus mirror(bool targetMirrored, KyDbEntity* entity,
                                   const KyGeMatrix3d& matrix)
  {
    return refImp()->mirror(targetMirrored, entity, matrix);
  }

  KyDbObjectId firstReferenceId() const { return refImp()->firstReferenceId(); }
  Kymo::ErrorStatus setReference(KyDbObjectId target, int relationType)
  {
    return refImp()->setReference(target, relationType);
  }
  Kymo::ErrorStatus setReference(const QorDbPathRefId& target, int relationType)
  {
    return refImp()->setReference(target, relationType);
  }
  /// Erases the anchored entity (its target is unusable); a grip stretch of
  /// it ends without its grips. The entity's open mode is kept.
  static Kymo::ErrorStatus eraseAnchoredObject(KyDbEntity* entity);

  static Kymo::ErrorStatus open(QorDbAnchorToRef*& anchor, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbAnchorToRef*& anchor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  explicit QorDbAnchorToRef(bool noImp) : QorDbAnchor(noImp) {}
};

/// Raises an anchor's open mode for a change and lowers it again.
class QorAnchorWriteScope {
public:
  explicit QorAnchorWriteScope(KyDbObject* anchor)
      : mAnchor(anchor), mStatus(anchor ? anchor->upgradeOpen() : Kymo::eNullPtr)
  {
  }
  ~QorAnchorWriteScope()
  {
    if (mStatus == Kymo::eOk)
      mAnchor->downgradeOpen();
  }
  QorAnchorWriteScope(const QorAnchorWriteScope&) = delete;
  QorAnchorWriteScope& operator=(const QorAnchorWriteScope&) = delete;

private:
  KyDbObject* mAnchor;
  Kymo::ErrorStatus mStatus;
};
