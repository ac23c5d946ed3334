// QorAppEditorServicesKymoTest.cpp - the command module's editor services:
// registered while it is loaded, answering from the documents' command flags
// and the host's variables, its message boxes and its viewports.
#include <gtest/gtest.h>

#include "KyGiData.h"
#include "KyGsViews.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyDbXrefGraph.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"
#include "KyEdLisp.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyResBuf.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "KyWinDriver.h"
#include "QorAppEditorServicesKymo.h"
#include "QorAppOvx.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbRefContext.h"
#include "QorDocLockWrite.h"
#include "QorDocumentData.h"
#include "QorGeTolerance.h"
#include "QorRegistryInfo.h"
#include "QorStreamGrDraw.h"
#include "QorVerbixModuleTest.h"
#include "QorVerbixServices.h"

namespace {

// Drives the editor services through a scripted host: a test sets flags on the document's packet,
// host variables, views or registry values, then checks what the services answer. SetUp opens the
// document before it loads the module, and takes the services and the packet only after that.
// TearDown closes the documents before the base class unloads the modules. The fixture owns none
// of its three pointers, so a test that unloads the module must not use mEditor or mPacket
// afterwards.
class QorAppEditorServicesKymoTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    mEditor = QorCoreServices::editorServices();
    mPacket = QorVerbixServices::instance()->documentData(mDocument);
    ASSERT_NE(mPacket, nullptr);
    // Drops what loading printed, so that a later take() returns only what the test itself caused.
    mOutput.take();
  }
  void TearDown() override
  {
    // The driver is a single shared instance; without the reset, answers left in its queue would
    // reach the next test.
    KyWinDriver::instance().reset();
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  KyDbDatabase* drawing() const { return mDocument->database(); }

  /// What a message box said on the scripted user's side, answered with OK.
  std::string boxShown(const std::function<void()>& show)
  {
    // The answer is queued before the box opens, because show() returns only once the box has been
    // answered. GoogleTest allows one stdout capture at a time, so show must not start its own.
    KyWinDriver::instance().queue({"answer", "ok"});
    testing::internal::CaptureStdout();
    show();
    return testing::internal::GetCapturedStdout();
  }

  KyApDocument* mDocument = nullptr;
  QorAppEditorServices* mEditor = nullptr;
  QorDocumentDataQorVerbix* mPacket = nullptr;
};

TEST_F(QorAppEditorServicesKymoTest, RegisteredWhileTheCommandModuleIsLoaded)
{
  // The cast succeeds only for the module's own class, which tells its services apart from the
  // object library's defaults.
  EXPECT_NE(QorAppEditorServicesKymo::cast(mEditor), nullptr);
  EXPECT_EQ(kyrxServiceDictionary()->at(qorEditorServicesName()), mEditor);
  ASSERT_TRUE(linker()->unloadApp("QorVerbix40", false)) << mOutput.take();
  EXPECT_EQ(kyrxServiceDictionary()->at(qorEditorServicesName()), nullptr);
  // Asks the core again instead of using mEditor, whose object belonged to the module just
  // unloaded.
  EXPECT_EQ(QorAppEditorServicesKymo::cast(QorCoreServices::editorServices()), nullptr);
}

// Each query reads its own flag and no other one.
TEST_F(QorAppEditorServicesKymoTest, FlagQueriesReadTheirOwnFlagOfTheDrawingsDocument)
{
  using Query = bool (QorAppEditorServices::*)(KyDbDatabase*);
  // Pairs a flag of the packet with the query that should read it, both as member pointers, so
  // that one loop can try every pairing.
  struct Row {
    const char* label;
    bool QorDocumentDataQorVerbix::*flag;
    Query query;
  };
  const std::vector<Row> rows = {
      {"grip edit", &QorDocumentDataQorVerbix::gripEditRunning,
       &QorAppEditorServices::documentStateA},
      {"curve edit", &QorDocumentDataQorVerbix::curveEditRunning,
       &QorAppEditorServices::documentStateB},
      {"reference edit", &QorDocumentDataQorVerbix::refEditRunning,
       &QorAppEditorServices::documentStateC},
      {"undo", &QorDocumentDataQorVerbix::undoRunning, &QorAppEditorServices::documentStateD},
      {"redo", &QorDocumentDataQorVerbix::redoRunning, &QorAppEditorServices::documentStateE},
      {"audit", &QorDocumentDataQorVerbix::auditRunning, &QorAppEditorServices::isAuditRunning},
      {"linear dimension", &QorDocumentDataQorVerbix::dimLinearRunning,
       &QorAppEditorServices::documentStateG},
      {"UCS keyword", &QorDocumentDataQorVerbix::ucsKeywordSeen,
       &QorAppEditorServices::documentStateH},
      {"grip stretch", &QorDocumentDataQorVerbix::gripStretchRunning,
       &QorAppEditorServices::documentStateI},
      {"stretch", &QorDocumentDataQorVerbix::stretchRunning, &QorAppEditorServices::documentStateJ},
      {"explode", &QorDocumentDataQorVerbix::explodeRunning, &QorAppEditorServices::documentStateK},
  };
  KyDbDatabase loose; // no document holds it
  for (const Row& raised : rows) {
    SCOPED_TRACE(raised.label);
    mPacket->*raised.flag = true;
    for (const Row& asked : rows) {
      // The addresses are equal only when the flag raised is the query's own. With 11 rows this
      // makes 121 pairings, of which just the 11 on the diagonal may answer true.
      EXPECT_EQ((mEditor->*asked.query)(drawing()), &asked == &raised) << asked.label;
      EXPECT_FALSE((mEditor->*asked.query)(&loose)) << asked.label;
      EXPECT_FALSE((mEditor->*asked.query)(nullptr)) << asked.label;
    }
    // Lowered before the next row, or two queries would answer true there.
    mPacket->*raised.flag = false;
  }
  mPacket->gripStretchRunning = true;
  // Reads the same flag as documentStateI, under another name.
  EXPECT_TRUE(mEditor->isGripStretching(drawing()));
}

