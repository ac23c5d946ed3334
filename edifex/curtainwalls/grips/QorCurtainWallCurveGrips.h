// QorCurtainWallCurveGrips.h - the grips that bend an arc-shaped curtain
// wall: through a new middle point, by moving an end round its circle, or
// by a new radius; and the setters of the angles and radii typed into
// their live dimensions.
#pragma once
#include "QorCurtainWallEndGrips.h"
#include "QorGrip.h"
#include "QorGripDimSetValueFor.h"

/// Bends the arc through the dragged middle point, its ends staying.
class QorGripCurtainWallLayoutCurve3rdPoint : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutCurve3rdPoint)
  QorGripCurtainWallLayoutCurve3rdPoint() = default;
  QorGripCurtainWallLayoutCurve3rdPoint(QorGripFactory* factory, const KyDbEntity* entity);

  /// 0 for no move; 34 without a curtain wall; 3, nothing changed, for a
  /// wall on no arc, a middle on the line through the ends or on an end,
  /// or an arc the wall refuses.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  QorCurtainWallEnds mBase;
};

/// Moves one end of the arc round its circle, the other end staying: the
/// middle stays between the ends.
class QorGripCurtainWallLayoutCurveAngle : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutCurveAngle)
  QorGripCurtainWallLayoutCurveAngle() = default;
  /// End 0 the start, 1 the end; a set turn flag turns typed angles the other way.
  QorGripCurtainWallLayoutCurveAngle(QorGripFactory* factory, const KyDbEntity* entity, int end,
                                     bool turnFlag);

  int endIndex() const { return mEnd; }
  bool turnFlag() const { return mTurnFlag; }
  /// The arc as it was when the grip was made.
  const QorCurtainWallEnds& base() const { return mBase; }
  /// 0 for no move, and, nothing changed, for ends that would meet or a
  /// middle that would fall on their line; 34 without a curtain wall; 3 for
  /// a wall on no arc, an end dropped on the other, or an arc the wall refuses.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// "Start angle" or "End angle".
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  QorCurtainWallEnds mBase;
  int mEnd = 0;
  bool mTurnFlag = false;
};

/// Changes the arc's radius, its centre and angles staying.
class QorGripCurtainWallLayoutCurveRadius : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutCurveRadius)
  QorGripCurtainWallLayoutCurveRadius() = default;
  /// The radius vector runs from the centre to the grip.
  QorGripCurtainWallLayoutCurveRadius(QorGripFactory* factory, const KyDbEntity* entity,
                                      const KyGeVector3d& radius);

  /// 0 for no move; 34 without a curtain wall; 157 for a grip dropped on
  /// the centre; 3, nothing changed, for a wall on no arc or an arc it refuses.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  QorCurtainWallEnds mBase;
  KyGeVector3d mRadius;
};

/// A new included angle of the arc, in radians; one above a full turn is
/// taken a turn less. 3 for 0 or less, or a move the grip refuses.
class QorGripDimSetValueCurtainWallLayoutCurveAngleNew
    : public QorGripDimSetValueFor<QorGripCurtainWallLayoutCurveAngle> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// A change of the arc's included angle, in radians; 3 for one too small to
/// tell from none, or a move the grip refuses.
class QorGripDimSetValueCurtainWallLayoutCurveAngleDelta
    : public QorGripDimSetValueFor<QorGripCurtainWallLayoutCurveAngle> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// A new radius; the offset is how far the arc's middle moved. 3 unless
/// typed into a dimension taking signed values, or for a radius of 0 or
/// less or one the wall refuses.
class QorGripDimSetValueCurtainWallLayoutCurveRadiusNew
    : public QorGripDimSetValueFor<QorGripCurtainWallLayoutCurveRadius> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// A change of radius; the offset is how far the arc's middle moved. 3
/// unless typed into a dimension taking signed values, or for no change,
/// one that would leave no radius, or an arc the wall refuses.
class QorGripDimSetValueCurtainWallLayoutCurveRadiusDelta
    : public QorGripDimSetValueFor<QorGripCurtainWallLayoutCurveRadius> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};
