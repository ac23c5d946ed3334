// QorUiMsgTest.cpp - the family's notification packs its code, tag and data;
// the name table hands out ids in order and runs full; messages climb window
// chains until an ancestor answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyAfxWnd.h"
#include "QorUiMsg.h"

namespace {

class QorUiMsgTest : public ::testing::Test {
protected:
  // Each test starts from an empty name table.
  void SetUp() override { QorUiMsgRegister reset; }
};

TEST_F(QorUiMsgTest, ANotificationPacksCodeTagAndData)
{
  const QorUiMsgNotify bare(WORD{5}, 0);
  EXPECT_EQ(bare.wParam(), 0x7D400005u);
  EXPECT_EQ(bare.lParam(), 0);
  EXPECT_EQ(bare.code(), 5);
  EXPECT_EQ(bare.data(), 0);
  const QorUiMsgNotify carrying(WORD{5}, 1234);
  EXPECT_EQ(carrying.wParam(), 0x7D410005u);
  EXPECT_EQ(carrying.data(), 1234);
  EXPECT_EQ(carrying.message(), QorUiMsgNotify::notifyMessageId());
  EXPECT_EQ(QorUiMsgRegister::nameOf(carrying.message()), "QOR EDIFEX NOTIFY");
}

struct ArrivedCase {
  const char* name;
  WPARAM wParam;
  LPARAM lParam;
  int valid;
  WORD code;
  LPARAM data;
};

const ArrivedCase kArrivedCases[] = {
    {"Plain", 0x7D400001, 9, 1, 1, 0},
    {"WithData", 0x7D410400, 9, 1, 1024, 9},
    {"CodeZero", 0x7D410000, 9, 0, 0, 0},
    {"CodePastTheLast", 0x7D410401, 9, 0, 0, 0},
    {"OtherFamilyTagHasNoData", 0x7D450007, 9, 1, 7, 0},
    {"TagPastTheFamily", 0x7D500007, 9, 0, 0, 0},
    {"TagBeforeTheFamily", 0x7D3F0007, 9, 0, 0, 0},
};

class QorUiMsgArrivedTest : public ::testing::TestWithParam<ArrivedCase> {};

TEST_P(QorUiMsgArrivedTest, OnlyTheFamilysNotificationsAreRead)
{
  const ArrivedCase& c = GetParam();
  const QorUiMsgNotify arrived(c.wParam, c.lParam);
  EXPECT_EQ(arrived.isValid(), c.valid);
  EXPECT_EQ(arrived.code(), c.code);
  EXPECT_EQ(arrived.data(), c.data);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiMsgArrivedTest, ::testing::ValuesIn(kArrivedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiMsgTest, NamesGetIdsInOrderUntilTheTableIsFull)
{
  EXPECT_EQ(QorUiMsgRegister::registerMessage("first"), 32868u);
  for (int i = 1; i < 98; ++i)
    QorUiMsgRegister::registerMessage(("name" + std::to_string(i)).c_str());
  EXPECT_EQ(QorUiMsgRegister::registerMessage("last"), 32966u);
  EXPECT_EQ(QorUiMsgRegister::registerMessage("one too many"), 0u);
  EXPECT_EQ(QorUiMsgRegister::registerMessage("first"), 32868u); // held: its old id
  EXPECT_EQ(QorUiMsgRegister::idOf("FIRST"), 0u);                // case matters
  EXPECT_EQ(QorUiMsgRegister::nameOf(32867), "");
  EXPECT_EQ(QorUiMsgRegister::nameOf(32967), "");
  EXPECT_EQ(QorUiMsgRegister::nameOf(32966), "last");
  // A message made from a name the full table can't take has id 0.
  EXPECT_EQ(QorUiMsgBase(CString("another")).message(), 0u);
}

// Windows that answer the test's message with the number they hold, and say
// who was asked.
std::vector<HWND> gAsked;
UINT gMessage = 0;

LRESULT CALLBACK answering(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != gMessage)
    return DefWindowProc(window, message, wParam, lParam);
  gAsked.push_back(window);
  return GetWindowLongPtr(window, GWLP_USERDATA);
}

HWND makeWindow(HWND parent, LONG_PTR answer)
{
  static const bool registered = [] {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = answering;
    wc.lpszClassName = "QorTestAnswering";
    return RegisterClassEx(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  HWND window = CreateWindowEx(0, "QorTestAnswering", "", parent ? WS_CHILD : WS_POPUP, 0, 0, 10,
                               10, parent, reinterpret_cast<HMENU>(answer + 100), nullptr, nullptr);
  SetWindowLongPtr(window, GWLP_USERDATA, answer);
  return window;
}

TEST_F(QorUiMsgTest, MessagesClimbToTheFirstAncestorThatAnswers)
{
  HWND top = makeWindow(nullptr, 0);
  HWND middle = makeWindow(top, 7);
  HWND lower = makeWindow(middle, 0);
  HWND leaf = makeWindow(lower, 3);
  const QorUiMsgBase message(CString("climb"));
  gMessage = message.message();
  CWnd leafWnd;
  CWnd lowerWnd;
  CWnd topWnd;
  leafWnd.Attach(leaf);
  lowerWnd.Attach(lower);
  topWnd.Attach(top);

  gAsked.clear();
  EXPECT_EQ(message.sendToAncestors(&leafWnd), 7);
  EXPECT_EQ(gAsked, (std::vector<HWND>{lower, middle}));
  gAsked.clear();
  EXPECT_EQ(message.sendToAncestors(&lowerWnd), 7);
  EXPECT_EQ(message.sendToParent(&leafWnd), 0);
  EXPECT_EQ(message.sendToParent(&topWnd), 0); // no parent
  EXPECT_EQ(message.send(&leafWnd), 3);
  EXPECT_EQ(message.send(nullptr), 0);
  EXPECT_EQ(message.sendToAncestors(nullptr), 0);
  // Neither message of this family may be posted.
  EXPECT_FALSE(message.post(&leafWnd));
  EXPECT_FALSE(QorUiMsgNotify(WORD{5}, 0).post(&leafWnd));

  // Nobody up the chain answers: 0, after asking each.
  CWnd middleWnd;
  middleWnd.Attach(middle);
  gAsked.clear();
  EXPECT_EQ(message.sendToAncestors(&middleWnd), 0);
  EXPECT_EQ(gAsked, std::vector<HWND>{top});
  middleWnd.Detach();

  // A message of a family that may be posted arrives later.
  struct Postable : QorUiMsgBase {
    using QorUiMsgBase::QorUiMsgBase;
    int canPost() const override { return 1; }
  };
  gAsked.clear();
  EXPECT_TRUE(Postable(gMessage).post(&leafWnd));
  EXPECT_TRUE(gAsked.empty()) << "not sent at once";
  MSG queued{};
  while (PeekMessage(&queued, nullptr, 0, 0, PM_REMOVE))
    DispatchMessage(&queued);
  EXPECT_EQ(gAsked, std::vector<HWND>{leaf});
  EXPECT_FALSE(Postable(gMessage).post(nullptr));

  // A notification whose data is the sending control names it.
  CWnd* sender = &leafWnd;
  EXPECT_EQ(QorUiMsgNotify(WORD{2}, reinterpret_cast<LPARAM>(sender)).senderControlId(), 103);
  EXPECT_EQ(QorUiMsgNotify(WORD{2}, 0).senderControlId(), 0);
  EXPECT_EQ(message.sendToParent(nullptr), 0);
  for (CWnd* bound : {&leafWnd, &lowerWnd, &topWnd})
    bound->Detach();
  DestroyWindow(top);
}

} // namespace
