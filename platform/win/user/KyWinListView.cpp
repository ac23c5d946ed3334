// KyWinListView.cpp - the list view in report mode: columns in a header,
// items with sub-items, states, images and check boxes, the notifications of
// every state change, label editing, custom drawing, finding and scrolling.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinPaint.h"

namespace {

// One row of the list. The check box has no field of its own: its state is kept in the state-image
// bits of `state`, which checkOf reads. Strings and images may be shorter than the number of
// columns, so readers test the size before indexing.
struct Item {
  std::vector<std::string> texts; // by sub-item
  // Concerns sub-item 0 alone: readItem sets or clears it with the first text, and itemText reads
  // the other sub-items from `texts` even when it is set.
  bool callback = false;          // the parent gives the texts on request
  int image = -1;
  std::vector<int> subImages; // by sub-item from 1, shown with LVS_EX_SUBITEMIMAGES
  UINT state = 0;
  LPARAM data = 0;
  // Counted in widths of the small image, not in pixels; indentWidth multiplies it, so it has no
  // effect while no small image list is set.
  int indent = 0;
  POINT position{}; // where the icon views show it
};

/// The rows by index, each held on its own, in blocks of a few hundred: a
/// row inserted or deleted in a long list moves part of one block and the
/// blocks' first indices, not the whole list, so a long list filled row by
/// row in sorted order costs no move of every row per row. The rows are
/// this array's; it deletes them.
class ItemRows {
public:
  ItemRows() = default;
  // Copying would leave two arrays deleting the same rows, so it is ruled out.
  ItemRows(const ItemRows&) = delete;
  ItemRows& operator=(const ItemRows&) = delete;
  ~ItemRows()
  {
    forEach([](Item& row) { delete &row; });
  }
  // The index is not checked; callers test it with valid() first. A row stays at its address while
  // others are inserted or deleted, but its index may change.
  Item& operator[](std::size_t index) { return *row(index); }
  const Item& operator[](std::size_t index) const { return *row(index); }
  std::size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  // Puts the row before the one now at `at`, or at the end when `at` equals the size; a larger
  // `at` is not allowed for. Every block is non-empty between calls, which blockOf and
  // partitionPoint rely on.
  void insert(std::size_t at, Item item)
  {
    // The unique_ptr owns the row until the block holds its pointer. Should the vector's insert
    // throw, the row is freed and the size still matches the blocks.
    auto made = std::make_unique<Item>(std::move(item));
    if (mBlocks.empty()) {
      mBlocks.emplace_back();
      mStarts.push_back(0);
    }
    // At the end of a block rather than the start of the next, so that
    // rows appended go into the last block.
    const std::size_t b = at == mSize ? mBlocks.size() - 1 : blockOf(at);
    std::vector<Item*>& block = mBlocks[b];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(at - mStarts[b]), made.get());
    made.release();
    ++mSize;
    // A block that passes 512 rows is cut in two: with 513 rows, 256 stay and 257 go into a new
    // block right after it. The new block's start is entered as 0 and put right by restart.
    // `block` must not be used after the insertion into mBlocks, which may move the vectors.
    if (block.size() > 2 * kBlockRows) {
      std::vector<Item*> back(block.begin() + kBlockRows, block.end());
      block.resize(kBlockRows);
      mBlocks.insert(mBlocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(back));
      mStarts.insert(mStarts.begin() + static_cast<std::ptrdiff_t>(b) + 1, 0);
    }
    restart(b);
  }
  void erase(std::size_t at)
  {
    const std::size_t b = blockOf(at);
    std::vector<Item*>& block = mBlocks[b];
    const auto row = block.begin() + static_cast<std::ptrdiff_t>(at - mStarts[b]);
    delete *row;
    block.erase(row);
    --mSize;
    // An emptied block is taken out at once, because two blocks with the same start would confuse
    // blockOf and partitionPoint calls back() on each block it looks at. When the last block goes,
    // insert makes a new first one.
    if (block.empty()) {
      mBlocks.erase(mBlocks.begin() + static_cast<std::ptrdiff_t>(b));
      mStarts.erase(mStarts.begin() + static_cast<std::ptrdiff_t>(b));
    }
    // If the final block was the one removed, `b` is now past the end and the loop in restart does
    // nothing.
    restart(b);
  }
  template <class Visit> void forEach(Visit visit)
  {
    for (const std::vector<Item*>& block : mBlocks)
      for (Item* row : block)
        visit(*row);
  }
  /// The first index whose row `before(row)` is false for, where it is true
  /// for every row before that one and false for every row after.
  template <class Before> std::size_t partitionPoint(Before before) const
  {
    // Halves twice: first over the blocks, judging each by its last row, then within the block
    // found. The first block whose last row fails the test must hold the first failing row. If
    // every last row passes, the answer is the size, which is the place to append.
    const auto block =
        std::partition_point(mBlocks.begin(), mBlocks.end(),
                             [&](const std::vector<Item*>& rows) { return before(*rows.back()); });
    if (block == mBlocks.end())
      return mSize;
    const auto row = std::partition_point(block->begin(), block->end(),
                                          [&](const Item* r) { return before(*r); });
    const auto b = static_cast<std::size_t>(block - mBlocks.begin());
    return mStarts[b] + static_cast<std::size_t>(row - block->begin());
  }
  /// Reorders the rows, equal rows kept in their order.
  template <class Less> void stableSort(Less less)
  {
    // Sorts one flat list of pointers and writes it back into the same slots, so block sizes and
    // mStarts stay right without a restart. The rows themselves are not moved, and each takes its
    // state, texts and data along to its new index.
    std::vector<Item*> all;
    all.reserve(mSize);
    for (const std::vector<Item*>& block : mBlocks)
      all.insert(all.end(), block.begin(), block.end());
    std::stable_sort(all.begin(), all.end(),
                     [&](const Item* a, const Item* b) { return less(*a, *b); });
    std::size_t at = 0;
    for (std::vector<Item*>& block : mBlocks)
      for (Item*& row : block)
        row = all[at++];
  }

private:
  static constexpr std::size_t kBlockRows = 256;

  Item* row(std::size_t index) const
  {
    const std::size_t b = blockOf(index);
    return mBlocks[b][index - mStarts[b]];
  }
  std::size_t blockOf(std::size_t index) const
  {
    // The last block that starts at or before the index. With starts 0, 256 and 513, index 256
    // gives block 1 and index 512 too, as the first greater start is 513. There must be at least
    // one block, or the subtraction wraps around.
    return static_cast<std::size_t>(std::upper_bound(mStarts.begin(), mStarts.end(), index) -
                                    mStarts.begin()) -
           1;
  }
  /// The first indices of the blocks from `from` on, after a change there.
  void restart(std::size_t from)
  {
    // Each start is the one before plus that block's size, so the starts before `from` must
    // already be right. Blocks of 256, 257 and 100 rows give 0, 256 and 513.
    for (std::size_t b = from; b < mBlocks.size(); ++b)
      mStarts[b] = b == 0 ? 0 : mStarts[b - 1] + mBlocks[b - 1].size();
  }

  /// Plain pointers, so that moving them is a copy of memory.
  std::vector<std::vector<Item*>> mBlocks;
  // Runs parallel to mBlocks: one entry per block, rising strictly, the first being 0.
  std::vector<std::size_t> mStarts;
  std::size_t mSize = 0;
};

// A column names the sub-item it shows, so its place in `columns` and its index into an item's
// texts may differ. Code that has a column position must go through `subItem` to reach the text.
struct Column {
  std::string text;
  int width = 0;
  int format = LVCFMT_LEFT;
  int subItem = 0;
};

// What one list window keeps between messages. `editor` and `editing` are set and cleared
// together, and the row indices kept here have to follow insertions and deletions, which
// insertItem and deleteItem see to.
struct ListViewState : KyWinControlState {
  ItemRows items;
  std::vector<Column> columns;
  HWND header = nullptr;
  // Indexed by the LVSIL_ constants from LVSIL_NORMAL to LVSIL_STATE. The lists stay the
  // program's: LVM_SETIMAGELIST hands the previous one back and does not destroy it.
  HIMAGELIST images[3] = {};
  DWORD exStyle = 0;
  // Index of the first row shown below the header, in rows and not in pixels, unlike `left`.
  int top = 0;
  int left = 0; // pixels scrolled sideways
  // The row a Shift selection stretches from, or -1 for none. The program can set it to any
  // number, so clickItem tests it with valid() before use.
  int mark = -1;
  HWND editor = nullptr;
  int editing = -1;
  bool editPending =
      false; // a second click on the focused item starts editing unless a double click follows
  // Set by a double click and used up by the button release that follows it, so that this release
  // does not report another single click.
  bool afterDoubleClick = false;
  // CLR_NONE and CLR_DEFAULT stand for a system colour here, looked up by resolved() at each
  // paint.
  COLORREF background = CLR_NONE, text = CLR_DEFAULT, textBackground = CLR_NONE;
  POINT downAt;
  int downItem = -1;
  // Starts as true so that mouse moves before the first press report no drag; leftDown clears it
  // and mouseMove sets it again after one report.
  bool dragReported = true;
};

// Identifies the delayed label edit among the window's timers; WM_TIMER passes other ids on to
// DefWindowProc.
constexpr UINT_PTR kEditTimer = 0x4C56;
constexpr UINT kDoubleClickTime = 500;
// Pixels kept for the check box at the start of a row. Drawing, label position and hit testing all
// use it, so it must stay wide enough for the 13 pixel box that drawCell sets 2 pixels in.
constexpr int kStateImageWidth = 16;
// The icon views' grid, as the system's default icon spacing.
constexpr int kLargeIconSpacing = 75;
constexpr int kSmallIconSpacingX = 100, kSmallIconSpacingY = 20;

// The reference belongs to the window. A parent may destroy the list while it handles a
// notification, so code that goes on after one tests IsWindow and then fetches the state again.
ListViewState& listViewStateOf(HWND handle)
{
  return kyWinControlState<ListViewState>(handle);
}

DWORD listViewStyleOf(HWND handle)
{
  return static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE));
}

