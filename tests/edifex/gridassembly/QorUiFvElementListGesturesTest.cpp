// QorUiFvElementListGesturesTest.cpp - the element list's keys, menu, tips
// and drag as the user works them: Delete alone deletes an unused element,
// F2 and the menu's Rename open the name box limited to the names the
// drawing allows, each button tells what it does, and a drag from the list
// carries the selected elements.
#include <gtest/gtest.h>

#include "KyWinUser.h"
#include "QorUiFvElementList.h"
#include "QorUiFvPaneFixture.h"
#include "QorUiGaCompDropData.h"

namespace {

using List = QorUiFvElementList;

class QorUiFvElementListGesturesTest : public QorUiFvPaneTest {
protected:
  List* showInfills()
  {
    EXPECT_EQ(doc.selectListKind(&sender, kQorGaCompInfill), 0);
    // Null when the upper pane holds another kind of view; the tests assert on the result before
    // they use it.
    return dynamic_cast<List*>(pane(1));
  }
  HWND listWindow() const { return ::GetDlgItem(pane(1)->m_hWnd, List::kList); }
  /// A new infill that nothing uses, selected in the list; its index.
  int selectSpare(List& list)
  {
    list.onNew();
    // onNew puts the new element at the end of the rows, so the last index is the new one. The
    // list also takes "#n" counted from zero.
    const int spare = int(list.rows.size()) - 1;
    act({"select", std::to_string(List::kList), "#" + std::to_string(spare)});
    return spare;
  }
  // The list view gives the handle of its label edit box only while a label is being edited, and
  // null otherwise, so a non-null result shows that the name box is open.
  HWND labelBox() const { return HWND(::SendMessage(listWindow(), LVM_GETEDITCONTROL, 0, 0)); }
};

struct DeleteKeyCase {
  const char* name;
  const char* key;
  bool deletes;
};

class QorUiFvElementListDeleteKeyTest : public QorUiFvElementListGesturesTest,
                                        public ::testing::WithParamInterface<DeleteKeyCase> {};

TEST_P(QorUiFvElementListDeleteKeyTest, OnlyDeleteAloneDeletesTheUnusedElement)
{
  List* list = showInfills();
  ASSERT_NE(list, nullptr);
  const int spare = selectSpare(*list);
  // Kept to look for the element after the key. Once the element is deleted the pointer is only
  // compared with the rows and not followed.
  QorImpObj* made = list->itemData(spare);
  // Taken after the spare element was added, so count - 1 means that one element went, and an
  // unchanged count means that the key with Shift or Ctrl did nothing.
  const int count = set().infillCount();
  act({"key", GetParam().key});
  EXPECT_EQ(set().infillCount(), GetParam().deletes ? count - 1 : count);
  EXPECT_EQ(std::count(list->rows.begin(), list->rows.end(), made), GetParam().deletes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, QorUiFvElementListDeleteKeyTest,
                         ::testing::Values(DeleteKeyCase{"DeleteAlone", "Delete", true},
                                           DeleteKeyCase{"WithShift", "Shift+Delete", false},
                                           DeleteKeyCase{"WithCtrl", "Ctrl+Delete", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameBoxCase {
  const char* name;
  bool longNames;
  /// Opened by the menu's Rename, else by F2.
  bool byMenu;
  // The most characters the name box may take: 31 with long symbol names off in the drawing, 255
  // with them on.
  LRESULT limit;
};

class QorUiFvElementListNameBoxTest : public QorUiFvElementListGesturesTest,
                                      public ::testing::WithParamInterface<NameBoxCase> {};

TEST_P(QorUiFvElementListNameBoxTest, TheNameBoxOpensOnTheFocusedItemLimitedToTheDrawingsNames)
{
  const NameBoxCase& c = GetParam();
  // Set before the list is shown and the name box opened, so the limit read below belongs to this
  // setting.
  drawing()->setExtnames(c.longNames);
  List* list = showInfills();
  ASSERT_NE(list, nullptr);
  const int spare = selectSpare(*list);
  if (c.byMenu) {
    // The choice has to be waiting before the right click, because the menu opens and is answered
    // while that click is still being handled.
    KyWinDriver::instance().queue({"menu", "2413"});
    act({"mouse", std::to_string(List::kList), labelMiddle(listWindow(), spare), "right"});
  } else {
    act({"key", "F2"});
  }
  const HWND box = labelBox();
  ASSERT_NE(box, nullptr);
  // The box has to start with the name shown for the spare item, which ties it to the item in
  // focus and not to another row.
  EXPECT_EQ(kyWinText(box), doc.displayName(list->itemData(spare)));
  EXPECT_EQ(::SendMessage(box, EM_GETLIMITTEXT, 0, 0), c.limit);
  // Escape ends the label edit without a rename, so no open name box is left behind when the test
  // ends.
  act({"key", "Escape"});
}

INSTANTIATE_TEST_SUITE_P(Ways, QorUiFvElementListNameBoxTest,
                         ::testing::Values(NameBoxCase{"F2WithShortSymbolNames", false, false, 31},
                                           NameBoxCase{"F2WithLongSymbolNames", true, false, 255},
                                           NameBoxCase{"MenuRenameWithShortSymbolNames", false,
                                                       true, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ButtonTipCase {
  const char* name;
  int button;
  unsigned text;
};

class QorUiFvElementListTipTest : public QorUiFvElementListGesturesTest,
                                  public ::testing::WithParamInterface<ButtonTipCase> {};

TEST_P(QorUiFvElementListTipTest, EachButtonTellsWhatItDoesForTheListsKind)
{
  EXPECT_EQ(doc.selectListKind(&sender, kQorGaCompDivision), 0);
  auto* list = dynamic_cast<List*>(pane(1));
  ASSERT_NE(list, nullptr);
  // A new division that nothing uses is selected so that the Delete button is enabled. A disabled
  // window gets no mouse messages, and hovering over it would not bring up its tip.
  list->onNew();
  act({"select", std::to_string(List::kList), "#" + std::to_string(list->rows.size() - 1)});
  ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(list->m_hWnd, List::kDeleteButton)));
  act({"window", "Editor"});
  act({"hover", std::to_string(GetParam().button), "4,4"});
  // A tip comes up only after the pointer has rested on the button for a while, so time has to
  // pass before the window is looked at.
  act({"wait", "600"});
  const HWND tip = list->toolTip().GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(tip));
  // The tip is checked twice: against what the list says for the button, and against the resource
  // text the case names. The first alone would pass if the list gave the wrong text in both
  // places.
  EXPECT_EQ(kyWinText(tip), list->toolTipText(GetParam().button));
  EXPECT_EQ(kyWinText(tip), qorEdifexText(GetParam().text));
  act({"leave"});
}

INSTANTIATE_TEST_SUITE_P(Buttons, QorUiFvElementListTipTest,
                         ::testing::Values(ButtonTipCase{"New", List::kNewButton, 3991},
                                           ButtonTipCase{"Delete", List::kDeleteButton, 3992}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvElementListGesturesTest, ADragFromTheListCarriesItsSelectedItems)
{
  List* list = showInfills();
  ASSERT_NE(list, nullptr);
  const int spare = selectSpare(*list);
  const int count = set().infillCount();
  // Cleared first, so that finding the list's window here afterwards can only be the work of this
  // drag.
  qorSetGaCompDragSourceWindow(nullptr);
  act({"window", "Editor"});
  act({"drag", std::to_string(List::kList), labelMiddle(listWindow(), spare),
       labelMiddle(listWindow(), spare, 30)});
  EXPECT_EQ(qorGaCompDragSourceWindow(), list->m_hWnd) << "the list began the drag";
  // The selection is compared as a whole: the drag must neither drop the spare item from it nor
  // add the rows it passes over.
  EXPECT_EQ(list->selection, (std::vector<int>{spare}));
  EXPECT_EQ(set().infillCount(), count) << "dropped back on its own list, nothing changes";
}

} // namespace
