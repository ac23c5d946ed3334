// QorUiCmdRailing.cpp - the railing commands registered with the host; only
// those whose handlers exist are offered, by command, by menu and by
// "QorRailing" keyword.
#include "QorUiCmdRailing.h"

#include <array>

#include "EdifexApp.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbRailing.h"
#include "QorEdifexStyles.h"
#include "QorRailingCommands.h"
#include "QorRailingDisplay.h"
#include "QorRailingProfileCommands.h"
#include "QorUiCmdRailingStyle.h"
#include "QorUiDlgRailingModify.h"
#include "QorUiPpDispPropsRailing.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptRailingCreateEx.h"
#include "QorUiPs.h"

namespace {

// Offers the railing commands to the host by name, by keyword inside QorRailing, and through the
// context menu, whose items lead to commands by the numbers in the command table. Most class
// methods answer the host by passing these constant tables or the railing class to shared helpers;
// the others set up a new railing object and add display pages. The add commands at the end each
// build a prompt object that lasts for one run.
constexpr unsigned kRailingPromptText = 6068;
constexpr unsigned kPickRailingToCopyText = 6001;
constexpr unsigned kRailingContextMenu = 2433;

// Shared by QorRailingAdd and its command line form, so a changed prompt is written once. Adjacent
// literals join without a separator, so each line break has to be written into the text.
// BOttomrail and BAlusters carry two capitals because B alone would fit both.
constexpr const char* kRailingAddPrompts =
    "Start point or [Style/Attach/Guardrail/Handrail/BOttomrail/BAlusters/Posts/Match/Undo]:\n"
    "Next point or [...]: (Enter right after the first point: a railing 10 long, or two main-post\n"
    "  widths, along X)\n"
    "Select a stair or [...]: (attached to a stair or a flight; Offset, not listed, sets the\n"
    "  offset from the stair's side)\n"
    "  Attach: Attach to [None/Stair/Flight] <current>:\n"
    "  Guardrail, Handrail, BOttomrail, BAlusters, Posts: the component? [Yes/No] <current>:\n"
    "  Match: Select a railing to match:, Match [Style/Guardrail/Handrail/BOttomrail/BAlusters/\n"
    "  Posts] <All>: (Lower: the bottom rail)";
constexpr const char* kRailingSelectPrompt = "Select railings:";
// Used by the rows that remove and hide a post, which both act on the fixed post nearest the pick.
constexpr const char* kRailingPickPostPrompt = "Select a post near a railing:";

// Each row holds a command's name, its number, host flags, handler, description and prompts.
// kRailingMenuItems refers to the numbers, so the two tables change together: 1654 is
// QorRailingAdd, and menu item 1023 leads to it. The handler's address is stored, so a row whose
// handler is not defined fails to link. The array takes its size from the rows, so a new row needs
// no count.
constexpr std::array kRailingCommands = {
    QorOpeningCommandRow{"QorRailing", 1653, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &qorRailingCommand, "Runs the railing commands by keyword until Enter.",
                         "Railing command [Add/Convert/PRoperties/POsts]:"},
    QorOpeningCommandRow{"QorRailingAdd", 1654, KyEd::kInterruptible, true, &qorRailingAddCommand,
                         "Draws railings along picked points or on a stair or one of its "
                         "flights, their settings on the property palette.",
                         kRailingAddPrompts},
    QorOpeningCommandRow{"QorRailingConvert", 1658, KyEd::kRedraw, false, &qorRailingConvertCommand,
                         "Turns polylines into railings along them and shows them on the palette.",
                         "Select polylines:\nErase the polylines? [Yes/No] <No>:"},
    QorOpeningCommandRow{
        "QorRailingRedistributePosts", 1673, KyEd::kUsePickSet, false,
        &qorRailingRedistributePostsCommand,
        "Spreads the posts of the selected railings anew between their fixed posts.",
        kRailingSelectPrompt},
    QorOpeningCommandRow{"QorRailingPosts", 1664, 0, false, &qorRailingPostsCommand,
                         "Runs the post commands by keyword until Enter.",
                         "Railing posts [Add/Remove/Hide/Show]:"},
    QorOpeningCommandRow{"QorRailingPostAdd", 1661, KyEd::kUsePickSet, false,
                         &qorRailingPostAddCommand,
                         "Adds a fixed post at each picked point, on the nearest selected railing.",
                         "Select railings:\nPoint for a post:"},
    QorOpeningCommandRow{"QorRailingPostRemove", 1663, KyEd::kUsePickSet, false,
                         &qorRailingPostRemoveCommand,
                         "Removes the fixed post nearest to each pick; a post the railing placed "
                         "itself stays.",
                         kRailingPickPostPrompt},
    QorOpeningCommandRow{"QorRailingPostHide", 1662, KyEd::kUsePickSet, false,
                         &qorRailingPostHideCommand, "Hides the fixed post nearest to each pick.",
                         kRailingPickPostPrompt},
    QorOpeningCommandRow{
        "QorRailingPostShow", 1665, KyEd::kUsePickSet, false, &qorRailingPostShowCommand,
        "Shows every fixed post of the selected railings again.", kRailingSelectPrompt},
    QorOpeningCommandRow{
        "QorRailingReverse", 1667, KyEd::kUsePickSet, false, &qorRailingReverseCommand,
        "Turns the selected railings' direction; on a stair the rails change sides.",
        kRailingSelectPrompt},
    QorOpeningCommandRow{"QorRailingAnchorToStair", 1656, KyEd::kUsePickSet, false,
                         &qorRailingAnchorToStairCommand,
                         "Anchors a railing to a stair, its path kept where it is.",
                         "Select a railing:\nSelect a stair:"},
    QorOpeningCommandRow{"QorRailingAnchorToObjects", 1655, KyEd::kUsePickSet, false,
                         &qorRailingAnchorToObjectsCommand,
                         "Anchors a railing to objects whose tops carry it.",
                         "Select a railing:\nSelect objects:\nKeep to the objects? [Yes/No]:\n"
                         "Height [Followsurface/Atpostlocationsonly] <last>:"},
    QorOpeningCommandRow{"QorRailingElevate", 1659, KyEd::kUsePickSet, false,
                         &qorRailingElevateCommand,
                         "Raises a railing onto the tops of the objects below it.",
                         "Select a railing:\nSelect objects:\nKeep to the objects? [Yes/No]:\n"
                         "Height [Followsurface/Atpostlocationsonly] <last>:"},
    QorOpeningCommandRow{"QorRailingCleanup", 1657, KyEd::kUsePickSet, false,
                         &qorRailingCleanupCommand,
                         "Cuts a railing's ends back where they run into the objects selected.",
                         "Select a railing:\nSelect objects:"},
    QorOpeningCommandRow{
        "-QorRailingAdd", 1713, KyEd::kInterruptible, true, &qorRailingAddCommandLine,
        "Draws railings at the command line, as QorRailingAdd.", kRailingAddPrompts},
    QorOpeningCommandRow{"-QorRailingConvert", 1714, 0, false, &qorRailingConvertCommandLine,
                         "Turns polylines into railings along them.",
                         "Select polylines:\nErase the polylines? [Yes/No] <No>:"},
    QorOpeningCommandRow{"QorRailingAddSelected", 1846, KyEd::kInterruptible | KyEd::kUsePickSet,
                         true, &qorRailingAddSelectedCommand,
                         "Draws railings with the settings of a railing picked first, as "
                         "QorRailingAdd.",
                         "Select a railing to take its settings from:\n(then the prompts of "
                         "QorRailingAdd)"},
    QorOpeningCommandRow{"-QorRailingModify", 1715, 0, false, &qorRailingModifyCommandLine,
                         "Changes the selected railings' style, components and stair offset "
                         "at the command line, beside the modify dialog.",
                         "Select railings:\nModify railings [Style/Guardrail/Handrail/BOttomrail/"
                         "BAlusters/Posts/Match]: (Offset, not listed, picks the stair offset)"},
    QorOpeningCommandRow{
        "QorRailingProps", 1666, KyEd::kUsePickSet | KyEd::kRedraw, false, &qorRailingPropsCommand,
        "Shows the selected railings on the property palette.", "Select railings:"},
    QorOpeningCommandRow{"QorRailingProfileEdit", 1672, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &qorRailingProfileEditCmd,
                         "Edits in place the profile of the picked post, baluster or rail run's "
                         "component in the railing's style.",
                         "Select a railing component:"},
    QorOpeningCommandRow{"QorRailingAddComponentProfile", 1671, KyEd::kUsePickSet | KyEd::kRedraw,
                         false, &qorRailingAddComponentProfileCmd,
                         "Gives the picked component of the railing's style a profile of the "
                         "drawing or a new rectangle the size of the picked part.",
                         "Select a railing component:\n(the Add Profile worksheet)"},
    QorOpeningCommandRow{"QorRailingToolToPline", 1523, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &qorRailingToolToPlineCommand,
                         "Turns polylines into railings with the settings of the railing tool "
                         "last used from the palette, and shows them on the palette.",
                         "Select polylines:\nErase the polylines? [Yes/No] <No>:"},
};

// The handlers are those of the command table, except for Hardwire, which calls the style class
// directly. Modify and Hardwire, the two rows ending in false, are also the two that the
// QorRailing prompt text leaves out. PRoperties and POsts need two capitals because P alone would
// fit both.
constexpr QorOpeningKeyword kRailingKeywords[] = {
    {5250, "Add", 4663, &qorRailingAddCommand},
    {5251, "Convert", 4664, &qorRailingConvertCommand},
    {5253, "Modify", 4666, &qorRailingModifyCommandLine, false},
    {5255, "PRoperties", 4668, &qorRailingPropsCommand},
    {5254, "POsts", 4667, &qorRailingPostsCommand},
    {5252, "Hardwire", 4665, &QorUiCmdRailingStyle::ensureRailingStyleDictionary, false},
};

/// The menu's items whose commands exist.
constexpr unsigned kRailingAddSelectedItem = 2567;
// Named because getContextMenu compares item ids with them; the table below and that filter must
// use the same numbers.
constexpr unsigned kRailingAddProfileItem = 2566, kRailingProfileEditItem = 2569;
// Pairs a menu item's id with a command number from kRailingCommands: 2559 goes to 1661,
// QorRailingPostAdd. A number changed there has to be changed here too.
constexpr QorOpenFillerMenuItem kRailingMenuItems[] = {{1023, 1654},
                                                       {1024, 1658, true},
                                                       {1025, 1715, true},
                                                       {1026, 1666, true},
                                                       {2559, 1661, true},
                                                       {2560, 1662, true},
                                                       {2561, 1663, true},
                                                       {2562, 1665, true},
                                                       {2564, 1655, true},
                                                       {kRailingAddSelectedItem, 1846},
                                                       {2568, 1656, true},
                                                       {2570, 1667, true},
                                                       {2571, 1673, true},
                                                       {kRailingAddProfileItem, 1671, true},
                                                       {kRailingProfileEditItem, 1672, true}};

} // namespace

