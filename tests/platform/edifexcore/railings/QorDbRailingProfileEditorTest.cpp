// QorDbRailingProfileEditorTest.cpp - the in-place edit of a railing
// component's profile: saved, the component's section takes the edited
// shape's area (scaled to the component's size where it sizes to it);
// discarded, it keeps its own; UNDO restores it; what can't be edited is
// refused with the drawing unchanged; the editor's record files and refuses
// damaged values.
#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyEdTestInput.h"
#include "QorDbProfileDef.h"
#include "QorDbProfileDefEditor.h"
#include "QorDbRailing.h"
#include "QorDbRailingProfileEditor.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeRing.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorRailingDisplay.h"
#include "QorRailingProfEditorCmdHandler.h"
#include "QorSpaces.h"

namespace {

// Builds a profile of one ring from its corner points; callers list each corner once and don't
// repeat the first. The check is EXPECT rather than ASSERT because ASSERT returns without a value,
// which GoogleTest allows only in void functions.
std::unique_ptr<QorGeProfile> railingEditShape(const std::vector<KyGePoint2d>& outline)
{
  auto shape = std::make_unique<QorGeProfile>();
  EXPECT_EQ(shape->addRing(std::make_unique<QorGeRing>(outline)), Kymo::eOk);
  return shape;
}

// Fixture with one style, "Edited", and one railing that draws with it. The tests begin an edit on
// the railing, change the edit profile through reshape(), end the edit, and then read the outcome
// from the style, since that is where the component's profile is kept.
class QorRailingProfileEditTest : public QorEdifexTestDrawing {
protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so the tests can take styleId and
  // railingId as set.
  void SetUp() override
  {
    QorEdifexTestDrawing::SetUp();
    QorDictRailingStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    // The style goes in before the railing exists, because setStyleId() below needs the id that
    // setAt() hands back.
    ASSERT_EQ(styles.setAt("Edited", styles.createRecord(), &styleId), Kymo::eOk);
    auto railing = std::make_unique<QorDbRailing>();
    ASSERT_EQ(railing->setPathPoints({{0, 0}, {3000, 0}}), Kymo::eOk);
    ASSERT_EQ(railing->setStyleId(styleId), Kymo::eOk);
    ASSERT_EQ(qorAppendToModelSpace(std::move(railing), railingId, &mDb), Kymo::eOk);
  }
  /// The section the style's component now draws with.
  double sectionArea(int component)
  {
    // Reads the style afresh on each call, so a test can compare the area before and after an
    // edit. The component number indexes the look's sections directly, for rails and posts alike.
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
    EXPECT_EQ(style.status(), Kymo::eOk);
    return QorRailingLook::of(style.get()).sections[std::size_t(component)].area();
  }
  /// Gives the edit profile of the editor a new shape, as grips would.
  void reshape(KyDbObjectId editorId, std::unique_ptr<QorGeProfile> shape)
  {
    // Goes from the editor to its first component and from there to the profile being edited. An
    // ASSERT that fails here ends this helper but not the test that called it, so a later area
    // check may then fail as well.
    KyDbObjectId profileId;
    {
      // The id alone leaves this block; the editor is closed again before the profile is opened
      // for writing.
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      ASSERT_EQ(editor.status(), Kymo::eOk);
      profileId = editor->editor()->componentAt(0)->objectId();
    }
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profileId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(profile.status(), Kymo::eOk);
    // The shape stays owned by this function's argument and is freed on return.
    ASSERT_EQ(profile->setProfile(shape.get()), Kymo::eOk);
  }
  /// Where the component's first piece stands: a rail's start, the first
  /// post's or baluster's foot.
  KyGePoint3d firstPiece(int component)
  {
    KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
    KyGePoint3d point;
    // Rails come first in the component numbering, so any number below the main post is a rail. Of
    // the rest, the baluster has points of its own, and other numbers get the first post's point.
    if (component < kQorRailingMainPost)
      point = railing->railRun(component).front();
    else if (component == kQorRailingBaluster)
      EXPECT_EQ(railing->getBalusterPoint(0, point), Kymo::eOk);
    else
      EXPECT_EQ(railing->getPostPoint(0, point), Kymo::eOk);
    return point;
  }
  const QorRailingPath* styleComponent(const QorDbRailingStyle& style, int component)
  {
    // Rails and posts are stored separately and each is counted from zero, so the main post is
    // post component 0. The pointer belongs to the style and must not be used after the style is
    // closed.
    return component < kQorRailingMainPost ? style.railComponent(component)
                                           : style.postComponent(component - kQorRailingMainPost);
  }
  bool hasDefinition(const char* name)
  {
    // The answer is false both when the name is missing and when the dictionary itself isn't
    // valid, so a test that expects no definition also passes in a drawing without the dictionary.
    QorDictProfileDef definitions(&mDb);
    return definitions.isValid(true) && definitions.has(name);
  }
  /// Runs the handler in the mode on the railing's running edit.
  bool endByHandler(int mode, QorUiRailingProfEditorCmdHandler& handler)
  {
    // Object and mode must be set before run(). The handler comes from the caller so that the test
    // can still read endStatus, editorStyleId or savedAsId afterwards.
    handler.editedObject = railingId;
    handler.mode = mode;
    return handler.run();
  }
  /// Puts the style's component on a profile definition, sized to 50 x 50.
  void sizeToDimensions(int component)
  {
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    // A copy of the post is changed and then put back in place of the old one. No dimension is set
    // here: the 50 x 50 is what the copied post already has.
    auto post = std::make_unique<QorRailingPost>(*style->postComponent(component - 3));
    ASSERT_EQ(post->setProfile(QorRailingPost::kPostProfileDefinition,
                               QorDictProfileDef::standardProfileDefId(&mDb)),
              Kymo::eOk);
    // Width and depth are separate bits; with both set, the shape is scaled in each direction on
    // its own and may change its proportions.
    ASSERT_EQ(post->setSizingMode(QorRailingPath::kSizedWidth | QorRailingPath::kSizedDepth),
              Kymo::eOk);
    ASSERT_EQ(style->setPostComponent(component - 3, std::move(post)), Kymo::eOk);
  }

