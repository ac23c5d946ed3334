// QorDbAnchorEntToCurve.h - the anchor of an entity to a curve: the entity
// stands at a distance along the curve, an offset across it and a height
// above it, turned, tilted and flipped, and moves with the curve. Moving the
// entity works its new place back into those offsets.
#pragma once
#include <cstdint>
#include <memory>

#include "QorDbAnchorToRef.h"

class KyDbCurve;
class KyGeBoundBlock3d;

/// The three fields every axis part keeps; a setter stores only a changed value.
template <class Part> class QorAnchorToCurveAxis : public QorImpObj {
public:
  double offset() const { return mOffset; }
  Kymo::ErrorStatus setOffset(double offset) { return store(mOffset, offset); }
  std::int32_t baseReference() const { return mBaseReference; }
  Kymo::ErrorStatus setBaseReference(std::int32_t code) { return store(mBaseReference, code); }
  std::int32_t objectJustification() const { return mJustification; }
  Kymo::ErrorStatus setObjectJustification(std::int32_t code)
  {
    return store(mJustification, code);
  }

protected:
  template <class T> Kymo::ErrorStatus store(T& field, T value)
  {
    if (field == value)
      return Kymo::eOk;
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    field = value;
    return Kymo::eOk;
  }

  double mOffset = 0.0;
  std::int32_t mBaseReference = 0;
  std::int32_t mJustification = 0;
};

/// Declares what each part overrides; a unit change or an anchor's own
/// scaling scales the part's offset.
#define QOR_ANCHOR_TO_CURVE_PART(CLASS)                                                            \
  KYRX_DECLARE_MEMBERS(CLASS)                                                                      \
  static constexpr std::int16_t kCurrentVersion = 40;                                              \
  std::int16_t firstVersion() const override                                                       \
  {                                                                                                \
    return 1;                                                                                      \
  }                                                                                                \
  std::int16_t currentVersion() const override                                                     \
  {                                                                                                \
    return kCurrentVersion;                                                                        \
  }                                                                                                \
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;                                    \
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;                                     \
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;                              \
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;                                     \
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;                              \
  void describe(QorDesc& list) const override;                                                     \
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

/// Along the curve. baseReference: 0 start, 1 end, 2 middle; objectJustification:
/// 1 the entity's start side at the offset, 2 its end side, else its middle.
class QorAnchorToCurveX : public QorAnchorToCurveAxis<QorAnchorToCurveX> {
public:
  QOR_ANCHOR_TO_CURVE_PART(QorAnchorToCurveX)
  QorAnchorToCurveX() { mJustification = 1; }
  /// The same place measured the other way along the curve.
  Kymo::ErrorStatus reverse();
  /// Location and axes on the curve for an entity `size` long whose smallest
  /// X lies `minOffset` from its location. `normal` comes in as the curve's
  /// normal and stays unless it is zero. eInvalidInput, nothing written, when
  /// the entity's half size does not fit as a chord of an arc or circle.
  Kymo::ErrorStatus placeOnCurve(const KyDbCurve& curve, double size, double minOffset,
                                 KyGePoint3d& location, KyGeVector3d& xDirection,
                                 KyGeVector3d& yDirection, KyGeVector3d& normal) const;
};

/// Across the curve. baseReference: 0 centre line, 1 plus half the width,
/// other minus half; objectJustification: 1 smallest Y, 2 largest, else middle.
class QorAnchorToCurveY : public QorAnchorToCurveAxis<QorAnchorToCurveY> {
public:
  QOR_ANCHOR_TO_CURVE_PART(QorAnchorToCurveY)
  double position(double curveWidth, double size, double minOffset) const;
};

/// Up from the curve. baseReference: 1 its top, 2 half its thickness, else
/// its base; objectJustification: 2 bottom, 0 top, else middle.
class QorAnchorToCurveZ : public QorAnchorToCurveAxis<QorAnchorToCurveZ> {
public:
  QOR_ANCHOR_TO_CURVE_PART(QorAnchorToCurveZ)
  QorAnchorToCurveZ() { mJustification = 2; }
  double position(double curveThickness, double size, double minOffset) const;
};

