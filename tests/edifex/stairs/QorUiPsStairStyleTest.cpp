// QorUiPsStairStyleTest.cpp - the stair style editor and sheets as a user
// drives them: Edit on a style opens its sheet, a design rule typed there
// recalculates the style's stairs, ranges out of order keep the page, the
// factors are rounded, Cancel leaves the drawing as it was; the dimensions,
// landing extensions and winder style pages; the preview stair; and the
// winder style picker.
#include <utility>

#include "EdifexApp.h"
#include "KyDbTransactionManager.h"
#include "KyEdSelection.h"
#include "KyWinDriver.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorStairShape.h"
#include "QorTestDxf.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgStairStyleDict.h"
#include "QorUiPpStairStyleComponents.h"
#include "QorUiPpStairStylePages.h"
#include "QorUiPsStairStyle.h"
#include "QorUnitType.h"

namespace {

using Rules = QorUiPpStairStyleDesignRules;
using Dimensions = QorUiPpStairStyleDimensions;
using Extensions = QorUiPpStairStyleLandingExtensions;
using Winder = QorUiPpStairWinderStyle;
// The caption ends with the name of the style being edited, so scripts for another style have to
// build their own title.
constexpr const char* kSheetTitle = "Stair Style Properties - Standard";

/// The window tree printed at this point of the script.
KyWinScript& dumped(KyWinScript& script)
{
  // The step goes straight into the driver's queue, behind what the script has queued up to this
  // call. The position of the call in a chain therefore decides which state is printed, and in
  // nested calls the inner dump comes first. The text appears on standard output while the sheet
  // runs, so tests capture that output around DoModal.
  KyWinDriver::instance().queue({"dump"});
  return script;
}

// Drives the style sheets, either through the editor command or by running a sheet directly, and
// reads the drawing afterwards. A script step that can't be carried out fails the test at once
// here, so typing into a box is also a check that the box is enabled.
class QorUiPsStairStyleTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  // Gives a null id when the dictionary is not valid, which makes the readers below return their
  // -1 instead of a rule or flags.
  KyDbObjectId standardStyle() const
  {
    QorDictStairStyle styles(drawing());
    return styles.isValid(false) ? styles.getStandardRecordId() : KyDbObjectId();
  }
  /// A straight stair of the standard style 3000 high.
  KyDbObjectId drawStair()
  {
    // The answers are given in the order the command asks for them: the shape, the height of 3000,
    // then the two points.
    runCommand("-QorStairAdd", {"SHape", "sTraight", "Height", "3000", "0,0", "100,0", ""});
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Returns the first stair found in the current space, so it suits drawings with one stair.
    // Opening an entity of another class as a stair gives an empty guard, and the loop then goes
    // on.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead); stair)
        return it.objectId();
    return {};
  }
  /// The editor's Edit on "Standard", then the sheet's tab.
  KyWinScript& editStandard(KyWinScript& script, const char* tab)
  {
    // The steps after Edit are addressed to the sheet, because window() moves the script to it.
    // The helper leaves the sheet open: the caller adds the button that ends it and then returns
    // to the editor with dialog() to end that as well.
    return script.dialog(QorUiDlgDictEditor::kTemplate)
        .select(QorUiDlgDictEditor::kList, "Standard")
        .click(QorUiDlgDictEditor::kEdit)
        .window(kSheetTitle)
        .select(AFX_IDC_TAB_CONTROL, tab);
  }
  /// The sheet on the standard style with the script queued; its result.
  INT_PTR runSheet()
  {
    // Opens the sheet without the editor around it. The script has to be queued before this call,
    // since DoModal does not return until a button has ended the sheet.
    QorUiPsStairStyle sheet(nullptr, {standardStyle()});
    return sheet.DoModal();
  }
  // Reads one design rule by its index. As the tests use them, 1, 2 and 3 are the tread maximum,
  // optimum and minimum, 5 and 6 the riser optimum and maximum, 7 and 8 the lower and upper bound
  // of the stair rule, 9 and 10 the riser and tread factors. A style that can't be opened gives
  // -1.
  double rule(int index) const
  {
    KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
    return style ? style->designRuleValue(index) : -1.0;
  }
  int flags() const
  {
    KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
    return style ? style->flags() : -1;
  }
};

// The standard style's optimum riser, 175, must come down with the maximum.
TEST_F(QorUiPsStairStyleTest, AMaximumRiserOf170TypedOnTheStylesSheetGivesItsStair18Risers)
{
  const KyDbObjectId id = drawStair();
  {
    // The stair is closed again at the end of this block, because the command below has to write
    // to it. Its 17 risers of 3000 / 17 = 176.5 are too high for the maximum typed later.
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(stair);
    ASSERT_EQ(stair->calculationRules().riserCount(), 17);
  }
  KyWinScript script;
  // The optimum is lowered together with the maximum, since 175 above a maximum of 170 would be
  // out of order and keep the page. Two OK steps are needed, one for the sheet and one for the
  // editor.
  editStandard(script, "Design Rules")
      .set(Rules::kRiserOptimum, "165")
      .set(Rules::kRiserMaximum, "170")
      .key("Tab")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  runCommand("QorStairStyle", {});
  EXPECT_DOUBLE_EQ(rule(6), 170.0);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  // 17 risers would be 176.5 high and break the new maximum of 170. With 18 they are 166.7, which
  // fits, so the stair has to be recalculated by the command itself without being touched.
  EXPECT_EQ(stair->calculationRules().riserCount(), 18);
  EXPECT_NEAR(stair->calculationRules().riserHeight(), 3000.0 / 18.0, 1e-9);
}

TEST_F(QorUiPsStairStyleTest, CancellingTheEditorLeavesTheDrawingAsItWas)
{
  drawStair();
  // The whole drawing is compared as DXF text. The handle seed is taken out of both texts, so
  // handles used up during the cancelled edit don't count as a difference.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  KyWinScript script;
  // The sheet ends with OK and only the editor with Cancel. The edit was therefore already
  // accepted by the sheet, and the check shows that cancelling the editor takes it back.
  editStandard(script, "Design Rules")
      .set(Rules::kRiserOptimum, "165")
      .set(Rules::kRiserMaximum, "170")
      .key("Tab")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDCANCEL);
  runCommand("QorStairStyle", {});
  EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
}

/// A riser range typed on the design rules page and whether the page may be left.
struct RangeCase {
  const char* name;
  // The values are kept as the text to be typed; the checks convert the same text to numbers, so
  // the two can't drift apart.
  const char *minimum, *optimum, *maximum;
  bool passes;
};

