// KymoHelp.cpp - what the host program's commands do and ask, and HELP.
#include "KymoHelp.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "KyEdCommandStack.h"
#include "KyEdUi.h"
#include "KyRxHost.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// How every point prompt reads its answer, told with the commands that ask for points.
constexpr const char* kPointInput =
    "A point is x,y[,z], @dx,dy from the last point, or d<angle; END, MID, CEN, INT, NEA, PER, "
    "INS, NOD or QUA before it snaps it to the object under the aperture, NONE keeps it as "
    "typed, and OSMODE sets the snaps every point takes.";

// One row of the help table. kymoRegisterCommandHelp hands the rows to the editor, and
// listCommands and kymoHelp read the texts back from there, not from the table, so a change to a
// row shows only after registration has run.
struct CommandText {
  // Key the texts are stored under. The readers look them up by a command's global name, so a row
  // has to carry that name and not a localized one.
  const char* name;
  // Shown on a single line, after the padded name in the list or after "NAME: " for one command,
  // so it holds no line break.
  const char* purpose;
  // Prompts separated by '\n', which kymoHelp prints one to a line; an empty string means the
  // command asks nothing and drops the "It asks:" part. The lowercase letters "point" anywhere in
  // it, even inside "endpoint" or "MIDpoint", also bring up the paragraph on point input.
  const char* prompts;
};

