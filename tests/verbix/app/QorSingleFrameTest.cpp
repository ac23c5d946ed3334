// QorSingleFrameTest.cpp - single frames: one live frame per class, their
// window and system menu, modal frames ended by the user and the host's
// main frame given back, drawings told, and frames refused while made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyEdSysVar.h"
#include "KyUiHostWindows.h"
#include "KyWinDriver.h"
#include "QorSingleFrame.h"

namespace {

/// What the test frames heard, in order.
struct FrameLog {
  int alive = 0;
  // Counts constructions and is not lowered again, so made and alive together tell a reused frame
  // from one deleted and rebuilt.
  int made = 0;
  std::vector<std::string> calls;
  std::vector<KyDbDatabase*> opened;
  std::vector<KyDbDatabase*> destroyed;
  int modalResult = 0;
  KyDbObjectIdArray objects;
  int idleUpdates = 0;
  // Starts true, so the check for a hidden window passes only if WM_DESTROY was really seen with
  // the window hidden.
  bool visibleAtItsEnd = true;
  DWORD styleWhenOpen = 0;
};
// Global because the manager builds frames from their runtime class through the default
// constructor, which leaves no way to hand them a log.
FrameLog frameLog;

class QorTestViewerFrame : public QorSingleFrame {
  DECLARE_DYNCREATE(QorTestViewerFrame)
public:
  QorTestViewerFrame()
  {
    ++frameLog.alive;
    ++frameLog.made;
  }
  ~QorTestViewerFrame() override { --frameLog.alive; }
  void getFrameTitle(CString& title) override { title = "Viewer"; }
  void beforeCreateFrame() override { frameLog.calls.push_back("beforeCreateFrame"); }
  void afterOpen() override
  {
    // Taken while the window exists; a modal frame is already gone when openFrame returns.
    frameLog.styleWhenOpen = GetStyle();
    frameLog.calls.push_back("afterOpen");
  }
  void onDatabaseOpened(KyDbDatabase* database) override { frameLog.opened.push_back(database); }
  void onDatabaseToBeDestroyed(KyDbDatabase* database) override
  {
    frameLog.destroyed.push_back(database);
  }
  void onLastDatabaseClosing() override { frameLog.calls.push_back("lastDatabaseClosing"); }
  void onManagerNotify() override { frameLog.calls.push_back("managerNotify"); }
  void setObjects(const KyDbObjectIdArray& ids, std::int32_t value) override
  {
    // The base runs first, and the log then reads objectIds() and objectValue() back, so it holds
    // what was stored and not what was passed.
    QorSingleFrame::setObjects(ids, value);
    frameLog.objects = objectIds();
    frameLog.calls.push_back("setObjects " + std::to_string(objectValue()));
  }
  // The result is noted on its way to the base class, because no frame is left to ask once the
  // modal run is over.
  void EndModalLoop(int result) override
  {
    frameLog.modalResult = result;
    QorSingleFrame::EndModalLoop(result);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // Visibility has to be read before the base class handles WM_DESTROY, while the window still
    // answers for itself.
    if (message == WM_DESTROY)
      frameLog.visibleAtItsEnd = IsWindowVisible();
    return QorSingleFrame::WindowProc(message, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(QorTestViewerFrame, QorSingleFrame)

/// A second class: frames of each class live side by side.
class QorTestBrowserFrame : public QorTestViewerFrame {
  DECLARE_DYNCREATE(QorTestBrowserFrame)
public:
  void getFrameTitle(CString& title) override { title = "Browser"; }
};
IMPLEMENT_DYNCREATE(QorTestBrowserFrame, QorTestViewerFrame)

/// A frame whose style's lowest bit is set: drawings opened later are not its business.
class QorTestQuietFrame : public QorTestViewerFrame {
  DECLARE_DYNCREATE(QorTestQuietFrame)
public:
  bool createFrameWindow(const char* title, DWORD style, const RECT& rect, CWnd* parent) override
  {
    // Sets bit 0 before the window is created and passes the remaining style on as given.
    return QorTestViewerFrame::createFrameWindow(title, style | 1, rect, parent);
  }
};
IMPLEMENT_DYNCREATE(QorTestQuietFrame, QorTestViewerFrame)

/// A frame whose window refuses to be made.
class QorTestRefusedFrame : public QorTestViewerFrame {
  DECLARE_DYNCREATE(QorTestRefusedFrame)
public:
  // Returning -1 from OnCreate makes MFC give up the window, so creation fails after it has begun.
  int OnCreate(CREATESTRUCT*) override { return -1; }
};
IMPLEMENT_DYNCREATE(QorTestRefusedFrame, QorTestViewerFrame)

/// A frame whose window is not even tried.
class QorTestNoWindowFrame : public QorTestViewerFrame {
  DECLARE_DYNCREATE(QorTestNoWindowFrame)
public:
  bool createFrameWindow(const char*, DWORD, const RECT&, CWnd*) override { return false; }
};
IMPLEMENT_DYNCREATE(QorTestNoWindowFrame, QorTestViewerFrame)

} // namespace

/// A single-frame class without a creation function.
class QorTestAbstractFrame : public QorSingleFrame {
  // DECLARE_DYNAMIC supplies the class name and ancestry without a CreateObject function, so the
  // manager can recognise the class but not construct it.
  DECLARE_DYNAMIC(QorTestAbstractFrame)
};
IMPLEMENT_DYNAMIC(QorTestAbstractFrame, QorSingleFrame)

namespace {

/// A frame whose window goes without the clean-up that takes it off the map.
class QorTestLostFrame : public QorTestViewerFrame {
  DECLARE_DYNCREATE(QorTestLostFrame)
public:
  // Cutting off the base version also keeps the frame object alive after its window, so the test
  // using this class has to delete it.
  void PostNcDestroy() override {}
};
IMPLEMENT_DYNCREATE(QorTestLostFrame, QorTestViewerFrame)

/// A modal frame that is closed as soon as it is open.
class QorTestClosedFrame : public QorTestViewerFrame {
  DECLARE_DYNCREATE(QorTestClosedFrame)
public:
  void afterOpen() override
  {
    QorTestViewerFrame::afterOpen();
    // Posted, not sent: the message waits in the queue until the modal loop fetches it, instead of
    // closing the frame in the middle of afterOpen().
    PostMessage(WM_CLOSE);
  }
};
IMPLEMENT_DYNCREATE(QorTestClosedFrame, QorTestViewerFrame)

/// A child window that counts the idle updates it hears.
class QorTestToolBar : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_IDLEUPDATECMDUI)
      ++frameLog.idleUpdates;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class QorTestDocument : public CDocument {
  DECLARE_DYNCREATE(QorTestDocument)
};
IMPLEMENT_DYNCREATE(QorTestDocument, CDocument)

class QorTestView : public CView {
  DECLARE_DYNCREATE(QorTestView)
};
IMPLEMENT_DYNCREATE(QorTestView, CView)

class QorSingleFrameTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    frameLog = FrameLog();
    kyWinResetUser();
    KyWinDriver::instance().reset();
    // A driver action that can't be carried out becomes a test failure, unless a test installs its
    // own handler.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    KyWinDriver::instance().reset();
    kyWinResetUser();
    // Some tests leave modeless frames open and count on the steps above to end them, so this
    // check has to come last.
    EXPECT_EQ(frameLog.alive, 0) << "a frame outlived its window";
  }
  static QorSingleFrameManager& manager() { return qorSingleFrameManager(); }
  // Must be queued before a modal frame is opened: that call doesn't return until the frame has
  // ended.
  static void answer(const KyWinAction& action) { KyWinDriver::instance().queue(action); }
};

TEST_F(QorSingleFrameTest, ASecondOpenReturnsTheLiveFrameAndMakesNoWindow)
{
  QorSingleFrame* first = manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), false), first);
  // Asking for a modal run makes no difference once a frame of the class is live: the same
  // modeless frame comes back, and no second pair of calls is logged.
  EXPECT_EQ(manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), true), first);
  EXPECT_EQ(frameLog.made, 1);
  EXPECT_EQ(manager().findFrame(RUNTIME_CLASS(QorTestViewerFrame)), first);
  EXPECT_EQ(frameLog.calls, (std::vector<std::string>{"beforeCreateFrame", "afterOpen"}));

  QorSingleFrame* other = manager().openFrame(RUNTIME_CLASS(QorTestBrowserFrame), false);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  EXPECT_EQ(first->GetWindowText(), "Viewer");
  EXPECT_EQ(other->GetWindowText(), "Browser");
}

