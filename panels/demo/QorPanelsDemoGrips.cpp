// QorPanelsDemoGrips.cpp - the guide lines and point filing the
// demonstration objects share.
#include "QorPanelsDemoGrips.h"

#include <algorithm>

#include "KyEdSysVar.h"
#include "KyRxHost.h"
#include "QorFilingConvention.h"
#include "QorPanelsDemoText.h"
#include "QorSpaces.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"

// Moves the demonstration objects' points to and from drawing files and takes a new object from
// the prompted location into the current space. Points are filed in index order without a count,
// so a reader must be told how many its record holds. Placing passes the first failing status on
// to a single message.
void qorDemoLine(KyGiWorldGeometry& geometry, const KyGePoint3d& from, const KyGePoint3d& to)
{
  const KyGePoint3d points[2] = {from, to};
  geometry.polyline(2, points);
}

Kymo::ErrorStatus qorDemoReadPoints(KyDbQdfFiler* filer, std::span<KyGePoint3d> points,
                                    std::size_t count)
{
  // Points read before a failure have already been overwritten.
  for (std::size_t i = 0; i < count && i < points.size(); ++i)
    if (auto es = filer->readPoint3d(&points[i]); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus qorDemoReadPoints(KyDbDxfFiler* filer, int group, std::span<KyGePoint3d> points,
                                    std::size_t count)
{
  // Capped first, so the check at the end compares with what the span can hold.
  count = std::min(count, points.size());
  std::size_t read = 0;
  if (auto es = qorDxfInGroups(filer,
                               [&](const KyDbDxfItem& item) {
                                 // Declines a point beyond the count: with 10 wanted in a span of
                                 // 11, the last slot keeps its value.
                                 if (item.code != group || read == count)
                                   return false;
                                 points[read++] = item.asPoint();
                                 return true;
                               });
      es != Kymo::eOk)
    return es;
  return read == count ? Kymo::eOk : qorDxfFail(filer, Kymo::eInvalidDxfCode);
}

Kymo::ErrorStatus qorDemoWritePoints(KyDbQdfFiler* filer, std::span<const KyGePoint3d> points)
{
  for (const KyGePoint3d& point : points)
    filer->writePoint3d(point);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorDemoWritePoints(KyDbDxfFiler* filer, int group,
                                     std::span<const KyGePoint3d> points)
{
  for (const KyGePoint3d& point : points)
    filer->writePoint3d(group, point);
  return filer->filerStatus();
}

KyDbObjectId qorDemoAppendPlaced(std::unique_ptr<KyDbEntity> object, Kymo::ErrorStatus placed,
                                 int notPlacedText)
{
  KyDbObjectId id;
  // A failed placement skips the append, and the object is deleted with its pointer on return.
  Kymo::ErrorStatus es = placed;
  if (es == Kymo::eOk)
    es = qorAppendToCurrentSpace(std::move(object), id);
  if (es == Kymo::eOk)
    return id;
  kyutPrintf(qorDemoText(notPlacedText).c_str(), Kymo::errorStatusText(es));
  return {};
}

bool qorDemoAskLocation(int locationText, KyGePoint3d& world)
{
  QorUiPrPoint ask(qorDemoText(locationText).c_str(), nullptr);
  if (ask.acquire() != kQorPromptValue)
    return false;
  // The prompt answers in the user coordinate system, while objects are placed in world
  // coordinates; without an answer `world` stays untouched.
  world = kyedUcsToWorld(ask.point());
  return true;
}
