// KyDbPurgeAuditTest.cpp - the database's purge test, audit and recover,
// the partial open switch and the regeneration queue.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "KyDbAccess.h"
#include "KyDbBlockReference.h"
#include "KyDbDictionary.h"
#include "KyDbRecover.h"
#include "KyDbTestUtil.h"
#include "KyRxEvent.h"
#include "KyRxTestOutput.h"

namespace {

// Builds small drawings in memory, damages or erases parts of them on purpose, then compares
// status codes, counters and report text with exact values. The helpers open a table or object
// through a guard that closes at the end of the function, so nothing they touched is still open
// when the database call under test runs. Purge tests share one fixture drawing. Audit and recover
// tests share an orphan record, which recovery meets again after a save and a read. Queue tests
// put ids in through a free function that takes no database and drain them from the drawing
// itself.
KyDbObjectId addLayer(KyDbDatabase& db, const std::string& name)
{
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
  auto record = std::make_unique<KyDbLayerTableRecord>();
  record->setName(name);
  KyDbObjectId id;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
  // function that returns an id.
  EXPECT_EQ(layers->add(std::move(record), id), Kymo::eOk);
  return id;
}

KyDbObjectId addBlock(KyDbDatabase& db, const std::string& name)
{
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
  auto record = std::make_unique<KyDbBlockTableRecord>();
  record->setName(name);
  KyDbObjectId id;
  EXPECT_EQ(blocks->add(std::move(record), id), Kymo::eOk);
  return id;
}

void putOnLayer(KyDbObjectId entityId, KyDbObjectId layer)
{
  KyDbOpenGuard<KyDbEntity> entity(entityId, KyDbOpenMode::eForWrite);
  // A failed ASSERT leaves just this helper; the calling test runs on.
  ASSERT_EQ(entity->setLayer(layer), Kymo::eOk);
}

void erase(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(object->erase(), Kymo::eOk);
}

/// A drawing with layers used in several ways and blocks used or not.
class KyDbPurgeTest : public ::testing::Test {
protected:
  // Each entry gets one kind of use: a live line, the header's current layer, an erased line, a
  // block reference, or none.
  void SetUp() override
  {
    usedLayer = addLayer(db, "Used");
    unusedLayer = addLayer(db, "Unused");
    currentLayer = addLayer(db, "Current");
    ASSERT_EQ(db.setClayer(currentLayer), Kymo::eOk);
    erasedUserLayer = addLayer(db, "OnlyErasedUse");
    putOnLayer(addLine(db, {0, 0, 0}, {1, 0, 0}), usedLayer);
    const KyDbObjectId gone = addLine(db, {0, 1, 0}, {1, 1, 0});
    // The layer is set before the erase, so the erased line still names erasedUserLayer when purge
    // looks at it.
    putOnLayer(gone, erasedUserLayer);
    erase(gone);
    usedBlock = addBlock(db, "Door");
    unusedBlock = addBlock(db, "Window");
    // This guard lives to the end of SetUp, so the model space is closed again before a test body
    // starts.
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId reference;
    ASSERT_EQ(space->appendKyDbEntity(
                  reference, std::make_unique<KyDbBlockReference>(KyGePoint3d(), usedBlock)),
              Kymo::eOk);
  }