// The prompts as the commands ask them, one a line; [options] and <defaults> as shown there.
constexpr CommandText kCommands[] = {
    {"APPLOAD", "Loads a module (QorCore40, QorVerbix40, ...).", "Application name:"},
    {"UNLOAD", "Unloads a module.", "Application name:"},
    {"HELP", "Lists the commands, or tells what one asks (also \"?\").",
     "Command name <all>: (Enter lists every command)"},
    {"QUIT", "Ends kymo, asking to save changed drawings.",
     "Save changes to NAME? [Yes/No/Cancel] <Yes>:"},
    {"NEW", "Starts a new, empty drawing.", ""},
    {"OPEN", "Opens a drawing file.", "File name:"},
    {"PARTIALOPEN", "Opens only the model-space entities on some layers of a drawing.",
     "File name:\nEnter layers to load, separated by commas:"},
    {"CLOSE", "Closes the current drawing, asking to save its changes.",
     "Save changes to NAME? [Yes/No/Cancel] <Yes>:"},
    {"DRAWINGS", "Lists the open drawings and makes the one answered (number or name) current.",
     "Drawing to make current <current>:"},
    {"SAVE", "Saves the drawing (asks for a name when it has none).",
     "File name or [Version]: (a drawing without a name)\nDrawing version <25>:\nFile name:"},
    {"SAVEAS",
     "Saves the drawing under a new name, a native drawing also for an older drawing version.",
     "File name or [Version]:\nDrawing version <25>:\nFile name:"},
    {"LINE", "Draws lines from point to point.",
     "Specify first point:\nSpecify next point or [Close/Undo]: (Enter ends)"},
    {"CIRCLE", "Draws a circle by center and radius or diameter.",
     "Specify center point:\nSpecify radius of circle or [Diameter]:"},
    {"ARC", "Draws an arc by center, radius and angles (counter-clockwise).",
     "Specify center point:\nSpecify radius:\nSpecify start angle:\nSpecify end angle:"},
    {"PLINE", "Draws a 2d polyline, with widths and arcs.",
     "Specify start point:\nSpecify next point or [Width/Bulge/Close]: (Enter ends)"},
    {"HATCH", "Fills closed polylines and circles with a pattern.",
     "Pattern name or [SOLID] <SOLID>: (or ANSI31, ...)\nSpecify pattern scale:\nSpecify "
     "pattern angle:\nSelect objects: (the boundaries)"},
    {"TEXT", "Writes a line of text.",
     "Specify start point:\nSpecify height <current>:\nSpecify rotation angle <0>:\nEnter "
     "text:"},
    {"BLOCK", "Makes a block of objects.", "Block name:\nSpecify base point:\nSelect objects:"},
    {"MINSERT", "Places a block in rows and columns.",
     "Block name:\nSpecify insertion point:\nSpecify number of rows:\nSpecify number of "
     "columns:\nSpacing of rows and columns"},
    {"INSERT", "Places a block by name, or a drawing file as a block.",
     "Block or file name:\nSpecify insertion point <0,0>:\nSpecify scale factor <1>:\nSpecify "
     "rotation angle <0>:"},
    {"COPY", "Copies objects by a displacement; Multiple makes a copy for each second point.",
     "Select objects:\nSpecify base point or [Multiple]:\nSpecify base point:\n"
     "Specify second point:\nSpecify second point or <exit>:"},
    {"MOVE", "Moves objects by a displacement.",
     "Select objects:\nSpecify base point or [Displacement] <Displacement>:\n"
     "Specify second point or <use first point as displacement>:"},
    {"ROTATE", "Turns objects about a base point.",
     "Select objects:\nSpecify base point:\nSpecify rotation angle or [Reference] <0>:\n"
     "Specify the reference angle <0>:\nSpecify the new angle:"},
    {"MIRROR", "Mirrors objects in a line, keeping or erasing the source.",
     "Select objects:\nSpecify first point of mirror line:\nSpecify second point of mirror "
     "line:\nErase source objects? [Yes/No] <N>:"},
    {"SCALE", "Scales objects about a base point.",
     "Select objects:\nSpecify base point:\nSpecify scale factor or [Reference] <1>:\n"
     "Specify reference length <1>:\nSpecify new length:"},
    {"OFFSET", "Draws lines, arcs, circles and polylines at a distance beside others.",
     "Specify offset distance or [Through] <Through>:\nSelect object to offset or <exit>:\n"
     "Specify point on side to offset: (Through: Specify through point:)"},
    {"STRETCH",
     "Moves what lies inside a crossing window and stretches what it crosses by its ends and "
     "vertices.",
     "Select objects: (C or CP for the crossing)\n"
     "Specify base point or [Displacement] <Displacement>:\n"
     "Specify second point or <use first point as displacement>:"},
    {"EXPLODE", "Takes polylines, blocks and building objects apart.", "Select objects:"},
    {"ERASE", "Erases objects.", "Select objects:"},
    {"BREAK", "Cuts the part between two points out of a line, arc or polyline.",
     "Select the curve at the first break point:\nSpecify second break point <the same>:"},
    {"TRIM", "Cuts a line, arc or polyline at a point and takes away the picked side.",
     "Select the curve on the part to cut away:\nSpecify cutting point:"},
    {"EXTEND", "Moves the picked end of a line, arc or polyline out to a point on its way.",
     "Select the curve near the end to extend:\nSpecify point to extend to:"},
    {"FILLET", "Joins two lines by an arc of FILLETRAD, or at their corner for radius 0.",
     "Select first object or [Polyline/Radius/Trim/mUltiple]:\nSelect second object:\n"
     "  Radius: Specify fillet radius <current>:\n"
     "  Trim: Enter Trim mode option [Trim/No trim] <current>:"},
    {"CHAMFER", "Joins two lines by a line between two distances from their corner.",
     "Select first line or [Polyline/Distance/Angle/Trim/Method/mUltiple]:\nSelect second object:\n"
     "  Distance: Specify first chamfer distance <current>:, Specify second chamfer distance "
     "<current>:\n  Angle: Specify chamfer length on the first line <current>:, Specify chamfer "
     "angle from the first line <current>:\n  Method: Enter method [Distance/Angle]:"},
    {"LIST", "Lists objects and what they hold.", "Select objects: (Enter: all)"},
    {"UNDO", "Undoes commands.",
     "Enter the number of operations to undo or [BEgin/End/Mark/Back] <1>:"},
    {"U", "Undoes the last command.", ""},
    {"REDO", "Redoes what UNDO undid.", ""},
    {"UNDOLIMIT", "Sets how many steps UNDO keeps.", "Specify number of steps to keep:"},
    {"SNAPPOINTS", "Lists the snap points objects offer.",
     "Snap mode [ENDpoint/MIDpoint/CENter/NODe/QUAdrant/INSertion/PERpendicular/TANgent/"
     "NEArest]:\nSelect objects:\nSpecify pick point:\nSpecify last point:"},
    {"WBLOCK", "Writes objects to a new drawing file.", "File name:\nSelect objects: (Enter: all)"},
    {"XATTACH", "Attaches a drawing as an external reference.",
     "File name:\nReference name:\nSpecify insertion point or [Attach/Overlay] <0,0>:"},
    {"XPATH", "Changes the file an external reference points to.", "Reference name:\nFile name:"},
    {"XRELOAD", "Reloads an external reference.", "Reference name:"},
    {"XUNLOAD", "Unloads an external reference.", "Reference name:"},
    {"XBIND", "Makes an external reference part of the drawing.", "Reference name:"},
    {"XDETACH", "Detaches an external reference.", "Reference name:"},
    {"-XREF", "External references at the command line.",
     "Enter an option [?/Bind/Detach/Path/Unload/Reload/Attach]:"},
    {"REFEDIT", "Takes a block reference's block out as copies for editing in place.",
     "Select the block reference to edit:"},
    {"REFCLOSE", "Saves or discards the changes of the block being edited in place.",
     "Save or discard the changes [Save/Discard] <Save>:"},
    {"RENDER", "Draws the drawing into a picture (.png, .svg or .pdf).",
     "Picture file (.png/.svg/.pdf):\nView or option "
     "[top/bottom/front/back/left/right/swiso/seiso/neiso/nwiso/current/--size/--mode/--stream/"
     "--grips/--window] <top>:"},
    {"ZOOM", "Makes a window given by two corners the current view.",
     "Specify corner of window or [Window]:\nSpecify first corner:\nSpecify opposite corner:"},
    {"GRIP",
     "Drags a grip of an object by an offset, or by a value typed into its dimension, as one undo "
     "step; Dims lists the dimensions the grip shows hovered and hot; each Ctrl presses and "
     "lets go of Ctrl while the grip is held, stepping its edit mode. A grip given no offset is "
     "clicked first, with Ctrl held when Ctrl was given.",
     "Select object:\nGrip number:\nOffset dx,dy[,dz] or [Value/Dims/Ctrl]:\nValue:"},
    {"POINT", "Draws a point.", "Specify a point:"},
    {"3DFACE", "Draws a three- or four-sided face.",
     "Specify first point:\nSpecify second point:\nSpecify third point:\nSpecify fourth point "
     "or <create three-sided face>:"},
    {"ELLIPSE", "Draws an ellipse.",
     "Specify center of ellipse:\nSpecify endpoint of axis:\nSpecify distance to other axis:"},
    {"SPLINE", "Draws a spline through points.", "Specify control point: (Enter ends)"},
    {"3DPOLY", "Draws a 3d polyline.", "Specify next point: (Enter ends)"},
    {"SETVAR", "Shows or sets a system variable.",
     "Enter variable name:\nEnter new value for NAME <current>:"},
    {"COLOR", "Sets the colour of new objects.",
     "New current color [BYLAYER/BYBLOCK] or 1-255 <current>:"},
    {"LAYER", "Makes, sets and changes layers.",
     "Enter an option [Make/Set/New/Color/OFF/ON/Freeze/Thaw/LOck/Unlock]:\nEnter name of "
     "layer <current>:"},
    {"UCS", "Sets the user coordinate system.",
     "Specify origin of UCS or [World/X/Y/Z/Save/Restore] <World>:\nSpecify point on X-axis or "
     "<Accept>:\n  X, Y, Z: Specify rotation angle about X axis <90>: (Y, Z alike)"},
    {"AUDIT", "Checks the drawing for errors.", "Fix any errors detected? [Yes/No] <N>:"},
    {"RECOVER", "Opens a damaged drawing, mending what it can.", "File name:"},
    {"PURGE", "Removes unused blocks, layers and styles.", ""},
    {"UI", "Drives the windows of dialogs in a script (ui open, ui dump, ...).", "Action:"},
    {"OPTIONS", "Opens the Options dialog with the tabs modules add.", ""},
    {"DRAWINGINFO",
     "Lists the drawing's summary and changes its title, subject, author, keywords, comments, "
     "revision number or hyperlink base.",
     "Change [Title/Subject/Author/Keywords/Comments/Revision/Hyperlink] <done>:\nNew value "
     "<current>:"},
    {"PALETTE",
     "Shows, hides or lists the property palette, or sets a property of what it lists "
     "(palette set NAME VALUE).",
     "Palette [Show/Hide/Dump/Set]:"},
    {"TOOLPALETTE", "Loads a tool palette from an XML file, or saves it to one.",
     "Tool palette [Load/Save]:\nFile:"},
    {"TOOL",
     "Clicks, edits, saves or drops on tool N of the palette "
     "(tool N drop --objects [#HANDLE ...] | --file PATH | --style NAME), lists its "
     "context menu (tool N menu) and chooses an entry (tool N menu M), or copies the files "
     "a tool file names into the catalog (tool N dependencies FILE).",
     "Tool number:\nTool [Click/Edit/Save/Drop/Menu/Dependencies]:"},
};

