// QorUiCmdSlab.cpp - the slab commands registered with the host, by command
// and by "QorSlab" keyword, and the group's answers for slabs.
#include "QorUiCmdSlab.h"

#include <array>

#include "EdifexApp.h"
#include "KyRxClass.h"
#include "QorDbSlabBase.h"
#include "QorDbSlabEdgeProfileEditor.h"
#include "QorInplaceEditMessages.h"
#include "QorSlabConvert.h"
#include "QorSlabDisplay.h"
#include "QorSlabEdgeCommands.h"
#include "QorSlabEdgeProfileCommands.h"
#include "QorSlabEdgeProfiles.h"
#include "QorSlabHelpers.h"
#include "QorSlabReshapeCommands.h"
#include "QorUiMenu.h"
#include "QorUiPpDispPropsSlabPlanOther.h"
#include "QorUiPromptSlabBaseCreateEx.h"
#include "QorUiPromptSlabModify.h"
#include "QorUiPs.h"
#include "QorUiSlabEdgeProfilesEditorCmdHandler.h"

namespace {

constexpr unsigned kSlabAddSelectedPick = 6357;
constexpr unsigned kSlabPropsSelect = 6358;
constexpr unsigned kSlabKeywordPrompt = 6109;

// The table of commands stores plain functions without arguments, so this and the wrappers below
// exist to bind the element kind, 0 for a slab, to bodies that take it as a parameter.
void slabAdd()
{
  qorSlabAddCommand(0);
}

// Runs the prompt class that qorSlabAddCommand uses for kind 0, here through the shared
// add-selected helper, which is also told the class of object to pick. A change to that prompt
// therefore shows in both commands.
void slabAddSelected()
{
  qorRunOpenFillerAddSelected<QorUiPromptSlabCreateEx>(QorDbSlab::desc(), kSlabAddSelectedPick);
}

void slabProps()
{
  qorShowOpeningProperties(QorDbSlab::desc(), kSlabPropsSelect);
}

void slabRemoveHole()
{
  qorSlabRemoveHoleCommand(0);
}

void slabAddHole()
{
  qorSlabAddHoleCommand(0);
}

void slabHole()
{
  qorSlabHoleCommand(0);
}

// Unlike its neighbours this body takes a pointer, not an element kind: the null here is not the 0
// that stands for a slab elsewhere.
void slabConvert()
{
  qorSlabConvertCommand(nullptr);
}

void slabAddVertex()
{
  qorSlabAddVertexCommand(0);
}

void slabRemoveVertex()
{
  qorSlabRemoveVertexCommand(0);
}

void slabModify()
{
  qorSlabModifyCommand(0);
}

void slabModifyEdges()
{
  qorSlabModifyEdgesCommand(0);
}

void slabEdgeEdit()
{
  qorSlabEdgeEditCommand(0);
}

void slabMiter()
{
  qorSlabMiterCommand(0);
}

void slabTrim()
{
  qorSlabTrimCommand(0);
}

void slabExtend()
{
  qorSlabExtendCommand(0);
}

void slabCut()
{
  qorSlabCutCommand(0);
}

void slabXCut()
{
  qorSlabXCutCommand(0);
}

void slabStartEdgeProfileEdit()
{
  qorSlabStartEdgeProfileEditCommand(0);
}

void slabAddEdgeProfiles()
{
  qorSlabAddEdgeProfilesCommand(0);
}

// The operation is a template argument, not a parameter, so that each value yields a function of
// its own that fits a command row. By the rows below, 0 adds, 1 subtracts, 2 detaches and 3 asks
// which of these to do; slabBoolean<1> is thus QorSlabBooleanSubtract.
template <int Operation> void slabBoolean()
{
  qorSlabBooleanCommand(0, Operation);
}

// Declared ahead because the command table takes the addresses of both front ends, while their
// bodies need the keyword tables that come after it.
void slabKeywordFrontEnd();
void slabEditFrontEnd();

// One row per command, registered in this order; the array's length follows from the rows, so a
// new command needs no count changed. The second field is the number by which kSlabMenuItems
// refers to a command: 1741 here is QorSlabAddHole and stands again beside menu item 2605. Change
// such a number in both tables or in neither. Flags are combined with |, and 0 asks for none, as
// for QorSlabMiter. The last row names its function directly, since that one already takes no
// arguments.
constexpr std::array kSlabCommands = {
    QorOpeningCommandRow{"QorSlab", 1732, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &slabKeywordFrontEnd, "Runs the slab commands by keyword until Enter.",
                         "Slab command [Add/Properties/Hole]:"},
    QorOpeningCommandRow{
        "QorSlabAdd", 1733, KyEd::kInterruptible, true, &slabAdd,
        "Draws slabs point by point, the settings on the palette; Close, Ortho or the start "
        "point picked again builds one.",
        "First point or [STyle/MOde/Height/Thickness/SLope/OVerhang/Justify/MAtch/Undo]:\n"
        "Next point or [STyle/MOde/Height/Thickness/SLope/OVerhang/Justify/MAtch/Undo/Ortho/"
        "Close]:"},
    QorOpeningCommandRow{
        "QorSlabConvert", 1734, KyEd::kUsePickSet | KyEd::kRedraw, false, &slabConvert,
        "Turns closed polylines and walls into slabs; walls that meet end to start give one "
        "slab when the slab is flat, else one square slab a wall.",
        "Select polylines or walls:\nErase the selected objects? [Yes/No] <No>:\n"
        "Outline [Direct/Projected] <Projected>:\nBase height <2400>:\n"
        "Justification [Top/Center/Bottom/Slopeline] <Bottom>:\n"
        "Horizontal justification [Left/Center/Right/Baseline] <Baseline>:\n"
        "Side [Left/Right] <Left>:"},
    QorOpeningCommandRow{"-QorSlabModify", 1738, KyEd::kUsePickSet, true, &slabModify,
                         "Changes the style, thickness, slope and pivot point of the selected "
                         "slabs in the dialog beside the prompt; Enter applies, Esc discards.",
                         "Select slabs:\nModify slabs [STyle/Thickness/SLope/Pivot/Match]:"},
    QorOpeningCommandRow{"QorSlabAddVertex", 1737, KyEd::kUsePickSet, true, &slabAddVertex,
                         "Puts a vertex into the slab edge nearest the point, at the point.",
                         "Select a slab:\nPoint for the new vertex:"},
    QorOpeningCommandRow{"QorSlabRemoveVertex", 1740, KyEd::kUsePickSet, true, &slabRemoveVertex,
                         "Takes out the vertex nearest the point of the edge nearest it; a "
                         "triangle keeps its three.",
                         "Select a slab:\nPoint at the vertex to remove:"},
    QorOpeningCommandRow{"QorSlabEdit", 1747, KyEd::kUsePickSet, true, &slabEditFrontEnd,
                         "Runs the slab outline commands by keyword until Enter.",
                         "Slab edit [AVertex/RVertex/Miter/Trim/Extend/Cut/Xcut/Boolean]:"},
    QorOpeningCommandRow{"QorSlabMiter", 1750, 0, true, &slabMiter,
                         "Joins two slabs where their top faces meet: along the intersection, "
                         "each keeping the side picked, or at an edge picked on each.",
                         "Miter by [Intersection/Edges] <Intersection>:\nSelect the first slab:\n"
                         "Select the second slab:"},
    QorOpeningCommandRow{"QorSlabTrim", 1755, KyEd::kUsePickSet, true, &slabTrim,
                         "Cuts a slab back to a wall face, another slab or along a polyline or "
                         "3d polyline, keeping the side picked.",
                         "Select a wall, slab, polyline or 3d polyline to trim to:\n"
                         "Select the slab to trim:\nPoint on the side to keep:"},
    QorOpeningCommandRow{"QorSlabExtend", 1748, KyEd::kUsePickSet, true, &slabExtend,
                         "Carries the two edges picked on either side of one edge on to a wall "
                         "face or a slab; that edge moves onto it.",
                         "Select a wall or slab to extend to:\nSelect the slab to extend:\n"
                         "Select the first edge to extend:\nSelect the second edge to extend:"},
    QorOpeningCommandRow{"QorSlabCut", 1744, KyEd::kUsePickSet, true, &slabCut,
                         "Splits a slab along a polyline or 3d polyline into two slabs, or cuts "
                         "it where solids and other objects pass through it.",
                         "Select a slab:\nSelect polylines, 3d polylines or objects to cut "
                         "with:\nErase the outline afterwards? [Yes/No] <No>:"},
    QorOpeningCommandRow{"QorSlabXCut", 1756, 0, true, &slabXCut,
                         "Makes a slab on a 3d polyline, of the first selected slab's style and "
                         "thickness, mitred with each selected slab.",
                         "Select slabs:\nSelect a 3d polyline for the outline:"},
    QorOpeningCommandRow{"QorSlabBoolean", 1743, KyEd::kUsePickSet, true, &slabBoolean<3>,
                         "Attaches objects to a slab's body, adding or cutting, or detaches them.",
                         "Select a slab:\nSelect objects to attach or detach:\n"
                         "Boolean [Additive/Subtractive/Detach] <Additive>:"},
    QorOpeningCommandRow{"QorSlabBooleanAdd", 1870, KyEd::kUsePickSet, true, &slabBoolean<0>,
                         "Attaches objects whose bodies add to a slab's.",
                         "Select a slab:\nSelect objects to attach or detach:"},
    QorOpeningCommandRow{"QorSlabBooleanSubtract", 1869, KyEd::kUsePickSet, true, &slabBoolean<1>,
                         "Attaches objects whose bodies cut a slab's.",
                         "Select a slab:\nSelect objects to attach or detach:"},
    QorOpeningCommandRow{"QorSlabBooleanDetach", 1868, KyEd::kUsePickSet, true, &slabBoolean<2>,
                         "Detaches objects from a slab's body.",
                         "Select a slab:\nSelect objects to attach or detach:"},
    QorOpeningCommandRow{"QorSlabProps", 1739, KyEd::kUsePickSet | KyEd::kRedraw, true, &slabProps,
                         "Shows the selected slabs on the palette.", "Select slabs:"},
    QorOpeningCommandRow{"QorSlabRemoveHole", 1752, KyEd::kUsePickSet, true, &slabRemoveHole,
                         "Removes the hole of a slab at the point picked.",
                         "Select a slab at its hole:"},
    QorOpeningCommandRow{"QorSlabAddHole", 1741, KyEd::kUsePickSet, true, &slabAddHole,
                         "Cuts a hole into a slab from a closed polyline, projected along the "
                         "UCS z axis; the polyline goes when asked.",
                         "Select a slab:\nSelect a closed polyline for the hole:\n"
                         "Erase the selected objects? [Yes/No] <No>:"},
    QorOpeningCommandRow{"QorSlabHole", 1749, KyEd::kUsePickSet, false, &slabHole,
                         "Adds or removes a hole of a slab.", "Hole [Add/Remove] <Add>:"},
    QorOpeningCommandRow{"QorSlabAddSelected", 1867, KyEd::kInterruptible | KyEd::kUsePickSet, true,
                         &slabAddSelected, "Draws slabs with the settings of a slab picked first.",
                         "Select a slab:\nFirst point or [...]:"},
    QorOpeningCommandRow{"QorSlabEdgeEdit", 1745, 0, true, &slabEdgeEdit,
                         "Edits edges picked on one slab in the edge list beside the slab; "
                         "OK keeps the changes, Cancel takes them back.",
                         "Select edges of a slab: (Enter opens the list)"},
    QorOpeningCommandRow{"QorSlabModifyEdges", 1751, KyEd::kUsePickSet, true, &slabModifyEdges,
                         "Sets the overhang, orientation or angle of the baseline edge, the "
                         "other edges or all edges of the selected slabs, over and over.",
                         "Select slabs to change their edges:\nEdges [Baseline/Perimeter/All] "
                         "<All>:\nEdge property [OVerhang/Orientation/Angle]:\nOverhang <0>:\n"
                         "Edge orientation [Square/Plumb] <Square>:\nEdge angle <90>:"},
    QorOpeningCommandRow{"QorSlabStartEdgeProfileEdit", 1746, KyEd::kUsePickSet | KyEd::kRedraw,
                         false, &slabStartEdgeProfileEdit,
                         "Edits in place the fascia and soffit profiles that the style of the "
                         "edge picked sweeps along it.",
                         "Select an edge of a slab to edit its profiles:"},
    QorOpeningCommandRow{"QorSlabAddEdgeProfiles", 1742, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &slabAddEdgeProfiles,
                         "Gives the style of the edge picked a fascia and a soffit profile, "
                         "new rectangles or the drawing's, then edits them in place when asked.",
                         "Select an edge of a slab to add profiles to:"},
    QorOpeningCommandRow{"QorSlabToolToLinework", 1526, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &qorSlabToolToLineworkCommand,
                         "Turns closed polylines and walls into slabs of the slab tool last "
                         "used in the drawing, as QorSlabConvert; nothing without one.",
                         "Select polylines or walls:"},
};

// Keywords of "QorSlab", each tied to the function its own command runs, so typing Add here and
// starting QorSlabAdd reach the same slabAdd. The capitals keep similar words apart: Edit has E,
// edGes has G. Edit leads to slabEditFrontEnd, so its prompt runs nested within this one.
constexpr QorOpeningKeyword kSlabFrontEndKeywords[] = {
    {5336, "Add", 4749, &slabAdd},           {5337, "Convert", 4750, &slabConvert},
    {5339, "Modify", 4751, &slabModify},     {5340, "Properties", 4752, &slabProps},
    {5338, "Edit", 4672, &slabEditFrontEnd}, {5258, "edGes", 4671, &slabEdgeEdit},
    {5259, "Hole", 4673, &slabHole},
};

constexpr unsigned kSlabEditKeywordPrompt = 6044;
// Keywords of QorSlabEdit. Boolean uses operation 3, the one that asks, because no keyword here
// says whether to add, cut or detach.
constexpr QorOpeningKeyword kSlabEditKeywords[] = {
    {5187, "AVertex", 4600, &slabAddVertex}, {5685, "RVertex", 5084, &slabRemoveVertex},
    {5700, "Miter", 5099, &slabMiter},       {5775, "Trim", 5171, &slabTrim},
    {5616, "Extend", 5021, &slabExtend},     {5695, "Cut", 5094, &slabCut},
    {6419, "Xcut", 6418, &slabXCut},         {5694, "Boolean", 5093, &slabBoolean<3>},
};

/// The menu's items whose commands exist, each sending its command.
constexpr unsigned kSlabContextMenu = 2438;
// These four item numbers have names because getContextMenu also needs them, to grey or prepare
// the items; numbers that only the table below uses are written there directly. The same name in
// both places keeps the menu's state and the command sent on the same item.
constexpr unsigned kSlabAddSelectedItem = 2606;
constexpr unsigned kSlabRemoveVertexItem = 2617;
constexpr unsigned kSlabAddEdgeProfilesItem = 2604;
constexpr unsigned kSlabEditEdgeProfileItem = 2613;
// Pairs a menu item with the number of its command's row in kSlabCommands: item 2615 goes with
// 1737, QorSlabAddVertex, and item 2618 with 1752, QorSlabRemoveHole. An item added to the menu
// needs a pair here for onContextMenuCommand to find.
constexpr QorOpenFillerMenuItem kSlabMenuItems[] = {{2605, 1741, true},
                                                    {kSlabAddEdgeProfilesItem, 1742, true},
                                                    {kSlabEditEdgeProfileItem, 1746, true},
                                                    {kSlabAddSelectedItem, 1867, false},
                                                    {2618, 1752, true},
                                                    {2615, 1737, true},
                                                    {kSlabRemoveVertexItem, 1740, true}};

// Defined after the keyword table it passes on. The table carries the slab functions themselves,
// so a keyword reaches the command body without going back through the command's registered name.
void slabKeywordFrontEnd()
{
  qorRunOpeningKeywords(kSlabKeywordPrompt, kSlabFrontEndKeywords);
}

// Reached in two ways: as the command QorSlabEdit and as the keyword Edit of "QorSlab".
void slabEditFrontEnd()
{
  qorRunOpeningKeywords(kSlabEditKeywordPrompt, kSlabEditKeywords);
}

} // namespace

