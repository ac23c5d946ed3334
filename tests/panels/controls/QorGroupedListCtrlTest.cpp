// QorGroupedListCtrlTest.cpp - the grouped list's header levels, rows, cells,
// selection and sorting, in a window under a parent that records what it is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinResources.h"
#include "KyWinUser.h"
#include "QorGroupedListCtrl.h"

namespace {
/// A parent window that records the grouped list's notifications and can
/// answer the sort request with a compare function.
class RecordingParent : public CWnd {
public:
  // Logs each notification before answering it, so the record shows the order in which the list
  // told them. Reading WM_NOTIFY as a GLNMHDR holds as long as the list is the only child that
  // notifies.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message != WM_NOTIFY)
      return CWnd::WindowProc(message, wParam, lParam);
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    codes.push_back({record->hdr.code, record->row});
    // Keeps the extra value of the latest key only; a further key overwrites it.
    if (record->hdr.code == GLN_KEYDOWN)
      keyExtra = record->extra;
    // The answer is the address of the compare function. As long as compare is null the answer is
    // 0, which the list takes as a refusal to sort.
    if (record->hdr.code == GLN_SORTCOMPARE)
      return reinterpret_cast<LRESULT>(compare);
    if (record->hdr.code == GLN_RBUTTONDOWN)
      return rightPressAnswer;
    return 0;
  }
  // One notification as the tests compare it. The defaulted equality lets whole vectors be
  // compared, so a missing, additional or misplaced step fails a test.
  struct Step {
    UINT code;
    int row;
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> codes;
  LPARAM keyExtra = 0;
  GLCompareFunc compare = nullptr;
  /// Nonzero: the parent handles the right press itself.
  LRESULT rightPressAnswer = 0;
};

/// Orders by the text of the column's cells.
int byCellText(CGroupedListCtrl* list, CListGroup* column, int a, int b)
{
  // Compares the cells as text, so "10" comes before "9"; the rows sorted with it hold single
  // digits.
  std::string ta, tb;
  list->getItemText(column, a, ta);
  list->getItemText(column, b, tb);
  return ta.compare(tb);
}

class GroupedList : public ::testing::Test {
protected:
  void SetUp() override
  {
    WNDCLASSEX wc;
    // A window class stays registered for the whole process, so only the first test to get here
    // registers it and later ones find it.
    if (!GetClassInfoEx(nullptr, "QorGroupedListTestParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorGroupedListTestParent";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(parent.CreateEx(0, "QorGroupedListTestParent", "", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 400, 300}, nullptr, 0));
    // Starts with no list styles; a test that needs some calls makeList again, which replaces the
    // window.
    makeList(0);
  }
  // Makes the window of the same list object anew, since the tests pass these styles at creation.
  // The id 77 is what the mouse actions further down use to name the list.
  void makeList(DWORD style)
  {
    if (list.GetSafeHwnd())
      list.DestroyWindow();
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 380, 280}, &parent, 77));
  }
  void TearDown() override
  {
    // The key state outlives a test. A test stopped by a failed assertion between press and
    // release would otherwise leave the key down for the next one.
    kyWinSetKeyDown(VK_SHIFT, false);
    kyWinSetKeyDown(VK_CONTROL, false);
    list.DestroyWindow();
    parent.DestroyWindow();
  }
  // The rows' titles from top to bottom, which is how the sorting tests see the order.
  std::vector<std::string> titles() const
  {
    std::vector<std::string> out;
    for (int i = 0; i < list.getRowCount(); ++i)
      out.push_back(list.getRowText(i));
    return out;
  }
  RecordingParent parent;
  CGroupedListCtrl list;
};

TEST_F(GroupedList, AGroupAboveLevelZeroLiftsEarlierColumnsWhichKeepTheirCells)
{
  CListGroup* name = list.addColumn("Name", 60, nullptr, VT_BSTR);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(list.getHeaderDepth(), 1);
  // Level 1 lies above the cells' level 0. Name has no parent, so it is lifted to the top level
  // and spans down to keep its cells.
  CListGroup* size = list.addHeaderGroup("Size", 1, nullptr, VT_BSTR);
  CListGroup* width = list.addColumn("Width", 50, size, VT_R8);
  CListGroup* height = list.addColumn("Height", 40, size, VT_R8);
  EXPECT_EQ(list.getHeaderDepth(), 2);
  EXPECT_EQ(name->getLevel(), 1);
  EXPECT_TRUE(name->spansDown());
  EXPECT_TRUE(name->showsCells());
  EXPECT_FALSE(size->showsCells());
  EXPECT_EQ(size->width, 90); // a group is as wide as its children
  // Size shows no cells and is not counted, so the value columns are Name, Width and Height,
  // numbered from left to right.
  EXPECT_EQ(list.getValueColumnCount(), 3);
  EXPECT_EQ(list.getItem(0), name);
  EXPECT_EQ(list.getItem(1), width);
  EXPECT_EQ(list.getItem(2), height);
}

TEST_F(GroupedList, ColumnsAreFoundByExactTitleOnly)
{
  // A width of 0 asks for the default width.
  CListGroup* style = list.addColumn("Style", 0, nullptr, VT_BSTR);
  EXPECT_EQ(style->data.width, CListGroupData::kDefaultWidth);
  EXPECT_EQ(list.findColumn("Style"), style);
  EXPECT_EQ(list.findColumn("style"), nullptr);
  EXPECT_FALSE(list.deleteColumn(nullptr));
  EXPECT_TRUE(list.deleteColumn(style));
  EXPECT_EQ(list.findColumn("Style"), nullptr);
}

