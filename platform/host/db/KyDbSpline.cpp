// KyDbSpline.cpp - spline data checked and evaluated by the ge NURBS curve, and filing.
#include "KyDbSpline.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyGeCubicSplineCurve3d.h"
#include "KyGeNurbCurve3d.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS_DXF(KyDbSpline, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDbSpline), "SPLINE", nullptr)

namespace {
// The tolerances files carry beside the knots and control points (readers recompute them).
constexpr double kKnotTolerance = 1e-7, kControlPointTolerance = 1e-7;

bool isValidFit(const KyDbSpline::FitData& fit)
{
  return std::all_of(fit.points.begin(), fit.points.end(),
                     [](const KyGePoint3d& p) { return kydbIsFinite(p); }) &&
         kydbIsFinite(fit.startTangent) && kydbIsFinite(fit.endTangent) &&
         std::isfinite(fit.tolerance) && fit.tolerance >= 0.0;
}
} // namespace

bool KyDbSpline::install(int degree, const std::vector<KyGePoint3d>& points,
                         const std::vector<double>& knots, const std::vector<double>& weights,
                         bool periodic)
{
  // Only a periodic spline needs the curve, which unrolls it: others are kept
  // as checked, as the curve would keep them.
  if (!periodic) {
    KyGeKnotVector checked(knots);
    if (KyGeSplineEnt3d::checkSpline(degree, checked, points, weights) != Kymo::eOk)
      return false;
    mDegree = degree;
    mPeriodic = false;
    mKnots = checked.knots();
    mControlPoints = points;
    mWeights = weights;
    return true;
  }
  KyGeNurbCurve3d curve;
  if (curve.set(degree, KyGeKnotVector(knots), points, weights, periodic) != Kymo::eOk)
    return false;
  mDegree = curve.degree();
  mPeriodic = curve.isPeriodic();
  mKnots = curve.knots().knots();
  mControlPoints.resize(curve.numControlPoints());
  for (int i = 0; i < curve.numControlPoints(); ++i)
    mControlPoints[i] = curve.controlPointAt(i);
  mWeights.clear();
  for (int i = 0; curve.isRational() && i < curve.numControlPoints(); ++i)
    mWeights.push_back(curve.weightAt(i));
  return true;
}

// A spline some files give by its fit points only: the cubic through them,
// with their end tangents where the file has them.
bool KyDbSpline::installFitted(const FitData& fit)
{
  KyGeKnotVector knots;
  std::vector<KyGePoint3d> points;
  return isValidFit(fit) &&
         KyGeCubicSplineCurve3d::interpolate(fit.points, fit.startTangent, fit.endTangent, knots,
                                             points) == Kymo::eOk &&
         install(3, points, knots.knots(), {}, false);
}

Kymo::ErrorStatus KyDbSpline::setNurbsData(int degree, const std::vector<KyGePoint3d>& points,
                                           const std::vector<double>& knots,
                                           const std::vector<double>& weights, bool periodic)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return install(degree, points, knots, weights, periodic) ? Kymo::eOk : Kymo::eInvalidInput;
}

bool KyDbSpline::isClosed() const
{
  auto curve = geCurve();
  return curve && curve->isClosed();
}

