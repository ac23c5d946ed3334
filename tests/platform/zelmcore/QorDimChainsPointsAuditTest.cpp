// QorDimChainsPointsAuditTest.cpp - the points dimension chains take from
// objects other than a plain wall: a door in its frame, a curtain wall and
// its cells, a mass element, a line, and a wall picked inside a scaled
// block reference.
#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "KyDbBlockReference.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbMassElem.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbStructuralMember.h"
#include "QorDbWall.h"
#include "QorDimChains.h"
#include "QorEdifexStyles.h"
#include "QorGridAssemblyCells.h"
#include "QorSpaces.h"
#include "QorZelmTestDrawing.h"

namespace {

/// The X of each point, lowest first.
std::vector<double> sortedX(const std::vector<KyGePoint3d>& points)
{
  // Sorting frees the tests from the order in which an object yields its points. Equal values stay
  // in the list, so two points at one X are still seen as two.
  std::vector<double> xs;
  for (const KyGePoint3d& p : points)
    xs.push_back(p.x);
  std::ranges::sort(xs);
  return xs;
}

// The sizes are compared first, which keeps the index inside both lists. Values are matched by
// position, so the caller sorts beforehand; two empty lists match, which is how a key that gives
// nothing is expected.
MATCHER_P(AllNear, expected, "")
{
  if (arg.size() != expected.size())
    return false;
  for (std::size_t i = 0; i < arg.size(); ++i)
    if (std::abs(arg[i] - expected[i]) > 1e-6)
      return false;
  return true;
}

class QorDimChainsPointsAuditTest : public QorZelmTestDrawing {
protected:
  /// A 6000 wall along X, 200 wide about its baseline, in model space or in `block`.
  std::unique_ptr<QorDbWall> makeWall()
  {
    // The wall is handed out before it belongs to a drawing, so the caller chooses its owner:
    // addWall puts it into model space, the block reference test into a block. The checks are
    // EXPECT, because ASSERT returns without a value and cannot stand in a function that returns
    // one.
    auto wall = std::make_unique<QorDbWall>();
    EXPECT_EQ(wall->setLine({0, 0, 0}, {6000, 0, 0}, {0, 0, 1}), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200), Kymo::eOk);
    // Centred on its baseline, the 200 wide wall has its faces at y = -100 and y = 100. A point at
    // y = 0 is therefore on the baseline and not on a face.
    EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    return wall;
  }

  KyDbObjectId addWall()
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(makeWall(), id, &mDb), Kymo::eOk);
    return id;
  }

  /// A 900 door in a frame of 50 measured inside, its start 1000 along the wall.
  KyDbObjectId addFramedDoor(KyDbObjectId wall)
  {
    auto door = std::make_unique<QorDbDoor>();
    EXPECT_EQ(door->setWidth(900), Kymo::eOk);
    EXPECT_EQ(door->setFrameWidth(50), Kymo::eOk);
    KyDbObjectId id;
    // The door goes into the drawing first and is then reopened by its id to receive the anchor
    // that ties it to the wall.
    EXPECT_EQ(qorAppendToModelSpace(std::move(door), id, &mDb), Kymo::eOk);
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    EXPECT_EQ(anchor->setCurve(wall), Kymo::eOk);
    // The offset is where the frame begins, not the door leaf: with 900 inside and 50 of frame on
    // both sides the door covers 1000 to 2000 along the wall.
    anchor->xAnchor().setOffset(1000);
    // The guard is a temporary and ends with this statement, so the door is not held by it when
    // the id goes back to the caller.
    KyDbOpenGuard<QorDbGeo>(id, KyDbOpenMode::eForWrite)->setAnchor(std::move(anchor));
    return id;
  }

  /// A group 1000 below the origin whose one chain measures by `key`, on `object` seen
  /// through `path`.
  KyDbObjectId addGroup(const std::string& key, KyDbObjectId object, KyDbObjectId path)
  {
    // The pieces are built in the order in which they refer to each other: the properties with the
    // key, the style that points to them, then the group that uses the style. The object is
    // attached last, once the group is in the drawing and complete.
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    EXPECT_EQ(props->setChainCount(1), Kymo::eOk);
    EXPECT_EQ(props->addContentsKey(0, key), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    KyDbObjectId propsId;
    // The entry name is fixed, so this helper is meant to be called once for a drawing, as the
    // tests here do.
    EXPECT_EQ(named->setAt("QOR_AUDIT_CHAIN_PROPS", std::move(props), propsId), Kymo::eOk);
    named.close();
    const KyDbObjectId styleId = qorDefaultDimensionStyle(&mDb);
    {
      // The style's chain count has to agree with that of the properties it is given, here one.
      // The inner scope ends the write access before the group takes the style.
      KyDbOpenGuard<QorDbDimensionStyle> style(styleId, KyDbOpenMode::eForWrite);
      EXPECT_EQ(style->setChainCount(1), Kymo::eOk);
      EXPECT_EQ(style->setDispPropsId(propsId), Kymo::eOk);
    }
    auto group = std::make_unique<QorDbDimensionGroup>();
    EXPECT_EQ(group->setStyle(styleId), Kymo::eOk);
    EXPECT_EQ(group->setLocation({0, -1000, 0}), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(group), id, &mDb), Kymo::eOk);
    KyDbOpenGuard<QorDbDimensionGroup> placed(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(placed->complete(), Kymo::eOk);
    // An empty path stands for an object that lies in model space itself; for one inside a block
    // the path is the block reference through which it is seen.
    EXPECT_EQ(placed->attach(object, path), Kymo::eOk);
    return id;
  }
};

