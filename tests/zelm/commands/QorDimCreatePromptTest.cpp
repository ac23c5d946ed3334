// QorDimCreatePromptTest.cpp - creating a dimension group as a user types
// it: a rotation by a typed angle, the space bar's quarter turn, a group
// whose layer is locked, a group made in a raised or tilted UCS, the style
// name the prompt remembers between commands and the standard style where
// none is to be had, a style chosen where pre-selected walls are placed, a
// group made like a picked one, and the coordinate
// systems of a line whose ends coincide, of structural members by their
// type, of a door in a turned wall and of a line picked through a turned
// block reference.
#include <cmath>
#include <deque>
#include <numbers>
#include <string>

#include "KyDbBlockReference.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdSysVar.h"
#include "KyWinUser.h"
#include "QorDbDimensionStyle.h"
#include "QorDbStructuralMember.h"
#include "QorPromptTestInput.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorTazmirApp.h"
#include "QorUiPromptDimCreate.h"
#include "QorZelmModuleTest.h"

namespace {

class QorDimCreatePromptTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("front.qdf")->database();
    // Drops what was printed so far, so that a test which shows the output gets its own.
    mOutput.take();
  }
  void run(const char* name, std::deque<std::string> answers)
  {
    // The answers feed the prompts for as long as this object lives, so it is made before the
    // command and outlasts it. An empty string is an empty answer, as Enter gives it.
    QorPromptTestInput input(std::move(answers));
    runCommand(name);
    mOutput.take();
  }
  /// Walls from (0,0) to (3000,0) and on to (6000,0).
  void drawFront() { run("-QorWallAdd", {"0,0", "3000,0", "6000,0", ""}); }
  // Finds the groups by trying to open each entity of the model space as one: walls and doors fail
  // to open and are skipped. The ids come in the order of the block and stay usable after the
  // guards have closed.
  std::vector<KyDbObjectId> groups() const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDrawing->modelSpaceId(), KyDbOpenMode::eForRead);
    for (auto it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbDimensionGroup> group(it.objectId(), KyDbOpenMode::eForRead); group)
        ids.push_back(it.objectId());
    return ids;
  }
  // The prompt's remembered values, which outlast a single command. Tests write to them to set the
  // starting point and read them to see what a command left.
  QorRegDefsUi lastUsed() const
  {
    return QorRegDefsUi(mDrawing, qorTazmirApp(), "QorDimensionPromptEx");
  }
  // Takes the entity over and returns its id. A failed append is reported but does not stop the
  // test.
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    entity->setDatabaseDefaults(mDrawing);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, mDrawing), Kymo::eOk);
    return id;
  }
  KyDbDatabase* mDrawing = nullptr;
};

// Compares the origin and two axes within the library's tolerance, sense included: an axis
// pointing the opposite way fails. The z axis is fetched along with the others and not compared.
void expectSystem(const KyGeMatrix3d& system, const KyGePoint3d& origin, const KyGeVector3d& x,
                  const KyGeVector3d& y)
{
  KyGePoint3d o;
  KyGeVector3d xAxis, yAxis, zAxis;
  system.getCoordSystem(o, xAxis, yAxis, zAxis);
  EXPECT_TRUE(o.isEqualTo(origin)) << o.x << "," << o.y << "," << o.z;
  EXPECT_TRUE(xAxis.isEqualTo(x)) << xAxis.x << "," << xAxis.y << "," << xAxis.z;
  EXPECT_TRUE(yAxis.isEqualTo(y)) << yAxis.x << "," << yAxis.y << "," << yAxis.z;
}

TEST_F(QorDimCreatePromptTest, ATypedRotationTurnsTheDimensionByThatAngle)
{
  drawFront();
  // Placed far below the walls, the dimension keeps the angle's direction.
  run("-QorDimAdd", {"ALL", "", "Rotation", "30", "3000,-10000"});
  // Fatal, because front() on an empty list is undefined.
  ASSERT_EQ(groups().size(), 1u);
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  const KyGeVector3d x = group->xDirection().normal();
  // 30 degrees, so the direction must be about (0.866, 0.5). The two components are compared
  // singly, which would also reject the same line pointing the other way.
  const double angle = std::numbers::pi / 6.0;
  EXPECT_NEAR(x.x, std::cos(angle), 1e-9) << x.x << "," << x.y;
  EXPECT_NEAR(x.y, std::sin(angle), 1e-9) << x.x << "," << x.y;
}

