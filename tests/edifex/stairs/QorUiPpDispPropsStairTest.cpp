// QorUiPpDispPropsStairTest.cpp - the riser numbering and other settings
// pages of the stair plan display properties, driven as the user drives them
// on the display-property sheet: the attachment entries, the offset written
// whole, several objects and their varying boxes, the switches that lock, and
// what the pages wrote kept in a saved drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "KyAfxPropertySheet.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"
#include "QorGeSegment2d.h"
#include "QorStairDispProps.h"
#include "QorUiPpDispPropsStairPlanOther.h"
#include "QorUiPpDispPropsStairRiserNumbering.h"
#include "QorUiPs.h"
#include "QorUiPsDispProps.h"

namespace {

// The scripts address the sheet and its tabs by these visible texts, while the controls on a page
// are addressed by the number the page class gives them.
constexpr const char* kStairSheetCaption = "Display Properties";
constexpr const char* kRiserNumberingTab = "Riser Numbering";
constexpr const char* kStairPlanOtherTab = "Other";
using RiserPage = QorUiPpDispPropsStairRiserNumbering;
using PlanOtherPage = QorUiPpDispPropsStairPlanOther;

// Drives the real sheet through scripted window steps and then reads the stored objects back. A
// step the driver can't carry out is collected in failures instead of failing the test at once,
// because several tests expect exactly that from a locked control. A test that expects no such
// step has to check the list itself; editOnPage does it for its callers.
class QorUiPpDispPropsStairTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // The handler captures this fixture while the driver is a shared instance that outlives it, so
    // TearDown resets the driver before the fixture goes away. It is installed after the reset
    // above so that the reset can't undo it.
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  // Adds one display property object with the numbering values given. The defaults are attachment
  // 5, no offset and 1 as the first number, so a test names just what it is about. EXPECT is used
  // because a function that returns a value can't use ASSERT.
  KyDbObjectId addPlan(int attachment = 5, KyGeVector2d offset = {0.0, 0.0}, int first = 1)
  {
    auto props = std::make_unique<QorDbDispPropsStairPlan>();
    EXPECT_EQ(props->setNumberingAttachment(attachment), Kymo::eOk);
    EXPECT_EQ(props->setNumberingOffset(offset), Kymo::eOk);
    EXPECT_EQ(props->setNumberingValue(first), Kymo::eOk);
    KyDbObjectId id;
    // Ownership moves to the drawing here, so the values have to be set before this call and later
    // reads go through the id.
    EXPECT_EQ(drawing()->addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  // Used as open(id)->value(), the guard is a temporary that ends with the full expression, so the
  // object is not still held open when the next sheet wants to write it.
  static KyDbOpenGuard<QorDbDispPropsStairPlan> open(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbDispPropsStairPlan>(id, KyDbOpenMode::eForRead);
  }
  // The counterpart of addPlan for the Other page: it sets the two distances the tests compare and
  // leaves the numbering values as constructed.
  KyDbObjectId addPlanOther(double distance4, double distance5)
  {
    auto props = std::make_unique<QorDbDispPropsStairPlan>();
    EXPECT_EQ(props->setPlanOtherDistance4(distance4), Kymo::eOk);
    EXPECT_EQ(props->setPlanOtherDistance5(distance5), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(drawing()->addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  /// Opens the sheet on the tab, runs the steps, then OK.
  template <class Steps>
  void editOnPage(const KyDbObjectIdArray& ids, Steps steps, const char* tab = kRiserNumberingTab)
  {
    QorUiPsDispProps sheet(nullptr, ids);
    KyWinScript script;
    script.window(kStairSheetCaption).select(AFX_IDC_TAB_CONTROL, tab);
    // The steps are queued here and played inside DoModal, so a step can't look at results;
    // whatever a test wants to know about the object is read after this helper returns.
    steps(script);
    script.click(IDOK);
    // This ASSERT leaves the helper, not the test that called it, so the caller's expectations
    // still run after a sheet that ended differently.
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list. The list is not cleared here, so an earlier failed step in the same test
    // is reported again.
    EXPECT_TRUE(failures.empty()) << failures.front();
  }
  std::vector<std::string> failures;
};

// The stored attachment counts from 1 and the combo's rows count from 0. Row 8 is therefore stored
// as 9, and "Top left", the first row, as 1.
TEST_F(QorUiPpDispPropsStairTest, TheFirstAttachmentEntryIsValueOneAndTheLastStoresNine)
{
  const KyDbObjectId id = addPlan(1);
  QorUiPsDispProps sheet(nullptr, {id});
  KyWinScript()
      .window(kStairSheetCaption)
      .select(AFX_IDC_TAB_CONTROL, kRiserNumberingTab)
      .click(IDCANCEL);
  // The sheet is left with Cancel, so the value read from the page below is the one it loaded and
  // not one it has written.
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  const RiserPage* page = nullptr;
  // The sheet holds pages of several classes, so the page wanted is found by its type. The pointer
  // is borrowed from the sheet and is good only as long as the sheet is.
  for (const auto& candidate : sheet.pages())
    if (auto* found = dynamic_cast<RiserPage*>(candidate.get()))
      page = found;
  ASSERT_NE(page, nullptr) << "the stair group adds the page";
  EXPECT_EQ(page->attachment(), 1);

  editOnPage({id}, [](KyWinScript& s) { s.selectIndex(RiserPage::kAttachmentCombo, 8); });
  EXPECT_EQ(open(id)->numberingAttachment(), 9);
  editOnPage({id}, [](KyWinScript& s) { s.select(RiserPage::kAttachmentCombo, "Top left"); });
  EXPECT_EQ(open(id)->numberingAttachment(), 1);
}

TEST_F(QorUiPpDispPropsStairTest, ChangingOnlyTheOffsetYWritesTheWholeOffset)
{
  // The x value is non-zero on purpose. If the page wrote the typed y with an empty x, the result
  // would be (0, 25) instead of (40, 25).
  const KyDbObjectId id = addPlan(5, {40.0, 10.0});
  editOnPage({id}, [](KyWinScript& s) { s.set(RiserPage::kOffsetYBox, "25"); });
  EXPECT_EQ(open(id)->numberingOffset(), KyGeVector2d(40.0, 25.0));
}

TEST_F(QorUiPpDispPropsStairTest, UntouchedBoxesWriteNothingWhileTheCombosGoToEveryObject)
{
  // The two objects differ in attachment, offset and first number, so the boxes for them have no
  // common value to show, while the attachment combo has to show one of the two.
  const KyDbObjectId a = addPlan(2, {5.0, 6.0}, 3), b = addPlan(4, {7.0, 8.0}, 11);
  // The attachment combo is not touched by these steps, yet the first object's attachment changes
  // from 2 to 4: on OK a combo is written to every object with the row it shows, and it shows the
  // row of the object loaded last.
  editOnPage({a, b}, [](KyWinScript& s) {
    s.select(RiserPage::kChoiceCombo, "Third kind").check(RiserPage::kShownCheck);
  });
  EXPECT_EQ(open(a)->numberingValue(), 3);
  EXPECT_EQ(open(b)->numberingValue(), 11);
  EXPECT_EQ(open(a)->numberingOffset(), KyGeVector2d(5.0, 6.0));
  EXPECT_EQ(open(b)->numberingOffset(), KyGeVector2d(7.0, 8.0));
  for (KyDbObjectId id : {a, b}) {
    // Unlike the attachment, this choice is stored as the row counted from 0, so "Third kind" is
    // 2.
    EXPECT_EQ(open(id)->numberingChoice(), 2);
    EXPECT_TRUE(open(id)->numberingFlag());
    EXPECT_EQ(open(id)->numberingAttachment(), 4) << "the last object's shows and goes to all";
  }
}

TEST_F(QorUiPpDispPropsStairTest, AFirstNumberOutsideItsRangeOrASizeNotPositiveIsRefused)
{
  const struct {
    const char* name;
    int box;
    const char* text;
  } cases[] = {
      {"number above the range", RiserPage::kNumberBox, "32768"},
      {"size of zero", RiserPage::kSizeBox, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first number 7 differs from addPlan's default of 1, so the check below tells a value
    // that was kept from one that fell back to the default.
    const KyDbObjectId id = addPlan(5, {0.0, 0.0}, 7);
    // The size is not set by addPlan, so it is read first. Comparing it exactly is right because a
    // refused edit must not write it at all, not even an equal value that went through text.
    const double size = open(id)->numberingSize();
    QorUiPsDispProps sheet(nullptr, {id});
    // The first OK brings up the refusal, which is answered, and the sheet stays open, so a second
    // button is needed to end it. Had the value been accepted, the sheet would have ended with
    // IDOK and the result check would fail.
    KyWinScript()
        .window(kStairSheetCaption)
        .select(AFX_IDC_TAB_CONTROL, kRiserNumberingTab)
        .set(c.box, c.text)
        .click(IDOK)
        .answer("ok") // the box's refusal
        .click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(open(id)->numberingValue(), 7);
    EXPECT_EQ(open(id)->numberingSize(), size);
  }
}

TEST_F(QorUiPpDispPropsStairTest, WhatThePageWroteReopensFromASavedDrawing)
{
  // Only the x of the offset is typed below, so the y of 2 has to come from the loaded object and
  // survive both the page and the file, which gives (30, 2).
  const KyDbObjectId id = addPlan(5, {1.0, 2.0});
  editOnPage({id}, [](KyWinScript& s) {
    s.selectIndex(RiserPage::kAttachmentCombo, 8)
        .set(RiserPage::kNumberBox, "12")
        .set(RiserPage::kOffsetXBox, "30")
        .select(RiserPage::kChoiceCombo, "Second kind")
        .check(RiserPage::kShownCheck);
  });
  // The process id in the name keeps test processes that run at the same time from writing each
  // other's file.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("qor-stair-dispprops-" + std::to_string(getpid()) + ".qdf"))
                               .string();
  ASSERT_EQ(drawing()->saveAs(file), Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(file), Kymo::eOk);
  // The file is removed before the values are checked, so a check that stops the test further down
  // leaves nothing in the temporary directory.
  std::filesystem::remove(file);
  KyDbObjectId back;
  // An object id belongs to the database it came from, so the object is looked up in the reopened
  // one by its handle, which is saved with the drawing.
  ASSERT_EQ(reopened.getKyDbObjectId(back, id.handle()), Kymo::eOk);
  const auto props = open(back);
  ASSERT_TRUE(props);
  EXPECT_EQ(props->numberingAttachment(), 9);
  EXPECT_EQ(props->numberingValue(), 12);
  EXPECT_EQ(props->numberingOffset(), KyGeVector2d(30.0, 2.0));
  EXPECT_EQ(props->numberingChoice(), 1);
  EXPECT_TRUE(props->numberingFlag());
}

// --- The other settings page ------------------------------------------------------------------

TEST_F(QorUiPpDispPropsStairTest, OnlyTheBoxWhoseValuesDifferVariesAndWritesNothingLeftAsItIs)
{
  // Each row makes exactly one of the two distances differ between the objects. The first has 100
  // and 200 in box 4 but 50 twice in box 5; the second swaps the roles. This shows that one box
  // varying does not make its neighbour vary.
  const struct {
    const char* name;
    double a4, a5, b4, b5;
    int varying, steady;
  } cases[] = {
      {"box 4 differs", 100.0, 50.0, 200.0, 50.0, PlanOtherPage::kBox4, PlanOtherPage::kBox5},
      {"box 5 differs", 100.0, 50.0, 100.0, 70.0, PlanOtherPage::kBox5, PlanOtherPage::kBox4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = addPlanOther(c.a4, c.a5), b = addPlanOther(c.b4, c.b5);
    QorUiPsDispProps sheet(nullptr, {a, b});
    KyWinScript()
        .window(kStairSheetCaption)
        .select(AFX_IDC_TAB_CONTROL, kStairPlanOtherTab)
        .select(PlanOtherPage::kChoice1Combo, "Second kind")
        .click(IDOK);
    // The combo was changed before OK, so the page did have something to write. That the distances
    // stay as they were is then a result of the varying boxes and not of a page that wrote
    // nothing.
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(failures.empty()) << failures.front();
    const PlanOtherPage* page = nullptr;
    for (const auto& candidate : sheet.pages())
      if (auto* found = dynamic_cast<PlanOtherPage*>(candidate.get()))
        page = found;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->box(c.varying).varies);
    EXPECT_FALSE(page->box(c.steady).varies);
    EXPECT_EQ(open(a)->planOtherDistance4(), c.a4) << "a varying box writes nothing";
    EXPECT_EQ(open(b)->planOtherDistance4(), c.b4);
    EXPECT_EQ(open(b)->planOtherDistance5(), c.b5);
    for (KyDbObjectId id : {a, b})
      EXPECT_EQ(open(id)->planOtherChoice1(), 1) << "the combos go to every object";
  }
}

// The mark shape and the block are two separate values. Choosing "Block" stores the shape even
// though no row of the block combo was picked, and the block id then stays null.
TEST_F(QorUiPpDispPropsStairTest, ABlockMarkWithNoBlockChosenWritesANullBlock)
{
  const KyDbObjectId id = addPlanOther(0.0, 0.0);
  editOnPage(
      {id}, [](KyWinScript& s) { s.select(PlanOtherPage::kMarkShapeCombo, "Block"); },
      kStairPlanOtherTab);
  EXPECT_EQ(open(id)->markShape(), PlanOtherPage::kBlockMark);
  EXPECT_TRUE(open(id)->markBlock().isNull());
}

// Choosing "Left out" stores 2 and disables the switch at once, so the next step can't tick it.
// The driver records that as a failure and goes on to the OK step, which is why the sheet still
// ends with IDOK and the list holds exactly one entry.
TEST_F(QorUiPpDispPropsStairTest, WithTheAboveCutLeftOutItsSwitchesCannotBeTicked)
{
  const KyDbObjectId id = addPlanOther(0.0, 0.0);
  QorUiPsDispProps sheet(nullptr, {id});
  KyWinScript()
      .window(kStairSheetCaption)
      .select(AFX_IDC_TAB_CONTROL, kStairPlanOtherTab)
      .select(PlanOtherPage::kChoice2Combo, "Left out")
      .check(PlanOtherPage::kFlag1)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // ASSERT is needed because the next line reads the first entry.
  ASSERT_EQ(failures.size(), 1u) << "the switch is disabled";
  EXPECT_NE(failures.front().find("disabled"), std::string::npos) << failures.front();
  EXPECT_EQ(open(id)->planOtherChoice2(), 2);
}

// The check box shows the opposite of the stored flag, so clearing it stores true. The same click
// locks the cut height box, and the attempt to type 900 afterwards becomes the one recorded
// failure.
TEST_F(QorUiPpDispPropsStairTest, ClearingTheShownInverseOfFlagThreeSetsItAndLocksTheCutHeight)
{
  const KyDbObjectId id = addPlanOther(0.0, 0.0);
  QorUiPsDispProps sheet(nullptr, {id});
  KyWinScript()
      .window(kStairSheetCaption)
      .select(AFX_IDC_TAB_CONTROL, kStairPlanOtherTab)
      .check(PlanOtherPage::kFlag3, false)
      .set(PlanOtherPage::kBox1, "900")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(failures.size(), 1u) << "the cut height box is disabled";
  EXPECT_TRUE(open(id)->planOtherFlag3());
  EXPECT_NE(open(id)->planOtherDistance1(), 900.0);
}

TEST_F(QorUiPpDispPropsStairTest, EachRiserNumberingValueTouchedGoesToItsOwnPlace)
{
  const struct {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, which lets each row carry
    // its own steps.
    void (*steps)(KyWinScript&);
    int number;
    // A size or justification of -1 in a row means that the value has to stay as it was before the
    // edit. It can't be mistaken for an expected value, since a size must be positive and a
    // justification is a row number from 0.
    double size;
    int justification;
  } cases[] = {
      {"the size alone", [](KyWinScript& s) { s.set(RiserPage::kSizeBox, "2.5"); }, 7, 2.5, -1},
      {"a first number with a fraction is cut to its whole part",
       [](KyWinScript& s) { s.set(RiserPage::kNumberBox, "12.7"); }, 12, -1.0, -1},
      {"the justification", [](KyWinScript& s) { s.selectIndex(RiserPage::kJustifyCombo, 2); }, 7,
       -1.0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addPlan(5, {0.0, 0.0}, 7);
    // Both values are read before the edit, so the rows marked -1 compare with what this object
    // had and not with a number written down in the test.
    const double size = open(id)->numberingSize();
    const int justification = open(id)->numberingJustification();
    editOnPage({id}, c.steps);
    // Rows that leave the number alone expect the 7 set above. The typed 12.7 has to give 12;
    // rounding to the nearest would give 13.
    EXPECT_EQ(open(id)->numberingValue(), c.number);
    EXPECT_EQ(open(id)->numberingSize(), c.size < 0.0 ? size : c.size);
    EXPECT_EQ(open(id)->numberingJustification(),
              c.justification < 0 ? justification : c.justification);
  }
}

TEST_F(QorUiPpDispPropsStairTest, TheCutHeightBoxFollowsTheObjectsFlagThree)
{
  const struct {
    const char* name;
    bool flag3;
    bool boxOpen;
  } cases[] = {
      {"flag 3 off: the box takes a value", false, true},
      {"flag 3 on: the box is locked", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row with the flag on leaves a recorded failure behind, so the list is emptied for each
    // row and counts that row's steps alone.
    failures.clear();
    const KyDbObjectId id = addPlanOther(0.0, 0.0);
    {
      // The guard has a block of its own so that the object is closed again before the sheet opens
      // it.
      KyDbOpenGuard<QorDbDispPropsStairPlan> props(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(props->setPlanOtherFlag3(c.flag3), Kymo::eOk);
    }
    QorUiPsDispProps sheet(nullptr, {id});
    KyWinScript()
        .window(kStairSheetCaption)
        .select(AFX_IDC_TAB_CONTROL, kStairPlanOtherTab)
        .set(PlanOtherPage::kBox1, "900")
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // Both checks work in two directions: with the flag off there must be no failed step and 900
    // must be stored, with the flag on the step must fail and 900 must not arrive.
    EXPECT_EQ(failures.empty(), c.boxOpen) << (failures.empty() ? "" : failures.front());
    EXPECT_EQ(open(id)->planOtherDistance1() == 900.0, c.boxOpen);
    EXPECT_EQ(open(id)->planOtherFlag3(), c.flag3) << "kept through OK";
  }
}

TEST_F(QorUiPpDispPropsStairTest, TheBlockIsChosenOnlyForABlockMarkAndIsWritten)
{
  KyDbObjectId arrow;
  {
    // The block table is open for write only inside this block, so the sheet can list the blocks
    // afterwards.
    KyDbOpenGuard<KyDbBlockTable> blocks(drawing()->blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName("Arrow");
    ASSERT_EQ(blocks->add(std::move(block), arrow), Kymo::eOk);
  }
  const struct {
    const char* name;
    const char* mark;
    // With "Curved" the block combo is locked, so picking "Arrow" is recorded as a failed step and
    // the mark's block does not become that one. With "Block" the same step has to succeed.
    bool blockTaken;
  } cases[] = {
      {"block mark", "Block", true},
      {"curved mark", "Curved", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const KyDbObjectId id = addPlanOther(0.0, 0.0);
    QorUiPsDispProps sheet(nullptr, {id});
    KyWinScript()
        .window(kStairSheetCaption)
        .select(AFX_IDC_TAB_CONTROL, kStairPlanOtherTab)
        .select(PlanOtherPage::kMarkShapeCombo, c.mark)
        .select(PlanOtherPage::kBlockCombo, "Arrow")
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(failures.empty(), c.blockTaken) << (failures.empty() ? "" : failures.front());
    EXPECT_EQ(open(id)->markBlock() == arrow, c.blockTaken);
  }
}

// The styles button runs the host's text style dialog; a style made there is
// listed afterwards while the page keeps the style it had. Without a style
// of its own the page opens nothing.
TEST_F(QorUiPpDispPropsStairTest, ATextStyleMadeInTheHostsDialogIsListedAndTheChoiceKept)
{
  // Used twice: to prepare the style "Numbers", and from inside the command registered below,
  // where it adds a style while the sheet is open.
  const auto addTextStyle = [this](const std::string& name) {
    auto style = std::make_unique<KyDbTextStyleTableRecord>();
    style->setName(name.c_str());
    KyDbOpenGuard<KyDbSymbolTable> table(drawing()->textStyleTableId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(style), id), Kymo::eOk);
    return id;
  };
  const KyDbObjectId numbers = addTextStyle("Numbers");
  int dialogs = 0;
  KyDbObjectId made;
  // The button runs the host's command DDSTYLE, so this command is registered under that name and
  // does what a user would do in the dialog: it makes one style, named after the running count. It
  // holds references to locals of this test, so the group has to be removed before they go.
  ASSERT_EQ(kyedRegCmds()->addCommand("QorTestTextStyles", "DDSTYLE", "DDSTYLE", 0,
                                      [&] {
                                        ++dialogs;
                                        made = addTextStyle("Dialog " + std::to_string(dialogs));
                                      }),
            Kymo::eOk);
  const struct {
    const char* name;
    bool hasStyle;
    // "Dialog 2" exists only because the second row is also the second run of the command.
    // Reordering the rows or adding one in front changes the name needed here.
    const char* choose; // after the dialog; null: none
    bool expectMade;
  } cases[] = {
      {"the page keeps its style", true, nullptr, false},
      {"the new style can be chosen", true, "Dialog 2", true},
      {"without a style nothing opens", false, nullptr, false},
  };
  // The command's count runs on over the rows, so the expectation is a running total: 1, 2, and
  // still 2 after the row without a style.
  int expectedDialogs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addPlan();
    if (c.hasStyle) {
      KyDbOpenGuard<QorDbDispPropsStairPlan> props(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(props->setNumberingTextStyle(numbers), Kymo::eOk);
    }
    editOnPage({id}, [&](KyWinScript& s) {
      s.click(RiserPage::kTextStyleButton);
      if (c.choose)
        s.select(RiserPage::kTextStyleCombo, c.choose);
    });
    expectedDialogs += c.hasStyle ? 1 : 0;
    EXPECT_EQ(dialogs, expectedDialogs);
    // made holds the style from the latest run of the command, so it is the right one to compare
    // with only in the row that has just chosen it.
    if (c.hasStyle)
      EXPECT_EQ(open(id)->numberingTextStyle(), c.expectMade ? made : numbers);
  }
  kyedRegCmds()->removeGroup("QorTestTextStyles");
}

// The preview beside the mark shape draws the chosen mark: nothing, an S of
// two arcs, a zigzag of four lines, or the block.
TEST_F(QorUiPpDispPropsStairTest, ThePreviewDrawsTheChosenMark)
{
  // shape is the combo's row; the other columns say what the preview must hold for it.
  const struct {
    const char* name;
    int shape;
    int segments;
    bool arcs;
    bool block;
  } cases[] = {
      {"no mark", 0, 0, false, false},
      {"curved", 1, 2, true, false},
      {"zigzag", 2, 4, false, false},
      {"block", 3, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addPlanOther(0.0, 0.0);
    QorUiPsDispProps sheet(nullptr, {id});
    KyWinScript()
        .window(kStairSheetCaption)
        .select(AFX_IDC_TAB_CONTROL, kStairPlanOtherTab)
        .selectIndex(PlanOtherPage::kMarkShapeCombo, c.shape)
        .click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(failures.empty()) << failures.front();
    const PlanOtherPage* page = nullptr;
    for (const auto& candidate : sheet.pages())
      if (auto* found = dynamic_cast<PlanOtherPage*>(candidate.get()))
        page = found;
    ASSERT_NE(page, nullptr);
    const QorGePolyline2d& curve = page->previewCurve();
    // The segment checks below index up to this count, so a wrong count has to end the test here.
    ASSERT_EQ(curve.numSegments(), c.segments);
    EXPECT_EQ(page->previewShowsBlock(), c.block);
    if (c.segments == 0)
      continue;
    EXPECT_TRUE(curve.startPoint().isEqualTo({-1, 0}));
    EXPECT_TRUE(curve.endPoint().isEqualTo({1, 0}));
    // Half the segment count picks the middle one: segment 1 of the two arcs, segment 2 of the
    // four lines. In both marks it has to start at the origin.
    EXPECT_TRUE(curve.segmentAt(c.segments / 2)->startPoint().isEqualTo({0, 0}))
        << "through the middle";
    // In a polyline a bulge of zero is a straight segment and any other value an arc, so this
    // tells the S from the zigzag segment by segment.
    for (int i = 0; i < c.segments; ++i)
      EXPECT_EQ(curve.segmentAt(i)->bulge() != 0.0, c.arcs) << i;
    // The zigzag starts at (-1, 0), crosses the line at the origin and ends at (1, 0). Its two
    // corners are where segments 1 and 3 start; one lies half a unit off the line, and the
    // negative product puts the other on the opposite side.
    if (c.shape == 2) {
      EXPECT_NEAR(std::abs(curve.segmentAt(1)->startPoint().y), 0.5, 1e-12) << "off the line";
      EXPECT_LT(curve.segmentAt(1)->startPoint().y * curve.segmentAt(3)->startPoint().y, 0.0)
          << "on either side";
    }
  }
}

// The block rows leave out anonymous blocks: a stored block that is not
// among them is no row, and the page writes no block; a listed one is
// selected, previewed and written back.
TEST_F(QorUiPpDispPropsStairTest, AStoredBlockIsKeptOnlyWhenItIsOneOfTheRows)
{
  // Both blocks are added while the table of cases is being built, so either one is in the drawing
  // when each sheet opens.
  const auto addBlock = [this](const char* name) {
    KyDbOpenGuard<KyDbBlockTable> blocks(drawing()->blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
    return id;
  };
  const struct {
    const char* name;
    KyDbObjectId stored;
    bool kept;
  } cases[] = {
      {"a listed block", addBlock("Arrow"), true},
      {"an anonymous block", addBlock("*U7"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addPlanOther(0.0, 0.0);
    {
      KyDbOpenGuard<QorDbDispPropsStairPlan> props(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(props->setMarkShape(PlanOtherPage::kBlockMark), Kymo::eOk);
      ASSERT_EQ(props->setMarkBlock(c.stored), Kymo::eOk);
    }
    QorUiPsDispProps sheet(nullptr, {id});
    // Nothing but the tab is touched, so what is stored afterwards comes from how the page loaded
    // the block and wrote it back on OK.
    KyWinScript()
        .window(kStairSheetCaption)
        .select(AFX_IDC_TAB_CONTROL, kStairPlanOtherTab)
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const PlanOtherPage* page = nullptr;
    for (const auto& candidate : sheet.pages())
      if (auto* found = dynamic_cast<PlanOtherPage*>(candidate.get()))
        page = found;
    ASSERT_NE(page, nullptr);
    // The preview goes by the mark shape, so it shows a block in both rows, also when the stored
    // block is no row of the list and a null id is written.
    EXPECT_TRUE(page->previewShowsBlock());
    EXPECT_EQ(open(id)->markBlock(), c.kept ? c.stored : KyDbObjectId());
  }
}

TEST_F(QorUiPpDispPropsStairTest, TheChosenDimensionStyleIsWritten)
{
  KyDbObjectId chosen;
  {
    auto style = std::make_unique<KyDbDimStyleTableRecord>();
    style->setName("Stair dimensions");
    // The table guard ends with this block, so the new style is in place and the table closed
    // before the page fills its combo.
    KyDbOpenGuard<KyDbSymbolTable> table(drawing()->dimStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(table->add(std::move(style), chosen), Kymo::eOk);
  }
  const KyDbObjectId id = addPlanOther(0.0, 0.0);
  editOnPage(
      {id},
      [](KyWinScript& s) { s.select(PlanOtherPage::kDimensionStyleCombo, "Stair dimensions"); },
      kStairPlanOtherTab);
  EXPECT_EQ(open(id)->dimensionStyle(), chosen);
}

} // namespace
