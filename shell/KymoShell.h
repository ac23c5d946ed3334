// KymoShell.h - the host program: runs commands from a command line until
// "quit" or the end of input.
#pragma once
#include <functional>
#include <istream>
#include <map>
#include <string>

#include "KymoCommandLine.h"

/// The host's own commands, on the editor's command stack in the group
/// "KYMO" like any module's, and the loop that runs commands.
class KymoShell {
public:
  /// A command answers false when it failed; it has printed why.
  using Command = std::function<bool()>;

  KymoShell();
  ~KymoShell();
  KymoShell(const KymoShell&) = delete;
  KymoShell& operator=(const KymoShell&) = delete;
  /// Runs commands until "quit" or the end of input; false when a command
  /// failed or was cancelled, or an answer was refused.
  bool run(KymoCommandLine& commandLine);
  /// Adds a command under its global name (local name the same).
  void addCommand(const std::string& name, Command command, int flags = 0);

private:
  bool execute(const std::string& name);
  std::map<std::string, Command> mCommands;
  bool mQuit = false;
};

/// True while the line of the current answer has more answers: a list typed
/// as one line (a palette's values) ends with it. A prompt never asks this:
/// when its line is used up it waits for the next.
bool kymoHasPendingAnswer();
/// The command line the shell runs on now; null outside `KymoShell::run`.
KymoCommandLine* kymoCommandLine();

/// Runs a script (or any input) through a fresh shell on the current drawing,
/// as "kymo -s" does; answers the program's exit code (0 when all succeeded).
/// A script (`stopAtRefusal`) stops at its first refused answer.
int kymoRunScript(std::istream& input, bool echo, bool stopAtRefusal);
/// The folder of the script "kymo -s" runs (empty for none): files a script
/// ships beside itself, named relative, are found there when the current
/// folder lacks them.
void kymoSetScriptFolder(const std::string& folder);
const std::string& kymoScriptFolder();
