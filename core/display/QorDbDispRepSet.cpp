// QorDbDispRepSet.cpp - the display set's representation list and its
// per-class lookup.
#include "QorDbDispRepSet.h"

#include <algorithm>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeTol.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbClipVol.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorFaceTags.h"
#include "QorFilingConvention.h"
#include "QorGeTolerance.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorTextUtils.h"
#include "QorValueFiling.h"

// Stores, files and answers queries on a display set: its representation ids, usage, clip volumes,
// classification filter and cut switches. The public record holds no data itself; its methods
// check access and then work on the data object reached through setData(), which files and audits
// its own fields. Two results are derived from that data and cached behind stale flags: the
// per-class representation lists and the cut body. Edits and messages mark them stale, and
// getDispRepsFor and getCutBody rebuild them on the next request. New code that changes the
// representations, the clip volumes or a switch affecting the cut must see that the matching flag
// gets set.
KYRX_DEFINE_MEMBERS(QorImpDispRepSet, QorImpDictRecord, QorImpDictRecord::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpDispRepSet; })
QOR_CLASS_INFO(QorImpDispRepSet, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepSet, QorDbDictRecord, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepSet; }, "QOR_DISP_REP_SET", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepSet, QorDbDictRecord, gQorCoreModule, -1, 13348);

namespace {

// The version of the record's own filing level. The data object files a separate one,
// QorImpDispRepSet::kCurrentVersion, so the two numbers move independently.
constexpr std::int16_t kSetVersion = 40;
// First data version with a usage byte; for an older one the usage reads as 0.
constexpr std::int16_t kFirstUsageVersion = 30;
// First data version with clip volumes, filter and switches. The list of classification systems
// came after it, so the reader tests for a version above this one, not equal to it.
constexpr std::int16_t kFirstCutVersion = 40;
// The bit that hasUsage() tests; the standard values 3 and 5 both carry it.
constexpr std::uint8_t kHasUsage = 1;

/// The classification systems of a filter, filed beside it for readers
/// that match classifications of another drawing.
KyDbObjectIdArray classificationSystems(const KyDbObjectIdArray& filter)
{
  KyDbObjectIdArray systems;
  // One entry for each filter id, in the same order, so that the two filed lists can be matched by
  // position.
  for (KyDbObjectId id : filter)
    systems.push_back(qorClassificationSystemId(id));
  return systems;
}

} // namespace

