// KyWinTypes.h - the Windows data types that the family's code stores and
// passes around: fixed-width integers and window geometry.
#pragma once
#include <cstdint>

using BYTE = std::uint8_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;

/// A point in screen coordinates.
struct POINT {
  LONG x = 0;
  LONG y = 0;
};

/// A rectangle by its edges; right and bottom lie just outside it.
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

/// Where a top-level window lies when shown normally, minimized and maximized.
struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