// A range is in order when minimum <= optimum <= maximum, and equal values pass. The rows cover
// both ways an optimum can lie outside.
TEST_F(QorUiPsStairStyleTest, ARiserRangeOutOfOrderKeepsThePageWithItsMessage)
{
  const RangeCase cases[] = {
      {"in order", "150", "175", "180", true},
      {"all equal", "170", "170", "170", true},
      {"optimum above the maximum", "150", "190", "180", false},
      {"optimum below the minimum", "160", "155", "180", false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript script;
    script.window(kSheetTitle)
        .select(AFX_IDC_TAB_CONTROL, "Design Rules")
        .set(Rules::kRiserMinimum, c.minimum)
        .set(Rules::kRiserOptimum, c.optimum)
        .set(Rules::kRiserMaximum, c.maximum)
        .click(IDOK);
    // In a row out of order the first OK brings the message and leaves the sheet open. The optimum
    // is then corrected to 165, which lies inside both failing ranges, 150 to 180 and 160 to 180,
    // and the second OK has to pass.
    if (!c.passes)
      script.answer("ok").set(Rules::kRiserOptimum, "165").click(IDOK);
    // The driver prints the message boxes it meets, so the text of the message is found in the
    // output captured while the sheet runs.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runSheet(), IDOK);
    const std::string shown = testing::internal::GetCapturedStdout();
    // Comparing the two truths checks both directions: the message has to appear in the failing
    // rows and must be absent in the passing ones.
    EXPECT_EQ(shown.find("The riser heights must run") != std::string::npos, !c.passes) << shown;
    EXPECT_EQ(shown.find("The tread depths"), std::string::npos) << shown;
    // The maximum is stored as typed in each row. The optimum is the typed one only where the
    // range passed, and the corrected 165 otherwise.
    EXPECT_DOUBLE_EQ(rule(6), std::stod(c.maximum));
    EXPECT_DOUBLE_EQ(rule(5), c.passes ? std::stod(c.optimum) : 165.0);
  }
}

// The same pattern as for the risers, with the tread boxes. This time a minimum raised above the
// optimum is also tried, as 290 over 280.
TEST_F(QorUiPsStairStyleTest, ATreadRangeOutOfOrderKeepsThePageWithItsMessage)
{
  const RangeCase cases[] = {
      {"in order", "250", "280", "300", true},
      {"all equal", "280", "280", "280", true},
      {"optimum above the maximum", "250", "320", "300", false},
      {"minimum above the optimum", "290", "280", "300", false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript script;
    script.window(kSheetTitle)
        .select(AFX_IDC_TAB_CONTROL, "Design Rules")
        .set(Rules::kTreadMinimum, c.minimum)
        .set(Rules::kTreadOptimum, c.optimum)
        .set(Rules::kTreadMaximum, c.maximum)
        .click(IDOK);
    // 295 lies inside both failing ranges, 250 to 300 and 290 to 300, so one correction serves
    // both rows.
    if (!c.passes)
      script.answer("ok").set(Rules::kTreadOptimum, "295").click(IDOK);
    testing::internal::CaptureStdout();
    EXPECT_EQ(runSheet(), IDOK);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(shown.find("The tread depths must run") != std::string::npos, !c.passes) << shown;
    // A tread range out of order must not bring up the riser message as well; the riser boxes were
    // not touched here.
    EXPECT_EQ(shown.find("The riser heights"), std::string::npos) << shown;
    EXPECT_DOUBLE_EQ(rule(3), std::stod(c.minimum));
    EXPECT_DOUBLE_EQ(rule(2), c.passes ? std::stod(c.optimum) : 295.0);
    EXPECT_DOUBLE_EQ(rule(1), std::stod(c.maximum));
  }
}

TEST_F(QorUiPsStairStyleTest, BothRangesOutOfOrderAreBothSaid)
{
  KyWinScript script;
  // Both optimums are put far outside their ranges and OK is pressed once. Each range brings its
  // own message, so two answers are queued, and Cancel then ends the sheet that stayed open.
  script.window(kSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .set(Rules::kRiserOptimum, "400")
      .set(Rules::kTreadOptimum, "10")
      .click(IDOK)
      .answer("ok")
      .answer("ok")
      .click(IDCANCEL);
  testing::internal::CaptureStdout();
  EXPECT_EQ(runSheet(), IDCANCEL);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("The riser heights must run"), std::string::npos) << shown;
  EXPECT_NE(shown.find("The tread depths must run"), std::string::npos) << shown;
}

/// A factor typed and what the style stores.
struct FactorCase {
  const char* typed;
  double stored;
};

TEST_F(QorUiPsStairStyleTest, TheFactorsAreStoredAsWholeNumbersRoundedHalfUp)
{
  // 2.5 is the row that matters: rounding half up gives 3, while rounding half to even would give
  // 2. The rows run on the same style one after another, so the last one also shows that 0
  // replaces the 3 stored before it.
  for (const FactorCase& c :
       {FactorCase{"2.4", 2.0}, FactorCase{"2.5", 3.0}, FactorCase{"0", 0.0}}) {
    SCOPED_TRACE(c.typed);
    // Both boxes get the same text, since the two factors follow one rounding rule but are stored
    // under separate indexes.
    KyWinScript()
        .window(kSheetTitle)
        .select(AFX_IDC_TAB_CONTROL, "Design Rules")
        .set(Rules::kRiserFactor, c.typed)
        .set(Rules::kTreadFactor, c.typed)
        .click(IDOK);
    EXPECT_EQ(runSheet(), IDOK);
    EXPECT_DOUBLE_EQ(rule(9), c.stored);
    EXPECT_DOUBLE_EQ(rule(10), c.stored);
  }
}

TEST_F(QorUiPsStairStyleTest, TheRuleBoxesFollowTheSwitchAndOneChangedBoundWritesBoth)
{
  const double lower = rule(7);
  KyWinScript()
      .window(kSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .check(Rules::kUseRule, false)
      .click(IDOK);
  EXPECT_EQ(runSheet(), IDOK);
  {
    // The block closes the style before the second sheet opens, which has to write to the same
    // record.
    KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
    EXPECT_TRUE(style->isStairRuleOff());
  }
  // The switch off disables the bounds: typing there fails the script.
  QorUiPsStairStyle sheet(nullptr, {standardStyle()});
  // The order of the steps matters: the switch has to be ticked before the bounds are typed,
  // because they are disabled while the rule is off.
  KyWinScript()
      .window(kSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .check(Rules::kUseRule)
      .set(Rules::kRuleLower, "-10")
      .set(Rules::kRuleUpper, "700")
      .key("Tab")
      .click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(rule(7), -10.0) << "a negative lower bound is taken; was " << lower;
  EXPECT_DOUBLE_EQ(rule(8), 700.0);
  KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
  EXPECT_FALSE(style->isStairRuleOff());
}

/// One bound of the stair rule typed on its own, and what the style keeps.
struct BoundCase {
  const char* name;
  int control;
  double lower, upper;
};

// Each bound is typed with the other left alone, so the untouched one has to come back with the
// value it was loaded with and not as zero.
TEST_F(QorUiPsStairStyleTest, OneBoundTypedAloneIsStoredWithTheOtherAsLoaded)
{
  const double lower = rule(7), upper = rule(8);
  // The rows build on each other. The first stores 900 as the upper bound, so the second, which
  // types only 450 as the lower one, expects 900 to be still there.
  for (const BoundCase& c : {BoundCase{"upper only", Rules::kRuleUpper, lower, 900.0},
                             BoundCase{"lower only", Rules::kRuleLower, 450.0, 900.0}}) {
    SCOPED_TRACE(c.name);
    KyWinScript()
        .window(kSheetTitle)
        .select(AFX_IDC_TAB_CONTROL, "Design Rules")
        .set(c.control, c.control == Rules::kRuleUpper ? "900" : "450")
        .key("Tab")
        .click(IDOK);
    EXPECT_EQ(runSheet(), IDOK);
    EXPECT_DOUBLE_EQ(rule(7), c.lower);
    EXPECT_DOUBLE_EQ(rule(8), c.upper) << "was " << upper;
  }
}

TEST_F(QorUiPsStairStyleTest, ClosedRisersAndTheOtherSwitchesWriteTheirFlagBitsInverted)
{
  {
    KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    // The bit is set first so that ticking the box has something to clear. Otherwise a page that
    // left the flag alone would pass too.
    ASSERT_EQ(style->setFlag(QorDbStairStyle::kOpenRisers, true), Kymo::eOk);
  }
  // The boxes on this page say the opposite of the bits behind them: ticking closed risers clears
  // the open risers bit, and clearing the two other boxes sets theirs. Closed risers is ticked
  // before dimension 2 is typed, because that box is disabled while the risers are open.
  KyWinScript()
      .window(kSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .check(Dimensions::kClosedRisers)
      .set(Dimensions::kDimension2, "45")
      .check(Dimensions::kStairsMayDiffer, false)
      .check(Dimensions::kOption2, false)
      .set(Dimensions::kNosing, "0")
      .key("Tab")
      .click(IDOK);
  EXPECT_EQ(runSheet(), IDOK);
  const int bits = flags();
  EXPECT_EQ(bits & QorDbStairStyle::kOpenRisers, 0);
  // Stairs that may not differ from their style are stored as the style governing its components,
  // so a cleared box gives a set bit.
  EXPECT_NE(bits & QorDbStairStyle::kGovernsComponents, 0);
  EXPECT_NE(bits & QorDbStairStyle::kComponentOption2Off, 0);
  KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
  EXPECT_DOUBLE_EQ(style->dimensionValue(2), 45.0);
  EXPECT_DOUBLE_EQ(style->nosingLength(), 0.0) << "a nosing of 0 is taken";
}

TEST_F(QorUiPsStairStyleTest, OpenRisersDisableTheirDimensionAndADimensionOfZeroIsRefused)
{
  {
    KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setFlag(QorDbStairStyle::kOpenRisers, true), Kymo::eOk);
  }
  // The defaults are an array counted from 0 and dimensionValue counts from 1, so dimensions[0]
  // and dimensionValue(1) are the same dimension.
  const double before = QorStairStyleData().dimensions[0];
  // Dimension 2 disabled: typing into it fails the script.
  KyWinScript()
      .window(kSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dimensions::kDimension1, "0")
      .key("Tab")
      .answer("ok")
      .click(IDCANCEL);
  EXPECT_EQ(runSheet(), IDCANCEL);
  KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
  // The refusal comes when the box is left with Tab, before any button is pressed. Cancel then
  // ends the sheet, and the dimension must still be the default.
  EXPECT_DOUBLE_EQ(style->dimensionValue(1), before);
}

TEST_F(QorUiPsStairStyleTest, LandingExtensionsFollowTheirBitsAndAStyleLengthOfZeroIsRefused)
{
  {
    KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    // A length of 500 is stored first, so the 900 found at the end can't be a value the style
    // already had.
    ASSERT_EQ(style->setLandingExtensionValue(500.0), Kymo::eOk);
  }
  // Two zeros are typed and treated differently. The distance of the first extension may be 0 and
  // brings no message; the style length may not, so leaving it with Tab brings one, which is
  // answered before 900 is typed instead.
  KyWinScript()
      .window(kSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Landing Extensions")
      .check(Extensions::kExtension1On)
      .set(Extensions::kExtension1, "0")
      .check(Extensions::kOptionA)
      .check(Extensions::kOptionB, false)
      .check(Extensions::kStairsMayDiffer, false)
      .selectIndex(Extensions::kStyleMode, 2)
      .set(Extensions::kStyleLength, "0")
      .key("Tab")
      .answer("ok")
      .set(Extensions::kStyleLength, "900")
      .key("Tab")
      .click(IDOK);
  EXPECT_EQ(runSheet(), IDOK);
  const int bits = flags();
  // Option A is stored as it is ticked. Option B and the right of stairs to differ are stored
  // inverted, so clearing those boxes sets their bits.
  EXPECT_NE(bits & QorDbStairStyle::kLandingOptionA, 0);
  EXPECT_NE(bits & QorDbStairStyle::kLandingOptionBOff, 0);
  EXPECT_NE(bits & QorDbStairStyle::kGovernsLandingExtensions, 0);
  KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
  // The extension values share one numbered list with their switches: 3 is the first distance and
  // 4 its switch, 5 the second distance and 6 its switch. A switch is stored as 1.0 or 0.0.
  EXPECT_EQ(style->landingExtension(4), 1.0);
  EXPECT_EQ(style->landingExtension(6), 0.0);
  EXPECT_EQ(style->landingExtension(3), 0.0) << "an extension of 0 is taken";
  EXPECT_DOUBLE_EQ(style->landingExtensionValue(), 900.0);
  EXPECT_EQ(style->landingExtensionFlag(), 2);
}

/// The dump's line of the control, empty when it is not there.
std::string controlLine(const std::string& dumped, int id, std::size_t from = 0)
{
  // The blanks around the number keep id 10 from matching inside id 101. The line is cut from the
  // id on, so the words the callers look for, such as " hidden" or " disabled", have to follow it.
  // A start position lets a caller reach a later dump in the same text.
  const std::size_t at = dumped.find(" id=" + std::to_string(id) + " ", from);
  if (at == std::string::npos)
    return {};
  return dumped.substr(at, dumped.find('\n', at) - at);
}

// A new style has no style length: the page is left with OK untouched all the same.
TEST_F(QorUiPsStairStyleTest, TheFirstExtensionsNoteShowsOnlyWhileItIsSwitchedOn)
{
  KyWinScript script;
  // Two dumps are taken on one page: the inner call prints the state with the switch still off,
  // the outer one the state after it has been ticked.
  dumped(dumped(script.window(kSheetTitle).select(AFX_IDC_TAB_CONTROL, "Landing Extensions"))
             .check(Extensions::kExtension1On))
      .click(IDOK);
  testing::internal::CaptureStdout();
  EXPECT_EQ(runSheet(), IDOK);
  const std::string dumped = testing::internal::GetCapturedStdout();
  // This is the place of the note in the first dump. Searching again from one character further on
  // finds the same control in the second dump.
  const std::size_t second =
      dumped.find(" id=" + std::to_string(Extensions::kExtension1Note) + " ");
  const std::string off = controlLine(dumped, Extensions::kExtension1Note);
  const std::string on = controlLine(dumped, Extensions::kExtension1Note, second + 1);
  EXPECT_NE(off.find(" hidden"), std::string::npos) << off;
  EXPECT_EQ(on.find(" hidden"), std::string::npos) << on;
  // Without a start position the line comes from the first dump, taken while the extension is
  // still switched off, so the distance box is enabled even then.
  EXPECT_EQ(controlLine(dumped, Extensions::kExtension1).find(" disabled"), std::string::npos)
      << "the distance stays enabled";
}

TEST_F(QorUiPsStairStyleTest, AStyleWhoseRuleIsOffShowsTheRuleBoxesDisabled)
{
  {
    KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setStairRuleOff(true), Kymo::eOk);
  }
  KyWinScript script;
  // The dump is taken right after the page opens and before any other step, so it shows the state
  // the page gives the boxes when it loads the style.
  dumped(script.window(kSheetTitle).select(AFX_IDC_TAB_CONTROL, "Design Rules")).click(IDOK);
  testing::internal::CaptureStdout();
  EXPECT_EQ(runSheet(), IDOK);
  const std::string dumped = testing::internal::GetCapturedStdout();
  // The factors belong to the stair rule just as its two bounds do, so all four are locked when it
  // is off. The riser range has nothing to do with it and stays open.
  for (int id : {Rules::kRuleLower, Rules::kRuleUpper, Rules::kRiserFactor, Rules::kTreadFactor})
    EXPECT_NE(controlLine(dumped, id).find(" disabled"), std::string::npos) << id;
  EXPECT_EQ(controlLine(dumped, Rules::kRiserMaximum).find(" disabled"), std::string::npos);
  KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(style->isStairRuleOff()) << "written again as it was";
}

// What the style had is kept through OK; a typed dimension lands on its own value.
TEST_F(QorUiPsStairStyleTest, OkKeepsTheDimensionModeAndATypedDimensionGoesToItsOwnValue)
{
  double fifth = 0.0;
  {
    KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimensionMode(1), Kymo::eOk);
    // The fifth dimension is read before the sheet runs. It is the neighbour of the one typed, so
    // a value landing one place too far would show there.
    fifth = style->dimensionValue(5);
  }
  KyWinScript()
      .window(kSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dimensions::kDimension4, "77")
      .key("Tab")
      .click(IDOK);
  EXPECT_EQ(runSheet(), IDOK);
  KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
  // The mode was set to 1 beforehand and is not touched on the page, so it has to be loaded and
  // written back unchanged.
  EXPECT_EQ(style->dimensionMode(), 1);
  EXPECT_DOUBLE_EQ(style->dimensionValue(4), 77.0);
  EXPECT_DOUBLE_EQ(style->dimensionValue(5), fifth);
}

// The second extension switched on in the style: its note shows, and its
// distance typed alone is stored; the landing option the style had stays.
TEST_F(QorUiPsStairStyleTest, ALoadedSecondExtensionShowsItsNoteAndTakesItsTypedDistance)
{
  {
    KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setFlag(QorDbStairStyle::kLandingOptionA, true), Kymo::eOk);
    ASSERT_EQ(style->setLandingExtension(6, 1.0), Kymo::eOk);
  }
  KyWinScript script;
  // The dump follows the typing, so it shows the notes after the edit. Nothing switches the second
  // extension on here: its note is visible because the style was loaded with that switch set.
  dumped(script.window(kSheetTitle)
             .select(AFX_IDC_TAB_CONTROL, "Landing Extensions")
             .set(Extensions::kExtension2, "250")
             .key("Tab"))
      .click(IDOK);
  testing::internal::CaptureStdout();
  EXPECT_EQ(runSheet(), IDOK);
  const std::string dumped = testing::internal::GetCapturedStdout();
  const std::string second = controlLine(dumped, Extensions::kExtension2Note);
  EXPECT_EQ(second.find(" hidden"), std::string::npos) << second;
  const std::string first = controlLine(dumped, Extensions::kExtension1Note);
  // The first extension was not switched on, so its note has to stay hidden; the two notes follow
  // their own switches.
  EXPECT_NE(first.find(" hidden"), std::string::npos) << first;
  EXPECT_NE(flags() & QorDbStairStyle::kLandingOptionA, 0);
  KyDbOpenGuard<QorDbStairStyle> style(standardStyle(), KyDbOpenMode::eForRead);
  // 5 is the second distance and 6 its switch. Typing the distance must not reset the switch, and
  // the landing option set beforehand must also survive.
  EXPECT_DOUBLE_EQ(style->landingExtension(5), 250.0);
  EXPECT_EQ(style->landingExtension(6), 1.0);
}

/// The preview stair in a drawing of the unit.
struct PreviewCase {
  const char* name;
  int unit;
  // The length of a metre in the drawing's unit: 1000 in millimetres and 1000 / 25.4 = 39.37 in
  // inches.
  double metre;
};

TEST_F(QorUiPsStairStyleTest, ThePreviewIsAStraightStairAMetreLongClimbingSixTenthsOfOne)
{
  for (const PreviewCase& c : {PreviewCase{"millimetres", QorUnitCode::kMillimeter, 1000.0},
                               PreviewCase{"inches", QorUnitCode::kInch, 1000.0 / 25.4}}) {
    SCOPED_TRACE(c.name);
    // openForDatabase hands back a plain pointer with no guard around it, so it has to be closed
    // by hand. That must happen before the preview is made, since the preview reads the unit from
    // this object.
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(c.unit), Kymo::eOk);
    setUp->close();
    const std::unique_ptr<QorDbStair> stair = qorStairStylePreview(standardStyle());
    ASSERT_NE(stair, nullptr);
    EXPECT_EQ(stair->styleId(), standardStyle());
    // Six tenths of a metre is 600 in millimetres and 23.62 in inches, so the preview has the same
    // real size in either drawing.
    EXPECT_NEAR(stair->calculationRules().height(), 0.6 * c.metre, 1e-9);
    const auto* path = QorStairShapeMultiLanding::cast(stair->shape());
    ASSERT_NE(path, nullptr);
    const std::vector<KyGePoint2d> points = path->pathPoints();
    // A straight stair has just a start and an end on its path, and the count is asserted because
    // the second point is read next.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].x, 0.0, 1e-9);
    EXPECT_NEAR(points[1].y, c.metre, 1e-9) << "along y";
  }
  EXPECT_EQ(qorStairStylePreview(KyDbObjectId()), nullptr);
}

TEST_F(QorUiPsStairStyleTest, ThePreviewOfADrawingWhoseSetUpCannotBeReadIsInInches)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
  ASSERT_NE(setUp, nullptr);
  ASSERT_EQ(setUp->setLinearUnit(QorUnitCode::kMillimeter), Kymo::eOk);
  // Held open for write: nobody else can read it meanwhile.
  const std::unique_ptr<QorDbStair> stair = qorStairStylePreview(standardStyle());
  // Closed before the assertions, so that a failing one can't leave the object open for the
  // teardown.
  setUp->close();
  ASSERT_NE(stair, nullptr);
  // The drawing was set to millimetres, which would have given 600. The 23.62 shows that the unit
  // could not be read and inches were used instead.
  EXPECT_NEAR(stair->calculationRules().height(), 0.6 * 1000.0 / 25.4, 1e-9);
}

