// QorUiCmdHardWired.cpp - "-QorStyleInfo" and its wall style definition.
#include "QorUiCmdHardWired.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <strings.h>

#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorCoreServices.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDispRepMgr.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorKeywordArray.h"
#include "QorOverride.h"
#include "QorTazmirApp.h"
#include "QorUiPrBase.h"

namespace {

constexpr unsigned kStyleInfoCommandText = 31102;
constexpr unsigned kStyleInfoPromptText = 31121;
constexpr const char* kStyleInfoThanks = "\n\n** Your request will be pass to the drawing "
                                         "database.\n** Thanks for calling this command.\n";

struct StyleInfoKeyword {
  const char* global;
  unsigned localId, displayId;
  int shown;
  bool (*run)();
};
constexpr StyleInfoKeyword kStyleInfoKeywords[] = {
    {"WAll", 31111, 31105, 1, &qorListWallStyles},
    {"Door", 31109, 31103, 1, &qorListDoorStyles},
    {"WIndow", 31113, 31107, 1, &qorListWindowStyles},
    {"WD", 31112, 31106, 0, &qorDefineWallStyle},
};

KyDbDatabase* styleInfoDatabase()
{
  return hostApplicationServices()->workingDatabase();
}

template <class Dictionary> bool listStylesOf()
{
  Dictionary dictionary(styleInfoDatabase());
  return dictionary.isValid() && qorPrintStyleNames(dictionary);
}

/// A text answer; false unless one was given.
bool askStyleText(QorUiPrString& prompt, std::string& answer)
{
  if (prompt.acquire() != kQorPromptValue)
    return false;
  answer = prompt.value();
  return true;
}

/// Yes or No, No by default; false when the question was cancelled.
bool askStyleYes(const char* question, bool& yes)
{
  int answer = 0;
  if (qorAskYesNoDefaultNo(question, answer) != kQorPromptValue)
    return false;
  yes = answer == 1;
  return true;
}

/// The wall representations whose category name is one of the names typed.
std::vector<KyDbObjectId> styleInfoMatchedReps(QorDispRepMgr& manager,
                                               const std::vector<std::string>& setNames)
{
  KyDbObjectIdArray ids;
  std::vector<KyDbObjectId> matched;
  if (manager.getDispRepIds(QorDbWall::desc(), ids) != Kymo::eOk)
    return matched;
  for (KyDbObjectId id : ids) {
    QorDbDispRep* rep = nullptr;
    if (QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    std::string category;
    rep->getCategoryName(category);
    rep->close();
    if (std::ranges::find(setNames, category) != setNames.end())
      matched.push_back(id);
  }
  return matched;
}

/// The display properties of one matched representation, from the entries
/// typed for its category, as an override of the style.
void styleInfoAddOverride(QorDbWallStyle& style, const QorWallStyleDef& definition,
                          KyDbObjectId repId)
{
  QorDbDispRep* rep = nullptr;
  if (QorDbDispRep::open(rep, repId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  std::string category;
  rep->getCategoryName(category);
  const KyRxClass* propsClass = rep->dispPropsClass();
  rep->close();
  if (!propsClass || propsClass != QorDbDispPropsWallPlan::desc()) {
    kyutPrintf("\nCan not create appropriate display property object...");
    return;
  }
  auto props = std::make_unique<QorDbDispPropsWallPlan>();
  props->setComponentCount(int(definition.components.size()));
  for (std::size_t j = 0; j < definition.components.size(); ++j) {
    const auto& entries = definition.components[j].dispProps;
    const auto entry = std::ranges::find(entries, category, &QorCompDispPropsDef::setName);
    if (entry == entries.end())
      continue;
    if (QorDispCompEnt* boundary = props->entityAt(int(j)))
      boundary->setColorIndex(entry->boundaryColor);
    if (QorDispCompHatch* hatch = props->hatchAt(int(j))) {
      hatch->setColorIndex(entry->hatchColor);
      hatch->setPatternType(1);
      hatch->setPatternName(entry->hatchPattern);
      hatch->setScale(entry->hatchScale);
      hatch->setVisible(true);
    }
  }
  props->setCutPlaneHeight(1.0);
  std::unique_ptr<KyDbObject> record = std::move(props);
  KyDbObjectId propsId;
  if (QorOverride::addToObject(&style, record, propsId) != Kymo::eOk)
    return;
  auto override = std::make_unique<QorOverrideDispProps>();
  override->setDispRepId(repId);
  override->setDispPropsId(propsId);
  style.addOverride(std::move(override));
}

} // namespace

void QorUiCmdHardWired::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("-QorStyleInfo", kStyleInfoCommandText, &qorCmdStyleInfo, 0);
}

void qorCmdStyleInfo()
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  std::map<std::string, bool (*)()> operations;
  for (const StyleInfoKeyword& k : kStyleInfoKeywords) {
    keywords.add(k.localId, k.global, k.displayId, k.shown, 1);
    operations.emplace(k.global, k.run);
  }
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  const std::string message = qorTazmirLoadString(kStyleInfoPromptText) + list;
  QorUiPrKeyWord prompt(message.c_str(), keywordString.c_str());
  while (prompt.acquire() == kQorPromptValue && prompt.keyword()) {
    const auto found = operations.find(prompt.keyword());
    if (found == operations.end() || !found->second())
      break;
  }
}

bool qorListWallStyles()
{
  return listStylesOf<QorDictWallStyle>();
}

bool qorListDoorStyles()
{
  return listStylesOf<QorDictDoorStyle>();
}

bool qorListWindowStyles()
{
  return listStylesOf<QorDictWindowStyle>();
}

bool qorPrintStyleNames(QorDict& dictionary)
{
  std::vector<std::string> names;
  if (dictionary.getNames(names) != Kymo::eOk)
    return false;
  std::ranges::sort(names, [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  for (const std::string& name : names)
    kyutPrintf("\n %s", name.c_str());
  return true;
}

bool qorDefineWallStyle()
{
  QorWallStyleDef definition;
  QorUiPrString name("Enter name", 1);
  if (!askStyleText(name, definition.name))
    return false;
  if (kydbSNValid(definition.name, false) != Kymo::eOk) {
    kyutPrintf("Name not valid.");
    return false;
  }
  QorUiPrStringDef description("Enter description", "", 1);
  if (!askStyleText(description, definition.description))
    return false;
  if (!definition.askComponents())
    return false;
  definition.print();
  definition.createStyle();
  kyutPrintf("%s", kStyleInfoThanks);
  return true;
}

bool QorWallStyleDef::askSetNames()
{
  setNames.clear();
  for (bool more = true; more;) {
    QorUiPrString prompt("Enter set name ", 1);
    std::string set;
    if (!askStyleText(prompt, set)) {
      setNames.clear();
      return false;
    }
    setNames.push_back(set);
    if (!askStyleYes("Enter next set name or ", more)) {
      setNames.clear();
      return false;
    }
  }
  return true;
}

bool QorWallStyleDef::askComponents()
{
  if (!askSetNames())
    return false;
  QorUiPrStringDef name("Enter component name ", "Unnamed", 1);
  QorUiPrIntDef priority("Priority ", nullptr, kQorNotNegative, 1);
  QorUiPrDoubleDef offset("Edge Offset Base Value ", nullptr, kQorAnyValue, 0.0);
  QorUiPrDoubleDef width("Width ", nullptr, kQorNotNegative, 0.115);
  for (bool more = true; more;) {
    QorWallStyleCompDef component;
    if (!askStyleText(name, component.name) || priority.acquire() != kQorPromptValue)
      return false;
    component.priority = priority.value();
    if (offset.acquire() != kQorPromptValue)
      return false;
    component.edgeOffset = offset.value();
    if (width.acquire() != kQorPromptValue)
      return false;
    component.width = width.value();
    component.askDispProps(setNames);
    components.push_back(std::move(component));
    if (!askStyleYes("Add another component ", more))
      return false;
  }
  return !components.empty();
}

bool QorWallStyleCompDef::askDispProps(const std::vector<std::string>& setNames)
{
  QorUiPrIntDef color("  Boundary color ", nullptr, kQorNotNegative, 0);
  QorUiPrStringDef pattern("  Hatch pattern ", "ansi31", 1);
  QorUiPrDoubleDef scale("  Hatch scale ", nullptr, kQorNotNegative, 0.0);
  for (const std::string& set : setNames) {
    kyutPrintf("Input component display properties for %s", set.c_str());
    QorCompDispPropsDef entry;
    entry.setName = set;
    color.setMessage("  Boundary color ");
    if (color.acquire() != kQorPromptValue)
      break;
    entry.boundaryColor = std::uint16_t(color.value());
    color.setMessage("  Hatch color ");
    if (color.acquire() != kQorPromptValue)
      break;
    entry.hatchColor = std::uint16_t(color.value());
    if (!askStyleText(pattern, entry.hatchPattern) || scale.acquire() != kQorPromptValue)
      break;
    entry.hatchScale = scale.value();
    dispProps.push_back(std::move(entry));
  }
  return !dispProps.empty();
}

void QorWallStyleDef::print() const
{
  kyutPrintf("\nWall style            %s", name.c_str());
  kyutPrintf("\nDescription           %s", description.c_str());
  kyutPrintf("\nComponents information:");
  for (const QorWallStyleCompDef& component : components) {
    kyutPrintf("\n  Name        %s", component.name.c_str());
    kyutPrintf("\n  Priority    %d", component.priority);
    kyutPrintf("\n  Edge Offset %f", component.edgeOffset);
    kyutPrintf("\n  Width       %f", component.width);
    for (const QorCompDispPropsDef& entry : component.dispProps) {
      kyutPrintf("\n  Display properties for %s:", entry.setName.c_str());
      kyutPrintf("\n    Boundary Color   %d", int(entry.boundaryColor));
      kyutPrintf("\n    Hatch Color      %d", int(entry.hatchColor));
      kyutPrintf("\n    Hatch Pattern    %s", entry.hatchPattern.c_str());
      kyutPrintf("\n    Hatch Scale      %f", entry.hatchScale);
    }
  }
}

void QorWallStyleDef::createStyle() const
{
  KyDbDatabase* database = styleInfoDatabase();
  QorDictWallStyle styles(database);
  if (!styles.isValid())
    return;
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(database) : nullptr;
  if (!manager)
    return;
  const std::vector<KyDbObjectId> matched = styleInfoMatchedReps(*manager, setNames);
  if (styles.has(name.c_str())) {
    kyutPrintf("\nWall style \"%s\" already there.", name.c_str());
    return;
  }
  auto made = std::make_unique<QorDbWallStyle>();
  made->setDescription(description.c_str());
  KyDbObjectId id;
  if (styles.setAt(name.c_str(), std::move(made), &id) != Kymo::eOk)
    return;
  QorDbWallStyle* style = nullptr;
  if (qorOpenWallStyle(style, id, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  // The style tells its components apart by id: each typed one gets the next.
  std::uint16_t nextId = 1;
  for (const QorWallStyleCompDef& definition : components) {
    auto component = std::make_unique<QorWallStyleComp>();
    component->setId(nextId++);
    component->setName(definition.name);
    component->edgeOffset().setBaseValue(definition.edgeOffset);
    component->width().setBaseValue(definition.width);
    component->setPriority(definition.priority);
    style->addComponent(std::move(component));
  }
  for (KyDbObjectId repId : matched)
    styleInfoAddOverride(*style, *this, repId);
  style->close();
}
