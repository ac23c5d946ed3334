// QorMassElemOpsCommand.h - QorMassElemConvert, QorMassElemTrim and
// QorMassElemBoolean: mass elements from solids, cut by planes and combined
// with other objects, each taking the shape recognised in its result.
#pragma once

/// Registers the commands in the mass-element command group.
void qorAddMassElemOpsCommands();
