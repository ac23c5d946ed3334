// QorUiFvGridDefinitionDragAndLayoutTest.cpp - rows of the grid-definition
// editor dragged by the user onto a grid of the tree, and the editor's
// column layout kept only where the editor has a settings section.
#include <gtest/gtest.h>

#include <ostream>

#include "EdifexApp.h"
#include "QorRegDefs.h"
#include "QorUiFvElementList.h"
#include "QorUiFvGridDefinitionEditor.h"
#include "QorUiGaCompDropData.h"
#include "QorUiGaCompShownFixture.h"

namespace {

using GridEditor = QorUiFvGridDefinitionEditor;

class QorUiFvGridDefinitionDragTest : public QorUiTreeGaCompFixture {
protected:
  GridEditor* editor() const { return dynamic_cast<GridEditor*>(pane(1)); }
  /// The middle of the row's line, in the row control's client coordinates.
  POINT middleOfRow(const QorImpObj* object) const
  {
    QorUiTreeCtrlCat& rows = editor()->tree();
    const int line =
        rows.findRow(editor()->assignments().getItemPtr(editor()->assignments().rowOf(object)));
    EXPECT_GE(line, 0);
    RECT r{};
    r.left = LVIR_LABEL;
    ::SendMessage(rows.m_hWnd, LVM_GETITEMRECT, WPARAM(line), reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(QorUiFvGridDefinitionDragTest, ACellDraggedOntoANestedGridOfTheTreeIsAddedThere)
{
  QorGeNestedGridDef* nested = addNestedGrid();
  ASSERT_NE(nested, nullptr);
  const auto panel = infillCell(set().infillAt(0)->id());
  QorGeNgCellAssignment* cell = doc.addCellAssignment(&grid(), panel.get());
  ASSERT_NE(cell, nullptr);
  makeTree();
  ASSERT_NE(editor(), nullptr) << "the top grid's rows are shown";
  const int before = nested->cellAssignmentCount();
  // As after start-up: no pane has begun a drag yet.
  qorSetGaCompDragSourceWindow(nullptr);
  QorUiTreeCtrlCat& rows = editor()->tree();
  const POINT from = middleOfRow(cell);
  act({"window", "Editor"});
  act({"select", std::to_string(GridEditor::kTree),
       "#" + std::to_string(rows.findRow(
                 editor()->assignments().getItemPtr(editor()->assignments().rowOf(cell))))});
  POINT to = middleOf(itemOf(DWORD_PTR(nested)));
  ::ClientToScreen(tree->m_hWnd, &to);
  ::ScreenToClient(rows.m_hWnd, &to);
  act({"drag", std::to_string(GridEditor::kTree),
       std::to_string(from.x) + "," + std::to_string(from.y),
       std::to_string(to.x) + "," + std::to_string(to.y)});
  EXPECT_EQ(nested->cellAssignmentCount(), before + 1) << "the nested grid took a copy";
  EXPECT_EQ(grid().cellAssignmentAt(1), cell) << "the dragged cell stays";
}

/// The editor's settings section (none when null), and whether its column
/// widths are kept.
struct ColumnLayoutCase {
  const char* name;
  const char* section;
  bool kept;
};

void PrintTo(const ColumnLayoutCase& c, std::ostream* out)
{
  *out << c.name;
}

class QorUiFvGridDefinitionLayoutTest : public QorUiGaCompShownTest,
                                        public ::testing::WithParamInterface<ColumnLayoutCase> {};

TEST_P(QorUiFvGridDefinitionLayoutTest, TheColumnWidthsAreKeptOnlyInTheSection)
{
  const ColumnLayoutCase& c = GetParam();
  if (c.section)
    doc.setSettingsKey(c.section);
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), doc.settingsKey());
  const std::string width = "TreeColumn2";
  ASSERT_EQ(registry.getInt(width, -7), -7) << "nothing kept before";
  doc.selectGrid(&sender, &grid());
  auto* shown = dynamic_cast<GridEditor*>(pane(1));
  ASSERT_NE(shown, nullptr);
  std::string prefix;
  shown->tree().columnNamePrefix(prefix);
  ASSERT_EQ(prefix + "2", width);
  shown->tree().SetColumnWidth(2, 77);
  // The user picks the panels: the grid's rows give way to the element list.
  EXPECT_EQ(doc.selectListKind(&sender, kQorGaCompInfill), 0);
  ASSERT_NE(dynamic_cast<QorUiFvElementList*>(pane(1)), nullptr);
  EXPECT_EQ(registry.getInt(width, -7), c.kept ? 77 : -7);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiFvGridDefinitionLayoutTest,
                         ::testing::Values(ColumnLayoutCase{"WithASection", "QorGaLayoutKeptTest",
                                                            true},
                                           ColumnLayoutCase{"WithoutASection", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
