// QorXrefEditLockTest.cpp - external references edited in place under the
// lock file beside their drawing: saved back, discarded or let go, foreign
// and damaged lock files refused with their message, and the set of locks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbDrawingPreview.h"
#include "KyDbLine.h"
#include "KyDbSaveVersion.h"
#include "KyDbSymbolTable.h"
#include "KyDbTestUtil.h"
#include "KyDbTransactionManager.h"
#include "KyErrorStatus.h"
#include "KyWinDriver.h"
#include "QorEdVars.h"
#include "QorObjRelGraph.h"
#include "QorPanelsModuleTest.h"
#include "QorXrefEditLock.h"

namespace {

// The line's end before and after an edit. Both differ from the -1 that the helpers below return
// when there is no line to read, so a failed read can't pass for either state.
constexpr double kDrawnEndX = 1.0;
constexpr double kEditedEndX = 7.0;

/// The end x of the only line in a drawing's model space; -1 for none.
double xrefLineEndX(KyDbObjectId modelSpace)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(modelSpace, KyDbOpenMode::eForRead);
  if (!space)
    return -1;
  // Stops at the first line met; entities of other kinds fail to open as a line and are passed
  // over.
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbLine> line(it.objectId(), KyDbOpenMode::eForRead); line)
      return line->endPoint().x;
  return -1;
}

double xrefLineEndXInFile(const std::string& path)
{
  // Reads the file into a database of its own, so the answer is what stands on disk and not what
  // the host drawing has loaded. A file that can't be read gives -1, just as a drawing without a
  // line does.
  KyDbDatabase file(false);
  return file.readDrawingFile(path) == Kymo::eOk ? xrefLineEndX(file.modelSpaceId()) : -1;
}

/// A drawing "wall.qdf" with one line, referenced by the current drawing.
class QorXrefEditLockTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyDbDatabase wall(true);
    KyDbOpenGuard<KyDbBlockTableRecord> space(wall.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId line;
    ASSERT_EQ(
        space->appendKyDbEntity(
            line, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(kDrawnEndX, 0, 0))),
        Kymo::eOk);
    // The model space is closed first, so that the drawing is saved with no block still open for
    // writing.
    space.close();
    ASSERT_EQ(wall.saveAs(wallPath()), Kymo::eOk);
    ASSERT_EQ(host().attachXref(mBlock, wallPath(), "wall"), Kymo::eOk);
    // Throws away what attaching printed, so that a test can later compare the output with an
    // empty string.
    mOutput.take();
  }
  void TearDown() override
  {
    // boxShown() queues an answer even for calls that turn out to show no box, so the driver is
    // reset before the next test.
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  KyDbDatabase& host() const { return *mDocument->database(); }
  std::string wallPath() const { return mFolder.path("wall.qdf"); }
  std::string lockPath() const { return mFolder.path("wall.QDL"); }
  /// The end x of the line as the reference shows it in the host drawing.
  double shownEndX() const { return xrefLineEndX(mBlock); }
  /// Moves the line's end in the drawing the lock holds.
  static void editLine(const QorXrefEditLock& lock)
  {
    // Takes the first entity of the model space to be the line, as SetUp made it. The lock must
    // hold a drawing, since its database is used unchecked. Both guards close when the function
    // returns, before the caller saves or discards.
    KyDbOpenGuard<KyDbBlockTableRecord> space(lock.xrefDatabase()->modelSpaceId(),
                                              KyDbOpenMode::eForRead);
    KyDbIdIterator it = space->newIterator();
    KyDbOpenGuard<KyDbLine> line(it.objectId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->setEndPoint(KyGePoint3d(kEditedEndX, 0, 0)), Kymo::eOk);
  }
  /// What a warning box said while `run` ran, answered with OK.
  static std::string boxShown(const std::function<void()>& run)
  {
    // The answer is queued before the call, because a box shown during it has to find one waiting.
    // The driver prints the box to standard output, so the returned text is everything printed
    // there meanwhile, and contains "message box" if one was shown.
    KyWinDriver::instance().queue({"answer", "ok"});
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
  }
  void writeLockFile(const std::string& text) const
  {
    // Binary mode and a std::string keep the bytes as given, including a null byte in the middle
    // of the text.
    std::ofstream(lockPath(), std::ios::binary) << text;
  }

  KyDbTempFile mFolder{"xref-edit-lock"};
  // The block in the host drawing that stands for the referenced file; attachXref() fills it in.
  KyDbObjectId mBlock;
};

// One way to end a held lock. The function gets the owning pointer by reference so that a case can
// destroy the lock instead of calling it.
struct XrefEndCase {
  const char* name;
  std::function<void(std::unique_ptr<QorXrefEditLock>&)> end;
  int result;
  double endXAfter; // in the file and as the reference shows it
};

class QorXrefEditLockEnd : public QorXrefEditLockTest,
                           public ::testing::WithParamInterface<XrefEndCase> {};

TEST_P(QorXrefEditLockEnd, TheFileAndTheReferenceShowTheSameAndTheLockFileGoes)
{
  auto lock = std::make_unique<QorXrefEditLock>(mBlock);
  ASSERT_EQ(lock->lock(), kQorXrefDone) << mOutput.take();
  ASSERT_TRUE(std::filesystem::exists(lockPath()));
  std::string user, time;
  // The owner is read from the lock file beside the drawing, so a lock held by this very process
  // is reported too.
  EXPECT_TRUE(QorXrefEditLock::readLockOwner(wallPath(), user, time)) << "our own lock file";
  editLine(*lock);
  GetParam().end(lock);
  // The case that lets the lock go leaves a null pointer here. In the other cases the lock still
  // exists, and its database is now the one loaded again after the end.
  if (lock) {
    EXPECT_EQ(xrefLineEndX(lock->xrefDatabase()->modelSpaceId()), GetParam().endXAfter)
        << "the drawing the reference shows now";
  }
  EXPECT_FALSE(std::filesystem::exists(lockPath()));
  // The edit was made in memory only, so the file tells whether it was written and the reference
  // tells whether the file was loaded again: 7 in both after a save, 1 in both otherwise.
  EXPECT_EQ(xrefLineEndXInFile(wallPath()), GetParam().endXAfter);
  EXPECT_EQ(shownEndX(), GetParam().endXAfter);
  EXPECT_EQ(mOutput.take(), "");
}