  // Both are set in SetUp(). The railing draws with this style, so an edit begun on railingId
  // shows in what sectionArea() reads through styleId.
  KyDbObjectId styleId, railingId;
};

// One component, the shape drawn during the edit, and the areas expected. With sized false, the
// saved area is that of the shape as drawn: the triangle 40 wide and 40 high gives 40 * 40 / 2 =
// 800.
struct RailingProfileEditCase {
  const char* name;
  int component;
  // When true, the shape is stretched to the 50 x 50 box. The triangle 7 by 3 has area 10.5, half
  // of its 21 box, so it fills half of 2500, which is 1250.
  bool sized;
  std::vector<KyGePoint2d> edited;
  double areaBefore, areaSaved;
};

// Built-in components are 50 x 50 as drawn; a sized one keeps its 50 x 50 box.
const RailingProfileEditCase kRailingProfileEditCases[] = {
    {"GuardrailTakesTheEditedSquare",
     kQorRailingGuardrail,
     false,
     {{0, 0}, {60, 0}, {60, 60}, {0, 60}},
     2500,
     3600},
    {"PostTakesTheEditedRectangle",
     kQorRailingMainPost,
     false,
     {{0, 0}, {100, 0}, {100, 20}, {0, 20}},
     2500,
     2000},
    {"BalusterTakesTheEditedTriangle",
     kQorRailingBaluster,
     false,
     {{0, 0}, {40, 0}, {20, 40}},
     2500,
     800},
    {"ASizedPostKeepsItsBoxAndTakesTheShape",
     kQorRailingMainPost,
     true,
     {{0, 0}, {7, 0}, {0, 3}},
     2500,
     1250},
};

// The parameter is added in a derived class so that the plain TEST_F tests can go on using the
// base fixture without one.
class QorRailingProfileEditCaseTest : public QorRailingProfileEditTest,
                                      public ::testing::WithParamInterface<RailingProfileEditCase> {
};

TEST_P(QorRailingProfileEditCaseTest, ASavedEditChangesTheSectionADiscardedOneLeavesIt)
{
  const RailingProfileEditCase& c = GetParam();
  if (c.sized)
    sizeToDimensions(c.component);
  // The discard must run first: it leaves the area at areaBefore, which the second pass expects
  // again at its start. A save in the first pass would break that check.
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "discarded");
    KyDbObjectId editorId;
    ASSERT_EQ(qorBeginRailingProfileEdit(railingId, c.component, editorId), Kymo::eOk);
    {
      // Opened as the railing's own editor class, so the status check also shows that the edit
      // made an editor of that kind. The block closes it before the edit is changed and ended.
      KyDbOpenGuard<QorDbRailingProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
      ASSERT_EQ(editor.status(), Kymo::eOk);
      EXPECT_EQ(editor->componentIndex(), c.component);
      // The editor holds the component twice, as an index and as a bit, and the two must name the
      // same one.
      EXPECT_EQ(editor->componentKind(), qorRailingComponentBit(c.component));
      EXPECT_EQ(editor->railingStyleId(), styleId);
      EXPECT_TRUE(editor->editPoint().isEqualTo(firstPiece(c.component)))
          << "the edit lies at the component's first piece";
    }
    // Starting may already move the component from its built-in shape to a definition made for the
    // edit, so this checks that the new definition draws the same area.
    EXPECT_NEAR(sectionArea(c.component), c.areaBefore, 1e-6) << "starting changes nothing seen";
    reshape(editorId, railingEditShape(c.edited));
    EXPECT_EQ(qorEndInplaceEdits(&mDb, save), Kymo::eOk);
    EXPECT_NEAR(sectionArea(c.component), save ? c.areaSaved : c.areaBefore, 1e-6);
  }
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Components, QorRailingProfileEditCaseTest,
                         ::testing::ValuesIn(kRailingProfileEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the component has before the edit and must have again after a discard, and whether the edit
// has to make a definition to work on.
struct RailingDiscardCase {
  const char* name;
  int component;
  int kind;         ///< the component's profile kind before the edit, in its own numbering
  bool sized;       ///< on the standard definition, sized to its dimensions
  const char* made; ///< the definition the edit makes; null when it makes none
};

const RailingDiscardCase kRailingDiscardCases[] = {
    {"ARectangularGuardrail", kQorRailingGuardrail, QorRailingPath::kRectangular, false,
     "Railing guardrail"},
    {"ARoundBaluster", kQorRailingBaluster, QorRailingPost::kPostRound, false, "Railing baluster"},
    {"APostOnADefinitionKeepsIt", kQorRailingMainPost, QorRailingPost::kPostProfileDefinition, true,
     nullptr},
};

class QorRailingDiscardTest : public QorRailingProfileEditTest,
                              public ::testing::WithParamInterface<RailingDiscardCase> {};

TEST_P(QorRailingDiscardTest, ADiscardGivesTheComponentItsOwnProfileBack)
{
  const RailingDiscardCase& c = GetParam();
  // The setup comes before the values are noted below, so what counts as the component's own
  // profile already includes it.
  if (c.sized)
    sizeToDimensions(c.component);
  // The component is tested as well as the kind: kinds are plain numbers in two numberings, and a
  // rail's kind could equal the number of kPostRound.
  if (c.component >= kQorRailingMainPost && c.kind == QorRailingPost::kPostRound) {
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(qorSetRailingComponentProfile(*style, c.component, c.kind, {}, 1), Kymo::eOk);
  }
  // Kept by value: a post's kinds are its own, and a copy as a rail would
  // read them as a rail's.
  int kindBefore = 0, sizingBefore = 0;
  KyDbObjectId idBefore;
  {
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
    const QorRailingPath* before = styleComponent(*style, c.component);
    kindBefore = before->profileKind();
    idBefore = before->profileId();
    sizingBefore = before->sizingMode();
  }
  KyDbObjectId editorId;
  ASSERT_EQ(qorBeginRailingProfileEdit(railingId, c.component, editorId), Kymo::eOk);
  if (c.made) {
    EXPECT_TRUE(hasDefinition(c.made));
  }
  // A 90 x 10 shape, unlike what the component had, so that the discard has a real change to throw
  // away.
  reshape(editorId, railingEditShape({{0, 0}, {90, 0}, {90, 10}, {0, 10}}));
  EXPECT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
  KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
  const QorRailingPath* after = styleComponent(*style, c.component);
  EXPECT_EQ(after->profileKind(), kindBefore);
  // Comparing with kindBefore alone would also pass if the setup had not taken effect; this ties
  // the result to the kind the case names.
  EXPECT_EQ(after->profileKind(), c.kind);
  EXPECT_EQ(after->profileId(), idBefore);
  EXPECT_EQ(after->sizingMode(), sizingBefore);
  if (c.made) {
    EXPECT_FALSE(hasDefinition(c.made)) << "the definition made for the edit goes";
  }
  // The component may have shared this definition with others, so a discard may remove only what
  // the edit itself made. The check runs for all the cases, not just the one that uses the
  // definition.
  EXPECT_TRUE(KyDbOpenGuard<QorDbProfileDef>(QorDictProfileDef::standardProfileDefId(&mDb),
                                             KyDbOpenMode::eForRead))
      << "a definition the component had stays";
}

INSTANTIATE_TEST_SUITE_P(Components, QorRailingDiscardTest,
                         ::testing::ValuesIn(kRailingDiscardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A discard puts the former profile back only while the component still uses the definition made
// for the edit. Here the rail is made round in between, so its new profile must stay although the
// made definition goes.
TEST_F(QorRailingProfileEditTest, AComponentGivenAnotherShapeDuringTheEditKeepsIt)
{
  KyDbObjectId editorId;
  ASSERT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingGuardrail, editorId), Kymo::eOk);
  {
    // The block closes the style again before the edit ends, because ending it has to work on the
    // same style.
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(
        qorSetRailingComponentProfile(*style, kQorRailingGuardrail, QorRailingPath::kRound, {}, 0),
        Kymo::eOk);
  }
  EXPECT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
  KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->railComponent(kQorRailingGuardrail)->profileKind(), QorRailingPath::kRound)
      << "the user's choice is not undone by the discard";
  EXPECT_EQ(style->railComponent(kQorRailingGuardrail)->sizingMode(), 0);
  EXPECT_FALSE(hasDefinition("Railing guardrail")) << "nothing draws with it any more";
}