class QorImpAnchorEntToCurve : public QorImpAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchorEntToCurve)
  static constexpr std::uint32_t kFlipX = 1;
  static constexpr std::uint32_t kFlipY = 2;
  static constexpr std::uint32_t kFlipZ = 4;

  QorImpAnchorEntToCurve();
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  /// Works the point back into the along-curve offset, its base reference
  /// and the height; eInvalidInput without a usable curve.
  Kymo::ErrorStatus setLocation(const KyGePoint3d& point, QorEcsData& ecs) override;
  /// Places the entity from the curve. A placement that can't be made
  /// leaves the record as it was.
  void updateEcs(QorEcsData& ecs) override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs) override;
  Kymo::ErrorStatus moveAlongNormal(double distance, QorEcsData& ecs) override;
  /// Toggles flip X unless the curve is mirrored along.
  Kymo::ErrorStatus mirror(bool targetMirrored, KyDbEntity* entity,
                           const KyGeMatrix3d& matrix) override;

  virtual Kymo::ErrorStatus getAnchoredExtents(const KyDbEntity* entity,
                                               KyGeBoundBlock3d& box) const;
  /// The curve positions are computed on; a derived anchor may make one (in `made`).
  virtual const KyDbCurve* placementCurve(const KyDbCurve* curve,
                                          std::unique_ptr<KyDbCurve>& made) const;
  virtual double curveThickness(const KyDbCurve* curve) const;
  virtual double curveWidth(const KyDbCurve* curve) const;
  virtual KyGeVector3d curveNormal(const KyDbCurve* curve) const;
  virtual double rotationAngle() const { return mRotation; }
  virtual Kymo::ErrorStatus setRotationAngle(double angle);
  virtual double tiltAngle() const { return mTilt; }
  virtual Kymo::ErrorStatus setTiltAngle(double angle);
  /// The entity keeps its place and side on a curve whose direction turned.
  virtual Kymo::ErrorStatus reverse();
  /// Measures the same place from the curve's other end; the entity stays.
  virtual Kymo::ErrorStatus switchBaseEnd(const KyDbEntity* entity);

  QorAnchorToCurveX& xAnchor() { return mX; }
  QorAnchorToCurveY& yAnchor() { return mY; }
  QorAnchorToCurveZ& zAnchor() { return mZ; }
  const QorAnchorToCurveX& xAnchor() const { return mX; }
  const QorAnchorToCurveY& yAnchor() const { return mY; }
  const QorAnchorToCurveZ& zAnchor() const { return mZ; }
  bool hasFlag(std::uint32_t flag) const { return (mFlags & flag) != 0; }
  Kymo::ErrorStatus setFlag(std::uint32_t flag, bool on);
  /// The curve open for read (the caller closes it), or null for none that can be followed.
  KyDbCurve* openCurve() const;

private:
  void placeFromCurve(QorEcsData& ecs, const KyDbCurve& curve, const KyGeBoundBlock3d& box);

  QorAnchorToCurveX mX;
  QorAnchorToCurveY mY;
  QorAnchorToCurveZ mZ;
  std::uint32_t mFlags = 0;
  double mRotation = 0.0;
  double mTilt = 0.0;
};

class QorDbAnchorEntToCurve : public QorDbAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorDbAnchorEntToCurve)

  QorDbAnchorEntToCurve();
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* impBaseClass() const override { return QorImpAnchorEntToCurve::desc(); }

  QorImpAnchorEntToCurve* curveImp() { return static_cast<QorImpAnchorEntToCurve*>(imp()); }
  const QorImpAnchorEntToCurve* curveImp() const
  {
    return static_cast<const QorImpAnchorEntToCurve*>(imp());
  }

  virtual KyDbObjectId curveId() const { return firstReferenceId(); }
  /// Refuses (eInvalidInput) non-curves, old-style 2d and 3d polylines and
  /// curves without measurable parameters.
  virtual Kymo::ErrorStatus setCurve(KyDbObjectId id);
  virtual Kymo::ErrorStatus reverse() { return curveImp()->reverse(); }
  virtual double curveThickness(const KyDbCurve* curve) const
  {
    return curveImp()->curveThickness(curve);
  }
  virtual double curveWidth(const KyDbCurve* curve) const { return curveImp()->curveWidth(curve); }
  virtual KyGeVector3d curveNormal(const KyDbCurve* curve) const
  {
    return curveImp()->curveNormal(curve);
  }
  /// eInvalidInput for no entity.
  virtual Kymo::ErrorStatus switchBaseEnd(const KyDbEntity* entity);
  virtual Kymo::ErrorStatus getAnchoredExtents(const KyDbEntity* entity,
                                               KyGeBoundBlock3d& box) const
  {
    return curveImp()->getAnchoredExtents(entity, box);
  }

  QorAnchorToCurveX& xAnchor() { return curveImp()->xAnchor(); }
  QorAnchorToCurveY& yAnchor() { return curveImp()->yAnchor(); }
  QorAnchorToCurveZ& zAnchor() { return curveImp()->zAnchor(); }
  bool flipX() const { return curveImp()->hasFlag(QorImpAnchorEntToCurve::kFlipX); }
  Kymo::ErrorStatus setFlipX(bool on)
  {
    return curveImp()->setFlag(QorImpAnchorEntToCurve::kFlipX, on);
  }
  bool flipY() const { return curveImp()->hasFlag(QorImpAnchorEntToCurve::kFlipY); }
  Kymo::ErrorStatus setFlipY(bool on)
  {
    return curveImp()->setFlag(QorImpAnchorEntToCurve::kFlipY, on);
  }
  bool flipZ() const { return curveImp()->hasFlag(QorImpAnchorEntToCurve::kFlipZ); }
  Kymo::ErrorStatus setFlipZ(bool on)
  {
    return curveImp()->setFlag(QorImpAnchorEntToCurve::kFlipZ, on);
  }
  double rotationAngle() const { return curveImp()->rotationAngle(); }
  Kymo::ErrorStatus setRotationAngle(double angle) { return curveImp()->setRotationAngle(angle); }
  double tiltAngle() const { return curveImp()->tiltAngle(); }
  Kymo::ErrorStatus setTiltAngle(double angle) { return curveImp()->setTiltAngle(angle); }
  /// Of the followed curve; 0 (the world Z axis for the normal) without one.
  double anchoredCurveThickness() const;
  double anchoredCurveWidth() const;
  KyGeVector3d anchoredCurveNormal() const;

  static Kymo::ErrorStatus open(QorDbAnchorEntToCurve*& anchor, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
};