// Destroying a lock while it is held counts as a discard: the line is back at 1 and the lock file
// is gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorXrefEditLockEnd,
    ::testing::Values(
        XrefEndCase{"savedBack", [](auto& lock) { EXPECT_EQ(lock->save(), kQorXrefDone); }, 0,
                    kEditedEndX},
        XrefEndCase{"discarded", [](auto& lock) { EXPECT_EQ(lock->discard(), kQorXrefDone); }, 0,
                    kDrawnEndX},
        XrefEndCase{"letGoWhileHeld", [](auto& lock) { lock.reset(); }, 0, kDrawnEndX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorXrefEditLockTest, ASavedEditIsThereWhenTheHostDrawingIsReopened)
{
  {
    QorXrefEditLock lock(mBlock);
    ASSERT_EQ(lock.lock(), kQorXrefDone);
    editLine(lock);
    ASSERT_EQ(lock.save(), kQorXrefDone);
  }
  const std::string planPath = mFolder.path("plan.qdf");
  // The lock has gone out of scope by now, so the host drawing is written with no edit in
  // progress.
  ASSERT_EQ(host().saveAs(planPath), Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDrawingFile(planPath), Kymo::eOk);
  KyDbObjectId block = lookUp(reopened.blockTableId(), "wall");
  // Loading the reference into the reopened drawing makes the line come from the wall's file, not
  // from anything the first host drawing still has in memory.
  ASSERT_EQ(reopened.reloadXrefs({block}), Kymo::eOk);
  EXPECT_EQ(xrefLineEndX(block), kEditedEndX);
}

// Declared early because the cases hold functions that take the fixture by reference, while the
// fixture needs the complete case type as its parameter.
class QorXrefEditLockRefused;

// One obstacle to locking. arrange puts it in place after the fixture has loaded the reference;
// box is a part of the expected warning, and namesPath says whether the drawing's path must appear
// in it.
struct XrefRefusalCase {
  const char* name;
  std::function<void(QorXrefEditLockRefused&)> arrange;
  std::string box; // the warning shown
  bool namesPath;
};

// The using declarations make these protected members public, so that the case functions, which
// are not members, can reach them.
class QorXrefEditLockRefused : public QorXrefEditLockTest,
                               public ::testing::WithParamInterface<XrefRefusalCase> {
public:
  using QorXrefEditLockTest::host;
  using QorXrefEditLockTest::lockPath;
  using QorXrefEditLockTest::wallPath;
  using QorXrefEditLockTest::writeLockFile;
  KyDbObjectId block() const { return mBlock; }
};

std::vector<XrefRefusalCase> xrefRefusalCases()
{
  // The text is captured by value because the returned function runs long after this call has
  // ended.
  auto lockText = [](const std::string& text) {
    return [text](QorXrefEditLockRefused& t) { t.writeLockFile(text); };
  };
  const std::string unlockable = "can't be locked for editing.";
  // The blanks around the first owner's name are expected to be trimmed in the warning. For the
  // size cases, the two lines take 6 + 17 = 23 bytes, so 1000 blanks make 1023 and are still read,
  // while 1001 make 1024 and are refused. The text with a null byte is given its length, 17,
  // because a plain literal would end at the null.
  return {
      {"anotherUsersLock", lockText(" alice \n2026-12-01 10:00\n"),
       "is locked for editing by alice since 2026-12-01 10:00.", true},
      {"aLockWithOneLine", lockText("alice\n"), unlockable, true},
      {"aLockWithABlankTime", lockText("alice\n   \nmore\n"), unlockable, true},
      {"aLockPastItsSizeBound", lockText("alice\n2026-12-01 10:00\n" + std::string(1100, ' ')),
       unlockable, true},
      // The bound is 1,023 bytes: a lock of that size is read, one byte more is not.
      {"aLockOfTheMostBytesRead", lockText("alice\n2026-12-01 10:00\n" + std::string(1000, ' ')),
       "is locked for editing by alice since 2026-12-01 10:00.", true},
      {"aLockOneBytePastTheBound", lockText("alice\n2026-12-01 10:00\n" + std::string(1001, ' ')),
       unlockable, true},
      {"aLockWithANulByte", lockText(std::string("al\0ce\n2026-12-01\n", 17)), unlockable, true},
      {"aLockWithControlCharacters", lockText("al\x1b[2Jce\n2026-12-01\n"), unlockable, true},
      {"aFolderWhereTheLockGoes",
       [](QorXrefEditLockRefused& t) { std::filesystem::create_directory(t.lockPath()); },
       unlockable, true},
      {"aFileChangedSinceItWasLoaded",
       [](QorXrefEditLockRefused& t) {
         // Puts another drawing in the place of the one loaded, so that the file no longer matches
         // what the host has in memory.
         KyDbDatabase other(true);
         ASSERT_EQ(other.saveAs(t.wallPath()), Kymo::eOk);
       },
       "changed on disk since it was loaded", true},
  };
}

TEST_P(QorXrefEditLockRefused, TheLockIsRefusedWithItsMessageAndTheDrawingKept)
{
  GetParam().arrange(*this);
  // True for a folder at that path as well. The text is therefore compared only for a regular
  // file, while existence is compared in every case.
  const bool hadLockFile = std::filesystem::exists(lockPath());
  const std::string lockBefore =
      std::filesystem::is_regular_file(lockPath()) ? readText(lockPath()) : "";
  const std::string fileBefore = readText(wallPath());
  QorXrefEditLock lock(mBlock);
  int result = -1;
  const std::string box = boxShown([&] { result = lock.lock(); });
  EXPECT_EQ(result, kQorXrefFailed);
  EXPECT_NE(box.find(GetParam().box), std::string::npos) << box;
  EXPECT_EQ(box.find(wallPath()) != std::string::npos, GetParam().namesPath) << box;
  EXPECT_FALSE(lock.isLocked());
  // Checks both directions: an obstacle that was there is still there, and where none was, the
  // refused attempt left no lock file of its own.
  EXPECT_EQ(std::filesystem::exists(lockPath()), hadLockFile);
  if (std::filesystem::is_regular_file(lockPath())) {
    EXPECT_EQ(readText(lockPath()), lockBefore) << "another's lock file is never touched";
  }
  EXPECT_EQ(readText(wallPath()), fileBefore);
  // lock() normally leaves a transaction open in the host drawing. One left behind by a refusal
  // would have no lock to end it.
  EXPECT_EQ(host().transactionManager()->numActiveTransactions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorXrefEditLockRefused, ::testing::ValuesIn(xrefRefusalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorXrefEditLockTest, AReferenceUnloadedAndLoadedAgainIsLockedAsItIsNow)
{
  QorXrefEditLock lock(mBlock);
  // The block was handed over before the reference is loaded anew. The lock has to look the
  // drawing up when lock() is called, or it would hold the one from before.
  ASSERT_EQ(host().unloadXrefs({mBlock}), Kymo::eOk);
  ASSERT_EQ(host().reloadXrefs({mBlock}), Kymo::eOk);
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  EXPECT_EQ(lock.xrefDatabase(),
            KyDbOpenGuard<KyDbBlockTableRecord>(mBlock, KyDbOpenMode::eForRead)->xrefDatabase());
  editLine(lock);
  EXPECT_EQ(lock.save(), kQorXrefDone);
  EXPECT_EQ(xrefLineEndXInFile(wallPath()), kEditedEndX);
}

TEST_F(QorXrefEditLockTest, TheBlockIsSetOnlyToABlockAndNotWhileLocked)
{
  QorXrefEditLock lock;
  // setBlock() answers 1 for an id that is null or not a block, 0 when it takes the block, and 2
  // while the lock is held. The model space used further down is a real block, so only the held
  // lock can explain that refusal.
  EXPECT_EQ(lock.setBlock({}), 1);
  EXPECT_EQ(lock.setBlock(host().layerZero()), 1);
  EXPECT_EQ(lock.lock(), kQorXrefNothing) << "no block";
  EXPECT_EQ(lock.save(), kQorXrefNothing);
  EXPECT_EQ(lock.discard(), kQorXrefNothing);
  EXPECT_EQ(lock.setBlock(mBlock), 0);
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  EXPECT_EQ(lock.lock(), kQorXrefNothing) << "locked already";
  EXPECT_EQ(lock.setBlock(host().modelSpaceId()), 2);
  EXPECT_EQ(lock.blockId(), mBlock);
}

// What the host drawing changed while the lock was held belongs to the
// lock's transaction: kept with a save, dropped with a discard.
TEST_F(QorXrefEditLockTest, TheHostDrawingsChangesFollowTheLocksEnd)
{
  for (const bool saving : {true, false}) {
    SCOPED_TRACE(saving ? "save" : "discard");
    // Each round has its own lock, taken before the marker is added, so that the addition falls
    // inside the transaction the lock opened.
    QorXrefEditLock lock(mBlock);
    ASSERT_EQ(lock.lock(), kQorXrefDone);
    KyDbOpenGuard<KyDbBlockTableRecord> space(host().modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId marker;
    ASSERT_EQ(space->appendKyDbEntity(
                  marker, std::make_unique<KyDbBlockReference>(KyGePoint3d(1, 1, 0), mBlock)),
              Kymo::eOk);
    space.close();
    EXPECT_EQ(saving ? lock.save() : lock.discard(), kQorXrefDone);
    // The marker opens without error only if its creation was kept. After the discard the open
    // must fail, which makes the comparison false and equal to saving.
    EXPECT_EQ(KyDbOpenGuard<KyDbEntity>(marker, KyDbOpenMode::eForRead).status() == Kymo::eOk,
              saving);
  }
}

TEST_F(QorXrefEditLockTest, WithoutTransactionTheHostDrawingIsLeftAlone)
{
  QorXrefEditLock lock(mBlock);
  // Has to be chosen before lock(): the same setter is ignored while the lock is held, as the
  // second call shows.
  lock.setUseTransaction(false);
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  EXPECT_EQ(host().transactionManager()->numActiveTransactions(), 0);
  lock.setUseTransaction(true);
  EXPECT_FALSE(lock.useTransaction()) << "not switched while locked";
  EXPECT_EQ(lock.discard(), kQorXrefDone);
}

TEST_F(QorXrefEditLockTest, ASaveThatFailsKeepsTheLockAndTheEdit)
{
  QorXrefEditLock lock(mBlock);
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  editLine(lock);
  // A file that may only be read makes the save fail without any change to the drawing in memory.
  // The permission is given back before the checks, because the second save needs it.
  std::filesystem::permissions(wallPath(), std::filesystem::perms::owner_read);
  int result = -1;
  const std::string box = boxShown([&] { result = lock.save(); });
  std::filesystem::permissions(wallPath(), std::filesystem::perms::owner_all);
  EXPECT_EQ(result, kQorXrefFailed);
  EXPECT_NE(box.find("could not be saved"), std::string::npos) << box;
  EXPECT_TRUE(lock.isLocked());
  EXPECT_TRUE(std::filesystem::exists(lockPath()));
  EXPECT_EQ(xrefLineEndXInFile(wallPath()), kDrawnEndX);
  // No edit is made in between, so the 7 found in the file afterwards proves that the failed save
  // kept the edit in the locked drawing.
  EXPECT_EQ(lock.save(), kQorXrefDone) << "saved once the file may be written";
  EXPECT_EQ(xrefLineEndXInFile(wallPath()), kEditedEndX);
}

// The release statuses this host gives are met above (a save that fails, a
// reload that fails); the others come only from hosts that report more.
struct XrefReleaseCase {
  const char* name;
  // What the call itself returned. The next field is the status it reported separately; the two
  // can disagree, and the cases cover that.
  Kymo::ErrorStatus call;
  int status;
  bool saving;
  int result;
  const char* box; // the warning shown; empty for none
};

class QorXrefReleaseResults : public QorXrefEditLockTest,
                              public ::testing::WithParamInterface<XrefReleaseCase> {};

TEST_P(QorXrefReleaseResults, EachStatusGivesItsResultAndWarning)
{
  const XrefReleaseCase& c = GetParam();
  int result = -1;
  const std::string box =
      boxShown([&] { result = qorXrefReleaseResult(c.call, c.status, c.saving); });
  EXPECT_EQ(result, c.result);
  // An empty text means that no box may appear at all, which is checked by the absence of the
  // driver's "message box" line.
  if (*c.box)
    EXPECT_NE(box.find(c.box), std::string::npos) << box;
  else
    EXPECT_EQ(box.find("message box"), std::string::npos) << box;
}

constexpr const char* kNotSavedBox = "could not be saved into its drawing";

// A failed call outweighs a status that says done, even for a discard. A reload that fails has one
// result in both directions but warns only after a save. A status with no meaning here, such as 9,
// becomes a plain failure without a warning, while 3 is passed on under its own result.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorXrefReleaseResults,
    ::testing::Values(
        XrefReleaseCase{"given", Kymo::eOk, kKyEdXrefLockDone, true, kQorXrefDone, ""},
        XrefReleaseCase{"aFailedCallSayingDone", Kymo::eInvalidInput, kKyEdXrefLockDone, true,
                        kQorXrefFailed, kNotSavedBox},
        XrefReleaseCase{"aFailedCallDiscarding", Kymo::eInvalidInput, kKyEdXrefLockDone, false,
                        kQorXrefFailed, kNotSavedBox},
        XrefReleaseCase{"refused", Kymo::eOk, kKyEdXrefLockFailed, true, kQorXrefFailed,
                        kNotSavedBox},
        XrefReleaseCase{"notHeld", Kymo::eOk, kKyEdXrefLockNotHeld, true, kQorXrefNothing, ""},
        XrefReleaseCase{"statusThreePassedOn", Kymo::eOk, 3, true, kQorXrefHostStatus3, ""},
        XrefReleaseCase{"savedButNotLoaded", Kymo::eOk, kKyEdXrefReloadFailed, true,
                        kQorXrefReloadFailed, "could not be loaded again"},
        XrefReleaseCase{"discardedButNotLoaded", Kymo::eOk, kKyEdXrefReloadFailed, false,
                        kQorXrefReloadFailed, ""},
        XrefReleaseCase{"anUnknownStatus", Kymo::eOk, 9, true, kQorXrefFailed, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Declared early for the same reason as the refusal fixture: case and fixture need each other.
class QorXrefEditLockOlder;

struct XrefOlderCase {
  const char* name;
  std::function<void(QorXrefEditLockOlder&)> arrange;
  const char* answer; // to the question; null when none is asked
  int result;
};

/// The referenced drawing saved for an older drawing version and loaded again.
class QorXrefEditLockOlder : public QorXrefEditLockTest,
                             public ::testing::WithParamInterface<XrefOlderCase> {
public:
  void SetUp() override
  {
    QorXrefEditLockTest::SetUp();
    KyDbDatabase wall(false);
    ASSERT_EQ(wall.readDrawingFile(wallPath()), Kymo::eOk);
    ASSERT_EQ(kydbSaveAs(wall, wallPath(), true, 21), Kymo::eOk) << wall.lastFileMessage();
    // Rewriting the file doesn't change what the host has loaded. The reload makes the reference
    // hold the older drawing, which is what the lock examines.
    ASSERT_EQ(host().reloadXrefs({mBlock}), Kymo::eOk);
  }
  KyDbDatabase& shown() const
  {
    // The guard closes at the end of the statement; the database outlives it, because the
    // reference keeps it loaded.
    return *KyDbOpenGuard<KyDbBlockTableRecord>(mBlock, KyDbOpenMode::eForRead)->xrefDatabase();
  }
  using QorXrefEditLockTest::wallPath;
};

TEST_P(QorXrefEditLockOlder, TheUserIsAskedBeforeTheDrawingIsLocked)
{
  GetParam().arrange(*this);
  QorXrefEditLock lock(mBlock);
  // An answer is queued only where a question is expected.
  if (GetParam().answer)
    KyWinDriver::instance().queue({"answer", GetParam().answer});
  testing::internal::CaptureStdout();
  const int result = lock.lock();
  const std::string shownText = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, GetParam().result);
  EXPECT_EQ(shownText.find("was saved for an older drawing version") != std::string::npos,
            GetParam().answer != nullptr)
      << shownText;
  if (GetParam().answer) {
    EXPECT_NE(shownText.find(wallPath()), std::string::npos) << shownText;
  }
  // A "no" must leave nothing behind: no lock, no lock file and no transaction. Once locked there
  // is exactly one transaction, the lock's own.
  EXPECT_EQ(lock.isLocked(), result == kQorXrefDone);
  EXPECT_EQ(std::filesystem::exists(lockPath()), result == kQorXrefDone);
  EXPECT_EQ(host().transactionManager()->numActiveTransactions(), result == kQorXrefDone ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorXrefEditLockOlder,
    ::testing::Values(
        XrefOlderCase{"answeredYes", [](QorXrefEditLockOlder&) {}, "yes", kQorXrefDone},
        XrefOlderCase{"answeredNo", [](QorXrefEditLockOlder&) {}, "no", kQorXrefFailed},
        XrefOlderCase{"savedSinceItWasOpened",
                      [](QorXrefEditLockOlder& t) {
                        // Saves the very drawing the reference holds, so that it and its file are
                        // both of the current version by the time the lock looks.
                        ASSERT_EQ(t.shown().saveAs(t.wallPath(), true), Kymo::eOk);
                      },
                      nullptr, kQorXrefDone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorXrefEditLockTest, AnOlderDrawingSavedBackIsOfTheCurrentVersionAndNotAskedAbout)
{
  {
    KyDbDatabase wall(false);
    ASSERT_EQ(wall.readDrawingFile(wallPath()), Kymo::eOk);
    ASSERT_EQ(kydbSaveAs(wall, wallPath(), true, 21), Kymo::eOk);
  }
  ASSERT_EQ(host().reloadXrefs({mBlock}), Kymo::eOk);
  QorXrefEditLock lock(mBlock);
  // One answer for two locks: the first has to ask, and the second, after the save, must not.
  KyWinDriver::instance().queue({"answer", "yes"});
  testing::internal::CaptureStdout();
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  editLine(lock);
  ASSERT_EQ(lock.save(), kQorXrefDone);
  // Ends the capture that was started before the first lock; the text itself isn't needed.
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(lock.lock(), kQorXrefDone) << "the reference now shows a drawing of this version";
  EXPECT_EQ(kydbReadDrawingVersion(*lock.xrefDatabase()), kydbDrawingVersion);
  EXPECT_EQ(lock.discard(), kQorXrefDone);
}

// A drawing's path and the lock file expected for it, where an empty name means that the path can
// have none.
struct LockFileNameCase {
  const char* name;
  const char* drawing;
  const char* lockFile;
};

class KyEdXrefLockFileNames : public ::testing::TestWithParam<LockFileNameCase> {};

TEST_P(KyEdXrefLockFileNames, TheExtensionIsReplaced)
{
  EXPECT_EQ(kyedXrefLockFileName(GetParam().drawing), GetParam().lockFile);
}

// Only a dot inside the last part of the path, and not at its start, begins an extension.
// "/p/wall.v2.qdf" therefore loses just ".qdf", and "/p.d/wall" and "/p/.wall" have nothing to
// replace.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyEdXrefLockFileNames,
    ::testing::Values(LockFileNameCase{"native", "/p/wall.qdf", "/p/wall.QDL"},
                      LockFileNameCase{"dxfInAnyCase", "/p/wall.DXF", "/p/wall.QDL"},
                      LockFileNameCase{"onlyTheLastDotCounts", "/p/wall.v2.qdf", "/p/wall.v2.QDL"},
                      LockFileNameCase{"aDotInTheFolderOnly", "/p.d/wall", ""},
                      LockFileNameCase{"noExtension", "/p/wall", ""},
                      LockFileNameCase{"aHiddenNameWithoutExtension", "/p/.wall", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorXrefEditLockTest, ASecondLockIsToldWhoHoldsTheDrawing)
{
  // The owner written into the lock file comes from this variable, so a fixed value makes the name
  // predictable.
  setenv("USER", "tester", 1);
  QorXrefEditLock first(mBlock);
  ASSERT_EQ(first.lock(), kQorXrefDone);
  std::string user, time;
  ASSERT_TRUE(QorXrefEditLock::readLockOwner(wallPath(), user, time));
  EXPECT_EQ(user, "tester");
  // A second lock object in the same process is refused like another user's: what counts is the
  // lock file, not who holds it.
  QorXrefEditLock second(mBlock);
  int result = -1;
  const std::string box = boxShown([&] { result = second.lock(); });
  EXPECT_EQ(result, kQorXrefFailed);
  // The time was read from the first lock's file, so the warning must quote that file's content.
  EXPECT_NE(box.find("is locked for editing by tester since " + time), std::string::npos) << box;
  EXPECT_EQ(first.save(), kQorXrefDone) << "the first lock is untouched by the refusal";
}

TEST_F(QorXrefEditLockTest, RestoredSymbolNamesLastAsLongAsTheLock)
{
  QorXrefEditLock lock(mBlock);
  // Set before lock(), which is where the names are restored.
  lock.setRestoreSymbols(true);
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  EXPECT_TRUE(lock.symbolsRestored());
  EXPECT_EQ(lock.discard(), kQorXrefDone);
  EXPECT_FALSE(lock.symbolsRestored());
}

TEST_F(QorXrefEditLockTest, AnUnloadedReferenceHasNothingToLockAndSaysNothing)
{
  ASSERT_EQ(host().unloadXrefs({mBlock}), Kymo::eOk);
  QorXrefEditLock lock(mBlock);
  int result = -1;
  const std::string box = boxShown([&] { result = lock.lock(); });
  // "Nothing" and not "failed": an unloaded reference is no error, so no warning, lock file or
  // transaction may come of it.
  EXPECT_EQ(result, kQorXrefNothing);
  EXPECT_EQ(box.find("message box"), std::string::npos) << box;
  EXPECT_FALSE(lock.isLocked());
  EXPECT_FALSE(std::filesystem::exists(lockPath()));
  EXPECT_EQ(host().transactionManager()->numActiveTransactions(), 0);
}

TEST_F(QorXrefEditLockTest, SymbolNamesAreRestoredOnlyWhenAskedFor)
{
  QorXrefEditLock lock(mBlock);
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  EXPECT_FALSE(lock.symbolsRestored());
  EXPECT_EQ(lock.discard(), kQorXrefDone);
}

TEST_F(QorXrefEditLockTest, TheHostLockSaysWhenTheNamesAreTheDrawingsOwnAlready)
{
  // Uses the host's own lock class directly, without the wrapper the other tests go through. Its
  // calls return an error status and, where they take one, fill a separate lock status.
  KyEdXrefFileLock lock;
  int status = -1;
  ASSERT_EQ(lock.lockFile(status, mBlock), Kymo::eOk);
  EXPECT_EQ(lock.restoreXrefSymbols(), Kymo::eOk);
  // Restoring twice in a row is answered with a status of its own instead of being done again.
  // Going back to the forwarding names makes the next restore count as a first one.
  EXPECT_EQ(lock.restoreXrefSymbols(), Kymo::eXrefSymbolNames);
  EXPECT_EQ(lock.restoreForwardingXrefSymbols(), Kymo::eOk);
  EXPECT_EQ(lock.restoreXrefSymbols(), Kymo::eOk) << "forwarding again, then its own";
  EXPECT_EQ(lock.releaseFile(status, false), Kymo::eOk);
  EXPECT_EQ(lock.restoreForwardingXrefSymbols(), Kymo::eNotApplicable) << "given back";
}

/// Switches the relation graph's diagnostics on for a scope.
class QorXrefGraphDiagnostics {
public:
  // The switch is static and so shared by all graphs. The destructor always turns it off, whatever
  // it was before, so these scopes must not be nested.
  QorXrefGraphDiagnostics() { QorObjRelGraph::setEnhancedReferenceDiagnostics(true); }
  ~QorXrefGraphDiagnostics() { QorObjRelGraph::setEnhancedReferenceDiagnostics(false); }
  QorXrefGraphDiagnostics(const QorXrefGraphDiagnostics&) = delete;
  QorXrefGraphDiagnostics& operator=(const QorXrefGraphDiagnostics&) = delete;
};

// What refers into the reference from a drawing that places it must hear
// that the block changed; a drawing that only attaches it has nothing that
// could. The graph's diagnostics tell which drawings were told.
TEST_F(QorXrefEditLockTest, ASaveIsToldToTheDrawingThatPlacesTheReference)
{
  const QorXrefGraphDiagnostics diagnostics;
  // The order matters: the block reference added in the second round stays in the host drawing, so
  // the round without one has to come first.
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed" : "only attached");
    if (placed) {
      KyDbOpenGuard<KyDbBlockTableRecord> space(host().modelSpaceId(), KyDbOpenMode::eForWrite);
      KyDbObjectId reference;
      ASSERT_EQ(space->appendKyDbEntity(
                    reference, std::make_unique<KyDbBlockReference>(KyGePoint3d(1, 1, 0), mBlock)),
                Kymo::eOk);
    }
    QorXrefEditLock lock(mBlock);
    lock.setUseTransaction(false);
    ASSERT_EQ(lock.lock(), kQorXrefDone);
    editLine(lock);
    // Drops what locking and editing printed, so that the text examined below comes from the save
    // alone.
    mOutput.take();
    ASSERT_EQ(lock.save(), kQorXrefDone);
    const std::string said = mOutput.take();
    EXPECT_EQ(said.find("msg = kBlockModified") != std::string::npos, placed) << said;
  }
}

TEST_F(QorXrefEditLockTest, TheSetGivesTheDrawingBeingEditedItsOwnSymbolNames)
{
  QorXrefEditLockSet set;
  set.setRestoreSymbols(true);
  ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
  EXPECT_TRUE(set.symbolsRestored());
  EXPECT_TRUE(set.current()->symbolsRestored());
  // Moves the current lock among the kept ones without ending it. Restored names belong to the
  // drawing being edited, so they are given up here and restored when lockXref() takes the lock up
  // again.
  set.takeCurrent();
  EXPECT_FALSE(set.symbolsRestored()) << "kept, it has the forwarding names";
  ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
  EXPECT_TRUE(set.symbolsRestored()) << "a kept lock taken up again";
  set.releaseCurrent();
  EXPECT_FALSE(set.symbolsRestored());
  // Affects the locks taken from now on; the previous one has been released already.
  set.setRestoreSymbols(false);
  ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
  EXPECT_FALSE(set.symbolsRestored()) << "not asked for";
  set.discardAll();
}

TEST_F(QorXrefEditLockTest, ADrawingDamagedWhileLockedIsDiscardedButNotLoaded)
{
  QorXrefEditLock lock(mBlock);
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  // A discard loads the reference from its file again. With the file overwritten that step fails,
  // but by then the lock has been given up, which is why the lock file is gone despite the result.
  std::ofstream(wallPath(), std::ios::binary | std::ios::trunc) << "not a drawing";
  EXPECT_EQ(lock.discard(), kQorXrefReloadFailed);
  EXPECT_FALSE(std::filesystem::exists(lockPath()));
  EXPECT_EQ(lock.xrefDatabase(), nullptr) << "the reference shows nothing it can't read";
}

// Previews -----------------------------------------------------------------

const std::string kOriginalPreview = "the preview the file had";

/// The thumbnail of a drawing file as read; "unreadable" when it can't be read.
std::string xrefThumbnailInFile(const std::string& path)
{
  KyDbDatabase file(false);
  return file.readDrawingFile(path) == Kymo::eOk ? file.thumbnail() : "unreadable";
}

/// The width and height a PNG's header gives; zeros for anything else.
std::pair<int, int> pngSize(const std::string& png)
{
  // Joins four bytes, highest first. Each goes through an unsigned type because a plain char may
  // be negative and would spread its sign over the higher bits. The bytes 0, 0, 1, 0 give 256.
  auto word = [&](std::size_t at) {
    return int(std::uint8_t(png[at])) << 24 | int(std::uint8_t(png[at + 1])) << 16 |
           int(std::uint8_t(png[at + 2])) << 8 | int(std::uint8_t(png[at + 3]));
  };
  // Checking the length first keeps the reads in range: the signature takes 8 bytes, the first
  // chunk's length and type 8 more, then width and height 4 each, 24 in all.
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
    return {0, 0};
  return {word(16), word(20)};
}

/// RASTERPREVIEW set for a scope, back to 1 (the host's default) after.
class QorXrefRasterPreview {
public:
  // The setter returns 0 for success. A failure is only recorded, since a constructor can't leave
  // the test.
  explicit QorXrefRasterPreview(int value)
  {
    EXPECT_EQ(qorSetSysVarInt("RASTERPREVIEW", value), 0);
  }
  ~QorXrefRasterPreview() { qorSetSysVarInt("RASTERPREVIEW", 1); }
  QorXrefRasterPreview(const QorXrefRasterPreview&) = delete;
  QorXrefRasterPreview& operator=(const QorXrefRasterPreview&) = delete;
};

// What the saved file should hold: the preview it had before, one freshly made, or none.
enum class XrefPreviewAfter { kOriginal, kNew, kNone };

struct XrefPreviewCase {
  const char* name;
  int rasterPreview;
  int previewMode;
  XrefPreviewAfter after; // in the file saved back
};

/// The referenced drawing's file holds a preview of its own.
class QorXrefEditLockPreview : public QorXrefEditLockTest,
                               public ::testing::WithParamInterface<XrefPreviewCase> {
protected:
  void SetUp() override
  {
    QorXrefEditLockTest::SetUp();
    KyDbDatabase wall(false);
    ASSERT_EQ(wall.readDrawingFile(wallPath()), Kymo::eOk);
    // The text isn't a PNG, so pngSize() gives zeros for it and a kept preview can't be taken for
    // a new one.
    wall.setThumbnail(kOriginalPreview);
    ASSERT_EQ(wall.saveAs(wallPath(), true), Kymo::eOk);
    // Brings the preview into the drawing the host has loaded; the save above changed only the
    // file.
    ASSERT_EQ(host().reloadXrefs({mBlock}), Kymo::eOk);
  }
};

TEST_P(QorXrefEditLockPreview, TheSavedFileHasThePreviewTheSettingsAskFor)
{
  const XrefPreviewCase& c = GetParam();
  // Declared before the lock and therefore destroyed after it, so the setting holds until the lock
  // is gone.
  const QorXrefRasterPreview setting(c.rasterPreview);
  QorXrefEditLock lock(mBlock);
  lock.setPreviewMode(c.previewMode);
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  ASSERT_EQ(lock.xrefDatabase()->thumbnail(), kOriginalPreview) << "read with the drawing";
  editLine(lock);
  ASSERT_EQ(lock.save(), kQorXrefDone);
  EXPECT_EQ(xrefLineEndXInFile(wallPath()), kEditedEndX);
  const std::string saved = xrefThumbnailInFile(wallPath());
  switch (c.after) {
  case XrefPreviewAfter::kOriginal:
    EXPECT_EQ(saved, kOriginalPreview);
    break;
  case XrefPreviewAfter::kNew:
    // Only the size in the header is compared, which is enough to tell a new preview from the
    // original text.
    EXPECT_EQ(pngSize(saved), std::make_pair(kKyDbPreviewWidth, kKyDbPreviewHeight));
    break;
  case XrefPreviewAfter::kNone:
    EXPECT_EQ(saved, "");
    break;
  }
  EXPECT_EQ(lock.xrefDatabase()->thumbnail(), saved) << "the reference shows the file as saved";
  // Keeping the original preview is a setting of the drawing. It must not be left switched on once
  // the save is over.
  EXPECT_FALSE(lock.xrefDatabase()->retainOriginalThumbnail());
}

// With previews off the lock does nothing about them: the host saves none,
// whatever the mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorXrefEditLockPreview,
    ::testing::Values(
        XrefPreviewCase{"keptAsTheFileHasIt", 1, kQorXrefKeepPreview, XrefPreviewAfter::kOriginal},
        XrefPreviewCase{"madeAnew", 1, kQorXrefNewPreview, XrefPreviewAfter::kNew},
        XrefPreviewCase{"previewsOffNoneKept", 0, kQorXrefKeepPreview, XrefPreviewAfter::kNone},
        XrefPreviewCase{"previewsOffNoneMade", 0, kQorXrefNewPreview, XrefPreviewAfter::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the parameterised fixture for its file with a preview, but as a plain TEST_F, so GetParam()
// has no value here and must not be called.
TEST_F(QorXrefEditLockPreview, AFailedSaveGivesTheDrawingItsRetainSettingBack)
{
  QorXrefEditLock lock(mBlock);
  ASSERT_EQ(lock.lock(), kQorXrefDone);
  editLine(lock);
  std::filesystem::permissions(wallPath(), std::filesystem::perms::owner_read);
  boxShown([&] { EXPECT_EQ(lock.save(), kQorXrefFailed); });
  std::filesystem::permissions(wallPath(), std::filesystem::perms::owner_all);
  EXPECT_FALSE(lock.xrefDatabase()->retainOriginalThumbnail());
  // The second failure starts from true. Together with the first it shows that the earlier value
  // is put back, not simply false.
  lock.xrefDatabase()->setRetainOriginalThumbnail(true);
  std::filesystem::permissions(wallPath(), std::filesystem::perms::owner_read);
  boxShown([&] { EXPECT_EQ(lock.save(), kQorXrefFailed); });
  std::filesystem::permissions(wallPath(), std::filesystem::perms::owner_all);
  EXPECT_TRUE(lock.xrefDatabase()->retainOriginalThumbnail()) << "the user's own setting";
  EXPECT_EQ(lock.discard(), kQorXrefDone);
}

TEST_F(QorXrefEditLockPreview, TheHostLockMakesThePreviewItselfUnlessTheDrawingRetainsIt)
{
  for (const bool retain : {false, true}) {
    SCOPED_TRACE(retain ? "retained" : "made");
    KyEdXrefFileLock lock;
    int status = -1;
    ASSERT_EQ(lock.lockFile(status, mBlock), Kymo::eOk);
    EXPECT_TRUE(lock.previewHandling());
    KyDbDatabase* drawing =
        KyDbOpenGuard<KyDbBlockTableRecord>(mBlock, KyDbOpenMode::eForRead)->xrefDatabase();
    // The drawing's preview and its retain setting are changed in memory after the lock is taken,
    // so releaseFile() meets both when it saves. The pointer isn't used after that call, since the
    // reference is loaded again.
    drawing->setThumbnail(kOriginalPreview);
    drawing->setRetainOriginalThumbnail(retain);
    ASSERT_EQ(lock.releaseFile(status, true), Kymo::eOk);
    ASSERT_EQ(status, kKyEdXrefLockDone);
    const std::string saved = xrefThumbnailInFile(wallPath());
    if (retain)
      EXPECT_EQ(saved, kOriginalPreview);
    else
      EXPECT_EQ(pngSize(saved), std::make_pair(kKyDbPreviewWidth, kKyDbPreviewHeight));
  }
}

TEST(QorXrefEditLockModes, OnlyTheTwoPreviewModesAreTaken)
{
  QorXrefEditLock lock;
  QorXrefEditLockSet set;
  // The valid mode comes first, so that 2 and -1 have something to overwrite if they were
  // accepted.
  for (const int mode : {int(kQorXrefNewPreview), 2, -1}) {
    lock.setPreviewMode(mode);
    set.setPreviewMode(mode);
  }
  EXPECT_EQ(lock.previewMode(), kQorXrefNewPreview);
  EXPECT_EQ(set.previewMode(), kQorXrefNewPreview);
}

TEST_F(QorXrefEditLockPreview, TheSetsLocksSaveWithItsPreviewMode)
{
  QorXrefEditLockSet set;
  set.setPreviewMode(kQorXrefNewPreview);
  ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
  EXPECT_EQ(set.current()->previewMode(), kQorXrefNewPreview);
  set.takeCurrent();
  // Saves the locks that are kept, which is why the current one is put among them first.
  set.saveAll();
  EXPECT_EQ(pngSize(xrefThumbnailInFile(wallPath())),
            std::make_pair(kKyDbPreviewWidth, kKyDbPreviewHeight));
}

TEST_F(QorXrefEditLockTest, TheHostLockTakesOnlyLoadedReferences)
{
  KyEdXrefFileLock lock;
  int status = -1;
  // The model space is a block but no external reference, so it can't be locked.
  // consistencyCheck() is milder: it fails for a layer, but accepts the model space and reports it
  // as not loaded through the status.
  EXPECT_EQ(lock.lockFile(status, host().modelSpaceId()), Kymo::eInvalidInput);
  EXPECT_EQ(status, kKyEdXrefLockFailed);
  EXPECT_EQ(lock.consistencyCheck(host().layerZero(), status), Kymo::eInvalidInput);
  EXPECT_EQ(lock.consistencyCheck(host().modelSpaceId(), status), Kymo::eOk);
  EXPECT_EQ(status, kKyEdXrefNotLoaded);
  EXPECT_EQ(lock.restoreXrefSymbols(), Kymo::eNotApplicable) << "not held";
  EXPECT_EQ(lock.releaseFile(status, true), Kymo::eOk);
  EXPECT_EQ(status, kKyEdXrefLockNotHeld);
  ASSERT_EQ(lock.lockFile(status, mBlock), Kymo::eOk);
  EXPECT_EQ(lock.lockFile(status, mBlock), Kymo::eNotApplicable) << "held already";
}

TEST(QorXrefEditLockOwner, APathWithoutExtensionHasNoLockFile)
{
  // Filled beforehand to show that a failed read empties both values and leaves no stale owner.
  std::string user = "x", time = "y";
  EXPECT_FALSE(QorXrefEditLock::readLockOwner("/tmp/no-extension", user, time));
  EXPECT_EQ(user, "");
  EXPECT_EQ(time, "");
}

TEST_F(QorXrefEditLockTest, TheSetLocksEachReferenceOnceAndRemembersRefusals)
{
  QorXrefEditLockSet set;
  EXPECT_EQ(set.lockXref({}), kQorXrefNothing);
  EXPECT_FALSE(set.isActive());
  ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
  EXPECT_EQ(set.lockXref(mBlock), kQorXrefDone) << "the current one again";
  // While one lock is current, a different block is turned down at once; the same block simply
  // counts as locked.
  EXPECT_EQ(set.lockXref(host().modelSpaceId()), kQorXrefFailed) << "another while one is current";
  set.takeCurrent();
  EXPECT_EQ(set.kept(), 1u);
  EXPECT_FALSE(set.isActive());
  // Finds the kept lock instead of trying to create a second one, which the lock file already
  // there would refuse.
  EXPECT_EQ(set.lockXref(mBlock), kQorXrefDone) << "a kept lock is found";
  EXPECT_NE(set.currentDatabase(), nullptr);
  set.discardAll();
  EXPECT_EQ(set.kept(), 0u);
  EXPECT_FALSE(std::filesystem::exists(lockPath()));

  writeLockFile("alice\n2026-12-01 10:00\n");
  boxShown([&] { EXPECT_EQ(set.lockXref(mBlock), kQorXrefFailed); });
  std::filesystem::remove(lockPath());
  // The foreign lock file is gone, so a real attempt would succeed. The failure comes from the
  // set's memory of the refusal, which lasts until clearRefused().
  EXPECT_EQ(set.lockXref(mBlock), kQorXrefFailed) << "refused before: not tried again";
  set.clearRefused();
  EXPECT_EQ(set.lockXref(mBlock), kQorXrefDone);
  set.releaseCurrent();
  EXPECT_FALSE(set.isActive());
  EXPECT_FALSE(std::filesystem::exists(lockPath()));
}

TEST_F(QorXrefEditLockTest, ASetThatGoesGivesItsKeptLocksBack)
{
  {
    QorXrefEditLockSet set;
    ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
    // A kept lock still holds its lock file and its transaction, and the set's destructor has to
    // end both.
    set.takeCurrent();
    ASSERT_TRUE(std::filesystem::exists(lockPath()));
  }
  EXPECT_FALSE(std::filesystem::exists(lockPath()));
  EXPECT_EQ(host().transactionManager()->numActiveTransactions(), 0);
}

TEST_F(QorXrefEditLockTest, SavingTheSetWritesEveryKeptLock)
{
  QorXrefEditLockSet set;
  ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
  set.takeCurrent();
  // The lock is now kept and current at once, so saveAll() has to deal with both roles.
  ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
  KyDbOpenGuard<KyDbBlockTableRecord> space(set.currentDatabase()->modelSpaceId(),
                                            KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbLine> line(space->newIterator().objectId(), KyDbOpenMode::eForWrite);
  space.close();
  ASSERT_EQ(line->setEndPoint(KyGePoint3d(kEditedEndX, 0, 0)), Kymo::eOk);
  // The line belongs to the drawing that saveAll() replaces when it loads the reference again, so
  // it is closed before that call.
  line.close();
  set.saveAll();
  EXPECT_EQ(xrefLineEndXInFile(wallPath()), kEditedEndX);
  EXPECT_EQ(shownEndX(), kEditedEndX);
  // The kept lock was the current one; its drawing went with the reload.
  EXPECT_FALSE(set.isActive());
  EXPECT_EQ(set.currentDatabase(), nullptr);
}

TEST_F(QorXrefEditLockTest, DiscardingTheSetForgetsTheKeptLockItWasEditing)
{
  QorXrefEditLockSet set;
  ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
  set.takeCurrent();
  ASSERT_EQ(set.lockXref(mBlock), kQorXrefDone);
  ASSERT_NE(set.currentDatabase(), nullptr);
  // Discarding also loads the reference again, so the set has to forget the current lock too: its
  // former drawing is no longer the one shown.
  set.discardAll();
  EXPECT_FALSE(set.isActive());
  EXPECT_EQ(set.currentDatabase(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(lockPath()));
}

} // namespace
