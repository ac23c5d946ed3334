// QorDrawingUnits.cpp - the drawing rescaled to a new unit, and objects
// copied between drawings.
#include "QorDrawingUnits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbMaterial.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyDbViewport.h"
#include "KyGeTol.h"
#include "KyRxHost.h"
#include "QorDbDictRecord.h"
#include "QorDbObject.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDict.h"
#include "QorDocumentLock.h"
#include "QorEdUtils.h"
#include "QorInsertScaling.h"
#include "QorObjRelGraph.h"
#include "QorRecordNames.h"
#include "QorSameText.h"
#include "QorScaleInfo.h"
#include "QorShortcuts.h"
#include "QorVerbixApp.h"

namespace {
// Drawings are rescaled from one unit to another, and entities or dictionary records are copied
// between drawings. The conversion runs in one transaction with graph updates delayed: the
// family's own objects come first, then QorUnitConversion sorts the blocks, and annotation
// references, block contents, model space, materials and layouts are scaled in turn. What the walk
// files as an annotation reference is left out of the later entity lists, so it isn't scaled
// twice. Copying entities goes through a temporary drawing, while records are cloned straight into
// the target's dictionary under a chosen policy for duplicate names.
constexpr double kInch = 25.4;
constexpr double kFactorTolerance = 1e-8;
constexpr unsigned kConverting = 11866, kFamilyObjects = 11863, kModelSpace = 11864,
                   kLayout = 11865, kLayoutsKept = 11867, kInsertFailed = 11719,
                   kWriteFailed = 11720;

// Units other than these two count as metric in this code.
bool isImperialUnit(int unit)
{
  return unit == 30 || unit == 31;
}

/// The factor between imperial and metric units, 1 within one system.
double systemFactor(int oldUnit, int newUnit)
{
  // Going from unit 30 to a metric unit gives 25.4, the way back 1 / 25.4, and 30 to 31 gives 1.
  if (isImperialUnit(oldUnit) == isImperialUnit(newUnit))
    return 1.0;
  return isImperialUnit(oldUnit) ? kInch : 1.0 / kInch;
}

void print(unsigned id)
{
  kyutPrintf("%s", qorVerbixText(id).c_str());
}

bool equalScale(double a, double b)
{
  return std::abs(a - b) <= KyGeContext::gTol.equalPoint();
}

/// The drawing's scale follows a change between the systems when both
/// annotation scales agree.
void convertAnnotationScale(int oldUnit, int newUnit, double oldScale, double newScale,
                            KyDbDatabase* db)
{
  // qorRescaleDrawingUnits passes -1 for both scales and so stops here, leaving the set-up alone.
  if (!equalScale(oldScale, newScale) || newScale <= 0.0)
    return;
  // An imperial scale of 48 becomes 48 * 25.4 = 1219.2 in a metric drawing. Within one system the
  // value stays the same, and the return below saves locking the document.
  const double converted = newScale * systemFactor(oldUnit, newUnit);
  if (equalScale(converted, newScale))
    return;
  QorDocLockWrite lock(db);
  if (lock.lock(false) != Kymo::eOk)
    return;
  if (QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, db)) {
    setUp->setDrawingScale(converted);
    setUp->close();
  }
}

/// References of blocks with attributes at the given annotation sizes, kept
/// apart from the rest: their blocks keep their content unscaled.
struct QorAnnotationReferences {
  KyDbObjectIdArray byScale, byAnnotation;
  // The ids of both lists together, for a quick test in collectEntities().
  std::unordered_set<KyDbObjectId> all;
};

/// The walk of the drawing's blocks: layouts apart, plain blocks' content
/// collected unless its references are rescaled as annotation.
class QorUnitConversion {
public:
  QorUnitConversion(KyDbDatabase* db, double s1, double annotation)
      : mDb(db), mS1(s1), mAnnotation(annotation)
  {
  }

