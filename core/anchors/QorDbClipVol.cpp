// QorDbClipVol.cpp - the clip volume's class record and body query.
#include "QorDbClipVol.h"

#include "FormixBody.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"

KYRX_DEFINE_MEMBERS(QorDbClipVol, QorDbEntity, 0, nullptr)
QOR_CLASS_INFO(QorDbClipVol, QorDbEntity, gQorCoreModule, -1, -1);

Kymo::ErrorStatus QorDbClipVol::getBody(KyDbObjectId, Formix::Body& body) const
{
  body.init(true);
  return Kymo::eNotImplemented;
}

Kymo::ErrorStatus QorDbClipVol::open(QorDbClipVol*& clipVol, KyDbObjectId id, KyDbOpenMode mode,
                                     bool openErased)
{
  return qorOpenFamilyObject(clipVol, id, mode, openErased);
}
