// KyWinMonitor.h - the screen's monitors: their rectangles and working
// areas, the virtual screen around them, and which monitor lies at a point
// or under a rectangle. One 1280 x 1024 monitor with a taskbar along its
// bottom until the machine's layout is set.
#pragma once
#include <vector>

#include "KyWinGdiTypes.h"

using HMONITOR = struct KyWinMonitorHandle*;

inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
inline constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
  DWORD cbSize = sizeof(MONITORINFO);
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags = 0;
};
static_assert(sizeof(MONITORINFO) == 40);

HMONITOR MonitorFromPoint(POINT point, DWORD flags);
/// The monitor the rectangle overlaps most.
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
/// False for an unknown monitor or a structure of another size.
BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info);

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
/// Answers SPI_GETWORKAREA only: the primary monitor's working area into a RECT.
BOOL SystemParametersInfoA(UINT action, UINT param, void* out, UINT winIni);

/// A monitor of the machine's layout; the first is the primary one, at the
/// origin of the screen coordinates.
struct KyWinMonitorLayout {
  RECT monitor;
  RECT work;
};
/// Sets the machine's monitors (an empty list brings back the one default monitor).
void kyWinSetMonitors(std::vector<KyWinMonitorLayout> monitors);
const std::vector<KyWinMonitorLayout>& kyWinMonitors();