TEST_F(QorSingleFrameTest, AModelessFrameHasItsBoxesButNoneOfThemInItsSystemMenu)
{
  QorSingleFrame* frame = manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), false);
  ASSERT_NE(frame, nullptr);
  // The upper half of the style holds the standard window bits: 0x10000000 is WS_VISIBLE and
  // 0x00CF0000 is WS_OVERLAPPEDWINDOW, minimise and maximise boxes included. The mask leaves out
  // the lower half, where a frame class may keep bits of its own.
  EXPECT_EQ(frame->GetStyle() & 0xFFFF0000u, 0x10CF0000u);
  RECT rect;
  frame->GetWindowRect(&rect);
  EXPECT_EQ(rect.right - rect.left, 800);
  EXPECT_EQ(rect.bottom - rect.top, 600);
  EXPECT_EQ(::GetWindow(frame->m_hWnd, GW_OWNER), kyedGetKymoFrame()->m_hWnd);
  CMenu* system = frame->GetSystemMenu(FALSE);
  ASSERT_NE(system, nullptr);
  // GetMenuState answers (UINT)-1 for a command the menu doesn't hold. These three are gone
  // although the style keeps the boxes; SC_CLOSE stays.
  for (UINT command : {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
    EXPECT_EQ(system->GetMenuState(command, MF_BYCOMMAND), static_cast<UINT>(-1)) << command;
  EXPECT_NE(system->GetMenuState(SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(frame->SendMessage(WM_USER), 0x534B0000);
}

struct ModalEnd {
  // Becomes the suffix of the test's name, so it has to be a plain identifier without blanks.
  const char* name;
  const CRuntimeClass* frameClass;
  KyWinAction answer; // empty: none, the frame closes itself
};

class QorSingleFrameModalTest : public QorSingleFrameTest,
                                public ::testing::WithParamInterface<ModalEnd> {};

TEST_P(QorSingleFrameModalTest, EndsCancelledAndGivesTheMainFrameBack)
{
  CFrameWnd* mainFrame = kyedGetKymoFrame();
  ASSERT_NE(mainFrame, nullptr);
  if (!GetParam().answer.empty())
    answer(GetParam().answer);
  // A modal open gives back null even after a complete run, because the frame has deleted itself
  // by the time the call returns.
  EXPECT_EQ(manager().openFrame(GetParam().frameClass, true), nullptr);
  // 2 is IDCANCEL, the result for a frame that was closed and not accepted.
  EXPECT_EQ(frameLog.modalResult, 2);
  EXPECT_EQ(frameLog.made, 1);
  EXPECT_EQ(frameLog.alive, 0);
  EXPECT_EQ(manager().findFrame(GetParam().frameClass), nullptr);
  EXPECT_TRUE(mainFrame->IsWindowEnabled());
  EXPECT_EQ(::GetActiveWindow(), mainFrame->m_hWnd);
  EXPECT_FALSE(frameLog.visibleAtItsEnd) << "hidden before it goes";
  // Modal frames have no minimise and maximise boxes.
  EXPECT_EQ(frameLog.styleWhenOpen & 0xFFFF0000u, 0x10CC0000u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, QorSingleFrameModalTest,
    ::testing::Values(ModalEnd{"CloseChosenFromTheSystemMenu",
                               RUNTIME_CLASS(QorTestViewerFrame),
                               {"menu", "Close"}},
                      ModalEnd{"CloseMessage", RUNTIME_CLASS(QorTestClosedFrame), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSingleFrameTest, AModalFrameKeepsTheMainFrameDisabledWhileItRuns)
{
  CFrameWnd* mainFrame = kyedGetKymoFrame();
  answer({"menu", "Minimize"}); // taken out of the system menu: the action fails
  bool enabledMeanwhile = true;
  // The failing action is the way in: its handler runs while the frame is still modal and samples
  // the main frame then. It also replaces the handler from SetUp(), which would count the failure
  // against this test.
  KyWinDriver::instance().setFailureHandler(
      [&](const std::string&) { enabledMeanwhile = mainFrame->IsWindowEnabled(); });
  EXPECT_EQ(manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), true), nullptr);
  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_EQ(frameLog.modalResult, 2);
  EXPECT_TRUE(mainFrame->IsWindowEnabled());
}

TEST_F(QorSingleFrameTest, EveryOpenDrawingIsToldCurrentFirst)
{
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* first = documents->newDocument();
  KyApDocument* second = documents->newDocument();
  // The newest document is the current one, so the first is put back to have the expected order
  // begin with it.
  ASSERT_EQ(documents->setCurDocument(first), Kymo::eOk);
  ASSERT_NE(manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), false), nullptr);
  EXPECT_EQ(frameLog.opened, (std::vector<KyDbDatabase*>{first->database(), second->database()}));
}

TEST_F(QorSingleFrameTest, AFrameForObjectsHearsOfTheCurrentDrawingOnlyAndGetsItsObjectsWhenModal)
{
  KyApDocManager* documents = kyDocManagerPtr();
  documents->newDocument();
  KyApDocument* current = documents->newDocument();
  const KyDbObjectIdArray ids = {current->database()->modelSpaceId()};
  answer({"menu", "Close"});
  // The objects arrive after afterOpen(), once the window is there. Only the current drawing is
  // announced, though two are open.
  EXPECT_EQ(manager().openFrameForObjects(RUNTIME_CLASS(QorTestViewerFrame), true, ids, 7),
            nullptr);
  EXPECT_EQ(frameLog.opened, (std::vector<KyDbDatabase*>{current->database()}));
  EXPECT_EQ(frameLog.objects, ids);
  EXPECT_EQ(frameLog.calls,
            (std::vector<std::string>{"beforeCreateFrame", "afterOpen", "setObjects 7"}));

  frameLog.calls.clear();
  // The same ids and value go in, but a modeless frame gets no setObjects call and its list stays
  // empty.
  QorSingleFrame* modeless =
      manager().openFrameForObjects(RUNTIME_CLASS(QorTestViewerFrame), false, ids, 7);
  ASSERT_NE(modeless, nullptr);
  EXPECT_TRUE(modeless->objectIds().empty());
  EXPECT_EQ(frameLog.calls, (std::vector<std::string>{"beforeCreateFrame", "afterOpen"}));
}

TEST_F(QorSingleFrameTest, NoObjectsStandForTheCurrentViewport)
{
  kyDocManagerPtr()->newDocument();
  // No window is needed to hold objects, so a plain local frame does; it leaves the alive count
  // again at the end of the test.
  QorTestViewerFrame frame;
  frame.setObjects({}, 3);
  EXPECT_EQ(frame.objectIds(), (KyDbObjectIdArray{kyedGetCurViewportObjectId()}));
  EXPECT_EQ(frame.objectValue(), 3);
}

TEST_F(QorSingleFrameTest, EachLiveFrameHearsOfDrawings)
{
  QorSingleFrame* viewer = manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), false);
  QorSingleFrame* quiet = manager().openFrame(RUNTIME_CLASS(QorTestQuietFrame), false);
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(quiet, nullptr);
  KyApDocument* doc = kyDocManagerPtr()->newDocument();
  manager().notifyDatabaseOpened(doc->database());
  // One entry, from the viewer: the quiet frame's bit 0 keeps it out of openings. Both hear of the
  // destruction below, since the bit doesn't touch that notice.
  EXPECT_EQ(frameLog.opened, (std::vector<KyDbDatabase*>{doc->database()}));
  manager().notifyDatabaseToBeDestroyed(doc->database());
  EXPECT_EQ(frameLog.destroyed.size(), 2u);
  frameLog.calls.clear();
  manager().notifyLastDatabaseClosing();
  manager().notifyFrames();
  EXPECT_EQ(frameLog.calls, (std::vector<std::string>{"lastDatabaseClosing", "lastDatabaseClosing",
                                                      "managerNotify", "managerNotify"}));

  // A frame closed by the user is no longer told anything.
  frameLog.destroyed.clear();
  ::SendMessage(quiet->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(manager().findFrame(RUNTIME_CLASS(QorTestQuietFrame)), nullptr);
  manager().notifyDatabaseToBeDestroyed(doc->database());
  EXPECT_EQ(frameLog.destroyed.size(), 1u);
}

TEST_F(QorSingleFrameTest, ClosingAFrameDestroysItAndTheNextOpenMakesANewOne)
{
  QorSingleFrame* frame = manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), false);
  ASSERT_NE(frame, nullptr);
  // The handle is copied out because closeFrame deletes the frame object along with its window.
  const HWND window = frame->m_hWnd;
  manager().closeFrame(RUNTIME_CLASS(QorTestViewerFrame));
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_EQ(frameLog.alive, 0);
  ASSERT_NE(manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), false), nullptr);
  EXPECT_EQ(frameLog.made, 2);
}

