// QorProfileDefCommand.h - the profile definition commands at the command
// line: QorProfileDefAdd, QorProfileDefDraw, QorProfileDefList and QorProfileDefEdit.
#pragma once
#include <memory>
#include <string>

class KyDbObjectId;
class QorDbProfileDefEditor;
class QorGeProfile;

/// A counter-clockwise profile of the picked entity's outline; a circle
/// keeps its arcs. Null (reported) when nothing usable was picked.
std::unique_ptr<QorGeProfile> qorPickProfileOutline(const char* prompt);

/// Asks for a profile definition by name and the object at the edit point,
/// and makes the editor that lays the definition out there; null (the
/// refusal said) when an answer doesn't serve.
std::unique_ptr<QorDbProfileDefEditor> qorAskProfileDefEditor(KyDbObjectId& objectId,
                                                              std::string& name);

void qorAddProfileDefCommands();
void qorRemoveProfileDefCommands();
/// Registers QorProfileDefEdit in the group.
void qorAddProfileDefEditCommand(const char* group);
