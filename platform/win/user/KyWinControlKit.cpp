// KyWinControlKit.cpp - notifications, fonts, texts and arrows for the controls.
#include "KyWinControlKit.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "KyWinPaint.h"

// Gives the control classes their common helpers: notifications to the parent, font and row
// measures, text copying and matching, arrows, and the edit box for renaming a label. Both
// notification routes look the window up first and do nothing without a window or a parent. The
// label edit is an ordinary Edit whose window procedure is replaced by labelEditProc, which turns
// Enter, Escape and loss of focus into one registered message to the owner. The owner decides what
// then happens to the text and the edit.
void kyWinNotifyCommand(HWND control, WORD code)
{
  KyWinWindow* w = kyWinWindow(control);
  if (w && w->parent)
    SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
                reinterpret_cast<LPARAM>(control));
}

LRESULT kyWinNotifyParent(HWND control, UINT code, NMHDR& header)
{
  KyWinWindow* w = kyWinWindow(control);
  if (!w || !w->parent)
    return 0;
  header.hwndFrom = control;
  header.idFrom = static_cast<UINT_PTR>(w->id);
  header.code = code;
  // The parent gets the address of the caller's own header, so a larger notification struct that
  // starts with an NMHDR can be read, and written to, through lParam.
  return SendMessage(w->parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

LRESULT kyWinNotifyCode(HWND control, UINT code)
{
  NMHDR header;
  return kyWinNotifyParent(control, code, header);
}

HDC kyWinBeginControlPaint(HWND control, PAINTSTRUCT& ps, RECT& client, int color)
{
  HDC dc = BeginPaint(control, &ps);
  kyWinUseControlFont(control, dc);
  GetClientRect(control, &client);
  FillRect(dc, &client, GetSysColorBrush(color));
  SetBkMode(dc, TRANSPARENT);
  return dc;
}

void kyWinUseControlFont(HWND control, HDC dc)
{
  if (HFONT font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)))
    SelectObject(dc, font);
}

int kyWinLineHeight(HWND control)
{
  HDC dc = GetDC(control);
  kyWinUseControlFont(control, dc);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ReleaseDC(control, dc);
  // At least 1, so a caller can divide a height by it.
  return std::max<int>(tm.tmHeight, 1);
}

int kyWinRowHeight(HWND control, HIMAGELIST images)
{
  int cx = 0, cy = 0;
  if (images)
    ImageList_GetIconSize(images, &cx, &cy);
  // A 16 pixel line with 16 pixel images gives max(18, 17) = 18; with 32 pixel images the row
  // grows to 33.
  return std::max(kyWinLineHeight(control) + 2, cy + 1);
}

int kyWinCopyText(const std::string& text, char* out, int size)
{
  if (!out || size <= 0)
    return 0;
  // One char is kept for the terminator: "hello" into a size of 4 copies 3 chars and leaves "hel".
  const int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(out, text.data(), static_cast<std::size_t>(n));
  out[n] = 0;
  return n;
}

bool kyWinTextMatches(const std::string& text, const std::string& prefix, bool whole)
{
  if (text.size() < prefix.size() || (whole && text.size() != prefix.size()))
    return false;
  // The length check above keeps this from reading past the end of text. The chars are taken as
  // unsigned because tolower is undefined for negative values other than EOF.
  return std::equal(
      prefix.begin(), prefix.end(), text.begin(),
      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

void kyWinDrawArrow(HDC dc, const RECT& r, KyWinArrow arrow, COLORREF color)
{
  HBRUSH brush = CreateSolidBrush(color);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // A third of the shorter side, held between 1 and 4: a 16 by 9 rectangle gives min(4, 5, 3) = 3
  // rows.
  const int size = std::max(1, std::min<int>({4, (r.right - r.left) / 3, (r.bottom - r.top) / 3}));
  for (int i = 0; i < size; ++i) {
    // Row i of the triangle, counted from its tip.
    const int half = i;
    RECT line;
    switch (arrow) {
    case KyWinArrow::Up:
      // For size 4 the rows lie at cy - 2 to cy + 1 and are 1, 3, 5 and 7 pixels wide. The other
      // directions mirror or turn the same steps.
      line = {cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1};
      break;
    case KyWinArrow::Down:
      line = {cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1};
      break;
    case KyWinArrow::Left:
      line = {cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1};
      break;
    case KyWinArrow::Right:
      line = {cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1};
      break;
    }
    FillRect(dc, &line, brush);
  }
  DeleteObject(brush);
}

namespace {

LRESULT labelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_GETDLGCODE:
    // Asks for all keys, so that a dialog's keyboard handling leaves Enter and Escape to this edit
    // instead of pressing a button.
    return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  case WM_KEYDOWN:
    if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
      // wParam is 1 for Escape and 0 for Enter. The edit isn't used after this, as the owner may
      // destroy it while handling the message.
      SendMessage(GetParent(edit), kyWinEndLabelMessage(), wParam == VK_ESCAPE, 0);
      return 0;
    }
    break;
  case WM_CHAR:
    // The key press is also translated into a character with the same value (13 or 27), which must
    // not reach the edit's text handling.
    if (wParam == VK_RETURN || wParam == VK_ESCAPE)
      return 0;
    break;
  case WM_KILLFOCUS:
    // The edit handles the loss of focus first, while its window is sure to exist; the owner's
    // message may end it.
    kyWinEditProc(edit, message, wParam, lParam);
    SendMessage(GetParent(edit), kyWinEndLabelMessage(), FALSE, 0);
    return 0;
  default:
    break;
  }
  return kyWinEditProc(edit, message, wParam, lParam);
}

} // namespace

HWND kyWinCreateLabelEdit(HWND owner, const std::string& text, const RECT& r)
{
  HWND edit = CreateWindowEx(0, WC_EDIT, text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL,
                             r.left, r.top, std::max<int>(r.right - r.left, 40), r.bottom - r.top,
                             owner, nullptr, nullptr, nullptr);
  if (!edit)
    return nullptr;
  // Replaced only after creation, so the creation messages went to the Edit class's own procedure.
  SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(labelEditProc));
  SendMessage(edit, WM_SETFONT, SendMessage(owner, WM_GETFONT, 0, 0), 0);
  ShowWindow(edit, SW_SHOW);
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  return edit;
}

UINT kyWinEndLabelMessage()
{
  // The system hands out the same number for the same name each time, so owner and edit agree on
  // it without a shared constant.
  return RegisterWindowMessage("KyWinEndLabel");
}

UINT kyWinCheckItemMessage()
{
  return RegisterWindowMessage("KyWinCheckItem");
}

UINT kyWinEditItemMessage()
{
  return RegisterWindowMessage("KyWinEditItem");
}

UINT kyWinFindItemMessage()
{
  return RegisterWindowMessage("KyWinFindItem");
}
