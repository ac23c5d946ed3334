// QorUiPpDispPropsWallTest.cpp - the wall pages of the display-properties
// sheet, driven as the user drives them: options of several display
// properties left mixed or changed, cut-plane heights added, removed and
// typed, the pages each kind of display properties gets; the cut-plane list
// over grid-assembly display properties; and the new values filed in both
// formats.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyAfxPropertySheet.h"
#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorEdifexModuleTest.h"
#include "QorGridAssemblyDispProps.h"
#include "QorListCtrlCutPlane.h"
#include "QorTextUtils.h"
#include "QorUiPpDispPropsWallCutPlane.h"
#include "QorUiPpDispPropsWallModelOther.h"
#include "QorUiPpDispPropsWallPlanOther.h"
#include "QorUiPs.h"
#include "QorUiPsDispProps.h"

namespace {

// The scripts find the sheet by this title and its pages by the tab names below, so these must
// match the texts the sheet shows.
constexpr const char* kCaption = "Display Properties";
constexpr const char* kCutPlaneTab = "Cut Plane";
constexpr const char* kOtherTab = "Other";
using CutPlanePage = QorUiPpDispPropsWallCutPlane;
using PlanPage = QorUiPpDispPropsWallPlanOther;

// Finds the first page of a kind by its dynamic type, or gives null when the sheet has none. The
// sheet keeps owning the page, so the pointer is good only as long as the sheet lives.
template <class Page> Page* pageOf(const QorUiPsObject& sheet)
{
  for (const auto& page : sheet.pages())
    if (auto* found = dynamic_cast<Page*>(page.get()))
      return found;
  return nullptr;
}

/// A click on the value cell of a row of the heights list: its rows are 16
/// pixels under a 20-pixel header, the value column right of the titles.
KyWinScript& clickHeight(KyWinScript& script, int row)
{
  // 28 is the 20-pixel header and half a row, so the click lands mid-row: row 0 at 28, row 1 at
  // 44, row 2 at 60. The 150 must stay inside the value column.
  return script.mouse(CutPlanePage::kHeightList, 150, 28 + 16 * row);
}

// Fixture for sheets run under a script. The steps are queued on the shared driver before DoModal
// is called, because that call blocks until a step closes the sheet. Steps the driver could not
// take are collected in failures, and the results are read back from the drawing's objects.
class QorUiPpDispPropsWallTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is one instance for the whole process, so it is reset before and after each test
    // to keep steps from one out of the next.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  // The drawing takes ownership of the object. The caller gets the id and has to open the object
  // again to read it.
  template <class Props> KyDbObjectId addProps(std::unique_ptr<Props> props)
  {
    KyDbObjectId id;
    EXPECT_EQ(drawing()->addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  /// Plan display properties with the heights, the list switched on.
  KyDbObjectId planWithHeights(std::vector<double> heights)
  {
    auto props = std::make_unique<QorDbDispPropsWallPlan>();
    props->cutPlaneHeights() = std::move(heights);
    // Without this option the page refuses to add heights, as a test below shows.
    props->setCutPlaneFlagB(true);
    return addProps(std::move(props));
  }
  // Opens the object for read just for the reader's call and gives back its result by value, so
  // nothing refers into the object once the guard has closed it.
  template <class Props, class Read> auto read(KyDbObjectId id, Read reader) const
  {
    KyDbOpenGuard<Props> props(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(props);
    return reader(*props);
  }
  std::vector<double> heightsOf(KyDbObjectId id) const
  {
    // The lambda returns by value, so this is a copy of the heights and stays valid after the
    // object is closed.
    return read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.cutPlaneHeights(); });
  }
  // What the driver reported, in order. Tests that loop over cases clear it at the start of each
  // one.
  std::vector<std::string> failures;
};

// --- Which pages ---------------------------------------------------------------------------

TEST_F(QorUiPpDispPropsWallTest, PlanDisplayPropertiesGetTheCutPlaneThenThePlanPage)
{
  // No window is opened: the pages are there as soon as the sheet is constructed, so their kinds
  // and order can be read directly.
  QorUiPsDispProps plan(nullptr, {addProps(std::make_unique<QorDbDispPropsWallPlan>())});
  std::vector<std::string> kinds;
  for (const auto& page : plan.pages())
    kinds.push_back(dynamic_cast<CutPlanePage*>(page.get())                     ? "cut plane"
                    : dynamic_cast<PlanPage*>(page.get())                       ? "plan"
                    : dynamic_cast<QorUiPpDispPropsWallModelOther*>(page.get()) ? "model"
                                                                                : "other");
  // Pages of other kinds are dropped, so the check holds the order of the wall pages to each other
  // and not their places among the rest.
  kinds.erase(std::remove(kinds.begin(), kinds.end(), "other"), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"cut plane", "plan"}));
  QorUiPsDispProps model(nullptr, {addProps(std::make_unique<QorDbDispPropsWallModel>())});
  EXPECT_NE(pageOf<QorUiPpDispPropsWallModelOther>(model), nullptr);
  EXPECT_EQ(pageOf<CutPlanePage>(model), nullptr);
  QorUiPsDispProps other(nullptr, {addProps(std::make_unique<QorDbDispPropsGridAssemblyPlan>())});
  EXPECT_EQ(pageOf<CutPlanePage>(other), nullptr) << "not a wall's";
}

