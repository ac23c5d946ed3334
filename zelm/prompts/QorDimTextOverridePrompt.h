// QorDimTextOverridePrompt.h - the text of one dimension of a placed group:
// hidden, hidden with its lines, replaced by a text or a value, underlined,
// with a prefix or suffix, or the override removed. A dimension is picked,
// then keywords are asked until the user finishes; the modeless text dialog
// mirrors the values and answers through the hidden keyword "DBOX".
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "QorDbDimensionGroup.h"
#include "QorDimChains.h"
#include "QorKeywordArray.h"

class QorUiDlgDimTextChange;

class QorDimTextOverridePrompt {
public:
  /// Keyword positions; 8 is the dialog's cancel.
  enum Action : int {
    kDialog = 0,
    kHideText,
    kHideAll,
    kOverrideText,
    kUnderline,
    kPrefix,
    kSuffix,
    kRemoveOverride,
    kCancel
  };
  explicit QorDimTextOverridePrompt(bool showDialog);
  ~QorDimTextOverridePrompt();
  QorDimTextOverridePrompt(const QorDimTextOverridePrompt&) = delete;
  QorDimTextOverridePrompt& operator=(const QorDimTextOverridePrompt&) = delete;
  /// Picks and edits until finished; 3.
  int run();

private:
  int pick();
  int load();
  int readStoredState();
  int edit();
  int act(int action);
  int apply();
  void askYesNo(unsigned question, bool defaultYes, int (QorUiDlgDimTextChange::*setter)(bool));
  void askText(int (QorUiDlgDimTextChange::*commit)(const std::string&), bool overrideText);
  void removeOverride();
  void noteChange();
  /// The record for a dimension without override: its measured value shown.
  QorDimensionTextOverride measuredRecord() const;

  /// Deletes itself with its window; owned here until it has one.
  QorUiDlgDimTextChange* mDialog = nullptr;
  bool mShowDialog;
  bool mWindow = false;
  KyDbObjectId mGroup;
  KyDbObjectId mStyle;
  int mSubIndex = 0;
  int mChain = 0;
  int mIndex = 0;
  double mValue = 0.0;
  QorDimTextInfo mInfo;
  bool mHideAll = false;
  QorDimensionTextOverride mRecord;
  bool mChanged = false;
  int mStep = 0;
  QorKeywordArray mKeywords;
};

/// Picks one dimension of a group: 3 with the group, its chain, the
/// dimension and the part picked (0 the text or dimension line, else the
/// part's number); 2 for a pick the group draws no dimension at; else the
/// prompt's status.
int qorDimPickDimensionPoint(const char* prompt, KyDbObjectId& group, int& chain, int& index,
                             int& part);
