// QorDbAnchor.h - the coordinate-system record of a geo entity and the free
// anchor that carries out each placement request literally on it. The
// services keep one free anchor as the default of every entity without an
// anchor of its own; anchors that follow other objects derive from it.
#pragma once
#include <cstdint>
#include <memory>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorCoordSystems.h"
#include "QorDbObject.h"

class QorDesc;
class QorImpObj;

/// The placement of a geo entity: origin, axes and the matrix they give.
/// Embedded in the entity's implementation object (`owner`). The matrix is
/// the frame of location and axes; only a matrix that is not (a projective
/// one, or one set apart from the axes) is stored, beside the cached inverse.
class QorEcsData {
  struct Extra;
  QorImpObj* mOwner = nullptr;
  // Most records never need it: every placed entity pays for this pointer alone.
  mutable std::unique_ptr<Extra> mExtra;

public:
  QorEcsData();
  QorEcsData(const QorEcsData& other);
  QorEcsData& operator=(const QorEcsData& other);
  ~QorEcsData();

  void setOwner(QorImpObj* owner) { mOwner = owner; }
  QorImpObj* owner() const { return mOwner; }
  /// On the owner, with undo recording; eOk without owner.
  Kymo::ErrorStatus assertWriteEnabled() const;
  KyGeMatrix3d matrix() const;
  /// Computed on first use and kept while the matrix stays the same.
  const KyGeMatrix3d& inverse() const;
  void getInverse(KyGeMatrix3d& out) const { out = inverse(); }
  /// Stores the matrix (the axes stay as they are).
  void setMatrix(const KyGeMatrix3d& matrix);
  /// The matrix of the given frame (the fields stay as they are).
  void setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& x, const KyGeVector3d& y,
                      const KyGeVector3d& z);
  /// The matrix of location and axes.
  void rebuildMatrix();

  KyGePoint3d location;
  KyGeVector3d xAxis = KyGeVector3d::kXAxis;
  KyGeVector3d yAxis = KyGeVector3d::kYAxis;
  KyGeVector3d normal = KyGeVector3d::kZAxis;
  /// 1 while the anchor has yet to confirm a change of location or axes. Last:
  /// an embedding class may put its small members into the tail after it.
  std::int32_t dirty = 0;

private:
  KyGeMatrix3d frameMatrix() const;
};

/// The free anchor's implementation object; it keeps no data of its own.
class QorImpAnchor : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchor)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  // Each changes the record and marks its matrix stale for the next `updateEcs`.
  virtual Kymo::ErrorStatus setLocation(const KyGePoint3d& point, QorEcsData& ecs);
  /// eInvalidInput for a zero vector; the frame turns so that X lies along it.
  virtual Kymo::ErrorStatus setXDirection(const KyGeVector3d& x, QorEcsData& ecs);
  /// Radians about the normal from the normal's arbitrary X axis.
  virtual Kymo::ErrorStatus setRotation(double angle, QorEcsData& ecs);
  /// eInvalidInput for a zero vector; the rotation about the normal is kept.
  virtual Kymo::ErrorStatus setNormal(const KyGeVector3d& normal, QorEcsData& ecs);
  using QorImpObj::auditReferences;
  using QorImpObj::enhancedReferenceMessage;
  virtual void enhancedReferenceMessage(int message, int type, KyDbObject* owner);
  virtual int auditReferences(KyDbAuditInfo* info, KyDbObject* owner);
  /// Location and axes from the matrix.
  virtual Kymo::ErrorStatus setEcs(const KyGeMatrix3d& matrix, QorEcsData& ecs);
  virtual Kymo::ErrorStatus setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& x,
                                           const KyGeVector3d& y, const KyGeVector3d& z,
                                           QorEcsData& ecs);
  /// Rebuilds a stale matrix.
  virtual void updateEcs(QorEcsData& ecs);
  virtual Kymo::ErrorStatus moveBy(const KyGeVector3d& offset, QorEcsData& ecs);
  virtual Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs);
  /// Only x and y of the vector count; eInvalidInput for a zero vector.
  virtual Kymo::ErrorStatus moveInPlane(const KyGeVector3d& offset, QorEcsData& ecs);
  virtual Kymo::ErrorStatus moveAlongNormal(double distance, QorEcsData& ecs);
  /// True: the anchor follows nothing.
  virtual bool isFree() const;
};

/// The free anchor. Database anchors are owned by their entity.
class QorDbAnchor : public QorDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorDbAnchor)

  QorDbAnchor();
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* impBaseClass() const override { return QorImpAnchor::desc(); }

  QorImpAnchor* anchorImp() { return static_cast<QorImpAnchor*>(imp()); }
  const QorImpAnchor* anchorImp() const { return static_cast<const QorImpAnchor*>(imp()); }

  // Forwarded to the implementation object.
  virtual Kymo::ErrorStatus setLocation(const KyGePoint3d& point, QorEcsData& ecs);
  virtual Kymo::ErrorStatus setXDirection(const KyGeVector3d& x, QorEcsData& ecs);
  virtual Kymo::ErrorStatus setRotation(double angle, QorEcsData& ecs);
  virtual Kymo::ErrorStatus setNormal(const KyGeVector3d& normal, QorEcsData& ecs);
  virtual Kymo::ErrorStatus setEcs(const KyGeMatrix3d& matrix, QorEcsData& ecs);
  virtual Kymo::ErrorStatus setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& x,
                                           const KyGeVector3d& y, const KyGeVector3d& z,
                                           QorEcsData& ecs);
  virtual void updateEcs(QorEcsData& ecs);
  virtual Kymo::ErrorStatus moveBy(const KyGeVector3d& offset, QorEcsData& ecs);
  virtual Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs);
  virtual Kymo::ErrorStatus moveInPlane(const KyGeVector3d& offset, QorEcsData& ecs);
  virtual Kymo::ErrorStatus moveAlongNormal(double distance, QorEcsData& ecs);
  virtual bool isFree() const;
  /// A unit change carries the frame by the record's matrix; another scaling
  /// lets the anchor scale its own sizes, then carries a free anchor's frame
  /// by the matrix and marks the frame stale. Axes keep unit length.
  virtual Kymo::ErrorStatus scaleEcsBy(const QorScaleInfo& scale, QorEcsData& ecs);
  using QorDbObject::auditReferences;
  using QorDbObject::enhancedReferenceMessage;
  virtual void enhancedReferenceMessage(int message, int type, KyDbObject* owner);
  virtual int auditReferences(KyDbAuditInfo* info, KyDbObject* owner);

  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbAnchor*& anchor, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// Through the top transaction: 16 null id, 3 without transactions, 46 another class.
  static Kymo::ErrorStatus openInTransaction(QorDbAnchor*& anchor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  /// For derived classes, which supply their own implementation object.
  explicit QorDbAnchor(bool noImp) : QorDbObject(noImp) {}
};

/// A new anchor of the same class with all the same data, its own and its
/// implementation object's, copied in memory so that its targets stay
/// wherever the anchor lives; in no drawing and owned by nothing; null when
/// the class makes none.
std::unique_ptr<QorDbAnchor> qorCopyOfAnchor(const QorDbAnchor& anchor);
