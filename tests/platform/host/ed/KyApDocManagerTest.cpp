// KyApDocManagerTest.cpp - documents: which is current, their own undo, locks
// with the reactors' veto, queued text, and the input points of a document.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyAfxWnd.h"
#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdInputPoint.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "KyGsManager.h"
#include "KyWinControlTypes.h"

namespace {

/// Writes down what it hears; vetoes the lock for one command name.
class Recorder : public KyApDocManagerReactor {
public:
  // Calls are noted in the order they come, without the document they concern, so tests clear the
  // list before the step they look at.
  std::vector<std::string> heard;
  std::string refused;
  void documentCreated(KyApDocument*) override { heard.push_back("created"); }
  void documentToBeDestroyed(KyApDocument*) override { heard.push_back("destroyed"); }
  void documentLockModeWillChange(KyApDocument*, KyAp::DocLockMode from, KyAp::DocLockMode to,
                                  KyAp::DocLockMode, const char* command) override
  {
    // The modes are written as numbers: 2 is kNotLocked and 4 is kWrite, so taking a write lock
    // for LINE reads "will 2>4 LINE".
    heard.push_back("will " + std::to_string(from) + ">" + std::to_string(to) + " " + command);
    if (refused == command) {
      // veto() is accepted from inside this callback; called outside a lock change it returns
      // eNotApplicable.
      EXPECT_EQ(veto(), Kymo::eOk);
    }
  }
  void documentLockModeChanged(KyApDocument*, KyAp::DocLockMode, KyAp::DocLockMode,
                               KyAp::DocLockMode current, const char* command) override
  {
    heard.push_back("changed " + std::to_string(current) + " " + command);
  }
  void documentLockModeChangeVetoed(KyApDocument*, const char* command) override
  {
    heard.push_back(std::string("vetoed ") + command);
  }
  void documentBecameCurrent(KyApDocument*) override { heard.push_back("current"); }
  void documentToBeActivated(KyApDocument*) override { heard.push_back("activating"); }
  void documentToBeDeactivated(KyApDocument*) override { heard.push_back("deactivating"); }
  void documentActivated(KyApDocument*) override { heard.push_back("activated"); }
};

class KyApDocManagerTest : public ::testing::Test {
protected:
  // The manager is reached through a global pointer and outlives each test. Old documents are
  // closed before the reactor is added, so their closing is not written down.
  void SetUp() override
  {
    mManager->closeAll();
    mManager->addReactor(&mRecorder);
  }
  // The recorder is a member and dies with the fixture, so it must leave the manager first. The
  // documents closed after that are no longer recorded.
  void TearDown() override
  {
    mManager->removeReactor(&mRecorder);
    mManager->closeAll();
  }
  /// One line added to the document's model space as its own undo step.
  static void addLine(KyApDocument* doc)
  {
    KyDbUndoController* undo = doc->database()->undoController();
    // The group makes the line one undo step; inside a group that is already open it becomes part
    // of that one, as the test of nested marks shows.
    undo->beginGroup();
    KyDbOpenGuard<KyDbBlockTableRecord> space(doc->database()->modelSpaceId(),
                                              KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    ASSERT_EQ(space->appendKyDbEntity(
                  id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
    // The model space is closed before the group ends, so the change is complete within its undo
    // step.
    space.close();
    undo->endGroup();
  }
  static int entities(KyApDocument* doc)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(doc->database()->modelSpaceId(),
                                              KyDbOpenMode::eForRead);
    int count = 0;
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      ++count;
    return count;
  }
  KyApDocManager* mManager = kyDocManagerPtr();
  Recorder mRecorder;
};

TEST_F(KyApDocManagerTest, NewDocumentsBecomeCurrentInTheHostsOrder)
{
  KyApDocument* first = mManager->newDocument();
  mRecorder.heard.clear();
  KyApDocument* second = mManager->newDocument("plan.qdf");
  // The first document hears that it is being deactivated before the second is activated, and the
  // second is made current before "activated" comes.
  EXPECT_EQ(mRecorder.heard, (std::vector<std::string>{"created", "deactivating", "activating",
                                                       "current", "activated"}));
  EXPECT_EQ(mManager->curDocument(), second);
  // The host's working database follows the current document, so code that asks the host for a
  // database works on the right drawing.
  EXPECT_EQ(hostApplicationServices()->workingDatabase(), second->database());
  EXPECT_EQ(mManager->document(first->database()), first);
  EXPECT_EQ(second->fileName(), "plan.qdf");
  EXPECT_FALSE(second->isUntitled());
  EXPECT_TRUE(first->isUntitled());
  EXPECT_NE(first->fileName(), second->fileName());
}

// Lines are drawn in two documents, one in the first and two in the second, and then one step is
// undone in the first.
TEST_F(KyApDocManagerTest, EachDocumentUndoesItsOwnChanges)
{
  KyApDocument* first = mManager->newDocument();
  addLine(first);
  KyApDocument* second = mManager->newDocument();
  addLine(second);
  addLine(second);
  ASSERT_EQ(mManager->activateDocument(first), Kymo::eOk);
  ASSERT_EQ(first->database()->undoController()->undo(), Kymo::eOk);
  EXPECT_EQ(entities(first), 0);
  EXPECT_EQ(entities(second), 2);
  // The first document has no step left, although the second still has two. A history shared
  // between them would have found one to undo here.
  EXPECT_EQ(first->database()->undoController()->undo(), Kymo::eNotApplicable);
}

TEST_F(KyApDocManagerTest, UndoMarksNestIntoOneUndoStep)
{
  KyApDocument* doc = mManager->newDocument();
  KyDbUndoController* undo = doc->database()->undoController();
  // Counted beforehand, because the test is about how many steps are added, not how many there
  // are.
  const std::size_t before = undo->undoSteps();
  EXPECT_EQ(doc->endUndoMark(), Kymo::eNotApplicable); // none open
  ASSERT_EQ(doc->startUndoMark(), Kymo::eOk);
  addLine(doc);
  ASSERT_EQ(doc->startUndoMark(), Kymo::eOk);
  addLine(doc);
  ASSERT_EQ(doc->endUndoMark(), Kymo::eOk);
  // The inner mark has ended but the outer is still open, so the group must stay open; closing it
  // here would split the work into two steps.
  EXPECT_TRUE(undo->isGroupOpen());
  ASSERT_EQ(doc->endUndoMark(), Kymo::eOk);
  EXPECT_FALSE(undo->isGroupOpen());
  // Two marks and two lines, each line with a group of its own, come to a single step, and one
  // undo takes both lines away.
  EXPECT_EQ(undo->undoSteps(), before + 1);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(entities(doc), 0);
}

TEST_F(KyApDocManagerTest, LocksAreTakenInOrderAndAReactorMayVetoThem)
{
  KyApDocument* doc = mManager->newDocument();
  mRecorder.heard.clear();
  ASSERT_EQ(mManager->lockDocument(doc, KyAp::kWrite, "LINE"), Kymo::eOk);
  EXPECT_EQ(doc->lockMode(), KyAp::kWrite);
  // A locked document can't be closed, and the manager is not quiescent while the lock is held.
  EXPECT_EQ(mManager->closeDocument(doc), Kymo::eLockRefused);
  EXPECT_FALSE(mManager->isQuiescent());
  ASSERT_EQ(mManager->unlockDocument(doc), Kymo::eOk);
  EXPECT_EQ(mManager->unlockDocument(doc), Kymo::eNotApplicable);
  // Unlocking is told to the reactors in the same two calls as locking, with the modes swapped and
  // the command name that the lock was taken under.
  EXPECT_EQ(mRecorder.heard, (std::vector<std::string>{"will 2>4 LINE", "changed 4 LINE",
                                                       "will 4>2 LINE", "changed 2 LINE"}));
  mRecorder.refused = "ERASE";
  mRecorder.heard.clear();
  EXPECT_EQ(mManager->lockDocument(doc, KyAp::kWrite, "ERASE"), Kymo::eLockRefused);
  EXPECT_EQ(doc->lockMode(), KyAp::kNotLocked);
  // After a veto comes "vetoed" in place of "changed", and the document keeps the mode it had.
  EXPECT_EQ(mRecorder.heard, (std::vector<std::string>{"will 2>4 ERASE", "vetoed ERASE"}));
  // Outside a change a veto means nothing.
  EXPECT_EQ(mRecorder.veto(), Kymo::eNotApplicable);
}

TEST_F(KyApDocManagerTest, AClosedDocumentTakesItsGraphicsManagerAlong)
{
  KyApDocument* doc = mManager->newDocument();
  // Asking for the manager makes one for this document. The priority of 7 marks it, so that a
  // fresh one can be told from it by its 0.
  kygsGetGsManager(doc)->gsModel(nullptr)->setDrawPriority(7);
  ASSERT_EQ(mManager->closeDocument(doc), Kymo::eOk);
  // The address alone, as a document made there later would give it.
  EXPECT_EQ(kygsGetGsManager(doc)->gsModel(nullptr)->drawPriority(), 0);
  // The check above made a new manager for the address of a document that is already closed. No
  // closing will release that one, so it is done here.
  kygsReleaseGsManager(doc);
}

TEST_F(KyApDocManagerTest, ClosingTheCurrentDocumentMakesTheNextOneCurrent)
{
  KyApDocument* first = mManager->newDocument();
  KyApDocument* second = mManager->newDocument();
  KyApDocument* third = mManager->newDocument();
  // The second of three is made current, so there is a document on either side to take over from
  // it.
  mManager->activateDocument(second);
  mRecorder.heard.clear();
  ASSERT_EQ(mManager->closeDocument(second), Kymo::eOk);
  EXPECT_EQ(mRecorder.heard.front(), "destroyed");
  // The document after the closed one takes over. When the last in the row closes there is none
  // after it, and the first, still open, becomes current below.
  EXPECT_EQ(mManager->curDocument(), third);
  // A document that is already closed is refused by its address.
  EXPECT_EQ(mManager->closeDocument(second), Kymo::eInvalidInput);
  ASSERT_EQ(mManager->closeDocument(third), Kymo::eOk);
  EXPECT_EQ(mManager->curDocument(), first);
  ASSERT_EQ(mManager->closeDocument(first), Kymo::eOk);
  EXPECT_EQ(mManager->curDocument(), nullptr);
  // With no document open there is no working database either, so nothing is left pointing at a
  // closed drawing.
  EXPECT_EQ(hostApplicationServices()->workingDatabase(), nullptr);
}

TEST_F(KyApDocManagerTest, ActivationCanBeDisabledAndQueuedTextWaitsForItsDocument)
{
  KyApDocument* first = mManager->newDocument();
  KyApDocument* second = mManager->newDocument();
  ASSERT_EQ(mManager->disableDocumentActivation(), Kymo::eOk);
  // The text needs its document to be made current, which is refused while activation is disabled.
  // It is queued all the same, and the second document stays active.
  EXPECT_EQ(mManager->sendStringToExecute(first, "line 0,0 1,1\n\n"), Kymo::eLockRefused);
  EXPECT_EQ(mManager->mdiActiveDocument(), second);
  ASSERT_EQ(mManager->enableDocumentActivation(), Kymo::eOk);
  // One enable undoes the one disable; a further one finds nothing to lift.
  EXPECT_EQ(mManager->enableDocumentActivation(), Kymo::eNotApplicable);
  ASSERT_TRUE(first->hasQueuedText());
  EXPECT_EQ(mManager->activateDocument(first), Kymo::eOk);
  // Text that waits counts as work to be done, so the manager is not quiescent until it has been
  // taken.
  EXPECT_FALSE(mManager->isQuiescent());
  // Taking the text also empties the queue, so the same input can't be run twice.
  EXPECT_EQ(first->takeQueuedText(), "line 0,0 1,1\n\n");
  EXPECT_TRUE(mManager->isQuiescent());
  EXPECT_EQ(first->takeQueuedText(), "") << "nothing waits any more";
}

/// Pulls every point onto the x axis.
class OntoXAxis : public KyEdInputPointFilter {
public:
  int processInputPoint(bool& changed, KyGePoint3d& point, const KyEdInputPoint& input) override
  {
    // Kept so that the test can see how the last point was made: typed in full, or relative to the
    // point before.
    history = input.history;
    // A point that is on the axis already is reported as unchanged.
    changed = input.computedPoint.y != 0.0;
    point = KyGePoint3d(input.computedPoint.x, 0.0, input.computedPoint.z);
    return 0;
  }
  int history = -1;
};

/// Adds the point it sees to the tooltip.
class Shower : public KyEdInputPointMonitor {
public:
  int monitorInputPoint(bool& append, std::string& more, const KyEdInputPoint& input) override
  {
    // The text starts on a new line when the tooltip has some already. The x value is cut to a
    // whole number, so 7.0 gives "x=7".
    append = true;
    more = (input.tooltip.empty() ? "" : "\n") + std::string("x=") +
           std::to_string(int(input.computedPoint.x));
    return 0;
  }
};

/// Hears point requests and the keyword they ended with.
class PointRequests : public KyEdInputContextReactor {
public:
  std::vector<std::string> heard;
  void beginGetPoint(const KyGePoint3d*, const char* prompt, int, const char*) override
  {
    heard.push_back(std::string("begin") + prompt);
  }
  void endGetPoint(int status, const KyGePoint3d&, const char* keyword) override
  {
    // Status and keyword are joined without a space: a plain point gives "5100", and the keyword
    // Undo gives "-5005Undo".
    heard.push_back(std::to_string(status) + keyword);
  }
};

TEST_F(KyApDocManagerTest, InputPointsPassTheFiltersAndMonitorsOfTheCurrentDocument)
{
  KyApDocument* other = mManager->newDocument();
  KyApDocument* doc = mManager->newDocument();
  OntoXAxis filter;
  Shower monitor;
  PointRequests requests;
  KyEdInputPointManager* points = mManager->inputPointManager();
  ASSERT_EQ(points, doc->inputPointManager());
  ASSERT_EQ(points->registerPointFilter(&filter), Kymo::eOk);
  ASSERT_EQ(points->addPointMonitor(&monitor), Kymo::eOk);
  ASSERT_EQ(points->addInputContextReactor(&requests), Kymo::eOk);
  EXPECT_EQ(points->addInputContextReactor(nullptr), Kymo::eInvalidInput);
  // The answers are used up in order, one for each of the four requests below.
  KyEdTestInput input({"3,4", "@1,1", "Undo", "5,5"});
  KyGePoint3d point;
  kyedSetLastPoint(KyGePoint3d::kOrigin);
  ASSERT_EQ(kyedGetPoint(nullptr, "\nA: ", point), kKyEdNormal);
  // The typed 3,4 is already on the x axis when it reaches the caller, since the filter works
  // before the request returns.
  EXPECT_EQ(point, KyGePoint3d(3, 0, 0));
  EXPECT_EQ(filter.history, kKyEdTyped);
  ASSERT_EQ(kyedGetPoint(nullptr, "\nB: ", point), kKyEdNormal);
  // "@1,1" counts from the last point, whose x is 3, so x becomes 4, and the filter brings y back
  // to 0.
  EXPECT_EQ(point, KyGePoint3d(4, 0, 0));
  EXPECT_EQ(filter.history, kKyEdRelative);
  // The keywords must be set before the request they are meant for; "Undo" would not be taken as
  // one without this.
  kyedInitGet(0, "Undo");
  EXPECT_EQ(kyedGetPoint(nullptr, "\nC: ", point), kKyEdKeyword);
  EXPECT_EQ(requests.heard, (std::vector<std::string>{"begin\nA: ", "5100", "begin\nB: ", "5100",
                                                      "begin\nC: ", "-5005Undo"}));
  // Another document's points pass none of these.
  mManager->activateDocument(other);
  // The filter, monitor and reactor belong to `doc`, so with the other document current 5,5
  // arrives unchanged and the list of requests stays at six.
  ASSERT_EQ(kyedGetPoint(nullptr, "\nD: ", point), kKyEdNormal);
  EXPECT_EQ(point, KyGePoint3d(5, 5, 0));
  EXPECT_EQ(requests.heard.size(), 6u);
  EXPECT_EQ(points->revokePointFilter(&filter), Kymo::eOk);
  EXPECT_EQ(points->revokePointFilter(&filter), Kymo::eKeyNotFound);
  std::string tooltip;
  // The points are sent to the first manager directly. Its filter has been revoked, so y stays 7,
  // but the monitor is still there and adds its text.
  EXPECT_EQ(points->processInputPoint(KyGePoint3d(7, 7, 0), KyGePoint3d::kOrigin, 0, tooltip),
            KyGePoint3d(7, 7, 0));
  // The tooltip was empty beforehand, so the monitor's text has no newline in front.
  EXPECT_EQ(tooltip, "x=7");
}

/// Hears the entity and selection-set requests with what they ended with.
class SelectionRequests : public KyEdInputContextReactor {
public:
  std::vector<std::string> heard;
  void beginEntsel(const char* prompt, int, const char*) override
  {
    heard.push_back(std::string("entsel") + prompt);
  }
  void endEntsel(int status, const KyDbObjectId& id, const KyGePoint3d&,
                 const char* keyword) override
  {
    // A request that ended without an entity has a null id, whose handle reads "0"; a cancelled
    // pick is therefore written "-5002 0".
    heard.push_back(std::to_string(status) + " " + id.handle().text() + keyword);
  }
  void beginNentsel(const char*, bool, int, const char* keywords) override
  {
    heard.push_back(std::string("nentsel ") + keywords);
  }
  void endNentsel(int status, const KyDbObjectId& id, const std::vector<KyDbObjectId>&,
                  const KyGePoint3d&, const char* keyword, int) override
  {
    heard.push_back(std::to_string(status) + " " + id.handle().text() + keyword);
  }
  void beginSSGet(const char* prompt, int, const char*, const char* mode,
                  const std::vector<KyGePoint3d>& points, const void*) override
  {
    // The number of points is noted, not where they lie: two for the corners of a window.
    heard.push_back(std::string("ssget ") + mode + " " + std::to_string(points.size()) + prompt);
  }
  void endSSGet(int status, const std::vector<KyDbObjectId>& ids) override
  {
    heard.push_back(std::to_string(status) + " " + std::to_string(ids.size()));
  }
};

TEST_F(KyApDocManagerTest, SelectionRequestsAreHeardInOrder)
{
  KyApDocument* doc = mManager->newDocument();
  addLine(doc);
  SelectionRequests requests;
  ASSERT_EQ(doc->inputPointManager()->addInputContextReactor(&requests), Kymo::eOk);
  // The first answer picks the line, the second is a keyword, "5,5" hits nothing and "^C" cancels
  // that same request; the last one is for the nested pick.
  KyEdTestInput input({"0.5,0", "Other", "5,5", "^C", "0.5,0"});
  ads_name entity, set;
  double at[3];
  ASSERT_EQ(kyedEntSel("\nPick: ", entity, at), kKyEdNormal);
  // The caller's keywords answer as keywords; a pick where nothing is asks again.
  kyedInitGet(0, "Other");
  EXPECT_EQ(kyedEntSel(nullptr, entity, at), kKyEdKeyword);
  // The miss at 5,5 does not end the request, so the reactor hears one begin and one end for the
  // two answers.
  EXPECT_EQ(kyedEntSel(nullptr, entity, at), kKyEdCancel);
  KyGeMatrix3d transform;
  std::vector<KyDbObjectId> containers;
  kyedInitGet(0, "Other");
  ASSERT_EQ(kyedNEntSelP(nullptr, entity, at, transform, containers), kKyEdNormal);
  // The window from (-1,-1) to (2,2) holds the whole line from (0,0) to (1,0).
  const double corners[2][3] = {{-1, -1, 0}, {2, 2, 0}};
  ASSERT_EQ(kyedSSGet("_W", corners[0], corners[1], nullptr, set), kKyEdNormal);
  // Both corners are (2,2), so the crossing touches nothing. The reactor still hears the end, with
  // an error status and no objects.
  EXPECT_EQ(kyedSSGet("_C", corners[1], corners[1], nullptr, set), kKyEdError);
  KyDbObjectId line;
  // The name comes from the nested pick. The line lies in no block, so it is the same object that
  // the plain pick found, and one text serves for both.
  kydbGetObjectId(line, entity);
  const std::string picked = "5100 " + line.handle().text();
  EXPECT_EQ(requests.heard, (std::vector<std::string>{
                                "entsel\nPick: ", picked, "entsel\nSelect object: ", "-5005 0Other",
                                "entsel\nSelect object: ", "-5002 0", "nentsel Other", picked,
                                "ssget _W 2", "5100 1", "ssget _C 2", "-5001 0"}));
  // The reactor is a local and the document lives until TearDown, so it has to be taken out before
  // this function ends.
  doc->inputPointManager()->removeInputContextReactor(&requests);
}

TEST_F(KyApDocManagerTest, EachDrawingKeepsItsOwnPickFirstAndPreviousSets)
{
  KyApDocument* first = mManager->newDocument();
  addLine(first);
  ads_name set;
  ASSERT_EQ(kyedSSGet("_X", nullptr, nullptr, nullptr, set), kKyEdNormal);
  // From here on the first document has both a previous set and a pick-first one, each holding its
  // single line.
  ASSERT_EQ(kyedSSSetFirst(set, set), kKyEdNormal);
  KyApDocument* second = mManager->newDocument();
  std::vector<KyDbObjectId> ids;
  kyedGetCurrentSelectionSet(ids);
  EXPECT_TRUE(ids.empty()) << "a new drawing has no pick-first selection";
  ads_name other;
  // Neither set may be found from the second document, although the first still has both.
  EXPECT_EQ(kyedSSGet("_P", nullptr, nullptr, nullptr, other), kKyEdError);
  EXPECT_EQ(kyedSSGet("_I", nullptr, nullptr, nullptr, other), kKyEdError);
  // Going back must bring out the first document's sets as they were, not sets that were emptied
  // by the change.
  ASSERT_EQ(mManager->activateDocument(first), Kymo::eOk);
  kyedGetCurrentSelectionSet(ids);
  EXPECT_EQ(ids.size(), 1u);
  ASSERT_EQ(kyedSSGet("_P", nullptr, nullptr, nullptr, other), kKyEdNormal);
  kyedSSFree(set);
  kyedSSFree(other);
  EXPECT_NE(second, first);
}

TEST_F(KyApDocManagerTest, AWorkingSelectionStandsInForThePickFirstOneWhileItLives)
{
  KyApDocument* doc = mManager->newDocument();
  addLine(doc);
  ads_name set;
  ASSERT_EQ(kyedSSGet("_X", nullptr, nullptr, nullptr, set), kKyEdNormal);
  ASSERT_EQ(kyedSSSetFirst(set, set), kKyEdNormal);
  std::vector<KyDbObjectId> picked, ids;
  kyedGetCurrentSelectionSet(picked);
  ASSERT_EQ(picked.size(), 1u);
  {
    // A working selection counts from its making to the end of its scope, and an empty one counts
    // too: it hides the pick-first line instead of falling back to it.
    const KyEdWorkingSelection outer({});
    kyedGetCurrentSelectionSet(ids);
    EXPECT_TRUE(ids.empty());
    {
      // Working selections nest. The inner one answers while it lives, and its end brings back the
      // outer one, not the pick-first selection.
      const KyEdWorkingSelection inner(picked);
      kyedGetCurrentSelectionSet(ids);
      EXPECT_EQ(ids, picked);
    }
    kyedGetCurrentSelectionSet(ids);
    EXPECT_TRUE(ids.empty()) << "the outer working selection is current again";
    ads_name implied;
    // "_I" asks for the pick-first set itself, so a working selection does not change its answer.
    ASSERT_EQ(kyedSSGet("_I", nullptr, nullptr, nullptr, implied), kKyEdNormal)
        << "the pick-first selection stays meanwhile";
    kyedSSFree(implied);
  }
  kyedGetCurrentSelectionSet(ids);
  EXPECT_EQ(ids, picked);
  kyedSSFree(set);
}

// Whether the current selection holds an object, asked of each working
// selection in turn and of the pick-first one outside them; the ids come in
// no order, as a command hands them over.
TEST_F(KyApDocManagerTest, TheCurrentSelectionSaysWhichObjectsItHolds)
{
  KyApDocument* doc = mManager->newDocument();
  for (int i = 0; i < 5; ++i)
    addLine(doc);
  std::vector<KyDbObjectId> lines;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(doc->database()->modelSpaceId(),
                                              KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(true); !it.done(); it.step())
      lines.push_back(it.objectId());
  }
  ASSERT_EQ(lines.size(), 5u);
  ads_name set;
  ASSERT_EQ(kyedSSGet("_L", nullptr, nullptr, nullptr, set), kKyEdNormal);
  ASSERT_EQ(kyedSSSetFirst(set, set), kKyEdNormal);
  // The set is freed right after it was made pick-first, and the selection must still hold the
  // line in the checks below.
  kyedSSFree(set);
  // The numbers are positions in `lines`. All five lines are asked about each time, so a line that
  // is held without being listed fails as well as one that is missing.
  const auto holds = [&](std::initializer_list<int> expected) {
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(kyedCurrentSelectionHolds(lines[i]), std::ranges::count(expected, i) == 1)
          << "line " << i;
  };
  holds({4}); // "_L": the last line drawn
  {
    // The ids are given as 4, 0, 2, so a search that took them to be sorted could miss one.
    const KyEdWorkingSelection outer({lines[4], lines[0], lines[2]});
    holds({0, 2, 4});
    {
      const KyEdWorkingSelection inner({lines[1]});
      holds({1});
    }
    holds({0, 2, 4});
    // The null id is not held, even while a working selection is current.
    EXPECT_FALSE(kyedCurrentSelectionHolds(KyDbObjectId()));
  }
  holds({4});
}

TEST_F(KyApDocManagerTest, ChangesMarkTheDocumentUntilSaved)
{
  KyApDocument* doc = mManager->newDocument();
  EXPECT_FALSE(doc->isModified()) << "a new drawing is no change";
  addLine(doc);
  EXPECT_TRUE(doc->isModified());
  // The flag is cleared before each setting is changed, so what the next check sees comes from
  // that setting alone.
  doc->setModified(false);
  resbuf units{};
  // The type must match the member that is filled in: RTSHORT goes with rint.
  units.restype = RTSHORT;
  units.resval.rint = 4;
  ASSERT_EQ(kyedSetVar("LUNITS", &units), kKyEdNormal);
  EXPECT_TRUE(doc->isModified()) << "a drawing setting is a change too";
  doc->setModified(false);
  units.resval.rint = 3;
  ASSERT_EQ(kyedSetVar("PICKBOX", &units), kKyEdNormal);
  EXPECT_FALSE(doc->isModified()) << "an editor setting is none";
}

/// Keeps one entity out of every selection but the pick-first one, and another in a
/// selection it would leave; writes down what it hears.
class KeepOut : public KyEdSSGetFilter {
public:
  KyDbObjectId barred;
  KyDbObjectId held;
  std::vector<std::string> heard;
  void ssgetAddFilter(int flags, KyEdSelectionSetService& service,
                      const std::vector<KyDbObjectId>& selected,
                      const std::vector<KyDbObjectId>& adding) override
  {
    // "add 0 0+2" reads as flags 0, nothing selected so far and two objects about to join.
    heard.push_back("add " + std::to_string(flags) + " " + std::to_string(selected.size()) + "+" +
                    std::to_string(adding.size()));
    // Valid places run from 0 to one less than the number joining, so this one is just past the
    // end and must be refused without any effect.
    EXPECT_EQ(service.remove(int(adding.size())), Kymo::eInvalidIndex);
    // Objects that come from the pick-first set are let through, which is what lets the barred
    // entity in by that way.
    for (std::size_t i = 0; i < adding.size() && !(flags & KyEd::kSSFromPickFirst); ++i)
      if (adding[i] == barred) {
        EXPECT_EQ(service.remove(int(i)), Kymo::eOk);
      }
  }
  void ssgetRemoveFilter(int, KyEdSelectionSetService& service,
                         const std::vector<KyDbObjectId>& selected,
                         const std::vector<KyDbObjectId>& removing) override
  {
    heard.push_back("remove " + std::to_string(selected.size()) + "-" +
                    std::to_string(removing.size()));
    for (std::size_t i = 0; i < removing.size(); ++i) {
      if (removing[i] == held) {
        // Here the service's remove() takes the object off the list of what is to leave, so it
        // stays in the selection.
        EXPECT_EQ(service.remove(int(i)), Kymo::eOk);
      }
    }
  }
  void ssgetAddFailed(int, const std::vector<KyDbObjectId>& refused) override
  {
    heard.push_back("refused " + std::to_string(refused.size()));
  }
  void ssgetRemoveFailed(int, const std::vector<KyDbObjectId>& kept) override
  {
    heard.push_back("kept " + std::to_string(kept.size()));
  }
};

TEST_F(KyApDocManagerTest, SelectionFiltersKeepEntitiesOutButNotFromThePickFirstSet)
{
  KyApDocument* doc = mManager->newDocument();
  addLine(doc);
  addLine(doc);
  ads_name all;
  // Taken before the filter is registered, so this set holds both lines and can serve as the
  // pick-first set later.
  ASSERT_EQ(kyedSSGet("_X", nullptr, nullptr, nullptr, all), kKyEdNormal);
  ads_name entity;
  ASSERT_EQ(kyedSSName(all, 1, entity), kKyEdNormal);
  KeepOut filter;
  ASSERT_EQ(kydbGetObjectId(filter.barred, entity), Kymo::eOk);
  KyEdInputPointManager* points = doc->inputPointManager();
  ASSERT_EQ(points->addSSgetFilterInputContextReactor(&filter), Kymo::eOk);
  ads_name set;
  std::int32_t length = 0;
  ASSERT_EQ(kyedSSGet("_X", nullptr, nullptr, nullptr, set), kKyEdNormal);
  kyedSSLength(set, &length);
  EXPECT_EQ(length, 1);
  kyedSSFree(set);
  // At the prompt each addition and removal is told.
  KyEdTestInput input({"ALL", "R", "ALL", ""});
  // One line got in and was removed again, so the request ends with an empty set, which is
  // reported as an error.
  EXPECT_EQ(kyedSSGet(nullptr, nullptr, nullptr, nullptr, set), kKyEdError) << "all removed";
  ASSERT_EQ(kyedSSSetFirst(all, all), kKyEdNormal);
  ASSERT_EQ(kyedSSGet("_I", nullptr, nullptr, nullptr, set), kKyEdNormal);
  kyedSSLength(set, &length);
  // The same filter is still registered, yet both lines are there, because these come from the
  // pick-first set.
  EXPECT_EQ(length, 2);
  // "remove 1-2" shows the filter being given both lines that ALL named, although just one was in
  // the set. The 32 in the last call is the pick-first flag, and no refusal follows it.
  EXPECT_EQ(filter.heard, (std::vector<std::string>{"add 0 0+2", "refused 1", "add 0 0+2",
                                                    "refused 1", "remove 1-2", "add 32 0+2"}));
  // The filter is a local, so it has to be taken out before it dies. Taking it out twice is
  // reported, not passed over.
  EXPECT_EQ(points->removeSSgetFilterInputContextReactor(&filter), Kymo::eOk);
  EXPECT_EQ(points->removeSSgetFilterInputContextReactor(&filter), Kymo::eKeyNotFound);
  kyedSSFree(set);
  kyedSSFree(all);
}

TEST_F(KyApDocManagerTest, ASelectionFilterMayKeepAnEntityInAndHearsWhatItKept)
{
  KyApDocument* doc = mManager->newDocument();
  addLine(doc);
  addLine(doc);
  ads_name all, entity;
  ASSERT_EQ(kyedSSGet("_X", nullptr, nullptr, nullptr, all), kKyEdNormal);
  ASSERT_EQ(kyedSSName(all, 0, entity), kKyEdNormal);
  // Only `held` is set, so this filter bars nothing when objects join: both lines get in.
  KeepOut filter;
  ASSERT_EQ(kydbGetObjectId(filter.held, entity), Kymo::eOk);
  KyEdInputPointManager* points = doc->inputPointManager();
  ASSERT_EQ(points->addSSgetFilterInputContextReactor(&filter), Kymo::eOk);
  KyEdTestInput input({"ALL", "R", "ALL", ""});
  ads_name set;
  ASSERT_EQ(kyedSSGet(nullptr, nullptr, nullptr, nullptr, set), kKyEdNormal);
  std::int32_t length = 0;
  kyedSSLength(set, &length);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(kyedSSMemb(entity, set), kKyEdNormal) << "the held entity stays";
  // Both lines were to leave, the filter kept one, and that one is reported back through
  // ssgetRemoveFailed.
  EXPECT_EQ(filter.heard, (std::vector<std::string>{"add 0 0+2", "remove 2-2", "kept 1"}));
  EXPECT_EQ(points->removeSSgetFilterInputContextReactor(&filter), Kymo::eOk);
  kyedSSFree(set);
  kyedSSFree(all);
}

TEST_F(KyApDocManagerTest, RunningCommandsAreThoseOfTheCurrentDocument)
{
  KyApDocument* other = mManager->newDocument();
  KyApDocument* doc = mManager->newDocument();
  std::string here, there;
  ASSERT_EQ(
      kyedRegCmds()->addCommand("TESTD", "PEEK", "PEEK", 0,
                                [&] {
                                  char* names = nullptr;
                                  // Asked from inside the command, while it runs. The call hands
                                  // over a string that the caller must free with kyutDelString, so
                                  // it is copied first.
                                  ASSERT_EQ(kyedGetCommandForDocument(doc, &names), kKyEdNormal);
                                  here = names;
                                  kyutDelString(names);
                                  // The other document is open but runs nothing, which gives an
                                  // empty string and a normal status, not an error.
                                  ASSERT_EQ(kyedGetCommandForDocument(other, &names), kKyEdNormal);
                                  there = names;
                                  kyutDelString(names);
                                }),
      Kymo::eOk);
  kyedRegCmds()->run(*kyedRegCmds()->lookupCmd("PEEK"));
  // The command holds this test's locals by reference, so it must be gone before they are.
  kyedRegCmds()->removeGroup("TESTD");
  EXPECT_EQ(here, "PEEK");
  EXPECT_EQ(there, "");
  char* names = nullptr;
  EXPECT_EQ(kyedGetCommandForDocument(doc, nullptr), kKyEdError);
  mManager->closeDocument(other);
  // A closed document is an error, unlike an open one in which no command runs.
  EXPECT_EQ(kyedGetCommandForDocument(other, &names), kKyEdError) << "closed";
}

/// A block of two lines, (0,0)-(1,0) and (0,1)-(1,1), placed once at (10,0),
/// and a loose line at (30,0)-(31,0) in a document of its own.
class KyEdNestedSelectionTest : public KyApDocManagerTest {
protected:
  void SetUp() override
  {
    // The base closes old documents and adds the recorder first, so the new document starts from
    // an empty manager.
    KyApDocManagerTest::SetUp();
    mDoc = mManager->newDocument();
    KyDbDatabase* db = mDoc->database();
    KyDbObjectId block;
    {
      // The inner scope closes the block table and the record before the model space is opened to
      // place the block.
      KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForWrite);
      auto record = std::make_unique<KyDbBlockTableRecord>();
      record->setName("PAIR");
      ASSERT_EQ(blocks->add(std::move(record), block), Kymo::eOk);
      KyDbOpenGuard<KyDbBlockTableRecord> pair(block, KyDbOpenMode::eForWrite);
      pair->appendKyDbEntity(
          mLower, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
      pair->appendKyDbEntity(
          mUpper, std::make_unique<KyDbLine>(KyGePoint3d(0, 1, 0), KyGePoint3d(1, 1, 0)));
    }
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    // Placed at (10,0), the block's lines appear at (10,0)-(11,0) and (10,1)-(11,1); the windows
    // and picks in the tests use these places.
    space->appendKyDbEntity(mReference,
                            std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), block));
    space->appendKyDbEntity(
        mLoose, std::make_unique<KyDbLine>(KyGePoint3d(30, 0, 0), KyGePoint3d(31, 0, 0)));
  }

