// QorUiCmdVersionInfo.cpp - the version report.
#include "QorUiCmdVersionInfo.h"

#include <vector>

#include "KyEdUi.h"
#include "QorAppOvx.h"

namespace {
constexpr unsigned kVersionLocalName = 11533;
} // namespace

void QorUiCmdVersionInfo::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("QorVersion", kVersionLocalName, &qorPrintFamilyVersions, KyEd::kModal);
  kyedSetCommandHelp("QorVersion", "Prints the version of each loaded Qor module.", "");
}

void qorPrintFamilyVersions()
{
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  for (const QorAppOvx* app : apps)
    app->printVersionInfo();
}