TEST_F(QorAppEditorServicesKymoTest, PlotAndRenderGiveTheViewDirectionTheySaved)
{
  // An arbitrary starting value, there to show that a query that answers false leaves the caller's
  // vector alone.
  KyGeVector3d direction(7, 7, 7);
  EXPECT_FALSE(mEditor->getDocumentVector(direction, drawing()));
  EXPECT_FALSE(mEditor->getDocumentViewDirection(direction, drawing()));
  EXPECT_EQ(direction, KyGeVector3d(7, 7, 7)); // untouched when not running
  mPacket->savedViewDirection = KyGeVector3d(1, 0, 0);
  mPacket->plotRunning = true;
  EXPECT_TRUE(mEditor->getDocumentVector(direction, drawing()));
  EXPECT_EQ(direction, KyGeVector3d(1, 0, 0));
  mPacket->plotRunning = false;
  mPacket->renderLispRunning = true;
  // The saved direction changes between the two halves, so the second check can't pass on the
  // vector left over from the first.
  mPacket->savedViewDirection = KyGeVector3d(0, 1, 0);
  EXPECT_TRUE(mEditor->getDocumentViewDirection(direction, drawing()));
  EXPECT_EQ(direction, KyGeVector3d(0, 1, 0));
}

TEST_F(QorAppEditorServicesKymoTest, DisplayModesFollowRenderAndPlotBeforeTheView)
{
  // Rendering gives 9 whatever else runs. Plotting alone gives 9 for kind 4, 8 for kind 3 and 1
  // for kind 1. With neither running, kind 4 gives 9 and kind 1 gives 1.
  struct Case {
    const char* label;
    bool render, plot;
    int kind, expected;
  };
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  // displayModeFor is given no drawing, so the working database is set to the one under test. It
  // is put back at the end because the host services are shared.
  hostApplicationServices()->setWorkingDatabase(drawing());
  for (const Case& c :
       {Case{"render, wire", true, false, 1, 9}, Case{"render and plot", true, true, 3, 9},
        Case{"plot, shaded kind", false, true, 4, 9}, Case{"plot, kind 3", false, true, 3, 8},
        Case{"plot, other kind", false, true, 1, 1},
        Case{"nothing, shaded kind", false, false, 4, 9},
        Case{"nothing, wire", false, false, 1, 1}}) {
    SCOPED_TRACE(c.label);
    mPacket->renderLispRunning = c.render;
    mPacket->plotRunning = c.plot;
    EXPECT_EQ(mEditor->displayModeFor(2, c.kind), c.expected);
    // Follows rendering alone: the cases that only plot expect false here, even those whose
    // display mode is 9.
    EXPECT_EQ(mEditor->isShadedView(KyDbObjectId()), c.render);
  }
  hostApplicationServices()->setWorkingDatabase(working);
}

// A window's graphics view tells how it shows bodies; render and plot come first.
TEST_F(QorAppEditorServicesKymoTest, DisplayModesFollowTheWindowsRenderMode)
{
  struct Case {
    const char* label;
    KyGsRenderMode mode;
    int kind, expected;
  };
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(drawing());
  // The kind matters in 2d wireframe, where the standard kind gives 1 and the shaded kind 2. In 3d
  // wireframe the shaded kind still gives 1.
  for (const Case& c : {Case{"2d wireframe", kKyGs2DWireframe, kKyGiStandardDisplay, 1},
                        Case{"2d wireframe, shaded kind", kKyGs2DWireframe, kKyGiShadedDisplay, 2},
                        Case{"3d wireframe", kKyGs3DWireframe, kKyGiShadedDisplay, 1},
                        Case{"hidden line", kKyGsHiddenLine, kKyGiStandardDisplay, 2},
                        Case{"flat shaded", kKyGsFlatShaded, kKyGiStandardDisplay, 3},
                        Case{"realistic", kKyGsRealistic, kKyGiStandardDisplay, 7}}) {
    SCOPED_TRACE(c.label);
    kygsSetViewRenderMode(3, c.mode);
    EXPECT_EQ(mEditor->displayModeFor(3, c.kind), c.expected);
    // Without a graphics view the kind alone decides, as in the test before: 9 when shaded,
    // otherwise 1.
    EXPECT_EQ(mEditor->displayModeFor(0, c.kind), c.kind == kKyGiShadedDisplay ? 9 : 1)
        << "viewport 0 has no view";
    // Rendering overrides the window's mode in every case; the flag is lowered again so that the
    // next case starts from the view.
    mPacket->renderLispRunning = true;
    EXPECT_EQ(mEditor->displayModeFor(3, c.kind), 9);
    mPacket->renderLispRunning = false;
  }
  // The last case left this view realistic, which gave 7. With the view gone the answer falls back
  // to 1, and no view is left behind for other tests.
  kygsRemoveView(3);
  EXPECT_EQ(mEditor->displayModeFor(3, kKyGiStandardDisplay), 1);
  hostApplicationServices()->setWorkingDatabase(working);
}

