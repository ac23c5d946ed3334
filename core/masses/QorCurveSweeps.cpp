// QorCurveSweeps.cpp - host curves sampled into sweep paths, straight
// extrusions along segments and ring faces across curves.
#include "QorCurveSweeps.h"

#include <cmath>

#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeInterval.h"
#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"
#include "KyGePolyline3d.h"
#include "QorDbAccessUtils.h"
#include "QorGeProfile.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorSweeps.h"

namespace {
// Rotations no larger than this, in either direction, count as none, and the placement is then
// left without a rotation factor.
constexpr double kNoRotation = 1e-8;
/// How far inside its interval a polyline's fit point must lie to be a sample.
constexpr double kInsideParam = 1e-9;

// The bounds mean something for a bounded curve alone. The sampling checks isBounded before it
// comes here, and endFrame runs after the sampling has accepted each curve.
void curveBounds(const KyGeCurve3d& curve, double& lower, double& upper)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  lower = interval.lowerBound();
  upper = interval.upperBound();
}

// Keeps endless curves out of the sampling, which evaluates the curve at both ends of its
// interval.
bool isBounded(const KyGeCurve3d& curve)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  return interval.isBounded();
}

/// The frame through the point whose z is the unit normal.
KyGeMatrix3d planeFrame(const KyGePoint3d& point, const KyGeVector3d& normal)
{
  // The plane supplies two directions across the normal. Its own origin is dropped in favour of
  // the given point, and both axes are brought to unit length so that the frame adds no scale. The
  // normal goes in as it is, so callers must normalise it first.
  KyGePoint3d origin;
  KyGeVector3d x, y;
  KyGePlane(point, normal).getCoordSystem(origin, x, y);
  KyGeMatrix3d frame;
  frame.setCoordSystem(point, x.normal(), y.normal(), normal);
  return frame;
}

/// Arcs by the facet settings, polylines by their fit points, others by their ends.
std::vector<KyGePoint3d> samplePoints(const KyGeCurve3d& curve, double deviation, int maximumFacets)
{
  double lower = 0.0, upper = 0.0;
  curveBounds(curve, lower, upper);
  std::vector<KyGePoint3d> points;
  if (curve.isKindOf(KyGe::kCircArc3d)) {
    const double radius = static_cast<const KyGeCircArc3d&>(curve).radius();
    // For an arc the parameter span is its sweep angle, which is why it serves as the angle to
    // divide. The loop takes both ends, so n facets give n + 1 points: 4 facets on a span from 0
    // to 2 are sampled at 0, 0.5, 1, 1.5 and 2.
    const int n = qorCountArcFacets(deviation, radius, upper - lower, maximumFacets);
    for (int i = 0; i <= n; ++i)
      points.push_back(curve.evalPoint(lower + (upper - lower) * i / n));
    return points;
  }
  // The ends come from the interval and not from the fit points, so every curve other than an arc
  // gives at least two samples.
  points.push_back(curve.evalPoint(lower));
  if (curve.isKindOf(KyGe::kPolyline3d)) {
    const auto& polyline = static_cast<const KyGePolyline3d&>(curve);
    for (int i = 0; i < polyline.numFitPoints(); ++i) {
      const double t = polyline.paramOf(polyline.fitPointAt(i));
      // Fit points at or beyond the ends are left out, since the ends are sampled separately and
      // would otherwise appear twice. With fit points at parameters 0, 1, 2 and 3 on an interval
      // from 0 to 3, those at 1 and 2 are added here.
      if (t - lower > kInsideParam && upper - t > kInsideParam)
        points.push_back(polyline.fitPointAt(i));
    }
  }
  points.push_back(curve.evalPoint(upper));
  return points;
}

/// A line that runs on along the line before it.
bool continuesLine(const KyGeCurve3d* previous, const KyGeCurve3d& curve)
{
  // The type tests must come first, as they are what makes the two casts valid. A null previous,
  // which is the case for the first curve, answers false.
  return previous && previous->isKindOf(KyGe::kLinearEnt3d) && curve.isKindOf(KyGe::kLinearEnt3d) &&
         static_cast<const KyGeLinearEnt3d&>(curve).isColinearTo(
             static_cast<const KyGeLinearEnt3d&>(*previous));
}

