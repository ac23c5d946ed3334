// QorUiCmdVersionInfo.cpp - the version report.
#include "QorUiCmdVersionInfo.h"

#include <vector>

#include "QorAppOvx.h"

namespace {
constexpr unsigned kVersionLocalName = 11533;
} // namespace

void QorUiCmdVersionInfo::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("QorVersion", kVersionLocalName, &qorPrintFamilyVersions, KyEd::kModal);
}

void qorPrintFamilyVersions()
{
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  for (const QorAppOvx* app : apps)
    app->printVersionInfo();
}
