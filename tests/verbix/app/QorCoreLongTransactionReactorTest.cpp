// QorCoreLongTransactionReactorTest.cpp - reference edits seen by the command
// module: the check-out widened by what objects depend on, path containers
// parked while an edit runs and merged or given back their name after it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "KyApLongTransaction.h"
#include "KyDbBlockReference.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "QorCoreLongTransactionReactor.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbBlockRefPath.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorVerbixDrawingTest.h"
#include "QorVerbixServices.h"

namespace {

using Reactor = QorCoreLongTransactionReactor;

/// Asks the module's reactor, from inside each step, whether an edit runs.
class EditWatcher : public KyApLongTransactionReactor {
public:
  // Reads the participants from the drawing that owns the origin block, at the start of the
  // check-in, and keeps a copy to compare once the check-in is over.
  void beginCheckIn(KyDbLongTransaction& transaction) override
  {
    checkedIn = QorCoreServices::instance()
                    ->databaseData(transaction.originBlock().database())
                    ->editParticipants();
  }
  // One digit is added per step, so a whole check-out leaves two: "10" means active at its start
  // and no longer active at its end.
  void beginCheckOut(KyDbLongTransaction&, KyDbObjectIdArray& ids) override
  {
    seen += active();
    checkedOut = ids;
  }
  void endCheckOut(KyDbLongTransaction&) override { seen += active(); }
  static std::string active()
  {
    return QorVerbixServices::instance()->longTransactionReactor()->isEditActive() ? "1" : "0";
  }
  std::string seen;
  KyDbObjectIdArray checkedOut, checkedIn;
};

/// A family module, under the listings module's name, writing down what it is told.
class QorLongEditWatchApp : public QorAppOvx {
public:
  // Registered with the family for the object's lifetime, so a test hears only the edits made
  // while its watcher is in scope.
  QorLongEditWatchApp() : QorAppOvx("QorListingsData40", nullptr, nullptr, "none")
  {
    qorAddApp(this);
  }
  ~QorLongEditWatchApp() override { qorRemoveApp(this); }
  QorLongEditWatchApp(const QorLongEditWatchApp&) = delete;
  QorLongEditWatchApp& operator=(const QorLongEditWatchApp&) = delete;

  void onBeginCheckOut(KyDbDatabase* origin, KyDbDatabase* destination,
                       KyDbObjectIdArray& ids) override
  {
    note("beginCheckOut", origin, destination);
    checkedOut = ids;
  }
  void onEndCheckOut(KyDbDatabase* origin, KyDbDatabase* destination) override
  {
    note("endCheckOut", origin, destination);
  }
  void onBeginCheckIn(KyDbDatabase* origin, KyDbDatabase* destination) override
  {
    note("beginCheckIn", origin, destination);
  }
  void onEndCheckIn(KyDbDatabase* origin, KyDbDatabase* destination) override
  {
    note("endCheckIn", origin, destination);
  }
  void onAbortLongTransaction(KyDbDatabase* origin, KyDbDatabase* destination) override
  {
    note("abort", origin, destination);
  }
  // Ids are appended and never reset, so an entity reported twice would show up twice. checkedOut,
  // in contrast, is replaced at each check-out.
  void onEntityCheckedIn(KyDbEntity* entity) override { checkedIn.push_back(entity->objectId()); }

  std::vector<std::string> heard;
  std::vector<std::pair<KyDbDatabase*, KyDbDatabase*>> drawings;
  KyDbObjectIdArray checkedOut, checkedIn;

private:
  // Both lists get one entry per step, so equal positions belong together until a test clears one
  // of them.
  void note(const char* what, KyDbDatabase* origin, KyDbDatabase* destination)
  {
    heard.emplace_back(what);
    drawings.emplace_back(origin, destination);
  }
};

class QorCoreLongTransactionReactorTest : public QorVerbixDrawingTest {
protected:
  // The line lives inside the block and the reference to the block in model space: tests check out
  // the line and lead paths through the reference.
  void SetUp() override
  {
    QorVerbixDrawingTest::SetUp();
    mBlock = addBlock("DOOR");
    mLine = add(mBlock, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
    mReference =
        add(mDb->modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(), mBlock));
  }
  // Copies go into the model space of the same drawing. The transaction's id is what a later
  // check-in or abort needs; a failed check-out is reported by the EXPECT and the id is returned
  // as it stands.
  KyDbObjectId checkOut(const KyDbObjectIdArray& ids) const
  {
    KyDbObjectId transaction;
    KyDbIdMapping map;
    EXPECT_EQ(manager().checkOut(transaction, ids, mDb->modelSpaceId(), map), Kymo::eOk);
    return transaction;
  }
  static KyApLongTransactionManager& manager() { return *kyapLongTransactionManagerPtr(); }
  // Gets a path or makes one, so the result depends on the container found under its normal name:
  // while that one is parked, the same reference yields a new path.
  KyDbObjectId pathThrough(KyDbObjectId reference) const
  {
    KyDbObjectId path;
    EXPECT_EQ(qorGetOrCreateBlockRefPath(mDb, {QorDbRefId(reference)}, path), Kymo::eOk);
    return path;
  }
  // The last argument lets an erased object be opened; without it the open would fail and the
  // answer would be false for the very objects looked for. An id that can't be opened at all also
  // gives false.
  static bool isErased(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    return object && object->isErased();
  }

