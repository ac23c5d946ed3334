// QorCategoryCtrlTest.cpp - the category control as its user sees it: the
// two tabs, the category tree's rows expanding and collapsing, categories
// kept or dropped, and the collapsed state kept in the registry.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorCategoryCtrl.h"
#include "QorCategoryCtrlFixture.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorRegDefs.h"
#include "QorUiCtrlListCat.h"
#include "QorUiTreeCtrlCat.h"

namespace {

TEST_F(CategoryCtrl, AFreshControlShowsTheTreeTabAndTheUserSwitchesToTheList)
{
  ASSERT_EQ(control.GetItemCount(), 2);
  EXPECT_EQ(control.GetCurSel(), CCategoryCtrl::kTreeTab);
  EXPECT_TRUE(tree().IsWindowVisible());
  EXPECT_FALSE(list().IsWindowVisible());
  EXPECT_EQ(tree().GetDlgCtrlID(), static_cast<int>(kCatTreeViewId));
  add("Size", "Width");
  add("Finish", "Colour");
  // The index counts items in the order they were added: 0 is "Width", though the sorted list
  // shows it on row 1.
  control.controller().selectByIndex(0, true);

  // The driver picks the tab by its caption, as a user would, so this also pins the two captions
  // "List" and "Categories".
  ASSERT_TRUE(act({"select", std::to_string(kCategoryCtrlId), "List"})) << last;
  EXPECT_EQ(control.GetCurSel(), CCategoryCtrl::kListTab);
  EXPECT_TRUE(list().IsWindowVisible());
  EXPECT_FALSE(tree().IsWindowVisible());
  // Both views show the same items; the selection stays with the tab change.
  EXPECT_EQ(texts(list()), (Rows{"Colour", "Width"})); // the list sorts by label
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Colour", "Size", "Width"}));
  EXPECT_TRUE(control.controller().isSelected(0));
  ASSERT_TRUE(act({"select", std::to_string(kCategoryCtrlId), "Categories"})) << last;
  EXPECT_TRUE(tree().IsWindowVisible());
}

TEST_F(CategoryCtrl, TheHeaderBitShowsBothHeadersAtOnce)
{
  // ModifyStyle takes the bits to remove first and the bits to add second. The list style has the
  // opposite sense: CATS_HEADER set means LVS_NOCOLUMNHEADER cleared, in both views.
  control.ModifyStyle(0, CATS_HEADER);
  EXPECT_EQ(list().GetStyle() & LVS_NOCOLUMNHEADER, 0u);
  EXPECT_EQ(tree().GetStyle() & LVS_NOCOLUMNHEADER, 0u);
  control.ModifyStyle(CATS_HEADER, 0);
  EXPECT_NE(list().GetStyle() & LVS_NOCOLUMNHEADER, 0u);
  EXPECT_NE(tree().GetStyle() & LVS_NOCOLUMNHEADER, 0u);
}

TEST_F(CategoryCtrl, CategoriesDifferingByCaseShareOneRowAndItemsGoInLabelOrder)
{
  add("Size", "width");
  // "size" joins the row that "Size" made, and the row keeps the first spelling.
  add("size", "Depth");
  add("Finish", "Colour");
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Colour", "Size", "Depth", "width"}));
  EXPECT_TRUE(tree().isCategoryRow(0));
  EXPECT_FALSE(tree().isCategoryRow(1));
  std::vector<std::string> names;
  ASSERT_TRUE(tree().getCategoryNames(names));
  EXPECT_EQ(names, (Rows{"Finish", "Size"}));
}

// The sorted list finds rows by halving on their texts; a label a later
// twin renames in place ("A" to "A (X)") may stand out of order ("A  b" sorts
// before it now) and must still be found, and so must every other row, the
// twins whose texts differ only by case ("B (Y)", "b (y)") among them.
TEST_F(CategoryCtrl, TheListFindsEveryRowThoughSharedLabelsRewriteTheirTexts)
{
  // The order matters. "A  b" goes in while "A" still stands alone; then "a" of Y arrives and "A"
  // becomes "A (X)". A second space sorts before "(", so the two rows are now out of order. X/"A"
  // and x/"a" differ only by case and still count as two items.
  const std::vector<std::pair<const char*, const char*>> items = {
      {"X", "A"}, {"X", "A  b"}, {"Y", "a"}, {"X", "b"},    {"Z", "A"}, {"Y", "B"},
      {"Z", "c"}, {"X", "A!"},   {"Y", "c"}, {"Z", "a  b"}, {"y", "b"}, {"x", "a"}};
  for (const auto& [category, label] : items)
    add(category, label);
  CCategoryDataController& controller = control.controller();
  ASSERT_EQ(list().GetItemCount(), static_cast<int>(items.size()));
  for (int i = 0; i < controller.getItemCount(); ++i) {
    const CCatDisplayItem* item = controller.getItemPtr(i);
    SCOPED_TRACE(item->getCategory() + "/" + item->getLabel());
    const int row = list().findRow(item);
    ASSERT_GE(row, 0);
    // The row's data is the item's own pointer, so landing on a twin with the same or a similar
    // text fails here.
    EXPECT_EQ(list().GetItemData(row), reinterpret_cast<DWORD_PTR>(item));
  }
  // Removing takes each item's own row: every row left shows a stored item.
  for (const auto& [category, label] : items) {
    ASSERT_TRUE(controller.removeItem(category, label)) << category << "/" << label;
    // Built afresh after each removal. A row left behind with a removed item's pointer is then
    // caught by comparing addresses, without reading through the pointer.
    std::set<DWORD_PTR> stored;
    for (int i = 0; i < controller.getItemCount(); ++i)
      stored.insert(reinterpret_cast<DWORD_PTR>(controller.getItemPtr(i)));
    for (int row = 0; row < list().GetItemCount(); ++row)
      EXPECT_TRUE(stored.count(list().GetItemData(row))) << "after " << category << "/" << label;
  }
  EXPECT_EQ(list().GetItemCount(), 0);
}

TEST_F(CategoryCtrl, ACollapsedCategoryTakesItemsWithoutRowsAndShowsThemInOrderLater)
{
  add("Size", "Width");
  ASSERT_TRUE(control.controller().expandCategory("Size", false));
  // Added while the category is closed: the controller stores it as item 1, but the tree has no
  // row for it, hence the -1 from findRow below.
  add("Size", "Depth");
  EXPECT_EQ(texts(tree()), (Rows{"Size"}));
  EXPECT_EQ(tree().findRow(control.controller().getItemPtr(1)), -1);
  // Opening builds the rows from the stored items in label order, so "Depth" comes before "Width"
  // although it was added later.
  ASSERT_TRUE(tree().toggleCategory(0));
  EXPECT_EQ(texts(tree()), (Rows{"Size", "Depth", "Width"}));
  EXPECT_FALSE(tree().toggleCategory(1)); // an item row
  // An unknown category is refused, not created.
  EXPECT_FALSE(control.controller().expandCategory("None", true));
}

TEST_F(CategoryCtrl, TheLastItemGoneTakesItsCategoryUnlessEmptyOnesAreKept)
{
  add("Size", "Width");
  add("Finish", "Colour");
  ASSERT_TRUE(control.controller().removeItem("Size", "Width"));
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Colour"}));

  // The same removal under the other style: the category row now outlives its last item.
  makeControl(CATS_KEEPEMPTYCATEGORIES);
  add("Size", "Width");
  ASSERT_TRUE(control.controller().removeItem("Size", "Width"));
  EXPECT_EQ(texts(tree()), (Rows{"Size"}));
  EXPECT_FALSE(tree().toggleCategory(0)); // an empty category has nothing to show
  EXPECT_EQ(texts(tree()), (Rows{"Size"}));
  // Works here because the category is empty; one that still holds an item is refused. The name is
  // matched without regard to case, so "size" removes "Size".
  EXPECT_TRUE(control.controller().removeCategory("size"));
  EXPECT_TRUE(texts(tree()).empty());
}

TEST_F(CategoryCtrl, UnderTheCollapsedStyleNewCategoriesStartCollapsed)
{
  makeControl(CATS_COLLAPSED);
  add("Size", "Width");
  add("Finish", "Colour");
  // Only the category rows show, yet both items are stored: expandAll brings their rows out below.
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Size"}));
  EXPECT_FALSE(tree().isExpanded(0));
  ASSERT_TRUE(control.controller().expandAll(true));
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Colour", "Size", "Width"}));
}

TEST_F(CategoryCtrl, UnsortedItemsKeepTheirInsertionOrder)
{
  makeControl(CATS_UNSORTEDITEMS);
  add("Size", "Width");
  add("Size", "Depth");
  // The new item lands right after the "Width" it names, so the order is Width, Height, Depth.
  // Sorted by label it would have been Depth, Height, Width.
  ASSERT_TRUE(control.controller().insertItemNear(CCategoryData("Size", "Height", CComVariant(0)),
                                                  CCategoryData("Size", "Width", CComVariant(0)),
                                                  -1));
  EXPECT_EQ(texts(tree()), (Rows{"Size", "Width", "Height", "Depth"}));
}

TEST_F(CategoryCtrl, TheCollapsedStateComesBackAfterReopening)
{
  add("Size", "Width");
  add("Finish", "Colour");
  add("Frame", "Depth");
  ASSERT_TRUE(control.controller().expandCategory("Size", false));
  {
    // The block ends this regDefs object before a second one is opened under the same name to read
    // the state back.
    QorRegDefsUi regDefs(mDocument->database(), qorPanelsApp(), "CategoryTest");
    control.saveLayout(regDefs);
  }
  makeControl(0); // the dialog reopened: every category starts expanded
  add("Size", "Width");
  add("Finish", "Colour");
  add("Frame", "Depth");
  add("New", "Other"); // no stored state: stays as it is
  QorRegDefsUi regDefs(mDocument->database(), qorPanelsApp(), "CategoryTest");
  // Loaded after the items are added, because the state is applied to categories that exist:
  // "Size" folds and loses its "Width" row, the others stay open.
  control.loadLayout(regDefs);
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Colour", "Frame", "Depth", "New", "Other", "Size"}));
}

// What the owner hears as the user clicks rows, ticks a box by Space and
// by its image, and renames an item in the list.
TEST_F(CategoryCtrl, TheUserSelectsTicksAndRenamesAndTheOwnerHearsEachStep)
{
  // Item 0 is "Width" and item 1 is "Visible", while the sorted list shows "Visible" on row 0 and
  // "Width" on row 1. The checks below use both countings.
  ASSERT_TRUE(control.addItem(CCategoryData("Size", "Width", CComVariant(3)), CATF_RENAME));
  ASSERT_TRUE(control.addItem(CCategoryData("Size", "Visible", VT_EMPTY), CATF_CHECKBOX));
  control.setCurTab(CCategoryCtrl::kListTab);
  // Drops whatever the setup and the tab change caused, so the comparisons below can be exact.
  dialog.told.clear();

  ASSERT_TRUE(clickCell(list(), 1, 0)) << last; // "Width", after "Visible"
  EXPECT_EQ(dialog.told,
            (std::vector<Told>{{CATN_SELECTITEM, "Width", LVIS_SELECTED | LVIS_FOCUSED}}));
  EXPECT_TRUE(control.controller().isSelected(0));
  EXPECT_EQ(dialog.ids.back(), kCategoryCtrlId);

  dialog.told.clear();
  // The click does two jobs: it selects the row, which is the first notice expected, and it makes
  // it the row that Space acts on.
  ASSERT_TRUE(clickCell(list(), 0, 0)) << last;
  ASSERT_TRUE(act({"key", "Space"})) << last;
  EXPECT_EQ(dialog.told,
            (std::vector<Told>{{CATN_SELECTITEM, "Visible", LVIS_SELECTED | LVIS_FOCUSED},
                               {CATN_CHECKCHANGED, "Visible", 1}}));
  EXPECT_TRUE(control.controller().getCheck(1));
  EXPECT_EQ(control.controller().getSelectionCount(), 1); // single selection
  // The image at the value cell's start flips it back.
  dialog.told.clear();
  // Column 1 is the value cell. The row is selected already, so the only notice is the check going
  // back to 0.
  ASSERT_TRUE(clickCell(list(), 0, 1)) << last;
  EXPECT_EQ(dialog.told, (std::vector<Told>{{CATN_CHECKCHANGED, "Visible", 0}}));

  // Renaming: Space on the name opens the label edit; Enter ends it.
  ASSERT_TRUE(clickCell(list(), 1, 0)) << last;
  // Cleared after the click, so its selection notice does not mix with those of the rename.
  dialog.told.clear();
  ASSERT_TRUE(act({"key", "Space"})) << last;
  CEdit* edit = list().labelEdit();
  ASSERT_NE(edit, nullptr);
  // Selects the whole old text, so the typed letters replace "Width" instead of being put in
  // beside it.
  SendMessage(edit->m_hWnd, EM_SETSEL, 0, -1);
  for (char ch : std::string("Breadth"))
    SendMessage(edit->m_hWnd, WM_CHAR, static_cast<unsigned char>(ch), 0);
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  // The renamed row is selected afresh.
  EXPECT_EQ(dialog.told,
            (std::vector<Told>{{CATN_BEGINLABELEDIT, "Width", 0},
                               {CATN_ENDLABELEDIT, "Breadth", 0},
                               {CATN_SELECTITEM, "Breadth", LVIS_SELECTED | LVIS_FOCUSED}}));
  // Still item 0: the rename changes the stored item and does not remove and add it.
  EXPECT_EQ(control.controller().findItem(CCategoryData("Size", "Breadth", VT_EMPTY)), 0);
  // The row is not sorted again. "Breadth" belongs before "Visible" by label but stays on row 1,
  // and the tree keeps its order too.
  EXPECT_EQ(texts(list()), (Rows{"Visible", "Breadth"}));
  EXPECT_EQ(texts(tree()), (Rows{"Size", "Visible", "Breadth"}));
}

TEST_F(CategoryCtrl, ARefusedRenameKeepsTheOldLabel)
{
  ASSERT_TRUE(control.addItem(CCategoryData("Size", "Width", CComVariant(3)), CATF_RENAME));
  control.setCurTab(CCategoryCtrl::kListTab);
  // The dialog answers the end of the edit with 1, which refuses the new text.
  dialog.answers[CATN_ENDLABELEDIT] = 1;
  ASSERT_TRUE(clickCell(list(), 0, 0)) << last;
  ASSERT_TRUE(act({"key", "Space"})) << last;
  CEdit* edit = list().labelEdit();
  ASSERT_NE(edit, nullptr);
  SendMessage(edit->m_hWnd, WM_CHAR, 'X', 0);
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  // Both the stored label and the row must be unchanged; checking one alone would miss a view that
  // kept the typed text.
  EXPECT_EQ(control.controller().getItemPtr(0)->getLabel(), "Width");
  EXPECT_EQ(texts(list()), (Rows{"Width"}));
}

TEST_F(CategoryCtrl, KeyboardMovesPassOverRowsThatCannotBeSelected)
{
  // Rows 0 to 3 are a, b, c and d; b and c carry CATF_NOSELECT.
  for (const char* label : {"a", "b", "c", "d"})
    ASSERT_TRUE(
        control.addItem(CCategoryData("S", label, CComVariant(0)),
                        *label == 'b' || *label == 'c' ? std::uint32_t(CATF_NOSELECT) : 0u));
  control.setCurTab(CCategoryCtrl::kListTab);
  ASSERT_TRUE(clickCell(list(), 0, 0)) << last;
  ASSERT_TRUE(act({"key", "Down"})) << last;
  // One Down goes from row 0 to row 3, past both rows that can't be selected, and one Up comes all
  // the way back.
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 3);
  ASSERT_TRUE(act({"key", "Up"})) << last;
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 0);
  // A click on an unselectable row leaves the selection where it was.
  ASSERT_TRUE(clickCell(list(), 1, 0)) << last;
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_TRUE(control.controller().isSelected(0));
}

