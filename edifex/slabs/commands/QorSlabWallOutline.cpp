// QorSlabWallOutline.cpp - wall sides, chains of walls and their outlines,
// face lines and squares on walls.
#include "QorSlabWallOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "EdifexApp.h"
#include "KyDbEntity.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeCurveSampling.h"

namespace {

constexpr unsigned kSlabWallSquareRefused = 4259;
constexpr int kSlabWallMostFacets = 128;

/// The wall's baseline as a curve of its own; null when it has none.
std::unique_ptr<KyGeCurve3d> slabWallBaseline(const QorDbWall& wall)
{
  const std::unique_ptr<KyDbCurve> curve = wall.baseline();
  return curve ? qorCreateCurveFromEntity(*curve) : nullptr;
}

/// The points of the wall's line or arc moved `offset` to its left (about
/// the UCS z axis), from the wall's start to its end; false for another
/// baseline. An arc keeps its radius when the offset would take it to 0 or below.
bool slabWallOffsetPoints(const QorDbWall& wall, double offset, std::vector<KyGePoint3d>& points)
{
  points.clear();
  std::unique_ptr<KyGeCurve3d> curve = slabWallBaseline(wall);
  if (!curve)
    return false;
  const KyGeVector3d z = qorGetUcsZAxis(wall.database() ? wall.database() : qorWorkingDatabase());
  const KyGePoint3d start = wall.startPoint(), end = wall.endPoint();
  if (curve->isKindOf(KyGe::kLineSeg3d)) {
    KyGeVector3d left = z.crossProduct(end - start);
    if (!left.isZeroLength())
      left.normalize();
    points = {start + offset * left, end + offset * left};
    return true;
  }
  if (!curve->isKindOf(KyGe::kCircArc3d))
    return false;
  auto& arc = static_cast<KyGeCircArc3d&>(*curve);
  // The arc turns about its normal; its left side faces the centre when
  // that normal runs along z.
  const double radius = arc.radius() + (arc.normal().dotProduct(z) >= 0.0 ? -offset : offset);
  if (radius > 0.0)
    arc.setRadius(radius);
  if (!qorCurveToPoints(&arc, points))
    return false;
  // The arc may run from the wall's end.
  if (points.size() > 1 && start.distanceTo(arc.endPoint()) < start.distanceTo(arc.startPoint()))
    std::reverse(points.begin(), points.end());
  return true;
}

/// A grid cell of points that are equal within the host's tolerance:
/// equal points lie in the same cell or in neighbouring ones.
struct SlabWallCell {
  std::int64_t x, y, z;
  bool operator==(const SlabWallCell&) const = default;
};

struct SlabWallCellHash {
  std::size_t operator()(const SlabWallCell& c) const
  {
    // Unsigned, so that far cells wrap instead of overflowing.
    const auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
    return std::hash<std::uint64_t>()(u(c.x) * 73856093u ^ u(c.y) * 19349663u ^ u(c.z) * 83492791u);
  }
};

/// Points by cell, each with the index of the wall it ends or starts.
class SlabWallEnds {
public:
  explicit SlabWallEnds(double tolerance) : mCell(std::max(2.0 * tolerance, 1e-9)) {}
  void add(const KyGePoint3d& point, std::size_t wall) { mCells[cellOf(point)].push_back(wall); }
  /// A wall not yet taken whose point equals `point`, by `pointOf`.
  template <class PointOf>
  std::ptrdiff_t take(const KyGePoint3d& point, std::vector<bool>& taken, PointOf&& pointOf)
  {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          const auto found = mCells.find(cellOf(point, dx, dy, dz));
          if (found == mCells.end())
            continue;
          for (std::size_t wall : found->second)
            if (!taken[wall] && pointOf(wall).isEqualTo(point)) {
              taken[wall] = true;
              return static_cast<std::ptrdiff_t>(wall);
            }
        }
    return -1;
  }

private:
  SlabWallCell cellOf(const KyGePoint3d& p, int dx = 0, int dy = 0, int dz = 0) const
  {
    return {static_cast<std::int64_t>(std::floor(p.x / mCell)) + dx,
            static_cast<std::int64_t>(std::floor(p.y / mCell)) + dy,
            static_cast<std::int64_t>(std::floor(p.z / mCell)) + dz};
  }
  double mCell;
  std::unordered_map<SlabWallCell, std::vector<std::size_t>, SlabWallCellHash> mCells;
};

