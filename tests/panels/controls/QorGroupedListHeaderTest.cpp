// QorGroupedListHeaderTest.cpp - the grouped list's header as the user
// shapes it with the mouse: heading clicks that sort, nodes dragged before
// or after a sibling or into another group, edges dragged to resize columns,
// the title column and header levels, columns fitted by a double click, and
// column selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "KyWinUser.h"
#include "QorGroupedListCtrl.h"

namespace {
/// A parent that records the notifications, with where a moved node went.
class HeaderParent : public CWnd {
public:
  // Returns early for cell drawing and measuring, so steps holds just the notifications a test
  // compares. Those arrive with painting and would make an exact comparison depend on how often
  // the list repaints.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message != WM_NOTIFY)
      return CWnd::WindowProc(message, wParam, lParam);
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    if (record->hdr.code == GLN_MEASURECELL && record->row == measuredRow) {
      reinterpret_cast<GLNMMEASURE*>(record->extra)->width = measuredWidth;
      return 1;
    }
    if (record->hdr.code == GLN_DRAWCELL || record->hdr.code == GLN_MEASURECELL)
      return 0;
    // The title is copied as text, so a step stays comparable after its column is deleted. A
    // notification without a column is recorded with an empty title.
    steps.push_back({record->hdr.code, record->column ? record->column->title : "", record->row});
    // The list asks for its comparison function through the return value. While compare is null
    // this answers 0, the same as for a plain notification.
    if (record->hdr.code == GLN_SORTCOMPARE)
      return reinterpret_cast<LRESULT>(compare);
    if (record->hdr.code == GLN_COLUMNMOVED) {
      // A null parent means the node landed at the top level, which movedTo records as an empty
      // group title. The index is the place among the new siblings.
      const auto* place = reinterpret_cast<const GLNMCOLUMNMOVE*>(record->extra);
      movedTo = {place->parent ? place->parent->title : "", place->index};
    }
    return 0;
  }
  struct Step {
    UINT code;
    std::string column;
    int row;
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> steps;
  // Keeps the last move until the next one. Rebuilding the list clears steps but not this, so
  // check steps too when a test must prove that a move happened.
  std::pair<std::string, int> movedTo{"", -1};
  GLCompareFunc compare = nullptr;
  /// The row whose cells the parent measures itself (an owner-drawn list asks).
  int measuredRow = -1;
  int measuredWidth = 0;
};
using HeaderSteps = std::vector<HeaderParent::Step>;

// Builds a fresh parent and list for each test. Mouse input goes through the driver, which
// addresses the list by its control id, and results are read from the list's nodes and the
// parent's record.
class GroupedListHeader : public ::testing::Test {
protected:
  void SetUp() override
  {
    WNDCLASSEX wc;
    // The window class outlives a single test, so it is registered only when the lookup does not
    // find it.
    if (!GetClassInfoEx(nullptr, "QorGroupedListHeaderParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorGroupedListHeaderParent";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(parent.CreateEx(0, "QorGroupedListHeaderParent", "Header",
                                WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 640, 300}, nullptr, 0));
    makeList(GLS_SORTHEADER);
  }
  /// Name | Size (Width, Height) | Mass (Area, Volume) | Style, over rows "r0".."r3".
  void makeList(DWORD style)
  {
    // Tests call this again to get another style. The old content goes first, and the node members
    // are then set to the new list's nodes, so flags or pointers taken from the earlier nodes must
    // not be relied on.
    if (list.GetSafeHwnd()) {
      list.resetContent();
      list.DestroyWindow();
    }
    // The id 77 is what the driver actions name as their target; changing it here means changing
    // the action strings as well.
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 620, 280}, &parent, 77));
    name = list.addColumn("Name", 80, nullptr, VT_BSTR);
    // The group's own width of 1 is only a start: a laid-out group is as wide as its children,
    // here 70 + 60 = 130 for Size and 50 + 50 = 100 for Mass.
    size = list.addHeaderGroup("Size", 1, nullptr, VT_BSTR);
    width = list.addColumn("Width", 70, size, VT_BSTR);
    height = list.addColumn("Height", 60, size, VT_BSTR);
    mass = list.addHeaderGroup("Mass", 1, nullptr, VT_BSTR);
    area = list.addColumn("Area", 50, mass, VT_BSTR);
    volume = list.addColumn("Volume", 50, mass, VT_BSTR);
    styleColumn = list.addColumn("Style", 70, nullptr, VT_BSTR);
    for (const char* title : {"r2", "R0", "r3", "r1"})
      list.setItemText(name, list.insertRow(title, -1), title);
    ::UpdateWindow(list.m_hWnd); // shown and painted before the user comes
    // Drops what building and first painting reported, so that a test sees only its own actions.
    // The parent's compare and measuring settings are kept.
    parent.steps.clear();
  }
  void TearDown() override
  {
    // The driver is a shared instance and the key state is set globally, so both are put back here
    // or they would leak into the next test.
    KyWinDriver::instance().reset();
    kyWinSetKeyDown(VK_CONTROL, false);
    list.DestroyWindow();
    parent.DestroyWindow();
  }
  // A failed action ends only this helper, since a fatal assertion returns from the function it
  // stands in. The calling test runs on, with the failure and the driver's error text recorded.
  void act(const KyWinAction& action)
  {
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, out, error)) << error;
  }
  void pump() { act({"wait", "1"}); }
  static std::string at(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  /// The middle of a node's header cell, in client coordinates.
  POINT middleOf(const CListGroup* node) const
  {
    // Header rectangles do not take the horizontal scroll into account, so the position is
    // subtracted. A node from 100 to 170 with the list scrolled by 20 gives x = 135 - 20 = 115.
    const int h = list.getScrollPosition(SB_HORZ);
    return {(node->headerRect.left + node->headerRect.right) / 2 - h,
            (node->headerRect.top + node->headerRect.bottom) / 2};
  }
  /// Just inside a node's right edge.
  POINT rightEdgeOf(const CListGroup* node) const
  {
    // The right side of a rectangle is exclusive, so 2 less is still inside the node and close
    // enough to grab the edge: a right side of 170 gives x = 168.
    return {node->headerRect.right - 2 - list.getScrollPosition(SB_HORZ),
            (node->headerRect.top + node->headerRect.bottom) / 2};
  }
  void drag(POINT from, POINT to) { act({"drag", "77", at(from), at(to)}); }
  int textWidth(const std::string& text) const
  {
    // Measures with the font the window's DC comes with and selects none. The expected widths hold
    // only as long as the list measures its text with that same font.
    HDC dc = ::GetDC(list.m_hWnd);
    SIZE extent = {0, 0};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::ReleaseDC(list.m_hWnd, dc);
    return static_cast<int>(extent.cx);
  }
  std::vector<std::string> childrenOf(const CListGroup* group) const
  {
    std::vector<std::string> out;
    for (const CListGroup* child : group->children())
      out.push_back(child->title);
    return out;
  }
  std::vector<std::string> topNodes() const
  {
    std::vector<std::string> out;
    // Relies on the top nodes standing at the front of the display order; only that many entries
    // are read.
    for (int i = 0; i < list.getTopNodeCount(); ++i)
      out.push_back(list.displayOrder()[static_cast<size_t>(i)]->title);
    return out;
  }
  std::vector<std::string> titles() const
  {
    std::vector<std::string> out;
    for (int row = 0; row < list.getRowCount(); ++row)
      out.push_back(list.getRowText(row));
    return out;
  }
  using Names = std::vector<std::string>;
  HeaderParent parent;
  CGroupedListCtrl list;
  // These nodes are created by the list, and the fixture never deletes them. They are valid until
  // the list's content is reset or the column is deleted.
  CListGroup *name = nullptr, *size = nullptr, *width = nullptr, *height = nullptr;
  CListGroup *mass = nullptr, *area = nullptr, *volume = nullptr, *styleColumn = nullptr;
};

