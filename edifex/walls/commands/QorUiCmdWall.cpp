// QorUiCmdWall.cpp - the wall commands registered with the host; only those
// whose handlers exist are offered, by command and by "QorWall" keyword.
#include "QorUiCmdWall.h"

#include <algorithm>
#include <array>
#include <string>

#include "EdifexApp.h"
#include "KyEdUi.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbProfileDefEditor.h"
#include "QorDbWall.h"
#include "QorEdifexStyles.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditMessages.h"
#include "QorInplaceEditor.h"
#include "QorOpeningCommands.h"
#include "QorRoofFloorLine.h"
#include "QorStyleDictionaryCommands.h"
#include "QorUiCmdWallStyle.h"
#include "QorUiDlgWallModify.h"
#include "QorUiPpDispPropsWallCutPlane.h"
#include "QorUiPpDispPropsWallModelOther.h"
#include "QorUiPpDispPropsWallPlanOther.h"
#include "QorUiPrBase.h"
#include "QorUiPs.h"
#include "QorUiPsWallPartStyles.h"
#include "QorUiWallBodyModifierEditorCmdHandler.h"
#include "QorUiWallModifierEditorCmdHandler.h"
#include "QorUiWallSweepModifierProfEditorCmdHandler.h"
#include "QorVerbixServices.h"
#include "QorWallAdd.h"
#include "QorWallApplyEndcap.h"
#include "QorWallAutoEndCap.h"
#include "QorWallBodyCommands.h"
#include "QorWallBodyEdit.h"
#include "QorWallBodyEditor.h"
#include "QorWallCleanup.h"
#include "QorWallConvert.h"
#include "QorWallEditModes.h"
#include "QorWallEditors.h"
#include "QorWallEndcapEdit.h"
#include "QorWallFillet.h"
#include "QorWallInterference.h"
#include "QorWallJoin.h"
#include "QorWallLineEdit.h"
#include "QorWallModifierCommands.h"
#include "QorWallModifierEdit.h"
#include "QorWallOffset.h"
#include "QorWallPicks.h"
#include "QorWallReverse.h"
#include "QorWallSweepCommands.h"
#include "QorWallSweepProfileEdit.h"

