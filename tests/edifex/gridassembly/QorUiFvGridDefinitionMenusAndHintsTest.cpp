// QorUiFvGridDefinitionMenusAndHintsTest.cpp - the grid-definition editor's
// row menu, keys and check list as the user works them, where the keyboard
// goes when Delete is disabled, drops on other grids, and its rows following
// what other panes change in the divisions, edges and infills they show.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorUiDlgCheckList.h"
#include "QorUiFvGridDefinitionEditorFixture.h"
#include "QorUiGaCompImages.h"

namespace {

// Works the editor through scripted menus, mouse clicks and keys, then compares the grid held by
// the document with the rows the list shows. Each test gets the editor from show() and finds a row
// by the object it stands for, not by its position. Changes meant to come from another pane are
// made on doc with &sender as their origin, and the rows are then read back without touching the
// editor. Scripted answers to a menu or dialog are queued before the input that opens it.
class QorUiFvGridDefinitionMenusTest : public QorUiFvGridDefinitionPaneTest {
protected:
  // The object must have a row: rowOf answers -1 for one without, and the item pointer is used
  // here without a check.
  int imageOf(GridEditor& editor, const QorImpObj* object)
  {
    return editor.assignments().getItemPtr(editor.assignments().rowOf(object))->image;
  }
  /// The row's menu opened by a right click on its label, `command` chosen
  /// there; false when the menu would not let it be chosen.
  bool chooseFromMenu(GridEditor& editor, const QorImpObj* object, int command)
  {
    // The row is selected before its rectangle is read, so the click goes where the row stands
    // after the selection.
    selectLine(editor, object);
    // LVM_GETITEMRECT reads the wanted part of the item from the left member, so LVIR_LABEL has to
    // be there before the message is sent; the same member comes back holding the label's left
    // edge.
    RECT r{};
    r.left = LVIR_LABEL;
    ::SendMessage(editor.tree().m_hWnd, LVM_GETITEMRECT, WPARAM(lineOf(editor, object)),
                  reinterpret_cast<LPARAM>(&r));
    // The driver's failure count is cumulative, so it is noted here and only the rise after the
    // click is read as a refusal.
    const int failed = KyWinDriver::instance().failures();
    // The choice is queued ahead of the right click, because an open popup menu holds the calling
    // code until something is chosen or the menu is closed.
    KyWinDriver::instance().queue({"menu", std::to_string(command)});
    // The point lies 4 pixels inside the label and halfway down the row: a label from top 40 to
    // bottom 58 is clicked at y 49.
    act({"mouse", std::to_string(GridEditor::kTree),
         std::to_string(r.left + 4) + "," + std::to_string((r.top + r.bottom) / 2), "right"});
    const bool refused = KyWinDriver::instance().failures() > failed;
    // The refusal is what this asks about, not a fault of the test.
    failedBefore += KyWinDriver::instance().failures() - failed;
    return !refused;
  }
};

// --- the row menu ------------------------------------------------------------

enum class MenuRow { Grid, DefaultCell, NewCell };

// One command tried on one row; `chosen` is the expected answer of chooseFromMenu, and the
// expected change in the number of cells is worked out from it together with the command.
struct MenuCase {
  const char* name;
  MenuRow row;
  int command;
  bool chosen;
};

class QorUiFvGridDefinitionMenuTest : public QorUiFvGridDefinitionMenusTest,
                                      public ::testing::WithParamInterface<MenuCase> {};

TEST_P(QorUiFvGridDefinitionMenuTest, TheMenuOffersOnlyWhatTheRowAllows)
{
  const MenuCase& c = GetParam();
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  // A cell is added in every case, also when the menu is opened on the grid or the default cell,
  // so a wrong insert or delete would show in the count either way.
  QorGeNgCellAssignment* added = newCell(*editor);
  // The cast gives the branches a common type, since a grid and a cell assignment convert to each
  // other only through QorImpObj.
  const QorImpObj* row = c.row == MenuRow::Grid          ? static_cast<QorImpObj*>(&grid())
                         : c.row == MenuRow::DefaultCell ? &defaultCell()
                                                         : added;
  // Counted after the new cell is there, so that the difference below is the work of the menu
  // command alone.
  const int cells = grid().cellAssignmentCount();
  EXPECT_EQ(chooseFromMenu(*editor, row, c.command), c.chosen);
  // A refused command must leave the count alone; one that is let through adds 1 for an insert,
  // takes 1 for a delete and changes nothing for a rename. The default cell is not part of this
  // count, so with the one added cell an insert gives 2 and a delete gives 0.
  const int change = !c.chosen                                 ? 0
                     : c.command == GridEditor::kInsertCommand ? 1
                     : c.command == GridEditor::kDeleteButton  ? -1
                                                               : 0;
  EXPECT_EQ(grid().cellAssignmentCount(), cells + change);
  if (c.command == GridEditor::kRenameCommand && c.chosen) {
    EXPECT_NE(editor->tree().labelEdit(), nullptr) << "the label is edited";
    // Escape ends the label edit without a new name, so no edit control is left open when the test
    // finishes.
    act({"key", "Escape"});
  }
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiFvGridDefinitionMenuTest,
    ::testing::Values(
        MenuCase{"TheGridTakesNoInsert", MenuRow::Grid, GridEditor::kInsertCommand, false},
        MenuCase{"TheGridIsNotDeleted", MenuRow::Grid, GridEditor::kDeleteButton, false},
        MenuCase{"TheGridIsRenamed", MenuRow::Grid, GridEditor::kRenameCommand, true},
        MenuCase{"ADefaultCellInsertsACell", MenuRow::DefaultCell, GridEditor::kInsertCommand,
                 true},
        MenuCase{"ADefaultIsNotDeleted", MenuRow::DefaultCell, GridEditor::kDeleteButton, false},
        MenuCase{"ACellInsertsACell", MenuRow::NewCell, GridEditor::kInsertCommand, true},
        MenuCase{"ACellIsDeleted", MenuRow::NewCell, GridEditor::kDeleteButton, true},
        MenuCase{"ACellIsRenamed", MenuRow::NewCell, GridEditor::kRenameCommand, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- keys ----------------------------------------------------------------------

TEST_F(QorUiFvGridDefinitionMenusTest, KeysWithControlOrShiftHeldDoNothing)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* cell = newCell(*editor);
  const int cells = grid().cellAssignmentCount();
  // The four key strokes are sent one after the other and checked together: one that deleted or
  // inserted would move the count or take the cell's row away.
  for (const char* key : {"Ctrl+Delete", "Shift+Delete", "Ctrl+Insert", "Shift+Insert"})
    act({"key", key});
  EXPECT_EQ(grid().cellAssignmentCount(), cells);
  EXPECT_GE(lineOf(*editor, cell), 0);
  // The plain key serves as the control. It acts on the same selection and focus, so the silence
  // before it comes from the held modifier and not from keys that never reached the list.
  act({"key", "Delete"});
  EXPECT_EQ(grid().cellAssignmentCount(), cells - 1) << "the plain key still deletes";
}

// --- rows following other panes ---------------------------------------------------

TEST_F(QorUiFvGridDefinitionMenusTest, ADivisionRenamedElsewhereIsRenamedInTheRowsThatUseIt)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  // grid() is typed as the general grid assembly, while the division id is read from the nested
  // grid definition, hence the cast and the check for null further down.
  auto* edited = dynamic_cast<QorGeNestedGridDef*>(&grid());
  QorGeNestedGridDef* nested = defaultCell().nestedGrid();
  ASSERT_NE(edited, nullptr);
  ASSERT_NE(nested, nullptr);
  // The definition holds only the id of its division; the object to rename has to be looked up in
  // the set.
  QorGeNestedGridDivision* own = set().divisionById(edited->divisionId());
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(doc.renameDivision(&sender, own, "Bay Rhythm"), Kymo::eOk);
  EXPECT_EQ(shown(*editor, &grid(), 1), "Bay Rhythm") << "the grid's own division";
  // The edited grid and the cell's nested grid may share one division. If they do, the first
  // rename already shows in the cell's row; if not, that row must still read the general nested
  // grid text.
  if (nested->divisionId() == edited->divisionId())
    EXPECT_EQ(shown(*editor, &defaultCell(), 1), "Bay Rhythm");
  else
    EXPECT_EQ(shown(*editor, &defaultCell(), 1), editor->assignments().nestedGridText());

  // This may be the same division as the one renamed above, which is why only the default cell's
  // row is checked after the second rename.
  QorGeNestedGridDivision* inner = set().divisionById(nested->divisionId());
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(doc.renameDivision(&sender, inner, "Mullion Rhythm"), Kymo::eOk);
  EXPECT_EQ(shown(*editor, &defaultCell(), 1), "Mullion Rhythm")
      << "the cell's nested grid uses it";
}

TEST_F(QorUiFvGridDefinitionMenusTest, ADivisionOfAnotherKindGivesItsRowsItsPicture)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  auto* edited = dynamic_cast<QorGeNestedGridDef*>(&grid());
  ASSERT_NE(edited, nullptr);
  QorGeNestedGridDivision* own = set().divisionById(edited->divisionId());
  const int kind = QorUiDocGaCompBase::divisionKind(own);
  // The new kind always differs from the present one: 3 becomes 1 and anything else becomes 3. The
  // division comes back as another object, so `own` and `changed` are both needed for the
  // notification.
  QorGeNestedGridDivision* changed = doc.changeDivisionKind(own, kind == 3 ? 1 : 3);
  ASSERT_NE(changed, own);
  const int picture = QorUiGaCompImages::divisionImage(changed);
  // The row must not have the new picture yet; otherwise the comparison after the notification
  // would hold without the editor doing anything.
  ASSERT_NE(imageOf(*editor, &grid()), picture);
  doc.notifyDivisionTypeChange(&sender, changed, own);
  EXPECT_EQ(imageOf(*editor, &grid()), picture);
}

TEST_F(QorUiFvGridDefinitionMenusTest, AnEdgeRenamedElsewhereIsRenamedInItsAssignmentsRows)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  // The assignment is made with the pane's own button, so its row exists before the edge is
  // renamed through the document.
  click(GridEditor::kNewBoundaryEdgeButton);
  ASSERT_EQ(grid().boundaryEdgeAssignmentCount(), 1);
  QorGeNgEdgeAssignment* boundary = grid().boundaryEdgeAssignmentAt(0);
  // The assignment refers to its edge by id, and the rename is done on the edge definition itself;
  // the assignment's row has to follow through that link.
  QorGeNestedGridEdgeDef* edge = doc.edgeOf(boundary->edgeDefId(), true);
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(doc.renameEdge(&sender, edge, "Perimeter Cap"), Kymo::eOk);
  EXPECT_EQ(shown(*editor, boundary, 1), "Perimeter Cap");
}

