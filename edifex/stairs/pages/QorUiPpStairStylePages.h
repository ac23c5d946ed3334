// QorUiPpStairStylePages.h - the pages of a stair style's sheet that hold
// its design rules, its component dimensions and its landing extensions,
// and the page of a winder style's sheet. Each reads the style when the
// sheet loads it and writes what was changed whenever the sheet applies it.
#pragma once
#include <initializer_list>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorStrObjIdList.h"
#include "QorUiPp.h"

/// What the stair style pages share: a committed box value or a clicked
/// check box takes the controls' values, updates the controls, marks the
/// page modified and redraws the sheet's preview.
class QorUiPpStairStylePage : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpStairStylePage)
public:
  /// What each box sends the page when it commits a changed value.
  static constexpr UINT kValueChanged = 1125;

  QorUiPpStairStylePage(UINT templateId, std::initializer_list<int> checkBoxes);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  virtual void updateControls() {}
  void onValueChanged();
  /// Every box sends `kValueChanged`.
  static void notifyChanges(std::initializer_list<QorEditBoxDist*> boxes);

private:
  std::vector<int> mCheckBoxes;
};

class QorUiPpStairStyleDesignRules : public QorUiPpStairStylePage {
  DECLARE_DYNAMIC(QorUiPpStairStyleDesignRules)
public:
  static constexpr UINT kTemplate = 2785;
  static constexpr int kRiserMaximum = 2146, kRiserMinimum = 2150, kRiserOptimum = 2171;
  static constexpr int kTreadMaximum = 2147, kTreadMinimum = 2151, kTreadOptimum = 2172;
  static constexpr int kRuleLower = 2143, kRuleUpper = 2276;
  static constexpr int kRiserFactor = 2193, kTreadFactor = 2272;
  static constexpr int kUseRule = 1478;
  static constexpr unsigned kRiserRangeRefused = 4532, kTreadRangeRefused = 4533;

  QorUiPpStairStyleDesignRules();
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// Refused while a range is out of order (each said).
  BOOL OnKillActive() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;

protected:
  void updateControls() override;

private:
  struct Box {
    int control;
    int rule; // the style's design rule
    QorEditBoxDist* box;
  };
  std::vector<Box> boxes();

  QorEditBoxDist mRiserMaximum, mRiserMinimum, mRiserOptimum;
  QorEditBoxDist mTreadMaximum, mTreadMinimum, mTreadOptimum;
  QorEditBoxDist mRuleLower, mRuleUpper, mRiserFactor, mTreadFactor;
  int mUseRule = 0;
};

class QorUiPpStairStyleDimensions : public QorUiPpStairStylePage {
  DECLARE_DYNAMIC(QorUiPpStairStyleDimensions)
public:
  static constexpr UINT kTemplate = 2787;
  static constexpr int kDimensionMode = 1439, kStairsMayDiffer = 1280, kOption2 = 1332,
                       kClosedRisers = 1331;
  static constexpr int kDimension1 = 2274, kDimension2 = 2194, kNosing = 2164, kDimension4 = 2136,
                       kDimension5 = 2015;
  /// The worksheet's read-only note, hidden on the style's page.
  static constexpr int kWorksheetNote = 7072;

  QorUiPpStairStyleDimensions();
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;

protected:
  void updateControls() override;

private:
  int mDimensionMode = 0, mStairsMayDiffer = 1, mOption2 = 1, mClosedRisers = 1;
  QorEditBoxDist mDimension1, mDimension2, mNosing, mDimension4, mDimension5;
};

class QorUiPpStairStyleLandingExtensions : public QorUiPpStairStylePage {
  DECLARE_DYNAMIC(QorUiPpStairStyleLandingExtensions)
public:
  static constexpr UINT kTemplate = 2788;
  static constexpr int kStairsMayDiffer = 1280, kExtension1On = 1272, kExtension2On = 1273,
                       kOptionA = 1355, kOptionB = 1354;
  static constexpr int kExtension1 = 2096, kExtension2 = 2097, kStyleLength = 2135,
                       kStyleMode = 2851;
  static constexpr int kExtension1Note = 6927, kExtension2Note = 6928, kWorksheetNote = 6965;

  QorUiPpStairStyleLandingExtensions();
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  int styleMode() const { return mStyleMode; }

protected:
  void updateControls() override;

private:
  /// Positive once typed; the stored length is kept as it is.
  class StyleLengthBox : public QorEditBoxDist {
  public:
    explicit StyleLengthBox(const char* label) : QorEditBoxDist(label, kPositive) {}

  protected:
    std::string refusal(double value) const override;
  };

  int mStairsMayDiffer = 1, mExtension1On = 0, mExtension2On = 0, mOptionA = 0, mOptionB = 0;
  QorEditBoxDist mExtension1, mExtension2;
  StyleLengthBox mStyleLength;
  CComboBox mStyleModeBox;
  int mStyleMode = 1;
};

class QorUiPpStairWinderStyle : public QorUiPpStairStylePage {
  DECLARE_DYNAMIC(QorUiPpStairWinderStyle)
public:
  static constexpr UINT kTemplate = 2789;
  static constexpr int kRiserLines = 1483, kCountEnabled = 1275, kWinderType = 2876, kCount = 2066,
                       kDescription = 7082;

  /// Takes the working drawing's winder types (made when missing).
  QorUiPpStairWinderStyle();
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  const QorStrObjIdList& winderTypes() const { return mWinderTypes; }
  bool supportsCount() const { return mSupportsCount; }

protected:
  void updateControls() override;

private:
  void onWinderTypeSelected();
  void showWinderTypeDescription();

  int mRiserLines = 0, mCountEnabled = 0;
  CComboBox mWinderTypeBox;
  QorEditBoxDist mCount;
  QorStrObjIdList mWinderTypes;
  int mSelected = -1;
  KyDbObjectId mWinderTypeId;
  bool mSupportsCount = false;
};