  /// The entity names of each member, in the order the details give them.
  static std::vector<std::vector<KyDbObjectId>> namesOf(const ads_name set)
  {
    std::vector<std::vector<KyDbObjectId>> all;
    std::int32_t length = 0;
    kyedSSLength(set, &length);
    for (std::int32_t i = 0; i < length; ++i) {
      resbuf* details = nullptr;
      EXPECT_EQ(kyedSSNameX(&details, set, i), kKyEdNormal);
      // Takes over the list that kyedSSNameX made, so each round frees its own.
      const KyResBufPtr owned(details);
      std::vector<KyDbObjectId> names;
      for (const resbuf* link = details; link; link = link->rbnext) {
        KyDbObjectId id;
        // The details carry other values besides names. Just the entity names are kept, which for
        // a nested member run from the entity outward to the reference in the model.
        if (link->restype == RTENAME && kydbGetObjectId(id, link->resval.rlname) == Kymo::eOk)
          names.push_back(id);
      }
      all.push_back(names);
    }
    return all;
  }

  // The manager holds the document, and the fixture's TearDown closes it.
  KyApDocument* mDoc = nullptr;
  KyDbObjectId mLower, mUpper, mReference, mLoose;
};

using Paths = std::vector<std::vector<KyDbObjectId>>;

