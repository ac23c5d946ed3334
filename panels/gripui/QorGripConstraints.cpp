// QorGripConstraints.cpp - the cursor-driven grip constraints.
#include "QorGripConstraints.h"

#include <algorithm>
#include <cmath>

#include "KyAfxModule.h"
#include "KyEdUi.h"
#include "KyGeInterval.h"
#include "KyGeMatrix3d.h"
#include "KyWinDialog.h"
#include "KyWinGdi.h"
#include "KyWinResources.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorCursorBadge.h"
#include "QorGeCompCurve2d.h"
#include "QorGeCurveSampling.h"
#include "QorGeSegment2d.h"
#include "QorGrip.h"
#include "QorGripManager.h"
#include "QorPanelsApp.h"
#include "QorStreamKymo.h"

// Turns the raw cursor position of a grip drag into a point on a plane, line, ray, segment,
// circle, arc or path, and draws the guide lines that show how it got there. The constructors
// build their geometry at once if the grip already has its grip point; otherwise constrainPoint
// tries the build again, and reports an error status when there is still nothing to constrain to.
// constrainPoint reads the input point and writes the result, and draw then compares the input
// point, the grip point and the grip's current point. Several classes keep intermediate points
// from constrainPoint for draw, so a draw reflects the constraint that ran before it. The limited
// shapes also switch a cursor badge on and off from draw, and onEndDrag takes it away.
KYRX_DEFINE_MEMBERS(QorGripConstraintCursorBased, QorGripConstraint, 0, nullptr)
QOR_CLASS_INFO(QorGripConstraintCursorBased, QorGripConstraint, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToPlane, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToPlane, QorGripConstraintCursorBased, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainLinearCurvesToPlane, QorGripConstrainToPlane, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainLinearCurvesToPlane, QorGripConstrainToPlane, gQorPanelsModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToLine, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToLine, QorGripConstraintCursorBased, gQorPanelsModule, -1, -1);
// The parent registered here is QorGripConstraintCursorBased although the C++ constructor goes
// through QorGripConstrainToLinear. That intermediate class has no entry in this list, so the
// runtime class tree steps over it, here and for the line segment.
KYRX_DEFINE_MEMBERS(QorGripConstrainToLineRay, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToLineRay, QorGripConstraintCursorBased, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToLineRayByValues, QorGripConstrainToLineRay, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToLineRayByValues, QorGripConstrainToLineRay, gQorPanelsModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToLineSegment, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToLineSegment, QorGripConstraintCursorBased, gQorPanelsModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToLineSegmentByValues, QorGripConstrainToLineSegment, 0,
                    nullptr)
QOR_CLASS_INFO(QorGripConstrainToLineSegmentByValues, QorGripConstrainToLineSegment,
               gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToCircle, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToCircle, QorGripConstraintCursorBased, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToCircleSegment, QorGripConstrainToCircle, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToCircleSegment, QorGripConstrainToCircle, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToRadialRay, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToRadialRay, QorGripConstraintCursorBased, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripConstrainToPolyline, QorGripConstraintCursorBased, 0, nullptr)
QOR_CLASS_INFO(QorGripConstrainToPolyline, QorGripConstraintCursorBased, gQorPanelsModule, -1, -1);

namespace {

// Resource id of the badge bitmap, looked up in the module that showCursorBadge makes current.
constexpr unsigned kConstraintBadgeBitmap = 22721;
constexpr double kConstraintPi = 3.14159265358979323846;

/// The point dropped perpendicularly onto the plane.
KyGePoint3d constraintOntoPlane(const KyGePlane& plane, const KyGePoint3d& point)
{
  // A point that already counts as on the plane is handed back unchanged, so its coordinates pick
  // up no rounding from a needless projection.
  return plane.isOn(point) ? point : plane.closestPointTo(point);
}

/// The point moved along the direction onto the plane (perpendicularly for a
/// zero direction); none when the direction runs along the plane, which a
/// point off the plane then never reaches.
std::optional<KyGePoint3d> constraintAlongOntoPlane(const KyGePlane& plane,
                                                    const KyGePoint3d& point,
                                                    const KyGeVector3d& direction)
{
  // An unset projection direction arrives as a zero vector and means the perpendicular drop.
  if (direction.isZeroLength())
    return constraintOntoPlane(plane, point);
  // This test comes before the projection so that a point on the plane succeeds even when the
  // direction runs along the plane.
  if (plane.isOn(point))
    return point;
  const KyGePoint3d moved = point.project(plane, direction);
  // The projection gives no status of its own here, so the result is tested instead: a point that
  // did not land on the plane means the direction could not reach it.
  if (!plane.isOn(moved))
    return std::nullopt;
  return moved;
}

/// The point on the segment a-b nearest to p; a for a segment of no length.
KyGePoint3d constraintNearestOnSegment(const KyGePoint3d& a, const KyGePoint3d& b,
                                       const KyGePoint3d& p)
{
  const KyGeVector3d ab = b - a;
  const double lengthSqrd = ab.lengthSqrd();
  // Guards the division below; with a and b equal there is no direction to measure along.
  if (lengthSqrd <= 0.0)
    return a;
  // The clamp keeps the result between the two ends. With a at (0,0,0), b at (10,0,0) and p at
  // (14,3,0), the quotient is 140 / 100 = 1.4, which becomes 1 and gives b.
  const double t = std::clamp((p - a).dotProduct(ab) / lengthSqrd, 0.0, 1.0);
  return a + ab * t;
}

// Draws nothing when both ends coincide, so the draw methods can pass points that may have fallen
// together without testing them first.
void constraintLine(QorStreamKymo* stream, const KyGePoint3d& from, const KyGePoint3d& to)
{
  if (from != to)
    stream->linePrimitive(from, to);
}

/// An angle from 0 to 2 pi turned into -pi to pi.
double constraintSigned(double angle)
{
  // Three quarters of a turn, 3 pi / 2, becomes -pi / 2, while exactly pi stays pi. qorDrawTurnArc
  // relies on this to take the shorter way round.
  return angle > kConstraintPi ? angle - 2.0 * kConstraintPi : angle;
}

/// The grip's base axes turned about the centre by the angle the drag swept
/// from B to Q, so that the glyph turns with the drag.
Kymo::ErrorStatus constraintTurnedAxes(const QorGrip& grip, const KyGePoint3d& centre,
                                       const KyGeVector3d& normal, KyGeVector3d& xAxis,
                                       KyGeVector3d& yAxis)
{
  const KyGeVector3d g = grip.gripPoint() - centre;
  const KyGeVector3d c = grip.currentPoint() - centre;
  // The angle is undefined if the grip point or the current point sits on the centre, or if there
  // is no normal. The axes are left unwritten in that case, so callers must check the status
  // before using them.
  if (g.isZeroLength() || c.isZeroLength() || normal.isZeroLength())
    return Kymo::eDegenerateGeometry;
  const KyGeVector3d n = normal.normal();
  // The angle runs from 0 to 2 pi, and a turn the other way comes out as its complement, which
  // rotates the axes to the same place.
  const double a = qorAngleInPlane(g, n, c);
  xAxis = grip.xAxis().normal();
  yAxis = grip.yAxis().normal();
  xAxis.rotateBy(a, n);
  yAxis.rotateBy(a, n);
  return Kymo::eOk;
}

} // namespace

