// QorUiPsDoorStyleTest.cpp - the door style sheet and the dictionary dialog
// of door styles as a user drives them: the design-rules page's shape,
// profile and type, the dimensions page with its automatic frame depth, what
// reaches the style on OK, on Cancel and on leaving the design rules, and the
// commands that open them.
#include <functional>
#include <set>

#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "KyWinMessageHook.h"
#include "QorCoreTexts.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorOpenFillerStyleSheetTest.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorTestDxf.h"
#include "QorUiCmdDoorStyle.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPpDoorStyle.h"
#include "QorUiPpGeneral.h"
#include "QorUiPsDoorStyle.h"

namespace {

using Rules = QorUiPpDoorStyleDgnRules;
using Dims = QorUiPpDoorStyleDim;

/// What a page's window showed at a moment of the script.
struct Seen {
  bool predefinedChecked = false, profileChecked = false;
  bool shapeComboEnabled = false, profileComboEnabled = false, profileButtonEnabled = false;
  // An index into the combo box's list, not a shape code: Arch has code 5 but stands at index 3.
  // It stays -1 if the page had no window or nothing was selected.
  int shapeIndex = -1;
  std::string profileText;
  std::vector<std::string> types;
  std::string typeSelected;
  // Starts true, so a false value can only come from a Dimensions page that has a window and shows
  // the box greyed.
  bool frameDepthEnabled = true;
  // The code held by the style itself at that moment, which can differ from what the page shows
  // until the page is written. It is -1 if the style could not be opened.
  int shapeInStyle = -1;
  bool sizesHaveRise = false, sizesHaveLeaf = false; // the standard-size grid's columns
};

// Runs the sheet modally against a script. A test queues the user's steps, names a control to
// watch, and calls DoModal, which returns when a step closes the sheet. Each press of the watched
// control adds one Seen, taken before the press has its effect, so the pages can still be read
// when the control is OK or Cancel.
class QorUiPsDoorStyleTest : public QorOpenFillerStyleSheetTest {
protected:
  /// The style "D" (13: on the drawing's standard profile).
  KyDbObjectId addStyle(int type, int shape, const char* name = "D")
  {
    QorDictDoorStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDoorStyle>();
    // The profile goes in first, so the style is not custom without one even for a moment. It is
    // fetched for this shape only: a predefined style leaves the drawing without profiles, which
    // the test of the disabled custom choice depends on.
    if (shape == QorOpeningShape::kCustom)
      EXPECT_EQ(style->setProfileId(profile()), Kymo::eOk);
    EXPECT_EQ(style->setTypeAndShape(type, shape), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  static KyDbOpenGuard<QorDbDoorStyle> open(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbDoorStyle>(id, KyDbOpenMode::eForRead);
  }
  static std::string caption(const char* name = "D")
  {
    // Scripts find the sheet's window by this title, so the name has to be the one the style is
    // stored under.
    return qorEdifexText(QorUiPsDoorStyle::kCaption) + " - " + name;
  }
  /// Reads the pages' windows when the control `id` is pressed.
  void watch(QorUiPsDoorStyle& sheet, int id, std::vector<Seen>& seen)
  {
    // The reader is passed as a callback and runs inside the modal loop, so `seen` has to outlive
    // the DoModal call.
    watchSheet(sheet, id, seen, &read);
  }
  static Seen read(QorUiPsDoorStyle& sheet)
  {
    Seen now;
    char text[200] = {};
    // A property page gets its window when it is first shown. For a page the script did not visit
    // the handle is null and the fields keep their starting values.
    if (HWND rules = sheet.designRulesPage()->GetSafeHwnd()) {
      auto item = [rules](int id) { return ::GetDlgItem(rules, id); };
      now.predefinedChecked =
          ::SendMessage(item(Rules::kPredefinedButton), BM_GETCHECK, 0, 0) == BST_CHECKED;
      now.profileChecked =
          ::SendMessage(item(Rules::kProfileButton), BM_GETCHECK, 0, 0) == BST_CHECKED;
      now.shapeComboEnabled = ::IsWindowEnabled(item(Rules::kShapeCombo));
      now.profileComboEnabled = ::IsWindowEnabled(item(Rules::kProfileCombo));
      now.profileButtonEnabled = ::IsWindowEnabled(item(Rules::kProfileButton));
      now.shapeIndex = int(::SendMessage(item(Rules::kShapeCombo), CB_GETCURSEL, 0, 0));
      ::GetWindowText(item(Rules::kProfileCombo), text, sizeof(text));
      now.profileText = text;
      HWND types = item(Rules::kTypeList);
      const int count = int(::SendMessage(types, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        ::SendMessage(types, LB_GETTEXT, WPARAM(i), LPARAM(text));
        now.types.push_back(text);
      }
      // LB_GETCURSEL answers LB_ERR, which is -1, when nothing is selected; the name then stays
      // empty.
      const int selected = int(::SendMessage(types, LB_GETCURSEL, 0, 0));
      if (selected >= 0 && selected < count)
        now.typeSelected = now.types[std::size_t(selected)];
    }
    if (HWND dims = sheet.dimensionsPage()->GetSafeHwnd())
      now.frameDepthEnabled = ::IsWindowEnabled(::GetDlgItem(dims, Dims::kFrameDepth));
    // The grid is asked for its columns only once its page has a window, so a script has to visit
    // Standard Sizes for these two flags to mean anything.
    if (sheet.standardSizesPage()->GetSafeHwnd()) {
      now.sizesHaveRise = sheet.standardSizesPage()->grid().hasRise();
      now.sizesHaveLeaf = sheet.standardSizesPage()->grid().hasLeaf();
    }
    KyDbObject* style = nullptr;
    // Read from the style through the sheet, not from a page's control, which shows whether a
    // choice has already been written while the sheet is open.
    if (sheet.getStyleObject(style, KyDbOpenMode::eForRead) == Kymo::eOk)
      now.shapeInStyle = QorDbDoorStyle::cast(style)->shapeCode();
    return now;
  }
};

TEST_F(QorUiPsDoorStyleTest, ACustomProfileStyleOpensOnTheProfileWithTheShapeListOff)
{
  const KyDbObjectId id = addStyle(2, QorOpeningShape::kCustom);
  QorUiPsDoorStyle sheet(nullptr, {id});
  std::vector<Seen> seen;
  watch(sheet, IDCANCEL, seen);
  // The steps are queued before DoModal, because that call does not return until one of them
  // closes the sheet.
  KyWinScript().window(caption()).select(AFX_IDC_TAB_CONTROL, "Design Rules").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].profileChecked);
  EXPECT_FALSE(seen[0].predefinedChecked);
  EXPECT_FALSE(seen[0].shapeComboEnabled);
  // The custom shape has no entry in the shape list, so the disabled list rests on its first
  // entry.
  EXPECT_EQ(seen[0].shapeIndex, 0);
  EXPECT_TRUE(seen[0].profileComboEnabled);
  EXPECT_EQ(seen[0].profileText, "Standard");
  EXPECT_EQ(seen[0].typeSelected, "Double");
}

/// One way through the design-rules page and what the style holds after OK.
struct RulesCase {
  const char* name;
  int type, shape;
  // Runs with the Design Rules page in front; the test itself opens the page before these steps
  // and presses OK after them.
  std::function<void(KyWinScript&)> actions;
  int typeAfter, shapeAfter;
  // The position in the shape list as OK is pressed. For a custom style it is 0, though the
  // style's shape code is 13.
  int shapeIndexShown;
};
// Shape codes and list positions differ: code 5 (Arch) is at 3, code 10 (Octagon) at 5, and code 6
// (Gothic Arch) at 6. In the fourth case type 3 does not suit the arch and falls back to 1, while
// in the fifth type 2 suits the Gothic arch and stays.
const RulesCase kRulesCases[] = {
    {"profileAndBackRestoresTheShapeChosen", 1, 5,
     [](KyWinScript& s) {
       // Octagon is chosen over the loaded arch before the profile takes over, so going back has
       // to bring up the choice made on the page (10), not the shape the style came with (5).
       s.select(Rules::kShapeCombo, "Octagon").click(Rules::kProfileButton);
       s.click(Rules::kPredefinedButton);
     },
     1, 10, 5},
    {"profileAndBackRestoresTheShapeLoaded", 1, 5,
     [](KyWinScript& s) { s.click(Rules::kProfileButton).click(Rules::kPredefinedButton); }, 1, 5,
     3},
    {"theProfileButtonMakesTheStyleCustom", 2, 0,
     [](KyWinScript& s) { s.click(Rules::kProfileButton); }, 2, 13, 0},
    {"aShapeTheTypeDoesNotSuitMakesItTypeOne", 3, 0,
     [](KyWinScript& s) { s.select(Rules::kShapeCombo, "Arch"); }, 1, 5, 3},
    {"aShapeTheTypeSuitsKeepsIt", 2, 0,
     [](KyWinScript& s) { s.select(Rules::kShapeCombo, "Gothic Arch"); }, 2, 6, 6},
    {"aTypeFromTheList", 1, 0, [](KyWinScript& s) { s.select(Rules::kTypeList, "Pocket"); }, 7, 0,
     0},
};

class QorDoorStyleRulesTest : public QorUiPsDoorStyleTest,
                              public ::testing::WithParamInterface<RulesCase> {};

TEST_P(QorDoorStyleRulesTest, WhatThePageShowsIsWhatTheStyleGetsOnOk)
{
  const RulesCase& c = GetParam();
  // Makes sure a profile exists in every case. Without one the profile button is disabled and the
  // cases that click it could not work.
  profile();
  const KyDbObjectId id = addStyle(c.type, c.shape);
  QorUiPsDoorStyle sheet(nullptr, {id});
  std::vector<Seen> seen;
  watch(sheet, IDOK, seen);
  KyWinScript script;
  script.window(caption()).select(AFX_IDC_TAB_CONTROL, "Design Rules");
  c.actions(script);
  script.click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].shapeIndex, c.shapeIndexShown);
  // The list holds the types the shape allows, the style's selected.
  for (const std::string& type : seen[0].types)
    EXPECT_TRUE(QorDbDoorStyle::isTypeValidForShape(
        [&] {
          // The list box yields only names, so the number is found by comparing with the names of
          // types 1 to 20. A name that matches none gives 0.
          for (int t = 1; t <= 20; ++t)
            if (type == QorDbDoorStyle::typeName(t))
              return t;
          return 0;
        }(),
        c.shapeAfter))
        << type;
  // This also covers an empty list, which the loop above would pass without checking anything: no
  // name would be selected then.
  EXPECT_EQ(seen[0].typeSelected, QorDbDoorStyle::typeName(c.typeAfter));
  const auto style = open(id);
  EXPECT_EQ(style->type(), c.typeAfter);
  EXPECT_EQ(style->shapeCode(), c.shapeAfter);
  if (c.shapeAfter == QorOpeningShape::kCustom) {
    EXPECT_EQ(style->profileId(), profile());
  }
}
// The case names become part of the test names, for which GoogleTest requires them to be unique
// and made of letters, digits and underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorStyleRulesTest, ::testing::ValuesIn(kRulesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPsDoorStyleTest, AnotherProfileChosenIsTheStylesOnOk)
{
  const KyDbObjectId square = addSquareProfile();
  const KyDbObjectId id = addStyle(2, QorOpeningShape::kCustom);
  // Confirms that the style starts on the standard profile, so finding the square one after OK can
  // only come from the choice in the list.
  ASSERT_EQ(open(id)->profileId(), profile());
  QorUiPsDoorStyle sheet(nullptr, {id});
  KyWinScript()
      .window(caption())
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .select(Rules::kProfileCombo, "Square")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(open(id)->profileId(), square);
  EXPECT_EQ(open(id)->shapeCode(), QorOpeningShape::kCustom);
}

