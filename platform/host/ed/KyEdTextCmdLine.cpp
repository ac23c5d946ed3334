// KyEdTextCmdLine.cpp - the host's command-line window.
#include "KyEdTextCmdLine.h"

#include "KyEdInput.h"
#include "KyWinUser.h"

namespace {

constexpr const char* kTextCmdLineClass = "KymoTextCmdLine";

LRESULT CALLBACK textCmdLineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CHAR && wParam == VK_ESCAPE) {
    // The prompt waiting now takes the Escape; the command sees it cancelled.
    kyedPressEscape(false);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

HWND& madeCmdLine()
{
  static HWND made = nullptr;
  return made;
}

} // namespace

HWND kyedGetKymoTextCmdLine()
{
  HWND& made = madeCmdLine();
  if (IsWindow(made))
    return made;
  WNDCLASSEX windowClass;
  if (!GetClassInfoEx(nullptr, kTextCmdLineClass, &windowClass)) {
    windowClass = WNDCLASSEX{};
    windowClass.lpfnWndProc = textCmdLineProc;
    windowClass.lpszClassName = kTextCmdLineClass;
    RegisterClassEx(&windowClass);
  }
  made = CreateWindowEx(0, kTextCmdLineClass, "Command line", 0, 0, 0, 800, 60, nullptr, nullptr,
                        nullptr, nullptr);
  return made;
}

void kyedDispatchCmdLineChars()
{
  HWND window = madeCmdLine();
  if (!IsWindow(window))
    return;
  // A quit posted meanwhile stays queued for the message loop.
  MSG message;
  while (PeekMessage(&message, window, WM_CHAR, WM_CHAR, PM_NOREMOVE) &&
         message.message == WM_CHAR && PeekMessage(&message, window, WM_CHAR, WM_CHAR, PM_REMOVE))
    DispatchMessage(&message);
}
