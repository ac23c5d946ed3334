// QorObjRelGraph.cpp - the relation graph's class records.
#include "QorObjRelGraph.h"

#include "KyRxClass.h"

void QorObjRelGraph::getObjectsOfClass(const KyRxClass* cls, KyDbObjectIdArray& ids,
                                       bool exact) const
{
  if (!cls)
    return;
  for (const auto& [name, objects] : mObjectsByClass) {
    const KyRxClass* recorded = kyrxFindClass(name);
    const bool matches = exact ? name == cls->name() : recorded && recorded->isDerivedFrom(cls);
    if (matches)
      ids.insert(ids.end(), objects.begin(), objects.end());
  }
}
