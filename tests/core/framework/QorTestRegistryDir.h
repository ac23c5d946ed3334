// QorTestRegistryDir.h - gives a test its own empty registry folder.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "KyWinRegistry.h"
#include "QorTestMemoryFolder.h"

class QorTestRegistryDir {
public:
  QorTestRegistryDir()
  {
    mPath = qorMakeTestMemoryFolder("qor-reg-").string();
    // A full disk would leave the test without a registry of its own.
    if (mPath.empty()) {
      std::perror("no registry folder for the test");
      std::abort();
    }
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
