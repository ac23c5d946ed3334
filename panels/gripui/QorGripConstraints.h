// QorGripConstraints.h - the cursor-driven grip constraints: a dragged grip
// kept in a plane, on a line, a ray, a segment, a circle or a path, or at one
// of a list of distances, with the guides that show the user why the grip
// stands where it stands.
//
// Notation in the comments: R the raw cursor point, B the grip's base point,
// Q the grip's current point. Geometry that hangs on B is built only once the
// grip has a base point; until then constrainPoint answers eInvalidInput.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "KyGeCircArc3d.h"
#include "KyGeCompositeCurve3d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"
#include "KyGeRay3d.h"
#include "KyWinGdiTypes.h"
#include "QorGripConstraint.h"

class KyGeMatrix3d;
class QorCursorBadgeScope;
class QorGeCompCurve2d;

/// The angle (0 to 2 pi) of the vector in the plane spanned by the reference
/// and the reference turned by pi/2 about the normal.
double qorAngleInPlane(const KyGeVector3d& reference, const KyGeVector3d& normal,
                       const KyGeVector3d& vector);
/// The arc about the centre from centre + from to centre + to (vectors of one
/// length), the shorter way round; nothing when they coincide, nor, with
/// `skipNoTurn`, within 1e-8 of no turn.
void qorDrawTurnArc(QorStreamKymo* stream, const KyGePoint3d& centre, const KyGeVector3d& normal,
                    const KyGeVector3d& from, const KyGeVector3d& to, bool skipNoTurn);
/// About a pivot O: the arc swept from B to Q at the larger of their radii
/// and the radial line from the nearer of them out to that radius.
void qorDrawPivotGuides(QorStreamKymo* stream, const KyGePoint3d& pivot, const KyGeVector3d& normal,
                        const KyGePoint3d& b, const KyGePoint3d& q, bool sweptArc, bool radialLine);

/// A constraint that shows a badge beside the cursor while it holds the grip
/// at a limit (the ray's origin, a segment's end).
class QorGripConstraintCursorBased : public QorGripConstraint {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstraintCursorBased)
  /// Badge hidden, its bitmap not loaded yet.
  explicit QorGripConstraintCursorBased(QorGrip* grip);
  ~QorGripConstraintCursorBased() override;

  /// Only while the grip manager's "Use Cursor Bitmaps" is on; the bitmap
  /// loads once per constraint.
  void showCursorBadge();
  /// Takes the badge off the cursor (the host's earlier bitmap comes back).
  Kymo::ErrorStatus hideCursorBadge();
  bool isCursorBadgeShown() const { return mBadgeShown; }
  /// The badge goes and the host's bitmap is cleared, whatever the setting
  /// says now: it may have been switched off during the drag.
  void onEndDrag() override;

protected:
  /// Pushes the highlighted traits and shows the badge, or the normal traits
  /// and hides it; the caller restores the traits.
  void applyLimitTraits(QorStreamKymo* stream, bool atLimit);

private:
  HBITMAP mBitmap = nullptr;
  bool mBadgeShown = false;
  bool mBitmapLoaded = false;
  std::unique_ptr<QorCursorBadgeScope> mBadge;
};

/// Keeps the grip in the plane through B; the cursor is projected onto it.
class QorGripConstrainToPlane : public QorGripConstraintCursorBased {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToPlane)
  /// A zero normal means world Z.
  QorGripConstrainToPlane(QorGrip* grip, const KyGeVector3d& normal);
  /// The plane spanned by the two vectors.
  QorGripConstrainToPlane(QorGrip* grip, const KyGeVector3d& first, const KyGeVector3d& second);

  /// eInvalidInput (point untouched) when the projection direction runs
  /// along the plane and R is off it.
  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  /// The line from R to Q while R is off the plane; the line from Q to B.
  void draw(QorStreamKymo* stream) override;
  /// The plane's coordinate system; untouched without a plane.
  void getCoordSystem(KyGePoint3d& origin, KyGeVector3d& xAxis, KyGeVector3d& yAxis) const;
  /// Zero projects perpendicularly onto the plane.
  const KyGeVector3d& projectionDirection() const { return mProjection; }
  void setProjectionDirection(const KyGeVector3d& direction) { mProjection = direction; }
  const KyGeVector3d& normal() const { return mNormal; }

