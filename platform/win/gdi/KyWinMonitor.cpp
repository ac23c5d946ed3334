// KyWinMonitor.cpp - the monitor layout and the queries over it.
#include "KyWinMonitor.h"

#include <algorithm>

#include "KyWinGdi.h"

namespace {

// Answers which monitor lies at a point or under a rectangle from one process-wide list, held by
// layout(). A handle is only a place in that list, so after kyWinSetMonitors an old handle means
// whatever now stands at its place, or nothing. The list is never empty: an empty one is replaced
// by the default, and the queries rely on this when they take the first entry as the primary
// monitor.
constexpr int kTaskbarHeight = 30;

std::vector<KyWinMonitorLayout> defaultLayout()
{
  return {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024 - kTaskbarHeight}}};
}

std::vector<KyWinMonitorLayout>& layout()
{
  static std::vector<KyWinMonitorLayout> monitors = defaultLayout();
  return monitors;
}

/// Handles are the monitor's place in the layout plus one.
HMONITOR handleOf(std::size_t index)
{
  return reinterpret_cast<HMONITOR>(index + 1);
}

const KyWinMonitorLayout* monitorOf(HMONITOR handle)
{
  const auto index = reinterpret_cast<std::uintptr_t>(handle);
  // With two monitors, handles 1 and 2 are valid while null and 3 give null. The pointer holds
  // until the layout is replaced.
  return index >= 1 && index <= layout().size() ? &layout()[index - 1] : nullptr;
}

LONG distance(LONG value, LONG low, LONG high)
{
  // The range is half-open, as in a RECT: for 0 to 1280, -5 gives 5, 1279 gives 0 and 1280 gives
  // 1.
  return value < low ? low - value : value >= high ? value - high + 1 : 0;
}

/// The monitor nearest to a point, or the fallback the flags ask for when none holds it.
HMONITOR fallback(POINT point, DWORD flags)
{
  if (flags == MONITOR_DEFAULTTOPRIMARY)
    return handleOf(0);
  if (flags != MONITOR_DEFAULTTONEAREST)
    return nullptr;
  std::size_t nearest = 0;
  long long best = -1;
  for (std::size_t i = 0; i < layout().size(); ++i) {
    const RECT& r = layout()[i].monitor;
    const long long dx = distance(point.x, r.left, r.right);
    const long long dy = distance(point.y, r.top, r.bottom);
    // The strict comparison leaves a tie with the earlier monitor; -1 marks that none is measured
    // yet.
    if (best < 0 || dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = i;
    }
  }
  return handleOf(nearest);
}

} // namespace

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
  for (std::size_t i = 0; i < layout().size(); ++i)
    if (PtInRect(&layout()[i].monitor, point))
      return handleOf(i);
  return fallback(point, flags);
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags)
{
  if (!rect)
    return nullptr;
  std::size_t most = 0;
  long long area = 0;
  for (std::size_t i = 0; i < layout().size(); ++i) {
    RECT overlap;
    if (!IntersectRect(&overlap, rect, &layout()[i].monitor))
      continue;
    const long long a =
        static_cast<long long>(overlap.right - overlap.left) * (overlap.bottom - overlap.top);
    if (a > area) {
      area = a;
      most = i;
    }
  }
  if (area > 0)
    return handleOf(most);
  // No monitor shares any area with the rectangle, so its centre decides.
  return fallback({(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2}, flags);
}

BOOL GetMonitorInfoA(HMONITOR handle, MONITORINFO* info)
{
  const KyWinMonitorLayout* monitor = monitorOf(handle);
  // The caller must have set cbSize.
  if (!monitor || !info || info->cbSize != sizeof(MONITORINFO))
    return FALSE;
  info->rcMonitor = monitor->monitor;
  info->rcWork = monitor->work;
  info->dwFlags = monitor == &layout().front() ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT, void* out, UINT)
{
  if (action != SPI_GETWORKAREA || !out)
    return FALSE;
  *static_cast<RECT*>(out) = layout().front().work;
  return TRUE;
}

void kyWinSetMonitors(std::vector<KyWinMonitorLayout> monitors)
{
  layout() = monitors.empty() ? defaultLayout() : std::move(monitors);
}

const std::vector<KyWinMonitorLayout>& kyWinMonitors()
{
  return layout();
}
