// QorUiWallStyleCompGridViewTest.cpp - the component grid as a user drives
// it: values typed into cells reach the style through the document (a
// priority of letters refused, one of digits then letters keeping the
// digits, a width or an edge offset that divides by 0 refused with a
// message, an edge offset moving its own component only), Insert and Delete
// add and remove components, and the read-only grid of the browser ignores
// them; the rows follow the document's hints; each elevation's title stands
// over its offset and reference.
#include "QorUiWallStyleCompGridView.h"

#include <string>
#include <utility>
#include <vector>

#include "KyWinClipboard.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorEdifexModuleTest.h"
#include "QorInstanceBasedValueText.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorWallStyleDocTestData.h"

namespace {

using Grid = QorUiWallStyleCompGridView;
using Doc = QorUiDocWallStyleCompBase;

// Driver actions take window ids as text, so the grid's id is converted once here.
const std::string kGridId = std::to_string(Grid::kGridId);

// Fixture that lets a test compare two sides of an edit: cell and rowTitles read what the grid
// shows, while at and names read what the style holds. A test calls start first, since view is
// null before it.
class QorUiWallStyleCompGridViewTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    ASSERT_TRUE(owner.CreateEx(0, "Static", "Components", WS_POPUP | WS_VISIBLE,
                               RECT{0, 0, 900, 300}, nullptr, 0));
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    // Key states are set through a global function, so Shift and Escape are put back up here and
    // cannot affect the next test.
    kyWinSetKeyDown(VK_SHIFT, false);
    kyWinSetKeyDown(VK_ESCAPE, false);
    owner.DestroyWindow();
    QorEdifexDocumentTest::TearDown();
  }
  /// The grid over a new style of the components named, as the page shows it.
  void start(const std::string& names, bool readOnly = false)
  {
    style = qorTestAddStyle(drawing(), "Layers", names);
    ASSERT_TRUE(doc.init(&owner, style, drawing()));
    CCreateContext context;
    // An MFC view takes its document from the create context while its window is being created, so
    // this has to be filled in before Create.
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(QorUiWallStyleCompGridView);
    // Not deleted by the fixture: an MFC view deletes itself once its window is destroyed, which
    // happens along with its parent in TearDown.
    view = new Grid;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 880, 280}, &owner, 1,
                             &context));
    view->setReadOnly(readOnly);
    doc.showCurrentStyle();
  }
  // Performs the action at once. Input meant for an editor, menu or message that is yet to open
  // goes through the driver's queue instead, before the action that opens it.
  void act(const KyWinAction& action)
  {
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, out, error)) << error;
  }
  void click(int column, int row, const char* button = "left")
  {
    RECT cell;
    view->grid().getCellRect(view->column(column), row, cell);
    act({"mouse", kGridId, std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2),
         button});
  }
  /// A click selects the row, a click on a selected row opens the cell's
  /// editor, where the user's actions go.
  void edit(int column, int row, std::vector<KyWinAction> actions)
  {
    // The first click is left out when the row is already current, as row 0 is after start; a
    // second click there would open the editor with nothing queued for it.
    if (view->grid().getCurSel() != row)
      click(column, row);
    for (KyWinAction& action : actions)
      KyWinDriver::instance().queue(std::move(action));
    click(column, row);
  }
  std::string cell(int column, int row) const
  {
    std::string text;
    view->grid().getItemText(view->column(column), row, text);
    return text;
  }
  // The names are joined without a separator, so P, Stud and R read as "PStudR".
  std::string names() const { return qorTestComponentNames(style); }
  QorWallStyleComp at(int index) const { return qorTestComponentAt(style, index); }
  std::vector<std::string> rowTitles() const
  {
    std::vector<std::string> titles;
    for (int row = 0; row < view->grid().getRowCount(); ++row)
      titles.push_back(view->grid().getRowText(row));
    return titles;
  }

  CWnd owner;
  Doc doc;
  Grid* view = nullptr;
  KyDbObjectId style;
};

TEST_F(QorUiWallStyleCompGridViewTest, TheRowsShowEachComponentsValues)
{
  start("PQR");
  ASSERT_EQ(view->grid().getRowCount(), 3);
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(cell(Grid::kName, 1), "Q");
  EXPECT_EQ(cell(Grid::kPriority, 1), "0");
  // The expected text comes from the formatter and not from a literal, so the check does not
  // depend on how lengths are written. Component 1 has width 6.
  std::string width;
  qorInstanceBasedValueText(QorInstanceBasedValue::fixed(6.0), width);
  EXPECT_EQ(cell(Grid::kWidth, 1), width);
  EXPECT_EQ(cell(Grid::kBottomReference, 1), Grid::referenceText(0));
  // Showing the style selects the first row without any click.
  EXPECT_EQ(view->grid().getCurSel(), 0);
}

