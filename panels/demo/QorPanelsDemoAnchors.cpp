// QorPanelsDemoAnchors.cpp - the anchor worksheets tried from the command line.
#include "QorPanelsDemoAnchors.h"

#include <memory>
#include <vector>

#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDbGeo.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorUiWshtAnchorCurve.h"
#include "QorUiWshtAnchorFree.h"
#include "QorUiWshtAnchorNode.h"

namespace {

// These number the texts qorDemoText() fetches; the last one is only the base to which a kind's
// value is added.
enum DemoAnchorText : unsigned {
  kAnchorPickObjects = 450,
  kNoAnchorPicked = 451,
  kAnchorCancelled = 452,
  kAnchorsEdited = 453,
  kFirstAnchorKindWord =
      454, // 454 to 460: free, curve, grid-assembly cell, leader, volume, cell, node
};

// The order is tied to the words from 454 on, because the closing message adds the kind's value to
// kFirstAnchorKindWord: kCell has the value 5 and so takes text 459. A new kind needs its word at
// the matching place.
enum class AnchorKind { kFree, kCurve, kGridCell, kLeader, kVolume, kCell, kNode };

/// The kind of the object's anchor; nothing for an object not placed by its own coordinates.
bool anchorKindOf(KyDbObjectId id, AnchorKind& kind)
{
  // The typed open is also the test: an object that doesn't open as QorDbGeo gives false, and kind
  // keeps what the caller put in it.
  KyDbOpenGuard<QorDbGeo> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  // An anchor that can't be opened leaves a null pointer, which is read below as free, as is an
  // anchor of a class not listed.
  KyDbOpenGuard<KyDbObject> anchor(entity->anchorId(), KyDbOpenMode::eForRead);
  const KyDbObject* a = anchor.get();
  // The most derived class first: a leader, cell or volume anchor is a node anchor too.
  kind = !a                                                  ? AnchorKind::kFree
         : a->isKindOf(QorDbAnchorEntToCurve::desc())        ? AnchorKind::kCurve
         : a->isKindOf(QorDbAnchorEntToGridAssembly::desc()) ? AnchorKind::kGridCell
         : a->isKindOf(QorDbAnchorLeadEntToNode::desc())     ? AnchorKind::kLeader
         : a->isKindOf(QorDbAnchorEntToLayoutVolume::desc()) ? AnchorKind::kVolume
         : a->isKindOf(QorDbAnchorEntToLayoutCell::desc())   ? AnchorKind::kCell
         : a->isKindOf(QorDbAnchorEntToLayoutNode::desc())   ? AnchorKind::kNode
                                                             : AnchorKind::kFree;
  return true;
}

// The caller owns the worksheet. kFree leaves the switch and shares the last return, so every path
// yields a sheet.
std::unique_ptr<QorUiDlgWorksheetObject> anchorWorksheetFor(AnchorKind kind,
                                                            const std::vector<KyDbObjectId>& ids)
{
  switch (kind) {
  case AnchorKind::kCurve:
    return std::make_unique<QorUiWshtCurveAnchor>(nullptr, ids);
  case AnchorKind::kGridCell:
    return std::make_unique<QorUiWshtAnchorEntToGridAssembly>(nullptr, ids, true);
  case AnchorKind::kLeader:
    return std::make_unique<QorUiWshtLeaderAnchor>(nullptr, ids);
  case AnchorKind::kVolume:
    return std::make_unique<QorUiWshtVolumeAnchor>(nullptr, ids);
  case AnchorKind::kCell:
    return std::make_unique<QorUiWshtCellAnchor>(nullptr, ids);
  case AnchorKind::kNode:
    return std::make_unique<QorUiWshtAnchorToNode>(nullptr, ids);
  case AnchorKind::kFree:
    break;
  }
  return std::make_unique<QorUiWshtAnchorFree>(nullptr, ids);
}

} // namespace

void qorDemoEditAnchors()
{
  const std::vector<KyDbObjectId> ids = qorPickObjects(qorDemoText(kAnchorPickObjects).c_str());
  AnchorKind kind = AnchorKind::kFree;
  bool found = false;
  // The first object with an anchor decides: for a free, a curve-anchored and a node-anchored
  // object in that order, the kind is kCurve. Free objects decide only when nothing picked is
  // anchored.
  for (const KyDbObjectId& id : ids) {
    AnchorKind own = AnchorKind::kFree;
    if (!anchorKindOf(id, own))
      continue;
    found = true;
    kind = own;
    if (kind != AnchorKind::kFree)
      break;
  }
  // kind is kFree both when nothing suitable was picked and when the objects are free, so found
  // has to tell the two apart.
  if (!found) {
    kyutPrintf("%s", qorDemoText(kNoAnchorPicked).c_str());
    return;
  }
  const std::unique_ptr<QorUiDlgWorksheetObject> sheet = anchorWorksheetFor(kind, ids);
  if (sheet->DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kAnchorCancelled).c_str());
    return;
  }
  // The text itself is the format here, so it has to take a string and then an int, in that order.
  kyutPrintf(qorDemoText(kAnchorsEdited).c_str(),
             qorDemoText(kFirstAnchorKindWord + static_cast<unsigned>(kind)).c_str(),
             static_cast<int>(ids.size()));
}
