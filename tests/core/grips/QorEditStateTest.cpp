// QorEditStateTest.cpp - one edit state per object: attaching, replacing,
// matching factories' states and ending with the host's grip status.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorEditState.h"
#include "QorGrip.h"

namespace {

/// A state that is not a grip state, and counts what it is told.
class QorTestModalState : public QorEditState {
public:
  // The counter is optional and not owned. TearDown() runs after a test's locals are gone, so a
  // test that passes a counter must see its state ended before it returns.
  explicit QorTestModalState(int* detached = nullptr) : mDetached(detached) {}
  // Matches by identity, so neither null nor another instance is the same state.
  bool isSameState(const QorEditState* other) const override { return other == this; }
  // Answering false keeps gripStatus() from ending this state when grip editing is done.
  bool isPlainGripMode(KyDbObjectId, int) const override { return false; }
  void onDetach(KyDbObjectId) override
  {
    if (mDetached)
      ++*mDetached;
  }

private:
  int* mDetached;
};

// The manager is one shared instance that outlives the tests, while each test has its own database
// with two lines.
class QorEditStateTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerModuleClasses(gQorCoreModule, qorCoreAppName()); }
  void SetUp() override
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(first, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
    space->appendKyDbEntity(second,
                            std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(2, 0, 0)));
  }
  // Drops the states left on this drawing's objects while db still exists, so none carries over
  // into the next test.
  void TearDown() override { manager.databaseToBeDestroyed(&db); }
  KyDbDatabase db{true};
  KyDbObjectId first, second;
  QorEditStateManager& manager = QorEditStateManager::instance();
};

TEST_F(QorEditStateTest, ASecondStateOfOneClassIsRefusedAndAnotherClassReplaces)
{
  // A plain pointer, because a successful attachToObject() hands the state over to the manager.
  auto* pick = new QorEditStateGripPick;
  ASSERT_EQ(pick->attachToObject(first), Kymo::eOk);
  auto again = std::make_unique<QorEditStateGripPick>();
  // The move gives the state away only if attach() accepts it; after this refusal the pointer
  // still holds it.
  EXPECT_EQ(manager.attach(first, std::move(again)), Kymo::eEditStateActive);
  EXPECT_EQ(manager.stateFor(first), pick);
  delete again.release(); // refused: still the caller's
  // The active state is replaced here, so pick must not be used from this line on.
  ASSERT_EQ(manager.attach(first, std::make_unique<QorEditStateGripStairTurn>()), Kymo::eOk);
  EXPECT_TRUE(QorEditStateGripStairTurn::cast(manager.stateFor(first)));
}

// A state is told before it goes: replaced by another class, or with its
// drawing; a refused offer leaves the active state untold.
TEST_F(QorEditStateTest, AStateIsToldWhenItIsReplacedOrItsDrawingGoes)
{
  int firstTold = 0, secondTold = 0;
  manager.attach(first, std::make_unique<QorTestModalState>(&firstTold));
  EXPECT_EQ(manager.attach(first, std::make_unique<QorTestModalState>()), Kymo::eEditStateActive);
  EXPECT_EQ(firstTold, 0);
  ASSERT_EQ(manager.attach(first, std::make_unique<QorEditStateGripPick>()), Kymo::eOk);
  EXPECT_EQ(firstTold, 1);
  manager.attach(second, std::make_unique<QorTestModalState>(&secondTold));
  KyDbOpenGuard<KyDbEntity> line(first, KyDbOpenMode::eForRead);
  manager.gripStatus(line.get(), 2);
  EXPECT_NE(manager.stateFor(first), nullptr) << "only grip editing done ends a state";
  // Ends the states of both lines. TearDown() makes the same call again, so it must also work with
  // nothing left to end.
  manager.databaseToBeDestroyed(&db);
  EXPECT_EQ(secondTold, 1);
  EXPECT_EQ(manager.stateFor(first), nullptr);
  EXPECT_EQ(manager.stateFor(second), nullptr);
}

TEST_F(QorEditStateTest, DetachHandsBackOnlyTheActiveState)
{
  auto edge = std::make_unique<QorEditStateGripEdge>();
  QorEditStateGripEdge other;
  // With no state on the object the answer is eNoEditState; with a different one active, as below,
  // it is eInvalidInput.
  EXPECT_EQ(edge->detachFromObject(first), Kymo::eNoEditState);
  // Kept because the move empties edge, while the state itself is needed for detaching.
  QorEditStateGripEdge* active = edge.get();
  manager.attach(first, std::move(edge));
  // Detaching goes by the instance: other has the right class but was never attached, so the
  // active state stays.
  EXPECT_EQ(other.detachFromObject(first), Kymo::eInvalidInput);
  EXPECT_EQ(manager.stateFor(first), active);
  // The manager lets go without deleting, so the pointer has to be taken back or the state leaks.
  EXPECT_EQ(active->detachFromObject(first), Kymo::eOk);
  edge.reset(active); // the caller's again
  EXPECT_EQ(manager.stateFor(first), nullptr);
  EXPECT_EQ(manager.removeState(first), Kymo::eNoEditState);
}

