// KyDbProtocolTest.cpp - the object protocol the modules override (swapped
// references, class ids, partial undo, saving for older formats), the
// allocator, open aliases, linetype files and the file events.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbAlloc.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbTestUtil.h"
#include "KyDbViewport.h"
#include "KyRxEvent.h"

// Runs the trade between an xrecord and its own extension dictionary, the case where the two refer
// to each other. Afterwards the local names are crossed over: the id kept in `object` opens the
// dictionary, and the id kept in `dictionary` belongs to the xrecord.
TEST(KyDbProtocol, SwapIdWithLetsBothObjectsFollowTheTrade)
{
  KyDbDatabase db;
  const KyDbObjectId object = addXrecord(db, "OWNER");
  KyDbObjectId dictionary;
  {
    KyDbOpenGuard<KyDbObject> owner(object, KyDbOpenMode::eForWrite);
    ASSERT_EQ(owner->createExtensionDictionary(), Kymo::eOk);
    dictionary = owner->extensionDictionary();
    // The owner takes its dictionary's id; each still reaches the other.
    ASSERT_EQ(owner->swapIdWith(dictionary), Kymo::eOk);
    // The guard still holds the same xrecord; the id changed under the open object. Its reference
    // to the dictionary followed too, so it now reads as the id the xrecord had before.
    EXPECT_EQ(owner->objectId(), dictionary);
    EXPECT_EQ(owner->extensionDictionary(), object);
  }
  // Opened after the owner's guard has closed. The open as a KyDbDictionary succeeds on what was
  // the xrecord's id, and the owner it reports is the id the xrecord has now.
  KyDbOpenGuard<KyDbDictionary> moved(object, KyDbOpenMode::eForRead);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->ownerId(), dictionary);
}

TEST(KyDbProtocol, SwapReferencesTranslatesOnlyMappedIdsOfWriteOpenObjects)
{
  KyDbDatabase db;
  const KyDbObjectId record = addXrecord(db, "A");
  const KyDbObjectId other = addXrecord(db, "B");
  KyDbIdMapping map;
  // The pair's key is the owner both records start with, and its value is the second record, so
  // translating the first record has one visible effect: its owner changes.
  map.assign(KyDbIdPair(db.namedObjectsDictionaryId(), other, false));
  {
    KyDbOpenGuard<KyDbObject> reader(record, KyDbOpenMode::eForRead);
    EXPECT_EQ(reader->swapReferences(map), Kymo::eWasOpenForRead);
  }
  KyDbOpenGuard<KyDbObject> writer(record, KyDbOpenMode::eForWrite);
  // With an empty map the call still succeeds, and an id without an entry stays as it was. This
  // run comes first so that the change of owner below can be put down to the map alone.
  ASSERT_EQ(writer->swapReferences(KyDbIdMapping()), Kymo::eOk);
  EXPECT_EQ(writer->ownerId(), db.namedObjectsDictionaryId());
  ASSERT_EQ(writer->swapReferences(map), Kymo::eOk);
  EXPECT_EQ(writer->ownerId(), other);
}