struct NestedSelectionCase {
  const char* name;
  const char* mode;
  // When set, a window looks at the lines inside a reference; otherwise it takes the reference as
  // a whole.
  bool subentityWindows;
  // When set, a path that is in the set already may join again, so the same window given twice
  // yields four members in place of two.
  bool duplicates;
  std::vector<std::string> answers;
  /// Each member's names as letters: L lower line, U upper, R the reference, O the loose line.
  std::vector<std::string> want;
};

// The window from (9,-1) to (12,0.5) holds the line at y = 0 but not the one at y = 1, so it takes
// LR alone. The crossing from (10.5,0.5) to (12,2) cuts the line at y = 1 and stays clear of the
// lower one, so it takes UR. A pick reaches inside the reference even with subentity windows off.
const NestedSelectionCase kNestedSelectionCases[] = {
    {"windowTakesEachNestedLineWithItsReference",
     "_:N",
     true,
     false,
     {"W", "9,-1", "32,2", ""},
     {"LR", "UR", "O"}},
    {"windowWithoutSubentityWindowsTakesTheReference",
     "_:N",
     false,
     false,
     {"W", "9,-1", "12,2", ""},
     {"R"}},
    {"windowAcrossTheReferenceTakesTheLineInside",
     "_:N",
     true,
     false,
     {"W", "9,-1", "12,0.5", ""},
     {"LR"}},
    {"crossingTakesTheLineItCuts", "_:N", true, false, {"C", "10.5,0.5", "12,2", ""}, {"UR"}},
    {"secondWindowAddsNothingWithoutDuplicates",
     "_:N",
     true,
     false,
     {"W", "9,-1", "12,2", "W", "9,-1", "12,2", ""},
     {"LR", "UR"}},
    {"secondWindowTakesThemAgainWithDuplicates",
     "_:N",
     true,
     true,
     {"W", "9,-1", "12,2", "W", "9,-1", "12,2", ""},
     {"LR", "UR", "LR", "UR"}},
    {"pickReachesIntoTheReference", "_:N", false, false, {"10.5,1", ""}, {"UR"}},
    {"pickOfALooseLineHasNoReferences", "_:N", false, false, {"30.5,0", ""}, {"O"}},
    {"withoutNestingAWindowTakesTheReference", "", true, false, {"W", "9,-1", "12,2", ""}, {"R"}},
    {"removingTakesTheSamePathOut",
     "_:N",
     true,
     false,
     {"W", "9,-1", "12,2", "R", "10.5,0", ""},
     {"UR"}},
};

