// QorOpeningDimensionPrompting.h - the three live, editable dimensions shown
// while a door or window is dragged along a wall or a space boundary's edge:
// from the free span's start to the opening, across it, and from it to the
// span's end (or one from a picked reference point). A value typed into one
// moves the opening along its host; the middle one moves nothing.
#pragma once
#include <memory>

#include "KyDbGripData.h"
#include "KyDbObject.h"
#include "KyGePoint3d.h"
#include "QorDbWall.h"
#include "QorEditDimensions.h"
#include "QorOpeningPlacement.h"

class KyEdJig;
class QorMonitorOpeningDimension;

/// The points the dimensions measure between, on the wall's baseline.
struct QorOpeningDimensionPoints {
  KyGePoint3d location;
  KyGePoint3d spanStart;
  KyGePoint3d nearEdge;
  KyGePoint3d centrePoint;
  KyGePoint3d farEdge;
  KyGePoint3d spanEnd;
};

/// The line an opening is placed along and measured on: a wall's baseline or
/// a space boundary's edge, by distances from its start.
class QorOpeningHostLine {
public:
  virtual ~QorOpeningHostLine() = default;
  /// False for a host the dimensions don't measure (a wall of another kind).
  virtual bool measured() const { return true; }
  virtual double length() const = 0;
  /// The point at a distance along it (held to the line).
  virtual KyGePoint3d pointAt(double along) const = 0;
  /// The distance along it of its point nearest to `point`.
  virtual double distanceAlong(const KyGePoint3d& point) const = 0;
  /// The point's foot on the straight line through the host's ends at `samplePoint`.
  virtual KyGePoint3d foot(const KyGePoint3d& point, const KyGePoint3d& samplePoint) const;
  /// Whether the opening's anchor turns it along the host (its location then at its far side).
  virtual bool flippedX(QorDbGeo& entity) const;
  /// Moves the opening's location to the distance along; it stands where its anchor puts it.
  virtual void moveTo(QorDbGeo& entity, double along) const;
};

/// The baseline of the wall, open for read while the line lives.
class QorOpeningWallLine : public QorOpeningHostLine {
public:
  explicit QorOpeningWallLine(KyDbOpenGuard<QorDbWall> wall) : mWall(std::move(wall)) {}
  bool measured() const override { return mWall->wallKind() == 1; }
  double length() const override { return mWall->length(); }
  KyGePoint3d pointAt(double along) const override;
  double distanceAlong(const KyGePoint3d& point) const override;
  KyGePoint3d foot(const KyGePoint3d& point, const KyGePoint3d& samplePoint) const override;

private:
  KyDbOpenGuard<QorDbWall> mWall;
};

/// `T` is the class of the opening being placed (a door or a window). The
/// virtual operations answer for the prompt that owns the prompting; alone
/// it knows no wall.
template <class T> class QorOpeningDimensionPrompting {
public:
  /// What the first and last dimensions measure to.
  enum MeasureTo { kMeasuredEdge = 0, kCentre = 1, kFarEdge = 2 };

  explicit QorOpeningDimensionPrompting(KyEdJig* ownerJig);
  virtual ~QorOpeningDimensionPrompting();
  QorOpeningDimensionPrompting(const QorOpeningDimensionPrompting&) = delete;
  QorOpeningDimensionPrompting& operator=(const QorOpeningDimensionPrompting&) = delete;

  /// Narrows a stretch of the host to the free span around the cursor.
  virtual void limitCurveToFreeSpan(QorOpeningSpan& /*curve*/) {}
  /// The wall the opening is anchored in, open for read; none by default.
  virtual KyDbOpenGuard<QorDbWall> openWall() const;
  /// The line the opening is placed along: the baseline of `openWall`
  /// unless the owner's host is another; null without a host.
  virtual std::unique_ptr<QorOpeningHostLine> hostLine() const;
  virtual double openingWidth() const { return 1.0; }
  virtual double frameInset() const { return 0.0; }
  virtual double insertionHeight() const { return 0.0; }

  /// The three records, their dimensions sized to the scale.
  KyDbDimDataPtrArray* dimData(double dimScale);
  /// Moves the opening for a value typed into `dimension`, held within the
  /// free span; `position` becomes its new location. A wall of another kind,
  /// no wall or the middle dimension: nothing moves. Always eOk: the host has nothing to refuse.
  Kymo::ErrorStatus setValue(T& entity, const KyDbDimData* dimension, double value, int insertMode,
                             KyGePoint3d& position);
  /// The dimensions follow the opening placed from the sample: eNullPtr
  /// without a wall; hidden in a wall of another kind.
  Kymo::ErrorStatus updateDimensions(T& entity, int insertMode, const KyGePoint3d& samplePoint);
  /// eNullPtr without a wall, eInvalidInput for one of another kind.
  Kymo::ErrorStatus computeDimensionPoints(T& entity, int insertMode,
                                           const KyGePoint3d& samplePoint,
                                           QorOpeningDimensionPoints& points);
  void setDimensionPoints(const KyGePoint3d& first, const KyGePoint3d& nearEdge,
                          const KyGePoint3d& centrePoint, const KyGePoint3d& farEdge,
                          const KyGePoint3d& spanEnd);
  /// The point's foot on the line through the host's ends; itself without a host.
  KyGePoint3d projectOnHostLine(const KyGePoint3d& point, const KyGePoint3d& samplePoint) const;
  /// Adds the reference line's monitor to the current document, once.
  void showRefMonitor(const KyGePoint3d& fromPoint, const KyGePoint3d& toPoint);
  /// A monitor the host refuses to remove stays, to be tried again.
  void removeRefMonitor();
  /// None editable, visible or focal (no wall to measure along).
  void hideDimensions();

  /// The jig whose drag shows the dimensions.
  KyEdJig* ownerJig() const { return mOwnerJig; }
  int measureTo() const { return mMeasureTo; }
  void setMeasureTo(int measureTo) { mMeasureTo = measureTo; }
  void cycleMeasureTo() { mMeasureTo = (mMeasureTo + 1) % 3; }
  bool refPickPending() const { return mRefPickPending; }
  void setRefPickPending(bool on) { mRefPickPending = on; }
  bool refPointOn() const { return mRefPointOn; }
  void setRefPointOn(bool on) { mRefPointOn = on; }
  const KyGePoint3d& refPoint() const { return mRefPoint; }
  void setRefPoint(const KyGePoint3d& point) { mRefPoint = point; }
  const KyGePoint3d& basePoint() const { return mBasePoint; }
  QorMonitorOpeningDimension* refMonitor() const { return mRefMonitor.get(); }
  QorEditDimensionLength& dim1() { return mDim1; }
  QorEditDimensionLength& dim2() { return mDim2; }
  QorEditDimensionLength& dim3() { return mDim3; }

private:
  KyEdJig* mOwnerJig;
  bool mRefPickPending = false;
  KyGePoint3d mBasePoint;
  bool mRefPointOn = false;
  QorEditDimensionLength mDim1;
  QorEditDimensionLength mDim2;
  QorEditDimensionLength mDim3;
  KyDbDimDataPtrArray mDims;
  int mMeasureTo = kMeasuredEdge;
  KyGePoint3d mRefPoint;
  std::unique_ptr<QorMonitorOpeningDimension> mRefMonitor;
  KyGePoint3d mStartRefPoint;
  KyGePoint3d mEndRefPoint;
};
