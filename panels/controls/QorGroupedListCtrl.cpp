// QorGroupedListCtrl.cpp - header nodes, layout and notifications of the grouped list.
#include "QorGroupedListCtrl.h"

#include <algorithm>

#include "KyAfxFrame.h"
#include "KyWinCommCtrl.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"

namespace {
// Keeps the header nodes of the grouped list, lays out its window and dispatches its messages. The
// display order is a list derived from the node set, top header row first, and the column queries
// search it. Adding, deleting or reflagging a node runs inside an update of the set and leads to
// recalcColumns, which collects the nodes to draw and rebuilds that order; group widths are then
// summed from the columns below, and the scroll bars follow from widths and row count. A lock in
// the window's user data suspends the recalculation. Notifications reach the parent synchronously.
UINT gPreEditMessage = 0;
// Stands in for the text height wherever no device context or font metrics can be had, as before
// the window exists.
constexpr int kDefaultRowHeight = 18;
} // namespace

// Sizes start as multiples of the scroll bar width: at 17 pixels the title column gets 68 and the
// minimum cell 34. The sort column starts at the title node, the one deleteColumn also falls back
// to.
CGroupedListCtrl::CGroupedListCtrl()
{
  registerWindowClass();
  // Registering the same string again yields the same message number, so each further control
  // stores an unchanged value.
  gPreEditMessage = RegisterWindowMessage("qorGrpListMsg_PreEdit");
  mSortColumn = &mTitleNode;
  mTitleWidth = 4 * GetSystemMetrics(SM_CXVSCROLL);
  mMinCellWidth = 2 * GetSystemMetrics(SM_CXVSCROLL);
  mTextColor = GetSysColor(COLOR_WINDOWTEXT);
  mBkColor = GetSysColor(COLOR_WINDOW);
  mHGridColor = mVGridColor = GetSysColor(COLOR_WINDOWTEXT);
}

CGroupedListCtrl::~CGroupedListCtrl()
{
  for (const auto& [id, cursor] : mCursors) {
    // The screen must not be left showing a cursor that is gone.
    if (::GetCursor() == cursor)
      ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    DestroyCursor(cursor);
  }
}

// The early return makes repeated calls harmless; every constructed control comes through here.
void CGroupedListCtrl::registerWindowClass()
{
  WNDCLASSEX wc;
  if (GetClassInfoEx(nullptr, kClassName, &wc))
    return;
  wc = WNDCLASSEX();
  wc.style = 0x1 | 0x2 | 0x8; // redraw on size changes, double clicks
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassEx(&wc);
}

// Zero until the first control has been constructed, which is why the handlers also test the
// message for nonzero.
UINT CGroupedListCtrl::preEditMessage()
{
  return gPreEditMessage;
}

// A parent without a window counts as none: the list is then created unowned and keeps its own
// font choice instead of taking the parent's.
bool CGroupedListCtrl::create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  CWnd* owner = parent && parent->GetSafeHwnd() ? parent : nullptr;
  if (!CreateEx(0, kClassName, "", style, rect, owner, id))
    return false;
  // Makes layout() use mTitleWidth and measure the level heights anew, not keep those of an
  // earlier window.
  mLayoutEstablished = false;
  layout();
  if (owner)
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(owner->GetFont()), TRUE);
  return true;
}

// The placeholder's rectangle has to be read before it is destroyed. The list takes over its id,
// so looking that id up in the parent finds the list from then on. The placeholder is gone even
// when create() then fails.
bool CGroupedListCtrl::createOverControl(DWORD style, CWnd* parent, UINT placeholderId)
{
  HWND placeholder = parent && parent->GetSafeHwnd()
                         ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(placeholderId))
                         : nullptr;
  if (!placeholder)
    return false;
  RECT place;
  ::GetWindowRect(placeholder, &place);
  parent->ScreenToClient(&place);
  ::DestroyWindow(placeholder);
  return create(style | WS_CHILD, place, parent, placeholderId);
}