struct NullAnswerCase {
  const char* name;
  bool spaceHeld;
  // A total and not an increase: the second case makes nothing and still finds the one group of
  // the first.
  std::size_t groupsAfter; // in the drawing once the case has run
};

// Both cases type the same answers. What differs is the key held while the empty answer is read:
// with the space bar down it turns the dimension, otherwise it ends the command and the point
// after it is not used.
TEST_F(QorDimCreatePromptTest, TheSpaceBarTurnsTheDimensionAQuarterAndEnterEnds)
{
  const NullAnswerCase cases[] = {
      {"the space bar: turned, then placed", true, 1},
      {"Enter: the command ends with nothing more made", false, 1},
  };
  drawFront();
  for (const NullAnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the command starts and held for the whole run, so also during the empty answer
    // that ends the selection.
    kyWinSetKeyDown(VK_SPACE, c.spaceHeld);
    run("-QorDimAdd", {"ALL", "", "", "3000,-800"});
    // The key state outlives the command, so it is released before anything else runs.
    kyWinSetKeyDown(VK_SPACE, false);
    ASSERT_EQ(groups().size(), c.groupsAfter);
  }
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  const KyGeVector3d x = group->xDirection().normal();
  // The walls run along x, so a quarter turn gives y. isParallelTo accepts either sense.
  EXPECT_TRUE(x.isParallelTo(KyGeVector3d::kYAxis)) << x.x << "," << x.y;
}

TEST_F(QorDimCreatePromptTest, CancellingARotationDraggedAroundPutsTheDirectionBack)
{
  drawFront();
  // The preview follows the angle dragged, then Esc: along the walls again.
  {
    // Feeds the lines directly and not through run(), with a drag from 60 to 75 degrees and then
    // Esc. The point after them must still be taken, as Esc cancels the rotation and not the
    // command.
    KyEdTestLines lines({"ALL", "", "Rotation", "drag 60 75", "\x1b", "3000,-800"});
    runCommand("-QorDimAdd");
  }
  ASSERT_EQ(groups().size(), 1u);
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  const KyGeVector3d x = group->xDirection().normal();
  // Equality and not mere parallelism: the direction must be the one from before the drag, sense
  // included.
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kXAxis)) << x.x << "," << x.y;
}

TEST_F(QorDimCreatePromptTest, AGroupOnALockedLayerIsCreatedAndTheLayerLockedAgain)
{
  drawFront();
  // A first group is made while nothing is locked, simply to learn which layer groups are put on.
  run("-QorDimAdd", {"ALL", "", "3000,-800"});
  ASSERT_EQ(groups().size(), 1u);
  KyDbObjectId layer;
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
    layer = group->layerId();
  }
  // The guard is a temporary and closes at the end of this statement, so the layer is not held
  // open when the command runs.
  KyDbOpenGuard<KyDbLayerTableRecord>(layer, KyDbOpenMode::eForWrite)->setIsLocked(true);
  run("-QorDimAdd", {"ALL", "", "3000,-1600"});
  const std::vector<KyDbObjectId> made = groups();
  ASSERT_EQ(made.size(), 2u);
  // The later of the two groups, the one made while the layer was locked.
  KyDbOpenGuard<QorDbDimensionGroup> second(made.back(), KyDbOpenMode::eForRead);
  EXPECT_EQ(second->layerId(), layer);
  // A group that was created but could not be written to afterwards would have no objects
  // attached.
  EXPECT_FALSE(second->attachedObjects().empty());
  EXPECT_TRUE(KyDbOpenGuard<KyDbLayerTableRecord>(layer, KyDbOpenMode::eForRead)->isLocked());
}

TEST_F(QorDimCreatePromptTest, TheFirstUseRemembersTheStyleTheCommandStartedWith)
{
  lastUsed().setString("StyleName", nullptr); // never used on this machine
  drawFront();
  // Ended at once: the style read is still written back for the next time.
  run("-QorDimAdd", {"ALL", "", ""});
  EXPECT_TRUE(groups().empty());
  // The value was cleared above, so "(none)" would mean that nothing was written back. The
  // standard name must be there although no group was made.
  EXPECT_EQ(lastUsed().getString("StyleName", "(none)"), QorDict::standardName());
}