TEST_F(QorSingleFrameTest, ClassesThatAreNoSingleFramesOrCantBeMadeGiveNothing)
{
  EXPECT_EQ(manager().openFrame(RUNTIME_CLASS(CFrameWnd), false), nullptr);
  EXPECT_EQ(manager().openFrame(nullptr, false), nullptr);
  EXPECT_EQ(manager().findFrame(RUNTIME_CLASS(CFrameWnd)), nullptr);
  EXPECT_NE(manager().openFrame(RUNTIME_CLASS(QorSingleFrame), false), nullptr);
  EXPECT_EQ(manager().openFrame(RUNTIME_CLASS(QorTestRefusedFrame), false), nullptr);
  EXPECT_EQ(manager().openFrameForObjects(RUNTIME_CLASS(QorTestRefusedFrame), true, {}, 0),
            nullptr);
  EXPECT_EQ(manager().findFrame(RUNTIME_CLASS(QorTestRefusedFrame)), nullptr);
  EXPECT_EQ(manager().openFrame(RUNTIME_CLASS(QorTestNoWindowFrame), false), nullptr);
  EXPECT_EQ(manager().findFrame(RUNTIME_CLASS(QorTestNoWindowFrame)), nullptr);
  EXPECT_EQ(manager().openFrame(RUNTIME_CLASS(QorTestAbstractFrame), false), nullptr);
  // Three constructions: the refused frame twice and the windowless one once. For null, CFrameWnd
  // and the abstract class no test frame was built, and the plain QorSingleFrame doesn't count
  // itself. With alive at 0 the failed frames have been deleted.
  EXPECT_EQ(frameLog.made, 3);
  EXPECT_EQ(frameLog.alive, 0);
  manager().closeFrame(RUNTIME_CLASS(QorSingleFrame));
}

