// QorMassElemCommand.h - QorMassElemAdd: places a mass element of one of
// the shapes of width, depth and height at a point, sized at the prompts.
#pragma once

void qorAddMassElemCommand();
void qorRemoveMassElemCommand();
