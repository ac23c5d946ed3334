// QorSlabModifyTest.cpp - changing the style, thickness, slope and pivot of
// selected slabs at once: the modify dialog as the user drives it and the
// keyword prompt beside it.
#include <cmath>
#include <numbers>

#include "KyWinDriver.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSlabStyles.h"
#include "QorStreamKymo.h"
#include "QorTestDxf.h"
#include "QorUiDlgSlabModify.h"

namespace {

using SlabDialog = QorUiDlgSlabModify;

/// The answers, but first the text the dialog queued at the command line.
class SlabModifyQueuedFirst : public QorPromptTestInput {
public:
  SlabModifyQueuedFirst(std::deque<std::string> answers, KyApDocument* document)
      : QorPromptTestInput(std::move(answers)), mDocument(document)
  {
  }
  // Queued text goes before the scripted answers at whichever prompt it turns up, and the scripted
  // answers wait their turn.
  std::optional<std::string> answer(const std::string& prompt) override
  {
    if (!mDocument->hasQueuedText())
      return QorPromptTestInput::answer(prompt);
    // This path doesn't go through the base class's answer, so the prompt is noted here for the
    // failure text.
    asked.push_back(prompt);
    std::string queued = mDocument->takeQueuedText();
    // Everything after the first newline is dropped; a text without one is used whole.
    return queued.substr(0, queued.find('\n'));
  }

private:
  KyApDocument* mDocument;
};

/// What the dialog's viewer is given: texts and slabs.
class SlabModifyViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    texts.emplace_back(message);
  }
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    // Keeps the numbers rather than the pointer, so the checks don't depend on the drawn entity
    // living on after the call.
    if (const auto* slab = QorDbSlabBase::cast(entity))
      slabs.push_back({slab->thickness(), slab->slope()});
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<std::string> texts;
  // Thickness first, slope second, one pair for each slab drawn.
  std::vector<std::pair<double, double>> slabs;
};

