// QorUiFvGridDefinitionEditorTest.cpp - the grid-definition editor as the
// user drives it: rows selected, buttons and keys that add, delete and
// rename, cells edited in place (the specifier type, a typed index list,
// places ticked in the check list, the grid's division), and the rows
// following what other views change.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorCategoryEditors.h"
#include "QorGeCustomGrid.h"
#include "QorGeIndexSpecifier.h"
#include "QorUiDlgCheckList.h"
#include "QorUiFvGridDefinitionEditorFixture.h"
#include "QorUiGaCompServices.h"

namespace {

class QorUiFvGridDefinitionEditorTest : public QorUiFvGridDefinitionPaneTest {};

TEST_F(QorUiFvGridDefinitionEditorTest, TheGridAndItsDefaultsCannotBeDeleted)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(grid().cellAssignmentCount(), 0) << "the style's grid has only its defaults";
  EXPECT_EQ(editor->grid(), &grid());
  EXPECT_EQ(selected(*editor), &grid()) << "the grid's row is selected first";
  EXPECT_EQ(shown(*editor, &grid(), 0), doc.displayName(&grid()));
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvDivisionParameterEditor)))
      << "the grid's division is edited below";
  EXPECT_FALSE(paneEnabled(GridEditor::kDeleteButton));
  selectLine(*editor, &defaultCell());
  EXPECT_EQ(selected(*editor), &defaultCell());
  EXPECT_FALSE(paneEnabled(GridEditor::kDeleteButton));
  // The key is a second way to delete, beside the disabled button, so it is tried as well; the
  // default cell must stay in the grid and keep its line.
  act({"key", "Delete"});
  EXPECT_EQ(grid().defaultCellAssignment(), &defaultCell());
  EXPECT_GE(lineOf(*editor, &defaultCell()), 0);
}

TEST_F(QorUiFvGridDefinitionEditorTest, EachNewButtonAddsAnAssignmentOfItsKindAndSelectsIt)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* cell = newCell(*editor);
  EXPECT_EQ(selected(*editor), cell);
  EXPECT_EQ(cell->name(), qorEdifexText(3778));
  EXPECT_TRUE(paneEnabled(GridEditor::kDeleteButton));
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvInfillParameterEditor)));
  EXPECT_EQ(shown(*editor, cell, 2), qorEdifexText(3650)) << "first and last cells by place";

  // The edge categories start closed, so adding an edge also has to open its category: without
  // that the new row would have no line to show or select.
  click(GridEditor::kNewBoundaryEdgeButton);
  ASSERT_EQ(grid().boundaryEdgeAssignmentCount(), 1);
  QorGeNgEdgeAssignment* boundary = grid().boundaryEdgeAssignmentAt(0);
  EXPECT_EQ(selected(*editor), boundary);
  EXPECT_GE(lineOf(*editor, boundary), 0) << "its category opened to show it";
  EXPECT_EQ(shown(*editor, boundary, 3), qorEdifexText(3645) + ", " + qorEdifexText(3646));
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvEdgeParameterEditor)));

  click(GridEditor::kNewInternalEdgeButton);
  ASSERT_EQ(grid().internalEdgeAssignmentCount(), 1);
  EXPECT_EQ(selected(*editor), grid().internalEdgeAssignmentAt(0));
}

TEST_F(QorUiFvGridDefinitionEditorTest, InsertAddsToTheRowsCategoryAndDeleteRemovesIt)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  selectLine(*editor, &defaultCell());
  // Insert copies the selected row's assignment. The default cell holds a nested grid, so the new
  // cell must hold one too, whereas a cell made by the button starts with an infill.
  act({"key", "Insert"});
  ASSERT_EQ(grid().cellAssignmentCount(), 1);
  QorGeNgCellAssignment* cell = grid().cellAssignmentAt(0);
  EXPECT_EQ(cell->nestedGrid() != nullptr, true) << "a copy of the selected cell";
  EXPECT_EQ(selected(*editor), cell);
  act({"key", "Delete"});
  EXPECT_EQ(grid().cellAssignmentCount(), 0);
  // After the deletion the pointer is only a key to look up, and -1 says that no row is left for
  // it.
  EXPECT_EQ(editor->assignments().rowOf(cell), -1);
}