TEST_F(QorRailingProfileEditTest, AStartThatFailsLeavesNoDefinitionBehind)
{
  KyDbObjectId first, second;
  ASSERT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingGuardrail, first), Kymo::eOk);
  // The railing is being edited already: the post's edit can't begin.
  EXPECT_NE(qorBeginRailingProfileEdit(railingId, kQorRailingMainPost, second), Kymo::eOk);
  // A start that fails must leave the caller's id null, so that it can't be taken for a running
  // editor.
  EXPECT_TRUE(second.isNull());
  // Neither the definition nor its working copy may remain under its name, or a later edit of the
  // post would find the name taken.
  EXPECT_FALSE(hasDefinition("Railing main post"));
  EXPECT_FALSE(hasDefinition("Railing main post (edit copy)"));
  {
    // The post must also be back on its built-in rectangle with both sizing bits, not pointing at
    // a definition that is gone.
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
    const QorRailingPath* post = styleComponent(*style, kQorRailingMainPost);
    EXPECT_EQ(post->profileKind(), QorRailingPost::kPostRectangular);
    EXPECT_EQ(post->sizingMode(), QorRailingPath::kSizedWidth | QorRailingPath::kSizedDepth);
  }
  // The refused second start must not harm the first edit, which still ends normally.
  EXPECT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
}