TEST_F(QorUiPsDoorStyleTest, TheCustomChoiceOfAPredefinedStyleTakesTheFirstProfile)
{
  addSquareProfile();
  const KyDbObjectId id = addStyle(2, 0);
  QorUiPsDoorStyle sheet(nullptr, {id});
  KyWinScript()
      .window(caption())
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .click(Rules::kProfileButton)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The expected profile is taken from position 0 of the dictionary's own list, so the test does
  // not depend on which name comes first.
  QorStrObjIdList profiles;
  QorDictProfileDef dictionary(drawing());
  ASSERT_TRUE(dictionary.isValid(true));
  dictionary.getNameIdList(profiles);
  QorRmCString first;
  KyDbObjectId firstId;
  ASSERT_TRUE(profiles.getAt(0, first, firstId));
  EXPECT_EQ(open(id)->profileId(), firstId) << first.c_str();
  EXPECT_EQ(open(id)->shapeCode(), QorOpeningShape::kCustom);
}

TEST_F(QorUiPsDoorStyleTest, ThePagesLeaveARecordThatIsNoDoorStyle)
{
  // The sheet for doors is handed a window style. The pages still open and take choices, but on OK
  // they must write nothing into a record of another class.
  QorDictWindowStyle windows(drawing());
  ASSERT_TRUE(windows.isValid());
  auto made = std::make_unique<QorDbWindowStyle>();
  // A width set by hand gives the dimensions page something to overwrite if it did apply its
  // values.
  ASSERT_EQ(made->setFrameWidth(40), Kymo::eOk);
  KyDbObjectId window;
  ASSERT_EQ(windows.setAt("W", std::move(made), &window), Kymo::eOk);
  QorUiPsDoorStyle sheet(nullptr, {window});
  KyWinScript()
      .window(caption("W"))
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .select(Rules::kShapeCombo, "Arch")
      .select(Rules::kTypeList, "Double")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  KyDbOpenGuard<QorDbWindowStyle> style(window, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->frameWidth(), 40.0) << "the dimensions page applied nothing";
  // Had the rules been applied, the shape would be 5 for the arch and the type 2 for Double.
  EXPECT_EQ(style->shapeCode(), 0);
  EXPECT_EQ(style->type(), 1);
}

