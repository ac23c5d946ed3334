// QorUiDlgRailingModifyTest.cpp - the railing modify dialog and its prompt
// as a user drives them: components switched over several railings, what
// they disagree on kept unless clicked, the guardrail-or-handrail rule, a
// style that locks the rails, Match, the stair offset and one UNDO.
#include <cmath>
#include <map>
#include <optional>

#include "../spaces/QorSpaceDialogsTest.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorRailingAnchors.h"
#include "QorRailingDialogsTest.h"
#include "QorStreamKymo.h"
#include "QorUiDlgRailingModify.h"

namespace {

using RailingDlg = QorUiDlgRailingModify;
constexpr int kHandrailBit = QorDbRailing::kHandrailBit;
constexpr int kGuardrailBit = QorDbRailing::kGuardrailBit;
constexpr int kBottomRailBit = QorDbRailing::kBottomRailBit;
constexpr int kMainPostBit = QorDbRailing::kMainPostBit;
constexpr int kSubPostBit = QorDbRailing::kSubPostBit;
constexpr int kBalusterBit = QorDbRailing::kBalusterBit;

/// What the dialog's preview draws: the railings and the texts.
class RailingPreview : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Keeps the message alone; where and how large the text is drawn does not matter to these tests.
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    texts.emplace_back(message);
  }
  // Records a railing without passing it on to be drawn. Flags and style id are copied because the
  // entity is only known to be there during the call; entities of other kinds are ignored.
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    if (const auto* railing = QorDbRailing::cast(entity))
      railings.push_back({railing->componentFlags(), railing->styleId()});
  }
  // Lines are swallowed so that whatever the preview draws around the railing does not disturb the
  // two lists.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  struct Drawn {
    int flags;
    KyDbObjectId style;
  };
  std::vector<std::string> texts;
  std::vector<Drawn> railings;
};

// The space dialogs' fixture gives the driver that plays the user and the
// command line that reads what a dialog queued first.
class QorUiDlgRailingModifyTest : public QorSpaceDialogsTest {
protected:
  // Starts a script that waits for the modify dialog. The steps chained to it are queued and
  // played when modify() runs, so the script must be written first.
  static KyWinScript inDialog() { return KyWinScript().window("Modify Railing"); }