TEST_F(GroupedList, NewRowsReadBackAsTheEmptyValueOfTheirColumnType)
{
  CListGroup* text = list.addColumn("Text", 0, nullptr, VT_BSTR);
  CListGroup* flag = list.addColumn("Flag", 0, nullptr, VT_BOOL);
  CListGroup* count = list.addColumn("Count", 0, nullptr, VT_I4);
  // An index of -1 appends the row, and the answer is the index at which it stands.
  ASSERT_EQ(list.insertRow("a", -1), 0);
  CLgcData cell;
  ASSERT_TRUE(list.getItemValue(text, 0, cell));
  EXPECT_EQ(cell.value.vt, VT_BSTR);
  ASSERT_TRUE(list.getItemValue(flag, 0, cell));
  EXPECT_EQ(cell.value.vt, VT_BOOL);
  EXPECT_EQ(cell.value.boolVal, 0);
  ASSERT_TRUE(list.getItemValue(count, 0, cell));
  EXPECT_EQ(cell.value.vt, VT_I4);
  EXPECT_EQ(cell.value.lVal, 0);
  // With one row the only index is 0, so reading row 1 is refused.
  EXPECT_FALSE(list.getItemValue(text, 1, cell));
}

TEST_F(GroupedList, AColumnAddedWhileRowsExistGetsACellPerRow)
{
  list.insertRow("a", -1);
  list.insertRow("b", -1);
  // The rows were there first, so adding the column has to make a cell for each; without them the
  // write to row 1 would have no target.
  CListGroup* late = list.addColumn("Late", 0, nullptr, VT_BSTR);
  EXPECT_EQ(late->data.getCount(), 2);
  EXPECT_TRUE(list.setItemText(late, 1, "x"));
}

TEST_F(GroupedList, SetItemTextResetsFlagsWhileSetItemValueReplacesThem)
{
  CListGroup* col = list.addColumn("C", 0, nullptr, VT_BSTR);
  list.insertRow("r", -1);
  CLgcData given;
  // A number put into a text column stays a number in the cell, and getItemText turns it into "5".
  given.value = CComVariant(std::int32_t(5));
  given.flags = CLgcData::kReadOnly;
  given.textLimit = 7;
  given.image = 3;
  ASSERT_TRUE(list.setItemValue(col, 0, given));
  CLgcData back;
  list.getItemValue(col, 0, back);
  EXPECT_EQ(back.flags, CLgcData::kReadOnly);
  EXPECT_EQ(back.textLimit, 7);
  EXPECT_EQ(back.image, 3);
  std::string text;
  EXPECT_TRUE(list.getItemText(col, 0, text));
  EXPECT_EQ(text, "5");
  // The cell is marked read-only, yet this write succeeds: the flag does not hold back the
  // program. The text then replaces the whole cell, which resets the flags, the text limit and the
  // image.
  ASSERT_TRUE(list.setItemText(col, 0, "abc"));
  list.getItemValue(col, 0, back);
  EXPECT_EQ(back.flags, 0u);
  EXPECT_EQ(back.textLimit, 0);
  EXPECT_EQ(back.image, -1);
  // The title node takes the place of a column here, and its cell texts are the rows' titles.
  EXPECT_TRUE(list.getItemText(list.getTitleNode(), 0, text));
  EXPECT_EQ(text, "r");
}

TEST_F(GroupedList, FindRowIsCaseSensitiveWhileTheTitleSortIsNot)
{
  for (const char* t : {"beta", "Alpha", "alpha2", "Gamma"})
    list.insertRow(t, -1);
  EXPECT_EQ(list.findRow(0, "alpha"), -1);
  EXPECT_EQ(list.findRow(0, "Alpha"), 1);
  // The search begins at the row given and does not wrap, so starting at 2 misses "Alpha" at row
  // 1.
  EXPECT_EQ(list.findRow(2, "Alpha"), -1);
  // A null column sorts by the row titles. Ignoring case puts "Alpha" before "alpha2", as the
  // shorter of two equal beginnings, and both before "beta".
  list.sortRows(nullptr, true);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Alpha", "alpha2", "beta", "Gamma"}));
  list.sortRows(nullptr, false);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Gamma", "beta", "alpha2", "Alpha"}));
  EXPECT_FALSE(list.isSortAscending());
}

TEST_F(GroupedList, AColumnSortAsksTheParentAndARefusalLeavesTheOrder)
{
  CListGroup* col = list.addColumn("C", 0, nullptr, VT_BSTR);
  const char* rows[][2] = {{"a", "3"}, {"b", "1"}, {"c", "2"}};
  for (auto& r : rows)
    list.setItemText(col, list.insertRow(r[0], -1), r[1]);
  // Drops what the setup caused, so the record holds the sort request alone.
  parent.codes.clear();
  list.sortRows(col, true);
  // The parent has no compare function yet, so it is asked once, for no particular row, and the
  // rows stay as they are.
  EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(parent.codes, (std::vector<RecordingParent::Step>{{GLN_SORTCOMPARE, -1}}));
  parent.compare = byCellText;
  list.sortRows(col, true);
  // The cells are 3, 1 and 2 for a, b and c, so ascending order puts b first, then c, then a.
  EXPECT_EQ(titles(), (std::vector<std::string>{"b", "c", "a"}));
  std::string text;
  list.getItemText(col, 0, text); // cells travel with their rows
  EXPECT_EQ(text, "1");
  EXPECT_EQ(list.getSortColumn(), col);
}

TEST_F(GroupedList, ASortedInsertAnswersTheFirstRowOfThatTitleAndData)
{
  // With this style the list keeps its rows sorted by title as they are inserted, whatever index
  // is asked for.
  makeList(GLS_SORTHEADER);
  list.insertRow("b", 1, -1);
  list.insertRow("a", 2, -1);
  // The rows are now a, a, b. The answer is the first row with title "a" and data 2, so it is 0
  // for either of the equal rows.
  EXPECT_EQ(list.insertRow("a", 2, -1), 0);
  // Index 0 is asked for, but "c" sorts behind a, a and b and lands at 3.
  EXPECT_EQ(list.insertRow("c", 9, 0), 3);
}

TEST_F(GroupedList, SwappedRowsKeepTheirSelection)
{
  makeList(GLS_MULTISELECT);
  for (const char* t : {"a", "b", "c"})
    list.insertRow(t, -1);
  list.selectRow(0);
  // selectRow reads the keyboard when it is called. With Ctrl down it adds row 2; without it the
  // selection of row 0 would be replaced.
  kyWinSetKeyDown(VK_CONTROL, true);
  list.selectRow(2);
  kyWinSetKeyDown(VK_CONTROL, false);
  ASSERT_EQ(list.getSelectedRows(), (std::vector<int>{0, 2}));
  list.swapRows(0, 1);
  // Rows 0 and 2 were selected. "a" moved from 0 to 1 and took its mark along, while "b" came to 0
  // unselected.
  EXPECT_EQ(list.getSelectedRows(), (std::vector<int>{1, 2}));
  EXPECT_EQ(list.getRowText(1), "a");
}

