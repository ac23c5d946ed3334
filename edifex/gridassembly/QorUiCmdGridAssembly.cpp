// QorUiCmdGridAssembly.cpp - the grid-assembly commands registered with the
// host, and the context menu of one grid assembly.
#include "QorUiCmdGridAssembly.h"

#include <algorithm>
#include <array>

#include "KyRxClass.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGaEdgeProfileCommands.h"
#include "QorGaEditGrid.h"
#include "QorGaEditedDivision.h"
#include "QorGaLinework.h"
#include "QorGaObjectCommands.h"
#include "QorGaOverrideCommands.h"
#include "QorGaSpecifierCommands.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorGridAssemblyDispProps.h"
#include "QorInplaceEditor.h"
#include "QorUiPpDispPropsGaCutPlane.h"
#include "QorUiPpDispPropsGridAssemblyBlocks.h"
#include "QorUiPs.h"

namespace {

// Flags for commands that may start from objects already selected. Rows with 0 instead, such as
// the cell and edge specifier commands, ask for their pick themselves.
constexpr int kGaPickSet = KyEd::kUsePickSet;
// Adds the redraw flag for the commands that reselect the grid assembly or work on it in place,
// such as QorGridAssemblyConvertToManual and QorGridAssemblyEditGrid. A new command that leaves
// its object selected belongs with these rather than with kGaPickSet.
constexpr int kGaPickSetKept = KyEd::kUsePickSet | KyEd::kRedraw;

// Shared by the rows whose first question is a plain selection of grid assemblies, so their
// wording stays the same.
constexpr const char* kGaSelectPrompt = "Select grid assemblies:";
// Text in parentheses stands for questions or worksheets the command brings up itself, not for a
// literal prompt; other rows of the table use the same convention.
constexpr const char* kGaPickCellPrompts = "Select a cell:\n(then the questions of the command)";

// The number after each name is the command's local name, and kGaMenuItems refers to a row by it:
// menu item 2521 holds 1597 and so means QorGridAssemblyAddCellSpecifier. Changing a number here
// means changing it there too. The rows are not sorted by number (1622 stands before 1617); their
// order is the order of registration. The array takes its length from the rows, so a command is
// added by adding a row, which must name its type as the others do for the deduction to work.
constexpr std::array kGaCommands = {
    QorOpeningCommandRow{"QorGridAssemblyCopyFromStyle", 1604, kGaPickSetKept, true,
                         &qorGaCopyFromStyleCommand,
                         "Gives each selected grid assembly its own copy of its style's grid, "
                         "components and overrides; they are selected afterwards.",
                         kGaSelectPrompt},
    QorOpeningCommandRow{"QorGridAssemblyMakeStyleBased", 1607, kGaPickSet, true,
                         &qorGaMakeStyleBasedCommand,
                         "Drops the own grid of each selected grid assembly: it takes its "
                         "style's again.",
                         kGaSelectPrompt},
    QorOpeningCommandRow{"QorGridAssemblySaveChanges", 1616, kGaPickSet, true,
                         &qorGaSaveChangesCommand,
                         "Moves a grid assembly's own grid into a style of its kind, with the "
                         "merges and overrides chosen; the grid assembly takes that style.",
                         "Select a grid assembly:\n(the worksheet: the style, what goes along)"},
    QorOpeningCommandRow{"QorGridAssemblySetEditDepth", 1622, kGaPickSet, true,
                         &qorGaSetEditDepthCommand,
                         "Sets the edit depth of the selected grid assemblies (0 off, 255 all).",
                         "Select grid assemblies:\nEdit depth:"},
    QorOpeningCommandRow{"QorGridAssemblySetEditDepth1", 1617, kGaPickSet, true,
                         &qorGaSetEditDepth1Command, "Sets the edit depth 1.", kGaSelectPrompt},
    QorOpeningCommandRow{"QorGridAssemblySetEditDepth2", 1618, kGaPickSet, true,
                         &qorGaSetEditDepth2Command, "Sets the edit depth 2.", kGaSelectPrompt},
    QorOpeningCommandRow{"QorGridAssemblySetEditDepth3", 1619, kGaPickSet, true,
                         &qorGaSetEditDepth3Command, "Sets the edit depth 3.", kGaSelectPrompt},
    QorOpeningCommandRow{"QorGridAssemblySetEditDepthAll", 1620, kGaPickSet, true,
                         &qorGaSetEditDepthAllCommand, "Sets the edit depth to all (255).",
                         kGaSelectPrompt},
    QorOpeningCommandRow{"QorGridAssemblySetEditDepthOff", 1621, kGaPickSet, true,
                         &qorGaSetEditDepthOffCommand, "Switches the edit depth off (0).",
                         kGaSelectPrompt},
    QorOpeningCommandRow{"QorGridAssemblyAddCellSpecifier", 1597, 0, false,
                         &qorGaAddCellSpecifierCommand,
                         "Adds a cell assignment to the grid of a picked cell: which cells "
                         "(by index or location) and what fills them (an infill or a grid).",
                         kGaPickCellPrompts},
    QorOpeningCommandRow{"QorGridAssemblyModifyCellSpecifier", 1611, 0, false,
                         &qorGaModifyCellSpecifierCommand,
                         "Changes the cell assignment of a picked cell; a pick off the cells "
                         "changes the division of the whole grid.",
                         kGaPickCellPrompts},
    QorOpeningCommandRow{
        "QorGridAssemblyRemoveCellSpecifier", 1613, 0, false, &qorGaRemoveCellSpecifierCommand,
        "Removes the cell assignment of a picked cell (not a default one).", "Select a cell:"},
    QorOpeningCommandRow{"QorGridAssemblyAddEdgeSpecifier", 1600, 0, false,
                         &qorGaAddEdgeSpecifierCommand,
                         "Adds an edge assignment to the grid of a picked edge: which edges "
                         "(by index, location or side) and their member.",
                         "Select an edge:\n(then the questions of the command)"},
    QorOpeningCommandRow{"QorGridAssemblyModifyEdgeSpecifier", 1612, 0, false,
                         &qorGaModifyEdgeSpecifierCommand,
                         "Changes the edge assignment of a picked edge.",
                         "Select an edge:\n(then the questions of the command)"},
    QorOpeningCommandRow{
        "QorGridAssemblyRemoveEdgeSpecifier", 1614, 0, false, &qorGaRemoveEdgeSpecifierCommand,
        "Removes the edge assignment of a picked edge (not a default one).", "Select an edge:"},
    QorOpeningCommandRow{"QorGridAssemblyMergeCells", 1610, 0, false, &qorGaMergeCellsCommand,
                         "Merges two picked cells of one grid assembly into one.",
                         "Select the first cell:\nSelect the second cell:"},
    QorOpeningCommandRow{"QorGridAssemblyAddCellOverride", 1596, 0, false,
                         &qorGaAddCellOverrideCommand,
                         "Gives the picked cells of one grid assembly another infill, or none, "
                         "and side flags, in place of what their grid puts there.",
                         "Select cells:\n(the infill override worksheet)"},
    QorOpeningCommandRow{"QorGridAssemblyAddEdgeOverride", 1599, 0, false,
                         &qorGaAddEdgeOverrideCommand,
                         "Gives the picked edge another edge member, or none.",
                         "Select an edge:\n(the edge override worksheet)"},
    QorOpeningCommandRow{"QorGridAssemblyInterferenceAdd", 1590, kGaPickSet, true,
                         &qorGaInterferenceAddCommand,
                         "Makes objects interferences of grid assemblies, with three options.",
                         "Select grid assemblies:\nSelect interfering objects:\n"
                         "(three yes/no questions)"},
    QorOpeningCommandRow{"QorGridAssemblyInterferenceRemove", 1591, kGaPickSet, true,
                         &qorGaInterferenceRemoveCommand,
                         "Removes objects from the interferences of grid assemblies.",
                         "Select grid assemblies:\nSelect objects to remove:"},
    QorOpeningCommandRow{
        "QorGridAssemblyInterference", 1589, kGaPickSet, true, &qorGaInterferenceCommand,
        "Adds or removes interferences by keyword until Enter.", "Interference [Add/Remove]:"},
    QorOpeningCommandRow{"QorGridAssemblySetMiterAngles", 1592, kGaPickSet, false,
                         &qorGaSetMiterAnglesCommand,
                         "Miters two grid assemblies at the ends where they meet, along the "
                         "corner's bisector.",
                         "Select the first grid assembly:\nSelect the second grid assembly:"},
    QorOpeningCommandRow{"QorGridAssemblyAddProfileOverride", 1583, kGaPickSetKept, false,
                         &qorGaAddProfileOverrideCommand,
                         "Gives the picked edge's member, or the edge alone, a profile of the "
                         "drawing or a new rectangle of the member's sizes, and edits it in "
                         "place when asked.",
                         "Select an edge:\n(the add-edge-profile worksheet)"},
    QorOpeningCommandRow{"QorGridAssemblyAddDivisionOverride", 1598, kGaPickSet, true,
                         &qorGaAddDivisionOverrideCommand,
                         "Gives the nested grid holding the picked edge another division.",
                         "Select an edge:\n(the division override worksheet)"},
    QorOpeningCommandRow{"QorGridAssemblyProfileEdit", 1593, kGaPickSetKept, false,
                         &qorGaProfileEditCommand,
                         "Edits in place the profile of the picked edge: its own, else its "
                         "member's.",
                         "Select an edge:"},
    QorOpeningCommandRow{"GridAssemblyRestoreCustomLinework", 1615, kGaPickSet, true,
                         &qorGaRestoreCustomLineworkCommand,
                         "Draws the lines and arcs of a freely drawn grid where the grid "
                         "assembly shows them.",
                         "Select a grid assembly:"},
    QorOpeningCommandRow{"QorGridAssemblyConvertToManual", 1603, kGaPickSetKept, false,
                         &qorGaConvertToManualCommand,
                         "Makes the division whose grid is edited in place a manual one, with a "
                         "gridline where the division put each; the grid assembly is selected "
                         "again with its grips.",
                         ""},
    QorOpeningCommandRow{"QorGridAssemblyEditGrid", 1605, kGaPickSetKept, false,
                         &qorGaEditGridCommand,
                         "Edits in place the division of the picked edge of the grid assembly a "
                         "grip or QorGridAssemblyEditGridDivision asked for; a grid assembly "
                         "that takes its style's grid gets its own copy meanwhile.",
                         "Select an edge of the division to edit:"},
    QorOpeningCommandRow{"QorGridAssemblyEditGridDivision", 7317, kGaPickSetKept, false,
                         &qorGaEditGridDivisionCommand,
                         "Picks a grid assembly, then an edge of it, and edits that edge's "
                         "division in place.",
                         "Select a grid assembly:\nSelect an edge of the division to edit:"},
    QorOpeningCommandRow{"QorGridAssemblyExitEditGrid", 1606, kGaPickSet, false,
                         &qorGaExitEditGridCommand,
                         "Ends the in-place editing of a grid: a grid assembly that took its "
                         "style's grid asks whether the changes go into the style's division, "
                         "into a new division of the style, or are discarded.",
                         "(the save-changes worksheet, for a grid assembly of its style's grid)"},
};

// Menu for a grid assembly that holds its own grid; getContextMenu picks between this one and
// kGaStyleGridMenu by usesStyleDefinition().
constexpr unsigned kGaOwnGridMenu = 2429;
// Loaded only by gaEditGridMenu, in place of the other two menus while a grid is edited in place.
constexpr unsigned kGaEditGridMenu = 2430;
constexpr unsigned kGaStyleGridMenu = 2431;
// This item and the next two have names because they are used twice: getContextMenu takes them out
// of a loaded menu by id, and kGaMenuItems maps the same ids to commands. Both uses have to keep
// the same number.
constexpr unsigned kGaDepthAllItem = 2540;
constexpr unsigned kGaDepthOffItem = 2541;
constexpr unsigned kGaRestoreItem = 2534;

/// The items whose commands exist, by the local name of each command. The
/// menu is the drawing's: its window takes the focus for the command's prompts.
constexpr QorOpenFillerMenuItem kGaMenuItems[] = {{2521, 1597, true},
                                                  {2522, 1600, true},
                                                  {2524, 1604, true},
                                                  {2525, 1607, true},
                                                  {2526, 1610, true},
                                                  {2527, 1611, true},
                                                  {2528, 1612, true},
                                                  {2532, 1613, true},
                                                  {2533, 1614, true},
                                                  {kGaRestoreItem, 1615, true},
                                                  {2536, 1622, true},
                                                  {2537, 1617, true},
                                                  {2538, 1618, true},
                                                  {2539, 1619, true},
                                                  {kGaDepthAllItem, 1620, true},
                                                  {kGaDepthOffItem, 1621, true},
                                                  {2516, 7317, true},
                                                  {2518, 7317, true},
                                                  {2523, 1603, true},
                                                  {2535, 1616, true}};

/// Whether an edge member of the set names a profile, boundary edges first.
bool gaSetNamesProfiles(const QorGaComponentSet* set)
{
  // A null set counts as one without profiles, so qorGaHasEdgeProfiles can pass on componentSet()
  // without testing it first.
  if (!set)
    return false;
  // An edge member counts as soon as its profile id is not null; the profile itself is not opened.
  // The first hit ends the search, so both lists are walked to the end only when no member names a
  // profile.
  for (int i = 0; i < set->boundaryEdgeCount(); ++i)
    if (!set->boundaryEdgeAt(i)->profileDefId().isNull())
      return true;
  for (int i = 0; i < set->internalEdgeCount(); ++i)
    if (!set->internalEdgeAt(i)->profileDefId().isNull())
      return true;
  return false;
}

/// Menu 2430 while the division edited in place is computed (equal bays or
/// repeated cells); none for a manual one or a grid the object doesn't hold.
std::unique_ptr<QorUiMenu> gaEditGridMenu(const QorUiCmd& group, KyDbObjectId id)
{
  // Filled in by getGridEditorDivisionId and meaningful only when that returns eOk, so the status
  // is tested before the id is used. Any other status means there is no division to offer a menu
  // for.
  std::uint16_t divisionId = 0;
  if (getGridEditorDivisionId(id, divisionId) != Kymo::eOk)
    return nullptr;
  // The edit-mode test in qorGaIsInEditGridMode opens the editor object, not the grid assembly, so
  // the assembly is opened here for the first time.
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  // The order matters: the later operands call through the guard and need the assembly to have
  // opened. A grid assembly that takes its style's grid is turned away because the division is
  // looked up in the object's own component set, not in the style's.
  if (!assembly || assembly->usesStyleDefinition() || !assembly->gridDefinition() ||
      !assembly->componentSet())
    return nullptr;
  // The id is looked up in the assembly's own set, which the test above has shown to be there.
  const QorGeNestedGridDivision* division = assembly->componentSet()->divisionById(divisionId);
  // Only a divide-by or a repeat division passes. A manual division fails both casts and gets no
  // menu, and so would a new kind of division until it is added to this condition.
  if (!QorGeNestedGridDivisionDivideBy::cast(division) &&
      !QorGeNestedGridDivisionRepeat::cast(division))
    return nullptr;
  return group.loadMenu(kGaEditGridMenu);
}

// Takes out every item with this id from the menu's own item list, without going down into other
// lists. An id that isn't there leaves the menu as it was, so callers need not check for it first.
void removeItem(QorUiMenu& menu, unsigned id)
{
  std::erase_if(menu.items(), [id](const QorUiMenuItem& item) { return item.id == id; });
}

} // namespace