// --- The plan page ---------------------------------------------------------------------------

TEST_F(QorUiPpDispPropsWallTest, AnOptionTheObjectsDisagreeOnAndLeftMixedKeepsEachObjectsValue)
{
  auto first = std::make_unique<QorDbDispPropsWallPlan>();
  auto second = std::make_unique<QorDbDispPropsWallPlan>();
  // Only the first object gets options 9 and 4, so the two disagree and the boxes open mixed.
  first->setPlanFlag(9, true);
  first->setNumberedFlag(4, true);
  const KyDbObjectId a = addProps(std::move(first)), b = addProps(std::move(second));
  QorUiPsDispProps sheet(nullptr, {a, b});
  // Option 1 turned on and option 3 (shown inverted) off; option 9 left mixed.
  KyWinScript()
      .window(kCaption)
      .select(AFX_IDC_TAB_CONTROL, kOtherTab)
      .check(PlanPage::kOptionBoxes[0])
      .check(PlanPage::kOptionBoxes[2], false)
      .click(IDOK);
  // The script above is queued by now and plays while this call runs the sheet.
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The text after the check is evaluated only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(failures.empty()) << failures.front();
  // The sheet still owns its pages after closing, so the state the page ended with can be asked
  // for.
  auto* page = pageOf<PlanPage>(sheet);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->option(9), PlanPage::kMixed) << "opened indeterminate and left so";
  EXPECT_EQ(page->numberedStates()[4], PlanPage::kMixed);
  // The boxes are counted from 0 and the options from 1: box 0 is option 1 and box 2 is option 3.
  // Both were decided by the user, so both objects get them.
  for (KyDbObjectId id : {a, b}) {
    EXPECT_TRUE(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.planFlag(1); }));
    EXPECT_TRUE(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.planFlag(3); }))
        << "an unchecked inverted box sets the option";
  }
  // Writing a mixed box back as either on or off would make the two objects equal. Each has to
  // keep its own value instead.
  EXPECT_TRUE(read<QorDbDispPropsWallPlan>(a, [](const auto& p) { return p.planFlag(9); }));
  EXPECT_FALSE(read<QorDbDispPropsWallPlan>(b, [](const auto& p) { return p.planFlag(9); }));
  EXPECT_TRUE(read<QorDbDispPropsWallPlan>(a, [](const auto& p) { return p.numberedFlag(4); }));
  EXPECT_FALSE(read<QorDbDispPropsWallPlan>(b, [](const auto& p) { return p.numberedFlag(4); }));
}

TEST_F(QorUiPpDispPropsWallTest, ANumberedOptionTheUserTicksGoesToEveryObject)
{
  const KyDbObjectId a = addProps(std::make_unique<QorDbDispPropsWallPlan>());
  const KyDbObjectId b = addProps(std::make_unique<QorDbDispPropsWallPlan>());
  QorUiPsDispProps sheet(nullptr, {a, b});
  KyWinScript().window(kCaption).select(AFX_IDC_TAB_CONTROL, kOtherTab);
  // The item is found by its label, built from text 6764 and "4". It goes on the same queue as the
  // script's steps, between the tab selection and OK.
  KyWinDriver::instance().queue(
      {"check", std::to_string(PlanPage::kNumberedList), qorEdifexText(6764, "4"), "on"});
  KyWinScript().click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(failures.empty()) << failures.front();
  for (KyDbObjectId id : {a, b}) {
    // The labels count from one and the flags from zero, so the item labelled 4 is flag 3. Flag 4
    // is checked to catch a slip by one.
    EXPECT_TRUE(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.numberedFlag(3); }));
    EXPECT_FALSE(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.numberedFlag(4); }));
  }
}

// The plan page's options stay as they were when the user never opens that page.
TEST_F(QorUiPpDispPropsWallTest, OptionsOfAPageTheUserNeverOpenedStayAsTheyWere)
{
  auto props = std::make_unique<QorDbDispPropsWallPlan>();
  props->setPlanFlag(9, true);
  props->setNumberedFlag(7, true);
  const KyDbObjectId id = addProps(std::move(props));
  QorUiPsDispProps sheet(nullptr, {id});
  // The other tab is never selected, so its boxes are never shown. OK must not write their
  // unfilled state over options 9 and 7.
  KyWinScript().window(kCaption).select(AFX_IDC_TAB_CONTROL, kCutPlaneTab).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_TRUE(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.planFlag(9); }));
  EXPECT_TRUE(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.numberedFlag(7); }));
}

