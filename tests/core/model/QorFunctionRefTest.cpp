// QorFunctionRefTest.cpp - a borrowed callable calls the very lambda or
// function it was made from, with the arguments and result passed through.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QorFunctionRef.h"

namespace {

int twice(int value)
{
  return 2 * value;
}

int callWith(QorFunctionRef<int(int)> call, int value)
{
  return call(value);
}

TEST(QorFunctionRefTest, CallsTheLambdaItselfNotACopy)
{
  int calls = 0;
  auto count = [&calls, seen = 0](int value) mutable {
    seen += value;
    ++calls;
    return seen;
  };
  const QorFunctionRef<int(int)> ref(count);
  EXPECT_EQ(ref(3), 3);
  EXPECT_EQ(ref(4), 7);
  // The lambda's own state moved on: a copy would start again from nothing.
  EXPECT_EQ(count(1), 8);
  EXPECT_EQ(calls, 3);
}

TEST(QorFunctionRefTest, CallsAFunctionAndATemporaryLambdaForTheLengthOfTheCall)
{
  EXPECT_EQ(callWith(twice, 21), 42);
  EXPECT_EQ(callWith([](int value) { return value + 1; }, 41), 42);
  const auto constant = [](int) { return 7; };
  EXPECT_EQ(callWith(constant, 0), 7);
}

TEST(QorFunctionRefTest, PassesArgumentsThroughWithoutCopyingThem)
{
  std::string seen;
  auto take = [&seen](std::unique_ptr<std::string> text, const std::string& tail) {
    seen = *text + tail;
  };
  const QorFunctionRef<void(std::unique_ptr<std::string>, const std::string&)> ref(take);
  ref(std::make_unique<std::string>("moved "), "and referred");
  EXPECT_EQ(seen, "moved and referred");
}

} // namespace
