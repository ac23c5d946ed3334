// QorGroupedListPaintTest.cpp - what the grouped list draws, read back from
// the window's pixels: the background, Boolean squares, the selection and
// column highlights with and without the focus, alternate rows and cells the
// parent draws itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorGroupedListCtrl.h"

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kParentInk = RGB(0, 128, 0);

/// A parent that may draw the cells of one column itself, and counts the requests.
class DrawingParent : public CWnd {
public:
  // Answers the draw request for one column and returns 0 to other notifications. Messages that
  // are not notifications go on to CWnd.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message != WM_NOTIFY)
      return CWnd::WindowProc(message, wParam, lParam);
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    if (record->hdr.code != GLN_DRAWCELL)
      return 0;
    // For a draw request the extra field carries a pointer to the DRAWITEMSTRUCT with the device
    // context and the cell's rectangle.
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(record->extra);
    // Recorded before the column is compared, so requests counts the cells the parent declines as
    // well.
    requests.push_back({record->row, item->CtlType, item->itemAction});
    // The second test matters when no column was chosen: a request whose column is null would
    // otherwise equal the null drawnColumn and be painted.
    if (record->column != drawnColumn || !drawnColumn)
      return 0;
    HBRUSH ink = ::CreateSolidBrush(kParentInk);
    ::FillRect(item->hDC, &item->rcItem, ink);
    ::DeleteObject(ink);
    // A nonzero answer tells the list that the cell is drawn; after 0 the list draws it as usual.
    return 1;
  }
  struct Request {
    int row;
    UINT type;
    UINT action;
  };
  std::vector<Request> requests;
  // The column to paint in kParentInk; null means the parent paints none.
  CListGroup* drawnColumn = nullptr;
};

class GroupedListPaint : public ::testing::Test {
protected:
  void SetUp() override
  {
    WNDCLASSEX wc;
    // A window class stays registered for the whole process, so only the first test that gets here
    // registers it.
    if (!GetClassInfoEx(nullptr, "QorGroupedListPaintParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorGroupedListPaintParent";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(parent.CreateEx(0, "QorGroupedListPaintParent", "", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 400, 300}, nullptr, 0));
  }
  void TearDown() override
  {
    if (list.GetSafeHwnd())
      list.DestroyWindow();
    parent.DestroyWindow();
  }
  /// Two columns (a text and a Boolean one) and three rows.
  void makeList(DWORD style)
  {
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 380, 280}, &parent, 77));
    text = list.addColumn("Text", 90, nullptr, VT_BSTR);
    flag = list.addColumn("Flag", 60, nullptr, VT_BOOL);
    for (const char* title : {"a", "b", "c"})
      list.insertRow(title, -1);
  }
  // Repaints the whole list before reading. UpdateWindow delivers the paint at once, so the pixel
  // shows the list's present state, and each call costs one full paint, which matters to tests
  // that count draw requests.
  COLORREF pixelAt(int x, int y)
  {
    ::InvalidateRect(list.m_hWnd, nullptr, FALSE);
    ::UpdateWindow(list.m_hWnd);
    HDC dc = ::GetDC(list.m_hWnd);
    // The coordinates are in the list's client area, the same as those getCellRect and titleRect
    // give.
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(list.m_hWnd, dc);
    return c;
  }
  /// A point inside the cell, clear of its edges and of the focus rectangle.
  COLORREF cellPixel(CListGroup* column, int row)
  {
    RECT r;
    list.getCellRect(column, row, r);
    return pixelAt(r.left + 4, r.top + 3);
  }
  // The middle of a Boolean cell lies inside its square, where cellPixel reads the background near
  // the corner.
  COLORREF cellCentre(CListGroup* column, int row)
  {
    RECT r;
    list.getCellRect(column, row, r);
    return pixelAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void setBool(int row, bool value)
  {
    CLgcData cell;
    // A bool gives the variant the type VT_BOOL, the type the Flag column was added with.
    cell.value = CComVariant(value);
    ASSERT_TRUE(list.setItemValue(flag, row, cell));
  }
  DrawingParent parent;
  CGroupedListCtrl list;
  CListGroup* text = nullptr;
  CListGroup* flag = nullptr;
};

