// QorUiDlgEasterEgg.cpp - the credits dialog: its tabs, the rising credits
// and the sliding puzzle.
#include "QorUiDlgEasterEgg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "KyAfxFrame.h"
#include "KyAfxModule.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "QorPanelsApp.h"
#include "QorResourceManager.h"

namespace {

constexpr BYTE kAnsiCharset = 0;
constexpr LONG kThinWeight = 100;
// DT_NOPREFIX draws an ampersand as itself. Without DT_VCENTER the text hangs from the top of its
// rectangle, which tick() needs to slide a line in over the bottom edge.
constexpr UINT kLineFormat = DT_SINGLELINE | DT_CENTER | DT_NOPREFIX;

/// A memory device context over a bitmap, given back on every exit.
class QorMemoryDc {
public:
  // The bitmap stays the caller's. It must not be selected into another device context meanwhile,
  // and can be deleted only once this object is gone.
  QorMemoryDc(HDC like, HBITMAP bitmap)
      : mDc(::CreateCompatibleDC(like)), mOld(::SelectObject(mDc, bitmap))
  {
  }
  ~QorMemoryDc()
  {
    ::SelectObject(mDc, mOld);
    ::DeleteDC(mDc);
  }
  QorMemoryDc(const QorMemoryDc&) = delete;
  QorMemoryDc& operator=(const QorMemoryDc&) = delete;
  operator HDC() const { return mDc; }

private:
  HDC mDc;
  HGDIOBJ mOld;
};

/// A font selected into a device context while it lives.
class QorSelectedFont {
public:
  // Has to go before the device context it is given; a local declared after its QorMemoryDc does.
  QorSelectedFont(HDC dc, int height, LONG weight) : mDc(dc)
  {
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = kAnsiCharset;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
    mFont = ::CreateFontIndirect(&font);
    mOld = ::SelectObject(dc, mFont);
  }
  ~QorSelectedFont()
  {
    ::SelectObject(mDc, mOld);
    ::DeleteObject(mFont);
  }
  QorSelectedFont(const QorSelectedFont&) = delete;
  QorSelectedFont& operator=(const QorSelectedFont&) = delete;

private:
  HDC mDc;
  HFONT mFont;
  HGDIOBJ mOld;
};

void fill(HDC dc, const RECT& rect, COLORREF color)
{
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

} // namespace

// Credits ----------------------------------------------------------------

struct QorUiEasterEggCredits::Style {
  // The font height and, while the text rises, also the number of ticks before the next line
  // starts.
  int height;
  LONG weight;
  COLORREF color;
  bool cut; // the mark is left out of the drawing
};

BEGIN_MESSAGE_MAP(QorUiEasterEggCredits, CStatic)
ON_MESSAGE(WM_PAINT, onPaint)
ON_MESSAGE(WM_ERASEBKGND, onEraseBackground)
ON_MESSAGE(WM_TIMER, onTimer)
ON_MESSAGE(WM_DESTROY, onDestroy)
END_MESSAGE_MAP()

QorUiEasterEggCredits::QorUiEasterEggCredits() = default;

void QorUiEasterEggCredits::setText(const char* newText, int newSeparator)
{
  text = newText ? newText : "";
  separator = newSeparator;
  lineIndex = 0;
  risen = 0;
  tickInLine = 1;
}

void QorUiEasterEggCredits::setTextFromResource(UINT id, int newSeparator)
{
  setText(qorPanelsText(id).c_str(), newSeparator);
}

BOOL QorUiEasterEggCredits::start()
{
  if (text.empty())
    return FALSE;
  // Without a buffer the first tick makes one in the current client size and fills it with the
  // background, so nothing of an earlier run shows.
  dropBuffer();
  timerId = SetTimer(kTimer, kTickMs);
  lineIndex = 0;
  risen = 0;
  tickInLine = 1;
  return TRUE;
}

void QorUiEasterEggCredits::stop()
{
  if (GetSafeHwnd())
    KillTimer(kTimer);
  timerId = 0;
  dropBuffer();
}

void QorUiEasterEggCredits::dropBuffer()
{
  if (buffer)
    ::DeleteObject(buffer);
  buffer = nullptr;
}

void QorUiEasterEggCredits::setColor(int kind, COLORREF color)
{
  // Kind 0 is the background here, but setHeight and setMark have no such entry and start with the
  // tab line: the return line is kind 3 for its color and kind 2 for its height and mark. A kind
  // out of range is ignored.
  COLORREF* colors[] = {&backgroundColor, &tabLineColor, &newlineLineColor, &returnLineColor,
                        &plainLineColor};
  if (kind >= 0 && kind < int(std::size(colors)))
    *colors[kind] = color;
}

void QorUiEasterEggCredits::setHeight(int kind, int height)
{
  int* heights[] = {&tabLineHeight, &newlineLineHeight, &returnLineHeight, &plainLineHeight};
  if (kind >= 0 && kind < int(std::size(heights)))
    *heights[kind] = height;
}

void QorUiEasterEggCredits::setMark(int kind, char mark)
{
  char* marks[] = {&tabMark, &newlineMark, &returnMark};
  if (kind >= 0 && kind < int(std::size(marks)))
    *marks[kind] = mark;
}

int QorUiEasterEggCredits::lineCount() const
{
  // An empty text counts as one empty line, and a separator at the end adds another: with '|' as
  // separator, "A|B|" has 3 lines.
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), char(separator)));
}

