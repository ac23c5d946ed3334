// QorUiCmdVersionInfo.cpp - the version report, the display-configuration
// menu, the standard display sets, the drawing unit and the external
// reference's configuration.
#include "QorUiCmdVersionInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdUi.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepSet.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorDocumentLock.h"
#include "QorDrawingUnits.h"
#include "QorEdUtils.h"
#include "QorEdVars.h"
#include "QorRmConfigsCMenu.h"
#include "QorSameText.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPrompt.h"
#include "QorVerbixApp.h"

namespace {
constexpr unsigned kVersionLocalName = 11533;
constexpr unsigned kConfigsLocalName = 11532;
constexpr unsigned kUnnamedSet = 11862; // 11868 names the first layer of a state
constexpr unsigned kSetsInfoLocalName = 11530, kSetChangeLocalName = 11531, kUnitsLocalName = 11521,
                   kXrefConfigLocalName = 11921;

KyDbDatabase* currentDocumentDrawing()
{
  const KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? document->database() : nullptr;
}

std::string text(unsigned id)
{
  return qorVerbixText(id);
}

// ---- standard display sets

struct StandardKind {
  int category;         // its category's name is the keyword, or `keywordText`
  unsigned keywordText; // 0: the category's name
  std::uint8_t usage;
};
constexpr std::array<StandardKind, 8> kKinds = {{{2, 0, 3},
                                                 {1, 0, 5},
                                                 {4, 0, 9},
                                                 {5, 0, 17},
                                                 {6, 11849, 33},
                                                 {7, 11848, 65},
                                                 {8, 11847, 129},
                                                 {9, 11846, 131}}};

std::string categoryName(int category)
{
  std::string name;
  QorDbDispRep::qorDispRepCategoryName(category, name);
  return name;
}

/// A keyword is one word: the category's name without its blanks.
std::string keywordOf(const StandardKind& kind)
{
  std::string word = kind.keywordText ? text(kind.keywordText) : categoryName(kind.category);
  std::erase_if(word, [](unsigned char c) { return std::isspace(c); });
  return word;
}

const StandardKind* kindOfUsage(std::uint8_t usage)
{
  const auto* found = std::ranges::find(kKinds, usage, &StandardKind::usage);
  return found == kKinds.end() ? nullptr : found;
}

KyDbObjectIdArray setIds(KyDbDatabase* db)
{
  KyDbObjectIdArray ids;
  QorDictDispRepSet sets(db, true);
  if (sets.isValid(true))
    sets.getRecordIds(ids);
  return ids;
}

/// The set of the name (any case) in dictionary order; null when none.
KyDbObjectId setNamed(const std::string& name, KyDbDatabase* db)
{
  QorDictDispRepSet sets(db, true);
  KyDbObjectIdArray ids;
  if (!sets.isValid(true) || sets.getRecordIds(ids) != Kymo::eOk)
    return {};
  for (KyDbObjectId id : ids)
    if (std::string entry; sets.nameAt(id, entry) == Kymo::eOk && qorSameText(entry, name))
      return id;
  return {};
}

/// The chosen set takes the kind's usage from the set holding it now.
void moveUsage(KyDbObjectId chosenId, KyDbObjectId currentId, std::uint8_t usage, KyDbDatabase* db)
{
  KyDbOpenGuard<QorDbDispRepSet> chosen(chosenId, KyDbOpenMode::eForRead);
  if (!chosen || chosen->usage() != 0)
    return;
  {
    KyDbOpenGuard<QorDbDispRepSet> current(currentId, KyDbOpenMode::eForWrite);
    if (!current)
      return;
    current->setUsage(0, db);
  }
  const Kymo::ErrorStatus upgraded = chosen->upgradeOpen();
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return;
  if (chosen->usage() == 0)
    chosen->setUsage(usage, db);
}

// ---- the drawing unit

struct UnitChoice {
  int code;
  unsigned name;
};
constexpr std::array<UnitChoice, 6> kUnits = {
    {{31, 11569}, {30, 11567}, {25, 11574}, {24, 11561}, {23, 11563}, {2, 11573}}};
constexpr std::array<unsigned, 5> kFormatNames = {11577, 11562, 11566, 11560, 11568};
constexpr std::array<const char*, 9> kFractions = {
    "1\"", "1/2\"", "1/4\"", "1/8\"", "1/16\"", "1/32\"", "1/64\"", "1/128\"", "1/256\""};
constexpr int kInches = 31, kFeet = 30, kMillimetres = 25, kMetres = 2;

int menuNumberOf(int unit)
{
  const auto* found = std::ranges::find(kUnits, unit, &UnitChoice::code);
  return found == kUnits.end() ? 1 : int(found - kUnits.begin()) + 1;
}

bool isImperial(int unit)
{
  return unit == kInches || unit == kFeet;
}

bool isMetric(int unit)
{
  return unit == kMetres || (unit >= 23 && unit <= kMillimetres);
}

/// 3 with the value, else the prompt's result.
int askNumber(unsigned prompt, int defaultValue, int low, int high, int& value)
{
  QorUiPromptIntDef ask(text(prompt).c_str(), "", kQorInRange, defaultValue);
  ask.setRange(low, high);
  const int result = ask.acquire();
  value = ask.value();
  return result;
}

/// What the user answered, stored only once every question is answered.
struct UnitAnswers {
  int unit = kMillimetres, format = 2, precision = 4, scaleOnInsert = 1;
};

bool askUnitAnswers(const QorDbVarsQdfSetup& setUp, int oldUnit, UnitAnswers& answers)
{
  kyutPrintf("%s", text(11564).c_str());
  for (std::size_t i = 0; i < kUnits.size(); ++i)
    kyutPrintf("\n  %ld. %s", long(i + 1), text(kUnits[i].name).c_str());
  int number = 0;
  if (askNumber(11578, menuNumberOf(oldUnit), 1, 6, number) != kQorPromptValue)
    return false;
  answers.unit = number >= 1 && number <= 6 ? kUnits[number - 1].code : kMillimetres;
  const bool inches = answers.unit == kInches;
  int format = setUp.database() ? setUp.linearDispFormat() : 2;
  if (answers.unit != oldUnit)
    format = inches ? 4 : 2;
  kyutPrintf("%s", text(11565).c_str());
  for (int i = 0; i < (inches ? 5 : 2); ++i)
    kyutPrintf("\n  %ld. %s", long(i + 1), text(kFormatNames[i]).c_str());
  if (askNumber(11571, format, 1, inches ? 5 : 2, answers.format) != kQorPromptValue)
    return false;
  if (answers.format > 3) {
    kyutPrintf("%s", text(11559).c_str());
    for (std::size_t i = 0; i < kFractions.size(); ++i)
      kyutPrintf("\n  %ld. %s", long(i), kFractions[i]);
  }
  const int precision = setUp.database() ? setUp.linearPrec() : 4;
  if (askNumber(11572, precision, 0, 8, answers.precision) != kQorPromptValue)
    return false;
  return qorAskYesNo(text(11575).c_str(), answers.scaleOnInsert, setUp.scaleOnInsert()) ==
         kQorPromptValue;
}

/// The area and volume display a change of system resets to.
struct AreaAndVolume {
  int area;
  unsigned areaSuffix;
  int volume;
  unsigned volumeSuffix;
};
constexpr AreaAndVolume kMetricDisplay{55, 11556, 96, 11557};
constexpr AreaAndVolume kImperialDisplay{56, 11558, 130, 11555};

void resetAreaAndVolume(QorDbVarsQdfSetup& setUp, int newUnit)
{
  const int stored = setUp.linearUnit();
  const AreaAndVolume* display = isMetric(newUnit) && isImperial(stored)   ? &kMetricDisplay
                                 : isImperial(newUnit) && isMetric(stored) ? &kImperialDisplay
                                                                           : nullptr;
  if (!display)
    return;
  setUp.setAreaDisplayUnit(display->area);
  setUp.setAreaPrec(2);
  setUp.setAreaSuffix(text(display->areaSuffix).c_str());
  setUp.setVolumeDisplayUnit(display->volume);
  setUp.setVolumePrec(2);
  setUp.setVolumeSuffix(text(display->volumeSuffix).c_str());
}

void storeUnitAnswers(QorDbVarsQdfSetup& setUp, const UnitAnswers& answers)
{
  resetAreaAndVolume(setUp, answers.unit);
  setUp.setScaleOnInsert(answers.scaleOnInsert);
  setUp.setLinearUnit(answers.unit);
  setUp.setLinearDispFormat(answers.format);
  setUp.setLinearPrec(answers.precision);
  if (double scale = 0.0; qorGetSysVarReal("DIMSCALE", &scale) == Kymo::eOk)
    setUp.setDrawingScale(scale);
}

/// After the user agrees twice, the content follows the new unit.
void offerRescale(int oldUnit, int newUnit, KyDbDatabase* db)
{
  kyutPrintf("\n%s%s%s%s\n", text(11551).c_str(), text(11552).c_str(), text(11553).c_str(),
             text(11554).c_str());
  int rescale = 0, layouts = 0;
  if (qorAskYesNo(text(11576).c_str(), rescale, 1) != kQorPromptValue || !rescale)
    return;
  if (qorAskYesNo(text(11570).c_str(), layouts, 1) != kQorPromptValue)
    return;
  if (qorRescaleDrawingUnits(oldUnit, newUnit, layouts != 0, db) != Kymo::eOk)
    kyutPrintf("\nERROR: Unit scale of drawing database was not 100%% successful!");
}

// ---- the external reference's configuration

/// The referenced drawing of a picked block reference, through `reference`.
bool pickReference(KyDbObjectId& reference, KyDbDatabase*& xref)
{
  QorUiPrEntitySetSingle prompt(text(11922).c_str());
  prompt.addClass(KyDbBlockReference::desc(), 0);
  if (prompt.acquire() != kQorPromptValue)
    return false;
  KyDbObjectId blockId;
  {
    KyDbOpenGuard<KyDbBlockReference> picked(prompt.objectId(), KyDbOpenMode::eForRead);
    if (!picked)
      return false;
    reference = picked->objectId();
    blockId = picked->blockTableRecord();
  }
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  if (!block) {
    qorTraceErrorStatus(block.status());
    return false;
  }
  xref = block->xrefDatabase();
  return true;
}

/// The configuration the user numbers from the drawing's list; null when none.
KyDbObjectId askConfiguration(KyDbDatabase* db)
{
  QorDictDispRepConfig configurations(db);
  std::vector<std::pair<std::string, KyDbObjectId>> list;
  KyDbObjectIdArray ids;
  if (configurations.exists() && configurations.isValid(true) &&
      configurations.getRecordIds(ids) == Kymo::eOk)
    for (KyDbObjectId id : ids)
      if (std::string name; configurations.nameAt(id, name) == Kymo::eOk)
        list.emplace_back(name, id);
  for (std::size_t i = 0; i < list.size(); ++i)
    kyutPrintf("\n%d. %s", int(i + 1), list[i].first.c_str());
  if (list.empty())
    return {};
  QorUiPrInt ask(text(11925).c_str(), "", kQorInRange);
  ask.setRange(1, int(list.size()));
  if (ask.acquire() != kQorPromptValue)
    return {};
  return list[ask.value() - 1].second;
}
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
  addCommand("QorStandardSetsInfo", kSetsInfoLocalName, &qorPrintStandardSets, KyEd::kModal);
  kyedSetCommandHelp("QorStandardSetsInfo",
                     "Lists the display sets with the standard purpose each one serves.", "");
  addCommand("QorStandardSetChange", kSetChangeLocalName, &qorChangeStandardSet, KyEd::kModal);
  kyedSetCommandHelp("QorStandardSetChange",
                     "Makes a named display set the standard set of a purpose.",
                     "Standard set to change:\nName of the display set to take its "
                     "place:");
  addCommand("-QorQdfUnits", kUnitsLocalName, &qorSetDrawingUnits, KyEd::kModal);
  kyedSetCommandHelp("-QorQdfUnits",
                     "Sets the drawing's unit, format and precision on the command line and "
                     "can scale the drawing to a new unit.",
                     "Unit number <current>: (of the units listed)\nFormat number <current>:\n"
                     "Precision (0 to 8) <current>:\nScale objects inserted from drawings of other "
                     "units? [Yes/No] <Yes>:");
  addCommand("QorSetXrefConfig", kXrefConfigLocalName, &qorSetXrefConfig, KyEd::kModal);
  kyedSetCommandHelp("QorSetXrefConfig",
                     "Sets the display configuration a picked external reference draws with.",
                     "Select an external reference:");
}