namespace {

// Registers the wall commands with the host, trims the wall context menu to what the selection
// allows and routes in-place edit actions to the handler that ends or changes the edit. One
// command table drives registration; a parallel array, built at compile time, puts a newer-drawing
// check in front of the rows flagged for it. Menu choices are matched to commands by local name
// id, so an id in this table and in the menu table must change together. Help is tied to commands
// by name and the QorWall keywords to their handlers by position. No state is kept between calls;
// the tables are constant.
constexpr std::array kWallCommands = {
    QorWallCommandRow{"QorWall", 1907, KyEd::kInterruptible | KyEd::kRedraw, true, &qorWallCommand},
    QorWallCommandRow{"QorWallConvert", 1888, KyEd::kUsePickSet | KyEd::kRedraw, true,
                      &qorWallConvertCommand},
    QorWallCommandRow{"QorWallProps", 1904, KyEd::kUsePickSet | KyEd::kRedraw, false,
                      &qorWallPropsCommand},
    QorWallCommandRow{"QorWallReverse", 1905, KyEd::kUsePickSet, true, &qorWallReverseCommand},
    QorWallCommandRow{"-QorWallModify", 1727, KyEd::kModal, true, &qorWallModifyCommand},
    QorWallCommandRow{"-QorWallConvert", 1889, KyEd::kModal, true, &qorWallConvertCommandLine},
    QorWallCommandRow{"QorWallToolToLinework", 1533, KyEd::kUsePickSet | KyEd::kRedraw, true,
                      &qorWallToolToLineworkCommand},
    QorWallCommandRow{"QorWallAdd", 1885, KyEd::kInterruptible, true, &qorWallAddCommand},
    QorWallCommandRow{"-QorWallAdd", 1548, KyEd::kInterruptible, true, &qorWallAddCommandLine},
    QorWallCommandRow{"QorWallAddSelected", 1911, KyEd::kInterruptible | KyEd::kUsePickSet, true,
                      &qorWallAddSelectedCommand},
    QorWallCommandRow{"QorWallJoin", 1894, KyEd::kUsePickSet, false, &qorWallJoinCommand},
    QorWallCommandRow{"QorWallMerge", 1895, KyEd::kUsePickSet, true, &qorWallMergeCommand},
    QorWallCommandRow{"QorWallMergeAdd", 1896, KyEd::kUsePickSet, false, &qorWallMergeAddCommand},
    QorWallCommandRow{"QorWallMergeRemoveAll", 1897, KyEd::kUsePickSet, false,
                      &qorWallMergeRemoveAllCommand},
    QorWallCommandRow{"QorWallModifierAdd", 1900, KyEd::kUsePickSet, false,
                      &qorWallModifierAddCommand},
    QorWallCommandRow{"QorWallModifierConvert", 1901, KyEd::kUsePickSet, false,
                      &qorWallModifierConvertCommand},
    QorWallCommandRow{"QorWallModifierRemove", 1902, KyEd::kUsePickSet, false,
                      &qorWallModifierRemoveCommand},
    QorWallCommandRow{"QorWallBody", 1912, KyEd::kUsePickSet, false, &qorWallBodyCommand},
    QorWallCommandRow{"QorWallBodyRestore", 1532, KyEd::kUsePickSet, true,
                      &qorWallBodyRestoreCommand},
    QorWallCommandRow{"QorWallBodyConvert", 7117, KyEd::kUsePickSet, true,
                      &qorWallBodyConvertCommand},
    QorWallCommandRow{"QorWallApplyCleanupRadiusOverride", 1544, KyEd::kUsePickSet, false,
                      &qorWallApplyCleanupRadiusOverrideCommand},
    QorWallCommandRow{"QorWallGraphDisplayToggle", 1919, KyEd::kModal, false,
                      &qorWallGraphDisplayToggleCommand},
    QorWallCommandRow{"QorChamfer", 7115, KyEd::kUsePickSet, true, &qorChamferCommand},
    QorWallCommandRow{"QorFillet", 7116, KyEd::kUsePickSet, true, &qorFilletCommand},
    QorWallCommandRow{"QorWallCleanupL", 1914, KyEd::kUsePickSet, false, &qorWallCleanupLCommand},
    QorWallCommandRow{"QorWallCleanupT", 1915, KyEd::kUsePickSet, false, &qorWallCleanupTCommand},
    QorWallCommandRow{"QorRoofLine", 1678, KyEd::kUsePickSet, true, &qorRoofLineCommand},
    QorWallCommandRow{"QorFloorLine", 1582, KyEd::kUsePickSet, true, &qorFloorLineCommand},
    QorWallCommandRow{"QorWallLineEdit", 1916, KyEd::kUsePickSet | KyEd::kRedraw, false,
                      &qorWallLineEditCommand},
    QorWallCommandRow{"QorWallEndcapEdit", 1908, KyEd::kUsePickSet | KyEd::kRedraw, false,
                      &qorWallEndcapEditCommand},
    QorWallCommandRow{"QorWallBodyEdit", 1913, KyEd::kUsePickSet | KyEd::kRedraw, false,
                      &qorWallBodyEditCommand},
    QorWallCommandRow{"QorWallModifierEdit", 1920, KyEd::kUsePickSet | KyEd::kRedraw, true,
                      &qorWallModifierEditCommand},
    QorWallCommandRow{"QorWallSweepProfileEdit", 1925, KyEd::kUsePickSet | KyEd::kRedraw, false,
                      &qorWallSweepProfileEditCommand},
    QorWallCommandRow{"QorWallEditJustification", 1918, KyEd::kUsePickSet | KyEd::kRedraw, true,
                      &qorWallEditJustificationCommand},
    QorWallCommandRow{"QorWallEditGraphlinePosition", 1917, KyEd::kUsePickSet | KyEd::kRedraw, true,
                      &qorWallEditGraphlinePositionCommand},
    QorWallCommandRow{"QorWallReverseUsingGrip", 1906, KyEd::kRedraw, false,
                      &qorWallReverseUsingGripCommand},
    QorWallCommandRow{"QorWallAutoEndCap", 1887, KyEd::kUsePickSet, true,
                      &qorWallAutoEndCapCommand},
    QorWallCommandRow{"QorWallDim", 1890, KyEd::kUsePickSet, true, &qorWallDimCommand},
    QorWallCommandRow{"QorWallInterference", 1891, KyEd::kUsePickSet, true,
                      &qorWallInterferenceCommand},
    QorWallCommandRow{"QorWallInterferenceAdd", 1892, KyEd::kUsePickSet, true,
                      &qorWallInterferenceAddCommand},
    QorWallCommandRow{"QorWallOffsetCopy", 1921, KyEd::kUsePickSet, false,
                      &qorWallOffsetCopyCommand},
    QorWallCommandRow{"QorWallOffsetMove", 1922, KyEd::kUsePickSet, false,
                      &qorWallOffsetMoveCommand},
    QorWallCommandRow{"QorWallOffsetSet", 1923, KyEd::kUsePickSet, false, &qorWallOffsetSetCommand},
    QorWallCommandRow{"QorWallSweep", 1924, KyEd::kUsePickSet | KyEd::kRedraw, false,
                      &qorWallSweepCommand},
    QorWallCommandRow{"QorWallSweepMiterAngles", 1884, KyEd::kUsePickSet, false,
                      &qorWallSweepMiterAnglesCommand},
    QorWallCommandRow{"QorWallApplyEndcap", 1545, KyEd::kUsePickSet, false,
                      &qorWallApplyEndcapCommand},
};

/// What HELP says of each command, and every prompt it asks.
struct WallCommandHelp {
  // Has to equal the command's globalName in kWallCommands, with the leading hyphen where there is
  // one: "QorWallAdd" and "-QorWallAdd" are two commands with separate rows.
  const char* name;
  // Adjacent string literals are joined without a separator, so a piece that breaks between words
  // has to end or begin with a space.
  const char* description;
  // Prompts are separated by line breaks, and two leading spaces mark what follows the choice of a
  // keyword. A command that asks nothing has an empty string here, as QorWallGraphDisplayToggle
  // does.
  const char* prompts;
};
// Shared by QorWallAdd and -QorWallAdd, so an edit changes the help of both; QorWallAddSelected
// refers to these prompts in words instead. OFfset and ORtho begin with the same letter and differ
// in the capitals that follow.
constexpr const char* kWallAddPrompts =
    "Start point or [STyle/Group/WIdth/Height/OFfset/Justify/Match/Arc]:\n"
    "End point or [STyle/Group/WIdth/Height/OFfset/Justify/Match/Arc/Undo/Close/ORtho]:\n"
    "Point on the arc or [STyle/Group/WIdth/Height/OFfset/Justify/Match/Line/Undo/Close/ORtho]:\n"
    "  STyle: Style name or [?] <current>:\n  Group: Cleanup group definition:\n"
    "  WIdth: Wall width <current>:\n  Height: Wall height <current>:\n"
    "  OFfset: Baseline offset <current>:\n"
    "  Justify: Justification [Left/Center/Right/Baseline] <current>:\n"
    "  Match: Select a wall to match:, Match [Style/Group/Width/Height/Justify/All] <All>:\n"
    "  ORtho: Direction of the last leg:";
// Shared by QorWallConvert and QorWallToolToLinework. The row of -QorWallConvert repeats both
// prompts in its own text because it goes on with Style and Width, so a change here has to be made
// there too.
constexpr const char* kConvertPrompts =
    "Select lines, arcs, circles or polylines to convert into walls:\n"
    "Erase the linework? [Yes/No] <No>:";
// Shared by QorRoofLine and QorFloorLine, which offer the same options on different lines of the
// wall.
constexpr const char* kCutLinePrompts =
    "Line [Offset/Project/Generate/Auto/Reset]:\n  every option: Select walls:\n"
    "  Offset: Offset <last>:\n  Project: Select a polyline:\n"
    "  Auto: Select the objects to fit to:";
// The order of the rows is free and differs from that of kWallCommands, since registerCommands
// hands them over by name. A command added to kWallCommands needs a row here as well; nothing at
// compile time checks that the two tables cover the same names.
constexpr WallCommandHelp kWallHelp[] = {
    {"QorWallModifierAdd",
     "Adds a modifier to the face of a wall's component nearest the start point, from there to "
     "the end point, standing out to a depth; the dialog sets its style, component, elevations "
     "and whether the component's other face gets one too.",
     "Select a wall:\nStart point of the modifier on the wall's face:\nEnd point of the "
     "modifier:\nPoint the modifier stands out to:\nModifier depth <distance to that point>:"},
    {"QorWallModifierConvert",
     "Makes a wall modifier style from an open polyline drawn along a wall's face and puts it "
     "there, from the polyline's first point to its last.",
     "Select a wall:\nSelect a polyline:\nErase the polyline? [Yes/No] <No>:\n  the new "
     "style's name in a dialog"},
    {"QorWallModifierRemove",
     "Removes the wall modifier picked on a wall, leaving its outline as a polyline when asked.",
     "Select a wall:\nSelect the wall modifier:\nLeave the modifier's outline as a polyline? "
     "[Yes/No] <No>:"},
    {"QorWallBody",
     "Turns the solids of the selected objects into body modifiers of a wall's component; the "
     "dialog sets the component, how each solid acts and whether the objects that gave one are "
     "erased.",
     "Select a wall:\nSelect the objects to turn into body modifiers:"},
    {"QorWallSweep",
     "Sweeps a profile along one component of the selected walls, all of one style: a profile "
     "of the drawing or a new one made from the component of a picked wall; the sweeps are "
     "mitred where the walls meet when asked.",
     "Select walls:\n  the profile, component and switches in a dialog\n"
     "Point on the wall to take the new profile from:"},
    {"QorWallSweepMiterAngles",
     "Mitres the sweeps of two walls where they meet: each gets half the turn between them.",
     "Select the first wall:\nSelect the second wall:"},
    {"QorWallApplyEndcap",
     "Sets the endcap style at the wall end or opening jamb nearest a picked point; none takes "
     "the end's override off, or leaves the jamb without an endcap.",
     "Select a wall:\nPoint near the end to override:\n  the endcap style in a dialog"},
    {"QorWallBodyRestore",
     "Gives each body modifier of the selected walls back as a free-form mass element where it "
     "was, taking the modifiers off the walls when asked.",
     "Select walls:\nRemove the body modifiers from the walls? [Yes/No] <Yes>:"},
    {"QorWallBodyConvert",
     "Makes a wall along two points or a picked line or arc, of a wall style with one "
     "component, whose component the object's solid replaces.",
     "Select an object to turn into a wall:\nErase the object and the picked line or arc "
     "afterwards? [Yes/No] <No>:\nStart point of the wall or [Pick]:\nEnd point of the wall:\n"
     "  Pick: Select a line or an arc:\n  the wall style in a dialog"},
    {"QorWall",
     "Runs the wall commands by keyword until Enter; Styles opens the wall style editor, "
     "Cleanup the editor of the drawing's cleanup group definitions; Hardwire, not listed, adds "
     "the nine sample wall "
     "styles.",
     "Wall command [Add/Convert/Properties/Styles/Cleanup/Dimension/Interference/Reverse]:"},
    {"QorWallConvert",
     "Turns lines, arcs, circles and polylines into walls and shows them on the palette.",
     kConvertPrompts},
    {"QorWallProps", "Shows the selected walls on the property palette.", "Select walls:"},
    {"QorWallReverse", "Turns each selected wall end for end; its faces stay where they were.",
     "Select walls:"},
    {"-QorWallModify",
     "Changes the selected walls' style, cleanup group, width, base height and justification "
     "beside the modify dialog; Enter applies.",
     "Select walls:\nModify walls [Style/Group/Width/Height/Justify/Match]:\n"
     "  Style: Style name or [?] <current>:\n  Group: Cleanup group definition <current>:\n"
     "  Width: Wall width <current>:\n  Height: Wall height <current>:\n"
     "  Justify: Justification [Left/Center/Right/Baseline] <current>:\n"
     "  Match: Select a wall to match:, Match [Style/Group/Width/Height/Justify/All] <All>:"},
    {"-QorWallConvert",
     "Turns lines, arcs, circles and polylines into walls, then sets their style and width.",
     "Select lines, arcs, circles or polylines to convert into walls:\n"
     "Erase the linework? [Yes/No] <No>:\nNew walls [Style/Width]:\n"
     "  Style: Wall style or ? to list <current>: (no default for a wall without a style)\n  "
     "Width: Wall width <current>:"},
    {"QorWallToolToLinework", "Turns linework into walls of the wall tool, as QorWallConvert.",
     kConvertPrompts},
    {"QorWallAdd",
     "Draws a chain of walls, straight or curved, with their settings on the property palette.",
     kWallAddPrompts},
    {"-QorWallAdd", "Draws a chain of walls, straight or curved, at the command line.",
     kWallAddPrompts},
    {"QorWallAddSelected", "Draws walls with the settings of a wall picked first, as QorWallAdd.",
     "Select a wall:\n(then the prompts of QorWallAdd)"},
    {"QorWallJoin", "Joins two alike walls that meet end to end along one line or arc into one.",
     "Select the first wall to join:\nSelect the wall to join to it:"},
    {"QorWallCleanupL", "Runs two walls to where their baselines meet.",
     "Select the first wall:\nSelect the second wall:"},
    {"QorWallCleanupT", "Trims or extends walls to the baseline of a boundary wall.",
     "Select walls:\nSelect the boundary wall:"},
    {"QorWallMerge", "Adds walls to a wall's cleanup or takes them out, by keyword until Enter.",
     "Merge [Add/Remove/RemoveAll]:\n  Add, Remove: Select a wall:, Select walls to merge into "
     "its cleanup: (or to take out of it)\n  RemoveAll: Select walls:"},
    {"QorWallMergeAdd", "Adds walls to a wall's cleanup.",
     "Select a wall:\nSelect walls to merge into its cleanup:"},
    {"QorWallMergeRemoveAll", "Takes every merged wall out of the walls' cleanups.",
     "Select walls:"},
    {"QorWallApplyCleanupRadiusOverride",
     "Sets the cleanup radius at the wall's end nearer a point.",
     "Select a wall:\nPoint near the end to override:\nCleanup radius <6.0000>:"},
    {"QorWallGraphDisplayToggle", "Shows or hides the wall graph in the current view.", ""},
    {"QorWallEditJustification",
     "Shows a wall's justification grips: click another justification to take it (Ctrl keeps "
     "the wall in place), the current one to go back.",
     "Select a wall:"},
    {"QorWallEditGraphlinePosition",
     "Shows a wall's graph-line grips: click the other position to move the graph line there.",
     "Select a wall:"},
    {"QorWallReverseUsingGrip", "Reverses again the wall that its reverse grip last reversed.", ""},
    {"QorWallAutoEndCap",
     "Makes open polylines drawn at a wall's end its endcap: each becomes the outline of the "
     "component whose end it starts and ends on, in the end's endcap style (changed when asked, "
     "never one named Standard) or a new one, put on the wall's style or on this end only. A "
     "straight wall then ends where the outlines reach.",
     "Select a wall:\nSelect polylines:\nErase the polylines afterwards? [Yes/No] <No>:\n"
     "Change the endcap style \"NAME\"? [Yes/No] <Yes>: (not for Standard)\n"
     "Apply the endcap to [Wall/Override] <Wall>:\n"
     "  a new style: its name in a dialog"},
    {"QorWallDim",
     "Dimensions the selected walls' faces and their doors, windows and openings along a "
     "line through the first point: across the direction to the second point, or parallel to "
     "the first wall (Parallel, or the same point twice).",
     "Select walls:\nFirst point of the dimension line:\n"
     "Second point or [Parallel]:"},
    {"QorWallInterference",
     "Adds objects to walls' interferences or removes them, by keyword "
     "until Enter.",
     "Interference [Add/Remove]:\n  Add: as QorWallInterferenceAdd\n"
     "  Remove: Select walls:, Select objects to remove:"},
    {"QorWallInterferenceAdd",
     "Adds objects to the walls' interferences as additive, subtractive or ignored; asks once "
     "whether objects that don't touch a wall are added all the same.",
     "Select walls:\nSelect interfering objects:\n"
     "Interference kind [Additive/Subtractive/Ignore]:\n"
     "Add objects that do not touch the wall? [Yes/No] <Yes>:"},
    {"QorWallOffsetCopy",
     "Copies the walls sideways, cycle after cycle, by the distance dragged from a face of one "
     "of them (Ctrl: a component's centre line); each cycle's copies meet as the walls did.",
     "Select walls to copy:\nPick a face of a wall:\nOffset distance: (dim 1 VALUE; again "
     "for each cycle, Enter or Esc ends)"},
    {"QorWallOffsetMove",
     "Moves the walls sideways by the distance dragged from a face of one of them; walls that "
     "met still meet.",
     "Select walls to move:\nPick a face of a wall:\nOffset distance: (dim 1 VALUE)"},
    {"QorWallOffsetSet",
     "Moves the walls sideways to a distance from a face of another, parallel wall picked "
     "first.",
     "Select walls to move:\nPick a face of a wall:\nPick the face to measure from:\n"
     "Distance from it: (dim 1 VALUE)"},
    {"QorFillet", "Joins two straight walls by an arc wall, or lines by the host's FILLET.",
     "Select first wall or [Polyline/Radius/Trim/mUltiple]:\nSelect second wall:\n"
     "  Radius: Fillet radius <current>:\n  Trim: Enter Trim mode option [Trim/No trim] "
     "<current>:"},
    {"QorRoofLine",
     "Raises or lowers the walls' roof lines, copies a polyline drawn in elevation onto them, "
     "draws them out, fits them to other objects or resets them.",
     kCutLinePrompts},
    {"QorFloorLine", "The same for the walls' floor lines.", kCutLinePrompts},
    {"QorWallLineEdit",
     "Edits a wall's roof and floor lines in place on its elevation outline; save or discard "
     "from the edit's tool window.",
     "Select a wall or curtain wall:"},
    {"QorWallEndcapEdit",
     "Edits the endcap at a wall's end in place, one edit profile an outline: vertex and edge "
     "grips reshape it; save (a Standard style saves as a new one) or discard from the edit's "
     "tool window.",
     "Select a wall:\nPick a point near the end to edit:"},
    {"QorWallModifierEdit",
     "Edits a wall's modifiers in place in plan, one edit profile a wall component: outline "
     "grips reshape a modifier, the grips at its ends lengthen it, its elevation grips raise "
     "or lower it and the one at its middle slides it; save (into the modifiers' styles, or as a "
     "new style) or discard from the "
     "edit's tool window.",
     "Select a wall:"},
    {"QorWallBodyEdit",
     "Edits a wall's body modifiers in place, each as a free-form mass element where the wall "
     "shows it; save or discard from the edit's tool window.",
     "Select a wall:"},
    {"QorWallSweepProfileEdit",
     "Edits the profile of a wall's sweep in place, standing across the wall where it is "
     "picked; save or discard from the edit's tool window.",
     "Pick a point on the wall's sweep:"},
    {"QorChamfer", "Joins two straight walls by a straight wall, or lines by the host's CHAMFER.",
     "Select first wall or [Polyline/Distance/Angle/Trim/Method/mUltiple]:\nSelect second wall:\n"
     "  Distance: Specify first chamfer distance <current>:, Specify second chamfer distance "
     "<current>:\n  Angle: Specify chamfer length on the first wall <current>:, Specify chamfer "
     "angle from the first wall <current>:\n  Method: Enter method [Distance/Angle] <current>:"},
};

/// A handler that leaves a drawing of a newer release alone.
template <std::size_t Index> void refusingHandler()
{
  // The check runs before anything of the command does, so a refused drawing is left without a
  // single prompt asked.
  if (qorRefuseNewerDrawing())
    return;
  // The row is found through the template argument because a handler is a plain function pointer
  // without parameters and could not be told at run time which command it stands for.
  kWallCommands[Index].handler();
}

// Builds one handler for each index in the pack, in table order, so entry i belongs to
// kWallCommands[i]. Row 0, QorWall, has the flag set and yields refusingHandler<0>; row 2,
// QorWallProps, has it clear and yields qorWallPropsCommand itself.
template <std::size_t... Index>
constexpr std::array<void (*)(), sizeof...(Index)> makeGuarded(std::index_sequence<Index...>)
{
  // Both arms are pointers to functions of the same type, which the conditional needs. The address
  // in the first arm is named for every row, so refusingHandler is instantiated for unflagged rows
  // too, though their entries don't use it.
  return {(kWallCommands[Index].refusesNewerDrawing ? &refusingHandler<Index>
                                                    : kWallCommands[Index].handler)...};
}
// Takes its length from kWallCommands, so a row added there gets its entry here without further
// work. This is the array to register from; the handlers in the rows themselves skip the
// newer-drawing check.
constexpr auto kGuardedHandlers = makeGuarded(std::make_index_sequence<kWallCommands.size()>());

/// The keywords of "QorWall" whose commands exist, with what they run.
constexpr QorWallKeywordRow kWallKeywords[] = {
    {5300, "Add", 4713, 1},        {5304, "Convert", 4717, 1},      {5314, "Modify", 4727, 0},
    {5316, "Properties", 4729, 1}, {5326, "Styles", 4739, 1},       {5303, "Cleanup", 4716, 1},
    {5305, "Dimension", 4718, 1},  {5313, "Interference", 4726, 1}, {5311, "Hardwire", 4724, 0},
    {5319, "Reverse", 4732, 1},
};
// Paired by position with kWallKeywords, ten entries in each: index 2 is Modify and runs
// qorWallModifyCommand, index 8 is Hardwire and runs qorHardwireSampleWallStyles. Inserting a
// keyword in one table alone would shift the commands after it. These are the bare handlers; a
// newer drawing is refused once, by the guard of QorWall, before the keywords are asked. So
// Properties is refused there, although QorWallProps as a command is not.
constexpr void (*kWallKeywordHandlers[])() = {
    &qorWallAddCommand,    &qorWallConvertCommand,      &qorWallModifyCommand,
    &qorWallPropsCommand,  &qorWallStyleCommand,        &qorCleanupGroupDefinitionsCommand,
    &qorWallDimCommand,    &qorWallInterferenceCommand, &qorHardwireSampleWallStyles,
    &qorWallReverseCommand};
// Passed to qorRunWallKeywords with the two tables above. The options the help shows for QorWall
// leave out Modify and Hardwire, the two keywords whose rows end in 0.
constexpr unsigned kWallPromptText = 6171;

// The menu qorOpenFillerContextMenu is asked for; the ids below are those of items, not of
// commands.
constexpr unsigned kWallMenu = 2442;
// Paired in kWallMenuItems with 1911, the local name id of QorWallAddSelected.
constexpr unsigned kAddSelectedItem = 2650;
// Its row in kWallMenuItems is the one with the third value set, for the pick in the drawing
// window.
constexpr unsigned kWallStyleEditItem = 2649;
// Runs 1532, QorWallBodyRestore. This id and the four below serve to take items out of the menu;
// each has to agree with its row in kWallMenuItems, because an id that matches no item removes
// nothing and gives no error.
constexpr unsigned kBodyRestoreItem = 2647;

// Runs 1908, QorWallEndcapEdit.
constexpr unsigned kEndcapEditItem = 2648;
// Runs 1913, QorWallBodyEdit.
constexpr unsigned kBodyEditItem = 2655;
// Runs 1925, QorWallSweepProfileEdit.
constexpr unsigned kSweepProfileEditItem = 2680;
// Runs 1920, QorWallModifierEdit.
constexpr unsigned kModifierEditItem = 2669;

/// Whether one of the objects opens as a wall with a body modifier.
bool anyHasBodyModifier(const KyDbObjectIdArray& ids)
{
  // Stops at the first wall that has one. An object that does not open as a wall counts as having
  // none, so a mixed selection is fine, and an empty one gives false.
  return std::ranges::any_of(ids, [](const KyDbObjectId& id) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    return wall && wall->bodyModifiers().count() > 0;
  });
}

