// QorUiScrWallStyle.cpp - the style menu of the command-line wall style
// editor: name, description, endcap style, opening endcap styles and the
// list of components.
#include "QorUiScrWallStyle.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyEdUi.h"
#include "QorDbAccessUtils.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorStrObjIdList.h"
#include "QorUiPrBase.h"
#include "QorWallEndcaps.h"
#include "QorWallPicks.h"
#include "QorWallStyleComponentIds.h"
#include "QorWallStyleMenus.h"

namespace {

// Runs the command-line menus that change one wall style in place. editStyle opens the style for
// write, keeps it in mStyle and loops over a keyword menu until the user leaves; the other edit
// methods read and write through mStyle, so they work only while that loop runs. Choices of an
// endcap or opening endcap style share scrChooseRecord, which turns a typed name into an id.
// editComponents is a second loop, from which components are added, removed, listed or edited one
// at a time. mComponent remembers the component last edited and has to be cleared when that
// component goes.
constexpr unsigned kScrStyleMenuText = 6098;
constexpr unsigned kScrComponentMenuText = 6097;
constexpr unsigned kScrOpeningKindMenuText = 6005;
constexpr unsigned kScrEndcapHeading = 4161, kScrEndcapPrompt = 4160, kScrNoEndcap = 4158;
constexpr unsigned kScrOneEndcap = 4162, kScrOneEndcapTip = 4163;
constexpr unsigned kScrOesHeading = 3597, kScrNoOes = 3602, kScrOneOes = 3603, kScrOneOesTip = 3604;
constexpr unsigned kScrKeepOneComponent = 6264, kScrRemovePrompt = 6075;
constexpr unsigned kScrComponentsHeading = 5803;

// The values index kScrStyleRows, so both keep one order: kScrComponent is 3 and its row is the
// fourth.
enum ScrStyleRow : int { kScrName, kScrDescription, kScrEndcap, kScrComponent, kScrOpenings };
constexpr QorWallStyleMenuRow kScrStyleRows[] = {
    {5581, "Name", 4988},      {5566, "Description", 4973},         {5571, "Endcap", 4978},
    {5565, "Component", 4972}, {5572, "OpeningEndcapStyles", 4979},
};

// Same order as kScrComponentRows; editComponents also uses kScrRemove as the row number to
// disable.
enum ScrComponentRow : int { kScrAdd, kScrRemove, kScrList, kScrEdit };
constexpr QorWallStyleMenuRow kScrComponentRows[] = {
    {5562, "Add", 4969}, {5585, "Remove", 4992}, {5579, "List", 4986}, {5570, "Edit", 4977}};

/// A kind of opening: its keyword, the slot of the wall style it sets and
/// the prompt for the name.
struct ScrOpeningKind {
  QorWallStyleMenuRow row;
  int slot;
  unsigned namePrompt;
};
constexpr ScrOpeningKind kScrOpeningKinds[] = {
    {{5574, "Openings", 4981}, QorDbWallStyle::kOpening, 3599},
    {{5576, "Windows", 4983}, QorDbWallStyle::kWindow, 3601},
    {{5573, "Doors", 4980}, QorDbWallStyle::kDoor, 3598},
    {{5575, "windowAssemblies", 4982}, QorDbWallStyle::kWindowAssembly, 3600},
};

/// What a choice among the records of a style dictionary prints and asks.
struct ScrStyleChoice {
  // onlyOne and onlyOneTip are printed one after the other when the dictionary holds a single
  // record; notFound is a format that takes the typed name.
  unsigned heading, onlyOne, onlyOneTip, prompt, notFound;
};

/// The record the user names among the dictionary's (the current one the
/// default); none when there is nothing to choose, the answer names none
/// (said) or the question is cancelled.
std::optional<KyDbObjectId> scrChooseRecord(QorDict& dictionary, KyDbObjectId current,
                                            const ScrStyleChoice& choice)
{
  QorStrObjIdList list(false);
  if (dictionary.isValid(false))
    dictionary.getNameIdList(list);
  if (list.count() == 1) {
    qorEdifexPrint(choice.onlyOne);
    qorEdifexPrint(choice.onlyOneTip);
    return std::nullopt;
  }
  qorEdifexPrint(choice.heading);
  for (int i = 0; i < list.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    list.getAt(i, name, id);
    kyutPrintf("  %s\n", name.c_str());
  }
  QorRmCString currentName;
  // The name of the current record becomes the prompt's default, so Enter keeps the present
  // choice.
  list.getNameById(current, currentName);
  const bool extendedNames = qorWorkingDatabase()->extnames();
  QorUiPrStringDef ask(qorEdifexText(choice.prompt).c_str(), currentName.c_str(),
                       extendedNames ? 1 : 0);
  if (ask.acquire() != kQorPromptValue)
    return std::nullopt;
  std::string answer = ask.value();
  // Without extended names the answer is raised to upper case before the lookup, so brick-4 is
  // sought as BRICK-4. The lambda takes unsigned char because toupper is undefined for most
  // negative values.
  if (!extendedNames)
    std::ranges::transform(answer, answer.begin(), [](unsigned char c) { return std::toupper(c); });
  KyDbObjectId chosen;
  if (!list.getIdByName(answer, chosen)) {
    kyutPrintf("%s", qorWallStyleText(choice.notFound, answer).c_str());
    return std::nullopt;
  }
  return chosen;
}

Kymo::ErrorStatus scrSetDefaultOes(QorDbWallStyle& style, int slot, KyDbObjectId id)
{
  switch (slot) {
  case QorDbWallStyle::kDoor:
    return style.setDefaultDoorOes(id);
  case QorDbWallStyle::kWindow:
    return style.setDefaultWindowOes(id);
  case QorDbWallStyle::kWindowAssembly:
    return style.setDefaultWindowAssemblyOes(id);
  default:
    return style.setDefaultOpeningOes(id);
  }
}

} // namespace

