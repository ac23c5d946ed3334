// QorOpeningDisplayPagesTest.cpp - the display-property pages of doors,
// windows and plain openings, driven as the user drives them on the
// display-property sheet: which pages each group adds, the kind a record
// opens as, the percentage written whole, the locked block list, adding and
// removing custom blocks through their dialog, the hatch buttons, varying
// threshold and sill lengths, and what the pages wrote kept in saved drawings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxPropertySheet.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyGeContext.h"
#include "KyWinDriver.h"
#include "KyWinImageFile.h"
#include "QorDict.h"
#include "QorEdifexModuleTest.h"
#include "QorOpeningDispProps.h"
#include "QorOpeningDisplay.h"
#include "QorUiDlgCustomOpeningBlock.h"
#include "QorUiDlgGenericSelect.h"
#include "QorUiDlgMuntinsBlock.h"
#include "QorUiPpDispPropsDoorThresholdPlanOther.h"
#include "QorUiPpDispPropsMuntins.h"
#include "QorUiPpDispPropsOpeningBase.h"
#include "QorUiPpDispPropsOpeningHatchType.h"
#include "QorUiPpDispPropsWindowSillPlanOther.h"
#include "QorUiPsDispProps.h"

namespace {

// The driver picks a tab by its text, so each of these has to match the caption the sheet gives
// that page. If a caption changes, the matching constant must change with it, or the steps of
// every test on that page run against the wrong tab.
constexpr const char* kOpeningTab = "Opening";
constexpr const char* kHatchTab = "Hatch";
constexpr const char* kThresholdTab = "Threshold";
constexpr const char* kSillTab = "Sill";
constexpr const char* kMuntinsTab = "Muntins";
using OpeningPage = QorUiPpDispPropsOpeningBase;
using HatchPage = QorUiPpDispPropsOpeningHatchType;
using ThresholdPage = QorUiPpDispPropsDoorThresholdPlanOther;
using SillPage = QorUiPpDispPropsWindowSillPlanOther;
using BlockDialog = QorUiDlgCustomOpeningBlock;
using MuntinsPage = QorUiPpDispPropsMuntins;
using MuntinsDialog = QorUiDlgMuntinsBlock;

// One value for each representation class that addRepProps can build. A value added here needs its
// own case in that switch; without one no representation is stored, the id stays null, and the
// check that opens it fails.
enum class OpeningRep { kDoorPlan, kDoorModel, kWindowPlan, kWindowModel, kOpeningPlan };

// Fixture that plays scripted clicks on the property sheet and then reads the records back from
// the drawing. A control that refuses a step does not stop the script: the refusal is noted in
// failures and the next step runs. Tests therefore either expect failures to be empty or look
// there for the exact refusal they provoke.
class QorOpeningDisplayPagesTest : public QorEdifexDocumentTest {
protected:
  // The driver is one shared instance, so it is reset before the handler is installed, and nothing
  // queued by an earlier test is played here. The handler holds a pointer to this fixture, which
  // gtest destroys after each test, so it must not be called once the test has ended.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // The handler only records. A refused step does not fail a test by itself, so a test that
    // expects every step to be accepted has to check failures itself.
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
  }
  void TearDown() override
  {
    // The driver is reset while the fixture and its drawing still exist, in the reverse of the
    // order used in SetUp.
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A representation of its own, and the display properties it made for itself.
  KyDbObjectId addRepProps(OpeningRep kind)
  {
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, drawing());
    EXPECT_TRUE(reps.isValid());
    // The counter gives each representation a dictionary key of its own, so one test can add
    // several. editedBlock draws on the same counter for its block names: its first call makes
    // QorPagesTestRep1 and PLACED2, the next QorPagesTestRep3 and PLACED4. Numbers are skipped but
    // never repeated within a test.
    const std::string key = "QorPagesTestRep" + std::to_string(++mReps);
    KyDbObjectId repId;
    switch (kind) {
    case OpeningRep::kDoorPlan:
      EXPECT_EQ(reps.setAt(key.c_str(), std::make_unique<QorDbDispRepDoorPlan>(), &repId),
                Kymo::eOk);
      break;
    case OpeningRep::kDoorModel:
      EXPECT_EQ(reps.setAt(key.c_str(), std::make_unique<QorDbDispRepDoorModel>(), &repId),
                Kymo::eOk);
      break;
    case OpeningRep::kWindowPlan:
      EXPECT_EQ(reps.setAt(key.c_str(), std::make_unique<QorDbDispRepWindowPlan>(), &repId),
                Kymo::eOk);
      break;
    case OpeningRep::kWindowModel:
      EXPECT_EQ(reps.setAt(key.c_str(), std::make_unique<QorDbDispRepWindowModel>(), &repId),
                Kymo::eOk);
      break;
    case OpeningRep::kOpeningPlan:
      EXPECT_EQ(reps.setAt(key.c_str(), std::make_unique<QorDbDispRepOpeningPlan>(), &repId),
                Kymo::eOk);
      break;
    }
    // If setAt failed, repId is still null and this guard is empty. The helper then records the
    // failure and returns a null id, because gtest's ASSERT macros can only be used in functions
    // that return void.
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    EXPECT_TRUE(rep);
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
  // Adds a definition that has a name and no entities, which is enough for the pages to list and
  // choose it. Tests that loop over cases build a different name for each case, since all cases of
  // a test share one drawing.
  KyDbObjectId addBlock(const char* name)
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(drawing()->blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
    return id;
  }
  template <class Props = QorDbDispPropsOpening>
  static KyDbOpenGuard<Props> open(KyDbObjectId id, KyDbOpenMode mode = KyDbOpenMode::eForRead)
  {
    // Written as open(id)->call(), the guard is a temporary that ends with the full expression.
    // Tests that keep a named write guard while preparing a record put it in a block of its own,
    // so that it is gone before the sheet is driven and the pages write to the same record.
    return KyDbOpenGuard<Props>(id, mode);
  }
  /// Opens the sheet on the tab, runs the steps, then ends it with `end`.
  void drive(const KyDbObjectIdArray& ids, const char* tab,
             const std::function<void(KyWinScript&)>& steps, int end = IDOK)
  {
    // The sheet lives only for this call, so drive suits tests that look at the stored records
    // alone. Tests that also inspect a page afterwards build the sheet themselves and call
    // runSheet.
    QorUiPsDispProps sheet(nullptr, ids);
    runSheet(sheet, tab, steps, end);
  }
  void runSheet(QorUiPsDispProps& sheet, const char* tab,
                const std::function<void(KyWinScript&)>& steps, int end = IDOK)
  {
    // DoModal does not return until the sheet is closed, so the whole script is laid down first
    // and played back while the sheet runs. The steps function is thus called before the sheet is
    // shown: it describes the clicks and cannot read the state of a control.
    KyWinScript script;
    // The sheet's caption names the representation: it is the window acted on.
    script.select(AFX_IDC_TAB_CONTROL, tab);
    steps(script);
    // The closing click comes after all the caller's steps. Steps that open a dialog must also
    // close it, or this click would go to that dialog and not to the sheet.
    script.click(end);
    // DoModal returns the id of the button that closed the sheet, so this also proves that the
    // sheet was still open when the last step came and was not ended earlier by one of the steps.
    EXPECT_EQ(sheet.DoModal(), end);
  }
  template <class Page> static const Page* pageOf(const QorUiPsDispProps& sheet)
  {
    // Gives the first page that is of the class asked for or derived from it, or null if the sheet
    // has none. The sheet owns its pages, so the pointer is good only as long as the sheet is.
    for (const auto& candidate : sheet.pages())
      if (auto* found = dynamic_cast<const Page*>(candidate.get()))
        return found;
    return nullptr;
  }
  /// Whether the failures name the control as disabled or hidden.
  bool refused(int control, const char* how) const
  {
    // The words on both sides fence in the number, so control 12 is not found in a message about
    // control 112 or 120. The text has to follow the driver's own wording: were that to change,
    // this would answer false for every control.
    const std::string said = "control " + std::to_string(control) + " is " + how;
    return std::any_of(failures.begin(), failures.end(),
                       [&](const std::string& f) { return f.find(said) != std::string::npos; });
  }
  // Refusals in the order they happened, over every sheet run so far in the test. A loop that
  // expects refusals clears it at the start of each case, so that one case does not see those of
  // the case before.
  std::vector<std::string> failures;
  /// Display properties of the representation holding one block, edited in
  /// the block dialog with the steps, then OK on the dialog and the sheet.
  QorOpeningCustomBlock editedBlock(OpeningRep rep, QorOpeningCustomBlock block,
                                    const std::function<void(KyWinScript&)>& steps)
  {
    const KyDbObjectId id = addRepProps(rep);
    // The caller's block id is replaced by a new definition made here. A test that compares whole
    // blocks therefore copies the returned id into its expected value first.
    block.block = addBlock(("PLACED" + std::to_string(++mReps)).c_str());
    EXPECT_EQ(open(id, KyDbOpenMode::eForWrite)->appendCustomBlock(block), Kymo::eOk);
    drive({id}, kOpeningTab, [&](KyWinScript& s) {
      // No row is clicked first: the record is new and holds this one block, and the page opens
      // with its first row selected, so Edit is ready at once.
      s.click(OpeningPage::kEditButton).dialog(BlockDialog::kTemplate);
      steps(s);
      // This OK closes the block dialog; drive then adds the OK that closes the sheet. Steps
      // passed in must leave the block dialog open for it.
      s.click(IDOK);
    });
    return open(id)->customBlockAt(0);
  }

  // Numbers the block names that tests make up inside their own loops. TEST_F bodies are
  // subclasses of the fixture, so it has to be protected, whereas mReps is used only by the
  // fixture's own functions and can be private.
  int mBlocks = 0;

private:
  int mReps = 0;
};

// --- Which pages the groups add ---------------------------------------------------------------

/// The name of one of the opening pages, empty for any other page.
static std::string openingDisplayPageName(const QorUiPpObject* page)
{
  // dynamic_cast on a null pointer gives null, so a null page falls through all the tests below
  // and gets the empty name. EachPageIsMadeByItsClassNameAsThatPage relies on this when the object
  // made is not a page at all.
  if (dynamic_cast<const OpeningPage*>(page))
    return "opening";
  if (dynamic_cast<const ThresholdPage*>(page))
    return "threshold";
  if (dynamic_cast<const SillPage*>(page))
    return "sill";
  if (dynamic_cast<const HatchPage*>(page))
    return "hatch";
  if (dynamic_cast<const MuntinsPage*>(page))
    return "muntins";
  return {};
}

TEST_F(QorOpeningDisplayPagesTest, EachRepresentationsRecordGetsTheOpeningPageAndItsOwn)
{
  const struct {
    const char* name;
    OpeningRep rep;
    std::vector<std::string> pages; // in the sheet's order; one group adds the opening page
  } cases[] = {
      {"door plan", OpeningRep::kDoorPlan, {"opening", "threshold"}},
      {"door model", OpeningRep::kDoorModel, {"muntins", "opening"}},
      {"window plan", OpeningRep::kWindowPlan, {"opening", "sill"}},
      {"window model", OpeningRep::kWindowModel, {"muntins", "opening"}},
      {"opening plan", OpeningRep::kOpeningPlan, {"hatch", "opening"}},
  };
  // The sheet is opened on the Opening tab for every representation because that is the one page
  // they all share, and is left by Cancel because only the set of pages matters here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiPsDispProps sheet(nullptr, {addRepProps(c.rep)});
    runSheet(
        sheet, kOpeningTab, [](KyWinScript&) {}, IDCANCEL);
    // gtest evaluates the streamed message only when the check fails, so front() is never called
    // on an empty list. The same form is used throughout these tests.
    EXPECT_TRUE(failures.empty()) << failures.front();
    std::vector<std::string> pages;
    // Pages with no name here are left out of the comparison, so other pages in the sheet do not
    // disturb it. The order of the named ones still counts: a door model must give muntins before
    // opening.
    for (const auto& page : sheet.pages())
      if (std::string name = openingDisplayPageName(page.get()); !name.empty())
        pages.push_back(name);
    EXPECT_EQ(pages, c.pages);
  }
}

