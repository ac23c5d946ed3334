// KymoAuditCommands.cpp - AUDIT, RECOVER and PURGE.
#include "KymoAuditCommands.h"

#include <string>

#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "KyDbPlaceHolder.h"
#include "KyDbRecover.h"
#include "KyDbSymbolTable.h"
#include "KyErrorStatus.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

// Checks, recovers and tidies the current drawing and prints what was done. AUDIT and RECOVER fill
// a KyDbAuditInfo whose counts become the summary, while PURGE alternates between collecting
// candidates and erasing them until a round leaves none. A command's false result means it was
// cancelled or failed; inside kymoChangeDrawing it also aborts the transaction.
void printSummary(const KyDbAuditInfo& info)
{
  kyutPrintf("%s audited.\nTotal errors found %d fixed %d",
             kyutCounted(info.numEntities(), "object").c_str(), info.numErrors(), info.numFixes());
}

/// Runs the audit, as one undo group when it fixes.
void auditDrawing(KyDbAuditInfo& info)
{
  kyutPrintf("\nAuditing the drawing.\n");
  // The result matters only to kymoChangeDrawing: a status other than eOk rolls the fixes back.
  // The summary is printed either way.
  const auto run = [&] { return kymoCurrentDatabase()->audit(&info) == Kymo::eOk; };
  if (info.fixErrors())
    kymoChangeDrawing(run);
  else
    run();
  printSummary(info);
}

bool audit()
{
  std::string answer;
  kyedInitGet(0, "Yes No");
  const int result = kyedGetKword("\nFix any errors detected? [Yes/No] <N>: ", answer);
  // Enter alone gives kKyEdNone, which passes here but leaves the fix flag below false, so the
  // default is No.
  if (result != kKyEdNormal && result != kKyEdNone)
    return false;
  KyDbAuditInfo info(result == kKyEdNormal && answer == "Yes");
  auditDrawing(info);
  return true;
}

bool recover()
{
  const auto fileName = kymoAskFileName();
  if (!fileName)
    return false;
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbAuditInfo info(true);
  const Kymo::ErrorStatus es = kydbRecover(*db, *fileName, info);
  // A bad status ends the command only when no object was audited. With 120 objects counted, the
  // same status becomes a warning and the recovery is still reported.
  if (es != Kymo::eOk && info.numEntities() == 0) {
    return kymoFailed("recover", *fileName, es, db->lastFileMessage());
  }
  if (es != Kymo::eOk)
    kyutPrintf("\nAn application's recover step failed: %s.", kymoErrorStatusWords(es));
  kyutPrintf("\nRecovered \"%s\".\n", fileName->c_str());
  if (const std::string& lost = db->lastFileMessage(); !lost.empty())
    kyutPrintf("%s.\n", lost.c_str());
  printSummary(info);
  return true;
}

/// The records PURGE may take: every record of the named tables but the
/// standard ones, and the blocks that are no layout, reference or anonymous.
KyDbObjectIdArray purgeCandidates(const KyDbDatabase& db)
{
  const std::string standard = kydbGetReservedString(KyDb::kStandard, false);
  KyDbObjectIdArray ids;
  for (KyDbObjectId tableId : {db.layerTableId(), db.linetypeTableId(), db.textStyleTableId(),
                               db.dimStyleTableId(), db.blockTableId()}) {
    KyDbOpenGuard<KyDbSymbolTable> table(tableId, KyDbOpenMode::eForRead);
    // A table that can't be opened is skipped, and the others still give their candidates.
    if (!table)
      continue;
    for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbSymbolTableRecord> record(it.objectId(), KyDbOpenMode::eForRead);
      const auto* block = KyDbBlockTableRecord::cast(record.get());
      // The null test stands first so that the record's methods are not called on one that failed
      // to open. The block tests apply only where the cast gave a block.
      const bool kept = !record || record->getName() == standard || record->isDependent() ||
                        (block && (block->isLayout() || block->isFromExternalReference() ||
                                   block->isAnonymous()));
      if (!kept)
        ids.push_back(it.objectId());
    }
  }
  return ids;
}

/// Erases what nothing uses, again while a round frees more (a block's
/// entities may be all that used a layer).
bool purgeUnused(int& purged)
{
  KyDbDatabase* db = kymoCurrentDatabase();
  for (bool more = true; more;) {
    KyDbObjectIdArray ids = purgeCandidates(*db);
    // What the call leaves in ids is taken as erasable, and an empty list ends the loop.
    if (auto es = db->purge(ids); es != Kymo::eOk) {
      kyutPrintf("\nCan't purge: %s.", kymoErrorStatusWords(es));
      return false;
    }
    for (KyDbObjectId id : ids) {
      KyDbOpenGuard<KyDbObject> record(id, KyDbOpenMode::eForWrite);
      // A failure here also undoes the rounds before it, since false aborts the whole transaction.
      if (auto es = record ? record->erase() : record.status(); es != Kymo::eOk) {
        kyutPrintf("\nCan't purge %s: %s.", id.text().c_str(), kymoErrorStatusWords(es));
        return false;
      }
    }
    // If a block holds the last entity on a layer, round one erases the block, round two the
    // layer, and round three finds nothing: purged is 2.
    purged += int(ids.size());
    more = !ids.empty();
  }
  return true;
}

bool purge()
{
  int purged = 0;
  if (!kymoChangeDrawing([&] { return purgeUnused(purged); }))
    return false;
  kyutPrintf("\nPurged %s.", kyutCounted(purged, "unused object").c_str());
  return true;
}

} // namespace

void addAuditCommands(KymoShell& shell)
{
  shell.addCommand("AUDIT", audit);
  shell.addCommand("RECOVER", recover);
  shell.addCommand("PURGE", purge);
}
