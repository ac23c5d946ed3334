// QorAppDictionary.cpp - the application dictionary and its free functions.
#include "QorAppDictionary.h"

#include "KyRxClass.h"
#include "KyRxService.h"
#include "QorAppOvx.h"
#include "QorCoreTexts.h"
#include "QorShortcuts.h"

KYRX_DEFINE_MEMBERS(QorAppDictionary, KyRxObject, 0, nullptr)

namespace {
// At most one per process; its inner dictionary is what "QorAppRegistry" holds.
std::unique_ptr<QorAppDictionary> gAppDictionary;
constexpr const char* kRegistryKey = "QorAppRegistry";
} // namespace

QorAppDictionary::QorAppDictionary() : mApps(kyrxKernel()->newKyRxDictionary(QorAppOvx::desc())) {}

void qorAddApp(QorAppOvx* app)
{
  if (!gAppDictionary) {
    gAppDictionary = std::make_unique<QorAppDictionary>();
    kyrxSysRegistry()->atPut(kRegistryKey, gAppDictionary->dictionary());
  }
  KyRxDictionary* apps = gAppDictionary->dictionary();
  if (apps->has(app->appName())) {
    qorShowError(qorCoreMessage(13758, app->appName().c_str()).c_str());
    return;
  }
  apps->atPut(app->appName(), app);
}

void qorRemoveApp(QorAppOvx* app)
{
  if (!gAppDictionary)
    return;
  KyRxDictionary* apps = gAppDictionary->dictionary();
  if (apps->at(app->appName()) == app)
    apps->remove(app->appName());
  if (apps->numEntries() != 0)
    return;
  kyrxSysRegistry()->remove(kRegistryKey);
  gAppDictionary.reset();
}

// Only qorAddApp fills the dictionary. No class check: before the library has
// registered the application class a check finds nothing, and a plug-in whose
// start-up fails then would not take itself out of the dictionary.
QorAppOvx* qorFindApp(const std::string& name)
{
  return gAppDictionary ? static_cast<QorAppOvx*>(gAppDictionary->dictionary()->at(name)) : nullptr;
}

void qorListApps(std::vector<QorAppOvx*>& apps)
{
  if (!gAppDictionary)
    return;
  for (const auto& [name, app] : gAppDictionary->dictionary()->entries())
    apps.push_back(static_cast<QorAppOvx*>(app));
}