TEST_F(QorUiFvGridDefinitionEditorTest, DeletingSelectedRowsRemovesExactlyTheirAssignments)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  // The selection is the first and third new cells plus the default cell. Only the first two can
  // go, so of three added cells the middle one remains, and the default keeps its row although it
  // was selected.
  const std::vector<QorGeNgCellAssignment*> cells = threeCellsOuterSelected(*editor);
  Rows& rows = editor->assignments();
  ASSERT_TRUE(paneEnabled(GridEditor::kDeleteButton));
  click(GridEditor::kDeleteButton);
  ASSERT_EQ(grid().cellAssignmentCount(), 1);
  EXPECT_EQ(grid().cellAssignmentAt(0), cells[1]);
  EXPECT_GE(rows.rowOf(&defaultCell()), 0) << "the default stays";
  EXPECT_GE(rows.rowOf(cells[1]), 0);
  // Starting at -1 searches the whole list; a negative result would mean that the focus went with
  // the deleted rows.
  EXPECT_GE(editor->tree().GetNextItem(-1, LVNI_FOCUSED), 0) << "a remaining row keeps the focus";
}

TEST_F(QorUiFvGridDefinitionEditorTest, ATypedIndexListIsKeptAndABadOneRestoresTheOldText)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* cell = newCell(*editor);
  const std::string editorId = std::to_string(kCatEditorId);
  // Two steps right reach column 2, the specifier type; the single Right further down moves on to
  // column 3, its values.
  openCell(2);
  act({"select", editorId, qorEdifexText(3649)});
  act({"wait", "0"});
  ASSERT_NE(dynamic_cast<const QorIndexSpecifierExplicit*>(cell->indexSpecifier()), nullptr);
  EXPECT_EQ(shown(*editor, cell, 2), qorEdifexText(3649));
  act({"key", "Right"});
  act({"key", "Space"});
  act({"set", editorId, "4; 2"});
  act({"key", "Enter"});
  act({"wait", "0"});
  const auto* list = dynamic_cast<const QorIndexSpecifierExplicit*>(cell->indexSpecifier());
  ASSERT_NE(list, nullptr);
  // Typed places count from 1 and stored indices from 0, so "4; 2" becomes 3 and 1. The typed
  // order is kept, not sorted, and the semicolon is shown back as a comma.
  EXPECT_EQ(list->indices(), (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(shown(*editor, cell, 3), "4, 2");

  act({"key", "Space"});
  // The bad text brings up a message that waits for an answer, so the answer has to be queued
  // before Enter is sent.
  KyWinDriver::instance().queue({"answer", "ok"});
  act({"set", editorId, "4, x"});
  act({"key", "Enter"});
  act({"wait", "0"});
  // The 4 in "4, x" is readable, yet it is not taken alone: the list stays 3, 1. Since list still
  // points at the specifier fetched earlier, the refused edit must leave that object in place too.
  EXPECT_EQ(list->indices(), (std::vector<std::int32_t>{3, 1})) << "nothing half applied";
  EXPECT_EQ(shown(*editor, cell, 3), "4, 2");
}

TEST_F(QorUiFvGridDefinitionEditorTest, PlacesAreTickedInTheCheckList)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* cell = newCell(*editor);
  int start = 0, middle = 0, end = 0;
  // Which words stand for start, middle and end depends on how the grid is measured, so they are
  // asked of the services for this grid and not written out.
  QorUiGaCompServices::placeWordIndices(QorUiGaCompServices::measuringChoiceOfGrid(&grid(), &set()),
                                        start, middle, end);
  openCell(3);
  // The ticks and the OK are lined up beforehand and carried out while the dialog is open.
  KyWinScript().dialog(QorUiDlgCheckListBox::kTemplate);
  KyWinDriver::instance().queue({"check", std::to_string(QorUiDlgCheckListBox::kList),
                                 doc.services().placeWord(start), "off"});
  KyWinDriver::instance().queue({"check", std::to_string(QorUiDlgCheckListBox::kList),
                                 doc.services().placeWord(middle), "on"});
  KyWinScript().click(IDOK);
  act({"key", "Enter"});
  act({"wait", "0"});
  const auto* place = dynamic_cast<const QorIndexSpecifierLocation*>(cell->indexSpecifier());
  ASSERT_NE(place, nullptr);
  // A new cell starts with the first and last places. The script turns the start off and the
  // middle on and leaves the end alone, so middle and last remain.
  EXPECT_FALSE(place->selectsFirst());
  EXPECT_TRUE(place->selectsMiddle());
  EXPECT_TRUE(place->selectsLast());
  EXPECT_EQ(shown(*editor, cell, 3),
            doc.services().placeWord(middle) + ", " + doc.services().placeWord(end));
}

