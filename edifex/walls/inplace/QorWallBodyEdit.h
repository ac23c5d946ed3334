// QorWallBodyEdit.h - "QorWallBodyEdit": the in-place edit of a wall's body
// modifiers, each shown as a mass element the user reshapes.
#pragma once

/// Picks a wall with body modifiers and begins the edit of their solids.
void qorWallBodyEditCommand();
