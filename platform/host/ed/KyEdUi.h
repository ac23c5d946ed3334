// KyEdUi.h - the host editor's user-interface hooks, each with its headless
// answer: command help, the file dialog (asked at the command line), the file
// search, temporary screen vectors and the text screen.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "KyGePoint3d.h"
#include "KyResBuf.h"
#include "KyWinUserTypes.h"

/// Help for a command (its global or local name, case ignored): a help file
/// and a topic. kKyEdError for a missing name or file.
int kyedSetFunHelp(const char* name, const char* helpFile, const char* topic, int command);
/// The help set for the name; kKyEdError when it has none.
int kyedGetFunHelp(const char* name, std::string& helpFile, std::string& topic);

/// Flags of `kyedGetFileNavDialog`.
enum KyEdFileDialogFlags : int {
  kKyEdFileSave = 1,      // the save form: the file need not exist
  kKyEdFileNoWarning = 2, // no question before replacing a file (never asked headless)
  kKyEdFileAnyExt = 4,    // the name keeps any extension, none is added
  kKyEdFileFolder = 16,   // a folder is chosen
};
/// The file dialog, answered at the command line ("Title <default>: "): an empty
/// answer takes the default, "^C" cancels. The open form asks again for a file
/// (or folder) that does not exist. `extension` names the kinds of file
/// without dots ("qdf;qdt"): unless kKyEdFileAnyExt a name without an
/// extension gets the first, or in the open form the first of which there is
/// such a file. On kKyEdNormal `result` is a new RTSTR link with the name,
/// the caller's to free.
int kyedGetFileNavDialog(const char* title, const char* defaultName, const char* extension,
                         const char* dialogName, int flags, resbuf** result);

/// The one rule before a command writes a file the user named: the name must
/// end in `extension` (".xml", letter case ignored; any name when empty), and
/// an existing file is replaced only when the user answers Yes to "Replace
/// it?" (Enter keeps it), or unasked while REPLACEASK is 0. False, with a
/// message, when the file must not be written; the write itself then goes
/// through `kyWriteFileWhole`.
bool kyedMayWriteFile(const std::string& fileName, const char* extension);

/// The screen colour of a colour index as 0xRRGGBB; an index outside 0..255
/// gives the colour of index 7.
unsigned long kyedGetRGB(int colorIndex);
/// The colour behind model space on the host's screen as 0xRRGGBB: white,
/// as pictures of the drawing are painted on.
unsigned long kyedGetModelBackgroundRGB();

/// Sets the host's support path, the folders the file search looks in after
/// the current drawing's folder.
void kyedSetSupportPath(std::vector<std::filesystem::path> folders);
/// Finds a file: a name with a folder as it is, else in the current folder,
/// the current drawing's folder, then the support path. kKyEdError when it is
/// not found or its full path does not fit `size` bytes.
int kyedFindFile(const char* name, char* fullPath, std::size_t size);

/// A temporary vector on the screen, in world points; colour -1 draws in XOR
/// ink.
struct KyEdScreenVector {
  KyGePoint3d from;
  KyGePoint3d to;
  int colour;
  bool highlight;
};
/// Draws a temporary vector between user points, highlighted when
/// `highlight` is not 0 (kKyEdRejected for a colour outside -1..256).
int kyedGrDraw(const double from[3], const double to[3], int colour, int highlight);
/// Redraws the screen, which takes the temporary vectors off.
int kyedUpdateDisplay();
/// The temporary vectors on the screen, oldest first.
const std::vector<KyEdScreenVector>& kyedScreenVectors();
/// Switches to the text screen; headless the command line is the only screen.
int kyedTextPage();

/// A request to the host's menus for one item, "GROUP.ITEM=" (plain),
/// "GROUP.ITEM=~" (greyed) or "GROUP.ITEM=!." (checked); kKyEdError for a
/// request of another form.
int kyedMenuCmd(const char* request);
/// What the requests left the item ("GROUP.ITEM", case ignored): 0 plain,
/// 1 checked, 2 greyed; -1 for an item never asked for.
int kyedMenuItemState(const char* item);

/// What a command does (a line) and what it asks, in order, with its options,
/// as HELP shows them. kKyEdError for a missing name or purpose.
int kyedSetCommandHelp(const char* name, const char* purpose, const char* prompts);
/// The purpose and prompts set for a command (global name, case ignored);
/// kKyEdError when it has none.
int kyedGetCommandHelp(const char* name, std::string& purpose, std::string& prompts);

/// The small bitmap the host shows beside its cursor, its supplemental cursor
/// bitmap: null clears it. The host keeps the handle, not a copy; the caller
/// still owns the bitmap. True when the host shows the bitmap given (headless,
/// the bitmap is only kept, and a clear answers true as well).
bool kyedSetSupplementalCursorBitmap(HBITMAP bitmap);
/// The supplemental cursor bitmap shown now; null for none.
HBITMAP kyedGetSupplementalCursorBitmap();

/// The window the current drawing is shown in (as large as SCREENSIZE): made
/// when first asked for; null while no drawing is open.
HWND kyedGetDrawingView();
