// QorUiFvMessageTest.cpp - the message pane shows the last text the
// document sent it, whatever other hints come between.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiFvMessage.h"

namespace {

// Lets the document choose the notices that the message view in pane 2 shows, and reads them back
// from the view's kText control. The first test selects two tree nodes in turn, then sends two
// unrelated hints and expects the second notice to stand. The second test shows the view directly
// and compares the control's rectangle before and after the pane grows. Document, grid and panes
// come from the base fixture.
class QorUiFvMessageTest : public QorUiDocGaPanesTest {
protected:
  std::string shown() const
  {
    return ::IsWindow(pane(2)->m_hWnd) ? pane(2)->GetDlgItemText(QorUiFvMessage::kText)
                                       : "(no pane)";
  }
};

TEST_F(QorUiFvMessageTest, TheLastNoticeShowsAndOtherHintsLeaveIt)
{
  ASSERT_EQ(doc.selectGrid(&sender, &grid()), 0);
  auto empty = std::make_unique<QorGeNgCellAssignment>();
  // Taken before the move, since the grid owns the cell afterwards and the unique_ptr no longer
  // gives its address.
  QorGeNgCellAssignment* emptyCell = empty.get();
  ASSERT_EQ(grid().addCellAssignment(std::move(empty)), Kymo::eOk);
  ASSERT_EQ(doc.selectTreeNode(&sender, emptyCell), 0);
  ASSERT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvMessage)));
  EXPECT_EQ(shown(), qorEdifexText(3643));

  // Kept to compare after the next selection, which must reuse this view and not put another in
  // the pane.
  CView* messages = pane(2);
  QorGeNgCellAssignment* gridCell = doc.addCellWithNestedGrid(&sender, &grid(), 0);
  ASSERT_NE(gridCell, nullptr);
  ASSERT_EQ(doc.selectTreeNode(&sender, gridCell), 0);
  EXPECT_EQ(pane(2), messages) << "the pane keeps its message view";
  EXPECT_EQ(shown(), qorEdifexText(3642, doc.displayName(gridCell->nestedGrid())))
      << "only the second text";

  doc.UpdateAllViews(nullptr, QorUiDocGaCompBase::kHintViewKept, messages);
  QorUiDocGaCompBase::CNameChange rename;
  // Named locals, because the hint carries pointers to the strings and they must live through
  // UpdateAllViews.
  const std::string oldName = "A", newName = "B";
  rename.oldName = &oldName;
  rename.newName = &newName;
  doc.UpdateAllViews(nullptr, QorUiDocGaCompBase::kHintDivisionRenamed, &rename);
  EXPECT_EQ(shown(), qorEdifexText(3642, doc.displayName(gridCell->nestedGrid())));
}

TEST_F(QorUiFvMessageTest, TheTextFillsThePaneAsItGrows)
{
  ASSERT_TRUE(doc.showView(QorUiDocGaCompBase::kViewMessage, 2));
  roomForTheLowerPane();
  CWnd* text = pane(2)->GetDlgItem(QorUiFvMessage::kText);
  ASSERT_NE(text, nullptr);
  const auto inPane = [&] {
    RECT rect;
    text->GetWindowRect(&rect);
    pane(2)->ScreenToClient(&rect);
    return rect;
  };
  const RECT before = inPane();
  RECT size;
  pane(2)->GetClientRect(&size);
  // The client size is passed as the window size, so the control grows by exactly 40 and 30 only
  // if the pane has no border. The two amounts differ so that swapped axes would show.
  pane(2)->MoveWindow(0, 0, size.right + 40, size.bottom + 30);
  const RECT after = inPane();
  EXPECT_EQ(after.left - before.left, 0);
  EXPECT_EQ(after.top - before.top, 0);
  EXPECT_EQ((after.right - after.left) - (before.right - before.left), 40);
  EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), 30);
}

} // namespace
