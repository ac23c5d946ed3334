// QorUiTreeGaCompDropKeepsChoiceTest.cpp - a division dragged by the user onto
// a grid of the tree: the grid it nests appears below that grid, and the item
// the user had chosen stays chosen.
#include <gtest/gtest.h>

#include "QorUiGaCompShownFixture.h"

namespace {

/// The tree in the left pane and the division list below it, shown.
class QorUiTreeGaCompDivisionDragTest : public QorUiTreeGaCompFixture {
protected:
  void SetUp() override
  {
    QorUiTreeGaCompFixture::SetUp();
    makeTree();
    ASSERT_TRUE(doc.showView(kQorGaCompDivision, 2));
    divisions = dynamic_cast<QorUiFvElementList*>(pane(2));
    ASSERT_NE(divisions, nullptr);
    divisions->kind = kQorGaCompDivision;
    ASSERT_TRUE(doc.fillElementList(kQorGaCompDivision, *divisions));
    divisions->selection = {0};
  }
  /// From the middle of the list to the middle of the top grid's label.
  void dragOntoTopGrid()
  {
    RECT from{};
    divisions->GetWindowRect(&from);
    POINT to = middleOf(tree->rootItem());
    ::ClientToScreen(tree->m_hWnd, &to);
    const POINT start{(from.right - from.left) / 2, (from.bottom - from.top) / 2};
    ASSERT_TRUE(act({"window", "Editor"}));
    ASSERT_TRUE(act({"drag", std::to_string(divisions->GetDlgCtrlID()),
                     std::to_string(start.x) + "," + std::to_string(start.y),
                     std::to_string(to.x - from.left) + "," + std::to_string(to.y - from.top)}));
  }
  QorUiFvElementList* divisions = nullptr;
};

TEST_F(QorUiTreeGaCompDivisionDragTest, TheNestedGridAppearsAndTheChoiceStays)
{
  const HTREEITEM chosen = control().GetSelectedItem();
  ASSERT_NE(chosen, nullptr);
  const int cells = grid().cellAssignmentCount();
  dragOntoTopGrid();
  ASSERT_EQ(grid().cellAssignmentCount(), cells + 1);
  QorGeNestedGridDef* made = grid().cellAssignmentAt(cells)->nestedGrid();
  ASSERT_NE(made, nullptr);
  const HTREEITEM shown = tree->findItemByData(DWORD_PTR(made), tree->rootItem());
  ASSERT_NE(shown, nullptr) << "the nested grid has its item";
  EXPECT_EQ(control().GetParentItem(shown), tree->rootItem());
  EXPECT_TRUE(control().GetItemState(tree->rootItem(), TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(control().GetSelectedItem(), chosen) << "the drop does not pick the new grid";
}

} // namespace
