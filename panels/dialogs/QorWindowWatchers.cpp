// QorWindowWatchers.cpp - the process-wide registry of window watchers on
// the host's window-message watch.
#include "QorWindowWatchers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "KyDbHostApplicationServices.h"
#include "KyEdWinMsg.h"

namespace {

using QorWindowWatcherMap = std::multimap<KyDbDatabase*, QorWinMessageHandler*>;

/// Exists while a watcher is registered, as the host's watch does.
std::unique_ptr<QorWindowWatcherMap>& watcherMap()
{
  static std::unique_ptr<QorWindowWatcherMap> map;
  return map;
}

QorWindowWatcherMap::iterator findWatcher(QorWindowWatcherMap& map, const QorWindowWatcher& watcher)
{
  auto [first, last] = map.equal_range(watcher.database);
  const auto it =
      std::find_if(first, last, [&](const auto& entry) { return entry.second == watcher.handler; });
  return it == last ? map.end() : it;
}

} // namespace

void qorRegisterWindowWatcher(const QorWindowWatcher& watcher)
{
  if (!watcher.database || !watcher.handler)
    return;
  auto& map = watcherMap();
  if (!map) {
    map = std::make_unique<QorWindowWatcherMap>();
    kyedRegisterWatchWinMsg(qorWindowMessageWatch);
  }
  map->emplace(watcher.database, watcher.handler);
}

void qorUnregisterWindowWatcher(const QorWindowWatcher& watcher)
{
  auto& map = watcherMap();
  if (!map)
    return; // nothing was registered: a caller's slip, not worth a crash
  if (const auto it = findWatcher(*map, watcher); it != map->end())
    map->erase(it);
  if (!map->empty())
    return;
  kyedRemoveWatchWinMsg(qorWindowMessageWatch);
  map.reset();
}

void qorWindowMessageWatch(const MSG* message)
{
  KyDbHostApplicationServices* host = hostApplicationServices();
  if (!message || !host || !watcherMap())
    return;
  KyDbDatabase* working = host->workingDatabase();
  // A copy: a handler may unregister itself, or others, as it hears the
  // message; one unregistered meanwhile hears nothing more.
  std::vector<QorWinMessageHandler*> handlers;
  auto [first, last] = watcherMap()->equal_range(working);
  for (auto it = first; it != last; ++it)
    handlers.push_back(it->second);
  for (QorWinMessageHandler* handler : handlers) {
    const auto& map = watcherMap();
    if (map && findWatcher(*map, {working, handler}) != map->end())
      handler->handleMessage(*message);
  }
}