TEST(KyDbProtocol, IdsAreInFluxOnlyWhileACloneTranslates)
{
  // Samples the flag once in each of three callbacks, so the vector holds the state at the start,
  // during translation and at the end, in the order the callbacks arrive.
  struct Watch : KyRxEventReactor {
    std::vector<bool> seen;
    void beginDeepClone(KyDbDatabase*, KyDbIdMapping&) override
    {
      seen.push_back(isKyDbObjectIdsInFlux());
    }
    void beginDeepCloneXlation(KyDbIdMapping&, Kymo::ErrorStatus*) override
    {
      seen.push_back(isKyDbObjectIdsInFlux());
    }
    void endDeepClone(KyDbIdMapping&) override { seen.push_back(isKyDbObjectIdsInFlux()); }
  } watch;
  KyDbDatabase db;
  const KyDbObjectId line = addLine(db, {0, 0, 0}, {1, 0, 0});
  kyrxEvent()->addReactor(&watch);
  KyDbIdMapping map;
  const Kymo::ErrorStatus es = db.deepCloneObjects({line}, db.modelSpaceId(), map);
  // Taken off before the status is asserted: a failing ASSERT returns from the test at once and
  // would leave the global event object with a pointer to a dead local.
  kyrxEvent()->removeReactor(&watch);
  ASSERT_EQ(es, Kymo::eOk);
  EXPECT_EQ(watch.seen, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(isKyDbObjectIdsInFlux());
}

TEST(KyDbProtocol, HostDefaultsOfTheOverridableProtocol)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbObject> record(addXrecord(db, "R"), KyDbOpenMode::eForWrite);
  GUID id{};
  ASSERT_EQ(record->getClassID(id), Kymo::eOk);
  EXPECT_EQ(id.Data1, kKyDbObjectClassId.Data1);

  KyDbQdfMemoryFiler undo(KyDb::kUndoFiler, &db);
  // The class passed in decides the outcome. The record's own class is accepted, the class of a
  // line is refused as the wrong type, and a null filer or a null class gives eNullPtr.
  EXPECT_EQ(record->applyPartialUndo(&undo, KyDbXrecord::desc()), Kymo::eOk);
  EXPECT_EQ(record->applyPartialUndo(&undo, KyDbLine::desc()), Kymo::eWrongObjectType);
  EXPECT_EQ(record->applyPartialUndo(nullptr, KyDbXrecord::desc()), Kymo::eNullPtr);
  EXPECT_EQ(record->applyPartialUndo(&undo, nullptr), Kymo::eNullPtr);

  // The three outputs start with values unlike the expected ones (an object, a real id, true), so
  // the checks below prove that the call itself resets them instead of leaving them untouched.
  KyDbObject* replacement = record.get();
  KyDbObjectId replaceId = db.layerZero();
  bool exchange = true;
  EXPECT_EQ(record->decomposeForSave(21, replacement, replaceId, exchange), Kymo::eOk);
  EXPECT_EQ(replacement, nullptr);
  EXPECT_TRUE(replaceId.isNull());
  EXPECT_FALSE(exchange);
}

TEST(KyDbProtocol, AllocatorCountsLiveBlocks)
{
  // Counts are compared with this starting value, not with zero, because other blocks may be live
  // already.
  const std::size_t before = kydbAllocatedBlocks();
  // A request for zero bytes still yields a block of its own: it differs from the next one, is
  // counted and has to be freed. Freeing null, further down, leaves the count alone.
  void* a = kydbAlloc(0);
  void* b = kydbAlloc(64);
  EXPECT_NE(a, b);
  EXPECT_EQ(kydbAllocatedBlocks(), before + 2);
  kydbFree(a);
  kydbFree(b);
  kydbFree(nullptr);
  EXPECT_EQ(kydbAllocatedBlocks(), before);
}

// Blocks of every size, small and large, each filled to its last byte: none
// overlaps another, freed ones given out again included.
TEST(KyDbProtocol, AllocatorBlocksKeepTheirBytesApartAndAligned)
{
  struct Block {
    unsigned char* memory;
    std::size_t size;
    // The byte the whole block is filled with; a neighbour writing into the block would show up as
    // a different byte.
    unsigned char mark;
  };
  std::vector<Block> live;
  // An unsigned char, so it wraps. The test makes 264 blocks: the first 255 carry 1 to 255, and
  // the last nine carry 0 to 8.
  unsigned char nextMark = 1;
  const auto allocate = [&](std::size_t size) {
    auto* memory = static_cast<unsigned char*>(kydbAlloc(size));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t), 0u) << size;
    std::fill(memory, memory + size, nextMark);
    live.push_back({memory, size, nextMark++});
  };
  const std::size_t before = kydbAllocatedBlocks();
  // Two large sizes plus 1, 8, 15 and so on up to 596, which is 86 small ones: 88 sizes, and 176
  // blocks after the two rounds.
  std::vector<std::size_t> sizes = {4096, 100000};
  for (std::size_t size = 1; size <= 600; size += 7)
    sizes.push_back(size);
  for (int round = 0; round < 2; ++round)
    for (std::size_t size : sizes)
      allocate(size);
  // Every other block goes, and blocks of the sizes in reverse take their place.
  for (std::size_t i = live.size(); i-- > 0;)
    if (i % 2 == 0) {
      kydbFree(live[i].memory);
      // Going from the back, an erase shifts just the entries already visited, so the index still
      // names the intended block. The 88 blocks at even positions go and 88 stay.
      live.erase(live.begin() + std::ptrdiff_t(i));
    }
  // Since 88 is even, both rounds lose the same sizes: 4096, 1, 15, 29 and so on, two blocks of
  // each. Asking for the full list again therefore mixes sizes that have just been freed with
  // sizes whose blocks are all still in use.
  for (auto size = sizes.rbegin(); size != sizes.rend(); ++size)
    allocate(*size);
  // Checked after the last allocation, so the blocks that survived the frees are also tested
  // against everything written since.
  for (const Block& block : live)
    EXPECT_TRUE(std::all_of(block.memory, block.memory + block.size, [&](unsigned char byte) {
      return byte == block.mark;
    })) << block.size;
  EXPECT_EQ(kydbAllocatedBlocks(), before + live.size());
  for (const Block& block : live)
    kydbFree(block.memory);
  EXPECT_EQ(kydbAllocatedBlocks(), before);
}

