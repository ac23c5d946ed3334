// QorTestRegistryDir.h - gives a test its own empty registry folder.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "KyWinRegistry.h"

class QorTestRegistryDir {
public:
  QorTestRegistryDir()
  {
    // The registry syncs its file to disk at every change, and loading the
    // modules makes hundreds: on a disk that is most of a test's time, in
    // memory (/dev/shm) nothing. The disk's temporary folder where there is none.
    std::string pattern = "/dev/shm/qor-reg-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      pattern = (std::filesystem::temp_directory_path() / "qor-reg-XXXXXX").string();
      // A full disk would leave the test without a registry of its own.
      if (!mkdtemp(pattern.data())) {
        std::perror("no registry folder for the test");
        std::abort();
      }
    }
    mPath = pattern;
    setenv("QOR_REGISTRY_DIR", mPath.c_str(), 1);
    kyRegReload();
  }
  ~QorTestRegistryDir()
  {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
    kyRegReload();
  }
  QorTestRegistryDir(const QorTestRegistryDir&) = delete;
  QorTestRegistryDir& operator=(const QorTestRegistryDir&) = delete;
  const std::string& path() const { return mPath; }

private:
  std::string mPath;
};
