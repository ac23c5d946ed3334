// QorUiPromptImp.cpp - a prompt's message and keywords.
#include "QorUiPromptImp.h"

#include <algorithm>

#include "QorResourceManager.h"
#include "QorVerbixApp.h"

namespace {

/// The next word of a part (to its next blank), taken off the part. Blanks before it are
/// dropped: a list typed with two blanks, or one leading, would otherwise give empty keywords.
std::string takeWord(std::string& part)
{
  part.erase(0, std::min(part.find_first_not_of(' '), part.size()));
  const std::size_t blank = part.find(' ');
  std::string word = part.substr(0, blank);
  part.erase(0, blank == std::string::npos ? part.size() : blank + 1);
  return word;
}

} // namespace

void QorUiPromptImp::setKeywords(const std::string& keywords)
{
  clearKeywords();
  const std::size_t separator = keywords.find(" _ ");
  std::string local = separator == std::string::npos ? keywords : keywords.substr(0, separator);
  std::string global = separator == std::string::npos ? keywords : keywords.substr(separator + 3);
  for (;;) {
    const std::string localWord = takeWord(local);
    const std::string globalWord = takeWord(global);
    if (localWord.empty() || globalWord.empty())
      break;
    mMenu.addItem(localWord.c_str(), globalWord.c_str(), QorUiPromptMenu::kNotListed);
  }
}

void QorUiPromptImp::clearKeywords()
{
  mKeywordCache.clear();
  mMenu.removeAll();
}

const char* QorUiPromptImp::keywordString()
{
  mKeywordCache = mMenu.keywordString();
  return mKeywordCache.c_str();
}

const char* QorUiPromptImp::displayPrompt()
{
  const std::string list = mMenu.bracketList();
  if (list.empty() ||
      !QorResourceManager::formatString(mPromptCache, qorVerbixAppName(), 11809, mMessage, list))
    mPromptCache = mMessage;
  return mPromptCache.c_str();
}

void QorUiPromptImp::globalKeyword(std::string& out, int index)
{
  out.clear();
  const std::string all = keywordString();
  const std::size_t separator = all.find("_ ");
  std::string rest = separator == std::string::npos ? all : all.substr(separator + 2);
  for (int i = 0; index >= 0 && !rest.empty(); ++i) {
    std::string word = takeWord(rest);
    word = word.substr(0, word.find(','));
    if (i == index) {
      out = word;
      return;
    }
  }
}
