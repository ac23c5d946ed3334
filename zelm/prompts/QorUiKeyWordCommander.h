// QorUiKeyWordCommander.h - asks for one keyword of a list and runs the
// action bound to it, again as long as the action asks.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorKeywordArray.h"

/// What one keyword does.
class QorUiKeyWordAction {
public:
  enum Result : int { kAskAgain = 0, kDone = 1, kFailed = 2, kNotHandled = 3 };
  virtual ~QorUiKeyWordAction() = default;
  virtual int execute() = 0;
};

class QorUiKeyWordCommander {
public:
  QorUiKeyWordCommander(QorKeywordArray keywords, std::string message);
  /// The action of the keyword added next (in the keywords' order).
  void addAction(std::unique_ptr<QorUiKeyWordAction> action);
  /// Enter takes this keyword; empty for none.
  void setDefaultKeyword(std::string keyword) { mDefault = std::move(keyword); }
  /// 1: Enter is an answer of its own.
  void setOption(int option) { mOption = option; }
  /// False when the prompt ends otherwise than with a keyword of the list,
  /// or an action failed or did not handle it.
  bool run();
  void reset() { mCurrent = -1; }
  /// The keyword answered last; -1 for none.
  int currentIndex() const { return mCurrent; }

private:
  std::vector<std::unique_ptr<QorUiKeyWordAction>> mActions;
  QorKeywordArray mKeywords;
  std::string mMessage;
  std::string mDefault;
  int mOption = 0;
  int mCurrent = -1;
};
