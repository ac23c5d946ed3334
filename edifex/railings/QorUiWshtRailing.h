// QorUiWshtRailing.h - the railing worksheets, modal over one railing or
// several: the rail extensions, the post locations and the rail locations.
// What they share: values merged over the railings and shown mixed where
// they differ, the style that may lock the worksheet's settings, copying
// from the style, and writing back only what is not mixed or was entered.
#pragma once
#include <array>
#include <deque>
#include <initializer_list>
#include <vector>

#include "QorEditBoxDist.h"
#include "QorUiDlgWorksheet.h"

class QorDbRailing;
class QorDbRailingStyle;
class QorRailingPost;

/// The texts of a rail's placement list, in its order; the handrail's list
/// has the fifth, the others stop at four.
inline constexpr unsigned kQorRailPlacementTexts[] = {6256, 6254, 6255, 6252, 6253};

/// How far a post reaches above its rail and below, 0 where there is none;
/// the worksheets and the style pages show the same values.
double qorRailingPostTopExtension(const QorRailingPost* post);
double qorRailingPostBottomExtension(const QorRailingPost* post);

class QorUiWshtRailing : public QorUiDlgWorksheetObject {
public:
  static constexpr int kCopyFromStyle = 1234;
  static constexpr int kStatusText = 6932;
  /// What a value box sends once it validated a new value.
  static constexpr UINT kValueChanged = 1125;
  /// Whether the railings' style lets them change these settings.
  enum StyleStatus : int { kStyleEditable = 1, kStyleLocked = 2, kStylesDiffer = 3 };
  /// The on/off states of the post and rail worksheets.
  enum State : int { kOn = 1, kOff = 2, kMixed = 3 };

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// Saves the controls, sets the status text, enables the controls by the
  /// worksheet's rules (none while the style locks them) and shows them again.
  void updateControls();
  /// Every setting from the common style, the values marked entered.
  void copyFromStyle();
  int styleStatus() const { return mStyleStatus; }
  KyDbObjectId commonStyleId() const { return mCommonStyle; }
  const std::string& statusText() const { return mStatusText; }

  /// The worksheet's status texts.
  struct StatusTexts {
    unsigned editable, locked, mixed;
  };

protected:
  QorUiWshtRailing(CWnd* parent, KyDbObject* railing, UINT templateId, StatusTexts texts,
                   int hiddenControl);
  QorUiWshtRailing(CWnd* parent, const std::vector<KyDbObjectId>& ids, UINT templateId,
                   StatusTexts texts, int hiddenControl);

  /// The style's lock of this worksheet's settings.
  virtual bool isLocked(const QorDbRailingStyle& style) const = 0;
  /// The first railing's settings, or a later one's merged in.
  virtual void read(const QorDbRailing& railing, bool first) = 0;
  /// What is not mixed, and the values entered, into the railing.
  virtual void write(QorDbRailing& railing) const = 0;
  virtual void takeStyle(const QorDbRailingStyle& style) = 0;
  /// Enables each control by its rule; `editable` false: every one off.
  virtual void enableRules(bool editable) = 0;
  /// The worksheet's check boxes, whose clicks save and refresh.
  virtual bool isCheck(int id) const = 0;
  /// A check box's own rule, after the controls were saved.
  virtual void onCheckClicked(int) {}
  /// What the worksheet sets up once its window exists.
  virtual void setUp() {}

  void enable(std::initializer_list<int> ids, bool on);
  /// A box labelled by a module text, as its refusals name it.
  static QorEditBoxDist labelled(unsigned label, int checkKind);
  /// A box of the worksheet: labelled by a module text, sending the value
  /// notification; mixed display allowed over several railings.
  void prepareBox(QorEditBoxDist& box);
  /// A state 1, 2 or 3 shown in a check box and read back.
  void ddxState(CDataExchange* dx, int id, int& state);
  /// A state merged: the first railing's, mixed where a later one differs.
  static void mergeState(int& state, bool value, bool first);
  /// A length: the first railing's, *VARIES* where a later one differs by
  /// more than the point tolerance.
  static void mergeLength(QorEditBoxDist& box, double value, bool first, bool markChanged = false);
  /// A count: *VARIES* where a later one is not the same.
  static void mergeCount(QorEditBoxDist& box, int count, bool first, bool markChanged = false);
  /// A box's whole number, truncated towards zero.
  static int countOf(const QorEditBoxDist& box);
  /// Sets or clears a railing bit by a state 1 or 2; mixed keeps it.
  static int withState(int flags, int bit, int state);
  /// A plain on-and-off box where the state is not mixed.
  void twoStateUnlessMixed(int id, int state);

private:
  std::string styleText(int status) const;

  StatusTexts mTexts;
  int mHiddenControl;
  int mStyleStatus = kStyleEditable;
  KyDbObjectId mCommonStyle;
  std::string mStatusText;
};

/// How far the guardrail and the handrail reach past the railing's ends,
/// by kind of end, and the two switches that leave the floor-level ends or
/// the landing ends out of editing.
class QorUiWshtRailingExtensions : public QorUiWshtRailing {
public:
  static constexpr UINT kTemplate = 7103;
  static constexpr int kFloorSwitch = 1484;
  static constexpr int kLandingSwitch = 1485;
  static constexpr int kPicture = 1111;
  static constexpr int kSlots = 8;
  /// An end of a rail: its position, its rail (1 handrail, 2 guardrail),
  /// its length box, the length's label and its flag's check box.
  struct Slot {
    int position, rail, lengthBox;
    unsigned label;
    int flagBox;
  };
  static const std::array<Slot, kSlots>& slots();

