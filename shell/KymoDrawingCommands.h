// KymoDrawingCommands.h - the host program's drawing: the current drawing that
// commands work on, and the commands that make, open, save, draw in, list and
// undo it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class KyApDocument;
class KyDbDatabase;
class KymoShell;

/// The drawing commands work on (kymo starts with a new, empty one).
KyDbDatabase* kymoCurrentDatabase();
/// Makes a new, empty drawing current; `fileName` (if given) is where SAVE puts it.
void kymoNewDrawing(const std::string& fileName = {});
/// Closes every open drawing; the next shell starts on a new one. The host
/// closes its drawings before it unloads the modules whose objects they hold.
void kymoCloseDrawings();
/// Asks for each changed drawing whether to save it; false when one answer
/// was Cancel (or its save failed): the host does not quit then.
bool kymoMayQuit();
/// Names every drawing whose changes the end of input leaves unsaved.
void kymoWarnUnsaved();
/// Opens a drawing file into the current drawing; false (and a message, the
/// drawing unchanged) when it can't be read. With `partialLayers` it is
/// opened partially, unless an application refuses that.
bool kymoOpenDrawing(const std::string& fileName,
                     const std::vector<std::string>* partialLayers = nullptr);
/// Runs `body` as one undo group of `doc`'s drawing, so that UNDO takes back
/// all it did in one step, naming it `name` or else the command running
/// (the shell names every unnamed step so);
/// without a document, it just runs `body`.
bool kymoInUndoGroup(KyApDocument* doc, const std::function<bool()>& body,
                     std::string_view name = {});
/// Runs a change of the current drawing as one undo group; when the change
/// answers false, everything it did is taken back.
bool kymoChangeDrawing(const std::function<bool()>& change);

/// Adds NEW, OPEN, CLOSE (asking whether to save a changed drawing), DRAWINGS,
/// SAVE, SAVEAS, LINE, CIRCLE, ERASE (which takes the pick-first selection),
/// LIST, UNDO, U (one step back), REDO and UNDOLIMIT.
/// Every command that changes the drawing is one undo group, and a command
/// given a bad answer changes nothing.
void addDrawingCommands(KymoShell& shell);
