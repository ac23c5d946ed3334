// QorUiDlgDispCompApplyToOtherDispReps.h - asks to which display
// representations the settings of one display component are to be copied:
// a check list of the representations offered, all marked at first, and a
// box for the same component of each.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorUiDlgBase.h"

class QorUiDlgDispCompApplyToOtherDispReps : public QorUiDlgBase {
public:
  /// `modeA` asks without the box; else `modeB` words the box and the label
  /// its own way; `componentName` goes into the label.
  QorUiDlgDispCompApplyToOtherDispReps(CWnd* parent, const char* componentName,
                                       const std::vector<KyDbObjectId>& candidates, bool modeA,
                                       bool modeB);

  void DoDataExchange(CDataExchange* dx) override;
  /// Representations that can't be opened are not offered.
  BOOL OnInitDialog() override;
  /// The chosen ids are the marked rows', in list order.
  void OnOK() override;

  const std::vector<KyDbObjectId>& chosen() const { return mChosen; }
  bool applyToSame() const { return mApplyToSame != 0; }

  static constexpr UINT kTemplate = 22852;
  static constexpr int kList = 22981;
  static constexpr int kSameBox = 22796;
  static constexpr int kLabel = 23213;

private:
  CCheckListBox mList;
  std::vector<KyDbObjectId> mCandidates;
  /// The candidate of each row.
  std::vector<KyDbObjectId> mRows;
  std::vector<KyDbObjectId> mChosen;
  std::string mComponentName;
  int mApplyToSame = BST_CHECKED;
  bool mModeA;
  bool mModeB;
};
