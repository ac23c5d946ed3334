// QorResourceManagerTest.cpp - attaching resource tables, reading them
// (damaged lines too) and serving their texts.
#include "QorResourceManager.h"

#include "QorSys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// A resources folder of its own under the temporary folder, made the one
/// the resource manager reads (QOR_RESOURCE_DIR) for the test.
class QorResourceManagerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The process id keeps test runs going on at the same time apart, and the test's name keeps
    // the tests of one run apart, so no test finds a table another one wrote.
    mRoot = fs::temp_directory_path() /
            ("qor-texts-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(mRoot / "resources" / "texts");
    // The old value is copied into a string before setenv runs, because the pointer getenv returns
    // may no longer be valid once the variable changes.
    if (const char* old = std::getenv("QOR_RESOURCE_DIR"))
      mSavedDir = old;
    setenv("QOR_RESOURCE_DIR", (mRoot / "resources").c_str(), 1);
  }
  void TearDown() override
  {
    // An empty optional means the variable wasn't set at all, so it is removed again. Setting it
    // to an empty text would leave later tests with a different environment than they started
    // with.
    mSavedDir ? setenv("QOR_RESOURCE_DIR", mSavedDir->c_str(), 1) : unsetenv("QOR_RESOURCE_DIR");
    fs::remove_all(mRoot);
  }

  /// Writes a table under the texts folder (or anywhere, for an absolute path).
  fs::path writeTable(const fs::path& name, std::string_view content)
  {
    // A relative name lands where a relative table name given to attach is looked up, so
    // "Lang/enu.txt" serves for both calls.
    const fs::path file = name.is_absolute() ? name : mRoot / "resources" / "texts" / name;
    fs::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given, which the tests of CR LF and of the byte order mark
    // rely on. The stream is a temporary, so the file is flushed and closed at the end of this
    // statement, before a test attaches it.
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  // Drops the answer of loadString, so an empty result may mean an unknown module, a missing id or
  // a text that is really empty. Tests that must tell these apart call loadString themselves.
  static std::string text(std::string_view module, unsigned id)
  {
    std::string out;
    QorResourceManager::loadString(out, module, id);
    return out;
  }

  fs::path mRoot;
  // Stays empty when QOR_RESOURCE_DIR wasn't set before the test.
  std::optional<std::string> mSavedDir;
};

TEST_F(QorResourceManagerTest, AttachLoadRelease)
{
  // A table line is the id, one tab and the text.
  writeTable("TestApp/enu.txt", "100\tHello\n");
  ASSERT_TRUE(QorResourceManager::attach("TestApp", "TestApp/enu.txt", ""));
  EXPECT_NE(QorResourceManager::resourceModule("TestApp"), nullptr);
  EXPECT_EQ(text("TestApp", 100), "Hello");
  // What is attached is reached through static calls and doesn't belong to the fixture, so each
  // test here releases what it attached; otherwise the module would still be there for the next
  // test in the process.
  QorResourceManager::release("TestApp");
  EXPECT_EQ(QorResourceManager::resourceModule("TestApp"), nullptr);
  EXPECT_EQ(text("TestApp", 100), "");
}

TEST_F(QorResourceManagerTest, RefusesWhenNoTableIsFound)
{
  // This table exists so that the refusal of the empty module name below can't be put down to a
  // missing file.
  writeTable("Other/enu.txt", "1\tx\n");
  // Neither the German table nor an English one to fall back to exists for this module, in the
  // resources folder or in the folder given as the third argument.
  EXPECT_FALSE(QorResourceManager::attach("Missing", "Missing/deu.txt", mRoot.string()));
  EXPECT_EQ(QorResourceManager::resourceModule("Missing"), nullptr);
  EXPECT_FALSE(QorResourceManager::attach("", "Other/enu.txt", ""));
}

