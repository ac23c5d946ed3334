// QorInitEditorReactor.cpp - the set-up of a new drawing at its first family
// command, and the regional display configurations it makes.
#include "QorInitEditorReactor.h"

#include <array>
#include <memory>
#include <strings.h>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyWinRegistry.h"
#include "QorAppKpx.h"
#include "QorCoreServices.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorObjRelGraph.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorStrObjIdList.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUnitType.h"
#include "QorZelmCoreApp.h"
#include "QorZelmDocChecks.h"
#include "QorZelmNewDrawing.h"

namespace {

// Sets up a drawing when the first command of a trigger application is about to start in it. The
// reactor's commandWillStart checks the drawing and the command, runs qorSetUpRegionalDrawing and
// then has the application delete the reactor, so one reactor does this once. The set-up builds
// the configurations of kInitConfigRows, collects their ids in a QorZelmSetUpRecord and, in a
// drawing that is not imperial, makes the low detail one current. The trigger applications come
// from the registry or, failing that, from the default names here.
constexpr std::array kInitDefaultTriggers = {"QorZelm40",   "QorEdifex40",    "QorEdifexM40",
                                             "QorMensor40", "QorFramingUi40", "QorVerbix40",
                                             "QorHelpers40"};

// The display representations the detail configurations show in plan, by
// class name: some live in libraries this module does not link.
constexpr std::array kInitPlanRepClasses = {"QorDbDispRepStructuralMemberPlan",
                                            "QorDbDispRepAnchorEntToNode",
                                            "QorDbDispRepWallPlan",
                                            "QorDbDispRepCamera",
                                            "QorDbDispRepClipVolPlan",
                                            "QorDbDispRepClipVolResSubDiv",
                                            "QorDbDispRepEntRef",
                                            "QorDbDispRepLayoutGrid2d",
                                            "QorDbDispRepLayoutGrid3d",
                                            "QorDbDispRepMaskBlockRef",
                                            "QorDbDispRepListing",
                                            "QorDbDispRepSlice",
                                            "QorDbDispRepLayoutCurve",
                                            "QorDbDispRepStairPlan",
                                            "QorDbDispRepCurtainWallPlan",
                                            "QorDbDispRepPolygonModel",
                                            "QorDbDispRep2dSection"};

/// One regional configuration: its texts (of the regional library), its
/// plan set's category, default set and registry section with cut planes.
struct InitConfigRow {
  // String ids, loaded when the row is built; the loaded name is also the key under which the
  // configuration is looked up and stored.
  unsigned nameId, descriptionId;
  int planCategory;
  const char* defaultSet;
  // False leaves the plan set without the representations of kInitPlanRepClasses, as in the
  // reflected row.
  bool planReps;
  const char* section;
  // Defaults for the cut elevation, chosen by the drawing's units and handed over with the
  // section's "CutElevation" entry.
  double cutImperial, cutMetric;
  // A member pointer, so that one build function can fill a different field of the record for each
  // row.
  KyDbObjectId QorZelmSetUpRecord::*slot;
};

constexpr std::array kInitConfigRows = {
    InitConfigRow{29948, 29947, 6, "Model Low Detail", true, "LowDetailDispRepConfig", 42, 1400,
                  &QorZelmSetUpRecord::lowDetail},
    InitConfigRow{29956, 29957, 1, "Model", true, "MediumDetailDispRepConfig", 42, 1400,
                  &QorZelmSetUpRecord::mediumDetail},
    InitConfigRow{29951, 29950, 7, "Model High Detail", true, "HighDetailDispRepConfig", 42, 1400,
                  &QorZelmSetUpRecord::highDetail},
    InitConfigRow{29955, 29954, 4, "Model", false, "ReflectedDispRepConfig", 92, 2300,
                  &QorZelmSetUpRecord::reflected},
};
constexpr double kInitAboveImperial = 156, kInitAboveMetric = 3500;

std::string initZelmText(unsigned id)
{
  std::string text;
  qorZelmLoadString(id, text);
  return text;
}

/// The module names the "Dependency" key lists as string values, in order.
std::vector<std::string> initDependencyNames(QorTazmirApp& app)
{
  std::vector<std::string> names;
  QorRegistryInfo* machine = app.machineRegistryInfo();
  // A missing registry or key gives an empty list, which makes qorInitTriggerApps take the default
  // names.
  const KyRegKeyPtr key(machine ? machine->openKeyForRead("Dependency") : nullptr);
  if (!key)
    return names;
  for (DWORD index = 0;; ++index) {
    char name[256];
    DWORD nameSize = sizeof name, type = 0, dataSize = 0;
    // This first call passes no data buffer: it only learns the type and the size of the value.
    if (kyRegEnumValue(key.get(), index, name, &nameSize, &type, nullptr, &dataSize) !=
        ERROR_SUCCESS)
      break;
    if (type != REG_SZ)
      continue;
    std::string data(dataSize, '\0');
    // The first call replaced nameSize with the length of the name it found, so the full buffer
    // size has to be set again.
    nameSize = sizeof name;
    if (kyRegEnumValue(key.get(), index, name, &nameSize, &type,
                       reinterpret_cast<BYTE*>(data.data()), &dataSize) != ERROR_SUCCESS)
      continue;
    // A registry string may be stored with or without its ending null, and the size counts it.
    // Cutting at the first null turns the four bytes of "Abc" plus null into "Abc", which can then
    // equal an application name.
    data.resize(data.find('\0') == std::string::npos ? data.size() : data.find('\0'));
    names.push_back(data);
  }
  return names;
}

/// Adds the plan representations of the drawing's display manager to the set.
void initAddPlanReps(QorDbDispRepSet& set, KyDbDatabase* database)
{
  QorDispRepMgr* manager = QorCoreServices::existingInstance()
                               ? QorCoreServices::existingInstance()->dispRepMgr(database)
                               : nullptr;
  if (!manager)
    return;
  for (const char* className : kInitPlanRepClasses) {
    // Looked up by name at run time; a class that is not registered gives null and is skipped, so
    // the set takes only what is available.
    const KyRxClass* cls = KyRxClass::cast(kyrxClassDictionary()->at(className));
    KyDbObjectId repId;
    if (cls && manager->getDispRepId(cls, repId) == Kymo::eOk && repId.isValid())
      set.addDispRep(repId);
  }
}

/// The plan set of the configuration, found by name (any case) or made;
/// false only when a new set could not be added.
bool initPlanSet(QorDbDispRepConfig& config, const InitConfigRow& row, KyDbDatabase* database)
{
  std::string planName;
  // This and the other early returns of true let the configuration be stored without a plan
  // direction rather than stop the whole set-up.
  if (QorDbDispRep::qorDispRepCategoryName(row.planCategory, planName) != Kymo::eOk)
    return true;
  QorDictDispRepSet sets(database, true);
  QorStrObjIdList list;
  if (!sets.isValid() || sets.getNameIdList(list) != Kymo::eOk)
    return true;
  KyDbObjectId setId;
  // Either call fills setId: the lookup when the name exists, setAt when a new set is added. A set
  // found by name is reused, so the representations below go into it as well.
  if (!list.getIdByName(planName, setId) &&
      sets.setAt(planName.c_str(), std::make_unique<QorDbDispRepSet>(), &setId) != Kymo::eOk)
    return false;
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  if (!set) {
    qorTraceError(set.status());
    return true;
  }
  if (row.planReps)
    initAddPlanReps(*set, database);
  // Ties the set to the view from above, the same axis as the fixed view direction set by the
  // caller.
  config.appendDirection(KyGeVector3d::kZAxis, setId);
  return true;
}

bool initBuildConfiguration(QorZelmSetUpRecord& record, QorDictDispRepConfig& configs,
                            const InitConfigRow& row)
{
  const std::string name = initZelmText(row.nameId);
  KyDbObjectId id;
  // A configuration already stored under the name is left as it is and only its id is recorded, so
  // running the set-up again keeps changes made to it.
  if (configs.getAt(name.c_str(), id) == Kymo::eOk) {
    record.*row.slot = id;
    return true;
  }
  KyDbDatabase* database = record.database;
  auto config = std::make_unique<QorDbDispRepConfig>();
  config->setDescription(initZelmText(row.descriptionId).c_str());
  config->setViewDependent(true);
  config->setDefaultSetId(qorGetOrCreateDispRepSet(row.defaultSet, database));
  config->setUsesViewDirection(true);
  config->setFixedViewDirection(KyGeVector3d::kZAxis);
  const QorRegDefsStandardObj defaults(database, qorTazmirApp(), row.section, true);
  const bool imperial = defaults.isImperial();
  // For the reflected row in a metric drawing the defaults are a cut at 2300 and a range above of
  // 3500; in an imperial one they are 92 and 156.
  config->setCutElevation(
      defaults.getUnitDouble("CutElevation", imperial ? row.cutImperial : row.cutMetric));
  config->setAboveRange(
      defaults.getUnitDouble("AboveRange", imperial ? kInitAboveImperial : kInitAboveMetric));
  config->setBelowRange(defaults.getUnitDouble("BelowRange", 0.0));
  // Done before the configuration enters the dictionary, so a failure here leaves no half-built
  // entry behind; the unique_ptr frees the object.
  if (!initPlanSet(*config, row, database))
    return false;
  config->setDatabaseDefaults(database);
  // Ownership passes to the dictionary here, so config must not be used afterwards.
  if (const Kymo::ErrorStatus es = configs.setAt(name.c_str(), std::move(config), &id);
      es != Kymo::eOk) {
    qorTraceError(es);
    return false;
  }
  // The slot is filled only after a successful store or lookup.
  record.*row.slot = id;
  return true;
}

bool initIsImperialDrawing(KyDbDatabase* database)
{
  const int unit = qorDrawingLinearUnit(database);
  // Only feet and inches count as imperial; a drawing in any other unit gets the low detail
  // configuration made current.
  return unit == QorUnitCode::kFoot || unit == QorUnitCode::kInch;
}

} // namespace