TEST_F(QorUiPsStairStyleTest, TheSheetHasItsPagesInOrderAndPreviewsOnlyOneStyle)
{
  // The preview objects are made inside a transaction that is aborted at the end, so nothing done
  // meanwhile stays in the drawing.
  drawing()->transactionManager()->startTransaction();
  QorUiPsStairStyle sheet(nullptr, {standardStyle()});
  std::vector<std::string> pages;
  // The pages are compared by their MFC runtime class names, which checks both what they are and
  // the order in which the sheet added them.
  for (const auto& page : sheet.pages())
    pages.emplace_back(page->GetRuntimeClass()->m_lpszClassName);
  // The sheet may have more pages than these seven, so only the beginning is compared. The count
  // is asserted first because the range copied next would otherwise run past the end.
  ASSERT_GE(pages.size(), 7u);
  EXPECT_EQ(
      std::vector<std::string>(pages.begin(), pages.begin() + 7),
      (std::vector<std::string>{"QorUiPpGeneralDictRec", "QorUiPpStairStyleDesignRules",
                                "QorUiPpStairStyleComponents", "QorUiPpStairStyleDimensions",
                                "QorUiPpStairStyleLandingExtensions", "QorUiPpMaterialAssignment",
                                "QorUiPpClassificationAssignment"}));
  // createPreviewObject hands over a plain pointer that the caller owns, so it goes into a
  // unique_ptr at once.
  std::unique_ptr<KyDbEntity> preview(sheet.createPreviewObject());
  EXPECT_NE(QorDbStair::cast(preview.get()), nullptr);
  // The same style is passed twice on purpose: the sheet goes by the number of ids, and with two
  // of them it offers no preview.
  QorUiPsStairStyle two(nullptr, {standardStyle(), standardStyle()});
  EXPECT_EQ(two.createPreviewObject(), nullptr);
  drawing()->transactionManager()->abortTransaction();
  EXPECT_EQ(sheet.defaultSectionName(), "StairStylePropSheet");
}

