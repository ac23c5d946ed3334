// QorUiGaCompShownFixture.h - the component editor shown and driven as the
// user drives it, and its tree in the left pane, made as the host makes it,
// with the look-ups the tree's tests share.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "KyWinCommCtrl.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiTreeGridAssemblyComponents.h"

namespace {

/// The editor on screen; every driver action must succeed.
class QorUiGaCompShownTest : public QorUiDocGaPanesTest {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    host.ShowWindow(SW_SHOW);
    splitter.MoveWindow(0, 0, 600, 400);
    failedBefore = KyWinDriver::instance().failures();
  }
  void TearDown() override
  {
    EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore) << last;
    QorUiDocGaPanesTest::TearDown();
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    const bool done = KyWinDriver::instance().perform(action, output, last);
    EXPECT_TRUE(done) << last;
    return done;
  }
  int failedBefore = 0;
  std::string last;
};

class QorUiTreeGaCompFixture : public QorUiGaCompShownTest {
protected:
  using Tree = QorUiTreeGridAssemblyComponents;
  /// The tree in pane 0, filled at once.
  Tree& makeTree()
  {
    EXPECT_TRUE(splitter.createPaneView(0, RUNTIME_CLASS(QorUiTreeGridAssemblyComponents), 200, 0,
                                        nullptr));
    splitter.RecalcLayout();
    tree = dynamic_cast<Tree*>(pane(0));
    EXPECT_NE(tree, nullptr);
    return *tree;
  }
  CTreeCtrl& control() const { return tree->GetTreeCtrl(); }
  /// A grid's own item or a group's, the groups searched after the grids.
  HTREEITEM itemOf(DWORD_PTR data) const
  {
    if (HTREEITEM grid = tree->findItemByData(data, tree->rootItem()))
      return grid;
    return tree->findItemByData(data, control().GetNextSiblingItem(tree->rootItem()));
  }
  std::string label(HTREEITEM item) const { return item ? control().GetItemText(item).str() : ""; }
  int imageOf(HTREEITEM item) const
  {
    TVITEM shown;
    shown.hItem = item;
    shown.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    shown.iImage = shown.iSelectedImage = -1;
    EXPECT_TRUE(control().GetItem(&shown));
    EXPECT_EQ(shown.iImage, shown.iSelectedImage) << "one image, chosen or not";
    return shown.iImage;
  }
  /// The middle of an item's label, in the tree's client coordinates.
  POINT middleOf(HTREEITEM item) const
  {
    RECT r;
    std::memcpy(static_cast<void*>(&r), &item, sizeof item);
    EXPECT_TRUE(::SendMessage(tree->m_hWnd, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  /// A nested grid in a new cell of the top grid, as the editor's menu makes one.
  QorGeNestedGridDef* addNestedGrid()
  {
    QorGeNgCellAssignment* cell = doc.addCellWithNestedGrid(&sender, &grid(), 0);
    return cell ? cell->nestedGrid() : nullptr;
  }
  Tree* tree = nullptr;
};

} // namespace
