// QorUiCmdVersionInfo.cpp - the version report and the display-configuration menu.
#include "QorUiCmdVersionInfo.h"

#include <vector>

#include "KyEdUi.h"
#include "QorAppOvx.h"
#include "QorRmConfigsCMenu.h"

namespace {
constexpr unsigned kVersionLocalName = 11533;
constexpr unsigned kConfigsLocalName = 11532;
} // namespace

void QorUiCmdVersionInfo::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("QorVersion", kVersionLocalName, &qorPrintFamilyVersions, KyEd::kModal);
  kyedSetCommandHelp("QorVersion", "Prints the version of each loaded Qor module.", "");
  addCommand("QorDisplayManagerConfigsSelection", kConfigsLocalName,
             &qorShowDisplayConfigurationMenu, KyEd::kModal | KyEd::kUsePickSet);
  kyedSetCommandHelp("QorDisplayManagerConfigsSelection",
                     "Picks the display configuration of the current viewport, of chosen "
                     "layout viewports or of the drawing from a menu.",
                     "");
}

void qorPrintFamilyVersions()
{
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  for (const QorAppOvx* app : apps)
    app->printVersionInfo();
}
