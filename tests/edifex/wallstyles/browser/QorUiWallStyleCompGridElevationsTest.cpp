// QorUiWallStyleCompGridElevationsTest.cpp - the component grid's elevation
// and calculator cells: an offset typed or a reference chosen in a cell
// reaches that elevation of that component and no other, the reference list
// offers the four heights with the cell's own selected, and the calculator
// opens on the value of the cell it drops from.
#include <utility>
#include <vector>

#include "KyAfxCollections.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorEdifexModuleTest.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorUiInstBasedValCal.h"
#include "QorUiWallStyleCompGridView.h"
#include "QorWallStyleDocTestData.h"

namespace {

using Grid = QorUiWallStyleCompGridView;
using Doc = QorUiDocWallStyleCompBase;
using Elevation = QorWallModifierElevation;

// Fixture holding an owner window, the document and the grid view. SetUp makes only the window; a
// test must call start before it touches view, which is null until then. The style has components
// P, Q and R, so rows and component indexes run from 0 to 2.
class GridCells : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is one shared instance, so it is reset here and again in TearDown to keep one
    // test's state out of the next.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    ASSERT_TRUE(owner.CreateEx(0, "Static", "Components", WS_POPUP | WS_VISIBLE,
                               RECT{0, 0, 900, 300}, nullptr, 0));
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    owner.DestroyWindow();
    QorEdifexDocumentTest::TearDown();
  }
  void start(bool readOnly = false)
  {
    style = qorTestAddStyle(drawing(), "Layers", "PQR");
    ASSERT_TRUE(doc.init(&owner, style, drawing()));
    view = qorTestCreateView<Grid>(owner, doc, RECT{0, 0, 880, 280});
    ASSERT_NE(view, nullptr);
    view->setReadOnly(readOnly);
    // Comes last because the view has to be attached to the document and know its read-only mode
    // before the style is shown.
    doc.showCurrentStyle();
  }
  void click(int column, int row)
  {
    RECT cell;
    // The point clicked lies 3 right and 2 down from the cell's corner, so a cell at left 100, top
    // 40 is clicked at "103,42".
    view->grid().getCellRect(view->column(column), row, cell);
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(
        {"mouse", std::to_string(Grid::kGridId),
         std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2), "left"},
        out, error))
        << error;
  }
  /// Selects the row, then opens the cell's editor, where the actions go.
  void edit(int column, int row, std::vector<KyWinAction> actions)
  {
    // Skipped when the row is already current, since a click on a selected row would open the
    // editor before the actions are queued.
    if (view->grid().getCurSel() != row)
      click(column, row);
    // Queued ahead of the click that opens the editor, so that they are already waiting when it
    // appears.
    for (KyWinAction& action : actions)
      KyWinDriver::instance().queue(std::move(action));
    click(column, row);
  }
  /// What the view answers the grid's notification about a cell.
  LRESULT notify(UINT code, int column, int row, LPARAM extra)
  {
    GLNMHDR record;
    record.hdr.hwndFrom = view->grid().m_hWnd;
    record.hdr.idFrom = Grid::kGridId;
    record.hdr.code = code;
    record.column = view->column(column);
    record.row = row;
    // Carries a pointer whose type depends on the code: the string array to fill for
    // GLN_GETCHOICES, the box to drop from for GLN_GETDROPDOWN.
    record.extra = extra;
    LRESULT result = 0;
    // The handler is called directly rather than through a window message. The answer is read from
    // result, which stays 0 if the view sets nothing.
    view->OnNotify(0, reinterpret_cast<LPARAM>(&record), &result);
    return result;
  }
  // Reads the component from the style, not from the grid's text. It is returned by value, so a
  // copy taken before an edit keeps the old values to compare with.
  QorWallStyleComp at(int index) const { return qorTestComponentAt(style, index); }

  CWnd owner;
  Doc doc;
  Grid* view = nullptr;
  KyDbObjectId style;
};

/// One elevation field of a component.
enum class Field { kBottomOffset, kBottomReference, kTopOffset, kTopReference };

double fieldOf(const QorWallStyleComp& component, Field field)
{
  switch (field) {
  case Field::kBottomOffset:
    return component.bottomElevation().offset();
  case Field::kBottomReference:
    return component.bottomElevation().reference();
  case Field::kTopOffset:
    return component.topElevation().offset();
  case Field::kTopReference:
    return component.topElevation().reference();
  }
  // Reached only for a value outside the enumerators, since the switch returns for the four of
  // them.
  return -1;
}

struct ElevationCase {
  const char* name;
  int column;
  // True picks an entry in the choice box by its text, false types a number in the distance box.
  bool choice;
  /// The typed offset, or the code whose reference text is chosen.
  double entered;
  Field field;
};

class GridElevation : public GridCells, public testing::WithParamInterface<ElevationCase> {};

// Edits row 1 and then compares the four fields in one loop. For TopOffset, the top offset must
// read 30 while the bottom offset and both references must equal the copy taken before the edit.
TEST_P(GridElevation, AnEditedElevationCellChangesThatElevationOnly)
{
  const ElevationCase& c = GetParam();
  start();
  const QorWallStyleComp before = at(1);
  // The entered value passes through int, so a case must use a whole number: 12 is typed as "12",
  // while 12.5 would also be typed as "12" and fail the comparison.
  const std::vector<KyWinAction> actions =
      c.choice
          ? std::vector<KyWinAction>{{"select", std::to_string(QorUiGroupedListCtrl::kChoiceBoxId),
                                      Grid::referenceText(int(c.entered))},
                                     {"key", "Enter"}}
          : std::vector<KyWinAction>{{"set", std::to_string(QorUiGroupedListCtrl::kDistanceBoxId),
                                      std::to_string(int(c.entered))},
                                     {"key", "Enter"}};
  edit(c.column, 1, actions);
  const QorWallStyleComp after = at(1);
  for (Field field :
       {Field::kBottomOffset, Field::kBottomReference, Field::kTopOffset, Field::kTopReference})
    EXPECT_EQ(fieldOf(after, field), field == c.field ? c.entered : fieldOf(before, field))
        << int(field);
  // The neighbours keep theirs.
  EXPECT_EQ(at(0).bottomElevation(), before.bottomElevation());
  // The neighbours are compared with component 1's old elevations, which works only as long as the
  // test style gives its components equal ones.
  EXPECT_EQ(at(2).topElevation(), before.topElevation());
}