TEST_F(QorRailingProfileEditTest, TheShownProfileLiesAtTheDefinitionsInsertionPoint)
{
  // A 40 x 20 definition with its insertion point at (10, 5) of its box.
  auto definition = std::make_unique<QorDbProfileDef>();
  definition->setDatabaseDefaults(&mDb);
  // The last argument is the insertion point, which becomes the origin of the shown profile.
  ASSERT_EQ(definition->setProfile(*railingEditShape({{0, 0}, {40, 0}, {40, 20}, {0, 20}}), false,
                                   {10, 5}),
            Kymo::eOk);
  QorDictProfileDef definitions(&mDb);
  ASSERT_TRUE(definitions.isValid());
  KyDbObjectId definitionId;
  ASSERT_EQ(definitions.setAt("Offset", std::move(definition), &definitionId), Kymo::eOk);
  {
    // Sizing mode 0 keeps the definition at its own 40 x 20, so the extents below are moved but
    // not scaled.
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(qorSetRailingComponentProfile(*style, kQorRailingMainPost,
                                            QorRailingPost::kPostProfileDefinition, definitionId,
                                            0),
              Kymo::eOk);
  }
  KyDbObjectId editorId;
  ASSERT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingMainPost, editorId), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
    ASSERT_EQ(editor.status(), Kymo::eOk);
    // The cast gives null for a component of another class, so it is checked before use. Position
    // 0 is the same component that reshape() edits.
    const auto* component = QorProfileDefEditorComponent::cast(editor->editor()->componentAt(0));
    ASSERT_NE(component, nullptr);
    ASSERT_NE(component->shownProfile(), nullptr);
    KyGePoint2d upperLeft, lowerRight;
    component->shownProfile()->getExtents(upperLeft, lowerRight);
    // The extents come as left and top, then right and bottom. With (10, 5) moved to the origin,
    // left is 0 - 10 = -10, top 20 - 5 = 15, right 40 - 10 = 30 and bottom 0 - 5 = -5.
    EXPECT_TRUE(upperLeft.isEqualTo({-10, 15})) << upperLeft.x << "," << upperLeft.y;
    EXPECT_TRUE(lowerRight.isEqualTo({30, -5})) << lowerRight.x << "," << lowerRight.y;
  }
  EXPECT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
}