// The expected values in `along` are X positions in rising order. They equal distances along the
// wall, because the wall starts at the origin and runs along X.
struct FramedDoorCase {
  const char* name;
  const char* key;
  std::vector<double> along;
};

// The frame widens the door to 1000 overall; the minimum boundaries keep to
// its nominal 900 inside the frame.
const FramedDoorCase kFramedDoorCases[] = {
    {"EdgesAtTheOverallWidth", "QOR_STANDALONEOPENINGBASE_EDGES", {1000, 2000}},
    {"MaximumBoundariesAtTheOverallWidth", "QOR_WALL_OPENING_MAX_BOUNDARIES", {1000, 2000}},
    {"MinimumBoundariesInsideTheFrame", "QOR_WALL_OPENING_MIN_BOUNDARIES", {1050, 1950}},
    {"CentreInTheMiddle", "QOR_WALL_OPENING_CENTER", {1500}},
    {"StandAloneCentreInTheMiddle", "QOR_STANDALONEOPENINGBASE_CENTER", {1500}},
};

// WithParamInterface adds the parameter to a class that already has a fixture as its base, so the
// cases can use addWall and addFramedDoor.
class QorDimFramedDoorTest : public QorDimChainsPointsAuditTest,
                             public ::testing::WithParamInterface<FramedDoorCase> {};