// Shared by the slab and roof-slab groups; the kind only selects the prompt class.
void qorSlabAddCommand(int kind)
{
  // Tested before a prompt object exists, so a refused drawing sees no part of the add command.
  if (qorRefuseNewerDrawing())
    return;
  // Each prompt is a local object and lives exactly as long as its run. A kind such as 2 matches
  // neither branch and the function ends without a prompt.
  if (kind == 0) {
    QorUiPromptSlabCreateEx prompt;
    prompt.run(true, true);
  } else if (kind == 1) {
    QorUiPromptRoofSlabCreateEx prompt;
    prompt.run(true, true);
  }
}

// The stack and the group name go unused: the shared helper receives this group and the whole
// table instead.
void QorUiCmdSlab::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kSlabCommands);
}

// The span looks straight into the constant table, which lasts as long as the program, so a caller
// may keep it.
std::span<const QorOpeningCommandRow> QorUiCmdSlab::commands()
{
  return kSlabCommands;
}

// Builds the menu through the shared helper, then sets the state of three items that depend on the
// selection: removing a vertex, editing edge profiles and adding them. Without a menu there is
// nothing to adjust and null goes back to the caller.
std::unique_ptr<QorUiMenu> QorUiCmdSlab::getContextMenu(const KyRxClass* cls,
                                                        const KyDbObjectIdArray& ids)
{
  std::unique_ptr<QorUiMenu> menu = qorOpenFillerContextMenu(
      *this, QorDbSlab::desc(), cls, kSlabContextMenu, kSlabAddSelectedItem);
  // A slab whose rings are all triangles has no vertex to spare.
  if (!menu)
    return nullptr;
  // The emptiness test has to come first, as front() on an empty list is undefined. Only the first
  // slab decides: with a triangle first and a rectangle second the item is grey. The flag is or-ed
  // in, which leaves the item's other state bits as they were.
  if (ids.empty() || !qorSlabCanRemoveVertex(ids.front()))
    for (QorUiMenuItem& item : menu->items())
      if (item.id == kSlabRemoveVertexItem)
        item.state |= MF_GRAYED;
  // An empty selection gives a null id, again to keep front() off an empty list; both calls below
  // share it.
  const KyDbObjectId first = ids.empty() ? KyDbObjectId() : ids.front();
  // The condition for editing looks at the whole selection, although the id passed along is that
  // of the first slab.
  qorSlabPrepareInplaceItem(*menu, first, qorSlabHasEditableEdgeProfile(ids),
                            kSlabEditEdgeProfileItem);
  // Adding profiles asks for exactly one selected slab: with none or with two the condition is
  // false.
  qorSlabPrepareInplaceItem(*menu, first, ids.size() == 1, kSlabAddEdgeProfilesItem);
  return menu;
}