TEST_F(QorUiPsDoorStyleTest, WithoutProfilesTheCustomChoiceIsOff)
{
  const KyDbObjectId id = addStyle(2, 0);
  QorUiPsDoorStyle sheet(nullptr, {id});
  std::vector<Seen> seen;
  watch(sheet, IDCANCEL, seen);
  KyWinScript().window(caption()).select(AFX_IDC_TAB_CONTROL, "Design Rules").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].profileButtonEnabled);
  EXPECT_TRUE(seen[0].predefinedChecked);
  EXPECT_TRUE(seen[0].shapeComboEnabled);
  // The lookup must not create the dictionary itself, or the id could not be null whatever the
  // sheet had done.
  EXPECT_TRUE(qorGetNamedDictionaryId(QorDictProfileDef::kName, false, drawing()).isNull())
      << "opening the sheet made no dictionary";
}

TEST_F(QorUiPsDoorStyleTest, LeavingTheRulesWritesThemBeforeOkAndCancelTakesThemBack)
{
  const KyDbObjectId id = addStyle(1, 0);
  QorUiPsDoorStyle sheet(nullptr, {id});
  std::vector<Seen> seen;
  watch(sheet, IDCANCEL, seen);
  // Changing to the Dimensions tab is the step under test: it makes the rules page write its
  // choice while the sheet is still open, and the watched Cancel then reads the style before
  // anything is undone.
  KyWinScript()
      .window(caption())
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .select(Rules::kShapeCombo, "Arch")
      .wait(10)
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].shapeInStyle, 5) << "written as the page was left";
  EXPECT_EQ(open(id)->shapeCode(), 0) << "Cancel took it back";
}

