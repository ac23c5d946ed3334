// QorUiPpOptionsDimensionTest.cpp - when the regional plug-in adds its
// dimensions tab to a host dialog, and that the tab goes with the dialog.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyUiOptionsDialog.h"
#include "KyWinControlTypes.h"
#include "KyWinDriver.h"
#include "QorDbDimensionGroup.h"
#include "QorDbMvBlockRef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDriverSteps.h"
#include "QorSpaces.h"
#include "QorUiPpOptionsDimension.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmModuleTest.h"

namespace {

/// A host dialog that modules extend, keeping what they add.
class ZelmTabExtension : public CKyUiTabExtension {
public:
  // Keeps the pointer, not a copy of the text, so the name must outlive the object. The case table
  // passes string literals, which do.
  explicit ZelmTabExtension(const char* name) : mName(name) {}
  const char* GetDialogName() const override { return mName; }
  // Stands in for the host's tab insertion: no window is made, the call is only recorded, and TRUE
  // tells the module its tab was taken. The module handle is ignored.
  BOOL AddTab(HINSTANCE, UINT templateId, const char* tabName, CNuUiTabChildDialog* page) override
  {
    // The name is copied into a std::string here, while the page stays a bare pointer that this
    // class neither owns nor deletes.
    tabs.push_back({templateId, tabName, page});
    return TRUE;
  }
  struct Tab {
    UINT templateId;
    std::string name;
    CNuUiTabChildDialog* page;
  };
  std::vector<Tab> tabs;

private:
  const char* mName;
};

// One announcement of a host dialog: the name it goes by, whether the drawing is marked newer
// first, and whether a tab is expected.
struct ZelmTabCase {
  const char* name;
  const char* dialog;
  bool newerDrawing;
  bool added;
};
// The first two rows differ in letter case alone, so the dialog name must be compared without
// regard to case. The last two each change one condition, the dialog or the drawing, and either is
// enough to keep the tab away.
const ZelmTabCase kZelmTabCases[] = {
    {"OptionsDialog", "OptionsDialog", false, true},
    {"NameInAnyCase", "OPTIONSdialog", false, true},
    {"AnotherDialog", "PlotDialog", false, false},
    {"NewerDrawing", "OptionsDialog", true, false},
};

class QorUiPpOptionsDimensionTest : public QorZelmModuleTest,
                                    public ::testing::WithParamInterface<ZelmTabCase> {};

// Opens and ends the dialog twice in the same session. The second round fails if the end of the
// first left a page behind or kept the module from adding its tab again.
TEST_P(QorUiPpOptionsDimensionTest, TheTabIsAddedAtEachOpeningOfTheOptionsDialogOnly)
{
  const ZelmTabCase& c = GetParam();
  kyDocManagerPtr()->newDocument("plan.qdf");
  if (c.newerDrawing)
    markNewer();
  for (int opening = 0; opening < 2; ++opening) {
    // A new host dialog for each round starts with an empty list, so a size of 1 means exactly one
    // tab from this opening and not a sum over both.
    ZelmTabExtension dialog(c.dialog);
    // The answer is 0 whether or not a tab is added, so the cases are told apart by the recorded
    // tabs and by optionsPage().
    EXPECT_EQ(qorTazmirApp()->onInitDialog(static_cast<CKyUiTabExtension*>(&dialog)), 0);
    // Fatal on purpose: tabs[0] is read below and must not be reached with an empty list.
    ASSERT_EQ(dialog.tabs.size(), c.added ? 1u : 0u);
    EXPECT_EQ(qorTazmirApp()->optionsPage() != nullptr, c.added);
    if (c.added) {
      EXPECT_EQ(dialog.tabs[0].templateId, 28751u);
      EXPECT_EQ(dialog.tabs[0].name, "Dimensions");
      // The host must have been handed the very page object the application reports, not a second
      // one.
      EXPECT_EQ(dialog.tabs[0].page, qorTazmirApp()->optionsPage());
    }
    // Also called in the cases where no tab was added: the end of such a dialog must succeed just
    // the same and leave no page.
    EXPECT_EQ(qorTazmirApp()->onEndDialog(&dialog), 0);
    EXPECT_EQ(qorTazmirApp()->optionsPage(), nullptr) << "the tab goes with its dialog";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPpOptionsDimensionTest, ::testing::ValuesIn(kZelmTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The host's Options dialog driven as a user drives it, on the dimensions tab.
class QorUiPpOptionsDimensionDriven : public QorZelmModuleTest {
protected:
  // The base fixture comes first, then the driver, which is one object shared by the whole process
  // and is reset so that nothing from an earlier test is left in it.
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    KyWinDriver::instance().reset();
    // ADD_FAILURE is not fatal: a complaint of the driver marks the test as failed, but the test
    // runs on.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    mDrawing = kyDocManagerPtr()->newDocument("plan.qdf")->database();
  }
  // Takes down in the reverse order of SetUp: the driver is reset while the base fixture is still
  // up.
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  /// The host's Options dialog, opened and run to its end; how it ended.
  static INT_PTR runOptionsDialog()
  {
    // DoModal returns only once the dialog has been ended, so a list of actions has to finish with
    // a click that closes it, IDOK or IDCANCEL.
    CKyUiOptionsDialog dialog;
    return dialog.DoModal();
  }
  /// Opens the dialog, shows the dimensions tab and takes the user's actions.
  void run(std::deque<KyWinAction> actions)
  {
    // Put in front of the caller's actions, so that they find the dimensions tab showing. The
    // deque was passed by value and the caller's own list is not touched.
    actions.push_front({"select", "12320", "#1"});
    // The entries are already driver actions, so the last argument hands each one on unchanged.
    // The steps fixture further down passes a function there that may also return no action.
    qorRunDriverSteps(actions, &runOptionsDialog, [](KyWinAction& next) { return next; });
  }
  // Belongs to the document made in SetUp; the fixture only borrows it.
  KyDbDatabase* mDrawing = nullptr;
};

/// One switch of the tab and where the drawing keeps it.
struct DimSwitchCase {
  const char* name;
  // The control id as text, since the driver's actions are made of strings.
  const char* box;
};
const DimSwitchCase kDimSwitchCases[] = {
    {"Superscript", "28605"},        {"ZeroSuppression", "28606"}, {"ImmediateUpdate", "28604"},
    {"ElevationPlusMinus", "28602"}, {"ElevationPlus", "28601"},
};
// GoogleTest finds this overload through the namespace of the type and prints the case name with a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const DimSwitchCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorUiPpOptionsDimensionSwitch : public QorUiPpOptionsDimensionDriven,
                                      public ::testing::WithParamInterface<DimSwitchCase> {};

// A switch the user clears reaches the drawing at OK as off, and only that one.
TEST_P(QorUiPpOptionsDimensionSwitch, ASwitchClearedIsWrittenOffAndTheOthersStayOn)
{
  const DimSwitchCase& c = GetParam();
  run({{"check", c.box, "off"}, {"click", "IDOK"}});
  // Pairs each box with the value the drawing holds after OK. Four switches have a reader of their
  // own, while the immediate update is a field of the regional settings record.
  const std::vector<std::pair<std::string, int>> written = {
      {"28605", qorSuperScript(mDrawing)},
      {"28606", qorSuperScriptZeroSupression(mDrawing)},
      {"28604", QorZelmDatabaseData::read(mDrawing).immediateUpdate},
      {"28602", qorElevationLabelPlusMinus(mDrawing)},
      {"28601", qorElevationLabelPlus(mDrawing)},
  };
  // The ids are compared as text, not as pointers, because one side is a std::string. For the case
  // "28606" the loop expects 0 for that box and 1 for the other four, so a switch that dragged
  // another one with it would fail here.
  for (const auto& [box, value] : written)
    EXPECT_EQ(value, box == c.box ? 0 : 1) << "switch " << box;
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPpOptionsDimensionSwitch, ::testing::ValuesIn(kDimSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// The dimensions tab driven with looks at it between the user's actions:
/// each look runs once the actions before it were taken.
class QorUiPpOptionsDimensionSteps : public QorUiPpOptionsDimensionDriven {
protected:
  // Either a user's action or a look, not both: a filled action wins and the look beside it would
  // be passed over.
  struct Step {
    KyWinAction action;
    std::function<void()> look;
  };
  void runSteps(std::deque<Step> steps)
  {
    // The same first step as in run(), with an empty look, so that the steps start on the
    // dimensions tab.
    steps.push_front({{"select", "12320", "#1"}, {}});
    // Called with one step at a time. It returns the action for the driver to carry out, or
    // std::nullopt after running a look itself, which is how expectations get evaluated while the
    // modal dialog is still open.
    qorRunDriverSteps(steps, &runOptionsDialog, [](Step& step) -> std::optional<KyWinAction> {
      if (!step.action.empty())
        return step.action;
      // Reached when the action is empty. The look must then be set, as calling an empty
      // std::function throws.
      step.look();
      return std::nullopt;
    });
  }
  static Step act(KyWinAction action) { return {std::move(action), {}}; }
  static Step look(std::function<void()> look) { return {{}, std::move(look)}; }
  // Whether a control of the open page takes input. The answer is false as well while there is no
  // page, so an expected false says something only beside a check that needs the page.
  static bool enabled(int id)
  {
    const QorUiPpOptionsDimension* page = qorTazmirApp()->optionsPage();
    return page && ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id));
  }
  static bool checked(int id)
  {
    const QorUiPpOptionsDimension* page = qorTazmirApp()->optionsPage();
    // The button state is a number and any value but 0 counts as checked.
    return page && ::IsDlgButtonChecked(page->m_hWnd, id);
  }
};

// The clicks write to the drawing while the dialog is open, and Cancel has to undo those writes.
// The look in the middle proves there was something to undo; without it the test would also pass
// if the clicks had done nothing.
TEST_F(QorUiPpOptionsDimensionSteps, CancelLeavesTheDrawingAsItWasWhateverTheClicksWrote)
{
  // The whole settings record is kept, so the comparison at the end also covers fields that no
  // click here was meant to touch.
  const QorZelmDrawingSettings before = QorZelmDatabaseData::read(mDrawing);
  runSteps({act({"check", "28605", "off"}), act({"check", "28615", "on"}),
            act({"check", "28784", "on"}), act({"check", "28604", "off"}), look([this] {
              EXPECT_EQ(qorSuperScript(mDrawing), 0) << "a click writes at once";
              // 28615 turned on and then its choice 28784 clicked gives the state 0. In a new
              // drawing it is 2, the value the settings switch test finds before its first write.
              EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).threeState, 0);
            }),
            act({"click", "IDCANCEL"})});
  EXPECT_EQ(qorSuperScript(mDrawing), 1);
  EXPECT_EQ(QorZelmDatabaseData::read(mDrawing), before);
}

TEST_F(QorUiPpOptionsDimensionSteps, TheStyleListSaysWhatItsTicksMean)
{
  runSteps({look([] {
              const QorUiPpOptionsDimension* page = qorTazmirApp()->optionsPage();
              // A failed ASSERT leaves just this lambda. The steps go on, so the closing click
              // still comes and the modal dialog ends.
              ASSERT_NE(page, nullptr);
              const CToolTipCtrl& tips = page->toolTip();
              ASSERT_TRUE(tips.GetSafeHwnd());
              // One tool in all: the style list is the one control of the page with a tip.
              EXPECT_EQ(tips.GetToolCount(), 1);
              CString text;
              tips.GetText(text, page->GetDlgItem(28716));
              EXPECT_EQ(std::string(text), qorTazmirLoadString(30477));
              // Two empty strings would satisfy the comparison above, so the text is also required
              // to hold something.
              EXPECT_FALSE(std::string(text).empty());
              EXPECT_EQ(tips.GetDelayTime(TTDT_AUTOMATIC), 400);
            }),
            act({"click", "IDCANCEL"})});
}

// Two switches are cleared with the click on 12321 between them. The one cleared before it must
// survive the Cancel, the one cleared after it must come back on.
TEST_F(QorUiPpOptionsDimensionSteps, WhatApplyWroteStaysAfterCancel)
{
  runSteps({act({"check", "28605", "off"}), act({"click", "12321"}), act({"check", "28601", "off"}),
            act({"click", "IDCANCEL"})});
  EXPECT_EQ(qorSuperScript(mDrawing), 0) << "applied";
  EXPECT_EQ(qorElevationLabelPlus(mDrawing), 1) << "cancelled";
}

// 28615 turns the setting on as a whole, and 28784 and 28785 are the choices under it. Turning it
// on enables both and ticks the first, yet the drawing keeps 2 until OK, which then writes 0 for
// the first choice.
TEST_F(QorUiPpOptionsDimensionSteps, TheSettingsSwitchAloneWritesNothingAndItsChoicesFollowIt)
{
  runSteps({look([] {
              EXPECT_FALSE(checked(28615));
              EXPECT_FALSE(enabled(28784)) << "the setting is off: no choice";
              EXPECT_FALSE(enabled(28785));
            }),
            act({"check", "28615", "on"}), look([this] {
              EXPECT_TRUE(enabled(28784));
              EXPECT_TRUE(enabled(28785));
              EXPECT_TRUE(checked(28784)) << "the first choice, as none was made";
              // A click on one of the choices writes at once, as the Cancel test shows; a click on
              // the switch above them does not.
              EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).threeState, 2) << "nothing written";
            }),
            act({"check", "28615", "off"}), look([] {
              EXPECT_FALSE(enabled(28784));
              EXPECT_FALSE(enabled(28785));
            }),
            act({"check", "28615", "on"}), act({"click", "IDOK"})});
  EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).threeState, 0) << "written at OK";
}

