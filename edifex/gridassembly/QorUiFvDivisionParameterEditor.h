// QorUiFvDivisionParameterEditor.h - the component editor's pane of one
// division: its name, kind and measuring, its offsets and the fields of its
// kind (the number of cells, the repeated cell size with the remainder's
// place, the manual gridlines, the library's offset kinds). Every accepted
// value goes into the division at once and the preview follows.
#pragma once
#include <array>
#include <string>

#include "QorEditBoxDist.h"
#include "QorEditBoxNames.h"
#include "QorManualGridlineListCtrl.h"
#include "QorUiButtons.h"
#include "QorUiComboBoxEx.h"
#include "QorUiFvGridAssemblyComponent.h"

class QorGeNestedGridDivision;

class QorUiFvDivisionParameterEditor : public QorUiFvGridAssemblyComponent {
  DECLARE_DYNCREATE(QorUiFvDivisionParameterEditor)
public:
  static constexpr UINT kTemplate = 1967;
  enum Control : int {
    kNameBox = 2113,
    kStartBox = 2106,
    kEndBox = 2103,
    kCellBox = 2102,
    kFirstOffsetBox = 2105,
    kSecondOffsetBox = 2104,
    kAlongCurveButton = 2926,
    kChordButton = 2927,
    kKindCombo = 1378,
    kStartLabel = 6982,
    kEndLabel = 6979,
    kCellLabel = 6978,
    kRemainderCheck = 1366,
    kSharingCombo = 1369,
    kAtStartButton = 1370,
    kAtMiddleButton = 1368,
    kAtEndButton = 1367,
    kGridlineList = 2376,
    kAddButton = 1202,
    kDeleteButton = 1203,
    kConvertButton = 1201,
    kUseFirstCheck = 1372,
    kUseSecondCheck = 1371,
    kAtLeastHalfCheck = 1364,
    kMeasuringFrame = 6993,
  };

  QorUiFvDivisionParameterEditor();

  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void layoutControls() override;
  QorUniqueNameValidator* nameValidator() override;

  /// Shows the document's current division; false when it is none.
  bool load();
  QorGeNestedGridDivision* shownDivision() const { return mDivision; }
  /// The kind whose fields show (QorGaDivisionKind), -1 before a load.
  int shownKind() const { return mKind; }
  int measuringChoice() const { return mMeasuring; }
  QorManualGridlineListCtrl& gridlines() { return mGridlines; }
  /// Rebuilds of the panel since the view was made.
  int rebuilds() const { return mRebuilds; }

protected:
  LRESULT onNameCommitted(WPARAM id, LPARAM);
  LRESULT onValueCommitted(WPARAM id, LPARAM);
  void onMeasuringClicked();
  void onKindChosen();
  void onConvert();
  void onRemainderSwitch();
  void onRemainderPlace();
  void onAtLeastHalf();
  void onTwoOffsetChecks();
  void onAddGridline();
  void onDeleteGridlines();
  /// Insert and Delete alone add and delete, and a right click or the
  /// menu key offers both; true when the list's notice was taken.
  bool onGridlineNotify(const NMHDR* header);
  void showGridlineMenu(POINT at);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

private:
  /// A box with its label: shown with a caption, label text and check kind.
  struct Field {
    QorEditBoxDist* box;
    int label;
  };
  void showPanel(int kind, bool rebuild);
  void showOffsets(bool on);
  void showField(const Field& field, bool on, unsigned caption, unsigned labelText, int checkKind,
                 double& remembered);
  void loadValues();
  void updatePlaceIcons();
  void updateAtLeastHalf();
  void updateGridlineButtons();
  void fillKindCombo();
  /// The division replaced by one of the kind; hint 6 and the preview follow.
  void replaceDivision(int kind);
  void finishChange();
  /// The document refreshes the preview; a refused status keeps the box changed.
  void settle(QorEditBox& box, Kymo::ErrorStatus status);
  std::uint8_t remainderFlags() const;

  QorEditBoxSymbolName mName;
  QorEditBoxDist mStart;
  QorEditBoxDist mEnd;
  QorEditBoxDist mCell;
  QorEditBoxDist mFirstOffset;
  QorEditBoxDist mSecondOffset;
  int mMeasuring = 2;
  QorUiComboBoxEx mKindCombo;
  int mRemainderOn = 0;
  CComboBox mSharing;
  int mSharingIndex = 0;
  QorUiButtonIcon mAtStart;
  QorUiButtonIcon mAtMiddle;
  QorUiButtonIcon mAtEnd;
  int mAtStartOn = 0;
  int mAtMiddleOn = 0;
  int mAtEndOn = 0;
  QorManualGridlineListCtrl mGridlines;
  QorUiButtonIcon mAdd;
  QorUiButtonIcon mDelete;
  QorUiButtonIcon mAlongCurve;
  QorUiButtonIcon mChord;
  int mUseFirst = 0;
  int mUseSecond = 0;
  int mAtLeastHalf = 0;
  QorGeNestedGridDivision* mDivision = nullptr;
  int mKind = -1;
  /// Start, end, cell size, cell count and single offset while hidden.
  std::array<double, 5> mRemembered{};
  int mCellUnits = -1;
  int mCellPrecision = -1;
  int mRebuilds = 0;
  std::array<std::string, 6> mPlaceTips;
};