void qorPrintFamilyVersions()
{
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  for (const QorAppOvx* app : apps)
    app->printVersionInfo();
}

void qorPrintStandardSets()
{
  KyDbDatabase* db = currentDocumentDrawing();
  if (qorGetNamedDictionaryId(qorDispRepSetDictionaryName(), false, db).isNull()) {
    kyutPrintf("%s", text(11824).c_str());
    return;
  }
  for (KyDbObjectId id : setIds(db)) {
    KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForRead);
    if (!set)
      continue;
    std::string name = text(kUnnamedSet);
    qorGetNameInOwnerDictionary(id, name);
    kyutPrintf("%-15s ", name.c_str());
    if (const StandardKind* kind = kindOfUsage(set->usage()))
      kyutPrintf("%s", categoryName(kind->category).c_str());
    kyutPrintf("\n");
  }
}

void qorChangeStandardSet()
{
  std::string keywords;
  for (const StandardKind& kind : kKinds)
    keywords += (keywords.empty() ? "" : " ") + keywordOf(kind);
  QorUiPromptKeyWord askKind(text(11851).c_str(), keywords.c_str());
  if (askKind.acquire() != kQorPromptValue)
    return;
  const auto* kind = std::ranges::find_if(
      kKinds, [&](const StandardKind& k) { return qorSameText(keywordOf(k), askKind.keyword()); });
  KyDbDatabase* db = currentDocumentDrawing();
  if (kind == kKinds.end())
    return;
  const KyDbObjectId current = qorGetDispRepSetIdByUsage(db, kind->usage);
  if (current.isNull())
    return;
  QorDocLockWrite lock(db);
  lock.lock(false);
  QorUiPrString askName(text(11850).c_str(), 1);
  if (askName.acquire() != kQorPromptValue || askName.value().empty())
    return;
  if (const KyDbObjectId chosen = setNamed(askName.value(), db); !chosen.isNull())
    moveUsage(chosen, current, kind->usage, db);
}