/// Gives the drawing these regional settings, as another command would.
void writeDimSettings(KyDbDatabase* drawing, const QorZelmDrawingSettings& settings)
{
  // Opened for write by hand, so it has to be closed again below before others can open it. The
  // ASSERT after it returns from this helper only, and the calling test continues.
  QorZelmDatabaseData* data =
      QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, drawing);
  ASSERT_NE(data, nullptr);
  // Not an ASSERT, because that would return before close() and leave the record open.
  EXPECT_EQ(data->setSettings(settings), Kymo::eOk);
  data->close();
}

/// One switch the drawing already holds off, and how it was put off.
struct DimStoredSwitchCase {
  const char* name;
  int box;
  // Puts the switch off directly in the drawing, without the dialog. A plain function pointer is
  // enough, since the lambdas in the table capture nothing.
  void (*clear)(KyDbDatabase*);
};
void PrintTo(const DimStoredSwitchCase& c, std::ostream* os)
{
  *os << c.name;
}
const DimStoredSwitchCase kDimStoredSwitchCases[] = {
    {"Superscript", 28605, [](KyDbDatabase* db) { qorSetSuperScript(db, 0); }},
    {"ZeroSuppression", 28606, [](KyDbDatabase* db) { qorSetSuperScriptZeroSupression(db, 0); }},
    {"ImmediateUpdate", 28604,
     [](KyDbDatabase* db) {
       // The record is read, changed in one field and written back whole, so the other settings
       // keep their values.
       QorZelmDrawingSettings settings = QorZelmDatabaseData::read(db);
       settings.immediateUpdate = 0;
       writeDimSettings(db, settings);
     }},
    {"ElevationPlusMinus", 28602, [](KyDbDatabase* db) { qorSetElevationLabelPlusMinus(db, 0); }},
    {"ElevationPlus", 28601, [](KyDbDatabase* db) { qorSetElevationLabelPlus(db, 0); }},
};
// Joins the steps fixture with a parameter. WithParamInterface is not itself derived from
// ::testing::Test, so there is just one test base.
class QorUiPpOptionsDimensionStoredSwitch
    : public QorUiPpOptionsDimensionSteps,
      public ::testing::WithParamInterface<DimStoredSwitchCase> {};

