// QorUiListCtrl.cpp - the themed report list.
#include "QorUiListCtrl.h"

#include <algorithm>

#include "KyUiTheme.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorRegDefs.h"
#include "QorUiControlHelpers.h"
#include "QorUiDrawHelpers.h"
#include "QorWinHelpers.h"

namespace {

// Colours a list view and its column header by answering custom-draw notifications, and keeps its
// widths, selection and menu handling beside that. The list's own notifications arrive through
// OnChildNotify and go to onCustomDraw, while the header, a child of the list, reports to
// WindowProc, which passes them to onHeaderCustomDraw. Each handler's return flags ask the control
// for the next, finer stage: whole control, then row, then cell. The theme pointer is shared by
// all of them, and without one the drawing is left to the control.
constexpr DWORD kItemPostErase = CDDS_ITEM | 0x4;
// The row stage 0x10001 with the cell bit 0x20000 gives 0x30001, a value of its own in the
// switches below.
constexpr DWORD kSubItemPrePaint = CDDS_ITEMPREPAINT | CDDS_SUBITEM;

/// The item record shared by every list, used only while an item's image is repaired.
LVITEM& sharedItem()
{
  static LVITEM item;
  return item;
}

} // namespace

void QorUiListCtrl::setColumnText(int column, const std::string& text)
{
  if (!m_hWnd)
    return;
  // The mask names the text alone, so the control ignores the other fields and keeps the column's
  // width and alignment.
  LVCOLUMN info;
  info.mask = LVCF_TEXT;
  info.pszText = const_cast<char*>(text.c_str());
  SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
}

COLORREF QorUiListCtrl::backgroundColor() const
{
  return mTheme ? mTheme->GetColor(kThemeBackground) : GetSysColor(COLOR_WINDOW);
}

