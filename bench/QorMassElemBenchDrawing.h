// QorMassElemBenchDrawing.h - the drawing that benchmarks over many mass
// elements work on: boxes of one size in rows of a thousand.
#pragma once
#include <cstdint>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbMassElem.h"

/// Appends `count` boxes of 2000 by 3000 by 4000 to model space, 5000 apart
/// in rows of 1000, and answers their ids in that order.
inline KyDbObjectIdArray qorAddBenchBoxes(KyDbDatabase& db, std::int64_t count)
{
  KyDbObjectIdArray ids;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  for (std::int64_t i = 0; i < count; ++i) {
    auto box = QorDbMassElem::create(kQorMassElemBox);
    box->setWidth(2000);
    box->setDepth(3000);
    box->setHeight(4000);
    box->setLocation(KyGePoint3d(double(i % 1000) * 5000, double(i / 1000) * 5000, 0));
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(box));
    ids.push_back(id);
  }
  return ids;
}