TEST_F(QorUiPsDoorStyleTest, TheAutomaticDepthGreysTheDepthWhoseValueIsStillWritten)
{
  const KyDbObjectId id = addStyle(1, 0);
  QorUiPsDoorStyle sheet(nullptr, {id});
  std::vector<Seen> seen;
  watch(sheet, Dims::kAutoFrameDepth, seen);
  // The depth is typed first, while its box can still be edited. Three clicks take the automatic
  // depth from off to on, off and on again, so OK is pressed with the box greyed.
  KyWinScript()
      .window(caption())
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dims::kFrameDepth, "120")
      .set(Dims::kFrameWidth, "60")
      .set(Dims::kStopWidth, "15")
      .set(Dims::kStopDepth, "30")
      .set(Dims::kThickness, "44")
      .set(Dims::kGlassThickness, "8")
      .click(Dims::kAutoFrameDepth)
      .click(Dims::kAutoFrameDepth)
      .click(Dims::kAutoFrameDepth)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 3u);
  // Seen as each click starts: before the first the box is on.
  EXPECT_TRUE(seen[0].frameDepthEnabled);
  // The second click finds the box greyed by the first, and the third finds it enabled again by
  // the second.
  EXPECT_FALSE(seen[1].frameDepthEnabled);
  EXPECT_TRUE(seen[2].frameDepthEnabled);
  const auto style = open(id);
  EXPECT_TRUE(style->autoFrameDepth());
  // The typed 120 reaches the style although the automatic depth is on, so greying the box does
  // not discard its value.
  EXPECT_EQ(style->frameDepth(), 120.0);
  EXPECT_EQ(style->frameWidth(), 60.0);
  EXPECT_EQ(style->stopWidth(), 15.0);
  EXPECT_EQ(style->stopDepth(), 30.0);
  EXPECT_EQ(style->doorThickness(), 44.0);
  EXPECT_EQ(style->glassThickness(), 8.0);
}

