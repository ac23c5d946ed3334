// KyWinPaint.h - painting windows: invalid areas, paint and window device
// contexts, and pictures of a window with its frame and children.
#pragma once
#include <string>

#include "KyWinUser.h"

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL UpdateWindow(HWND window);
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
/// Invalidates (and erases) the window and paints it at once, whatever the flags.
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
/// A DC on the window's client area; give it back with ReleaseDC.
HDC GetDC(HWND window);
/// A DC on the whole window, frame included.
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

/// Paints a top-level window, its frame and every visible child into a PNG
/// file the size of the window; false with `error` when the window is stale
/// or the file can't be written.
bool kyWinSnapshot(HWND window, const std::string& file, std::string& error);
