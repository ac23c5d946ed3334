// QorSlabGripFrames.h - where a slab's grips stand: its outline lifted onto
// the top face, the frames of its first edge and of its slope, and the
// reference run its slope is shown over.
#pragma once
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"
#include "KyGeVector3d.h"

class KyDbDatabase;
class QorDbSlabBase;

/// Three axes at an origin, in world coordinates.
struct QorSlabFrame {
  KyGePoint3d origin;
  KyGeVector3d x = KyGeVector3d::kXAxis;
  KyGeVector3d y = KyGeVector3d::kYAxis;
  KyGeVector3d z = KyGeVector3d::kZAxis;
};

/// One edge of the outline in plan: where it starts, its chord direction and
/// its middle (on the arc for an arc).
struct QorSlabGripEdge {
  KyGePoint2d start;
  KyGeVector2d direction;
  KyGePoint2d middle;
};

/// World Z: slabs rise and offsets lift along it whatever their placement.
KyGeVector3d qorSlabUpDirection(const QorDbSlabBase& slab);
/// Edge `edge` of ring `ring`; false when there is no such edge.
bool qorSlabGripEdgeAt(const QorDbSlabBase& slab, int ring, int edge, QorSlabGripEdge& out);
/// The horizontal direction of the first edge of the first ring; world X for
/// a slab without one.
KyGeVector3d qorSlabPivotEdgeDirection(const QorDbSlabBase& slab);
/// Up × the pivot-edge direction: into the outline from its first edge.
KyGeVector3d qorSlabPivotEdgePerpendicular(const QorDbSlabBase& slab);
/// The pivot-edge direction, its perpendicular and up, at the origin.
QorSlabFrame qorSlabPivotFrame(const QorDbSlabBase& slab, const KyGePoint3d& origin);
/// Y the horizontal direction the slope rises along, X the axis it turns
/// about, Z up, at the origin.
QorSlabFrame qorSlabSlopeBaseFrame(const QorDbSlabBase& slab, const KyGePoint3d& origin);
/// The slope base frame turned by the slope about its X axis: Y runs up the
/// slope, Z is the top face's normal.
QorSlabFrame qorSlabSlopeFrame(const QorDbSlabBase& slab, const KyGePoint3d& origin);
/// The slab's normal for a flat or plumb slab, world Z for a tilted one: a
/// dragged point is then carried vertically onto the grip's constraint.
KyGeVector3d qorSlabGripProjectionDirection(const QorDbSlabBase& slab);
/// The plan point on the slab's top face, straight above or below it.
KyGePoint3d qorSlabPointOnTop(const QorDbSlabBase& slab, const KyGePoint2d& plan);
/// A vertex or edge counted through every ring in turn, as ring and index;
/// false past the last.
bool qorSlabRingIndexOf(const QorDbSlabBase& slab, int index, int& ring, int& local);

/// The run slopes are read over, as the library gives it (12 or 100).
double qorSlabSlopeRun(const KyDbDatabase* database);
/// That run in the drawing's linear unit: millimetres in a metric drawing,
/// inches otherwise.
double qorSlabSlopeReferenceRun(KyDbDatabase* database);
/// The longer leg of the slope triangle: twice the reference run.
double qorSlabSlopeTriangleLeg(KyDbDatabase* database);