  QorUiWshtRailingExtensions(CWnd* parent, KyDbObject* railing);
  QorUiWshtRailingExtensions(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  void OnCancel() override;
  /// 0 off, 1 on, 2 mixed.
  int floorSwitch() const { return mFloor; }
  int landingSwitch() const { return mLanding; }
  int flag(int slot) const { return mFlags.at(std::size_t(slot)); }
  QorEditBoxDist& lengthBox(int slot) { return mLengths.at(std::size_t(slot)); }

protected:
  bool isLocked(const QorDbRailingStyle& style) const override;
  void read(const QorDbRailing& railing, bool first) override;
  void write(QorDbRailing& railing) const override;
  void takeStyle(const QorDbRailingStyle& style) override;
  void enableRules(bool editable) override;
  bool isCheck(int id) const override;
  void setUp() override;

private:
  void makeBoxes();
  std::deque<QorEditBoxDist> mLengths;
  std::array<int, kSlots> mFlags{};
  int mFloor = 0;
  int mLanding = 0;
};

/// Which posts the railings have and how they are spaced, and how far
/// posts and balusters reach past the rails.
class QorUiWshtRailingPostLocations : public QorUiWshtRailing {
public:
  static constexpr UINT kTemplate = 7104;
  enum Control : int {
    kMainPosts = 1358,
    kSubPosts = 1344,
    kCornerPosts = 1319,
    kBalusters = 1303,
    kCountSwitch = 1304,
    kPostSpacing = 2081,
    kBalusterSpacing = 2036,
    kPostTop = 2183,
    kPostBottom = 2182,
    kBalusterBottom = 2035,
    kBalusterCount = 2034,
  };

  QorUiWshtRailingPostLocations(CWnd* parent, KyDbObject* railing);
  QorUiWshtRailingPostLocations(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  /// The state of a component box or the count switch: 1 on, 2 off, 3 mixed.
  int state(int control) const;
  QorEditBoxDist& box(int control);

protected:
  bool isLocked(const QorDbRailingStyle& style) const override;
  void read(const QorDbRailing& railing, bool first) override;
  void write(QorDbRailing& railing) const override;
  void takeStyle(const QorDbRailingStyle& style) override;
  void enableRules(bool editable) override;
  bool isCheck(int id) const override;
  void onCheckClicked(int id) override;
  void setUp() override;

private:
  int& stateOf(int control);
  // Main posts, sub-posts, corner posts, balusters, the count switch.
  std::array<int, 5> mStates{kOff, kOff, kOff, kOff, kOff};
  void prepareBoxes();
  QorEditBoxDist mPostSpacing = labelled(3996, QorEditBoxDist::kPositive);
  QorEditBoxDist mBalusterSpacing = labelled(3990, QorEditBoxDist::kPositive);
  QorEditBoxDist mPostTop = labelled(4004, QorEditBoxDist::kAny);
  QorEditBoxDist mPostBottom = labelled(4003, QorEditBoxDist::kAny);
  QorEditBoxDist mBalusterBottom = labelled(3989, QorEditBoxDist::kAny);
  QorEditBoxDist mBalusterCount = labelled(3988, QorEditBoxDist::kPositive);
};

/// Which rails the railings have and where they run: the guardrail's and
/// the handrail's heights, offsets and placements, and the bottom rails'.
class QorUiWshtRailingRailLocations : public QorUiWshtRailing {
public:
  static constexpr UINT kTemplate = 7105;
  enum Control : int {
    kGuardrail = 1379,
    kHandrail = 1380,
    kLowerRail = 1308,
    kGuardrailHeight = 2116,
    kGuardrailSecondHeight = 2117,
    kGuardrailOffset = 2118,
    kGuardrailPlacement = 2844,
    kHandrailHeight = 2119,
    kHandrailSecondHeight = 2120,
    kHandrailOffset = 2121,
    kHandrailPlacement = 2846,
    kBottomRailHeight = 2044,
    kBottomRailSecondHeight = 2045,
    kBottomRailCount = 2043,
    kBottomRailSpacing = 2047,
    kBottomRailOffset = 2046,
    kBottomRailPlacement = 2830,
  };
  /// A rail's placement: its code and whether the railings differ on it.
  struct Placement {
    int code;
    bool mixed = false;
  };
  /// The placement codes by list entry; the handrail's list has the last too.
  static constexpr std::array<int, 5> kPlacementCodes = {2, 1, 0, 3, 4};

  QorUiWshtRailingRailLocations(CWnd* parent, KyDbObject* railing);
  QorUiWshtRailingRailLocations(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// 1 on, 2 off, 3 mixed.
  int state(int control) const;
  QorEditBoxDist& box(int control);
  /// Guardrail 0, handrail 1, bottom rails 2.
  const Placement& placement(int rail) const { return mPlacements.at(std::size_t(rail)); }

protected:
  bool isLocked(const QorDbRailingStyle& style) const override;
  void read(const QorDbRailing& railing, bool first) override;
  void write(QorDbRailing& railing) const override;
  void takeStyle(const QorDbRailingStyle& style) override;
  void enableRules(bool editable) override;
  bool isCheck(int id) const override;
  void onCheckClicked(int id) override;
  void setUp() override;

private:
  void makeBoxes();
  int& stateOf(int control);
  void fillPlacements();
  void showPlacements();
  void onPlacementSelected();
  // Guardrail, handrail, lower rail.
  std::array<int, 3> mStates{kOff, kOn, kOff};
  std::deque<QorEditBoxDist> mBoxes;
  std::array<Placement, 3> mPlacements{{{2}, {3}, {2}}};
};