TEST_F(GroupedListPaint, WithoutHeaderNodesOrWhenDisabledTheBackgroundIsTheScrollBarColour)
{
  // Made without makeList, as this test needs a list that has no header nodes yet.
  ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 380, 280}, &parent, 77));
  EXPECT_EQ(pixelAt(200, 200), GetSysColor(COLOR_SCROLLBAR));
  text = list.addColumn("Text", 90, nullptr, VT_BSTR);
  // One column is enough to turn the background to the window colour; no row is needed.
  EXPECT_EQ(pixelAt(200, 200), GetSysColor(COLOR_WINDOW));
  list.EnableWindow(FALSE);
  EXPECT_EQ(pixelAt(200, 200), GetSysColor(COLOR_SCROLLBAR));
  EXPECT_EQ(pixelAt(20, 200), GetSysColor(COLOR_SCROLLBAR)) << "the title column too";
}

TEST_F(GroupedListPaint, ABooleanCellShowsARedSquareOnlyWhenTrue)
{
  makeList(0);
  setBool(0, true);
  setBool(1, false);
  EXPECT_EQ(cellCentre(flag, 0), kRed);
  EXPECT_EQ(cellCentre(flag, 1), GetSysColor(COLOR_WINDOW));
  RECT r;
  list.getCellRect(flag, 0, r);
  // The square's side is the row height less 8, centred across the cell. For a row 17 high in a
  // cell from 100 to 160, side is 9 and left is (260 - 9) / 2 = 125, so 125 is red and 124 is not.
  const int side = r.bottom - r.top - 8;
  const int left = (r.left + r.right - side) / 2;
  EXPECT_EQ(pixelAt(left, (r.top + r.bottom) / 2), kRed) << "the square's left edge";
  EXPECT_NE(pixelAt(left - 1, (r.top + r.bottom) / 2), kRed) << "nothing left of it";
}

// One combination of style, focus and selection, with the colours expected at the cells the test
// reads.
struct HighlightCase {
  const char* name;
  DWORD style;
  bool focused;
  // Must not be 0, since the test reads row 0 as the unselected row.
  int selectedRow;
  // Expected colours of: the current column's cell and another cell in the
  // selected row, then the current column's cell in an unselected row.
  int currentInRow, otherInRow, currentElsewhere;
};
// Colour indexes; -1 is the background.
const HighlightCase kHighlightCases[] = {
    {"SelectedRowWholeWithFocus", 0, true, 1, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT},
    {"CellSelectOnlyTheCurrentColumn", GLS_CELLSELECT, true, 1, COLOR_HIGHLIGHT, -1,
     COLOR_HIGHLIGHT},
    {"NoColumnHiliteLeavesOtherRowsPlain", GLS_NOCOLUMNHILITE, true, 1, COLOR_HIGHLIGHT,
     COLOR_HIGHLIGHT, -1},
    {"WithoutFocusTheSelectionIsButtonFace", 0, false, 1, COLOR_BTNFACE, COLOR_BTNFACE,
     COLOR_BTNFACE},
};

