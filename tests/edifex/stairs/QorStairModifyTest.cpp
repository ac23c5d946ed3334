// QorStairModifyTest.cpp - changing selected stairs at once: the modify
// dialog as the user drives it and the keyword prompt beside it.
#include <cmath>
#include <numbers>

#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorModifyPromptInput.h"
#include "QorStairShape.h"
#include "QorStreamKymo.h"
#include "QorUiDlgStairModify.h"
#include "QorUiPromptStairModify.h"
#include "QorUiWshtStairOwnSettings.h"

namespace {

using StairDialog = QorUiDlgStairModify;

/// What the dialog's viewer is given: texts and stairs with their widths.
class StairModifyViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Only the message is kept, so a test can compare the drawn texts without depending on where or
  // how large they are placed.
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    texts.emplace_back(message);
  }
  // An entity that is not a stair fails the cast and is skipped. The width is copied out at once,
  // so the recorder keeps no pointer to an entity that may exist just for the preview.
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    if (const auto* stair = QorDbStair::cast(entity))
      widths.push_back(stair->getWidth());
  }
  // Lines are swallowed, so nothing a test compares depends on them.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<std::string> texts;
  std::vector<double> widths;
};

// The fixture offers two routes to the same dialog. open() builds it directly so a test can look
// at its members and controls, while modify() runs the whole command, with any dialog steps queued
// beforehand through KyWinScript. A test that uses both destroys the first dialog before it starts
// the second route.
class QorStairModifyTest : public QorEdifexDocumentTest {
protected:
  // The driver is one shared instance, so it is reset here as well as in TearDown. Steps left over
  // from another test would otherwise be played into this one's dialog.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
  }
  // The window goes first, while the document its stairs belong to has not yet been torn down by
  // the base class. IsWindow covers both a test that opened no dialog and one that already
  // destroyed its own.
  void TearDown() override
  {
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// The stair the answers of "-QorStairAdd" draw, the last one made.
  KyDbObjectId addStair(std::deque<std::string> answers)
  {
    // The trailing empty answer is the Enter that ends the command, so callers list just the
    // options and points.
    answers.push_back("");
    const std::string said = runCommand("-QorStairAdd", std::move(answers));
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead); stair)
        found.push_back(it.objectId());
    EXPECT_FALSE(found.empty()) << said;
    // The new stair is taken to be the last one met while walking the current space, so this
    // relies on entities being listed in the order they were added.
    return found.empty() ? KyDbObjectId() : found.back();
  }
  // The stair runs 4000 along x from the given start, with a width of 1000. Tests put a second one
  // at 6000, so the two cover 0 to 4000 and 6000 to 10000 and do not overlap.
  KyDbObjectId addStraight(double x, double height)
  {
    return addStair({"SHape", "sTraight", "Height", std::to_string(height), "Width", "1000",
                     std::to_string(x) + ",0", std::to_string(x + 4000) + ",0"});
  }
  // The two points lie 1500 apart, the same distance as the Radius answer.
  KyDbObjectId addSpiral(double x)
  {
    return addStair({"SHape", "Spiral", "Width", "1000", "Radius", "1500", std::to_string(x) + ",0",
                     std::to_string(x) + ",1500"});
  }
  // A guard used as a temporary, as in stairOf(id)->getWidth(), lives until the end of that full
  // expression. A named guard holds the stair longer and should go out of scope before the same
  // stair is opened for write.
  static KyDbOpenGuard<QorDbStair> stairOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead);
  }
  // The values are loaded from the stairs before the window is created, and the controls are
  // filled and enabled once it exists. On failure the dialog is deleted here and null returned, so
  // callers assert on the pointer. On success the window is left hidden: a test that sends it
  // driver actions calls ShowWindow first.
  StairDialog* open(const KyDbObjectIdArray& ids)
  {
    auto* dialog = new StairDialog(ids);
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    mOpened = dialog->m_hWnd;
    return dialog;
  }
  std::string text(int control) const
  {
    // The zeroed buffer gives an empty string if the control can't be read. Text longer than 127
    // characters would be cut off.
    char buffer[128] = {};
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  /// Shown in the dialog, whether or not the dialog is.
  bool shown(int control) const
  {
    // The control's own style bit is read because IsWindowVisible also asks about the parents, and
    // would be false for each control while the dialog itself is hidden.
    return (GetWindowLong(GetDlgItem(mOpened, control), GWL_STYLE) & WS_VISIBLE) != 0;
  }
  /// "-QorStairModify" over the stairs with the answers and Enter, the
  /// dialog driven by the script queued before.
  std::string modify(const KyDbObjectIdArray& ids, std::deque<std::string> answers)
  {
    // The queue is built from both ends. For stairs A and B with {"Width", "1200"} it becomes
    // "#A", "#B", "", "Width", "1200", "": the handles, Enter to end the selection, the options,
    // Enter to finish. The ids are walked backwards because each push_front puts its handle ahead
    // of the previous one.
    answers.push_back("");
    answers.push_front("");
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front("#" + it->handle().text());
    // The input object must exist before the command runs, since it supplies the answers. The
    // prompts it records are appended to the output, so tests can search the offered keywords in
    // the same string.
    QorModifyPromptInput input(std::move(answers), mDocument);
    command("-QorStairModify")->function();
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  // The handle is not cleared when a test destroys the window, so it can be stale; TearDown checks
  // it with IsWindow.
  HWND mOpened = nullptr;
};

TEST_F(QorStairModifyTest, AWidthOverStairsOfTwoHeightsIsWrittenAndEachKeepsItsHeight)
{
  const KyDbObjectIdArray stairs = {addStraight(0, 3000), addStraight(6000, 2800)};
  StairDialog* dialog = open(stairs);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(StairDialog::kHeightBox), "*VARIES*");
  EXPECT_EQ(text(StairDialog::kWidthBox).find("*VARIES*"), std::string::npos);
  // The directly opened dialog is removed so that the script below meets just the command's own
  // "Modify Stairs" window.
  DestroyWindow(mOpened);
  // The script has to be queued before modify() starts the command. Tab leaves the width box
  // before OK is clicked.
  KyWinScript().window("Modify Stairs").set(StairDialog::kWidthBox, "1200").key("Tab").click(IDOK);
  const std::string said = modify(stairs, {});
  EXPECT_DOUBLE_EQ(stairOf(stairs[0])->getWidth(), 1200.0) << said;
  EXPECT_DOUBLE_EQ(stairOf(stairs[1])->getWidth(), 1200.0) << said;
  EXPECT_DOUBLE_EQ(stairOf(stairs[0])->calculationRules().height(), 3000.0);
  EXPECT_DOUBLE_EQ(stairOf(stairs[1])->calculationRules().height(), 2800.0);
}

