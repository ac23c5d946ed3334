// QorEdifexDispData.h - how the library's display properties change the data
// record they keep: a whole new record, checked first, written only when it
// differs.
#pragma once
#include <utility>

#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "KyDbTransactionManager.h"
#include "KyErrorStatus.h"

/// Keeps `changed` as the properties' record when it is valid and they open
/// for write; a record that stays the same answers eOk without a write.
template <class Props, class Data>
Kymo::ErrorStatus qorChangeDispData(Props& props, Data& data, Data changed)
{
  if (!changed.isValid())
    return Kymo::eInvalidInput;
  if (changed == data)
    return Kymo::eOk;
  if (auto es = props.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  data = std::move(changed);
  return Kymo::eOk;
}

/// Keeps the record `apply` makes of a copy of `data` when it is valid and
/// the object opens for write; otherwise nothing changes.
template <class Object, class Data, class Apply>
Kymo::ErrorStatus qorChangeRecord(Object& object, Data& data, Apply&& apply)
{
  Data changed = data;
  apply(changed);
  if (!changed.isValid())
    return Kymo::eInvalidInput;
  if (auto es = object.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  data = std::move(changed);
  return Kymo::eOk;
}

/// Whether the id opens as an object of `Record`'s class (a block, a profile
/// definition) that a record may name.
template <class Record> bool qorDispDataOpensAs(KyDbObjectId id)
{
  KyDbObject* object = nullptr;
  if (id.isNull())
    return false;
  if (kyDbOpenObject(object, id, KyDbOpenMode::eForRead) == Kymo::eOk) {
    const bool fits = Record::cast(object) != nullptr;
    object->close();
    return fits;
  }
  // A record a sheet's transaction holds open for write is there all the same.
  KyDbTransactionManager* transactions =
      id.database() ? id.database()->transactionManager() : nullptr;
  return transactions && transactions->numActiveTransactions() > 0 &&
         transactions->getObject(object, id, KyDbOpenMode::eForRead) == Kymo::eOk &&
         Record::cast(object) != nullptr;
}
