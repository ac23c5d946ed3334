// QorCeilingGridEditCommands.h - the commands that change ceiling grids in
// place: X and Y lines added and removed, the division mode of an axis, the
// size, the clip boundary and the holes. Each works on every grid of one
// selection, each grid opened, changed and closed in turn; each runs its own
// newer-drawing guard.
#pragma once

class QorGeGridUV;

void qorCeilingGridXAdd();
void qorCeilingGridXRemove();
void qorCeilingGridXMode();
void qorCeilingGridYAdd();
void qorCeilingGridYRemove();
void qorCeilingGridYMode();
void qorCeilingGridDim();
void qorCeilingGridSetBoundary();
void qorCeilingGridAddHole();
void qorCeilingGridRemoveHole();

/// The menus of the front end's "X", "Y" and "CLip" (the clip menu is also
/// "QorCeilingGridClip"): the chosen command, then the menu again, until
/// the answer is none of its keywords.
void qorCeilingGridXMenu();
void qorCeilingGridYMenu();
void qorCeilingGridClipMenu();

/// True, with the refusal said, when `count` lines along the axis would give
/// the grid more nodes than it can hold.
bool qorRefuseCeilingGridLineCount(const QorGeGridUV& uv, int axis, double count);
