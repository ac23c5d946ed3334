// QorTestBuildPath.cpp - paths in the running test program's build and source trees.
#include "QorTestBuildPath.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace {

/// `relative` under `tree`, kept for the program's life.
const char* pathUnder(const std::filesystem::path& tree, const char* relative)
{
  static std::mutex guard;
  static std::map<std::filesystem::path, std::string> paths;
  const std::lock_guard lock(guard);
  auto [path, added] = paths.try_emplace(tree / relative);
  if (added)
    path->second = *relative ? path->first.string() : tree.string();
  return path->second.c_str();
}

} // namespace

const char* qorTestBuildPath(const char* relative)
{
  namespace fs = std::filesystem;
  static const fs::path tree = [] {
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    return failed ? fs::current_path() : program.parent_path().parent_path();
  }();
  return pathUnder(tree, relative);
}

const char* qorTestSourcePath(const char* relative)
{
  return pathUnder(QOR_TEST_SOURCE_TREE, relative);
}
