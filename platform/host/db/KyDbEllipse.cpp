// KyDbEllipse.cpp - ellipse geometry through the ge elliptical arc, and filing.
#include "KyDbEllipse.h"

#include <cmath>
#include <numbers>

#include "KyDbAngles.h"
#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyGeEllipArc3d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Holds an ellipse or an arc of one as a centre, a normal, a major-axis vector, a radius ratio and
// a range of the parametric angle. Callers give and get true angles; paramOf and angleOf convert
// at the border, and the filers store the parameters themselves. The angle setters go through set,
// which checks the new data on a scratch object before it touches the fields. Evaluation and
// transforms are lent to a KyGeEllipArc3d built from the fields. The range starts within one turn,
// and its end lies above it by up to a turn.
KYRX_DEFINE_MEMBERS_DXF(KyDbEllipse, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDbEllipse), "ELLIPSE",
                        nullptr)

namespace {
/// Sweeps this close to nothing are a full turn: files round 2 pi up as well as down.
constexpr double kFullTurnTolerance = 1e-6;

/// Start in [0, 2 pi), end above it by up to a full turn (ends equal within the
/// tolerance: the whole ellipse).
void normalizeRange(double& start, double& end, double tolerance = 0.0)
{
  // The sweep is what survives wrapping: start 6.0 and end 0.5 give a sweep of about 0.783, so the
  // range becomes 6.0 to 6.783. The end may therefore pass 2 pi.
  double sweep = normalizedAngle(end - start);
  if (sweep <= tolerance)
    sweep = kTwoPi;
  start = normalizedAngle(start);
  end = start + sweep;
}
} // namespace

KyDbEllipse::KyDbEllipse(const KyGePoint3d& center, const KyGeVector3d& unitNormal,
                         const KyGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle)
{
  set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

// Doesn't compare mStart with mEnd, so callers that take a range from outside must order it or
// test it themselves.
bool KyDbEllipse::isValid() const
{
  return kydbIsFinite(mCenter) && kydbIsFinite(mNormal) && kydbIsFinite(mMajor) &&
         !mNormal.isZeroLength() && !mMajor.isZeroLength() && mNormal.isPerpendicularTo(mMajor) &&
         mRatio > 0.0 && mRatio <= 1.0 && std::isfinite(mStart) && std::isfinite(mEnd);
}

Kymo::ErrorStatus KyDbEllipse::set(const KyGePoint3d& center, const KyGeVector3d& unitNormal,
                                   const KyGeVector3d& majorAxis, double radiusRatio,
                                   double startAngle, double endAngle)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The scratch ellipse keeps this one untouched when the data is refused. Its mStart and mEnd
  // still hold their defaults during isValid, which is why the two angles are tested separately.
  KyDbEllipse made;
  made.mCenter = center;
  made.mNormal = unitNormal.normal();
  made.mMajor = majorAxis;
  made.mRatio = radiusRatio;
  // A major axis past the bound puts the ellipse's ends past it.
  if (!made.isValid() || !kydbIsWithinBound(majorAxis.length()) || !std::isfinite(startAngle) ||
      !std::isfinite(endAngle))
    return Kymo::eInvalidInput;
  // The conversion runs on the scratch object because it needs the new ratio, not the one this
  // ellipse still has.
  double start = made.paramOf(startAngle), end = made.paramOf(endAngle);
  normalizeRange(start, end);
  mCenter = made.mCenter;
  mNormal = made.mNormal;
  mMajor = made.mMajor;
  mRatio = made.mRatio;
  mStart = start;
  mEnd = end;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbEllipse::setCenter(const KyGePoint3d& center)
{
  if (!kydbIsFinite(center))
    return Kymo::eInvalidInput;
  return setField(mCenter, center);
}

KyGeVector3d KyDbEllipse::minorAxis() const
{
  // Relies on the normal being of unit length: normal (0,0,1), major (4,0,0) and ratio 0.5 give
  // (0,2,0).
  return mNormal.crossProduct(mMajor) * mRatio;
}

// The stored parameters stay as they are, so on an arc the true angles move with the ratio:
// parameter pi/4 is 45 degrees at ratio 1 and about 26.6 at ratio 0.5.
Kymo::ErrorStatus KyDbEllipse::setRadiusRatio(double ratio)
{
  if (!std::isfinite(ratio) || ratio <= 0.0 || ratio > 1.0)
    return Kymo::eInvalidInput;
  return setField(mRatio, ratio);
}

double KyDbEllipse::paramOf(double angle) const
{
  // The point at parameter t lies at (cos t, ratio * sin t) in units of the major radius, so the
  // sine is divided by the ratio to get back. At ratio 0.5 a true angle of 45 degrees gives a
  // parameter of about 63.4 degrees.
  return std::atan2(std::sin(angle) / mRatio, std::cos(angle));
}

double KyDbEllipse::angleOf(double param) const
{
  return normalizedAngle(std::atan2(mRatio * std::sin(param), std::cos(param)));
}

double KyDbEllipse::startAngle() const
{
  return angleOf(mStart);
}

// The end comes back wrapped into one turn, so it can be less than startAngle when the arc crosses
// the major axis.
double KyDbEllipse::endAngle() const
{
  return angleOf(mEnd);
}

Kymo::ErrorStatus KyDbEllipse::setStartAngle(double angle)
{
  return set(mCenter, mNormal, mMajor, mRatio, angle, endAngle());
}

Kymo::ErrorStatus KyDbEllipse::setEndAngle(double angle)
{
  return set(mCenter, mNormal, mMajor, mRatio, startAngle(), angle);
}

bool KyDbEllipse::isClosed() const
{
  // The slack takes up the rounding of start + 2 pi - start.
  return mEnd - mStart >= kTwoPi - 1e-12;
}

Kymo::ErrorStatus KyDbEllipse::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mCenter, mNormal);
  return Kymo::eOk;
}

