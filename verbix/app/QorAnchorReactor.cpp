// QorAnchorReactor.cpp - curve anchors kept in step with the host's curve edits.
#include "QorAnchorReactor.h"

#include <algorithm>
#include <cmath>

#include "KyApDocManager.h"
#include "KyDbEntity.h"
#include "KyGeContext.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbGeo.h"
#include "QorDocumentData.h"
#include "QorEdInputContextReactor.h"
#include "QorObjRelGraph.h"
#include "QorVerbixApp.h"
#include "QorVerbixServices.h"

// Keeps objects anchored to a curve in place while a stretch, trim or break changes that curve.
// Opening the curve for write stores a copy of its anchor curve and the state of its objects; the
// modified notification then compares the changed curve with that copy and shifts, re-anchors or
// gives up the objects. A curve appended during a trim or break can take over objects the first
// piece lost. The records are keyed by curve id and hold for one command, so finishCommand must
// run at its end, or the next command would start with stale records.
KYRX_DEFINE_MEMBERS(QorAnchorReactor, KyDbDatabaseReactor, 0, nullptr)
QOR_CLASS_INFO(QorAnchorReactor, KyDbDatabaseReactor, gQorVerbixModule, -1, -1);

namespace {

enum CommandKind { kOther = 0, kStretch = 1, kTrim = 2, kBreak = 3 };

/// What the current document's command does to curves.
CommandKind commandKind()
{
  // Break is tested before stretch, and stretch before trim, so one kind comes out even if several
  // flags are set. Without the services or the document's data the answer is kOther, on which the
  // callbacks do nothing.
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  const QorDocumentDataQorVerbix* data =
      services ? services->documentData(kyDocManagerPtr()->curDocument()) : nullptr;
  if (!data)
    return kOther;
  if (data->isBreakRunning())
    return kBreak;
  if (data->isGripStretchRunning() || data->isStretchRunning())
    return kStretch;
  return data->isTrimRunning() ? kTrim : kOther;
}

/// A trim's "Undo" puts back what the trim cut: nothing to record or shift then.
bool lastPointWasUndo()
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  const QorDocumentDataQorVerbix* data =
      services ? services->documentData(kyDocManagerPtr()->curDocument()) : nullptr;
  return data && data->inputContextReactor && data->inputContextReactor->lastPointWasUndo();
}

double tolerance()
{
  return KyGeContext::gTol.equalPoint();
}

double lengthOf(const KyDbCurve& curve)
{
  double end = 0.0;
  double length = 0.0;
  curve.getEndParam(end);
  curve.getDistAtParam(end, length);
  return length;
}

/// How far the start and the end of the curve moved.
void endMoves(const KyDbCurve& newCurve, const KyDbCurve& oldCurve, double& dS, double& dE)
{
  KyGePoint3d newStart, newEnd, oldStart, oldEnd;
  newCurve.getStartPoint(newStart);
  newCurve.getEndPoint(newEnd);
  oldCurve.getStartPoint(oldStart);
  oldCurve.getEndPoint(oldEnd);
  // These are distances without a sign: they tell which end moved more, not whether the curve
  // grew. parameterShift takes that from the lengths.
  dS = newStart.distanceTo(oldStart);
  dE = newEnd.distanceTo(oldEnd);
}

/// The change of an offset measured from the base end when the curve changed
/// at its other end: none, unless only the base end moved.
double parameterShift(const KyDbCurve& newCurve, const KyDbCurve& oldCurve, int baseReference)
{
  const double newLength = lengthOf(newCurve);
  const double oldLength = lengthOf(oldCurve);
  const double change = std::abs(newLength - oldLength);
  double dS = 0.0, dE = 0.0;
  endMoves(newCurve, oldCurve, dS, dE);
  // Equal moves at both ends, as when the whole curve is moved, leave no end that stayed, so the
  // offset is kept.
  if (std::abs(dS - dE) <= tolerance() || change <= tolerance())
    return 0.0;
  // Base 0 measures from the start. If a line from 0 to 10 has its start pulled to -2, dS is 2, dE
  // is 0 and the length goes from 10 to 12, so the result is +2: an offset of 5 becomes 7 and
  // still points at 5.
  if (baseReference == 0)
    return dE < dS ? (newLength > oldLength ? change : -change) : 0.0;
  // Base 1 measures from the end, with the signs turned round. If the end of that line is drawn
  // back from 10 to 8, dE is 2 and the shorter length gives +2: an offset of -5 becomes -3 and
  // still points at 5.
  if (baseReference == 1)
    return dS <= dE ? (newLength <= oldLength ? change : -change) : 0.0;
  return 0.0;
}