TEST_F(CategoryCtrl, SpaceOnACategoryRowFoldsIt)
{
  add("Size", "Width");
  ASSERT_TRUE(clickCell(tree(), 0, 0)) << last;
  ASSERT_TRUE(act({"key", "Space"})) << last;
  EXPECT_EQ(texts(tree()), (Rows{"Size"}));
  // The list was not cleared since the test began: adding the item and folding the row told the
  // owner nothing, only the click did.
  EXPECT_EQ(dialog.told,
            (std::vector<Told>{{CATN_SELECTCATEGORY, "Size", LVIS_SELECTED | LVIS_FOCUSED}}));
  ASSERT_TRUE(act({"key", "Space"})) << last;
  EXPECT_EQ(texts(tree()), (Rows{"Size", "Width"}));
}

} // namespace

namespace {

TEST_F(CategoryCtrl, ADoubleClickAndTheSideKeysAreToldWithTheItem)
{
  CCategoryData width("Size", "Width", CComVariant(3));
  width.setDescription("Across the element");
  ASSERT_TRUE(control.addItem(width));
  control.setCurTab(CCategoryCtrl::kListTab);
  CWnd description;
  // A hidden child of the dialog that serves as the place where the control writes the selected
  // item's description.
  ASSERT_TRUE(description.CreateEx(0, "Static", "", WS_CHILD, RECT{0, 0, 10, 10}, &dialog, 9));
  control.controller().setDescriptionWindow(description.m_hWnd);
  ASSERT_TRUE(clickCell(list(), 0, 0)) << last;
  // Filled by the click alone: selecting an item copies its description into the window.
  EXPECT_EQ(kyWinText(description.m_hWnd), "Across the element");
  dialog.told.clear();
  ASSERT_TRUE(act({"mouse", std::to_string(kCatListViewId), cellPoint(list(), 0, 0), "double"}))
      << last;
  ASSERT_TRUE(act({"key", "Right"})) << last;
  EXPECT_EQ(list().focusedColumn(), 1);
  // The columns are 0 and 1, so the focus stays on 1, but the key itself is still told to the
  // owner.
  ASSERT_TRUE(act({"key", "Right"})) << last; // no third column
  EXPECT_EQ(list().focusedColumn(), 1);
  ASSERT_GE(dialog.told.size(), 2u);
  EXPECT_EQ(dialog.told[dialog.told.size() - 3], (Told{CATN_DBLCLK, "Width", 0}));
  EXPECT_EQ(dialog.told.back(), (Told{CATN_KEYDOWN, "Width", 0}));
  // Destroyed here because the local object goes out of scope before TearDown destroys the parent
  // dialog.
  description.DestroyWindow();
}

TEST_F(CategoryCtrl, KeysBesideTheMovesAreToldWithTheItemToo)
{
  ASSERT_TRUE(control.addItem(CCategoryData("Size", "Width", CComVariant(3))));
  control.setCurTab(CCategoryCtrl::kListTab);
  ASSERT_TRUE(clickCell(list(), 0, 0)) << last;
  for (const char* key : {"Delete", "Insert"}) {
    SCOPED_TRACE(key);
    dialog.told.clear();
    ASSERT_TRUE(act({"key", key})) << last;
    // Must hold before back() is used, which is undefined on an empty vector. Only the last notice
    // is compared, so others may come before it.
    ASSERT_FALSE(dialog.told.empty());
    EXPECT_EQ(dialog.told.back(), (Told{CATN_KEYDOWN, "Width", 0}));
  }
}

TEST_F(CategoryCtrl, PerItemStateReadsBackAndBadIndicesChangeNothing)
{
  add("Size", "Width");
  CCategoryDataController& c = control.controller();
  c.setUserData(0, 41);
  c.setImage(0, 2);
  EXPECT_EQ(c.getUserData(0), 41);
  EXPECT_EQ(c.getImage(0), 2);
  // Only item 0 exists. Writing to index 5 does nothing, and reading there gives 0 for user data,
  // -1 for the image and 0 for the flags.
  c.setUserData(5, 1);
  EXPECT_EQ(c.getUserData(5), 0);
  EXPECT_EQ(c.getImage(5), -1);
  EXPECT_EQ(c.getItemFlags(5), 0u);
  EXPECT_TRUE(c.contains("Size", "Width"));
  // Looking up an item tells case apart, unlike the category rows, where "Size" and "size" are
  // one.
  EXPECT_FALSE(c.contains("size", "Width"));
  CCategoryData copy;
  ASSERT_TRUE(c.getItem(0, copy));
  EXPECT_EQ(copy.getLabel(), "Width");
  EXPECT_FALSE(c.getItem(1, copy));
  // The failed getItem above left copy as it was, so it still names "Width".
  EXPECT_TRUE(c.ensureVisible(copy));
  EXPECT_FALSE(c.removeCategory("Size")); // it still holds an item
  std::vector<std::string> names;
  c.removeAllItems();
  // False means there are no categories at all: removing all items took the category row as well.
  EXPECT_FALSE(tree().getCategoryNames(names));
  EXPECT_EQ(list().GetItemCount(), 0);
}

} // namespace

