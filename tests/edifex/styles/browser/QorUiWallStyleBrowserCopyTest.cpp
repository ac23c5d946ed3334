// QorUiWallStyleBrowserCopyTest.cpp - what the browser's views put on the
// clipboard when the user copies: a whole style from a style item of the tree
// or a row of the style list, one component from a component item or the
// grid, and nothing from a drawing item or a list without a selection.
#include <ostream>
#include <string>
#include <vector>

#include "KyWinClipboard.h"
#include "KyWinCommCtrl.h"
#include "QorChildFrame.h"
#include "QorClipBlocks.h"
#include "QorUiDlgWallStyleBrowser.h"
#include "QorUiDocWallStyleCompFixture.h"
#include "QorUiWallStyleBrowserTree.h"
#include "QorUiWallStyleCompDropData.h"
#include "QorUiWallStyleCompGridView.h"
#include "QorUiWallStyleListView.h"

namespace {

using Array = QorUiWallStyleCompDropDataArray;

/// The browser over "Layers" (PQR) and "Brick" (B) of the test's drawing.
class WallStyleBrowserCopy : public QorUiDocWallStyleCompFixture {
protected:
  using Doc = QorUiDocWallStyleCompBase;

  void SetUp() override
  {
    QorUiDocWallStyleCompFixture::SetUp();
    emptyClipboard();
    style = qorTestAddStyle(drawing(), "Layers", "PQR");
    qorTestAddStyle(drawing(), "Brick", "B");
    browser = std::make_unique<QorUiDlgWallStyleBrowser>(&owner, drawing(), style);
    ASSERT_TRUE(browser->create());
    ASSERT_NE(browser->frame(), nullptr);
    tree = dynamic_cast<QorUiWallStyleBrowserTree*>(pane(0));
    ASSERT_NE(tree, nullptr);
  }
  void TearDown() override
  {
    browser.reset();
    emptyClipboard();
    QorUiDocWallStyleCompFixture::TearDown();
  }
  CView* pane(int index) const { return browser->frame()->splitter().getPaneView(index); }
  Doc& document() { return browser->document(); }
  /// The tree's item of the text under the parent; null when none.
  HTREEITEM child(HTREEITEM parent, const std::string& text) const
  {
    CTreeCtrl& items = tree->GetTreeCtrl();
    for (HTREEITEM item = items.GetChildItem(parent); item; item = items.GetNextSiblingItem(item))
      if (items.GetItemText(item).str() == text)
        return item;
    return nullptr;
  }
  HTREEITEM drawingItem() const { return tree->GetTreeCtrl().GetRootItem(); }
  /// The clipboard's data as "style:positions" per record; "none" without data.
  std::string copied()
  {
    const auto bytes = qorClipboardBlock(qorWallStyleCompClipFormat());
    Array data;
    if (!bytes || !data.read(bytes->data(), bytes->size()))
      return "none";
    std::string said;
    for (int i = 0; i < data.count(); ++i) {
      const QorUiWallStyleCompDropData& record = data.at(i);
      EXPECT_EQ(record.itemKind(), QorUiWallStyleCompDropData::kComponents);
      EXPECT_EQ(record.drawing, drawing());
      said += record.styleName + ":";
      for (const int position : record.positions)
        said += std::to_string(position);
      said += " ";
    }
    return said;
  }

  std::unique_ptr<QorUiDlgWallStyleBrowser> browser;
  QorUiWallStyleBrowserTree* tree = nullptr;
};

TEST_F(WallStyleBrowserCopy, AStyleItemCopiesEveryComponentOfItsStyle)
{
  HTREEITEM layers = child(drawingItem(), "Layers");
  ASSERT_NE(layers, nullptr);
  EXPECT_TRUE(document().copyComponents(tree, 1, reinterpret_cast<LPARAM>(layers)));
  EXPECT_EQ(copied(), "Layers:012 ");
}

TEST_F(WallStyleBrowserCopy, AComponentItemCopiesItsOwnPositionOfItsParentsStyle)
{
  HTREEITEM layers = child(drawingItem(), "Layers");
  ASSERT_NE(layers, nullptr);
  HTREEITEM q = child(layers, "Q");
  ASSERT_NE(q, nullptr);
  // The tree's selection serves when no item is given.
  tree->GetTreeCtrl().SelectItem(q);
  EXPECT_TRUE(document().copyComponents(tree, 1, 0));
  EXPECT_EQ(copied(), "Layers:1 ");
}

TEST_F(WallStyleBrowserCopy, ADrawingItemCopiesNothing)
{
  EXPECT_FALSE(document().copyComponents(tree, 1, reinterpret_cast<LPARAM>(drawingItem())));
  EXPECT_EQ(copied(), "none");
}

TEST_F(WallStyleBrowserCopy, AStyleListRowCopiesEveryComponentOfItsStyle)
{
  auto* list = dynamic_cast<QorUiWallStyleListView*>(pane(1));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(document().copyComponents(list, 1, 0)) << "no row selected";
  EXPECT_EQ(copied(), "none");
  CListCtrl& rows = list->GetListCtrl();
  int layers = -1;
  for (int i = 0; i < rows.GetItemCount(); ++i)
    if (rows.GetItemText(i, 0).str() == "Layers")
      layers = i;
  ASSERT_GE(layers, 0);
  rows.SetItemState(layers, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_TRUE(document().copyComponents(list, 1, 0));
  EXPECT_EQ(copied(), "Layers:012 ");
}

TEST_F(WallStyleBrowserCopy, TheGridCopiesTheComponentGivenOrTheCurrentOne)
{
  document().setCurrentComponent(nullptr, 2, false);
  auto* grid =
      qorTestCreateView<QorUiWallStyleCompGridView>(owner, document(), RECT{0, 0, 300, 200});
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(document().copyComponents(grid, 1, 1));
  EXPECT_EQ(copied(), "Layers:1 ");
  EXPECT_TRUE(document().copyComponents(grid, 1, -1));
  EXPECT_EQ(copied(), "Layers:2 ");
  grid->DestroyWindow();
}

} // namespace
