// KyWinControlKit.h - what the control classes share: their per-window state,
// the notifications they send their parents, fonts, texts and small pictures.
#pragma once
#include <memory>
#include <string>

#include "KyWinImage.h"
#include "KyWinUserInternal.h"

/// The state a control keeps per window, made on first use.
template <class T> T& kyWinControlState(HWND handle)
{
  KyWinWindow* w = kyWinWindow(handle);
  if (!w->control)
    w->control = std::make_unique<T>();
  return static_cast<T&>(*w->control);
}

/// A notification by WM_COMMAND to the control's parent.
void kyWinNotifyCommand(HWND control, WORD code);
/// A notification by WM_NOTIFY to the control's parent, the header filled
/// in; the parent's answer (0 without a parent).
LRESULT kyWinNotifyParent(HWND control, UINT code, NMHDR& header);

/// A notification of nothing but its code.
LRESULT kyWinNotifyCode(HWND control, UINT code);

/// Begins a control's painting: its font selected, its client area filled
/// with a system colour and text drawn without a background.
HDC kyWinBeginControlPaint(HWND control, PAINTSTRUCT& ps, RECT& client, int color);

/// Selects the control's font into a DC (when it has one of its own).
void kyWinUseControlFont(HWND control, HDC dc);
/// The height of a line of text in the control's font.
int kyWinLineHeight(HWND control);
/// The height of a list's or tree's rows: a line of text or an image, whichever is taller.
int kyWinRowHeight(HWND control, HIMAGELIST images);

/// Copies a text into a caller's buffer of `size` chars, cut and terminated;
/// answers the chars copied.
int kyWinCopyText(const std::string& text, char* out, int size);
/// Whether `text` begins with `prefix` (or equals it, when `whole`), ignoring case.
bool kyWinTextMatches(const std::string& text, const std::string& prefix, bool whole);

enum class KyWinArrow { Up, Down, Left, Right };
/// A small solid triangle centred in a rectangle.
void kyWinDrawArrow(HDC dc, const RECT& rect, KyWinArrow arrow, COLORREF color);

/// A label's edit over `rect` of a list or tree, its text all selected and
/// focused: Enter ends the editing, Escape cancels it and losing the focus
/// ends it, each told to the owner by kyWinEndLabelMessage (wParam: cancelled).
HWND kyWinCreateLabelEdit(HWND owner, const std::string& text, const RECT& rect);
UINT kyWinEndLabelMessage();

/// Our own messages to controls with items (and what they answer):
/// check item wParam on (lParam 1) or off as a user clicks it (1 when done);
/// edit the label of item wParam as a user starts to (the edit window).
UINT kyWinCheckItemMessage();
UINT kyWinEditItemMessage();
/// Finds an item by its text (lParam) or, with a null text, by index wParam; -1 when none.
UINT kyWinFindItemMessage();
