// QorSweepEnds.cpp - end cuts of swept bodies and shortened path curves.
#include "QorSweepEnds.h"

#include <memory>

#include "FormixErrors.h"
#include "KyGeCurve3d.h"
#include "KyGeInterval.h"
#include "KyGeLineSeg3d.h"
#include "QorBodyConversions.h"
#include "QorCurveSweeps.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorModelerDiagnostics.h"

namespace {
/// How far the block that cuts a curved path's end reaches.
constexpr double kCutReach = 100000.0;
// Tolerance handed to the interval that qorTrimCurveEnds sets on a shortened curve.
constexpr double kIntervalTol = 1e-12;

/// A rectangle about the profile's extents, four times their width and height.
std::unique_ptr<QorGeProfile> coverOf(const QorGeProfile& profile)
{
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  const KyGePoint2d centre((upperLeft.x + lowerRight.x) / 2, (upperLeft.y + lowerRight.y) / 2);
  // w and h are half sizes of the cover, measured from the centre: a profile 2 wide and 1 high
  // gives w = 4 and h = 2, so a rectangle 8 by 4.
  const double w = 2 * (lowerRight.x - upperLeft.x), h = 2 * (upperLeft.y - lowerRight.y);
  auto cover = std::make_unique<QorGeProfile>();
  cover->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{centre.x - w, centre.y - h},
                                                           {centre.x + w, centre.y - h},
                                                           {centre.x + w, centre.y + h},
                                                           {centre.x - w, centre.y + h}}));
  return cover;
}

/// Cuts the placed body by the plane through the point (normal n, unit).
void cutStraight(Formix::Body& body, const KyGePoint3d& at, const KyGeVector3d& n)
{
  // p and n x p are perpendicular unit vectors in the plane. The order of the three points carries
  // the side the plane faces: they turn counter-clockwise seen from the tip of n, so swapping two
  // of them would turn the plane round.
  const KyGeVector3d p = n.perpVector().normal();
  Formix::Point3d a, b, c;
  qorCopyPoint(at, a);
  qorCopyPoint(at + p, b);
  qorCopyPoint(at + n.crossProduct(p), c);
  Formix::Plane plane;
  plane.fromPoints(a, b, c);
  body.section(plane);
}

/// Subtracts the block beyond the point, along -n, from the placed body.
void cutBlock(Formix::Body& body, const QorGeProfile& profile, const KyGePoint3d& at,
              const KyGeVector3d& n)
{
  Formix::Body block;
  // The point and normal are placed already: the block takes no placement.
  if (qorExtrudeProfileAlongSegmentUnrotated(block, KyGeLineSeg3d(at, at - kCutReach * n),
                                             KyGeMatrix3d::kIdentity, *coverOf(profile), 0.0,
                                             128) == Kymo::eOk)
    body -= block;
}
} // namespace