/// A style's dimensions looked at and left with OK.
struct DimsCase {
  const char* name;
  // Whether the style calculates its frame depth; the depth box is expected to be enabled only
  // when this is false.
  bool autoDepth;
};
const DimsCase kDimsCases[] = {
    {"aTypedDepthOpensEditable", false},
    {"anAutomaticDepthOpensGreyed", true},
};

class QorDoorStyleDimsTest : public QorUiPsDoorStyleTest,
                             public ::testing::WithParamInterface<DimsCase> {};

TEST_P(QorDoorStyleDimsTest, OkWithoutATypedValueLeavesEveryDimension)
{
  const DimsCase& c = GetParam();
  const KyDbObjectId id = addStyle(1, 0);
  {
    // The block closes the style before the sheet opens it.
    KyDbOpenGuard<QorDbDoorStyle> style(id, KyDbOpenMode::eForWrite);
    // Six different values, 11 to 16, so that two dimensions exchanged between their boxes would
    // be caught as well as a lost one.
    ASSERT_EQ(style->setFrameWidth(11), Kymo::eOk);
    ASSERT_EQ(style->setFrameDepth(12), Kymo::eOk);
    ASSERT_EQ(style->setStopWidth(13), Kymo::eOk);
    ASSERT_EQ(style->setStopDepth(14), Kymo::eOk);
    ASSERT_EQ(style->setDoorThickness(15), Kymo::eOk);
    ASSERT_EQ(style->setGlassThickness(16), Kymo::eOk);
    ASSERT_EQ(style->setAutoFrameDepth(c.autoDepth), Kymo::eOk);
  }
  QorUiPsDoorStyle sheet(nullptr, {id});
  std::vector<Seen> seen;
  watch(sheet, IDOK, seen);
  KyWinScript().window(caption()).select(AFX_IDC_TAB_CONTROL, "Dimensions").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 1u);
  // The page has to grey the box from the loaded style alone, since no click on the automatic
  // depth takes place here.
  EXPECT_EQ(seen[0].frameDepthEnabled, !c.autoDepth);
  const auto style = open(id);
  EXPECT_EQ(style->frameWidth(), 11.0);
  EXPECT_EQ(style->frameDepth(), 12.0);
  EXPECT_EQ(style->stopWidth(), 13.0);
  EXPECT_EQ(style->stopDepth(), 14.0);
  EXPECT_EQ(style->doorThickness(), 15.0);
  EXPECT_EQ(style->glassThickness(), 16.0);
  EXPECT_EQ(style->autoFrameDepth(), c.autoDepth);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorStyleDimsTest, ::testing::ValuesIn(kDimsCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A choice on the design-rules page and what the standard-size grid then offers.
struct SizeColumnsCase {
  const char* name;
  std::function<void(KyWinScript&)> actions;
  // The columns expected in the grid when Cancel is pressed.
  bool rise, leaf;
};
// The arch needs a rise and type 15 a leaf. The last case changes nothing, to show that a
// rectangular door of type 1 offers neither column.
const SizeColumnsCase kSizeColumnsCases[] = {
    {"anArchGivesTheSizesARise", [](KyWinScript& s) { s.select(Rules::kShapeCombo, "Arch"); }, true,
     false},
    {"aTypeWithALeafGivesTheSizesALeaf",
     [](KyWinScript& s) { s.select(Rules::kTypeList, QorDbDoorStyle::typeName(15)); }, false, true},
    {"aPlainDoorKeepsBothOff", [](KyWinScript&) {}, false, false},
};

class QorDoorStyleSizeColumnsTest : public QorUiPsDoorStyleTest,
                                    public ::testing::WithParamInterface<SizeColumnsCase> {};

TEST_P(QorDoorStyleSizeColumnsTest, TheStandardSizesFollowTheRulesChosen)
{
  const SizeColumnsCase& c = GetParam();
  // Type 15 has a leaf and suits the rectangle.
  ASSERT_TRUE(QorDbDoorStyle::isTypeValidForShape(15, 0));
  ASSERT_TRUE(QorDbDoorStyle::typeHasLeaf(15));
  const KyDbObjectId id = addStyle(1, 0);
  QorUiPsDoorStyle sheet(nullptr, {id});
  std::vector<Seen> seen;
  watch(sheet, IDCANCEL, seen);
  KyWinScript script;
  script.window(caption()).select(AFX_IDC_TAB_CONTROL, "Design Rules");
  c.actions(script);
  // Going to Standard Sizes does two things: it leaves the rules page, which writes the choice to
  // the style, and it creates the grid's page so that the columns can be read.
  script.select(AFX_IDC_TAB_CONTROL, "Standard Sizes").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].sizesHaveRise, c.rise);
  EXPECT_EQ(seen[0].sizesHaveLeaf, c.leaf);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorStyleSizeColumnsTest, ::testing::ValuesIn(kSizeColumnsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPsDoorStyleTest, ANegativeStopIsRefusedByItsBoxAndTheSheetStaysOpen)
{
  const KyDbObjectId id = addStyle(1, 0);
  // Read through a temporary guard that closes at the end of the statement, so the style is not
  // held open when the sheet starts.
  const double stop = open(id)->stopWidth();
  QorUiPsDoorStyle sheet(nullptr, {id});
  // The value is refused with a message box, which the answer closes. The Cancel step then needs a
  // sheet that is still open, and the IDCANCEL from DoModal shows that the OK before it did not
  // end the sheet.
  KyWinScript()
      .window(caption())
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dims::kStopWidth, "-3")
      .click(IDOK)
      .answer("ok")
      .click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(open(id)->stopWidth(), stop);
}

