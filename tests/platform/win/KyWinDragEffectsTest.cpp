// KyWinDragEffectsTest.cpp - a drag source is only ever told an effect it
// allowed, whatever a drop target answers: a source that allows a copy must
// not delete what it dragged because a target asked for a move. And the drop
// goes where the button is released, not where the mouse last moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyComObject.h"
#include "KyWinDataObject.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"

namespace {

std::vector<std::string> gCalls;
// The window procedure can't see the test parameter, so SetUp leaves the effects the source is to
// allow here.
DROPEFFECT gAllowed = DROPEFFECT_NONE;
HRESULT gDragResult = E_FAIL;
DROPEFFECT gDragEffect = 99;

/// A target that answers the same effects whatever the source allowed.
class InsistingTarget : public IDropTarget {
public:
  using Interfaces = KyInterfaces<IDropTarget>;
  // The answer is given unchanged to enter, over and drop alike.
  explicit InsistingTarget(DROPEFFECT answer) : mAnswer(answer) {}
  HRESULT DragEnter(IDataObject*, DWORD, POINTL, DROPEFFECT* effect) override
  {
    return answer("enter", effect);
  }
  HRESULT DragOver(DWORD, POINTL, DROPEFFECT* effect) override { return answer("over", effect); }
  HRESULT DragLeave() override
  {
    gCalls.push_back("leave");
    return S_OK;
  }
  HRESULT Drop(IDataObject*, DWORD, POINTL, DROPEFFECT* effect) override
  {
    return answer("drop", effect);
  }

private:
  // Overwrites the effect instead of masking it, so whatever the source allowed is lost here. Any
  // limit on what the source learns must therefore come from DoDragDrop, which is what the cases
  // measure.
  HRESULT answer(const char* call, DROPEFFECT* effect)
  {
    gCalls.push_back(call);
    *effect = mAnswer;
    return S_OK;
  }
  DROPEFFECT mAnswer;
};

// The whole drag runs inside the button message, with the allowed effects taken from gAllowed. The
// result and effect are stored for the test to compare after the drag action has returned.
LRESULT CALLBACK effectSourceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != WM_LBUTTONDOWN)
    return DefWindowProc(window, message, wParam, lParam);
  CComPtr<CComObject<KyWinDataObject>> data = CComObject<KyWinDataObject>::create();
  data->set(7, {'x'});
  gDragResult = DoDragDrop(data, gAllowed, &gDragEffect);
  return 0;
}

// One pairing of what the source allows with what the target insists on, and the calls, result and
// effect that must follow from it.
struct EffectCase {
  const char* name;
  DROPEFFECT allowed;
  DROPEFFECT answer;
  std::vector<std::string> calls;
  HRESULT result;
  DROPEFFECT effect;
};

