// QorCursorTest.cpp - the matching cursor over the drawing view: shown while
// its scope lasts, put back by the message filter where the host would reset
// it, and the view's record gone with the scope.
#include "QorCursor.h"
#include <vector>

#include "KyEdWinMsg.h"
#include "KyUiHostWindows.h"
#include "KyWinResources.h"
#include "KyWinUser.h"
#include "QorAnythingDataManager.h"
#include "QorTazmirServices.h"
#include "QorZelmModuleTest.h"

namespace {

class QorCursorTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    ASSERT_NE(qorTazmirServices(), nullptr);
    mView = kyedGetKymoDwgView();
    ASSERT_NE(mView, nullptr);
    mArrow = ::LoadCursor(nullptr, IDC_ARROW);
    mOther = ::LoadCursor(nullptr, IDC_WAIT);
    ::SetCursor(mArrow);
  }
  static QorAnythingDataManager<CView*>& manager()
  {
    return *qorTazmirServices()->viewDataManager();
  }
  /// The current view's record (made empty when it has none).
  QorCursor* record() const
  {
    QorCursor* cursor = nullptr;
    EXPECT_TRUE(manager().getData(mView, cursor));
    return cursor;
  }
  CView* mView = nullptr;
  HCURSOR mArrow = nullptr;
  HCURSOR mOther = nullptr;
};

TEST_F(QorCursorTest, TheScopeShowsTheMatchingCursorThenPutsTheHostsBack)
{
  HCURSOR matching = nullptr;
  {
    const QorMatchCursor scope;
    matching = ::GetCursor();
    EXPECT_NE(matching, nullptr) << "the module's cursor " << QorMatchCursor::kCursorId;
    EXPECT_NE(matching, mArrow);
    const QorCursor* active = record();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->commandCursor(), matching);
    EXPECT_EQ(active->replacedCursor(), mArrow);
    EXPECT_EQ(active->view(), mView);
  }
  EXPECT_EQ(::GetCursor(), mArrow);
  EXPECT_EQ(record()->commandCursor(), nullptr) << "the record went with the scope";
  EXPECT_FALSE(kyedRemoveFilterWinMsg(&qorCursorMessageFilter)) << "the filter went too";
}

// A command that runs another inside it: the inner scope finds the outer's
// record active and leaves it, so the outer one still shows its cursor and
// puts the host's back at its own end.
TEST_F(QorCursorTest, AScopeInsideAnotherLeavesTheOuterCursorShown)
{
  {
    const QorMatchCursor outer;
    HCURSOR matching = ::GetCursor();
    { const QorMatchCursor inner; }
    const QorCursor* active = record();
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->isActive());
    EXPECT_EQ(active->commandCursor(), matching);
    EXPECT_EQ(::GetCursor(), matching);
  }
  EXPECT_EQ(::GetCursor(), mArrow);
  EXPECT_FALSE(record()->isActive());
}

struct FilterCase {
  const char* name;
  UINT message;
  bool overView;
  LPARAM lParam;
  bool dropped;
  bool commandCursorShown; // else the cursor shown before stays
};

class QorCursorFilterTest : public QorCursorTest,
                            public ::testing::WithParamInterface<FilterCase> {};

TEST_P(QorCursorFilterTest, TheFilterShowsTheCommandCursorOnlyOverTheView)
{
  const FilterCase& c = GetParam();
  const QorMatchCursor scope;
  const HCURSOR matching = ::GetCursor();
  HWND elsewhere = ::CreateWindowEx(0, "Static", "", WS_CHILD, 0, 0, 10, 10,
                                    kyedGetKymoFrame()->m_hWnd, nullptr, nullptr, nullptr);
  ::SetCursor(mOther); // what the host set meanwhile
  MSG message{};
  message.hwnd = c.overView ? mView->m_hWnd : elsewhere;
  message.message = c.message;
  message.lParam = c.lParam;
  EXPECT_EQ(qorCursorMessageFilter(&message), c.dropped);
  EXPECT_EQ(::GetCursor(), c.commandCursorShown ? matching : mOther);
  ::DestroyWindow(elsewhere);
}