  KyDbDatabase db;
  KyDbObjectId usedLayer, unusedLayer, currentLayer, erasedUserLayer, usedBlock, unusedBlock;
};

TEST_F(KyDbPurgeTest, KeepsWhatIsReferencedAndDropsTheRest)
{
  // Nine ids go in and three come out. The live line holds usedLayer, the header holds
  // currentLayer and the reference holds usedBlock; the last three belong to the drawing itself.
  // The survivors keep their order in the array.
  KyDbObjectIdArray ids{usedLayer,        unusedLayer, currentLayer,   erasedUserLayer,
                        usedBlock,        unusedBlock, db.layerZero(), db.continuousLinetype(),
                        db.modelSpaceId()};
  ASSERT_EQ(db.purge(ids), Kymo::eOk);
  // References from erased objects don't count; the header's do.
  EXPECT_EQ(ids, (KyDbObjectIdArray{unusedLayer, erasedUserLayer, unusedBlock}));
}

TEST_F(KyDbPurgeTest, OwnershipByTheOwnerDoesNotKeepAnEntry)
{
  KyDbObjectId entry;
  {
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(named->setAt("NOTES", std::make_unique<KyDbXrecord>(), entry), Kymo::eOk);
  }
  KyDbObjectIdArray ids{entry};
  ASSERT_EQ(db.purge(ids), Kymo::eOk);
  // The dictionary that owns the record also lists it, yet the id stays in the array: being owned
  // is not a use, so the entry may be purged.
  EXPECT_EQ(ids, KyDbObjectIdArray{entry});
}

TEST_F(KyDbPurgeTest, RefusesIdsItCannotTest)
{
  KyDbDatabase other;
  const KyDbObjectId erasedLine = addLine(db, {0, 2, 0}, {1, 2, 0});
  erase(erasedLine);
  // One id per refusal: null, from another drawing, erased, and a handle that no object of this
  // small drawing has.
  const struct {
    KyDbObjectId bad;
    Kymo::ErrorStatus status;
  } cases[] = {
      {KyDbObjectId(), Kymo::eNullObjectId},
      {other.layerZero(), Kymo::eWrongDatabase},
      {erasedLine, Kymo::eWasErased},
      {KyDbObjectId(db.serial(), KyDbHandle(0xFFFFFF)), Kymo::eHandleLookupFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    KyDbObjectIdArray ids{unusedLayer, c.bad};
    EXPECT_EQ(db.purge(ids), c.status);
    // A refused call leaves the array as it was passed, the bad id included, so a caller must look
    // at the status before taking the ids as purgeable.
    EXPECT_EQ(ids, (KyDbObjectIdArray{unusedLayer, c.bad}));
  }
}

TEST_F(KyDbPurgeTest, ObjectsOpenForWriteStillCount)
{
  const KyDbObjectId lineId = addLine(db, {0, 3, 0}, {1, 3, 0});
  putOnLayer(lineId, unusedLayer);
  // The guard stays open across the purge call. The line's layer must be counted from the open
  // object too, or unusedLayer would be reported as free to drop.
  KyDbOpenGuard<KyDbEntity> held(lineId, KyDbOpenMode::eForWrite);
  KyDbObjectIdArray ids{unusedLayer};
  ASSERT_EQ(db.purge(ids), Kymo::eOk);
  EXPECT_TRUE(ids.empty());
}

/// Makes the current layer point at an object that isn't there, as a damaged
/// file leaves it.
void damageCurrentLayer(KyDbDatabase& db)
{
  // Writes the raw handle into the header contents instead of going through setClayer, so no
  // object with that handle is needed.
  KyDbAccess::contents(db).header.clayer = 0xFFFFFF;
}

TEST(KyDbAuditTest, CleanDrawingHasNoErrors)
{
  KyDbDatabase db;
  addLine(db, {0, 0, 0}, {1, 0, 0});
  KyRxTestOutput output;
  // Fixing is switched on, so zero fixes below means that nothing was found to repair, not that
  // repair was off.
  KyDbAuditInfo info(true);
  ASSERT_EQ(db.audit(&info), Kymo::eOk);
  // The drawing holds a single added line; the rest of the count comes from objects a new drawing
  // already has.
  EXPECT_GT(info.numEntities(), 10);
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_EQ(info.numFixes(), 0);
  EXPECT_EQ(output.take(), "");
  EXPECT_EQ(db.audit(nullptr), Kymo::eNullPtr);
}

TEST(KyDbAuditTest, FindsAndFixesADamagedHeaderReference)
{
  KyDbDatabase db;
  damageCurrentLayer(db);
  KyRxTestOutput output;
  // A checking audit comes first: it counts and prints the error but must leave the bad handle in
  // the header for the fixing audit to find.
  KyDbAuditInfo check(false);
  ASSERT_EQ(db.audit(&check), Kymo::eOk);
  EXPECT_EQ(check.numErrors(), 1);
  EXPECT_EQ(check.numFixes(), 0);
  EXPECT_EQ(output.take(), "Header CLAYER FFFFFF Invalid\n");
  EXPECT_EQ(db.clayer().handle().value(), 0xFFFFFFu);

  KyDbAuditInfo fix(true);
  ASSERT_EQ(db.audit(&fix), Kymo::eOk);
  EXPECT_EQ(fix.numErrors(), 1);
  EXPECT_EQ(fix.numFixes(), 1);
  // Only the second audit's line is expected, because take() empties the output as it returns it.
  EXPECT_EQ(output.take(), "Header CLAYER FFFFFF Invalid Set to 0\n");
  EXPECT_EQ(db.clayer(), db.layerZero());

  // A third pass shows that the repair holds: the header now names layer zero, which exists.
  KyDbAuditInfo again(true);
  db.audit(&again);
  EXPECT_EQ(again.numErrors(), 0);
}

/// Gives an entry of the named-objects dictionary an owner that isn't there.
KyDbObjectId addOrphan(KyDbDatabase& db)
{
  KyDbObjectId orphan;
  {
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    EXPECT_EQ(named->setAt("NOTES", std::make_unique<KyDbXrecord>(), orphan), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbObject> record(orphan, KyDbOpenMode::eForWrite);
  // The dictionary still lists the record under NOTES; only the record's pointer back to its owner
  // is broken.
  EXPECT_EQ(record->setOwnerId(KyDbObjectId(db.serial(), KyDbHandle(0xFFFFF0))), Kymo::eOk);
  return orphan;
}

TEST(KyDbAuditTest, AnObjectWithoutOwnerIsErasedWhenFixing)
{
  KyDbDatabase db;
  const KyDbObjectId orphan = addOrphan(db);
  KyRxTestOutput output;
  // The order matters: the run without fixing leaves the orphan in place, so the fixing run meets
  // the same damage and erases it.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbAuditInfo info(fix);
    ASSERT_EQ(db.audit(&info), Kymo::eOk);
    EXPECT_EQ(info.pass(), 2);
    EXPECT_EQ(info.numErrors(), 1); // once, though both passes run
    EXPECT_EQ(info.numFixes(), fix ? 1 : 0);
    EXPECT_EQ(orphan.isErased(), fix);
    EXPECT_EQ(output.take(), "KyDbXrecord " + orphan.text() + " owner FFFFF0 missing" +
                                 (fix ? " Erased\n" : "\n"));
  }
}

TEST(KyDbAuditTest, ABlockThatContainsItselfIsReportedAtEachClosingReference)
{
  KyDbDatabase db;
  const KyDbObjectId outer = addBlock(db, "OUTER"), inner = addBlock(db, "INNER");
  KyDbObjectIdArray closing;
  // OUTER holds itself and INNER; INNER holds OUTER again: both close a loop.
  for (auto [owner, target] : {std::pair{outer, outer}, {outer, inner}, {inner, outer}}) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(owner, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    ASSERT_EQ(block->appendKyDbEntity(
                  id, std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), target)),
              Kymo::eOk);
    // Picks the two references that point at OUTER from inside the loop. The one from OUTER to
    // INNER is left out, since its report line names INNER and wouldn't match the text searched
    // for below.
    if (owner == target || owner == inner)
      closing.push_back(id);
  }
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), outer));
  }
  KyRxTestOutput output;
  KyDbAuditInfo info;
  ASSERT_EQ(db.audit(&info), Kymo::eOk);
  EXPECT_EQ(info.numErrors(), 3) << output.take(); // OUTER's own, OUTER's INNER, INNER's OUTER
  // The text streamed after an expectation is evaluated only when it fails, and take() would then
  // have emptied the output. This second audit makes sure there is a report to search either way.
  KyDbAuditInfo again;
  db.audit(&again);
  const std::string report = output.take();
  for (KyDbObjectId id : closing)
    EXPECT_NE(report.find("KyDbBlockReference " + id.text() + " block \"OUTER\" Contains itself"),
              std::string::npos)
        << report;
  // Fixing takes out the references that close a loop, as met, until none is left.
  KyDbAuditInfo fix(true);
  ASSERT_EQ(db.audit(&fix), Kymo::eOk);
  // Three errors need two fixes. With OUTER's reference to itself and its reference to INNER gone,
  // OUTER holds nothing, so INNER's reference to OUTER no longer closes a loop and survives.
  EXPECT_EQ(fix.numFixes(), 2) << output.take(); // OUTER's own, then OUTER's INNER
  EXPECT_TRUE(closing.front().isErased());
  EXPECT_FALSE(closing.back().isErased());
  KyDbAuditInfo clean;
  ASSERT_EQ(db.audit(&clean), Kymo::eOk);
  EXPECT_EQ(clean.numErrors(), 0) << output.take();
}