// The selection wanted after row 1 was made current and setCurSel(3) was then called with these
// keys held.
struct SelectCase {
  const char* name;
  bool shift;
  bool ctrl;
  std::vector<int> want;
};
// With Shift the range runs from the earlier current row 1 to row 3 and takes in row 2; Ctrl adds
// row 3 to row 1.
const SelectCase kSelectCases[] = {
    {"plain", false, false, {3}},
    {"ctrlTogglesIn", false, true, {1, 3}},
    {"shiftSelectsTheRange", true, false, {1, 2, 3}},
};
class GroupedListSelection : public GroupedList,
                             public ::testing::WithParamInterface<SelectCase> {};

TEST_P(GroupedListSelection, ProgramSelectionReadsTheKeyboardAtTheCall)
{
  const SelectCase& c = GetParam();
  makeList(GLS_MULTISELECT);
  for (const char* t : {"a", "b", "c", "d"})
    list.insertRow(t, -1);
  // Made with no key held, this selects row 1 alone, the starting point that the Shift and Ctrl
  // cases build on.
  list.setCurSel(1);
  parent.codes.clear();
  kyWinSetKeyDown(VK_SHIFT, c.shift);
  kyWinSetKeyDown(VK_CONTROL, c.ctrl);
  list.setCurSel(3);
  kyWinSetKeyDown(VK_SHIFT, false);
  kyWinSetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(list.getSelectedRows(), c.want);
  EXPECT_EQ(list.getCurSel(), 3);
  // The modifiers change which rows are selected, but the parent is told the same single step in
  // each case.
  EXPECT_EQ(parent.codes, (std::vector<RecordingParent::Step>{{GLN_CURROW, 3}}));
}
INSTANTIATE_TEST_SUITE_P(Cases, GroupedListSelection, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupedList, WhileTheLayoutIsLockedWidthsWaitForTheRelease)
{
  // While the layout is locked a new column gets no width, and the release works out 120 in one
  // go.
  list.SendMessage(GLM_LOCKLAYOUT, 1);
  CListGroup* col = list.addColumn("C", 120, nullptr, VT_BSTR);
  EXPECT_EQ(col->width, 0);
  list.SendMessage(GLM_LOCKLAYOUT, 0);
  EXPECT_EQ(col->width, 120);
}

TEST_F(GroupedList, DeletingARowTakesItsCellsAlong)
{
  CListGroup* col = list.addColumn("C", 0, nullptr, VT_BSTR);
  for (const char* t : {"a", "b"})
    list.setItemText(col, list.insertRow(t, -1), t);
  // The list has rows 0 and 1, so deleting row 5 is refused and changes nothing.
  EXPECT_FALSE(list.deleteRow(5));
  EXPECT_TRUE(list.deleteRow(0));
  std::string text;
  // Deleting row 0 moved "b" up to index 0, and its cell must have moved with it.
  list.getItemText(col, 0, text);
  EXPECT_EQ(text, "b");
  EXPECT_EQ(col->data.getCount(), 1);
}
} // namespace

