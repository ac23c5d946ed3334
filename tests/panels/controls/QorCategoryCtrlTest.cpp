// QorCategoryCtrlTest.cpp - the category control as its user sees it: the
// two tabs, the category tree's rows expanding and collapsing, categories
// kept or dropped, and the collapsed state kept in the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorCategoryCtrl.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorRegDefs.h"
#include "QorUiCtrlListCat.h"
#include "QorUiTreeCtrlCat.h"

namespace {

constexpr int kControlId = 130;

class CategoryCtrl : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    WNDCLASSEX wc;
    if (!GetClassInfoEx(nullptr, "QorCategoryCtrlTestDialog", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorCategoryCtrlTestDialog";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(dialog.CreateEx(0, "QorCategoryCtrlTestDialog", "Category test",
                                WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 420, 320}, nullptr, 0));
    makeControl(0);
  }
  void makeControl(DWORD style)
  {
    if (control.GetSafeHwnd())
      control.DestroyWindow();
    ASSERT_TRUE(control.create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, RECT{10, 10, 400, 300},
                               &dialog, kControlId));
  }
  void TearDown() override
  {
    control.DestroyWindow();
    dialog.DestroyWindow();
    QorPanelsDocumentTest::TearDown();
  }
  QorUiTreeCtrlCat& tree() const { return *control.controller().treeView(); }
  QorUiCtrlListCat& list() const { return *control.controller().listView(); }
  static std::vector<std::string> texts(const CListCtrl& view)
  {
    std::vector<std::string> out;
    for (int row = 0; row < view.GetItemCount(); ++row)
      out.push_back(view.GetItemText(row, 0).GetString());
    return out;
  }
  void add(const char* category, const char* label, int value = 0)
  {
    ASSERT_TRUE(control.addItem(CCategoryData(category, label, CComVariant(value))));
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }

  CWnd dialog;
  CCategoryCtrl control;
  std::string last;
};

using Rows = std::vector<std::string>;

TEST_F(CategoryCtrl, AFreshControlShowsTheTreeTabAndTheUserSwitchesToTheList)
{
  ASSERT_EQ(control.GetItemCount(), 2);
  EXPECT_EQ(control.GetCurSel(), CCategoryCtrl::kTreeTab);
  EXPECT_TRUE(tree().IsWindowVisible());
  EXPECT_FALSE(list().IsWindowVisible());
  EXPECT_EQ(tree().GetDlgCtrlID(), static_cast<int>(kCatTreeViewId));
  add("Size", "Width");
  add("Finish", "Colour");
  control.controller().selectByIndex(0, true);

  ASSERT_TRUE(act({"select", std::to_string(kControlId), "List"})) << last;
  EXPECT_EQ(control.GetCurSel(), CCategoryCtrl::kListTab);
  EXPECT_TRUE(list().IsWindowVisible());
  EXPECT_FALSE(tree().IsWindowVisible());
  // Both views show the same items; the selection stays with the tab change.
  EXPECT_EQ(texts(list()), (Rows{"Colour", "Width"})); // the list sorts by label
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Colour", "Size", "Width"}));
  EXPECT_TRUE(control.controller().isSelected(0));
  ASSERT_TRUE(act({"select", std::to_string(kControlId), "Categories"})) << last;
  EXPECT_TRUE(tree().IsWindowVisible());
}

TEST_F(CategoryCtrl, TheHeaderBitShowsBothHeadersAtOnce)
{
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
  add("size", "Depth");
  add("Finish", "Colour");
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Colour", "Size", "Depth", "width"}));
  EXPECT_TRUE(tree().isCategoryRow(0));
  EXPECT_FALSE(tree().isCategoryRow(1));
  std::vector<std::string> names;
  ASSERT_TRUE(tree().getCategoryNames(names));
  EXPECT_EQ(names, (Rows{"Finish", "Size"}));
}

TEST_F(CategoryCtrl, ACollapsedCategoryTakesItemsWithoutRowsAndShowsThemInOrderLater)
{
  add("Size", "Width");
  ASSERT_TRUE(control.controller().expandCategory("Size", false));
  add("Size", "Depth");
  EXPECT_EQ(texts(tree()), (Rows{"Size"}));
  EXPECT_EQ(tree().findRow(control.controller().getItemPtr(1)), -1);
  ASSERT_TRUE(tree().toggleCategory(0));
  EXPECT_EQ(texts(tree()), (Rows{"Size", "Depth", "Width"}));
  EXPECT_FALSE(tree().toggleCategory(1)); // an item row
  EXPECT_FALSE(control.controller().expandCategory("None", true));
}

TEST_F(CategoryCtrl, TheLastItemGoneTakesItsCategoryUnlessEmptyOnesAreKept)
{
  add("Size", "Width");
  add("Finish", "Colour");
  ASSERT_TRUE(control.controller().removeItem("Size", "Width"));
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Colour"}));

  makeControl(CATS_KEEPEMPTYCATEGORIES);
  add("Size", "Width");
  ASSERT_TRUE(control.controller().removeItem("Size", "Width"));
  EXPECT_EQ(texts(tree()), (Rows{"Size"}));
  EXPECT_FALSE(tree().toggleCategory(0)); // an empty category has nothing to show
  EXPECT_EQ(texts(tree()), (Rows{"Size"}));
  EXPECT_TRUE(control.controller().removeCategory("size"));
  EXPECT_TRUE(texts(tree()).empty());
}

TEST_F(CategoryCtrl, UnderTheCollapsedStyleNewCategoriesStartCollapsed)
{
  makeControl(CATS_COLLAPSED);
  add("Size", "Width");
  add("Finish", "Colour");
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
    QorRegDefsUi regDefs(mDocument->database(), qorPanelsApp(), "CategoryTest");
    control.saveLayout(regDefs);
  }
  makeControl(0); // the dialog reopened: every category starts expanded
  add("Size", "Width");
  add("Finish", "Colour");
  add("Frame", "Depth");
  add("New", "Other"); // no stored state: stays as it is
  QorRegDefsUi regDefs(mDocument->database(), qorPanelsApp(), "CategoryTest");
  control.loadLayout(regDefs);
  EXPECT_EQ(texts(tree()), (Rows{"Finish", "Colour", "Frame", "Depth", "New", "Other", "Size"}));
}

} // namespace
