// QorDocumentLockTest.cpp - the document write lock gives back exactly what it
// took: locks, the current document and the working database.
#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorDocumentLock.h"
#include "QorVerbixModuleTest.h"

namespace {

/// Refuses every lock while armed.
class Refuser : public KyApDocManagerReactor {
public:
  // The manager announces the change of lock before making it. The veto inside this call makes the
  // pending request fail, which the guard then reports as eLockRefused.
  void documentLockModeWillChange(KyApDocument*, KyAp::DocLockMode, KyAp::DocLockMode,
                                  KyAp::DocLockMode, const char*) override
  {
    if (armed)
      veto();
  }
  bool armed = true;
};

// Two open documents with the second one current. Most tests work on the first, so locking it,
// making it current and switching back can each be told apart from doing nothing.
class QorDocumentLockTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    mFirst = documents()->newDocument();
    mSecond = documents()->newDocument(); // current
    // Drops what loading and opening printed, so a later take returns only what the test itself
    // caused.
    mOutput.take();
  }
  void TearDown() override
  {
    // The manager outlives the fixture that holds mRefuser, so the reactor must be off its list
    // before the member is destroyed. It goes before closeAll as well, while it may still be
    // armed.
    documents()->removeReactor(&mRefuser);
    documents()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  static KyApDocManager* documents() { return kyDocManagerPtr(); }
  // The lock mode is a set of bits, and only the write bit counts here.
  static bool locked(KyApDocument* doc) { return doc->lockMode() & KyAp::kWrite; }
  static KyDbDatabase* working() { return hostApplicationServices()->workingDatabase(); }

  KyApDocument* mFirst = nullptr;
  KyApDocument* mSecond = nullptr;
  Refuser mRefuser;
};

TEST_F(QorDocumentLockTest, NestedLocksGiveBackOnlyTheirOwn)
{
  {
    // One guard is built from the database and the inner one from the document. Both lead to the
    // same document, which is why the inner one finds it already locked.
    QorDocLockWrite outer(mFirst->database());
    ASSERT_EQ(outer.lock(false), Kymo::eOk);
    EXPECT_TRUE(outer.isLocked());
    {
      QorDocLockWrite inner(mFirst);
      // A document already locked for writing counts as success, but the guard does not become the
      // owner of that lock.
      ASSERT_EQ(inner.lock(false), Kymo::eOk);
      EXPECT_FALSE(inner.isLocked()); // somebody else's lock
    }
    EXPECT_TRUE(locked(mFirst));
  }
  EXPECT_FALSE(locked(mFirst));
  // A lock the guard did not take outlives it.
  ASSERT_EQ(documents()->lockDocument(mFirst), Kymo::eOk);
  {
    QorDocLockWrite guard(mFirst);
    EXPECT_EQ(guard.lock(true), Kymo::eOk);
  }
  EXPECT_TRUE(locked(mFirst));
}

TEST_F(QorDocumentLockTest, LockingAnotherDrawingFirstGivesBackTheLockOnTheOne)
{
  QorDocLockWrite guard(mFirst);
  ASSERT_EQ(guard.lock(false), Kymo::eOk);
  ASSERT_EQ(guard.lockDatabase(mFirst->database(), false), Kymo::eOk); // the same: only locks
  EXPECT_TRUE(locked(mFirst));
  // A guard serves one drawing at a time. Turning to another gives back its lock on the first
  // before the new one is taken.
  ASSERT_EQ(guard.lockDatabase(mSecond->database(), false), Kymo::eOk);
  EXPECT_FALSE(locked(mFirst));
  EXPECT_TRUE(locked(mSecond));
  ASSERT_EQ(guard.lock(mFirst, false), Kymo::eOk);
  EXPECT_TRUE(locked(mFirst));
  EXPECT_FALSE(locked(mSecond));
  EXPECT_EQ(guard.database(), mFirst->database());
}

TEST_F(QorDocumentLockTest, MakingADocumentCurrentIsUndoneAtTheEnd)
{
  {
    QorDocLockWrite guard(mFirst->database());
    ASSERT_EQ(guard.makeCurrent(false), Kymo::eOk);
    EXPECT_EQ(documents()->curDocument(), mFirst);
    EXPECT_TRUE(locked(mFirst));
    EXPECT_EQ(guard.restore(), Kymo::eOk); // gives back the lock, keeps the document current
    EXPECT_FALSE(locked(mFirst));
    EXPECT_EQ(documents()->curDocument(), mFirst);
  }
  // restore gave back only the lock. The switch of the current document is undone later, when the
  // guard is destroyed.
  EXPECT_EQ(documents()->curDocument(), mSecond);
  EXPECT_FALSE(locked(mFirst));
}