TEST_F(QorSingleFrameTest, AFrameWhoseWindowWentUnnoticedIsDroppedWhenLookedFor)
{
  QorSingleFrame* lost = manager().openFrame(RUNTIME_CLASS(QorTestLostFrame), false);
  ASSERT_NE(lost, nullptr);
  ::DestroyWindow(lost->m_hWnd);
  // The lookup itself finds the window gone and drops the entry. It has to run before the delete,
  // while the frame object still exists.
  EXPECT_EQ(manager().findFrame(RUNTIME_CLASS(QorTestLostFrame)), nullptr);
  delete lost;
  // A stale entry would be read here, after its frame is gone.
  manager().notifyFrames();
  QorSingleFrame* fresh = manager().openFrame(RUNTIME_CLASS(QorTestLostFrame), false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->m_hWnd, nullptr);
  manager().closeFrame(RUNTIME_CLASS(QorTestLostFrame));
  // closeFrame ends the window only; with PostNcDestroy() emptied the object remains for the test
  // to delete.
  delete fresh;
}

TEST_F(QorSingleFrameTest, AModalDocumentFrameEndsAndLeavesTheMap)
{
  answer({"menu", "Close"});
  EXPECT_EQ(manager().openDocumentFrame(RUNTIME_CLASS(QorTestViewerFrame),
                                        RUNTIME_CLASS(QorTestDocument), RUNTIME_CLASS(QorTestView),
                                        9001, true),
            nullptr);
  EXPECT_EQ(frameLog.modalResult, 2);
  EXPECT_EQ(manager().findFrame(RUNTIME_CLASS(QorTestViewerFrame)), nullptr);
  EXPECT_TRUE(kyedGetKymoFrame()->IsWindowEnabled());
}