TEST_F(QorStairModifyTest, OneUndoAfterTheCommandRestoresTheDrawingExactly)
{
  const KyDbObjectIdArray stairs = {addStraight(0, 3000), addStraight(6000, 2800)};
  const std::string before = dxf();
  KyDbUndoController& undo = *drawing()->undoController();
  // The command's function is called directly here, so the test opens the undo group itself. Width
  // and justification then come back with a single undo().
  undo.beginGroup(); // as the command runs
  const std::string said = modify(stairs, {"Width", "1200", "Justify", "Left"});
  undo.endGroup();
  // These two checks prove that the command changed something. Without them the comparison after
  // the undo would also pass for a command that did nothing.
  ASSERT_DOUBLE_EQ(stairOf(stairs[1])->getWidth(), 1200.0) << said;
  ASSERT_EQ(stairOf(stairs[1])->justification(), QorDbStair::kLeft) << said;
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorStairModifyTest, EnterAppliesAndACancelDiscards)
{
  // In the cancel case the width has already been answered when "^C" arrives, so 1000, the width
  // addStraight draws, shows that the pending value was dropped.
  const struct {
    const char* name;
    std::deque<std::string> answers;
    double width;
  } cases[] = {{"Enter", {"Width", "1100"}, 1100}, {"cancel", {"Width", "1100", "^C"}, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStraight(0, 3000);
    const std::string said = modify({stair}, c.answers);
    EXPECT_DOUBLE_EQ(stairOf(stair)->getWidth(), c.width) << said;
  }
}

TEST_F(QorStairModifyTest, ASpiralBesideAStraightStairHidesTheSpiralControlsAndRefusesRadius)
{
  const struct {
    const char* name;
    bool spiralOnly;
  } cases[] = {{"two spirals", true}, {"a spiral and a straight stair", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray stairs = {addSpiral(0),
                                      c.spiralOnly ? addSpiral(5000) : addStraight(5000, 3000)};
    StairDialog* dialog = open(stairs);
    ASSERT_NE(dialog, nullptr);
    for (int control : {StairDialog::kRadiusBox, StairDialog::kAngleBox,
                        StairDialog::kArcConstraintCombo, StairDialog::kAngleSpin})
      EXPECT_EQ(shown(control), c.spiralOnly) << control;
    // A straight stair can't turn either way.
    EXPECT_EQ(shown(StairDialog::kFlippedButton), c.spiralOnly);
    if (!c.spiralOnly)
      EXPECT_EQ(text(StairDialog::kRadiusBox), "*VARIES*");
    DestroyWindow(mOpened);
    // The radius is read before the command, as the mixed case has to end with the same value
    // although "Radius" and "2000" were answered.
    const double radius = StairDialog::spiralRadiusShown(*stairOf(stairs[0]));
    const std::string said = modify(stairs, {"Radius", "2000"});
    const std::size_t asked = said.find("Modify stairs [");
    // A search that starts at npos finds nothing, so without this check the mixed case would pass
    // even if the prompt had never been asked.
    ASSERT_NE(asked, std::string::npos) << said;
    // The closing bracket in the pattern also pins Radius as the last keyword offered.
    EXPECT_EQ(said.find("/Radius]", asked) != std::string::npos, c.spiralOnly) << said;
    EXPECT_NEAR(StairDialog::spiralRadiusShown(*stairOf(stairs[0])), c.spiralOnly ? 2000 : radius,
                1e-6)
        << said;
  }
}

TEST_F(QorStairModifyTest, TheRadiusShownIsThePathRadiusMovedHalfTheWidthToTheJustifiedSide)
{
  const KyDbObjectId stair = addSpiral(0);
  // The path radius is measured from the shape itself, from centre to start point, independently
  // of the function under test. The lambda closes its read guard before the loop opens the stair
  // for write.
  const double path = [&] {
    KyDbOpenGuard<QorDbStair> open = stairOf(stair);
    const auto* spiral = QorStairShapeSpiral::cast(open->shape());
    return (spiral->startPoint() - spiral->center()).length();
  }();
  const struct {
    const char* name;
    int justification;
    // With a width of 1000 half of it is 500, so left justification shows path + 500, centre the
    // path itself and right path - 500. The signs hold for an unflipped spiral, which the loop
    // asserts.
    double offset; // for an unflipped spiral
  } cases[] = {{"left", QorDbStair::kLeft, 500},
               {"center", QorDbStair::kCentre, 0},
               {"right", QorDbStair::kRight, -500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setJustification(c.justification), Kymo::eOk);
    ASSERT_FALSE(QorStairShapeSpiral::cast(open->shape())->isFlipped());
    EXPECT_NEAR(StairDialog::spiralRadiusShown(*open), path + c.offset, 1e-9);
    ASSERT_EQ(StairDialog::applySpiralRadius(*open, 2500), Kymo::eOk);
    EXPECT_NEAR(StairDialog::spiralRadiusShown(*open), 2500, 1e-9) << "the radius comes back";
    // The case's own shown radius is put back, which returns the path radius to its starting
    // value. The next case would otherwise be compared against a path that the 2500 had moved.
    ASSERT_EQ(StairDialog::applySpiralRadius(*open, path + c.offset), Kymo::eOk);
  }
}

TEST_F(QorStairModifyTest, ATreadAngleConstraintRefusesAnglesOutsideOneToThirty)
{
  StairDialog* dialog = open({addSpiral(0)});
  ASSERT_NE(dialog, nullptr);
  // open() leaves the window hidden, and the driver steps below act on it as a user would.
  dialog->ShowWindow(SW_SHOW);
  std::string output, error;
  KyWinDriver& driver = KyWinDriver::instance();
  ASSERT_TRUE(driver.perform({"window", "Modify Stairs"}, output, error)) << error;
  ASSERT_TRUE(driver.perform(
      {"select", std::to_string(StairDialog::kArcConstraintCombo), "Fixed tread angle"}, output,
      error))
      << error;
  EXPECT_EQ(dialog->arcConstraint(), QorStairShapeSpiral::kFixedTreadAngle);
  const struct {
    const char* typed;
    bool taken;
  } cases[] = {{"0.5", false}, {"31", false}, {"12", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The value is read anew for each case, because a refused entry must fall back to what the box
    // held just before. 0.5 and 31 leave it unchanged, while 12 lies within 1 to 30 and is taken.
    const double before = dialog->angleBox().value();
    ASSERT_TRUE(
        driver.perform({"set", std::to_string(StairDialog::kAngleBox), c.typed}, output, error))
        << error;
    driver.perform({"key", "Tab"}, output, error); // a refusal shows its message
    EXPECT_DOUBLE_EQ(dialog->angleBox().value(), c.taken ? std::stod(c.typed) : before);
  }
}

TEST_F(QorStairModifyTest, AnArcAngleSpinStepsByFiveAndATypedAngleFirstGoesToTheNextStep)
{
  // The inner block closes the write guard before the dialog opens the same stair. The shape is
  // changed on a copy and handed over with setShape. The arc angle is set in radians, whereas the
  // dialog's angle box works in degrees, so 2 pi appears there as 360.
  const KyDbObjectId stair = addSpiral(0);
  {
    KyDbOpenGuard<QorDbStair> open(stair, KyDbOpenMode::eForWrite);
    auto spiral = std::make_unique<QorStairShapeSpiral>(*QorStairShapeSpiral::cast(open->shape()));
    ASSERT_EQ(spiral->setArcConstraint(QorStairShapeSpiral::kFixedArcAngle), Kymo::eOk);
    ASSERT_EQ(spiral->setArcAngle(2 * std::numbers::pi), Kymo::eOk);
    ASSERT_EQ(open->setShape(std::move(spiral)), Kymo::eOk);
  }
  const struct {
    const char* name;
    double typed; // 0: none
    int delta;
    double angle;
  } cases[] = {{"one step up", 0, 1, 365},
               {"362 typed, then up", 362, 1, 365},
               {"362 typed, then down", 362, -1, 360}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StairDialog* dialog = open({stair});
    ASSERT_NE(dialog, nullptr);
    // The spin counts in steps of five degrees, so 360 / 5 = 72.
    EXPECT_EQ(dialog->spinPosition(), 72);
    if (c.typed > 0)
      dialog->angleBox().setValue(c.typed, true);
    dialog->stepAngle(c.delta);
    EXPECT_NEAR(dialog->angleBox().value(), c.angle, 1e-9);
    DestroyWindow(mOpened);
  }
}

TEST_F(QorStairModifyTest, TopToBottomRefusesEndingOnALandingAndALandingEndDisablesTheButtons)
{
  const KyDbObjectId stair = addStraight(0, 3000);
  StairDialog* dialog = open({stair});
  ASSERT_NE(dialog, nullptr);
  dialog->ShowWindow(SW_SHOW);
  std::string output, error;
  KyWinDriver& driver = KyWinDriver::instance();
  ASSERT_TRUE(driver.perform({"window", "Modify Stairs"}, output, error)) << error;
  ASSERT_TRUE(driver.perform({"select", std::to_string(StairDialog::kTermWithCombo), "Landing"},
                             output, error))
      << error;
  EXPECT_EQ(dialog->terminateWith(), 2);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(mOpened, StairDialog::kTopToBottomButton)));
  // Going back to Riser makes the direction buttons usable again, which the click on top to bottom
  // needs.
  ASSERT_TRUE(driver.perform({"select", std::to_string(StairDialog::kTermWithCombo), "Riser"},
                             output, error))
      << error;
  ASSERT_TRUE(
      driver.perform({"click", std::to_string(StairDialog::kTopToBottomButton)}, output, error))
      << error;
  EXPECT_EQ(dialog->verticalOrientation(), 1);
  // This is the reverse order of the first half: the direction is already top to bottom when
  // Landing is chosen. The choice is refused, and both the stored code and the combo's text return
  // to Riser.
  ASSERT_TRUE(driver.perform({"select", std::to_string(StairDialog::kTermWithCombo), "Landing"},
                             output, error))
      << error;
  EXPECT_EQ(dialog->terminateWith(), 0) << "snapped back";
  EXPECT_EQ(text(StairDialog::kTermWithCombo), "Riser");
}

TEST_F(QorStairModifyTest, ThePreviewIsTheFirstStairWithTheValuesOrVariesForSeveral)
{
  const struct {
    const char* name;
    double secondHeight;
    std::vector<std::string> texts;
    std::size_t stairs;
  } cases[] = {{"equal values", 3000, {}, 1}, {"one height differs", 2800, {"*VARIES*"}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StairDialog* dialog = open({addStraight(0, 3000), addStraight(6000, c.secondHeight)});
    ASSERT_NE(dialog, nullptr);
    // The width is changed in the dialog but not applied, so a drawn width of 1300 shows that the
    // preview uses the dialog's values and not the 1000 stored in the stair.
    dialog->widthBox().setValue(1300, true);
    StairModifyViewer viewer(drawing());
    dialog->drawInViewer(&viewer);
    EXPECT_EQ(viewer.texts, c.texts);
    // The count is asserted before widths[0] is read. With differing heights no stair is drawn and
    // the list is empty.
    ASSERT_EQ(viewer.widths.size(), c.stairs);
    if (c.stairs)
      EXPECT_DOUBLE_EQ(viewer.widths[0], 1300.0);
    DestroyWindow(mOpened);
  }
}

TEST_F(QorStairModifyTest, TheSameWidthAgainLeavesTheDialogUnmodified)
{
  StairDialog* dialog = open({addStraight(0, 3000)});
  ASSERT_NE(dialog, nullptr);
  // The flag is cleared so that only the prompts below can set it.
  dialog->setModified(false);
  QorPromptTestInput input({"1000"});
  dialog->promptBox(dialog->widthBox(), true);
  EXPECT_FALSE(dialog->isModified());
  // The second input is created while the first still exists, and the next prompt takes its answer
  // from this newer one. 1000 was the width already shown; 1250 differs and marks the dialog as
  // modified.
  QorPromptTestInput again({"1250"});
  dialog->promptBox(dialog->widthBox(), true);
  EXPECT_TRUE(dialog->isModified());
}

TEST_F(QorStairModifyTest, JustifyOverDifferentJustificationsOffersVariesAndSetsThemAlike)
{
  // Just the second stair is changed, and the block closes its write guard before the command
  // opens the stairs.
  const KyDbObjectIdArray stairs = {addStraight(0, 3000), addStraight(6000, 3000)};
  {
    KyDbOpenGuard<QorDbStair> open(stairs[1], KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setJustification(QorDbStair::kRight), Kymo::eOk);
  }
  const std::string said = modify(stairs, {"Justify", "Left"});
  // The prompt's default stands in angle brackets, and with no common justification it reads
  // *VARIES*.
  EXPECT_NE(said.find("<*VARIES*>"), std::string::npos) << said;
  EXPECT_EQ(stairOf(stairs[0])->justification(), QorDbStair::kLeft) << said;
  EXPECT_EQ(stairOf(stairs[1])->justification(), QorDbStair::kLeft) << said;
}

TEST_F(QorStairModifyTest, MatchCopiesWhatItNames)
{
  const KyDbObjectId source =
      addStair({"SHape", "sTraight", "Height", "2600", "Width", "1400", "9000,0", "13000,0"});
  // The target starts at width 1000 and height 3000, the source has 1400 and 2600. Matching
  // "Width" therefore gives 1400 and 3000, "Height" gives 1000 and 2600, and an empty answer
  // copies both.
  const struct {
    const char* name;
    const char* part;
    double width, height;
  } cases[] = {{"width", "Width", 1400, 3000},
               {"height", "Height", 1000, 2600},
               {"all by Enter", "", 1400, 2600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh target for each case keeps values matched earlier from hiding a part that was not
    // copied.
    const KyDbObjectId stair = addStraight(0, 3000);
    const std::string said = modify({stair}, {"Match", "#" + source.handle().text(), c.part});
    EXPECT_DOUBLE_EQ(stairOf(stair)->getWidth(), c.width) << said;
    EXPECT_DOUBLE_EQ(stairOf(stair)->calculationRules().height(), c.height) << said;
  }
}

TEST_F(QorStairModifyTest, TheStairMenuAndTheStairPromptReachTheModifyCommand)
{
  const KyDbObjectId stair = addStraight(0, 3000);
  // This goes through runCommand and not modify(), so the stair prompt itself has to pass on to
  // the modify command. The answers after the handle end the selection, set the width and then
  // press Enter twice.
  const std::string said =
      runCommand("QorStair", {"Modify", "#" + stair.handle().text(), "", "Width", "1150", "", ""});
  EXPECT_DOUBLE_EQ(stairOf(stair)->getWidth(), 1150.0) << said;
}

} // namespace

namespace {

// The stairs' own components and landing extensions open from the dialog's
// buttons; what their worksheets write, one UNDO after the command takes back.
TEST_F(QorStairModifyTest, TheOwnSettingsWorksheetsOpenFromTheDialogAndUndoAsOne)
{
  const struct {
    const char* name;
    int button;
    const char* sheet;
    int box;
    double (*written)(const QorStairOwnSettings&);
  } cases[] = {
      {"components", StairDialog::kComponentsButton, "Stair Components",
       QorUiWshtStairComponents::kNosing,
       [](const QorStairOwnSettings& own) { return own.nosingLength; }},
      {"landingExtensions", StairDialog::kLandingsButton, "Stair Landing Extensions",
       QorUiWshtStairLandingExtensions::kExtension1,
       [](const QorStairOwnSettings& own) { return own.extensionDistances[0]; }},
  };
  // The stairs are drawn once for both cases. That works because each case ends by undoing its
  // changes, so the next starts from the same drawing.
  const KyDbObjectIdArray stairs = {addStraight(0, 3000), addStraight(6000, 2800)};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = dxf();
    KyDbUndoController& undo = *drawing()->undoController();
    undo.beginGroup();
    // The script presses the button in the dialog, fills in the worksheet and confirms it. The
    // second window step returns to the dialog, so that the last OK closes that one.
    KyWinScript()
        .window("Modify Stairs")
        .click(c.button)
        .window(c.sheet)
        .set(c.box, "60")
        .click(IDOK)
        .window("Modify Stairs")
        .click(IDOK);
    const std::string said = modify(stairs, {});
    undo.endGroup();
    // The value entered once in the worksheet has to reach both selected stairs.
    for (KyDbObjectId stair : stairs)
      EXPECT_DOUBLE_EQ(c.written(stairOf(stair)->ownSettings()), 60.0) << said;
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(dxf(), before);
  }
}

} // namespace
