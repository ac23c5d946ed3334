// QorFilePathTest.cpp - paths split into their parts, rebuilt, found on the
// support path, and abbreviated for display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "KyDbHostApplicationServices.h"
#include "QorFilePath.h"

namespace {

// Checks how a path is cut into drive, directory, base name and extension, how it is changed part
// by part and joined again, and how it is shortened for display. Two tables of cases drive the
// parameterised tests, while the other tests set a path by hand or let the constructor find one.
// The search for support files goes through the shared host services, so that test puts its own
// folder in place and restores the earlier list afterwards.
struct SplitCase {
  const char* name;
  const char* path;
  const char* drive;
  const char* directory;
  const char* baseName;
  const char* extension;
};

class FilePathSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FilePathSplitTest, SplitsAndRebuilds)
{
  const SplitCase& c = GetParam();
  QorFilePath path(0);
  path.setPath(c.path);
  EXPECT_EQ(path.drive(), c.drive);
  EXPECT_EQ(path.directory(), c.directory);
  EXPECT_EQ(path.baseName(), c.baseName);
  EXPECT_EQ(path.extension(), c.extension);
  // The parts keep their separators, so joining them adds nothing: "D:", "\a\", "b" and ".txt"
  // give the input back unchanged.
  EXPECT_EQ(path.fullPath(), c.path);
}

// The last dot alone starts the extension, so "a.b.c" splits into "a.b" and ".c". The case names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Paths, FilePathSplitTest,
    ::testing::Values(SplitCase{"Posix", "/home/u/plan.qdf", "", "/home/u/", "plan", ".qdf"},
                      SplitCase{"DriveAndBackslashes", "D:\\a\\b.txt", "D:", "\\a\\", "b", ".txt"},
                      SplitCase{"LastDotOnly", "a.b.c", "", "", "a.b", ".c"},
                      SplitCase{"NoExtension", "dir/name", "", "dir/", "name", ""},
                      SplitCase{"FolderOnly", "/tmp/", "", "/tmp/", "", ""},
                      SplitCase{"Empty", "", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilePath, ExtensionGetsItsDotOnce)
{
  QorFilePath path(0);
  path.setPath("/x/plan.qdf");
  path.setExtension("txt");
  EXPECT_EQ(path.extension(), ".txt");
  path.setExtension(".txt");
  EXPECT_EQ(path.fullPath(), "/x/plan.txt");
  // An empty extension takes the dot away too, leaving "/x/plan" without a dot at its end.
  path.setExtension("");
  EXPECT_EQ(path.fullPath(), "/x/plan");
  // The folder in the argument is dropped: "other/" goes, "/x/" stays, and both the base name and
  // the extension are replaced.
  path.setFileName("other/new.lin");
  EXPECT_EQ(path.fullPath(), "/x/new.lin");
  EXPECT_EQ(path.pathWithoutExtension(), "/x/new");
}

TEST(FilePath, FoundOnTheSupportPathAndRemembered)
{
  const auto folder = std::filesystem::temp_directory_path() / "qor-filepath-support";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "found.lin") << "*X\n";
  KyDbHostApplicationServices* services = hostApplicationServices();
  const auto saved = services->supportPath();
  services->setSupportPath({folder});
  const QorFilePath found("found.lin");
  EXPECT_EQ(found.fullPath(), (folder / "found.lin").string());
  EXPECT_TRUE(found.exists());
  // Remembered: the same name in other letters needs no second search.
  services->setSupportPath({});
  EXPECT_EQ(QorFilePath("FOUND.lin").fullPath(), (folder / "found.lin").string());
  const QorFilePath missing("missing.lin");
  // A name the search can't find stays as it was given, with no folder put before it.
  EXPECT_EQ(missing.fullPath(), "missing.lin");
  EXPECT_FALSE(missing.exists());
  services->setSupportPath(saved);
  std::filesystem::remove_all(folder);
}

TEST(FilePath, WellKnownFolders)
{
  const QorFilePath program(QorFilePath::kProgramFile);
  EXPECT_TRUE(program.exists());
  const QorFilePath folder(QorFilePath::kProgramFolder);
  // A folder ends in its separator, so the whole path sits in the directory and the file name is
  // empty.
  EXPECT_EQ(folder.fileName(), "");
  EXPECT_EQ(folder.directory(), program.directory());
  EXPECT_EQ(QorFilePath(QorFilePath::kTempFolder).fileName(), "");
  const QorFilePath temporary(QorFilePath::kTempFileName);
  EXPECT_EQ(temporary.baseName().front(), '~');
  // The constructor makes up a name but creates no file under it.
  EXPECT_FALSE(temporary.exists());
  EXPECT_EQ(QorFilePath(3).fullPath(), "");
}

struct AbbreviateCase {
  const char* name;
  const char* path;
  int mode;
  bool keepDrive;
  const char* result;
};

class AbbreviatePathTest : public ::testing::TestWithParam<AbbreviateCase> {};

TEST_P(AbbreviatePathTest, HidesOneFolder)
{
  const AbbreviateCase& c = GetParam();
  std::string result;
  EXPECT_EQ(qorAbbreviatePath(c.path, result, c.mode, c.keepDrive), result != c.path);
  EXPECT_EQ(result, c.result);
}

// With the folders a, b and c, modes 0, 1 and 3 hide a, b and c in turn. Mode 2 hides the folder
// before the last, which is b again here, so it matches mode 1. A path with no folder still gets
// the dots, and keepDrive then decides whether a slash goes before them.
INSTANTIATE_TEST_SUITE_P(
    Paths, AbbreviatePathTest,
    ::testing::Values(
        AbbreviateCase{"FirstFolder", "D:\\a\\b\\c\\d.txt", 0, true, "D:\\...\\b\\c\\d.txt"},
        AbbreviateCase{"SecondFolder", "D:\\a\\b\\c\\d.txt", 1, true, "D:\\a\\...\\c\\d.txt"},
        AbbreviateCase{"BeforeTheLast", "D:\\a\\b\\c\\d.txt", 2, true, "D:\\a\\...\\c\\d.txt"},
        AbbreviateCase{"LastFolder", "D:\\a\\b\\c\\d.txt", 3, true, "D:\\a\\b\\...\\d.txt"},
        AbbreviateCase{"PosixPath", "/home/u/p/x.qdf", 3, false, "/home/u/.../x.qdf"},
        AbbreviateCase{"NoFolderKeepsTheDrive", "x.qdf", 0, true, "/.../x.qdf"},
        AbbreviateCase{"NoFolderNoDrive", "x.qdf", 0, false, ".../x.qdf"},
        AbbreviateCase{"OneFolderIsHiddenWhateverTheMode", "/a/x", 3, false, "/.../x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AbbreviatePath, EmptyPathLeavesTheResult)
{
  // Filled beforehand to show that an empty path returns false without touching the caller's
  // string.
  std::string result = "kept";
  EXPECT_FALSE(qorAbbreviatePath("", result, 0, true));
  EXPECT_EQ(result, "kept");
}

} // namespace
