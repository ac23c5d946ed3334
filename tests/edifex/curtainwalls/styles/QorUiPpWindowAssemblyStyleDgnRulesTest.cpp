// QorUiPpWindowAssemblyStyleDgnRulesTest.cpp - the design rules of a window
// assembly style as a user drives them in its sheet: the list's order of
// shapes, the profile chosen and given back, what OK writes, the item shown
// chosen again changing nothing, a style whose
// profile is gone, and the profile dictionary made for the page.
#include <functional>
#include <string>
#include <vector>

#include "QorCurtainWallStyles.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexStyles.h"
#include "QorOpeningShape.h"
#include "QorUiPpWindowAssemblyStyleDgnRules.h"
#include "QorUiPsFloatingViewerBased.h"
#include "openings/QorOpenFillerStyleSheetTest.h"

namespace {

using Rules = QorUiPpWindowAssemblyStyleDgnRules;
using Shape = QorOpeningShape;

/// What the page showed when OK was pressed.
struct Seen {
  bool profileButtonEnabled = false;
  bool shapeComboEnabled = false;
  bool profileComboEnabled = false;
  std::string shapeText;
  std::string profileText;
  // Added up by the sheet while it runs, and not read from the page at OK like the other fields.
  int changesTold = 0; // the times a page told the sheet it changed
};

/// The sheet, counting the changes its pages tell it of.
class ChangeCountingSheet : public QorUiPsStyleBased {
public:
  // The count is kept by reference, so the caller's int must outlive the sheet; runSheet passes a
  // field of its caller's Seen.
  ChangeCountingSheet(KyDbObjectId id, int& changes)
      : QorUiPsStyleBased(qorEdifexApp(), 6887, nullptr, "WINASSEMBLYSTYLE", {id}, 0, 3),
        mChanges(changes)
  {
  }
  // A page sends PSM_CHANGED to its sheet when it is marked as modified. The message is counted
  // and still passed on, so the sheet behaves as it does without the count.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == PSM_CHANGED)
      ++mChanges;
    return QorUiPsStyleBased::WindowProc(message, wParam, lParam);
  }

private:
  int& mChanges;
};

class QorUiPpWindowAssemblyStyleDgnRulesTest : public QorOpenFillerStyleSheetTest {
protected:
  /// The style "WA" of shape `shape` (13: on `profileId`).
  KyDbObjectId addStyle(int shape, KyDbObjectId profileId = {})
  {
    QorDictWindowAssemblyStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    // createRecord returns a more general record; the cast gives the typed pointer the setters
    // need, and release hands over the ownership so that just one pointer owns the style.
    auto style = std::unique_ptr<QorDbWindowAssemblyStyle>(
        static_cast<QorDbWindowAssemblyStyle*>(styles.createRecord().release()));
    if (shape == Shape::kCustom)
      EXPECT_EQ(style->setCustomProfile(profileId), Kymo::eOk);
    else
      EXPECT_EQ(style->setShapeCode(shape), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("WA", std::move(style), &id), Kymo::eOk);
    return id;
  }
  static KyDbOpenGuard<QorDbWindowAssemblyStyle> open(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbWindowAssemblyStyle>(id, KyDbOpenMode::eForRead);
  }
  // The ASSERT leaves only this helper when the object cannot be opened; the calling test goes on.
  static void erase(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->erase(), Kymo::eOk);
  }
  static std::string text(HWND page, int id)
  {
    char buffer[200] = {};
    ::GetWindowText(::GetDlgItem(page, id), buffer, sizeof(buffer));
    return buffer;
  }
  /// Runs the sheet over the style with the user's actions and OK; what the
  /// page showed at OK goes to `seen`.
  int runSheet(KyDbObjectId id, const std::function<void(KyWinScript&)>& actions, Seen& seen)
  {
    ChangeCountingSheet sheet(id, seen.changesTold);
    auto* page = new Rules;
    sheet.addObjectPage(page);
    sheet.addCustomPages();
    kyWinSetMessageHook([page, &seen](MSG* msg) {
      // The button going down on OK is the moment to read the page's final state, because its
      // controls are gone once the sheet has closed. The click is only watched and must still
      // reach the button, or the sheet would stay open.
      if (msg->message != WM_LBUTTONDOWN || ::GetDlgCtrlID(msg->hwnd) != IDOK)
        return false;
      // Asked for here and not when the hook is set, as the page has no window until the sheet
      // runs.
      HWND rules = page->GetSafeHwnd();
      seen.profileButtonEnabled = ::IsWindowEnabled(::GetDlgItem(rules, Rules::kProfileButton));
      seen.shapeComboEnabled = ::IsWindowEnabled(::GetDlgItem(rules, Rules::kShapeCombo));
      seen.profileComboEnabled = ::IsWindowEnabled(::GetDlgItem(rules, Rules::kProfileCombo));
      seen.shapeText = text(rules, Rules::kShapeCombo);
      seen.profileText = text(rules, Rules::kProfileCombo);
      return false;
    });
    KyWinScript script;
    // The title ends in the style's name, so the script fits only a style that addStyle filed as
    // "WA".
    script.window(qorEdifexText(6887) + " - WA");
    actions(script);
    script.click(IDOK);
    return int(sheet.DoModal());
  }
};

