// QorEdifexClassDefs.h - defines what QOR_EDIFEX_CLASS_MEMBERS declares;
// included by the library's class files only.
#pragma once
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorDbObject.h"
#include "QorEdifexCoreApp.h"
#include "QorFilingConvention.h"
#include "QorVersionLevelFiling.h"

/// The run-time class (DXF name DXFNAME, created by `new CLASS`), its
/// registration record, its version level and its open.
#define QOR_EDIFEX_DEFINE_CLASS(CLASS, BASE, PROXYFLAGS, DXFNAME)                                  \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, BASE, 21, 0, PROXYFLAGS, []() -> KyRxObject* { return new CLASS; }, DXFNAME,          \
      kQorCoreAppDescription)                                                                      \
  QOR_CLASS_INFO(CLASS, BASE, gQorEdifexCoreModule, -1, -1);                                       \
  QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, BASE)                                                     \
  Kymo::ErrorStatus CLASS::open(CLASS*& object, KyDbObjectId id, KyDbOpenMode mode,                \
                                bool openErased)                                                   \
  {                                                                                                \
    return qorOpenFamilyObject(object, id, mode, openErased);                                      \
  }