TEST_F(QorEditStateTest, GripsDoneEndPlainStatesOnly)
{
  int told = 0;
  manager.attach(first, std::make_unique<QorEditStateGripPick>());
  manager.attach(second, std::make_unique<QorTestModalState>(&told));
  KyDbOpenGuard<KyDbEntity> a(first, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbEntity> b(second, KyDbOpenMode::eForRead);
  // Status 1 leaves even a plain grip state in place; status 0 is the one that ends it.
  manager.gripStatus(a.get(), 1);
  EXPECT_NE(manager.stateFor(first), nullptr);
  manager.gripStatus(a.get(), 0);
  manager.gripStatus(b.get(), 0);
  EXPECT_EQ(manager.stateFor(first), nullptr);
  EXPECT_NE(manager.stateFor(second), nullptr);
  EXPECT_EQ(told, 0);
  // Unlike the grip status, removeState() ends the modal state too, and tells it.
  EXPECT_EQ(manager.removeState(second), Kymo::eOk);
  EXPECT_EQ(told, 1);
}

TEST_F(QorEditStateTest, StatesMatchByTheirRules)
{
  // The relation is not symmetric: all matches pick, but pick does not match all. A null state is
  // accepted by all and pick and refused by edge, and all stops short of the modal state, which is
  // no grip state.
  const QorEditStateGripAll all;
  const QorEditStateGripPick pick;
  const QorEditStateGripEdge edge;
  const QorEditStateGripTrimPlane trim;
  const QorTestModalState modal;
  EXPECT_TRUE(all.isSameState(nullptr));
  EXPECT_TRUE(all.isSameState(&edge));
  EXPECT_FALSE(all.isSameState(&modal));
  EXPECT_TRUE(pick.isSameState(nullptr));
  const QorEditStateGripPick otherPick;
  EXPECT_TRUE(pick.isSameState(&otherPick));
  EXPECT_FALSE(pick.isSameState(&edge));
  EXPECT_FALSE(pick.isSameState(&all));
  EXPECT_TRUE(all.isSameState(&pick));
  EXPECT_FALSE(edge.isSameState(nullptr));
  EXPECT_TRUE(edge.isSameState(&edge));
  EXPECT_FALSE(edge.isSameState(&trim));
}

/// Counts its own deletion.
class QorCountedPick : public QorEditStateGripPick {
public:
  explicit QorCountedPick(int& gone) : mGone(gone) {}
  // The base destructor is virtual, so deletion through a base pointer is counted too.
  ~QorCountedPick() override { ++mGone; }

private:
  int& mGone;
};

// A grip makes a state its entity's active one and takes it off again; a
// state the entity refuses is deleted by the grip.
TEST_F(QorEditStateTest, AGripAttachesAndDetachesItsEntitysState)
{
  KyDbOpenGuard<KyDbEntity> line(first, KyDbOpenMode::eForRead);
  QorGrip grip(nullptr, line.get());
  // Attaching null succeeds without creating a state, which leaves nothing to detach.
  EXPECT_EQ(grip.attachEditState(nullptr), Kymo::eOk);
  EXPECT_EQ(manager.stateFor(first), nullptr);
  EXPECT_EQ(grip.detachEditState(), Kymo::eNoEditState);
  int gone = 0;
  auto* active = new QorCountedPick(gone);
  ASSERT_EQ(grip.attachEditState(active), Kymo::eOk);
  EXPECT_EQ(manager.stateFor(first), active);
  // The grip takes ownership whatever the outcome, whereas manager.attach() leaves a refused state
  // with its caller.
  EXPECT_EQ(grip.attachEditState(new QorCountedPick(gone)), Kymo::eEditStateActive);
  EXPECT_EQ(gone, 1) << "the refused state is deleted";
  EXPECT_EQ(manager.stateFor(first), active);
  // This detach deletes the state, taking the count from 1 to 2, whereas detachFromObject() hands
  // it back.
  EXPECT_EQ(grip.detachEditState(), Kymo::eOk);
  EXPECT_EQ(manager.stateFor(first), nullptr);
  EXPECT_EQ(gone, 2);
}

TEST_F(QorEditStateTest, DestroyingADrawingEndsExactlyItsStates)
{
  KyDbDatabase other(true);
  KyDbObjectId elsewhere;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(other.modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(elsewhere, std::make_unique<KyDbLine>());
  }
  manager.attach(first, std::make_unique<QorEditStateGripPick>());
  manager.attach(elsewhere, std::make_unique<QorEditStateGripPick>());
  // The manager must tell by the object which drawing a state belongs to, as both states are of
  // one class.
  manager.databaseToBeDestroyed(&other);
  EXPECT_EQ(manager.stateFor(elsewhere), nullptr);
  EXPECT_NE(manager.stateFor(first), nullptr);
}

} // namespace
