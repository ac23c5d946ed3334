// KyWinMouse.h - the middle mouse button's messages and key-state flag, and
// the cross-hair system cursor.
#pragma once
#include "KyWinUserTypes.h"

inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr WPARAM MK_MBUTTON = 0x0010;
inline const char* const IDC_CROSS = reinterpret_cast<const char*>(32515);
