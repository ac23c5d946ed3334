// QorSetUpCommand.h - the command that shows and sets the drawing set-up
// variables, "QorQdfUnitsSetup", registered by the object library until the
// command module takes it over.
#pragma once

/// Adds the command to the host's command stack under the library's group.
void qorAddSetUpCommand();
/// Takes the library's group off the command stack again.
void qorRemoveSetUpCommand();
