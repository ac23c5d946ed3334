// QorUiWshtOesInplaceEditSaveAs.h - closes an in-place edit of an endcap
// that an opening takes from its opening endcap style: the name of the new
// endcap style, whether the wall style or the opening takes the change, the
// name of a new opening endcap style for the opening, and the sides of the
// opening that use the new endcap style. It changes nothing in the drawing.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorEditBoxNames.h"
#include "QorStrList.h"
#include "QorUiDlgWorksheet.h"

class QorUiWshtOesInplaceEditSaveAs : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7099;
  static constexpr int kSides = 1516;
  static constexpr int kTarget = 1405;
  static constexpr int kEndcapName = 2128;
  static constexpr int kOpeningEndcapName = 2165;
  /// The side code that stands for every side; never among the chosen ones.
  static constexpr int kAllSides = 6;

  explicit QorUiWshtOesInplaceEditSaveAs(CWnd* parent = nullptr);
  ~QorUiWshtOesInplaceEditSaveAs() override;

  /// The edited endcap style, the opening's opening endcap style, the side
  /// code of the edited endcap and the opening; without `offerChoice` the
  /// opening is the target, fixed.
  void setup(const KyDbObjectId* endcapStyleId, const KyDbObjectId* openingEndcapStyleId,
             int currentSide, KyDbObjectId openingId, bool offerChoice);

  const std::string& newEndcapStyleName() const { return mEndcapName; }
  const std::string& newOpeningEndcapStyleName() const { return mOpeningEndcapName; }
  /// The checked sides' codes, the all-sides code left out.
  const std::set<int>& chosenSides() const { return mChosenSides; }
  /// True when the first target item (the wall style) is chosen.
  bool firstTargetChosen() const { return mFirstTarget; }

  void defaultSectionName(std::string& out) const override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  struct Side {
    std::string text;
    int code = 0;
  };
  struct Target {
    std::string text;
    HICON icon = nullptr;
  };
  /// Copy names, side table and target items; false at the first failure.
  bool prepare();
  void fillSides();
  void fillTargets();
  void onTargetChanged();
  void onSideCheckChanged();

  KyDbObjectId mEndcapStyleId, mOpeningEndcapStyleId, mOpeningId;
  int mCurrentSide = 0;
  bool mOfferChoice = false;
  bool mFirstTarget = false;
  std::string mEndcapName, mOpeningEndcapName;
  std::set<int> mChosenSides;
  std::vector<Side> mSideTable;
  Target mTargets[2];
  QorStrListUnsorted mEndcapNames, mOpeningEndcapNames;
  CImageList mImages;
  CCheckListBox mSides;
  CComboBoxEx mTarget;
  QorEditBoxSymbolName mEndcapBox;
  QorEditBoxSymbolName mOpeningEndcapBox;
};
