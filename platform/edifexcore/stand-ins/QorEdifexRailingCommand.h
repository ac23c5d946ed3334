// QorEdifexRailingCommand.h - QorEdifexRailingProfileEdit, the library's own
// way to edit a railing component's profile in place until the railing
// module brings its profile commands.
#pragma once
void qorAddEdifexRailingCommand();
void qorRemoveEdifexRailingCommand();
