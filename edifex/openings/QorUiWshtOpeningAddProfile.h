// QorUiWshtOpeningAddProfile.h - which profile definition a shape drawn by
// a profile is to use: one of the drawing's, or a new one under a name the
// user types, and whether the profile is edited in place afterwards. It
// only collects the answer; the command that asks does the work. The kind
// says who asks: the caption and the base of the proposed name.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "QorEditBoxNames.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiDlgWorksheet.h"

class QorUiWshtOpeningAddProfile : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7100;
  static constexpr int kProfiles = 2863;
  static constexpr int kName = 2186;
  static constexpr int kEditInPlace = 1318;
  /// Who asks: 0 window, 1 door, 2 plain opening, 3 window assembly, 4 to 8
  /// railing profiles, 9 a slab edge.
  enum Kind : int {
    kWindow = 0,
    kDoor = 1,
    kOpening = 2,
    kWindowAssembly = 3,
    kFirstRailing = 4,
    kLastRailing = 8,
    kSlabEdge = 9
  };

  QorUiWshtOpeningAddProfile(CWnd* parent, int kind);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// After OK the chosen entry's id and the typed name are kept.
  INT_PTR DoModal() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// The last entry stands for a new profile.
  bool isNewProfileEntry(int index) const { return index == mProfiles.count() - 1; }
  std::string newProfileName() const { return mNewProfileName; }
  int selection() const { return mSelection; }
  /// The chosen profile after OK; null for the new entry.
  KyDbObjectId chosenProfileId() const { return mChosenProfileId; }
  bool editInPlace() const { return mEditInPlace != 0; }
  int kind() const { return mKind; }
  /// The profile entries (name, id), the new entry last.
  const QorStrObjIdList& profiles() const { return mProfiles; }

  /// The first of the base's numbered names ("Door Profile", "Door Profile
  /// 2", ...) that is not among the used names; the base by kind, empty
  /// outside 0 to 9.
  static std::string makeDefaultProfileName(int kind, const QorStrList& used);

private:
  void onProfileSelected();
  /// New entry: the name box on, the check box off; an existing profile the reverse.
  void enableControls();

  QorUiComboExObject mCombo;
  QorEditBoxSymbolName mNameBox;
  int mEditInPlace = 0;
  int mSelection = 0;
  QorStrObjIdList mProfiles;
  std::string mNewProfileName;
  KyDbObjectId mChosenProfileId;
  QorStrListUnsorted mUsedNames;
  int mKind;
};

/// The first of the numbered names of the base ("Fascia", "Fascia 2",
/// ...) that is not among the used names, case ignored.
std::string qorFirstFreeNumberedName(const std::string& base, const QorStrList& used);
