// QorGeCurveDistances.cpp - distances along a curve inverted through a table
// of lengths at the curve's own sample stops.
#include "QorGeCurveDistances.h"

#include <algorithm>
#include <cmath>

#include "KyDbGeCurveEntity.h"
#include "KyGeContext.h"
#include "KyGeCurve3d.h"
#include "KyGeInterval.h"

namespace {
/// Chord deviation of the table's stops, as a share of the curve's length.
constexpr double kStopDeviation = 1e-3;
// Bounds the root search; 60 halvings alone would shrink a stretch by a factor of about 1e18.
constexpr int kMaxRootSteps = 60;
} // namespace

QorCurveDistances::QorCurveDistances(const KyDbCurve& curve) : mCurve(curve)
{
  const auto* geometric = dynamic_cast<const KyDbGeCurveEntity*>(&curve);
  // A failed read drops whatever geometry was returned, and a null mGeometry sends later queries
  // to the curve itself.
  if (!geometric || geometric->getKyGeCurve(mGeometry) != Kymo::eOk)
    mGeometry.reset();
  if (!mGeometry) {
    curve.getStartParam(mStart);
    curve.getEndParam(mEnd);
    curve.getDistAtParam(mEnd, mLength);
    return;
  }
  // The entity's own range is its geometry's.
  KyGeInterval range;
  mGeometry->getInterval(range);
  range.getBounds(mStart, mEnd);
  mLength = mGeometry->length(mStart, mEnd);
}

// Defined here because the header only forward-declares KyGeCurve3d, and unique_ptr needs the
// complete type to delete it.
QorCurveDistances::~QorCurveDistances() = default;

Kymo::ErrorStatus QorCurveDistances::paramAt(double distance, double& param) const
{
  const double e = KyGeContext::gTol.equalPoint();
  if (std::abs(distance) <= e || distance < 0.0) {
    param = mStart;
    return distance < -e ? Kymo::eInvalidInput : Kymo::eOk;
  }
  if (std::abs(distance - mLength) <= e || distance > mLength) {
    param = mEnd;
    return distance > mLength + e ? Kymo::eInvalidInput : Kymo::eOk;
  }
  if (!mGeometry) {
    mCurve.getParamAtDist(distance, param);
    return Kymo::eOk;
  }
  // Distances at the ends have been answered above, so the table is built only for the first one
  // that falls inside.
  buildTable();
  const auto above = std::upper_bound(mLengths.begin(), mLengths.end(), distance);
  // The stretch is the one before the first greater length: with lengths 0, 3, 7, 10, distance 5
  // gives stretch 1 and distance 7 gives stretch 2. The lower limit of 1 prevents unsigned
  // wrap-around; the later cap keeps a stop after the stretch, even if the summed lengths fall
  // short of mLength.
  const auto stretch =
      static_cast<std::size_t>(std::max<std::ptrdiff_t>(above - mLengths.begin(), 1)) - 1;
  param = invertWithin(std::min(stretch, mStops.size() - 2), distance);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCurveDistances::pointAt(double param, KyGePoint3d& point) const
{
  if (!mGeometry)
    return mCurve.getPointAtParam(param, point);
  point = mGeometry->evalPoint(param);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCurveDistances::firstDeriv(double param, KyGeVector3d& deriv) const
{
  if (!mGeometry)
    return mCurve.getFirstDeriv(param, deriv);
  deriv = mGeometry->derivAt(param, 1);
  return Kymo::eOk;
}

void QorCurveDistances::buildTable() const
{
  // Filled stops mark the table as built.
  if (!mStops.empty())
    return;
  std::vector<KyGePoint3d> points;
  if (mGeometry->getSamplePoints(mStart, mEnd, mLength * kStopDeviation, points, &mStops) !=
          Kymo::eOk ||
      mStops.size() < 2)
    mStops = {mStart, mEnd};
  mLengths.assign(1, 0.0);
  for (std::size_t i = 1; i < mStops.size(); ++i)
    mLengths.push_back(mLengths.back() + mGeometry->length(mStops[i - 1], mStops[i]));
}

double QorCurveDistances::invertWithin(std::size_t stretch, double distance) const
{
  // Newton on the length from the stretch's start, kept inside the stretch by bisection.
  const double from = mStops[stretch];
  double low = from, high = mStops[stretch + 1];
  const double wanted = distance - mLengths[stretch];
  const double span = mLengths[stretch + 1] - mLengths[stretch];
  // First guess in proportion to length: a stretch from 2 to 4 of length 3, with 1.5 wanted,
  // starts at 3.
  double t = span > 0.0 ? from + (high - from) * std::clamp(wanted / span, 0.0, 1.0) : from;
  const double tol = KyGeContext::gTol.equalPoint();
  for (int i = 0; i < kMaxRootSteps; ++i) {
    const double f = mGeometry->length(from, t) - wanted;
    if (std::abs(f) <= tol)
      break;
    (f < 0.0 ? low : high) = t;
    // The size of the first derivative is the rate at which length grows with the parameter, hence
    // Newton's divisor. A zero speed bisects instead.
    const double speed = mGeometry->derivAt(t, 1).length();
    double next = speed > 0.0 ? t - f / speed : 0.5 * (low + high);
    // Written as a negation so that a NaN also falls back to bisection.
    if (!(low < next && next < high))
      next = 0.5 * (low + high);
    t = next;
  }
  return t;
}
