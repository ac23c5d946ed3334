// QorStreamKymo.cpp - run-time classes of the output streams.
#include "QorStreamKymo.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorStreamKymo, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorStreamKyGi, QorStreamKymo, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorStreamOSnap, QorStreamKymo, 0, nullptr)

QOR_CLASS_INFO(QorStreamKymo, KyRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorStreamKyGi, QorStreamKymo, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorStreamOSnap, QorStreamKymo, gQorCoreModule, -1, -1);
