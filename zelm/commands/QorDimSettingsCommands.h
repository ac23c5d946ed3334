// QorDimSettingsCommands.h - the commands that switch the drawing's settings
// of dimension groups: points removed at once while selected, point
// markers shown, and points static or following their objects.
#pragma once

void qorCmdDimImmedUpdate();
void qorCmdDimPointMarkers();
void qorCmdDimPointMode();
