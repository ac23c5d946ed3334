// KyApLongTransactionTest.cpp - long transactions: copies checked out into a
// block, their changes put back on their objects at check-in, refusals.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyDbDatabase.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"

namespace {

// Each test runs against one newly made document. The helpers open objects through guards that
// live no longer than the helper call, so a test can pass the same ids to the manager straight
// afterwards.
class KyApLongTransactionTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The document manager is shared by the whole process, so documents left from earlier work are
    // closed before the new one is made.
    kyDocManagerPtr()->closeAll();
    document = kyDocManagerPtr()->newDocument();
    db = document->database();
    modelSpace = db->modelSpaceId();
  }
  void TearDown() override { kyDocManagerPtr()->closeAll(); }
  // Appends a line to the block and returns its id. A failed append is recorded as a test failure
  // but does not stop the calling test.
  KyDbObjectId addLine(KyDbObjectId block, KyGePoint3d from, KyGePoint3d to)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(record->appendKyDbEntity(id, std::make_unique<KyDbLine>(from, to)), Kymo::eOk);
    return id;
  }
  // The record gets its name before it goes into the table. A test that calls this twice passes
  // two different names, since both records land in the same database.
  KyDbObjectId addBlock(const char* name)
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(blocks->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  /// The copy of the object in the transaction (also once checked in).
  static KyDbObjectId copyOf(KyDbObjectId transactionId, KyDbObjectId original)
  {
    // The last argument lets the guard open an erased transaction too. Tests need this because a
    // check-in erases the transaction, yet its work set is still looked up afterwards.
    KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForRead, true);
    // The work set pairs each original with its copy, original first. An id that is no key in it
    // gives a null id.
    for (const auto& [key, copy] : transaction->workSet())
      if (key == original)
        return copy;
    return {};
  }
  // An id that cannot be opened as a line gives (-1, -1, -1), an end point no test uses, so the
  // comparison in the test fails instead of a null pointer being followed.
  static KyGePoint3d endOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
    return line ? line->endPoint() : KyGePoint3d(-1, -1, -1);
  }
  // Returns void because ASSERT_EQ needs that. A failed assertion leaves this helper but not the
  // test that called it.
  static void setEnd(KyDbObjectId id, KyGePoint3d end)
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setEndPoint(end), Kymo::eOk);
  }
  // Opens erased objects as well, otherwise an erased one could not be told from one that is not
  // there. An id that cannot be opened gives false, so true means the object was found and is
  // erased.
  static bool isErased(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    return object && object->isErased();
  }

  // One manager serves all tests in the process, so a reactor added to it stays registered until
  // it is removed.
  KyApLongTransactionManager& manager = *kyapLongTransactionManagerPtr();
  KyApDocument* document = nullptr;
  KyDbDatabase* db = nullptr;
  KyDbObjectId modelSpace;
};

