// QorToolMenuItems.h - entries a tool adds to the tool palette's context
// menus, each with a command id the menu does not use yet.
#pragma once
#include "KyWinUserTypes.h"

/// The first id at or above `start` that no entry of the menu or of its
/// submenus uses; false for a null menu.
bool qorFreeMenuCommandId(HMENU menu, UINT start, UINT& id);
/// Inserts the text with a free id of `searchMenu` in [first, last] into
/// `targetMenu`, before its first separator (else at its end); false, and
/// nothing inserted, when no id of the range is free.
bool qorInsertMenuItem(HMENU searchMenu, HMENU targetMenu, const char* text, UINT first, UINT last,
                       UINT& id);