// A worker makes blocks the main thread frees, and makes more while the main
// thread reuses them: the lists never meet, the count stays exact.
TEST(KyDbProtocol, AllocatorBlocksCrossThreads)
{
  const std::size_t before = kydbAllocatedBlocks();
  std::vector<void*> made(2000);
  std::thread worker([&] {
    for (void*& block : made)
      block = kydbAlloc(48);
  });
  // The join comes before the vector is read. The worker has ended by then, so the blocks are
  // freed by another thread after their maker is gone.
  worker.join();
  for (void* block : made)
    kydbFree(block);
  // Each thread fills its own vector, so the test needs no lock of its own and the allocator is
  // the one thing the two loops share.
  std::vector<void*> mine(2000), theirs(2000);
  std::thread again([&] {
    for (void*& block : theirs)
      block = kydbAlloc(48);
  });
  for (void*& block : mine)
    block = kydbAlloc(48);
  again.join();
  std::vector<void*> all(mine);
  all.insert(all.end(), theirs.begin(), theirs.end());
  // Sorting puts equal addresses side by side, so one pass over neighbours is enough to show that
  // the 4000 live blocks are distinct.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a block given out twice";
  EXPECT_EQ(kydbAllocatedBlocks(), before + all.size());
  for (void* block : all)
    kydbFree(block);
  EXPECT_EQ(kydbAllocatedBlocks(), before);
}

