// QorDbRefId.cpp - reference values, their resolvers and their records.
#include "QorDbRefId.h"

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbBlockRefPath.h"
#include "QorDbDeepCloneTracker.h"
#include "QorDbEntity.h"
#include "QorDbObject.h"
#include "QorDbRefContext.h"
#include "QorFamilyObject.h"
#include "QorFilingConvention.h"

namespace {
// Implements a reference that holds either an object id or a counted resolver naming an external
// drawing's block and a handle in it. Queries such as objectId() let the resolver turn the
// reference into a plain id in place, so even a const call can change it. The record functions
// file both forms under a tag, and the filers other than undo hand the work to the context on top
// of the services' stack. Path references put a block-reference path beside this value and choose
// their layout by filer type, so each reader must mirror its writer field by field.
enum RecordTag : std::int8_t { kIdTag = 0, kPlaceholderTag = 1, kHandleTag = 2, kHandlesTag = 3 };

QorDbRefContextStack* contextStack()
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->refContexts() : nullptr;
}

// The handle of a record's text; a malformed text makes the record unreadable.
Kymo::ErrorStatus readHandleText(KyDbQdfFiler* filer, KyDbHandle& handle)
{
  std::string text;
  if (auto es = filer->readString(&text); es != Kymo::eOk)
    return es;
  const std::optional<KyDbHandle> read = KyDbHandle::fromText(text);
  if (!read)
    return qorQdfFail(filer, Kymo::eInvalidInput, "a reference names no handle");
  handle = *read;
  return Kymo::eOk;
}

// Serves the tags that carry a handle instead of an id. Such a handle has meaning in the working
// drawing alone, so without one the result is eNoDatabase.
KyDbObjectId idInWorkingDatabase(KyDbHandle handle, Kymo::ErrorStatus& es)
{
  KyDbObjectId id;
  KyDbDatabase* working = qorWorkingDatabase();
  es = working ? working->getKyDbObjectId(id, handle) : Kymo::eNoDatabase;
  return id;
}

// The status of the external reference of a block; kXrfNotAnXref when it doesn't open.
int xrefStatusOf(KyDbObjectId blockId)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead, true);
  return block ? block->xrefStatus() : KyDb::kXrfNotAnXref;
}
} // namespace

KyDbDatabase* qorXrefDatabaseOf(KyDbObjectId blockId)
{
  {
    // The host's answer comes first. The services' table is asked when the block doesn't open or
    // shows no loaded drawing.
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead, true);
    if (KyDbDatabase* loaded = block ? block->xrefDatabase() : nullptr)
      return loaded;
  }
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (!services)
    return nullptr;
  const auto found = services->xrefDatabases().find(blockId);
  return found == services->xrefDatabases().end() ? nullptr : found->second;
}

KyDbObjectId qorXrefBlockIdOf(const KyDbDatabase* database)
{
  if (database && !database->xrefBlockId().isNull())
    return database->xrefBlockId();
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (!services || !database)
    return {};
  // The table is keyed by block id, so finding the block of a drawing means walking it; the first
  // entry showing the drawing wins.
  for (const auto& [blockId, shown] : services->xrefDatabases())
    if (shown == database)
      return blockId;
  return {};
}

// ---- the resolver ----

