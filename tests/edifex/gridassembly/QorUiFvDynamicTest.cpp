// QorUiFvDynamicTest.cpp - the component editor's form view: controls that
// follow the view's size by their anchors, never below its first size; the
// deferred repaint of marked controls; and the layout registered afresh
// when the window is made again.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "KyWinPaint.h"
#include "KyWinSizing.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiFvDynamic.h"

namespace {

constexpr int kText = 7014; // the static of the message template

/// A form of the message template whose static keeps its distance from
/// the right edge.
class AnchoredForm : public QorUiFvDynamic {
public:
  // The anchor is not registered here, as no static exists until the form has a window;
  // layoutControls does it.
  AnchoredForm() : QorUiFvDynamic(qorEdifexAppName(), 1973) {}
  void layoutControls() override
  {
    // Counts the runs, so that a test can tell a second window's layout from the first one's.
    ++layouts;
    // With these four values both the left and the right edge take the whole growth in width, and
    // top and bottom take none of the growth in height. A form 100 wider moves the static by 100
    // and leaves its size alone.
    addDynamicControl(GetDlgItem(kText), 100, 100, 0, 0);
  }
  /// The test owns the object.
  void PostNcDestroy() override {}
  int layouts = 0;
};

/// A child window that counts its paints.
class PaintCounter : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // The message still goes on to CWnd after it is counted; an unhandled WM_PAINT would leave the
    // update region invalid and come back.
    if (message == WM_PAINT)
      ++paints;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int paints = 0;
};

class QorUiFvDynamicTest : public QorUiDocGaPanesTest {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    // IsWindowVisible is true only when the parents are visible too, and hidden windows get no
    // WM_PAINT, so the host is shown before the form is made.
    host.ShowWindow(SW_SHOW);
    makeForm();
  }
  // Also called after DestroyWindow to give the same form object a second window, so the form must
  // have no window when this runs.
  void makeForm()
  {
    // Made at its template's size, the first size it gets.
    ASSERT_TRUE(form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, {0, 0, 0, 0}, &host,
                            AFX_IDW_PANE_FIRST + 5));
    // Called by hand, as the test creates the view directly and no frame sends it the initial
    // update.
    form.OnInitialUpdate();
  }
  void TearDown() override
  {
    // A test may have destroyed the window already. The form goes before the base fixture cleans
    // up, because its window is a child of the host.
    if (form.GetSafeHwnd())
      form.DestroyWindow();
    QorUiDocGaPanesTest::TearDown();
  }
  // Gives the static's rectangle in the form's client coordinates, so that results can be compared
  // even across two windows of the form.
  RECT textRect()
  {
    RECT rect;
    ::GetWindowRect(::GetDlgItem(form.m_hWnd, kText), &rect);
    form.ScreenToClient(&rect);
    return rect;
  }
  AnchoredForm form;
};

struct AnchorCase {
  const char* name;
  int wider; // than the first size
  int higher;
  // SIZE_MINIMIZED makes the test send WM_SIZE itself; other values resize the window for real.
  WPARAM sizeType;
  int movedRight; // from where the control sat at the first size
};

class QorUiFvDynamicAnchorTest : public QorUiFvDynamicTest,
                                 public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(QorUiFvDynamicAnchorTest, TheControlFollowsTheRightEdgeButNeverBelowTheFirstSize)
{
  const AnchorCase& c = GetParam();
  const SIZE first = form.minimumSize();
  RECT client;
  form.GetClientRect(&client);
  // The form has to start at exactly its first size, or the growth would not equal the case's
  // wider and higher.
  ASSERT_EQ(client.right, first.cx);
  ASSERT_EQ(client.bottom, first.cy);
  const RECT before = textRect();
  if (c.sizeType == SIZE_MINIMIZED)
    form.SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(first.cx + c.wider, first.cy + c.higher));
  else
    form.MoveWindow(0, 0, first.cx + c.wider, first.cy + c.higher);
  const RECT after = textRect();
  // Equal shifts of both edges show that the control moved and was not stretched.
  EXPECT_EQ(after.left - before.left, c.movedRight);
  EXPECT_EQ(after.right - before.right, c.movedRight);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.bottom, before.bottom);
}

