// QorElementsOfStyle.h - every element of one style, in any block of the
// style's drawing, open for write: what a style's sheet updates once OK
// changed the style.
#pragma once
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"

/// `act(element)` on each `Element` whose style is `styleId`; an element
/// that can't be opened for write is skipped.
template <class Element, class Act> void qorForEachElementOfStyle(KyDbObjectId styleId, Act act)
{
  KyDbDatabase* database = styleId.database();
  if (!database)
    return;
  KyDbOpenGuard<KyDbSymbolTable> blocks(database->blockTableId(), KyDbOpenMode::eForRead);
  if (!blocks)
    return;
  for (KyDbIdIterator block = blocks->newIterator(); !block.done(); block.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> record(block.objectId(), KyDbOpenMode::eForRead);
    if (!record)
      continue;
    for (KyDbIdIterator entity = record->newIterator(); !entity.done(); entity.step()) {
      KyDbOpenGuard<Element> element(entity.objectId(), KyDbOpenMode::eForRead);
      if (element && element->styleId() == styleId && element->upgradeOpen() == Kymo::eOk)
        act(*element);
    }
  }
}
