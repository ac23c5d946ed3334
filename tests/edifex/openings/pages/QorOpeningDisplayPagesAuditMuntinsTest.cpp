// QorOpeningDisplayPagesAuditMuntinsTest.cpp - the muntins page, its block
// dialog and the window sill page driven on the display-property sheet: the
// block chosen after Add and Remove, the switch read from the drawing, the
// block's mode and patterns through the radio buttons, each value box kept
// in its own field, and each sill length in its own box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "QorDbOpenings.h"
#include "QorDict.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGenericDbObject.h"
#include "QorOpeningDispProps.h"
#include "QorOpeningDisplay.h"
#include "QorOpeningStyles.h"
#include "QorOverride.h"
#include "QorUiDlgDispCompApplyToOtherDispReps.h"
#include "QorUiDlgMuntinsBlock.h"
#include "QorUiPpDispPropsMuntins.h"
#include "QorUiPpDispPropsWindowSillPlanOther.h"
#include "QorUiPsDispProps.h"

namespace {

// The script picks a tab by its text, so these two have to match the titles the pages show.
constexpr const char* kAuditSillTab = "Sill";
constexpr const char* kAuditMuntinsTab = "Muntins";
using AuditSillPage = QorUiPpDispPropsWindowSillPlanOther;
using AuditMuntinsPage = QorUiPpDispPropsMuntins;
using AuditMuntinsDialog = QorUiDlgMuntinsBlock;

// Steps the driver cannot carry out are gathered in a list instead of failing the test at once.
// That lets a test expect a refusal, such as a click on a greyed button, while the others check
// that the list is empty.
class QorOpeningDisplayPagesAuditTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // Clears the driver before the handler is set, so that steps left by an earlier test do not
    // run in this one. The handler captures this fixture, so it is of use just as long as the
    // fixture lives.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
  }
  void TearDown() override
  {
    // The driver is reset while the fixture and its drawing still exist, before the base class
    // takes them down.
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A representation of its own, and the display properties it made for itself.
  template <class Rep> KyDbObjectId addRepProps()
  {
    // The counter in the key gives each call an entry of its own, so one test can hold several
    // representations side by side.
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, drawing());
    EXPECT_TRUE(reps.isValid());
    const std::string key = "QorPagesAuditRep" + std::to_string(++mReps);
    KyDbObjectId repId;
    EXPECT_EQ(reps.setAt(key.c_str(), std::make_unique<Rep>(), &repId), Kymo::eOk);
    // The representation is opened again by its id once it is in the drawing, and is asked there
    // for the properties it made. If it cannot be opened, the check fails and a null id goes back.
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    EXPECT_TRUE(rep);
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
  /// Window model display properties holding the blocks given.
  KyDbObjectId addMuntins(const std::vector<QorMuntinsBlock>& blocks, bool door = false)
  {
    // The flag picks which representation is made. Both kinds are then opened as
    // QorDbDispPropsDoorModel, so door and window properties go through the same muntins calls
    // here and in the readers below.
    const KyDbObjectId id =
        door ? addRepProps<QorDbDispRepDoorModel>() : addRepProps<QorDbDispRepWindowModel>();
    KyDbOpenGuard<QorDbDispPropsDoorModel> props(id, KyDbOpenMode::eForWrite);
    for (const QorMuntinsBlock& block : blocks)
      EXPECT_EQ(props->addMuntinsBlock(block), Kymo::eOk);
    return id;
  }
  // Sets the name and leaves the other fields at their defaults. Tests rely on those, for example
  // on a count1 of 1 in a block that was not edited.
  static QorMuntinsBlock named(const char* name)
  {
    QorMuntinsBlock block;
    block.name = name;
    return block;
  }
  // Lists the names by index, so comparing the result checks the order of the blocks as well as
  // their presence.
  static std::vector<std::string> namesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbDispPropsDoorModel> props(id, KyDbOpenMode::eForRead);
    std::vector<std::string> names;
    for (int i = 0; i < props->muntinsBlockCount(); ++i)
      names.push_back(props->muntinsBlockAt(i).name);
    return names;
  }
  /// A window style of the shape, by a name of its own.
  KyDbObjectId addWindowStyle(int shape)
  {
    QorDictWindowStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbWindowStyle>();
    EXPECT_EQ(style->setTypeAndShape(1, shape), Kymo::eOk);
    KyDbObjectId id;
    // The name draws on the same counter as the representation keys. The numbers may skip, as in
    // "Shaped3" after two representations, but no name comes twice within a test.
    EXPECT_EQ(styles.setAt(("Shaped" + std::to_string(++mReps)).c_str(), std::move(style), &id),
              Kymo::eOk);
    return id;
  }
  /// Window model display properties holding one block "Bars", as the
  /// override of the style or object for the representation of `repProps`.
  KyDbObjectId addMuntinsOverride(KyDbObjectId on, KyDbObjectId repProps)
  {
    // The temporary guard lets go of the properties at the end of this statement, before the owner
    // is opened for write.
    const KyDbObjectId repId =
        KyDbOpenGuard<QorDbDispProps>(repProps, KyDbOpenMode::eForRead)->dispRepId();
    KyDbOpenGuard<KyDbObject> owner(on, KyDbOpenMode::eForWrite);
    auto made = std::make_unique<QorDbDispPropsWindowModel>();
    QorMuntinsBlock block;
    block.name = "Bars";
    EXPECT_EQ(made->addMuntinsBlock(block), Kymo::eOk);
    // addToObject() is handed a variable of the base pointer type, so the block has to be added
    // while the pointer still has its derived type. After this move, made is empty.
    std::unique_ptr<KyDbObject> record = std::move(made);
    KyDbObjectId propsId;
    // The properties are stored first because the override needs their id. The override then ties
    // that id to the representation, and the owner stays open for write through both steps.
    EXPECT_EQ(QorOverride::addToObject(owner.get(), record, propsId), Kymo::eOk);
    auto override = std::make_unique<QorOverrideDispProps>();
    EXPECT_EQ(override->setDispRepId(repId), Kymo::eOk);
    EXPECT_EQ(override->setDispPropsId(propsId), Kymo::eOk);
    EXPECT_EQ(QorGenericDbObject(owner.get(), true).addOverride(std::move(override)), Kymo::eOk);
    return propsId;
  }
  // Returns a copy, so the block can still be compared after the guard has let go of the record.
  static QorMuntinsBlock blockAt(KyDbObjectId id, int index)
  {
    return KyDbOpenGuard<QorDbDispPropsDoorModel>(id, KyDbOpenMode::eForRead)
        ->muntinsBlockAt(index);
  }
  static KyDbOpenGuard<QorDbDispPropsWindowSillPlan>
  sill(KyDbObjectId id, KyDbOpenMode mode = KyDbOpenMode::eForRead)
  {
    // The record stays open as long as the caller keeps the guard. Used inside a larger
    // expression, the guard ends with that statement; kept in a variable, it lasts to the end of
    // the scope.
    return KyDbOpenGuard<QorDbDispPropsWindowSillPlan>(id, mode);
  }
  /// Opens the sheet on the tab, runs the steps, then ends it with OK.
  void runSheet(QorUiPsDispProps& sheet, const char* tab,
                const std::function<void(KyWinScript&)>& steps)
  {
    // The whole script is written before DoModal(), which does not return until the sheet closes.
    // The steps start on the chosen page and have to close any dialog they open, because the last
    // OK is meant for the sheet.
    KyWinScript script;
    script.select(AFX_IDC_TAB_CONTROL, tab);
    steps(script);
    script.click(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
  }
  void drive(const KyDbObjectIdArray& ids, const char* tab,
             const std::function<void(KyWinScript&)>& steps)
  {
    // The sheet ends with this call. A test that looks at a page afterwards makes its own sheet
    // and calls runSheet().
    QorUiPsDispProps sheet(nullptr, ids);
    runSheet(sheet, tab, steps);
  }
  template <class Page> static const Page* pageOf(const QorUiPsDispProps& sheet)
  {
    // Gives the first page of the type, or null if there is none. The sheet keeps ownership, so
    // the pointer is good for as long as the sheet is.
    for (const auto& candidate : sheet.pages())
      if (auto* found = dynamic_cast<const Page*>(candidate.get()))
        return found;
    return nullptr;
  }
  bool refused(int control, const char* how) const
  {
    // Looks for the driver's wording inside each message: control 12 with "disabled" matches a
    // text that holds "control 12 is disabled". A change of that wording has to be followed here.
    const std::string said = "control " + std::to_string(control) + " is " + how;
    for (const std::string& f : failures)
      if (f.find(said) != std::string::npos)
        return true;
    return false;
  }
  std::string firstFailure() const { return failures.empty() ? std::string() : failures.front(); }
  // SetUp() runs once per test, not once per case, so tests that loop over cases clear this list
  // themselves at the start of each round.
  std::vector<std::string> failures;

private:
  int mReps = 0;
};

