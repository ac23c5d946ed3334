// QorProfileDefCommand.h - the profile definition commands at the command
// line: QorProfileDefAdd, QorProfileDefDraw, QorProfileDefList and QorProfileDefEdit.
#pragma once

void qorAddProfileDefCommands();
void qorRemoveProfileDefCommands();
/// Registers QorProfileDefEdit in the group.
void qorAddProfileDefEditCommand(const char* group);