Kymo::ErrorStatus KyDbSpline::getControlPointAt(int index, KyGePoint3d& point) const
{
  if (index < 0 || index >= numControlPoints())
    return Kymo::eInvalidIndex;
  point = mControlPoints[index];
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbSpline::setFitData(const FitData& fit)
{
  if (!isValidFit(fit))
    return Kymo::eInvalidInput;
  return setField(mFit, fit);
}

std::unique_ptr<KyGeCurve3d> KyDbSpline::geCurve() const
{
  if (mControlPoints.empty())
    return nullptr;
  return std::make_unique<KyGeNurbCurve3d>(mDegree, KyGeKnotVector(mKnots), mControlPoints,
                                           mWeights, mPeriodic);
}

bool KyDbSpline::isPlanar() const
{
  KyGePlane plane;
  return getPlane(plane) == Kymo::eOk;
}

Kymo::ErrorStatus KyDbSpline::getPlane(KyGePlane& plane) const
{
  auto curve = geCurve();
  return curve && curve->isPlanar(plane) ? Kymo::eOk : Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbSpline::transformBy(const KyGeMatrix3d& xform)
{
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& point : mControlPoints)
    point.transformBy(xform);
  for (KyGePoint3d& point : mFit.points)
    point.transformBy(xform);
  mFit.startTangent.transformBy(xform);
  mFit.endTangent.transformBy(xform);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbSpline::getGeomExtents(KyDbExtents& extents) const
{
  // Samples whose chords stray from the curve by a millionth of its size at most,
  // their box swollen by that much. The control polygon holds the curve, so
  // its box gives the size without a first walk along the curve.
  const auto curve = geCurve();
  if (!curve)
    return Kymo::eNotApplicable;
  KyGePoint3d low, high;
  if (mControlPoints.empty()) {
    curve->orthoBoundBlock().getMinMaxPoints(low, high);
  } else {
    KyGeBoundBlock3d hull(mControlPoints.front(), mControlPoints.front());
    for (const KyGePoint3d& point : mControlPoints)
      hull.extend(point);
    hull.getMinMaxPoints(low, high);
  }
  const double deviation = 1e-6 * (1.0 + low.distanceTo(high));
  std::vector<KyGePoint3d> points;
  if (curve->getSamplePoints(deviation, points) != Kymo::eOk)
    return getCurveExtents(extents);
  extents = KyDbExtents();
  const KyGeVector3d swell(deviation, deviation, deviation);
  for (const KyGePoint3d& point : points)
    extents.addExt(KyDbExtents(point - swell, point + swell));
  return Kymo::eOk;
}

void KyDbSpline::listData() const
{
  kyutPrintf("  degree %d  %d control points  %d fit points%s\n", mDegree, numControlPoints(),
             static_cast<int>(mFit.points.size()), isRational() ? "  rational" : "");
}

Kymo::ErrorStatus KyDbSpline::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(static_cast<std::int16_t>(mDegree));
  filer->writeBool(mPeriodic);
  filer->writeUInt32(static_cast<std::uint32_t>(mKnots.size()));
  for (double knot : mKnots)
    filer->writeDouble(knot);
  filer->writeUInt32(static_cast<std::uint32_t>(mControlPoints.size()));
  for (const KyGePoint3d& point : mControlPoints)
    filer->writePoint3d(point);
  filer->writeUInt32(static_cast<std::uint32_t>(mWeights.size()));
  for (double weight : mWeights)
    filer->writeDouble(weight);
  filer->writeUInt32(static_cast<std::uint32_t>(mFit.points.size()));
  for (const KyGePoint3d& point : mFit.points)
    filer->writePoint3d(point);
  filer->writeVector3d(mFit.startTangent);
  filer->writeVector3d(mFit.endTangent);
  return filer->writeDouble(mFit.tolerance);
}

namespace {
template <class T>
void readArray(KyDbQdfFiler* filer, std::vector<T>& values, std::size_t size,
               Kymo::ErrorStatus (KyDbQdfFiler::*read)(T*))
{
  std::uint32_t count = 0;
  if (filer->readCount(&count, size) != Kymo::eOk)
    return;
  values.assign(count, T());
  for (T& value : values)
    (filer->*read)(&value);
}
} // namespace

Kymo::ErrorStatus KyDbSpline::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t degree = 0;
  bool periodic = false;
  std::vector<double> knots, weights;
  std::vector<KyGePoint3d> points;
  FitData fit;
  filer->readInt16(&degree);
  filer->readBool(&periodic);
  readArray(filer, knots, 8, &KyDbQdfFiler::readDouble);
  readArray(filer, points, 24, &KyDbQdfFiler::readPoint3d);
  readArray(filer, weights, 8, &KyDbQdfFiler::readDouble);
  readArray(filer, fit.points, 24, &KyDbQdfFiler::readPoint3d);
  filer->readVector3d(&fit.startTangent);
  filer->readVector3d(&fit.endTangent);
  filer->readDouble(&fit.tolerance);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (!isValidFit(fit) || (!points.empty() && !install(degree, points, knots, weights, periodic)))
    filer->setError(Kymo::eInvalidInput, "spline data make no curve");
  mFit = std::move(fit);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbSpline::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbSpline");
  KyGePlane plane;
  const bool planar = getPlane(plane) == Kymo::eOk;
  if (planar)
    filer->writeVector3d(210, plane.normal());
  const int flags =
      (isClosed() ? 1 : 0) | (mPeriodic ? 2 : 0) | (isRational() ? 4 : 0) | (planar ? 8 : 0);
  filer->writeInt16(70, static_cast<std::int16_t>(flags));
  filer->writeInt16(71, static_cast<std::int16_t>(mDegree));
  filer->writeInt32(72, static_cast<std::int32_t>(mKnots.size()));
  filer->writeInt32(73, static_cast<std::int32_t>(mControlPoints.size()));
  filer->writeInt32(74, static_cast<std::int32_t>(mFit.points.size()));
  filer->writeDouble(42, kKnotTolerance);
  filer->writeDouble(43, kControlPointTolerance);
  filer->writeDouble(44, mFit.tolerance);
  // A zero tangent is none: the end takes its direction from the fit points.
  if (hasFitData() && !mFit.startTangent.isZeroLength())
    filer->writeVector3d(12, mFit.startTangent);
  if (hasFitData() && !mFit.endTangent.isZeroLength())
    filer->writeVector3d(13, mFit.endTangent);
  for (double knot : mKnots)
    filer->writeDouble(40, knot);
  for (double weight : mWeights)
    filer->writeDouble(41, weight);
  for (const KyGePoint3d& point : mControlPoints)
    filer->writePoint3d(10, point);
  for (const KyGePoint3d& point : mFit.points)
    filer->writePoint3d(11, point);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbSpline::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  int degree = 0, flags = 0;
  std::vector<double> knots, weights;
  std::vector<KyGePoint3d> points;
  FitData fit;
  kydbReadDxfGroups(filer, "KyDbSpline", [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 70:
      flags = static_cast<int>(item.asInt());
      return true;
    case 71:
      degree = static_cast<int>(item.asInt());
      return true;
    case 72:
    case 73:
    case 74:
    case 42:
    case 43:
      return true; // the counts and tolerances follow from the lists
    case 44:
      fit.tolerance = item.asDouble();
      return true;
    case 12:
      fit.startTangent = item.asPoint().asVector();
      return true;
    case 13:
      fit.endTangent = item.asPoint().asVector();
      return true;
    case 40:
      knots.push_back(item.asDouble());
      return true;
    case 41:
      weights.push_back(item.asDouble());
      return true;
    case 10:
      points.push_back(item.asPoint());
      return true;
    case 11:
      fit.points.push_back(item.asPoint());
      return true;
    }
    return false;
  });
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  const bool made =
      points.empty() ? installFitted(fit) : install(degree, points, knots, weights, flags & 2);
  if (!isValidFit(fit) || !made)
    filer->setError(Kymo::eInvalidDxfCode, "spline data make no curve");
  mFit = std::move(fit);
  return filer->filerStatus();
}
