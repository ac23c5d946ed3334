// KyGsViews.cpp - the graphics views of the host's one user-interface thread.
#include "KyGsViews.h"

#include <map>

namespace {
std::map<int, KyGsRenderMode>& views()
{
  static std::map<int, KyGsRenderMode> modes;
  return modes;
}
} // namespace

void kygsSetViewRenderMode(int viewportNumber, KyGsRenderMode mode)
{
  views()[viewportNumber] = mode;
}

std::optional<KyGsRenderMode> kygsViewRenderMode(int viewportNumber)
{
  const auto found = views().find(viewportNumber);
  if (found == views().end())
    return std::nullopt;
  return found->second;
}

void kygsRemoveView(int viewportNumber)
{
  views().erase(viewportNumber);
}
