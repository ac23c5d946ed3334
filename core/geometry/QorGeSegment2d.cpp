// QorGeSegment2d.cpp - segments of composite curves: caches, marks,
// transforms, scaling and filing.
#include "QorGeSegment2d.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeBulge.h"
#include "QorGeCompCurve2d.h"
#include "QorGeCurveEdit.h"
#include "QorGeCurveSampling.h"
#include "QorGeExtents.h"
#include "QorGeFiling.h"
#include "QorGeTolerance.h"
#include "QorGeometryFiling.h"
#include "QorImpArray.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"

// The factory makes a segment without a curve; the curve comes later from `setCurve`, `copyFrom`
// or a filer. That is why several methods below accept a null curve, while the plain forwards to
// it do not.
KYRX_DEFINE_MEMBERS(QorGeSegment2d, QorImpObj, QorGeSegment2d::kCurrentVersion,
                    []() -> KyRxObject* { return new QorGeSegment2d; })
QOR_CLASS_INFO(QorGeSegment2d, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeCompSegment, QorGeSegment2d, QorGeSegment2d::kCurrentVersion,
                    []() -> KyRxObject* { return new QorGeCompSegment; })
QOR_CLASS_INFO(QorGeCompSegment, QorGeSegment2d, gQorCoreModule, -1, -1);

namespace {

constexpr double kSegmentIntervalTol = 1e-12;
constexpr double kQuarterTol = 1e-8;
// Up to version 29 a segment's record holds its curve even inside a composite curve. From 30 on
// such a segment's record leaves it out.
constexpr std::int16_t kFirstVersionWithoutOwnCurve = 30;
constexpr unsigned kNoneText = 14011;
// Display names of position codes 1 to 7.
constexpr unsigned kPositionTexts[] = {13612, 13607, 13602, 13608, 13609, 13610, 13604};
// In step with `kPositionTexts`: both are indexed by code minus 1, so code 2 finds "Right" and
// code 7 "Bottom".
constexpr const char* kPositionFallbacks[] = {"Other",   "Right", "Left",  "Inside",
                                              "Outside", "Top",   "Bottom"};
constexpr unsigned kKindLabel = 14111, kLineText = 14113, kArcText = 14110;
constexpr unsigned kStartLabel = 14115, kMidLabel = 14114, kEndLabel = 14112;
constexpr unsigned kPositionLabel = 14064;
constexpr std::int16_t kFirstVersionWithPosition = 40;
constexpr int kMarksGroup = 70, kPositionGroup = 280, kMarkerGroup = 78;

KyGePoint3d lift(const KyGePoint2d& p)
{
  return {p.x, p.y, 0.0};
}

KyGePoint2d drop(const KyGePoint3d& p)
{
  return {p.x, p.y};
}

/// The segment's mid-parameter point of any curve.
KyGePoint2d midOf(const KyGeCurve2d& curve)
{
  KyGeInterval i(kSegmentIntervalTol);
  curve.getInterval(i);
  return curve.evalPoint(0.5 * (i.lowerBound() + i.upperBound()));
}

} // namespace

KyGePoint2d qorGetCurveMidPoint(const KyGeCurve2d& curve)
{
  return midOf(curve);
}

QorGeSegment2d::QorGeSegment2d() = default;

QorGeSegment2d::QorGeSegment2d(std::unique_ptr<KyGeCurve2d> curve, int position)
    : mCurve(std::move(curve)), mPosition(static_cast<std::uint8_t>(position))
{
  deriveKind();
}

QorGeSegment2d::~QorGeSegment2d() = default;

// Clears the whole byte, which holds the validity bits of the cached ends beside the kind bits, so
// both ends are read afresh from the curve afterwards. A curve that is neither line segment nor
// circular arc leaves the kind at 0.
void QorGeSegment2d::deriveKind()
{
  mKind.value = 0;
  if (!mCurve)
    return;
  if (mCurve->type() == KyGe::kLineSeg2d)
    mKind.value = kLineKind;
  else if (mCurve->type() == KyGe::kCircArc2d)
    mKind.value = kArcKind;
}

