// QorStreamTestDrawing.cpp - set-up shared by the stream tests.
#include "QorStreamTestDrawing.h"

#include "KyCmColor.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorResourceManager.h"

void qorStreamTestSetUp()
{
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    QorResourceManager::attach(qorCoreAppName(), "QorCore40enu.txt", "");
    return true;
  }();
  (void)done;
}

QorStreamTestDrawing::QorStreamTestDrawing()
{
  qorStreamTestSetUp();
  l1 = addLayer("L1", 1, 25);
  l2 = addLayer("L2", 2, 50);
}

KyDbObjectId QorStreamTestDrawing::addLayer(const std::string& name, std::uint16_t color,
                                            int lineWeight)
{
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
  auto record = std::make_unique<KyDbLayerTableRecord>();
  record->setName(name);
  KyCmColor c;
  c.setColorIndex(color);
  record->setColor(c);
  record->setLineWeight(lineWeight);
  KyDbObjectId id;
  layers->add(std::move(record), id);
  return id;
}

KyDbObjectId QorStreamTestDrawing::addBlock(const std::string& name)
{
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
  auto block = std::make_unique<KyDbBlockTableRecord>();
  block->setName(name);
  KyDbObjectId id;
  blocks->add(std::move(block), id);
  return id;
}

KyDbObjectId QorStreamTestDrawing::append(KyDbObjectId block, std::unique_ptr<KyDbEntity> entity)
{
  KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  record->appendKyDbEntity(id, std::move(entity));
  return id;
}