TEST_F(QorUiPsStairStyleTest, TheSheetEndsWithTheStairsDisplayOverrides)
{
  QorUiPsStairStyle sheet(nullptr, {standardStyle()});
  ASSERT_FALSE(sheet.pages().empty());
  EXPECT_STREQ(sheet.pages().back()->GetRuntimeClass()->m_lpszClassName,
               "QorUiPpDisplayPropsOverride");
}

TEST_F(QorUiPsStairStyleTest, TheWinderSheetHasTheGeneralAndWinderPagesOnly)
{
  QorDictStairWinderStyle winders(drawing());
  ASSERT_TRUE(winders.isValid(false));
  QorUiPsStairWinderStyle sheet(nullptr, {winders.getStandardRecordId()});
  std::vector<std::string> pages;
  for (const auto& page : sheet.pages())
    pages.emplace_back(page->GetRuntimeClass()->m_lpszClassName);
  // The whole list is compared here, so an additional page on this sheet fails the test, unlike in
  // the stair style sheet's own check.
  EXPECT_EQ(pages, (std::vector<std::string>{"QorUiPpGeneralDictRec", "QorUiPpStairWinderStyle"}));
  drawing()->transactionManager()->startTransaction();
  EXPECT_EQ(sheet.createPreviewObject(), nullptr);
  drawing()->transactionManager()->abortTransaction();
}