// The answers are given to the name prompt in turn. In the last case "Railing guardrail" is taken
// by the running edit's own definition, so the prompt comes again and "Fresh" is used.
struct RailingSaveAsCase {
  const char* name;
  std::deque<std::string> answers;
  const char* saved; ///< the name the edited shape is saved under
};

// The edit made "Railing guardrail" of the built-in square; Enter takes the
// first free number after it.
const RailingSaveAsCase kRailingSaveAsCases[] = {
    {"ANameTyped", {"Guard 60"}, "Guard 60"},
    {"EnterTakesTheFreeNumberedName", {""}, "Railing guardrail 2"},
    {"ATakenNameIsAskedAgain", {"Railing guardrail", "Fresh"}, "Fresh"},
};

class QorRailingSaveAsTest : public QorRailingProfileEditTest,
                             public ::testing::WithParamInterface<RailingSaveAsCase> {};

TEST_P(QorRailingSaveAsTest, TheComponentDrawsWithTheShapeSavedUnderTheNewName)
{
  const RailingSaveAsCase& c = GetParam();
  KyDbObjectId editorId;
  ASSERT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingGuardrail, editorId), Kymo::eOk);
  reshape(editorId, railingEditShape({{0, 0}, {60, 0}, {60, 60}, {0, 60}}));
  QorUiRailingProfEditorCmdHandler handler;
  {
    // The prepared input has to exist while the handler runs, since that is when the name is asked
    // for.
    KyEdTestInput input(c.answers);
    // The style is the railing's own and still in use: the after-hook says so.
    EXPECT_FALSE(endByHandler(QorUiRailingProfEditorCmdHandler::kSaveAs, handler));
    // No answer may be left over: the case with the taken name must ask twice, the others once.
    EXPECT_EQ(input.left(), 0u);
  }
  // run() gives false here although the save succeeded, so success has to be read from endStatus.
  EXPECT_EQ(handler.endStatus, Kymo::eOk);
  EXPECT_FALSE(qorHasInplaceEdits(&mDb));
  QorDictProfileDef definitions(&mDb);
  ASSERT_TRUE(definitions.isValid(true));
  KyDbObjectId saved;
  ASSERT_EQ(definitions.getAt(c.saved, saved), Kymo::eOk);
  // The handler's id, the dictionary's entry and the component's profile must all be the same
  // definition.
  EXPECT_EQ(handler.savedAsId(), saved);
  {
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
    EXPECT_EQ(style->railComponent(kQorRailingGuardrail)->profileId(), saved);
    EXPECT_EQ(style->railComponent(kQorRailingGuardrail)->sizingMode(), 0);
  }
  // The edited square is 60 x 60, which gives 3600 with sizing mode 0.
  EXPECT_NEAR(sectionArea(kQorRailingGuardrail), 3600, 1e-6);
  EXPECT_FALSE(hasDefinition("Railing guardrail")) << "the built-in's definition serves nothing";
}

