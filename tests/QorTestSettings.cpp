// QorTestSettings.cpp - every test program starts from settings of its own,
// as a new user's machine has them, and never reads or writes the settings
// or the home folder of the person who runs it.
//
// CTest names a folder per suite (QOR_TEST_SETTINGS, under the build tree),
// which is emptied before the suite runs; a program run by hand makes a
// temporary one and removes it at the end. Either way QOR_REGISTRY_DIR (unless
// the caller chose one), HOME and XDG_CONFIG_HOME point into it before any
// test looks for them; what the modules read as they loaded is read again.
// The registry itself is kept in memory where it can be (it syncs its file
// at each write) and removed when the program ends.
//
// TMPDIR, too, points at a folder of the program's own, made as the temporary
// settings folder is and removed when the program ends, passed or failed: what its
// tests, the modules they load and the programs they start leave in the
// temporary folder goes with it and never meets another program's files.
#include "KyWinRegistry.h"
#include "core/framework/QorTestMemoryFolder.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

// Weak: a program that links no registry has no settings to read again.
void kyRegReload() __attribute__((weak));

namespace {

namespace fs = std::filesystem;

/// A new folder under TEST_TMPDIR, else under the system's temporary folder.
fs::path makeTemporaryFolder(const std::string& prefix)
{
  const char* root = std::getenv("TEST_TMPDIR");
  std::error_code error;
  const fs::path under = (root && *root) ? fs::path(root) : fs::temp_directory_path(error);
  if (error)
    return {};
  std::string pattern = under / (prefix + "XXXXXX");
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

/// Whether this process is a death test's child, the program run again to
/// die: it keeps the TMPDIR of the program that started it, which removes it.
bool isDeathTestChild()
{
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return line.find("--gtest_internal_run_death_test") != std::string::npos;
}

class QorTestSettings {
public:
  QorTestSettings()
  {
    std::error_code ignored;
    fs::path folder;
    if (const char* given = std::getenv("QOR_TEST_SETTINGS"); given && *given) {
      folder = given;
      fs::remove_all(folder, ignored);
    } else {
      folder = mTemporary = makeTemporaryFolder("qor-settings-");
    }
    if (!folder.empty())
      useFolder(folder);
    if (!isDeathTestChild())
      mTemporaryFiles = makeTemporaryFolder("qor-tmp-");
    if (!mTemporaryFiles.empty())
      setenv("TMPDIR", mTemporaryFiles.c_str(), 1);
  }

  ~QorTestSettings()
  {
    std::error_code ignored;
    for (const fs::path& made : {mTemporaryFiles, mTemporary, mRegistry})
      if (!made.empty())
        fs::remove_all(made, ignored);
  }

  QorTestSettings(const QorTestSettings&) = delete;
  QorTestSettings& operator=(const QorTestSettings&) = delete;

private:
  void useFolder(const fs::path& folder)
  {
    std::error_code ignored;
    const fs::path home = folder / "home";
    fs::create_directories(home, ignored);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    const char* chosen = std::getenv("QOR_REGISTRY_DIR");
    if (mTemporary.empty() || !chosen || !*chosen) {
      mRegistry = qorMakeTestMemoryFolder("qor-settings-");
      if (mRegistry.empty())
        fs::create_directories(folder / "settings", ignored);
      setenv("QOR_REGISTRY_DIR", (mRegistry.empty() ? folder / "settings" : mRegistry).c_str(), 1);
    }
    // The modules a test links read their settings as they were loaded.
    if (kyRegReload)
      kyRegReload();
  }

  fs::path mTemporary;
  fs::path mRegistry;       ///< in memory, gone with the program
  fs::path mTemporaryFiles; ///< the program's TMPDIR
};

const QorTestSettings gTestSettings;

} // namespace
