// QorCategoryViewsTest.cpp - what the category control's views show and take
// besides their texts: state images, grid lines, column borders dragged with
// the mouse and the context menu's notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinUser.h"
#include "QorCategoryCtrlFixture.h"

namespace {

// The fixture adds readers for row pictures and for mouse points. The control, its list and tree
// views, the dialog that records what it is told and the act() driver come from the base fixture.
class CategoryViews : public CategoryCtrl {
protected:
  // Asks for the image alone: LVIF_IMAGE makes GetItem fill iImage and leave the other fields as
  // they were zeroed.
  int subItemImage(const CListCtrl& view, int row, int column) const
  {
    LVITEM cell = {};
    cell.mask = LVIF_IMAGE;
    cell.iItem = row;
    cell.iSubItem = column;
    view.GetItem(&cell);
    return cell.iImage;
  }
  int rowImage(const CListCtrl& view, int row) const { return subItemImage(view, row, 0); }
  // Gives the "x,y" text that the driver's mouse actions take, with y halfway down the row: a row
  // from 20 to 36 gives y 28. The x goes through unchanged.
  std::string rowPoint(int row, int x) const
  {
    RECT r;
    list().GetItemRect(row, &r, LVIR_BOUNDS);
    return std::to_string(x) + "," + std::to_string((r.top + r.bottom) / 2);
  }
};

using Sequence = std::vector<Told>;

TEST_F(CategoryViews, CheckBoxesAndCategoryRowsShowTheirStateImages)
{
  ASSERT_TRUE(control.addItem(CCategoryData("Marks", "Fire rated", VT_EMPTY), CATF_CHECKBOX));
  ASSERT_NE(list().GetImageList(LVSIL_SMALL), nullptr) << "the views' own state images";
  EXPECT_EQ(ImageList_GetImageCount(list().GetImageList(LVSIL_SMALL)), 5);
  // The check box picture belongs to column 1, the value's column, while the row's own picture is
  // read from column 0 further down.
  EXPECT_EQ(subItemImage(list(), 0, 1), list().stateImage(QorUiCtrlBaseCat::kStateBoxEmpty));
  control.controller().setCheck(0, true);
  EXPECT_EQ(subItemImage(list(), 0, 1), list().stateImage(QorUiCtrlBaseCat::kStateBoxTicked));
  EXPECT_EQ(rowImage(list(), 0), list().stateImage(QorUiCtrlBaseCat::kStateDefault))
      << "an item without an image";
  EXPECT_EQ(rowImage(tree(), 0), tree().stateImage(QorUiCtrlBaseCat::kStateExpanded));
  ASSERT_TRUE(control.controller().expandCategory("Marks", false));
  EXPECT_EQ(rowImage(tree(), 0), tree().stateImage(QorUiCtrlBaseCat::kStateCollapsed));
}

TEST_F(CategoryViews, AnImageListOfTheControllerTakesTheSharedStateIconsOnce)
{
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
  // setImageList answers the list that was set before, so the first call gives null and the
  // repeated call below gives this same list.
  EXPECT_EQ(control.controller().setImageList(&images, -1), nullptr);
  // The list was created empty, so five pictures means one set was added. If both views had
  // appended their icons there would be ten.
  ASSERT_EQ(images.GetImageCount(), 5) << "appended by the tree alone";
  EXPECT_EQ(list().GetImageList(LVSIL_SMALL), images.m_hImageList);
  for (const auto which : {QorUiCtrlBaseCat::kStateExpanded, QorUiCtrlBaseCat::kStateDefault})
    EXPECT_EQ(list().stateImage(which), tree().stateImage(which));
  // The index can be a plain number here because the icons went into an empty list and so start at
  // index 0.
  EXPECT_EQ(list().stateImage(QorUiCtrlBaseCat::kStateBoxTicked), 3);
  // The same list again hands nothing on.
  EXPECT_EQ(control.controller().setImageList(&images, -1), &images);
  EXPECT_EQ(images.GetImageCount(), 5);
  // The image list is a local that destroys its handle at the end of the test, while the control
  // lives on in the fixture, so the views must let go of it first.
  control.controller().setImageList(nullptr, -1);
  EXPECT_NE(list().GetImageList(LVSIL_SMALL), images.m_hImageList);
}

TEST_F(CategoryViews, GridLinesAreOnAtFirstAndSayTheirOldSetting)
{
  EXPECT_TRUE(list().gridLines());
  // The setter answers the setting it replaces: on at first, then off, then off once more, because
  // the lines were still off when the last call turned them on.
  EXPECT_TRUE(list().setGridLines(false));
  EXPECT_FALSE(list().setGridLines(false));
  EXPECT_FALSE(list().setGridLines(true));
}

TEST_F(CategoryViews, DraggingTheFirstColumnsBorderGivesTheSecondTheRest)
{
  add("Size", "Width");
  control.setCurTab(CCategoryCtrl::kListTab);
  RECT client;
  list().GetClientRect(&client);
  // With the list not scrolled, the first column's width is also the client x of the border
  // between the columns, which is where the drag has to start.
  const int border = list().GetColumnWidth(0);
  ASSERT_TRUE(
      act({"drag", std::to_string(kCatListViewId), rowPoint(0, border), rowPoint(0, border + 30)}))
      << last;
  EXPECT_EQ(list().GetColumnWidth(0), border + 30);
  // The second column gets what the client area has left. With a client 200 wide and the border
  // moved from 100 to 130, it becomes 70.
  EXPECT_EQ(list().GetColumnWidth(1), client.right - (border + 30));
  // Held off the left end: twice the indent from the client's left.
  ASSERT_TRUE(
      act({"drag", std::to_string(kCatListViewId), rowPoint(0, border + 30), rowPoint(0, 3)}))
      << last;
  // The drag aimed at x 3, but the border stopped at 40, which is twice an indent of 20.
  EXPECT_EQ(list().GetColumnWidth(0), 40);
  // Without grid lines the border is the list's own.
  list().setGridLines(false);
  ASSERT_TRUE(act({"drag", std::to_string(kCatListViewId), rowPoint(0, 40), rowPoint(0, 90)}))
      << last;
  // The same kind of drag would have given 90 with grid lines on; the width staying at 40 shows
  // that it was not taken.
  EXPECT_EQ(list().GetColumnWidth(0), 40);
}

TEST_F(CategoryViews, TwoHeaderlessColumnsFollowTheViewsWidthTheValueColumnKeepsTwenty)
{
  control.setCurTab(CCategoryCtrl::kListTab);
  RECT window;
  list().GetWindowRect(&window);
  const int height = window.bottom - window.top;
  const int first = list().GetColumnWidth(0);
  // Ten more than the first column's width leaves too little for a value column of 20, so the
  // first column has to give way.
  list().SetWindowPos(nullptr, 0, 0, first + 10, height, SWP_NOMOVE | SWP_NOZORDER);
  RECT client;
  list().GetClientRect(&client);
  EXPECT_EQ(list().GetColumnWidth(1), 20);
  EXPECT_EQ(list().GetColumnWidth(0), client.right - 20);
  list().SetWindowPos(nullptr, 0, 0, first + 110, height, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(act({"wait", "0"})) << last; // the widening is posted
  // The window grew by 100, and the value column took it all: 20 + 100.
  EXPECT_EQ(list().GetColumnWidth(1), 120);
  // The client rectangle still holds the size from before the widening, so this expects the first
  // column to keep its shrunken width.
  EXPECT_EQ(list().GetColumnWidth(0), client.right - 20);
}

struct MenuCase {
  const char* name;
  // What the owner returns for the item's menu notification. Nonzero means it handled the menu,
  // and the view's own notification then does not follow.
  LRESULT itemAnswer;
  std::uint32_t flags;
  bool onRow;
  Sequence told;
};

// The unselectable item still has its own menu told, but the view's does not follow, although the
// owner answered 0 as in the first case.
const MenuCase kMenuCases[] = {
    {"item", 0, 0, true, {{CATN_ITEMCONTEXTMENU, "Width", 0}, {CATN_CONTEXTMENU, "Width", 0}}},
    {"ownerTakesIt", 1, 0, true, {{CATN_ITEMCONTEXTMENU, "Width", 0}}},
    {"unselectable", 0, CATF_NOSELECT, true, {{CATN_ITEMCONTEXTMENU, "Width", 0}}},
    {"belowTheRows", 0, 0, false, {{CATN_CONTEXTMENU, "", 0}}},
};

class CategoryContextMenu : public CategoryViews, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(CategoryContextMenu, TheOwnerHearsTheItemsMenuThenTheViews)
{
  const MenuCase& c = GetParam();
  ASSERT_TRUE(control.addItem(CCategoryData("Size", "Width", CComVariant(3)), c.flags));
  control.setCurTab(CCategoryCtrl::kListTab);
  // The answer has to be in place before the click, and the record is emptied after the setup so
  // that it holds only what the click causes.
  dialog.answers[CATN_ITEMCONTEXTMENU] = c.itemAnswer;
  dialog.told.clear();
  RECT r;
  list().GetItemRect(0, &r, LVIR_BOUNDS);
  // There is one row, so 40 below its bottom edge lies under the rows. For a row from 0 to 16 the
  // point is at y 8 or at y 56.
  const std::string at = "30," + std::to_string(c.onRow ? (r.top + r.bottom) / 2 : r.bottom + 40);
  ASSERT_TRUE(act({"mouse", std::to_string(kCatListViewId), at, "right"})) << last;
  // Other notifications of the click are left out; the menu ones keep their order, which the
  // comparison then checks too.
  Sequence menus;
  for (const Told& t : dialog.told)
    if (t.code == CATN_ITEMCONTEXTMENU || t.code == CATN_CONTEXTMENU)
      menus.push_back(t);
  EXPECT_EQ(menus, c.told);
  // The press itself selects a selectable row, whatever the owner answers.
  EXPECT_EQ(control.controller().isSelected(0), c.onRow && !(c.flags & CATF_NOSELECT));
}

INSTANTIATE_TEST_SUITE_P(Cases, CategoryContextMenu, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CategoryViews, ACategoryRowsMenuSelectsItAndTellsNoMenu)
{
  add("Size", "Width");
  RECT r;
  tree().GetItemRect(0, &r, LVIR_BOUNDS);
  dialog.told.clear();
  ASSERT_TRUE(act({"mouse", std::to_string(kCatTreeViewId),
                   "40," + std::to_string((r.top + r.bottom) / 2), "right"}))
      << last;
  // Searching from -1 starts before the first row, so the answer is the first selected row: row 0,
  // the category.
  EXPECT_EQ(tree().GetNextItem(-1, LVNI_SELECTED), 0);
  for (const Told& t : dialog.told)
    EXPECT_TRUE(t.code != CATN_CONTEXTMENU && t.code != CATN_ITEMCONTEXTMENU) << t;
}

TEST_F(CategoryViews, ItemRowsOfTheTreeAreIndentedOnePicture)
{
  add("Size", "Width");
  LVITEM row = {};
  row.mask = LVIF_INDENT;
  // Row 0 is the category "Size", so row 1 is its item "Width".
  row.iItem = 1;
  ASSERT_TRUE(tree().GetItem(&row));
  EXPECT_EQ(row.iIndent, 1);
  RECT label, category;
  tree().GetItemRect(1, &label, LVIR_LABEL);
  tree().GetItemRect(0, &category, LVIR_LABEL);
  // A list view counts iIndent in picture widths, so one step moves the label right by a 16 pixel
  // icon.
  EXPECT_EQ(label.left - category.left, 16);
}

} // namespace
