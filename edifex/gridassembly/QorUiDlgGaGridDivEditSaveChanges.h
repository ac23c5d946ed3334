// QorUiDlgGaGridDivEditSaveChanges.h - asked when the in-place editing of a
// division of a style's grid ends: keep the changes in that division, save
// them as a new division under a new name, or discard them. The caller reads
// the choice and does the work; the dialog never changes the drawing.
#pragma once
#include <cstdint>
#include <string>

#include "KyAfxControls.h"
#include "QorUiButtons.h"
#include "QorUiDlgWorksheet.h"

class QorGaComponentSet;

class QorUiDlgGaGridDivEditSaveChanges : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7318;
  static constexpr int kTargetCombo = 7319;
  static constexpr int kSaveAsNewButton = 7320;
  static constexpr int kDiscardButton = 7322;
  static constexpr int kDescription = 7342;
  enum Choice : int { kKeep = 0, kSaveAsNew = 1, kDiscard = 2 };

  /// The name given here is not shown; the set stays the caller's.
  QorUiDlgGaGridDivEditSaveChanges(CWnd* parent, const QorGaComponentSet* set,
                                   std::uint16_t divisionId, const std::string& name);

  int choice() const { return mChoice; }
  /// The name of the new division after a save as new.
  const std::string& newName() const { return mNewName; }
  /// The first candidate from `base` on that no division of the set bears
  /// (names compared exactly); empty when the candidates run out.
  std::string unusedDivisionName(const std::string& base) const;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  /// Its own size: another worksheet's remembered size would not fit it.
  void defaultSectionName(std::string& out) const override { out = "GaGridDivEditSaveChanges"; }
  void sectionName(std::string& out) const override { out = "GaGridDivEditSaveChanges"; }

private:
  void onTargetChosen();
  void onSaveAsNew();
  void onDiscard();
  /// The description of a choice in control 7342, empty for none.
  void describe(int choice);
  bool divisionNamed(const std::string& name) const;

  CComboBox mTarget;
  QorUiTrackButton mSaveAsNew;
  QorUiTrackButton mDiscard;
  const QorGaComponentSet* mSet;
  std::uint16_t mDivisionId;
  std::string mDivisionName;
  std::string mNewName;
  int mChoice = kKeep;

  DECLARE_MESSAGE_MAP()
};
