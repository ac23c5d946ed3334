// KyDbDxfGroups.h - private to the db library: reading one subclass's groups
// of an object from a DXF filer, the records its groups name, and the unit
// DXF writes angles in.
#pragma once
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "KyDbDxfFiler.h"

class KyDbDatabase;
class KyDbEntity;
class KyRxClass;

/// DXF writes angles in degrees; multiply radians by this.
inline constexpr double kDxfDegrees = 180.0 / std::numbers::pi;

/// Consumes the subclass marker, then hands every group up to the next
/// subclass to `take`; groups it doesn't know are skipped, so fields after
/// another program's extra groups still arrive.
template <class Take>
Kymo::ErrorStatus kydbDxfInSubclass(KyDbDxfFiler* filer, std::string_view marker, Take take)
{
  if (!filer->atSubclassData(marker)) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker " + std::string(marker) + " missing");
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
Kymo::ErrorStatus kydbReadDxfGroups(KyDbDxfFiler* filer, std::string_view subclass, Take take)
{
  return kydbDxfInSubclass(filer, subclass,
                           [&take](const KyDbDxfItem& item) { static_cast<void>(take(item)); });
}

/// The class name of the dimension kind of a DXF dimension type (group 70's
/// low three bits), and the type of a kind's class name (0 for others).
const char* kydbDxfDimensionKind(std::int64_t type);
int kydbDxfDimensionType(std::string_view kind);

/// The handle of the record of class `cls` a group of the entity names, in the
/// table of the entity's drawing: looked up and checked once a name where the
/// filer keeps the names of its read, as the entities of a file mostly share a
/// few. eNoDatabase outside a drawing; the table's answer when it lacks the name.
Kymo::ErrorStatus kydbDxfRecordNamed(KyDbDxfFiler& filer, const KyDbEntity& entity,
                                     KyDbObjectId (KyDbDatabase::*table)() const, KyRxClass* cls,
                                     const std::string& name, std::uint64_t& handle);
/// The handle of the text style a group of the entity names, else of the
/// drawing's "Standard" one (a style the drawing lacks); 0 when neither is found.
std::uint64_t kydbDxfTextStyleNamed(KyDbDxfFiler& filer, const KyDbEntity& entity,
                                    const std::string& name);
/// The name a text style is written under: its own, "Standard" when none.
std::string kydbTextStyleName(KyDbObjectId style);
