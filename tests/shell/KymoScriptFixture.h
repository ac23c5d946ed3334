// KymoScriptFixture.h - runs the host program on a script in a folder and
// with a registry of the test's own, as a user runs it.
#pragma once
#include <gtest/gtest.h>

#include "QorTestBuildPath.h"
#include "core/framework/QorTestMemoryFolder.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

struct KymoRun {
  int exitCode;
  std::string output;
};

/// A run kept for the whole test program, with the folder it ran in.
struct KymoExampleRun {
  std::string folder;
  KymoRun run;
  KymoExampleRun(std::string runFolder, KymoRun result)
      : folder(std::move(runFolder)), run(std::move(result))
  {
  }
  KymoExampleRun(KymoExampleRun&& other) noexcept
      : folder(std::exchange(other.folder, {})), run(std::move(other.run))
  {
  }
  ~KymoExampleRun()
  {
    std::error_code ec;
    if (!folder.empty())
      std::filesystem::remove_all(folder, ec);
  }
};

/// The script with "{dir}" standing for the test's folder.
inline std::string inFolder(std::string script, const std::string& folder)
{
  for (std::size_t at; (at = script.find("{dir}")) != std::string::npos;)
    script.replace(at, 5, folder);
  return script;
}

class KymoScriptFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    // In memory where it can be: kymo's registry lives in the folder.
    mFolder = qorMakeTestMemoryFolder("kymo-test-").string();
    ASSERT_FALSE(mFolder.empty()) << "no test folder: " << std::strerror(errno);
  }
  void TearDown() override { std::filesystem::remove_all(mFolder); }

  /// Runs kymo on the script, or with `arguments` instead of "-s SCRIPT" when given.
  KymoRun run(const std::string& script, const std::string& arguments = "")
  {
    const std::string file = path("test.scr");
    std::ofstream(file) << script;
    const std::string command = "QOR_REGISTRY_DIR='" + mFolder + "/registry' " + KYMO_PROGRAM +
                                " " + (arguments.empty() ? "-s '" + file + "'" : arguments) +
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
  /// kymo run on the building example in the test's folder, as a user runs
  /// it there. The example is drawn once a test program: each test gets a
  /// copy of what that run left in its folder, settings included, and its output.
  KymoRun buildingExample()
  {
    static const KymoExampleRun made = [this] {
      KymoExampleRun example{qorMakeTestMemoryFolder("kymo-building-").string(), {-1, {}}};
      const std::string own = std::exchange(mFolder, example.folder);
      const std::filesystem::path before = std::filesystem::current_path();
      std::filesystem::current_path(mFolder);
      example.run = run("", "-s " + std::string(KYMO_EXAMPLES) + "/building.scr");
      std::filesystem::current_path(before);
      mFolder = own;
      return example;
    }();
    std::filesystem::copy(made.folder, mFolder,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    return made.run;
  }
  /// Runs kymo with the script on its standard input, as typed at its prompt:
  /// a refused answer is asked again rather than stopping the script.
  KymoRun typed(const std::string& input) { return run(input, "< '" + path("test.scr") + "'"); }
  /// Runs kymo on the script with the test modules on the module search path.
  KymoRun runWithTestModules(const std::string& script)
  {
    setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
    const KymoRun r = run(script);
    unsetenv("QOR_MODULE_PATH");
    return r;
  }
  /// Each text occurs in the output after the one before it.
  static void expectInOrder(const KymoRun& r, const std::vector<std::string>& texts)
  {
    std::size_t at = 0;
    for (const std::string& text : texts) {
      at = r.output.find(text, at);
      ASSERT_NE(at, std::string::npos) << text << "\n" << r.output;
    }
  }
  /// How often the text comes in the output.
  static int occurrences(const std::string& output, const std::string& text)
  {
    int count = 0;
    for (std::size_t at = output.find(text); at != std::string::npos;
         at = output.find(text, at + text.size()))
      ++count;
    return count;
  }
  std::string path(const std::string& file) const { return mFolder + "/" + file; }
  std::string read(const std::string& file) const
  {
    std::ifstream in(path(file), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// The drawing's DXF without the handle seed, which never goes back.
  std::string withoutHandleSeed(const std::string& file) const
  {
    return std::regex_replace(read(file), std::regex("\\$HANDSEED\\n *5\\n[0-9A-F]+\\n"), "");
  }

  std::string mFolder;
};
