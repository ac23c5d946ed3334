// QorGripConstraint.h - what restricts where a dragged grip may go; the None
// constraint lets the point through and draws a rubber line.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "KyRxObject.h"

class QorGrip;
class QorStreamKymo;

class QorGripConstraint : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstraint)
  /// The grip is not owned; the input point starts at its base point.
  explicit QorGripConstraint(QorGrip* grip);

  /// Linetypes, scales (from the view's height and the drawing's linetype scale) and lineweights.
  void initTraits();
  /// `which` 1: the second traits, else the first.
  void applyTraits(QorStreamKymo* stream, int which) const;
  void restoreTraits(QorStreamKymo* stream) const;
  /// Constrains the base point plus the offset into the grip's dragged point.
  Kymo::ErrorStatus moveBy(const KyGeVector3d& offset, bool takeAxes);
  void drawTracking(QorStreamKymo* stream) const;

  virtual Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) = 0;
  virtual Kymo::ErrorStatus getGripAxes(KyGeVector3d& xAxis, KyGeVector3d& yAxis) const;
  virtual void setGripAxes(const KyGeVector3d&, const KyGeVector3d&) {}
  virtual void draw(QorStreamKymo*) {}
  virtual Kymo::ErrorStatus beginDrag();
  virtual Kymo::ErrorStatus endDrag();
  virtual Kymo::ErrorStatus enable();
  virtual Kymo::ErrorStatus disable();
  /// 0 begins, 1 and 2 end the drag; other values come back.
  virtual int gripOpStatus(int status);
  virtual bool isComplete() const { return true; }
  virtual int onBeginDrag() { return 0; }
  virtual Kymo::ErrorStatus setPart(int, const KyGeVector3d&) { return Kymo::eNotSupported; }
  /// The offset that gives the typed value of the setter: none in the base.
  virtual bool offsetForValue(class QorGripDimSetValue*, double, const KyGeVector3d&,
                              KyGeVector3d& offset)
  {
    offset = KyGeVector3d();
    return false;
  }
  virtual void onEndDrag() {}
  /// The host's input point: the computed point (relative to the grip with
  /// history 4) constrained becomes the dragged point and the host's new point.
  virtual Kymo::ErrorStatus inputPoint(bool& changed, KyGePoint3d& newPoint, bool pointComputed,
                                       int history, const KyGePoint3d& lastPoint,
                                       const KyGePoint3d& computedPoint);

  bool isEnabled() const { return mEnabled; }
  const KyGePoint3d& inputPointValue() const { return mInputPoint; }
  void setInputPoint(const KyGePoint3d& point) { mInputPoint = point; }
  bool hasTrackingMark() const { return mTracking; }
  double firstLinetypeScale() const { return mScale1; }

protected:
  QorGrip* grip() const { return mGrip; }

private:
  QorGrip* mGrip;
  KyDbObjectId mLinetype1, mLinetype2;
  double mScale1 = 1.0, mScale2 = 1.0;
  int mLineweight1 = 15, mLineweight2 = 5;
  bool mEnabled = true;
  bool mTracking = false;
  KyGePoint3d mTrackStart, mTrackEnd;
  KyGePoint3d mInputPoint;
};

/// The point goes through as it is.
class QorGripConstraintNone : public QorGripConstraint {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstraintNone)
  using QorGripConstraint::QorGripConstraint;
  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  /// A primitive line, untouched by the stream's transforms, from the base to the current point.
  void draw(QorStreamKymo* stream) override;
};
