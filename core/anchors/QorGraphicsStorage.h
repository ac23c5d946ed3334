// QorGraphicsStorage.h - stored-graphics element: a body computed once and
// kept for drawing, shared through the body cache.
#pragma once
#include "KyRxObject.h"

/// Base of stored bodies. `clone` gives a new, unattached copy (null when the
/// body can't be copied); deleting a body frees everything it owns.
class QorGraphicsStorage : public KyRxObject {
public:
  ~QorGraphicsStorage() override = default;
};