// --- The cut-plane page -----------------------------------------------------------------------

TEST_F(QorUiPpDispPropsWallTest, WithTheListOptionOffTheHeightsCannotBeAddedUntilItIsOn)
{
  // Display properties as constructed have the list option off, which is what makes the first Add
  // fail.
  const KyDbObjectId id = addProps(std::make_unique<QorDbDispPropsWallPlan>());
  QorUiPsDispProps sheet(nullptr, {id});
  KyWinScript()
      .window(kCaption)
      .select(AFX_IDC_TAB_CONTROL, kCutPlaneTab)
      .click(CutPlanePage::kAddHeight)
      .check(CutPlanePage::kOptionB)
      .click(CutPlanePage::kAddHeight)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // Asserted because the next line takes the first failure. Two would mean that the Add after the
  // tick was refused as well.
  ASSERT_EQ(failures.size(), 1u) << "only the first Add is refused";
  EXPECT_NE(failures.front().find("disabled"), std::string::npos) << failures.front();
  // Exactly one height: had the refused click added a row too, there would be two.
  EXPECT_EQ(heightsOf(id), std::vector<double>{0.0}) << "one height of 0 was added";
  EXPECT_TRUE(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.cutPlaneFlagB(); }));
}

// The first and third boxes show their options inverted; what the user
// leaves alone comes back as it was.
TEST_F(QorUiPpDispPropsWallTest, TheCutPlaneOptionsComeBackAsTheUserLeftThem)
{
  // An inverted box is ticked while its option is off. In the last case option A starts off, so
  // its box starts ticked, and unticking it turns the option on, while C is left as it was.
  struct Case {
    const char* name;
    bool flagA, flagC;
    bool untickFirstBox;
    bool expectedA, expectedC;
  } cases[] = {
      {"both off, untouched", false, false, false, false, false},
      {"both on, untouched", true, true, false, true, true},
      {"first on, third off, untouched", true, false, false, true, false},
      {"first box unticked", false, false, true, true, false},
  };
  for (const Case& c : cases) {
    // Failures of an earlier case would otherwise be reported under this one's name.
    failures.clear();
    auto props = std::make_unique<QorDbDispPropsWallPlan>();
    props->setCutPlaneFlagA(c.flagA);
    props->setCutPlaneFlagC(c.flagC);
    const KyDbObjectId id = addProps(std::move(props));
    QorUiPsDispProps sheet(nullptr, {id});
    KyWinScript script;
    script.window(kCaption).select(AFX_IDC_TAB_CONTROL, kCutPlaneTab);
    if (c.untickFirstBox)
      script.check(CutPlanePage::kOptionA, false);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK) << c.name;
    EXPECT_TRUE(failures.empty()) << c.name << ": " << failures.front();
    EXPECT_EQ(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.cutPlaneFlagA(); }),
              c.expectedA)
        << c.name;
    EXPECT_EQ(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.cutPlaneFlagC(); }),
              c.expectedC)
        << c.name;
  }
}

TEST_F(QorUiPpDispPropsWallTest, WithTheHeightOptionOffTheHeightCannotBeTypedUntilItIsOn)
{
  auto props = std::make_unique<QorDbDispPropsWallPlan>();
  props->setCutPlaneFlagC(true); // shown inverted: the box starts unticked
  const KyDbObjectId id = addProps(std::move(props));
  QorUiPsDispProps sheet(nullptr, {id});
  // The height box follows the tick: 700 is refused while the box is disabled, ticking the option
  // enables it, and then 900 is taken.
  KyWinScript()
      .window(kCaption)
      .select(AFX_IDC_TAB_CONTROL, kCutPlaneTab)
      .set(CutPlanePage::kHeightBox, "700")
      .check(CutPlanePage::kOptionC)
      .set(CutPlanePage::kHeightBox, "900")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(failures.size(), 1u) << "only the first height is refused";
  EXPECT_NE(failures.front().find("disabled"), std::string::npos) << failures.front();
  // 900 and not 700 shows that the refused text left no trace in the object.
  EXPECT_EQ(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.cutPlaneHeight(); }),
            900.0);
  // Ticking the inverted box clears the flag that was set at the start.
  EXPECT_FALSE(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.cutPlaneFlagC(); }));
}