// ---- shapes and profiles chosen ---------------------------------------------------

/// A style, what the user does on the page and what the style holds after OK.
struct RulesCase {
  const char* name;
  int shape;
  std::function<void(KyWinScript&)> actions;
  int shapeAfter;
  /// After OK: the standard profile, "Square", or whatever the style had.
  enum Profile { kStandard, kSquare, kUnchanged } profileAfter;
  // The shape list's text at OK, also when a profile is in use: after "Hexagon" and the profile
  // button it still reads "Hexagon", though the style becomes custom.
  const char* shapeShown;
};

// The shape with code 6 stands last in the list, so from place 6 on the code is one more than the
// place: place 5 writes 5, place 6 writes 7, place 11 writes 12, and place 12 writes 6.
const RulesCase kRulesCases[] = {
    {"theGothicArchStandsLastAndItsItemWritesSix", Shape::kRectangle,
     [](KyWinScript& s) { s.selectIndex(Rules::kShapeCombo, 12); }, Shape::kGothicArch,
     RulesCase::kUnchanged, "Gothic Arch"},
    {"theSeventhItemWritesSeven", Shape::kRectangle,
     [](KyWinScript& s) { s.selectIndex(Rules::kShapeCombo, 6); }, Shape::kIsoscelesTriangle,
     RulesCase::kUnchanged, "Isosceles Triangle"},
    {"theSixthItemWritesTheArch", Shape::kRectangle,
     [](KyWinScript& s) { s.selectIndex(Rules::kShapeCombo, 5); }, Shape::kArch,
     RulesCase::kUnchanged, "Arch"},
    {"theTrapezoidIsTheTwelfthItem", Shape::kRectangle,
     [](KyWinScript& s) { s.select(Rules::kShapeCombo, "Trapezoid"); }, Shape::kTrapezoid,
     RulesCase::kUnchanged, "Trapezoid"},
    {"aGothicArchStyleOpensOnTheLastItem", Shape::kGothicArch, [](KyWinScript&) {},
     Shape::kGothicArch, RulesCase::kUnchanged, "Gothic Arch"},
    {"theProfileAndBackRestoresTheShapeChosenBefore", Shape::kRound,
     [](KyWinScript& s) {
       // The page must remember the shape while the profile is on: the style starts round, Octagon
       // is chosen, and going back to the predefined shapes gives Octagon again and not the round
       // shape.
       s.select(Rules::kShapeCombo, "Octagon")
           .click(Rules::kProfileButton)
           .click(Rules::kPredefinedButton);
     },
     Shape::kOctagon, RulesCase::kUnchanged, "Octagon"},
    {"withTheProfileOnOnlyTheProfileIsWritten", Shape::kRound,
     [](KyWinScript& s) { s.select(Rules::kShapeCombo, "Hexagon").click(Rules::kProfileButton); },
     // A style without a profile is offered the first by name.
     Shape::kCustom, RulesCase::kSquare, "Hexagon"},
    {"anotherProfileChosen", Shape::kCustom,
     [](KyWinScript& s) { s.select(Rules::kProfileCombo, "Square"); }, Shape::kCustom,
     RulesCase::kSquare, "Rectangular"},
    {"aProfileStyleBackToAPredefinedShape", Shape::kCustom,
     [](KyWinScript& s) { s.click(Rules::kPredefinedButton).select(Rules::kShapeCombo, "Oval"); },
     Shape::kOval, RulesCase::kStandard, "Oval"},
};

