// QorUiDynamicControlsManagerTest.cpp - controls anchored by percentages
// while the user drags the size grip, size limits, one-way resizing and
// saved placements, a damaged one among them; a control taken out of the
// layout; the dialog bar whose controls follow its size.
#include <gtest/gtest.h>

#include "KyAfxWnd.h"
#include "KyWinDialogFixture.h"
#include "KyWinMenu.h"
#include "QorRegistryInfo.h"
#include "QorTestRegistryDir.h"
#include "QorUiDynamicControlsManager.h"

namespace {

/// A resizable dialog whose sizing messages reach the manager, each one logged.
class ResizableDialog : public CDialog, public QorUiDynamicControlsManager {
public:
  ResizableDialog() : CDialog(200) {}
  // Holds the messages in the order they arrive. Creating and showing the dialog can log some too,
  // so a test that compares the whole log clears it first.
  std::vector<std::string> log;

protected:
  // WM_SIZE packs the client width in the low word of its LPARAM and the height in the high word,
  // so a client area of 320 by 200 is logged as "size 320x200". The entry is pushed before the
  // manager lays out, so whatever the layout sets off is logged after it.
  LRESULT onSize(WPARAM kind, LPARAM size)
  {
    log.push_back("size " + std::to_string(LOWORD(size)) + "x" + std::to_string(HIWORD(size)));
    onDynamicSize(static_cast<int>(kind));
    return 0;
  }
  // The LPARAM is a pointer to a MINMAXINFO that the window system reads once the handler returns;
  // the manager writes its limits straight into it.
  LRESULT onGetMinMaxInfo(WPARAM, LPARAM info)
  {
    log.push_back("minmax");
    onDynamicGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(info));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// Just these two messages are passed on to the manager. Hit testing is not routed here, so the hit
// cases call onDynamicHitTest themselves.
BEGIN_MESSAGE_MAP(ResizableDialog, CDialog)
ON_MESSAGE(WM_SIZE, onSize)
ON_MESSAGE(WM_GETMINMAXINFO, onGetMinMaxInfo)
END_MESSAGE_MAP()

RECT clientRectOf(HWND control)
{
  RECT r{};
  GetWindowRect(control, &r);
  // Turns screen coordinates into the parent's client coordinates: the null window stands for the
  // screen, and the rectangle goes in as two points, hence the 2. Measured this way, a control
  // that keeps its place in the dialog compares equal even when the dialog itself has moved on the
  // screen.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Opens a fresh, visible dialog for each test but does not start the layout. Tests that need it
// call initDynamicControls themselves, with the direction, the size grip and the client minimum
// they want.
class QorUiDynamicControlsTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    // The directory is set before the resource module is asked for, and the module before Create,
    // because Create finds the dialog template through the current resource handle.
    setenv("QOR_RESOURCE_DIR", QOR_PANELS_TEST_RESOURCES, 1);
    AfxSetResourceHandle(kyWinResourceModule("QorPanelsTest"));
    ASSERT_TRUE(mDialog.Create(200));
    mDialog.ShowWindow(SW_SHOW);
  }
  void TearDown() override
  {
    // Runs while the dialog and its controls still have their windows. A test may already have
    // called it, as the size grip test does, so a second call has to do no harm.
    mDialog.destroyDynamicControls();
    mDialog.DestroyWindow();
    KyWinDialogFixture::TearDown();
  }
  CWnd* item(int id) const { return mDialog.GetDlgItem(id); }
  /// Drags the size grip by (dx, dy), as the user does.
  bool dragGrip(int dx, int dy)
  {
    // The drag starts at the middle of the grip, in the grip's own coordinates. A grip of 16 by 16
    // dragged by (40, 30) goes from 8,8 to 48,38. The dialog must have been initialised with a
    // size grip, since sizeGrip() is dereferenced here.
    RECT grip = clientRectOf(mDialog.sizeGrip()->GetSafeHwnd());
    const POINT from{(grip.right - grip.left) / 2, (grip.bottom - grip.top) / 2};
    // The window step comes first; if it fails, the drag is not tried and the false reaches the
    // caller's assertion.
    return act({"window", "Resizable"}) &&
           act({"drag", std::to_string(QorUiDynamicControlsManager::kSizeGripId),
                std::to_string(from.x) + "," + std::to_string(from.y),
                std::to_string(from.x + dx) + "," + std::to_string(from.y + dy)});
  }
  ResizableDialog mDialog;
};

// Anchors as percentages (left, right, top, bottom) and where the control's
// edges go when the window grows by (dx, dy): each edge moves by its share
// of the growth, truncated toward zero.
struct AnchorCase {
  const char* name;
  int left, right, top, bottom;
  int dx, dy;
};
// The truncating rows in numbers: 50 percent of a growth of 33 is 16 and of 21 is 10; with a
// growth of 10, an edge at 33 percent moves 3 and one at 66 percent moves 6, so that control also
// becomes 3 pixels wider and higher.
const AnchorCase kAnchorCases[] = {
    {"followsTheFarCorner", 100, 100, 100, 100, 40, 30},
    {"growsBothWays", 0, 100, 0, 100, 40, 30},
    {"growsInWidthOnly", 0, 100, 0, 0, 40, 30},
    {"followsTheRightEdge", 100, 100, 0, 0, 40, 30},
    {"keepsCentred", 50, 50, 50, 50, 40, 30},
    {"halfOfAnOddGrowthTruncates", 50, 50, 50, 50, 33, 21},
    {"aThirdTruncates", 33, 66, 33, 66, 10, 10},
    {"stays", 0, 0, 0, 0, 40, 30},
};

class QorUiDynamicAnchors : public QorUiDynamicControlsTest,
                            public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(QorUiDynamicAnchors, EachEdgeFollowsItsShareOfTheGrowth)
{
  const AnchorCase& c = GetParam();
  // With a null minimum, the size the dialog has at this moment becomes both its minimum and the
  // reference the growth is counted from. The control is therefore measured and registered before
  // the drag.
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, true, nullptr);
  ASSERT_NE(mDialog.sizeGrip(), nullptr);
  CWnd* list = item(2001);
  const RECT before = clientRectOf(list->GetSafeHwnd());
  ASSERT_NE(mDialog.addDynamicControl(list, c.left, c.right, c.top, c.bottom), nullptr);
  RECT client{};
  mDialog.GetClientRect(&client);
  ASSERT_TRUE(dragGrip(c.dx, c.dy)) << last;
  RECT grown{};
  mDialog.GetClientRect(&grown);
  // The window must have grown by exactly the drag, or the edge checks below would be measured
  // against the wrong growth.
  ASSERT_EQ(grown.right - client.right, c.dx);
  ASSERT_EQ(grown.bottom - client.bottom, c.dy);
  const RECT after = clientRectOf(list->GetSafeHwnd());
  // Multiplied before divided, as whole numbers: 33 * 10 / 100 is 3, while 33 / 100 * 10 would be
  // 0.
  EXPECT_EQ(after.left, before.left + c.left * c.dx / 100);
  EXPECT_EQ(after.right, before.right + c.right * c.dx / 100);
  EXPECT_EQ(after.top, before.top + c.top * c.dy / 100);
  EXPECT_EQ(after.bottom, before.bottom + c.bottom * c.dy / 100);
  // The grip keeps to the corner.
  const RECT grip = clientRectOf(mDialog.sizeGrip()->GetSafeHwnd());
  EXPECT_EQ(grip.right, grown.right);
  EXPECT_EQ(grip.bottom, grown.bottom);
}
// The row's name becomes part of the test's name, so each must be unique within the table and hold
// nothing but letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, QorUiDynamicAnchors, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDynamicControlsTest, AnchorCodesMapToTheirPercentages)
{
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, false, nullptr);
  using M = QorUiDynamicControlsManager;
  // A code expands to the percentages of the two edges along one axis. The 7 in the last row is
  // none of the named codes and is treated like kStay.
  const struct {
    int code;
    int near, far;
  } codes[] = {{M::kStretch, 0, 100},
               {M::kFollowFarEdge, 100, 100},
               {M::kKeepCentred, 50, 50},
               {M::kStay, 0, 0},
               {7, 0, 0}};
  for (const auto& code : codes) {
    SCOPED_TRACE(code.code);
    // The same control is registered again in each round; the checks read the entry just returned,
    // not an earlier one. The vertical code stays kStay, hence the top of 0 each time.
    const M::QorUiControlData* entry = mDialog.addDynamicControl(item(2003), code.code, M::kStay);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->left(), code.near);
    EXPECT_EQ(entry->right(), code.far);
    EXPECT_EQ(entry->top(), 0);
  }
  // A null control gives no entry back. This call takes the form with four percentages, the one
  // above the form with two codes.
  EXPECT_EQ(mDialog.addDynamicControl(nullptr, 0, 0, 0, 0), nullptr);
}