namespace {
/// Two columns under a group beside a lifted one, and forty rows.
class GroupedListHits : public GroupedList {
protected:
  void SetUp() override
  {
    // The base setup makes the parent and the list that the columns below are added to, so it has
    // to run first.
    GroupedList::SetUp();
    // The columns are 100, 300 and 300 wide, 700 in all, in a list 380 wide; with the forty rows
    // there is room to scroll both ways.
    name = list.addColumn("Name", 100, nullptr, VT_BSTR);
    CListGroup* size = list.addHeaderGroup("Size", 1, nullptr, VT_BSTR);
    width = list.addColumn("Width", 300, size, VT_R8);
    height = list.addColumn("Height", 300, size, VT_R8);
    // The Width cells get a button at their right end, which the hit cases tell apart from the
    // cell itself.
    width->data.formatFlags = CListGroupData::kCellButton;
    for (int i = 0; i < 40; ++i)
      list.insertRow("row" + std::to_string(i), -1);
  }
  CListGroup* name = nullptr;
  CListGroup* width = nullptr;
  CListGroup* height = nullptr;
};

struct HitCase {
  const char* name;
  // The first offset is in pixels, the second in rows; the test multiplies the latter by the row
  // height.
  int h, v;   // scroll offsets
  int dx, dy; // point: from the rows area's corner (title right, header bottom + 3)
  int code;
  const char* node; // title of the node hit, "" for none, "#" for the title node
  int row;
};
// Columns: Name 0-100, Width 100-400 (with buttons), Height 400-700 before scrolling.
const HitCase kHitCases[] = {
    {"firstCell", 0, 0, 5, 1, GLHT_CELL, "Name", 0},
    {"secondColumn", 0, 0, 105, 1, GLHT_CELL, "Width", 0},
    {"scrolledRight", 150, 0, 5, 1, GLHT_CELL, "Width", 0},
    {"scrolledDown", 0, 5, 5, 1, GLHT_CELL, "Name", 5},
    {"rowTitle", 0, 0, -10, 1, GLHT_ROWTITLE, "#", 0},
    {"rowTitleScrolled", 0, 3, -10, 1, GLHT_ROWTITLE, "#", 3},
    {"cellButton", 150, 0, 245, 1, GLHT_CELLBUTTON, "Width", 0},
    {"besideTheButton", 150, 0, 200, 1, GLHT_CELL, "Width", 0},
    {"lastColumn", 150, 2, 255, 1, GLHT_CELL, "Height", 2},
};
// The x in the content is the scroll offset plus dx. 150 + 5 is 155, in Width; 150 + 255 is 405,
// in Height. 150 + 245 is 395, five before Width's right end, where the button is, while 350 is
// still the plain cell.
class GroupedListHitTable : public GroupedListHits,
                            public ::testing::WithParamInterface<HitCase> {};

TEST_P(GroupedListHitTable, APointHitsWhatLiesThereUnderTheScrollOffsets)
{
  const HitCase& c = GetParam();
  const int r = list.getRowHeight();
  list.setScrollPosition(SB_HORZ, c.h, false);
  list.setScrollPosition(SB_VERT, c.v * r, false);
  // A position beyond the range would not be taken as asked, and the point would then lie over
  // another column than the case expects.
  ASSERT_EQ(list.getScrollPosition(SB_HORZ), c.h) << "scroll range too small";
  // The cells begin where the row titles end, so a negative dx falls into the titles.
  const int x = list.titleRect().right + c.dx;
  const int y = list.headerRect().bottom + 3 + c.dy;
  const GLHITTEST hit = list.hitTest(x, y);
  EXPECT_EQ(hit.code, c.code);
  EXPECT_EQ(hit.row, c.row);
  const std::string want = c.node;
  // The title node is told by its address, other nodes by their title; a hit without a node counts
  // as "".
  if (want == "#")
    EXPECT_EQ(hit.node, list.getTitleNode());
  else
    EXPECT_EQ(hit.node ? hit.node->title : "", want);
  // The rectangle given back must hold the point, with its right and bottom edges outside as in
  // Win32 rectangles.
  EXPECT_TRUE(x >= hit.rect.left && x < hit.rect.right && y >= hit.rect.top && y < hit.rect.bottom);
}
INSTANTIATE_TEST_SUITE_P(Cases, GroupedListHitTable, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupedListHits, HeaderCellsEdgesAndTheTitleHeading)
{
  const RECT group = width->getParent()->headerRect;
  // Twenty to the right lies in Name. It spans both header levels, so even a point at the height
  // of the upper group row finds Name.
  EXPECT_EQ(list.hitTest(list.titleRect().right + 20, group.top + 1).node, name);
  // One x gives two nodes: at the height of the group's row it is Size, and near the header's
  // bottom it is Width below it.
  GLHITTEST hit = list.hitTest(list.titleRect().right + 120, group.top + 1);
  EXPECT_EQ(hit.code, GLHT_HEADER);
  EXPECT_EQ(hit.node->title, "Size");
  hit = list.hitTest(list.titleRect().right + 120, list.headerRect().bottom - 2);
  EXPECT_EQ(hit.node, width);
  // Two pixels inside the right end already counts as the column's edge and no longer as its
  // heading.
  hit = list.hitTest(name->headerRect.right - 2, list.headerRect().bottom - 2);
  EXPECT_EQ(hit.code, GLHT_HEADERRIGHTEDGE);
  EXPECT_EQ(hit.node, name);
  EXPECT_EQ(list.hitTest(list.titleRect().right - 2, 5).code, GLHT_TITLEEDGE);
  EXPECT_EQ(list.hitTest(10, 5).code, GLHT_TITLEHEADER);
  // The point hit Width's heading above; with this style the same point is the header's bottom
  // edge.
  list.setExtendedStyle(GLS_EX_LEVELRESIZE);
  EXPECT_EQ(list.hitTest(list.titleRect().right + 120, list.headerRect().bottom - 2).code,
            GLHT_HEADERBOTTOMEDGE);
}

TEST_F(GroupedListHits, APointBelowTheLastRowHitsNothing)
{
  list.deleteAllRows();
  list.insertRow("only", -1);
  // Three row heights down is well past the only row.
  const int y = list.headerRect().bottom + 3 + 3 * list.getRowHeight();
  const GLHITTEST hit = list.hitTest(list.titleRect().right + 5, y);
  EXPECT_EQ(hit.code, GLHT_NOWHERE);
  EXPECT_EQ(hit.row, -1);
}

TEST_F(GroupedListHits, LineScrollsStepByRowsAndByTheCornerColumn)
{
  list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  // One line is a whole row, whatever the row height is.
  EXPECT_EQ(list.getScrollPosition(SB_VERT), list.getRowHeight());
  list.SendMessage(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(list.getScrollPosition(SB_VERT), 0);
  list.SendMessage(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(list.getScrollPosition(SB_HORZ), 100); // the width of Name
  list.SendMessage(WM_HSCROLL, SB_LEFT);
  EXPECT_EQ(list.getScrollPosition(SB_HORZ), 0);
  list.SendMessage(WM_VSCROLL, SB_BOTTOM);
  EXPECT_GT(list.getScrollPosition(SB_VERT), 10 * list.getRowHeight());
  list.SendMessage(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(list.getScrollPosition(SB_VERT), 0);
}

TEST_F(GroupedListHits, LineLeftStepsBackByTheColumnBeforeTheCornerOnItsLevel)
{
  // Depth, wider than the others, gives room to scroll: it spans 700 to 1200.
  ASSERT_NE(list.addColumn("Depth", 500, width->getParent(), VT_R8), nullptr);
  list.setScrollPosition(SB_HORZ, 700, false);
  ASSERT_EQ(list.getScrollPosition(SB_HORZ), 700) << "scroll range too small";
  list.SendMessage(WM_HSCROLL, SB_LINELEFT);
  // Width spans 100 to 400 and Height 400 to 700. With Depth at the corner, one step back takes
  // off Height's 300, and the next takes off Width's 300.
  EXPECT_EQ(list.getScrollPosition(SB_HORZ), 400) << "back by Height, the column before Depth";
  list.SendMessage(WM_HSCROLL, SB_LINELEFT);
  EXPECT_EQ(list.getScrollPosition(SB_HORZ), 100) << "back by Width";
  list.SendMessage(WM_HSCROLL, SB_LINELEFT);
  EXPECT_EQ(list.getScrollPosition(SB_HORZ), 100)
      << "Name stands a level higher: nothing of Width's level lies before it";
  list.SendMessage(WM_HSCROLL, SB_PAGELEFT);
  EXPECT_EQ(list.getScrollPosition(SB_HORZ), 0) << "a page back from near the start";
}

TEST_F(GroupedListHits, WithoutRowsTheColumnsStillScroll)
{
  // Makes the columns 1000 wide, so that the list can scroll as far as 400 below.
  ASSERT_NE(list.addColumn("Depth", 300, width->getParent(), VT_R8), nullptr); // room to scroll
  list.deleteAllRows();
  // Without rows the step still comes from the column at the left corner: 100 for Name, then 300
  // more for Width.
  list.SendMessage(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(list.getScrollPosition(SB_HORZ), 100) << "by the corner column, Name";
  list.SendMessage(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(list.getScrollPosition(SB_HORZ), 400) << "then by Width";
}

TEST_F(GroupedListHits, TheWheelBringsRowsBelowIntoView)
{
  // The wheel's turn is in the high word; -120 is one notch towards the user, which scrolls down.
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)));
  EXPECT_GT(list.getScrollPosition(SB_VERT), 0);
  EXPECT_EQ(list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-120))), 0);
}
} // namespace