// Adds what the winder tests need on top of the stair fixture: two winder types, one that takes a
// count and one that doesn't, and the standard winder style they are put on.
class QorUiPpStairWinderStyleTest : public QorUiPsStairStyleTest {
protected:
  void SetUp() override
  {
    QorUiPsStairStyleTest::SetUp();
    QorDictStairWinderType types(drawing());
    ASSERT_TRUE(types.isValid(false));
    // "Manual" takes no count; the standard type does.
    auto manual = std::make_unique<QorStairWinderManual>();
    ASSERT_EQ(manual->setSupportsCount(false), Kymo::eOk);
    // The record moves into the dictionary, which hands back its id. The support for a count
    // therefore has to be switched off before this call.
    ASSERT_EQ(types.setAt("Manual", std::move(manual), &mManual), Kymo::eOk);
    mCounting = types.getStandardRecordId();
    QorDictStairWinderStyle winders(drawing());
    ASSERT_TRUE(winders.isValid(false));
    mStyle = winders.getStandardRecordId();
  }
  /// The winder style's sheet with the script queued.
  INT_PTR runWinderSheet()
  {
    QorUiPsStairWinderStyle sheet(nullptr, {mStyle});
    return sheet.DoModal();
  }
  // Writes to the style directly and not through the page. That allows a state the page itself
  // does not write, such as a type without a count whose count is switched on.
  void setStyle(KyDbObjectId type, bool countEnabled)
  {
    KyDbOpenGuard<QorDbStairWinderStyle> style(mStyle, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setWinderTypeId(type), Kymo::eOk);
    ASSERT_EQ(style->setCountEnabled(countEnabled), Kymo::eOk);
  }
  KyDbObjectId mManual, mCounting, mStyle;
  static constexpr const char* kWinderTitle = "Stair Winder Style Properties - Standard";
};

TEST_F(QorUiPpStairWinderStyleTest, ATypeWithoutACountDisablesItAndWritesTheCountOff)
{
  // The style starts with the count on although its type takes none. OK without touching anything
  // has to switch the count off and keep the type.
  setStyle(mManual, true);
  KyWinScript script;
  dumped(script.window(kWinderTitle).select(AFX_IDC_TAB_CONTROL, "Winder Style")).click(IDOK);
  testing::internal::CaptureStdout();
  EXPECT_EQ(runWinderSheet(), IDOK);
  const std::string dumped = testing::internal::GetCapturedStdout();
  EXPECT_NE(controlLine(dumped, Winder::kCountEnabled).find(" disabled"), std::string::npos);
  EXPECT_NE(controlLine(dumped, Winder::kCount).find(" disabled"), std::string::npos);
  KyDbOpenGuard<QorDbStairWinderStyle> style(mStyle, KyDbOpenMode::eForRead);
  EXPECT_FALSE(style->countEnabled());
  EXPECT_EQ(style->winderTypeId(), mManual);
}

TEST_F(QorUiPpStairWinderStyleTest, ChoosingACountingTypeOffersTheCountAndAFractionIsDropped)
{
  setStyle(mManual, false);
  KyWinScript script;
  // The dump is taken between choosing the type and ticking the count. At that moment the switch
  // has become available but the number box is still locked, since it waits for the switch.
  dumped(script.window(kWinderTitle)
             .select(AFX_IDC_TAB_CONTROL, "Winder Style")
             .select(Winder::kWinderType, "Standard"))
      .check(Winder::kCountEnabled)
      .set(Winder::kCount, "2.7")
      .key("Tab")
      .click(IDOK);
  testing::internal::CaptureStdout();
  EXPECT_EQ(runWinderSheet(), IDOK);
  const std::string dumped = testing::internal::GetCapturedStdout();
  EXPECT_EQ(controlLine(dumped, Winder::kCountEnabled).find(" disabled"), std::string::npos);
  EXPECT_NE(controlLine(dumped, Winder::kCount).find(" disabled"), std::string::npos)
      << "until the count is switched on";
  KyDbOpenGuard<QorDbStairWinderStyle> style(mStyle, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->winderTypeId(), mCounting);
  EXPECT_TRUE(style->countEnabled());
  // 2.7 is cut to 2; rounding would have given 3.
  EXPECT_EQ(style->count(), 2);
}

// Riser lines are kept through OK whatever the count; the loaded type is the one shown.
TEST_F(QorUiPpStairWinderStyleTest, OkKeepsRiserLinesAndTheLoadedTypeIsSelected)
{
  setStyle(mManual, false);
  {
    KyDbOpenGuard<QorDbStairWinderStyle> style(mStyle, KyDbOpenMode::eForWrite);
    // The type set above takes no count, so this shows that the riser lines are kept independently
    // of whether a count is available.
    ASSERT_EQ(style->setRiserLines(true), Kymo::eOk);
  }
  KyWinScript script;
  dumped(script.window(kWinderTitle).select(AFX_IDC_TAB_CONTROL, "Winder Style")).click(IDOK);
  testing::internal::CaptureStdout();
  EXPECT_EQ(runWinderSheet(), IDOK);
  const std::string dumped = testing::internal::GetCapturedStdout();
  // The dump marks the chosen row of a list or combo after its text, so this finds the loaded type
  // as the selected one.
  EXPECT_NE(dumped.find("\"Manual\" selected"), std::string::npos) << dumped;
  KyDbOpenGuard<QorDbStairWinderStyle> style(mStyle, KyDbOpenMode::eForRead);
  EXPECT_TRUE(style->riserLines());
  EXPECT_EQ(style->winderTypeId(), mManual);
}

// Gives the picker two styles to tell apart. As the cases below use them, "Standard" is the first
// row and "Tight" the last.
class QorUiDlgStairWinderStyleSelectTest : public QorUiPsStairStyleTest {
protected:
  void SetUp() override
  {
    QorUiPsStairStyleTest::SetUp();
    QorDictStairWinderStyle winders(drawing());
    ASSERT_TRUE(winders.isValid(false));
    ASSERT_EQ(winders.setAt("Tight", winders.createRecord(), &mTight), Kymo::eOk);
    mStandard = winders.getStandardRecordId();
  }
  KyDbObjectId mStandard, mTight;
};

TEST_F(QorUiDlgStairWinderStyleSelectTest, OkHandsBackTheStyleChosenInTheList)
{
  QorUiDlgStairWinderStyleSelect picker(nullptr, mStandard);
  KyWinScript()
      .dialog(QorUiDlgStairWinderStyleSelect::kTemplate)
      .select(QorUiDlgStairWinderStyleSelect::kList, "Tight")
      .click(IDOK);
  EXPECT_EQ(picker.DoModal(), IDOK);
  // The choice is read after the dialog has closed, so the picker has to keep it in a member and
  // not ask the list control.
  EXPECT_EQ(picker.selectedStyleId(), mTight);
}

TEST_F(QorUiDlgStairWinderStyleSelectTest, TheCurrentStyleIsSelectedAndAnUnknownOneSelectsNothing)
{
  {
    QorUiDlgStairWinderStyleSelect picker(nullptr, mTight);
    KyWinScript().dialog(QorUiDlgStairWinderStyleSelect::kTemplate).click(IDOK);
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(picker.selectedStyleId(), mTight) << "OK without a click keeps the current one";
  }
  // The id of a stair style matches none of the rows. Nothing is selected then, and OK hands back
  // a null id instead of the first row or the id passed in.
  QorUiDlgStairWinderStyleSelect picker(nullptr, standardStyle());
  KyWinScript().dialog(QorUiDlgStairWinderStyleSelect::kTemplate).click(IDOK);
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.selectedStyleId(), KyDbObjectId()) << "a stair style is no winder style";
}

TEST_F(QorUiDlgStairWinderStyleSelectTest, EveryListedStyleCanBeChosenTheFirstOneToo)
{
  // The first row has index 0, which is easily confused with no selection, so it is chosen once
  // while another row is current and once with no current style at all.
  const struct {
    const char* name;
    KyDbObjectId current;
    const char* chosen;
    KyDbObjectId expected;
  } cases[] = {
      {"first from the last", mTight, "Standard", mStandard},
      {"last from the first", mStandard, "Tight", mTight},
      {"first from none", KyDbObjectId(), "Standard", mStandard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiDlgStairWinderStyleSelect picker(nullptr, c.current);
    KyWinScript()
        .dialog(QorUiDlgStairWinderStyleSelect::kTemplate)
        .select(QorUiDlgStairWinderStyleSelect::kList, c.chosen)
        .click(IDOK);
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(picker.selectedStyleId(), c.expected);
  }
  // No row is clicked here, so the first row has to be both selected from the current style and
  // read back correctly on OK.
  QorUiDlgStairWinderStyleSelect picker(nullptr, mStandard);
  KyWinScript().dialog(QorUiDlgStairWinderStyleSelect::kTemplate).click(IDOK);
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.selectedStyleId(), mStandard) << "OK keeps the first one when it is current";
}

