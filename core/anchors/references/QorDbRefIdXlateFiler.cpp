// QorDbRefIdXlateFiler.cpp - re-filing objects through an id mapping.
#include "QorDbRefIdXlateFiler.h"

#include "KyDbIdMapping.h"
#include "KyDbObject.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorDbRefIdXlateFiler, KyDbDeepCloneFiler, 40,
                    []() -> KyRxObject* { return new QorDbRefIdXlateFiler; })
QOR_CLASS_INFO(QorDbRefIdXlateFiler, KyDbDeepCloneFiler, gQorCoreModule, -1, -1);

QorDbRefIdXlateFiler::QorDbRefIdXlateFiler(const KyDbIdMapping* mapping)
    : KyDbDeepCloneFiler(mapping ? mapping->destDb() : nullptr, KyDb::kIdXlateFiler),
      mMapping(mapping)
{
}

KyDbObjectId QorDbRefIdXlateFiler::translated(KyDbObjectId id)
{
  KyDbIdPair pair(id, KyDbObjectId(), false);
  if (id.isNull() || !mMapping || !mMapping->compute(pair) || pair.value().isNull())
    return id;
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

int QorDbRefIdXlateFiler::translateObject(KyDbObjectId id)
{
  mFiledBack = false;
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return 0;
  clear();
  mChanged = false;
  object->qdfOutFields(this);
  // Recorded like any edit, so that undo takes the translation back with the clone.
  if (mChanged && object->upgradeOpen() == Kymo::eOk && object->assertWriteEnabled() == Kymo::eOk) {
    rewind();
    mFiledBack = object->qdfInFields(this) == Kymo::eOk;
  }
  mChanged = false;
  return 0;
}