TEST_F(QorUiFvGridDefinitionEditorTest, ARenameToATakenNameIsRefusedInTheRow)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* first = newCell(*editor);
  QorGeNgCellAssignment* second = newCell(*editor);
  const std::string kept = second->name();
  // newCell selected the second cell's row last, so F2 opens that label; Escape drops the edit
  // before the renames below begin.
  act({"key", "F2"});
  ASSERT_NE(editor->tree().labelEdit(), nullptr) << "F2 edits the row's label";
  act({"key", "Escape"});
  const std::string tree = std::to_string(GridEditor::kTree);
  KyWinDriver::instance().queue({"answer", "ok"});
  act({"edit", tree, "#" + std::to_string(lineOf(*editor, second)), first->name()});
  EXPECT_EQ(second->name(), kept);
  EXPECT_EQ(shown(*editor, second, 0), kept);
  act({"edit", tree, "#" + std::to_string(lineOf(*editor, second)), "Transom Cell"});
  EXPECT_EQ(second->name(), "Transom Cell");
  EXPECT_EQ(shown(*editor, second, 0), "Transom Cell");
  EXPECT_TRUE(doc.isAssignmentNameUsed("Transom Cell"));
}

TEST_F(QorUiFvGridDefinitionEditorTest, AFreelyDrawnGridChosenForTheGridRowReplacesTheGrid)
{
  doc.setSettingsKey("QorGaGridDefinitionTest");
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  // A width set by hand, which must survive the rows being rebuilt for the new grid; it is read
  // back at the end.
  editor->tree().SetColumnWidth(2, 77);
  // Finds the list's text through the object it stands for, so the test does not depend on the
  // wording. Item 0 is the grid's own row. Should no choice hold the custom grid, "(none)" is
  // returned and the checks on the new grid fail.
  const std::string customText = [&] {
    std::vector<Rows::Pair> choices;
    editor->assignments().elementChoices(editor->grid(), *editor->assignments().getItemPtr(0),
                                         choices);
    for (const auto& choice : choices)
      if (choice.object == doc.customGrid())
        return choice.name;
    return std::string("(none)");
  }();
  selectLine(*editor, &grid());
  openCell(1);
  act({"select", std::to_string(kCatEditorId), customText});
  act({"wait", "0"});
  // The choice puts another object in the grid's place, so the definition is fetched anew and the
  // editor, the document and the first row are all compared with it.
  QorGeGridAssemblyDef* now = doc.gridDefinition();
  EXPECT_NE(dynamic_cast<QorGeCustomAssemblyDef*>(now), nullptr);
  EXPECT_EQ(editor->grid(), now);
  EXPECT_EQ(doc.currentGrid(), now) << "the document shows the new grid";
  EXPECT_EQ(Rows::rowObject(*editor->assignments().getItemPtr(0)), now);
  EXPECT_GE(editor->assignments().rowOf(now->defaultCellAssignment()), 0);
  EXPECT_EQ(editor->tree().GetColumnWidth(2), 77) << "the columns keep their widths";
  doc.setSettingsKey("");
}

TEST_F(QorUiFvGridDefinitionEditorTest, RowsFollowRenamesAndAssignmentsAddedElsewhere)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* cell = newCell(*editor);
  // The new cell is filled with infill 0, so renaming that infill must change column 1 of the
  // cell's row, though the rename is sent by another view.
  ASSERT_EQ(doc.renameInfill(&sender, set().infillAt(0), "Spandrel"), Kymo::eOk);
  EXPECT_EQ(shown(*editor, cell, 1), "Spandrel");
  ASSERT_EQ(doc.renameGrid(&sender, &grid(), "Main Grid"), Kymo::eOk);
  EXPECT_EQ(shown(*editor, &grid(), 0), "Main Grid");
  QorGeNgCellAssignment* dropped = doc.addCellWithNestedGrid(&sender, &grid(), 0);
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(selected(*editor), dropped);
  EXPECT_EQ(shown(*editor, dropped, 1), editor->assignments().nestedGridText());
}

TEST_F(QorUiFvGridDefinitionEditorTest, AFocusedCategoryTellsItsCaptionBelow)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  newCell(*editor);
  // The default cell is the first row of its category, so the line just above it is the header;
  // the assertion below confirms this before the caption is compared.
  const int line = lineOf(*editor, &defaultCell()) - 1;
  act({"select", std::to_string(GridEditor::kTree), "#" + std::to_string(line)});
  ASSERT_TRUE(editor->tree().isCategoryRow(line));
  std::string caption;
  editor->assignments().categoryCaption(std::string(editor->tree().GetItemText(line, 0)), &grid(),
                                        caption);
  EXPECT_FALSE(caption.empty());
  EXPECT_EQ(lastMessage(), caption);
  EXPECT_TRUE(pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvMessage)));
}

} // namespace
