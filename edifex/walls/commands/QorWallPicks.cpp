// QorWallPicks.cpp - two walls picked, and one wall's end moved onto the
// baseline of another.
#include "QorWallPicks.h"

#include <memory>

#include "EdifexApp.h"
#include "KyDbHighlight.h"
#include "KyEdSelection.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyRxHost.h"
#include "QorDbWall.h"
#include "QorGeCompCurve2d.h"
#include "QorGeCurveSampling.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallOpenings.h"

namespace {

// Gathers input for wall commands and brings one wall's end to another wall. A pair comes from the
// current selection or from prompts, and a keyword loop calls handlers by position. To extend a
// wall, both baselines become unbounded curves in the moving wall's own system and are intersected
// there; the chosen meeting goes back to world coordinates, and one end is moved out or cut back
// to it.
constexpr unsigned kPickFirstText = 3521;
constexpr unsigned kPickSecondText = 3522;
constexpr unsigned kSameWallText = 4193;
constexpr unsigned kNoCrossingText = 5885;

} // namespace

std::optional<KyDbObjectId> qorPickWall(unsigned text)
{
  QorUiPrEntity pick(qorEdifexText(text).c_str(), "");
  pick.addClass(QorDbWall::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return std::nullopt;
  return pick.objectId();
}

namespace {

KyGePoint2d planXY(const KyGePoint3d& point)
{
  return {point.x, point.y};
}

/// The line or circle that a wall's baseline lies on, in the plane of the
/// system `toLocal` takes it to.
std::unique_ptr<KyGeCurve2d> supportIn(const QorDbWall& wall, const KyGeMatrix3d& toLocal)
{
  KyGePoint3d start = wall.startPoint(), mid = wall.midPoint(), end = wall.endPoint();
  for (KyGePoint3d* point : {&start, &mid, &end})
    point->transformBy(toLocal);
  // The curves are unbounded so that a meeting beyond either wall's ends still counts.
  if (wall.curveType() == QorDbWall::kStraight)
    return qorToUnboundedCurve2d(KyGeLineSeg2d(planXY(start), planXY(end)));
  return qorToUnboundedCurve2d(KyGeCircArc2d(planXY(start), planXY(mid), planXY(end)));
}

/// Where the baselines of the wall and the other meet, nearer the reference
/// point of two; none when they do not meet.
std::optional<KyGePoint3d> crossing(const QorDbWall& wall, const QorDbWall& other,
                                    const KyGePoint3d& reference)
{
  KyGeMatrix3d toLocal, toWorld;
  wall.getInverseEcs(toLocal);
  wall.getEcs(toWorld);
  const auto mine = supportIn(wall, toLocal), theirs = supportIn(other, toLocal);
  int count = 0;
  KyGePoint2d met[2];
  if (!mine || !theirs || !qorIntersectCurves2d(*mine, *theirs, count, met[0], met[1]) ||
      count == 0)
    return std::nullopt;
  KyGePoint3d points[2];
  for (int i = 0; i < count; ++i)
    points[i] = KyGePoint3d(met[i].x, met[i].y, 0.0).transformBy(toWorld);
  // A tie keeps the first. If a line crosses a circle at X -5 and 5 and the reference is at 4, the
  // distances are 9 and 1, so the second is taken.
  const bool second =
      count == 2 && points[1].distanceTo(reference) < points[0].distanceTo(reference);
  return points[second ? 1 : 0];
}

/// Moves the end to the point of the wall's line or circle: out along it, or
/// back onto the wall. Openings measured from a moved start keep their place.
Kymo::ErrorStatus moveEnd(QorDbWall& wall, bool atStart, const KyGePoint3d& point)
{
  // When extend refuses, the point may lie within the wall; the code below then rebuilds the
  // baseline shorter.
  if ((atStart ? wall.startPoint() : wall.endPoint()).isEqualTo(point) ||
      wall.extend(atStart, point) == Kymo::eOk)
    return Kymo::eOk;
  const QorWallBaseline baseline = wall.baselineGeometry();
  const double at = baseline.distanceAlong(point);
  // Reading the position back shows whether the point really lies on the baseline; if not, the
  // wall is left alone.
  if (!baseline.pointAt(at).isEqualTo(point))
    return Kymo::eInvalidInput;
  // With length 10 and the start moved to 3, the stretch kept is 3 to 10 and an arc's middle is at
  // 6.5.
  const double from = atStart ? at : 0.0, to = atStart ? baseline.length() : at;
  const KyGePoint3d start = baseline.pointAt(from), end = baseline.pointAt(to);
  const Kymo::ErrorStatus es =
      baseline.isArc()
          ? wall.setArc(start, baseline.pointAt((from + to) / 2.0), end, baseline.normal())
          : wall.setLine(start, end, baseline.normal());
  // Openings are measured from the start: once it has moved by 3, an opening at 5 has to read 2 to
  // stay in place. Moving the end changes none of them.
  if (es == Kymo::eOk && atStart)
    qorShiftWallOpenings(wall, -from);
  return es;
}

} // namespace

QorWallKeywords::QorWallKeywords(std::span<const QorWallKeywordRow> rows)
    : mArray(qorEdifexAppName().c_str())
{
  for (const QorWallKeywordRow& row : rows)
    mArray.add(row.localId, row.global, row.optionId, row.shown, 1);
  mArray.bracketList(mOptions);
  mArray.keywordString(mAccepted);
}

std::optional<int> QorWallKeywords::indexOf(const char* keyword) const
{
  int index = -1;
  if (!keyword || !mArray.findGlobal(keyword, index))
    return std::nullopt;
  return index;
}

void qorRunWallKeywords(unsigned promptText, std::span<const QorWallKeywordRow> rows,
                        std::span<void (*const)()> handlers)
{
  const QorWallKeywords keywords(rows);
  const std::string message = qorEdifexText(promptText) + " " + keywords.options();
  for (;;) {
    QorUiPrKeyWord ask(message.c_str(), keywords.accepted().c_str());
    ask.setAllowNone(1);
    const auto index =
        ask.acquire() == kQorPromptValue ? keywords.indexOf(ask.keyword()) : std::nullopt;
    // The keyword's index picks the handler, so rows and handlers must be in the same order. No
    // answer, or an index beyond the handlers, ends the loop; otherwise the prompt comes back
    // after the handler.
    if (!index || std::size_t(*index) >= handlers.size())
      return;
    handlers[std::size_t(*index)]();
  }
}

void qorEdifexPrint(unsigned id)
{
  // Passing the text through %s keeps a percent sign in it from being read as a format.
  kyutPrintf("%s", qorEdifexText(id).c_str());
}

void qorHighlightWall(KyDbObjectId id)
{
  if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
    kydbHighlight(*entity);
}

void qorUnhighlightWall(KyDbObjectId id)
{
  if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
    kydbUnhighlight(*entity);
}

bool qorPickTwoWalls(KyDbObjectId& first, KyDbObjectId& second)
{
  std::vector<KyDbObjectId> kept;
  kyedGetCurrentSelectionSet(kept);
  // The selection is cleared only when it is used; with three or more entities it is left alone
  // and both walls are asked for.
  if (kept.size() == 1 || kept.size() == 2)
    kyedSSSetFirst(nullptr, nullptr);
  if (kept.size() == 2) {
    first = kept[0];
    second = kept[1];
    return true;
  }
  if (kept.size() == 1) {
    first = kept[0];
  } else if (const auto picked = qorPickWall(kPickFirstText)) {
    first = *picked;
  } else {
    return false;
  }
  qorHighlightWall(first);
  const auto picked = qorPickWall(kPickSecondText);
  // Taken off before the answer is tested, so no return leaves the wall highlighted. On a false
  // result `first` may already be set.
  qorUnhighlightWall(first);
  if (!picked)
    return false;
  if (*picked == first) {
    qorEdifexPrint(kSameWallText);
    return false;
  }
  second = *picked;
  return true;
}

void qorExtendWallToWall(KyDbObjectId wallId, const KyGePoint3d& farEnd, KyDbObjectId otherId,
                         const KyGePoint3d& reference)
{
  KyDbOpenGuard<QorDbWall> other(otherId, KyDbOpenMode::eForRead);
  if (!other)
    return;
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  if (!wall)
    return;
  const std::optional<KyGePoint3d> met = crossing(*wall, *other, reference);
  other.close();
  if (!met) {
    qorEdifexPrint(kNoCrossingText);
    return;
  }
  // farEnd marks the end that stays: when the wall's end is the nearer to it, the start moves. On
  // a tie the end moves.
  const bool moveStart =
      wall->endPoint().distanceTo(farEnd) < wall->startPoint().distanceTo(farEnd);
  moveEnd(*wall, moveStart, *met);
}