TEST_F(GroupedListHeader, AHeadingClickSortsAscendingAndAgainTheOtherWay)
{
  // The titles are the sort column from the start, taken as ascending: the
  // first click on their heading turns the order.
  act({"mouse", "77", "10,5"});
  EXPECT_EQ(titles(), (Names{"r3", "r2", "r1", "R0"}));
  act({"mouse", "77", "10,5"});
  EXPECT_EQ(titles(), (Names{"R0", "r1", "r2", "r3"}));
  // Another column sorts ascending first, by the parent's order.
  list.setItemText(area, 0, "b");
  // After two clicks the rows stand as R0, r1, r2, r3, so row 0 is R0 with "b" and row 3 is r3
  // with "a".
  list.setItemText(area, 3, "a");
  // The lambda captures nothing, which lets it convert to the plain function pointer the parent
  // hands out. It compares by cell text and leaves equal cells at 0.
  parent.compare = [](CGroupedListCtrl* l, CListGroup* c, int a, int b) {
    std::string ta, tb;
    l->getItemText(c, a, ta);
    l->getItemText(c, b, tb);
    return ta.compare(tb);
  };
  act({"mouse", "77", at(middleOf(area))});
  // r1 and r2 have empty cells and compare as equal, so their titles decide; then follow r3 with
  // "a" and R0 with "b".
  EXPECT_EQ(titles(), (Names{"r1", "r2", "r3", "R0"})) << "empty first, ties by title";
  EXPECT_EQ(list.getSortColumn(), area);
  EXPECT_TRUE(list.isSortAscending());
}

