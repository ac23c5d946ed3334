// QorTestMemoryFolder.h - a folder of a test's own for files it rewrites often.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

/// Makes a new folder named from `prefix` in memory (/dev/shm) where there is
/// such a folder, else in the temporary folder; an empty path if neither can.
/// The settings registry syncs its file at every change and loading the
/// modules makes hundreds: on a disk that is most of a test's time.
inline std::filesystem::path qorMakeTestMemoryFolder(const std::string& prefix)
{
  for (const std::filesystem::path& root :
       {std::filesystem::path("/dev/shm"), std::filesystem::temp_directory_path()}) {
    std::string pattern = (root / (prefix + "XXXXXX")).string();
    if (::access(root.c_str(), W_OK) == 0 && ::mkdtemp(pattern.data()))
      return pattern;
  }
  return {};
}