protected:
  bool mDrawCursorLine = true;
  bool mDrawGripLine = true;
  KyGeVector3d mNormal;
  std::unique_ptr<KyGePlane> mPlane;

private:
  void build();
  KyGeVector3d mProjection;
};

/// A plane constraint for a grip that turns an object's straight or curved
/// edges about a pivot: the guides show the turn swept from B to Q.
class QorGripConstrainLinearCurvesToPlane : public QorGripConstrainToPlane {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainLinearCurvesToPlane)
  QorGripConstrainLinearCurvesToPlane(QorGrip* grip, const KyGeVector3d& normal,
                                      const KyGePoint3d& pivot);
  QorGripConstrainLinearCurvesToPlane(QorGrip* grip, const KyGeVector3d& first,
                                      const KyGeVector3d& second, const KyGePoint3d& pivot);

  /// The grip's axes turned about the pivot with the drag; eDegenerateGeometry
  /// (axes untouched) when B or Q lies on the pivot.
  Kymo::ErrorStatus getGripAxes(KyGeVector3d& xAxis, KyGeVector3d& yAxis) const override;
  /// The line from R to Q while R is off the plane, the swept arc and the
  /// radial line about the pivot; no line back to B.
  void draw(QorStreamKymo* stream) override;
  const KyGePoint3d& pivot() const { return mPivot; }

private:
  bool mDrawSweptArc = true;
  bool mDrawRadialLine = true;
  KyGePoint3d mPivot;
};

/// Keeps the grip on the line through B; with a plane normal the cursor is
/// first brought onto that plane.
class QorGripConstrainToLine : public QorGripConstraintCursorBased {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToLine)
  /// A zero direction means world X.
  QorGripConstrainToLine(QorGrip* grip, const KyGeVector3d& direction);
  /// A zero normal is made up, perpendicular to the direction.
  QorGripConstrainToLine(QorGrip* grip, const KyGeVector3d& direction,
                         const KyGeVector3d& planeNormal);

  /// eInvalidInput (point untouched) when the projection direction runs
  /// along the plane and R is off it.
  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  void draw(QorStreamKymo* stream) override;
  const KyGeVector3d& projectionDirection() const { return mProjection; }
  void setProjectionDirection(const KyGeVector3d& direction) { mProjection = direction; }
  const KyGeVector3d& direction() const { return mDirection; }
  /// Null without a plane.
  const KyGeVector3d* planeNormal() const { return mPlaneNormal ? &*mPlaneNormal : nullptr; }

private:
  void build();
  /// R brought onto the plane, when there is one and R is off it; none when
  /// the projection direction runs along the plane.
  std::optional<KyGePoint3d> cursorOnPlane() const;
  bool mDrawPlaneLine = true;
  bool mDrawCursorLine = true;
  bool mDrawGripLine = true;
  KyGeVector3d mDirection;
  std::optional<KyGeVector3d> mPlaneNormal;
  std::unique_ptr<KyGeLine3d> mLine;
  std::unique_ptr<KyGePlane> mPlane;
  KyGeVector3d mProjection;
};

/// What the ray and the segment share: the cursor brought onto an optional
/// plane that holds the direction, the foot on the full line and the guides
/// from the cursor through that foot to the constrained point.
class QorGripConstrainToLinear : public QorGripConstraintCursorBased {
public:
  /// The second direction follows a new X axis that runs the constraint's way:
  /// it becomes direction × the new Y axis (used when the geometry is next built).
  void setGripAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis) override;
  void draw(QorStreamKymo* stream) override;
  /// Unit length once built.
  const KyGeVector3d& direction() const { return mDirection; }
  const KyGePoint3d& lastConstrainedPoint() const { return mLast; }
  const KyGePoint3d& projectedCursorPoint() const { return mProjected; }
  const std::optional<KyGeVector3d>& secondDirection() const { return mSecond; }
  /// The line from the constrained point back to B; off unless switched on
  /// after the geometry is built.
  void setDrawGripLine(bool draw) { mDrawGripLine = draw; }