// Gets the item's number from the menu and leaves the search for its command to the shared helper,
// which works from kSlabMenuItems.
bool QorUiCmdSlab::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kSlabMenuItems, id);
}

bool QorUiCmdSlab::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int,
                                          bool* result)
{
  return qorShowOpeningSelection(QorDbSlab::desc(), cls, ids, result);
}

// Fills in the defaults of an object on its way in and answers with a number the host reads as a
// status.
int QorUiCmdSlab::approveObject(KyRxObject* object)
{
  // The null test guards the cast, so a null object and an object of another class end alike, with
  // 3. The cast is to the base class, so what derives from it is accepted, not plain slabs alone.
  auto* slab = object ? QorDbSlabBase::cast(object) : nullptr;
  if (!slab)
    return 3;
  // The outcome of applying the defaults becomes the answer instead of being dropped, so the
  // caller learns of it.
  return int(qorApplySlabDefaults(*slab));
}

namespace {

/// Whether the sheet edits slab or roof-slab plan properties only; the
/// sheet finds no class in common for a selection of both kinds.
bool slabSheetEditsPlanProps(const QorUiPsObject& sheet)
{
  // A common class settles the question at once, without opening an object. The comparison is for
  // exactly one of the two classes; a class derived from them would not match.
  if (sheet.commonClass())
    return sheet.commonClass() == QorDbDispPropsSlabPlan::desc() ||
           sheet.commonClass() == QorDbDispPropsRoofSlabPlan::desc();
  // Without this test an empty sheet would pass through the loop untouched and count as plan
  // properties.
  if (sheet.objectIds().empty())
    return false;
  // Here a cast decides, which also accepts derived classes, unlike the comparison above. One
  // object that does not open or does not fit is enough for false.
  for (const KyDbObjectId& id : sheet.objectIds()) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object || !QorDbDispPropsSlabPlan::cast(object.get()))
      return false;
  }
  return true;
}

} // namespace

