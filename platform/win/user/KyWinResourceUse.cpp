// KyWinResourceUse.cpp - counts of the process's live window-system objects
// and the debugger's output, as developers' probes read them.
#include <string>
#include <utility>

#include "KyWinGdi.h"
#include "KyWinUser.h"
#include "KyWinUserInternal.h"

namespace {

std::string& debugOutput()
{
  static std::string text;
  return text;
}

} // namespace

HANDLE GetCurrentProcess()
{
  return reinterpret_cast<HANDLE>(-1);
}

DWORD GetGuiResources(HANDLE, DWORD kind)
{
  if (kind == GR_GDIOBJECTS)
    return kyGdiLiveObjectCount();
  if (kind == GR_USEROBJECTS)
    return static_cast<DWORD>(kyWinUser().windows.size() + kyWinLiveMenuCount());
  return 0;
}

void OutputDebugStringA(const char* text)
{
  if (text)
    debugOutput() += text;
}

std::string kyWinTakeDebugOutput()
{
  return std::exchange(debugOutput(), {});
}
