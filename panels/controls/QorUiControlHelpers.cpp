// QorUiControlHelpers.cpp - helpers the family's windows and controls share.
#include "QorUiControlHelpers.h"

#include <algorithm>
#include <cstring>

#include "KyAfxModule.h"
#include "KyWinCommCtrl.h"
#include "KyWinDialog.h"
#include "KyWinGdi.h"
#include "KyWinMenu.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "QorDlgItems.h"
#include "QorDlgItems.h"
#include "QorStrObjIdList.h"

namespace {

// False for a null pointer as well as for a CWnd whose window is not created yet or is already
// gone, so a caller needs just this one test before using the handle.
bool isWindow(const CWnd* window)
{
  return window && ::IsWindow(window->GetSafeHwnd());
}

/// The last position a scroll bar's thumb can take.
int lastScrollPosition(const SCROLLINFO& info)
{
  // nMax is the last unit of the range, not the last thumb position. With nMax 99 and a page of 10
  // the thumb stops at 90, where units 90 to 99 show. With a page of 0 the thumb can reach nMax
  // itself.
  return info.nPage > 0 ? info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0) : info.nMax;
}

bool scrollInfo(HWND window, int bar, SCROLLINFO& info)
{
  info.fMask = SIF_ALL;
  return GetScrollInfo(window, bar, &info);
}

bool canScrollVertically(HWND window, UINT code)
{
  SCROLLINFO info;
  // A window without this scroll bar fails the query and counts as unable to move.
  if (!scrollInfo(window, SB_VERT, info))
    return false;
  switch (code) {
  case SB_LINEUP: // also a codes word without a vertical part
  case SB_PAGEUP:
  case SB_TOP:
    return info.nPos > info.nMin;
  case SB_LINEDOWN:
  case SB_PAGEDOWN:
  case SB_BOTTOM:
    return info.nPos < lastScrollPosition(info);
  default:
    return false;
  }
}

bool canScrollHorizontally(HWND window, UINT code)
{
  SCROLLINFO info;
  if (!scrollInfo(window, SB_HORZ, info))
    return false;
  switch (code) {
  case SB_LINELEFT:
  case SB_PAGELEFT:
  case SB_LEFT:
    return info.nPos != info.nMin;
  case SB_LINERIGHT:
  case SB_PAGERIGHT:
  case SB_RIGHT:
    return info.nPos != lastScrollPosition(info);
  default:
    return false;
  }
}

// The point stays in client coordinates when there is no window to convert it.
void clientPointOnScreen(POINT& point, CWnd* window, int x, int y)
{
  point = {x, y};
  if (isWindow(window))
    ::ClientToScreen(window->GetSafeHwnd(), &point);
}

} // namespace

void qorKeepWindowOnScreen(CWnd* window, int x, int y, int width, int height, int& outX, int& outY)
{
  // outX and outY keep the caller's values here, so they must be set before the call.
  if (!isWindow(window))
    return;
  RECT now;
  window->GetWindowRect(&now);
  x = std::max(x, 0);
  y = std::max(y, 0);
  if (width <= 0)
    width = now.right - now.left;
  if (height <= 0)
    height = now.bottom - now.top;
  // The size matters only for pulling back. On a screen 1920 wide a window of width 400 asked for
  // at x 1930 goes to 1520, while one at x 1900 stays there, though most of it lies past the edge.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // A window whose corner sits on the screen's last edge shows nothing.
  outX = x >= screenWidth ? screenWidth - width : x;
  outY = y >= screenHeight ? screenHeight - height : y;
}

int qorGetCaptionButtonsArea(CWnd* window, QorCaptionArea& area)
{
  if (!isWindow(window))
    return 0;
  HWND handle = window->GetSafeHwnd();
  const DWORD style = window->GetStyle();
  const auto extended = static_cast<DWORD>(::GetWindowLong(handle, GWL_EXSTYLE));
  // Either mark makes it a dialog frame, and that wins over a sizing frame when the frame's
  // metrics are picked below.
  const bool dialogFrame = (extended & WS_EX_DLGMODALFRAME) || (style & DS_MODALFRAME);
  const bool sizingFrame = style & WS_THICKFRAME;
  const int frameX = GetSystemMetrics(dialogFrame ? SM_CXDLGFRAME : SM_CXSIZEFRAME);
  const int frameY = GetSystemMetrics(dialogFrame ? SM_CYDLGFRAME : SM_CYSIZEFRAME);
  const int buttonWidth = GetSystemMetrics(SM_CXSIZE);
  const int buttonHeight = GetSystemMetrics(SM_CYSIZE);
  const int border = GetSystemMetrics(SM_CXBORDER);
  RECT r;
  window->GetWindowRect(&r);
  const int width = r.right - r.left;
  if (sizingFrame || dialogFrame)
    area = {frameX, frameY, width - frameX, buttonHeight};
  else
    area = {0, 0, width, buttonHeight + 3};
  if (style & WS_SYSMENU)
    area.left += border + buttonWidth;

  const bool maximize = style & WS_MAXIMIZEBOX;
  const bool minimize = style & WS_MINIMIZEBOX;
  // FALSE asks for the window's current system menu without resetting it. GetMenuState answers -1,
  // all bits set, when the menu has no Close command, so that case counts like a greyed one.
  const UINT close = GetMenuState(::GetSystemMenu(handle, FALSE), SC_CLOSE, MF_BYCOMMAND);
  const int buttons = int(dialogFrame) + int(maximize) + int(minimize) +
                      int((close & (MF_GRAYED | MF_DISABLED)) == 0);
  int takenOff = (buttons - 1) * buttonWidth;
  if (dialogFrame || maximize || minimize)
    takenOff += border;
  area.width -= takenOff;
  return takenOff;
}