// Takes a signed index, so that -1, used throughout for no item, is simply not valid. After a
// notification the test has to be made again, as the parent may have deleted rows.
bool valid(const ListViewState& s, std::intptr_t index)
{
  return index >= 0 && index < static_cast<std::intptr_t>(s.items.size());
}

/// Only the report view shows column headings, and then unless told not to.
bool showsHeader(DWORD style)
{
  return (style & LVS_TYPEMASK) == LVS_REPORT && !(style & LVS_NOCOLUMNHEADER);
}

// Zero without a visible header, so that rows then start at the top edge. The client rectangle
// starts at 0, which makes its bottom the height.
int headerHeight(HWND handle)
{
  const ListViewState& s = listViewStateOf(handle);
  if (!s.header || !IsWindowVisible(s.header))
    return 0;
  RECT r;
  GetClientRect(s.header, &r);
  return r.bottom;
}

int rowHeight(HWND handle)
{
  return kyWinRowHeight(handle, listViewStateOf(handle).images[LVSIL_SMALL]);
}

int perPage(HWND handle)
{
  RECT client;
  GetClientRect(handle, &client);
  // Whole rows only: a client height of 200 with a header of 20 and rows of 17 gives 180 / 17 =
  // 10. It can be 0 in a very low window, so code that scrolls by it raises it to 1, and painting
  // adds 1 for the row cut off at the bottom.
  return std::max(0, static_cast<int>(client.bottom - headerHeight(handle)) / rowHeight(handle));
}

// Sum of the widths before `column`, before any sideways scrolling. The column count itself is a
// valid argument and gives the full width; hitTest uses that for the right edge of the last
// column.
int columnLeft(const ListViewState& s, int column)
{
  int left = 0;
  for (int i = 0; i < column; ++i)
    left += s.columns[i].width;
  return left;
}

int totalWidth(const ListViewState& s)
{
  return columnLeft(s, static_cast<int>(s.columns.size()));
}

/// A row spans the columns; a list without columns (any view but the report
/// view) spans its client width.
int rowWidth(HWND handle)
{
  const ListViewState& s = listViewStateOf(handle);
  if (!s.columns.empty())
    return totalWidth(s);
  RECT client;
  GetClientRect(handle, &client);
  return std::max<int>(client.right, 1);
}

RECT rowRect(HWND handle, int index)
{
  const ListViewState& s = listViewStateOf(handle);
  const int height = rowHeight(handle);
  // With a header of 20, rows of 17 and s.top at 3, row 5 starts at 20 + 2 * 17 = 54. Rows above
  // s.top get a rectangle further up than the row area; nothing is clipped here.
  const int top = headerHeight(handle) + (index - s.top) * height;
  return {-s.left, top, rowWidth(handle) - s.left, top + height};
}

int smallImageWidth(const ListViewState& s)
{
  int cx = 0, cy = 0;
  if (s.images[LVSIL_SMALL])
    ImageList_GetIconSize(s.images[LVSIL_SMALL], &cx, &cy);
  return cx;
}

/// Where an item's indent ends and its image starts, past the check box.
int indentWidth(const ListViewState& s, int index)
{
  // An item of indent 2 with check boxes and 16 pixel images gives 16 + 2 * 16 = 48. Index -1
  // stands for no particular item and yields the check box's width alone.
  const int checks = (s.exStyle & LVS_EX_CHECKBOXES) ? kStateImageWidth : 0;
  const bool item = index >= 0 && index < static_cast<int>(s.items.size());
  return checks + (item ? s.items[index].indent * smallImageWidth(s) : 0);
}

/// Check box, indent (of the item, when one is given) and image of column 0.
int leadWidth(HWND handle, int index = -1)
{
  const ListViewState& s = listViewStateOf(handle);
  const int cx = smallImageWidth(s);
  // The image takes 2 more pixels as a gap before the text, so the 48 of an item indented by 2
  // become 66. Without small images this equals indentWidth, which leaves hitTest no image zone.
  return indentWidth(s, index) + (cx ? cx + 2 : 0);
}

/// A sub-item's own image; -1 for none or where sub-items show none.
int subItemImage(const ListViewState& s, const Item& item, int subItem)
{
  if (subItem <= 0 || !(s.exStyle & LVS_EX_SUBITEMIMAGES))
    return -1;
  // Sub-item 1 is stored at index 0, since sub-item 0 has its image in Item::image.
  const auto at = static_cast<std::size_t>(subItem - 1);
  return at < item.subImages.size() ? item.subImages[at] : -1;
}

/// A cell's rectangle; column 0's label starts after its check box and image.
RECT cellRect(HWND handle, int index, int column, bool label)
{
  const ListViewState& s = listViewStateOf(handle);
  RECT r = rowRect(handle, index);
  // Without columns the whole row is the one cell, and its label is still moved past check box and
  // image. The std::min, here and below, keeps a left edge from passing the right one in a narrow
  // cell.
  if (s.columns.empty() && label)
    r.left = std::min<LONG>(r.left + leadWidth(handle), r.right);
  if (column >= static_cast<int>(s.columns.size()))
    return r;
  r.left = columnLeft(s, column) - s.left;
  r.right = r.left + s.columns[column].width;
  if (label && column == 0)
    r.left = std::min<LONG>(r.left + leadWidth(handle, index), r.right);
  // A sub-item that shows an image of its own has its label moved past it, by the image's width
  // and the same gap of 2. This matches drawCell, which paints that image at the cell's left edge.
  const int cx = smallImageWidth(s);
  if (label && index >= 0 && index < static_cast<int>(s.items.size()) &&
      subItemImage(s, s.items[index], s.columns[column].subItem) >= 0 && cx)
    r.left = std::min<LONG>(r.left + cx + 2, r.right);
  return r;
}

/// The item's text of a sub-item, asked of the parent for a callback item.
std::string itemText(HWND handle, int index, int subItem)
{
  const Item& item = listViewStateOf(handle).items[index];
  if (!item.callback || subItem != 0)
    return subItem < static_cast<int>(item.texts.size()) ? item.texts[subItem] : std::string();
  // The parent may write into this buffer or point pszText at memory of its own. The result is
  // copied into a string before the buffer goes out of scope, and an answer that is null or still
  // the callback marker becomes an empty text.
  char buffer[260] = {};
  NMLVDISPINFO info;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = index;
  info.item.pszText = buffer;
  info.item.cchTextMax = sizeof buffer;
  info.item.lParam = item.data;
  kyWinNotifyParent(handle, LVN_GETDISPINFO, info.hdr);
  return info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACK
             ? std::string(info.item.pszText)
             : std::string();
}

/// Changes an item's state as the parent allows: item-changing first (a
/// non-zero answer refuses), then item-changed. False when refused.
bool changeState(HWND handle, int index, UINT state, UINT mask)
{
  ListViewState& s = listViewStateOf(handle);
  if (!valid(s, index))
    return false;
  // Bits outside the mask keep their value: an item selected and focused, given state 0 with mask
  // LVIS_SELECTED, stays focused. When nothing would differ the call succeeds without a
  // notification, so repeated requests do not reach the parent.
  const UINT old = s.items[index].state, wanted = (old & ~mask) | (state & mask);
  if (wanted == old)
    return true;
  NMLISTVIEW nm;
  nm.iItem = index;
  nm.uNewState = wanted;
  nm.uOldState = old;
  nm.uChanged = LVIF_STATE;
  nm.lParam = s.items[index].data;
  if (kyWinNotifyParent(handle, LVN_ITEMCHANGING, nm.hdr) || !IsWindow(handle))
    return false;
  // The parent may have deleted rows while it was asked, so the state is fetched and the index
  // tested again before anything is written.
  ListViewState& now = listViewStateOf(handle);
  if (!valid(now, index))
    return false;
  now.items[index].state = wanted;
  InvalidateRect(handle, nullptr, TRUE);
  // Filled anew rather than used again, as the parent had the structure in its hands during the
  // first notification.
  nm = NMLISTVIEW();
  nm.iItem = index;
  nm.uNewState = wanted;
  nm.uOldState = old;
  nm.uChanged = LVIF_STATE;
  nm.lParam = now.items[index].data;
  kyWinNotifyParent(handle, LVN_ITEMCHANGED, nm.hdr);
  // True tells the caller that the window outlived the second notification too.
  return IsWindow(handle);
}

/// Sets a state, keeping focus on one item and, in a single-selection list,
/// the selection on one: the others lose theirs first.
bool setState(HWND handle, int index, UINT state, UINT mask)
{
  const bool single = listViewStyleOf(handle) & LVS_SINGLESEL;
  // Collects the bits that one item alone may hold. They count only when they are being set;
  // taking focus or selection away leaves the other items as they are.
  UINT exclusive = 0;
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
    exclusive |= LVIS_FOCUSED;
  if (single && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED))
    exclusive |= LVIS_SELECTED;
  // The size is read again in each round, since every change notifies the parent, which may delete
  // rows or the whole list. Only items that hold one of the bits are touched, so the others cause
  // no notifications.
  if (exclusive)
    for (int i = 0; IsWindow(handle) && i < static_cast<int>(listViewStateOf(handle).items.size());
         ++i)
      if (i != index && (listViewStateOf(handle).items[i].state & exclusive))
        changeState(handle, i, 0, exclusive);
  return IsWindow(handle) && changeState(handle, index, state, mask);
}

/// Every item's state, as the program's "all items" index asks.
void setAllStates(HWND handle, UINT state, UINT mask)
{
  for (int i = 0; IsWindow(handle) && i < static_cast<int>(listViewStateOf(handle).items.size());
       ++i)
    changeState(handle, i, state, mask);
}

bool ensureVisible(HWND handle, int index)
{
  ListViewState& s = listViewStateOf(handle);
  if (!valid(s, index))
    return false;
  // With a page of 0 the formula below would give index + 1 and scroll the wanted row out at the
  // top, hence at least 1.
  const int page = std::max(perPage(handle), 1);
  // Scrolls as little as needed. With s.top at 0 and a page of 10, row 14 gives 14 - 10 + 1 = 5,
  // so rows 5 to 14 show; a row above s.top becomes the first one; a row already in view moves
  // nothing.
  if (index < s.top)
    s.top = index;
  else if (index >= s.top + page)
    s.top = index - page + 1;
  InvalidateRect(handle, nullptr, TRUE);
  return true;
}

