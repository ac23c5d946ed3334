// QorDimTextOverrideTest.cpp - a dimension's text changed at the command
// line as a user types it (picked, overridden, prefixed, removed; finished
// with or without writing), the moved texts and extension lines of a group
// taken back, each change one undo step, and the remembered group switched
// to its override grips.
#include <deque>
#include <string>

#include "KyDbTransactionManager.h"
#include "KyEdSelection.h"
#include "QorDimChains.h"
#include "QorDimOverrideCommands.h"
#include "QorDimTextOverrideFixture.h"
#include "QorEditState.h"
#include "QorGripDimension.h"
#include "QorPromptTestInput.h"
#include "QorUiCmdDimension.h"

namespace {

// The answers hold only what is typed between the pick and the closing Enter, since the test adds
// both. The expected text is compared with the beginning of the dimension's text.
struct OverrideCase {
  const char* name;
  std::deque<std::string> answers;
  std::string shown;
};

TEST_F(QorDimTextOverrideTest, TheCommandLineVariantWritesWhatWasTypedWhenFinishedWithEnter)
{
  // Read before anything is overridden, because the prefix and suffix cases are built from it and
  // every round has to come back to it.
  const std::string measured = textRecord(1).text;
  // In the last case 1000001 is past the limit of 1,000,000, so it is refused and -5 answers the
  // repeated question. Had the refused value been kept, the text would not begin with -5.
  const OverrideCase cases[] = {
      {"a text", {"Overridetext", "approx."}, "approx."},
      {"a number", {"Overridetext", "1250"}, "1250"},
      {"a prefix", {"Prefix", "ca. "}, "ca. " + measured},
      {"a suffix", {"Suffix", " mm"}, measured + " mm"},
      {"a number out of range asked again", {"Overridetext", "1000001", "-5"}, "-5"},
  };
  for (const OverrideCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<std::string> answers = c.answers;
    // The first answer picks the second dimension and the last, an empty one, is the Enter that
    // writes.
    answers.push_front(textAt(1));
    answers.push_back("");
    const std::string printed = run("-QorDimTextOverride", answers);
    // Position 0 means that the text begins with the expected string; what may follow it is not
    // checked.
    EXPECT_EQ(textRecord(1).text.find(c.shown), 0u) << printed;
    EXPECT_FALSE(hasOverride(0));
    // The cases share one drawing, so the override is taken off again before the next case starts
    // from the measured text.
    run("-QorDimTextOverride", {textAt(1), "Removeoverride", ""});
    EXPECT_FALSE(hasOverride(1)) << "the override was removed";
    EXPECT_EQ(textRecord(1).text, measured);
  }
}

TEST_F(QorDimTextOverrideTest, AValueOutOfRangeSaysWhyAndAsksAgain)
{
  const std::string printed =
      run("-QorDimTextOverride", {textAt(0), "Overridetext", "1000001", "\x1b", "\x1b"});
  EXPECT_NE(printed.find("between -1,000,000 and 1,000,000"), std::string::npos) << printed;
  // Asked once for 1000001 and once more after its refusal, where the first Esc answers. The
  // second Esc is left for the question after that.
  EXPECT_EQ(askedContaining("Text (Enter for the measured value)"), 2u);
  EXPECT_FALSE(hasOverride(0));
}

TEST_F(QorDimTextOverrideTest, EscFinishesWithoutWritingAndUnchangedWritesNothing)
{
  // The first command of a drawing sets it up for the regional edition.
  run("-QorDimTextOverride", {"\x1b"});
  // Taken after the cancelled run, so that the set-up is part of both sides of the comparison.
  const std::string before = dxf();
  run("-QorDimTextOverride", {textAt(0), "Overridetext", "approx.", "\x1b"});
  EXPECT_FALSE(hasOverride(0));
  run("-QorDimTextOverride", {textAt(0), ""});
  // The whole drawing is compared, so a stray write outside the override shows too. Comparing
  // inside EXPECT_TRUE keeps a failure from printing two complete DXF texts.
  EXPECT_TRUE(dxf() == before) << "finishing without a change wrote something";
}

TEST_F(QorDimTextOverrideTest, HidingTheTextOffersOnlyTheKeywordsThatStillApply)
{
  // Question 0 is the pick. Questions 1, 3 and 5 offer the keywords, and the two between them take
  // the Yes answers, so each keyword list shows the effect of the Yes before it.
  run("-QorDimTextOverride", {textAt(0), "hideText", "Yes", "hidetext&Lines", "Yes", "", ""});
  EXPECT_FALSE(textRecord(0).shown);
  ASSERT_GE(mAsked.size(), 5u);
  EXPECT_NE(mAsked[1].find("[hideText/hidetext&Lines/Overridetext/Underline/Prefix/Suffix/"
                           "Removeoverride]"),
            std::string::npos)
      << mAsked[1];
  EXPECT_NE(mAsked[3].find("[hideText/hidetext&Lines/Removeoverride]"), std::string::npos)
      << mAsked[3];
  EXPECT_NE(mAsked[5].find("[hidetext&Lines/Removeoverride]"), std::string::npos) << mAsked[5];
}

TEST_F(QorDimTextOverrideTest, APickOffTheDimensionsAsksAgainAndEscEnds)
{
  const std::string printed = run("-QorDimTextOverride", {"50000,50000", "\x1b"});
  EXPECT_FALSE(hasOverride(0));
  EXPECT_EQ(askedContaining("Select a dimension of a dimension group"), 2u) << printed;
}

TEST_F(QorDimTextOverrideTest, RemovingTextOffsetsPutsTheTextBackAndOneUndoTakesItBack)
{
  {
    // The block ends the guard before textRecord opens the same group for reading.
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    QorDimOverrideEditor editor(*group);
    ASSERT_EQ(editor.moveText({0, 1}, {0, -300, 0}), Kymo::eOk);
    ASSERT_EQ(editor.moveExtensionLine({0, 2}, 400), Kymo::eOk);
    group->recordGraphicsModified();
  }
  const QorDimTextRecord moved = textRecord(1);
  ASSERT_TRUE(moved.moved);
  // Cancelled at once, so that what a first command sets up lies outside both the snapshot and the
  // undo group.
  run("-QorDimRemoveOverrideTextOffsets", {"\x1b"});
  const std::string before = dxf();
  // Everything the command writes falls into this group, so the single undo below has to take all
  // of it back.
  mDrawing->undoController()->beginGroup();
  // textAt types the place measured for the text, not the place it was moved to.
  const std::string printed = run("-QorDimRemoveOverrideTextOffsets", {textAt(1)});
  mDrawing->undoController()->endGroup();
  EXPECT_NE(printed.find("The overrides were removed."), std::string::npos) << printed;
  const QorDimTextRecord back = textRecord(1);
  EXPECT_FALSE(back.moved);
  EXPECT_TRUE(back.position.isEqualTo(back.measuredPosition));
  EXPECT_TRUE(qorDimHasOverrides(mGroup, kQorDimExtensionLineOverrides))
      << "the extension lines stay";
  ASSERT_EQ(mDrawing->undoController()->undo(), Kymo::eOk);
  EXPECT_TRUE(dxf() == before) << "the undo left a change";

  // The undo has brought both kinds of override back, so this command finds the extension line's
  // to remove and the text's to leave alone.
  run("-QorDimRemoveOverrideExtLines", {textAt(1)});
  EXPECT_FALSE(qorDimHasOverrides(mGroup, kQorDimExtensionLineOverrides));
  EXPECT_TRUE(qorDimHasOverrides(mGroup, kQorDimTextOffsetOverrides));
}

struct CommandUndoCase {
  const char* command;
  std::deque<std::string> answers;
};

TEST_F(QorDimTextOverrideTest, OneUndoTakesATextOverrideOrAStyleEditBack)
{
  run("-QorDimTextOverride", {"\x1b"});
  // The first case makes two edits in one command, a text and a prefix, and one undo has to take
  // both back.
  const CommandUndoCase cases[] = {
      {"-QorDimTextOverride", {textAt(0), "Overridetext", "approx.", "Prefix", "ca. ", ""}},
      {"-QorDimStyle",
       {"Edit", "Standard", "Chain", "4", "Representation", "", "Other", "Usefixedlength", "Yes",
        "", "", "", ""}},
  };
  for (const CommandUndoCase& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string before = dxf();
    mDrawing->undoController()->beginGroup();
    const std::string printed = run(c.command, c.answers);
    mDrawing->undoController()->endGroup();
    // Without this check a command that did nothing would pass the comparison after the undo.
    ASSERT_TRUE(dxf() != before) << "the command changed nothing: " << printed;
    ASSERT_EQ(mDrawing->undoController()->undo(), Kymo::eOk);
    EXPECT_TRUE(dxf() == before) << "the undo left a change";
  }
}

TEST_F(QorDimTextOverrideTest, TheRememberedGroupLosesItsOverridesAndNoneRememberedDoesNothing)
{
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    ASSERT_EQ(QorDimOverrideEditor(*group).moveText({0, 0}, {0, 200, 0}), Kymo::eOk);
  }
  // The remembered group is not held by the fixture, so it is cleared here and not assumed to be
  // empty.
  qorDimRememberGroup({});
  EXPECT_EQ(run("QorDimRemoveOverrideTextOffsets", {}), "");
  EXPECT_TRUE(qorDimHasOverrides(mGroup, kQorDimTextOffsetOverrides));
  qorDimRememberGroup(mGroup);
  run("QorDimRemoveOverrideTextOffsets", {});
  EXPECT_FALSE(qorDimHasOverrides(mGroup, kQorDimTextOffsetOverrides));
  EXPECT_TRUE(mAsked.empty());
}

