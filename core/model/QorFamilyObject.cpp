// QorFamilyObject.cpp - the shared half of the family's object and entity bases.
#include "QorFamilyObject.h"

#include <limits>
#include <optional>
#include <type_traits>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbEntity.h"
#include "QorDbObject.h"
#include "QorDbRefAuditContext.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorSubObjectFiling.h"

namespace {
// Implements, for both host bases, an object whose data lives in an owned implementation object,
// with an optional array of overrides beside it. Most calls go to the implementation object, and
// some go on to the overrides. These calls don't test the implementation object, so setImp or a
// successful read has to come first. Filing puts the host's fields first, then the head version,
// the implementation object and the overrides, and reading follows the same order. A null array
// means no overrides, and several methods drop an array that has become empty.
constexpr int kInvalidObject = 2;
// Both bases file their parts in the form of their current version: from the
// head version on, the implementation object's head says whether overrides follow.
constexpr std::int16_t kPartsVersion = kQorSubObjectHeadVersion;
// Any head reads; which ones stand is judged after.
constexpr std::int16_t kNewestHead = std::numeric_limits<std::int16_t>::max();

// Null when there are no core services, so callers test the result before setting a flag in it.
QorDatabaseDataQorCore* packetOf(const KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->databaseData(database) : nullptr;
}
} // namespace

template <class HostBase> QorFamilyObject<HostBase>::~QorFamilyObject() = default;

