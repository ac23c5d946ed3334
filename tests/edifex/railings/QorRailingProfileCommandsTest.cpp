// QorRailingProfileCommandsTest.cpp - the rectangles that railing posts,
// balusters and rails take as profiles: where each justification puts the
// insertion point, and the sizes and names that make none.
#include "QorRailingProfileCommands.h"

#include <memory>
#include <string>

#include "QorDbProfileDef.h"
#include "QorDbRailing.h"
#include "QorDbRailingProfileEditor.h"
#include "QorDbRailingStyle.h"
#include "QorDict.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeProfileGrips.h"
#include "QorInplaceEditor.h"
#include "QorRailingDialogsTest.h"
#include "QorRailingDisplay.h"
#include "QorUiWshtOpeningAddProfile.h"

namespace {

using QorRailingProfileCommandsTest = QorEdifexDocumentTest;

// A rectangle 50 across and 100 high, its box from the origin once stored.
TEST_F(QorRailingProfileCommandsTest, TheJustificationPlacesTheInsertionPoint)
{
  // `rail` picks which of the two creating functions a case calls. `insertion` is given in the
  // box's own coordinates, with the lower left corner at 0,0, so 0,100 is the upper left corner.
  struct Case {
    const char* name;
    bool rail;
    int justification;
    KyGePoint2d insertion;
  };
  // For codes 0 to 3 and 5 to 8 the rail's point is the post's turned half round the middle, (50 -
  // x, 100 - y): a post's 0 at 0,100 becomes a rail's 0 at 50,0. Codes 4 and 9 are the middle and
  // do not turn, and neither does a code outside the list such as 12.
  const Case cases[] = {
      {"a post's 0 is the upper left corner", false, 0, {0, 100}},
      {"a post's 8 the lower right", false, 8, {50, 0}},
      {"a post's 1 the middle of the top", false, 1, {25, 100}},
      {"a post's 5 the middle of the right side", false, 5, {50, 50}},
      {"a post's 2 the upper right", false, 2, {50, 100}},
      {"a post's 3 the middle of the left side", false, 3, {0, 50}},
      {"a post's 6 the lower left", false, 6, {0, 0}},
      {"a post's 7 the middle of the bottom", false, 7, {25, 0}},
      {"a rail's 0 is the lower right corner", true, 0, {50, 0}},
      {"a rail's 8 the upper left", true, 8, {0, 100}},
      {"a rail's 3 the middle of the right side", true, 3, {50, 50}},
      {"a rail's 1 the middle of the bottom", true, 1, {25, 0}},
      {"a rail's 2 the lower left", true, 2, {0, 0}},
      {"a rail's 5 the middle of the left side", true, 5, {0, 50}},
      {"a rail's 6 the upper right", true, 6, {50, 100}},
      {"a rail's 7 the middle of the top", true, 7, {25, 100}},
      {"9 is the middle", false, 9, {25, 50}},
      {"4 is the middle of a rail too", true, 4, {25, 50}},
      {"another code the rectangle's own origin, its middle", false, 12, {25, 50}},
  };
  // The definitions of all cases stay in one drawing and a taken name is refused, so each case
  // needs a name of its own: "Rectangle 1", "Rectangle 2" and so on.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "Rectangle " + std::to_string(++n);
    KyDbObjectId id;
    const bool made = c.rail ? qorCreateRailRectangleProfileDef(drawing(), 50, 100, c.justification,
                                                                name.c_str(), id)
                             : qorCreateRectangleProfileDef(drawing(), 50, 100, c.justification,
                                                            name.c_str(), id);
    // This has to stop the test rather than just record a failure, since the lines below open the
    // definition through `id`.
    ASSERT_TRUE(made);
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(definition);
    EXPECT_TRUE(definition->insertionPoint().isEqualTo(c.insertion))
        << definition->insertionPoint().x << "," << definition->insertionPoint().y;
    // The extents come back as upper left and lower right, so the height is upper minus lower. The
    // size must stay 50 by 100 whatever the justification, which moves the insertion point and
    // nothing else.
    KyGePoint2d upperLeft, lowerRight;
    definition->profile()->getExtents(upperLeft, lowerRight);
    EXPECT_NEAR(lowerRight.x - upperLeft.x, 50.0, 1e-9);
    EXPECT_NEAR(upperLeft.y - lowerRight.y, 100.0, 1e-9);
  }
}