protected:
  QorGripConstrainToLinear(QorGrip* grip, const KyGePoint3d& start, const KyGeVector3d& direction,
                           std::optional<KyGeVector3d> second);
  /// The plane from the second direction; false for a zero direction.
  bool buildLine();
  /// The projected cursor point, the foot and the nearest point of the
  /// bounded carrier; false when nothing is built.
  bool constrainOnto(const KyGeLinearEnt3d& carrier, KyGePoint3d& point);
  virtual bool isAtLimit() const = 0;
  void setDirection(const KyGeVector3d& direction) { mDirection = direction; }
  std::unique_ptr<KyGeLine3d>& fullLine() { return mLine; }

  bool mDrawPlaneLine = true;
  bool mDrawCursorLine = true;
  bool mDrawGripLine = false;
  KyGePoint3d mStart;

private:
  KyGePoint3d mProjected;
  KyGePoint3d mFoot;
  KyGeVector3d mDirection;
  std::optional<KyGeVector3d> mSecond;
  std::unique_ptr<KyGeLine3d> mLine;
  std::unique_ptr<KyGePlane> mPlane;
  KyGePoint3d mLast = KyGePoint3d::kOrigin;
};

/// Keeps the grip on the ray from the origin; a cursor behind the origin
/// gives B, not the origin, so the grip never lands on the ray's start.
class QorGripConstrainToLineRay : public QorGripConstrainToLinear {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToLineRay)
  QorGripConstrainToLineRay(QorGrip* grip, const KyGePoint3d& origin,
                            const KyGeVector3d& direction);
  /// The cursor is brought onto the plane through B that holds the direction
  /// and is perpendicular to the plane of both; none when they are parallel.
  QorGripConstrainToLineRay(QorGrip* grip, const KyGePoint3d& origin, const KyGeVector3d& direction,
                            const KyGeVector3d& secondDirection);

  /// eDegenerateGeometry for a zero direction.
  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  const KyGePoint3d& origin() const { return mStart; }

protected:
  bool isAtLimit() const override;

private:
  void build();
  bool mOriginReturnsToGrip = true;
  std::unique_ptr<KyGeRay3d> mRay;
};

/// Keeps the grip on the segment; a cursor beyond either end gives B.
class QorGripConstrainToLineSegment : public QorGripConstrainToLinear {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToLineSegment)
  /// Equal ends make a unit segment along world X.
  QorGripConstrainToLineSegment(QorGrip* grip, const KyGePoint3d& start, const KyGePoint3d& end);
  QorGripConstrainToLineSegment(QorGrip* grip, const KyGePoint3d& start, const KyGePoint3d& end,
                                const KyGeVector3d& secondDirection);

  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  const KyGePoint3d& startPoint() const { return mStart; }
  const KyGePoint3d& endPoint() const { return mEnd; }
  /// Whether a point that reaches the start or the end falls back to the
  /// grip's point (both on after construction); off, the grip may reach it.
  void setEndsReturnToGrip(bool start, bool end)
  {
    mStartReturnsToGrip = start;
    mEndReturnsToGrip = end;
  }

protected:
  bool isAtLimit() const override;

private:
  void build();
  KyGePoint3d mEnd;
  bool mStartReturnsToGrip = true;
  bool mEndReturnsToGrip = true;
  std::unique_ptr<KyGeLineSeg3d> mSegment;
};