void QorUiCmdRailing::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kRailingCommands);
}

// Takes the common menu for the railing class, then removes the profile items the selection cannot
// serve. One railing whose style has no profile keeps the adding item and loses the editing one;
// two railings lose both. When the helper gives no menu, the answer is null.
std::unique_ptr<QorUiMenu> QorUiCmdRailing::getContextMenu(const KyRxClass* cls,
                                                           const KyDbObjectIdArray& ids)
{
  std::unique_ptr<QorUiMenu> menu = qorOpenFillerContextMenu(
      *this, QorDbRailing::desc(), cls, kRailingContextMenu, kRailingAddSelectedItem);
  if (!menu)
    return nullptr;
  // A profile is added to the component of one railing, and edited only
  // where its style has one.
  const bool add = ids.size() == 1, edit = qorRailingHasProfileComponent(ids);
  // Both answers are worked out once beforehand, because the edit test opens the railing and its
  // style. Items are matched by id, so their place in the menu does not matter.
  std::erase_if(menu->items(), [add, edit](const QorUiMenuItem& item) {
    return (item.id == kRailingAddProfileItem && !add) ||
           (item.id == kRailingProfileEditItem && !edit);
  });
  return menu;
}

bool QorUiCmdRailing::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kRailingMenuItems, id);
}

