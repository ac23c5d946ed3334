// QorStreamOSnap.cpp - run-time class of the object-snap stream.
#include "QorStreamOSnap.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorStreamOSnap, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamOSnap(nullptr); })
QOR_CLASS_INFO(QorStreamOSnap, QorStreamKymo, gQorCoreModule, -1, -1);
