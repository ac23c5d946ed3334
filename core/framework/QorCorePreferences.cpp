// QorCorePreferences.cpp - one table of the library's preferences: name,
// registry default and the owner that keeps the value in force.
#include "QorCorePreferences.h"

#include "QorCoreApp.h"
#include "QorDispRepMgr.h"
#include "QorModelerDiagnostics.h"
#include "QorObjRelGraph.h"
#include "QorRegistryInfo.h"

namespace {

// The library's own switches, 0 until start-up puts the registry's in force.
int gMaintainExplodedObjectBlockProps = 0;
int gQuickLayerManager = 0;
// Start-up leaves this one out: it changes only through set, and legacyQdfUnitMode reads the
// registry by default instead of this value.
int gLegacyQdfUnitMode = 0;

// One row per preference. The two function pointers let get and set reach whichever owner holds
// the value without a switch; the lambdas must stay captureless to convert to them.
struct PreferenceInfo {
  const char* name;
  int registryDefault;
  // Picks getBool/setBool over getDword/setDword, and makes set reduce the value to 1 or 0.
  bool isBoolean;
  int (*inForce)();
  void (*putInForce)(int);
};

// Rows are found by enumerator value, so their order must match Preference exactly. A row moved or
// inserted on one side only would make a preference read and write another one's value.
const PreferenceInfo kPreferences[QorCorePreferences::kPreferenceCount] = {
    {"ObjectRelationshipGraphDiagnostics", 0, true,
     [] { return int(QorObjRelGraph::diagnostics()); },
     [](int v) { QorObjRelGraph::setDiagnostics(v != 0); }},
    {"DisplayEnhancedReferenceObjRelMsgs", 0, true,
     [] { return int(QorObjRelGraph::enhancedReferenceDiagnostics()); },
     [](int v) { QorObjRelGraph::setEnhancedReferenceDiagnostics(v != 0); }},
    {"QuickOsnaps", 0, true, quickOsnapsSwitch, setQuickOsnapsSwitch},
    {"ViewManagementSystemDiagnostics", 0, true, viewManagementDiagnosticsSwitch,
     setViewManagementDiagnosticsSwitch},
    {"GeometryDiagnostics", 0, true, [] { return int(qorGeometryDiagnostics()); },
     [](int v) { qorSetGeometryDiagnostics(v != 0); }},
    {"MaintainExplodedObjectBlockProps", 1, true, [] { return gMaintainExplodedObjectBlockProps; },
     [](int v) { gMaintainExplodedObjectBlockProps = v; }},
    {"QuickLayerManager", 0, true, [] { return gQuickLayerManager; },
     [](int v) { gQuickLayerManager = v; }},
    {"LegacyQdfUnitMode", 0, false, [] { return gLegacyQdfUnitMode; },
     [](int v) { gLegacyQdfUnitMode = v; }},
};

// No range check: kPreferenceCount is a bound, not a preference, and would index past the table.
const PreferenceInfo& info(QorCorePreferences::Preference preference)
{
  return kPreferences[preference];
}

int readValue(QorRegistryInfo& registry, const std::string& subKey, const PreferenceInfo& pref,
              int defaultValue)
{
  if (pref.isBoolean)
    return registry.getBool(subKey, pref.name, defaultValue != 0, true) ? 1 : 0;
  return registry.getDword(subKey, pref.name, defaultValue, true);
}

} // namespace

const char* QorCorePreferences::name(Preference preference)
{
  return info(preference).name;
}

std::string QorCorePreferences::userPreferencesKeyName()
{
  const QorCoreApp* app = qorCoreApp();
  return app ? preferencesKeyName() + "\\" + app->appName() : std::string();
}

// Each level's result is the next level's default. If the machine key gives 1 for
// QuickLayerManager and the user has no value, the answer is 1; a user's 0 turns it back to 0.
int QorCorePreferences::get(Preference preference, bool read)
{
  const PreferenceInfo& pref = info(preference);
  if (!read)
    return pref.inForce();
  // The type's default stands until a registry place answers.
  int value = preference == kMaintainExplodedObjectBlockProps ? 1 : 0;
  const QorCoreApp* app = qorCoreApp();
  if (!app)
    return value;
  if (QorRegistryInfo* machine = app->machineRegistryInfo())
    value = readValue(*machine, preferencesKeyName(), pref, pref.registryDefault);
  if (QorRegistryInfo* user = app->userRegistryInfo()) {
    // Selected before the read, as set does before its write, so both work on the same user
    // location.
    user->setUseProfile(1);
    value = readValue(*user, userPreferencesKeyName(), pref, value);
  }
  return value;
}

void QorCorePreferences::set(Preference preference, int value, bool putInForce, bool save)
{
  const PreferenceInfo& pref = info(preference);
  // Any non-zero input, say 5, becomes 1. quickLayerManager compares with 1, so a raw 5 would read
  // as off.
  if (pref.isBoolean)
    value = value != 0 ? 1 : 0;
  // Done before the registry is looked up, so the value takes effect even without an application.
  if (putInForce)
    pref.putInForce(value);
  const QorCoreApp* app = qorCoreApp();
  QorRegistryInfo* user = app ? app->userRegistryInfo() : nullptr;
  if (!save || !user)
    return;
  user->setUseProfile(1);
  if (pref.isBoolean)
    user->setBool(userPreferencesKeyName(), pref.name, value != 0);
  else
    user->setDword(userPreferencesKeyName(), pref.name, value);
}

void QorCorePreferences::putInForceAtStartUp()
{
  // Saving is off, so defaults found here are not written into the user's registry.
  for (Preference preference :
       {kViewManagementSystemDiagnostics, kGeometryDiagnostics, kQuickOsnaps,
        kDisplayEnhancedReferenceObjRelMsgs, kObjectRelationshipGraphDiagnostics,
        kMaintainExplodedObjectBlockProps, kQuickLayerManager})
    set(preference, get(preference, true), true, false);
}
