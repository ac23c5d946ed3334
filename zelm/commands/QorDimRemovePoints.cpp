// QorDimRemovePoints.cpp - marking and removing the points of dimension groups.
#include "QorDimRemovePoints.h"

#include <algorithm>

#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyGeLineSeg2d.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDimChains.h"
#include "QorKymoSelSet.h"
#include "QorUiCmdDimension.h"
#include "QorZelmBlips.h"
#include "QorZelmDatabaseData.h"

namespace {

// Collects the points whose extension lines the user's boxes, fences and picks meet, and removes
// them from their groups. The selection prompt calls the handler, whose callbacks all end in
// `markGroup`. With immediate update on, that removes the points at once; otherwise it draws
// markers and keeps the points in `mMarked` until the command calls `removeMarked` after the
// prompt. Points are stored in world coordinates, but the meeting tests run on x and y in the UCS.
constexpr unsigned kRemovePointsText = 30508;
constexpr unsigned kGroupsChangedText = 30498;
constexpr unsigned kMarkerRefusedText = 30840;
constexpr unsigned kRecordsUnavailableText = 30838;
using Test = QorUiPrCallbackHandlerMarkRemovedPoints::Test;

bool immediateUpdate()
{
  return QorZelmDatabaseData::read(qorWorkingDatabase()).immediateUpdate != 0;
}

double pickWidth()
{
  KyDbDatabase* db = qorWorkingDatabase();
  // Without a drawing the width is 0, and a pick then meets only lines that pass exactly through
  // it.
  return db ? kyedPickAperture(*db) : 0.0;
}

KyGePoint2d inUcsPlane(const KyGePoint3d& world)
{
  const KyGePoint3d ucs = qorWorldToUcsPoint(world);
  return {ucs.x, ucs.y};
}

bool insideBox(const KyGePoint2d& p, const KyGePoint2d& first, const KyGePoint2d& second)
{
  // The corners may come in any order and the edges count as inside: with corners (10,0) and
  // (0,5), the point (3,5) passes.
  return p.x >= std::min(first.x, second.x) && p.x <= std::max(first.x, second.x) &&
         p.y >= std::min(first.y, second.y) && p.y <= std::max(first.y, second.y);
}

bool segmentsMeet(const KyGePoint2d& a, const KyGePoint2d& b, const KyGePoint2d& c,
                  const KyGePoint2d& d)
{
  KyGePoint2d at;
  return KyGeLineSeg2d(a, b).intersectWith(KyGeLineSeg2d(c, d), at);
}

double markerSize(const QorDbDimensionGroup& group)
{
  KyDbOpenGuard<QorDbDimensionStyle> style(group.styleId(), KyDbOpenMode::eForRead);
  // The size used when the group's style does not open.
  return style ? style->markerSize() : 100.0;
}

/// A crossed mark at the point, and the extension line it goes with.
void drawMarker(const QorDimChainPoint& record, const KyGePoint3d& point, double size, int colour)
{
  KymoRemovedPointBlip mark;
  mark.setPoint(qorWorldToUcsPoint(point));
  mark.setSize(size);
  mark.setColorIndex(std::uint16_t(colour));
  KymoLineBlip line;
  line.setStartPoint(qorWorldToUcsPoint(record.extensionStart));
  line.setEndPoint(qorWorldToUcsPoint(record.extensionEnd));
  line.setColorIndex(std::uint16_t(colour));
  // One message covers both parts; when the mark is refused, the line is not tried.
  if (mark.draw() != Kymo::eOk || line.draw() != Kymo::eOk)
    qorDimShowMessage(kMarkerRefusedText);
}

} // namespace

bool qorDimSegmentMeets(Test test, const KyGePoint2d& a, const KyGePoint2d& b,
                        const KyGePoint2d& first, const KyGePoint2d& second)
{
  switch (test) {
  case Test::kInside:
    // A box has no hollows, so both ends inside means the whole segment is inside.
    return insideBox(a, first, second) && insideBox(b, first, second);
  case Test::kTouching: {
    if (insideBox(a, first, second) || insideBox(b, first, second))
      return true;
    // Needed for a line that runs right through with both ends outside. For the box (0,0) to
    // (10,10) and the line (-5,5) to (15,5), the edge from (10,0) to (10,10) is met. The modulo
    // joins the last corner to the first.
    const KyGePoint2d corners[] = {first, {second.x, first.y}, second, {first.x, second.y}};
    for (int i = 0; i < 4; ++i)
      if (segmentsMeet(a, b, corners[i], corners[(i + 1) % 4]))
        return true;
    return false;
  }
  case Test::kFence:
    return segmentsMeet(a, b, first, second);
  }
  return false;
}

