// KyDbHighlight.h - entities shown highlighted in the views: on their own,
// or nested in block references through a full sub-entity path.
#pragma once
#include <vector>

#include "KyDbEntity.h"

/// Highlights the entity, or with a path (whose first id must be this
/// entity's, else eInvalidInput) what the path leads to through it.
/// Highlighting what is highlighted already changes nothing.
Kymo::ErrorStatus kydbHighlight(const KyDbEntity& entity, const KyDbFullSubentPath& path = {},
                                bool highlightAll = false);
/// Undoes `kydbHighlight` for the same entity and path; eOk when it wasn't highlighted.
Kymo::ErrorStatus kydbUnhighlight(const KyDbEntity& entity, const KyDbFullSubentPath& path = {},
                                  bool highlightAll = false);
/// What is highlighted now, each as its ids from the outermost block
/// reference down (an entity on its own: its id alone), oldest first.
const std::vector<KyDbObjectIdArray>& kydbHighlightedPaths();