// Objects of a block go out as copies into model space; a changed copy gives
// its object the change, which stays in its own block; copies and the
// transaction are gone afterwards.
TEST_F(KyApLongTransactionTest, ChangesOfTheCopiesComeBackToTheirObjects)
{
  const KyDbObjectId block = addBlock("DOOR");
  const KyDbObjectId line = addLine(block, {0, 0, 0}, {1, 0, 0});
  // This line's copy is never edited; it shows that a check-in leaves an unchanged object with its
  // old end point.
  const KyDbObjectId other = addLine(block, {0, 1, 0}, {1, 1, 0});
  KyDbObjectId transactionId;
  KyDbIdMapping map;
  ASSERT_EQ(manager.checkOut(transactionId, {line, other}, modelSpace, map), Kymo::eOk);
  ASSERT_FALSE(transactionId.isNull());
  EXPECT_EQ(manager.currentLongTransactionFor(document), transactionId);
  const KyDbObjectId copy = copyOf(transactionId, line);
  {
    KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForRead);
    EXPECT_EQ(transaction->originBlock(), block);
    EXPECT_EQ(transaction->destinationBlock(), modelSpace);
    // With false the query matches originals, with true it accepts copies too. So the line is
    // found with false, while its copy is found with true but not with false.
    EXPECT_TRUE(transaction->workSetHas(line, false));
    EXPECT_FALSE(transaction->workSetHas(copy, false));
    EXPECT_TRUE(transaction->workSetHas(copy, true));
    KyDbOpenGuard<KyDbLine> made(copy, KyDbOpenMode::eForRead);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ownerId(), modelSpace);
    EXPECT_EQ(made->endPoint(), KyGePoint3d(1, 0, 0));
  }
  setEnd(copy, {4, 0, 0});
  EXPECT_EQ(endOf(line), KyGePoint3d(1, 0, 0)); // the object waits for the check-in
  KyDbIdMapping errors;
  ASSERT_EQ(manager.checkIn(transactionId, errors), Kymo::eOk);
  EXPECT_EQ(endOf(line), KyGePoint3d(4, 0, 0));
  EXPECT_EQ(endOf(other), KyGePoint3d(1, 1, 0));
  {
    // The copy lived in model space, but its original must still be owned by the block: the
    // check-in carries over the geometry, not the owner.
    KyDbOpenGuard<KyDbLine> object(line, KyDbOpenMode::eForRead);
    EXPECT_EQ(object->ownerId(), block);
  }
  EXPECT_TRUE(isErased(copy));
  // The other copy's id is looked up here for the first time, through the transaction that the
  // check-in has already erased.
  EXPECT_TRUE(isErased(copyOf(transactionId, other)));
  EXPECT_TRUE(isErased(transactionId));
  EXPECT_TRUE(manager.currentLongTransactionFor(document).isNull());
  // The id is no longer null but its transaction is finished, so the status is eInvalidInput and
  // not eNullObjectId.
  EXPECT_EQ(manager.checkIn(transactionId, errors), Kymo::eInvalidInput);
}

