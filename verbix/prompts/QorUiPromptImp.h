// QorUiPromptImp.h - what every prompt keeps of its question: the message and
// its keywords as menu items, with the keyword string and the display prompt.
#pragma once
#include <string>

#include "QorUiPromptMenu.h"

class QorUiPromptImp {
public:
  virtual ~QorUiPromptImp() = default;

  void setMessage(const char* message) { mMessage = message ? message : ""; }
  const std::string& message() const { return mMessage; }
  /// Replaces the keywords by those of "LOCAL ... _ GLOBAL ..." (without " _ "
  /// each word is its own global word), paired by position, accepted but not listed.
  void setKeywords(const std::string& keywords);
  void clearKeywords();
  const char* keywordString();
  /// The message, with the bracket list of the listed items when there is one.
  const char* displayPrompt();
  /// The index-th global word of the keyword string (empty when none).
  void globalKeyword(std::string& out, int index);
  QorUiPromptMenu& menu() { return mMenu; }

private:
  std::string mMessage;
  std::string mKeywordCache;
  std::string mPromptCache;
  QorUiPromptMenu mMenu;
};
