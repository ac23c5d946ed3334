// QorLayerRecordName.h - the name of a layer, linetype or other table record.
#pragma once
#include <string>

#include "KyDbSymbolTable.h"

/// Empty when the record can't be opened.
inline std::string qorRecordName(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbSymbolTableRecord> record(id, KyDbOpenMode::eForRead);
  return record ? record->getName() : std::string();
}