TEST_F(KyApLongTransactionTest, KeptCopiesStayAndAnErasedCopyLeavesItsObjectAlone)
{
  // Here the origin and the destination are the same block, so the copies lie beside their
  // originals in model space.
  const KyDbObjectId kept = addLine(modelSpace, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId dropped = addLine(modelSpace, {0, 2, 0}, {1, 2, 0});
  KyDbObjectId transactionId;
  KyDbIdMapping map, errors;
  ASSERT_EQ(manager.checkOut(transactionId, {kept, dropped}, modelSpace, map), Kymo::eOk);
  const KyDbObjectId keptCopy = copyOf(transactionId, kept);
  setEnd(keptCopy, {7, 0, 0});
  {
    // Erases the copy during the edit, while its original stays in place.
    KyDbOpenGuard<KyDbObject> copy(copyOf(transactionId, dropped), KyDbOpenMode::eForWrite);
    ASSERT_EQ(copy->erase(), Kymo::eOk);
  }
  // The third argument asks the check-in to keep the copies. Without it they are erased, as the
  // other check-in tests expect.
  ASSERT_EQ(manager.checkIn(transactionId, errors, true), Kymo::eOk);
  EXPECT_EQ(endOf(kept), KyGePoint3d(7, 0, 0));
  EXPECT_FALSE(isErased(dropped));
  EXPECT_EQ(endOf(dropped), KyGePoint3d(1, 2, 0));
  EXPECT_FALSE(isErased(keptCopy));
}

TEST_F(KyApLongTransactionTest, RefusedCheckOutsMakeNoTransaction)
{
  const KyDbObjectId line = addLine(modelSpace, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId block = addBlock("B");
  const KyDbObjectId inBlock = addLine(block, {0, 0, 0}, {1, 0, 0});
  // A second database whose model space is a real block record, but in another drawing than the
  // line to be checked out.
  KyDbDatabase foreign(true);
  struct Case {
    const char* name;
    KyDbObjectIdArray ids;
    KyDbObjectId owner;
    Kymo::ErrorStatus status;
  };
  // Each case breaks one condition of a check-out. In the last, one line lies in model space and
  // the other in block B, so there is no single origin block for the transaction.
  for (const Case& c :
       {Case{"noIds", {}, modelSpace, Kymo::eInvalidInput},
        Case{"nullOwner", {line}, {}, Kymo::eInvalidInput},
        Case{"ownerOfAnotherDrawing", {line}, foreign.modelSpaceId(), Kymo::eWrongDatabase},
        Case{"ownerNoBlock", {line}, line, Kymo::eOwnerNotBlockRecord},
        Case{"twoOwners", {line, inBlock}, modelSpace, Kymo::eInvalidInput}}) {
    SCOPED_TRACE(c.name);
    KyDbObjectId transactionId;
    KyDbIdMapping map;
    EXPECT_EQ(manager.checkOut(transactionId, c.ids, c.owner, map), c.status);
    // A refused call leaves the output id null and the document without a current transaction, so
    // the next case starts from the same state.
    EXPECT_TRUE(transactionId.isNull());
    EXPECT_TRUE(manager.currentLongTransactionFor(document).isNull());
  }
  // One transaction at a time per document.
  KyDbObjectId first, second;
  KyDbIdMapping map, again, errors;
  ASSERT_EQ(manager.checkOut(first, {line}, modelSpace, map), Kymo::eOk);
  EXPECT_EQ(manager.checkOut(second, {line}, modelSpace, again), Kymo::eDuplicateKey);
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(manager.checkIn({}, errors), Kymo::eNullObjectId);
  // The id is valid and belongs to this document, but it names a line and not a transaction.
  EXPECT_EQ(manager.checkIn(line, errors), Kymo::eInvalidInput);
  // The refused calls before this must leave the first transaction usable, so it still checks in.
  EXPECT_EQ(manager.checkIn(first, errors), Kymo::eOk);
}

/// Notes each event; at the check-out it adds one object of its own.
class RecordingReactor : public KyApLongTransactionReactor {
public:
  // Runs before the copies are made and may extend the list of ids. With a null extra the list
  // stays as the caller gave it, which is how the abort test uses this class.
  void beginCheckOut(KyDbLongTransaction& transaction, KyDbObjectIdArray& ids) override
  {
    events += "beginCheckOut ";
    origin = transaction.originBlock();
    if (!extra.isNull())
      ids.push_back(extra);
  }
  void endCheckOut(KyDbLongTransaction&) override { events += "endCheckOut "; }
  void beginCheckIn(KyDbLongTransaction&) override { events += "beginCheckIn "; }
  void endCheckIn(KyDbLongTransaction&) override { events += "endCheckIn "; }
  void abortLongTransaction(KyDbLongTransaction&) override { events += "abort "; }

  // Each callback appends its name and a space, so comparing one string checks which events came,
  // how often and in what order.
  std::string events;
  // The test sets extra before the check-out; origin is filled in by the callback and read by the
  // test afterwards.
  KyDbObjectId extra, origin;
};

TEST_F(KyApLongTransactionTest, ReactorsHearEachStepAndWhatTheyAddComesAlongUncopied)
{
  const KyDbObjectId block = addBlock("DOOR");
  const KyDbObjectId line = addLine(block, {0, 0, 0}, {1, 0, 0});
  RecordingReactor reactor;
  // This object lies in model space while the line lies in DOOR. Ids with two owners are refused
  // when a caller passes them, but the check-out accepts this one from a reactor.
  reactor.extra = addLine(modelSpace, {5, 5, 0}, {6, 5, 0});
  // The manager is given a pointer to a local object, so the reactor has to be removed before the
  // test returns.
  manager.addReactor(&reactor);
  KyDbObjectId transactionId;
  KyDbIdMapping map, errors;
  ASSERT_EQ(manager.checkOut(transactionId, {line}, modelSpace, map), Kymo::eOk);
  EXPECT_EQ(reactor.origin, block) << "the transaction knows its blocks when first told";
  const KyDbObjectId copy = copyOf(transactionId, line);
  {
    KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForRead);
    EXPECT_EQ(transaction->workSet().size(), 1u) << "the reactor's object is not copied";
    EXPECT_EQ(transaction->secondaryObjects(), KyDbObjectIdArray{reactor.extra});
    // Collects each visited id with its primary flag, in the iterator's order. Primary marks a
    // copy made by the check-out, as against an object a reactor added.
    const auto walk = [&](bool secondaryToo) {
      std::unique_ptr<KyDbLongTransWorkSetIterator> it;
      EXPECT_EQ(transaction->newWorkSetIterator(it, false, secondaryToo), Kymo::eOk);
      std::vector<std::pair<KyDbObjectId, bool>> seen;
      for (it->start(); !it->done(); it->step())
        seen.emplace_back(it->objectId(), it->curObjectIsPrimary());
      return seen;
    };
    EXPECT_EQ(walk(false), (std::vector<std::pair<KyDbObjectId, bool>>{{copy, true}}));
    // With secondary objects included, the copy comes first and the reactor's object after it,
    // flagged false.
    EXPECT_EQ(walk(true),
              (std::vector<std::pair<KyDbObjectId, bool>>{{copy, true}, {reactor.extra, false}}));
  }
  ASSERT_EQ(manager.checkIn(transactionId, errors), Kymo::eOk);
  EXPECT_FALSE(isErased(reactor.extra)) << "only copies go at the check-in";
  EXPECT_EQ(reactor.events, "beginCheckOut endCheckOut beginCheckIn endCheckIn ");
  manager.removeReactor(&reactor);
}

TEST_F(KyApLongTransactionTest, AnAbortDropsTheCopiesAndLeavesTheObjectsAsTheyWere)
{
  const KyDbObjectId block = addBlock("DOOR");
  const KyDbObjectId line = addLine(block, {0, 0, 0}, {1, 0, 0});
  RecordingReactor reactor;
  manager.addReactor(&reactor);
  KyDbObjectId transactionId;
  KyDbIdMapping map;
  ASSERT_EQ(manager.checkOut(transactionId, {line}, modelSpace, map), Kymo::eOk);
  const KyDbObjectId copy = copyOf(transactionId, line);
  // Changes the copy so that the abort has an edit to discard: the line must still end at (1, 0,
  // 0) and not at (9, 0, 0).
  setEnd(copy, {9, 0, 0});
  ASSERT_EQ(manager.abortLongTransaction(transactionId), Kymo::eOk);
  EXPECT_EQ(endOf(line), KyGePoint3d(1, 0, 0));
  EXPECT_TRUE(isErased(copy));
  EXPECT_TRUE(isErased(transactionId));
  EXPECT_TRUE(manager.currentLongTransactionFor(document).isNull());
  // An abort is reported by its own event, with no check-in events around it.
  EXPECT_EQ(reactor.events, "beginCheckOut endCheckOut abort ");
  EXPECT_EQ(manager.abortLongTransaction({}), Kymo::eNullObjectId);
  EXPECT_EQ(manager.abortLongTransaction(transactionId), Kymo::eInvalidInput);
  manager.removeReactor(&reactor);
}

/// Adds an object to the transaction's work set as an editing command does.
Kymo::ErrorStatus addToWorkSet(KyDbObjectId transactionId, KyDbObjectId id)
{
  // Opened for write because the transaction refuses additions while open for read. If the guard
  // could not open it, its status is returned and nothing is dereferenced.
  KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForWrite);
  return transaction ? transaction->addToWorkSet(id) : transaction.status();
}