TEST_F(QorUiDynamicControlsTest, ARemovedControlStaysWhereItIsAndTheOthersFollow)
{
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, true, nullptr);
  CWnd* removed = item(2001);
  CWnd* kept = item(2003);
  const RECT removedBefore = clientRectOf(removed->GetSafeHwnd());
  const RECT keptBefore = clientRectOf(kept->GetSafeHwnd());
  // Registered twice, as a page may: both entries go.
  mDialog.addDynamicControl(removed, 100, 100, 100, 100);
  mDialog.addDynamicControl(removed, 0, 100, 0, 100);
  mDialog.addDynamicControl(kept, 100, 100, 100, 100);
  EXPECT_TRUE(mDialog.removeDynamicControl(removed));
  EXPECT_FALSE(mDialog.removeDynamicControl(removed)) << "nothing left of it";
  ASSERT_TRUE(dragGrip(40, 30)) << last;
  const RECT removedAfter = clientRectOf(removed->GetSafeHwnd());
  // A first entry left behind would move the left edge by 40, and either of the two would move the
  // bottom by 30, so these two edges together show that both are gone.
  EXPECT_EQ(removedAfter.left, removedBefore.left);
  EXPECT_EQ(removedAfter.bottom, removedBefore.bottom);
  EXPECT_EQ(clientRectOf(kept->GetSafeHwnd()).left, keptBefore.left + 40);
}