template <class Meets>
void QorUiPrCallbackHandlerMarkRemovedPoints::markGroup(KyDbObjectId id, bool immediate, double tol,
                                                        bool warnUnlisted, const Meets& meets)
{
  // Points into the map and is used after the block below; a `std::map` entry keeps its address
  // until it is erased.
  std::vector<KyGePoint3d>* marked = nullptr;
  {
    // Open only within this block, so the group is closed again before `qorDimRemovePoint` gets
    // its id.
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
    if (!group)
      return;
    // Without the display properties its chains stand nowhere certain.
    if (KyDbObjectId props; qorDimGroupDispPropsId(*group, props) != Kymo::eOk) {
      if (warnUnlisted)
        qorDimShowMessage(kRecordsUnavailableText);
      return;
    }
    marked = &mMarked[id];
    std::vector<KyGePoint3d>& list = *marked;
    const double size = markerSize(*group);
    const int colour = group->colorIndex();
    const QorDimGroupUpdater updater(*group);
    const QorDimChainInfo& info = updater.info();
    for (int chain = 0; chain < info.chainCount(); ++chain) {
      const std::vector<QorDimChainPoint>& records = info.points(chain);
      const std::vector<KyGePoint3d>& measured = info.objectPoints(chain);
      // Entry `i` of both lists belongs to the same point: the record gives the extension line,
      // the other the measured position. The shorter list sets the end, so three records with two
      // positions give two passes.
      for (std::size_t i = 0; i < records.size() && i < measured.size(); ++i) {
        // A point already listed is passed over, whether it came from another chain or an earlier
        // selection. It gets no second marker and is not removed twice.
        if (!meets(inUcsPlane(records[i].extensionStart), inUcsPlane(records[i].extensionEnd)) ||
            std::ranges::find(list, measured[i]) != list.end())
          continue;
        list.push_back(measured[i]);
        if (!immediate)
          drawMarker(records[i], measured[i], size, colour);
      }
    }
  }
  if (!immediate)
    return;
  // A point that can't be removed is reported and the rest are still tried.
  for (const KyGePoint3d& point : *marked)
    if (qorDimRemovePoint(id, point, tol) != Kymo::eOk)
      qorDimPrintMessage(kQorDimNothingSelectedText);
  // These points are dealt with; without this, a later selection would find them still listed and
  // try to remove them again.
  mMarked.erase(id);
}

void QorUiPrCallbackHandlerMarkRemovedPoints::markAlong(Test test, const KyGePoint3d& first,
                                                        const KyGePoint3d& second)
{
  const bool immediate = immediateUpdate();
  // The selection calls below work in the UCS, and so do the segment tests, which use x and y of
  // the same two points.
  const KyGePoint3d a = qorWorldToUcsPoint(first), b = qorWorldToUcsPoint(second);
  QorKymoSelSet selection;
  const int status = test == Test::kFence      ? selection.selectFence({a, b}, nullptr)
                     : test == Test::kTouching ? selection.selectCrossing(a, b, nullptr)
                                               : selection.selectWindow(a, b, nullptr);
  // Also the way out when the selection finds nothing: no group is marked and no message appears.
  if (status != QorKymoSelSet::kOk)
    return;
  std::vector<KyDbObjectId> ids;
  selection.getObjectIds(ids);
  const KyGePoint2d from(a.x, a.y), to(b.x, b.y);
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead); group) {
      // The group was opened only to pass over other entities. It is closed here because
      // `markGroup` opens it again and may remove points from it.
      group.close();
      markGroup(id, immediate, 0.0, true, [&](const KyGePoint2d& p, const KyGePoint2d& q) {
        return qorDimSegmentMeets(test, p, q, from, to);
      });
    }
}

void QorUiPrCallbackHandlerMarkRemovedPoints::onWindow(const KyGePoint3d& first,
                                                       const KyGePoint3d& second)
{
  markAlong(Test::kInside, first, second);
}

void QorUiPrCallbackHandlerMarkRemovedPoints::onCrossing(const KyGePoint3d& first,
                                                         const KyGePoint3d& second)
{
  markAlong(Test::kTouching, first, second);
}

void QorUiPrCallbackHandlerMarkRemovedPoints::onRejectedPickBox(const KyGePoint3d& first,
                                                                const KyGePoint3d& second)
{
  // A box the prompt refused becomes a line between its two clicks and marks the extension lines
  // it crosses.
  markAlong(Test::kFence, first, second);
}

void QorUiPrCallbackHandlerMarkRemovedPoints::onPick(const KyGePoint3d& point)
{
  const bool immediate = immediateUpdate();
  const double width = pickWidth();
  const KyGePoint3d ucs = qorWorldToUcsPoint(point);
  const KyGePoint2d at(ucs.x, ucs.y);
  KyDbObjectIdArray ids;
  int hostResult = 0;
  qorEntitiesAtPoint(ucs, ids, hostResult);
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead); group) {
      group.close();
      // A pick passes over a group whose points can't be listed without a warning, while a box or
      // fence warns. Half the width is the tolerance for finding the point to remove, not the
      // reach of the pick.
      markGroup(id, immediate, width / 2, false, [&](const KyGePoint2d& p, const KyGePoint2d& q) {
        // Measured to the segment, not to its endless line. With a width of 4, each extension line
        // up to 4 away is taken, so one pick can mark several points.
        return KyGeLineSeg2d(p, q).distanceTo(at) <= width;
      });
    }
}

int QorUiPrCallbackHandlerMarkRemovedPoints::removeMarked(double tol)
{
  // The marks stay in the map afterwards, so this is meant to run once, at the end of the prompt.
  for (const auto& [id, points] : mMarked)
    for (const KyGePoint3d& point : points)
      if (qorDimRemovePoint(id, point, tol) != Kymo::eOk)
        qorDimPrintMessage(kQorDimNothingSelectedText);
  return int(mMarked.size());
}

void qorCmdDimPointsRemove()
{
  // Declared before the prompt, which holds a pointer to it, so that it is destroyed after the
  // prompt.
  QorUiPrCallbackHandlerMarkRemovedPoints handler;
  QorUiPrEntitySetCallback prompt(&handler, qorTazmirLoadString(kRemovePointsText).c_str());
  prompt.addClass(QorDbDimensionGroup::desc(), 0);
  const int status = prompt.acquire();
  // A cancel drops the marks. With immediate update there is nothing left to do here, and points
  // removed during the prompt stay removed even after a cancel.
  if (status != kQorPromptFailed && !immediateUpdate())
    if (const int changed = handler.removeMarked(pickWidth() / 2); changed > 0)
      kyutPrintf("%s", qorDimText(kGroupsChangedText, changed).c_str());
  // The markers go whatever the prompt ended with.
  kyedUpdateDisplay();
}
