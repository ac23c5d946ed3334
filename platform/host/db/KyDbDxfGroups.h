// KyDbDxfGroups.h - private to the db library: reading one subclass's groups
// of an object from a DXF filer, and the unit DXF writes angles in.
#pragma once
#include <numbers>
#include <string>

#include "KyDbDxfFiler.h"

/// DXF writes angles in degrees; multiply radians by this.
inline constexpr double kDxfDegrees = 180.0 / std::numbers::pi;

/// Consumes the subclass marker, then hands every group up to the next
/// subclass to `take`; groups it doesn't know are skipped, so fields after
/// another program's extra groups still arrive.
template <class Take>
Kymo::ErrorStatus kydbDxfInSubclass(KyDbDxfFiler* filer, const char* marker, Take take)
{
  if (!filer->atSubclassData(marker)) {
    filer->setError(Kymo::eDxfNotSupported, std::string("subclass marker ") + marker + " missing");
    return filer->filerStatus();
  }
  KyDbDxfItem room;
  while (const KyDbDxfItem* item = filer->lendInSubclass(room))
    take(*item);
  return filer->filerStatus();
}

/// Consumes the subclass marker (eDxfNotSupported without it), then hands every
/// group up to the next subclass to `take`, in whatever order the file has them;
/// groups `take` refuses are skipped. `take` reports bad values through the
/// filer's `setError`.
template <class Take>
Kymo::ErrorStatus kydbReadDxfGroups(KyDbDxfFiler* filer, const std::string& subclass, Take take)
{
  return kydbDxfInSubclass(filer, subclass.c_str(),
                           [&take](const KyDbDxfItem& item) { static_cast<void>(take(item)); });
}
