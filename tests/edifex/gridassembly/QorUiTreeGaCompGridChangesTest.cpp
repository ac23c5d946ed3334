// QorUiTreeGaCompGridChangesTest.cpp - the component editor's tree keeps
// every item of a grid up to date when another pane changes the grid: a
// division's new kind, a new name, a replaced grid.
#include <gtest/gtest.h>

#include "QorUiGaCompImages.h"
#include "QorUiGaCompShownFixture.h"

namespace {

using Doc = QorUiDocGaCompBase;

/// Two nested grids of the top grid on different divisions; the second is
/// also shown a second time, below the default cell's grid.
class QorUiTreeGaCompGridChangesTest : public QorUiTreeGaCompFixture {
protected:
  void SetUp() override
  {
    QorUiTreeGaCompFixture::SetUp();
    columns = addNestedGrid();
    rows = addNestedGrid();
    ASSERT_TRUE(columns && rows);
    ASSERT_GE(set().divisionCount(), 2);
    columns->setDivisionId(set().divisionAt(0)->id());
    rows->setDivisionId(set().divisionAt(1)->id());
    makeTree();
    HTREEITEM defaultGrid = itemOf(DWORD_PTR(defaultCell().nestedGrid()));
    ASSERT_NE(defaultGrid, nullptr);
    rowsAgain = tree->insertGrid(rows, defaultGrid);
    ASSERT_NE(rowsAgain, nullptr);
  }
  /// Every item whose data is the value, in the tree's order.
  std::vector<HTREEITEM> itemsOf(DWORD_PTR data) const
  {
    std::vector<HTREEITEM> found;
    collect(data, tree->rootItem(), found);
    return found;
  }
  void collect(DWORD_PTR data, HTREEITEM item, std::vector<HTREEITEM>& found) const
  {
    for (; item; item = control().GetNextSiblingItem(item)) {
      if (control().GetItemData(item) == data)
        found.push_back(item);
      collect(data, control().GetChildItem(item), found);
    }
  }
  QorGeNestedGridDef* columns = nullptr;
  QorGeNestedGridDef* rows = nullptr;
  HTREEITEM rowsAgain = nullptr;
};

TEST_F(QorUiTreeGaCompGridChangesTest, ADivisionOfANewKindGivesItsGridsItsImage)
{
  QorGeNestedGridDivision* division = set().divisionAt(1);
  const int image = QorUiGaCompImages::divisionImage(division);
  HTREEITEM columnsItem = itemOf(DWORD_PTR(columns));
  const int columnsImage = imageOf(columnsItem);
  const int topImage = imageOf(tree->rootItem());
  ASSERT_NE(image, columnsImage) << "the change must show";
  doc.notifyDivisionTypeChange(&sender, division, nullptr);
  const std::vector<HTREEITEM> rowItems = itemsOf(DWORD_PTR(rows));
  ASSERT_EQ(rowItems.size(), 2u);
  for (HTREEITEM item : rowItems)
    EXPECT_EQ(imageOf(item), image) << "every item of a grid on that division";
  EXPECT_EQ(imageOf(columnsItem), columnsImage) << "a grid on another division keeps its image";
  EXPECT_EQ(imageOf(tree->rootItem()), topImage) << "the top grid is no nested one";
}

TEST_F(QorUiTreeGaCompGridChangesTest, ARenamedGridIsRenamedWhereverItIsShown)
{
  ASSERT_EQ(doc.renameGrid(&sender, rows, "Transoms"), Kymo::eOk);
  for (HTREEITEM item : itemsOf(DWORD_PTR(rows)))
    EXPECT_EQ(label(item), rows->name());
  EXPECT_NE(label(itemOf(DWORD_PTR(columns))), rows->name());
}

struct ReplacedCase {
  const char* name;
  /// What the other pane did: 0 replaced a cell's content, 1 made a freely
  /// drawn grid nested, 2 a nested grid freely drawn, 3 gave it another division.
  int operation;
  bool withNewGrid;
  /// The items then stand for the new grid, not for the old one.
  bool dataIsNewGrid;
};

class QorUiTreeGaCompReplacedTest : public QorUiTreeGaCompGridChangesTest,
                                    public ::testing::WithParamInterface<ReplacedCase> {};

TEST_P(QorUiTreeGaCompReplacedTest, EveryItemOfTheOldGridShowsTheGridNowThere)
{
  const ReplacedCase& c = GetParam();
  QorGeNestedGridDef replacement;
  replacement.setName("Replacement");
  ASSERT_EQ(rows->setName("Rows now"), Kymo::eOk);
  Doc::CGridTypeChange change;
  change.firstGrid = rows;
  change.secondGrid = c.withNewGrid ? &replacement : nullptr;
  change.changeCode = c.operation;
  const std::vector<HTREEITEM> before = itemsOf(DWORD_PTR(rows));
  ASSERT_EQ(before.size(), 2u);
  doc.notifyGridChanged(&sender, change);
  const QorGeGridAssemblyDef* shown = c.withNewGrid ? &replacement : rows;
  const void* data = c.dataIsNewGrid ? static_cast<const void*>(shown) : rows;
  for (HTREEITEM item : before) {
    EXPECT_EQ(label(item), doc.displayName(shown));
    EXPECT_EQ(control().GetItemData(item), reinterpret_cast<DWORD_PTR>(data));
  }
  EXPECT_NE(label(itemOf(DWORD_PTR(columns))), doc.displayName(shown)) << "other grids stay";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiTreeGaCompReplacedTest,
    ::testing::Values(ReplacedCase{"AFreelyDrawnGridMadeNested", 1, true, true},
                      ReplacedCase{"ANestedGridMadeFreelyDrawn", 2, true, true},
                      ReplacedCase{"ANewDivision", 3, true, false},
                      ReplacedCase{"ACellsContentReplaced", 0, true, false},
                      ReplacedCase{"NoNewGridRereadsTheOldOne", 1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