Kymo::ErrorStatus QorImpDispRepSet::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order of the writes from here on is the file format: qdfInFields reads the same sequence
  // back by position, so a new field needs a new version number and a matching gate there.
  filer->writeInt16(kCurrentVersion);
  qorQdfOutHardPointerIds(filer, dispRepIds);
  filer->writeUInt8(usage.value);
  qorQdfOutHardPointerIds(filer, clipVolumeIds);
  qorQdfOutHardPointerIds(filer, classificationFilter);
  qorQdfOutHardPointerIds(filer, classificationSystems(classificationFilter));
  filer->writeUInt16(switches);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpDispRepSet::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Everything is read into locals first and moved into the members once the filer has reported no
  // error, so a failed read leaves the lists, usage and switches as they were.
  KyDbObjectIdArray reps, clipVolumes, filter, systems;
  std::uint8_t usageRead = 0;
  // Starts from the present switches, which therefore survive reading a version that files none.
  std::uint16_t switchesRead = switches;
  qorQdfInHardPointerIds(filer, reps);
  if (version >= kFirstUsageVersion)
    filer->readUInt8(&usageRead);
  // Version 30 stops after the usage byte, 40 adds clip volumes, filter and switches, and 41 puts
  // the systems between filter and switches. Each gate must match what that version wrote, or all
  // later reads shift.
  if (version >= kFirstCutVersion) {
    qorQdfInHardPointerIds(filer, clipVolumes);
    qorQdfInHardPointerIds(filer, filter);
    // The systems are read to move the filer past them and then dropped; on writing they are
    // derived anew from the filter.
    if (version > kFirstCutVersion)
      qorQdfInHardPointerIds(filer, systems);
    filer->readUInt16(&switchesRead);
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  const int type = filer->filerType();
  if (type == KyDb::kCopyFiler || type == KyDb::kDeepCloneFiler) {
    // Clears the marker bit but keeps the rest, so a plan usage of 5 becomes 4 and hasUsage()
    // turns false. A copy that already belongs to a drawing loses the whole value just below.
    usageRead &= std::uint8_t(~kHasUsage);
    if (database())
      usageRead = 0;
  }
  dispRepIds = std::move(reps);
  usage.value = usageRead;
  clipVolumeIds = std::move(clipVolumes);
  // Neither cache is filed, so both are marked stale here to stop answers drawn from the previous
  // content.
  cutBodyStale = true;
  classificationFilter = std::move(filter);
  switches = switchesRead;
  classCacheStale = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpDispRepSet::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpDispRepSet", kCurrentVersion);
  for (KyDbObjectId id : dispRepIds)
    if (!id.isNull())
      filer->writeObjectId(340, id);
  // Drawing formats up to the last old one get the representation ids without the usage group.
  if (filer->drawingVersion() > kQorLastOldDrawingVersion)
    usage.dxfOutFields(280, filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpDispRepSet::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpDispRepSet", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  KyDbObjectIdArray reps;
  // The present usage stays when the input has no 280 group.
  std::uint8_t usageRead = usage.value;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 340) {
      const KyDbObjectId id = item.asObjectId();
      // Null and repeated ids are skipped, so the list keeps the first occurrence of each id in
      // file order.
      if (!id.isNull() && std::ranges::find(reps, id) == reps.end())
        reps.push_back(id);
    } else if (item.code == 280) {
      usageRead = static_cast<std::uint8_t>(item.asInt());
    } else {
      // False tells the group reader that this code isn't one of the set's.
      return false;
    }
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  // Replaces the whole list even when no 340 group came, which leaves the set empty. Clip volumes,
  // filter and switches are not touched.
  dispRepIds = std::move(reps);
  usage.value = usageRead;
  classCacheStale = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpDispRepSet::audit(KyDbAuditInfo* info)
{
  QorImpDictRecord::audit(info);
  const KyDbObject* owner = ownerObject();
  if (!info || !owner)
    return Kymo::eOk;
  std::string className;
  qorClassDisplayName(QorDbDispRep::desc(), className);
  // Runs from the back because the body erases: removing index 1 of 4 shifts entries 2 and 3,
  // which have been checked by then, and index 0 is still where it was.
  for (std::size_t i = dispRepIds.size(); i-- > 0;) {
    const Kymo::ErrorStatus es =
        qorValidateObjectReference(owner, dispRepIds[i], QorDbDispRep::desc(), false, false);
    if (es == Kymo::eOk)
      continue;
    qorPrintAuditError(info, owner, className.c_str(), qorErrorStatusText(es).c_str(), "", "");
    info->errorsFound(1);
    // An error is counted as fixed only when fixing was asked for and the write check passes;
    // otherwise the entry stays and is merely reported.
    if (info->fixErrors() && assertWriteEnabled() == Kymo::eOk) {
      dispRepIds.erase(dispRepIds.begin() + std::ptrdiff_t(i));
      classCacheStale = true;
      info->errorsFixed(1);
    }
  }
  return Kymo::eOk;
}

void QorImpDispRepSet::getReferences(QorObjReferenceMap& map) const
{
  QorImpDictRecord::getReferences(map);
  for (KyDbObjectId id : clipVolumeIds)
    map.addDisplayReference(id);
  for (KyDbObjectId id : classificationFilter)
    map.addLocationReference(id);
}

Kymo::ErrorStatus QorImpDispRepSet::replaceReference(KyDbObjectId oldId, KyDbObjectId newId)
{
  if (auto es = QorImpDictRecord::replaceReference(oldId, newId); es != Kymo::eOk)
    return es;
  // Replaces the id in place, so the filter keeps its order and length.
  std::ranges::replace(classificationFilter, oldId, newId);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSet::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeInt16(kSetVersion);
}

Kymo::ErrorStatus QorDbDispRepSet::qdfInFields(KyDbQdfFiler* filer)
{
  // Must be constructed before the base class reads, as its scope is meant to span the whole read;
  // it ends on whichever return is taken.
  QorQdfInFieldsGuard guard(filer, this, QorDbDispRepSet::desc());
  if (auto es = QorDbDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  return qorQdfInClassVersion(filer, kSetVersion, version);
}

Kymo::ErrorStatus QorDbDispRepSet::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbDispRepSet", kSetVersion,
                               [&] { return QorDbDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbDispRepSet::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kSetVersion;
  return qorDxfInVersion(filer, "QorDbDispRepSet", kSetVersion, version);
}

std::uint8_t QorDbDispRepSet::usage() const
{
  assertReadEnabled();
  return setData()->usage.value;
}

bool QorDbDispRepSet::cutsBodies() const
{
  assertReadEnabled();
  const QorImpDispRepSet* data = setData();
  return !data->clipVolumeIds.empty() || (data->switches & kCutByRange);
}

QorDbDispRepSet::QorDbDispRepSet() : QorDbDictRecord(true)
{
  setImp(std::make_unique<QorImpDispRepSet>());
}

Kymo::ErrorStatus QorDbDispRepSet::subClose()
{
  // isModified() doesn't tell which field changed, so any modification costs a rebuild of the
  // class lists at the next lookup. This is what lets addDispRep and removeDispRep leave the flag
  // alone.
  if (isModified())
    setData()->classCacheStale = true;
  return QorDbDictRecord::subClose();
}

Kymo::ErrorStatus QorDbDispRepSet::subErase(bool erasing)
{
  if (auto es = QorDbDictRecord::subErase(erasing); es != Kymo::eOk)
    return es;
  // Reached only when the base accepted the change, and for unerasing as well as erasing.
  QorDispRepMgr::resetFor(database());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSet::message(const KyDbObject* sender, int messageKind,
                                           int relationKind)
{
  if (!QorDbClipVol::cast(sender))
    return QorDbDictRecord::message(sender, messageKind, relationKind);
  // Doesn't check whether the sender is in this set's list; a change of another clip volume costs
  // one needless rebuild at most.
  if (messageKind == QorDbClipVol::kChanged && !isErased())
    setData()->cutBodyStale = true;
  // Ends the work for change messages and for volumes the set doesn't list, before any write
  // access is sought.
  if (messageKind != QorDbClipVol::kGoingAway ||
      std::ranges::find(setData()->clipVolumeIds, sender->objectId()) ==
          setData()->clipVolumeIds.end())
    return Kymo::eOk;
  // Notes whether write access was gained here, so that the matching downgrade happens only then
  // and a set its caller had open for writing stays that way. If the upgrade fails, the list is
  // left as it is.
  const bool upgraded = !isWriteEnabled();
  if (upgraded && upgradeOpen() != Kymo::eOk)
    return Kymo::eOk;
  std::erase(setData()->clipVolumeIds, sender->objectId());
  // The cached body still includes the departing volume, so it must be marked before the redraw
  // below asks for the cut.
  setData()->cutBodyStale = true;
  setReferencesChanged();
  if (upgraded)
    downgradeOpen();
  const QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorObjRelGraph* graph = services ? services->relationGraph(database()) : nullptr) {
    // Push and pop must stay paired around the regeneration. Without running services or a graph
    // for the drawing the list is still updated, but no redraw is requested.
    graph->pushDelayUpdates();
    graph->regenAllObjects(true, false);
    graph->popDelayUpdates();
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSet::setUsage(std::uint8_t usage, KyDbDatabase* database)
{
  if (!database)
    return Kymo::eOk;
  // The check comes before the store, so a refused usage leaves the old value in place.
  if (auto es = qorSetUsageIsFree(database, usage); es != Kymo::eOk)
    return es;
  return qorStoreIfChanged(*this, setData()->usage.value, usage);
}

int QorDbDispRepSet::dispRepCount() const
{
  assertReadEnabled();
  return int(setData()->dispRepIds.size());
}

KyDbObjectId QorDbDispRepSet::dispRepAt(int index) const
{
  assertReadEnabled();
  const KyDbObjectIdArray& ids = setData()->dispRepIds;
  // An index outside the list gives a null id rather than an error.
  return index >= 0 && index < int(ids.size()) ? ids[index] : KyDbObjectId();
}

bool QorDbDispRepSet::findDispRep(KyDbObjectId id, int& index) const
{
  assertReadEnabled();
  const KyDbObjectIdArray& ids = setData()->dispRepIds;
  const auto found = std::ranges::find(ids, id);
  if (found == ids.end())
    return false;
  // Set only on success; when the id isn't found the caller's index keeps its value.
  index = int(found - ids.begin());
  return true;
}

Kymo::ErrorStatus QorDbDispRepSet::addDispRep(KyDbObjectId id)
{
  int index = 0;
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (findDispRep(id, index))
    return Kymo::eAlreadyPresent;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Appending matters, since the list's order is also the order of the per-class lists.
  setData()->dispRepIds.push_back(id);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSet::removeDispRep(KyDbObjectId id)
{
  int index = 0;
  // Removing an id the set doesn't hold counts as success, unlike removeFilter, which reports
  // eInvalidInput.
  if (!findDispRep(id, index))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyDbObjectIdArray& ids = setData()->dispRepIds;
  ids.erase(ids.begin() + index);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSet::removeDispRepAt(int index)
{
  if (index < 0 || index >= dispRepCount())
    return Kymo::eInvalidIndex;
  return removeDispRep(dispRepAt(index));
}

void QorDbDispRepSet::rebuildClassCache()
{
  QorImpDispRepSet* data = setData();
  // Empties the lists but keeps the map entries, because getDispRepsFor hands out pointers to
  // these vectors. Such a pointer stays valid across a rebuild, though the contents behind it
  // change.
  for (auto& entry : data->classCache)
    entry.second.clear();
  for (KyDbObjectId id : data->dispRepIds) {
    QorDbDispRep* rep = nullptr;
    // A representation that can't be opened is left out of the lookup but stays in the set's list;
    // audit is what removes those.
    if (QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    // The key is the object's own class, so a representation of a derived class isn't found under
    // its base.
    data->classCache[rep->objectClass()].push_back(id);
    rep->close();
  }
  data->classCacheStale = false;
}

Kymo::ErrorStatus QorDbDispRepSet::getDispRepsFor(const KyRxClass* cls,
                                                  const KyDbObjectIdArray*& ids)
{
  assertReadEnabled();
  // The rebuild may run while the set is open for reading only, as it touches nothing but derived
  // data.
  if (setData()->classCacheStale)
    rebuildClassCache();
  const auto& cache = setData()->classCache;
  const auto found = cache.find(cls);
  // The empty test is needed because a rebuild keeps the entries of classes that no longer have
  // representations.
  if (found == cache.end() || found->second.empty())
    return Kymo::eInvalidInput;
  // Points into the cache instead of copying. A caller that needs the list beyond the next lookup
  // should copy it.
  ids = &found->second;
  return Kymo::eOk;
}

int QorDbDispRepSet::filterCount() const
{
  assertReadEnabled();
  return int(setData()->classificationFilter.size());
}

bool QorDbDispRepSet::isFiltered(KyDbObjectId id) const
{
  assertReadEnabled();
  return std::ranges::find(setData()->classificationFilter, id) !=
         setData()->classificationFilter.end();
}

KyDbObjectId QorDbDispRepSet::filterAt(int index) const
{
  assertReadEnabled();
  const KyDbObjectIdArray& filter = setData()->classificationFilter;
  return index >= 0 && index < int(filter.size()) ? filter[std::size_t(index)] : KyDbObjectId();
}

Kymo::ErrorStatus QorDbDispRepSet::addFilter(KyDbObjectId id)
{
  if (id.isNull() || isFiltered(id))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setData()->classificationFilter.push_back(id);
  // The filter's ids are reported by getReferences, so whoever tracks the owner's references has
  // to be told of a new one.
  setData()->setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSet::removeFilter(KyDbObjectId id)
{
  if (!isFiltered(id))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  std::erase(setData()->classificationFilter, id);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSet::removeFilterAt(int index)
{
  if (index < 0 || index >= filterCount())
    return Kymo::eInvalidIndex;
  return removeFilter(filterAt(index));
}

bool QorDbDispRepSet::hasClipVolumes() const
{
  return !clipVolumeIds().empty();
}

const KyDbObjectIdArray& QorDbDispRepSet::clipVolumeIds() const
{
  assertReadEnabled();
  return setData()->clipVolumeIds;
}

Kymo::ErrorStatus QorDbDispRepSet::setClipVolumeIds(const KyDbObjectIdArray& ids)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setData()->clipVolumeIds = ids;
  setData()->setOwnerReferencesChanged();
  // Marked even when the new list equals the old one, so this also discards a body given through
  // setCutBody.
  setData()->cutBodyStale = true;
  return Kymo::eOk;
}

bool QorDbDispRepSet::switchBit(std::uint16_t bit) const
{
  assertReadEnabled();
  return setData()->switches & bit;
}

Kymo::ErrorStatus QorDbDispRepSet::setSwitchBit(std::uint16_t bit, bool on, bool cutChanges)
{
  if (switchBit(bit) == on)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Toggling is right only because equal states returned above: with switches at 8, turning on bit
  // 1 gives 9, and turning it off again gives 8. Pass a single bit, as switchBit is true when any
  // bit of a mask is set.
  setData()->switches ^= bit;
  // Only the range cut and its face marking shape the body; the hatch and hiding switches leave
  // the cached cut usable.
  if (cutChanges)
    setData()->cutBodyStale = true;
  return Kymo::eOk;
}

namespace {
void markCutFaces(Formix::Body& body)
{
  qorSetAllFaceAttributes(body, QorDbDispRepSet::kCutFace);
}
} // namespace

Formix::Body QorDbDispRepSet::getClipVolumesBody()
{
  assertReadEnabled();
  Formix::Body cut;
  for (KyDbObjectId id : setData()->clipVolumeIds) {
    QorDbClipVol* clipVol = nullptr;
    // A volume that is erased or otherwise can't be opened adds nothing, and the others are still
    // united.
    if (QorDbClipVol::open(clipVol, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    Formix::Body body;
    if (clipVol->getBody(KyDbObjectId(), body) == Kymo::eOk && !body.isNull())
      cut = cut.isNull() ? std::move(body) : cut + body;
    clipVol->close();
  }
  setData()->cutBodyStale = false;
  markCutFaces(cut);
  return cut;
}

Formix::Body QorDbDispRepSet::getRangeBody(const QorDbDispRepConfig* config) const
{
  // The shared tolerance of the family's lengths, not the drawing's.
  constexpr double kRangeTolerance = 0.0001;
  constexpr double kRangeWidthInches = 10'000'000.0;
  const QorImpDispRepSet* data = setData();
  // The heights come from cutLow and cutHigh, which getCutBody stores beforehand; the
  // configuration is only tested for presence. Heights of 3 and 3.00005 differ by less than the
  // tolerance and give no box, as does a high below the low.
  if (!config || data->cutHigh - data->cutLow <= kRangeTolerance)
    return {};
  // The width is converted from inches so that the box covers the same real extent in any drawing
  // units. It is centred on the origin, reaching 5,000,000 inches each way.
  const double width = qorInchesToDatabaseUnits(kRangeWidthInches, database());
  Formix::Body box =
      Formix::Body::box(Formix::Point3d(-width / 2, -width / 2, data->cutLow),
                        Formix::Vector3d(width, width, data->cutHigh - data->cutLow));
  if (data->switches & kRangeFaceCut)
    markCutFaces(box);
  return box;
}

std::shared_ptr<const Formix::Body> QorDbDispRepSet::getCutBody(const QorDbDispRepConfig* config)
{
  assertReadEnabled();
  QorImpDispRepSet* data = setData();
  // Without a range cut the configuration has no influence, so a fresh body can be returned before
  // its heights are looked at.
  const bool byRange = data->switches & kCutByRange;
  if (data->cutBody && !data->cutBodyStale && !byRange)
    return data->cutBody;
  const double low = config ? config->belowRange() : 0.0;
  const double high = config ? config->aboveRange() : 0.0;
  if (data->cutBody && !data->cutBodyStale &&
      std::abs(data->cutLow - low) <= KyGeContext::gTol.equalPoint() && data->cutHigh == high)
    return data->cutBody;
  // Must precede getRangeBody, which builds its box from these two members.
  data->cutLow = low;
  data->cutHigh = high;
  data->cutBodyStale = false;
  // Takes the union of the volumes and then meets it with the range: a volume from height 2 to 5
  // and a range of 0 to 3 leave 2 to 3. When one side is null the other is used alone, since a
  // missing part means no limit from it. With neither, the result is a pointer to a null body, not
  // a null pointer.
  Formix::Body clip = data->clipVolumeIds.empty() ? Formix::Body() : getClipVolumesBody();
  Formix::Body range = byRange && config ? getRangeBody(config) : Formix::Body();
  if (clip.isNull())
    data->cutBody = std::make_shared<const Formix::Body>(std::move(range));
  else if (range.isNull())
    data->cutBody = std::make_shared<const Formix::Body>(std::move(clip));
  else
    data->cutBody = std::make_shared<const Formix::Body>(clip * range);
  return data->cutBody;
}

void QorDbDispRepSet::setCutBody(const Formix::Body& body)
{
  // Stores a copy in a new shared body, so holders of the earlier cut keep theirs. Clearing the
  // flag keeps the given body in use until something marks the cut stale.
  setData()->cutBody = std::make_shared<const Formix::Body>(body);
  setData()->cutBodyStale = false;
}

bool QorDbDispRepSet::hasNoCut() const
{
  assertReadEnabled();
  const QorImpDispRepSet* data = setData();
  // A new set starts out stale and so answers false until getCutBody or setCutBody has run.
  return !data->cutBodyStale && !(data->switches & kCutByRange) && data->clipVolumeIds.empty();
}

bool QorDbDispRepSet::hasGivenCutBody() const
{
  const std::shared_ptr<const Formix::Body>& body = setData()->cutBody;
  // With no volumes and no range cut, a non-null body can't have been computed by getCutBody,
  // whose result would be null in that case, so it must have been given.
  return hasNoCut() && body && !body->isNull();
}

Kymo::ErrorStatus QorDbDispRepSet::open(QorDbDispRepSet*& set, KyDbObjectId id, KyDbOpenMode mode,
                                        bool openErased)
{
  return qorOpenFamilyObject(set, id, mode, openErased);
}