// Measures the angle counterclockwise about the normal, from 0 up to 2 pi. The reference must be
// perpendicular to the normal, so that u and w form a unit pair in the plane; the vector's length
// and its part along the normal then drop out of the atan2. With reference X, normal Z and vector
// (0,-2,0), w is Y, atan2(-2, 0) gives -pi / 2, and adding 2 pi gives 3 pi / 2.
double qorAngleInPlane(const KyGeVector3d& reference, const KyGeVector3d& normal,
                       const KyGeVector3d& vector)
{
  const KyGeVector3d u = reference.normal();
  const KyGeVector3d w = normal.normal().crossProduct(u);
  double a = std::atan2(vector.dotProduct(w), vector.dotProduct(u));
  if (a < 0.0)
    a += 2.0 * kConstraintPi;
  return a;
}

// Draws the arc from centre + from to centre + to by the shorter way round. The two vectors must
// have the same length for the arc to be centred on the given centre, since it is fitted through
// three points and not built from a radius.
void qorDrawTurnArc(QorStreamKymo* stream, const KyGePoint3d& centre, const KyGeVector3d& normal,
                    const KyGeVector3d& from, const KyGeVector3d& to, bool skipNoTurn)
{
  if (from.isZeroLength() || to.isZeroLength() || from == to)
    return;
  // A sweep of 270 degrees becomes -90 degrees, so the middle point below lies at -45 degrees and
  // the arc covers the short side. Without the signed angle the middle point would fall on the far
  // side of the circle.
  const double a = constraintSigned(qorAngleInPlane(from, normal, to));
  if (skipNoTurn && (std::fabs(a) <= 1e-8 || std::fabs(a - 2.0 * kConstraintPi) <= 1e-8))
    return;
  // The middle point settles which of the two possible arcs is meant. It is also what makes a half
  // turn drawable, because two opposite ends alone do not fix a plane.
  KyGeVector3d middle = from;
  middle.rotateBy(a / 2.0, normal.normal());
  KyGeCircArc3d arc;
  if (arc.set(centre + from, centre + middle, centre + to) == Kymo::eOk)
    stream->circArcPrimitive(arc);
}

// Shows a drag about a pivot as a turn plus a change of radius. If b is 5 from the pivot and q is
// 8, r is 8: the arc runs at radius 8 between the two bearings, and the radial line carries b out
// from 5 to 8 to meet it.
void qorDrawPivotGuides(QorStreamKymo* stream, const KyGePoint3d& pivot, const KyGeVector3d& normal,
                        const KyGePoint3d& b, const KyGePoint3d& q, bool sweptArc, bool radialLine)
{
  const KyGeVector3d g = b - pivot, c = q - pivot;
  if (g.isZeroLength() || c.isZeroLength())
    return;
  // Both ends at the larger radius: the arc then is one about the pivot.
  const double r = std::max(g.length(), c.length());
  if (sweptArc)
    qorDrawTurnArc(stream, pivot, normal, g.normal() * r, c.normal() * r, true);
  // Only the end nearer to the pivot needs a line, as the other one already lies at radius r. At
  // equal radii the line has no length and constraintLine drops it.
  if (radialLine && q != b) {
    const KyGePoint3d nearer = c.length() < g.length() ? q : b;
    constraintLine(stream, nearer, pivot + (nearer - pivot).normal() * r);
  }
}

// ---------------------------------------------------------------------------

QorGripConstraintCursorBased::QorGripConstraintCursorBased(QorGrip* grip) : QorGripConstraint(grip)
{
}

// The bitmap handle is owned here, so it is released with DeleteObject once nothing shows it.
QorGripConstraintCursorBased::~QorGripConstraintCursorBased()
{
  // The badge leaves the cursor before its bitmap is freed.
  mBadge.reset();
  if (mBitmap)
    DeleteObject(mBitmap);
}

// Puts the badge on the cursor if the grip manager exists and allows cursor bitmaps. It is reached
// from draw and so runs again on redraws; the two flags keep it from reloading the bitmap or
// stacking a second badge.
void QorGripConstraintCursorBased::showCursorBadge()
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorGripManager* manager = services ? services->gripManager() : nullptr;
  if (!manager || !manager->useCursorBitmaps())
    return;
  if (!mBitmapLoaded) {
    // The module state has to be switched before AfxGetResourceHandle is called, because that
    // handle decides which module's resources LoadBitmap searches. The macro restores the former
    // state when this block ends.
    AFX_MANAGE_STATE(kyAfxModuleState("QorPanels40"));
    mBitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(kConstraintBadgeBitmap)));
    // Set whether or not LoadBitmap found the resource, so a failed load is not tried again on
    // each redraw.
    mBitmapLoaded = true;
  }
  if (mBadgeShown)
    return;
  mBadge = std::make_unique<QorCursorBadgeScope>(mBitmap);
  mBadgeShown = true;
}

// Destroying the badge scope ends the badge, while the loaded bitmap stays for the next time.
// Calling this with no badge shown does nothing and still returns eOk.
Kymo::ErrorStatus QorGripConstraintCursorBased::hideCursorBadge()
{
  if (mBadgeShown)
    mBadge.reset();
  mBadgeShown = false;
  return Kymo::eOk;
}

