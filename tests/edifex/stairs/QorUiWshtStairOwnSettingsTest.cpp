// QorUiWshtStairOwnSettingsTest.cpp - a stair's own components and landing
// extensions in their worksheets as a user drives them: what the style lets
// them change, values mixed over several stairs and left alone, copying the
// style's values, and what OK writes.
#include "QorUiWshtStairOwnSettings.h"
#include "KyWinDriver.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorEdifexDialogTest.h"
#include "QorEdifexStyles.h"

namespace {

using Components = QorUiWshtStairComponents;
using Landing = QorUiWshtStairLandingExtensions;

/// What a worksheet's controls showed once it had opened.
struct Shown {
  std::string status;
  // Keyed by control id and filled only for the ids listed in Observed::controls. Reading an id
  // that was not listed yields false, so an EXPECT_FALSE on it would pass without checking
  // anything.
  std::map<int, bool> enabled, visible;
  std::map<int, UINT> checks;
  // This and modeCount are filled for the landing sheet only.
  std::string modeText;
  int modeCount = 0;
};

// Wraps either worksheet and takes a snapshot of its controls as it opens, because the windows no
// longer exist once DoModal() has returned. Later script steps therefore do not change what
// `shown` holds.
template <class Sheet> class Observed : public Sheet {
public:
  using Sheet::Sheet;
  BOOL OnInitDialog() override
  {
    // The base class loads the stairs and sets up the controls; read any earlier, they would show
    // only the state of the dialog template.
    const BOOL result = Sheet::OnInitDialog();
    shown.status = this->GetDlgItemText(Sheet::kStatus);
    for (int id : controls) {
      CWnd* control = this->GetDlgItem(id);
      // A control that is not in the dialog counts as disabled, and below as hidden, instead of
      // being dereferenced.
      shown.enabled[id] = control && ::IsWindowEnabled(control->m_hWnd) != 0;
      // The dialog itself shows only after this: its controls' own style says.
      shown.visible[id] = control && (::GetWindowLong(control->m_hWnd, GWL_STYLE) & WS_VISIBLE);
      shown.checks[id] = this->IsDlgButtonChecked(id);
    }
    // The style mode list belongs to the landing sheet, so this branch is compiled only for that
    // sheet.
    if constexpr (std::is_same_v<Sheet, Landing>) {
      CWnd* mode = this->GetDlgItem(Landing::kStyleMode);
      const int selected = static_cast<int>(::SendMessage(mode->m_hWnd, CB_GETCURSEL, 0, 0));
      shown.modeCount = static_cast<int>(::SendMessage(mode->m_hWnd, CB_GETCOUNT, 0, 0));
      // Zeroed so that the text stays empty if nothing is selected. CB_GETLBTEXT is given no
      // buffer size, so an entry must fit in 255 characters and its terminator.
      char item[256] = {};
      ::SendMessage(mode->m_hWnd, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(item));
      shown.modeText = item;
    }
    return result;
  }
  // Must be filled before DoModal(), as OnInitDialog() walks it.
  std::vector<int> controls;
  Shown shown;
};

class QorUiWshtStairOwnSettingsTest : public QorEdifexDialogTest {
protected:
  // Draws a straight stair along the line from x,0 to x,4000 through the command and returns its
  // id. Ids found earlier are kept in mStairs and skipped, so the new stair is found whatever
  // order the space is iterated in.
  KyDbObjectId addStair(double x = 0)
  {
    const std::string from = std::to_string(x) + ",0", to = std::to_string(x) + ",4000";
    const std::string said = runCommand(
        "-QorStairAdd", {"SHape", "sTraight", "Height", "3000", "Tread", "280", from, to, ""});
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    KyDbObjectId found;
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead);
          stair && std::find(mStairs.begin(), mStairs.end(), it.objectId()) == mStairs.end())
        found = it.objectId();
    EXPECT_FALSE(found.isNull()) << said;
    // Remembered so that the next call does not take this stair for the new one.
    mStairs.push_back(found);
    return found;
  }
  static QorStairOwnSettings ownOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead)->ownSettings();
  }
  static void setOwn(KyDbObjectId id, const std::function<void(QorStairOwnSettings&)>& change)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    // The change is made to a copy and handed back as a whole, so setOwnSettings() checks the
    // complete set before the stair takes it.
    QorStairOwnSettings own = stair->ownSettings();
    change(own);
    ASSERT_EQ(stair->setOwnSettings(own), Kymo::eOk);
  }
  static KyDbObjectId styleOf(KyDbObjectId stair)
  {
    return KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->styleId();
  }
  // The change reaches each stair that uses the style, and stairs from addStair() start out
  // sharing one. Call giveOwnStyle() first when only one of them should be affected.
  static void changeStyle(KyDbObjectId style, const std::function<void(QorDbStairStyle&)>& change)
  {
    KyDbOpenGuard<QorDbStairStyle> open(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(open);
    change(*open);
  }
  /// The stair moved to a new style of its own.
  KyDbObjectId giveOwnStyle(KyDbObjectId stair, const char* name)
  {
    QorDictStairStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    // Adds a fresh style record under the name and receives its id, which is returned so that a
    // test can go on to change that style.
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
    EXPECT_EQ(open->setStyleId(id), Kymo::eOk);
    return id;
  }
  std::vector<KyDbObjectId> mStairs;
};

