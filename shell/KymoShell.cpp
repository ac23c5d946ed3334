// KymoShell.cpp - the command loop and the host's own commands.
#include "KymoShell.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "KyApDocManager.h"
#include "KyEdCommandStack.h"
#include "KyEdContextMenu.h"
#include "KyEdInput.h"
#include "KyEdLisp.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "KymoAuditCommands.h"
#include "KymoCurveEditCommands.h"
#include "KymoDrawingCommands.h"
#include "KymoEntityCommands.h"
#include "KymoExchangeCommands.h"
#include "KymoFilletCommands.h"
#include "KymoGraphicsCommands.h"
#include "KymoHelp.h"
#include "KymoModelCommands.h"
#include "KymoModifyCommands.h"
#include "KymoModules.h"
#include "KymoPaletteCommands.h"
#include "KymoPrompts.h"
#include "KymoPropertyCommands.h"
#include "KymoUiCommands.h"

namespace {

constexpr const char* kGroup = "KYMO";
KymoCommandLine* gCommandLine = nullptr;

bool appload()
{
  const auto name = kymoAskText("Application name: ");
  if (!name || name->empty())
    return false;
  if (!kyrxDynamicLinker()->loadApp(*name, KyRx::kOnLoadRequest, true, true)) {
    kyutPrintf("\nUnable to load %s.", name->c_str());
    return false;
  }
  // A drawing opened before the module keeps the module's objects as proxies.
  kymoReviveDrawings();
  return true;
}

bool unload()
{
  const auto name = kymoAskText("Application name: ");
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
  addCommand("HELP", kymoHelp, KyEd::kTransparent);
  kymoRegisterCommandHelp();
  addDrawingCommands(*this);
  addEntityCommands(*this);
  addModelCommands(*this);
  addCurveEditCommands(*this);
  addFilletCommands(*this);
  addModifyCommands(*this);
  addPropertyCommands(*this);
  addGraphicsCommands(*this);
  addExchangeCommands(*this);
  addAuditCommands(*this);
  addUiCommands(*this);
  addPaletteCommands(*this);
  addCommand("QUIT", [this] {
    mQuit = kymoMayQuit();
    return mQuit;
  });
}

KymoShell::~KymoShell()
{
  kyedRegCmds()->removeGroup(kGroup);
}

void KymoShell::addCommand(const std::string& name, Command command, int flags)
{
  // On the stack for lookups and for modules; the shell runs its own form,
  // which tells whether the command failed.
  kyedRegCmds()->addCommand(kGroup, name.c_str(), name.c_str(), flags, [command] { command(); });
  mCommands[kyedRegCmds()->lookupGlobalCmd(name)->globalName] = std::move(command);
}

bool KymoShell::execute(const std::string& name)
{
  // A pick with no command running; only the whole word "pick" is one.
  if (name.starts_with('#') || (name.size() == 4 && kymoIsWord(name, "PICK")))
    return kymoPickFirst(name);
  // A right-click with no command running: its item follows on the line.
  if (kymoIsWord(name, "RIGHTCLICK") && name.size() == 10) {
    std::string item;
    if (kyedInputSource() && kyedInputSource()->hasPendingAnswer())
      kyedGetString(1, "\nMenu item: ", item);
    return kyedRightClick(item) == kKyEdNormal;
  }
  // The scripted user's hand on the windows, as a pick is: no command runs,
  // so a pane clicked finds its drawing idle.
  if (kymoIsWord(name, "UI") && name.size() == 2)
    return mCommands.at("UI")();
  // Anything else runs: the command line no longer waits.
  kyDocManagerPtr()->setQuiescent(false);
  if (name == "?")
    return execute("HELP");
  if (name.starts_with('(')) {
    const KyEdLispResult result = kyedEvaluateLisp(name);
    kyutPrintf(result.ok ? "\n%s" : "\n; error: %s", result.text.c_str());
    return result.ok;
  }
  const KyEdCommand* command = kyedRegCmds()->lookupCmd(name);
  // A system variable's name asks for its new value, as SETVAR does.
  resbuf variable{};
  if (!command && kyedGetVar(name.c_str(), &variable) == kKyEdNormal) {
    if (variable.restype == RTSTR)
      kyutDelString(variable.resval.rstring);
    return kymoSetVariable(name);
  }
  if (!command) {
    std::string shown = name;
    std::ranges::transform(shown, shown.begin(), [](unsigned char c) { return std::toupper(c); });
    kyutPrintf("\nUnknown command \"%s\".", shown.c_str());
    if (const char* module = kymoModuleOfCommand(name))
      kyutPrintf(" It is a command of %s: APPLOAD %s adds it.", module, module);
    return false;
  }
  // A command works on the current document, locked for writing while it runs;
  // the document manager's reactors may refuse it.
  KyApDocManager* manager = kyDocManagerPtr();
  KyApDocument* doc = command->flags & KyEd::kSession ? nullptr : manager->curDocument();
  if (doc && manager->lockDocument(doc, KyAp::kWrite, command->globalName.c_str(),
                                   command->localName.c_str()) != Kymo::eOk) {
    kyutPrintf("\nThe command %s was refused.", command->globalName.c_str());
    return false;
  }
  const auto own = mCommands.find(command->globalName);
  KyEdCommandEnd end = KyEdCommandEnd::kEnded;
  if (own != mCommands.end() && command->group == kGroup)
    end = kyedRegCmds()->run(*command, own->second);
  else // a module's command is one undo group, as the host's own commands are
    kymoInUndoGroup(
        doc,
        [&] {
          end = kyedRegCmds()->run(*command);
          return true;
        },
        command->globalName);
  if (doc && manager->contains(doc))
    manager->unlockDocument(doc);
  return end == KyEdCommandEnd::kEnded;
}

bool KymoShell::run(KymoCommandLine& commandLine)
{
  KymoCommandLine* outer = std::exchange(gCommandLine, &commandLine);
  KyEdInputSource* source = kyedSetInputSource(&commandLine);
  bool allSucceeded = true;
  KyApDocManager* manager = kyDocManagerPtr();
  std::string last;
  while (!mQuit) {
    manager->setQuiescent(true);
    const auto name = commandLine.answer("\nCommand: ");
    if (!name)
      break;
    // Enter repeats the last command (the end of the input's Enter does not);
    // a cancel lets go of the pick-first selection.
    if (name->empty() && (last.empty() || commandLine.inputEnded()))
      continue;
    if (kyedIsCancelAnswer(*name)) {
      kyedSSSetFirst(nullptr, nullptr);
      continue;
    }
    const std::string command = name->empty() ? last : *name;
    if (name->empty()) // shown as if typed
      kyutPrintf("%s", command.c_str());
    if (kyedRegCmds()->lookupCmd(command))
      last = command;
    allSucceeded = execute(command) && allSucceeded;
  }
  if (!mQuit)
    kymoWarnUnsaved();
  kyedSetInputSource(source);
  gCommandLine = outer;
  // The drawing goes before the modules: its objects' code lives in them.
  kyrxDynamicLinker()->preQuit();
  kymoCloseDrawings();
  kyrxDynamicLinker()->unloadAll();
  kyutPrintf("\n");
  return allSucceeded && !commandLine.failed();
}

KymoCommandLine* kymoCommandLine()
{
  return gCommandLine;
}

bool kymoHasPendingAnswer()
{
  return gCommandLine && gCommandLine->hasPendingAnswer();
}

namespace {
std::string& scriptFolder()
{
  static std::string folder;
  return folder;
}
} // namespace

void kymoSetScriptFolder(const std::string& folder)
{
  scriptFolder() = folder;
}

const std::string& kymoScriptFolder()
{
  return scriptFolder();
}

int kymoRunScript(std::istream& input, bool echo, bool stopAtRefusal)
{
  KymoShell shell;
  KymoCommandLine commandLine(input, echo, stopAtRefusal);
  return shell.run(commandLine) ? 0 : 1;
}