/// The allowed distances of a by-values constraint and their marks.
class QorGripDistanceMarks {
public:
  /// Kept as absolute values; the sign only chooses the mark: full length
  /// for a distance given zero or positive, half length for a negative one.
  explicit QorGripDistanceMarks(const std::vector<double>& distances);
  /// The allowed distance nearest to d, the earlier one on ties; false for an
  /// empty list.
  bool nearest(double d, double& value) const;
  /// Both mark offsets; the marks stand across the direction in the plane.
  void setMarkOffset(double offset, const KyGeVector3d& direction, const KyGeVector3d& second);
  void setMarkOffsets(double first, double second, const KyGeVector3d& markDirection);
  /// Adds the shift to every allowed distance.
  void shiftDistances(double shift);
  /// How long each mark is drawn (6 until set).
  void setMarkLength(double length) { mMarkLength = length; }
  double markLength() const { return mMarkLength; }
  /// One pair of marks at each distance from the origin along the direction.
  void drawMarks(QorStreamKymo* stream, const KyGePoint3d& origin,
                 const KyGeVector3d& direction) const;
  const std::vector<double>& distances() const { return mDistances; }
  double valueShift() const { return mShift; }
  const KyGeVector3d& markDirection() const { return mMarkDirection; }

private:
  bool mDrawMarks = true;
  double mMarkLength = 6.0;
  double mFirstOffset = 0.0;
  double mSecondOffset = 0.0;
  double mShift = 0.0;
  std::vector<double> mDistances;
  KyGeVector3d mMarkDirection;
  std::vector<char> mSigns;
};

/// A ray constraint that snaps to the nearest allowed distance from the origin.
class QorGripConstrainToLineRayByValues : public QorGripConstrainToLineRay {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToLineRayByValues)
  QorGripConstrainToLineRayByValues(QorGrip* grip, const KyGePoint3d& origin,
                                    const KyGeVector3d& direction,
                                    const KyGeVector3d& secondDirection,
                                    const std::vector<double>& distances);
  /// The ray's failure, or eInvalidInput for an empty list.
  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  void draw(QorStreamKymo* stream) override;
  void setMarkOffset(double offset);
  void setMarkOffsets(double first, double second, const KyGeVector3d& markDirection)
  {
    mMarks.setMarkOffsets(first, second, markDirection);
  }
  void shiftDistances(double shift) { mMarks.shiftDistances(shift); }
  void setMarkLength(double length) { mMarks.setMarkLength(length); }
  const QorGripDistanceMarks& marks() const { return mMarks; }

private:
  bool mDrawPerpendicular = true;
  QorGripDistanceMarks mMarks;
};

/// A segment constraint that snaps to the nearest allowed distance from the start.
class QorGripConstrainToLineSegmentByValues : public QorGripConstrainToLineSegment {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToLineSegmentByValues)
  QorGripConstrainToLineSegmentByValues(QorGrip* grip, const KyGePoint3d& start,
                                        const KyGePoint3d& end, const KyGeVector3d& secondDirection,
                                        const std::vector<double>& distances);
  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  void draw(QorStreamKymo* stream) override;
  void setMarkOffset(double offset);
  void setMarkOffsets(double first, double second, const KyGeVector3d& markDirection)
  {
    mMarks.setMarkOffsets(first, second, markDirection);
  }
  void shiftDistances(double shift) { mMarks.shiftDistances(shift); }
  void setMarkLength(double length) { mMarks.setMarkLength(length); }
  const QorGripDistanceMarks& marks() const { return mMarks; }

private:
  bool mDrawPerpendicular = true;
  QorGripDistanceMarks mMarks;
};

/// Keeps the grip on the circle about the centre through B.
class QorGripConstrainToCircle : public QorGripConstraintCursorBased {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToCircle)
  /// A zero normal means world Z; a centre on B moves to the world origin,
  /// or to (1, 0, 0) when B is the origin.
  QorGripConstrainToCircle(QorGrip* grip, const KyGePoint3d& centre, const KyGeVector3d& normal);

  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  /// The grip's axes turned with the drag about the centre; eDegenerateGeometry
  /// (axes untouched) when B or Q lies on the centre.
  Kymo::ErrorStatus getGripAxes(KyGeVector3d& xAxis, KyGeVector3d& yAxis) const override;
  /// A full circle is never highlighted; an arc is at either end.
  void draw(QorStreamKymo* stream) override;
  const KyGePoint3d& centre() const { return mCentre; }
  const KyGeVector3d& normal() const { return mNormal; }
  /// The arc about the centre swept from B to Q; off by default.
  void setDrawSweptArc(bool draw) { mDrawSweptArc = draw; }

