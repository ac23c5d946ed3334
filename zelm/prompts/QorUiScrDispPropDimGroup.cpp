// QorUiScrDispPropDimGroup.cpp - the representation chosen by name, then the
// Contents and Other levels on the display properties open for write.
#include "QorUiScrDispPropDimGroup.h"

#include <algorithm>
#include <span>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "QorCoreServices.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbDispRep.h"
#include "QorDispRepMgr.h"
#include "QorEdUtils.h"
#include "QorTextUtils.h"
#include "QorUiCmdDimension.h"
#include "QorUiKeyWordCommander.h"
#include "QorUiPrBase.h"
#include "QorUiScrDispPropDimContents.h"
#include "QorZelmDatabaseData.h"

namespace {

constexpr unsigned kPropsLevelText = 30520;
constexpr unsigned kOtherLevelText = 30521;
constexpr QorChooseNameTexts kRepTexts{30407, 30406, 30408};
constexpr QorChooseNameTexts kHostStyleTexts{30357, 30342, 30350};
constexpr QorChooseNameTexts kLayerTexts{30466, 30343, 30344};

using Row = QorKWCRow<QorUiScrDispPropDimGroup>;
constexpr Row kPropsLevel[] = {
    {30543, "Contents", 30529, &QorUiScrDispPropDimGroup::onContents},
    {30551, "Other", 30537, &QorUiScrDispPropDimGroup::onOther},
};
constexpr Row kStyleRow{30552, "Style", 30538, &QorUiScrDispPropDimGroup::onStyle};
constexpr Row kDistanceRow{30546, "Distance", 30532, &QorUiScrDispPropDimGroup::onDistance};
constexpr Row kOtherRows[] = {
    {30553, "Usefixedlength", 30539, &QorUiScrDispPropDimGroup::onUseFixedLength},
    {30547, "Extensionlinelength", 30533, &QorUiScrDispPropDimGroup::onExtensionLineLength},
    {30550, "Openingheight", 30536, &QorUiScrDispPropDimGroup::onOpeningHeight},
    {30548, "Layer", 30534, &QorUiScrDispPropDimGroup::onLayer},
};

/// The records of a symbol table of the working drawing by name, and the
/// name of `current` among them (empty when it is none of them).
template <class Table, class Record>
QorNamedIds tableNames(KyDbObjectId (KyDbDatabase::*tableId)() const, KyDbObjectId current,
                       std::string& currentName)
{
  QorNamedIds names;
  KyDbDatabase* drawing = hostApplicationServices()->workingDatabase();
  if (!drawing) {
    qorTraceError(Kymo::eNoDatabase);
    return names;
  }
  KyDbOpenGuard<Table> table((drawing->*tableId)(), KyDbOpenMode::eForRead);
  if (!table)
    return names;
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<Record> record(it.objectId(), KyDbOpenMode::eForRead); record) {
      names.emplace_back(record->getName(), it.objectId());
      if (it.objectId() == current)
        currentName = record->getName();
    }
  return names;
}

/// A distance asked with the current one the default and zero refused.
void askDistance(unsigned text, double current,
                 Kymo::ErrorStatus (QorDbDispPropsDimGroup::*set)(double),
                 QorDbDispPropsDimGroup& props)
{
  QorUiPrDistDef prompt(qorTazmirLoadString(text).c_str(), nullptr, kQorNotZero, current);
  if (prompt.acquire() == kQorPromptValue)
    (props.*set)(prompt.value());
}

/// A switch asked as yes or no with the current one the default.
template <class Set> void askSwitch(unsigned text, bool current, Set set)
{
  int answer = current ? 1 : 0;
  if (qorAskYesNo(qorTazmirLoadString(text).c_str(), answer, current ? 1 : 0) == kQorPromptValue)
    set(answer != 0);
}

} // namespace

int qorChooseName(const std::vector<std::string>& names, const std::string& defaultName,
                  const QorChooseNameTexts& texts, std::size_t& position)
{
  const std::string prompt = qorDimText(texts.prompt, defaultName);
  const std::string listing = qorTazmirLoadString(kQorDimListingWordText);
  for (;;) {
    QorUiPrString ask(prompt.c_str(), qorExtendedNames() ? 1 : 0);
    if (ask.acquire() != kQorPromptValue)
      return 3;
    std::string input = ask.value();
    if (input == listing) {
      kyutPrintf("%s", qorTazmirLoadString(texts.header).c_str());
      for (const std::string& name : names)
        kyutPrintf("\n  %s", name.c_str());
      continue;
    }
    if (input.empty())
      input = defaultName;
    const auto found = std::ranges::find_if(
        names, [&](const std::string& name) { return kydbSymbolNamesEqual(name, input); });
    if (found != names.end()) {
      position = std::size_t(found - names.begin());
      return 0;
    }
    kyutPrintf("%s", qorDimText(texts.notFound, input).c_str());
  }
}

int qorChooseNameFromList(const QorNamedIds& list, const std::string& defaultName,
                          const QorChooseNameTexts& texts, KyDbObjectId& id)
{
  std::vector<std::string> names;
  for (const auto& entry : list)
    names.push_back(entry.first);
  std::size_t position = 0;
  if (qorChooseName(names, defaultName, texts, position) != 0)
    return 3;
  id = list[position].second;
  return 0;
}

