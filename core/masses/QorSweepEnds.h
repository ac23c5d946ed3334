// QorSweepEnds.h - swept bodies cut off by a plane at one end of their path,
// and path curves shortened at their ends.
#pragma once
#include "FormixBody.h"
#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyGeCurve3d;
class QorGeProfile;

/// Cuts the body swept along the path (both placed by the placement) at the
/// cut point's plane of the normal, when the normal faces against the
/// path's direction there: a straight path keeps the body behind the plane,
/// any other loses a block four times the profile's size beyond it.
/// eInvalidInput for an unbounded path, a zero normal or a modeller
/// refusal, which leaves the body as it was.
Kymo::ErrorStatus qorCutSweepEnd(Formix::Body& body, const KyGeCurve3d& path,
                                 const KyGeMatrix3d& placement, const QorGeProfile& profile,
                                 const KyGeVector3d& cutNormal, const KyGePoint3d& cutPoint,
                                 bool atEnd);
/// The same at the path's start or end point.
Kymo::ErrorStatus qorCutSweepAtCurveEnd(Formix::Body& body, const KyGeCurve3d& path,
                                        const KyGeMatrix3d& placement, const QorGeProfile& profile,
                                        const KyGeVector3d& cutNormal, bool atEnd);
/// The same where the path ends once it is shortened by the length there.
Kymo::ErrorStatus qorTrimAndCutSweepEnd(Formix::Body& body, const KyGeCurve3d& path,
                                        const KyGeMatrix3d& placement, const QorGeProfile& profile,
                                        const KyGeVector3d& cutNormal, double length, bool atEnd);
/// Both ends shortened, then cut: the start with its normal and profile,
/// the end with its own.
Kymo::ErrorStatus qorTrimAndCutSweepEnds(Formix::Body& body, const KyGeCurve3d& path,
                                         const KyGeMatrix3d& placement,
                                         const QorGeProfile& startProfile,
                                         const KyGeVector3d& startNormal, double startLength,
                                         const QorGeProfile& endProfile,
                                         const KyGeVector3d& endNormal, double endLength);
/// Moves the start (or the end) of the curve's interval along the curve by
/// the length; unchanged when that would reach the other end, for an
/// unbounded curve or a length that is negative or not a number.
void qorTrimCurveEnd(KyGeCurve3d& curve, double length, bool atEnd);
/// Both ends at once, kept only when something of the curve is left.
void qorTrimCurveEnds(KyGeCurve3d& curve, double startLength, double endLength);
