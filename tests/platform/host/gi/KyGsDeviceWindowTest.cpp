// KyGsDeviceWindowTest.cpp - a screen device redraws when its window is
// painted or takes the focus, once each time; the window's own procedure
// gets every other message, and its procedure back when the device goes.
#include <gtest/gtest.h>
#include <vector>

#include "KyGiDrawable.h"
#include "KyGiGeometry.h"
#include "KyGsManager.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"

namespace {

/// A square face across the middle, counting its drawings.
class GsCountedSquare : public KyGiDrawable {
public:
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    traits->setColor(1);
    return kDrawableNone;
  }
  bool worldDraw(KyGiWorldDraw* wd) override
  {
    ++draws;
    const KyGePoint3d corners[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    return wd->geometry().polygon(4, corners);
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
  int draws = 0;
};

/// What the watched window's own procedure was called with, of the
/// messages that matter here.
std::vector<UINT> gGsWindowSaw;
HWND gGsWatched = nullptr;

LRESULT gsOwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (window == gGsWatched && (message == WM_PAINT || message == WM_SETFOCUS ||
                               message == WM_KILLFOCUS || message == WM_MOUSEMOVE))
    gGsWindowSaw.push_back(message);
  return DefWindowProc(window, message, wParam, lParam);
}

enum class GsWindowStep { kPaint, kFocus, kFocusAway, kInvalidateUpdate, kUpdate, kMouseMove };

struct GsWindowCase {
  const char* name;
  std::vector<GsWindowStep> steps;
  int paints;                  // of the device, and drawings of the square
  std::vector<UINT> windowSaw; // what reached the window's own procedure
};
const GsWindowCase kGsWindowCases[] = {
    {"paint", {GsWindowStep::kPaint}, 1, {}},
    {"paintTwice", {GsWindowStep::kPaint, GsWindowStep::kPaint}, 2, {}},
    {"focus", {GsWindowStep::kFocus}, 1, {WM_SETFOCUS}},
    {"focusAndAway",
     {GsWindowStep::kFocus, GsWindowStep::kFocusAway},
     1,
     {WM_SETFOCUS, WM_KILLFOCUS}},
    {"invalidatedThenUpdated", {GsWindowStep::kInvalidateUpdate}, 1, {}},
    {"updatedAfterAPaint", {GsWindowStep::kPaint, GsWindowStep::kUpdate}, 1, {}},
    {"mouseMove", {GsWindowStep::kMouseMove}, 0, {WM_MOUSEMOVE}},
};

class KyGsDeviceWindow : public ::testing::TestWithParam<GsWindowCase> {
protected:
  void SetUp() override
  {
    kyWinResetUser();
    static const ATOM atom = [] {
      WNDCLASSEX wc;
      wc.lpfnWndProc = gsOwnWindowProc;
      wc.lpszClassName = "KyGsTestViewWindow";
      return RegisterClassEx(&wc);
    }();
    ASSERT_NE(atom, 0);
    window = gGsWatched = make();
    other = make();
    device = kygsGetGsManager(window)->createKymoDevice(window);
    ASSERT_NE(device, nullptr);
    device->onSize(16, 16);
    view.setViewport(0, 0, 16, 16);
    ASSERT_TRUE(view.setView({0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 4, 4));
    view.setMode(kKyGsFlatShaded);
    ASSERT_TRUE(device->add(&view));
    ASSERT_TRUE(view.add(&square, nullptr));
    gGsWindowSaw.clear();
  }
  void TearDown() override
  {
    device.reset();
    kyWinResetUser();
  }
  static HWND make()
  {
    return CreateWindowEx(0, "KyGsTestViewWindow", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 16, 16,
                          nullptr, nullptr, nullptr, nullptr);
  }
  void run(GsWindowStep step)
  {
    switch (step) {
    case GsWindowStep::kPaint:
      SendMessage(window, WM_PAINT, 0, 0);
      break;
    case GsWindowStep::kFocus:
      SetFocus(window);
      break;
    case GsWindowStep::kFocusAway:
      SetFocus(other);
      break;
    case GsWindowStep::kInvalidateUpdate:
      InvalidateRect(window, nullptr, TRUE);
      UpdateWindow(window);
      break;
    case GsWindowStep::kUpdate:
      UpdateWindow(window);
      break;
    case GsWindowStep::kMouseMove:
      SendMessage(window, WM_MOUSEMOVE, 0, 0);
      break;
    }
  }

  HWND window = nullptr, other = nullptr;
  GsCountedSquare square;
  KyGsView view;
  std::unique_ptr<KyGsDevice> device;
};

TEST_P(KyGsDeviceWindow, RedrawsOnceForEachPaintAndFocus)
{
  const GsWindowCase& c = GetParam();
  // Focus on the other window first, so the focus comes to ours afresh.
  SetFocus(other);
  gGsWindowSaw.clear();
  for (const GsWindowStep step : c.steps)
    run(step);
  EXPECT_EQ(device->paintCount(), c.paints);
  EXPECT_EQ(square.draws, c.paints);
  EXPECT_EQ(gGsWindowSaw, c.windowSaw);
  if (c.paints > 0) {
    EXPECT_EQ(device->at(8, 8) & 0x00FFFF, 0u); // the square, red and lit
    EXPECT_NE(device->at(8, 8), 0u);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsDeviceWindow, ::testing::ValuesIn(kGsWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyGsDeviceWindow, ADeviceGoneGivesTheWindowItsProcedureBack)
{
  ASSERT_NE(GetWindowLongPtr(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(gsOwnWindowProc));
  device.reset();
  EXPECT_EQ(GetWindowLongPtr(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(gsOwnWindowProc));
  SendMessage(window, WM_PAINT, 0, 0);
  EXPECT_EQ(gGsWindowSaw, std::vector<UINT>{WM_PAINT});
}

TEST_F(KyGsDeviceWindow, AWindowGoneBeforeItsDeviceLeavesItPaintingNothing)
{
  ASSERT_TRUE(DestroyWindow(window));
  device->redraw();
  EXPECT_EQ(device->paintCount(), 1);
  device.reset(); // must not touch the window that went
  // A new window of the handle's kind is painted by its own procedure alone.
  HWND again = gGsWatched = make();
  SendMessage(again, WM_PAINT, 0, 0);
  EXPECT_EQ(gGsWindowSaw, std::vector<UINT>{WM_PAINT});
}

TEST_F(KyGsDeviceWindow, ASecondDeviceOnTheWindowLeavesTheFirstInCharge)
{
  auto second = std::make_unique<KyGsDevice>(window);
  SendMessage(window, WM_PAINT, 0, 0);
  EXPECT_EQ(device->paintCount(), 1);
  EXPECT_EQ(second->paintCount(), 0);
  second.reset();
  SendMessage(window, WM_PAINT, 0, 0);
  EXPECT_EQ(device->paintCount(), 2);
}

WNDPROC gGsBeforeLaterHook = nullptr;
int gGsLaterHookSaw = 0;

LRESULT gsLaterHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_PAINT)
    ++gGsLaterHookSaw;
  return CallWindowProc(gGsBeforeLaterHook, window, message, wParam, lParam);
}

TEST_F(KyGsDeviceWindow, ADeviceGoneUnderAnotherHookLeavesTheChainWhole)
{
  gGsBeforeLaterHook = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gsLaterHook)));
  device.reset();
  // The later hook keeps its place, and the window's own procedure paints.
  EXPECT_EQ(GetWindowLongPtr(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(gsLaterHook));
  SendMessage(window, WM_PAINT, 0, 0);
  EXPECT_EQ(gGsLaterHookSaw, 1);
  EXPECT_EQ(gGsWindowSaw, std::vector<UINT>{WM_PAINT});
}

} // namespace