// An entered value has to differ from what the style starts with, or an edit that got lost would
// still pass. The names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridElevation,
    testing::Values(ElevationCase{"BottomOffset", Grid::kBottomOffset, false, 12,
                                  Field::kBottomOffset},
                    ElevationCase{"TopOffset", Grid::kTopOffset, false, 30, Field::kTopOffset},
                    ElevationCase{"BottomReferenceWallTop", Grid::kBottomReference, true,
                                  Elevation::kWallTop, Field::kBottomReference},
                    ElevationCase{"TopReferenceBaseHeight", Grid::kTopReference, true,
                                  Elevation::kBaseHeight, Field::kTopReference},
                    ElevationCase{"TopReferenceWallBottom", Grid::kTopReference, true,
                                  Elevation::kWallBottom, Field::kTopReference}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
  const char* name;
  int column;
  int stored;
  // A position in the list, not a reference code: the baseline is the third entry, so a stored
  // kBaseline expects 2.
  int selected;
};

class GridReferenceChoices : public GridCells, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(GridReferenceChoices, TheListOffersTopBaseHeightBaselineBottomWithTheCellsSelected)
{
  const ChoiceCase& c = GetParam();
  start();
  if (c.column == Grid::kBottomReference)
    doc.setComponentBottomReference(1, c.stored, true);
  else
    doc.setComponentTopReference(1, c.stored, true);
  CStringArray entries;
  EXPECT_EQ(notify(GLN_GETCHOICES, c.column, 1, reinterpret_cast<LPARAM>(&entries)), c.selected);
  // Stops the test on any other size, because the loop below reads entries 0 to 3.
  ASSERT_EQ(entries.GetSize(), 4);
  const int order[] = {Elevation::kWallTop, Elevation::kBaseHeight, Elevation::kBaseline,
                       Elevation::kWallBottom};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(entries.GetAt(i), Grid::referenceText(order[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, GridReferenceChoices,
    testing::Values(ChoiceCase{"BottomWallTop", Grid::kBottomReference, Elevation::kWallTop, 0},
                    ChoiceCase{"BottomBaseline", Grid::kBottomReference, Elevation::kBaseline, 2},
                    ChoiceCase{"TopBaseHeight", Grid::kTopReference, Elevation::kBaseHeight, 1},
                    ChoiceCase{"TopWallBottom", Grid::kTopReference, Elevation::kWallBottom, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// An answer of 0 is also what a reference cell gives when its first entry is selected, so the
// empty array is what shows that a name cell has no list.
TEST_F(GridCells, OnlyTheReferenceCellsGetTheList)
{
  start();
  CStringArray entries;
  EXPECT_EQ(notify(GLN_GETCHOICES, Grid::kName, 1, reinterpret_cast<LPARAM>(&entries)), 0);
  EXPECT_EQ(entries.GetSize(), 0);
}

struct CalculatorCase {
  const char* name;
  int column;
  // Row 3 is one past the last component, which is how a case asks below the rows.
  int row;
  /// The base value the calculator opens on; below 0 when none opens.
  double base;
  bool readOnly;
};

class GridCalculator : public GridCells, public testing::WithParamInterface<CalculatorCase> {};

TEST_P(GridCalculator, TheCalculatorOpensOnTheValueOfItsCell)
{
  const CalculatorCase& c = GetParam();
  start(c.readOnly);
  CWnd box;
  ASSERT_TRUE(box.CreateEx(0, "Static", "", WS_CHILD, RECT{0, 0, 10, 10}, &owner, 5));
  const LRESULT answer = notify(GLN_GETDROPDOWN, c.column, c.row, reinterpret_cast<LPARAM>(&box));
  // The answer is a pointer carried in an integer. It is cast back to QorUiDlgDropdown first and
  // only then narrowed with dynamic_cast, which checks the real type. An answer of 0 gives a null
  // pointer, so this can run before the branch below.
  auto* calculator =
      dynamic_cast<QorUiInstBasedValCal*>(reinterpret_cast<QorUiDlgDropdown*>(answer));
  if (c.base < 0) {
    EXPECT_EQ(answer, 0);
    return;
  }
  ASSERT_NE(calculator, nullptr);
  // Exact comparison suits the whole numbers used here: row 1 has width 5 + 1 = 6, row 2 has edge
  // offset 10 * 2 = 20.
  EXPECT_EQ(calculator->baseValueBox().value(), c.base);
}

// Component i has edge 10 i and width 5 + i.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridCalculator,
    testing::Values(CalculatorCase{"Width", Grid::kWidth, 1, 6.0, false},
                    CalculatorCase{"EdgeOffset", Grid::kEdgeOffset, 2, 20.0, false},
                    CalculatorCase{"NotOnAName", Grid::kName, 1, -1, false},
                    CalculatorCase{"NotBelowTheRows", Grid::kWidth, 3, -1, false},
                    CalculatorCase{"NotReadOnly", Grid::kWidth, 1, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