class KyEdNestedSelection : public KyEdNestedSelectionTest,
                            public ::testing::WithParamInterface<NestedSelectionCase> {};

TEST_P(KyEdNestedSelection, MembersCarryTheirReferences)
{
  const NestedSelectionCase& c = GetParam();
  KyEdInputPointManager* points = mDoc->inputPointManager();
  // Both settings belong to the document's input point manager, so they have to be set before the
  // selection is asked for.
  if (c.subentityWindows)
    points->turnOnSubentityWindowSelection();
  points->setAllowDuplicateSelection(c.duplicates);
  KyEdTestInput input({c.answers.begin(), c.answers.end()});
  ads_name set;
  ASSERT_EQ(kyedSSGet(c.mode, nullptr, nullptr, nullptr, set), kKyEdNormal);
  // An id that is none of the four becomes '?', so an unexpected entity shows up in the comparison
  // instead of being dropped.
  const auto letter = [&](KyDbObjectId id) {
    return id == mLower       ? 'L'
           : id == mUpper     ? 'U'
           : id == mReference ? 'R'
           : id == mLoose     ? 'O'
                              : '?';
  };
  std::vector<std::string> got;
  for (const std::vector<KyDbObjectId>& names : namesOf(set)) {
    got.emplace_back();
    for (KyDbObjectId id : names)
      got.back() += letter(id);
  }
  EXPECT_EQ(got, c.want);
  kyedSSFree(set);
  points->turnOffSubentityWindowSelection();
  points->setAllowDuplicateSelection(false);
  EXPECT_FALSE(points->subentityWindowSelection());
  EXPECT_FALSE(points->duplicateSelectionAllowed());
}