/// Where the lines through two segments cross; false for parallel lines.
bool slabWallLinesMeet(const KyGePoint3d& a0, const KyGePoint3d& a1, const KyGePoint3d& b0,
                       const KyGePoint3d& b1, KyGePoint3d& meet)
{
  const KyGeVector3d u = a1 - a0, v = b1 - b0, w = b0 - a0;
  const double cross = u.x * v.y - u.y * v.x;
  if (std::abs(cross) <= 1e-12 * u.length() * v.length())
    return false;
  const double t = (w.x * v.y - w.y * v.x) / cross;
  meet = a0 + t * u;
  return true;
}

/// Appends a piece, its first point dropped when it repeats the last one.
void slabWallAppendPiece(std::vector<KyGePoint3d>& outline, const std::vector<KyGePoint3d>& piece)
{
  for (std::size_t i = 0; i < piece.size(); ++i)
    if (i > 0 || outline.empty() || !outline.back().isEqualTo(piece[i]))
      outline.push_back(piece[i]);
}

} // namespace

double qorWallSideOffset(const QorDbWall& wall, int side)
{
  if (side == kQorWallSideBaseline)
    return 0.0;
  QorDbWallStyle* style = wall.openStyle();
  const QorWallFaceOffsets faces = wall.getFaceOffsets(style);
  wall.closeStyle(style);
  switch (side) {
  case kQorWallSideLeft:
    return faces.first;
  case kQorWallSideRight:
    return faces.second;
  case kQorWallSideCenter:
    return (faces.first + faces.second) * 0.5;
  default:
    return 0.0;
  }
}

double qorWallSideOffset(KyDbObjectId id, int side)
{
  if (side == kQorWallSideBaseline)
    return 0.0;
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  return wall ? qorWallSideOffset(*wall, side) : 0.0;
}

bool qorCurveToPoints(const KyGeCurve3d* curve, std::vector<KyGePoint3d>& points)
{
  if (!curve)
    return false;
  if (curve->isKindOf(KyGe::kLineSeg3d)) {
    const auto& line = static_cast<const KyGeLineSeg3d&>(*curve);
    points.push_back(line.startPoint());
    points.push_back(line.endPoint());
    return true;
  }
  if (!curve->isKindOf(KyGe::kCircArc3d))
    return true;
  const auto& arc = static_cast<const KyGeCircArc3d&>(*curve);
  KyDbDatabase* db = qorWorkingDatabase();
  const double deviation = db ? qorGetFacetDeviation(db) : 0.5;
  const int facets = qorCountCircleFacets(deviation, arc.radius(), kSlabWallMostFacets);
  const double sweep = std::abs(arc.endAng() - arc.startAng());
  const int steps =
      std::max(2, static_cast<int>(sweep / (2.0 * std::numbers::pi / std::max(facets, 1))));
  std::vector<KyGePoint3d> sampled;
  qorSampleCurve3d(arc, sampled, steps);
  points.insert(points.end(), sampled.begin(), sampled.end());
  return true;
}