TEST_F(QorResourceManagerTest, FallsBackToEnglishWithoutATranslation)
{
  writeTable("Lang/enu.txt", "1\tWall\n");
  // Only the English table exists at this point, so asking for "deu" must still succeed and serve
  // "Wall".
  ASSERT_TRUE(
      QorResourceManager::attach("Lang", QorSys::generateResourceDllName("Lang", "deu"), ""));
  EXPECT_EQ(text("Lang", 1), "Wall");
  // Released before the German table is written, so the second attach starts with nothing attached
  // and has to choose a table again.
  QorResourceManager::release("Lang");

  writeTable("Lang/deu.txt", "1\tWand\n");
  ASSERT_TRUE(
      QorResourceManager::attach("Lang", QorSys::generateResourceDllName("Lang", "deu"), ""));
  EXPECT_EQ(text("Lang", 1), "Wand");
  QorResourceManager::release("Lang");
}

TEST_F(QorResourceManagerTest, FindsTablesBesideTheModuleAndByAbsolutePath)
{
  // This folder lies outside the resources folder, so the table can be found only through the
  // third argument of attach.
  const fs::path moduleFolder = mRoot / "modules";
  writeTable(moduleFolder / "Beside" / "enu.txt", "1\tbeside\n");
  ASSERT_TRUE(QorResourceManager::attach("Beside", "Beside/enu.txt", moduleFolder.string()));
  EXPECT_EQ(text("Beside", 1), "beside");
  QorResourceManager::release("Beside");

  // With an absolute table path no folder is searched: the module folder is empty and the file
  // lies outside the texts folder.
  const fs::path absolute = writeTable(mRoot / "elsewhere.txt", "1\tabsolute\n");
  ASSERT_TRUE(QorResourceManager::attach("Absolute", absolute.string(), ""));
  EXPECT_EQ(text("Absolute", 1), "absolute");
  QorResourceManager::release("Absolute");
}

TEST_F(QorResourceManagerTest, EachAttachNeedsItsRelease)
{
  writeTable("Counted/enu.txt", "1\tx\n");
  ASSERT_TRUE(QorResourceManager::attach("Counted", "Counted/enu.txt", ""));
  ASSERT_TRUE(QorResourceManager::attach("Counted", "Counted/enu.txt", ""));
  // Attaches are counted per module: two attaches and one release leave one holder, so the module
  // must still be there. The second release takes it away.
  QorResourceManager::release("Counted");
  EXPECT_NE(QorResourceManager::resourceModule("Counted"), nullptr);
  QorResourceManager::release("Counted");
  EXPECT_EQ(QorResourceManager::resourceModule("Counted"), nullptr);
  QorResourceManager::release("Counted"); // one too many: nothing happens
}

TEST_F(QorResourceManagerTest, MissingIdOrModuleGivesFalseAndEmptyText)
{
  writeTable("Ids/enu.txt", "1\tone\n");
  ASSERT_TRUE(QorResourceManager::attach("Ids", "Ids/enu.txt", ""));
  // The outcome must be the same for both values of the last argument, on failure as well as on
  // success.
  for (bool flag : {false, true}) {
    // Starts with old text to show that a failed load clears the output instead of leaving what
    // the caller had in it.
    std::string out = "stale";
    EXPECT_FALSE(QorResourceManager::loadString(out, "Ids", 2, flag));
    EXPECT_EQ(out, "");
    out = "stale";
    EXPECT_FALSE(QorResourceManager::loadString(out, "NotAttached", 1, flag));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(QorResourceManager::loadString(out, "Ids", 1, flag));
    EXPECT_EQ(out, "one");
  }
  QorResourceManager::release("Ids");
}

TEST_F(QorResourceManagerTest, ReadsEscapesCommentsBlankLinesAndCrLf)
{
  // The doubled backslashes reach the file as single ones, so the reader sees the two characters
  // \n and has to turn them into a line break itself. The table also holds a byte order mark
  // before the first comment, a line of blanks only, both kinds of line ending and a last line
  // without one.
  writeTable("Esc/enu.txt", "\xEF\xBB\xBF# comment\r\n"
                            "\r\n"
                            "   \n"
                            "1\t\\nCompany: %s\r\n"
                            "2\ta\\tb\\\\c\\\"d\\\"\n"
                            "3\t\n"
                            "4\tkeeps\ta tab\n"
                            "5\tno newline at the end");
  // Capturing has to start before attach, since damaged lines are reported while the table is
  // read. An empty capture shows that comments and blank lines don't count as damage.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(QorResourceManager::attach("Esc", "Esc/enu.txt", ""));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(text("Esc", 1), "\nCompany: %s");
  EXPECT_EQ(text("Esc", 2), "a\tb\\c\"d\"");
  std::string out;
  // Id 3 has a tab but nothing after it. That is a valid empty text, so loadString answers true,
  // unlike for a missing id.
  EXPECT_TRUE(QorResourceManager::loadString(out, "Esc", 3));
  EXPECT_EQ(out, "");
  // Only the first tab separates the id from the text; later ones belong to the text.
  EXPECT_EQ(text("Esc", 4), "keeps\ta tab");
  EXPECT_EQ(text("Esc", 5), "no newline at the end");
  QorResourceManager::release("Esc");
}