TEST_F(QorOpeningDisplayPagesTest, EachPageIsMadeByItsClassNameAsThatPage)
{
  // A regional edition and the sheet's callers make the pages by their
  // class, not by a constructor they link against.
  const struct {
    const char* className;
    const char* page;
  } cases[] = {
      {"QorUiPpDispPropsOpeningBase", "opening"},
      {"QorUiPpDispPropsOpeningHatchType", "hatch"},
      {"QorUiPpDispPropsDoorThresholdPlanOther", "threshold"},
      {"QorUiPpDispPropsWindowSillPlanOther", "sill"},
      {"QorUiPpDispPropsMuntins", "muntins"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    // The class is looked up by its name as a string, so nothing here depends on the constructor.
    // The lookup gives null for a name nobody registered, which ends the test before the pointer
    // is used.
    const CRuntimeClass* pageClass = CRuntimeClass::FromName(c.className);
    ASSERT_NE(pageClass, nullptr) << "the plug-in registers the class";
    // CreateObject returns a heap object that belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CObject> made(pageClass->CreateObject());
    ASSERT_NE(made, nullptr);
    // The runtime class must be this very one. The name check that follows uses dynamic_cast and
    // would also accept an object of a derived class.
    EXPECT_EQ(made->GetRuntimeClass(), pageClass);
    EXPECT_EQ(openingDisplayPageName(dynamic_cast<const QorUiPpObject*>(made.get())), c.page);
  }
}

// --- The opening page -------------------------------------------------------------------------

TEST_F(QorOpeningDisplayPagesTest, TheKindDecidesTheFlagsShownAndTheHelpTopic)
{
  const struct {
    const char* name;
    OpeningRep rep;
    int kind;
    UINT help;
    bool doorFlagShown, percentShown;
  } cases[] = {
      {"door plan", OpeningRep::kDoorPlan, kQorOpeningPageDoorPlan, OpeningPage::kDoorHelp, true,
       true},
      {"door model", OpeningRep::kDoorModel, kQorOpeningPageDoorModel, OpeningPage::kDoorHelp, true,
       true},
      {"window plan", OpeningRep::kWindowPlan, kQorOpeningPageWindowPlan, OpeningPage::kWindowHelp,
       false, true},
      {"window model", OpeningRep::kWindowModel, kQorOpeningPageWindowModel,
       OpeningPage::kWindowHelp, false, true},
      {"opening plan", OpeningRep::kOpeningPlan, kQorOpeningPagePlain, OpeningPage::kPlainHelp,
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    QorUiPsDispProps sheet(nullptr, {addRepProps(c.rep)});
    runSheet(
        sheet, kOpeningTab,
        [](KyWinScript& s) {
          // All three flags are tried for every representation, and the hidden ones show up as
          // refusals. A door plan gives one refusal, for the representation flag; a window gives
          // two, with the door flag added; a plain opening gives all three.
          s.check(OpeningPage::kDoorFlag)
              .check(OpeningPage::kRepresentationFlag)
              .check(OpeningPage::kOpenPercentFlag);
        },
        IDCANCEL);
    const OpeningPage* page = pageOf<OpeningPage>(sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->kind(), c.kind);
    EXPECT_EQ(page->getHelpId(), c.help);
    EXPECT_EQ(refused(OpeningPage::kDoorFlag, "hidden"), !c.doorFlagShown);
    EXPECT_TRUE(refused(OpeningPage::kRepresentationFlag, "hidden"))
        << "no representation of the library has the flag";
    EXPECT_EQ(refused(OpeningPage::kOpenPercentFlag, "hidden"), !c.percentShown);
  }
}

TEST_F(QorOpeningDisplayPagesTest, TheOpenPercentageIsWrittenAsAWholeNumber)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kWindowModel);
  drive({id}, kOpeningTab, [](KyWinScript& s) {
    // The switch is checked before the number is typed because the box is disabled while its
    // switch is off. The fraction is cut and not rounded: 37.9 is stored as 37, where rounding
    // would give 38.
    s.check(OpeningPage::kOpenPercentFlag).set(OpeningPage::kOpenPercentBox, "37.9");
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_TRUE(open(id)->overridesOpenPercent());
  EXPECT_EQ(open(id)->openPercent(), 37.0);
}

TEST_F(QorOpeningDisplayPagesTest, APercentageOutsideNoughtToAHundredIsRefused)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
  QorUiPsDispProps sheet(nullptr, {id});
  runSheet(
      sheet, kOpeningTab,
      [](KyWinScript& s) {
        // The OK in the middle of the steps is turned down with a message, which the answer
        // dismisses, and the sheet stays open with 120 in the box. Only the Cancel that runSheet
        // adds can then close it.
        s.check(OpeningPage::kOpenPercentFlag)
            .set(OpeningPage::kOpenPercentBox, "120")
            .click(IDOK)
            .answer("ok");
      },
      IDCANCEL);
  EXPECT_FALSE(open(id)->overridesOpenPercent());
  // 90 is what a new door plan record holds, so the refused 120 left no trace; the override flag
  // above is still off for the same reason.
  EXPECT_EQ(open(id)->openPercent(), 90.0);
}

TEST_F(QorOpeningDisplayPagesTest, ThePercentageBoxFollowsItsSwitch)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
  // The box is typed into without its switch. The driver reports the box as disabled, the 50 never
  // gets in, and the OK on the sheet leaves the record's 90 as it was.
  drive({id}, kOpeningTab, [](KyWinScript& s) { s.set(OpeningPage::kOpenPercentBox, "50"); });
  EXPECT_TRUE(refused(OpeningPage::kOpenPercentBox, "disabled"));
  EXPECT_EQ(open(id)->openPercent(), 90.0);
}

TEST_F(QorOpeningDisplayPagesTest, SeveralRecordsShowTheLastOnesValuesAndOkWritesThemToAll)
{
  const KyDbObjectId a = addRepProps(OpeningRep::kDoorPlan), b = addRepProps(OpeningRep::kDoorPlan);
  {
    // Only the second record is changed, so the two differ when the sheet opens and it can be told
    // whose values were shown.
    auto last = open(b, KyDbOpenMode::eForWrite);
    ASSERT_EQ(last->setOpenPercentOverride(true, 60), Kymo::eOk);
    ASSERT_EQ(last->setDoorFlag(true), Kymo::eOk);
    ASSERT_EQ(last->setSecondSwitch(false), Kymo::eOk);
  }
  // Nothing is touched, yet OK writes what the page shows to both records, so a takes over b's 60
  // per cent and both its switches. Other pages differ: the hatch page shows the first record's
  // type, and a threshold length that varies is left alone.
  drive({a, b}, kOpeningTab, [](KyWinScript&) {});
  EXPECT_TRUE(failures.empty()) << failures.front();
  for (KyDbObjectId id : {a, b}) {
    EXPECT_TRUE(open(id)->overridesOpenPercent());
    EXPECT_EQ(open(id)->openPercent(), 60.0);
    EXPECT_TRUE(open(id)->doorFlag());
    EXPECT_FALSE(open(id)->secondSwitch());
  }
}

