// QorDispRepTData.h - what a display representation keeps about the one
// object it is drawing; representations derive their own from it.
#pragma once
#include <cstdint>

#include "KyRxObject.h"

class QorDispRepTData : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTData)

  /// How many mask clip profiles `beginDraw` pushed for the object.
  std::int32_t maskClipCount = 0;
};
