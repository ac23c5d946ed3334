// KyDbDxfGroups.h - private to the db library: reading one subclass's groups
// of an entity from a DXF filer.
#pragma once
#include <string>

#include "KyDbDxfFiler.h"

/// Consumes the subclass marker (eDxfNotSupported without it), then reads items
/// while `take` accepts them; the first item it refuses is pushed back for the
/// next subclass. `take` reports bad values through the filer's `setError`.
template <class Take>
Kymo::ErrorStatus kydbReadDxfGroups(KyDbDxfFiler* filer, const std::string& subclass, Take take)
{
  if (!filer->atSubclassData(subclass)) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker " + subclass + " missing");
    return filer->filerStatus();
  }
  KyDbDxfItem item;
  while (filer->filerStatus() == Kymo::eOk && filer->readItem(&item) == Kymo::eOk) {
    if (!take(item)) {
      filer->pushBackItem();
      break;
    }
  }
  return filer->filerStatus();
}
