// KymoUiCommands.cpp - "ui" lines: actions of the scripted user, and dialogs
// of resource modules run modally and answered by the lines that follow.
#include "KymoUiCommands.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "KyAfxPropertySheet.h"
#include "KyRxHost.h"
#include "KyUiHostWindows.h"
#include "KyUiOptionsDialog.h"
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

/// The module and template ids of a "ui open" or "ui exchange" line; null with a message when
/// wrong.
HINSTANCE moduleAndTemplates(const KyWinAction& words, std::vector<int>& ids)
{
  if (words.size() < 3) {
    kyutPrintf("\nui: usage: ui %s MODULE TEMPLATE-ID%s", words[0].c_str(),
               words[0] == "open" ? "" : " [TEMPLATE-ID ...]");
    return nullptr;
  }
  HINSTANCE module = kyWinResourceModule(words[1].c_str());
  if (!module) {
    kyutPrintf("\nui: no resource module %s", words[1].c_str());
    return nullptr;
  }
  for (std::size_t i = 2; i < words.size(); ++i) {
    int id = 0;
    try {
      id = std::stoi(words[i]);
    } catch (const std::exception&) {
      id = 0;
    }
    if (id <= 0 || id > 0xffff) {
      kyutPrintf("\nui: a template id is a number from 1 to 65535: %s", words[i].c_str());
      return nullptr;
    }
    ids.push_back(id);
  }
  return module;
}

/// The script's next line as an action when it is a "ui" line (taken then).
std::optional<KyWinAction> nextUiLine(KymoCommandLine& commandLine)
{
  const auto next = commandLine.peek();
  if (!next || !isUi(*next))
    return std::nullopt;
  commandLine.answer("\nCommand: ");
  return restOfLine(commandLine);
}

/// Whoever opens a menu or modal window, a command of a module among them,
/// the "ui" lines that follow answer it.
void answerFromScript(KyWinDriver& driver)
{
  driver.setSource([]() -> std::optional<KyWinAction> {
    KymoCommandLine* commandLine = kymoCommandLine();
    return commandLine ? nextUiLine(*commandLine) : std::nullopt;
  });
}

/// Runs a modal window answered by the script's next "ui" lines; its result,
/// and false in `answered` when strict mode saw a failure meanwhile.
INT_PTR runAnswered(KymoCommandLine& commandLine, const std::function<INT_PTR()>& run,
                    bool& answered)
{
  KyWinDriver& driver = KyWinDriver::instance();
  driver.setSource([&commandLine] { return nextUiLine(commandLine); });
  const int failures = driver.failures();
  kyutPrintf("\n");
  const INT_PTR result = run();
  answerFromScript(driver);
  answered = !driver.strict() || driver.failures() == failures;
  return result;
}

bool openDialog(const KyWinAction& words, KymoCommandLine& commandLine)
{
  std::vector<int> ids;
  HINSTANCE module = moduleAndTemplates(words, ids);
  if (!module)
    return false;
  bool answered = false;
  const INT_PTR result = runAnswered(
      commandLine,
      [&] { return DialogBoxParam(module, MAKEINTRESOURCE(ids[0]), nullptr, previewProc, 0); },
      answered);
  if (result == -1)
    return false;
  kyutPrintf("\nui: dialog %d ended with %d", ids[0], static_cast<int>(result));
  return answered;
}

/// What a class-library dialog or page takes from its template's controls
/// when its data is saved: edits' and combo boxes' texts, check and radio
/// buttons' states and list boxes' choices, by control id.
class KymoExchangedValues {
public:
  explicit KymoExchangedValues(int templateId) : mTemplateId(templateId) {}