// What the window hears while the user drags the grip: the move asks for the
// limits and tells the new size; the release asks again, and as the size no
// longer changes, tells nothing more.
TEST_F(QorUiDynamicControlsTest, ADragAsksForTheLimitsBeforeEachSize)
{
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, true, nullptr);
  RECT client{};
  mDialog.GetClientRect(&client);
  // Drops what was logged while the dialog was created, shown and initialised, so that the
  // comparison sees the drag alone.
  mDialog.log.clear();
  ASSERT_TRUE(dragGrip(20, 10)) << last;
  // A client rectangle starts at 0,0, so its right and bottom are the width and height, the same
  // measure WM_SIZE reports.
  const std::string grown =
      "size " + std::to_string(client.right + 20) + "x" + std::to_string(client.bottom + 10);
  const std::vector<std::string> kGrowSequence = {"minmax", grown, "minmax"};
  EXPECT_EQ(mDialog.log, kGrowSequence);
}

TEST_F(QorUiDynamicControlsTest, AWindowKeepsItsMinimumAndAOneWayWindowItsOtherSize)
{
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kHorizontal, true, nullptr);
  const SIZE start = windowSize(&mDialog);
  // The starting size is the minimum, so the 50 pixels inwards are refused, and the 40 downwards
  // are dropped because the window is sized sideways only.
  ASSERT_TRUE(dragGrip(-50, 40)) << last;
  EXPECT_EQ(windowSize(&mDialog).cx, start.cx) << "not below the minimum";
  EXPECT_EQ(windowSize(&mDialog).cy, start.cy) << "horizontal only";
  // dragGrip looks up the grip's place anew, so a second drag in the same test starts from where
  // the grip is now.
  ASSERT_TRUE(dragGrip(30, 40)) << last;
  EXPECT_EQ(windowSize(&mDialog).cx, start.cx + 30);
  EXPECT_EQ(windowSize(&mDialog).cy, start.cy);
}

TEST_F(QorUiDynamicControlsTest, ANarrowWindowLaysOutAsIfAtItsMinimum)
{
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, false, nullptr);
  CWnd* ok = item(IDOK);
  const RECT before = clientRectOf(ok->GetSafeHwnd());
  mDialog.addDynamicControl(ok, 100, 100, 100, 100);
  RECT outer{};
  mDialog.GetWindowRect(&outer);
  RECT client{};
  mDialog.GetClientRect(&client);
  // Told of a window 30 pixels narrower than its minimum: nothing moves.
  const RECT narrow{outer.left, outer.top, outer.right - 30, outer.bottom};
  // Calls the layout directly with made-up sizes; the dialog itself is not resized. If the growth
  // were not held at zero, -30 at 100 percent would pull the button 30 pixels to the left.
  mDialog.layoutDynamicControls(narrow, 0, 0, client.right - 30, client.bottom, false);
  EXPECT_EQ(clientRectOf(ok->GetSafeHwnd()).left, before.left);
}