void CGroupedListCtrl::setName(const char* text)
{
  mTitleNode.title = text ? text : "";
  redraw();
}

bool CGroupedListCtrl::hasStyle(DWORD bit) const
{
  return m_hWnd && (GetStyle() & bit) != 0;
}

// The lock is whatever nonzero value GLM_LOCKLAYOUT stored; without a window the list counts as
// unlocked.
bool CGroupedListCtrl::isLayoutLocked() const
{
  return m_hWnd && GetWindowLongPtr(m_hWnd, GWLP_USERDATA) != 0;
}

// Compares addresses only and never reads the node.
bool CGroupedListCtrl::isDisplayed(const CListGroup* node) const
{
  return node && std::find(mDisplayOrder.begin(), mDisplayOrder.end(), node) != mDisplayOrder.end();
}

// The node joins the set, takes its place in the header, and then order, widths and scroll bars
// are computed again. Painting is off in between, so the half-built header is not shown.
CListGroup* CGroupedListCtrl::addHeaderGroup(const std::string& title, DWORD flags, int level,
                                             CListGroup* parent, VARTYPE valueType)
{
  if (!mNodes.beginUpdate())
    return nullptr;
  if (m_hWnd)
    SendMessage(WM_SETREDRAW, FALSE);
  CListGroup* node = mNodes.addGroup(title, level, valueType);
  // A parent that is not in this list's set is ignored, and the node becomes a top node.
  if (parent && mNodes.indexOf(parent) >= 0)
    parent->addChild(node);
  node->flags = flags;
  const int top = mNodes.getMaxLevel();
  // A parentless node always stands in the top row. With a top level of 2, a new level-0 column
  // without a parent moves to level 2 and spans down over the rows beneath it.
  if (!node->getParent() && level < top) {
    node->mLevel = top;
    node->mSpansDown = level == 0;
  }
  // A node above the bottom row lifts the earlier top nodes to its row, so
  // they reach down and keep their cells.
  if (level > 0)
    for (int i = 0; i < mNodes.getCount(); ++i) {
      CListGroup* other = mNodes.getAt(i);
      if (other != node && !other->getParent() && other->mLevel < level) {
        other->mLevel = level;
        other->mSpansDown = !other->hasVisibleChildren();
      }
    }
  recalcColumns(true);
  mNodes.endUpdate();
  recalcColumnWidths(true);
  updateScrollBars();
  if (m_hWnd)
    SendMessage(WM_SETREDRAW, TRUE);
  // Needed after switching drawing back on, since WM_SETREDRAW does not repaint by itself.
  redraw();
  return node;
}

CListGroup* CGroupedListCtrl::addColumn(const std::string& title, DWORD flags, int width,
                                        CListGroup* parent, VARTYPE valueType)
{
  if (mNodes.isUpdating())
    return nullptr;
  CListGroup* node = addHeaderGroup(title, flags, 0, parent, valueType);
  // The node was already laid out with its default width, so the given one is stored in its data
  // and a second recalculation copies it to the drawn width.
  if (node && width) {
    node->data.width = width;
    recalcColumns(true);
  }
  return node;
}

// Drops each reference this list holds to the node, then removes it from the set and computes the
// header again. Callers must not use the pointer afterwards.
bool CGroupedListCtrl::deleteColumn(CListGroup* node)
{
  if (!isDisplayed(node))
    return false;
  // During another update nothing is removed although the answer is true; false is kept for a node
  // that is not displayed.
  if (!mNodes.beginUpdate())
    return true;
  mDisplayOrder.erase(std::find(mDisplayOrder.begin(), mDisplayOrder.end(), node));
  if (mHeaderFocus == node)
    mHeaderFocus = nullptr;
  if (mCurColumn == node)
    mCurColumn = nullptr;
  if (mSortColumn == node)
    mSortColumn = &mTitleNode;
  // Nothing may keep pointing at the node once it is gone.
  mSelectedColumns.erase(node);
  if (mDropCellColumn == node || mDropColumn == node)
    setDropHighlight(-1, nullptr);
  // Comes after the clean-up above, which still compares and looks up the node's address.
  mNodes.removeGroup(mNodes.indexOf(node), true);
  mNodes.endUpdate();
  recalcColumns(true);
  recalcColumnWidths(false);
  updateScrollBars();
  redraw();
  return true;
}

