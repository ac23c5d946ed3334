// QorUiCtrlToolTip.cpp - tools registered with the family's tooltip and the
// texts handed to it.
#include "QorUiCtrlToolTip.h"

#include <string>

#include "KyAfxControls.h"
#include "KyComVariant.h"
#include "KyWinCommCtrl.h"

// Registers controls, dialog items and rectangles with a tooltip and supplies the text when the
// tooltip asks for it. Registration goes through AddTool or a filled TOOLINFO; later requests
// arrive as notifications in narrow or wide form, and answerNeedText serves both from member
// strings that must stay alive while the tip is shown. For lists, needListItemText remembers the
// list and item it answered for, and the window procedure pops the tip once the pointer leaves
// that item.
BOOL QorUiCtrlToolTip::addTool(CWnd* control, const char* text)
{
  if (!control || !control->GetSafeHwnd())
    return FALSE;
  const std::string shown = text ? text : control->GetWindowText();
  return AddTool(control, shown.c_str());
}

BOOL QorUiCtrlToolTip::addToolInfo(TOOLINFO& info, const char* text)
{
  info.lpszText = const_cast<char*>(text);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL QorUiCtrlToolTip::addDlgItemTool(CWnd* dialog, int itemId, const char* text)
{
  if (!dialog || !dialog->GetSafeHwnd())
    return FALSE;
  TOOLINFO info;
  // The id is a window handle here, and the tooltip subclasses that window to see its mouse
  // messages without the dialog relaying them.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = dialog->m_hWnd;
  info.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(dialog->m_hWnd, itemId));
  return addToolInfo(info, text);
}

BOOL QorUiCtrlToolTip::addRectTool(CWnd* window, UINT_PTR toolId, const RECT& rect,
                                   const char* text)
{
  if (!window || !window->GetSafeHwnd())
    return FALSE;
  TOOLINFO info;
  // Without TTF_IDISHWND the id is a plain number and the tool's area is the rectangle.
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = ::GetParent(window->m_hWnd);
  info.uId = toolId;
  info.rect = rect;
  return addToolInfo(info, text);
}

void QorUiCtrlToolTip::setDispText(NMTTDISPINFOA* request, const char* text)
{
  request->lpszText = const_cast<char*>(text);
  // A null instance marks lpszText as a string pointer rather than a resource id.
  request->hinst = nullptr;
}

void QorUiCtrlToolTip::setResourceText(NMTTDISPINFOA* request, HINSTANCE module, UINT stringId)
{
  if (!module)
    return;
  request->lpszText = const_cast<char*>(MAKEINTRESOURCE(stringId));
  request->hinst = module;
}

// The pointer handed out stays good until the next call, which overwrites the member string behind
// it. A code other than the narrow one is taken as wide.
const void* QorUiCtrlToolTip::answerNeedText(const std::string& text, NMHDR* request)
{
  mText.clear();
  if (request->code == TTN_NEEDTEXTA) {
    auto* narrow = reinterpret_cast<NMTTDISPINFOA*>(request);
    mText = text;
    narrow->lpszText = mText.data();
    // The structure's own buffer is emptied, leaving lpszText as the text's source.
    narrow->szText[0] = '\0';
    return narrow->lpszText;
  }
  auto* wide = reinterpret_cast<NMTTDISPINFOW*>(request);
  mWideText.clear();
  kyUtf16FromUtf8(text, mWideText);
  wide->lpszText = mWideText.data();
  wide->szText[0] = u'\0';
  return wide->lpszText;
}

// Cuts at the first line feed only: "Save the drawing\nSave" becomes "Save", and "a\nb\nc" becomes
// "b\nc".
void QorUiCtrlToolTip::stripToTip(std::string& text)
{
  if (const auto feed = text.find('\n'); feed != std::string::npos)
    text.erase(0, feed + 1);
}

UINT QorUiCtrlToolTip::requestedToolId(const NMHDR* request)
{
  // The flags lie behind a text buffer whose size differs between the two forms, so the structure
  // must match the code.
  const UINT flags = request->code == TTN_NEEDTEXTW
                         ? reinterpret_cast<const NMTTDISPINFOW*>(request)->uFlags
                         : reinterpret_cast<const NMTTDISPINFOA*>(request)->uFlags;
  if (flags & TTF_IDISHWND)
    return UINT(::GetDlgCtrlID(reinterpret_cast<HWND>(request->idFrom)));
  return UINT(request->idFrom);
}

bool QorUiCtrlToolTip::answerTipById(NMHDR* request, const std::function<std::string(UINT)>& texts)
{
  // Ids below 10 are the window system's own (OK, Cancel, ...): no tip.
  const UINT id = requestedToolId(request);
  if (id < 10)
    return true;
  std::string text = texts(id);
  // Tested before the strip: "Status\n" is found, strips to nothing and still counts as answered,
  // with an empty tip.
  if (text.empty())
    return false;
  stripToTip(text);
  answerNeedText(text, request);
  return true;
}

bool QorUiCtrlToolTip::needListItemText(NMHDR* request, CWnd* window, CListCtrl* list, int column)
{
  if (!window || !window->GetSafeHwnd() || !list || !list->GetSafeHwnd()) {
    Pop();
    return false;
  }
  LVHITTESTINFO hit;
  ::GetCursorPos(&hit.pt);
  ::ScreenToClient(window->m_hWnd, &hit.pt);
  const int item = list->HitTest(&hit);
  RECT label{}, client{};
  if (item >= 0 && (hit.flags & LVHT_ONITEM) && list->GetItemRect(item, &label, LVIR_LABEL)) {
    window->GetClientRect(&client);
    // A label 150 wide in a client area 120 wide is handed out in full; one of 120 or less pops
    // the tip.
    if (label.right - label.left > client.right - client.left) {
      answerNeedText(static_cast<const char*>(list->GetItemText(item, column)), request);
      // Remembered for onWindowFromPoint, which compares the pointer's item with this one.
      mList = list->GetSafeHwnd();
      mItem = item;
      return true;
    }
  }
  Pop();
  return false;
}

LRESULT QorUiCtrlToolTip::onWindowFromPoint(WPARAM wParam, LPARAM lParam)
{
  // The base class decides the result; the code below may pop the tip but does not change the
  // window returned.
  const LRESULT under = CToolTipCtrl::WindowProc(TTM_WINDOWFROMPOINT, wParam, lParam);
  const auto window = reinterpret_cast<HWND>(under);
  char className[32] = {};
  if (lParam && window && window == mList && ::GetClassName(window, className, sizeof className) &&
      std::string(className) == WC_LISTVIEW) {
    LVHITTESTINFO hit;
    // A copy, since the conversion below would otherwise alter the caller's point.
    hit.pt = *reinterpret_cast<const POINT*>(lParam);
    ::ScreenToClient(window, &hit.pt);
    // Off the items the hit test gives -1, which also differs from the remembered item and pops
    // the tip.
    if (::SendMessage(window, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) != mItem)
      Pop();
  }
  return under;
}

LRESULT QorUiCtrlToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == TTM_WINDOWFROMPOINT)
    return onWindowFromPoint(wParam, lParam);
  return CToolTipCtrl::WindowProc(message, wParam, lParam);
}
