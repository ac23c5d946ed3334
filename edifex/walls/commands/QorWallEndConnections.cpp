// QorWallEndConnections.cpp - the walls that meet end to end, found through
// a hash of their end points, and joined again after they changed.
#include "QorWallEndConnections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "KyGeContext.h"
#include "QorDbWall.h"
#include "QorWallPicks.h"

namespace {

struct EndPoints {
  KyDbObjectId id;
  KyGePoint3d start, end;
};

std::optional<EndPoints> readEnds(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  if (!wall)
    return std::nullopt;
  return EndPoints{id, wall->startPoint(), wall->endPoint()};
}

/// How a candidate touches a wall: which of the wall's ends, with which of its own.
struct Touch {
  bool wallStart;
  bool candidateStart;
};

/// The first of the four tests that holds, in their order.
std::optional<Touch> touchOf(const KyGePoint3d& start, const KyGePoint3d& end,
                             const EndPoints& candidate)
{
  if (candidate.start == start)
    return Touch{true, true};
  if (candidate.start == end)
    return Touch{false, true};
  if (candidate.end == start)
    return Touch{true, false};
  if (candidate.end == end)
    return Touch{false, false};
  return std::nullopt;
}

/// What touches a wall's two ends: the candidate's index and end, the last one found.
struct Found {
  std::optional<std::pair<std::size_t, bool>> atStart, atEnd;
};

void note(Found& found, std::size_t index, const Touch& touch)
{
  (touch.wallStart ? found.atStart : found.atEnd) = std::pair(index, touch.candidateStart);
}

/// End points by the cell of a grid twice the point tolerance wide: points
/// equal under it lie in the same or a neighbouring cell.
class EndIndex {
public:
  explicit EndIndex(const std::vector<std::optional<EndPoints>>& walls)
      : mCell(std::max(2.0 * KyGeContext::gTol.equalPoint(), 1e-12))
  {
    mCells.reserve(walls.size() * 2);
    for (std::size_t i = 0; i < walls.size(); ++i)
      if (walls[i]) {
        mCells[keyOf(cellOf(walls[i]->start))].push_back(i);
        mCells[keyOf(cellOf(walls[i]->end))].push_back(i);
      }
  }
  /// The walls with an end in the point's cell or a neighbouring one.
  void near(const KyGePoint3d& point, std::vector<std::size_t>& out) const
  {
    const Cell centre = cellOf(point);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy)
        for (long long dz = -1; dz <= 1; ++dz)
          if (auto it = mCells.find(keyOf({centre[0] + dx, centre[1] + dy, centre[2] + dz}));
              it != mCells.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
  }

private:
  using Cell = std::array<long long, 3>;
  Cell cellOf(const KyGePoint3d& point) const
  {
    return {std::llround(std::floor(point.x / mCell)), std::llround(std::floor(point.y / mCell)),
            std::llround(std::floor(point.z / mCell))};
  }
  static std::size_t keyOf(const Cell& cell)
  {
    std::size_t key = 0;
    for (long long c : cell)
      key = key * 1000003u ^ std::hash<long long>()(c);
    return key;
  }
  double mCell;
  // Cells that hash alike share a bucket: the point tests sort them out.
  std::unordered_map<std::size_t, std::vector<std::size_t>> mCells;
};

} // namespace

void qorFindWallEndConnections(const QorDbWall& wall, KyDbObjectId& startWall, bool& startAtStart,
                               KyDbObjectId& endWall, bool& endAtStart,
                               const KyDbObjectIdArray& candidates)
{
  startWall = endWall = KyDbObjectId();
  const KyGePoint3d start = wall.startPoint(), end = wall.endPoint();
  for (KyDbObjectId id : candidates) {
    if (id == wall.objectId())
      continue;
    const auto ends = readEnds(id);
    const auto touch = ends ? touchOf(start, end, *ends) : std::nullopt;
    if (!touch)
      continue;
    (touch->wallStart ? startWall : endWall) = id;
    (touch->wallStart ? startAtStart : endAtStart) = touch->candidateStart;
  }
}

QorWallEndConnections::QorWallEndConnections(const KyDbObjectIdArray& walls) : mWalls(walls)
{
  std::vector<std::optional<EndPoints>> ends;
  ends.reserve(walls.size());
  for (KyDbObjectId id : walls)
    ends.push_back(readEnds(id));
  const EndIndex index(ends);
  std::vector<std::size_t> near;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (!ends[i])
      continue;
    near.clear();
    index.near(ends[i]->start, near);
    index.near(ends[i]->end, near);
    // In list order, each candidate once: a later one replaces an earlier match.
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    Found found;
    for (std::size_t j : near)
      if (ends[j]->id != ends[i]->id)
        if (const auto touch = touchOf(ends[i]->start, ends[i]->end, *ends[j]))
          note(found, j, *touch);
    for (const auto& [match, atStart] :
         {std::pair(found.atStart, true), std::pair(found.atEnd, false)})
      if (match)
        mRecords.push_back(
            {walls[i], walls[match->first], atStart, match->second, i, match->first});
  }
}

void QorWallEndConnections::rejoin(KyDbObjectId wall, bool atStart, KyDbObjectId other,
                                   bool otherAtStart) const
{
  const auto mine = readEnds(wall);
  if (!mine)
    return;
  const auto theirs = readEnds(other);
  if (!theirs)
    return;
  const KyGePoint3d joint = atStart ? mine->start : mine->end;
  qorJoinWallEnd(wall, atStart ? mine->end : mine->start, other, joint);
  qorJoinWallEnd(other, otherAtStart ? theirs->end : theirs->start, wall, joint);
}

void QorWallEndConnections::rejoin() const
{
  for (const QorWallEndConnection& record : mRecords)
    rejoin(record.wall, record.atStart, record.other, record.otherAtStart);
}

void QorWallEndConnections::rejoinCopies(const KyDbObjectIdArray& copies) const
{
  for (const QorWallEndConnection& record : mRecords)
    if (record.wallIndex < copies.size() && record.otherIndex < copies.size() &&
        !copies[record.wallIndex].isNull() && !copies[record.otherIndex].isNull())
      rejoin(copies[record.wallIndex], record.atStart, copies[record.otherIndex],
             record.otherAtStart);
}