INSTANTIATE_TEST_SUITE_P(Names, QorRailingSaveAsTest, ::testing::ValuesIn(kRailingSaveAsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorRailingProfileEditTest, ASaveAsCancelledAtTheNameLeavesTheEditRunning)
{
  KyDbObjectId editorId;
  ASSERT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingGuardrail, editorId), Kymo::eOk);
  reshape(editorId, railingEditShape({{0, 0}, {60, 0}, {60, 60}, {0, 60}}));
  QorUiRailingProfEditorCmdHandler handler;
  {
    // With no answers prepared, the prompt for the name ends as a cancel.
    KyEdTestInput cancelled({});
    EXPECT_FALSE(endByHandler(QorUiRailingProfEditorCmdHandler::kSaveAs, handler));
  }
  // False from run() doesn't tell a cancel from a save whose style stays in use, so the running
  // edit and the null id are checked instead.
  EXPECT_TRUE(qorHasInplaceEdits(&mDb));
  EXPECT_TRUE(handler.savedAsId().isNull());
  EXPECT_FALSE(hasDefinition("Railing guardrail 2"));
  EXPECT_NEAR(sectionArea(kQorRailingGuardrail), 2500, 1e-6);
  // The reshaped square was kept through the cancel, so an ordinary save still takes the area from
  // 2500 to 3600.
  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  EXPECT_NEAR(sectionArea(kQorRailingGuardrail), 3600, 1e-6) << "the edit saves later as it was";
}

// The mode should make no difference: whether the style goes depends on its use alone, after a
// save as after a discard.
struct RailingStylePurgeCase {
  const char* name;
  bool restyled; ///< the railing moved to another style during the edit
  int mode;
};

const RailingStylePurgeCase kRailingStylePurgeCases[] = {
    {"AStyleStillInUseStaysOnSave", false, QorUiInplaceEditorCommandHandler::kSave},
    {"AStyleStillInUseStaysOnDiscard", false, QorUiInplaceEditorCommandHandler::kDiscard},
    {"AStyleNothingUsesGoesOnSave", true, QorUiInplaceEditorCommandHandler::kSave},
    {"AStyleNothingUsesGoesOnDiscard", true, QorUiInplaceEditorCommandHandler::kDiscard},
};

class QorRailingStylePurgeTest : public QorRailingProfileEditTest,
                                 public ::testing::WithParamInterface<RailingStylePurgeCase> {};

TEST_P(QorRailingStylePurgeTest, TheEditorsStyleGoesOnceNothingRefersToIt)
{
  const RailingStylePurgeCase& c = GetParam();
  KyDbObjectId editorId;
  ASSERT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingGuardrail, editorId), Kymo::eOk);
  // The railing is moved after the edit has begun, so the editor still holds "Edited" while the
  // railing draws with "Other". Nothing else uses "Edited", so it is then free to go.
  if (c.restyled) {
    QorDictRailingStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId other;
    ASSERT_EQ(styles.setAt("Other", styles.createRecord(), &other), Kymo::eOk);
    KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->setStyleId(other), Kymo::eOk);
  }
  QorUiRailingProfEditorCmdHandler handler;
  EXPECT_EQ(endByHandler(c.mode, handler), c.restyled) << "the after-hook tells whether it went";
  // The handler reports the style the edit began on, not the one the railing has by now.
  EXPECT_EQ(handler.editorStyleId, styleId);
  EXPECT_FALSE(qorHasInplaceEdits(&mDb));
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid(true));
  EXPECT_EQ(styles.has("Edited"), !c.restyled);
}