/// Both ends of the object's curve fall on the anchor curve, not both on one end of it.
bool overlaps(const KyDbCurve& anchorCurve, const KyDbCurve& objectCurve)
{
  KyGePoint3d ends[2];
  objectCurve.getStartPoint(ends[0]);
  objectCurve.getEndPoint(ends[1]);
  double params[2];
  for (int i = 0; i < 2; ++i) {
    KyGePoint3d closest;
    if (anchorCurve.getClosestPointTo(ends[i], closest, true) != Kymo::eOk ||
        anchorCurve.getParamAtPoint(closest, params[i]) != Kymo::eOk)
      return false;
  }
  double start = 0.0, end = 0.0;
  anchorCurve.getStartParam(start);
  anchorCurve.getEndParam(end);
  const auto near = [&params](double at) {
    return std::abs(params[0] - at) <= 1e-8 && std::abs(params[1] - at) <= 1e-8;
  };
  // Both ends at the same end of the anchor curve mean the object only touches it there or lies
  // beyond it. With parameters from 0 to 10, ends at 10 and 10 fail, while 4 and 10 pass.
  return !near(start) && !near(end);
}

// Hands on the curve in made if there is one. Otherwise the curve is only borrowed and must be
// cloned, because the records keep it while the original changes.
std::unique_ptr<KyDbCurve> copyOf(const KyDbCurve* curve, std::unique_ptr<KyDbCurve> made)
{
  if (made || !curve)
    return made;
  return std::unique_ptr<KyDbCurve>(KyDbCurve::cast(curve->clone()));
}

/// The curve along which the anchor places its object for the curve.
std::unique_ptr<KyDbCurve> placementOf(const QorDbAnchorEntToCurve& anchor, const KyDbCurve& curve)
{
  std::unique_ptr<KyDbCurve> made;
  const KyDbCurve* placement = anchor.curveImp()->placementCurve(&curve, made);
  return copyOf(placement, std::move(made));
}

/// The record's anchor curve for the curve; null when the anchor doesn't open.
std::unique_ptr<KyDbCurve> anchorCurveFor(const QorAnchorReactor::AnchoredObjectRecord& record,
                                          const KyDbCurve& curve)
{
  KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(record.anchorId, KyDbOpenMode::eForRead);
  return anchor ? placementOf(*anchor, curve) : nullptr;
}

/// Runs `change` on the curve anchor of an object open for write, with the anchor writable.
template <class Change> bool changeCurveAnchor(QorDbGeo& object, Change change)
{
  auto* anchor = QorDbAnchorEntToCurve::cast(object.openAnchor());
  if (!anchor) {
    object.closeAnchor();
    return false;
  }
  const Kymo::ErrorStatus upgraded = anchor->upgradeOpen();
  change(*anchor);
  // Only an upgrade made here is taken back, and the anchor is closed before updateEcs runs on its
  // object.
  if (upgraded == Kymo::eOk && anchor->isWriteEnabled())
    anchor->downgradeOpen();
  object.closeAnchor();
  object.updateEcs(true);
  return true;
}

/// Adds the shift to the along-curve offset of the object's anchor; false when it doesn't open.
bool shiftAnchorOffset(KyDbObjectId id, double shift)
{
  KyDbOpenGuard<QorDbGeo> object(id, KyDbOpenMode::eForWrite);
  return object && changeCurveAnchor(*object, [shift](QorDbAnchorEntToCurve& anchor) {
           anchor.xAnchor().setOffset(anchor.xAnchor().offset() + shift);
         });
}

/// A curve the host is telling of a change is read through an open of its
/// own; one that doesn't open again (open for write) reads as it is.
class ReadableCurve {
public:
  explicit ReadableCurve(const KyDbCurve& told)
      : mOpened(told.objectId(), KyDbOpenMode::eForRead), mTold(told)
  {
  }
  const KyDbCurve& get() const { return mOpened ? *mOpened : mTold; }

private:
  KyDbOpenGuard<KyDbCurve> mOpened;
  const KyDbCurve& mTold;
};