/// A user's choice of one item: the others lose their selection, it gains
/// selection and focus; with Ctrl it toggles, with Shift a range from the mark.
void clickItem(HWND handle, int index, bool control, bool shift)
{
  ListViewState& s = listViewStateOf(handle);
  const bool single = listViewStyleOf(handle) & LVS_SINGLESEL;
  // A click below the rows comes here with index -1. It clears the selection, unless Ctrl or Shift
  // shows that the user is building one up.
  if (!valid(s, index)) {
    if (!control && !shift)
      setAllStates(handle, 0, LVIS_SELECTED);
    return;
  }
  if (!single && control) {
    const bool selected = s.items[index].state & LVIS_SELECTED;
    // Focus moves to the item even when Ctrl takes its selection away, and the item becomes the
    // mark for the next Shift range.
    setState(handle, index, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED,
             LVIS_SELECTED | LVIS_FOCUSED);
    if (IsWindow(handle))
      listViewStateOf(handle).mark = index;
    return;
  }
  // Without Shift, in a single-selection list or without a valid mark, the range is the clicked
  // item alone. With the mark at 3, Shift and a click on 6 select 3 to 6.
  const int from = !single && shift && valid(s, s.mark) ? std::min(s.mark, index) : index;
  const int to = !single && shift && valid(s, s.mark) ? std::max(s.mark, index) : index;
  // Each other item changes once: out of the range it loses selection and focus together.
  for (int i = 0; IsWindow(handle) && i < static_cast<int>(listViewStateOf(handle).items.size());
       ++i)
    if (i != index)
      changeState(handle, i, i >= from && i <= to ? LVIS_SELECTED : 0,
                  LVIS_SELECTED | LVIS_FOCUSED);
  if (IsWindow(handle))
    setState(handle, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Shift leaves the mark where it is, so a further Shift click stretches from the same row: with
  // the mark at 3, a click on 6 and then one on 1 ends with 1 to 3 selected.
  if (IsWindow(handle) && !shift)
    listViewStateOf(handle).mark = index;
  if (IsWindow(handle))
    ensureVisible(handle, index);
}

// The state image's number less one: 0 for unchecked (image 1), 1 for checked (image 2), and -1
// for an item without a state image. Callers compare with 1, so -1 counts as unchecked.
int checkOf(const Item& item)
{
  return static_cast<int>((item.state & LVIS_STATEIMAGEMASK) >> 12) - 1;
}

void toggleListViewCheck(HWND handle, int index)
{
  const ListViewState& s = listViewStateOf(handle);
  // The mask covers the state-image bits alone, so selection and focus stay as they are. The
  // change goes through changeState, where the parent can refuse it; callers that need the outcome
  // must read the item again.
  if (valid(s, index) && (s.exStyle & LVS_EX_CHECKBOXES))
    changeState(handle, index, INDEXTOSTATEIMAGEMASK(checkOf(s.items[index]) == 1 ? 1 : 2),
                LVIS_STATEIMAGEMASK);
}

void hitTest(HWND handle, LVHITTESTINFO& info)
{
  const ListViewState& s = listViewStateOf(handle);
  info.iItem = -1;
  info.iSubItem = 0;
  info.flags = LVHT_NOWHERE;
  // Points on the header or above the list hit no item. Leaving here also keeps the division below
  // from rounding a small negative distance to 0, which would name the first visible row.
  if (info.pt.y < headerHeight(handle))
    return;
  const int index = s.top + (info.pt.y - headerHeight(handle)) / rowHeight(handle);
  const int along = info.pt.x + s.left; // from the left edge of the rows
  if (!valid(s, index) || along < 0 || along >= rowWidth(handle))
    return;
  info.iItem = index;
  // Turns the position across the row into a sub-item number, not a column position. A list
  // without columns keeps 0.
  for (int c = 0; c < static_cast<int>(s.columns.size()); ++c)
    if (along >= columnLeft(s, c) && along < columnLeft(s, c + 1))
      info.iSubItem = s.columns[c].subItem;
  // The zones at the start of the row are told apart in order: check box, then image. Whatever is
  // left counts as label, which takes in the indent's gap and all the further columns.
  const int x = along - columnLeft(s, 0);
  const int checks = (s.exStyle & LVS_EX_CHECKBOXES) ? kStateImageWidth : 0;
  if (x < checks)
    info.flags = LVHT_ONITEMSTATEICON;
  else if (x >= indentWidth(s, index) && x < leadWidth(handle, index))
    info.flags = LVHT_ONITEMICON;
  else
    info.flags = LVHT_ONITEMLABEL;
}

// --- Label editing ---------------------------------------------------------

void endEdit(HWND handle, bool cancel);

HWND beginEdit(HWND handle, int index)
{
  ListViewState& s = listViewStateOf(handle);
  if (!valid(s, index))
    return nullptr;
  if (s.editor)
    endEdit(handle, false);
  // Has to come before cellRect, which places the edit box by s.top; otherwise a row out of view
  // would get its box outside the list.
  ensureVisible(handle, index);
  std::string text = itemText(handle, index, 0);
  NMLVDISPINFO info;
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = index;
  info.item.pszText = text.data();
  info.item.lParam = s.items[index].data;
  // The box is there when the parent hears of the edit, so that it may
  // limit or fill it (LVM_GETEDITCONTROL answers with it).
  HWND edit = kyWinCreateLabelEdit(handle, text, cellRect(handle, index, 0, true));
  if (!edit)
    return nullptr;
  s.editor = edit;
  s.editing = index;
  if (!kyWinNotifyParent(handle, LVN_BEGINLABELEDIT, info.hdr))
    return IsWindow(handle) ? edit : nullptr;
  // The parent refused: the box goes, and the list keeps the focus.
  if (!IsWindow(handle))
    return nullptr;
  ListViewState& now = listViewStateOf(handle);
  // The parent may have ended this edit or begun another while it was asked, so the fields are
  // cleared only if they still name this box.
  if (now.editor == edit) {
    now.editor = nullptr;
    now.editing = -1;
  }
  // Taken back before the box is destroyed, because afterwards GetFocus could no longer name it.
  if (GetFocus() == edit)
    SetFocus(handle);
  if (IsWindow(edit))
    DestroyWindow(edit);
  return nullptr;
}

/// Ends label editing: the parent hears the new text (none when cancelled)
/// and a non-zero answer takes it.
void endEdit(HWND handle, bool cancel)
{
  ListViewState& s = listViewStateOf(handle);
  // Both fields are cleared before the parent is told and before the focus moves, so that a call
  // arriving during either finds no editor and returns, and one edit is reported once.
  const HWND edit = std::exchange(s.editor, nullptr);
  const int index = std::exchange(s.editing, -1);
  if (!edit || !valid(s, index))
    return;
  std::string text = kyWinText(edit);
  NMLVDISPINFO info;
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = index;
  info.item.pszText = cancel ? nullptr : text.data();
  info.item.cchTextMax = static_cast<int>(text.size()) + 1;
  info.item.lParam = s.items[index].data;
  const LRESULT take = kyWinNotifyParent(handle, LVN_ENDLABELEDIT, info.hdr);
  if (!IsWindow(handle))
    return;
  // The answer counts only for an edit that was not cancelled and a row that is still there.
  // Storing the text ends the item's callback mode, otherwise itemText would go on asking the
  // parent and never show it.
  if (take && !cancel && valid(listViewStateOf(handle), index)) {
    Item& item = listViewStateOf(handle).items[index];
    item.texts.resize(std::max<std::size_t>(item.texts.size(), 1));
    item.texts[0] = text;
    item.callback = false;
  }
  if (GetFocus() == edit)
    SetFocus(handle);
  DestroyWindow(edit);
  InvalidateRect(handle, nullptr, TRUE);
}

// --- Items and columns -----------------------------------------------------

void readItem(const LVITEM& in, Item& item)
{
  if (in.mask & LVIF_TEXT) {
    const std::size_t sub = static_cast<std::size_t>(std::max(in.iSubItem, 0));
    // Giving sub-item 0 an ordinary text therefore ends its callback mode, and giving it
    // LPSTR_TEXTCALLBACK starts it with an empty stored text.
    if (sub == 0)
      item.callback = in.pszText == LPSTR_TEXTCALLBACK;
    item.texts.resize(std::max(item.texts.size(), sub + 1));
    item.texts[sub] = in.pszText && in.pszText != LPSTR_TEXTCALLBACK ? in.pszText : "";
  }
  if (in.iSubItem > 0 && (in.mask & LVIF_IMAGE)) {
    const auto at = static_cast<std::size_t>(in.iSubItem - 1);
    // New places are filled with -1 for no image, as 0 would be the first image of the list. Image
    // 5 for sub-item 3 of a new item gives -1, -1, 5.
    item.subImages.resize(std::max(item.subImages.size(), at + 1), -1);
    item.subImages[at] = in.iImage;
  }
  // Sub-items have a text and an image only; data and indent belong to the item as a whole.
  if (in.iSubItem != 0)
    return;
  if (in.mask & LVIF_IMAGE)
    item.image = in.iImage;
  if (in.mask & LVIF_PARAM)
    item.data = in.lParam;
  if (in.mask & LVIF_INDENT)
    item.indent = in.iIndent;
}

// Compares byte by byte without regard to case, so "Apple" and "apple" are equal and a text comes
// before a longer one that begins with it. The unsigned char keeps bytes above 127 from reaching
// tolower as negative numbers, which it does not accept.
bool sortsBefore(const std::string& a, const std::string& b)
{
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

int insertItem(HWND handle, const LVITEM& in)
{
  ListViewState& s = listViewStateOf(handle);
  Item item;
  LVITEM first = in;
  // The row's own fields are read whatever sub-item the caller left in the structure; readItem
  // would skip data and indent for any other number.
  first.iSubItem = 0;
  readItem(first, item);
  // Focus and selection are held back until the row is in the list, where setState can take them
  // from the other items.
  if (in.mask & LVIF_STATE)
    item.state = in.state & in.stateMask & ~(LVIS_FOCUSED | LVIS_SELECTED);
  // State image 1 is the empty box, so a new row starts unchecked unless the caller gave it a
  // state image.
  if ((s.exStyle & LVS_EX_CHECKBOXES) && !(item.state & LVIS_STATEIMAGEMASK))
    item.state |= INDEXTOSTATEIMAGEMASK(1);
  // An index past the end appends. In a sorted list the style decides, and the requested index is
  // overwritten below.
  int at = std::clamp(in.iItem, 0, static_cast<int>(s.items.size()));
  const DWORD style = listViewStyleOf(handle);
  if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    const std::string text = item.texts.empty() ? std::string() : item.texts[0];
    const bool descending = style & LVS_SORTDESCENDING;
    // After its equals, found by halving: the rows are kept in order, and
    // a long list filled row by row would otherwise cost a scan per row.
    at = static_cast<int>(s.items.partitionPoint([&](const Item& other) {
      const std::string& t = other.texts.empty() ? std::string() : other.texts[0];
      return !(descending ? sortsBefore(t, text) : sortsBefore(text, t));
    }));
  }
  s.items.insert(static_cast<std::size_t>(at), std::move(item));
  // Rows from `at` on have moved down by one, and the kept indices follow: a mark at 4 becomes 5
  // after an insertion at 2. An index of -1 is below every `at` and stays.
  if (s.mark >= at)
    ++s.mark;
  if (s.editing >= at)
    ++s.editing;
  InvalidateRect(handle, nullptr, TRUE);
  NMLISTVIEW nm;
  nm.iItem = at;
  kyWinNotifyParent(handle, LVN_INSERTITEM, nm.hdr);
  // Selection and focus given at insertion go through the notifications.
  if (IsWindow(handle) && (in.mask & LVIF_STATE) &&
      (in.state & in.stateMask & (LVIS_FOCUSED | LVIS_SELECTED)))
    setState(handle, at, in.state & in.stateMask, LVIS_FOCUSED | LVIS_SELECTED);
  return at;
}

bool deleteItem(HWND handle, int index, bool tell)
{
  ListViewState& s = listViewStateOf(handle);
  if (!valid(s, index))
    return false;
  // An edit of this row is cancelled while the row still exists, so the parent is told of its end
  // with a valid item.
  if (s.editing == index)
    endEdit(handle, true);
  if (tell) {
    NMLISTVIEW nm;
    nm.iItem = index;
    // The parent hears this while the row is still in the list and gets its data, which lets it
    // release what the data refers to. In return it may change the list, hence the new test of the
    // index.
    nm.lParam = listViewStateOf(handle).items[index].data;
    kyWinNotifyParent(handle, LVN_DELETEITEM, nm.hdr);
    if (!IsWindow(handle) || !valid(listViewStateOf(handle), index))
      return false;
  }
  ListViewState& now = listViewStateOf(handle);
  now.items.erase(static_cast<std::size_t>(index));
  // A mark on the deleted row is dropped, while indices behind it move up by one. `top` is held
  // within the rows that remain, and at 0 when none do.
  if (now.mark == index)
    now.mark = -1;
  else if (now.mark > index)
    --now.mark;
  if (now.editing > index)
    --now.editing;
  now.top = std::clamp(now.top, 0, std::max(0, static_cast<int>(now.items.size()) - 1));
  InvalidateRect(handle, nullptr, TRUE);
  return true;
}

void deleteAll(HWND handle)
{
  NMLISTVIEW nm;
  nm.iItem = -1;
  // A non-zero answer asks for no notification per item.
  const bool quiet = kyWinNotifyParent(handle, LVN_DELETEALLITEMS, nm.hdr) != 0;
  // Goes from the end, so that each deletion leaves the indices of the remaining rows alone and
  // works on the last block only. A deletion that fails ends the loop, which would otherwise not
  // come to an end.
  while (IsWindow(handle) && !listViewStateOf(handle).items.empty())
    if (!deleteItem(handle, static_cast<int>(listViewStateOf(handle).items.size()) - 1, !quiet))
      break;
  if (IsWindow(handle))
    listViewStateOf(handle).top = 0;
}

LRESULT getItem(HWND handle, LVITEM* out)
{
  const ListViewState& s = listViewStateOf(handle);
  if (!out || !valid(s, out->iItem))
    return FALSE;
  const Item& item = s.items[out->iItem];
  if (out->mask & LVIF_TEXT)
    kyWinCopyText(itemText(handle, out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
  if (out->mask & LVIF_IMAGE) {
    // Sub-item 2 reads index 1 of subImages. The std::max keeps the subtraction from going below 0
    // for sub-item 0, whose image comes from the item itself.
    const auto at = static_cast<std::size_t>(std::max(out->iSubItem, 1) - 1);
    out->iImage = out->iSubItem <= 0           ? item.image
                  : at < item.subImages.size() ? item.subImages[at]
                                               : -1;
  }
  if (out->mask & LVIF_PARAM)
    out->lParam = item.data;
  // Bits outside the caller's stateMask come back as 0.
  if (out->mask & LVIF_STATE)
    out->state = item.state & out->stateMask;
  if (out->mask & LVIF_INDENT)
    out->iIndent = item.indent;
  return TRUE;
}

LRESULT setItem(HWND handle, const LVITEM* in)
{
  ListViewState& s = listViewStateOf(handle);
  if (!in || !valid(s, in->iItem))
    return FALSE;
  readItem(*in, s.items[in->iItem]);
  InvalidateRect(handle, nullptr, TRUE);
  // Comes last because it notifies the parent. The message answers TRUE even when the parent
  // refuses the new state, since the other fields have been stored.
  if ((in->mask & LVIF_STATE) && in->iSubItem == 0)
    setState(handle, in->iItem, in->state, in->stateMask);
  return TRUE;
}

int findItem(HWND handle, int start, const LVFINDINFO* info)
{
  const ListViewState& s = listViewStateOf(handle);
  const int n = static_cast<int>(s.items.size());
  if (!info || n == 0 || ((info->flags & (LVFI_STRING | LVFI_PARTIAL)) && !info->psz))
    return -1;
  // The search begins after `start`, and -1 or a start out of range means from the first row. With
  // 5 rows and start 2, rows 3 and 4 are tried; with LVFI_WRAP the modulo goes on to 0, 1 and
  // finally 2 itself.
  const int from = start < -1 || start >= n ? -1 : start;
  const int steps = (info->flags & LVFI_WRAP) ? n : n - (from + 1);
  for (int step = 1; step <= steps; ++step) {
    const int i = (from + step) % n;
    // LVFI_PARAM compares the items' data and leaves texts out of it. Otherwise texts are
    // compared, which asks the parent for each callback item on the way.
    if (info->flags & LVFI_PARAM) {
      if (s.items[i].data == info->lParam)
        return i;
    } else if (kyWinTextMatches(itemText(handle, i, 0), info->psz, !(info->flags & LVFI_PARTIAL))) {
      return i;
    }
  }
  return -1;
}

int nextItem(const ListViewState& s, int start, UINT flags)
{
  const int n = static_cast<int>(s.items.size());
  const UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
  const int step = (flags & LVNI_ABOVE) ? -1 : 1;
  // A negative start begins at the first row, or with LVNI_ABOVE at the last; any other start is
  // itself left out. An item must carry all the wanted bits, so with no such flag every item
  // matches. That makes -1 with LVNI_FOCUSED the way to find the focused row.
  for (int i = start < 0 ? (step > 0 ? 0 : n - 1) : start + step; i >= 0 && i < n; i += step)
    if ((s.items[i].state & wanted) == wanted)
      return i;
  return -1;
}

int insertColumn(HWND handle, int index, const LVCOLUMN* in)
{
  ListViewState& s = listViewStateOf(handle);
  if (!in)
    return -1;
  Column column;
  const int at = std::clamp(index, 0, static_cast<int>(s.columns.size()));
  // Without LVCF_SUBITEM the column shows the sub-item of its own position. Columns already there
  // keep their sub-item numbers when this one pushes them along.
  column.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : at;
  if ((in->mask & LVCF_TEXT) && in->pszText)
    column.text = in->pszText;
  if (in->mask & LVCF_WIDTH)
    column.width = std::max(in->cx, 0);
  // The low two bits hold the alignment (left, right or centred); other format flags are dropped,
  // so drawCell can compare for equality.
  if (in->mask & LVCF_FMT)
    column.format = in->fmt & 3;
  s.columns.insert(s.columns.begin() + at, column);
  // The header keeps items in the same order as `columns`, which lets headerNotice use its item
  // index as a column position. Every change to one has to be made to the other.
  if (s.header) {
    HDITEM item;
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = s.columns[at].text.data();
    item.cxy = s.columns[at].width;
    item.fmt = s.columns[at].format;
    SendMessage(s.header, HDM_INSERTITEM, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
  }
  InvalidateRect(handle, nullptr, TRUE);
  return at;
}

/// Keeps the header's item in step with a column.
void syncHeader(HWND handle, int column)
{
  ListViewState& s = listViewStateOf(handle);
  if (!s.header)
    return;
  HDITEM item;
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  item.pszText = s.columns[column].text.data();
  item.cxy = s.columns[column].width;
  item.fmt = s.columns[column].format;
  // Should the header answer with HDN_ITEMCHANGED, headerNotice writes the width into the column
  // without calling back here, so the two do not chase each other.
  SendMessage(s.header, HDM_SETITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
}

int textWidth(HWND handle, const std::string& text)
{
  HDC dc = GetDC(handle);
  kyWinUseControlFont(handle, dc);
  SIZE size;
  GetTextExtentPoint32(dc, text.c_str(), -1, &size);
  ReleaseDC(handle, dc);
  return size.cx;
}

bool setColumnWidth(HWND handle, int column, int width)
{
  ListViewState& s = listViewStateOf(handle);
  if (column < 0 || column >= static_cast<int>(s.columns.size()))
    return false;
  // The two codes are negative numbers and have to be recognised before the width is clamped to 0.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    // As wide as the widest text (and title), the last column to the window's edge.
    int widest = width == LVSCW_AUTOSIZE_USEHEADER ? textWidth(handle, s.columns[column].text) : 0;
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i)
      widest = std::max(widest, textWidth(handle, itemText(handle, i, s.columns[column].subItem)));
    // Adds room around the text and, for column 0, what stands before its label. A widest text of
    // 80 with check boxes and 16 pixel images gives 80 + 12 + 34 = 126.
    width = widest + 12 + (column == 0 ? leadWidth(handle) : 0);
    if (width == LVSCW_AUTOSIZE_USEHEADER && column + 1 == static_cast<int>(s.columns.size())) {
      RECT client;
      GetClientRect(handle, &client);
      width = std::max<int>(width, client.right - columnLeft(s, column));
    }
  }
  // The state is fetched again because measuring callback items has sent notifications to the
  // parent.
  listViewStateOf(handle).columns[column].width = std::max(width, 0);
  syncHeader(handle, column);
  InvalidateRect(handle, nullptr, TRUE);
  return true;
}

// --- Painting --------------------------------------------------------------

COLORREF resolved(COLORREF color, int fallback)
{
  return color == CLR_NONE || color == CLR_DEFAULT ? GetSysColor(fallback) : color;
}

// Paints one cell from back to front: cell background, check box and images, label background,
// text, focus frame, grid lines. `cd` carries the colours as the parent left them after the
// custom-draw stages.
void drawCell(HWND handle, HDC dc, int index, int column, const NMLVCUSTOMDRAW& cd, bool selected)
{
  const ListViewState& s = listViewStateOf(handle);
  const Item& item = s.items[index];
  const bool fullRow = s.exStyle & LVS_EX_FULLROWSELECT;
  RECT cell = cellRect(handle, index, column, false);
  RECT label = cellRect(handle, index, column, true);
  FillRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));
  // Without LVS_EX_FULLROWSELECT a selected row is highlighted in its first column only.
  const bool highlight = selected && (column == 0 || fullRow);
  if (column == 0) {
    int x = cell.left;
    if (s.exStyle & LVS_EX_CHECKBOXES) {
      // Centres the 13 pixel box in the row's height: a row of 17 leaves (17 - 13) / 2 = 2 pixels
      // above it.
      RECT box = {x + 2, cell.top + (cell.bottom - cell.top - 13) / 2, x + 15, 0};
      box.bottom = box.top + 13;
      // A state image list replaces the drawn box; its image 0 is shown for unchecked and image 1
      // for checked items.
      if (s.images[LVSIL_STATE])
        ImageList_Draw(s.images[LVSIL_STATE], checkOf(item), dc, x, cell.top, ILD_TRANSPARENT);
      else
        DrawFrameControl(dc, &box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (checkOf(item) == 1 ? DFCS_CHECKED : 0));
    }
    x = cell.left + indentWidth(s, index);
    if (s.images[LVSIL_SMALL] && item.image >= 0)
      ImageList_Draw(s.images[LVSIL_SMALL], item.image, dc, x, cell.top,
                     selected ? ILD_BLEND50 : ILD_TRANSPARENT);
  }
  if (const int own = subItemImage(s, item, s.columns.empty() ? 0 : s.columns[column].subItem);
      own >= 0 && s.images[LVSIL_SMALL])
    ImageList_Draw(s.images[LVSIL_SMALL], own, dc, cell.left, cell.top, ILD_TRANSPARENT);
  // The selection colours apply only where the parent left the default, which is noticed by
  // comparing with the same resolved value paintListView put in. A colour the parent set therefore
  // shows on selected rows too. Text and background are decided separately.
  const COLORREF back = highlight && cd.clrTextBk == resolved(s.textBackground, COLOR_WINDOW)
                            ? GetSysColor(COLOR_HIGHLIGHT)
                            : cd.clrTextBk;
  const COLORREF fore = highlight && cd.clrText == resolved(s.text, COLOR_WINDOWTEXT)
                            ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                            : cd.clrText;
  HBRUSH brush = CreateSolidBrush(back);
  // Fills the label's part only; filling the whole cell here would wipe out the check box and
  // image drawn above.
  FillRect(dc, &label, brush);
  DeleteObject(brush);
  SetTextColor(dc, fore);
  RECT text = label;
  InflateRect(&text, -2, 0);
  const int format = s.columns.empty() ? LVCFMT_LEFT : s.columns[column].format;
  const UINT align = format == LVCFMT_RIGHT    ? DT_RIGHT
                     : format == LVCFMT_CENTER ? DT_CENTER
                                               : DT_LEFT;
  const std::string shown = itemText(
      handle, index, s.columns.empty() ? 0 : listViewStateOf(handle).columns[column].subItem);
  DrawText(dc, shown.c_str(), -1, &text,
           align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (column == 0 && (item.state & LVIS_FOCUSED) && GetFocus() == handle)
    DrawFocusRect(dc, fullRow ? &cell : &label);
  // Drawn last, one pixel wide along the right and bottom edges, so that label and highlight do
  // not cover the lines.
  if (listViewStateOf(handle).exStyle & LVS_EX_GRIDLINES) {
    RECT right = {cell.right - 1, cell.top, cell.right, cell.bottom};
    RECT bottom = {cell.left, cell.bottom - 1, cell.right, cell.bottom};
    FillRect(dc, &right, GetSysColorBrush(COLOR_BTNFACE));
    FillRect(dc, &bottom, GetSysColorBrush(COLOR_BTNFACE));
  }
}

/// A list that draws its own rows: the parent draws each whole row.
bool drawsOwnRows(HWND handle)
{
  const DWORD style = listViewStyleOf(handle);
  return (style & LVS_TYPEMASK) == LVS_REPORT && (style & LVS_OWNERDRAWFIXED);
}

void drawOwnerRow(HWND handle, HDC dc, int index, bool selected)
{
  const Item& item = listViewStateOf(handle).items[index];
  DRAWITEMSTRUCT draw;
  draw.CtlType = ODT_LISTVIEW;
  draw.CtlID = static_cast<UINT>(GetDlgCtrlID(handle));
  draw.itemID = static_cast<UINT>(index);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = (selected ? ODS_SELECTED : 0) | ((item.state & LVIS_FOCUSED) ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(handle) ? 0 : ODS_DISABLED);
  draw.hwndItem = handle;
  draw.hDC = dc;
  draw.rcItem = rowRect(handle, index);
  draw.itemData = static_cast<ULONG_PTR>(item.data);
  // Sent rather than posted, because the structure lives on this stack and the device context is
  // valid during this paint only.
  SendMessage(GetParent(handle), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

// `cd` is handed on by reference, so colours the parent sets stay in it for the caller, and the
// answer's CDRF_ bits decide which later stages take place.
LRESULT customDraw(HWND handle, NMLVCUSTOMDRAW& cd, DWORD stage)
{
  cd.nmcd.dwDrawStage = stage;
  return kyWinNotifyParent(handle, NM_CUSTOMDRAW, cd.nmcd.hdr);
}

/// Paints through the custom-draw stages: the parent hears the whole paint,
/// each item and each sub-item as it asked, and may change colours or draw itself.
void paintListView(HWND handle)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle, &ps);
  kyWinUseControlFont(handle, dc);
  RECT client;
  GetClientRect(handle, &client);
  const COLORREF background = resolved(listViewStateOf(handle).background, COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(background);
  // The only place the background is cleared, as WM_ERASEBKGND leaves it alone; without it old
  // rows would remain below the last item.
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  NMLVCUSTOMDRAW cd;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  const LRESULT pre = customDraw(handle, cd, CDDS_PREPAINT);
  const int page = perPage(handle) + 1;
  // Rows are drawn from the first visible one to the partly visible one at the bottom. The bounds
  // are worked out anew for each row, since the parent may change the list between them.
  // CDRF_SKIPDEFAULT as the first answer leaves out all rows.
  for (int i = listViewStateOf(handle).top;
       !(pre & CDRF_SKIPDEFAULT) && IsWindow(handle) &&
       i < std::min<int>(listViewStateOf(handle).top + page,
                         static_cast<int>(listViewStateOf(handle).items.size()));
       ++i) {
    const ListViewState& s = listViewStateOf(handle);
    const Item& item = s.items[i];
    if (drawsOwnRows(handle)) {
      // The owner shows the selection as it likes, focus or not.
      drawOwnerRow(handle, dc, i, item.state & LVIS_SELECTED);
      continue;
    }
    // A list without focus hides its selection unless LVS_SHOWSELALWAYS is set. Hence the repaint
    // when focus comes or goes.
    const bool selected = (item.state & LVIS_SELECTED) &&
                          (GetFocus() == handle || (listViewStyleOf(handle) & LVS_SHOWSELALWAYS));
    // Started afresh for each row, so that colours the parent chose for one do not carry over to
    // the next.
    cd = NMLVCUSTOMDRAW();
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = rowRect(handle, i);
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
    cd.nmcd.lItemlParam = item.data;
    cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) |
                         ((item.state & LVIS_FOCUSED) ? CDIS_FOCUS : 0) |
                         (checkOf(item) == 1 ? CDIS_CHECKED : 0);
    cd.clrText = resolved(s.text, COLOR_WINDOWTEXT);
    cd.clrTextBk = resolved(s.textBackground, COLOR_WINDOW);
    const LRESULT itemAnswer =
        (pre & CDRF_NOTIFYITEMDRAW) ? customDraw(handle, cd, CDDS_ITEMPREPAINT) : CDRF_DODEFAULT;
    if (!IsWindow(handle))
      break;
    if (!(itemAnswer & CDRF_SKIPDEFAULT)) {
      // At least one, so that a list without columns still draws its items as a single cell.
      const int columns =
          std::max<int>(static_cast<int>(listViewStateOf(handle).columns.size()), 1);
      for (int c = 0; c < columns && IsWindow(handle); ++c) {
        // Each cell works on a copy: colours set for the whole item reach every cell, while those
        // set for one sub-item end with it.
        NMLVCUSTOMDRAW sub = cd;
        sub.iSubItem = c;
        if ((itemAnswer & CDRF_NOTIFYSUBITEMDRAW) &&
            (customDraw(handle, sub, CDDS_ITEMPREPAINT | CDDS_SUBITEM) & CDRF_SKIPDEFAULT))
          continue;
        if (IsWindow(handle) && valid(listViewStateOf(handle), i))
          drawCell(handle, dc, i, c, sub, selected);
      }
    }
    // Depends on the item's answer alone, so a parent that drew the row itself with
    // CDRF_SKIPDEFAULT can still ask for this stage.
    if ((itemAnswer & CDRF_NOTIFYPOSTPAINT) && IsWindow(handle))
      customDraw(handle, cd, CDDS_ITEMPOSTPAINT);
  }
  if ((pre & CDRF_NOTIFYPOSTPAINT) && IsWindow(handle)) {
    cd = NMLVCUSTOMDRAW();
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = client;
    customDraw(handle, cd, CDDS_POSTPAINT);
  }
  EndPaint(handle, &ps);
}

// Appends a line per item to `out`, the texts in column order, for example: item 0 "a" "b" checked
// selected focused image=3. Callback texts are asked of the parent, as in painting.
void dumpListView(HWND handle, std::string& out)
{
  const ListViewState& s = listViewStateOf(handle);
  for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
    const Item& item = s.items[i];
    out += "item " + std::to_string(i);
    const int columns = std::max<int>(static_cast<int>(s.columns.size()), 1);
    for (int c = 0; c < columns; ++c)
      out += " \"" + itemText(handle, i, s.columns.empty() ? 0 : s.columns[c].subItem) + "\"";
    if (s.exStyle & LVS_EX_CHECKBOXES)
      out += checkOf(item) == 1 ? " checked" : " unchecked";
    if (item.state & LVIS_SELECTED)
      out += " selected";
    if (item.state & LVIS_FOCUSED)
      out += " focused";
    if (item.image >= 0)
      out += " image=" + std::to_string(item.image);
    out += "\n";
  }
}

// --- The user --------------------------------------------------------------

LRESULT notifyActivate(HWND handle, UINT code, const LVHITTESTINFO& hit)
{
  NMITEMACTIVATE nm;
  nm.iItem = hit.iItem;
  nm.iSubItem = hit.iSubItem;
  nm.ptAction = hit.pt;
  // A click beside the items is reported too, with iItem -1 and no item data.
  if (valid(listViewStateOf(handle), hit.iItem))
    nm.lParam = listViewStateOf(handle).items[hit.iItem].data;
  nm.uKeyFlags =
      (GetKeyState(VK_CONTROL) & 0x8000 ? 1u : 0u) | (GetKeyState(VK_SHIFT) & 0x8000 ? 4u : 0u);
  return kyWinNotifyParent(handle, code, nm.hdr);
}

LVHITTESTINFO hitAt(HWND handle, LPARAM lParam)
{
  LVHITTESTINFO hit;
  hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  hitTest(handle, hit);
  return hit;
}

void leftDown(HWND handle, WPARAM keys, LPARAM lParam)
{
  // An open label edit is finished and its text offered to the parent before the click does
  // anything else. The parent may close the window in reply.
  if (listViewStateOf(handle).editor)
    endEdit(handle, false);
  if (!IsWindow(handle))
    return;
  SetFocus(handle);
  const LVHITTESTINFO hit = hitAt(handle, lParam);
  ListViewState& s = listViewStateOf(handle);
  // Remembered for mouseMove, which measures the drag from this point and reports this item.
  s.downAt = hit.pt;
  s.downItem = hit.iItem;
  s.dragReported = false;
  // A click on the check box changes neither selection nor focus item, and takes no capture, so it
  // cannot begin a drag.
  if (hit.flags == LVHT_ONITEMSTATEICON) {
    toggleListViewCheck(handle, hit.iItem);
    return;
  }
  // A second click on the only focused, selected item's label edits it, once
  // no double click has followed.
  const bool again = valid(s, hit.iItem) &&
                     (s.items[hit.iItem].state & (LVIS_SELECTED | LVIS_FOCUSED)) ==
                         (LVIS_SELECTED | LVIS_FOCUSED) &&
                     SendMessage(handle, LVM_GETSELECTEDCOUNT, 0, 0) == 1;
  if (again && (listViewStyleOf(handle) & LVS_EDITLABELS) && hit.flags == LVHT_ONITEMLABEL &&
      !(keys & (MK_CONTROL | MK_SHIFT))) {
    // The edit does not begin here. WM_TIMER begins it if the flag is still set by then; a double
    // click or a drag clears it.
    s.editPending = true;
    SetTimer(handle, kEditTimer, kDoubleClickTime, nullptr);
  }
  clickItem(handle, hit.iItem, keys & MK_CONTROL, keys & MK_SHIFT);
  // The capture keeps mouse moves coming when the pointer leaves the list, and mouseMove takes it
  // as the sign that the button is held.
  if (IsWindow(handle))
    SetCapture(handle);
}

void mouseMove(HWND handle, LPARAM lParam)
{
  ListViewState& s = listViewStateOf(handle);
  if (GetCapture() != handle || s.dragReported || !valid(s, s.downItem))
    return;
  const POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Up to 4 pixels in either direction still count as a click: a move of 4 across reports nothing,
  // one of 5 starts the drag.
  if (std::abs(p.x - s.downAt.x) <= 4 && std::abs(p.y - s.downAt.y) <= 4)
    return;
  // Far enough with the button down: the parent may start dragging the item.
  s.dragReported = true;
  s.editPending = false;
  // The capture is given up first, so the parent can take it for its own dragging.
  ReleaseCapture();
  NMLISTVIEW nm;
  nm.iItem = s.downItem;
  nm.ptAction = s.downAt;
  nm.lParam = s.items[s.downItem].data;
  kyWinNotifyParent(handle, LVN_BEGINDRAG, nm.hdr);
}

void keyDown(HWND handle, WPARAM key)
{
  NMLVKEYDOWN nm;
  nm.wVKey = static_cast<WORD>(key);
  // The parent hears every key before the list acts on it, including those the list has no use
  // for.
  kyWinNotifyParent(handle, LVN_KEYDOWN, nm.hdr);
  if (!IsWindow(handle))
    return;
  ListViewState& s = listViewStateOf(handle);
  const int n = static_cast<int>(s.items.size());
  // Is -1 when no item has focus. Down then goes to row 0, and Up as well through the std::max;
  // Space and F2 do nothing, because the functions they call reject -1.
  const int focused = nextItem(s, -1, LVNI_FOCUSED);
  int target = -1;
  switch (key) {
  case VK_DOWN:
    target = std::min(focused + 1, n - 1);
    break;
  case VK_UP:
    target = std::max(focused - 1, 0);
    break;
  case VK_HOME:
    target = 0;
    break;
  case VK_END:
    target = n - 1;
    break;
  case VK_SPACE:
    toggleListViewCheck(handle, focused);
    return;
  case VK_RETURN: {
    kyWinNotifyCode(handle, NM_RETURN);
    return;
  }
  case VK_F2:
    if (listViewStyleOf(handle) & LVS_EDITLABELS)
      beginEdit(handle, focused);
    return;
  default:
    return;
  }
  // In an empty list some targets come out as -1 or 0, so no click is made. Arrow keys choose like
  // a click without Ctrl, and with Shift they extend the range from the mark.
  if (n > 0)
    clickItem(handle, target, false, GetKeyState(VK_SHIFT) & 0x8000);
}

LRESULT headerNotice(HWND handle, const NMHDR& header)
{
  ListViewState& s = listViewStateOf(handle);
  // NMHDR is the first member of NMHEADER, and the codes handled below all come with the larger
  // structure.
  const auto& nm = reinterpret_cast<const NMHEADER&>(header);
  if (header.code == HDN_ITEMCLICK && nm.iItem >= 0 &&
      nm.iItem < static_cast<int>(s.columns.size())) {
    if (!(listViewStyleOf(handle) & LVS_NOSORTHEADER)) {
      NMLISTVIEW click;
      click.iItem = -1;
      // The parent learns the sub-item the column shows, which need not be the column's position,
      // and sorts by that if it wants to. The list does not sort by itself on a click.
      click.iSubItem = s.columns[nm.iItem].subItem;
      kyWinNotifyParent(handle, LVN_COLUMNCLICK, click.hdr);
    }
  } else if ((header.code == HDN_ENDTRACK || header.code == HDN_ITEMCHANGED) && nm.pitem &&
             nm.iItem >= 0 && nm.iItem < static_cast<int>(s.columns.size())) {
    s.columns[nm.iItem].width = nm.pitem->cxy;
    InvalidateRect(handle, nullptr, TRUE);
  }
  return 0;
}

void scroll(HWND handle, WORD code, int position)
{
  ListViewState& s = listViewStateOf(handle);
  const int page = std::max(perPage(handle), 1);
  // The highest first row that still fills the page: 30 rows at 10 per page give 20. With fewer
  // rows than a page it is 0, and the list does not scroll.
  const int last = std::max(0, static_cast<int>(s.items.size()) - page);
  int top = s.top;
  switch (code) {
  case SB_LINEUP:
    --top;
    break;
  case SB_LINEDOWN:
    ++top;
    break;
  case SB_PAGEUP:
    top -= page;
    break;
  case SB_PAGEDOWN:
    top += page;
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    top = position;
    break;
  case SB_TOP:
    top = 0;
    break;
  case SB_BOTTOM:
    top = last;
    break;
  default:
    return;
  }
  // The cases above may leave the range freely, since this one clamp holds all of them. Codes
  // without a case return earlier and change nothing.
  s.top = std::clamp(top, 0, last);
  InvalidateRect(handle, nullptr, TRUE);
}

/// Scrolls sideways by `dx` pixels, as far as the columns reach past the
/// client area, and down by `dy` pixels in whole rows; the header goes along.
void scrollBy(HWND handle, int dx, int dy)
{
  ListViewState& s = listViewStateOf(handle);
  RECT client;
  GetClientRect(handle, &client);
  // Columns of 500 pixels in a client width of 300 allow 200 pixels of scrolling. A list without
  // columns has a total of 0 and stays at the left edge.
  const int widest = std::max(0, totalWidth(s) - static_cast<int>(client.right));
  s.left = std::clamp(s.left + dx, 0, widest);
  const int page = std::max(perPage(handle), 1);
  const int last = std::max(0, static_cast<int>(s.items.size()) - page);
  // The division drops part rows in both directions: with rows of 17, a `dy` of 40 moves 2 rows
  // and one of -10 moves none.
  s.top = std::clamp(s.top + dy / rowHeight(handle), 0, last);
  if (s.header) {
    RECT band;
    GetClientRect(s.header, &band);
    // The header moves left and grows by the same amount, so its right end stays at the edge:
    // scrolled by 200 in a client width of 300 it starts at -200 and is 500 wide.
    MoveWindow(s.header, -s.left, 0, client.right + s.left, band.bottom, TRUE);
  }
  InvalidateRect(handle, nullptr, TRUE);
}

/// The icon views place items where they are put; the others in rows.
bool placesIcons(HWND handle)
{
  const DWORD view = listViewStyleOf(handle) & LVS_TYPEMASK;
  return view == LVS_ICON || view == LVS_SMALLICON;
}

/// The cell of one item in the icon views' grid.
SIZE iconSpacing(HWND handle)
{
  return (listViewStyleOf(handle) & LVS_TYPEMASK) == LVS_ICON
             ? SIZE{kLargeIconSpacing, kLargeIconSpacing}
             : SIZE{kSmallIconSpacingX, kSmallIconSpacingY};
}

/// Aligned to the top: in rows from the top left, a new row where the next
/// would pass the client area's right edge; other views have no positions.
void arrange(HWND handle, WPARAM code)
{
  if (!placesIcons(handle) || code != LVA_ALIGNTOP)
    return;
  RECT client;
  GetClientRect(handle, &client);
  const SIZE cell = iconSpacing(handle);
  // At least one per row, so that a window narrower than a cell does not cause a division by 0
  // below.
  const int perRow = std::max(1, static_cast<int>(client.right) / static_cast<int>(cell.cx));
  int at = 0;
  listViewStateOf(handle).items.forEach([&](Item& row) {
    // With a client width of 400 and cells of 75 there are 5 per row, so item 7 goes to column 2
    // of row 1, at 150, 75.
    row.position = {(at % perRow) * cell.cx, (at / perRow) * cell.cy};
    ++at;
  });
  InvalidateRect(handle, nullptr, TRUE);
}

/// Messages of items, columns and looks; false for others.
bool itemMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  // For messages that notify the parent, `s` serves for the checks before the call; the functions
  // called fetch the state for themselves.
  ListViewState& s = listViewStateOf(handle);
  // By way of the signed pointer type, so that a -1 sent as WPARAM arrives as -1.
  const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  switch (message) {
  case LVM_GETITEMCOUNT:
    result = static_cast<LRESULT>(s.items.size());
    break;
  case LVM_INSERTITEM:
    result = lParam ? insertItem(handle, *reinterpret_cast<const LVITEM*>(lParam)) : -1;
    break;
  case LVM_DELETEITEM:
    result = deleteItem(handle, index, true);
    break;
  case LVM_DELETEALLITEMS:
    deleteAll(handle);
    result = TRUE;
    break;
  case LVM_GETITEM:
    result = getItem(handle, reinterpret_cast<LVITEM*>(lParam));
    break;
  case LVM_SETITEM:
    result = setItem(handle, reinterpret_cast<const LVITEM*>(lParam));
    break;
  case LVM_GETITEMTEXT: {
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    result = item && valid(s, index) ? kyWinCopyText(itemText(handle, index, item->iSubItem),
                                                     item->pszText, item->cchTextMax)
                                     : 0;
    break;
  }
  case LVM_SETITEMTEXT: {
    const auto* item = reinterpret_cast<const LVITEM*>(lParam);
    if (!item || !valid(s, index)) {
      result = FALSE;
      break;
    }
    // Works on a copy because the caller's structure is const and its mask need not be set. The
    // row comes from wParam, and iItem is not looked at.
    LVITEM text = *item;
    text.mask = LVIF_TEXT;
    readItem(text, s.items[index]);
    InvalidateRect(handle, nullptr, TRUE);
    result = TRUE;
    break;
  }
  case LVM_SETITEMSTATE: {
    const auto* item = reinterpret_cast<const LVITEM*>(lParam);
    if (!item)
      result = FALSE;
    else if (index == -1)
      setAllStates(handle, item->state, item->stateMask), result = TRUE;
    else
      result = valid(s, index) && setState(handle, index, item->state, item->stateMask);
    break;
  }
  case LVM_GETITEMSTATE:
    // lParam is the mask of the bits asked for.
    result = valid(s, index) ? static_cast<LRESULT>(s.items[index].state & lParam) : 0;
    break;
  case LVM_GETSELECTEDCOUNT:
    result = 0;
    s.items.forEach([&](const Item& row) { result += (row.state & LVIS_SELECTED) != 0; });
    break;
  case LVM_GETNEXTITEM:
    result = nextItem(s, index, static_cast<UINT>(lParam));
    break;
  case LVM_FINDITEM:
    result = findItem(handle, index, reinterpret_cast<const LVFINDINFO*>(lParam));
    break;
  case LVM_ENSUREVISIBLE:
    result = ensureVisible(handle, index);
    break;
  case LVM_SCROLL:
    scrollBy(handle, static_cast<int>(wParam), static_cast<int>(lParam));
    result = TRUE;
    break;
  case LVM_SETITEMPOSITION:
    result = valid(s, index) && placesIcons(handle);
    if (result)
      s.items[index].position = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    break;
  case LVM_GETITEMPOSITION: {
    auto* at = reinterpret_cast<POINT*>(lParam);
    result = at && valid(s, index);
    if (result) {
      // In the icon views the stored place is the answer; in the others it is the row's top left
      // corner, which changes with scrolling.
      const RECT row = rowRect(handle, index);
      *at = placesIcons(handle) ? s.items[index].position : POINT{row.left, row.top};
    }
    break;
  }
  case LVM_ARRANGE:
    arrange(handle, wParam);
    result = TRUE;
    break;
  case LVM_GETTOPINDEX:
    result = s.top;
    break;
  case LVM_GETSTRINGWIDTH:
    result = lParam ? textWidth(handle, reinterpret_cast<const char*>(lParam)) : 0;
    break;
  case LVM_GETCOUNTPERPAGE:
    result = perPage(handle);
    break;
  case LVM_GETSELECTIONMARK:
    result = s.mark;
    break;
  case LVM_SETSELECTIONMARK:
    // Returns the mark before the change. The new value is stored unchecked.
    result = std::exchange(s.mark, static_cast<int>(lParam));
    break;
  case LVM_SORTITEMS: {
    auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
    if (!compare) {
      result = FALSE;
      break;
    }
    // The program's function sees the items' data, not their indices or texts. A result below 0
    // means before, and items it calls equal keep their order.
    s.items.stableSort([&](const Item& a, const Item& b) {
      return compare(a.data, b.data, static_cast<LPARAM>(wParam)) < 0;
    });
    InvalidateRect(handle, nullptr, TRUE);
    result = TRUE;
    break;
  }
  default:
    return false;
  }
  return true;
}