TEST_F(QorDimTextOverrideTest, NothingPickedSaysSoAndANewerDrawingStillRemoves)
{
  EXPECT_NE(run("-QorDimRemoveOverrideTextOffsets", {"\x1b"}).find("Nothing was selected."),
            std::string::npos);
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    ASSERT_EQ(QorDimOverrideEditor(*group).moveText({0, 0}, {0, 200, 0}), Kymo::eOk);
    group->recordGraphicsModified();
  }
  markNewer();
  // The variant that picks its group still works in a newer drawing, while both variants of the
  // text override below are refused before they ask anything.
  run("-QorDimRemoveOverrideTextOffsets", {textAt(0)});
  EXPECT_FALSE(qorDimHasOverrides(mGroup, kQorDimTextOffsetOverrides));
  for (const char* guarded : {"QorDimTextOverride", "-QorDimTextOverride"}) {
    SCOPED_TRACE(guarded);
    EXPECT_NE(run(guarded, {}).find("saved by a newer release"), std::string::npos);
    // Empty although the runs above asked for a selection: mAsked holds the questions of the
    // latest run only.
    EXPECT_TRUE(mAsked.empty());
  }
}

// Reflects what a test has put into pickFirst, in the same order, so the results can be compared
// as whole vectors.
std::vector<KyDbObjectId> currentSelection()
{
  std::vector<KyDbObjectId> ids;
  kyedGetCurrentSelectionSet(ids);
  return ids;
}