void qorSetDrawingUnits()
{
  KyDbDatabase* db = currentDocumentDrawing();
  if (!db || qorIsDrawingFromNewerVersion(db))
    return;
  // Held for writing throughout; nothing is stored before every answer is in.
  const auto close = [](QorDbVarsQdfSetup* object) { object->close(); };
  std::unique_ptr<QorDbVarsQdfSetup, decltype(close)> setUp(
      QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, db), close);
  if (!setUp)
    return;
  kyedTextPage();
  const int oldUnit = setUp->linearUnit();
  UnitAnswers answers;
  if (!askUnitAnswers(*setUp, oldUnit, answers))
    return;
  storeUnitAnswers(*setUp, answers);
  setUp.reset();
  if (answers.unit != oldUnit)
    offerRescale(oldUnit, answers.unit, db);
}

void qorSetXrefConfig()
{
  KyDbDatabase* db = currentDocumentDrawing();
  if (!db || qorIsDrawingFromNewerVersion(db))
    return;
  KyDbObjectId referenceId;
  KyDbDatabase* xref = nullptr;
  if (!pickReference(referenceId, xref))
    return;
  if (!xref)
    kyutPrintf("%s", text(11923).c_str());
  int own = 0;
  if (qorAskYesNo(text(11924).c_str(), own, 1) != kQorPromptValue)
    return;
  if (!own) {
    if (KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForWrite);
        reference)
      QorDispRepMgr::clearXrefConfiguration(reference.get());
    return;
  }
  const KyDbObjectId configuration = askConfiguration(xref ? xref : db);
  if (configuration.isNull())
    return;
  if (KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForWrite); reference)
    QorDispRepMgr::setXrefConfiguration(reference.get(), configuration, false);
}