  // Has to run before the accessors are read, since it fills the lists they return.
  void sortBlocks()
  {
    // Only positive annotation sizes can match a reference's scale.
    if (mS1 > 0.0 || mAnnotation > 0.0)
      mReferencesOf = qorBlockReferencesByBlock(mDb);
    KyDbOpenGuard<KyDbBlockTable> table(mDb->blockTableId(), KyDbOpenMode::eForRead);
    if (!table)
      return;
    KyDbIdIterator blocks = table->newIterator();
    for (blocks.start(); !blocks.done(); blocks.step()) {
      KyDbOpenGuard<KyDbBlockTableRecord> block(blocks.objectId(), KyDbOpenMode::eForRead);
      // Model space is skipped because the conversion collects it separately, once the annotation
      // references are known.
      if (!block || blocks.objectId() == mDb->modelSpaceId())
        continue;
      // Layouts are only noted here, since they scale by another factor or not at all. Contents of
      // external references are left alone, and collectAnnotation() has the side effect of filing
      // the references it matches.
      if (block->isLayout())
        mLayouts.push_back(block->objectId());
      else if (!block->isFromExternalReference() && !collectAnnotation(*block))
        collectEntities(*block, mBlockEntities, nullptr);
    }
  }

  /// The entities of a block not handled as annotation; its first viewport
  /// (the layout's own) is left out when `viewports` is asked for.
  void collectEntities(const KyDbBlockTableRecord& block, KyDbObjectIdArray& entities,
                       KyDbObjectIdArray* viewports) const
  {
    bool ownViewport = true;
    KyDbIdIterator it = block.newIterator();
    for (it.start(); !it.done(); it.step()) {
      if (mReferences.all.contains(it.objectId()))
        continue;
      if (viewports && isViewport(it.objectId())) {
        // std::exchange returns true just once, so of three viewports the first is dropped and the
        // other two are listed. With a null `viewports`, viewports count as ordinary entities.
        if (!std::exchange(ownViewport, false))
          viewports->push_back(it.objectId());
        continue;
      }
      entities.push_back(it.objectId());
    }
  }

  const QorAnnotationReferences& references() const { return mReferences; }
  const KyDbObjectIdArray& blockEntities() const { return mBlockEntities; }
  const KyDbObjectIdArray& layouts() const { return mLayouts; }

private:
  static bool isViewport(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    return KyDbViewport::cast(object.get()) != nullptr;
  }

  /// True when references of the block carry one of the annotation sizes.
  bool collectAnnotation(const KyDbBlockTableRecord& block)
  {
    // When neither annotation size is positive the map was never filled, so each block ends here
    // and is treated as plain.
    const auto references = mReferencesOf.find(block.objectId());
    if (!block.hasAttributeDefinitions() || references == mReferencesOf.end())
      return false;
    bool found = false;
    for (KyDbObjectId id : references->second) {
      KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForRead);
      if (!reference)
        continue;
      const double scale = reference->scaleFactors().sx;
      // Only the X scale is compared, and mS1 is tried first: if both sizes are 48, a reference of
      // scale 48 goes to byScale alone. One of scale 10 matches neither and stays an ordinary
      // entity of the block that holds it.
      KyDbObjectIdArray* list = std::abs(scale - mS1) <= kFactorTolerance ? &mReferences.byScale
                                : std::abs(scale - mAnnotation) <= kFactorTolerance
                                    ? &mReferences.byAnnotation
                                    : nullptr;
      if (!list)
        continue;
      list->push_back(id);
      mReferences.all.insert(id);
      // A single matching reference is enough to keep the block's content unscaled, even if other
      // references to it have different scales.
      found = true;
    }
    return found;
  }

  KyDbDatabase* mDb;
  // The sizes to match: the old annotation scale times scaleA, and the old annotation scale by
  // itself.
  double mS1, mAnnotation;
  QorAnnotationReferences mReferences;
  std::unordered_map<KyDbObjectId, KyDbObjectIdArray> mReferencesOf;
  KyDbObjectIdArray mBlockEntities, mLayouts;
};

void rescaleMaterials(KyDbDatabase* db, double unitFactor)
{
  KyDbObjectId dictionaryId;
  if (kydbMaterialDictionaryId(db, dictionaryId) != Kymo::eOk)
    return;
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
  if (!dictionary)
    return;
  // A material that doesn't open is passed over; the others are still rescaled.
  for (const auto& [name, id] : dictionary->entries())
    if (KyDbOpenGuard<KyDbMaterial> material(id, KyDbOpenMode::eForRead); material)
      qorRescaleMaterialMapping(material.get(), unitFactor);
}

