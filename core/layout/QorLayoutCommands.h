// QorLayoutCommands.h - QorLayoutCurveAdd, which lays nodes out along a
// picked curve, and QorAnchorToCurve, which anchors a building object to a
// picked curve at an offset and justification.
#pragma once

void qorAddLayoutCommands();
void qorRemoveLayoutCommands();