// The editor is itself a database object, found through the id of the object it edits. Having an
// editor is not enough: an edge profile can also be edited in place, so the editor's class
// decides.
bool qorGaIsInEditGridMode(KyDbObjectId id)
{
  KyDbObjectId editorId;
  // editorId is filled in by this call and used only when it returns true.
  if (!qorGetInplaceEditorForObject(id, editorId))
    return false;
  KyDbOpenGuard<KyDbObject> editor(editorId, KyDbOpenMode::eForRead);
  // An editor that can't be opened counts as no grid editing, and getContextMenu then goes on to
  // the ordinary menus.
  return editor && editor->isKindOf(QorDbGridAssemblyGridEditor::desc());
}

// Looks from the nearest source to the farthest and stops at the first hit: the assembly's own
// overrides, its own component set, then the style's overrides and set. For example, an assembly
// with its own grid and no profiles still answers true when its style has one profile override,
// but not when only the style's component set names a profile, since that set is not in force.
bool qorGaHasEdgeProfiles(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  if (!assembly)
    return false;
  // Overrides count whether the grid is the assembly's own or its style's, so this comes before
  // the question of which set is in force.
  if (assembly->assemblyImp()->edgeProfileOverrideCount() > 0)
    return true;
  // Kept because it is needed twice: it makes sure that just one of the two component sets, the
  // assembly's or the style's, is searched.
  const bool styleBased = assembly->usesStyleDefinition();
  if (!styleBased && gaSetNamesProfiles(assembly->componentSet()))
    return true;
  // Opened only when the assembly alone gave no answer. A style that can't be opened gives false,
  // as nothing nearer had a profile.
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForRead);
  if (!style)
    return false;
  return style->edgeProfileOverrideCount() > 0 ||
         (styleBased && gaSetNamesProfiles(style->componentSet()));
}

