// QorClassificationFilter.h - keeps the objects whose style carries one of
// a list of classifications.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

/// Removes, last to first, every object of `ids` whose style carries none of
/// `classifications`; with `stopAtFirst` it stops after the first removal.
Kymo::ErrorStatus qorFilterByClassifications(std::vector<KyDbObjectId>& ids,
                                             const std::vector<KyDbObjectId>& classifications,
                                             bool stopAtFirst);
/// True when the object's style carries one of the classifications.
bool qorIsClassifiedBy(KyDbObjectId id, const std::vector<KyDbObjectId>& classifications);