TEST_F(QorDimCreatePromptTest, AStyleChosenAtThePositionOfPreselectedWallsGivesTheGroupIt)
{
  {
    // The dictionary object lives in a block of its own and is gone before the command looks for
    // styles.
    QorDictDimensionStyle styles(mDrawing);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Narrow", styles.createRecord()), Kymo::eOk);
  }
  drawFront();
  // So far the model space holds nothing but the walls, so everything found in it is taken.
  std::vector<KyDbObjectId> walls;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDrawing->modelSpaceId(), KyDbOpenMode::eForRead);
    for (auto it = space->newIterator(); !it.done(); it.step())
      walls.push_back(it.objectId());
  }
  // With the walls already picked the command asks for no selection, which is why the answers
  // below begin at the position prompt, where Style is chosen.
  kyDocManagerPtr()->curDocument()->selectionSets().pickFirst = walls;
  run("-QorDimAdd", {"Style", "Narrow", "3000,-800"});
  ASSERT_EQ(groups().size(), 1u);
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  QorDictDimensionStyle styles(mDrawing);
  KyDbObjectId narrow;
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(styles.getAt("Narrow", narrow), Kymo::eOk);
  EXPECT_EQ(group->styleId(), narrow);
  EXPECT_EQ(group->attachedObjects().size(), walls.size());
}

// Two runs with opposite ends. The first places a group and its style is remembered; the second
// chooses the standard style but ends without a group, and the name from the first must stay.
TEST_F(QorDimCreatePromptTest, AStyleChosenDuringTheCommandIsRememberedOnlyWithAGroup)
{
  ASSERT_FALSE(qorDefaultDimensionStyle(mDrawing).isNull()); // the dictionary and Standard
  {
    QorDictDimensionStyle styles(mDrawing);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Narrow", styles.createRecord()), Kymo::eOk);
  }
  // Starts from a known name, so that finding "Narrow" later can come from the first run alone.
  ASSERT_TRUE(lastUsed().setString("StyleName", QorDict::standardName()));
  drawFront();
  run("-QorDimAdd", {"Style", "Narrow", "ALL", "", "3000,-800"});
  ASSERT_EQ(groups().size(), 1u);
  EXPECT_EQ(lastUsed().getString("StyleName", "(none)"), "Narrow");
  // Chosen again, but Enter ends the command without a group.
  run("-QorDimAdd", {"Style", QorDict::standardName(), "ALL", "", ""});
  EXPECT_EQ(groups().size(), 1u);
  EXPECT_EQ(lastUsed().getString("StyleName", "(none)"), "Narrow");
}

TEST_F(QorDimCreatePromptTest, AGroupCopiedFromAnotherKeepsNoneOfItsObjects)
{
  drawFront();
  run("-QorDimAdd", {"ALL", "", "3000,-800"});
  ASSERT_EQ(groups().size(), 1u);
  const KyDbObjectId source = groups().front();
  {
    QorUiPromptDimCreate prompt;
    // Takes the source group as the model for the new one. The objects attached to the source must
    // not come along, as the counts at the end check.
    prompt.initFromObject(source);
    // Only the first wall, by a crossing window around its start.
    QorPromptTestInput input({"C", "-100,-50", "1000,50", "", "3000,-1600"});
    // The crossing window reaches from x = -100 to 1000. It touches the first wall, which runs
    // from 0 to 3000, and not the second, which begins at 3000.
    prompt.runPrompt(false, false);
  }
  const std::vector<KyDbObjectId> made = groups();
  ASSERT_EQ(made.size(), 2u);
  // Picks whichever id is not the source, so the test does not depend on the order in which the
  // groups are listed.
  const KyDbObjectId copy = made.front() == source ? made.back() : made.front();
  EXPECT_EQ(
      KyDbOpenGuard<QorDbDimensionGroup>(copy, KyDbOpenMode::eForRead)->attachedObjects().size(),
      1u);
  // The source still has both its walls, so the new selection did not go to it by mistake.
  EXPECT_EQ(
      KyDbOpenGuard<QorDbDimensionGroup>(source, KyDbOpenMode::eForRead)->attachedObjects().size(),
      2u);
}

