// QorCurtainWallUnitGrips.h - the grips that size, lengthen, move and turn
// a curtain-wall unit, and the setters of the values typed into their live
// dimensions. A unit stands on its own frame: its location is the lower
// corner of its start side, its width runs along its X axis and its height
// along its normal.
#pragma once
#include <cmath>

#include "KyGeMatrix3d.h"
#include "QorGrip.h"
#include "QorGripDimSetValueFor.h"

class QorDbCurtainWallUnit;

/// What the unit's grips read of it when they are made: a drag, and the
/// move the host makes after a typed value, work from there, so that the
/// same offset gives the same unit however often it is applied.
struct QorCurtainWallUnitFrame {
  /// False for an entity that is no curtain-wall unit.
  bool read(const KyDbEntity* entity);

  KyGeMatrix3d ecs;
  KyGePoint3d origin;
  KyGeVector3d xAxis = KyGeVector3d::kXAxis;
  KyGeVector3d normal = KyGeVector3d::kZAxis;
  double width = 0.0, height = 0.0;
  bool hasProfile = false;
  /// From the location to the upper corner of the start side of the unit's
  /// shape's extents; zero without a shape of its own.
  KyGeVector3d profileCorner;
};

/// The grip data of a unit grip shown where a plan or a model of the unit is drawn.
const QorGripData* qorCurtainWallUnitPlanGripData(QorGripData& data);
const QorGripData* qorCurtainWallUnitModelGripData(QorGripData& data);

/// Raises or lowers the unit's top along its normal.
class QorGripCurtainWallUnitHeight : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallUnitHeight)
  QorGripCurtainWallUnitHeight() = default;
  QorGripCurtainWallUnitHeight(QorGripFactory* factory, const KyDbEntity* entity);

  const QorCurtainWallUnitFrame& frame() const { return mBase; }
  /// 0 for no move; 34 without a unit; 3, nothing changed, for a top at or
  /// below the bottom; else what the unit answers for its height.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  QorCurtainWallUnitFrame mBase;
};

/// Moves one side of the unit within its plane, the other side staying: the
/// unit stretches and turns about it; what the drag has along the normal is
/// dropped. The start-and-end grip takes that part too, for its bottom edge.
class QorCurtainWallUnitSideGrip : public QorGrip {
public:
  QorCurtainWallUnitSideGrip() = default;
  /// End 0 the start side, 1 the end side.
  QorCurtainWallUnitSideGrip(QorGripFactory* factory, const KyDbEntity* entity, int end,
                             bool movesBottom);

  int endKind() const { return mEnd; }
  const QorCurtainWallUnitFrame& frame() const { return mBase; }
  /// Outward from the grip's side along the width: -X at the start, X at the end.
  KyGeVector3d outward() const { return mEnd == 0 ? -mBase.xAxis : mBase.xAxis; }
  /// 34 without a unit; 3, nothing changed, for sides that would meet, a
  /// bottom raised onto the top, or a size or frame the unit refuses.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;

private:
  QorCurtainWallUnitFrame mBase;
  int mEnd = 0;
  bool mMovesBottom = false;
};

class QorGripCurtainWallUnitLengthen : public QorCurtainWallUnitSideGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallUnitLengthen)
  QorGripCurtainWallUnitLengthen() = default;
  QorGripCurtainWallUnitLengthen(QorGripFactory* factory, const KyDbEntity* entity, int end);
  /// 0 for no move, else as the side grip.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// A drag along the normal raises or lowers the bottom edge, the top staying;
/// raised past the top, the unit turns over below it.
class QorGripCurtainWallUnitStartAndEnd : public QorCurtainWallUnitSideGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallUnitStartAndEnd)
  QorGripCurtainWallUnitStartAndEnd() = default;
  QorGripCurtainWallUnitStartAndEnd(QorGripFactory* factory, const KyDbEntity* entity, int end);
  /// "Start" or "End".
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
};

/// Moves the whole unit, the elements in its cells with it.
class QorGripCurtainWallUnitLocation : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallUnitLocation)
  QorGripCurtainWallUnitLocation() = default;
  QorGripCurtainWallUnitLocation(QorGripFactory* factory, const KyDbEntity* entity);
  /// 0 for no move, 34 without a unit; else what the unit answers.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// A typed value turned into a move of the setter's grip: the move the host
/// makes after it repeats the same move, which the grip gives the same unit.
template <class Grip> class QorGripDimSetValueCurtainWallUnit : public QorGripDimSetValueFor<Grip> {
public:
  using QorGripDimSetValueFor<Grip>::QorGripDimSetValueFor;
  /// 3 for a value refused or without a unit; else what the grip's move
  /// answers, the offset written only when that is 0.
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override
  {
    offset = KyGeVector3d();
    Grip* grip = this->ownGrip();
    KyGeVector3d moved;
    if (!grip || !entity || !std::isfinite(value) || !displacement(*grip, value, moved))
      return Kymo::eInvalidInput;
    if (auto es = grip->applyGripMove(entity, moved); es != Kymo::eOk)
      return es;
    offset = moved;
    return Kymo::eOk;
  }

protected:
  /// False for a value refused.
  virtual bool displacement(const Grip& grip, double value, KyGeVector3d& moved) const = 0;
};

#define QOR_CURTAIN_WALL_UNIT_SETTER(NAME, GRIP)                                                   \
  class NAME : public QorGripDimSetValueCurtainWallUnit<GRIP> {                                    \
  public:                                                                                          \
    using QorGripDimSetValueCurtainWallUnit::QorGripDimSetValueCurtainWallUnit;                    \
                                                                                                   \
  protected:                                                                                       \
    bool displacement(const GRIP& grip, double value, KyGeVector3d& moved) const override;         \
  };
/// A new height above 0.
QOR_CURTAIN_WALL_UNIT_SETTER(QorGripDimSetValueCurtainWallUnitHeightNew,
                             QorGripCurtainWallUnitHeight)
/// A change of height typed into a dimension taking signed values, leaving a height above 0.
QOR_CURTAIN_WALL_UNIT_SETTER(QorGripDimSetValueCurtainWallUnitHeightDelta,
                             QorGripCurtainWallUnitHeight)
/// A new width above 0 at the grip's side, the other side staying.
QOR_CURTAIN_WALL_UNIT_SETTER(QorGripDimSetValueCurtainWallUnitLengthenNew,
                             QorGripCurtainWallUnitLengthen)
/// A change of width typed into a dimension taking signed values; one that
/// would leave no width moves nothing.
QOR_CURTAIN_WALL_UNIT_SETTER(QorGripDimSetValueCurtainWallUnitLengthenDelta,
                             QorGripCurtainWallUnitLengthen)
/// As the lengthen grip's, refused for a unit with a shape of its own.
QOR_CURTAIN_WALL_UNIT_SETTER(QorGripDimSetValueCurtainWallUnitStartAndEndNew,
                             QorGripCurtainWallUnitStartAndEnd)
QOR_CURTAIN_WALL_UNIT_SETTER(QorGripDimSetValueCurtainWallUnitStartAndEndDelta,
                             QorGripCurtainWallUnitStartAndEnd)
/// A turn (radians, counter-clockwise about the normal) of the grip's side
/// about the other, typed into a dimension taking signed values; a shaped
/// unit turns about the corner of its shape's extents.
QOR_CURTAIN_WALL_UNIT_SETTER(QorGripDimSetValueCurtainWallUnitStartAndEndAngle,
                             QorGripCurtainWallUnitStartAndEnd)
#undef QOR_CURTAIN_WALL_UNIT_SETTER
