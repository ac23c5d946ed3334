// QorGsSlabEdgesViewer.cpp - the slab edge viewer.
#include "QorGsSlabEdgesViewer.h"

#include <cmath>
#include <unordered_set>

#include "QorDbSlabBase.h"
#include "QorStreamKymo.h"

namespace {

/// The height over the plan point of the plane; the point itself for a plane along z.
KyGePoint3d slabEdgeViewerOnPlane(const KyGePlane& plane, const KyGePoint2d& at)
{
  const KyGePoint3d plan(at.x, at.y, 0.0);
  // The distance along the normal divided by its z part is the vertical distance. For a level
  // plane at 2400, the plan point lies at -2400, which gives z = 2400.
  const double up = plane.normal().z;
  if (std::abs(up) < 1e-12)
    return plan;
  return KyGePoint3d(at.x, at.y, -plane.signedDistanceTo(plan) / up);
}

// A curved edge becomes 16 chords, so 17 points; a straight edge has 2.
constexpr int kSlabEdgeViewerArcSteps = 16;

} // namespace

std::vector<KyGePoint3d> qorSlabEdgePoints(const QorDbSlabBase& slab, int ring, int edge)
{
  // A ring or edge that does not exist gives an empty list rather than an error.
  const QorSlabRing* held = slab.outline().ringAt(ring);
  if (!held || edge < 0 || edge >= held->count())
    return {};
  const QorSlabVertex& from = held->vertices[std::size_t(edge)];
  const KyGePoint2d to = held->vertices[std::size_t((edge + 1) % held->count())].point;
  const KyGePlane top = slab.topPlane();
  std::vector<KyGePoint2d> plan{from.point};
  if (from.bulge != 0.0) {
    // The arc's centre lies off the chord's middle by (1 - b^2) / 4b chords.
    const double b = from.bulge;
    const KyGeVector2d chord = to - from.point;
    const KyGePoint2d centre =
        from.point + 0.5 * chord + chord.perpVector() * ((1.0 - b * b) / (4.0 * b));
    const double sweep = 4.0 * std::atan(b);
    const KyGeVector2d start = from.point - centre;
    for (int i = 1; i < kSlabEdgeViewerArcSteps; ++i) {
      const double a = sweep * i / kSlabEdgeViewerArcSteps;
      plan.push_back(centre + KyGeVector2d(start.x * std::cos(a) - start.y * std::sin(a),
                                           start.x * std::sin(a) + start.y * std::cos(a)));
    }
  }
  // The end is the vertex itself, not a rotated point, so neighbouring edges meet without
  // rounding.
  plan.push_back(to);
  std::vector<KyGePoint3d> points;
  points.reserve(plan.size());
  for (const KyGePoint2d& p : plan)
    points.push_back(slabEdgeViewerOnPlane(top, p));
  return points;
}

void QorGsSlabEdgesViewer::refresh(int)
{
  // The argument is not used: the base class is always given false.
  QorGsEntityViewerWindow::refresh(false);
}

void QorGsSlabEdgesViewer::drawInViewer(QorStreamKymo* stream)
{
  if (!stream || !entity())
    return;
  stream->drawEntity(entity(), true);
  const auto* slab = QorDbSlabBase::cast(entity());
  if (!slab || mHighlighted.empty())
    return;
  // Both early returns lie before this push, so each push meets its popColor below.
  stream->pushColorIndex(kHighlightColor);
  // Many edges may be selected on a large slab: each is looked up once.
  const std::unordered_set<int> highlighted(mHighlighted.begin(), mHighlighted.end());
  const QorSlabOutline& outline = slab->outline();
  for (int r = 0; r < outline.ringCount(); ++r)
    for (int e = 0; e < outline.ringAt(r)->count(); ++e) {
      // Only the low 16 bits of an edge's id count: 0x10005 matches a highlighted 5.
      if (!highlighted.contains(outline.edgeAt(r, e)->id & 0xFFFF))
        continue;
      const std::vector<KyGePoint3d> points = qorSlabEdgePoints(*slab, r, e);
      stream->polyline(static_cast<std::uint32_t>(points.size()), points.data());
    }
  stream->popColor();
}
