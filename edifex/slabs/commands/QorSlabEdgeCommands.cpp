// QorSlabEdgeCommands.cpp - the edge values of selected slabs, and the edges
// picked for the edit-edges dialog.
#include "QorSlabEdgeCommands.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorOpeningCommands.h"
#include "QorPromptMessage.h"
#include "QorSlabHelpers.h"
#include "QorSlabKeywordPrompts.h"
#include "QorUiDlgSlabEditEdges.h"
#include "QorUiPrBase.h"

namespace {

// Text ids: the prompts go through qorEdifexText, while kSlabEdgePickedTwice and kSlabEdgesRefused
// are handed to qorPrintMessage as bare ids. Selecting and picking have one text for slabs and one
// for roof slabs, chosen by the kind.
enum SlabEdgeText : unsigned {
  kSlabEdgesSelect = 6359,
  kRoofSlabEdgesSelect = 6354,
  kSlabEdgeOverhangPrompt = 6425,
  kSlabEdgeAnglePrompt = 6424,
  kSlabEdgePick = 6347,
  kRoofSlabEdgePick = 6346,
  kSlabEdgePickedTwice = 6411,
  kSlabEdgesRefused = 6426,
};

// The index runs on through the rings, so the baseline is one edge for the whole slab, and the
// edges of inner rings count as perimeter. With rings of 4 and 3 edges, kBaseline takes 0 and
// kPerimeter takes 1 to 6.
bool slabEdgeInScope(QorSlabEdgeScope scope, int index)
{
  switch (scope) {
  case QorSlabEdgeScope::kBaseline:
    return index == 0;
  case QorSlabEdgeScope::kPerimeter:
    return index > 0;
  default:
    return true;
  }
}

/// Whether the record already holds the value, within the point tolerance.
bool slabEdgeHolds(const QorSlabEdge& edge, QorSlabEdgeValue which, double value)
{
  const double tol = KyGeContext::gTol.equalPoint();
  switch (which) {
  case QorSlabEdgeValue::kOverhang:
    return std::abs(edge.overhang - value) < tol;
  case QorSlabEdgeValue::kAngle:
    return std::abs(edge.angle - value) < tol;
  default:
    // Orientation travels as a double like the other values but is a whole number, so it is
    // compared exactly, without tolerance.
    return edge.orientation == static_cast<int>(value);
  }
}

void slabEdgeTake(QorSlabEdge& edge, QorSlabEdgeValue which, double value)
{
  if (which == QorSlabEdgeValue::kOverhang)
    edge.overhang = value;
  else if (which == QorSlabEdgeValue::kAngle)
    edge.angle = value;
  else
    edge.orientation = static_cast<int>(value);
}

} // namespace

// Takes each ring's count off the index until the rest falls inside a ring. With rings of 4 and 3
// edges, index 5 becomes 1 after the first ring and gives ring 1, place 1. On false, ring and
// place keep what the caller put in them.
bool qorSlabEdgeRingAndPlace(const QorDbSlabBase& slab, int index, int& ring, int& place)
{
  const QorSlabOutline& outline = slab.outline();
  for (int r = 0; index >= 0 && r < outline.ringCount(); ++r) {
    const int count = outline.ringAt(r)->count();
    if (index < count) {
      ring = r;
      place = index;
      return true;
    }
    index -= count;
  }
  return false;
}

const QorSlabEdge* qorSlabEdgeAt(const QorDbSlabBase& slab, int index)
{
  int ring = 0, place = 0;
  return qorSlabEdgeRingAndPlace(slab, index, ring, place) ? slab.outline().edgeAt(ring, place)
                                                           : nullptr;
}

// The inverse of qorSlabEdgeRingAndPlace: the counts of the earlier rings are added to the place,
// so ring 1, place 1 behind a ring of 4 gives 5.
int qorSlabEdgeIndexOf(const QorDbSlabBase& slab, int ring, int place)
{
  const QorSlabOutline& outline = slab.outline();
  // Asked first, so that the loop below walks only rings that exist.
  if (!outline.edgeAt(ring, place))
    return -1;
  for (int r = 0; r < ring; ++r)
    place += outline.ringAt(r)->count();
  return place;
}