/// A recover hook that notes the drawing it was given.
struct NotingHook : KyDbRecover {
  Kymo::ErrorStatus recover(KyDbDatabase* database) override
  {
    seen.push_back(database);
    // The test sets this status to see whether kydbRecover hands a hook's refusal on to its
    // caller.
    return answer;
  }
  std::vector<KyDbDatabase*> seen;
  Kymo::ErrorStatus answer = Kymo::eOk;
};

TEST(KyDbRecoverTest, ReadsTellsTheHooksAndFixes)
{
  KyDbTempFile folder("recover");
  {
    // The damaged drawing lives only in this block; the recovery below has just the file to work
    // from.
    KyDbDatabase damaged;
    addLine(damaged, {0, 0, 0}, {5, 0, 0});
    addOrphan(damaged);
    ASSERT_EQ(damaged.saveAs(folder.path()), Kymo::eOk);
  }
  NotingHook hook;
  KyDbRecoverCallBack holder;
  holder.registerCallBack(&hook);
  KyDbDatabase db(false);
  KyRxTestOutput output;
  KyDbAuditInfo info(true);
  ASSERT_EQ(kydbRecover(db, folder.path(), info), Kymo::eOk);
  EXPECT_EQ(hook.seen, std::vector<KyDbDatabase*>{&db});
  // The one fix is the orphan made by addOrphan, which kept its missing owner through the save.
  EXPECT_EQ(info.numFixes(), 1);
  {
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
    KyDbObjectId orphan;
    // The name is still in the dictionary, but its object is erased, hence eWasErased. The block
    // closes the dictionary before the drawing is read again.
    EXPECT_EQ(named->getAt("NOTES", orphan), Kymo::eWasErased);
  }

  hook.answer = Kymo::eInvalidInput;
  KyDbAuditInfo second(true);
  EXPECT_EQ(kydbRecover(db, folder.path(), second), Kymo::eInvalidInput);
  // The count is 1 again because the first recovery repaired the drawing in memory and left the
  // file damaged.
  EXPECT_EQ(second.numFixes(), 1); // audited all the same

  holder.removeCallBack();
  KyDbAuditInfo third(true);
  EXPECT_EQ(kydbRecover(db, folder.path(), third), Kymo::eOk);
  // The first two recoveries noted the drawing once each; the third, after removeCallBack, adds
  // nothing.
  EXPECT_EQ(hook.seen.size(), 2u);
}