/// Whether the one object opens as a wall that has what the test asks of it.
template <class Has> bool oneWallWith(const KyDbObjectIdArray& ids, Has has)
{
  // Comes before front(), which is undefined on an empty array; several objects are turned away
  // here as well, whatever they hold.
  if (ids.size() != 1)
    return false;
  // The guard lives until the function returns, so the wall is still open for reading while the
  // test looks at it.
  KyDbOpenGuard<QorDbWall> wall(ids.front(), KyDbOpenMode::eForRead);
  // The test is reached only with an open wall, so it can take a reference and needs no null check
  // of its own.
  return wall && has(*wall);
}

/// The items of the menu a selection does not get.
std::vector<unsigned> wallMenuItemsLeftOut(const KyDbObjectIdArray& ids)
{
  // Collects ids to remove rather than ids to keep, so an item not named here stays in the menu.
  // Two walls of which one has a body modifier keep the restore item and lose the four in-place
  // edits; an empty selection loses all five.
  std::vector<unsigned> out;
  // Restoring is offered only where there is a body modifier to restore.
  if (!anyHasBodyModifier(ids))
    out.push_back(kBodyRestoreItem);
  // An in-place edit works on one wall.
  if (ids.size() != 1)
    out.push_back(kEndcapEditItem);
  // Stricter than the restore test above: the single selected object must itself be a wall with a
  // body modifier. The endcap edit asks just for a single object, without looking into it.
  if (!oneWallWith(ids, [](const QorDbWall& wall) { return wall.bodyModifiers().count() > 0; }))
    out.push_back(kBodyEditItem);
  // The sweep profile edit needs a sweep to take the profile from, so a lone wall without sweeps
  // loses the item.
  if (!oneWallWith(ids, [](const QorDbWall& wall) { return wall.sweeps().count() > 0; }))
    out.push_back(kSweepProfileEditItem);
  // Looks at wallModifiers, which are counted apart from bodyModifiers: a wall with body modifiers
  // alone keeps the body edit and loses this one.
  if (!oneWallWith(ids, [](const QorDbWall& wall) { return wall.wallModifiers().count() > 0; }))
    out.push_back(kModifierEditItem);
  // The order of the ids carries no meaning, since the caller erases by id.
  return out;
}
/// The menu's items by the local name of the command each runs; 2670 to 2673
/// add window assemblies, doors, openings and windows, by their groups' commands.
/// The wall style edit brings the drawing's window forward for its pick.
constexpr QorOpenFillerMenuItem kWallMenuItems[] = {
    {1057, 1885}, {1059, 1888},       {1061, 1727}, {1062, 1904}, {2650, 1911}, {2656, 1544},
    {2661, 1919}, {2664, 1894},       {2665, 1897}, {2677, 1905}, {7087, 1914}, {7088, 1915},
    {7089, 1896}, {2498, 1916},       {2660, 1582}, {2678, 1678}, {2646, 1887}, {2670, 1927},
    {2671, 1570}, {2672, 1644},       {2673, 1937}, {1060, 1890}, {2662, 1892}, {2674, 1921},
    {2675, 1922}, {2676, 1923},       {2666, 1900}, {2667, 1901}, {2668, 1902}, {2654, 1912},
    {2647, 1532}, {2649, 1910, true}, {2679, 1924}, {2645, 1884}, {2659, 1545}, {2648, 1908},
    {2655, 1913}, {2680, 1925},       {2669, 1920},
};

} // namespace

