// QorUiWshtStairCalculationRules.h - the calculation rules of one or more
// stairs: straight length, riser count, riser height and tread, each an
// input (its box open) or derived (greyed, the rule set computes it). Every
// change is written into the stairs at once, recalculated, checked against
// the style's ranges and rule, and shown; Cancel takes it all back.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "QorEditBoxDist.h"
#include "QorStairParameter.h"
#include "QorUiBitmaps.h"
#include "QorUiButtons.h"
#include "QorUiDlgWorksheet.h"

class QorDbStair;

class QorUiWshtStairCalculationRules : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 7108;
  /// The four values, in the order of their flags and controls.
  enum Value : int { kLength, kCount, kRiserHeight, kTread };
  static constexpr int kBoxes[] = {2244, 2246, 2247, 2251};
  static constexpr int kLocks[] = {1450, 1451, 1452, 1453};
  static constexpr int kRuleLine = 6948;
  /// What a box sends when its value changed.
  static constexpr UINT kValueChanged = 4024;
  /// What `calculate` answers.
  enum Status : int {
    kConsistent = 0,
    kFirstRangeReversed = 1,
    kSecondRangeReversed = 2,
    kNotCalculated = 3,
    kOutsideLimits = 4,
  };

  QorUiWshtStairCalculationRules(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  QorUiWshtStairCalculationRules(CWnd* parent, KyDbObject* object);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// Whether `calculate` finds nothing wrong (it writes and reloads too).
  virtual bool isConsistent();

  /// 1, and the bits of the values that are inputs.
  std::int32_t calculationFlags() const;
  /// The inputs of the word; straight length alone for a word the first
  /// stair's rule set refuses.
  void setCalculationFlags(std::int32_t flags);
  /// Writes the values into every stair, recalculates and checks them:
  /// a Status, the message of the first problem shown.
  int calculate();
  /// Turns a value into an input or a derived one; derived recalculates.
  void toggleLock(int value);
  bool isInput(int value) const { return mInput[std::size_t(value)] != 0; }
  QorEditBoxDist& box(int value) { return *mBoxes[std::size_t(value)]; }
  const std::vector<std::unique_ptr<QorStairParameter>>& records() const { return mRecords; }
  /// The text of the rule line.
  std::string ruleText() const;
  /// The message last shown by a check, empty when none.
  const std::string& lastMessage() const { return mLastMessage; }

private:
  void initControls();
  int findOrAddRecord(QorDbStair* stair);
  QorStairParameter* recordOf(const QorDbStair* stair) const;
  void readStyleRule(KyDbObjectId styleId);
  void refresh();
  void updateControlStates();
  void onValueChanged();
  void show(const std::string& message);
  /// The limit check's message for the record, status through `status`.
  std::string checkRecord(QorStairParameter& record, int& status);
  double shownHeight(const QorDbStair& stair, double stored) const;
  double storedHeight(const QorDbStair& stair, double shown) const;

  QorUiCtrlBitmap mPicture;
  /// A box greater than zero, labelled by its text.
  static QorEditBoxDist positiveBox(unsigned label);
  // The width and the height are carried from load to apply, never shown.
  QorEditBoxDist mWidth = positiveBox(6615), mHeight = positiveBox(6510);
  QorEditBoxDist mLength = positiveBox(6517), mCount = positiveBox(6528);
  QorEditBoxDist mRiserHeight = positiveBox(6547), mTread = positiveBox(6609);
  std::array<QorEditBoxDist*, 4> mBoxes{&mLength, &mCount, &mRiserHeight, &mTread};
  std::array<QorUiTrackButton, 4> mLockButtons;
  std::array<std::int32_t, 4> mInput{0, 0, 0, 0};
  std::vector<std::unique_ptr<QorStairParameter>> mRecords;
  std::int32_t mJustification = 0;
  bool mJustificationMixed = false;
  std::int32_t mTerminateWith = 0;
  bool mTerminateWithMixed = false;
  std::string mStyleName;
  int mRuleState = 0;
  double mRiserFactor = 1.0, mTreadFactor = 1.0, mRuleLower = 1.0, mRuleUpper = 1.0;
  bool mRuleValuesMixed = false;
  KyDbObjectId mStyleId;
  std::string mLastMessage;
};