void QorUiCmdSlab::addPropertyPages(void* sheetExtension)
{
  // The cast from void* checks nothing, so the caller must pass a QorUiPsObject or null.
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  // The order matters: null is ruled out before the sheet is used, and the name is compared before
  // slabSheetEditsPlanProps, which may open every object of the sheet.
  if (sheet && sheet->sheetName() == "DISPPROPS" && slabSheetEditsPlanProps(*sheet))
    sheet->addObjectPage(new QorUiPpDispPropsSlabPlanOther);
}

void QorUiCmdSlab::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // The editor class is listed beside the slab because handleClassAction and queryClassAction
  // answer only when it is their first class.
  classes.push_back(QorDbSlab::desc());
  classes.push_back(QorDbSlabEdgeProfileEditor::desc());
}

namespace {

/// Whether the action concerns the in-place edit of a slab's or roof slab's edge profiles.
bool isSlabEdgeProfileEdit(const KyRxClass* state, const KyRxClass* object)
{
  // Both halves must hold, and both compare for the exact class. The editor comes first and the
  // edited element second; the two swapped do not match.
  return state == QorDbSlabEdgeProfileEditor::desc() &&
         (object == QorDbSlab::desc() || object == QorDbRoofSlab::desc());
}

// Used by queryClassAction alone. The value 1 has two readings: there it asks about starting an
// edit, while in handleClassAction it is kSlabEditSaveAsNew.
constexpr int kSlabEditStart = 1;
// The actions handleClassAction carries out. The first three map to handler modes, the fourth
// becomes a save or a discard after a question, and the fifth bypasses the handler.
constexpr int kSlabEditSaveAsNew = 1, kSlabEditSave = 2, kSlabEditDiscard = 3,
              kSlabEditAskToKeep = 4, kSlabEditedObjectErased = 5;
constexpr unsigned kSlabKeepProfileChangesText = 3905;

} // namespace

