// QorGroupedListHeader.cpp - the grouped list's header under the mouse: a
// click that sorts, nodes dragged to other places, column, title-column and
// level sizes dragged, columns fitted to their content, column selection,
// and the cursors that tell what a press would do there.
#include <algorithm>

#include "KyAfxControls.h"
#include "KyAfxFrame.h"
#include "KyWinCommCtrl.h"
#include "KyWinDialog.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "QorGroupedListCtrl.h"
#include "QorPanelsModuleState.h"

namespace {
constexpr UINT kSortCursor = 22845;
constexpr UINT kHeaderCursor = 22846;
constexpr UINT kMoveCursor = 22847;
constexpr UINT kNoMoveCursor = 22848;
constexpr UINT kResizingCursor = 22851;
constexpr UINT kEdgeCursor = 30980;
constexpr UINT kLevelCursor = 30981;

// The coordinates come out signed, which matters while the window holds the capture: a pointer
// left of or above the client area gives negative values.
POINT pointOf(const MSG& msg)
{
  return {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
}

/// Feedback drawn straight on the window, inverted so that drawing it again takes it away.
void invert(HWND window, const RECT& r)
{
  if (HDC dc = ::GetDC(window)) {
    ::PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
    ::ReleaseDC(window, dc);
  }
}

// DrawFocusRect works by XOR, so a second call with the same rectangle and inset takes the frame
// away. The rectangle is passed by value, so shrinking it leaves the caller's copy alone.
void focusFrame(HWND window, RECT r, int inside)
{
  if (HDC dc = ::GetDC(window)) {
    ::InflateRect(&r, -inside, -inside);
    ::DrawFocusRect(dc, &r);
    ::ReleaseDC(window, dc);
  }
}

// Without a device context the size stays 0 by 0, so callers that take a maximum can go on with
// their other lower limits.
SIZE textSize(HDC dc, const std::string& text)
{
  SIZE size = {0, 0};
  if (dc)
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

/// The leftmost leaf below a node: its first visible child, and so on down.
CListGroup* leftmostLeaf(CListGroup* node)
{
  while (node->hasVisibleChildren())
    node = node->getVisibleChild(0);
  return node;
}
} // namespace

bool CGroupedListCtrl::movedFar(POINT press, POINT at)
{
  // A press becomes a drag beyond 5 pixels.
  const int dx = at.x - press.x, dy = at.y - press.y;
  // Compares squared distances and so needs no root: a move of 3 and 4 pixels gives 25 and is
  // still a click, 4 and 4 gives 32 and is a drag.
  return dx * dx + dy * dy > 25;
}

// Runs a nested message loop and returns when step answers something other than Track::more, when
// the capture is lost or when the pump cancels. The window must hold the capture before the call,
// or the loop has no reason to run. Because the call blocks, step may refer to the caller's
// locals. A caller can't tell from the return how the loop ended, so it must record a release
// itself.
void CGroupedListCtrl::trackMouse(const char* what, const std::function<Track(const MSG&)>& step)
{
  bool ended = false;
  KyWinModalPump pump;
  pump.what = what;
  pump.running = [this, &ended] { return !ended && ::GetCapture() == m_hWnd; };
  pump.cancel = [&ended] { ended = true; };
  // With nothing more to come from the user the button counts as released.
  pump.leaveWhenUnanswered = true;
  pump.filter = [&](MSG& msg) {
    const bool mouse =
        msg.hwnd == m_hWnd && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP);
    // Step sees moves and releases meant for this window, and typed characters for whichever
    // window. Other messages, and those arriving after the end, are left to normal handling.
    if (ended || (!mouse && msg.message != WM_CHAR))
      return false;
    const Track next = step(msg);
    ended = next != Track::more;
    // For doneAndDeliver the filter answers false, as it does for messages it ignores, so the
    // release still reaches the window's own mouse handling. With done or more the message is used
    // up here.
    return next != Track::doneAndDeliver;
  };
  kyWinPumpModal(m_hWnd, pump);
}

// Drags an inverted line and returns the coordinate where the button was released, or nothing if
// the loop ended otherwise. The result is the raw mouse position: limits applied inside lineAt
// hold for the drawn line alone, so callers must limit the final size again.
std::optional<int> CGroupedListCtrl::trackLine(const char* what, UINT cursor, bool alongY,
                                               int start, const std::function<RECT(int)>& lineAt)
{
  RECT shown = lineAt(start);
  const HCURSOR before = ::GetCursor();
  showCursor(cursor);
  invert(m_hWnd, shown);
  std::optional<int> releasedAt;
  ::SetCapture(m_hWnd);
  trackMouse(what, [&](const MSG& msg) {
    // Typed characters are swallowed and neither move the line nor end the drag.
    if (msg.message == WM_CHAR)
      return Track::more;
    const POINT at = pointOf(msg);
    const int along = alongY ? at.y : at.x;
    // The old line must be inverted back before shown is overwritten, since the same rectangle is
    // needed to erase it.
    invert(m_hWnd, shown);
    shown = lineAt(along);
    invert(m_hWnd, shown);
    if (msg.message == WM_LBUTTONUP)
      releasedAt = along;
    return releasedAt ? Track::done : Track::more;
  });
  // Erases the last line, which is still on the window whether the drag ended by release or by
  // lost capture.
  invert(m_hWnd, shown);
  ReleaseCapture();
  ::SetCursor(before);
  return releasedAt;
}

// Id 0 stands for the plain arrow. Other cursors are loaded on first use and kept in mCursors; a
// failed load leaves a null entry, so the arrow is shown and the next call tries again.
void CGroupedListCtrl::showCursor(UINT id)
{
  if (!id) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return;
  }
  HCURSOR& cursor = mCursors[id];
  if (!cursor) {
    // AfxGetResourceHandle depends on the current module state, so this must be set before the
    // load for the cursor to be sought in this module's resources.
    AFX_MANAGE_STATE(qorPanelsModuleState());
    cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
  }
  ::SetCursor(cursor ? cursor : ::LoadCursor(nullptr, IDC_ARROW));
}

