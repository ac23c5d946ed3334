// QorDbRefIdXlateFiler.cpp - re-filing objects through an id mapping.
#include "QorDbRefIdXlateFiler.h"

#include <utility>

#include "KyDbIdMapping.h"
#include "KyDbObject.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

// Registers the two filer classes and rewrites an object's references by filing it out and back in
// through one filer. The id writers swap each id for its mapped one and note whether anything
// changed; translateObject() uses that note to leave untouched objects alone.
KYRX_DEFINE_MEMBERS(QorDbRefIdXlateFiler, KyDbDeepCloneFiler, 40,
                    []() -> KyRxObject* { return new QorDbRefIdXlateFiler; })
QOR_CLASS_INFO(QorDbRefIdXlateFiler, KyDbDeepCloneFiler, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDbRefScanIdFiler, KyDbDeepCloneFiler, 40,
                    []() -> KyRxObject* { return new QorDbRefScanIdFiler; })
QOR_CLASS_INFO(QorDbRefScanIdFiler, KyDbDeepCloneFiler, gQorCoreModule, -1, -1);

QorDbRefIdXlateFiler::QorDbRefIdXlateFiler(const KyDbIdMapping* mapping)
    : KyDbDeepCloneFiler(mapping ? mapping->destDb() : nullptr, KyDb::kIdXlateFiler),
      mMapping(mapping)
{
}

KyDbObjectId QorDbRefIdXlateFiler::translated(KyDbObjectId id)
{
  KyDbIdPair pair(id, KyDbObjectId(), false);
  // An id that is null, unmapped or mapped to null passes through as it is, so a reference outside
  // the mapping survives.
  if (id.isNull() || !mMapping || !mMapping->compute(pair) || pair.value().isNull())
    return id;
  // The mark adds up over the whole object: one differing id is enough, and later unchanged ids
  // don't clear it.
  mChanged = mChanged || pair.value() != id;
  return pair.value();
}

#define QOR_XLATING_WRITER(WRITER)                                                                 \
  Kymo::ErrorStatus QorDbRefIdXlateFiler::WRITER(KyDbObjectId value)                               \
  {                                                                                                \
    return KyDbDeepCloneFiler::WRITER(translated(value));                                          \
  }
QOR_XLATING_WRITER(writeHardOwnershipId)
QOR_XLATING_WRITER(writeSoftOwnershipId)
QOR_XLATING_WRITER(writeHardPointerId)
QOR_XLATING_WRITER(writeSoftPointerId)
#undef QOR_XLATING_WRITER

int QorDbRefIdXlateFiler::translateObject(KyDbObjectId id, KyDbObjectId holder)
{
  mFiledBack = false;
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return 0;
  // The filer serves one object after another, so the former object's data must go before this one
  // is filed.
  clear();
  mChanged = false;
  object->qdfOutFields(this);
  // Nothing differed, so the object isn't opened for write and leaves no undo record.
  if (!std::exchange(mChanged, false))
    return 0;
  // Recorded like any edit, so that undo takes the translation back with the
  // clone, and the holder with it: it records its references again.
  if (!holder.isNull())
    if (KyDbOpenGuard<KyDbObject> owner(holder, KyDbOpenMode::eForWrite); owner)
      owner->assertWriteEnabled();
  if (object->upgradeOpen() == Kymo::eOk && object->assertWriteEnabled() == Kymo::eOk) {
    // Reading starts again at the first field written above; the object takes back its own data
    // with the ids exchanged. mFiledBack tells whether that succeeded.
    rewind();
    mFiledBack = object->qdfInFields(this) == Kymo::eOk;
  }
  return 0;
}