TEST_F(QorDimTextOverrideTest, EditOverridesPutsTheRememberedGroupInItsOverrideGripsSelectedAlone)
{
  KyDbObjectId other;
  ASSERT_EQ(qorDimCreateGroup({0, -2000, 0}, KyGeVector3d::kXAxis,
                              qorDefaultDimensionStyle(mDrawing), "DIMLINE", other),
            Kymo::eOk);
  // Both groups are selected beforehand, so the command has to drop the other one and not merely
  // add its own.
  mDocument->selectionSets().pickFirst = {other, mGroup};
  qorDimRememberGroup(mGroup);
  EXPECT_EQ(run("QorDimEditOverrides", {}), "");
  // The pointer is kept to show further down that a second run leaves this same state object in
  // place and does not attach a new one.
  const QorEditStateGripDimensionEditOverride* state = qorEditOverrideStateOf(mGroup);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(currentSelection(), std::vector<KyDbObjectId>{mGroup});
  EXPECT_EQ(qorEditOverrideStateOf(other), nullptr);
  // Run again, it leaves the state and the selection as they are.
  mDocument->selectionSets().pickFirst = {other};
  run("QorDimEditOverrides", {});
  EXPECT_EQ(qorEditOverrideStateOf(mGroup), state);
  EXPECT_EQ(currentSelection(), std::vector<KyDbObjectId>{other});
  // The manager is shared by all tests, so a state left here would still be attached when the next
  // one runs.
  QorEditStateManager::instance().removeState(mGroup);
}

TEST_F(QorDimTextOverrideTest, EditOverridesLeavesAGroupInAnotherEditStateAsItIs)
{
  QorEditStateManager& manager = QorEditStateManager::instance();
  ASSERT_EQ(manager.attach(mGroup, std::make_unique<QorEditStateGripPick>()), Kymo::eOk);
  qorDimRememberGroup(mGroup);
  run("QorDimEditOverrides", {});
  ASSERT_NE(manager.stateFor(mGroup), nullptr);
  // The class tells whether the grip pick state was replaced, which a check for any state at all
  // would miss.
  EXPECT_EQ(manager.stateFor(mGroup)->isA(), QorEditStateGripPick::desc());
  EXPECT_TRUE(currentSelection().empty());
  manager.removeState(mGroup);
}

TEST_F(QorDimTextOverrideTest, EditOverridesDoesNothingWithoutARememberedGroupOrInANewerDrawing)
{
  // Compared with the count at the start and not with zero, so that states attached elsewhere do
  // not matter.
  const int states = QorEditStateManager::instance().count();
  qorDimRememberGroup({});
  EXPECT_EQ(run("QorDimEditOverrides", {}), "");
  EXPECT_EQ(QorEditStateManager::instance().count(), states);
  // Remembered before the drawing is marked, so that the refusal comes from the newer release and
  // not from a missing group.
  qorDimRememberGroup(mGroup);
  markNewer();
  EXPECT_NE(run("QorDimEditOverrides", {}).find("saved by a newer release"), std::string::npos);
  EXPECT_EQ(qorEditOverrideStateOf(mGroup), nullptr);
  EXPECT_TRUE(currentSelection().empty());
}

} // namespace