Kymo::ErrorStatus QorDbRefResolver::resolve(QorDbRefId& owner, int& xrefStatus)
{
  // Set before any return, so a caller that looks at the state after an early failure finds a
  // defined value.
  xrefStatus = KyDb::kXrfResolved;
  // The owner may delete this resolver: everything needed is copied first.
  const KyDbObjectId blockId = mBlockId;
  const KyDbHandle handle = mHandle;
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead, true);
  // A release means the reference can't come back: its block is gone. The returns further down
  // that skip release() keep the resolver, so that a later query can try again.
  if (!block) {
    owner.release();
    return Kymo::eInvalidInput;
  }
  // An ordinary block shows no external drawing, so the reference becomes null and that counts as
  // success. Callers must therefore expect eOk together with a null id.
  if (!block->isFromExternalReference()) {
    owner.release();
    return Kymo::eOk;
  }
  xrefStatus = block->xrefStatus();
  KyDbDatabase* external = nullptr;
  if (xrefStatus == KyDb::kXrfResolved || xrefStatus == KyDb::kXrfUnreferenced)
    external = qorXrefDatabaseOf(blockId);
  // The host calls the block resolved but no drawing is at hand. Normally the resolver stays and
  // the answer is eXrefNotLoaded; the block's own database can ask through its data packet that
  // such references be dropped instead.
  if (!external && xrefStatus == KyDb::kXrfResolved) {
    const QorCoreServices* services = QorCoreServices::existingInstance();
    const QorDatabaseDataQorCore* packet =
        services ? services->databaseData(blockId.database()) : nullptr;
    if (packet && packet->m_releaseMissingXrefReferences) {
      owner.release();
      return Kymo::eInvalidInput;
    }
    return Kymo::eXrefNotLoaded;
  }
  // Covers the unloaded, not found and unresolved states, and also an unreferenced one without a
  // drawing. The caller tells them apart by xrefStatus.
  if (!external)
    return Kymo::eXrefUnresolved;
  KyDbObjectId found;
  if (auto es = external->getKyDbObjectId(found, handle); es != Kymo::eOk) {
    // A failed handle lookup shows that the drawing is there without the object, so the reference
    // is dropped. Other lookup errors leave the resolver in place.
    if (es == Kymo::eHandleLookupFailed)
      owner.release();
    return es;
  }
  // This replaces the resolver in the owner and may delete the object whose method is running, so
  // no member may be touched from here on.
  owner.setObjectId(found);
  // setObjectId() refuses an id that isn't valid and leaves null, so a handle that was found can
  // still end as eInvalidInput.
  if (!owner.rawId().isNull())
    return Kymo::eOk;
  owner.release();
  return Kymo::eInvalidInput;
}

bool QorDbRefResolver::isXrefUnavailable() const
{
  const int status = xrefStatusOf(mBlockId);
  return status != KyDb::kXrfNotAnXref && status != KyDb::kXrfResolved;
}

// ---- the reference ----

QorDbRefId::~QorDbRefId()
{
  // Gives back the resolver's count before the contexts forget this reference; an entry left with
  // them would name a reference that no longer exists.
  release();
  QorDbRefPlaceholderContext::forgetReference(*this);
}

// Copies the flags as they stand, so the foreign mark is that of the source, whereas assigning a
// plain id works it out against the current working drawing.
QorDbRefId::QorDbRefId(const QorDbRefId& other) : mId(other.mId), mFlags(other.mFlags)
{
  if (other.isResolver())
    share(other.mResolver);
}

QorDbRefId::QorDbRefId(QorDbRefId&& other) noexcept
    : mId(other.mId), mResolver(other.mResolver), mFlags(other.mFlags)
{
  // The resolver pointer changes hands without touching the count. Clearing the source keeps its
  // destructor from giving back a count that now belongs here.
  other.mResolver = nullptr;
  other.mFlags = 0;
  other.mId = KyDbObjectId();
  QorDbRefPlaceholderContext::moveReference(other, *this);
}

QorDbRefId& QorDbRefId::operator=(QorDbRefId&& other) noexcept
{
  if (this == &other)
    return *this;
  *this = static_cast<const QorDbRefId&>(other);
  // The move is a copy followed by a release: a resolver with count 1 goes to 2 and back to 1, so
  // it is not deleted on the way.
  other.release();
  QorDbRefPlaceholderContext::moveReference(other, *this);
  return *this;
}