// Takes its rows from the static tables and leaves both arguments unused. Commands are added first
// and help is set afterwards, by name.
void QorUiCmdWall::registerCommands(KyEdCommandStack*, const char*)
{
  // Goes by index because the name, id and flags come from one array and the handler from the
  // other. Passing kWallCommands[i].handler here would register the flagged commands without their
  // newer-drawing check.
  for (std::size_t i = 0; i < kWallCommands.size(); ++i)
    addCommand(kWallCommands[i].globalName, kWallCommands[i].localNameId, kGuardedHandlers[i],
               kWallCommands[i].flags);
  for (const WallCommandHelp& help : kWallHelp)
    kyedSetCommandHelp(help.name, help.description, help.prompts);
}

// Builds the full wall menu first and then takes out the items the selection has no use for. A
// null menu from the helper is passed on as it is, and the objects are not opened for it.
std::unique_ptr<QorUiMenu> QorUiCmdWall::getContextMenu(const KyRxClass* cls,
                                                        const KyDbObjectIdArray& ids)
{
  std::unique_ptr<QorUiMenu> menu = qorOpenFillerContextMenu(
      *this, QorDbWall::desc(), cls, kWallMenu, kAddSelectedItem, kWallStyleEditItem);
  // The selection is examined once, before the loop; each id left out then removes every item
  // carrying it.
  if (menu)
    for (unsigned out : wallMenuItemsLeftOut(ids))
      std::erase_if(menu->items(), [out](const QorUiMenuItem& item) { return item.id == out; });
  return menu;
}

