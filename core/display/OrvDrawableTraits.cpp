// OrvDrawableTraits.cpp - the visualisation host's traits class record.
#include "OrvDrawableTraits.h"

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(OrvDrawableTraits, KyGiDrawableTraits, 0, nullptr)
QOR_CLASS_INFO(OrvDrawableTraits, KyGiDrawableTraits, gQorCoreModule, -1, -1);
