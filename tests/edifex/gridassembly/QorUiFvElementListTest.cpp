// QorUiFvElementListTest.cpp - the element list as the user drives it:
// the items of the collection chosen in the tree, the delete button only
// for elements nothing uses, the focus after a delete, new elements, label
// edits checked by the kind's validator, and the items following renames
// and removals made elsewhere.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorUiFvElementList.h"
#include "QorUiFvPaneFixture.h"

namespace {

using List = QorUiFvElementList;
using Doc = QorUiDocGaCompBase;

class QorUiFvElementListTest : public QorUiFvPaneTest {
protected:
  List* showKind(int kind)
  {
    EXPECT_EQ(doc.selectListKind(&sender, kind), 0);
    // The result is null when the upper pane is not an element list, so each test asserts on it
    // where it first shows a list.
    return dynamic_cast<List*>(pane(1));
  }
  HWND listWindow() const { return ::GetDlgItem(pane(1)->m_hWnd, List::kList); }
  bool paneEnabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(pane(1)->m_hWnd, id)); }
  int itemCount() const { return int(::SendMessage(listWindow(), LVM_GETITEMCOUNT, 0, 0)); }
  std::string label(int index) const
  {
    char text[256] = {};
    // The row goes in the message's WPARAM; the structure carries only the column, the buffer and
    // its size. A text longer than 255 characters would come back cut short.
    LVITEM item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessage(listWindow(), LVM_GETITEMTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  void setState(int index, UINT state, UINT mask)
  {
    // Only the bits in mask change, to their values in state, so a mask bit absent from state is
    // cleared. An index of -1 applies the change to all the items.
    LVITEM change{};
    change.state = state;
    change.stateMask = mask;
    ::SendMessage(listWindow(), LVM_SETITEMSTATE, WPARAM(index), reinterpret_cast<LPARAM>(&change));
  }
  int focused() const
  {
    // The search starts before the first item, so the answer is the focused row, or -1 when no
    // item has the focus.
    return int(::SendMessage(listWindow(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
  }
  /// `count` unused infills after the style's own; the index of the first.
  int addInfills(List& list, int count)
  {
    const int first = int(list.rows.size());
    for (int i = 0; i < count; ++i)
      list.onNew();
    // The new rows have to be at first to first + count - 1, since the tests reach them as first +
    // i.
    EXPECT_EQ(int(list.rows.size()), first + count);
    return first;
  }
};

TEST_F(QorUiFvElementListTest, TheListShowsTheCollectionWithItsFirstItemSelected)
{
  List* list = showKind(kQorGaCompInfill);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->kind, kQorGaCompInfill);
  // The loop below reads the rows and the set by the same index, so the test stops here if their
  // sizes differ.
  ASSERT_EQ(itemCount(), set().infillCount());
  for (int i = 0; i < itemCount(); ++i) {
    EXPECT_EQ(list->itemData(i), set().infillAt(i));
    EXPECT_EQ(label(i), doc.displayName(set().infillAt(i)));
  }
  EXPECT_EQ(focused(), 0) << "the first item is selected";
  // Selecting the first item has to reach further than the list: it becomes the document's current
  // infill, and the lower pane shows the editor for infills.
  EXPECT_EQ(doc.currentInfill(), set().infillAt(0));
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvInfillParameterEditor)));
}

TEST_F(QorUiFvElementListTest, TheSameCollectionAgainKeepsTheItemsAndTheirSelection)
{
  List* list = showKind(kQorGaCompInfill);
  ASSERT_NE(list, nullptr);
  const int first = addInfills(*list, 2);
  // The last item is picked because a refill selects the first one; row 0 would look the same
  // whether the items were kept or filled in again.
  act({"select", std::to_string(List::kList), "#" + std::to_string(first + 1)});
  EXPECT_EQ(showKind(kQorGaCompInfill), list) << "the pane is kept";
  EXPECT_EQ(focused(), first + 1);
}

TEST_F(QorUiFvElementListTest, AnotherCollectionRefillsTheSamePane)
{
  List* list = showKind(kQorGaCompInfill);
  ASSERT_NE(list, nullptr);
  // The returned pointer is the same list as before, so the kind, the rows, the validator and the
  // tips checked below have to be changed in place and not come from a new pane.
  EXPECT_EQ(showKind(kQorGaCompDivision), list) << "the pane is kept";
  EXPECT_EQ(list->kind, kQorGaCompDivision);
  ASSERT_EQ(itemCount(), set().divisionCount());
  for (int i = 0; i < itemCount(); ++i)
    EXPECT_EQ(list->itemData(i), set().divisionAt(i)) << i;
  EXPECT_EQ(list->nameValidator(), doc.validatorForKind(kQorGaCompDivision));
  EXPECT_EQ(list->toolTipText(List::kNewButton), qorEdifexText(3991));
}

