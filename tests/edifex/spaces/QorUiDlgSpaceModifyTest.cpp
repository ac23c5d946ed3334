// QorUiDlgSpaceModifyTest.cpp - the space modify dialog and its prompt as a
// user drives them: a length typed rescales the outline and the area
// follows, an area outside the style's range is refused and the width
// recomputed, values the spaces don't share stay theirs, the keywords pick
// and match, and one UNDO takes the change back.
#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "QorSpaceDialogsTest.h"
#include "QorUiDlgSpaceModify.h"

namespace {

using SpaceModifyDlg = QorUiDlgSpaceModify;
// Lengths in these tests are in millimetres, so areas come out in square millimetres: 1 m2 is 1000
// x 1000 = 1e6. The dialog and the prompt speak in m2, so limits and expected areas are multiplied
// by this.
constexpr double kSpaceSquareMetre = 1e6;

// Tests queue the window steps first and call modify() afterwards, because the dialog runs inside
// that call and takes its steps from the queue. Results are then read back from the drawing's
// spaces.
class QorUiDlgSpaceModifyTest : public QorSpaceDialogsTest {
protected:
  static KyWinScript inDialog() { return KyWinScript().window("Modify Space"); }
  /// The window tree at this point of the script, printed.
  static KyWinScript& dumped(KyWinScript& script)
  {
    // The dump goes straight to the driver's one shared queue instead of through the script
    // object, so the place of the call among the other steps decides what it shows. It has to come
    // before click(IDOK), while the dialog is still open.
    KyWinDriver::instance().queue({"dump"});
    return script;
  }
  /// The modify run with the script queued; what the driver's dumps printed.
  std::string modifyShowing(const KyDbObjectIdArray& ids, std::deque<std::string> answers,
                            std::string* said = nullptr)
  {
    // Two texts come out of one run: the dumps land on stdout and are captured here, while
    // modify() returns its own text, handed out through said. The capture has to start before
    // modify(), as the dumps are printed during it.
    testing::internal::CaptureStdout();
    const std::string printed = modify(ids, std::move(answers));
    if (said)
      *said = printed;
    // This also ends the capture. GoogleTest allows one stdout capture at a time, so each start
    // needs its matching get.
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(QorUiDlgSpaceModifyTest, ALength5000TypedOnA2500SquareGives12AndAHalfSquareMetres)
{
  const KyDbObjectId room = addSpace(0, 2500, 2500);
  KyWinScript script = inDialog();
  script.set(SpaceModifyDlg::kLengthBox, "5000").key("Tab");
  // Dumping after Tab but before OK shows that the area box follows the length while the dialog is
  // open: 5000 x 2500 = 12.5e6 mm2, shown as 12.50 m2.
  dumped(script).click(IDOK);
  std::string said;
  const std::string shown = modifyShowing({room}, {}, &said);
  EXPECT_NE(shown.find("\"12.50 m2\""), std::string::npos) << shown;
  const SpaceSize size = sizeOf(room);
  EXPECT_DOUBLE_EQ(size.length, 5000) << said;
  EXPECT_DOUBLE_EQ(size.width, 2500);
  KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForRead);
  EXPECT_NEAR(space->area(), 12.5 * kSpaceSquareMetre, 1e-6);
}

// 10 m x 3 m would be 30 m2; the style allows 20 at most, so the area box
// says so, takes 20 and the width follows: 2 m.
TEST_F(QorUiDlgSpaceModifyTest,
       ALengthGivingAnAreaAboveTheStylesRangeTakesTheMaximumAndMovesTheWidth)
{
  // The limits are given in mm2. The room starts at 5000 x 3000, which is 15 m2 and inside the
  // range, so only the typed length can cause the refusal.
  const KyDbObjectId style = addStyle("Office", "", QorSpaceStyleData::kArea,
                                      10 * kSpaceSquareMetre, 20 * kSpaceSquareMetre);
  const KyDbObjectId room = addSpace(0, 5000, 3000, 2500, style);
  KyWinScript script = inDialog();
  // The "ok" answers the message that comes up when Tab leaves the length box, so it stands after
  // the key and before the dump. The width then comes from the area held: 20e6 / 10000 = 2000.
  script.set(SpaceModifyDlg::kLengthBox, "10000").key("Tab").answer("ok");
  dumped(script).click(IDOK);
  testing::internal::CaptureStdout();
  const std::string said = modify({room}, {});
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("\"20.00 m2\""), std::string::npos) << shown;
  const SpaceSize size = sizeOf(room);
  EXPECT_DOUBLE_EQ(size.length, 10000) << said;
  EXPECT_DOUBLE_EQ(size.width, 2000);
}

TEST_F(QorUiDlgSpaceModifyTest, HeightsThatDifferShowVariesAndStayTheSpacesOwnAfterOk)
{
  // The arguments after the first are length, width and height. Only the heights differ, so the
  // height box has to show the varying text while the length box still shows 3000.
  const KyDbObjectId low = addSpace(0, 3000, 3000, 2400);
  const KyDbObjectId high = addSpace(5000, 3000, 3000, 3000);
  KyWinScript script = inDialog();
  dumped(script).click(IDOK);
  const std::string shown = modifyShowing({low, high}, {});
  // The control's id and rectangle are part of the text searched for, which ties the value to one
  // box. Moving or resizing the box in the dialog therefore means updating this string.
  EXPECT_NE(shown.find("id=2089 (88,168)-(221,189) \"*VARIES*\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("id=2139 (88,91)-(221,112) \"3000.0000\""), std::string::npos)
      << "the length both share";
  EXPECT_DOUBLE_EQ(sizeOf(low).height, 2400);
  EXPECT_DOUBLE_EQ(sizeOf(high).height, 3000);
}

TEST_F(QorUiDlgSpaceModifyTest, OneUndoTakesTheWholeModifyBack)
{
  const KyDbObjectId room = addSpace(0, 2500, 2500);
  const std::string before = dxf();
  KyDbUndoController& undo = *drawing()->undoController();
  // The group is opened after the room was added and the drawing's text taken, so one undo() has
  // to take back the modify and leave the room itself.
  undo.beginGroup(); // as the command runs
  inDialog().set(SpaceModifyDlg::kWidthBox, "4000").key("Tab").click(IDOK);
  modify({room}, {});
  undo.endGroup();
  // Without this check the comparison after the undo would also pass if the modify had changed
  // nothing.
  ASSERT_DOUBLE_EQ(sizeOf(room).width, 4000);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorUiDlgSpaceModifyTest, KeywordsPickTheirValueOrMatchOnlyThePartAsked)
{
  // Expected sizes are length, width, height; the trailing 0 is not compared. For the area row, 10
  // m2 over the unchanged width gives 10e6 / 2500 = 4000 for the length.
  const struct {
    const char* name;
    std::deque<std::string> answers;
    SpaceSize expected;
  } cases[] = {
      {"height typed", {"Height", "2800", ""}, {2500, 2500, 2800, 0}},
      {"width typed", {"Width", "3200", ""}, {2500, 3200, 2500, 0}},
      {"area typed moves the length", {"Area", "10", ""}, {4000, 2500, 2500, 0}},
      {"match height", {"Match", "model", "Height", ""}, {2500, 2500, 3100, 0}},
      {"match length", {"Match", "model", "Length", ""}, {4000, 2500, 2500, 0}},
      {"match all", {"Match", "model", "", ""}, {4000, 1500, 3100, 0}},
      {"a cancel applies nothing", {"Height", "2800", "^C"}, {2500, 2500, 2500, 0}},
  };
  for (const auto& c : cases) {
    const KyDbObjectId room = addSpace(0, 2500, 2500);
    const KyDbObjectId model = addSpace(10000, 4000, 1500, 3100);
    // The table is const and the model space exists only once this round has added it, so the
    // answers are copied and the word "model" in them is replaced by h(model).
    std::deque<std::string> answers = c.answers;
    for (std::string& answer : answers)
      if (answer == "model")
        answer = h(model);
    const std::string said = modify({room}, answers);
    const SpaceSize size = sizeOf(room);
    EXPECT_DOUBLE_EQ(size.length, c.expected.length) << c.name << "\n" << said;
    EXPECT_DOUBLE_EQ(size.width, c.expected.width) << c.name;
    EXPECT_DOUBLE_EQ(size.height, c.expected.height) << c.name;
  }
}

TEST_F(QorUiDlgSpaceModifyTest, TheStyleKeywordTakesAStyleByNameAndRefusesAnUnknownOne)
{
  const KyDbObjectId office = addStyle("Office");
  const KyDbObjectId room = addSpace(0, 2500, 2500);
  // The unknown name must not end the command: the second Style answer is only reached if the
  // prompt carries on after refusing "Attic".
  const std::string said = modify({room}, {"Style", "Attic", "Style", "Office", ""});
  EXPECT_NE(said.find("Attic"), std::string::npos) << said;
  KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForRead);
  EXPECT_EQ(space->styleId(), office) << said;
}