// Each test looks at the dialog directly through open, runs the command through modify, or does
// both in turn. The slabs in the drawing are what carries over from one to the other.
class QorSlabModifyTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    // Tests destroy their windows without clearing mOpened, so the handle may be an old one;
    // IsWindow sorts that out. The window goes before the document whose slabs it works on.
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A slab style; with `fixed` above 0 its slabs are that thick.
  KyDbObjectId addStyle(const char* name, double fixed = 0.0)
  {
    QorDictSlabStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // The thickness is fixed on the new record before the dictionary takes it over; afterwards
    // record is empty.
    if (fixed > 0.0)
      EXPECT_EQ(QorDbSlabStyle::cast(record.get())->setFixedThickness(true, fixed), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  /// A square slab 100 wide at x.
  KyDbObjectId addSlab(double x, double thickness, double slope,
                       KyDbObjectId style = KyDbObjectId())
  {
    auto slab = std::make_unique<QorDbSlab>();
    // Defaults first, so that they can't undo the values that follow.
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(
        outline.addRing(QorSlabOutline::ringOf({{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}})),
        Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    if (!style.isNull())
      EXPECT_EQ(slab->setStyleId(style), Kymo::eOk);
    EXPECT_EQ(slab->setThickness(thickness), Kymo::eOk);
    EXPECT_EQ(slab->setSlope(slope), Kymo::eOk);
    // The pivot is the slab's own corner, so two slabs made at different x never share it. A slab
    // at 0 starts with its pivot at the origin.
    EXPECT_EQ(slab->setPivot({x, 0, 0}), Kymo::eOk);
    return add(std::move(slab));
  }
  // The returned guard is meant for a single expression or a short scope: while it lives the slab
  // stays open for reading.
  static KyDbOpenGuard<QorDbSlabBase> slabOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbSlabBase>(id, KyDbOpenMode::eForRead);
  }
  // The order matters: the values are loaded from the slabs, then the window is made, then its
  // controls are filled and enabled. A null result has already been recorded as a failure, and
  // callers stop on it.
  SlabDialog* open(const KyDbObjectIdArray& ids)
  {
    auto* dialog = new SlabDialog(false, ids);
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
    char buffer[128] = {};
    // At most 127 characters are read, and a failed read leaves the empty string.
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  // Puts the selection in front of the answers, runs the command and returns its output with the
  // prompts that were asked, for use in failure messages. With a window script set up beforehand,
  // the same call drives the dialog, and the answers may be empty.
  std::string modify(const KyDbObjectIdArray& ids, std::deque<std::string> answers)
  {
    answers.push_front("");
    // Going backwards with push_front leaves the handles in the order of ids, followed by the
    // empty answer that ends the selection.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front("#" + it->handle().text());
    SlabModifyQueuedFirst input(std::move(answers), mDocument);
    command("-QorSlabModify")->function();
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  // INSUNITS 1 stands for inches. It holds for the whole drawing until the end of the test.
  void setInches() { drawing()->setInsunits(1); }
  HWND mOpened = nullptr;
};

// In radians: 180 / 18 is 10 degrees and 180 / 9 is 20.
constexpr double kTenDegrees = std::numbers::pi / 18.0;
constexpr double kTwentyDegrees = std::numbers::pi / 9.0;

TEST_F(QorSlabModifyTest, TwoStylesVaryTheComboEndsWithVariesAndEachKeepsItsOwnUntilOneIsChosen)
{
  const KyDbObjectId first = addStyle("First");
  const KyDbObjectId second = addStyle("Second");
  // The items chosen in turn and the style each slab should end with. Choosing Second gives it to
  // both; going back to *VARIES* withdraws that choice, and each keeps its own.
  const struct {
    const char* name;
    std::vector<const char*> chosen;
    KyDbObjectId left, right;
  } cases[] = {{"nothing chosen", {}, first, second},
               {"a style chosen", {"Second"}, second, second},
               {"a style, then *VARIES* again", {"Second", "*VARIES*"}, first, second}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId left = addSlab(0, 200, 0, first);
    const KyDbObjectId right = addSlab(200, 200, 0, second);
    SlabDialog* dialog = open({left, right});
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->stylesVary());
    EXPECT_EQ(text(SlabDialog::kStyleCombo), "*VARIES*");
    const QorStrObjIdList& styles = dialog->styleList();
    QorRmCString last;
    KyDbObjectId lastId;
    // ASSERT, because the name checked next is only filled in if the entry was found.
    ASSERT_TRUE(styles.getAt(styles.count() - 1, last, lastId));
    EXPECT_EQ(last.str(), "*VARIES*") << "the last entry";
    // Closed before the scripted run, which looks for a window of the same title.
    DestroyWindow(mOpened);
    // The script is built step by step because the number of selections differs; OK has to be the
    // last step.
    KyWinScript script;
    script.window("Modify Slabs");
    for (const char* item : c.chosen)
      script.select(SlabDialog::kStyleCombo, item);
    script.click(IDOK);
    const std::string said = modify({left, right}, {});
    EXPECT_EQ(slabOf(left)->styleId(), c.left) << said;
    EXPECT_EQ(slabOf(right)->styleId(), c.right) << said;
    KyWinDriver::instance().reset();
  }
}

TEST_F(QorSlabModifyTest, DifferentSlopesVaryTheRunShowsTheReferenceAndOKLeavesBoth)
{
  // The metric case has to come first: setInches changes the drawing both cases share, and nothing
  // sets it back.
  const struct {
    const char* name;
    bool inches;
    const char* run;
  } cases[] = {{"a metric drawing", false, "100"}, {"an inch drawing", true, "12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.inches)
      setInches();
    const KyDbObjectId left = addSlab(0, 200, kTenDegrees);
    const KyDbObjectId right = addSlab(200, 200, kTwentyDegrees);
    SlabDialog* dialog = open({left, right});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(SlabDialog::kSlopeBox), "*VARIES*");
    EXPECT_EQ(text(SlabDialog::kRiseBox), "*VARIES*");
    // Searched for rather than compared, so the format of the length around the number doesn't
    // matter.
    EXPECT_NE(text(SlabDialog::kRunBox).find(c.run), std::string::npos)
        << text(SlabDialog::kRunBox);
    SlabModifyViewer viewer(drawing());
    dialog->drawInViewer(&viewer);
    // Slope and rise both vary, yet the viewer gets the text once and no slab.
    EXPECT_EQ(viewer.texts, std::vector<std::string>{"*VARIES*"});
    EXPECT_TRUE(viewer.slabs.empty());
    DestroyWindow(mOpened);
    KyWinScript().window("Modify Slabs").click(IDOK);
    const std::string said = modify({left, right}, {});
    // Exact, since an untouched slope must not be worked out again from rise and run.
    EXPECT_EQ(slabOf(left)->slope(), kTenDegrees) << said;
    EXPECT_EQ(slabOf(right)->slope(), kTwentyDegrees) << said;
    KyWinDriver::instance().reset();
  }
}

TEST_F(QorSlabModifyTest, AStyleFixingTheThicknessShowsItClosedAndLeavingItBringsTheSlabsBack)
{
  const KyDbObjectId fixed = addStyle("Fixed", 300);
  const KyDbObjectId free = addStyle("Free");
  const KyDbObjectId slab = addSlab(0, 200, 0, free);
  {
    // The slab is made 200 thick under the free style and then switched to the one that fixes 300,
    // so the slab's own value and the style's differ. The block closes the slab before the dialog
    // reads it.
    KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setStyleId(fixed), Kymo::eOk);
  }
  SlabDialog* dialog = open({slab});
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->styleFixesThickness());
  EXPECT_EQ(dialog->thicknessBox().value(), 300.0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(mOpened, SlabDialog::kThicknessBox)));
  dialog->ShowWindow(SW_SHOW);
  std::string output, error;
  ASSERT_TRUE(KyWinDriver::instance().perform({"window", "Modify Slabs"}, output, error)) << error;
  // Chosen through the driver, as a user would, so the dialog reacts to the selection itself.
  ASSERT_TRUE(KyWinDriver::instance().perform(
      {"select", std::to_string(SlabDialog::kStyleCombo), "Free"}, output, error))
      << error;
  EXPECT_FALSE(dialog->styleFixesThickness());
  // The 300 belonged to the style; once that is left, the 200 the slab was made with is shown
  // again.
  EXPECT_EQ(dialog->thicknessBox().value(), 200.0) << "the slab's own thickness";
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(mOpened, SlabDialog::kThicknessBox)));
}

