// QorWallEndcapEditCommandsTest.cpp - the commands around an endcap edit:
// the wall highlighted while its end is picked, a wall with nothing left to
// cap, which polylines may replace the outline and what becomes of them,
// what the edge prompts ask, where a new style goes, the start data the
// edit's editor is handed, and an erased edit profile or wall.
#include "KyDbHighlight.h"
#include "QorWallEndcapEditTest.h"
#include "QorWallErasedEditCases.h"

namespace {

using QorWallEndcapEditCommandsTest = QorWallEndcapEditTest;

// An erased object fails to open for read, so the guard is empty and the answer false. The guard
// is a temporary and closes the object again at once, which leaves it free for the next command.
bool exists(KyDbObjectId id)
{
  return bool(KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForRead));
}

// Looks for a path made of this one id, so the object counts as highlighted when it is highlighted
// as a whole and not as a part within a longer path.
bool highlighted(KyDbObjectId id)
{
  return std::ranges::find(kydbHighlightedPaths(), KyDbObjectIdArray{id}) !=
         kydbHighlightedPaths().end();
}

/// Answers the prompts in turn and notes at each whether the wall shows highlighted.
class HighlightWatchingInput : public KyEdTestInput {
public:
  HighlightWatchingInput(std::deque<std::string> answers, KyDbObjectId wall)
      : KyEdTestInput(std::move(answers)), mWall(wall)
  {
  }
  // The state is noted before the answer is given, which makes it what the user sees while the
  // prompt waits. The base class then answers from the queue as usual.
  std::optional<std::string> answer(const std::string& prompt) override
  {
    highlightedWhenAsked.push_back(highlighted(mWall));
    return KyEdTestInput::answer(prompt);
  }
  std::vector<bool> highlightedWhenAsked;

private:
  KyDbObjectId mWall;
};

TEST_F(QorWallEndcapEditCommandsTest, TheWallShowsHighlightedOnlyWhileItsEndIsPicked)
{
  const struct {
    const char* name;
    std::deque<std::string> answers;
    bool begins;
  } cases[] = {
      {"an end picked", {at(1500, 0), at(2950, 0)}, true},
      {"the end prompt left unanswered", {at(1500, 0)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      HighlightWatchingInput input(c.answers, mWall);
      command("QorWallEndcapEdit")->function();
      // Two prompts give two entries: the wall isn't known at the first, so nothing is
      // highlighted, and it is highlighted at the second. The case with one answer gives the same
      // list, because its end prompt is still asked and just finds no answer left.
      EXPECT_EQ(input.highlightedWhenAsked, (std::vector<bool>{false, true}))
          << "the wall's pick, then its end's";
    }
    EXPECT_FALSE(highlighted(mWall)) << "the highlight goes once the end is known";
    EXPECT_EQ(!editorId().isNull(), c.begins);
    // Ends the edit that the first case began, so that the next case starts on a wall without one.
    qorEndInplaceEdits(drawing(), false);
  }
}

TEST_F(QorWallEndcapEditCommandsTest, AWallWhoseOnlyComponentIsSweptHasNothingToCap)
{
  // The style has a single component, 1, and the sweep below takes that one, which leaves none for
  // an endcap. The block closes the wall before the command has to open it.
  const KyDbObjectId wallStyle = addWallStyle("Swept", {{1, "Brick"}});
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setStyleId(wallStyle), Kymo::eOk);
    QorWallSweep sweep;
    sweep.componentId = 1;
    ASSERT_EQ(wall->addSweep(sweep), Kymo::eOk);
  }
  const std::string said = runCommand("QorWallEndcapEdit", {at(1500, 0), at(2950, 0)});
  EXPECT_NE(said.find("no component left that an endcap can cap"), std::string::npos) << said;
  EXPECT_TRUE(editorId().isNull()) << "no edit begins";
}

