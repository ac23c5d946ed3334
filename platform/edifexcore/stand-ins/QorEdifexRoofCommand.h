// QorEdifexRoofCommand.h - the least way to place a roof from kymo.
#pragma once

void qorAddEdifexRoofCommand();
void qorRemoveEdifexRoofCommand();