/// The name in capitals, padded to a column.
std::string column(const std::string& name)
{
  std::string shown = name;
  // The cast matters because toupper is undefined for negative values, which a plain char can hold
  // for letters outside ASCII.
  for (char& c : shown)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  // A 4-letter name such as LINE gets 14 spaces to reach 18. A name of 18 or more characters gets
  // one space, so it still stands apart from the purpose; the test also keeps the unsigned
  // subtraction from wrapping round.
  return shown.size() < 18 ? shown + std::string(18 - shown.size(), ' ') : shown + ' ';
}

// Walks the registered commands in the order the registry gives them and prints a heading each
// time the group differs from the previous command's. Nothing is sorted here, so a group whose
// commands are not adjacent gets its heading more than once.
void listCommands()
{
  // Group name that picks the host's own heading; the commands of other groups are listed under
  // the group's name as it stands.
  const std::string host = "KYMO";
  std::string group;
  for (const KyEdCommand* command : kyedRegCmds()->commands()) {
    // The remembered group starts out empty, so the first command with a named group prints its
    // heading before its own line.
    if (command->group != group) {
      group = command->group;
      kyutPrintf(group == host ? "\nCommands of kymo:" : "\nCommands of %s:", group.c_str());
    }
    // Declared inside the loop so that no text is carried over from the command before. The lookup
    // fills both strings, though the list shows only the purpose.
    std::string purpose, prompts;
    // A command nobody described stays in the list with a placeholder, so the list still shows
    // that it exists.
    if (kyedGetCommandHelp(command->globalName.c_str(), purpose, prompts) != kKyEdNormal)
      purpose = "(no description)";
    // The local name is what is shown, while the lookup above goes by the global name; the two may
    // differ.
    kyutPrintf("\n  %s%s", column(command->localName).c_str(), purpose.c_str());
  }
  // This line is written out by hand after the loop, using the same column width so that it lines
  // up with the commands above.
  kyutPrintf("\n  %s%s", column("?").c_str(), "The same as HELP.");
  kyutPrintf("\nA system variable's name shows and sets its value; HELP NAME tells what a "
             "command asks; ^C or Esc cancels a command.");
}

} // namespace

