// KymoScriptFuzz.cpp - kymo's commands on an arbitrary script: every command
// and answer must end in a result or a message, never a crash or a hang. Runs
// in a folder of its own; a script naming a path with a folder in it is skipped,
// so nothing outside that folder is ever written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "KyApDocManager.h"
#include "KymoCommandLine.h"
#include "KymoDrawingCommands.h"
#include "KymoShell.h"

namespace {

void enterOwnFolder()
{
  static const bool done = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "kymo-fuzz.XXXXXX").string();
    if (!::mkdtemp(folder.data()) || ::chdir(folder.c_str()) != 0)
      std::abort();
    ::setenv("QOR_REGISTRY_DIR", folder.c_str(), 1);
    return true;
  }();
  (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  if (script.find('/') != std::string_view::npos)
    return 0;
  enterOwnFolder();
  kyDocManagerPtr()->closeAll();
  kymoNewDrawing();
  KymoShell shell;
  std::istringstream input{std::string(script)};
  KymoCommandLine commandLine(input, false);
  shell.run(commandLine);
  return 0;
}