// Names the class this handler answers for and returns the helper's answer unchanged; the integer
// argument is not used.
bool QorUiCmdRailing::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                             int, bool* result)
{
  return qorShowOpeningSelection(QorDbRailing::desc(), cls, ids, result);
}

// Gives a railing the drawing's defaults, a straight path and all three rails, then answers 0; a
// null object or one of another class answers 3. The order counts: the defaults come first because
// the path length is read from the railing after them, and the move into the user coordinate
// system comes last, once the path is in place.
int QorUiCmdRailing::approveObject(KyRxObject* object)
{
  auto* railing = object ? QorDbRailing::cast(object) : nullptr;
  if (!railing)
    return 3;
  KyDbDatabase* db = qorWorkingDatabase();
  railing->setDatabaseDefaults(db);
  railing->setObjectDefaults(db);
  // The length follows the height: a handrail height of 36 gives a path from (0, 0) to (108, 0).
  const double length = 3.0 * railing->handrailHeight();
  auto path = std::make_unique<QorGePolyline2d>();
  // Ownership of the path passes to the railing when the points were accepted. Otherwise the
  // railing keeps the path it had, and the steps below still run.
  if (path->addPoints({{0.0, 0.0}, {length, 0.0}}) == Kymo::eOk)
    railing->setPath(std::move(path));
  // The rail bits are added to the flags already there, so components the defaults switched on
  // stay on.
  railing->setComponentFlags(railing->componentFlags() | QorDbRailing::kHandrailBit |
                             QorDbRailing::kGuardrailBit | QorDbRailing::kBottomRailBit);
  qorTransformByUcs(*railing, db);
  return 0;
}