Kymo::ErrorStatus qorCutSweepEnd(Formix::Body& body, const KyGeCurve3d& path,
                                 const KyGeMatrix3d& placement, const QorGeProfile& profile,
                                 const KyGeVector3d& cutNormal, const KyGePoint3d& cutPoint,
                                 bool atEnd)
{
  // The path is const, so a copy is placed. The normal and the point are placed too, since the
  // body already stands there.
  std::unique_ptr<KyGeCurve3d> curve = path.copy();
  curve->transformBy(placement);
  KyGeVector3d n = cutNormal;
  n.transformBy(placement);
  KyGePoint3d at = cutPoint;
  at.transformBy(placement);
  KyGeInterval interval;
  curve->getInterval(interval);
  // The zero test must come before normalize, which has no direction to give for a zero vector. An
  // unbounded curve has no end whose tangent could be taken.
  if (!interval.isBounded() || n.isZeroLength())
    return Kymo::eInvalidInput;
  n.normalize();
  const bool linear = curve->isKindOf(KyGe::kLinearEnt3d);
  // The two kinds of path expect opposite normals. A straight path is cut when n points out of the
  // body, any other when n points into it, because cutBlock works along -n. With the tangent +x at
  // the path's end, a straight path is cut for n = (1,0,0), as v = -x gives -1; a curved one is
  // cut for n = (-1,0,0), and its block runs towards +x.
  KyGeVector3d v = curve->derivAt(atEnd ? interval.upperBound() : interval.lowerBound(), 1);
  if (!linear)
    v = -v;
  if (atEnd)
    v = -v;
  // A normal facing the other way, or lying square to the path, asks for no cut: the body stays
  // whole and the answer is still eOk.
  if (v.dotProduct(n) >= 0.0)
    return Kymo::eOk;
  try {
    if (linear)
      cutStraight(body, at, n);
    else
      cutBlock(body, profile, at, n);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorCutSweepAtCurveEnd(Formix::Body& body, const KyGeCurve3d& path,
                                        const KyGeMatrix3d& placement, const QorGeProfile& profile,
                                        const KyGeVector3d& cutNormal, bool atEnd)
{
  KyGePoint3d at;
  // The point is taken from the unplaced path, because qorCutSweepEnd applies the placement to it;
  // a placed point would be moved twice.
  if (!(atEnd ? path.hasEndPoint(at) : path.hasStartPoint(at)))
    return Kymo::eInvalidInput;
  return qorCutSweepEnd(body, path, placement, profile, cutNormal, at, atEnd);
}

Kymo::ErrorStatus qorTrimAndCutSweepEnd(Formix::Body& body, const KyGeCurve3d& path,
                                        const KyGeMatrix3d& placement, const QorGeProfile& profile,
                                        const KyGeVector3d& cutNormal, double length, bool atEnd)
{
  std::unique_ptr<KyGeCurve3d> trimmed = path.copy();
  // The length is measured on the path before placement. When the curve can't be shortened it
  // stays as it was, and the cut falls at its original end.
  qorTrimCurveEnd(*trimmed, length, atEnd);
  return qorCutSweepAtCurveEnd(body, *trimmed, placement, profile, cutNormal, atEnd);
}

Kymo::ErrorStatus qorTrimAndCutSweepEnds(Formix::Body& body, const KyGeCurve3d& path,
                                         const KyGeMatrix3d& placement,
                                         const QorGeProfile& startProfile,
                                         const KyGeVector3d& startNormal, double startLength,
                                         const QorGeProfile& endProfile,
                                         const KyGeVector3d& endNormal, double endLength)
{
  std::unique_ptr<KyGeCurve3d> trimmed = path.copy();
  // Both ends are shortened before either cut, so both cuts see the same curve. If the second cut
  // fails, the body keeps the first.
  qorTrimCurveEnds(*trimmed, startLength, endLength);
  if (const Kymo::ErrorStatus es =
          qorCutSweepAtCurveEnd(body, *trimmed, placement, startProfile, startNormal, false);
      es != Kymo::eOk)
    return es;
  return qorCutSweepAtCurveEnd(body, *trimmed, placement, endProfile, endNormal, true);
}

void qorTrimCurveEnd(KyGeCurve3d& curve, double length, bool atEnd)
{
  qorTrimCurveEnds(curve, atEnd ? 0.0 : length, atEnd ? length : 0.0);
}

void qorTrimCurveEnds(KyGeCurve3d& curve, double startLength, double endLength)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  // Written as negated comparisons so that a length that is not a number is refused as well.
  if (!interval.isBounded() || !(startLength >= 0.0) || !(endLength >= 0.0))
    return;
  // Both parameters are found on the untouched interval, one forward from its start and one
  // backward from its end. On a curve 10 long whose parameter is its length, 3 and 4 leave 3 to 6,
  // while 6 and 5 would give 6 to 5 and change nothing.
  const double lower = curve.paramAtLength(interval.lowerBound(), startLength, true);
  const double upper = curve.paramAtLength(interval.upperBound(), endLength, false);
  if (upper > lower)
    curve.setInterval(KyGeInterval(lower, upper, kIntervalTol));
}