// Two kinds of refusal are told apart: a bad size writes a message, while a taken name returns
// false silently. Both leave the caller's id null.
TEST_F(QorRailingProfileCommandsTest, AFlatSizeOrATakenNameMakesNone)
{
  struct Case {
    const char* name;
    double sizeX, sizeY;
    const char* said;
  };
  // The last height, 1e-12, is above zero and still refused, so the size is compared with a
  // tolerance and not with exactly 0.
  const Case cases[] = {{"no width across", 0.0, 100.0, "width across must be above 0"},
                        {"a negative width across", -5.0, 100.0, "width across must be above 0"},
                        {"no height", 50.0, 1e-12, "height must be above 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectId id;
    EXPECT_FALSE(qorCreateRectangleProfileDef(drawing(), c.sizeX, c.sizeY, 9, "Flat", id));
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
    EXPECT_TRUE(id.isNull());
    // The dictionary is looked up after the refusal to show that no half-made record stays behind.
    // That also lets the next case use the name "Flat" again.
    QorDictProfileDef definitions(drawing());
    ASSERT_TRUE(definitions.isValid(false));
    EXPECT_FALSE(definitions.has("Flat"));
  }
  KyDbObjectId first, second;
  ASSERT_TRUE(qorCreateRectangleProfileDef(drawing(), 50, 50, 9, "Square", first));
  // Drops whatever making the first square wrote, so that the empty output expected below speaks
  // for the refused call alone.
  mOutput.take();
  // Size and creating function both differ from the first call, so the name alone causes the
  // refusal: post and rail rectangles share one set of names.
  EXPECT_FALSE(qorCreateRailRectangleProfileDef(drawing(), 40, 40, 9, "Square", second));
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(mOutput.take(), "") << "a refused name says nothing";
}

} // namespace

namespace {

// The component profile commands, picked on a railing 3000 long along X in
// the standard style: a guardrail, main posts at its ends and balusters.
class QorRailingComponentProfileTest : public QorRailingDialogsTest {
protected:
  void SetUp() override
  {
    QorRailingDialogsTest::SetUp();
    // The tests change the drawing's standard style itself, and the railing refers to it by id. A
    // profile given to the style is therefore what the commands find when the railing is picked.
    QorDictRailingStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    mStyle = styles.getStandardRecordId();
    auto railing = std::make_unique<QorDbRailing>();
    // The defaults go in before the style, path and flags, so that they cannot replace what the
    // test sets.
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setStyleId(mStyle), Kymo::eOk);
    EXPECT_EQ(railing->setPathPoints({{0, 0}, {3000, 0}}), Kymo::eOk);
    // Sub-posts, handrail and bottom rail are left out here. A test that picks one of them has to
    // change these flags first.
    EXPECT_EQ(railing->setComponentFlags(QorDbRailing::kGuardrailBit | QorDbRailing::kMainPostBit |
                                         QorDbRailing::kBalusterBit),
              Kymo::eOk);
    mRailing = add(std::move(railing));
  }
  // A copy of the values, so a test can compare them after the style is closed again. The -1
  // defaults match no placement or sizing mode the tests expect, so a component that could not be
  // read fails those checks.
  struct Component {
    bool hasProfileDefinition = false;
    KyDbObjectId profileId;
    int placement = -1;
    int sizingMode = -1;
  };
  /// What the style's component 0 to 5 draws with.
  Component component(int which) const
  {
    // The style is opened anew on each call, so the answer reflects what the last command wrote,
    // and it is closed again on return.
    KyDbOpenGuard<QorDbRailingStyle> style(mStyle, KyDbOpenMode::eForRead);
    const QorRailingPath* own = style ? qorRailingStyleComponent(*style, which) : nullptr;
    if (!own)
      return {};
    // The values are matched to the fields of `Component` by position, so the order here has to
    // follow the order of declaration there.
    return {own->hasProfileDefinition(), own->profileId(), own->placement(), own->sizingMode()};
  }
  bool editing() const
  {
    // The call needs somewhere to put the editor's id, but only its true or false result counts
    // here.
    KyDbObjectId editor;
    return qorGetInplaceEditorForObject(mRailing, editor);
  }
  /// Gives the style's component a rectangle profile placed by `placement`.
  void giveProfile(int which, const char* name, int placement)
  {
    KyDbObjectId id;
    // The name has to be new in the drawing. A failed assertion in this helper leaves the helper
    // only; the calling test runs on and fails at its own checks.
    ASSERT_TRUE(qorCreateRectangleProfileDef(drawing(), 50, 50, 9, name, id));
    KyDbOpenGuard<QorDbRailingStyle> style(mStyle, KyDbOpenMode::eForWrite);
    const QorRailingPath* own = qorRailingStyleComponent(*style, which);
    // The kind is asked of the component because posts and rails have different values for
    // "profile definition". The sizing mode is fixed at 0, which leaves the placement as the one
    // thing that can keep the profile from being drawn as defined.
    ASSERT_EQ(qorSetRailingComponentProfile(*style, which, own->profileDefinitionKind(), id, 0,
                                            placement),
              Kymo::eOk);
  }
  KyDbObjectId mRailing, mStyle;
};

