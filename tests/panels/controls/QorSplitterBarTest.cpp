// QorSplitterBarTest.cpp - the splitter bar between two notes, dragged as
// the user drags it: stopped at its limits, the windows laid out before the
// parent is told, its share kept in the registry and brought back.
#include <gtest/gtest.h>

#include <vector>

#include "KyWinImage.h"
#include "KyWinPaint.h"
#include "KyWinRegistry.h"
#include "QorPanelsModuleState.h"
#include "QorRegistryInfo.h"
#include "QorSplitViewsTestSupport.h"
#include "QorSplitterBar.h"

namespace {

// The notes of the test's template hold ids 4201 to 4203, so the bar under test takes the next
// one. Tests that need a second bar in the same dialog give it `kBar + 1`, because the scripted
// user finds a control by its id.
constexpr UINT kBar = 4204;

class QorSplitterBarTest : public QorSplitViewsTest {
protected:
  // The base must run first: it creates the dialog that becomes the bar's parent and that holds
  // the two notes. The bar starts with an empty rectangle, since `attach` derives its place from
  // the notes and returns the upper limit, kept in `upper` for the drag tests.
  void SetUp() override
  {
    QorSplitViewsTest::SetUp();
    const RECT none = {0, 0, 0, 0};
    ASSERT_TRUE(bar.create(WS_CHILD | WS_VISIBLE, none, &dialog, kBar, true));
    upper = bar.attach(dialog.GetDlgItem(kAbove), dialog.GetDlgItem(kBelow));
  }
  /// Drags the bar from its middle by `dy` pixels.
  void dragBy(int dy) { drag(bar, kBar, 0, dy); }
  /// Drags a bar from the middle of its long side by (dx, dy) pixels.
  void drag(QorSplitterBar& which, UINT id, int dx, int dy)
  {
    RECT r;
    which.GetClientRect(&r);
    // The press lands one pixel inside the bar's leading edge, and the bar's leading edge goes to
    // where the pointer is let go. So a drag by -20 ends at 1 - 20 = -19 from the old edge, which
    // is why the tests expect 19 and 29 for drags of 20 and 30.
    const POINT from = which.horizontal() ? POINT{r.right / 2, 1} : POINT{1, r.bottom / 2};
    // Both points are in the bar's own client coordinates, so a second drag starts from wherever
    // the first one left the bar. The result of `act` can be dropped because `act` itself fails
    // the test when the driver reports an error.
    act({"drag", std::to_string(id), std::to_string(from.x) + "," + std::to_string(from.y),
         std::to_string(from.x + dx) + "," + std::to_string(from.y + dy)});
  }
  QorSplitterBar bar;
  int upper = 0;
};

TEST_F(QorSplitterBarTest, AttachingPutsTheBarOnTheFirstWindowsEdgeBetweenTheLimits)
{
  const RECT above = inDialog(kAbove), below = inDialog(kBelow), at = inDialog(bar.m_hWnd);
  // The limits span both notes together: the bar's top may travel from the top of the first note
  // to the bottom of the second.
  EXPECT_EQ(upper, below.bottom);
  EXPECT_EQ(bar.upperLimit(), below.bottom);
  EXPECT_EQ(bar.lowerLimit(), above.top);
  EXPECT_EQ(width(at), width(above));
  // The halving comes before the doubling, so an odd frame metric loses a pixel: 5 gives 2 * (5 /
  // 2) = 4, not 5.
  EXPECT_EQ(height(at), 2 * (GetSystemMetrics(SM_CXFRAME) / 2));
  // The windows meet the bar one border inside it.
  EXPECT_EQ(above.bottom, at.top + GetSystemMetrics(SM_CXBORDER));
  EXPECT_EQ(below.top, at.bottom - GetSystemMetrics(SM_CXBORDER));
}

TEST_F(QorSplitterBarTest, ADragMovesTheBarAndLaysTheWindowsOutBeforeTellingTheParent)
{
  // The height is sampled inside the handler, while the parent is being told. Were the notes laid
  // out after the message, the old height would be recorded; were it sent twice, the vector would
  // hold two entries. The single comparison at the end covers both.
  std::vector<int> aboveHeightsWhenTold;
  dialog.onMessage = [&](UINT message) {
    if (message == kQorSplitterBarMoved)
      aboveHeightsWhenTold.push_back(height(inDialog(kAbove)));
  };
  const RECT before = inDialog(bar.m_hWnd);
  dragBy(-20);
  const RECT after = inDialog(bar.m_hWnd);
  EXPECT_EQ(after.top, before.top - 19) << "the bar's top goes where the pointer is let go";
  EXPECT_EQ(height(after), height(before));
  // A finished drag must also give up the mouse capture, or later mouse input would keep going to
  // the bar.
  EXPECT_FALSE(bar.dragging());
  EXPECT_EQ(::GetCapture(), nullptr);
  const int aboveHeight = height(inDialog(kAbove));
  EXPECT_EQ(inDialog(kAbove).bottom, after.top + GetSystemMetrics(SM_CXBORDER));
  EXPECT_EQ(aboveHeightsWhenTold, std::vector<int>{aboveHeight})
      << "the parent hears once, after the windows moved";
}

/// Hears the size messages of a note beside the bar.
class SizeWatcher : public CWnd {
public:
  // Both watchers append to one log owned by the test, so the log shows the order across windows
  // and not just within one. The log is held by reference and must outlive the watchers.
  SizeWatcher(int who, std::vector<std::pair<int, UINT>>& log) : mWho(who), mLog(log) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_SIZE)
      mLog.push_back({mWho, message});
    return CWnd::WindowProc(message, wParam, lParam);
  }

