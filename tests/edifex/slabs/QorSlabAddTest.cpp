// QorSlabAddTest.cpp - slabs and roof slabs drawn point by point as a user
// answers the create prompt: the outline's plane, closing by the start
// point, Close and Ortho, a clockwise outline, the defaults of each unit
// system and the remembered values.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "QorDbSlabBase.h"
#include "QorEdifexAutomation.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeTolerance.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorUiCmdSlab.h"
#include "QorUiPromptSlabBaseCreateEx.h"
#include "QorUnitType.h"

namespace {

// Runs the slab commands and prompts on a test drawing with queued text answers, then reads the
// resulting elements back and compares them with numbers worked out from those answers. A test
// calls add() or runs a prompt object, takes what was drawn from elements() or lastEntity(), and
// streams the command's text into its failure messages. Derived fixtures add case tables or extra
// slab styles. State passes from one command to the next through the drawing and the "SlabAdd"
// registry values, so the order of commands within a test matters. In an answer list an empty
// string is Enter, and the last one ends the command.
class QorSlabAddTest : public QorEdifexDocumentTest {
protected:
  /// The slab-base elements of the current space, in drawing order.
  std::vector<QorSlabData> elements() const
  {
    // Tries to open each id of the current space as a QorDbSlabBase. The guard tests false for an
    // entity of another class, so such entities are skipped, and roof slabs are returned along
    // with slabs. The records stay in the vector after the guards close.
    std::vector<QorSlabData> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSlabBase> slab(it.objectId(), KyDbOpenMode::eForRead); slab)
        found.push_back(slab->data());
    return found;
  }
  // This name hides the inherited add() that puts a ready-made entity into the drawing, so tests
  // that need that one must write QorEdifexDocumentTest::add.
  std::string add(std::deque<std::string> answers) { return runCommand("QorSlabAdd", answers); }
  KyDbObjectId lastEntity() const
  {
    // Stays a default-constructed id when the space is empty. The walk does not look at the class,
    // so the result is the newest slab only as long as nothing else was drawn after it.
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      last = it.objectId();
    return last;
  }
};

// The expected slab is put together through setters and never added to the drawing, so its data
// comes from a path independent of the command's own prompting.
TEST_F(QorSlabAddTest, AClosedOutlineMakesTheSlabThePointByPointStandInMadeOfIt)
{
  const std::string said =
      add({"Thickness", "200", "0,0", "6000,0", "6000,4000", "0,4000", "Close", ""});
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 1u) << said;
  // What the stand-in command built of the same answers.
  QorDbSlab expected;
  expected.setDatabaseDefaults(drawing());
  KyDbObjectId standard;
  QorDictSlabStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  ASSERT_EQ(styles.getAt("Standard", standard), Kymo::eOk);
  ASSERT_EQ(expected.setStyleId(standard), Kymo::eOk);
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}})),
            Kymo::eOk);
  ASSERT_EQ(expected.setOutline(outline), Kymo::eOk);
  ASSERT_EQ(expected.setPivot({0, 0, 0}), Kymo::eOk);
  ASSERT_EQ(expected.setThickness(200), Kymo::eOk);
  // The fields are compared one at a time first, so that a failure names the property that
  // differs. The whole-record comparison at the end then catches a difference in something not
  // listed here.
  EXPECT_EQ(got[0].thickness, expected.data().thickness);
  EXPECT_EQ(got[0].slope, expected.data().slope);
  EXPECT_TRUE(got[0].pivot.isEqualTo(expected.data().pivot));
  EXPECT_EQ(got[0].horizontalOffset, expected.data().horizontalOffset);
  EXPECT_EQ(got[0].verticalOffset, expected.data().verticalOffset);
  EXPECT_EQ(got[0].styleId, expected.data().styleId);
  EXPECT_EQ(got[0].outline, expected.data().outline);
  EXPECT_EQ(got[0].interferences, expected.data().interferences);
  EXPECT_EQ(got[0], expected.data());
}

// One run of the slab command: the answers given, and how many slab elements the drawing must hold
// afterwards. The count covers the whole run, so a slab drawn and then undone counts as none.
struct SlabOutlineCase {
  const char* name;
  std::deque<std::string> answers;
  std::size_t slabs;
  const char* told; // a text the command said, or null
};

class QorSlabOutlineCases : public QorSlabAddTest,
                            public ::testing::WithParamInterface<SlabOutlineCase> {};

// A null text skips the message check, which leaves the element count as the sole test of that
// case.
TEST_P(QorSlabOutlineCases, BuildOrNot)
{
  const std::string said = add(GetParam().answers);
  EXPECT_EQ(elements().size(), GetParam().slabs) << said;
  if (GetParam().told)
    EXPECT_NE(said.find(GetParam().told), std::string::npos) << said;
}

