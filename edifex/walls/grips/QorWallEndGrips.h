// QorWallEndGrips.h - the grips at a wall's ends and the one that moves the
// whole wall, the setters of their typed lengths and angles, and the
// outline drawn while a wall is dragged by them or by its curve grips.
#pragma once
#include <string>

#include "QorGrip.h"
#include "QorGripDimensions.h"
#include "QorGripGraphicsTraits.h"
#include "QorWallGripGeometry.h"

class QorDbWall;

/// Drags one end of the wall: a straight wall turns and stretches about its
/// other end, an arc wall keeps passing through its middle.
class QorGripWallStartandEnd : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallStartandEnd)
  /// End 0 the start, 1 the end.
  QorGripWallStartandEnd(QorGripFactory* factory, const KyDbEntity* entity, int end);

  int endIndex() const { return mEnd; }
  /// 34 without a wall, 3 for another end, ends that meet or an arc that
  /// can't pass through its middle; the live dimensions and the outline follow.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// The same move without the dimensions and the outline, when grips are
  /// moved by index: never 1, so the framework adds no move of its own.
  Kymo::ErrorStatus applyConstrainedGripMove(KyDbEntity* entity,
                                             const KyGeVector3d& offset) override;
  /// "Start" or "End".
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  Kymo::ErrorStatus moveEnd(KyDbEntity* entity, const KyGeVector3d& offset, bool showing);
  /// The angle dimension of a straight wall: from the old end to the new one
  /// about the fixed end, at the larger of both lengths.
  void showTurn(const KyGePoint3d& start, const KyGePoint3d& end);

  QorWallGripBase mBase;
  int mEnd;
};

/// Moves one end of a straight wall along its direction.
class QorGripWallLengthen : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallLengthen)
  QorGripWallLengthen(QorGripFactory* factory, const KyDbEntity* entity, int end);

  int endIndex() const { return mEnd; }
  /// 34 without a wall, 157 for no move, 3 for another end or ends that meet.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  QorWallGripBase mBase;
  int mEnd;
};

/// Moves the whole wall.
class QorGripWallLocation : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallLocation)
  QorGripWallLocation(QorGripFactory* factory, const KyDbEntity* entity);

  /// 34 without a wall, 157 for no move.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;
};

/// Base of the setters of the wall grips: the grip they serve, of its class.
template <class Grip> class QorGripDimSetValueWall : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;

protected:
  Grip* wallGrip() const { return Grip::cast(grip()); }
  int endIndex() const { return wallGrip() ? wallGrip()->endIndex() : -1; }
  /// Typed into a live dimension of the grip.
  bool isAttached() const { return editDimension() != nullptr; }
};

/// The new length of a straight wall; the dragged end moves.
class QorGripDimSetValueWallStartAndEndNew : public QorGripDimSetValueWall<QorGripWallStartandEnd> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// The change of a straight wall's length.
class QorGripDimSetValueWallStartAndEndDelta
    : public QorGripDimSetValueWall<QorGripWallStartandEnd> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// A turn of a straight wall about its other end, counter-clockwise about
/// its Z axis, in radians.
class QorGripDimSetValueWallStartAndEndAngle
    : public QorGripDimSetValueWall<QorGripWallStartandEnd> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// The new length of the wall, by its lengthen grip.
class QorGripDimSetValueWallLengthenNew : public QorGripDimSetValueWall<QorGripWallLengthen> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// The change of the wall's length, by its lengthen grip.
class QorGripDimSetValueWallLengthenDelta : public QorGripDimSetValueWall<QorGripWallLengthen> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// The wall's outline while one of its end or curve grips is dragged: a
/// straight wall's baseline, an arc with its two radii, and the lines from
/// the ends to the floor line.
class QorGripAdditionalGraphicsWallLocation : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsWallLocation)
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  /// The outline through the new points, drawn again at the next draw.
  void setWallPoints(KyGePoint3d start, KyGePoint3d mid, KyGePoint3d end);

  const KyGePoint3d& startPoint() const { return mStart; }
  const KyGePoint3d& midPoint() const { return mMid; }
  const KyGePoint3d& endPoint() const { return mEnd; }
  const KyGePoint3d& centre() const { return mCentre; }

private:
  KyGePoint3d mStart, mEnd, mMid, mCentre;
  bool mValid = false;
  bool mStartConnector = false;
  bool mEndConnector = false;
  bool mStraight = true;
  bool mCentreComputed = false;
  KyGeVector3d mStartConnectorVector, mEndConnectorVector;
  QorGripGraphicsTraits mTraits;
};

/// The class's tooltip text of a grip at the start or the end (empty for
/// another end), kept in the class's one text.
const char* qorWallEndTip(std::string& text, int end, unsigned startTip, unsigned endTip);

/// The angle from one direction to another, counter-clockwise about z, in (−π, π].
double qorWallTurnAngle(const KyGeVector3d& from, const KyGeVector3d& to, const KyGeVector3d& z);

/// The drag outline the grip shares, when it has one.
QorGripAdditionalGraphicsWallLocation* qorWallDragOutline(const QorGrip& grip);
