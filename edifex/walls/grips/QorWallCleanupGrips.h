// QorWallCleanupGrips.h - the grips of how a wall meets others: the cleanup
// radius at each end, the grip that turns the wall end for end, and one grip
// for each wall merged into its cleanup; and the reverse a grip last asked for.
#pragma once
#include "KyDbObjectId.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"
#include "QorGripGraphicsTraits.h"
#include "QorWallEndGrips.h"

class QorDbWall;

/// Drags the circle within which one end of the wall cleans up with others;
/// the first drag gives that end a cleanup-radius override.
class QorGripWallCleanupRadius : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallCleanupRadius)
  /// End 0 the start, 1 the end; the end's radius as the grip was made;
  /// state 0 radius 0, 1 radius from the style, 2 an override.
  QorGripWallCleanupRadius(QorGripFactory* factory, const KyDbEntity* entity, int end,
                           double radius, int state);

  int endIndex() const { return mEnd; }
  double radius() const { return mRadius; }
  int radiusState() const { return mState; }
  /// 3 for no move, 34 without a wall: else the end's override takes the
  /// distance from the circle's centre to the dragged point.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  double mRadius;
  int mEnd;
  int mState;
};

/// The wall's cleanup circles while one of them is dragged: the dragged
/// end's new circle, the other end's as it is.
class QorGripAdditionalGraphicsWallCleanupRadius : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsWallCleanupRadius)
  /// 34 for no wall, 3 for a wall neither straight nor arc.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  /// The start's circle the change larger, the end's as it is; drawn again.
  void setStartRadiusChange(double change);
  void setEndRadiusChange(double change);

private:
  KyGePoint3d mCentre[2];
  double mRadius[2] = {0.0, 0.0};
  double mChange[2] = {0.0, 0.0};
  KyGeVector3d mNormal;
  QorGripGraphicsTraits mTraits;
};

/// The new cleanup radius of the grip's end (a negative one counts by its size).
class QorGripDimSetValueWallCleanupRadiusNew
    : public QorGripDimSetValueWall<QorGripWallCleanupRadius> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// The change of the cleanup radius of the grip's end.
class QorGripDimSetValueWallCleanupRadiusDelta
    : public QorGripDimSetValueWall<QorGripWallCleanupRadius> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// A click turns the wall end for end; without Ctrl it also moves across
/// by the distance, so that it covers the band it covered.
class QorGripWallReverse : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallReverse)
  QorGripWallReverse(QorGripFactory* factory, const KyDbEntity* entity, double distance);

  double distance() const { return mDistance; }
  Kymo::ErrorStatus hotGrip(int flags) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  double mDistance;
};

/// A click takes one wall out of this wall's cleanup.
class QorGripWallMergeRemove : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallMergeRemove)
  QorGripWallMergeRemove(QorGripFactory* factory, const KyDbEntity* entity, int mergeIndex);

  int mergeIndex() const { return mIndex; }
  Kymo::ErrorStatus hotGrip(int flags) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  int mIndex;
};

/// A bow from the middle of each wall merged into this one to its own middle.
class QorGripAdditionalGraphicsWallMergeArrows : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsWallMergeArrows)
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
};

/// Where a merge-remove grip or bow bends: between the merged wall's middle
/// and this one's, a sixth of their distance aside.
KyGePoint3d qorWallMergeBend(const KyGePoint3d& merged, const KyGePoint3d& own);

/// The reverse a reverse grip last asked for, repeated by
/// "QorWallReverseUsingGrip": its wall, whether Ctrl was held, the distance.
struct QorWallReverseRequest {
  KyDbObjectId wallId;
  bool ctrl = false;
  double distance = 0.0;
};
Kymo::ErrorStatus qorSetWallReverseRequest(KyDbObjectId wallId, bool ctrl, double distance);
Kymo::ErrorStatus qorGetWallReverseRequest(KyDbObjectId& wallId, bool& ctrl, double& distance);
Kymo::ErrorStatus qorClearWallReverseRequest();

/// The reverse grip's step: the wall reversed and, without Ctrl, moved
/// across by the distance. A wall that can't be opened clears the request.
void qorApplyReverseGripRequest(KyDbObjectId wallId, bool ctrl, double distance);