/// The family's own objects (styles, definitions) scale themselves.
void rescaleFamilyObjects(QorObjRelGraph& graph, const QorScaleInfo& scale, KyDbDatabase* db)
{
  KyDbObjectIdArray ids;
  graph.getObjectsOfClass(QorDbObject::desc(), ids, false);
  qorScaleObjectsToUnits(ids, scale, db, true);
}

void rescaleLayouts(const QorUnitConversion& walk, const QorScaleInfo& layoutScale,
                    KyDbDatabase* db)
{
  for (KyDbObjectId id : walk.layouts()) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
    if (!block)
      continue;
    print(kLayout);
    KyDbObjectIdArray entities, viewports;
    walk.collectEntities(*block, entities, &viewports);
    // The ids are all that is needed from here on, so the layout's record is closed before its
    // entities are changed.
    block.close();
    qorScaleObjectsToUnits(entities, layoutScale, db, true);
    qorScaleObjectsToUnits(viewports, layoutScale, db, true);
  }
}
} // namespace

Kymo::ErrorStatus qorConvertDrawingUnits(int oldUnit, int newUnit, double scaleA, double scaleB,
                                         double oldAnnotationScale, double newAnnotationScale,
                                         bool includeLayouts, KyDbDatabase* db)
{
  if (!db)
    return Kymo::eInvalidInput;
  // Equal units end the call before anything is touched, the annotation scale included.
  if (oldUnit == newUnit)
    return Kymo::eOk;
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(db);
  if (!graph)
    return Kymo::eInvalidInput;
  const QorScaleInfo unitScale(oldUnit, newUnit, db);
  const double unitFactor = unitScale.scale.sx;
  convertAnnotationScale(oldUnit, newUnit, oldAnnotationScale, newAnnotationScale, db);
  // The sizes of annotation in the drawing before and after: with scaleA 1 and an old annotation
  // scale of 48, references of scale 48 are looked for.
  const double s1 = scaleA * oldAnnotationScale, s2 = scaleB * newAnnotationScale;
  // Layouts follow only a change between the systems. Between two metric units unitFactor may well
  // differ from 1 while this stays 1, and the layouts are then kept as they are.
  const double layoutFactor = systemFactor(oldUnit, newUnit);

  KyDbTransactionManager* transactions = db->transactionManager();
  // No return stands between here and the end, so the transaction and the delayed updates are both
  // closed again. An early return added in between would have to close both itself.
  transactions->startTransaction();
  graph->pushDelayUpdates();
  print(kConverting);
  print(kFamilyObjects);
  rescaleFamilyObjects(*graph, unitScale, db);

  QorUnitConversion walk(db, s1, oldAnnotationScale);
  walk.sortBlocks();
  // This refers into `walk`, which has to outlive the calls below.
  const QorAnnotationReferences& references = walk.references();
  qorRescaleAnnotationBlocks(unitFactor, s1, s2, references.byScale, db, true, true);
  // Without layouts the byAnnotation references are passed over here, and collectEntities() leaves
  // them out as well.
  if (includeLayouts)
    qorRescaleAnnotationBlocks(layoutFactor, oldAnnotationScale, newAnnotationScale,
                               references.byAnnotation, db, true, true);
  // A block's content scales about the block's own base point.
  QorScaleInfo blockScale = unitScale;
  blockScale.matrix = KyGeMatrix3d::scaling(unitFactor);
  qorScaleObjectsToUnits(walk.blockEntities(), blockScale, db, true);

  print(kModelSpace);
  if (KyDbOpenGuard<KyDbBlockTableRecord> model(db->modelSpaceId(), KyDbOpenMode::eForRead);
      model) {
    KyDbObjectIdArray entities;
    walk.collectEntities(*model, entities, nullptr);
    model.close();
    qorScaleObjectsToUnits(entities, unitScale, db, true);
  }
  rescaleMaterials(db, unitFactor);

  if (!includeLayouts || std::abs(layoutFactor - 1.0) <= kFactorTolerance)
    print(kLayoutsKept);
  else
    rescaleLayouts(walk, QorScaleInfo(layoutFactor), db);

  transactions->endTransaction();
  graph->popDelayUpdates();
  return Kymo::eOk;
}

