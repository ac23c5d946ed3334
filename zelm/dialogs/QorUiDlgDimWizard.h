// QorUiDlgDimWizard.h - the pages of the dimension style wizard: the style
// page, and the value pages that edit, per display set, what the wizard
// data holds for the host dimension style the set draws with (the text
// page and the colour-and-layer page here, the line-and-arrow page beside).
// Each page is run once modally per visit; edits go to the data at once.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyUiComboBoxes.h"
#include "QorEditBoxDist.h"
#include "QorStrObjIdList.h"
#include "QorUiBitmaps.h"
#include "QorUiComboBoxEx.h"
#include "QorUiDlgBase.h"

class QorDimStyleWizardData;

/// The two pictures every page shows, by the ids of their bitmaps.
inline constexpr int kQorDimWizardBitmaps[] = {28531, 28838};

/// Page 1: the dimension style whose host styles the next pages edit.
class QorUiDlgDimWizardStyle : public QorUiDlgBase {
public:
  static constexpr UINT kTemplate = 28645;
  enum Control : int {
    kNextButton = IDOK,
    kStyleCombo = 28754,
    kChainBox = 28670,
    kPlanText = 28672,
    kPlanLowText = 28673,
    kPlanHighText = 28674,
  };
  /// `firstVisit`: the wizard starts here, so the first style is chosen;
  /// coming back, the data's style is shown.
  QorUiDlgDimWizardStyle(CWnd* parent, QorDimStyleWizardData* data, bool firstVisit);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// Next: only with a style the data accepts.
  void OnOK() override;

private:
  void onStyleChanged();
  bool validate();
  void showChainCount();
  void showHostStyleNames();

  CButton mNext;
  QorUiComboExObject mStyles;
  QorEditBoxDist mChains;
  QorUiCtrlBitmap mBitmaps[2];
  QorDimStyleWizardData* mData;
  QorStrObjIdList mStyleList;
  KyDbObjectId mChosenId;
  std::string mChosenName;
  int mChosenIndex = 0;

  DECLARE_MESSAGE_MAP()
};

/// What the three value pages share: the display-set selector, Back, the
/// spin rule and the current display set handed from page to page.
class QorUiDlgDimWizardValuePage : public QorUiDlgBase {
public:
  static constexpr int kBackButton = 28839;
  static constexpr int kHostStyleText = 28671;
  /// The spin's step in drawing units, both ways.
  static constexpr double kSpinStep = 0.005;

  bool isBack() const { return mBack; }
  const KyDbObjectId& currentDisplaySet() const { return mCurrentSet; }

  BOOL OnInitDialog() override;

protected:
  using LengthSetter = Kymo::ErrorStatus (QorDimStyleWizardData::*)(KyDbObjectId, double);
  QorUiDlgDimWizardValuePage(UINT templateId, int setCombo, CWnd* parent,
                             QorDimStyleWizardData* data, const KyDbObjectId* currentSet);
  /// Not negative, within the host's range, and checked by Back as by Next.
  static void prepareLengthBox(QorEditBoxDist& box);
  /// Binds the selector and the pictures.
  void bindCommon(CDataExchange* dx);
  /// The selected set, with the name of its host style shown on the way.
  KyDbObjectId takeCurrentDisplaySet();
  /// Shows the values of the selected set.
  virtual void refresh() = 0;
  void onSetChanged();
  void onBack();
  /// One spin click on the box: a positive proposed change steps down, to
  /// 0 at the least, any other up; the value goes to the data at once.
  void spin(NMHDR* header, LRESULT* result, QorEditBoxDist& box, LengthSetter set);
  /// The box's value after the page's exchange, for the current set.
  void boxToData(QorEditBoxDist& box, LengthSetter set);

  CComboBox mSets;
  QorUiCtrlBitmap mBitmaps[2];
  QorDimStyleWizardData* mData;
  bool mBack = false;
  KyDbObjectId mCurrentSet;

private:
  void fillDisplaySets();

  int mSetCombo;
  std::vector<KyDbObjectId> mSetIds;

  DECLARE_MESSAGE_MAP()
};

/// Page 3: text style, text height and the gap beside the text.
class QorUiDlgDimWizardText : public QorUiDlgDimWizardValuePage {
public:
  static constexpr UINT kTemplate = 28647;
  enum Control : int {
    kSetCombo = 28764,
    kTextStyleCombo = 28763,
    kLength1Box = 28677,
    kLength2Box = 28678,
    kLength2Spin = 28788,
  };
  QorUiDlgDimWizardText(CWnd* parent, QorDimStyleWizardData* data, const KyDbObjectId* currentSet);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

private:
  void refresh() override;
  void onTextStyleChosen();
  void onLength1();
  void onLength2();
  void onLength2Spin(NMHDR* header, LRESULT* result);

  CComboBox mTextStyles;
  QorEditBoxDist mLength1, mLength2;
  QorStrObjIdList mTextStyleList;

  DECLARE_MESSAGE_MAP()
};

/// Page 4, whose Next is the wizard's Finish: three colours and the layer.
class QorUiDlgDimWizardColorLayer : public QorUiDlgDimWizardValuePage {
public:
  static constexpr UINT kTemplate = 28648;
  enum Control : int {
    kSetCombo = 28758,
    kColor1Combo = 28762,
    kColor2Combo = 28760,
    kColor3Combo = 28759,
    kLayerBox = 28676,
    kLayerButton = 28533,
  };
  QorUiDlgDimWizardColorLayer(CWnd* parent, QorDimStyleWizardData* data,
                              const KyDbObjectId* currentSet);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

private:
  void refresh() override;
  void onColor(int which);
  void onColor1() { onColor(0); }
  void onColor2() { onColor(1); }
  void onColor3() { onColor(2); }
  void onLayerChooser();

  CKyUiTrueColorComboBox mColors[3];
  CEdit mLayer;

  DECLARE_MESSAGE_MAP()
};
