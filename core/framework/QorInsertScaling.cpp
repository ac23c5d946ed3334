// QorInsertScaling.cpp - rescaling of inserted objects to the receiving
// drawing's units and annotation scale.
#include "QorInsertScaling.h"

#include <cmath>
#include <map>
#include <unordered_set>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbMaterial.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorGenericDbObject.h"
#include "QorObjRelGraph.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"
#include "QorUnitType.h"

namespace {
constexpr unsigned kRescalingStarts = 14251;
constexpr unsigned kRescalingFailed = 14252;
constexpr double kInsertScaleTolerance = 1e-8;

bool sameHeight(double a, double b)
{
  return std::abs(a - b) <= kInsertScaleTolerance;
}

/// An object opened for one change, through the top transaction (which
/// keeps it until it ends) or on its own (closed here).
class QorScaledObject {
public:
  QorScaledObject(KyDbObjectId id, KyDbOpenMode mode, bool throughTransaction)
  {
    KyDbTransactionManager* transactions =
        id.database() ? id.database()->transactionManager() : nullptr;
    if (throughTransaction && transactions && transactions->topTransaction()) {
      transactions->getObject(mObject, id, mode, false);
      return;
    }
    if (kyDbOpenObject(mObject, id, mode) == Kymo::eOk)
      mClose = true;
  }
  ~QorScaledObject()
  {
    if (mClose)
      mObject->close();
  }
  QorScaledObject(const QorScaledObject&) = delete;
  QorScaledObject& operator=(const QorScaledObject&) = delete;

  KyDbObject* get() const { return mObject; }

private:
  KyDbObject* mObject = nullptr;
  bool mClose = false;
};

void reportFailure(const KyDbObject& object, Kymo::ErrorStatus status)
{
  if (status == Kymo::eOk || status == Kymo::eNotApplicable)
    return;
  std::string handle;
  qorGetHandleText(&object, handle);
  kyutPrintf("%s", qorCoreMessage(kRescalingFailed, object.isA()->name(), handle).c_str());
  qorTraceErrorStatus(status);
}

Kymo::ErrorStatus rescaleBlockReference(KyDbBlockReference& reference, double unitFactor,
                                        double toHeight, bool applyUnitFactor)
{
  if (applyUnitFactor)
    if (auto es = reference.transformBy(KyGeMatrix3d::scaling(unitFactor)); es != Kymo::eOk)
      return es;
  if (auto es = reference.setScaleFactors(KyGeScale3d(toHeight)); es != Kymo::eOk)
    return es;
  KyDbIdIterator attributes = reference.attributeIterator();
  for (attributes.start(); !attributes.done(); attributes.step())
    if (KyDbOpenGuard<KyDbAttribute> attribute(attributes.objectId(), KyDbOpenMode::eForWrite);
        attribute)
      if (auto es = attribute->setHeight(toHeight); es != Kymo::eOk)
        return es;
  return Kymo::eOk;
}

/// The inserted objects sorted by what becomes of them.
struct QorInsertedObjects {
  KyDbObjectIdArray byAnnotationHeight; // scaled like the source's annotations
  KyDbObjectIdArray byTextHeight;       // scaled like the source's text
  KyDbObjectIdArray leftOver;           // scaled by the unit factor
};

/// Sorts the cloned objects in clone order. An annotation block keeps its
/// contents unscaled, so what its definition or reference owns (entities,
/// attributes, recursively) is passed over with it.
class QorInsertClassifier {
public:
  QorInsertClassifier(const QorInsertScales& scales, double unitFactor)
      : mAnnotationHeight(scales.sourceScale * scales.sourceTextHeight),
        mTextHeight(scales.sourceTextHeight), mUnitFactor(unitFactor)
  {
  }

