// QorUiCmdSpaceBoundary.cpp - the space boundary commands registered with
// the host, the keyword menus that lead to them, and the group's answers
// for boundaries.
#include "QorUiCmdSpaceBoundary.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpaceBoundary.h"
#include "QorEdUtils.h"
#include "QorSpaceBoundaryConvert.h"
#include "QorSpaceBoundaryGenerate.h"
#include "QorTextUtils.h"
#include "QorToolSpaceBoundary.h"
#include "QorUiDlgBoundaryModify.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptBoundaryCreateEx.h"
#include "QorUiPsSpaceBoundaryEdges.h"

namespace {

// Registers the space boundary commands with the host and carries them out. Each row of the
// command table ties a name and a number to a free function; some functions pick boundaries and
// hand them to a prompt, a sheet or a question, others open a keyword menu whose entries lead to
// more such functions. Nothing is kept between commands: each one asks for its boundaries when it
// runs, and a cancelled pick ends it before anything changes. The group's context menu leads back
// to the same rows by their numbers, so the menu table and the command table must stay in step.
enum SpaceBoundaryCommandText : unsigned {
  kBoundaryMainMenu = 6139,
  kBoundarySelectBoundaries = 6148,
  kBoundarySelectBoundary = 6150,
  kBoundaryManageQuestion = 5852,
  kBoundaryConvertMenu = 7494,
  kBoundaryEdgesMenu = 6141,
  kBoundaryMergeMenu = 6143,
  kBoundaryGenerateMenu = 6142,
};

// One string literal, joined from its lines, for the rows of both add commands, so their help
// can't drift apart. The first line is the choice before the first point; Undo, Close and ORtho
// appear only in the second, when there is already a point to work from.
#define QOR_SPACE_BOUNDARY_ADD_PROMPTS                                                             \
  "Start point or [SEparation/MANage/Width/Height/OFfset/Justify/MATch/Arc]:\n"                    \
  "Next point or [SEparation/MANage/Width/Height/OFfset/Justify/MATch/Arc/Undo/Close/ORtho]:\n"    \
  "  Arc asks the arc's second point, then its end; Enter ends the boundary"

/// One boundary the user picks; null when none was picked.
KyDbObjectId boundaryCmdPickBoundary(bool lockedLayersAccepted)
{
  // Commands that write to the boundary pass false; the one that only reads from it passes true.
  QorUiPrEntitySetSingle pick(qorEdifexText(kBoundarySelectBoundary).c_str());
  pick.addClass(QorDbSpaceBoundary::desc(), 0);
  // Option C refuses objects on locked layers, so the argument goes in turned round.
  pick.setOptionC(!lockedLayersAccepted);
  // Cancel, Enter and every other result without a value end here alike; callers test only for a
  // null id and can't tell these apart.
  if (pick.acquire() != kQorPromptValue)
    return {};
  return pick.objectId();
}

/// The boundaries the user selects, locked layers refused; none when cancelled.
KyDbObjectIdArray boundaryCmdSelectBoundaries()
{
  QorUiPrEntitySet select(qorEdifexText(kBoundarySelectBoundaries).c_str());
  select.addClass(QorDbSpaceBoundary::desc(), 0);
  // Both callers go on to edit what was selected, so an object on a locked layer is kept out at
  // the pick, not found out at the write.
  select.setOptionC(true);
  if (select.acquire() != kQorPromptValue)
    return {};
  // The ids are copied into an array of their own, since the selection object ends with this
  // function.
  return KyDbObjectIdArray(select.objectIds().begin(), select.objectIds().end());
}

// The first argument of run has the prompt ready its own settings, as nothing was matched
// beforehand; the second decides whether the palette stands beside it.
void boundaryCmdAddBoundary(bool withPalette)
{
  QorUiPromptBoundaryCreateEx prompt;
  prompt.run(true, withPalette);
}
// A command row holds a plain function without arguments, so the palette choice needs one function
// for each of its two values.
void boundaryCmdAddWithPalette()
{
  boundaryCmdAddBoundary(true);
}
void boundaryCmdAddAtCommandLine()
{
  boundaryCmdAddBoundary(false);
}

void boundaryCmdAddEdges()
{
  // The new edges are written into the picked boundary, so one on a locked layer is refused.
  const KyDbObjectId target = boundaryCmdPickBoundary(false);
  if (target.isNull())
    return;
  // With a target id the prompt draws into that boundary; the constructor without one, used by the
  // other add commands, begins a new boundary.
  QorUiPromptBoundaryCreateEx prompt(target);
  prompt.run(true, true);
}

void boundaryCmdAddSelected()
{
  // The source is only read for its settings, so one on a locked layer will do.
  const KyDbObjectId source = boundaryCmdPickBoundary(true);
  if (source.isNull())
    return;
  // The match readies the settings itself: the run takes them as they are.
  QorUiPromptBoundaryCreateEx prompt;
  // The match has to come before run, which starts asking for points with whatever settings are
  // there by then.
  prompt.matchObject(source);
  prompt.run(false, true);
}

// Serves both the MOdify keyword and -QorSpaceBoundaryModify. The prompt is made with its dialog
// showing, so the user can change values in either place.
void boundaryCmdModifyAtCommandLine()
{
  const KyDbObjectIdArray ids = boundaryCmdSelectBoundaries();
  // An empty array means a cancelled or empty selection; the prompt, and the dialog it creates,
  // are never made for no boundaries.
  if (ids.empty())
    return;
  QorUiPromptBoundaryModify prompt(ids, true);
  prompt.run();
}

void boundaryCmdShowProperties()
{
  const KyDbObjectIdArray ids = boundaryCmdSelectBoundaries();
  if (ids.empty())
    return;
  QorUiPsSpaceBoundaryEdges sheet(nullptr, ids, {});
  // The sheet is modal: the command ends only when the sheet is closed, and the sheet object lives
  // on the stack until then.
  sheet.DoModal();
}

/// Whether the picked boundary manages the spaces it contains: a boundary
/// that can't be opened for write asks for another.
void boundaryCmdManageSpaces()
{
  // The loop comes round again only when opening fails. A null pick leaves it, and so does a
  // boundary that was opened, whether or not its flag was changed.
  for (;;) {
    const KyDbObjectId id = boundaryCmdPickBoundary(false);
    if (id.isNull())
      return;
    QorDbSpaceBoundary* boundary = nullptr;
    if (const Kymo::ErrorStatus es = qorOpenSpaceBoundary(boundary, id, KyDbOpenMode::eForWrite);
        es != Kymo::eOk) {
      qorTraceError(es);
      // The failed open left nothing to close, so the next pick can start at once.
      continue;
    }
    // The current flag goes into the question as its default, and the reply comes back in the same
    // variable.
    int answer = boundary->manageContainedSpaces() ? 1 : 0;
    const bool answered = qorAskYesNo(qorEdifexText(kBoundaryManageQuestion).c_str(), answer,
                                      answer) == kQorPromptValue;
    // Only a real change is written. With the flag on, answer starts as 1: Yes leaves 1 and
    // nothing happens, No makes it 0, so the flag is cleared and the edges are updated. A
    // cancelled question leaves the boundary untouched.
    if (answered && boundary->manageContainedSpaces() != (answer != 0)) {
      boundary->setManageContainedSpaces(answer != 0);
      boundary->updateEdges();
    }
    // The boundary is held by a bare pointer, so this close must be reached whether or not the
    // flag changed. A return added between the open and here would leave it open for write.
    boundary->close();
    return;
  }
}

// The capitals give each keyword's short form. SPace and SLice both begin with S, so each needs
// two letters, while E alone is enough for Edges. A new keyword must not share its capitals with
// another of the same menu.
constexpr QorOpeningKeyword kBoundaryConvertKeywords[] = {
    {5267, "Edges", 4681, &qorSpaceBoundaryConvertEdgeCommand},
    {5280, "SPace", 4694, &qorSpaceBoundaryConvertSpaceCommand},
    {5279, "SLice", 4693, &qorSpaceBoundaryConvertSliceCommand},
};
void boundaryCmdConvertMenu()
{
  qorRunOpeningKeywords(kBoundaryConvertMenu, kBoundaryConvertKeywords);
}

// The edge commands, most of which also have a row of their own in the command table. MOdify and
// MAtch share their first letter and so take two capitals.
constexpr QorOpeningKeyword kBoundaryEdgesKeywords[] = {
    {5261, "Add", 4675, &boundaryCmdAddEdges},
    {5265, "Convert", 4679, &qorSpaceBoundaryConvertEdgesCommand},
    {5270, "Insert", 4684, &qorSpaceBoundaryInsertJointCommand},
    {5276, "MOdify", 4690, &qorSpaceBoundaryEdgeCommand},
    {5273, "MAtch", 4687, &qorSpaceBoundaryMatchEdgesCommand},
    {5278, "Remove", 4692, &qorSpaceBoundaryRemoveEdgesCommand},
};
void boundaryCmdEdgesMenu()
{
  qorRunOpeningKeywords(kBoundaryEdgesMenu, kBoundaryEdgesKeywords);
}

// Both entries run the same functions as QorSpaceBoundaryMerge and QorSpaceBoundaryMergeSpace, so
// a change to either function shows in the menu and in the typed command.
constexpr QorOpeningKeyword kBoundaryMergeKeywords[] = {
    {5263, "Boundary", 4677, &qorSpaceBoundaryMergeCommand},
    {5282, "Space", 4696, &qorSpaceBoundaryMergeSpaceCommand},
};
void boundaryCmdMergeMenu()
{
  qorRunOpeningKeywords(kBoundaryMergeMenu, kBoundaryMergeKeywords);
}

// Of these two, Walls also has a command row; Spaces is reached in this table through the keyword
// alone.
constexpr QorOpeningKeyword kBoundaryGenerateKeywords[] = {
    {5281, "Spaces", 4695, &qorSpaceBoundaryGenerateSpacesCommand},
    {5283, "Walls", 4697, &qorSpaceBoundaryGenerateWallsCommand},
};
void boundaryCmdGenerateMenu()
{
  qorRunOpeningKeywords(kBoundaryGenerateMenu, kBoundaryGenerateKeywords);
}

// The top menu. Convert, Edges, MErge and Generate open a second menu, the others start work
// directly. The false on MOdify keeps it out of the choices shown while it is still accepted when
// typed, as the help text of QorSpaceBoundary says. MOdify, MErge and MAnage share M and so take
// two capitals.
constexpr QorOpeningKeyword kBoundaryMenu[] = {
    {5260, "Add", 4674, &boundaryCmdAddWithPalette},
    {5264, "Convert", 4678, &boundaryCmdConvertMenu},
    {5275, "MOdify", 4689, &boundaryCmdModifyAtCommandLine, false},
    {5277, "Properties", 4691, &boundaryCmdShowProperties},
    {5266, "Edges", 4680, &boundaryCmdEdgesMenu},
    {5274, "MErge", 4688, &boundaryCmdMergeMenu},
    {5268, "Generate", 4682, &boundaryCmdGenerateMenu},
    {5272, "MAnage", 4686, &boundaryCmdManageSpaces},
};

void boundaryCmdKeywordMenu()
{
  qorRunOpeningKeywords(kBoundaryMainMenu, kBoundaryMenu);
}

// Shared by the commands that draw edges; those that start from a picked boundary add the pick set
// flag to it.
constexpr int kBoundaryAddFlags = KyEd::kInterruptible;
// Each row gives the command name, its number, the host flags, a switch, the function, a
// description and the prompts. The order is the order of registration and of commands(). Two names
// may share one function: QorSpaceBoundarySplit and QorSpaceBoundaryConvertSpace both run
// qorSpaceBoundaryConvertSpaceCommand. The numbers are used again in kBoundaryMenuItems, so a
// number changed here must be changed there too.
constexpr QorOpeningCommandRow kBoundaryCommands[] = {
    QorOpeningCommandRow{
        "QorSpaceBoundary", 1759, KyEd::kInterruptible | KyEd::kRedraw, true,
        &boundaryCmdKeywordMenu, "Gathers the space boundary commands under one prompt.",
        "Space boundary [Add/Convert/Properties/Edges/MErge/Generate/MAnage]: (MOdify accepted "
        "too)"},
    QorOpeningCommandRow{"QorSpaceBoundaryAdd", 1760, kBoundaryAddFlags, true,
                         &boundaryCmdAddWithPalette,
                         "Draws a space boundary edge by edge, lines and arcs, each edge with "
                         "its own width, height, justification and kind; its settings on the "
                         "palette.",
                         QOR_SPACE_BOUNDARY_ADD_PROMPTS},
    QorOpeningCommandRow{"QorSpaceBoundaryConvert", 1762, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &boundaryCmdConvertMenu,
                         "Makes space boundaries from linework, slices or spaces.",
                         "Convert to space boundaries [Edges/SPace/SLice]:"},
    QorOpeningCommandRow{"QorSpaceBoundarySplit", 1773, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &qorSpaceBoundaryConvertSpaceCommand,
                         "As QorSpaceBoundaryConvertSpace: one boundary takes in the selected "
                         "spaces.",
                         "Select spaces:"},
    QorOpeningCommandRow{"QorSpaceBoundaryProps", 1772, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &boundaryCmdShowProperties,
                         "Edits every edge of the selected boundaries in the edges sheet: "
                         "width, justification, kind, height and the head and foot rules.",
                         "Select space boundaries:"},
    QorOpeningCommandRow{"QorSpaceBoundaryAddEdges", 1774, kBoundaryAddFlags | KyEd::kUsePickSet,
                         true, &boundaryCmdAddEdges,
                         "Draws new edges, as QorSpaceBoundaryAdd, into a picked boundary, in "
                         "its own plane.",
                         "Select a space boundary:\n(then the prompts of QorSpaceBoundaryAdd)"},
    QorOpeningCommandRow{"QorSpaceBoundaryRemoveEdges", 1767, KyEd::kUsePickSet, true,
                         &qorSpaceBoundaryRemoveEdgesCommand,
                         "Removes the edges picked by points on them from a boundary.",
                         "Select a space boundary:\nPoint on an edge (Enter ends):"},
    QorOpeningCommandRow{"QorSpaceBoundaryConvertEdges", 1775, KyEd::kUsePickSet, true,
                         &qorSpaceBoundaryConvertEdgesCommand,
                         "Adds edges made from lines, arcs, circles and polylines to a "
                         "boundary, flattened onto its plane.",
                         "Select a space boundary:\nSelect lines, arcs, circles or "
                         "polylines:\nErase the linework? [Yes/No]:"},
    QorOpeningCommandRow{"QorSpaceBoundaryInsertJoint", 1769, KyEd::kUsePickSet, true,
                         &qorSpaceBoundaryInsertJointCommand,
                         "Divides the boundary's edge at the picked point.",
                         "Select a space boundary:\nPoint of the joint:"},
    QorOpeningCommandRow{"QorSpaceBoundaryMerge", 1770, KyEd::kUsePickSet, true,
                         &qorSpaceBoundaryMergeCommand,
                         "Merges a second boundary into a first; doors, windows and openings "
                         "on its edges stay where they stand, on the same edges.",
                         "Select the boundary to keep:\nSelect the boundary to merge:"},
    QorOpeningCommandRow{"QorSpaceBoundaryMergeSpace", 1771, KyEd::kUsePickSet, true,
                         &qorSpaceBoundaryMergeSpaceCommand,
                         "Adds the selected spaces to a boundary.",
                         "Select a space boundary:\nSelect spaces:"},
    QorOpeningCommandRow{"QorSpaceBoundaryGenerateWalls", 1768, KyEd::kUsePickSet, true,
                         &qorSpaceBoundaryGenerateWallsCommand,
                         "Makes a wall along each edge with a width, of the edge's width, "
                         "height, justification and extensions; what stands on an edge moves "
                         "(or is copied) to its wall; the walls are joined where they meet.",
                         "Select a space boundary:\nCopy the objects anchored to the "
                         "boundary? [Yes/No]:"},
    QorOpeningCommandRow{"QorSpaceBoundaryEdge", 1766, 0, true, &qorSpaceBoundaryEdgeCommand,
                         "Edits the picked edges of a boundary in the edges sheet.",
                         "Select a space boundary:\nPoint on an edge (Enter ends):"},
    QorOpeningCommandRow{
        "-QorSpaceBoundaryAdd", 1724, kBoundaryAddFlags, true, &boundaryCmdAddAtCommandLine,
        "Draws a space boundary edge by edge at the command line.", QOR_SPACE_BOUNDARY_ADD_PROMPTS},
    QorOpeningCommandRow{"-QorSpaceBoundaryModify", 1725, KyEd::kModal, true,
                         &boundaryCmdModifyAtCommandLine,
                         "Changes the width, height, justification and kind of every edge of "
                         "the selected boundaries, and their manage flag, beside the modify "
                         "dialog; what the edges disagree on stays theirs unless set.",
                         "Select space boundaries:\nModify boundary "
                         "[SOlid/SEparation/Width/Height/Justify/MATch/MANage]:"},
    QorOpeningCommandRow{"QorSpaceBoundaryConvertSpace", 1765, KyEd::kUsePickSet | KyEd::kRedraw,
                         true, &qorSpaceBoundaryConvertSpaceCommand,
                         "Makes one boundary, in the first space's plane, that takes in the "
                         "selected spaces.",
                         "Select spaces:"},
    QorOpeningCommandRow{"QorSpaceBoundaryConvertSlice", 1764, KyEd::kUsePickSet | KyEd::kRedraw,
                         true, &qorSpaceBoundaryConvertSliceCommand,
                         "Makes boundaries from the rings of the selected slices' cuts.",
                         "Select slices:"},
    QorOpeningCommandRow{"QorSpaceBoundaryConvertEdge", 1763, KyEd::kUsePickSet | KyEd::kRedraw,
                         true, &qorSpaceBoundaryConvertEdgeCommand,
                         "Makes one boundary for each height that selected lines, arcs, "
                         "circles and polylines lie at; pieces whose ends differ in height are "
                         "left out and counted.",
                         "Select lines, arcs, circles or polylines:\nErase the linework? "
                         "[Yes/No]:"},
    QorOpeningCommandRow{"QorSpaceBdyToolToEdges", 1527, KyEd::kUsePickSet, true,
                         &qorSpaceBoundaryToolToEdgesCommand,
                         "QorSpaceBoundaryConvertEdge with the space boundary tool that started "
                         "it: its settings go to the new boundaries.",
                         "Select lines, arcs, circles or polylines:\nErase the linework? "
                         "[Yes/No]:"},
    QorOpeningCommandRow{"QorSpaceBdyToolToSpace", 1529, KyEd::kUsePickSet, true,
                         &qorSpaceBoundaryToolToSpaceCommand,
                         "QorSpaceBoundaryConvertSpace with the space boundary tool that "
                         "started it.",
                         "Select spaces:"},
    QorOpeningCommandRow{"QorSpaceBdyToolToSlice", 1528, KyEd::kUsePickSet, true,
                         &qorSpaceBoundaryToolToSliceCommand,
                         "QorSpaceBoundaryConvertSlice with the space boundary tool that "
                         "started it.",
                         "Select slices:"},
    QorOpeningCommandRow{"QorSpaceBoundaryAddSelected", 1875, kBoundaryAddFlags | KyEd::kUsePickSet,
                         true, &boundaryCmdAddSelected,
                         "Draws a boundary starting from a picked boundary's first edge and "
                         "manage flag.",
                         "Select a space boundary:\n(then the prompts of QorSpaceBoundaryAdd)"},
};

constexpr unsigned kBoundaryContextMenu = 2440;
// The same number as the second entry of kBoundaryMenuItems, which leads to
// QorSpaceBoundaryAddSelected; the two must stay equal.
constexpr unsigned kBoundaryAddSelectedItem = 2623;
// The first number is the menu item, the second the number of the command row it leads to: item
// 2622 leads to 1774, QorSpaceBoundaryAddEdges. An item whose second number has no row in
// kBoundaryCommands would have no command to lead to.
constexpr QorOpenFillerMenuItem kBoundaryMenuItems[] = {
    {1003, 1760, false}, {2623, 1875, false}, {2622, 1774, true}, {1006, 1772, true},
    {1005, 1725, true},  {2629, 1766, true},  {2630, 1767, true}, {2626, 1769, true},
    {2628, 1771, true},  {2627, 1770, true},  {2631, 1773, true}, {2625, 1768, true},
    {1004, 1762, true},
};

} // namespace

