// QorUiGaCompGridPicturesTest.cpp - grids drawn with their divisions'
// pictures: in the component tree, whether just filled or after a
// division's change of kind, and in the grid-definition editor's row of a
// cell given a nested grid.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorCategoryEditors.h"
#include "QorUiFvGridDefinitionEditorFixture.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompShownFixture.h"

namespace {

class QorUiTreeGaCompGridPicturesTest : public QorUiTreeGaCompFixture {
protected:
  // The expected picture is worked out from the grid and the document's component set, so these
  // tests depend on no fixed picture numbers.
  int pictureOf(const QorGeGridAssemblyDef* grid) const
  {
    return QorUiGaCompImages::gridImage(grid, doc.componentSet());
  }
};

TEST_F(QorUiTreeGaCompGridPicturesTest, EachGridShowsItsDivisionsPicture)
{
  QorGeNestedGridDef* nested = addNestedGrid();
  ASSERT_NE(nested, nullptr);
  // The tree is built after the nested grid was added, so the nested grid's item comes from the
  // filling itself.
  makeTree();
  EXPECT_EQ(imageOf(tree->rootItem()), pictureOf(&grid()));
  EXPECT_EQ(imageOf(itemOf(DWORD_PTR(nested))), pictureOf(nested));
  // Without this check the comparisons above would also hold if both sides had fallen back to the
  // picture for nothing.
  EXPECT_NE(pictureOf(nested), int(QorUiGaCompImages::kNone));
}

TEST_F(QorUiTreeGaCompGridPicturesTest, AGridOfAnotherDivisionKeepsItsPictureAfterAKindChange)
{
  QorGeNestedGridDef* nested = addNestedGrid();
  ASSERT_NE(nested, nullptr);
  QorGeNestedGridDivision* own = doc.newDivision(nullptr);
  ASSERT_NE(own, nullptr);
  // The nested grid gets a division of its own, so the change of kind below concerns it and leaves
  // the root grid's division alone.
  ASSERT_EQ(nested->setDivisionId(own->id()), Kymo::eOk);
  makeTree();
  QorGeNestedGridDivision* changed = doc.changeDivisionKind(own, 3);
  // The change of kind yields a different object, so the old pointer serves from here on just to
  // tell the tree which division was replaced; the new one is passed first.
  ASSERT_NE(changed, own);
  doc.notifyDivisionTypeChange(&sender, changed, own);
  EXPECT_EQ(imageOf(itemOf(DWORD_PTR(nested))), QorUiGaCompImages::divisionImage(changed));
  EXPECT_EQ(imageOf(tree->rootItem()), pictureOf(&grid()))
      << "the grids of other divisions show their own divisions' pictures alike";
}

class QorUiFvGridDefinitionGridPictureTest : public QorUiFvGridDefinitionPaneTest {
protected:
  // The result is -1 when the object has no row.
  int rowImage(GridEditor& editor, const QorImpObj* object)
  {
    const CCatDisplayItem* row =
        editor.assignments().getItemPtr(editor.assignments().rowOf(object));
    return row ? row->image : -1;
  }
  // The choice goes through the editor's own controls: select the cell's line, open its cell in
  // column 1, pick the entry by its text, then let the wait step run before the caller looks at
  // the result.
  void chooseElement(GridEditor& editor, QorGeNgCellAssignment* cell, const std::string& entry)
  {
    selectLine(editor, cell);
    openCell(1);
    act({"select", std::to_string(kCatEditorId), entry});
    act({"wait", "0"});
  }
};

TEST_F(QorUiFvGridDefinitionGridPictureTest, ACellGivenANestedGridShowsItsDivisionsPicture)
{
  GridEditor* editor = show();
  ASSERT_NE(editor, nullptr);
  QorGeNgCellAssignment* cell = newCell(*editor);
  // A plain infill is chosen first to prove that the cell has no nested grid yet, so the one found
  // later must come from the second choice.
  chooseElement(*editor, cell, doc.displayName(set().infillAt(0)));
  ASSERT_EQ(cell->nestedGrid(), nullptr) << "a panel first";
  chooseElement(*editor, cell, qorEdifexText(3626));
  ASSERT_NE(cell->nestedGrid(), nullptr);
  const int picture = QorUiGaCompImages::gridImage(cell->nestedGrid(), &set());
  EXPECT_NE(picture, int(QorUiGaCompImages::kNone));
  EXPECT_EQ(rowImage(*editor, cell), picture) << "as the rows show such a cell when filled";
}

} // namespace
