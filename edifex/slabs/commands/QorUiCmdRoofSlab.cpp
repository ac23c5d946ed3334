// QorUiCmdRoofSlab.cpp - the roof-slab commands registered with the host, by
// command and by "QorRoofSlab" keyword, and the group's answers for roof slabs.
#include "QorUiCmdRoofSlab.h"

#include <algorithm>
#include <array>

#include "EdifexApp.h"
#include "KyEdCommandStack.h"
#include "KyRxClass.h"
#include "QorDbSlabBase.h"
#include "QorInplaceEditor.h"
#include "QorRoofSlabConvert.h"
#include "QorRoofSlabDormer.h"
#include "QorSlabEdgeCommands.h"
#include "QorSlabEdgeProfileCommands.h"
#include "QorSlabEdgeProfiles.h"
#include "QorSlabHelpers.h"
#include "QorSlabReshapeCommands.h"
#include "QorSlabStyles.h"
#include "QorUiCmdSlabStyle.h"
#include "QorUiMenu.h"
#include "QorUiPromptSlabBaseCreateEx.h"
#include "QorUiPromptSlabModify.h"

namespace {

// Offers the roof-slab commands in three ways: as rows registered with the host, as keywords of
// two prompts, and as items of a context menu. Rows and keywords point at the same small
// functions, which mostly hand kind 1 to a command body taking the kind as its argument. Menu
// items name no function; they reach a command through the number of its local name. The context
// menu is built first, then stripped of items without a registered command, and only then are
// single items greyed or prepared.
constexpr unsigned kRoofSlabAddSelectedPick = 6352;
constexpr unsigned kRoofSlabPropsSelect = 6353;
constexpr unsigned kRoofSlabKeywordPrompt = 6078;
constexpr unsigned kRoofSlabEditKeywordPrompt = 6044;

// The tables below store plain functions without arguments, so a wrapper like this one is needed
// to bind the kind. The 1 selects roof slabs; passing another number here would change both the
// registered command and the "Add" keyword, since both point at this function.
void roofSlabAdd()
{
  qorSlabAddCommand(1);
}

// Calls the roof-slab conversion instead of a body that takes a kind, so there is no 1 to pass.
// The row that works from the last used tool has its own function and does not come through here.
void roofSlabConvert()
{
  qorRoofSlabConvertCommand(nullptr);
}

void roofSlabModify()
{
  qorSlabModifyCommand(1);
}

// Reached both from the row "QorRoofSlabAddVertex" and from the keyword "AVertex" of the edit
// prompt, so a change here shows in both places. The same holds for its counterpart below, which
// removes a vertex.
void roofSlabAddVertex()
{
  qorSlabAddVertexCommand(1);
}

void roofSlabRemoveVertex()
{
  qorSlabRemoveVertexCommand(1);
}

// Serves the row "QorRoofSlabEdgeEdit", the "edGes" keyword of the main prompt and, through local
// name 1700, the menu item 2587.
void roofSlabEdgeEdit()
{
  qorSlabEdgeEditCommand(1);
}

void roofSlabAddHole()
{
  qorSlabAddHoleCommand(1);
}

void roofSlabRemoveHole()
{
  qorSlabRemoveHoleCommand(1);
}

// The row and keyword for holes in general, whose prompt asks whether to add or remove. The two
// wrappers above go straight to one of these and are what the menu items 2582 and 2592 lead to.
void roofSlabHole()
{
  qorSlabHoleCommand(1);
}

void roofSlabModifyEdges()
{
  qorSlabModifyEdgesCommand(1);
}

// The newer-drawing check stands here, before the style command is called; when the drawing is
// refused, nothing further runs. The add-selected and properties commands further down begin with
// the same check.
void roofSlabStyles()
{
  if (!qorRefuseNewerDrawing())
    qorRoofSlabStyleCommand();
}

/// A slab command's body run for roof slabs.
template <void (*Command)(int)> void roofSlabRun()
{
  // The body is a template argument, not a parameter, so each instantiation is a separate function
  // without arguments whose address fits the tables. For example, roofSlabRun<qorSlabTrimCommand>
  // calls qorSlabTrimCommand(1). A body with another signature than void(int) does not compile
  // here.
  Command(1);
}

// Operation is fixed at compile time: 0 adds, 1 subtracts, 2 detaches, as the three separate rows
// use it. 3 belongs to the general row and the "Boolean" keyword, whose prompt asks which of the
// three is meant.
template <int Operation> void roofSlabBoolean()
{
  qorSlabBooleanCommand(1, Operation);
}

// Declared ahead because the command rows, and for the edit prompt the main keyword table too,
// take these addresses. The definitions have to follow the keyword tables they run, so neither
// order would do without the declarations.
void roofSlabKeywordFrontEnd();
void roofSlabEditFrontEnd();

// The number after the command name is what the menu table refers to: menu item 2586 holds 1685,
// the number of "QorRoofSlabRemoveVertex". Change it in both tables together. A new row only
// registers a command; to be offered as a keyword or on the context menu, it needs an entry in
// those tables as well. The array's size is deduced from the rows.
constexpr std::array kRoofSlabCommands = {
    QorOpeningCommandRow{"QorRoofSlab", 1682, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &roofSlabKeywordFrontEnd,
                         "Runs the roof-slab commands by keyword until Enter.",
                         "Roof slab command [Add/Convert/Modify/Properties/Styles/Edit/edGes/"
                         "Hole/Dormer]:"},
    QorOpeningCommandRow{"QorRoofSlabAdd", 1683, KyEd::kInterruptible, true, &roofSlabAdd,
                         "Draws roof slabs point by point, the settings on the palette.",
                         "First point or [STyle/MOde/Height/Thickness/SLope/OVerhang/Justify/"
                         "MAtch/Undo]:"},
    QorOpeningCommandRow{
        "QorRoofSlabConvert", 1684, KyEd::kUsePickSet | KyEd::kRedraw, true, &roofSlabConvert,
        "Turns closed polylines and walls into roof slabs as QorSlabConvert does, and every "
        "face of a roof into one roof slab of the style asked, with the roof's thickness, the "
        "face's slope and its eave's overhang.",
        "Select polylines, walls or roofs:\nErase the selected objects? [Yes/No] <No>:\n"
        "Roof slab style (? lists them) <Standard>:"},
    QorOpeningCommandRow{"-QorRoofSlabModify", 1691, KyEd::kUsePickSet, true, &roofSlabModify,
                         "Changes the style, thickness, slope and pivot point of the selected "
                         "roof slabs in the dialog beside the prompt.",
                         "Select roof slabs:\nModify roof slabs [STyle/Thickness/SLope/Pivot/"
                         "Match]:"},
    QorOpeningCommandRow{"QorRoofSlabProps", 1692, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &qorRoofSlabPropsCommand,
                         "Shows the selected roof slabs on the palette; other objects stay out.",
                         "Select roof slabs:"},
    QorOpeningCommandRow{"QorRoofSlabAddVertex", 1689, KyEd::kUsePickSet, true, &roofSlabAddVertex,
                         "Puts a vertex into the roof-slab edge nearest the point, at the point.",
                         "Select a roof slab:\nPoint for the new vertex:"},
    QorOpeningCommandRow{"QorRoofSlabRemoveVertex", 1685, KyEd::kUsePickSet, true,
                         &roofSlabRemoveVertex,
                         "Takes out the vertex nearest the point; a triangle keeps its three.",
                         "Select a roof slab:\nPoint at the vertex to remove:"},
    QorOpeningCommandRow{"QorRoofSlabEdgeEdit", 1700, 0, true, &roofSlabEdgeEdit,
                         "Edits edges picked on one roof slab in the edge list beside it.",
                         "Select edges of a roof slab: (Enter opens the list)"},
    QorOpeningCommandRow{"QorRoofSlabAddHole", 1695, KyEd::kUsePickSet, true, &roofSlabAddHole,
                         "Cuts a hole into a roof slab from a closed polyline.",
                         "Select a roof slab:\nSelect a closed polyline for the hole:\n"
                         "Erase the selected objects? [Yes/No] <No>:"},
    QorOpeningCommandRow{
        "QorRoofSlabRemoveHole", 1707, KyEd::kUsePickSet, true, &roofSlabRemoveHole,
        "Removes the hole of a roof slab at the point picked.", "Select a roof slab at its hole:"},
    QorOpeningCommandRow{"QorRoofSlabEdit", 1702, KyEd::kUsePickSet, true, &roofSlabEditFrontEnd,
                         "Runs the roof-slab outline commands by keyword until Enter.",
                         "Slab edit [AVertex/RVertex/Miter/Trim/Extend/Cut/Xcut/Boolean]:"},
    QorOpeningCommandRow{"QorRoofSlabMiter", 1705, 0, true, &roofSlabRun<qorSlabMiterCommand>,
                         "Joins two roof slabs where their top faces meet: along the "
                         "intersection, each keeping the side picked, or at an edge picked on "
                         "each.",
                         "Miter by [Intersection/Edges] <Intersection>:\nSelect the first roof "
                         "slab:\nSelect the second roof slab:"},
    QorOpeningCommandRow{"QorRoofSlabDormer", 1699, KyEd::kUsePickSet, false,
                         &qorRoofSlabDormerCommand,
                         "Cuts the opening of a dormer into a roof slab where the dormer's walls "
                         "and slabs pass through it, then trims them to the roof slab's plane.",
                         "Select a roof slab:\nSelect the walls and slabs of the dormer:\n"
                         "Trim the walls to the roof slab? [Yes/No] <Yes>:"},
    QorOpeningCommandRow{"QorRoofSlabTrim", 1710, KyEd::kUsePickSet, true,
                         &roofSlabRun<qorSlabTrimCommand>,
                         "Cuts a roof slab back to a wall face, another slab or along a polyline "
                         "or 3d polyline, keeping the side picked.",
                         "Select a wall, slab, polyline or 3d polyline to trim to:\n"
                         "Select the roof slab to trim:\nPoint on the side to keep:"},
    QorOpeningCommandRow{"QorRoofSlabExtend", 1703, KyEd::kUsePickSet, true,
                         &roofSlabRun<qorSlabExtendCommand>,
                         "Carries the two edges picked on either side of one roof-slab edge on "
                         "to a wall face or a slab; that edge moves onto it.",
                         "Select a wall or slab to extend to:\nSelect the roof slab to extend:\n"
                         "Select the first edge to extend:\nSelect the second edge to extend:"},
    QorOpeningCommandRow{"QorRoofSlabCut", 1698, KyEd::kUsePickSet, true,
                         &roofSlabRun<qorSlabCutCommand>,
                         "Splits a roof slab along a polyline or 3d polyline into two, or cuts "
                         "it where solids and other objects pass through it.",
                         "Select a roof slab:\nSelect polylines, 3d polylines or objects to cut "
                         "with:\nErase the outline afterwards? [Yes/No] <No>:"},
    QorOpeningCommandRow{"QorRoofSlabXCut", 1711, 0, true, &roofSlabRun<qorSlabXCutCommand>,
                         "Makes a roof slab on a 3d polyline, of the first selected roof slab's "
                         "style and thickness, mitred with each selected roof slab.",
                         "Select roof slabs:\nSelect a 3d polyline for the outline:"},
    QorOpeningCommandRow{"QorRoofSlabBoolean", 1697, KyEd::kUsePickSet, true, &roofSlabBoolean<3>,
                         "Attaches objects to a roof slab's body, adding or cutting, or detaches "
                         "them.",
                         "Select a roof slab:\nSelect objects to attach or detach:\n"
                         "Boolean [Additive/Subtractive/Detach] <Additive>:"},
    QorOpeningCommandRow{"QorRoofSlabBooleanAdd", 1851, KyEd::kUsePickSet, true,
                         &roofSlabBoolean<0>, "Attaches objects whose bodies add to a roof slab's.",
                         "Select a roof slab:\nSelect objects to attach or detach:"},
    QorOpeningCommandRow{"QorRoofSlabBooleanSubtract", 1850, KyEd::kUsePickSet, true,
                         &roofSlabBoolean<1>, "Attaches objects whose bodies cut a roof slab's.",
                         "Select a roof slab:\nSelect objects to attach or detach:"},
    QorOpeningCommandRow{"QorRoofSlabBooleanDetach", 1849, KyEd::kUsePickSet, true,
                         &roofSlabBoolean<2>, "Detaches objects from a roof slab's body.",
                         "Select a roof slab:\nSelect objects to attach or detach:"},
    QorOpeningCommandRow{"QorRoofSlabHole", 1704, KyEd::kUsePickSet, true, &roofSlabHole,
                         "Adds or removes a hole of a roof slab.", "Hole [Add/Remove] <Add>:"},
    QorOpeningCommandRow{"QorRoofSlabModifyEdges", 1706, KyEd::kUsePickSet, true,
                         &roofSlabModifyEdges,
                         "Sets the overhang, orientation or angle of the baseline edge, the other "
                         "edges or all edges of the selected roof slabs.",
                         "Select roof slabs to change their edges:\nEdges [Baseline/Perimeter/All] "
                         "<All>:"},
    QorOpeningCommandRow{"QorRoofSlabEdgeProfileEdit", 1701, KyEd::kUsePickSet | KyEd::kRedraw,
                         false, &roofSlabRun<qorSlabStartEdgeProfileEditCommand>,
                         "Edits in place the fascia and soffit profiles that the style of the "
                         "roof-slab edge picked sweeps along it.",
                         "Select an edge of a roof slab to edit its profiles:"},
    QorOpeningCommandRow{"QorRoofSlabToolToLinework", 1524, KyEd::kUsePickSet | KyEd::kRedraw,
                         false, &qorRoofSlabToolToLineworkCommand,
                         "Turns closed polylines, walls and roofs into roof slabs of the roof-slab "
                         "tool last used in the drawing; nothing without one.",
                         "Select polylines, walls or roofs:"},
    QorOpeningCommandRow{"QorRoofSlabAddEdgeProfiles", 1696, KyEd::kUsePickSet | KyEd::kRedraw,
                         false, &roofSlabRun<qorSlabAddEdgeProfilesCommand>,
                         "Gives the style of the roof-slab edge picked a fascia and a soffit "
                         "profile, then edits them in place when asked.",
                         "Select an edge of a roof slab to add profiles to:"},
    QorOpeningCommandRow{"QorRoofSlabAddSelected", 1848, KyEd::kInterruptible | KyEd::kUsePickSet,
                         false, &qorRoofSlabAddSelectedCommand,
                         "Draws roof slabs with the settings of a roof slab picked first.",
                         "Select a roof slab:\nFirst point or [...]:"},
};

// The entries stand in the order in which the row "QorRoofSlab" lists them in its prompt text.
// Their capitals differ from one another, which is why "edGes" has its G raised: E already belongs
// to "Edit". A new keyword needs capitals not yet used here. "Edit" opens the second keyword
// prompt from within this one.
constexpr QorOpeningKeyword kRoofSlabFrontEndKeywords[] = {
    {5336, "Add", 4749, &roofSlabAdd},
    {5337, "Convert", 4750, &roofSlabConvert},
    {5339, "Modify", 4751, &roofSlabModify},
    {5340, "Properties", 4752, &qorRoofSlabPropsCommand},
    {5343, "Styles", 4755, &roofSlabStyles},
    {5338, "Edit", 4672, &roofSlabEditFrontEnd},
    {5258, "edGes", 4671, &roofSlabEdgeEdit},
    {5259, "Hole", 4673, &roofSlabHole},
    {5257, "Dormer", 4670, &qorRoofSlabDormerCommand},
};

// Same layout and rule as the table above, with the order of the "QorRoofSlabEdit" prompt text.
// "AVertex" and "RVertex" carry two capitals each, and "Xcut" keeps X so that it does not clash
// with "Cut".
constexpr QorOpeningKeyword kRoofSlabEditKeywords[] = {
    {5187, "AVertex", 4600, &roofSlabAddVertex},
    {5685, "RVertex", 5084, &roofSlabRemoveVertex},
    {5700, "Miter", 5099, &roofSlabRun<qorSlabMiterCommand>},
    {5775, "Trim", 5171, &roofSlabRun<qorSlabTrimCommand>},
    {5616, "Extend", 5021, &roofSlabRun<qorSlabExtendCommand>},
    {5695, "Cut", 5094, &roofSlabRun<qorSlabCutCommand>},
    {6419, "Xcut", 6418, &roofSlabRun<qorSlabXCutCommand>},
    {5694, "Boolean", 5093, &roofSlabBoolean<3>},
};

void roofSlabKeywordFrontEnd()
{
  qorRunOpeningKeywords(kRoofSlabKeywordPrompt, kRoofSlabFrontEndKeywords);
}

void roofSlabEditFrontEnd()
{
  qorRunOpeningKeywords(kRoofSlabEditKeywordPrompt, kRoofSlabEditKeywords);
}

// The items named here are those that getContextMenu treats one by one. The menu table below
// writes 2586, 2572 and 2578 as plain numbers, so a changed constant has to be changed there too;
// otherwise the item greyed or prepared is no longer the one that carries the command.
constexpr unsigned kRoofSlabContextMenu = 2435;
constexpr unsigned kRoofSlabAddSelectedItem = 2573;
constexpr unsigned kRoofSlabRemoveVertexItem = 2586;
constexpr unsigned kRoofSlabAddEdgeProfilesItem = 2572;
constexpr unsigned kRoofSlabEditEdgeProfileItem = 2578;
/// Merged menus keep the style commands in a section of their own.
constexpr std::uint32_t kRoofSlabStyleSection = 13;

/// Every item with a command, by the command's local name; add-selected
/// alone leaves the focus where it is.
constexpr QorOpenFillerMenuItem kRoofSlabMenuItems[] = {
    {2593, 1709, true}, {2581, 1687, true}, {2591, 1705, true},
    {2583, 1697, true}, {2589, 1689, true}, {2585, 1698, true},
    {2586, 1685, true}, {2578, 1701, true}, {2577, 1699, true},
    {2584, 1684, true}, {2576, 1851, true}, {2575, 1850, true},
    {2587, 1700, true}, {2574, 1849, true}, {2582, 1695, true},
    {2592, 1707, true}, {2572, 1696, true}, {kRoofSlabAddSelectedItem, 1848, false},
};

// Looks the id up in the table from front to back and returns a pointer into that static table, so
// the caller owns nothing. Null means the id has no command here, which roofSlabItemRegistered
// relies on.
const QorOpenFillerMenuItem* roofSlabMenuItem(unsigned id)
{
  const auto* found =
      std::find_if(std::begin(kRoofSlabMenuItems), std::end(kRoofSlabMenuItems),
                   [id](const QorOpenFillerMenuItem& item) { return item.itemId == id; });
  return found == std::end(kRoofSlabMenuItems) ? nullptr : found;
}

/// Whether the item's command is on the host's command stack.
bool roofSlabItemRegistered(const QorUiCmd& group, unsigned id)
{
  // The item id leads to a local name number, that to a text, and the text to the command stack:
  // 2586 gives 1685, whose text is looked up. An id missing from the table, or a text that stays
  // empty, leaves the name empty and counts as not registered, without asking the stack.
  const QorOpenFillerMenuItem* item = roofSlabMenuItem(id);
  std::string name;
  if (item)
    group.loadString(name, item->localNameId);
  return !name.empty() && kyedRegCmds()->lookupGlobalCmd(name) != nullptr;
}

// Returns a pointer into the menu's own list, so it holds only until items are added or removed;
// getContextMenu therefore calls it after its erase. Null is an ordinary answer, because the item
// may have been taken out as unregistered.
QorUiMenuItem* roofSlabFindItem(QorUiMenu& menu, unsigned id)
{
  auto found = std::find_if(menu.items().begin(), menu.items().end(),
                            [id](const QorUiMenuItem& item) { return item.id == id; });
  return found == menu.items().end() ? nullptr : &*found;
}

} // namespace