bool qorChainWalls(KyDbObjectIdArray& walls)
{
  if (walls.size() < 2)
    return false;
  std::vector<KyGePoint3d> starts, ends;
  starts.reserve(walls.size());
  ends.reserve(walls.size());
  SlabWallEnds byStart(KyGeContext::gTol.equalPoint()), byEnd(KyGeContext::gTol.equalPoint());
  for (std::size_t i = 0; i < walls.size(); ++i) {
    KyDbOpenGuard<QorDbWall> wall(walls[i], KyDbOpenMode::eForRead);
    if (!wall)
      return false;
    starts.push_back(wall->startPoint());
    ends.push_back(wall->endPoint());
    byStart.add(starts.back(), i);
    byEnd.add(ends.back(), i);
  }
  std::vector<bool> taken(walls.size(), false);
  taken[0] = true;
  std::deque<std::size_t> chain{0};
  const auto startOf = [&](std::size_t i) { return starts[i]; };
  const auto endOf = [&](std::size_t i) { return ends[i]; };
  for (std::ptrdiff_t next; chain.size() < walls.size() &&
                            (next = byStart.take(ends[chain.back()], taken, startOf)) >= 0;)
    chain.push_back(static_cast<std::size_t>(next));
  for (std::ptrdiff_t before; chain.size() < walls.size() &&
                              (before = byEnd.take(starts[chain.front()], taken, endOf)) >= 0;)
    chain.push_front(static_cast<std::size_t>(before));
  if (chain.size() != walls.size())
    return false;
  KyDbObjectIdArray ordered;
  ordered.reserve(walls.size());
  for (std::size_t i : chain)
    ordered.push_back(walls[i]);
  walls = std::move(ordered);
  return true;
}

bool qorWallChainOutline(const KyDbObjectIdArray& walls, int side, std::vector<KyGePoint3d>& points)
{
  points.clear();
  if (walls.empty())
    return false;
  const double offset = qorWallSideOffset(walls.front(), side);
  std::vector<std::vector<KyGePoint3d>> pieces;
  pieces.reserve(walls.size());
  bool closed = false;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    KyDbOpenGuard<QorDbWall> wall(walls[i], KyDbOpenMode::eForRead);
    if (!wall)
      return false;
    pieces.emplace_back();
    if (!slabWallOffsetPoints(*wall, offset, pieces.back()) || pieces.back().size() < 2)
      return false;
    if (i + 1 == walls.size()) {
      KyDbOpenGuard<QorDbWall> first(walls.front(), KyDbOpenMode::eForRead);
      closed = walls.size() > 2 && first && wall->endPoint().isEqualTo(first->startPoint());
    }
  }
  // Offset sides of straight walls meet where their lines cross, as the
  // walls' own faces do at a clean corner.
  const auto join = [](std::vector<KyGePoint3d>& a, std::vector<KyGePoint3d>& b) {
    KyGePoint3d meet;
    if (a.size() == 2 && b.size() == 2 && slabWallLinesMeet(a[0], a[1], b[0], b[1], meet))
      a[1] = b[0] = meet;
  };
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
    join(pieces[i], pieces[i + 1]);
  if (closed)
    join(pieces.back(), pieces.front());
  for (const std::vector<KyGePoint3d>& piece : pieces)
    slabWallAppendPiece(points, piece);
  if (closed && points.size() > 1 && points.back().isEqualTo(points.front()))
    points.pop_back();
  return true;
}

int qorWallFaceLine(const QorDbWall& wall, int justification, std::vector<KyGePoint3d>& points)
{
  points.clear();
  const double offset = qorWallSideOffset(wall, justification);
  return slabWallOffsetPoints(wall, offset, points) ? 1 : 0;
}

bool qorSquareOnSegment(const KyGeVector3d& normal, bool flip, std::vector<KyGePoint3d>& points)
{
  if (points.size() < 2 || points[0].isEqualTo(points[1]) || normal.isZeroLength()) {
    kyutPrintf("%s", qorEdifexText(kSlabWallSquareRefused).c_str());
    return false;
  }
  const KyGePoint3d p0 = points[0], p1 = points[1];
  const KyGeVector3d v = p1 - p0;
  KyGeVector3d n = v.crossProduct(normal);
  if (n.isZeroLength()) {
    kyutPrintf("%s", qorEdifexText(kSlabWallSquareRefused).c_str());
    return false;
  }
  n.normalize();
  if (flip)
    n = -n;
  const double length = v.length();
  points.resize(2);
  points.push_back(p1 + length * n);
  points.push_back(p0 + length * n);
  return true;
}
