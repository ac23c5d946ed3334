// QorPromptDrawingTest.h - the command module loaded with a drawing of two
// walls (one on a locked layer), a beam and a ring; no selection set may
// outlive a test.
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "QorVerbixModuleTest.h"

class QorPromptDrawingTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    // The screen outlives a test: vectors an earlier test drew would count here.
    kyedUpdateDisplay();
    mDb = kyDocManagerPtr()->newDocument()->database();
    layer("A-WALL", false);
    layer("A-WALL-LOCKED", true);
    layer("S-BEAM", false);
    mWall = add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0)), "A-WALL");
    mLocked = add(std::make_unique<KyDbLine>(KyGePoint3d(0, 2, 0), KyGePoint3d(4, 2, 0)),
                  "A-WALL-LOCKED");
    mBeam = add(std::make_unique<KyDbLine>(KyGePoint3d(0, 4, 0), KyGePoint3d(4, 4, 0)), "S-BEAM");
    mRing = add(std::make_unique<KyDbCircle>(KyGePoint3d(2, 6, 0), KyGeVector3d::kZAxis, 0.5),
                "A-WALL");
    mOutput.take();
  }
  void TearDown() override
  {
    EXPECT_EQ(kyedSSLiveCount(), 0u) << "a selection set was left live";
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  void layer(const char* name, bool locked)
  {
    KyDbOpenGuard<KyDbLayerTable> layers(mDb->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName(name);
    record->setIsLocked(locked);
    KyDbObjectId id;
    layers->add(std::move(record), id);
  }
  /// Adds the entity to the block (model space by default) on the layer.
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity, const char* layerName,
                   KyDbObjectId block = {})
  {
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> owner(block.isNull() ? mDb->modelSpaceId() : block,
                                                KyDbOpenMode::eForWrite);
      owner->appendKyDbEntity(id, std::move(entity));
    }
    KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->setLayer(layerName);
    return id;
  }
  KyDbObjectId block(const char* name)
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb->blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName(name);
    KyDbObjectId id;
    blocks->add(std::move(record), id);
    return id;
  }

  KyDbDatabase* mDb = nullptr;
  KyDbObjectId mWall, mLocked, mBeam, mRing;
};
