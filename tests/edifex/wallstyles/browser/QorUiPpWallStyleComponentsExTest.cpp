// QorUiPpWallStyleComponentsExTest.cpp - the components page of a wall style
// in its sheet, as a user drives it: the first opening's pane sizes, the
// step of the offset buttons by the drawing's unit (a stored 0 replaced,
// any other step kept), the sizes stored after OK and after Cancel, the
// buttons' edits reaching the style and Cancel taking them back; the
// controls following a resized page as the layout table says, the fallback
// text when the panes can't be made, and the document redrawing the sheet's
// floating viewer.
#include "QorUiPpWallStyleComponentsEx.h"

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "QorChildFrame.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexModuleTest.h"
#include "QorRegDefs.h"
#include "QorUiCmdWallStyle.h"
#include "QorUiFloatingViewerWindow.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiViews.h"
#include "QorUiWallStyleCompGridView.h"
#include "QorUiWallStyleListView.h"
#include "QorUnitType.h"
#include "QorWallStyleDocTestData.h"

namespace {

using Page = QorUiPpWallStyleComponentsEx;
constexpr int kSheetCaption = 6884;
// The page keeps its values under this section, so a test can plant a value before the sheet opens
// and read back what was stored after it closed.
constexpr const char* kSection = "WallStyleComponentPropPage";

/// What the page's set-up left: the frame's client width and height, the
/// preview column's width, the grid's rows and the step.
struct PageSeen {
  // The sizes stay 0 when the page has no frame at the end of its set-up, which the fallback tests
  // check. The rows stay -1 when there is no frame or the right pane is not the grid.
  int frameWidth = 0, frameHeight = 0, paneWidth = 0, rows = -1;
  double increment = 0.0;
  int rightPane = -1;
  // Filled by a test's own opening hook, not by the page's set-up.
  bool gridReadOnly = false;
};
// Declared ahead because the hook's type below names the class.
class WatchedPage;
/// What the test does at the end of the page's set-up, as the browser would.
std::function<void(WatchedPage&)> gAtOpening;
// Kept outside the page, as the assertions run after the sheet has closed. SetUp clears it once
// per test, so after two sheets in one test it holds what the second one left.
PageSeen gSeen;
/// The page of the sheet running, once it opened.
WatchedPage* gOpened = nullptr;
/// Set, the document's set-up throws, as when memory runs out.
bool gDocumentThrows = false;
/// Registering this control with the page's layout throws; 0 for none.
int gLayoutThrowsAt = 0;
/// The frame the page had when that registration failed.
const CWnd* gFrameAtFailure = nullptr;

// The real page with two of its set-up steps able to fail on demand. OnInitDialog notes the
// placeholder, lets the base build the panes, measures them and then hands the page to the test's
// hook.
class WatchedPage : public Page {
public:
  bool initDocument() override
  {
    // Thrown before the base does anything, so the page has to cope with no document set up at
    // all.
    if (gDocumentThrows)
      throw std::bad_alloc();
    return Page::initDocument();
  }
  QorUiControlData* addDynamicControl(CWnd* control, int left, int right, int top,
                                      int bottom) override
  {
    // Controls registered earlier have gone to the base already, so the failure leaves a layout
    // that is partly filled. The null test must come before the control is asked for its id.
    if (gLayoutThrowsAt && control && control->GetDlgCtrlID() == gLayoutThrowsAt) {
      // Noted before the throw, because the page gives up its frame while handling the failure and
      // could not name it afterwards.
      gFrameAtFailure = frame();
      throw std::bad_alloc();
    }
    return Page::addDynamicControl(control, left, right, top, bottom);
  }
  BOOL OnInitDialog() override
  {
    gOpened = this;
    // Measured before the base runs, since the frame or the fallback text then takes over the
    // placeholder's id and place.
    if (CWnd* placeholder = GetDlgItem(kFrame)) {
      placeholder->GetWindowRect(&placeholderRect);
      ScreenToClient(&placeholderRect);
    }
    const BOOL result = Page::OnInitDialog();
    // There is no frame after a failed set-up, and the sizes then keep their starting values.
    if (frame()) {
      RECT client;
      frame()->GetClientRect(&client);
      gSeen.frameWidth = client.right - client.left;
      gSeen.frameHeight = client.bottom - client.top;
      int minimum = 0;
      // Column 0 is the preview. The call also hands back the column's minimum, which is not
      // needed here.
      frame()->splitter().getColumnSize(0, gSeen.paneWidth, minimum);
      auto* grid = dynamic_cast<QorUiWallStyleCompGridView*>(frame()->splitter().getPaneView(1));
      gSeen.rows = grid ? grid->grid().getRowCount() : -1;
    }
    gSeen.increment = increment();
    gSeen.rightPane = document().rightPaneKind();
    // The hook runs after the measuring, so a test that swaps the panes does not disturb the sizes
    // and rows already noted.
    if (gAtOpening)
      gAtOpening(*this);
    return result;
  }