// The badge is otherwise only changed while drawing, so a drag that ends at a limit would leave it
// on the cursor without this call.
void QorGripConstraintCursorBased::onEndDrag()
{
  hideCursorBadge();
  kyedSetSupplementalCursorBitmap(nullptr);
}

// Chooses trait set 1 at a limit and 0 elsewhere, and keeps the badge in step with it. The caller
// has to finish with restoreTraits, as after a plain applyTraits.
void QorGripConstraintCursorBased::applyLimitTraits(QorStreamKymo* stream, bool atLimit)
{
  applyTraits(stream, atLimit ? 1 : 0);
  if (atLimit)
    showCursorBadge();
  else
    hideCursorBadge();
}

// ---------------------------------------------------------------------------

QorGripConstrainToPlane::QorGripConstrainToPlane(QorGrip* grip, const KyGeVector3d& normal)
    : QorGripConstraintCursorBased(grip), mNormal(normal)
{
  build();
}

// Two parallel directions give a zero cross product, which build replaces with world Z.
QorGripConstrainToPlane::QorGripConstrainToPlane(QorGrip* grip, const KyGeVector3d& first,
                                                 const KyGeVector3d& second)
    : QorGripConstrainToPlane(grip, first.crossProduct(second))
{
}

// The plane passes through the grip point, so without one no plane is made and constrainPoint
// calls this again later. Each run also turns both guide lines on, so guide flags should be set
// after the plane exists.
void QorGripConstrainToPlane::build()
{
  if (mNormal.isZeroLength())
    mNormal = KyGeVector3d::kZAxis;
  mDrawCursorLine = mDrawGripLine = true;
  if (grip() && grip()->hasGripPoint())
    mPlane = std::make_unique<KyGePlane>(grip()->gripPoint(), mNormal);
}

Kymo::ErrorStatus QorGripConstrainToPlane::constrainPoint(KyGePoint3d& point)
{
  if (!mPlane)
    build();
  if (!mPlane)
    return Kymo::eInvalidInput;
  // A projection direction that runs along the plane yields no point, and the caller's point is
  // then left as it was.
  const std::optional<KyGePoint3d> moved =
      constraintAlongOntoPlane(*mPlane, inputPointValue(), mProjection);
  if (!moved)
    return Kymo::eInvalidInput;
  point = *moved;
  return Kymo::eOk;
}

// The cursor still at the grip point means nothing has been dragged, so no guides are drawn. The
// early return comes before applyTraits, which keeps that call paired with restoreTraits.
void QorGripConstrainToPlane::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  if (!mPlane || r == grip()->gripPoint())
    return;
  applyTraits(stream, 0);
  if (mDrawCursorLine && !mPlane->isOn(r))
    constraintLine(stream, r, grip()->currentPoint());
  if (mDrawGripLine)
    constraintLine(stream, grip()->currentPoint(), grip()->gripPoint());
  restoreTraits(stream);
}

// Leaves all three outputs untouched when there is no plane yet, so the caller should give them
// values beforehand.
void QorGripConstrainToPlane::getCoordSystem(KyGePoint3d& origin, KyGeVector3d& xAxis,
                                             KyGeVector3d& yAxis) const
{
  if (mPlane)
    mPlane->getCoordSystem(origin, xAxis, yAxis);
}

// ---------------------------------------------------------------------------

QorGripConstrainLinearCurvesToPlane::QorGripConstrainLinearCurvesToPlane(QorGrip* grip,
                                                                         const KyGeVector3d& normal,
                                                                         const KyGePoint3d& pivot)
    : QorGripConstrainToPlane(grip, normal), mPivot(pivot)
{
}

QorGripConstrainLinearCurvesToPlane::QorGripConstrainLinearCurvesToPlane(QorGrip* grip,
                                                                         const KyGeVector3d& first,
                                                                         const KyGeVector3d& second,
                                                                         const KyGePoint3d& pivot)
    : QorGripConstrainToPlane(grip, first, second), mPivot(pivot)
{
}

// The constrained point itself comes from the plane constraint; the pivot serves only this turn of
// the glyph and the guides in draw.
Kymo::ErrorStatus QorGripConstrainLinearCurvesToPlane::getGripAxes(KyGeVector3d& xAxis,
                                                                   KyGeVector3d& yAxis) const
{
  return constraintTurnedAxes(*grip(), mPivot, mNormal, xAxis, yAxis);
}

void QorGripConstrainLinearCurvesToPlane::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  const KyGePoint3d& q = grip()->currentPoint();
  if (!mPlane || r == grip()->gripPoint())
    return;
  applyTraits(stream, 0);
  if (mDrawCursorLine && !mPlane->isOn(r))
    constraintLine(stream, r, q);
  qorDrawPivotGuides(stream, mPivot, mNormal, grip()->gripPoint(), q, mDrawSweptArc,
                     mDrawRadialLine);
  restoreTraits(stream);
}

// ---------------------------------------------------------------------------

QorGripConstrainToLine::QorGripConstrainToLine(QorGrip* grip, const KyGeVector3d& direction)
    : QorGripConstraintCursorBased(grip), mDirection(direction)
{
  build();
}

QorGripConstrainToLine::QorGripConstrainToLine(QorGrip* grip, const KyGeVector3d& direction,
                                               const KyGeVector3d& planeNormal)
    : QorGripConstraintCursorBased(grip), mDirection(direction), mPlaneNormal(planeNormal)
{
  build();
}

void QorGripConstrainToLine::build()
{
  // A line needs some direction, so a zero one becomes world X.
  if (mDirection.isZeroLength())
    mDirection = KyGeVector3d::kXAxis;
  // This applies only when a plane normal was passed and is zero; with no normal at all the cursor
  // is used without a plane. For direction X, the quarter turn about Y gives -Z, whose plane
  // contains the line.
  if (mPlaneNormal && mPlaneNormal->isZeroLength()) {
    // Turned about world Y, a direction along Y (either way) would stay
    // itself and make a plane across the line that pins the grip to B.
    *mPlaneNormal = mDirection;
    mPlaneNormal->rotateBy(kConstraintPi / 2.0, mDirection.isParallelTo(KyGeVector3d::kYAxis)
                                                    ? KyGeVector3d::kXAxis
                                                    : KyGeVector3d::kYAxis);
  }
  mDrawPlaneLine = mDrawCursorLine = mDrawGripLine = true;
  if (!grip() || !grip()->hasGripPoint())
    return;
  mLine = std::make_unique<KyGeLine3d>(grip()->gripPoint(), mDirection);
  if (mPlaneNormal)
    mPlane = std::make_unique<KyGePlane>(grip()->gripPoint(), *mPlaneNormal);
}