std::string QorUiEasterEggCredits::line(int index) const
{
  // For "A|B|" and index 1 the loop moves `start` from 0 to 2; the next separator is at 3, so one
  // character, "B", is returned. On a last line without a separator find() gives npos, and
  // substr() stops at the end of the text.
  std::size_t start = 0;
  for (int i = 0; i < index && start != std::string::npos; ++i) {
    start = text.find(char(separator), start);
    start = start == std::string::npos ? start : start + 1;
  }
  if (start == std::string::npos)
    return {};
  return text.substr(start, text.find(char(separator), start) - start);
}

QorUiEasterEggCredits::Style QorUiEasterEggCredits::styleOf(const std::string& shown) const
{
  const char last = shown.empty() ? 0 : shown.back();
  // The zero test keeps empty lines, and marks set to 0, out of the special styles. `cut` is
  // therefore true only when there is a last character, and callers may pop_back() without
  // checking.
  if (last && last == newlineMark)
    return {newlineLineHeight, FW_BOLD, newlineLineColor, true};
  if (last && last == returnMark)
    return {returnLineHeight, FW_BOLD, returnLineColor, true};
  if (last && last == tabMark)
    return {tabLineHeight, FW_BOLD, tabLineColor, true};
  return {plainLineHeight, kThinWeight, plainLineColor, false};
}

LRESULT QorUiEasterEggCredits::onTimer(WPARAM id, LPARAM lParam)
{
  if (id != kTimer)
    return DefWindowProc(WM_TIMER, id, lParam);
  tick();
  return 0;
}

void QorUiEasterEggCredits::tick()
{
  // With lineHeight 20, the tick that finds tickInLine at 20 starts the next line and sets the
  // counter back to 1. That tick already draws the new line's first pixel row, and 19 more follow
  // before the next change. After the last line the text starts over.
  if (tickInLine++ % lineHeight == 0) {
    tickInLine = 1;
    lineIndex = lineIndex + 1 < lineCount() ? lineIndex + 1 : 0;
    risen = 0;
  }
  RECT area;
  GetClientRect(&area);
  const int width = area.right, height = area.bottom;
  if (width <= 0 || height <= 0)
    return;
  HDC screen = ::GetDC(m_hWnd);
  const bool fresh = !buffer;
  if (fresh)
    buffer = ::CreateCompatibleBitmap(screen, width, height);
  {
    // The block's end takes `buffer` out of this device context, so that the next tick or repaint
    // can select it again.
    const QorMemoryDc dc(screen, buffer);
    if (fresh)
      fill(dc, area, backgroundColor);
    int left = (width - columnWidth) / 2;
    const int shift = std::abs(step);
    // While the column is empty nothing scrolls: the strip is the bottom row.
    RECT strip = {0, height - shift, width, height};
    // Only the centred column moves up, by `shift` pixels; BitBlt copes with the overlap. The rows
    // it leaves at the bottom still hold old pixels until the fill below clears them.
    if (columnWidth > 0) {
      ::BitBlt(dc, left, 0, columnWidth, height - shift, dc, left, shift, SRCCOPY);
      strip = {left, height - shift, left + columnWidth, height};
    }
    fill(dc, strip, backgroundColor);
    ++risen;
    std::string shown = line(lineIndex);
    const Style style = styleOf(shown);
    // At least 1, because the next tick divides by it.
    lineHeight = std::max(style.height, 1);
    if (style.cut)
      shown.pop_back();
    const QorSelectedFont font(dc, style.height, style.weight);
    SIZE extent{};
    ::GetTextExtentPoint32(dc, shown.c_str(), int(shown.size()), &extent);
    // The column only grows, up to the control's width; `left` has to follow, or this line would
    // be off centre.
    if (extent.cx > columnWidth) {
      columnWidth = std::min<int>(extent.cx, width);
      left = (width - columnWidth) / 2;
    }
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, style.color);
    // Each tick draws the current line anew, and the bottom edge cuts it off: with height 200 and
    // `risen` 5 its top is at 195 and five pixel rows show.
    RECT at = {left, height - risen, left + columnWidth, height};
    ::DrawText(dc, shown.c_str(), int(shown.size()), &at, kLineFormat);
    ::BitBlt(screen, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  }
  ::ReleaseDC(m_hWnd, screen);
}

