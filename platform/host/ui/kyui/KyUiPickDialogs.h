// KyUiPickDialogs.h - the host's dialogs that pick a drawing property: colour
// (by index or true colour), lineweight, plot style and hatch pattern. Each
// shows the present value in a box with the usual choices; OK takes what the
// box holds, a value it can't take is refused with a message and the dialog
// stays open.
#pragma once
#include "KyCmColor.h"

/// The id of the box holding the value in every pick dialog.
inline constexpr int KYUI_IDC_PICK_VALUE = 1001;

/// A colour index: 1..255, and 0 (by block) and 256 (by layer) when
/// `allowMetaColor`; `currentLayerColor` is what by layer shows. True on OK.
bool kyedSetColorDialog(int& colorIndex, bool allowMetaColor, int currentLayerColor);
/// As kyedSetColorDialog, a true colour ("red,green,blue") too. `tabs` names
/// the pages offered (1 index, 2 true colour, 4 colour books); the box takes
/// every form either way.
bool kyedSetColorDialogTrueColor(KyCmColor& color, bool allowMetaColor,
                                 const KyCmColor& currentLayerColor, int tabs = 7);
/// A standard lineweight, or (when `includeByBlockByLayer`) by layer or by block.
bool kyedLineWeightDialog(KyDb::LineWeight current, bool includeByBlockByLayer,
                          KyDb::LineWeight& result);
/// A plot style name; "ByLayer" and "ByBlock" when `includeByBlockByLayer`.
/// On OK `newStyle` is a new string (kyutDelString frees it).
bool kyedPlotstyleDialog(const char* current, bool includeByBlockByLayer, char*& newStyle);
/// A hatch pattern name (no spaces, at most 31 characters); `showCustom`
/// offers the custom patterns, of which the host has none. On OK
/// `newPattern` is a new string (kyutDelString frees it).
bool kyedHatchPalletteDialog(const char* current, bool showCustom, char*& newPattern);
