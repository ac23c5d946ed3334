// KyResourceFolder.h - where the resources shipped with the tree (texts,
// linetype files, ...) are found by the libraries that read them.
#pragma once
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

/// "<resources>/<kind>": QOR_RESOURCE_DIR when set, else the nearest
/// "resources/<kind>" folder above the library that holds `anchor` (an
/// address in the calling library); empty when there is none.
inline std::filesystem::path kyResourceFolder(const char* kind, const void* anchor)
{
  namespace fs = std::filesystem;
  if (const char* dir = std::getenv("QOR_RESOURCE_DIR"); dir && *dir)
    return fs::path(dir) / kind;
  Dl_info info{};
  std::error_code ec;
  if (!dladdr(anchor, &info) || !info.dli_fname)
    return {};
  const fs::path library = fs::canonical(info.dli_fname, ec);
  for (fs::path folder = ec ? fs::path() : library.parent_path(); !folder.empty();
       folder = folder.parent_path()) {
    if (const fs::path found = folder / "resources" / kind; fs::is_directory(found, ec))
      return found;
    if (folder == folder.parent_path())
      break;
  }
  return {};
}