private:
  int mWho;
  std::vector<std::pair<int, UINT>>& mLog;
};

enum Who { kFirst, kSecond, kParent };

TEST_F(QorSplitterBarTest, ADragSizesTheFirstWindowThenTheSecondThenTellsTheParent)
{
  std::vector<std::pair<int, UINT>> log;
  SizeWatcher above(kFirst, log), below(kSecond, log);
  // Subclassing puts the watcher in front of the existing note's window procedure, so the sizes
  // caused by the bar are seen without replacing the note.
  ASSERT_TRUE(above.SubclassDlgItem(kAbove, &dialog));
  ASSERT_TRUE(below.SubclassDlgItem(kBelow, &dialog));
  dialog.onMessage = [&](UINT message) {
    if (message == kQorSplitterBarMoved)
      log.push_back({kParent, message});
  };
  const std::vector<std::pair<int, UINT>> expected = {
      {kFirst, WM_SIZE}, {kSecond, WM_SIZE}, {kParent, kQorSplitterBarMoved}};
  dragBy(15);
  EXPECT_EQ(log, expected);
  log.clear();
  // The log is cleared first, so this compares the second drag alone. The pointer ends far beyond
  // the limit, yet the same three entries in the same order are due.
  dragBy(1000);
  EXPECT_EQ(log, expected) << "stopped at the limit, the windows still follow";
  // The notes live on until the dialog is destroyed in `TearDown`, whereas the watchers end with
  // this body, so they must let go of the windows here.
  above.UnsubclassWindow();
  below.UnsubclassWindow();
}

TEST_F(QorSplitterBarTest, DraggingPastTheSecondWindowsFarEdgeStopsThere)
{
  dragBy(1000);
  EXPECT_EQ(inDialog(bar.m_hWnd).top, upper);
  // With the bar's top at the second note's bottom, the edge where that note should start lies
  // below its end. The height has to stop at zero instead of turning negative.
  EXPECT_GE(height(inDialog(kBelow)), 0) << "the second window keeps no negative size";
  dragBy(-2000);
  EXPECT_EQ(inDialog(bar.m_hWnd).top, bar.lowerLimit());
}

