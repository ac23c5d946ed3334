// QorUiPpOptionsObjectDefaults.h - the building-element tab of the host's
// Options dialog: ten drawing defaults, of which only those the user changed
// since they were read are written.
#pragma once
#include <array>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorUiPpOptions.h"

/// Edits the working drawing's element defaults and two faceting values.
/// Created at each opening of the Options dialog, deleted when it ends.
class QorUiPpOptionsObjectDefaults : public QorUiPpOptions {
public:
  static constexpr UINT kTemplateId = 2762;
  /// What the edit boxes send with each newly validated value.
  static constexpr UINT kValueMessage = 3024;

  explicit QorUiPpOptionsObjectDefaults(QorAppKpx* application);

  BOOL OnInitDialog() override;
  /// Saving writes the values changed since the snapshot and clears the mark.
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// Reads the drawing's values; the first read after opening (or after a
  /// profile change) becomes the snapshot, a later one only marks differences.
  void loadValues() override;
  /// Writes each value that differs from the snapshot, then takes a new one.
  void saveValues() override;
  /// The current profile changed (1) or was reset (3): everything is read anew.
  void notify(int reason, int value) override;

private:
  struct Values {
    int choice = 0;
    int applyOnCreate = 0;
    int applyOnGripEdit = 0;
    double distance = 0.0;
    int optionA = 0;
    int optionB = 0;
    int listA = 1;
    int listB = 0;
    double facetDeviation = 0.0;
    int maxFacets = 0;
    bool operator==(const Values&) const = default;
  };
  Values current() const;
  void takeSnapshot() { mSnapshot = current(); }
  void saveAndMark();
  void showPictures();

  int mChoice = 0;
  int mApplyOnCreate = 0;
  int mApplyOnGripEdit = 0;
  QorEditBoxDist mDistance;
  int mOptionA = 0;
  int mOptionB = 0;
  int mListA = 1;
  int mListB = 0;
  QorEditBoxDist mFacetDeviation;
  QorEditBoxDist mMaxFacets;
  /// One picture beside each value, in the values' order.
  std::array<CStatic, 10> mPictures;
  Values mSnapshot;
  bool mLoaded = false;
};
