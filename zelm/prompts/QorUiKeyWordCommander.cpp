// QorUiKeyWordCommander.cpp - the keyword loop of one level.
#include "QorUiKeyWordCommander.h"

#include <memory>

#include "QorTazmirApp.h"
#include "QorUiPrBase.h"

// Runs one level of command-line keywords: the prompt text is built from the keyword array, the
// answer is turned into an index, and dispatch() calls the handler at that index, whose result
// decides whether to ask again. The constructor only stores its arguments, and run() uses the
// keyword array without a null check.
QorUiKeyWordCommander::QorUiKeyWordCommander(const std::string& prompt, QorKeywordArray* keywords,
                                             const std::string& defaultKeyword,
                                             const std::vector<QorKWCFunctor*>& handlers,
                                             bool allowNone)
    : mHandlers(handlers), mKeywords(keywords), mPrompt(prompt), mDefault(defaultKeyword),
      mAllowNone(allowNone)
{
}

int QorUiKeyWordCommander::reset()
{
  mCurrent = -1;
  return mCurrent;
}

int QorUiKeyWordCommander::dispatch()
{
  // Index -1, as after reset(), and an index beyond the handler list both give kNoHandler.
  if (mCurrent < 0 || std::size_t(mCurrent) >= mHandlers.size())
    return QorKWCFunctor::kNoHandler;
  return mHandlers[std::size_t(mCurrent)]->invoke();
}

bool QorUiKeyWordPromptCommander::run()
{
  std::string keywordList, optionList;
  mKeywords->keywordString(keywordList);
  mKeywords->bracketList(optionList);
  const std::string text = mPrompt + " " + optionList + " ";
  std::unique_ptr<QorUiPrKeyWord> prompt =
      mDefault.empty() ? std::make_unique<QorUiPrKeyWord>(text.c_str(), keywordList.c_str())
                       : std::make_unique<QorUiPrKeyWordDef>(text.c_str(), keywordList.c_str(),
                                                             mDefault.c_str(), "");
  prompt->setAllowNone(mAllowNone ? 1 : 0);
  for (;;) {
    if (prompt->acquire() != kQorPromptValue || !prompt->keyword() ||
        !mKeywords->findGlobal(prompt->keyword(), mCurrent))
      return false;
    // Without handlers the first keyword ends the level, and the caller reads it from
    // currentIndex().
    if (mHandlers.empty())
      return true;
    const int result = dispatch();
    // A handler's 0 asks again, 2 and 3 end the level with false, and another value such as 1 ends
    // it with true.
    if (result != QorKWCFunctor::kAskAgain)
      return result != QorKWCFunctor::kEndFailed && result != QorKWCFunctor::kNoHandler;
  }
}

std::string qorKeyWordLevelText(unsigned promptId)
{
  return qorTazmirLoadString(promptId);
}

QorKeywordArray qorKeyWordLevelArray()
{
  return QorKeywordArray(qorTazmirAppName().c_str());
}
