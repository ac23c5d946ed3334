// KyWinIcons.h - a window's own icons, big (caption, task list) and small,
// kept by the default window procedure.
#pragma once
#include "KyWinUserTypes.h"

inline constexpr UINT WM_GETICON = 0x007F;
/// lParam the icon; the icon held before comes back.
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;
