// QorWallModifierEditRefusalsTest.cpp - what the in-place edit of a wall's
// modifiers asks before it begins and what it refuses: a modifier without a
// style, a pick beside a shared profile, a closed replacing polyline, the
// endcap's replace on a modifier's profile, a vertex that would spoil an
// outline; and how its commands reach the host.
#include <string>

#include "../commands/QorWallTest.h"
#include "KyDbPolyline.h"
#include "KyEdCommandStack.h"
#include "KyWinDriver.h"
#include "QorEditInPlaceProfile.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorPromptTestInput.h"
#include "QorUiCmdWall.h"
#include "QorWallEditors.h"
#include "QorWallModifierEdit.h"
#include "QorWallPartStyles.h"

namespace {

/// A rib 400 along and 100 out of the first face (y = 100) of a wall 3000
/// long along X and 200 wide, from 1000 along.
class QorWallModifierEditRefusalsTest : public QorWallTest {
protected:
  // Sets up the base fixture first, because everything after it needs drawing(). The style must be
  // in its dictionary before rib() is called, as setAt() fills mStyle and rib() copies that id
  // into the modifier.
  void SetUp() override
  {
    QorWallTest::SetUp();
    KyWinDriver::instance().reset();
    // Whatever the window driver reports as failed becomes a failure of the running test, so a
    // dialog step that went wrong can't pass unnoticed.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    QorDictWallModStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbWallModStyle>();
    auto profile = std::make_unique<QorGePolyline2d>();
    // The style's outline is 200 along and 100 out, while rib() is 400 long. The outline is
    // stretched along by two, so its corner (200, 100) stands at (1400, 200) in plan for a rib
    // starting at 1000.
    ASSERT_EQ(profile->addPoints({{0, 0}, {0, 100}, {200, 100}, {200, 0}}), Kymo::eOk);
    ASSERT_EQ(style->setProfile(std::move(profile)), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Rib", std::move(style), &mStyle), Kymo::eOk);
    mWall = addWall({0, 0, 0}, {3000, 0, 0});
    addModifier(rib(1000));
  }
  // An assertion that stops a test halfway can leave an edit running. It is discarded here while
  // the drawing still exists, before the base fixture takes that down.
  void TearDown() override
  {
    qorEndInplaceEdits(drawing(), false);
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  // Reads mStyle, so it gives a usable modifier only after SetUp() has stored the style. With
  // mirrored set, the rib stands out of the face, at y = 100 to 200, rather than into the wall.
  QorWallModifier rib(double offset) const
  {
    QorWallModifier modifier;
    modifier.styleId = mStyle;
    modifier.usesStyle = 1;
    modifier.startOffset = offset;
    modifier.length = 400;
    modifier.mirrored = 1;
    return modifier;
  }
  void addModifier(const QorWallModifier& modifier)
  {
    // The guard holds the wall for writing only until this method returns, so a command run
    // afterwards can open the wall itself.
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
  }
  // Null when the wall has no running edit. The look-up's answer is not passed on, so callers test
  // the id, as beginEdit() does.
  KyDbObjectId editorId() const
  {
    KyDbObjectId id;
    qorGetInplaceEditorForObject(mWall, id);
    return id;
  }
  /// Begins the edit; the edit profiles it shows.
  KyDbObjectIdArray beginEdit()
  {
    // The pick at 500 along lies on the wall but short of the rib, which starts at 1000. The
    // command's output is kept in mSaid so that a failed assertion can show why no edit began, in
    // which case the returned array is empty.
    mSaid = runCommand("QorWallModifierEdit", {at(500, 0)});
    KyDbObjectIdArray shown;
    if (const KyDbObjectId id = editorId(); !id.isNull()) {
      KyDbOpenGuard<QorDbInplaceEditor> editor(id, KyDbOpenMode::eForRead);
      editor->componentObjectIds(shown);
    }
    return shown;
  }
  /// The outline the first modifier's entry works on, vertex by vertex.
  std::vector<KyGePoint2d> workingOutline() const
  {
    // Needs a running edit whose first component has an entry. It takes the id of the working copy
    // from that entry and lets the editor go before opening the copy, so the result shows changes
    // the saved style doesn't have yet.
    KyDbObjectId working;
    {
      KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId(), KyDbOpenMode::eForRead);
      working = editor->modifierComponentAt(0)->entryAt(0)->editedStyleId;
    }
    KyDbOpenGuard<QorDbWallModStyle> style(working, KyDbOpenMode::eForRead);
    std::vector<KyGePoint2d> points;
    const QorGeCompCurve2d* profile = style ? style->profile() : nullptr;
    // The outline is open: every segment gives its start point and the last one adds its end, so
    // the rib's three segments give four vertices. Without a profile the result is empty.
    for (int s = 0; profile && s < profile->numSegments(); ++s)
      points.push_back(profile->segmentAt(s)->startPoint());
    if (profile)
      points.push_back(profile->endPoint());
    return points;
  }

  KyDbObjectId mWall, mStyle;
  // Output of the latest beginEdit(), streamed into assertion messages.
  std::string mSaid;
};

} // namespace

// One modifier without a style is enough to raise the question, though the rib beside it can be
// edited. The answer is scripted before beginEdit() because the command asks while it runs.
TEST_F(QorWallModifierEditRefusalsTest, AModifierWithoutAStyleIsEditedOnlyWhenTheUserSaysSo)
{
  QorWallModifier plain;
  plain.length = 300;
  plain.depth = 50;
  addModifier(plain);
  const struct {
    const char* name;
    const char* answer;
    bool edits;
  } cases[] = {{"no: nothing begins", "no", false}, {"yes: the others are edited", "yes", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript().answer(c.answer);
    EXPECT_EQ(!beginEdit().empty(), c.edits) << mSaid;
    EXPECT_EQ(qorHasInplaceEditsFor(mWall), c.edits);
    // Ending edits is expected to succeed in the "no" case too, where none is running.
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

// Two ribs of one style share a single edit profile, so the profile alone can't say which modifier
// is meant and a pick has to. The second wall, at y = 1500, is there only to be the wrong thing to
// pick.
TEST_F(QorWallModifierEditRefusalsTest, APickForASharedProfileTakesItsWallAndRefusesTheRest)
{
  addModifier(rib(2000));
  addWall({0, 1500, 0}, {3000, 1500, 0});
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const struct {
    const char* name;
    std::string pick;
    const char* said;
  } cases[] = {
      // The wall is taken: only the edge nearest its far face is no modifier's.
      {"the wall's far face", at(2200, -100), "That edge belongs to no wall modifier"},
      {"another wall", at(500, 1500), "Pick the edit profile or its wall"},
      {"a cancel", "^C", "That is not a part this command works on"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorEditedWallModifier found;
    {
      QorPromptTestInput input({c.pick});
      EXPECT_FALSE(qorFindEditedWallModifier(mWall, shown.front(), found));
    }
    // A refusal must leave the result naming no modifier, so that a caller can't go on with an
    // index from a failed pick.
    EXPECT_EQ(found.modifierIndex, -1);
    const std::string said = mOutput.take();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

// A polyline counts as closed by its flag or by its points: the second case has the flag off, but
// its fourth point repeats the first, (1000, 100).
TEST_F(QorWallModifierEditRefusalsTest, AClosedReplacingPolylineIsRefusedAndKept)
{
  const struct {
    const char* name;
    std::vector<KyGePoint2d> drawn;
    bool closed;
  } cases[] = {
      {"flagged closed", {{1000, 100}, {1200, 300}, {1400, 100}}, true},
      {"its ends meet", {{1000, 100}, {1200, 300}, {1400, 100}, {1000, 100}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(beginEdit().size(), 1u) << mSaid;
    auto made = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < c.drawn.size(); ++i)
      made->addVertexAt(i, c.drawn[i]);
    made->setClosed(c.closed);
    const KyDbObjectId drawn = add(std::move(made));
    const std::vector<KyGePoint2d> before = workingOutline();
    // The handle picks the polyline and "Yes" agrees to erasing it. A refusal has to win over that
    // answer, which is why the polyline is looked for afterwards.
    const std::string said =
        runCommand("QorInplaceEditReplaceModifier", {drawn.handle().text(), "Yes"});
    EXPECT_NE(said.find("The polyline is closed or ends where it starts"), std::string::npos)
        << said;
    EXPECT_EQ(workingOutline().size(), before.size()) << "the outline stays";
    KyDbOpenGuard<KyDbPolyline> kept(drawn, KyDbOpenMode::eForRead);
    EXPECT_TRUE(kept) << "a refused polyline is not erased";
    // Closed by hand, as the guard would otherwise keep the polyline open until the end of the
    // loop body, past the end of the edit.
    kept.close();
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

// The "No" answers only whether to erase the polyline, not whether to replace. The working outline
// therefore goes from the rib's four vertices to the three drawn, and the polyline remains.
TEST_F(QorWallModifierEditRefusalsTest, AReplacementAnsweredNoKeepsItsPolyline)
{
  ASSERT_EQ(beginEdit().size(), 1u) << mSaid;
  auto made = std::make_unique<KyDbPolyline>();
  const std::vector<KyGePoint2d> drawn = {{1000, 100}, {1200, 300}, {1400, 100}};
  for (unsigned i = 0; i < drawn.size(); ++i)
    made->addVertexAt(i, drawn[i]);
  const KyDbObjectId polyline = add(std::move(made));
  const std::string said =
      runCommand("QorInplaceEditReplaceModifier", {polyline.handle().text(), "No"});
  EXPECT_EQ(workingOutline().size(), drawn.size()) << "the outline is replaced: " << said;
  KyDbOpenGuard<KyDbPolyline> kept(polyline, KyDbOpenMode::eForRead);
  EXPECT_TRUE(kept) << said;
}

TEST_F(QorWallModifierEditRefusalsTest, TheEndcapsReplaceOnAModifiersProfileSaysItCouldNot)
{
  // Both edits show their outlines as edit profiles: the endcap command
  // takes the modifier's, and its editor is no endcap's.
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // The rib has four vertices and the polyline three, so comparing the counts is enough to show a
  // replacement that went through.
  const std::vector<KyGePoint2d> before = workingOutline();
  auto made = std::make_unique<KyDbPolyline>();
  const std::vector<KyGePoint2d> drawn = {{1000, 100}, {1200, 300}, {1400, 100}};
  for (unsigned i = 0; i < drawn.size(); ++i)
    made->addVertexAt(i, drawn[i]);
  const KyDbObjectId polyline = add(std::move(made));
  const std::string said =
      runCommand("QorInplaceEditReplaceEndcap",
                 {shown.front().handle().text(), polyline.handle().text(), "Yes"});
  EXPECT_NE(said.find("could not replace the outline"), std::string::npos) << said;
  EXPECT_EQ(workingOutline().size(), before.size()) << "the modifier keeps its outline";
  KyDbOpenGuard<KyDbPolyline> kept(polyline, KyDbOpenMode::eForRead);
  EXPECT_TRUE(kept) << "a refused polyline is not erased";
}

// Taking out (1400, 200) turns the four-cornered rib into a triangle, which is valid. Taking out
// (1000, 200) as well would leave only the two points on the face, so the second removal must be
// undone while the first one holds.
TEST_F(QorWallModifierEditRefusalsTest, AVertexWhoseRemovalWouldSpoilTheOutlineStays)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  {
    // The outer corner goes; the rib's last corner off the face would
    // leave it a line.
    QorPromptTestInput input({at(1400, 200), at(1000, 200), ""});
    qorRemoveModifierProfileVertices(shown.front(), mWall);
  }
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("would not be valid: the vertex stays"), std::string::npos) << said;
  const std::vector<KyGePoint2d> kept = workingOutline();
  // The working copy is measured from the rib's start at its full length of 400, not the 200 the
  // style was made with: (1400, 100) in plan is (400, 0) here.
  const std::vector<KyGePoint2d> triangle = {{0, 0}, {0, 100}, {400, 0}};
  ASSERT_EQ(kept.size(), triangle.size());
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_LT(kept[i].distanceTo(triangle[i]), 1e-6) << i;
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(shown.front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(profile);
  EXPECT_TRUE(profile->profile()->isValid(false)) << "the profile gets its former shape back";
}

TEST_F(QorWallModifierEditRefusalsTest, ANewerDrawingKeepsItsModifiersInTheEdit)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // Marked only after the edit has begun, so that it is the removal that meets the newer drawing
  // and not the command that starts the edit.
  markNewer();
  // The edit left its profile selected: the command would take it.
  const std::string said = runCommand("QorInplaceEditRemoveModifier", {});
  EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(editor);
  // A removal inside the edit would show on the entry before any save, so the entry still being
  // active is the proof that nothing was taken out.
  EXPECT_TRUE(editor->modifierComponentAt(0)->entryAt(0)->active);
}

TEST_F(QorWallModifierEditRefusalsTest, TheModifierEditCommandsReachTheHostWithLocalNameAndFlags)
{
  QorUiCmdWall group;
  group.setApplication(qorEdifexApp());
  // The edit begins on the wall selected first and keeps its grips; the
  // two commands within it take the selected edit profile.
  const struct {
    const char* name;
    unsigned localNameId;
    int flags;
  } cases[] = {
      {"QorWallModifierEdit", 1920, KyEd::kUsePickSet | KyEd::kRedraw},
      {"QorInplaceEditRemoveModifier", 1635, KyEd::kUsePickSet},
      {"QorInplaceEditReplaceModifier", 1636, KyEd::kUsePickSet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd(c.name);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->flags, c.flags);
    std::string localName;
    group.loadString(localName, c.localNameId);
    // Two empty strings would compare equal below, so a name that failed to load has to be caught
    // first.
    EXPECT_FALSE(localName.empty());
    EXPECT_STRCASEEQ(command->localName.c_str(), localName.c_str());
  }
}
