// QorSubObjectFiling.h - filing of implementation objects held by value
// inside their owner: a presence flag and the class (by number or name)
// natively, a bracketed record in DXF. Reading may keep, replace or drop
// the held object; a class read from the data is created only when it
// derives from the class the holder expects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "KyErrorStatus.h"
#include "QorFunctionRef.h"
#include "QorImpObj.h"

class KyDbDxfFiler;
class KyDbObject;
class KyDbQdfFiler;
class KyRxClass;

/// The owner version from which a native record starts with one head value.
inline constexpr std::int16_t kQorSubObjectHeadVersion = 41;

/// Native record; `version` is the owner's class version (30 and above may
/// name the class by its number; 41 and above file one head value, which
/// carries `ownerFlag` along for the owner).
Kymo::ErrorStatus qorQdfOutSubObject(KyDbQdfFiler* filer, const QorImpObj* subObject,
                                     std::int16_t version, bool ownerFlag = false);
/// The record of a drawing object's own implementation object in one value:
/// its head, its class number and its lead (QorImpObj::qdfLead), then its
/// class name when it has no number, and the rest of its record.
Kymo::ErrorStatus qorQdfOutLedSubObject(KyDbQdfFiler* filer, const QorImpObj* subObject,
                                        bool ownerFlag);
/// DXF record: 102 "{QOR_SUBOBJECT", 300 class, its fields, 102 "QOR_SUBOBJECT}";
/// 102 "{QOR_NULLOBJECT}" for none.
Kymo::ErrorStatus qorDxfOutSubObject(KyDbDxfFiler* filer, const QorImpObj* subObject);

/// Makes `holder` hold an object of the named class: kept when it already is
/// exactly that class, else replaced by a new one. eNoClassName for no name;
/// eMakeMeProxy for an unknown class or one that does not derive from `base`
/// (nothing is created then, and the holder keeps what it held).
Kymo::ErrorStatus qorCreateImpObjectByClassName(const char* className,
                                                std::unique_ptr<QorImpObj>& holder,
                                                const KyRxClass* base = QorImpObj::desc());

/// What the DXF reader met where a sub-object may start.
enum class QorDxfSubObjectFound { eSubObject, eNullObject, eOther };

/// Makes an object of the class in room its holder keeps for it, in `holder`
/// (the object held destroyed first: the room may be its); false to have the
/// class make one on the heap.
using QorImpObjMaker = QorFunctionRef<bool(const KyRxClass*, std::unique_ptr<QorImpObj>&)>;

// The untyped readers; `owner` is a database object, an implementation object or
// null. A new object is made by `maker`, when given and able, else by its class.
Kymo::ErrorStatus qorQdfInSubObjectOf(KyDbQdfFiler* filer, KyRxObject* owner,
                                      std::unique_ptr<QorImpObj>& holder, std::int16_t version,
                                      const KyRxClass* base, const QorImpObjMaker* maker = nullptr);
/// The same for a drawing object's own: the owner is known without a look up
/// its classes, and `ownerFlag`, when given, takes the flag of a head.
Kymo::ErrorStatus qorQdfInSubObjectOf(KyDbQdfFiler* filer, KyDbObject* owner,
                                      std::unique_ptr<QorImpObj>& holder, std::int16_t version,
                                      const KyRxClass* base, bool* ownerFlag = nullptr);
/// Reads what qorQdfOutLedSubObject filed; `ownerFlag` takes the flag of its head.
Kymo::ErrorStatus qorQdfInLedSubObject(KyDbQdfFiler* filer, KyDbObject* owner,
                                       std::unique_ptr<QorImpObj>& holder, const KyRxClass* base,
                                       bool& ownerFlag);
Kymo::ErrorStatus qorDxfInSubObjectOf(KyDbDxfFiler* filer, KyRxObject* owner,
                                      std::unique_ptr<QorImpObj>& holder, const KyRxClass* base,
                                      QorDxfSubObjectFound* found = nullptr);

/// Reads a native record into a holder of T; only classes derived from T are accepted.
template <class T>
Kymo::ErrorStatus qorQdfInSubObject(KyDbQdfFiler* filer, KyRxObject* owner,
                                    std::unique_ptr<T>& holder, std::int16_t version,
                                    const QorImpObjMaker* maker = nullptr)
{
  std::unique_ptr<QorImpObj> held(holder.release());
  const auto es = qorQdfInSubObjectOf(filer, owner, held, version, T::desc(), maker);
  holder.reset(static_cast<T*>(held.release())); // its class was checked against T
  return es;
}

/// Reads a DXF record into a holder of T. Any item other than a sub-object
/// or null-object marker is left for the caller and the holder kept.
template <class T>
Kymo::ErrorStatus qorDxfInSubObject(KyDbDxfFiler* filer, KyRxObject* owner,
                                    std::unique_ptr<T>& holder,
                                    QorDxfSubObjectFound* found = nullptr)
{
  std::unique_ptr<QorImpObj> held(holder.release());
  const auto es = qorDxfInSubObjectOf(filer, owner, held, T::desc(), found);
  holder.reset(static_cast<T*>(held.release()));
  return es;
}