void CGroupedListCtrl::setCursorFor(const GLHITTEST& hit)
{
  switch (hit.code) {
  case GLHT_HEADER:
    showCursor(
        hasStyle(GLS_NOCOLUMNMOVE) || (hit.node->flags & CListGroup::kNoDrag) ? 0 : kHeaderCursor);
    return;
  case GLHT_HEADERRIGHTEDGE:
  case GLHT_TITLEEDGE:
    showCursor(kEdgeCursor);
    return;
  case GLHT_HEADERBOTTOMEDGE:
    showCursor(kLevelCursor);
    return;
  default:
    showCursor(0);
    return;
  }
}

// Decides between sorting and moving. A node with visible children goes straight to a move.
// Otherwise, under GLS_SORTHEADER, a first loop waits: release sorts, a move beyond the click
// distance goes on to the column move. The title node can sort but is never moved.
void CGroupedListCtrl::onHeaderClick(CListGroup* node, POINT press)
{
  if (!node)
    return;
  const bool title = node == &mTitleNode;
  if (!title && node->hasVisibleChildren()) {
    trackColumnMove(getColumnIndex(node));
    return;
  }
  if (hasStyle(GLS_SORTHEADER)) {
    bool released = false, moved = false;
    const HCURSOR before = ::GetCursor();
    ::SetCapture(m_hWnd);
    showCursor(kSortCursor);
    trackMouse("grouped list header click", [&](const MSG& msg) {
      // Both flags are set afresh for each message, so if the capture is lost both are false and
      // the press ends with neither a sort nor a move.
      released = msg.message == WM_LBUTTONUP;
      moved = msg.message == WM_MOUSEMOVE && movedFar(press, pointOf(msg));
      return released || moved ? Track::done : Track::more;
    });
    ::SetCursor(before);
    ReleaseCapture();
    if (released) {
      SendMessage(WM_SETREDRAW, FALSE);
      // A click on the current sort column reverses its direction; another column starts
      // ascending.
      sortRows(node, node == mSortColumn ? !mSortAscending : true);
      SendMessage(WM_SETREDRAW, TRUE);
      redraw();
      return;
    }
    if (!moved)
      return;
  }
  if (!title)
    trackColumnMove(getColumnIndex(node));
}

