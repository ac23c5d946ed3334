// QorUiDlgDimTextChange.h - the modeless dialog beside the text-override
// prompt: it edits the prompt's text-override record and hide-all flag, never
// a dimension, and tells the waiting prompt how it was closed by sending
// "DBOX" to the command line. The prompt's own keywords commit through it
// too, so that both ways of entry check texts alike.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "KyUiButtons.h"
#include "QorEditBoxDist.h"
#include "QorUiDlgBase.h"

struct QorDimensionTextOverride;

class QorUiDlgDimTextChange : public QorUiDlgBase {
public:
  static constexpr UINT kTemplate = 28643;
  enum Control : int {
    kHideTextCheck = 28595,
    kHideAllCheck = 28594,
    kMeasuredBox = 28667,
    kTextBox = 28666,
    kUnderlineCheck = 28596,
    kPrefixBox = 28664,
    kSuffixBox = 28665,
    kRemoveButton = 28532,
    kNoteFirst = 28808,
    kNoteSecond = 28809,
  };
  /// How it was closed, as the prompt's keyword positions count.
  enum Answer : int { kNotClosed = -1, kConfirmed = 0, kRemoveOverride = 7, kCancelled = 8 };
  /// Statuses of the commits and setters.
  enum Commit : int { kChanged = 0, kRefused = 3, kTooLong = 160, kUnchanged = 340 };
  static constexpr std::size_t kMaxText = 1024;
  static constexpr double kMaxNumber = 1000000.0;

  /// Both belong to the caller and outlive the dialog.
  QorUiDlgDimTextChange(QorDimensionTextOverride* record, bool* hideAll, CWnd* parent = nullptr);

  /// A modeless child of the drawing view; false without one.
  bool createModeless();
  void resetControls();
  void setDimensionStyle(KyDbObjectId style);
  /// Only once a dimension style is set.
  void setMeasuredValue(double value);
  void loadFromRecord();
  int commitText(const std::string& text);
  int commitPrefix(const std::string& text);
  int commitSuffix(const std::string& text);
  /// The checks' changes, for the prompt's yes/no keywords too: 0 when
  /// something changed, 340 when not.
  int setTextHidden(bool hidden);
  int setHideAll(bool on);
  int setUnderline(bool on);
  int answerCode() const { return mAnswer; }
  bool isModified() const { return mModified; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;

private:
  /// Sets the modified flag and the check when `on` differs from what was.
  int turnCheck(CButton& check, bool was, bool on);
  void showMeasured();
  void showText();
  void updateEnabling();
  void updateUnderline();
  void commitTextBox();
  int commitAffix(std::string& affix, const std::string& text);
  void commitAffixBox(int box);
  void removeOverride();
  void close(int answer);
  std::string boxText(int box) const;

  CNuUiOwnerDrawButton mHideText, mHideAll, mUnderline;
  QorEditBoxDist mMeasured;
  CEdit mText, mPrefix, mSuffix;
  int mAnswer = kNotClosed;
  bool mModified = false;
  bool* mHideAllFlag;
  QorDimensionTextOverride* mRecord;
  double mValue = 0.0;
  std::string mNumberText;
  KyDbObjectId mStyle;
};

/// Whether the record changes the dimension's text at all: the number a
/// record without override keeps is only the measured value.
bool qorDimTextHoldsOverride(const QorDimensionTextOverride& record);

/// Sends "DBOX" to the command line of the current drawing.
void qorDimSendDialogKeyword();
