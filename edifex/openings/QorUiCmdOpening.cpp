// QorUiCmdOpening.cpp - the opening commands registered with the host; only
// those whose handlers exist are offered, by command and by "QorOpening"
// keyword.
#include "QorUiCmdOpening.h"

#include <array>

#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorInplaceEditCommands.h"
#include "QorOpeningDisplayPages.h"
#include "QorOpeningProfileCommands.h"
#include "QorUiCmdOpeningEndcapStyle.h"
#include "QorUiDlgOpeningModify.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"
#include "QorUiPromptOpenFillerCreateEx.h"

namespace {

// Ties the commands for plain openings to the host, along with the two custom-shape commands that
// doors, windows and window assemblies use too. Tables of command rows, keywords and menu items
// lead to small functions that bind shared routines to QorDbOpening. The overrides pass the host's
// menu, selection, new-object and in-place edit requests to the same shared code. Registration
// does one thing more than add commands: it also names the function that ends a custom-shape edit.
constexpr unsigned kSelectOpeningsText = 5955;
constexpr unsigned kOpeningPromptText = 6060;
constexpr unsigned kPickOpeningText = 3515;
constexpr unsigned kModifyOpeningsText = 5854;

// The counterpart of addDoors with the opening's prompt class; true again means the settings are
// on the property palette.
void addOpenings()
{
  qorRunOpenFillerAdd<QorUiPromptOpeningCreateEx>(true);
}
void addOpeningsCommandLine()
{
  qorRunOpenFillerAdd<QorUiPromptOpeningCreateEx>(false);
}
// Takes the class to pick as well as the prompt class, because the settings come from an existing
// opening.
void addSelectedOpenings()
{
  qorRunOpenFillerAddSelected<QorUiPromptOpeningCreateEx>(QorDbOpening::desc(), kPickOpeningText);
}

/// The dialog stays hidden: the values are typed at the command line.
void modifyOpenings()
{
  qorRunOpeningModify<QorUiPromptOpeningModify>(QorDbOpening::desc(), kModifyOpeningsText, false);
}

void showOpeningProperties()
{
  qorShowOpeningProperties(QorDbOpening::desc(), kSelectOpeningsText);
}

// Shared by QorOpeningAdd and -QorOpeningAdd, so one edit keeps the help of both alike. As the
// text has it, on a free span of 9 a point within the first or last 3 puts the opening at the
// offset from that end, and one between them centres it.
constexpr const char* kOpeningAddPrompts =
    "Select a wall or space boundary or [DBOX] <none: place it free>:\n"
    "Insertion point or [SHape/CUstom/WIdth/Height/Rise/HEAd/SIll/Auto/Offset/Match/Undo/"
    "CYclemeasureto/REferencepointon]:\n"
    "  in the first or last third of the free span the opening stands at the offset from its\n"
    "  end, in the middle third centred; with Auto at the cursor\n"
    "Rotation or [...] <current>: (placed free only)";

// The menu tables refer to these rows by number. 1652 and 1650 are used by the door menu as well
// as the one below, so renumbering either touches both. The texts of the two profile commands tell
// the cases apart: an opening holds its own profile, while the other elements take theirs from the
// style.
constexpr std::array kOpeningCommands = {
    QorOpeningCommandRow{"QorOpening", 1643, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &qorOpeningCommand, "Runs the opening commands by keyword until Enter.",
                         "Opening command [Add/Properties]:"},
    QorOpeningCommandRow{"QorOpeningAdd", 1644, KyEd::kInterruptible | KyEd::kUsePickSet, true,
                         &addOpenings,
                         "Places plain openings in a wall, on a space boundary or free, their "
                         "settings on the property palette.",
                         kOpeningAddPrompts},
    QorOpeningCommandRow{
        "QorOpeningProps", 1649, KyEd::kUsePickSet | KyEd::kRedraw, true, &showOpeningProperties,
        "Shows the selected openings on the property palette.", "Select openings:"},
    QorOpeningCommandRow{"-QorOpeningAdd", 1722, KyEd::kInterruptible, true,
                         &addOpeningsCommandLine,
                         "Places plain openings in a wall, on a space boundary or free at the "
                         "command line.",
                         kOpeningAddPrompts},
    QorOpeningCommandRow{"-QorOpeningModify", 1723, 0, true, &modifyOpenings,
                         "Changes the selected plain openings at once by keyword.",
                         "Select openings:\nOpening values [Shape/Custom/Width/Height/Rise/HEAd/"
                         "SIll/Match] (Enter applies)"},
    QorOpeningCommandRow{"QorOpeningAddSelected", 1651, KyEd::kInterruptible | KyEd::kUsePickSet,
                         true, &addSelectedOpenings,
                         "Places plain openings like one picked first, in its wall or boundary.",
                         "Select an opening to add more like it:\n(then the prompts of "
                         "QorOpeningAdd, without the container)"},
    QorOpeningCommandRow{"QorOpeningProfileEdit", 1652, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &qorOpeningProfileEditCommand,
                         "Edits the custom shape of a door, window, opening or window assembly "
                         "in place: an opening's own profile, the others' style's.",
                         "Select a door, window, opening or window assembly:\n(a size that no "
                         "longer matches the profile's asks first [Yes/No] <Yes>)"},
    QorOpeningCommandRow{"QorOpeningAddProfile", 1650, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &qorOpeningAddProfileCommand,
                         "Gives a door, window, opening or window assembly a custom shape: an "
                         "existing profile or a new rectangle of its size, then edits it in place.",
                         "Select a door, window, opening or window assembly:\n(then the Add "
                         "Profile worksheet)"},
};

// Modify ends in false and is the one keyword missing from the help line of QorOpening, as with
// the door keywords.
constexpr QorOpeningKeyword kOpeningKeywords[] = {
    {5243, "Add", 4656, &addOpenings},
    {5244, "Modify", 4657, &modifyOpenings, false},
    {5245, "Properties", 4658, &showOpeningProperties},
};

constexpr unsigned kOpeningMenu = 2432;
constexpr unsigned kOpeningAddSelectedItem = 2557;
// The order differs from the door table: here the second row, 1021, leads to the properties (1649)
// and the third, 1022, to the modify command (1723), while the door's second is modify and its
// third properties. The 2557 row must agree with kOpeningAddSelectedItem above.
constexpr QorOpenFillerMenuItem kOpeningMenuItems[] = {
    {1020, 1644},
    {1021, 1649},
    {1022, 1723},
    {2557, 1651},
    {kQorShapeProfileEditItem, 1652},
    {kQorShapeProfileAddItem, 1650},
    {kQorOpeningEndcapStyleEditItem, kQorOpeningEndcapStyleEditName}};

} // namespace

