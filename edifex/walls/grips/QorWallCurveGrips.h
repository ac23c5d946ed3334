// QorWallCurveGrips.h - the grips that reshape an arc wall: its middle point,
// its included angle at either end and its radius, with the setters of the
// typed angles and radii.
#pragma once
#include "QorWallEndGrips.h"

/// Bends the arc through its two unchanged ends.
class QorGripWallCurve3rdPoint : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallCurve3rdPoint)
  QorGripWallCurve3rdPoint(QorGripFactory* factory, const KyDbEntity* entity);

  /// 34 without a wall, 157 for no move, 3 for points that make no arc.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  QorWallGripBase mBase;
};

/// Slides one end of the arc along its circle.
class QorGripWallCurveAngle : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallCurveAngle)
  QorGripWallCurveAngle(QorGripFactory* factory, const KyDbEntity* entity, int end);

  int endIndex() const { return mEnd; }
  /// 34 without a wall, 3 for ends that meet or points that make no arc.
  /// An end dragged back past the middle takes the middle along to the
  /// middle of the shorter arc.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// "Start angle" or "End angle".
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  QorWallGripBase mBase;
  int mEnd;
};

/// Changes the radius about the unchanged centre: both ends move along their radii.
class QorGripWallCurveRadius : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallCurveRadius)
  /// The radius vector runs from the centre to the arc's middle.
  QorGripWallCurveRadius(QorGripFactory* factory, const KyDbEntity* entity,
                         const KyGeVector3d& radiusVector);

  /// 157 for no move or a radius of no length, 34 without a wall, 3 for a wall without arc.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  QorWallGripBase mBase;
  KyGeVector3d mRadiusVector;
};

/// The arc's new included angle, in radians.
class QorGripDimSetValueWallCurveAngleNew : public QorGripDimSetValueWall<QorGripWallCurveAngle> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// The change of the arc's included angle, at the dragged end.
class QorGripDimSetValueWallCurveAngleDelta : public QorGripDimSetValueWall<QorGripWallCurveAngle> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// The arc's new radius.
class QorGripDimSetValueWallCurveRadiusNew : public QorGripDimSetValueWall<QorGripWallCurveRadius> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// The change of the arc's radius.
class QorGripDimSetValueWallCurveRadiusDelta
    : public QorGripDimSetValueWall<QorGripWallCurveRadius> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};