LRESULT QorUiEasterEggCredits::onPaint(WPARAM, LPARAM)
{
  PAINTSTRUCT ps;
  HDC screen = ::BeginPaint(m_hWnd, &ps);
  RECT area;
  GetClientRect(&area);
  // While the text rises each tick draws the control; a repaint between
  // ticks shows the last one again.
  if (isRunning()) {
    // Without a buffer nothing is drawn, but BeginPaint and EndPaint still have to run, or Windows
    // would keep sending WM_PAINT.
    if (buffer) {
      const QorMemoryDc dc(screen, buffer);
      ::BitBlt(screen, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
    }
    ::EndPaint(m_hWnd, &ps);
    return 0;
  }
  HBITMAP picture =
      ::CreateCompatibleBitmap(screen, std::max<int>(area.right, 1), std::max<int>(area.bottom, 1));
  {
    // This block must end before the picture is deleted, since a bitmap can't be deleted while it
    // is selected.
    const QorMemoryDc dc(screen, picture);
    fill(dc, area, backgroundColor);
    ::SetBkMode(dc, TRANSPARENT);
    int y = 0;
    for (int i = 0; i < lineCount() && y < area.bottom; ++i) {
      std::string shown = line(i);
      const Style style = styleOf(shown);
      if (style.cut)
        shown.pop_back();
      const QorSelectedFont font(dc, style.height, style.weight);
      SIZE extent{};
      // An empty line advances by the height of a letter.
      ::GetTextExtentPoint32(dc, shown.empty() ? "W" : shown.c_str(),
                             shown.empty() ? 1 : int(shown.size()), &extent);
      ::SetTextColor(dc, style.color);
      RECT at = {0, y, area.right, y + extent.cy};
      ::DrawText(dc, shown.c_str(), int(shown.size()), &at, kLineFormat);
      y += extent.cy;
    }
    ::BitBlt(screen, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
  }
  ::DeleteObject(picture);
  ::DrawEdge(screen, &area, EDGE_SUNKEN, BF_RECT);
  ::EndPaint(m_hWnd, &ps);
  return 0;
}

LRESULT QorUiEasterEggCredits::onDestroy(WPARAM wParam, LPARAM lParam)
{
  // The window handle is still valid here, so KillTimer can use it.
  stop();
  return DefWindowProc(WM_DESTROY, wParam, lParam);
}

// Puzzle -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(QorUiEasterEggPuzzle, CWnd)
ON_MESSAGE(WM_LBUTTONDOWN, onLeftButtonDown)
ON_MESSAGE(WM_PAINT, onPaint)
END_MESSAGE_MAP()

QorUiEasterEggPuzzle::QorUiEasterEggPuzzle()
{
  // A tile's number is the cell it belongs in; the highest, size * size - 1, stands for the gap.
  // shuffle() needs this solved order to begin with, because it moves tiles only while the board
  // is solved.
  for (int i = 0; i < size * size; ++i)
    tiles.Add(WORD(i));
  shuffle();
}

bool QorUiEasterEggPuzzle::isSolved() const
{
  for (int i = 0; i < tiles.GetSize(); ++i)
    if (tiles[i] != i)
      return false;
  return true;
}

int QorUiEasterEggPuzzle::emptyCell() const
{
  for (int i = 0; i < tiles.GetSize(); ++i)
    if (tiles[i] == size * size - 1)
      return i;
  // Not reached while `tiles` holds each number once; the constructor sets that up and swapping
  // keeps it.
  return -1;
}

// With size 4, cell 4 and a gap at 3 differ by 1 but lie in different rows: 4 % 4 is 0, so the
// move is refused. Cell 7 and a gap at 3 differ by 4, one above the other, and may swap. The gap
// itself, with difference 0, can't move.
bool QorUiEasterEggPuzzle::canMove(int cell, int empty) const
{
  // Left and right only within a row: the row's ends are not neighbours.
  return (cell - empty == 1 && cell % size != 0) ||
         (empty - cell == 1 && cell % size != size - 1) || std::abs(cell - empty) == size;
}

// Doesn't check the move: callers ask canMove() first.
void QorUiEasterEggPuzzle::swapWithEmpty(int cell)
{
  const int empty = emptyCell();
  std::swap(tiles[cell], tiles[empty]);
}

void QorUiEasterEggPuzzle::shuffle()
{
  std::srand(::GetTickCount() & 0xFFFF);
  const int cells = size * size;
  // Making only legal moves keeps the puzzle solvable, which a random order of the tiles would
  // not. Should 5000 tries end in the solved order, another round follows.
  while (isSolved())
    for (int i = 0; i < 5000; ++i)
      if (const int cell = std::rand() % cells; canMove(cell, emptyCell()))
        swapWithEmpty(cell);
  if (GetSafeHwnd())
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT QorUiEasterEggPuzzle::onLeftButtonDown(WPARAM wParam, LPARAM lParam)
{
  POINT at;
  ::GetCursorPos(&at);
  ::ScreenToClient(m_hWnd, &at);
  RECT area;
  GetClientRect(&area);
  if (area.right > 0 && area.bottom > 0 && at.x >= 0 && at.y >= 0 && at.x < area.right &&
      at.y < area.bottom) {
    // With size 4 and an area of 200 by 200, a click at (130, 60) gives row 240 / 200 = 1 and
    // column 520 / 200 = 2, so cell 6. The bounds test above keeps row and column below `size`.
    const int cell = size * (size * at.y / area.bottom) + size * at.x / area.right;
    if (canMove(cell, emptyCell())) {
      swapWithEmpty(cell);
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      if (isSolved()) {
        // Ends the game: a disabled window gets no mouse clicks, and onPaint() then shows the
        // picture in one piece.
        EnableWindow(FALSE);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      }
    }
  }
  return DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT QorUiEasterEggPuzzle::onPaint(WPARAM, LPARAM)
{
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  RECT area;
  GetClientRect(&area);
  HBITMAP picture = nullptr;
  {
    // Makes AfxGetResourceHandle() answer for the panels module until the block ends.
    AFX_MANAGE_STATE(kyAfxModuleState(qorPanelsAppName()));
    picture = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(kPicture)));
  }
  BITMAP info{};
  if (picture && ::GetObject(picture, sizeof info, &info)) {
    const QorMemoryDc source(dc, picture);
    if (!IsWindowEnabled()) {
      ::StretchBlt(dc, 0, 0, area.right, area.bottom, source, 0, 0, info.bmWidth, info.bmHeight,
                   SRCCOPY);
    } else {
      const int cellWidth = area.right / size, cellHeight = area.bottom / size;
      const int partWidth = info.bmWidth / size, partHeight = info.bmHeight / size;
      for (int cell = 0; cell < tiles.GetSize(); ++cell) {
        RECT at = {cell % size * cellWidth, cell / size * cellHeight, 0, 0};
        at.right = at.left + cellWidth;
        at.bottom = at.top + cellHeight;
        // The cell says where a part is drawn, the tile which part it is: with size 4, tile 6 is
        // taken from column 2, row 1 of the picture.
        const int tile = tiles[cell];
        if (tile == size * size - 1) {
          ::FillRect(dc, &at, ::GetSysColorBrush(COLOR_BTNFACE));
          ::DrawEdge(dc, &at, EDGE_SUNKEN, BF_RECT);
          continue;
        }
        ::StretchBlt(dc, at.left, at.top, cellWidth, cellHeight, source, tile % size * partWidth,
                     tile / size * partHeight, partWidth, partHeight, SRCCOPY);
        ::DrawEdge(dc, &at, EDGE_RAISED, BF_RECT);
      }
    }
  }
  if (picture)
    ::DeleteObject(picture);
  ::EndPaint(m_hWnd, &ps);
  return 0;
}

// Dialog -----------------------------------------------------------------

namespace {

enum CreditsText : unsigned {
  kCreditsTab = 23649,
  kPuzzleTab = 23635,
  kFirstHeading = 23341,
  kFirstHeadingMore = 23342,
};
// The later sections' headings, in order.
constexpr unsigned kHeadings[] = {23865, 23345, 23347, 23343, 23346, 23344};
// The names under each heading, one a line: the people behind each part.
constexpr const char* kNames[] = {
    "Ada Wren|Basil Thorne|Cleo Marsh",
    "Dora Finch|Emil Stroud",
    "Faye Holt|Gus Ledger",
    "Hana Reed|Ivo Quill",
    "Jun Alder|Kit Farrow",
    "Lea Moss|Milo Crane",
    "Every tester and every user",
};
// kNames and section() contain this character literally, so they have to change with it.
constexpr char kSeparator = '|';

/// A heading line in the carriage-return style, an empty line, the names and
/// two empty lines.
std::string section(const std::string& heading, const char* names)
{
  return heading + "\r||" + names + "|||";
}

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgEasterEgg, QorRmCDialog)
ON_NOTIFY(TCN_SELCHANGE, QorUiDlgEasterEgg::kTabs, onTabChanged)
END_MESSAGE_MAP()

QorUiDlgEasterEgg::QorUiDlgEasterEgg(CWnd* parent)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent),
      icon(::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(32512)))
{
}