bool columnMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  ListViewState& s = listViewStateOf(handle);
  const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  // Tested once for the messages below that need an existing column; LVM_INSERTCOLUMN clamps the
  // index instead.
  const bool column = index >= 0 && index < static_cast<int>(s.columns.size());
  switch (message) {
  case LVM_INSERTCOLUMN:
    result = insertColumn(handle, index, reinterpret_cast<const LVCOLUMN*>(lParam));
    break;
  case LVM_DELETECOLUMN:
    result = column;
    if (column) {
      // The column goes, but the items keep their texts: the remaining columns go on showing their
      // own sub-items, and a new column can show the old one again.
      s.columns.erase(s.columns.begin() + index);
      if (s.header)
        SendMessage(s.header, HDM_DELETEITEM, wParam, 0);
      InvalidateRect(handle, nullptr, TRUE);
    }
    break;
  case LVM_GETCOLUMN: {
    auto* out = reinterpret_cast<LVCOLUMN*>(lParam);
    result = column && out;
    if (result) {
      if (out->mask & LVCF_TEXT)
        kyWinCopyText(s.columns[index].text, out->pszText, out->cchTextMax);
      out->cx = s.columns[index].width;
      out->fmt = s.columns[index].format;
      out->iSubItem = s.columns[index].subItem;
    }
    break;
  }
  case LVM_SETCOLUMN: {
    const auto* in = reinterpret_cast<const LVCOLUMN*>(lParam);
    result = column && in;
    if (result) {
      Column& c = s.columns[index];
      if ((in->mask & LVCF_TEXT) && in->pszText)
        c.text = in->pszText;
      if (in->mask & LVCF_WIDTH)
        c.width = std::max(in->cx, 0);
      if (in->mask & LVCF_FMT)
        c.format = in->fmt & 3;
      if (in->mask & LVCF_SUBITEM)
        c.subItem = in->iSubItem;
      // The header has its own copy of title, width and format, so each change to the column is
      // passed on.
      syncHeader(handle, index);
      InvalidateRect(handle, nullptr, TRUE);
    }
    break;
  }
  case LVM_GETCOLUMNWIDTH:
    result = column ? s.columns[index].width : 0;
    break;
  case LVM_SETCOLUMNWIDTH:
    // The cast keeps the sign of the low word, without which the negative autosize codes would
    // arrive as large widths.
    result = setColumnWidth(handle, index, static_cast<std::int16_t>(LOWORD(lParam)));
    break;
  case LVM_GETHEADER:
    result = reinterpret_cast<LRESULT>(s.header);
    break;
  default:
    return false;
  }
  return true;
}