TEST_F(QorSplitterBarTest, AVerticalBarStopsAtTheFirstWindowsLeftAndTheSecondWindowsRight)
{
  // A bar between the placeholder and the note to its right.
  QorSplitterBar across;
  // The same contract is checked along the other axis: left and right replace top and bottom, and
  // the bar's thickness and overlap come from SM_CYFRAME and SM_CYBORDER.
  const RECT none = {0, 0, 0, 0};
  ASSERT_TRUE(across.create(WS_CHILD | WS_VISIBLE, none, &dialog, kBar + 1, false));
  const RECT first = inDialog(kPlaceholder), second = inDialog(kAbove);
  EXPECT_EQ(across.attach(dialog.GetDlgItem(kPlaceholder), dialog.GetDlgItem(kAbove)),
            second.right);
  EXPECT_EQ(across.lowerLimit(), first.left);
  const RECT before = inDialog(across.m_hWnd);
  EXPECT_EQ(before.left, first.right - GetSystemMetrics(SM_CYFRAME) / 2);
  EXPECT_EQ(height(before), height(first));

  drag(across, kBar + 1, -30, 0);
  EXPECT_EQ(inDialog(across.m_hWnd).left, before.left - 29) << "the bar follows across";
  EXPECT_EQ(inDialog(across.m_hWnd).top, before.top) << "and never up or down";
  EXPECT_EQ(inDialog(kPlaceholder).right,
            inDialog(across.m_hWnd).left + GetSystemMetrics(SM_CYBORDER));
  drag(across, kBar + 1, 1000, 0);
  // `second` was measured before any drag. Its right edge still serves as the limit because only
  // the note's left edge moves with the bar.
  EXPECT_EQ(inDialog(across.m_hWnd).left, second.right);
  drag(across, kBar + 1, -2000, 0);
  EXPECT_EQ(inDialog(across.m_hWnd).left, first.left);
}

TEST_F(QorSplitterBarTest, MovedByAnotherTheBarGoesBackOntoTheFirstWindowsEdge)
{
  const int aboveBottom = inDialog(kAbove).bottom;
  const RECT before = inDialog(bar.m_hWnd);
  // The requested position is not kept: the bar answers the move by deriving its place from the
  // first note's bottom edge again, half a frame above it.
  bar.MoveWindow(0, 150, width(before), height(before));
  EXPECT_EQ(inDialog(bar.m_hWnd).top, aboveBottom - GetSystemMetrics(SM_CXFRAME) / 2);
  EXPECT_EQ(inDialog(bar.m_hWnd).left, before.left);
}

TEST_F(QorSplitterBarTest, WithoutBothWindowsTheBarMovesAlone)
{
  const RECT above = inDialog(kAbove), below = inDialog(kBelow), before = inDialog(bar.m_hWnd);
  // With one window missing, `attach` returns the limit from the earlier call and leaves the bar
  // where it is. That old limit is what stops the drag by 1000 below.
  EXPECT_EQ(bar.attach(nullptr, dialog.GetDlgItem(kBelow)), upper) << "the limits stay";
  EXPECT_EQ(inDialog(bar.m_hWnd).top, before.top) << "not placed";
  dragBy(-20);
  EXPECT_EQ(inDialog(bar.m_hWnd).top, before.top - 19);
  EXPECT_EQ(inDialog(kAbove).bottom, above.bottom) << "no window is laid out";
  EXPECT_EQ(inDialog(kBelow).top, below.top);
  dragBy(1000);
  EXPECT_EQ(inDialog(bar.m_hWnd).top, upper);
}

TEST_F(QorSplitterBarTest, PaintingDrawsAShadowDownTheRightAndAHighlightDownTheLeft)
{
  ::InvalidateRect(bar.m_hWnd, nullptr, TRUE);
  ::UpdateWindow(bar.m_hWnd);
  RECT r;
  bar.GetClientRect(&r);
  HDC dc = ::GetDC(bar.m_hWnd);
  // Both samples are taken at half height, in the outermost columns: `r.right` is exclusive, so
  // the last column is `r.right - 1`.
  EXPECT_EQ(GetPixel(dc, r.right - 1, r.bottom / 2), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, 0, r.bottom / 2), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  ::ReleaseDC(bar.m_hWnd, dc);
}

