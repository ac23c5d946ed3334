// QorCoreEditorReactorXrefTest.cpp - external references seen by the command
// module's editor reactor: the contexts on the stack through each
// sub-command, references re-pointed after a reload, a path change and an
// aborted reload, the bind's warning about scaled references of a drawing in
// other units, the attached drawing's block names and the modules told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyRxEvent.h"
#include "QorAppOvx.h"
#include "QorCoreDocumentReactor.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbAnchorToRef.h"
#include "QorDbGeo.h"
#include "QorDbRefContext.h"
#include "QorDbRefId.h"
#include "QorDbVarsQdfSetup.h"
#include "QorObjRelGraph.h"
#include "QorVerbixApp.h"
#include "QorVerbixDrawingTest.h"
#include "QorVerbixServices.h"

namespace {

/// Writes down each sub-command item with the context on top and the stack's
/// size, once the library and the command module have handled it.
class QorXrefStackRecorder : public KyRxEventReactor {
public:
  // The recorder is registered for its own lifetime only. Copying is deleted because a copy would
  // not be registered, yet its destructor would still ask for its removal.
  QorXrefStackRecorder() { kyrxEvent()->addReactor(this); }
  ~QorXrefStackRecorder() override { kyrxEvent()->removeReactor(this); }
  QorXrefStackRecorder(const QorXrefStackRecorder&) = delete;
  QorXrefStackRecorder& operator=(const QorXrefStackRecorder&) = delete;

  void xrefSubcommandBindItem(KyDbDatabase*, int activity, const KyDbObjectId&) override
  {
    note("bind", activity);
  }
  void xrefSubcommandDetachItem(KyDbDatabase*, int activity, const KyDbObjectId&) override
  {
    note("detach", activity);
  }
  void xrefSubcommandPathItem(int activity, const KyDbObjectId&, const char*) override
  {
    note("path", activity);
  }
  void xrefSubcommandReloadItem(KyDbDatabase*, int activity, const KyDbObjectId&) override
  {
    note("reload", activity);
  }
  void xrefSubcommandUnloadItem(KyDbDatabase*, int activity, const KyDbObjectId&) override
  {
    note("unload", activity);
  }

  // Entries are joined with a trailing space, so an expected text must end with one too.
  std::string text;

private:
  // One entry reads item, activity, kind on top, then size: "reload0:5/2 " is activity 0 with a
  // context of kind 5 on top of two. The top is read even when the size is 0, as in "reload4:1/0
  // ", so an empty stack has to answer with a context of kind 1.
  void note(const char* item, int activity)
  {
    QorDbRefContextStack* stack = QorCoreServices::instance()->refContexts();
    text += std::string(item) + std::to_string(activity) + ":" +
            std::to_string(stack->top()->kind()) + "/" + std::to_string(stack->size()) + " ";
  }
};

/// A family module that writes down the reference items and set-ups it is told of.
class QorXrefWatchApp : public QorAppOvx {
public:
  QorXrefWatchApp() : QorAppOvx("QorXrefWatch", nullptr, nullptr, "none") { qorAddApp(this); }
  ~QorXrefWatchApp() override { qorRemoveApp(this); }
  QorXrefWatchApp(const QorXrefWatchApp&) = delete;
  QorXrefWatchApp& operator=(const QorXrefWatchApp&) = delete;

