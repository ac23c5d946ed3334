// KyDbPlaceHolder.cpp - placeholders and the plot style names of a drawing.
#include "KyDbPlaceHolder.h"

#include "KyDbAccess.h"
#include "KyDbDictionary.h"
#include "KyRxClass.h"

// Defines a class that adds no fields to its base and answers questions about the drawing's plot
// style names. The three look-ups share plotStyleNames, which gives null without a drawing or when
// what it finds is no dictionary, so one null test covers both.
KYRX_DEFINE_MEMBERS_DXF(KyDbPlaceHolder, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbPlaceHolder),
                        "KYDBPLACEHOLDER", nullptr)

namespace {
const KyDbDictionary* plotStyleNames(const KyDbDatabase* db)
{
  return db ? KyDbDictionary::cast(KyDbAccess::object(db->plotStyleNameDictionaryId())) : nullptr;
}
} // namespace

std::string kydbGetReservedString(KyDb::ReservedStringId id, bool)
{
  switch (id) {
  case KyDb::kByLayer:
    return "ByLayer";
  case KyDb::kByBlock:
    return "ByBlock";
  case KyDb::kContinuous:
    return "Continuous";
  case KyDb::kStandard:
    return "Standard";
  case KyDb::kNormal:
    return "Normal";
  case KyDb::kDefault:
    return "Default";
  }
  // Reached by a number the enumeration leaves out, such as 2 or 6.
  return {};
}

KyDbObjectId kydbDefaultPlotStyleNameId(const KyDbDatabase* db)
{
  // Only a dictionary class with a default entry can answer; a plain dictionary gives a null id,
  // whatever entries it has.
  const auto* names = KyDbDictionaryWithDefault::cast(plotStyleNames(db));
  return names ? names->defaultId() : KyDbObjectId();
}

Kymo::ErrorStatus kydbGetPlotStyleNameId(const KyDbDatabase* db, const std::string& name,
                                         KyDbObjectId& id)
{
  // Cleared first, so no earlier id stays with the caller when there is no dictionary.
  id = {};
  const KyDbDictionary* names = plotStyleNames(db);
  return names ? names->getAt(name, id) : Kymo::eNoDatabase;
}

std::string kydbPlotStyleNameOf(const KyDbDatabase* db, KyDbObjectId id)
{
  std::string name;
  if (const KyDbDictionary* names = plotStyleNames(db); names && !id.isErased())
    names->nameAt(id, name);
  return name;
}
