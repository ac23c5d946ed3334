// QorUiCheckListBoxSenderTest.cpp - a parent holding two check lists tells
// from each check-change notification which list sent it: by the control id
// and by the window handle, and asks that list which item was toggled.
#include <vector>

#include "QorUiCheckListBox.h"
#include "QorZelmModuleTest.h"

namespace {

struct Notification {
  int controlId;
  HWND sender;
  int toggled;
  bool operator==(const Notification&) const = default;
};

/// Two lists side by side; each check change is recorded with its sender.
class TwoLists : public CWnd {
public:
  QorUiCheckListBox left, right;
  std::vector<Notification> heard;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    if (HIWORD(wParam) == CLBN_CHKCHANGE) {
      const HWND sender = reinterpret_cast<HWND>(lParam);
      const QorUiCheckListBox* list = sender == left.m_hWnd    ? &left
                                      : sender == right.m_hWnd ? &right
                                                               : nullptr;
      heard.push_back({LOWORD(wParam), sender, list ? list->toggledItem() : -2});
    }
    return CWnd::OnCommand(wParam, lParam);
  }
};

class QorUiCheckListBoxSenderTest : public QorZelmModuleTest {};

TEST_F(QorUiCheckListBoxSenderTest, EachNotificationNamesTheListThatSentIt)
{
  constexpr int kLeftId = 301, kRightId = 302;
  TwoLists parent;
  ASSERT_TRUE(parent.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 420, 200}, nullptr, 0));
  const int style = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_HASSTRINGS;
  ASSERT_TRUE(
      parent.left.CreateEx(0, "ListBox", "", style, RECT{10, 10, 200, 150}, &parent, kLeftId));
  ASSERT_TRUE(
      parent.right.CreateEx(0, "ListBox", "", style, RECT{210, 10, 400, 150}, &parent, kRightId));
  for (QorUiCheckListBox* list : {&parent.left, &parent.right})
    for (const char* text : {"Walls", "Openings", "Columns"})
      list->AddString(text);
  const int height = parent.left.GetItemHeight(0);

  const struct {
    const char* name;
    QorUiCheckListBox* list;
    int row;
    Notification expected;
  } clicks[] = {
      {"the second row of the left list", &parent.left, 1, {kLeftId, parent.left.m_hWnd, 1}},
      {"the third row of the right list", &parent.right, 2, {kRightId, parent.right.m_hWnd, 2}},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.name);
    parent.heard.clear();
    c.list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, c.row * height + height / 2));
    EXPECT_EQ(parent.heard, std::vector<Notification>{c.expected});
    EXPECT_EQ(c.list->GetCheck(c.row), 1);
  }
  parent.DestroyWindow();
}

} // namespace
