// KyDbHighlight.cpp - the host's record of what its views show highlighted.
#include "KyDbHighlight.h"

#include <algorithm>

namespace {

std::vector<KyDbObjectIdArray>& highlighted()
{
  static std::vector<KyDbObjectIdArray> paths;
  return paths;
}

/// The ids that name what is highlighted; empty for a path that doesn't
/// start at the entity.
KyDbObjectIdArray idsOf(const KyDbEntity& entity, const KyDbFullSubentPath& path)
{
  if (path.objectIds.empty())
    return {entity.objectId()};
  if (path.objectIds.front() != entity.objectId())
    return {};
  return path.objectIds;
}

} // namespace

Kymo::ErrorStatus kydbHighlight(const KyDbEntity& entity, const KyDbFullSubentPath& path, bool)
{
  const KyDbObjectIdArray ids = idsOf(entity, path);
  if (ids.empty() || ids.front().isNull())
    return Kymo::eInvalidInput;
  if (std::ranges::find(highlighted(), ids) == highlighted().end())
    highlighted().push_back(ids);
  return Kymo::eOk;
}

Kymo::ErrorStatus kydbUnhighlight(const KyDbEntity& entity, const KyDbFullSubentPath& path, bool)
{
  const KyDbObjectIdArray ids = idsOf(entity, path);
  if (ids.empty())
    return Kymo::eInvalidInput;
  std::erase(highlighted(), ids);
  return Kymo::eOk;
}

const std::vector<KyDbObjectIdArray>& kydbHighlightedPaths()
{
  return highlighted();
}