// Lets the user drag a node onto another of the same level and passes a completed drop to
// dropColumn. An index outside mDisplayOrder does nothing, so a failed lookup may be passed
// straight in.
void CGroupedListCtrl::trackColumnMove(int index)
{
  if (index < 0 || index >= static_cast<int>(mDisplayOrder.size()) || hasStyle(GLS_NOCOLUMNMOVE))
    return;
  CListGroup* node = mDisplayOrder[static_cast<size_t>(index)];
  if (node->flags & CListGroup::kNoDrag)
    return;
  // Header rectangles are stored unscrolled, so the horizontal offset is taken off before they are
  // compared with the mouse or drawn on the window.
  const int h = getScrollPosition(SB_HORZ);
  auto cellOf = [h](const CListGroup* n) {
    RECT r = n->headerRect;
    ::OffsetRect(&r, -h, 0);
    return r;
  };
  // Where it may go: the nodes of its level, nearest first on either side.
  std::vector<CListGroup*> left, right;
  for (int i = index - 1; i >= 0; --i)
    if (mDisplayOrder[static_cast<size_t>(i)]->getLevel() == node->getLevel())
      left.push_back(mDisplayOrder[static_cast<size_t>(i)]);
  for (size_t i = static_cast<size_t>(index) + 1; i < mDisplayOrder.size(); ++i)
    if (mDisplayOrder[i]->getLevel() == node->getLevel())
      right.push_back(mDisplayOrder[i]);
  const HCURSOR before = ::GetCursor();
  showCursor(kNoMoveCursor);
  const RECT own = cellOf(node);
  // Two nested frames mark the dragged node with a thicker border than the target, which gets one.
  // They stay for the whole drag and go when the cell is invalidated at the end.
  focusFrame(m_hWnd, own, 3);
  focusFrame(m_hWnd, own, 2);
  CListGroup* target = nullptr;
  bool dropped = false;
  ::SetCapture(m_hWnd);
  trackMouse("grouped list column move", [&](const MSG& msg) {
    if (msg.message == WM_CHAR)
      return Track::more;
    const POINT at = pointOf(msg);
    CListGroup* over = nullptr;
    // Over the dragged node's own width there is no target. Elsewhere only the side the mouse is
    // on is searched.
    if (at.x >= mHeaderRect.left && at.x < mHeaderRect.right &&
        (at.x < own.left || at.x >= own.right))
      for (CListGroup* candidate : at.x < own.left ? left : right)
        if (const RECT r = cellOf(candidate); ::PtInRect(&r, at)) {
          over = candidate;
          break;
        }
    // Frames are redrawn only when the target changes; drawing on each move would switch the XOR
    // frame on and off.
    if (over != target) {
      if (target)
        focusFrame(m_hWnd, cellOf(target), 2);
      target = over;
      if (target)
        focusFrame(m_hWnd, cellOf(target), 2);
      showCursor(target ? kMoveCursor : kNoMoveCursor);
    }
    // A target alone isn't a drop. If the capture is lost over one, target is still set so that
    // its frame gets cleaned up, but dropped stays false and nothing moves.
    dropped = msg.message == WM_LBUTTONUP && target;
    return msg.message == WM_LBUTTONUP ? Track::done : Track::more;
  });
  ReleaseCapture();
  ::SetCursor(before);
  ::InvalidateRect(m_hWnd, &own, FALSE);
  if (target) {
    const RECT r = cellOf(target);
    ::InvalidateRect(m_hWnd, &r, FALSE);
  }
  if (dropped)
    dropColumn(node, target);
}

// Puts node beside target. Among siblings it steps until they are neighbours: in A B C D, D
// dropped on B passes C, then B, giving A D B C, while A dropped on C gives B C A D. A step that
// can't be made ends the loop.
void CGroupedListCtrl::dropColumn(CListGroup* node, CListGroup* target)
{
  CListGroup* oldParent = node->getParent();
  const int oldIndex = siblingIndex(node);
  const bool leftward = getColumnIndex(target) < getColumnIndex(node);
  auto stepLeftTo = [&] {
    while (getNextColumn(node, false) != target && moveColumnLeft(node, true)) {
    }
  };
  if (target->getParent() == oldParent) {
    if (leftward)
      stepLeftTo();
    else
      while (getPrevColumn(node, false) != target && moveColumnRight(node, true)) {
      }
  } else {
    CListGroup* group = target->getParent();
    // Like leftward, this is read before setParent changes the tree it describes. The group is
    // null for a top-level target, which then counts as not last.
    const bool targetLast = group && group->children().back() == target;
    node->setParent(group);
    recalcColumnWidths(true);
    rebuildDisplayOrder();
    // Dropped leftward it stands before the target, unless the target ends its group.
    if (leftward && !targetLast)
      stepLeftTo();
  }
  rebuildDisplayOrder();
  recalcColumnWidths(false);
  ensureVisible(node, -1);
  // The parent window hears of a move only if the group or the position within it really changed.
  // The place structure is a local, so its pointer is valid just for the duration of the call.
  if (node->getParent() != oldParent || siblingIndex(node) != oldIndex) {
    GLNMCOLUMNMOVE place{node->getParent(), siblingIndex(node)};
    notifyParent(GLN_COLUMNMOVED, node, 0, reinterpret_cast<LPARAM>(&place));
  }
  redraw();
}

