// QorUiWallStyleCompGridDropTest.cpp - components dragged onto the component
// grid: which data a target takes, the effect the cursor shows, the row the
// drop lands after (highlighted, selected or last), a move within one grid
// against a copy from elsewhere, and the move effect the document answers.
#include <ostream>
#include <string>
#include <vector>

#include "KyAfxOleDragDrop.h"
#include "KyWinDataObject.h"
#include "QorUiDocWallStyleCompFixture.h"
#include "QorUiWallStyleCompDropData.h"
#include "QorUiWallStyleCompDropTarget.h"
#include "QorUiWallStyleCompGridView.h"

namespace {

using Data = QorUiWallStyleCompDropData;
using Array = QorUiWallStyleCompDropDataArray;

// The expected answer hangs on kinds alone: what each dragged record is, and what the target is.
struct AcceptCase {
  const char* name;
  std::vector<int> recordKinds;
  int targetKind;
  bool accepted;
};

void PrintTo(const AcceptCase& c, std::ostream* out)
{
  *out << c.name;
}

class CompDropAccept : public testing::TestWithParam<AcceptCase> {};

TEST_P(CompDropAccept, TheTargetTakesOnlyComponents)
{
  // Every record carries the same position {0}, so only the kinds can change the answer. An empty
  // kind list leaves the array without records.
  Array data;
  for (const int kind : GetParam().recordKinds)
    data.add(Data({0}, kind));
  EXPECT_EQ(data.canAccept(Data({0}, GetParam().targetKind)), GetParam().accepted);
}

// One record of components is enough: {4, 2} passes where {4} alone fails. Kind 3 passes like kind
// 2 on either side, while target kinds 0, 1 and 4 refuse a record of kind 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CompDropAccept,
    testing::Values(AcceptCase{"ComponentsOntoAGrid", {2}, 2, true},
                    AcceptCase{"ATargetWithoutKind", {2}, 0, false},
                    AcceptCase{"AReadOnlyGridRefuses", {2}, 1, false},
                    AcceptCase{"NothingDragged", {}, 2, false},
                    AcceptCase{"NoRecordOfComponents", {4}, 2, false},
                    AcceptCase{"OneRecordOfComponentsAmongOthers", {4, 2}, 2, true},
                    AcceptCase{"AMarkedRecordCountsAsComponents", {3}, 2, true},
                    AcceptCase{"AMarkedTargetCountsAsComponents", {2}, 3, true},
                    AcceptCase{"ATargetOfAnotherKind", {2}, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

/// A grid over "ABCD" on the owner window, and a drop target as the grid's own.
class CompGridDropTest : public QorUiDocWallStyleCompFixture {
protected:
  // The style is started before the view is made, and showCurrentStyle then fills the rows.
  // Clearing the recorded view messages comes last, so a test does not see those that the set-up
  // itself caused.
  void SetUp() override
  {
    QorUiDocWallStyleCompFixture::SetUp();
    start("ABCD");
    grid = qorTestCreateView<QorUiWallStyleCompGridView>(owner, doc, RECT{0, 0, 400, 300});
    ASSERT_NE(grid, nullptr);
    doc.showCurrentStyle();
    // The helpers count on these four rows; belowTheRows, for one, measures from row 3.
    ASSERT_EQ(grid->grid().getRowCount(), 4);
    views.clear();
  }
  // The drag source is kept outside the fixture, so it is reset here; otherwise the window of one
  // test would still be named as the source in the next.
  void TearDown() override
  {
    qorSetWallStyleCompDragSource(nullptr);
    QorUiDocWallStyleCompFixture::TearDown();
  }
  /// The data a drag of the current style's components carries.
  CComPtr<CComObject<KyWinDataObject>> dragOf(std::vector<int> positions,
                                              std::size_t keep = std::size_t(-1))
  {
    Array records(owner.GetSafeHwnd());
    Data record(std::move(positions), Data::kComponents);
    // Drawing and style name say where the positions are to be looked up. The name is fixed, so
    // the data still means "Layers" after another style has become current.
    record.drawing = drawing();
    record.styleName = "Layers";
    records.add(record);
    std::vector<BYTE> bytes = records.bytes();
    // The default for keep is the largest size_t, so min leaves the block whole. A smaller value,
    // such as 14, keeps just that many leading bytes; the block is never made longer.
    bytes.resize(std::min(keep, bytes.size()));
    auto data = CComObject<KyWinDataObject>::create();
    data->set(CLIPFORMAT(qorWallStyleCompClipFormat()), bytes);
    return data;
  }
  /// A point of the grid view's client area inside the control's rectangle.
  POINT inView(POINT local) const
  {
    ::MapWindowPoints(grid->grid().GetSafeHwnd(), grid->GetSafeHwnd(), &local, 1);
    // The point is converted in place from the grid control's coordinates to those of the view,
    // because the drop target is called with the view as its window.
    return local;
  }
  // The centre of the cell is used, so a small shift of borders does not move the point into a
  // neighbouring row.
  POINT nameCell(int row) const
  {
    RECT cell{};
    grid->grid().getCellRect(grid->column(QorUiWallStyleCompGridView::kName), row, cell);
    return inView({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
  }
  /// The title of the name column, above the rows.
  POINT nameTitle() const
  {
    const RECT& title = grid->column(QorUiWallStyleCompGridView::kName)->headerRect;
    return inView({(title.left + title.right) / 2, (title.top + title.bottom) / 2});
  }
  /// Below the last row, inside the grid.
  POINT belowTheRows() const
  {
    // Starts at the centre of the last row and goes down three row heights, to where the centre of
    // a row 6 would be. This holds only while the grid shows four rows.
    POINT point = nameCell(3);
    point.y += 3 * grid->grid().getRowHeight();
    return point;
  }
  // The row starts at -1, which the tests read as no highlight.
  int highlightedRow() const
  {
    int row = -1;
    grid->grid().getDropHighlight(row);
    return row;
  }
  // Calls the target's handler directly, without a real drag loop, so each test decides which of
  // enter, over and drop happen and in what order.
  DROPEFFECT over(IDataObject* object, POINT point, DWORD keys = 0)
  {
    COleDataObject data;
    data.Attach(object);
    return target.OnDragOver(grid, &data, keys, point);
  }
  // The effect handed over is copy even for a move within the grid. What tells a move from a copy
  // is the drag source window, which a test must set beforehand.
  bool drop(IDataObject* object, POINT point)
  {
    COleDataObject data;
    data.Attach(object);
    return target.OnDrop(grid, &data, DROPEFFECT_COPY, point);
  }

  QorUiWallStyleCompGridView* grid = nullptr;
  QorUiWallStyleCompDropTarget target;
};

TEST_F(CompGridDropTest, OverARowTheCursorShowsCopyAndTheRowLightsUp)
{
  qorSetWallStyleCompDragSource(owner.GetSafeHwnd());
  auto data = dragOf({0});
  COleDataObject entering;
  entering.Attach(data);
  EXPECT_EQ(target.OnDragEnter(grid, &entering, 0, nameCell(2)), DROPEFFECT_COPY);
  EXPECT_EQ(highlightedRow(), 2);
  // Control with Shift usually asks for a link in OLE drags; here the answer stays copy.
  EXPECT_EQ(over(data, nameCell(1), MK_CONTROL | MK_SHIFT), DROPEFFECT_COPY)
      << "the keys change nothing";
  EXPECT_EQ(highlightedRow(), 1);
  // A drag within the grid itself shows copy too, though its drop moves.
  qorSetWallStyleCompDragSource(grid->GetSafeHwnd());
  EXPECT_EQ(over(data, nameCell(3)), DROPEFFECT_COPY);
  target.OnDragLeave(grid);
  EXPECT_EQ(highlightedRow(), -1);
  // Passing over rows and leaving again must not touch the style.
  EXPECT_EQ(names(), "ABCD");
}

// Each case breaks one condition and keeps the others fulfilled, so a refusal can be put down to
// that condition.
struct RefusedDragCase {
  const char* name;
  bool sourceWindow;
  bool readOnly;
  bool withFormat;
  std::size_t keep; // bytes of the block kept
};

void PrintTo(const RefusedDragCase& c, std::ostream* out)
{
  *out << c.name;
}

class RefusedDrag : public CompGridDropTest, public testing::WithParamInterface<RefusedDragCase> {};

TEST_P(RefusedDrag, ShowsNoEffectAndItsDropChangesNothing)
{
  const RefusedDragCase& c = GetParam();
  // Creating a window and destroying it at once gives a handle that no longer names a window,
  // which is a different source from a null one.
  HWND gone =
      CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  qorSetWallStyleCompDragSource(c.sourceWindow ? owner.GetSafeHwnd() : gone);
  grid->setReadOnly(c.readOnly);
  // Without the format the object stays empty and keep is not used. The block cut to 14 bytes
  // still offers the format, so there the refusal has to come from reading it.
  CComPtr<CComObject<KyWinDataObject>> data =
      c.withFormat ? dragOf({0}, c.keep) : CComObject<KyWinDataObject>::create();
  EXPECT_EQ(over(data, nameCell(2)), DROPEFFECT_NONE);
  // The drop is sent although the effect was none, so OnDrop has to refuse by itself and cannot
  // lean on the earlier answer.
  EXPECT_FALSE(drop(data, nameCell(2)));
  EXPECT_EQ(names(), "ABCD");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDrag,
    testing::Values(RefusedDragCase{"BeforeAnyDragStarted", false, false, true, std::size_t(-1)},
                    RefusedDragCase{"OntoAReadOnlyGrid", true, true, true, std::size_t(-1)},
                    RefusedDragCase{"DataWithoutTheFormat", true, false, false, 0},
                    RefusedDragCase{"ABlockCutShort", true, false, true, 14}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompGridDropTest, AReadOnlyGridLeavesItsHighlightAlone)
{
  qorSetWallStyleCompDragSource(owner.GetSafeHwnd());
  auto data = dragOf({0});
  // Lights row 1 while the grid still takes drops. The refused pass over row 3 must then neither
  // move that highlight nor clear it.
  over(data, nameCell(1));
  grid->setReadOnly(true);
  EXPECT_EQ(over(data, nameCell(3)), DROPEFFECT_NONE);
  EXPECT_EQ(highlightedRow(), 1);
}

/// Where a drop lands: the drag first passes over a row, then ends somewhere.
struct LandingCase {
  const char* name;
  bool withinTheGrid; // the drag started in this grid: a move
  int passedRow;      // the row the drag passed over, -1 for none
  enum Where { kRow, kTitle, kBelow } where;
  // Read for kRow alone; the other places carry 0 here.
  int droppedRow; // for kRow
  // A copy dropped on a title falls back on this row. A move dropped there ignores it and goes
  // last.
  int selectedRow;
  const char* names;
};

void PrintTo(const LandingCase& c, std::ostream* out)
{
  *out << c.name;
}

class DropLanding : public CompGridDropTest, public testing::WithParamInterface<LandingCase> {};

TEST_P(DropLanding, PutsTheComponentAfterTheRowItChooses)
{
  const LandingCase& c = GetParam();
  // This window alone makes the drop a move or a copy; the data is the same in both.
  qorSetWallStyleCompDragSource(c.withinTheGrid ? grid->GetSafeHwnd() : owner.GetSafeHwnd());
  grid->selectRow(c.selectedRow);
  auto data = dragOf({0});
  // With -1 no over call is made, so the drop finds no highlighted row.
  if (c.passedRow >= 0)
    EXPECT_EQ(over(data, nameCell(c.passedRow)), DROPEFFECT_COPY);
  const POINT at = c.where == LandingCase::kRow     ? nameCell(c.droppedRow)
                   : c.where == LandingCase::kTitle ? nameTitle()
                                                    : belowTheRows();
  EXPECT_TRUE(drop(data, at));
  EXPECT_EQ(names(), c.names);
  EXPECT_EQ(highlightedRow(), -1) << "a drop takes the highlight away";
}

// Passed, dropped and selected rows differ in the first case, so the result shows which one
// counted: A after row 2 gives ABCAD, after the passed row 1 it would be ABACD, after the selected
// row 3 ABCDA. A move also takes the first A away, giving BCAD. On a title the highlight left on
// row 2 is not used; below the rows it wins over the selection.
INSTANTIATE_TEST_SUITE_P(FirstOfABCD, DropLanding,
                         testing::Values(LandingCase{"ACopyGoesAfterTheRowDroppedOn", false, 1,
                                                     LandingCase::kRow, 2, 3, "ABCAD"},
                                         LandingCase{"AMoveWithinTheGridLeavesItsPlace", true, 1,
                                                     LandingCase::kRow, 2, 3, "BCAD"},
                                         LandingCase{"ACopyOnAColumnTitleGoesAfterTheSelectedRow",
                                                     false, 2, LandingCase::kTitle, 0, 1, "ABACD"},
                                         LandingCase{"AMoveOnAColumnTitleGoesAfterTheLastRow", true,
                                                     2, LandingCase::kTitle, 0, 1, "BCDA"},
                                         LandingCase{"BelowTheRowsTheLastHighlightHolds", false, 1,
                                                     LandingCase::kBelow, 0, 3, "ABACD"},
                                         LandingCase{"AMoveBelowTheRowsWithNoneHighlightedGoesLast",
                                                     true, -1, LandingCase::kBelow, 0, 1, "BCDA"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompGridDropTest, ADropOnAnEmptyGridPutsTheComponentsFirst)
{
  auto data = dragOf({1, 2});
  // The next start puts another style into the fixture's member, so the id of the full one is kept
  // first.
  const KyDbObjectId full = style;
  start("", 0, "Empty");
  doc.showCurrentStyle();
  ASSERT_EQ(grid->grid().getRowCount(), 0);
  qorSetWallStyleCompDragSource(owner.GetSafeHwnd());
  // An empty grid has no cells to aim at, so the drop goes to the title.
  EXPECT_TRUE(drop(data, nameTitle()));
  // Positions 1 and 2 of ABCD are B and C, and they arrive in that order.
  EXPECT_EQ(names(), "BC");
  EXPECT_EQ(qorTestComponentNames(full), "ABCD");
}

struct EffectCase {
  const char* name;
  bool fromTheOwner;
  int kind;
  std::vector<int> recordKinds;
  // The values are those of DROPEFFECT: 2 is move, 0 is none.
  int effect;
};

void PrintTo(const EffectCase& c, std::ostream* out)
{
  *out << c.name;
}

class DocDropEffect : public QorUiDocWallStyleCompFixture,
                      public testing::WithParamInterface<EffectCase> {};

TEST_P(DocDropEffect, MovesOnlyItsOwnComponents)
{
  const EffectCase& c = GetParam();
  start("AB");
  // A live window of its own, so the refusal comes from its not being the owner and not from a
  // dead handle.
  CWnd stranger;
  ASSERT_TRUE(stranger.CreateEx(0, "Static", "Other", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
  Array data(c.fromTheOwner ? owner.GetSafeHwnd() : stranger.GetSafeHwnd());
  for (const int kind : c.recordKinds)
    data.add(Data({0}, kind));
  EXPECT_EQ(doc.dropEffect(c.kind, data), c.effect);
  stranger.DestroyWindow();
}

// A move needs three things together: the owner as source, kind 2 asked for, and at least one
// record of components. Kind 3 counts in a record, as {4, 3} shows, but not as the kind asked for.
INSTANTIATE_TEST_SUITE_P(Cases, DocDropEffect,
                         testing::Values(EffectCase{"ItsOwnComponents", true, 2, {2}, 2},
                                         EffectCase{"AMarkedRecordOfItsOwn", true, 2, {4, 3}, 2},
                                         EffectCase{"AnotherWindowsComponents", false, 2, {2}, 0},
                                         EffectCase{"AskedForAnotherKind", true, 3, {2}, 0},
                                         EffectCase{"NoRecordOfComponents", true, 2, {4}, 0},
                                         EffectCase{"NoRecords", true, 2, {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDocWallStyleCompFixture, TheNewestRecordIsTheOneWithTheGreatestHandle)
{
  const KyDbObjectId older = qorTestAddStyle(drawing(), "Older", "A");
  const KyDbObjectId newer = qorTestAddStyle(drawing(), "Newer", "B");
  // Both orders are tried, so the place in the list cannot decide the answer.
  EXPECT_EQ(doc.newestRecordId({newer, older}), newer);
  EXPECT_EQ(doc.newestRecordId({older, newer}), newer);
  EXPECT_EQ(doc.newestRecordId({KyDbObjectId(), older}), older) << "an id that opens not is passed";
  // When no id can be opened the answer is a null id, the same as for an empty list.
  EXPECT_TRUE(doc.newestRecordId({KyDbObjectId()}).isNull());
  EXPECT_TRUE(doc.newestRecordId({}).isNull());
}

TEST_F(CompGridDropTest, ARowTheUserDragsOntoAnotherRowOfTheGridMovesThere)
{
  owner.ShowWindow(SW_SHOW);
  std::string out, error;
  ASSERT_TRUE(KyWinDriver::instance().perform({"window", "Components"}, out, error)) << error;
  // These points stay in the grid control's own coordinates, without inView, because the drag
  // below names that control by its id.
  const auto at = [this](int row) {
    RECT cell{};
    grid->grid().getCellRect(grid->column(QorUiWallStyleCompGridView::kName), row, cell);
    return std::to_string((cell.left + cell.right) / 2) + "," +
           std::to_string((cell.top + cell.bottom) / 2);
  };
  // The button goes down on row 0, the mouse passes row 1 and lets go on row 2.
  ASSERT_TRUE(KyWinDriver::instance().perform(
      {"drag", std::to_string(QorUiWallStyleCompGridView::kGridId), at(0), at(1), at(2)}, out,
      error))
      << error;
  // No line of this test sets the source; the grid does so when the drag starts, and that makes
  // the drop a move.
  EXPECT_EQ(qorWallStyleCompDragSource(), grid->GetSafeHwnd());
  EXPECT_EQ(names(), "BCAD");
}

/// A move of one component of "ABCD" within the current style.
struct MovedCurrentCase {
  const char* name;
  int position;
  // Counted before the component is taken out. Moving down, it ends at this very index: 0 after 2
  // stands at 2. Moving up, it ends one further: 3 after 0 stands at 1.
  int after;
  const char* names;
  int current; // where the moved component now stands
};

void PrintTo(const MovedCurrentCase& c, std::ostream* out)
{
  *out << c.name;
}

class MovedComponent : public QorUiDocWallStyleCompFixture,
                       public testing::WithParamInterface<MovedCurrentCase> {};

TEST_P(MovedComponent, BecomesTheCurrentOneWhereItNowStands)
{
  const MovedCurrentCase& c = GetParam();
  start("ABCD");
  Array data;
  Data record({c.position}, Data::kComponents);
  record.drawing = drawing();
  record.styleName = "Layers";
  data.add(record);
  // The move is called directly, so the array needs no source window. The row to land after is
  // given twice, in the target record and as the last argument.
  ASSERT_TRUE(doc.dropComponentsMove(nullptr, data, Data({c.after}, Data::kComponents), c.after));
  EXPECT_EQ(names(), c.names);
  EXPECT_EQ(doc.currentComponent(), c.current);
  // Checked first because back() on an empty list is undefined.
  ASSERT_FALSE(views.indexes.empty());
  EXPECT_EQ(views.indexes.back(), c.current) << "the views are told where it stands";
}

INSTANTIATE_TEST_SUITE_P(WithinABCD, MovedComponent,
                         testing::Values(MovedCurrentCase{"TheLastOntoItself", 3, 3, "ABCD", 3},
                                         MovedCurrentCase{"TheSecondOntoItself", 1, 1, "ABCD", 1},
                                         MovedCurrentCase{"TheFirstAfterTheThird", 0, 2, "BCAD", 2},
                                         MovedCurrentCase{"TheLastAfterTheFirst", 3, 0, "ADBC", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