// The return value says whether the query concerns this editor and object; the answer itself goes
// out through the reference.
bool qorGaQueryEdgeProfileEdit(const KyRxClass* editorClass, const KyRxClass* objectClass,
                               int queryKind, int& answer)
{
  // The editor class is compared by identity, so a class derived from the edge-profile editor is
  // not accepted, while the object's class may be anything derived from QorDbGridAssembly.
  if (!editorClass || !objectClass || editorClass != QorDbGridAssemblyEdgeProfileEditor::desc() ||
      !objectClass->isDerivedFrom(QorDbGridAssembly::desc()))
    return false;
  // Other kinds still return true but leave answer untouched, so a caller should set it before
  // asking.
  if (queryKind == 1)
    answer = 1;
  return true;
}

// Neither the command stack nor the group name is used here; the group passes itself and the whole
// table on, and the names come from the rows.
void QorUiCmdGridAssembly::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kGaCommands);
}

// The span points into the constexpr table at file level, so it stays valid after the call and
// needs no copy.
std::span<const QorOpeningCommandRow> QorUiCmdGridAssembly::commands()
{
  return kGaCommands;
}

// Chooses a menu in two stages: a grid being edited in place gets the menu of its division, any
// other the menu for its own or its style's grid, trimmed to its state. A null result means there
// is no menu to show.
std::unique_ptr<QorUiMenu> QorUiCmdGridAssembly::getContextMenu(const KyRxClass* cls,
                                                                const KyDbObjectIdArray& ids)
{
  // The size test also covers an empty array, so ids.front() can be used freely below.
  if (!cls || !cls->isDerivedFrom(QorDbGridAssembly::desc()) || ids.size() != 1)
    return nullptr;
  // The grid edited in place has the menu of its division.
  if (qorGaIsInEditGridMode(ids.front()))
    return gaEditGridMenu(*this, ids.front());
  // Reached only outside edit-grid mode. When gaEditGridMenu finds no menu, for a manual division
  // say, its null is returned as it is and the ordinary menus are not tried.
  KyDbOpenGuard<QorDbGridAssembly> assembly(ids.front(), KyDbOpenMode::eForRead);
  if (!assembly)
    return nullptr;
  // The menu loaded here is this call's own, which is why items can be taken out of it below.
  std::unique_ptr<QorUiMenu> menu =
      loadMenu(assembly->usesStyleDefinition() ? kGaStyleGridMenu : kGaOwnGridMenu);
  if (!menu)
    return nullptr;
  // Exactly one of the two depth items goes. At depth 0 the "off" item is removed and "all" stays;
  // at any depth above 0, be it 2 or 255, "all" is removed and "off" stays.
  removeItem(*menu, assembly->assemblyImp()->editDepth() > 0 ? kGaDepthAllItem : kGaDepthOffItem);
  // The restore command redraws the lines and arcs of a freely drawn grid, so the item stays only
  // for an assembly that uses such a grid.
  if (!qorGaUsesCustomGrid(*assembly))
    removeItem(*menu, kGaRestoreItem);
  return menu;
}