// Gives the raw input point when there is no plane, and nothing when the projection direction
// cannot reach the plane. constrainPoint turns the second case into eInvalidInput.
std::optional<KyGePoint3d> QorGripConstrainToLine::cursorOnPlane() const
{
  if (!mPlane)
    return inputPointValue();
  return constraintAlongOntoPlane(*mPlane, inputPointValue(), mProjection);
}

Kymo::ErrorStatus QorGripConstrainToLine::constrainPoint(KyGePoint3d& point)
{
  if (!mLine)
    build();
  if (!mLine)
    return Kymo::eInvalidInput;
  const std::optional<KyGePoint3d> cursor = cursorOnPlane();
  if (!cursor)
    return Kymo::eInvalidInput;
  // The cursor goes to the plane first and to the line second. With a slanted projection direction
  // this order matters, because the point reached on the plane decides where along the line the
  // grip ends up.
  point = mLine->closestPointTo(*cursor);
  return Kymo::eOk;
}

void QorGripConstrainToLine::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  if (!mLine || r == grip()->gripPoint())
    return;
  // The drawn guide always drops perpendicularly: it shows the plane, not the projection.
  const KyGePoint3d p = mPlane ? constraintOntoPlane(*mPlane, r) : r;
  applyTraits(stream, 0);
  if (mDrawPlaneLine)
    constraintLine(stream, r, p);
  if (mDrawCursorLine)
    constraintLine(stream, p, grip()->currentPoint());
  if (mDrawGripLine)
    constraintLine(stream, grip()->currentPoint(), grip()->gripPoint());
  restoreTraits(stream);
}

// ---------------------------------------------------------------------------

QorGripConstrainToLinear::QorGripConstrainToLinear(QorGrip* grip, const KyGePoint3d& start,
                                                   const KyGeVector3d& direction,
                                                   std::optional<KyGeVector3d> second)
    : QorGripConstraintCursorBased(grip), mStart(start), mProjected(start), mFoot(start),
      mDirection(direction), mSecond(second)
{
}

// Builds what the ray and the segment share: the full line through mStart and, if there is a
// usable second direction, a plane through the grip point. Returns false only for a zero
// direction. The guide flags are set here, so a derived constructor must change them after this
// has run.
bool QorGripConstrainToLinear::buildLine()
{
  mPlane.reset();
  mDrawPlaneLine = mDrawCursorLine = true;
  mDrawGripLine = false;
  if (mDirection.isZeroLength())
    return false;
  // The by-values classes multiply this direction by a distance, which is correct only at unit
  // length.
  mDirection.normalize();
  mLine = std::make_unique<KyGeLine3d>(mStart, mDirection);
  // A second direction that is missing, zero or parallel to the line fixes no plane. That is not a
  // failure: the cursor is then used as it stands.
  if (!mSecond || mSecond->isZeroLength() || mSecond->isParallelTo(mDirection))
    return true;
  // The double cross product below keeps only the part perpendicular to the line, with its sign
  // reversed. For direction X and a second direction along (1,1,0), the result lies along -Y. The
  // reversal does not change the plane, and the plane's normal is now at right angles to the line.
  mSecond->normalize();
  *mSecond = mDirection.crossProduct(mDirection.crossProduct(*mSecond));
  if (grip() && grip()->hasGripPoint())
    mPlane = std::make_unique<KyGePlane>(grip()->gripPoint(), *mSecond);
  return true;
}

// Constrains to the carrier, which may stop at an end, and also finds the foot on the endless
// line. For a segment from 0 to 10 along X and a cursor at (14,3,0), mFoot is (14,0,0) but mLast
// is (10,0,0). draw uses the difference to show that the cursor has run past the end.
bool QorGripConstrainToLinear::constrainOnto(const KyGeLinearEnt3d& carrier, KyGePoint3d& point)
{
  if (!mLine)
    return false;
  const KyGePoint3d& r = inputPointValue();
  mProjected = mPlane ? constraintOntoPlane(*mPlane, r) : r;
  point = carrier.closestPointTo(mProjected);
  mFoot = mLine->closestPointTo(mProjected);
  mLast = point;
  return true;
}

void QorGripConstrainToLinear::setGripAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis)
{
  // Only a glyph whose x axis points the same way as the line can redefine the second direction,
  // and only if one was given at the start.
  if (mSecond && xAxis.isCodirectionalTo(mDirection))
    *mSecond = mDirection.crossProduct(yAxis);
}

void QorGripConstrainToLinear::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  if (!mLine || r == grip()->gripPoint())
    return;
  // isAtLimit comes from the ray or segment class, so this one draw highlights whichever ends the
  // shape has.
  applyLimitTraits(stream, isAtLimit());
  if (mDrawPlaneLine)
    constraintLine(stream, r, mProjected);
  if (mDrawCursorLine && mFoot != mLast) {
    // The cursor lies beyond the ray's origin or a segment's end: the guide
    // runs through the foot on the full line.
    constraintLine(stream, mProjected, mFoot);
    constraintLine(stream, mFoot, mLast);
  } else if (mDrawCursorLine) {
    constraintLine(stream, mProjected, mLast);
  }
  // Uses mLast, the point on the carrier, and not the grip's current point, which a derived class
  // may have moved after constrainOnto recorded it.
  if (mDrawGripLine)
    constraintLine(stream, mLast, grip()->gripPoint());
  restoreTraits(stream);
}

// ---------------------------------------------------------------------------

QorGripConstrainToLineRay::QorGripConstrainToLineRay(QorGrip* grip, const KyGePoint3d& origin,
                                                     const KyGeVector3d& direction)
    : QorGripConstrainToLinear(grip, origin, direction, std::nullopt)
{
  build();
}

