// QorGripTypedConstraints.h - grip constraints built up step by step from the
// values a user types into the grip's dimensions: polar placement about a
// point, two lines in a plane, and up to three coordinates along three axes.
//
// Each typed value reaches `setPart` (mode, offset of the new grip position
// from B); `onBeginDrag` forgets what the last drag typed.
#pragma once
#include <memory>

#include "KyGeCircArc3d.h"
#include "KyGeLine3d.h"
#include "KyGePlane.h"
#include "QorGripConstraints.h"

/// Polar placement about a base point O in a plane: a typed direction gives
/// a line from O, a typed distance a circle about O, both their intersection
/// on the direction's side.
class QorGripConstrainToPlaneLineCircle : public QorGripConstraintCursorBased {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToPlaneLineCircle)
  enum Mode : int { kRadius = 0, kDirection = 1 };
  /// A zero normal means world Z; the plane passes through the base point.
  QorGripConstrainToPlaneLineCircle(QorGrip* grip, const KyGePoint3d& basePoint,
                                    const KyGeVector3d& normal);

  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  void draw(QorStreamKymo* stream) override;
  bool isComplete() const override { return hasLine() && hasCircle(); }
  int onBeginDrag() override;
  /// Radius (0) or direction (1); eInvalidInput for another mode.
  Kymo::ErrorStatus setPart(int mode, const KyGeVector3d& offset) override;
  /// The setter's own offset, turned so that a typed radius keeps the
  /// direction dragged so far and a typed direction keeps the radius.
  bool offsetForValue(QorGripDimSetValue* setter, double value, const KyGeVector3d& currentOffset,
                      KyGeVector3d& offset) override;
  bool hasLine() const { return mState & kLineSet; }
  bool hasCircle() const { return mState & kCircleSet; }

private:
  enum State : unsigned { kLineSet = 1, kCircleSet = 2 };
  void build();
  /// eDegenerateGeometry when (B + v) lies on O; eInvalidInput when the
  /// direction leaves the plane's normal no angle.
  Kymo::ErrorStatus setLine(const KyGeVector3d& v);
  /// eInvalidInput for a radius of no length.
  Kymo::ErrorStatus setCircle(const KyGeVector3d& v);
  Kymo::ErrorStatus intersection(KyGePoint3d& point) const;

  KyGeVector3d mNormal;
  std::unique_ptr<KyGePlane> mPlane;
  KyGeVector3d mDirection;
  std::unique_ptr<KyGeLine3d> mLine;
  std::unique_ptr<KyGeCircArc3d> mCircle;
  KyGePoint3d mBase;
  bool mDrawPlaneLine = true;
  bool mDrawCursorLine = true;
  bool mDrawSweptArc = true;
  bool mDrawRadialLine = true;
  unsigned mState = 0;
};

/// Two lines in the plane through B, each placed by a typed value: the grip
/// goes to their intersection once both are set.
class QorGripConstrainToPlaneLineLine : public QorGripConstraintCursorBased {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToPlaneLineLine)
  /// A zero normal means world Z.
  QorGripConstrainToPlaneLineLine(QorGrip* grip, const KyGeVector3d& firstDirection,
                                  const KyGeVector3d& secondDirection, const KyGeVector3d& normal);

  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  void draw(QorStreamKymo* stream) override;
  bool isComplete() const override { return (mState & kBoth) == kBoth; }
  int onBeginDrag() override;
  /// 0 places the second line, 1 the first; eInvalidInput for another mode.
  Kymo::ErrorStatus setPart(int mode, const KyGeVector3d& offset) override;
  bool offsetForValue(QorGripDimSetValue* setter, double value, const KyGeVector3d& currentOffset,
                      KyGeVector3d& offset) override;

private:
  enum State : unsigned { kFirstSet = 1, kSecondSet = 2, kBoth = 3 };
  /// The line through B + v along the direction; eDegenerateGeometry for a
  /// zero direction, eInvalidInput for one along the normal.
  Kymo::ErrorStatus setLine(KyGeVector3d& direction, std::unique_ptr<KyGeLine3d>& line,
                            const KyGeVector3d& v) const;

  KyGeVector3d mNormal;
  std::unique_ptr<KyGePlane> mPlane;
  KyGeVector3d mFirstDirection;
  KyGeVector3d mSecondDirection;
  std::unique_ptr<KyGeLine3d> mFirstLine;
  std::unique_ptr<KyGeLine3d> mSecondLine;
  bool mDrawPlaneLine = true;
  bool mDrawCursorLine = true;
  unsigned mState = 0;
};

/// A point placed in space by up to three typed coordinates along three axes:
/// the first typed axis gives a plane across it, the next ones lines in it.
class QorGripConstrainToSpacePlaneLineLine : public QorGripConstraintCursorBased {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToSpacePlaneLineLine)
  QorGripConstrainToSpacePlaneLineLine(QorGrip* grip, const KyGeVector3d& axis1,
                                       const KyGeVector3d& axis2, const KyGeVector3d& axis3);

  /// R itself (free movement) until a value is typed.
  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  void draw(QorStreamKymo* stream) override;
  /// Forgets plane and lines; the plane's axis stays.
  int onBeginDrag() override;
  /// Modes 0, 1, 2 type along axes 1, 2, 3 (answer 0); eInvalidInput for another.
  Kymo::ErrorStatus setPart(int mode, const KyGeVector3d& offset) override;
  int planeAxis() const { return mPlaneAxis; }
  int firstLineAxis() const { return mFirstAxis; }
  int secondLineAxis() const { return mSecondAxis; }
  bool hasPlane() const { return mState & kPlaneSet; }
  bool hasFirstLine() const { return mState & kFirstSet; }
  bool hasSecondLine() const { return mState & kSecondSet; }

private:
  enum State : unsigned { kPlaneSet = 1, kFirstSet = 2, kSecondSet = 4 };
  /// (normal, first-line direction, second-line direction) in the cyclic
  /// order of the axes that begins with the axis.
  void useTriple(int axis);
  Kymo::ErrorStatus setPlane(const KyGeVector3d& v);
  Kymo::ErrorStatus setFirstLine(const KyGeVector3d& v);
  Kymo::ErrorStatus setSecondLine(const KyGeVector3d& v);
  /// The step for a typed axis k (1 to 3).
  Kymo::ErrorStatus typeAxis(int k, const KyGeVector3d& v);
  bool setIf(unsigned bit, Kymo::ErrorStatus es);

  KyGeVector3d mAxes[3];
  std::unique_ptr<KyGePlane> mPlane;
  KyGeVector3d mA, mB, mN;
  std::unique_ptr<KyGeLine3d> mFirstLine;
  std::unique_ptr<KyGeLine3d> mSecondLine;
  unsigned mState = 0;
  int mPlaneAxis = 0;
  int mFirstAxis = 0;
  int mSecondAxis = 0;
};