// The display order is rebuilt because flags can hide or show a node; passing false leaves out the
// new layout. The answer is the node set's own, and the order is refreshed either way.
bool CGroupedListCtrl::setColumnFlags(CListGroup* node, DWORD clear, DWORD set)
{
  if (!mNodes.beginUpdate())
    return false;
  const bool done = mNodes.setGroupFlags(node, clear, set);
  mNodes.endUpdate();
  recalcColumns(false);
  return done;
}

void CGroupedListCtrl::setColumnTitle(CListGroup* node, const std::string& text)
{
  if (!node)
    return;
  node->title = text;
  redraw();
}

std::string CGroupedListCtrl::getColumnTitle(const CListGroup* node) const
{
  return node ? node->title : std::string();
}

// With duplicate titles the first in display order wins.
CListGroup* CGroupedListCtrl::findColumn(const std::string& title) const
{
  for (CListGroup* node : mDisplayOrder)
    if (node->title == title && node->showsCells())
      return node;
  return nullptr;
}

// Turns a node into what a notification may carry: null stands for the title column, so the title
// node becomes null. A node that is not drawn is replaced by the first drawn one of the same level
// and title; it is read for that, so it must still exist.
CListGroup* CGroupedListCtrl::resolveColumn(CListGroup* node) const
{
  if (!node || node == &mTitleNode || isDisplayed(node))
    return node == &mTitleNode ? nullptr : node;
  for (CListGroup* shown : mDisplayOrder)
    if (shown->getLevel() == node->getLevel() && shown->title == node->title)
      return shown;
  return nullptr;
}

int CGroupedListCtrl::getColumnIndex(const CListGroup* node) const
{
  const auto it = std::find(mDisplayOrder.begin(), mDisplayOrder.end(), node);
  return it == mDisplayOrder.end() ? -1 : static_cast<int>(it - mDisplayOrder.begin());
}

// Walks the display order until a node matches, passing over the others. With groups G1 (a, b) and
// G2 (c) the order is G1 G2 a b c: after b there is no sibling, but c is the next node of the same
// level. Parentless nodes count as siblings of each other. A null node with no header focus finds
// nothing.
CListGroup* CGroupedListCtrl::neighbour(CListGroup* node, bool sameLevel, int direction) const
{
  CListGroup* from = node ? node : mHeaderFocus;
  const int index = getColumnIndex(from);
  if (index < 0)
    return nullptr;
  for (int i = index + direction; i >= 0 && i < static_cast<int>(mDisplayOrder.size());
       i += direction) {
    CListGroup* other = mDisplayOrder[static_cast<size_t>(i)];
    if (sameLevel ? other->getLevel() == from->getLevel() : other->getParent() == from->getParent())
      return other;
  }
  return nullptr;
}

CListGroup* CGroupedListCtrl::getPrevColumn(CListGroup* node, bool sameLevel) const
{
  return neighbour(node, sameLevel, -1);
}

CListGroup* CGroupedListCtrl::getNextColumn(CListGroup* node, bool sameLevel) const
{
  return neighbour(node, sameLevel, 1);
}

// Ancestors that are not drawn are skipped, not taken as the end of the search.
CListGroup* CGroupedListCtrl::getEnclosingGroup(const CListGroup* node) const
{
  for (CListGroup* above = node ? node->getParent() : nullptr; above; above = above->getParent())
    if (isDisplayed(above))
      return above;
  return nullptr;
}

