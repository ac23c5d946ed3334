// KyDbDeepCloneFiler.cpp - the clone filers: noting ids, translating them.
#include "KyDbDeepCloneFiler.h"

#include "KyDbDatabase.h"
#include "KyDbIdMapping.h"
#include "KyRxClass.h"

// Records an object's written data in memory while noting the ids it refers to, so that cloning
// can follow them. Each id writer adds a non-null id with its kind to one list, then passes the
// value to the memory filer. The translating filer sits on top: it replaces each id through the id
// mapping first, so its list holds the translated ids.
KYRX_DEFINE_MEMBERS(KyDbDeepCloneFiler, KyDbQdfMemoryFiler, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbWblockCloneFiler, KyDbDeepCloneFiler, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbIdXlateFiler, KyDbDeepCloneFiler, 0, nullptr)

KyDbDeepCloneFiler::KyDbDeepCloneFiler(KyDbDatabase* source, KyDb::FilerType type)
    : KyDbQdfMemoryFiler(type, source)
{
}

// A null id is still written, keeping the sequence of values intact, but it is not noted.
#define KYDB_NOTING_WRITER(WRITER, KIND)                                                           \
  Kymo::ErrorStatus KyDbDeepCloneFiler::WRITER(KyDbObjectId value)                                 \
  {                                                                                                \
    if (!value.isNull())                                                                           \
      mNoted.push_back({value, IdKind::KIND});                                                     \
    return KyDbQdfMemoryFiler::WRITER(value);                                                      \
  }
KYDB_NOTING_WRITER(writeHardOwnershipId, kHardOwnership)
KYDB_NOTING_WRITER(writeSoftOwnershipId, kSoftOwnership)
KYDB_NOTING_WRITER(writeHardPointerId, kHardPointer)
KYDB_NOTING_WRITER(writeSoftPointerId, kSoftPointer)
#undef KYDB_NOTING_WRITER

void KyDbDeepCloneFiler::clear()
{
  KyDbQdfMemoryFiler::clear();
  // Without this, ids of the previous object would remain beside those of the next.
  mNoted.clear();
}

KyDbWblockCloneFiler::KyDbWblockCloneFiler(KyDbDatabase* source)
    : KyDbDeepCloneFiler(source, KyDb::kWblockCloneFiler)
{
}

KyDbIdXlateFiler::KyDbIdXlateFiler(const KyDbIdMapping& idMap)
    : KyDbDeepCloneFiler(idMap.destDb(), KyDb::kIdXlateFiler), mMap(idMap)
{
}

KyDbObjectId KyDbIdXlateFiler::translate(KyDbObjectId id, IdKind kind) const
{
  if (id.isNull())
    return id;
  KyDbDatabase* source = mMap.origDb();
  // The lookup uses the source's current serial, whatever serial the id carries: with source
  // serial 9, id (7, 42) is looked up as (9, 42).
  const KyDbObjectId key(source ? source->serial() : id.databaseSerial(), id.handle());
  if (const KyDbObjectId value = mMap.translated(key); !value.isNull())
    return value;
  const bool pointer = kind == IdKind::kHardPointer || kind == IdKind::kSoftPointer;
  // An unmapped pointer survives only when cloning within one drawing, where its target still
  // exists. An unmapped ownership id becomes null, so a copy never claims the original's children.
  return pointer && source && source == mMap.destDb() ? key : KyDbObjectId();
}

#define KYDB_XLATING_WRITER(WRITER, KIND)                                                          \
  Kymo::ErrorStatus KyDbIdXlateFiler::WRITER(KyDbObjectId value)                                   \
  {                                                                                                \
    return KyDbDeepCloneFiler::WRITER(translate(value, IdKind::KIND));                             \
  }
KYDB_XLATING_WRITER(writeHardOwnershipId, kHardOwnership)
KYDB_XLATING_WRITER(writeSoftOwnershipId, kSoftOwnership)
KYDB_XLATING_WRITER(writeHardPointerId, kHardPointer)
KYDB_XLATING_WRITER(writeSoftPointerId, kSoftPointer)
#undef KYDB_XLATING_WRITER
