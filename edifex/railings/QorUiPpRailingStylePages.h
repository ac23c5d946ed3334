// QorUiPpRailingStylePages.h - the pages of a railing style's sheet that
// hold where its rails and posts go and how far its rails extend. Their
// controls are those of the railing's location and extension worksheets;
// each page reads the style when the sheet loads it and writes every value
// back when the sheet applies it.
#pragma once
#include <array>
#include <deque>
#include <initializer_list>
#include <vector>

#include "QorEditBoxDist.h"
#include "QorUiPp.h"
#include "QorUiWshtRailing.h"

/// What the railing style pages share: a committed box value or a clicked
/// check box takes the controls' values, sets the enabled states and
/// redraws the sheet's sample railing.
class QorUiPpRailingStylePage : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpRailingStylePage)
public:
  /// The check box that shows the negated lock of the page's settings, and
  /// the worksheet note the style's page hides.
  static constexpr int kLockCheck = 1277;
  static constexpr int kWorksheetNote = QorUiWshtRailing::kStatusText;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// Takes the controls' values, sets the enabled states and shows the values again.
  void updateControls();

protected:
  /// `valueMessage` is what the boxes send once they took a new value;
  /// `commitMarks` whether such a value marks the page changed; the clicks
  /// of `checks` always do.
  QorUiPpRailingStylePage(UINT templateId, UINT valueMessage, bool commitMarks,
                          std::vector<int> checks);
  /// Shows the lock check, hides the worksheet note, sets the enabled
  /// states and leaves the page unchanged.
  void setUpPage(int lockCheck);
  virtual void enableRules() = 0;
  /// A check box's own rule, after the controls' values were taken.
  virtual void onCheckClicked(int) {}
  /// A box labelled by a module text, as its refusals name it, that sends
  /// the page's value message.
  void addBox(std::deque<QorEditBoxDist>& boxes, unsigned label, int checkKind) const;
  void enable(std::initializer_list<int> ids, bool on);
  void onChanged(bool mark);

private:
  UINT mValueMessage;
  bool mCommitMarks;
  std::vector<int> mChecks;
};

/// The eight extension lengths with their use flags, the two switches that
/// leave half the table to the railings, and whether the railings may set
/// their own extensions.
class QorUiPpRailingStyleExtensions : public QorUiPpRailingStylePage {
  DECLARE_DYNAMIC(QorUiPpRailingStyleExtensions)
public:
  static constexpr UINT kTemplate = 2767;
  static constexpr UINT kValueCommitted = WM_USER + 103;
  static constexpr int kMayDiffer = 1278;
  using Slot = QorUiWshtRailingExtensions::Slot;

  QorUiPpRailingStyleExtensions();
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  QorEditBoxDist& lengthBox(int slot) { return mLengths.at(std::size_t(slot)); }

protected:
  void enableRules() override;

private:
  std::deque<QorEditBoxDist> mLengths;
  std::array<int, QorUiWshtRailingExtensions::kSlots> mUsed{};
  int mMayDiffer = 0, mFloorOff = 0, mLandingOff = 0;
};

/// The three rail groups: guardrail, handrail and bottom rails, each on or
/// off with its heights, offset and what the offset is measured from; the
/// bottom rails also with their count and spacing.
class QorUiPpRailingStyleHDims : public QorUiPpRailingStylePage {
  DECLARE_DYNAMIC(QorUiPpRailingStyleHDims)
public:
  static constexpr UINT kTemplate = 2765;
  static constexpr UINT kValueCommitted = WM_USER + 100;
  using Rails = QorUiWshtRailingRailLocations;
  /// The choice values by list position; the handrail's list has the last too.
  static constexpr std::array<int, 5> kPlacementCodes = Rails::kPlacementCodes;

  QorUiPpRailingStyleHDims();
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  QorEditBoxDist& box(int control);
  /// Guardrail 0, handrail 1, bottom rails 2.
  int placement(int group) const { return mPlacements.at(std::size_t(group)); }

protected:
  void enableRules() override;
  void onCheckClicked(int id) override;

private:
  void showPlacements();
  std::deque<QorEditBoxDist> mBoxes;
  std::array<int, 3> mSwitches{0, 1, 1};
  std::array<int, 3> mPlacements{2, 3, 2};
  int mMayDiffer = 0;
};

/// The two post groups: main posts (with sub-posts and corner posts, the
/// posts' reach and the post spacing) and balusters (their reach, spacing
/// and count between posts).
class QorUiPpRailingStyleVDims : public QorUiPpRailingStylePage {
  DECLARE_DYNAMIC(QorUiPpRailingStyleVDims)
public:
  static constexpr UINT kTemplate = 2766;
  static constexpr UINT kValueCommitted = WM_USER + 100;
  using Posts = QorUiWshtRailingPostLocations;

  QorUiPpRailingStyleVDims();
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  QorEditBoxDist& box(int control);

protected:
  void enableRules() override;

private:
  std::deque<QorEditBoxDist> mBoxes;
  // Main posts, corner posts, sub-posts, balusters, the count switch.
  std::array<int, 5> mSwitches{};
  int mMayDiffer = 0;
};