TEST_P(QorDimFramedDoorTest, ADoorInItsFrameGivesItsPointsOnTheWallsBaseline)
{
  const KyDbObjectId door = addFramedDoor(addWall());
  const std::vector<KyGePoint3d> points = qorDimPointsOfObject(door, GetParam().key);
  EXPECT_THAT(sortedX(points), AllNear(GetParam().along));
  // The wall's faces are 100 away from y = 0, so a point taken from a face instead of the baseline
  // fails here.
  for (const KyGePoint3d& p : points)
    EXPECT_NEAR(p.y, 0.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Keys, QorDimFramedDoorTest, ::testing::ValuesIn(kFramedDoorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDimChainsPointsAuditTest, ACurtainWallsEdgesMarkBothSidesOfEveryCell)
{
  auto layout = std::make_unique<QorDbCurtainWallLayout>();
  ASSERT_EQ(layout->setBaseline({0, 0, 0}, {3000, 0, 0}), Kymo::eOk);
  ASSERT_EQ(layout->setBaseHeight(2500.0), Kymo::eOk);
  QorDictCurtainWallLayoutStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  // The standard style supplies the grid division from which the cells come; the test compares
  // with whatever cells result and assumes no number of them.
  ASSERT_EQ(layout->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(layout), id, &mDb), Kymo::eOk);
  std::vector<double> cellEdges;
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> placed(id, KyDbOpenMode::eForWrite);
    // The cells are read after update has laid them out. The surrounding scope ends the write
    // access before the points are asked for by id.
    ASSERT_EQ(placed->update(), Kymo::eOk);
    // An index may have no cell, so a null is skipped. The extents run from the start of the
    // baseline, and as that is the origin here they can be compared with drawing X directly.
    for (int i = 0; i < placed->assemblyImp()->cellCount(); ++i)
      if (const QorGridAssemblyCell* cell = placed->assemblyImp()->cellAt(i))
        cellEdges.insert(cellEdges.end(), {cell->minX(), cell->maxX()});
  }
  // Without a cell the loop below would check nothing and pass.
  ASSERT_FALSE(cellEdges.empty());
  const std::vector<double> edges = sortedX(qorDimPointsOfObject(id, "QOR_CURTAINWALL_EDGES"));
  // The check goes one way: each cell edge must be among the measured points, while the measured
  // points may include others, such as the ends of the wall.
  for (double x : cellEdges)
    EXPECT_TRUE(std::ranges::any_of(edges, [&](double e) { return std::abs(e - x) < 1e-6; }))
        << "a cell edge at " << x << " is not measured";
  ASSERT_FALSE(edges.empty());
  EXPECT_NEAR(edges.front(), 0.0, 1e-6);
  EXPECT_NEAR(edges.back(), 3000.0, 1e-6);
  EXPECT_THAT(sortedX(qorDimPointsOfObject(id, "QOR_CURTAINWALL_CENTER")),
              AllNear(std::vector<double>{1500}));
  EXPECT_TRUE(qorDimPointsOfObject(id, "QOR_WALL_WIDTH").empty()) << "a key of the wall";
}

// On an arc the cells' extents run along the baseline: their edges lie on
// the arc, the last at its end, none on the straight line past it.
TEST_F(QorDimChainsPointsAuditTest, AnArcCurtainWallsCellEdgesLieOnItsArc)
{
  // A quarter circle of this radius, about 1909.86, is 3000 long. From the centre at (0, radius)
  // the angle -pi/2 gives the start at the origin and the angle 0 the end at (radius, radius).
  const double radius = 3000.0 / (std::numbers::pi / 2.0);
  const KyGePoint3d centre(0, radius, 0);
  auto layout = std::make_unique<QorDbCurtainWallLayout>();
  ASSERT_EQ(layout->setArcBaseline(KyGeCircArc3d(centre, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis,
                                                 radius, -std::numbers::pi / 2.0, 0.0),
                                   KyGeVector3d::kZAxis),
            Kymo::eOk);
  ASSERT_EQ(layout->setBaseHeight(2500.0), Kymo::eOk);
  QorDictCurtainWallLayoutStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(layout->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(layout), id, &mDb), Kymo::eOk);
  ASSERT_EQ(KyDbOpenGuard<QorDbCurtainWallLayout>(id, KyDbOpenMode::eForWrite)->update(),
            Kymo::eOk);
  const std::vector<KyGePoint3d> edges = qorDimPointsOfObject(id, "QOR_CURTAINWALL_EDGES");
  // The arc's two ends alone would also pass the distance check below, so more than two points are
  // required.
  ASSERT_GT(edges.size(), 2u) << "the ends and the cells' edges";
  for (const KyGePoint3d& edge : edges)
    EXPECT_NEAR(edge.distanceTo(centre), radius, 1e-6) << edge.x << "," << edge.y;
  // Cell extents along the baseline reach 3000, but the arc's end has an X of only about 1909.86.
  // An extent used as a plain X would overshoot and be caught here.
  EXPECT_NEAR(std::ranges::max(sortedX(edges)), radius, 1e-6) << "nothing past the arc's end";
}

