// QorEdifexSectionCommands.h - the least way from kymo to building section
// and elevation lines and the sections generated from them.
#pragma once

void qorAddEdifexSectionCommands();
void qorRemoveEdifexSectionCommands();
