// QorUiCmdDispConfigDefine.cpp - the display-configuration command.
#include "QorUiCmdDispConfigDefine.h"

#include "KyDbHostApplicationServices.h"
#include "KyEdSysVar.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorObjRelGraph.h"
#include "QorStrObjIdList.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"

namespace {

// Reports the display configuration in force, then prompts for the name of another until the
// answer settles the matter. The result of `qorAskDisplayConfig` drives the loop: true means an
// unknown name and another prompt, while a cancel, a listing, a successful change or a failure
// gives false. The database and the representation manager are looked up afresh from the host at
// each step, so nothing is kept between prompts.
constexpr unsigned kDispConfigCommandText = 30950;
constexpr unsigned kDispConfigInForceText = 30963;
constexpr unsigned kDispConfigPromptText = 30964;
constexpr unsigned kDispConfigListLineText = 30962;
constexpr unsigned kDispConfigUnknownText = 30965;
constexpr unsigned kDispConfigMissingText = 30841;

KyDbDatabase* dispConfigDatabase()
{
  return hostApplicationServices()->workingDatabase();
}

QorDispRepMgr* dispConfigManager()
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  // Null when the core services are not running, so callers test the manager before use.
  return services ? services->dispRepMgr(dispConfigDatabase()) : nullptr;
}

/// The drawing's configuration dictionary, found or made; its absence is told.
bool dispConfigDictionaryReady(QorDictDispRepConfig& configs)
{
  if (configs.isValid())
    return true;
  qorPrintMessage(qorTazmirAppName(), kDispConfigMissingText, "QorDictDispRepConfig");
  return false;
}

} // namespace

void QorUiCmdDispConfigDefine::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("-QorDisplayConfigSetCurrent", kDispConfigCommandText, &qorDisplayConfigSetCurrent, 0);
}

void qorDisplayConfigSetCurrent()
{
  if (qorWorkingDbIsFromNewerRelease()) {
    qorTazmirPrintCommandRefusedMessage();
    return;
  }
  // Without a manager the report is left out and the prompting below still runs.
  if (QorDispRepMgr* manager = dispConfigManager()) {
    KyDbObjectId current;
    manager->currentConfigurationId(current);
    QorDictDispRepConfig configs(dispConfigDatabase());
    if (dispConfigDictionaryReady(configs)) {
      std::string name;
      // A current id with no name in the dictionary is traced, and the command goes on to the
      // prompt.
      if (const Kymo::ErrorStatus es = configs.nameAt(current, name); es == Kymo::eOk)
        qorPrintMessage(qorTazmirAppName(), kDispConfigInForceText, name.c_str());
      else
        qorTraceError(es);
    }
  }
  // The body is empty because the call does the work. Typing an unknown name and then a known one
  // runs it twice: true, then false.
  while (qorAskDisplayConfig()) {
  }
}

bool qorAskDisplayConfig()
{
  QorUiPrString prompt(qorTazmirLoadString(kDispConfigPromptText).c_str(), 1);
  if (prompt.acquire() != 3)
    return false;
  // An empty answer and "?" both list the names and end the command, so the user starts it again
  // to choose one.
  if (prompt.value().empty() || prompt.value() == "?") {
    qorListDisplayConfigs();
    return false;
  }
  return qorSetCurrentDisplayConfig(prompt.value());
}

void qorListDisplayConfigs()
{
  QorDictDispRepConfig configs(dispConfigDatabase());
  if (!dispConfigDictionaryReady(configs))
    return;
  QorStrObjIdList list;
  if (const Kymo::ErrorStatus es = configs.getNameIdList(list); es != Kymo::eOk) {
    qorTraceError(es);
    return;
  }
  for (int i = 0; i < list.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    // An entry that cannot be read is passed over and the rest are still printed.
    if (list.getAt(i, name, id))
      qorPrintMessage(qorTazmirAppName(), kDispConfigListLineText, name.c_str());
  }
}

bool qorSetCurrentDisplayConfig(const std::string& name)
{
  KyDbDatabase* database = dispConfigDatabase();
  QorDictDispRepConfig configs(database);
  if (!dispConfigDictionaryReady(configs))
    return false;
  // Asking `has` first separates a mistyped name, worth another prompt, from a failing lookup in
  // `getAt`, which is traced and ends the command.
  if (!configs.has(name.c_str())) {
    qorPrintMessage(qorTazmirAppName(), kDispConfigUnknownText);
    return true;
  }
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = configs.getAt(name.c_str(), id); es != Kymo::eOk) {
    qorTraceError(es);
    return false;
  }
  QorDispRepMgr* manager = dispConfigManager();
  if (!manager)
    return false;
  const KyDbObjectId viewport = kyedGetCurViewportObjectId();
  // With a current viewport the change is set on that viewport object; a null id sets it on the
  // drawing instead.
  const Kymo::ErrorStatus es = viewport.isNull() ? manager->setDrawingConfigurationId(id)
                                                 : manager->setObjectConfigurationId(viewport, id);
  if (es != Kymo::eOk) {
    qorTraceError(es);
    return false;
  }
  // Regeneration comes after the new configuration is set, so that objects are drawn with it. The
  // services pointer needs no test here, since a manager was obtained through it above.
  if (QorObjRelGraph* graph = QorCoreServices::existingInstance()->relationGraph(database))
    graph->regenAllObjects(true, false);
  return false;
}