  // Makes a style whose name follows from the lock: "Locked rails" or "Free rails". Tests select
  // it by that name, and a test needing two styles of the same kind uses lockingStyle() with names
  // of its own.
  KyDbObjectId railingStyle(bool railsLocked, int componentFlags)
  {
    QorDictRailingStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbRailingStyle>();
    // The defaults come first, since applied later they could overwrite the components and the
    // lock set below.
    style->setObjectDefaults(drawing());
    EXPECT_EQ(style->setComponentFlags(componentFlags), Kymo::eOk);
    EXPECT_EQ(style->setLocked(QorDbRailingStyle::kRailLocations, railsLocked), Kymo::eOk);
    KyDbObjectId id;
    // The dictionary takes over the style here, so the id is the only handle on it from this point
    // on.
    EXPECT_EQ(styles.setAt(railsLocked ? "Locked rails" : "Free rails", std::move(style), &id),
              Kymo::eOk);
    return id;
  }
  /// A style of the components whose `lock` (rail or post locations) is on.
  KyDbObjectId lockingStyle(const char* name, int lock, int componentFlags)
  {
    QorDictRailingStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbRailingStyle>();
    style->setObjectDefaults(drawing());
    EXPECT_EQ(style->setComponentFlags(componentFlags), Kymo::eOk);
    // Sets the one lock asked for and leaves the others as the defaults have them, so a case can
    // tell the rail locks from the post locks.
    EXPECT_EQ(style->setLocked(lock, true), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  /// The two railings that follow the flights of a U-shaped stair.
  KyDbObjectIdArray stairRailings()
  {
    // Builds the stair through its own command, then attaches railings to its flights by picking a
    // point on each. The railings thus get real stair anchors, which the offset tests need.
    runCommand("-QorStairAdd", {"SHape", "U-shaped", "Height", "3000", "Width", "1000", "Justify",
                                "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
    const std::string added =
        runCommand("-QorRailingAdd", {"Attach", "Flight", "10500,4000", "11500,4000", ""});
    KyDbObjectIdArray onStair;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Collects every railing in the current space, not just the attached ones, so this must be
    // called before a test adds free railings. The stair itself fails to open as a railing and is
    // skipped.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRailing> railing(it.objectId(), KyDbOpenMode::eForRead); railing)
        onStair.push_back(it.objectId());
    space->close();
    EXPECT_EQ(onStair.size(), 2u) << added;
    return onStair;
  }
  /// The side offset of the railing's stair anchor; NaN without one.
  double stairOffsetOf(KyDbObjectId id, std::optional<double> set = {}) const
  {
    // The railing is only read, even when an offset is set, because the value lives on its anchor.
    // The anchor is opened for writing only when there is something to set.
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    QorDbAnchorRailingToStair* anchor = nullptr;
    // NaN compares equal to no number, so a railing that lost its anchor fails the callers'
    // comparison and cannot pass with a plausible 0.
    if (!railing || qorOpenAnchorRailingToStair(anchor, railing->anchorId(),
                                                set ? KyDbOpenMode::eForWrite
                                                    : KyDbOpenMode::eForRead) != Kymo::eOk)
      return std::nan("");
    if (set)
      EXPECT_EQ(anchor->setOffset(*set), Kymo::eOk);
    const double offset = anchor->offset();
    // The anchor is held by a plain pointer and not by a guard, so it has to be closed by hand
    // before returning; left open it would block the next command that wants to change it.
    anchor->close();
    return offset;
  }
  /// A straight free railing from (x, 0), of the standard style without one given.
  KyDbObjectId addRailing(double x, int bits, KyDbObjectId style = {})
  {
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    // The railing is 3000 long. Tests place theirs 5000 apart, which keeps them from touching or
    // overlapping.
    EXPECT_EQ(railing->setPathPoints({{x, 0}, {x + 3000, 0}}), Kymo::eOk);
    EXPECT_EQ(railing->setComponentFlags(bits), Kymo::eOk);
    QorDictRailingStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    EXPECT_EQ(railing->setStyleId(style.isNull() ? styles.getStandardRecordId() : style),
              Kymo::eOk);
    return add(std::move(railing));
  }
  int flagsOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    // -1 stands for a railing that could not be opened; it equals none of the flag sets the tests
    // expect.
    return railing ? railing->componentFlags() : -1;
  }
  KyDbObjectId styleOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    return railing ? railing->styleId() : KyDbObjectId();
  }
  /// "-QorRailingModify" on the railings with the answers after the
  /// selection; what it printed, then each prompt it asked.
  std::string modify(const KyDbObjectIdArray& ids, std::deque<std::string> answers)
  {
    // Built from the back: first the empty answer that ends the selection, then the handles in
    // reverse so they come out in order. For railings a and b with the answers Offset, 80 and
    // Enter the queue reads a, b, Enter, Offset, 80, Enter.
    answers.push_front("");
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front(h(*it));
    QueuedFirst input(std::move(answers), mDocument);
    // Calls the command's function directly, without the command runner around it. A test that
    // needs an undo group therefore has to open one itself.
    command("-QorRailingModify")->function();
    std::string said = mOutput.take();
    // The prompts are added to the output so that a failed check prints the whole conversation.
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  /// The dialog's window tree as the user saw it just before OK, after
  /// clicking the controls.
  std::string shownBeforeOk(const KyDbObjectIdArray& ids, const std::vector<int>& clicks = {})
  {
    // Queues the dialog, the clicks, a dump of the window tree and then OK, in that order; the
    // dump has to come before OK because the window is gone after it. The dialog is accepted, so
    // the railings are really changed by this call.
    KyWinDriver::instance().queue({"window", "Modify Railing"});
    for (int id : clicks)
      KyWinDriver::instance().queue({"click", std::to_string(id)});
    KyWinDriver::instance().queue({"dump"});
    KyWinDriver::instance().queue({"click", std::to_string(IDOK)});
    // The dump goes to standard output, so capturing has to begin before the command runs and end
    // right after it.
    testing::internal::CaptureStdout();
    modify(ids, {});
    return testing::internal::GetCapturedStdout();
  }
  static std::string lineOf(const std::string& shown, int id) { return qorDumpLineOf(shown, id); }
  static bool disabled(const std::string& shown, int id) { return qorDumpShowsDisabled(shown, id); }
};

// The two railings carry different posts, which shows that the dialog writes the one switch that
// was clicked and does not give both railings the same set of flags.
TEST_F(QorUiDlgRailingModifyTest, HandrailOffOverTwoRailingsRemovesBothAndKeepsTheirGuardrails)
{
  const KyDbObjectId a = addRailing(0, kHandrailBit | kGuardrailBit | kMainPostBit);
  const KyDbObjectId b = addRailing(5000, kHandrailBit | kGuardrailBit | kBalusterBit);
  inDialog().click(RailingDlg::checkOf(RailingDlg::kHandrail)).click(IDOK);
  const std::string said = modify({a, b}, {});
  EXPECT_EQ(flagsOf(a), kGuardrailBit | kMainPostBit) << said;
  EXPECT_EQ(flagsOf(b), kGuardrailBit | kBalusterBit) << said;
}

// One railing has a handrail and the other has none, so the box can show neither state. Left alone
// it must write nothing, while the bottom rail clicked next to it reaches both.
TEST_F(QorUiDlgRailingModifyTest, AMixedHandrailStaysThreeStateAndKeepsEachBitUnlessClicked)
{
  const KyDbObjectId with = addRailing(0, kHandrailBit | kGuardrailBit);
  const KyDbObjectId without = addRailing(5000, kGuardrailBit);
  // Bottom rails on for both, the handrail left as it shows.
  const std::string shown =
      shownBeforeOk({with, without}, {RailingDlg::checkOf(RailingDlg::kBottomRail)});
  const std::string handrail = lineOf(shown, RailingDlg::checkOf(RailingDlg::kHandrail));
  EXPECT_NE(handrail.find("indeterminate"), std::string::npos) << shown;
  EXPECT_EQ(flagsOf(with), kHandrailBit | kGuardrailBit | kBottomRailBit);
  EXPECT_EQ(flagsOf(without), kGuardrailBit | kBottomRailBit);
}

TEST_F(QorUiDlgRailingModifyTest, NoClickOrAnswerSwitchesOffBothGuardrailAndHandrail)
{
  const struct {
    const char* name;
    // 0 marks a case that runs at the command line; no dialog script is queued for it and the
    // answers do the work.
    int control;
    std::deque<std::string> answers;
  } cases[] = {
      {"guardrail unchecked in the dialog", RailingDlg::checkOf(RailingDlg::kGuardrail), {}},
      {"handrail unchecked in the dialog", RailingDlg::checkOf(RailingDlg::kHandrail), {}},
      {"guardrail answered no at the command line", 0, {"Guardrail", "No", ""}},
  };
  double x = 0;
  for (const auto& c : cases) {
    // The one rail the railing starts with is the one the case switches off. The command line case
    // has no control and falls to the guardrail, which is also what its answer names.
    const int onlyRail =
        c.control == RailingDlg::checkOf(RailingDlg::kHandrail) ? kHandrailBit : kGuardrailBit;
    const KyDbObjectId railing = addRailing(x, onlyRail | kMainPostBit);
    x += 5000;
    if (c.control != 0)
      inDialog().click(c.control).click(IDOK);
    const std::string said = modify({railing}, c.answers);
    // The rail switched off is replaced by the other one, and the main post stays. A railing with
    // guardrail and main post ends with handrail and main post.
    EXPECT_EQ(flagsOf(railing), (kHandrailBit | kGuardrailBit) - onlyRail + kMainPostBit)
        << c.name << ": " << said;
  }
}

// The railing has balusters but no main posts. Sub posts depend on main posts, so their box is
// closed while the main post box stays open as the way to enable it.
TEST_F(QorUiDlgRailingModifyTest, SubPostsAreDisabledWhileMainPostsAreOff)
{
  const KyDbObjectId railing = addRailing(0, kHandrailBit | kBalusterBit);
  const std::string shown = shownBeforeOk({railing});
  EXPECT_TRUE(disabled(shown, RailingDlg::checkOf(RailingDlg::kSubPosts))) << shown;
  EXPECT_FALSE(disabled(shown, RailingDlg::checkOf(RailingDlg::kMainPosts))) << shown;
}

// Tests two separate reasons for a closed control in one dialog: the rail boxes follow the style's
// lock, the offset box the absence of a stair.
TEST_F(QorUiDlgRailingModifyTest, AStyleLockingTheRailsDisablesTheirBoxesAndTheOffsetWithoutAStair)
{
  const KyDbObjectId locked = railingStyle(true, kHandrailBit | kGuardrailBit);
  const KyDbObjectId railing = addRailing(0, kHandrailBit | kGuardrailBit, locked);
  const std::string shown = shownBeforeOk({railing});
  for (int rail : {RailingDlg::kGuardrail, RailingDlg::kHandrail, RailingDlg::kBottomRail})
    EXPECT_TRUE(disabled(shown, RailingDlg::checkOf(rail))) << shown;
  // Sub posts are not in this list: the railing has no main posts, so their box is disabled for a
  // reason that has nothing to do with the lock.
  for (int post : {RailingDlg::kBalusters, RailingDlg::kMainPosts})
    EXPECT_FALSE(disabled(shown, RailingDlg::checkOf(post))) << shown;
  EXPECT_TRUE(disabled(shown, RailingDlg::kOffsetBox)) << shown;
  // The dialog was closed with OK, so this also shows that disabled boxes do not change the flags
  // they display.
  EXPECT_EQ(flagsOf(railing), kHandrailBit | kGuardrailBit);
}

TEST_F(QorUiDlgRailingModifyTest, ChoosingAStyleThatLocksTheRailsTakesItsRails)
{
  const KyDbObjectId locked = railingStyle(true, kGuardrailBit | kBottomRailBit);
  const KyDbObjectId railing = addRailing(0, kHandrailBit | kMainPostBit);
  // This dialog is never run or applied. It only confirms that the style is in the list, so a
  // failed selection by name below is not mistaken for a failure to take the rails.
  RailingDlg dialog({railing});
  dialog.loadFromObjects();
  int index = -1;
  ASSERT_TRUE(dialog.styleList().findId(locked, index));
  inDialog().select(RailingDlg::kStyleCombo, "Locked rails").click(IDOK);
  const std::string said = modify({railing}, {});
  EXPECT_EQ(styleOf(railing), locked) << said;
  // The rails now come from the style, so the handrail is gone and the guardrail and bottom rail
  // are there. The main post is the railing's own, since the style does not lock posts.
  EXPECT_EQ(flagsOf(railing), kGuardrailBit | kBottomRailBit | kMainPostBit) << said;
}

TEST_F(QorUiDlgRailingModifyTest, TheCommandLineSwitchesAskWithTheValueShownAsDefault)
{
  const KyDbObjectId a = addRailing(0, kHandrailBit | kGuardrailBit);
  const KyDbObjectId b = addRailing(5000, kHandrailBit);
  const KyDbObjectId c = addRailing(10000, kHandrailBit | kGuardrailBit | kSubPostBit);
  QorUiPromptRailingModify prompt({a, b, c});
  {
    // Five prompts: the options, the guardrail question, the options again, the posts question and
    // the options once more, which the last Enter ends. The yes/no questions are therefore at
    // indexes 1 and 3.
    QueuedFirst input({"Guardrail", "", "Posts", "", ""}, mDocument);
    EXPECT_EQ(prompt.run(), 3);
    ASSERT_EQ(input.asked.size(), 5u);
    // The guardrails differ, a and c having one and b none, and a mixed switch offers No as its
    // default. For the posts No is the common value, as no railing has main posts.
    EXPECT_NE(input.asked[1].find("Guardrail? [Yes/No] <No>"), std::string::npos) << input.asked[1];
    EXPECT_NE(input.asked[3].find("Posts? [Yes/No] <No>"), std::string::npos) << input.asked[3];
  }
  // Enter took no for the guardrails that differed: the handrails stay.
  EXPECT_EQ(flagsOf(a), kHandrailBit);
  EXPECT_EQ(flagsOf(b), kHandrailBit);
  // Answering No to Posts clears main posts only; the sub post bit of c was not asked about and
  // stays.
  EXPECT_EQ(flagsOf(c), kHandrailBit | kSubPostBit);
}

// The target starts with a guardrail, which the model lacks. Whether that guardrail survives tells
// a copy of one part from a copy of all of them.
TEST_F(QorUiDlgRailingModifyTest, MatchCopiesOnlyThePartAskedFromThePickedRailing)
{
  const struct {
    const char* name;
    const char* part;
    int expected;
  } cases[] = {
      {"handrail", "Handrail", kGuardrailBit | kHandrailBit},
      {"bottom rail by its hidden name", "Lower", kGuardrailBit | kBottomRailBit},
      {"posts", "Posts", kGuardrailBit | kMainPostBit},
      {"all", "All", kHandrailBit | kBottomRailBit | kMainPostBit | kBalusterBit},
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId target = addRailing(x, kGuardrailBit);
    // Each case gets a new pair, since a target that already took a part would hide whether the
    // next case copied anything.
    const KyDbObjectId model =
        addRailing(x + 5000, kHandrailBit | kBottomRailBit | kMainPostBit | kBalusterBit);
    x += 10000;
    const std::string said = modify({target}, {"Match", h(model), c.part, ""});
    EXPECT_EQ(flagsOf(target), c.expected) << c.name << ": " << said;
  }
}

TEST_F(QorUiDlgRailingModifyTest, OneUndoTakesTheWholeModifyBack)
{
  const KyDbObjectId a = addRailing(0, kHandrailBit | kGuardrailBit | kMainPostBit);
  const KyDbObjectId b = addRailing(5000, kHandrailBit | kGuardrailBit);
  const std::string before = dxf();
  KyDbUndoController& undo = *drawing()->undoController();
  // modify() bypasses the command runner, which would otherwise open this group. Without it the
  // changes would not be one step, and a single undo could not be expected to take them all back.
  undo.beginGroup(); // as the command runs
  inDialog()
      .click(RailingDlg::checkOf(RailingDlg::kHandrail))
      .click(RailingDlg::checkOf(RailingDlg::kBalusters))
      .click(IDOK);
  modify({a, b}, {});
  undo.endGroup();
  // Checks that the modify did change the railing; otherwise the comparison after the undo would
  // hold even if nothing had happened.
  ASSERT_EQ(flagsOf(b), kGuardrailBit | kBalusterBit);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorUiDlgRailingModifyTest, ACancelAppliesNothing)
{
  const KyDbObjectId railing = addRailing(0, kHandrailBit | kGuardrailBit);
  // A box is clicked before the cancel, so there is a pending change that must be dropped.
  inDialog().click(RailingDlg::checkOf(RailingDlg::kHandrail)).click(IDCANCEL);
  modify({railing}, {});
  EXPECT_EQ(flagsOf(railing), kHandrailBit | kGuardrailBit);
}

TEST_F(QorUiDlgRailingModifyTest, RailingsOfTwoStylesKeepTheirOwnAndThePreviewShowsThePlaceholder)
{
  const KyDbObjectId other = railingStyle(false, kHandrailBit);
  const KyDbObjectId a = addRailing(0, kHandrailBit);
  const KyDbObjectId b = addRailing(5000, kHandrailBit, other);
  // Looks at the loaded state only, without running the dialog. Both railings have the same
  // components, so it is the style alone that makes the values mixed.
  RailingDlg dialog({a, b});
  dialog.loadFromObjects();
  EXPECT_TRUE(dialog.styleVaries());
  EXPECT_TRUE(dialog.hasMixedValues());
  const KyDbObjectId standard = styleOf(a);
  // Changes a component and never mentions the style. A mixed style must then be left out of what
  // is written, or one railing would end up with the other's.
  modify({a, b}, {"BAlusters", "Yes", ""});
  EXPECT_EQ(styleOf(a), standard);
  EXPECT_EQ(styleOf(b), other);
  EXPECT_EQ(flagsOf(b), kHandrailBit | kBalusterBit);
}

TEST_F(QorUiDlgRailingModifyTest, AnOffsetGivenAtTheCommandLineMovesEveryStairRailing)
{
  const KyDbObjectIdArray onStair = stairRailings();
  ASSERT_EQ(onStair.size(), 2u);
  // One answer is applied to each selected railing, through its own anchor.
  const std::string said = modify(onStair, {"Offset", "80", ""});
  for (KyDbObjectId id : onStair)
    EXPECT_DOUBLE_EQ(stairOffsetOf(id), 80.0) << said;
}

TEST_F(QorUiDlgRailingModifyTest, StairRailingsWhoseOffsetsDifferKeepTheirOwnUnlessOneIsGiven)
{
  const KyDbObjectIdArray onStair = stairRailings();
  ASSERT_EQ(onStair.size(), 2u);
  // The values are written straight to the anchors, past the dialog, to give it two railings that
  // disagree.
  stairOffsetOf(onStair[0], 30.0);
  stairOffsetOf(onStair[1], 90.0);
  {
    // The dialog lives in its own scope so that it is gone before the command below works on the
    // same railings.
    RailingDlg dialog(onStair);
    dialog.loadFromObjects();
    EXPECT_TRUE(dialog.offsetBox().varies);
    EXPECT_TRUE(dialog.hasMixedValues());
  }
  // Balusters for both, the offset left as it shows.
  const std::string said = modify(onStair, {"BAlusters", "Yes", ""});
  EXPECT_DOUBLE_EQ(stairOffsetOf(onStair[0]), 30.0) << said;
  EXPECT_DOUBLE_EQ(stairOffsetOf(onStair[1]), 90.0) << said;
  // The balusters did arrive, so the offsets were kept by a modify that ran and not by one that
  // did nothing.
  for (KyDbObjectId id : onStair)
    EXPECT_NE(flagsOf(id) & kBalusterBit, 0) << said;
}

TEST_F(QorUiDlgRailingModifyTest,
       AFreeRailingFirstDisablesTheOffsetAndAStairRailingLaterSaysTheyDiffer)
{
  const KyDbObjectIdArray onStair = stairRailings();
  ASSERT_EQ(onStair.size(), 2u);
  // Added after stairRailings(), which would otherwise have counted this railing among those on
  // the stair.
  const KyDbObjectId unanchored = addRailing(30000, kHandrailBit);
  // The order of the selection matters: the first railing decides what kind of anchor the dialog
  // shows. With the free one in front the offset is closed, yet the stair railing behind it must
  // still change the caption.
  const std::string shown = shownBeforeOk({unanchored, onStair[0]});
  EXPECT_TRUE(disabled(shown, RailingDlg::kOffsetBox)) << shown;
  EXPECT_NE(lineOf(shown, RailingDlg::kOffsetCaption).find("Offset (the railings differ):"),
            std::string::npos)
      << shown;
  // The same railings the other way round: now the stair anchor is the dialog's kind, and the free
  // railing is what makes it vary.
  RailingDlg stairFirst({onStair[0], unanchored});
  stairFirst.loadFromObjects();
  EXPECT_NE(stairFirst.anchorKind(), 0);
  EXPECT_TRUE(stairFirst.anchorKindVaries());
}

// The mirror pair of cases: each style locks one group and also has components in the group it
// leaves free. Those free ones must not be copied to the railing.
TEST_F(QorUiDlgRailingModifyTest, ChoosingAStyleTakesWhatItLocksAndKeepsTheRest)
{
  const struct {
    const char* name;
    int lock;
    int styleFlags;
    int expected;
  } cases[] = {
      {"rails locked: its rails, the railing's posts", QorDbRailingStyle::kRailLocations,
       kGuardrailBit | kBottomRailBit | kBalusterBit,
       kGuardrailBit | kBottomRailBit | kMainPostBit},
      {"posts locked: its posts, the railing's rails", QorDbRailingStyle::kPostLocations,
       kGuardrailBit | kBalusterBit, kHandrailBit | kBalusterBit},
  };
  double x = 0;
  for (const auto& c : cases) {
    // The case's text doubles as the style's name, and the dialog script below selects the style
    // by it.
    const KyDbObjectId style = lockingStyle(c.name, c.lock, c.styleFlags);
    const KyDbObjectId railing = addRailing(x, kHandrailBit | kMainPostBit);
    x += 5000;
    inDialog().select(RailingDlg::kStyleCombo, c.name).click(IDOK);
    const std::string said = modify({railing}, {});
    EXPECT_EQ(styleOf(railing), style) << c.name << ": " << said;
    EXPECT_EQ(flagsOf(railing), c.expected) << c.name << ": " << said;
  }
}

TEST_F(QorUiDlgRailingModifyTest, TheStylesLocksOfSeveralRailingsDecideWhatMayBeChanged)
{
  const KyDbObjectId lockedRails =
      lockingStyle("Locked rails", QorDbRailingStyle::kRailLocations, kHandrailBit);
  const KyDbObjectId lockedPosts =
      lockingStyle("Locked posts", QorDbRailingStyle::kPostLocations, kHandrailBit);
  const struct {
    const char* name;
    // An empty id means the standard style, which locks neither group.
    KyDbObjectId first, second;
    // What the dialog answers for rails and for posts. Both styles locking gives kLocked, one
    // alone kStylesDisagree, whichever railing comes first; the group that is not locked stays
    // editable.
    int rails, posts;
  } cases[] = {
      {"both free", {}, {}, RailingDlg::kEditable, RailingDlg::kEditable},
      {"both lock the rails", lockedRails, lockedRails, RailingDlg::kLocked, RailingDlg::kEditable},
      {"the first locks the rails",
       lockedRails,
       {},
       RailingDlg::kStylesDisagree,
       RailingDlg::kEditable},
      {"the second locks the rails",
       {},
       lockedRails,
       RailingDlg::kStylesDisagree,
       RailingDlg::kEditable},
      {"the second locks the posts",
       {},
       lockedPosts,
       RailingDlg::kEditable,
       RailingDlg::kStylesDisagree},
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId a = addRailing(x, kHandrailBit, c.first);
    const KyDbObjectId b = addRailing(x + 5000, kHandrailBit, c.second);
    x += 10000;
    // Loading is enough here: the answers follow from the styles of the railings, before any
    // control is touched.
    RailingDlg dialog({a, b});
    dialog.loadFromObjects();
    EXPECT_EQ(dialog.railsEditable(), c.rails) << c.name;
    EXPECT_EQ(dialog.postsEditable(), c.posts) << c.name;
  }
}

TEST_F(QorUiDlgRailingModifyTest, TheCommandLineOffersNoSwitchThatTheStyleLocks)
{
  const struct {
    const char* name;
    // -1 stands for no lock and leads to the standard style below.
    int lock;
    bool rails, posts;
  } cases[] = {
      {"free", -1, true, true},
      {"rails locked", QorDbRailingStyle::kRailLocations, false, true},
      {"posts locked", QorDbRailingStyle::kPostLocations, true, false},
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId style =
        c.lock < 0 ? KyDbObjectId() : lockingStyle(c.name, c.lock, kHandrailBit);
    const KyDbObjectId railing = addRailing(x, kHandrailBit, style);
    x += 5000;
    QorUiPromptRailingModify prompt({railing});
    // A single Enter ends the command at its first prompt, which lists the options on offer; that
    // prompt is the one examined.
    QueuedFirst input({""}, mDocument);
    EXPECT_EQ(prompt.run(), 3) << c.name;
    ASSERT_FALSE(input.asked.empty()) << c.name;
    const std::string& asked = input.asked.front();
    EXPECT_EQ(asked.find("Guardrail") != std::string::npos, c.rails) << c.name << ": " << asked;
    EXPECT_EQ(asked.find("BOttomrail") != std::string::npos, c.rails) << c.name << ": " << asked;
    EXPECT_EQ(asked.find("BAlusters") != std::string::npos, c.posts) << c.name << ": " << asked;
    // The slash ties the match to the start of the keyword, so a longer word that merely ends in
    // "Posts" would not count.
    EXPECT_EQ(asked.find("/Posts") != std::string::npos, c.posts) << c.name << ": " << asked;
    // The style may be changed whatever is locked, as it is the way out of a locking style.
    EXPECT_NE(asked.find("Style"), std::string::npos) << c.name << ": " << asked;
  }
}

TEST_F(QorUiDlgRailingModifyTest, MatchCopiesThePickedRailingsStyleForStyleAndAll)
{
  const KyDbObjectId other = railingStyle(false, kHandrailBit);
  const struct {
    const char* name;
    const char* part;
    // Copying a single component must not bring the model's style along; only Style and All do.
    bool takesStyle;
  } cases[] = {
      {"style", "Style", true},
      {"all", "All", true},
      {"handrail only", "Handrail", false},
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId target = addRailing(x, kGuardrailBit);
    const KyDbObjectId model = addRailing(x + 5000, kHandrailBit, other);
    x += 10000;
    // Read before the command, to have the target's own style for the case that must keep it.
    const KyDbObjectId own = styleOf(target);
    const std::string said = modify({target}, {"Match", h(model), c.part, ""});
    EXPECT_EQ(styleOf(target), c.takesStyle ? other : own) << c.name << ": " << said;
  }
}

TEST_F(QorUiDlgRailingModifyTest, ThePreviewFollowsTheChecksAndTheStyleButNotTheDrawing)
{
  const KyDbObjectId other = railingStyle(false, kHandrailBit);
  const KyDbObjectId railing = addRailing(0, kHandrailBit | kMainPostBit);
  const KyDbObjectId plain = addRailing(5000, kHandrailBit);
  const std::string before = dxf();
  {
    // The railings differ in their main posts, and the preview can only show one railing when
    // nothing varies. Setting that check to off settles the difference.
    RailingDlg dialog({railing, plain});
    dialog.loadFromObjects();
    dialog.setCheckFromFlag(RailingDlg::kBalusters, true);
    dialog.setCheckFromFlag(RailingDlg::kMainPosts, false);
    dialog.setStyle(other, false);
    RailingPreview preview(drawing());
    dialog.drawInViewer(&preview);
    EXPECT_TRUE(preview.texts.empty());
    // Two railings are selected but one is drawn, as a sample that carries the values in the
    // dialog.
    ASSERT_EQ(preview.railings.size(), 1u);
    // Built from the dialog's state: the common handrail, plus the balusters just switched on,
    // minus the main posts just switched off.
    EXPECT_EQ(preview.railings[0].flags, kHandrailBit | kBalusterBit);
    EXPECT_EQ(preview.railings[0].style, other);
  }
  {
    // The main posts differ: the placeholder instead of a railing.
    RailingDlg dialog({railing, plain});
    dialog.loadFromObjects();
    RailingPreview preview(drawing());
    dialog.drawInViewer(&preview);
    EXPECT_EQ(preview.texts, std::vector<std::string>{"*VARIES*"});
    EXPECT_TRUE(preview.railings.empty());
  }
  // Neither the setters nor the preview may write to the selected railings; that is left to
  // applying the dialog, which does not happen here.
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorUiDlgRailingModifyTest, AStyleNamedAtTheCommandLineReachesRailingsOfEveryStyle)
{
  const KyDbObjectId other = railingStyle(false, kHandrailBit);
  const KyDbObjectId a = addRailing(0, kHandrailBit);
  // The second railing starts with a style that locks its rails. That lock covers its components
  // and must not keep a new style from being assigned.
  const KyDbObjectId b = addRailing(5000, kGuardrailBit, railingStyle(true, kGuardrailBit));
  // The styles differ at the start, but naming one settles it for both railings, unlike a modify
  // that leaves the style unmentioned.
  const std::string said = modify({a, b}, {"Style", "Free rails", ""});
  EXPECT_EQ(styleOf(a), other) << said;
  EXPECT_EQ(styleOf(b), other) << said;
}

} // namespace