// Picks on the outlines the plan draws: the post at the start, the
// guardrail's edge in the middle at its height, 1000;
// and one off the railing.
constexpr const char* kOnFirstPost = "5,5";
// The 1500 is halfway along the path of 3000, and 25 is half of a 50 wide rail centred on it. A
// test that gives the guardrail another width moves the edge away from this point.
constexpr const char* kOnGuardrail = "1500,25,1000";

TEST_F(QorRailingComponentProfileTest, ANewPostProfileGoesToTheStyleAndIsEditedAtOnce)
{
  // The answer to the worksheet is prepared before the command runs, because the worksheet opens
  // while the command is still running. OK without choosing an entry asks for a new profile.
  KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDOK);
  const std::string said = runCommand("QorRailingAddComponentProfile", {kOnFirstPost});
  const Component post = component(kQorRailingMainPost);
  ASSERT_TRUE(post.hasProfileDefinition) << said;
  // Placement 9 with sizing mode 0 means the profile is drawn just as defined, which is why the
  // command can go on to the editor without asking.
  EXPECT_EQ(post.placement, 9);
  EXPECT_EQ(post.sizingMode, 0);
  double width = 0, height = 0;
  ASSERT_EQ(qorGetProfileDefSize(post.profileId, width, height), Kymo::eOk);
  EXPECT_NEAR(width, 50.0, 1e-9);
  EXPECT_NEAR(height, 50.0, 1e-9);
  EXPECT_TRUE(editing()) << "a new profile is edited without a question: " << said;
  EXPECT_EQ(said.find("[Yes/No]"), std::string::npos) << said;
  EXPECT_FALSE(component(kQorRailingGuardrail).hasProfileDefinition) << "only the post's";
}

TEST_F(QorRailingComponentProfileTest, AnExistingProfileWithoutTheCheckIsAssignedAndNotEdited)
{
  KyDbObjectId existing;
  // Justification 0 puts this rail profile's insertion point at its lower right corner, 40,0. The
  // placement given to the component is still 9, so assigning a profile does not carry over the
  // justification it was made with.
  ASSERT_TRUE(qorCreateRailRectangleProfileDef(drawing(), 40, 60, 0, "Rail", existing));
  KyWinScript()
      .dialog(QorUiWshtOpeningAddProfile::kTemplate)
      .select(QorUiWshtOpeningAddProfile::kProfiles, "Rail")
      .click(IDOK);
  const std::string said = runCommand("QorRailingAddComponentProfile", {kOnGuardrail});
  const Component rail = component(kQorRailingGuardrail);
  // Comparing ids shows that the component refers to the existing definition itself and not to a
  // copy of it.
  EXPECT_EQ(rail.profileId, existing) << said;
  EXPECT_EQ(rail.placement, 9);
  EXPECT_FALSE(editing()) << said;
}

TEST_F(QorRailingComponentProfileTest, ACancelledWorksheetLeavesTheStyle)
{
  // Cancel has to end the command before it writes to the style or opens the editor, and the two
  // checks below cover one of these each.
  KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDCANCEL);
  const std::string said = runCommand("QorRailingAddComponentProfile", {kOnFirstPost});
  EXPECT_FALSE(component(kQorRailingMainPost).hasProfileDefinition) << said;
  EXPECT_FALSE(editing());
}