QorGripConstrainToLineRay::QorGripConstrainToLineRay(QorGrip* grip, const KyGePoint3d& origin,
                                                     const KyGeVector3d& direction,
                                                     const KyGeVector3d& secondDirection)
    : QorGripConstrainToLinear(grip, origin, direction, secondDirection)
{
  build();
}

void QorGripConstrainToLineRay::build()
{
  if (buildLine())
    mRay = std::make_unique<KyGeRay3d>(mStart, direction());
}

// Sends the point back to the grip point when it lands on the origin and mOriginReturnsToGrip is
// set. constrainOnto has already stored the origin in mLast by then.
Kymo::ErrorStatus QorGripConstrainToLineRay::constrainPoint(KyGePoint3d& point)
{
  // Nothing stands in for a missing direction: a ray without one has no points.
  if (direction().isZeroLength())
    return Kymo::eDegenerateGeometry;
  if (!mRay)
    build();
  if (!mRay || !constrainOnto(*mRay, point))
    return Kymo::eInvalidInput;
  if (mOriginReturnsToGrip && point.distanceTo(mStart) < KyGeContext::gTol.equalPoint())
    point = grip()->gripPoint();
  return Kymo::eOk;
}

// A ray has one end, so only its origin counts as a limit.
bool QorGripConstrainToLineRay::isAtLimit() const
{
  return lastConstrainedPoint() == mStart;
}

// ---------------------------------------------------------------------------

QorGripConstrainToLineSegment::QorGripConstrainToLineSegment(QorGrip* grip,
                                                             const KyGePoint3d& start,
                                                             const KyGePoint3d& end)
    : QorGripConstrainToLinear(grip, start, end - start, std::nullopt), mEnd(end)
{
  build();
}

QorGripConstrainToLineSegment::QorGripConstrainToLineSegment(QorGrip* grip,
                                                             const KyGePoint3d& start,
                                                             const KyGePoint3d& end,
                                                             const KyGeVector3d& secondDirection)
    : QorGripConstrainToLinear(grip, start, end - start, secondDirection), mEnd(end)
{
  build();
}

// Two equal ends get a segment one unit long along X, so a segment has a direction where a ray
// without one is refused. The direction is set again because the constructor passed on the
// difference of the original ends, which would be zero here.
void QorGripConstrainToLineSegment::build()
{
  if (mStart == mEnd)
    mEnd = mStart + KyGeVector3d::kXAxis;
  setDirection(mEnd - mStart);
  if (buildLine())
    mSegment = std::make_unique<KyGeLineSeg3d>(mStart, mEnd);
}

Kymo::ErrorStatus QorGripConstrainToLineSegment::constrainPoint(KyGePoint3d& point)
{
  if (!mSegment)
    build();
  if (!mSegment || !constrainOnto(*mSegment, point))
    return Kymo::eInvalidInput;
  // Each end has its own switch for returning to the grip point, and both use the global point
  // tolerance, so a result that is off by rounding still counts as the end.
  const double tol = KyGeContext::gTol.equalPoint();
  if (mStartReturnsToGrip && point.distanceTo(mStart) < tol)
    point = grip()->gripPoint();
  if (mEndReturnsToGrip && point.distanceTo(mEnd) < tol)
    point = grip()->gripPoint();
  return Kymo::eOk;
}

bool QorGripConstrainToLineSegment::isAtLimit() const
{
  return lastConstrainedPoint() == mStart || lastConstrainedPoint() == mEnd;
}

// ---------------------------------------------------------------------------

QorGripDistanceMarks::QorGripDistanceMarks(const std::vector<double>& distances)
{
  // The size and the sign are stored apart: 5 and -10 become distances 5 and 10 with signs 1 and
  // 0. Snapping uses only the sizes, and the sign only picks the mark's length and colour. Both
  // lists must keep the same length and order, as drawMarks reads them by one index.
  for (double d : distances) {
    mDistances.push_back(std::fabs(d));
    mSigns.push_back(d >= 0.0 ? 1 : 0);
  }
}

// Returns false with value untouched when there are no distances. The comparison is strict, so a
// tie keeps the earlier entry: for 5 and 10, a d of 7.5 gives 5.
bool QorGripDistanceMarks::nearest(double d, double& value) const
{
  if (mDistances.empty())
    return false;
  value = mDistances.front();
  for (double v : mDistances)
    if (std::fabs(d - v) < std::fabs(d - value))
      value = v;
  return true;
}

// Puts the marks across the line, at the same offset on both sides. The mark direction is the
// line's direction turned a quarter about second, so X with second Z gives Y.
void QorGripDistanceMarks::setMarkOffset(double offset, const KyGeVector3d& direction,
                                         const KyGeVector3d& second)
{
  mFirstOffset = mSecondOffset = offset;
  mMarkDirection = direction;
  mMarkDirection.rotateBy(kConstraintPi / 2.0, second);
}

// The first offset is measured along markDirection and the second against it. Both are multiplied
// by that vector, as is the mark length, so it should have unit length for them to be true
// distances.
void QorGripDistanceMarks::setMarkOffsets(double first, double second,
                                          const KyGeVector3d& markDirection)
{
  mFirstOffset = first;
  mSecondOffset = second;
  mMarkDirection = markDirection;
}

// The shift is added to the stored sizes and leaves the signs alone: 5 and -10 shifted by 2 become
// 7 and 12, and the second is still a half mark. Further calls add up.
void QorGripDistanceMarks::shiftDistances(double shift)
{
  mShift = shift;
  for (double& v : mDistances)
    v += shift;
}

// Each distance gets two strokes, one on each side of the line, starting at the offset. With
// offsets of 2 and a mark length of 4, a full mark covers 2 to 6 on both sides and a half mark
// covers 2 to 4.
void QorGripDistanceMarks::drawMarks(QorStreamKymo* stream, const KyGePoint3d& origin,
                                     const KyGeVector3d& direction) const
{
  if (!mDrawMarks)
    return;
  const KyGeVector3d& m = mMarkDirection;
  const KyGePoint3d a = origin + m * mFirstOffset;
  const KyGePoint3d d = origin - m * mSecondOffset;
  for (std::size_t i = 0; i < mDistances.size(); ++i) {
    const KyGeVector3d shift = direction * mDistances[i];
    // A distance given negative is only a half mark: it is never taken as it was given.
    const bool full = mSigns[i] != 0;
    const double length = full ? mMarkLength : mMarkLength / 2.0;
    stream->pushColorIndex(full ? 253 : 1);
    constraintLine(stream, a + shift, a + m * length + shift);
    constraintLine(stream, d + shift, d - m * length + shift);
    stream->popColor();
  }
}

