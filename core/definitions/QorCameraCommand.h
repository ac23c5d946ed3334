// QorCameraCommand.h - QorCameraAdd: a camera from its eye and target
// points, with a name or the next free one.
#pragma once

void qorAddCameraCommand();
void qorRemoveCameraCommand();