bool qorScrollByCode(HWND window, UINT codes, bool scroll)
{
  // The vertical and horizontal codes share their values, and 0 is a line up or left. Codes 0x0100
  // therefore mean a line down (1) and also a line left (0), if the window can still go left.
  const UINT vertical = (codes >> 8) & 0xff;
  const UINT horizontal = codes & 0xff;
  // Both directions are decided before any message goes out, so the answer tells what could move
  // before this call's own scrolling.
  const bool down = canScrollVertically(window, vertical);
  const bool across = canScrollHorizontally(window, horizontal);
  if (scroll && down)
    SendMessage(window, WM_VSCROLL, MAKEWPARAM(vertical, 0), 0);
  if (scroll && across)
    SendMessage(window, WM_HSCROLL, MAKEWPARAM(horizontal, 0), 0);
  return down || across;
}

bool qorScrollByCode(CWnd* window, UINT codes, bool scroll)
{
  return isWindow(window) && qorScrollByCode(window->GetSafeHwnd(), codes, scroll);
}

bool qorRedrawChild(CWnd* dialog, int controlId)
{
  HWND child = isWindow(dialog) ? ::GetDlgItem(dialog->GetSafeHwnd(), controlId) : nullptr;
  if (!child)
    return false;
  if (!::IsWindowVisible(child))
    return true;
  // RDW_UPDATENOW paints before the call returns instead of waiting for the next paint message.
  return RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void qorMenuPointBelowRect(POINT& point, CWnd* window, const RECT& rect)
{
  // A rectangle from x 10 to 50 with its bottom at 40 gives client point (30, 37).
  clientPointOnScreen(point, window, (rect.left + rect.right) / 2, rect.bottom - 3);
}

void qorMenuPointForItem(POINT& point, CTreeCtrl* tree, HTREEITEM item)
{
  // The item goes in where the rectangle comes back: the tree control reads
  // the handle from the first bytes of the rectangle's buffer.
  RECT text;
  static_assert(sizeof item <= sizeof text);
  std::memcpy(static_cast<void*>(&text), &item, sizeof item);
  // TRUE asks for the rectangle of the text alone, not the whole line. The message fails for an
  // item that is not visible, such as one under a collapsed parent, and the fixed point is used
  // then.
  if (item && isWindow(tree) &&
      ::SendMessage(tree->GetSafeHwnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)))
    qorMenuPointBelowRect(point, tree, text);
  else
    clientPointOnScreen(point, tree, 20, 20);
}

void qorMenuPointForTreeSelection(POINT& point, CTreeCtrl* tree)
{
  qorMenuPointForItem(point, tree, isWindow(tree) ? tree->GetSelectedItem() : nullptr);
}

void qorMenuPointForListItem(POINT& point, CListCtrl* list, int row)
{
  if (!isWindow(list))
    return clientPointOnScreen(point, list, 20, 20);
  // Scrolling comes first because it moves the row, and the rectangle read next has to be the
  // final one.
  list->EnsureVisible(row, FALSE);
  RECT r = {0, 0, 0, 0};
  list->GetItemRect(row, &r, LVIR_ICON);
  const CString text = list->GetItemText(row, 0);
  // The icon's rectangle is widened by the text's width, so that the menu opens at the middle of
  // both. An icon from 0 to 16 with a text 60 wide gives 0 to 76 and a middle of 38.
  r.right +=
      static_cast<int>(::SendMessage(list->GetSafeHwnd(), LVM_GETSTRINGWIDTH, 0,
                                     reinterpret_cast<LPARAM>(static_cast<const char*>(text))));
  qorMenuPointBelowRect(point, list, r);
}