std::unique_ptr<KyGeCurve3d> KyDbEllipse::geCurve() const
{
  const double major = mMajor.length();
  return std::make_unique<KyGeEllipArc3d>(mCenter, mMajor.normal(),
                                          mNormal.crossProduct(mMajor).normal(), major,
                                          major * mRatio, mStart, mEnd);
}

Kymo::ErrorStatus KyDbEllipse::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  if (auto es = move.set({mNormal, 0.0}, xform, false); es != Kymo::eOk)
    return es;
  KyGeEllipArc3d arc(mCenter, mMajor.normal(), mNormal.crossProduct(mMajor).normal(),
                     mMajor.length(), mMajor.length() * mRatio, mStart, mEnd);
  if (auto es = arc.transformBy(xform); es != Kymo::eOk)
    return es;
  // A mirror can leave the arc's normal opposite to the one the transform asks for; reversing the
  // arc brings the two into line.
  if (arc.normal().dotProduct(move.to().normal) < 0)
    arc.reverseParam();
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mCenter = arc.center();
  mNormal = arc.normal().normal();
  mMajor = arc.majorAxis() * arc.majorRadius();
  // Rounding could lift a circle's ratio just above 1, which isValid would refuse when the ellipse
  // is read back.
  mRatio = std::min(1.0, arc.minorRadius() / arc.majorRadius());
  mStart = arc.startAng();
  mEnd = arc.endAng();
  normalizeRange(mStart, mEnd);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbEllipse::getGeomExtents(KyDbExtents& extents) const
{
  // The ends, and per axis the two parameters where the axis coordinate peaks.
  const auto curve = geCurve();
  extents = KyDbExtents(curve->evalPoint(mStart), curve->evalPoint(mEnd));
  const KyGeVector3d major = mMajor, minor = minorAxis();
  for (int axis = 0; axis < 3; ++axis) {
    const double a = axis == 0 ? major.x : axis == 1 ? major.y : major.z;
    const double b = axis == 0 ? minor.x : axis == 1 ? minor.y : minor.z;
    // Along one axis the coordinate is centre + a cos t + b sin t, which is extreme at atan2(b, a)
    // and half a turn later.
    const double peak = std::atan2(b, a);
    for (double t : {peak, peak + std::numbers::pi}) {
      // Moves the peak to its first occurrence from mStart on; past mEnd it isn't on the arc. For
      // a unit quarter circle from 0 to pi/2, x keeps 0 and drops pi.
      const double at = mStart + normalizedAngle(t - mStart);
      if (at <= mEnd)
        extents.addPoint(curve->evalPoint(at));
    }
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbEllipse::getArea(double& area) const
{
  const double a = mMajor.length(), b = a * mRatio;
  const double sweep = mEnd - mStart;
  // The sector's area in the parametric angle, less the triangle to the chord.
  area = 0.5 * a * b * (sweep - std::sin(sweep));
  return Kymo::eOk;
}

void KyDbEllipse::listData() const
{
  kyutPrintf("  center point, %s\n  major axis %s  radius ratio %g\n",
             kydbPointText(mCenter).c_str(), kydbLengthText(mMajor.length()).c_str(), mRatio);
}

// The values carry no tags, so qdfInFields has to read them in exactly this order.
Kymo::ErrorStatus KyDbEllipse::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint3d(mCenter);
  filer->writeVector3d(mNormal);
  filer->writeVector3d(mMajor);
  filer->writeDouble(mRatio);
  filer->writeDouble(mStart);
  return filer->writeDouble(mEnd);
}

Kymo::ErrorStatus KyDbEllipse::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mCenter);
  filer->readVector3d(&mNormal);
  filer->readVector3d(&mMajor);
  filer->readDouble(&mRatio);
  filer->readDouble(&mStart);
  filer->readDouble(&mEnd);
  if (filer->filerStatus() == Kymo::eOk && (!isValid() || mEnd <= mStart))
    filer->setError(Kymo::eInvalidInput, "ellipse axes, ratio or angles are invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbEllipse::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbEllipse");
  filer->writePoint3d(10, mCenter);
  filer->writeVector3d(11, mMajor);
  filer->writeVector3d(210, mNormal);
  filer->writeDouble(40, mRatio);
  // Both parameters within a turn, as readers expect them; a full turn ends a turn after its start.
  const bool full = mEnd - mStart >= kTwoPi;
  filer->writeDouble(41, mStart);
  // An arc from 5.5 to 7.0 is written as 5.5 and about 0.717; normalizeRange lifts the end again
  // on reading.
  return filer->writeDouble(42, full || mEnd <= kTwoPi ? mEnd : mEnd - kTwoPi);
}

Kymo::ErrorStatus KyDbEllipse::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  kydbReadDxfGroups(filer, "KyDbEllipse", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 10:
      mCenter = item.asPoint();
      return true;
    case 11:
      mMajor = item.asPoint().asVector();
      return true;
    case 210:
      mNormal = item.asPoint().asVector();
      return true;
    case 40:
      mRatio = item.asDouble();
      return true;
    case 41:
      mStart = item.asDouble();
      return true;
    case 42:
      mEnd = item.asDouble();
      return true;
    }
    return false;
  });
  // Groups can come in any order, so the axes and ratio can be judged together only after the last
  // one.
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidDxfCode, "ellipse axes or ratio are invalid");
  // With the tolerance, 0 to 6.2831854 reads as a whole ellipse and not as a sliver of about 1e-7.
  normalizeRange(mStart, mEnd, kFullTurnTolerance);
  return filer->filerStatus();
}
