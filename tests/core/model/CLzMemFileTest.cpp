// CLzMemFileTest.cpp - LZW compression of the raw data record's payload.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CLzMemFile.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> roundTrip(const std::vector<std::uint8_t>& data)
{
  CLzMemFile file;
  file.write(data);
  EXPECT_TRUE(file.compress());
  EXPECT_TRUE(file.expand());
  return {file.contents().begin(), file.contents().end()};
}

TEST(CLzMemFileTest, ThreeBytesMakeThreeCodesInFiveBytes)
{
  CLzMemFile file;
  file.write(bytesOf("abc"));
  ASSERT_TRUE(file.compress());
  // Single-byte strings are entries of the table, found by their hash.
  EXPECT_EQ(file.length(), 5u);
  EXPECT_EQ(file.contents()[4] & 0x0F, 0); // the last half byte is padded with zero bits
  ASSERT_TRUE(file.expand());
  EXPECT_EQ(std::vector<std::uint8_t>(file.contents().begin(), file.contents().end()),
            bytesOf("abc"));
}

TEST(CLzMemFileTest, RoundTripsWhatItIsGiven)
{
  std::mt19937 random(7);
  std::vector<std::uint8_t> noise(200000);
  for (auto& b : noise)
    b = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> text;
  for (int i = 0; i < 20000; ++i)
    for (char c : std::to_string(i * 7919 % 1000) + " wall ")
      text.push_back(static_cast<std::uint8_t>(c));
  const struct {
    const char* name;
    std::vector<std::uint8_t> data;
  } cases[] = {
      {"empty", {}},
      {"oneByte", bytesOf("x")},
      {"repeatedByte", bytesOf("aaaa")}, // decodes a code the moment it is defined
      {"longRun", std::vector<std::uint8_t>(100000, 0x5A)},
      {"tableFills", noise}, // more than 3840 strings: the table stops growing
      {"text", text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(roundTrip(c.data), c.data);
  }
}

TEST(CLzMemFileTest, CompressingTwiceOrExpandingPlainRefuses)
{
  CLzMemFile file;
  file.write(bytesOf("plain"));
  EXPECT_FALSE(file.expand());
  EXPECT_EQ(file.length(), 5u);
  ASSERT_TRUE(file.compress());
  const std::vector<std::uint8_t> packed(file.contents().begin(), file.contents().end());
  EXPECT_FALSE(file.compress());
  EXPECT_EQ(std::vector<std::uint8_t>(file.contents().begin(), file.contents().end()), packed);
}

TEST(CLzMemFileTest, AFirstCodeOfAnUnfilledEntryIsRefused)
{
  // Only the 256 single-byte strings exist before the first code is read.
  int refused = 0;
  for (std::uint16_t code = 0; code < 4096; ++code) {
    const std::vector<std::uint8_t> stream = {static_cast<std::uint8_t>(code >> 4),
                                              static_cast<std::uint8_t>((code & 0xF) << 4)};
    CLzMemFile file;
    file.write(stream);
    file.setCompressed(true);
    Kymo::ErrorStatus status = Kymo::eOk;
    if (file.expand(&status)) {
      EXPECT_EQ(file.length(), 1u);
      continue;
    }
    ++refused;
    EXPECT_EQ(status, Kymo::eNoClassName);
    EXPECT_TRUE(file.isCompressed());
    EXPECT_EQ(std::vector<std::uint8_t>(file.contents().begin(), file.contents().end()), stream);
  }
  EXPECT_EQ(refused, 4096 - 256);
}

TEST(CLzMemFileTest, EveryCodeStreamEndsWithoutHanging)
{
  // Random streams are mostly damaged; each must end, expanded or refused.
  std::mt19937 random(11);
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<std::uint8_t> codes(1 + random() % 64);
    for (auto& b : codes)
      b = static_cast<std::uint8_t>(random());
    CLzMemFile file;
    file.write(codes);
    file.setCompressed(true);
    file.expand();
  }
}

} // namespace
