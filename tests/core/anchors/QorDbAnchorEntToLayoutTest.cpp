// QorDbAnchorEntToLayoutTest.cpp - entities anchored to nodes, cells and
// volumes of layout grids: placement in the place's frame, mirrors and
// rotations, resizing less margins (a polygon's outline too), following the
// grid, erasing with the place and undoing that, and filing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyGeBoundBlock3d.h"
#include "QorAnchorsTestEnv.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDbBlockRef.h"
#include "QorDbLayoutGrid.h"
#include "QorDbPolygon.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDesc.h"
#include "QorScaleInfo.h"

namespace {

// Test flow shared by the whole suite: a helper builds a grid and appends it to the test database,
// `anchorTo` makes an anchor to one of its places, `addAnchored` puts that on an entity, and
// `placed` copies the outcome out for checking. Between steps the tests hold object ids rather
// than open objects, because each helper opens what it needs and closes it again; an entity or
// grid left open could block the next helper's open.
class QorAnchorEntToLayoutTest : public QorAnchorsTest {
protected:
  /// A rectangular grid at `origin` of `us` by `vs` bays of the sizes, laid out by repeat.
  KyDbObjectId addGrid(double uBay, int us, double vBay, int vs,
                       const KyGePoint3d& origin = KyGePoint3d::kOrigin)
  {
    // The grid is built while still outside the database and is handed over by `append`, so after
    // the move only the returned id may be used.
    auto grid = std::make_unique<QorDbLayoutGrid2d>();
    QorGeGridUV& uv = *grid->gridUV();
    // The length is the bay size times the count, so the repeat layout fills it with whole bays: 4
    // by 2 along U and 3 by 1 along V give lengths 8 and 3, with lines at U 0, 4, 8 and V 0, 3.
    for (const auto& [axis, bay, count] :
         {std::tuple{QorGeGridUV::kU, uBay, us}, std::tuple{QorGeGridUV::kV, vBay, vs}}) {
      uv.setLayoutType(axis, 1);
      uv.setStartOffset(axis, 0.0);
      uv.setEndOffset(axis, 0.0);
      uv.setBaySize(axis, bay);
      uv.setLength(axis, bay * count);
    }
    uv.update();
    uv.update();
    // The lines are laid out from zero in the grid's own plane, so the location shifts all places
    // alike: with origin (10, 20, 5) the node at U 4, V 3 stands at (14, 23, 5).
    grid->setLocation(origin);
    return append(std::move(grid));
  }

  /// A rectangular volume grid of `counts` bays of the sizes along U, V and W, laid out by repeat.
  KyDbObjectId addGrid3d(const std::array<double, 3>& bays, const std::array<int, 3>& counts)
  {
    auto grid = std::make_unique<QorDbLayoutGrid3d>();
    QorGeGridUVW& uvw = *grid->grid();
    // The axis constants also index `bays` and `counts`, so both arrays must be given in the order
    // U, V, W.
    for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV, QorGeGridUV::kW}) {
      uvw.setLayoutType(axis, 1);
      uvw.setStartOffset(axis, 0.0);
      uvw.setEndOffset(axis, 0.0);
      uvw.setBaySize(axis, bays[axis]);
      uvw.setLength(axis, bays[axis] * counts[axis]);
    }
    uvw.update();
    uvw.update();
    return append(std::move(grid));
  }

  /// A manual grid with lines at the values given.
  KyDbObjectId addManualGrid(const std::vector<double>& us, const std::vector<double>& vs)
  {
    auto grid = std::make_unique<QorDbLayoutGrid2d>();
    // The shape type is set before any node is added, and the grid then has just the nodes put in
    // below, with no bay sizes or lengths to derive lines from.
    grid->setShapeType(0);
    // A node goes in for every pair of values: {0, 4, 8} by {0, 3} gives six nodes and so two
    // cells.
    for (const double u : us)
      for (const double v : vs)
        grid->gridUV()->addNode(u, v);
    grid->gridUV()->update();
    return append(std::move(grid));
  }

  /// An entity of the sizes (its box from (-w/2,-d/2,0)) anchored by `anchor`.
  template <class Anchor>
  KyDbObjectId addAnchored(std::unique_ptr<Anchor> anchor, const KyGeScale3d& size = {1, 1, 1})
  {
    auto entity = std::make_unique<QorDbBlockRef>();
    // The size is set before the anchor goes to work, as centring, flips and turns are all
    // reckoned from the entity's box. The default leaves a unit box.
    entity->setScale(size);
    EXPECT_EQ(entity->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId id = append(std::move(entity));
    // The entity is placed by an explicit forced update once it is in the database. The update's
    // result is not checked, so the id also comes back for an entity that its anchor erases. The
    // guard closes the entity on return, which lets the caller open it.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    geo->updateEcs(true);
    return id;
  }

  template <class Anchor> std::unique_ptr<Anchor> anchorTo(KyDbObjectId tool, std::uint32_t target)
  {
    // The anchor comes back unattached, so a test can still set margins, turns or offsets on it
    // before `addAnchored` takes it over. The target id must come from the same tool, as `cellAt`,
    // `volumeAt` and `nodeAt` give it.
    auto anchor = std::make_unique<Anchor>();
    EXPECT_EQ(anchor->setLayoutTool(tool), Kymo::eOk);
    anchor->setTargetId(target);
    return anchor;
  }

  // The point need not be a cell's centre: in a grid of 4 by 3 bays (2, 1, 0) picks the cell whose
  // centre is (2, 1.5, 0). The two lookups below work alike for volumes and nodes.
  std::uint32_t cellAt(KyDbObjectId grid, const KyGePoint3d& point)
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(grid, KyDbOpenMode::eForRead);
    return opened->nearestCell(point);
  }
  std::uint32_t volumeAt(KyDbObjectId grid, const KyGePoint3d& point)
  {
    KyDbOpenGuard<QorDbLayoutGrid3d> opened(grid, KyDbOpenMode::eForRead);
    return opened->nearestVolume(point);
  }
  std::uint32_t nodeAt(KyDbObjectId tool, const KyGePoint3d& point)
  {
    // Opened by the base class of layout tools, so the lookup is not tied to the flat grid.
    KyDbOpenGuard<QorDbLayoutTool> opened(tool, KyDbOpenMode::eForRead);
    return opened->nearestNode(point);
  }

  // A copy of the entity's state at one moment. It does not follow later changes, so a test must
  // call `placed` again after changing the grid.
  struct Placed {
    KyGeMatrix3d ecs;
    KyGeScale3d size;
    bool erased = false;
    // The location is wherever the entity's matrix takes the origin, so it covers the turns and
    // flips about the box's centre too.
    KyGePoint3d location() const { return KyGePoint3d(KyGePoint3d::kOrigin).transformBy(ecs); }
    // `i` is 0, 1 or 2 for X, Y and Z; the axes are read from the matrix as they stand, so a
    // mirrored one shows its reversed direction.
    KyGeVector3d axis(int i) const
    {
      KyGePoint3d o;
      KyGeVector3d a[3];
      ecs.getCoordSystem(o, a[0], a[1], a[2]);
      return a[i];
    }
  };
  Placed placed(KyDbObjectId id)
  {
    KyDbObject* object = nullptr;
    Placed p;
    // The last argument allows an erased entity to be opened. Without it the tests that expect an
    // erased entity could not read its state.
    EXPECT_EQ(kyDbOpenObject(object, id, KyDbOpenMode::eForRead, true), Kymo::eOk);
    auto* ref = QorDbBlockRef::cast(object);
    // An object of another class yields the default record: not erased, with the matrix and size
    // as constructed.
    if (!ref)
      return p;
    ref->getEcs(p.ecs);
    ref->scale(p.size);
    p.erased = ref->isErased();
    object->close();
    return p;
  }

  /// Runs `change` on the grid open for write; it closes after.
  template <class Change> void changeGrid(KyDbObjectId id, Change change)
  {
    // The guard closes the grid when this returns, so a test may read the anchored entity right
    // after the call and expect it to have followed. A failed `ASSERT_TRUE` leaves only this
    // helper, not the calling test.
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(grid);
    change(*grid->gridUV());
  }
};

