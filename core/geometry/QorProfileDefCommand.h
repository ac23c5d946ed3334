// QorProfileDefCommand.h - the profile definition commands at the command
// line: QorProfileDefAdd, QorProfileDefDraw, QorProfileDefList and QorProfileDefEdit.
#pragma once
#include <memory>

class QorGeProfile;

/// A counter-clockwise profile of the picked entity's outline; a circle
/// keeps its arcs. Null (reported) when nothing usable was picked.
std::unique_ptr<QorGeProfile> qorPickProfileOutline(const char* prompt);

void qorAddProfileDefCommands();
void qorRemoveProfileDefCommands();
/// Registers QorProfileDefEdit in the group.
void qorAddProfileDefEditCommand(const char* group);