// An object drawn during the edit is edited with the copies: a copy of it
// joins the block at the check-in, and an abort drops it with the copies.
TEST_F(KyApLongTransactionTest, AnObjectAddedMeanwhileJoinsTheOriginAtCheckIn)
{
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "check-in" : "abort");
    // Both rounds use the same document and the first round's block remains in it, so the second
    // needs another name.
    const KyDbObjectId block = addBlock(save ? "DOOR" : "GATE");
    const KyDbObjectId line = addLine(block, {0, 0, 0}, {1, 0, 0});
    KyDbObjectId transactionId;
    KyDbIdMapping map, errors;
    ASSERT_EQ(manager.checkOut(transactionId, {line}, modelSpace, map), Kymo::eOk);
    const KyDbObjectId drawn = addLine(modelSpace, {0, 5, 0}, {3, 5, 0});
    // This line joins the work set but is erased before the end, so it must not reach the block
    // even when the edit is checked in.
    const KyDbObjectId undone = addLine(modelSpace, {0, 6, 0}, {3, 6, 0});
    ASSERT_EQ(addToWorkSet(transactionId, drawn), Kymo::eOk);
    ASSERT_EQ(addToWorkSet(transactionId, drawn), Kymo::eOk) << "once is enough";
    ASSERT_EQ(addToWorkSet(transactionId, undone), Kymo::eOk);
    {
      KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForRead);
      EXPECT_TRUE(transaction->workSetHas(drawn, true));
      EXPECT_FALSE(transaction->workSetHas(drawn, false)) << "it stands for no other object";
      // Three entries: the copy of the checked-out line, drawn and undone. Adding drawn a second
      // time succeeded without making a fourth.
      EXPECT_EQ(transaction->workSet().size(), 3u);
    }
    // The temporary guard ends with this statement, so the object is closed again before the
    // manager works on the transaction.
    KyDbOpenGuard<KyDbObject>(undone, KyDbOpenMode::eForWrite)->erase();
    ASSERT_EQ(save ? manager.checkIn(transactionId, errors)
                   : manager.abortLongTransaction(transactionId),
              Kymo::eOk);
    // Holds in both rounds: the check-in puts a copy into the block and erases the drawn object,
    // and the abort just erases it.
    EXPECT_TRUE(isErased(drawn));
    std::vector<KyGePoint3d> inBlock;
    KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForRead);
    KyDbIdIterator it = record->newIterator();
    for (it.start(); !it.done(); it.step())
      inBlock.push_back(endOf(it.objectId()));
    // After the check-in the block holds the original line and then the copy of drawn, with ends
    // (1, 0, 0) and (3, 5, 0). The end (3, 6, 0) of undone is in neither list.
    const std::vector<KyGePoint3d> saved = {{1, 0, 0}, {3, 5, 0}}, dropped = {{1, 0, 0}};
    EXPECT_EQ(inBlock, save ? saved : dropped);
  }
}