// Takes an item id, not a command id. For 2650 the row is {2650, 1911}, and 1911 is the local name
// id of QorWallAddSelected in kWallCommands. An item the menu is to run therefore needs a row in
// kWallMenuItems.
bool QorUiCmdWall::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kWallMenuItems, id);
}

// Adds the wall pages to the display properties sheet and leaves other sheets alone. Which pages
// are added depends on the class the shown objects have in common.
void QorUiCmdWall::addPropertyPages(void* sheetExtension)
{
  // The cast from void* checks nothing, so the caller has to pass a QorUiPsObject or null; null is
  // caught on the next line before the sheet is used.
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  if (!sheet || sheet->sheetName() != "DISPPROPS")
    return;
  // Compared by descriptor address below, so a class derived from one of the two display property
  // classes does not match and gets no page.
  const KyRxClass* shown = sheet->commonClass();
  if (shown == QorDbDispPropsWallPlan::desc()) {
    // The pages are created with new and handed to the sheet; nothing here keeps a pointer to them
    // or deletes them.
    sheet->addObjectPage(new QorUiPpDispPropsWallCutPlane);
    sheet->addObjectPage(new QorUiPpDispPropsWallPlanOther);
  }
  if (shown == QorDbDispPropsWallModel::desc())
    sheet->addObjectPage(new QorUiPpDispPropsWallModelOther);
}

