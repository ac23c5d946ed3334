// QorUiDlgCustomRailing.h - the dialogs that edit a custom record of a
// railing's display properties: a block that replaces components in the
// model, or a profile definition in plan. One design: the profile dialog is
// the block dialog in two dimensions. The caller owns the record; nothing
// is written into it unless the caller asks after OK.
#pragma once
#include <array>
#include <string>

#include "QorDbRailingStyle.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorRmWindows.h"

class QorUiDlgCustomRailingRecord : public QorRmCDialog {
public:
  enum Control : int {
    kFirstIndex = 2052,
    kLastIndex = 2053,
    kOffsetX = 2167,
    kOffsetY = 2168,
    kOffsetZ = 2169,
    kAngle = 2228,
    kXCombo = 2847,
    kYCombo = 2848,
    kZCombo = 2849,
    kGraphicsName = 6945,
    kChooseBlock = 1250,
    kChooseProfile = 1251,
    kFirstOccurrence = 2899,
  };
  /// What the index boxes send once a value was entered.
  static constexpr UINT kFirstCommitted = 1125;
  static constexpr UINT kLastCommitted = 1126;
  /// The check box of switch 1 to 12.
  static int switchControl(int n);
  /// The check boxes of the component bits 1 to 32, in bit order.
  static constexpr std::array<int, 6> kComponentControls = {1380, 1379, 1308, 1391, 1343, 1302};
  /// Combo item to code, by axis X, Y, Z; and a code's item (0 for another).
  static int codeOf(int axis, int item);
  static int itemOf(int axis, int code);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int switchValue(int n) const { return mSwitches.at(std::size_t(n - 1)); }
  int occurrence() const { return mOccurrence; }
  int comboIndex(int axis) const { return mCombos.at(std::size_t(axis)); }
  QorEditBoxDist& firstIndexBox() { return mFirst; }
  QorEditBoxDist& lastIndexBox() { return mLast; }

protected:
  QorUiDlgCustomRailingRecord(CWnd* parent, const QorRailingCustomRecord& record, bool block);
  /// The name shown for the graphics; empty for none.
  virtual std::string graphicsName() const = 0;
  virtual bool hasGraphics() const = 0;
  virtual void chooseGraphics() = 0;
  /// Every member into the record, in the record's order.
  void writeCommon(QorRailingCustomRecord& record) const;
  /// Shows the name, or "*NONE*" for none.
  void showGraphicsName(const std::string& name);

private:
  /// The grouping rules among switches 1 to 4 and 8; true when one changed something.
  bool applyGrouping();
  void enableRules();
  void onSwitchClicked();
  void onIndexCommitted(bool first);
  int axes() const { return mBlock ? 3 : 2; }

  bool mBlock;
  std::array<int, QorRailingCustomRecord::kSwitches> mSwitches{};
  std::array<int, 6> mComponents{};
  int mOccurrence = 0;
  std::array<int, 3> mCombos{};
  QorEditBoxDist mFirst, mLast, mOffsetX, mOffsetY, mOffsetZ;
  QorEditBoxAngle mAngle;
};

class QorUiDlgCustomRailingBlock : public QorUiDlgCustomRailingRecord {
public:
  static constexpr UINT kTemplate = 1959;
  QorUiDlgCustomRailingBlock(CWnd* parent, const QorRailingCustomBlock& record);
  void writeToBlock(QorRailingCustomBlock& record) const;
  KyDbObjectId blockId() const { return mBlockId; }

protected:
  std::string graphicsName() const override;
  bool hasGraphics() const override { return !mBlockId.isNull(); }
  void chooseGraphics() override;

private:
  KyDbObjectId mBlockId;
};

class QorUiDlgCustomRailingProfile : public QorUiDlgCustomRailingRecord {
public:
  static constexpr UINT kTemplate = 1960;
  QorUiDlgCustomRailingProfile(CWnd* parent, const QorRailingCustomProfile& record);
  void writeToProfile(QorRailingCustomProfile& record) const;
  const std::string& profileName() const { return mProfileName; }

protected:
  std::string graphicsName() const override { return mProfileName; }
  bool hasGraphics() const override { return !mProfileName.empty(); }
  void chooseGraphics() override;

private:
  std::string mProfileName;
};