  /// Where the frame's placeholder stood.
  RECT placeholderRect{};
};

/// The sheet's floating viewer, as a window that notes what it is asked.
class NotingViewer : public QorUiFloatingViewerWindow, public QorUiFloatingView {
public:
  // The notes go into the caller's vector by reference, so the vector must outlive the viewer.
  explicit NotingViewer(std::vector<std::string>& calls) : mCalls(calls) {}
  ~NotingViewer() override
  {
    // The window may be gone before this object is, so it is destroyed only if it still exists. A
    // handle that was never set fails the same check.
    if (::IsWindow(mWindow))
      ::DestroyWindow(mWindow);
  }
  bool create(const int rect[4], UINT) override
  {
    // A real window is made because window() has to answer a handle. The third and fourth numbers
    // are passed on as width and height, not as the right and bottom edges.
    mWindow = ::CreateWindowEx(0, "Static", "Viewer", WS_POPUP, rect[0], rect[1], rect[2], rect[3],
                               nullptr, nullptr, nullptr, nullptr);
    return mWindow != nullptr;
  }
  void setOwnerWindow(HWND) override {}
  std::string configName() const override { return {}; }
  // One object plays both the window and the view in it, so calls made to the view reach the same
  // notes.
  QorUiFloatingView* view() override { return this; }
  HWND window() const override { return mWindow; }
  void setBatchMode(int) override {}
  void setViewDirection(int) override {}
  int viewDirection() const override { return 2; }
  void setDisplayConfiguration(KyDbObjectId) override {}
  // Only updates and zooms are noted, so a test can compare the whole list of calls exactly.
  void updateView() override { mCalls.push_back("update"); }
  void syncViews() override {}
  void zoomExtents() override { mCalls.push_back("zoom"); }

private:
  std::vector<std::string>& mCalls;
  HWND mWindow = nullptr;
};

class QorUiPpWallStyleComponentsExTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // A failure the driver reports becomes a failure of the running test, without ending it.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    style = qorTestAddStyle(drawing(), "Layers", "PQR");
    // These are globals and outlive a test, so each test starts by setting them back.
    gSeen = PageSeen();
    gAtOpening = nullptr;
    gOpened = nullptr;
    gDocumentThrows = false;
    gLayoutThrowsAt = 0;
    gFrameAtFailure = nullptr;
  }
  void TearDown() override
  {
    // The hook may hold references to the finished test's local variables, so it must not survive
    // into another test.
    gAtOpening = nullptr;
    gOpened = nullptr;
    gDocumentThrows = false;
    gLayoutThrowsAt = 0;
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  QorRegDefsUi settings() const { return QorRegDefsUi(drawing(), qorEdifexApp(), kSection); }
  /// The sheet with the page over the style, the user's actions queued; its
  /// result. Given `meanwhile`, it runs once the actions are done, and then
  /// the user presses OK.
  INT_PTR runSheet(std::vector<KyWinAction> actions, std::function<void()> meanwhile = nullptr)
  {
    KyWinDriver& driver = KyWinDriver::instance();
    // The actions are queued before the sheet opens, because DoModal does not return until one of
    // them has closed it.
    for (KyWinAction& action : actions)
      driver.queue(std::move(action));
    if (meanwhile)
      driver.setSource([&driver, meanwhile, ran = false]() mutable -> std::optional<KyWinAction> {
        // The source can be asked more than once, and before a page has opened. It waits for the
        // page and then does its work a single time.
        if (!ran && gOpened) {
          // Set before the call, so that being asked again while the test's function runs does not
          // start it a second time.
          ran = true;
          meanwhile();
          // The OK click is meant for the sheet, the page's parent, even when the test has opened
          // another window such as the viewer.
          driver.queue({"window", kyWinText(gOpened->GetParent()->m_hWnd)});
          driver.queue({"click", std::to_string(IDOK)});
        }
        // Nothing is handed back directly; the two actions above reach the driver through its
        // queue.
        return std::nullopt;
      });
    QorUiPsStyleBased sheet(qorEdifexApp(), kSheetCaption, nullptr, "WALLSTYLE", {style}, 0, 3);
    sheet.addObjectPage(new WatchedPage);
    sheet.addCustomPages();
    // Each list of actions has to end with something that closes the sheet, unless a function is
    // given, which brings its own OK.
    return sheet.DoModal();
  }
  void setUnit(int unit)
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    // A failure here leaves only this helper, and the test that called it goes on.
    ASSERT_NE(setUp, nullptr);
    setUp->setLinearUnit(unit);
    // Closed before the sheet runs, so that the page can open the set-up itself.
    setUp->close();
  }
  std::string names() const { return qorTestComponentNames(style); }
  double edgeBase(int index) const
  {
    KyDbOpenGuard<QorDbWallStyle> opened(style, KyDbOpenMode::eForRead);
    // The object is open for reading, so the const overload of componentAt is chosen. A style that
    // can't be opened gives -1, which no test here expects as an edge.
    return opened ? std::as_const(*opened).componentAt(index)->edgeOffset().baseValue() : -1.0;
  }

  KyDbObjectId style;
};

