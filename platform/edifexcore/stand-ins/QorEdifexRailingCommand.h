// QorEdifexRailingCommand.h - QorEdifexRailingAdd, the library's own way to
// place a railing until the railing module brings its creation prompt.
#pragma once
void qorAddEdifexRailingCommand();
void qorRemoveEdifexRailingCommand();
