// QorImpDictRecord.cpp - record names, classifications and their filing.
#include "QorImpDictRecord.h"

#include <algorithm>

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorClassificationFilter.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorValueFiling.h"

// Copies, files and edits a record's stored name and its list of classification ids. The native
// form carries both under a version that decides what is read back, while the DXF form carries the
// name alone. Adding or removing an id asks for write access first and then flags the owner's
// references, because getReferences hands these ids to the relation graph. The checks by system
// and by name open the owners of a classification step by step, so they depend on those objects
// being open to reading.
KYRX_DEFINE_MEMBERS(QorImpDictRecord, QorImpObj, QorImpDictRecord::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpDictRecord; })
QOR_CLASS_INFO(QorImpDictRecord, QorImpObj, gQorCoreModule, -1, -1);

namespace {

constexpr int kNameGroup = 3;
constexpr std::int16_t kFirstVersionWithName = 30;
// Version 40 filed the ids as one plain pointer array; later versions use the form of
// qorQdfInClassificationIds. A record of version 35 thus gives a name and no ids.
constexpr std::int16_t kVersionWithOneArray = 40;

KyDbObjectId ownerOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  return object ? object->ownerId() : KyDbObjectId();
}

// The key under which the object's owner dictionary holds it; empty on failure.
std::string entryNameOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbDictionary> owner(ownerOf(id), KyDbOpenMode::eForRead);
  std::string name;
  if (owner)
    owner->nameAt(id, name);
  return name;
}

} // namespace

KyDbObjectId qorClassificationSystemId(KyDbObjectId classification)
{
  return ownerOf(ownerOf(ownerOf(classification)));
}

Kymo::ErrorStatus QorImpDictRecord::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpDictRecord::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mRecordName = source->mRecordName;
  mClassificationIds = source->mClassificationIds;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpDictRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // Only a write-block clone gets this extra id, the dictionary that holds the owning object.
  // qdfInFields must take it off under the same condition, or the name would be read from the
  // wrong place.
  if (filer->filerType() == KyDb::kWblockCloneFiler) {
    const KyDbObject* owner = ownerObject();
    filer->writeHardPointerId(owner ? owner->ownerId() : KyDbObjectId());
  }
  qorQdfOutString(filer, mRecordName);
  qorQdfOutClassificationIds(filer, mClassificationIds);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpDictRecord::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorImpDictRecord::desc());
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfSkipLegacyBoolean(filer, version);
  if (filer->filerType() == KyDb::kWblockCloneFiler) {
    // The pointer is read only to move past it; the clone's place doesn't come from here.
    KyDbObjectId unused;
    filer->readHardPointerId(&unused);
  }
  if (version >= kFirstVersionWithName)
    qorQdfInString(filer, mRecordName);
  if (version > kVersionWithOneArray)
    qorQdfInClassificationIds(filer, mClassificationIds);
  else if (version == kVersionWithOneArray)
    qorQdfInHardPointerIds(filer, mClassificationIds, true);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpDictRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpDictRecord", kCurrentVersion);
  // Older drawing versions get no name group, and dxfInFields accepts its absence.
  if (filer->drawingVersion() > kQorLastOldDrawingVersion)
    filer->writeString(kNameGroup, mRecordName);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpDictRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpDictRecord", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  KyDbDxfItem item;
  // Without the group the name stays as it was; if it is repeated, the last one wins.
  while (filer->atCode(kNameGroup, &item))
    mRecordName = item.asString();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpDictRecord::getEntryName(std::string& name) const
{
  const KyDbObject* owner = ownerObject();
  if (!owner)
    return Kymo::eNoOwner;
  KyDbOpenGuard<KyDbDictionary> dictionary(owner->ownerId(), KyDbOpenMode::eForRead);
  if (!dictionary)
    return dictionary.status();
  // The search goes from the id to the key, so the answer can differ from mRecordName, which is
  // stored apart from the dictionary.
  return dictionary->nameAt(owner->objectId(), name);
}

// The relation graph then finds the records that hold a classification.
void QorImpDictRecord::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  for (KyDbObjectId id : mClassificationIds)
    map.addLocationReference(id);
}

int QorImpDictRecord::queryStatus(int, KyDbObjectId) const
{
  // No clone is sent to a new name here; a derived record that wants one overrides this.
  return 0;
}

Kymo::ErrorStatus QorImpDictRecord::replaceReference(KyDbObjectId oldId, KyDbObjectId newId)
{
  if (!hasClassificationId(oldId))
    return Kymo::eOk;
  // The successor goes to the end of the list and also displaces a held id of its own system: with
  // A1 and B1 held, replacing A1 by A2 leaves B1, A2.
  removeClassificationId(oldId);
  return addClassificationId(newId);
}

Kymo::ErrorStatus QorImpDictRecord::addClassificationId(KyDbObjectId id)
{
  // An id already held succeeds before write access is asked for.
  if (std::find(mClassificationIds.begin(), mClassificationIds.end(), id) !=
      mClassificationIds.end())
    return Kymo::eOk;
  if (id.isNull())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  const KyDbObjectId system = qorClassificationSystemId(id);
  // This must come before the erase: held ids whose system can't be found would equal a null
  // system and be dropped.
  if (system.isNull())
    return Kymo::eInvalidInput;
  // One classification per system: the new one replaces its sibling.
  std::erase_if(mClassificationIds,
                [system](KyDbObjectId held) { return qorClassificationSystemId(held) == system; });
  mClassificationIds.push_back(id);
  return Kymo::eOk;
}

bool QorImpDictRecord::hasClassificationId(KyDbObjectId id) const
{
  const KyDbDatabase* own = database();
  // Within one drawing, or while this record has no database, the ids themselves decide and
  // nothing is opened.
  if (!own || id.database() == own)
    return std::find(mClassificationIds.begin(), mClassificationIds.end(), id) !=
           mClassificationIds.end();
  // A classification of another drawing matches one of the same system and name.
  const std::string name = entryNameOf(id);
  const std::string systemName = entryNameOf(qorClassificationSystemId(id));
  // An empty name means a failed lookup. Without this test two failed lookups would count as a
  // match.
  if (name.empty() || systemName.empty())
    return false;
  return std::any_of(mClassificationIds.begin(), mClassificationIds.end(), [&](KyDbObjectId held) {
    return entryNameOf(held) == name && entryNameOf(qorClassificationSystemId(held)) == systemName;
  });
}

Kymo::ErrorStatus QorImpDictRecord::removeClassificationId(KyDbObjectId id)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  // All equal entries go at once, and a count of zero becomes the error.
  const auto removed = std::erase(mClassificationIds, id);
  return removed ? Kymo::eOk : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpDictRecord::removeClassificationIdAt(int index)
{
  // A bad index is refused before write access is asked for; valid ones run from 0 to the count
  // less one.
  if (index < 0 || index >= classificationCount())
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  mClassificationIds.erase(mClassificationIds.begin() + index);
  return Kymo::eOk;
}