// The style's limits hold once it is chosen: 8 m2 at most refuses 2 x 5 m,
// and the length follows the 8 m2 held.
TEST_F(QorUiDlgSpaceModifyTest, AStyleChosenInTheComboIsAppliedAndItsLimitsHold)
{
  const KyDbObjectId small =
      addStyle("Small", "", QorSpaceStyleData::kArea, 0, 8 * kSpaceSquareMetre);
  const KyDbObjectId room = addSpace(0, 2000, 2000);
  // The style is picked before the width is typed, so its limit already applies at Tab: 2000 x
  // 5000 is 10 m2, above 8. The width was the value typed, so the length gives way: 8e6 / 5000 =
  // 1600.
  inDialog()
      .select(SpaceModifyDlg::kStyleCombo, "Small")
      .set(SpaceModifyDlg::kWidthBox, "5000")
      .key("Tab")
      .answer("ok")
      .click(IDOK);
  const std::string said = modify({room}, {});
  KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForRead);
  EXPECT_EQ(space->styleId(), small) << said;
  EXPECT_DOUBLE_EQ(space->length(), 1600);
  EXPECT_DOUBLE_EQ(space->width(), 5000);
  EXPECT_NEAR(space->area(), 8 * kSpaceSquareMetre, 1e-3);
}

