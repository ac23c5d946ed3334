// QorProfileDefCommand.h - the profile definition commands at the command
// line: QorProfileDefAdd, QorProfileDefDraw and QorProfileDefList.
#pragma once

void qorAddProfileDefCommands();
void qorRemoveProfileDefCommands();