// The prompt class given as template argument does the drawing, while the class descriptor tells
// the helper which objects count as a pick.
void qorRoofSlabAddSelectedCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  qorRunOpenFillerAddSelected<QorUiPromptRoofSlabCreateEx>(QorDbRoofSlab::desc(),
                                                           kRoofSlabAddSelectedPick);
}

void qorRoofSlabPropsCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  qorShowOpeningProperties(QorDbRoofSlab::desc(), kRoofSlabPropsSelect);
}

// Both arguments go unused, since the rows are added through the group object itself. Items of the
// context menu show only if their commands are found on the host's stack, so this has to run
// before the menu can offer them.
void QorUiCmdRoofSlab::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kRoofSlabCommands);
}

// The span refers to a static table, so it stays valid for the whole run and shows the same rows
// that registerCommands adds.
std::span<const QorOpeningCommandRow> QorUiCmdRoofSlab::commands()
{
  return kRoofSlabCommands;
}

std::unique_ptr<QorUiMenu> QorUiCmdRoofSlab::getContextMenu(const KyRxClass* cls,
                                                            const KyDbObjectIdArray& ids)
{
  std::unique_ptr<QorUiMenu> menu = qorOpenFillerContextMenu(
      *this, QorDbRoofSlab::desc(), cls, kRoofSlabContextMenu, kRoofSlabAddSelectedItem);
  // A null menu is the answer for a class this group doesn't serve; the steps below all
  // dereference the menu, so this test has to come first.
  if (!menu)
    return nullptr;
  // Separators have no command and would fail the lookup, so they are kept explicitly. Items 2593
  // and 2581 refer to local names 1709 and 1687, which no row of this group carries; they stay
  // only if those commands have been registered elsewhere.
  std::erase_if(menu->items(), [this](const QorUiMenuItem& item) {
    return !item.isSeparator() && !roofSlabItemRegistered(*this, item.id);
  });
  // Runs over what the erase has left, so a style item already removed is simply not met. The
  // other items keep the data they came with.
  for (QorUiMenuItem& item : menu->items())
    if (item.id == 2593 || item.id == 2581)
      item.data = kRoofSlabStyleSection;
  // A roof slab whose rings are all triangles has no vertex to spare.
  if (ids.empty() || !qorSlabCanRemoveVertex(ids.front()))
    if (QorUiMenuItem* item = roofSlabFindItem(*menu, kRoofSlabRemoveVertexItem))
      item->state |= MF_GRAYED;
  // With nothing selected, a default id stands in, because front() may not be called on an empty
  // array. The remove-vertex test above guards against the same case by checking for empty first.
  const KyDbObjectId first = ids.empty() ? KyDbObjectId() : ids.front();
  // Editing profiles depends on the selection having an edge profile that can be edited, whereas
  // adding profiles, in the next call, asks only for exactly one selected object. With two roof
  // slabs selected, the adding condition is false.
  qorSlabPrepareInplaceItem(*menu, first, qorSlabHasEditableEdgeProfile(ids),
                            kRoofSlabEditEdgeProfileItem);
  qorSlabPrepareInplaceItem(*menu, first, ids.size() == 1, kRoofSlabAddEdgeProfilesItem);
  return menu;
}

// Uses the same table that decided which items stay in the menu, so an item shown because of its
// entry is also run by it.
bool QorUiCmdRoofSlab::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kRoofSlabMenuItems, id);
}

// The unnamed number plays no part in the answer; the helper gets the class, the ids and the
// caller's result pointer unchanged.
bool QorUiCmdRoofSlab::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                              int, bool* result)
{
  return qorShowOpeningSelection(QorDbRoofSlab::desc(), cls, ids, result);
}

// Appends to the caller's list without clearing it, so classes gathered earlier remain.
void QorUiCmdRoofSlab::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbRoofSlab::desc());
}
