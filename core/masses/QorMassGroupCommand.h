// QorMassGroupCommand.h - QorMassGroupAdd: a mass group of selected objects,
// each set with its operation; QorSliceAdd: a slice plate placed at a point,
// sized, with the objects it cuts attached.
#pragma once

/// Registers the commands in the mass-element command group.
void qorAddMassGroupCommands();
