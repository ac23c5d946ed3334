// QorGeCurveEdit.h - intersections of lines, circular arcs, 3d polylines
// and elliptical arcs, and moving the ends of segments and arcs onto lines,
// parameters and boundary curves. Curves change in place unless said.
#pragma once
#include <memory>
#include <vector>

#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyGeCircArc2d;
class KyGeCircArc3d;
class KyGeCurve2d;
class KyGeCurve3d;
class KyGeEllipArc2d;
class KyGeEllipArc3d;
class KyGeLinearEnt3d;
class KyGeLineSeg3d;

/// Lines and circular arcs meet in at most two points, appended; a 3d
/// polyline first is met piece by piece (true even when nothing is found).
/// Coincident circles report nothing.
bool qorIntersectCurves3d(const KyGeCurve3d& a, const KyGeCurve3d& b,
                          std::vector<KyGePoint3d>& points);
/// The hit nearest the line's start of a segment or arc with the line.
bool qorFirstIntersectionOnLine3d(const KyGeLinearEnt3d& line, const KyGeCurve3d& curve, int& count,
                                  KyGePoint3d& point);
bool qorFirstIntersectionOnLine2d(const KyGeCurve2d& line, const KyGeCurve2d& curve, int& count,
                                  KyGePoint2d& point);
bool qorIsSameCircle3d(const KyGeCircArc3d& a, const KyGeCircArc3d& b);
bool qorIsSameCircle2d(const KyGeCircArc2d& a, const KyGeCircArc2d& b);

/// Appends the points on both arcs where their full ellipses meet, each laid
/// into the world xy plane through its centre; none for one ellipse twice.
void qorIntersectEllipses3d(const KyGeEllipArc3d& a, const KyGeEllipArc3d& b,
                            std::vector<KyGePoint3d>& points);
void qorIntersectEllipseArcs3d(const KyGeEllipArc3d& a, const KyGeEllipArc3d& b,
                               std::vector<KyGePoint3d>& points);
void qorIntersectEllipses2d(const KyGeEllipArc2d& a, const KyGeEllipArc2d& b,
                            std::vector<KyGePoint2d>& points);
void qorIntersectEllipseArcs2d(const KyGeEllipArc2d& a, const KyGeEllipArc2d& b,
                               std::vector<KyGePoint2d>& points);
/// As qorIntersectEllipses3d with the circle's full ellipse; keeps the points
/// on the circular arc.
void qorIntersectEllipseCircle3d(const KyGeEllipArc3d& ellipse, const KyGeCircArc3d& circle,
                                 std::vector<KyGePoint3d>& points);
void qorIntersectEllipseCircle2d(const KyGeEllipArc2d& ellipse, const KyGeCircArc2d& circle,
                                 std::vector<KyGePoint2d>& points);

/// Moves the segment's start (end) to where its carrying line meets the
/// line; unchanged when they don't meet.
void qorExtendStartToLine(KyGeLineSeg3d& segment, const KyGeLinearEnt3d& line);
void qorExtendEndToLine(KyGeLineSeg3d& segment, const KyGeLinearEnt3d& line);
/// Mitres two segments: the first's end and the second's start move to
/// where their carrying lines meet.
void qorJoinSegments(KyGeLineSeg3d& first, KyGeLineSeg3d& second);

/// Line segments and circular arcs only; other kinds and degenerate
/// results leave the curve as it was.
void qorSetEndPoint2d(KyGeCurve2d& curve, const KyGePoint2d& point);
void qorSetStartPoint2d(KyGeCurve2d& curve, const KyGePoint2d& point);
void qorTrimStartAtParam2d(KyGeCurve2d& curve, double param);
void qorTrimEndAtParam2d(KyGeCurve2d& curve, double param);

/// Extends or trims a segment or arc's start (end) to a boundary segment or arc.
void qorExtendStartToBoundary(KyGeCurve3d& curve, const KyGeCurve3d& boundary);
void qorExtendEndToBoundary(KyGeCurve3d& curve, const KyGeCurve3d& boundary);
/// A segment moved to its right (normal +z) or an arc with radius + distance;
/// false for other kinds and for an arc the distance would turn inside out.
bool qorOffsetCopy(const KyGeCurve3d& curve, std::unique_ptr<KyGeCurve3d>& copy, double distance,
                   const KyGeVector3d& normal);