TEST_F(QorUiDlgSpaceModifyTest, SpacesOfTwoStylesKeepTheirsAndShowVaries)
{
  const KyDbObjectId office = addStyle("Office");
  const KyDbObjectId first = addSpace(0, 2500, 2500);
  const KyDbObjectId second = addSpace(5000, 2500, 2500, 2500, office);
  KyWinScript script = inDialog();
  dumped(script).click(IDOK);
  const std::string shown = modifyShowing({first, second}, {});
  EXPECT_NE(shown.find("ComboBoxEx32 id=2883 (88,12)-(333,33) \"*VARIES*\""), std::string::npos)
      << shown;
  KyDbOpenGuard<QorDbSpace>(first, KyDbOpenMode::eForRead)->styleId();
  EXPECT_EQ(KyDbOpenGuard<QorDbSpace>(first, KyDbOpenMode::eForRead)->styleId(), standardStyle());
  EXPECT_EQ(KyDbOpenGuard<QorDbSpace>(second, KyDbOpenMode::eForRead)->styleId(), office);
}

TEST_F(QorUiDlgSpaceModifyTest, ACeilingSwitchedOnKeepsAThicknessAndGivesTheOtherTheDefault)
{
  const KyDbObjectId thin = addSpace(0, 2500, 2500);
  const KyDbObjectId bare = addSpace(5000, 2500, 2500);
  // Thicknesses of 30 and 0 make the check box start indeterminate. Each guard is a temporary that
  // ends with its statement, so neither space is still open for write when modify() runs.
  KyDbOpenGuard<QorDbSpace>(thin, KyDbOpenMode::eForWrite)->setCeilingThickness(30);
  KyDbOpenGuard<QorDbSpace>(bare, KyDbOpenMode::eForWrite)->setCeilingThickness(0);
  KyWinScript script = inDialog();
  // Mixed, then off, then on.
  dumped(script)
      .click(SpaceModifyDlg::kCeilingCheck)
      .click(SpaceModifyDlg::kCeilingCheck)
      .click(IDOK);
  const std::string shown = modifyShowing({thin, bare}, {});
  EXPECT_NE(shown.find("id=1312 (88,200)-(193,218) \"&Ceiling\" indeterminate"), std::string::npos)
      << shown;
  // Passing through "off" on the way must not lose the 30, since only the state at OK counts. The
  // other space had 0 and gets the default of 50, not its neighbour's 30.
  EXPECT_DOUBLE_EQ(sizeOf(thin).ceiling, 30);
  EXPECT_DOUBLE_EQ(sizeOf(bare).ceiling, 50) << "the registry's default";
  // A second run covers the way back: with the box off, OK writes 0 to both spaces, whatever
  // thickness they had.
  inDialog().check(SpaceModifyDlg::kCeilingCheck, false).click(IDOK);
  modify({thin, bare}, {});
  EXPECT_DOUBLE_EQ(sizeOf(thin).ceiling, 0);
  EXPECT_DOUBLE_EQ(sizeOf(bare).ceiling, 0);
}