  void onXrefAttachItem(KyDbDatabase*, int activity, const char*, const XrefList&) override
  {
    items += "a" + std::to_string(activity);
  }
  void onXrefOverlayItem(KyDbDatabase*, int activity, const char*, const XrefList&) override
  {
    items += "o" + std::to_string(activity);
  }
  void onXrefReloadItem(KyDbDatabase*, int activity, KyDbObjectId, const XrefList&) override
  {
    items += "r" + std::to_string(activity);
  }
  void onXrefPathItem(int activity, KyDbObjectId, const char*, const XrefList&) override
  {
    items += "p" + std::to_string(activity);
  }
  void onXrefUnloadItem(KyDbDatabase*, int activity, KyDbObjectId) override
  {
    items += "u" + std::to_string(activity);
  }
  void onXrefBindItem(KyDbDatabase*, int activity, KyDbObjectId) override
  {
    items += "b" + std::to_string(activity);
  }
  void onXrefDetachItem(KyDbDatabase*, int activity, KyDbObjectId) override
  {
    items += "d" + std::to_string(activity);
  }
  // Each call adds one digit and one drawing, so both lengths give the number of set-ups. The
  // pointers are kept for comparison and never followed, since a later reload can replace the
  // drawing.
  void setUpXrefDatabase(KyDbDatabase* database, int occasion, KyDbObjectIdArray&) override
  {
    occasions += std::to_string(occasion);
    setUp.push_back(database);
  }

  std::string items, occasions;
  std::vector<KyDbDatabase*> setUp;
};

/// The command module with a drawing "far.qdf" of two lines attached as "Far",
/// and a geo entity anchored to its second line.
class QorCoreEditorReactorXrefTest : public QorVerbixDrawingTest {
protected:
  // The directory has to exist before the drawing is saved into it, and the file before it is
  // attached. The line is written through one database and read back through another, so its id
  // can't be reused: the handle is looked up in the drawing the reference shows, and the anchor is
  // made to the id found there.
  void SetUp() override
  {
    QorVerbixDrawingTest::SetUp();
    std::filesystem::create_directories(mDir);
    mFile = (mDir / "far.qdf").string();
    writeFar(true);
    inCommand([&] { ASSERT_EQ(mDb->attachXref(mXref, mFile, "Far"), Kymo::eOk); });
    KyDbDatabase* shown = qorXrefDatabaseOf(mXref);
    ASSERT_NE(shown, nullptr);
    KyDbObjectId shownLine;
    ASSERT_EQ(shown->getKyDbObjectId(shownLine, mFarLine.handle()), Kymo::eOk);
    mGeo = anchoredTo(shownLine);
    // Drops what the attach printed, so that a test starts with empty output.
    mOutput.take();
  }
  // The command goes first, then the base class takes the host drawing down, and the files are
  // deleted last, when no drawing of the test needs them.
  void TearDown() override
  {
    kyedRegCmds()->removeGroup("XREFTEST");
    QorVerbixDrawingTest::TearDown();
    std::filesystem::remove_all(mDir);
  }

  /// Writes the drawing in the unit given (the host drawing's when 0).
  void writeFar(bool withLine, int unit = 0)
  {
    // This database lives only until the end of the call; what stays is the file and mFarLine, of
    // which the tests use just the handle. A failed ASSERT leaves this helper but not its caller.
    KyDbDatabase far;
    KyDbOpenGuard<KyDbBlockTableRecord> space(far.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId firstLine;
    ASSERT_EQ(space->appendKyDbEntity(
                  firstLine, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
    ASSERT_EQ(space->appendKyDbEntity(
                  mFarLine, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(0, 1, 0))),
              Kymo::eOk);
    // Closed by hand because the guard would otherwise hold the model space open for writing until
    // after the save.
    space.close();
    if (!withLine)
      KyDbOpenGuard<KyDbLine>(mFarLine, KyDbOpenMode::eForWrite)->erase();
    if (unit != 0)
      setLinearUnit(&far, unit);
    ASSERT_EQ(far.saveAs(mFile), Kymo::eOk);
  }
  static void setLinearUnit(KyDbDatabase* database, int unit)
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, database);
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    setUp->close();
  }
  /// Runs the body as the host runs a command: its end lets go of the drawings read.
  static void inCommand(const std::function<void()>& body)
  {
    // The command is registered on first use with an empty body, and the lookup keeps a second
    // call in the same test from adding it again. The work is done by the function handed to run.
    if (!kyedRegCmds()->lookupGlobalCmd("XREFTEST")) {
      ASSERT_EQ(kyedRegCmds()->addCommand("XREFTEST", "XREFTEST", "XREFTEST", 0, [] {}), Kymo::eOk);
    }
    kyedRegCmds()->run(*kyedRegCmds()->lookupGlobalCmd("XREFTEST"), [&] {
      body();
      return true;
    });
  }