TEST_F(QorUiDlgStairWinderStyleSelectTest, CancelLeavesTheCallerWithoutAChoice)
{
  QorUiDlgStairWinderStyleSelect picker(nullptr, mStandard);
  KyWinScript()
      .dialog(QorUiDlgStairWinderStyleSelect::kTemplate)
      .select(QorUiDlgStairWinderStyleSelect::kList, "Tight")
      .click(IDCANCEL);
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
}

// The editor refreshes and renames after an edit only when the sheet was kept.
TEST_F(QorUiPsStairStyleTest, TheEditorReportsAStyleEditedOnlyWhenItsSheetEndsWithOk)
{
  const struct {
    const char* name;
    int button;
    bool edited;
  } cases[] = {{"OK", IDOK, true}, {"Cancel", IDCANCEL, false}};
  QorDictStairStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  // The editor's own dialog is not run. Its editRecord is called directly, so the script needs
  // only the steps for the style sheet.
  QorUiDlgStairStyleDict editor(nullptr, &styles);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own transaction, which is aborted afterwards, so the OK row leaves nothing
    // behind for the Cancel row.
    drawing()->transactionManager()->startTransaction();
    KyDbOpenGuard<QorDbDictRecord> record(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(record);
    KyWinScript().window(kSheetTitle).click(c.button);
    QorStrListUnsorted otherNames;
    const KyDbObjectId edited = editor.editRecord(record.get(), otherNames);
    // The returned id is how the editor learns whether to refresh: the edited style's id after OK,
    // a null id after Cancel.
    EXPECT_EQ(edited, c.edited ? standardStyle() : KyDbObjectId());
    // The guard would otherwise last until the end of the loop body and still hold the record open
    // while the transaction is aborted.
    record.close();
    drawing()->transactionManager()->abortTransaction();
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  }
}

TEST_F(QorUiPsStairStyleTest, StyleEditOpensTheEditorOnThePickedStairsStyle)
{
  const KyDbObjectId stair = drawStair();
  // This command brings in the styles such as "Wood1" that are looked up below; a new drawing's
  // standard style would not show that the stair's own style is the one opened.
  runCommand("QorStair", {"Hardwire", ""});
  {
    QorDictStairStyle styles(drawing());
    KyDbObjectId wood;
    ASSERT_TRUE(styles.isValid(false));
    ASSERT_EQ(styles.getAt("Wood1", wood), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setStyleId(wood), Kymo::eOk);
  }
  ads_name set, entity;
  // Two null arguments create an empty selection set. The stair's id is then turned into an entity
  // name, because selection sets hold names and not ids.
  kyedSSAdd(nullptr, nullptr, set);
  kydbGetAdsName(entity, stair);
  kyedSSAdd(entity, set, set);
  // Makes the stair the current selection, so the command finds it there without asking and
  // runCommand needs no answers.
  kyedSSSetFirst(set, set);
  kyedSSFree(set);
  // The editor opens with the stair's style selected and on its sheet at once.
  KyWinScript()
      .window("Stair Style Properties - Wood1")
      .click(IDCANCEL)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDCANCEL);
  const std::string said = runCommand("QorStairStyleEdit", {});
  // Clears the selection again, so later commands in this session don't pick up the stair.
  kyedSSSetFirst(nullptr, nullptr);
  EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
}

using Components = QorUiPpStairStyleComponents;