INSTANTIATE_TEST_SUITE_P(Ends, QorRailingStylePurgeTest,
                         ::testing::ValuesIn(kRailingStylePurgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorRailingProfileEditTest, AnEndWithoutARunningEditChangesNothing)
{
  // No input is prepared for the save-as mode either: without a running edit it must stop before
  // asking for a name.
  for (int mode :
       {QorUiInplaceEditorCommandHandler::kSave, QorUiInplaceEditorCommandHandler::kDiscard,
        QorUiRailingProfEditorCmdHandler::kSaveAs}) {
    SCOPED_TRACE(mode);
    QorUiRailingProfEditorCmdHandler handler;
    EXPECT_FALSE(endByHandler(mode, handler));
    EXPECT_TRUE(handler.editorStyleId.isNull());
  }
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid(true));
  EXPECT_TRUE(styles.has("Edited"));
  EXPECT_NEAR(sectionArea(kQorRailingGuardrail), 2500, 1e-6);
}

TEST_F(QorRailingProfileEditTest, UndoRestoresTheSectionASaveChanged)
{
  KyDbObjectId editorId;
  ASSERT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingGuardrail, editorId), Kymo::eOk);
  reshape(editorId, railingEditShape({{0, 0}, {80, 0}, {80, 30}, {0, 30}}));
  KyDbUndoController* undo = mDb.undoController();
  // The group opens after the start and the reshape, so the single undo() below takes back the
  // save and not the steps before it.
  undo->beginGroup();
  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  undo->endGroup();
  // 80 * 30 = 2400, close to the built-in 2500 but far outside the tolerance, so the undo shows
  // clearly.
  EXPECT_NEAR(sectionArea(kQorRailingGuardrail), 2400, 1e-6);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_NEAR(sectionArea(kQorRailingGuardrail), 2500, 1e-6);
}

// Both styles name their guardrail's definition alike, so the second has to take the next free
// number instead of sharing or replacing the first.
TEST_F(QorRailingProfileEditTest, ASecondStylesComponentGetsANumberedDefinition)
{
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId otherStyle, otherRailing;
  ASSERT_EQ(styles.setAt("Other", styles.createRecord(), &otherStyle), Kymo::eOk);
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setStyleId(otherStyle), Kymo::eOk);
  ASSERT_EQ(qorAppendToModelSpace(std::move(railing), otherRailing, &mDb), Kymo::eOk);
  // Each edit is ended before the next begins. The first save leaves "Railing guardrail" in the
  // dictionary, and that makes the second edit choose "Railing guardrail 2".
  for (KyDbObjectId id : {railingId, otherRailing}) {
    KyDbObjectId editorId;
    ASSERT_EQ(qorBeginRailingProfileEdit(id, kQorRailingGuardrail, editorId), Kymo::eOk);
    // Saved: a discard would take the definition made for the edit away.
    EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  }
  QorDictProfileDef definitions(&mDb);
  ASSERT_TRUE(definitions.isValid(true));
  KyDbObjectId first, second;
  EXPECT_EQ(definitions.getAt("Railing guardrail", first), Kymo::eOk);
  EXPECT_EQ(definitions.getAt("Railing guardrail 2", second), Kymo::eOk);
  KyDbOpenGuard<QorDbRailingStyle> style(otherStyle, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->railComponent(kQorRailingGuardrail)->profileId(), second);
}

TEST_F(QorRailingProfileEditTest, WhatCantBeEditedIsRefusedAndNothingBegins)
{
  // All the refused starts share this id, so the one null check after them shows that none of them
  // set it.
  KyDbObjectId editorId;
  // A number outside the components gives eInvalidInput, while a proper number for a component the
  // railing lacks gives eNotApplicable.
  EXPECT_EQ(qorBeginRailingProfileEdit(railingId, 6, editorId), Kymo::eInvalidInput);
  EXPECT_EQ(qorBeginRailingProfileEdit(railingId, -1, editorId), Kymo::eInvalidInput);
  // The railing has no bottom rail.
  EXPECT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingBottomRail, editorId),
            Kymo::eNotApplicable);
  KyDbObjectId unstyled;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<QorDbRailing>(), unstyled, &mDb), Kymo::eOk);
  EXPECT_EQ(qorBeginRailingProfileEdit(unstyled, kQorRailingGuardrail, editorId),
            Kymo::eNotApplicable);
  EXPECT_NE(qorBeginRailingProfileEdit(styleId, kQorRailingGuardrail, editorId), Kymo::eOk)
      << "a style is no railing";
  EXPECT_TRUE(editorId.isNull());
  EXPECT_FALSE(qorHasInplaceEdits(&mDb));
  KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->railComponent(0)->profileKind(), QorRailingPath::kRectangular);
}