namespace {
/// A user at the mouse and the keys, through the scripted driver.
class GroupedListUser : public GroupedListHits {
protected:
  // An assertion that fails in this helper leaves the helper only; the test goes on and is
  // reported as failed.
  void act(const KyWinAction& action)
  {
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, out, error)) << error;
  }
  /// Clicks the cell of a column and row, in client coordinates.
  void clickCell(const CListGroup* column, int row, const char* button = "left")
  {
    RECT cell;
    // The cell's rectangle follows the current scrolling and column widths, so a click finds the
    // cell as it stands now. The point is near the left end, away from a button at the right.
    list.getCellRect(column, row, cell);
    act({"mouse", "77", std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2),
         button});
  }
  using Steps = std::vector<RecordingParent::Step>;
};

// What the parent hears, in order, when the user clicks a cell of another
// row: the press empties the column selection; on the release the row click,
// the new row, the new current cell, the button-up.
const RecordingParent::Step kClickOtherRow[] = {{GLN_HEADERFOCUS, -1},
                                                {GLN_ROWCLICK, 2},
                                                {GLN_CURROW, 2},
                                                {GLN_CURCELL, 2},
                                                {GLN_LBUTTONUP, 2}};
// The same cell again changes nothing but still tells of the click.
const RecordingParent::Step kClickSameCell[] = {
    {GLN_HEADERFOCUS, -1}, {GLN_ROWCLICK, 2}, {GLN_CURROW, 2}, {GLN_LBUTTONUP, 2}};
// A right click asks first, then selects as a left click does.
const RecordingParent::Step kRightClick[] = {
    {GLN_RBUTTONDOWN, 4}, {GLN_ROWCLICK, 4}, {GLN_CURROW, 4}, {GLN_CURCELL, 4}, {GLN_RBUTTONUP, 4}};

TEST_F(GroupedListUser, ACellClickSelectsOnReleaseAndReportsInOrder)
{
  clickCell(width, 2);
  EXPECT_EQ(parent.codes, Steps(std::begin(kClickOtherRow), std::end(kClickOtherRow)));
  EXPECT_EQ(list.getCurSel(), 2);
  EXPECT_EQ(list.getCurColumn(), width);
  parent.codes.clear();
  // Row and cell are already current, so this click lacks the GLN_CURCELL that the first one had.
  clickCell(width, 2);
  EXPECT_EQ(parent.codes, Steps(std::begin(kClickSameCell), std::end(kClickSameCell)));
  parent.codes.clear();
  // The parent answers the right press with 0 here, so the list goes on to select row 4 and makes
  // Name the current column.
  clickCell(name, 4, "right");
  EXPECT_EQ(parent.codes, Steps(std::begin(kRightClick), std::end(kRightClick)));
  EXPECT_EQ(list.getCurColumn(), name);
}

TEST_F(GroupedListUser, TheMenuKeyAsksTheParentForTheCurrentCellsMenu)
{
  clickCell(width, 2);
  parent.codes.clear();
  act({"key", "Apps"});
  ASSERT_FALSE(parent.codes.empty());
  // Only the last step is compared, because the key may be told by other notifications first.
  EXPECT_EQ(parent.codes.back(), (RecordingParent::Step{GLN_CONTEXTMENU, 2}));
}

TEST_F(GroupedListUser, KeysMoveTheCurrentCellAndTypeAheadWrapsAround)
{
  clickCell(width, 2);
  act({"key", "Down"});
  EXPECT_EQ(list.getCurSel(), 3);
  // Left and Right stay among columns of one level. Name was lifted above Width, so Left finds no
  // neighbour, while Right reaches Height.
  act({"key", "Left"});
  EXPECT_EQ(list.getCurColumn(), width); // Name lies on another level
  act({"key", "Right"});
  EXPECT_EQ(list.getCurColumn(), height);
  act({"key", "End"});
  EXPECT_EQ(list.getCurSel(), 39);
  list.setRowText(1, "Rafter");
  // From row 39 the search goes on at row 0, where "row0" matches the capital R; the next R moves
  // on to "Rafter" at row 1. Case does not matter.
  act({"key", "R"});
  EXPECT_EQ(list.getCurSel(), 0); // row0 after the last row
  act({"key", "R"});
  EXPECT_EQ(list.getCurSel(), 1);
}

// Keys on rows titled row0 to row39, with "Zed" at row 5 and "Yard" at row 0:
// the arrows stop at the ends, Ctrl+Home moves nothing, and type-ahead never
// lands on the row it starts from (with no current row it starts after row 0).
struct RowKeyCase {
  const char* name;
  int from; // the current row before the key; -1 for none
  const char* key;
  int want;
  bool told; // the parent hears of a row made current
};
const RowKeyCase kRowKeys[] = {
    {"upReachesTheFirstRow", 1, "Up", 0, true},
    {"upStaysOnTheFirstRow", 0, "Up", 0, false},
    {"downStaysOnTheLastRow", 39, "Down", 39, false},
    {"homeGoesToTheFirstRow", 20, "Home", 0, true},
    {"ctrlHomeLeavesTheRow", 20, "Ctrl+Home", 20, false},
    {"endGoesToTheLastRow", 20, "End", 39, true},
    {"aLetterFindsItsRowRoundPastTheEnd", 30, "Z", 5, true},
    {"theCurrentRowAloneMatchingFindsNothing", 5, "Z", 5, false},
    {"withNoCurrentRowTheFirstRowIsNotTried", -1, "Y", -1, false},
};
class GroupedListRowKeys : public GroupedListUser,
                           public ::testing::WithParamInterface<RowKeyCase> {};