// Components ------------------------------------------------------------------

const std::vector<int> kComponentControls = {
    Components::kDimensionMode, Components::kOption2,    Components::kClosedRisers,
    Components::kDimension1,    Components::kDimension2, Components::kNosing,
    Components::kDimension4,    Components::kDimension5, Components::kCopyFromStyle};

TEST_F(QorUiWshtStairOwnSettingsTest, AStyleThatGovernsComponentsDisablesEveryControl)
{
  const KyDbObjectId stair = addStair();
  changeStyle(styleOf(stair),
              [](QorDbStairStyle& s) { s.setFlag(QorDbStairStyle::kGovernsComponents, true); });
  // Taken after the style was changed, so the comparison at the end covers only what the worksheet
  // did.
  const QorStairOwnSettings before = ownOf(stair);
  Observed<Components> sheet(nullptr, {stair});
  sheet.controls = kComponentControls;
  // The script types into a disabled box and still presses OK, which must write nothing.
  KyWinScript().window("Stair Components").set(Components::kNosing, "60").click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.styleStatus(), Components::kGoverned);
  EXPECT_EQ(sheet.shown.status, "The stairs' style governs these values.");
  for (int id : kComponentControls)
    EXPECT_FALSE(sheet.shown.enabled[id]) << id;
  EXPECT_EQ(ownOf(stair), before);
}

TEST_F(QorUiWshtStairOwnSettingsTest, StairsOfDifferentStylesMayChangeButNotCopy)
{
  const KyDbObjectId a = addStair(), b = addStair(5000);
  // The second stair moves to a style of its own, while the first keeps the one both were drawn
  // with.
  giveOwnStyle(b, "Oak");
  Observed<Components> sheet(nullptr, {a, b});
  sheet.controls = kComponentControls;
  KyWinScript().window("Stair Components").set(Components::kNosing, "60").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.styleStatus(), Components::kStylesDiffer);
  EXPECT_EQ(sheet.shown.status, "The selected stairs' styles differ.");
  EXPECT_TRUE(sheet.shown.enabled[Components::kNosing]);
  // With two styles there is no single source to copy from, but typed values still go to both
  // stairs.
  EXPECT_FALSE(sheet.shown.enabled[Components::kCopyFromStyle]);
  EXPECT_DOUBLE_EQ(ownOf(a).nosingLength, 60.0);
  EXPECT_DOUBLE_EQ(ownOf(b).nosingLength, 60.0);
}