namespace {

/// The perpendicular guide of a by-values constraint: across the direction
/// through Q, and from its foot to the cursor.
void constraintPerpendicularGuide(QorStreamKymo* stream, const QorGripConstrainToLinear& c,
                                  const KyGePoint3d& q)
{
  if (!c.secondDirection())
    return;
  // The line across passes through Q. With direction X, Q at (10,0,0) and the cursor at (8,3,0),
  // the foot is (10,3,0): one guide runs from there back to the cursor and the other down to Q.
  KyGeVector3d across = c.direction();
  across.rotateBy(kConstraintPi / 2.0, *c.secondDirection());
  if (across.isZeroLength())
    return;
  const KyGeLine3d m(q, across);
  const KyGePoint3d f = m.closestPointTo(c.projectedCursorPoint());
  constraintLine(stream, f, c.projectedCursorPoint());
  constraintLine(stream, f, q);
}

} // namespace

QorGripConstrainToLineRayByValues::QorGripConstrainToLineRayByValues(
    QorGrip* grip, const KyGePoint3d& origin, const KyGeVector3d& direction,
    const KyGeVector3d& secondDirection, const std::vector<double>& distances)
    : QorGripConstrainToLineRay(grip, origin, direction, secondDirection), mMarks(distances)
{
  // Must follow the base constructor, whose build turns this line on; the perpendicular guide
  // takes its place.
  mDrawCursorLine = false;
}

// The ray constraint runs first, then its distance from the origin is replaced by the nearest
// listed one. With distances 5 and 10 and a ray point 8 from the origin, the gaps are 3 and 2, so
// the grip goes to 10. An empty list gives eInvalidInput, although point has by then received the
// ray position.
Kymo::ErrorStatus QorGripConstrainToLineRayByValues::constrainPoint(KyGePoint3d& point)
{
  if (auto es = QorGripConstrainToLineRay::constrainPoint(point); es != Kymo::eOk)
    return es;
  double v = 0.0;
  if (!mMarks.nearest(origin().distanceTo(point), v))
    return Kymo::eInvalidInput;
  point = origin() + direction() * v;
  return Kymo::eOk;
}

void QorGripConstrainToLineRayByValues::draw(QorStreamKymo* stream)
{
  QorGripConstrainToLineRay::draw(stream);
  // The base draw has already restored the traits, so they are applied again for the extra guide.
  // The marks come after restoreTraits because drawMarks pushes its own colours. They are drawn
  // even when the base draw returned early.
  applyTraits(stream, 0);
  if (mDrawPerpendicular)
    constraintPerpendicularGuide(stream, *this, grip()->currentPoint());
  restoreTraits(stream);
  mMarks.drawMarks(stream, origin(), direction());
}

void QorGripConstrainToLineRayByValues::setMarkOffset(double offset)
{
  // World Z stands in as the turning axis when the constraint has no second direction.
  mMarks.setMarkOffset(offset, direction(), secondDirection().value_or(KyGeVector3d::kZAxis));
}

QorGripConstrainToLineSegmentByValues::QorGripConstrainToLineSegmentByValues(
    QorGrip* grip, const KyGePoint3d& start, const KyGePoint3d& end,
    const KyGeVector3d& secondDirection, const std::vector<double>& distances)
    : QorGripConstrainToLineSegment(grip, start, end, secondDirection), mMarks(distances)
{
  mDrawCursorLine = false;
}

// Works like the by-values ray, with distances counted from the start point. The segment's own
// limits and returns to the grip point are applied before the nearest distance is looked up.
Kymo::ErrorStatus QorGripConstrainToLineSegmentByValues::constrainPoint(KyGePoint3d& point)
{
  if (auto es = QorGripConstrainToLineSegment::constrainPoint(point); es != Kymo::eOk)
    return es;
  double v = 0.0;
  if (!mMarks.nearest(startPoint().distanceTo(point), v))
    return Kymo::eInvalidInput;
  point = startPoint() + direction() * v;
  return Kymo::eOk;
}

void QorGripConstrainToLineSegmentByValues::draw(QorStreamKymo* stream)
{
  QorGripConstrainToLineSegment::draw(stream);
  applyTraits(stream, 0);
  if (mDrawPerpendicular)
    constraintPerpendicularGuide(stream, *this, grip()->currentPoint());
  restoreTraits(stream);
  mMarks.drawMarks(stream, startPoint(), direction());
}

void QorGripConstrainToLineSegmentByValues::setMarkOffset(double offset)
{
  mMarks.setMarkOffset(offset, direction(), secondDirection().value_or(KyGeVector3d::kZAxis));
}

// ---------------------------------------------------------------------------

QorGripConstrainToCircle::QorGripConstrainToCircle(QorGrip* grip, const KyGePoint3d& centre,
                                                   const KyGeVector3d& normal)
    : QorGripConstraintCursorBased(grip), mCentre(centre), mNormal(normal)
{
  build();
}

void QorGripConstrainToCircle::build()
{
  buildFullCircle();
}

// Builds the circle about mCentre with the grip point's distance as radius. The circle passes
// through the grip point only if that point lies in the plane through the centre across the
// normal.
void QorGripConstrainToCircle::buildFullCircle()
{
  if (mNormal.isZeroLength())
    mNormal = KyGeVector3d::kZAxis;
  mNormal.normalize();
  if (!grip() || !grip()->hasGripPoint())
    return;
  const KyGePoint3d& b = grip()->gripPoint();
  // A centre on the grip point would give a radius of zero, so another one is chosen. A grip at
  // (3,4,0) gets the world origin and radius 5; a grip at the origin gets (1,0,0) and radius 1.
  if (mCentre == b)
    mCentre = b == KyGePoint3d::kOrigin ? KyGePoint3d(1, 0, 0) : KyGePoint3d::kOrigin;
  mCircle = std::make_unique<KyGeCircArc3d>(mCentre, mNormal, b.distanceTo(mCentre));
  mPlane = KyGePlane(mCentre, mNormal);
}