bool holds(const KyDbObjectIdArray& ids, KyDbObjectId id)
{
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

QorAnchorReactor::QorAnchorReactor(KyDbDatabase* database) : mDatabase(database)
{
  mExtraIds.reserve(8);
  mRecordedCurveIds.reserve(8);
  mRefreshIds.reserve(8);
  // A null database leaves mLossMode at its initial kKeepObject, for which isActive answers false.
  if (!mDatabase)
    return;
  mDatabase->addReactor(this);
  mLossMode = kEraseObject;
}

QorAnchorReactor::~QorAnchorReactor()
{
  // Waiting objects are placed while the reactor is still registered and its lists still exist.
  finishCommand();
  if (mDatabase)
    mDatabase->removeReactor(this);
}

// ---- recording ----

void QorAnchorReactor::objectOpenedForModify(const KyDbDatabase*, const KyDbObject* object)
{
  const auto* curve = KyDbCurve::cast(object);
  // The curve still has its old shape here, so this is where it must be copied; objectModified
  // sees only the new one.
  const CommandKind kind = commandKind();
  if (!curve || !isActive() || kind == kOther || (kind == kTrim && lastPointWasUndo()))
    return;
  // No family class serves as an anchoring curve: their own anchors place what follows them.
  if (QorDbEntity::cast(curve))
    return;
  collectAnchored(*curve);
}

void QorAnchorReactor::collectAnchored(const KyDbCurve& curve)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorObjRelGraph* graph = services ? services->relationGraph(curve.database()) : nullptr;
  if (!graph)
    return;
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  graph->getRelatedObjects(&curve, related, kinds);
  TriExtData data;
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  for (KyDbObjectId id : related) {
    KyDbOpenGuard<QorDbGeo> object(id, KyDbOpenMode::eForRead);
    if (!object)
      continue;
    auto* anchor = QorDbAnchorEntToCurve::cast(object->openAnchor());
    if (anchor) {
      AnchoredObjectRecord record;
      record.objectCurve = object->createCurve();
      // An object that yields no curve can't be tested against the changed curve later, so it gets
      // no record.
      if (record.objectCurve) {
        record.objectId = id;
        object->getEcs(record.ecs);
        record.baseReference = anchor->xAnchor().baseReference();
        record.selected = editor && editor->isInCurrentSelection(id, curve.database());
        record.anchorId = anchor->objectId();
        data.records.push_back(std::move(record));
        // The first anchor that yields a placement curve supplies the old shape for all records of
        // this curve.
        if (!data.curve)
          data.curve = placementOf(*anchor, curve);
      }
    }
    object->closeAnchor();
  }
  if (data.records.empty() || !data.curve)
    return;
  mRecordedCurveIds.push_back(curve.objectId());
  // Opening the same curve again in one command replaces its record: the old shape is then the one
  // at the latest opening, and the processed flags start over.
  mRecords[curve.objectId()] = std::move(data);
}

// ---- adjusting ----

void QorAnchorReactor::objectModified(const KyDbDatabase*, const KyDbObject* object)
{
  const auto* curve = KyDbCurve::cast(object);
  const CommandKind kind = commandKind();
  if (!curve || !isActive() || kind == kOther)
    return;
  const auto found = mRecords.find(curve->objectId());
  if (found == mRecords.end())
    return;
  const ReadableCurve changed(*curve);
  if (kind == kBreak)
    breakStep(changed.get(), found->second);
  else if (kind == kStretch)
    stretchStep(changed.get(), found->second);
  else
    trimStep(changed.get(), found->second);
}

