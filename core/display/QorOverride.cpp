// QorOverride.cpp - the override base's run-time class.
#include "QorOverride.h"

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorOverride, QorImpObj, QorImpObj::kCurrentVersion,
                    []() -> KyRxObject* { return new QorOverride; })
QOR_CLASS_INFO(QorOverride, QorImpObj, gQorCoreModule, -1, -1);
