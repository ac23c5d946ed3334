// QorOpeningCommands.h - what the door, window and opening command groups
// share: their rows of commands, their handlers over the element's create
// prompt, and their answers for the element class.
#pragma once
#include <memory>
#include <span>

#include "EdifexApp.h"
#include "KyDbObjectId.h"
#include "QorUiCmd.h"
#include "QorUiPrEntity.h"

class KyRxObject;

/// One command: names, flags, whether it leaves a drawing of a newer
/// release alone, its handler, and what HELP says of it and its prompts.
struct QorOpeningCommandRow {
  const char* globalName;
  unsigned localNameId;
  int flags;
  bool refusesNewerDrawing;
  void (*handler)();
  const char* description;
  const char* prompts;
};

/// What the create prompt asks, for HELP: `sill` is the element's keyword
/// of the sill ("THreshold" or "SIll").
#define QOR_OPEN_FILLER_ADD_PROMPTS(sill)                                                          \
  "Select a wall or [DBOX] <no wall: place it free>:\n"                                            \
  "Insertion point or [STyle/WIdth/HEight/HEAd/" sill "/Auto/OFfset/Match/Undo/Cyclemeasureto/"    \
  "REferencepointon]:\n"                                                                           \
  "  in the first or last third of the free span the door or window stands at the offset\n"        \
  "  from its end, in the middle third centred; with Auto at the cursor\n"                         \
  "Rotation or [...] <current>: (placed free only)"

/// Adds the rows; a refusing row's handler first tests the working drawing.
void qorAddOpeningCommands(QorUiCmd& group, std::span<const QorOpeningCommandRow> rows);

/// The element's create prompt run with the settings on the palette or not.
template <class Prompt> void qorRunOpenFillerAdd(bool showOnPalette)
{
  Prompt prompt;
  prompt.run(true, showOnPalette);
}
/// The create prompt seeded from an element of the class picked first.
template <class Prompt> void qorRunOpenFillerAddSelected(const KyRxClass* cls, unsigned pickText)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(pickText).c_str());
  pick.addClass(cls, 0);
  if (pick.acquire() != kQorPromptValue || pick.objectIds().empty())
    return;
  Prompt prompt;
  prompt.matchObject(pick.objectIds().front());
  prompt.run(false, true);
}

/// The elements of the class the user selects, locked layers refused; none when cancelled.
KyDbObjectIdArray qorSelectOpenings(const KyRxClass* cls, unsigned selectText);
/// The modify prompt over the selected elements of the class.
template <class Prompt, class... Args>
void qorRunOpeningModify(const KyRxClass* cls, unsigned selectText, Args... args)
{
  const KyDbObjectIdArray ids = qorSelectOpenings(cls, selectText);
  if (ids.empty())
    return;
  Prompt prompt(ids, args...);
  prompt.run();
}

/// The selected elements of the class on the property palette.
void qorShowOpeningProperties(const KyRxClass* cls, unsigned selectText);
/// The commands by keyword (those given) until Enter or cancel; without
/// `repeat` the first answer's command alone.
struct QorOpeningKeyword {
  unsigned localId;
  const char* global;
  unsigned displayId;
  void (*handler)();
  bool shown = true; // else accepted without being listed
};
void qorRunOpeningKeywords(unsigned promptText, std::span<const QorOpeningKeyword> keywords,
                           bool repeat = true);

/// A new door, window or opening of the class takes the working drawing's
/// defaults, the family's defaults and the current coordinate system: 0, or
/// 3 for an object of another class.
int qorInitNewOpening(const KyRxClass* cls, KyRxObject* object);
/// The element's properties on the palette when the class is the element's.
bool qorShowOpeningSelection(const KyRxClass* element, const KyRxClass* cls,
                             const KyDbObjectIdArray& ids, bool* result);

/// An item of an element's context menu and the command it runs, by the
/// command's local name. The commands on the selection take the pick-first
/// set, so the menu needs to hand on nothing else.
struct QorOpenFillerMenuItem {
  unsigned itemId;
  unsigned localNameId;
  bool activate = false; // the drawing window takes the focus for the command
};
/// The group's menu `menuId` for a selection of the element class; null for
/// another class. The add-selected item goes into the merged menu's section
/// of commands that copy an object, the style-edit item (when given) into
/// that of the commands on a style.
std::unique_ptr<QorUiMenu> qorOpenFillerContextMenu(const QorUiCmd& group, const KyRxClass* element,
                                                    const KyRxClass* cls, unsigned menuId,
                                                    unsigned addSelectedItem,
                                                    unsigned styleEditItem = 0);
/// Sends the command of the chosen item; false for an item not in the list.
bool qorRunOpenFillerMenuItem(const QorUiCmd& group, std::span<const QorOpenFillerMenuItem> items,
                              unsigned itemId);
