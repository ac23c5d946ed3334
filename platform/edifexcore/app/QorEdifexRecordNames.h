// QorEdifexRecordNames.h - the names automation objects give records by, and
// the records they name, in a drawing's dictionaries.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorDict.h"

class KyDbDatabase;

/// The record's name in the dictionary; empty for a null id, an erased
/// record (which the dictionary still lists) or a dictionary that can't be
/// opened.
inline std::string qorRecordName(QorDict& dictionary, KyDbObjectId id)
{
  std::string name;
  if (!id.isNull() && !id.isErased() && dictionary.isValid(true))
    dictionary.nameAt(id, name);
  return name;
}

/// The record of the name in the drawing's dictionary; for no name, nothing
/// is looked up and `id` stays as it is.
template <class Dictionary>
Kymo::ErrorStatus qorRecordNamed(KyDbDatabase* db, const std::string& name, KyDbObjectId& id)
{
  if (name.empty())
    return Kymo::eOk;
  Dictionary dictionary(db);
  if (!dictionary.isValid())
    return Kymo::eInvalidInput;
  return dictionary.getAt(name.c_str(), id);
}
