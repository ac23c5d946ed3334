// KyWinDragDropTest.cpp - the drag loop as the scripted user drives it: which
// drop target hears what, in which order, and what the drag source is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyComObject.h"
#include "KyWinDataObject.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"

namespace {

// Every target appends to this one list, so the calls of different windows stand in the order they
// came. SetUp empties it before each case.
std::vector<std::string> gHeard;

/// A target that logs each call as "NAME call" and answers copy, or nothing.
class LoggingTarget : public IDropTarget {
public:
  using Interfaces = KyInterfaces<IDropTarget>;
  LoggingTarget(std::string name, DROPEFFECT answer) : mName(std::move(name)), mAnswer(answer) {}
  HRESULT DragEnter(IDataObject* data, DWORD, POINTL, DROPEFFECT* effect) override
  {
    return log("enter", data, effect);
  }
  HRESULT DragOver(DWORD, POINTL, DROPEFFECT* effect) override
  {
    return log("over", nullptr, effect);
  }
  HRESULT DragLeave() override
  {
    gHeard.push_back(mName + " leave");
    return S_OK;
  }
  HRESULT Drop(IDataObject* data, DWORD, POINTL, DROPEFFECT* effect) override
  {
    return log("drop", data, effect);
  }

private:
  // An entry is the name, the call and the bytes of format 7 as text, for example "A enter ab".
  // DragOver passes a null object and so logs only "A over". The effect comes in holding what the
  // source allows and is masked with the answer: copy and move masked with copy leaves copy, and
  // masked with none leaves 0, which refuses the drop.
  HRESULT log(const char* call, IDataObject* data, DROPEFFECT* effect)
  {
    const std::vector<BYTE> bytes = kyWinDataBytes(data, 7);
    gHeard.push_back(mName + " " + call +
                     (bytes.empty() ? "" : " " + std::string(bytes.begin(), bytes.end())));
    *effect &= mAnswer;
    return S_OK;
  }
  std::string mName;
  DROPEFFECT mAnswer;
};

/// What the drag that the source window began came to.
HRESULT gResult = E_FAIL;
// 99 matches neither copy nor none, the two values the cases expect, so a drag that never wrote
// its effect fails the comparison.
DROPEFFECT gEffect = 99;

// Pressing the left button on the source starts the drag. DoDragDrop runs its own loop and returns
// once the drag has ended, so both globals are filled before this message is answered, and the
// test can read them as soon as the drag action returns.
LRESULT CALLBACK sourceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != WM_LBUTTONDOWN)
    return DefWindowProc(window, message, wParam, lParam);
  CComPtr<CComObject<KyWinDataObject>> data = CComObject<KyWinDataObject>::create();
  // LoggingTarget reads the same format number, 7. If the two differed, the entries would lose
  // their "ab".
  data->set(7, {'a', 'b'});
  gResult = DoDragDrop(data, DROPEFFECT_COPY | DROPEFFECT_MOVE, &gEffect);
  return 0;
}

struct DragCase {
  const char* name;
  /// The path in the source's coordinates: from 0,0 to 100,50 the source,
  /// then B (its child E at 100,0 to 150,25), then C which takes no drop.
  std::vector<std::string> path;
  // What target B is willing to take. Target A is fixed to copy in SetUp.
  DROPEFFECT bAnswer;
  std::vector<std::string> heard;
  HRESULT result;
  DROPEFFECT effect;
};

// Builds a board with three windows side by side, the first of which is both the drag source and
// drop target A. KyWinDropTargetsTest reuses the same board for tests that don't follow a path.
class KyWinDragDropTest : public ::testing::TestWithParam<DragCase> {
protected:
  void SetUp() override
  {
    // SetUp runs for each case, but a class name can be registered only once in a process, so the
    // flag has to outlive the fixture.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEX wc;
      wc.lpfnWndProc = sourceProc;
      wc.lpszClassName = "KyDragTestSource";
      ASSERT_NE(RegisterClassEx(&wc), 0);
      registered = true;
    }
    KyWinDriver::instance().reset();
    gHeard.clear();
    gResult = E_FAIL;
    gEffect = 99;
    board = CreateWindowEx(0, WC_DIALOG, "Board", WS_POPUP | WS_VISIBLE, 0, 0, 300, 50, nullptr,
                           nullptr, nullptr, nullptr);
    // Positions are relative to the parent and y is fixed at 0. For a child window the menu
    // parameter carries the control id, hence the cast.
    const auto child = [&](const char* cls, int id, int x, int w, int h, HWND parent) {
      return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE, x, 0, w, h, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    source = child("KyDragTestSource", 1, 0, 100, 50, board);
    b = child(WC_STATIC, 2, 100, 100, 50, board);
    // This child of B has no target of its own. It covers 100 to 150 across and 0 to 25 down on
    // the board, so a release at 120,10 lands on it and has to be passed up to B.
    child(WC_STATIC, 4, 0, 50, 25, b);
    child(WC_STATIC, 3, 200, 100, 50, board);
    // The source is a target too, which is why the log of a drag that starts at 10,10 opens with
    // "A enter".
    ASSERT_EQ(RegisterDragDrop(source, CComObject<LoggingTarget>::create("A", DROPEFFECT_COPY)),
              S_OK);
    ASSERT_EQ(RegisterDragDrop(b, CComObject<LoggingTarget>::create("B", GetParam().bAnswer)),
              S_OK);
  }
  void TearDown() override
  {
    DestroyWindow(board);
    KyWinDriver::instance().reset();
  }
  // Runs one action at once, drops its output and leaves the reason for a failure in last, which
  // the assertions print.
  bool act(const KyWinAction& action)
  {
    std::string output;
    return KyWinDriver::instance().perform(action, output, last);
  }
  HWND board = nullptr;
  HWND source = nullptr;
  HWND b = nullptr;
  std::string last;
};