QorUiScrWallStyle::QorUiScrWallStyle() : QorUiScrStyle(new QorDictWallStyle(), false, nullptr) {}

std::unique_ptr<QorDict> QorUiScrWallStyle::createDictionary(KyDbDatabase* database)
{
  return std::make_unique<QorDictWallStyle>(database);
}

void QorUiScrWallStyle::editStyle(KyDbObjectId* id)
{
  QorDbWallStyle* style = nullptr;
  if (!id || qorOpenWallStyle(style, *id, KyDbOpenMode::eForWrite) != Kymo::eOk || !style)
    return;
  mStyle = style;
  const QorKeywordArray menu = qorWallStyleMenu(kScrStyleRows);
  // The loop tests whether the optional holds a row, not the row's value, so kScrName, which is 0,
  // does not end it.
  while (const std::optional<int> row = qorAskWallStyleMenu(kScrStyleMenuText, menu)) {
    switch (*row) {
    case kScrName:
      renameStyle(mStyle);
      break;
    case kScrDescription:
      editDescription(mStyle);
      break;
    case kScrEndcap:
      editEndcapStyle();
      break;
    case kScrComponent:
      editComponents();
      break;
    case kScrOpenings:
      editOpeningEndcapStyles();
      break;
    default:
      break;
    }
  }
  // Both pointers are dropped before close, since what they point to must not be touched through
  // them once the style is closed.
  mComponent = nullptr;
  mStyle = nullptr;
  style->close();
}

void QorUiScrWallStyle::editEndcapStyle()
{
  QorDictEndcapStyle endcaps(qorWorkingDatabase());
  const std::optional<KyDbObjectId> chosen = scrChooseRecord(
      endcaps, mStyle->endcapStyleId(),
      {kScrEndcapHeading, kScrOneEndcap, kScrOneEndcapTip, kScrEndcapPrompt, kScrNoEndcap});
  if (chosen)
    mStyle->setEndcapStyleId(*chosen);
}

