// KyGeCurve2d.cpp - 2d curves answered by their 3d twins in the z = 0 plane.
#include "KyGeCurve2d.h"

#include "KyGeCurve3d.h"
#include "KyGeLift.h"
#include "KyGeLine2d.h"

#include <cmath>

using KyGeLift::drop;
using KyGeLift::lift;

// Answers every 2d query by lifting points and matrices into space, asking the 3d curve that
// twin() returns, and dropping the results back to the plane. Parameters, lengths and tolerances
// pass through unchanged, so a parameter means the same on both curves. Edits go to the twin as
// well, and the translate, rotate, scale and mirror calls only build a matrix for transformBy().
// Status codes come from the twin, except where scaleBy() refuses a factor itself.
void KyGeCurve2d::getInterval(KyGeInterval& interval) const
{
  twin().getInterval(interval);
}

Kymo::ErrorStatus KyGeCurve2d::setInterval(const KyGeInterval& interval)
{
  return twin().setInterval(interval);
}

KyGePoint2d KyGeCurve2d::evalPoint(double param) const
{
  return drop(twin().evalPoint(param));
}

KyGePoint2d KyGeCurve2d::evalPoint(double param, int numDeriv,
                                   std::vector<KyGeVector2d>& derivs) const
{
  std::vector<KyGeVector3d> d3;
  const KyGePoint3d p = twin().evalPoint(param, numDeriv, d3);
  // Cleared first, so the caller's old entries do not mix with the new ones; the order is the one
  // the twin gives.
  derivs.clear();
  for (const KyGeVector3d& d : d3)
    derivs.push_back(drop(d));
  return drop(p);
}

bool KyGeCurve2d::hasStartPoint(KyGePoint2d& point) const
{
  KyGePoint3d p;
  // The caller's point is written only when the twin has a start; on false it keeps its value.
  if (!twin().hasStartPoint(p))
    return false;
  point = drop(p);
  return true;
}

bool KyGeCurve2d::hasEndPoint(KyGePoint2d& point) const
{
  KyGePoint3d p;
  if (!twin().hasEndPoint(p))
    return false;
  point = drop(p);
  return true;
}

double KyGeCurve2d::paramOf(const KyGePoint2d& point, const KyGeTol& tol) const
{
  return twin().paramOf(lift(point), tol);
}

KyGePoint2d KyGeCurve2d::closestPointTo(const KyGePoint2d& point, const KyGeTol& tol) const
{
  return drop(twin().closestPointTo(lift(point), tol));
}

double KyGeCurve2d::distanceTo(const KyGePoint2d& point, const KyGeTol& tol) const
{
  // The lifted point lies in the twin's plane, so the distance in space is also the distance in
  // 2d.
  return twin().distanceTo(lift(point), tol);
}

bool KyGeCurve2d::isOn(const KyGePoint2d& point, const KyGeTol& tol) const
{
  return twin().isOn(lift(point), tol);
}

bool KyGeCurve2d::isOn(const KyGePoint2d& point, double& param, const KyGeTol& tol) const
{
  return twin().isOn(lift(point), param, tol);
}

double KyGeCurve2d::length(double fromParam, double toParam, double tol) const
{
  return twin().length(fromParam, toParam, tol);
}

double KyGeCurve2d::paramAtLength(double datumParam, double length, bool posParamDir,
                                  double tol) const
{
  return twin().paramAtLength(datumParam, length, posParamDir, tol);
}

bool KyGeCurve2d::isClosed(const KyGeTol& tol) const
{
  return twin().isClosed(tol);
}

Kymo::ErrorStatus KyGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                               std::vector<KyGePoint2d>& points,
                                               std::vector<double>* params) const
{
  std::vector<KyGePoint3d> p3;
  // The points are collected apart, so a failure leaves the caller's points as they were. params
  // goes straight to the twin and is not covered by that.
  const auto es = twin().getSamplePoints(fromParam, toParam, approxEps, p3, params);
  if (es != Kymo::eOk)
    return es;
  points.clear();
  points.reserve(p3.size());
  for (const KyGePoint3d& p : p3)
    points.push_back(drop(p));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeCurve2d::getSamplePoints(double approxEps, std::vector<KyGePoint2d>& points,
                                               std::vector<double>* params) const
{
  KyGeInterval interval;
  getInterval(interval);
  return getSamplePoints(interval.lowerBound(), interval.upperBound(), approxEps, points, params);
}

KyGeBoundBlock2d KyGeCurve2d::boundBlock() const
{
  KyGePoint3d lo, hi;
  // The box is aligned to the axes, so dropping its two corners is enough: (0, 0, 0) to (4, 2, 0)
  // becomes (0, 0) to (4, 2).
  twin().orthoBoundBlock().getMinMaxPoints(lo, hi);
  return KyGeBoundBlock2d(drop(lo), drop(hi));
}

bool KyGeCurve2d::intersectWith(const KyGeCurve2d& other, int& count, KyGePoint2d& p1,
                                KyGePoint2d& p2, const KyGeTol& tol) const
{
  std::vector<KyGePoint2d> points;
  intersectWith(other, points, tol);
  // count is the full number found and may exceed two, though only the first two points are handed
  // out. With one point p2 is left as it was, with none both are; use the vector overload to get
  // them all.
  count = static_cast<int>(points.size());
  if (count > 0)
    p1 = points[0];
  if (count > 1)
    p2 = points[1];
  return count > 0;
}

bool KyGeCurve2d::intersectWith(const KyGeCurve2d& other, std::vector<KyGePoint2d>& points,
                                const KyGeTol& tol) const
{
  std::vector<KyGePoint3d> p3;
  twin().intersectWith(other.twin(), p3, tol);
  points.clear();
  for (const KyGePoint3d& p : p3)
    points.push_back(drop(p));
  // The answer comes from the list itself, so true means there is at least one point to read.
  return !points.empty();
}

Kymo::ErrorStatus KyGeCurve2d::transformBy(const KyGeMatrix2d& m)
{
  return twin().transformBy(lift(m));
}

Kymo::ErrorStatus KyGeCurve2d::translateBy(const KyGeVector2d& offset)
{
  return transformBy(KyGeMatrix2d().setToTranslation(offset));
}

Kymo::ErrorStatus KyGeCurve2d::rotateBy(double angle, const KyGePoint2d& center)
{
  return transformBy(KyGeMatrix2d().setToRotation(angle, center));
}

Kymo::ErrorStatus KyGeCurve2d::scaleBy(double factor, const KyGePoint2d& center)
{
  // A zero factor would collapse the curve to a single point. Negative factors are let through: -1
  // is a half turn about the centre.
  if (!std::isfinite(factor) || factor == 0.0)
    return Kymo::eInvalidInput;
  return transformBy(KyGeMatrix2d().setToScaling(factor, center));
}

Kymo::ErrorStatus KyGeCurve2d::mirror(const KyGeLine2d& line)
{
  return transformBy(KyGeMatrix2d().setToMirroring(line));
}

Kymo::ErrorStatus KyGeCurve2d::reverseParam()
{
  return twin().reverseParam();
}