// In the parallel case the first edge (0,0)-(10,0) and the last edge (10,10)-(20,10) both run
// along x, so the perpendiculars at their outer ends never meet and no corner can square the
// outline. Ortho must leave the points as they are: the two further points and Close still give
// one slab. In the undo case Undo comes at the first point of a second slab and removes the one
// just built.
INSTANTIATE_TEST_SUITE_P(
    Outlines, QorSlabOutlineCases,
    ::testing::Values(
        SlabOutlineCase{"StartPointAgainWithFourVerticesBuilds",
                        {"0,0", "10,0", "10,10", "0,10", "0,0", "", ""},
                        1,
                        nullptr},
        SlabOutlineCase{"StartPointAgainWithThreeVerticesEnds",
                        {"0,0", "10,0", "0,0", ""},
                        0,
                        "The outline is not closed"},
        SlabOutlineCase{"EnterOnAnOpenOutlineEnds",
                        {"0,0", "10,0", "10,10", "0,10", ""},
                        0,
                        "The outline is not closed"},
        SlabOutlineCase{"TheLastPointAgainIsRefused",
                        {"0,0", "10,0", "10,0", "10,10", "Close", ""},
                        1,
                        "That point is the last point again"},
        SlabOutlineCase{"OrthoOnTwoPointsMakesASquare", {"0,0", "10,0", "Ortho", ""}, 1, nullptr},
        SlabOutlineCase{"OrthoWithParallelEndEdgesIsRefused",
                        {"0,0", "10,0", "10,10", "20,10", "Ortho", "20,20", "0,20", "Close", ""},
                        1,
                        nullptr},
        SlabOutlineCase{"UndoAtTheFirstPointTakesTheSlabBack",
                        {"0,0", "10,0", "10,10", "Close", "Undo", ""},
                        0,
                        nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The first three points lie on the x axis and fix no plane. The fourth, (20,10,10), fixes it as z
// = y, so the fifth, (0,10,50), drops to (0,10,10). The count of five also shows that the middle
// point (10,0), which lies on a straight run, is kept as a vertex.
TEST_F(QorSlabAddTest, ThreeCollinearPointsLeaveThePlaneOpenAndLaterPointsLandOnIt)
{
  const std::string said = add({"0,0,0", "10,0,0", "20,0,0", "20,10,10", "0,10,50", "Close", ""});
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 1u) << said;
  // The plane rises 1 in y; the last point moved onto it along z counts
  // as (0,10) in plan: five vertices.
  EXPECT_EQ(got[0].outline.ringAt(0)->count(), 5);
}

// The stored ring must run counter-clockwise. The picked first edge (0,0)-(0,10) therefore turns
// into (0,10)-(0,0): the same edge run the other way, still at index 0, which matters because
// slope and overhang hang on the first edge.
TEST_F(QorSlabAddTest, AClockwiseOutlineKeepsItsFirstEdgeFirst)
{
  const std::string said = add({"0,0", "0,10", "10,10", "10,0", "Close", ""});
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 1u) << said;
  const QorSlabRing& ring = *got[0].outline.ringAt(0);
  ASSERT_EQ(ring.count(), 4);
  EXPECT_TRUE(ring.vertices[0].point.isEqualTo({0, 10}));
  EXPECT_TRUE(ring.vertices[1].point.isEqualTo({0, 0}));
  EXPECT_GT(ring.area(), 0.0);
  // A slope would rise from that edge into the outline.
  KyDbOpenGuard<QorDbSlabBase> slab(lastEntity(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(slab);
  // The first edge now runs down in y, and the inside of a counter-clockwise ring lies to its
  // left, so the slope direction is +x.
  EXPECT_NEAR(slab->slopeDirection().x, 1.0, 1e-9);
}

// The second command is given no thickness, so its 250 can come only from what the first one
// saved.
TEST_F(QorSlabAddTest, AChangedSettingIsRememberedForTheNextCommand)
{
  add({"Thickness", "250", "0,0", "10,0", "10,10", "Close", ""});
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "SlabAdd");
  // The fallback of 0.0 differs from the expected 250, so a value that was not saved fails here
  // instead of passing by default.
  EXPECT_DOUBLE_EQ(registry.getUnitDouble("Thickness", 0.0), 250.0);
  add({"20,0", "30,0", "30,10", "Close", ""});
  EXPECT_EQ(elements().back().thickness, 250.0);
}

// Expected starting values for one unit system, in the drawing's own unit: the imperial row counts
// inches. The metric slab thickness is taken from a default QorSlabData, so that row follows the
// class default if it changes.
struct SlabDefaultsCase {
  const char* name;
  bool imperial;
  double slabThickness, roofBaseHeight, roofOverhang;
};
const SlabDefaultsCase kSlabDefaultsCases[] = {
    {"Metric", false, QorSlabData().thickness, 2750.0, 300.0},
    {"Imperial", true, 4.0, 96.0, 12.0},
};
class QorSlabDefaults : public QorSlabAddTest,
                        public ::testing::WithParamInterface<SlabDefaultsCase> {};

// Draws a slab through the command and then a roof slab through its prompt, in the same drawing,
// so got[0] is the slab and got[1] the roof slab.
TEST_P(QorSlabDefaults, FollowTheDrawingsUnits)
{
  const SlabDefaultsCase& c = GetParam();
  if (c.imperial) {
    // The setup object comes back as a raw pointer rather than in a guard, so it has to be closed
    // by hand. That happens before the commands below read the units.
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(QorUnitCode::kInch), Kymo::eOk);
    setUp->close();
  }
  add({"0,0", "100,0", "100,100", "Close", ""});
  {
    // The roof-slab prompt, which the roof-slab commands run.
    QorUiPromptRoofSlabCreateEx prompt;
    // Nothing hands the input to the prompt: it takes effect by being constructed, so it must
    // exist before run() is called.
    QorPromptTestInput input({"200,0", "300,0", "300,100", "200,100", "Close", ""});
    prompt.run(true, false);
  }
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 2u) << mOutput.take();
  EXPECT_EQ(got[0].thickness, c.slabThickness);
  EXPECT_EQ(got[0].slope, 0.0);
  // A new roof slab starts at 45 degrees, while the plain slab above starts flat.
  EXPECT_NEAR(got[1].slope, std::numbers::pi / 4.0, 1e-12);
  EXPECT_NEAR(got[1].pivot.z, c.roofBaseHeight, 1e-9);
  // A roof slab's overhang goes to its first edge only.
  const QorSlabRing& ring = *got[1].outline.ringAt(0);
  EXPECT_NEAR(ring.edges[0].overhang, c.roofOverhang, 1e-9);
  EXPECT_EQ(ring.edges[1].overhang, 0.0);
  // It rises from its first edge, the eave, into the outline.
  KyDbOpenGuard<QorDbSlabBase> roof(lastEntity(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(roof);
  const KyGeVector3d rising = roof->slopeDirection();
  EXPECT_NEAR(rising.x, 0.0, 1e-9);
  // The first edge runs from (200,0) to (300,0) in a counter-clockwise ring, so the way into the
  // outline is +y.
  EXPECT_NEAR(rising.y, 1.0, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Drawings, QorSlabDefaults, ::testing::ValuesIn(kSlabDefaultsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks both effects of a fixed thickness: the slab gets the style's 300 without being asked, and
// the word "Thickness" appears nowhere in the command's text, neither as a keyword nor as a
// question.
TEST_F(QorSlabAddTest, AStyleThatFixesTheThicknessTakesTheThicknessKeywordAway)
{
  QorDictSlabStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId standard;
  ASSERT_EQ(styles.getAt("Standard", standard), Kymo::eOk);
  {
    // The block ends the write access to the style before the command runs and needs that style
    // itself.
    KyDbOpenGuard<QorDbSlabStyle> style(standard, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setFixedThickness(true, 300.0), Kymo::eOk);
  }
  const std::string said = add({"0,0", "100,0", "100,100", "Close", ""});
  ASSERT_EQ(elements().size(), 1u) << said;
  EXPECT_EQ(elements()[0].thickness, 300.0);
  EXPECT_EQ(said.find("Thickness"), std::string::npos) << said;
  EXPECT_NE(said.find("[STyle/MOde/Height/SLope"), std::string::npos) << said;
}

// The third point, (100,0,100), stands straight above the second, so the plane through the first
// three would be the vertical one at y = 0 and the outline would have no area in plan. With that
// point refused, (100,100,0) becomes the third vertex and the slab has three.
TEST_F(QorSlabAddTest, APointThatWouldStandTheOutlineUpIsRefused)
{
  const std::string said = add({"0,0,0", "100,0,0", "100,0,100", "100,100,0", "Close", ""});
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 1u) << said;
  // The upright point left out, the next one taken.
  EXPECT_EQ(got[0].outline.ringAt(0)->count(), 3) << said;
}

// One hole pick: the direction of the hole's ring crossed with a fine and a coarse point
// tolerance, since finding the picked edge must depend on neither.
struct SlabHolePickCase {
  const char* name;
  bool clockwise;    // the way the hole's ring runs
  double equalPoint; // the drawing's point tolerance
};

class QorSlabHolePickCases : public QorSlabAddTest,
                             public ::testing::WithParamInterface<SlabHolePickCase> {};

TEST_P(QorSlabHolePickCases, RemoveHolePickedOnTheHolesEdgeTakesItAway)
{
  const SlabHolePickCase& c = GetParam();
  // The guard lives to the end of the test, so the outline is built and the hole is picked under
  // the same tolerance.
  const QorGeTolGuard tolerance(KyGeTol(c.equalPoint, 1e-9));
  // The hole spans x 10 to 20 and y 15 to 25. The pick at (10,20) used below is the middle of its
  // left edge, 10 away from the nearest outer edge, so it can mean only the hole.
  std::vector<KyGePoint2d> hole{{10, 15}, {20, 15}, {20, 25}, {10, 25}};
  if (c.clockwise)
    std::reverse(hole.begin(), hole.end());
  auto slab = std::make_unique<QorDbSlab>();
  slab->setDatabaseDefaults(drawing());
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {60, 0}, {60, 40}, {0, 40}})),
            Kymo::eOk);
  ASSERT_EQ(outline.addHole(hole), Kymo::eOk);
  ASSERT_EQ(slab->setOutline(outline), Kymo::eOk);
  QorEdifexDocumentTest::add(std::move(slab));
  const std::string said = runCommand("QorSlabRemoveHole", {"10,20"});
  ASSERT_EQ(elements().size(), 1u);
  // The slab had two rings, the outer one and the hole. One left means that the hole went and the
  // slab itself stayed.
  EXPECT_EQ(elements()[0].outline.ringCount(), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(Holes, QorSlabHolePickCases,
                         ::testing::Values(SlabHolePickCase{"CounterClockwiseFine", false, 1e-10},
                                           SlabHolePickCase{"ClockwiseFine", true, 1e-10},
                                           SlabHolePickCase{"CounterClockwiseMillimetre", false,
                                                            1e-3},
                                           SlabHolePickCase{"ClockwiseMillimetre", true, 1e-3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// The slab prompt with its palette settings in reach, as the palette
/// changes them.
class QorSlabPaletteProbe : public QorUiPromptSlabCreateEx {
public:
  // The text is stored before the change is announced, so that onPropertyChanged() works from the
  // new value when it looks up what follows from it.
  void setOnPalette(DISPID id, const std::string& text)
  {
    settings()->putTextProperty(id, text);
    onPropertyChanged(id);
  }
};

// The prompt is not run here; the settings are changed directly. The style is stored as "Fascia"
// and chosen as "fascia", so the lookup must ignore case. Clearing the style text lets go of the
// fixed overhang, but the overhang value left behind is not checked.
TEST_F(QorSlabAddTest, AnEdgeStyleWithAnOverhangGivesItAndNoneLetsItGo)
{
  QorDictSlabEdgeStyle edgeStyles(drawing());
  ASSERT_TRUE(edgeStyles.isValid(false));
  auto fascia = std::make_unique<QorDbSlabEdgeStyle>();
  // The first argument is the overhang: the 150 set here is what the prompt must report once the
  // style is chosen.
  ASSERT_EQ(fascia->setDefaults(150.0, std::numbers::pi / 2.0, 1), Kymo::eOk);
  ASSERT_EQ(fascia->setUseDefaults(true, true, true), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(edgeStyles.setAt("Fascia", std::move(fascia), &id), Kymo::eOk);
  QorSlabPaletteProbe prompt;
  prompt.setOnPalette(kQorSlabPerimeterEdgeStyle, "fascia");
  EXPECT_TRUE(prompt.overhangFixedByEdgeStyle());
  EXPECT_EQ(prompt.setting(kQorSlabOverhang), 150.0);
  prompt.setOnPalette(kQorSlabPerimeterEdgeStyle, "");
  EXPECT_FALSE(prompt.overhangFixedByEdgeStyle());
}

} // namespace

namespace {

// The Enter after Close ends the first Add and returns to the keyword question. The second Add is
// left by Enter with no points and draws nothing, and the last Enter leaves the command, so one
// slab remains.
TEST_F(QorSlabAddTest, TheSlabKeywordRunsAddUntilEnter)
{
  const std::string said =
      runCommand("QorSlab", {"Add", "0,0", "100,0", "100,100", "Close", "", "Add", "", ""});
  EXPECT_EQ(elements().size(), 1u) << said;
}

// The pick at (100,50) is the middle of the first slab's edge from (100,0) to (100,100). The new
// slab must take its thickness from that slab and leave the saved settings untouched.
TEST_F(QorSlabAddTest, AddSelectedDrawsWithThePickedSlabsSettingsAndRemembersNothing)
{
  add({"Thickness", "321", "0,0", "100,0", "100,100", "Close", ""});
  const KyDbObjectId picked = lastEntity();
  // Records may already exist from the first slab, so the count is taken here and compared as a
  // difference.
  const std::size_t toldBefore = qorElementCopyRecords().size();
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "SlabAdd");
  // The first command saved 321, the same as the picked slab's thickness. Saving 200 over it
  // separates the two sources: 321 on the new slab can then come only from the picked one, and 200
  // still standing afterwards shows that the command saved nothing.
  registry.setUnitDouble("Thickness", 200.0);
  const std::string said =
      runCommand("QorSlabAddSelected", {"100,50", "200,0", "300,0", "300,100", "Close", ""});
  ASSERT_EQ(elements().size(), 2u) << said;
  EXPECT_EQ(elements()[1].thickness, 321.0);
  EXPECT_DOUBLE_EQ(registry.getUnitDouble("Thickness", 0.0), 200.0);
  // The family's copy service hears of the new slab with the one it is like.
  ASSERT_EQ(qorElementCopyRecords().size(), toldBefore + 1);
  EXPECT_EQ(qorElementCopyRecords().back(), std::make_pair(picked, lastEntity()));
}

// Picked for its settings, a roof slab is not taken: nothing is drawn.
TEST_F(QorSlabAddTest, AddSelectedTakesNoRoofSlab)
{
  {
    QorUiPromptRoofSlabCreateEx prompt;
    QorPromptTestInput input({"0,0", "100,0", "100,100", "0,100", "Close", ""});
    prompt.run(true, false);
  }
  ASSERT_EQ(elements().size(), 1u) << mOutput.take();
  // The handle text answers the pick by naming the roof slab itself, so the answer does not depend
  // on which edge a point would hit.
  const std::string roof = lastEntity().handle().text();
  const std::string said =
      runCommand("QorSlabAddSelected", {roof, "", "200,0", "300,0", "300,100", "Close", ""});
  // The one element is the roof slab drawn at the start; the points answered after the refused
  // pick must not have become a slab.
  EXPECT_EQ(elements().size(), 1u) << said;
}

// Enter at the justification question accepts the offered Slopeline, and the next Enter leaves the
// prompt. The search compares whole prompt strings, so the options and the default must read
// exactly like this, line break included.
TEST_F(QorSlabAddTest, TheRoofSlabsJustificationReadsOnce)
{
  QorUiPromptRoofSlabCreateEx prompt;
  QorPromptTestInput input({"Justify", "", ""});
  prompt.run(true, false);
  EXPECT_NE(std::find(input.asked.begin(), input.asked.end(),
                      "\nRoof slab justification [Top/Center/Bottom/Slopeline] <Slopeline>: "),
            input.asked.end());
}

// One kind number for the shared add command, with the class it must draw. The class is held as a
// function, so desc() is called when the test body runs and not while the case table is being
// built.
struct SlabAddKindCase {
  const char* name;
  int kind;
  const KyRxClass* (*made)(); // null: nothing is drawn
};

const KyRxClass* slabAddMadeSlab()
{
  return QorDbSlab::desc();
}
const KyRxClass* slabAddMadeRoofSlab()
{
  return QorDbRoofSlab::desc();
}

class QorSlabAddKindCases : public QorSlabAddTest,
                            public ::testing::WithParamInterface<SlabAddKindCase> {};

// The add command of each group draws its own element from the same points.
TEST_P(QorSlabAddKindCases, DrawsTheElementOfTheKind)
{
  const SlabAddKindCase& c = GetParam();
  {
    QorPromptTestInput input({"0,0", "100,0", "100,100", "0,100", "Close", ""});
    qorSlabAddCommand(c.kind);
  }
  const std::string said = mOutput.take();
  // A kind the command does not know must leave the drawing empty. The test returns here because
  // there is no element to open below.
  if (!c.made) {
    EXPECT_TRUE(elements().empty()) << said;
    return;
  }
  ASSERT_EQ(elements().size(), 1u) << said;
  KyDbOpenGuard<QorDbSlabBase> made(lastEntity(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(made);
  // The guard accepts whatever derives from QorDbSlabBase, so the exact class is compared here;
  // otherwise a roof slab drawn in place of a slab would pass.
  EXPECT_EQ(made->isA(), c.made()) << made->isA()->name();
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorSlabAddKindCases,
                         ::testing::Values(SlabAddKindCase{"Slab", 0, slabAddMadeSlab},
                                           SlabAddKindCase{"RoofSlab", 1, slabAddMadeRoofSlab},
                                           SlabAddKindCase{"AnotherKindDrawsNothing", 2, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks at the drawing and not at the message: the same answers that would draw a slab must leave
// no element.
TEST_F(QorSlabAddTest, ADrawingOfANewerReleaseIsRefused)
{
  markNewer();
  const std::string said = add({"0,0", "100,0", "100,100", "Close", ""});
  EXPECT_TRUE(elements().empty()) << said;
}

} // namespace

namespace {

// Settings answered ahead of a slab 200 thick whose points are picked at height zero, so the
// expected height is the whole offset that the settings cause.
struct SlabPlacementCase {
  const char* name;
  std::deque<std::string> settings;
  double topAt; // the top face's height over the picked points
};

class QorSlabPlacementCases : public QorSlabAddTest,
                              public ::testing::WithParamInterface<SlabPlacementCase> {};

// The settings go in before the thickness and the points, since they must be in force when the
// outline closes. The pivot's z is read as the height of the top face.
TEST_P(QorSlabPlacementCases, PutTheTopFace)
{
  std::deque<std::string> answers = GetParam().settings;
  for (const char* answer : {"Thickness", "200", "0,0", "100,0", "100,100", "Close", ""})
    answers.push_back(answer);
  const std::string said = add(answers);
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_NEAR(got[0].pivot.z, GetParam().topAt, 1e-9) << said;
}

// With 200 of thickness, Center lifts the top by 100 and Bottom by 200. Base height 3000 counts
// only in Projected mode, so Projected with Bottom gives 3000 + 200 = 3200, while the same height
// in the starting mode gives 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, QorSlabPlacementCases,
    ::testing::Values(
        SlabPlacementCase{"SlopelineIsTheTop", {}, 0.0},
        SlabPlacementCase{"TopIsThePickedPoints", {"Justify", "Top"}, 0.0},
        SlabPlacementCase{"CenterHalfAThicknessUp", {"Justify", "Center"}, 100.0},
        SlabPlacementCase{"BottomAThicknessUp", {"Justify", "Bottom"}, 200.0},
        SlabPlacementCase{"DirectIgnoresTheBaseHeight", {"Height", "3000"}, 0.0},
        SlabPlacementCase{
            "ProjectedRaisesByTheBaseHeight", {"MOde", "Projected", "Height", "3000"}, 3000.0},
        SlabPlacementCase{"ProjectedBottomAddsBoth",
                          {"MOde", "Projected", "Height", "3000", "Justify", "Bottom"},
                          3200.0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// The plan points of a slab's outer ring, in order.
std::vector<KyGePoint2d> slabRingPoints(const QorSlabData& slab)
{
  // Ring 0 is the outer boundary; holes are left out. The slab must have an outline, since the
  // ring is used without a check.
  std::vector<KyGePoint2d> points;
  for (const QorSlabVertex& vertex : slab.outline.ringAt(0)->vertices)
    points.push_back(vertex.point);
  return points;
}

struct SlabPickedOutlineCase {
  const char* name;
  std::deque<std::string> answers;
  std::vector<KyGePoint2d> ring; // the slab's outline; empty: no slab
};

class QorSlabPickedOutlineCases : public QorSlabAddTest,
                                  public ::testing::WithParamInterface<SlabPickedOutlineCase> {};

// The vertices are compared in order from the first, so a ring of the right shape that starts at
// another corner fails. This is how the cases hold the picked first edge in place.
TEST_P(QorSlabPickedOutlineCases, GiveTheRing)
{
  const SlabPickedOutlineCase& c = GetParam();
  const std::string said = add(c.answers);
  const std::vector<QorSlabData> got = elements();
  if (c.ring.empty()) {
    EXPECT_TRUE(got.empty()) << said;
    return;
  }
  ASSERT_EQ(got.size(), 1u) << said;
  const std::vector<KyGePoint2d> ring = slabRingPoints(got[0]);
  ASSERT_EQ(ring.size(), c.ring.size()) << said;
  for (std::size_t i = 0; i < ring.size(); ++i)
    EXPECT_TRUE(ring[i].isEqualTo(c.ring[i]))
        << "vertex " << i << ": " << ring[i].x << "," << ring[i].y << "\n"
        << said;
}

// The counter-clockwise square with its first edge along y = 0, shared by the cases whose picks
// already run that way.
const std::vector<KyGePoint2d> kSlabSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Picked clockwise from (0,0) up to (0,10): turned round, the picked first
// edge stays first.
const std::vector<KyGePoint2d> kSlabClockwiseSquare{{0, 10}, {0, 0}, {10, 0}, {10, 10}};

// Ortho on (0,0), (10,0), (10,10) closes at the corner where the perpendicular to the first edge
// at its start, x = 0, meets the perpendicular to the last edge at its end, y = 10: the point
// (0,10). On two points it makes a square on the side the slope runs to. To the right that is
// below the edge and clockwise, so the ring is turned round and starts (10,0), (0,0).
INSTANTIATE_TEST_SUITE_P(
    Outlines, QorSlabPickedOutlineCases,
    ::testing::Values(
        SlabPickedOutlineCase{"UndoDropsTheLastOfThreePoints",
                              {"0,0", "10,0", "99,99", "Undo", "10,10", "0,10", "Close", ""},
                              kSlabSquare},
        SlabPickedOutlineCase{"UndoDropsTheLastOfFourPoints",
                              {"0,0", "10,0", "10,10", "99,99", "Undo", "0,10", "Close", ""},
                              kSlabSquare},
        SlabPickedOutlineCase{"UndoWithTwoPointsKeepsTheFirst",
                              {"0,0", "99,99", "Undo", "10,0", "10,10", "0,10", "Close", ""},
                              kSlabSquare},
        SlabPickedOutlineCase{
            "UndoTwiceGoesBackToTheFirstPoint",
            {"0,0", "50,50", "60,50", "Undo", "Undo", "10,0", "10,10", "0,10", "Close", ""},
            kSlabSquare},
        SlabPickedOutlineCase{"UndoWithOnePointAfterASlabTakesTheSlabBack",
                              {"0,0", "10,0", "10,10", "0,10", "Close", "50,50", "Undo", ""},
                              {}},
        SlabPickedOutlineCase{
            "OrthoSquaresLeftOfTheFirstEdgeByDefault", {"0,0", "10,0", "Ortho", ""}, kSlabSquare},
        SlabPickedOutlineCase{"OrthoSquaresLeftWhenTheSlopeRunsLeft",
                              {"SLope", "Direction", "Left", "0,0", "10,0", "Ortho", ""},
                              kSlabSquare},
        SlabPickedOutlineCase{"OrthoSquaresRightWhenTheSlopeRunsRight",
                              {"SLope", "Direction", "Right", "0,0", "10,0", "Ortho", ""},
                              // below the edge, so turned round
                              {{10, 0}, {0, 0}, {0, -10}, {10, -10}}},
        SlabPickedOutlineCase{
            "OrthoClosesThreePointsSquare", {"0,0", "10,0", "10,10", "Ortho", ""}, kSlabSquare},
        SlabPickedOutlineCase{"ClockwiseClosedByClose",
                              {"0,0", "0,10", "10,10", "10,0", "Close", ""},
                              kSlabClockwiseSquare},
        SlabPickedOutlineCase{"ClockwiseClosedOnTheStartPoint",
                              {"0,0", "0,10", "10,10", "10,0", "0,0", ""},
                              kSlabClockwiseSquare},
        SlabPickedOutlineCase{
            "ClockwiseClosedByOrtho", {"0,0", "0,10", "10,10", "Ortho", ""}, kSlabClockwiseSquare},
        SlabPickedOutlineCase{"CounterClockwiseClosedOnTheStartPoint",
                              {"0,0", "10,0", "10,10", "0,10", "0,0", ""},
                              kSlabSquare}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Tells which pair of registry calls a value is written and read with: lengths go through the
// unit-aware calls, the others through the plain real or integer ones.
enum class SlabSavedKind { kLength, kReal, kInteger };

struct SlabSavedValueCase {
  const char* name;
  SlabSavedKind kind;
};

class QorSlabSavedValueCases : public QorSlabAddTest,
                               public ::testing::WithParamInterface<SlabSavedValueCase> {
protected:
  /// A value no slab command of this test would save.
  void putElsewhere(const QorRegDefsUi& registry) const
  {
    // The numbers here and in stillElsewhere() must stay the same, or the check would fail without
    // the command having written anything.
    const SlabSavedValueCase& c = GetParam();
    switch (c.kind) {
    case SlabSavedKind::kLength:
      registry.setUnitDouble(c.name, 123.0);
      break;
    case SlabSavedKind::kReal:
      registry.setDouble(c.name, 0.25);
      break;
    case SlabSavedKind::kInteger:
      // Gives 1 for SlopeDirection and 2 for the other integers: 1 + 0 for "SlopeDirection", 1 + 1
      // for "Justify".
      registry.setInt(c.name, 1 + (std::string(c.name) == "SlopeDirection" ? 0 : 1));
      break;
    }
  }
  bool stillElsewhere(const QorRegDefsUi& registry) const
  {
    // The fallbacks passed to the reads are zero, unlike the numbers stored, so a value that has
    // vanished counts as overwritten.
    const SlabSavedValueCase& c = GetParam();
    switch (c.kind) {
    case SlabSavedKind::kLength:
      return registry.getUnitDouble(c.name, 0.0) == 123.0;
    case SlabSavedKind::kReal:
      return registry.getDouble(c.name, 0.0) == 0.25;
    case SlabSavedKind::kInteger:
      return registry.getInt(c.name, 0) == 1 + (std::string(c.name) == "SlopeDirection" ? 0 : 1);
    }
    return false;
  }
};

// The order is the point of this test. The prompt loads its settings first, then the saved value
// is changed behind its back, then a slab is drawn. A prompt that wrote back all its settings at
// the end would put its older copy over the new value.
TEST_P(QorSlabSavedValueCases, AValueTheCommandLeftAsItFoundItIsNotWrittenOver)
{
  // Saved by another command while this one ran: a slab drawn without
  // touching that setting leaves it standing.
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "SlabAdd");
  QorUiPromptSlabCreateEx prompt;
  prompt.initialize(true);
  putElsewhere(registry);
  {
    QorPromptTestInput input({"0,0", "100,0", "100,100", "Close", ""});
    // The first argument is false here because initialize() has already been called; the tests
    // that go straight to run() pass true.
    prompt.run(false, false);
  }
  ASSERT_EQ(elements().size(), 1u) << mOutput.take();
  EXPECT_TRUE(stillElsewhere(registry));
}

// A value that the command saves needs a row here, with the kind that matches how it is stored, to
// be covered by this check.
INSTANTIATE_TEST_SUITE_P(
    Values, QorSlabSavedValueCases,
    ::testing::Values(SlabSavedValueCase{"ModeName", SlabSavedKind::kInteger},
                      SlabSavedValueCase{"Overhang", SlabSavedKind::kLength},
                      SlabSavedValueCase{"BaseHeight", SlabSavedKind::kLength},
                      SlabSavedValueCase{"Thickness", SlabSavedKind::kLength},
                      SlabSavedValueCase{"SlopeAngle", SlabSavedKind::kReal},
                      SlabSavedValueCase{"Run", SlabSavedKind::kLength},
                      SlabSavedValueCase{"Rise", SlabSavedKind::kLength},
                      SlabSavedValueCase{"Justify", SlabSavedKind::kInteger},
                      SlabSavedValueCase{"SlopeDirection", SlabSavedKind::kInteger},
                      SlabSavedValueCase{"VerticalOffset", SlabSavedKind::kLength},
                      SlabSavedValueCase{"HorizontalOffset", SlabSavedKind::kLength}),
    [](const auto& info) { return std::string(info.param.name); });

/// Slab styles beside "Standard": "Fixed" holds its slabs 300 thick.
class QorSlabStyleChoice : public QorSlabAddTest {
protected:
  // A failed assertion here makes the test framework skip the test body, so the tests may use both
  // ids without checking them.
  void SetUp() override
  {
    QorSlabAddTest::SetUp();
    QorDictSlabStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    auto fixed = std::make_unique<QorDbSlabStyle>();
    ASSERT_EQ(fixed->setFixedThickness(true, 300.0), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Fixed", std::move(fixed), &mFixed), Kymo::eOk);
    ASSERT_EQ(styles.getAt("Standard", mStandard), Kymo::eOk);
  }
  KyDbObjectId mFixed, mStandard;
};

// Both slabs are drawn within one command, with the style changed in between. The style's 300 must
// apply while it is chosen and not replace the 250 from the registry, which the second slab gets
// back.
TEST_F(QorSlabStyleChoice, AStyleThatStopsFixingTheThicknessGivesTheRememberedOneBack)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "SlabAdd");
  registry.setUnitDouble("Thickness", 250.0);
  const std::string said = add({"STyle", "Fixed", "0,0", "100,0", "100,100", "Close", "STyle",
                                "Standard", "200,0", "300,0", "300,100", "Close", ""});
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 2u) << said;
  EXPECT_EQ(got[0].styleId, mFixed);
  EXPECT_EQ(got[0].thickness, 300.0);
  EXPECT_EQ(got[1].styleId, mStandard);
  EXPECT_EQ(got[1].thickness, 250.0) << said;
}

// One answer to the match question. The flags tell which properties the new slab must take from
// the picked one; a property with false must keep its starting value.
struct SlabMatchCase {
  const char* name;
  std::string what; // the answer to what to match
  bool style, thickness, slope, overhang;
};

class QorSlabMatchCases : public QorSlabStyleChoice,
                          public ::testing::WithParamInterface<SlabMatchCase> {};

// The picked slab differs from the starting settings in style, thickness (321), slope (0.2) and
// overhang (40), so a property taken without being asked for shows up as well as one that was
// missed. The pick at (100,50) lies on its right-hand edge.
TEST_P(QorSlabMatchCases, TakeWhatWasAskedFor)
{
  const SlabMatchCase& c = GetParam();
  QorDictSlabStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId other;
  ASSERT_EQ(styles.setAt("Other", std::make_unique<QorDbSlabStyle>(), &other), Kymo::eOk);
  auto picked = std::make_unique<QorDbSlab>();
  picked->setDatabaseDefaults(drawing());
  ASSERT_EQ(picked->setStyleId(other), Kymo::eOk);
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
            Kymo::eOk);
  ASSERT_EQ(picked->setOutline(outline), Kymo::eOk);
  ASSERT_EQ(picked->setThickness(321.0), Kymo::eOk);
  ASSERT_EQ(picked->setSlope(0.2), Kymo::eOk);
  ASSERT_EQ(picked->setEdgeOverhang(0, 0, 40.0), Kymo::eOk);
  QorEdifexDocumentTest::add(std::move(picked));
  const std::string said =
      add({"MAtch", "100,50", c.what, "200,0", "300,0", "300,100", "Close", ""});
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 2u) << said;
  const QorSlabData& made = got[1];
  // A default record gives the thickness a new slab starts with when the match did not take the
  // picked slab's 321.
  const QorSlabData fresh;
  EXPECT_EQ(made.styleId, c.style ? other : mStandard) << said;
  EXPECT_EQ(made.thickness, c.thickness ? 321.0 : fresh.thickness) << said;
  EXPECT_EQ(made.slope, c.slope ? 0.2 : 0.0) << said;
  EXPECT_EQ(made.outline.ringAt(0)->edges[0].overhang, c.overhang ? 40.0 : 0.0) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QorSlabMatchCases,
    ::testing::Values(SlabMatchCase{"All", "All", true, true, true, true},
                      SlabMatchCase{"EnterMatchesAll", "", true, true, true, true},
                      SlabMatchCase{"StyleOnly", "STyle", true, false, false, false},
                      SlabMatchCase{"ThicknessOnly", "Thickness", false, true, false, false},
                      SlabMatchCase{"SlopeOnly", "SLope", false, false, true, false},
                      SlabMatchCase{"OverhangOnly", "Overhang", false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Settings ahead of a two-point Ortho, with the lowest and highest y the square must reach. The
// first edge lies on y = 0, so -10 to 0 is its right side and 0 to 10 its left.
struct SlabOrthoSquareCase {
  const char* name;
  std::deque<std::string> settings;
  double bottom, top; // where the square lies across its first edge
};

class QorSlabOrthoSquareCases : public QorSlabAddTest,
                                public ::testing::WithParamInterface<SlabOrthoSquareCase> {};

// Compares the extents and not the vertices, so the test holds whichever corner the ring starts at
// and whichever way it was turned.
TEST_P(QorSlabOrthoSquareCases, LieOnTheSideTheSlopeRunsTo)
{
  std::deque<std::string> answers = GetParam().settings;
  for (const char* answer : {"0,0", "10,0", "Ortho", ""})
    answers.push_back(answer);
  const std::string said = add(answers);
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 1u) << said;
  const QorSlabRing& ring = *got[0].outline.ringAt(0);
  ASSERT_EQ(ring.count(), 4) << said;
  // The starting limits lie far outside the square, so the first vertex replaces all four.
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (const QorSlabVertex& vertex : ring.vertices) {
    left = std::min(left, vertex.point.x);
    right = std::max(right, vertex.point.x);
    bottom = std::min(bottom, vertex.point.y);
    top = std::max(top, vertex.point.y);
  }
  EXPECT_NEAR(left, 0.0, 1e-9);
  EXPECT_NEAR(right, 10.0, 1e-9);
  EXPECT_NEAR(bottom, GetParam().bottom, 1e-9);
  EXPECT_NEAR(top, GetParam().top, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, QorSlabOrthoSquareCases,
    ::testing::Values(
        SlabOrthoSquareCase{"LeftOfTheEdgeAtFirst", {}, 0.0, 10.0},
        SlabOrthoSquareCase{
            "RightOfTheEdgeWhenTheSlopeRunsRight", {"SLope", "Direction", "Right"}, -10.0, 0.0},
        SlabOrthoSquareCase{"LeftAgainWhenTurnedBack",
                            {"SLope", "Direction", "Right", "SLope", "Direction", "Left"},
                            0.0,
                            10.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Settings answered in one command, and the number a new prompt must then report for the property.
// Choices are held as numbers: Projected and Right are 1, Top is 0 and Bottom is 2.
struct SlabRememberedCase {
  const char* name;
  std::deque<std::string> settings;
  DISPID id;
  double next; // the value the next command starts with
};

class QorSlabRememberedCases : public QorSlabAddTest,
                               public ::testing::WithParamInterface<SlabRememberedCase> {};

// A slab is drawn first, so the settings go through a completed command. The second prompt
// prepares its settings and is not run, which shows what it starts with before a user answers.
TEST_P(QorSlabRememberedCases, StartTheNextCommand)
{
  std::deque<std::string> answers = GetParam().settings;
  for (const char* answer : {"0,0", "100,0", "100,100", "Close", ""})
    answers.push_back(answer);
  const std::string said = add(answers);
  ASSERT_EQ(elements().size(), 1u) << said;
  QorUiPromptSlabCreateEx next;
  next.prepareSettings(false);
  EXPECT_DOUBLE_EQ(next.setting(GetParam().id), GetParam().next) << said;
}

// The base height is answered in the starting mode, which ignores it when placing the slab; it
// must be remembered all the same.
INSTANTIATE_TEST_SUITE_P(
    Settings, QorSlabRememberedCases,
    ::testing::Values(
        SlabRememberedCase{"JustifyBottom", {"Justify", "Bottom"}, kQorSlabJustify, 2},
        SlabRememberedCase{"JustifyTop", {"Justify", "Top"}, kQorSlabJustify, 0},
        SlabRememberedCase{"ModeProjected", {"MOde", "Projected"}, kQorSlabMode, 1},
        SlabRememberedCase{
            "SlopeRunsRight", {"SLope", "Direction", "Right"}, kQorSlabSlopeDirection, 1},
        SlabRememberedCase{"BaseHeight", {"Height", "3000"}, kQorSlabBaseHeight, 3000},
        SlabRememberedCase{"Overhang", {"OVerhang", "75"}, kQorSlabOverhang, 75}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlabUndoCase {
  const char* name;
  std::deque<std::string> answers;
  std::vector<KyGePoint2d> ring; // the slab's outline as built
};

class QorSlabUndoCases : public QorSlabAddTest,
                         public ::testing::WithParamInterface<SlabUndoCase> {};

// The points after Undo must join on to those still standing, with nothing left of the dropped
// ones. The count is asserted first because the loop indexes both lists by it.
TEST_P(QorSlabUndoCases, TakeBackThePointsAndGoOnFromThere)
{
  const std::string said = add(GetParam().answers);
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 1u) << said;
  const QorSlabRing& ring = *got[0].outline.ringAt(0);
  ASSERT_EQ(ring.count(), int(GetParam().ring.size())) << said;
  for (int i = 0; i < ring.count(); ++i)
    EXPECT_TRUE(ring.vertices[i].point.isEqualTo(GetParam().ring[i])) << i << "\n" << said;
}

// In the last case two Undos in a row drop (30,30) and then (30,0), leaving (0,0) as the start of
// a triangle.
INSTANTIATE_TEST_SUITE_P(
    Outlines, QorSlabUndoCases,
    ::testing::Values(SlabUndoCase{"TheLastPointOfThree",
                                   {"0,0", "10,0", "20,20", "Undo", "10,10", "0,10", "Close", ""},
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
                      SlabUndoCase{"TheSecondPointLeavesTheFirst",
                                   {"0,0", "30,0", "Undo", "10,0", "10,10", "0,10", "Close", ""},
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
                      SlabUndoCase{
                          "EveryPointButTheFirst",
                          {"0,0", "30,0", "30,30", "Undo", "Undo", "10,0", "10,10", "Close", ""},
                          {{0, 0}, {10, 0}, {10, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The height expected of the second slab, for a base height of 3000 and a thickness of 200 under
// one justification.
struct SlabUndoHeightCase {
  const char* name;
  const char* justify;
  double pivotZ; // of the slab drawn after the first was taken back
};

class QorSlabUndoHeightCases : public QorSlabAddTest,
                               public ::testing::WithParamInterface<SlabUndoHeightCase> {};

// Taking a slab back keeps the base height: the next slab is raised by the
// justification once, and the base height is not remembered as changed.
TEST_P(QorSlabUndoHeightCases, TheNextSlabIsRaisedOnce)
{
  // With Bottom the first slab sits at 3000 + 200 = 3200. Were that raised height kept as the base
  // height after the Undo, the second slab would land at 3400 and the registry would hold 3200
  // instead of 3000.
  const std::string said =
      add({"MOde", "Projected", "Height", "3000", "Justify", GetParam().justify, "Thickness", "200",
           "0,0", "100,0", "100,100", "Close", "Undo", "0,0", "100,0", "100,100", "Close", ""});
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_DOUBLE_EQ(got[0].pivot.z, GetParam().pivotZ) << said;
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "SlabAdd");
  EXPECT_DOUBLE_EQ(registry.getUnitDouble("BaseHeight", 0.0), 3000.0);
}

INSTANTIATE_TEST_SUITE_P(Justifications, QorSlabUndoHeightCases,
                         ::testing::Values(SlabUndoHeightCase{"Bottom", "Bottom", 3200},
                                           SlabUndoHeightCase{"Center", "Center", 3100},
                                           SlabUndoHeightCase{"Top", "Top", 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Answers as a user does; before answering "Undo" it runs `beforeUndo`.
class SlabUndoWatchInput : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  // The hook runs after the question has been asked and before the command receives "Undo", so
  // what it changes in the drawing is in place when the command acts. An empty answer or an unset
  // hook is passed over.
  std::optional<std::string> answer(const std::string& prompt) override
  {
    std::optional<std::string> next = QorPromptTestInput::answer(prompt);
    if (next && *next == "Undo" && beforeUndo)
      beforeUndo();
    return next;
  }
  std::function<void()> beforeUndo;
};

// Undo with one point, when the newest slab can't be taken back (it lies on
// a locked layer), still drops the point: the next point asked for is a
// first point, and the slab stays.
TEST_F(QorSlabAddTest, UndoOfTheOnlyPointStartsAgainWhenTheSlabCantBeTakenBack)
{
  addLockedLayer();
  SlabUndoWatchInput input({"0,0", "100,0", "100,100", "Close", "50,50", "Undo", "200,0", "300,0",
                            "300,100", "Close", ""});
  // The slab can be moved to the locked layer only at this moment: it does not exist before the
  // command starts, and the command is still running when Undo comes. The guard closes as the hook
  // returns, so the slab is not held open when the command tries to take it back. A failed
  // assertion leaves the hook, not the test.
  input.beforeUndo = [this] {
    KyDbOpenGuard<KyDbEntity> slab(lastEntity(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab);
    ASSERT_EQ(slab->setLayer("Locked"), Kymo::eOk);
  };
  {
    QorUiPromptSlabCreateEx prompt;
    prompt.run(true, false);
  }
  // The prompt answered "Undo" is the sixth; the seventh follows it.
  ASSERT_GT(input.asked.size(), 6u);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // prompt begins with the first-point question. The indices count from zero: asked[5] was
  // answered "Undo" and asked[6] is the one after.
  EXPECT_EQ(input.asked[6].rfind("\nFirst point", 0), 0u) << input.asked[6];
  const std::vector<QorSlabData> got = elements();
  // The slab on the locked layer is still there, and the second has three vertices, (200,0),
  // (300,0) and (300,100). The dropped (50,50) would have made a fourth.
  ASSERT_EQ(got.size(), 2u) << mOutput.take();
  EXPECT_EQ(got[1].outline.ringAt(0)->count(), 3);
}

// Settings answered before the outline, and the thickness the slab must end up with once style and
// typed value have both had their say.
struct SlabStyleThicknessCase {
  const char* name;
  std::deque<std::string> settings;
  double thickness;
};

class QorSlabStyleThicknessCases : public QorSlabAddTest,
                                   public ::testing::WithParamInterface<SlabStyleThicknessCase> {
protected:
  // Adds a style named "Fixed" that holds its slabs at 300, which the cases choose by name.
  void SetUp() override
  {
    QorSlabAddTest::SetUp();
    QorDictSlabStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    auto fixed = std::make_unique<QorDbSlabStyle>();
    ASSERT_EQ(fixed->setFixedThickness(true, 300.0), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Fixed", std::move(fixed)), Kymo::eOk);
  }
};

TEST_P(QorSlabStyleThicknessCases, GiveTheSlabItsThickness)
{
  std::deque<std::string> answers = GetParam().settings;
  for (const char* answer : {"0,0", "100,0", "100,100", "Close", ""})
    answers.push_back(answer);
  const std::string said = add(answers);
  const std::vector<QorSlabData> got = elements();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_EQ(got[0].thickness, GetParam().thickness) << said;
}

// The typed 250 gives way to 300 while "Fixed" is chosen and must come back when "Standard", which
// fixes none, is chosen again. All of this happens before the first point, within one command.
INSTANTIATE_TEST_SUITE_P(
    Styles, QorSlabStyleThicknessCases,
    ::testing::Values(SlabStyleThicknessCase{"TheTypedOne", {"Thickness", "250"}, 250},
                      SlabStyleThicknessCase{
                          "TheStylesWhenItFixesOne", {"Thickness", "250", "STyle", "Fixed"}, 300},
                      SlabStyleThicknessCase{
                          "TheTypedOneBackWithAStyleThatFixesNone",
                          {"Thickness", "250", "STyle", "Fixed", "STyle", "Standard"},
                          250}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