TEST_F(QorOpeningDisplayPagesTest, WithTheBlockListSwitchOnTheListAndItsButtonsAreLocked)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
  {
    auto props = open(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartLeaf, addBlock("LEAF")), Kymo::eOk);
    ASSERT_EQ(props->setBlockListSwitch(true), Kymo::eOk);
  }
  // All three buttons are tried while the switch is on. Had Remove gone through, the count checked
  // below would be 0 and not 1.
  drive({id}, kOpeningTab, [](KyWinScript& s) {
    s.click(OpeningPage::kAddButton)
        .click(OpeningPage::kEditButton)
        .click(OpeningPage::kRemoveButton);
  });
  for (int control :
       {OpeningPage::kAddButton, OpeningPage::kEditButton, OpeningPage::kRemoveButton})
    EXPECT_TRUE(refused(control, "disabled")) << control;
  EXPECT_EQ(open(id)->customBlockCount(), 1);
  EXPECT_TRUE(open(id)->blockListSwitch());

  failures.clear();
  drive({id}, kOpeningTab, [](KyWinScript& s) {
    // The switch is turned off and Remove pressed in the same run of the sheet, so the buttons
    // have to unlock as soon as the switch changes and not only when the sheet is next opened.
    s.check(OpeningPage::kBlockListSwitch, false).click(OpeningPage::kRemoveButton);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(open(id)->customBlockCount(), 0) << "the first block is selected on opening";
  EXPECT_FALSE(open(id)->blockListSwitch());
}

TEST_F(QorOpeningDisplayPagesTest, ANewBlockNeedsADefinitionBeforeOkAndJoinsTheListOnOk)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
  const KyDbObjectId frame = addBlock("FRAME");
  QorUiPsDispProps sheet(nullptr, {id});
  // The dump command prints the state of the dialog to standard output, so the output is captured
  // for the whole run and searched afterwards.
  testing::internal::CaptureStdout();
  runSheet(sheet, kOpeningTab, [](KyWinScript& s) {
    s.click(OpeningPage::kAddButton).dialog(BlockDialog::kTemplate);
    // Queued directly on the driver, the dump still takes its turn between the script's steps.
    // This one is taken before a definition is chosen, the second after.
    KyWinDriver::instance().queue({"dump"});
    // The first OK is refused because it is disabled, which is the single failure expected below.
    // The later one closes the list of definitions, and the OK after the second dump closes the
    // block dialog.
    s.click(IDOK) // refused: no block yet
        .select(BlockDialog::kComponentCombo, "Swing")
        .click(BlockDialog::kChooseButton)
        .select(QorUiDlgGenericSelect::kList, "FRAME")
        .click(IDOK);
    KyWinDriver::instance().queue({"dump"});
    s.click(IDOK);
  });
  const std::string dumped = testing::internal::GetCapturedStdout();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures.front().find("disabled"), std::string::npos) << failures.front();
  // The block's name as each dump shows it, in the order of the dumps.
  std::vector<std::string> names;
  // The space after the number keeps a longer id that begins with the same digits from matching.
  const std::string nameLine = "id=" + std::to_string(BlockDialog::kBlockName) + " ";
  for (std::size_t at = dumped.find(nameLine); at != std::string::npos;
       at = dumped.find(nameLine, at + 1)) {
    // The name is the text between the next two quotes after the id. With the quotes at positions
    // 20 and 26, substr starts at 21 and takes 26 - 21 = 5 characters, the length of FRAME.
    const std::size_t open = dumped.find('"', at);
    names.push_back(dumped.substr(open + 1, dumped.find('"', open + 1) - open - 1));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"*NONE*", "FRAME"}));
  ASSERT_EQ(open(id)->customBlockCount(), 1);
  EXPECT_EQ(open(id)->customBlockAt(0).block, frame);
  EXPECT_EQ(open(id)->customBlockAt(0).component, kQorOpeningPartSwing);
  // The new block is also the one selected afterwards; it is the only one, so its index is 0.
  EXPECT_EQ(pageOf<OpeningPage>(sheet)->selection(), 0);
}

TEST_F(QorOpeningDisplayPagesTest, ACancelledBlockDialogLeavesTheBlocksAsTheyWere)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
  const KyDbObjectId leaf = addBlock("LEAF");
  addBlock("OTHER");
  {
    // One block is in place beforehand, so the same check serves both cases: a cancelled Add must
    // not make it two, and a cancelled Edit must not change its component or definition.
    auto props = open(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartLeaf, leaf), Kymo::eOk);
  }
  const struct {
    const char* name;
    int button;
  } cases[] = {{"a new block", OpeningPage::kAddButton},
               {"the block edited", OpeningPage::kEditButton}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const int button = c.button;
    drive({id}, kOpeningTab, [button](KyWinScript& s) {
      // The first OK belongs to the list of definitions and the Cancel to the block dialog. The
      // sheet itself is then closed with OK, so it is the dialog's Cancel alone that has to drop
      // the changes.
      s.click(button)
          .dialog(BlockDialog::kTemplate)
          .select(BlockDialog::kComponentCombo, "Frame")
          .click(BlockDialog::kChooseButton)
          .select(QorUiDlgGenericSelect::kList, "OTHER")
          .click(IDOK)
          .click(IDCANCEL);
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    ASSERT_EQ(open(id)->customBlockCount(), 1);
    EXPECT_EQ(open(id)->customBlockAt(0), (QorOpeningCustomBlock{kQorOpeningPartLeaf, leaf}));
  }
}

TEST_F(QorOpeningDisplayPagesTest, ABlockReplacesOnlyAComponentTheElementDraws)
{
  // The combo offers only components the representation draws. Choosing one that is not there
  // counts as a refusal, but the script goes on to OK, so the stored frame is written back
  // unchanged. A stored leaf on a plain opening has no row to show; the dialog opens on the frame
  // and OK writes that.
  const struct {
    const char* name;
    OpeningRep rep;
    int stored;
    const char* chosen; // nullptr: the combo left alone
    int written;
    bool refused;
  } cases[] = {
      {"a plain opening's outline", OpeningRep::kOpeningPlan, kQorOpeningPartFrame, "Outline",
       kQorOpeningPartOutline, false},
      {"a plain opening has no leaf", OpeningRep::kOpeningPlan, kQorOpeningPartFrame,
       "Leaf or sash", kQorOpeningPartFrame, true},
      {"a leaf kept from elsewhere becomes the frame", OpeningRep::kOpeningPlan,
       kQorOpeningPartLeaf, nullptr, kQorOpeningPartFrame, false},
      {"a door's leaf", OpeningRep::kDoorPlan, kQorOpeningPartFrame, "Leaf or sash",
       kQorOpeningPartLeaf, false},
      {"a door's threshold kept", OpeningRep::kDoorPlan, kQorOpeningPartThreshold, nullptr,
       kQorOpeningPartThreshold, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const KyDbObjectId id = addRepProps(c.rep);
    const KyDbObjectId block = addBlock(("PART" + std::to_string(mBlocks++)).c_str());
    // The record accepts any of these components for any of these representations, a leaf on a
    // plain opening included. It is the dialog that narrows them down, not the stored data.
    ASSERT_EQ(open(id, KyDbOpenMode::eForWrite)->appendCustomBlock(c.stored, block), Kymo::eOk);
    const char* chosen = c.chosen;
    drive({id}, kOpeningTab, [chosen](KyWinScript& s) {
      s.click(OpeningPage::kEditButton).dialog(BlockDialog::kTemplate);
      if (chosen)
        s.select(BlockDialog::kComponentCombo, chosen);
      s.click(IDOK);
    });
    EXPECT_EQ(!failures.empty(), c.refused);
    ASSERT_EQ(open(id)->customBlockCount(), 1);
    EXPECT_EQ(open(id)->customBlockAt(0), (QorOpeningCustomBlock{c.written, block}));
  }
}

TEST_F(QorOpeningDisplayPagesTest,
       ABlockWhoseDefinitionIsGoneIsLeftOutAndTheButtonsActOnTheRowShown)
{
  // The list shows only KEPT: each button must act on it, never on the
  // hidden block before it, which stays as it was.
  const struct {
    const char* name;
    std::function<void(KyWinScript&)> steps;
    // The ids are not known until each case has made its blocks, so these entries carry only the
    // component. The first entry always stands for the block whose definition is erased.
    std::vector<QorOpeningCustomBlock> left; // the gone block's id is filled in below
  } cases[] = {
      {"Edit with the first row chosen on opening",
       [](KyWinScript& s) {
         s.click(OpeningPage::kEditButton)
             .dialog(BlockDialog::kTemplate)
             .select(BlockDialog::kComponentCombo, "Glass")
             .click(IDOK);
       },
       {{kQorOpeningPartFrame, {}}, {kQorOpeningPartGlass, {}}}},
      {"Remove after clicking the first row",
       [](KyWinScript& s) {
         s.selectIndex(OpeningPage::kBlockList, 0).click(OpeningPage::kRemoveButton);
       },
       {{kQorOpeningPartFrame, {}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
    const KyDbObjectId gone = addBlock((std::string("GONE ") + c.name).c_str());
    const KyDbObjectId kept = addBlock((std::string("KEPT ") + c.name).c_str());
    {
      auto props = open(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartFrame, gone), Kymo::eOk);
      ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartStop, kept), Kymo::eOk);
    }
    // The definition is erased after the record has taken its id, so the record still holds two
    // blocks while the list shows one. Row 0 of the list is then index 1 of the record, and the
    // page has to translate between them.
    ASSERT_EQ(KyDbOpenGuard<KyDbBlockTableRecord>(gone, KyDbOpenMode::eForWrite)->erase(),
              Kymo::eOk);
    drive({id}, kOpeningTab, c.steps);
    EXPECT_TRUE(failures.empty()) << failures.front();
    // Traced through: the record starts as GONE on the frame and KEPT on the stop. Edit on the one
    // row shown gives GONE on the frame and KEPT on the glass; Remove gives GONE on the frame
    // alone.
    std::vector<QorOpeningCustomBlock> expected = c.left;
    expected[0].block = gone;
    if (expected.size() > 1)
      expected[1].block = kept;
    EXPECT_EQ(open(id)->openingData().blocks, expected);
  }
}

TEST_F(QorOpeningDisplayPagesTest, OnlyBlocksGoneLeaveTheListEmptyAndEditAndRemoveLocked)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
  const KyDbObjectId gone = addBlock("ONLY GONE");
  ASSERT_EQ(open(id, KyDbOpenMode::eForWrite)->appendCustomBlock(kQorOpeningPartFrame, gone),
            Kymo::eOk);
  ASSERT_EQ(KyDbOpenGuard<KyDbBlockTableRecord>(gone, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  drive({id}, kOpeningTab, [](KyWinScript& s) {
    // With no row in the list both buttons are disabled, hence exactly two failures. The block
    // without a definition is not cleared away by OK either: the record still counts one.
    s.click(OpeningPage::kEditButton).click(OpeningPage::kRemoveButton);
  });
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("disabled"), std::string::npos) << failures[0];
  EXPECT_EQ(open(id)->customBlockCount(), 1);
}

TEST_F(QorOpeningDisplayPagesTest, ABlocksPlacementAndAttachmentOpenAndAreWrittenBackUnchanged)
{
  const auto attached = [](int component, int code, int number) {
    // The justifications 1, 2 and 5 and the offsets 12, -34 and 56 all differ, so a dialog that
    // mixes up two axes is caught. The flags are also mixed, so that neither row of them can pass
    // by being all on or all off.
    QorOpeningCustomBlock block;
    block.component = component;
    block.attachCode = code;
    block.attachNumber = number;
    block.justifyX = 1;
    block.justifyY = 2;
    block.justifyZ = 5;
    block.offset = {12, -34, 56};
    block.firstFlags = {true, false, true};
    block.secondFlags = {false, true, true};
    block.singleFlag = true;
    return block;
  };
  // The meaning of an attachment code depends on the element. On a window 3 is the whole sash and
  // 4 a numbered one; on a door 4 is the whole frame, 5 a numbered leaf and 6 a numbered frame. On
  // a plain opening 2 is the outside. The number counts only for the numbered codes; the others
  // carry 1.
  const struct {
    const char* name;
    OpeningRep rep;
    QorOpeningCustomBlock block;
  } cases[] = {
      {"window on its sash's number 3", OpeningRep::kWindowModel,
       attached(kQorOpeningPartGlass, 4, 3)},
      {"window on its sash whole", OpeningRep::kWindowModel, attached(kQorOpeningPartGlass, 3, 1)},
      {"door on its leaf's number 7", OpeningRep::kDoorModel, attached(kQorOpeningPartLeaf, 5, 7)},
      {"door on its frame's number 200", OpeningRep::kDoorModel,
       attached(kQorOpeningPartFrame, 6, 200)},
      {"door on its frame whole", OpeningRep::kDoorModel, attached(kQorOpeningPartFrame, 4, 1)},
      {"opening outside", OpeningRep::kOpeningPlan, attached(kQorOpeningPartOutline, 2, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    QorOpeningCustomBlock block = c.block;
    // Only the opening plan among these cases shows the plan mode combo. The models hide it, so
    // their blocks keep the mode they were made with.
    if (c.rep == OpeningRep::kOpeningPlan)
      block.mode = 2;
    // The dialog is opened and closed with OK and nothing else, so any difference comes from
    // loading the fields into the controls and reading them back.
    const QorOpeningCustomBlock after = editedBlock(c.rep, block, [](KyWinScript&) {});
    EXPECT_TRUE(failures.empty()) << failures.front();
    block.block = after.block;
    EXPECT_EQ(after, block);
  }
}

TEST_F(QorOpeningDisplayPagesTest, EachControlOfTheBlockDialogWritesItsOwnField)
{
  using Change = void (*)(QorOpeningCustomBlock&);
  // Each case works one control, or the few needed to reach it, on an otherwise untouched block,
  // and names the fields that should differ. The whole block is compared, so a control that also
  // disturbs another field fails. The row of a combo is not the stored code: along, row 2 is
  // stored as 1; across, row 1 as 2; up, row 0 as 5.
  const struct {
    const char* name;
    OpeningRep rep;
    std::function<void(KyWinScript&)> steps;
    Change expected;
  } cases[] = {
      {"along at the end", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.selectIndex(BlockDialog::kJustifyCombos[0], 2); },
       [](QorOpeningCustomBlock& b) { b.justifyX = 1; }},
      {"across in the middle", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.selectIndex(BlockDialog::kJustifyCombos[1], 1); },
       [](QorOpeningCustomBlock& b) { b.justifyY = 2; }},
      {"up at the bottom", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.selectIndex(BlockDialog::kJustifyCombos[2], 0); },
       [](QorOpeningCustomBlock& b) { b.justifyZ = 5; }},
      {"the three offsets", OpeningRep::kDoorPlan,
       [](KyWinScript& s) {
         s.set(BlockDialog::kOffsetBoxes[0], "10")
             .set(BlockDialog::kOffsetBoxes[1], "-20")
             .set(BlockDialog::kOffsetBoxes[2], "30");
       },
       [](QorOpeningCustomBlock& b) {
         b.offset = {10, -20, 30};
       }},
      {"fit to the height", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.click(BlockDialog::kFirstFlags[1]); },
       [](QorOpeningCustomBlock& b) { b.firstFlags[1] = true; }},
      {"fit to the depth", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.click(BlockDialog::kFirstFlags[2]); },
       [](QorOpeningCustomBlock& b) { b.firstFlags[2] = true; }},
      {"mirror up", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.click(BlockDialog::kSecondFlags[2]); },
       [](QorOpeningCustomBlock& b) { b.secondFlags[2] = true; }},
      {"mirror along", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.click(BlockDialog::kSecondFlags[0]); },
       [](QorOpeningCustomBlock& b) { b.secondFlags[0] = true; }},
      {"keep the proportions", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.click(BlockDialog::kSingleFlag); },
       [](QorOpeningCustomBlock& b) { b.singleFlag = true; }},
      {"the last plan mode", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.selectIndex(BlockDialog::kModeCombo, 3); },
       [](QorOpeningCustomBlock& b) { b.mode = 3; }},
      {"a window's sash, number 3", OpeningRep::kWindowModel,
       [](KyWinScript& s) {
         // The order matters: the attachment has to be chosen before its numbered sub-choice can
         // be clicked, and that before the number is typed. Each step unlocks the next.
         s.click(BlockDialog::kAttachButtons[1])
             .click(BlockDialog::kAttachSubButtons[1][1])
             .set(BlockDialog::kNumberBoxes[1], "3");
       },
       [](QorOpeningCustomBlock& b) { b.attachCode = 4, b.attachNumber = 3; }},
      {"a door's leaf, number 7", OpeningRep::kDoorModel,
       [](KyWinScript& s) {
         s.click(BlockDialog::kAttachButtons[2])
             .click(BlockDialog::kAttachSubButtons[2][1])
             .set(BlockDialog::kNumberBoxes[2], "7");
       },
       [](QorOpeningCustomBlock& b) { b.attachCode = 5, b.attachNumber = 7; }},
      {"a door's leaf whole", OpeningRep::kDoorModel,
       [](KyWinScript& s) { s.click(BlockDialog::kAttachButtons[2]); },
       [](QorOpeningCustomBlock& b) { b.attachCode = 3; }},
      {"a door's frame, number 9", OpeningRep::kDoorModel,
       [](KyWinScript& s) {
         s.click(BlockDialog::kAttachButtons[3])
             .click(BlockDialog::kAttachSubButtons[3][1])
             .set(BlockDialog::kNumberBoxes[3], "9");
       },
       [](QorOpeningCustomBlock& b) { b.attachCode = 6, b.attachNumber = 9; }},
      {"a door's frame whole on the leaf side", OpeningRep::kDoorModel,
       [](KyWinScript& s) {
         // The door flag is available only when the block is attached to the frame and also fitted
         // to the height, so both are clicked first. Without either, the last click would be
         // refused.
         s.click(BlockDialog::kAttachButtons[3])
             .click(BlockDialog::kFirstFlags[1])
             .click(BlockDialog::kDoorFlag);
       },
       [](QorOpeningCustomBlock& b) { b.attachCode = 4, b.firstFlags[1] = b.doorFlag = true; }},
      {"an opening's outside", OpeningRep::kOpeningPlan,
       [](KyWinScript& s) { s.click(BlockDialog::kAttachSubButtons[0][1]); },
       [](QorOpeningCustomBlock& b) { b.attachCode = 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    // The starting block is kept apart from the expected one: the case's function is applied to a
    // copy that already has the id editedBlock made, and the result must match field for field.
    QorOpeningCustomBlock before;
    before.component = kQorOpeningPartFrame;
    const QorOpeningCustomBlock after = editedBlock(c.rep, before, c.steps);
    EXPECT_TRUE(failures.empty()) << failures.front();
    QorOpeningCustomBlock expected = before;
    expected.block = after.block;
    c.expected(expected);
    EXPECT_EQ(after, expected);
  }
}