TEST_F(QorResourceManagerTest, DamagedLinesAreReportedAndSkipped)
{
  const fs::path file = writeTable("Bad/enu.txt", "1\tfirst\n"               // 1
                                                  "no tab here\n"            // 2
                                                  "12a\tbad id\n"            // 3
                                                  "-5\tnegative\n"           // 4
                                                  "99999999999\ttoo large\n" // 5
                                                  "\tno id\n"                // 6
                                                  "7\tbad \\q escape\n"      // 7
                                                  "8\tends in \\\n"          // 8
                                                  "1\tsecond one\n"          // 9
                                                  "10\tlast\n");             // 10
  testing::internal::CaptureStderr();
  // Damaged lines don't make attach fail: the table is attached with the lines that could be read.
  ASSERT_TRUE(QorResourceManager::attach("Bad", "Bad/enu.txt", ""));
  const std::string errors = testing::internal::GetCapturedStderr();
  for (int line = 2; line <= 9; ++line) {
    SCOPED_TRACE(line);
    EXPECT_NE(errors.find(file.string() + ":" + std::to_string(line) + ": "), std::string::npos);
  }
  EXPECT_EQ(errors.find(":1: "), std::string::npos);
  EXPECT_EQ(errors.find(":10: "), std::string::npos);
  EXPECT_NE(errors.find("unknown escape \\q"), std::string::npos);
  // With an id given twice the first text stays and the second is dropped.
  EXPECT_EQ(text("Bad", 1), "first");
  EXPECT_EQ(text("Bad", 10), "last");
  // Texts with a bad escape are left out whole, not kept in part, and "12a" must not pass as id
  // 12.
  for (unsigned id : {7u, 8u, 12u})
    EXPECT_EQ(text("Bad", id), "");
  QorResourceManager::release("Bad");
}

TEST_F(QorResourceManagerTest, FormatStringChecksTheLoadedText)
{
  writeTable("Fmt/enu.txt", "1\t\\n%s loaded.\n"
                            "2\t\\n%d walls\n");
  ASSERT_TRUE(QorResourceManager::attach("Fmt", "Fmt/enu.txt", ""));
  std::string out;
  EXPECT_TRUE(QorResourceManager::formatString(out, "Fmt", 1, "QorCore40"));
  EXPECT_EQ(out, "\nQorCore40 loaded.");

  // A translation whose conversion doesn't fit: shown unformatted, reported.
  testing::internal::CaptureStderr();
  // Answers true because the text was found, although "four" doesn't fit %d. The result is the raw
  // text with the argument added after a space, so the user still sees both.
  EXPECT_TRUE(QorResourceManager::formatString(out, "Fmt", 2, "four"));
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "\n%d walls four");
  EXPECT_NE(errors.find("text 2 of Fmt"), std::string::npos);

  out = "stale";
  // An id that isn't in the table is a failure, and the output is cleared as in loadString.
  EXPECT_FALSE(QorResourceManager::formatString(out, "Fmt", 3, "x"));
  EXPECT_EQ(out, "");
  QorResourceManager::release("Fmt");
}

// One call of split: the text, the set of separator characters and the parts expected in order.
struct SplitCase {
  const char* name;
  const char* text;
  const char* separators;
  std::vector<std::string> want;
};

// A text that isn't empty gives one part more than it has separators, so ",a," with two of them
// gives "", "a" and "". The empty text is the exception and gives no part at all, and without
// separators the text stays whole.
const SplitCase kSplitCases[] = {
    {"empty", "", ",", {}},
    {"noSeparator", "abc", ",", {"abc"}},
    {"anyOfSeveral", "a,b;c", ",;", {"a", "b", "c"}},
    {"adjacentKeepEmpty", "a,,b", ",", {"a", "", "b"}},
    {"edges", ",a,", ",", {"", "a", ""}},
    {"noSeparatorsGiven", "a,b", "", {"a,b"}},
};