COLORREF QorUiListCtrl::textColor() const
{
  return mTheme ? mTheme->GetColor(kThemeText) : GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF QorUiListCtrl::grayTextColor() const
{
  return mTheme ? mTheme->GetColor(kThemeGrayText) : GetSysColor(COLOR_GRAYTEXT);
}

COLORREF QorUiListCtrl::lightColor() const
{
  return mTheme ? mTheme->GetColor(kThemeLight) : GetSysColor(COLOR_3DLIGHT);
}

COLORREF QorUiListCtrl::getDisabledTextColor(COLORREF& out)
{
  out = grayTextColor();
  // Zero is also RGB(0, 0, 0), so a theme whose gray really is black takes this fallback too.
  if (out == 0)
    out = qorContrastColor(GetSysColor(COLOR_WINDOW), 40);
  return out;
}

void QorUiListCtrl::getNormalColors(COLORREF& text, COLORREF& background) const
{
  text = textColor();
  background = backgroundColor();
}

void QorUiListCtrl::getSelectionColors(COLORREF& text, COLORREF& background) const
{
  text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  background = GetSysColor(COLOR_HIGHLIGHT);
}

// The colours go to two places: the device context, and the notification record, from which the
// list view takes its text colours once the handler returns.
void QorUiListCtrl::applyListColors(NMLVCUSTOMDRAW* draw) const
{
  ::SetBkColor(draw->nmcd.hdc, backgroundColor());
  ::SetTextColor(draw->nmcd.hdc, textColor());
  draw->clrTextBk = backgroundColor();
  draw->clrText = textColor();
}

// Needs a theme: the header background has no system colour to fall back on, so onHeaderCustomDraw
// checks mTheme before it calls this.
void QorUiListCtrl::applyHeaderColors(HDC dc) const
{
  ::SetBkColor(dc, mTheme->GetColor(kThemeHeaderBackground));
  ::SetTextColor(dc, textColor());
}

LRESULT QorUiListCtrl::onPrePaint(NMLVCUSTOMDRAW* draw)
{
  applyListColors(draw);
  return CDRF_NOTIFYITEMDRAW;
}

LRESULT QorUiListCtrl::onItemPrePaint(NMLVCUSTOMDRAW* draw)
{
  applyListColors(draw);
  // At the row stage CDRF_NOTIFYITEMDRAW has the same value as CDRF_NOTIFYSUBITEMDRAW, so it asks
  // for the cell stages. The post-paint flag is what brings onItemPostPaint; without it the
  // selected image would not be drawn again.
  return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
}

LRESULT QorUiListCtrl::onSubItemPrePaint(NMLVCUSTOMDRAW* draw)
{
  if (!mTheme)
    return CDRF_DODEFAULT;
  applyListColors(draw);
  return CDRF_NEWFONT;
}

LRESULT QorUiListCtrl::onItemPostPaint(NMLVCUSTOMDRAW* draw)
{
  // A selected item's image drawn again untinted over the selection.
  LVITEM& item = sharedItem();
  // The record is static and still holds the last row's values, so it is cleared before each
  // query.
  item = LVITEM();
  item.mask = LVIF_IMAGE | LVIF_STATE;
  item.iItem = static_cast<int>(draw->nmcd.dwItemSpec);
  // GetItem answers only the state bits named here; without LVIS_SELECTED the test below would
  // never succeed.
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  if (!GetItem(&item))
    return CDRF_DODEFAULT;
  RECT icon;
  HIMAGELIST small = GetImageList(LVSIL_SMALL);
  if ((item.state & LVIS_SELECTED) && small && GetItemRect(item.iItem, &icon, LVIR_ICON))
    ImageList_Draw(small, item.iImage, draw->nmcd.hdc, icon.left, icon.top, ILD_TRANSPARENT);
  return CDRF_DODEFAULT;
}

void QorUiListCtrl::applyTheme()
{
  // The first colour fills the empty area and the second lies behind the texts; with only one of
  // them set, texts would stand in boxes of another colour.
  SetBkColor(backgroundColor());
  SetTextBkColor(backgroundColor());
  SetTextColor(textColor());
  // The platform has no flat scroll bars: the standard ones stay.
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// A theme given before the window exists is only stored. Custom drawing will use it, but the list
// view's own colours wait for a later setTheme or applyTheme.
void QorUiListCtrl::setTheme(CNuUiTheme* theme)
{
  mTheme = theme;
  if (m_hWnd && mTheme)
    applyTheme();
}

bool QorUiListCtrl::setColumnCount(int count)
{
  if (count < 1)
    return false;
  mColumnCount = count;
  return true;
}

// With the default prefix, column 2 is stored as "QorUiListColumn2". Lists that share a prefix and
// a registry place share their widths, so a derived list needs its own prefix to keep them apart.
std::string QorUiListCtrl::columnValueName(int column) const
{
  std::string prefix;
  columnNamePrefix(prefix);
  return prefix + std::to_string(column);
}

// The loop runs to getColumnCount, which is 0 until setColumnCount is called unless a derived list
// overrides it; before that nothing is saved or loaded.
QorUiListCtrl& QorUiListCtrl::saveColumnWidths(const QorRegDefs& regDefs)
{
  // Written where the widths are read back from.
  for (int i = 0; i < getColumnCount(); ++i)
    regDefs.setInt(columnValueName(i), GetColumnWidth(i));
  return *this;
}

QorUiListCtrl& QorUiListCtrl::loadColumnWidths(const QorRegDefs& regDefs)
{
  for (int i = 0; i < getColumnCount(); ++i)
    SetColumnWidth(i, regDefs.getInt(columnValueName(i), GetColumnWidth(i)));
  return *this;
}

void QorUiListCtrl::selectItem(int index)
{
  // Clearing comes first, or it would undo the new selection; an index of -1 stops after it.
  qorSelectListItem(*this, -1);
  if (index != -1)
    qorSelectListItem(*this, index);
}

bool QorUiListCtrl::getItemImage(int index, LVITEM& out) const
{
  out = LVITEM();
  out.mask = LVIF_IMAGE | LVIF_INDENT;
  out.iItem = index;
  return GetItem(&out) != FALSE;
}

int QorUiListCtrl::hitTestRow(POINT point, LVHITTESTINFO& hit) const
{
  hit = LVHITTESTINFO();
  hit.pt = point;
  hit.flags = LVHT_ONITEM;
  SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (hit.iItem >= 0 && (hit.flags & LVHT_ONITEM))
    return hit.iItem;
  // The control found no icon, label or state image, so the visible rows are tried by their
  // bounds. With top 10, 5 rows a page and 12 items, last is min(14, 11) = 11. An empty list gives
  // -1 and the loop never runs. A row found here is only returned: hit stays as the control filled
  // it.
  const int top = GetTopIndex();
  const int last = std::min(top + GetCountPerPage() - 1, GetItemCount() - 1);
  for (int row = top; row <= last; ++row) {
    RECT bounds;
    if (GetItemRect(row, &bounds, LVIR_BOUNDS) && point.x >= bounds.left &&
        point.x < bounds.right && point.y >= bounds.top && point.y < bounds.bottom)
      return row;
  }
  return -1;
}

LRESULT QorUiListCtrl::onCustomDraw(NMLVCUSTOMDRAW* draw)
{
  // Done before the theme check, so a list without a theme also gets its label tips and its
  // onFirstDraw call.
  if (!mFirstDrawDone) {
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_LABELTIP);
    onFirstDraw();
    mFirstDrawDone = true;
  }
  if (!mTheme)
    return CDRF_DODEFAULT;
  switch (draw->nmcd.dwDrawStage) {
  case CDDS_PREPAINT:
    applyListColors(draw);
    // Without this answer the control would send no row or cell stages.
    return CDRF_NOTIFYITEMDRAW;
  case CDDS_ITEMPREPAINT:
    return onItemPrePaint(draw);
  case CDDS_ITEMPOSTPAINT:
    return onItemPostPaint(draw);
  case kSubItemPrePaint:
    return onSubItemPrePaint(draw);
  default:
    return CDRF_DODEFAULT;
  }
}

LRESULT QorUiListCtrl::onHeaderCustomDraw(NMCUSTOMDRAW* draw)
{
  if (!mTheme || !draw)
    return CDRF_DODEFAULT;
  switch (draw->dwDrawStage) {
  case CDDS_PREPAINT: {
    applyHeaderColors(draw->hdc);
    HBRUSH fill = CreateSolidBrush(mTheme->GetColor(kThemeHeaderBackground));
    FillRect(draw->hdc, &draw->rc, fill);
    DeleteObject(fill);
    return CDRF_NOTIFYITEMDRAW;
  }
  case CDDS_ITEMPREPAINT:
  case kItemPostErase:
    applyHeaderColors(draw->hdc);
    return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
  case kSubItemPrePaint:
    applyHeaderColors(draw->hdc);
    return CDRF_NEWFONT;
  default:
    return CDRF_DODEFAULT;
  }
}

bool QorUiListCtrl::onRightClick(const NMITEMACTIVATE* click)
{
  LVHITTESTINFO hit;
  // The hit test needs client coordinates and the menu needs screen ones, so the point is
  // converted in a copy. A click beside the rows still reaches onItemMenu, with -1.
  const int item = hitTestRow(click->ptAction, hit);
  POINT screen = click->ptAction;
  ::ClientToScreen(m_hWnd, &screen);
  return onItemMenu(item, screen);
}

void QorUiListCtrl::onContextMenu()
{
  // The menu opens beside the focused item, wherever the message says.
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  if (focused < 0)
    return;
  POINT point;
  qorMenuPointForListItem(point, this, focused);
  onItemMenu(focused, point);
}

bool QorUiListCtrl::onEraseBkgnd(HDC dc)
{
  if (!mTheme || !dc)
    return false;
  const int saved = ::SaveDC(dc);
  RECT client;
  GetClientRect(&client);
  HBRUSH fill = CreateSolidBrush(backgroundColor());
  FillRect(dc, &client, fill);
  DeleteObject(fill);
  ::RestoreDC(dc, saved);
  return true;
}

BOOL QorUiListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  if (header && header->code == NM_CUSTOMDRAW) {
    const LRESULT answer = onCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    if (result)
      *result = answer;
    // TRUE ends the reflection, so the parent never sees the list's custom draw. A right click
    // gets this only when onItemMenu handled it; otherwise it goes on to the base class.
    return TRUE;
  }
  if (header && header->code == NM_RCLICK) {
    const bool handled = onRightClick(reinterpret_cast<const NMITEMACTIVATE*>(lParam));
    if (result)
      *result = 1;
    if (handled)
      return TRUE;
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT QorUiListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_NOTIFY: {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CHeaderCtrl* own = GetHeaderCtrl();
    // The sender is compared because other children, such as a tool tip, can send custom draw to
    // the list too.
    if (header && header->code == NM_CUSTOMDRAW && own && header->hwndFrom == own->m_hWnd)
      return onHeaderCustomDraw(reinterpret_cast<NMCUSTOMDRAW*>(lParam));
    break;
  }
  case WM_CONTEXTMENU:
    onContextMenu();
    return 0;
  case WM_ERASEBKGND: {
    // The default erase runs first in either case; with a theme its result is then painted over,
    // without one its answer is returned.
    const LRESULT erased = Default();
    return onEraseBkgnd(reinterpret_cast<HDC>(wParam)) ? 1 : erased;
  }
  default:
    break;
  }
  return CListCtrl::WindowProc(message, wParam, lParam);
}
