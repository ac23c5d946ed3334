// QorWallOffset.h - moving and copying walls sideways by a distance shown
// from a face of one of them: the monitor that finds the face under the
// cursor, the jig that drags a copy of the wall across it, and the commands.
#pragma once
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "KyEdInputPoint.h"
#include "KyEdJig.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorEditDimensions.h"

class QorDbWall;

/// While a point is asked for: the wall under the cursor (or the nearest of
/// the candidates) and the face of its style nearest to the cursor, drawn in
/// red 10 % past the wall's ends and named in the tooltip (with Ctrl held
/// the components' centre lines instead). Added to the current document's
/// input points for its lifetime; its owner reads the results afterwards.
class QorWallOffsetMonitor : public KyEdInputPointMonitor {
public:
  KYRX_DECLARE_MEMBERS(QorWallOffsetMonitor)
  explicit QorWallOffsetMonitor(KyDbObjectIdArray candidates);
  ~QorWallOffsetMonitor() override;
  QorWallOffsetMonitor(const QorWallOffsetMonitor&) = delete;
  QorWallOffsetMonitor& operator=(const QorWallOffsetMonitor&) = delete;

  /// Only walls along the direction are taken from under the aperture.
  void setWallDirection(bool on, const KyGeVector3d& direction);
  /// With the direction filter: curved walls are followed along the line
  /// through the point across that direction.
  void setBasePoint(bool on, const KyGePoint3d& point);
  /// 3 when the wall found has no style, else 0.
  int monitorInputPoint(bool& appendToTooltip, std::string& additionalTooltip,
                        const KyEdInputPoint& input) override;

  /// On the chosen face, in world coordinates.
  KyGePoint3d point;
  /// Across the face: the wall's left on a straight wall, away from the
  /// centre on a curved one. Positive distances count this way.
  KyGeVector3d direction;
  /// The style's first edge less the face, and the face less its second edge.
  double firstFaceDistance = 0.0;
  double secondFaceDistance = 0.0;
  int componentIndex = -1;
  /// Null until a point found a wall.
  KyDbObjectId wallId;
  std::string tooltip;

private:
  /// The wall under the aperture or the nearest candidate; null for none.
  KyDbObjectId wallAt(const KyGePoint3d& raw) const;
  bool acceptsFromAperture(const QorDbWall& wall) const;
  int chooseFace(const QorDbWall& wall, const KyGePoint3d& raw, KyGiViewportDraw* draw);

  KyDbObjectIdArray mCandidates;
  bool mDirectionFilter = false;
  KyGeVector3d mWallDirection;
  bool mBasePointOn = false;
  KyGePoint3d mBasePoint;
  bool mAdded = false;
};

/// Drags a copy of a wall (not in the drawing; the jig deletes it) across
/// its face and yields the signed offset; a live dimension from the base
/// point takes a typed distance. Two-stage: a reference picked on another
/// wall first, then the distance from it.
class QorWallOffsetJig : public KyEdJig {
public:
  QorWallOffsetJig();
  ~QorWallOffsetJig() override;
  QorWallOffsetJig(const QorWallOffsetJig&) = delete;
  QorWallOffsetJig& operator=(const QorWallOffsetJig&) = delete;

  void initialize(std::unique_ptr<QorDbWall> wall, const KyGePoint3d& basePoint,
                  const KyGeVector3d& direction, double firstFaceDistance,
                  double secondFaceDistance, bool twoStage);
  /// 0 when an offset was chosen, 3 when cancelled.
  int run();
  /// Signed, along the offset direction; 0 at the base point.
  double offsetDistance() const;
  /// The copy's baseline is an arc turning the other way round its normal.
  bool arcReversed() const { return mArcReversed; }
  const QorDbWall* wall() const { return mWall.get(); }

  DragStatus sampler() override;
  bool update() override;
  KyDbEntity* entity() const override;
  KyDbDimDataPtrArray* dimData(double dimScale) override;
  Kymo::ErrorStatus setDimValue(const KyDbDimData* dimension, double value) override;

private:
  /// The face distances' part of the offset, signed as the wall shape asks.
  double faceShift() const;

  QorEditDimensionLength mDimension;
  KyDbDimDataPtrArray mDimData;
  std::unique_ptr<QorDbWall> mWall;
  KyGePoint3d mBasePoint;
  KyGeVector3d mDirection;
  KyGePoint3d mAcquiredPoint;
  KyGePoint3d mCurrentPoint;
  KyGeMatrix3d mInitialEcs;
  double mFirstFaceDistance = 0.0;
  double mSecondFaceDistance = 0.0;
  double mStageOneDistance = 0.0;
  double mArcRadius = 0.0;
  bool mTwoStage = false;
  bool mStageTwo = false;
  bool mArcReversed = false;
  bool mArc = false;
  std::unique_ptr<QorWallOffsetMonitor> mStageOneMonitor;
};

/// The curved wall's baseline an arc of the radius round the same centre,
/// its ends and middle moved out or in with it; false (unchanged) for a
/// straight wall or a radius not above `smallest`.
bool qorSetWallRadius(QorDbWall& wall, double radius, double smallest);

/// Moves the wall by the distance: a straight wall along its own Y (the
/// distance negated when the reference is curved and not reversed), a
/// curved one to a new radius. False, the wall unchanged, when the radius
/// would not stay above 0.0001.
bool qorOffsetWall(QorDbWall& wall, double distance, bool referenceIsStraight,
                   bool referenceArcReversed);

void qorWallOffsetMoveCommand();
void qorWallOffsetSetCommand();
void qorWallOffsetCopyCommand();
