// QorUiPrEntitySetKw.cpp - the selection with keywords: the host's keyword
// callback carries no context, so the selecting prompt is kept in one
// pointer for the length of its selection.
#include "QorUiPrEntitySetKw.h"

#include "KyResBuf.h"
#include "QorNumberText.h"
#include "QorTextUtils.h"

namespace {

// Runs an object selection that a typed keyword can end. acquire() first tries the objects
// selected beforehand; failing that it sets filter and options, adds the filter keyword to the
// prompt's own and starts the selection with keywordCallback(). The callback finds its prompt
// through the static pointer and leaves the keyword in it, and acquire() looks at that before it
// judges the selection's result.
constexpr const char* kFilterKeywords = "FIlter _ FIlter";
constexpr const char* kFilterKeyword = "FIlter";

QorUiPrEntitySetKw*& activePrompt()
{
  static QorUiPrEntitySetKw* prompt = nullptr;
  return prompt;
}

/// "\n%s: " of the text; empty (the selection's own) for an empty text.
std::string kwSelectionPrompt(const std::string& text)
{
  return text.empty() ? std::string() : "\n" + text + ": ";
}

/// The prompt is the active one for one selection.
class KeywordPromptScope {
public:
  explicit KeywordPromptScope(QorUiPrEntitySetKw* prompt) { activePrompt() = prompt; }
  ~KeywordPromptScope() { activePrompt() = nullptr; }
  KeywordPromptScope(const KeywordPromptScope&) = delete;
  KeywordPromptScope& operator=(const KeywordPromptScope&) = delete;
};

} // namespace

QorUiPrEntitySetKw::QorUiPrEntitySetKw(const char* addPrompt, const char* removePrompt,
                                       const char* keywords)
    : QorUiPrEntitySet(addPrompt ? addPrompt : ""), mAddPrompt(addPrompt ? addPrompt : ""),
      mRemovePrompt(removePrompt ? removePrompt : "")
{
  QorUiPrEntitySetKw::setKeywords(keywords);
}

void QorUiPrEntitySetKw::setAddPrompt(const char* text)
{
  if (text)
    mAddPrompt = text;
  mMode = kAddMode;
}

void QorUiPrEntitySetKw::setRemovePrompt(const char* text)
{
  if (text)
    mRemovePrompt = text;
  mMode = kRemoveMode;
}

std::string QorUiPrEntitySetKw::modePrompt(int mode)
{
  if (mode == kAddMode)
    return mAddPrompt;
  if (mode == kRemoveMode)
    return mRemovePrompt;
  return displayPrompt();
}

int QorUiPrEntitySetKw::setModePrompt(const char* text, int mode)
{
  // A null text empties the prompt here, while setAddPrompt() and setRemovePrompt() keep the old
  // one. The current mode does not change.
  if (mode == kAddMode || mode == kRemoveMode) {
    (mode == kAddMode ? mAddPrompt : mRemovePrompt) = text ? text : "";
    return 0;
  }
  return setMessage(text);
}

// Takes one extra keyword, its local name before the first blank and its global name after the
// last. "Undo _ Undo" with "FIlter _ FIlter" becomes "Undo FIlter _ Undo FIlter".
int QorUiPrEntitySetKw::mergeKeywords(const std::string& extra)
{
  const std::string current = keywordString();
  if (current.empty())
    return setKeywords(extra.c_str());
  const std::string extraLocal = qorTrimBlanks(extra.substr(0, extra.find(' ')));
  const std::string extraGlobal = qorTrimBlanks(extra.substr(extra.rfind(' ') + 1));
  // The first underscore is taken as the separator, so a local keyword must not contain one.
  const std::size_t bar = current.find('_');
  if (bar == std::string::npos)
    return 3;
  const std::string local = qorTrimBlanks(current.substr(0, bar));
  // Skips the underscore and the blank after it; nothing behind them gives an empty global part.
  const std::string global = qorTrimBlanks(bar + 2 < current.size() ? current.substr(bar + 2) : "");
  return setKeywords((local + " " + extraLocal + " _ " + global + " " + extraGlobal).c_str());
}

resbuf* QorUiPrEntitySetKw::keywordCallback(const char* keyword)
{
  QorUiPrEntitySetKw* prompt = activePrompt();
  if (!prompt || !keyword)
    return nullptr;
  // The comparison is exact, upper and lower case included. The filter keyword is not recorded, so
  // acquire() does not report it.
  if (std::string(keyword) == kFilterKeyword) {
    prompt->printFilter();
    return nullptr;
  }
  prompt->mKeywordEntered = true;
  prompt->mKeyword = keyword;
  return kyutBuildList(RTSHORT, -1, 0);
}

int QorUiPrEntitySetKw::acquire()
{
  prepare();
  // Objects taken from the earlier selection end the call here, before any keyword or prompt is
  // set up.
  mUsedImplied = takePickfirst(false);
  if (mUsedImplied)
    return kQorPromptValue;
  KyResBufPtr filter = buildFilter();
  mSelection.setRejectLockedLayers(mRejectLocked != 0);
  mSelection.setOptionC(mOptionC != 0);
  mSelection.setOptionP(mOptionP != 0);
  // Must come before setKeywordCallback(), which is given the merged list.
  mergeKeywords(kFilterKeywords);
  int result = 0;
  {
    const KeywordPromptScope active(this);
    // Clears the mark of an earlier run, which would otherwise turn this selection into a keyword
    // answer.
    mKeywordEntered = false;
    mSelection.setKeywordCallback(keywordString().c_str(), &keywordCallback);
    // Both texts are held in locals because select() gets bare pointers into them.
    const std::string adding = kwSelectionPrompt(mAddPrompt);
    const std::string removing = kwSelectionPrompt(mRemovePrompt);
    result = mSelection.select(adding.empty() ? nullptr : adding.c_str(),
                               removing.empty() ? nullptr : removing.c_str(), filter.get());
  }
  filter.reset();
  if (result == QorKymoSelSet::kOk) {
    mSelection.getObjectIds(mIds);
    mSelection.clear();
  }
  // Tested before the result, so a typed keyword wins whatever the selection returned.
  if (mKeywordEntered)
    return kQorPromptKeyword;
  if (result != QorKymoSelSet::kOk)
    return result == QorKymoSelSet::kEmpty ? kQorPromptNone : kQorPromptFailed;
  // A selection that succeeded but yielded no ids counts as nothing selected.
  return mIds.empty() ? kQorPromptNone : kQorPromptValue;
}