// A window assembly anchored in a wall is measured by its overall edges and
// by the edges of its cells between them.
TEST_F(QorDimChainsPointsAuditTest, AWindowAssemblyInAWallIsMeasuredByItsGridToo)
{
  const KyDbObjectId wall = addWall();
  auto assembly = std::make_unique<QorDbWindowAssembly>();
  ASSERT_EQ(assembly->setWidth(1500), Kymo::eOk);
  ASSERT_EQ(assembly->setHeight(1200), Kymo::eOk);
  QorDictWindowAssemblyStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(assembly->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(assembly), id, &mDb), Kymo::eOk);
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  ASSERT_EQ(anchor->setCurve(wall), Kymo::eOk);
  anchor->xAnchor().setOffset(1000);
  std::vector<double> cellEdges;
  {
    KyDbOpenGuard<QorDbWindowAssembly> laid(id, KyDbOpenMode::eForWrite);
    // The anchor is set before the layout is updated, so the cells read below belong to the
    // assembly as it stands in the wall.
    laid->setAnchor(std::move(anchor));
    ASSERT_EQ(laid->updateLayout(), Kymo::eOk);
    // Cell extents count from the assembly's own start. Adding the anchor offset of 1000 turns
    // them into positions along the wall, so the 1500 wide assembly covers 1000 to 2500 and its
    // centre is at 1750.
    for (int i = 0; i < laid->assemblyImp()->cellCount(); ++i)
      if (const QorGridAssemblyCell* cell = laid->assemblyImp()->cellAt(i))
        cellEdges.insert(cellEdges.end(), {1000 + cell->minX(), 1000 + cell->maxX()});
  }
  // One cell contributes two values, so more than two means that the grid really divides the
  // assembly and that inner edges are tested.
  ASSERT_GT(cellEdges.size(), 2u);
  const std::vector<double> edges = sortedX(qorDimPointsOfObject(id, "QOR_WINDOWASSEMBLY_EDGES"));
  ASSERT_FALSE(edges.empty());
  EXPECT_NEAR(edges.front(), 1000.0, 1e-6);
  EXPECT_NEAR(edges.back(), 2500.0, 1e-6);
  for (double x : cellEdges)
    EXPECT_TRUE(std::ranges::any_of(edges, [&](double e) { return std::abs(e - x) < 1e-6; }))
        << "a cell edge at " << x << " is not measured";
  EXPECT_THAT(sortedX(qorDimPointsOfObject(id, "QOR_WINDOWASSEMBLY_CENTER")),
              AllNear(std::vector<double>{1750}));
}

TEST_F(QorDimChainsPointsAuditTest, AMassElementIsMeasuredByTheFootprintOfItsBox)
{
  auto box = QorDbMassElem::create(kQorMassElemBox);
  ASSERT_EQ(box->setWidth(2000), Kymo::eOk);
  ASSERT_EQ(box->setDepth(1000), Kymo::eOk);
  ASSERT_EQ(box->setHeight(3000), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(box), id, &mDb), Kymo::eOk);
  const std::vector<KyGePoint3d> corners = qorDimPointsOfObject(id, "QOR_MASSELEM_BOUNDING_BOX");
  // Of the eight corners of a box the key gives the four of one level; the loop below checks that
  // they share one height.
  ASSERT_EQ(corners.size(), 4u);
  double low = 0, high = 0;
  // The extents are the lowest and highest parameter of the points along a direction. Only their
  // difference is compared, so the test does not depend on where the box lies about its origin.
  ASSERT_TRUE(qorDimExtents(corners, {0, 0, 0}, {1, 0, 0}, low, high));
  EXPECT_NEAR(high - low, 2000, 1e-6);
  ASSERT_TRUE(qorDimExtents(corners, {0, 0, 0}, {0, 1, 0}, low, high));
  EXPECT_NEAR(high - low, 1000, 1e-6);
  for (const KyGePoint3d& corner : corners)
    EXPECT_NEAR(corner.z, corners.front().z, 1e-9) << "all at the bottom";
  const std::vector<KyGePoint3d> centre = qorDimPointsOfObject(id, "QOR_MASSELEM_CENTER");
  ASSERT_EQ(centre.size(), 1u);
  // low and high still hold the extents along Y from the check above and must be measured along X
  // again before the middle is compared.
  ASSERT_TRUE(qorDimExtents(corners, {0, 0, 0}, {1, 0, 0}, low, high));
  EXPECT_NEAR(centre[0].x, (low + high) / 2.0, 1e-6);
}