// Looks at the curve itself and not at the kind bits, because an arc scaled unevenly holds an
// ellipse while its kind still says arc.
const KyGeCircArc2d* QorGeSegment2d::circularArc() const
{
  return mCurve && mCurve->type() == KyGe::kCircArc2d ? static_cast<KyGeCircArc2d*>(mCurve.get())
                                                      : nullptr;
}

// `mark` is a bit mask: with marks 5, switching 4 off leaves 1, and the other bits are untouched.
void QorGeSegment2d::setMark(std::uint32_t mark, bool on)
{
  mMarks = on ? mMarks | mark : mMarks & ~mark;
}

// The caller may change the curve through this pointer, so the cached ends are given up
// beforehand. Changing it after a later call of `startPoint` or `endPoint` would leave the cache
// stale; ask for the pointer again instead.
KyGeCurve2d* QorGeSegment2d::curve()
{
  clearEndCaches();
  return mCurve.get();
}

// Takes ownership, and null is accepted. When writing is refused the old curve stays and the one
// passed in is destroyed.
Kymo::ErrorStatus QorGeSegment2d::setCurve(std::unique_ptr<KyGeCurve2d> curve)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mCurve = std::move(curve);
  deriveKind();
  return Kymo::eOk;
}

// Fills the cache on first use, although const. Without a curve it returns the stored point and
// leaves the valid bit unset, so a curve set later is still consulted.
KyGePoint2d QorGeSegment2d::startPoint() const
{
  if (!(mKind.value & kStartValid) && mCurve) {
    if (const auto* line = dynamic_cast<const KyGeLineSeg2d*>(mCurve.get()))
      mStart = line->startPoint();
    else
      mCurve->hasStartPoint(mStart);
    mKind.value |= kStartValid;
  }
  return mStart;
}

KyGePoint2d QorGeSegment2d::endPoint() const
{
  if (!(mKind.value & kEndValid) && mCurve) {
    if (const auto* line = dynamic_cast<const KyGeLineSeg2d*>(mCurve.get()))
      mEnd = line->endPoint();
    else
      mCurve->hasEndPoint(mEnd);
    mKind.value |= kEndValid;
  }
  return mEnd;
}

// Needs a curve. Just the start's cache is cleared, as the end is taken to stay where it is.
Kymo::ErrorStatus QorGeSegment2d::setStartPoint(const KyGePoint2d& point)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  qorSetStartPoint2d(*mCurve, point);
  mKind.value &= static_cast<std::uint8_t>(~kStartValid);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeSegment2d::setEndPoint(const KyGePoint2d& point)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  qorSetEndPoint2d(*mCurve, point);
  mKind.value &= static_cast<std::uint8_t>(~kEndValid);
  return Kymo::eOk;
}

double QorGeSegment2d::length() const
{
  // A segment without a curve (new, or left so by a damaged record) measures as a line.
  if (isLine() || !mCurve)
    return startPoint().distanceTo(endPoint());
  // Measures over the curve's whole parameter range, with the point tolerance as the accuracy.
  double lower = 0.0, upper = 0.0;
  getParamRange(lower, upper);
  return mCurve->length(lower, upper, KyGeContext::gTol.equalPoint());
}

double QorGeSegment2d::bulge() const
{
  const auto* arc = circularArc();
  if (!arc)
    return 0.0;
  // The bulge is the tangent of a quarter of the sweep: a half circle gives tan(45°) = 1, a
  // quarter circle about 0.414, negative when clockwise.
  const double quarter = (arc->endAng() - arc->startAng()) / 4;
  // A full circle has a quarter sweep of 90°, where the tangent has no finite value, so it answers
  // 0 like a line.
  if (std::abs(std::cos(quarter)) <= kQuarterTol)
    return 0.0;
  const double b = std::abs(std::tan(quarter));
  return arc->isClockWise() ? -b : b;
}

Kymo::ErrorStatus QorGeSegment2d::transformBy2d(const KyGeMatrix2d& matrix)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  clearEndCaches();
  return mCurve->transformBy(matrix);
}