QorDbRefId& QorDbRefId::operator=(const QorDbRefId& other)
{
  if (this == &other)
    return *this;
  // Either side holding a resolver takes this branch, because the old one must be given back or
  // the new one counted. With two holders of the same resolver the count goes 2, 3, 2. The flags
  // are copied here, not recomputed.
  if (isResolver() || other.isResolver()) {
    QorDbRefResolver* shared = other.isResolver() ? other.mResolver : nullptr;
    // Share before letting go: both may hold the same resolver.
    if (shared)
      ++shared->mCount;
    release();
    mResolver = shared;
    mId = other.mId;
    mFlags = other.mFlags;
    return *this;
  }
  mId = other.mId;
  // For plain ids the foreign mark depends on the working drawing at the time of assignment; a
  // null id carries no mark.
  mFlags = 0;
  KyDbDatabase* working = qorWorkingDatabase();
  if (!mId.isNull() && mId.database() != working)
    mFlags = kForeignBit;
  return *this;
}

void QorDbRefId::share(QorDbRefResolver* resolver)
{
  mResolver = resolver;
  ++resolver->mCount;
}

void QorDbRefId::release()
{
  // A resolver starts with count 0 and the first share makes it 1, so the holder that brings it
  // back to 0 deletes it. It must therefore come from new. Clearing the flags and pointer below
  // makes a second release() harmless.
  if (isResolver() && --mResolver->mCount <= 0)
    delete mResolver;
  mResolver = nullptr;
  mId = KyDbObjectId();
  mFlags = 0;
}

void QorDbRefId::setObjectId(KyDbObjectId id)
{
  release();
  if (id.isNull() || !id.isValid())
    return;
  mId = id;
  if (id.database() != qorWorkingDatabase())
    mFlags = kForeignBit;
}

// Leaves the foreign bit clear whatever the id's drawing, so isExternal() without a database
// answers false for it; with a database the drawings are compared.
void QorDbRefId::setRawId(KyDbObjectId id)
{
  release();
  mId = id;
}

void QorDbRefId::setResolver(QorDbRefResolver* resolver)
{
  release();
  if (!resolver)
    return;
  share(resolver);
  // The foreign bit goes with the resolver bit since the target lies in another drawing by
  // definition; a later setObjectId() sets it anew.
  mFlags = kResolverBit | kForeignBit;
}

// After a successful resolve the reference is no longer a resolver, so rawId() gives the id just
// stored, or null for an ordinary block. A null result doesn't prove the reference empty: the
// resolver may still be held, waiting for its drawing.
KyDbObjectId QorDbRefId::objectId() const
{
  if (isResolver()) {
    int xrefStatus = 0;
    auto* self = const_cast<QorDbRefId*>(this);
    if (mResolver->resolve(*self, xrefStatus) != Kymo::eOk)
      return {};
  }
  return rawId();
}

bool QorDbRefId::isNull() const
{
  return objectId().isNull();
}

bool QorDbRefId::isExternal(const KyDbDatabase* database) const
{
  if (isResolver())
    return true;
  if (mId.isNull())
    return false;
  // Without a database the mark made when the id was set decides, so a later change of working
  // drawing doesn't alter the answer.
  if (!database)
    return (mFlags & kForeignBit) != 0;
  return mId.database() != database;
}

bool QorDbRefId::isInUnloadedXref() const
{
  // A resolver has a null mId and so gives false here; isXrefUnavailable() handles it separately.
  if ((mFlags & kForeignBit) == 0 || mId.isNull())
    return false;
  const KyDbObjectId blockId = qorXrefBlockIdOf(mId.database());
  return !blockId.isNull() && xrefStatusOf(blockId) == KyDb::kXrfUnloaded;
}

bool QorDbRefId::isXrefUnavailable() const
{
  // The two sides differ in width: a resolver counts as unavailable in any external state but
  // resolved, a plain id only when its block is unloaded.
  return isResolver() ? mResolver->isXrefUnavailable() : isInUnloadedXref();
}