TEST_P(KyWinDragDropTest, TheTargetsHearTheDragInOrder)
{
  ASSERT_TRUE(act({"window", "Board"})) << last;
  // The action names the control, the point where the button goes down and then the points of the
  // path, with the release at the last one: drag, 1, 10,10, 150,40 for the first case.
  KyWinAction drag{"drag", "1", "10,10"};
  drag.insert(drag.end(), GetParam().path.begin(), GetParam().path.end());
  ASSERT_TRUE(act(drag)) << last;
  EXPECT_EQ(gHeard, GetParam().heard);
  EXPECT_EQ(gResult, GetParam().result);
  EXPECT_EQ(gEffect, GetParam().effect);
}

const DROPEFFECT kCopy = DROPEFFECT_COPY;
const DROPEFFECT kNone = DROPEFFECT_NONE;

// The first point inside a window gives an enter and each further one an over, so 150,40, 160,40
// and 170,40 give B one enter and two overs before the drop. In the last case A was entered at
// 10,10 already, so 20,10 is an over.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyWinDragDropTest,
    ::testing::Values(DragCase{"DroppedOnAnotherWindow",
                               {"150,40"},
                               kCopy,
                               {"A enter ab", "A leave", "B enter ab", "B drop ab"},
                               DRAGDROP_S_DROP,
                               kCopy},
                      DragCase{
                          "MovedAlongOneWindow",
                          {"150,40", "160,40", "170,40"},
                          kCopy,
                          {"A enter ab", "A leave", "B enter ab", "B over", "B over", "B drop ab"},
                          DRAGDROP_S_DROP,
                          kCopy},
                      DragCase{"ADropOnAChildReachesItsRegisteredParent",
                               {"120,10"},
                               kCopy,
                               {"A enter ab", "A leave", "B enter ab", "B drop ab"},
                               DRAGDROP_S_DROP,
                               kCopy},
                      DragCase{"ATargetThatRefusesHearsLeaveInsteadOfDrop",
                               {"150,40"},
                               kNone,
                               {"A enter ab", "A leave", "B enter ab", "B leave"},
                               DRAGDROP_S_CANCEL,
                               kNone},
                      DragCase{"ReleasedOverAWindowThatTakesNoDrop",
                               {"150,40", "250,40"},
                               kCopy,
                               {"A enter ab", "A leave", "B enter ab", "B leave"},
                               DRAGDROP_S_CANCEL,
                               kNone},
                      DragCase{"DroppedBackWhereItBegan",
                               {"20,10"},
                               kCopy,
                               {"A enter ab", "A over", "A drop ab"},
                               DRAGDROP_S_DROP,
                               kCopy}),
    [](const auto& info) { return std::string(info.param.name); });

/// The drop targets by themselves, without a drag.
class KyWinDropTargetsTest : public KyWinDragDropTest {};

TEST_P(KyWinDropTargetsTest, AWindowHasOneTargetUntilRevoked)
{
  auto other = CComObject<LoggingTarget>::create("C", DROPEFFECT_COPY);
  // The refused registration must leave the first target in place, since the RevokeDragDrop below
  // still finds one to remove.
  EXPECT_EQ(RegisterDragDrop(b, other), DRAGDROP_E_ALREADYREGISTERED);
  EXPECT_EQ(RegisterDragDrop(nullptr, other), E_INVALIDARG);
  EXPECT_EQ(RevokeDragDrop(b), S_OK);
  EXPECT_EQ(RevokeDragDrop(b), DRAGDROP_E_NOTREGISTERED);
  ASSERT_TRUE(act({"window", "Board"})) << last;
  ASSERT_TRUE(act({"drag", "1", "10,10", "150,40"})) << last;
  EXPECT_EQ(gHeard, (std::vector<std::string>{"A enter ab", "A leave"})) << "B was revoked";
  EXPECT_EQ(gResult, DRAGDROP_S_CANCEL);
}

TEST_P(KyWinDropTargetsTest, EscapeCancelsTheDragAndAnUnscriptedDragEndsCancelled)
{
  // The object is left without data in format 7, so the log below reads "A enter" with no "ab"
  // behind it.
  CComPtr<CComObject<KyWinDataObject>> data = CComObject<KyWinDataObject>::create();
  DROPEFFECT effect = 99;
  EXPECT_EQ(DoDragDrop(nullptr, DROPEFFECT_COPY, &effect), E_INVALIDARG);
  // The cursor rests over the source; the user presses Escape.
  ASSERT_TRUE(act({"hover", "1", "10,10"})) << last;
  SetFocus(source);
  // DoDragDrop is called straight from the test and doesn't return until the drag ends, so the key
  // has to be queued beforehand for the loop to find.
  KyWinDriver::instance().queue({"key", "Escape"});
  EXPECT_EQ(DoDragDrop(data, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"A enter", "A leave"}));
  // Nothing scripted: the loop cannot wait for a user and says so.
  std::vector<std::string> failures;
  KyWinDriver::instance().setFailureHandler(
      [&](const std::string& what) { failures.push_back(what); });
  // The Escape was used up by the drag before, so this loop starts with an empty queue. It has to
  // end by itself and report exactly one failure.
  EXPECT_EQ(DoDragDrop(data, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("drag"), std::string::npos) << failures[0];
}

// These tests make their own drags, so of this case only the name and B's answer are used. The
// empty path and list are never read.
INSTANTIATE_TEST_SUITE_P(Cases, KyWinDropTargetsTest,
                         ::testing::Values(DragCase{"BTakesCopies", {}, kCopy, {}, S_OK, kCopy}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