Kymo::ErrorStatus QorGeSegment2d::transformBy(const KyGeMatrix3d& matrix)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (!isLine()) {
    clearEndCaches();
    if (circularArc())
      return qorTransformCurve2d(mCurve, matrix);
    // Elliptical arcs keep every affine image; the 2d part of the matrix does.
    KyGeMatrix2d flat;
    // Takes the x and y rows and the shift from column 3; the z column is skipped because the
    // curve lies at z = 0.
    flat(0, 0) = matrix(0, 0), flat(0, 1) = matrix(0, 1), flat(0, 2) = matrix(0, 3);
    flat(1, 0) = matrix(1, 0), flat(1, 1) = matrix(1, 1), flat(1, 2) = matrix(1, 3);
    return mCurve->transformBy(flat);
  }
  // The line is moved in space and then projected back onto the xy plane by dropping z.
  const KyGePoint2d a = drop(lift(startPoint()).transformBy(matrix));
  const KyGePoint2d b = drop(lift(endPoint()).transformBy(matrix));
  // The projection can shrink the line to a point, as when a line along y is turned upright about
  // the x axis. The curve then keeps its old shape, and the collapse mark, not the status, tells
  // the caller.
  if (a.isEqualTo(b)) {
    setCollapseMark(true);
    clearEndCaches();
    return Kymo::eOk;
  }
  // Both new ends are known here, so they go straight into the cache and are marked valid.
  static_cast<KyGeLineSeg2d&>(*mCurve).set(a, b);
  mStart = a;
  mEnd = b;
  mKind.value |= kStartValid | kEndValid;
  return Kymo::eOk;
}

// A plain segment has nothing to take over from its neighbour; `QorGeCompSegment` overrides this
// to pass on marker and position.
void QorGeSegment2d::mergeWith(const QorGeSegment2d&) {}

Kymo::ErrorStatus QorGeSegment2d::draw(QorStreamKymo& stream) const
{
  if (isLine())
    stream.line2d(startPoint(), endPoint());
  else
    stream.curve2d(mCurve.get());
  return Kymo::eOk;
}

// Code 0 reads as none, 1 to 7 come from the table, and anything else gives an empty string.
std::string QorGeSegment2d::positionName(int position)
{
  if (position == 0)
    return qorCoreLabel(kNoneText, "*NONE*");
  if (position < 0 || position > 7)
    return {};
  return qorCoreLabel(kPositionTexts[position - 1], kPositionFallbacks[position - 1]);
}

void QorGeSegment2d::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  const std::string kind = qorCoreLabel(kKindLabel, "Segment");
  if (isLine()) {
    list.addText(kind, qorCoreLabel(kLineText, "Line"));
    list.addPoint2d(qorCoreLabel(kStartLabel, "Start"), startPoint());
  } else {
    // Every curve that is not a line is listed as an arc, elliptical ones included, with a middle
    // point to show its course.
    list.addText(kind, qorCoreLabel(kArcText, "Arc"));
    list.addPoint2d(qorCoreLabel(kStartLabel, "Start"), startPoint());
    list.addPoint2d(qorCoreLabel(kMidLabel, "Middle"), midPoint());
  }
  list.addPoint2d(qorCoreLabel(kEndLabel, "End"), endPoint());
  list.addText(qorCoreLabel(kPositionLabel, "Position"), positionName(mPosition));
}

void QorGeSegment2d::dump() const
{
  const KyGePoint2d s = startPoint(), e = endPoint();
  if (isArc()) {
    const KyGePoint2d m = midPoint();
    kyutPrintf("\narc from %f,%f mid %f,%f end %f,%f", s.x, s.y, m.x, m.y, e.x, e.y);
  } else {
    kyutPrintf("\nlineSeg from %f,%f to %f,%f", s.x, s.y, e.x, e.y);
  }
  kyutPrintf("\n%s", ("Segment Position - " + positionName(mPosition)).c_str());
}

Kymo::ErrorStatus QorGeSegment2d::scaleBy(const QorScaleInfo& info)
{
  if (auto es = QorImpObj::scaleBy(info); es != Kymo::eOk)
    return es;
  // The x and y factors are all that matters to a plane curve.
  return scaleBy(info.scale.sx, info.scale.sy);
}

