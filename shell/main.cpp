// main.cpp - kymo, the host program: "kymo" reads commands from standard
// input, "kymo -s FILE.scr" from a script; "kymo FILE.qdf" or "kymo open FILE"
// starts on that drawing, "kymo new FILE" on a new one saved there;
// "--settings DIR" keeps the user's settings in DIR as QOR_REGISTRY_DIR does.
// The exit code tells whether every command of a script succeeded; a script
// stops at its first refused answer.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "KymoDrawingCommands.h"
#include "KymoShell.h"

int main(int argc, char** argv)
{
  const char* script = nullptr;
  const char* drawing = nullptr;
  bool newDrawing = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-s") == 0 && i + 1 < argc) {
      script = argv[++i];
    } else if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc && *argv[i + 1]) {
      // Before anything reads a setting; modules and programs started from
      // here take the same folder.
      setenv("QOR_REGISTRY_DIR", argv[++i], 1);
    } else if ((std::strcmp(argv[i], "new") == 0 || std::strcmp(argv[i], "open") == 0) &&
               i + 1 < argc && !drawing) {
      newDrawing = argv[i][0] == 'n';
      drawing = argv[++i];
    } else if (argv[i][0] != '-' && !drawing) {
      drawing = argv[i];
    } else {
      std::cerr << "usage: kymo [FILE.qdf | new FILE | open FILE] [-s FILE.scr] "
                   "[--settings DIR]\n";
      return 2;
    }
  }
  // A folder opens as a stream but reads as nothing: it would pass for an empty script.
  std::error_code error;
  if (script && std::filesystem::is_directory(script, error)) {
    std::cerr << "kymo: cannot open script " << script << ": it is a folder\n";
    return 2;
  }
  std::ifstream file;
  if (script) {
    file.open(script, std::ios::binary);
    if (!file) {
      std::cerr << "kymo: cannot open script " << script << '\n';
      return 2;
    }
  }
  if (drawing && newDrawing)
    kymoNewDrawing(drawing);
  else if (drawing && !kymoOpenDrawing(drawing))
    return 1;
  if (script) {
    kymoSetScriptFolder(std::filesystem::absolute(script, error).parent_path().string());
    return kymoRunScript(file, true, true);
  }
  return kymoRunScript(std::cin, !isatty(STDIN_FILENO), false);
}