BOOL QorUiDlgEasterEgg::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  if (::GetDlgItem(m_hWnd, kTabs) && tabs.SubclassDlgItem(kTabs, this)) {
    tabs.InsertItem(0, qorPanelsText(kCreditsTab).c_str());
    tabs.InsertItem(1, qorPanelsText(kPuzzleTab).c_str());
  }
  placePuzzle();
  startCredits();
  return TRUE;
}

void QorUiDlgEasterEgg::placePuzzle()
{
  const HWND placeholder = ::GetDlgItem(m_hWnd, kPuzzleControl);
  if (!placeholder)
    return;
  RECT place;
  ::GetWindowRect(placeholder, &place);
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
  // Where the placeholder lay among its siblings, so that it shows above the tabs.
  if (puzzle.CreateEx(0, kyAfxWndClass(), "", WS_CHILD, place, this, kPuzzleControl + 1))
    ::SetWindowPos(puzzle.m_hWnd, placeholder, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::DestroyWindow(placeholder);
  // The puzzle was created under kPuzzleControl + 1 so that no two controls shared an id; it takes
  // the placeholder's id once that is destroyed.
  if (puzzle.GetSafeHwnd())
    ::SetWindowLongPtr(puzzle.m_hWnd, GWLP_ID, kPuzzleControl);
}

void QorUiDlgEasterEgg::startCredits()
{
  if (!::GetDlgItem(m_hWnd, kCreditsControl) || !credits.SubclassDlgItem(kCreditsControl, this))
    return;
  std::string all =
      section(qorPanelsText(kFirstHeading) + " " + qorPanelsText(kFirstHeadingMore), kNames[0]);
  // The first names went with the first heading, so heading `i` takes kNames[i + 1]; kNames must
  // stay one entry longer than kHeadings.
  for (std::size_t i = 0; i < std::size(kHeadings); ++i)
    all += section(qorPanelsText(kHeadings[i]), kNames[i + 1]);
  // The closing line ends in a tab to pick the tab style. The ten separators add ten empty lines,
  // which let it rise before the text starts over.
  all += "*  *  *  *  *\t" + std::string(10, kSeparator);
  credits.setText(all.c_str(), kSeparator);
  // A COLORREF holds blue in the high byte: this is blue 204, green 102, red 0.
  credits.setColor(0, 0xCC6600);
  for (int kind = 1; kind <= 4; ++kind)
    credits.setColor(kind, 0);
  credits.start();
}

void QorUiDlgEasterEgg::onTabChanged(NMHDR*, LRESULT* result)
{
  const bool onPuzzle = tabs.GetCurSel() == 1;
  // Holds back drawing while the two controls change places; what changed meanwhile isn't painted,
  // so the dialog is redrawn as a whole afterwards.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  if (credits.GetSafeHwnd()) {
    // Hiding doesn't stop the timer, so the credits have moved on when their tab is shown again.
    credits.ShowWindow(onPuzzle ? SW_HIDE : SW_SHOW);
    credits.EnableWindow(!onPuzzle);
  }
  if (puzzle.GetSafeHwnd()) {
    puzzle.ShowWindow(onPuzzle ? SW_SHOW : SW_HIDE);
    // A solved puzzle stays disabled: it shows the whole picture.
    puzzle.EnableWindow(onPuzzle && !puzzle.isSolved());
  }
  SendMessage(WM_SETREDRAW, TRUE, 0);
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  if (result)
    *result = 0;
}