namespace {

/// Pixels of one colour in a row's name cell, after a paint.
int namePixels(CListCtrl& view, int row, COLORREF colour)
{
  ::InvalidateRect(view.m_hWnd, nullptr, FALSE);
  ::UpdateWindow(view.m_hWnd);
  // UpdateWindow has the window painted before it returns, so the pixels counted below are current
  // without a message loop.
  RECT cell;
  view.GetItemRect(row, &cell, LVIR_LABEL);
  HDC dc = ::GetDC(view.m_hWnd);
  int count = 0;
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x)
      count += ::GetPixel(dc, x, y) == colour;
  ::ReleaseDC(view.m_hWnd, dc);
  return count;
}

TEST_F(CategoryCtrl, ASharedLabelsCategoryIsDrawnGrayedAfterIt)
{
  add("Size", "Height");
  add("Placement", "Height");
  add("Size", "Width");
  control.setCurTab(CCategoryCtrl::kListTab);
  COLORREF gray = 0;
  // The colour is asked of the list, so the test does not depend on a fixed shade of gray.
  list().getDisabledTextColor(gray);
  EXPECT_EQ(texts(list()), (Rows{"Height (Placement)", "Height (Size)", "Width"}));
  // Only more than none is asked for, since the exact number depends on the font.
  EXPECT_GT(namePixels(list(), 0, gray), 0);
  EXPECT_EQ(namePixels(list(), 2, gray), 0) << "a label of its own is drawn plainly";
  // The tree shows the plain label: the category row says it already.
  EXPECT_EQ(texts(tree()), (Rows{"Placement", "Height", "Size", "Height", "Width"}));
}

} // namespace