TEST_F(QorOpeningDisplayPagesTest, TheBlockDialogOffersWhatTheRepresentationsBlocksTake)
{
  const struct {
    const char* name;
    OpeningRep rep;
    // Controls the dialog must hide for this representation, and controls it must show. The test
    // clicks them all, so the hidden ones are recognised by the driver's refusal.
    std::vector<int> hidden, shown;
  } cases[] = {
      {"door plan: a plan block, no attachment",
       OpeningRep::kDoorPlan,
       {BlockDialog::kAttachButtons[0], BlockDialog::kAttachButtons[2], BlockDialog::kDoorFlag,
        BlockDialog::kAttachButtons[1]},
       {BlockDialog::kModeCombo}},
      {"door model: the door's attachments, no plan mode",
       OpeningRep::kDoorModel,
       {BlockDialog::kModeCombo, BlockDialog::kAttachButtons[1]},
       {BlockDialog::kAttachButtons[0], BlockDialog::kAttachButtons[2],
        BlockDialog::kAttachButtons[3]}},
      {"window model: the window's",
       OpeningRep::kWindowModel,
       {BlockDialog::kModeCombo, BlockDialog::kAttachButtons[2], BlockDialog::kDoorFlag},
       {BlockDialog::kAttachButtons[1]}},
      {"opening plan: the opening's and a plan mode",
       OpeningRep::kOpeningPlan,
       {BlockDialog::kAttachButtons[1], BlockDialog::kAttachButtons[3]},
       {BlockDialog::kAttachButtons[0], BlockDialog::kModeCombo}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const std::vector<int> hidden = c.hidden, shown = c.shown;
    editedBlock(c.rep, {}, [&](KyWinScript& s) {
      for (int control : hidden)
        s.click(control);
      // The plan mode combo is tried through its label, while every other control is clicked
      // itself.
      for (int control : shown)
        s.click(control == BlockDialog::kModeCombo ? BlockDialog::kModeLabel : control);
    });
    for (int control : hidden)
      EXPECT_TRUE(refused(control, "hidden")) << control;
    // Each hidden control is accounted for above, so an equal count means that none of the shown
    // ones was refused.
    EXPECT_EQ(failures.size(), hidden.size()) << failures.back();
  }
}

TEST_F(QorOpeningDisplayPagesTest, TheBlockDialogsSwitchesAndAttachmentsLockWhatTheyRuleOut)
{
  const struct {
    const char* name;
    OpeningRep rep;
    // The order of the clicks is the case. Fitting to the width and then keeping the proportions
    // locks the height; fitting to both width and height locks the proportions; keeping the
    // proportions first locks the width.
    std::vector<int> clicks; // the last one is refused as disabled
  } cases[] = {
      {"fit to the width with the proportions kept: not the height",
       OpeningRep::kDoorPlan,
       {BlockDialog::kFirstFlags[0], BlockDialog::kSingleFlag, BlockDialog::kFirstFlags[1]}},
      {"the proportions kept alone: not the width",
       OpeningRep::kDoorPlan,
       {BlockDialog::kSingleFlag, BlockDialog::kFirstFlags[0]}},
      {"fit to the width and the height: no proportions",
       OpeningRep::kDoorPlan,
       {BlockDialog::kFirstFlags[0], BlockDialog::kFirstFlags[1], BlockDialog::kSingleFlag}},
      {"the opening's sub-choice waits for its attachment",
       OpeningRep::kDoorModel,
       {BlockDialog::kAttachButtons[2], BlockDialog::kAttachSubButtons[0][1]}},
      {"the leaf's number waits for the leaf",
       OpeningRep::kDoorModel,
       {BlockDialog::kAttachButtons[3], BlockDialog::kNumberBoxes[2]}},
      {"the leaf side waits for the frame",
       OpeningRep::kDoorModel,
       {BlockDialog::kFirstFlags[1], BlockDialog::kAttachButtons[2], BlockDialog::kDoorFlag}},
      {"the leaf side waits for fitting to the height",
       OpeningRep::kDoorModel,
       {BlockDialog::kAttachButtons[3], BlockDialog::kDoorFlag}},
      {"the sash's number waits for the sash",
       OpeningRep::kWindowModel,
       {BlockDialog::kAttachSubButtons[1][1]}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const std::vector<int> clicks = c.clicks;
    editedBlock(c.rep, {}, [&](KyWinScript& s) {
      for (int control : clicks)
        s.click(control);
    });
    // Exactly one failure means that the earlier clicks were all accepted, so it is the state they
    // built up that locks the last control.
    ASSERT_EQ(failures.size(), 1u) << failures.back();
    EXPECT_TRUE(refused(clicks.back(), "disabled")) << failures.front();
  }
}

TEST_F(QorOpeningDisplayPagesTest, AnEditedBlockKeepsItsPlaceInTheList)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
  const KyDbObjectId first = addBlock("FIRST"), second = addBlock("SECOND");
  {
    auto props = open(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartFrame, first), Kymo::eOk);
    ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartGlass, second), Kymo::eOk);
  }
  // Edit acts on the first row, which is selected on opening. The changed block must go back to
  // index 0: written as a new entry at the end, it would leave SECOND in front.
  drive({id}, kOpeningTab, [](KyWinScript& s) {
    s.click(OpeningPage::kEditButton)
        .dialog(BlockDialog::kTemplate)
        .select(BlockDialog::kComponentCombo, "Stop")
        .click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  ASSERT_EQ(open(id)->customBlockCount(), 2);
  EXPECT_EQ(open(id)->customBlockAt(0), (QorOpeningCustomBlock{kQorOpeningPartStop, first}));
  EXPECT_EQ(open(id)->customBlockAt(1), (QorOpeningCustomBlock{kQorOpeningPartGlass, second}));
}

TEST_F(QorOpeningDisplayPagesTest, CancelOnTheSheetUndoesABlockAddedThere)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kOpeningPlan);
  addBlock("OUTLINE");
  drive(
      {id}, kOpeningTab,
      [](KyWinScript& s) {
        // The first OK takes the definition, the second closes the block dialog and puts the block
        // in the page's list. Only the sheet's Cancel comes after that, so a block already
        // accepted in its dialog must still not be in the record.
        s.click(OpeningPage::kAddButton)
            .dialog(BlockDialog::kTemplate)
            .click(BlockDialog::kChooseButton)
            .select(QorUiDlgGenericSelect::kList, "OUTLINE")
            .click(IDOK)
            .click(IDOK);
      },
      IDCANCEL);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(open(id)->customBlockCount(), 0);
}

