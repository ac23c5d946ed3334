// QorHighlightedPathList.cpp - highlighting the entries of an entity-path list.
#include "QorHighlightedPathList.h"

#include "KyDbHighlight.h"

QorHighlightedPathList::~QorHighlightedPathList()
{
  setHighlight(false);
}

void QorHighlightedPathList::setHighlight(bool on) const
{
  for (int i = 0; i < count(); ++i) {
    const KyDbObjectId entity = idAt(i);
    if (entity.isNull())
      continue;
    // The outermost reference is asked to highlight the whole path through it.
    KyDbFullSubentPath path;
    path.objectIds = pathAt(i);
    if (!path.objectIds.empty())
      path.objectIds.push_back(entity);
    KyDbOpenGuard<KyDbEntity> first(path.objectIds.empty() ? entity : path.objectIds.front(),
                                    KyDbOpenMode::eForRead);
    if (!first)
      continue;
    if (on)
      kydbHighlight(*first.get(), path, true);
    else
      kydbUnhighlight(*first.get(), path, true);
  }
}