bool lookMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  ListViewState& s = listViewStateOf(handle);
  switch (message) {
  case LVM_SETIMAGELIST:
    // Keeps the index within `images`. WPARAM is unsigned, so a negative number is turned away as
    // well.
    if (wParam > LVSIL_STATE)
      return result = 0, true;
    // Hands back the previous list, so its owner can destroy it when nothing else uses it.
    result = reinterpret_cast<LRESULT>(
        std::exchange(s.images[wParam], reinterpret_cast<HIMAGELIST>(lParam)));
    InvalidateRect(handle, nullptr, TRUE);
    break;
  case LVM_GETIMAGELIST:
    result = wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(s.images[wParam]) : 0;
    break;
  case LVM_SETEXTENDEDLISTVIEWSTYLE: {
    // A mask of 0 means all bits, so lParam then replaces the whole extended style; otherwise bits
    // outside the mask keep their value.
    const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
    result = s.exStyle;
    s.exStyle = (s.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
    // Rows from before the check boxes were turned on get the empty box. This is written straight
    // into the rows, without notifying the parent of each.
    if (s.exStyle & LVS_EX_CHECKBOXES)
      s.items.forEach([](Item& row) {
        if (!(row.state & LVIS_STATEIMAGEMASK))
          row.state |= INDEXTOSTATEIMAGEMASK(1);
      });
    InvalidateRect(handle, nullptr, TRUE);
    break;
  }
  case LVM_GETEXTENDEDLISTVIEWSTYLE:
    result = s.exStyle;
    break;
  case LVM_SETBKCOLOR:
    s.background = static_cast<COLORREF>(lParam), result = TRUE;
    break;
  case LVM_SETTEXTCOLOR:
    s.text = static_cast<COLORREF>(lParam), result = TRUE;
    break;
  case LVM_SETTEXTBKCOLOR:
    s.textBackground = static_cast<COLORREF>(lParam), result = TRUE;
    break;
  case LVM_GETITEMRECT:
  case LVM_GETSUBITEMRECT: {
    auto* r = reinterpret_cast<RECT*>(lParam);
    const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    result = r && valid(s, index);
    if (result) {
      // The rectangle carries the question in: its left holds the LVIR_ code and its top the
      // sub-item. Both have to be read before the answer overwrites them. A sub-item that no
      // column shows falls back to column 0.
      const int code = r->left;
      int column = 0;
      if (message == LVM_GETSUBITEMRECT)
        for (int c = 0; c < static_cast<int>(s.columns.size()); ++c)
          if (s.columns[c].subItem == r->top)
            column = c;
      *r = message == LVM_GETITEMRECT && code == LVIR_BOUNDS
               ? rowRect(handle, index)
               : cellRect(handle, index, column, code == LVIR_LABEL);
    }
    break;
  }
  case LVM_HITTEST:
  case LVM_SUBITEMHITTEST:
    if (auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam)) {
      hitTest(handle, *info);
      result = info->iItem;
    } else {
      result = -1;
    }
    break;
  case LVM_EDITLABEL:
    result = reinterpret_cast<LRESULT>(
        beginEdit(handle, static_cast<int>(static_cast<std::intptr_t>(wParam))));
    break;
  case LVM_GETEDITCONTROL:
    result = reinterpret_cast<LRESULT>(s.editor);
    break;
  case LVM_CANCELEDITLABEL:
    endEdit(handle, true);
    result = 0;
    break;
  default:
    return false;
  }
  return true;
}