TEST_F(QorAppEditorServicesKymoTest, SelectionWhileGripEditingIsTheLastPickFirst)
{
  // Starts with an id in it, to show that the call replaces the contents instead of adding to
  // them.
  KyDbObjectIdArray ids{drawing()->modelSpaceId()};
  EXPECT_EQ(mEditor->getCurrentSelection(ids, drawing()), Kymo::eOk);
  EXPECT_TRUE(ids.empty()); // the host's selection: nothing picked

  mPacket->gripEditRunning = true;
  mPacket->lastPickfirstIds = {drawing()->paperSpaceId(), drawing()->modelSpaceId()};
  EXPECT_EQ(mEditor->getCurrentSelection(ids, drawing()), Kymo::eOk);
  EXPECT_EQ(ids, mPacket->lastPickfirstIds);
}

// Whether the selection holds an object: the edit's own while one runs,
// the last pick-first one while grip editing.
TEST_F(QorAppEditorServicesKymoTest, TheSelectionHoldsWhatTheEditWorksOn)
{
  const KyDbObjectId model = drawing()->modelSpaceId(), paper = drawing()->paperSpaceId();
  EXPECT_FALSE(mEditor->isInCurrentSelection(model, drawing()));
  {
    // The working selection holds for this block only, as it would during a running edit.
    const KyEdWorkingSelection editing({paper, model});
    EXPECT_TRUE(mEditor->isInCurrentSelection(model, drawing()));
    mPacket->gripEditRunning = true;
    mPacket->lastPickfirstIds = {paper};
    // Model space is still in the working selection, but while grip editing the last pick-first
    // set is the one consulted, and that holds only paper space.
    EXPECT_FALSE(mEditor->isInCurrentSelection(model, drawing()));
    EXPECT_TRUE(mEditor->isInCurrentSelection(paper, drawing()));
  }
  mPacket->gripEditRunning = false;
  // lastPickfirstIds still holds paper space; with the flag down it no longer counts, and the
  // working selection ended with its block.
  EXPECT_FALSE(mEditor->isInCurrentSelection(paper, drawing()));
}

TEST_F(QorAppEditorServicesKymoTest, RefreshRequestsAndExplodeResultsGoToTheDrawingsDocument)
{
  // A request for a drawing without a document must be dropped, not put on the packet of the
  // document that happens to be current.
  KyDbDatabase loose;
  mEditor->markDocument(&loose);
  mEditor->addPendingObject(loose.modelSpaceId());
  EXPECT_FALSE(mPacket->pickfirstRefreshWanted);
  EXPECT_TRUE(mPacket->explodeResultIds.empty());

  mEditor->markDocument(drawing());
  mEditor->addPendingObject(drawing()->modelSpaceId());
  mEditor->addPendingObject(drawing()->paperSpaceId());
  EXPECT_TRUE(mPacket->pickfirstRefreshWanted);
  // The ids must come in the order they were added, since the arrays are compared element by
  // element.
  EXPECT_EQ(mPacket->explodeResultIds,
            (KyDbObjectIdArray{drawing()->modelSpaceId(), drawing()->paperSpaceId()}));
}

TEST_F(QorAppEditorServicesKymoTest, CommandsOfTheCurrentDocument)
{
  // The old text shows that the calls clear the string when no command runs, instead of leaving it
  // untouched.
  std::string name = "stale";
  EXPECT_EQ(mEditor->getCurrentCommand(name), Kymo::eOk);
  EXPECT_EQ(name, "");
  EXPECT_EQ(mEditor->isCommandActive(), 0);
  EXPECT_EQ(mEditor->getCommandNames(name), Kymo::eOk);
  EXPECT_EQ(name, "");
  mPacket->commandStarted();
  mPacket->commandStarted();
  // The value counts the commands started and not yet ended: two starts give 2.
  EXPECT_EQ(mEditor->currentDocumentValue(), 2);
}