// The tab opens showing the drawing's own switches, and OK with no change
// leaves the drawing as it was.
TEST_P(QorUiPpOptionsDimensionStoredSwitch, ASwitchTheDrawingHoldsOffOpensClearedAndStaysOffAtOk)
{
  const DimStoredSwitchCase& c = GetParam();
  // Under unit 2 the zero suppression box is enabled when the tab opens, as the superscript test
  // further down checks.
  ASSERT_EQ(qorSetCurrentDimUnit(mDrawing, 2), Kymo::eOk);
  c.clear(mDrawing);
  // Reads the five switches in a fixed order, so that the states before and after the dialog can
  // be compared as plain lists.
  const auto held = [this] {
    return std::vector<int>{qorSuperScript(mDrawing), qorSuperScriptZeroSupression(mDrawing),
                            QorZelmDatabaseData::read(mDrawing).immediateUpdate,
                            qorElevationLabelPlusMinus(mDrawing), qorElevationLabelPlus(mDrawing)};
  };
  // Taken after the switch was cleared and before the dialog opens: this is the state OK must
  // reproduce.
  const std::vector<int> before = held();
  runSteps({look([&c] {
              // For the ZeroSuppression case 28606 must open cleared and the other four ticked. A
              // tab that showed defaults in place of the drawing's values would fail here.
              for (int box : {28605, 28606, 28604, 28602, 28601})
                EXPECT_EQ(checked(box), box != c.box) << "switch " << box;
            }),
            act({"click", "IDOK"})});
  EXPECT_EQ(held(), before);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiPpOptionsDimensionStoredSwitch,
                         ::testing::ValuesIn(kDimStoredSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The drawing's three-state setting and how the tab shows it.
struct DimThreeStateCase {
  const char* name;
  // The stored value: 0 and 1 are the two choices, 2 is the setting turned off.
  int state;
  bool on, first, second;
};
void PrintTo(const DimThreeStateCase& c, std::ostream* os)
{
  *os << c.name;
}
// The state spread over three boxes, in the order 28615, 28784, 28785: 0 gives on, on, off; 1
// gives on, off, on; 2 gives all three off.
const DimThreeStateCase kDimThreeStateCases[] = {
    {"FirstChoice", 0, true, true, false},
    {"SecondChoice", 1, true, false, true},
    {"Off", 2, false, false, false},
};
class QorUiPpOptionsDimensionThreeState : public QorUiPpOptionsDimensionSteps,
                                          public ::testing::WithParamInterface<DimThreeStateCase> {
};

// A round trip: the state is split into the boxes when the tab opens and put together from them at
// OK. The Off case matters most, since an OK that fell back to the first choice would turn 2 into
// 0.
TEST_P(QorUiPpOptionsDimensionThreeState, TheDrawingsSettingIsShownAndOkAloneKeepsIt)
{
  const DimThreeStateCase& c = GetParam();
  // Starts from the drawing's own settings so that the state is the one field that differs.
  QorZelmDrawingSettings settings = QorZelmDatabaseData::read(mDrawing);
  settings.threeState = c.state;
  writeDimSettings(mDrawing, settings);
  runSteps({look([&c] {
              EXPECT_EQ(checked(28615), c.on);
              EXPECT_EQ(checked(28784), c.first);
              EXPECT_EQ(checked(28785), c.second);
              EXPECT_EQ(enabled(28784), c.on) << "the choices follow the setting";
              EXPECT_EQ(enabled(28785), c.on);
            }),
            act({"click", "IDOK"})});
  EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).threeState, c.state);
}
INSTANTIATE_TEST_SUITE_P(States, QorUiPpOptionsDimensionThreeState,
                         ::testing::ValuesIn(kDimThreeStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DimUnitRuleCase {
  const char* name;
  // A position in the unit list, counted from 0, in the form the driver takes.
  const char* unitItem;
  // Whether the boxes 28605, 28606 and 28599 are expected to be enabled under the unit.
  bool superscript, zeroSuppression, centimetres;
};
void PrintTo(const DimUnitRuleCase& c, std::ostream* os)
{
  *os << c.name;
}
class QorUiPpOptionsDimensionRules : public QorUiPpOptionsDimensionSteps,
                                     public ::testing::WithParamInterface<DimUnitRuleCase> {};

TEST_P(QorUiPpOptionsDimensionRules, TheUnitChosenEnablesTheSwitchesItHas)
{
  const DimUnitRuleCase& c = GetParam();
  // The look follows the selection directly, so the boxes must adapt at the change of the unit
  // itself and not first at OK.
  runSteps({act({"select", "28769", c.unitItem}), look([&c] {
              EXPECT_EQ(enabled(28605), c.superscript);
              EXPECT_EQ(enabled(28606), c.zeroSuppression);
              EXPECT_EQ(enabled(28599), c.centimetres);
            }),
            act({"click", "IDCANCEL"})});
}

// Superscript and zero suppression come together, for the centimetre and the metre. The box 28599
// is open to the millimetre, the decimetre and the metre, but not to the centimetre itself. The
// zero suppression column holds while the superscript switch is on; the next test turns it off.
const DimUnitRuleCase kDimUnitRuleCases[] = {
    {"Inch", "#0", false, false, false},      {"Foot", "#1", false, false, false},
    {"Millimetre", "#2", false, false, true}, {"Centimetre", "#3", true, true, false},
    {"Decimetre", "#4", false, false, true},  {"Metre", "#5", true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Units, QorUiPpOptionsDimensionRules,
                         ::testing::ValuesIn(kDimUnitRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPpOptionsDimensionSteps, SwitchingTheSuperscriptOffDisablesItsZeroSuppression)
{
  ASSERT_EQ(qorSetCurrentDimUnit(mDrawing, 2), Kymo::eOk);
  // The first look makes sure the box was enabled to begin with, so its state after the click can
  // be put down to the click.
  runSteps({look([] { EXPECT_TRUE(enabled(28606)); }), act({"check", "28605", "off"}),
            look([] { EXPECT_FALSE(enabled(28606)); }), act({"click", "IDCANCEL"})});
}

// The list 28580 chooses the kind being edited, and 28599 belongs to the kind chosen. A tick for
// item 0 has to be remembered by the page while item 1 is showing, and reaches the drawing at OK.
TEST_F(QorUiPpOptionsDimensionSteps, AKindsSwitchReachesTheDrawingAtTheNextExchangeOnly)
{
  ASSERT_EQ(qorSetCurrentDimUnit(mDrawing, 2), Kymo::eOk);
  runSteps({act({"select", "28580", "#0"}), act({"check", "28599", "on"}),
            act({"select", "28580", "#1"}), look([this] {
              // 25 is the value with the box clear and 24 the one with it ticked, as the two
              // expectations after OK show.
              EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).rowUnits[0], 25)
                  << "changing the kind writes nothing";
              EXPECT_FALSE(checked(28599)) << "the window's own switch";
            }),
            act({"select", "28580", "#0"}), look([] { EXPECT_TRUE(checked(28599)); }),
            act({"click", "IDOK"})});
  const QorZelmDrawingSettings written = QorZelmDatabaseData::read(mDrawing);
  // Row 0 took the tick, while row 1 was merely visited and keeps its 25.
  EXPECT_EQ(written.rowUnits[0], 24);
  EXPECT_EQ(written.rowUnits[1], 25);
}

// The list cannot show unit 33. Clicking another switch must not store the empty selection in its
// place.
TEST_F(QorUiPpOptionsDimensionSteps, AUnitTheListLacksIsShownAsNoneAndKeptAtAClick)
{
  ASSERT_EQ(qorSetCurrentDimUnit(mDrawing, 33), Kymo::eOk);
  runSteps({look([] {
              const QorUiPpOptionsDimension* page = qorTazmirApp()->optionsPage();
              ASSERT_NE(page, nullptr);
              // -1 is the list's answer for no selection.
              EXPECT_EQ(SendDlgItemMessage(page->m_hWnd, 28769, CB_GETCURSEL, 0, 0), -1);
            }),
            act({"check", "28601", "off"}), act({"click", "IDOK"})});
  EXPECT_EQ(qorCurrentDimUnit(mDrawing), 33);
  EXPECT_EQ(qorElevationLabelPlus(mDrawing), 0);
}

TEST_F(QorUiPpOptionsDimensionSteps, OkRedrawsEveryDimensionGroupAlsoWhenNothingChanged)
{
  KyDbObjectId group;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<QorDbDimensionGroup>(), group, mDrawing),
            Kymo::eOk);
  // Empties the queue, so that whatever appending the group may have put there is not taken for
  // the dialog's work.
  mDrawing->takeRegenQueue();
  // Cancel is tried first, because after an OK the group would be in the queue already and the
  // check would prove nothing.
  runSteps({act({"click", "IDCANCEL"})});
  EXPECT_FALSE(mDrawing->isQueuedForRegen(group)) << "Cancel redraws nothing";
  runSteps({act({"click", "IDOK"})});
  EXPECT_TRUE(mDrawing->isQueuedForRegen(group));
}

