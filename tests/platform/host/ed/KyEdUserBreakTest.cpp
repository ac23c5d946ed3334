// KyEdUserBreakTest.cpp - the user's break: posted, taken once, held back
// while breaks are off.
#include "KyEdUserBreak.h"

#include <gtest/gtest.h>

namespace {

class KyEdUserBreakTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    kyedEnableUsrbrk();
    while (kyedUsrbrk()) {
    }
  }
};

TEST_F(KyEdUserBreakTest, ABreakIsTakenOnceAndOnlyWhileBreaksAreOn)
{
  EXPECT_FALSE(kyedUsrbrk()) << "none posted";
  kyedPostUsrbrk();
  EXPECT_TRUE(kyedUsrbrk());
  EXPECT_FALSE(kyedUsrbrk()) << "taken";

  kyedPostUsrbrk();
  kyedDisableUsrbrk();
  EXPECT_TRUE(kyedIsUsrbrkDisabled());
  EXPECT_FALSE(kyedUsrbrk()) << "held back while off";
  kyedEnableUsrbrk();
  EXPECT_FALSE(kyedIsUsrbrkDisabled());
  EXPECT_TRUE(kyedUsrbrk()) << "still waiting once on again";
}

} // namespace
