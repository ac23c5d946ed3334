// KyDbPlaceHolder.h - the placeholder object (an entry that only holds a name,
// such as a plot style name), and the plot style names of a drawing.
#pragma once
#include <string>

#include "KyDbObject.h"

/// An object without data: its key in the owning dictionary is what counts.
class KyDbPlaceHolder : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbPlaceHolder)
};

namespace KyDb {
/// The reserved names `kydbGetReservedString` gives.
enum ReservedStringId : int {
  kByLayer = 0,
  kByBlock = 1,
  kContinuous = 3,
  kStandard = 4,
  kNormal = 5,
  kDefault = 7,
};
} // namespace KyDb

/// A reserved name of the host; empty for an id it doesn't know. The host has
/// one language, so the localized and the global names are the same.
std::string kydbGetReservedString(KyDb::ReservedStringId id, bool localized);

/// The default entry of the drawing's plot style name dictionary; null when
/// the dictionary has none.
KyDbObjectId kydbDefaultPlotStyleNameId(const KyDbDatabase* db);
/// The entry of that key (ignoring case): eKeyNotFound when absent, eNoDatabase
/// without a drawing or dictionary.
Kymo::ErrorStatus kydbGetPlotStyleNameId(const KyDbDatabase* db, const std::string& name,
                                         KyDbObjectId& id);
/// The key of an entry of the drawing's plot style name dictionary; empty
/// when the id is no entry.
std::string kydbPlotStyleNameOf(const KyDbDatabase* db, KyDbObjectId id);