TEST_F(QorSplitterBarTest, TheShareIsKeptAndBroughtBack)
{
  // A bar between the placeholder and the note to its right.
  QorSplitterBar across;
  const RECT none = {0, 0, 0, 0};
  ASSERT_TRUE(across.create(WS_CHILD | WS_VISIBLE, none, &dialog, kBar + 1, false));
  across.attach(dialog.GetDlgItem(kPlaceholder), dialog.GetDlgItem(kAbove));
  QorRegistryInfo settings(HKEY_CURRENT_USER, "Qor\\Tests", "SplitterBar");
  // Without settings both calls return 0 and do nothing further, so callers may pass null.
  EXPECT_EQ(across.saveRatio(nullptr, "Bar", "Ratio"), 0);
  EXPECT_EQ(across.restoreRatio(nullptr, "Bar", "Ratio"), 0);
  ASSERT_EQ(across.saveRatio(&settings, "Bar", "Ratio"), 1);
  const double left = width(inDialog(kPlaceholder)), right = width(inDialog(kAbove));
  // The share is the first window's width over the sum of both widths: 100 beside 300 gives 0.25.
  // The default of -1 can't be a share, so a value that was never written would fail here.
  EXPECT_DOUBLE_EQ(settings.getDouble("Bar", "Ratio", -1, false), left / (left + right));

  const RECT before = inDialog(across.m_hWnd);
  // Passing null clears the value. Restoring then still reports 1, so the return value does not
  // tell whether a share was found.
  settings.setString("Bar", "Ratio", nullptr);
  EXPECT_EQ(across.restoreRatio(&settings, "Bar", "Ratio"), 1);
  EXPECT_EQ(inDialog(across.m_hWnd).left, before.left) << "no share kept: the bar stays";

  settings.setDouble("Bar", "Ratio", 0.25);
  ASSERT_EQ(across.restoreRatio(&settings, "Bar", "Ratio"), 1);
  // This `bar` is a rectangle that hides the fixture's bar for the rest of the test.
  const RECT first = inDialog(kPlaceholder), bar = inDialog(across.m_hWnd);
  // The product is cut to whole pixels: a total of 210 gives 52.5 and the bar lands 52 pixels from
  // the first window's left. The total is the one measured before the bar moved.
  EXPECT_EQ(bar.left, first.left + static_cast<int>((left + right) * 0.25));
  EXPECT_EQ(bar.top, first.top);
  EXPECT_EQ(width(bar), width(before));
  EXPECT_EQ(first.right, bar.left + GetSystemMetrics(SM_CYBORDER)) << "the windows follow";

  // Windows with no width to share keep the share as it was.
  const RECT placeholder = inDialog(kPlaceholder), note = inDialog(kAbove);
  ::MoveWindow(dialog.GetDlgItem(kPlaceholder)->m_hWnd, placeholder.left, placeholder.top, 0,
               height(placeholder), TRUE);
  ::MoveWindow(dialog.GetDlgItem(kAbove)->m_hWnd, note.left, note.top, 0, height(note), TRUE);
  // Both widths are now zero, so there is no sum to divide by; the save returns 0 and must not
  // overwrite the 0.25 already stored.
  EXPECT_EQ(across.saveRatio(&settings, "Bar", "Ratio"), 0);
  EXPECT_DOUBLE_EQ(settings.getDouble("Bar", "Ratio", -1, false), 0.25);

  QorSplitterBar lone;
  EXPECT_EQ(lone.saveRatio(&settings, "Bar", "Ratio"), 0) << "without its windows";
}

