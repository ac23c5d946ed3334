// QorStreamNull.cpp - the shared null stream.
#include "QorStreamNull.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorStreamNull, QorStreamKymo, 0, nullptr)
QOR_CLASS_INFO(QorStreamNull, QorStreamKymo, gQorCoreModule, -1, -1);

QorStreamNull& qorNullStream()
{
  static QorStreamNull stream;
  return stream;
}