TEST_F(QorDimChainsPointsAuditTest, ADoorsHeightInItsFrameShowsUnderItsOverallWidth)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addFramedDoor(wall);
  ASSERT_EQ(KyDbOpenGuard<QorDbDoor>(door, KyDbOpenMode::eForWrite)->setHeight(2100), Kymo::eOk);
  const KyDbObjectId groupId = addGroup("QOR_WALL_LENGTH_BOUNDARIES", wall, {});
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForWrite);
  // addGroup attached only the wall, so the door is added here; without it the chain would have no
  // opening to divide it.
  ASSERT_EQ(group->attach(door), Kymo::eOk);
  // Settings handed to the updater take the place of those in the group's style. The style's chain
  // has the wall's ends as its one key, while these add the opening's outer boundaries.
  QorDimGroupDispData props;
  props.chains.resize(1);
  props.chains[0].keys = {"QOR_WALL_LENGTH_BOUNDARIES", "QOR_WALL_OPENING_MAX_BOUNDARIES"};
  props.openingHeight = 1;
  const QorDimTextRecords texts = QorDimGroupUpdater(*group, props).textRecords(0, 0);
  // The points at 0, 1000, 2000 and 6000 give three texts. The first two both read 1000, one for
  // the stretch before the door and one for the door in its frame, so the second line tells them
  // apart.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "1000");
  EXPECT_EQ(texts[0].secondLine, "") << "from the wall's start to the door";
  EXPECT_EQ(texts[1].text, "1000");
  // The frame counts once in the height, 2100 + 50, but twice in the width, 900 + 50 + 50.
  EXPECT_EQ(texts[1].secondLine, "2150") << "the door's height with its head frame";
  EXPECT_EQ(texts[2].secondLine, "");
  props.openingHeight = 0;
  EXPECT_EQ(QorDimGroupUpdater(*group, props).textRecords(0, 0)[1].secondLine, "")
      << "the switch off shows no height";
}

// A beam along X: its ends by its outline, its middle by its centre.
TEST_F(QorDimChainsPointsAuditTest, AStructuralMemberIsMeasuredByItsAxisEnds)
{
  ASSERT_TRUE(linker()->loadApp("QorFraming40", KyRx::kOnLoadRequest, false, false));
  auto beam = std::make_unique<QorDbStructuralMember>();
  ASSERT_EQ(beam->setAxis({500, 2000, 0}, {4500, 2000, 0}), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(beam), id, &mDb), Kymo::eOk);
  // The outline yields two points at each end of the beam, which share their X, so both 500 and
  // 4500 appear twice.
  EXPECT_THAT(sortedX(qorDimPointsOfObject(id, "QOR_STRUCTURAL_OUTER_BOUNDARIES_COMPLETE")),
              AllNear(std::vector<double>{500, 500, 4500, 4500}));
  EXPECT_THAT(sortedX(qorDimPointsOfObject(id, "QOR_STRUCTURAL_CENTER")),
              AllNear(std::vector<double>{2500}));
  EXPECT_TRUE(qorDimPointsOfObject(id, "QOR_WALL_LENGTH_BOUNDARIES").empty());
}

// The object is made by a function when the test runs, since an id exists only once its drawing
// does. Lambdas without captures convert to this plain pointer.
struct PassedOverCase {
  const char* name;
  Kymo::ErrorStatus expected;
  KyDbObjectId (*object)(KyDbDatabase& other);
};

const PassedOverCase kPassedOverCases[] = {
    {"ANullIdIsPassedOver", Kymo::eNullObjectId, [](KyDbDatabase&) { return KyDbObjectId(); }},
    {"ALineOfAnotherDrawingIsRefused", Kymo::eHostCallFailed,
     [](KyDbDatabase& other) {
       KyDbObjectId id;
       EXPECT_EQ(qorAppendToModelSpace(
                     std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0)), id,
                     &other),
                 Kymo::eOk);
       return id;
     }},
};

class QorDimPassedOverTest : public QorDimChainsPointsAuditTest,
                             public ::testing::WithParamInterface<PassedOverCase> {};

TEST_P(QorDimPassedOverTest, AttachingAnswersItsStatusAndKeepsTheGroupsObjects)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId groupId = addGroup("QOR_WALL_LENGTH_BOUNDARIES", wall, {});
  // Declared ahead of the guard and the attach call, the second drawing outlives the use of the id
  // that comes from it.
  KyDbDatabase other;
  const KyDbObjectId object = GetParam().object(other);
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForWrite);
  EXPECT_EQ(group->attach(object), GetParam().expected);
  // A refused object must neither join the list nor push out the wall that addGroup attached.
  ASSERT_EQ(group->attachedObjects().size(), 1u);
  EXPECT_EQ(group->attachedObjects()[0].object, wall);
}

