// QorEdifexOpeningCommands.h - QorEdifexDoorAdd, QorEdifexWindowAdd and
// QorEdifexOpeningAdd, the library's own way to put a door, a window or a
// plain opening in a wall until the door and window module brings its own.
#pragma once
void qorAddEdifexOpeningCommands();
void qorRemoveEdifexOpeningCommands();