protected:
  /// The full circle through B about the centre (moved off B when on it).
  void buildFullCircle();
  bool mDrawSweptArc = false;
  bool mDrawRadiusLine = true;
  bool mDrawCursorLine = true;
  bool mDrawPlaneLine = true;
  KyGePoint3d mCentre;
  KyGeVector3d mNormal;
  std::unique_ptr<KyGeCircArc3d> mCircle;
  KyGePlane mPlane;

private:
  /// Built again on a move while the circle is missing.
  virtual void build();
};

/// Keeps the grip on the arc through three points; the grip stops at the
/// arc's ends. Three points that make no arc (two equal, or all on one
/// line) leave no geometry: constrainPoint then answers eInvalidInput.
class QorGripConstrainToCircleSegment : public QorGripConstrainToCircle {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToCircleSegment)
  QorGripConstrainToCircleSegment(QorGrip* grip, const KyGePoint3d& first,
                                  const KyGePoint3d& second, const KyGePoint3d& third);

private:
  void build() override;
  std::optional<KyGeCircArc3d> mArc;
};

/// Lets the grip move freely in the plane through B while its guides show
/// the radius and the turn about a centre from a reference direction.
class QorGripConstrainToRadialRay : public QorGripConstraintCursorBased {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToRadialRay)
  /// A zero reference direction or normal, or the two parallel, leave no
  /// plane: constrainPoint then answers eInvalidInput.
  QorGripConstrainToRadialRay(QorGrip* grip, const KyGePoint3d& centre,
                              const KyGeVector3d& referenceDirection, const KyGeVector3d& normal);

  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  /// The grip's axes turned about the centre with the drag; eDegenerateGeometry
  /// (axes untouched) when B or Q lies on the centre or there is no normal.
  Kymo::ErrorStatus getGripAxes(KyGeVector3d& xAxis, KyGeVector3d& yAxis) const override;
  void draw(QorStreamKymo* stream) override;
  const KyGePoint3d& centre() const { return mCentre; }

private:
  void build();
  bool mDrawReferenceArc = true;
  bool mDrawPlaneLine = true;
  bool mDrawCentreLine = true;
  bool mDrawReferenceLine = true;
  bool mDrawSweptArc = true;
  bool mDrawRadialExtension = true;
  KyGePoint3d mCentre;
  KyGeVector3d mReference;
  KyGeVector3d mNormal;
  std::unique_ptr<KyGePlane> mPlane;
};

/// Keeps the grip on a path of lines and arcs (nearest point), optionally
/// running on past either end along the end's tangent.
class QorGripConstrainToPolyline : public QorGripConstraintCursorBased {
public:
  KYRX_DECLARE_MEMBERS(QorGripConstrainToPolyline)
  /// The path's lines and arcs placed by the transform; other kinds of
  /// segment are left out. No piece at all leaves no path.
  QorGripConstrainToPolyline(QorGrip* grip, const QorGeCompCurve2d& path,
                             const KyGeMatrix3d& transform, bool extendAtStart, bool extendAtEnd);

  /// eInvalidInput without a path.
  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override;
  void draw(QorStreamKymo* stream) override;
  bool hasPath() const { return mPath != nullptr; }
  /// The line from Q back to B; off by default.
  void setDrawGripLine(bool draw) { mDrawGripLine = draw; }

private:
  void build();
  bool mDrawPlaneLine = true;
  bool mDrawCursorLine = true;
  bool mDrawGripLine = false;
  std::unique_ptr<KyGeCompositeCurve3d> mPath;
  KyGeVector3d mNormal;
  KyGePoint3d mProjected;
  std::unique_ptr<KyGePlane> mPlane;
  KyGePoint3d mStartPoint;
  KyGePoint3d mEndPoint;
  bool mExtendAtStart;
  bool mExtendAtEnd;
  KyGeVector3d mStartTangent;
  KyGeVector3d mEndTangent;
};