INSTANTIATE_TEST_SUITE_P(Cases, KyEdNestedSelection, ::testing::ValuesIn(kNestedSelectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyEdNestedSelectionTest, WindowsReachThroughEveryLevelAndDeletingKeepsPathsInStep)
{
  // "OUTER" holds PAIR at (0,5); the model holds OUTER at (40,0).
  KyDbDatabase* db = mDoc->database();
  KyDbObjectId outer, inner, placed;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForWrite);
    KyDbObjectId pair;
    ASSERT_EQ(blocks->getAt("PAIR", pair), Kymo::eOk);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("OUTER");
    ASSERT_EQ(blocks->add(std::move(record), outer), Kymo::eOk);
    // The new block is open for writing only within this scope, and is closed before OUTER is
    // placed in the model.
    KyDbOpenGuard<KyDbBlockTableRecord> block(outer, KyDbOpenMode::eForWrite);
    block->appendKyDbEntity(inner,
                            std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 5, 0), pair));
  }
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(placed,
                            std::make_unique<KyDbBlockReference>(KyGePoint3d(40, 0, 0), outer));
  }
  mDoc->inputPointManager()->turnOnSubentityWindowSelection();
  // The lower line of the inner block lies at (40,5)-(41,5) and the upper one at y = 6, so the
  // first window, up to y = 5.5, takes the lower alone. The second window takes both lines of the
  // block at (10,0).
  KyEdTestInput input({"W", "39,4", "42,5.5", "W", "9,-1", "12,2", "500,500", ""});
  ads_name set;
  ASSERT_EQ(kyedSSGet("_:N", nullptr, nullptr, nullptr, set), kKyEdNormal);
  // The first path has three names, from the line through the reference inside OUTER to the one in
  // the model.
  EXPECT_EQ(namesOf(set),
            (Paths{{mLower, inner, placed}, {mLower, mReference}, {mUpper, mReference}}))
      << "a pick on nothing takes nothing";
  ads_name lower;
  kydbGetAdsName(lower, mLower);
  // The set is given the line's bare name, which two members share through different references.
  // Both go, and the one that is left must still carry its own path.
  ASSERT_EQ(kyedSSDel(lower, set), kKyEdNormal);
  EXPECT_EQ(namesOf(set), (Paths{{mUpper, mReference}}));
  mDoc->inputPointManager()->turnOffSubentityWindowSelection();
  kyedSSFree(set);
}