// Rise and run typed give the slope: over a run of 0 there is none.
TEST_F(QorSlabModifyTest, ARiseOrRunTypedSetsTheSlopeOverTheRunShown)
{
  // The run shown at first is 100 in a metric drawing. A rise of 100 over it gives 45 degrees; 100
  // over a typed 200 gives atan(0.5), about 26.6 degrees; a rise of 5 over a run of 0 gives slope
  // 0 instead of a division by zero.
  const struct {
    const char* name;
    std::vector<std::pair<int, const char*>> typed; // box and text, each left by Tab
    double slope;
  } cases[] = {{"a rise over the run shown", {{SlabDialog::kRiseBox, "100"}}, std::numbers::pi / 4},
               {"a run of zero", {{SlabDialog::kRunBox, "0"}, {SlabDialog::kRiseBox, "5"}}, 0.0},
               {"a run under a rise",
                {{SlabDialog::kRiseBox, "100"}, {SlabDialog::kRunBox, "200"}},
                std::atan(0.5)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SlabDialog* dialog = open({addSlab(0, 200, kTenDegrees)});
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(SW_SHOW);
    std::string output, error;
    ASSERT_TRUE(KyWinDriver::instance().perform({"window", "Modify Slabs"}, output, error))
        << error;
    for (const auto& [box, typed] : c.typed) {
      ASSERT_TRUE(
          KyWinDriver::instance().perform({"set", std::to_string(box), typed}, output, error))
          << error;
      // Each box is left before the next is typed in, so the slope is worked out in the order of
      // the entries.
      ASSERT_TRUE(KyWinDriver::instance().perform({"key", "Tab"}, output, error)) << error;
    }
    EXPECT_NEAR(dialog->slopeBox().value(), c.slope, 1e-12);
    // It was the rise or the run that was typed, so the slope box must be marked as changed too or
    // the new slope would not be written.
    EXPECT_TRUE(dialog->slopeBox().isValueChanged()) << "written on apply";
    EXPECT_TRUE(dialog->isModified());
    DestroyWindow(mOpened);
  }
}

TEST_F(QorSlabModifyTest, OnlyASingleSlabTakesAPivotPoint)
{
  const struct {
    const char* name;
    int count;
    bool enabled;
  } cases[] = {{"one slab", 1, true}, {"two slabs", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectIdArray slabs;
    for (int i = 0; i < c.count; ++i)
      slabs.push_back(addSlab(200.0 * i, 200, kTenDegrees));
    SlabDialog* dialog = open(slabs);
    ASSERT_NE(dialog, nullptr);
    // IsWindowEnabled returns a BOOL, in which anything but 0 is true, hence the comparison before
    // it is matched with a bool.
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(mOpened, SlabDialog::kPivotButton)) != 0, c.enabled);
    DestroyWindow(mOpened);
    // The command line must hold to the same limit as the button: with two slabs the same answers
    // leave the pivot alone.
    const std::string said = modify(slabs, {"Pivot", "7,8,0", ""});
    // The first slab stands at x 0, so an untouched pivot is the origin.
    EXPECT_TRUE(
        slabOf(slabs[0])->pivot().isEqualTo({c.enabled ? 7.0 : 0.0, c.enabled ? 8.0 : 0.0, 0}))
        << said;
  }
}