// --- Which block the page's buttons act on ----------------------------------------------------

TEST_F(QorOpeningDisplayPagesAuditTest, EditRightAfterAddEditsTheNewBlock)
{
  // Nothing is selected between Add and Edit, so the second dialog opens on whatever block the
  // page has chosen by itself. The new block is third, at index 2, and takes the 4. Had the page
  // stayed on its first block, the 4 would be in "A".
  const KyDbObjectId id = addMuntins({named("A"), named("B")});
  drive({id}, kAuditMuntinsTab, [](KyWinScript& s) {
    s.click(AuditMuntinsPage::kAddButton)
        .dialog(AuditMuntinsDialog::kTemplate)
        .set(AuditMuntinsDialog::kNameBox, "New")
        .click(IDOK)
        .click(AuditMuntinsPage::kEditButton)
        .dialog(AuditMuntinsDialog::kTemplate)
        .set(AuditMuntinsDialog::kCount1Box, "4")
        .click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << firstFailure();
  EXPECT_EQ(namesOf(id), (std::vector<std::string>{"A", "B", "New"}));
  EXPECT_EQ(blockAt(id, 2).count1, 4) << "the block just added is the one chosen";
  EXPECT_EQ(blockAt(id, 0).count1, 1);
}

TEST_F(QorOpeningDisplayPagesAuditTest, TheOneBlockLeftAfterARemoveIsChosen)
{
  const struct {
    const char* name;
    int removed;
    const char* left;
  } cases[] = {
      {"the first of two removed", 0, "B"},
      {"the second of two removed", 1, "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const KyDbObjectId id = addMuntins({named("A"), named("B")});
    // Removing index 0 of A and B leaves B, removing index 1 leaves A. The survivor is at index 0
    // either way, and Edit is pressed without selecting it, so its count2 of 3 shows that the page
    // chose it.
    const int removed = c.removed;
    drive({id}, kAuditMuntinsTab, [removed](KyWinScript& s) {
      s.selectIndex(AuditMuntinsPage::kBlockList, removed)
          .click(AuditMuntinsPage::kRemoveButton)
          .click(AuditMuntinsPage::kEditButton)
          .dialog(AuditMuntinsDialog::kTemplate)
          .set(AuditMuntinsDialog::kCount2Box, "3")
          .click(IDOK);
    });
    EXPECT_TRUE(failures.empty()) << firstFailure();
    ASSERT_EQ(namesOf(id), std::vector<std::string>{c.left});
    EXPECT_EQ(blockAt(id, 0).count2, 3);
  }
}

TEST_F(QorOpeningDisplayPagesAuditTest, EditAndRemoveWaitForAChosenBlock)
{
  const KyDbObjectId id = addMuntins({named("A"), named("B"), named("C")});
  drive({id}, kAuditMuntinsTab, [](KyWinScript& s) {
    // With three blocks, two are left after the first Remove, and the page chooses neither. The
    // next Edit and Remove are therefore refused, and B and C both stay. With one block left it is
    // chosen, as the test before shows.
    s.click(AuditMuntinsPage::kRemoveButton) // the first, chosen at the start
        .click(AuditMuntinsPage::kEditButton)
        .click(AuditMuntinsPage::kRemoveButton);
  });
  EXPECT_TRUE(refused(AuditMuntinsPage::kEditButton, "disabled")) << firstFailure();
  EXPECT_TRUE(refused(AuditMuntinsPage::kRemoveButton, "disabled")) << firstFailure();
  EXPECT_EQ(namesOf(id), (std::vector<std::string>{"B", "C"}));
}

// --- The page's switch ------------------------------------------------------------------------

TEST_F(QorOpeningDisplayPagesAuditTest, TheMuntinsSwitchIsReadFromTheDrawingAndKeptByOk)
{
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "muntins drawn" : "muntins left out");
    failures.clear();
    const KyDbObjectId id = addMuntins({named("A")}, true);
    // The switch is written straight to the record, and the temporary guard is gone before the
    // sheet opens, so the page has to read the value from the drawing.
    ASSERT_EQ(
        KyDbOpenGuard<QorDbDispPropsDoorModel>(id, KyDbOpenMode::eForWrite)->setMuntinsSwitch(on),
        Kymo::eOk);
    // With the switch off, Edit is greyed and no dialog comes up, so the step that cancels the
    // dialog is added only when the switch is on.
    drive({id}, kAuditMuntinsTab, [on](KyWinScript& s) {
      s.click(AuditMuntinsPage::kEditButton);
      if (on)
        s.dialog(AuditMuntinsDialog::kTemplate).click(IDCANCEL);
    });
    EXPECT_EQ(refused(AuditMuntinsPage::kEditButton, "disabled"), !on)
        << "the list is locked only while the muntins are left out";
    // Exactly one failure is expected with the switch off, the refused Edit. A second one would
    // mean that some other step went wrong.
    EXPECT_EQ(failures.size(), on ? 0u : 1u) << firstFailure();
    EXPECT_EQ(KyDbOpenGuard<QorDbDispPropsDoorModel>(id, KyDbOpenMode::eForRead)->muntinsSwitch(),
              on)
        << "OK without touching the check keeps the switch";
  }
}

// --- The block dialog's mode and patterns -----------------------------------------------------

TEST_F(QorOpeningDisplayPagesAuditTest, OkWithoutTouchingTheRadioButtonsKeepsTheBlocksMode)
{
  // Covers the three modes for both kinds of block, since a door and a window show different radio
  // buttons and each dialog has to hand back the mode it was given.
  const struct {
    const char* name;
    bool door;
    int mode;
  } cases[] = {
      {"window, mode 0", false, 0}, {"window, mode 1", false, 1}, {"window, mode 2", false, 2},
      {"door, mode 0", true, 0},    {"door, mode 1", true, 1},    {"door, mode 2", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    QorMuntinsBlock block = named("Bars");
    block.blockMode = c.mode;
    const KyDbObjectId id = addMuntins({block}, c.door);
    drive({id}, kAuditMuntinsTab, [](KyWinScript& s) {
      // The count is changed to 2 to prove that OK wrote the block. Without it, an unchanged mode
      // could also mean that nothing was stored.
      s.click(AuditMuntinsPage::kEditButton)
          .dialog(AuditMuntinsDialog::kTemplate)
          .set(AuditMuntinsDialog::kCount1Box, "2")
          .click(IDOK);
    });
    EXPECT_TRUE(failures.empty()) << firstFailure();
    EXPECT_EQ(blockAt(id, 0).blockMode, c.mode);
    EXPECT_EQ(blockAt(id, 0).count1, 2);
  }
}

TEST_F(QorOpeningDisplayPagesAuditTest, AWindowBlocksRadioButtonsSetItsModeAndWhichPatternIsChosen)
{
  // Both patterns start at 0 and the third item stands for 5, so the field that turns 5 tells
  // which of the two the list was tied to. Ending in mode 0 it is windowPattern, ending in mode 1
  // or 2 it is pattern.
  const struct {
    const char* name;
    int startMode;
    std::vector<int> clicks;
    int mode;
    int pattern, windowPattern;
  } cases[] = {
      // Without a sample window both lists offer 0, 1, 5, 6: the third item is 5.
      {"mode 1 back to mode 0: the window pattern", 1, {AuditMuntinsDialog::kModeFirst}, 0, 0, 5},
      {"mode 0 to mode 1: the pattern", 0, {AuditMuntinsDialog::kModeSecond}, 1, 5, 0},
      {"mode 0 to mode 2: the pattern",
       0,
       {AuditMuntinsDialog::kModeSecond, AuditMuntinsDialog::kModeOneOrTwoSecond},
       2,
       5,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    QorMuntinsBlock block = named("Bars");
    block.blockMode = c.startMode;
    const KyDbObjectId id = addMuntins({block});
    const std::vector<int> clicks = c.clicks;
    drive({id}, kAuditMuntinsTab, [clicks](KyWinScript& s) {
      s.click(AuditMuntinsPage::kEditButton).dialog(AuditMuntinsDialog::kTemplate);
      // Mode 2 takes two clicks: the second button of the first group leaves mode 0, then the
      // second button of the other group turns mode 1 into mode 2. The list is used after the
      // clicks because they decide which pattern it sets.
      for (const int radio : clicks)
        s.click(radio);
      s.selectIndex(AuditMuntinsDialog::kPatternCombo, 2).click(IDOK);
    });
    EXPECT_TRUE(failures.empty()) << firstFailure();
    const QorMuntinsBlock after = blockAt(id, 0);
    EXPECT_EQ(after.blockMode, c.mode);
    EXPECT_EQ(after.pattern, c.pattern);
    EXPECT_EQ(after.windowPattern, c.windowPattern);
  }
}

TEST_F(QorOpeningDisplayPagesAuditTest, ADoorBlockOffersNoFirstRadioGroupAndMode0LocksTheSecond)
{
  // Both radio clicks are refused, one for a hidden button and one for a greyed button, and the
  // script simply goes on. OK then stores the block with the mode 0 it came with.
  const KyDbObjectId id = addMuntins({named("Bars")}, true);
  drive({id}, kAuditMuntinsTab, [](KyWinScript& s) {
    s.click(AuditMuntinsPage::kEditButton)
        .dialog(AuditMuntinsDialog::kTemplate)
        .click(AuditMuntinsDialog::kModeSecond)
        .click(AuditMuntinsDialog::kModeOneOrTwoSecond)
        .click(IDOK);
  });
  EXPECT_TRUE(refused(AuditMuntinsDialog::kModeSecond, "hidden")) << firstFailure();
  EXPECT_TRUE(refused(AuditMuntinsDialog::kModeOneOrTwoSecond, "disabled")) << firstFailure();
  EXPECT_EQ(blockAt(id, 0).blockMode, 0);
}

// --- The block dialog's value boxes -----------------------------------------------------------

TEST_F(QorOpeningDisplayPagesAuditTest, EachValueBoxOfTheBlockDialogIsKeptInItsOwnField)
{
  // Each row ties a box to the field it should fill. The reader functions return double for counts
  // too, so the loop can compare every row in the same way.
  const struct {
    const char* name;
    int box;
    const char* typed;
    std::function<double(const QorMuntinsBlock&)> field;
    double stored;
  } cases[] = {
      {"upright bars", AuditMuntinsDialog::kCount1Box, "3",
       [](const QorMuntinsBlock& b) { return double(b.count1); }, 3.0},
      {"level bars", AuditMuntinsDialog::kCount2Box, "4",
       [](const QorMuntinsBlock& b) { return double(b.count2); }, 4.0},
      {"bar width", AuditMuntinsDialog::kDistance1Box, "12.5",
       [](const QorMuntinsBlock& b) { return b.distance1; }, 12.5},
      {"bar depth", AuditMuntinsDialog::kDistance2Box, "35",
       [](const QorMuntinsBlock& b) { return b.distance2; }, 35.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    // Starting with no blocks, the dialog is opened by Add, so the fields that were not typed in
    // are those of a fresh block.
    const KyDbObjectId id = addMuntins({});
    const int box = c.box;
    const std::string typed = c.typed;
    drive({id}, kAuditMuntinsTab, [box, typed](KyWinScript& s) {
      s.click(AuditMuntinsPage::kAddButton)
          .dialog(AuditMuntinsDialog::kTemplate)
          .set(box, typed)
          .click(IDOK);
    });
    EXPECT_TRUE(failures.empty()) << firstFailure();
    // A freshly made block gives the expected value of each field that was not typed in.
    const QorMuntinsBlock untouched;
    const QorMuntinsBlock after = blockAt(id, 0);
    EXPECT_EQ(c.field(after), c.stored);
    // Checks the other rows as well: typing 3 for the upright bars must leave the level bars, the
    // width and the depth at their defaults. A box that also wrote to a second field would fail
    // here.
    for (const auto& other : cases)
      if (other.box != c.box)
        EXPECT_EQ(other.field(after), other.field(untouched)) << other.name << " stays";
  }
}

TEST_F(QorOpeningDisplayPagesAuditTest, ABarOfNoWidthOrNoneAcrossIsRefusedByItsBox)
{
  // Each value lies just outside or below what its box takes: a count of 0, a width of 0 and a
  // depth under 0.
  const struct {
    const char* name;
    int box;
    const char* typed;
  } cases[] = {
      {"no upright bars", AuditMuntinsDialog::kCount1Box, "0"},
      {"bar width 0", AuditMuntinsDialog::kDistance1Box, "0"},
      {"negative bar depth", AuditMuntinsDialog::kDistance2Box, "-5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    // The block is added rather than edited, so a refused value that got through would show as a
    // name in a list that has to stay empty.
    const KyDbObjectId id = addMuntins({});
    const int box = c.box;
    const std::string typed = c.typed;
    drive({id}, kAuditMuntinsTab, [box, typed](KyWinScript& s) {
      s.click(AuditMuntinsPage::kAddButton)
          .dialog(AuditMuntinsDialog::kTemplate)
          .set(box, typed)
          .click(IDOK)
          .answer("ok") // the box's refusal: the dialog stays open
          .click(IDCANCEL);
    });
    EXPECT_TRUE(failures.empty()) << firstFailure();
    EXPECT_TRUE(namesOf(id).empty());
  }
}

TEST_F(QorOpeningDisplayPagesAuditTest, ANameDifferingOnlyInCaseFromAnotherBlocksIsAccepted)
{
  // The first block is the one chosen when the page opens, so Edit renames "First". The result
  // holds "second" beside "Second", so the comparison with other names minds the case.
  const KyDbObjectId id = addMuntins({named("First"), named("Second")});
  drive({id}, kAuditMuntinsTab, [](KyWinScript& s) {
    s.click(AuditMuntinsPage::kEditButton)
        .dialog(AuditMuntinsDialog::kTemplate)
        .set(AuditMuntinsDialog::kNameBox, "second")
        .click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << firstFailure();
  EXPECT_EQ(namesOf(id), (std::vector<std::string>{"second", "Second"}));
}

// --- The window sill page ---------------------------------------------------------------------

TEST_F(QorOpeningDisplayPagesAuditTest, EachSillLengthShowsAndIsWrittenInItsOwnBox)
{
  // Pairs each box with the reader and the writer of its length, so the loops below can fill and
  // check all four for every box typed into.
  const struct {
    const char* name;
    int box;
    std::function<double(const QorDbDispPropsWindowSillPlan&)> length;
    std::function<Kymo::ErrorStatus(QorDbDispPropsWindowSillPlan&, double)> setLength;
  } cases[] = {
      {"past the start", AuditSillPage::kBox1,
       [](const QorDbDispPropsWindowSillPlan& p) { return p.sillValue1(); },
       [](QorDbDispPropsWindowSillPlan& p, double v) { return p.setSillValue1(v); }},
      {"past the end", AuditSillPage::kBox2,
       [](const QorDbDispPropsWindowSillPlan& p) { return p.sillValue2(); },
       [](QorDbDispPropsWindowSillPlan& p, double v) { return p.setSillValue2(v); }},
      {"out from the wall", AuditSillPage::kBox3,
       [](const QorDbDispPropsWindowSillPlan& p) { return p.sillValue3(); },
       [](QorDbDispPropsWindowSillPlan& p, double v) { return p.setSillValue3(v); }},
      {"into the frame", AuditSillPage::kBox4,
       [](const QorDbDispPropsWindowSillPlan& p) { return p.sillValue4(); },
       [](QorDbDispPropsWindowSillPlan& p, double v) { return p.setSillValue4(v); }},
  };
  for (std::size_t typedInto = 0; typedInto < std::size(cases); ++typedInto) {
    SCOPED_TRACE(cases[typedInto].name);
    failures.clear();
    const KyDbObjectId id = addRepProps<QorDbDispRepWindowPlan>();
    {
      // The four lengths become 11, 22, 33 and 44, so that no two can be taken for each other. The
      // inner scope ends the write guard before the sheet opens the same record.
      auto props = sill(id, KyDbOpenMode::eForWrite);
      for (std::size_t i = 0; i < std::size(cases); ++i)
        ASSERT_EQ(cases[i].setLength(*props, 11.0 * double(i + 1)), Kymo::eOk);
    }
    // The sheet is made here and not through drive(), because its page is still examined after OK.
    QorUiPsDispProps sheet(nullptr, {id});
    const int box = cases[typedInto].box;
    // A negative length is typed on purpose: the sill boxes take it, unlike the bar depth of the
    // block dialog.
    runSheet(sheet, kAuditSillTab, [box](KyWinScript& s) { s.set(box, "-7"); });
    EXPECT_TRUE(failures.empty()) << firstFailure();
    const AuditSillPage* page = pageOf<AuditSillPage>(sheet);
    ASSERT_NE(page, nullptr);
    const auto props = sill(id);
    // With the second box typed into, the record has to end as 11, -7, 33 and 44. The untouched
    // boxes are checked twice, for what they showed and for what OK wrote.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const double loaded = 11.0 * double(i + 1);
      if (i == typedInto) {
        EXPECT_EQ(cases[i].length(*props), -7.0) << cases[i].name << " takes what was typed";
      } else {
        EXPECT_EQ(page->box(cases[i].box).value(), loaded) << cases[i].name << " shows its length";
        EXPECT_EQ(cases[i].length(*props), loaded) << cases[i].name << " stays";
      }
    }
  }
}

TEST_F(QorOpeningDisplayPagesAuditTest, OkWithoutTouchingTheSillSwitchGivesEveryRecordTheFirstOnes)
{
  // The page shows the first record's switch and OK writes it to every record. So "off, then on"
  // ends with both off, and "on, then off" with both on.
  const struct {
    const char* name;
    std::vector<bool> stored;
    bool written;
  } cases[] = {
      {"one record, off", {false}, false},
      {"one record, on", {true}, true},
      {"off, then on", {false, true}, false},
      {"on, then off", {true, false}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    KyDbObjectIdArray ids;
    for (const bool on : c.stored) {
      ids.push_back(addRepProps<QorDbDispRepWindowPlan>());
      ASSERT_EQ(sill(ids.back(), KyDbOpenMode::eForWrite)->setSillSwitch(on), Kymo::eOk);
    }
    // The steps are empty: the tab is opened, so that the page exists, and OK follows at once.
    drive(ids, kAuditSillTab, [](KyWinScript&) {});
    EXPECT_TRUE(failures.empty()) << firstFailure();
    for (const KyDbObjectId id : ids)
      EXPECT_EQ(sill(id)->sillSwitch(), c.written);
  }
}

} // namespace

namespace {

/// A muntins block of the dialog's kind, with the fields the case starts from.
struct MuntinsDialogStart {
  // The cases fill these by position: {true, 0, 3} is a door in mode 0 with pattern 3, and {false,
  // 0, 0, 5} a window with windowPattern 5. New fields belong at the end, or those lists change
  // their meaning.
  bool door = false;
  int mode = 0;
  int pattern = 0;
  int windowPattern = 0;
};

QorMuntinsBlock startingMuntins(const MuntinsDialogStart& start)
{
  QorMuntinsBlock block;
  block.name = "Bars";
  block.blockMode = start.mode;
  block.pattern = start.pattern;
  block.windowPattern = start.windowPattern;
  // Comes after the pattern has been set. The result serves both as the record stored and as the
  // base of the expected one, so both sides start from the same block.
  if (start.door)
    block.normaliseDoorPattern();
  return block;
}

} // namespace

TEST_F(QorOpeningDisplayPagesAuditTest, EachFurtherValueOfTheMuntinsDialogIsKeptInItsOwnField)
{
  using Step = std::function<void(KyWinScript&)>;
  using Change = void (*)(QorMuntinsBlock&);
  // Each row gives a start, the steps in the dialog and the change they should make to the block.
  // The inner bars row types 4.7 and expects 4, so a count drops its fraction and is not rounded.
  const struct {
    const char* name;
    MuntinsDialogStart start;
    Step steps;
    Change expected;
  } cases[] = {
      {"a window's rows in mode 2",
       {false, 2},
       [](KyWinScript& s) { s.set(AuditMuntinsDialog::kCount4Box, "3"); },
       [](QorMuntinsBlock& b) { b.count4 = 3; }},
      {"a door's inner bars in pattern 3",
       {true, 0, 3},
       [](KyWinScript& s) { s.set(AuditMuntinsDialog::kCount3Box, "4.7"); },
       [](QorMuntinsBlock& b) { b.count3 = 4; }},
      {"a door's spacing in pattern 3",
       {true, 0, 3},
       [](KyWinScript& s) { s.set(AuditMuntinsDialog::kDistance3Box, "150"); },
       [](QorMuntinsBlock& b) { b.distance3 = 150; }},
      {"a door's spacing option in pattern 3",
       {true, 0, 3},
       [](KyWinScript& s) { s.selectIndex(AuditMuntinsDialog::kOptionCombo, 1); },
       [](QorMuntinsBlock& b) { b.patternOption = 1; }},
      {"a door's kind 3 takes its first variant",
       {true, 0, 2},
       [](KyWinScript& s) { s.selectIndex(AuditMuntinsDialog::kDoorKindCombo, 1); },
       [](QorMuntinsBlock& b) { b.doorPatternKind = 3, b.doorPatternVariant = 0; }},
      {"a door's kind 3 variant 3",
       {true, 0, 2},
       [](KyWinScript& s) {
         // The kind is picked before the variant, and on its own it leaves variant 0, as the row
         // above expects. Places in the lists are not the stored values: the second kind is 3, and
         // the third variant of that kind is 3.
         s.selectIndex(AuditMuntinsDialog::kDoorKindCombo, 1)
             .selectIndex(AuditMuntinsDialog::kDoorVariantCombo, 2);
       },
       [](QorMuntinsBlock& b) { b.doorPatternKind = 3, b.doorPatternVariant = 3; }},
      {"a door's kind 2 variant 2",
       {true, 0, 2},
       [](KyWinScript& s) { s.selectIndex(AuditMuntinsDialog::kDoorVariantCombo, 0); },
       [](QorMuntinsBlock& b) { b.doorPatternVariant = 2; }},
      {"the first switch",
       {},
       [](KyWinScript& s) { s.click(AuditMuntinsDialog::kSwitch1); },
       [](QorMuntinsBlock& b) { b.switch1 = 1; }},
      {"the second switch",
       {},
       [](KyWinScript& s) { s.click(AuditMuntinsDialog::kSwitch2); },
       [](QorMuntinsBlock& b) { b.switch2 = 1; }},
      {"a window's spacings in pattern 5",
       {false, 0, 0, 5},
       [](KyWinScript& s) {
         // Two boxes are filled in one case, with different values, so that a mix-up between
         // distance4 and distance5 would show.
         s.set(AuditMuntinsDialog::kDistance4Box, "300")
             .set(AuditMuntinsDialog::kDistance5Box, "400");
       },
       [](QorMuntinsBlock& b) { b.distance4 = 300, b.distance5 = 400; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const QorMuntinsBlock before = startingMuntins(c.start);
    const KyDbObjectId id = addMuntins({before}, c.start.door);
    const Step steps = c.steps;
    // Capturing by reference is enough here, because drive() calls the steps before it returns.
    drive({id}, kAuditMuntinsTab, [&](KyWinScript& s) {
      s.click(AuditMuntinsPage::kEditButton).dialog(AuditMuntinsDialog::kTemplate);
      steps(s);
      s.click(IDOK);
    });
    EXPECT_TRUE(failures.empty()) << firstFailure();
    // The expected block is the starting one with just the listed change applied. Comparing whole
    // blocks means that a step which disturbs any other field fails too.
    QorMuntinsBlock expected = before;
    c.expected(expected);
    EXPECT_EQ(blockAt(id, 0), expected);
  }
}

TEST_F(QorOpeningDisplayPagesAuditTest, TheMuntinsDialogOffersOnlyTheValuesThePatternAndModeTake)
{
  // Each row names a control that its start should keep out of use, and whether that means greyed
  // or hidden. The two have different wording in the driver's report, so one does not pass for the
  // other.
  const struct {
    const char* name;
    MuntinsDialogStart start;
    int control;
    const char* how;
  } cases[] = {
      {"a window's rows wait for mode 2", {false, 1}, AuditMuntinsDialog::kCount4Box, "disabled"},
      {"a door's inner bars wait for pattern 2 or 3",
       {true, 0, 1},
       AuditMuntinsDialog::kCount3Box,
       "disabled"},
      {"a door's spacing waits for pattern 3",
       {true, 0, 2},
       AuditMuntinsDialog::kDistance3Box,
       "disabled"},
      {"a door's spacing option waits for pattern 3",
       {true, 0, 2},
       AuditMuntinsDialog::kOptionCombo,
       "disabled"},
      {"a door's kind waits for pattern 2 or 3",
       {true, 0, 5},
       AuditMuntinsDialog::kDoorKindCombo,
       "disabled"},
      {"a window's inner bars wait for a shape that takes them",
       {false, 0, 0, 1},
       AuditMuntinsDialog::kCount3Box,
       "disabled"},
      {"a window has no door kind", {}, AuditMuntinsDialog::kDoorVariantCombo, "hidden"},
      {"pattern 5 is spaced, not counted", {true, 0, 5}, AuditMuntinsDialog::kCount1Box, "hidden"},
      {"pattern 1 is counted, not spaced",
       {true, 0, 1},
       AuditMuntinsDialog::kDistance4Box,
       "hidden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const KyDbObjectId id = addMuntins({startingMuntins(c.start)}, c.start.door);
    const int control = c.control;
    // A click on the control is all that is needed for the driver to report its state. The dialog
    // is then cancelled, so nothing is stored.
    drive({id}, kAuditMuntinsTab, [control](KyWinScript& s) {
      s.click(AuditMuntinsPage::kEditButton)
          .dialog(AuditMuntinsDialog::kTemplate)
          .click(control)
          .click(IDCANCEL);
    });
    EXPECT_TRUE(refused(control, c.how)) << firstFailure();
    // One failure and no more: the page, the Edit button and the dialog all have to work for the
    // refusal to count.
    EXPECT_EQ(failures.size(), 1u) << firstFailure();
  }
}

TEST_F(QorOpeningDisplayPagesAuditTest, AWindowsRowsStopAtFour)
{
  // The block starts in mode 2 because the rows box is greyed in mode 1. A 5 is then refused, and
  // after Cancel the whole block has to equal the one stored at the start.
  const QorMuntinsBlock before = startingMuntins({false, 2});
  const KyDbObjectId id = addMuntins({before});
  drive({id}, kAuditMuntinsTab, [](KyWinScript& s) {
    s.click(AuditMuntinsPage::kEditButton)
        .dialog(AuditMuntinsDialog::kTemplate)
        .set(AuditMuntinsDialog::kCount4Box, "5")
        .click(IDOK)
        .answer("ok") // the box's refusal: the dialog stays open
        .click(IDCANCEL);
  });
  EXPECT_TRUE(failures.empty()) << firstFailure();
  EXPECT_EQ(blockAt(id, 0), before);
}

TEST_F(QorOpeningDisplayPagesAuditTest, AWindowStylesOverrideOffersThePatternsItsShapeTakes)
{
  // Each row lists the start of the patterns its shape should offer. The third one is picked,
  // since 0 and 1 open all three lists and would not tell the shapes apart.
  const struct {
    const char* name;
    int shape;
    std::vector<int> offered; // window patterns in mode 0
  } cases[] = {
      // The third item is what the case picks.
      {"a rectangle takes none of the shaped patterns", 0, {0, 1, 5}},
      {"shape 1 takes patterns 2 to 4", 1, {0, 1, 2}},
      {"shape 5 takes pattern 4 alone", 5, {0, 1, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    // The properties are made as an override on the style, because that is how the dialog comes to
    // know a shape. The representation's own properties belong to no style.
    const KyDbObjectId propsId =
        addMuntinsOverride(addWindowStyle(c.shape), addRepProps<QorDbDispRepWindowModel>());
    drive({propsId}, kAuditMuntinsTab, [](KyWinScript& s) {
      s.click(AuditMuntinsPage::kEditButton)
          .dialog(AuditMuntinsDialog::kTemplate)
          .selectIndex(AuditMuntinsDialog::kPatternCombo, 2)
          .click(IDOK);
    });
    EXPECT_TRUE(failures.empty()) << firstFailure();
    // Item 2 gives 5 for shape 0, 2 for shape 1 and 4 for shape 5. A list that ignored the shape
    // would give the same value three times.
    EXPECT_EQ(blockAt(propsId, 0).windowPattern, c.offered[2]);
  }
}

TEST_F(QorOpeningDisplayPagesAuditTest, AChangeOfABlockGoesToTheOtherModelRepresentationsUnasked)
{
  // All three records start without blocks. The second window model should follow each change of
  // the first, and the door model should stay empty throughout.
  const KyDbObjectId edited = addMuntins({});
  const KyDbObjectId other = addMuntins({});
  const KyDbObjectId doorModel = addMuntins({}, true); // another family: left alone
  const auto names = [](KyDbObjectId id) { return namesOf(id); };
  // Copying without a question depends on the page's automatic check being ticked, a setting that
  // is kept from sheet to sheet. The tests that clear it tick it again at their end. No name is
  // typed, so the block gets the dialog's own "Muntins".
  drive({edited}, kAuditMuntinsTab, [](KyWinScript& s) {
    s.click(AuditMuntinsPage::kAddButton).dialog(AuditMuntinsDialog::kTemplate).click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << firstFailure();
  EXPECT_EQ(names(other), std::vector<std::string>{"Muntins"});
  // The edit runs in a sheet of its own, so it starts from what the add stored. Its count1 of 3
  // has to arrive in the copy as well.
  drive({edited}, kAuditMuntinsTab, [](KyWinScript& s) {
    s.click(AuditMuntinsPage::kEditButton)
        .dialog(AuditMuntinsDialog::kTemplate)
        .set(AuditMuntinsDialog::kCount1Box, "3")
        .click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << firstFailure();
  // Stops the test if the copy is missing, because the next check reads the block at index 0.
  ASSERT_EQ(names(other), std::vector<std::string>{"Muntins"});
  EXPECT_EQ(blockAt(other, 0).count1, 3);
  // Remove is the third kind of change to be passed on: the block has to go from both window
  // models.
  drive({edited}, kAuditMuntinsTab,
        [](KyWinScript& s) { s.click(AuditMuntinsPage::kRemoveButton); });
  EXPECT_TRUE(failures.empty()) << firstFailure();
  EXPECT_TRUE(names(edited).empty());
  EXPECT_TRUE(names(other).empty());
  EXPECT_TRUE(names(doorModel).empty());
}

TEST_F(QorOpeningDisplayPagesAuditTest, WithoutApplyingAutomaticallyTheUserIsAskedAndMayGiveUp)
{
  const KyDbObjectId edited = addMuntins({});
  const KyDbObjectId other = addMuntins({});
  // Adds a block with the automatic check cleared, so that closing the block dialog with OK brings
  // up the question, and ends that question with the given button. The check is set to a state,
  // not toggled, so calling this twice is fine.
  const auto addAnswering = [&](int answer) {
    drive({edited}, kAuditMuntinsTab, [answer](KyWinScript& s) {
      s.check(AuditMuntinsPage::kApplyAutomaticallyCheck, false)
          .click(AuditMuntinsPage::kAddButton)
          .dialog(AuditMuntinsDialog::kTemplate)
          .click(IDOK)
          .dialog(QorUiDlgDispCompApplyToOtherDispReps::kTemplate)
          .click(answer);
    });
  };
  addAnswering(IDCANCEL);
  EXPECT_TRUE(failures.empty()) << firstFailure();
  EXPECT_TRUE(namesOf(edited).empty()) << "a question given up gives up the block";
  EXPECT_TRUE(namesOf(other).empty());
  // The same steps again with OK: the block now lands in the edited record and in the other one.
  // One "Muntins" in each also shows that the first, cancelled attempt left nothing behind.
  addAnswering(IDOK); // every representation is ticked at first
  EXPECT_TRUE(failures.empty()) << firstFailure();
  EXPECT_EQ(namesOf(edited), std::vector<std::string>{"Muntins"});
  EXPECT_EQ(namesOf(other), std::vector<std::string>{"Muntins"});
  // The switch was kept for the next sheet: ticked again, no question.
  drive({edited}, kAuditMuntinsTab,
        [](KyWinScript& s) { s.check(AuditMuntinsPage::kApplyAutomaticallyCheck, true); });
  // No question is expected here, so the script holds no step for one. The block removed from the
  // edited record has to disappear from the other as well.
  drive({edited}, kAuditMuntinsTab,
        [](KyWinScript& s) { s.click(AuditMuntinsPage::kRemoveButton); });
  EXPECT_TRUE(failures.empty()) << firstFailure();
  EXPECT_TRUE(namesOf(other).empty());
}

TEST_F(QorOpeningDisplayPagesAuditTest,
       AStylesOrObjectsOverrideCopiesToTheOverridesTheChoiceReaches)
{
  // The question can be skipped, answered as it stands, or answered with its box cleared. The rows
  // show that a change on the style can reach the window's overrides, while a change on the window
  // stays with the window.
  const struct {
    const char* name;
    bool onStyle; // the style's override for the first representation is edited, else the window's
    bool ask;     // the question is answered with OK
    bool sameBox; // its box for the other overrides stays ticked
    std::vector<bool> reached; // style's second, window's first, window's second
  } cases[] = {
      {"a style's, unasked: all of them", true, false, true, {true, true, true}},
      {"a style's, the box cleared: not the window's other",
       true,
       true,
       false,
       {true, true, false}},
      {"a window's: its own other one alone", false, false, true, {false, false, true}},
      {"a window's, asked: no box to clear", false, true, false, {false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    // Two representations, a style and a window of that style give four overrides, one for each
    // pairing of owner and representation. The representations' own properties hold no blocks, so
    // a copy that strayed there would show.
    const KyDbObjectId first = addRepProps<QorDbDispRepWindowModel>();
    const KyDbObjectId second = addRepProps<QorDbDispRepWindowModel>();
    const KyDbObjectId style = addWindowStyle(0);
    auto made = std::make_unique<QorDbWindow>();
    ASSERT_EQ(made->setStyleId(style), Kymo::eOk);
    const KyDbObjectId window = add(std::move(made));
    const KyDbObjectId styleFirst = addMuntinsOverride(style, first);
    const KyDbObjectId styleSecond = addMuntinsOverride(style, second);
    const KyDbObjectId windowFirst = addMuntinsOverride(window, first);
    const KyDbObjectId windowSecond = addMuntinsOverride(window, second);
    const KyDbObjectId edited = c.onStyle ? styleFirst : windowFirst;
    const bool ask = c.ask, sameBox = c.sameBox;
    drive({edited}, kAuditMuntinsTab, [&](KyWinScript& s) {
      // Sets the check in every case, because the setting is carried over from the previous one.
      s.check(AuditMuntinsPage::kApplyAutomaticallyCheck, !ask)
          .click(AuditMuntinsPage::kEditButton)
          .dialog(AuditMuntinsDialog::kTemplate)
          .set(AuditMuntinsDialog::kCount1Box, "4")
          .click(IDOK);
      // Without a question there is no second dialog to answer. The sheet's own OK is still added
      // by runSheet().
      if (!ask)
        return;
      s.dialog(QorUiDlgDispCompApplyToOtherDispReps::kTemplate);
      // Clearing the box is tried for a window's override too, where it is hidden. The driver
      // reports that step and goes on to OK, which is why that case expects exactly one failure.
      if (!sameBox)
        s.check(QorUiDlgDispCompApplyToOtherDispReps::kSameBox, false);
      s.click(IDOK);
    });
    if (ask && !sameBox && !c.onStyle) {
      EXPECT_TRUE(refused(QorUiDlgDispCompApplyToOtherDispReps::kSameBox, "hidden"))
          << "an object's override is asked without the box";
      EXPECT_EQ(failures.size(), 1u) << firstFailure();
    } else {
      EXPECT_TRUE(failures.empty()) << firstFailure();
    }
    EXPECT_EQ(blockAt(edited, 0).count1, 4);
    // The middle entry is the other owner's override for the first representation: the window's
    // when the style is edited, the style's when the window is edited. In the window rows its
    // false shows that the style was left alone.
    const KyDbObjectId others[] = {styleSecond, c.onStyle ? windowFirst : styleFirst, windowSecond};
    const std::vector<bool> expected = {c.reached[0], c.reached[1], c.reached[2]};
    std::vector<bool> reached;
    // The overrides start with a count1 of 1, so a 4 can only have come from the edited block.
    for (KyDbObjectId other : others)
      reached.push_back(blockAt(other, 0).count1 == 4);
    EXPECT_EQ(reached, expected);
    EXPECT_TRUE(namesOf(first).empty()) << "no representation's own reached";
    EXPECT_TRUE(namesOf(second).empty());
  }
  // The next sheet copies unasked again.
  drive({addMuntins({})}, kAuditMuntinsTab,
        [](KyWinScript& s) { s.check(AuditMuntinsPage::kApplyAutomaticallyCheck, true); });
}

TEST_F(QorOpeningDisplayPagesAuditTest, TheSpinArrowsStepTheirCountWithinItsStops)
{
  using Change = void (*)(QorMuntinsBlock&);
  // Each row presses one arrow pair a number of times and names the change that should remain. An
  // empty change means that the presses ran into a stop or cancelled each other out.
  const struct {
    const char* name;
    MuntinsDialogStart start;
    int spin;
    int ups, downs;
    Change expected;
  } cases[] = {
      {"upright bars up two",
       {},
       AuditMuntinsDialog::kCountSpins[0],
       2,
       0,
       [](QorMuntinsBlock& b) { b.count1 = 3; }},
      {"level bars up one",
       {},
       AuditMuntinsDialog::kCountSpins[1],
       1,
       0,
       [](QorMuntinsBlock& b) { b.count2 = 2; }},
      {"level bars stop at one",
       {},
       AuditMuntinsDialog::kCountSpins[1],
       0,
       2,
       [](QorMuntinsBlock&) {}},
      {"inner bars of a door's pattern 2 up and back, stopping at none",
       {true, 0, 2},
       AuditMuntinsDialog::kCountSpins[2],
       1,
       3,
       [](QorMuntinsBlock&) {}},
      {"inner bars of a door's pattern 2 up one",
       {true, 0, 2},
       AuditMuntinsDialog::kCountSpins[2],
       1,
       0,
       [](QorMuntinsBlock& b) { b.count3 = 1; }},
      {"a window's rows stop at four",
       {false, 2},
       AuditMuntinsDialog::kCountSpins[3],
       5,
       0,
       [](QorMuntinsBlock& b) { b.count4 = 4; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const QorMuntinsBlock before = startingMuntins(c.start);
    const KyDbObjectId id = addMuntins({before}, c.start.door);
    const int spin = c.spin, ups = c.ups, downs = c.downs;
    drive({id}, kAuditMuntinsTab, [&](KyWinScript& s) {
      s.click(AuditMuntinsPage::kEditButton).dialog(AuditMuntinsDialog::kTemplate);
      // The point near the top of the control hits the up arrow, and the lower point further down
      // hits the down arrow. All the ups come before the downs: one up and three downs take the
      // inner bars from 0 to 1, back to 0, and then hold them there.
      for (int i = 0; i < ups; ++i)
        s.mouse(spin, 4, 2);
      for (int i = 0; i < downs; ++i)
        s.mouse(spin, 4, 15);
      s.click(IDOK);
    });
    EXPECT_TRUE(failures.empty()) << firstFailure();
    // Level bars start at 1, so two downs must leave the block as it was, and five ups on a
    // window's rows must end at 4. The other fields are compared too, so an arrow tied to the
    // wrong count fails.
    QorMuntinsBlock expected = before;
    c.expected(expected);
    EXPECT_EQ(blockAt(id, 0), expected);
  }
}