/// Writes down the names a filter is given of what joins and of what is held.
class NamesHeard : public KyEdSSGetFilter {
public:
  std::vector<KyEdSelectionSetService::Names> adding, held;
  void ssgetAddFilter(int, KyEdSelectionSetService& service, const std::vector<KyDbObjectId>&,
                      const std::vector<KyDbObjectId>& ids) override
  {
    // Both lists are made anew in each call, so after a selection they show the last addition.
    held = service.selectedNames();
    adding.clear();
    KyEdSelectionSetService::Names names;
    for (int i = 0; i < int(ids.size()); ++i) {
      EXPECT_EQ(service.ssNameX(i, names), Kymo::eOk);
      adding.push_back(names);
    }
    // One past the last joining object is refused, as it is when a filter removes by place.
    EXPECT_EQ(service.ssNameX(int(ids.size()), names), Kymo::eInvalidIndex);
  }
};

TEST_F(KyEdNestedSelectionTest, FiltersHearTheNamesOfWhatJoinsAndOfWhatIsHeld)
{
  NamesHeard filter;
  KyEdInputPointManager* points = mDoc->inputPointManager();
  ASSERT_EQ(points->addSSgetFilterInputContextReactor(&filter), Kymo::eOk);
  KyEdTestInput input({"10.5,0", "10.5,1", ""});
  ads_name set;
  ASSERT_EQ(kyedSSGet("_:N", nullptr, nullptr, nullptr, set), kKyEdNormal);
  using Names = KyEdSelectionSetService::Names;
  // The second pick is the last addition: by then the lower line is held, and the upper one is
  // joining. Each comes with the reference it was reached through.
  EXPECT_EQ(filter.held, (std::vector<Names>{{mLower, mReference}}));
  EXPECT_EQ(filter.adding, (std::vector<Names>{{mUpper, mReference}}));
  points->removeSSgetFilterInputContextReactor(&filter);
  kyedSSFree(set);
}