/// An object of the drawing whose look follows the dimension settings.
struct DimRedrawnCase {
  const char* name;
  // A factory and not an object, because the test needs two separate objects of the same kind.
  std::unique_ptr<KyDbEntity> (*make)();
};
void PrintTo(const DimRedrawnCase& c, std::ostream* os)
{
  *os << c.name;
}
// The lambdas name their return type because a function pointer must match exactly: without it
// they would return a pointer to the derived class and not convert.
const DimRedrawnCase kDimRedrawnCases[] = {
    {"DimensionGroup",
     []() -> std::unique_ptr<KyDbEntity> { return std::make_unique<QorDbDimensionGroup>(); }},
    {"MultiViewBlockReference",
     []() -> std::unique_ptr<KyDbEntity> { return std::make_unique<QorDbMvBlockRef>(); }},
};
class QorUiPpOptionsDimensionRedrawn : public QorUiPpOptionsDimensionSteps,
                                       public ::testing::WithParamInterface<DimRedrawnCase> {};

TEST_P(QorUiPpOptionsDimensionRedrawn, OkRedrawsItWithTheOthersOfTheDrawing)
{
  // Two objects of a kind, so that a redraw which stopped at the first one found would be noticed.
  KyDbObjectId first, second;
  ASSERT_EQ(qorAppendToModelSpace(GetParam().make(), first, mDrawing), Kymo::eOk);
  ASSERT_EQ(qorAppendToModelSpace(GetParam().make(), second, mDrawing), Kymo::eOk);
  mDrawing->takeRegenQueue();
  runSteps({act({"check", "28601", "off"}), act({"click", "IDOK"})});
  EXPECT_TRUE(mDrawing->isQueuedForRegen(first));
  EXPECT_TRUE(mDrawing->isQueuedForRegen(second));
}
INSTANTIATE_TEST_SUITE_P(Kinds, QorUiPpOptionsDimensionRedrawn,
                         ::testing::ValuesIn(kDimRedrawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPpOptionsDimensionSteps, TheStylesTickedReachTheDrawingAndAreTickedAtTheNextOpening)
{
  KyDbObjectId standard, other;
  {
    // The guard holds the style table open for write, and the block closes it before the dialog
    // needs the table.
    KyDbOpenGuard<KyDbDimStyleTable> styles(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(styles);
    ASSERT_EQ(styles->getAt("Standard", standard), Kymo::eOk);
    auto plan = std::make_unique<KyDbDimStyleTableRecord>();
    plan->setName("Plan 50");
    ASSERT_EQ(styles->add(std::move(plan), other), Kymo::eOk);
  }
  // Reads the style list from the open page as pairs of name and tick, in the order shown. It must
  // run inside a look, while the page exists.
  const auto itemTicks = [] {
    std::vector<std::pair<std::string, int>> ticks;
    const QorUiPpOptionsDimension* page = qorTazmirApp()->optionsPage();
    const int count = int(SendDlgItemMessage(page->m_hWnd, 28716, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT is given no buffer size, so the style names used here have to stay below 64
      // characters; "Standard" and "Plan 50" do.
      char text[64] = {};
      SendDlgItemMessage(page->m_hWnd, 28716, LB_GETTEXT, WPARAM(i), LPARAM(text));
      ticks.emplace_back(text, int(SendDlgItemMessage(page->m_hWnd, 28716, LB_KYGETCHECK, i, 0)));
    }
    return ticks;
  };
  runSteps({look([&] {
              EXPECT_EQ(itemTicks(), (std::vector<std::pair<std::string, int>>{{"Standard", 0},
                                                                               {"Plan 50", 0}}));
            }),
            act({"check", "28716", "#1", "on"}), look([this, other] {
              // Exactly one id is expected: the tick on item #1 stands for Plan 50, and Standard
              // is not in the stored list.
              EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).hostDimStyles,
                        std::vector<KyDbObjectId>{other})
                  << "a tick writes at once";
            }),
            act({"click", "IDOK"})});
  // The second opening must take its ticks from the drawing. It then ticks Standard too and
  // cancels, which may undo that tick but not the one confirmed by the first OK.
  runSteps({look([&] {
              EXPECT_EQ(itemTicks(), (std::vector<std::pair<std::string, int>>{{"Standard", 0},
                                                                               {"Plan 50", 1}}));
            }),
            act({"check", "28716", "#0", "on"}), act({"click", "IDCANCEL"})});
  EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).hostDimStyles, std::vector<KyDbObjectId>{other})
      << "Cancel took the second tick back";
}