int QorDbRefId::status() const
{
  // Another drawing's id whose drawing was let go (unloaded, detached) reaches nothing.
  if (!isResolver() && (mFlags & kForeignBit) != 0 && !mId.isNull() && !mId.database())
    return 2;
  if (!isResolver())
    return !mId.isNull() && isInUnloadedXref() ? 1 : 0;
  int xrefStatus = 0;
  // Resolving may replace the resolver by a plain id, so mResolver must not be used after this
  // call. For example, an unloaded block gives eXrefUnresolved and status 1, a file not found
  // gives 2, and a resolved block without its drawing gives 4. Failures that released the
  // reference end in the default, 3.
  switch (mResolver->resolve(*const_cast<QorDbRefId*>(this), xrefStatus)) {
  case Kymo::eOk:
    return !mId.isNull() && isXrefUnavailable() ? 1 : 0;
  case Kymo::eXrefUnresolved:
    // An unloaded drawing is only away until the user loads it again; a missing file can't be
    // reached.
    if (xrefStatus == KyDb::kXrfUnloaded)
      return 1;
    return xrefStatus == KyDb::kXrfFileNotFound ? 2 : 3;
  case Kymo::eXrefNotLoaded:
    return 4;
  default:
    return 3;
  }
}

KyDbObjectId QorDbRefId::xrefBlockId() const
{
  if (isResolver())
    return mResolver->blockId();
  return mId.isNull() ? KyDbObjectId() : qorXrefBlockIdOf(mId.database());
}

KyDbHandle QorDbRefId::handle() const
{
  // Answers without resolving, so asking for the handle leaves the reference unchanged.
  return isResolver() ? mResolver->handle() : mId.handle();
}

bool QorDbRefId::operator==(const QorDbRefId& other) const
{
  // Both sides are resolved for their effect and the ids returned are ignored. This lets a
  // resolver whose drawing has come in equal a plain id of the same object.
  if (isResolver())
    objectId();
  if (other.isResolver())
    other.objectId();
  if (isResolver() && other.isResolver())
    return mResolver->blockId() == other.mResolver->blockId() &&
           mResolver->handle() == other.mResolver->handle();
  // One side could not be resolved, so it can't be shown to mean the same object as a plain id.
  if (isResolver() || other.isResolver())
    return false;
  return mId == other.mId;
}

bool QorDbRefId::operator<(const QorDbRefId& other) const
{
  // Compares without resolving, unlike operator==, so sorting doesn't alter the references. Two
  // resolvers are ordered by address, even when they name the same block and handle; a plain id
  // takes part as a null pointer.
  if (isResolver() || other.isResolver())
    return std::less<const void*>()(isResolver() ? mResolver : nullptr,
                                    other.isResolver() ? other.mResolver : nullptr);
  return mId < other.mId;
}

Kymo::ErrorStatus QorDbRefId::qdfOutFields(KyDbQdfFiler* filer, int kind) const
{
  QorDbRefContextStack* stack = contextStack();
  if (filer->filerType() != KyDb::kUndoFiler)
    return stack ? stack->top()->translateReference(*this, filer, kind) : Kymo::eNotApplicable;
  // Undo keeps the reference as it stands, never resolving it.
  filer->writeUInt8(mFlags);
  if (isResolver())
    return qorWriteRefPlaceholderRecord(filer, mResolver->blockId(), mResolver->handle());
  // The undo filer keeps handles only, which read back as this drawing's
  // objects: an id into a reference's drawing goes as the block and its handle.
  const KyDbObjectId id = rawId();
  // If no block is known for the foreign drawing, the plain id record below is used after all.
  if (!id.isNull() && id.database() != filer->database())
    if (const KyDbObjectId blockId = qorXrefBlockIdOf(id.database()); !blockId.isNull())
      return qorWriteRefPlaceholderRecord(filer, blockId, id.handle());
  return qorWriteRefIdRecord(filer, id, kQorSoftPointer);
}

Kymo::ErrorStatus QorDbRefId::qdfInFields(KyDbQdfFiler* filer, int kind)
{
  QorDbRefContextStack* stack = contextStack();
  if (!stack)
    return Kymo::eNotApplicable;
  if (filer->filerType() != KyDb::kUndoFiler)
    return stack->top()->processReference(*this, filer, kind);
  // The flags come back with the record that follows them.
  std::uint8_t flags = 0;
  if (auto es = filer->readUInt8(&flags); es != Kymo::eOk)
    return es;
  // Lets go of the present value before the context fills in the recorded one. The flags byte was
  // read only to step past it, and the soft pointer kind matches what qdfOutFields() writes for
  // undo.
  release();
  return stack->top()->processReference(*this, filer, kQorSoftPointer);
}