// A host that quits with a drawing open whose close lets go of a window
// object (as an in-place edit's dialog does) ends cleanly: the map of bound
// windows outlives the drawings.
TEST(KyApDocManagerExitTest, ADrawingLeftOpenAtExitLetsGoOfItsWindows)
{
  struct WindowOfTheDrawing : KyApDocManagerReactor {
    // Destroying this object is what reaches for the map of bound windows, so that map must still
    // exist when the drawing closes.
    std::unique_ptr<CWnd> window;
    // Runs when the manager closes its drawings at exit, not at any call in the test.
    void documentToBeDestroyed(KyApDocument*) override { window.reset(); }
  };
  // A fresh program, whose statics are made in this test's order alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child ends through std::exit, which destroys statics in the reverse order of their making,
  // so a reactor made before the manager outlives it. Exit code 0 means this went through without
  // a crash.
  EXPECT_EXIT(
      {
        // Made before the manager, it still hears the drawing close at exit.
        static WindowOfTheDrawing reactor;
        kyDocManagerPtr()->addReactor(&reactor);
        kyDocManagerPtr()->newDocument("left.qdf");
        reactor.window = std::make_unique<CWnd>();
        reactor.window->Attach(CreateWindowEx(0, WC_STATIC, "edit", WS_POPUP, 0, 0, 100, 100,
                                              nullptr, nullptr, nullptr, nullptr));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