// Looks the menu item up in kGaMenuItems and runs the command with the matching local name.
// Several items may share a command: 2516 and 2518 both lead to 7317. An item added to one of the
// menus needs a row there as well.
bool QorUiCmdGridAssembly::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kGaMenuItems, id);
}

// Adds to the caller's list without clearing it. The style class is named here too, although
// getContextMenu accepts only classes derived from QorDbGridAssembly.
void QorUiCmdGridAssembly::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbGridAssembly::desc());
  classes.push_back(QorDbGridAssemblyStyle::desc());
}

// The argument must really point to a QorUiPsObject: it arrives as a void pointer, and the
// static_cast can't check it.
void QorUiCmdGridAssembly::addPropertyPages(void* sheetExtension)
{
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  // A sheet of another name, or one whose objects have no common class, is left without these
  // pages. The class is tested here because both conditions below call through it.
  if (!sheet || sheet->sheetName() != "DISPPROPS" || !sheet->commonClass())
    return;
  // Model and plan properties are tested one after the other, not as alternatives, so each
  // condition adds its pages on its own.
  if (sheet->commonClass()->isDerivedFrom(QorDbDispPropsGridAssemblyModel::desc()))
    sheet->addObjectPage(new QorUiPpDispPropsGridAssemblyModel);
  if (sheet->commonClass()->isDerivedFrom(QorDbDispPropsGridAssemblyPlan::desc())) {
    // The block page goes in before the cut-plane page. Only plan properties get the second one.
    sheet->addObjectPage(new QorUiPpDispPropsGridAssemblyPlan);
    sheet->addObjectPage(new QorUiPpDispPropsGaCutPlane);
  }
}
