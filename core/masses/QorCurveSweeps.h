// QorCurveSweeps.h - profiles swept along host curves, extruded along a
// straight segment or turned into a face at a curve point; sweep ends cut
// by planes and curves shortened at their ends.
#pragma once
#include <vector>

#include "FormixBody.h"
#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "QorSweeps.h"

class KyDbDatabase;
class KyGeCurve3d;
class KyGeLineSeg3d;
class QorGeProfile;
class QorGeRing;

/// The frame through the point whose z runs against the curve's direction
/// at the parameter.
Kymo::ErrorStatus qorCurveFrame(KyGeMatrix3d& frame, const KyGeCurve3d& curve, double param,
                                const KyGePoint3d& point);
/// The chain sampled into a path: arcs by the facet settings, polylines by
/// their fit points, other curves by their ends; a repeated joint point
/// once; each curve's points share one curve record, which a line running on
/// along the line before it keeps. eInvalidInput for an unbounded curve or
/// curves that don't join, where points and records would fall out of step.
Kymo::ErrorStatus qorSampleCurvePath(const std::vector<const KyGeCurve3d*>& curves,
                                     double deviation, int maximumFacets, QorSweepPath& path);
/// The chain of curves sampled into a path (a repeated joint point once;
/// a line running on in the direction of the line before shares its curve
/// record) and every ring of the start profile swept along it, from a frame
/// at the chain's start to one at its end. A deviation of 0 takes the
/// drawing's facet settings. eInvalidInput for no start profile, no curves
/// or curves that don't join; a ring that fails empties the body and its
/// status is answered. `mode` chooses the faces' mapping kinds.
Kymo::ErrorStatus qorSweepProfileAlongCurves(KyDbDatabase* database, Formix::Body& body,
                                             const std::vector<const KyGeCurve3d*>& curves,
                                             const KyGeMatrix3d& transform,
                                             const QorGeProfile* startProfile, double startRotation,
                                             const QorGeProfile* endProfile, double endRotation,
                                             double deviation, int maximumFacets, int mode = 0);
/// The same along one curve.
Kymo::ErrorStatus qorSweepProfileAlongCurve(KyDbDatabase* database, Formix::Body& body,
                                            const KyGeCurve3d& curve, const KyGeMatrix3d& transform,
                                            const QorGeProfile* startProfile, double startRotation,
                                            const QorGeProfile* endProfile, double endRotation,
                                            double deviation, int maximumFacets, int mode = 0);
Kymo::ErrorStatus
qorSweepProfileAlongCurveUnrotated(KyDbDatabase* database, Formix::Body& body,
                                   const KyGeCurve3d& curve, const KyGeMatrix3d& transform,
                                   const QorGeProfile* startProfile, const QorGeProfile* endProfile,
                                   double deviation, int maximumFacets, int mode = 0);
/// The profile extruded from the segment's start to its end, turned about
/// its own Z by the rotation first, then placed.
Kymo::ErrorStatus qorExtrudeProfileAlongSegment(Formix::Body& body, const KyGeLineSeg3d& segment,
                                                const KyGeMatrix3d& placement,
                                                const QorGeProfile& profile, double rotation,
                                                double deviation, int maximumFacets);
Kymo::ErrorStatus qorExtrudeProfileAlongSegmentUnrotated(Formix::Body& body,
                                                         const KyGeLineSeg3d& segment,
                                                         const KyGeMatrix3d& placement,
                                                         const QorGeProfile& profile,
                                                         double deviation, int maximumFacets);
/// The ring as a face through the point, across the curve at the parameter.
/// eInvalidInput for a null ring.
Kymo::ErrorStatus qorRingFaceAtCurvePoint(Formix::Body& body, const KyGeCurve3d& curve,
                                          double param, const KyGePoint3d& point,
                                          const QorGeRing* ring, double rotation, double deviation,
                                          int maximumFacets);
/// The same through the curve's point at the parameter.
Kymo::ErrorStatus qorRingFaceAtCurveParameter(Formix::Body& body, const KyGeCurve3d& curve,
                                              double param, const QorGeRing* ring, double rotation,
                                              double deviation, int maximumFacets);
