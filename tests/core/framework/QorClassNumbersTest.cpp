// QorClassNumbersTest.cpp - the two-way table of class numbers.
#include <gtest/gtest.h>

#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxService.h"
#include "QorClassNumbers.h"

namespace {

// Checks the table that pairs class descriptors with 16-bit numbers, filled by
// qorRegisterClassNumber and read from either side by qorClassNumber and qorClassForNumber. Tests
// run between a table reference taken in SetUp and the matching release in TearDown. Before that
// release TearDown unregisters both descriptors the tests use, so an entry left by a test that
// stopped at a failed ASSERT does not reach the next one.
class QorClassNumbersTest : public ::testing::Test {
protected:
  void SetUp() override { qorAddClassNumberTableRef(); }
  void TearDown() override
  {
    // The status is ignored on purpose: a test may have unregistered the class itself, and the
    // answer is then eKeyNotFound.
    qorUnregisterClassNumber(KyRxService::desc());
    qorUnregisterClassNumber(KyRxDictionary::desc());
    qorReleaseClassNumberTableRef();
  }
};

TEST_F(QorClassNumbersTest, LooksUpBothWays)
{
  ASSERT_EQ(qorRegisterClassNumber(KyRxService::desc(), 4000), Kymo::eOk);
  std::uint16_t number = 0;
  EXPECT_EQ(qorClassNumber(KyRxService::desc(), number), Kymo::eOk);
  EXPECT_EQ(number, 4000);
  const KyRxClass* cls = nullptr;
  EXPECT_EQ(qorClassForNumber(4000, cls), Kymo::eOk);
  EXPECT_EQ(cls, KyRxService::desc());
  EXPECT_EQ(qorUnregisterClassNumber(KyRxService::desc()), Kymo::eOk);
  EXPECT_EQ(qorClassForNumber(4000, cls), Kymo::eKeyNotFound);
  EXPECT_EQ(qorUnregisterClassNumber(KyRxService::desc()), Kymo::eKeyNotFound);
}

TEST_F(QorClassNumbersTest, UnassignedAndNullAnswerTheirStatuses)
{
  const KyRxClass* cls = nullptr;
  EXPECT_EQ(qorClassForNumber(58, cls), Kymo::eKeyNotFound);
  std::uint16_t number = 0;
  // KyRxKernel is not registered by these tests. A class without a number answers eKeyNotFound,
  // while a null class is eInvalidInput.
  EXPECT_EQ(qorClassNumber(KyRxKernel::desc(), number), Kymo::eKeyNotFound);
  EXPECT_EQ(qorClassNumber(nullptr, number), Kymo::eInvalidInput);
}

TEST_F(QorClassNumbersTest, SecondClassUnderATakenNumberKeepsTheFirstForTheNumber)
{
  qorRegisterClassNumber(KyRxService::desc(), 4001);
  qorRegisterClassNumber(KyRxDictionary::desc(), 4001);
  const KyRxClass* cls = nullptr;
  ASSERT_EQ(qorClassForNumber(4001, cls), Kymo::eOk);
  EXPECT_EQ(cls, KyRxService::desc());
  std::uint16_t number = 0;
  // The two directions are not inverses here: KyRxDictionary gives 4001, but 4001 gives
  // KyRxService.
  EXPECT_EQ(qorClassNumber(KyRxDictionary::desc(), number), Kymo::eOk);
  EXPECT_EQ(number, 4001);
  // Unregistering the second class leaves the number with the first.
  qorUnregisterClassNumber(KyRxDictionary::desc());
  EXPECT_EQ(qorClassForNumber(4001, cls), Kymo::eOk);
  EXPECT_EQ(cls, KyRxService::desc());
}

// Numbers anywhere in their range, beside or far past the ones in use.
TEST_F(QorClassNumbersTest, NumbersAtTheEdgesOfTheTable)
{
  // 65535 is the largest value a std::uint16_t holds.
  ASSERT_EQ(qorRegisterClassNumber(KyRxService::desc(), 65535), Kymo::eOk);
  ASSERT_EQ(qorRegisterClassNumber(KyRxDictionary::desc(), 4002), Kymo::eOk);
  const struct {
    const char* name;
    std::uint16_t number;
    Kymo::ErrorStatus status;
    const KyRxClass* cls;
  } cases[] = {
      {"the highest", 65535, Kymo::eOk, KyRxService::desc()},
      {"one below the highest", 65534, Kymo::eKeyNotFound, nullptr},
      {"one in use", 4002, Kymo::eOk, KyRxDictionary::desc()},
      {"next to one in use", 4003, Kymo::eKeyNotFound, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts null for each row, so the rows that miss also check that no class is handed out.
    const KyRxClass* cls = nullptr;
    EXPECT_EQ(qorClassForNumber(c.number, cls), c.status);
    EXPECT_EQ(cls, c.cls);
  }
  // Removing the highest number must not disturb the lower entry 4002.
  qorUnregisterClassNumber(KyRxService::desc());
  const KyRxClass* cls = nullptr;
  EXPECT_EQ(qorClassForNumber(65535, cls), Kymo::eKeyNotFound);
  EXPECT_EQ(qorClassForNumber(4002, cls), Kymo::eOk);
}

} // namespace