// Removing a row other than the last takes that row's height out.
TEST_F(QorUiPpDispPropsWallTest, RemovingTheSelectedFirstHeightTakesOutThatHeight)
{
  const KyDbObjectId id = planWithHeights({1.0, 2.5, 4.0});
  QorUiPsDispProps sheet(nullptr, {id});
  KyWinScript()
      .window(kCaption)
      .select(AFX_IDC_TAB_CONTROL, kCutPlaneTab)
      .click(CutPlanePage::kRemoveHeight) // row 0 is selected as the page opens
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(heightsOf(id), (std::vector<double>{2.5, 4.0}));
  // The list shown is compared as well as the heights stored, because a removal could take the
  // right height from the object and the wrong row from the list.
  auto* page = pageOf<CutPlanePage>(sheet);
  ASSERT_NE(page, nullptr);
  const QorListCtrlCutPlane& list = page->heightList();
  std::vector<std::string> shown, expected;
  for (int r = 0; r < list.getRowCount(); ++r) {
    std::string text;
    list.getItemText(list.columnOfKey(QorListCtrlCutPlane::kHeightKey), r, text);
    shown.push_back(text);
  }
  // The expected texts go through the same formatting as lengths elsewhere, so the test does not
  // depend on the units or the precision in force.
  for (double h : {2.5, 4.0}) {
    std::string text;
    expected.push_back(qorFormatLength(h, text));
  }
  EXPECT_EQ(shown, expected) << "the list shows the heights that are left";
}

TEST_F(QorUiPpDispPropsWallTest, RemovingTheSelectedLastHeightSelectsTheNewLastRow)
{
  // Three heights, of which row 2 is removed. Its index no longer exists afterwards, so the
  // selection has to move to row 1.
  const KyDbObjectId id = planWithHeights({1.0, 2.5, 4.0});
  QorUiPsDispProps sheet(nullptr, {id});
  KyWinScript script;
  script.window(kCaption).select(AFX_IDC_TAB_CONTROL, kCutPlaneTab);
  // A click on the row's title selects it without editing.
  script.mouse(CutPlanePage::kHeightList, 10, 28 + 16 * 2)
      .click(CutPlanePage::kRemoveHeight)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(heightsOf(id), (std::vector<double>{1.0, 2.5}));
  auto* page = pageOf<CutPlanePage>(sheet);
  ASSERT_NE(page, nullptr);
  // Rows 0 and 1 are left. A selection still at 2 would point past the end of the list.
  EXPECT_EQ(page->heightList().getCurSel(), 1);
}

TEST_F(QorUiPpDispPropsWallTest, TheHeightBoxIsWrittenOnlyWhenTheUserChangedIt)
{
  auto props = std::make_unique<QorDbDispPropsWallPlan>();
  // Only the first object gets 1200, and the second keeps its default, so a height written without
  // having been typed would show in the second.
  props->setCutPlaneHeight(1200.0);
  const KyDbObjectId shown = addProps(std::move(props));
  const KyDbObjectId other = addProps(std::make_unique<QorDbDispPropsWallPlan>());
  QorUiPsDispProps untouched(nullptr, {shown, other});
  // The page is opened, so its height box is filled, and OK follows with nothing typed.
  KyWinScript().window(kCaption).select(AFX_IDC_TAB_CONTROL, kCutPlaneTab).click(IDOK);
  ASSERT_EQ(untouched.DoModal(), IDOK);
  EXPECT_EQ(read<QorDbDispPropsWallPlan>(other, [](const auto& p) { return p.cutPlaneHeight(); }),
            QorDbDispPropsWallPlan::kDefaultCutPlaneHeight)
      << "the height shown was not typed: the other keeps its own";
  // A second sheet over the same two objects: once the user types a height, it goes to both, even
  // though they held different ones.
  QorUiPsDispProps typed(nullptr, {shown, other});
  KyWinScript()
      .window(kCaption)
      .select(AFX_IDC_TAB_CONTROL, kCutPlaneTab)
      .set(CutPlanePage::kHeightBox, "900")
      .click(IDOK);
  ASSERT_EQ(typed.DoModal(), IDOK);
  EXPECT_TRUE(failures.empty()) << failures.front();
  for (KyDbObjectId id : {shown, other})
    EXPECT_EQ(read<QorDbDispPropsWallPlan>(id, [](const auto& p) { return p.cutPlaneHeight(); }),
              900.0);
}

