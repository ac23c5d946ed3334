// QorUiKeyWordCommander.cpp - the keyword loop.
#include "QorUiKeyWordCommander.h"

#include "QorUiPrBase.h"

QorUiKeyWordCommander::QorUiKeyWordCommander(QorKeywordArray keywords, std::string message)
    : mKeywords(std::move(keywords)), mMessage(std::move(message))
{
}

void QorUiKeyWordCommander::addAction(std::unique_ptr<QorUiKeyWordAction> action)
{
  mActions.push_back(std::move(action));
}

bool QorUiKeyWordCommander::run()
{
  std::string keywordList, optionList;
  mKeywords.keywordString(keywordList);
  mKeywords.bracketList(optionList);
  const std::string text = mMessage + " " + optionList + " ";
  std::unique_ptr<QorUiPrKeyWord> prompt =
      mDefault.empty() ? std::make_unique<QorUiPrKeyWord>(text.c_str(), keywordList.c_str())
                       : std::make_unique<QorUiPrKeyWordDef>(text.c_str(), keywordList.c_str(),
                                                             mDefault.c_str(), "");
  prompt->setAllowNone(mOption);
  for (;;) {
    if (prompt->acquire() != kQorPromptValue || !mKeywords.findGlobal(prompt->keyword(), mCurrent))
      return false;
    if (mActions.empty())
      return true;
    const int result = std::size_t(mCurrent) < mActions.size()
                           ? mActions[std::size_t(mCurrent)]->execute()
                           : int(QorUiKeyWordAction::kNotHandled);
    if (result != QorUiKeyWordAction::kAskAgain)
      return result != QorUiKeyWordAction::kFailed && result != QorUiKeyWordAction::kNotHandled;
  }
}