TEST_F(QorUiPpWallStyleComponentsExTest, TheFirstOpeningGivesThePreviewAQuarterAndStoresTheSizes)
{
  ASSERT_EQ(runSheet({{"key", "Enter"}}), IDOK);
  ASSERT_GT(gSeen.frameWidth, 0);
  // Whole-number division: a frame 402 wide gives a preview of 100.
  EXPECT_EQ(gSeen.paneWidth, gSeen.frameWidth / 4);
  EXPECT_EQ(gSeen.rows, 3);
  EXPECT_EQ(gSeen.rightPane, QorUiDocWallStyleCompBase::kGridPane);
  EXPECT_EQ(gSeen.increment, 25.0);
  // The default of -7 tells a value that was never stored from any size the page would store.
  EXPECT_EQ(settings().getInt("PaneWidth", -7), gSeen.frameWidth / 4);
  EXPECT_EQ(settings().getInt("PaneHeight", -7), gSeen.frameHeight);
  EXPECT_EQ(settings().getDouble("Increment", -7.0), 25.0);
  // The default is the opposite of what is expected, so a missing entry fails instead of passing
  // by chance.
  EXPECT_FALSE(settings().getBool("AutoOffset", true));
}

struct StepCase {
  const char* name;
  int unit;
  double stored; // a negative of -99 stores nothing
  double step;
};

// Each case sets the unit, plants a step or none, and expects the same step twice: in the page
// once it has opened and in the settings once it has closed.
class PageStep : public QorUiPpWallStyleComponentsExTest,
                 public testing::WithParamInterface<StepCase> {};

TEST_P(PageStep, TheStepFollowsTheDrawingsUnitUnlessAnotherIsStored)
{
  const StepCase& c = GetParam();
  // The unit and the stored step must both be in place before the sheet runs, because the page
  // settles its step during set-up.
  setUnit(c.unit);
  if (c.stored != -99.0)
    settings().setDouble("Increment", c.stored);
  ASSERT_EQ(runSheet({{"key", "Enter"}}), IDOK);
  EXPECT_EQ(gSeen.increment, c.step);
  EXPECT_EQ(settings().getDouble("Increment", -7.0), c.step);
}

