// QorStreamNull.cpp - the shared null stream.
#include "QorStreamNull.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorStreamNull, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamNull; })
QOR_CLASS_INFO(QorStreamNull, QorStreamKymo, gQorCoreModule, -1, -1);

QorStreamNull& qorNullStream()
{
  static QorStreamNull stream;
  return stream;
}
