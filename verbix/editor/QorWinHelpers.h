// QorWinHelpers.h - small system tasks of the family's dialogs and commands:
// file sizes, the screen's working areas, device-independent bitmaps in
// global memory, filling and searching lists, text widths, lines to the
// command line or a CSV file, the user's separators, joined addresses and
// documents opened with their programs.
#pragma once
#include <cstdint>
#include <string>

#include "KyAfxCollections.h"
#include "KyAfxControls.h"
#include "KyWinClipboard.h"
#include "KyWinShell.h"

class QorStrList;

/// 0 for a null path or a file that can't be opened.
std::uint64_t qorGetFileSize(const char* path);
/// The primary monitor's working area; with two or more monitors the whole virtual screen.
BOOL qorGetWorkArea(RECT* rect);
/// The monitor at the point, or the one the rectangle overlaps most: its
/// working area or whole rectangle; `qorGetWorkArea` when there is none.
void qorGetMonitorRectAtPoint(POINT point, RECT* rect, bool workArea);
void qorGetMonitorRectOfRect(const RECT* of, RECT* rect, bool workArea);

/// Colours and colour-table bytes of a packed bitmap, whose header is a
/// BITMAPINFOHEADER or a BITMAPCOREHEADER.
WORD qorDibNumColors(const void* header);
WORD qorDibPaletteSize(const void* header);
/// A packed bitmap of `bitmap` in movable memory (a bit count of 0 keeps the
/// bitmap's own); null on failure. A null palette is the default one.
HGLOBAL qorBitmapToDib(HBITMAP bitmap, DWORD compression, WORD bitCount, HPALETTE palette);
/// A bitmap of the packed bitmap; null for a null or unlockable handle.
HBITMAP qorDibToBitmap(HGLOBAL dib, HPALETTE palette);
/// Writes a packed bitmap with an info header as a bitmap file: 0 on success
/// (and, writing nothing, for any other header), 20 for a null handle, 3 when
/// it can't be locked, 4 when the file can't be written or the header claims
/// more bits than the block holds.
int qorSaveDib(const char* fileName, HGLOBAL dib);
/// A copy of a packed bitmap in new movable memory.
HGLOBAL qorCopyDib(const BITMAPINFOHEADER* packed);

/// Fills a list box with the strings in order and selects `selection` (nothing for an empty list).
void qorFillListBox(const QorStrList& strings, CListBox& listBox, int selection);
/// The same for a combo box, whose drop-down list is widened to its widest
/// string (measured on the drawing view) when it has a width.
void qorFillComboBox(const QorStrList& strings, CComboBox& comboBox, int selection);
/// The item with the text after `start`, -1 when none (or a null text).
int qorFindListItem(CListCtrl& list, const char* text, int start);
/// Shows, selects and focuses the item; -1 clears every selected item.
BOOL qorSelectListItem(CListCtrl& list, int index);
/// The text's width in the window's font plus one average character; -1
/// when the window has no font.
int qorTextWidth(const char* text, CWnd& window);
/// Whether the text in the window's font is narrower than the window.
bool qorTextFitsWindow(const char* text, CWnd* window);
/// The lines to the command line, or to a CSV file the user chooses.
void qorOutputLines(bool toFile, const CStringArray& lines);
/// The family's save-file dialog: starts in the folder (none: where the
/// dialog was last), offers the extensions of the list ("PNG;JPG") with the
/// first added to a name typed without one. 0 with the chosen path in
/// `path`, 3 when the user chose none; the last two arguments are reserved, 0.
int qorAskSaveFileName(const char* title, const char* initialFolder, const char* extensions,
                       std::string& path, int reserved1, int reserved2);

/// A text of the user's regional settings; false when there is none.
bool qorGetLocaleText(LCTYPE type, std::string& out);
/// The user's decimal separator when it is one character, else ".".
void qorDecimalSeparator(std::string& out);
/// The user's thousands separator when it is one character, else ",".
void qorThousandsSeparator(std::string& out);
/// `relative` resolved against `base` as a browser does; empty on failure.
void qorCombineUrl(const char* base, const char* relative, std::string& out);
/// Opens the document with the program registered for it; on failure tells
/// the user why and answers false.
bool qorOpenDocument(const char* path);
/// Opens the file or address with the program of its type, else with the one
/// that opens ".htm" files, the file handed over as one word. The shell's
/// result (above 32 when opened) while no ".htm" program is registered, or
/// when the name holds a double quote; otherwise `WinExec`'s.
HINSTANCE qorOpenInShell(const char* file, int show);

/// Collapses or expands the item and, depth first, every item below it.
void qorTreeExpandAll(CTreeCtrl* tree, HTREEITEM item, bool collapse);

/// A hand cursor for links, the caller's to destroy: a copy of the system's.
HCURSOR qorHandCursor();

/// A text fit for one line of a control: control characters (tabs, line
/// ends) become blanks.
void qorCleanDisplayText(std::string& text);