// ---- the commands --------------------------------------------------------------

/// A door of the style in the current space, drawn with its style's frame.
KyDbObjectId addDoor(KyDbObjectId style)
{
  auto door = std::make_unique<QorDbDoor>();
  EXPECT_EQ(door->setStyleId(style), Kymo::eOk);
  // The constant stands in place of a width and makes the door use its style's frame. That ties
  // the door's drawing to the style, which the test of the following doors needs.
  EXPECT_EQ(door->setFrameWidth(QorDbOpenFiller::kFrameOfStyle), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToCurrentSpace(std::move(door), id), Kymo::eOk);
  return id;
}

TEST_F(QorUiPsDoorStyleTest, TheDialogChangesAFrameAndOnlyTheDoorsOfThatStyleFollow)
{
  runCommand("QorDoor", {"Hardwire", ""});
  QorDictDoorStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  KyDbObjectId interior, bifold;
  ASSERT_EQ(styles.getAt("InteriorDouble", interior), Kymo::eOk);
  ASSERT_EQ(styles.getAt("ClosetBifold", bifold), Kymo::eOk);
  const KyDbObjectId ours = addDoor(interior), other = addDoor(bifold);
  // The reactor is attached after both doors are in the drawing, so adding them does not count as
  // a change.
  QorModifiedObjects modified;
  drawing()->addReactor(&modified);
  // The dialog appears twice in the script because the sheet opens on top of it: Edit leads to the
  // sheet, and once that closes the dialog needs an OK of its own to keep the change.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "InteriorDouble")
      .click(QorUiDlgDictEditor::kEdit)
      .window(caption("InteriorDouble"))
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dims::kFrameWidth, "60")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const std::string said = runCommand("QorDoorStyle", {});
  // The drawing refers to a local object, so the reactor is detached before the checks and before
  // the object goes out of scope.
  drawing()->removeReactor(&modified);
  EXPECT_EQ(open(interior)->frameWidth(), 60.0) << said;
  EXPECT_TRUE(modified.ids.count(ours)) << "the door of the style is drawn anew";
  EXPECT_FALSE(modified.ids.count(other)) << "the other style's door is left alone";
}