TEST_F(QorOpeningDisplayPagesTest, TheSecondSwitchIsOfferedOnPlansOnly)
{
  const struct {
    const char* name;
    OpeningRep rep;
    bool shown;
  } cases[] = {
      {"door plan", OpeningRep::kDoorPlan, true},
      {"door model", OpeningRep::kDoorModel, false},
      {"window plan", OpeningRep::kWindowPlan, true},
      {"window model", OpeningRep::kWindowModel, false},
      {"opening plan", OpeningRep::kOpeningPlan, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const KyDbObjectId id = addRepProps(c.rep);
    // The switch is on in a new record. Where it is shown, clearing it and pressing OK stores
    // false; where it is hidden, the step is refused and the value stays true. That is why both
    // checks below compare with the opposite of shown.
    drive({id}, kOpeningTab, [](KyWinScript& s) { s.check(OpeningPage::kSecondSwitch, false); });
    EXPECT_EQ(refused(OpeningPage::kSecondSwitch, "hidden"), !c.shown);
    EXPECT_EQ(open(id)->secondSwitch(), !c.shown) << "a hidden switch keeps its value";
  }
}

TEST_F(QorOpeningDisplayPagesTest, RemovingABlockSelectsTheOneThatTakesItsPlaceOrTheOneBefore)
{
  const struct {
    const char* name;
    int removed;
    // Traced from FIRST, SECOND, THIRD. Removing row 0 selects SECOND, and the next Remove leaves
    // THIRD. Removing row 1 selects THIRD and leaves FIRST. Removing row 2 has nothing to take its
    // place, so SECOND is selected and FIRST is left.
    std::vector<const char*> left;
  } cases[] = {
      // A second Remove acts on the block selected after the first.
      {"the first", 0, {"THIRD"}},
      {"one in the middle", 1, {"FIRST"}},
      {"the last", 2, {"FIRST"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
    {
      auto props = open(id, KyDbOpenMode::eForWrite);
      // The case's number is added to each name, as in FIRST0 and FIRST1, because the three cases
      // put their definitions into the same drawing.
      for (const char* name : {"FIRST", "SECOND", "THIRD"})
        ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartFrame,
                                           addBlock((name + std::to_string(c.removed)).c_str())),
                  Kymo::eOk);
    }
    const int removed = c.removed;
    drive({id}, kOpeningTab, [removed](KyWinScript& s) {
      s.selectIndex(OpeningPage::kBlockList, removed)
          .click(OpeningPage::kRemoveButton)
          .click(OpeningPage::kRemoveButton);
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    ASSERT_EQ(open(id)->customBlockCount(), int(c.left.size()));
    KyDbOpenGuard<KyDbBlockTableRecord> kept(open(id)->customBlockAt(0).block,
                                             KyDbOpenMode::eForRead);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getName(), c.left.front() + std::to_string(c.removed));
  }
}

TEST_F(QorOpeningDisplayPagesTest, RemovingTheOnlyBlockLocksEditAndRemove)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kWindowPlan);
  ASSERT_EQ(
      open(id, KyDbOpenMode::eForWrite)->appendCustomBlock(kQorOpeningPartGlass, addBlock("GLASS")),
      Kymo::eOk);
  QorUiPsDispProps sheet(nullptr, {id});
  runSheet(sheet, kOpeningTab, [](KyWinScript& s) {
    // The first Remove empties the list, after which both buttons must be locked at once, within
    // the same run of the sheet. The selection of -1 checked below stands for no row.
    s.click(OpeningPage::kRemoveButton)
        .click(OpeningPage::kEditButton)
        .click(OpeningPage::kRemoveButton);
  });
  EXPECT_TRUE(refused(OpeningPage::kEditButton, "disabled"));
  EXPECT_TRUE(refused(OpeningPage::kRemoveButton, "disabled"));
  EXPECT_EQ(pageOf<OpeningPage>(sheet)->selection(), -1);
  EXPECT_EQ(open(id)->customBlockCount(), 0);
}

// --- The hatch type page ----------------------------------------------------------------------