// Sets up a source on the left and an insisting target on the right, and copies the allowed
// effects of the case to where the source's window procedure finds them.
class KyWinDragEffectsTest : public ::testing::TestWithParam<EffectCase> {
protected:
  void SetUp() override
  {
    static bool registered = false;
    if (!registered) {
      WNDCLASSEX wc;
      wc.lpfnWndProc = effectSourceProc;
      wc.lpszClassName = "KyDragEffectsSource";
      ASSERT_NE(RegisterClassEx(&wc), 0);
      registered = true;
    }
    KyWinDriver::instance().reset();
    gCalls.clear();
    gAllowed = GetParam().allowed;
    gDragResult = E_FAIL;
    // None of the cases expects 99, so an effect that was never written shows up as a mismatch.
    gDragEffect = 99;
    board = CreateWindowEx(0, WC_DIALOG, "Effects", WS_POPUP | WS_VISIBLE, 0, 0, 200, 50, nullptr,
                           nullptr, nullptr, nullptr);
    // Both windows are 100 wide and 50 high, so the source covers 0 to 100 of the board and the
    // target 100 to 200.
    const auto child = [&](const char* cls, int id, int x) {
      return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE, x, 0, 100, 50, board,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    child("KyDragEffectsSource", 1, 0);
    const HWND target = child(WC_STATIC, 2, 100);
    // The source is not registered as a target, so the calls begin with the enter of the window on
    // the right.
    ASSERT_EQ(RegisterDragDrop(target, CComObject<InsistingTarget>::create(GetParam().answer)),
              S_OK);
  }
  void TearDown() override
  {
    DestroyWindow(board);
    KyWinDriver::instance().reset();
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    return KyWinDriver::instance().perform(action, output, last);
  }
  HWND board = nullptr;
  std::string last;
};

TEST_P(KyWinDragEffectsTest, TheSourceLearnsOnlyAnEffectItAllowed)
{
  ASSERT_TRUE(act({"window", "Effects"})) << last;
  // The button goes down in the source at 10,10 and is released at 150,40, inside the target. With
  // a single point on the path there is an enter but no over.
  ASSERT_TRUE(act({"drag", "1", "10,10", "150,40"})) << last;
  EXPECT_EQ(gCalls, GetParam().calls);
  EXPECT_EQ(gDragResult, GetParam().result);
  EXPECT_EQ(gDragEffect, GetParam().effect);
}

// What counts is the answer masked with the allowed effects. Copy allowed and move answered leaves
// 0, so the target hears a leave and the source a cancel. Copy against copy, move and link leaves
// copy, and copy or move against move leaves move.
INSTANTIATE_TEST_SUITE_P(Cases, KyWinDragEffectsTest,
                         ::testing::Values(EffectCase{"AMoveWhereOnlyACopyIsAllowedIsNoDrop",
                                                      DROPEFFECT_COPY,
                                                      DROPEFFECT_MOVE,
                                                      {"enter", "leave"},
                                                      DRAGDROP_S_CANCEL,
                                                      DROPEFFECT_NONE},
                                           EffectCase{"OnlyTheAllowedPartOfAnAnswerCounts",
                                                      DROPEFFECT_COPY,
                                                      DROPEFFECT_COPY | DROPEFFECT_MOVE |
                                                          DROPEFFECT_LINK,
                                                      {"enter", "drop"},
                                                      DRAGDROP_S_DROP,
                                                      DROPEFFECT_COPY},
                                           EffectCase{"AnAllowedMoveIsAMove",
                                                      DROPEFFECT_COPY | DROPEFFECT_MOVE,
                                                      DROPEFFECT_MOVE,
                                                      {"enter", "drop"},
                                                      DRAGDROP_S_DROP,
                                                      DROPEFFECT_MOVE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls DoDragDrop directly, with no source window and no fixture, so it does its own reset before
// and after.
TEST(KyWinDragReleaseTest, TheDropGoesWhereTheButtonIsReleasedNotWhereTheMouseLastMoved)
{
  KyWinDriver::instance().reset();
  gCalls.clear();
  const HWND board = CreateWindowEx(0, WC_DIALOG, "Release", WS_POPUP | WS_VISIBLE, 0, 0, 300, 50,
                                    nullptr, nullptr, nullptr, nullptr);
  const auto child = [&](int id, int x) {
    return CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE, x, 0, 100, 50, board,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  };
  // The target covers 100 to 200 of the board and window 3 the 100 beside it, so the same point
  // inside each control lies 100 apart on the board.
  ASSERT_EQ(RegisterDragDrop(child(2, 100), CComObject<InsistingTarget>::create(DROPEFFECT_COPY)),
            S_OK);
  child(3, 200); // takes no drop
  std::string output;
  std::string error;
  ASSERT_TRUE(KyWinDriver::instance().perform({"window", "Release"}, output, error)) << error;
  // The mouse moves over the target, then the button comes up over the
  // window beside it, on the same line, with no move in between.
  KyWinDriver::instance().queue({"hover", "2", "50,25"});
  // Points are counted within the control: 50,25 in window 2 is 150,25 on the board, and 50,25 in
  // window 3 is 250,25. Both actions are queued because the drag loop must find them while
  // DoDragDrop is running.
  KyWinDriver::instance().queue({"mouse", "3", "50,25"});
  CComPtr<CComObject<KyWinDataObject>> data = CComObject<KyWinDataObject>::create();
  DROPEFFECT effect = 99;
  // A loop that dropped on the window last moved over would return DRAGDROP_S_DROP and a copy
  // here, since that target accepts copies.
  EXPECT_EQ(DoDragDrop(data, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  // Whether the target also hears a move before the button comes up depends on
  // where the cursor last was; what counts is that it never hears the drop.
  ASSERT_FALSE(gCalls.empty());
  // Only the first and last calls are fixed, so an over in between is allowed. The assertion above
  // keeps front and back from being called on an empty list.
  EXPECT_EQ(gCalls.front(), "enter");
  EXPECT_EQ(gCalls.back(), "leave");
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "drop"), 0);
  DestroyWindow(board);
  KyWinDriver::instance().reset();
}

} // namespace
