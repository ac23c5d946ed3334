// KyWinTempFilesTest.cpp - the temporary folder and unique temporary names:
// with number 0 the name is new and its empty file exists, so two callers
// never get the same one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "KyWinTempFiles.h"

namespace {

// Checks GetTempFileNameA and GetTempPathA against real folders, files and environment variables.
// SetUp gives each test an empty folder whose path ends in a slash, and TearDown removes it with
// whatever the test left behind. The number passed in decides the behaviour under test: zero must
// pick a name and create its file, a non-zero one must only spell a name, and a table run through
// a derived fixture covers numbers wider than 16 bits. The path test needs no folder; it changes
// TMPDIR for the whole process and puts it back at the end.
class KyWinTempFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    // One folder a process: suites of this program run side by side.
    mFolder = ::testing::TempDir() + "temp-names-" + std::to_string(::getpid()) + "/";
    // An earlier run with the same process number may have left files here; remove_all does not
    // mind a folder that is absent.
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
  }
  void TearDown() override { std::filesystem::remove_all(mFolder); }
  std::string mFolder;
};

TEST_F(KyWinTempFiles, NumberZeroMakesUniqueEmptyFilesWithThePrefix)
{
  std::set<std::string> names;
  for (int i = 0; i < 40; ++i) {
    char name[260] = {};
    const UINT number = GetTempFileNameA(mFolder.c_str(), "WVD", 0, name);
    ASSERT_NE(number, 0u);
    const std::string made = name;
    EXPECT_EQ(made.rfind(mFolder + "WVD", 0), 0u) << made;
    EXPECT_EQ(made.substr(made.size() - 4), ".TMP");
    EXPECT_EQ(made.size(), mFolder.size() + 3 + 4 + 4) << "four hexadecimal digits";
    ASSERT_TRUE(std::filesystem::exists(made));
    EXPECT_EQ(std::filesystem::file_size(made), 0u);
    // Equal names collapse in the set, so 40 entries at the end prove 40 different names.
    names.insert(made);
  }
  EXPECT_EQ(names.size(), 40u);
}

TEST_F(KyWinTempFiles, AGivenNumberNamesAFileWithoutMakingIt)
{
  char name[260] = {};
  EXPECT_EQ(GetTempFileNameA(mFolder.c_str(), "WVDLONG", 0x1A2B, name), 0x1A2Bu);
  EXPECT_EQ(std::string(name), mFolder + "WVD1A2B.TMP") << "three characters of the prefix";
  EXPECT_FALSE(std::filesystem::exists(name));
}

// The search tries numbers one after another, so a file already holding the
// next name must move it on rather than hand back a name that is taken.
TEST_F(KyWinTempFiles, ANameAlreadyTakenMovesOnToTheNextNumber)
{
  char name[260] = {};
  const UINT first = GetTempFileNameA(mFolder.c_str(), "WVD", 0, name);
  ASSERT_NE(first, 0u);
  // Steps as the search does: 0x1A2B gives 0x1A2C, but 0xFFFF wraps to 1, because 0 asks for a
  // number to be chosen.
  const auto after = [](UINT number) { return (number & 0xFFFF) == 0xFFFF ? 1u : number + 1; };
  const UINT taken = after(first);
  char takenName[260] = {};
  // A non-zero number makes no file, so the next line has to create the one that stands in the
  // way.
  ASSERT_EQ(GetTempFileNameA(mFolder.c_str(), "WVD", taken, takenName), taken);
  std::ofstream(takenName) << "in use" << std::flush;
  EXPECT_EQ(GetTempFileNameA(mFolder.c_str(), "WVD", 0, name), after(taken));
  EXPECT_NE(std::string(name), std::string(takenName));
  EXPECT_EQ(std::filesystem::file_size(takenName), 6u) << "the file in the way is left alone";
}

struct GivenNumberCase {
  const char* name;
  UINT unique;
  UINT want;
  const char* file; // nullptr: the buffer is left as it was
};
// Only the low 16 bits count: 0x31A2B becomes 0x1A2B. When they are all zero the call fails with
// 0; it does not search as it would for a plain 0.
const GivenNumberCase kGivenNumberCases[] = {
    {"fourDigits", 0x1A2B, 0x1A2B, "WVD1A2B.TMP"},
    {"highBitsDropped", 0x31A2B, 0x1A2B, "WVD1A2B.TMP"},
    {"lowBitsAllZero", 0x10000, 0, nullptr},
    {"onlyHighBits", 0xFFFF0000u, 0, nullptr},
};

class KyWinTempGivenNumber : public KyWinTempFiles,
                             public ::testing::WithParamInterface<GivenNumberCase> {};

TEST_P(KyWinTempGivenNumber, NamesTheLow16BitsOrFailsWithoutWriting)
{
  const GivenNumberCase& c = GetParam();
  // Filled beforehand so that a write on the failing path would show.
  char name[260] = "untouched";
  EXPECT_EQ(GetTempFileNameA(mFolder.c_str(), "WVD", c.unique, name), c.want);
  EXPECT_EQ(std::string(name), c.file ? mFolder + c.file : std::string("untouched"));
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinTempGivenNumber, ::testing::ValuesIn(kGivenNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinTempFiles, AFolderThatIsNotThereGivesNoName)
{
  char name[260] = {};
  EXPECT_EQ(GetTempFileNameA((mFolder + "missing").c_str(), "WVD", 0, name), 0u);
}

TEST(KyWinTempPath, IsTheEnvironmentsFolderWithAClosingSlash)
{
  const char* before = std::getenv("TMPDIR");
  // Copied, since setenv may invalidate the text that getenv pointed to.
  const std::string kept = before ? before : "";
  ::setenv("TMPDIR", "/var/tmp/qor", 1);
  char folder[64] = {};
  // The twelve characters of the variable plus the added slash; the closing zero is counted only
  // when the buffer is too small.
  EXPECT_EQ(GetTempPathA(sizeof folder, folder), 13u);
  EXPECT_STREQ(folder, "/var/tmp/qor/");
  EXPECT_EQ(GetTempPathA(5, folder), 14u) << "too small: the length it needs with its zero";
  ::unsetenv("TMPDIR");
  EXPECT_EQ(GetTempPathA(sizeof folder, folder), 5u);
  EXPECT_STREQ(folder, "/tmp/");
  // If the variable was not set at the start, it simply stays unset.
  if (before)
    ::setenv("TMPDIR", kept.c_str(), 1);
}

} // namespace