TEST_F(QorWallEndcapEditCommandsTest, AReplacingPolylineMustBeOpenAndIsErasedOnYes)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // The second case isn't marked closed, but its last point equals its first, so it is refused
  // like a closed one. The third has four points and stays open, which gives the three segments
  // the saved style must have.
  const struct {
    const char* name;
    std::vector<KyGePoint2d> points;
    bool closed;
    bool replaces;
  } cases[] = {
      {"closed", {{5000, 0}, {5100, 100}, {5000, 200}}, true, false},
      {"open but back where it starts",
       {{5000, 0}, {5100, 100}, {5000, 200}, {5000, 0}},
       false,
       false},
      {"open, and Yes erases it", {{5000, 0}, {5050, 0}, {5050, 300}, {5000, 300}}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId polyline = addPolyline(c.points, c.closed);
    KyDbObjectId profile = shown.front();
    {
      // The profile is read from the editor anew for each case and not kept from the start, since
      // a replacement may leave the edit with another profile than the first.
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId(), KyDbOpenMode::eForRead);
      KyDbObjectIdArray now;
      editor->componentObjectIds(now);
      ASSERT_EQ(now.size(), 1u);
      profile = now.front();
    }
    // "Yes" is offered in each case, yet a refused polyline must still exist afterwards: the
    // answer counts just when the replacement has been made.
    const std::string said = runCommand("QorInplaceEditReplaceEndcap",
                                        {profile.handle().text(), polyline.handle().text(), "Yes"});
    EXPECT_EQ(said.find("closed or ends where it starts") == std::string::npos, c.replaces) << said;
    EXPECT_EQ(said.find("could not replace"), std::string::npos) << said;
    EXPECT_EQ(exists(polyline), !c.replaces);
  }
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  KyDbOpenGuard<QorDbEndcapStyle> style(mStyle, KyDbOpenMode::eForRead);
  ASSERT_EQ(style->componentCount(), 1);
  EXPECT_EQ(style->componentAt(0)->numSegments(), 3) << "the square's three sides";
}

TEST_F(QorWallEndcapEditCommandsTest, HidingAndShowingAnEdgeEachAskForTheirOwnEdge)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const struct {
    const char* name;
    bool visible;
    const char* asked;
  } cases[] = {
      {"hiding", false, "Select the edge to hide"},
      {"showing", true, "Select the edge to show"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The single empty answer ends the command at its first prompt, so exactly one question is
    // recorded and no edge is changed.
    QorPromptTestInput input({""});
    qorSetEndcapEdgeVisibility(shown.front(), c.visible);
    ASSERT_EQ(input.asked.size(), 1u);
    EXPECT_NE(input.asked.front().find(c.asked), std::string::npos) << input.asked.front();
  }
}

TEST_F(QorWallEndcapEditCommandsTest, ANewStyleGoesToTheWallsEndOnYesElseToTheWallsStyle)
{
  const KyDbObjectId wallStyle = addWallStyle("Plain", {{1, "Brick"}});
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setStyleId(wallStyle), Kymo::eOk);
  }
  ASSERT_FALSE(wallStyle.isNull());
  // Each row saves under a name of its own, so the lookup below finds the style made in that row
  // and not one from an earlier row.
  const struct {
    const char* name;
    const char* styleName;
    bool confirmed;
    const char* answer; // null: no question may come
    bool atTheEnd;
  } cases[] = {
      {"Yes: this wall's end", "End Copy", false, "yes", true},
      {"No: the wall's style", "Style Copy", false, "no", false},
      {"a confirmed edit asks nothing and gives it to the wall's style", "Confirmed Copy", true,
       nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    {
      // The block closes the editor before the save-as command runs, which needs to work with the
      // same editor.
      KyDbOpenGuard<QorDbWallEndcapEditor> editor(editorId(), KyDbOpenMode::eForWrite);
      ASSERT_EQ(editor->setConfirmed(c.confirmed), Kymo::eOk);
    }
    const std::string name = c.styleName;
    KyWinScript script;
    script.dialog(QorUiDlgSymbolName::kTemplate)
        .set(QorUiDlgSymbolName::kNameBox, name)
        .click(IDOK);
    // The answer is queued just where a question is expected. A confirmed edit must go through
    // without one.
    if (c.answer)
      script.answer(c.answer);
    EXPECT_TRUE(
        qorRunEndcapEditorCommand(editorId(), QorUiWallEndcapPlineEditorCmdHandler::kSaveAsNew));
    QorDictEndcapStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    KyDbObjectId made;
    ASSERT_EQ(styles.getAt(name.c_str(), made), Kymo::eOk);
    KyDbOpenGuard<QorDbWallStyle> style(wallStyle, KyDbOpenMode::eForRead);
    // The new style goes to exactly one of the two places. In the second row the end still holds
    // "End Copy" from the first, so it differs from the style just made, while the wall style now
    // names "Style Copy".
    EXPECT_EQ(styleAtEnd() == made, c.atTheEnd);
    EXPECT_EQ(style->endcapStyleId() == made, !c.atTheEnd);
  }
}