TEST_F(QorUiPsDoorStyleTest, CancelInTheSheetOrTheDialogLeavesTheDrawingAsItWas)
{
  runCommand("QorDoor", {"Hardwire", ""});
  const std::string before = dxf();
  // Two ways of backing out in one run: the change to InteriorDouble is cancelled in its sheet,
  // while the change to ClosetBifold is accepted in the sheet and has to be undone by cancelling
  // the dialog around it.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "InteriorDouble")
      .click(QorUiDlgDictEditor::kEdit)
      .window(caption("InteriorDouble"))
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dims::kFrameWidth, "60")
      .click(IDCANCEL)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "ClosetBifold")
      .click(QorUiDlgDictEditor::kEdit)
      .window(caption("ClosetBifold"))
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .select(Rules::kTypeList, "Single")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDCANCEL);
  runCommand("QorDoorStyle", {});
  // The handles the sheet's undone changes took are not given out again.
  EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), qorDxfWithoutHandleSeed(before));
}

TEST_F(QorUiPsDoorStyleTest, TheGeneralPageRenamesTheStyleInTheDialog)
{
  runCommand("QorDoor", {"Hardwire", ""});
  // No tab is selected before the name is set, because the sheet opens with the General page in
  // front.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "ClosetBifold")
      .click(QorUiDlgDictEditor::kEdit)
      .window(caption("ClosetBifold"))
      .set(QorUiPpGeneralDictRec::kName, "Bifold")
      .set(QorUiPpGeneralDictRec::kDescription, "Folding")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const std::string said = runCommand("QorDoorStyle", {});
  QorDictDoorStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  // The old entry has to be gone as well; a copy under the new name would pass the lookup below.
  EXPECT_FALSE(styles.has("ClosetBifold")) << said;
  KyDbObjectId renamed;
  ASSERT_EQ(styles.getAt("Bifold", renamed), Kymo::eOk) << said;
  EXPECT_EQ(open(renamed)->description(), "Folding");
  EXPECT_EQ(open(renamed)->type(), 9) << "the rest of the style stays";
}

TEST_F(QorUiPsDoorStyleTest, StyleEditOnADoorOpensItsStyleAtOnce)
{
  runCommand("QorDoor", {"Hardwire", ""});
  QorDictDoorStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  KyDbObjectId interior;
  ASSERT_EQ(styles.getAt("InteriorDouble", interior), Kymo::eOk);
  const KyDbObjectId door = addDoor(interior);
  // The script begins with the sheet, not the dialog, so a dialog that waited for the user to
  // press Edit would not match it. The dialog is still there behind the sheet and is closed by the
  // last step.
  KyWinScript()
      .window(caption("InteriorDouble"))
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dims::kThickness, "3")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const std::string said = runCommand("QorDoorStyleEdit", {door.handle().text()});
  EXPECT_NE(said.find(qorEdifexText(4153)), std::string::npos) << said;
  EXPECT_EQ(said.find(qorCoreMessage(13864)), std::string::npos) << "nothing is missing: " << said;
  // Hardwire gave the style a thickness of 2, so 3 can only come from the sheet.
  EXPECT_EQ(open(interior)->doorThickness(), 3.0) << said;
}