class QorWindowAssemblyRulesTest : public QorUiPpWindowAssemblyStyleDgnRulesTest,
                                   public ::testing::WithParamInterface<RulesCase> {};

TEST_P(QorWindowAssemblyRulesTest, WhatThePageShowsIsWhatTheStyleGetsOnOk)
{
  const RulesCase& c = GetParam();
  // Added before the sheet opens, so that the profile list offers two names, "Square" ahead of
  // "Standard".
  const KyDbObjectId square = addSquareProfile();
  const KyDbObjectId id = addStyle(c.shape, profile());
  Seen seen;
  ASSERT_EQ(runSheet(id, c.actions, seen), IDOK);
  EXPECT_EQ(seen.shapeText, c.shapeShown);
  EXPECT_TRUE(seen.profileButtonEnabled);
  const bool custom = c.shapeAfter == Shape::kCustom;
  // Just one of the two lists is enabled at a time: the shapes for a predefined shape, the
  // profiles for a custom one.
  EXPECT_EQ(seen.shapeComboEnabled, !custom);
  EXPECT_EQ(seen.profileComboEnabled, custom);
  const auto style = open(id);
  EXPECT_EQ(style->shapeCode(), c.shapeAfter);
  // A style that started with a predefined shape has no profile, so for it "unchanged" means a
  // null id.
  const KyDbObjectId before = c.shape == Shape::kCustom ? profile() : KyDbObjectId();
  // Stands in the order of RulesCase::Profile, whose value is the index: kStandard 0, kSquare 1,
  // kUnchanged 2. Reordering one without the other makes the cases check the wrong profile. A
  // style taken from its profile to Oval is expected to go on referring to the standard profile.
  const KyDbObjectId expected[] = {profile(), square, before};
  EXPECT_EQ(style->profileId(), expected[c.profileAfter]);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWindowAssemblyRulesTest, ::testing::ValuesIn(kRulesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPpWindowAssemblyStyleDgnRulesTest, ListPlacesAndShapeCodesMapBothWays)
{
  const Rules page;
  const int codes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 6};
  for (int index = 0; index < 13; ++index) {
    EXPECT_EQ(page.shapeAt(index), codes[index]) << index;
    EXPECT_EQ(page.indexOf(codes[index]), index) << codes[index];
  }
  // Places just outside the list, before the first and after the last, count as the rectangle.
  EXPECT_EQ(page.shapeAt(-1), Shape::kRectangle);
  EXPECT_EQ(page.shapeAt(13), Shape::kRectangle);
  // The custom shape has no place in the list, so a custom style shows the first item,
  // "Rectangular".
  EXPECT_EQ(page.indexOf(Shape::kCustom), 0);
}

// ---- the item shown chosen again ----------------------------------------------------

/// A style, an item chosen in one of the page's lists, and whether that is a change.
struct ChoiceCase {
  const char* name;
  int shape;
  std::function<void(KyWinScript&)> actions;
  bool changed;
};
const ChoiceCase kChoiceCases[] = {
    {"theShapeShownChosenAgain", Shape::kOctagon,
     [](KyWinScript& s) { s.select(Rules::kShapeCombo, "Octagon"); }, false},
    {"anotherShape", Shape::kOctagon, [](KyWinScript& s) { s.select(Rules::kShapeCombo, "Oval"); },
     true},
    {"theProfileShownChosenAgain", Shape::kCustom,
     [](KyWinScript& s) { s.select(Rules::kProfileCombo, "Standard"); }, false},
    {"anotherProfile", Shape::kCustom,
     [](KyWinScript& s) { s.select(Rules::kProfileCombo, "Square"); }, true},
};