// Offers cleanup group definitions alone for editing: the helper gets that class to compare with
// cls, and the property sheet to open as its template argument. The result and the handled flag
// are left to the helper.
bool QorUiCmdWall::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                               bool* handled)
{
  return qorEditOneWallPartStyle<QorUiPsCleanupGroupDef>(QorDbCleanupGroupDef::desc(), cls, ids,
                                                         parent, handled);
}

// Appends to the list without clearing it, so entries already there stay. The four editor classes
// that handleClassAction accepts are all among those added; a further editor handled there belongs
// here too.
void QorUiCmdWall::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbWall::desc());
  classes.push_back(QorDbCleanupGroupDef::desc());
  classes.push_back(QorDictCleanupGroupDef::desc());
  classes.push_back(QorDbCutLineEditor::desc());
  classes.push_back(QorDbProfileDefEditor::desc());
  classes.push_back(QorDbWallEndcapEditor::desc());
  classes.push_back(QorDbWallBodyEditor::desc());
  classes.push_back(QorDbWallModifierEditor::desc());
}

namespace {

// The action codes handleClassAction switches on. They arrive from the caller as plain integers,
// so the values are fixed by that agreement and can't be renumbered here alone; 8 to 10 have no
// name and end in the default case.
constexpr int kEditSaveAsNew = 1, kEditDiscard = 2, kEditSave = 3, kEditComponentErased = 4,
              kEditObjectErased = 5, kEditAddVertices = 6, kEditRemoveVertices = 7,
              kEditShowEdge = 11, kEditHideEdge = 12;

/// The wall's edit through its kind of handler, ended in the mode.
template <class Handler> void endWallEdit(KyDbObjectId wallId, int mode)
{
  // The object and the mode have to be set before run, which takes no arguments. Any handler type
  // with these two members and a run can be used, and all instantiations share one signature, so
  // the caller can hold a pointer to whichever fits.
  Handler handler;
  handler.editedObject = wallId;
  handler.mode = mode;
  handler.run();
}

/// The editor's flagged components: those showing an edit entity that still
/// stands. While one does, the erase of another's leaves the edit something
/// to work on. -1 when the editor does not open.
int flaggedComponentCount(KyDbObjectId editorId)
{
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  // Kept apart from 0, which means that the editor is open but no edit entity stands; the caller
  // ends the edit on 0 and does nothing on -1.
  if (!editor)
    return -1;
  int count = 0;
  for (int i = 0; i < editor->editor()->componentCount(); ++i) {
    const QorInplaceEditorComponent* component = editor->editor()->componentAt(i);
    // The erased test matters because a component can still have its edit entity recorded after
    // that entity was erased. With three components, one without an entity, one with an erased
    // entity and one with a standing entity, the count is 1.
    count += component->hasEditEntity() && !component->objectId().isErased() ? 1 : 0;
  }
  return count;
}

} // namespace