TEST_F(QorRailingProfileEditTest, TheEditorsRecordFilesAndRefusesDamage)
{
  // This editor is never added to the drawing; its fields are set directly and filed through
  // memory.
  QorDbRailingProfileEditor editor;
  ASSERT_EQ(editor.setComponentIndex(kQorRailingBaluster), Kymo::eOk);
  ASSERT_EQ(editor.setComponentKind(QorDbRailing::kBalusterBit), Kymo::eOk);
  ASSERT_EQ(editor.setRailingStyleId(styleId), Kymo::eOk);
  // What a discard puts back must outlive a save and reopen of the drawing.
  const KyDbObjectId made = QorDictProfileDef::standardProfileDefId(&mDb);
  ASSERT_EQ(editor.setMadeDefinition(made, QorRailingPath::kRound, {}, 0), Kymo::eOk);
  // Refused values must leave the earlier ones in place: the record read back below still has the
  // baluster and styleId.
  EXPECT_EQ(editor.setComponentIndex(6), Kymo::eInvalidInput);
  EXPECT_EQ(editor.setRailingStyleId(railingId), Kymo::eNotThatKindOfClass);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(editor.dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
  // Kept as a list of items so that single values can be changed below and read in again.
  const std::vector<KyDbDxfItem> items = out.items();
  QorDbRailingProfileEditor read;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(read.componentIndex(), kQorRailingBaluster);
  EXPECT_EQ(read.componentKind(), QorDbRailing::kBalusterBit);
  EXPECT_EQ(read.railingStyleId(), styleId);
  EXPECT_EQ(read.editData().madeDefinitionId, made);
  EXPECT_EQ(read.editData().formerProfileKind, QorRailingPath::kRound);
  EXPECT_EQ(read.editData().formerSizingMode, 0);
  std::vector<KyDbDxfItem> damaged = items;
  // Code 100 marks where a class's part of the record begins. The search for code 90 starts at
  // this marker, because a part before it may use the same code.
  auto own = std::find_if(damaged.begin(), damaged.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbRailingProfileEditor";
  });
  // If the marker is missing, own is the end of the list and so is index, which the ASSERT below
  // then catches.
  auto index = std::find_if(own, damaged.end(), [](const KyDbDxfItem& i) { return i.code == 90; });
  ASSERT_NE(index, damaged.end());
  // 9 is past the last component; even 6 is refused by setComponentIndex().
  index->value = std::int64_t(9);
  KyDbDxfMemoryFiler bad(KyDb::kCopyFiler, &mDb, damaged);
  EXPECT_NE(read.dxfInFields(&bad), Kymo::eOk);
  // The editor had read a good record before, and the failed read must leave that index as it was.
  EXPECT_EQ(read.componentIndex(), kQorRailingBaluster);
  // Filed as the style files a component: a baluster's former kind in a
  // rail's numbering (0 rectangular), a sizing mode 1 meaning both; an older
  // record written so reads as meant.
  std::vector<KyDbDxfItem> older = items;
  own = std::find_if(older.begin(), older.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbRailingProfileEditor";
  });
  // Code 92 holds the former kind and 93 the former sizing mode. The 0 must come back as
  // kPostRectangular in the post's numbering, and the 1 as the width and depth bits together.
  for (const auto& [code, value] : {std::pair{92, 0}, {93, 1}}) {
    auto it = std::find_if(own, older.end(), [&](const KyDbDxfItem& i) { return i.code == code; });
    ASSERT_NE(it, older.end());
    it->value = std::int64_t(value);
  }
  KyDbDxfMemoryFiler old(KyDb::kCopyFiler, &mDb, older);
  ASSERT_EQ(read.dxfInFields(&old), Kymo::eOk) << old.errorMessage();
  EXPECT_EQ(read.editData().formerProfileKind, QorRailingPost::kPostRectangular);
  EXPECT_EQ(read.editData().formerSizingMode,
            QorRailingPath::kSizedWidth | QorRailingPath::kSizedDepth);
}

} // namespace