int CGroupedListCtrl::getSiblingColumns(const CListGroup* node, std::vector<CListGroup*>& out) const
{
  out.clear();
  if (!node)
    return 0;
  for (CListGroup* other : mDisplayOrder)
    if (other != node && other->getParent() == node->getParent())
      out.push_back(other);
  return static_cast<int>(out.size());
}

void CGroupedListCtrl::collectChildNodes(const CListGroup* node,
                                         std::vector<CListGroup*>& out) const
{
  out.clear();
  for (CListGroup* other : mDisplayOrder)
    if (node && other->getParent() == node && !other->isHidden())
      out.push_back(other);
}

// Under a parent the index counts hidden children too, since the parent's full list is searched;
// without one it counts the top row alone.
int CGroupedListCtrl::siblingIndex(const CListGroup* node) const
{
  if (const CListGroup* parent = node->getParent()) {
    const auto& children = parent->children();
    return static_cast<int>(std::find(children.begin(), children.end(), node) - children.begin());
  }
  const auto top = mDisplayOrder.begin() + getTopNodeCount();
  return static_cast<int>(std::find(mDisplayOrder.begin(), top, node) - mDisplayOrder.begin());
}

// Swaps the node with its nearest sibling in the given direction, both in the display order and in
// the parent's child list, so that a later rebuild from the parents keeps the move.
bool CGroupedListCtrl::moveColumn(CListGroup* node, bool quiet, int direction)
{
  CListGroup* moved = node ? node : mHeaderFocus;
  CListGroup* other = neighbour(moved, false, direction);
  if (!other)
    return false;
  std::iter_swap(std::find(mDisplayOrder.begin(), mDisplayOrder.end(), moved),
                 std::find(mDisplayOrder.begin(), mDisplayOrder.end(), other));
  // Children are drawn in their parent's order, so the parent's list turns too.
  if (CListGroup* parent = moved->getParent()) {
    auto& children = parent->mChildren;
    std::iter_swap(std::find(children.begin(), children.end(), moved),
                   std::find(children.begin(), children.end(), other));
  }
  // The descendants must follow a moved group. Swapping G1 (a, b) and G2 (c) gives G2 G1 a b c at
  // first, and the rebuild turns it into G2 G1 c a b. Level-0 nodes have nothing below them.
  if (moved->getLevel() > 0)
    rebuildDisplayOrder();
  placeHeader();
  if (!quiet) {
    // The record lives on the stack; the parent may use its address only while it handles the
    // notification.
    GLNMCOLUMNMOVE place{moved->getParent(), siblingIndex(moved)};
    notifyParent(GLN_COLUMNMOVED, moved, 0, reinterpret_cast<LPARAM>(&place));
  }
  redraw();
  return true;
}

bool CGroupedListCtrl::moveColumnLeft(CListGroup* node, bool quiet)
{
  return moveColumn(node, quiet, -1);
}

bool CGroupedListCtrl::moveColumnRight(CListGroup* node, bool quiet)
{
  return moveColumn(node, quiet, 1);
}

int CGroupedListCtrl::getValueColumnCount() const
{
  return static_cast<int>(std::count_if(mDisplayOrder.begin(), mDisplayOrder.end(),
                                        [](const CListGroup* n) { return n->showsCells(); }));
}

// n counts down only at nodes that show cells, because the left test short-circuits the decrement.
// A negative or too large n gives null.
CListGroup* CGroupedListCtrl::getItem(int n) const
{
  for (CListGroup* node : mDisplayOrder)
    if (node->showsCells() && n-- == 0)
      return node;
  return nullptr;
}