TEST_F(QorWallEndcapEditCommandsTest, ANewStyleForAnEndCappedByItsWallStyleBecomesTheEndsOwn)
{
  // A second wall, with no endcap of its own: its style caps its ends.
  const KyDbObjectId wallStyle = addWallStyle("Plain", {{1, "Brick"}});
  {
    KyDbOpenGuard<QorDbWallStyle> style(wallStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setEndcapStyleId(mStyle), Kymo::eOk);
  }
  // mWall is pointed at the second wall because the fixture's helpers take no wall and work on
  // that member. The picks further down use y 5000 for the same reason, to hit this wall and not
  // the first.
  mWall = addWall({0, 5000, 0}, {3000, 5000, 0});
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setStyleId(wallStyle), Kymo::eOk);
  }
  ASSERT_EQ(styleAtEnd(), KyDbObjectId()) << "no override caps the end yet";
  const KyDbObjectIdArray shown = beginEdit(at(1500, 5000), at(2950, 5000));
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  KyWinScript()
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "End Copy")
      .click(IDOK)
      .answer("yes");
  ASSERT_TRUE(
      qorRunEndcapEditorCommand(editorId(), QorUiWallEndcapPlineEditorCmdHandler::kSaveAsNew));
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId made;
  ASSERT_EQ(styles.getAt("End Copy", made), Kymo::eOk);
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  // An endcap override at the wall's other end is listed as a null id, not left out. Overrides at
  // both ends would give two entries and fail the comparison, so {made} proves that there is one
  // override and that it stands at the edited end.
  std::vector<KyDbObjectId> caps;
  for (int i = 0; i < wall->overrides().count(); ++i)
    if (const QorWallComponentOverride* held = wall->overrides().at(i);
        held->kind == QorWallComponentOverride::kEndcap)
      caps.push_back(held->end == kQorWallEnd ? held->endcapStyleId : KyDbObjectId());
  EXPECT_EQ(caps, std::vector<KyDbObjectId>{made}) << "one override, at the edited end";
  KyDbOpenGuard<QorDbWallStyle> style(wallStyle, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->endcapStyleId(), mStyle) << "the wall style keeps its cap";
}

TEST_F(QorWallEndcapEditCommandsTest, AnErasedEditProfileEndsTheEditOnlyWhenNoneStands)
{
  for (const QorWallErasedEditCase& c : kQorWallErasedEditCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    // The editor and the profile are handed over while the edit stands, since the case itself may
    // erase objects and end the edit.
    qorCheckWallErasedEditCase(c, QorDbWallEndcapEditor::desc(), mWall, editorId(), shown.front());
    // A fresh wall for the next case.
    qorEndInplaceEdits(drawing(), false);
    // Some cases may have erased the wall already, and it must not be erased twice. The new wall
    // stands where the old one stood, so beginEdit's default picks still hit it, and it needs the
    // end override again, which went with the old wall.
    if (!mWall.isErased())
      qorEraseForTest(mWall);
    mWall = addWall({0, 0, 0}, {3000, 0, 0});
    setEndOverride(mStyle);
  }
}

TEST_F(QorWallEndcapEditCommandsTest, ABeginHandsTheNewEditorTheStartDataInOrder)
{
  // The fields get values that differ from each other, so two that were swapped on the way would
  // show. The three settings arrive by position: 2, 3 and 4 are setting(0), setting(1) and
  // setting(2).
  QorUiWallEndcapPlineEditorCmdHandler handler;
  handler.editedObject = mWall;
  handler.length = 12.5;
  handler.firstSetting = 2;
  handler.secondSetting = 3;
  handler.thirdSetting = 4;
  handler.endcapStyleId = mStyle;
  handler.point = KyGePoint3d(2950, 10, 0);
  handler.side = kQorWallEnd;
  // The handler owns the new editor through this pointer, so the test reads the values back from
  // the editor it finds through editorId(), not from the object made here.
  handler.newEditor = std::make_unique<QorDbWallEndcapEditor>();
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  ASSERT_TRUE(handler.run());
  KyDbOpenGuard<QorDbWallEndcapEditor> editor(editorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->length(), 12.5);
  EXPECT_EQ(editor->setting(0), 2);
  EXPECT_EQ(editor->setting(1), 3);
  EXPECT_EQ(editor->setting(2), 4);
  EXPECT_EQ(editor->endcapStyleId(), mStyle);
  EXPECT_EQ(editor->point(), KyGePoint3d(2950, 10, 0));
  EXPECT_EQ(editor->side(), kQorWallEnd);
}

} // namespace
