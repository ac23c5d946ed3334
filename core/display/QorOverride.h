// QorOverride.h - the base of the implementation objects that an object's
// overrides array holds: each changes, for that one object, what would
// otherwise hold for it.
#pragma once
#include "QorImpObj.h"

/// No data of its own; filed as its implementation-object part.
class QorOverride : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorOverride)
};