  KyDbObjectId mBlock, mLine, mReference;
};

TEST_F(QorCoreLongTransactionReactorTest, ACheckOutWithoutPathsParksNothingAndEndsTheEdit)
{
  EditWatcher watcher;
  // The watcher is a local, so it has to be removed again before it goes out of scope. It is off
  // between the two halves and added once more for the check-in.
  manager().addReactor(&watcher);
  const KyDbObjectId transaction = checkOut({mLine});
  manager().removeReactor(&watcher);
  EXPECT_EQ(watcher.seen, "10") << "on at the start of the check-out, off once it has ended";
  EXPECT_FALSE(QorVerbixServices::instance()->longTransactionReactor()->isEditActive());
  // No path was ever made in this drawing, so there is no container to park and the parked name
  // must not appear.
  EXPECT_FALSE(Reactor::containerExists(mDb, Reactor::kParkedName));
  KyDbObjectId copy;
  {
    // The block closes the transaction before the check-in needs it. The work set pairs each
    // original with its copy, and the copy is the second.
    KyDbOpenGuard<KyDbLongTransaction> opened(transaction, KyDbOpenMode::eForRead);
    copy = opened->workSet().front().second;
  }
  manager().addReactor(&watcher);
  KyDbIdMapping errors;
  EXPECT_EQ(manager().checkIn(transaction, errors), Kymo::eOk);
  manager().removeReactor(&watcher);
  EXPECT_EQ(watcher.checkedIn, (KyDbObjectIdArray{mLine, copy}))
      << "the objects checked out, then the copies coming back";
}

TEST_F(QorCoreLongTransactionReactorTest, TheCheckOutTakesAlongWhatObjectsDependOnOnce)
{
  const KyDbObjectId box = add(mBlock, std::make_unique<QorDbMassElem>());
  KyDbObjectIdArray ids{box};
  // Runs by index and reads the size anew each time, because the call appends to the array being
  // walked. It ends because an id already present is not added again.
  for (std::size_t i = 0; i < ids.size(); ++i)
    Reactor::addReferencedObjects(ids[i], ids);
  ASSERT_GE(ids.size(), 2u);
  bool style = false;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    // It is enough that one of the ids is a style; its place in the array is left open.
    style = style || QorDbMassElemStyle::cast(object.get());
  }
  EXPECT_TRUE(style) << "the element's style comes along";
  const std::size_t closed = ids.size();
  Reactor::addReferencedObjects(box, ids);
  EXPECT_EQ(ids.size(), closed) << "nothing twice";
  Reactor::addReferencedObjects(mLine, ids);
  EXPECT_EQ(ids.size(), closed) << "a plain line depends on nothing";
}

TEST_F(QorCoreLongTransactionReactorTest, AnAbortGivesTheParkedContainerItsNameBack)
{
  const KyDbObjectId path = pathThrough(mReference);
  const KyDbObjectId transaction = checkOut({mLine});
  // Parking is a change of name: the container is found under the parked name and no longer under
  // its own, and the abort reverses this.
  EXPECT_TRUE(Reactor::containerExists(mDb, Reactor::kParkedName));
  EXPECT_FALSE(Reactor::containerExists(mDb, Reactor::kContainerName));
  ASSERT_EQ(manager().abortLongTransaction(transaction), Kymo::eOk);
  EXPECT_TRUE(Reactor::containerExists(mDb, Reactor::kContainerName));
  EXPECT_FALSE(Reactor::containerExists(mDb, Reactor::kParkedName));
  KyDbObjectId found;
  EXPECT_TRUE(qorFindBlockRefPath(mDb, {QorDbRefId(mReference)}, found));
  // The same id as before the edit shows that the old container came back with its contents, and
  // that no path was made afresh.
  EXPECT_EQ(found, path);
}

