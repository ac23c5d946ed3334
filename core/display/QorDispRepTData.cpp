// QorDispRepTData.cpp - the per-object display data's run-time class.
#include "QorDispRepTData.h"

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorDispRepTData, KyRxObject, 0,
                    []() -> KyRxObject* { return new QorDispRepTData; })
QOR_CLASS_INFO(QorDispRepTData, KyRxObject, gQorCoreModule, -1, -1);
