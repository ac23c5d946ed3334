// QorCameraRecordTest.cpp - a camera record keeps the value of its first key.
#include <gtest/gtest.h>

#include "QorCameraRecord.h"

namespace {

TEST(QorCameraRecordTest, FirstKeyMakesTheValueLaterKeysKeepIt)
{
  QorCameraRecord record;
  EXPECT_EQ(record.key(), 0);
  EXPECT_TRUE(record.id().isNull());
  EXPECT_EQ(record.value(), nullptr);
  record.setKey(5);
  ASSERT_NE(record.value(), nullptr);
  const QorCameraRecordValue* value = record.value();
  record.setKey(9);
  EXPECT_EQ(record.key(), 9);
  EXPECT_EQ(record.value(), value);
  EXPECT_EQ(record.value()->value(), 5);
}

} // namespace
