// KymoUiCommands.cpp - "ui" lines: actions of the scripted user, and dialogs
// of resource modules run modally and answered by the lines that follow.
#include "KymoUiCommands.h"

#include <cctype>

#include "KyRxHost.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "KymoShell.h"

namespace {

bool isUi(const std::string& word)
{
  return word.size() == 2 && std::tolower(static_cast<unsigned char>(word[0])) == 'u' &&
         std::tolower(static_cast<unsigned char>(word[1])) == 'i';
}

/// The rest of the line's answers: the action, then what it acts on.
KyWinAction restOfLine(KymoCommandLine& commandLine)
{
  KyWinAction words;
  while (commandLine.hasPendingAnswer())
    if (auto word = commandLine.answer(words.empty() ? "\nAction: " : "\nValue: "))
      words.push_back(*word);
  return words;
}

/// A dialog of its own: OK and Cancel end it; everything else is the controls' own doing.
INT_PTR CALLBACK previewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
  if (message == WM_INITDIALOG)
    return TRUE;
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

bool openDialog(const KyWinAction& words, KymoCommandLine& commandLine)
{
  if (words.size() < 3) {
    kyutPrintf("\nui: usage: ui open MODULE TEMPLATE-ID");
    return false;
  }
  HINSTANCE module = kyWinResourceModule(words[1].c_str());
  if (!module) {
    kyutPrintf("\nui: no resource module %s", words[1].c_str());
    return false;
  }
  int id = 0;
  try {
    id = std::stoi(words[2]);
  } catch (const std::exception&) {
    id = 0;
  }
  if (id <= 0 || id > 0xffff) {
    kyutPrintf("\nui: a template id is a number from 1 to 65535: %s", words[2].c_str());
    return false;
  }
  KyWinDriver& driver = KyWinDriver::instance();
  // While the dialog runs, the script's next "ui" lines answer it.
  driver.setSource([&commandLine]() -> std::optional<KyWinAction> {
    const auto next = commandLine.peek();
    if (!next || !isUi(*next))
      return std::nullopt;
    commandLine.answer("\nCommand: ");
    return restOfLine(commandLine);
  });
  const int failures = driver.failures();
  kyutPrintf("\n");
  const INT_PTR result = DialogBoxParam(module, MAKEINTRESOURCE(id), nullptr, previewProc, 0);
  driver.setSource(nullptr);
  if (result == -1)
    return false;
  kyutPrintf("\nui: dialog %d ended with %d", id, static_cast<int>(result));
  return !driver.strict() || driver.failures() == failures;
}

/// The "ui" lines are the scripted user's actions, read from the command line as they are.
bool ui()
{
  KymoCommandLine* source = kymoCommandLine();
  if (!source) {
    kyutPrintf("\nui: no command line");
    return false;
  }
  KymoCommandLine& commandLine = *source;
  const KyWinAction words = restOfLine(commandLine);
  if (words.empty()) {
    kyutPrintf("\nui: an action is missing");
    return false;
  }
  if (words[0] == "open")
    return openDialog(words, commandLine);
  std::string output, error;
  KyWinDriver& driver = KyWinDriver::instance();
  if (!driver.perform(words, output, error)) {
    kyutPrintf("\nui: %s", error.c_str());
    return false;
  }
  if (!output.empty())
    kyutPrintf("\n%s", output.c_str());
  return true;
}

} // namespace

void addUiCommands(KymoShell& shell)
{
  // A person at the command line gets told, not stopped, when a dialog goes unanswered.
  KyWinDriver::instance().setStrict(false);
  shell.addCommand("UI", ui);
}
