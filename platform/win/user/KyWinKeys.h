// KyWinKeys.h - virtual keys beyond the common ones: the function keys that
// open lists and menus, and the menu key.
#pragma once
#include "KyWinUserTypes.h"

inline constexpr UINT VK_APPS = 0x5D;
inline constexpr UINT VK_F4 = 0x73;
inline constexpr UINT VK_F10 = 0x79;