// A node dragged onto a sibling: the press tells of the column selection and
// the new header focus, the drop of the move.
const HeaderParent::Step kDragBeforeSibling[] = {
    {GLN_HEADERFOCUS, "", -1},
    {GLN_HEADERFOCUS, "Height", -1},
    {GLN_CURCELL, "Height", -1},
    {GLN_COLUMNMOVED, "Height", 0},
};

TEST_F(GroupedListHeader, ANodeDraggedOntoASiblingStandsBeforeOrAfterIt)
{
  drag(middleOf(height), middleOf(width));
  // Compares the whole sequence, so an extra notification, such as a sort request, fails the test
  // as well as a missing one.
  EXPECT_EQ(parent.steps,
            HeaderSteps(std::begin(kDragBeforeSibling), std::end(kDragBeforeSibling)));
  EXPECT_EQ(childrenOf(size), (Names{"Height", "Width"}));
  EXPECT_EQ(parent.movedTo, (std::pair<std::string, int>{"Size", 0}));
  EXPECT_LT(height->headerRect.left, width->headerRect.left) << "drawn in the new order";
  EXPECT_EQ(list.getSortColumn(), list.getTitleNode()) << "a drag is no click";
  // A top node dropped on one to its right stands right after it.
  drag(middleOf(name), middleOf(mass));
  // Direction decides the side: Name comes from the left of Mass and lands after it, while Style
  // below comes from the right of Size and lands before it.
  EXPECT_EQ(topNodes(), (Names{"Size", "Mass", "Name", "Style"}));
  drag(middleOf(styleColumn), middleOf(size));
  EXPECT_EQ(topNodes(), (Names{"Style", "Size", "Mass", "Name"}));
  EXPECT_EQ(childrenOf(size), (Names{"Height", "Width"})) << "a group moves with its children";
}

// One drag between the two groups; size and mass hold the child titles expected in each group
// afterwards, in order.
struct GroupDropCase {
  const char* name;
  const char* dragged;
  const char* target;
  std::vector<std::string> size, mass;
};
// Coming from the right, a node goes before its target, except on the group's last child, where it
// goes after. Coming from the left, it goes to the end of the group, not beside the target: Width
// dropped on Area ends up behind Volume.
const GroupDropCase kGroupDrops[] = {
    {"leftwardStandsBeforeTheTarget", "Area", "Width", {"Area", "Width", "Height"}, {"Volume"}},
    {"leftwardOntoTheLastChildStaysAfterIt",
     "Volume",
     "Height",
     {"Width", "Height", "Volume"},
     {"Area"}},
    {"rightwardEndsTheGroup", "Width", "Area", {"Height"}, {"Area", "Volume", "Width"}},
};
class GroupedListGroupDrop : public GroupedListHeader,
                             public ::testing::WithParamInterface<GroupDropCase> {};