Kymo::ErrorStatus qorRescaleDrawingUnits(int oldUnit, int newUnit, bool includeLayouts,
                                         KyDbDatabase* db)
{
  // Sizes of -1 switch annotation handling off: no reference is looked up, the content of plain
  // blocks is scaled whatever their references' scales, and the drawing scale isn't converted.
  return qorConvertDrawingUnits(oldUnit, newUnit, 1.0, 1.0, -1.0, -1.0, includeLayouts, db);
}

Kymo::ErrorStatus qorCopyObjectsToDrawing(KyDbDatabase* source, const KyDbObjectIdArray& ids,
                                          KyDbDatabase* target)
{
  // The guard accepts a null drawing, so it can be built before `source` is tested.
  QorDocLockWrite sourceLock(source);
  if (!source || sourceLock.lock(false) != Kymo::eOk)
    return Kymo::eLockRefused;
  KyDbObjectIdArray entities, others;
  // Only the entities go on to the copy; ids of other objects end in `others` and are dropped.
  qorSplitEntityIds(ids, entities, others);
  std::unique_ptr<KyDbDatabase> temporary;
  // The origin as base point here and the identity matrix at the insert keep the entities at their
  // coordinates. A failed write or insert is shown to the user and returns eOk; eLockRefused
  // stands for a null source or a refused lock on it.
  if (source->wblock(temporary, entities, KyGePoint3d::kOrigin) != Kymo::eOk) {
    qorShowError(qorVerbixText(kWriteFailed).c_str());
    return Kymo::eOk;
  }
  QorDocLockWrite targetLock(target);
  if (target && targetLock.lock(true) == Kymo::eOk &&
      target->insert(KyGeMatrix3d::kIdentity, temporary.get()) != Kymo::eOk)
    qorShowError(qorVerbixText(kInsertFailed).c_str());
  return Kymo::eOk;
}

namespace {
/// The entry name of the record `id` under its dictionary; empty when it doesn't open.
std::string entryNameOf(KyDbObjectId id)
{
  std::string name;
  if (KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead); record)
    record->getEntryName(name);
  return name;
}

/// The copy trades ids with the target's record it replaces, parked under
/// `parkedName`: what refers to that record reaches the copy, whose entry then
/// takes the name back; the old record goes.
Kymo::ErrorStatus replaceByCopy(QorDict& target, const std::string& parkedName,
                                const std::string& name)
{
  // Say the old record has id 10 and is parked, and the copy has id 20 under `name`. After the
  // swap id 10 leads to the copy and id 20 to the old record, so the entry `name` now holds the
  // old one. That entry is removed, its record erased, and the parked entry, still id 10, is
  // renamed to `name`.
  KyDbObjectId kept, copy;
  if (auto es = target.getAt(parkedName.c_str(), kept); es != Kymo::eOk)
    return es;
  if (auto es = target.getAt(name.c_str(), copy); es != Kymo::eOk)
    return es;
  {
    // The inner block closes the copy before the dictionary and the old record are opened for
    // writing.
    KyDbOpenGuard<KyDbObject> copied(copy, KyDbOpenMode::eForWrite);
    if (!copied)
      return copied.status();
    if (auto es = copied->swapIdWith(kept); es != Kymo::eOk)
      return es;
  }
  KyDbObjectId old;
  // The entry has to go before the rename at the end, which needs the name free; `old` receives
  // the id to erase.
  if (KyDbOpenGuard<KyDbDictionary> dictionary = target.openDictionary(KyDbOpenMode::eForWrite);
      !dictionary || dictionary->remove(name, &old) != Kymo::eOk)
    return Kymo::eInvalidInput;
  if (KyDbOpenGuard<KyDbObject> gone(old, KyDbOpenMode::eForWrite);
      !gone || gone->erase() != Kymo::eOk)
    return Kymo::eInvalidInput;
  return target.renameRecord(parkedName.c_str(), name.c_str()) ? Kymo::eOk : Kymo::eInvalidInput;
}
} // namespace