TEST(KyDbRecoverTest, AFileTheReaderRefusesIsNotRecovered)
{
  KyDbTempFile folder("recover-bad");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is read.
  std::ofstream(folder.path(), std::ios::binary) << "not a drawing";
  NotingHook hook;
  KyDbRecoverCallBack holder;
  holder.registerCallBack(&hook);
  KyDbDatabase db;
  // The line is there to be lost: a refused file must not replace what the drawing already holds.
  const KyDbObjectId line = addLine(db, {0, 0, 0}, {1, 0, 0});
  KyDbAuditInfo info(true);
  EXPECT_NE(kydbRecover(db, folder.path(), info), Kymo::eOk);
  EXPECT_TRUE(hook.seen.empty());
  EXPECT_TRUE(line.isValid()); // the drawing as it was
  KyDbAuditInfo noFix(false);
  EXPECT_EQ(kydbRecover(db, folder.path(), noFix), Kymo::eInvalidInput);
}

TEST(KyDbRecoverTest, AHolderWithdrawsItsHookWhenDestroyed)
{
  KyDbTempFile folder("recover-holder");
  KyDbDatabase saved;
  ASSERT_EQ(saved.saveAs(folder.path()), Kymo::eOk);
  NotingHook hook;
  {
    KyDbRecoverCallBack holder;
    holder.registerCallBack(&hook);
  }
  KyDbDatabase db(false);
  KyDbAuditInfo info(true);
  ASSERT_EQ(kydbRecover(db, folder.path(), info), Kymo::eOk);
  EXPECT_TRUE(hook.seen.empty());
}