/// Sets the drawing's current view (the viewport record "*Active").
void setView(KyDbDatabase* drawing, double height, const KyGeVector3d& direction)
{
  // ASSERT_EQ leaves only this helper when it fails, not the test that called it. The inner block
  // closes the viewport table before the record is opened for writing.
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbViewportTable> viewports(drawing->viewportTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(viewports->getAt("*Active", id), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbViewportTableRecord> view(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(view->setHeight(height), Kymo::eOk);
  // The direction is stored with the length it is given; tests pass vectors of length 2 to see
  // where the services normalise.
  ASSERT_EQ(view->setViewDirection(direction), Kymo::eOk);
}

void setVar(const char* name, const resbuf& value)
{
  // A fatal assertion needs a function that returns void, and it ends this helper only; the test
  // goes on with the variable unchanged.
  ASSERT_EQ(kyedSetVar(name, &value), kKyEdNormal) << name;
}
resbuf shortValue(short value)
{
  // Value-initialised, so the fields not set here are zero. The type code must match the member
  // filled: RTSHORT goes with rint, and RTREAL with rreal in realValue.
  resbuf link{};
  link.restype = RTSHORT;
  link.resval.rint = value;
  return link;
}
resbuf realValue(double value)
{
  resbuf link{};
  link.restype = RTREAL;
  link.resval.rreal = value;
  return link;
}

// The screen is 600 pixels high; the view is the drawing's current one.
TEST_F(QorAppEditorServicesKymoTest, SizesRelativeToTheView)
{
  setView(drawing(), 200.0, KyGeVector3d(0, 0, 1));
  struct Case {
    double size, expected;
  };
  // With a view height of 200, size 0 means the default of 200 * 0.5 * 0.05 = 5. A positive size
  // is returned as it is, and the negative ones here come back as their magnitude.
  for (const Case& c : {Case{0.0, 5.0}, Case{-10.0, 10.0}, Case{2.5, 2.5}, Case{-100.0, 100.0}}) {
    SCOPED_TRACE(c.size);
    EXPECT_DOUBLE_EQ(mEditor->resolveScreenSize(nullptr, c.size), c.expected);
  }
  EXPECT_DOUBLE_EQ(mEditor->viewSize(), 200.0);
  // This is the length of one pixel in drawing units, 200 / 600, about 0.33. GRIPSIZE below is a
  // count of pixels and does not enter into it.
  EXPECT_DOUBLE_EQ(mEditor->gripSizeReal(), 200.0 / 600.0);
  setVar("GRIPSIZE", shortValue(7));
  EXPECT_EQ(mEditor->gripSize(), 7);
}

// A tiny view would give grips of no size at all: they keep the smallest length.
TEST_F(QorAppEditorServicesKymoTest, PixelsOfATinyViewKeepTheSmallestLength)
{
  // 1e-15 / 600 is about 1.7e-18, far too small to work with, so the lower limit is what comes
  // back.
  setView(drawing(), 1e-15, KyGeVector3d(0, 0, 1));
  EXPECT_DOUBLE_EQ(mEditor->gripSizeReal(), qorMinimumDistance);
}

// Once the module is gone the library answers with the last view it showed.
TEST_F(QorAppEditorServicesKymoTest, TheLastViewIsHandedToTheLibraryWhenTheModuleGoes)
{
  // Must be set before the unload, because that is when the module hands its last view over. The
  // vector has length 2 on purpose: the library gives it back as (0, 1, 0).
  setView(drawing(), 300.0, KyGeVector3d(0, 2, 0));
  ASSERT_TRUE(linker()->unloadApp("QorVerbix40", false)) << mOutput.take();
  QorAppEditorServices library; // the object library's own answers
  KyGeVector3d direction;
  EXPECT_TRUE(library.currentViewDirection(direction).isEqualTo(KyGeVector3d(0, 1, 0)));
  // The height handed over was 300, so size 0 resolves to 7.5.
  EXPECT_DOUBLE_EQ(library.resolveScreenSize(nullptr, 0.0), 300.0 * 0.5 * 0.05);
  // The library's defaults outlive both the module and this document, so they are put back for the
  // tests that follow.
  qorSetDefaultViewDirection(KyGeVector3d::kZAxis);
  qorSetDefaultViewSize(100.0);
}

// The host gives the view direction in the user coordinate system; the
// services give it in the world's, once normalised and once as it is.
TEST_F(QorAppEditorServicesKymoTest, ViewDirectionIsInWorldCoordinates)
{
  KyGeVector3d direction;
  EXPECT_EQ(mEditor->currentViewDirection(direction), KyGeVector3d::kZAxis);
  EXPECT_TRUE(mEditor->isWorldUcs());
  setView(drawing(), 10.0, KyGeVector3d(2, 0, 0));
  // The user system is turned a quarter about Z: its X axis is the world's Y, its Y axis the
  // world's -X. The world direction (2, 0, 0) reads (0, -2, 0) in it, so an answer that was not
  // converted back would fail the checks below.
  ASSERT_EQ(drawing()->setUcs(KyGePoint3d(5, 5, 5), KyGeVector3d(0, 1, 0), KyGeVector3d(-1, 0, 0)),
            Kymo::eOk);
  EXPECT_TRUE(mEditor->currentViewDirection(direction).isEqualTo(KyGeVector3d(1, 0, 0)))
      << direction.x << " " << direction.y << " " << direction.z;
  EXPECT_TRUE(mEditor->currentUcsZAxis(direction).isEqualTo(KyGeVector3d(2, 0, 0)));
  EXPECT_FALSE(mEditor->isWorldUcs());
  KyGePoint2d shown;
  // The result is the point's world X and Y. In the user system set above the same point would be
  // (-1, 2).
  EXPECT_EQ(mEditor->worldToDisplay(shown, KyGePoint3d(3, 4, 5)), KyGePoint2d(3, 4));
}

// Model space is viewport 2; a layout's sheet is 1 and makes paper space current.
TEST_F(QorAppEditorServicesKymoTest, ViewportNumberAndPaperSpaceFollowTheTileMode)
{
  KyDbObjectId sheet;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> paper(drawing()->paperSpaceId(), KyDbOpenMode::eForWrite);
    // The first viewport appended to a layout is its sheet, so this id is the one expected once
    // the layout is shown.
    ASSERT_EQ(paper->appendKyDbEntity(sheet, std::make_unique<KyDbViewport>()), Kymo::eOk);
  }
  // Holds a valid id beforehand, to show that the call sets it to null in model space.
  KyDbObjectId viewport = sheet;
  EXPECT_EQ(mEditor->currentViewportNumber(), 2);
  EXPECT_TRUE(mEditor->currentViewportId(viewport).isNull());
  EXPECT_FALSE(mEditor->isPaperSpaceCurrent(drawing()));
  // TILEMODE 0 leaves model space for the layout, which changes all three answers.
  setVar("TILEMODE", shortValue(0));
  EXPECT_EQ(mEditor->currentViewportNumber(), 1);
  EXPECT_EQ(mEditor->currentViewportId(viewport), sheet);
  EXPECT_TRUE(mEditor->isPaperSpaceCurrent(drawing()));
  EXPECT_FALSE(mEditor->isPaperSpaceCurrent(nullptr));
}

// What the host can't tell keeps the library's defaults, not what the caller held.
TEST_F(QorAppEditorServicesKymoTest, HatchSettingsStartFromTheLibrarysDefaults)
{
  // Every variable starts away from the default expected below, so a value the call left alone
  // would show.
  std::string pattern = "ANSI31";
  double angle = 7, scale = 7, spacing = 7;
  bool doubled = true;
  mEditor->getHatchDefaults(pattern, angle, scale, spacing, doubled);
  EXPECT_EQ(pattern, "_U");
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(spacing, 1.0);
  EXPECT_FALSE(doubled);

  resbuf name{};
  name.restype = RTSTR;
  // rstring is not const, so the literal has to be cast; nothing may write through it.
  name.resval.rstring = const_cast<char*>("NET");
  setVar("HPNAME", name);
  // Each number differs from the defaults and from the others, so two settings read into each
  // other's place would be noticed.
  setVar("HPANG", realValue(0.5));
  setVar("HPSCALE", realValue(2.0));
  setVar("HPSPACE", realValue(3.0));
  setVar("HPDOUBLE", shortValue(1));
  mEditor->getHatchDefaults(pattern, angle, scale, spacing, doubled);
  EXPECT_EQ(pattern, "NET");
  EXPECT_EQ(angle, 0.5);
  EXPECT_EQ(scale, 2.0);
  EXPECT_EQ(spacing, 3.0);
  EXPECT_TRUE(doubled);
}

// Symbols and settings of another drawing's document are set there, and the
// document that was current is current again.
TEST_F(QorAppEditorServicesKymoTest, LispSymbolsAndIndexControlOfTheDrawingsDocument)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  // Makes the first document current again, so that the calls below have to reach one that is not.
  ASSERT_EQ(kyDocManagerPtr()->activateDocument(mDocument), Kymo::eOk);
  EXPECT_EQ(mEditor->setLispString("ROOM", "Hall", other->database()), Kymo::eOk);
  EXPECT_EQ(mEditor->setLispReal("AREA", 12.5, other->database()), Kymo::eOk);
  EXPECT_EQ(mEditor->setLispInteger("LEVEL", 3, other->database()), Kymo::eOk);
  EXPECT_EQ(mEditor->setIndexControl(2, other->database()), Kymo::eOk);
  EXPECT_EQ(kyDocManagerPtr()->curDocument(), mDocument);
  EXPECT_EQ(kyedEvaluateLisp("ROOM").text, "nil"); // not in this document

  // Lisp is evaluated in the current document, so the other one must be current before its symbols
  // can be read.
  ASSERT_EQ(kyDocManagerPtr()->setCurDocument(other), Kymo::eOk);
  EXPECT_EQ(kyedEvaluateLisp("(list ROOM AREA LEVEL)").text, "(\"Hall\" 12.5 3)");
  int index = -1;
  EXPECT_EQ(mEditor->indexControl(index, other->database()), Kymo::eOk);
  EXPECT_EQ(index, 2);

  KyDbDatabase loose; // no document holds it: nothing is set
  // The cast gives both elements of the list one type; a bare nullptr would keep the loop from
  // compiling.
  for (KyDbDatabase* database : {&loose, static_cast<KyDbDatabase*>(nullptr)}) {
    EXPECT_EQ(mEditor->setLispString("ROOM", "Hall", database), Kymo::eInvalidInput);
    EXPECT_EQ(mEditor->setLispReal("AREA", 1.0, database), Kymo::eInvalidInput);
    EXPECT_EQ(mEditor->setLispInteger("LEVEL", 1, database), Kymo::eInvalidInput);
    EXPECT_EQ(mEditor->setIndexControl(1, database), Kymo::eInvalidInput);
    EXPECT_EQ(mEditor->indexControl(index, database), Kymo::eInvalidInput);
  }
  EXPECT_EQ(mEditor->setIndexControl(9, other->database()), Kymo::eInvalidInput); // out of range
  // The value 9 was refused, so the 2 set earlier must still be there.
  EXPECT_EQ(mEditor->indexControl(index, other->database()), Kymo::eOk);
  EXPECT_EQ(index, 2);
}

TEST_F(QorAppEditorServicesKymoTest, ModelSpaceEntitiesAreAppendedLiveOnesInOrder)
{
  KyDbObjectIdArray lines;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> model(drawing()->modelSpaceId(), KyDbOpenMode::eForWrite);
    for (int i = 0; i < 3; ++i) {
      KyDbObjectId id;
      ASSERT_EQ(model->appendKyDbEntity(
                    id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, i, 0))),
                Kymo::eOk);
      lines.push_back(id);
    }
  }
  {
    KyDbOpenGuard<KyDbEntity> middle(lines[1], KyDbOpenMode::eForWrite);
    ASSERT_EQ(middle->erase(), Kymo::eOk);
  }
  KyDbObjectIdArray ids{drawing()->paperSpaceId()}; // kept: the ids are appended
  EXPECT_EQ(mEditor->modelSpaceEntityIds(drawing(), ids), Kymo::eOk);
  // The erased middle line is left out, the other two keep their order, and the id that was
  // already there stays in front.
  EXPECT_EQ(ids, (KyDbObjectIdArray{drawing()->paperSpaceId(), lines[0], lines[2]}));
  EXPECT_EQ(mEditor->modelSpaceEntityIds(nullptr, ids), Kymo::eInvalidInput);
}

