// QorPromptMessage.h - the prompts' messages, from the command module's texts.
#pragma once
#include "QorTextUtils.h"
#include "QorVerbixApp.h"

template <class... Args> void qorPromptMessage(unsigned id, const Args&... args)
{
  qorPrintMessage(qorVerbixAppName(), id, args...);
}