void qorMenuPointForFocusedRow(POINT& point, CListCtrl* list)
{
  // A list without a window takes the same way as one without a focused row.
  const int row = isWindow(list) ? list->GetNextItem(-1, LVNI_FOCUSED) : -1;
  if (row < 0)
    clientPointOnScreen(point, list, 20, 20);
  else
    qorMenuPointForListItem(point, list, row);
}

bool qorFocusControl(CWnd* dialog, CWnd* control)
{
  if (!isWindow(dialog) || !isWindow(control))
    return false;
  // TRUE says that the first parameter is a control's handle and not a direction. Unlike a bare
  // SetFocus, the message also keeps the dialog's default button in step.
  return dialog->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->GetSafeHwnd()), TRUE);
}

bool qorCreateImageList(CImageList& list, UINT bitmapId, UINT maskId, int size)
{
  // The list starts with no pictures. When a bitmap fails to load below, the answer is false but
  // the list stays created and empty.
  if (!list.Create(size, size, ILC_COLOR32 | ILC_MASK, 0, 1))
    return false;
  HINSTANCE module = AfxGetResourceHandle();
  HBITMAP image = LoadBitmap(module, MAKEINTRESOURCE(static_cast<int>(bitmapId)));
  HBITMAP mask = LoadBitmap(module, MAKEINTRESOURCE(static_cast<int>(maskId)));
  const bool added = image && mask && list.Add(image, mask) >= 0;
  // The list keeps copies of the pictures.
  if (image)
    DeleteObject(image);
  if (mask)
    DeleteObject(mask);
  return added;
}

bool qorSetButtonBitmap(CButton* button, HBITMAP& bitmap, UINT bitmapId,
                        const char* resourceLibrary)
{
  // Resources come from the named module until this function returns.
  const KyAfxResourceScope resources(kyWinResourceModule(resourceLibrary));
  // The new picture first, so that a button whose new one is missing keeps
  // showing a bitmap that still exists.
  HBITMAP loaded = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<int>(bitmapId)));
  if (!loaded)
    return false;
  // When the old bitmap can't be freed, the new one is dropped and the caller's handle still names
  // the old one.
  if (bitmap && !DeleteObject(bitmap)) {
    DeleteObject(loaded);
    return false;
  }
  // The caller's variable owns the new bitmap from here on, even when the button is no window and
  // the answer is false. The next call frees it.
  bitmap = loaded;
  if (!isWindow(button))
    return false;
  // The button answers the picture it held before; what counts is that it shows this one.
  button->SetBitmap(bitmap);
  return button->GetBitmap() == bitmap;
}

void qorFillComboFromList(CComboBox* combo, const std::vector<std::string>& texts)
{
  if (!isWindow(combo))
    return;
  combo->ResetContent();
  for (const std::string& text : texts)
    combo->AddString(text.c_str());
}

void qorFillComboFromString(CComboBox* combo, const std::string& text)
{
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further ";" the piece runs to the end of the text. For "a;;b" the pieces are 0 to
    // 1, 2 to 2 (empty, left out) and 3 to 4; then start is 5, past the size of 4, and the loop
    // ends.
    const std::size_t end = std::min(text.find(';', start), text.size());
    if (end > start)
      pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  qorFillComboFromList(combo, pieces);
}

namespace {

CWnd* dialogControl(CWnd* dialog, int controlId)
{
  return isWindow(dialog) ? dialog->GetDlgItem(controlId) : nullptr;
}

} // namespace

bool qorUiEnableControl(CWnd* dialog, int controlId, bool enable)
{
  CWnd* control = dialogControl(dialog, controlId);
  if (!control)
    return false;
  control->EnableWindow(enable ? TRUE : FALSE);
  return true;
}

bool qorUiHideControl(CWnd* dialog, int controlId, bool hide)
{
  CWnd* control = dialogControl(dialog, controlId);
  if (!control)
    return false;
  control->ShowWindow(hide ? SW_HIDE : SW_SHOW);
  return true;
}

bool qorMakeCheckThreeState(CWnd* dialog, int controlId)
{
  if (!dialogControl(dialog, controlId))
    return false;
  qorSetThreeState(dialog, controlId, true);
  return true;
}

void qorUiFillComboFromList(CComboBox* combo, const QorStrObjIdList& list, int selected)
{
  if (!isWindow(combo))
    return;
  combo->ResetContent();
  for (int i = 0; i < list.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    // An entry that can't be read is left out, and the entries after it move up by one in the box.
    if (list.getAt(i, name, id))
      combo->AddString(name.c_str());
  }
  combo->SetCurSel(selected);
}