void QorUiCmdRailing::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbRailing::desc());
}

// Adds one page to the display properties sheet, chosen by the class common to the objects shown.
// A sheet of another name, or a class that is neither the plan nor the model properties, gets no
// page.
void QorUiCmdRailing::addPropertyPages(void* sheetExtension)
{
  // The sheet arrives as an untyped pointer and the cast cannot check it, so the caller must pass
  // a QorUiPsObject; null is caught just below.
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  if (!sheet || sheet->sheetName() != "DISPPROPS")
    return;
  // Descriptors are compared for identity, so a class derived from either one does not match. The
  // page is passed straight to the sheet, and no pointer to it is kept here.
  if (sheet->commonClass() == QorDbDispPropsRailingPlan::desc())
    sheet->addObjectPage(new QorUiPpDispPropsRailingPlanOther);
  else if (sheet->commonClass() == QorDbDispPropsRailingModel::desc())
    sheet->addObjectPage(new QorUiPpDispPropsRailingModelOther);
}

// The same table registerCommands hands over. The span stays valid for the whole run, since the
// table has static storage.
std::span<const QorOpeningCommandRow> QorUiCmdRailing::commands()
{
  return kRailingCommands;
}

void qorRailingCommand()
{
  qorRunOpeningKeywords(kRailingPromptText, kRailingKeywords);
}

// Differs from qorRailingAddCommandLine just in the second argument to run, true here and false
// there.
void qorRailingAddCommand()
{
  QorUiPromptRailingCreateEx prompt;
  prompt.run(true, true);
}

void qorRailingAddCommandLine()
{
  QorUiPromptRailingCreateEx prompt;
  prompt.run(true, false);
}

// The picked railing has to be loaded into the prompt before run, since the settings for the new
// railings come from it. A cancelled or empty pick ends the command. The first argument to run is
// false here and true in the two add commands above.
void qorRailingAddSelectedCommand()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickRailingToCopyText).c_str());
  pick.addClass(QorDbRailing::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectIds().empty())
    return;
  QorUiPromptRailingCreateEx prompt;
  prompt.initFromObject(pick.objectIds().front());
  prompt.run(false, true);
}
