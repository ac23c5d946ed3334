// QorUiWshtSlabAddEdgeProfile.h - which two edge profiles an edge style is
// to be given: for each, whether it is used, one of the drawing's profile
// definitions or a new one under a name the user types; and whether a new
// profile is edited in place afterwards. It only collects the answers; the
// command that asks does the work.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "QorEditBoxNames.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiDlgWorksheet.h"

class QorUiWshtSlabAddEdgeProfile : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7090;
  static constexpr int kFirstCombo = 2841;
  static constexpr int kSecondCombo = 2871;
  static constexpr int kFirstName = 2098;
  static constexpr int kSecondName = 2235;
  static constexpr int kUseFirst = 1356;
  static constexpr int kUseSecond = 1440;
  static constexpr int kEditAfter = 1318;

  /// The working drawing's profile definitions, then the new-profile entry.
  explicit QorUiWshtSlabAddEdgeProfile(CWnd* parent);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// After OK the chosen entries' ids and the two names are kept.
  INT_PTR DoModal() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// The last entry stands for a new profile.
  bool isNewFirst(int index) const { return index == mProfiles.count() - 1; }
  bool isNewSecond(int index) const { return index == mProfiles.count() - 1; }

  int useFirst = 1;
  int useSecond = 1;
  int editAfter = 0;
  int firstIndex = 0;
  int secondIndex = 0;
  /// After OK: null for the new-profile entry.
  KyDbObjectId firstProfileId;
  KyDbObjectId secondProfileId;
  std::string firstNewName;
  std::string secondNewName;
  const QorStrObjIdList& profiles() const { return mProfiles; }

private:
  /// One slot's controls and answers.
  struct Slot {
    QorUiComboExObject* combo;
    QorEditBoxSymbolName* nameBox;
    int* index;
    std::string* defaultName;
  };
  Slot firstSlot() { return {&mFirstCombo, &mFirstNameBox, &firstIndex, &mFirstDefault}; }
  Slot secondSlot() { return {&mSecondCombo, &mSecondNameBox, &secondIndex, &mSecondDefault}; }
  void onChosen(const Slot& slot);
  void showName(const Slot& slot);
  void updateControls();
  bool anyNew() const { return isNewFirst(firstIndex) || isNewSecond(secondIndex); }

  QorUiComboExObject mFirstCombo;
  QorUiComboExObject mSecondCombo;
  QorEditBoxSymbolName mFirstNameBox;
  QorEditBoxSymbolName mSecondNameBox;
  QorStrObjIdList mProfiles{false};
  QorStrListUnsorted mNamesInUse;
  std::string mFirstDefault;
  std::string mSecondDefault;
};