TEST(KyDbProtocol, OpenAliasesOpenAndClose)
{
  KyDbDatabase db;
  KyDbObject* object = nullptr;
  EXPECT_EQ(kydbOpenKyDbObject(object, KyDbObjectId(), KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
  ASSERT_EQ(kydbOpenKyDbObject(object, db.modelSpaceId(), KyDbOpenMode::eForRead), Kymo::eOk);
  // No guard owns this pointer, so it has to be closed by hand before the same id is opened for
  // write below.
  object->close();
  {
    KyDbSymbolTableRecordPointer<KyDbBlockTableRecord> space(db.modelSpaceId(),
                                                             KyDbOpenMode::eForWrite);
    ASSERT_EQ(space.openStatus(), Kymo::eOk);
    KyDbSymbolTableRecordPointer<KyDbBlockTableRecord> again(db.modelSpaceId(),
                                                             KyDbOpenMode::eForWrite);
    // The second open of the same record is refused while `space` still holds it for write.
    EXPECT_EQ(again.openStatus(), Kymo::eWasOpenForWrite);
    KyDbSymbolTableRecordPointer<KyDbBlockTableRecord> table(db.blockTableId(),
                                                             KyDbOpenMode::eForRead);
    // The id is valid but names the block table, not a record in it, so the typed pointer reports
    // a status of its own instead of handing out an object of the wrong class.
    EXPECT_EQ(table.openStatus(), Kymo::eWrongObjectType);
  }
  // Leaving the scope must have released the record: a write open would be refused while `space`
  // held it, as just seen.
  KyDbOpenGuard<KyDbObject> closed(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  EXPECT_TRUE(closed);
}

TEST(KyDbProtocol, RecordGraphicsModifiedQueuesTheEntity)
{
  KyDbDatabase db;
  const KyDbObjectId line = addLine(db, {0, 0, 0}, {1, 0, 0});
  {
    KyDbOpenGuard<KyDbEntity> reader(line, KyDbOpenMode::eForRead);
    EXPECT_EQ(reader->recordGraphicsModified(), Kymo::eWasOpenForRead);
  }
  // The refused call queued nothing, and creating the line has left no entry behind either, so the
  // entry seen later comes from the call below.
  EXPECT_FALSE(db.isQueuedForRegen(line));
  KyDbOpenGuard<KyDbEntity> writer(line, KyDbOpenMode::eForWrite);
  ASSERT_EQ(writer->recordGraphicsModified(false), Kymo::eOk);
  // Passing false queues the entity for redrawing without marking the object as modified; passing
  // true marks it as well.
  EXPECT_FALSE(writer->isModified());
  EXPECT_TRUE(db.isQueuedForRegen(line));
  ASSERT_EQ(writer->recordGraphicsModified(true), Kymo::eOk);
  EXPECT_TRUE(writer->isModified());
}

TEST(KyDbProtocol, TheQueueHandsOutOnlyObjectsStillThere)
{
  KyDbDatabase db;
  const KyDbObjectId kept = addLine(db, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId erased = addLine(db, {0, 0, 0}, {2, 0, 0});
  // The id to be erased goes in first and is still valid at this point. The erase follows the
  // queueing, so it has to be noticed when the queue is handed out.
  ASSERT_EQ(kydbQueueForRegen({erased, kept}), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbEntity> writer(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(writer->erase(), Kymo::eOk);
  }
  EXPECT_EQ(db.takeRegenQueue(), (KyDbObjectIdArray{kept}));
  EXPECT_FALSE(db.isQueuedForRegen(erased)) << "an id left out is unmarked too";
}

TEST(KyDbProtocol, RecordGraphicsModifiedOfAnErasedEntityQueuesNothing)
{
  KyDbDatabase db;
  const KyDbObjectId line = addLine(db, {0, 0, 0}, {1, 0, 0});
  KyDbOpenGuard<KyDbEntity> writer(line, KyDbOpenMode::eForWrite);
  ASSERT_EQ(writer->erase(), Kymo::eOk);
  // The entity is still open for write here, so it is the erased state that makes the call fail,
  // and the queue stays empty.
  EXPECT_EQ(writer->recordGraphicsModified(false), Kymo::eWasErased);
  EXPECT_TRUE(db.takeRegenQueue().empty());
  KyDbLine loose;
  EXPECT_EQ(loose.recordGraphicsModified(), Kymo::eOk) << "nothing to queue outside a drawing";
}

/// Hears modifications of an object and of its drawing; the first of a list
/// removes the last while it is told.
struct KyDbModifyLog : KyDbObjectReactor, KyDbDatabaseReactor {
  void modified(const KyDbObject* object) override
  {
    heard->push_back(number);
    // The exchange clears the field before the removal runs, so the removal happens once and later
    // notifications just log. The cast is needed because the callback receives a const object.
    if (onObject)
      const_cast<KyDbObject*>(object)->removeReactor(std::exchange(onObject, nullptr));
  }
  void objectModified(const KyDbDatabase* db, const KyDbObject*) override
  {
    heard->push_back(number);
    if (onDatabase)
      const_cast<KyDbDatabase*>(db)->removeReactor(std::exchange(onDatabase, nullptr));
  }
  int number = 0;
  // Shared by the logs of a test and not owned. Both callbacks write through it unchecked, so it
  // must be set before the first change is reported.
  std::vector<int>* heard = nullptr;
  // Reactor to take off the object at the next notification; null means there is nothing to
  // remove. onDatabase does the same for the drawing.
  KyDbObjectReactor* onObject = nullptr;
  KyDbDatabaseReactor* onDatabase = nullptr;
};

TEST(KyDbProtocol, ReactorsRemovedWhileOthersAreToldAreStillToldThisOnce)
{
  // Up to eight reactors are copied on the stack, more on the heap.
  for (const int count : {1, 2, 8, 9, 12}) {
    SCOPED_TRACE(count);
    // Outlives the drawing, whose objects tell their reactors goodbye.
    std::vector<KyDbModifyLog> logs(static_cast<std::size_t>(count));
    KyDbDatabase db;
    const KyDbObjectId line = addLine(db, {0, 0, 0}, {1, 0, 0});
    std::vector<int> heard, expected;
    {
      KyDbOpenGuard<KyDbLine> object(line, KyDbOpenMode::eForWrite);
      for (int i = 0; i < count; ++i) {
        logs[i].number = i;
        logs[i].heard = &heard;
        object->addReactor(&logs[i]);
        db.addReactor(&logs[i]);
        expected.push_back(i);
      }
      // With a count of 1 the first and the last are the same log, so it removes itself while
      // being told. With 2 the first change is heard as 0, 1, 0, 1 and the second as 0, 0.
      logs.front().onObject = &logs.back();
      logs.front().onDatabase = &logs.back();
      object->setStartPoint({0, 1, 0});
    }
    // The object's reactors first, then the drawing's.
    std::vector<int> both = expected;
    both.insert(both.end(), expected.begin(), expected.end());
    EXPECT_EQ(heard, both);
    heard.clear();
    // The guard is a temporary that closes at the end of the statement, so the change is complete
    // before the log is compared.
    KyDbOpenGuard<KyDbLine>(line, KyDbOpenMode::eForWrite)->setStartPoint({0, 2, 0});
    // The last log has left both lists. For a count of 1 nothing remains, and the second change
    // must go unheard.
    expected.pop_back();
    both = expected;
    both.insert(both.end(), expected.begin(), expected.end());
    EXPECT_EQ(heard, both) << "the removed one hears no more";
    // The drawing's list is cleared by hand; the last log is no longer in it, and removing it
    // again must do no harm.
    for (KyDbModifyLog& log : logs)
      db.removeReactor(&log);
    heard.clear();
  }
}

/// Steps on a write-open line with two reactors, and who of them (by number)
/// hears the line's next change.
struct KyDbReactorCase {
  // Does double duty: it becomes the test's name, so it must be unique and made of letters, digits
  // or underscores, and the test searches it for "Dictionary" to learn whether the steps created
  // one. A new case that makes a dictionary needs that word in its name.
  const char* name;
  void (*steps)(KyDbObject& line, KyDbModifyLog& first, KyDbModifyLog& second);
  // Expected numbers in calling order: 0 stands for the first log, 1 for the second.
  std::vector<int> heard;
};

const KyDbReactorCase kReactorCases[] = {
    {"Alone", [](KyDbObject& o, KyDbModifyLog& a, KyDbModifyLog&) { o.addReactor(&a); }, {0}},
    {"AddedTwiceHearsOnce",
     [](KyDbObject& o, KyDbModifyLog& a, KyDbModifyLog&) {
       o.addReactor(&a);
       o.addReactor(&a);
     },
     {0}},
    {"RemovedHearsNothing",
     [](KyDbObject& o, KyDbModifyLog& a, KyDbModifyLog&) {
       o.addReactor(&a);
       o.removeReactor(&a);
     },
     {}},
    {"RemovingAnotherKeepsIt",
     [](KyDbObject& o, KyDbModifyLog& a, KyDbModifyLog& b) {
       o.addReactor(&a);
       // Neither call matches a registered reactor: `b` was not added and null is no reactor. Both
       // must leave `a` in place.
       o.removeReactor(&b);
       o.removeReactor(nullptr);
     },
     {0}},
    {"NullIsNoReactor",
     [](KyDbObject& o, KyDbModifyLog&, KyDbModifyLog& b) {
       o.addReactor(nullptr);
       o.addReactor(&b);
     },
     {1}},
    {"NullBesideALoneOneIsNoReactor",
     [](KyDbObject& o, KyDbModifyLog& a, KyDbModifyLog&) {
       o.addReactor(&a);
       o.addReactor(nullptr);
     },
     {0}},
    {"SecondJoinsInOrder",
     [](KyDbObject& o, KyDbModifyLog& a, KyDbModifyLog& b) {
       o.addReactor(&a);
       o.addReactor(&b);
       // Adding the first one again neither duplicates it nor moves it behind the second; the
       // order stays 0, 1.
       o.addReactor(&a);
     },
     {0, 1}},
    {"FirstLeavesSecondStays",
     [](KyDbObject& o, KyDbModifyLog& a, KyDbModifyLog& b) {
       o.addReactor(&a);
       o.addReactor(&b);
       o.removeReactor(&a);
     },
     {1}},
    {"LoneOneMovesAlongWhenTheObjectGainsADictionary",
     [](KyDbObject& o, KyDbModifyLog& a, KyDbModifyLog& b) {
       o.addReactor(&a);
       // ASSERT_EQ leaves just this lambda, not the test, and compiles here because the lambda
       // returns void. `a` is registered before the dictionary exists and must survive its
       // creation; `b` joins afterwards.
       ASSERT_EQ(o.createExtensionDictionary(), Kymo::eOk);
       o.addReactor(&b);
     },
     {0, 1}},
    {"JoinsAnObjectWithADictionary",
     [](KyDbObject& o, KyDbModifyLog&, KyDbModifyLog& b) {
       ASSERT_EQ(o.createExtensionDictionary(), Kymo::eOk);
       o.addReactor(&b);
     },
     {1}},
};

class KyDbObjectReactors : public ::testing::TestWithParam<KyDbReactorCase> {};

TEST_P(KyDbObjectReactors, WhoHearsTheNextChange)
{
  const KyDbReactorCase& c = GetParam();
  // Outlive the drawing, whose objects tell their reactors goodbye.
  std::vector<int> heard;
  KyDbModifyLog first, second;
  first.heard = second.heard = &heard;
  second.number = 1;
  KyDbDatabase db;
  const KyDbObjectId line = addLine(db, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId owner = addXrecord(db, "OWNER");
  c.steps(*KyDbOpenGuard<KyDbLine>(line, KyDbOpenMode::eForWrite), first, second);
  // The steps ran on a write-open line, so whatever that session reported is dropped; what counts
  // is the change made next.
  heard.clear();
  KyDbOpenGuard<KyDbLine>(line, KyDbOpenMode::eForWrite)->setStartPoint({0, 1, 0});
  EXPECT_EQ(heard, c.heard);
  // A persistent reactor gives the object what it keeps besides: the
  // reactors stay as they were.
  ASSERT_EQ(KyDbOpenGuard<KyDbLine>(line, KyDbOpenMode::eForWrite)->addPersistentReactor(owner),
            Kymo::eOk);
  // Drops anything the persistent reactor's own write session reported, so the second comparison
  // covers one change, like the first.
  heard.clear();
  KyDbOpenGuard<KyDbLine>(line, KyDbOpenMode::eForWrite)->setStartPoint({0, 2, 0});
  EXPECT_EQ(heard, c.heard);
  KyDbOpenGuard<KyDbLine> object(line, KyDbOpenMode::eForRead);
  EXPECT_EQ(object->getPersistentReactors(), KyDbObjectIdArray{owner});
  // The steps return nothing, so the case's name tells whether an extension dictionary is
  // expected. This also checks that adding the persistent reactor neither lost nor invented one.
  const bool madeDictionary = std::string(c.name).find("Dictionary") != std::string::npos;
  EXPECT_EQ(object->extensionDictionary().isNull(), !madeDictionary);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyDbObjectReactors, ::testing::ValuesIn(kReactorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyDbProtocol, DatabaseQueries)
{
  KyDbDatabase db;
  EXPECT_TRUE(kydbGetExtnames(&db));
  db.setExtnames(false);
  EXPECT_FALSE(kydbGetExtnames(&db));
  // A null database is answered with false, not with the true that a new drawing gives.
  EXPECT_FALSE(kydbGetExtnames(nullptr));

  EXPECT_FALSE(db.hasGraphicsSystemModel());
  db.setGraphicsSystemModel(true);
  EXPECT_TRUE(db.hasGraphicsSystemModel());

  EXPECT_TRUE(db.paperSpaceVportId().isNull());
  addLine(db, {0, 0, 0}, {1, 0, 0});
  KyDbObjectId viewport;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> paper(db.paperSpaceId(), KyDbOpenMode::eForWrite);
    paper->appendKyDbEntity(viewport, std::make_unique<KyDbViewport>());
    // The second viewport is there to make the answer meaningful: the query must return the one
    // appended first.
    KyDbObjectId second;
    paper->appendKyDbEntity(second, std::make_unique<KyDbViewport>());
  }
  EXPECT_EQ(db.paperSpaceVportId(), viewport);
}

// ---- linetype files ----

class KyDbLinetypeFileTest : public ::testing::Test {
protected:
  std::string write(const std::string& name, const std::string& text)
  {
    const std::string path = mFolder.path(name);
    // The stream is a temporary, so the text is flushed and the file closed before the path is
    // returned to a caller that loads it.
    std::ofstream(path) << text;
    return path;
  }
  std::vector<double> dashesOf(const std::string& name)
  {
    KyDbOpenGuard<KyDbLinetypeTable> table(mDb.linetypeTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    // A name that isn't in the table gives an empty list, the same as a linetype without dashes.
    // An empty result alone doesn't tell the two apart.
    if (table->getAt(name, id) != Kymo::eOk)
      return {};
    KyDbOpenGuard<KyDbLinetypeTableRecord> record(id, KyDbOpenMode::eForRead);
    return record->dashes();
  }
  KyDbTempFile mFolder{"linetypes"};
  KyDbDatabase mDb;
};

TEST_F(KyDbLinetypeFileTest, LoadsTheHostsOwnFileByName)
{
  ASSERT_EQ(mDb.loadLineTypeFile("center", "kymo.lin"), Kymo::eOk) << mDb.lastFileMessage();
  // Asked for in lower case and found in capitals. Positive numbers are dashes and negative ones
  // gaps, in the order of the pattern.
  EXPECT_EQ(dashesOf("CENTER"), (std::vector<double>{1.25, -0.25, 0.25, -0.25}));
  EXPECT_EQ(mDb.loadLineTypeFile("CENTER", "kymo.lin"), Kymo::eDuplicateKey);
  for (const char* name : {"DASHED", "HIDDEN", "PHANTOM", "DOT", "DASHDOT", "BORDER", "DIVIDE"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(mDb.loadLineTypeFile(name, "kymo.lin"), Kymo::eOk);
    EXPECT_FALSE(dashesOf(name).empty());
  }
}

TEST_F(KyDbLinetypeFileTest, StatusesOfMissingAndDamagedDefinitions)
{
  const std::string file =
      write("mine.lin", ";; comment\n*ZIGZAG,Mine ;; trailing\n"
                        "A,.5,-.25,0\n*BROKEN,Bad\nA,.5,x\n*LAST,No pattern\n");
  // Loads although a later definition in the same file is damaged; the damage is reported when
  // that definition is asked for.
  EXPECT_EQ(mDb.loadLineTypeFile("ZigZag", file), Kymo::eOk);
  EXPECT_EQ(dashesOf("ZIGZAG"), (std::vector<double>{0.5, -0.25, 0}));
  EXPECT_EQ(mDb.loadLineTypeFile("NOSUCH", file), Kymo::eKeyNotFound);
  EXPECT_EQ(mDb.loadLineTypeFile("BROKEN", file), Kymo::eInvalidInput);
  EXPECT_NE(mDb.lastFileMessage().find("line 5"), std::string::npos);
  // The name is found but the file ends before its pattern, so this counts as bad input, not as a
  // missing key.
  EXPECT_EQ(mDb.loadLineTypeFile("LAST", file), Kymo::eInvalidInput);
  EXPECT_EQ(mDb.loadLineTypeFile("ZIGZAG", mFolder.path("none.lin")), Kymo::eFileNotFound);
  EXPECT_EQ(mDb.loadLineTypeFile("", file), Kymo::eInvalidInput);
  EXPECT_TRUE(dashesOf("BROKEN").empty());
}

// ---- file events ----

namespace {
/// Notes the file events as names, in order.
class FileEventLog : public KyRxEventReactor {
public:
  // Registers with the one global event object, so a log hears the events of each database alive
  // in the test, not of a chosen one.
  FileEventLog() { kyrxEvent()->addReactor(this); }
  ~FileEventLog() override { kyrxEvent()->removeReactor(this); }
  void beginSave(KyDbDatabase*, const char*) override { names.push_back("beginSave"); }
  void saveComplete(KyDbDatabase*, const char* name) override
  {
    names.push_back("saveComplete");
    savedAs = name;
  }
  void abortSave(KyDbDatabase*) override { names.push_back("abortSave"); }
  void beginDxfIn(KyDbDatabase*) override { names.push_back("beginDxfIn"); }
  void abortDxfIn(KyDbDatabase*) override { names.push_back("abortDxfIn"); }
  void dxfInComplete(KyDbDatabase*) override { names.push_back("dxfInComplete"); }
  void beginFileRead(KyDbDatabase*) override { names.push_back("beginFileRead"); }
  void fileReadComplete(KyDbDatabase*) override { names.push_back("fileReadComplete"); }
  void abortFileRead(KyDbDatabase*) override { names.push_back("abortFileRead"); }
  void beginDxfOut(KyDbDatabase*) override { names.push_back("beginDxfOut"); }
  void abortDxfOut(KyDbDatabase*) override { names.push_back("abortDxfOut"); }
  void dxfOutComplete(KyDbDatabase*) override { names.push_back("dxfOutComplete"); }
  void dwgFileOpened(KyDbDatabase*, const char* name) override
  {
    names.push_back("dwgFileOpened");
    opened = name;
  }
  // Returns the names and empties the list, so each comparison covers just the events since the
  // one before. savedAs and opened keep their last value.
  std::vector<std::string> take() { return std::exchange(names, {}); }
  std::vector<std::string> names;
  std::string savedAs, opened;
};
using Names = std::vector<std::string>;
} // namespace

TEST(KyDbFileEvents, SaveAndOpenInOrder)
{
  KyDbTempFile folder("events");
  KyDbDatabase db;
  FileEventLog log;
  const std::string qdf = folder.path("a.qdf"), dxf = folder.path("a.dxf");
  ASSERT_EQ(db.saveAs(qdf), Kymo::eOk);
  EXPECT_EQ(log.take(), (Names{"beginSave", "saveComplete"}));
  EXPECT_EQ(log.savedAs, qdf);
  ASSERT_EQ(db.saveAs(dxf), Kymo::eOk);
  // Saving under a .dxf name runs the DXF output inside the save, so its pair of events is nested
  // in the save's pair. Calling dxfOut directly, below, sends the inner pair alone.
  EXPECT_EQ(log.take(), (Names{"beginSave", "beginDxfOut", "dxfOutComplete", "saveComplete"}));
  ASSERT_EQ(db.dxfOut(folder.path("b.dxf")), Kymo::eOk);
  EXPECT_EQ(log.take(), (Names{"beginDxfOut", "dxfOutComplete"}));

  KyDbDatabase reader(false);
  ASSERT_EQ(reader.readQdfFile(qdf), Kymo::eOk);
  EXPECT_EQ(log.take(), (Names{"beginFileRead", "fileReadComplete", "dwgFileOpened"}));
  EXPECT_EQ(log.opened, qdf);
  ASSERT_EQ(reader.readDrawingFile(dxf), Kymo::eOk);
  // Reading a DXF wraps the ordinary read events in its own pair, and dwgFileOpened comes last,
  // after both have completed.
  EXPECT_EQ(log.take(), (Names{"beginDxfIn", "beginFileRead", "fileReadComplete", "dxfInComplete",
                               "dwgFileOpened"}));
}

TEST(KyDbFileEvents, FailuresAbort)
{
  KyDbTempFile folder("events-fail");
  KyDbDatabase db;
  FileEventLog log;
  // A folder in the file's place can't be written or read.
  const std::string blocked = folder.path("blocked.dxf");
  // Makes blocked.dxf itself a directory. The child inside keeps it from being empty, so a plain
  // remove can't clear it out of the way.
  std::filesystem::create_directories(blocked + "/x");
  EXPECT_NE(db.saveAs(blocked), Kymo::eOk);
  // The inner output aborts before the save around it, mirroring the order in which they began.
  EXPECT_EQ(log.take(), (Names{"beginSave", "beginDxfOut", "abortDxfOut", "abortSave"}));
  EXPECT_NE(db.dxfOut(blocked), Kymo::eOk);
  EXPECT_EQ(log.take(), (Names{"beginDxfOut", "abortDxfOut"}));
  EXPECT_NE(db.readDxfFile(folder.path("missing.dxf")), Kymo::eOk);
  // A missing DXF file still announces its start and then aborts, without the inner read events. A
  // missing QDF file, next, fails without sending an event.
  EXPECT_EQ(log.take(), (Names{"beginDxfIn", "abortDxfIn"}));
  EXPECT_NE(db.readQdfFile(folder.path("missing.qdf")), Kymo::eOk);
  EXPECT_TRUE(log.take().empty());
  // A file that opens but is no drawing is read, and the read aborts.
  const std::string damaged = folder.path("damaged.qdf");
  std::ofstream(damaged) << "no drawing";
  EXPECT_NE(db.readQdfFile(damaged), Kymo::eOk);
  EXPECT_EQ(log.take(), (Names{"beginFileRead", "abortFileRead"}));
  // Names the host refuses before it starts send nothing.
  EXPECT_EQ(db.saveAs(folder.path("a.txt")), Kymo::eNotApplicable);
  EXPECT_TRUE(log.take().empty());
}
