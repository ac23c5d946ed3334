// KyWinLibraryTest.cpp - loading the probe libraries, their entry points by
// name and by ordinal, load counts and the handles they share with window
// resources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "KyWinDialog.h"
#include "KyWinLibrary.h"
#include "QorRmDialogTemplate.h"
#include "QorTestBuildPath.h"

namespace {

using KyWinProbeEntry = int (*)(int);

// Every test here starts from the same resource folder, library search path and cleared last
// error. The path and the environment outlive a single test, so a test may change them and the
// next one still starts clean.
class KyWinLibraryFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    setenv("QOR_RESOURCE_DIR", KY_WIN_TEST_RESOURCES, 1);
    kyWinSetLibrarySearchPath({KY_WIN_TEST_LIBRARIES});
    // Zeroed so that an error code a test expects can only have been set by its own calls.
    SetLastError(0);
  }
  void TearDown() override { kyWinSetLibrarySearchPath({KY_WIN_TEST_LIBRARIES}); }
};

// One load that must fail, with the error it has to leave behind; label becomes the last part of
// the test's name.
struct KyWinLoadFailure {
  const char* label;
  const char* fileName;
  DWORD error;
};

class KyWinLoadFailureTest : public KyWinLibraryFixture,
                             public ::testing::WithParamInterface<KyWinLoadFailure> {};

// The error is read straight after the failed load, before another call can replace it.
TEST_P(KyWinLoadFailureTest, GivesNoHandleAndSaysWhy)
{
  EXPECT_EQ(LoadLibrary(GetParam().fileName), nullptr);
  EXPECT_EQ(GetLastError(), GetParam().error);
}

// A name with a folder in it counts as not found, while an empty or null name is an invalid
// parameter. googletest builds test names from the labels, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, KyWinLoadFailureTest,
    ::testing::Values(
        KyWinLoadFailure{"MissingLibrary", "KyWinNoSuchProbe.dll", ERROR_MOD_NOT_FOUND},
        KyWinLoadFailure{"FolderInName", "lib/KyWinProbeBare.dll", ERROR_MOD_NOT_FOUND},
        KyWinLoadFailure{"EmptyName", "", ERROR_INVALID_PARAMETER},
        KyWinLoadFailure{"NoName", nullptr, ERROR_INVALID_PARAMETER}),
    [](const auto& info) { return std::string(info.param.label); });

struct KyWinLookup {
  const char* label;
  const char* name;
  // Zero doubles as the mark for a failed lookup, so an entry point that returns 0 for 21 cannot
  // be a case here.
  int result; // of the entry point for 21; 0 when there is none
};

class KyWinLookupTest : public KyWinLibraryFixture,
                        public ::testing::WithParamInterface<KyWinLookup> {};

// Each case loads the library itself and gives that load back at the end. An entry that is found
// is also called, which shows that the right function came back: 21 gives 42 from kyWinProbeTwice
// and -21 from kyWinProbeNegate.
TEST_P(KyWinLookupTest, FindsOnlyTheLibrarysOwnEntryPoints)
{
  HMODULE library = LoadLibrary("KyWinProbeBare.dll");
  ASSERT_NE(library, nullptr);
  const auto entry = reinterpret_cast<KyWinProbeEntry>(GetProcAddress(library, GetParam().name));
  if (GetParam().result == 0) {
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  } else {
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(21), GetParam().result);
  }
  EXPECT_TRUE(FreeLibrary(library));
}

