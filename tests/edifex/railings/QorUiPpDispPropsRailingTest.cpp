// QorUiPpDispPropsRailingTest.cpp - the railing display pages and the
// custom block and profile dialogs as a user drives them on the
// display-properties sheet: which buttons the list allows, a record edited
// and removed at once, the options written on OK, and the rules among the
// dialogs' switches, components and indices.
#include <string>

#include "KyAfxPropertySheet.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbProfileDef.h"
#include "QorDbRailing.h"
#include "QorGeRing.h"
#include "QorRailingDialogsTest.h"
#include "QorRailingDisplay.h"
#include "QorUiDlgCustomRailing.h"
#include "QorUiDlgGenericSelect.h"
#include "QorUiPpDispPropsRailing.h"
#include "QorUiPsDispProps.h"

namespace {

using ModelPage = QorUiPpDispPropsRailingModelOther;
using PlanPage = QorUiPpDispPropsRailingPlanOther;
using BlockDlg = QorUiDlgCustomRailingBlock;
using ProfileDlg = QorUiDlgCustomRailingProfile;
// Both names the window the steps start in and brings them back to the sheet after a nested dialog
// or message, so it must match the sheet's title exactly.
constexpr const char* kSheetCaption = "Display Properties";
// Control ids of component checks, clicked in the dialogs titled "Custom Block" and "Custom
// Profile". A click toggles: on a record that already serves the main posts, the baluster check
// adds its bit and the main post check would take the main post bit away.
constexpr int kGuardrailCheck = 1379, kMainPostCheck = 1391, kBalusterCheck = 1302;

// The tests share one pattern: put blocks, profiles or display properties in the drawing, queue
// the user's steps, run the sheet or dialog modally, then compare the dump of its controls and
// what was written. The sheet writes to the drawing, so its results are read back from there; a
// dialog run by itself changes a record only once writeToBlock or writeToProfile is called.
class QorUiPpDispPropsRailingTest : public QorRailingDialogsTest {
protected:
  // The block stays empty, since the dialogs need just its name and id. Loops that add a block for
  // each case count up a number in the name, so that no case meets the block of an earlier one.
  KyDbObjectId addBlock(const char* name)
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(drawing()->blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addProfile(const char* name)
  {
    // A triangle 30 wide and 30 high is enough of a shape for a definition. It must be set before
    // setAt, because the definition is moved into the dictionary there and the local pointer is
    // empty afterwards.
    QorGeProfile shape;
    EXPECT_EQ(shape.addRing(
                  std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {30, 0}, {15, 30}})),
              Kymo::eOk);
    auto definition = std::make_unique<QorDbProfileDef>();
    EXPECT_EQ(definition->setProfile(shape, false, {0, 0}), Kymo::eOk);
    QorDictProfileDef profiles(drawing());
    EXPECT_TRUE(profiles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(profiles.setAt(name, std::move(definition), &id), Kymo::eOk);
    return id;
  }
  /// Model display properties with a custom block for the main posts of
  /// each block given.
  KyDbObjectId addModelProps(std::initializer_list<KyDbObjectId> blocks)
  {
    auto props = std::make_unique<QorDbDispPropsRailingModel>();
    // The component counts up with each block, so no two records serve the same one. Given two
    // blocks, record 0 gets kQorRailingMainPost and record 1 the component numbered one higher; an
    // empty list makes properties without a record.
    int component = kQorRailingMainPost;
    for (KyDbObjectId block : blocks)
      EXPECT_EQ(props->addCustomBlock(component++, block), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(drawing()->addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  // The guard returned lives until the end of the statement that calls this, so the properties are
  // closed again before a test opens the next sheet on them. Keep no reference from it beyond that
  // statement; copy the record instead.
  KyDbOpenGuard<QorDbDispPropsRailingModel> model(KyDbObjectId id) const
  {
    return KyDbOpenGuard<QorDbDispPropsRailingModel>(id, KyDbOpenMode::eForRead);
  }
  /// Plan display properties with a custom profile for the balusters.
  KyDbObjectId addPlanProps(KyDbObjectId profile)
  {
    // The one record serves the balusters from the start, so a click on the baluster check in its
    // dialog takes them off again.
    auto props = std::make_unique<QorDbDispPropsRailingPlan>();
    EXPECT_EQ(props->addCustomProfile(kQorRailingBaluster, profile), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(drawing()->addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  /// The sheet on the page's tab: the steps, a dump, then OK; what it showed.
  template <class Steps> std::string onPage(KyDbObjectId props, Steps steps)
  {
    // DoModal returns only once the sheet closes, so the whole course of events is queued
    // beforehand: the tab, the caller's steps, the dump and the closing OK. The driver plays them
    // while the sheet runs.
    QorUiPsDispProps sheet(nullptr, {props});
    KyWinScript script;
    script.window(kSheetCaption).select(AFX_IDC_TAB_CONTROL, "Other");
    steps(script);
    // The script and these direct calls feed the same queue, in the order they are made. Naming
    // the sheet again makes the dump and the OK go to it even when the steps ended elsewhere.
    KyWinDriver::instance().queue({"window", kSheetCaption});
    // The dump has to come before OK, while the controls still exist. What a test finds in it is
    // therefore the state after the steps but before the sheet wrote its options.
    KyWinDriver::instance().queue({"dump"});
    KyWinDriver::instance().queue({"click", std::to_string(IDOK)});
    // The dump goes to standard output, so the capture must span DoModal.
    testing::internal::CaptureStdout();
    EXPECT_EQ(sheet.DoModal(), IDOK);
    return testing::internal::GetCapturedStdout();
  }
  /// A dialog run with the steps, dumped before its last click.
  template <class Dialog, class Steps>
  std::pair<INT_PTR, std::string> runDialog(Dialog& dialog, const char* caption, Steps steps,
                                            int last = IDOK)
  {
    // Unlike the sheet helper, this does not name the window again after the steps. Steps that
    // open another dialog must end with window(caption), or the dump and the last click would miss
    // this one. The dialog object outlives its window, so the caller can still ask it for values
    // or have it write its record.
    KyWinScript script;
    script.window(caption);
    steps(script);
    KyWinDriver::instance().queue({"dump"});
    KyWinDriver::instance().queue({"click", std::to_string(last)});
    testing::internal::CaptureStdout();
    const INT_PTR result = dialog.DoModal();
    return {result, testing::internal::GetCapturedStdout()};
  }
  /// What the block dialog and the profile dialog, each closed at once with
  /// OK, write of the record drawing the block, respectively the profile.
  std::pair<QorRailingCustomBlock, QorRailingCustomProfile>
  writtenUnchanged(QorRailingCustomRecord record, KyDbObjectId block, KyDbObjectId profileDef)
  {
    // Both results start as blank records rather than copies of the input, so a value found in
    // them later was put there by the dialog. The record itself is taken by value; the caller's
    // stays without the block and the profile.
    std::pair<QorRailingCustomBlock, QorRailingCustomProfile> written;
    record.setBlockId(block);
    BlockDlg dialog(nullptr, record);
    EXPECT_EQ(runDialog(dialog, "Custom Block", [](KyWinScript&) {}).first, IDOK);
    dialog.writeToBlock(written.first);
    record.setProfileDefId(profileDef);
    ProfileDlg profile(nullptr, record);
    EXPECT_EQ(runDialog(profile, "Custom Profile", [](KyWinScript&) {}).first, IDOK);
    profile.writeToProfile(written.second);
    return written;
  }
};

TEST_F(QorUiPpDispPropsRailingTest, TheListsButtonsFollowItsRecordsAndTheDisablingBox)
{
  // The names bind by position, so they hold only as long as the members of kControls keep this
  // order: list, add, edit, remove, disabling box.
  const auto [list, add, edit, remove, disabling] = ModelPage::kControls;
  // The column editOn stands for Remove as well, since both buttons need a selected record. The
  // box that disables custom blocks overrides the rest: with a block present and the box clicked,
  // even the list goes off.
  const struct {
    const char* name;
    bool withBlock, disable;
    bool listOn, addOn, editOn;
  } cases[] = {
      {"one block opens selected", true, false, true, true, true},
      {"none: only Add and the list", false, false, true, true, false},
      {"disabled: nothing", true, true, false, false, false},
  };
  int made = 0;
  for (const auto& c : cases) {
    const std::string name = "POST" + std::to_string(made++);
    const KyDbObjectId props =
        c.withBlock ? addModelProps({addBlock(name.c_str())}) : addModelProps({});
    const std::string shown = onPage(props, [&](KyWinScript& s) {
      if (c.disable)
        s.click(disabling);
    });
    // No step selects an item, so Edit being on in the first case shows that the page opens with
    // its first record selected.
    EXPECT_EQ(!disabled(shown, list), c.listOn) << c.name << "\n" << lineOf(shown, list);
    EXPECT_EQ(!disabled(shown, add), c.addOn) << c.name;
    EXPECT_EQ(!disabled(shown, edit), c.editOn) << c.name;
    EXPECT_EQ(!disabled(shown, remove), c.editOn) << c.name;
    // The control states come from before OK, this flag from after it: the click greys the
    // controls at once, and OK stores the choice.
    EXPECT_EQ(model(props)->customBlocksDisabled(), c.disable) << c.name;
  }
}

TEST_F(QorUiPpDispPropsRailingTest, RemovingTheOnlyRecordEmptiesTheListAndDisablesEditAndRemove)
{
  const KyDbObjectId props = addModelProps({addBlock("POST")});
  // The dump precedes OK, so the greyed buttons asserted below are the page's answer to the click
  // itself and not to the sheet being closed and opened again.
  const std::string shown =
      onPage(props, [](KyWinScript& s) { s.click(ModelPage::kControls.remove); });
  EXPECT_TRUE(disabled(shown, ModelPage::kControls.edit)) << shown;
  EXPECT_TRUE(disabled(shown, ModelPage::kControls.remove)) << shown;
  EXPECT_EQ(model(props)->customBlockCount(), 0);
}

TEST_F(QorUiPpDispPropsRailingTest, TheOptionBoxesWriteTheirOppositeOnOk)
{
  const KyDbObjectId props = addModelProps({});
  // Fresh properties have both options on. One click on the second box turns that option off, and
  // the third, not touched, must stay on.
  onPage(props, [](KyWinScript& s) { s.click(ModelPage::kSecondOption); });
  EXPECT_FALSE(model(props)->secondOption());
  EXPECT_TRUE(model(props)->thirdOption());
  // The sheet opens anew on the stored values, so the same click now turns the second option back
  // on, while the third goes off for the first time. A page that opened with fixed defaults
  // instead of the stored state would fail here.
  onPage(props,
         [](KyWinScript& s) { s.click(ModelPage::kSecondOption).click(ModelPage::kThirdOption); });
  EXPECT_TRUE(model(props)->secondOption());
  EXPECT_FALSE(model(props)->thirdOption());
}

TEST_F(QorUiPpDispPropsRailingTest, AddingARecordKeepsItAtOnceAndSelectsItUnlessCancelled)
{
  // The last click ends the Custom Block dialog only; the sheet is closed with OK in both cases.
  // The cancelled case thus shows that OK on the sheet does not bring the dropped record back.
  const struct {
    const char* name;
    int lastClick;
    int kept;
  } cases[] = {
      {"OK adds the chosen block, selected", IDOK, 1},
      {"Cancel adds nothing", IDCANCEL, 0},
  };
  int made = 0;
  for (const auto& c : cases) {
    const std::string name = "POST" + std::to_string(made++);
    const KyDbObjectId block = addBlock(name.c_str());
    const KyDbObjectId props = addModelProps({});
    const std::string shown = onPage(props, [&](KyWinScript& s) {
      // Three windows are involved: Add opens the block dialog, its button opens the list to
      // choose from, and each return to an earlier window has to be named before the next click.
      s.click(ModelPage::kControls.add)
          .window("Custom Block")
          .click(BlockDlg::kChooseBlock)
          .dialog(QorUiDlgGenericSelect::kTemplate)
          .select(QorUiDlgGenericSelect::kList, name)
          .click(IDOK)
          .window("Custom Block")
          .click(kBalusterCheck)
          .click(c.lastClick)
          .window(kSheetCaption);
    });
    // A wrong count must end the test here, since record 0 is read below on the strength of it.
    ASSERT_EQ(model(props)->customBlockCount(), c.kept) << c.name;
    EXPECT_EQ(!disabled(shown, ModelPage::kControls.edit), c.kept == 1) << c.name << "\n" << shown;
    EXPECT_EQ(!disabled(shown, ModelPage::kControls.remove), c.kept == 1) << c.name;
    if (c.kept == 1) {
      EXPECT_EQ(model(props)->customBlockAt(0).blockId(), block) << c.name;
      EXPECT_NE(shown.find("item 0 \"" + name + "\" selected"), std::string::npos) << c.name << "\n"
                                                                                   << shown;
    }
  }
}

TEST_F(QorUiPpDispPropsRailingTest, ThePlanPageListsItsProfilesAndWritesItsDisablingBoxOnOk)
{
  const auto [list, add, edit, remove, disabling] = PlanPage::kControls;
  const struct {
    const char* name;
    bool disable;
  } cases[] = {
      {"left on: the profile selected", false},
      {"disabled: nothing to use", true},
  };
  int made = 0;
  for (const auto& c : cases) {
    const std::string name = "Spike" + std::to_string(made++);
    const KyDbObjectId props = addPlanProps(addProfile(name.c_str()));
    const std::string shown = onPage(props, [&](KyWinScript& s) {
      if (c.disable)
        s.click(disabling);
    });
    EXPECT_NE(shown.find("item 0 \"" + name + "\" selected"), std::string::npos) << c.name << "\n"
                                                                                 << shown;
    // Unlike the model page's cases, every case here has a record selected, so the four controls
    // go on and off together and one flag describes them all.
    for (int id : {list, add, edit, remove})
      EXPECT_EQ(disabled(shown, id), c.disable) << c.name << "\n" << lineOf(shown, id);
    KyDbOpenGuard<QorDbDispPropsRailingPlan> plan(props, KyDbOpenMode::eForRead);
    EXPECT_EQ(plan->customProfilesDisabled(), c.disable) << c.name;
  }
}

TEST_F(QorUiPpDispPropsRailingTest, ThePlanPagesEditKeepsItsProfileAndRemoveTakesItOut)
{
  const KyDbObjectId profile = addProfile("Spike");
  const KyDbObjectId edited = addPlanProps(profile);
  // The click changes which components the record serves, but the checks below look at something
  // else: that the edit keeps one record and the profile it draws.
  onPage(edited, [](KyWinScript& s) {
    s.click(PlanPage::kControls.edit)
        .window("Custom Profile")
        .click(kBalusterCheck)
        .click(IDOK)
        .window(kSheetCaption);
  });
  {
    // The braces close the properties again before the next sheet runs, and free the name for the
    // second guard.
    KyDbOpenGuard<QorDbDispPropsRailingPlan> plan(edited, KyDbOpenMode::eForRead);
    ASSERT_EQ(plan->customProfileCount(), 1);
    EXPECT_EQ(plan->customProfileAt(0).profileDefId(), profile);
  }
  // Removal gets properties and a profile of its own, so that its result does not hang on the edit
  // above.
  const KyDbObjectId removed = addPlanProps(addProfile("Knob"));
  onPage(removed, [](KyWinScript& s) { s.click(PlanPage::kControls.remove); });
  KyDbOpenGuard<QorDbDispPropsRailingPlan> plan(removed, KyDbOpenMode::eForRead);
  EXPECT_EQ(plan->customProfileCount(), 0);
}

TEST_F(QorUiPpDispPropsRailingTest, ARecordEditedInItsDialogIsKeptByTheDisplayProperties)
{
  const KyDbObjectId block = addBlock("POST");
  const KyDbObjectId props = addModelProps({block});
  onPage(props, [](KyWinScript& s) {
    s.click(ModelPage::kControls.edit)
        .window("Custom Block")
        .click(kBalusterCheck)
        .click(IDOK)
        .window(kSheetCaption);
  });
  ASSERT_EQ(model(props)->customBlockCount(), 1);
  const QorRailingCustomBlock kept = model(props)->customBlockAt(0);
  EXPECT_EQ(kept.blockId(), block);
  // The main post bit was there from addModelProps and the click added the baluster bit: posts of
  // different kinds may share one record.
  EXPECT_EQ(kept.componentSet, QorDbRailing::kMainPostBit | QorDbRailing::kBalusterBit);
}

TEST_F(QorUiPpDispPropsRailingTest, ARefusedEditIsSaidAndLeavesTheRecordAsItWas)
{
  const KyDbObjectId mainPost = addBlock("MAIN"), subPost = addBlock("SUB");
  const KyDbObjectId props = addModelProps({mainPost, subPost});
  // A copy taken before the sheet runs; the refused edit is measured against it.
  const QorRailingCustomBlock before = model(props)->customBlockAt(1);
  // The second record takes the main posts too, which the first serves.
  const std::string shown = onPage(props, [](KyWinScript& s) {
    // Items are counted from 0, so "#1" is the second record, the one customBlockAt(1) reads. The
    // answer closes the message, and the steps go straight back to the sheet, because the dialog
    // itself has already ended with its OK; a refused index, by contrast, leaves the dialog open.
    s.select(ModelPage::kControls.list, "#1")
        .click(ModelPage::kControls.edit)
        .window("Custom Block")
        .click(kMainPostCheck)
        .click(IDOK)
        .answer("ok")
        .window(kSheetCaption);
  });
  EXPECT_NE(shown.find("another record already serves"), std::string::npos) << shown;
  ASSERT_EQ(model(props)->customBlockCount(), 2);
  const QorRailingCustomBlock after = model(props)->customBlockAt(1);
  EXPECT_EQ(after.componentSet, before.componentSet);
  EXPECT_EQ(after.blockId(), subPost);
}

TEST_F(QorUiPpDispPropsRailingTest, ARailChosenLeavesOutThePostsAndTheReverse)
{
  QorRailingCustomBlock record;
  record.setBlockId(addBlock("POST"));
  {
    BlockDlg dialog(nullptr, record);
    const auto [result, shown] =
        runDialog(dialog, "Custom Block", [](KyWinScript& s) { s.click(kGuardrailCheck); });
    ASSERT_EQ(result, IDOK);
    // The cast gives the braced list a single element type, which the loop needs to deduce it.
    for (int id : {kMainPostCheck, kBalusterCheck, int(BlockDlg::kAngle)})
      EXPECT_TRUE(disabled(shown, id)) << lineOf(shown, id);
  }
  // A second dialog on the same record: nothing was written back from the first, so the guardrail
  // picked there is not on here and the balusters can be chosen.
  BlockDlg dialog(nullptr, record);
  const auto [result, shown] =
      runDialog(dialog, "Custom Block", [](KyWinScript& s) { s.click(kBalusterCheck); });
  ASSERT_EQ(result, IDOK);
  EXPECT_TRUE(disabled(shown, kGuardrailCheck)) << shown;
  dialog.writeToBlock(record);
  // The set holds bits and the component a number; with one component checked, both must name the
  // same one.
  EXPECT_EQ(record.componentSet, QorDbRailing::kBalusterBit);
  EXPECT_EQ(record.component, kQorRailingBaluster);
}

TEST_F(QorUiPpDispPropsRailingTest, TheEighthSwitchKeepsOneOfTheFirstFourOnInTheBlockDialog)
{
  QorRailingCustomBlock record;
  record.setBlockId(addBlock("POST"));
  BlockDlg dialog(nullptr, record);
  const auto [result, shown] = runDialog(dialog, "Custom Block", [](KyWinScript& s) {
    s.click(BlockDlg::switchControl(1)).click(BlockDlg::switchControl(8));
  });
  ASSERT_EQ(result, IDOK);
  // Switch 1 on, then 8: 1 stays the one on.
  EXPECT_EQ(dialog.switchValue(1), 1);
  // Switch 3 is the one turned on when none of the first four is. It staying off shows that switch
  // 1 already met the rule.
  EXPECT_EQ(dialog.switchValue(3), 0);
  // A record with switch 8 alone: the next click turns 3 on.
  record.setSwitch(8, true);
  // The rule acts on a click, not on opening, so an unrelated switch is clicked to set it off.
  BlockDlg alone(nullptr, record);
  runDialog(alone, "Custom Block", [](KyWinScript& s) { s.click(BlockDlg::switchControl(12)); });
  EXPECT_EQ(alone.switchValue(3), 1);
  // This is still the dump of the first dialog, where switches 1 and 8 are on.
  EXPECT_TRUE(disabled(shown, BlockDlg::switchControl(2))) << shown;
}

// Of a block on posts, switch 4 on leaves switch 1 off limits and switch 2 free.
TEST_F(QorUiPpDispPropsRailingTest, TheFourthSwitchOnPostsDisablesTheFirstOnly)
{
  QorRailingCustomBlock record;
  record.setBlockId(addBlock("POST"));
  BlockDlg dialog(nullptr, record);
  const auto [result, shown] = runDialog(
      dialog, "Custom Block", [](KyWinScript& s) { s.click(BlockDlg::switchControl(4)); });
  ASSERT_EQ(result, IDOK) << shown;
  EXPECT_EQ(dialog.switchValue(4), 1) << shown;
  EXPECT_TRUE(disabled(shown, BlockDlg::switchControl(1))) << shown;
  // Switch 2 is off limits when switch 1 is on, as the test before shows, but not when switch 4
  // is.
  EXPECT_FALSE(disabled(shown, BlockDlg::switchControl(2))) << shown;
}

TEST_F(QorUiPpDispPropsRailingTest, IndicesAreShownFromOneAndWrittenRounded)
{
  QorRailingCustomBlock record;
  record.setBlockId(addBlock("POST"));
  record.occurrence = 3;
  // Records count indices from 0 and the boxes from 1: the last index 5 is shown as 6 and comes
  // back as 5.
  record.firstIndex = 0;
  record.lastIndex = 5;
  record.xCode = 5; // not one of the list
  BlockDlg dialog(nullptr, record);
  const auto [result, shown] = runDialog(dialog, "Custom Block", [](KyWinScript& s) {
    // Tab leaves the box, so the dialog takes the entry in before the dump. 2.5 rounds up to 3,
    // stored as 2; cutting off the fraction would give 2, stored as 1.
    s.set(BlockDlg::kFirstIndex, "2.5").key("Tab");
  });
  ASSERT_EQ(result, IDOK) << shown;
  EXPECT_NE(lineOf(shown, BlockDlg::kLastIndex).find("\"6\""), std::string::npos) << shown;
  dialog.writeToBlock(record);
  EXPECT_EQ(record.firstIndex, 2);
  EXPECT_EQ(record.lastIndex, 5);
  // A code without an item in the list cannot be shown, and what is written then is 0 rather than
  // the 5 that was read.
  EXPECT_EQ(record.xCode, 0);
}

TEST_F(QorUiPpDispPropsRailingTest, AFirstIndexPastTheLastIsRefused)
{
  QorRailingCustomBlock record;
  record.setBlockId(addBlock("POST"));
  record.occurrence = 3;
  // Shown as 2, so the 3 typed below lies past it.
  record.lastIndex = 1;
  BlockDlg dialog(nullptr, record);
  KyWinScript script;
  // Without a Tab the entry is first judged at OK. The message is answered, the dialog is still
  // open, and Cancel ends it; had OK been accepted, DoModal would return IDOK instead.
  script.window("Custom Block").set(BlockDlg::kFirstIndex, "3").click(IDOK).answer("ok");
  script.click(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(QorUiPpDispPropsRailingTest, EachAlignmentCodeIsShownByItsItemAndWrittenBack)
{
  // An item's place in its list is not its code. The second item for x has code 2, so a dialog
  // that wrote places, counted from 0, would turn 2 into 1.
  const struct {
    const char* name;
    int x, y, z;
  } cases[] = {
      {"first items", 0, 3, 7},
      {"second items", 2, 2, 6},
      {"third items", 1, 4, 5},
  };
  const KyDbObjectId block = addBlock("POST");
  const KyDbObjectId profileDef = addProfile("Spike");
  for (const auto& c : cases) {
    QorRailingCustomRecord record;
    record.xCode = c.x;
    record.yCode = c.y;
    record.zCode = c.z;
    const auto [written, plan] = writtenUnchanged(record, block, profileDef);
    EXPECT_EQ(written.xCode, c.x) << c.name;
    EXPECT_EQ(written.yCode, c.y) << c.name;
    EXPECT_EQ(written.zCode, c.z) << c.name;
    // The profile dialog has the first two.
    EXPECT_EQ(plan.xCode, c.x) << c.name;
    EXPECT_EQ(plan.yCode, c.y) << c.name;
  }
}

TEST_F(QorUiPpDispPropsRailingTest, ThePlacementIsWrittenBackAsItWasRead)
{
  // An occurrence the dialog has no item for falls back to 0, here 7, while offset and angle of
  // the same record still pass through unchanged.
  const struct {
    const char* name;
    int occurrence, writtenOccurrence;
    KyGeVector3d offset;
    double angle;
  } cases[] = {
      {"mode 2, offset and angle", 2, 2, {10, 20, 30}, 0.5},
      {"mode past the last: mode 0", 7, 0, {-5, 0, 2.5}, 1.25},
  };
  const KyDbObjectId block = addBlock("POST");
  const KyDbObjectId profileDef = addProfile("Spike");
  for (const auto& c : cases) {
    QorRailingCustomRecord record;
    record.occurrence = c.occurrence;
    record.offset = c.offset;
    record.angle = c.angle;
    const auto [written, plan] = writtenUnchanged(record, block, profileDef);
    EXPECT_EQ(written.occurrence, c.writtenOccurrence) << c.name;
    EXPECT_EQ(written.offset, c.offset) << c.name;
    EXPECT_DOUBLE_EQ(written.angle, c.angle) << c.name;
    // A profile keeps the offset across and up only.
    EXPECT_EQ(plan.occurrence, c.writtenOccurrence) << c.name;
    // The blank record starts the third coordinate, and the dialog brings no value for it: an
    // offset of (10, 20, 30) comes back as (10, 20, 0).
    EXPECT_EQ(plan.offset, KyGeVector3d(c.offset.x, c.offset.y, 0)) << c.name;
    EXPECT_DOUBLE_EQ(plan.angle, c.angle) << c.name;
  }
}

TEST_F(QorUiPpDispPropsRailingTest, AnEnteredIndexBoundsTheOtherIndex)
{
  const struct {
    const char* name;
    int enteredFirst;
    const char* entered;
    int otherBox;
    const char* refused;
  } cases[] = {
      {"first 3 entered: last 2 refused", BlockDlg::kFirstIndex, "3", BlockDlg::kLastIndex, "2"},
      {"last 2 entered: first 3 refused", BlockDlg::kLastIndex, "2", BlockDlg::kFirstIndex, "3"},
  };
  const KyDbObjectId block = addBlock("POST");
  for (const auto& c : cases) {
    QorRailingCustomBlock record;
    record.setBlockId(block);
    record.occurrence = 3;
    // Shown as 6, which leaves room for a first index of 3: in the first case the entry alone is
    // valid, and only the 2 typed for the last index afterwards breaks the order.
    record.lastIndex = 5;
    BlockDlg dialog(nullptr, record);
    KyWinScript script;
    // Tab makes the first entry count before the other box is filled, so the second value is held
    // against the new bound and not the one the record came with.
    script.window("Custom Block").set(c.enteredFirst, c.entered).key("Tab");
    script.set(c.otherBox, c.refused).click(IDOK).answer("ok");
    script.click(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.name;
  }
}

TEST_F(QorUiPpDispPropsRailingTest, TheProfileDialogShowsNoneUntilAProfileIsChosen)
{
  const KyDbObjectId spike = addProfile("Spike");
  QorRailingCustomProfile record;
  ProfileDlg dialog(nullptr, record);
  const auto [result, shown] = runDialog(dialog, "Custom Profile", [](KyWinScript& s) {
    // This extra dump is taken before a profile is chosen, so the output holds two: "*NONE*" comes
    // from this one and the chosen name from the one before the closing OK.
    KyWinDriver::instance().queue({"dump"});
    s.click(ProfileDlg::kChooseProfile).select(2370, "Spike").click(IDOK).window("Custom Profile");
  });
  ASSERT_EQ(result, IDOK) << shown;
  // The space after the number keeps a longer id that begins with the same digits from matching.
  EXPECT_NE(shown.find("id=6945 "), std::string::npos);
  EXPECT_NE(shown.find("\"*NONE*\""), std::string::npos) << shown;
  EXPECT_NE(lineOf(shown, ProfileDlg::kGraphicsName).find("\"Spike\""), std::string::npos) << shown;
  dialog.writeToProfile(record);
  EXPECT_EQ(record.profileDefId(), spike);
}

} // namespace