// The first three cases store nothing and get the unit's own step. A stored 0 in millimetres
// becomes 25, while a stored -4 in inches stays -4 and does not become 1.
INSTANTIATE_TEST_SUITE_P(
    Units, PageStep,
    testing::Values(StepCase{"Millimetres", QorUnitCode::kMillimeter, -99.0, 25.0},
                    StepCase{"Inches", QorUnitCode::kInch, -99.0, 1.0},
                    StepCase{"Feet", QorUnitCode::kFoot, -99.0, 1.0},
                    StepCase{"StoredZeroReplaced", QorUnitCode::kMillimeter, 0.0, 25.0},
                    StepCase{"StoredNegativeKept", QorUnitCode::kInch, -4.0, -4.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPpWallStyleComponentsExTest, CancelStoresTheSizesAndTakesTheEditsBack)
{
  // A stored width takes the place of the quarter used at the first opening.
  settings().setInt("PaneWidth", 90);
  settings().setBool("AutoOffset", true);
  // The splitter is a child window of the frame and is found by this id; the drag's points are in
  // its own coordinates.
  const std::string splitter = std::to_string(AFX_IDW_PANE_FIRST);
  // The bar between the panes dragged to the right, a component added.
  ASSERT_EQ(runSheet({{"drag", splitter, "93,50", "133,50"},
                      {"click", std::to_string(Page::kAdd)},
                      {"key", "Esc"}}),
            IDCANCEL);
  // Read at opening, before the drag. The drag then grips the bar at 93, just past the column, and
  // drops it at 133. That drop point is stored, not 90 plus the 40 moved, which would be 130.
  EXPECT_EQ(gSeen.paneWidth, 90);
  // The preview column ends where the bar was let go.
  EXPECT_EQ(settings().getInt("PaneWidth", -7), 133);
  EXPECT_TRUE(settings().getBool("AutoOffset", false));
  // The component was really added while the sheet was open; had Cancel kept it, the names would
  // be PPQR.
  EXPECT_EQ(names(), "PQR");
}

TEST_F(QorUiPpWallStyleComponentsExTest, TheButtonsEditTheStyleAndOkKeepsTheEdits)
{
  // The order of the clicks matters, since each acts on the current component. Moving down turns
  // PQR into QPR, adding gives QPPR, and removing one P gives QPR again with Q current.
  const std::string step = std::to_string(Page::kIncrement);
  ASSERT_EQ(runSheet({{"set", step, "7"},
                      {"click", std::to_string(Page::kIncrease)},
                      {"click", std::to_string(Page::kIncrease)},
                      {"click", std::to_string(Page::kDecrease)},
                      {"click", std::to_string(Page::kMoveDown)},
                      {"click", std::to_string(Page::kAdd)},
                      {"click", std::to_string(Page::kRemove)},
                      {"click", std::to_string(Page::kMoveUp)},
                      {"click", std::to_string(IDOK)}}),
            IDOK);
  // P moved 7 along and below Q, was copied and went; the copy stays, and
  // Q, now current, moves no further up.
  EXPECT_EQ(names(), "QPR");
  // From 0 the clicks go to 7, 14 and back to 7. AutoOffset is off, so the copy has the same edge
  // as its original and it does not matter which of the two was removed.
  EXPECT_EQ(edgeBase(1), 7.0);
  EXPECT_EQ(edgeBase(0), 10.0);
  // The typed step replaces the 25 the page opened with.
  EXPECT_EQ(settings().getDouble("Increment", -7.0), 7.0);
}

TEST_F(QorUiPpWallStyleComponentsExTest, TheButtonsCarryTheDisplayAlongAndCancelTakesItBack)
{
  // Mason: mainwall drawn in 223 with "AR-CONC", someline in 183 with "HONEY".
  qorHardwireSampleWallStyles();
  // The fixture's style is replaced, so the sheet opens over Mason and not over the PQR style.
  style = QorUiDocWallStyleCompBase::findStyleByName("Mason", drawing());
  ASSERT_FALSE(style.isNull());
  // mainwall copied after itself, then the first of the two moved down twice.
  const std::vector<KyWinAction> edits = {{"click", std::to_string(Page::kAdd)},
                                          {"click", std::to_string(Page::kMoveDown)},
                                          {"click", std::to_string(Page::kMoveDown)}};
  // The same clicks run twice, first cancelled and then kept. The second run gives the expected
  // result only if the cancel put back the components and their display.
  std::vector<KyWinAction> cancelled = edits;
  cancelled.push_back({"click", std::to_string(IDCANCEL)});
  ASSERT_EQ(runSheet(cancelled), IDCANCEL);
  EXPECT_EQ(qorTestPlanColours(style), "223 183");
  EXPECT_EQ(qorTestModelColours(style), "223 183");
  std::vector<KyWinAction> kept = edits;
  kept.push_back({"click", std::to_string(IDOK)});
  ASSERT_EQ(runSheet(kept), IDOK);
  // The copy gives 223 223 183. The first move down swaps two equal colours, and the second
  // carries one of them past 183, giving 223 183 223.
  EXPECT_EQ(qorTestPlanColours(style), "223 183 223");
  EXPECT_EQ(qorTestPlanHatches(style), "AR-CONC HONEY AR-CONC");
  EXPECT_EQ(qorTestModelColours(style), "223 183 223");
}

TEST_F(QorUiPpWallStyleComponentsExTest, AStepOutsideTheRangeKeepsThePageOpen)
{
  // The range message comes up inside the OK click, and the queued answer closes it. The Cancel
  // that follows finds a sheet only if OK left it open; a sheet closed by OK would have returned
  // IDOK.
  const std::string step = std::to_string(Page::kIncrement);
  // OK refuses the step with the box's range message; the user cancels then.
  ASSERT_EQ(runSheet({{"set", step, "5000"},
                      {"click", std::to_string(IDOK)},
                      {"answer", "ok"},
                      {"click", std::to_string(IDCANCEL)}}),
            IDCANCEL);
  // The refused 5000 is not stored on Cancel either; the step from the opening is.
  EXPECT_EQ(settings().getDouble("Increment", -7.0), 25.0);
}

TEST_F(QorUiPpWallStyleComponentsExTest, TheRightPaneTakesANewReadOnlyGridForTheBrowser)
{
  gAtOpening = [](WatchedPage& page) {
    // This runs after the page has filled its right pane, so a grid is already there and has to
    // give way to a new one.
    page.document().setRightPaneView(nullptr, QorUiDocWallStyleCompBase::kGridPane, true, true);
    // The pane is asked for its view again, because the call above put a new one in it.
    auto* grid = dynamic_cast<QorUiWallStyleCompGridView*>(page.frame()->splitter().getPaneView(1));
    // Three checks in one flag: the view is a grid, it can't be edited, and it was filled with P,
    // Q and R.
    gSeen.gridReadOnly = grid && grid->isReadOnly() && grid->grid().getRowCount() == 3;
  };
  ASSERT_EQ(runSheet({{"click", std::to_string(IDOK)}}), IDOK);
  EXPECT_TRUE(gSeen.gridReadOnly);
}

/// The list's view style: LVS_ICON, LVS_SMALLICON, LVS_LIST or LVS_REPORT.
DWORD listViewStyle(WatchedPage& page)
{
  CView* shown = page.frame()->splitter().getPaneView(1);
  // LVS_ICON is 0, so 0 could not mean that there is no list. The value used instead lies outside
  // LVS_TYPEMASK and equals none of the four view styles.
  return dynamic_cast<QorUiWallStyleListView*>(shown) ? shown->GetStyle() & LVS_TYPEMASK
                                                      : DWORD(-1);
}

struct ListModeCase {
  const char* what;
  int mode;
  DWORD style;
};

TEST_F(QorUiPpWallStyleComponentsExTest, TheStyleListTakesTheModesViewStyle)
{
  // The checks run while the sheet is open, so their failures are gathered by name and reported
  // together after it closes.
  std::vector<std::string> failures;
  gAtOpening = [&failures](WatchedPage& page) {
    QorUiDocWallStyleCompBase& doc = page.document();
    auto expect = [&failures](bool ok, const std::string& what) {
      if (!ok)
        failures.push_back(what);
    };
    expect(doc.listViewMode() == 3, "details until a mode is chosen");
    doc.setRightPaneView(nullptr, QorUiDocWallStyleCompBase::kListPane, true, true);
    expect(doc.rightPaneKind() == QorUiDocWallStyleCompBase::kListPane, "the list pane");
    expect(listViewStyle(page) == LVS_REPORT, "a new list in details");
    // The order counts: the unknown mode comes after details, so keeping the style means staying
    // in LVS_REPORT. The document still answers 7 as its mode.
    const ListModeCase cases[] = {{"large icons", 0, LVS_ICON},
                                  {"small icons", 1, LVS_SMALLICON},
                                  {"list", 2, LVS_LIST},
                                  {"details", 3, LVS_REPORT},
                                  {"an unknown mode keeps the style", 7, LVS_REPORT}};
    for (const ListModeCase& c : cases) {
      doc.setListViewMode(c.mode);
      expect(listViewStyle(page) == c.style && doc.listViewMode() == c.mode, c.what);
    }
    // Small icons differ from the details a new list shows on its own, so the checks below can
    // tell whether the stored mode was applied.
    doc.setListViewMode(1);
    // A new list takes the stored mode only when asked to.
    doc.setRightPaneView(nullptr, QorUiDocWallStyleCompBase::kListPane, true, false);
    expect(listViewStyle(page) == LVS_SMALLICON, "a new list in the stored mode");
    doc.setRightPaneView(nullptr, QorUiDocWallStyleCompBase::kListPane, false, false);
    expect(listViewStyle(page) == LVS_REPORT, "a new list not initialised");
    doc.setRightPaneView(nullptr, QorUiDocWallStyleCompBase::kGridPane, false, false);
    // With the grid in the pane the request for 2 is dropped, and the 1 set earlier is still
    // answered.
    doc.setListViewMode(2);
    expect(doc.listViewMode() == 1, "the grid in the pane keeps the mode");
  };
  ASSERT_EQ(runSheet({{"click", std::to_string(IDOK)}}), IDOK);
  EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
}

/// The arrangements the style list is asked for, counted by a window
/// procedure put before the list's own.
WNDPROC gListProc = nullptr;
// Set to 0 before each mode is chosen, so that arrangements from earlier steps don't count.
int gArranges = 0;

LRESULT CALLBACK countArranges(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Arranging with any other alignment is not counted.
  if (message == LVM_ARRANGE && wParam == LVA_ALIGNTOP)
    ++gArranges;
  // Each message still goes on to the list's own procedure, so the items really move and their
  // places can be checked.
  return CallWindowProc(gListProc, window, message, wParam, lParam);
}

struct ListArrangeCase {
  const char* what;
  int mode;
  bool arranges;
};

TEST_F(QorUiPpWallStyleComponentsExTest, TheIconModesArrangeTheStylesInRowsFromTheTop)
{
  std::vector<std::string> failures;
  gAtOpening = [&failures](WatchedPage& page) {
    QorUiDocWallStyleCompBase& doc = page.document();
    doc.setRightPaneView(nullptr, QorUiDocWallStyleCompBase::kListPane, true, true);
    auto* view = dynamic_cast<QorUiWallStyleListView*>(page.frame()->splitter().getPaneView(1));
    if (!view) {
      failures.push_back("the list pane");
      return;
    }
    CListCtrl& list = view->GetListCtrl();
    // At least two items are needed to tell a row from a column.
    while (list.GetItemCount() < 3)
      list.InsertItem(list.GetItemCount(), "Style");
    // The call hands back the list's own procedure, which countArranges needs for passing messages
    // on and which is put back at the end.
    gListProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
        list.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&countArranges)));
    const ListArrangeCase cases[] = {{"large icons", 0, true},
                                     {"small icons", 1, true},
                                     {"list", 2, false},
                                     {"details", 3, false}};
    for (const ListArrangeCase& c : cases) {
      // Out of place before, so that only an arrangement puts them back.
      const bool icons = c.mode < 2;
      // Items can be placed freely only in the icon views, so the list is switched to the view
      // before its items are moved out of place.
      if (icons)
        list.ModifyStyle(LVS_TYPEMASK, c.mode == 0 ? LVS_ICON : LVS_SMALLICON);
      // Item 0 goes to 40,300 and item 1 to 40,301: nearly on top of each other and far from the
      // top left corner.
      for (int i = 0; i < list.GetItemCount(); ++i)
        list.SendMessage(LVM_SETITEMPOSITION, i, MAKELPARAM(40, 300 + i));
      // Cleared after the items were scattered, so that what is counted comes from
      // setListViewMode.
      gArranges = 0;
      doc.setListViewMode(c.mode);
      if ((gArranges == 1) != c.arranges)
        failures.push_back(std::string(c.what) + ": arranged " + std::to_string(gArranges));
      if (!icons)
        continue;
      // Starting at -1 keeps a position that was never filled in from looking like the corner 0,0.
      POINT first{-1, -1}, second{-1, -1};
      list.SendMessage(LVM_GETITEMPOSITION, 0, reinterpret_cast<LPARAM>(&first));
      list.SendMessage(LVM_GETITEMPOSITION, 1, reinterpret_cast<LPARAM>(&second));
      // The first item must be in the corner, and the second on the same row to its right.
      if (first.x != 0 || first.y != 0 || second.y != 0 || second.x <= 0)
        failures.push_back(std::string(c.what) + ": not in a row from the top left");
    }
    // Put back while the list still exists, so that its closing messages go straight to its own
    // procedure.
    SetWindowLongPtr(list.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gListProc));
  };
  ASSERT_EQ(runSheet({{"click", std::to_string(IDOK)}}), IDOK);
  EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
}

