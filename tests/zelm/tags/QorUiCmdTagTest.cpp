// QorUiCmdTagTest.cpp - the tag commands as a user runs them: which objects
// get a tag, its rotation by the reading-direction rule, the definition,
// scale and rotation asked at the command line or in the dialog, tags that
// follow their element, and one UNDO for a whole command.
#include "QorUiCmdTagFixture.h"

namespace {

// ------------------------------------------------- the reading-direction rule

struct TagRotationCase {
  // Becomes part of the gtest name, so it must be unique in its list and hold nothing but letters
  // and digits.
  const char* name;
  double element;   // degrees
  double viewAngle; // degrees
  double expected;  // degrees
};

// Needs no drawing, as the rule is a function of three angles.
class QorTagRotationTest : public ::testing::TestWithParam<TagRotationCase> {};

TEST_P(QorTagRotationTest, TurnsTagsThatWouldReadUpsideDown)
{
  const TagRotationCase& c = GetParam();
  // Compared as plain numbers, not folded to one turn: 100° must give −80°, and the equal
  // direction 280° would fail.
  EXPECT_NEAR(qorTagRotation(c.element * kDegree, c.viewAngle * kDegree, 0.0), c.expected * kDegree,
              1e-12);
}

// The cases fit one rule: the element's angle plus the view angle, folded into one turn, means a
// half turn back when it is over 90° and up to 270°. 300° seen at 180° makes 480°, folded to 120°,
// so the tag gets 300° − 180° = 120°. 200° seen at 180° folds to 20°, so it stays 200°.
INSTANTIATE_TEST_SUITE_P(ReadingDirection, QorTagRotationTest,
                         ::testing::Values(TagRotationCase{"Upright", 0, 0, 0},
                                           TagRotationCase{"AtNinetyKept", 90, 0, 90},
                                           TagRotationCase{"JustPastNinetyTurned", 100, 0, -80},
                                           TagRotationCase{"UpsideDownTurned", 180, 0, 0},
                                           TagRotationCase{"AtTwoSeventyTurned", 270, 0, 90},
                                           TagRotationCase{"PastTwoSeventyKept", 280, 0, 280},
                                           TagRotationCase{"ViewedFromBehindTurned", 0, 180, -180},
                                           TagRotationCase{"ViewedQuarterTurnKept", 0, 90, 0},
                                           TagRotationCase{"SeenPastAFullTurnTurned", 300, 180,
                                                           120},
                                           TagRotationCase{"SeenPastAFullTurnKept", 200, 180, 200},
                                           TagRotationCase{"ViewedBackwardsTurned", 0, -180, -180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorTagRotationRuleTest, TheAddedRotationComesOnTopOfTheTurn)
{
  // 100° is past 90° and turns to −80°; the added 10° brings it to −70°.
  EXPECT_NEAR(qorTagRotation(100 * kDegree, 0, 10 * kDegree), -70 * kDegree, 1e-12);
}

// ------------------------------------------------- through the commands

class QorUiCmdTagRotationTest : public QorUiCmdTagTest,
                                public ::testing::WithParamInterface<TagRotationCase> {};

TEST_P(QorUiCmdTagRotationTest, TheCommandLineTagFollowsTheRule)
{
  const TagRotationCase& c = GetParam();
  addDoor(c.element);
  // ALL picks every object, the next empty answer ends the selection, and the last one accepts the
  // defaults at the keyword prompt.
  run("-QorDoorLabelAdd", {"ALL", "", ""});
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  // Compared by direction, because the drawing may hand −80° back as 280°.
  EXPECT_TRUE(sameAngle(tag->rotation(), c.expected * kDegree));
}

// The view angle stays 0 in these cases, as the test body does not read it; the command line form
// asks for none.
INSTANTIATE_TEST_SUITE_P(DoorAt, QorUiCmdTagRotationTest,
                         ::testing::Values(TagRotationCase{"HundredDegrees", 100, 0, -80},
                                           TagRotationCase{"NinetyDegrees", 90, 0, 90},
                                           TagRotationCase{"TwoSeventyDegrees", 270, 0, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCmdTagTest, TheDcCommandTurnsByTheViewAngleWhereTheCommandLineDoesNot)
{
  const KyDbObjectId door = addDoor(0);
  // The Dc command asks in another order: the view angle, the definition name, then the selection
  // with the empty answer that ends it.
  run("QorDcDoorLabelAdd", {"180", "", "ALL", ""});
  {
    // The block closes the tag before the next command works on the drawing.
    auto tag = onlyTag();
    ASSERT_TRUE(tag);
    // 0° seen at 180° reads upside down, so the tag is turned by −180°.
    EXPECT_TRUE(sameAngle(tag->rotation(), -std::numbers::pi));
    EXPECT_EQ(taggedBy(*tag), door);
  }
  const std::vector<KyDbObjectId> first = tags();
  run("-QorDoorLabelAdd", {"ALL", "", ""});
  // Looks past the first command's tag at what the second one added: the same door at 0° keeps 0°
  // when no view angle is asked.
  for (KyDbObjectId id : tags())
    if (id != first.front()) {
      KyDbOpenGuard<QorDbMvBlockRef> plain(id, KyDbOpenMode::eForRead);
      EXPECT_TRUE(sameAngle(plain->rotation(), 0.0));
    }
}

TEST_F(QorUiCmdTagTest, AnEmptyFirstAnswerPlacesDefaultTagsMadeByTheBuilder)
{
  const KyDbObjectId door = addDoor(30, {1000, 500, 0});
  // The definition must be missing before the run, or finding it afterwards would not show that
  // the command made it.
  ASSERT_TRUE(definitionNamed("QOR_DOOR_TAG").isNull());
  run("-QorDoorLabelAdd", {"ALL", "", ""});
  const KyDbObjectId definition = definitionNamed("QOR_DOOR_TAG");
  ASSERT_FALSE(definition.isNull());
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  // The tag must point at the very definition now filed under the default name, not just at some
  // definition.
  KyDbObjectId shown;
  EXPECT_EQ(tag->definitionId(shown), Kymo::eOk);
  EXPECT_EQ(shown, definition);
  KyGeScale3d scale;
  EXPECT_EQ(tag->scale(scale), Kymo::eOk);
  EXPECT_EQ(scale.sx, 1.0);
  EXPECT_EQ(scale.sy, 1.0);
  EXPECT_EQ(scale.sz, 1.0);
  // The door stands away from the origin, so a tag left at its default place would be noticed.
  EXPECT_TRUE(tag->location().isEqualTo({1000, 500, 0}));
  EXPECT_EQ(taggedBy(*tag), door);
}

TEST_F(QorUiCmdTagTest, TheFirstDcRunTakesTheDefaultNameItIsYetToMakeWithoutComplaint)
{
  add<QorDbStair>(0);
  // The empty second answer accepts the offered name while the drawing has no definition by that
  // name yet, so a plain lookup would fail and print the message checked below.
  const std::string said = run("QorDcStairLabelAdd", {"180", "", "ALL", ""});
  EXPECT_EQ(said.find("No tag definition"), std::string::npos) << said;
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  KyDbObjectId shown;
  tag->definitionId(shown);
  EXPECT_EQ(shown, definitionNamed("QOR_STAIR_TAG"));
}

TEST_F(QorUiCmdTagTest, AnUnknownNameIsToldAndTheCurrentOneKept)
{
  addDoor();
  // Gives the command a second definition it could wrongly fall back to.
  addDefinition("Bubble");
  // The unknown name leads back to the keyword prompt, where the last empty answer places the tag
  // with the definition that was current before.
  const std::string said = run("-QorDoorLabelAdd", {"ALL", "", "Name", "NoSuchTag", ""});
  EXPECT_NE(said.find("No tag definition is named NoSuchTag."), std::string::npos) << said;
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  KyDbObjectId shown;
  tag->definitionId(shown);
  EXPECT_EQ(shown, definitionNamed("QOR_DOOR_TAG"));
}

TEST_F(QorUiCmdTagTest, AQuestionMarkListsTheDefinitionsAndNamesMatchInAnyCase)
{
  addDoor();
  addDefinition("Bubble");
  // The question mark prints the list and returns to the keyword prompt, which is why Name has to
  // be given a second time before the name itself.
  const std::string said = run("-QorDoorLabelAdd", {"ALL", "", "Name", "?", "Name", "bUBBLE", ""});
  EXPECT_NE(said.find("Tag definitions:"), std::string::npos) << said;
  EXPECT_NE(said.find("  Bubble"), std::string::npos) << said;
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  KyDbObjectId shown;
  tag->definitionId(shown);
  // bUBBLE must find the existing Bubble; a lookup that minds case would leave the door's default
  // definition in use.
  EXPECT_EQ(shown, definitionNamed("Bubble"));
}

TEST_F(QorUiCmdTagTest, AZeroScaleIsAskedAgain)
{
  addDoor();
  // The 0 is refused, so the 2 answers the repeated X prompt; Yscale then takes the 3 and the
  // empty answer ends the keywords.
  run("-QorDoorLabelAdd", {"ALL", "", "Xscale", "0", "2", "Yscale", "3", ""});
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  KyGeScale3d scale;
  tag->scale(scale);
  EXPECT_EQ(scale.sx, 2.0);
  EXPECT_EQ(scale.sy, 3.0);
  // Z was never asked for and keeps 1, so X and Y are set apart from it.
  EXPECT_EQ(scale.sz, 1.0);
  // Two prompts for X, as the 0 is asked again, and one for Y.
  EXPECT_EQ(std::count_if(mAsked.begin(), mAsked.end(),
                          [](const std::string& p) { return p.find("Scale factor") != p.npos; }),
            3);
}

TEST_F(QorUiCmdTagTest, TheRotationKeywordAddsToEveryTag)
{
  addDoor(10);
  run("-QorDoorLabelAdd", {"ALL", "", "Rotation", "45", ""});
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  // The door's 10° needs no turn, and the 45° comes on top: 55°.
  EXPECT_NEAR(tag->rotation(), 55 * kDegree, 1e-9);
}

TEST_F(QorUiCmdTagTest, ACancelledKeywordPromptMakesNoTag)
{
  addDoor();
  // The Escape character comes after the selection is done, so the command has a door in hand when
  // it is cancelled.
  run("-QorDoorLabelAdd", {"ALL", "", "\x1b"});
  EXPECT_TRUE(tags().empty());
}

TEST_F(QorUiCmdTagTest, TheDoorCommandTagsOnlyTheDoorOfADoorAndAWindow)
{
  const KyDbObjectId door = addDoor(0, {0, 0, 0});
  add<QorDbWindow>(0, {2000, 0, 0});
  // ALL takes in the window as well, so it is the command that has to leave it out.
  run("-QorDoorLabelAdd", {"ALL", "", ""});
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  EXPECT_EQ(taggedBy(*tag), door);
}

TEST_F(QorUiCmdTagTest, TheWindowCommandTagsWindowsWithTheirOwnDefinition)
{
  const KyDbObjectId window = add<QorDbWindow>(0, {2000, 0, 0});
  // The door is there to show that the window command passes over it.
  addDoor();
  run("-QorWindowLabelAdd", {"ALL", "", ""});
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  EXPECT_EQ(taggedBy(*tag), window);
  KyDbObjectId shown;
  tag->definitionId(shown);
  EXPECT_EQ(shown, definitionNamed("QOR_WINDOW_TAG"));
}

TEST_F(QorUiCmdTagTest, AnObjectAnchoredToNeitherACurveNorFreeStopsTheWholeCommand)
{
  addDoor(0, {0, 0, 0});
  const KyDbObjectId held = addDoor(0, {2000, 0, 0});
  {
    // The guard lives in its own block, so the door is closed again before the command opens it.
    KyDbOpenGuard<QorDbDoor> door(held, KyDbOpenMode::eForWrite);
    auto anchor = std::make_unique<QorDbAnchorTag>();
    // The door gets a tag's anchor that refers to the door itself, which is neither a curve anchor
    // nor a free one.
    anchor->addReference(held, 5);
    ASSERT_EQ(door->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  const std::string said = run("-QorDoorLabelAdd", {"ALL", "", ""});
  EXPECT_NE(said.find("anchored neither to a curve nor free"), std::string::npos) << said;
  // The first door is freely placed and would get a tag alone; one bad object in the selection
  // stops it too.
  EXPECT_TRUE(tags().empty());
}

TEST_F(QorUiCmdTagTest, TheDcCommandKeepsTheNameTheLastRunChoseAndThePlainFormsDoNot)
{
  addDoor();
  addDefinition("Bubble");
  // The plain form does not offer a kept name itself, yet the name chosen here is what the Dc
  // command offers next.
  run("-QorDoorLabelAdd", {"ALL", "", "Name", "Bubble", ""});
  // The Dc command's name prompt offers the kept name as its default.
  run("QorDcDoorLabelAdd", {"0", "", "ALL", ""});
  std::vector<KyDbObjectId> all = tags();
  ASSERT_EQ(all.size(), 2u);
  KyDbObjectId shown;
  // The newest tag is the last in model space. The temporary guard closes it at the end of the
  // statement.
  KyDbOpenGuard<QorDbMvBlockRef>(all.back(), KyDbOpenMode::eForRead)->definitionId(shown);
  EXPECT_EQ(shown, definitionNamed("Bubble"));
  // The same drawing and the same kept name, but the plain form starts from the door's default
  // definition again.
  run("-QorDoorLabelAdd", {"ALL", "", ""});
  all = tags();
  ASSERT_EQ(all.size(), 3u);
  KyDbOpenGuard<QorDbMvBlockRef>(all.back(), KyDbOpenMode::eForRead)->definitionId(shown);
  EXPECT_EQ(shown, definitionNamed("QOR_DOOR_TAG"));
}

TEST_F(QorUiCmdTagTest, ANewerDrawingIsRefused)
{
  addDoor();
  // Marked after the door is in place, so the drawing holds something the command could have
  // tagged.
  markNewer();
  const std::string said = run("-QorDoorLabelAdd", {"ALL", "", ""});
  EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  EXPECT_TRUE(tags().empty());
}

TEST_F(QorUiCmdTagTest, ATagFollowsItsDoorWhenTheDoorMoves)
{
  const KyDbObjectId door = addDoor(0, {1000, 0, 0});
  run("-QorDoorLabelAdd", {"ALL", "", ""});
  {
    // The block closes the door, which ends its change, before the tag is read.
    KyDbOpenGuard<QorDbDoor> moved(door, KyDbOpenMode::eForWrite);
    ASSERT_EQ(moved->transformBy(KyGeMatrix3d::translation({500, 2000, 0})), Kymo::eOk);
  }
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  // The door's move is added to its place: 1000 + 500 and 0 + 2000.
  EXPECT_TRUE(tag->location().isEqualTo({1500, 2000, 0}))
      << tag->location().x << "," << tag->location().y;
}

TEST_F(QorUiCmdTagTest, OneUndoTakesAWholeCommandBack)
{
  addDoor(0, {0, 0, 0});
  // The second door is past 90°, so the undo also covers a tag that was turned.
  addDoor(100, {2000, 0, 0});
  const std::string file = (std::filesystem::temp_directory_path() / "tag-undo.dxf").string();
  // Writes the whole drawing as text, so that anything left behind by the undo shows as a
  // difference. The handle seed is taken out and does not count.
  const auto dxf = [&] {
    EXPECT_EQ(mDrawing->dxfOut(file), Kymo::eOk);
    std::ifstream in(file);
    return qorDxfWithoutHandleSeed(std::string(std::istreambuf_iterator<char>(in), {}));
  };
  // The first command of a drawing sets it up for the regional edition.
  run("-QorDoorLabelAdd", {"\x1b"});
  // Taken after the cancelled run; otherwise the setup done by the first command would be part of
  // the comparison.
  const std::string before = dxf();
  // The group makes one undo step of everything the command does, so a single undo() has to remove
  // both tags.
  mDrawing->undoController()->beginGroup();
  run("-QorDoorLabelAdd", {"ALL", "", ""});
  mDrawing->undoController()->endGroup();
  ASSERT_EQ(tags().size(), 2u);
  ASSERT_EQ(mDrawing->undoController()->undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
  std::filesystem::remove(file);
}

// ------------------------------------------------- the dialog

TEST_F(QorUiCmdTagTest, TheDialogsValuesMakeTheTags)
{
  addDoor(20);
  // Scripted before the command runs, because the dialog opens inside run(). Boxes left alone keep
  // their defaults, which is why Y is still 1 below.
  KyWinScript()
      .dialog(QorUiDlgTagCreate::kTemplate)
      .set(QorUiDlgTagCreate::kXScaleBox, "2")
      .set(QorUiDlgTagCreate::kRotationBox, "15")
      .click(IDOK);
  // The answers cover the selection only; the dialog takes the place of the keyword prompt.
  run("QorDoorLabelAdd", {"ALL", ""});
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  KyGeScale3d scale;
  tag->scale(scale);
  EXPECT_EQ(scale.sx, 2.0);
  EXPECT_EQ(scale.sy, 1.0);
  // The 15° from the dialog is added to the door's 20°.
  EXPECT_NEAR(tag->rotation(), 35 * kDegree, 1e-9);
}

TEST_F(QorUiCmdTagTest, ACancelledDialogMakesNoTag)
{
  addDoor();
  KyWinScript().dialog(QorUiDlgTagCreate::kTemplate).click(IDCANCEL);
  run("QorDoorLabelAdd", {"ALL", ""});
  EXPECT_TRUE(tags().empty());
}

TEST_F(QorUiCmdTagTest, AZeroScaleInTheDialogKeepsItOpen)
{
  addDoor();
  // The first OK meets a scale of 0 and must leave the dialog open, so that the second set and
  // click still find it; the tag then gets 4.
  KyWinScript()
      .dialog(QorUiDlgTagCreate::kTemplate)
      .set(QorUiDlgTagCreate::kYScaleBox, "0")
      .click(IDOK)
      .set(QorUiDlgTagCreate::kYScaleBox, "4")
      .click(IDOK);
  run("QorDoorLabelAdd", {"ALL", ""});
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  KyGeScale3d scale;
  tag->scale(scale);
  EXPECT_EQ(scale.sy, 4.0);
}

struct CommonRotationCase {
  const char* name;
  double second; // radians
  // True when the dialog must report that the rotations differ.
  bool mixed;
};

class QorUiDlgTagCreateRotationTest : public QorUiCmdTagTest,
                                      public ::testing::WithParamInterface<CommonRotationCase> {};

TEST_P(QorUiDlgTagCreateRotationTest, RotationsCloserThanTheToleranceAreOne)
{
  const CommonRotationCase& c = GetParam();
  // The case is in radians and add() takes degrees, hence the division. The braces evaluate from
  // left to right, so the door at 0° is first in the selection.
  const KyDbObjectIdArray selection{addDoor(0), add<QorDbDoor>(c.second / kDegree)};
  // Cancelled at once; it is run for the setup that a drawing's first command does, since the
  // dialog is built directly here.
  run("-QorDoorLabelAdd", {"\x1b"});
  QorUiDlgTagCreate dialog("QOR_DOOR_TAG", selection);
  // Starts as the opposite of the expected answer, so the check fails if objectRotation() leaves
  // it unset.
  bool mixed = !c.mixed;
  // The first door's 0° is expected even when the rotations are mixed, as with the quarter turn.
  EXPECT_NEAR(dialog.objectRotation(mixed), 0.0, 1e-8);
  EXPECT_EQ(mixed, c.mixed);
}

// The tolerance lies between the first two cases: 1e-9 counts as the same rotation, 2e-8 does not.
INSTANTIATE_TEST_SUITE_P(SecondDoor, QorUiDlgTagCreateRotationTest,
                         ::testing::Values(CommonRotationCase{"ABillionthApart", 1e-9, false},
                                           CommonRotationCase{"JustPastTheTolerance", 2e-8, true},
                                           CommonRotationCase{"AQuarterTurnApart",
                                                              std::numbers::pi / 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(QorUiCmdTagTest, OnlyPlacedElementsPassTheAnchorCheck)
{
  QorUiCmdDoorTag group;
  const KyDbObjectId free = addDoor(0, {0, 0, 0});
  const KyDbObjectId erased = addDoor(0, {2000, 0, 0});
  // The id stays in use after the erase, like an object picked and then deleted.
  KyDbOpenGuard<KyDbEntity>(erased, KyDbOpenMode::eForWrite)->erase();
  // Both failing lists begin with the good door, so one unfit id must be enough to refuse the
  // whole list.
  const struct {
    const char* name;
    KyDbObjectIdArray ids;
    bool passes;
  } cases[] = {
      {"a freely placed door", {free}, true},
      {"a door erased since it was picked", {free, erased}, false},
      {"an object that is no placed element",
       {free, kyDocManagerPtr()->curDocument()->database()->layerTableId()},
       false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(group.checkAnchors(c.ids), c.passes) << c.name;
}
