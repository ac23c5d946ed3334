// QorSlabDormerWalls.cpp - a dormer's wall ended at the roof plane: the
// plane's crossings of the wall's elevation outline give its floor line's end
// heights, and where it crosses the top or bottom, the wall's new ends.
#include "QorSlabDormerWalls.h"

#include <cmath>
#include <memory>

#include "KyGeContext.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"
#include "QorDbWall.h"
#include "QorGePoints.h"

namespace {

/// The vertex of the line at position 0 from the start (kFromStart) or the
/// end (kFromEnd); -1 for none.
int wallEndVertex(const QorWallCutLine& line, int anchor)
{
  for (int i = 0; i < line.vertexCount(); ++i) {
    const QorWallCutLineVertex& v = *line.vertexAt(i);
    if (v.horizontalReference == anchor &&
        std::abs(v.horizontalOffset) <= KyGeContext::gTol.equalPoint())
      return i;
  }
  return -1;
}

double wallEndHeight(const QorWallCutLine* line, int anchor)
{
  const int at = line ? wallEndVertex(*line, anchor) : -1;
  return at >= 0 ? line->vertexAt(at)->verticalOffset : 0.0;
}

/// The line with its two end vertices at the heights, measured as `mode`
/// says; those it lacks are added.
std::unique_ptr<QorWallCutLine> wallLineWithEnds(QorWallCutLine line, double start, double end,
                                                 int mode)
{
  for (const auto& [anchor, height] : {std::pair{int(QorWallCutLineVertex::kFromStart), start},
                                       std::pair{int(QorWallCutLineVertex::kFromEnd), end}}) {
    const QorWallCutLineVertex vertex{0.0, anchor, height, mode};
    const int at = wallEndVertex(line, anchor);
    if ((at >= 0 ? line.setVertexAt(at, vertex) : line.addVertex(vertex)) != Kymo::eOk)
      return nullptr;
  }
  return std::make_unique<QorWallCutLine>(std::move(line));
}

} // namespace

bool qorTrimWallToPlane(const KyGePlane& plane, QorDbWall& wall)
{
  const QorWallCutLine* roof = wall.roofLine();
  double a0 = wallEndHeight(roof, QorWallCutLineVertex::kFromStart);
  double a1 = wallEndHeight(roof, QorWallCutLineVertex::kFromEnd);
  const double height = wall.baseHeight();
  const KyGePoint3d p0 = wall.startPoint(), p1 = wall.endPoint();
  const KyGeVector3d up = wall.zAxis();
  // Bottom, end side, top and start side, in that order.
  const KyGePoint3d corners[] = {p0, p1, p1 + up * (height + a1), p0 + up * (height + a0), p0};
  int edges[2] = {};
  KyGePoint3d hits[2];
  int found = 0;
  for (int edge = 0; edge < 4 && found < 2; ++edge) {
    KyGePoint3d at;
    if (KyGeLineSeg3d(corners[edge], corners[edge + 1]).intersectWith(plane, at)) {
      edges[found] = edge;
      hits[found++] = at;
    }
  }
  if (found < 2)
    return false;
  const KyGeLine3d baseline(p0, p1 - p0);
  const auto rise = [&](const KyGePoint3d& p) { return baseline.distanceTo(p); };
  const auto foot = [&](const KyGePoint3d& p) { return p - up * rise(p); };
  const KyGePoint3d& h1 = hits[0];
  const KyGePoint3d& h2 = hits[1];
  KyGePoint3d start = p0, end = p1;
  double s = 0.0, e = 0.0;
  switch (edges[0] * 4 + edges[1]) {
  case 1 * 4 + 3:
    s = p0.distanceTo(h2);
    e = p1.distanceTo(h1);
    break;
  case 1 * 4 + 2:
    s = rise(h2);
    e = p1.distanceTo(h1);
    a0 = rise(h2) - height;
    start = foot(h2);
    break;
  case 2 * 4 + 3:
    s = p0.distanceTo(h2);
    e = rise(h1);
    a1 = rise(h1) - height;
    end = foot(h1);
    break;
  case 0 * 4 + 2:
    if (qorIsAbovePlane(corners[3], plane)) {
      e = rise(h2);
      a1 = rise(h2) - height;
      end = foot(h2);
    } else {
      s = rise(h2);
      a0 = rise(h2) - height;
      start = foot(h2);
    }
    break;
  case 0 * 4 + 1:
    e = p1.distanceTo(h2);
    break;
  case 0 * 4 + 3:
    s = p0.distanceTo(h2);
    break;
  default:
    return false;
  }
  std::unique_ptr<QorWallCutLine> floor = wallLineWithEnds(
      wall.floorLine() ? *wall.floorLine() : QorWallCutLine(QorWallCutLine::kFloor), s, e,
      QorWallCutLineVertex::kFromBottom);
  std::unique_ptr<QorWallCutLine> top =
      roof ? wallLineWithEnds(*roof, a0, a1, QorWallCutLineVertex::kFromTop) : nullptr;
  if (!floor || (roof && !top))
    return false;
  if ((!start.isEqualTo(p0) || !end.isEqualTo(p1)) &&
      wall.setLine(start, end, wall.normal()) != Kymo::eOk)
    return false;
  if (wall.setFloorLine(std::move(floor)) != Kymo::eOk)
    return false;
  return !top || wall.setRoofLine(std::move(top)) == Kymo::eOk;
}
