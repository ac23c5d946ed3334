// KymoScriptTest.cpp - the host program run on scripts, as a user runs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct KymoRun {
  int exitCode;
  std::string output;
};

class KymoScriptTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string pattern = (fs::temp_directory_path() / "kymo-test-XXXXXX").string();
    mFolder = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(mFolder); }

  // Runs kymo on the script with a registry of the test's own.
  KymoRun run(const std::string& script, const std::string& arguments = "")
  {
    const fs::path file = fs::path(mFolder) / "test.scr";
    std::ofstream(file) << script;
    const std::string command = "QOR_REGISTRY_DIR='" + mFolder + "/registry' " KYMO_PROGRAM " " +
                                (arguments.empty() ? "-s '" + file.string() + "'" : arguments) +
                                " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    KymoRun result{-1, {}};
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  std::string mFolder;
};

TEST_F(KymoScriptTest, FirstExampleLoadsAndUnloadsTheObjectLibrary)
{
  const KymoRun r = run("", "-s " KYMO_EXAMPLES "/first.scr");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("QorCore40 loaded."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("QorCore40 unloaded."), std::string::npos);
}

TEST_F(KymoScriptTest, SettingsSurviveARestart)
{
  ASSERT_EQ(run("appload QorCore40\n").exitCode, 0);
  // The first start wrote the modeller's defaults; a second start finds them.
  std::ifstream registry(mFolder + "/registry/HKEY_CURRENT_USER.reg");
  const std::string text((std::istreambuf_iterator<char>(registry)),
                         std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"EpsAbs\"=\"1e-06\""), std::string::npos) << text;
  EXPECT_EQ(run("appload QorCore40\n").exitCode, 0);
}

struct FailingScript {
  const char* name;
  const char* script;
  const char* message;
};

class KymoFailingScriptTest : public KymoScriptTest,
                              public ::testing::WithParamInterface<FailingScript> {};

TEST_P(KymoFailingScriptTest, PrintsWhyAndExitsNonZero)
{
  const KymoRun r = run(GetParam().script);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KymoFailingScriptTest,
    ::testing::Values(
        FailingScript{"UnknownCommand", "frobnicate\n", "Unknown command \"FROBNICATE\"."},
        FailingScript{"MissingModule", "appload NoSuchModule\n", "Unable to load NoSuchModule."},
        FailingScript{"UnloadNotLoaded", "unload QorCore40\n", "QorCore40 is not loaded."},
        FailingScript{"FailureDoesNotStopTheScript", "frobnicate\nappload QorCore40\n",
                      "QorCore40 loaded."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoScriptTest, MissingScriptFileIsAUsageError)
{
  const KymoRun r = run("", "-s /nonexistent/script.scr");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("cannot open script"), std::string::npos);
}

} // namespace