Kymo::ErrorStatus qorSlabSetEdgeValues(QorDbSlabBase& slab, QorSlabEdgeScope scope,
                                       QorSlabEdgeValue which, double value, int* refused)
{
  int refusals = 0;
  bool changed = false;
  Kymo::ErrorStatus es = Kymo::eOk;
  const QorSlabOutline& outline = slab.outline();
  // Counts on across rings and also past skipped edges, as the scope test needs the edge's
  // position in the whole slab.
  int index = 0;
  for (int r = 0; r < outline.ringCount() && es == Kymo::eOk; ++r)
    for (int e = 0; e < outline.ringAt(r)->count(); ++e, ++index) {
      const QorSlabEdge& held = *outline.edgeAt(r, e);
      if (!slabEdgeInScope(scope, index) || slabEdgeHolds(held, which, value))
        continue;
      // A copy is altered, not the held record, so the slab changes only through setEdgeRecord and
      // the edge's other values go back as they were.
      QorSlabEdge record = held;
      slabEdgeTake(record, which, value);
      if (const Kymo::ErrorStatus set = slab.setEdgeRecord(r, e, record); set == Kymo::eOk) {
        changed = true;
      } else if (set == Kymo::eInvalidInput) {
        // Invalid input concerns this edge alone: it is counted and the next edge is tried.
        ++refusals;
      } else {
        // Not open for write: no edge can be written.
        es = set;
        // Leaves the inner loop only; the outer one ends because es is no longer eOk.
        break;
      }
    }
  if (refused)
    *refused = refusals;
  // One update after all edges, and none when every edge was out of scope, already held the value
  // or refused it.
  if (es == Kymo::eOk && changed)
    return slab.update();
  return es;
}

Kymo::ErrorStatus qorSlabReplaceEdges(QorDbSlabBase& slab, const std::vector<QorSlabEdge>& edges)
{
  std::unordered_map<int, const QorSlabEdge*> byId;
  // When two records share an id, the later one wins. The map points into the caller's vector and
  // copies no record.
  for (const QorSlabEdge& edge : edges)
    byId[edge.id] = &edge;
  Kymo::ErrorStatus refused = Kymo::eOk;
  const QorSlabOutline& outline = slab.outline();
  for (int r = 0; r < outline.ringCount(); ++r)
    for (int e = 0; e < outline.ringAt(r)->count(); ++e) {
      const auto found = byId.find(outline.edgeAt(r, e)->id);
      if (found == byId.end())
        continue;
      if (const Kymo::ErrorStatus set = slab.setEdgeRecord(r, e, *found->second);
          set != Kymo::eOk && refused == Kymo::eOk)
        refused = set;
    }
  // Unlike qorSlabSetEdgeValues, this does not call update on the slab; that is left to the
  // caller.
  return refused;
}

namespace {

/// The value of the property from the user; false when none was given.
bool slabAskEdgeValue(QorSlabEdgeValue which, double& value)
{
  switch (which) {
  case QorSlabEdgeValue::kOverhang: {
    QorUiPrDistDef ask(qorEdifexText(kSlabEdgeOverhangPrompt).c_str(), nullptr, kQorNotNegative,
                       0.0);
    if (ask.acquire() != kQorPromptValue)
      return false;
    value = ask.value();
    return true;
  }
  case QorSlabEdgeValue::kOrientation: {
    int orientation = 1;
    if (qorSlabAskEdgeOrientation(&orientation) != kQorPromptValue)
      return false;
    value = orientation;
    return true;
  }
  case QorSlabEdgeValue::kAngle: {
    // An edge stands square to its plane at a right angle, which a bare
    // Enter keeps; the edge records take no angle of 0.
    QorUiPrAngleDef ask(qorEdifexText(kSlabEdgeAnglePrompt).c_str(), nullptr, 0,
                        std::numbers::pi / 2.0);
    if (ask.acquire() != kQorPromptValue)
      return false;
    value = ask.value();
    return true;
  }
  default:
    return false;
  }
}

unsigned slabSelectEdgesText(int kind)
{
  return kind == 0 ? kSlabEdgesSelect : kRoofSlabEdgesSelect;
}

} // namespace