// The comparison goes through `isEqualTo` because turned axes carry rounding errors; the
// components are printed since a bare false would not tell what came out.
void expectVector(const KyGeVector3d& got, const KyGeVector3d& want)
{
  EXPECT_TRUE(got.isEqualTo(want)) << got.x << ", " << got.y << ", " << got.z;
}

TEST_F(QorAnchorEntToLayoutTest, ANewNodeAnchorTakesTheNodesAxesAndRestsCentredOnIt)
{
  const KyDbObjectId grid = addGrid(4, 2, 3, 1, KyGePoint3d(10, 20, 5));
  const std::uint32_t node = nodeAt(grid, KyGePoint3d(14, 23, 5));
  auto anchor = anchorTo<QorDbAnchorEntToLayoutNode>(grid, node);
  // Both settings are read before anything sets them, so these are the defaults of a new node
  // anchor. Later tests lean on them where they leave the settings alone.
  EXPECT_TRUE(anchor->useTargetOrientation());
  EXPECT_TRUE(anchor->centerOnTarget());
  // A box from (0,0,0) to (2,1,3): its centre lands on the node, its base on the plane.
  const KyDbObjectId id = addAnchored(std::move(anchor), KyGeScale3d(2, 1, 3));
  // The height 5 comes from the grid's location: the entity's base rests on the grid's plane, not
  // on the world's.
  qorExpectPoint(placed(id).location(), KyGePoint3d(14, 23, 5));
  expectVector(placed(id).axis(0), KyGeVector3d::kXAxis);
}

// One row of the table below: the anchor's settings first, then the location and axes they must
// lead to. The turns about X and Y stand last with zero defaults, so rows without them can end at
// `z`.
struct NodePlacementCase {
  const char* name;
  bool useTargetOrientation;
  KyGeVector3d normal;
  bool center;
  KyGeVector3d offset;
  double rotationZ;
  // A bit mask: 1 flips X, 2 flips Y and 4 flips Z.
  std::uint16_t flips;
  KyGePoint3d location;
  KyGeVector3d x, y, z;
  double rotationX = 0, rotationY = 0;
};

// googletest finds this overload by the argument's type and prints the case's name in messages
// instead of the struct's raw bytes.
void PrintTo(const NodePlacementCase& c, std::ostream* os)
{
  *os << c.name;
}

