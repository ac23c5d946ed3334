// QorUiWshtStairOwnSettings.h - the worksheets of what a stair may hold
// apart from its style: its components and its landing extensions. Over one
// stair or several: values that differ show mixed and are left alone, the
// style that governs them leaves every control disabled and writes nothing,
// and the style's values can be copied in with one button.
#pragma once
#include <vector>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorUiBitmaps.h"
#include "QorUiButtons.h"
#include "QorUiDlgWorksheet.h"

class QorDbStair;
class QorDbStairStyle;

class QorUiWshtStairOwnSettings : public QorUiDlgWorksheetObject {
public:
  static constexpr int kCopyFromStyle = 1234;
  /// The template's switch of the style page; always hidden here.
  static constexpr int kMayDifferSwitch = 1280;
  /// What a box sends once it validated a new value.
  static constexpr UINT kValueChanged = 1125;
  enum StyleStatus : int { kMayDiffer = 0, kGoverned = 1, kStylesDiffer = 2 };
  /// A check value: off, on, or mixed over the stairs (as the check box's states).
  enum Check : int { kOff = 0, kOn = 1, kMixed = 2 };

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// The style's values, the lengths marked changed; false (nothing copied)
  /// when the style governs them.
  bool copyFromStyle(const QorDbStairStyle& style);
  /// The status from the shared style, the status text, each control
  /// enabled by its rule, the values shown.
  void updateControlStates();

  int styleStatus() const { return mStyleStatus; }
  KyDbObjectId styleId() const { return mStyleId; }
  const std::string& statusText() const { return mStatusText; }

protected:
  QorUiWshtStairOwnSettings(CWnd* parent, const std::vector<KyDbObjectId>& ids, UINT templateId,
                            int statusControl, std::int32_t governsBit);
  QorUiWshtStairOwnSettings(CWnd* parent, KyDbObject* object, UINT templateId, int statusControl,
                            std::int32_t governsBit);

  /// The first stair's values, or a later one's merged in.
  virtual void read(const QorDbStair& stair, bool first) = 0;
  /// The style's shown values of the first stair, or a later one's merged in.
  virtual void readStyle(const QorDbStairStyle&, bool) {}
  /// What is not mixed, and the lengths changed, into the stair.
  virtual void write(QorDbStair& stair) const = 0;
  virtual void takeStyle(const QorDbStairStyle& style) = 0;
  /// Each control by its rule; `editable` false: every editable one off.
  virtual void enableControls(bool editable) = 0;
  virtual bool isCheck(int id) const = 0;
  /// What the worksheet sets up once its window exists.
  virtual void setUp() {}

  /// A box labelled by a module text, sending the value notification.
  static QorEditBoxDist labelled(unsigned label, int checkKind);
  void prepareBoxes(std::initializer_list<QorEditBoxDist*> boxes);
  /// The check box shows the mixed mark once a later stair differs.
  void mergeCheck(int& value, bool stairValue, bool first, int control);
  static void mergeLength(QorEditBoxDist& box, double value, bool first);
  /// The style's value into the box, marked changed.
  static void takeLength(QorEditBoxDist& box, double value);
  void enable(std::initializer_list<int> ids, bool on);

private:
  QorUiTrackButton mCopyButton;
  int mStatusControl;
  std::int32_t mGovernsBit;
  int mStyleStatus = kMayDiffer;
  KyDbObjectId mStyleId;
  std::string mStatusText;
};

/// A stair's own component values: the dimension mode, two options and five lengths.
class QorUiWshtStairComponents : public QorUiWshtStairOwnSettings {
public:
  static constexpr UINT kTemplate = 7109;
  static constexpr int kStatus = 7072, kPicture = 1152;
  static constexpr int kDimensionMode = 1439, kOption2 = 1332, kClosedRisers = 1331;
  static constexpr int kDimension1 = 2274, kDimension2 = 2194, kNosing = 2164, kDimension4 = 2136,
                       kDimension5 = 2015;

