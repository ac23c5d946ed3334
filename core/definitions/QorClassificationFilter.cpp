// QorClassificationFilter.cpp - an object's classifications are those of its style.
#include "QorClassificationFilter.h"

#include <algorithm>

#include "QorDbDictRecord.h"
#include "QorDbEntity.h"
#include "QorImpDictRecord.h"

bool qorIsClassifiedBy(KyDbObjectId id, const std::vector<KyDbObjectId>& classifications)
{
  KyDbObjectId styleId;
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity || entity->styleId(styleId) != Kymo::eOk || styleId.isNull())
      return false;
  }
  KyDbOpenGuard<QorDbDictRecord> style(styleId, KyDbOpenMode::eForRead);
  const QorImpDictRecord* record = style ? style->recordImp() : nullptr;
  return record && std::ranges::any_of(classifications, [record](KyDbObjectId classification) {
           return record->hasClassificationId(classification);
         });
}

Kymo::ErrorStatus qorFilterByClassifications(std::vector<KyDbObjectId>& ids,
                                             const std::vector<KyDbObjectId>& classifications,
                                             bool stopAtFirst)
{
  for (std::size_t i = ids.size(); i-- > 0;) {
    if (qorIsClassifiedBy(ids[i], classifications))
      continue;
    ids.erase(ids.begin() + std::ptrdiff_t(i));
    if (stopAtFirst)
      break;
  }
  return Kymo::eOk;
}