TEST_F(QorUiPpWallStyleComponentsExTest, TheHtmlPaneOpensTheHelpPageAndIsKnownAgain)
{
  std::vector<std::string> failures;
  gAtOpening = [&failures](WatchedPage& page) {
    QorUiDocWallStyleCompBase& doc = page.document();
    doc.setRightPaneView(nullptr, QorUiDocWallStyleCompBase::kHtmlPane, false, false);
    auto* html = dynamic_cast<QorUiHtmlView*>(page.frame()->splitter().getPaneView(1));
    // The null check comes first, as any other view in the pane has no address to ask for.
    if (!html || std::string(html->GetLocationURL()) != QorUiDocWallStyleCompBase::htmlPage())
      failures.push_back("the page in the pane");
    if (doc.rightPaneKind() != QorUiDocWallStyleCompBase::kHtmlPane)
      failures.push_back("the HTML kind");
    // 9 is not a kind the document knows, so the very same view has to remain in the pane.
    doc.setRightPaneView(nullptr, 9, false, false);
    if (page.frame()->splitter().getPaneView(1) != html)
      failures.push_back("an unknown kind keeps the pane");
    // The pane filled by its host is told by its class.
    page.frame()->splitter().replacePaneView(1, RUNTIME_CLASS(QorUiWallStyleListView), true);
    // The view was swapped without telling the document. showCurrentStyle runs first and must
    // notice the list, so that the kind read after it is the new one.
    if (!doc.showCurrentStyle() || doc.rightPaneKind() != QorUiDocWallStyleCompBase::kListPane)
      failures.push_back("the list found by showCurrentStyle");
  };
  ASSERT_EQ(runSheet({{"click", std::to_string(IDOK)}}), IDOK);
  EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
}

