// QorSlabGripFrames.cpp - the frames and plan lifts the slab grips stand on.
#include "QorSlabGripFrames.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEditDimension.h"
#include "QorSlabStyles.h"

namespace {
/// Linear unit codes of millimetres and inches.
constexpr int kSlabGripMillimetres = 25;
constexpr int kSlabGripInches = 31;

// Drops the vertical part and scales what is left to length 1: (3, 4, 5) gives (0.6, 0.8, 0). A
// vertical or zero vector has no plan direction and gives the fallback, which is returned as
// passed.
KyGeVector3d slabGripHorizontal(const KyGeVector3d& v, const KyGeVector3d& fallback)
{
  const KyGeVector3d plan(v.x, v.y, 0.0);
  return plan.isZeroLength() ? fallback : plan.normal();
}
} // namespace

KyGeVector3d qorSlabUpDirection(const QorDbSlabBase&)
{
  return KyGeVector3d::kZAxis;
}

// When the ring or edge does not exist, false comes back before out is written, so the caller's
// values stay as they were.
bool qorSlabGripEdgeAt(const QorDbSlabBase& slab, int ring, int edge, QorSlabGripEdge& out)
{
  const QorSlabRing* held = slab.outline().ringAt(ring);
  if (!held || edge < 0 || edge >= held->count())
    return false;
  const QorSlabVertex& from = held->vertices[std::size_t(edge)];
  // The last edge closes the ring: with 4 vertices, edge 3 runs from vertex 3 to vertex (3 + 1) %
  // 4 = 0.
  const QorSlabVertex& to = held->vertices[std::size_t((edge + 1) % held->count())];
  const KyGeVector2d chord = to.point - from.point;
  out.start = from.point;
  // The chord keeps its full length here; callers that need a unit vector normalise it themselves.
  out.direction = chord;
  // A positive bulge turns counter-clockwise: its arc bows to the chord's right.
  const KyGeVector2d left(-chord.y, chord.x);
  // An arc stands off its chord by bulge times half the chord length, and left is as long as the
  // chord. From (0, 0) to (10, 0) with bulge 1, left is (0, 10) and the middle is (5, 0) - (0, 5)
  // = (5, -5), the far point of a half circle of radius 5. Bulge 0 leaves the chord's midpoint.
  out.middle = from.point + chord * 0.5 - left * (from.bulge * 0.5);
  return true;
}

KyGeVector3d qorSlabPivotEdgeDirection(const QorDbSlabBase& slab)
{
  QorSlabGripEdge first;
  if (!qorSlabGripEdgeAt(slab, 0, 0, first))
    return KyGeVector3d::kXAxis;
  // A first edge of zero length also ends in world X, through the fallback.
  return slabGripHorizontal(KyGeVector3d(first.direction.x, first.direction.y, 0.0),
                            KyGeVector3d::kXAxis);
}

KyGeVector3d qorSlabPivotEdgePerpendicular(const QorDbSlabBase& slab)
{
  // An edge along X gives Y, the left of the edge, which is the inner side of a ring that runs
  // counter-clockwise.
  return qorSlabUpDirection(slab).crossProduct(qorSlabPivotEdgeDirection(slab)).normal();
}

QorSlabFrame qorSlabPivotFrame(const QorDbSlabBase& slab, const KyGePoint3d& origin)
{
  return {origin, qorSlabPivotEdgeDirection(slab), qorSlabPivotEdgePerpendicular(slab),
          qorSlabUpDirection(slab)};
}

QorSlabFrame qorSlabSlopeBaseFrame(const QorDbSlabBase& slab, const KyGePoint3d& origin)
{
  // The library's slope rises along its slope direction: the turning axis is
  // the level line of the top face across it.
  const KyGeVector3d up = qorSlabUpDirection(slab);
  const KyGeVector3d run = slabGripHorizontal(slab.slopeDirection(), KyGeVector3d::kXAxis);
  // The order of the product keeps the frame right-handed: a run along Y crossed with Z gives X.
  return {origin, run.crossProduct(up).normal(), run, up};
}

QorSlabFrame qorSlabSlopeFrame(const QorDbSlabBase& slab, const KyGePoint3d& origin)
{
  QorSlabFrame frame = qorSlabSlopeBaseFrame(slab, origin);
  const double c = std::cos(slab.slope()), s = std::sin(slab.slope());
  // The turned Y goes into a local first, because the new Z still needs the level Y. At 30 degrees
  // with Y and Z as start, Y becomes (0, 0.866, 0.5) and Z becomes (0, -0.5, 0.866).
  const KyGeVector3d y = frame.y * c + frame.z * s;
  frame.z = frame.z * c - frame.y * s;
  frame.y = y;
  return frame;
}

KyGeVector3d qorSlabGripProjectionDirection(const QorDbSlabBase& slab)
{
  const KyGeVector3d n = slab.normal();
  // For a plumb slab a vertical carry would run inside the slab's own plane and not meet it at one
  // point, so its normal serves there.
  return n.isParallelTo(KyGeVector3d::kZAxis) || n.isPerpendicularTo(KyGeVector3d::kZAxis)
             ? n
             : KyGeVector3d::kZAxis;
}

KyGePoint3d qorSlabPointOnTop(const QorDbSlabBase& slab, const KyGePoint2d& plan)
{
  const KyGePlane top = slab.topPlane();
  const KyGePoint3d on = top.pointOnPlane();
  const KyGeVector3d n = top.normal();
  // The slope stays within a right angle, so the top face is never plumb.
  const double z = on.z - (n.x * (plan.x - on.x) + n.y * (plan.y - on.y)) / n.z;
  return {plan.x, plan.y, z};
}

bool qorSlabRingIndexOf(const QorDbSlabBase& slab, int index, int& ring, int& local)
{
  const QorSlabOutline& outline = slab.outline();
  // The output ring is the loop counter itself. With rings of 4 and 3 vertices, index 5 leaves 1
  // after ring 0 and is answered as ring 1, local 1. On false, local is not written and ring holds
  // where the loop stopped, so neither is to be used.
  for (ring = 0; ring < outline.ringCount() && index >= 0; ++ring) {
    const int count = outline.ringAt(ring)->count();
    if (index < count) {
      local = index;
      return true;
    }
    index -= count;
  }
  return false;
}

double qorSlabSlopeRun(const KyDbDatabase* database)
{
  return qorSlabReferenceRun(database);
}

double qorSlabSlopeReferenceRun(KyDbDatabase* database)
{
  const int from = qorIsMetricDrawing(database) ? kSlabGripMillimetres : kSlabGripInches;
  const double run = qorSlabSlopeRun(database);
  double converted = run;
  // If the conversion fails, the run is returned in millimetres or inches as it stands. In a
  // metric drawing set to metres, a run of 100 becomes 0.1.
  if (QorEditDimension::convertUnits(run, from, converted, qorDrawingLinearUnit(database)) !=
      Kymo::eOk)
    return run;
  return converted;
}

double qorSlabSlopeTriangleLeg(KyDbDatabase* database)
{
  return 2.0 * qorSlabSlopeReferenceRun(database);
}
