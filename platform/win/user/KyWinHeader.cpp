// KyWinHeader.cpp - the header control: a row of column titles that the user
// clicks and whose dividers the user drags, drawn with custom-draw stages.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinPaint.h"

namespace {

// One column. The width is in pixels and is held at 0 or more by both writers, readHeaderItem and
// mouse.
struct HeaderItem {
  std::string text;
  int width = 0;
  int format = HDF_LEFT;
  LPARAM data = 0;
};

struct HeaderState : KyWinControlState {
  std::vector<HeaderItem> items;
  // Stays -1 when the press landed right of the last column, so that releasing the button there
  // clicks nothing.
  int pressed = -1;  // the item a left button went down on
  int tracking = -1; // the item whose right divider is dragged
  int trackFrom = 0; // where the drag began
  // The dragged item's width when the drag began. New widths are worked out from it rather than
  // from the last mouse move, so pulling left past zero and back loses nothing.
  int widthFrom = 0;
};

HeaderState& headerStateOf(HWND handle)
{
  return kyWinControlState<HeaderState>(handle);
}

// Columns have no stored position: the left edge is the sum of the widths before it. Widths 50, 80
// and 30 put item 1 at 50 to 130. The index must be a valid one.
RECT itemRect(HWND handle, const HeaderState& s, int index)
{
  RECT client;
  GetClientRect(handle, &client);
  int left = 0;
  for (int i = 0; i < index; ++i)
    left += s.items[i].width;
  return {left, 0, left + s.items[index].width, client.bottom};
}

/// The item under x, and whether x is on its right divider.
int headerHit(HWND handle, const HeaderState& s, int x, bool& onDivider)
{
  onDivider = false;
  // With widths 50 and 80, x from 47 to 53 is the divider of item 0, 54 to 126 is item 1, and 127
  // to 133 is the divider of item 1. Going from the left lets a divider win over the first pixels
  // of the next column.
  for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
    const RECT r = itemRect(handle, s, i);
    if (x >= r.right - 3 && x <= r.right + 3) {
      onDivider = true;
      return i;
    }
    if (x >= r.left && x < r.right)
      return i;
  }
  return -1;
}

// The structure lives on this stack frame, so it and the item it points to are good for the length
// of the call.
LRESULT notifyItem(HWND handle, UINT code, int index, HDITEM* item = nullptr)
{
  NMHEADER nm;
  nm.iItem = index;
  nm.pitem = item;
  return kyWinNotifyParent(handle, code, nm.hdr);
}

// Takes over just the fields the mask names, so HDM_SETITEM can change one and keep the rest, and
// HDM_INSERTITEM leaves the others at their defaults. A null text pointer keeps the old text.
void readHeaderItem(const HDITEM& in, HeaderItem& item)
{
  if ((in.mask & HDI_TEXT) && in.pszText)
    item.text = in.pszText;
  if (in.mask & HDI_WIDTH)
    item.width = std::max(in.cxy, 0);
  if (in.mask & HDI_FORMAT)
    item.format = in.fmt;
  if (in.mask & HDI_LPARAM)
    item.data = in.lParam;
}