// Changes the leaf's width and returns the change that really took place, which the caller must
// add to the ancestors. When the leaf would fall to zero or below, later visible siblings give up
// the remainder. With a leaf of 50, siblings of 30 and 40 and a change of -70, the leaf becomes 0,
// the first sibling 10, and -70 is returned.
int CGroupedListCtrl::resizeLeaf(CListGroup* leaf, int change)
{
  if (leaf->width + change > 0) {
    leaf->width += change;
    return change;
  }
  std::vector<CListGroup*> after;
  if (const CListGroup* parent = leaf->getParent()) {
    const auto& siblings = parent->children();
    // Relies on the leaf being in its parent's child list, as the search result is advanced by one
    // without a check.
    for (auto it = std::find(siblings.begin(), siblings.end(), leaf) + 1; it < siblings.end(); ++it)
      if (!(*it)->isHidden())
        after.push_back(*it);
  }
  if (after.empty())
    return 0; // nothing to its right can give way: it keeps its width
  int rest = -(leaf->width + change);
  int laid = -leaf->width;
  leaf->width = 0;
  for (CListGroup* sibling : after) {
    // A sibling gives at most its whole width. If all together can't cover the rest, the returned
    // change is smaller than the one asked for.
    const int give = std::min(sibling->width, rest);
    sibling->width -= give;
    rest -= give;
    laid -= give;
    if (rest == 0)
      break;
  }
  return laid;
}

// Dragging a node's right edge resizes the leftmost leaf below it, or the node itself if it has no
// visible children.
void CGroupedListCtrl::trackColumnResize(int index)
{
  if (index < 0 || index >= static_cast<int>(mDisplayOrder.size()))
    return;
  CListGroup* node = mDisplayOrder[static_cast<size_t>(index)];
  CListGroup* leaf = leftmostLeaf(node);
  const int h = getScrollPosition(SB_HORZ);
  const int leftmost =
      std::max(static_cast<int>(leaf->headerRect.left) - h, static_cast<int>(mTitleRect.right));
  RECT client;
  GetClientRect(&client);
  const std::optional<int> releasedAt = trackLine(
      "grouped list column resize", kResizingCursor, false,
      static_cast<int>(node->headerRect.right) - h, [&](int x) {
        x = std::max(x, leftmost);
        return RECT{x, client.top, x + 2, client.bottom};
      });
  if (!releasedAt)
    return;
  // Adding the scroll offset turns the release point into header coordinates. With an offset of
  // 20, a left edge at 100 and a release at 180 the width is 180 + 20 - 100 + 1 = 101. The minimum
  // of 2 is needed because the release point isn't limited like the line.
  const int width = std::max(*releasedAt + h - static_cast<int>(node->headerRect.left) + 1, 2);
  const int laid = resizeLeaf(leaf, width - node->width);
  // Each ancestor takes the same change, so group widths keep step with their leaves before
  // placeHeader lays them out from these widths.
  for (CListGroup* above = leaf->getParent(); above; above = above->getParent())
    above->width += laid;
  placeHeader();
  updateScrollBars();
  redraw();
}

