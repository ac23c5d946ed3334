// QorLispImp.cpp - "vun_endcheckin_message" and "QorDisplayConfigCurrent".
#include "QorLispImp.h"

#include <iterator>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "KyEdLisp.h"
#include "KyResBuf.h"
#include "QorCoreServices.h"
#include "QorDbDispRepConfig.h"
#include "QorDbGeo.h"
#include "QorDispRepMgr.h"
#include "QorTextUtils.h"

namespace {

/// Refreshes the family's geometry of the model space after a check-in; the
/// argument is the handle of the working drawing's block table.
void endCheckInMessage()
{
  const resbuf* args = kyedGetArgs();
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  // Only an argument of the wrong type is reported; a missing one, or the handle of another
  // drawing, ends the call silently.
  if (args && args->restype != RTLONG) {
    kyutPrintf("\nvun_endcheckin_message: %s\n", kymoErrorStatusText(Kymo::eInvalidInput));
    return;
  }
  // The signed 32-bit argument is widened through unsigned: -1 compares as 4294967295, not as a
  // 64-bit value with all bits set. A handle beyond 32 bits never matches.
  if (!args || !db ||
      db->blockTableId().handle().value() != std::uint64_t(std::uint32_t(args->resval.rlong)))
    return;
  KyDbObjectId modelSpaceId;
  {
    // The inner scope closes the block table before the model space is opened.
    KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForRead);
    if (!blocks || blocks->getAt("*Model_Space", modelSpaceId) != Kymo::eOk)
      return;
  }
  KyDbOpenGuard<KyDbBlockTableRecord> modelSpace(modelSpaceId, KyDbOpenMode::eForRead);
  if (!modelSpace) {
    qorTraceErrorStatus(modelSpace.status());
    return;
  }
  for (KyDbIdIterator it = modelSpace->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<QorDbGeo> geo(it.objectId(), KyDbOpenMode::eForWrite);
    if (!geo) {
      // Other kinds of entity are expected here and skipped quietly; any other failure is traced,
      // and the loop goes on.
      if (geo.status() != Kymo::eNotThatKindOfClass)
        qorTraceErrorStatus(geo.status());
      continue;
    }
    int purged = 0;
    bool all = true;
    geo->purgeReferences(purged, &all);
    geo->updateEcs(true);
  }
}

/// (entity-name "name") of the display configuration in force; nil without one.
void displayConfigCurrent()
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  QorDispRepMgr* manager = db ? QorCoreServices::instance()->dispRepMgr(db) : nullptr;
  KyDbObjectId id;
  if (!manager || manager->currentConfigurationId(id) != Kymo::eOk) {
    kyedRetNil();
    return;
  }
  std::string name;
  // If the configuration doesn't open, the name stays empty and the list is still returned with
  // the entity name.
  if (KyDbOpenGuard<QorDbDispRepConfig> config(id, KyDbOpenMode::eForRead); config)
    config->getEntryName(name);
  ads_name entity;
  if (kydbGetAdsName(entity, id) != Kymo::eOk) {
    kyedRetNil();
    return;
  }
  // `list` owns the chain until the function ends, which is after kyedRetList() has used it.
  const KyResBufPtr list(kyutBuildList(RTENAME, entity, RTSTR, name.c_str(), 0));
  if (list)
    kyedRetList(list.get());
  else
    kyedRetNil();
}

// defineFunctions(), invoke() and undefineFunctions() all go by the row index, so a new function
// needs only a new row.
struct LispFunction {
  const char* name;
  void (*run)();
};

// A function's row is its code for the host.
constexpr LispFunction kFunctions[] = {
    {"vun_endcheckin_message", endCheckInMessage},
    {"QorDisplayConfigCurrent", displayConfigCurrent},
};

} // namespace

int LispImp::defineFunctions()
{
  // Stops at the first refusal; rows defined before it stay defined until undefineFunctions()
  // runs.
  for (short code = 0; code < short(std::size(kFunctions)); ++code)
    if (kyedDefun(kFunctions[code].name, code) == 0)
      return 0;
  return 1;
}

int LispImp::invoke()
{
  const int code = kyedGetFunCode();
  // A code outside the table answers nil rather than indexing past its end, and the call still
  // counts as handled.
  if (code < 0 || code >= int(std::size(kFunctions)))
    kyedRetNil();
  else
    kFunctions[code].run();
  return 1;
}

int LispImp::undefineFunctions()
{
  // Results are ignored, so every row is tried even when defineFunctions() stopped early.
  for (short code = 0; code < short(std::size(kFunctions)); ++code)
    kyedUndef(kFunctions[code].name, code);
  return 1;
}