TEST_F(KyApLongTransactionTest, AddingToTheWorkSetRefusesWhatItCannotTake)
{
  const KyDbObjectId line = addLine(modelSpace, {0, 0, 0}, {1, 0, 0});
  KyDbObjectId transactionId;
  KyDbIdMapping map;
  ASSERT_EQ(manager.checkOut(transactionId, {line}, modelSpace, map), Kymo::eOk);
  KyDbDatabase other;
  KyDbObjectId foreign;
  {
    // The inner scope closes the other database's model space before the foreign id is used.
    KyDbOpenGuard<KyDbBlockTableRecord> space(other.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(foreign, std::make_unique<KyDbLine>()), Kymo::eOk);
  }
  EXPECT_EQ(addToWorkSet(transactionId, KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(addToWorkSet(transactionId, foreign), Kymo::eWrongDatabase);
  {
    KyDbOpenGuard<KyDbLongTransaction> read(transactionId, KyDbOpenMode::eForRead);
    // The line is neither null nor from another database, so the refusal comes from the open mode
    // alone, and the work set keeps its single entry.
    EXPECT_EQ(read->addToWorkSet(line), Kymo::eWasOpenForRead);
    EXPECT_EQ(read->workSet().size(), 1u);
  }
  KyDbLongTransaction inMemory;
  // This transaction was never added to a database, so an object that has one does not match it.
  EXPECT_EQ(inMemory.addToWorkSet(line), Kymo::eWrongDatabase);
  // The refused additions leave the transaction intact, and it can still be aborted.
  ASSERT_EQ(manager.abortLongTransaction(transactionId), Kymo::eOk);
}

} // namespace
