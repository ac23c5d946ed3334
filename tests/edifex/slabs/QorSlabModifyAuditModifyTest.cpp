// QorSlabModifyAuditModifyTest.cpp - several slabs modified at once: values
// they don't share are kept until set, a value set reaches every slab, and the
// roof-slab dialog lists the roof-slab styles.
#include <cmath>
#include <numbers>

#include "KyWinDriver.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSlabStyles.h"
#include "QorStreamKymo.h"
#include "QorUiDlgSlabModify.h"

namespace {

using SlabDialog = QorUiDlgSlabModify;

/// The answers, but first the text the dialog queued at the command line.
class SlabAuditQueuedFirst : public QorPromptTestInput {
public:
  SlabAuditQueuedFirst(std::deque<std::string> answers, KyApDocument* document)
      : QorPromptTestInput(std::move(answers)), mDocument(document)
  {
  }
  // The queued text is looked for at each prompt, not just the first, because the dialog may queue
  // it while the command is already running. A prompt answered this way uses up none of the
  // scripted answers.
  std::optional<std::string> answer(const std::string& prompt) override
  {
    if (!mDocument->hasQueuedText())
      return QorPromptTestInput::answer(prompt);
    std::string queued = mDocument->takeQueuedText();
    // Only the first line answers the prompt. Without a newline, find gives npos and substr
    // returns the whole text.
    return queued.substr(0, queued.find('\n'));
  }

private:
  KyApDocument* mDocument;
};

/// The texts and the slabs the dialog's viewer is given.
class SlabAuditViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    texts.emplace_back(message);
  }
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    // The cast works as a filter: other entities drawn in the viewer are not counted.
    if (QorDbSlabBase::cast(entity))
      ++slabs;
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<std::string> texts;
  int slabs = 0;
};

// Slopes are in radians: pi / 18 is 10 degrees and pi / 6 is 30.
constexpr double kTenDegrees = std::numbers::pi / 18.0;
constexpr double kThirtyDegrees = std::numbers::pi / 6.0;

// The values a test slab starts from. The cases fill it by position, so the order of the members
// matters: {300} is a thickness of 300 with slope 0, and {200, 0, {5, 0, 0}} moves just the pivot.
struct SlabAuditGiven {
  double thickness = 200;
  double slope = 0;
  KyGePoint3d pivot;
  // Null means that addSlab sets no style.
  KyDbObjectId style;
};

class QorSlabModifyAuditTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // Scripted clicks belong to a driver shared by the whole process, so it is emptied before and
    // after each test.
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    // The dialog works on slabs of the test document, so it goes before the base class takes the
    // document down.
    closeDialog();
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  KyDbObjectId addStyle(const char* name)
  {
    QorDictSlabStyle styles(drawing());
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value.
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addRoofSlabStyle(const char* name)
  {
    QorDictRoofSlabStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  /// A square slab (or roof slab) 100 wide at x.
  KyDbObjectId addSlab(double x, const SlabAuditGiven& given, bool roof = false)
  {
    std::unique_ptr<QorDbSlabBase> slab;
    if (roof)
      slab = std::make_unique<QorDbRoofSlab>();
    else
      slab = std::make_unique<QorDbSlab>();
    // The defaults come first so that they can't replace the values set below.
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    // With x at 200 the square runs from 200 to 300, which leaves a gap of 100 beside the one at
    // 0.
    EXPECT_EQ(
        outline.addRing(QorSlabOutline::ringOf({{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}})),
        Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    if (!given.style.isNull())
      EXPECT_EQ(slab->setStyleId(given.style), Kymo::eOk);
    // Set after the style. The one test whose style fixes a thickness passes that same 300 here.
    EXPECT_EQ(slab->setThickness(given.thickness), Kymo::eOk);
    EXPECT_EQ(slab->setSlope(given.slope), Kymo::eOk);
    EXPECT_EQ(slab->setPivot(given.pivot), Kymo::eOk);
    return add(std::move(slab));
  }
  // Used as a temporary, the guard lasts until the end of the full expression, so the slab is not
  // held open when the next command wants to write to it.
  static KyDbOpenGuard<QorDbSlabBase> slabOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbSlabBase>(id, KyDbOpenMode::eForRead);
  }
  // Brings the dialog up by hand: values are read from the slabs before the window exists, and the
  // controls are filled and then enabled after it. On failure it records the failure and returns
  // null, so callers check the result with ASSERT_NE.
  SlabDialog* open(const KyDbObjectIdArray& ids, bool roof = false)
  {
    auto* dialog = new SlabDialog(roof, ids);
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    // Only the latest window is remembered; a test that opens several closes each before the next.
    mOpened = dialog->m_hWnd;
    return dialog;
  }
  void closeDialog()
  {
    // IsWindow is false for a null handle and for a window already gone, so closing twice does
    // nothing, as when a test closes the dialog and TearDown does it again.
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    mOpened = nullptr;
  }
  std::string text(int control) const
  {
    char buffer[128] = {};
    // The text is cut to 127 characters and a terminator. The zeroed buffer gives an empty string
    // if there is nothing to read.
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  // Runs the command on the given slabs and returns what it printed. The slabs are picked by
  // handle, an empty answer ends the selection, and the caller's answers follow: for {a, b} and
  // "Thickness", "250", "" the queue is #a, #b, "", Thickness, 250, "".
  std::string modify(const KyDbObjectIdArray& ids, std::deque<std::string> answers)
  {
    answers.push_front("");
    // Walked backwards because push_front reverses the order; the slabs are then picked in the
    // order of ids.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front("#" + it->handle().text());
    // The command is not handed this object, which has to stay alive until the command returns.
    SlabAuditQueuedFirst input(std::move(answers), mDocument);
    command("-QorSlabModify")->function();
    return mOutput.take();
  }
  HWND mOpened = nullptr;
};

// Whatever the selected slabs don't share shows the varies text in the
// viewer instead of a sample slab.
TEST_F(QorSlabModifyAuditTest, TheViewerShowsASampleOnlyWhenTheSlabsShareEveryValue)
{
  const struct {
    const char* name;
    SlabAuditGiven left, right;
    bool varies;
  } cases[] = {
      {"everything shared", {}, {}, false},
      {"thicknesses differ", {200}, {300}, true},
      {"slopes differ", {200, 0}, {200, kTenDegrees}, true},
      {"pivot points differ", {200, 0, {0, 0, 0}}, {200, 0, {5, 0, 0}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The slabs stand at 0 and 200 even when everything is shared, so a different place alone must
    // not count as varying.
    SlabDialog* dialog = open({addSlab(0, c.left), addSlab(200, c.right)});
    ASSERT_NE(dialog, nullptr);
    SlabAuditViewer viewer(drawing());
    dialog->drawInViewer(&viewer);
    // Either one text and no slab or one slab and no text; the two counts together rule out a
    // sample drawn under the varies text.
    EXPECT_EQ(viewer.texts.size(), c.varies ? 1u : 0u);
    EXPECT_EQ(viewer.slabs, c.varies ? 0 : 1);
    closeDialog();
  }
}

TEST_F(QorSlabModifyAuditTest, DifferentThicknessesShowVariesAndOKKeepsEachItsOwn)
{
  // Both have the same slope, so the thickness is all that varies.
  const KyDbObjectId thin = addSlab(0, {200, kTenDegrees});
  const KyDbObjectId thick = addSlab(200, {300, kTenDegrees});
  ASSERT_NE(open({thin, thick}), nullptr);
  EXPECT_EQ(text(SlabDialog::kThicknessBox), "*VARIES*");
  // The command opens its own dialog and the script finds it by its title, so the one opened for
  // reading is closed first.
  closeDialog();
  KyWinScript().window("Modify Slabs").click(IDOK);
  const std::string said = modify({thin, thick}, {});
  // Compared exactly: a value left alone must come back without rounding.
  EXPECT_EQ(slabOf(thin)->thickness(), 200.0) << said;
  EXPECT_EQ(slabOf(thick)->thickness(), 300.0) << said;
}

// A style's fixed thickness is its own slabs' thickness: OK untouched over
// slabs of different styles leaves each the thickness it had.
TEST_F(QorSlabModifyAuditTest, OkUntouchedLeavesEachStyleItsOwnThickness)
{
  const KyDbObjectId free = addStyle("Free");
  const KyDbObjectId fixed = addStyle("Fixed");
  {
    // The inner block ends the write to the style before any slab uses it.
    KyDbOpenGuard<QorDbSlabStyle> style(fixed, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setFixedThickness(true, 300), Kymo::eOk);
  }
  // Both orders of selection are tried, so that neither slab can pass its thickness on by being
  // picked first.
  const struct {
    const char* name;
    bool freeFirst;
  } cases[] = {{"the free style's slab first", true}, {"the fixed style's slab first", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = addSlab(0, {200, 0, {}, free});
    const KyDbObjectId b = addSlab(200, {300, 0, {}, fixed});
    KyWinScript().window("Modify Slabs").click(IDOK);
    const std::string said = modify(c.freeFirst ? KyDbObjectIdArray{a, b} : KyDbObjectIdArray{b, a}, {});
    EXPECT_EQ(slabOf(a)->thickness(), 200.0) << said;
    EXPECT_EQ(slabOf(b)->thickness(), 300.0) << said;
    // The next case scripts its own click and must not find anything left from this one.
    KyWinDriver::instance().reset();
  }
}

// A slope of a right angle or more is said and changes nothing.
TEST_F(QorSlabModifyAuditTest, ASlopeOfARightAngleIsSaidAndLeavesTheSlab)
{
  const KyDbObjectId slab = addSlab(0, {200, kTenDegrees});
  // The 90 answers the slope prompt, and the empty answer after it is the last one given.
  const std::string said = modify({slab}, {"SLope", "90", ""});
  EXPECT_NE(said.find("between -90 and 90 degrees"), std::string::npos) << said;
  EXPECT_NEAR(slabOf(slab)->slope(), kTenDegrees, 1e-12) << said;
}

// One value set at the command line reaches every selected slab and leaves
// what they don't share as it was.
TEST_F(QorSlabModifyAuditTest, AValueSetReachesEverySlabAndLeavesTheOthers)
{
  const KyDbObjectId style = addStyle("Shared");
  const struct {
    const char* name;
    std::deque<std::string> answers;
    // In the order of the slabs: the first is a's, the second b's.
    double thicknesses[2];
    double slope; // of both after; below 0 each keeps its own
    bool styled;
  } cases[] = {
      {"a slope", {"SLope", "30", ""}, {200, 300}, kThirtyDegrees, false},
      {"a thickness", {"Thickness", "250", ""}, {250, 250}, -1, false},
      {"a style", {"STyle", "Shared", ""}, {200, 300}, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = addSlab(0, {200, 0});
    const KyDbObjectId b = addSlab(200, {300, kTenDegrees});
    // The answers are passed by value, so modify can add the selection without changing the table.
    const std::string said = modify({a, b}, c.answers);
    EXPECT_EQ(slabOf(a)->thickness(), c.thicknesses[0]) << said;
    EXPECT_EQ(slabOf(b)->thickness(), c.thicknesses[1]) << said;
    // Below 0 the expected slopes are the starting ones, 0 for a and 10 degrees for b; in the
    // slope case both become 30 degrees.
    EXPECT_NEAR(slabOf(a)->slope(), c.slope < 0 ? 0.0 : c.slope, 1e-12) << said;
    EXPECT_NEAR(slabOf(b)->slope(), c.slope < 0 ? kTenDegrees : c.slope, 1e-12) << said;
    EXPECT_EQ(slabOf(a)->styleId() == style, c.styled) << said;
    EXPECT_EQ(slabOf(b)->styleId() == style, c.styled) << said;
  }
}

TEST_F(QorSlabModifyAuditTest, MatchingTheStyleAtTheCommandLineGivesItToEverySlab)
{
  const KyDbObjectId mine = addStyle("Mine");
  const KyDbObjectId theirs = addStyle("Theirs");
  // The source differs from a and b in thickness and slope too, so anything copied beyond the
  // style shows up.
  const KyDbObjectId source = addSlab(400, {320, kThirtyDegrees, {}, theirs});
  const KyDbObjectId a = addSlab(0, {200, 0, {}, mine});
  const KyDbObjectId b = addSlab(200, {200, 0, {}, mine});
  const std::string said = modify({a, b}, {"Match", "#" + source.handle().text(), "STyle", ""});
  for (KyDbObjectId slab : {a, b}) {
    EXPECT_EQ(slabOf(slab)->styleId(), theirs) << said;
    EXPECT_EQ(slabOf(slab)->thickness(), 200.0) << "only the style is copied: " << said;
    EXPECT_EQ(slabOf(slab)->slope(), 0.0) << said;
  }
}

// An angle typed in the dialog sets the rise over the run shown.
TEST_F(QorSlabModifyAuditTest, AnAngleTypedSetsTheRiseOverTheRunShown)
{
  SlabDialog* dialog = open({addSlab(0, {200, kTenDegrees})});
  ASSERT_NE(dialog, nullptr);
  dialog->ShowWindow(SW_SHOW);
  std::string output, error;
  ASSERT_TRUE(KyWinDriver::instance().perform({"window", "Modify Slabs"}, output, error)) << error;
  // Read before typing, to prove below that the angle moves the rise and not the run.
  const double run = dialog->runBox().value();
  ASSERT_TRUE(KyWinDriver::instance().perform({"set", std::to_string(SlabDialog::kSlopeBox), "45"},
                                              output, error))
      << error;
  // Tab leaves the box, which completes the entry; the values are checked only after that.
  ASSERT_TRUE(KyWinDriver::instance().perform({"key", "Tab"}, output, error)) << error;
  EXPECT_NEAR(dialog->slopeBox().value(), std::numbers::pi / 4.0, 1e-12);
  // The tangent of 45 degrees is 1, so the rise equals the run.
  EXPECT_NEAR(dialog->riseBox().value(), run, 1e-9);
  EXPECT_EQ(dialog->runBox().value(), run);
  EXPECT_TRUE(dialog->isModified());
}

// A cancelled pivot point changes nothing and the prompt goes on.
TEST_F(QorSlabModifyAuditTest, ACancelledPivotKeepsThePointAndThePromptGoesOn)
{
  const KyDbObjectId slab = addSlab(0, {200, kTenDegrees, {3, 4, 0}});
  // Here ^C cancels just the point. The thickness of 260 arriving afterwards shows that the
  // command was still asking.
  const std::string said = modify({slab}, {"Pivot", "^C", "Thickness", "260", ""});
  EXPECT_TRUE(slabOf(slab)->pivot().isEqualTo({3, 4, 0})) << said;
  EXPECT_EQ(slabOf(slab)->thickness(), 260.0) << said;
}

// The pivot button of the dialog asks the point at the command line; the
// prompt then goes on with the other keywords.
TEST_F(QorSlabModifyAuditTest, ThePivotButtonAsksThePointAndThePromptGoesOn)
{
  const KyDbObjectId slab = addSlab(0, {200, kTenDegrees});
  KyWinScript().window("Modify Slabs").click(SlabDialog::kPivotButton);
  // The answers hold no Pivot keyword: the button queues text at the command line,
  // SlabAuditQueuedFirst gives it to the next prompt, and 7,8,0 is then left for the point.
  const std::string said = modify({slab}, {"7,8,0", "Thickness", "260", ""});
  EXPECT_TRUE(slabOf(slab)->pivot().isEqualTo({7, 8, 0})) << said;
  EXPECT_EQ(slabOf(slab)->thickness(), 260.0) << said;
}

// Roof slabs are offered roof-slab styles, slabs slab styles.
TEST_F(QorSlabModifyAuditTest, EachKindIsOfferedTheStylesOfItsKind)
{
  // Both styles are in the same drawing, so a list that mixed the kinds would offer both names.
  addStyle("Floor");
  addRoofSlabStyle("Eaves");
  const struct {
    const char* name;
    bool roof;
    const char* offered;
    const char* notOffered;
  } cases[] = {{"slabs", false, "Floor", "Eaves"}, {"roof slabs", true, "Eaves", "Floor"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag goes to the slab and to the dialog, which must agree on the kind.
    SlabDialog* dialog = open({addSlab(0, {}, c.roof)}, c.roof);
    ASSERT_NE(dialog, nullptr);
    int at = -1;
    EXPECT_TRUE(dialog->styleList().findName(QorRmCString(c.offered), at));
    EXPECT_FALSE(dialog->styleList().findName(QorRmCString(c.notOffered), at));
    closeDialog();
  }
}

} // namespace