TEST_F(QorDocumentLockTest, TheCurrentDocumentIsOnlyLocked)
{
  {
    QorDocLockWrite guard;
    ASSERT_EQ(guard.makeCurrent(mSecond, false), Kymo::eOk);
    EXPECT_TRUE(guard.isLocked());
    // The document was current already, so the guard has a lock to give back but no switch to
    // undo.
    EXPECT_FALSE(guard.isMadeCurrent());
    // Another drawing: the lock on the current one is given back first.
    ASSERT_EQ(guard.makeCurrent(mFirst->database(), false), Kymo::eOk);
    EXPECT_FALSE(locked(mSecond));
    EXPECT_EQ(documents()->curDocument(), mFirst);
  }
  EXPECT_EQ(documents()->curDocument(), mSecond);
  EXPECT_FALSE(locked(mFirst));
}

TEST_F(QorDocumentLockTest, ADrawingOfNoDocumentBecomesTheWorkingDatabaseForAWhile)
{
  KyDbDatabase loose;
  KyDbDatabase* before = working();
  {
    QorDocLockWrite guard(&loose);
    // A drawing without a document has nothing to lock. The call succeeds and leaves the working
    // database alone; that changes only with makeCurrent.
    EXPECT_EQ(guard.lock(true), Kymo::eOk);
    EXPECT_EQ(working(), before);
    ASSERT_EQ(guard.makeCurrent(false), Kymo::eOk);
    EXPECT_EQ(working(), &loose);
  }
  EXPECT_EQ(working(), before);
  {
    QorDocLockWrite guard(&loose);
    ASSERT_EQ(guard.makeCurrent(false), Kymo::eOk);
    EXPECT_EQ(guard.restore(), Kymo::eOk);
    // For a drawing without a document, restore puts the working database back at once. With a
    // document, the current one would have stayed until the guard's end.
    EXPECT_EQ(working(), before);
    documents()->setCurDocument(mFirst); // the guard switches back nothing it no longer holds
  }
  EXPECT_EQ(working(), mFirst->database());
}

TEST_F(QorDocumentLockTest, ARefusedLockIsReportedAndLeavesEverythingAsItWas)
{
  // Added only now, so the set-up above was not refused.
  documents()->addReactor(&mRefuser);
  {
    QorDocLockWrite guard(mFirst);
    EXPECT_EQ(guard.lock(false), Kymo::eLockRefused);
    EXPECT_NE(mOutput.take().find("could not be locked"), std::string::npos);
    EXPECT_FALSE(guard.isLocked());
    // The lock comes before the switch. When it is refused, the current document is not touched
    // and there is nothing to undo at the end.
    EXPECT_EQ(guard.makeCurrent(false), Kymo::eLockRefused);
    EXPECT_EQ(mOutput.take(), ""); // making current fails quietly
    EXPECT_EQ(documents()->curDocument(), mSecond);
    EXPECT_FALSE(guard.isMadeCurrent());
  }
  EXPECT_EQ(documents()->curDocument(), mSecond);
  EXPECT_FALSE(locked(mFirst));
}

TEST_F(QorDocumentLockTest, AFailedReleaseKeepsTheLockAndHoldsOnToTheDrawing)
{
  QorDocLockWrite guard(mFirst);
  ASSERT_EQ(guard.lock(false), Kymo::eOk);
  // Somebody else gave the lock back under the guard: its own release fails.
  ASSERT_EQ(documents()->unlockDocument(mFirst), Kymo::eOk);
  // The guard has to release the first drawing before it turns to the second. The failed release
  // is returned to the caller, and the second drawing is not locked at all.
  EXPECT_EQ(guard.lockDatabase(mSecond->database(), false), Kymo::eNotApplicable);
  EXPECT_EQ(guard.document(), mFirst);
  // isLocked tells what the guard has on record, not the state of the document, whose lock is
  // already gone here.
  EXPECT_TRUE(guard.isLocked());
  EXPECT_FALSE(locked(mSecond));
}

TEST_F(QorDocumentLockTest, ADocumentLockedByAnotherIsMadeCurrentWithoutTakingItsLock)
{
  ASSERT_EQ(documents()->lockDocument(mFirst), Kymo::eOk);
  {
    QorDocLockWrite guard(mFirst);
    ASSERT_EQ(guard.makeCurrent(false), Kymo::eOk);
    // The two states are independent: this guard has a switch to undo at its end but no lock to
    // give back.
    EXPECT_FALSE(guard.isLocked());
    EXPECT_TRUE(guard.isMadeCurrent());
    EXPECT_EQ(documents()->curDocument(), mFirst);
  }
  EXPECT_EQ(documents()->curDocument(), mSecond);
  EXPECT_TRUE(locked(mFirst)) << "the other holder's lock stays";
  // Succeeds only because the lock is still held, and releases it before the documents are closed.
  EXPECT_EQ(documents()->unlockDocument(mFirst), Kymo::eOk);
}

} // namespace