QorInitEditorReactor::QorInitEditorReactor(std::vector<QorAppKpx*> triggerApps)
    : mTriggerApps(std::move(triggerApps))
{
  kyedEditor()->addReactor(this);
}

QorInitEditorReactor::~QorInitEditorReactor()
{
  // The editor may already be gone when the reactor is destroyed, at shutdown for example.
  if (KyEditor* editor = kyedEditor())
    editor->removeReactor(this);
}

void QorInitEditorReactor::commandWillStart(const char* command)
{
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  QorTazmirApp* app = qorTazmirApp();
  // The reactor is registered with the editor, not with one drawing, so it acts only if it is the
  // one the application keeps for the working database.
  if (!command || !database || !app || app->initReactor(database) != this ||
      !qorIsNativeDrawing(database))
    return;
  bool triggered = false;
  for (const QorAppKpx* trigger : mTriggerApps)
    if ((triggered = qorIsCommandOfApp(command, *trigger)))
      break;
  if (!triggered)
    return;
  // Runs before the command itself, which therefore already finds the configurations in place.
  qorSetUpRegionalDrawing();
  app->forgetInitReactor(database, this); // deletes this reactor: nothing may follow
}

std::vector<QorAppKpx*> qorInitTriggerApps(QorTazmirApp& app)
{
  std::vector<std::string> names = initDependencyNames(app);
  // Covers a missing key as well as one that holds no string values.
  if (names.empty())
    names.assign(kInitDefaultTriggers.begin(), kInitDefaultTriggers.end());
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  std::vector<QorAppKpx*> triggers;
  // Only applications loaded at this moment can become triggers; names without a loaded
  // application are ignored. The pointers are borrowed from the loaded applications.
  for (QorAppOvx* loaded : apps)
    if (auto* plugin = QorAppKpx::cast(loaded))
      if (std::ranges::find(names, plugin->appName()) != names.end())
        triggers.push_back(plugin);
  return triggers;
}