struct PriorityCase {
  const char* name;
  const char* typed;
  int stored;
};

class GridPriority : public QorUiWallStyleCompGridViewTest,
                     public testing::WithParamInterface<PriorityCase> {};

TEST_P(GridPriority, ATypedPriorityIsStoredByItsLeadingDigits)
{
  start("PQR");
  // Starts from 40 so that a refusal can be told from a stored zero: "ab" must leave 40, "0" must
  // store 0 and "12ab" must store 12.
  doc.setComponentPriority(1, 40, false);
  const PriorityCase& c = GetParam();
  const std::string box = std::to_string(QorUiGroupedListCtrl::kNumberBoxId);
  edit(Grid::kPriority, 1, {{"set", box, c.typed}, {"key", "Enter"}});
  EXPECT_EQ(at(1).priority(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cells, GridPriority,
                         testing::Values(PriorityCase{"Zero", "0", 0},
                                         PriorityCase{"LettersOnly", "ab", 40},
                                         PriorityCase{"DigitsThenLetters", "12ab", 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWallStyleCompGridViewTest, ANameTypedInTheCellRenamesTheComponent)
{
  start("PQR");
  const std::string box = std::to_string(QorUiGroupedListCtrl::kTextBoxId);
  edit(Grid::kName, 2, {{"set", box, "Brick"}, {"key", "Enter"}});
  EXPECT_EQ(at(2).name(), "Brick");
  EXPECT_EQ(cell(Grid::kName, 2), "Brick");
  // Selecting the row to edit it also made its component the document's current one.
  EXPECT_EQ(doc.currentComponent(), 2);
}

TEST_F(QorUiWallStyleCompGridViewTest, AWidthThatDividesByZeroIsRefusedWithAMessage)
{
  start("PQR");
  const std::string box = std::to_string(QorUiGroupedListCtrl::kDropDownBoxId);
  // The queue follows the order of events: the text is set, Enter tries to commit it, and the
  // message that results is answered with ok.
  edit(Grid::kWidth, 0, {{"set", box, "BASEWIDTH/0"}, {"key", "Enter"}, {"answer", "ok"}});
  // 5 is the width component 0 started with, so the refused formula left no trace. The next edit
  // shows that the same cell still takes a valid one.
  EXPECT_EQ(at(0).width(), QorInstanceBasedValue::fixed(5.0));
  edit(Grid::kWidth, 0, {{"set", box, "BASEWIDTH/2"}, {"key", "Enter"}});
  std::string half;
  qorInstanceBasedValueText(at(0).width(), half);
  // Typed without spaces, the formula is shown with them around the slash. Only that part is
  // searched for, so other text in the cell does not matter.
  EXPECT_NE(half.find("BASEWIDTH / 2"), std::string::npos) << half;
}

struct EdgeCase {
  const char* name;
  const char* typed;
  // Must agree with the parser: the test asserts that the typed text parses exactly when this is
  // false.
  bool refused;
};

class GridEdgeOffset : public QorUiWallStyleCompGridViewTest,
                       public testing::WithParamInterface<EdgeCase> {};

// Checks the edit three ways: the stored value against the parsed input, the cell's text parsed
// back against the stored value, and the neighbours against their starting offsets. A refused case
// expects the offset from before the edit.
TEST_P(GridEdgeOffset, ATypedEdgeOffsetMovesThatComponentOnlyOrIsRefusedWithAMessage)
{
  const EdgeCase& c = GetParam();
  start("PQR");
  const QorWallStyleComp before = at(1);
  std::vector<KyWinAction> actions = {
      {"set", std::to_string(QorUiGroupedListCtrl::kDropDownBoxId), c.typed}, {"key", "Enter"}};
  // The message is answered and the user gives the edit up.
  if (c.refused)
    actions.insert(actions.end(), {{"answer", "ok"}, {"key", "Esc"}});
  edit(Grid::kEdgeOffset, 1, actions);
  QorInstanceBasedValue typed;
  std::string text = c.typed;
  ASSERT_EQ(qorParseInstanceBasedValue(typed, text), !c.refused);
  const QorInstanceBasedValue stored = at(1).edgeOffset();
  EXPECT_EQ(stored, c.refused ? before.edgeOffset() : typed);
  // The cell reads as the value the component holds.
  std::string shown = cell(Grid::kEdgeOffset, 1);
  // Parsing the shown text back catches a cell that was not refreshed, or one that kept the
  // refused text, without fixing the number format.
  QorInstanceBasedValue read;
  ASSERT_TRUE(qorParseInstanceBasedValue(read, shown)) << shown;
  EXPECT_EQ(read, stored) << shown;
  EXPECT_EQ(at(1).width(), before.width());
  EXPECT_EQ(at(0).edgeOffset(), QorInstanceBasedValue::fixed(0.0));
  // Component i starts at edge 10 * i, so the neighbours of component 1 must still stand at 0 and
  // 20.
  EXPECT_EQ(at(2).edgeOffset(), QorInstanceBasedValue::fixed(20.0));
}

INSTANTIATE_TEST_SUITE_P(Cells, GridEdgeOffset,
                         testing::Values(EdgeCase{"AFixedLength", "15", false},
                                         EdgeCase{"ANegativeLength", "-7.5", false},
                                         EdgeCase{"HalfTheBaseWidth", "BASEWIDTH/2", false},
                                         EdgeCase{"ADivisionByZero", "BASEWIDTH/0", true},
                                         EdgeCase{"Letters", "abc", true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A header of the grid and the two columns it stands over.
struct HeaderCase {
  const char* name;
  int header;
  // The id of the title's text, looked up through qorEdifexText, so the check compares with the
  // resource and not with a literal.
  unsigned title;
  int offset, reference;
};

TEST_F(QorUiWallStyleCompGridViewTest, EachElevationsTitleStandsOverItsOffsetAndReference)
{
  start("PQR");
  const HeaderCase headers[] = {
      {"bottom", Grid::kBottomHeader, 3663, Grid::kBottomOffset, Grid::kBottomReference},
      {"top", Grid::kTopHeader, 7208, Grid::kTopOffset, Grid::kTopReference}};
  for (const HeaderCase& c : headers) {
    SCOPED_TRACE(c.name);
    CListGroup* header = view->column(c.header);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title, qorEdifexText(c.title));
    // Comparing vectors checks the order as well: the offset column comes first, the reference
    // column second.
    EXPECT_EQ(header->children(),
              (std::vector<CListGroup*>{view->column(c.offset), view->column(c.reference)}));
    // Checked first because empty rectangles could make the two edge comparisons below pass
    // without any layout having been done.
    ASSERT_GT(header->headerRect.right, header->headerRect.left);
    EXPECT_EQ(header->headerRect.left, view->column(c.offset)->headerRect.left);
    EXPECT_EQ(header->headerRect.right, view->column(c.reference)->headerRect.right);
  }
  // These columns belong to no elevation, so they must have no header above them.
  for (int alone : {Grid::kName, Grid::kPriority, Grid::kWidth, Grid::kEdgeOffset})
    EXPECT_EQ(view->column(alone)->getParent(), nullptr) << alone;
  // The row numbers' title sits at the foot of the header, by the columns' own titles.
  EXPECT_EQ(view->column(Grid::kRowTitle)->flags & CListGroup::kVAlignMask, 0x20u);
}

TEST_F(QorUiWallStyleCompGridViewTest, ReferenceTextsReadBackAsTheirCodesAndAnyOtherAsWallBottom)
{
  for (int code = 0; code <= 3; ++code)
    EXPECT_EQ(Grid::referenceCode(Grid::referenceText(code)), code) << code;
  EXPECT_EQ(Grid::referenceCode("Roof"), QorWallModifierElevation::kWallBottom);
  // A trailing space is enough to miss: the text must match exactly, or the code falls back to the
  // wall bottom.
  EXPECT_EQ(Grid::referenceCode(Grid::referenceText(1) + " "),
            QorWallModifierElevation::kWallBottom);
  // A code outside 0 to 3 gets the text of code 3.
  EXPECT_EQ(Grid::referenceText(7), Grid::referenceText(3));
}

TEST_F(QorUiWallStyleCompGridViewTest, InsertAddsACopyAndRenumbersShiftDeleteRemoves)
{
  start("PQR");
  click(Grid::kName, 1);
  // The copy lands next to the selected component: with Q selected, PQR becomes PQQR and R moves
  // from row 2 to row 3.
  act({"key", "Insert"});
  EXPECT_EQ(names(), "PQQR");
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(cell(Grid::kName, 2), "Q");
  EXPECT_EQ(cell(Grid::kName, 3), "R");
  // Ctrl and Alt with the keys are other commands, not the grid's.
  act({"key", "Ctrl+Delete"});
  act({"key", "Alt+Insert"});
  EXPECT_EQ(names(), "PQQR");
  click(Grid::kName, 3);
  // Shift does not turn Delete into another command, unlike Ctrl and Alt above. Row 3 is R, so PQQ
  // remains.
  act({"key", "Shift+Delete"});
  EXPECT_EQ(names(), "PQQ");
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(QorUiWallStyleCompGridViewTest, TheReadOnlyGridIgnoresInsertDeleteAndF2)
{
  start("PQR", true);
  click(Grid::kName, 1);
  act({"key", "Insert"});
  act({"key", "Delete"});
  act({"key", "F2"});
  EXPECT_EQ(names(), "PQR");
  // No editor opened: the grid has no child window.
  EXPECT_EQ(GetWindow(view->grid().m_hWnd, GW_CHILD), nullptr);
  // Row 1 is already selected, so in a writable grid this click would open the editor. The double
  // click is then tried as the other way in.
  click(Grid::kName, 1);
  click(Grid::kName, 1, "double");
  EXPECT_EQ(GetWindow(view->grid().m_hWnd, GW_CHILD), nullptr);
}

TEST_F(QorUiWallStyleCompGridViewTest, ARowsNumberIsNotEdited)
{
  start("PQR");
  // Row 0 is selected after start, so this click selects row 1 and the double click then lands on
  // a selected row.
  click(Grid::kRowTitle, 1);
  click(Grid::kRowTitle, 1, "double");
  EXPECT_EQ(GetWindow(view->grid().m_hWnd, GW_CHILD), nullptr);
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(QorUiWallStyleCompGridViewTest, F2EditsTheSelectedRowsName)
{
  start("PQR");
  // The click is on the width column to show that F2 opens the name's editor whichever column was
  // clicked.
  click(Grid::kWidth, 1);
  KyWinDriver::instance().queue({"set", std::to_string(QorUiGroupedListCtrl::kTextBoxId), "Stud"});
  KyWinDriver::instance().queue({"key", "Enter"});
  act({"key", "F2"});
  EXPECT_EQ(names(), "PStudR");
}

TEST_F(QorUiWallStyleCompGridViewTest, ARightClickBelowTheRowsMakesTheLastComponentCurrent)
{
  start("PQR");
  RECT last;
  view->grid().getCellRect(view->column(Grid::kName), 2, last);
  // The document's menu follows; the user copies the component.
  KyWinDriver::instance().queue({"menu", "Copy"});
  // 30 below the last row's bottom edge is outside the rows. Component 0 was current until now, so
  // the 2 expected next comes from this click.
  act({"mouse", kGridId, std::to_string(last.left + 3) + "," + std::to_string(last.bottom + 30),
       "right"});
  EXPECT_EQ(doc.currentComponent(), 2);
  EXPECT_TRUE(doc.canPaste());
  // The clipboard is shared beyond this test, so the copied component is cleared from it. Opening
  // fails while another window holds it, and the clearing is then skipped.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

TEST_F(QorUiWallStyleCompGridViewTest, HintsFromTheViewItselfRefillOnlyWhenTheStyleReloads)
{
  start("PQR");
  // Rows taken away behind the document's back show which hints refill.
  view->grid().deleteRow(2);
  // The first argument is the sender. Passing the view itself marks the hint as its own doing, and
  // the row count of 2 below proves that neither hint refilled the grid.
  view->OnUpdate(view, Doc::kHintStyleSelected, nullptr);
  view->OnUpdate(view, Doc::kHintDrawingClosed, nullptr);
  EXPECT_EQ(view->grid().getRowCount(), 2);
  view->OnUpdate(view, Doc::kHintStyleReloaded, nullptr);
  EXPECT_EQ(view->grid().getRowCount(), 3);
  view->grid().deleteRow(2);
  // The same hint that was ignored above now has no sender, so the view treats it as news and
  // restores the third row.
  doc.updateViews(nullptr, Doc::kHintStyleSelected, nullptr);
  EXPECT_EQ(view->grid().getRowCount(), 3);
  // A component made current elsewhere selects its row; by the view itself, nothing.
  Doc::CHint said;
  said.index = 2;
  view->OnUpdate(view, Doc::kHintComponentChanged, &said);
  // The hint named component 2 but came from the view itself, so the selection stays on row 0. The
  // call below has a null sender and does move it.
  EXPECT_EQ(view->grid().getCurSel(), 0);
  doc.setCurrentComponent(nullptr, 1, true);
  EXPECT_EQ(view->grid().getCurSel(), 1);
}

TEST_F(QorUiWallStyleCompGridViewTest, AStyleWithoutComponentsShowsNoRows)
{
  start("");
  EXPECT_EQ(view->grid().getRowCount(), 0);
  // With no components there is no current one either, and the document reports that as -1.
  EXPECT_EQ(doc.currentComponent(), -1);
}

} // namespace
