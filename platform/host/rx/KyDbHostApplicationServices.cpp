// KyDbHostApplicationServices.cpp - the default services of the host program.
#include "KyDbHostApplicationServices.h"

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
