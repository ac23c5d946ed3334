// QorDbBlockRefPath.cpp - block-reference paths, their container and dictionary.
#include "QorDbBlockRefPath.h"

#include <algorithm>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorAuditReporter.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbRefAuditContext.h"
#include "QorDbRefContext.h"
#include "QorDictionaryUtils.h"
#include "QorFilingConvention.h"

KYRX_DEFINE_MEMBERS_DXF(
    QorDbBlockRefPath, QorDbObject, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbBlockRefPath; }, "QOR_BLOCK_REF_PATH",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorImpBlockRefPathDictRec, QorImpDictRecord, 40,
                    []() -> KyRxObject* { return new QorImpBlockRefPathDictRec; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbBlockRefPathDictRec, QorDbDictRecord, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbBlockRefPathDictRec; }, "QOR_BLOCK_REF_PATH_DICT_REC",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDictBlockRefPath, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictBlockRefPath; })
QOR_CLASS_INFO(QorDbBlockRefPath, QorDbObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorImpBlockRefPathDictRec, QorImpDictRecord, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbBlockRefPathDictRec, QorDbDictRecord, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDictBlockRefPath, QorDict, gQorCoreModule, -1, -1);

namespace {
constexpr unsigned kPathNameText = 14354;
constexpr unsigned kPathValueText = 14355;

// The ids of the drawing's paths; empty without dictionary or container.
KyDbObjectIdArray pathIdsOf(KyDbDatabase* database)
{
  KyDbObjectIdArray ids;
  QorDbBlockRefPathDictRec* container = nullptr;
  if (QorDbBlockRefPathDictRec::open(container, QorDictBlockRefPath(database).containerId(),
                                     KyDbOpenMode::eForRead) != Kymo::eOk)
    return ids;
  container->getPathIds(ids);
  container->close();
  return ids;
}

// Calls `visit` with each path of the drawing that opens.
template <class Visit> void forEachPath(KyDbDatabase* database, Visit visit)
{
  for (KyDbObjectId id : pathIdsOf(database)) {
    QorDbBlockRefPath* path = nullptr;
    if (QorDbBlockRefPath::open(path, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    visit(id, *path);
    path->close();
  }
}

// The element ids of a path, resolving what can be resolved; false while a resolver stays.
bool keyOf(const std::vector<QorDbRefId>& elements, std::vector<KyDbObjectId>& key)
{
  key.clear();
  key.reserve(elements.size());
  for (const QorDbRefId& element : elements) {
    const KyDbObjectId id = element.objectId();
    if (element.resolver())
      return false;
    key.push_back(id);
  }
  return true;
}

// Whether the path opens and holds exactly these elements.
bool pathEquals(KyDbObjectId id, const std::vector<QorDbRefId>& elements)
{
  QorDbBlockRefPath* path = nullptr;
  if (QorDbBlockRefPath::open(path, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  const bool equal = path->path() == elements;
  path->close();
  return equal;
}

// Where one block reference shows its block's contents.
Kymo::ErrorStatus elementTransform(const QorDbRefId& element, KyGeMatrix3d& matrix)
{
  KyDbOpenGuard<KyDbBlockReference> reference(element.objectId(), KyDbOpenMode::eForRead);
  if (!reference)
    return reference.status();
  if (reference->blockTableRecord().isNull())
    return Kymo::eNullObjectId;
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference->blockTableRecord(), KyDbOpenMode::eForRead);
  if (!block)
    return block.status();
  // The host's block transform already carries the block's base point to the origin.
  matrix = reference->blockTransform();
  return Kymo::eOk;
}

// The container, made (with the dictionary) when missing; the status of the first failure.
Kymo::ErrorStatus getOrCreateContainer(KyDbDatabase* database, KyDbObjectId& containerId)
{
  QorDictBlockRefPath dictionary(database);
  if (!dictionary.isValid())
    return Kymo::eInvalidInput;
  if (dictionary.getAt(QorDbBlockRefPathDictRec::kEntryName, containerId) == Kymo::eOk)
    return Kymo::eOk;
  return dictionary.setAt(QorDbBlockRefPathDictRec::kEntryName,
                          std::make_unique<QorDbBlockRefPathDictRec>(), &containerId);
}
} // namespace

// ---- the path ----

Kymo::ErrorStatus QorDbBlockRefPath::subErase(bool erasing)
{
  QorBlockRefPathIndex::pathsChanged();
  if (auto es = QorDbObject::subErase(erasing); es != Kymo::eOk || !erasing)
    return Kymo::eOk;
  QorDbBlockRefPathDictRec* container = nullptr;
  if (QorDbBlockRefPathDictRec::open(container, QorDictBlockRefPath(database()).containerId(),
                                     KyDbOpenMode::eForWrite) != Kymo::eOk)
    return Kymo::eOk;
  container->removePathId(objectId());
  container->close();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbBlockRefPath::blockRefDeleted()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return erase();
}

Kymo::ErrorStatus QorDbBlockRefPath::setPath(const std::vector<QorDbRefId>& elements)
{
  if (elements.empty())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // A path not in a drawing yet is in no index.
  if (!objectId().isNull())
    QorBlockRefPathIndex::pathsChanged();
  mElements = elements;
  return Kymo::eOk;
}

bool QorDbBlockRefPath::isValid() const
{
  return std::ranges::all_of(mElements, [](const QorDbRefId& element) {
    const KyDbObjectId id = element.objectId();
    if (id.isNull() || id.isErased())
      return false;
    KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForRead);
    return static_cast<bool>(reference);
  });
}

bool QorDbBlockRefPath::hasUnavailableElement() const
{
  return std::ranges::any_of(mElements, [](const QorDbRefId& element) {
    const int status = element.status();
    return status == 1 || status == 2;
  });
}

Kymo::ErrorStatus QorDbBlockRefPath::getTransform(KyGeMatrix3d& matrix) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  if (hasUnavailableElement())
    return Kymo::eNotApplicable;
  if (mElements.empty())
    return Kymo::eInvalidInput;
  KyGeMatrix3d product;
  for (const QorDbRefId& element : mElements) {
    KyGeMatrix3d one;
    if (auto es = elementTransform(element, one); es != Kymo::eOk)
      return es;
    product = product * one;
  }
  matrix = product;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbBlockRefPath::getInverseTransform(KyGeMatrix3d& matrix) const
{
  if (auto es = getTransform(matrix); es != Kymo::eOk)
    return es;
  matrix = matrix.inverse();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbBlockRefPath::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeUInt32(static_cast<std::uint32_t>(mElements.size()));
  for (const QorDbRefId& element : mElements)
    element.qdfOutFields(filer, kQorSoftPointer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbBlockRefPath::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // A record is at least a tag and an id: a count beyond the data is damage.
  std::uint32_t count = 0;
  if (auto es = filer->readCount(&count, 2); es != Kymo::eOk)
    return es;
  std::vector<QorDbRefId> elements(count);
  const bool keep = filer->filerType() == KyDb::kIdXlateFiler && keepsReferences();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (auto es = elements[i].qdfInFields(filer, kQorSoftPointer); es != Kymo::eOk)
      return qorQdfFail(filer, es, "a block reference path could not be read");
    if (keep && i < mElements.size() && elements[i].isNull())
      elements[i] = mElements[i];
  }
  for (std::size_t i = 0; i < elements.size() && i < mElements.size(); ++i)
    QorDbRefPlaceholderContext::carryReference(mElements[i], elements[i]);
  QorBlockRefPathIndex::pathsChanged();
  mElements = std::move(elements);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbBlockRefPath::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbBlockRefPath", kCurrentVersion,
                               [&] { return QorDbObject::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbBlockRefPath::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbBlockRefPath", kCurrentVersion, [&] { return QorDbObject::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbBlockRefPath::open(QorDbBlockRefPath*& path, KyDbObjectId id,
                                          KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(path, id, mode, openErased);
}

Kymo::ErrorStatus QorDbBlockRefPath::openInTransaction(QorDbBlockRefPath*& path, KyDbObjectId id,
                                                       KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(path, id, mode, openErased);
}

// ---- the index ----

std::uint64_t& QorBlockRefPathIndex::generation()
{
  static std::uint64_t current = 0;
  return current;
}

void QorBlockRefPathIndex::pathsChanged()
{
  ++generation();
}

QorBlockRefPathIndex::QorBlockRefPathIndex(const KyDbObjectIdArray& pathIds)
    : mGeneration(generation())
{
  for (KyDbObjectId id : pathIds) {
    QorDbBlockRefPath* path = nullptr;
    if (QorDbBlockRefPath::open(path, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    add(id, path->path());
    path->close();
  }
}

void QorBlockRefPathIndex::add(KyDbObjectId id, const std::vector<QorDbRefId>& elements)
{
  std::vector<KyDbObjectId> key;
  if (keyOf(elements, key))
    mPaths.emplace(std::move(key), id);
  else
    mWithResolvers.push_back(id);
}

KyDbObjectId QorBlockRefPathIndex::find(const std::vector<QorDbRefId>& elements,
                                        const KyDbObjectIdArray& pathIds) const
{
  std::vector<KyDbObjectId> key;
  KyDbObjectId found;
  if (keyOf(elements, key)) {
    if (const auto hit = mPaths.find(key); hit != mPaths.end())
      found = hit->second;
  }
  const auto resolverHit = std::ranges::find_if(
      mWithResolvers, [&](KyDbObjectId id) { return pathEquals(id, elements); });
  if (resolverHit == mWithResolvers.end())
    return found;
  if (found.isNull())
    return *resolverHit;
  // Rare: both kinds match, the earlier listed one wins.
  const auto place = [&](KyDbObjectId id) { return std::ranges::find(pathIds, id); };
  return place(*resolverHit) < place(found) ? *resolverHit : found;
}

// ---- the container ----

Kymo::ErrorStatus QorImpBlockRefPathDictRec::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpBlockRefPathDictRec::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mPathIds = source->mPathIds;
  mIndex.reset();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRefPathDictRec::addPathId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (std::ranges::find(mPathIds, id) != mPathIds.end())
    return Kymo::eAlreadyPresent;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPathIds.push_back(id);
  mIndex.reset();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRefPathDictRec::addIndexedPath(KyDbObjectId id,
                                                            const std::vector<QorDbRefId>& elements)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // A path just added to the drawing can't be listed yet: no search of the list.
  mPathIds.push_back(id);
  if (mIndex && mIndex->isCurrent())
    mIndex->add(id, elements);
  else
    mIndex.reset();
  return Kymo::eOk;
}

KyDbObjectId
QorImpBlockRefPathDictRec::findIndexedPath(const std::vector<QorDbRefId>& elements) const
{
  if (!mIndex || !mIndex->isCurrent())
    mIndex = std::make_unique<QorBlockRefPathIndex>(mPathIds);
  return mIndex->find(elements, mPathIds);
}

KyDbObjectId QorImpBlockRefPathDictRec::findPath(const std::vector<QorDbRefId>& elements) const
{
  const KyDbObjectId hit = findIndexedPath(elements);
  if (hit.isNull() || pathEquals(hit, elements))
    return hit;
  // An index that answers wrong is stale however it came about: build it again.
  mIndex.reset();
  const KyDbObjectId again = findIndexedPath(elements);
  return !again.isNull() && pathEquals(again, elements) ? again : KyDbObjectId();
}

Kymo::ErrorStatus QorImpBlockRefPathDictRec::removePathId(KyDbObjectId id)
{
  const auto found = std::ranges::find(mPathIds, id);
  if (found == mPathIds.end())
    return Kymo::eKeyNotFound;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPathIds.erase(found);
  mIndex.reset();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBlockRefPathDictRec::getPathIds(KyDbObjectIdArray& ids) const
{
  if (mPathIds.empty())
    return Kymo::eNotApplicable;
  ids = mPathIds;
  return Kymo::eOk;
}

int QorImpBlockRefPathDictRec::auditReferences(QorDbRefAuditContext* context)
{
  const int base = QorImpDictRecord::auditReferences(context);
  if (base != 0 && base != 1)
    return base;
  QorAuditReporter reporter(context ? context->auditInfo() : nullptr,
                            context ? context->database() : database(), false);
  reporter.setFixErrors(context && context->fixErrors());
  const KyDbObject* owner = ownerObject();
  int found = 0;
  int fixed = 0;
  for (std::size_t i = mPathIds.size(); i-- > 0;) {
    QorDbBlockRefPath* path = nullptr;
    const Kymo::ErrorStatus status =
        QorDbBlockRefPath::open(path, mPathIds[i], KyDbOpenMode::eForRead);
    // A path into an external reference that isn't there may come back with it.
    const bool bad = status != Kymo::eOk || (!path->isValid() && !path->hasUnavailableElement());
    if (path)
      path->close();
    if (!bad)
      continue;
    ++found;
    reporter.errorsFound(1);
    if (reporter.fixErrors() && assertWriteEnabled() == Kymo::eOk) {
      const KyDbObjectId pathId = mPathIds[i];
      mPathIds.erase(mPathIds.begin() + static_cast<std::ptrdiff_t>(i));
      mIndex.reset();
      // The path goes with its entry: nothing could use it any more.
      if (KyDbOpenGuard<QorDbBlockRefPath> dropped(pathId, KyDbOpenMode::eForWrite); dropped)
        dropped->erase();
      ++fixed;
      reporter.errorsFixed(1);
    }
    reporter.report(qorCoreMessage(kPathNameText), owner ? owner->objectId() : KyDbObjectId(),
                    static_cast<int>(status), qorCoreMessage(kPathValueText));
  }
  if (found > fixed)
    return 3;
  return fixed > 0 ? 1 : 0;
}

Kymo::ErrorStatus QorImpBlockRefPathDictRec::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeInt32(static_cast<std::int32_t>(mPathIds.size()));
  for (KyDbObjectId id : mPathIds)
    filer->writeHardOwnershipId(id);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpBlockRefPathDictRec::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::uint32_t count = 0;
  if (auto es = filer->readCount(&count, 1); es != Kymo::eOk)
    return es;
  KyDbObjectIdArray ids(count);
  for (KyDbObjectId& id : ids)
    filer->readHardOwnershipId(&id);
  if (filer->filerStatus() == Kymo::eOk) {
    mPathIds = std::move(ids);
    mIndex.reset();
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpBlockRefPathDictRec::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorImpBlockRefPathDictRec", kCurrentVersion);
}

Kymo::ErrorStatus QorImpBlockRefPathDictRec::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpBlockRefPathDictRec", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return filer->filerStatus();
}

QorDbBlockRefPathDictRec::QorDbBlockRefPathDictRec() : QorDbDictRecord(true)
{
  setImp(std::make_unique<QorImpBlockRefPathDictRec>());
}

Kymo::ErrorStatus QorDbBlockRefPathDictRec::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbDictRecord::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbBlockRefPathDictRec::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorDbDictRecord::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbBlockRefPathDictRec::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbBlockRefPathDictRec", kCurrentVersion,
                               [&] { return QorDbDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbBlockRefPathDictRec::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbBlockRefPathDictRec", kCurrentVersion,
      [&] { return QorDbDictRecord::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbBlockRefPathDictRec::open(QorDbBlockRefPathDictRec*& container,
                                                 KyDbObjectId id, KyDbOpenMode mode,
                                                 bool openErased)
{
  return qorOpenFamilyObject(container, id, mode, openErased);
}

// ---- the dictionary ----

QorDictBlockRefPath::QorDictBlockRefPath(KyDbDatabase* database)
    : QorDict(kName, QorDbBlockRefPathDictRec::desc(), QorDbBlockRefPath::desc(), false, database)
{
}

KyDbObjectId QorDictBlockRefPath::containerId() const
{
  if (!exists())
    return {};
  KyDbOpenGuard<KyDbDictionary> dictionary(qorGetNamedDictionaryId(kName, false, database()),
                                           KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (dictionary)
    dictionary->getAt(QorDbBlockRefPathDictRec::kEntryName, id);
  return id;
}

// ---- finding and making paths ----

bool qorFindBlockRefPath(KyDbDatabase* database, const std::vector<QorDbRefId>& elements,
                         KyDbObjectId& id)
{
  if (!database)
    return false;
  KyDbOpenGuard<QorDbBlockRefPathDictRec> container(QorDictBlockRefPath(database).containerId(),
                                                    KyDbOpenMode::eForRead);
  if (!container)
    return false;
  const KyDbObjectId found = container->findPath(elements);
  if (found.isNull())
    return false;
  id = found;
  return true;
}

Kymo::ErrorStatus qorGetOrCreateBlockRefPath(KyDbDatabase* database,
                                             const std::vector<QorDbRefId>& elements,
                                             KyDbObjectId& id)
{
  if (!database)
    return Kymo::eNoDatabase;
  if (elements.empty())
    return Kymo::eInvalidInput;
  // One look into the dictionary for both the search and the new path: a copy makes a path per
  // object.
  KyDbObjectId containerId;
  if (auto es = getOrCreateContainer(database, containerId); es != Kymo::eOk)
    return es;
  KyDbOpenGuard<QorDbBlockRefPathDictRec> container(containerId, KyDbOpenMode::eForRead);
  if (!container)
    return container.status();
  if (const KyDbObjectId found = container->findPath(elements); !found.isNull()) {
    id = found;
    return Kymo::eOk;
  }
  auto path = std::make_unique<QorDbBlockRefPath>();
  if (auto es = path->setPath(elements); es != Kymo::eOk)
    return es;
  if (auto es = container->upgradeOpen(); es != Kymo::eOk)
    return es;
  KyDbObjectId pathId;
  if (auto es = database->addObject(std::move(path), pathId, containerId); es != Kymo::eOk)
    return es;
  if (auto es = container->addIndexedPath(pathId, elements); es != Kymo::eOk)
    return es;
  id = pathId;
  return Kymo::eOk;
}

Kymo::ErrorStatus qorFindBlockRefPathsWithObject(KyDbDatabase* database, const KyDbObject* object,
                                                 KyDbObjectIdArray& ids)
{
  if (!database)
    return Kymo::eNoDatabase;
  if (!object)
    return Kymo::eInvalidInput;
  const QorDbRefId wanted(object->objectId());
  forEachPath(database, [&](KyDbObjectId pathId, const QorDbBlockRefPath& path) {
    if (std::ranges::find(path.path(), wanted) != path.path().end())
      ids.push_back(pathId);
  });
  return Kymo::eOk;
}

Kymo::ErrorStatus qorFindBlockRefPathsThroughBlock(KyDbDatabase* database, KyDbObjectId blockId,
                                                   KyDbObjectIdArray& ids)
{
  if (!database)
    return Kymo::eNoDatabase;
  if (blockId.isNull())
    return Kymo::eInvalidInput;
  forEachPath(database, [&](KyDbObjectId pathId, const QorDbBlockRefPath& path) {
    const bool through = std::ranges::any_of(path.path(), [&](const QorDbRefId& element) {
      KyDbOpenGuard<KyDbBlockReference> reference(element.objectId(), KyDbOpenMode::eForRead, true);
      return reference && reference->blockTableRecord() == blockId;
    });
    if (through)
      ids.push_back(pathId);
  });
  return Kymo::eOk;
}

Kymo::ErrorStatus qorFindErasedXrefBlockRefs(KyDbDatabase* database, KyDbObjectId xrefBlockId,
                                             KyDbObjectIdArray& ids)
{
  if (!database)
    return Kymo::eNoDatabase;
  if (QorDictBlockRefPath(database).containerId().isNull())
    return Kymo::eNotApplicable;
  const KyDbDatabase* external = qorXrefDatabaseOf(xrefBlockId);
  if (!external)
    return Kymo::eOk;
  forEachPath(database, [&](KyDbObjectId, const QorDbBlockRefPath& path) {
    for (const QorDbRefId& element : path.path()) {
      const KyDbObjectId id = element.rawId();
      if (id.database() == external && id.isErased() && std::ranges::find(ids, id) == ids.end())
        ids.push_back(id);
    }
  });
  return Kymo::eOk;
}