void CGroupedListCtrl::trackTitleResize()
{
  RECT client;
  GetClientRect(&client);
  const std::optional<int> releasedAt = trackLine(
      "grouped list title resize", kResizingCursor, false, mTitleRect.right, [&](int x) {
        x = std::clamp(x, static_cast<int>(mTitleRect.left), static_cast<int>(client.right));
        return RECT{x, client.top, x + 2, client.bottom};
      });
  if (!releasedAt)
    return;
  const int width = *releasedAt < mTitleRect.left ? 2 : *releasedAt - mTitleRect.left + 1;
  mLayoutEstablished = true; // what the user set, a later layout keeps
  mTitleRect.right = mTitleRect.left + width;
  layout();
  updateScrollBars();
  redraw();
}

// Resizes the header level of the node at index. An index outside the display order, as for a
// press on the header's lower edge away from the nodes, falls back to the first node of level 0.
void CGroupedListCtrl::trackLevelResize(int index)
{
  CListGroup* node = nullptr;
  if (index >= 0 && index < static_cast<int>(mDisplayOrder.size()))
    node = mDisplayOrder[static_cast<size_t>(index)];
  else
    for (CListGroup* bottom : mDisplayOrder)
      if (!node && bottom->getLevel() == 0)
        node = bottom;
  if (!node)
    return;
  RECT client;
  GetClientRect(&client);
  HDC dc = ::GetDC(m_hWnd);
  TEXTMETRIC metrics;
  // The line stops one text line plus 3 pixels below the node's top, or 12 pixels below it if the
  // font can't be measured.
  const int lowest =
      node->headerRect.top + (dc && GetTextMetrics(dc, &metrics) ? metrics.tmHeight + 3 : 12);
  if (dc)
    ::ReleaseDC(m_hWnd, dc);
  const std::optional<int> releasedAt = trackLine(
      "grouped list level resize", kLevelCursor, true, node->headerRect.bottom, [&](int y) {
        y = std::max(y, lowest);
        return RECT{client.left, y, client.right, y + 2};
      });
  if (!releasedAt)
    return;
  int y = *releasedAt;
  // Let go below the window, the header still leaves a row in sight.
  if (y > client.bottom && getRowCount() > 0)
    y = client.bottom - getRowHeight() - 5;
  const auto level = static_cast<size_t>(node->getLevel());
  // Growing with zeros changes no other level, because levelHeight also answers 0 for levels not
  // stored.
  if (mLevelHeights.size() <= level)
    mLevelHeights.resize(level + 1, 0);
  mLevelHeights[level] = static_cast<int>(std::max(y - static_cast<int>(node->headerRect.top), 2));
  mLayoutEstablished = true;
  recalcColumns(true);
  updateScrollBars();
  redraw();
}

void CGroupedListCtrl::setTitleHeight(int level, int height)
{
  if (level < 0 || level >= mHeaderDepth || height <= 0 || !m_hWnd)
    return;
  RECT client;
  GetClientRect(&client);
  // The header leaves a row and 5 pixels of the window below it.
  const int others = mHeaderRect.bottom - mHeaderRect.top - levelHeight(level);
  // With a client bottom of 300, rows of 20, the header top at 2 and the other levels taking 30,
  // room is 300 - 20 - 5 - 2 - 30 = 243. A larger request is cut to that, and the minimum of 2
  // wins even when room is negative.
  const int room = client.bottom - getRowHeight() - 5 - mHeaderRect.top - others;
  if (mLevelHeights.size() <= static_cast<size_t>(level))
    mLevelHeights.resize(static_cast<size_t>(level) + 1, 0);
  mLevelHeights[static_cast<size_t>(level)] = std::max(std::min(height, room), 2);
  mLayoutEstablished = true;
  recalcColumns(true);
  updateScrollBars();
}

int CGroupedListCtrl::getTitleHeight(int level) const
{
  return level >= 0 && level < mHeaderDepth ? levelHeight(level) : 0;
}

// Has a lasting effect: it raises mMinCellWidth to the icon width and never lowers it. Both
// fitting methods call it for this effect, before measureCell reads the member.
int CGroupedListCtrl::getMaxImageWidth()
{
  int cx = 0, cy = 0;
  if (mImageList && mImageList->GetSafeHandle())
    ImageList_GetIconSize(mImageList->GetSafeHandle(), &cx, &cy);
  mMinCellWidth = std::max(mMinCellWidth, cx);
  return mMinCellWidth;
}

