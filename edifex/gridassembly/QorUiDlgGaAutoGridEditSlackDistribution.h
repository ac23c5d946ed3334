// QorUiDlgGaAutoGridEditSlackDistribution.h - how a division of fixed-size
// cells places its slack, the length the cells leave over: the offsets of
// the divided range, the cell size, whether the slack is distributed, where
// (start, middle, end) and how it is shared. The worksheet never writes the
// division; the caller applies it after OK.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorUiButtons.h"
#include "QorUiDlgWorksheet.h"

class QorGeNestedGridDivisionRepeat;

class QorUiDlgGaAutoGridEditSlackDistribution : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 1962;
  static constexpr int kStartOffsetBox = 2088;
  static constexpr int kEndOffsetBox = 2087;
  static constexpr int kCellSizeBox = 2086;
  static constexpr int kDistributeCheck = 1347;
  static constexpr int kShareCombo = 1944;
  static constexpr int kStartToggle = 1198;
  static constexpr int kMiddleToggle = 1197;
  static constexpr int kEndToggle = 1196;
  static constexpr int kHalfCellCheck = 1364;
  /// The message a distance box sends after a validated change.
  static constexpr UINT kBoxChanged = 0x0BD0;
  // The remainder-flag bits the controls stand for.
  static constexpr std::uint16_t kAtStart = 0x01, kAtEnd = 0x02, kInMiddle = 0x04, kOwnCells = 0x08,
                                 kAtLeastHalf = 0x10;

  /// The division is read, never written, and stays the caller's.
  QorUiDlgGaAutoGridEditSlackDistribution(CWnd* parent,
                                          const QorGeNestedGridDivisionRepeat* division);

  double startOffset() const { return mStartOffset; }
  double endOffset() const { return mEndOffset; }
  double cellSize() const { return mCellSize; }
  bool distributes() const { return mDistribute != 0; }
  std::uint16_t flags() const { return mFlags; }
  /// Writes the values after OK in their order: offsets, cell size, the
  /// distribute choice and, only while it is on, the remainder flags.
  void applyTo(QorGeNestedGridDivisionRepeat& division) const;
  /// The tooltip of a toggle (its wording for the division's direction);
  /// empty for any other control.
  std::string toolTipText(int control) const;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  /// Its own size: another worksheet's remembered size would not fit it.
  void defaultSectionName(std::string& out) const override
  {
    out = "GaAutoGridEditSlackDistribution";
  }
  void sectionName(std::string& out) const override { out = "GaAutoGridEditSlackDistribution"; }

private:
  LRESULT onBoxChanged(WPARAM control, LPARAM);
  void onDistribute();
  void onStartToggle() { onToggle(mStartState, kAtStart); }
  void onMiddleToggle() { onToggle(mMiddleState, kInMiddle); }
  void onEndToggle() { onToggle(mEndState, kAtEnd); }
  void onToggle(const int& state, std::uint16_t bit);
  void onHalfCell();
  void onShareChanged();
  void setBit(std::uint16_t bit, bool on);
  void enableChoices();
  void updateHalfCell();
  /// The box's value into its double; the box no longer counts as changed.
  void takeBox(QorEditBoxDist& box, double& value);

  QorEditBoxDist mStartBox;
  QorEditBoxDist mEndBox;
  QorEditBoxDist mCellSizeBox;
  int mDistribute = 0;
  CComboBox mShare;
  int mStartState = 0;
  QorUiButtonIcon mStartButton;
  int mMiddleState = 0;
  QorUiButtonIcon mMiddleButton;
  int mEndState = 0;
  QorUiButtonIcon mEndButton;
  double mStartOffset = 0.0;
  double mEndOffset = 0.0;
  double mCellSize = 0.0;
  int mHalfCell = 0;
  std::uint16_t mFlags = 0;
  std::array<std::string, 6> mToolTips;
  const QorGeNestedGridDivisionRepeat* mDivision;

  DECLARE_MESSAGE_MAP()
};
