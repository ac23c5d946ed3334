// KyGsViews.cpp - the graphics views of the host's one user-interface thread.
#include "KyGsViews.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "KyGsManager.h"

namespace {
// The table that the viewport functions below share, directly or through kygsGetGsView. It is
// built on first use, so a call during static initialization finds it ready; it has no lock.
std::map<int, std::unique_ptr<KyGsView>>& views()
{
  static std::map<int, std::unique_ptr<KyGsView>> byViewport;
  return byViewport;
}

} // namespace

// The table owns the view, so the caller must not delete it. The pointer stays valid while other
// viewports are added and ends with kygsRemoveView.
KyGsView* kygsGetGsView(int viewportNumber, bool create)
{
  auto& all = views();
  if (const auto found = all.find(viewportNumber); found != all.end())
    return found->second.get();
  if (!create)
    return nullptr;
  return (all[viewportNumber] = std::make_unique<KyGsView>()).get();
}

bool kygsGetViewParameters(int viewportNumber, KyGsView* view)
{
  const KyGsView* from = kygsGetGsView(viewportNumber);
  if (!from || !view)
    return false;
  view->takeParameters(*from);
  return true;
}

bool kygsSetViewParameters(int viewportNumber, const KyGsView* view, bool, bool)
{
  if (!view)
    return false;
  // With create set the result is never null, so it is used unchecked.
  kygsGetGsView(viewportNumber, true)->takeParameters(*view);
  return true;
}

void kygsSetViewRenderMode(int viewportNumber, KyGsRenderMode mode)
{
  kygsGetGsView(viewportNumber, true)->setMode(mode);
}

std::optional<KyGsRenderMode> kygsViewRenderMode(int viewportNumber)
{
  if (const KyGsView* view = kygsGetGsView(viewportNumber))
    return view->mode();
  return std::nullopt;
}

void kygsRemoveView(int viewportNumber)
{
  views().erase(viewportNumber);
}

bool KyGs2DViewLimitManager::testView(const KyGePoint3d& target, double height) const
{
  const double reach = target.asVector().length();
  if (!std::isfinite(reach) || !std::isfinite(height) || !(height > 0.0))
    return false;
  // The smallest height grows with the distance: a target 5,000,000 units out needs at least 0.5
  // (1e-7 * 5,000,000). Within 1 unit of the origin the max holds the limit at 1e-7.
  return reach <= kLargestField && height <= kLargestField &&
         height >= kSmallestField * std::max(1.0, reach);
}

KyGs2DViewLimitManager* kygsCreate2DViewLimitManager(int viewportNumber)
{
  return new KyGs2DViewLimitManager(viewportNumber);
}

void kygsDestroy2DViewLimitManager(KyGs2DViewLimitManager* manager)
{
  delete manager;
}