void QorAnchorReactor::stretchStep(const KyDbCurve& curve, TriExtData& data)
{
  const KyDbCurve& old = *data.curve;
  std::unique_ptr<KyDbCurve> changed;
  for (AnchoredObjectRecord& record : data.records) {
    if (record.processed)
      continue;
    // Set before the work, so that a later notification in the same command doesn't add the shift
    // a second time.
    record.processed = true;
    // An object waiting for a refresh is placed from its anchor now and gets no shift. If it
    // doesn't open, replace answers false and the normal steps go on.
    if (holds(mRefreshIds, record.objectId) && replace(record.objectId))
      continue;
    // A selected object is stretched with the curve.
    if (record.selected)
      continue;
    if (!changed) {
      changed = anchorCurveFor(record, curve);
      if (!changed)
        return;
    }
    const double newLength = lengthOf(*changed);
    const double oldLength = lengthOf(old);
    if (std::abs(newLength - oldLength) <= tolerance()) {
      // Unchanged so far: what is left waits for a later change in this command.
      record.processed = false;
      return;
    }
    double dS = 0.0, dE = 0.0;
    endMoves(*changed, old, dS, dE);
    if (newLength <= oldLength && std::abs(dS - dE) > tolerance()) {
      double startParam = 0.0, endParam = 0.0;
      record.objectCurve->getStartParam(startParam);
      record.objectCurve->getEndParam(endParam);
      KyGePoint3d middle, onOld;
      if (record.objectCurve->getPointAtParam((startParam + endParam) / 2, middle) != Kymo::eOk ||
          old.getClosestPointTo(middle, onOld, false) != Kymo::eOk)
        return;
      double along = 0.0;
      old.getDistAtPoint(onOld, along);
      // Measured from the end that stayed.
      const double kept = dE <= dS ? oldLength - along : along;
      // For a line from 0 to 10 whose end is drawn back to 6, kept is the distance of the object's
      // middle from the start: a middle at 7 is lost because 6 < 7, one at 5 stays. If the start
      // moves to 4 instead, a middle at 3 gives kept = 10 - 3 = 7 and is lost too.
      if (newLength < kept) {
        loseObject(record);
        continue;
      }
    }
    const double shift = parameterShift(*changed, old, record.baseReference);
    if (std::abs(shift) > tolerance() && shiftAnchorOffset(record.objectId, shift))
      record.moved = true;
  }
}

void QorAnchorReactor::breakStep(const KyDbCurve& curve, TriExtData& data)
{
  bool appended = !mAppendedCurveId.isNull();
  bool appendedTried = false;
  std::unique_ptr<KyDbCurve> changed;
  std::unique_ptr<KyDbCurve> piece;
  for (AnchoredObjectRecord& record : data.records) {
    if (!changed)
      changed = anchorCurveFor(record, curve);
    if (appended && !appendedTried) {
      // The appended piece is looked up once, through the first record's anchor. If that yields no
      // curve, appended turns false and the other records skip it.
      appendedTried = true;
      KyDbOpenGuard<KyDbCurve> other(mAppendedCurveId, KyDbOpenMode::eForRead);
      piece = other ? anchorCurveFor(record, *other) : nullptr;
      appended = piece != nullptr;
    }
    if (!changed)
      continue;
    // What is left of the broken curve is tried first, then the appended piece; only an object on
    // neither is given up.
    if (overlaps(*changed, *record.objectCurve)) {
      const double shift = parameterShift(*changed, *data.curve, record.baseReference);
      if (std::abs(shift) > tolerance())
        shiftAnchorOffset(record.objectId, shift);
    } else if (appended && overlaps(*piece, *record.objectCurve)) {
      reanchor(data, record, *piece, mAppendedCurveId);
    } else {
      loseObject(record);
      // Remembered in case the other piece is appended after this notification: objectAppended can
      // then bring the object back.
      mOrphanCurveId = curve.objectId();
    }
  }
}

void QorAnchorReactor::trimStep(const KyDbCurve& curve, TriExtData& data)
{
  if (lastPointWasUndo())
    return;
  std::unique_ptr<KyDbCurve> changed;
  for (AnchoredObjectRecord& record : data.records) {
    record.moved = false;
    if (!changed)
      changed = anchorCurveFor(record, curve);
    if (!changed)
      continue;
    if (overlaps(*changed, *record.objectCurve)) {
      const double shift = parameterShift(*changed, *data.curve, record.baseReference);
      if (std::abs(shift) > tolerance() && shiftAnchorOffset(record.objectId, shift))
        record.moved = true;
    } else {
      // An object beyond a cut-out middle part also ends up here at first; objectAppended restores
      // it if the second piece is appended later.
      loseObject(record);
      mOrphanCurveId = curve.objectId();
    }
  }
}

