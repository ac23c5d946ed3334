// QorUiFvGridDefinitionEditorFixture.h - the grid-definition editor shown in
// the component editor's first pane, its tree's lines found, picked and read
// as the user sees them.
#pragma once
#include <string>
#include <vector>

#include "QorUiFvGridDefinitionEditor.h"
#include "QorUiFvPaneFixture.h"

namespace {

using GridEditor = QorUiFvGridDefinitionEditor;
using Rows = QorUiGaCompAssignments;

class QorUiFvGridDefinitionPaneTest : public QorUiFvPaneTest {
protected:
  GridEditor* show()
  {
    doc.selectGrid(&sender, &grid());
    splitter.setRowSize(1, 300, 10);
    splitter.RecalcLayout();
    auto* editor = dynamic_cast<GridEditor*>(pane(1));
    EXPECT_NE(editor, nullptr);
    return editor;
  }
  bool paneEnabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(pane(1)->m_hWnd, id)); }
  /// The tree's line of the object's row; -1 when it has none.
  int lineOf(GridEditor& editor, const QorImpObj* object)
  {
    return editor.tree().findRow(
        editor.assignments().getItemPtr(editor.assignments().rowOf(object)));
  }
  void selectLine(GridEditor& editor, const QorImpObj* object)
  {
    const int line = lineOf(editor, object);
    ASSERT_GE(line, 0);
    act({"select", std::to_string(GridEditor::kTree), "#" + std::to_string(line)});
  }
  /// The object of the only selected row; null for none or several.
  QorImpObj* selected(GridEditor& editor)
  {
    Rows& rows = editor.assignments();
    const int first = rows.getNextItem(-1, kCatNextSelected);
    if (first < 0 || rows.getNextItem(first, kCatNextSelected) >= 0)
      return nullptr;
    return Rows::rowObject(*rows.getItemPtr(first));
  }
  /// The editor of a cell of the selected row, opened from the keyboard.
  void openCell(int column)
  {
    for (int i = 0; i < column; ++i)
      act({"key", "Right"});
    act({"key", "Space"});
  }
  std::string shown(GridEditor& editor, const QorImpObj* object, int column)
  {
    return std::string(editor.tree().GetItemText(lineOf(editor, object), column));
  }
  /// A new cell by its button; its row is then picked in the tree, which
  /// takes the keyboard.
  QorGeNgCellAssignment* newCell(GridEditor& editor)
  {
    const int before = grid().cellAssignmentCount();
    click(GridEditor::kNewCellButton);
    EXPECT_EQ(grid().cellAssignmentCount(), before + 1);
    QorGeNgCellAssignment* cell = grid().cellAssignmentAt(grid().cellAssignmentCount() - 1);
    selectLine(editor, cell);
    return cell;
  }
  /// Three new cells; the first and the last are selected with the default
  /// cell, and the delete button follows.
  std::vector<QorGeNgCellAssignment*> threeCellsOuterSelected(GridEditor& editor)
  {
    std::vector<QorGeNgCellAssignment*> cells;
    for (int i = 0; i < 3; ++i)
      cells.push_back(newCell(editor));
    Rows& rows = editor.assignments();
    rows.selectByIndex(rows.rowOf(cells[0]), true);
    rows.selectByIndex(rows.rowOf(cells[2]), false);
    rows.selectByIndex(rows.rowOf(&defaultCell()), false);
    editor.updateDeleteButton(true);
    return cells;
  }
};

} // namespace
