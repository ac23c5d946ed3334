// QorMassElemOpsCommand.h - QorMassElemConvert, QorMassElemTrim and
// QorMassElemBoolean: mass elements from solids, cut by planes and combined
// with other objects, each taking the shape recognised in its result.
#pragma once
#include <vector>

#include "KyDbObjectId.h"

/// Registers the commands in the mass-element command group.
void qorAddMassElemOpsCommands();
/// The objects the user selects at the prompt; empty when none or cancelled.
std::vector<KyDbObjectId> qorPickObjects(const char* prompt);