TEST_P(GroupedListGroupDrop, ANodeDroppedOnAnotherGroupsNodeJoinsThatGroup)
{
  const GroupDropCase& c = GetParam();
  CListGroup* dragged = list.findColumn(c.dragged);
  drag(middleOf(dragged), middleOf(list.findColumn(c.target)));
  EXPECT_EQ(childrenOf(size), c.size);
  EXPECT_EQ(childrenOf(mass), c.mass);
  ASSERT_FALSE(parent.steps.empty());
  EXPECT_EQ(parent.steps.back().code, static_cast<UINT>(GLN_COLUMNMOVED));
  // The parent is read after the drop, so this checks that the notification names the group the
  // node really joined.
  EXPECT_EQ(parent.movedTo.first, dragged->getParent()->title);
  // The groups are as wide as their children again.
  EXPECT_EQ(size->width, size->headerRect.right - size->headerRect.left);
  // If the columns keep their widths, Area joining Size gives 50 + 70 + 60 = 180, and Width
  // leaving it gives 60.
  int children = 0;
  for (const CListGroup* child : size->children())
    children += child->width;
  EXPECT_EQ(size->width, children);
}
// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GroupedListGroupDrop, ::testing::ValuesIn(kGroupDrops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupedListHeader, NoMoveWhereTheStyleOrTheNodeForbidsIt)
{
  name->flags |= CListGroup::kNoDrag;
  drag(middleOf(name), middleOf(styleColumn));
  EXPECT_EQ(topNodes(), (Names{"Name", "Size", "Mass", "Style"}));
  // The rebuild also discards the no-drag flag set above, so from here on only the list style can
  // prevent the move.
  makeList(GLS_NOCOLUMNMOVE);
  drag(middleOf(height), middleOf(width));
  EXPECT_EQ(childrenOf(size), (Names{"Width", "Height"}));
  // Dropped outside the header, or back on itself, it stays.
  makeList(0);
  drag(middleOf(height), POINT{middleOf(width).x, 200});
  // Three pixels from the middle of a 60 pixel column is still the same column, so there is no new
  // place to move to.
  drag(middleOf(height), POINT{middleOf(height).x + 3, middleOf(height).y});
  EXPECT_EQ(childrenOf(size), (Names{"Width", "Height"}));
  // Each rebuild clears the steps, so this covers only the last two drags.
  for (const HeaderParent::Step& step : parent.steps)
    EXPECT_NE(step.code, static_cast<UINT>(GLN_COLUMNMOVED));
}

TEST_F(GroupedListHeader, DraggingAnEdgeResizesTheLaidOutWidthOnly)
{
  const POINT edge = rightEdgeOf(width);
  // The press is 2 pixels inside the right side, so 30 pixels of travel add 29: 70 - 2 + 30 + 1 =
  // 99, and the group becomes 99 + 60 = 159.
  drag(edge, POINT{edge.x + 30, edge.y});
  // From the node's left edge to the mouse, plus one.
  EXPECT_EQ(width->width, edge.x + 30 - width->headerRect.left + 1);
  EXPECT_EQ(size->width, width->width + 60) << "the group grows with it";
  EXPECT_EQ(width->data.width, 70) << "the stored width stays";
  EXPECT_EQ(height->headerRect.left, width->headerRect.right);
  // Recomputing goes back to the stored widths, which undoes the drag because dragging never wrote
  // to them.
  list.recalcColumnWidths(true);
  EXPECT_EQ(width->width, 70);
}

TEST_F(GroupedListHeader, ShrinkingAGroupPastItsFirstChildTakesTheRestFromTheNext)
{
  // Size's right edge dragged to 20 pixels right of its left edge: Width
  // (70) would go below 0, so it gets 0 and Height gives up the rest.
  const POINT edge = rightEdgeOf(size);
  // The new width is 19 + 1 = 20, so Size loses 130 - 20 = 110. Width gives its 70 and Height the
  // other 40, going from 60 to 20.
  drag(edge, POINT{size->headerRect.left + 19, edge.y});
  EXPECT_EQ(size->width, 20);
  EXPECT_EQ(width->width, 0);
  EXPECT_EQ(height->width, 20);
}

