// QorUiPromptShared.cpp - the style-name question of the create and modify
// prompts and their wait beside a modeless dialog.
#include "QorUiPromptShared.h"

#include <cctype>
#include <cstdio>

#include "KyApDocManager.h"
#include "KyRxHost.h"
#include "KyWinDialog.h"
#include "QorEdUtils.h"
#include "QorPanelsApp.h"
#include "QorResourceManager.h"
#include "QorStrObjIdList.h"
#include "QorUiPrBase.h"

namespace {

/// The label as it starts a prompt ("Style").
std::string promptFormOf(std::string label)
{
  // The cast to unsigned char is needed because `toupper` is undefined for negative char values.
  // An empty label has no front to change and passes through.
  if (!label.empty())
    label.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(label.front())));
  return label;
}

/// The label as it stands inside a sentence ("style").
std::string inlineFormOf(std::string label)
{
  if (!label.empty())
    label.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(label.front())));
  return label;
}

// Fills a format that takes two strings, in this order. The first `snprintf` just measures: "%s
// <%s>" with "Style" and "A" gives 9, so 10 characters are reserved for the terminator and the
// last is dropped again. A format that fails to measure comes back unfilled.
std::string formatted(const std::string& format, const std::string& first,
                      const std::string& second)
{
  const int size = std::snprintf(nullptr, 0, format.c_str(), first.c_str(), second.c_str());
  if (size < 0)
    return format;
  std::string out(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), format.c_str(), first.c_str(), second.c_str());
  out.pop_back();
  return out;
}

/// The list keyword of the command module's prompts.
std::string listKeyword()
{
  std::string word;
  QorResourceManager::loadString(word, "QorVerbix40", 11835);
  return word;
}

void printNames(const QorStrObjIdList& styles, const std::string& heading,
                const QorStyleNameTexts& texts)
{
  kyutPrintf(qorPanelsText(texts.listed).c_str(), heading.c_str());
  for (int i = 0; i < styles.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    // An entry without object is listed or left out as the caller's texts say; the modify prompt
    // leaves it out.
    if (styles.getAt(i, name, id) && !(texts.skipNullIds && id.isNull()))
      kyutPrintf("\n  %s", name.c_str());
  }
}

} // namespace

int qorAskStyleName(const QorStrObjIdList& styles, const std::string& label,
                    const std::string& current, const QorStyleNameTexts& texts)
{
  const std::string shown = label.empty() ? qorPanelsText(texts.label) : label;
  const std::string question = formatted(qorPanelsText(23397), promptFormOf(shown), current);
  const std::string keyword = listKeyword();
  QorUiPrString ask(question.c_str(), qorExtendedNames() ? 1 : 0);
  while (ask.acquire() == kQorPromptValue) {
    const std::string typed = ask.value();
    // Without the empty check, a keyword that failed to load would match a plain Enter and print
    // the list instead of taking `current`.
    if (!keyword.empty() && typed == keyword) {
      printNames(styles, inlineFormOf(shown), texts);
      continue;
    }
    int index = -1;
    // Enter gives an empty string, which stands for the offered name. Just the keyword repeats the
    // question; an unknown name ends it with -1.
    if (styles.findName(typed.empty() ? current : typed, index))
      return index;
    kyutPrintf(qorPanelsText(texts.notFound).c_str(), inlineFormOf(shown).c_str(), typed.c_str());
    return -1;
  }
  return -1;
}

void qorWaitBesideDialog(HWND dialog)
{
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (!IsWindow(dialog) || !document)
    return;
  KyWinModalPump pump;
  pump.what = "dialog " + std::to_string(kyWinDialogTemplateId(dialog));
  // The wait goes on while no text is queued for the document, so queued text is what hands
  // control back to the prompt. The lambda holds the bare pointer, so the document must outlive
  // the pump.
  pump.running = [document] { return !document->hasQueuedText(); };
  pump.cancel = [] {};
  pump.dialogKeys = true;
  pump.leaveWhenUnanswered = true;
  kyWinPumpModal(dialog, pump);
}
