// QorGripDimensionsRailingPost.h - the live dimensions of a fixed post's
// grip: the lengths from the start of the post's path segment to the post
// and on to the segment's end, both taking typed values while the grip is hot.
#pragma once
#include <memory>
#include <vector>

#include "KyGePoint3d.h"
#include "QorEditDimensions.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"

class QorDbRailing;

class QorGripDimensionsRailingPost : public QorGripDimensions {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsRailingPost)
  /// `measuredFromEnd` 1 for the post furthest along the path: its next
  /// length is focal, the previous one otherwise.
  QorGripDimensionsRailingPost(QorGrip* grip, QorRefPtr<QorGripDimSetValue> previousSetter,
                               QorRefPtr<QorGripDimSetValue> nextSetter, const KyGeVector3d& normal,
                               const KyGeVector3d& viewDirection, const KyGePoint3d& postPoint,
                               int measuredFromEnd);
  ~QorGripDimensionsRailingPost() override;

  /// The distances along the path of the start and end of the segment the
  /// post was on during the drag.
  Kymo::ErrorStatus getSegmentRange(const QorDbRailing* railing, double& start, double& end) const;
  /// 20 for no railing, 2 for no path or no such segment.
  static Kymo::ErrorStatus getSegmentDistances(const QorDbRailing* railing, int segment,
                                               double& start, double& end);
  /// The segment nearest to the point: its start, the path point there and
  /// its end in world terms at the point's height; for an arc also its
  /// centre and the middles of its two parts. 20 for no railing.
  static Kymo::ErrorStatus getSegmentGeometry(const QorDbRailing* railing, const KyGePoint3d& point,
                                              std::vector<KyGePoint3d>& points, int& segment,
                                              bool& isArc, double& previousLength,
                                              double& nextLength);
  /// How far above the point the dimensions go to clear the railing in an
  /// elevation; 0 in a plan.
  Kymo::ErrorStatus computeLift(const QorDbRailing* railing, const KyGePoint3d& point, int segment,
                                double& lift, bool& done) const;

  void setAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis) override;
  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;

  const KyGeVector3d& planeNormal() const { return mNormal; }
  int hotSegment() const { return mHotSegment; }
  bool isArc() const { return mIsArc; }
  QorEditDimensionLength* previousDimension() const { return mPrevious.get(); }
  QorEditDimensionLength* nextDimension() const { return mNext.get(); }

private:
  /// The segment nearest the post into the hover segment and arc flag, and
  /// the lift over it; false when the railing can't be read.
  bool readSegment(KyDbObjectId entity, std::vector<KyGePoint3d>& points, double& lift);
  void showEditable(bool shown);

  KyGeVector3d mNormal;
  KyGeVector3d mViewDirection;
  KyGePoint3d mPostPoint;
  int mHoverSegment = -1;
  int mHotSegment = -1;
  bool mIsArc = false;
  QorRefPtr<QorGripDimSetValue> mPreviousSetter, mNextSetter;
  std::unique_ptr<QorEditDimensionLength> mPrevious, mNext, mHoverPrevious, mHoverNext;
  int mMeasuredFromEnd;
};