Kymo::ErrorStatus QorGripConstrainToCircle::constrainPoint(KyGePoint3d& point)
{
  if (!mCircle)
    build();
  if (!mCircle)
    return Kymo::eInvalidInput;
  // The cursor is dropped onto the circle's plane before the nearest point is sought, and draw
  // repeats the same drop so that its guides match.
  point = mCircle->closestPointTo(constraintOntoPlane(mPlane, inputPointValue()));
  return Kymo::eOk;
}

// The glyph turns by the angle between the grip point and the current point as seen from the
// centre, and fails if either one is on it.
Kymo::ErrorStatus QorGripConstrainToCircle::getGripAxes(KyGeVector3d& xAxis,
                                                        KyGeVector3d& yAxis) const
{
  return constraintTurnedAxes(*grip(), mCentre, mNormal, xAxis, yAxis);
}

void QorGripConstrainToCircle::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  const KyGePoint3d& b = grip()->gripPoint();
  const KyGePoint3d& q = grip()->currentPoint();
  if (!mCircle || r == b)
    return;
  // A full circle has no ends to stop at: neither highlight nor badge.
  if (mCircle->isClosed())
    applyTraits(stream, 0);
  else
    applyLimitTraits(stream, q == mCircle->startPoint() || q == mCircle->endPoint());
  if (mDrawSweptArc)
    qorDrawTurnArc(stream, mCentre, mNormal, b - mCentre, q - mCentre, false);
  if (mDrawRadiusLine)
    constraintLine(stream, mCentre, q);
  // A cursor already on the curve needs no guides. Otherwise they follow the path of
  // constrainPoint backwards, from the cursor to the plane and from there to the curve.
  if (!mCircle->isOn(r)) {
    const KyGePoint3d p = constraintOntoPlane(mPlane, r);
    if (mDrawPlaneLine)
      constraintLine(stream, p, r);
    if (mDrawCursorLine)
      constraintLine(stream, q, p);
  }
  restoreTraits(stream);
}

// ---------------------------------------------------------------------------

namespace {

/// The arc through the three points; none when they make no arc.
std::optional<KyGeCircArc3d> constraintThreePointArc(const KyGePoint3d& first,
                                                     const KyGePoint3d& second,
                                                     const KyGePoint3d& third)
{
  KyGeCircArc3d arc;
  // Points that fix no circle, such as three on one line, make set report an error, and the
  // constraint is then left without an arc.
  if (arc.set(first, second, third) != Kymo::eOk)
    return std::nullopt;
  return arc;
}

} // namespace

// The first point and an empty normal are only placeholders for the base constructor; the build in
// the body replaces the centre and normal with those of the arc.
QorGripConstrainToCircleSegment::QorGripConstrainToCircleSegment(QorGrip* grip,
                                                                 const KyGePoint3d& first,
                                                                 const KyGePoint3d& second,
                                                                 const KyGePoint3d& third)
    : QorGripConstrainToCircle(grip, first, KyGeVector3d()),
      mArc(constraintThreePointArc(first, second, third))
{
  build();
}

void QorGripConstrainToCircleSegment::build()
{
  mDrawSweptArc = false;
  mDrawRadiusLine = mDrawCursorLine = mDrawPlaneLine = true;
  // Drops the full circle that the base constructor may have built about the first point. Without
  // this, three points that make no arc would leave that circle in use.
  mCircle.reset();
  if (!mArc || !grip() || !grip()->hasGripPoint())
    return;
  mCentre = mArc->center();
  mNormal = mArc->normal();
  // An arc without a usable normal, or one centred on the grip point, falls back to a full circle
  // with the replacements made in buildFullCircle.
  if (mNormal.isZeroLength() || mCentre == grip()->gripPoint()) {
    buildFullCircle();
    return;
  }
  mCircle = std::make_unique<KyGeCircArc3d>(*mArc);
  mPlane = KyGePlane(mCentre, mNormal);
}

// ---------------------------------------------------------------------------

QorGripConstrainToRadialRay::QorGripConstrainToRadialRay(QorGrip* grip, const KyGePoint3d& centre,
                                                         const KyGeVector3d& referenceDirection,
                                                         const KyGeVector3d& normal)
    : QorGripConstraintCursorBased(grip), mCentre(centre), mReference(referenceDirection),
      mNormal(normal)
{
  build();
}

// Without a reference direction, a normal, or an angle between them there is no plane, so
// constrainPoint fails and draw shows nothing. The flags are set before that test and are
// therefore on either way.
void QorGripConstrainToRadialRay::build()
{
  mDrawReferenceArc = mDrawPlaneLine = mDrawCentreLine = mDrawReferenceLine = mDrawSweptArc =
      mDrawRadialExtension = true;
  mPlane.reset();
  if (mReference.isZeroLength() || mNormal.isZeroLength() || mReference.isParallelTo(mNormal))
    return;
  mReference.normalize();
  mNormal.normalize();
  if (grip() && grip()->hasGripPoint())
    mPlane = std::make_unique<KyGePlane>(grip()->gripPoint(), mNormal);
}