TEST(QorResourceManagerSplit, SplitsAtAnySeparator)
{
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    // The old entry must be gone afterwards: split replaces the contents of the vector and doesn't
    // add to them.
    std::vector<std::string> parts{"stale"};
    QorResourceManager::split(c.text, c.separators, parts);
    EXPECT_EQ(parts, c.want);
  }
}

// The tree's own table, as the test run finds it through QOR_RESOURCE_DIR.
TEST(QorResourceManagerCore, CoreTableLoadsCleanlyWithItsDefaults)
{
  testing::internal::CaptureStderr();
  ASSERT_TRUE(QorResourceManager::attach("QorCore40",
                                         QorSys::generateResourceDllName("QorCore40", "enu"), ""));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // A change to one of these texts in the shipped table must be made here too, since they are
  // compared letter by letter.
  const std::pair<unsigned, const char*> defaults[] = {
      {14258, "*VARIES*"}, {14011, "*NONE*"}, {13817, "3DORBIT"}, {13826, "GRIP_STRETCH"},
      {13840, "ZOOM"},     {14290, "*ALL*"},  {14302, "OBject"},  {14339, "PLOT"}};
  for (const auto& [id, want] : defaults) {
    std::string out;
    EXPECT_TRUE(QorResourceManager::loadString(out, "QorCore40", id, true));
    EXPECT_EQ(out, want);
  }
  std::string out;
  EXPECT_TRUE(
      QorResourceManager::formatString(out, "QorCore40", 14267, "QorCore40", 4u, 0u, 1u, 2u));
  EXPECT_EQ(out, "\nQorCore40 version 4.0.1.2");
  QorResourceManager::release("QorCore40");
}

// Every module's shipped table reads without a damaged line: two texts under one
// id (easily made when two changes each take a free id) would keep only the first.
class QorResourceManagerShipped : public testing::TestWithParam<const char*> {};

TEST_P(QorResourceManagerShipped, TableLoadsWithoutADamagedLine)
{
  testing::internal::CaptureStderr();
  // A successful attach isn't enough here, because a table with damaged lines attaches as well.
  // The empty error output checked next is what shows that each line was read.
  ASSERT_TRUE(QorResourceManager::attach(GetParam(),
                                         QorSys::generateResourceDllName(GetParam(), "enu"), ""));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  QorResourceManager::release(GetParam());
}

// A module's table is checked only if its name is listed here, so a new module has to be added.
INSTANTIATE_TEST_SUITE_P(Modules, QorResourceManagerShipped,
                         testing::Values("QorCore40", "QorEdifex40", "QorEdifexCore40",
                                         "QorEdifexDemo", "QorPanels40", "QorPanelsDemo",
                                         "QorVerbix40", "QorZelm40", "QorZelmCore40"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // The module name becomes the end of the test's name, so it may hold
                           // only characters GoogleTest accepts there, such as letters and digits.
                           return std::string(info.param);
                         });

// Without QOR_RESOURCE_DIR the tables are found from the library's own file.
TEST(QorResourceManagerCore, FindsResourcesFromTheLibraryFolder)
{
  const char* old = std::getenv("QOR_RESOURCE_DIR");
  // Copied before unsetenv, which may make the pointer from getenv invalid. This test has no
  // fixture to restore the variable for it.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  unsetenv("QOR_RESOURCE_DIR");
  // The result is kept and asserted only after the variable is restored. A failing ASSERT_TRUE
  // leaves the test at once and would otherwise leave QOR_RESOURCE_DIR unset for the tests that
  // follow.
  const bool attached = QorResourceManager::attach("QorCore40", "QorCore40/enu.txt", "");
  saved ? setenv("QOR_RESOURCE_DIR", saved->c_str(), 1) : unsetenv("QOR_RESOURCE_DIR");
  ASSERT_TRUE(attached);
  EXPECT_NE(QorResourceManager::resourceModule("QorCore40"), nullptr);
  QorResourceManager::release("QorCore40");
}

} // namespace
