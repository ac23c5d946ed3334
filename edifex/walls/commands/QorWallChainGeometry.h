// QorWallChainGeometry.h - the geometry of a chain of walls drawn segment by
// segment: baselines moved sideways by an offset, and the point where two
// neighbours' baselines meet so that both can be trimmed or extended to it.
// Every point lies in the plane of the chain's normal.
#pragma once
#include <optional>

#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

/// A baseline: straight from start to end, or the arc from start through
/// `mid` to end.
struct QorChainBaseline {
  bool arc = false;
  KyGePoint3d start;
  KyGePoint3d mid;
  KyGePoint3d end;
};

/// The circle of three points that do not lie on one line.
struct QorChainCircle {
  KyGePoint3d centre;
  double radius = 0.0;
};
std::optional<QorChainCircle> qorChainCircle(const KyGePoint3d& a, const KyGePoint3d& b,
                                             const KyGePoint3d& c, const KyGeVector3d& normal);

/// The segment moved by `offset` to the left of its direction; unchanged
/// for an offset of exactly 0 or a segment without direction.
QorChainBaseline qorOffsetLine(const KyGePoint3d& start, const KyGePoint3d& end,
                               const KyGeVector3d& normal, double offset);
/// The arc through the three points moved by `offset` to the left of its
/// direction: its start, its middle and its end. Unchanged for an offset of
/// exactly 0 or points on one line.
QorChainBaseline qorOffsetArc(const KyGePoint3d& start, const KyGePoint3d& through,
                              const KyGePoint3d& end, const KyGeVector3d& normal, double offset);

/// Whether the arc moved by `offset` to the left of its direction reaches or
/// passes its centre, so nothing of it is left; false for points on one line.
bool qorOffsetCollapsesArc(const KyGePoint3d& start, const KyGePoint3d& through,
                           const KyGePoint3d& end, const KyGeVector3d& normal, double offset);

/// Where the baselines of a wall and the next one meet: lines unbounded,
/// arcs as full circles; of two points the one nearer the previous end
/// (the first when both are as near). None for parallel lines or curves
/// that do not meet.
std::optional<KyGePoint3d> qorChainJoinPoint(const QorChainBaseline& previous,
                                             const QorChainBaseline& next,
                                             const KyGeVector3d& normal);
/// Where the closing wall's unbounded line meets the first wall: its
/// unbounded line, or its arc as drawn (the first point along the line).
std::optional<KyGePoint3d> qorChainClosingPoint(const QorChainBaseline& first,
                                                const QorChainBaseline& closing,
                                                const KyGeVector3d& normal);