TEST_F(QorSlabModifyTest, ThePivotTypedInTheUserCoordinateSystemIsStoredInWorldCoordinates)
{
  // The origin moves by 50 along x and the axes stay as they are, so 10,20,0 typed becomes 60,20,0
  // in the world.
  ASSERT_EQ(drawing()->setUcs({50, 0, 0}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis), Kymo::eOk);
  const KyDbObjectId slab = addSlab(0, 200, kTenDegrees);
  const std::string said = modify({slab}, {"Pivot", "10,20,0", ""});
  EXPECT_TRUE(slabOf(slab)->pivot().isEqualTo({60, 20, 0})) << said;
}

TEST_F(QorSlabModifyTest, EnterAppliesAndEscapeDiscards)
{
  // The two cases differ in the last answer alone. At the keyword prompt ^C drops the thickness
  // already entered, so the slab stays at 200.
  const struct {
    const char* name;
    std::deque<std::string> answers;
    double thickness;
  } cases[] = {{"Enter", {"Thickness", "300", ""}, 300},
               {"Escape", {"Thickness", "300", "^C"}, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSlab(0, 200, 0);
    const std::string said = modify({slab}, c.answers);
    EXPECT_EQ(slabOf(slab)->thickness(), c.thickness) << said;
  }
}

TEST_F(QorSlabModifyTest, TheSlopeKeywordOffersTheAngleShownAndSetsTheRiseFromTheRun)
{
  const KyDbObjectId slab = addSlab(0, 200, kTenDegrees);
  // The first empty answer accepts the offered angle and the last one applies. The thickness set
  // between them shows that the prompt went on after Enter.
  const std::string said = modify({slab}, {"SLope", "", "Thickness", "250", ""});
  EXPECT_NEAR(slabOf(slab)->slope(), kTenDegrees, 1e-12) << "Enter keeps the angle: " << said;
  EXPECT_EQ(slabOf(slab)->thickness(), 250.0);
  // Runs on the same slab, now 250 thick and still at 10 degrees.
  const std::string again = modify({slab}, {"SLope", "45", ""});
  EXPECT_NEAR(slabOf(slab)->slope(), std::numbers::pi / 4.0, 1e-12) << again;
}

TEST_F(QorSlabModifyTest, MatchingTheSlopeOfVaryingSlopesTakesTheReferenceRun)
{
  // Set before the dialog opens, so that its reference run is 12.
  setInches();
  const KyDbObjectId steep = addSlab(400, 200, kTwentyDegrees);
  SlabDialog* dialog = nullptr;
  {
    // Slopes of 10 and 0 degrees vary, so there is no common slope when the match is made.
    const KyDbObjectId a = addSlab(0, 200, kTenDegrees), b = addSlab(200, 200, 0);
    dialog = open({a, b});
    ASSERT_NE(dialog, nullptr);
    KyDbOpenGuard<QorDbSlabBase> picked(steep, KyDbOpenMode::eForRead);
    // The last flag asks for the slope; the other two are off.
    dialog->matchFrom(*picked, false, false, true);
  }
  EXPECT_EQ(dialog->runBox().value(), 12.0);
  // 12 times the tangent of 20 degrees, about 4.37.
  EXPECT_NEAR(dialog->riseBox().value(), 12.0 * std::tan(kTwentyDegrees), 1e-9);
  EXPECT_FALSE(dialog->slopeVaries());
  DestroyWindow(mOpened);
  // One slope: the run shown is kept.
  const KyDbObjectId one = addSlab(600, 200, kTenDegrees);
  dialog = open({one});
  ASSERT_NE(dialog, nullptr);
  // A run other than the reference of 12, to tell a kept run from one put back; the rise then
  // comes to about 10.92.
  dialog->runBox().setValue(30.0, true);
  KyDbOpenGuard<QorDbSlabBase> picked(steep, KyDbOpenMode::eForRead);
  dialog->matchFrom(*picked, false, false, true);
  EXPECT_EQ(dialog->runBox().value(), 30.0);
  EXPECT_NEAR(dialog->riseBox().value(), 30.0 * std::tan(kTwentyDegrees), 1e-9);
}

TEST_F(QorSlabModifyTest, MatchingTheStyleOfASlabOfTheSameStyleChangesNothing)
{
  const KyDbObjectId style = addStyle("Same");
  const KyDbObjectId slab = addSlab(0, 200, 0, style);
  // Same style but 250 thick, so a match that went on to take the thickness would show.
  const KyDbObjectId other = addSlab(200, 250, 0, style);
  SlabDialog* dialog = open({slab});
  ASSERT_NE(dialog, nullptr);
  dialog->setModified(false);
  KyDbOpenGuard<QorDbSlabBase> picked(other, KyDbOpenMode::eForRead);
  dialog->matchFrom(*picked, true, false, false);
  EXPECT_EQ(dialog->styleId(), style);
  EXPECT_EQ(dialog->thicknessBox().value(), 200.0);
}

TEST_F(QorSlabModifyTest, MatchAtTheCommandLineCopiesWhatItNames)
{
  const KyDbObjectId source = addSlab(400, 320, kTwentyDegrees);
  // An empty part is Enter at the prompt of Match and copies everything: thickness 320 and slope
  // 20 degrees. The single parts must leave the other value at 200 or 10 degrees.
  const struct {
    const char* name;
    const char* part;
    double thickness, slope;
  } cases[] = {{"thickness", "Thickness", 320, kTenDegrees},
               {"slope", "SLope", 200, kTwentyDegrees},
               {"all by Enter", "", 320, kTwentyDegrees}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSlab(0, 200, kTenDegrees);
    // The last empty answer ends the keyword prompt and applies; the one before it, if empty,
    // belongs to Match.
    const std::string said = modify({slab}, {"Match", "#" + source.handle().text(), c.part, ""});
    EXPECT_EQ(slabOf(slab)->thickness(), c.thickness) << said;
    EXPECT_NEAR(slabOf(slab)->slope(), c.slope, 1e-12) << said;
  }
}

TEST_F(QorSlabModifyTest, ThePreviewIsASampleSlabOfTheValues)
{
  SlabDialog* dialog = open({addSlab(0, 240, kTenDegrees)});
  ASSERT_NE(dialog, nullptr);
  SlabModifyViewer viewer(drawing());
  dialog->drawInViewer(&viewer);
  // ASSERT, since the first element is read right after.
  ASSERT_EQ(viewer.slabs.size(), 1u);
  EXPECT_EQ(viewer.slabs[0].first, 240.0);
  EXPECT_NEAR(viewer.slabs[0].second, kTenDegrees, 1e-12);
}

TEST_F(QorSlabModifyTest, OneUndoAfterTheCommandRestoresTheDrawingExactly)
{
  const KyDbObjectId style = addStyle("Other");
  const KyDbObjectId slab = addSlab(0, 200, kTenDegrees);
  // Handles handed out in the meantime may leave the seed higher after an undo, so it is kept out
  // of the comparison.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  KyDbUndoController& undo = *drawing()->undoController();
  // One group spans both runs, the prompt and the dialog, so a single undo has to take back all
  // four changes.
  undo.beginGroup(); // as the command runs
  const std::string said =
      modify({slab}, {"Thickness", "260", "SLope", "20", "Pivot", "5,5,0", ""});
  // Scripted only after the first run has ended, so that the first run is answered at the prompt
  // and the second through the dialog.
  KyWinScript().window("Modify Slabs").select(SlabDialog::kStyleCombo, "Other").click(IDOK);
  modify({slab}, {});
  undo.endGroup();
  // Without proof that the values did change, an equal drawing after the undo would show nothing.
  ASSERT_EQ(slabOf(slab)->thickness(), 260.0) << said;
  ASSERT_EQ(slabOf(slab)->styleId(), style) << said;
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
}

} // namespace