TEST_F(QorAppEditorServicesKymoTest, ExternalReferencesAreLoadedAgain)
{
  EXPECT_EQ(mEditor->resolveXrefs(nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(mEditor->resolveXrefs(drawing()), Kymo::eInvalidInput); // nothing to resolve
  const std::string site = mRegistry.path() + "/site.qdf";
  {
    KyDbDatabase referenced;
    ASSERT_EQ(referenced.saveAs(site), Kymo::eOk);
  }
  KyDbObjectId block;
  ASSERT_EQ(drawing()->attachXref(block, site, "Site"), Kymo::eOk);
  // Unloading first is what gives resolveXrefs something to do; otherwise the status checked at
  // the end might simply stem from attaching.
  ASSERT_EQ(drawing()->unloadXrefs({block}), Kymo::eOk);
  EXPECT_EQ(mEditor->resolveXrefs(drawing()), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForRead);
  EXPECT_EQ(record->xrefStatus(), KyDb::kXrfResolved);
}

// The guard locks the drawing's document for writing until it goes; a lock
// already held (a running command's) stays as it was.
TEST_F(QorAppEditorServicesKymoTest, DocumentLocksAreTheDocumentsWriteLocks)
{
  {
    auto guard = mEditor->lockDocument(drawing());
    EXPECT_EQ(mDocument->lockMode(), KyAp::kNotLocked); // nothing taken yet
    EXPECT_EQ(guard->lock(false), Kymo::eOk);
    // The second call succeeds without taking another lock, which is why the single unlock below
    // leaves the document unlocked.
    EXPECT_EQ(guard->lock(false), Kymo::eOk); // once only
    EXPECT_EQ(mDocument->lockMode(), KyAp::kWrite);
    EXPECT_EQ(guard->unlock(), Kymo::eOk);
    EXPECT_EQ(mDocument->lockMode(), KyAp::kNotLocked);
    // Locked again so that the end of the block shows the destructor releasing what unlock() was
    // not called for.
    EXPECT_EQ(guard->lock(false), Kymo::eOk);
  }
  EXPECT_EQ(mDocument->lockMode(), KyAp::kNotLocked); // released with the guard

  // Stands for a running command's lock. It is taken from the document manager and not from the
  // guard, so the test has to release it itself.
  ASSERT_EQ(kyDocManagerPtr()->lockDocument(mDocument, KyAp::kWrite, "ERASE"), Kymo::eOk);
  {
    auto guard = mEditor->lockDocument(drawing());
    EXPECT_EQ(guard->lock(true), Kymo::eOk);
  }
  EXPECT_EQ(mDocument->lockMode(), KyAp::kWrite); // the command's lock stays
  ASSERT_EQ(kyDocManagerPtr()->unlockDocument(mDocument), Kymo::eOk);

  // Another drawing's document, and a drawing without document.
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  KyDbDatabase loose;
  auto guard = mEditor->lockDocument(&loose);
  // With no document to lock, the call still reports success and leaves every document as it was.
  EXPECT_EQ(guard->lock(false), Kymo::eOk);
  // One guard can also take the lock of a drawing other than its own, and resetting it releases
  // that lock too.
  EXPECT_EQ(guard->lockDatabase(other->database(), false), Kymo::eOk);
  EXPECT_EQ(other->lockMode(), KyAp::kWrite);
  EXPECT_EQ(mDocument->lockMode(), KyAp::kNotLocked);
  guard.reset();
  EXPECT_EQ(other->lockMode(), KyAp::kNotLocked);
}

TEST_F(QorAppEditorServicesKymoTest, NumbersAreFormattedByTheDrawingsUnits)
{
  std::string text;
  // Unit 2 is decimal, here with two places, hence the trailing zero.
  EXPECT_EQ(mEditor->formatDistance(2.5, text, 2, 2), Kymo::eOk);
  EXPECT_EQ(text, "2.50");
  // The angle goes in as radians, half of pi, and comes out in degrees without decimals.
  EXPECT_EQ(mEditor->formatAngle(3.14159265358979 / 2, text, 0, 0), Kymo::eOk);
  EXPECT_EQ(text, "90");
}

// The first viewport of a layout is its sheet; the others were placed on it.
TEST_F(QorAppEditorServicesKymoTest, LayoutEntitiesAndItsPlacedViewports)
{
  KyDbObjectIdArray viewports, lines;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> paper(drawing()->paperSpaceId(), KyDbOpenMode::eForWrite);
    // Viewports and lines are appended in turn, so the results show whether each kind is sorted
    // out and keeps its order. The id is reused, as its value is copied into the arrays each time.
    for (int i = 0; i < 3; ++i) {
      KyDbObjectId id;
      ASSERT_EQ(paper->appendKyDbEntity(id, std::make_unique<KyDbViewport>()), Kymo::eOk);
      viewports.push_back(id);
      ASSERT_EQ(paper->appendKyDbEntity(
                    id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, i, 0))),
                Kymo::eOk);
      lines.push_back(id);
    }
  }
  {
    KyDbOpenGuard<KyDbEntity> erased(lines[1], KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbBlockTableRecord> paper(drawing()->paperSpaceId(), KyDbOpenMode::eForRead);
  // Both arrays start with a foreign id, which the call has to clear away.
  KyDbObjectIdArray entities{drawing()->modelSpaceId()}, placed{drawing()->modelSpaceId()};
  EXPECT_EQ(mEditor->collectBlockEntities2(paper.get(), entities, placed, true), Kymo::eOk);
  EXPECT_EQ(entities, (KyDbObjectIdArray{lines[0], lines[2]}));
  // viewports[0] is the sheet and appears in neither array.
  EXPECT_EQ(placed, (KyDbObjectIdArray{viewports[1], viewports[2]}));

  // Layout blocks are walked too; what can't be walked leaves nothing behind.
  KyDbObjectIdArray all{drawing()->modelSpaceId()};
  EXPECT_EQ(mEditor->collectBlockEntities(paper.get(), all, true), Kymo::eOk);
  // Three viewports and the two lines not erased make 5: unlike collectBlockEntities2, this call
  // counts the sheet too. With false the erased line is included as well, making 6.
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(mEditor->collectBlockEntities(paper.get(), all, false), Kymo::eOk);
  EXPECT_EQ(all.size(), 6u) << "erased ones too when asked";
  EXPECT_EQ(mEditor->collectBlockEntities(nullptr, all, true), Kymo::eInvalidInput);
  // The array held six ids from the call before, so a refused call empties it instead of leaving
  // old results.
  EXPECT_TRUE(all.empty());
  EXPECT_EQ(mEditor->collectBlockEntities2(nullptr, entities, placed, true), Kymo::eInvalidInput);
  EXPECT_TRUE(entities.empty());
  EXPECT_TRUE(placed.empty());
}

TEST_F(QorAppEditorServicesKymoTest, MessagesGoToMessageBoxes)
{
  using Show = int (QorAppEditorServices::*)(const char*);
  // The three calls have the same signature, so one member pointer type covers them all.
  for (Show show : {&QorAppEditorServices::showWarning, &QorAppEditorServices::showError,
                    &QorAppEditorServices::showInformation}) {
    const std::string box = boxShown([&] { (mEditor->*show)("Mind the gap"); });
    EXPECT_NE(box.find("message box \"kymo\": Mind the gap"), std::string::npos) << box;
    EXPECT_EQ(mOutput.take(), ""); // not on the command line
  }
}

TEST_F(QorAppEditorServicesKymoTest, MissingFeaturesAreReportedAsTheRegistrySays)
{
  struct Case {
    const char* label;
    int value; // -1: not set
    bool boxed, printed;
  };
  QorAppOvx* core = qorFindApp(qorCoreAppName());
  ASSERT_NE(core, nullptr);
  ASSERT_NE(core->machineRegistryInfo(), nullptr);
  // The default case must come first: the value is never removed again, so once a case has written
  // it, "not set" can't be tested any more.
  for (const Case& c : {Case{"default", -1, true, false}, Case{"box", 1, true, false},
                        Case{"command line", 2, false, true}, Case{"silent", 0, false, false},
                        Case{"unknown", 7, false, false}}) {
    SCOPED_TRACE(c.label);
    if (c.value >= 0) {
      ASSERT_TRUE(core->machineRegistryInfo()->setDword("Messages", "stubmsg", c.value));
    }
    // In the cases that open no box the queued answer is never used; the reset removes it before
    // the next one is queued.
    KyWinDriver::instance().reset();
    const std::string box = boxShown([&] { mEditor->showStubMessage("MASSELEMENT"); });
    const std::string said = mOutput.take();
    // Values 0 and 7 expect neither a box nor a printed line, so a value that is not known counts
    // as silent.
    EXPECT_EQ(box.find("MASSELEMENT is not available") != std::string::npos, c.boxed) << box;
    EXPECT_EQ(said.find("MASSELEMENT") != std::string::npos, c.printed) << said;
  }
}

// The drawing shown by a reference is named by its block; the working drawing
// by its file.
TEST_F(QorAppEditorServicesKymoTest, ReferenceNamesAndGraphsComeFromTheHostsGraph)
{
  const std::string site = mRegistry.path() + "/site.qdf";
  {
    KyDbDatabase referenced;
    ASSERT_EQ(referenced.saveAs(site), Kymo::eOk);
  }
  KyDbObjectId block;
  ASSERT_EQ(drawing()->attachXref(block, site, "Site"), Kymo::eOk);
  // The guard is a temporary that closes the block record at the end of the statement; only the
  // pointer to the referenced drawing is kept.
  KyDbDatabase* shown =
      KyDbOpenGuard<KyDbBlockTableRecord>(block, KyDbOpenMode::eForRead)->xrefDatabase();
  ASSERT_NE(shown, nullptr);
  // A precondition of the file name check below: a drawing is named by its file when it is the
  // working one.
  ASSERT_EQ(hostApplicationServices()->workingDatabase(), drawing());

  std::string name = "stale", file;
  EXPECT_EQ(mEditor->getXrefName(shown, name), Kymo::eOk);
  EXPECT_EQ(name, "Site");
  drawing()->getFilename(file);
  EXPECT_EQ(mEditor->getXrefName(drawing(), name), Kymo::eOk);
  EXPECT_EQ(name, file);
  KyDbDatabase loose;
  for (KyDbDatabase* outside : {&loose, static_cast<KyDbDatabase*>(nullptr)}) {
    name = "kept";
    // A drawing outside the graph gives an error and leaves the caller's string alone, unlike the
    // calls that clear their output.
    EXPECT_EQ(mEditor->getXrefName(outside, name), Kymo::eNoDatabase);
    EXPECT_EQ(name, "kept");
  }

  // Any drawing's graph, current or not.
  KyDbXrefGraph graph;
  EXPECT_EQ(mEditor->hostRequestD(drawing(), graph, false), Kymo::eOk);
  // The two nodes are the drawing itself as root and the reference "Site" as node 1.
  ASSERT_EQ(graph.numNodes(), 2u);
  EXPECT_EQ(graph.node(1)->database(), shown);
  EXPECT_TRUE(graph.rootNode()->out().empty()) << "attached, not placed";
  EXPECT_EQ(mEditor->hostRequestD(&loose, graph, true), Kymo::eOk);
  // The graph still held two nodes when it was passed in, so it is rebuilt for the new drawing and
  // not added to.
  EXPECT_EQ(graph.numNodes(), 1u);
  EXPECT_EQ(graph.rootNode()->database(), &loose);
  EXPECT_EQ(mEditor->hostRequestD(nullptr, graph, false), Kymo::eNoDatabase);
  EXPECT_TRUE(graph.isEmpty());
}

// One stream, re-aimed at each drawing asked for; its lines become the
// host's temporary vectors, given in the drawing's user coordinates.
TEST_F(QorAppEditorServicesKymoTest, TheDrawStreamPutsTemporaryVectorsOnTheScreen)
{
  KyDbDatabase other;
  QorStreamKymo* stream = mEditor->streamForDatabase(&other);
  ASSERT_NE(QorStreamGrDraw::cast(stream), nullptr);
  EXPECT_EQ(stream->database(), &other);
  // The same object comes back, aimed at the new drawing, so whoever kept the pointer from the
  // first call now draws into this one.
  EXPECT_EQ(mEditor->streamForDatabase(drawing()), stream);
  EXPECT_EQ(stream->database(), drawing());

  ASSERT_EQ(drawing()->setUcs(KyGePoint3d(5, 5, 5), KyGeVector3d(0, 1, 0), KyGeVector3d(-1, 0, 0)),
            Kymo::eOk);
  // Clears the temporary vectors drawn so far, so that the count below covers only this test's
  // lines. The call at the end does the same for the tests that follow.
  kyedUpdateDisplay();
  stream->line3d(KyGePoint3d(1, 2, 3), KyGePoint3d(4, 5, 6));
  stream->pushColorIndex(3);
  stream->line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 0, 1));
  stream->popColor();
  // A reference to the host's own list, so it is read before the display is updated again.
  const std::vector<KyEdScreenVector>& vectors = kyedScreenVectors();
  ASSERT_EQ(vectors.size(), 2u);
  EXPECT_TRUE(vectors[0].from.isEqualTo(KyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(vectors[0].to.isEqualTo(KyGePoint3d(4, 5, 6)));
  // Drawn before any colour was pushed, so this is the stream's starting colour.
  EXPECT_EQ(vectors[0].colour, 7);
  EXPECT_FALSE(vectors[0].highlight);
  EXPECT_EQ(vectors[1].colour, 3);
  kyedUpdateDisplay();
}

TEST_F(QorAppEditorServicesKymoTest, XorInkAndHighlightFollowTheirStacks)
{
  // A stream of its own, so the pushes and pops here don't touch the one the editor services
  // share.
  QorStreamGrDraw stream(drawing());
  kyedUpdateDisplay();
  stream.pushColorIndex(3);
  stream.pushXorInk(true);
  stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  stream.pushHighlight(true);
  // Turns XOR off above the earlier entry that turned it on, so the second line is back in colour
  // 3, now highlighted.
  stream.pushXorInk(false);
  stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  // Two XOR entries were pushed and three are popped; one highlight was pushed and two are popped.
  // The extra pops must do nothing. The colour is never popped, so the last line is plain colour
  // 3.
  stream.popXorInk();
  stream.popXorInk();
  stream.popHighlight();
  stream.popHighlight();
  stream.popXorInk();
  stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  const std::vector<KyEdScreenVector>& vectors = kyedScreenVectors();
  ASSERT_EQ(vectors.size(), 3u);
  EXPECT_EQ(vectors[0].colour, -1) << "XOR ink whatever the colour";
  EXPECT_FALSE(vectors[0].highlight);
  EXPECT_EQ(vectors[1].colour, 3);
  EXPECT_TRUE(vectors[1].highlight);
  EXPECT_EQ(vectors[2].colour, 3) << "popping past the first entry keeps ink off";
  EXPECT_FALSE(vectors[2].highlight);
  kyedUpdateDisplay();
}

TEST_F(QorAppEditorServicesKymoTest, DrawingFileNamesComeFromTheDocument)
{
  std::string name = "stale";
  EXPECT_EQ(mEditor->getDrawingFileName(nullptr, name), Kymo::eNoDatabase);
  EXPECT_EQ(mEditor->getDrawingFileName(drawing(), name), Kymo::eOk);
  EXPECT_EQ(name, mDocument->fileName());
  KyDbDatabase loose;
  // A drawing without a document is no error: the call succeeds and empties the name, while a null
  // drawing gives eNoDatabase.
  EXPECT_EQ(mEditor->getDrawingFileName(&loose, name), Kymo::eOk);
  EXPECT_EQ(name, "");
}

} // namespace

