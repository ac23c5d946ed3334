// QorCommandSending.h - running a host command at once, or queueing command
// text for the current document.
#pragma once
#include <initializer_list>
#include <string>

class KyApDocument;

/// Runs the command now through the host's synchronous command call; nothing
/// for a null text.
void qorRunCommand(const char* command);
/// Runs the command and its answers, one after another, in one call: the
/// host here keeps no command waiting for input between calls.
void qorRunCommand(std::initializer_list<const char*> tokens);
/// Queues the command with a line end for the current document, echoed, the
/// document not activated; `flag` is passed on to the host unchanged. Nothing
/// for an empty text; a refusal of the host is traced.
void qorSendStringToExecute(const std::string& command, bool flag);
/// The same, with `activate` deciding whether the document is made active.
void qorSendCommandString(const std::string& command, bool activate);
/// Two Escapes to the command line: `send` cancels the running command at
/// once, otherwise the Escapes wait for its next prompt.
void qorCancelCommand(bool send);
/// False: the host doesn't repeat a command on an empty Enter.
bool qorIsCommandRepeated(const KyApDocument* document);