  KyDbObjectId anchoredTo(KyDbObjectId target) const
  {
    // Ownership moves twice: the anchor into the geo entity, then the entity into model space. The
    // check on setAnchor is an EXPECT because ASSERT can't be used in a function that returns a
    // value.
    auto anchor = std::make_unique<QorDbAnchorToRef>();
    anchor->addReference(QorDbPathRefId(target), 5);
    auto geo = std::make_unique<QorDbGeo>();
    EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    return add(mDb->modelSpaceId(), std::move(geo));
  }

  /// The anchor's first reference of the geo entity.
  static QorDbRefId referenceOf(KyDbObjectId geoId)
  {
    // Gives back a default reference when the entity or its anchor can't be opened or the anchor
    // has no references, so a caller sees a failed comparison and not a crash. The guard ends with
    // the if, which closes the entity before its anchor is opened.
    KyDbObjectId anchorId;
    if (KyDbOpenGuard<QorDbGeo> geo(geoId, KyDbOpenMode::eForRead); geo)
      anchorId = geo->anchorId();
    QorDbAnchorToRef* anchor = nullptr;
    QorDbRefId target;
    if (QorDbAnchorToRef::open(anchor, anchorId, KyDbOpenMode::eForRead) != Kymo::eOk)
      return target;
    if (!anchor->refImp()->references().empty())
      target = anchor->refImp()->references().front().target.ref;
    // Opened through a plain pointer, so no guard closes it; the early return above is the path on
    // which nothing was opened.
    anchor->close();
    return target;
  }

  /// The reference points at the second line of the drawing "Far" shows now.
  void expectPointsIntoFar() const
  {
    // The handle alone proves little, since the same file gives the line the same handle after
    // each reload. Comparing the database as well catches an id left pointing into the drawing
    // shown before.
    const KyDbObjectId target = referenceOf(mGeo).objectId();
    EXPECT_EQ(target.database(), qorXrefDatabaseOf(mXref));
    EXPECT_EQ(target.handle(), mFarLine.handle());
    EXPECT_TRUE(target.isValid());
  }

  QorDatabaseDataQorCore& library() const
  {
    return *QorCoreServices::instance()->databaseData(mDb);
  }
  static QorCoreEditorReactor& reactor() { return *QorVerbixServices::instance()->editorReactor(); }
  static QorDbRefContextStack& stack() { return *QorCoreServices::instance()->refContexts(); }

