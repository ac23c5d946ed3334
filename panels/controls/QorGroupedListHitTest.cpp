// QorGroupedListHitTest.cpp - where the grouped list's header cells and rows
// lie, what a point hits under the scroll offsets, and scrolling.
#include <algorithm>

#include "KyWinCommCtrl.h"
#include "QorGroupedListCtrl.h"

namespace {
// Right and bottom edges lie outside, so a point on the border of two adjoining cells belongs to
// just one of them.
bool contains(const RECT& r, int x, int y)
{
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
} // namespace

int CGroupedListCtrl::levelHeight(int level) const
{
  return level >= 0 && level < static_cast<int>(mLevelHeights.size())
             ? mLevelHeights[static_cast<size_t>(level)]
             : 0;
}

// Levels count upwards from 0 at the bottom, so the heights of the levels above are added. With
// depth 3, heights 20, 15 and 18 for levels 0 to 2 and the header top at 2, level 2 starts at 2,
// level 1 at 20 and level 0 at 35.
int CGroupedListCtrl::levelTop(int level) const
{
  int top = mHeaderRect.top;
  for (int k = mHeaderDepth - 1; k > level; --k)
    top += levelHeight(k);
  return top;
}

// Sets headerRect for the node and, recursively, for its visible children, which start at its
// lower edge. Coordinates ignore the scroll offset. Only rectangles are set; the width fields stay
// as they are, even for a last child that is stretched or cut.
void CGroupedListCtrl::placeNode(CListGroup* node, int left, int right, int top)
{
  const bool reachesBottom = node->getLevel() == 0 || node->spansDown();
  node->headerRect = {left, top, right,
                      reachesBottom ? mHeaderRect.bottom : top + levelHeight(node->getLevel())};
  int x = left;
  const int count = node->getVisibleChildCount();
  for (int i = 0; i < count; ++i) {
    CListGroup* child = node->getVisibleChild(i);
    // The last child takes what its siblings leave of the parent.
    const int childRight = i == count - 1 ? right : x + child->width;
    placeNode(child, x, childRight, node->headerRect.bottom);
    x = childRight;
  }
}

// Needs the top nodes at the front of mDisplayOrder and current width fields. Hidden nodes take no
// room, so later ones close up.
void CGroupedListCtrl::placeHeader()
{
  int x = mHeaderRect.left;
  for (int i = 0; i < getTopNodeCount(); ++i) {
    CListGroup* node = mDisplayOrder[static_cast<size_t>(i)];
    if (node->isHidden())
      continue;
    const int top = levelTop(node->getLevel());
    placeNode(node, x, x + node->width, top);
    // A top node stands as tall as its own level, unless it reaches down.
    if (!node->spansDown() && node->getLevel() != 0)
      node->headerRect.bottom = top + levelHeight(node->getBaseLevel());
    x += node->width;
  }
}

int CGroupedListCtrl::getScrollPosition(int bar) const
{
  return m_hWnd ? GetScrollPos(m_hWnd, bar) : 0;
}

void CGroupedListCtrl::setScrollPosition(int bar, int position, bool redrawNow)
{
  if (m_hWnd)
    SetScrollPos(m_hWnd, bar, position, redrawNow);
}

// Scroll positions are in pixels: at 60 with rows of 20 the top row is 3. The lower limit of 1
// avoids a division by zero.
int CGroupedListCtrl::getTopRow() const
{
  return getScrollPosition(SB_VERT) / std::max(getRowHeight(), 1);
}

// Tells how many rows there is room for, one partly shown row included, not how many exist: 105
// pixels with rows of 20 give 6.
int CGroupedListCtrl::getVisibleRowCount() const
{
  return (mTitleRect.bottom - mTitleRect.top) / std::max(getRowHeight(), 1) + 1;
}

// In an empty list at scroll position 0 this is -1, so a loop from the top row to the bottom row
// doesn't run.
int CGroupedListCtrl::getBottomRow() const
{
  return std::min(getTopRow() + getVisibleRowCount(), getRowCount()) - 1;
}

// Tries the rows in view, the first of which starts 3 pixels below the header. With the header
// bottom at 40, rows of 20, scrolled by 60, y = 50 becomes 110 and falls in row 3, which covers
// 103 to 122.
int CGroupedListCtrl::rowAt(int y) const
{
  const int height = std::max(getRowHeight(), 1);
  const int first = mHeaderRect.bottom + 3;
  const int unscrolled = y + getScrollPosition(SB_VERT);
  for (int row = getTopRow(); row <= getBottomRow(); ++row) {
    const int top = first + row * height;
    if (unscrolled >= top && unscrolled < top + height)
      return row;
  }
  return -1;
}

// Takes client coordinates and tests the row titles first, then cells, header nodes, and last the
// edges and heading of the title column. The scroll offset is added to x to compare with header
// rectangles and taken off again for the returned rectangle, which is in client coordinates.
GLHITTEST CGroupedListCtrl::hitTest(int x, int y) const
{
  GLHITTEST hit;
  if (!m_hWnd)
    return hit;
  RECT client;
  GetClientRect(&client);
  const int h = getScrollPosition(SB_HORZ);
  const int v = getScrollPosition(SB_VERT);
  const int rowHeight = getRowHeight();
  auto rowBand = [&](int row, int left, int right) {
    const int top = mHeaderRect.bottom + 3 + row * rowHeight - v;
    return RECT{left, top, right, top + rowHeight};
  };
  if (contains(mTitleRect, x, y)) {
    hit.row = rowAt(y);
    if (hit.row >= 0) {
      hit.code = GLHT_ROWTITLE;
      hit.node = const_cast<CListGroup*>(&mTitleNode);
      hit.rect = rowBand(hit.row, mTitleRect.left, mTitleRect.right);
    }
    return hit;
  }
  const RECT rows = {mTitleRect.right, mHeaderRect.bottom, client.right - 2, client.bottom - 2};
  if (contains(rows, x, y)) {
    const int row = rowAt(y);
    for (auto it = mDisplayOrder.rbegin(); it != mDisplayOrder.rend(); ++it) {
      CListGroup* node = *it;
      if (!node->showsCells() || node->isHidden() || x + h < node->headerRect.left ||
          x + h >= node->headerRect.right)
        continue;
      // A point in a column but below the last row returns an empty hit, without the column.
      if (row < 0)
        return hit;
      hit.node = node;
      hit.row = row;
      hit.rect = rowBand(row, node->headerRect.left - h, node->headerRect.right - h);
      const int width = node->headerRect.right - node->headerRect.left;
      // The button is a square as wide as the row is high, at the cell's right end: in a column
      // from 100 to 200 with rows of 20 it starts at 180. A column no wider than the row is high
      // has no button zone.
      const bool button = (node->data.formatFlags & CListGroupData::kCellButton) &&
                          width > rowHeight && x + h >= node->headerRect.right - rowHeight;
      hit.code = button ? GLHT_CELLBUTTON : GLHT_CELL;
      return hit;
    }
    return hit;
  }
  if (contains(mHeaderRect, x, y)) {
    for (auto it = mDisplayOrder.rbegin(); it != mDisplayOrder.rend(); ++it) {
      CListGroup* node = *it;
      RECT wide = node->headerRect;
      // Makes the resize zone 8 pixels wide, 4 on either side of the right edge. The outer 4 count
      // only where no visible node nearer the end of mDisplayOrder covers the point, since the
      // search runs from the back.
      wide.right += 4;
      if (node->isHidden() || !contains(wide, x + h, y))
        continue;
      hit.node = node;
      hit.rect = {node->headerRect.left - h, node->headerRect.top, node->headerRect.right - h,
                  node->headerRect.bottom};
      // Tested before the bottom edge, so in the lower right corner the column resize wins.
      if (x + h >= wide.right - 8) {
        hit.code = GLHT_HEADERRIGHTEDGE;
        hit.rect.left = wide.right - 8 - h;
        hit.rect.right = wide.right - h;
      } else if ((mExStyle & GLS_EX_LEVELRESIZE) && y >= node->headerRect.bottom - 8) {
        hit.code = GLHT_HEADERBOTTOMEDGE;
        hit.rect.top = node->headerRect.bottom - 8;
      } else {
        hit.code = GLHT_HEADER;
      }
      return hit;
    }
  }
  const RECT heading = {client.left + 2, mHeaderRect.top, mHeaderRect.left, mHeaderRect.bottom};
  hit.rect = heading;
  // The second condition keeps the title edge within reach when the title column fills nearly the
  // whole header: the last 4 pixels of the header then count as well.
  if (std::abs(x - mTitleRect.right) <= 4 || (std::abs(mHeaderRect.right - mTitleRect.right) <= 5 &&
                                              x < mHeaderRect.right && x >= mHeaderRect.right - 4))
    hit.code = GLHT_TITLEEDGE;
  else if ((mExStyle & GLS_EX_LEVELRESIZE) && y < mHeaderRect.bottom && y >= mHeaderRect.bottom - 8)
    hit.code = GLHT_HEADERBOTTOMEDGE;
  else if (x > 1 && x < mTitleRect.right)
    hit.code = GLHT_TITLEHEADER;
  else
    hit.rect = {0, 0, 0, 0};
  return hit;
}

// Probes the upper left corner of the cell area. True with row -1 means a column is there but no
// row, which is enough for horizontal scrolling but not for vertical.
bool CGroupedListCtrl::hitTestFirstCell(CListGroup*& column, int& row) const
{
  const GLHITTEST hit = hitTest(mTitleRect.right, mHeaderRect.bottom + 3);
  column = hit.code == GLHT_CELL || hit.code == GLHT_CELLBUTTON ? hit.node : nullptr;
  row = column ? hit.row : -1;
  if (!column) {
    // Without a row under the corner, the column alone still counts.
    const int h = getScrollPosition(SB_HORZ);
    for (auto it = mDisplayOrder.rbegin(); it != mDisplayOrder.rend() && !column; ++it)
      if ((*it)->showsCells() && mTitleRect.right + h >= (*it)->headerRect.left &&
          mTitleRect.right + h < (*it)->headerRect.right)
        column = *it;
  }
  return column != nullptr;
}

void CGroupedListCtrl::onScroll(int bar, int code, int trackPosition)
{
  // An editor left open over a cell would stay behind while the cells move.
  endChildEditors();
  CListGroup* corner = nullptr;
  int cornerRow = -1;
  if (!hitTestFirstCell(corner, cornerRow) || (bar == SB_VERT && cornerRow < 0))
    return;
  const int pos = getScrollPosition(bar);
  const int maximum = bar == SB_HORZ ? mHScrollMax : mVScrollMax;
  const int step = getRowHeight() < 1 ? 5 : getRowHeight();
  const int rowsHeight = mTitleRect.bottom - mTitleRect.top;
  // A page is one row less than the view, so a row stays in sight as a link: 300 pixels with rows
  // of 20 move by 280.
  const int page = rowsHeight > 2 * step ? rowsHeight - step : rowsHeight;
  const int headerWidth = mHeaderRect.right - mHeaderRect.left;
  // Both helpers round down to a whole row. From 50 with a step of 20, down gives 70 and so 60, up
  // gives 30 and so 20.
  auto down = [&](int amount) { return std::min(((pos + amount) / step) * step, maximum); };
  auto up = [&](int amount) { return std::max(((pos - amount) / step) * step, 0); };
  int next = pos;
  switch (code) {
  case SB_LINEUP:
    if (pos == 0)
      return;
    if (bar == SB_HORZ) {
      CListGroup* previous = getPrevColumn(corner, true);
      // Sideways a line is a column: back by the width of the one before the corner, forward by
      // the width of the corner column itself.
      next = std::min(pos - (previous ? previous->width : 0), maximum);
    } else {
      next = up(step);
    }
    break;
  case SB_LINEDOWN:
    if (pos == maximum)
      return;
    next = bar == SB_HORZ ? pos + corner->width : down(step);
    break;
  case SB_PAGEUP:
    if (pos == 0)
      return;
    next = bar == SB_HORZ ? std::min(pos - headerWidth, maximum) : up(page);
    break;
  case SB_PAGEDOWN:
    next = bar == SB_HORZ ? pos + headerWidth : down(page);
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    next = trackPosition;
    break;
  case SB_TOP:
    if (pos == 0)
      return;
    next = 0;
    break;
  case SB_BOTTOM:
    if (pos == maximum)
      return;
    next = maximum;
    break;
  default:
    return;
  }
  // The lower limit of 0 catches horizontal steps that subtract more than the present position.
  setScrollPosition(bar, std::max(next, 0), true);
  redraw();
}

bool CGroupedListCtrl::onMouseWheel(WPARAM wParam)
{
  const WORD keys = LOWORD(wParam);
  if (keys & (MK_SHIFT | MK_CONTROL))
    return false;
  // A standard notch of 120 gives two rows, negative when the wheel turns away from the user.
  // Movement below 60 gives 0 steps.
  const int steps = static_cast<short>(HIWORD(wParam)) / -60;
  // Upwards counts from the top row and downwards from the bottom row, so the target lies just out
  // of view and ensureVisible has to scroll. With row 10 on top, one notch up asks for row 8.
  int target = steps < 0 ? getTopRow() + steps : steps > 0 ? getBottomRow() + steps : mCurRow;
  target = std::min(target, getRowCount() - 1);
  if (target < 1)
    target = 0;
  ensureVisible(nullptr, target);
  return true;
}