// Carries out an action on a wall's in-place edit and returns true when it is dealt with, false to
// leave it to the caller. The integers b and c carry the addresses of the editor's and the wall's
// object ids; a carries the address of the id of the profile acted on, or 0 when there is none.
bool QorUiCmdWall::handleClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                     std::intptr_t a, std::intptr_t b, std::intptr_t c)
{
  // The three flags exclude one another. With all of them false, the check below leaves just
  // QorDbProfileDefEditor, which stands for the sweep profile edit.
  const bool endcap = cls == QorDbWallEndcapEditor::desc();
  const bool body = cls == QorDbWallBodyEditor::desc();
  const bool modifier = cls == QorDbWallModifierEditor::desc();
  // Has to come before the addresses are read: a zero b or c would otherwise be dereferenced. An
  // argument that does not fit is answered with false, before anything has been changed.
  if (other != QorDbWall::desc() || !b || !c ||
      (!endcap && !body && !modifier && cls != QorDbProfileDefEditor::desc()))
    return false;
  // Both ids are copied out at once, so the later calls work on local values and not through the
  // caller's addresses.
  const KyDbObjectId editorId = *reinterpret_cast<const KyDbObjectId*>(b);
  const KyDbObjectId wallId = *reinterpret_cast<const KyDbObjectId*>(c);
  // Handled before the editor is opened, so it works for all four editor classes whether or not
  // the editor can still be read. It needs the wall's id alone.
  if (action == kEditObjectErased) {
    qorRunInplaceCode5({wallId});
    return true;
  }
  const int flagged = flaggedComponentCount(editorId);
  // An editor that does not open leaves nothing to act on. The action is still reported as dealt
  // with, and this goes for unknown codes as well, since the switch is not reached.
  if (flagged < 0)
    return true;
  // Picks the handler type for the edits that are ended through the wall. An endcap edit also
  // lands on the last choice, but both places that call end branch off for endcaps first, so that
  // pointer is not used for them.
  const auto end = body       ? &endWallEdit<QorUiWallBodyModifierEditorCmdHandler>
                   : modifier ? &endWallEdit<QorUiWallModifierEditorCmdHandler>
                              : &endWallEdit<QorUiWallSweepModifierProfEditorCmdHandler>;
  using Handler = QorUiInplaceEditorCommandHandler;
  switch (action) {
  // If two of three edit entities still stand after an erase, flagged is 2 and the answer is
  // false. When the last one goes, flagged is 0 and the code runs on into the save.
  case kEditComponentErased:
    // Another edit entity still stands: the edit goes on with it. With none
    // left the edit ends saved, keeping what was changed before the erase.
    if (flagged != 0)
      return false;
    // The action is still kEditComponentErased in the save case, so it does not count as a save as
    // new and the mode comes out as kSave.
    [[fallthrough]];
  case kEditSaveAsNew:
  case kEditSave: {
    // Body modifiers have no style to save as new: their save as new is a save.
    const int mode = action == kEditSaveAsNew && !body ? Handler::kChange : Handler::kSave;
    // The order of the branches matters. An endcap edit is ended through its editor's id, the
    // others through the wall's. A modifier edit saved as new goes by the profile when a gives
    // one; without it, it falls to the last branch and the whole wall's edit ends with kChange.
    if (endcap)
      qorRunEndcapEditorCommand(editorId, mode);
    else if (modifier && action == kEditSaveAsNew && a)
      // The profile acted on says which of its modifiers becomes the new style.
      qorRunModifierEditorHandlerForProfile(wallId, *reinterpret_cast<const KyDbObjectId*>(a),
                                            mode);
    else
      end(wallId, mode);
    return true;
  }
  case kEditDiscard:
    // Endcaps have their own discard, which takes the editor's id; the other three kinds run their
    // handler with kDiscard on the wall.
    if (endcap)
      qorDiscardEndcapEdit(editorId);
    else
      end(wallId, Handler::kDiscard);
    return true;
  case kEditAddVertices:
  case kEditRemoveVertices:
    // Only modifier outlines take these two actions, and a has to name the profile. Other edits
    // get false, so the caller learns that nothing was done.
    if (!modifier || !a)
      return false;
    (action == kEditAddVertices ? qorAddModifierProfileVertices : qorRemoveModifierProfileVertices)(
        *reinterpret_cast<const KyDbObjectId*>(a), wallId);
    return true;
  case kEditShowEdge:
  case kEditHideEdge:
    // Body and sweep profile edits have no edge to show or hide here and are answered with false,
    // as is a call without the profile in a.
    if ((!endcap && !modifier) || !a)
      return false;
    // Serves modifier edits as well as endcaps, in spite of its name. The two actions share the
    // call, and the comparison turns 11 into true and 12 into false.
    qorSetEndcapEdgeVisibility(*reinterpret_cast<const KyDbObjectId*>(a), action == kEditShowEdge);
    return true;
  // Codes without a case end here, but just for an editor that opened; kEditObjectErased has
  // already been dealt with above.
  default:
    return false;
  }
}

