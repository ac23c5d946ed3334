// KyDbHostApplicationServices.cpp - the default services of the host program.
#include "KyDbHostApplicationServices.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "KyRxDynamicLinker.h"

namespace {
KyDbHostApplicationServices gDefaultServices;
KyDbHostApplicationServices* gServices = &gDefaultServices;
KyDbDatabase* gWorkingDatabase = nullptr;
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

bool KyDbHostApplicationServices::loadApp(const std::string& appName, int loadReason, bool printIt,
                                          bool asCmd)
{
  return kyrxDynamicLinker()->loadApp(appName, loadReason, printIt, asCmd);
}

std::string KyDbHostApplicationServices::findFile(const std::string& name, const KyDbDatabase*,
                                                  FindFileKind kind) const
{
  if (name.empty() || name == "." || name.find_first_of("/\\:") != std::string::npos ||
      name.find("..") != std::string::npos)
    return {};
  // Shape files are named without their extension.
  const std::string file =
      kind == kCompiledShapeFile && !std::filesystem::path(name).has_extension() ? name + ".shx"
                                                                                 : name;
  const char* path = std::getenv("QOR_SUPPORT_PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty())
      continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / file;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error))
      return candidate.string();
  }
  return {};
}

KyDbDatabase* KyDbHostApplicationServices::workingDatabase() const
{
  return gWorkingDatabase;
}
void KyDbHostApplicationServices::setWorkingDatabase(KyDbDatabase* database)
{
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