TEST_F(QorUiWshtStairOwnSettingsTest, DifferingComponentValuesShowMixedAndAreKept)
{
  const KyDbObjectId a = addStair(), b = addStair(5000);
  // The stairs now differ in two values: closed risers 1 against 0, and the fourth dimension 250
  // against 300.
  setOwn(b, [](QorStairOwnSettings& own) {
    own.closedRisers = 0;
    own.dimension4 = 300;
  });
  Observed<Components> sheet(nullptr, {a, b});
  sheet.controls = kComponentControls;
  // Only the fifth dimension is edited, so OK must write that one to both stairs and leave the
  // mixed values alone.
  KyWinScript().window("Stair Components").set(Components::kDimension5, "30").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.shown.checks[Components::kClosedRisers], UINT(BST_INDETERMINATE));
  // Both stairs have option 2 on, so its box is plainly checked and not indeterminate.
  EXPECT_EQ(sheet.shown.checks[Components::kOption2], UINT(BST_CHECKED));
  EXPECT_TRUE(sheet.box(Components::kDimension4).varies);
  EXPECT_EQ(ownOf(a).closedRisers, 1);
  EXPECT_EQ(ownOf(b).closedRisers, 0);
  EXPECT_DOUBLE_EQ(ownOf(a).dimension4, 250.0);
  EXPECT_DOUBLE_EQ(ownOf(b).dimension4, 300.0);
  EXPECT_DOUBLE_EQ(ownOf(a).dimension5, 30.0);
  EXPECT_DOUBLE_EQ(ownOf(b).dimension5, 30.0);
}

// Option 2 opens the first and fourth dimensions, closed risers the second;
// a length typed while its box was open is still written after it closed.
TEST_F(QorUiWshtStairOwnSettingsTest, TheOptionsOpenTheirDimensions)
{
  const KyDbObjectId stair = addStair();
  // Both options start off, so the three dimension boxes that depend on them are disabled when the
  // sheet opens.
  setOwn(stair, [](QorStairOwnSettings& own) {
    own.option2 = 0;
    own.closedRisers = 0;
  });
  Observed<Components> sheet(nullptr, {stair});
  sheet.controls = kComponentControls;
  // The order matters: closed risers must be checked before the second dimension can be typed, and
  // is then unchecked to close the box again with 12 in it.
  KyWinScript()
      .window("Stair Components")
      .check(Components::kClosedRisers, true)
      .set(Components::kDimension2, "12")
      .check(Components::kClosedRisers, false)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // These are the states at opening, before the script checked anything.
  EXPECT_FALSE(sheet.shown.enabled[Components::kDimension1]);
  EXPECT_FALSE(sheet.shown.enabled[Components::kDimension4]);
  EXPECT_FALSE(sheet.shown.enabled[Components::kDimension2]);
  EXPECT_TRUE(sheet.shown.enabled[Components::kNosing]);
  EXPECT_EQ(ownOf(stair).closedRisers, 0);
  EXPECT_DOUBLE_EQ(ownOf(stair).dimension2, 12.0);
}