TEST_F(QorUiDynamicControlsTest, ALinkedControlMovesWithItsEntry)
{
  // A client minimum smaller than the window: the growth counts from it.
  RECT client{};
  mDialog.GetClientRect(&client);
  const SIZE minimum{client.right - 20, client.bottom - 10};
  // The reference is now a client area 20 pixels narrower and 10 lower than the present one, so
  // the dialog counts as grown by 20 by 10 before anybody resizes it.
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, false, &minimum);
  // The minimum is passed in as a client size but kept as a window size, frame included. The frame
  // is the same for both, so the difference stays 20.
  EXPECT_EQ(mDialog.minSize().cx, windowSize(&mDialog).cx - 20);
  auto* entry = mDialog.addDynamicControl(item(2005), 100, 100, 0, 0);
  ASSERT_NE(entry, nullptr);
  CWnd* note = item(2004);
  entry->linkControl(note);
  EXPECT_EQ(clientRectOf(note->GetSafeHwnd()).left, entry->registered().left)
      << "moved onto the entry's rectangle at once";
  // No resize takes place: the handler gets just the kind of sizing and works out the growth from
  // the dialog's present size.
  mDialog.onDynamicSize(int(SIZE_RESTORED));
  // The window is 20 pixels wider than the reference: both follow the right edge.
  EXPECT_EQ(clientRectOf(item(2005)->GetSafeHwnd()).left, entry->registered().left + 20);
  EXPECT_EQ(clientRectOf(note->GetSafeHwnd()).left, entry->registered().left + 20);
  mDialog.onDynamicSize(int(SIZE_MINIMIZED));
  EXPECT_EQ(clientRectOf(note->GetSafeHwnd()).left, entry->registered().left + 20)
      << "nothing moves while minimised";
}

TEST_F(QorUiDynamicControlsTest, AWindowGrowsByAShareOfItsSize)
{
  const SIZE before = windowSize(&mDialog);
  // These are free functions, so no layout is initialised here. The share is taken in whole
  // numbers: 10 percent of 415 is 41.
  resizeByPercent(&mDialog, 10);
  EXPECT_EQ(windowSize(&mDialog).cx, before.cx + before.cx * 10 / 100);
  EXPECT_EQ(windowSize(&mDialog).cy, before.cy + before.cy * 10 / 100);
  // The argument is a change in size, not a new size. One that would leave no width is refused as
  // a whole rather than cut to the smallest width possible.
  resizeCentered(&mDialog, {-5000, 0});
  EXPECT_EQ(windowSize(&mDialog).cx, before.cx + before.cx * 10 / 100) << "no empty window";
  EXPECT_EQ(windowSize(nullptr).cx, 0);
}

TEST_F(QorUiDynamicControlsTest, AWindowAboveItsMaximumShrinksToIt)
{
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, false, nullptr);
  const SIZE size = windowSize(&mDialog);
  // The last argument applies the limits at once; with false, as in the limit cases below, they
  // are stored and the window is left alone.
  ASSERT_TRUE(mDialog.setSizeLimits({10, 10}, {size.cx - 40, size.cy}, true));
  EXPECT_EQ(windowSize(&mDialog).cx, size.cx - 40);
  EXPECT_EQ(windowSize(&mDialog).cy, size.cy);
}

struct LimitCase {
  const char* name;
  SIZE min, max;
  bool accepted;
};
// A pair is refused when the maximum lies below the minimum in either direction, or when a maximum
// is zero. In zeroMaxWidth the minimum width is 0 as well, so the maximum is not below it and the
// zero alone is the reason.
const LimitCase kLimitCases[] = {
    {"ordered", {100, 80}, {900, 700}, true},
    {"equal", {300, 200}, {300, 200}, true},
    {"maxBelowMinWide", {400, 80}, {300, 700}, false},
    {"maxBelowMinHigh", {100, 400}, {900, 300}, false},
    {"zeroMaxWidth", {0, 0}, {0, 700}, false},
    {"zeroMaxHeight", {0, 0}, {900, 0}, false},
};

class QorUiDynamicLimits : public QorUiDynamicControlsTest,
                           public ::testing::WithParamInterface<LimitCase> {};