Kymo::ErrorStatus QorGeSegment2d::scaleBy(double xFactor, double yFactor)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const auto scale = [&](const KyGePoint2d& p) {
    return KyGePoint2d(p.x * xFactor, p.y * yFactor);
  };
  const auto scaleVector = [&](const KyGeVector2d& v) {
    return KyGeVector2d(v.x * xFactor, v.y * yFactor);
  };
  // Order matters: the caches are cleared so the ends come from the unscaled curve, and the scaled
  // points are stored as the new cache before the curve itself changes.
  clearEndCaches();
  const KyGePoint2d s = scale(startPoint()), e = scale(endPoint());
  mStart = s;
  mEnd = e;
  if (isLine()) {
    static_cast<KyGeLineSeg2d&>(*mCurve).set(s, e);
  } else if (const auto* arc = circularArc(); arc && xFactor == yFactor) {
    // With equal factors an arc stays circular and is rebuilt from three scaled points. Radius 1
    // about (1, 0) scaled by 2 becomes radius 2 about (2, 0).
    const KyGePoint2d m = scale(midOf(*arc));
    static_cast<KyGeCircArc2d&>(*mCurve).set(s, m, e);
  } else if (arc) {
    // Uneven factors turn the circle into an ellipse. The axis vectors are scaled at full length,
    // and their new lengths become the radii: an axis of length 2 along x with an x factor of 3
    // gives 6. `arc` points into `mCurve`, which lives until the new ellipse is complete.
    const KyGeEllipArc2d from(*arc);
    const KyGeVector2d major = scaleVector(from.majorAxis() * from.majorRadius());
    const KyGeVector2d minor = scaleVector(from.minorAxis() * from.minorRadius());
    // Kind bits stay: the segment still answers "arc" (see circularArc).
    mCurve = std::make_unique<KyGeEllipArc2d>(scale(arc->center()), major.normal(), minor.normal(),
                                              major.length(), minor.length(), from.startAng(),
                                              from.endAng());
  } else if (auto* ellipse = dynamic_cast<KyGeEllipArc2d*>(mCurve.get())) {
    const KyGeVector2d major = scaleVector(ellipse->majorAxis() * ellipse->majorRadius());
    const KyGeVector2d minor = scaleVector(ellipse->minorAxis() * ellipse->minorRadius());
    ellipse->set(scale(ellipse->center()), major.normal(), minor.normal(), major.length(),
                 minor.length(), ellipse->startAng(), ellipse->endAng());
  }
  // The ends stored above match the changed curve, so both are declared valid.
  mKind.value |= kStartValid | kEndValid;
  return Kymo::eOk;
}

// Without a curve the box stays without points.
QorGeExtents2d QorGeSegment2d::extents() const
{
  QorGeExtents2d box;
  if (!mCurve)
    return box;
  box.addPoint(startPoint()).addPoint(endPoint());
  if (isLine())
    return box;
  if (const auto* arc = circularArc()) {
    const KyGePoint2d c = arc->center();
    const double r = arc->radius();
    // An arc can bulge beyond its ends, at most to the four axis points of its circle, and those
    // lying on the arc are added. The upper half of a circle of radius 2 about the origin ends at
    // (2, 0) and (-2, 0); (0, 2) is added, (0, -2) is not.
    for (const KyGePoint2d p : {c + KyGeVector2d(r, 0), c - KyGeVector2d(r, 0),
                                c + KyGeVector2d(0, r), c - KyGeVector2d(0, r)})
      if (arc->isOn(p))
        box.addPoint(p);
    return box;
  }
  const KyGeBoundBlock2d block = mCurve->boundBlock();
  KyGePoint2d lo, hi;
  block.getMinMaxPoints(lo, hi);
  return box.addPoint(lo).addPoint(hi);
}

void QorGeSegment2d::getExtents(KyGePoint2d& upperLeft, KyGePoint2d& lowerRight) const
{
  const QorGeExtents2d box = extents();
  // With y pointing up, the upper left corner joins the smallest x with the largest y.
  upperLeft = KyGePoint2d(box.minPoint().x, box.maxPoint().y);
  lowerRight = KyGePoint2d(box.maxPoint().x, box.minPoint().y);
}