std::unique_ptr<QorUiMenu> QorUiCmdOpening::getContextMenu(const KyRxClass* cls,
                                                           const KyDbObjectIdArray& ids)
{
  // A null class or one that isn't an opening gets no menu. The null test has to come first, as
  // the second test calls through the pointer.
  if (!cls || !cls->isDerivedFrom(QorDbOpening::desc()))
    return nullptr;
  // Passes the selection's own class twice, having checked it above, where the door group passes
  // its descriptor first. No style item is passed, since the table above has no row for one.
  std::unique_ptr<QorUiMenu> menu =
      qorOpenFillerContextMenu(*this, cls, cls, kOpeningMenu, kOpeningAddSelectedItem);
  // Both steps work on a menu that exists: the first fits the custom-shape items to the selected
  // ids, the second prunes the endcap-style item.
  if (menu) {
    qorPrepareShapeProfileMenu(*menu, ids);
    qorPruneOpeningEndcapStyleMenuItem(menu.get(), ids);
  }
  return menu;
}

// Item 2557, for example, finds 1651 in the table, the number of QorOpeningAddSelected.
bool QorUiCmdOpening::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kOpeningMenuItems, id);
}

void QorUiCmdOpening::registerCommands(KyEdCommandStack*, const char*)
{
  // Adds the profile commands too, so the custom-shape items of the door menu rely on this call
  // having been made.
  qorAddOpeningCommands(*this, kOpeningCommands);
  // The drawing's save and discard end a custom-shape edit through its
  // handler, so that a style nothing uses any more goes with it; the
  // module's unload takes it away again.
  qorSetInplaceEditEnder(QorDbOpeningShapeProfileEditor::desc(), qorEndOpeningShapeProfileEdit);
}

std::span<const QorOpeningCommandRow> QorUiCmdOpening::commands()
{
  return kOpeningCommands;
}

// The integer the host sends is ignored; the result is written through the pointer handed on.
bool QorUiCmdOpening::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                             int, bool* result)
{
  return qorShowOpeningSelection(QorDbOpening::desc(), cls, ids, result);
}

int QorUiCmdOpening::approveObject(KyRxObject* object)
{
  return qorInitNewOpening(QorDbOpening::desc(), object);
}

// Appends through the shared custom-shape routine instead of listing classes here, so the set
// stays in one place for doors and openings.
void QorUiCmdOpening::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  qorAppendShapeProfileClasses(QorDbOpening::desc(), classes);
}

// Passes on only the last of the three integers, as the door group does. queryClassAction takes
// the same classes and action and reports through allowed, so the two should go on using the same
// descriptor.
bool QorUiCmdOpening::handleClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                        std::intptr_t, std::intptr_t, std::intptr_t c)
{
  return qorShapeProfileClassAction(QorDbOpening::desc(), cls, other, action, c);
}

bool QorUiCmdOpening::queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                       bool* allowed)
{
  return qorShapeProfileQueryClassAction(QorDbOpening::desc(), cls, other, action, allowed);
}

// Chosen by draw kind, not by class descriptor as in the overrides above.
void QorUiCmdOpening::addPropertyPages(void* sheetExtension)
{
  qorAddOpeningDisplayPages(sheetExtension, QorOpeningDrawKind::kOpening);
}

// Runs the keyword table, whose rows call the same functions as the commands, so a change to one
// of those functions shows in both.
void qorOpeningCommand()
{
  qorRunOpeningKeywords(kOpeningPromptText, kOpeningKeywords);
}
