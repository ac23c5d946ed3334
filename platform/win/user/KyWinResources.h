// KyWinResources.h - pictures and toolbar layouts of resource modules by id:
// bitmaps, icons and cursors are PNG files "<id>.png" in the module's folder,
// toolbar layouts "<id>.toolbar" texts.
#pragma once
#include <vector>

#include "KyWinImage.h"
#include "KyWinUser.h"

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;

/// A bitmap (HBITMAP), icon or cursor (HICON) of a module; null with a
/// message on stderr when the module lacks it or its file is no PNG.
HANDLE LoadImage(HINSTANCE module, const char* name, UINT type, int cx, int cy, UINT flags);
HBITMAP LoadBitmap(HINSTANCE module, const char* name);
HICON LoadIcon(HINSTANCE module, const char* name);
/// With no module, the system's cursors by their IDC_ number: shared for the
/// life of the process (never destroyed); a headless screen shows none, so
/// they are blank pictures with their hot spot.
HCURSOR LoadCursor(HINSTANCE module, const char* name);
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);
inline const char* const IDC_IBEAM = reinterpret_cast<const char*>(32513);
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(32514);
inline const char* const IDC_SIZEWE = reinterpret_cast<const char*>(32644);
inline const char* const IDC_HAND = reinterpret_cast<const char*>(32649);

/// A toolbar layout: the size of a button's picture and the buttons'
/// commands in order, 0 for a separator.
struct KyWinToolbarLayout {
  int width = 0, height = 0;
  std::vector<UINT> commands;
};
/// False with a message on stderr when the module lacks the layout or it is
/// damaged; `out` is then left as it was.
bool kyWinLoadToolbar(HINSTANCE module, int id, KyWinToolbarLayout& out);

/// The cursor shown now; the previous one is answered.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
