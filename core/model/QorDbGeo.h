// QorDbGeo.h - the entity base of objects placed by a coordinate system of
// their own and an anchor (mass elements, grids, sections, cameras, block
// references). The placement lives in the implementation object QorImpGeo.
#pragma once
#include <memory>

#include "QorDbEntity.h"
#include "QorImpGeo.h"

class QorDbGeo : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorDbGeo)

  /// Holds a plain QorImpGeo.
  QorDbGeo();
  /// For derived classes, which then `setImp` their own implementation object.
  explicit QorDbGeo(bool noImp);

  QorImpGeo* impGeo() { return static_cast<QorImpGeo*>(imp()); }
  const QorImpGeo* impGeo() const { return static_cast<const QorImpGeo*>(imp()); }
  const KyRxClass* impBaseClass() const override;

  // The placement, forwarded to the implementation object.
  virtual KyGePoint3d location() const { return impGeo()->location(); }
  virtual Kymo::ErrorStatus setLocation(const KyGePoint3d& point);
  virtual KyGeVector3d xDirection() const { return impGeo()->xDirection(); }
  virtual Kymo::ErrorStatus setXDirection(const KyGeVector3d& x);
  virtual double rotation() const { return impGeo()->rotation(); }
  virtual Kymo::ErrorStatus setRotation(double angle);
  virtual KyGeVector3d normal() const { return impGeo()->normal(); }
  virtual Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  virtual void getInverseEcs(KyGeMatrix3d& inverse) const { inverse = impGeo()->inverseEcs(); }
  virtual Kymo::ErrorStatus setEcs(const KyGeMatrix3d& matrix);
  virtual Kymo::ErrorStatus updateEcs(bool force);
  virtual Kymo::ErrorStatus setUpdateNeeded(bool needed);
  /// After every change of the coordinate system, with the matrix before it.
  virtual void ecsChanged(const KyGeMatrix3d& previous);
  virtual KyDbObjectId anchorId() const { return impGeo()->anchorId(); }
  virtual QorDbAnchor* openAnchor() { return impGeo()->openAnchor(); }
  virtual void closeAnchor() { impGeo()->closeAnchor(); }
  /// eNullPtr for none, eInvalidInput for an anchor already in a drawing.
  virtual Kymo::ErrorStatus setAnchor(std::unique_ptr<QorDbAnchor> anchor);
  virtual Kymo::ErrorStatus releaseAnchor();

  const KyGeVector3d& xAxis() const { return impGeo()->ecsData().xAxis; }
  const KyGeVector3d& yAxis() const { return impGeo()->ecsData().yAxis; }
  const KyGeVector3d& zAxis() const { return impGeo()->ecsData().normal; }
  bool updateNeeded() const { return impGeo()->updateNeeded(); }

  void getEcs(KyGeMatrix3d& ecs) const override { ecs = impGeo()->ecs(); }
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix) override;
  /// A copy with its own (default) anchor, transformed. During "EXPLODE" the
  /// copy holds back a copy of an anchor to references (scaled and mirrored
  /// with the copy) for the explode's id translation.
  Kymo::ErrorStatus getTransformedCopy(const KyGeMatrix3d& matrix,
                                       KyDbEntity*& copy) const override;
  const KyGeMatrix3d* inverseEcsMatrix() const override { return &impGeo()->inverseEcs(); }
  /// Insertion mode answers the location alone; other modes snap to what is drawn.
  Kymo::ErrorStatus getOsnapPoints(int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                                   const KyGeMatrix3d& insertion) const override;
  /// The owner moved: the placement is computed anew, unless the owner's
  /// drawing is undoing (the undo brings the placement back itself).
  Kymo::ErrorStatus ownerModified(const KyDbObject* sender) override;
  /// An anchor of this entity that another object owns becomes this entity's.
  Kymo::ErrorStatus swapReferences(const KyDbIdMapping& mapping) override;
  /// An owned anchor joins the drawing; a changed entity updates its placement.
  Kymo::ErrorStatus subClose() override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

protected:
  /// The levels up to this one with `head` as the parts' head (see qdfOutFamily).
  Kymo::ErrorStatus qdfOutGeo(KyDbQdfFiler* filer, std::int16_t head) const;
  /// Reads them for a derived level, whose read goes on after.
  Kymo::ErrorStatus qdfInGeo(KyDbQdfFiler* filer);
};
