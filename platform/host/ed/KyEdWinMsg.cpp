// KyEdWinMsg.cpp - the watch and filter lists on the window system's hook.
#include "KyEdWinMsg.h"

#include <algorithm>
#include <vector>

#include "KyWinMessageHook.h"

namespace {

struct KyEdWinMsgLists {
  std::vector<KyEdFilterWinMsgFn> filters;
  std::vector<KyEdWatchWinMsgFn> watches;
};

KyEdWinMsgLists& winMsgLists()
{
  static KyEdWinMsgLists lists;
  return lists;
}

template <typename Fn> bool isListed(const std::vector<Fn>& list, Fn fn)
{
  return std::find(list.begin(), list.end(), fn) != list.end();
}

bool onWindowMessage(MSG* message)
{
  // Copies: a function may register or remove others while it runs; one
  // removed meanwhile is not called any more.
  const KyEdWinMsgLists now = winMsgLists();
  for (KyEdFilterWinMsgFn filter : now.filters)
    if (isListed(winMsgLists().filters, filter) && filter(message))
      return true;
  for (KyEdWatchWinMsgFn watch : now.watches)
    if (isListed(winMsgLists().watches, watch))
      watch(message);
  return false;
}

/// The hook is on the window system only while someone listens.
void updateHook()
{
  const KyEdWinMsgLists& lists = winMsgLists();
  kyWinSetMessageHook(lists.filters.empty() && lists.watches.empty() ? nullptr : onWindowMessage);
}

template <typename Fn> bool addTo(std::vector<Fn>& list, Fn fn)
{
  if (!fn || isListed(list, fn))
    return false;
  list.push_back(fn);
  updateHook();
  return true;
}

template <typename Fn> bool removeFrom(std::vector<Fn>& list, Fn fn)
{
  const auto it = std::find(list.begin(), list.end(), fn);
  if (!fn || it == list.end())
    return false;
  list.erase(it);
  updateHook();
  return true;
}

} // namespace

bool kyedRegisterWatchWinMsg(KyEdWatchWinMsgFn watch)
{
  return addTo(winMsgLists().watches, watch);
}

bool kyedRemoveWatchWinMsg(KyEdWatchWinMsgFn watch)
{
  return removeFrom(winMsgLists().watches, watch);
}

bool kyedRegisterFilterWinMsg(KyEdFilterWinMsgFn filter)
{
  return addTo(winMsgLists().filters, filter);
}

bool kyedRemoveFilterWinMsg(KyEdFilterWinMsgFn filter)
{
  return removeFrom(winMsgLists().filters, filter);
}