  // Process id and test name keep parallel runs apart. The name of a parameterized test contains a
  // slash, as in ".../reload", so this can be a nested path, which is why SetUp uses
  // create_directories.
  std::filesystem::path mDir = std::filesystem::temp_directory_path() /
                               ("qor-xref-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string mFile;
  KyDbObjectId mXref, mFarLine, mGeo;
};

// One sub-command to run on the host drawing, the attached block and its file, with the status it
// must return, the recorder's whole text and the kind the library still holds once all is over.
struct StackCase {
  const char* name;
  std::function<Kymo::ErrorStatus(KyDbDatabase&, KyDbObjectId, const std::string&)> run;
  Kymo::ErrorStatus status;
  std::string recorded;
  int kindAfter;
};

// In the reload row two contexts are on the stack from 0 to 3 and none at 4. The unload row has a
// context, of kind 6, only at 2, and the detach row has none at all.
const StackCase kStackCases[] = {
    {"reload",
     [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) { return db.reloadXrefs({xref}); },
     Kymo::eOk, "reload0:5/2 reload2:5/2 reload3:5/2 reload4:1/0 ", 7},
    {"pathChange",
     [](KyDbDatabase& db, KyDbObjectId xref, const std::string& file) {
       // A path change starts and ends as a path item, but the steps 2 and 3 between arrive as
       // reload items.
       return db.setXrefPath(xref, file);
     },
     Kymo::eOk, "path0:5/2 reload2:5/2 reload3:5/2 path4:1/0 ", 7},
    {"abortedReload",
     [](KyDbDatabase& db, KyDbObjectId xref, const std::string& file) {
       // The file goes before the reload, so the reload starts and then can't read it: 6 comes in
       // place of 3 and 4, with the stack already empty. The library keeps kind 5 here, where the
       // rows that succeed end with 7.
       std::filesystem::remove(file);
       return db.reloadXrefs({xref});
     },
     Kymo::eFileNotFound, "reload0:5/2 reload2:5/2 reload6:1/0 ", 5},
    {"bind",
     [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
       // A bind works under a single context of kind 3, where a reload has two, and keeps it up to
       // activity 3.
       return db.bindXrefs({xref}, false);
     },
     Kymo::eOk, "bind0:3/1 bind2:3/1 bind3:3/1 bind4:1/0 ", 7},
    {"unload",
     [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) { return db.unloadXrefs({xref}); },
     Kymo::eOk, "unload0:1/0 unload2:6/1 unload3:1/0 unload4:1/0 ", 7},
    {"detach",
     [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) { return db.detachXrefs({xref}); },
     Kymo::eOk, "detach0:1/0 detach2:1/0 detach3:1/0 detach4:1/0 ", 7},
};

class QorXrefStackTest : public QorCoreEditorReactorXrefTest,
                         public ::testing::WithParamInterface<StackCase> {};

// SetUp runs for each case, so every sub-command meets a freshly attached reference. The recorder
// is made after that attach. The ids noted by the library must still name the block at the end,
// also after an abort or a detach.
TEST_P(QorXrefStackTest, EachSubCommandPushesAndPopsItsContexts)
{
  const StackCase& c = GetParam();
  QorXrefStackRecorder recorder;
  EXPECT_EQ(c.run(*mDb, mXref, mFile), c.status);
  EXPECT_EQ(recorder.text, c.recorded);
  EXPECT_EQ(library().m_refOpKind, c.kindAfter);
  EXPECT_EQ(library().m_refOpIds, KyDbObjectIdArray{mXref});
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so the case names follow that rule.
INSTANTIATE_TEST_SUITE_P(Cases, QorXrefStackTest, ::testing::ValuesIn(kStackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCoreEditorReactorXrefTest, AReloadRePointsByHandleAndSetsTheNewDrawingUp)
{
  QorXrefWatchApp app;
  // Kept as an address to compare with; the reload replaces the drawing, so it must not be
  // followed afterwards.
  KyDbDatabase* before = qorXrefDatabaseOf(mXref);
  ASSERT_EQ(mDb->reloadXrefs({mXref}), Kymo::eOk);
  ASSERT_NE(qorXrefDatabaseOf(mXref), before);
  expectPointsIntoFar();
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(mDb);
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(graph->hasEnhancedReferences(mGeo));
  EXPECT_FALSE(graph->isReferenceUnloaded(mGeo));
  EXPECT_EQ(app.items, "r0r2r3r4");
  // A single "5" means one set-up in the whole reload, and the next check ties it to the new
  // drawing, not the old one.
  EXPECT_EQ(app.occasions, "5");
  EXPECT_EQ(app.setUp, std::vector<KyDbDatabase*>{qorXrefDatabaseOf(mXref)});
  EXPECT_TRUE(reactor().xrefDatabases().empty());
  EXPECT_FALSE(reactor().isAttachRunning());
}

TEST_F(QorCoreEditorReactorXrefTest, APathChangeRePointsLikeAReload)
{
  QorXrefWatchApp app;
  const std::string moved = (mDir / "moved.qdf").string();
  // With the file renamed, the old path leads nowhere, so the reference can only resolve if the
  // new path was read.
  std::filesystem::rename(mFile, moved);
  ASSERT_EQ(mDb->setXrefPath(mXref, moved), Kymo::eOk);
  expectPointsIntoFar();
  EXPECT_EQ(app.items, "p0r2r3p4");
  EXPECT_EQ(app.occasions, "5");
}

// The drawing let go at the start of the failed reload is gone once the
// reload ends: what referred into it keeps the block and handle instead.
TEST_F(QorCoreEditorReactorXrefTest, AnAbortedReloadKeepsWhatReferredIntoTheDrawingForLater)
{
  // Renamed, not deleted, so that the very same file with the same handles can come back for the
  // second reload, which has to resolve the kept block and handle.
  std::filesystem::rename(mFile, mFile + ".away");
  EXPECT_NE(mDb->reloadXrefs({mXref}), Kymo::eOk);
  EXPECT_EQ(referenceOf(mGeo).status(), 2) << "its file is missing";
  std::filesystem::rename(mFile + ".away", mFile);
  ASSERT_EQ(mDb->reloadXrefs({mXref}), Kymo::eOk);
  expectPointsIntoFar();
}

TEST_F(QorCoreEditorReactorXrefTest, AnAbortTakesOffOnlyTheContextsItsReloadPushed)
{
  // The reactor is called directly, with no reload behind it, so that the test can choose an order
  // of steps. The start pushes two contexts and the abort takes both off.
  reactor().xrefSubcommandReloadItem(mDb, KyRx::kXrefStart, mXref);
  EXPECT_EQ(stack().size(), 2u);
  EXPECT_EQ(library().m_refOpKind, 5);
  reactor().xrefSubcommandReloadItem(mDb, KyRx::kXrefAbort, mXref);
  EXPECT_EQ(stack().size(), 0u);
  // Stands for a context pushed by someone else. The end and abort that follow have no start of
  // their own, so neither may pop it.
  stack().push(std::make_unique<QorDbRefCopyContext>());
  reactor().xrefSubcommandReloadItem(mDb, KyRx::kXrefEnd, mXref);
  reactor().xrefSubcommandReloadItem(mDb, KyRx::kXrefAbort, mXref);
  EXPECT_EQ(stack().size(), 1u) << "another party's context stays";
  EXPECT_EQ(library().m_refOpKind, 5) << "the end after the abort does nothing";
  EXPECT_EQ(library().m_refOpStage, KyRx::kXrefAbort);
  // The stack belongs to the services, not to this test, so the context pushed here has to be
  // removed by hand.
  stack().clear();
}

TEST_F(QorCoreEditorReactorXrefTest, AnAttachNotesTheBlockNamesOfTheAttachedDrawing)
{
  KyDbDatabase* shown = qorXrefDatabaseOf(mXref);
  std::map<std::string, KyDbObjectId> blocks;
  KyDbOpenGuard<KyDbBlockTable> table(shown->blockTableId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step())
    blocks.emplace(
        KyDbOpenGuard<KyDbBlockTableRecord>(it.objectId(), KyDbOpenMode::eForRead)->getName(),
        it.objectId());
  // Keeps the comparison below from passing on two empty maps.
  EXPECT_GE(blocks.size(), 2u);
  EXPECT_EQ(QorCoreServices::instance()->databaseData(shown)->xrefNames(), blocks);
}

TEST_F(QorCoreEditorReactorXrefTest, AttachAndOverlaySetTheirDrawingsUpOnTheirOwnOccasion)
{
  const struct {
    const char* name;
    bool overlay;
    const char* items;
    const char* occasions;
  } cases[] = {{"attach", false, "a0a2a3a4", "3"}, {"overlay", true, "o0o2o3o4", "4"}};
  // The watcher is made anew in each round, so its texts start empty. The case name also serves as
  // block name, which lets the one file be attached twice more beside "Far".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorXrefWatchApp app;
    KyDbObjectId block;
    inCommand([&] { ASSERT_EQ(mDb->attachXref(block, mFile, c.name, c.overlay), Kymo::eOk); });
    EXPECT_EQ(app.items, c.items);
    EXPECT_EQ(app.occasions, c.occasions);
    EXPECT_EQ(app.setUp, std::vector<KyDbDatabase*>{qorXrefDatabaseOf(block)});
    EXPECT_FALSE(reactor().isAttachRunning());
  }
}

TEST_F(QorCoreEditorReactorXrefTest, TheDrawingsReadAreKeptPastAnAttachOnlyWithAPath)
{
  KyDbDatabase read;
  // The empty path has to come first: the drawing kept by the second round would otherwise still
  // be counted. The expected size is 0 for "" and 1 for "far.qdf".
  for (const char* path : {"", "far.qdf"}) {
    SCOPED_TRACE(path);
    reactor().xrefSubcommandAttachItem(mDb, KyRx::kXrefStart, path);
    reactor().otherAttach(mDb, &read);
    reactor().xrefSubcommandAttachItem(mDb, KyRx::kXrefEnd, path);
    EXPECT_EQ(reactor().xrefDatabases().size(), *path ? 1u : 0u);
  }
  // The reactor holds the address of a local database, so it is taken off the list before that
  // database goes out of scope.
  reactor().abortAttach(&read);
  EXPECT_TRUE(reactor().xrefDatabases().empty());
  reactor().otherAttach(mDb, &read);
  EXPECT_TRUE(reactor().xrefDatabases().empty()) << "no attach runs";
}

// The scale is applied to the X factor of two references, and otherUnit decides whether the
// attached drawing is written in a unit different from the host's.
struct UnitsCase {
  const char* name;
  bool otherUnit;
  double scale;
  bool warned;
};

class QorXrefUnitsTest : public QorCoreEditorReactorXrefTest,
                         public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(QorXrefUnitsTest, ABindWarnsOnceOfAScaledReferenceToADrawingOfOtherUnits)
{
  const UnitsCase& c = GetParam();
  constexpr int kHostUnit = 2;
  setLinearUnit(mDb, kHostUnit);
  // Rewriting the file changes nothing in the drawing already shown; the reload brings the new
  // unit in.
  writeFar(true, c.otherUnit ? 25 : kHostUnit);
  ASSERT_EQ(mDb->reloadXrefs({mXref}), Kymo::eOk);
  // One plain reference and two scaled alike: with a scale of 2.0 two references give cause for
  // the warning, yet it may be printed only once.
  for (double scale : {1.0, c.scale, c.scale}) {
    auto reference = std::make_unique<KyDbBlockReference>(KyGePoint3d(), mXref);
    reference->setScaleFactors(KyGeScale3d(scale, 1.0, 1.0));
    add(mDb->modelSpaceId(), std::move(reference));
  }
  mOutput.take();
  ASSERT_EQ(mDb->bindXrefs({mXref}, false), Kymo::eOk);
  const std::string output = mOutput.take();
  const std::string warning = qorVerbixText(11900);
  // An empty text would be found at position 0 of any output, and the search would prove nothing.
  ASSERT_FALSE(warning.empty());
  const std::size_t at = output.find(warning);
  EXPECT_EQ(at != std::string::npos, c.warned) << output;
  if (c.warned) {
    // Starts one character past the first hit, so that the same occurrence isn't found again.
    EXPECT_EQ(output.find(warning, at + 1), std::string::npos) << "once";
  }
}

// Both conditions are needed for a warning: another unit with a factor of 1.000000001 counts as
// unscaled, and a factor of 2.0 in the same unit is harmless.
const UnitsCase kUnitsCases[] = {
    {"otherUnitScaled", true, 2.0, true},
    {"otherUnitScaledWithinTolerance", true, 1.0 + 1e-9, false},
    {"sameUnitScaled", false, 2.0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, QorXrefUnitsTest, ::testing::ValuesIn(kUnitsCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
