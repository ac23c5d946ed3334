// QorModifyPromptInput.h - the answers of a modify prompt beside its dialog:
// first the text the dialog queued at the command line (its buttons' DBOX),
// as the host's command line reads it, then the answers given.
#pragma once
#include <deque>
#include <optional>
#include <string>

#include "QorEdifexModuleTest.h"

class QorModifyPromptInput : public QorPromptTestInput {
public:
  QorModifyPromptInput(std::deque<std::string> answers, KyApDocument* document)
      : QorPromptTestInput(std::move(answers)), mDocument(document)
  {
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    if (!mDocument->hasQueuedText())
      return QorPromptTestInput::answer(prompt);
    asked.push_back(prompt);
    std::string queued = mDocument->takeQueuedText();
    return queued.substr(0, queued.find('\n'));
  }

private:
  KyApDocument* mDocument;
};
