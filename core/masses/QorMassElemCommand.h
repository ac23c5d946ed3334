// QorMassElemCommand.h - QorMassElemAdd: places a mass element of one of
// the shapes of width, depth and height at a point, sized at the prompts;
// QorMassElemProfileEdit: edits an extrusion's or revolution's profile in place.
#pragma once

void qorAddMassElemCommand();
void qorRemoveMassElemCommand();