TEST_F(QorUiDlgSpaceModifyTest, AFloorSwitchedOnGetsTheFloorsOwnDefault)
{
  const KyDbObjectId bare = addSpace(0, 2500, 2500);
  KyDbOpenGuard<QorDbSpace>(bare, KyDbOpenMode::eForWrite)->setFloorThickness(0);
  inDialog().check(SpaceModifyDlg::kFloorCheck, true).click(IDOK);
  modify({bare}, {});
  EXPECT_DOUBLE_EQ(sizeOf(bare).floor, 100) << "the registry's floor default, not the ceiling's";
}

// The length follows an area typed at the prompt: 15 m2 over a width of
// 2.5 m would be 6 m, which the length box refuses (its style allows 4 m,
// the width 6 m). Once the message is answered the length takes its own
// maximum and the area follows it: 10 m2.
TEST_F(QorUiDlgSpaceModifyTest, AnAreaTypedThatTheLengthCantTakeLeavesTheLengthAtItsOwnMaximum)
{
  const KyDbObjectId style = addStyle("Corridor", "", QorSpaceStyleData::kLength, 1000, 4000);
  {
    // The inner block ends the write access to the style before modify() has to read its limits.
    KyDbOpenGuard<QorDbSpaceStyle> limits(style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(limits->setSize(QorSpaceStyleData::kWidth, QorSpaceStyleData::kMaximum, 6000),
              Kymo::eOk);
    ASSERT_EQ(limits->setSize(QorSpaceStyleData::kWidth, QorSpaceStyleData::kMinimum, 1000),
              Kymo::eOk);
  }
  const KyDbObjectId room = addSpace(0, 2500, 2500, 2500, style);
  // No dialog window is named here, as the values are typed at the prompt; the only window step is
  // the answer to the refusal message.
  KyWinScript().answer("ok");
  const std::string said = modify({room}, {"Area", "15", ""});
  // An empty queue proves the "ok" was used up. Had no message appeared, the step would still be
  // waiting here.
  EXPECT_EQ(KyWinDriver::instance().next(), std::nullopt) << "the refusal was never shown";
  const SpaceSize size = sizeOf(room);
  EXPECT_DOUBLE_EQ(size.length, 4000) << said;
  EXPECT_DOUBLE_EQ(size.width, 2500);
  KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForRead);
  EXPECT_NEAR(space->area(), 10 * kSpaceSquareMetre, 1e-3);
}

} // namespace