INSTANTIATE_TEST_SUITE_P(Statuses, QorDimPassedOverTest, ::testing::ValuesIn(kPassedOverCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
  const char* name;
  const char* key;
  std::vector<double> along;
};

// The line runs from X 100 to X 500, which puts its middle at 300. The empty list expects no
// points at all for a key that belongs to walls.
const LineCase kLineCases[] = {
    {"EndpointsAtBothEnds", "QOR_KYMOTEXENTITY_ENDPOINTS", {100, 500}},
    {"OuterBoundariesAtBothEnds", "QOR_KYMOTEXENTITY_OUTER_BOUNDARIES_COMPLETE", {100, 500}},
    {"MidpointHalfWay", "QOR_KYMOTEXENTITY_MIDPOINT", {300}},
    {"AWallsKeyGivesNothing", "QOR_WALL_LENGTH_BOUNDARIES", {}},
};

class QorDimLinePointsTest : public QorDimChainsPointsAuditTest,
                             public ::testing::WithParamInterface<LineCase> {};

TEST_P(QorDimLinePointsTest, ALineGivesItsPointsByKey)
{
  KyDbObjectId id;
  // The line lies at y = 40, but only X is compared here, because sortedX drops the other
  // coordinates.
  ASSERT_EQ(
      qorAppendToModelSpace(
          std::make_unique<KyDbLine>(KyGePoint3d(100, 40, 0), KyGePoint3d(500, 40, 0)), id, &mDb),
      Kymo::eOk);
  EXPECT_THAT(sortedX(qorDimPointsOfObject(id, GetParam().key)), AllNear(GetParam().along));
}

INSTANTIATE_TEST_SUITE_P(Keys, QorDimLinePointsTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDimChainsPointsAuditTest, AWallInsideAScaledBlockReferenceIsMeasuredAsItShows)
{
  KyDbObjectId blockId;
  {
    // The table is opened in a scope of its own and released before the new record is opened
    // through the id that add filled in.
    KyDbOpenGuard<KyDbBlockTable> table(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName("AUDIT_WALLS");
    ASSERT_EQ(table->add(std::move(block), blockId), Kymo::eOk);
  }
  KyDbObjectId wall;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
    // Inside the block the wall keeps the block's coordinates, from (0, 0) to (6000, 0); the
    // reference alone gives it a place and size in the drawing.
    ASSERT_EQ(qorAppendToBlock(makeWall(), wall, block.get()), Kymo::eOk);
  }
  auto placed = std::make_unique<KyDbBlockReference>(KyGePoint3d(500, 3000, 0), blockId);
  // Scaled by 2 and inserted at (500, 3000), the wall shows from (500, 3000) to (12500, 3000), so
  // 12000 is measured instead of 6000.
  ASSERT_EQ(placed->setScaleFactors(KyGeScale3d(2.0)), Kymo::eOk);
  KyDbObjectId reference;
  ASSERT_EQ(qorAppendToModelSpace(std::move(placed), reference, &mDb), Kymo::eOk);

  // The wall is named together with the reference that shows it. The wall's own id says nothing of
  // the insertion point or the scale.
  const KyDbObjectId groupId = addGroup("QOR_WALL_LENGTH_BOUNDARIES", wall, reference);
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForRead);
  const QorDimGroupUpdater updater(*group);
  const std::vector<QorDimTextInfo> dims = updater.info().dimensions(0);
  ASSERT_EQ(dims.size(), 1u);
  EXPECT_NEAR(dims[0].value, 12000, 1e-6) << "twice the wall's length";
  const std::vector<QorDimChainPoint>& points = updater.info().points(0);
  // The count is checked before the points are indexed: one dimension needs exactly the two points
  // at its ends.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].extensionStart.x, 500, 1e-6);
  EXPECT_NEAR(points[0].extensionStart.y, 3000, 1e-6) << "the extension line starts at the wall";
}

} // namespace