// ---- the records ----

Kymo::ErrorStatus qorWriteIdByKind(KyDbQdfFiler* filer, KyDbObjectId id, int kind)
{
  // An unknown kind is filed as a soft pointer. qorReadIdByKind() must map the kinds the same way,
  // or an id would be read as another type than it was written.
  switch (kind) {
  case kQorHardPointer:
    return filer->writeHardPointerId(id);
  case kQorSoftOwnership:
    return filer->writeSoftOwnershipId(id);
  case kQorHardOwnership:
    return filer->writeHardOwnershipId(id);
  default:
    return filer->writeSoftPointerId(id);
  }
}

Kymo::ErrorStatus qorReadIdByKind(KyDbQdfFiler* filer, KyDbObjectId& id, int kind)
{
  switch (kind) {
  case kQorHardPointer:
    return filer->readHardPointerId(&id);
  case kQorSoftOwnership:
    return filer->readSoftOwnershipId(&id);
  case kQorHardOwnership:
    return filer->readHardOwnershipId(&id);
  default:
    return filer->readSoftPointerId(&id);
  }
}

Kymo::ErrorStatus qorWriteRefIdRecord(KyDbQdfFiler* filer, KyDbObjectId id, int kind)
{
  if (auto es = filer->writeInt8(kIdTag); es != Kymo::eOk)
    return es;
  return qorWriteIdByKind(filer, id, kind);
}

Kymo::ErrorStatus qorWriteRefPlaceholderRecord(KyDbQdfFiler* filer, KyDbObjectId blockId,
                                               KyDbHandle handle)
{
  filer->writeInt8(kPlaceholderTag);
  filer->writeHardPointerId(blockId);
  return filer->writeString(handle.text());
}

Kymo::ErrorStatus qorReadRefRecord(KyDbQdfFiler* filer, bool& isPlaceholder, KyDbObjectId& id,
                                   KyDbHandle& handle, int kind)
{
  // Results are cleared first, so an unknown tag on a filer other than a file one reads as a null
  // id and no placeholder.
  isPlaceholder = false;
  id = KyDbObjectId();
  handle = KyDbHandle();
  std::int8_t tag = 0;
  if (auto es = filer->readInt8(&tag); es != Kymo::eOk)
    return es;
  switch (tag) {
  case kIdTag:
    return qorReadIdByKind(filer, id, kind);
  case kPlaceholderTag:
    if (auto es = filer->readHardPointerId(&id); es != Kymo::eOk)
      return es;
    // Set before the handle is read, so it is already true if the handle text turns out malformed;
    // the caller must look at the status first.
    isPlaceholder = true;
    return readHandleText(filer, handle);
  case kHandleTag: {
    if (auto es = readHandleText(filer, handle); es != Kymo::eOk)
      return es;
    Kymo::ErrorStatus es = Kymo::eOk;
    id = idInWorkingDatabase(handle, es);
    // The handle has done its work in finding the id. It is cleared because a handle in the result
    // belongs to a placeholder.
    handle = KyDbHandle();
    return es;
  }
  case kHandlesTag: {
    KyDbHandle blockHandle;
    if (auto es = readHandleText(filer, blockHandle); es != Kymo::eOk)
      return es;
    if (auto es = readHandleText(filer, handle); es != Kymo::eOk)
      return es;
    Kymo::ErrorStatus es = Kymo::eOk;
    // The block is looked up in the working drawing, while the second handle stays as it is, for
    // it belongs to the external drawing. The record counts as a placeholder only once the block
    // is found.
    id = idInWorkingDatabase(blockHandle, es);
    isPlaceholder = es == Kymo::eOk;
    return es;
  }
  default:
    // In a file what follows the unknown record can't be found again.
    if (filer->filerType() == KyDb::kFileFiler)
      return qorQdfFail(filer, Kymo::eInvalidDxfCode, "unknown reference record");
    return Kymo::eOk;
  }
}

// ---- path references ----