/// A control's rectangle in the page's client area.
RECT placeOf(CWnd& page, int id)
{
  // A control that does not exist gives an empty rectangle at 0,0.
  RECT place{};
  if (CWnd* control = page.GetDlgItem(id)) {
    control->GetWindowRect(&place);
    page.ScreenToClient(&place);
  }
  return place;
}

/// The user drags the corner of the page's sheet 300 pixels right and 200 down.
void growSheetOf(CWnd& page)
{
  // The sheet is resized and not the page, so the page's growth arrives the way it does for a
  // user.
  CWnd* sheet = page.GetParent();
  RECT place;
  sheet->GetWindowRect(&place);
  // The zeros for the position are ignored because of SWP_NOMOVE; the width and height are those
  // of the whole window.
  sheet->SetWindowPos(nullptr, 0, 0, place.right - place.left + 300, place.bottom - place.top + 200,
                      SWP_NOMOVE | SWP_NOZORDER);
}

/// How a control of the page follows its growth: the share (in percent) of
/// the growth its left, right, top and bottom edges move by.
struct Anchor {
  const char* name;
  int id;
  // Equal shares for two opposite edges move the control and keep its size, while 0 and 100
  // stretch it.
  int left, right, top, bottom;
};

TEST_F(QorUiPpWallStyleComponentsExTest, AGrownPagePlacesEachControlByItsAnchors)
{
  // The panes take up all the growth. The buttons on the right follow the right edge, the step's
  // controls follow the bottom edge, and AutoOffset follows both.
  const Anchor anchors[] = {
      {"the panes", Page::kFrame, 0, 100, 0, 100},
      {"Add", Page::kAdd, 100, 100, 0, 0},
      {"Remove", Page::kRemove, 100, 100, 0, 0},
      {"Move up", Page::kMoveUp, 100, 100, 0, 0},
      {"Move down", Page::kMoveDown, 100, 100, 0, 0},
      {"the browser toggle", Page::kBrowser, 100, 100, 0, 0},
      {"AutoOffset", Page::kAutoOffset, 100, 100, 100, 100},
      {"the step's label", Page::kStepLabel, 0, 0, 100, 100},
      {"Increase offset", Page::kIncrease, 0, 0, 100, 100},
      {"Decrease offset", Page::kDecrease, 0, 0, 100, 100},
      {"the step", Page::kIncrement, 0, 0, 100, 100},
  };
  std::vector<RECT> before, after;
  SIZE growth{};
  // Run while the sheet is open and the page has its final layout, since the page can't be
  // measured once the sheet has closed.
  const auto grow = [&] {
    CWnd& page = *gOpened;
    RECT client;
    page.GetClientRect(&client);
    for (const Anchor& anchor : anchors)
      before.push_back(placeOf(page, anchor.id));
    growSheetOf(page);
    RECT grown;
    page.GetClientRect(&grown);
    // Measured on the page itself, because the anchors refer to its growth and not to the 300 and
    // 200 added to the sheet.
    growth = {grown.right - client.right, grown.bottom - client.bottom};
    for (const Anchor& anchor : anchors)
      after.push_back(placeOf(page, anchor.id));
  };
  ASSERT_EQ(runSheet({}, grow), IDOK);
  // Fails when grow never ran, and guards the indexing in the loop below.
  ASSERT_EQ(after.size(), std::size(anchors));
  // Without real growth each shift would be 0 and anchors that do nothing would pass.
  ASSERT_GE(growth.cx, 100);
  ASSERT_GE(growth.cy, 100);
  for (std::size_t i = 0; i < std::size(anchors); ++i) {
    const Anchor& anchor = anchors[i];
    SCOPED_TRACE(anchor.name);
    // If the page grows by 300, Add's left edge must move by 100 * 300 / 100 = 300, and that of
    // the step's label by 0.
    EXPECT_EQ(after[i].left - before[i].left, anchor.left * growth.cx / 100);
    EXPECT_EQ(after[i].right - before[i].right, anchor.right * growth.cx / 100);
    EXPECT_EQ(after[i].top - before[i].top, anchor.top * growth.cy / 100);
    EXPECT_EQ(after[i].bottom - before[i].bottom, anchor.bottom * growth.cy / 100);
  }
}

