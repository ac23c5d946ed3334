// QorUiCheckListBoxTest.cpp - the check list's clicks as tables of mouse
// messages: a click on the text selects only, a click on a box toggles it
// between set and clear and tells the parent with the item recorded, a
// disabled item takes nothing, and a double click toggles twice.
#include <string>
#include <vector>

#include "QorUiCheckListBox.h"
#include "QorZelmModuleTest.h"

namespace {

/// The list's parent: the item recorded at each check-change notification.
class Parent : public CWnd {
public:
  QorUiCheckListBox* list = nullptr;
  std::vector<int> toggled;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    if (HIWORD(wParam) == CLBN_CHKCHANGE)
      toggled.push_back(list->toggledItem());
    return CWnd::OnCommand(wParam, lParam);
  }
};

struct Press {
  UINT message;
  bool onBox;
  int row;
};

struct ClickCase {
  const char* name;
  std::vector<int> checksBefore;
  std::vector<Press> presses;
  std::vector<int> checksAfter;
  std::vector<int> toggled;
  int selected;
};

class QorUiCheckListBoxTest : public QorZelmModuleTest {};

TEST_F(QorUiCheckListBoxTest, ClicksToggleOnlyTheBoxesOfEnabledItemsAndTellTheParent)
{
  const ClickCase cases[] = {
      {"a click on the text selects without toggling",
       {0, 0, 0},
       {{WM_LBUTTONDOWN, false, 1}},
       {0, 0, 0},
       {},
       1},
      {"a click on a box sets it and names the item",
       {0, 0, 0},
       {{WM_LBUTTONDOWN, true, 1}},
       {0, 1, 0},
       {1},
       1},
      {"a set box is cleared", {1, 0, 0}, {{WM_LBUTTONDOWN, true, 0}}, {0, 0, 0}, {0}, 0},
      {"an indeterminate box is cleared",
       {2, 0, 0},
       {{WM_LBUTTONDOWN, true, 0}},
       {0, 0, 0},
       {0},
       0},
      {"a disabled item's box takes nothing, not even the selection",
       {0, 0, 0},
       {{WM_LBUTTONDOWN, true, 2}},
       {0, 0, 0},
       {},
       -1},
      {"a double click toggles twice",
       {0, 0, 0},
       {{WM_LBUTTONDOWN, true, 0}, {WM_LBUTTONDBLCLK, true, 0}},
       {0, 0, 0},
       {0, 0},
       0},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Parent parent;
    ASSERT_TRUE(parent.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
    QorUiCheckListBox list;
    parent.list = &list;
    ASSERT_TRUE(list.CreateEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_HASSTRINGS,
                              RECT{10, 10, 200, 150}, &parent, 77));
    // Three states, so that a box can start indeterminate.
    list.SetCheckStyle(BS_AUTO3STATE);
    for (int i = 0; i < 3; ++i) {
      list.AddString(("Chain " + std::to_string(i + 1)).c_str());
      list.SetCheck(i, c.checksBefore[std::size_t(i)]);
    }
    list.Enable(2, FALSE);
    const int height = list.GetItemHeight(0);
    for (const Press& press : c.presses)
      list.SendMessage(press.message, MK_LBUTTON,
                       MAKELPARAM(press.onBox ? 4 : 60, press.row * height + height / 2));
    std::vector<int> checks;
    for (int i = 0; i < 3; ++i)
      checks.push_back(list.GetCheck(i));
    EXPECT_EQ(checks, c.checksAfter);
    EXPECT_EQ(parent.toggled, c.toggled);
    EXPECT_EQ(list.GetCurSel(), c.selected);
    EXPECT_EQ(list.toggledItem(), -1) << "outside the notification";
    list.DestroyWindow();
    parent.DestroyWindow();
  }
}

} // namespace