// Answers for the profile editor on a wall alone; the endcap, body and modifier editors get false
// here although handleClassAction serves them.
bool QorUiCmdWall::queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                    bool* allowed)
{
  if (other != QorDbWall::desc() || cls != QorDbProfileDefEditor::desc())
    return false;
  // The flag is written just for save as new. For another action the function still returns true
  // and the caller's value stands, so the caller has to set it beforehand. A null pointer is
  // accepted.
  if (allowed && action == kEditSaveAsNew)
    *allowed = true;
  return true;
}

// The span looks at a constant table with static lifetime, so it stays valid and may be kept. Its
// rows hold the bare handlers: code that runs one directly passes by the newer-drawing check that
// registration adds to flagged rows.
std::span<const QorWallCommandRow> QorUiCmdWall::commands()
{
  return kWallCommands;
}

// Also the handler behind the Cleanup keyword of QorWall. It has no row of its own in
// kWallCommands, so within these tables that keyword is the way to it.
void qorCleanupGroupDefinitionsCommand()
{
  qorEditStyleDictionary<QorDictCleanupGroupDef, QorUiDlgCleanupGroupDefDict>();
}

// Hands the prompt and both keyword tables to the shared keyword loop, which relies on their rows
// being in the same order.
void qorWallCommand()
{
  qorRunWallKeywords(kWallPromptText, kWallKeywords, kWallKeywordHandlers);
}
