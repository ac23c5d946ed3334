// QorBoundaryChainGeometry.h - the plane geometry of drawing a boundary edge
// by edge: the edge following the cursor moved to the offset from the picked
// points, the corner two offset edges share once both are drawn, and the
// square corner that closes a chain at right angles to its first edge. All
// in the boundary's own coordinates; points compare by the host tolerance,
// an offset of exactly 0 leaves the picked points as they are.
#pragma once
#include "KyGePoint2d.h"

class QorBoundaryEdge;

/// The line from p1 to p2 moved by `offset` to its left (a negative offset
/// to its right); a line without length stays where it is.
void qorOffsetChainLine(const KyGePoint2d& p1, const KyGePoint2d& p2, double offset, KyGePoint2d& a,
                        KyGePoint2d& b);

/// The arc from `start` through `through` to `end`, moved by `offset` to the
/// left of its direction of travel as lines are: a, c its new ends, b the
/// new arc's middle. False when the points make no arc (two coincide or all
/// lie on one line) or the offset would take the arc through its centre.
bool qorOffsetChainArc(const KyGePoint2d& start, const KyGePoint2d& through, const KyGePoint2d& end,
                       double offset, KyGePoint2d& a, KyGePoint2d& b, KyGePoint2d& c);

/// The corner where `before` (ending at it) meets `after` (starting at it):
/// both are trimmed or extended to where their curves meet, of two meeting
/// points the one nearer the gap between them. False, both left as they
/// are, when the curves don't meet (parallel lines, a circle missing a line)
/// or an edge would lose its length.
bool qorJoinChainCorner(QorBoundaryEdge& before, QorBoundaryEdge& after);

/// Where the line through `last` and `picked` meets the line through
/// `start` square to the direction from `start` to `second`; false when
/// they are parallel or the first edge has no direction.
bool qorSquareClosingCorner(const KyGePoint2d& start, const KyGePoint2d& second,
                            const KyGePoint2d& last, const KyGePoint2d& picked,
                            KyGePoint2d& corner);