QorDbPathRefId::QorDbPathRefId(KyDbObjectId id, const KyDbObjectIdArray& path,
                               KyDbDatabase* database)
    : ref(id)
{
  setPath(path, database);
}

QorDbPathRefId& QorDbPathRefId::operator=(KyDbObjectId id)
{
  ref.setObjectId(id);
  // The path led to the former target, so a new id starts as a direct reference.
  pathId = KyDbObjectId();
  return *this;
}

int QorDbPathRefId::referenceStatus() const
{
  const bool hasPath = !pathId.isNull();
  // An external target is reported without opening it: 3 directly, 4 through a path. This also
  // covers a resolver that still waits for its drawing.
  if (ref.isExternal())
    return hasPath ? 4 : 3;
  KyDbOpenGuard<KyDbEntity> entity(ref.objectId(), KyDbOpenMode::eForRead, true);
  if (!entity)
    return 0;
  KyDbOpenGuard<KyDbBlockTableRecord> block(entity->ownerId(), KyDbOpenMode::eForRead, true);
  // An entity lying directly in a layout needs no path and gives 0. One inside a block definition
  // gives 1, or 2 when a path leads to it.
  if (block && block->isLayout())
    return 0;
  return hasPath ? 2 : 1;
}

Kymo::ErrorStatus QorDbPathRefId::getPath(KyDbObjectIdArray& ids) const
{
  if (pathId.isNull())
    return Kymo::eNotApplicable;
  QorDbBlockRefPath* path = nullptr;
  if (auto es = QorDbBlockRefPath::open(path, pathId, KyDbOpenMode::eForRead, false);
      es != Kymo::eOk)
    return es;
  // The ids are appended, so the caller's list should start empty. An element that can't be
  // resolved adds a null id, keeping the positions of the others.
  for (const QorDbRefId& element : path->path())
    ids.push_back(element.objectId());
  path->close();
  return Kymo::eOk;
}

bool QorDbPathRefId::isEqual(KyDbObjectId id, const KyDbObjectIdArray& path) const
{
  if (ref.objectId() != id)
    return false;
  KyDbObjectIdArray stored;
  // The status can be ignored: without a path the list stays empty, which then equals an empty
  // path given by the caller.
  getPath(stored);
  return stored == path;
}

Kymo::ErrorStatus QorDbPathRefId::setPath(const KyDbObjectIdArray& ids, KyDbDatabase* database)
{
  // An empty list needs no database, which is why this test comes before the one for null. A
  // missing database with a non-empty list leaves the old path in place.
  if (ids.empty()) {
    pathId = KyDbObjectId();
    return Kymo::eOk;
  }
  if (!database)
    return Kymo::eInvalidInput;
  const std::vector<QorDbRefId> elements(ids.begin(), ids.end());
  return qorGetOrCreateBlockRefPath(database, elements, pathId);
}

Kymo::ErrorStatus QorDbPathRefId::set(KyDbObjectId id, const KyDbObjectIdArray& path,
                                      KyDbDatabase* database)
{
  // The target is set before the path is tried, so an error from setPath() concerns the path
  // alone.
  ref.setObjectId(id);
  return setPath(path, database);
}

namespace {
// Bits of the byte that opens a path reference in a file: 1 for a record through the context, 2
// for a path id at the end. A byte of 3 means both, and 0 means a plain id alone. They are part of
// the file form and must keep their values.
constexpr std::uint8_t kThroughContext = 1;

/// Whether the owner asks that a translation to null leave its references.
bool keepsReferences(const KyDbObject* owner)
{
  if (const auto* object = QorDbObject::cast(owner))
    return object->keepsReferences();
  const auto* entity = QorDbEntity::cast(owner);
  return entity && entity->keepsReferences();
}
constexpr std::uint8_t kHasPath = 2;

// Whether the reference must go out through the context (its id would mean
// nothing in the file) rather than as a plain id.
bool writesThroughContext(const QorDbRefId& ref, QorDbRefContextStack* stack,
                          const KyDbDatabase* database)
{
  // A held id goes out plainly if it lies in the given drawing. With no database, the foreign mark
  // decides.
  if (!ref.rawId().isNull())
    return ref.isExternal(database);
  QorDbRefRestoreContext* context = stack ? stack->top() : nullptr;
  // During a wblock the context's own placeholder decides, and the state of the external drawing
  // isn't asked.
  if (context && context->kind() == QorDbRefRestoreContext::kWblock)
    return context->placeholderFor(ref) != nullptr;
  // A reference waiting for its drawing keeps its block and handle in the file.
  const int status = ref.status();
  // Status 3, unresolved, is left out, as is 0; both go out as a plain id, which is null while a
  // resolver is held.
  return status == 1 || status == 2 || status == 4;
}
} // namespace