/// The frame at one end of the curve.
Kymo::ErrorStatus endFrame(KyGeMatrix3d& frame, const KyGeCurve3d& curve, bool atEnd)
{
  double lower = 0.0, upper = 0.0;
  curveBounds(curve, lower, upper);
  // Direction and position are taken at the same parameter, so the frame sits exactly on the
  // curve's end.
  const double t = atEnd ? upper : lower;
  return qorCurveFrame(frame, curve, t, curve.evalPoint(t));
}
} // namespace

Kymo::ErrorStatus qorCurveFrame(KyGeMatrix3d& frame, const KyGeCurve3d& curve, double param,
                                const KyGePoint3d& point)
{
  // The parameter supplies the direction alone. The origin is the caller's point, which need not
  // lie on the curve.
  const KyGeVector3d direction = curve.derivAt(param, 1);
  // A curve that stands still there has no direction to go across.
  if (direction.isZeroLength())
    return Kymo::eInvalidInput;
  // The z axis points backwards along the curve, the same convention the segment extrusion relies
  // on. The frame is left untouched when the function fails.
  frame = planeFrame(point, -direction.normal());
  return Kymo::eOk;
}

Kymo::ErrorStatus qorSampleCurvePath(const std::vector<const KyGeCurve3d*>& curves,
                                     double deviation, int maximumFacets, QorSweepPath& path)
{
  // Keeps points and data in step: each point carries the record of the piece that leaves it. Two
  // joined lines give 3 points and 2 + 1 data entries; with a gap between them there are 4 points
  // against 3 entries, and the final count test refuses the chain. A failure can leave the path
  // partly filled.
  const KyGeCurve3d* previous = nullptr;
  for (const KyGeCurve3d* curve : curves) {
    if (!curve || !isBounded(*curve))
      return Kymo::eInvalidInput;
    // The records are held by pointer, so the raw pointers in path.data stay valid while
    // path.owned grows.
    if (path.owned.empty() || !continuesLine(previous, *curve))
      path.owned.push_back(
          std::make_unique<Formix::PolygonVertexData>(Formix::PolygonVertexData::kCurvePoint));
    const std::vector<KyGePoint3d> samples = samplePoints(*curve, deviation, maximumFacets);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // The last sample of a curve gets no entry here, because the next curve's first sample
      // stands for the same joint and brings its own record.
      if (i + 1 < samples.size())
        path.data.push_back(path.owned.back().get());
      // The first sample of a curve is the one that may repeat the joint, so it is the one
      // compared with the last stored point. Later samples go in without a test.
      if (i > 0 || path.points.empty() || !samples[i].isEqualTo(path.points.back()))
        path.points.push_back(samples[i]);
    }
    previous = curve;
  }
  if (path.owned.empty())
    return Kymo::eInvalidInput;
  // The end of the chain has no piece leaving it, so it takes the record of the last one.
  path.data.push_back(path.owned.back().get());
  return path.points.size() == path.data.size() ? Kymo::eOk : Kymo::eInvalidInput;
}

