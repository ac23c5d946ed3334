// QorPvkToolkitTest.cpp - the toolkit's light build through its three
// entry-point calls: present, missing, and missing at first.
#include <gtest/gtest.h>

#include "KyWinLibrary.h"
#include "QorPvkToolkit.h"
#include "QorTestBuildPath.h"

namespace {

// Checks the toolkit's light build through each of its three entry calls, then the toolkit object
// that owns it. The suite runs four tests per call: each points the library search path at a
// folder, calls through the function pointer, and compares the answer with the loaded flag, the
// entry pointers or the library's load count. The held library and its entry pointers outlive a
// single test, so the fixture unloads before and after each one and leaves the search path on the
// working folder.
struct QorPvkLightweightEntry {
  const char* label;
  std::int32_t (*call)(std::int32_t);
};

class QorPvkLightweightTest : public ::testing::TestWithParam<QorPvkLightweightEntry> {
protected:
  // A library still held from an earlier test would go on answering, whichever folder the test
  // then searches.
  void SetUp() override { QorPvkToolkit::unloadLightweight(); }
  void TearDown() override
  {
    QorPvkToolkit::unloadLightweight();
    kyWinSetLibrarySearchPath(std::vector<std::string>{QOR_PVK_TEST_LIGHTWEIGHT});
  }
  static void searchIn(const char* folder)
  {
    kyWinSetLibrarySearchPath(std::vector<std::string>{folder});
  }
};

TEST_P(QorPvkLightweightTest, ReturnsItsArgument)
{
  searchIn(QOR_PVK_TEST_LIGHTWEIGHT);
  EXPECT_EQ(GetParam().call(-7), -7);
  EXPECT_EQ(GetParam().call(123456), 123456);
  EXPECT_TRUE(QorPvkToolkit::isLightweightLoaded());
}

TEST_P(QorPvkLightweightTest, GivesZeroWhileMissingAndLoadsAtTheNextCall)
{
  searchIn(QOR_PVK_TEST_NOWHERE);
  EXPECT_EQ(GetParam().call(5), 0);
  // The second miss has to behave like the first: a failed attempt leaves nothing behind that a
  // later call could go through.
  EXPECT_EQ(GetParam().call(5), 0);
  EXPECT_FALSE(QorPvkToolkit::isLightweightLoaded());
  searchIn(QOR_PVK_TEST_LIGHTWEIGHT);
  EXPECT_EQ(GetParam().call(5), 5);
}

TEST_P(QorPvkLightweightTest, LetsGoOfALibraryWithoutItsEntryPoints)
{
  searchIn(QOR_PVK_TEST_WITHOUT_ENTRIES);
  EXPECT_EQ(GetParam().call(5), 0);
  EXPECT_FALSE(QorPvkToolkit::isLightweightLoaded());
  EXPECT_EQ(qorPvkLightweight100, nullptr);
  // Not held: a load now is the library's first again.
  HMODULE library = LoadLibrary("QorPvklw20.dll");
  // Had the toolkit kept its own reference to the rejected library, this load would make the count
  // 2.
  EXPECT_EQ(kyWinLibraryLoads(library), 1);
  FreeLibrary(library);
  searchIn(QOR_PVK_TEST_LIGHTWEIGHT);
  EXPECT_EQ(GetParam().call(5), 5);
}

TEST_P(QorPvkLightweightTest, UnloadingFreesTheLibraryAndTheNextCallLoadsIt)
{
  searchIn(QOR_PVK_TEST_LIGHTWEIGHT);
  EXPECT_EQ(GetParam().call(9), 9);
  HMODULE library = LoadLibrary("QorPvklw20.dll");
  // One load is the toolkit's, made by the call above, and one is this test's. Giving back the
  // test's own leaves 1, which the unloading then takes to 0.
  EXPECT_EQ(kyWinLibraryLoads(library), 2);
  FreeLibrary(library);
  QorPvkToolkit::unloadLightweight();
  EXPECT_EQ(kyWinLibraryLoads(library), 0);
  EXPECT_EQ(qorPvkLightweight101, nullptr);
  EXPECT_EQ(GetParam().call(9), 9);
  // The count is asked with the handle from before the unloading, so the library has to come back
  // under that same handle.
  EXPECT_EQ(kyWinLibraryLoads(library), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ordinals, QorPvkLightweightTest,
    ::testing::Values(QorPvkLightweightEntry{"Ordinal100", &QorPvkToolkit::lightweightCall100},
                      QorPvkLightweightEntry{"Ordinal101", &QorPvkToolkit::lightweightCall101},
                      QorPvkLightweightEntry{"Ordinal102", &QorPvkToolkit::lightweightCall102}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace

namespace {

TEST(QorPvkToolkitObject, GivenUpItFreesTheLightBuild)
{
  kyWinSetLibrarySearchPath(std::vector<std::string>{QOR_PVK_TEST_LIGHTWEIGHT});
  auto* toolkit = new QorPvkToolkit;
  EXPECT_EQ(PVK_Toolkit::instance(), toolkit);
  ASSERT_EQ(QorPvkToolkit::lightweightCall102(4), 4);
  HMODULE library = LoadLibrary("QorPvklw20.dll");
  // Given back at once, so that the toolkit holds the only load left when it is released. The
  // handle is kept just to ask for the count.
  FreeLibrary(library);
  toolkit->release();
  EXPECT_EQ(PVK_Toolkit::instance(), nullptr);
  EXPECT_FALSE(QorPvkToolkit::isLightweightLoaded());
  EXPECT_EQ(kyWinLibraryLoads(library), 0);
  EXPECT_EQ(qorPvkLightweight102, nullptr);
}

TEST(QorPvkToolkitObject, MakesViewsAndAttachesPartsOnlyWhereThereAreSome)
{
  EXPECT_EQ(QorPvkToolkit::createView(nullptr), nullptr);
  PVK_Device device(8, 8);
  PVK_View* view = QorPvkToolkit::createView(&device);
  ASSERT_NE(view, nullptr);
  auto* part = new PVK_Part;
  // The answer is 1 only when a part is newly attached; a missing view, a missing part and a
  // repeated attachment each give 0.
  EXPECT_EQ(QorPvkToolkit::attachPart(part, nullptr), 0);
  EXPECT_EQ(QorPvkToolkit::attachPart(nullptr, view), 0);
  EXPECT_EQ(QorPvkToolkit::attachPart(part, view), 1);
  EXPECT_EQ(QorPvkToolkit::attachPart(part, view), 0); // shown there already
  part->release();
  view->release();
}

} // namespace
