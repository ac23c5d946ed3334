// QorBdgLineCommands.cpp - the commands and answers section and elevation
// lines share.
#include "QorBdgLineCommands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "EdifexApp.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbBdgSectionLine.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbGeo.h"
#include "QorDispRepMgr.h"
#include "QorEdVars.h"
#include "QorEdifexSectionCommands.h"
#include "QorObjRelGraph.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"

namespace {

// These ids have to match items of the menu that kind.menuId loads: removeItem does nothing for an
// id the menu lacks, so a wrong value here would leave an entry showing without any error.
constexpr unsigned kLiveSectionOnItem = 2507;
constexpr unsigned kLiveSectionOffItem = 2503;
constexpr unsigned kLiveSectionOtherItem = 7273;

/// The ids the prompt selects with the kind's class; empty when cancelled.
KyDbObjectIdArray selectBdgLines(const QorBdgLineKind& kind, unsigned prompt)
{
  QorUiPrEntitySet select(qorEdifexText(prompt).c_str());
  select.addClass(kind.cls(), 0);
  // Any answer but a value gives the empty array, so a caller's loop over the ids simply does
  // nothing.
  if (select.acquire() != kQorPromptValue)
    return {};
  return KyDbObjectIdArray(select.objectIds().begin(), select.objectIds().end());
}

/// Reverses the line; the objects related to it (its labels) join `related`.
void reverseBdgLine(KyDbObjectId id, KyDbObjectIdArray& related)
{
  // The guard keeps the line open through the graph query below, which takes the open object, and
  // closes it on return, before the caller opens the related objects for write.
  KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForWrite);
  if (!line) {
    qorTraceErrorStatus(line.status());
    return;
  }
  // A line that refuses to reverse returns here and adds nothing to the list, so its labels are
  // not placed again on its account.
  if (const Kymo::ErrorStatus es = line->reverse(); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return;
  }
  if (const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(line->database())) {
    KyDbObjectIdArray ids;
    std::vector<int> kinds;
    graph->getRelatedObjects(line.get(), ids, kinds);
    // The kinds are not looked at, so objects of any relation join. One related to two selected
    // lines is listed twice and updated twice.
    related.insert(related.end(), ids.begin(), ids.end());
  }
}

void removeItem(QorUiMenu& menu, unsigned id)
{
  std::erase_if(menu.items(), [id](const QorUiMenuItem& item) { return item.id == id; });
}

/// How many of the ids the set's live-section list holds.
std::size_t countLive(KyDbObjectId setId, const KyDbObjectIdArray& ids)
{
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
  // A set that can't be opened counts as holding none, which makes the context menu offer to
  // switch live section on.
  if (!set)
    return 0;
  const KyDbObjectIdArray& live = set->clipVolumeIds();
  // The inner count acts as a yes or no: an id the live list holds twice still counts once.
  return static_cast<std::size_t>(
      std::ranges::count_if(ids, [&](KyDbObjectId id) { return std::ranges::count(live, id); }));
}

} // namespace

void qorReverseBdgLines(const QorBdgLineKind& kind)
{
  KyDbObjectIdArray related;
  for (KyDbObjectId id : selectBdgLines(kind, kind.reversePrompt))
    reverseBdgLine(id, related);
  // This runs after the loop, so a label related to several selected lines is placed when all of
  // them have had their turn.
  qorToggleAnchoredFlip(related);
}

void qorShowBdgLineProperties(const QorBdgLineKind& kind)
{
  qorShowOpeningProperties(kind.cls(), kind.propsPrompt);
}

void qorGenerateFromBdgLine(const QorBdgLineKind& kind)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kind.generatePrompt).c_str());
  pick.addClass(kind.cls(), 0);
  if (pick.acquire() == kQorPromptValue && !pick.objectId().isNull())
    qorAskAndGenerateBdgSection(pick.objectId());
}

void qorToggleAnchoredFlip(const KyDbObjectIdArray& ids)
{
  // The list may hold objects that are no QorDbGeo or have no anchor; both fail the test and are
  // left as they are.
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbGeo> anchored(id, KyDbOpenMode::eForWrite);
        anchored && !anchored->anchorId().isNull())
      anchored->updateEcs(true);
}

KyDbObjectId qorViewDisplaySet()
{
  KyDbDatabase* db = qorWorkingDatabase();
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services && db ? services->dispRepMgr(db) : nullptr;
  KyDbObjectId configId;
  if (!manager || manager->currentConfigurationId(configId) != Kymo::eOk)
    return {};
  // Just the +Z direction is replaced: (0, 0, 5) becomes (1, 1, 1), while a view along (0, 0, -1)
  // is looked up as it is. The zero length is tested first, as such a vector has no direction to
  // normalize.
  KyGeVector3d direction = qorViewDirection();
  // A plan view would give the plan set, where no line cuts live.
  if (direction.isZeroLength() || direction.normal().isEqualTo(KyGeVector3d::kZAxis))
    direction = KyGeVector3d(1, 1, 1);
  KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForRead);
  KyDbObjectId setId;
  KyGeVector3d used;
  if (!config || config->getDispRepSetFor(direction.normal(), setId, used) != Kymo::eOk)
    return {};
  return setId;
}

std::unique_ptr<QorUiMenu> qorBdgLineContextMenu(const QorUiCmd& group, const QorBdgLineKind& kind,
                                                 const KyRxClass* cls, const KyDbObjectIdArray& ids)
{
  if (!cls || !cls->isDerivedFrom(kind.cls()))
    return nullptr;
  std::unique_ptr<QorUiMenu> menu = group.loadMenu(kind.menuId);
  if (!menu)
    return nullptr;
  const KyDbObjectId setId = qorViewDisplaySet();
  // Without a set nothing can be counted, so the on item is the one of the three that stays.
  if (setId.isNull()) {
    removeItem(*menu, kLiveSectionOffItem);
    removeItem(*menu, kLiveSectionOtherItem);
    return menu;
  }
  // More than half of them cutting live: the choice offered is to stop.
  if (countLive(setId, ids) > ids.size() / 2) {
    // The half is rounded down: 2 of 3 lines or 3 of 4 must be live to get here. An empty
    // selection compares 0 with 0 and goes to the other branch.
    removeItem(*menu, kLiveSectionOnItem);
  } else {
    removeItem(*menu, kLiveSectionOffItem);
    removeItem(*menu, kLiveSectionOtherItem);
  }
  return menu;
}

bool qorEditBdgObjects(const KyRxClass* own, const KyRxClass* cls, const KyDbObjectIdArray& ids,
                       bool* result)
{
  return qorShowOpeningSelection(own, cls, ids, result);
}

int qorSetUpSampleBdgLine(const QorBdgLineKind& kind, KyRxObject* object)
{
  // The class must match exactly; an object of a derived class gives 3 here, although the context
  // menu accepts it.
  QorDbBdgSectionLine* line =
      object && object->isA() == kind.cls() ? QorDbBdgSectionLine::cast(object) : nullptr;
  if (!line)
    return 3;
  line->setHeight(96.0);
  line->setLength1(150.0);
  line->setLength2(200.0);
  line->setAngle1(0.0);
  line->setAngle2(0.0);
  line->setLocation(KyGePoint3d::kOrigin);
  // The path runs 150 along X, steps 50 in Y and goes on to X = 200; its points lie in the XY
  // plane passed with them.
  line->setPath({{0, 0, 0}, {150, 0, 0}, {150, 50, 0}, {200, 50, 0}},
                KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis));
  return 0;
}
