// KymoModifyCommands.h - the host program's commands that move, turn, mirror,
// scale, offset and stretch what is drawn, each through the object's own
// transform, offset or stretch protocol.
#pragma once
class KymoShell;

/// Adds MOVE (objects, then a base point and a second point, or a
/// displacement), ROTATE (objects, base point, an angle or a Reference),
/// MIRROR (objects, two points of the mirror line, whether to erase the
/// source), SCALE (objects, base point, a factor or a Reference), OFFSET (a
/// distance or Through, then curves and their sides until Enter) and STRETCH
/// (a crossing window: what lies inside moves, what it crosses stretches by
/// its stretch points). Each is one undo step; an object that refuses the
/// change is named and stays as it was.
void addModifyCommands(KymoShell& shell);