void qorSlabModifyEdgesCommand(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  const KyDbObjectIdArray ids =
      qorSelectOpenings(qorSlabClassOfKind(kind), slabSelectEdgesText(kind));
  if (ids.empty())
    return;
  // Preset to all edges. The number is cast to QorSlabEdgeScope below, so the answers of the
  // question and the values of that enum must stay in step; the same holds for the property and
  // QorSlabEdgeValue.
  int scope = 2;
  if (qorSlabAskEdgeScope(&scope, kind) != kQorPromptValue)
    return;
  for (;;) {
    int property = 0;
    if (qorSlabAskEdgeProperty(&property) != kQorPromptValue)
      return;
    double value = 0.0;
    // No value given: the property is asked again, nothing changed.
    if (!slabAskEdgeValue(static_cast<QorSlabEdgeValue>(property), value))
      continue;
    int refused = 0;
    // Each slab is open for write only during its own turn, so none stays open while the next
    // question waits. One that cannot be opened is passed over.
    for (const KyDbObjectId& id : ids) {
      KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForWrite);
      if (!slab)
        continue;
      int slabRefused = 0;
      qorSlabSetEdgeValues(*slab, static_cast<QorSlabEdgeScope>(scope),
                           static_cast<QorSlabEdgeValue>(property), value, &slabRefused);
      refused += slabRefused;
    }
    // One message per round, with the refusals of all the slabs added up.
    if (refused > 0)
      qorPrintMessage(qorEdifexAppName(), kSlabEdgesRefused, refused);
  }
}

namespace {

/// The id of the slab's edge at the ring and place; -1 for none.
int slabEdgeIdAt(KyDbObjectId slabId, int ring, int place)
{
  KyDbOpenGuard<QorDbSlabBase> slab(slabId, KyDbOpenMode::eForRead);
  const QorSlabEdge* edge = slab ? slab->outline().edgeAt(ring, place) : nullptr;
  // The mask keeps the low 16 bits, so an id found lies between 0 and 65535 and cannot be mistaken
  // for the -1 that means none.
  return edge ? edge->id & 0xFFFF : -1;
}

} // namespace

void qorSlabEdgeEditCommand(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  const std::string message = qorEdifexText(kind == 0 ? kSlabEdgePick : kRoofSlabEdgePick);
  KyDbObjectId slabId;
  std::vector<int> picked;
  int status = kQorPromptFailed;
  for (;;) {
    KyDbObjectId id;
    int ring = -1, place = -1;
    KyGePoint3d point;
    status = qorSlabPickEdge(kind, message.c_str(), id, ring, place, point, true);
    if (status != kQorPromptValue)
      break;
    // Edges are picked on one slab: another slab starts over.
    if (id != slabId) {
      // The first pick comes through here too, since slabId starts null. The list is cleared
      // before the edge is looked up, so a pick on another slab that yields no edge still drops
      // the earlier ones.
      slabId = id;
      picked.clear();
    }
    const int edgeId = place >= 0 ? slabEdgeIdAt(slabId, ring, place) : -1;
    if (edgeId < 0)
      continue;
    if (std::find(picked.begin(), picked.end(), edgeId) != picked.end())
      qorPrintMessage(qorEdifexAppName(), kSlabEdgePickedTwice);
    else
      picked.push_back(edgeId);
  }
  // A failed prompt discards the picks; any other end of the loop goes on to the dialog if at
  // least one edge was gathered.
  if (status == kQorPromptFailed || picked.empty())
    return;
  qorSlabEditEdgesInDialog(slabId, picked);
}

bool qorSlabEditEdgesInDialog(KyDbObjectId slabId, const std::vector<int>& edgeIds)
{
  KyDbDatabase* db = slabId.database();
  KyDbTransactionManager* transactions = db ? db->transactionManager() : nullptr;
  if (!transactions)
    return false;
  // From here on each way out must end or abort the transaction, or it would stay open after the
  // return.
  transactions->startTransaction();
  KyDbObject* object = nullptr;
  QorDbSlabBase* slab = nullptr;
  if (qorOpenObjectInTransaction(object, slabId, KyDbOpenMode::eForWrite) == Kymo::eOk)
    slab = QorDbSlabBase::cast(object);
  // Null covers both an object that did not open and one that is not a slab.
  if (!slab) {
    transactions->abortTransaction();
    return false;
  }
  // The dialog works on the slab opened by the transaction, so it has to be finished with it
  // before the transaction closes.
  QorUiDlgSlabEditEdges dialog(slab, edgeIds);
  if (dialog.DoModal() != IDOK) {
    transactions->abortTransaction();
    return false;
  }
  transactions->endTransaction();
  return true;
}
