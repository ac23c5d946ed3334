// QorEdifexStairCommand.h - QorEdifexStairAdd, the library's own way to
// place a stair until the stair module brings its creation prompt.
#pragma once
void qorAddEdifexStairCommand();
void qorRemoveEdifexStairCommand();