  void exchange(CDataExchange* dx)
  {
    // The controls keep what the template gives them until the user saves.
    if (!dx->m_bSaveAndValidate)
      return;
    QorRmDialogTemplate t;
    if (!kyWinLoadDialogTemplate(AfxGetResourceHandle(), mTemplateId, t))
      return;
    for (const QorRmDialogItem& item : t.items) {
      std::string kind = item.className;
      std::transform(kind.begin(), kind.end(), kind.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      const DWORD type = item.style & BS_TYPEMASK;
      const bool checkable = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                             type == BS_RADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE ||
                             type == BS_AUTORADIOBUTTON;
      int state = 0;
      if (item.id <= 0 || item.id == IDOK || item.id == IDCANCEL)
        continue;
      if (kind == "edit") {
        DDX_Text(dx, item.id, mValues[item.id]);
      } else if (kind == "combobox") {
        DDX_CBString(dx, item.id, mValues[item.id]);
      } else if (kind == "listbox") {
        DDX_LBIndex(dx, item.id, state);
        mValues[item.id] = std::to_string(state);
      } else if (kind == "button" && checkable) {
        DDX_Check(dx, item.id, state);
        mValues[item.id] = std::to_string(state);
      }
    }
  }
  void print() const
  {
    for (const auto& [id, value] : mValues)
      kyutPrintf("\nui: %d = %s", id, value.c_str());
  }

private:
  int mTemplateId;
  std::map<int, std::string> mValues;
};

/// A class-library dialog or page of a template that keeps what it exchanged.
template <class Base> class KymoExchanging : public Base {
public:
  explicit KymoExchanging(int templateId) : Base(static_cast<UINT>(templateId)), values(templateId)
  {
  }
  void DoDataExchange(CDataExchange* dx) override { values.exchange(dx); }
  KymoExchangedValues values;
};

/// A class-library dialog (one template) or property sheet (several, a page
/// each) of a resource module, answered by the "ui" lines after it; once
/// ended with OK it says what its data exchange took.
bool exchangeDialog(const KyWinAction& words, KymoCommandLine& commandLine)
{
  std::vector<int> ids;
  if (!moduleAndTemplates(words, ids))
    return false;
  AFX_MANAGE_STATE(kyAfxModuleState(words[1]));
  bool answered = false;
  if (ids.size() == 1) {
    KymoExchanging<CDialog> dialog(ids[0]);
    const INT_PTR result = runAnswered(
        commandLine, [&] { return dialog.DoModal(); }, answered);
    if (result == -1)
      return false;
    kyutPrintf("\nui: dialog %d ended with %d", ids[0], static_cast<int>(result));
    if (result == IDOK)
      dialog.values.print();
    return answered;
  }
  std::vector<std::unique_ptr<KymoExchanging<CPropertyPage>>> pages;
  for (int id : ids)
    pages.push_back(std::make_unique<KymoExchanging<CPropertyPage>>(id));
  CPropertySheet sheet(words[1].c_str());
  for (auto& page : pages)
    sheet.AddPage(page.get());
  const INT_PTR result = runAnswered(
      commandLine, [&] { return sheet.DoModal(); }, answered);
  if (result == -1)
    return false;
  kyutPrintf("\nui: sheet %s ended with %d", words[1].c_str(), static_cast<int>(result));
  if (result == IDOK)
    for (const auto& page : pages)
      page->values.print();
  return answered;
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
  if (words[0] == "exchange")
    return exchangeDialog(words, commandLine);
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

bool kymoUiLinesFollow()
{
  KymoCommandLine* commandLine = kymoCommandLine();
  if (!commandLine || commandLine->hasPendingAnswer())
    return false;
  const auto next = commandLine->peek();
  return next && isUi(*next);
}

INT_PTR kymoRunAnswered(const std::function<INT_PTR()>& run, bool& answered)
{
  KymoCommandLine* commandLine = kymoCommandLine();
  answered = false;
  return commandLine ? runAnswered(*commandLine, run, answered) : IDCANCEL;
}

namespace {

/// OPTIONS opens the host's Options dialog, answered by the "ui" lines after it.
bool options()
{
  KymoCommandLine* source = kymoCommandLine();
  if (!source) {
    kyutPrintf("\nOPTIONS: no command line");
    return false;
  }
  CKyUiOptionsDialog dialog(kyedGetKymoFrame());
  bool answered = false;
  const INT_PTR result = runAnswered(
      *source, [&] { return dialog.DoModal(); }, answered);
  if (result == -1)
    return false;
  kyutPrintf("\nOptions %s", result == IDOK ? "taken" : "cancelled");
  return answered;
}

} // namespace

void addUiCommands(KymoShell& shell)
{
  // A person at the command line gets told, not stopped, when a dialog goes unanswered.
  KyWinDriver::instance().setStrict(false);
  answerFromScript(KyWinDriver::instance());
  shell.addCommand("UI", ui);
  shell.addCommand("OPTIONS", options);
}
