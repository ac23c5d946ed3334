// QorOpeningCommands.cpp - the handlers the door, window and opening groups share.
#include "QorOpeningCommands.h"

#include <algorithm>
#include <string>

#include "EdifexApp.h"
#include "KyEdUi.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorEdUtils.h"
#include "QorKeywordArray.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptOpenFillerCreateEx.h"

// Holds the bodies that the door, window and opening commands have in common: registering rows of
// commands, selecting elements and handing them to the palette, running handlers by keyword, and
// answering for the context menu. The callers pass in the class, the text ids and the tables, and
// nothing is kept here between calls.
void qorAddOpeningCommands(QorUiCmd& group, std::span<const QorOpeningCommandRow> rows)
{
  for (const QorOpeningCommandRow& row : rows) {
    void (*handler)() = row.handler;
    KyEdCommandFunction function = handler;
    // The drawing is tested each time the command runs, not when it is registered. The lambda
    // copies the handler pointer, so it does not depend on the row.
    if (row.refusesNewerDrawing)
      function = [handler] {
        if (!qorRefuseNewerDrawing())
          handler();
      };
    group.addCommand(row.globalName, row.localNameId, function, row.flags);
    kyedSetCommandHelp(row.globalName, row.description, row.prompts);
  }
}

KyDbObjectIdArray qorSelectOpenings(const KyRxClass* cls, unsigned selectText)
{
  QorUiPrEntitySet select(qorEdifexText(selectText).c_str());
  select.addClass(cls, 0);
  select.setRejectLockedLayers(1);
  // Cancel and any other answer without a value give an empty array, which callers take as nothing
  // to do.
  if (select.acquire() != kQorPromptValue)
    return {};
  return KyDbObjectIdArray(select.objectIds().begin(), select.objectIds().end());
}

void qorShowOpeningProperties(const KyRxClass* cls, unsigned selectText)
{
  const KyDbObjectIdArray ids = qorSelectOpenings(cls, selectText);
  if (ids.empty())
    return;
  qorShowPropertyPalette();
  qorHandIdsToPalette(ids);
}

void qorRunOpeningKeywords(unsigned promptText, std::span<const QorOpeningKeyword> keywords,
                           bool repeat)
{
  QorKeywordArray array(qorEdifexAppName().c_str());
  // Hidden keywords are added too and the order is kept, because the index from findGlobal is used
  // directly on `keywords` below.
  for (const QorOpeningKeyword& keyword : keywords)
    array.add(keyword.localId, keyword.global, keyword.displayId, keyword.shown ? 1 : 0, 1);
  std::string list, keywordString;
  array.bracketList(list);
  array.keywordString(keywordString);
  const std::string message = qorEdifexText(promptText) + " " + list;
  do {
    QorUiPrKeyWord ask(message.c_str(), keywordString.c_str());
    ask.setAllowNone(1);
    int index = -1;
    // Enter, cancel and a keyword that is not found all end the loop here, also when `repeat` is
    // set.
    if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
        !array.findGlobal(ask.keyword(), index))
      return;
    keywords[std::size_t(index)].handler();
  } while (repeat);
}

int qorInitNewOpening(const KyRxClass* cls, KyRxObject* object)
{
  // A null object and one of another class both end in 3, before anything is changed.
  auto* element = object && object->isKindOf(cls) ? QorDbOpeningBase::cast(object) : nullptr;
  if (!element)
    return 3;
  KyDbDatabase* database = qorWorkingDatabase();
  element->setDatabaseDefaults(database);
  element->setObjectDefaults(database);
  // The transform comes last, so it acts on an element that already has its defaults.
  qorTransformByUcs(*element, database);
  return 0;
}

bool qorShowOpeningSelection(const KyRxClass* element, const KyRxClass* cls,
                             const KyDbObjectIdArray& ids, bool* result)
{
  // For another class `result` is left untouched.
  if (cls != element)
    return false;
  qorShowPropertyPalette();
  const bool shown = qorHandIdsToPalette(ids) != 0;
  if (result)
    *result = shown;
  return shown;
}

namespace {

// The pointer leads into the menu's own items, so a write through it changes the menu itself.
QorUiMenuItem* findMenuItem(QorUiMenu& menu, unsigned itemId)
{
  const auto found = std::find_if(menu.items().begin(), menu.items().end(),
                                  [itemId](const auto& item) { return item.id == itemId; });
  return found == menu.items().end() ? nullptr : &*found;
}

// The command manager groups merged items by the low four bits of their data.
constexpr std::uint32_t kCopyObjectSection = 12;
// Section numbers must stay below 16: 28, for example, would land in section 12, since 28 & 15 is
// 12.
constexpr std::uint32_t kStyleSection = 13;

} // namespace

std::unique_ptr<QorUiMenu> qorOpenFillerContextMenu(const QorUiCmd& group, const KyRxClass* element,
                                                    const KyRxClass* cls, unsigned menuId,
                                                    unsigned addSelectedItem,
                                                    unsigned styleEditItem)
{
  if (cls != element)
    return nullptr;
  std::unique_ptr<QorUiMenu> menu = group.loadMenu(menuId);
  if (!menu)
    return nullptr;
  if (QorUiMenuItem* item = findMenuItem(*menu, addSelectedItem))
    item->data = kCopyObjectSection;
  // Zero means that there is no style-edit item; without this test an item whose id is 0 would be
  // marked.
  if (QorUiMenuItem* item = styleEditItem ? findMenuItem(*menu, styleEditItem) : nullptr)
    item->data = kStyleSection;
  return menu;
}

bool qorRunOpenFillerMenuItem(const QorUiCmd& group, std::span<const QorOpenFillerMenuItem> items,
                              unsigned itemId)
{
  const auto found = std::find_if(items.begin(), items.end(),
                                  [itemId](const auto& item) { return item.itemId == itemId; });
  // An unlisted item sends nothing; for a listed one the answer is that of sendCommandString.
  return found != items.end() && group.sendCommandString(found->localNameId, found->activate);
}
