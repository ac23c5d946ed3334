// QorWallInterference.h - the objects a wall's solid takes into account:
// adding and removing them, and dimensioning walls with their openings.
#pragma once
#include "KyDbObjectId.h"

class QorDbWall;

/// False only when the wall's body and the object's both exist and don't meet.
bool qorObjectTouchesWall(const QorDbWall& wall, KyDbObjectId objectId);

/// "QorWallInterference": Add or Remove until Enter.
void qorWallInterferenceCommand();
/// "QorWallInterferenceAdd": the objects added to the walls' interferences.
void qorWallInterferenceAddCommand();
/// "Remove" of "QorWallInterference".
void qorWallInterferenceRemoveCommand();

/// "QorWallDim": the walls' faces and openings dimensioned along a line.
void qorWallDimCommand();
/// How the wall's current plan display cuts it: the height and whether the
/// faces off the cut are hidden (`hideOffFaces`) and put on the faces (`onFaces`).
void qorGetWallCutPlaneSettings(const QorDbWall& wall, double& cutHeight, bool& hideOffFaces,
                                bool& onFaces);
