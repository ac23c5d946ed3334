// QorTestBuildPath.cpp - paths in the running test program's build tree.
#include "QorTestBuildPath.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

const char* qorTestBuildPath(const char* relative)
{
  namespace fs = std::filesystem;
  static std::mutex guard;
  static std::map<std::string, std::string> paths;
  const std::lock_guard lock(guard);
  static const fs::path tree = [] {
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    return failed ? fs::current_path() : program.parent_path().parent_path();
  }();
  auto [path, added] = paths.try_emplace(relative);
  if (added)
    path->second = (tree / relative).string();
  return path->second.c_str();
}