TEST_F(QorUiPpWallStyleComponentsExTest, PanesThatCannotBeMadeLeaveTheFallbackTextInTheirPlace)
{
  gDocumentThrows = true;
  // Planted to show at the end that a page without panes leaves the stored width alone.
  settings().setInt("PaneWidth", 90);
  std::string text, kind;
  RECT place{}, placeholder{};
  bool pageFont = false;
  gAtOpening = [&](WatchedPage& page) {
    // Copied out of the page, as the checks run after the sheet has closed.
    placeholder = page.placeholderRect;
    place = placeOf(page, Page::kFrame);
    if (CWnd* shown = page.GetDlgItem(Page::kFrame)) {
      // The fallback text is found under the id the frame would have had.
      text = kyWinText(shown->m_hWnd);
      char name[32] = {};
      ::GetClassName(shown->m_hWnd, name, sizeof name);
      kind = name;
      pageFont = shown->SendMessage(WM_GETFONT) == page.SendMessage(WM_GETFONT);
    }
  };
  // The page still closes with OK and stores no pane sizes.
  ASSERT_EQ(runSheet({{"click", std::to_string(IDOK)}}), IDOK);
  EXPECT_EQ(gSeen.frameWidth, 0) << "no frame is left";
  EXPECT_EQ(kind, "Static");
  EXPECT_EQ(text, qorEdifexText(4397));
  // Two empty texts would be equal too, so the comparison above proves something only together
  // with this.
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(place.left, placeholder.left);
  EXPECT_EQ(place.top, placeholder.top);
  EXPECT_EQ(place.right, placeholder.right);
  EXPECT_EQ(place.bottom, placeholder.bottom);
  // In the same way, two empty rectangles would match edge for edge.
  EXPECT_GT(place.right, place.left);
  EXPECT_TRUE(pageFont);
  // A page that took its missing frame for one of no width would have stored 0 here.
  EXPECT_EQ(settings().getInt("PaneWidth", -7), 90);
  EXPECT_EQ(names(), "PQR");
}

