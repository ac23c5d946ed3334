// QorPanelsTestResourceDir.h - the shipped resources and a test's own
// templates side by side, as the resource directory while the test runs.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

/// The shipped resources and the test's own templates, side by side.
class QorPanelsTestResourceDir {
public:
  QorPanelsTestResourceDir()
  {
    namespace fs = std::filesystem;
    mDir = fs::temp_directory_path() / ("qor-dlgbase-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
    const fs::path shipped = fs::path(QOR_SOURCE_DIR) / "resources";
    for (const auto& kind : fs::directory_iterator(shipped)) {
      fs::create_directories(mDir / kind.path().filename());
      for (const auto& module : fs::directory_iterator(kind.path()))
        fs::create_directory_symlink(module.path(),
                                     mDir / kind.path().filename() / module.path().filename());
    }
    fs::create_directory_symlink(fs::path(QOR_SOURCE_DIR) /
                                     "tests/panels/resources/ui/QorPanelsTest",
                                 mDir / "ui" / "QorPanelsTest");
    setenv("QOR_RESOURCE_DIR", mDir.c_str(), 1);
  }
  ~QorPanelsTestResourceDir()
  {
    unsetenv("QOR_RESOURCE_DIR");
    std::filesystem::remove_all(mDir);
  }

private:
  std::filesystem::path mDir;
};