// Takes ownership of the new implementation object and deletes the previous one. When the object
// can't be written, the previous one stays and the one passed in is deleted on return.
template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::setImp(std::unique_ptr<QorImpObj> imp)
{
  if (!imp)
    return Kymo::eInvalidInput;
  // Constructors set theirs before the object is in a drawing, where nothing needs asserting.
  if (this->database())
    if (auto es = this->assertWriteEnabled(); es != Kymo::eOk)
      return es;
  mImp = std::move(imp);
  // Each host base carries one family base: the entity's or the object's.
  if constexpr (std::is_base_of_v<KyDbEntity, HostBase>)
    mImp->setFamilyOwner(static_cast<QorDbEntity*>(this));
  else
    mImp->setFamilyOwner(static_cast<QorDbObject*>(this));
  return Kymo::eOk;
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::getClassDisplayName(std::string& name) const
{
  return qorClassDisplayName(this->isA(), name);
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::getComponentIds(std::vector<int>& indices,
                                                             std::vector<std::string>& names,
                                                             KyDbObjectIdArray& ids) const
{
  return mImp->getComponentIds(indices, names, ids);
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::setComponentIds(const std::vector<int>& indices,
                                                             const KyDbObjectIdArray& ids)
{
  return mImp->setComponentIds(indices, ids);
}

template <class HostBase> void QorFamilyObject<HostBase>::setObjectDefaults(KyDbDatabase* database)
{
  mImp->applyObjectDefaults(database);
}

template <class HostBase>
void QorFamilyObject<HostBase>::enhancedReferenceMessage(KyDbObjectId blockReference, int event)
{
  mImp->enhancedReferenceMessage(blockReference, event);
  if (mOverrides)
    mOverrides->enhancedReferenceMessage(blockReference, event);
}

template <class HostBase>
void QorFamilyObject<HostBase>::getReferences(QorObjReferenceMap& map) const
{
  mImp->getReferences(map);
  if (mOverrides)
    mOverrides->getReferences(map);
}

template <class HostBase> void QorFamilyObject<HostBase>::setReferencesChanged()
{
  // Only marks the change; the graph itself is brought up to date by updateRelationGraph, which
  // clears the mark.
  mReferencesChanged = true;
}

template <class HostBase> void QorFamilyObject<HostBase>::updateRelationGraph()
{
  // Cleared before the graph is looked up, so the mark doesn't stay set in a drawing that has no
  // graph.
  mReferencesChanged = false;
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(this->database());
  if (!graph)
    return;
  QorObjReferenceMap map;
  // Its own references, asked without the question whether it is of the family;
  // anchors, which are not asked, are never entities.
  if constexpr (std::is_base_of_v<KyDbEntity, HostBase>) {
    map.startCollectingNonAnchor(this->objectId());
    getReferences(map);
  } else if (map.startCollecting(this) == Kymo::eOk) {
    getReferences(map);
  }
  // Reached also when collecting couldn't start; the graph is then updated from a map to which
  // this object added no references.
  graph->update(this, map);
}

template <class HostBase>
int QorFamilyObject<HostBase>::auditReferences(QorDbRefAuditContext* context)
{
  // The overrides are asked only after an answer of 0 or 1, and their answer then becomes the
  // result: 1 here and 2 from the overrides gives 2. Any other answer is returned at once without
  // asking them.
  const int answer = mImp->auditReferences(context);
  if ((answer == 0 || answer == 1) && mOverrides)
    return mOverrides->auditReferences(context);
  return answer;
}

template <class HostBase> int QorFamilyObject<HostBase>::purgeReferences(int& count, void* arg)
{
  // A nonzero answer goes back to the caller with the overrides untouched. A nonzero answer from
  // the overrides never gets that far: purgeOverrides deals with it by dropping the array, and
  // this method still answers 0.
  if (const int answer = mImp->purgeReferences(count, arg); answer != 0)
    return answer;
  purgeOverrides();
  return 0;
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::scaleBy(const QorScaleInfo& scale)
{
  return mImp->scaleBy(scale);
}

template <class HostBase> void QorFamilyObject<HostBase>::describe(QorDesc& list) const
{
  mImp->describe(list);
}

template <class HostBase> const KyRxClass* QorFamilyObject<HostBase>::impBaseClass() const
{
  return QorImpObj::desc();
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::swapReferences(const KyDbIdMapping& mapping)
{
  // Set just for the length of the host's call, so that code reached from it can tell a swap of
  // references from other work on the object.
  mSwappingReferences = true;
  const Kymo::ErrorStatus es = HostBase::swapReferences(mapping);
  mSwappingReferences = false;
  return es;
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::auditParts(KyDbAuditInfo* info)
{
  // Without an audit info nothing is repaired: the object isn't erased and its overrides aren't
  // purged.
  const bool fixErrors = info && info->fixErrors();
  QorDbRefAuditContext context(this->database(), 0, fixErrors, info);
  // Only the invalid-object answer leads to erasing, and only when errors are to be fixed. The
  // audit of the parts below runs in either case.
  if (auditReferences(&context) == kInvalidObject && fixErrors)
    this->erase();
  const Kymo::ErrorStatus found = mImp->audit(info);
  // The overrides are audited before the purge, which may remove the array. The status returned is
  // that of the implementation object alone.
  if (mOverrides) {
    mOverrides->audit(info);
    if (fixErrors)
      purgeOverrides();
  }
  return found;
}

template <class HostBase> void QorFamilyObject<HostBase>::dropEmptyOverrides()
{
  // Write access is asserted last, so an object with no array, or with a filled one, isn't asked
  // for it. If it is refused, the empty array stays.
  if (mOverrides && mOverrides->count() == 0 && this->assertWriteEnabled() == Kymo::eOk)
    mOverrides.reset();
}

template <class HostBase> void QorFamilyObject<HostBase>::purgeOverrides()
{
  if (!mOverrides)
    return;
  int removed = 0;
  // A nonzero answer condemns the whole array. After 0 only single overrides may have gone, so the
  // array is dropped just when none is left.
  if (mOverrides->purgeReferences(removed, nullptr) != 0) {
    if (this->assertWriteEnabled() == Kymo::eOk)
      mOverrides.reset();
    return;
  }
  dropEmptyOverrides();
}

// Names the array only when the read has created it; one that was there before keeps its name.
// Callers therefore have to note whether there was an array before they read.
template <class HostBase> void QorFamilyObject<HostBase>::nameNewOverrides(bool hadArray)
{
  if (mOverrides && !hadArray)
    mOverrides->setName(kOverridesName);
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::qdfOutFamily(KyDbQdfFiler* filer,
                                                          std::int16_t head) const
{
  if (auto es = this->assertReadEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = HostBase::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(head);
  // A copy never carries the overrides.
  const QorImpArray* overrides =
      filer->filerType() == KyDb::kCopyFiler ? nullptr : mOverrides.get();
  if (head >= kQorLeadVersion)
    qorQdfOutLedSubObject(filer, mImp.get(), overrides != nullptr);
  else
    qorQdfOutSubObject(filer, mImp.get(), head, overrides != nullptr);
  if (overrides)
    qorQdfOutSubObject(filer, overrides, head);
  return filer->filerStatus();
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::qdfInFamily(KyDbQdfFiler* filer,
                                                         const KyRxClass* level)
{
  if (auto es = this->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Declared outside the test so that the guard, when a level is given, lasts until the function
  // returns and covers the host's fields and both parts.
  std::optional<QorQdfInFieldsGuard> guard;
  if (level)
    guard.emplace(filer, this, level);
  if (auto es = HostBase::qdfInFields(filer); es != Kymo::eOk)
    return es;
  mIsNew = false;
  if (auto es = qorQdfInClassVersion(filer, kNewestHead, mVersion); es != Kymo::eOk)
    return es;
  // Above the parts' version only a head of the object's own class stands.
  if (mVersion > kPartsVersion &&
      (mVersion < kQorOneHeadVersion || mVersion > this->currentVersion())) [[unlikely]]
    return qorQdfFail(filer, Kymo::eMakeMeProxy);
  bool overridesFollow = true;
  // Older heads don't say whether overrides follow. They get no flag to fill, so the preset true
  // stands and the array's record is read.
  bool* flag = mVersion >= kQorSubObjectHeadVersion ? &overridesFollow : nullptr;
  if (auto es = mVersion >= kQorLeadVersion
                    ? qorQdfInLedSubObject(filer, this, mImp, impBaseClass(), overridesFollow)
                    : qorQdfInSubObjectOf(filer, this, mImp, mVersion, impBaseClass(), flag);
      es != Kymo::eOk)
    return es;
  if (!mImp) [[unlikely]]
    return qorQdfFail(filer, Kymo::eInvalidInput);
  // Most objects neither file overrides nor hold any: they skip their code.
  if (overridesFollow || mOverrides) [[unlikely]] {
    // Has to be taken before the read below, which may create the array.
    const bool hadArray = mOverrides != nullptr;
    // When the record has no overrides, an array held from before the read is dropped, so the
    // object ends up as it was filed.
    if (overridesFollow)
      qorQdfInSubObject(filer, this, mOverrides, mVersion);
    else
      mOverrides.reset();
    nameNewOverrides(hadArray);
  }
  // Only a read from a file marks the drawing's data and purges overrides; reads through other
  // filers leave the overrides as they came.
  if (filer->filerType() == KyDb::kFileFiler) {
    if (QorDatabaseDataQorCore* packet = packetOf(this->database()))
      packet->m_qdfReadFamilyObjects = true;
    purgeOverrides();
  }
  return filer->filerStatus();
}

// Writes the implementation object before the overrides, the order in which dxfInParts reads them.
// The second pointer is null when there are no overrides and is passed on all the same.
template <class HostBase> void QorFamilyObject<HostBase>::dxfOutParts(KyDbDxfFiler* filer) const
{
  qorDxfOutSubObject(filer, mImp.get());
  qorDxfOutSubObject(filer, mOverrides.get());
}

// Notes outside the object that a DXF read is under way: in the drawing's data for a DXF file
// filer, otherwise in the core services. This is why it can be const.
template <class HostBase>
void QorFamilyObject<HostBase>::markDxfReading(const KyDbDxfFiler* filer) const
{
  QorDatabaseDataQorCore* packet = packetOf(this->database());
  if (qorIsDxfFileFiler(filer)) {
    if (packet)
      packet->m_dxfInActive = true;
  } else if (QorCoreServices* services = QorCoreServices::existingInstance()) {
    services->setReadFromDxfFiler(true);
  }
  const int type = filer->filerType();
  // A separate mark from the one above: it is set for file and bag filers, whichever branch was
  // taken before.
  if (packet && (type == KyDb::kFileFiler || type == KyDb::kBagFiler))
    packet->m_dxfReadFamilyObjects = true;
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::dxfInParts(KyDbDxfFiler* filer)
{
  if (auto es = qorDxfInSubObjectOf(filer, this, mImp, impBaseClass()); es != Kymo::eOk)
    return es;
  // The read can report success and still leave no implementation object. The object can't work
  // without one, so this is turned into a failure of the filer.
  if (!mImp)
    return qorDxfFail(filer, Kymo::eInvalidInput);
  const bool hadArray = mOverrides != nullptr;
  qorDxfInSubObject(filer, this, mOverrides);
  nameNewOverrides(hadArray);
  // Done for every kind of DXF filer, while qdfInFamily purges only when reading from a file.
  purgeOverrides();
  return filer->filerStatus();
}

template <class HostBase>
Kymo::ErrorStatus QorFamilyObject<HostBase>::addOverride(std::unique_ptr<QorImpObj> override)
{
  // The array comes into being with the first override. It gets its owner and name before anything
  // is appended to it.
  if (!mOverrides) {
    if (auto es = this->assertWriteEnabled(); es != Kymo::eOk)
      return es;
    mOverrides = std::make_unique<QorImpArray>();
    mOverrides->setOwnerObject(this);
    mOverrides->setName(kOverridesName);
  }
  return mOverrides->append(std::move(override));
}

// Null without an array or outside 0 to count - 1; with 3 overrides, 2 is the last valid index.
// The array keeps ownership of the override returned.
template <class HostBase> QorImpObj* QorFamilyObject<HostBase>::getOverride(int index) const
{
  if (!mOverrides || index < 0 || index >= mOverrides->count())
    return nullptr;
  return mOverrides->at(index);
}

template <class HostBase> int QorFamilyObject<HostBase>::overrideCount() const
{
  return mOverrides ? mOverrides->count() : 0;
}

// Hands ownership of the override to the caller. It leaves the array before an emptied array is
// dropped, so it outlives the array.
template <class HostBase>
std::unique_ptr<QorImpObj> QorFamilyObject<HostBase>::detachOverride(int index)
{
  if (!mOverrides)
    return nullptr;
  std::unique_ptr<QorImpObj> detached = mOverrides->detachAt(index);
  dropEmptyOverrides();
  return detached;
}

template <class HostBase> Kymo::ErrorStatus QorFamilyObject<HostBase>::deleteOverride(int index)
{
  // Having no array counts as a bad index, since no index can then be valid.
  if (!mOverrides)
    return Kymo::eInvalidIndex;
  if (auto es = mOverrides->removeAt(index); es != Kymo::eOk)
    return es;
  dropEmptyOverrides();
  return Kymo::eOk;
}

// The member definitions are in this source file, so each host base in use has to be instantiated
// here; with another base, calls from other sources would fail to link. KyDbObject takes the
// object branches above and KyDbCurve the entity ones.
template class QorFamilyObject<KyDbObject>;
template class QorFamilyObject<KyDbCurve>;