constexpr LPARAM kAtMouse = MAKELPARAM(40, 30);
constexpr FilterCase kFilterCases[] = {
    {"MoveOverTheView", WM_MOUSEMOVE, true, kAtMouse, false, true},
    {"MoveElsewhere", WM_MOUSEMOVE, false, kAtMouse, false, false},
    {"MoveWithoutPositionIsDropped", WM_MOUSEMOVE, true, 0, true, false},
    {"ReleaseOverTheView", WM_LBUTTONUP, true, kAtMouse, false, true},
    {"ReleaseElsewhere", WM_LBUTTONUP, false, kAtMouse, false, false},
    {"OtherMessagePasses", WM_KEYDOWN, true, kAtMouse, false, false},
};
INSTANTIATE_TEST_SUITE_P(Messages, QorCursorFilterTest, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCursorTest, AViewKeepsOneRecordUntilItIsRemoved)
{
  QorCursor* first = record();
  ASSERT_NE(first, nullptr);
  first->activate(QorMatchCursor::kCursorId);
  EXPECT_EQ(record(), first) << "asked again: the same record";
  first->deactivate();
  EXPECT_TRUE(manager().removeData(mView));
  EXPECT_FALSE(manager().removeData(mView)) << "nothing left to remove";
  EXPECT_EQ(record()->commandCursor(), nullptr) << "a new, empty record";
  EXPECT_TRUE(manager().removeData(mView));
}

TEST_F(QorCursorTest, AMissingCursorResourceHidesTheCursorWhileActive)
{
  QorCursor* cursor = record();
  ASSERT_NE(cursor, nullptr);
  cursor->activate(1);
  EXPECT_EQ(::GetCursor(), nullptr);
  cursor->deactivate();
  EXPECT_EQ(::GetCursor(), mArrow);
  manager().removeData(mView);
}

std::vector<LPARAM> gCursorMovesHeard;

/// Hears the mouse moves that reach the drawing view's window.
void hearCursorMoves(const MSG* message)
{
  if (message->message == WM_MOUSEMOVE && message->hwnd == kyedGetKymoQdfView())
    gCursorMovesHeard.push_back(message->lParam);
}

/// Takes every posted message off the queue, as the host's loop does.
void pumpCursorMessages()
{
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
    ::DispatchMessage(&message);
}

TEST_F(QorCursorTest, TheMovesTheCursorPostsWakeTheHostOnlyOnceItIsGone)
{
  gCursorMovesHeard.clear();
  pumpCursorMessages();
  ASSERT_TRUE(kyedRegisterWatchWinMsg(&hearCursorMoves));
  {
    const QorMatchCursor scope;
    pumpCursorMessages();
    EXPECT_TRUE(gCursorMovesHeard.empty()) << "the moves without a position are dropped";
  }
  pumpCursorMessages();
  kyedRemoveWatchWinMsg(&hearCursorMoves);
  // Posted with the mouse's place in the view, twice, and passed on.
  ASSERT_EQ(gCursorMovesHeard.size(), 2u);
  EXPECT_EQ(gCursorMovesHeard[0], gCursorMovesHeard[1]);
}

TEST_F(QorCursorTest, WhenItIsGoneTheHostHearsWhereTheMouseIsInTheView)
{
  POINT mouse{40, 30}; // client coordinates, x unlike y
  ASSERT_TRUE(::ClientToScreen(kyedGetKymoQdfView(), &mouse));
  ASSERT_TRUE(::SetCursorPos(mouse.x, mouse.y));
  gCursorMovesHeard.clear();
  pumpCursorMessages();
  ASSERT_TRUE(kyedRegisterWatchWinMsg(&hearCursorMoves));
  {
    const QorMatchCursor scope;
    pumpCursorMessages();
  }
  pumpCursorMessages();
  kyedRemoveWatchWinMsg(&hearCursorMoves);
  EXPECT_EQ(gCursorMovesHeard, (std::vector<LPARAM>(2, MAKELPARAM(40, 30))));
}

} // namespace
