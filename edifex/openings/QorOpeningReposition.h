// QorOpeningReposition.h - moving doors, windows, openings and window
// assemblies along or across their wall by a distance measured from a
// reference line of an opening: the monitor that offers the reference lines
// while the user points and the jig that measures the distance.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyDbPoint.h"
#include "KyEdInputPoint.h"
#include "KyEdJig.h"
#include "KyGePoint3d.h"
#include "QorEditDimensions.h"

class QorDbGeo;

/// The width of an opening base or a window assembly; 0 for anything else.
double qorOpeningWidth(const QorDbGeo& target);

/// The three reference positions of an opening in its own coordinates:
/// along the wall the start, centre and end, across it the back, centre and
/// front.
struct QorOpeningReferences {
  double x0 = 0.0, x1 = 0.0; // along
  double yb = 0.0, ya = 0.0; // across
};
/// Of a door, window, opening or window assembly; all 0 for anything else.
/// A door or window measured inside its frame starts a frame width in; one
/// without depth reaches half its width across.
QorOpeningReferences qorOpeningReferences(const QorDbGeo& target);
/// Of `low`, the middle and `high`, the one nearest to `at`; a tie goes to
/// the later one.
double qorNearestReference(double low, double high, double at);

/// While the user points: the opening nearest to the point (of `candidateIds`,
/// or the one under the cursor without them) and its reference position
/// nearest to it, drawn as a red line across the
/// opening and offered as the point. Added to the current document's input
/// points for its lifetime.
class QorOpeningPositionMonitor : public KyEdInputPointMonitor {
public:
  KYRX_DECLARE_MEMBERS(QorOpeningPositionMonitor)
  QorOpeningPositionMonitor(std::vector<KyDbObjectId> candidateIds, bool alongWall);
  ~QorOpeningPositionMonitor() override;
  QorOpeningPositionMonitor(const QorOpeningPositionMonitor&) = delete;
  QorOpeningPositionMonitor& operator=(const QorOpeningPositionMonitor&) = delete;
  /// Chooses the target and its reference for every point; draws the line
  /// when the host passes a draw context. No tooltip; 0.
  int monitorInputPoint(bool& appendToTooltip, std::string& additionalTooltip,
                        const KyEdInputPoint& input) override;

  const KyGePoint3d& snapPoint() const { return mSnapPoint; }
  /// Null until a point found a target.
  KyDbObjectId snapTargetId() const { return mSnapTargetId; }

private:
  /// The nearest candidate; without candidates the one door, window,
  /// opening or window assembly under the aperture at `point`.
  KyDbObjectId targetAt(const KyGePoint3d& point) const;
  /// The candidate whose test point (its far side along) is nearest to `point`.
  KyDbObjectId nearestCandidate(const KyGePoint3d& point) const;

  KyGePoint3d mSnapPoint;
  KyDbObjectId mSnapTargetId;
  std::vector<KyDbObjectId> mCandidateIds;
  bool mAlongWall = true;
  bool mAdded = false;
};

/// From a reference point of an opening: a first drag along a fixed axis to
/// the point to measure from, then the distance from that point, typed into
/// the live dimension, clicked, or the one remembered (Enter). Used once.
class QorOpeningPositionJig : public KyEdJig {
public:
  QorOpeningPositionJig(const KyGePoint3d& startPoint, const KyGeVector3d& axis, bool alongWall);
  ~QorOpeningPositionJig() override;
  QorOpeningPositionJig(const QorOpeningPositionJig&) = delete;
  QorOpeningPositionJig& operator=(const QorOpeningPositionJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  KyDbEntity* entity() const override { return mDragEntity.get(); }
  KyDbDimDataPtrArray* dimData(double dimScale) override;
  Kymo::ErrorStatus setDimValue(const KyDbDimData* dimension, double value) override;

  /// 0 with a point accepted, 3 when cancelled.
  int runPositionJig();
  /// How far the caller moves its objects along the axis: the distance the
  /// first drag reached less the one given after it.
  double signedMove() const;
  void loadDefaultOffset();
  void saveDefaultOffset() const;
  double defaultOffset() const { return mDefaultOffset; }

private:
  /// Signed along the axis, from the start point to the current one.
  double reached() const;

  QorEditDimensionLength mPositionDim;
  KyDbDimDataPtrArray mPositionDims;
  std::unique_ptr<QorOpeningPositionMonitor> mPositionMonitor;
  std::unique_ptr<KyDbPoint> mDragEntity;
  KyGePoint3d mStartPoint;
  KyGeVector3d mMoveDirection;
  KyGeVector3d mAxis;
  KyGePoint3d mAcquiredPoint;
  KyGePoint3d mCurrentPoint;
  double mFirstOffset = 0.0;
  double mDefaultOffset = 0.0;
  bool mValuePhase = false;
  bool mAlongWall = true;
};