TEST_F(QorSplitterBarTest, TheSplitCursorShowsOverTheBarOnly)
{
  RECT r;
  bar.GetWindowRect(&r);
  ::SetCursorPos(r.left + 5, r.top + 1);
  // A known cursor is set first, so that a bar which leaves the cursor alone would be noticed.
  HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  ::SetCursor(arrow);
  EXPECT_TRUE(bar.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(bar.m_hWnd), HTCLIENT));
  EXPECT_NE(::GetCursor(), arrow);
  EXPECT_NE(::GetCursor(), nullptr) << "the module's split-bar cursor";
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST), HTCLIENT);
  // `hitTest` takes screen coordinates, as `GetWindowRect` gives them. The left edge belongs to
  // the bar, the pixel before it does not.
  EXPECT_FALSE(bar.hitTest({r.left - 1, r.top}));
  EXPECT_TRUE(bar.hitTest({r.left, r.top}));
}

/// The pixels of a cursor, to tell two cursors of the module apart.
std::vector<std::uint8_t> pixelsOf(HCURSOR cursor)
{
  // The size is needed only for the call; the comparison rests on the pixel bytes, so it does not
  // depend on two loads returning the same handle.
  int cx = 0, cy = 0;
  std::vector<std::uint8_t> rgba;
  kyGdiIconPixels(static_cast<HICON>(cursor), cx, cy, rgba);
  return rgba;
}

TEST_F(QorSplitterBarTest, EachBarShowsTheSplitCursorOfItsDirection)
{
  QorSplitterBar across;
  const RECT none = {0, 0, 0, 0};
  ASSERT_TRUE(across.create(WS_CHILD | WS_VISIBLE, none, &dialog, kBar + 1, false));
  across.attach(dialog.GetDlgItem(kPlaceholder), dialog.GetDlgItem(kAbove));
  const auto shownOver = [](QorSplitterBar& over) {
    RECT r;
    over.GetWindowRect(&r);
    ::SetCursorPos(r.left + 1, r.top + 1);
    over.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(over.m_hWnd), HTCLIENT);
    return pixelsOf(::GetCursor());
  };
  const auto fromModule = [](int id) {
    // `AfxGetResourceHandle` answers for the current module state, so the panel module's state is
    // made current until the lambda returns. Otherwise the ids would be looked up in the wrong
    // module.
    AFX_MANAGE_STATE(qorPanelsModuleState());
    return pixelsOf(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id)));
  };
  // The two cursors must differ first, or the checks below could not tell a bar that shows the
  // wrong one.
  ASSERT_NE(fromModule(30981), fromModule(30980));
  EXPECT_EQ(shownOver(bar), fromModule(30981)) << "up and down over a horizontal bar";
  EXPECT_EQ(shownOver(across), fromModule(30980)) << "left and right over a vertical one";
}

TEST_F(QorSplitterBarTest, MovedByOthersTheBarGoesBackToTheFirstWindowsEdge)
{
  // The dialog makes the upper note shorter, then moves the bar elsewhere.
  ::SetCursorPos(-100, -100);
  HWND above = ::GetDlgItem(dialog.m_hWnd, static_cast<int>(kAbove));
  const RECT was = inDialog(kAbove);
  ::MoveWindow(above, was.left, was.top, width(was), height(was) - 30, TRUE);
  // The note has been shortened without telling the bar. Moving the bar to y = 5 is what makes it
  // look at the note again, and it must use the new bottom edge, not the one it was attached with.
  const RECT shorter = inDialog(kAbove), at = inDialog(bar.m_hWnd);
  ::MoveWindow(bar.m_hWnd, at.left, 5, width(at), height(at), TRUE);
  const RECT now = inDialog(bar.m_hWnd);
  EXPECT_EQ(now.top, shorter.bottom - GetSystemMetrics(SM_CXFRAME) / 2);
  EXPECT_EQ(inDialog(kBelow).top, now.bottom - GetSystemMetrics(SM_CXBORDER))
      << "the lower note follows";
}

} // namespace