void QorUiScrWallStyle::editOpeningEndcapStyles()
{
  // The menu is built from the table's row column, so menu row n is kScrOpeningKinds[n]: a choice
  // of Windows gives 1 and that entry's slot, kWindow.
  std::array<QorWallStyleMenuRow, std::size(kScrOpeningKinds)> rows;
  std::ranges::transform(kScrOpeningKinds, rows.begin(), &ScrOpeningKind::row);
  QorKeywordArray menu = qorWallStyleMenu(rows);
  // Row 0, Openings, is the default here, so Enter asks for that kind and a cancel leaves the
  // menu.
  while (const std::optional<int> row = qorAskWallStyleMenu(kScrOpeningKindMenuText, menu, 0))
    editOpeningEndcapStyle(kScrOpeningKinds[std::size_t(*row)].slot);
}

void QorUiScrWallStyle::editOpeningEndcapStyle(int kind)
{
  // Finds the prompt that belongs to the slot; a slot outside the table changes nothing.
  const auto* found = std::ranges::find(kScrOpeningKinds, kind, &ScrOpeningKind::slot);
  if (found == std::end(kScrOpeningKinds))
    return;
  QorDictOpeningEndcapStyle styles(qorWorkingDatabase());
  const std::optional<KyDbObjectId> chosen =
      scrChooseRecord(styles, qorWallStyleOpeningEndcapStyle(*mStyle, kind),
                      {kScrOesHeading, kScrOneOes, kScrOneOesTip, found->namePrompt, kScrNoOes});
  if (chosen)
    scrSetDefaultOes(*mStyle, kind, *chosen);
}

void QorUiScrWallStyle::editComponents()
{
  while (true) {
    // Built anew for each round, because Add and Remove change the count on which the Remove
    // keyword depends.
    QorKeywordArray menu = qorWallStyleMenu(kScrComponentRows);
    // With one component or none there is nothing to remove.
    if (mStyle->componentCount() < 2)
      menu.setEnabled(0, kScrRemove, kScrRemove);
    const std::optional<int> row = qorAskWallStyleMenu(kScrComponentMenuText, menu);
    if (!row)
      return;
    switch (*row) {
    case kScrAdd:
      addComponent();
      break;
    case kScrRemove:
      removeComponent();
      break;
    case kScrList:
      listComponents();
      break;
    case kScrEdit:
      editComponent();
      break;
    default:
      return;
    }
  }
}

void QorUiScrWallStyle::addComponent()
{
  auto component = std::make_unique<QorWallStyleComp>();
  // The id must be set before the component goes in, as the style refuses a second component of
  // the same id. The lowest gap is taken: ids 1, 2 and 4 give 3.
  component->setId(qorFreeWallStyleComponentId(*mStyle));
  mStyle->addComponent(std::move(component));
}

void QorUiScrWallStyle::removeComponent()
{
  const int count = mStyle->componentCount();
  // Checked here as well as in the menu, so the last component stays whichever way this is
  // reached.
  if (count < 2) {
    qorEdifexPrint(kScrKeepOneComponent);
    return;
  }
  QorUiPrInt ask(qorWallStyleText(kScrRemovePrompt, count).c_str(), nullptr, kQorInRange);
  // The user counts from 1, as listComponents prints, and the style from 0: answer 3 removes index
  // 2.
  ask.setRange(1, count);
  if (ask.acquire() != kQorPromptValue)
    return;
  // Compared before the removal, while the pointer is still good: mComponent stays set after
  // editComponent returns and would otherwise point to a component that is gone.
  if (mComponent == mStyle->componentAt(ask.value() - 1))
    mComponent = nullptr;
  mStyle->removeComponent(ask.value() - 1);
}

void QorUiScrWallStyle::listComponents()
{
  qorEdifexPrint(kScrComponentsHeading);
  for (int i = 0; i < mStyle->componentCount(); ++i)
    kyutPrintf("  %i.  %s\n", i + 1, mStyle->componentAt(i)->name().c_str());
}

void qorCmdWallStyleCommandLine()
{
  QorUiScrWallStyle editor;
  editor.run();
}
