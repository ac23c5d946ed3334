// QorMassElemStyleCommand.h - QorMassElemStyle: a named mass-element style,
// made from the standard one when missing, its plan hatch switched on or off
// and given to picked mass elements.
#pragma once

/// Registers the command in the mass-element command group.
void qorAddMassElemStyleCommand();
