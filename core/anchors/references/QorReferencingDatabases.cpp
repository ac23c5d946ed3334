// QorReferencingDatabases.cpp - the drawings in which external references are shown.
#include "QorReferencingDatabases.h"

#include <algorithm>
#include <utility>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorShortcuts.h"

namespace {

bool isExternalReferenceBlock(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
  return block && block->isFromExternalReference();
}

/// True when a block reference in any block of the drawing (its layouts and
/// the definitions of other blocks) shows one of the blocks.
bool drawingReferencesAnyOf(const KyDbDatabase& db, const KyDbObjectIdArray& blocks)
{
  KyDbOpenGuard<KyDbBlockTable> table(db.blockTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return false;
  for (KyDbIdIterator records = table->newIterator(); !records.done(); records.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> record(records.objectId(), KyDbOpenMode::eForRead);
    if (!record)
      continue;
    for (KyDbIdIterator it = record->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbBlockReference> reference(it.objectId(), KyDbOpenMode::eForRead);
          reference && qorContainsId(blocks, reference->blockTableRecord()))
        return true;
  }
  return false;
}

} // namespace

void qorDatabasesReferencingBlocks(const KyDbObjectIdArray& blockIds,
                                   std::vector<KyDbDatabase*>& out)
{
  // A block's references are objects of its own drawing: each drawing is
  // searched once for all of its blocks.
  std::vector<std::pair<KyDbDatabase*, KyDbObjectIdArray>> blocksByDatabase;
  for (KyDbObjectId id : blockIds) {
    KyDbDatabase* db = id.isValid() ? id.database() : nullptr;
    if (!db || !isExternalReferenceBlock(id))
      continue;
    auto entry =
        std::ranges::find_if(blocksByDatabase, [db](const auto& e) { return e.first == db; });
    if (entry == blocksByDatabase.end())
      entry = blocksByDatabase.insert(entry, {db, {}});
    entry->second.push_back(id);
  }
  for (const auto& [db, blocks] : blocksByDatabase)
    if (std::ranges::find(out, db) == out.end() && drawingReferencesAnyOf(*db, blocks))
      out.push_back(db);
}