TEST_F(QorUiPpWallStyleComponentsExTest, AFailureAfterThePanesWereLaidOutLeavesNoFrameToPlace)
{
  // The panes are in the layout when registering the Add button fails; the
  // frame goes, and a resized page no longer places it.
  gLayoutThrowsAt = Page::kAdd;
  // Starts as true, so the test fails if the hook never runs.
  bool framePlaced = true;
  gAtOpening = [&](WatchedPage& page) {
    // Only the address is compared: the frame is gone.
    framePlaced = gFrameAtFailure && page.removeDynamicControl(gFrameAtFailure);
  };
  std::string text;
  RECT before{}, after{};
  const auto grow = [&] {
    CWnd& page = *gOpened;
    // The fallback text is measured on both sides of the growth, under the id it shares with the
    // frame.
    before = placeOf(page, Page::kFrame);
    growSheetOf(page);
    after = placeOf(page, Page::kFrame);
    text = kyWinText(page.GetDlgItem(Page::kFrame)->m_hWnd);
  };
  ASSERT_EQ(runSheet({}, grow), IDOK);
  // Shows that the planned failure did happen; without it the checks on the frame would say
  // little.
  ASSERT_NE(gFrameAtFailure, nullptr);
  EXPECT_FALSE(framePlaced) << "the layout still holds the frame";
  EXPECT_EQ(gSeen.frameWidth, 0) << "no frame is left";
  EXPECT_EQ(text, qorEdifexText(4397));
  EXPECT_EQ(after.left, before.left);
  // Had the text been anchored like the panes, its right edge would have moved with the page's.
  EXPECT_EQ(after.right, before.right);
}

TEST_F(QorUiPpWallStyleComponentsExTest, TheDocumentRedrawsTheSheetsViewerZoomedAsAsked)
{
  std::vector<std::string> calls;
  // Set when the sheet asks for its viewer. After the sheet has closed, only the address is
  // compared.
  NotingViewer* made = nullptr;
  // The maker is shared by the whole program, so the one it replaces is kept to be put back.
  const QorUiFloatingViewerMaker before = qorSetFloatingViewerMaker([&](CWnd*, const std::string&) {
    auto viewer = std::make_unique<NotingViewer>(calls);
    made = viewer.get();
    return viewer;
  });
  QorUiFloatingViewerWindow *unfitted = nullptr, *fitted = nullptr;
  std::vector<std::string> redrawn, zoomed;
  // The user opens the sheet's viewer; the page's document redraws it.
  const INT_PTR result =
      runSheet({{"click", std::to_string(QorUiPsFloatingViewerBased::kViewerButton)}}, [&] {
        QorUiDocWallStyleCompBase& doc = gOpened->document();
        // Drops whatever the opening of the viewer noted, so that the lists hold the document's
        // own calls.
        calls.clear();
        unfitted = doc.refreshViewer(false);
        // Takes the notes and leaves the vector empty, so the second redraw is recorded on its
        // own.
        redrawn = std::exchange(calls, {});
        fitted = doc.refreshViewer(true);
        zoomed = calls;
      });
  // Put back before any ASSERT can leave the test, because the maker set here refers to local
  // variables.
  qorSetFloatingViewerMaker(before);
  ASSERT_EQ(result, IDOK);
  ASSERT_NE(made, nullptr) << "the viewer never opened";
  EXPECT_EQ(unfitted, made);
  EXPECT_EQ(fitted, made);
  EXPECT_EQ(redrawn, std::vector<std::string>{"update"});
  // The order counts: the view is brought up to date first and then zoomed.
  EXPECT_EQ(zoomed, (std::vector<std::string>{"update", "zoom"}));
}

TEST_F(QorUiPpWallStyleComponentsExTest, OnlyTheComponentsPageHasAViewerToRedraw)
{
  CWnd owner;
  // A plain window stands in for an owner that is not the components page.
  ASSERT_TRUE(owner.CreateEx(0, "Static", "Browser", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300},
                             nullptr, 0));
  QorUiDocWallStyleCompBase doc;
  EXPECT_EQ(doc.refreshViewer(true), nullptr) << "no owner";
  // The document is fully set up this time, so the null that follows is due to the kind of owner
  // and not to a failed init.
  ASSERT_TRUE(doc.init(&owner, style, drawing()));
  EXPECT_EQ(doc.refreshViewer(true), nullptr) << "another owner";
  owner.DestroyWindow();
}

} // namespace