TEST_P(QorUiDynamicLimits, LimitsAreTakenOnlyWhenTheyMakeSense)
{
  const LimitCase& c = GetParam();
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, false, nullptr);
  const SIZE minBefore = mDialog.minSize();
  EXPECT_EQ(mDialog.setSizeLimits(c.min, c.max, false), c.accepted);
  EXPECT_EQ(mDialog.minSize().cx, c.accepted ? c.min.cx : minBefore.cx);
  // A refused pair changes neither limit: the maximum is still 0, its value before any has been
  // set.
  EXPECT_EQ(mDialog.maxSize().cy, c.accepted ? c.max.cy : 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiDynamicLimits, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDynamicControlsTest, AppliedLimitsResizeAroundTheCentre)
{
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, false, nullptr);
  RECT before{};
  mDialog.GetWindowRect(&before);
  const SIZE size = windowSize(&mDialog);
  EXPECT_FALSE(mDialog.enforceSizeLimits()) << "already within";
  // The window is 21 pixels too narrow. The left edge moves out by 21 / 2 = 10 and the right edge
  // by the remaining 11; the height is already within the limits, so top stays.
  ASSERT_TRUE(mDialog.setSizeLimits({size.cx + 21, size.cy}, {size.cx + 100, size.cy + 100}, true));
  RECT after{};
  mDialog.GetWindowRect(&after);
  EXPECT_EQ(after.left, before.left - 10) << "half of 21, toward zero";
  EXPECT_EQ(after.right, before.right + 11);
  EXPECT_EQ(after.top, before.top);
  MINMAXINFO info{};
  // The structure starts zeroed, so the values checked below can come from nowhere but the
  // manager's limits.
  mDialog.onDynamicGetMinMaxInfo(&info);
  EXPECT_EQ(info.ptMinTrackSize.x, size.cx + 21);
  EXPECT_EQ(info.ptMaxTrackSize.y, size.cy + 100);
}

struct HitCase {
  const char* name;
  // Passed straight to initDynamicControls: by the rows below, 1 sizes sideways, 2 up and down, 3
  // both ways.
  int mode;
  LRESULT code;
  bool nearEdge; // the point lies within the frame of the edge asked about
  LRESULT want;
};
// In a one-way window a corner becomes the edge it shares with the allowed direction, provided the
// point lies in that edge's frame; otherwise it becomes HTNOWHERE. In mode 1, HTTOPLEFT one pixel
// inside the left edge gives HTLEFT, while HTBOTTOMLEFT asked at the middle of the window gives
// HTNOWHERE.
const HitCase kHitCases[] = {
    {"horizontalTop", 1, HTTOP, true, HTNOWHERE},
    {"horizontalBottom", 1, HTBOTTOM, true, HTNOWHERE},
    {"horizontalCornerOnTheLeft", 1, HTTOPLEFT, true, HTLEFT},
    {"horizontalCornerAboveTheLeft", 1, HTBOTTOMLEFT, false, HTNOWHERE},
    {"horizontalCornerOnTheRight", 1, HTBOTTOMRIGHT, true, HTRIGHT},
    {"horizontalLeftEdge", 1, HTLEFT, true, HTLEFT},
    {"verticalLeft", 2, HTLEFT, true, HTNOWHERE},
    {"verticalCornerOnTheTop", 2, HTTOPRIGHT, true, HTTOP},
    {"verticalCornerOnTheBottom", 2, HTBOTTOMLEFT, true, HTBOTTOM},
    {"verticalCornerBesideTheBottom", 2, HTBOTTOMRIGHT, false, HTNOWHERE},
    {"bothWaysUnchanged", 3, HTTOPLEFT, true, HTTOPLEFT},
};

class QorUiDynamicHitTest : public QorUiDynamicControlsTest,
                            public ::testing::WithParamInterface<HitCase> {};