Kymo::ErrorStatus QorGripConstrainToRadialRay::constrainPoint(KyGePoint3d& point)
{
  if (!mPlane)
    build();
  if (!mPlane)
    return Kymo::eInvalidInput;
  // The grip moves freely in the plane through the grip point; the centre and the reference
  // direction only affect the glyph's turn and the guides.
  point = constraintOntoPlane(*mPlane, inputPointValue());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripConstrainToRadialRay::getGripAxes(KyGeVector3d& xAxis,
                                                           KyGeVector3d& yAxis) const
{
  return constraintTurnedAxes(*grip(), mCentre, mNormal, xAxis, yAxis);
}

void QorGripConstrainToRadialRay::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  const KyGePoint3d& b = grip()->gripPoint();
  const KyGePoint3d& q = grip()->currentPoint();
  if (!mPlane || r == b)
    return;
  const KyGePoint3d& o = mCentre;
  applyTraits(stream, 0);
  if (mDrawPlaneLine && !mPlane->isOn(r))
    constraintLine(stream, constraintOntoPlane(*mPlane, r), r);
  if (mDrawCentreLine)
    constraintLine(stream, o, b);
  const KyGeVector3d u = q - o;
  // The reference ray's point at the radius the drag has reached.
  const KyGePoint3d t = o + mReference * u.length();
  if (mDrawReferenceLine)
    constraintLine(stream, b, t);
  // The reference arc joins Q to the reference ray at Q's own radius, which gives qorDrawTurnArc
  // the equal lengths it needs.
  if (mDrawReferenceArc && q != t)
    qorDrawTurnArc(stream, o, mNormal, u, t - o, false);
  // With Q on the centre there is no bearing to normalise, so the sweep and the extension are left
  // out.
  if (u.length() > KyGeContext::gTol.equalPoint()) {
    // B's radius on Q's bearing: the turn is swept there, the rest runs out to Q.
    const KyGePoint3d s = o + u.normal() * b.distanceTo(o);
    if (mDrawSweptArc) {
      qorDrawTurnArc(stream, o, mNormal, s - o, b - o, true);
      constraintLine(stream, o, s);
    }
    if (mDrawRadialExtension)
      constraintLine(stream, s, q);
  }
  restoreTraits(stream);
}

// ---------------------------------------------------------------------------

QorGripConstrainToPolyline::QorGripConstrainToPolyline(QorGrip* grip, const QorGeCompCurve2d& path,
                                                       const KyGeMatrix3d& transform,
                                                       bool extendAtStart, bool extendAtEnd)
    : QorGripConstraintCursorBased(grip), mNormal(KyGeVector3d::kZAxis),
      mExtendAtStart(extendAtStart), mExtendAtEnd(extendAtEnd)
{
  // The path is two-dimensional with Z as its normal, so the normal takes the same transform as
  // the curves to stay across them.
  mNormal.transformBy(transform);
  KyGeCompositeCurve3d::Curves curves;
  for (int i = 0; i < path.numSegments(); ++i) {
    const QorGeSegment2d* segment = path.segmentAt(i);
    const KyGeCurve2d* curve2d = segment ? segment->curve() : nullptr;
    std::unique_ptr<KyGeCurve3d> curve = curve2d ? qorCurve2dTo3d(*curve2d) : nullptr;
    // A segment with no curve, or one that cannot be converted, is skipped. If that leaves a gap,
    // the composite below refuses the pieces and there is no path.
    if (!curve)
      continue;
    curve->transformBy(transform);
    curves.push_back(std::move(curve));
  }
  if (!curves.empty()) {
    auto composite = std::make_unique<KyGeCompositeCurve3d>();
    // Pieces that do not join (a path with a gap) leave no path rather than a wrong one.
    if (composite->set(std::move(curves)) == Kymo::eOk)
      mPath = std::move(composite);
  }
  build();
}

// Stores both end points and end tangents once, for the run-outs in constrainPoint and the end
// test in draw. The plane is optional: without it the cursor is used as it is.
void QorGripConstrainToPolyline::build()
{
  mDrawPlaneLine = mDrawCursorLine = true;
  mDrawGripLine = false;
  if (grip() && grip()->hasGripPoint() && !mNormal.isZeroLength())
    mPlane = std::make_unique<KyGePlane>(grip()->gripPoint(), mNormal);
  if (!mPath)
    return;
  KyGeInterval range;
  mPath->getInterval(range);
  mStartPoint = mPath->evalPoint(range.lowerBound());
  mStartTangent = mPath->derivAt(range.lowerBound(), 1);
  mEndPoint = mPath->evalPoint(range.upperBound());
  mEndTangent = mPath->derivAt(range.upperBound(), 1);
}

Kymo::ErrorStatus QorGripConstrainToPolyline::constrainPoint(KyGePoint3d& point)
{
  if (!mPath)
    return Kymo::eInvalidInput;
  const KyGePoint3d& r = inputPointValue();
  // Kept as a member because draw starts its guides from this point.
  mProjected = mPlane ? constraintOntoPlane(*mPlane, r) : r;
  point = mPath->closestPointTo(mProjected);
  if (!mExtendAtStart && !mExtendAtEnd)
    return Kymo::eOk;
  double best = point.distanceTo(mProjected);
  // The run-outs are made longer the farther the cursor is from the grip point, so they follow the
  // drag instead of stopping at a fixed length.
  const double reach = mProjected.distanceTo(grip()->gripPoint());
  // Replaces the result only if the run-out is strictly nearer to the cursor, so the path itself
  // wins a tie. best is updated as well, which makes the second run-out compete with the first and
  // not just with the path.
  auto tryRunOut = [&](const KyGePoint3d& from, const KyGePoint3d& to) {
    const KyGePoint3d p = constraintNearestOnSegment(from, to, mProjected);
    if (p.distanceTo(mProjected) < best) {
      best = p.distanceTo(mProjected);
      point = p;
    }
  };
  if (mExtendAtStart)
    tryRunOut(mStartPoint, mStartPoint - mStartTangent * reach);
  // The end tangent points out of the path and is added, whereas the start tangent points into it
  // and is subtracted above.
  if (mExtendAtEnd)
    tryRunOut(mEndPoint, mEndPoint + mEndTangent * reach);
  return Kymo::eOk;
}

void QorGripConstrainToPolyline::draw(QorStreamKymo* stream)
{
  const KyGePoint3d& r = inputPointValue();
  const KyGePoint3d& q = grip()->currentPoint();
  if (!mPath || r == grip()->gripPoint())
    return;
  // An end that may be extended is no limit, so it gets no highlight. Trait set 1 is applied
  // directly here, without the cursor badge that applyLimitTraits would show.
  const bool atEnd = (q == mStartPoint && !mExtendAtStart) || (q == mEndPoint && !mExtendAtEnd);
  applyTraits(stream, atEnd ? 1 : 0);
  if (mDrawPlaneLine)
    constraintLine(stream, r, mProjected);
  if (mDrawCursorLine)
    constraintLine(stream, mProjected, q);
  if (mDrawGripLine)
    constraintLine(stream, q, grip()->gripPoint());
  restoreTraits(stream);
}
