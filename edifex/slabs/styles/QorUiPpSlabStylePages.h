// QorUiPpSlabStylePages.h - the pages of the slab edge style sheet (the
// defaults a new edge takes; the two edge profiles and the dimensions that
// place them) and of the slab style sheet (the thickness rule and the first
// component). Each page reads its style once and writes it once; any other
// object, the viewer's sample slab among them, is left alone.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorStrObjIdList.h"
#include "QorUiBitmaps.h"
#include "QorUiComboBoxEx.h"
#include "QorUiPp.h"

class KyDbObject;
class QorSlabEdgeStyleBase;
class QorSlabStyleBase;

/// The object as an edge style of either kind; null for any other object.
QorSlabEdgeStyleBase* qorSlabEdgeStyleCast(KyDbObject* object);
/// The object as a slab or roof-slab style; null for any other object.
QorSlabStyleBase* qorSlabStyleCast(KyDbObject* object);

/// Overhang, orientation and angle a new edge of the style takes, each
/// with its switch; a box its switch turns off is still written.
class QorUiPpSlabEdgeStyleDefaults : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpSlabEdgeStyleDefaults)
public:
  static constexpr UINT kTemplate = 2774;
  static constexpr int kIllustration = 1130;
  static constexpr int kOrientation = 1421;
  static constexpr int kOverhang = 2196;
  static constexpr int kAngle = 2195;
  static constexpr int kUseOverhang = 1504;
  static constexpr int kUseOrientation = 1503;
  static constexpr int kUseAngle = 1502;
  static constexpr UINT kSlabBitmap = 1141, kRoofBitmap = 1130;
  static constexpr unsigned kSlabTip = 6640, kRoofTip = 6639;
  /// The orientation choices: index 0 square (the value 1), index 1 plumb (0).
  static constexpr unsigned kSquareText = 6398, kPlumbText = 6397;

  QorUiPpSlabEdgeStyleDefaults();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// The angle is the design rules page's too: shown as the style has it,
  /// written into the style when left.
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;

  int orientationIndex() const { return mOrientationIndex; }
  const std::string& tipText() const { return mTipText; }
  UINT illustration() const { return mIllustrationId; }

private:
  void enableControls();

  QorUiCtrlBitmap mIllustration;
  CComboBox mOrientation;
  QorEditBoxDist mOverhangBox;
  QorEditBoxDist mAngleBox;
  int mUseOverhang = 1;
  int mUseOrientation = 1;
  int mUseAngle = 1;
  int mOrientationIndex = 0;
  bool mRoof = false;
  UINT mIllustrationId = 0;
  std::string mTipText;
};

/// The first and second edge profile, each with its use switch and option,
/// the angle and the dimensions D1 to D3 that place them.
class QorUiPpSlabEdgeStyleDesignRules : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpSlabEdgeStyleDesignRules)
public:
  static constexpr UINT kTemplate = 2775;
  static constexpr int kIllustration = 1131;
  static constexpr int kFirstProfile = 1422;
  static constexpr int kSecondProfile = 1423;
  static constexpr int kAngle = 2197;
  static constexpr int kD1 = 2200;
  static constexpr int kD2 = 2198;
  static constexpr int kD3 = 2199;
  static constexpr int kUseFirst = 1506;
  static constexpr int kUseSecond = 1508;
  static constexpr int kFirstOption = 1505;
  static constexpr int kSecondOption = 1507;
  static constexpr int kNote = 3399;
  static constexpr UINT kSlabBitmap = 1142, kRoofBitmap = 1131;
  static constexpr unsigned kSlabNote = 3573;

  /// The working drawing's profile definitions are looked up, not made.
  QorUiPpSlabEdgeStyleDesignRules();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;

  KyDbObjectId firstProfileId() const { return mFirstId; }
  KyDbObjectId secondProfileId() const { return mSecondId; }
  int firstOption() const { return mFirstOption; }
  int secondOption() const { return mSecondOption; }
  UINT illustration() const { return mIllustrationId; }

private:
  /// One profile slot: its combo, the id chosen and the combo's index.
  struct Slot {
    QorUiComboExObject* combo;
    KyDbObjectId* id;
    int* index;
  };
  void fillProfiles(const Slot& slot);
  void onProfileChosen(const Slot& slot);
  void enableControls();

  QorUiCtrlBitmap mIllustration;
  QorUiComboExObject mFirstCombo;
  QorUiComboExObject mSecondCombo;
  QorEditBoxDist mAngleBox;
  QorEditBoxDist mD1Box;
  QorEditBoxDist mD2Box;
  QorEditBoxDist mD3Box;
  int mUseFirst = 1;
  int mUseSecond = 1;
  int mFirstOption = 1;
  int mSecondOption = 1;
  KyDbObjectId mFirstId;
  KyDbObjectId mSecondId;
  int mFirstIndex = 0;
  int mSecondIndex = 0;
  QorStrObjIdList mProfiles{false};
  bool mRoof = false;
  UINT mIllustrationId = 0;
};

/// Whether the style fixes the thickness, and the thickness and offset of
/// its first component; a style without components shows and writes none.
class QorUiPpSlabStyleComponents : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpSlabStyleComponents)
public:
  static constexpr UINT kTemplate = 2776;
  static constexpr int kThickness = 2202;
  static constexpr int kOffset = 2201;
  static constexpr int kFixesThickness = 1501;

  QorUiPpSlabStyleComponents();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// Leaving the page writes it into the style at once.
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;

private:
  void enableControls();

  QorEditBoxDist mThicknessBox;
  QorEditBoxDist mOffsetBox;
  int mFixesThickness = 0;
  bool mHasComponent = false;
};