class QorWindowAssemblyChoiceTest : public QorUiPpWindowAssemblyStyleDgnRulesTest,
                                    public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(QorWindowAssemblyChoiceTest, OnlyANewItemMarksThePageChanged)
{
  const ChoiceCase& c = GetParam();
  // Gives the profile list a second item, without which no other profile could be chosen.
  addSquareProfile();
  const KyDbObjectId id = addStyle(c.shape, profile());
  Seen seen;
  ASSERT_EQ(runSheet(id, c.actions, seen), IDOK);
  // An octagon set to Oval must tell the sheet exactly once. Choosing Octagon again must tell it
  // nothing, so the page has to compare the choice with what it already shows.
  EXPECT_EQ(seen.changesTold, c.changed ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWindowAssemblyChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- profiles gone ----------------------------------------------------------------

/// A profile-based style whose profile is no longer among the drawing's.
struct LostProfileCase {
  const char* name;
  bool anyProfileLeft;
  int shapeAfter;
  bool profileButtonEnabled;
  const char* profileShown;
};
const LostProfileCase kLostProfileCases[] = {
    {"anotherProfileLeftTakesThePlaceOfTheLostOne", true, Shape::kCustom, true, "Standard"},
    {"noProfilesLeftShowsAndWritesTheRectangle", false, Shape::kRectangle, false, ""},
};

class QorWindowAssemblyLostProfileTest : public QorUiPpWindowAssemblyStyleDgnRulesTest,
                                         public ::testing::WithParamInterface<LostProfileCase> {};

TEST_P(QorWindowAssemblyLostProfileTest, TheSheetGivesTheStyleAShapeItCanHave)
{
  const LostProfileCase& c = GetParam();
  const KyDbObjectId square = addSquareProfile();
  const KyDbObjectId standard = profile();
  // The style is made while its profile still exists; the profile is erased from under it
  // afterwards.
  const KyDbObjectId id = addStyle(Shape::kCustom, square);
  // Erasing the square leaves the standard profile to take its place. Erasing the whole dictionary
  // leaves nothing to offer, so the page falls back to the rectangle and disables the profile
  // button.
  if (c.anyProfileLeft)
    erase(square);
  else
    erase(qorGetNamedDictionaryId(QorDictProfileDef::kName, false, drawing()));
  Seen seen;
  ASSERT_EQ(runSheet(
                id, [](KyWinScript&) {}, seen),
            IDOK);
  EXPECT_EQ(seen.profileButtonEnabled, c.profileButtonEnabled);
  EXPECT_EQ(seen.profileText, c.profileShown);
  EXPECT_EQ(seen.shapeText, "Rectangular");
  const auto style = open(id);
  EXPECT_EQ(style->shapeCode(), c.shapeAfter);
  if (c.anyProfileLeft)
    EXPECT_EQ(style->profileId(), standard) << "the first of the drawing's profiles";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWindowAssemblyLostProfileTest,
                         ::testing::ValuesIn(kLostProfileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPpWindowAssemblyStyleDgnRulesTest, OpeningTheSheetMakesTheMissingProfileDictionary)
{
  // Made without a profile, so that the drawing still has no profile dictionary when the sheet
  // opens.
  const KyDbObjectId id = addStyle(Shape::kArch);
  // The false argument asks only for a dictionary that exists; creating one here would make the
  // check after the sheet pass by itself.
  ASSERT_TRUE(qorGetNamedDictionaryId(QorDictProfileDef::kName, false, drawing()).isNull());
  Seen seen;
  ASSERT_EQ(runSheet(
                id, [](KyWinScript&) {}, seen),
            IDOK);
  EXPECT_FALSE(qorGetNamedDictionaryId(QorDictProfileDef::kName, false, drawing()).isNull());
  EXPECT_FALSE(seen.profileButtonEnabled) << "an empty dictionary offers no profile";
  EXPECT_EQ(open(id)->shapeCode(), Shape::kArch);
}

TEST_F(QorUiPpWindowAssemblyStyleDgnRulesTest, CancelLeavesTheStyleAsItWas)
{
  const KyDbObjectId id = addStyle(Shape::kOval);
  // The sheet is built here because runSheet ends its script with OK, and this test has to leave
  // by Cancel after a real change of shape.
  QorUiPsStyleBased sheet(qorEdifexApp(), 6887, nullptr, "WINASSEMBLYSTYLE", {id}, 0, 3);
  sheet.addObjectPage(new Rules);
  sheet.addCustomPages();
  KyWinScript()
      .window(qorEdifexText(6887) + " - WA")
      .select(Rules::kShapeCombo, "Octagon")
      .click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(open(id)->shapeCode(), Shape::kOval);
}

} // namespace
