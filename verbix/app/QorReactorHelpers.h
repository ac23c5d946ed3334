// QorReactorHelpers.h - what the module's reactors reach for at every event:
// a drawing's library packet and the loaded applications.
#pragma once
#include <vector>

#include "QorAppOvx.h"
#include "QorCoreServices.h"

/// The library's packet of the drawing; null without services or drawing.
inline QorDatabaseDataQorCore* qorLibraryData(const KyDbDatabase* database)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->databaseData(database) : nullptr;
}

/// Calls `hook` with every loaded application.
template <class Hook> void qorTellApplications(Hook hook)
{
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  for (QorAppOvx* app : apps)
    hook(*app);
}
