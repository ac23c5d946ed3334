// KyDbHostApplicationServices.cpp - the default services of the host program.
#include "KyDbHostApplicationServices.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "KyRxDynamicLinker.h"

namespace {
KyDbHostApplicationServices gDefaultServices;
// Never null: kyrxSetHostApplicationServices puts the default back when given null, so callers use
// it unchecked.
KyDbHostApplicationServices* gServices = &gDefaultServices;
KyDbDatabase* gWorkingDatabase = nullptr;
// Unset until setSupportPath is called; from then on it replaces the environment's folders, even
// when the list given is empty.
std::optional<std::vector<std::filesystem::path>> gSupportPath;
const std::string kProductKey = "Software\\Kymotex\\Kymo\\R16.0\\KYMO-4001:409";
} // namespace

const std::string& KyDbHostApplicationServices::program() const
{
  static const std::string name = "kymo";
  return name;
}

const std::string& KyDbHostApplicationServices::productKey() const
{
  return kProductKey;
}
const std::string& KyDbHostApplicationServices::userProductRootKey() const
{
  return kProductKey;
}

const std::string& KyDbHostApplicationServices::helpFile() const
{
  static const std::string file = "kymo.chm";
  return file;
}

bool KyDbHostApplicationServices::loadApp(const std::string& appName, int loadReason, bool printIt,
                                          bool asCmd)
{
  return kyrxDynamicLinker()->loadApp(appName, loadReason, printIt, asCmd);
}

// Answers an empty string for a refused name as for a file not found. The kind matters only for
// compiled shapes: "txt" is looked up as "txt.shx", while "txt.shp" keeps its extension.
std::string KyDbHostApplicationServices::findFile(const std::string& name, const KyDbDatabase*,
                                                  FindFileKind kind) const
{
  // Only a bare name passes, as a separator or colon could lead out of the support folders. The
  // test for two dots also refuses a name like "a..b".
  if (name.empty() || name == "." || name.find_first_of("/\\:") != std::string::npos ||
      name.find("..") != std::string::npos)
    return {};
  // Shape files are named without their extension.
  const std::string file =
      kind == kCompiledShapeFile && !std::filesystem::path(name).has_extension() ? name + ".shx"
                                                                                 : name;
  const auto found = kyrxFindInFolders(file, supportPath());
  return found ? found->string() : std::string();
}

std::vector<std::filesystem::path> KyDbHostApplicationServices::supportPath() const
{
  if (gSupportPath)
    return *gSupportPath;
  std::vector<std::filesystem::path> folders;
  const char* path = std::getenv("QOR_SUPPORT_PATH");
  // An unset variable comes back as null, which no string may be built from; it counts as an empty
  // list.
  std::istringstream list(path ? path : "");
  // Empty parts are dropped: "/a::/b" gives /a and /b.
  for (std::string folder; std::getline(list, folder, ':');)
    if (!folder.empty())
      folders.emplace_back(folder);
  return folders;
}
void KyDbHostApplicationServices::setSupportPath(std::vector<std::filesystem::path> folders)
{
  gSupportPath = std::move(folders);
}

// The first folder in the order given that holds a regular file of the name wins; a directory of
// that name is passed over.
std::optional<std::filesystem::path>
kyrxFindInFolders(const std::filesystem::path& name, std::span<const std::filesystem::path> folders)
{
  for (const std::filesystem::path& folder : folders) {
    // Joined to an empty folder the name would stay relative and be looked up in the current
    // directory.
    if (folder.empty())
      continue;
    const std::filesystem::path candidate = folder / name;
    // With an error code to fill, a folder that cannot be read counts as a miss instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error))
      return candidate;
  }
  return std::nullopt;
}

KyDbDatabase* KyDbHostApplicationServices::workingDatabase() const
{
  return gWorkingDatabase;
}
void KyDbHostApplicationServices::setWorkingDatabase(KyDbDatabase* database)
{
  // Only the pointer is kept, not ownership, so it must be replaced or set to null before the
  // database is destroyed.
  gWorkingDatabase = database;
}

KyDbHostApplicationServices* hostApplicationServices()
{
  return gServices;
}

void kyrxSetHostApplicationServices(KyDbHostApplicationServices* services)
{
  gServices = services ? services : &gDefaultServices;
}

const char* kyrxProductKey()
{
  return hostApplicationServices()->productKey().c_str();
}
const char* kyrxPlexbaseRegistryKey()
{
  return "Software\\Kymotex\\Plexbase\\R16.0";
}
