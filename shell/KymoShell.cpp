// KymoShell.cpp - the command loop and the host's own commands.
#include "KymoShell.h"

#include <algorithm>
#include <cctype>

#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "KymoAuditCommands.h"
#include "KymoDrawingCommands.h"
#include "KymoEntityCommands.h"
#include "KymoExchangeCommands.h"
#include "KymoGraphicsCommands.h"
#include "KymoModelCommands.h"
#include "KymoPropertyCommands.h"
#include "KymoUiCommands.h"

namespace {

std::string upper(std::string text)
{
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

bool appload(KymoCommandLine& commandLine)
{
  const auto name = commandLine.prompt("Application name: ");
  if (!name || name->empty())
    return false;
  if (!kyrxDynamicLinker()->loadApp(*name, KyRx::kOnLoadRequest, true, true)) {
    kyutPrintf("\nUnable to load %s.", name->c_str());
    return false;
  }
  return true;
}

bool unload(KymoCommandLine& commandLine)
{
  const auto name = commandLine.prompt("Application name: ");
  if (!name || name->empty())
    return false;
  if (!kyrxDynamicLinker()->isAppLoaded(*name)) {
    kyutPrintf("\n%s is not loaded.", name->c_str());
    return false;
  }
  if (!kyrxDynamicLinker()->unloadApp(*name, false)) {
    kyutPrintf("\nUnable to unload %s.", name->c_str());
    return false;
  }
  kyutPrintf("\n%s unloaded.", name->c_str());
  return true;
}

} // namespace

KymoShell::KymoShell()
{
  addCommand("APPLOAD", appload);
  addCommand("UNLOAD", unload);
  addDrawingCommands(*this);
  addEntityCommands(*this);
  addModelCommands(*this);
  addPropertyCommands(*this);
  addGraphicsCommands(*this);
  addExchangeCommands(*this);
  addAuditCommands(*this);
  addUiCommands(*this);
  addCommand("QUIT", [this](KymoCommandLine&) {
    mQuit = true;
    return true;
  });
}

void KymoShell::addCommand(const std::string& name, Command command)
{
  mCommands[upper(name)] = std::move(command);
}

bool KymoShell::execute(const std::string& name, KymoCommandLine& commandLine)
{
  auto it = mCommands.find(upper(name));
  if (it == mCommands.end()) {
    kyutPrintf("\nUnknown command \"%s\".", upper(name).c_str());
    return false;
  }
  return it->second(commandLine);
}

bool KymoShell::run(KymoCommandLine& commandLine)
{
  bool allSucceeded = true;
  while (!mQuit) {
    const auto name = commandLine.prompt("Command: ");
    if (!name)
      break;
    if (name->empty())
      continue;
    allSucceeded = execute(*name, commandLine) && allSucceeded;
  }
  kyrxDynamicLinker()->unloadAll();
  kyutPrintf("\n");
  return allSucceeded;
}