TEST_F(QorCoreLongTransactionReactorTest, TheCheckInMergesPathsMadeDuringTheEdit)
{
  // A second reference to the same block gives a path that has no equal in the container made
  // during the edit, so the merge meets both cases.
  const KyDbObjectId other =
      add(mDb->modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(5, 0, 0), mBlock));
  const KyDbObjectId old = pathThrough(mReference);
  const KyDbObjectId kept = pathThrough(other);
  const KyDbObjectId transaction = checkOut({mLine});
  // Made while the old container is parked: a new container holds them.
  const KyDbObjectId remade = pathThrough(mReference);
  // A different id proves that the lookup did not reach into the parked container.
  ASSERT_NE(remade, old);
  KyDbIdMapping errors;
  ASSERT_EQ(manager().checkIn(transaction, errors), Kymo::eOk);
  EXPECT_FALSE(Reactor::containerExists(mDb, Reactor::kParkedName)) << "the parked record goes";
  // The merge keeps the new path and drops the old one where both lead through the same reference.
  EXPECT_TRUE(isErased(old)) << "equal to a path of the container";
  QorDictBlockRefPath dictionary(mDb);
  ASSERT_TRUE(dictionary.isValid(false));
  KyDbObjectIdArray paths;
  KyDbOpenGuard<QorDbBlockRefPathDictRec> container(dictionary.containerId(),
                                                    KyDbOpenMode::eForRead);
  ASSERT_TRUE(container);
  container->getPathIds(paths);
  // The new container's own path comes first, then the one moved over: old is dropped for remade,
  // and kept is appended.
  EXPECT_EQ(paths, (KyDbObjectIdArray{remade, kept}));
  KyDbOpenGuard<QorDbBlockRefPath> moved(kept, KyDbOpenMode::eForRead);
  // Being listed is not enough: the moved path must also be owned by the container that now holds
  // it.
  EXPECT_EQ(moved->ownerId(), dictionary.containerId());
}

// No path is made during the edit, so no second container exists and nothing has to be merged; the
// check-in then ends like an abort, with the old name back and the path alive.
TEST_F(QorCoreLongTransactionReactorTest, AParkedContainerAloneTakesItsNameBackAtTheCheckIn)
{
  const KyDbObjectId path = pathThrough(mReference);
  const KyDbObjectId transaction = checkOut({mLine});
  KyDbIdMapping errors;
  ASSERT_EQ(manager().checkIn(transaction, errors), Kymo::eOk);
  EXPECT_TRUE(Reactor::containerExists(mDb, Reactor::kContainerName));
  EXPECT_FALSE(isErased(path));
}

TEST_F(QorCoreLongTransactionReactorTest, ParkingAnswersWhyItCanNot)
{
  EXPECT_EQ(Reactor::parkContainer(nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(Reactor::parkContainer(mDb), Kymo::eNotApplicable) << "no container yet";
  // Called for its side effect: the first path creates the container, so that from here on there
  // is something to park.
  pathThrough(mReference);
  EXPECT_EQ(Reactor::unparkContainer(mDb), Kymo::eNotApplicable) << "nothing parked";
  // Parking and unparking succeed in this order only, each needing the state the other leaves
  // behind.
  EXPECT_EQ(Reactor::parkContainer(mDb), Kymo::eOk);
  EXPECT_EQ(Reactor::unparkContainer(mDb), Kymo::eOk);
}

TEST_F(QorCoreLongTransactionReactorTest, EveryStepIsToldToTheFamilysModules)
{
  QorLongEditWatchApp watch;
  KyDbObjectId transaction = checkOut({mLine});
  KyDbIdMapping errors;
  ASSERT_EQ(manager().checkIn(transaction, errors), Kymo::eOk);
  EXPECT_EQ(watch.heard, (std::vector<std::string>{"beginCheckOut", "endCheckOut", "beginCheckIn",
                                                   "endCheckIn"}));
  // Origin and destination are the same drawing at each step, because the check-out goes from a
  // block into the model space of that one drawing.
  for (const auto& [origin, destination] : watch.drawings) {
    EXPECT_EQ(origin, mDb);
    EXPECT_EQ(destination, mDb);
  }
  EXPECT_EQ(watch.checkedOut, KyDbObjectIdArray{mLine});
  EXPECT_EQ(watch.checkedIn, KyDbObjectIdArray{mLine}) << "each entity of the block, once back";

  // Only the list of steps is emptied, since it is the only one compared after the second edit.
  watch.heard.clear();
  transaction = checkOut({mLine});
  ASSERT_EQ(manager().abortLongTransaction(transaction), Kymo::eOk);
  // An abort takes the place of both check-in steps, and the edit must be over afterwards just as
  // after a check-in.
  EXPECT_EQ(watch.heard, (std::vector<std::string>{"beginCheckOut", "endCheckOut", "abort"}));
  EXPECT_FALSE(QorVerbixServices::instance()->longTransactionReactor()->isEditActive());
}

} // namespace