TEST_F(QorSingleFrameTest, ADocumentFrameIsKeptWithItsViewOfANewDocument)
{
  // The application outlives single tests and may hold templates already, so the count is compared
  // with this starting value and not with 1.
  const std::size_t templates = AfxGetApp()->GetTemplateCount();
  QorSingleFrame* frame =
      manager().openDocumentFrame(RUNTIME_CLASS(QorTestViewerFrame), RUNTIME_CLASS(QorTestDocument),
                                  RUNTIME_CLASS(QorTestView), 9001, false);
  ASSERT_NE(frame, nullptr);
  CView* view = frame->GetActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(dynamic_cast<QorTestDocument*>(view->GetDocument()), nullptr);
  EXPECT_EQ(AfxGetApp()->GetTemplateCount(), templates + 1) << "the application keeps the template";
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_EQ(manager().findFrame(RUNTIME_CLASS(QorTestViewerFrame)), frame);
  EXPECT_EQ(manager().openDocumentFrame(RUNTIME_CLASS(QorTestViewerFrame),
                                        RUNTIME_CLASS(QorTestDocument), RUNTIME_CLASS(QorTestView),
                                        9001, false),
            frame);
  EXPECT_EQ(manager().openDocumentFrame(RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(QorTestDocument),
                                        RUNTIME_CLASS(QorTestView), 9001, false),
            nullptr);
  manager().closeFrame(RUNTIME_CLASS(QorTestViewerFrame));
}

TEST_F(QorSingleFrameTest, AnIdleFrameUpdatesItsBarsOnlyWhileItCanBeUsed)
{
  QorSingleFrame* frame = manager().openFrame(RUNTIME_CLASS(QorTestViewerFrame), false);
  ASSERT_NE(frame, nullptr);
  QorTestToolBar bar;
  const RECT rect = {0, 0, 100, 20};
  // The bar has to be a child of the frame to get the update message the frame passes down on
  // WM_KICKIDLE.
  ASSERT_TRUE(bar.CreateEx(0, kyAfxWndClass(), nullptr, WS_CHILD | WS_VISIBLE, rect, frame, 1));
  EXPECT_EQ(frame->SendMessage(WM_KICKIDLE), 0);
  EXPECT_EQ(frameLog.idleUpdates, 1);
  frame->EnableWindow(FALSE);
  // Disabled, as behind a modal window, the frame passes nothing on, and the count stays at 1.
  frame->SendMessage(WM_KICKIDLE);
  EXPECT_EQ(frameLog.idleUpdates, 1);
  // bar is a local object, so its window goes before it does, and before the frame's.
  bar.DestroyWindow();
}

} // namespace