// A typed height goes into the heights at once; what is no distance changes nothing.
TEST_F(QorUiPpDispPropsWallTest, ATypedHeightIsTakenAndTextThatIsNoDistanceIsNot)
{
  // With "high" the row's old height, 2.5, is what has to come back.
  struct Case {
    const char* name;
    const char* typed;
    double expected;
  } cases[] = {{"a length", "3.5", 3.5}, {"no distance", "high", 2.5}};
  for (const Case& c : cases) {
    failures.clear();
    const KyDbObjectId id = planWithHeights({1.0, 2.5});
    QorUiPsDispProps sheet(nullptr, {id});
    KyWinScript script;
    script.window(kCaption).select(AFX_IDC_TAB_CONTROL, kCutPlaneTab);
    // The first click selects row 1 and the second opens the edit box in its cell. One click would
    // not do, because row 0 is the row selected when the page opens.
    clickHeight(script, 1);
    clickHeight(script, 1).set(QorUiGroupedListCtrl::kDistanceBoxId, c.typed).key("Enter");
    // Any expected value but 3.5 marks the text that is no distance. That text brings up a
    // message, which has to be answered before the script can go on to OK.
    if (c.expected != 3.5)
      script.answer("ok");
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK) << c.name;
    EXPECT_TRUE(failures.empty()) << c.name << ": " << failures.front();
    // The first height is compared too, so a value written to the wrong row is noticed.
    EXPECT_EQ(heightsOf(id), (std::vector<double>{1.0, c.expected})) << c.name;
  }
}

// The heights are written through the object opened for write: the change
// is one UNDO step, and a cancelled sheet leaves them.
TEST_F(QorUiPpDispPropsWallTest, AHeightChangedOnThePageIsUndoneInOneStepAndCancelKeepsIt)
{
  // The same edit is made in both cases and only the closing button differs: OK leaves 3.5 in row
  // 1, Cancel brings 2.5 back.
  struct Case {
    const char* name;
    int button;
    std::vector<double> after;
  } cases[] = {{"OK", IDOK, {1.0, 3.5}}, {"Cancel", IDCANCEL, {1.0, 2.5}}};
  for (const Case& c : cases) {
    failures.clear();
    const KyDbObjectId id = planWithHeights({1.0, 2.5});
    // Taken from the drawing itself, so the undo below acts on the same record the sheet's writes
    // go into.
    KyDbUndoController& undo = *drawing()->undoController();
    {
      // The sheet is gone before the heights are read and the undo runs, so no page still holds
      // the object.
      QorUiPsDispProps sheet(nullptr, {id});
      KyWinScript script;
      script.window(kCaption).select(AFX_IDC_TAB_CONTROL, kCutPlaneTab);
      clickHeight(script, 1);
      clickHeight(script, 1).set(QorUiGroupedListCtrl::kDistanceBoxId, "3.5").key("Enter");
      script.click(c.button);
      // The group takes in the whole run of the sheet, so what the page writes becomes one step.
      // The object was added before the group began, so undoing it leaves the object there to be
      // read.
      undo.beginGroup(); // as the command runs
      ASSERT_EQ(sheet.DoModal(), c.button) << c.name;
      undo.endGroup();
    }
    EXPECT_TRUE(failures.empty()) << c.name << ": " << failures.front();
    EXPECT_EQ(heightsOf(id), c.after) << c.name;
    // Only the confirmed sheet left a change to take back. After Cancel an undo would reach past
    // the sheet to earlier work.
    if (c.button == IDOK) {
      ASSERT_EQ(undo.undo(), Kymo::eOk) << c.name;
      EXPECT_EQ(heightsOf(id), (std::vector<double>{1.0, 2.5})) << c.name << ": given back";
    }
  }
}

// --- The model page ---------------------------------------------------------------------------

TEST_F(QorUiPpDispPropsWallTest, TheModelOptionGoesToEveryObjectAsTheBoxShowsIt)
{
  const KyDbObjectId a = addProps(std::make_unique<QorDbDispPropsWallModel>());
  const KyDbObjectId b = addProps(std::make_unique<QorDbDispPropsWallModel>());
  QorUiPsDispProps sheet(nullptr, {a, b});
  // This box is not inverted: unticking it clears the option, and the loop below expects that on
  // both objects.
  KyWinScript()
      .window(kCaption)
      .select(AFX_IDC_TAB_CONTROL, kOtherTab)
      .check(QorUiPpDispPropsWallModelOther::kOption, false)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(failures.empty()) << failures.front();
  for (KyDbObjectId id : {a, b})
    EXPECT_FALSE(read<QorDbDispPropsWallModel>(id, [](const auto& p) { return p.modelFlag(); }));
}

TEST_F(QorUiPpDispPropsWallTest, TheModelOptionLeftAloneKeepsEachValue)
{
  // Both values are tried, since with just one of them a page that always wrote that value would
  // pass.
  for (bool on : {true, false}) {
    auto props = std::make_unique<QorDbDispPropsWallModel>();
    props->setModelFlag(on);
    const KyDbObjectId id = addProps(std::move(props));
    QorUiPsDispProps sheet(nullptr, {id});
    KyWinScript().window(kCaption).select(AFX_IDC_TAB_CONTROL, kOtherTab).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(read<QorDbDispPropsWallModel>(id, [](const auto& p) { return p.modelFlag(); }), on)
        << (on ? "on" : "off");
  }
}

