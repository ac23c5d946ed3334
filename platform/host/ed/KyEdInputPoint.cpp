// KyEdInputPoint.cpp - a document's input-point manager.
#include "KyEdInputPoint.h"

#include "KyApDocManager.h"

// Keeps the lists of filters, monitors and reactors for one document and runs input points and
// selection changes through them. The lists hold bare pointers in the order of registration, and
// the two helpers below give them one rule for duplicates and for missing entries. A point goes
// through the filters, each starting from the result of the one before, and the monitors then see
// the final point. A selection change is put to the selection filters through one shared service
// object, whose marks decide what passes.
KYRX_DEFINE_MEMBERS(KyEdInputPointFilter, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyEdInputPointMonitor, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyEdInputContextReactor, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyEdSSGetFilter, KyEdInputContextReactor, 0, nullptr)

namespace {

// Adding an item already listed answers eOk and leaves its place in the order unchanged; null is
// refused, so the loops over these lists call through entries without a check.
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

Kymo::ErrorStatus KyEdSelectionSetService::remove(int index)
{
  // The sign is tested first, because a negative index cast to `std::size_t` would become a huge
  // number.
  if (index < 0 || std::size_t(index) >= mKept.size())
    return Kymo::eInvalidIndex;
  // Only ever clears the mark, so once one filter refuses an entity, no later filter can let it
  // back in.
  mKept[index] = false;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyEdInputPointManager::addSSgetFilterInputContextReactor(KyEdSSGetFilter* filter)
{
  if (const Kymo::ErrorStatus es = addOnce(mSelectionFilters, filter); es != Kymo::eOk)
    return es;
  // The template argument is spelled out because the list holds base pointers and `filter` is a
  // derived one, so deduction would find two types for `T`.
  return addOnce<KyEdInputContextReactor>(mContextReactors, filter);
}

Kymo::ErrorStatus
KyEdInputPointManager::removeSSgetFilterInputContextReactor(KyEdSSGetFilter* filter)
{
  removeFrom<KyEdInputContextReactor>(mContextReactors, filter);
  return removeFrom(mSelectionFilters, filter);
}

Kymo::ErrorStatus KyEdSelectionSetService::ssNameX(int index, Names& names) const
{
  // A service built from a count alone has no names, so here every index answers eInvalidIndex,
  // although `remove` accepts those below the count.
  if (index < 0 || std::size_t(index) >= mChanging.size())
    return Kymo::eInvalidIndex;
  names = mChanging[index];
  return Kymo::eOk;
}

std::vector<std::size_t> KyEdInputPointManager::filterNestedSelection(
    bool adding, int ssgetFlags, const std::vector<KyEdSelectionSetService::Names>& selected,
    const std::vector<KyEdSelectionSetService::Names>& changing)
{
  const auto entities = [](const std::vector<KyEdSelectionSetService::Names>& all) {
    std::vector<KyDbObjectId> ids;
    // An entry without names still yields a null id, which keeps the ids at the same indices as
    // `changing`.
    for (const KyEdSelectionSetService::Names& names : all)
      ids.push_back(names.empty() ? KyDbObjectId() : names.front());
    return ids;
  };
  std::vector<std::size_t> passed;
  if (mSelectionFilters.empty()) {
    for (std::size_t i = 0; i < changing.size(); ++i)
      passed.push_back(i);
    return passed;
  }
  const std::vector<KyDbObjectId> changingIds = entities(changing);
  const std::vector<KyDbObjectId> selectedIds = entities(selected);
  KyEdSelectionSetService service(changing, selected);
  // Every filter gets the same service and the full id lists, so refusals add up while the indices
  // stay fixed.
  for (KyEdSSGetFilter* filter : std::vector(mSelectionFilters))
    if (adding)
      filter->ssgetAddFilter(ssgetFlags, service, selectedIds, changingIds);
    else
      filter->ssgetRemoveFilter(ssgetFlags, service, selectedIds, changingIds);
  std::vector<KyDbObjectId> refused;
  // With three entities and index 1 refused, `passed` becomes {0, 2} and `refused` holds the id of
  // entity 1.
  for (std::size_t i = 0; i < changing.size(); ++i)
    if (service.kept(i))
      passed.push_back(i);
    else
      refused.push_back(changingIds[i]);
  // All filters hear of the refused entities, not just the one that refused them.
  if (!refused.empty()) {
    for (KyEdSSGetFilter* filter : std::vector(mSelectionFilters)) {
      if (adding)
        filter->ssgetAddFailed(ssgetFlags, refused);
      else
        filter->ssgetRemoveFailed(ssgetFlags, refused);
    }
  }
  return passed;
}

std::vector<KyDbObjectId>
KyEdInputPointManager::filterSelection(bool adding, int ssgetFlags,
                                       const std::vector<KyDbObjectId>& selected,
                                       const std::vector<KyDbObjectId>& changing)
{
  // With nothing changing, the filters aren't called at all, whereas `filterNestedSelection` would
  // still call them with empty lists.
  if (mSelectionFilters.empty() || changing.empty())
    return changing;
  const auto named = [](const std::vector<KyDbObjectId>& ids) {
    std::vector<KyEdSelectionSetService::Names> all;
    for (KyDbObjectId id : ids)
      all.push_back({id});
    return all;
  };
  std::vector<KyDbObjectId> passed;
  // Working by index lets an id that occurs twice in `changing` be passed once and refused once.
  for (std::size_t i : filterNestedSelection(adding, ssgetFlags, named(selected), named(changing)))
    passed.push_back(changing[i]);
  return passed;
}

KyGePoint3d KyEdInputPointManager::processInputPoint(const KyGePoint3d& raw,
                                                     const KyGePoint3d& lastPoint, int history,
                                                     std::string& tooltip)
{
  KyEdInputPoint input{mDocument, true, history, lastPoint, raw, raw, {}};
  // Copies: a filter or monitor may revoke itself while it is told.
  for (KyEdInputPointFilter* filter : std::vector(mFilters)) {
    // A move counts only when the filter answers 0 and also sets `changed`. If the first filter
    // moves (1,2,0) to (1,0,0), the second sees (1,0,0) as `computedPoint` and still (1,2,0) as
    // `rawPoint`.
    bool changed = false;
    KyGePoint3d moved = input.computedPoint;
    if (filter->processInputPoint(changed, moved, input) == 0 && changed)
      input.computedPoint = moved;
  }
  for (KyEdInputPointMonitor* monitor : std::vector(mMonitors)) {
    bool append = false;
    std::string more;
    // Texts are joined without a separator, so a monitor that wants its own line must bring the
    // line break.
    if (monitor->monitorInputPoint(append, more, input) == 0 && append)
      input.tooltip += more;
  }
  tooltip = input.tooltip;
  return input.computedPoint;
}

void KyEdInputPointManager::drawMonitors(KyGiViewportDraw& draw, const KyGePoint3d& point)
{
  // Filters aren't run here, so raw, last and computed point are all `point`; the non-null draw
  // context tells a monitor that it may draw.
  KyEdInputPoint input{mDocument, true, kKyEdDragged, point, point, point, {}, &draw};
  for (KyEdInputPointMonitor* monitor : std::vector(mMonitors)) {
    bool append = false;
    std::string more;
    monitor->monitorInputPoint(append, more, input);
  }
}

KyEdInputPointManager* kyedCurrentInputPoints()
{
  return kyDocManagerPtr()->inputPointManager();
}