TEST_F(QorUiFvElementListTest, OnlyUnusedElementsCanBeDeleted)
{
  List* list = showKind(kQorGaCompInfill);
  ASSERT_NE(list, nullptr);
  // The premise of the first half: without a use of this infill the disabled button would prove
  // nothing.
  ASSERT_TRUE(doc.isUsed(set().infillAt(0))) << "the style's panel fills its cells";
  act({"select", std::to_string(List::kList), "#0"});
  EXPECT_FALSE(paneEnabled(List::kDeleteButton));
  const int count = set().infillCount();
  // The key does not go through the button, so it has to refuse a used element on its own.
  act({"key", "Delete"});
  EXPECT_EQ(set().infillCount(), count);
  const int spare = addInfills(*list, 1);
  act({"select", std::to_string(List::kList), "#" + std::to_string(spare)});
  EXPECT_TRUE(paneEnabled(List::kDeleteButton));
  click(List::kDeleteButton);
  // The count was taken before the spare was added, so one added and one deleted bring it back to
  // the same number.
  EXPECT_EQ(set().infillCount(), count);
  EXPECT_EQ(itemCount(), count);
}

TEST_F(QorUiFvElementListTest, TheRightClickMenuAddsAndDeletes)
{
  List* list = showKind(kQorGaCompInfill);
  ASSERT_NE(list, nullptr);
  const int count = set().infillCount();
  // Queued ahead of the click, since the menu is answered while the right click is being handled.
  KyWinDriver::instance().queue({"menu", std::to_string(List::kNewButton)});
  act({"mouse", std::to_string(List::kList), "20,8", "right"});
  ASSERT_EQ(set().infillCount(), count + 1) << "the menu's New adds";
  // Rows count from zero, so the old count is the index of the element just added at the end.
  EXPECT_EQ(focused(), count) << "and selects the new one";
  // Over the new item, which the right click keeps selected.
  RECT r{};
  // LVM_GETITEMRECT reads from left which part of the item is wanted and then overwrites it with
  // the result, so it has to be set before each call.
  r.left = LVIR_LABEL;
  ::SendMessage(listWindow(), LVM_GETITEMRECT, WPARAM(count), reinterpret_cast<LPARAM>(&r));
  KyWinDriver::instance().queue({"menu", std::to_string(List::kDeleteButton)});
  act({"mouse", std::to_string(List::kList),
       std::to_string(r.left + 4) + "," + std::to_string((r.top + r.bottom) / 2), "right"});
  EXPECT_EQ(set().infillCount(), count) << "its Delete deletes the unused selection";
  EXPECT_EQ(itemCount(), count);
}

/// Three of five new items deleted, and where the focus ends.
struct DeleteFocusCase {
  const char* name;
  // Indices among the five new items, as are the two fields below; the test adds the row of the
  // first new item to reach the list's own rows.
  std::vector<int> selected;
  int focus;
  /// The new item (of the five) that has the focus after the delete.
  int focusAfter;
};

class QorUiFvElementListDeleteTest : public QorUiFvElementListTest,
                                     public ::testing::WithParamInterface<DeleteFocusCase> {};