TEST_F(QorOpeningDisplayPagesTest, EachHatchButtonWritesItsTypeToEveryRecord)
{
  // Picture is the index of the image the page shows for the type, and it follows the order of the
  // cases. The type stored in the record is checked separately, against the named constant.
  const struct {
    const char* name;
    int button;
    int type;
    std::size_t picture;
  } cases[] = {
      {"both diagonals", HatchPage::kCrossButton, kQorOpeningHatchCross, 0},
      {"one diagonal", HatchPage::kDiagonalButton, kQorOpeningHatchDiagonal, 1},
      {"lines along", HatchPage::kAlongButton, kQorOpeningHatchAlong, 2},
      {"lines across", HatchPage::kAcrossButton, kQorOpeningHatchAcross, 3},
      {"none", HatchPage::kNoneButton, kQorOpeningHatchNone, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = addRepProps(OpeningRep::kOpeningPlan),
                       b = addRepProps(OpeningRep::kOpeningPlan);
    // The sheet is built here and not by drive because the page's picture is read after the sheet
    // has closed, and the page lives only as long as the sheet.
    QorUiPsDispProps sheet(nullptr, {a, b});
    const int button = c.button;
    runSheet(sheet, kHatchTab, [button](KyWinScript& s) { s.click(button); });
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(pageOf<HatchPage>(sheet)->bitmapIndex(), c.picture);
    for (KyDbObjectId id : {a, b})
      EXPECT_EQ(open(id)->hatchType(), c.type);
  }
}

TEST_F(QorOpeningDisplayPagesTest, TheFirstRecordsHatchShowsAndOneNotOfferedOpensAsNone)
{
  const struct {
    const char* name;
    int stored;
    int written;
  } cases[] = {
      {"a type offered", kQorOpeningHatchAlong, kQorOpeningHatchAlong},
      {"a type above the offered ones", 20, kQorOpeningHatchNone},
      {"a type offered without a button of its own", 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = addRepProps(OpeningRep::kOpeningPlan),
                       b = addRepProps(OpeningRep::kOpeningPlan);
    // The record itself accepts 20, a type the page does not offer, so the replacement by no hatch
    // comes from the page alone.
    ASSERT_EQ(open(a, KyDbOpenMode::eForWrite)->setHatchType(c.stored), Kymo::eOk);
    ASSERT_EQ(open(b, KyDbOpenMode::eForWrite)->setHatchType(kQorOpeningHatchCross), Kymo::eOk);
    // Nothing is clicked, and OK writes the type on show to both records. The second record starts
    // with the cross, so its change to the first record's type shows which of the two was
    // displayed.
    drive({a, b}, kHatchTab, [](KyWinScript&) {});
    EXPECT_TRUE(failures.empty()) << failures.front();
    for (KyDbObjectId id : {a, b})
      EXPECT_EQ(open(id)->hatchType(), c.written);
  }
}

// --- The threshold and sill pages -------------------------------------------------------------

TEST_F(QorOpeningDisplayPagesTest, ADifferingThresholdVariesAndOkWithoutTouchingItKeepsBoth)
{
  const KyDbObjectId a = addRepProps(OpeningRep::kDoorPlan), b = addRepProps(OpeningRep::kDoorPlan);
  // Only the first length differs, 40 against 25; the second is 15 in both. One box must therefore
  // open as varying and the other with a plain value.
  ASSERT_EQ(open(a, KyDbOpenMode::eForWrite)->setThresholdLengths(40, 15), Kymo::eOk);
  ASSERT_EQ(open(b, KyDbOpenMode::eForWrite)->setThresholdLengths(25, 15), Kymo::eOk);
  QorUiPsDispProps sheet(nullptr, {a, b});
  // Another box is edited so that OK has something to write. The varying box stays untouched, and
  // writing it would force one length on both records; 40 and 25 have to survive.
  runSheet(sheet, kThresholdTab, [](KyWinScript& s) { s.set(ThresholdPage::kPastEndBox, "-30"); });
  EXPECT_TRUE(failures.empty()) << failures.front();
  const ThresholdPage* page = pageOf<ThresholdPage>(sheet);
  EXPECT_TRUE(page->box(ThresholdPage::kSwingSideBox).varies);
  EXPECT_FALSE(page->box(ThresholdPage::kOtherSideBox).varies);
  EXPECT_EQ(open(a)->thresholdSwingSide(), 40.0);
  EXPECT_EQ(open(b)->thresholdSwingSide(), 25.0);
  for (KyDbObjectId id : {a, b}) {
    EXPECT_EQ(open(id)->thresholdPastEnd(), -30.0) << "a negative length is taken";
    EXPECT_EQ(open(id)->thresholdPastStart(), 0.0) << "its pair stays";
    EXPECT_EQ(open(id)->thresholdOtherSide(), 15.0);
  }
}

TEST_F(QorOpeningDisplayPagesTest, EachThresholdBoxWritesItsOwnLengthAndNoOther)
{
  const struct {
    const char* name;
    int box;
    // The lengths the record must hold after 22 has been typed into this one box. The starting
    // values 40, 15, 5 and 7 all differ from each other and from 22, so a length that lands in the
    // wrong place is seen.
    double swingSide, otherSide, pastStart, pastEnd;
  } cases[] = {
      {"swing side", ThresholdPage::kSwingSideBox, 22, 15, 5, 7},
      {"other side", ThresholdPage::kOtherSideBox, 40, 22, 5, 7},
      {"past the start", ThresholdPage::kPastStartBox, 40, 15, 22, 7},
      {"past the end", ThresholdPage::kPastEndBox, 40, 15, 5, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const KyDbObjectId id = addRepProps(OpeningRep::kDoorPlan);
    {
      auto props = open(id, KyDbOpenMode::eForWrite);
      // The record sets its lengths in pairs, so a page that writes one box has to pass the other
      // of the pair along unchanged. Typing 22 for the swing side must give 22 and 15, not 22 and
      // 0.
      ASSERT_EQ(props->setThresholdLengths(40, 15), Kymo::eOk);
      ASSERT_EQ(props->setThresholdPastJambs(5, 7), Kymo::eOk);
    }
    const int box = c.box;
    drive({id}, kThresholdTab, [box](KyWinScript& s) { s.set(box, "22"); });
    EXPECT_TRUE(failures.empty()) << failures.front();
    const auto props = open(id);
    EXPECT_EQ(props->thresholdSwingSide(), c.swingSide);
    EXPECT_EQ(props->thresholdOtherSide(), c.otherSide);
    EXPECT_EQ(props->thresholdPastStart(), c.pastStart);
    EXPECT_EQ(props->thresholdPastEnd(), c.pastEnd);
  }
}

TEST_F(QorOpeningDisplayPagesTest, SillValuesWithinTheToleranceShowAsOneAndOthersVary)
{
  // The tolerance is read from the library and not written as a number, so the first case stays
  // inside it whatever its value is.
  const double tolerance = KyGeContext::gTol.equalPoint();
  const struct {
    const char* name;
    double second;
    bool varies;
  } cases[] = {
      {"a tenth of the tolerance apart", 10.0 + tolerance / 10.0, false},
      {"two apart", 12.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = addRepProps(OpeningRep::kWindowPlan),
                       b = addRepProps(OpeningRep::kWindowPlan);
    ASSERT_EQ(open<QorDbDispPropsWindowSillPlan>(a, KyDbOpenMode::eForWrite)->setSillValue1(10.0),
              Kymo::eOk);
    // The second record gets a value that differs by a tenth of the tolerance or by two whole
    // units. The first should open as one common value, the second as varying.
    ASSERT_EQ(
        open<QorDbDispPropsWindowSillPlan>(b, KyDbOpenMode::eForWrite)->setSillValue1(c.second),
        Kymo::eOk);
    QorUiPsDispProps sheet(nullptr, {a, b});
    runSheet(sheet, kSillTab, [](KyWinScript&) {});
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(pageOf<SillPage>(sheet)->box(SillPage::kBox1).varies, c.varies);
    // Both values are compared exactly. Even where the box showed them as one, OK must not level
    // them: the second record keeps its 10 plus a tenth of the tolerance.
    EXPECT_EQ(open<QorDbDispPropsWindowSillPlan>(a)->sillValue1(), 10.0);
    EXPECT_EQ(open<QorDbDispPropsWindowSillPlan>(b)->sillValue1(), c.second)
        << "an untouched box writes nothing";
  }
}

TEST_F(QorOpeningDisplayPagesTest, TheSillTakesZeroOrNegativeLengthsAndItsSwitch)
{
  const struct {
    const char* name;
    const char* typed;
    double stored;
  } cases[] = {{"zero", "0", 0.0}, {"negative", "-15", -15.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRepProps(OpeningRep::kWindowPlan);
    const std::string typed = c.typed;
    // The box and the switch are on the same page, so one OK has to write both. The first sill
    // value, 50 in a new record, shows that the other boxes were left alone.
    drive({id}, kSillTab, [typed](KyWinScript& s) {
      s.set(SillPage::kBox3, typed).check(SillPage::kSwitch, false);
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    const auto props = open<QorDbDispPropsWindowSillPlan>(id);
    EXPECT_EQ(props->sillValue3(), c.stored);
    EXPECT_EQ(props->sillValue1(), 50.0);
    EXPECT_FALSE(props->sillSwitch());
  }
}

// --- The muntins page and its block dialog ----------------------------------------------------

TEST_F(QorOpeningDisplayPagesTest, TheWindowPatternsOfferedFollowTheModeAndTheSamplesShape)
{
  const struct {
    const char* name;
    bool isWindow;
    int mode, shape;
    // Patterns 0, 1, 5 and 6 are in every list here. For a window in mode 0 the sample's shape
    // adds to them: shape 5 adds 4, shape 3 adds 2 and 3, shape 1 adds 2, 3 and 4. In modes 1 and
    // 2 the same shapes add nothing.
    std::vector<int> offered;
  } cases[] = {
      {"window, mode 0, shape 5", true, 0, 5, {0, 1, 4, 5, 6}},
      {"window, mode 0, shape 1", true, 0, 1, {0, 1, 2, 3, 4, 5, 6}},
      {"window, mode 0, shape 3", true, 0, 3, {0, 1, 2, 3, 5, 6}},
      {"window, mode 0, no sample", true, 0, 0, {0, 1, 5, 6}},
      {"window, mode 1", true, 1, 5, {0, 1, 5, 6}},
      {"window, mode 2", true, 2, 1, {0, 1, 5, 6}},
      {"door", false, 0, 5, {0, 1, 2, 3, 5, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is worked out by a static function from three values, so it is checked without
    // opening a sheet.
    EXPECT_EQ(MuntinsDialog::patternsOffered(c.isWindow, c.mode, c.shape), c.offered);
  }
}

TEST_F(QorOpeningDisplayPagesTest, ANewMuntinsBlockIsNamedAfterTheNamesTaken)
{
  const struct {
    const char* name;
    std::vector<std::string> taken;
    const char* expected;
  } cases[] = {
      {"none taken", {}, "Muntins"},
      {"the base name and it with 1 taken", {"Muntins", "Muntins1"}, "Muntins2"},
      {"only it with 1 taken", {"Muntins1"}, "Muntins"},
      {"a name that differs in case", {"muntins"}, "Muntins"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRepProps(OpeningRep::kWindowModel);
    auto props = open<QorDbDispPropsWindowModel>(id, KyDbOpenMode::eForWrite);
    for (const std::string& name : c.taken) {
      QorMuntinsBlock block;
      block.name = name;
      ASSERT_EQ(props->addMuntinsBlock(block), Kymo::eOk);
    }
    // The plain name is used if it is free, and otherwise the first free number from 1 upwards is
    // added. With Muntins and Muntins1 taken the answer is Muntins2; with only Muntins1 taken the
    // plain name is still free. Names that differ in case count as different.
    EXPECT_EQ(MuntinsPage::newBlockName(*props), c.expected);
  }
}

TEST_F(QorOpeningDisplayPagesTest, AMuntinsBlockOfTwoByThreeBarsIsAddedThroughItsDialog)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kWindowModel);
  drive({id}, kMuntinsTab, [](KyWinScript& s) {
    // The name is not typed: it comes from newBlockName, which gives the plain Muntins for an
    // empty list. Row 2 of the pattern combo is a place in the list offered, 0, 1, 5, 6, and not a
    // pattern number, so it is stored as 5.
    s.click(MuntinsPage::kAddButton)
        .dialog(MuntinsDialog::kTemplate)
        .set(MuntinsDialog::kCount1Box, "2")
        .set(MuntinsDialog::kCount2Box, "3.8")
        .set(MuntinsDialog::kDistance1Box, "25")
        .selectIndex(MuntinsDialog::kPatternCombo, 2)
        .click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  const auto props = open<QorDbDispPropsWindowModel>(id);
  ASSERT_EQ(props->muntinsBlockCount(), 1);
  const QorMuntinsBlock block = props->muntinsBlockAt(0);
  EXPECT_EQ(block.name, "Muntins");
  EXPECT_EQ(block.count1, 2);
  EXPECT_EQ(block.count2, 3) << "a count is written whole";
  EXPECT_EQ(block.distance1, 25.0);
  EXPECT_EQ(block.windowPattern, 5) << "the third pattern offered without a sample";
  EXPECT_TRUE(props->muntinsSwitch());
}

/// The preview's column of a block dialog's picture: the right of the
/// dialog, from the left of its frame to its right.
std::vector<std::uint8_t> previewColumnPixels(const std::string& file)
{
  // Only the preview is compared, since the controls to its left change their own text when a
  // value is typed and would make any two pictures differ.
  KyPicturePixels pixels;
  EXPECT_EQ(kyPictureReadFile(file, pixels), KyPictureError::None) << file;
  std::vector<std::uint8_t> column;
  // The edges are fractions of the picture's width, so they hold at any scale: a picture 900
  // pixels wide is read from 664 up to 884. The product is formed before the division, as 332 /
  // 450 alone would be 0 in whole numbers. Each pixel adds four bytes.
  for (int y = 0; y < pixels.height; ++y)
    for (int x = pixels.width * 332 / 450; x < pixels.width * 442 / 450; ++x)
      column.insert(column.end(), pixels.at(x, y), pixels.at(x, y) + 4);
  return column;
}

TEST_F(QorOpeningDisplayPagesTest, TheCustomBlockPreviewRedrawsTheSampleAsTheBlockMoves)
{
  struct Case {
    const char* name;
    OpeningRep rep;
    std::function<void(KyWinScript&)> change;
    // Whether the preview must differ after the change. The cases marked false matter as much as
    // the others: they show that two snapshots of the same drawing are equal, so a difference
    // elsewhere comes from the change itself.
    bool redrawn;
  };
  const Case cases[] = {
      {"a door plan's block moved from the frame to the leaf", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.select(BlockDialog::kComponentCombo, "Leaf or sash"); }, true},
      {"a door model's block moved from the frame to the leaf", OpeningRep::kDoorModel,
       [](KyWinScript& s) { s.select(BlockDialog::kComponentCombo, "Leaf or sash"); }, true},
      {"an offset, which the drawing does not use", OpeningRep::kDoorPlan,
       [](KyWinScript& s) { s.set(BlockDialog::kOffsetBoxes[0], "10").key("Tab"); }, false},
  };
  // The process id in the folder's name keeps test programs that run at the same time from
  // overwriting each other's pictures.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("custom-preview-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const KyDbObjectId id = addRepProps(c.rep);
    const KyDbObjectId block = addBlock(("EMPTY" + std::to_string(mBlocks++)).c_str());
    ASSERT_EQ(open(id, KyDbOpenMode::eForWrite)->appendCustomBlock(kQorOpeningPartFrame, block),
              Kymo::eOk);
    const std::string before = (folder / "before.png").string();
    const std::string after = (folder / "after.png").string();
    drive({id}, kOpeningTab, [&](KyWinScript& s) {
      s.click(OpeningPage::kEditButton).dialog(BlockDialog::kTemplate);
      // The snapshots are queued between the script's own steps, so the first shows the dialog as
      // it opened and the second the state after the change.
      KyWinDriver::instance().queue({"snapshot", before});
      c.change(s);
      KyWinDriver::instance().queue({"snapshot", after});
      s.click(IDCANCEL);
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    const std::vector<std::uint8_t> drawnBefore = previewColumnPixels(before);
    // An empty column would make the comparison below meaningless, since two empty ones are equal
    // and would pass for an unchanged preview.
    ASSERT_FALSE(drawnBefore.empty());
    EXPECT_EQ(drawnBefore != previewColumnPixels(after), c.redrawn);
    EXPECT_EQ(open(id)->customBlockAt(0), (QorOpeningCustomBlock{kQorOpeningPartFrame, block}))
        << "Cancel keeps the block where it was";
  }
  std::filesystem::remove_all(folder);
}

TEST_F(QorOpeningDisplayPagesTest, TheMuntinsPreviewRedrawsTheSampleAsTheBarsChange)
{
  struct Case {
    const char* name;
    bool isWindow;
    int box;
    const char* value;
    bool redrawn;
  };
  const Case cases[] = {
      {"more level bars on a window", true, MuntinsDialog::kCount2Box, "3", true},
      {"more upright bars on a door", false, MuntinsDialog::kCount1Box, "4", true},
      {"wider bars on a window", true, MuntinsDialog::kDistance1Box, "80", true},
      {"another name, the same bars", true, MuntinsDialog::kNameBox, "Other", false},
  };
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("muntins-preview-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id =
        addRepProps(c.isWindow ? OpeningRep::kWindowModel : OpeningRep::kDoorModel);
    const std::string before = (folder / "before.png").string();
    const std::string after = (folder / "after.png").string();
    drive({id}, kMuntinsTab, [&](KyWinScript& s) {
      // Both counts are set to 1 first, so that every case starts from the same bars whatever a
      // new block holds. Tab moves out of the box before the picture is taken, here and again
      // after the change.
      s.click(MuntinsPage::kAddButton)
          .dialog(MuntinsDialog::kTemplate)
          .set(MuntinsDialog::kCount1Box, "1")
          .set(MuntinsDialog::kCount2Box, "1")
          .key("Tab");
      KyWinDriver::instance().queue({"snapshot", before});
      s.set(c.box, c.value).key("Tab");
      KyWinDriver::instance().queue({"snapshot", after});
      s.click(IDCANCEL);
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    const std::vector<std::uint8_t> drawnBefore = previewColumnPixels(before);
    ASSERT_FALSE(drawnBefore.empty());
    EXPECT_EQ(drawnBefore != previewColumnPixels(after), c.redrawn);
    // The record's class differs between window and door, so the count is read through the one
    // that belongs to the representation just made.
    const int kept = c.isWindow ? open<QorDbDispPropsWindowModel>(id)->muntinsBlockCount()
                                : open<QorDbDispPropsDoorModel>(id)->muntinsBlockCount();
    EXPECT_EQ(kept, 0) << "a previewed block is not kept by Cancel";
  }
  std::filesystem::remove_all(folder);
}

TEST_F(QorOpeningDisplayPagesTest, CancelInTheMuntinsDialogLeavesTheBlockAsItWas)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kDoorModel);
  QorMuntinsBlock before;
  before.name = "Glazing bars";
  before.blockMode = 1;
  before.count1 = 4;
  {
    auto props = open<QorDbDispPropsDoorModel>(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->addMuntinsBlock(before), Kymo::eOk);
    // The block is read back from the record, so the comparison after Cancel is with what was
    // really stored and not with what was handed in.
    before = props->muntinsBlockAt(0);
  }
  drive({id}, kMuntinsTab, [](KyWinScript& s) {
    // Several kinds of control are changed, a name, a mode, a count and a pattern, so that Cancel
    // has more than one field to leave alone.
    s.click(MuntinsPage::kEditButton)
        .dialog(MuntinsDialog::kTemplate)
        .set(MuntinsDialog::kNameBox, "Other")
        .click(MuntinsDialog::kModeOneOrTwoSecond)
        .set(MuntinsDialog::kCount1Box, "9")
        .selectIndex(MuntinsDialog::kPatternCombo, 3)
        .click(IDCANCEL);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  ASSERT_EQ(open<QorDbDispPropsDoorModel>(id)->muntinsBlockCount(), 1);
  EXPECT_EQ(open<QorDbDispPropsDoorModel>(id)->muntinsBlockAt(0), before);

  // The same edits kept by OK, to show the steps above change the block.
  drive({id}, kMuntinsTab, [](KyWinScript& s) {
    s.click(MuntinsPage::kEditButton)
        .dialog(MuntinsDialog::kTemplate)
        .set(MuntinsDialog::kNameBox, "Other")
        .click(MuntinsDialog::kModeOneOrTwoSecond)
        .set(MuntinsDialog::kCount1Box, "9")
        .click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  const QorMuntinsBlock after = open<QorDbDispPropsDoorModel>(id)->muntinsBlockAt(0);
  EXPECT_EQ(after.name, "Other");
  EXPECT_EQ(after.blockMode, 2);
  EXPECT_EQ(after.count1, 9);
}

TEST_F(QorOpeningDisplayPagesTest, ARenameToAnotherBlocksNameIsRefusedAndItsOwnKept)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kWindowModel);
  {
    auto props = open<QorDbDispPropsWindowModel>(id, KyDbOpenMode::eForWrite);
    for (const char* name : {"First", "Second"}) {
      QorMuntinsBlock block;
      block.name = name;
      ASSERT_EQ(props->addMuntinsBlock(block), Kymo::eOk);
    }
  }
  drive({id}, kMuntinsTab, [](KyWinScript& s) {
    // After the refusal the name goes back to First, the block's own. That must be accepted, so a
    // block's own name does not count as taken. The new count of 2 shows that the last OK really
    // wrote the block.
    s.click(MuntinsPage::kEditButton) // the first is selected
        .dialog(MuntinsDialog::kTemplate)
        .set(MuntinsDialog::kNameBox, "Second")
        .click(IDOK)
        .answer("ok") // the refusal: the dialog stays open
        .set(MuntinsDialog::kNameBox, "First")
        .set(MuntinsDialog::kCount2Box, "2")
        .click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  const auto props = open<QorDbDispPropsWindowModel>(id);
  EXPECT_EQ(props->muntinsBlockAt(0).name, "First");
  EXPECT_EQ(props->muntinsBlockAt(0).count2, 2);
  EXPECT_EQ(props->muntinsBlockAt(1).name, "Second");
}

TEST_F(QorOpeningDisplayPagesTest, AnEmptyMuntinsNameKeepsOkDisabled)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kWindowModel);
  drive({id}, kMuntinsTab, [](KyWinScript& s) {
    // An empty name disables OK, and unlike a name already taken it brings up no message to
    // answer. The one failure is that refused click, and Cancel then closes the dialog.
    s.click(MuntinsPage::kAddButton)
        .dialog(MuntinsDialog::kTemplate)
        .set(MuntinsDialog::kNameBox, "")
        .click(IDOK)
        .click(IDCANCEL);
  });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(refused(IDOK, "disabled")) << failures.front();
  EXPECT_EQ(open<QorDbDispPropsWindowModel>(id)->muntinsBlockCount(), 0)
      << "a block given up never joins the list";
}

TEST_F(QorOpeningDisplayPagesTest, RemovingAMuntinsBlockSelectsTheOneBefore)
{
  const struct {
    const char* name;
    int select;
    // The selection moves to the row before the one removed: removing row 1 selects 0, and
    // removing row 0 selects nothing, given as -1. The list of custom blocks behaves differently,
    // as it selects the block that takes the removed one's place.
    int selectedAfter;
    std::vector<std::string> left;
  } cases[] = {
      {"the first of three", 0, -1, {"B", "C"}},
      {"the second of three", 1, 0, {"A", "C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRepProps(OpeningRep::kWindowModel);
    {
      auto props = open<QorDbDispPropsWindowModel>(id, KyDbOpenMode::eForWrite);
      for (const char* name : {"A", "B", "C"}) {
        QorMuntinsBlock block;
        block.name = name;
        ASSERT_EQ(props->addMuntinsBlock(block), Kymo::eOk);
      }
    }
    QorUiPsDispProps sheet(nullptr, {id});
    const int select = c.select;
    runSheet(sheet, kMuntinsTab, [select](KyWinScript& s) {
      // The row is clicked before Remove, so the case decides which block goes and not the
      // selection the page opens with.
      s.selectIndex(MuntinsPage::kBlockList, select).click(MuntinsPage::kRemoveButton);
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(pageOf<MuntinsPage>(sheet)->selection(), c.selectedAfter);
    const auto props = open<QorDbDispPropsWindowModel>(id);
    std::vector<std::string> left;
    for (int i = 0; i < props->muntinsBlockCount(); ++i)
      left.push_back(props->muntinsBlockAt(i).name);
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(QorOpeningDisplayPagesTest, LeavingTheMuntinsOutLocksTheirListAndClearsTheSwitch)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kDoorModel);
  drive({id}, kMuntinsTab,
        [](KyWinScript& s) { s.check(MuntinsPage::kLeftOutCheck).click(MuntinsPage::kAddButton); });
  EXPECT_TRUE(refused(MuntinsPage::kAddButton, "disabled"));
  EXPECT_FALSE(open<QorDbDispPropsDoorModel>(id)->muntinsSwitch());

  failures.clear();
  drive({id}, kMuntinsTab, [](KyWinScript& s) {
    // Clearing the box has to unlock Add within the same run, as the next click depends on it. The
    // dialog's default name and counts are accepted as they are.
    s.check(MuntinsPage::kLeftOutCheck, false)
        .click(MuntinsPage::kAddButton)
        .dialog(MuntinsDialog::kTemplate)
        .click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_TRUE(open<QorDbDispPropsDoorModel>(id)->muntinsSwitch());
  EXPECT_EQ(open<QorDbDispPropsDoorModel>(id)->muntinsBlockCount(), 1);
}

TEST_F(QorOpeningDisplayPagesTest, AFullListRefusesAnotherBlockWithAMessage)
{
  const struct {
    const char* name;
    OpeningRep rep;
    const char* tab;
    int addButton;
  } cases[] = {
      {"custom blocks", OpeningRep::kDoorPlan, kOpeningTab, OpeningPage::kAddButton},
      {"muntins blocks", OpeningRep::kWindowModel, kMuntinsTab, MuntinsPage::kAddButton},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRepProps(c.rep);
    const KyDbObjectId block = addBlock(c.name);
    {
      auto opening = open(id, KyDbOpenMode::eForWrite);
      // The cast decides which list is filled. It gives null for the door plan, which then gets
      // custom blocks. For the window model it has to succeed, so a window model's record must
      // also be readable as this type; the count at the end is read in the same way.
      auto* model = QorDbDispPropsDoorModel::cast(opening.get());
      // All 64 blocks are accepted by the record, which brings the list to its limit. The muntins
      // blocks get names of their own, while the custom blocks may all use the same definition.
      for (int i = 0; i < 64; ++i) {
        if (model) {
          QorMuntinsBlock muntins;
          muntins.name = "M" + std::to_string(i);
          ASSERT_EQ(model->addMuntinsBlock(muntins), Kymo::eOk);
        } else {
          ASSERT_EQ(opening->appendCustomBlock(kQorOpeningPartFrame, block), Kymo::eOk);
        }
      }
    }
    const int add = c.addButton;
    // The click on Add brings up a message and not the block dialog. If the dialog opened instead,
    // the answer would find no message and the count would not be the only thing to show it.
    drive({id}, c.tab, [add](KyWinScript& s) { s.click(add).answer("ok"); });
    EXPECT_TRUE(failures.empty()) << failures.front();
    if (c.rep == OpeningRep::kWindowModel)
      EXPECT_EQ(open<QorDbDispPropsDoorModel>(id)->muntinsBlockCount(), 64);
    else
      EXPECT_EQ(open(id)->customBlockCount(), 64);
  }
}

TEST_F(QorOpeningDisplayPagesTest, AMuntinsCountAboveAByteIsRefusedByItsBox)
{
  const KyDbObjectId id = addRepProps(OpeningRep::kWindowModel);
  drive({id}, kMuntinsTab, [](KyWinScript& s) {
    // The largest value a byte holds is 255, so 300 is turned down when OK is pressed. After the
    // message the dialog is still open and needs its own Cancel before the sheet can be closed.
    s.click(MuntinsPage::kAddButton)
        .dialog(MuntinsDialog::kTemplate)
        .set(MuntinsDialog::kCount1Box, "300")
        .click(IDOK)
        .answer("ok") // the box's refusal: the dialog stays open
        .click(IDCANCEL);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(open<QorDbDispPropsWindowModel>(id)->muntinsBlockCount(), 0);
}

// --- Kept in saved drawings -------------------------------------------------------------------

TEST_F(QorOpeningDisplayPagesTest, OneUndoGivesBackTheDrawingAsItWasFiled)
{
  const KyDbObjectId door = addRepProps(OpeningRep::kDoorPlan);
  const KyDbObjectId window = addRepProps(OpeningRep::kWindowModel);
  addBlock("FRAME");
  // Writes the whole drawing as DXF and returns the bytes, so two states can be compared without
  // naming each field. The file is removed again once it has been read.
  const auto dxfText = [this](const char* name) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("qor-opening-pages-undo-" + std::to_string(getpid()) + name);
    EXPECT_EQ(drawing()->dxfOut(file.string()), Kymo::eOk);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator make this a variable; without them the line
    // would declare a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return text;
  };
  // Taken after the records and the block have been added and before the group is opened, so the
  // undo must take back only what the two sheets did.
  const std::string before = dxfText("-before.dxf");
  KyDbUndoController& undo = *drawing()->undoController();
  // The group joins the edits of both sheets into one step. Without it a single undo could not be
  // expected to reach back past the second sheet.
  undo.beginGroup(); // as the command runs
  drive({door}, kOpeningTab, [](KyWinScript& s) {
    // The tab is changed halfway through, so one OK has to write edits made on two pages.
    s.check(OpeningPage::kBlockListSwitch)
        .select(AFX_IDC_TAB_CONTROL, kThresholdTab)
        .set(ThresholdPage::kOtherSideBox, "12");
  });
  drive({window}, kMuntinsTab, [](KyWinScript& s) {
    s.click(MuntinsPage::kAddButton).dialog(MuntinsDialog::kTemplate).click(IDOK);
  });
  undo.endGroup();
  // These checks make sure the edits reached the records. If they had not, the texts before and
  // after would be equal anyway and the undo would have proved nothing.
  ASSERT_TRUE(failures.empty()) << failures.front();
  ASSERT_EQ(open<QorDbDispPropsWindowModel>(window)->muntinsBlockCount(), 1);
  ASSERT_TRUE(open(door)->blockListSwitch());
  ASSERT_EQ(open(door)->thresholdOtherSide(), 12.0);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(dxfText("-after.dxf"), before);
}

TEST_F(QorOpeningDisplayPagesTest, WhatThePagesWroteReopensFromBothFileFormats)
{
  const KyDbObjectId door = addRepProps(OpeningRep::kDoorPlan);
  const KyDbObjectId frame = addBlock("FRAME");
  drive({door}, kOpeningTab, [](KyWinScript& s) {
    // One run of the sheet covers an overridden number, a flag, a custom block and the threshold
    // page, so the files have to carry data from two pages. The two OKs in the middle close the
    // list of definitions and the block dialog.
    s.check(OpeningPage::kOpenPercentFlag)
        .set(OpeningPage::kOpenPercentBox, "45")
        .check(OpeningPage::kDoorFlag)
        .click(OpeningPage::kAddButton)
        .dialog(BlockDialog::kTemplate)
        .click(BlockDialog::kChooseButton)
        .select(QorUiDlgGenericSelect::kList, "FRAME")
        .click(IDOK)
        .click(IDOK)
        .select(AFX_IDC_TAB_CONTROL, kThresholdTab)
        .set(ThresholdPage::kSwingSideBox, "35")
        .check(ThresholdPage::kSwitch, false);
  });
  ASSERT_TRUE(failures.empty()) << failures.front();
  for (const char* extension : {".qdf", ".dxf"}) {
    SCOPED_TRACE(extension);
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("qor-opening-pages-" + std::to_string(getpid()) + extension))
                                 .string();
    // The same drawing is saved in each format in turn and read into a new database each time, so
    // neither pass depends on what the other read.
    ASSERT_EQ(drawing()->saveAs(file, true), Kymo::eOk);
    KyDbDatabase reopened(false);
    ASSERT_EQ(std::string(extension) == ".qdf" ? reopened.readQdfFile(file)
                                               : reopened.readDxfFile(file),
              Kymo::eOk);
    std::filesystem::remove(file);
    KyDbObjectId back;
    // Object ids belong to one open database and mean nothing in another, but handles are stored
    // in the file. The record is therefore found again by its handle, and the custom block's
    // definition is compared by handle as well.
    ASSERT_EQ(reopened.getKyDbObjectId(back, door.handle()), Kymo::eOk);
    const auto props = open(back);
    ASSERT_TRUE(props);
    EXPECT_TRUE(props->overridesOpenPercent());
    EXPECT_EQ(props->openPercent(), 45.0);
    EXPECT_TRUE(props->doorFlag());
    EXPECT_EQ(props->thresholdSwingSide(), 35.0);
    EXPECT_FALSE(props->thresholdSwitch());
    ASSERT_EQ(props->customBlockCount(), 1);
    EXPECT_EQ(props->customBlockAt(0).block.handle(), frame.handle());
  }
}

} // namespace
