// QorWallAdd.h - the commands that draw new walls with the wall creation
// prompt, and the template wall that new walls start from.
#pragma once
class KyDbDatabase;
class QorDbWall;

/// Readies a wall never added to the drawing that new walls copy: owned by
/// its current space, the drawing's object and host defaults, straight
/// along X for twice its height, on the layer of its layer key, its graph
/// line on the baseline when the drawing puts it there.
void qorPrepareWallTemplate(QorDbWall& wall, KyDbDatabase* database);

/// "QorWallAdd": walls drawn with their settings on the property palette.
void qorWallAddCommand();
/// "-QorWallAdd": the same at the command line only.
void qorWallAddCommandLine();
/// "QorWallAddSelected": new walls with the settings of a wall picked first.
void qorWallAddSelectedCommand();