/// The scripted user's messages; false for others.
bool listViewDriverMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  const ListViewState& s = listViewStateOf(handle);
  const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  if (message == kyWinDumpItemsMessage() && lParam) {
    dumpListView(handle, *reinterpret_cast<std::string*>(lParam));
    result = 1;
  } else if (message == kyWinEndLabelMessage()) {
    endEdit(handle, wParam != 0);
  } else if (message == kyWinFindItemMessage()) {
    LVFINDINFO find;
    find.flags = LVFI_STRING;
    find.psz = reinterpret_cast<const char*>(lParam);
    // With a text it searches from the first row for a whole match; without one it merely tells
    // whether the index exists.
    result = lParam ? findItem(handle, -1, &find) : valid(s, index) ? index : -1;
  } else if (message == kyWinChooseItemMessage()) {
    // As a click on the item's label: the selection moves, then the click is told.
    LVHITTESTINFO hit;
    hit.iItem = index;
    hit.flags = LVHT_ONITEMLABEL;
    clickItem(handle, index, false, false);
    if (IsWindow(handle))
      notifyActivate(handle, NM_CLICK, hit);
    result = 1;
  } else if (message == kyWinCheckItemMessage()) {
    // Toggles only if the box differs from the wanted state in lParam. The answer is read from the
    // item afterwards, so it is 0 when the parent refused the change or the item is gone.
    if (valid(s, index) && (s.exStyle & LVS_EX_CHECKBOXES) &&
        (checkOf(s.items[index]) == 1) != (lParam != 0))
      toggleListViewCheck(handle, index);
    result = IsWindow(handle) && valid(listViewStateOf(handle), index) &&
             (checkOf(listViewStateOf(handle).items[index]) == 1) == (lParam != 0);
  } else if (message == kyWinEditItemMessage()) {
    result =
        (listViewStyleOf(handle) & LVS_EDITLABELS) && valid(s, index)
            ? (clickItem(handle, index, false, false),
               reinterpret_cast<LRESULT>(IsWindow(handle) ? beginEdit(handle, index) : nullptr))
            : 0;
  } else {
    return false;
  }
  return true;
}

} // namespace