/// Refuses partial open of every drawing, as an application does.
struct WholeDrawings : KyRxEventReactor {
  void partialOpenNotice(KyDbDatabase* database) override { database->disablePartialOpen(); }
};

TEST(KyDbPartialOpenTest, TheNoticeCanDisablePartialOpen)
{
  KyDbDatabase db;
  EXPECT_FALSE(db.isPartialOpenDisabled());
  WholeDrawings reactor;
  kyrxEvent()->addReactor(&reactor);
  // The test fires the notice itself; no file is opened. The lambda is run on the registered
  // reactors, and ours answers by disabling partial open.
  kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.partialOpenNotice(&db); });
  // The reactor is a local object, so it has to be taken off the shared event source before it is
  // destroyed.
  kyrxEvent()->removeReactor(&reactor);
  EXPECT_TRUE(db.isPartialOpenDisabled());
}

TEST(KyDbRegenQueueTest, QueuedObjectsAreHandedOutOnce)
{
  KyDbDatabase db;
  const KyDbObjectId a = addLine(db, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId b = addLine(db, {0, 1, 0}, {1, 1, 0});
  const KyDbObjectId c = addLine(db, {0, 2, 0}, {1, 2, 0});
  ASSERT_EQ(kydbQueueForRegen({a, b}), Kymo::eOk);
  // b is already waiting and is not added twice. The queue is now a, b, c, and erasing c leaves a,
  // b to hand out.
  ASSERT_EQ(kydbQueueForRegen({b, c}), Kymo::eOk);
  EXPECT_TRUE(db.isQueuedForRegen(a));
  erase(c);
  EXPECT_EQ(db.takeRegenQueue(), (KyDbObjectIdArray{a, b}));
  EXPECT_FALSE(db.isQueuedForRegen(a));
  EXPECT_TRUE(db.takeRegenQueue().empty());
}

TEST(KyDbRegenQueueTest, ALongQueueIsHandedOutInOrderWithoutTheErased)
{
  KyDbDatabase db;
  KyDbObjectIdArray queued;
  for (int i = 0; i < 100; ++i)
    queued.push_back(addLine(db, {0, double(i), 0}, {1, double(i), 0}));
  // Newest first, so that the queue's order is not the handles' order.
  std::ranges::reverse(queued);
  ASSERT_EQ(kydbQueueForRegen(queued), Kymo::eOk);
  KyDbObjectIdArray expected;
  // Places 0 and 99 are erased, and so are 3, 10 and so on up to 94, which makes 16 erased and 84
  // expected.
  for (std::size_t i = 0; i < queued.size(); ++i) {
    // The first, the last and scattered ones between are erased.
    if (i == 0 || i == queued.size() - 1 || i % 7 == 3)
      erase(queued[i]);
    else
      expected.push_back(queued[i]);
  }
  EXPECT_EQ(db.takeRegenQueue(), expected);
  // Erased ids must have left the queue as well, though they were not handed out.
  for (KyDbObjectId id : queued)
    EXPECT_FALSE(db.isQueuedForRegen(id));
}

TEST(KyDbRegenQueueTest, BadIdsQueueNothing)
{
  KyDbDatabase db;
  const KyDbObjectId good = addLine(db, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId erased = addLine(db, {0, 1, 0}, {1, 1, 0});
  erase(erased);
  const struct {
    KyDbObjectId bad;
    Kymo::ErrorStatus status;
  } cases[] = {
      {KyDbObjectId(), Kymo::eNullObjectId},
      {erased, Kymo::eWasErased},
      {KyDbObjectId(db.serial(), KyDbHandle(0xFFFFFF)), Kymo::eHandleLookupFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(kydbQueueForRegen({good, c.bad}), c.status);
    // The good id comes first in the list and still isn't queued: one bad id refuses the whole
    // call.
    EXPECT_FALSE(db.isQueuedForRegen(good));
  }
  KyDbObjectId gone;
  {
    KyDbDatabase temporary;
    // The id outlives its drawing. The queueing function gets no database, so it has to find one
    // from the id, and here there is none left.
    gone = addLine(temporary, {0, 0, 0}, {1, 0, 0});
  }
  EXPECT_EQ(kydbQueueForRegen({gone}), Kymo::eNoDatabase);
}

TEST(KyDbRegenQueueTest, WhatWasHandedOutQueuesAgain)
{
  KyDbDatabase db;
  const KyDbObjectId a = addLine(db, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId b = addLine(db, {0, 1, 0}, {1, 1, 0});
  ASSERT_EQ(kydbQueueForRegen({a, b}), Kymo::eOk);
  erase(b);
  EXPECT_EQ(db.takeRegenQueue(), KyDbObjectIdArray{a});
  // The erased one was left out but no longer waits either.
  KyDbOpenGuard<KyDbObject>(b, KyDbOpenMode::eForWrite, true)->erase(false);
  ASSERT_EQ(kydbQueueForRegen({b, a}), Kymo::eOk);
  // The order is that of the latest call, b before a, not the order in which they were first
  // queued.
  EXPECT_EQ(db.takeRegenQueue(), (KyDbObjectIdArray{b, a}));
}

TEST(KyDbRegenQueueTest, TheQueueHoldsIdsWhateverObjectTheyName)
{
  KyDbDatabase db;
  const KyDbObjectId a = addLine(db, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId b = addLine(db, {0, 1, 0}, {1, 1, 0});
  ASSERT_EQ(kydbQueueForRegen({a}), Kymo::eOk);
  // The swap exchanges the ids of the two lines. The queue goes by id, so a still waits although
  // it now names the other line.
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(a, KyDbOpenMode::eForWrite)->swapIdWith(b), Kymo::eOk);
  EXPECT_TRUE(db.isQueuedForRegen(a));
  EXPECT_FALSE(db.isQueuedForRegen(b));
  ASSERT_EQ(kydbQueueForRegen({b, a}), Kymo::eOk);
  // a has waited since before the swap, so it stays ahead of b, and queueing it again adds
  // nothing.
  EXPECT_EQ(db.takeRegenQueue(), (KyDbObjectIdArray{a, b}));
  // The same handle in another drawing is another object.
  KyDbDatabase other;
  const KyDbObjectId otherA = addLine(other, {0, 0, 0}, {1, 0, 0});
  // Both drawings gave their first line the same handle. The checks below rest on this, since only
  // the drawing tells the two ids apart.
  ASSERT_EQ(otherA.handle(), a.handle());
  ASSERT_EQ(kydbQueueForRegen({otherA}), Kymo::eOk);
  EXPECT_FALSE(db.isQueuedForRegen(a));
  EXPECT_TRUE(other.isQueuedForRegen(otherA));
  EXPECT_FALSE(other.isQueuedForRegen(a));
}

} // namespace