TEST_F(QorUiPsDoorStyleTest, StyleEditOnADoorWhoseStyleIsGoneShowsNoDialog)
{
  const KyDbObjectId style = addStyle(1, 0);
  const KyDbObjectId door = addDoor(style);
  {
    // The door keeps the id of a style that is now erased. The block closes the guard before the
    // command looks the style up.
    KyDbOpenGuard<QorDbDoorStyle> erased(style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  // The refusal is said in a message box; the driver fails the test on any
  // dialog it has no answer for.
  KyWinScript().answer("ok");
  runCommand("QorDoorStyleEdit", {door.handle().text()});
}

TEST_F(QorUiPsDoorStyleTest, TheDoorCommandsStylesKeywordOpensTheDialog)
{
  // Cancel is scripted first, since the dialog opens and closes inside the command call.
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  const std::string said = runCommand("QorDoor", {"STyles", ""});
  EXPECT_NE(said.find("STyles"), std::string::npos) << said;
}

TEST_F(QorUiPsDoorStyleTest, ADrawingOfANewerReleaseIsRefusedByEveryDoorStyleCommand)
{
  // The styles are made while the drawing is still accepted, so the commands are refused because
  // of the release and not for lack of a style to edit.
  runCommand("QorDoor", {"Hardwire", ""});
  markNewer();
  // The commands come from the group's own table, so one added there is covered without a change
  // here. Answers are supplied for prompts that must not come, and the absence of "asked:" shows
  // that none was used.
  for (const QorOpeningCommandRow& row : QorUiCmdDoorStyle::commands()) {
    SCOPED_TRACE(row.globalName);
    // No dialog shows: the driver has nothing scripted.
    const std::string said = runCommand(row.globalName, {"Edit", "InteriorDouble", "", ""});
    EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  }
}

TEST_F(QorUiPsDoorStyleTest, PropertiesOfOneDoorStyleOnlyShowTheSheet)
{
  const KyDbObjectId style = addStyle(1, 0), another = addStyle(2, 0, "E");
  QorUiCmdDoorStyle group;
  // Starts true so that a request which is turned down can be seen to leave it alone; a false
  // written on refusal would be noticed.
  bool accepted = true;
  EXPECT_FALSE(
      group.handleSelectionRequest(QorDictDoorStyle::desc(), {style, another}, 0, &accepted));
  // One style is not enough: the class passed has to be the dictionary's, and the style's own
  // class is turned down.
  EXPECT_FALSE(group.handleSelectionRequest(QorDbDoorStyle::desc(), {style}, 0, &accepted));
  EXPECT_TRUE(accepted) << "left alone";
  KyWinScript().window(caption()).click(IDCANCEL);
  // The return value says that the request was handled and `accepted` how the sheet ended, so
  // Cancel gives true with `accepted` false.
  EXPECT_TRUE(group.handleSelectionRequest(QorDictDoorStyle::desc(), {style}, 0, &accepted));
  EXPECT_FALSE(accepted);
  KyWinScript().window(caption()).click(IDOK);
  EXPECT_TRUE(group.handleSelectionRequest(QorDictDoorStyle::desc(), {style}, 0, &accepted));
  EXPECT_TRUE(accepted);
}

TEST_F(QorUiPsDoorStyleTest, TheStylesMenuItemRunsTheDialogCommand)
{
  QorUiCmdDoorStyle group;
  group.setApplication(qorEdifexApp());
  // An item number of another command is declined and must leave nothing queued, which is checked
  // before the right number is tried.
  EXPECT_FALSE(group.onContextMenuCommand(1012));
  EXPECT_FALSE(mDocument->hasQueuedText());
  EXPECT_TRUE(group.onContextMenuCommand(1013));
  ASSERT_TRUE(mDocument->hasQueuedText());
  // The item does not open the dialog itself but queues the command's name for the document, and
  // the newline at the end acts as the Enter that starts it.
  EXPECT_EQ(mDocument->takeQueuedText(), "QorDoorStyle\n");
  std::vector<const KyRxClass*> classes;
  group.getApplicableClasses(classes);
  // Vectors compare element by element, so the order counts too: the dictionary class comes before
  // the style class.
  EXPECT_EQ(classes,
            (std::vector<const KyRxClass*>{QorDictDoorStyle::desc(), QorDbDoorStyle::desc()}));
}

} // namespace
