// QorCommandSending.cpp - commands run now or queued for the current document.
#include "QorCommandSending.h"

#include "KyApDocManager.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyResBuf.h"
#include "QorTextUtils.h"

namespace {

void queue(const std::string& command, bool activate)
{
  if (command.empty())
    return;
  KyApDocManager* documents = kyDocManagerPtr();
  const Kymo::ErrorStatus es =
      documents->sendStringToExecute(documents->curDocument(), command + "\n", activate);
  if (es != Kymo::eOk)
    qorTraceErrorStatus(es);
}

} // namespace

void qorRunCommand(const char* command)
{
  if (!command)
    return;
  resbuf text{};
  text.restype = RTSTR;
  text.resval.rstring = const_cast<char*>(command);
  kyedCmd(&text);
}

// The host's wrap-up flag has no counterpart here: queued text always waits
// until the document is quiescent.
void qorSendStringToExecute(const std::string& command, bool)
{
  queue(command, false);
}

void qorSendCommandString(const std::string& command, bool activate)
{
  queue(command, activate);
}

void qorCancelCommand(bool send)
{
  // The second Escape reaches the command prompt, where it does nothing.
  kyedPressEscape(send);
  kyedPressEscape(send);
}

bool qorIsCommandRepeated(const KyApDocument*)
{
  return false;
}