TEST_F(QorUiWshtStairOwnSettingsTest, CopyFromStyleWritesTheStylesComponentsIntoEveryStair)
{
  const KyDbObjectId a = addStair(), b = addStair(5000);
  // Both stairs still share this style, so copying is offered. The values differ from what the
  // stairs start with, such as 200 against 250 for the fourth dimension, so a copy that did
  // nothing would be noticed.
  changeStyle(styleOf(a), [](QorDbStairStyle& s) {
    s.setDimensionValue(1, 44);
    s.setDimensionValue(2, 22);
    s.setNosingLength(33);
    s.setDimensionValue(4, 200);
    s.setDimensionValue(5, 55);
    s.setDimensionMode(1);
    s.setFlag(QorDbStairStyle::kOpenRisers, true);
  });
  Components sheet(nullptr, {a, b});
  KyWinScript().window("Stair Components").click(Components::kCopyFromStyle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (KyDbObjectId stair : {a, b}) {
    const QorStairOwnSettings own = ownOf(stair);
    EXPECT_EQ(own.dimensionMode, 1);
    // The style stores open risers and the stair stores closed ones, so the flag set to true
    // arrives as 0.
    EXPECT_EQ(own.closedRisers, 0);
    EXPECT_EQ(own.option2, 1);
    EXPECT_DOUBLE_EQ(own.dimension1, 44.0);
    EXPECT_DOUBLE_EQ(own.dimension2, 22.0);
    EXPECT_DOUBLE_EQ(own.nosingLength, 33.0);
    EXPECT_DOUBLE_EQ(own.dimension4, 200.0);
    EXPECT_DOUBLE_EQ(own.dimension5, 55.0);
  }
}

TEST_F(QorUiWshtStairOwnSettingsTest, OnlyTheStairWhoseStyleLetsItDifferTakesTheValues)
{
  const KyDbObjectId free = addStair(), governed = addStair(5000);
  // Only the second stair's new style governs its components; the first stair's style still lets
  // it differ, so the sheet as a whole stays editable.
  changeStyle(giveOwnStyle(governed, "Oak"),
              [](QorDbStairStyle& s) { s.setFlag(QorDbStairStyle::kGovernsComponents, true); });
  Components sheet(nullptr, {free, governed});
  KyWinScript().window("Stair Components").set(Components::kNosing, "70").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(ownOf(free).nosingLength, 70.0);
  // 25 is the nosing length the stair was drawn with, which the typed 70 must not replace.
  EXPECT_DOUBLE_EQ(ownOf(governed).nosingLength, 25.0);
}

TEST_F(QorUiWshtStairOwnSettingsTest, CancelWritesNothing)
{
  const KyDbObjectId stair = addStair();
  const QorStairOwnSettings before = ownOf(stair);
  Components sheet(nullptr, {stair});
  // Changes both a length and a check box before cancelling, so neither kind of edit may reach the
  // stair.
  KyWinScript()
      .window("Stair Components")
      .set(Components::kNosing, "70")
      .check(Components::kDimensionMode, true)
      .click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(ownOf(stair), before);
}

// Landing extensions -------------------------------------------------------------

const std::vector<int> kLandingControls = {
    Landing::kExtension1On,   Landing::kExtension2On,   Landing::kOptionA,
    Landing::kOptionB,        Landing::kExtension1,     Landing::kExtension2,
    Landing::kStyleLength,    Landing::kStyleMode,      Landing::kCopyFromStyle,
    Landing::kExtension1Note, Landing::kExtension2Note, Landing::kMayDifferSwitch};

TEST_F(QorUiWshtStairOwnSettingsTest, AStyleThatGovernsExtensionsDisablesEveryControl)
{
  const KyDbObjectId stair = addStair();
  changeStyle(styleOf(stair), [](QorDbStairStyle& s) {
    s.setFlag(QorDbStairStyle::kGovernsLandingExtensions, true);
  });
  // The landing options are kept in the stair's flags and the extensions in its own settings, so
  // both are saved for comparison.
  const std::int32_t flags = KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->flags();
  const QorStairOwnSettings before = ownOf(stair);
  Observed<Landing> sheet(nullptr, {stair});
  sheet.controls = kLandingControls;
  KyWinScript().window("Stair Landing Extensions").set(Landing::kExtension1, "90").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.shown.status, "The stairs' style governs these values.");
  // The nine controls that carry or copy a value. The two notes and the may-differ switch are left
  // out, as their visibility matters and not their enabled state.
  for (int id : {Landing::kExtension1On, Landing::kExtension2On, Landing::kOptionA,
                 Landing::kOptionB, Landing::kExtension1, Landing::kExtension2,
                 Landing::kCopyFromStyle, Landing::kStyleLength, Landing::kStyleMode})
    EXPECT_FALSE(sheet.shown.enabled[id]) << id;
  EXPECT_FALSE(sheet.shown.visible[Landing::kMayDifferSwitch]);
  EXPECT_EQ(ownOf(stair), before);
  EXPECT_EQ(KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->flags(), flags);
}