  QorUiWshtStairComponents(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  QorUiWshtStairComponents(CWnd* parent, KyDbObject* object);
  /// Its own place and size, apart from the other worksheets'.
  void defaultSectionName(std::string& out) const override { out = "StairComponents"; }
  void DoDataExchange(CDataExchange* dx) override;

  int dimensionMode() const { return mDimensionMode; }
  int option2() const { return mOption2; }
  int closedRisers() const { return mClosedRisers; }
  QorEditBoxDist& box(int control);

protected:
  void read(const QorDbStair& stair, bool first) override;
  void write(QorDbStair& stair) const override;
  void takeStyle(const QorDbStairStyle& style) override;
  void enableControls(bool editable) override;
  bool isCheck(int id) const override;

private:
  QorUiCtrlBitmap mPicture;
  int mDimensionMode = kOff, mOption2 = kOn, mClosedRisers = kOn;
  QorEditBoxDist mDimension1 = labelled(4081, QorEditBoxDist::kNotNegative);
  QorEditBoxDist mDimension2 = labelled(4080, QorEditBoxDist::kNotNegative);
  QorEditBoxDist mNosing = labelled(4079, QorEditBoxDist::kNotNegative);
  QorEditBoxDist mDimension4 = labelled(4078, QorEditBoxDist::kNotNegative);
  QorEditBoxDist mDimension5 = labelled(4076, QorEditBoxDist::kNotNegative);
};

/// A stair's own landing extensions: two extensions switched on or off with
/// their distances and two landing options; the style's length and extent
/// shown read-only.
class QorUiWshtStairLandingExtensions : public QorUiWshtStairOwnSettings {
public:
  static constexpr UINT kTemplate = 7110;
  static constexpr int kStatus = 6965, kPicture = 1149;
  static constexpr int kExtension1On = 1272, kExtension2On = 1273, kOptionA = 1355, kOptionB = 1354;
  static constexpr int kExtension1 = 2096, kExtension2 = 2097, kStyleLength = 2135,
                       kStyleMode = 2851;
  static constexpr int kExtension1Note = 6927, kExtension2Note = 6928;
  static constexpr int kStyleLengthLabel = 7006, kStyleModeLabel = 7007;
  /// The stair's flag bits of the landing options (option B set when the bit is clear).
  static constexpr std::int32_t kOptionABit = 0x10, kOptionBOffBit = 0x80;

  QorUiWshtStairLandingExtensions(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  QorUiWshtStairLandingExtensions(CWnd* parent, KyDbObject* object);
  void defaultSectionName(std::string& out) const override { out = "StairLandingExtensions"; }
  void DoDataExchange(CDataExchange* dx) override;

  int extension1On() const { return mExtension1On; }
  int extension2On() const { return mExtension2On; }
  int optionA() const { return mOptionA; }
  int optionB() const { return mOptionB; }
  int styleMode() const { return mStyleMode; }
  bool styleModeMixed() const { return mStyleModeMixed; }
  QorEditBoxDist& box(int control);

protected:
  void read(const QorDbStair& stair, bool first) override;
  void readStyle(const QorDbStairStyle& style, bool first) override;
  void write(QorDbStair& stair) const override;
  void takeStyle(const QorDbStairStyle& style) override;
  void enableControls(bool editable) override;
  bool isCheck(int id) const override;
  void setUp() override;

private:
  void selectStyleMode();

  int mMayDiffer = kOn;
  QorUiCtrlBitmap mPicture;
  QorEditBoxDist mExtension1 = labelled(4081, QorEditBoxDist::kNotNegative);
  QorEditBoxDist mExtension2 = labelled(4080, QorEditBoxDist::kNotNegative);
  int mExtension1On = kOff, mExtension2On = kOff, mOptionA = kOff, mOptionB = kOff;
  QorEditBoxDist mStyleLength = labelled(4077, QorEditBoxDist::kPositive);
  CComboBox mStyleModeBox;
  int mStyleMode = 1;
  bool mStyleModeMixed = false;
};