// More than a query: it clears the header focus, lifts parentless nodes to the top level and sets
// the header depth. The nodes come out by level from the top down, in set order within a level.
int CGroupedListCtrl::collectTopNodes(std::vector<CListGroup*>& out)
{
  mHeaderFocus = nullptr;
  out.clear();
  const int top = mNodes.getMaxLevel();
  for (int i = 0; i < mNodes.getCount(); ++i) {
    CListGroup* node = mNodes.getAt(i);
    if (!node->getParent() && node->mLevel < top) {
      node->mLevel = top;
      node->mSpansDown = !node->hasVisibleChildren();
    }
  }
  mHeaderDepth = top + 1;
  for (int level = top; level >= 0; --level)
    for (int i = 0; i < mNodes.getCount(); ++i) {
      CListGroup* node = mNodes.getAt(i);
      // Above level 0 a group is taken only if it has visible children or spans down, so an
      // emptied group disappears from the header.
      if (node->mLevel == level && (level == 0 || node->hasVisibleChildren() || node->spansDown()))
        out.push_back(node);
    }
  return static_cast<int>(out.size());
}

// Keeps only the top row of the present order and adds the visible children of each row beneath
// it, row by row. Hidden nodes cut off their descendants as well. mHeaderDepth must be current,
// since it decides which nodes are the top row.
void CGroupedListCtrl::rebuildDisplayOrder()
{
  std::vector<CListGroup*> level;
  for (CListGroup* node : mDisplayOrder)
    if (node->getLevel() == mHeaderDepth - 1)
      level.push_back(node);
  std::vector<CListGroup*> order = level;
  while (!level.empty()) {
    std::vector<CListGroup*> next;
    for (CListGroup* parent : level)
      for (CListGroup* child : parent->children())
        if (!child->isHidden())
          next.push_back(child);
    order.insert(order.end(), next.begin(), next.end());
    level = std::move(next);
  }
  mDisplayOrder = std::move(order);
}

// Counts the leading run of equal levels, which relies on the display order starting with the
// whole top row.
int CGroupedListCtrl::getTopNodeCount() const
{
  if (mDisplayOrder.empty())
    return 0;
  const int top = mDisplayOrder.front()->getLevel();
  int count = 0;
  while (count < static_cast<int>(mDisplayOrder.size()) &&
         mDisplayOrder[static_cast<size_t>(count)]->getLevel() == top)
    ++count;
  return count;
}

// While the layout is locked this does nothing and answers true; releasing the lock runs it again.
// Otherwise false means that no node was there to draw.
bool CGroupedListCtrl::recalcColumns(bool relayout)
{
  if (isLayoutLocked())
    return true;
  std::vector<CListGroup*> nodes;
  bool result = false;
  if (collectTopNodes(nodes) > 0) {
    // The first collected node has the highest level in use. If the only level-2 group has no
    // visible children and does not span down, the front node is at level 1 and the header shrinks
    // to two rows.
    mHeaderDepth = nodes.front()->getLevel() + 1;
    mDisplayOrder = nodes;
    result = true;
  }
  rebuildDisplayOrder();
  if (result && relayout) {
    layout();
    recalcColumnWidths(true);
  }
  // Cells that no longer match the rows cannot be told apart: start afresh.
  const int rows = getRowCount();
  for (CListGroup* node : mDisplayOrder)
    if (node->showsCells() && rows && node->data.getCount() != rows)
      node->data.resize(rows);
  return result;
}

// Groups with visible children restart at 0 and get the sum of those children; other nodes take
// their stored width when asked, or keep the one now drawn.
void CGroupedListCtrl::recalcColumnWidths(bool fromStored)
{
  if (isLayoutLocked())
    return;
  for (CListGroup* node : mDisplayOrder) {
    if (!node->getParent() && node->mLevel < mHeaderDepth - 1)
      node->mLevel = mHeaderDepth - 1;
    if (node->mLevel > 0 && !node->hasVisibleChildren())
      node->mSpansDown = true;
    if (node->mLevel > 0 && !node->mSpansDown && node->hasVisibleChildren())
      node->width = 0;
    else if (fromStored)
      node->width = node->data.width;
  }
  // Goes from the bottom up so that each sum uses finished widths: columns of 40 and 60 make their
  // level-1 group 100, and only then can a level-2 group add that 100.
  for (int level = 1; level < mHeaderDepth; ++level)
    for (CListGroup* node : mDisplayOrder)
      if (node->mLevel == level && node->hasVisibleChildren())
        for (CListGroup* child : node->children())
          if (!child->isHidden())
            node->width += child->width;
  placeHeader();
  updateScrollBars();
}