// Works on the components page of named styles. The command in SetUp provides those the tests use:
// "Wood1", "Wood2", "Steel1" and "Cantilever".
class QorUiPpStairStyleComponentsTest : public QorUiPsStairStyleTest {
protected:
  void SetUp() override
  {
    QorUiPsStairStyleTest::SetUp();
    runCommand("QorStair", {"Hardwire", ""});
  }
  // A name that is not found leaves the id null, and stringers() then returns an empty list.
  KyDbObjectId style(const char* name) const
  {
    QorDictStairStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  /// The named style's sheet on its components page, the script's actions
  /// (`act`) queued after it, and OK or Cancel.
  template <class Act> INT_PTR onComponents(const char* name, Act act, int button = IDOK)
  {
    KyWinScript script;
    script.window(std::string("Stair Style Properties - ") + name)
        .select(AFX_IDC_TAB_CONTROL, "Components");
    // The actions are queued after the step that selects the tab and before the closing button, so
    // they meet the open components page.
    act(script);
    script.click(button);
    QorUiPsStairStyle sheet(nullptr, {style(name)});
    return sheet.DoModal();
  }
  // The stringers are copied out, so a test can keep the list from before an edit and compare it
  // after the style has been closed and changed.
  std::vector<QorStairStringer> stringers(const char* name) const
  {
    KyDbOpenGuard<QorDbStairStyle> open(style(name), KyDbOpenMode::eForRead);
    std::vector<QorStairStringer> out;
    for (int i = 0; open && i < open->stringerCount(); ++i)
      out.push_back(*std::as_const(*open).stringer(i));
    return out;
  }
  /// Edits the row's cell at `x` in the list (the title at 10): a click on a
  /// selected row edits, so a row not yet selected is clicked twice.
  static KyWinScript& editCell(KyWinScript& script, int row, int x, bool selected = false)
  {
    // The first click selects the row and the second opens the cell. Rows are 14 apart with the
    // first at 48, so row 1 is clicked at 62. For a row that is selected already, the caller
    // passes true and one click is sent.
    if (!selected)
      script.mouse(Components::kList, x, 48 + 14 * row);
    return script.mouse(Components::kList, x, 48 + 14 * row);
  }
};

// Where the type and width columns lie in the list, with nothing stored: each
// column fits its heading and its texts.
constexpr int kTypeColumn = 70, kWidthColumn = 175, kTotalColumn = 285;
const std::string kDistanceBox = std::to_string(QorUiGroupedListCtrl::kDistanceBoxId);

TEST_F(QorUiPpStairStyleComponentsTest, AStringerWidthTypedInTheListReachesTheStyleOfEveryStair)
{
  EXPECT_EQ(onComponents("Wood1",
                         [](KyWinScript& script) {
                           editCell(script, 0, kWidthColumn)
                               .set(QorUiGroupedListCtrl::kDistanceBoxId, "8")
                               .key("Enter");
                         }),
            IDOK);
  const std::vector<QorStairStringer> now = stringers("Wood1");
  // "Wood1" has two stringers, and the count is asserted because both are read next.
  ASSERT_EQ(now.size(), 2u);
  EXPECT_DOUBLE_EQ(now[0].width(), 8.0);
  EXPECT_DOUBLE_EQ(now[1].width(), 5.0) << "only the row edited";
}

/// A thickness column of the list, where it lies and the value it edits.
struct ThicknessCase {
  const char* name;
  int x;
  // A pointer to the member function that reads the value, so a row can say which thickness its
  // column edits and the loop can read all four the same way.
  double (QorStairStringer::*value)() const;
};

TEST_F(QorUiPpStairStyleComponentsTest, EachThicknessTypedReachesItsOwnValueOnly)
{
  const ThicknessCase cases[] = {
      {"waist at the start", 240, &QorStairStringer::waistThicknessA},
      {"total at the start", kTotalColumn, &QorStairStringer::totalThicknessA},
      {"waist at the end", 328, &QorStairStringer::waistThicknessB},
      {"total at the end", 370, &QorStairStringer::totalThicknessB},
  };
  for (const ThicknessCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each row, because the 77 typed in earlier rows stays in the style. The other
    // three values are compared with this state and not with the original one.
    const QorStairStringer before = stringers("Wood2").front();
    ASSERT_EQ(before.type(), QorStairStringer::kHoused) << "every thickness editable";
    EXPECT_EQ(
        onComponents(
            "Wood2",
            [&c](KyWinScript& script) {
              editCell(script, 0, c.x).set(QorUiGroupedListCtrl::kDistanceBoxId, "77").key("Enter");
            }),
        IDOK);
    const QorStairStringer now = stringers("Wood2").front();
    EXPECT_DOUBLE_EQ((now.*c.value)(), 77.0);
    for (const ThicknessCase& other : cases) {
      // Both are references into the same array, so comparing the addresses finds the row under
      // test even if two rows had equal contents.
      if (&other == &c)
        continue;
      EXPECT_DOUBLE_EQ((now.*other.value)(), (before.*other.value)()) << other.name;
    }
  }
}

/// Add after the style's last stringer: the anchor the new one takes.
struct AddCase {
  const char* style;
  int anchor;
};

TEST_F(QorUiPpStairStyleComponentsTest, AddCopiesTheLastStringerFacingTheOtherWay)
{
  {
    // "Steel1" ends with a left-anchored stringer.
    KyDbOpenGuard<QorDbStairStyle> steel(style("Steel1"), KyDbOpenMode::eForWrite);
    // With its second stringer gone, the style ends with a left-anchored one, which gives the
    // table a row where the new stringer has to face right.
    ASSERT_EQ(steel->removeStringer(1), Kymo::eOk);
  }
  for (const AddCase& c : {AddCase{"Steel1", QorStairStringer::kAnchorRight},
                           AddCase{"Wood1", QorStairStringer::kAnchorLeft},
                           AddCase{"Cantilever", QorStairStringer::kAnchorLeft}}) {
    SCOPED_TRACE(c.style);
    const QorStairStringer last = stringers(c.style).back();
    EXPECT_EQ(onComponents(c.style, [](KyWinScript& script) { script.click(Components::kAdd); }),
              IDOK);
    const std::vector<QorStairStringer> now = stringers(c.style);
    // The expected stringer is a copy of the last one with nothing but the anchor changed, so the
    // comparison covers every other value that equality looks at.
    QorStairStringer expected = last;
    expected.setAnchorType(c.anchor);
    EXPECT_EQ(now.back(), expected);
  }
}

TEST_F(QorUiPpStairStyleComponentsTest, AStyleWithoutStringersGetsTheRememberedDefaults)
{
  KyWinScript script;
  script.window("Stair Style Properties - Standard").select(AFX_IDC_TAB_CONTROL, "Components");
  // The dump comes before Add, while the list is still empty. Remove and Copy are disabled then
  // because there is no row to act on, and Add is the one button left.
  dumped(script).click(Components::kAdd).click(IDOK);
  testing::internal::CaptureStdout();
  QorUiPsStairStyle sheet(nullptr, {standardStyle()});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  const std::string dump = testing::internal::GetCapturedStdout();
  EXPECT_NE(controlLine(dump, Components::kRemove).find(" disabled"), std::string::npos);
  EXPECT_NE(controlLine(dump, Components::kCopy).find(" disabled"), std::string::npos);
  EXPECT_EQ(controlLine(dump, Components::kAdd).find(" disabled"), std::string::npos);
  KyDbOpenGuard<QorDbStairStyle> open(standardStyle(), KyDbOpenMode::eForRead);
  ASSERT_EQ(open->stringerCount(), 1);
  const QorStairStringer& added = *std::as_const(*open).stringer(0);
  // Nothing has been stored before in this test, so the new stringer gets the built-in metric
  // sizes: 100 wide, 300 in total and 200 at the waist, the same at both ends.
  EXPECT_EQ(added.type(), QorStairStringer::kSaddled);
  EXPECT_EQ(added.anchorType(), QorStairStringer::kAnchorLeft);
  EXPECT_DOUBLE_EQ(added.offset(), 0.0);
  EXPECT_DOUBLE_EQ(added.width(), 100.0);
  EXPECT_DOUBLE_EQ(added.totalThicknessA(), 300.0);
  EXPECT_DOUBLE_EQ(added.totalThicknessB(), 300.0);
  EXPECT_DOUBLE_EQ(added.waistThicknessA(), 200.0);
  EXPECT_DOUBLE_EQ(added.waistThicknessB(), 200.0);
}

// An imperial drawing with nothing stored starts a style's first stringer
// at sizes of its own, in inches.
TEST_F(QorUiPpStairStyleComponentsTest, AnImperialDrawingStartsTheFirstStringerAtImperialSizes)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
  ASSERT_NE(setUp, nullptr);
  ASSERT_EQ(setUp->setLinearUnit(QorUnitCode::kInch), Kymo::eOk);
  // The unit is written and the object closed before the sheet opens, since the starting sizes
  // depend on it.
  setUp->close();
  KyWinScript()
      .window("Stair Style Properties - Standard")
      .select(AFX_IDC_TAB_CONTROL, "Components")
      .click(Components::kAdd)
      .click(IDOK);
  QorUiPsStairStyle sheet(nullptr, {standardStyle()});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  KyDbOpenGuard<QorDbStairStyle> open(standardStyle(), KyDbOpenMode::eForRead);
  ASSERT_EQ(open->stringerCount(), 1);
  const QorStairStringer& added = *std::as_const(*open).stringer(0);
  // These are not the metric sizes converted: 100 would be 3.94 inches and 300 would be 11.8,
  // while the style gets 4 and 18.
  EXPECT_DOUBLE_EQ(added.width(), 4.0);
  EXPECT_DOUBLE_EQ(added.totalThicknessA(), 18.0);
  EXPECT_DOUBLE_EQ(added.totalThicknessB(), 18.0);
  EXPECT_DOUBLE_EQ(added.waistThicknessA(), 10.0);
  EXPECT_DOUBLE_EQ(added.waistThicknessB(), 10.0);
}

TEST_F(QorUiPpStairStyleComponentsTest, OkRemembersTheFirstStringerAndCancelDoesNot)
{
  const QorRegDefsUi settings(drawing(), qorEdifexApp(), "StairStyleComponents");
  // A type that differs from the first stringer of "Wood2" is stored beforehand. It then shows
  // whether the page has written: it stays after Cancel and is replaced by the housed type after
  // OK.
  ASSERT_TRUE(settings.setInt("StringerType", QorStairStringer::kRamp));
  EXPECT_EQ(onComponents(
                "Wood2", [](KyWinScript&) {}, IDCANCEL),
            IDCANCEL);
  EXPECT_EQ(settings.getInt("StringerType", -1), QorStairStringer::kRamp)
      << "nothing stored after Cancel";
  // No step edits the list, so OK alone is enough to store the first stringer's values as the
  // defaults.
  EXPECT_EQ(onComponents("Wood2", [](KyWinScript&) {}), IDOK);
  EXPECT_EQ(settings.getInt("StringerType", -1), QorStairStringer::kHoused);
  EXPECT_DOUBLE_EQ(settings.getUnitDouble("StringerTotalThickness", -1.0), 12.0);
  // The next style without stringers starts from them.
  KyWinScript script;
  script.window("Stair Style Properties - Standard")
      .select(AFX_IDC_TAB_CONTROL, "Components")
      .click(Components::kAdd)
      .click(IDOK);
  QorUiPsStairStyle sheet(nullptr, {standardStyle()});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  KyDbOpenGuard<QorDbStairStyle> open(standardStyle(), KyDbOpenMode::eForRead);
  ASSERT_EQ(open->stringerCount(), 1);
  EXPECT_EQ(std::as_const(*open).stringer(0)->type(), QorStairStringer::kHoused);
  // The standard style's new stringer has the type and the width of 5 remembered from "Wood2"
  // instead of the built-in saddled type and 100.
  EXPECT_DOUBLE_EQ(std::as_const(*open).stringer(0)->width(), 5.0);
}

TEST_F(QorUiPpStairStyleComponentsTest, ASlabStringerTakesTheFourthAnchorAndCopyAndRemoveWork)
{
  EXPECT_EQ(onComponents("Wood1",
                         [](KyWinScript& script) {
                           // Changing the type to "Slab" also moves the anchor to the one below,
                           // without a step that chooses it.
                           editCell(script, 0, kTypeColumn)
                               .select(QorUiGroupedListCtrl::kChoiceBoxId, "Slab")
                               .key("Enter");
                           // Rows chosen on a cell that is not theirs to edit.
                           script.mouse(Components::kList, kTotalColumn, 48 + 14);
                           // Remove and Copy act on the selected row. The second row is selected
                           // and removed first, and then the first is selected and copied, so two
                           // rows remain and must be equal.
                           script.click(Components::kRemove);
                           script.mouse(Components::kList, kTotalColumn, 48);
                           script.click(Components::kCopy);
                         }),
            IDOK);
  const std::vector<QorStairStringer> now = stringers("Wood1");
  ASSERT_EQ(now.size(), 2u) << "the second removed, the first copied";
  EXPECT_EQ(now[0].type(), QorStairStringer::kSlab);
  EXPECT_EQ(now[0].anchorType(), QorStairStringer::kAnchorBelow);
  EXPECT_EQ(now[1], now[0]);
}

