// QorUiPpDoorStyle.h - the two pages of the door style sheet of its own: the
// dimensions (frame, stop, door and glass thickness, the frame depth taken
// from the wall or not) and the design rules (a predefined shape or a custom
// profile, and the door types that shape allows).
#pragma once
#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorStrObjIdList.h"
#include "QorUiBitmaps.h"
#include "QorUiComboBoxEx.h"
#include "QorUiPp.h"

class QorUiPpStdSizeOpening;

class QorUiPpDoorStyleDim : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpDoorStyleDim)
public:
  static constexpr UINT kTemplate = 2738;
  static constexpr int kFrameDepth = 2131;
  static constexpr int kFrameWidth = 2132;
  static constexpr int kStopDepth = 2133;
  static constexpr int kStopWidth = 2134;
  static constexpr int kThickness = 2266;
  static constexpr int kGlassThickness = 2100;
  static constexpr int kAutoFrameDepth = 1357;
  static constexpr int kPicture = 1073;
  /// What a distance box sends the page once a changed value is committed.
  static constexpr UINT kValueCommitted = 3024;

  QorUiPpDoorStyleDim();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void onAutoFrameDepthClicked();

  QorEditBoxDist mFrameDepth;
  QorEditBoxDist mFrameWidth;
  QorEditBoxDist mStopDepth;
  QorEditBoxDist mStopWidth;
  QorEditBoxDist mThickness;
  QorEditBoxDist mGlassThickness;
  int mAutoFrameDepth = 0;
  QorUiCtrlBitmap mPicture;
};

class QorUiPpDoorStyleDgnRules : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpDoorStyleDgnRules)
public:
  static constexpr UINT kTemplate = 2737;
  static constexpr int kTypeList = 2372;
  static constexpr int kShapeCombo = 2862;
  static constexpr int kProfileCombo = 2837;
  static constexpr int kPredefinedButton = 2948;
  static constexpr int kProfileButton = 2909;

  /// Reads the working drawing's profile definitions.
  QorUiPpDoorStyleDgnRules();

  /// The page that follows the type and shape chosen here.
  void setStdSizePage(QorUiPpStdSizeOpening* page) { mStdSizePage = page; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int shape() const { return mShape; }
  int doorType() const { return mType; }

private:
  void fillShapes();
  void fillProfiles();
  void fillTypes();
  void selectType();
  void enableShapeControls();
  void updateStdSizePage();
  /// A type the shape does not allow becomes 1.
  void keepTypeValid();
  void onTypeChanged();
  void onShapeChanged();
  void onShapeSourceChanged();
  void onProfileChanged();

  CListBox mTypes;
  CComboBox mShapes;
  QorUiComboExObject mProfiles;
  int mShapeSource = 0;
  QorStrObjIdList mProfileList;
  int mShapeIndex = 0;
  int mProfileIndex = 0;
  KyDbObjectId mProfileId;
  QorUiPpStdSizeOpening* mStdSizePage = nullptr;
  int mType = 1;
  int mSavedShape = 0;
  int mShape = 0;
};
