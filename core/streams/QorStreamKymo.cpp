// QorStreamKymo.cpp - run-time classes of the output streams.
#include "QorStreamKymo.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorStreamKymo, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorStreamKyGi, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamKyGi(nullptr); })
KYRX_DEFINE_MEMBERS(QorStreamOSnap, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamOSnap(nullptr); })

QOR_CLASS_INFO(QorStreamKymo, KyRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorStreamKyGi, QorStreamKymo, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorStreamOSnap, QorStreamKymo, gQorCoreModule, -1, -1);
