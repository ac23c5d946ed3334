// QorSysInternalTest.cpp - version numbers and texts read from probe modules
// built with qor_version_resource.
#include "QorSysInternal.h"
#include "QorTestBuildPath.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using Numbers = std::array<unsigned, 8>;

bool isLoaded(const char* path)
{
  void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
  if (handle)
    dlclose(handle);
  return handle != nullptr;
}

TEST(QorSysInternal, ReadsFileAndProductNumbers)
{
  Numbers numbers{};
  ASSERT_TRUE(QorSysInternal::versionInfo(QOR_PROBE_FULL, numbers));
  EXPECT_EQ(numbers, (Numbers{4, 0, 12, 3, 4, 1, 0, 0}));
}

TEST(QorSysInternal, ProductVersionDefaultsToFileVersion)
{
  Numbers numbers{};
  ASSERT_TRUE(QorSysInternal::versionInfo(QOR_PROBE_BARE, numbers));
  EXPECT_EQ(numbers, (Numbers{2, 5, 0, 0, 2, 5, 0, 0}));
}

TEST(QorSysInternal, ReadsTextsWithQuotesAndBackslashes)
{
  QorVersionStrings strings;
  ASSERT_TRUE(QorSysInternal::versionStrings(QOR_PROBE_FULL, strings));
  EXPECT_EQ(strings.companyName, "Qor \"Probe\" Works");
  EXPECT_EQ(strings.fileDescription, "Version probe");
  EXPECT_EQ(strings.fileVersion, "4.0.12.3");
  EXPECT_EQ(strings.legalCopyright, "Copyright (c) Qor\\Probe");
}

TEST(QorSysInternal, TextsLeftOutAreEmpty)
{
  QorVersionStrings strings;
  ASSERT_TRUE(QorSysInternal::versionStrings(QOR_PROBE_BARE, strings));
  EXPECT_EQ(strings.companyName, "");
  EXPECT_EQ(strings.fileDescription, "");
  EXPECT_EQ(strings.fileVersion, "2.5");
  EXPECT_EQ(strings.legalCopyright, "");
}

TEST(QorSysInternal, ResourceOfADependencyIsNotTheModules)
{
  // The probe without a resource links the full probe; dlsym would find that.
  Numbers numbers{};
  numbers.fill(7);
  EXPECT_FALSE(QorSysInternal::versionInfo(QOR_PROBE_NONE, numbers));
  EXPECT_EQ(numbers, Numbers{});
  QorVersionStrings strings{"stale", "stale", "stale", "stale"};
  EXPECT_FALSE(QorSysInternal::versionStrings(QOR_PROBE_NONE, strings));
  EXPECT_EQ(strings.companyName, "");
}

TEST(QorSysInternal, FilesThatAreNoModulesAreRefused)
{
  for (const char* path : {"", "/no/such/module.so", "/etc/hostname", "libQorKitProbeFull.so"}) {
    SCOPED_TRACE(path);
    Numbers numbers{};
    EXPECT_FALSE(QorSysInternal::versionInfo(path, numbers));
  }
}

TEST(QorSysInternal, LeavesLoadStateAsItFoundIt)
{
  ASSERT_FALSE(isLoaded(QOR_PROBE_BARE));
  Numbers numbers{};
  ASSERT_TRUE(QorSysInternal::versionInfo(QOR_PROBE_BARE, numbers));
  EXPECT_FALSE(isLoaded(QOR_PROBE_BARE));

  void* held = dlopen(QOR_PROBE_BARE, RTLD_LAZY);
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(QorSysInternal::versionInfo(QOR_PROBE_BARE, numbers));
  EXPECT_TRUE(isLoaded(QOR_PROBE_BARE));
  dlclose(held);
  EXPECT_FALSE(isLoaded(QOR_PROBE_BARE));
}

// Pins for good: the probe without version data, which no other case needs
// unloaded.
TEST(QorSysInternal, APinnedLibraryStaysLoadedWhenItsLastUserLetsGo)
{
  void* held = dlopen(QOR_PROBE_NONE, RTLD_LAZY);
  ASSERT_NE(held, nullptr);
  const void* symbol = dlsym(held, "qorKitProbe");
  ASSERT_NE(symbol, nullptr);
  EXPECT_TRUE(QorSysInternal::pinLibraryOf(symbol));
  dlclose(held);
  EXPECT_TRUE(isLoaded(QOR_PROBE_NONE));
  int onTheStack = 0;
  EXPECT_FALSE(QorSysInternal::pinLibraryOf(&onTheStack)) << "no library holds it";
  EXPECT_FALSE(QorSysInternal::pinLibraryOf(nullptr));
}

} // namespace
