// QorUiPrEntitySetKw.h - a selection that also takes keywords of its own: a
// keyword typed while objects are selected ends the selection and is
// reported in place of it, and "FIlter" lists the classes taken and goes on.
#pragma once
#include <string>

#include "QorUiPrEntity.h"

class QorUiPrEntitySetKw : public QorUiPrEntitySet {
public:
  static constexpr int kAddMode = 97;
  static constexpr int kRemoveMode = 114;

  /// `keywords` as the host takes them: "LOCAL ... _ GLOBAL ...".
  QorUiPrEntitySetKw(const char* addPrompt, const char* removePrompt, const char* keywords);

  std::string keywordString() override { return QorUiPrBase::keywordString(); }
  int setKeywords(const char* keywords) override { return QorUiPrBase::setKeywords(keywords); }
  const char* keyword() override { return QorUiPrBase::keyword(); }
  bool isKeyword(const char* name) override { return QorUiPrBase::isKeyword(name); }
  /// 3 objects selected (or taken from those selected before), 2 a keyword
  /// typed, 1 nothing selected, 0 cancelled or refused.
  int acquire() override;

  int setMode(int mode) { return mMode = mode; }
  int mode() const { return mMode; }
  /// A null text keeps the prompt; either switches to its mode.
  void setAddPrompt(const char* text);
  void setRemovePrompt(const char* text);
  bool isAddMode() const { return mMode == kAddMode; }
  bool isRemoveMode() const { return mMode == kRemoveMode; }
  /// The prompt of the mode; the message for any other mode.
  std::string modePrompt(int mode);
  /// 0, or the status of setting the message for any other mode.
  int setModePrompt(const char* text, int mode);
  bool usedImpliedSelection() const { return mUsedImplied; }

  /// Appends "LOCAL _ GLOBAL" to the keywords: 3 when they have no global part.
  int mergeKeywords(const std::string& extra);
  /// The host's callback while this prompt selects (for one selection at a time).
  static resbuf* keywordCallback(const char* keyword);

private:
  bool mKeywordEntered = false;
  int mMode = kAddMode;
  std::string mAddPrompt, mRemovePrompt;
  bool mUsedImplied = false;
};