TEST_P(GroupedListRowKeys, AKeyMovesTheCurrentRowAsFarAsTheRowsGo)
{
  const RowKeyCase& c = GetParam();
  // These two titles are the only ones that begin with Y and Z, so those keys have one possible
  // target each.
  list.setRowText(0, "Yard");
  list.setRowText(5, "Zed");
  // With -1 nothing is selected first, so the list has no current row when the key arrives.
  if (c.from >= 0)
    list.setCurSel(c.from);
  list.SetFocus();
  // Making the starting row current has told a GLN_CURROW of its own, which must not count as the
  // key's.
  parent.codes.clear();
  act({"key", c.key});
  EXPECT_EQ(list.getCurSel(), c.want);
  const bool told =
      std::any_of(parent.codes.begin(), parent.codes.end(),
                  [](const RecordingParent::Step& s) { return s.code == GLN_CURROW; });
  EXPECT_EQ(told, c.told);
}

INSTANTIATE_TEST_SUITE_P(Keys, GroupedListRowKeys, ::testing::ValuesIn(kRowKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupedListUser, ACheckToggleGoesToEverySelectedRowSaveVetoedOnes)
{
  makeList(GLS_MULTISELECT);
  CListGroup* flag = list.addColumn("Flag", 0, nullptr, VT_BOOL);
  for (const char* t : {"a", "b", "c"})
    list.insertRow(t, -1);
  list.setCurSel(0);
  // With Shift held, the call for row 2 selects rows 0 to 2, the rows that the toggle must reach.
  kyWinSetKeyDown(VK_SHIFT, true);
  list.setCurSel(2);
  kyWinSetKeyDown(VK_SHIFT, false);
  parent.codes.clear();
  // The toggle is asked for row 1 only, but that row is selected, so the new value goes to the
  // other selected rows too.
  list.toggleCheck(flag, 1);
  CLgcData cell;
  for (int row = 0; row < 3; ++row) {
    list.getItemValue(flag, row, cell);
    EXPECT_EQ(cell.value.boolVal, VARIANT_TRUE) << row;
  }
  // A copy of the last cell read, which is true, so row 1 keeps its value and gains the read-only
  // flag.
  CLgcData locked = cell;
  locked.flags = CLgcData::kReadOnly;
  list.setItemValue(flag, 1, locked);
  // The cell asked for is read-only, so the toggle ends there and the other selected rows keep
  // their value too.
  list.toggleCheck(flag, 1);
  list.getItemValue(flag, 0, cell);
  EXPECT_EQ(cell.value.boolVal, VARIANT_TRUE) << "a read-only cell toggles nothing";
  list.toggleCheck(flag, 0); // true turns false, on every selected row
  // Row 1 is left out here because its cell is read-only.
  for (int row : {0, 2}) {
    list.getItemValue(flag, row, cell);
    EXPECT_EQ(cell.value.boolVal, VARIANT_FALSE) << row;
  }
}

TEST_F(GroupedListUser, AKeyTellsTheParentWhichModifiersWereHeld)
{
  clickCell(width, 2);
  parent.codes.clear();
  act({"key", "Down"});
  // The low word holds the key and the high word the modifiers: 0 for none, 2 with Ctrl, 4 with
  // Shift.
  EXPECT_EQ(parent.keyExtra, MAKELPARAM(VK_DOWN, 0));
  act({"key", "Ctrl+Down"});
  EXPECT_EQ(parent.keyExtra, MAKELPARAM(VK_DOWN, 2));
  act({"key", "Shift+Up"});
  EXPECT_EQ(parent.keyExtra, MAKELPARAM(VK_UP, 4));
}

TEST_F(GroupedListUser, AHeadingPressWithShiftOrCtrlHeldDoesNotSort)
{
  list.ModifyStyle(0, GLS_SORTHEADER);
  // "zz" sorts behind the titles that begin with "row", so an ascending sort has to move it from
  // the top and cannot go unseen.
  list.setRowText(0, "zz");
  const std::vector<std::string> before = titles();
  const std::string heading = "10,5"; // the title column's heading
  // Each modifier is down for one press only, and the order is checked after each, so the failing
  // key is named.
  for (int modifier : {VK_SHIFT, VK_CONTROL}) {
    kyWinSetKeyDown(modifier, true);
    act({"mouse", "77", heading});
    kyWinSetKeyDown(modifier, false);
    EXPECT_EQ(titles(), before) << modifier;
  }
  act({"mouse", "77", heading});
  EXPECT_NE(titles(), before) << "a plain press sorts";
}

TEST(GroupedListNodes, OnlyAChildIsRemovedFromANode)
{
  CListGroup group("Size", 1, VT_BSTR), child("Width", 0, VT_BSTR), other("Style", 0, VT_BSTR);
  ASSERT_TRUE(group.addChild(&child));
  // The node was not added to this group, so the call is refused and the real child stays.
  EXPECT_FALSE(group.removeChild(&other));
  EXPECT_EQ(group.children().size(), 1u);
  EXPECT_TRUE(group.removeChild(&child));
  // Removing clears the child's link to its parent as well, so neither node points at the other
  // any longer.
  EXPECT_EQ(child.getParent(), nullptr);
}

/// A header of Name and Sizes, whose Plan holds Width and Depth beside Height.
class GroupedListNodeSet : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Changes to the set go between beginUpdate and endUpdate; removeGroup refuses outside of
    // them.
    ASSERT_TRUE(set.beginUpdate());
    name = set.addGroup("Name", 0, VT_BSTR);
    sizes = set.addGroup("Sizes", 2, VT_BSTR);
    plan = set.addGroup("Plan", 1, VT_BSTR);
    width = set.addGroup("Width", 0, VT_R8);
    depth = set.addGroup("Depth", 0, VT_R8);
    // Made at level 0 but put under Sizes at level 2, Height ends up at level 1, beside Plan.
    height = set.addGroup("Height", 0, VT_R8);
    ASSERT_TRUE(sizes->addChild(plan));
    ASSERT_TRUE(sizes->addChild(height));
    ASSERT_TRUE(plan->addChild(width));
    ASSERT_TRUE(plan->addChild(depth));
    set.endUpdate();
  }
  /// "title:level" of each node the set holds, sorted.
  std::vector<std::string> held() const
  {
    std::vector<std::string> out;
    for (int i = 0; i < set.getCount(); ++i)
      out.push_back(set.getAt(i)->title + ":" + std::to_string(set.getAt(i)->getLevel()));
    std::sort(out.begin(), out.end());
    return out;
  }
  CListGroupSet set;
  // Plain pointers to nodes that the set owns. They must not be used once their node has been
  // removed with its branch.
  CListGroup *name, *sizes, *plan, *width, *depth, *height;
};

