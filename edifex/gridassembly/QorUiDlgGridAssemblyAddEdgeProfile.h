// QorUiDlgGridAssemblyAddEdgeProfile.h - asks which profile an edge of a
// grid assembly takes: one of the drawing's profile definitions or a new
// one under a free name, for this edge only or for its member, and whether
// to edit it in place afterwards. The caller makes and applies the profile.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "QorEditBoxNames.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiDlgWorksheet.h"

class QorUiDlgGridAssemblyAddEdgeProfile : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7095;
  static constexpr int kProfileCombo = 2863;
  static constexpr int kNameBox = 2186;
  static constexpr int kMemberRadio = 2917;
  static constexpr int kThisEdgeRadio = 2918;
  static constexpr int kEditAfterwardsCheck = 1318;

  /// `hasOverride`: the edge has a profile of its own already, which only
  /// this edge can change then; `boundary` words the choices for a boundary edge.
  QorUiDlgGridAssemblyAddEdgeProfile(CWnd* parent, bool hasOverride, bool boundary);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void sectionName(std::string& out) const override { out = "GaAddEdgeProfile"; }
  void defaultSectionName(std::string& out) const override { out = "GaAddEdgeProfile"; }

  /// Whether the entry is the new-profile one, the last.
  bool isNewProfileIndex(int index) const { return index == mProfiles.count() - 1; }
  int currentIndex() const { return mCurrent; }
  /// After OK: the name typed for a new profile, or the chosen one's name.
  const std::string& name() const { return mName; }
  /// After OK: the chosen definition, null for a new one.
  KyDbObjectId profileId() const { return mProfileId; }
  bool editsAfterwards() const { return mEditAfterwards == 1; }
  bool isThisEdgeOnly() const { return mThisEdgeOnly == 1; }

private:
  void onProfileChosen();
  void enableControls();
  /// The first name of the sequence from the base text that no entry bears.
  std::string defaultName() const;

  QorUiComboExObject mCombo;
  QorEditBoxSymbolName mNameBox;
  int mThisEdgeOnly;
  int mEditAfterwards = 0;
  int mCurrent = 0;
  QorStrObjIdList mProfiles;
  std::string mName;
  KyDbObjectId mProfileId;
  QorStrListUnsorted mNamesInUse;
  bool mHasOverride;
  bool mBoundary;

  DECLARE_MESSAGE_MAP()
};