// Only the display-properties sheet gets the wall pages.
TEST_F(QorUiPpDispPropsWallTest, OnlyTheDisplayPropertiesSheetGetsTheWallPages)
{
  struct Case {
    const char* sheetName;
    bool pages;
  } cases[] = {{"DISPPROPS", true}, {"dispprops", false}, {"OBJPROPS", false}};
  const KyDbObjectId id = addProps(std::make_unique<QorDbDispPropsWallPlan>());
  for (const Case& c : cases) {
    // The general sheet is built with a name of its own and the custom pages are added by hand, so
    // the name alone decides which pages come. "dispprops" gets none, so the comparison minds the
    // case of the letters.
    QorUiPsObject sheet(qorEdifexApp(), 0, nullptr, c.sheetName, KyDbObjectIdArray{id}, 0);
    sheet.addCustomPages();
    // Both pages have to be there or both absent: a sheet with just one of them fails one of the
    // two checks.
    EXPECT_EQ(pageOf<CutPlanePage>(sheet) != nullptr, c.pages) << c.sheetName;
    EXPECT_EQ(pageOf<PlanPage>(sheet) != nullptr, c.pages) << c.sheetName;
  }
}

// --- The list over grid-assembly display properties -------------------------------------------

TEST_F(QorUiPpDispPropsWallTest, AGridAssemblysListHidesItsFirstHeightAndEditsTheOneAfter)
{
  // Both kinds hold 1.0, 2.5 and 4.0. The grid assembly's rows are still titled from 1, so its row
  // "1" shows 2.5 and it has one row less.
  struct Case {
    const char* name;
    bool gridAssembly;
    std::vector<std::string> rows;
  } cases[] = {{"wall", false, {"1", "2", "3"}}, {"grid assembly", true, {"1", "2"}}};
  WNDCLASSEX wc;
  // A window class can be registered under a name only once in a process, and another test uses
  // the same name, so it is registered only if it is not there yet.
  if (!GetClassInfoEx(nullptr, "QorCutPlaneListParent", &wc)) {
    wc = WNDCLASSEX();
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = "QorCutPlaneListParent";
    RegisterClassEx(&wc);
  }
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "QorCutPlaneListParent", "Heights", WS_OVERLAPPED | WS_VISIBLE,
                              RECT{0, 0, 320, 220}, nullptr, 0));
  for (const Case& c : cases) {
    QorDbDispPropsWallPlan wall;
    wall.cutPlaneHeights() = {1.0, 2.5, 4.0};
    QorDbDispPropsGridAssemblyPlan assembly;
    ASSERT_EQ(assembly.setCutHeights({1.0, 2.5, 4.0}), Kymo::eOk);
    QorListCtrlCutPlane list;
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, 1));
    // The cast gives both branches of the choice one pointer type. The two classes have no
    // conversion to each other, and the address of the wall's object then converts to the common
    // base.
    list.init(c.gridAssembly ? static_cast<QorDbDispProps*>(&assembly) : &wall);
    std::vector<std::string> titles;
    for (int r = 0; r < list.getRowCount(); ++r)
      titles.push_back(list.getRowText(r));
    EXPECT_EQ(titles, c.rows) << c.name;
    std::string text;
    list.getItemText(list.columnOfKey(QorListCtrlCutPlane::kHeightKey), 0, text);
    std::string expected;
    // The first row's text tells which height it stands for: 1.0 for the wall, 2.5 for the grid
    // assembly.
    EXPECT_EQ(text, qorFormatLength(c.gridAssembly ? 2.5 : 1.0, expected)) << c.name;
    EXPECT_EQ(list.getCurSel(), 0) << c.name;
    // The window goes while the list object still exists, and the next case creates its own with
    // the same id under the same parent.
    list.DestroyWindow();
  }
  parent.DestroyWindow();
}