int qorChooseDispRep(const std::vector<KyDbObjectId>& all, KyDbObjectId active, KyDbObjectId& rep)
{
  QorNamedIds list;
  std::string defaultName;
  bool hasDefault = false;
  for (KyDbObjectId id : all) {
    KyDbOpenGuard<QorDbDispRep> opened(id, KyDbOpenMode::eForRead);
    if (!opened)
      continue;
    std::string name;
    list.emplace_back(opened->getDisplayName(name), id);
    if (id == active) {
      defaultName = name;
      hasDefault = true;
    }
  }
  if (!hasDefault)
    return 3;
  return qorChooseNameFromList(list, defaultName, kRepTexts, rep);
}

KyDbObjectId qorDefaultDispPropsOf(KyDbObjectId rep)
{
  KyDbOpenGuard<QorDbDispRep> opened(rep, KyDbOpenMode::eForRead);
  return opened ? opened->dispPropsId() : KyDbObjectId();
}

Kymo::ErrorStatus qorFindOrAddDispPropsOverride(QorDbDimensionStyle* style, KyDbObjectId rep,
                                                KyDbObjectId& propsId)
{
  // A dimension style names one set of display properties for its groups:
  // the one it names already is the one to edit.
  if (!style->dispPropsId().isNull()) {
    propsId = style->dispPropsId();
    return Kymo::eOk;
  }
  propsId = qorDefaultDispPropsOf(rep);
  return style->setDispPropsId(propsId);
}

int QorUiScrDispPropDimGroup::selectDispProps(const KyRxClass* cls, QorDbDimensionStyle* style,
                                              KyDbObjectId& propsId)
{
  QorCoreServices* services = QorCoreServices::instance();
  QorDispRepMgr* manager =
      services ? services->dispRepMgr(hostApplicationServices()->workingDatabase()) : nullptr;
  if (!manager || !style)
    return 2;
  KyDbObjectIdArray all, active;
  if (manager->getDispRepIds(cls, all) != Kymo::eOk ||
      manager->getActiveDispReps(cls, nullptr, active) != Kymo::eOk || active.size() != 1)
    return 2;
  KyDbObjectId rep;
  if (qorChooseDispRep(all, active.front(), rep) != 0)
    return 0;
  KyDbObjectId found;
  if (qorFindOrAddDispPropsOverride(style, rep, found) == Kymo::eOk)
    propsId = found;
  return 0;
}

int QorUiScrDispPropDimGroup::edit(const KyDbObjectId& propsId)
{
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(propsId, KyDbOpenMode::eForWrite);
  if (!props)
    return 0;
  mProps = props.get();
  qorRunKeyWordLevel<QorUiScrDispPropDimGroup>(*this, kPropsLevelText, kPropsLevel);
  mProps = nullptr;
  return 0;
}

int QorUiScrDispPropDimGroup::onContents()
{
  return QorUiScrDispPropDimContents(mChains).run(mProps);
}

int QorUiScrDispPropDimGroup::onOther()
{
  // Distance is offered only to properties that have one, left out of the
  // keywords and the handlers together.
  std::vector<Row> rows{kStyleRow};
  if (mProps->hasDistance())
    rows.push_back(kDistanceRow);
  rows.insert(rows.end(), std::begin(kOtherRows), std::end(kOtherRows));
  qorRunKeyWordLevel<QorUiScrDispPropDimGroup>(*this, kOtherLevelText, rows);
  return 0;
}

int QorUiScrDispPropDimGroup::onStyle()
{
  std::string current;
  QorNamedIds names = tableNames<KyDbDimStyleTable, KyDbDimStyleTableRecord>(
      &KyDbDatabase::dimStyleTableId, mProps->hostDimStyleId(), current);
  // Host dimension styles show by the names the host gives them.
  for (auto& entry : names)
    entry.first = qorZelmHostDimStyleDisplayName(entry.first);
  current = current.empty() ? current : qorZelmHostDimStyleDisplayName(current);
  KyDbObjectId chosen;
  if (qorChooseNameFromList(names, current, kHostStyleTexts, chosen) != 0)
    return 2;
  mProps->setHostDimStyleId(chosen);
  return 0;
}

int QorUiScrDispPropDimGroup::onLayer()
{
  std::string ignored;
  const QorNamedIds names = tableNames<KyDbLayerTable, KyDbLayerTableRecord>(
      &KyDbDatabase::layerTableId, KyDbObjectId(), ignored);
  KyDbObjectId chosen;
  if (qorChooseNameFromList(names, mProps->layer(), kLayerTexts, chosen) != 0)
    return 2;
  const auto entry = std::ranges::find(names, chosen, &QorNamedIds::value_type::second);
  mProps->setLayer(entry->first);
  return 0;
}

int QorUiScrDispPropDimGroup::onDistance()
{
  askDistance(30476, mProps->distance(), &QorDbDispPropsDimGroup::setDistance, *mProps);
  return 0;
}

int QorUiScrDispPropDimGroup::onExtensionLineLength()
{
  askDistance(30412, mProps->extensionLineLength(), &QorDbDispPropsDimGroup::setExtensionLineLength,
              *mProps);
  return 0;
}

int QorUiScrDispPropDimGroup::onUseFixedLength()
{
  askSwitch(30555, mProps->extensionLineMode() == 1,
            [this](bool on) { mProps->setExtensionLineMode(on ? 1 : 0); });
  return 0;
}

int QorUiScrDispPropDimGroup::onOpeningHeight()
{
  askSwitch(30554, mProps->openingHeight(), [this](bool on) { mProps->setOpeningHeight(on); });
  return 0;
}