Kymo::ErrorStatus QorGeSegment2d::reverse()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = mCurve->reverseParam(); es != Kymo::eOk)
    return es;
  // The cached ends swap places instead of being dropped. This comes after the curve has reversed,
  // so a failure leaves cache and curve in agreement.
  std::swap(mStart, mEnd);
  // The validity bits must be read before the caches are cleared, and they change places with the
  // points: a valid start becomes a valid end.
  const bool start = mKind.value & kStartValid, end = mKind.value & kEndValid;
  clearEndCaches();
  mKind.value |= (end ? kStartValid : 0) | (start ? kEndValid : 0);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeSegment2d::setPosition(int position)
{
  // A code outside 0 to 7 is refused before anything else, and setting the present code succeeds
  // even when the segment is not open for writing.
  if (position < 0 || position > 7)
    return Kymo::eInvalidInput;
  if (position == mPosition)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPosition = static_cast<std::uint8_t>(position);
  return Kymo::eOk;
}

double QorGeSegment2d::paramOf(const KyGePoint2d& point, const KyGeTol& tol) const
{
  // Passes straight to the curve, so the segment must have one. The same holds for
  // `paramAtLength`, `lengthBetween`, `distanceTo` and `getClosestPointTo`.
  return mCurve->paramOf(point, tol);
}

void QorGeSegment2d::getInterval(KyGeInterval& interval) const
{
  // Starts from a fresh interval, so a segment without a curve does not leave the caller's old
  // bounds in place.
  interval = KyGeInterval(kSegmentIntervalTol);
  if (mCurve)
    mCurve->getInterval(interval);
}

void QorGeSegment2d::getParamRange(double& lower, double& upper) const
{
  KyGeInterval interval;
  getInterval(interval);
  lower = interval.lowerBound();
  upper = interval.upperBound();
}

Kymo::ErrorStatus QorGeSegment2d::setInterval(const KyGeInterval& interval)
{
  if (!mCurve)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Trimming the interval moves the ends, so the cached points are dropped before the curve
  // changes.
  clearEndCaches();
  return mCurve->setInterval(interval);
}

bool QorGeSegment2d::isOn(const KyGePoint2d& point, const KyGeTol& tol) const
{
  if (!isLine())
    return mCurve->isOn(point, tol);
  const KyGePoint2d s = startPoint(), e = endPoint();
  const double w = tol.equalPoint();
  // A cheap box test comes first. It also rejects points behind the start, which the distance test
  // below could not tell from points ahead.
  if (point.x < std::min(s.x, e.x) - w || point.x > std::max(s.x, e.x) + w ||
      point.y < std::min(s.y, e.y) - w || point.y > std::max(s.y, e.y) + w)
    return false;
  const KyGeVector2d chord = e - s;
  // Steps along the chord by the point's distance from the start and compares the place reached
  // with the point. On the line from (0, 0) to (10, 10) the point (6, 8) is 10 away, t is 0.707
  // and the place is (7.07, 7.07), so it is not on the line. A chord of no length uses its start.
  const double t =
      chord.isZeroLength(tol) ? 0.0 : std::clamp(s.distanceTo(point) / chord.length(), 0.0, 1.0);
  return (s + chord * t).isEqualTo(point);
}

bool QorGeSegment2d::isOn(const KyGePoint2d& point, double& param, const KyGeTol& tol) const
{
  return mCurve && mCurve->isOn(point, param, tol);
}

bool QorGeSegment2d::isClosed() const
{
  return !isLine() && mCurve->isClosed();
}

KyGeVector2d QorGeSegment2d::tangentAt(double param) const
{
  // A line gives a unit vector whatever the parameter. Other curves return the derivative as it
  // is, so its length need not be 1.
  if (isLine())
    return (endPoint() - startPoint()).normal();
  std::vector<KyGeVector2d> derivs;
  mCurve->evalPoint(param, 1, derivs);
  return derivs.empty() ? KyGeVector2d() : derivs[0];
}

std::unique_ptr<KyGeCurve2d> QorGeSegment2d::copyCurve() const
{
  return mCurve ? mCurve->copy() : nullptr;
}