void QorAnchorReactor::objectAppended(const KyDbDatabase*, const KyDbObject* object)
{
  const auto* curve = KyDbCurve::cast(object);
  const CommandKind kind = commandKind();
  if (!curve || (kind != kTrim && kind != kBreak))
    return;
  // Noted even when there is no orphan yet, because breakStep looks for the second piece here if
  // it was appended before the first one changed.
  mAppendedCurveId = curve->objectId();
  if (!isActive() || mOrphanCurveId.isNull())
    return;
  const auto found = mRecords.find(mOrphanCurveId);
  if (found == mRecords.end())
    return;
  {
    KyDbOpenGuard<KyDbObject> orphan(mOrphanCurveId, KyDbOpenMode::eForRead);
    if (orphan && orphan->isA() != curve->isA())
      return;
  }
  // What fell off the other piece comes back when it lies on this one.
  const ReadableCurve appended(*curve);
  std::unique_ptr<KyDbCurve> piece;
  for (AnchoredObjectRecord& record : found->second.records) {
    if (!record.erasedByHandler)
      continue;
    // Cleared at the first object to bring back, so a further curve appended in this command isn't
    // taken for the other piece unless a step marks an orphan again.
    mOrphanCurveId = KyDbObjectId();
    if (!piece)
      piece = anchorCurveFor(record, appended.get());
    if (piece && overlaps(*piece, *record.objectCurve))
      reanchor(found->second, record, *piece, curve->objectId());
  }
}

void QorAnchorReactor::loseObject(AnchoredObjectRecord& record)
{
  if (mLossMode == kKeepObject)
    return;
  KyDbOpenGuard<QorDbGeo> object(record.objectId, KyDbOpenMode::eForWrite);
  if (!object)
    return;
  if (mLossMode == kEraseObject) {
    object->erase();
    // The flag lets reanchor know that the object must be unerased, and objectAppended that it may
    // be brought back.
    record.erasedByHandler = true;
    return;
  }
  object->releaseAnchor();
  // Without an anchor nothing places the object any more, so it gets the placement recorded before
  // the change.
  object->setEcs(record.ecs);
}

void QorAnchorReactor::reanchor(const TriExtData& data, AnchoredObjectRecord& record,
                                const KyDbCurve& anchorCurve, KyDbObjectId curveId)
{
  // The work is done on a clone, and the object is touched only once the clone points at the new
  // curve. A failure before that leaves the object as it was, erased ones included.
  std::unique_ptr<QorDbAnchorEntToCurve> copy;
  {
    KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(record.anchorId, KyDbOpenMode::eForRead);
    if (!anchor)
      return;
    copy.reset(QorDbAnchorEntToCurve::cast(anchor->clone()));
  }
  if (!copy)
    return;
  // When a line from 0 to 10 is broken at 6, the second piece has its start moved by 6 and its
  // length down from 10 to 4. Base 0 then gives -6, so an offset of 7 becomes 1, which is the same
  // point.
  copy->xAnchor().setOffset(copy->xAnchor().offset() +
                            parameterShift(anchorCurve, *data.curve, record.baseReference));
  if (copy->setCurve(curveId) != Kymo::eOk)
    return;
  // The last argument is there for objects that loseObject erased, which must open before they can
  // be unerased.
  KyDbOpenGuard<QorDbGeo> object(record.objectId, KyDbOpenMode::eForWrite, true);
  if (!object)
    return;
  if (record.erasedByHandler) {
    object->erase(false);
    record.erasedByHandler = false;
  }
  if (object->setAnchor(std::move(copy)) == Kymo::eOk)
    object->updateEcs(true);
}

// ---- command end ----

bool QorAnchorReactor::replace(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGeo> object(id, KyDbOpenMode::eForWrite);
  if (!object)
    return false;
  // Taken off the list before it is placed, so that an entry added again by the placing isn't
  // removed along with the old one.
  if (const auto waiting = std::find(mRefreshIds.begin(), mRefreshIds.end(), id);
      waiting != mRefreshIds.end())
    mRefreshIds.erase(waiting);
  object->setLocation(object->location());
  return true;
}

void QorAnchorReactor::finishCommand()
{
  // Each waiting object is placed once, also when placing it asks for another round.
  for (std::size_t count = mRefreshIds.size(); count > 0 && !mRefreshIds.empty(); --count) {
    // The number of rounds is fixed at the start. If a and b wait and placing a puts it back at
    // the end, the list goes from a, b to b, a and then to a; both rounds are used, and the clear
    // below drops the last a.
    const KyDbObjectId id = mRefreshIds.front();
    // An id that doesn't open is dropped here, or it would stay in front and use up the rounds of
    // the others.
    if (!replace(id))
      mRefreshIds.erase(mRefreshIds.begin());
  }
  mRecords.clear();
  mExtraIds.clear();
  mRecordedCurveIds.clear();
  mRefreshIds.clear();
  mStretchTargetId = KyDbObjectId();
  mAppendedCurveId = KyDbObjectId();
  mOrphanCurveId = KyDbObjectId();
}