int CGroupedListCtrl::getRowHeight() const
{
  HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  if (!dc)
    return kDefaultRowHeight;
  TEXTMETRIC metrics;
  const int height = GetTextMetrics(dc, &metrics) ? metrics.tmHeight : kDefaultRowHeight;
  ::ReleaseDC(m_hWnd, dc);
  return height;
}

// Divides the client area: the title column at the left, the header to its right, and the rows
// below the header. Level heights already known are kept, and only missing ones are measured.
void CGroupedListCtrl::layout()
{
  if (!m_hWnd)
    return;
  RECT client;
  GetClientRect(&client);
  // Once established, the title column keeps the width the user or a loaded layout gave it.
  const int keptWidth = mTitleRect.right - mTitleRect.left;
  mTitleRect = client;
  if (!mLayoutEstablished) {
    mTitleRect.right = mTitleRect.left + mTitleWidth;
    mLevelHeights.clear();
  } else {
    mTitleRect.right = client.left + keptWidth;
  }
  mHeaderRect = client;
  mHeaderRect.left += mTitleRect.right - mTitleRect.left;
  HDC dc = ::GetDC(m_hWnd);
  TEXTMETRIC tm;
  const bool measured = dc && GetTextMetrics(dc, &tm);
  if (dc)
    ::ReleaseDC(m_hWnd, dc);
  // With a text height of 16 and an internal leading of 3 a level is 21 pixels high; a level with
  // vertical titles gets room for 12 average characters, 75 pixels at a width of 6.
  const int levelHeight =
      measured ? tm.tmInternalLeading + tm.tmExternalLeading + tm.tmHeight + 2 : kDefaultRowHeight;
  const int verticalHeight = measured ? 12 * tm.tmAveCharWidth + 3 : kDefaultRowHeight;
  int height = levelHeight;
  if (!mDisplayOrder.empty()) {
    const int depth = std::max(mHeaderDepth, 1);
    // Only appends, so heights set for existing levels survive; entries beyond the present depth
    // stay but are not added up below.
    while (static_cast<int>(mLevelHeights.size()) < depth) {
      const int level = static_cast<int>(mLevelHeights.size());
      const bool vertical = std::any_of(mDisplayOrder.begin(), mDisplayOrder.end(), [&](auto* n) {
        return n->getLevel() == level && (n->flags & CListGroup::kVerticalTitle);
      });
      mLevelHeights.push_back(vertical ? verticalHeight : levelHeight);
    }
    height = 0;
    for (int level = 0; level < depth; ++level)
      height += mLevelHeights[static_cast<size_t>(level)];
  }
  mHeaderRect.right -= 2;
  mHeaderRect.top += 2;
  mHeaderRect.bottom = mHeaderRect.top + height;
  // From here on the title rectangle spans the rows area, from the header's bottom to the client's
  // bottom; the row and page computations take their height from it.
  mTitleRect.top = mHeaderRect.bottom;
  placeHeader();
  updateScrollBars();
  redraw();
}

