// QorDbMaskBlockRef.cpp - the mask block reference's class record.
#include "QorDbMaskBlockRef.h"

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"

KYRX_DEFINE_MEMBERS_DXF(
    QorDbMaskBlockRef, QorDbGeo, 21, 0, 893, []() -> KyRxObject* { return new QorDbMaskBlockRef; },
    "QOR_MASKBLOCK_REF", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMaskBlockRef, QorDbGeo, gQorCoreModule, 13691, 13356);

Kymo::ErrorStatus QorDbMaskBlockRef::open(QorDbMaskBlockRef*& ref, KyDbObjectId id,
                                          KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(ref, id, mode, openErased);
}