TEST_F(QorRailingComponentProfileTest, TheEditRefusesABuiltInShapeAndAsksBeforeAFittedProfile)
{
  struct Case {
    const char* name;
    int component; // picked: the main post or the guardrail
    int placement; // of its profile; -1 for none
    const char* answer;
    const char* said;
    bool edits;
  };
  const int post = kQorRailingMainPost, rail = kQorRailingGuardrail;
  // The order matters because the style keeps a profile from one case to the next. Each "built-in
  // shape" case must come before the first case that gives its component a profile; the rail's may
  // follow the post's because the post cases leave the guardrail alone.
  const Case cases[] = {
      {"a built-in shape", post, -1, "", "posts have no profile definition", false},
      {"drawn as defined", post, 9, "", "Editing the profile", true},
      {"placed by justification 4, answered no", post, 4, "No", "Edit the profile anyway?", false},
      {"placed by justification 4, answered yes", post, 4, "Yes", "Editing the profile", true},
      {"a rail of a built-in shape", rail, -1, "", "rail has no profile definition", false},
      {"a rail drawn as defined", rail, 9, "", "Editing the profile", true},
      {"a rail placed by justification 0, answered no", rail, 0, "No",
       "The guardrail fits its profile", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter goes up only when a profile is made, so the five cases with a placement use
    // "Profile 1" to "Profile 5".
    if (c.placement >= 0)
      giveProfile(c.component, ("Profile " + std::to_string(++n)).c_str(), c.placement);
    // The answer follows the pick as the next input. Cases that expect no question pass an empty
    // one.
    const std::string said = runCommand(
        "QorRailingProfileEdit", {c.component == post ? kOnFirstPost : kOnGuardrail, c.answer});
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(editing(), c.edits) << said;
    // An editor left open would make `editing()` true in the next case whatever its command did.
    if (editing())
      runCommand("QorInplaceEditDiscard", {});
  }
}

// Only the sub-posts have a profile: a main post picked has none to edit.
TEST_F(QorRailingComponentProfileTest, APostWithoutAProfileOfItsOwnIsNotEdited)
{
  // The sub-post and the main post are separate components of the style, so a profile on one must
  // not count for the other, though the message speaks of posts in general.
  giveProfile(kQorRailingSubPost, "Sub-post", 9);
  const std::string said = runCommand("QorRailingProfileEdit", {kOnFirstPost, ""});
  EXPECT_NE(said.find("posts have no profile definition"), std::string::npos) << said;
  EXPECT_FALSE(editing()) << said;
}

TEST_F(QorRailingComponentProfileTest, TheMenuOffersTheEditOnlyForOneRailingWithAProfile)
{
  EXPECT_FALSE(qorRailingHasProfileComponent({mRailing})) << "built-in shapes only";
  // The railing itself is not touched between the checks: giving its style's balusters a profile
  // is enough to change the answer.
  giveProfile(kQorRailingBaluster, "Baluster", 9);
  EXPECT_TRUE(qorRailingHasProfileComponent({mRailing}));
  // The same id given twice already counts as two railings, so what is tested is the length of the
  // selection.
  EXPECT_FALSE(qorRailingHasProfileComponent({mRailing, mRailing})) << "two railings";
  EXPECT_FALSE(qorRailingHasProfileComponent({}));
}

// A new rectangle is the picked part's cross section: a post's depth across
// by its width, a rail's width across by its height, its insertion point
// where the part's justification sits.
TEST_F(QorRailingComponentProfileTest, ANewProfileIsThePickedPartsCrossSection)
{
  struct Case {
    const char* name;
    int component;
    double width, depth; // of the style's component
    const char* pick;
    double across, high;
    KyGePoint2d insertion;
  };
  // The post's sides change places: 40 wide and 70 deep gives a rectangle 70 across and 40 high.
  // The rail keeps its order, 50 across and 80 high. Placement 0 then puts the insertion point at
  // the post's upper left, 0,40, and at the rail's lower right, 50,0.
  const Case cases[] = {
      {"a post 40 wide and 70 deep", kQorRailingMainPost, 40, 70, kOnFirstPost, 70, 40, {0, 40}},
      {"a guardrail 50 wide and 80 high",
       kQorRailingGuardrail,
       50,
       80,
       kOnGuardrail,
       50,
       80,
       {50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner block closes the style before the command runs, since the command has to write
      // to the same style.
      KyDbOpenGuard<QorDbRailingStyle> style(mStyle, KyDbOpenMode::eForWrite);
      // The two getters return different pointer types, so one of them is cast to the base class
      // to give the conditional a common type.
      QorRailingPath* own = c.component == kQorRailingMainPost
                                ? static_cast<QorRailingPath*>(style->mainPost())
                                : style->guardrail();
      ASSERT_EQ(own->setDimensions(c.width, c.depth), Kymo::eOk);
      // The justification is read from the component's placement before the command; the new
      // profile's insertion point below depends on it.
      ASSERT_EQ(own->setPlacement(0), Kymo::eOk);
    }
    KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDOK);
    const std::string said = runCommand("QorRailingAddComponentProfile", {c.pick});
    const Component given = component(c.component);
    ASSERT_TRUE(given.hasProfileDefinition) << said;
    double across = 0, high = 0;
    ASSERT_EQ(qorGetProfileDefSize(given.profileId, across, high), Kymo::eOk);
    EXPECT_NEAR(across, c.across, 1e-9);
    EXPECT_NEAR(high, c.high, 1e-9);
    KyDbOpenGuard<QorDbProfileDef> definition(given.profileId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(definition);
    EXPECT_TRUE(definition->insertionPoint().isEqualTo(c.insertion))
        << definition->insertionPoint().x << "," << definition->insertionPoint().y;
    if (editing())
      runCommand("QorInplaceEditDiscard", {});
  }
}

TEST_F(QorRailingComponentProfileTest, AHandrailOrABottomRailPickedTakesTheNewProfile)
{
  struct Case {
    const char* name;
    int component;
    unsigned bit;
  };
  // The bottom rail is drawn together with the handrail, so its case also shows that the pick
  // tells the two rails apart.
  const Case cases[] = {
      {"the handrail", kQorRailingHandrail, QorDbRailing::kHandrailBit},
      {"the bottom rail under a handrail", kQorRailingBottomRail,
       QorDbRailing::kBottomRailBit | QorDbRailing::kHandrailBit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags are replaced as a whole, which takes away the guardrail and posts from SetUp. The
    // temporary guard closes the railing at the end of the statement, before the command needs it.
    ASSERT_EQ(
        KyDbOpenGuard<QorDbRailing>(mRailing, KyDbOpenMode::eForWrite)->setComponentFlags(c.bit),
        Kymo::eOk);
    double height = 0, offset = 0, width = 0;
    {
      KyDbOpenGuard<QorDbRailingStyle> style(mStyle, KyDbOpenMode::eForRead);
      // The pick is worked out from the style so that it follows the style's own values. With an
      // offset of 0, a width of 50 and a height of 900 it would be 1500,25,900.
      const QorRailingRailLocation at = style->railLocation(c.component);
      height = at.height;
      offset = at.offset;
      width = qorRailingStyleComponent(*style, c.component)->width();
    }
    // On the rail's edge in the plan, at its height.
    const std::string pick =
        "1500," + std::to_string(offset + width / 2) + "," + std::to_string(height);
    KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDOK);
    const std::string said = runCommand("QorRailingAddComponentProfile", {pick});
    EXPECT_TRUE(component(c.component).hasProfileDefinition) << said;
    // The guardrail is not shown in these cases, so it must not receive the profile in place of
    // the rail picked.
    EXPECT_FALSE(component(kQorRailingGuardrail).hasProfileDefinition) << said;
    if (editing())
      runCommand("QorInplaceEditDiscard", {});
  }
}

// A profile the component sizes to its own dimensions is not drawn as
// defined, even in the middle: the edit asks first.
TEST_F(QorRailingComponentProfileTest, AProfileSizedByThePostIsEditedOnlyWhenTheUserAgrees)
{
  struct Case {
    const char* name;
    int sizingMode;
    bool asks;
  };
  // Placement is 9 in all three cases, so the sizing mode alone decides whether the command asks.
  const Case cases[] = {{"drawn at its own size", 0, false},
                        {"sized to the post's width", QorRailingPath::kSizedWidth, true},
                        {"sized to the post's depth", QorRailingPath::kSizedDepth, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectId id;
    ASSERT_TRUE(qorCreateRectangleProfileDef(drawing(), 50, 50, 9,
                                             ("Sized " + std::to_string(++n)).c_str(), id));
    {
      KyDbOpenGuard<QorDbRailingStyle> style(mStyle, KyDbOpenMode::eForWrite);
      const QorRailingPath* own = qorRailingStyleComponent(*style, kQorRailingMainPost);
      // Set directly and not through `giveProfile`, which always passes sizing mode 0.
      ASSERT_EQ(qorSetRailingComponentProfile(*style, kQorRailingMainPost,
                                              own->profileDefinitionKind(), id, c.sizingMode, 9),
                Kymo::eOk);
    }
    // "No" is offered every time. Where no question comes it changes nothing and the editor opens;
    // where one comes it keeps the editor closed, hence `!c.asks` below.
    const std::string said = runCommand("QorRailingProfileEdit", {kOnFirstPost, "No"});
    EXPECT_EQ(said.find("Edit the profile anyway?") != std::string::npos, c.asks) << said;
    EXPECT_EQ(editing(), !c.asks) << said;
    if (editing())
      runCommand("QorInplaceEditDiscard", {});
  }
}

TEST_F(QorRailingComponentProfileTest, APickOffTheRailingEndsTheCommandWithAMessage)
{
  // The railing ends at x 3000, so this point lies well clear of all its parts.
  const std::string said = runCommand("QorRailingProfileEdit", {"9000,9000", ""});
  EXPECT_NE(said.find("That is not a part this command works on."), std::string::npos) << said;
  EXPECT_FALSE(editing()) << said;
}

} // namespace