Kymo::ErrorStatus qorSweepProfileAlongCurves(KyDbDatabase* database, Formix::Body& body,
                                             const std::vector<const KyGeCurve3d*>& curves,
                                             const KyGeMatrix3d& transform,
                                             const QorGeProfile* startProfile, double startRotation,
                                             const QorGeProfile* endProfile, double endRotation,
                                             double deviation, int maximumFacets, int mode)
{
  if (!startProfile || curves.empty())
    return Kymo::eInvalidInput;
  if (deviation == 0.0)
    qorGetFacetSettings(database, deviation, maximumFacets);
  QorSweepPath path;
  KyGeMatrix3d startFrame, lastFrame;
  if (const Kymo::ErrorStatus es = qorSampleCurvePath(curves, deviation, maximumFacets, path);
      es != Kymo::eOk)
    return es;
  // The sampling has to succeed first: it has refused null and unbounded curves, so front and back
  // can be dereferenced here. A curve that stands still at its end is refused by this test.
  if (endFrame(startFrame, *curves.front(), false) != Kymo::eOk ||
      endFrame(lastFrame, *curves.back(), true) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return qorSweepProfileRings(body, path, startFrame, lastFrame, transform, *startProfile,
                              startRotation, endProfile, endRotation, deviation, maximumFacets,
                              mode);
}

Kymo::ErrorStatus qorSweepProfileAlongCurve(KyDbDatabase* database, Formix::Body& body,
                                            const KyGeCurve3d& curve, const KyGeMatrix3d& transform,
                                            const QorGeProfile* startProfile, double startRotation,
                                            const QorGeProfile* endProfile, double endRotation,
                                            double deviation, int maximumFacets, int mode)
{
  return qorSweepProfileAlongCurves(database, body, {&curve}, transform, startProfile,
                                    startRotation, endProfile, endRotation, deviation,
                                    maximumFacets, mode);
}

Kymo::ErrorStatus qorSweepProfileAlongCurveUnrotated(KyDbDatabase* database, Formix::Body& body,
                                                     const KyGeCurve3d& curve,
                                                     const KyGeMatrix3d& transform,
                                                     const QorGeProfile* startProfile,
                                                     const QorGeProfile* endProfile,
                                                     double deviation, int maximumFacets, int mode)
{
  return qorSweepProfileAlongCurve(database, body, curve, transform, startProfile, 0.0, endProfile,
                                   0.0, deviation, maximumFacets, mode);
}

Kymo::ErrorStatus qorExtrudeProfileAlongSegment(Formix::Body& body, const KyGeLineSeg3d& segment,
                                                const KyGeMatrix3d& placement,
                                                const QorGeProfile& profile, double rotation,
                                                double deviation, int maximumFacets)
{
  // Worked example: a segment from (0,0,0) to (0,0,5) extrudes the profile by (0,0,-5). The
  // frame's z is (0,0,-1), so the far end lands at (0,0,5), the segment's end. The minus signs on
  // the length and on the direction belong together; changing one alone would send the body the
  // wrong way.
  const KyGeVector3d along = segment.endPoint() - segment.startPoint();
  if (along.isZeroLength())
    return Kymo::eInvalidInput;
  if (const Kymo::ErrorStatus es =
          profile.extrude(body, KyGeVector3d(0, 0, -along.length()), deviation, maximumFacets);
      es != Kymo::eOk)
    return es;
  // The rightmost factor acts first: the rotation about the profile's own Z, then the move onto
  // the segment, then the caller's placement.
  KyGeMatrix3d place = placement * planeFrame(segment.startPoint(), -along.normal());
  if (std::fabs(rotation) > kNoRotation)
    place = place * KyGeMatrix3d::rotation(rotation, KyGeVector3d::kZAxis);
  return qorRunModelling([&] { body.transform(qorToTransf3d(place)); }) ? Kymo::eOk
                                                                        : Kymo::eInvalidInput;
}

Kymo::ErrorStatus qorExtrudeProfileAlongSegmentUnrotated(Formix::Body& body,
                                                         const KyGeLineSeg3d& segment,
                                                         const KyGeMatrix3d& placement,
                                                         const QorGeProfile& profile,
                                                         double deviation, int maximumFacets)
{
  return qorExtrudeProfileAlongSegment(body, segment, placement, profile, 0.0, deviation,
                                       maximumFacets);
}

Kymo::ErrorStatus qorRingFaceAtCurvePoint(Formix::Body& body, const KyGeCurve3d& curve,
                                          double param, const KyGePoint3d& point,
                                          const QorGeRing* ring, double rotation, double deviation,
                                          int maximumFacets)
{
  KyGeMatrix3d frame;
  // The ring is tested before the frame is computed, and a curve without a direction at the
  // parameter is refused with the same status.
  if (!ring || qorCurveFrame(frame, curve, param, point) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return qorRingFaceBody(body, frame, ring, rotation, nullptr, nullptr, deviation, maximumFacets);
}

Kymo::ErrorStatus qorRingFaceAtCurveParameter(Formix::Body& body, const KyGeCurve3d& curve,
                                              double param, const QorGeRing* ring, double rotation,
                                              double deviation, int maximumFacets)
{
  return qorRingFaceAtCurvePoint(body, curve, param, curve.evalPoint(param), ring, rotation,
                                 deviation, maximumFacets);
}