double QorGeSegment2d::paramAtLength(double datum, double length, bool forward, double tol) const
{
  return mCurve->paramAtLength(datum, length, forward, tol);
}

double QorGeSegment2d::lengthBetween(double from, double to, double tol) const
{
  return mCurve->length(from, to, tol);
}

double QorGeSegment2d::distanceTo(const KyGePoint2d& point, const KyGeTol& tol) const
{
  return mCurve->distanceTo(point, tol);
}

KyGePoint2d QorGeSegment2d::getClosestPointTo(const KyGePoint2d& point, const KyGeTol& tol) const
{
  return mCurve->closestPointTo(point, tol);
}

bool QorGeSegment2d::isColinearTo(const QorGeSegment2d& other, const KyGeTol& tol) const
{
  // Both must be lines before the casts below are allowed.
  if (!isLine() || !other.isLine())
    return false;
  return static_cast<const KyGeLineSeg2d&>(*mCurve).isColinearTo(
      static_cast<const KyGeLineSeg2d&>(*other.mCurve), tol);
}

KyGePoint2d QorGeSegment2d::midPoint() const
{
  // For other curves the middle is taken by parameter, which on an ellipse need not be halfway
  // along the length.
  if (isLine() || !mCurve)
    return startPoint() + (endPoint() - startPoint()) / 2;
  return midOf(*mCurve);
}

bool QorGeSegment2d::intersectWith(const QorGeSegment2d& other, int& count, KyGePoint2d& p1,
                                   KyGePoint2d& p2) const
{
  return other.mCurve && intersectWith(*other.mCurve, count, p1, p2);
}

bool QorGeSegment2d::intersectWith(const KyGeCurve2d& other, int& count, KyGePoint2d& p1,
                                   KyGePoint2d& p2) const
{
  // Reset first, so the count is 0 when the segment has no curve.
  count = 0;
  return mCurve && qorIntersectCurves2d(*mCurve, other, count, p1, p2);
}

bool QorGeSegment2d::isInsideCompositeCurve() const
{
  // Segments may hang below their composite curve directly or through an array, so one array level
  // is stepped over. The answer decides whether the qdf record holds the curve; the parent must
  // therefore be in place before reading as it was before writing.
  const QorImpObj* parent = parentImp();
  if (parent && QorImpArray::cast(parent))
    parent = parent->parentImp();
  return parent && QorGeCompCurve2d::cast(parent);
}

Kymo::ErrorStatus QorGeSegment2d::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeSegment2d::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The curve is duplicated, so the two segments share nothing that a later edit could change in
  // both.
  mCurve = source->copyCurve();
  mMarks = source->mMarks;
  mPosition = source->mPosition;
  // The kind byte goes together with `mStart` and `mEnd`, because its bits say whether those
  // cached points are valid.
  mKind = source->mKind;
  mStart = source->mStart;
  mEnd = source->mEnd;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeSegment2d::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // Inside a composite curve the curve is left out of the segment's record. `qdfInFields` makes
  // the same test and must read the fields in the order written here.
  if (!isInsideCompositeCurve())
    qorQdfOutCurve2d(filer, mCurve.get());
  // The low 16 bits of the marks are filed; a mark above them is lost on saving.
  filer->writeUInt16(static_cast<std::uint16_t>(mMarks));
  filer->writeUInt8(mPosition);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeSegment2d::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeSegment2d::desc());
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfSkipLegacyBoolean(filer, version);
  // The version test comes on top of the parent test because older records hold the curve in both
  // cases.
  if (!isInsideCompositeCurve() || version < kFirstVersionWithoutOwnCurve) {
    mKind.value = 0;
    // A segment of no length would reach the spatial trees and the modeller.
    if (qorQdfInCurve2d(filer, mCurve) == Kymo::eOk && mCurve && !qorIsSoundCurve(*mCurve))
      qorQdfFail(filer, Kymo::eDegenerateGeometry);
  }
  // Read into a local first, so a failed read keeps the present marks.
  std::uint16_t marks = 0;
  if (filer->readUInt16(&marks) == Kymo::eOk)
    mMarks = marks;
  // An older record has no position byte; reading one would consume the data that follows. The
  // present position then stays.
  if (version >= kFirstVersionWithPosition)
    filer->readUInt8(&mPosition);
  // Comes last, when the curve is final, and also discards end points cached before the read.
  deriveKind();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeSegment2d::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base class writes anything, so no partial record goes out.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorGeSegment2d", kCurrentVersion);
  // Unlike the qdf record, this one holds the curve even when the segment is inside a composite
  // curve.
  qorDxfOutCurve2d(filer, mCurve.get());
  filer->writeInt16(kMarksGroup, static_cast<std::int16_t>(mMarks));
  if (filer->drawingVersion() > kQorLastOldDrawingVersion)
    filer->writeInt16(kPositionGroup, mPosition);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeSegment2d::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorGeSegment2d", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  const auto es = readDxfGroups(filer);
  // Runs before the status is returned, so the kind fits the curve even when reading the groups
  // failed.
  deriveKind();
  return es;
}