TEST_F(QorDimCreatePromptTest, ALineWhoseEndsCoincideKeepsItsOwnSystem)
{
  // Start and end are the same point, so the line has no direction from which an axis could be
  // taken.
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(4, 5, 0), KyGePoint3d(4, 5, 0));
  line->setDatabaseDefaults(mDrawing);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(line), id, mDrawing), Kymo::eOk);
  KyGeMatrix3d system;
  // The second member of the pair is the block reference the object was picked through. It is left
  // null for an object picked directly.
  ASSERT_EQ(qorDimObjectCoordSystem({id, {}}, system), Kymo::eOk);
  // The line's own system lies at the world origin, not at its point.
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  system.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d::kOrigin)) << origin.x << "," << origin.y;
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kXAxis)) << x.x << "," << x.y;
}

struct MemberSystemCase {
  const char* name;
  int memberType;
  KyGeVector3d xAxis, yAxis;
};

TEST_F(QorDimCreatePromptTest, AStructuralMemberIsMeasuredByItsType)
{
  ASSERT_TRUE(load("QorFraming40")) << mOutput.take(); // the member class
  // All members get the same location, x direction and normal, so the type alone decides. The
  // column is measured along (0,1,0), which is its normal crossed with its x direction, and has
  // the normal as y axis; beam and brace keep their own x.
  const MemberSystemCase cases[] = {
      {"a column stands on its normal", QorStructuralMemberData::kColumn, {0, 1, 0}, {0, 0, 1}},
      {"a beam runs along its x direction", QorStructuralMemberData::kBeam, {1, 0, 0}, {0, 1, 0}},
      {"a brace runs along its x direction", QorStructuralMemberData::kBrace, {1, 0, 0}, {0, 1, 0}},
  };
  for (const MemberSystemCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto member = std::make_unique<QorDbStructuralMember>();
    ASSERT_EQ(member->setMemberType(c.memberType), Kymo::eOk);
    ASSERT_EQ(member->setLocation({1, 2, 0}), Kymo::eOk);
    ASSERT_EQ(member->setXDirection(KyGeVector3d::kXAxis), Kymo::eOk);
    ASSERT_EQ(member->setNormal(KyGeVector3d::kZAxis), Kymo::eOk);
    const KyDbObjectId id = add(std::move(member));
    KyGeMatrix3d system;
    ASSERT_EQ(qorDimObjectCoordSystem({id, {}}, system), Kymo::eOk);
    expectSystem(system, {1, 2, 0}, c.xAxis, c.yAxis);
  }
}

TEST_F(QorDimCreatePromptTest, ALinePickedThroughATurnedBlockReferenceIsWhereTheUserSeesIt)
{
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(5, 0, 0), KyGePoint3d(15, 0, 0)));
  auto turned = std::make_unique<KyDbBlockReference>();
  ASSERT_EQ(turned->setPosition({100, 200, 0}), Kymo::eOk);
  // A quarter turn takes the start (5,0) to (0,5), and the insertion point (100,200) moves it on
  // to (100,205).
  ASSERT_EQ(turned->setRotation(std::numbers::pi / 2.0), Kymo::eOk);
  const KyDbObjectId reference = add(std::move(turned));
  KyGeMatrix3d system;
  // The line itself now runs towards +y, but the system expected has its x axis at -y and its y
  // axis at +x. Both are reversed together, so z still points up.
  ASSERT_EQ(qorDimObjectCoordSystem({line, reference}, system), Kymo::eOk);
  // Its start turned a quarter about the insertion point, its axis with it.
  expectSystem(system, {100, 205, 0}, {0, -1, 0}, {1, 0, 0});
}

struct CreateUcsCase {
  const char* name;
  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis;
  KyGeVector3d measured; // the group's direction, up to its sense
  // How far the plane of the preview lies from the world origin, measured along its normal.
  double previewElevation;
};

