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
/// registration record and its open; the class files its own fields.
#define QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(CLASS, BASE, PROXYFLAGS, DXFNAME)                       \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, BASE, 21, 0, PROXYFLAGS, []() -> KyRxObject* { return new CLASS; }, DXFNAME,          \
      kQorEdifexCoreAppDescription)                                                                \
  QOR_CLASS_INFO(CLASS, BASE, gQorEdifexCoreModule, -1, -1);                                       \
  Kymo::ErrorStatus CLASS::open(CLASS*& object, KyDbObjectId id, KyDbOpenMode mode,                \
                                bool openErased)                                                   \
  {                                                                                                \
    return qorOpenFamilyObject(object, id, mode, openErased);                                      \
  }

/// The same for a class that files nothing but its version level.
#define QOR_EDIFEX_DEFINE_CLASS(CLASS, BASE, PROXYFLAGS, DXFNAME)                                  \
  QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(CLASS, BASE, PROXYFLAGS, DXFNAME)                             \
  QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, BASE)

/// eOk for null or an object of Class, else eNotThatKindOfClass: what a
/// setter of a reference to a style checks.
template <class Class> Kymo::ErrorStatus qorCheckNullOr(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eOk;
  Class* object = nullptr;
  if (Class::open(object, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  object->close();
  return Kymo::eOk;
}