TEST_P(QorUiFvElementListDeleteTest, TheFocusMovesToTheNearestItemLeft)
{
  const DeleteFocusCase& c = GetParam();
  List* list = showKind(kQorGaCompInfill);
  ASSERT_NE(list, nullptr);
  const int first = addInfills(*list, 5);
  // Copied before the delete, because the rows close up afterwards and their indices no longer
  // name the same elements. The pointers of deleted elements are only compared.
  std::vector<QorImpObj*> made(list->rows.begin() + first, list->rows.end());
  // Adding the items leaves the last one selected. Without this clearing it would be deleted along
  // with the case's three in the first case, where it is the one expected to remain.
  setState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (const int i : c.selected)
    setState(first + i, LVIS_SELECTED, LVIS_SELECTED);
  setState(first + c.focus, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // All the selected items have to be deletable, or the button would remove fewer than three and
  // the row count below would not hold.
  ASSERT_EQ(list->deletableSelection().size(), c.selected.size());
  click(List::kDeleteButton);
  EXPECT_EQ(int(list->rows.size()), first + 2);
  for (const int i : c.selected)
    EXPECT_EQ(std::count(list->rows.begin(), list->rows.end(), made[std::size_t(i)]), 0) << i;
  // No focus at all gives -1, which is no row to look up in the next line.
  ASSERT_GE(focused(), 0);
  EXPECT_EQ(list->itemData(focused()), made[std::size_t(c.focusAfter)]);
}

// In the first case items 0 and 4 are left; the focus was on 2, and the next one left after it is
// 4. In the second 0 and 1 are left; nothing follows 3, so the focus goes back to 1.
INSTANTIATE_TEST_SUITE_P(
    Selections, QorUiFvElementListDeleteTest,
    ::testing::Values(DeleteFocusCase{"FocusOnTheMiddleGoesToTheNext", {1, 2, 3}, 2, 4},
                      DeleteFocusCase{"AllFollowingSelectedGoesToThePrevious", {2, 3, 4}, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvElementListTest, InsertAddsAnElementOfTheKindAndSelectsIt)
{
  List* list = showKind(kQorGaCompBoundaryEdge);
  ASSERT_NE(list, nullptr);
  const int count = set().boundaryEdgeCount();
  // A selected item gives the list the focus before the Insert key is sent.
  act({"select", std::to_string(List::kList), "#0"});
  act({"key", "Insert"});
  ASSERT_EQ(set().boundaryEdgeCount(), count + 1);
  EXPECT_EQ(itemCount(), count + 1);
  EXPECT_EQ(focused(), count);
  EXPECT_EQ(list->itemData(count), set().boundaryEdgeAt(count));
  EXPECT_EQ(doc.currentEdge(), set().boundaryEdgeAt(count)) << "its parameters show below";
}

TEST_F(QorUiFvElementListTest, ALabelEditRenamesAndATakenNameKeepsTheOldLabel)
{
  List* list = showKind(kQorGaCompInfill);
  ASSERT_NE(list, nullptr);
  const int first = addInfills(*list, 2);
  const std::string taken = label(first + 1);
  const std::string old = label(first);
  // Drops the notices heard while the items were added, so that heard() below tells of the label
  // edits alone.
  forget();
  // The refused name brings up a message during the edit, so its answer has to be queued first.
  // The second edit uses a free name and needs none.
  KyWinDriver::instance().queue({"answer", "ok"});
  act({"edit", std::to_string(List::kList), "#" + std::to_string(first), taken});
  EXPECT_EQ(label(first), old);
  EXPECT_EQ(doc.displayName(list->itemData(first)), old);
  // A refused name must not be announced either, or other views would react to a rename that did
  // not happen.
  EXPECT_FALSE(heard(Doc::kHintInfillRenamed));
  act({"edit", std::to_string(List::kList), "#" + std::to_string(first), "Spandrel"});
  EXPECT_EQ(doc.displayName(list->itemData(first)), "Spandrel");
  EXPECT_EQ(label(first), "Spandrel");
  EXPECT_TRUE(heard(Doc::kHintInfillRenamed));
}

TEST_F(QorUiFvElementListTest, RenamesAndRemovalsElsewhereReachTheItems)
{
  List* list = showKind(kQorGaCompInternalEdge);
  ASSERT_NE(list, nullptr);
  auto* edge = dynamic_cast<QorGeNestedGridEdgeDef*>(
      doc.newComponentOfKind(kQorGaCompInternalEdge, nullptr));
  ASSERT_NE(edge, nullptr);
  // Made elsewhere: the list shows it once it hears of it.
  ASSERT_TRUE(doc.showView(kQorGaCompInternalEdge, 1));
  // The notice lives on the stack, which is enough because UpdateAllViews calls the views before
  // it returns. It leaves out the sender, so the list hears of the edge as of one made by another
  // view.
  Doc::CComponentNotice added;
  added.component = edge;
  doc.UpdateAllViews(&sender, Doc::kHintInternalFromBoundary, &added);
  const int row = int(list->rows.size()) - 1;
  ASSERT_EQ(list->itemData(row), edge);
  ASSERT_EQ(doc.renameEdge(&sender, edge, "Transom Cap"), Kymo::eOk);
  EXPECT_EQ(label(row), "Transom Cap");
  // Counted after the edge was added to the list, so the removal has to bring it down by exactly
  // one.
  const int count = itemCount();
  ASSERT_TRUE(doc.deleteComponent(&sender, edge, kQorGaCompInternalEdge));
  EXPECT_EQ(itemCount(), count - 1);
  // The edge is only looked for by address here; after deleteComponent it must not be used as an
  // object.
  EXPECT_EQ(std::count(list->rows.begin(), list->rows.end(), edge), 0);
}

} // namespace