// The stack and the group name go unused; the rows are added through this group object.
void QorUiCmdSpaceBoundary::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kBoundaryCommands);
}

// The span looks straight at the constant table, which lives as long as the program, so callers
// may keep it.
std::span<const QorOpeningCommandRow> QorUiCmdSpaceBoundary::commands()
{
  return kBoundaryCommands;
}

std::unique_ptr<QorUiMenu> QorUiCmdSpaceBoundary::getContextMenu(const KyRxClass* cls,
                                                                 const KyDbObjectIdArray&)
{
  // Without a class, or for a class that isn't a space boundary or derived from one, there is no
  // menu and the caller gets null.
  if (!cls || !cls->isDerivedFrom(QorDbSpaceBoundary::desc()))
    return nullptr;
  return qorOpenFillerContextMenu(*this, cls, cls, kBoundaryContextMenu, kBoundaryAddSelectedItem);
}

bool QorUiCmdSpaceBoundary::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kBoundaryMenuItems, id);
}

// The value argument is ignored. The boundary class goes in first as the one accepted, then the
// class of the selection.
bool QorUiCmdSpaceBoundary::handleSelectionRequest(const KyRxClass* cls,
                                                   const KyDbObjectIdArray& ids, int, bool* result)
{
  return qorShowOpeningSelection(QorDbSpaceBoundary::desc(), cls, ids, result);
}

// Returns 3 and changes nothing for null or for an object of another class, and 0 once the
// boundary is set up.
int QorUiCmdSpaceBoundary::approveObject(KyRxObject* object)
{
  auto* boundary = object ? QorDbSpaceBoundary::cast(object) : nullptr;
  if (!boundary)
    return 3;
  boundary->setManageContainedSpaces(false);
  // The sample edges are given in plane coordinates from 0,0, so the identity matrix puts them at
  // the world origin.
  boundary->setEcs(KyGeMatrix3d::kIdentity);
  boundary->appendEdges(qorBoundarySampleEdges(qorWorkingDatabase()));
  // Has to follow the append, so that the update takes in the new edges.
  boundary->updateEdges();
  return 0;
}

void QorUiCmdSpaceBoundary::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // Adds to the list and leaves what the caller already gathered in place.
  classes.push_back(QorDbSpaceBoundary::desc());
}