bool qorIsCommandOfApp(const char* command, const QorAppKpx& app)
{
  const KyEdCommandStack* stack = kyedRegCmds();
  if (!stack || !command)
    return false;
  // The group must be the application's own, and the command may match the global or the local
  // name in any case.
  for (const KyEdCommand* registered : stack->commands(app.appName()))
    if (registered->group == app.appName() &&
        (strcasecmp(command, registered->globalName.c_str()) == 0 ||
         strcasecmp(command, registered->localName.c_str()) == 0))
      return true;
  return false;
}

bool qorBuildRegionalConfigurations(QorZelmSetUpRecord& record)
{
  QorDictDispRepConfig configs(record.database);
  if (!configs.isValid())
    return false;
  // Stops at the first row that fails; configurations stored by earlier rows stay in the drawing.
  for (const InitConfigRow& row : kInitConfigRows)
    if (!initBuildConfiguration(record, configs, row))
      return false;
  // Detail sets of an earlier set-up may lack plan drawings registered since.
  QorCoreServices* services = QorCoreServices::existingInstance();
  // A failure here is only traced: the configurations exist by now, so the result stays true.
  if (QorDispRepMgr* manager = services ? services->dispRepMgr(record.database) : nullptr)
    if (const Kymo::ErrorStatus es = manager->fillDetailPlanSets(); es != Kymo::eOk)
      qorTraceError(es);
  return true;
}

bool qorMakeLowDetailCurrent(const QorZelmSetUpRecord& record)
{
  // Nothing is changed in an imperial drawing, and this still counts as success.
  if (initIsImperialDrawing(record.database))
    return true;
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(record.database) : nullptr;
  if (!manager)
    return false;
  // Needs record.lowDetail, so qorBuildRegionalConfigurations must have succeeded on the same
  // record.
  if (const Kymo::ErrorStatus es = manager->setDrawingConfigurationId(record.lowDetail);
      es != Kymo::eOk) {
    qorTraceError(es);
    return false;
  }
  // services cannot be null here, because the manager was obtained through it. The objects are
  // regenerated so that they show the new configuration.
  if (QorObjRelGraph* graph = services->relationGraph(record.database))
    graph->regenAllObjects(true, false);
  return true;
}

void qorSetUpRegionalDrawing()
{
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  if (!database)
    return;
  KyDbUndoController* undo = database->undoController();
  // Remembers the earlier state, so that a drawing whose undo recording was off does not end up
  // with it on.
  const bool recording = undo && undo->isRecording();
  // Keeps the set-up out of the undo record, so undoing the user's command does not take the
  // styles and configurations away.
  if (undo)
    undo->setRecording(false);
  qorInitNewDrawing();
  qorCreateDefaultDimStyles();
  QorZelmSetUpRecord record;
  record.database = database;
  // A partly built record is not used: the low detail configuration becomes current only when
  // every row succeeded.
  if (qorBuildRegionalConfigurations(record))
    qorMakeLowDetailCurrent(record);
  // Any return added between switching recording off and this point must restore the state too, or
  // the drawing would stay without undo.
  if (undo)
    undo->setRecording(recording);
}