// MAKEINTRESOURCE packs a small number into the name pointer, which is how an ordinal is told from
// a string. Ordinal 9 has a row in the probe's table but its name is not exported, so it must fail
// just as 42 does, which has no row. malloc belongs to the C library, not to the probe, and must
// not be found through its handle.
INSTANTIATE_TEST_SUITE_P(EntryPoints, KyWinLookupTest,
                         ::testing::Values(KyWinLookup{"ByName", "kyWinProbeTwice", 42},
                                           KyWinLookup{"ByOrdinal", MAKEINTRESOURCE(7), 42},
                                           KyWinLookup{"ByAnotherOrdinal", MAKEINTRESOURCE(8), -21},
                                           KyWinLookup{"MissingName", "kyWinProbeAbsent", 0},
                                           KyWinLookup{"MissingOrdinal", MAKEINTRESOURCE(42), 0},
                                           KyWinLookup{"OrdinalOfAMissingName", MAKEINTRESOURCE(9),
                                                       0},
                                           KyWinLookup{"NoName", nullptr, 0},
                                           KyWinLookup{"ExportOfADependency", "malloc", 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// The name with and without its extension means one library, so the second load returns the same
// handle and raises the count to 2. The first FreeLibrary leaves one load and lookups still work;
// the second ends it, after which the handle is refused by both calls.
TEST_F(KyWinLibraryFixture, CountsLoadsAndUnloadsWithTheLast)
{
  HMODULE first = LoadLibrary("KyWinProbeBare.dll");
  HMODULE second = LoadLibrary("KyWinProbeBare");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, first);
  EXPECT_EQ(kyWinLibraryLoads(first), 2);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_NE(GetProcAddress(first, "kyWinProbeTwice"), nullptr);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetProcAddress(first, "kyWinProbeTwice"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // Loaded again, the library has its old handle.
  EXPECT_EQ(LoadLibrary("KyWinProbeBare.dll"), first);
  EXPECT_TRUE(FreeLibrary(first));
}

// A module known only for its resources has a real handle, yet it is no loaded library, so lookup
// and freeing refuse it just as they refuse null.
TEST_F(KyWinLibraryFixture, HandlesThatAreNoLoadedLibraryAreRefused)
{
  HMODULE resourcesOnly = kyWinResourceModule("QorUiTest");
  ASSERT_NE(resourcesOnly, nullptr);
  for (HMODULE module : {resourcesOnly, static_cast<HMODULE>(nullptr)}) {
    // Reset on each pass, or the code left by the first handle would satisfy the check for the
    // second.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "kyWinProbeTwice"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FreeLibrary(module));
  }
}

// The first folder lacks the probe, so the load succeeds only if the search goes on to the second.
// With that folder alone the same name is not found.
TEST_F(KyWinLibraryFixture, SearchesTheFoldersOfThePath)
{
  kyWinSetLibrarySearchPath({KY_WIN_TEST_RESOURCES, KY_WIN_TEST_LIBRARIES});
  HMODULE library = LoadLibrary("KyWinProbeBare.dll");
  EXPECT_NE(library, nullptr);
  EXPECT_TRUE(FreeLibrary(library));
  kyWinSetLibrarySearchPath({KY_WIN_TEST_RESOURCES});
  EXPECT_EQ(LoadLibrary("KyWinProbeBare.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST_F(KyWinLibraryFixture, SearchesTheModulePathThenTheHostsFolder)
{
  const char* before = std::getenv("QOR_MODULE_PATH");
  // Copied because setenv may invalidate the text that getenv returned; afterwards the old pointer
  // serves only to tell whether the variable was set.
  const std::string kept = before ? before : "";
  setenv("QOR_MODULE_PATH",
         (std::string(KY_WIN_TEST_RESOURCES) + ":" + KY_WIN_TEST_LIBRARIES).c_str(), 1);
  // Must follow setenv, as the default path is built from the variable: its colon-separated
  // folders in order, then the folder of the running executable.
  kyWinUseDefaultLibrarySearchPath();
  const std::vector<std::string> folders = kyWinLibrarySearchPath();
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0], KY_WIN_TEST_RESOURCES);
  EXPECT_EQ(folders[1], KY_WIN_TEST_LIBRARIES);
  EXPECT_EQ(std::filesystem::path(folders[2]),
            std::filesystem::canonical("/proc/self/exe").parent_path());
  HMODULE library = LoadLibrary("KyWinProbeBare.dll");
  EXPECT_NE(library, nullptr);
  EXPECT_TRUE(FreeLibrary(library));
  if (before)
    setenv("QOR_MODULE_PATH", kept.c_str(), 1);
  else
    unsetenv("QOR_MODULE_PATH");
}

// A lookup that found no resources must not stick: once a dialog file exists under the resource
// folder, the same name yields the handle the loaded library already has.
TEST_F(KyWinLibraryFixture, ResourcesFoundAfterTheLibraryTakeItsHandle)
{
  HMODULE library = LoadLibrary("KyWinProbeBare.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(kyWinResourceModule("KyWinProbeBare"), nullptr);
  EXPECT_EQ(kyWinResourceModuleName(library), "KyWinProbeBare");
  EXPECT_EQ(kyWinResourceModuleName(nullptr), "");
  const std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / "KyWinLibraryLateResources";
  std::filesystem::create_directories(root / "ui" / "KyWinProbeBare" / "enu");
  std::ofstream(root / "ui" / "KyWinProbeBare" / "enu" / "100.dlg")
      << "100 DIALOGEX 0, 0, 60, 20\nCAPTION \"Late\"\nBEGIN\nEND\n";
  // Points the lookup at the new folder; the next SetUp sets the variable back.
  setenv("QOR_RESOURCE_DIR", root.c_str(), 1);
  EXPECT_EQ(kyWinResourceModule("KyWinProbeBare"), library);
  EXPECT_TRUE(FreeLibrary(library));
}

struct KyWinSharedHandle {
  const char* label;
  const char* module;
  // Picks which call meets the module first and so has to make the handle the other one shares.
  bool resourcesFirst;
};

class KyWinSharedHandleTest : public KyWinLibraryFixture,
                              public ::testing::WithParamInterface<KyWinSharedHandle> {};

TEST_P(KyWinSharedHandleTest, LibraryAndResourcesHaveOneHandle)
{
  const std::string file = std::string(GetParam().module) + ".dll";
  HINSTANCE resources =
      GetParam().resourcesFirst ? kyWinResourceModule(GetParam().module) : nullptr;
  HMODULE library = LoadLibrary(file.c_str());
  // In the other order the resources are asked for only now, with the library already loaded.
  if (!GetParam().resourcesFirst)
    resources = kyWinResourceModule(GetParam().module);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library, resources);
  EXPECT_EQ(kyWinResourceModuleName(library), GetParam().module);
  QorRmDialogTemplate dialog;
  // Equal handles alone would not show that resources can be reached, so dialog 100 is read
  // through the library's handle.
  EXPECT_TRUE(kyWinLoadDialogTemplate(library, 100, dialog));
  EXPECT_EQ(dialog.caption, "Probe");
  EXPECT_TRUE(FreeLibrary(library));
}

// Each order has a module of its own, so a handle made in one case cannot stand in for the
// other's.
INSTANTIATE_TEST_SUITE_P(Orders, KyWinSharedHandleTest,
                         ::testing::Values(KyWinSharedHandle{"ResourcesFirst", "KyWinProbe", true},
                                           KyWinSharedHandle{"LibraryFirst", "KyWinProbeLate",
                                                             false}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