TEST_F(GroupedListHeader, TheTitleEdgeAndTheLevelEdgeResizeTheirParts)
{
  pump();
  const int top = list.titleRect().right;
  drag(POINT{top - 1, 5}, POINT{150, 5});
  EXPECT_EQ(list.titleRect().right, 151);
  EXPECT_EQ(list.headerRect().left, 151);
  list.setExtendedStyle(GLS_EX_LEVELRESIZE);
  const POINT bottom = {middleOf(width).x, width->headerRect.bottom - 2};
  // Level 0 is the lower row, where the columns inside groups have their headings. Here the height
  // is the plain distance from the top, 40, without the extra pixel that side edges add.
  drag(bottom, POINT{bottom.x, width->headerRect.top + 40});
  EXPECT_EQ(list.getTitleHeight(0), 40);
  EXPECT_EQ(width->headerRect.bottom - width->headerRect.top, 40);
  // Let go far below the window: the header leaves a row and 5 pixels.
  drag(POINT{bottom.x, width->headerRect.bottom - 2}, POINT{bottom.x, 900});
  RECT client;
  list.GetClientRect(&client);
  // With a client bottom of 280 and a row height of 20, say, the header would end at 280 - 20 - 5
  // = 255.
  EXPECT_EQ(width->headerRect.bottom, client.bottom - list.getRowHeight() - 5);
}

TEST_F(GroupedListHeader, ADoubleClickOnAnEdgeFitsTheColumnToItsWidestCell)
{
  const std::string longest = "a much longer text than the heading";
  list.setItemText(width, 2, longest.c_str());
  act({"mouse", "77", at(rightEdgeOf(width)), "double"});
  // Unlike a drag, the fit changes the stored width too, so it survives a recompute. Cell text
  // counts without padding, whereas a heading counts with 4 pixels more.
  EXPECT_EQ(width->data.width, textWidth(longest));
  EXPECT_EQ(width->width, textWidth(longest));
  // The title column: its rows' titles, or its heading and 4 pixels.
  act({"mouse", "77", at(POINT{list.titleRect().right - 1, 5}), "double"});
  // The title heading has no text, so its share is the bare 4 pixels, and the widest row title
  // decides.
  EXPECT_EQ(list.titleRect().right - list.titleRect().left, std::max(textWidth("R0"), 4));
}

TEST_F(GroupedListHeader, AnOwnerDrawnListFitsAColumnToTheWidthsItsParentMeasures)
{
  parent.measuredRow = 2;
  parent.measuredWidth = 333;
  act({"mouse", "77", at(rightEdgeOf(width)), "double"});
  // The column's cells are empty, so its heading sets the width. The 333 the parent has ready must
  // not show up here.
  EXPECT_EQ(width->data.width, textWidth("Width") + 4)
      << "not owner-drawn: the parent is not asked";
  makeList(GLS_OWNERDRAW);
  act({"mouse", "77", at(rightEdgeOf(width)), "double"});
  EXPECT_EQ(width->data.width, 333);
  // The titles are the list's own to measure.
  act({"mouse", "77", at(POINT{list.titleRect().right - 1, 5}), "double"});
  EXPECT_EQ(list.titleRect().right - list.titleRect().left, std::max(textWidth("R0"), 4));
}

TEST_F(GroupedListHeader, AutoSizingGivesEachLeafItsWidestContentAndAtLeastFourCharacters)
{
  list.setItemText(area, 1, "a long enough area text");
  list.autoSizeColumns();
  HDC dc = ::GetDC(list.m_hWnd);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ::ReleaseDC(list.m_hWnd, dc);
  EXPECT_EQ(area->width, textWidth("a long enough area text"));
  EXPECT_EQ(area->data.width, area->width);
  // Volume has no cell text, so the larger of four average characters and the heading counts. With
  // an average of 7 and a heading of 45 that is max(28, 45) = 45, without the 4 pixels a double
  // click adds.
  EXPECT_EQ(volume->width, std::max(4 * static_cast<int>(tm.tmAveCharWidth), textWidth("Volume")));
  EXPECT_EQ(mass->width, area->width + volume->width);
}