// A height typed on a grid assembly's row goes to the height that row shows.
TEST_F(QorUiPpDispPropsWallTest, AHeightTypedInAGridAssemblysListChangesTheHeightItsRowShows)
{
  WNDCLASSEX wc;
  if (!GetClassInfoEx(nullptr, "QorCutPlaneListParent", &wc)) {
    wc = WNDCLASSEX();
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = "QorCutPlaneListParent";
    RegisterClassEx(&wc);
  }
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "QorCutPlaneListParent", "Grid heights",
                              WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 320, 220}, nullptr, 0));
  QorDbDispPropsGridAssemblyPlan assembly;
  ASSERT_EQ(assembly.setCutHeights({1.0, 2.5, 4.0}), Kymo::eOk);
  QorListCtrlCutPlane list;
  // The list gets the id the cut-plane page uses, because clickHeight aims its clicks at that id.
  ASSERT_TRUE(
      list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, CutPlanePage::kHeightList));
  list.ModifyStyle(0, 0x403B); // as the cut-plane pages set it: a click edits the cell
  list.init(&assembly);
  KyWinScript script;
  // There is no sheet here, so the script looks for the parent window by the title it was created
  // with.
  script.window("Grid heights");
  // Row 0 is selected already: one click edits its height.
  clickHeight(script, 0).set(QorUiGroupedListCtrl::kDistanceBoxId, "3").key("Enter");
  // Nothing runs a message loop here as DoModal does for a sheet. Each action is therefore
  // followed by emptying the message queue, so that the list has handled it before the next one.
  while (KyWinDriver::instance().actNext())
    for (MSG msg; PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);)
      DispatchMessage(&msg);
  EXPECT_TRUE(failures.empty()) << failures.front();
  // Row 0 maps to index 1 of the heights. Had the row been used as the index, the result would be
  // 3.0, 2.5, 4.0.
  EXPECT_EQ(assembly.cutPlaneHeights(), (std::vector<double>{1.0, 3.0, 4.0}))
      << "row 0 shows the second height; the first is never shown nor changed";
  // The child is destroyed before its parent, so the list object is still there to see its own
  // window go.
  list.DestroyWindow();
  parent.DestroyWindow();
}

// --- Filing ---------------------------------------------------------------------------------

TEST_F(QorUiPpDispPropsWallTest, TheOptionsAndHeightsComeBackFromBothFormats)
{
  QorDbDispPropsWallPlan plan;
  // A and C are set and B is left off, so options that change places in the file are noticed. The
  // plan options include the last, 9, and the numbered ones both ends of their range, 0 and 19.
  plan.setCutPlaneFlagA(true);
  plan.setCutPlaneFlagC(true);
  plan.setPlanFlag(2, true);
  plan.setPlanFlag(9, true);
  plan.setNumberedFlag(0, true);
  plan.setNumberedFlag(19, true);
  // The half in 1500.5 would be lost if heights were filed as whole numbers.
  plan.cutPlaneHeights() = {300.0, 1500.5};
  QorDbDispPropsWallModel model;
  model.setModelFlag(false);
  // Compares the values a page can set. Plan options are counted from 1 and numbered ones from 0,
  // hence the different loops, and once one differs the result stays false.
  const auto samePlan = [](const QorDbDispPropsWallPlan& a, const QorDbDispPropsWallPlan& b) {
    bool same = a.cutPlaneFlagA() == b.cutPlaneFlagA() && a.cutPlaneFlagB() == b.cutPlaneFlagB() &&
                a.cutPlaneFlagC() == b.cutPlaneFlagC() &&
                a.cutPlaneHeights() == b.cutPlaneHeights();
    for (int n = 1; n <= QorDbDispPropsWallPlan::kPlanFlagCount; ++n)
      same = same && a.planFlag(n) == b.planFlag(n);
    for (int i = 0; i < QorDbDispPropsWallPlan::kNumberedFlagCount; ++i)
      same = same && a.numberedFlag(i) == b.numberedFlag(i);
    return same;
  };
  {
    // Both objects go into one filer one after the other and are read back in that order. If the
    // plan read more or fewer fields than it wrote, the model after it would come back wrong.
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, drawing());
    ASSERT_EQ(plan.qdfOutFields(&filer), Kymo::eOk);
    ASSERT_EQ(model.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbDispPropsWallPlan planBack;
    QorDbDispPropsWallModel modelBack;
    ASSERT_EQ(planBack.qdfInFields(&filer), Kymo::eOk);
    ASSERT_EQ(modelBack.qdfInFields(&filer), Kymo::eOk);
    EXPECT_TRUE(samePlan(plan, planBack)) << "native";
    EXPECT_FALSE(modelBack.modelFlag()) << "native";
  }
  {
    // In this format each object gets a filer of its own, so each is read from the start of its
    // own items.
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, drawing());
    ASSERT_EQ(plan.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbDispPropsWallPlan planBack;
    ASSERT_EQ(planBack.dxfInFields(&filer), Kymo::eOk);
    EXPECT_TRUE(samePlan(plan, planBack)) << "DXF";
    KyDbDxfMemoryFiler modelFiler(KyDb::kCopyFiler, drawing());
    ASSERT_EQ(model.dxfOutFields(&modelFiler), Kymo::eOk);
    modelFiler.rewind();
    QorDbDispPropsWallModel modelBack;
    ASSERT_EQ(modelBack.dxfInFields(&modelFiler), Kymo::eOk);
    EXPECT_FALSE(modelBack.modelFlag()) << "DXF";
  }
}