namespace {

TEST_F(CategoryCtrl, DisablingTheControlDisablesBothViews)
{
  // Windows does not mark the children of a disabled window as disabled, so the control has to
  // pass the state on to both views itself.
  control.EnableWindow(FALSE);
  EXPECT_FALSE(list().IsWindowEnabled());
  EXPECT_FALSE(tree().IsWindowEnabled());
  control.EnableWindow(TRUE);
  EXPECT_TRUE(tree().IsWindowEnabled());
}

} // namespace

namespace {

// Rows are counted in pages of the list as it is shown: {pages, rows} is
// pages * (rows per page) + rows.
struct RowAt {
  // Rows may be negative to count back from a page's start. With 10 rows per page {1, -1} is row
  // 9, and {3, -1} is row 29, the last of the three pages the test fills.
  int pages;
  int rows;
};

struct PageMoveCase {
  const char* name;
  RowAt start;
  const char* key;
  /// Half-open ranges of rows that can't be selected.
  std::vector<std::pair<RowAt, RowAt>> unselectable;
  RowAt selected;
};

// With 10 rows per page, PageDown from row 0 aims at row 9. If 9 and 10 can't be selected it goes
// on to 11, {1, 1}. If everything from 9 to 29 can't be, it runs off the end, turns back and stops
// at 8, {1, -2}. PageUp mirrors this: from 20 it aims at 11, and with rows 0 to 11 barred it ends
// on 12, {1, 2}.
const PageMoveCase kPageMoves[] = {
    {"downOnePageLessOneRow", {0, 0}, "PageDown", {}, {1, -1}},
    {"downPastUnselectableRows", {0, 0}, "PageDown", {{{1, -1}, {1, 1}}}, {1, 1}},
    {"downRunningOffTurnsBack", {0, 0}, "PageDown", {{{1, -1}, {3, 0}}}, {1, -2}},
    {"downPastTheLastRowIsEnd", {3, -2}, "PageDown", {}, {3, -1}},
    {"downOntoAnUnselectableLastRowTurnsBack", {2, 0}, "PageDown", {{{3, -1}, {3, 0}}}, {3, -2}},
    {"upOnePageLessOneRow", {2, 0}, "PageUp", {}, {1, 1}},
    {"upRunningOffTurnsBack", {2, 0}, "PageUp", {{{0, 0}, {1, 2}}}, {1, 2}},
    {"upPastTheFirstRowOntoUnselectableOnes", {0, 3}, "PageUp", {{{0, 0}, {0, 2}}}, {0, 2}},
    {"homeSkipsUnselectableFirstRows", {1, 0}, "Home", {{{0, 0}, {0, 2}}}, {0, 2}},
    {"endSkipsUnselectableLastRows", {0, 0}, "End", {{{3, -2}, {3, 0}}}, {3, -3}},
    // A one-row move that runs off selects nothing: the selection stays.
    {"downOneRowRunningOffStays", {3, -3}, "Down", {{{3, -2}, {3, 0}}}, {3, -3}},
};

// Joins the fixture's live control with the table of cases, so each case starts from its own new
// dialog.
class CategoryPageMoves : public CategoryCtrl,
                          public ::testing::WithParamInterface<PageMoveCase> {};

TEST_P(CategoryPageMoves, APageMoveNeverStopsOnARowThatCannotBeSelected)
{
  const PageMoveCase& c = GetParam();
  control.setCurTab(CCategoryCtrl::kListTab);
  // Read once the list tab is showing, as the size of a page depends on the view's height.
  const int page = list().GetCountPerPage();
  ASSERT_GT(page, 4) << "the cases need a few rows per page";
  const auto row = [page](RowAt at) { return at.pages * page + at.rows; };
  for (int n = 0; n < 3 * page; ++n) {
    bool off = false;
    for (const auto& [from, to] : c.unselectable)
      off = off || (n >= row(from) && n < row(to));
    char label[16];
    // The zeros keep label order the same as number order: "r002" sorts before "r010", while "r2"
    // would sort after "r10". Item index and list row are therefore the same number, which
    // selectByIndex below relies on.
    std::snprintf(label, sizeof label, "r%03d", n);
    ASSERT_TRUE(
        control.addItem(CCategoryData("S", label, CComVariant(n)), off ? CATF_NOSELECT : 0u));
  }
  control.controller().selectByIndex(row(c.start), true);
  // Selecting through the controller is not a click, so the list is given the keyboard focus
  // before the key is sent.
  list().SetFocus();
  ASSERT_TRUE(act({"key", c.key})) << last;
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), row(c.selected));
  // The focus must move with the selection, because the next key starts from the focused row.
  EXPECT_EQ(list().GetNextItem(-1, LVNI_FOCUSED), row(c.selected));
}