// The node stands at (4,3,0) of a grid at the origin; the entity is 2 by 1 by
// 3 with its location at the middle of its base.
const NodePlacementCase kNodePlacements[] = {
    {"centredOnTheNode", true, {}, true, {}, 0, 0, {4, 3, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"notCentredKeepsTheLocationAtTheNode",
     true,
     {},
     false,
     {},
     0,
     0,
     {4, 3, 0},
     {1, 0, 0},
     {0, 1, 0},
     {0, 0, 1}},
    {"offsetAlongTheFrame",
     true,
     {},
     false,
     {1, 2, 3},
     0,
     0,
     {5, 5, 3},
     {1, 0, 0},
     {0, 1, 0},
     {0, 0, 1}},
    {"zeroNormalGivesTheWorldAxes",
     false,
     {},
     false,
     {},
     0,
     0,
     {4, 3, 0},
     {1, 0, 0},
     {0, 1, 0},
     {0, 0, 1}},
    {"upNormalGivesALeftHandedFrame",
     false,
     {0, 0, 1},
     false,
     {},
     0,
     0,
     {4, 3, 0},
     {1, 0, 0},
     {0, -1, 0},
     {0, 0, 1}},
    {"quarterTurnAboutZ",
     true,
     {},
     false,
     {},
     std::numbers::pi / 2,
     0,
     {4, 3, 0},
     {0, 1, 0},
     {-1, 0, 0},
     {0, 0, 1}},
    // Mirrored across its own YZ plane through the box's centre: still at the node.
    {"flipXAboutTheMiddle", true, {}, false, {}, 0, 1, {4, 3, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    // Mirrored across its XY plane at half height: the base goes to 3 above.
    {"flipZAboutTheMiddle", true, {}, false, {}, 0, 4, {4, 3, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    // Quarter turns about Z, then Y, then X, all about the box's centre (0,0,1.5):
    // X ends up, Z along X and the base's middle half a height behind the centre.
    {"quarterTurnsAboutZThenYThenX",
     true,
     {},
     false,
     {},
     std::numbers::pi / 2,
     0,
     {2.5, 3, 1.5},
     {0, 0, 1},
     {0, -1, 0},
     {1, 0, 0},
     std::numbers::pi / 2,
     std::numbers::pi / 2},
};

class QorAnchorEntToLayoutNodePlacements : public QorAnchorEntToLayoutTest,
                                           public ::testing::WithParamInterface<NodePlacementCase> {
};

TEST_P(QorAnchorEntToLayoutNodePlacements, PutTheEntityInTheNodesFrame)
{
  // The three turns show how a location follows from the box: the centre stays at (4, 3, 1.5), the
  // entity's Z axis ends along world X, and the base lies half the height of 3 back along it, at
  // (4 - 1.5, 3, 1.5) = (2.5, 3, 1.5).
  const NodePlacementCase& c = GetParam();
  const KyDbObjectId grid = addGrid(4, 1, 3, 1);
  auto anchor = anchorTo<QorDbAnchorEntToLayoutNode>(grid, nodeAt(grid, KyGePoint3d(4, 3, 0)));
  anchor->setUseTargetOrientation(c.useTargetOrientation);
  // The rows with the target's orientation off show what the normal does: zero gives the world
  // axes, while (0, 0, 1) gives X = (1, 0, 0) and Y = (0, -1, 0), whose cross product points down
  // although Z points up.
  anchor->setAnchorNormal(c.normal);
  anchor->setCenterOnTarget(c.center);
  // The offset is added in the place's frame: (1, 2, 3) from the node (4, 3, 0) gives (5, 5, 3).
  anchor->setOffset(c.offset);
  anchor->setRotationZ(c.rotationZ);
  anchor->setRotationY(c.rotationY);
  anchor->setRotationX(c.rotationX);
  // The mask is taken apart bit by bit, so a row with flips 4 sets the Z flip and leaves X and Y
  // unflipped.
  anchor->setFlipX(c.flips & 1);
  anchor->setFlipY(c.flips & 2);
  anchor->setFlipZ(c.flips & 4);
  const Placed p = placed(addAnchored(std::move(anchor), KyGeScale3d(2, 1, 3)));
  qorExpectPoint(p.location(), c.location);
  expectVector(p.axis(0), c.x);
  expectVector(p.axis(1), c.y);
  expectVector(p.axis(2), c.z);
}

// googletest builds each test's name from the case's name, so the names in the table must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorAnchorEntToLayoutNodePlacements,
                         ::testing::ValuesIn(kNodePlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// An entity that is a mere line (two of its box's edges zero) has no box:
// it keeps its own frame at the node, turned about its own location.
TEST_F(QorAnchorEntToLayoutTest, AnEntityWithTwoZeroEdgesHasNoBoxAndKeepsItsFrame)
{
  const KyDbObjectId grid = addGrid(4, 1, 3, 1);
  // One size lies flat along X, the other stands along Z, so the rule is checked for a missing
  // height as well as for a missing width.
  for (const KyGeScale3d& size : {KyGeScale3d(2, 0, 0), KyGeScale3d(0, 0, 3)}) {
    SCOPED_TRACE(size.sx);
    auto anchor = anchorTo<QorDbAnchorEntToLayoutNode>(grid, nodeAt(grid, KyGePoint3d(4, 3, 0)));
    // Centring is left at its default of on, yet the location stays exactly at the node, as there
    // is no box to centre. The quarter turn takes X to +Y and Y to -X.
    anchor->setRotationZ(std::numbers::pi / 2);
    const Placed p = placed(addAnchored(std::move(anchor), size));
    qorExpectPoint(p.location(), KyGePoint3d(4, 3, 0));
    expectVector(p.axis(0), KyGeVector3d::kYAxis);
    expectVector(p.axis(1), -KyGeVector3d::kXAxis);
    expectVector(p.axis(2), KyGeVector3d::kZAxis);
  }
}

TEST_F(QorAnchorEntToLayoutTest, ACellAnchorSizesTheEntityToTheCellPlusMarginsAndFollowsTheBays)
{
  const KyDbObjectId grid = addGrid(4, 2, 3, 1);
  // The point (6, 1.5) lies in the second bay, U 4 to 8. A cell that starts away from zero moves
  // as well as grows when the bays change.
  auto anchor = anchorTo<QorDbAnchorEntToLayoutCell>(grid, cellAt(grid, KyGePoint3d(6, 1.5, 0)));
  EXPECT_TRUE(anchor->resizeToTarget());
  anchor->setMargin(0.5);
  const KyDbObjectId id = addAnchored(std::move(anchor));
  Placed p = placed(id);
  // The margin counts on both sides: 4 + 2 * 0.5 = 5 across and 3 + 2 * 0.5 = 4 deep.
  EXPECT_DOUBLE_EQ(p.size.sx, 5);
  EXPECT_DOUBLE_EQ(p.size.sy, 4);
  EXPECT_DOUBLE_EQ(p.size.sz, 1) << "a cell has no height: the entity keeps its own";
  qorExpectPoint(p.location(), KyGePoint3d(6, 1.5, 0));

  changeGrid(grid, [](QorGeGridUV& uv) {
    // The length changes together with the bay size so that there are still two bays; the anchored
    // cell then runs from U 6 to 12.
    uv.setBaySize(QorGeGridUV::kU, 6);
    uv.setLength(QorGeGridUV::kU, 12);
  });
  // No update of the entity is asked for here: closing the changed grid must have been enough. The
  // new width is 6 + 2 * 0.5 = 7 and the new centre U 9.
  p = placed(id);
  EXPECT_DOUBLE_EQ(p.size.sx, 7);
  qorExpectPoint(p.location(), KyGePoint3d(9, 1.5, 0));
}

// A polygon takes the cell's unequal sides plus margins as its outline's
// box and rests centred on the cell, however its outline lay in its plane.
TEST_F(QorAnchorEntToLayoutTest, ACellAnchorSizesAPolygonsOutlineAndCentresIt)
{
  const KyDbObjectId grid = addGrid(4, 2, 3, 1);
  auto anchor = anchorTo<QorDbAnchorEntToLayoutCell>(grid, cellAt(grid, KyGePoint3d(6, 1.5, 0)));
  anchor->setMargin(0.5);
  auto polygon = std::make_unique<QorDbPolygon>();
  // The outline is 2 by 1 and lies off its own origin, from (1, 1) to (3, 2), so a result that
  // merely scaled it or put its origin on the cell would not be centred. The first vertex is
  // repeated at the end to close it.
  ASSERT_EQ(polygon->setVertices({{1, 1}, {3, 1}, {3, 2}, {1, 2}, {1, 1}}), Kymo::eOk);
  ASSERT_EQ(polygon->setAnchor(std::move(anchor)), Kymo::eOk);
  const KyDbObjectId id = append(std::move(polygon));
  // `updateEcs` needs the polygon open for write. Inside this test the name `placed` means this
  // guard and hides the fixture's method.
  KyDbOpenGuard<QorDbPolygon> placed(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(placed->updateEcs(true), Kymo::eOk);
  KyGePoint2d upperLeft, lowerRight;
  // The corners are upper left and lower right, so the width is right less left but the height is
  // upper less lower; the same subtraction for both would make one negative.
  placed->profile()->getExtents(upperLeft, lowerRight);
  EXPECT_NEAR(lowerRight.x - upperLeft.x, 5, 1e-9);
  EXPECT_NEAR(upperLeft.y - lowerRight.y, 4, 1e-9);
  KyGeMatrix3d ecs;
  placed->getEcs(ecs);
  // The middle is found in the polygon's own plane and then carried to world coordinates by its
  // matrix, because the outline's place depends on the vertices and the matrix together.
  const KyGePoint2d middle = upperLeft + (lowerRight - upperLeft) / 2;
  qorExpectPoint(KyGePoint3d(middle.x, middle.y, 0).transformBy(ecs), KyGePoint3d(6, 1.5, 0));
}

TEST_F(QorAnchorEntToLayoutTest, RemovingTheCellsLineErasesTheEntityAndUndoBringsBothBack)
{
  // The lines U 0, 4, 8 and V 0, 3 bound two cells. The anchor takes the one between U 4 and 8,
  // which cannot outlive the line at 8.
  const KyDbObjectId grid = addManualGrid({0, 4, 8}, {0, 3});
  const KyDbObjectId id =
      addAnchored(anchorTo<QorDbAnchorEntToLayoutCell>(grid, cellAt(grid, KyGePoint3d(6, 1.5, 0))));
  // Checked first so that the erased state found later can come only from the grid's change.
  ASSERT_FALSE(placed(id).erased);
  KyDbUndoController& undo = *mDb.undoController();
  // The group holds the grid's change and the erasing that follows from it, but not the making of
  // the grid and the entity. One `undo` therefore brings both back without removing either.
  undo.beginGroup();
  changeGrid(grid, [](QorGeGridUV& uv) { uv.removeULine(8); });
  undo.endGroup();
  EXPECT_TRUE(placed(id).erased);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_FALSE(placed(id).erased);
  KyDbOpenGuard<QorDbLayoutGrid2d> opened(grid, KyDbOpenMode::eForRead);
  std::vector<std::uint32_t> cells;
  opened->getCellIds(cells);
  // Two cells again show that the grid's line came back too, not merely the entity.
  EXPECT_EQ(cells.size(), 2u);
}

// The expected size is for an entity that starts as a unit box, so an edge the anchor leaves alone
// reads 1.
struct ResizeCase {
  const char* name;
  double margin;
  double rotationX;
  KyGeScale3d size;
};

void PrintTo(const ResizeCase& c, std::ostream* os)
{
  *os << c.name;
}

// Worked from a cell of 4 by 3: a margin of 0.5 gives 4 + 1 = 5 and 3 + 1 = 4. A margin of -3
// gives 4 - 6 = -2 and 3 - 6 = -3, both replaced by 1.
const ResizeCase kResizes[] = {
    {"marginAddedOnEachSide", 0.5, 0, {5, 4, 1}},
    {"negativeSizeBecomesOne", -3, 0, {1, 1, 1}},
    // Turned about X the cell's depth goes to the entity's height; its own depth stays.
    {"turnedAboutXKeepsTheDepth", 0, std::numbers::pi / 2, {4, 1, 3}},
};

class QorAnchorEntToLayoutResizes : public QorAnchorEntToLayoutTest,
                                    public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(QorAnchorEntToLayoutResizes, GiveTheEntityTheCellsSize)
{
  const ResizeCase& c = GetParam();
  const KyDbObjectId grid = addGrid(4, 1, 3, 1);
  auto anchor = anchorTo<QorDbAnchorEntToLayoutCell>(grid, cellAt(grid, KyGePoint3d(2, 1, 0)));
  anchor->setMargin(c.margin);
  anchor->setRotationX(c.rotationX);
  const Placed p = placed(addAnchored(std::move(anchor)));
  // Compared within a tolerance because a turn by a rounded pi / 2 does not line the axes up
  // exactly.
  EXPECT_NEAR(p.size.sx, c.size.sx, 1e-9);
  EXPECT_NEAR(p.size.sy, c.size.sy, 1e-9);
  EXPECT_NEAR(p.size.sz, c.size.sz, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorAnchorEntToLayoutResizes, ::testing::ValuesIn(kResizes),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a cell, a volume also sets the height: bays 4, 3, 2 with a margin of -0.5 give 3, 2 and
// 1.
TEST_F(QorAnchorEntToLayoutTest, AVolumeAnchorCentresAndSizesTheEntityInAllThreeDirections)
{
  const KyDbObjectId grid = addGrid3d({4, 3, 2}, {1, 1, 1});
  const std::uint32_t volume = volumeAt(grid, KyGePoint3d(2, 1.5, 1));
  // Stops the test on a zero id, with which the anchor would have no volume to rest in.
  ASSERT_NE(volume, 0u);
  auto anchor = anchorTo<QorDbAnchorEntToLayoutVolume>(grid, volume);
  EXPECT_EQ(anchor->nodeImp()->flags(), 56);
  anchor->setMargin(-0.5);
  const Placed p = placed(addAnchored(std::move(anchor)));
  EXPECT_DOUBLE_EQ(p.size.sx, 3);
  EXPECT_DOUBLE_EQ(p.size.sy, 2);
  EXPECT_DOUBLE_EQ(p.size.sz, 1);
  // No lift: the box's centre (half its height above the location) is the volume's.
  qorExpectPoint(p.location(), KyGePoint3d(2, 1.5, 0.5));
}

TEST_F(QorAnchorEntToLayoutTest, AVolumeAnchorMovedTakesTheNearestVolumeAndRestsCentredInIt)
{
  const KyDbObjectId grid = addGrid3d({4, 3, 2}, {2, 1, 2});
  const std::uint32_t first = volumeAt(grid, KyGePoint3d(2, 1.5, 1));
  const std::uint32_t upperFar = volumeAt(grid, KyGePoint3d(6, 1.5, 3));
  ASSERT_NE(first, upperFar);
  const KyDbObjectId id = addAnchored(anchorTo<QorDbAnchorEntToLayoutVolume>(grid, first));
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(geo);
    // The point lies in U 4 to 8, V 0 to 3 and W 2 to 4, away from the centre of that volume. The
    // move must change the target, and the entity must not stay at the point given.
    ASSERT_EQ(geo->setLocation(KyGePoint3d(7.5, 0.5, 3.8)), Kymo::eOk);
    // The anchor is reached through the open entity, and each `openAnchor` is paired with a
    // `closeAnchor` before the guard lets the entity go.
    auto* anchor = QorDbAnchorEntToLayoutVolume::cast(geo->openAnchor());
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->targetId(), upperFar);
    geo->closeAnchor();
  }
  // The volume's size, its centre (6, 1.5, 3) half the height above the location.
  const Placed p = placed(id);
  EXPECT_DOUBLE_EQ(p.size.sx, 4);
  EXPECT_DOUBLE_EQ(p.size.sy, 3);
  EXPECT_DOUBLE_EQ(p.size.sz, 2);
  // The height of the volume is 2, so the location is at 3 - 1 = 2, one unit below the centre.
  qorExpectPoint(p.location(), KyGePoint3d(6, 1.5, 2));
}

TEST_F(QorAnchorEntToLayoutTest, ANodeAnchorToAToolOfAnotherKindErasesItsEntityACellAnchorDoesNot)
{
  // The tool here is a block reference, not a layout grid. Setting it on an anchor still succeeds,
  // as `anchorTo` checks; the two kinds of anchor differ in what becomes of their entity.
  const KyDbObjectId line = append(std::make_unique<QorDbBlockRef>());
  const KyDbObjectId byNode = addAnchored(anchorTo<QorDbAnchorEntToLayoutNode>(line, 1));
  const KyDbObjectId byCell = addAnchored(anchorTo<QorDbAnchorEntToLayoutCell>(line, 1));
  EXPECT_TRUE(placed(byNode).erased);
  EXPECT_FALSE(placed(byCell).erased);
}

TEST_F(QorAnchorEntToLayoutTest, SetLocationTakesTheNearestNodeAndNodeIndexCountsFromOne)
{
  const KyDbObjectId grid = addManualGrid({0, 4}, {0, 3});
  const KyDbObjectId id =
      addAnchored(anchorTo<QorDbAnchorEntToLayoutNode>(grid, nodeAt(grid, KyGePoint3d::kOrigin)));
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(geo);
    // Of the four nodes (4, 3) is the nearest to (3.9, 2.5), so the entity leaves the origin's
    // node and snaps exactly onto the new one.
    ASSERT_EQ(geo->setLocation(KyGePoint3d(3.9, 2.5, 0)), Kymo::eOk);
  }
  qorExpectPoint(placed(id).location(), KyGePoint3d(4, 3, 0));
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  auto* anchor = QorDbAnchorEntToLayoutNode::cast(geo->openAnchor());
  ASSERT_NE(anchor, nullptr);
  std::vector<std::uint32_t> nodes;
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(grid, KyDbOpenMode::eForRead);
    opened->getNodeIds(nodes);
  }
  const int index = anchor->nodeIndex();
  // The index counts from one, so anything below one would make `nodes[index - 1]` read before the
  // start.
  ASSERT_GT(index, 0);
  EXPECT_EQ(nodes[index - 1], anchor->targetId());
  // The entity was opened only for read, so the anchor has to be raised to write before its index
  // is set; `downgradeOpen` below undoes this before the anchor is closed.
  EXPECT_EQ(anchor->upgradeOpen(), Kymo::eOk);
  EXPECT_EQ(anchor->setNodeIndex(0), Kymo::eInvalidInput);
  // The grid has four nodes, so 0 and 5 are the nearest values outside the valid range of 1 to 4.
  EXPECT_EQ(anchor->setNodeIndex(5), Kymo::eInvalidInput);
  EXPECT_EQ(anchor->nodeIndex(), index) << "a refused index leaves the target";
  EXPECT_EQ(anchor->setNodeIndex(1), Kymo::eOk);
  EXPECT_EQ(anchor->targetId(), nodes[0]);
  anchor->downgradeOpen();
  geo->closeAnchor();
}

TEST_F(QorAnchorEntToLayoutTest, ACellAnchorSnapsToTheNearestCellAndAMoveAlongTheNormalLifts)
{
  const KyDbObjectId grid = addGrid(4, 2, 3, 1);
  const std::uint32_t first = cellAt(grid, KyGePoint3d(2, 1, 0));
  const std::uint32_t second = cellAt(grid, KyGePoint3d(6, 1, 0));
  ASSERT_NE(first, second);
  const KyDbObjectId id = addAnchored(anchorTo<QorDbAnchorEntToLayoutCell>(grid, first));
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    // (7, 2) lies within the second cell but off its centre; the entity must come to rest at the
    // centre (6, 1.5).
    ASSERT_EQ(geo->setLocation(KyGePoint3d(7, 2, 0)), Kymo::eOk);
    auto* anchor = QorDbAnchorEntToLayoutCell::cast(geo->openAnchor());
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->targetId(), second);
    geo->closeAnchor();
  }
  qorExpectPoint(placed(id).location(), KyGePoint3d(6, 1.5, 0));

  // The lift is tried on the bare implementation object, which needs no grid or entity. The third
  // part of the offset runs along the normal, so a move by 2 turns (1, 2, 3) into (1, 2, 5).
  QorImpAnchorEntToLayoutNode node;
  node.setOffset(KyGeVector3d(1, 2, 3));
  QorEcsData ecs;
  // Cleared first, so that the 1 found afterwards shows that the move itself marked the record as
  // changed.
  ecs.dirty = 0;
  ASSERT_EQ(node.moveAlongNormal(2, ecs), Kymo::eOk);
  KyGeVector3d offset;
  expectVector(node.offset(offset), KyGeVector3d(1, 2, 5));
  EXPECT_EQ(ecs.dirty, 1);
}

TEST_F(QorAnchorEntToLayoutTest, ACellAnchorsSettingsSurviveNativeAndDxfFiling)
{
  QorImpAnchorEntToLayoutCell anchor;
  // The fractions are exact in binary, so they can be compared with plain equality after filing; a
  // different value for each field would show two fields swapped.
  anchor.setTargetId(7);
  anchor.setRotationX(0.25);
  anchor.setRotationY(0.5);
  anchor.setRotationZ(0.75);
  anchor.setOffset(KyGeVector3d(1, 2, 3));
  anchor.setAnchorNormal(KyGeVector3d(0, 1, 0));
  // One flag is switched on and another off, so a filer that dropped the flags or filled in fixed
  // ones would be noticed.
  anchor.setFlag(QorImpAnchorEntToLayoutNode::kFlipY, true);
  anchor.setFlag(QorImpAnchorEntToLayoutNode::kCenterOnTarget, false);
  anchor.setMargin(0.125);
  const auto expectSame = [&](const QorImpAnchorEntToLayoutCell& read) {
    EXPECT_EQ(read.targetId(), 7u);
    EXPECT_EQ(read.rotationX(), 0.25);
    EXPECT_EQ(read.rotationY(), 0.5);
    EXPECT_EQ(read.rotationZ(), 0.75);
    KyGeVector3d v;
    expectVector(read.offset(v), KyGeVector3d(1, 2, 3));
    expectVector(read.anchorNormal(v), KyGeVector3d(0, 1, 0));
    EXPECT_EQ(read.flags(), anchor.flags());
    EXPECT_EQ(read.margin(), 0.125);
  };
  {
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(anchor.qdfOutFields(&filer), Kymo::eOk);
    // Writing leaves the filer at its end, so it is rewound before the same filer is read from the
    // start.
    filer.rewind();
    QorImpAnchorEntToLayoutCell read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    expectSame(read);
  }
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(anchor.dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorImpAnchorEntToLayoutCell read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  expectSame(read);

  QorImpAnchorEntToLayoutCell copy;
  ASSERT_EQ(copy.copyFrom(&anchor), Kymo::eOk);
  expectSame(copy);
  // Only an anchor of the very same class is copied.
  QorImpAnchorEntToLayoutVolume volume;
  // The refusal goes both ways: neither a volume nor a node anchor takes a cell's data, and the
  // volume's margin must still be that of a new one.
  EXPECT_EQ(volume.copyFrom(&anchor), Kymo::eInvalidInput);
  EXPECT_EQ(QorImpAnchorEntToLayoutNode().copyFrom(&anchor), Kymo::eInvalidInput);
  EXPECT_EQ(volume.margin(), QorImpAnchorEntToLayoutVolume().margin());
}

TEST_F(QorAnchorEntToLayoutTest, AVolumeAnchorsMarginSurvivesDxfAndOnlyAUnitChangeScalesIt)
{
  QorImpAnchorEntToLayoutVolume anchor;
  anchor.setTargetId(3);
  anchor.setMargin(0.5);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(anchor.dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorImpAnchorEntToLayoutVolume read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  // Reading must use up the whole record: a field written but not read back would leave data
  // behind.
  EXPECT_TRUE(filer.atEOF());
  EXPECT_EQ(read.targetId(), 3u);
  EXPECT_EQ(read.margin(), 0.5);

  // A scale built from a matrix stands for moving or scaling the entity and leaves the margin
  // alone; the one built from a number below stands for a change of units.
  ASSERT_EQ(read.scaleBy(QorScaleInfo(KyGeMatrix3d::scaling(3.0))), Kymo::eOk);
  EXPECT_EQ(read.margin(), 0.5) << "a transformation leaves the margin";
  QorScaleInfo units(1.0);
  // The factors differ so that the result tells which one counts: 0.5 * 4 = 2 uses the size of X
  // without its sign, while Y or Z would give 1.
  units.scale = KyGeScale3d(-4, 2, 2);
  ASSERT_EQ(read.scaleBy(units), Kymo::eOk);
  EXPECT_EQ(read.margin(), 2.0);
}

TEST_F(QorAnchorEntToLayoutTest, ANewerOrTruncatedRecordIsRefusedAndTheAnchorKept)
{
  QorImpAnchorEntToLayoutNode anchor;
  anchor.setTargetId(3);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // The qualified call writes just the base class's part, so the rest of the record can be made up
  // by hand. The 41 stands where the second record below has 40.
  ASSERT_EQ(anchor.QorImpAnchorToRef::qdfOutFields(&filer), Kymo::eOk);
  filer.writeInt16(41);
  filer.rewind();
  QorImpAnchorEntToLayoutNode read;
  // 9 differs from the 3 in the record, so a target overwritten before the refusal would show.
  read.setTargetId(9);
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.targetId(), 9u);

  // This record has the accepted 40 and one value more, then ends. The reader must notice the
  // missing data and drop what it has already read.
  KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(anchor.QorImpAnchorToRef::qdfOutFields(&cut), Kymo::eOk);
  cut.writeInt16(40);
  cut.writeUInt32(3);
  cut.rewind();
  EXPECT_NE(read.qdfInFields(&cut), Kymo::eOk);
  EXPECT_EQ(read.targetId(), 9u);
}

// The angle is in radians, and each step gives a distance along the leader and one across it. The
// location is the expected end.
struct LeaderCase {
  const char* name;
  double angle;
  double first, second;
  std::vector<KyGeVector2d> steps;
  KyGePoint3d location;
};

void PrintTo(const LeaderCase& c, std::ostream* os)
{
  *os << c.name;
}

// The node stands at (4,3,0); the entity is not centred, so its location is
// the leader's end.
const LeaderCase kLeaders[] = {
    {"noLeaderIsTheNodeAnchor", 0, 0, 0, {}, {4, 3, 0}},
    {"extensionsRunAlongX", 0, 2, 1, {}, {7, 3, 0}},
    {"aQuarterTurnRunsAlongY", std::numbers::pi / 2, 2, 1, {}, {4, 6, 0}},
    {"stepsAddAlongAndAcross", 0, 0, 0, {{1, 0}, {0, 2}}, {5, 5, 0}},
    // The turn pivots at the node, off the leader's own path: the across
    // part turns with it, from +Y to -X.
    {"aQuarterTurnTurnsTheAcrossPartToo", std::numbers::pi / 2, 2, 0, {{0, 1}}, {3, 5, 0}},
};

class QorAnchorLeadEntToNodePlacements : public QorAnchorEntToLayoutTest,
                                         public ::testing::WithParamInterface<LeaderCase> {};

// Worked for the last case: 2 along and 1 across is (2, 1) before the turn; a quarter turn makes
// it (-1, 2), and from the node (4, 3) the end is (3, 5).
TEST_P(QorAnchorLeadEntToNodePlacements, PutTheEntityAtTheLeadersEnd)
{
  const LeaderCase& c = GetParam();
  const KyDbObjectId grid = addGrid(4, 1, 3, 1);
  auto anchor = anchorTo<QorDbAnchorLeadEntToNode>(grid, nodeAt(grid, KyGePoint3d(4, 3, 0)));
  anchor->setCenterOnTarget(false);
  anchor->setLeaderAngle(c.angle);
  anchor->setFirstExtension(c.first);
  anchor->setSecondExtension(c.second);
  // Inserting at the current count appends, which keeps the steps in the table's order.
  for (const KyGeVector2d& step : c.steps)
    anchor->insertVertex(anchor->vertexCount(), step);
  const Placed p = placed(addAnchored(std::move(anchor), KyGeScale3d(2, 1, 3)));
  qorExpectPoint(p.location(), c.location);
  // The leader's angle turns only the path: the entity keeps the node's X axis whatever way the
  // leader runs.
  expectVector(p.axis(0), KyGeVector3d::kXAxis);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorAnchorLeadEntToNodePlacements, ::testing::ValuesIn(kLeaders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorAnchorEntToLayoutTest, ATiltedEntitysLeaderTurnsAboutItsOwnPlaceAndUprightAxis)
{
  const KyDbObjectId grid = addGrid(4, 1, 3, 1);
  auto anchor = anchorTo<QorDbAnchorLeadEntToNode>(grid, nodeAt(grid, KyGePoint3d(4, 3, 0)));
  anchor->setCenterOnTarget(false);
  anchor->setRotationX(std::numbers::pi / 2);
  anchor->setLeaderAngle(std::numbers::pi / 2);
  anchor->setFirstExtension(2);
  // Tilted about its middle (0, 0, 1.5), the entity's origin lies at
  // (0, 1.5, 1.5): the leader leaves from there and turns about the upright
  // axis it had before the tilt, so it runs 2 along +Y.
  const Placed p = placed(addAnchored(std::move(anchor), KyGeScale3d(2, 1, 3)));
  // Node, tilt and leader add up to (4, 3 + 1.5 + 2, 0 + 1.5). Had the leader turned about the
  // tilted axis, it would have run in another direction than +Y.
  qorExpectPoint(p.location(), KyGePoint3d(4, 6.5, 1.5));
  expectVector(p.axis(0), KyGeVector3d::kXAxis);
  expectVector(p.axis(2), KyGeVector3d(0, -1, 0));
}

TEST_F(QorAnchorEntToLayoutTest, ANewLeaderTakesTheExtensionsOfTheDrawingsUnits)
{
  QorImpAnchorLeadEntToNode imperial;
  // The extensions come from this call and depend on the database; a leader merely constructed has
  // none, so code that makes a new one must apply the defaults itself.
  imperial.applyObjectDefaults(&mDb);
  EXPECT_DOUBLE_EQ(imperial.firstExtension(), 12.0);
  EXPECT_DOUBLE_EQ(imperial.secondExtension(), 12.0);
  EXPECT_DOUBLE_EQ(imperial.leaderAngle(), 0.0);
  {
    // The settings are opened as a plain pointer and need an explicit `close`, done before the
    // second leader reads them. The first leader keeps what it took; defaults are applied once.
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(25), Kymo::eOk);
    setUp->close();
  }
  QorImpAnchorLeadEntToNode metric;
  metric.applyObjectDefaults(&mDb);
  EXPECT_DOUBLE_EQ(metric.firstExtension(), 300.0);
  EXPECT_DOUBLE_EQ(metric.secondExtension(), 300.0);
}

TEST_F(QorAnchorEntToLayoutTest, ALeaderScalesByTheFactorsSizeAndReadsItsStepsFromDxfInOrder)
{
  QorImpAnchorLeadEntToNode leader;
  leader.setFirstExtension(1);
  leader.setSecondExtension(2);
  leader.appendVertex({1, -1});
  leader.setOffset(KyGeVector3d(1, 0, 0));
  // The negative factor separates two rules: extensions and steps grow by its size, so (1, -1)
  // becomes (2, -2), while the offset takes the sign as well and (1, 0, 0) becomes (-2, 0, 0).
  QorScaleInfo scale(-2.0);
  scale.scaleFlag = 1;
  ASSERT_EQ(leader.scaleBy(scale), Kymo::eOk);
  EXPECT_DOUBLE_EQ(leader.firstExtension(), 2);
  EXPECT_DOUBLE_EQ(leader.secondExtension(), 4);
  EXPECT_TRUE(leader.vertex(0).isEqualTo({2, -2}));
  KyGeVector3d offset;
  expectVector(leader.offset(offset), KyGeVector3d(-2, 0, 0));

  leader.setLeaderAngle(0.5);
  leader.appendVertex({3, 4});
  leader.appendVertex({5, 6});
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(leader.dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorImpAnchorLeadEntToNode read;
  // A step already present must be replaced by those read, not kept in front of them: the count is
  // 3, not 4.
  read.appendVertex({9, 9});
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  ASSERT_EQ(read.vertexCount(), 3);
  EXPECT_TRUE(read.vertex(0).isEqualTo({2, -2}));
  EXPECT_TRUE(read.vertex(2).isEqualTo({5, 6}));
  EXPECT_DOUBLE_EQ(read.leaderAngle(), 0.5);
  EXPECT_DOUBLE_EQ(read.secondExtension(), 4);
}

TEST_F(QorAnchorEntToLayoutTest, ALeaderRecordWhoseStepCountOutrunsTheDataIsRefusedAndKept)
{
  QorImpAnchorLeadEntToNode leader;
  leader.appendVertex({1, 1});
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // The record is put together by hand: the node anchor's part, the 40, three numbers and a step
  // count of 1,073,741,824 with no steps after it. The reader has to refuse it rather than make
  // room for them.
  ASSERT_EQ(leader.QorImpAnchorEntToLayoutNode::qdfOutFields(&filer), Kymo::eOk);
  filer.writeInt16(40);
  for (const double value : {1.0, 2.0, 0.5})
    filer.writeDouble(value);
  filer.writeUInt32(0x40000000u);
  filer.rewind();
  QorImpAnchorLeadEntToNode read;
  read.appendVertex({7, 7});
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  // The numbers ahead of the count were readable, but none may have reached the leader: its own
  // step and its zero extension remain.
  ASSERT_EQ(read.vertexCount(), 1);
  EXPECT_DOUBLE_EQ(read.firstExtension(), 0);

  // A complete record is then read into the same leader, which shows that the refusal left it
  // usable and that reading replaces the old step (7, 7).
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(leader.qdfOutFields(&whole), Kymo::eOk);
  whole.rewind();
  ASSERT_EQ(read.qdfInFields(&whole), Kymo::eOk);
  ASSERT_EQ(read.vertexCount(), 1);
  EXPECT_TRUE(read.vertex(0).isEqualTo({1, 1}));
}

/// Gives every field of the leader a value a new one lacks.
void fillEveryField(QorImpAnchorLeadEntToNode& leader)
{
  // The steps are appended, so the leader passed in should be a new one. The two steps differ,
  // which makes a changed order visible.
  leader.setTargetId(7);
  leader.setRotationZ(0.25);
  leader.setFirstExtension(1.5);
  leader.setSecondExtension(2.5);
  leader.setLeaderAngle(0.75);
  leader.appendVertex({1, 2});
  leader.appendVertex({3, -4});
}

// Values are compared exactly, as copying and filing must not round them. Only the fields listed
// here are covered; a field added to the leader needs a line here and in `fillEveryField`.
void expectSameLeader(const QorImpAnchorLeadEntToNode& got, const QorImpAnchorLeadEntToNode& want)
{
  EXPECT_EQ(got.targetId(), want.targetId());
  EXPECT_EQ(got.rotationZ(), want.rotationZ());
  EXPECT_EQ(got.firstExtension(), want.firstExtension());
  EXPECT_EQ(got.secondExtension(), want.secondExtension());
  EXPECT_EQ(got.leaderAngle(), want.leaderAngle());
  EXPECT_EQ(got.vertices(), want.vertices());
}

TEST_F(QorAnchorEntToLayoutTest, ALeaderKeepsEveryFieldThroughCopyAndNativeFiling)
{
  QorImpAnchorLeadEntToNode leader;
  fillEveryField(leader);
  QorImpAnchorLeadEntToNode copy;
  ASSERT_EQ(copy.copyFrom(&leader), Kymo::eOk);
  expectSameLeader(copy, leader);
  // A node anchor is not a leader: nothing of it is taken.
  QorImpAnchorEntToLayoutNode node;
  node.setTargetId(3);
  // The refused copy must leave the target at 7, not the node anchor's 3, along with all the
  // leader's own fields.
  EXPECT_EQ(copy.copyFrom(&node), Kymo::eInvalidInput);
  expectSameLeader(copy, leader);

  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(leader.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorImpAnchorLeadEntToNode read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  expectSameLeader(read, leader);
}

TEST_F(QorAnchorEntToLayoutTest, ALeaderAnchorInADrawingKeepsItsLeaderThroughDxf)
{
  QorDbAnchorLeadEntToNode source;
  source.setFirstExtension(1.5);
  source.setSecondExtension(2.5);
  source.setLeaderAngle(0.75);
  // Both steps go in at index 0, so the second one pushes the first back and the order is (1, 2),
  // (3, -4).
  source.insertVertex(0, {3, -4});
  source.insertVertex(0, {1, 2});
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbAnchorLeadEntToNode read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(read.firstExtension(), 1.5);
  EXPECT_EQ(read.secondExtension(), 2.5);
  EXPECT_EQ(read.leaderAngle(), 0.75);
  ASSERT_EQ(read.vertexCount(), 2);
  KyGeVector2d step;
  EXPECT_TRUE(read.vertex(step, 0).isEqualTo({1, 2}));
  EXPECT_TRUE(read.vertex(step, 1).isEqualTo({3, -4}));
}

TEST_F(QorAnchorEntToLayoutTest, ALeaderDescribesItsExtensionsAngleAndEachStepLast)
{
  QorImpAnchorLeadEntToNode leader;
  fillEveryField(leader);
  QorDescInfo got;
  leader.describe(got);
  QorDescInfo want;
  want.addLength("First extension", 1.5);
  want.addLength("Second extension", 2.5);
  want.addAngle("Leader angle", 0.75);
  want.addVector2d("Leader step", {1, 2});
  want.addVector2d("Leader step", {3, -4});
  // The description may begin with entries that are not the leader's own, so only the tail is
  // compared. This check keeps `skip` from going below zero.
  ASSERT_GE(got.length(), want.length());
  const int skip = got.length() - want.length();
  for (int i = 0; i < want.length(); ++i) {
    EXPECT_EQ(got.label(skip + i), want.label(i));
    EXPECT_EQ(got.value(skip + i), want.value(i)) << want.label(i);
  }
}

TEST_F(QorAnchorEntToLayoutTest, OnlyAUnitChangeOrAnAnchorScalingScalesTheLeader)
{
  QorImpAnchorLeadEntToNode leader;
  leader.setFirstExtension(1);
  leader.setSecondExtension(2);
  leader.appendVertex({1, -1});
  // A transformation by 3 would make the first extension 3 if it counted, the same as the unit
  // change below, so it is checked before that change.
  ASSERT_EQ(leader.scaleBy(QorScaleInfo(KyGeMatrix3d::scaling(3.0))), Kymo::eOk);
  EXPECT_EQ(leader.firstExtension(), 1) << "a transformation leaves the leader";
  EXPECT_EQ(leader.secondExtension(), 2);
  // A unit change scales by the size of its X factor alone.
  QorScaleInfo units(1.0);
  // X is negative and differs from the others: 1 and 2 become 3 and 6, and the step (1, -1)
  // becomes (3, -3), where a signed factor would have turned it round.
  units.scale = KyGeScale3d(-3, 5, 5);
  ASSERT_EQ(leader.scaleBy(units), Kymo::eOk);
  EXPECT_EQ(leader.firstExtension(), 3);
  EXPECT_EQ(leader.secondExtension(), 6);
  EXPECT_TRUE(leader.vertex(0).isEqualTo({3, -3}));
}

TEST_F(QorAnchorEntToLayoutTest, ALeaderChangesOnlyForAChangeBeyondTheTolerance)
{
  QorImpAnchorLeadEntToNode leader;
  leader.setFirstExtension(1);
  leader.setSecondExtension(2);
  leader.setLeaderAngle(0.5);
  const double point = KyGeContext::gTol.equalPoint();
  // Half the point tolerance is too little to count, and so is 5e-9 for the angle; the stored
  // values must stay exactly as they were.
  leader.setFirstExtension(1 + point / 2);
  leader.setSecondExtension(2 - point / 2);
  leader.setLeaderAngle(0.5 + 5e-9);
  EXPECT_EQ(leader.firstExtension(), 1);
  EXPECT_EQ(leader.secondExtension(), 2);
  EXPECT_EQ(leader.leaderAngle(), 0.5);
  // Twice the tolerance counts, and the new value is then stored as given, not rounded. For the
  // angle the limit lies between 5e-9 and 2e-8.
  leader.setFirstExtension(1 + point * 2);
  leader.setSecondExtension(2 - point * 2);
  leader.setLeaderAngle(0.5 + 2e-8);
  EXPECT_EQ(leader.firstExtension(), 1 + point * 2);
  EXPECT_EQ(leader.secondExtension(), 2 - point * 2);
  EXPECT_EQ(leader.leaderAngle(), 0.5 + 2e-8);
}

TEST_F(QorAnchorEntToLayoutTest, ANewLeaderInAMetreDrawingTakesTheRegistrysMillimetres)
{
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(2), Kymo::eOk);
    setUp->close();
  }
  // The default 300 is in the registry's millimetres, the drawing's unit the metre.
  QorImpAnchorLeadEntToNode metres;
  metres.applyObjectDefaults(&mDb);
  // 300 millimetres are 0.3 metres. The angle of zero needs no conversion.
  EXPECT_DOUBLE_EQ(metres.firstExtension(), 0.3);
  EXPECT_DOUBLE_EQ(metres.secondExtension(), 0.3);
  EXPECT_DOUBLE_EQ(metres.leaderAngle(), 0.0);
}

TEST_F(QorAnchorEntToLayoutTest, ARecordOfNoEntityIsLeftAsItWas)
{
  const KyDbObjectId grid = addGrid(4, 1, 3, 1);
  QorImpAnchorEntToLayoutCell anchor;
  // The anchor itself is complete, with a real grid and a cell of it, so what keeps the update
  // from acting is the record, which names no entity.
  anchor.setReference(grid, 5);
  anchor.setTargetId(cellAt(grid, KyGePoint3d(2, 1, 0)));
  QorEcsData ecs;
  ecs.location = KyGePoint3d(9, 9, 9);
  ecs.dirty = 1;
  // Had the anchor placed it, the location would have gone to the cell's middle at (2, 1.5, 0).
  anchor.updateEcs(ecs);
  qorExpectPoint(ecs.location, KyGePoint3d(9, 9, 9));
}

} // namespace
