// QorUiHelp.cpp - help from the owning application's help files.
#include "QorUiHelp.h"

#include <cstdio>
#include <string>

#include "KyUiHostWindows.h"
#include "KyWinShell.h"
#include "QorAppKpx.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"

namespace {

constexpr unsigned kHelpNoHelpFileText = 23591;

// Null when the host has no frame window; the help window then opens without an owner.
HWND hostMainWindow()
{
  CFrameWnd* frame = kyedGetKymoFrame();
  return frame ? frame->m_hWnd : nullptr;
}

} // namespace

bool qorShowApplicationHelp(QorAppKpx* application, unsigned topic)
{
  if (!application)
    return false;
  std::string helpFile, contextFile;
  application->getHelpFiles(helpFile, contextFile);
  if (!helpFile.empty()) {
    HtmlHelpA(hostMainWindow(), helpFile.c_str(), HH_HELP_CONTEXT, topic);
    return true;
  }
  const std::string format = qorPanelsText(kHelpNoHelpFileText);
  char text[512];
  // The buffer holds 511 characters and the terminator; a longer text is cut there.
  std::snprintf(text, sizeof text, format.c_str(), application->appName().c_str());
  qorShowWarning(text);
  return false;
}

bool qorShowControlHelp(QorAppKpx* application, const HELPINFO* info)
{
  if (!application || !info)
    return false;
  std::string helpFile, contextFile;
  application->getHelpFiles(helpFile, contextFile);
  // Unlike the topic help above, a missing file brings no warning: false lets the caller open its
  // own topic, as QorUiPpObject::showContextHelp does.
  if (contextFile.empty())
    return false;
  // The control's id serves as the context number, so the help file must map its topics by control
  // id.
  HtmlHelpA(hostMainWindow(), contextFile.c_str(), HH_HELP_CONTEXT,
            static_cast<DWORD_PTR>(info->iCtrlId));
  return true;
}
