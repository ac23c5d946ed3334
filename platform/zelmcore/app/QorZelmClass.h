// QorZelmClass.h - defines the run-time class, registration record and open
// of a persistent class of the regional library, declared with
// QOR_EDIFEX_CLASS_MEMBERS_AT; included by the library's class files only.
#pragma once
#include "QorEdifexClassDefs.h"
#include "QorZelmCoreApp.h"

/// The level every class of the library files its fields at.
inline constexpr std::int16_t kQorZelmClassVersion = 41;

/// The run-time class (DXF name DXFNAME, created by `new CLASS`), its
/// registration record and its open; the class files its own fields.
#define QOR_ZELM_DEFINE_CLASS(CLASS, BASE, PROXYFLAGS, DXFNAME)                                    \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, BASE, 21, 0, PROXYFLAGS, []() -> KyRxObject* { return new CLASS; }, DXFNAME,          \
      kQorZelmCoreAppDescription)                                                                  \
  QOR_CLASS_INFO(CLASS, BASE, gQorZelmCoreModule, -1, -1);                                         \
  Kymo::ErrorStatus CLASS::open(CLASS*& object, KyDbObjectId id, KyDbOpenMode mode,                \
                                bool openErased)                                                   \
  {                                                                                                \
    return qorOpenFamilyObject(object, id, mode, openErased);                                      \
  }

#include "QorEdifexDispData.h"

/// Keeps what `apply` makes of a copy of `data` when it is valid and the
/// object opens for write; otherwise nothing changes.
template <class Object, class Data, class Apply>
Kymo::ErrorStatus qorZelmChange(Object& object, Data& data, Apply&& apply)
{
  Data changed = data;
  apply(changed);
  return qorChangeDispData(object, data, std::move(changed));
}