namespace {

// However the outermost command stops, it leaves no reference context; a
// transparent command that ends inside it leaves the outer command's.
TEST_F(QorAppEditorServicesKymoTest, NoReferenceContextOutlivesTheOutermostCommand)
{
  QorDbRefContextStack* contexts = QorCoreServices::instance()->refContexts();
  ASSERT_NE(contexts, nullptr);
  // A way for a command to stop, as the call that the editor makes on each of its reactors.
  struct Way {
    const char* name;
    std::function<void(KyEditorReactor&)> stop;
  };
  const Way ways[] = {
      {"Cancelled", [](KyEditorReactor& r) { r.commandCancelled("XRELOAD"); }},
      {"Failed", [](KyEditorReactor& r) { r.commandFailed("XRELOAD"); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Two contexts are pushed, to show that one event empties the whole stack and does not just
    // pop the top.
    contexts->push(std::make_unique<QorDbRefMergeContext>());
    contexts->push(std::make_unique<QorDbRefXrefReloadContext>());
    kyedEditor()->fire(way.stop);
    EXPECT_EQ(contexts->size(), 0u);
  }
  // The two starts nest ZOOM inside XRELOAD. Ending ZOOM goes from depth 2 to 1 and must leave the
  // context; ending XRELOAD reaches 0 and clears it.
  kyedEditor()->fire([](KyEditorReactor& r) { r.commandWillStart("XRELOAD"); });
  kyedEditor()->fire([](KyEditorReactor& r) { r.commandWillStart("ZOOM"); });
  contexts->push(std::make_unique<QorDbRefMergeContext>());
  kyedEditor()->fire([](KyEditorReactor& r) { r.commandEnded("ZOOM"); });
  EXPECT_EQ(contexts->size(), 1u) << "the outer command's contexts are its own to pop";
  kyedEditor()->fire([](KyEditorReactor& r) { r.commandEnded("XRELOAD"); });
  EXPECT_EQ(contexts->size(), 0u) << "ended";
  // The stack belongs to the core services and not to the test, so it is emptied even if an
  // expectation above failed.
  contexts->clear();
}

} // namespace
