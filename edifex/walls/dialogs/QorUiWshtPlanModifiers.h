// QorUiWshtPlanModifiers.h - the plan modifiers of a wall edited on copies:
// a row per modifier, the current one in a panel of detail controls, rows
// added and removed; OK writes the copies into the first wall. No command of
// the plug-in opens it; other modules and EDIFEXDEMO do.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorStrObjIdList.h"
#include "QorUiButtons.h"
#include "QorUiComboBoxEx.h"
#include "QorUiComboExWallComponent.h"
#include "QorUiDlgWorksheet.h"
#include "QorUiListCtrl.h"
#include "QorWallPartStyles.h"
#include "QorWallRecords.h"

class QorUiWshtPlanModifiers : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 7101;
  static constexpr int kList = 2379;
  static constexpr int kStyle = 2859;
  static constexpr int kComponent = 2857;
  static constexpr int kPosition = 2856;
  static constexpr int kFirstReference = 2858;
  static constexpr int kSecondReference = 2860;
  static constexpr int kLocationReference = 2861;
  static constexpr int kFirstOffset = 2175;
  static constexpr int kSecondOffset = 2177;
  static constexpr int kLocationOffset = 2178;
  static constexpr int kFirstSize = 2174;
  static constexpr int kSecondSize = 2176;
  static constexpr int kFirstSwitch = 1411;
  static constexpr int kSecondSwitch = 1412;
  static constexpr int kThirdSwitch = 1413;
  static constexpr int kJustification = 1410;
  static constexpr int kAdd = 1218;
  static constexpr int kRemove = 1219;
  static constexpr int kRowNumber = 2306;
  static constexpr UINT kMenu = 2446;
  /// What a distance box sends once it took a changed value.
  static constexpr UINT kValueMessage = WM_USER + 2000;

  QorUiWshtPlanModifiers(CWnd* parent, KyDbObject* wall);
  QorUiWshtPlanModifiers(CWnd* parent, const KyDbObjectIdArray& walls);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void defaultSectionName(std::string& out) const override { out = "WallPlanModifiersWorksheet"; }
  void sectionName(std::string& out) const override { out = "WallPlanModifiersWorksheet"; }
  /// A store also keeps the list's column widths.
  void loadOrSavePosition(bool load, int reason) override;
  /// Copies the first wall's modifiers; its style gives the component choices.
  void loadFromObject(KyDbObject* object) override;
  /// The copies replace the first wall's modifiers.
  void applyToObject(KyDbObject* object) override;
  /// The number of rows.
  bool getCommandString(std::string& out) const override;

  const std::vector<QorWallPlanModifier>& modifiers() const { return mModifiers; }
  int currentRow() const { return mCurrent; }

  void addModifier();
  void removeModifier();

private:
  /// The controls take the current modifier's values; the component falls
  /// back to the style's first when the style lacks it.
  void showCurrent();
  /// The current modifier takes the controls' values.
  void storeCurrent();
  void valueChanged();
  void updateStates();
  void fillRows();
  void writeRow(int row);
  void makeCurrent(int row);
  void onKey(UINT key);
  void onContextMenu(POINT screen);
  void storeColumnWidths(bool load);

  std::vector<QorWallPlanModifier> mModifiers;
  int mCurrent = -1;
  /// Set while the rows are made anew: their selection changes are not the user's.
  bool mRefilling = false;
  KyDbObjectId mWallStyleId;
  const KyDbObject* mFirstWall = nullptr;
  QorStrObjIdList mStyles{false};
  CImageList mImages;
  QorUiListCtrl mListView;
  QorUiComboExObject mStyleBox{QorDbWallModStyle::desc()};
  QorUiComboExWallComponent mComponentBox;
  CComboBox mPositionBox;
  CComboBox mFirstReferenceBox;
  CComboBox mSecondReferenceBox;
  CComboBox mLocationReferenceBox;
  /// The five distance boxes, labelled and telling the worksheet of each change.
  struct DistanceBoxes {
    DistanceBoxes();
    QorEditBoxDist firstOffset;
    QorEditBoxDist secondOffset;
    QorEditBoxDist locationOffset;
    QorEditBoxDist firstSize;
    QorEditBoxDist secondSize;
  } mBoxes;
  QorUiTrackButton mAddButton;
  QorUiTrackButton mRemoveButton;
  int mFirstSwitch = 0;
  int mSecondSwitch = 0;
  int mThirdSwitch = 0;
  int mJustified = 0;
};
