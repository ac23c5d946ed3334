// QorCameraRecord.cpp - keyed camera records.
#include "QorCameraRecord.h"

void QorCameraRecord::setKey(std::int32_t key)
{
  mKey = key;
  if (!mValue)
    mValue = std::make_unique<QorCameraRecordValue>(key);
}