INSTANTIATE_TEST_SUITE_P(Cases, CategoryPageMoves, ::testing::ValuesIn(kPageMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CategoryCtrl, ALetterSelectsTheNextSelectableRowItBeginsAndTellsTheKey)
{
  // A "p" as second letter marks "Apple" and "Apricot" as not selectable, which leaves "Avocado"
  // as the only target for "a".
  for (const char* label : {"Apple", "Apricot", "Avocado", "Banana", "Blueberry", "Cherry"})
    ASSERT_TRUE(control.addItem(CCategoryData("Fruit", label, CComVariant(0)),
                                label[1] == 'p' ? CATF_NOSELECT : 0u));
  control.setCurTab(CCategoryCtrl::kListTab);
  ASSERT_TRUE(clickCell(list(), 3, 0)) << last; // Banana
  // The presses run in order on one control, each from the row where the last one ended. "b" from
  // "Blueberry" therefore goes round to "Banana", and "z" and Ctrl+C leave it there.
  const struct {
    const char* key;
    const char* selected;
  } presses[] = {
      {"a", "Avocado"},    // wraps to the top, past the two that can't be selected
      {"B", "Banana"},     // the next after the focused row
      {"b", "Blueberry"},  //
      {"b", "Banana"},     // round again
      {"z", "Banana"},     // no row begins with it
      {"Ctrl+C", "Banana"} // not typed
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.key);
    dialog.told.clear();
    ASSERT_TRUE(act({"key", press.key})) << last;
    const int selected = list().GetNextItem(-1, LVNI_SELECTED);
    ASSERT_GE(selected, 0);
    EXPECT_EQ(control.controller().getItemPtr(control.controller().getNextItem(-1, 1))->getLabel(),
              press.selected);
    ASSERT_FALSE(dialog.told.empty());
    // The key is told after the selection has moved, so it names the newly selected item, and it
    // is told even when nothing moved.
    EXPECT_EQ(dialog.told.back(), (Told{CATN_KEYDOWN, press.selected, 0}));
  }
}

// No item has CATF_NOSELECT here, unlike in the test above. The "a" then does not go to "Apple":
// row 1 stays selected and the one notice is the key, with "Banana".
TEST_F(CategoryCtrl, WithEveryRowSelectableALetterIsOnlyTold)
{
  for (const char* label : {"Apple", "Banana"})
    add("Fruit", label);
  control.setCurTab(CCategoryCtrl::kListTab);
  ASSERT_TRUE(clickCell(list(), 1, 0)) << last;
  dialog.told.clear();
  ASSERT_TRUE(act({"key", "a"})) << last;
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 1) << "the list's own key";
  EXPECT_EQ(dialog.told, (std::vector<Told>{{CATN_KEYDOWN, "Banana", 0}}));
}

} // namespace