TEST_F(QorUiWshtStairOwnSettingsTest, MixedSwitchesStayThreeStateAndEachStairKeepsItsOwn)
{
  const KyDbObjectId a = addStair(), b = addStair(5000);
  setOwn(b, [](QorStairOwnSettings& own) {
    // The switches are stored in reverse, with the second extension at index 0 and the first at
    // index 1, while the distances below run in natural order.
    own.extensionSwitches = {1, 0}; // the second extension on
    own.extensionDistances = {100, 400};
  });
  Observed<Landing> sheet(nullptr, {a, b});
  sheet.controls = kLandingControls;
  KyWinScript().window("Stair Landing Extensions").set(Landing::kExtension1, "250").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.shown.checks[Landing::kExtension2On], UINT(BST_INDETERMINATE));
  EXPECT_EQ(sheet.shown.checks[Landing::kExtension1On], UINT(BST_UNCHECKED));
  // A note follows its extension's switch: the mixed second one shows it and the unchecked first
  // one does not.
  EXPECT_TRUE(sheet.shown.visible[Landing::kExtension2Note]) << "mixed shows the note";
  EXPECT_FALSE(sheet.shown.visible[Landing::kExtension1Note]) << "off hides it";
  EXPECT_EQ(ownOf(a).extensionSwitches, (std::array<std::int32_t, 2>{0, 0}));
  // The indeterminate box is not written back, so the second extension stays on for this stair and
  // off for the other.
  EXPECT_EQ(ownOf(b).extensionSwitches, (std::array<std::int32_t, 2>{1, 0}));
  // Only the first distance was typed: each stair keeps its second.
  EXPECT_EQ(ownOf(a).extensionDistances, (std::array<double, 2>{250, 0}));
  EXPECT_EQ(ownOf(b).extensionDistances, (std::array<double, 2>{250, 400}));
}

TEST_F(QorUiWshtStairOwnSettingsTest, TheLandingOptionsAreTheStairsFlagBits)
{
  const KyDbObjectId stair = addStair();
  // Opens the stair again on each call, so the same lambda gives the flags before and after the
  // dialog.
  const auto flags = [&] {
    return KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->flags();
  };
  const std::int32_t before = flags();
  Landing sheet(nullptr, {stair});
  // The test needs both bits clear at the start. For option A that means off, but for option B it
  // means on, because its bit records that the option is off.
  ASSERT_EQ(before & (Landing::kOptionABit | Landing::kOptionBOffBit), 0);
  KyWinScript()
      .window("Stair Landing Extensions")
      .check(Landing::kOptionA, true)
      .check(Landing::kOptionB, false)
      .check(Landing::kExtension1On, true)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // Checking A sets its bit and unchecking B sets the inverted one. Comparing the whole word also
  // shows that no other flag changed.
  EXPECT_EQ(flags(), before | Landing::kOptionABit | Landing::kOptionBOffBit);
  // Turning on the first extension sets index 1, and it goes to the own settings, not to the
  // flags.
  EXPECT_EQ(ownOf(stair).extensionSwitches, (std::array<std::int32_t, 2>{0, 1}));
}

