// KyWinControls.cpp - the system's button, static and edit classes: their
// states, the notifications they send their parents, and simple painting.
#include <algorithm>
#include <cctype>
#include <utility>

#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinDialog.h"
#include "KyWinGdi.h"
#include "KyWinImage.h"
#include "KyWinPaint.h"
#include "KyWinUserInternal.h"

namespace {

/// Starts painting with the parent's colours for the control, as controls ask their parents.
HDC beginControlPaint(HWND handle, PAINTSTRUCT& ps, UINT colorMessage, HBRUSH& background)
{
  HDC dc = BeginPaint(handle, &ps);
  SetBkMode(dc, TRANSPARENT);
  background = GetSysColorBrush(colorMessage == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE);
  if (HWND parent = GetParent(handle)) {
    const LRESULT brush = SendMessage(parent, colorMessage, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(handle));
    if (brush)
      background = reinterpret_cast<HBRUSH>(brush);
  }
  return dc;
}

// --- Buttons ---------------------------------------------------------------

struct ButtonState : KyWinControlState {
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;
  HANDLE image = nullptr; // a bitmap or an icon, by the button's style
};

DWORD buttonType(HWND handle)
{
  return static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE)) & BS_TYPEMASK;
}

bool isRadio(DWORD type)
{
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void clickButton(HWND handle)
{
  const DWORD type = buttonType(handle);
  ButtonState& s = kyWinControlState<ButtonState>(handle);
  if (type == BS_AUTOCHECKBOX)
    s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  else if (type == BS_AUTO3STATE)
    s.check = (s.check + 1) % 3;
  else if (type == BS_AUTORADIOBUTTON) {
    // Checking one radio button of a group clears the others.
    HWND dialog = GetParent(handle);
    for (HWND other = GetNextDlgGroupItem(dialog, handle, FALSE); other && other != handle;
         other = GetNextDlgGroupItem(dialog, other, FALSE))
      if (buttonType(other) == BS_AUTORADIOBUTTON)
        SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    s.check = BST_CHECKED;
  }
  InvalidateRect(handle, nullptr, TRUE);
  kyWinNotifyCommand(handle, BN_CLICKED);
}

/// A bitmap or icon button's picture, centred; false when it shows its text instead.
bool drawButtonImage(HDC dc, DWORD style, HANDLE image, const RECT& face)
{
  if (!image || !(style & (BS_BITMAP | BS_ICON)))
    return false;
  SIZE size;
  POINT hotSpot;
  if (style & BS_ICON) {
    if (!kyGdiIconSize(static_cast<HICON>(image), size, hotSpot))
      return false;
  } else {
    BITMAP bm;
    if (!GetObject(image, sizeof bm, &bm))
      return false;
    size = {bm.bmWidth, bm.bmHeight};
  }
  const int x = (face.left + face.right - size.cx) / 2, y = (face.top + face.bottom - size.cy) / 2;
  if (style & BS_ICON)
    return DrawIconEx(dc, x, y, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, image);
  BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  return true;
}

void paintButton(HWND handle)
{
  PAINTSTRUCT ps;
  HBRUSH background = nullptr;
  HDC dc = beginControlPaint(handle, ps, WM_CTLCOLORBTN, background);
  const DWORD style = static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE));
  const DWORD type = style & BS_TYPEMASK;
  const ButtonState& s = kyWinControlState<ButtonState>(handle);
  const bool enabled = IsWindowEnabled(handle), focused = GetFocus() == handle;
  RECT r;
  GetClientRect(handle, &r);
  const std::string text = kyWinText(handle);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (type == BS_OWNERDRAW) {
    // The parent draws it all.
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(handle));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState =
        (s.pushed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    item.hwndItem = handle;
    item.hDC = dc;
    item.rcItem = r;
    SendMessage(GetParent(handle), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE)) {
    RECT face = r;
    if (type == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      InflateRect(&face, -1, -1);
    }
    DrawFrameControl(dc, &face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (s.pushed || s.check ? DFCS_PUSHED : 0));
    if (!drawButtonImage(dc, style, s.image, face))
      DrawText(dc, text.c_str(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
      InflateRect(&face, -3, -3);
      DrawFocusRect(dc, &face);
    }
  } else if (type == BS_GROUPBOX) {
    // Only the frame and its label: the controls inside the group show through.
    SIZE extent;
    GetTextExtentPoint32(dc, text.c_str(), -1, &extent);
    RECT frame = {r.left, r.top + extent.cy / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    RECT label = {r.left + 8, r.top, r.left + 8 + extent.cx + 4, r.top + extent.cy};
    FillRect(dc, &label, background);
    InflateRect(&label, -2, 0);
    DrawText(dc, text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE);
  } else {
    FillRect(dc, &r, background);
    RECT box = {r.left, r.top, r.left + 13, r.bottom};
    RECT label = {r.left + 17, r.top, r.right, r.bottom};
    if (style & BS_LEFTTEXT) {
      box = {r.right - 13, r.top, r.right, r.bottom};
      label = {r.left, r.top, r.right - 17, r.bottom};
    }
    UINT state = isRadio(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (s.check)
      state |= DFCS_CHECKED;
    if (!enabled || s.check == BST_INDETERMINATE)
      state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    DrawText(dc, text.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
      RECT extent = label;
      DrawText(dc, text.c_str(), -1, &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
      const int offset = (label.bottom - label.top - (extent.bottom - extent.top)) / 2;
      RECT focus = {extent.left - 1, label.top + offset - 1, extent.right + 1,
                    label.top + offset + extent.bottom - extent.top + 1};
      DrawFocusRect(dc, &focus);
    }
  }
  EndPaint(handle, &ps);
}

// --- Statics ---------------------------------------------------------------

struct StaticState : KyWinControlState {
  HICON icon = nullptr;
};

void paintStatic(HWND handle)
{
  PAINTSTRUCT ps;
  HBRUSH background = nullptr;
  HDC dc = beginControlPaint(handle, ps, WM_CTLCOLORSTATIC, background);
  const DWORD style = static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE));
  const DWORD type = style & SS_TYPEMASK;
  RECT r;
  GetClientRect(handle, &r);
  switch (type) {
  case SS_BLACKRECT:
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    break;
  case SS_GRAYRECT:
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    break;
  case SS_WHITERECT:
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    break;
  case SS_BLACKFRAME:
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    break;
  case SS_ETCHEDHORZ:
    DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
    break;
  case SS_ETCHEDVERT:
    DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
    break;
  case SS_ETCHEDFRAME:
    DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
    break;
  case SS_ICON:
    FillRect(dc, &r, background);
    if (HICON icon = kyWinControlState<StaticState>(handle).icon)
      DrawIcon(dc, 0, 0, icon);
    break;
  default: {
    FillRect(dc, &r, background);
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    format |= type == SS_LEFTNOWORDWRAP ? DT_SINGLELINE : DT_WORDBREAK;
    if (style & SS_NOPREFIX)
      format |= DT_NOPREFIX;
    if (style & SS_CENTERIMAGE)
      format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_ENDELLIPSIS)
      format |= DT_END_ELLIPSIS;
    else if (style & SS_PATHELLIPSIS)
      format |= DT_PATH_ELLIPSIS;
    SetTextColor(dc, GetSysColor(IsWindowEnabled(handle) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const std::string text = kyWinText(handle);
    DrawText(dc, text.c_str(), -1, &r, format);
  }
  }
  EndPaint(handle, &ps);
}

// --- Edits -----------------------------------------------------------------

struct EditState : KyWinControlState {
  std::size_t selStart = 0;
  std::size_t selEnd = 0;
  std::size_t limit = 30000;
  bool modified = false;
  int leftMargin = 0; // pixels kept free inside the frame
  int rightMargin = 0;
};

/// Replaces the selection; false (and EN_MAXTEXT) when the limit refuses it.
bool replaceSelection(HWND handle, std::string insert, bool fromUser)
{
  KyWinWindow* w = kyWinWindow(handle);
  EditState& s = kyWinControlState<EditState>(handle);
  const DWORD style = w->style;
  if (style & ES_UPPERCASE)
    std::transform(insert.begin(), insert.end(), insert.begin(),
                   [](unsigned char c) { return std::toupper(c); });
  if (style & ES_LOWERCASE)
    std::transform(insert.begin(), insert.end(), insert.begin(),
                   [](unsigned char c) { return std::tolower(c); });
  const std::size_t start = std::min(s.selStart, s.selEnd), end = std::max(s.selStart, s.selEnd);
  const std::size_t kept = w->text.size() - (end - start);
  if (kept + insert.size() > s.limit) {
    // The text is cut to what fits, and the parent hears it was too long.
    insert.resize(s.limit > kept ? s.limit - kept : 0);
    kyWinNotifyCommand(handle, EN_MAXTEXT);
    w = kyWinWindow(handle);
    if (!w || insert.empty())
      return false;
  }
  w->text.replace(start, end - start, insert);
  s.selStart = s.selEnd = start + insert.size();
  s.modified = s.modified || fromUser;
  w->needsPaint = true;
  kyWinNotifyCommand(handle, EN_UPDATE);
  kyWinNotifyCommand(handle, EN_CHANGE);
  return true;
}

void typeChar(HWND handle, char c)
{
  KyWinWindow* w = kyWinWindow(handle);
  EditState& s = kyWinControlState<EditState>(handle);
  if (w->style & ES_READONLY)
    return;
  if (c == '\b') {
    if (s.selStart == s.selEnd && s.selStart > 0)
      --s.selStart;
    if (s.selStart != s.selEnd)
      replaceSelection(handle, "", true);
    return;
  }
  if (static_cast<unsigned char>(c) < 0x20 && !(c == '\r' && (w->style & ES_MULTILINE)))
    return;
  if ((w->style & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(c)))
    return; // a number field refuses other characters
  replaceSelection(handle, c == '\r' ? std::string("\r\n") : std::string(1, c), true);
}

void paintEdit(HWND handle)
{
  PAINTSTRUCT ps;
  HBRUSH background = nullptr;
  KyWinWindow* w = kyWinWindow(handle);
  const bool readOnly = (w->style & ES_READONLY) || (w->style & WS_DISABLED);
  HDC dc =
      beginControlPaint(handle, ps, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, background);
  RECT r;
  GetClientRect(handle, &r);
  FillRect(dc, &r, background);
  w = kyWinWindow(handle);
  const EditState& s = kyWinControlState<EditState>(handle);
  std::string text = (w->style & ES_PASSWORD) ? std::string(w->text.size(), '*') : w->text;
  SetTextColor(dc, GetSysColor((w->style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  RECT area = r;
  InflateRect(&area, -1, -1);
  area.left += s.leftMargin;
  area.right -= s.rightMargin;
  const UINT align = (w->style & ES_RIGHT)    ? DT_RIGHT
                     : (w->style & ES_CENTER) ? DT_CENTER
                                              : DT_LEFT;
  const UINT lines = (w->style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  DrawText(dc, text.c_str(), -1, &area, align | lines | DT_NOPREFIX);
  if (GetFocus() == handle && !(w->style & ES_MULTILINE)) {
    // The selection shows inverted; with none, the caret is a line.
    const std::size_t a = std::min({s.selStart, s.selEnd, text.size()}),
                      b = std::min(std::max(s.selStart, s.selEnd), text.size());
    SIZE before, upto;
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(a), &before);
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(b), &upto);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    RECT sel = {area.left + before.cx, area.top, area.left + std::max(upto.cx, before.cx + 1),
                area.top + tm.tmHeight};
    InvertRect(dc, &sel);
  }
  EndPaint(handle, &ps);
}

} // namespace

LRESULT kyWinButtonProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_GETDLGCODE: {
    const DWORD type = buttonType(handle);
    if (type == BS_DEFPUSHBUTTON)
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (isRadio(type))
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return type == BS_GROUPBOX ? DLGC_STATIC : DLGC_BUTTON;
  }
  case BM_GETCHECK:
    return static_cast<LRESULT>(kyWinControlState<ButtonState>(handle).check);
  case BM_SETCHECK: {
    const DWORD type = buttonType(handle);
    const bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
    kyWinControlState<ButtonState>(handle).check =
        wParam == BST_INDETERMINATE && !threeState ? BST_CHECKED : wParam;
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  }
  case BM_GETSTATE: {
    const ButtonState& s = kyWinControlState<ButtonState>(handle);
    return static_cast<LRESULT>(s.check | (s.pushed ? BST_PUSHED : 0) |
                                (GetFocus() == handle ? BST_FOCUS : 0));
  }
  case BM_SETSTATE:
    kyWinControlState<ButtonState>(handle).pushed = wParam != 0;
    return 0;
  case BM_GETIMAGE:
    return reinterpret_cast<LRESULT>(kyWinControlState<ButtonState>(handle).image);
  case BM_SETIMAGE: {
    // The button shows, never owns, the picture; the old one goes back to the caller.
    HANDLE old = std::exchange(kyWinControlState<ButtonState>(handle).image,
                               reinterpret_cast<HANDLE>(lParam));
    InvalidateRect(handle, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
  }
  case BM_SETSTYLE: {
    const LONG style = GetWindowLong(handle, GWL_STYLE);
    SetWindowLong(handle, GWL_STYLE, static_cast<LONG>((style & ~0xFFFF) | (wParam & 0xFFFF)));
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  }
  case BM_CLICK:
    if (IsWindowEnabled(handle))
      clickButton(handle);
    return 0;
  case WM_LBUTTONDOWN:
    kyWinControlState<ButtonState>(handle).pushed = true;
    SetCapture(handle);
    if (GetFocus() != handle)
      SetFocus(handle);
    return 0;
  case WM_LBUTTONUP: {
    ButtonState& s = kyWinControlState<ButtonState>(handle);
    const bool wasPushed = std::exchange(s.pushed, false);
    if (GetCapture() == handle)
      ReleaseCapture();
    RECT r;
    GetClientRect(handle, &r);
    const POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (wasPushed && PtInRect(&r, p))
      clickButton(handle);
    return 0;
  }
  case WM_KEYDOWN:
    if (wParam == VK_SPACE) {
      kyWinControlState<ButtonState>(handle).pushed = true;
      return 0;
    }
    break;
  case WM_KEYUP:
    if (wParam == VK_SPACE && std::exchange(kyWinControlState<ButtonState>(handle).pushed, false))
      clickButton(handle);
    return 0;
  case WM_CHAR:
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    InvalidateRect(handle, nullptr, TRUE);
    return 0;
  case WM_PAINT:
    paintButton(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    break;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}

LRESULT kyWinStaticProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_GETDLGCODE:
    return DLGC_STATIC;
  case WM_NCHITTEST:
    return (GetWindowLong(handle, GWL_STYLE) & SS_NOTIFY) ? HTCLIENT : -1; // HTTRANSPARENT
  case WM_PAINT:
    paintStatic(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case STM_SETICON: {
    HICON old =
        std::exchange(kyWinControlState<StaticState>(handle).icon, reinterpret_cast<HICON>(wParam));
    InvalidateRect(handle, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
  }
  case STM_GETICON:
    return reinterpret_cast<LRESULT>(kyWinControlState<StaticState>(handle).icon);
  default:
    return DefWindowProc(handle, message, wParam, lParam);
  }
}

LRESULT kyWinEditProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_GETDLGCODE: {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    const LONG style = GetWindowLong(handle, GWL_STYLE);
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // A multi-line edit that wants Enter keeps it from the default button.
    if ((style & ES_MULTILINE) && (style & ES_WANTRETURN) && msg && msg->message == WM_KEYDOWN &&
        msg->wParam == VK_RETURN)
      code |= DLGC_WANTMESSAGE;
    return code;
  }
  case WM_SETTEXT: {
    DefWindowProc(handle, message, wParam, lParam);
    EditState& s = kyWinControlState<EditState>(handle);
    s.selStart = s.selEnd = 0;
    s.modified = false;
    kyWinNotifyCommand(handle, EN_UPDATE);
    kyWinNotifyCommand(handle, EN_CHANGE);
    return TRUE;
  }
  case WM_CHAR:
    typeChar(handle, static_cast<char>(wParam));
    return 0;
  case WM_KEYDOWN: {
    if (wParam == VK_F1) // help on the box: the default handling asks for it
      return DefWindowProc(handle, message, wParam, lParam);
    EditState& s = kyWinControlState<EditState>(handle);
    const std::size_t length = kyWinWindow(handle)->text.size();
    if (wParam == VK_DELETE && !(GetWindowLong(handle, GWL_STYLE) & ES_READONLY)) {
      if (s.selStart == s.selEnd && s.selEnd < length)
        ++s.selEnd;
      if (s.selStart != s.selEnd)
        replaceSelection(handle, "", true);
    } else if (wParam == VK_HOME || wParam == VK_END) {
      s.selStart = s.selEnd = wParam == VK_HOME ? 0 : length;
    } else if (wParam == VK_LEFT || wParam == VK_RIGHT) {
      const std::size_t caret = std::min(s.selEnd, length);
      s.selStart = s.selEnd =
          wParam == VK_LEFT ? (caret ? caret - 1 : 0) : std::min(caret + 1, length);
    }
    InvalidateRect(handle, nullptr, FALSE);
    return 0;
  }
  case EM_GETSEL: {
    const EditState& s = kyWinControlState<EditState>(handle);
    if (wParam)
      *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s.selStart);
    if (lParam)
      *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(s.selEnd);
    return MAKELONG(static_cast<WORD>(s.selStart), static_cast<WORD>(s.selEnd));
  }
  case EM_SETSEL: {
    EditState& s = kyWinControlState<EditState>(handle);
    const std::size_t length = kyWinWindow(handle)->text.size();
    // -1 as the start removes the selection; an end of -1 means the end of the text.
    const auto start = static_cast<std::intptr_t>(wParam), end = lParam;
    if (start < 0) {
      s.selStart = s.selEnd;
    } else {
      s.selStart = std::min<std::size_t>(static_cast<std::size_t>(start), length);
      s.selEnd = end < 0 ? length : std::min<std::size_t>(static_cast<std::size_t>(end), length);
    }
    InvalidateRect(handle, nullptr, FALSE);
    return 0;
  }
  case EM_REPLACESEL:
    replaceSelection(handle, lParam ? reinterpret_cast<const char*>(lParam) : "", wParam != 0);
    return 0;
  case EM_LIMITTEXT:
    kyWinControlState<EditState>(handle).limit = wParam ? wParam : 0x7FFFFFFE;
    return 0;
  case EM_GETLIMITTEXT:
    return static_cast<LRESULT>(kyWinControlState<EditState>(handle).limit);
  case EM_SETMARGINS: {
    EditState& s = kyWinControlState<EditState>(handle);
    if (wParam & EC_LEFTMARGIN)
      s.leftMargin = LOWORD(lParam);
    if (wParam & EC_RIGHTMARGIN)
      s.rightMargin = HIWORD(lParam);
    InvalidateRect(handle, nullptr, FALSE);
    return 0;
  }
  case EM_GETMARGINS: {
    const EditState& s = kyWinControlState<EditState>(handle);
    return MAKELONG(static_cast<WORD>(s.leftMargin), static_cast<WORD>(s.rightMargin));
  }
  case EM_GETMODIFY:
    return kyWinControlState<EditState>(handle).modified;
  case EM_SETMODIFY:
    kyWinControlState<EditState>(handle).modified = wParam != 0;
    return 0;
  case EM_SETREADONLY: {
    const LONG style = GetWindowLong(handle, GWL_STYLE);
    SetWindowLong(handle, GWL_STYLE,
                  wParam ? (style | ES_READONLY) : (style & ~static_cast<LONG>(ES_READONLY)));
    return TRUE;
  }
  case WM_LBUTTONDOWN:
    SetFocus(handle);
    return 0;
  case WM_SETFOCUS:
    InvalidateRect(handle, nullptr, FALSE);
    kyWinNotifyCommand(handle, EN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    InvalidateRect(handle, nullptr, FALSE);
    kyWinNotifyCommand(handle, EN_KILLFOCUS);
    return 0;
  case WM_PAINT:
    paintEdit(handle);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    return DefWindowProc(handle, message, wParam, lParam);
  }
}

void kyWinRegisterSystemClasses()
{
  struct System {
    const char* name;
    WNDPROC proc;
  };
  for (const System& c :
       {System{WC_BUTTON, kyWinButtonProc}, System{WC_STATIC, kyWinStaticProc},
        System{WC_EDIT, kyWinEditProc}, System{WC_LISTBOX, kyWinListBoxProc},
        System{WC_COMBOBOX, kyWinComboBoxProc}, System{WC_COMBOBOXEX, kyWinComboExProc},
        System{WC_HEADER, kyWinHeaderProc}, System{WC_LISTVIEW, kyWinListViewProc},
        System{WC_TREEVIEW, kyWinTreeViewProc}, System{WC_TABCONTROL, kyWinTabControlProc},
        System{TOOLTIPS_CLASS, kyWinToolTipProc}, System{PROGRESS_CLASS, kyWinProgressProc},
        System{UPDOWN_CLASS, kyWinUpDownProc}, System{WC_SCROLLBAR, kyWinScrollBarProc},
        System{STATUSCLASSNAME, kyWinStatusBarProc}, System{TOOLBARCLASSNAME, kyWinToolbarProc}}) {
    WNDCLASSEX wc;
    wc.lpfnWndProc = c.proc;
    wc.lpszClassName = c.name;
    RegisterClassEx(&wc);
  }
  kyWinRegisterDialogClass();
}