TEST_P(QorUiDynamicHitTest, AOneWayWindowOffersOnlyItsOwnEdges)
{
  const HitCase& c = GetParam();
  mDialog.initDynamicControls(&mDialog, c.mode, false, nullptr);
  RECT outer{};
  mDialog.GetWindowRect(&outer);
  // A code that names neither left nor top falls to the right or the bottom. HTTOP, for one,
  // leaves this false, so its point lies near the top right corner.
  const bool left = c.code == HTTOPLEFT || c.code == HTBOTTOMLEFT || c.code == HTLEFT;
  const bool top = c.code == HTTOPLEFT || c.code == HTTOPRIGHT || c.code == HTTOP;
  // Within the frame on the side asked about, or in the middle of the window.
  const POINT point =
      c.nearEdge
          ? POINT{left ? outer.left + 1 : outer.right - 1, top ? outer.top + 1 : outer.bottom - 1}
          : POINT{(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2};
  EXPECT_EQ(mDialog.onDynamicHitTest(c.code, point), c.want);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiDynamicHitTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

class QorUiPlacementTest : public QorUiDynamicControlsTest {
protected:
  // Declared before mWhere, so it is set up before the registry object is made and taken down
  // after it is gone.
  QorTestRegistryDir mRegistry;
  QorRegistryInfo mWhere{HKEY_CURRENT_USER, "Software\\Marvolen\\QorTest", "QorPanelsTest"};
  const std::string mKey = "Dialogs\\Resizable";
  RECT windowRect() const
  {
    RECT r{};
    mDialog.GetWindowRect(&r);
    return r;
  }
};

TEST_F(QorUiPlacementTest, APlacementComesBackWhereItWasSaved)
{
  const RECT saved = windowRect();
  ASSERT_TRUE(saveWindowPlacement(&mDialog, mWhere, mKey));
  // A value of 1 marks a finished save; the damaged cases below show that 0 or another number
  // makes the restore refuse.
  EXPECT_EQ(mWhere.getDword(mKey, "(valid)", 0, false), 1);
  // Moved and hidden, so that both the place and the visibility checked below have to come from
  // the stored values.
  mDialog.MoveWindow(10, 10, 500, 400);
  mDialog.ShowWindow(SW_HIDE);
  ASSERT_TRUE(restoreWindowPlacement(&mDialog, mWhere, mKey, kQorRestoreVisibility));
  const RECT restored = windowRect();
  EXPECT_EQ(restored.left, saved.left);
  EXPECT_EQ(restored.bottom, saved.bottom);
  EXPECT_TRUE(mDialog.IsWindowVisible()) << "it was visible when saved";
}

TEST_F(QorUiPlacementTest, ReversedEdgesAreSwapped)
{
  ASSERT_TRUE(saveWindowPlacement(&mDialog, mWhere, mKey));
  // The stored width is now 100 - 400 = -300. The restore swaps the two edges instead of refusing,
  // which gives 100 to 400.
  mWhere.setDword(mKey, "Left", 400);
  mWhere.setDword(mKey, "Right", 100);
  ASSERT_TRUE(restoreWindowPlacement(&mDialog, mWhere, mKey, 0));
  EXPECT_EQ(windowRect().left, 100);
  EXPECT_EQ(windowRect().right, 400);
}

// Damaged or unfinished placements: the window stays where it is.
struct DamagedPlacementCase {
  const char* name;
  const char* value;
  int number;
};
const DamagedPlacementCase kDamagedPlacements[] = {
    {"interruptedSave", "(valid)", 0},
    {"validOfAnotherNumber", "(valid)", 7},
    {"noWidth", "Right", -1}, // set to the left edge below
};

class QorUiDamagedPlacement : public QorUiPlacementTest,
                              public ::testing::WithParamInterface<DamagedPlacementCase> {};

TEST_P(QorUiDamagedPlacement, IsRefusedAndTheWindowKept)
{
  const DamagedPlacementCase& c = GetParam();
  ASSERT_TRUE(saveWindowPlacement(&mDialog, mWhere, mKey));
  // The -1 is not written as such but replaced by the stored left edge. Right then equals Left, a
  // width of zero that swapping the edges can't mend, so the placement is refused.
  const int number = c.number == -1 ? mWhere.getDword(mKey, "Left", 0, false) : c.number;
  mWhere.setDword(mKey, c.value, number);
  // Away from the saved place, so that a restore that went through after all would show in the
  // edges.
  mDialog.MoveWindow(10, 10, 500, 400);
  const RECT kept = windowRect();
  EXPECT_FALSE(restoreWindowPlacement(&mDialog, mWhere, mKey, 3));
  EXPECT_EQ(windowRect().left, kept.left);
  EXPECT_EQ(windowRect().right, kept.right);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiDamagedPlacement, ::testing::ValuesIn(kDamagedPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPlacementTest, NothingStoredIsNothingRestored)
{
  EXPECT_FALSE(restoreWindowPlacement(&mDialog, mWhere, "Dialogs\\Never", 3));
  EXPECT_FALSE(saveWindowPlacement(nullptr, mWhere, mKey));
}

TEST_F(QorUiDynamicControlsTest, ResizeMenuItemsGoFromAResizableWindow)
{
  mDialog.initDynamicControls(&mDialog, QorUiDynamicControlsManager::kBoth, true, nullptr);
  mDialog.hideSizeGrip();
  EXPECT_FALSE(mDialog.sizeGrip()->IsWindowVisible());
  mDialog.showSizeGrip();
  EXPECT_TRUE(mDialog.sizeGrip()->IsWindowVisible());
  mDialog.removeSizeMenuItems();
  // FALSE asks for the window's own copy of the system menu, the one the items were taken from;
  // TRUE would put the standard menu back.
  HMENU menu = ::GetSystemMenu(mDialog.GetSafeHwnd(), FALSE);
  // GetMenuState answers -1 for an item that isn't in the menu.
  EXPECT_EQ(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND), UINT(-1));
  mDialog.destroyDynamicControls();
  EXPECT_EQ(mDialog.sizeGrip(), nullptr);
  EXPECT_EQ(mDialog.window(), nullptr);
}

// A dialog bar inside the dialog: its controls follow the bar's size from
// the size it was made at, and go with its window.
class QorUiDialogBarTest : public QorUiDynamicControlsTest {
protected:
  static constexpr int kNameBox = 4411;
  static constexpr int kApplyButton = 4412;
  void SetUp() override
  {
    QorUiDynamicControlsTest::SetUp();
    // Create also starts the bar's layout, so no initDynamicControls call is needed. The controls
    // are registered after it, because GetDlgItem finds nothing until they have windows.
    ASSERT_TRUE(mBar.Create(&mDialog, 441, WS_VISIBLE, 4410));
    mBar.addDynamicControl(mBar.GetDlgItem(kNameBox), QorUiDynamicControlsManager::kStretch,
                           QorUiDynamicControlsManager::kStay);
    mBar.addDynamicControl(mBar.GetDlgItem(kApplyButton),
                           QorUiDynamicControlsManager::kFollowFarEdge,
                           QorUiDynamicControlsManager::kStay);
  }
  void TearDown() override
  {
    // A test may have destroyed the bar already. Otherwise it goes here, before the dialog that is
    // its parent.
    if (mBar.GetSafeHwnd())
      mBar.DestroyWindow();
    QorUiDynamicControlsTest::TearDown();
  }
  RECT barItem(int id) const { return clientRectOf(::GetDlgItem(mBar.GetSafeHwnd(), id)); }
  void growBy(int dx, int dy)
  {
    RECT r;
    mBar.GetWindowRect(&r);
    // The two zeros for the position are ignored because of SWP_NOMOVE; just the outer size
    // changes.
    mBar.SetWindowPos(nullptr, 0, 0, r.right - r.left + dx, r.bottom - r.top + dy,
                      SWP_NOMOVE | SWP_NOZORDER);
  }
  QorUiDialogBar mBar;
};

TEST_F(QorUiDialogBarTest, ItsControlsStretchAndFollowTheRightEdgeAsTheBarWidens)
{
  EXPECT_EQ(mBar.window(), &mBar) << "managed from its creation";
  EXPECT_EQ(mBar.sizeGrip(), nullptr) << "a bar has no size grip";
  const RECT name = barItem(kNameBox), apply = barItem(kApplyButton);
  growBy(200, 0);
  EXPECT_EQ(barItem(kNameBox).left, name.left);
  EXPECT_EQ(barItem(kNameBox).right, name.right + 200);
  EXPECT_EQ(barItem(kApplyButton).left, apply.left + 200);
  EXPECT_EQ(barItem(kApplyButton).right, apply.right + 200);
  EXPECT_EQ(barItem(kApplyButton).top, apply.top) << "the bar's height is not followed";
  // Narrower than it was made, the bar lays out as at its own size.
  growBy(-300, 0);
  // 200 wider and then 300 narrower leaves the bar 100 below the width it was made at. That counts
  // as no growth, so the edge is back at name.right and not at name.right - 100.
  EXPECT_EQ(barItem(kNameBox).right, name.right);
  EXPECT_EQ(barItem(kApplyButton).left, apply.left);
}

TEST_F(QorUiDialogBarTest, ItsControlsAreForgottenWithItsWindow)
{
  // Destroys the window while mBar itself lives on, so the manager can still be asked and must no
  // longer point to the bar.
  mBar.DestroyWindow();
  EXPECT_EQ(mBar.window(), nullptr);
}

} // namespace