int CGroupedListCtrl::measureCell(CListGroup* node, int row, HDC dc)
{
  const bool title = node == &mTitleNode;
  if (!title && hasStyle(GLS_OWNERDRAW)) {
    RECT cell;
    getCellRect(node, row, cell);
    GLNMMEASURE size{cell.right - cell.left, cell.bottom - cell.top};
    // The structure goes out filled with the present cell size. A nonzero answer means its width
    // counts; with zero the cell is measured by its text.
    if (notifyParent(GLN_MEASURECELL, node, row, reinterpret_cast<LPARAM>(&size)))
      return size.width;
  }
  std::string text;
  if (title)
    text = getRowText(row);
  else
    getItemText(node, row, text);
  const SIZE size = textSize(dc, text);
  const DWORD imageOnly = CLgcData::kImageOnly | CLgcData::kHasImage;
  // Both flags must be set for the icon width to act as a lower limit. The title node is excluded
  // first, as its texts come from the rows and not from cell data.
  if (!title && (node->data.getCell(row).flags & imageOnly) == imageOnly)
    return std::max(
        mMinCellWidth,
        static_cast<int>((node->flags & CListGroup::kVerticalTitle) ? size.cy : size.cx));
  return size.cx;
}

void CGroupedListCtrl::fitColumn(CListGroup* node)
{
  if (!node || !m_hWnd)
    return;
  getMaxImageWidth();
  HDC dc = ::GetDC(m_hWnd);
  if (!dc)
    return;
  const SIZE heading = textSize(dc, node->title);
  // A vertical title takes up its text height across the column, so that height is what counts
  // here.
  int widest = (node->flags & CListGroup::kVerticalTitle) ? heading.cy + 8 : heading.cx + 4;
  for (int row = 0; row < getRowCount(); ++row)
    widest = std::max(widest, measureCell(node, row, dc));
  ::ReleaseDC(m_hWnd, dc);
  if (widest <= 0)
    return;
  if (node == &mTitleNode) {
    setTitleWidth(widest);
  } else {
    node->data.width = widest;
    recalcColumnWidths(true);
  }
  redraw();
}

void CGroupedListCtrl::autoSizeColumns()
{
  if (!m_hWnd)
    return;
  SendMessage(WM_SETREDRAW, FALSE);
  getMaxImageWidth();
  std::vector<CListGroup*> nodes;
  collectTopNodes(nodes);
  const int least = 4 * averageCharWidth();
  HDC dc = ::GetDC(m_hWnd);
  for (CListGroup* node : nodes) {
    if (node->hasVisibleChildren())
      continue;
    int widest = least;
    // A leaf is made wide enough for the title of each group above it, so a group title fits even
    // when the group has a single child.
    for (const CListGroup* named = node; named; named = named->getParent())
      widest = std::max(widest, titleExtent(named));
    for (int row = 0; row < getRowCount(); ++row)
      widest = std::max(widest, measureCell(node, row, dc));
    node->data.width = node->width = widest;
  }
  if (dc)
    ::ReleaseDC(m_hWnd, dc);
  layout();
  recalcColumnWidths(true);
  SendMessage(WM_SETREDRAW, TRUE);
  redraw();
}

void CGroupedListCtrl::selectColumnByClick(CListGroup* node)
{
  if (hasStyle(GLS_COLUMNSELECT)) {
    const bool adding = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0;
    if (!adding)
      mSelectedColumns.clear();
    // With Shift or Ctrl a click toggles: erase reports whether the column was selected, and only
    // if it wasn't is it added. Without them the selection was just cleared and the column becomes
    // the only one.
    if (!adding || !mSelectedColumns.erase(node))
      mSelectedColumns[node] = true;
    redraw();
  } else {
    mSelectedColumns.clear();
  }
  notifyParent(GLN_HEADERFOCUS, nullptr, -1, 0);
}

// Fills out in display order, not in the order of the clicks, and leaves it empty without
// GLS_COLUMNSELECT. The return value is separate: the node with the header focus, or null when
// that is the title node.
CListGroup* CGroupedListCtrl::getSelectedColumns(std::vector<CListGroup*>& out) const
{
  out.clear();
  if (hasStyle(GLS_COLUMNSELECT))
    for (CListGroup* node : mDisplayOrder)
      if (mSelectedColumns.count(node))
        out.push_back(node);
  return mHeaderFocus == &mTitleNode ? nullptr : mHeaderFocus;
}