// Offers each message to the four groups in turn; the first that knows it sets the result and ends
// the search. What remains are the window's own messages and those of the mouse, keyboard and
// timer.
LRESULT kyWinListViewProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (itemMessage(handle, message, wParam, lParam, result) ||
      columnMessage(handle, message, wParam, lParam, result) ||
      lookMessage(handle, message, wParam, lParam, result) ||
      listViewDriverMessage(handle, message, wParam, lParam, result))
    return result;
  switch (message) {
  case WM_CREATE: {
    RECT client;
    GetClientRect(handle, &client);
    const HWND header = CreateWindowEx(
        0, WC_HEADER, "", WS_CHILD | (showsHeader(listViewStyleOf(handle)) ? WS_VISIBLE : 0), 0, 0,
        client.right, kyWinLineHeight(handle) + 6, handle, nullptr, nullptr, nullptr);
    listViewStateOf(handle).header = header;
    // Returning -1 from WM_CREATE makes the creation of the list fail, so a list does not come
    // into being without its header window.
    return header ? 0 : -1;
  }
  case WM_STYLECHANGED:
    // A list turned into another view (a check list's list view) loses its header band.
    if (HWND header = listViewStateOf(handle).header;
        header && static_cast<int>(wParam) == GWL_STYLE) {
      const bool shown = showsHeader(reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew);
      // Reads the header's own style bit, because IsWindowVisible would also depend on whether its
      // parents are shown.
      const bool was = (GetWindowLong(header, GWL_STYLE) & WS_VISIBLE) != 0;
      if (shown != was) {
        ShowWindow(header, shown ? SW_SHOWNA : SW_HIDE);
        InvalidateRect(handle, nullptr, TRUE);
      }
    }
    return 0;
  case WM_SIZE:
    if (HWND header = listViewStateOf(handle).header) {
      RECT r;
      GetClientRect(header, &r);
      // The header follows the new client width and keeps its height, which the rows' positions
      // are worked out from.
      SetWindowPos(header, nullptr, 0, 0, LOWORD(lParam), r.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
    return 0;
  case WM_SETFONT:
    DefWindowProc(handle, message, wParam, lParam);
    if (HWND header = listViewStateOf(handle).header)
      SendMessage(header, WM_SETFONT, wParam, lParam);
    return 0;
  case WM_NOTIFY:
    // Notifications from child windows other than the header are answered with 0 and not handled.
    if (lParam &&
        reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == listViewStateOf(handle).header)
      return headerNotice(handle, *reinterpret_cast<const NMHDR*>(lParam));
    return 0;
  case WM_GETDLGCODE:
    // Asks a dialog to leave arrow keys and characters to the list instead of using them to move
    // between controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_LBUTTONDOWN:
    leftDown(handle, wParam, lParam);
    return 0;
  case WM_MOUSEMOVE:
    mouseMove(handle, lParam);
    return 0;
  case WM_LBUTTONUP:
    if (GetCapture() == handle)
      ReleaseCapture();
    // A double click arrives as press, release, double click, release. The flag keeps that last
    // release from counting as another click and is cleared by it.
    if (!std::exchange(listViewStateOf(handle).afterDoubleClick, false))
      notifyActivate(handle, NM_CLICK, hitAt(handle, lParam));
    return 0;
  case WM_LBUTTONDBLCLK:
    // Flag and timer both go, so the double click opens the item without an edit starting shortly
    // after it.
    listViewStateOf(handle).editPending = false;
    listViewStateOf(handle).afterDoubleClick = true;
    KillTimer(handle, kEditTimer);
    notifyActivate(handle, NM_DBLCLK, hitAt(handle, lParam));
    return 0;
  case WM_RBUTTONDOWN: {
    SetFocus(handle);
    const LVHITTESTINFO hit = hitAt(handle, lParam);
    // A right click on an unselected item selects it alone; one below the
    // items lets go of the selection, as a left click there does.
    if (!valid(listViewStateOf(handle), hit.iItem) ||
        !(listViewStateOf(handle).items[hit.iItem].state & LVIS_SELECTED))
      clickItem(handle, hit.iItem, false, false);
    return 0;
  }
  case WM_RBUTTONUP:
    notifyActivate(handle, NM_RCLICK, hitAt(handle, lParam));
    return 0;
  case WM_TIMER:
    if (wParam == kEditTimer) {
      // SetTimer repeats until it is stopped, and this one is meant to fire once. The edit then
      // goes to the item that has focus now, which may be none, and beginEdit turns that down.
      KillTimer(handle, kEditTimer);
      if (std::exchange(listViewStateOf(handle).editPending, false))
        beginEdit(handle, nextItem(listViewStateOf(handle), -1, LVNI_FOCUSED));
      return 0;
    }
    break;
  case WM_KEYDOWN:
    keyDown(handle, wParam);
    return 0;
  case WM_VSCROLL:
    // The position has 16 bits in this message, so thumb positions are limited to that range.
    scroll(handle, LOWORD(wParam), static_cast<std::int16_t>(HIWORD(wParam)));
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS: {
    // The selection's colours and the focus frame depend on whether the list has focus, so it is
    // repainted both ways.
    InvalidateRect(handle, nullptr, TRUE);
    kyWinNotifyCode(handle, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
    return 0;
  }
  case WM_PAINT:
    paintListView(handle);
    return 0;
  case WM_ERASEBKGND:
    // Says the background is dealt with, as paintListView fills the whole client area itself;
    // erasing here as well would only add flicker.
    return 1;
  default:
    break;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}