// Translates an action number into a run of the slab's edit handler. True means the action was one
// of those known here, not that the run succeeded: the handler's own result is not passed on.
bool QorUiCmdSlab::handleClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                     std::intptr_t, std::intptr_t, std::intptr_t c)
{
  // A zero `c` is turned away here because the next step reads through it.
  if (!isSlabEdgeProfileEdit(cls, other) || !c)
    return false;
  // The integer carries the address of an id. The id is copied at once, so the steps below work on
  // their own copy.
  const KyDbObjectId id = *reinterpret_cast<const KyDbObjectId*>(c);
  using Handler = QorUiSlabEdgeProfilesEditorCmdHandler;
  switch (action) {
  case kSlabEditSaveAsNew:
    qorSlabRunEdgeProfileHandler(id, Handler::kSaveAsNew);
    return true;
  // Save and discard differ only in the mode: action 2 runs kSave, action 3 runs kDiscard.
  case kSlabEditSave:
  case kSlabEditDiscard:
    qorSlabRunEdgeProfileHandler(id, action == kSlabEditSave ? Handler::kSave : Handler::kDiscard);
    return true;
  case kSlabEditAskToKeep: {
    // Only a Yes saves. Whatever else the box returns, including the 0 it gives when it cannot be
    // shown, leads to a discard.
    const bool keep =
        AfxMessageBox(qorEdifexText(kSlabKeepProfileChangesText).c_str(), MB_YESNO) == IDYES;
    qorSlabRunEdgeProfileHandler(id, keep ? Handler::kSave : Handler::kDiscard);
    return true;
  }
  // This case does not run the handler as the others do; it hands the id, as a list of one, to the
  // general in-place edit code.
  case kSlabEditedObjectErased:
    // The slab being edited went: its edit goes with it.
    qorRunInplaceCode5({id});
    return true;
  // Numbers outside 1 to 5 are reported as not handled.
  default:
    return false;
  }
}

bool QorUiCmdSlab::queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                    bool* allowed)
{
  // Another pair of classes gets false and `allowed` stays untouched.
  if (!isSlabEdgeProfileEdit(cls, other))
    return false;
  // `allowed` may be null, hence the test in both branches. Action 1 sets it to true and 7 to
  // false; 3 leaves the caller's value alone.
  if (allowed && action == kSlabEditStart)
    *allowed = true;
  else if (allowed && action >= 6 && action <= 8)
    *allowed = false;
  // True says that the pair of classes is the slab's concern, whatever became of `allowed`.
  return true;
}