TEST_F(QorUiWshtStairOwnSettingsTest, StylesOfDifferentExtentsShowVaries)
{
  const KyDbObjectId a = addStair(), b = addStair(5000);
  // The first style gets mode 2 and the second stair's new style mode 0, so the sheet has no
  // common mode to show.
  changeStyle(styleOf(a), [](QorDbStairStyle& s) { s.setLandingExtensionFlag(2); });
  changeStyle(giveOwnStyle(b, "Oak"), [](QorDbStairStyle& s) { s.setLandingExtensionFlag(0); });
  Observed<Landing> sheet(nullptr, {a, b});
  sheet.controls = kLandingControls;
  // Only the state at opening is examined, so the dialog is cancelled straight away.
  KyWinScript().window("Stair Landing Extensions").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(sheet.styleModeMixed());
  EXPECT_EQ(sheet.shown.modeCount, 4);
  EXPECT_EQ(sheet.shown.modeText, "*VARIES*");
  EXPECT_EQ(sheet.styleStatus(), Landing::kStylesDiffer);
}

TEST_F(QorUiWshtStairOwnSettingsTest, CopyFromStyleWritesTheStylesExtensionsIntoEveryStair)
{
  const KyDbObjectId a = addStair(), b = addStair(5000);
  // Gives the second stair distances of its own, so the copy has to overwrite existing values and
  // not just fill in zeros.
  setOwn(b, [](QorStairOwnSettings& own) { own.extensionDistances = {10, 20}; });
  changeStyle(styleOf(a), [](QorDbStairStyle& s) {
    // The style keeps its extensions as numbered values: 3 and 4 are the first one's distance and
    // switch, 5 and 6 the second one's. Here that is 150 and on, 350 and off, which arrives in the
    // stairs as distances {150, 350} and switches {0, 1}.
    s.setLandingExtension(3, 150);
    s.setLandingExtension(4, 1);
    s.setLandingExtension(5, 350);
    s.setLandingExtension(6, 0);
    s.setLandingExtensionFlag(1);
    s.setFlag(QorDbStairStyle::kLandingOptionA, true);
  });
  Observed<Landing> sheet(nullptr, {a, b});
  KyWinScript().window("Stair Landing Extensions").click(Landing::kCopyFromStyle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.styleMode(), 1);
  for (KyDbObjectId stair : {a, b}) {
    EXPECT_EQ(ownOf(stair).extensionSwitches, (std::array<std::int32_t, 2>{0, 1}));
    EXPECT_EQ(ownOf(stair).extensionDistances, (std::array<double, 2>{150, 350}));
    // The style's option A is copied too, but ends up in the stair's flags and not in its own
    // settings.
    EXPECT_NE(KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->flags() &
                  Landing::kOptionABit,
              0);
  }
}

// Settings a stair could not hold are refused, the stair as it was.
TEST_F(QorUiWshtStairOwnSettingsTest, AStairsOwnSettingsAreRefusedWhenInvalid)
{
  const KyDbObjectId stair = addStair();
  // Each case spoils a single field. The last one uses NaN, which a plain test for a negative
  // value would let through, as any ordered comparison with it is false.
  const struct {
    const char* name;
    std::function<void(QorStairOwnSettings&)> spoil;
  } cases[] = {
      {"negativeNosing", [](QorStairOwnSettings& o) { o.nosingLength = -1; }},
      {"switchTwo", [](QorStairOwnSettings& o) { o.extensionSwitches[1] = 2; }},
      {"modeThree", [](QorStairOwnSettings& o) { o.dimensionMode = 3; }},
      {"distanceNotFinite", [](QorStairOwnSettings& o) { o.extensionDistances[0] = std::nan(""); }},
  };
  const QorStairOwnSettings before = ownOf(stair);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass starts from the valid settings again, so a refusal can only come from the one
    // spoilt field.
    QorStairOwnSettings spoilt = before;
    c.spoil(spoilt);
    // Opened inside the loop, so the stair is closed at the end of each pass and free to be read
    // after the last one.
    KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
    EXPECT_EQ(open->setOwnSettings(spoilt), Kymo::eInvalidInput);
  }
  EXPECT_EQ(ownOf(stair), before);
}

} // namespace