Kymo::ErrorStatus qorCopyDictRecords(KyDbDatabase* source, const KyDbObjectIdArray& ids,
                                     const KyRxClass* recordClass, int duplicates,
                                     KyDbDatabase* target)
{
  if (!source || !target)
    return Kymo::eNullPtr;
  // The record class picks the kind of dictionary, and `to` is the same kind opened on the target
  // drawing. An unknown class or a policy out of range is refused before anything changes.
  const std::unique_ptr<QorDict> kind = QorDict::qorFindDictForRecordClass(recordClass);
  if (!kind || duplicates < kQorLeaveDuplicatesOut || duplicates > kQorRenameDuplicates)
    return Kymo::eInvalidInput;
  QorDict to(kind->name().c_str(), kind->recordClass(), kind->secondClass(),
             kind->standardRecordFlag(), target);
  if (!to.isValid())
    return Kymo::eInvalidInput;
  // New names go to the duplicates alone; a replaced record's name is made
  // free for the copy, so that what the copy refers to maps by name as any
  // record's does, and the copy then takes the replaced record's place.
  KyDbObjectIdArray plain, renamed;
  std::vector<std::pair<std::string, std::string>> parked; // (parked name, name)
  // With "A" and "B" to copy and "B" already in the target, "A" goes to `plain`. "B" goes to
  // `renamed`, or to `plain` after the target's own "B" is parked, or under kQorLeaveDuplicatesOut
  // to neither list, and so isn't copied.
  for (KyDbObjectId id : ids) {
    const std::string name = entryNameOf(id);
    if (name.empty() || !to.has(name.c_str())) {
      plain.push_back(id);
    } else if (duplicates == kQorRenameDuplicates) {
      renamed.push_back(id);
    } else if (duplicates == kQorReplaceDuplicates) {
      std::string free = name;
      if (KyDbOpenGuard<KyDbDictionary> dictionary = to.openDictionary(KyDbOpenMode::eForRead))
        qorMangleRecordName(free, *dictionary);
      if (!to.renameRecord(name.c_str(), free.c_str()))
        return Kymo::eInvalidInput;
      parked.emplace_back(free, name);
      plain.push_back(id);
    }
  }
  // The policy holds for a whole clone call, so there is one call for each list. Parking has to be
  // finished by now: kDrcIgnore would otherwise keep the target's record instead of bringing in
  // the copy.
  for (const auto& [list, policy] :
       {std::pair{&plain, KyDb::kDrcIgnore}, std::pair{&renamed, KyDb::kDrcMangleName}}) {
    if (list->empty())
      continue;
    KyDbIdMapping mapping;
    if (auto es = target->wblockCloneObjects(*list, to.getId(), mapping, policy); es != Kymo::eOk)
      return es;
  }
  // This must follow the cloning, since replaceByCopy() looks the copy up under the original name.
  for (const auto& [parkedName, name] : parked)
    if (auto es = replaceByCopy(to, parkedName, name); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus qorFindRecordsByName(QorDict& dictionary, const std::string& name,
                                       KyDbObjectIdArray& result)
{
  // The result is cleared first, so it is empty after a failure. An empty name and a search
  // without a match both give eInvalidInput; several records of the same name are all returned, in
  // the order of getRecordIds().
  result.clear();
  if (name.empty())
    return Kymo::eInvalidInput;
  KyDbObjectIdArray ids, found;
  dictionary.getRecordIds(ids);
  for (KyDbObjectId id : ids) {
    std::string recordName;
    if (dictionary.nameAt(id, recordName) == Kymo::eOk && qorSameText(recordName, name))
      found.push_back(id);
  }
  if (found.empty())
    return Kymo::eInvalidInput;
  result = std::move(found);
  return Kymo::eOk;
}

void qorSplitEntityIds(const KyDbObjectIdArray& ids, KyDbObjectIdArray& entities,
                       KyDbObjectIdArray& others)
{
  // Both lists are appended to, not cleared, and keep the order of `ids`; an id that doesn't open
  // goes to neither.
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object)
      continue;
    (KyDbEntity::cast(object.get()) ? entities : others).push_back(id);
  }
}