  QorInsertedObjects classify(const KyDbObjectIdArray& ids)
  {
    indexReferences(ids);
    for (KyDbObjectId id : ids) {
      QorScaledObject object(id, KyDbOpenMode::eForRead, true);
      if (object.get())
        sort(*object.get());
    }
    return std::move(mResult);
  }

private:
  /// The references of each cloned block: a definition is tested through them.
  void indexReferences(const KyDbObjectIdArray& ids)
  {
    for (KyDbObjectId id : ids) {
      QorScaledObject object(id, KyDbOpenMode::eForRead, true);
      if (const auto* reference = KyDbBlockReference::cast(object.get()))
        mReferences[reference->blockTableRecord()].push_back(id);
    }
  }

  void sort(KyDbObject& object)
  {
    const KyDbObjectId id = object.objectId();
    if (mPassedOver.contains(object.ownerId())) {
      mPassedOver.insert(id);
      return;
    }
    if (auto* block = KyDbBlockTableRecord::cast(&object);
        block && block->hasAttributeDefinitions() && collectReferencesOf(id)) {
      mPassedOver.insert(id);
      return;
    }
    if (const auto* reference = KyDbBlockReference::cast(&object)) {
      if (mListed.contains(id) || collectReference(*reference))
        mPassedOver.insert(id);
      else
        mResult.leftOver.push_back(id);
      return;
    }
    if (auto* material = KyDbMaterial::cast(&object)) {
      qorRescaleMaterialMapping(material, mUnitFactor);
      return;
    }
    mResult.leftOver.push_back(id);
  }

  /// True when the last reference of the block tested was collected.
  bool collectReferencesOf(KyDbObjectId block)
  {
    bool collected = false;
    for (KyDbObjectId id : mReferences[block]) {
      if (mListed.contains(id))
        continue;
      QorScaledObject object(id, KyDbOpenMode::eForRead, true);
      if (const auto* reference = KyDbBlockReference::cast(object.get()))
        collected = collectReference(*reference);
    }
    return collected;
  }

  /// A reference of a block with attribute definitions whose X scale is one
  /// of the source's annotation sizes joins that size's list.
  bool collectReference(const KyDbBlockReference& reference)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(reference.blockTableRecord(), KyDbOpenMode::eForRead);
    if (!block || !block->hasAttributeDefinitions())
      return false;
    const double scale = reference.scaleFactors().sx;
    KyDbObjectIdArray* list = sameHeight(scale, mAnnotationHeight) ? &mResult.byAnnotationHeight
                              : sameHeight(scale, mTextHeight)     ? &mResult.byTextHeight
                                                                   : nullptr;
    if (!list)
      return false;
    list->push_back(reference.objectId());
    mListed.insert(reference.objectId());
    return true;
  }

  double mAnnotationHeight, mTextHeight, mUnitFactor;
  QorInsertedObjects mResult;
  std::map<KyDbObjectId, KyDbObjectIdArray> mReferences;
  std::unordered_set<KyDbObjectId> mListed, mPassedOver;
};

/// The work of both entry points, inside one transaction of the receiving
/// drawing with the relation graph's messages held until it ends.
Kymo::ErrorStatus rescale(const QorInsertScales& scales, KyDbDatabase* source,
                          KyDbDatabase* destination, const KyDbObjectIdArray& clonedIds)
{
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(destination);
  KyDbTransactionManager* transactions = destination->transactionManager();
  if (!graph || !transactions || !source)
    return Kymo::eInvalidInput;
  const bool unitsDiffer = scales.sourceUnit != scales.destinationUnit;
  const double unitFactor =
      unitsDiffer ? qorConvertUnits(1.0, scales.sourceUnit, scales.destinationUnit) : 1.0;
  transactions->startTransaction();
  graph->pushDelayUpdates();
  kyutPrintf("%s", qorCoreMessage(kRescalingStarts).c_str());
  const QorInsertedObjects sorted = QorInsertClassifier(scales, unitFactor).classify(clonedIds);
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const double target = editor && editor->isPaperSpaceCurrent(destination)
                            ? scales.destinationTextHeight
                            : scales.destinationScale * scales.destinationTextHeight;
  qorRescaleAnnotationBlocks(unitFactor, scales.sourceScale * scales.sourceTextHeight, target,
                             sorted.byAnnotationHeight, destination, true, unitsDiffer);
  qorRescaleAnnotationBlocks(unitFactor, scales.sourceTextHeight, target, sorted.byTextHeight,
                             destination, true, unitsDiffer);
  // About the origin, not either drawing's insertion base: both keep theirs.
  if (unitsDiffer)
    qorScaleObjectsToUnits(sorted.leftOver,
                           QorScaleInfo(scales.sourceUnit, scales.destinationUnit, nullptr),
                           destination, true);
  transactions->endTransaction();
  graph->popDelayUpdates();
  return Kymo::eOk;
}
} // namespace

