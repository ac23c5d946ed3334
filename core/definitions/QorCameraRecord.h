// QorCameraRecord.h - a camera's keyed record with the value it owns.
#pragma once
#include <cstdint>
#include <memory>

#include "KyDbObjectId.h"

/// The value a camera record owns: a number fixed when it is made.
class QorCameraRecordValue {
public:
  explicit QorCameraRecordValue(std::int32_t number) : mNumber(number) {}
  std::int32_t value() const { return mNumber; }

private:
  std::int32_t mNumber;
};

/// A key with an object id and, once keyed, a value holding the first key.
class QorCameraRecord {
public:
  std::int32_t key() const { return mKey; }
  KyDbObjectId id() const { return mId; }
  /// Null until the first key is set; the record keeps ownership.
  QorCameraRecordValue* value() const { return mValue.get(); }
  /// Stores the key; the first one also makes the value, later ones leave it.
  void setKey(std::int32_t key);

private:
  std::int32_t mKey = 0;
  KyDbObjectId mId;
  std::unique_ptr<QorCameraRecordValue> mValue;
};