TEST_F(GroupedListHeader, ColumnSelectionTakesOneNodeOrTogglesWithCtrl)
{
  makeList(GLS_COLUMNSELECT);
  std::vector<CListGroup*> selected;
  act({"mouse", "77", at(middleOf(width))});
  list.getSelectedColumns(selected);
  EXPECT_EQ(selected, (std::vector<CListGroup*>{width}));
  kyWinSetKeyDown(VK_CONTROL, true);
  act({"mouse", "77", at(middleOf(area))});
  // With Ctrl down, the press on Area adds it to the selected Width, and the press on Width takes
  // that one out again, which leaves Area alone.
  act({"mouse", "77", at(middleOf(width))});
  kyWinSetKeyDown(VK_CONTROL, false);
  list.getSelectedColumns(selected);
  EXPECT_EQ(selected, (std::vector<CListGroup*>{area}));
  act({"mouse", "77", at(middleOf(height))});
  EXPECT_EQ(list.getSelectedColumns(selected), height) << "the header focus";
  EXPECT_EQ(selected, (std::vector<CListGroup*>{height}));
  // Without the style a press empties the selection.
  list.ModifyStyle(GLS_COLUMNSELECT, 0);
  act({"mouse", "77", at(middleOf(width))});
  // The style returns before the query, so the empty result is due to the press and not to the
  // style being off while asking.
  list.ModifyStyle(0, GLS_COLUMNSELECT);
  list.getSelectedColumns(selected);
  EXPECT_TRUE(selected.empty());
}

TEST_F(GroupedListHeader, ProgramMovesAndTheFamilyQueries)
{
  // The second argument suppresses the notification: true moves quietly, while the later call with
  // false reports the move to the parent.
  EXPECT_TRUE(list.moveColumnRight(width, true));
  EXPECT_EQ(childrenOf(size), (Names{"Height", "Width"}));
  EXPECT_TRUE(parent.steps.empty()) << "quiet";
  EXPECT_FALSE(list.moveColumnRight(width, false)) << "the last of its group";
  EXPECT_TRUE(list.moveColumnLeft(width, false));
  EXPECT_EQ(parent.movedTo, (std::pair<std::string, int>{"Size", 0}));
  EXPECT_EQ(list.getEnclosingGroup(height), size);
  EXPECT_EQ(list.getEnclosingGroup(name), nullptr);
  std::vector<CListGroup*> nodes;
  // The node itself is not counted among its siblings. Each query also replaces the vector's
  // earlier contents, so one vector serves them all.
  EXPECT_EQ(list.getSiblingColumns(width, nodes), 1);
  EXPECT_EQ(nodes, (std::vector<CListGroup*>{height}));
  EXPECT_EQ(list.getSiblingColumns(nullptr, nodes), 0);
  EXPECT_EQ(list.getSiblingColumns(mass, nodes), 3);
  list.collectChildNodes(mass, nodes);
  EXPECT_EQ(nodes, (std::vector<CListGroup*>{area, volume}));
  // Groups trade places with their children.
  EXPECT_TRUE(list.moveColumnLeft(mass, true));
  EXPECT_EQ(topNodes(), (Names{"Name", "Mass", "Size", "Style"}));
  EXPECT_LT(area->headerRect.left, width->headerRect.left);
}

TEST_F(GroupedListHeader, TheCursorTellsWhatAPressWouldDo)
{
  // The point is taken by value, so the conversion to screen coordinates leaves the caller's copy
  // alone. The message carries no hit-test data, so the list has to work from the cursor position,
  // and TRUE means it set the cursor itself.
  auto cursorAt = [this](POINT p) {
    ::ClientToScreen(list.m_hWnd, &p);
    ::SetCursorPos(p.x, p.y);
    EXPECT_EQ(list.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(list.m_hWnd), 0), TRUE);
    return ::GetCursor();
  };
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR heading = cursorAt(middleOf(width));
  const HCURSOR edge = cursorAt(rightEdgeOf(width));
  EXPECT_NE(heading, arrow);
  EXPECT_NE(edge, arrow);
  EXPECT_NE(edge, heading);
  EXPECT_EQ(cursorAt(POINT{list.titleRect().right - 1, 5}), edge) << "the title edge";
  EXPECT_EQ(cursorAt(POINT{list.titleRect().right + 5, 200}), arrow) << "over the cells";
  EXPECT_EQ(cursorAt(middleOf(width)), heading) << "loaded once";
  width->flags |= CListGroup::kNoDrag;
  EXPECT_EQ(cursorAt(middleOf(width)), arrow) << "a node that stays";
  list.setExtendedStyle(GLS_EX_LEVELRESIZE);
  const HCURSOR level = cursorAt(POINT{middleOf(height).x, height->headerRect.bottom - 2});
  EXPECT_NE(level, arrow);
  EXPECT_NE(level, edge);
  list.ModifyStyle(0, GLS_NOCOLUMNMOVE);
  // Height is used because Width already carries the no-drag flag; here only the list style can
  // turn the cursor into the arrow.
  EXPECT_EQ(cursorAt(middleOf(height)), arrow);
  ::SetCursorPos(-32000, -32000);
}