// Ranges are in pixels, and content that fits gets a range of 0. The top row's widths are enough
// for the total, because a group's width already includes its children.
void CGroupedListCtrl::updateScrollBars()
{
  if (!m_hWnd || isLayoutLocked())
    return;
  RECT client;
  GetClientRect(&client);
  const int stripWidth = client.right - (mTitleRect.right + 1);
  const int stripHeight = mHeaderRect.bottom + 1 - client.top;
  int total = 0;
  for (int i = 0; i < getTopNodeCount(); ++i)
    total += mDisplayOrder[static_cast<size_t>(i)]->width;
  // At least 1, as it divides the next line.
  const int rowHeight = std::max(getRowHeight(), 1);
  const int visible = (mTitleRect.bottom - mTitleRect.top) / rowHeight + 1;
  mHScrollMax = total - 1 < stripWidth ? 0 : total - 1;
  // The header height added here is roughly taken off again by the page size. With 50 rows of 16
  // pixels, a rows area of 160 and a header bottom of 23, visible is 11, the range ends at 640 +
  // 23 = 663, the page is 22, and the bar stops at 642, near the 640 that brings the last rows
  // into view.
  const int rowsMax = (getRowCount() - visible + 1) * rowHeight + mHeaderRect.bottom - client.top;
  mVScrollMax = rowsMax < stripHeight ? 0 : rowsMax;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  info.nMax = mHScrollMax;
  info.nPage = static_cast<UINT>(std::max(stripWidth - 2, 0));
  SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
  info.nMax = mVScrollMax;
  info.nPage = static_cast<UINT>(std::max(stripHeight - 2, 0));
  SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

// Sides that were not asked for stay -1: left and right for a null column, top and bottom for row
// -1. Header rectangles are stored unscrolled, so the scroll positions are taken off here.
void CGroupedListCtrl::getCellRect(const CListGroup* column, int row, RECT& out) const
{
  out = {-1, -1, -1, -1};
  const int h = m_hWnd ? GetScrollPos(m_hWnd, SB_HORZ) : 0;
  const int v = m_hWnd ? GetScrollPos(m_hWnd, SB_VERT) : 0;
  if (column) {
    out.left = column->headerRect.left - h;
    out.right = column->headerRect.right - h;
  }
  if (row != -1) {
    // With a header bottom of 23 and rows of 16 pixels, row 3 runs from 74 to 90 when unscrolled.
    out.top = mHeaderRect.bottom + 3 + row * getRowHeight() - v;
    out.bottom = out.top + getRowHeight();
  }
}

// Scrolls just far enough to bring the column and row into view; a null column or row -1 leaves
// that direction alone.
void CGroupedListCtrl::ensureVisible(const CListGroup* column, int row)
{
  if (!m_hWnd)
    return;
  int h = GetScrollPos(m_hWnd, SB_HORZ);
  int v = GetScrollPos(m_hWnd, SB_VERT);
  if (column && column->headerRect.left < mHeaderRect.left + h)
    h = column->headerRect.left - mHeaderRect.left;
  else if (column && column->headerRect.right > mHeaderRect.right + h)
    h += column->headerRect.right - (mHeaderRect.right + h);
  if (row != -1) {
    const int top = row * getRowHeight();
    const int bottom = top + getRowHeight();
    // With a rows area of 160 the page is 156: row 12 at 16 pixels ends at 208, so an unscrolled
    // list moves to 52.
    const int page = mTitleRect.bottom - mTitleRect.top - 4;
    if (top < v)
      v = top;
    else if (bottom > v + page)
      v += bottom - (v + page);
  }
  SetScrollPos(m_hWnd, SB_HORZ, h, TRUE);
  SetScrollPos(m_hWnd, SB_VERT, v, TRUE);
  redraw();
}

void CGroupedListCtrl::redraw()
{
  if (m_hWnd)
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The parent gets the address of the caller's record, so whatever it writes there can be read
// after the call. notifyParent serves callers that need only the result.
LRESULT CGroupedListCtrl::sendNotify(UINT code, CListGroup* column, int row, LPARAM extra,
                                     GLNMHDR& record)
{
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  if (!parent)
    return 0;
  record.hdr.hwndFrom = m_hWnd;
  record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  record.hdr.code = code;
  record.column = resolveColumn(column);
  record.row = row;
  record.extra = extra;
  return parent->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

LRESULT CGroupedListCtrl::notifyParent(UINT code, CListGroup* column, int row, LPARAM extra)
{
  GLNMHDR record;
  return sendNotify(code, column, row, extra, record);
}

LRESULT CGroupedListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case GLM_LOCKLAYOUT:
    if (static_cast<LONG_PTR>(wParam) == GetWindowLongPtr(m_hWnd, GWLP_USERDATA))
      return 0;
    // Stored before the recalculation, which checks this very word and would still find itself
    // locked. Releasing the lock thus catches up on what was skipped.
    SetWindowLongPtr(m_hWnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
    if (wParam == 0) {
      recalcColumns(true);
      updateScrollBars();
    }
    return 0;
  // Claims the erasing as done to avoid flicker; painting must therefore cover the whole client
  // area.
  case WM_ERASEBKGND:
    return 1;
  case WM_PAINT:
    onPaint();
    return 0;
  case WM_SETFONT:
    setFonts(reinterpret_cast<HFONT>(wParam));
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(fontFor(false));
  case WM_HSCROLL:
  case WM_VSCROLL: {
    // The track position is asked for because wParam carries only 16 bits of it, too few for a
    // long list's pixel range.
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(m_hWnd, message == WM_HSCROLL ? SB_HORZ : SB_VERT, &info);
    onScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), info.nTrackPos);
    return 0;
  }
  case WM_LBUTTONDBLCLK: {
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    beginEditAt(static_cast<UINT>(wParam), x, y, false);
    if (const GLHITTEST hit = hitTest(x, y); hit.code == GLHT_HEADERRIGHTEDGE)
      fitColumn(hit.node);
    else if (hit.code == GLHT_TITLEEDGE)
      fitColumn(&mTitleNode);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  case WM_SETCURSOR: {
    // Over an editor the editor sets its own.
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
      return CWnd::WindowProc(message, wParam, lParam);
    POINT at;
    ::GetCursorPos(&at);
    ::ScreenToClient(m_hWnd, &at);
    // The hit decides the cursor, and TRUE then keeps the default handling from setting another
    // one.
    setCursorFor(hitTest(at.x, at.y));
    return TRUE;
  }
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONUP:
    return onMouse(message, wParam, lParam);
  case WM_CONTEXTMENU:
    notifyParent(GLN_CONTEXTMENU, mCurColumn, mCurRow, 0);
    return 0;
  case WM_KEYDOWN:
    return onKeyDown(static_cast<UINT>(wParam)) ? 0 : CWnd::WindowProc(message, wParam, lParam);
  case WM_GETDLGCODE:
    // Without these bits a dialog would use the arrow keys to move the focus between its controls.
    return CWnd::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    mHasFocus = message == WM_SETFOCUS;
    redraw();
    return CWnd::WindowProc(message, wParam, lParam);
  case WM_MOUSEWHEEL:
    return onMouseWheel(wParam) ? 1 : 0;
  case WM_SIZE: {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // While the control holds the mouse, as during a drag, a size change leaves the layout alone.
    // Otherwise false keeps the widths now drawn and does not go back to the stored ones.
    if (GetCapture() != m_hWnd) {
      layout();
      recalcColumnWidths(false);
    }
    return result;
  }
  default:
    // Posted after the button-up that asked for it: the edit starts once the click is over.
    if (message == preEditMessage() && message != 0) {
      beginEditAt(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
}

// Catches the posted message in the message pump; TRUE stops its dispatch, so the edit does not
// start a second time in WindowProc. That branch serves messages that are dispatched without
// coming through here.
BOOL CGroupedListCtrl::PreTranslateMessage(MSG* msg)
{
  if (msg->hwnd == m_hWnd && msg->message == preEditMessage() && msg->message != 0) {
    beginEditAt(static_cast<UINT>(msg->wParam), GET_X_LPARAM(msg->lParam),
                GET_Y_LPARAM(msg->lParam), true);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}