/// Whether each of the six text rows is shown, and what its edit box holds.
std::vector<std::pair<bool, std::string>> dimTextRows()
{
  std::vector<std::pair<bool, std::string>> rows;
  const QorUiPpOptionsDimension* page = qorTazmirApp()->optionsPage();
  // The order is that of the rows in the stored settings: 28694 is text 0 and 28690 is text 5,
  // which the test below relies on.
  for (int edit : {28694, 28682, 28683, 28704, 28689, 28690}) {
    char text[64] = {};
    ::GetDlgItemText(page->m_hWnd, edit, text, int(sizeof text));
    // Hidden rows are reported with their text as well. IsWindowVisible also looks at the parent
    // windows, so the page itself must be showing.
    rows.emplace_back(::IsWindowVisible(::GetDlgItem(page->m_hWnd, edit)) != FALSE, text);
  }
  return rows;
}

TEST_F(QorUiPpOptionsDimensionSteps, EachKindShowsItsOwnTextRowsAndATextTypedReachesTheDrawing)
{
  using Rows = std::vector<std::pair<bool, std::string>>;
  // Two texts are typed for item #0, then the kind goes to #3, #2 and back to #0. Each change must
  // put away the texts of the kind left and bring up those of the kind chosen, and the drawing
  // stays unwritten until OK.
  runSteps(
      {act({"set", "28694", "W="}), act({"set", "28690", "R="}), act({"select", "28580", "#3"}),
       look([this] {
         EXPECT_EQ(dimTextRows(), (Rows{{true, ""},
                                        {false, "DISABLED"},
                                        {false, "DISABLED"},
                                        {false, "DISABLED"},
                                        {false, "DISABLED"},
                                        {false, "DISABLED"}}))
             << "a stair has one text row";
         const QorUiPpOptionsDimension* page = qorTazmirApp()->optionsPage();
         char label[64] = {};
         ::GetDlgItemText(page->m_hWnd, 28820, label, int(sizeof label));
         // The ampersand is part of the window text; it marks the access key and is not shown.
         EXPECT_STREQ(label, "Stair &text:");
         EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).rowTexts[0][0], "")
             << "changing the kind writes nothing";
       }),
       act({"set", "28694", "Steps"}), act({"select", "28580", "#2"}), look([] {
         const Rows rows = dimTextRows();
         // Counts the rows by their visible flag and ignores the texts.
         EXPECT_EQ(std::ranges::count(rows, true, &Rows::value_type::first), 4)
             << "an opening has four";
       }),
       act({"select", "28580", "#0"}), look([] {
         EXPECT_EQ(
             dimTextRows(),
             (Rows{{true, "W="}, {true, ""}, {true, ""}, {true, ""}, {true, ""}, {true, "R="}}))
             << "the door kept what was typed";
       }),
       act({"click", "IDOK"})});
  const QorZelmDrawingSettings written = QorZelmDatabaseData::read(mDrawing);
  // "W=" was typed in the first edit box and "R=" in the last, so they arrive at the indexes 0 and
  // 5.
  EXPECT_EQ(written.rowTexts[QorZelmDrawingSettings::kDoorRow][0], "W=");
  EXPECT_EQ(written.rowTexts[QorZelmDrawingSettings::kDoorRow][5], "R=");
  EXPECT_EQ(written.rowTexts[QorZelmDrawingSettings::kStairRow][0], "Steps");
  // The rows a stair does not have show DISABLED in the dialog, and that word must not get into
  // the stored texts.
  EXPECT_EQ(written.rowTexts[QorZelmDrawingSettings::kStairRow][1], "")
      << "DISABLED is never written";
}

} // namespace