// Width and height are limited separately: 60 wider and 40 lower still moves the control by 60,
// while 100 narrower counts as the first width and moves it by 0.
INSTANTIATE_TEST_SUITE_P(Cases, QorUiFvDynamicAnchorTest,
                         ::testing::Values(AnchorCase{"WiderBy100", 100, 0, SIZE_RESTORED, 100},
                                           AnchorCase{"NarrowerThanTheFirstSize", -100, 0,
                                                      SIZE_RESTORED, 0},
                                           AnchorCase{"HigherOnly", 0, 120, SIZE_RESTORED, 0},
                                           AnchorCase{"WiderAndLower", 60, -40, SIZE_RESTORED, 60},
                                           AnchorCase{"Minimised", -300, -80, SIZE_MINIMIZED, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvDynamicTest, TheSmallestTrackingSizeIsTheFirstSize)
{
  MINMAXINFO info{};
  // Filled in beforehand, so that finding 2000 again shows the view left the maximum as it was.
  info.ptMaxTrackSize = {2000, 1500};
  form.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, form.minimumSize().cx);
  EXPECT_EQ(info.ptMinTrackSize.y, form.minimumSize().cy);
  EXPECT_GT(form.minimumSize().cx, 0);
  EXPECT_EQ(info.ptMaxTrackSize.x, 2000) << "both ways resizable, no maximum set";
  EXPECT_TRUE(form.GetExStyle() & WS_EX_CONTROLPARENT);
  EXPECT_TRUE(form.toolTip().GetSafeHwnd()) << "the view owns a tool tip for its controls";
}

TEST_F(QorUiFvDynamicTest, AControlMarkedTwiceIsRepaintedOnceAndNonWindowsAreIgnored)
{
  PaintCounter marked;
  PaintCounter other;
  ASSERT_TRUE(
      marked.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, &form, 9001));
  ASSERT_TRUE(
      other.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, RECT{30, 0, 50, 20}, &form, 9002));
  PaintCounter notAWindow;
  form.markForRedraw(&marked);
  form.markForRedraw(&marked);
  form.markForRedraw(nullptr);
  form.markForRedraw(&notAWindow);
  // Reset just before the repaint, so that paints caused by creating the windows don't count.
  marked.paints = other.paints = 0;
  form.redrawMarked();
  // No message loop runs in between, so redrawMarked has to get the paint done before it returns.
  EXPECT_EQ(marked.paints, 1);
  EXPECT_EQ(other.paints, 0) << "only what was marked";
  form.redrawMarked();
  EXPECT_EQ(marked.paints, 1) << "the marks went with the repaint";
  form.markForRedraw(&other);
  form.discardMarked();
  form.redrawMarked();
  EXPECT_EQ(other.paints, 0) << "discarded marks repaint nothing";
}

TEST_F(QorUiFvDynamicTest, AnItemShownOffIsHiddenAndDisabled)
{
  form.showItem(kText, false);
  HWND text = ::GetDlgItem(form.m_hWnd, kText);
  EXPECT_FALSE(::IsWindowVisible(text));
  EXPECT_FALSE(::IsWindowEnabled(text));
  form.showItem(kText, true);
  EXPECT_TRUE(::IsWindowVisible(text));
  EXPECT_TRUE(::IsWindowEnabled(text));
}

TEST_F(QorUiFvDynamicTest, AViewMadeLargerThanItsTemplateLaysItsControlsOutAtOnce)
{
  // Taken before the window is destroyed, as the place to measure from.
  const RECT atTemplate = textRect();
  const SIZE first = form.minimumSize();
  form.DestroyWindow();
  ASSERT_TRUE(form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                          {0, 0, first.cx + 80, first.cy + 20}, &host, AFX_IDW_PANE_FIRST + 5));
  form.OnInitialUpdate();
  // No resize follows the creation, so the shift of 80 comes from the initial layout, measured
  // against the template's size and not the size at creation.
  EXPECT_EQ(textRect().left - atTemplate.left, 80);
}

TEST_F(QorUiFvDynamicTest, AWindowMadeAgainRegistersItsLayoutAfresh)
{
  ASSERT_EQ(form.layouts, 1);
  form.DestroyWindow();
  EXPECT_EQ(form.window(), nullptr) << "the anchors went with the window";
  makeForm();
  EXPECT_EQ(form.layouts, 2);
  const RECT before = textRect();
  // 50 wider than the first size and no higher, so the static of the second window has to move by
  // 50.
  form.MoveWindow(0, 0, form.minimumSize().cx + 50, form.minimumSize().cy);
  EXPECT_EQ(textRect().left - before.left, 50) << "the new window's control follows";
}

} // namespace