TEST_F(GroupedListNodeSet, AGroupRemovedWithoutItsChildrenTakesTheWholeBranch)
{
  EXPECT_FALSE(set.removeGroup(set.indexOf(sizes), false)) << "only inside an update";
  ASSERT_TRUE(set.beginUpdate());
  // The valid indexes end one below the count; the count itself and -1 are refused even inside an
  // update.
  EXPECT_FALSE(set.removeGroup(set.getCount(), false));
  EXPECT_FALSE(set.removeGroup(-1, false));
  // Sizes goes with Plan, Height, Width and Depth, so one of six nodes is left. With no taller
  // group beside it, Name stands at level 0.
  ASSERT_TRUE(set.removeGroup(set.indexOf(sizes), false));
  set.endUpdate();
  EXPECT_EQ(held(), (std::vector<std::string>{"Name:0"})) << "grandchildren too";
}

TEST_F(GroupedListNodeSet, AGroupRemovedKeepingItsChildrenLeavesThemOnTop)
{
  ASSERT_TRUE(set.beginUpdate());
  // Plan and Height become top nodes. The tallest of these is Plan at level 1, so Name and Height
  // are lifted to 1 as well, though both were made at 0.
  ASSERT_TRUE(set.removeGroup(set.indexOf(sizes), true));
  set.endUpdate();
  EXPECT_EQ(held(),
            (std::vector<std::string>{"Depth:0", "Height:1", "Name:1", "Plan:1", "Width:0"}));
  EXPECT_EQ(plan->getParent(), nullptr);
  EXPECT_EQ(height->getParent(), nullptr);
  EXPECT_EQ(width->getParent(), plan) << "the grandchildren stay in their group";
  EXPECT_TRUE(height->spansDown()) << "a top node without children spans down to the cells";
  EXPECT_FALSE(plan->spansDown());
}

TEST_F(GroupedListNodeSet, AChildSitsOneLevelUnderItsParentWhateverLevelItWasMadeAt)
{
  ASSERT_TRUE(set.beginUpdate());
  CListGroup* tall = set.addGroup("Tall", 4, VT_BSTR);
  // The whole branch moves: under Tall at 4, Sizes goes to 3, Plan and Height to 2, Width and
  // Depth to 1. Name, still on top, rises to 4.
  ASSERT_TRUE(tall->addChild(sizes));
  set.endUpdate();
  EXPECT_EQ(held(), (std::vector<std::string>{"Depth:1", "Height:2", "Name:4", "Plan:2", "Sizes:3",
                                              "Tall:4", "Width:1"}));
  EXPECT_EQ(width->getBaseLevel(), 0) << "the level it was made at is kept";
  // A node without children covers the levels below it: Height stands at 2 and Width at 1, and
  // both reach down to the cells.
  EXPECT_TRUE(height->spansDown());
  EXPECT_TRUE(width->spansDown());
  EXPECT_FALSE(sizes->spansDown());
}

TEST_F(GroupedListNodeSet, ADetachedNodeLeavesTheSetButLivesOn)
{
  // Ownership passes to the caller, and the node ends with this pointer. Unlike removeGroup, this
  // works outside an update.
  std::unique_ptr<CListGroup> taken = set.detachGroup(height);
  ASSERT_EQ(taken.get(), height);
  EXPECT_EQ(taken->ownerSet, nullptr);
  EXPECT_EQ(set.indexOf(height), -1);
  EXPECT_EQ(set.getCount(), 5);
  EXPECT_EQ(taken->title, "Height");
  // A null answer matters here: a second owning pointer to the same node would delete it twice.
  EXPECT_EQ(set.detachGroup(taken.get()), nullptr) << "no longer the set's";
  CListGroup stranger("Other", 0, VT_BSTR);
  // The stranger is a local, so an owning pointer to it would delete memory that was not allocated
  // for it.
  EXPECT_EQ(set.detachGroup(&stranger), nullptr);
}
} // namespace