// A DXF record whose options or heights no page could have written is refused
// and the display properties keep their values.
TEST_F(QorUiPpDispPropsWallTest, DamagedOptionsOrHeightsInDxfAreRefused)
{
  // Each number is the first bit past the allowed ones: three options use bits 0 to 2, so bit 3 is
  // too many, and likewise bit 9 for nine options and bit 20 for twenty.
  struct Case {
    const char* name;
    int code;
    KyDbDxfItem::Value value;
  } cases[] = {
      {"a cut-plane option beyond the three", 92, std::int64_t{1} << 3},
      {"a plan option beyond the nine", 93, std::int64_t{1} << 9},
      {"a numbered option beyond the twenty", 94, std::int64_t{1} << 20},
      {"a height that is no number", 41, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    QorDbDispPropsWallPlan written;
    // One height is written so that there is an item with code 41 to damage.
    written.cutPlaneHeights() = {300.0};
    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, drawing());
    ASSERT_EQ(written.dxfOutFields(&out), Kymo::eOk) << c.name;
    std::vector<KyDbDxfItem> items = out.takeItems();
    bool damaged = false;
    // Only the first item with the code is changed, and the rest stay as written, so a refusal can
    // be put down to that one value.
    for (KyDbDxfItem& item : items)
      if (item.code == c.code && !damaged) {
        item.value = c.value;
        damaged = true;
      }
    // If no item had the code, the record would be intact and the case would test nothing.
    ASSERT_TRUE(damaged) << c.name;
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, drawing(), std::move(items));
    QorDbDispPropsWallPlan back;
    // The target holds values the record does not: option 2 on and two heights against the
    // record's 300. Reading that stored part of the record before refusing it would show in the
    // checks below.
    back.setPlanFlag(2, true);
    back.cutPlaneHeights() = {1.0, 2.0};
    // Which error comes back is left open. What counts is that the read fails and the object is as
    // it was.
    EXPECT_NE(back.dxfInFields(&in), Kymo::eOk) << c.name;
    EXPECT_TRUE(back.planFlag(2)) << c.name;
    EXPECT_EQ(back.cutPlaneHeights(), (std::vector<double>{1.0, 2.0})) << c.name;
  }
}

// What the pages wrote stays in the saved drawing.
TEST_F(QorUiPpDispPropsWallTest, TheOptionsAndHeightsReopenFromASavedDrawing)
{
  auto plan = std::make_unique<QorDbDispPropsWallPlan>();
  // B, option 4, numbered option 7 and the two heights each stand for one kind of value the pages
  // write, so each kind is followed through the file.
  plan->setCutPlaneFlagB(true);
  plan->setPlanFlag(4, true);
  plan->setNumberedFlag(7, true);
  plan->cutPlaneHeights() = {250.0, 900.0};
  auto model = std::make_unique<QorDbDispPropsWallModel>();
  model->setModelFlag(false);
  const KyDbObjectId planId = addProps(std::move(plan)), modelId = addProps(std::move(model));
  // The process id in the name keeps test processes that run at the same time from writing to one
  // file.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("qor-wall-dispprops-" + std::to_string(getpid()) + ".qdf"))
                               .string();
  ASSERT_EQ(drawing()->saveAs(file), Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(file), Kymo::eOk);
  // The file is removed as soon as it has been read, before the checks, so the objects below must
  // come from the reopened drawing in memory.
  std::filesystem::remove(file);
  KyDbObjectId planBack, modelBack;
  // An id belongs to the drawing it came from. The handle is what the file keeps, so each object
  // is looked up in the reopened drawing by the handle it had in the first.
  ASSERT_EQ(reopened.getKyDbObjectId(planBack, planId.handle()), Kymo::eOk);
  ASSERT_EQ(reopened.getKyDbObjectId(modelBack, modelId.handle()), Kymo::eOk);
  // The checks run inside the reader while the object is open, which spares opening it again for
  // every value. The 0 it returns is not used.
  read<QorDbDispPropsWallPlan>(planBack, [](const QorDbDispPropsWallPlan& p) {
    EXPECT_TRUE(p.cutPlaneFlagB());
    EXPECT_TRUE(p.planFlag(4));
    // The neighbour of the option that was set has to be off, so a shift by one place is noticed.
    EXPECT_FALSE(p.planFlag(5));
    EXPECT_TRUE(p.numberedFlag(7));
    EXPECT_EQ(p.cutPlaneHeights(), (std::vector<double>{250.0, 900.0}));
    return 0;
  });
  EXPECT_FALSE(
      read<QorDbDispPropsWallModel>(modelBack, [](const auto& p) { return p.modelFlag(); }));
}

} // namespace