TEST_F(QorDimCreatePromptTest, AGroupMadeInAUcsLiesInItsPlane)
{
  const double c = std::cos(std::numbers::pi / 6.0), s = std::sin(std::numbers::pi / 6.0);
  // A UCS turned within the walls' plane still measures along the walls. In the last case it
  // cannot: the normal is (0.5, -0.866, 0), the walls' direction (1,0,0) does not lie in that
  // plane, and the x axis of the UCS is used.
  const CreateUcsCase cases[] = {
      {"raised above the walls", {0, 0, 250}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 250.0},
      {"turned in the walls' plane: along the walls",
       {0, 0, 0},
       {c, s, 0},
       {-s, c, 0},
       {1, 0, 0},
       0.0},
      {"a front elevation", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.0},
      {"an elevation turned 30 degrees: along its x axis",
       {0, 0, 0},
       {c, s, 0},
       {0, 0, 1},
       {c, s, 0},
       0.0},
  };
  // Drawn once, before the first UCS is set, so the typed points of the walls are world
  // coordinates for all cases.
  drawFront();
  for (const CreateUcsCase& u : cases) {
    SCOPED_TRACE(u.name);
    // Clears away the group of the previous case, so that exactly one is expected each time. The
    // list holds ids alone and is not disturbed by the erasing.
    for (KyDbObjectId id : groups())
      KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->erase();
    // For the front elevation this is (1,0,0) x (0,0,1) = (0,-1,0), a normal pointing towards the
    // viewer.
    const KyGeVector3d normal = u.xAxis.crossProduct(u.yAxis);
    KyGeMatrix3d ucs;
    ucs.setCoordSystem(u.origin, u.xAxis, u.yAxis, normal);
    ASSERT_EQ(kyedSetCurrentUCS(ucs), kKyEdNormal);
    // Declared outside the block of the input because its preview is examined after the prompt has
    // ended.
    QorUiPromptDimCreate prompt;
    {
      // Below the middle of the first wall, as the UCS shows it.
      QorPromptTestInput input({"ALL", "", "1000,-800"});
      prompt.runPrompt(true, false);
    }
    // The preview the user placed was drawn in the UCS plane.
    const KyDbDimension* preview = prompt.geometry().dimension();
    EXPECT_TRUE(preview->normal().isEqualTo(normal));
    // The raised case has its origin at z = 250 with the normal straight up, so the elevation is
    // 250. The other origins are the world origin and give 0.
    EXPECT_NEAR(preview->elevation(), u.previewElevation, 1e-9);
    ASSERT_EQ(groups().size(), 1u);
    KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
    const KyGeVector3d x = group->xDirection().normal(), n = group->normal();
    EXPECT_TRUE(n.isEqualTo(normal)) << n.x << "," << n.y << "," << n.z;
    EXPECT_TRUE(x.isParallelTo(u.measured)) << x.x << "," << x.y << "," << x.z;
  }
}

TEST_F(QorDimCreatePromptTest, AGroupAddedLikeAPickedOneTakesItsStyle)
{
  {
    QorDictDimensionStyle styles(mDrawing);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Narrow", styles.createRecord()), Kymo::eOk);
  }
  drawFront();
  // The group to be picked has a style other than the standard one, so a match at the end cannot
  // come from the default. The run also leaves "Narrow" as the remembered name.
  run("-QorDimAdd", {"Style", "Narrow", "ALL", "", "3000,-800"});
  ASSERT_EQ(groups().size(), 1u);
  const KyDbObjectId picked = groups().front();
  // The group picked on its dimension line, then the walls by a crossing window.
  run("QorDimAddSelected", {"3000,-800", "C", "-100,-50", "6100,50", "", "3000,-1600"});
  const std::vector<KyDbObjectId> made = groups();
  ASSERT_EQ(made.size(), 2u);
  // The group that is not the picked one, whichever way round the two are listed.
  const KyDbObjectId added = made.front() == picked ? made.back() : made.front();
  KyDbOpenGuard<QorDbDimensionGroup> group(added, KyDbOpenMode::eForRead);
  EXPECT_EQ(group->styleId(),
            KyDbOpenGuard<QorDbDimensionGroup>(picked, KyDbOpenMode::eForRead)->styleId());
  // The crossing window from x = -100 to 6100 touches both walls.
  EXPECT_EQ(group->attachedObjects().size(), 2u);
}

