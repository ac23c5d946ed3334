// QorLargePagesTest.cpp - the large-page resource serves every size and
// alignment asked, on either side of a large page, and takes it back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "QorLargePages.h"

namespace {
constexpr std::size_t kLargePage = std::size_t{1} << 21;

struct RequestCase {
  const char* name;
  std::size_t bytes;
  std::size_t alignment;
};

class QorLargePagesRequest : public ::testing::TestWithParam<RequestCase> {};
TEST_P(QorLargePagesRequest, GivesAlignedMemoryOfTheWholeSize)
{
  const RequestCase& c = GetParam();
  std::pmr::memory_resource* resource = qorLargePages();
  void* block = resource->allocate(c.bytes, c.alignment);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u);
  // Every byte is ours: the sanitizers' build catches a short block.
  std::memset(block, 0x5A, c.bytes);
  EXPECT_EQ(static_cast<unsigned char*>(block)[c.bytes - 1], 0x5A);
  resource->deallocate(block, c.bytes, c.alignment);
}

INSTANTIATE_TEST_SUITE_P(
    , QorLargePagesRequest,
    ::testing::Values(RequestCase{"OneByte", 1, 1}, RequestCase{"CellBlock", 1024, 128},
                      RequestCase{"JustUnderALargePage", kLargePage - 8, 8},
                      RequestCase{"OneLargePage", kLargePage, 128},
                      RequestCase{"JustOverALargePage", kLargePage + 8, 16},
                      RequestCase{"ManyLargePages", 33 * kLargePage + 100, 64}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });
} // namespace

TEST(QorLargePagesTest, IsOneResourceEqualOnlyToItself)
{
  EXPECT_EQ(qorLargePages(), qorLargePages());
  EXPECT_TRUE(qorLargePages()->is_equal(*qorLargePages()));
  EXPECT_FALSE(qorLargePages()->is_equal(*std::pmr::new_delete_resource()));
}
