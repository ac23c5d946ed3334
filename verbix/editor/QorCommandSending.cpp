// QorCommandSending.cpp - commands run now or queued for the current document.
#include "QorCommandSending.h"

#include <vector>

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
  if (command)
    qorRunCommand({command});
}

void qorRunCommand(std::initializer_list<const char*> tokens)
{
  std::vector<resbuf> list(tokens.size());
  std::size_t used = 0;
  for (const char* token : tokens) {
    if (!token)
      continue;
    list[used].restype = RTSTR;
    list[used].resval.rstring = const_cast<char*>(token);
    if (used > 0)
      list[used - 1].rbnext = &list[used];
    ++used;
  }
  if (used > 0)
    kyedCmd(list.data());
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