// Has to run before HELP is used, or the host's commands are listed as "(no description)" and HELP
// NAME finds no purpose or prompts for them.
void kymoRegisterCommandHelp()
{
  // The texts are string literals and live as long as the program, so the pointers passed here do
  // not go stale.
  for (const CommandText& text : kCommands)
    kyedSetCommandHelp(text.name, text.purpose, text.prompts);
}

// Combines two independent sources: the description stored for a command and a help file attached
// to the typed name. Either is enough for an answer, and when both exist both are printed. The
// result is false when the question got no answer or the name is wholly unknown, and true
// otherwise, also for a known command without a description.
bool kymoHelp()
{
  // The answer has two kinds of nothing: no value at all ends HELP with false, while an empty text
  // is the default <all> and lists every command.
  const auto name = kymoAskText("Command name <all>: ");
  if (!name)
    return false;
  if (name->empty()) {
    listCommands();
    return true;
  }
  // May come back null, for instance when the name is that of a LISP function with a help file.
  // The code below therefore tests the pointer, or tests `described`, which implies it, before
  // using it.
  const KyEdCommand* command = kyedRegCmds()->lookupCmd(*name);
  std::string purpose, prompts, file, topic;
  // The null test has to come first, because the second half reads the command's global name.
  const bool described =
      command && kyedGetCommandHelp(command->globalName.c_str(), purpose, prompts) == kKyEdNormal;
  // A module may attach a help file to a command or a LISP function.
  const bool attached = kyedGetFunHelp(name->c_str(), file, topic) == kKyEdNormal;
  // Reached when neither source knows the name. The two messages tell a command that exists but
  // lacks a description from a name that is not a command.
  if (!described && !attached) {
    if (command)
      kyutPrintf("\n%s is a command of %s; it has no description.", command->localName.c_str(),
                 command->group.c_str());
    else
      kyutPrintf("\nNo help for %s. HELP alone lists every command.", name->c_str());
    // Naming an existing command counts as success even though there was little to say about it;
    // only an unknown name makes HELP fail.
    return command != nullptr;
  }
  if (described)
    kyutPrintf("\n%s: %s", command->localName.c_str(), purpose.c_str());
  // Commands such as NEW or REDO have an empty prompt text, and without this test they would print
  // "It asks:" followed by a blank line.
  if (described && !prompts.empty()) {
    kyutPrintf("\nIt asks:");
    // Splits the text at its line breaks. For "A:\nBC:", of size 6, the first pass prints
    // positions 0 to 1 and sets start to 3, the second prints 3 to 5 and sets start to 7, which
    // ends the loop. The start may equal the size, which substr allows; a text ending in a line
    // break would thus print one blank line more.
    for (std::size_t start = 0, end = 0; start <= prompts.size(); start = end + 1) {
      // After the last line break find returns npos, the largest value of its type, so the minimum
      // turns it into the end of the text.
      end = std::min(prompts.find('\n', start), prompts.size());
      kyutPrintf("\n  %s", prompts.substr(start, end - start).c_str());
    }
  }
  // The search is case-sensitive and covers the whole prompt text. CIRCLE matches through "center
  // point", while ERASE, which asks only for objects, does not. A new prompt that should bring up
  // the paragraph needs the word in lowercase.
  if (described && prompts.find("point") != std::string::npos)
    kyutPrintf("\n%s", kPointInput);
  // Uses the name as typed, since there may be no command behind it, and comes last so that it
  // follows any description printed above.
  if (attached)
    kyutPrintf("\nHelp for %s: \"%s\", topic \"%s\".", name->c_str(), file.c_str(), topic.c_str());
  // At least one of the two sources has printed something by now, because the case with neither
  // returned earlier.
  return true;
}
