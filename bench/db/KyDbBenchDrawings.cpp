// KyDbBenchDrawings.cpp - drawings the db benchmarks file and measure.
#include "KyDbBenchDrawings.h"

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"

// Builds the drawing in memory: the block "Door" with its single line comes first, because the
// references that model space then gets among its lines need the block's id.
std::unique_ptr<KyDbDatabase> linesAndReferences(std::int64_t lines)
{
  auto db = std::make_unique<KyDbDatabase>();
  db->undoController()->setRecording(false);
  KyDbObjectId block;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Door");
    blocks->add(std::move(record), block);
    KyDbOpenGuard<KyDbBlockTableRecord> door(block, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    door->appendKyDbEntity(id,
                           std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 1, 0)));
  }
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  for (std::int64_t i = 0; i < lines; ++i) {
    const double x = static_cast<double>(i % 1000), y = static_cast<double>(i / 1000);
    space->appendKyDbEntity(
        id, std::make_unique<KyDbLine>(KyGePoint3d(x, y, 0), KyGePoint3d(x + 0.5, y + 0.5, 0)));
    if (i % 10 == 0)
      space->appendKyDbEntity(id,
                              std::make_unique<KyDbBlockReference>(KyGePoint3d(x, y, 0), block));
  }
  return db;
}