// Joins the painting fixture to the case table, so each case gets a new parent and list.
class GroupedListHighlight : public GroupedListPaint,
                             public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(GroupedListHighlight, SelectionColoursFollowTheStyleAndTheFocus)
{
  const HighlightCase& c = GetParam();
  makeList(c.style);
  // Makes Flag the current column, the one whose cells are highlighted in the other rows too
  // unless GLS_NOCOLUMNHILITE is set.
  list.setHeaderColumn(flag);
  list.setCurSel(c.selectedRow);
  // Without this call nothing in the test gives the list the focus, and the selection is then
  // drawn in the button face colour.
  if (c.focused)
    list.SetFocus();
  // The background needs a negative index because 0 is itself a valid one, COLOR_SCROLLBAR.
  auto colour = [](int index) {
    return index < 0 ? GetSysColor(COLOR_WINDOW) : GetSysColor(index);
  };
  EXPECT_EQ(cellPixel(flag, c.selectedRow), colour(c.currentInRow));
  EXPECT_EQ(cellPixel(text, c.selectedRow), colour(c.otherInRow));
  // Row 0 is not selected, so a highlight here comes from the column alone.
  EXPECT_EQ(cellPixel(flag, 0), colour(c.currentElsewhere));
  EXPECT_EQ(cellPixel(text, 0), GetSysColor(COLOR_WINDOW)) << "an unselected cell elsewhere";
  RECT title;
  // A null column asks for the row's title cell. Only its height is used; the x below is taken
  // just inside the right edge of the title column.
  list.getCellRect(nullptr, c.selectedRow, title);
  const int y = title.top + 3;
  // With GLS_CELLSELECT the Text cell of this row stays plain while the title is still
  // highlighted, so the expected colour is that of the current column's cell.
  EXPECT_EQ(pixelAt(list.titleRect().right - 4, y), colour(c.currentInRow))
      << "the row title takes the row's selection whatever the column";
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GroupedListHighlight, ::testing::ValuesIn(kHighlightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupedListPaint, OddRowsTakeTheAlternateColourOnlyWhenItIsAColour)
{
  // The column highlight is off so that it cannot cover the row colours being compared.
  makeList(GLS_NOCOLUMNHILITE);
  EXPECT_EQ(cellPixel(text, 1), GetSysColor(COLOR_WINDOW)) << "CLR_DEFAULT draws none";
  list.setAltRowColor(RGB(190, 231, 214));
  EXPECT_EQ(cellPixel(text, 0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(cellPixel(text, 1), RGB(190, 231, 214));
  // Rows count from 0, so of the three only row 1 takes the alternate colour.
  EXPECT_EQ(cellPixel(text, 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(GroupedListPaint, AnOwnerDrawnControlAsksTheParentForEachVisibleCell)
{
  makeList(GLS_OWNERDRAW | GLS_NOCOLUMNHILITE);
  parent.drawnColumn = text;
  EXPECT_EQ(cellPixel(text, 2), kParentInk);
  // Checked after exactly one paint. The next cellPixel call paints again and adds further
  // requests, so this count has to come before it.
  ASSERT_EQ(parent.requests.size(), 6u) << "two columns, three rows";
  EXPECT_EQ(cellPixel(flag, 2), GetSysColor(COLOR_WINDOW)) << "answered 0: drawn as usual";
  EXPECT_EQ(parent.requests[0].type, 200u);
  EXPECT_EQ(parent.requests[0].action, static_cast<UINT>(ODA_DRAWENTIRE));
}

TEST_F(GroupedListPaint, WithoutOwnerDrawTheParentIsNotAsked)
{
  makeList(0);
  // The parent would paint this column if asked, so an ordinary cell shows that no request came.
  parent.drawnColumn = text;
  EXPECT_NE(cellPixel(text, 2), kParentInk);
  EXPECT_TRUE(parent.requests.empty());
}

TEST_F(GroupedListPaint, HeaderCellsAreButtonFacesAndALevelZeroColumnReachesTheHeaderBottom)
{
  ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 380, 280}, &parent, 77));
  // The titles are empty so that no letter can fall on the pixels read below.
  CListGroup* name = list.addColumn("", 60, nullptr, VT_BSTR);
  CListGroup* size = list.addHeaderGroup("", 1, nullptr, VT_BSTR);
  CListGroup* width = list.addColumn("", 50, size, VT_R8);
  // Name has no group above it, yet its header cell ends level with Width, which lies one level
  // deeper under Size.
  EXPECT_EQ(name->headerRect.bottom, list.headerRect().bottom);
  EXPECT_EQ(width->headerRect.bottom, list.headerRect().bottom);
  // Four pixels above the bottom keeps clear of the cell's lower edge, which is drawn in other
  // colours.
  const int nearBottom = list.headerRect().bottom - 4;
  EXPECT_EQ(pixelAt(name->headerRect.left + 10, nearBottom), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixelAt(width->headerRect.left + 10, nearBottom), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixelAt(size->headerRect.left + 10, size->headerRect.top + 4),
            GetSysColor(COLOR_BTNFACE));
  // Column 0 of the client area: the list paints this edge inside its own client area.
  EXPECT_EQ(pixelAt(0, 100), GetSysColor(COLOR_3DDKSHADOW)) << "the sunken border";
}

} // namespace

namespace {
TEST_F(GroupedListPaint, AfterTheFirstPaintAColumnAddedKeepsTheTitleColumnsWidth)
{
  makeList(0);
  const int before = list.titleRect().right - list.titleRect().left;
  pixelAt(10, 10); // the first paint establishes the layout
  // Added after a paint, the column must not make the list work out the width of its title column
  // anew.
  list.addColumn("Later", 50, nullptr, VT_BSTR);
  EXPECT_EQ(list.titleRect().right - list.titleRect().left, before);
}
} // namespace

namespace {
// One kind of drop target. The flags choose which column setDropHighlight is given, and the row is
// -1 when a whole column is the target.
struct DropCase {
  const char* name;
  int row;
  bool cellOnly; // the text column's cell of the row, not the whole row
  bool column;   // the flag column, row -1
};
// Both flags false means that no column is passed, which marks the whole row.
const DropCase kDropCases[] = {
    {"row", 1, false, false},
    {"cell", 1, true, false},
    {"column", -1, false, true},
};
// A fixture of its own, because each parameterised fixture takes a single parameter type.
class GroupedListDropPaint : public GroupedListPaint,
                             public ::testing::WithParamInterface<DropCase> {};

TEST_P(GroupedListDropPaint, TheDropHighlightShowsInTheHighlightColour)
{
  const DropCase& c = GetParam();
  makeList(GLS_NOCOLUMNHILITE);
  // The three cases become (1, null) for the row, (1, text) for the cell and (-1, flag) for the
  // column.
  list.setDropHighlight(c.row, c.column ? flag : c.cellOnly ? text : nullptr);
  const COLORREF mark = GetSysColor(COLOR_HIGHLIGHT), plain = GetSysColor(COLOR_WINDOW);
  // The row case marks both cells of row 1, the cell case only Text in row 1, and the column case
  // Flag in rows 1 and 2 but no Text cell.
  EXPECT_EQ(cellPixel(text, 1), c.column ? plain : mark);
  EXPECT_EQ(cellPixel(flag, 1), c.cellOnly ? plain : mark);
  EXPECT_EQ(cellPixel(text, 2), plain) << "another row";
  EXPECT_EQ(cellPixel(flag, 2), c.column ? mark : plain);
  // Row -1 with no column is no target at all and clears the mark.
  list.setDropHighlight(-1, nullptr);
  EXPECT_EQ(cellPixel(text, 1), plain);
  EXPECT_EQ(cellPixel(flag, 1), plain);
}
INSTANTIATE_TEST_SUITE_P(Cases, GroupedListDropPaint, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace {
/// Where a colour lies in a rectangle of the painted list: how many pixels
/// and their bounding box.
struct Ink {
  int count = 0;
  // Starts inside out, so the first pixel found sets all four sides. The right and bottom are
  // exclusive: a single pixel at (5, 7) gives {5, 7, 6, 8}. With a count of 0 the box keeps these
  // start values, so look at the count first.
  RECT box = {10000, 10000, -1, -1};
};

// Adds searches over a whole rectangle, for text and pictures whose exact pixels are not known
// beforehand.
class GroupedListInk : public GroupedListPaint {
protected:
  // Repaints once, then compares each pixel of the rectangle with the exact colour, so blended
  // shades at the edge of a letter are not counted. The rectangle's right and bottom are
  // exclusive.
  Ink inkIn(const RECT& r, COLORREF colour)
  {
    ::InvalidateRect(list.m_hWnd, nullptr, FALSE);
    ::UpdateWindow(list.m_hWnd);
    HDC dc = ::GetDC(list.m_hWnd);
    Ink ink;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (::GetPixel(dc, x, y) == colour) {
          ++ink.count;
          ink.box = {std::min(ink.box.left, static_cast<LONG>(x)),
                     std::min(ink.box.top, static_cast<LONG>(y)),
                     std::max(ink.box.right, static_cast<LONG>(x + 1)),
                     std::max(ink.box.bottom, static_cast<LONG>(y + 1))};
        }
    ::ReleaseDC(list.m_hWnd, dc);
    return ink;
  }
  RECT cellOf(CListGroup* column, int row)
  {
    RECT r;
    list.getCellRect(column, row, r);
    return r;
  }
  /// Inside the node's header cell, clear of its edges.
  static RECT headingOf(const CListGroup* node)
  {
    // Works on a copy, so the node's own header rectangle is not shrunk.
    RECT r = node->headerRect;
    ::InflateRect(&r, -3, -3);
    return r;
  }
};

TEST_F(GroupedListInk, ABoldCellDrawsHeavierThanAPlainOne)
{
  makeList(GLS_NOCOLUMNHILITE);
  // The same text in both rows leaves the weight as the only reason for a different count.
  list.setItemText(text, 0, "WWWW");
  list.setItemText(text, 1, "WWWW");
  // The last argument holds the flags to switch on; the 0 before it switches none off.
  list.setItemFlags(text, 0, 0, CLgcData::kBold);
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_GT(inkIn(cellOf(text, 0), ink).count, inkIn(cellOf(text, 1), ink).count);
}

TEST_F(GroupedListInk, HeadingsShowTheirTitleUnlessTheNodeSaysNot)
{
  makeList(0);
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  EXPECT_GT(inkIn(headingOf(text), ink).count, 0);
  list.setColumnFlags(text, 0, CListGroup::kNoTitleText);
  // The heading had ink before the flag was set, so a count of 0 now is the flag's doing and not a
  // wrong rectangle.
  EXPECT_EQ(inkIn(headingOf(text), ink).count, 0);
}

TEST_F(GroupedListInk, AVerticalTitleStandsTurned)
{
  makeList(0);
  // This overload takes the title flags before the width, so 40 is the width.
  CListGroup* tall = list.addColumn("Turned", CListGroup::kVerticalTitle, 40, nullptr, VT_BSTR);
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  const Ink across = inkIn(headingOf(text), ink), down = inkIn(headingOf(tall), ink);
  // A word on one line is wider than it is tall; turned, its box is taller than it is wide.
  EXPECT_GT(across.box.right - across.box.left, across.box.bottom - across.box.top);
  EXPECT_GT(down.box.bottom - down.box.top, down.box.right - down.box.left);
}

TEST_F(GroupedListInk, TheHeaderFocusLooksPressedUnlessColumnsCannotMove)
{
  makeList(0);
  list.setHeaderColumn(text);
  const RECT cell = text->headerRect;
  EXPECT_EQ(
      inkIn({cell.left, cell.top, cell.left + 1, cell.top + 1}, GetSysColor(COLOR_BTNSHADOW)).count,
      1);
  // Changes the style of the live window; the repaint in the next inkIn call picks it up.
  list.ModifyStyle(0, GLS_NOCOLUMNMOVE);
  EXPECT_EQ(
      inkIn({cell.left, cell.top, cell.left + 1, cell.top + 1}, GetSysColor(COLOR_BTNHIGHLIGHT))
          .count,
      1)
      << "raised like the others";
}
// Pictures of the list's image list: a cell's at its left with the text
// after it, an image-only cell's alone, a row's before its title and a
// heading's in its header cell; an index the list lacks draws nothing.
TEST_F(GroupedListInk, CellRowAndHeadingPicturesComeFromTheImageList)
{
  makeList(GLS_NOCOLUMNHILITE);
  constexpr COLORREF kBlue = RGB(0, 0, 255);
  CImageList images;
  ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32, 0, 1));
  // A 32-bit bitmap pixel holds blue in its low byte, while a COLORREF holds red there, so
  // 0x0000ff here is the same colour as kBlue.
  std::vector<std::uint32_t> blue(8 * 8, 0x0000ff);
  HBITMAP picture = CreateBitmap(8, 8, 1, 32, blue.data());
  ASSERT_EQ(images.Add(picture, static_cast<HBITMAP>(nullptr)), 0);
  // The image list keeps its own copy of the pixels, so the bitmap can go at once.
  DeleteObject(picture);
  // The call returns the list set before, and there was none.
  EXPECT_EQ(list.setImageList(&images), nullptr);
  struct Case {
    const char* name;
    DWORD flags;
    int image;
    // The expected number of blue pixels: a whole picture is 8 x 8 = 64, and none for index 7, as
    // the list holds a single picture.
    int blueInk;
    bool textShown;
  };
  const Case cases[] = {
      {"besideTheText", CLgcData::kHasImage, 0, 64, true},
      {"alone", CLgcData::kHasImage | CLgcData::kImageOnly, 0, 64, false},
      {"notInTheList", CLgcData::kHasImage, 7, 0, true},
  };
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLgcData cell;
    cell.value = CComVariant("WW");
    cell.flags = c.flags;
    cell.image = c.image;
    ASSERT_TRUE(list.setItemValue(text, 0, cell));
    const RECT r = cellOf(text, 0);
    // Both are searched over the same cell, so the two boxes can be compared directly.
    const Ink picture = inkIn(r, kBlue), letters = inkIn(r, ink);
    EXPECT_EQ(picture.count, c.blueInk);
    EXPECT_EQ(letters.count > 0, c.textShown);
    if (picture.count && letters.count) {
      // The picture's right is exclusive, so a letter may begin exactly there.
      EXPECT_GE(letters.box.left, picture.box.right) << "the text starts after the picture";
    }
    if (picture.count) {
      // Compares the sums of top and bottom, which are twice the centres. One unit is half a
      // pixel, needed when the heights differ by an odd number: a row from 0 to 17 sums to 17 and
      // a picture from 4 to 12 to 16.
      EXPECT_LE(std::abs((picture.box.top + picture.box.bottom) - (r.top + r.bottom)), 1)
          << "centred in the row";
    }
  }
  const RECT row = cellOf(text, 1);
  // The title cell of row 1, put together from the title column's sides and the row's top and
  // bottom.
  const RECT title = {list.titleRect().left, row.top, list.titleRect().right, row.bottom};
  EXPECT_EQ(inkIn(title, kBlue).count, 0);
  list.setRowImage(1, 0);
  // The picture needs both the index set above and this state, which places it before the title.
  list.setRowState(1, 0, CGlcRow::kImageBeforeTitle);
  const Ink before = inkIn(title, kBlue);
  EXPECT_EQ(before.count, 64);
  // The title's letters start after the picture, on its lines (the grid
  // line below the row runs under both).
  const RECT beside = {title.left, before.box.top, title.right, before.box.bottom};
  EXPECT_GE(inkIn(beside, GetSysColor(COLOR_WINDOWTEXT)).box.left, before.box.right);
  EXPECT_EQ(inkIn(flag->headerRect, kBlue).count, 0);
  // Gives the index only; the flag set next asks for the picture to be drawn in the heading.
  flag->image = 0;
  list.setColumnFlags(flag, 0, CListGroup::kHeadingImage);
  EXPECT_EQ(inkIn(flag->headerRect, kBlue).count, 64);
  // images is a local that ends before TearDown destroys the list, so the list is detached from it
  // here.
  list.setImageList(nullptr);
  EXPECT_EQ(inkIn(flag->headerRect, kBlue).count, 0) << "without a list no picture";
}

} // namespace