// Where the anchor and offset columns lie in the list.
constexpr int kAnchorColumn = 120, kOffsetColumn = 225;

TEST_F(QorUiPpStairStyleComponentsTest, ANegativeOffsetIsOnlyACentredStringersAndIsSaidWhenLeft)
{
  EXPECT_EQ(onComponents("Wood1",
                         [](KyWinScript& script) {
                           // The anchor has to become "Center" first, because a negative offset is
                           // accepted only for a centred stringer. The row stays selected
                           // afterwards, so the later cells need a single click.
                           editCell(script, 0, kAnchorColumn)
                               .select(QorUiGroupedListCtrl::kChoiceBoxId, "Center")
                               .key("Enter");
                           editCell(script, 0, kOffsetColumn, true)
                               .set(QorUiGroupedListCtrl::kDistanceBoxId, "-3")
                               .key("Enter");
                           // Left again: said at once, and again when the page is left.
                           editCell(script, 0, kAnchorColumn, true)
                               .select(QorUiGroupedListCtrl::kChoiceBoxId, "Left")
                               .key("Enter")
                               .answer("ok")
                               .select(AFX_IDC_TAB_CONTROL, "Dimensions")
                               .answer("ok");
                           // The attempt to change to another tab was refused, so the script is
                           // still on the components page and can set the anchor back. With that
                           // the -3 is allowed again and OK goes through.
                           editCell(script, 0, kAnchorColumn, true)
                               .select(QorUiGroupedListCtrl::kChoiceBoxId, "Center")
                               .key("Enter");
                         }),
            IDOK);
  const std::vector<QorStairStringer> now = stringers("Wood1");
  EXPECT_EQ(now[0].anchorType(), QorStairStringer::kAnchorCenter);
  // The offset was kept through the change to "Left" and back; the page reports the conflict and
  // does not alter the number.
  EXPECT_DOUBLE_EQ(now[0].offset(), -3.0);
}

TEST_F(QorUiPpStairStyleComponentsTest, SaddledAgainAfterSlabKeepsTheFourthAnchor)
{
  EXPECT_EQ(onComponents("Wood1",
                         [](KyWinScript& script) {
                           editCell(script, 0, kTypeColumn)
                               .select(QorUiGroupedListCtrl::kChoiceBoxId, "Slab")
                               .key("Enter");
                           // The row is still selected from the first edit, so one click opens the
                           // type cell again.
                           editCell(script, 0, kTypeColumn, true)
                               .select(QorUiGroupedListCtrl::kChoiceBoxId, "Saddled")
                               .key("Enter");
                         }),
            IDOK);
  const std::vector<QorStairStringer> now = stringers("Wood1");
  EXPECT_EQ(now[0].type(), QorStairStringer::kSaddled);
  EXPECT_EQ(now[0].anchorType(), QorStairStringer::kAnchorBelow) << "until an anchor is chosen";
}

TEST_F(QorUiPsStairStyleTest, TheSheetKeepsItsPlaceUnderItsOwnSection)
{
  QorUiPsStairStyle sheet(nullptr, {standardStyle()});
  // Switches on the remembering of the sheet's place before it is shown. The place is stored even
  // though the sheet ends with Cancel, since it is not part of the style.
  sheet.setRememberSize(1);
  KyWinScript().window(kSheetTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // Zeroed first, so the structure has defined contents before the read fills it. The section read
  // is the one the sheet names as its default.
  WINDOWPLACEMENT placement{};
  EXPECT_TRUE(QorRegDefsUi(drawing(), qorEdifexApp(), "StairStylePropSheet")
                  .getWindowPlacement("PropShtPos", placement));
}

TEST_F(QorUiPpStairStyleComponentsTest, ARowTitleTypedNamesItsStringer)
{
  EXPECT_EQ(
      onComponents("Wood1",
                   [](KyWinScript& script) { editCell(script, 1, 10).type("Outer").key("Enter"); }),
      IDOK);
  const std::vector<QorStairStringer> now = stringers("Wood1");
  EXPECT_EQ(now[1].name(), "Outer");
  EXPECT_EQ(now[0].name(), "");
}

} // namespace

/// The stringer list's stored width of the column under the heading, -1 when none.
int storedStringerColumnWidth(unsigned heading)
{
  // The widths are kept per user and not in the drawing, each under the text of its column
  // heading. The heading is given by its text number, and -1 stands for a column with no stored
  // width.
  return qorPanelsApp()->userRegistryInfo()->getDword("Dialogs\\QorsUiPpStairStyleComponents_List",
                                                      qorEdifexText(heading), -1, false);
}

TEST_F(QorUiPpStairStyleComponentsTest, WithNothingStoredTheColumnsFitTheirContents)
{
  // Fitted, the total thickness column starts where the fixed shares would
  // still show the waist thickness: a value typed there is the total.
  EXPECT_EQ(
      onComponents(
          "Wood2",
          [](KyWinScript& script) {
            // The click at 275 lies in the total thickness column when the columns are fitted to
            // their contents. The 33 therefore has to arrive there and leave the waist at 7.
            editCell(script, 0, 275).set(QorUiGroupedListCtrl::kDistanceBoxId, "33").key("Enter");
          }),
      IDOK);
  const QorStairStringer now = stringers("Wood2").front();
  EXPECT_DOUBLE_EQ(now.totalThicknessA(), 33.0);
  EXPECT_DOUBLE_EQ(now.waistThicknessA(), 7.0);
  // OK has just stored the fitted widths, so the longer heading must have the greater one.
  EXPECT_GT(storedStringerColumnWidth(2389), storedStringerColumnWidth(2397))
      << "\"Alignment\" is wider than \"Offset\"";
}

TEST_F(QorUiPpStairStyleComponentsTest, AWidenedColumnIsKeptAfterOkAndNotAfterCancel)
{
  // The type column's right edge, dragged 60 to the right in the heading.
  const auto widen = [](KyWinScript& script) {
    // The drag starts on the column's right edge in the heading row and moves it from 92 to 152,
    // which is 60 wider. The same action runs once with Cancel and once with OK, so the button is
    // the only difference.
    script.drag(Components::kList, {92, 20}, {152, 20});
  };
  EXPECT_EQ(onComponents("Wood2", widen, IDCANCEL), IDCANCEL);
  // The cancelled sheet must leave no width behind, so the second run starts from the same fitted
  // columns and the edge is at 92 again.
  EXPECT_EQ(storedStringerColumnWidth(2398), -1) << "nothing stored after Cancel";
  EXPECT_EQ(onComponents("Wood2", widen), IDOK);
  EXPECT_EQ(storedStringerColumnWidth(2398), 102) << "from its left edge at 51 to the mouse";
  // Reopened, the width column lies 60 further right.
  EXPECT_EQ(onComponents("Wood2",
                         [](KyWinScript& script) {
                           // 175 + 60 = 235 is near the place of the waist cell, 240, in a list
                           // that has not been widened. The 8 arriving as the width shows that the
                           // reopened list used the stored column.
                           editCell(script, 0, kWidthColumn + 60)
                               .set(QorUiGroupedListCtrl::kDistanceBoxId, "8")
                               .key("Enter");
                         }),
            IDOK);
  EXPECT_DOUBLE_EQ(stringers("Wood2").front().width(), 8.0);
  // The sheet was opened and closed with OK without dragging, so the stored width is read and
  // written back and must not creep.
  EXPECT_EQ(storedStringerColumnWidth(2398), 102) << "kept through the next OK";
}
