// QorUiDlgApplyWallSweep.h - sets up a sweep before a command runs it along
// the walls: the component it follows, the profile definition it sweeps or a
// new one to be made, whether the cut lines cut it and whether the walls are
// mitred. The two switches are remembered for the user from the last OK.
#pragma once
#include <string>

#include "QorEditBoxNames.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiComboExWallComponent.h"
#include "QorUiDlgWorksheet.h"
#include "QorWallRecords.h"

class QorDbWallStyle;

class QorUiDlgApplyWallSweep : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 1947;
  static constexpr int kProfile = 2863;
  static constexpr int kComponent = 2834;
  static constexpr int kApplyCutLines = 1285;
  static constexpr int kMiterWalls = 1400;
  static constexpr int kNewProfileName = 2265;
  static constexpr int kEditProfile = 1318;
  /// Where the window and the remembered switches are kept.
  static constexpr const char* kSection = "Apply Wall Sweeps";

  /// The sweep and the style (open for read) stay the caller's.
  QorUiDlgApplyWallSweep(CWnd* parent, QorWallSweep* sweep, const QorDbWallStyle* style);

  /// After OK: checked, the profile is edited in place afterwards; always
  /// for a new profile.
  int editProfile = 0;
  /// After OK: checked, the walls are mitred where they meet.
  int miterWalls = 1;

  /// Whether the entry is the last, the one that stands for a new profile.
  bool isNewProfileEntry(int index) const { return index == mProfiles.count() - 1; }
  int currentProfileIndex() const { return mCurrentProfile; }
  /// After OK: the name the new profile is to take.
  const std::string& newProfileName() const { return mNewProfileName; }

  INT_PTR DoModal() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void sectionName(std::string& out) const override { out = kSection; }
  void defaultSectionName(std::string& out) const override { out = kSection; }
  void loadOrSavePosition(bool load, int reason) override;
  /// A refused name keeps the dialog open, said once, and nothing is remembered.
  void OnOK() override;

private:
  void onComponentChanged();
  void onProfileChosen();
  /// The name box for a new profile, the edit switch for an existing one.
  void enableControls();
  /// The switches as the user left them, before the members are shown again.
  void keepSwitches();

  QorUiComboExObject mProfileBox;
  QorUiComboExWallComponent mComponentBox;
  int mApplyCutLines = 1;
  QorEditBoxSymbolName mNameBox;
  const QorDbWallStyle* mStyle;
  QorWallSweep* mSweep;
  int mComponentIndex = -1;
  int mCurrentProfile = 0;
  QorStrObjIdList mProfiles;
  int mRememberedApplyCutLines = 1;
  int mRememberedMiterWalls = 1;
  std::string mDefaultName;
  std::string mNewProfileName;
  QorStrListUnsorted mNamesInUse;

  DECLARE_MESSAGE_MAP()
};
