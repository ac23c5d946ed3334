// main.cpp - kymo, the host program: "kymo" reads commands from standard
// input, "kymo -s FILE.scr" from a script; the exit code tells whether every
// command of a script succeeded.
#include <cstring>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "KymoShell.h"

int main(int argc, char** argv)
{
  const char* script = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-s") == 0 && i + 1 < argc) {
      script = argv[++i];
    } else {
      std::cerr << "usage: kymo [-s FILE.scr]\n";
      return 2;
    }
  }
  KymoShell shell;
  if (!script) {
    KymoCommandLine commandLine(std::cin, !isatty(STDIN_FILENO));
    return shell.run(commandLine) ? 0 : 1;
  }
  std::ifstream file(script);
  if (!file) {
    std::cerr << "kymo: cannot open script " << script << '\n';
    return 2;
  }
  KymoCommandLine commandLine(file, true);
  return shell.run(commandLine) ? 0 : 1;
}