void paintHeader(HWND handle)
{
  PAINTSTRUCT ps;
  RECT client;
  HDC dc = kyWinBeginControlPaint(handle, ps, client, COLOR_BTNFACE);
  // The parent may draw the whole header or any item itself.
  NMCUSTOMDRAW cd;
  cd.dwDrawStage = CDDS_PREPAINT;
  cd.hdc = dc;
  cd.rc = client;
  // The answer to this first stage decides what follows: whether the control draws at all, asks
  // again for each item, and reports the end of painting.
  const LRESULT pre = kyWinNotifyParent(handle, NM_CUSTOMDRAW, cd.hdr);
  // The parent's handler may have destroyed the window, and the state with it, so this is tested
  // before the state is read. EndPaint is still owed to the paint begun above.
  if (!IsWindow(handle) || (pre & CDRF_SKIPDEFAULT)) {
    EndPaint(handle, &ps);
    return;
  }
  const std::size_t count = headerStateOf(handle).items.size();
  for (std::size_t i = 0; i < count && IsWindow(handle); ++i) {
    // A copy, because the parent runs code of its own before the text is drawn and could change
    // the item meanwhile.
    const HeaderItem item = headerStateOf(handle).items[i];
    RECT r = itemRect(handle, headerStateOf(handle), static_cast<int>(i));
    // Reset for each stage, so nothing the parent wrote into the structure last time carries over.
    cd = NMCUSTOMDRAW();
    cd.dwDrawStage = CDDS_ITEMPREPAINT;
    cd.hdc = dc;
    cd.rc = r;
    cd.dwItemSpec = i;
    cd.lItemlParam = item.data;
    cd.uItemState = headerStateOf(handle).pressed == static_cast<int>(i) ? CDIS_SELECTED : 0;
    if ((pre & CDRF_NOTIFYITEMDRAW) &&
        (kyWinNotifyParent(handle, NM_CUSTOMDRAW, cd.hdr) & CDRF_SKIPDEFAULT))
      continue;
    // BF_ADJUST shrinks r to the inside of the edge, so the margin and the text below are measured
    // from there.
    DrawEdge(dc, &r, cd.uItemState ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    InflateRect(&r, -4, 0);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const UINT align = item.format == HDF_RIGHT    ? DT_RIGHT
                       : item.format == HDF_CENTER ? DT_CENTER
                                                   : DT_LEFT;
    DrawText(dc, item.text.c_str(), -1, &r,
             align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if ((pre & CDRF_NOTIFYPOSTPAINT) && IsWindow(handle)) {
    cd = NMCUSTOMDRAW();
    cd.dwDrawStage = CDDS_POSTPAINT;
    cd.hdc = dc;
    cd.rc = client;
    kyWinNotifyParent(handle, NM_CUSTOMDRAW, cd.hdr);
  }
  EndPaint(handle, &ps);
}

// Appends one line for each item, such as: column 0 "Name" 120.
void dumpHeader(const HeaderState& s, std::string& out)
{
  for (std::size_t i = 0; i < s.items.size(); ++i)
    out += "column " + std::to_string(i) + " \"" + s.items[i].text + "\" " +
           std::to_string(s.items[i].width) + "\n";
}

/// The mouse: a click on a title, or a drag of a divider that ends in a new width.
LRESULT mouse(HWND handle, UINT message, LPARAM lParam)
{
  HeaderState& s = headerStateOf(handle);
  const int x = GET_X_LPARAM(lParam);
  bool onDivider = false;
  const int index = headerHit(handle, s, x, onDivider);
  if (message == WM_LBUTTONDOWN) {
    // With the capture held, moves and the release arrive here even when the pointer has left the
    // header, so a drag can't be left hanging outside it.
    SetCapture(handle);
    if (onDivider)
      s.tracking = index, s.trackFrom = x, s.widthFrom = s.items[index].width;
    else
      s.pressed = index;
    InvalidateRect(handle, nullptr, TRUE);
  } else if (message == WM_MOUSEMOVE && s.tracking >= 0) {
    // A drag begun at 130 on a column 80 wide gives 100 at x 150, and 0 at x 20, where the sum
    // would be -30. The parent hears nothing until the button is released.
    s.items[s.tracking].width = std::max(0, s.widthFrom + x - s.trackFrom);
    InvalidateRect(handle, nullptr, TRUE);
  } else if (message == WM_LBUTTONUP) {
    if (GetCapture() == handle)
      ReleaseCapture();
    // Both are cleared before any notification goes out, so a handler that sends messages back
    // finds no press or drag under way.
    const int tracked = std::exchange(s.tracking, -1), pressed = std::exchange(s.pressed, -1);
    InvalidateRect(handle, nullptr, TRUE);
    if (tracked >= 0) {
      // Stored before the parent is told, so a handler asking for the item already gets the final
      // width.
      s.items[tracked].width = std::max(0, s.widthFrom + x - s.trackFrom);
      HDITEM item;
      item.mask = HDI_WIDTH;
      item.cxy = s.items[tracked].width;
      notifyItem(handle, HDN_ENDTRACK, tracked, &item);
      if (IsWindow(handle))
        notifyItem(handle, HDN_ITEMCHANGED, tracked, &item);
    } else if (pressed >= 0 && pressed == index && !onDivider) {
      // Reached when the button went down and came up on the same title, and not on a divider at
      // the end.
      notifyItem(handle, HDN_ITEMCLICK, pressed);
    }
  }
  return 0;
}

} // namespace

LRESULT kyWinHeaderProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  HeaderState& s = headerStateOf(handle);
  const int count = static_cast<int>(s.items.size());
  switch (message) {
  case HDM_GETITEMCOUNT:
    return count;
  case HDM_INSERTITEM: {
    if (!lParam)
      return -1;
    HeaderItem item;
    readHeaderItem(*reinterpret_cast<const HDITEM*>(lParam), item);
    // A position past the end appends: with 3 items, 99 becomes 3. The position actually used is
    // returned.
    const int at = std::clamp(static_cast<int>(wParam), 0, count);
    s.items.insert(s.items.begin() + at, item);
    InvalidateRect(handle, nullptr, TRUE);
    return at;
  }
  case HDM_DELETEITEM:
    // wParam is unsigned, so a -1 from the caller is a huge number and fails here too.
    if (wParam >= s.items.size())
      return FALSE;
    s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(wParam));
    InvalidateRect(handle, nullptr, TRUE);
    return TRUE;
  case HDM_GETITEM: {
    auto* out = reinterpret_cast<HDITEM*>(lParam);
    if (wParam >= s.items.size() || !out)
      return FALSE;
    const HeaderItem& item = s.items[wParam];
    // The text needs a buffer and is copied on request; width, format and data are filled in
    // whatever the mask says.
    if (out->mask & HDI_TEXT)
      kyWinCopyText(item.text, out->pszText, out->cchTextMax);
    out->cxy = item.width;
    out->fmt = item.format;
    out->lParam = item.data;
    return TRUE;
  }
  case HDM_SETITEM:
    if (wParam >= s.items.size() || !lParam)
      return FALSE;
    readHeaderItem(*reinterpret_cast<const HDITEM*>(lParam), s.items[wParam]);
    InvalidateRect(handle, nullptr, TRUE);
    return TRUE;
  case HDM_GETITEMRECT:
    if (wParam >= s.items.size() || !lParam)
      return FALSE;
    *reinterpret_cast<RECT*>(lParam) = itemRect(handle, s, static_cast<int>(wParam));
    return TRUE;
  case WM_LBUTTONDOWN:
  case WM_MOUSEMOVE:
  case WM_LBUTTONUP:
    return mouse(handle, message, lParam);
  case WM_PAINT:
    paintHeader(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  // This number is registered at run time and so can't be a case label. The result 2 tells the
  // sender that the header wrote its items.
  if (message == kyWinDumpItemsMessage() && lParam) {
    dumpHeader(s, *reinterpret_cast<std::string*>(lParam));
    return 2;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}
