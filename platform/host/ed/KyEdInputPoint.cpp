// KyEdInputPoint.cpp - a document's input-point manager.
#include "KyEdInputPoint.h"

#include "KyApDocManager.h"

KYRX_DEFINE_MEMBERS(KyEdInputPointFilter, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyEdInputPointMonitor, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyEdInputContextReactor, KyRxObject, 0, nullptr)

namespace {

template <typename T> Kymo::ErrorStatus addOnce(std::vector<T*>& list, T* item)
{
  if (!item)
    return Kymo::eInvalidInput;
  if (std::ranges::find(list, item) == list.end())
    list.push_back(item);
  return Kymo::eOk;
}

template <typename T> Kymo::ErrorStatus removeFrom(std::vector<T*>& list, T* item)
{
  return std::erase(list, item) > 0 ? Kymo::eOk : Kymo::eKeyNotFound;
}

} // namespace

Kymo::ErrorStatus KyEdInputPointManager::registerPointFilter(KyEdInputPointFilter* filter)
{
  return addOnce(mFilters, filter);
}

Kymo::ErrorStatus KyEdInputPointManager::revokePointFilter(KyEdInputPointFilter* filter)
{
  return removeFrom(mFilters, filter);
}

Kymo::ErrorStatus KyEdInputPointManager::addPointMonitor(KyEdInputPointMonitor* monitor)
{
  return addOnce(mMonitors, monitor);
}

Kymo::ErrorStatus KyEdInputPointManager::removePointMonitor(KyEdInputPointMonitor* monitor)
{
  return removeFrom(mMonitors, monitor);
}

Kymo::ErrorStatus KyEdInputPointManager::addInputContextReactor(KyEdInputContextReactor* reactor)
{
  return addOnce(mContextReactors, reactor);
}

Kymo::ErrorStatus KyEdInputPointManager::removeInputContextReactor(KyEdInputContextReactor* reactor)
{
  return removeFrom(mContextReactors, reactor);
}

KyGePoint3d KyEdInputPointManager::processInputPoint(const KyGePoint3d& raw,
                                                     const KyGePoint3d& lastPoint, int history,
                                                     std::string& tooltip)
{
  KyEdInputPoint input{mDocument, true, history, lastPoint, raw, raw, {}};
  // Copies: a filter or monitor may revoke itself while it is told.
  for (KyEdInputPointFilter* filter : std::vector(mFilters)) {
    bool changed = false;
    KyGePoint3d moved = input.computedPoint;
    if (filter->processInputPoint(changed, moved, input) == 0 && changed)
      input.computedPoint = moved;
  }
  for (KyEdInputPointMonitor* monitor : std::vector(mMonitors)) {
    bool append = false;
    std::string more;
    if (monitor->monitorInputPoint(append, more, input) == 0 && append)
      input.tooltip += more;
  }
  tooltip = input.tooltip;
  return input.computedPoint;
}

KyEdInputPointManager* kyedCurrentInputPoints()
{
  return kyDocManagerPtr()->inputPointManager();
}