TEST_F(GroupedListHeader, AGroupDraggedByItsHeadingTakesItsColumnsAlong)
{
  // A group's heading never sorts: a press on it is the start of a move.
  drag(middleOf(mass), middleOf(size));
  EXPECT_EQ(topNodes(), (Names{"Name", "Mass", "Size", "Style"}));
  // The added 1 lets the two edges touch: Mass's last column may end exactly where Size's first
  // one begins.
  EXPECT_LT(volume->headerRect.right, width->headerRect.left + 1);
  EXPECT_EQ(list.getSortColumn(), list.getTitleNode());
}

TEST_F(GroupedListHeader, AHeadingBeingEditedKeepsItsTextWhenTheListScrolls)
{
  makeList(GLS_EDITCOLUMNTITLES);
  // Both actions are queued before the double click, so that they are waiting when it opens the
  // edit box, whose control id is 256. The text is set first and the scroll then ends the edit.
  KyWinDriver::instance().queue({"set", "256", "Span"});
  KyWinDriver::instance().queue({"scroll", "77", "right"});
  act({"mouse", "77", at(middleOf(width)), "double"});
  EXPECT_EQ(width->title, "Span");
  EXPECT_FALSE(::IsWindow(::GetDlgItem(list.m_hWnd, 256)));
}

TEST_F(GroupedListHeader, NoSelectionOrDropMarkOutlivesItsColumn)
{
  makeList(GLS_COLUMNSELECT);
  act({"mouse", "77", at(middleOf(styleColumn))});
  list.setDropHighlight(-1, styleColumn);
  ASSERT_TRUE(list.deleteColumn(styleColumn));
  int row = 0;
  EXPECT_EQ(list.getDropHighlight(row), nullptr);
  act({"mouse", "77", at(middleOf(area))});
  list.resetContent();
  // A new node may get the address of a freed one, so a selection kept by a stale pointer could
  // show up on this column.
  CListGroup* fresh = list.addColumn("Fresh", 60, nullptr, VT_BSTR);
  std::vector<CListGroup*> selected;
  list.getSelectedColumns(selected);
  EXPECT_TRUE(selected.empty()) << "a new column starts unselected";
  list.setDropHighlight(-1, fresh);
  list.resetContent();
  EXPECT_EQ(list.getDropHighlight(row), nullptr);
}

TEST_F(GroupedListHeader, LevelHeightsAreLimitedToLeaveARowBelowTheHeader)
{
  // The header has two levels, 0 and 1, so -1 and 2 lie just outside the range and give 0 instead
  // of failing.
  EXPECT_EQ(list.getTitleHeight(-1), 0);
  EXPECT_EQ(list.getTitleHeight(2), 0);
  list.setTitleHeight(1, 30);
  EXPECT_EQ(list.getTitleHeight(1), 30);
  list.setTitleHeight(1, 0);
  EXPECT_EQ(list.getTitleHeight(1), 30) << "a height must be positive";
  // The limit applies to the header as a whole, so level 0 gets far less than 5000 and must also
  // leave room for level 1.
  list.setTitleHeight(0, 5000);
  RECT client;
  list.GetClientRect(&client);
  EXPECT_EQ(list.headerRect().bottom, client.bottom - list.getRowHeight() - 5);
}

} // namespace
