// QorUiPrEntityTest.cpp - object prompts: class and locked-layer refusals,
// Enter with and without allow none, filtered selection sets, objects
// selected before the command, and a pick through two references.
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyEdTestInput.h"
#include "QorUiPrEntity.h"
#include "QorVerbixModuleTest.h"

namespace {

class QorUiPrEntityTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    mDb = kyDocManagerPtr()->newDocument()->database();
    layer("A-WALL", false);
    layer("A-LOCKED", true);
    mWall = add(mDb->modelSpaceId(),
                std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0)), "A-WALL");
    mLocked =
        add(mDb->modelSpaceId(),
            std::make_unique<KyDbLine>(KyGePoint3d(0, 2, 0), KyGePoint3d(4, 2, 0)), "A-LOCKED");
    mRing = add(mDb->modelSpaceId(),
                std::make_unique<KyDbCircle>(KyGePoint3d(2, 6, 0), KyGeVector3d::kZAxis, 0.5),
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
  KyDbObjectId add(KyDbObjectId block, std::unique_ptr<KyDbEntity> entity, const char* layerName)
  {
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> owner(block, KyDbOpenMode::eForWrite);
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
  KyDbObjectId mWall, mLocked, mRing;
};

TEST_F(QorUiPrEntityTest, APickPassesTheClassAndLockedLayerTests)
{
  const struct {
    const char* name;
    std::vector<std::string> answers;
    int allowNone;
    int result;
    KyDbObjectId want;
    const char* said;
  } cases[] = {
      {"line", {"2,0"}, 0, 3, mWall, ""},
      {"circleRefused", {"2,5.5", "2,0"}, 0, 3, mWall, "Select an object of these classes: Line."},
      {"lockedRefused", {"2,2", "2,0"}, 0, 3, mWall, "on a locked layer"},
      {"enterAllowed", {""}, 1, 1, {}, ""},
      {"enterRefused", {""}, 0, 0, {}, ""},
      {"keyword", {"Undo"}, 0, 2, {}, ""},
      {"cancel", {"^C"}, 0, 0, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    QorUiPrEntity prompt("Select a wall", "Undo _ Undo");
    prompt.addClass(KyDbLine::desc(), 1);
    EXPECT_EQ(prompt.addClass(KyDbLine::desc(), 0), 23);
    prompt.setRejectLockedLayers(1);
    prompt.setAllowNone(c.allowNone);
    EXPECT_EQ(prompt.acquire(), c.result);
    EXPECT_EQ(prompt.objectId(), c.want);
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
    EXPECT_EQ(kyedPromptLog().front().text, "Select a wall: ");
  }
}

TEST_F(QorUiPrEntityTest, SelectionSetsKeepClassesLayersAndUnlockedOnes)
{
  const struct {
    const char* name;
    std::vector<std::string> answers;
    bool lines, rejectLocked;
    const char* wildcard;
    int result;
    std::vector<KyDbObjectId> want;
  } cases[] = {
      {"windowEverything",
       {"W", "-1,-1", "5,7", ""},
       false,
       false,
       "*",
       3,
       {mWall, mLocked, mRing}},
      {"windowLines", {"W", "-1,-1", "5,7", ""}, true, false, "*", 3, {mWall, mLocked}},
      {"crossingUnlockedLines", {"C", "1,-1", "3,7", ""}, true, true, "", 3, {mWall}},
      {"fenceWallLayers", {"F", "1,-1", "1,7", "", ""}, false, false, "A-W*", 3, {mWall}},
      {"nothing", {""}, false, false, "*", 1, {}},
      {"filterListedThenPick", {"FIlter", "2,6.5", ""}, false, false, "*", 3, {mRing}},
      {"cancel", {"^C"}, false, false, "*", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    QorUiPrEntitySetLayerWildcard prompt("Select walls");
    if (c.lines)
      prompt.addClass(KyDbLine::desc(), 0);
    prompt.setRejectLockedLayers(c.rejectLocked);
    prompt.setLayerWildcard(c.wildcard);
    EXPECT_EQ(prompt.acquire(), c.result);
    EXPECT_EQ(prompt.objectIds(), c.want);
    EXPECT_EQ(kyedPromptLog().front().text, "Select walls: ");
  }
}

TEST_F(QorUiPrEntityTest, FiltersNameClassesAndWildcardParts)
{
  QorUiPrEntitySetLayerWildcard prompt("Walls");
  EXPECT_EQ(prompt.buildFilter(), nullptr) << "no classes, every layer";
  prompt.setLayerWildcard("A-*,S-*");
  KyEdTestInput input({"FIlter", "^C"});
  prompt.addClass(KyDbLine::desc(), 1);
  EXPECT_EQ(prompt.acquire(), 0);
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("\n    A-*\n    S-*\n"), std::string::npos) << said;
  EXPECT_NE(said.find("(KyDbLine)"), std::string::npos) << said;
  const KyResBufPtr filter = prompt.buildFilter();
  std::vector<std::string> texts;
  for (const resbuf* link = filter.get(); link; link = link->rbnext)
    texts.emplace_back(link->resval.rstring);
  EXPECT_EQ(texts, (std::vector<std::string>{"<or", "LINE", "or>", "A-*,S-*"}));
}

TEST_F(QorUiPrEntityTest, ObjectsSelectedBeforeTheCommandAreTakenOnce)
{
  const auto pickfirst = [](std::vector<KyDbObjectId> ids) {
    ads_name set;
    kyedSSAdd(nullptr, nullptr, set);
    for (KyDbObjectId id : ids) {
      ads_name entity;
      kydbGetAdsName(entity, id);
      kyedSSAdd(entity, set, set);
    }
    kyedSSSetFirst(set, set);
    kyedSSFree(set);
  };
  pickfirst({mWall, mLocked, mRing});
  QorUiPrEntitySet lines("Lines");
  lines.addClass(KyDbLine::desc(), 0);
  lines.setRejectLockedLayers(1);
  EXPECT_EQ(lines.acquire(), 3);
  EXPECT_EQ(lines.objectIds(), std::vector<KyDbObjectId>{mWall});
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("One object selected before the command is of the wrong type."),
            std::string::npos);
  EXPECT_NE(said.find("One object selected before the command is on a locked layer."),
            std::string::npos);
  std::vector<KyDbObjectId> left;
  kyedGetCurrentSelectionSet(left);
  EXPECT_TRUE(left.empty()) << "the selection made before is used up";

  pickfirst({mWall, mRing});
  KyEdTestInput input({"2,6.5"});
  QorUiPrEntitySetSingle single("One");
  EXPECT_EQ(single.acquire(), 3);
  EXPECT_EQ(single.objectId(), mRing);
  EXPECT_NE(mOutput.take().find("More than one object was selected"), std::string::npos);
}

TEST_F(QorUiPrEntityTest, ANestedPickGivesThePathAndTheProductOfTheTransforms)
{
  // A leaf line in "LEAF", referenced in "FRAME" moved by (10,0), itself
  // referenced in the model turned a quarter and moved by (0,20).
  const KyDbObjectId leafBlock = block("LEAF"), frameBlock = block("FRAME");
  const KyDbObjectId leaf =
      add(leafBlock, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)), "0");
  auto inner = std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), leafBlock);
  const KyDbObjectId frame = add(frameBlock, std::move(inner), "0");
  auto outer = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 20, 0), frameBlock);
  outer->setRotation(std::numbers::pi / 2);
  const KyDbObjectId placed = add(mDb->modelSpaceId(), std::move(outer), "0");
  // The leaf's (0.5,0) lies at (10.5,0) in FRAME, then at (0,30.5) in the model.
  KyEdTestInput input({"0,30.5"});
  QorUiPrNestedEntity prompt("Select a nested object", nullptr);
  ASSERT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(prompt.objectId(), leaf);
  EXPECT_EQ(prompt.containers(), (std::vector<KyDbObjectId>{placed, frame}));
  EXPECT_EQ(prompt.kind(), 1);
  const KyGePoint3d local = KyGePoint3d(0, 30.5, 0).transformBy(prompt.transform());
  EXPECT_TRUE(local.isEqualTo(KyGePoint3d(0.5, 0, 0))) << local.x << "," << local.y;

  KyEdTestInput flat({"2,0"});
  ASSERT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(prompt.objectId(), mWall);
  EXPECT_TRUE(prompt.containers().empty());
  EXPECT_EQ(prompt.kind(), 0);
  EXPECT_TRUE(prompt.transform().isEqualTo(KyGeMatrix3d::kIdentity));
}

} // namespace