Kymo::ErrorStatus QorGeSegment2d::readDxfGroups(KyDbDxfFiler* filer)
{
  return qorGeDxfReadGroups(filer, [&](const KyDbDxfItem& item) {
    // The start of a curve is recognised first, and the curve reader then takes the filer on from
    // there. Groups may come in any order, and codes not handled here answer false.
    if (qorIsDxfCurve2dStart(item)) {
      mKind.value = 0;
      if (qorDxfInCurve2d(filer, mCurve) == Kymo::eOk && mCurve && !qorIsSoundCurve(*mCurve))
        qorDxfFail(filer, Kymo::eDegenerateGeometry);
    } else if (item.code == kMarksGroup) {
      mMarks = static_cast<std::uint16_t>(item.asInt());
    } else if (item.code == kPositionGroup) {
      mPosition = static_cast<std::uint8_t>(item.asInt());
    } else {
      return false;
    }
    return true;
  });
}

// The base part is copied first, so a plain segment as source returns `eInvalidInput` although
// curve, marks and position have already been taken over.
Kymo::ErrorStatus QorGeCompSegment::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeSegment2d::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeCompSegment::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mMarker = source->mMarker;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompSegment::setMarker(int marker)
{
  // An unchanged marker needs no write access.
  if (marker == mMarker)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mMarker = marker;
  return Kymo::eOk;
}

void QorGeCompSegment::mergeWith(const QorGeSegment2d& following)
{
  const auto* next = QorGeCompSegment::cast(&following);
  // The higher marker wins and brings its position along: 3 merged with a following 7 becomes 7,
  // while an equal or lower one changes nothing. A marker of -1 therefore loses to any from 0 up.
  if (!next || next->mMarker <= mMarker)
    return;
  mMarker = next->mMarker;
  setPosition(next->position());
}

void QorGeCompSegment::dump() const
{
  QorGeSegment2d::dump();
  kyutPrintf("\nGsMarker - %d", mMarker);
}

Kymo::ErrorStatus QorGeCompSegment::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorGeSegment2d::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The derived part has its own version after the whole base record. The marker is cut to 16
  // bits, so -1 is written as 65535.
  filer->writeInt16(kCurrentVersion);
  filer->writeUInt16(static_cast<std::uint16_t>(mMarker));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCompSegment::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeCompSegment::desc());
  if (auto es = QorGeSegment2d::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  qorQdfSkipLegacyBoolean(filer, version);
  std::uint16_t marker = 0;
  // Sign-extended: "none" (-1) must not come back as 65535 and win merges.
  if (filer->readUInt16(&marker) == Kymo::eOk)
    mMarker = static_cast<std::int16_t>(marker);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCompSegment::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorGeSegment2d::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorGeCompSegment", kCurrentVersion);
  filer->writeInt16(kMarkerGroup, static_cast<std::int16_t>(mMarker));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCompSegment::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorGeSegment2d::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorGeCompSegment", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  return qorGeDxfReadGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != kMarkerGroup)
      return false;
    // Narrowed to a signed 16-bit value to match the writer, which keeps -1 as -1.
    mMarker = static_cast<std::int16_t>(item.asInt());
    return true;
  });
}
