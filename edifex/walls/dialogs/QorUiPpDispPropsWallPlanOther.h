// QorUiPpDispPropsWallPlanOther.h - the other options of the wall plan
// display properties: nine three-state options and twenty numbered ones, for
// one or several display properties at once.
#pragma once
#include <vector>

#include "KyAfxControls.h"
#include "QorUiPp.h"

/// Each option holds 0 off, 1 on or 2 mixed (the objects disagree); a mixed
/// option the user leaves so is not written, and every object keeps its own
/// value. Other modules may create the page or derive from it.
class QorUiPpDispPropsWallPlanOther : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpDispPropsWallPlanOther)
public:
  static constexpr UINT kTemplate = 2734;
  static constexpr int kNumberedList = 2365;
  static constexpr int kOptionCount = 9;
  static constexpr int kMixed = 2;
  /// The check box of option n (1 to 9) at index n - 1.
  static constexpr int kOptionBoxes[kOptionCount] = {1329, 1330, 1328, 1320, 1321,
                                                     1327, 7293, 1342, 1341};

  QorUiPpDispPropsWallPlanOther();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  /// Option n (1 to 9) as the page holds it.
  int option(int number) const { return mOptions[number - 1]; }
  const std::vector<int>& numberedStates() const { return mNumbered; }

protected:
  /// Options 3 to 5 show the inverse of the object's value.
  static bool shownInverted(int number) { return number >= 3 && number <= 5; }

private:
  CCheckListBox mNumberedList;
  int mOptions[kOptionCount] = {0, 0, 1, 1, 1, 0, 0, 0, 0};
  std::vector<int> mNumbered;
};
