// QorCurtainWallEndGrips.h - the grips on the two ends of a curtain wall's
// baseline, the setters of the lengths and turns typed into their live
// dimensions, and the outline drawn while a curtain wall is dragged.
#pragma once
#include <string>

#include "QorGrip.h"
#include "QorGripDimSetValueFor.h"
#include "QorGripGraphicsTraits.h"

class QorDbCurtainWallLayout;

/// What the end grips read of a curtain wall: a drag moves an end from
/// where it was when the grips were made.
struct QorCurtainWallEnds {
  /// False for an entity that is no curtain wall on a line or an arc.
  bool read(const KyDbEntity* entity);

  int baselineKind = -1;
  /// Along the baseline, in world coordinates.
  KyGePoint3d start, mid, end;
  KyGeVector3d xAxis = KyGeVector3d::kXAxis;
  KyGeVector3d normal = KyGeVector3d::kZAxis;
  double length = 0.0;
  bool hasProfile = false;
};

/// The curtain wall has a shape of its own, which its grid fills.
bool qorCurtainWallHasProfile(const QorDbCurtainWallLayout& wall);

/// Drags one end of a curtain wall's baseline, the other end staying: a
/// straight wall turns and stretches about it, an arc keeps passing through
/// its old middle. A wall on a referenced curve ignores the grip.
class QorGripCurtainWallLayoutStartAndEnd : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutStartAndEnd)
  QorGripCurtainWallLayoutStartAndEnd() = default;
  /// End 0 the start, 1 the end.
  QorGripCurtainWallLayoutStartAndEnd(QorGripFactory* factory, const KyDbEntity* entity, int end);

  int endKind() const { return mEnd; }
  /// 34 without an entity; 3, nothing changed, for ends that would meet, an
  /// arc whose middle would fall on the line through its ends, or another
  /// end kind; 0 otherwise, the live dimensions and the outline following.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// "Start" or "End".
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  Kymo::ErrorStatus moveStraightEnd(QorDbCurtainWallLayout& wall, const KyGeVector3d& offset,
                                    bool moved);
  Kymo::ErrorStatus moveArcEnd(QorDbCurtainWallLayout& wall, const KyGeVector3d& offset);
  /// The turn about the fixed end, drawn at the larger of the old and the new length.
  void showTurn(const KyGePoint3d& start, const KyGePoint3d& end);
  void showOutline(const KyGePoint3d& start, const KyGePoint3d& mid, const KyGePoint3d& end);

  QorCurtainWallEnds mBase;
  int mEnd = 0;
};

using QorGripDimSetValueCurtainWallLayoutEnd =
    QorGripDimSetValueFor<QorGripCurtainWallLayoutStartAndEnd>;

/// The new length of a straight curtain wall: the grip's end moves along
/// the baseline. 3, nothing changed, for a length of 0 or less; otherwise
/// what the wall answers for its new baseline.
class QorGripDimSetValueCurtainWallLayoutStartAndEndNew
    : public QorGripDimSetValueCurtainWallLayoutEnd {
public:
  using QorGripDimSetValueCurtainWallLayoutEnd::QorGripDimSetValueCurtainWallLayoutEnd;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// The change of a straight curtain wall's length at the grip's end; 3 when
/// the live dimension takes no signed values.
class QorGripDimSetValueCurtainWallLayoutStartAndEndDelta
    : public QorGripDimSetValueCurtainWallLayoutEnd {
public:
  using QorGripDimSetValueCurtainWallLayoutEnd::QorGripDimSetValueCurtainWallLayoutEnd;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// A turn of a straight curtain wall about its other end, in radians,
/// counter-clockwise about its normal, from its present direction.
class QorGripDimSetValueCurtainWallLayoutStartAndEndAngle
    : public QorGripDimSetValueCurtainWallLayoutEnd {
public:
  using QorGripDimSetValueCurtainWallLayoutEnd::QorGripDimSetValueCurtainWallLayoutEnd;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;
};

/// The baseline of a dragged curtain wall: a line, or an arc with the radii
/// to its ends.
class QorGripAdditionalGraphicsCurtainWallLayoutLocation : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsCurtainWallLayoutLocation)
  /// eWrongObjectType for an entity that is no curtain wall on a line or an arc.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  /// Drawn through the new points at the next draw.
  void setPoints(const KyGePoint3d& start, const KyGePoint3d& mid, const KyGePoint3d& end);

  bool isArc() const { return mArc; }
  const KyGePoint3d& startPoint() const { return mStart; }
  const KyGePoint3d& midPoint() const { return mMid; }
  const KyGePoint3d& endPoint() const { return mEnd; }

private:
  KyGePoint3d mStart, mMid, mEnd;
  bool mArc = false;
  QorGripGraphicsTraits mTraits;
};