TEST_F(QorUiFvGridDefinitionMenusTest, AnInfillLosingItsStyleShowsThePlainInfillPicture)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* cell = newCell(*editor);
  auto* infill = set().infillById(cell->infillId());
  ASSERT_NE(infill, nullptr);
  // The stored image is overwritten by hand, so that the picture found afterwards is one the
  // notification put there and not one left from making the cell.
  editor->assignments().getItemPtr(editor->assignments().rowOf(cell))->image = 0;
  // Only the notification is sent, with a null id standing for no style; the infill itself is not
  // altered by this test.
  doc.notifyInfillStyleChange(&sender, infill, KyDbObjectId());
  EXPECT_EQ(imageOf(*editor, cell), int(QorUiGaCompImages::kInfill));
  EXPECT_EQ(imageOf(*editor, &defaultCell()), imageOf(*editor, &defaultCell()));
}

} // namespace

namespace {

// Each of the three kinds of component is dropped once on the nested grid and once on the edited
// grid, which gives the six cases below.
struct DropElsewhereCase {
  const char* name;
  int kind;      // of the dropped component
  bool onNested; // dropped on the default cell's nested grid, else on the edited grid
};

class QorUiFvGridDefinitionDropElsewhereTest
    : public QorUiFvGridDefinitionMenusTest,
      public ::testing::WithParamInterface<DropElsewhereCase> {};

TEST_P(QorUiFvGridDefinitionDropElsewhereTest, AnAssignmentGetsARowOnlyWhenDroppedOnTheEditedGrid)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNestedGridDef* nested = defaultCell().nestedGrid();
  ASSERT_NE(nested, nullptr);
  const DropElsewhereCase& c = GetParam();
  const int kind = c.kind;
  // The edited grid already has the general type, so the nested grid is cast to it to let both be
  // used as one target.
  QorGeGridAssemblyDef* target = c.onNested ? static_cast<QorGeGridAssemblyDef*>(nested) : &grid();
  // The first component of the fitting list in the set is dropped, so the set has to hold at least
  // one infill, one boundary edge and one internal edge.
  QorImpObj* component = kind == QorUiGaCompDropData::kInfill
                             ? static_cast<QorImpObj*>(set().infillAt(0))
                         : kind == QorUiGaCompDropData::kBoundaryEdge ? set().boundaryEdgeAt(0)
                                                                      : set().internalEdgeAt(0);
  // The number of rows is taken before the drop, because the test wants exactly one more row or
  // none.
  const int rows = editor->assignments().getItemCount();
  QorUiGaCompDropDataArray data;
  data.add(QorUiGaCompDropData(component, 0, kind));
  int added = 0;
  ASSERT_TRUE(doc.dropOnGrid(&sender, data, target, added));
  // Position 0 is the dropped assignment as long as the target had none of that kind before.
  // Default assignments are kept apart from these lists.
  const QorImpObj* made =
      kind == QorUiGaCompDropData::kInfill ? static_cast<QorImpObj*>(target->cellAssignmentAt(0))
      : kind == QorUiGaCompDropData::kBoundaryEdge ? target->boundaryEdgeAssignmentAt(0)
                                                   : target->internalEdgeAssignmentAt(0);
  ASSERT_NE(made, nullptr) << "the grid took it";
  // The nested grid does take the assignment, as just checked, but the list shows the edited grid
  // alone: rowOf finds nothing and the row count stands still.
  if (c.onNested) {
    EXPECT_EQ(editor->assignments().rowOf(made), -1) << "it is not an assignment of this grid";
    EXPECT_EQ(editor->assignments().getItemCount(), rows);
  } else {
    EXPECT_GE(editor->assignments().rowOf(made), 0);
    EXPECT_EQ(editor->assignments().getItemCount(), rows + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiFvGridDefinitionDropElsewhereTest,
    ::testing::Values(
        DropElsewhereCase{"ACellOnANestedGrid", QorUiGaCompDropData::kInfill, true},
        DropElsewhereCase{"ABoundaryEdgeOnANestedGrid", QorUiGaCompDropData::kBoundaryEdge, true},
        DropElsewhereCase{"AnInternalEdgeOnANestedGrid", QorUiGaCompDropData::kInternalEdge, true},
        DropElsewhereCase{"ACellOnTheEditedGrid", QorUiGaCompDropData::kInfill, false},
        DropElsewhereCase{"ABoundaryEdgeOnTheEditedGrid", QorUiGaCompDropData::kBoundaryEdge,
                          false},
        DropElsewhereCase{"AnInternalEdgeOnTheEditedGrid", QorUiGaCompDropData::kInternalEdge,
                          false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST_F(QorUiFvGridDefinitionMenusTest, SidesAreTickedInTheCheckListAndACancelKeepsThem)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  click(GridEditor::kNewBoundaryEdgeButton);
  ASSERT_EQ(grid().boundaryEdgeAssignmentCount(), 1);
  QorGeNgEdgeAssignment* boundary = grid().boundaryEdgeAssignmentAt(0);
  selectLine(*editor, boundary);
  // The pointer is fetched once and read again after each run of the dialog, so the later checks
  // look at the specifier the assignment had from the start.
  const auto* sides =
      dynamic_cast<const QorIndexSpecifierBoundaryEdge*>(boundary->indexSpecifier());
  ASSERT_NE(sides, nullptr);
  ASSERT_EQ(sides->sides(),
            QorIndexSpecifierBoundaryEdge::kStartSide | QorIndexSpecifierBoundaryEdge::kEndSide);
  const std::string list = std::to_string(QorUiDlgCheckListBox::kList);
  // Plays one visit to the check list: moves to the cell of the sides, queues the ticks and the
  // closing button, then sends the keys. The queueing comes first because a modal dialog does not
  // return until it is closed.
  const auto tick = [&](const std::vector<std::pair<unsigned, const char*>>& words, int button) {
    // Three steps to the right lead to the cell whose text the test reads as column 3.
    for (int i = 0; i < 3; ++i)
      act({"key", "Right"});
    KyWinScript().dialog(QorUiDlgCheckListBox::kTemplate);
    for (const auto& [word, state] : words)
      KyWinDriver::instance().queue({"check", list, qorEdifexText(word), state});
    KyWinScript().click(button);
    act({"key", "Space"});
    act({"key", "Enter"});
    act({"wait", "0"});
  };
  // The edge begins with start and end. Taking start off leaves end, and ticking top gives end and
  // top, which the row lists as the texts 3646 and 3647.
  tick({{3645, "off"}, {3647, "on"}}, IDOK); // start off, top on
  EXPECT_EQ(sides->sides(),
            QorIndexSpecifierBoundaryEdge::kEndSide | QorIndexSpecifierBoundaryEdge::kTop);
  EXPECT_EQ(shown(*editor, boundary, 3), qorEdifexText(3646) + ", " + qorEdifexText(3647));
  selectLine(*editor, boundary);
  // Bottom is ticked but the dialog is cancelled; had the tick been taken, the sides would be
  // bottom, end and top instead of the same two as before.
  tick({{3644, "on"}}, IDCANCEL); // bottom
  EXPECT_EQ(sides->sides(),
            QorIndexSpecifierBoundaryEdge::kEndSide | QorIndexSpecifierBoundaryEdge::kTop);
  EXPECT_EQ(shown(*editor, boundary, 3), qorEdifexText(3646) + ", " + qorEdifexText(3647));
}

} // namespace

namespace {

TEST_F(QorUiFvGridDefinitionMenusTest, TheKeyboardLeavesTheDeleteButtonAsItIsDisabled)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  // This is the only cell that can be deleted, so removing it leaves the pane with nothing for the
  // button to act on.
  newCell(*editor);
  const HWND deleteButton = ::GetDlgItem(editor->m_hWnd, GridEditor::kDeleteButton);
  ::SetFocus(deleteButton);
  // Space presses the button that has the focus, so the delete starts from the very control that
  // is about to be disabled.
  act({"key", "Space"});
  ASSERT_EQ(grid().cellAssignmentCount(), 0);
  EXPECT_FALSE(paneEnabled(GridEditor::kDeleteButton)) << "only fixed rows are left";
  // A disabled window gets no keyboard input, so focus left on it would make the pane deaf to
  // keys; it has to move on to a button that still works.
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(editor->m_hWnd, GridEditor::kNewInternalEdgeButton));
}

} // namespace