TEST_F(QorDimCreatePromptTest, AGroupCopiedFromOneWithoutAStyleTakesTheStandardOne)
{
  drawFront();
  // Built directly and not by the command, since that is how a group comes to have no style.
  auto bare = std::make_unique<QorDbDimensionGroup>();
  bare->setDatabaseDefaults(mDrawing);
  const KyDbObjectId source = add(std::move(bare));
  // Secures the starting point: with a style on the source the test would not reach the case it is
  // about.
  ASSERT_TRUE(
      KyDbOpenGuard<QorDbDimensionGroup>(source, KyDbOpenMode::eForRead)->styleId().isNull());
  {
    QorUiPromptDimCreate prompt;
    prompt.initFromObject(source);
    QorPromptTestInput input({"ALL", "", "3000,-800"});
    prompt.runPrompt(false, false);
  }
  const std::vector<KyDbObjectId> made = groups();
  ASSERT_EQ(made.size(), 2u);
  const KyDbObjectId copy = made.front() == source ? made.back() : made.front();
  KyDbOpenGuard<QorDbDimensionGroup> group(copy, KyDbOpenMode::eForRead);
  // A null style on the model must not be copied; the drawing's default takes its place.
  EXPECT_EQ(group->styleId(), qorDefaultDimensionStyle(mDrawing));
  EXPECT_FALSE(group->attachedObjects().empty());
}

TEST_F(QorDimCreatePromptTest, ARememberedStyleNoLongerInTheDrawingGivesTheStandardOne)
{
  // No style of this name is ever added to the drawing, so looking it up fails as it would after a
  // removal.
  ASSERT_TRUE(lastUsed().setString("StyleName", "Removed"));
  drawFront();
  run("-QorDimAdd", {"ALL", "", "3000,-800"});
  ASSERT_EQ(groups().size(), 1u);
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  EXPECT_EQ(group->styleId(), qorDefaultDimensionStyle(mDrawing));
  EXPECT_FALSE(group->attachedObjects().empty());
}

struct DoorSideCase {
  const char* name;
  const char* cursor; // the side the door is placed from, which may mirror it
};

TEST_F(QorDimCreatePromptTest, ADoorPickedAloneIsMeasuredAlongItsTurnedWall)
{
  ASSERT_TRUE(load("QorEdifex40")) << mOutput.take(); // the door command
  // The wall runs along (1,1). The point (100,400) lies to its left and (800,100) to its right.
  const DoorSideCase cases[] = {
      {"placed from the wall's left", "100,400"},
      {"placed from its right, flipped", "800,100"},
  };
  run("-QorWallAdd", {"0,0", "3000,3000", ""});
  for (const DoorSideCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The group of the first case goes before the second, so that a single one is expected again.
    for (KyDbObjectId id : groups())
      KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->erase();
    // With offset 0 and a width of 900 the middle of the door lies 450 along the wall, at about
    // (318,318). From there 800 at right angles, about 566 in x and -566 in y, gives the point
    // (884,-248) used below.
    run("-QorDoorAdd", {"1500,1500", "WIdth", "900", "OFfset", "0", c.cursor, ""});
    // A window around the door alone, then a point 800 in front of its middle.
    run("-QorDimAdd", {"W", "-1000,-1000", "1800,1800", "", "884,-248"});
    ASSERT_EQ(groups().size(), 1u);
    KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
    // The window ends at 1800 while the wall goes on to 3000. A window of this kind takes only
    // what lies wholly inside it, so the door is the one object attached.
    ASSERT_EQ(group->attachedObjects().size(), 1u);
    const KyGeVector3d x = group->xDirection().normal();
    // The wall's direction at 45 degrees; for the flipped door the sense may be reversed.
    EXPECT_TRUE(x.isParallelTo(KyGeVector3d(1, 1, 0).normal())) << x.x << "," << x.y << "," << x.z;
    const KyDbObjectId door = group->attachedObjects().front().object;
    // The id of the door was copied out above, so the group can be closed before the door it
    // refers to is erased.
    group.close();
    KyDbOpenGuard<KyDbEntity>(door, KyDbOpenMode::eForWrite)->erase(); // room for the next
  }
}

} // namespace
