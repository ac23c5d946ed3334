// KymoShell.h - the host program: runs commands from a command line until
// "quit" or the end of input.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "KymoCommandLine.h"

/// The built-in commands of the host and the loop that runs them.
class KymoShell {
public:
  /// A command answers false when it failed; it has printed why.
  using Command = std::function<bool(KymoCommandLine&)>;

  KymoShell();
  /// Runs commands until "quit" or the end of input; false when any command failed.
  bool run(KymoCommandLine& commandLine);
  /// Adds or replaces a command (names compare without regard to case).
  void addCommand(const std::string& name, Command command);

private:
  bool execute(const std::string& name, KymoCommandLine& commandLine);
  std::map<std::string, Command> mCommands;
  bool mQuit = false;
};