Kymo::ErrorStatus QorDbPathRefId::qdfOutFields(KyDbQdfFiler* filer, const KyDbObject* owner,
                                               int kind) const
{
  if (filer->filerType() != KyDb::kFileFiler) {
    // Id translation gets the owner's wish ahead of the reference, since the reader needs it to
    // judge the translated value. Other filers here have no such field, so both directions must
    // test the same filer type.
    if (filer->filerType() == KyDb::kIdXlateFiler)
      filer->writeBool(keepsReferences(owner));
    ref.qdfOutFields(filer, kind);
    filer->writeHardPointerId(pathId);
    return filer->filerStatus();
  }
  QorDbRefContextStack* stack = contextStack();
  const KyDbDatabase* database = nullptr;
  if (stack) {
    database = stack->top()->database();
    // A context without a database of its own is taken to write for the working drawing.
    if (!database)
      database = qorWorkingDatabase();
  }
  std::uint8_t flags = writesThroughContext(ref, stack, database) ? kThroughContext : 0;
  if (!pathId.isNull())
    flags |= kHasPath;
  filer->writeUInt8(flags);
  if (flags & kThroughContext)
    ref.qdfOutFields(filer, kind);
  else
    qorWriteIdByKind(filer, ref.rawId(), kind);
  if (flags & kHasPath)
    filer->writeHardPointerId(pathId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbPathRefId::qdfInFields(KyDbQdfFiler* filer, const KyDbObject* owner,
                                              int kind)
{
  if (filer->filerType() == KyDb::kFileFiler) {
    std::uint8_t flags = 0;
    if (auto es = filer->readUInt8(&flags); es != Kymo::eOk)
      return es;
    if (flags & kThroughContext) {
      if (auto es = ref.qdfInFields(filer, kind); es != Kymo::eOk)
        return qorQdfFail(filer, es, "a reference could not be read");
    } else {
      // Objects later in the file are not there yet: the id is taken as read.
      KyDbObjectId id;
      qorReadIdByKind(filer, id, kind);
      ref.setRawId(id);
    }
    // Cleared first because a reference without the path bit has no path field, and an old path
    // would otherwise survive the read.
    pathId = KyDbObjectId();
    if (flags & kHasPath)
      filer->readHardPointerId(&pathId);
    return filer->filerStatus();
  }
  if (filer->filerType() == KyDb::kIdXlateFiler) {
    bool keep = false;
    filer->readBool(&keep);
    // The copy also holds a count on any resolver, keeping it alive while the original is filed
    // over.
    const QorDbRefId previous = ref;
    ref.qdfInFields(filer, kind);
    // If the translation finds nothing and the owner wants its references kept, the old one
    // returns. isNull() resolves first, so a resolver whose drawing isn't there counts as nothing
    // too.
    if (keep && ref.isNull())
      ref = previous;
  } else {
    ref.qdfInFields(filer, kind);
  }
  filer->readHardPointerId(&pathId);
  // A copy's path may not hold where the copy goes: the clone's end sees to it.
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDbDeepCloneTracker* tracker = services ? services->cloneTracker() : nullptr;
  // Only deep cloning registers the path, and only a non-null one; the path id must have been read
  // by now.
  if (filer->filerType() == KyDb::kDeepCloneFiler && !pathId.isNull() && tracker)
    tracker->addPathReference(owner, pathId);
  return filer->filerStatus();
}