Kymo::ErrorStatus qorRescaleInsertedObjects(const QorInsertScales& scales, KyDbDatabase* source,
                                            KyDbDatabase* destination,
                                            const KyDbObjectIdArray& clonedIds)
{
  if (!destination)
    return Kymo::eInvalidInput;
  QorInsertScales sameUnits = scales;
  sameUnits.sourceUnit = scales.destinationUnit;
  return rescale(sameUnits, source, destination, clonedIds);
}

Kymo::ErrorStatus qorRescaleInsertedObjectsToUnits(const QorInsertScales& scales,
                                                   KyDbDatabase* source, KyDbDatabase* destination,
                                                   const KyDbObjectIdArray& clonedIds)
{
  if (!source || !destination || !QorObjRelGraph::ofDatabase(destination))
    return Kymo::eInvalidInput;
  if (scales.sourceUnit == scales.destinationUnit)
    return Kymo::eOk;
  return rescale(scales, source, destination, clonedIds);
}

void qorRescaleAnnotationBlocks(double unitFactor, double fromHeight, double toHeight,
                                const KyDbObjectIdArray& ids, KyDbDatabase* database,
                                bool throughTransaction, bool applyUnitFactor)
{
  // Equal heights still leave a change of unit to follow: the references move.
  if (sameHeight(fromHeight, toHeight) && !applyUnitFactor)
    return;
  for (KyDbObjectId id : ids) {
    if (id.database() != database)
      continue;
    QorScaledObject object(id, KyDbOpenMode::eForWrite, throughTransaction);
    if (auto* reference = KyDbBlockReference::cast(object.get()))
      reportFailure(*reference,
                    rescaleBlockReference(*reference, unitFactor, toHeight, applyUnitFactor));
  }
}

void qorScaleObjectsToUnits(const KyDbObjectIdArray& ids, const QorScaleInfo& scale,
                            KyDbDatabase* database, bool throughTransaction)
{
  for (KyDbObjectId id : ids) {
    if (id.database() != database)
      continue;
    QorScaledObject object(id, KyDbOpenMode::eForWrite, throughTransaction);
    if (object.get())
      reportFailure(*object.get(), QorGenericDbObject(object.get(), false).scaleBy(scale));
  }
}

Kymo::ErrorStatus qorRescaleMaterialMapping(KyDbMaterial* material, double unitFactor)
{
  if (!material || unitFactor == 0.0)
    return Kymo::eOk;
  KyDbMaterialColor color;
  KyDbMaterialMap map;
  material->diffuse(color, map);
  if (map.mapper.autoTransform() != KyDbMaterialMapper::kNone)
    return Kymo::eOk;
  map.mapper.setTransform(map.mapper.transform() * KyGeMatrix3d::scaling(1.0 / unitFactor));
  const Kymo::ErrorStatus upgraded = material->upgradeOpen();
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return Kymo::eOk;
  material->setDiffuse(color, map);
  if (upgraded == Kymo::eOk)
    material->downgradeOpen();
  return Kymo::eOk;
}