namespace {
TEST_F(GroupedListUser, AHeaderClickSortsAndASecondClickTurnsTheOrder)
{
  makeList(GLS_SORTHEADER);
  // Clears the list so that only the column and the three rows added below take part.
  list.resetContent();
  CListGroup* col = list.addColumn("Col", 100, nullptr, VT_BSTR);
  parent.compare = byCellText;
  const char* rows[][2] = {{"a", "2"}, {"b", "3"}, {"c", "1"}};
  for (auto& r : rows)
    list.setItemText(col, list.insertRow(r[0], -1), r[1]);
  const std::string header =
      std::to_string(col->headerRect.left + 10) + "," + std::to_string(col->headerRect.top + 3);
  act({"mouse", "77", header});
  // The cells are 2, 3 and 1 for a, b and c. Ascending order gives c, a, b, and the second click
  // reverses it to b, a, c.
  EXPECT_EQ(titles(), (std::vector<std::string>{"c", "a", "b"}));
  act({"mouse", "77", header});
  EXPECT_EQ(titles(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_FALSE(list.isSortAscending());
  // Sorting by another column starts ascending again, although the last order was descending.
  act({"mouse", "77", "10,5"}); // the title column's heading
  EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b", "c"}));
}
} // namespace

namespace {
TEST_F(GroupedList, RowsSelectedBelowADeletedRowStaySelected)
{
  makeList(GLS_MULTISELECT);
  for (const char* t : {"a", "b", "c", "d"})
    list.insertRow(t, -1);
  list.selectRow(1);
  kyWinSetKeyDown(VK_CONTROL, true);
  list.selectRow(3);
  kyWinSetKeyDown(VK_CONTROL, false);
  ASSERT_TRUE(list.deleteRow(0));
  // "b" and "d" now stand at 0 and 2; the selection follows them.
  EXPECT_EQ(list.getSelectedRows(), (std::vector<int>{0, 2}));
  // This deletes "b", which was itself selected, so its mark goes with it and only "d" is left,
  // now at row 1.
  ASSERT_TRUE(list.deleteRow(0));
  EXPECT_EQ(list.getSelectedRows(), (std::vector<int>{1}));
  EXPECT_EQ(list.getRowText(1), "d");
}
} // namespace

namespace {
// Tells whether a notification came at all, whatever its row, place or number of times.
bool heard(const std::vector<RecordingParent::Step>& codes, UINT code)
{
  return std::any_of(codes.begin(), codes.end(),
                     [code](const RecordingParent::Step& s) { return s.code == code; });
}

// Keys with the focus in the header are the parent's, as header keys, unless
// the style keeps keys out of the header or only Shift or Ctrl went down; the
// rows' current row never moves for them.
TEST_F(GroupedListUser, AKeyInTheHeaderIsTheParentsUnlessTheStyleKeepsItOut)
{
  struct Case {
    const char* name;
    DWORD style;
    const char* key;
    // Whether the parent should get the key as a header key; the plain GLN_KEYDOWN is expected in
    // each case.
    bool headerKey;
  };
  const Case cases[] = {
      {"aLetter", 0, "D", true},
      {"anArrow", 0, "Down", true},
      {"shiftAlone", 0, "Shift", false},
      {"ctrlAlone", 0, "Ctrl", false},
      {"keptOut", GLS_NOHEADERKEYS, "Down", false},
  };
  const RECT& heading = width->headerRect;
  const std::string atHeading = std::to_string((heading.left + heading.right) / 2) + "," +
                                std::to_string((heading.top + heading.bottom) / 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the style off and then adds what the case asks for, so a case does not inherit the
    // style of the one before.
    list.ModifyStyle(GLS_NOHEADERKEYS, c.style);
    list.setCurSel(2);
    // The click on Width's heading puts the focus into the header, which is what makes the next
    // key a header key.
    act({"mouse", "77", atHeading});
    parent.codes.clear();
    act({"key", c.key});
    EXPECT_TRUE(heard(parent.codes, GLN_KEYDOWN));
    EXPECT_EQ(heard(parent.codes, GLN_HEADERKEY), c.headerKey);
    EXPECT_EQ(list.getCurSel(), 2) << "the rows do not move";
  }
}

TEST_F(GroupedListUser, PageKeysScrollTheRowsByAPage)
{
  clickCell(name, 0);
  list.SendMessage(WM_KEYDOWN, 0x22); // Page Down, as the keyboard sends it
  // Lets messages that are still waiting be handled before the position is read.
  act({"wait", "0"});
  EXPECT_GT(list.getScrollPosition(SB_VERT), 1);
  list.SendMessage(WM_KEYDOWN, 0x21); // Page Up
  act({"wait", "0"});
  EXPECT_EQ(list.getScrollPosition(SB_VERT), 0);
}

TEST_F(GroupedListUser, WithoutRowsTheRowKeysMoveNothing)
{
  // Gives the list a current row and cell first, so the test covers rows that disappear from under
  // them.
  clickCell(name, 2);
  while (list.getRowCount() > 0)
    list.deleteRow(0);
  list.SetFocus();
  parent.codes.clear();
  for (const char* key : {"Down", "End", "R", "Enter"})
    act({"key", key});
  EXPECT_TRUE(heard(parent.codes, GLN_KEYDOWN));
  // With no row left there is no cell to become current and none to edit, though the keys
  // themselves are still told.
  EXPECT_FALSE(heard(parent.codes, GLN_CURCELL));
  EXPECT_FALSE(heard(parent.codes, GLN_CANEDIT));
}

TEST_F(GroupedListUser, ARightPressThatTheParentTakesSelectsNothing)
{
  clickCell(name, 2);
  // A nonzero answer takes the press away from the list, so row 2 stays current and row 4 is not
  // selected.
  parent.rightPressAnswer = 1;
  clickCell(name, 4, "right");
  EXPECT_EQ(list.getCurSel(), 2);
  EXPECT_FALSE(list.isRowSelected(4));
}

// A check toggles in a boolean column the list lets the user change; not in
// a read-only list, a fixed column or a column of other values.
TEST_F(GroupedListUser, ACheckTogglesOnlyInAChangeableBooleanColumn)
{
  CListGroup* flag = list.addColumn("Flag", 40, nullptr, VT_BOOL);
  CListGroup* label = list.addColumn("Label", 40, nullptr, VT_BSTR);
  list.setCurSel(1);
  struct Case {
    const char* name;
    CListGroup* column;
    DWORD style;
    DWORD columnFlags;
    bool toggles;
  };
  const Case cases[] = {
      {"changeable", flag, 0, 0, true},
      {"readOnlyList", flag, GLS_READONLY, 0, false},
      {"fixedColumn", flag, 0, CListGroup::kFixed, false},
      {"otherValues", label, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that toggles leaves the cell true, so it is set back to false before each case.
    CLgcData off;
    off.value = CComVariant(false);
    list.setItemValue(flag, 1, off);
    list.ModifyStyle(GLS_READONLY, c.style);
    // The column serves several cases, so its flags are kept and put back right after the toggle.
    const DWORD flags = c.column->flags;
    c.column->flags |= c.columnFlags;
    list.toggleCheck(c.column, 1);
    c.column->flags = flags;
    CLgcData cell;
    list.getItemValue(c.column, 1, cell);
    // The type is checked first, because the text column's cell holds no boolean to look at.
    EXPECT_EQ(cell.value.vt == VT_BOOL && cell.value.boolVal == VARIANT_TRUE, c.toggles);
  }
}
} // namespace
