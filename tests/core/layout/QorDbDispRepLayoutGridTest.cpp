// QorDbDispRepLayoutGridTest.cpp - how layout grids show: lines, node and
// cell circles drawn into a recording stream, clipping to a boundary and its
// holes, grids that span nothing, node snaps, and the display properties'
// defaults and filing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "QorDbDispRepLayoutGrid.h"
#include "QorDbLayoutGrid.h"
#include "QorDispComp.h"
#include "QorGeCustomGrid.h"
#include "QorGeTolerance.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"

namespace {

/// Keeps the line pieces and circles that reach it.
class QorGridRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void circArc3d(const KyGeCircArc3d& arc) override
  {
    circles.push_back(arc);
    // Circles may arrive in the coordinates of a pushed transform, so each is brought into the
    // world before the tests compare centres. The stored copy is changed, as the argument is
    // const.
    circles.back().transformBy(modelTransform());
  }
  void linePrimitive(const KyGePoint3d& start, const KyGePoint3d& end) override
  {
    // The end points are stored as they come. They reach this call in world coordinates already,
    // as the custom grid at (100, 200) shows, so applying the transform here would count it twice.
    lines.emplace_back(start, end);
    lineMarkers.push_back(currentSelectionMarker());
  }
  bool isDragging() const override { return dragging; }
  std::vector<KyGeCircArc3d> circles;
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  // lineMarkers[i] is the selection marker that was current when lines[i] arrived; both are
  // appended together. Clearing lines alone, as the hole test does, breaks that pairing.
  std::vector<std::intptr_t> lineMarkers;
  bool dragging = false;
};

class QorLayoutGridDisplayTest : public QorWorkingDrawingTest {
protected:
  /// A manual rectangular grid with lines at the values.
  KyDbObjectId addGrid(const std::vector<double>& us, const std::vector<double>& vs)
  {
    auto grid = std::make_unique<QorDbLayoutGrid2d>();
    grid->setShapeType(0);
    for (const double u : us)
      for (const double v : vs)
        grid->gridUV()->addNode(u, v);
    grid->gridUV()->update();
    return append(std::move(grid));
  }

  /// A manual grid with U lines 0, 10, 20 and V lines 0, 5, whose node at
  /// (10, 5) lies `off` beside its U line.
  KyDbObjectId addGridWithANodeOff(double off)
  {
    auto grid = std::make_unique<QorDbLayoutGrid2d>();
    grid->setShapeType(0);
    // Only the node at (10, 5) is shifted: with 5e-11 it stands at (10.00000000005, 5) while its
    // partner stays at (10, 0), so the interior U line has one node exactly on it and one beside
    // it.
    for (const double u : {0.0, 10.0, 20.0})
      for (const double v : {0.0, 5.0})
        grid->gridUV()->addNode(u == 10.0 && v == 5.0 ? 10.0 + off : u, v);
    grid->gridUV()->update();
    return append(std::move(grid));
  }

  // Takes two opposite corners and appends the closed outline. The sides need not be equal: the
  // boundary in the hole test is 6 by 5.
  KyDbObjectId addSquare(double x0, double y0, double x1, double y1)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    const KyGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i)
      polyline->addVertexAt(i, corners[i]);
    // Four vertices give three sides; closing adds the one from (x0, y1) back to (x0, y0), without
    // which there is no region to clip to.
    polyline->setClosed(true);
    return append(std::move(polyline));
  }

  // The representation gets the grid through the stream's object stack, so the push must precede
  // draw() and the pop must follow it. Grid is named by the caller because it appears in no
  // parameter and cannot be deduced; Rep is deduced.
  template <class Grid, class Rep> int draw(KyDbObjectId id, Rep& rep, QorGridRecorder& stream)
  {
    KyDbOpenGuard<Grid> grid(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(grid);
    stream.pushObject(grid.get());
    const int drawn = rep.draw(&stream);
    stream.popObject();
    return drawn;
  }

  // No properties are assigned to it, so the drawing tests that use it see the fallback: lines,
  // nodes and cells all shown, with marks of radius 3.
  QorDbDispRepLayoutGrid2d mRep;
};

TEST_F(QorLayoutGridDisplayTest, WithoutPropertiesEveryLineNodeAndCellIsDrawnWithRadiusThree)
{
  const KyDbObjectId id = addGrid({0, 4, 8}, {0, 3});
  QorGridRecorder stream(&mDb);
  EXPECT_EQ(draw<QorDbLayoutGrid2d>(id, mRep, stream), 1);
  // Three lines across V at each U, two across U at each V.
  EXPECT_EQ(stream.lines.size(), 5u);
  ASSERT_EQ(stream.circles.size(), 8u) << "six nodes and two cells";
  for (const KyGeCircArc3d& circle : stream.circles)
    EXPECT_DOUBLE_EQ(circle.radius(), 3.0);
  // Nodes are drawn before cells, so the last circle is a cell's: the one between U 4 and 8 and V
  // 0 and 3, with its middle at (6, 1.5).
  EXPECT_TRUE(stream.circles.back().center().isEqualTo(KyGePoint3d(6, 1.5, 0)))
      << "the last cell's mark sits in its middle";
}

TEST_F(QorLayoutGridDisplayTest, ARadialGridDrawsAnArcAtEachRadiusAndALineAtEachAngle)
{
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  grid->setShapeType(QorImpLayoutGrid2d::kRadial);
  // In a radial grid U is the radius and V the angle, so these six nodes lie on radii 0, 10 and 20
  // at 0 and 90 degrees.
  for (const double u : {0.0, 10.0, 20.0})
    for (const double v : {0.0, std::numbers::pi / 2})
      grid->gridUV()->addNode(u, v);
  grid->gridUV()->update();
  const KyDbObjectId id = append(std::move(grid));
  QorGridRecorder stream(&mDb);
  EXPECT_EQ(draw<QorDbLayoutGrid2d>(id, mRep, stream), 1);
  ASSERT_EQ(stream.lines.size(), 2u) << "one line from the centre at each angle";
  EXPECT_TRUE(stream.lines[0].first.isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(stream.lines[0].second.isEqualTo(KyGePoint3d(20, 0, 0)));
  EXPECT_TRUE(stream.lines[1].second.isEqualTo(KyGePoint3d(0, 20, 0)));
  std::vector<double> arcs; // the node and cell marks have radius 3
  // Grid arcs and marks arrive through the same circArc3d() call. They are told apart by radius,
  // which works because neither 10 nor 20 is the mark radius.
  for (const KyGeCircArc3d& arc : stream.circles)
    if (std::abs(arc.radius() - 3.0) > 1e-9) {
      arcs.push_back(arc.radius());
      EXPECT_NEAR(arc.endAng() - arc.startAng(), std::numbers::pi / 2, 1e-9);
    }
  // The centre has radius 0 and yields no arc, so three U lines give two arcs, in rising order.
  ASSERT_EQ(arcs.size(), 2u) << "no arc at the centre";
  EXPECT_NEAR(arcs[0], 10.0, 1e-9);
  EXPECT_NEAR(arcs[1], 20.0, 1e-9);
}

TEST_F(QorLayoutGridDisplayTest, AGridWithASingleLineOnAnAxisDrawsNothing)
{
  // One U line spans no width, so the whole grid is skipped, its two nodes included, and draw()
  // answers 0.
  const KyDbObjectId id = addGrid({0}, {0, 3});
  QorGridRecorder stream(&mDb);
  EXPECT_EQ(draw<QorDbLayoutGrid2d>(id, mRep, stream), 0);
  EXPECT_TRUE(stream.lines.empty());
  EXPECT_TRUE(stream.circles.empty());
}

TEST_F(QorLayoutGridDisplayTest, ABoundaryKeepsWhatIsInsideAndAHoleTakesWhatIsInsideIt)
{
  // The grid covers 0 to 8 by 0 to 3. The boundary cuts it to 1 to 7 in U and overhangs it in V;
  // the hole takes 3 to 5 by 0.5 to 2.5, so it meets the lines at v 1, v 2 and u 4.
  const KyDbObjectId id = addGrid({0, 2, 4, 6, 8}, {0, 1, 2, 3});
  const KyDbObjectId boundary = addSquare(1, -1, 7, 4);
  const KyDbObjectId hole = addSquare(3, 0.5, 5, 2.5);
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(grid->setBoundary(boundary), Kymo::eOk);
    ASSERT_EQ(grid->addHole(hole), Kymo::eOk);
  }
  QorGridRecorder stream(&mDb);
  EXPECT_EQ(draw<QorDbLayoutGrid2d>(id, mRep, stream), 1);
  ASSERT_FALSE(stream.lines.empty());
  // Total length of the pieces: it catches a visible part that is missing, which the checks on
  // single pieces cannot. The lines at u 0 and 8 lie outside the boundary and add nothing, so 27
  // remains.
  double drawn = 0.0;
  for (const auto& [start, end] : stream.lines) {
    // Lines are cut where they meet an outline, so a piece's ends may lie on it. The middle
    // decides clearly whether the piece is inside; the check against the hole uses strict bounds
    // for the same reason.
    const KyGePoint3d middle = start + (end - start) / 2;
    EXPECT_TRUE(middle.x >= 1 - 1e-9 && middle.x <= 7 + 1e-9) << middle.x << ", " << middle.y;
    EXPECT_FALSE(middle.x > 3 && middle.x < 5 && middle.y > 0.5 && middle.y < 2.5)
        << middle.x << ", " << middle.y;
    drawn += start.distanceTo(end);
  }
  // U lines at v 0 and 3 run 6 each, at v 1 and 2 lose the hole's 2; V lines
  // at u 2 and 6 run 3, at u 4 loses the hole's 2.
  EXPECT_NEAR(drawn, 6 + 6 + 4 + 4 + 3 + 3 + 1, 1e-6);
  // The mask is popped again: a line drawn after the grid crosses the hole whole.
  stream.lines.clear();
  stream.lineSeg3d(KyGeLineSeg3d(KyGePoint3d(0, 1.5, 0), KyGePoint3d(8, 1.5, 0)));
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(stream.lines[0].first.distanceTo(stream.lines[0].second), 8.0);
}

TEST_F(QorLayoutGridDisplayTest, A3dGridRepeatsItsPlaneAtEachLevelAndJoinsThemWithWLines)
{
  auto grid = std::make_unique<QorDbLayoutGrid3d>();
  grid->setShapeType(QorImpLayoutGrid3d::kShape);
  for (const double u : {0.0, 4.0})
    for (const double v : {0.0, 3.0})
      for (const double w : {0.0, 2.0})
        grid->grid()->addNode(u, v, w);
  grid->grid()->update();
  const KyDbObjectId id = append(std::move(grid));
  QorDbDispRepLayoutGrid3d rep;
  QorGridRecorder stream(&mDb);
  EXPECT_EQ(draw<QorDbLayoutGrid3d>(id, rep, stream), 1);
  // Each of the two levels has two U and two V lines, four together, and four W lines join the
  // nodes of the two levels: 4 * 2 + 4 = 12.
  EXPECT_EQ(stream.lines.size(), 4u * 2 + 4u);
  // The levels are 2 apart and the lines within a level have equal z, so a height difference above
  // 1 marks a W line.
  int vertical = 0;
  for (const auto& [start, end] : stream.lines)
    vertical += std::abs(end.z - start.z) > 1.0 ? 1 : 0;
  EXPECT_EQ(vertical, 4);
}

TEST_F(QorLayoutGridDisplayTest, A3dGridSnapsToNodesAndCellOriginsAndToItsVolumesCentres)
{
  auto grid = std::make_unique<QorDbLayoutGrid3d>();
  grid->setShapeType(QorImpLayoutGrid3d::kShape);
  for (const double u : {0.0, 4.0})
    for (const double v : {0.0, 3.0})
      for (const double w : {0.0, 2.0})
        grid->grid()->addNode(u, v, w);
  grid->grid()->update();
  const KyDbObjectId id = append(std::move(grid));
  KyDbOpenGuard<QorDbLayoutGrid3d> opened(id, KyDbOpenMode::eForRead);
  std::vector<std::uint32_t> cells;
  opened->getCellIds(cells);
  ASSERT_FALSE(cells.empty());
  KyGeMatrix3d cellFrame;
  ASSERT_EQ(opened->getCellEcs(cells[0], cellFrame), Kymo::eOk);
  const KyGePoint3d cellOrigin = KyGePoint3d(KyGePoint3d::kOrigin).transformBy(cellFrame);
  QorDbDispRepLayoutGrid3d rep;
  const auto snaps = [&](int mode) {
    std::vector<KyGePoint3d> points;
    std::vector<int> geometry;
    EXPECT_EQ(rep.getOsnapPoints(opened.get(), mode, 0, {}, {}, KyGeMatrix3d(), points, geometry),
              Kymo::eOk);
    return points;
  };
  const auto has = [](const std::vector<KyGePoint3d>& points, const KyGePoint3d& want) {
    return std::any_of(points.begin(), points.end(),
                       [&](const KyGePoint3d& p) { return p.isEqualTo(want); });
  };
  // Two lines on each of three axes make 8 nodes; each cell adds its origin to the node snaps.
  const std::vector<KyGePoint3d> nodes = snaps(kQorOsnapNode);
  EXPECT_EQ(nodes.size(), 8u + cells.size());
  EXPECT_TRUE(has(nodes, KyGePoint3d(4, 3, 2)));
  EXPECT_TRUE(has(nodes, cellOrigin));
  const std::vector<KyGePoint3d> centres = snaps(kQorOsnapCenter);
  // The grid has a single box of 4 by 3 by 2, so one centre comes back, at half of each size: (2,
  // 1.5, 1).
  ASSERT_EQ(centres.size(), 1u);
  EXPECT_TRUE(centres[0].isEqualTo(KyGePoint3d(2, 1.5, 1)));
  EXPECT_TRUE(snaps(1).empty()) << "end points are no snaps of a 3d grid";
  std::vector<KyGePoint3d> points;
  std::vector<int> geometry;
  // A 2d grid handed to the 3d representation is answered with success and no points, not with an
  // error.
  QorDbLayoutGrid2d flat;
  EXPECT_EQ(rep.getOsnapPoints(&flat, kQorOsnapNode, 0, {}, {}, KyGeMatrix3d(), points, geometry),
            Kymo::eOk);
  EXPECT_TRUE(points.empty());
}

TEST_F(QorLayoutGridDisplayTest, NodeSnapsAreTheGridsNodes)
{
  const KyDbObjectId id = addGrid({0, 4}, {0, 3});
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points;
  std::vector<int> geometry;
  ASSERT_EQ(mRep.getOsnapPoints(grid.get(), 4, 0, KyGePoint3d(4, 3, 0), {}, KyGeMatrix3d(), points,
                                geometry),
            Kymo::eOk);
  ASSERT_FALSE(points.empty());
  EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                          [](const KyGePoint3d& p) { return p.isEqualTo(KyGePoint3d(4, 3, 0)); }));
  points.clear();
  mRep.getOsnapPoints(grid.get(), 1, 0, KyGePoint3d(4, 3, 0), {}, KyGeMatrix3d(), points, geometry);
  EXPECT_TRUE(points.empty()) << "end points are no node snaps";
}

TEST_F(QorLayoutGridDisplayTest, NewPropertiesShowLinesHidePlacesAndTakeTheRadiusOfTheUnits)
{
  QorDbDispPropsLayoutGrid3d props;
  props.setObjectDefaults(&mDb);
  EXPECT_DOUBLE_EQ(props.nodeRadius(), 3.0) << "an imperial drawing without registry values";
  EXPECT_FALSE(props.nodeComponent()->isVisible());
  EXPECT_FALSE(props.cellComponent()->isVisible());
  EXPECT_TRUE(props.uLineComponent()->isVisible());
  EXPECT_TRUE(props.vLineComponent()->isVisible());
  EXPECT_TRUE(props.wLineComponent()->isVisible());
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  EXPECT_EQ(names, (std::vector<std::string>{"Nodes", "Cells", "U lines", "V lines", "W lines"}));
  EXPECT_EQ(props.setNodeRadius(0.0), Kymo::eInvalidInput);
  EXPECT_EQ(props.setNodeRadius(props.nodeRadius()), Kymo::eInvalidInput) << "no change";
}

TEST_F(QorLayoutGridDisplayTest, PropertiesSurviveNativeFilingAndOldRecordsHaveTheirLinesExchanged)
{
  QorDbDispPropsLayoutGrid3d written;
  written.setNodeRadius(42.0);
  written.uLineComponent()->setVisible(false);
  // Both records carry the same 2d part; the version written after it differs. A record marked 39
  // holds its U and V line components the other way round, so the reader exchanges them: the
  // hidden U component comes back as the V component.
  for (const std::int16_t version : {std::int16_t(40), std::int16_t(39)}) {
    SCOPED_TRACE(version);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    // The qualified call files the 2d part alone. The 3d version and the array with the W
    // component follow by hand, in the order the 3d reader expects.
    written.QorDbDispPropsLayoutGrid2d::qdfOutFields(&filer);
    filer.writeInt16(version);
    QorImpArray w;
    w.append(std::make_unique<QorDispCompEnt>());
    w.qdfOutFields(&filer);
    filer.rewind();
    QorDbDispPropsLayoutGrid3d read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_DOUBLE_EQ(read.nodeRadius(), 42.0);
    EXPECT_EQ(read.uLineComponent()->isVisible(), version != 40);
    EXPECT_EQ(read.vLineComponent()->isVisible(), version == 40);
  }
}

/// A filer writing for an older drawing version.
class QorOldDxfFiler : public KyDbDxfMemoryFiler {
public:
  using KyDbDxfMemoryFiler::KyDbDxfMemoryFiler;
  int drawingVersion() const override { return 21; }
};

TEST_F(QorLayoutGridDisplayTest, ADxfCopyForAnOldDrawingLeavesTheRadiusAsItWas)
{
  QorDbDispPropsLayoutGrid2d written;
  written.setNodeRadius(42.0);
  written.cellComponent()->setVisible(true);
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old);
    std::unique_ptr<KyDbDxfMemoryFiler> filer =
        old ? std::make_unique<QorOldDxfFiler>(KyDb::kCopyFiler, &mDb)
            : std::make_unique<KyDbDxfMemoryFiler>(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(written.dxfOutFields(filer.get()), Kymo::eOk);
    filer->rewind();
    QorDbDispPropsLayoutGrid2d read;
    read.setNodeRadius(7.0);
    ASSERT_EQ(read.dxfInFields(filer.get()), Kymo::eOk);
    // The 7 set beforehand tells the two outcomes apart: the current version replaces it with 42,
    // the old one leaves it standing, while the component is carried over in both.
    EXPECT_DOUBLE_EQ(read.nodeRadius(), old ? 7.0 : 42.0);
    EXPECT_TRUE(read.cellComponent()->isVisible());
  }
}

TEST_F(QorLayoutGridDisplayTest, DamagedPropertiesAreRefusedAndKeepTheirs)
{
  QorDbDispPropsLayoutGrid2d written;
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  written.QorDbDispProps::qdfOutFields(&filer);
  filer.writeInt16(40);
  QorImpArray components;
  // One component where the 2d properties need their nodes, cells, U lines and V lines. The
  // version and the radius of 5 are usable, so the short array is what gets the record refused.
  components.append(std::make_unique<QorDispCompEnt>());
  components.qdfOutFields(&filer);
  filer.writeDouble(5.0);
  filer.rewind();
  QorDbDispPropsLayoutGrid2d read;
  read.setNodeRadius(7.0);
  const QorDispCompEnt* before = read.vLineComponent();
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.vLineComponent(), before);
  EXPECT_DOUBLE_EQ(read.nodeRadius(), 7.0);
}

// One drag on the grid of addGridWithANodeOff(). us and vs are the expected lines in the grid's
// own coordinates and location is its origin in the world afterwards, so a line's world place is
// the sum of the two.
struct GridGripMoveCase {
  const char* name;
  std::vector<int> indices;
  KyGeVector3d offset;
  std::vector<double> us, vs;
  KyGePoint3d location;
};

void PrintTo(const GridGripMoveCase& c, std::ostream* os)
{
  *os << c.name;
}

// A manual grid with U lines 0, 10, 20 and V lines 0, 5 at the origin.
const GridGripMoveCase kGripMoves[] = {
    {"lastCornerGrowsTheGrid", {1}, {5, 0, 0}, {0, 10, 25}, {0, 5}, {0, 0, 0}},
    {"firstCornerMovesTheGridAndKeepsTheOtherLines", {0}, {2, 1, 0}, {0, 8, 18}, {0, 4}, {2, 1, 0}},
    {"interiorLineMoves", {4}, {3, 0, 0}, {0, 13, 20}, {0, 5}, {0, 0, 0}},
    {"interiorLineOntoItsNeighbourGoes", {4}, {10, 0, 0}, {0, 20}, {0, 5}, {0, 0, 0}},
    {"indexPastTheListMovesNothing", {99}, {3, 0, 0}, {0, 10, 20}, {0, 5}, {0, 0, 0}},
};

class QorLayoutGridGripMoves : public QorLayoutGridDisplayTest,
                               public ::testing::WithParamInterface<GridGripMoveCase> {};

// Dragging the first corner by (2, 1) moves the origin to (2, 1) and takes the same amount off the
// other lines, so 10 and 20 become 8 and 18 and keep their world places. An interior line dropped
// on a neighbour merges with it: 10 + 10 meets 20, and three U lines become two.
TEST_P(QorLayoutGridGripMoves, MoveTheDraggedLinesAndKeepTheOthers)
{
  const GridGripMoveCase& c = GetParam();
  // One node of the interior line lies off it within the equal-point tolerance: it
  // moves with the line and leaves no stray line behind.
  const KyDbObjectId id = addGridWithANodeOff(5e-11);
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForWrite);
    std::vector<KyGePoint3d> grips;
    std::vector<int> modes, ids;
    ASSERT_EQ(mRep.getGripPoints(opened.get(), grips, modes, ids), Kymo::eOk);
    ASSERT_EQ(grips.size(), 6u) << "four corners and the interior U line's ends";
    // An index past the list is skipped and the call still answers eOk, so this check holds for
    // each case of the table.
    EXPECT_EQ(mRep.moveGripPointsAt(opened.get(), c.indices, c.offset), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForRead);
  const QorGeGridUV& uv = *opened->gridUV();
  const std::vector<double>& us = uv.lines(QorGeGridUV::kU);
  const std::vector<double>& vs = uv.lines(QorGeGridUV::kV);
  // A stray line left by the shifted node would show here as one U line too many.
  ASSERT_EQ(us.size(), c.us.size());
  for (std::size_t i = 0; i < us.size(); ++i)
    EXPECT_NEAR(us[i], c.us[i], 1e-6) << i;
  ASSERT_EQ(vs.size(), c.vs.size());
  for (std::size_t j = 0; j < vs.size(); ++j)
    EXPECT_NEAR(vs[j], c.vs[j], 1e-6) << j;
  EXPECT_TRUE(opened->location().isEqualTo(c.location)) << opened->location().x;
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLayoutGridGripMoves, ::testing::ValuesIn(kGripMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Grips stand in the world; a drag comes in world terms and moves the grid
// along its own axes.
TEST_F(QorLayoutGridDisplayTest, ATurnedGridsGripsAndDragsFollowItsAxes)
{
  const KyDbObjectId id = addGrid({0, 10, 20}, {0, 5});
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForWrite);
    // The rightmost factor acts first: a quarter turn about the origin, then the shift. A grid
    // point (x, y) therefore stands at (100 - y, x) in the world.
    ASSERT_EQ(opened->setEcs(KyGeMatrix3d::translation(KyGeVector3d(100, 0, 0)) *
                             KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis)),
              Kymo::eOk);
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForWrite);
  std::vector<KyGePoint3d> grips;
  std::vector<int> modes, ids;
  ASSERT_EQ(mRep.getGripPoints(opened.get(), grips, modes, ids), Kymo::eOk);
  ASSERT_EQ(grips.size(), 6u);
  EXPECT_TRUE(grips[1].isEqualTo(KyGePoint3d(100, 20, 0))) << grips[1].x << " " << grips[1].y;
  EXPECT_TRUE(grips[3].isEqualTo(KyGePoint3d(95, 0, 0)));
  // (2, 1) along the grid's own X and Y.
  ASSERT_EQ(mRep.moveGripPointsAt(opened.get(), {0}, KyGeVector3d(-1, 2, 0)), Kymo::eOk);
  const QorGeGridUV& uv = *opened->gridUV();
  // An ASSERT inside the lambda leaves the lambda alone, so the second axis is still checked when
  // the first has the wrong count.
  const auto expectLines = [&](int axis, const std::vector<double>& want) {
    const std::vector<double>& got = uv.lines(axis);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 1e-9) << i;
  };
  expectLines(QorGeGridUV::kU, {0, 8, 18});
  expectLines(QorGeGridUV::kV, {0, 4});
  // The origin itself takes the world offset: (100, 0) plus (-1, 2) gives (99, 2).
  EXPECT_TRUE(opened->location().isEqualTo(KyGePoint3d(99, 2, 0))) << opened->location().x;
}

// With both axes manual the interior V grips follow the interior U grips.
TEST_F(QorLayoutGridDisplayTest, InteriorVGripsComeAfterTheInteriorUGrips)
{
  const KyDbObjectId id = addGrid({0, 10, 20}, {0, 5, 9});
  KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForWrite);
  std::vector<KyGePoint3d> grips;
  std::vector<int> modes, ids;
  ASSERT_EQ(mRep.getGripPoints(opened.get(), grips, modes, ids), Kymo::eOk);
  // Four corners, two ends of the U line at 10, then two ends of the V line at 5, which are grips
  // 6 and 7.
  ASSERT_EQ(grips.size(), 8u);
  EXPECT_TRUE(grips[6].isEqualTo(KyGePoint3d(0, 5, 0)));
  EXPECT_TRUE(grips[7].isEqualTo(KyGePoint3d(20, 5, 0)));
  // The right end of the interior V line, dragged up and right: the line and the last U line.
  ASSERT_EQ(mRep.moveGripPointsAt(opened.get(), {7}, KyGeVector3d(3, 2, 0)), Kymo::eOk);
  const QorGeGridUV& uv = *opened->gridUV();
  // Grip 7 at (20, 5) stands on two lines: the upward part of 2 takes V from 5 to 7, the rightward
  // part of 3 takes the last U from 20 to 23.
  EXPECT_EQ(uv.lines(QorGeGridUV::kU), (std::vector<double>{0, 10, 23}));
  EXPECT_EQ(uv.lines(QorGeGridUV::kV), (std::vector<double>{0, 7, 9}));
  EXPECT_TRUE(opened->location().isEqualTo(KyGePoint3d::kOrigin));
}

TEST_F(QorLayoutGridDisplayTest, UnderALooserToleranceANodeANanometreOffItsLineMovesWithIt)
{
  // Declared before the grid is made, so the looser tolerance holds while the grid is built as
  // well as during the drag. The node is 1e-9 off its line, within 1e-8.
  const QorGeTolGuard loose(KyGeTol(1e-8, 1e-8));
  const KyDbObjectId id = addGridWithANodeOff(1e-9);
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(mRep.moveGripPointsAt(opened.get(), {4}, KyGeVector3d(3, 0, 0)), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForRead);
  const std::vector<double>& us = opened->gridUV()->lines(QorGeGridUV::kU);
  ASSERT_EQ(us.size(), 3u) << "no stray line where the node was";
  EXPECT_NEAR(us[1], 13.0, 1e-6);
}

struct Grip3dMoveCase {
  const char* name;
  std::vector<int> indices;
  KyGeVector3d offset;
  std::vector<double> us, vs, ws;
  KyGePoint3d location;
};

void PrintTo(const Grip3dMoveCase& c, std::ostream* os)
{
  *os << c.name;
}

// A manual box grid with U lines 0, 10, 20, V lines 0, 5 and W lines 0, 3, 6
// at the origin: grips 0-7 the corners, 8-11 the interior U line's ends,
// 12-15 the interior W line's.
const Grip3dMoveCase kGrip3dMoves[] = {
    {"theTopCornerRaisesTheTopLevel", {6}, {0, 0, 2}, {0, 10, 20}, {0, 5}, {0, 3, 8}, {0, 0, 0}},
    {"theFirstCornerMovesTheGridAndKeepsTheOtherLines",
     {0},
     {2, 1, 1},
     {0, 8, 18},
     {0, 4},
     {0, 2, 5},
     {2, 1, 1}},
    {"anInteriorULineMovesAloneOnTheBottom",
     {8},
     {3, 0, 0},
     {0, 13, 20},
     {0, 5},
     {0, 3, 6},
     {0, 0, 0}},
    {"anInteriorWLineMoves", {13}, {0, 0, 1}, {0, 10, 20}, {0, 5}, {0, 4, 6}, {0, 0, 0}},
    {"anInteriorWLineOntoTheTopGoes", {12}, {0, 0, 3}, {0, 10, 20}, {0, 5}, {0, 6}, {0, 0, 0}},
    {"anIndexPastTheListMovesNothing", {16}, {3, 0, 0}, {0, 10, 20}, {0, 5}, {0, 3, 6}, {0, 0, 0}},
};

class QorLayoutGrid3dGripMoves : public QorLayoutGridDisplayTest,
                                 public ::testing::WithParamInterface<Grip3dMoveCase> {};

TEST_P(QorLayoutGrid3dGripMoves, MoveTheDraggedLinesAndKeepTheOthers)
{
  const Grip3dMoveCase& c = GetParam();
  auto grid = std::make_unique<QorDbLayoutGrid3d>();
  grid->setShapeType(QorImpLayoutGrid3d::kShape);
  for (const double u : {0.0, 10.0, 20.0})
    for (const double v : {0.0, 5.0})
      for (const double w : {0.0, 3.0, 6.0})
        grid->grid()->addNode(u, v, w);
  grid->grid()->update();
  const KyDbObjectId id = append(std::move(grid));
  QorDbDispRepLayoutGrid3d rep;
  {
    KyDbOpenGuard<QorDbLayoutGrid3d> opened(id, KyDbOpenMode::eForWrite);
    std::vector<KyGePoint3d> grips;
    std::vector<int> modes, ids;
    ASSERT_EQ(rep.getGripPoints(opened.get(), grips, modes, ids), Kymo::eOk);
    // Eight corners, then four ends each for the U line at 10 and the W line at 3. V has no
    // interior line and adds none. The places checked next pin down the order that the table's
    // indices rely on.
    ASSERT_EQ(grips.size(), 16u);
    EXPECT_TRUE(grips[6].isEqualTo(KyGePoint3d(20, 5, 6)));
    EXPECT_TRUE(grips[9].isEqualTo(KyGePoint3d(10, 5, 0)));
    EXPECT_TRUE(grips[14].isEqualTo(KyGePoint3d(20, 0, 3)));
    EXPECT_EQ(rep.moveGripPointsAt(opened.get(), c.indices, c.offset), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbLayoutGrid3d> opened(id, KyDbOpenMode::eForRead);
  const QorGeGridUVW& uvw = *opened->grid();
  const std::pair<int, const std::vector<double>*> axes[] = {
      {QorGeGridUV::kU, &c.us}, {QorGeGridUV::kV, &c.vs}, {QorGeGridUV::kW, &c.ws}};
  for (const auto& [axis, want] : axes) {
    const std::vector<double>& got = uvw.lines(axis);
    ASSERT_EQ(got.size(), want->size()) << axis;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], (*want)[i], 1e-6) << axis << ": " << i;
  }
  EXPECT_TRUE(opened->location().isEqualTo(c.location))
      << opened->location().x << ", " << opened->location().y << ", " << opened->location().z;
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLayoutGrid3dGripMoves, ::testing::ValuesIn(kGrip3dMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorLayoutGridDisplayTest, A3dGridOfAnAutomaticLayoutHasOnlyItsCornersAndRefusesNoMove)
{
  auto grid = std::make_unique<QorDbLayoutGrid3d>();
  grid->setShapeType(QorImpLayoutGrid3d::kShape);
  QorGeGridUVW& uvw = *grid->grid();
  // Lengths of 6 with bays of 2 leave room for lines between the ends on each axis, yet an
  // automatic axis offers no grips for them, so eight corners remain.
  for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV, QorGeGridUV::kW}) {
    uvw.setLayoutType(axis, 1);
    uvw.setStartOffset(axis, 0.0);
    uvw.setEndOffset(axis, 0.0);
    uvw.setBaySize(axis, 2.0);
    uvw.setLength(axis, 6.0);
  }
  uvw.update();
  const KyDbObjectId id = append(std::move(grid));
  QorDbDispRepLayoutGrid3d rep;
  KyDbOpenGuard<QorDbLayoutGrid3d> opened(id, KyDbOpenMode::eForWrite);
  std::vector<KyGePoint3d> grips;
  std::vector<int> modes, ids;
  ASSERT_EQ(rep.getGripPoints(opened.get(), grips, modes, ids), Kymo::eOk);
  EXPECT_EQ(grips.size(), 8u);
  EXPECT_EQ(rep.moveGripPointsAt(opened.get(), {0}, KyGeVector3d(0, 0, 0)), Kymo::eZeroLength);
  // The far corner makes each automatic axis span its lines plus its part of the drag.
  double spans[3];
  // Taken before the drag, since the move changes the axes. The axis constants serve as indices
  // here and must stay within 0 to 2.
  for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV, QorGeGridUV::kW})
    spans[axis] = uvw.lines(axis).back() - uvw.lines(axis).front();
  EXPECT_EQ(rep.moveGripPointsAt(opened.get(), {6}, KyGeVector3d(1, 2, 3)), Kymo::eOk);
  // The drag is split by axis: its X, Y and Z parts of 1, 2 and 3 lengthen U, V and W in turn.
  EXPECT_DOUBLE_EQ(uvw.axis(QorGeGridUV::kU).length, spans[0] + 1);
  EXPECT_DOUBLE_EQ(uvw.axis(QorGeGridUV::kV).length, spans[1] + 2);
  EXPECT_DOUBLE_EQ(uvw.axis(QorGeGridUV::kW).length, spans[2] + 3);
}

// us holds radii and vs angles. The angles are measured from the grid's X axis, so when that axis
// turns towards a line that stays put in the world, the line's angle shrinks.
struct RadialMoveCase {
  const char* name;
  double innerRadius;
  int grip;
  KyGeVector3d offset;
  std::vector<double> us, vs;
  KyGePoint3d location;
  double turn; // of the grid's X axis
};

void PrintTo(const RadialMoveCase& c, std::ostream* os)
{
  *os << c.name;
}

constexpr double kQuarter = std::numbers::pi / 2, kEighth = std::numbers::pi / 4;
// Either coordinate of the point at radius 20 and 45 degrees, about 14.14. An offset of (kDiagonal
// - 20, kDiagonal) thus carries the grip at (20, 0) along its arc to that point.
const double kDiagonal = 20 * std::sqrt(0.5);

// A manual radial grid with radii (inner), 10, 20 and angles 0 and a quarter
// turn at the origin. With inner radius 0 the grips are the centre, (20,0),
// (0,20), (10,0), (0,10); else the inner arc's ends come first, at a quarter
// turn then at 0.
const RadialMoveCase kRadialMoves[] = {
    {"theCentreCarriesTheGrid", 0, 0, {5, 5, 0}, {0, 10, 20}, {0, kQuarter}, {5, 5, 0}, 0},
    {"theOuterGripOutwardsGrowsTheRadius", 0, 1, {5, 0, 0}, {0, 10, 25}, {0, kQuarter}, {}, 0},
    {"theLastAngleAlongItsArcOpensTheGrid",
     0,
     2,
     {-kDiagonal, kDiagonal - 20, 0},
     {0, 10, 20},
     {0, 3 * kEighth},
     {},
     0},
    {"theFirstAngleAlongItsArcTurnsTheGrid",
     0,
     1,
     {kDiagonal - 20, kDiagonal, 0},
     {0, 10, 20},
     {0, kEighth},
     {},
     kEighth},
    {"anInteriorRadiusMovesAlone", 0, 3, {4, 0, 0}, {0, 14, 20}, {0, kQuarter}, {}, 0},
    {"theInnerArcMovesInwards", 5, 1, {-2, 0, 0}, {3, 10, 20}, {0, kQuarter}, {}, 0},
    {"theInnerArcsOtherEndTurnsTheLastAngle",
     5,
     0,
     {-5 * std::sqrt(0.5), 5 * std::sqrt(0.5) - 5, 0},
     {5, 10, 20},
     {0, 3 * kEighth},
     {},
     0},
    {"aGripPastTheListMovesNothing", 0, 5, {4, 0, 0}, {0, 10, 20}, {0, kQuarter}, {}, 0},
};

class QorLayoutGridRadialMoves : public QorLayoutGridDisplayTest,
                                 public ::testing::WithParamInterface<RadialMoveCase> {};

// Dragging grip 1 along its arc to 45 degrees turns the grid's X axis by kEighth. The last line
// stays at 90 degrees in the world, now 45 from the new axis, so vs becomes {0, kEighth}. Grip 2
// dragged from 90 to 135 degrees leaves the axis alone and sets the last angle to 3 * kEighth.
TEST_P(QorLayoutGridRadialMoves, TurnOrStretchTheDraggedLines)
{
  const RadialMoveCase& c = GetParam();
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  grid->setShapeType(QorImpLayoutGrid2d::kRadial);
  // With an inner radius of 0 both angles give the same point, the centre, and one grip stands for
  // it. A positive inner radius has two distinct ends, hence six grips instead of five.
  for (const double u : {c.innerRadius, 10.0, 20.0})
    for (const double v : {0.0, kQuarter})
      grid->gridUV()->addNode(u, v);
  grid->gridUV()->update();
  const KyDbObjectId id = append(std::move(grid));
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForWrite);
    std::vector<KyGePoint3d> grips;
    std::vector<int> modes, ids;
    ASSERT_EQ(mRep.getGripPoints(opened.get(), grips, modes, ids), Kymo::eOk);
    if (c.innerRadius == 0) {
      ASSERT_EQ(grips.size(), 5u);
      EXPECT_TRUE(grips[0].isEqualTo(KyGePoint3d::kOrigin));
      EXPECT_TRUE(grips[2].isEqualTo(KyGePoint3d(0, 20, 0)));
      EXPECT_TRUE(grips[4].isEqualTo(KyGePoint3d(0, 10, 0)));
    } else {
      ASSERT_EQ(grips.size(), 6u);
      EXPECT_TRUE(grips[0].isEqualTo(KyGePoint3d(0, 5, 0)));
      EXPECT_TRUE(grips[1].isEqualTo(KyGePoint3d(5, 0, 0)));
    }
    // Grip 5 is past the list when the inner radius is 0, where the grips end at 4; the call then
    // changes nothing and still answers eOk.
    EXPECT_EQ(mRep.moveGripPointsAt(opened.get(), {c.grip}, c.offset), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForRead);
  const QorGeGridUV& uv = *opened->gridUV();
  const std::vector<double>& us = uv.lines(QorGeGridUV::kU);
  const std::vector<double>& vs = uv.lines(QorGeGridUV::kV);
  ASSERT_EQ(us.size(), c.us.size());
  for (std::size_t i = 0; i < us.size(); ++i)
    EXPECT_NEAR(us[i], c.us[i], 1e-6) << i;
  ASSERT_EQ(vs.size(), c.vs.size());
  for (std::size_t j = 0; j < vs.size(); ++j)
    EXPECT_NEAR(vs[j], c.vs[j], 1e-6) << j;
  EXPECT_TRUE(opened->location().isEqualTo(c.location)) << opened->location().x;
  const KyGeVector3d x = opened->xDirection();
  EXPECT_NEAR(std::atan2(x.y, x.x), c.turn, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLayoutGridRadialMoves, ::testing::ValuesIn(kRadialMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorLayoutGridDisplayTest, A3dGridsInteriorVLineGripOnTheTopMovesTheLineAndTheTopLevel)
{
  auto grid = std::make_unique<QorDbLayoutGrid3d>();
  grid->setShapeType(QorImpLayoutGrid3d::kShape);
  for (const double u : {0.0, 10.0})
    for (const double v : {0.0, 2.0, 5.0})
      for (const double w : {0.0, 6.0})
        grid->grid()->addNode(u, v, w);
  grid->grid()->update();
  const KyDbObjectId id = append(std::move(grid));
  QorDbDispRepLayoutGrid3d rep;
  KyDbOpenGuard<QorDbLayoutGrid3d> opened(id, KyDbOpenMode::eForWrite);
  std::vector<KyGePoint3d> grips;
  std::vector<int> modes, ids;
  ASSERT_EQ(rep.getGripPoints(opened.get(), grips, modes, ids), Kymo::eOk);
  // Eight corners and the four ends of the V line at 2; U and W have no interior line here.
  ASSERT_EQ(grips.size(), 12u);
  EXPECT_TRUE(grips[10].isEqualTo(KyGePoint3d(0, 2, 6)));
  // Grip 10 stands on the first U line and the top level.
  EXPECT_EQ(rep.moveGripPointsAt(opened.get(), {10}, KyGeVector3d(0, 1, 2)), Kymo::eOk);
  const QorGeGridUVW& uvw = *opened->grid();
  EXPECT_EQ(uvw.lines(QorGeGridUV::kV), (std::vector<double>{0, 3, 5}));
  EXPECT_EQ(uvw.lines(QorGeGridUV::kW), (std::vector<double>{0, 8}));
  EXPECT_EQ(uvw.lines(QorGeGridUV::kU), (std::vector<double>{0, 10}));
  EXPECT_TRUE(opened->location().isEqualTo(KyGePoint3d::kOrigin));
}

TEST_F(QorLayoutGridDisplayTest, TheNodeRadiusFollowsAUnitChangeByTheFactorsSize)
{
  QorDbDispPropsLayoutGrid3d props;
  ASSERT_EQ(props.setNodeRadius(3.0), Kymo::eOk);
  // Only the factor's size is used: 3 times 2 gives 6, where the signed factor would give -6.
  ASSERT_EQ(props.scaleBy(QorScaleInfo(-2.0)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(props.nodeRadius(), 6.0);
}

TEST_F(QorLayoutGridDisplayTest, AZeroGripMoveIsRefused)
{
  const KyDbObjectId id = addGrid({0, 4}, {0, 3});
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
  // Grip 0 exists, so the refusal is due to the zero vector alone.
  EXPECT_EQ(mRep.moveGripPointsAt(grid.get(), {0}, KyGeVector3d(0, 0, 0)), Kymo::eZeroLength);
}

TEST_F(QorLayoutGridDisplayTest, TheNodeSnapReachesAsFarAsTheGridsSizePerNode)
{
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  QorGeGridUV& uv = *grid->gridUV();
  for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV}) {
    // Length 10 in bays of 5 without offsets gives lines at 0, 5 and 10 on both axes, which makes
    // the nine nodes.
    uv.setLayoutType(axis, 1);
    uv.setStartOffset(axis, 0.0);
    uv.setEndOffset(axis, 0.0);
    uv.setBaySize(axis, 5);
    uv.setLength(axis, 10);
  }
  uv.update();
  uv.update();
  ASSERT_EQ(uv.nodeCount(), 9);
  const KyDbObjectId id = append(std::move(grid));
  KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points;
  std::vector<int> geometry;
  // Reach (10 + 10) / 3: the diagonal neighbour at 7.07 is out of it.
  mRep.getOsnapPoints(opened.get(), 4, 0, {}, {}, KyGeMatrix3d(), points, geometry);
  // The pick point is the origin: nodes at distance 0, 5 and 5 are within the reach of 6.67.
  EXPECT_EQ(points.size(), 3u);
  points.clear();
  mRep.getOsnapPoints(opened.get(), 3, 0, {}, {}, KyGeMatrix3d(), points, geometry);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0].isEqualTo(KyGePoint3d(5, 5, 0)));
}

TEST_F(QorLayoutGridDisplayTest, A3dGridOfASingleLevelDrawsNoLinesButItsNodes)
{
  auto grid = std::make_unique<QorDbLayoutGrid3d>();
  grid->setShapeType(QorImpLayoutGrid3d::kShape);
  for (const double u : {0.0, 4.0})
    for (const double v : {0.0, 3.0})
      grid->grid()->addNode(u, v, 0.0);
  grid->grid()->update();
  const KyDbObjectId id = append(std::move(grid));
  QorDbDispRepLayoutGrid3d rep;
  QorGridRecorder stream(&mDb);
  // Unlike a 2d grid with one line on an axis, which draws nothing and answers 0, a 3d grid with
  // one W level keeps its nodes and answers 1.
  EXPECT_EQ(draw<QorDbLayoutGrid3d>(id, rep, stream), 1);
  EXPECT_TRUE(stream.lines.empty());
  EXPECT_GE(stream.circles.size(), 4u) << "the nodes still show";
}

struct CustomGripCase {
  const char* name;
  bool stretch;
  // Counted over all six grips, 0 to 2 on the line and 3 to 5 on the arc. The table below leaves
  // out the line's middle, so the arc's middle is index 4 here but after[3].
  std::vector<int> indices;
  KyGeVector3d offset;
  /// The five grips' places afterwards, in grid coordinates: the line's
  /// start and end, then the arc's start, middle and end.
  std::array<KyGePoint2d, 5> after;
};

void PrintTo(const CustomGripCase& c, std::ostream* os)
{
  *os << c.name;
}

// A line from (0,0) to (10,0), then an arc from (20,0) over (25,5) to (30,0).
constexpr std::array<KyGePoint2d, 5> kCustomBefore = {{{0, 0}, {10, 0}, {20, 0}, {25, 5}, {30, 0}}};
// A line picked by its ends and middle together moves once: {0, 1, 2, 1} with (0, 2) lifts it by
// 2, not more. The arc's middle alone bends the arc with its ends fixed; at (25, 0) it would fall
// on the chord, where no arc passes through the three points, so the arc stays. A stretch ignores
// a line's middle, which follows from its ends.
const CustomGripCase kCustomGrips[] = {
    {"lineStartAlone", false, {0}, {0, 2, 0}, {{{0, 2}, {10, 0}, {20, 0}, {25, 5}, {30, 0}}}},
    {"lineMiddleCarriesTheLine",
     false,
     {1},
     {0, 2, 0},
     {{{0, 2}, {10, 2}, {20, 0}, {25, 5}, {30, 0}}}},
    {"lineMiddleWithItsEndsCarriesTheLineOnce",
     false,
     {0, 1, 2, 1},
     {0, 2, 0},
     {{{0, 2}, {10, 2}, {20, 0}, {25, 5}, {30, 0}}}},
    {"arcMiddleBendsTheArc", false, {4}, {0, 2, 0}, {{{0, 0}, {10, 0}, {20, 0}, {25, 7}, {30, 0}}}},
    {"arcMiddleWithItsEndsCarriesTheArc",
     false,
     {3, 4, 5},
     {0, 2, 0},
     {{{0, 0}, {10, 0}, {20, 2}, {25, 7}, {30, 2}}}},
    {"arcMiddleOntoItsChordLeavesTheArc", false, {4}, {0, -5, 0}, kCustomBefore},
    {"indicesPastTheListMoveNothing", false, {-1, 6, 99}, {0, 2, 0}, kCustomBefore},
    {"stretchMovesALinesEndsOnce",
     true,
     {0, 1, 2},
     {0, 2, 0},
     {{{0, 2}, {10, 2}, {20, 0}, {25, 5}, {30, 0}}}},
    {"stretchLeavesALinesMiddle", true, {1}, {0, 2, 0}, kCustomBefore},
    {"stretchCarriesAnArcByItsMiddleAndEnds",
     true,
     {3, 4, 5},
     {0, 2, 0},
     {{{0, 0}, {10, 0}, {20, 2}, {25, 7}, {30, 2}}}},
};

class QorLayoutGridCustomGrips : public QorLayoutGridDisplayTest,
                                 public ::testing::WithParamInterface<CustomGripCase> {
protected:
  /// The custom grid above, at (100, 200).
  KyDbObjectId addCustomGrid()
  {
    auto grid = std::make_unique<QorDbLayoutGrid2d>();
    EXPECT_EQ(grid->setShapeType(QorImpLayoutGrid2d::kCustom), Kymo::eOk);
    // An origin other than zero makes a mix-up of world and grid coordinates show in the checks.
    grid->setLocation(KyGePoint3d(100, 200, 0));
    QorGeCustomGrid& custom = *grid->customGrid();
    custom.addSegment(std::make_unique<QorGeCustomGridSegment>(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(10, 0))));
    auto arc = std::make_unique<KyGeCircArc2d>();
    EXPECT_EQ(arc->set({20, 0}, {25, 5}, {30, 0}), Kymo::eOk);
    custom.addSegment(std::make_unique<QorGeCustomGridSegment>(std::move(arc)));
    return append(std::move(grid));
  }

  /// The grips in grid coordinates; fails unless there are six.
  std::vector<KyGePoint2d> grips(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    std::vector<int> modes, ids;
    EXPECT_EQ(mRep.getGripPoints(grid.get(), points, modes, ids), Kymo::eOk);
    std::vector<KyGePoint2d> local;
    // Undoes the location set in addCustomGrid(), so results compare with the table. This holds as
    // long as the grid itself is neither moved nor turned; the cases move segments within it.
    for (const KyGePoint3d& p : points)
      local.emplace_back(p.x - 100, p.y - 200);
    EXPECT_EQ(local.size(), 6u) << "start, middle and end of both segments";
    return local;
  }
};

TEST_P(QorLayoutGridCustomGrips, MoveTheSegmentsUnderTheGrips)
{
  const CustomGripCase& c = GetParam();
  const KyDbObjectId id = addCustomGrid();
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(c.stretch ? mRep.moveStretchPointsAt(grid.get(), c.indices, c.offset)
                        : mRep.moveGripPointsAt(grid.get(), c.indices, c.offset),
              Kymo::eOk);
  }
  const std::vector<KyGePoint2d> after = grips(id);
  ASSERT_EQ(after.size(), 6u);
  // The line's middle grip is left out of the table: it follows its ends.
  const KyGePoint2d got[] = {after[0], after[2], after[3], after[4], after[5]};
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_TRUE(got[i].isEqualTo(c.after[i])) << i << ": " << got[i].x << ", " << got[i].y
                                              << " not " << c.after[i].x << ", " << c.after[i].y;
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLayoutGridCustomGrips, ::testing::ValuesIn(kCustomGrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorLayoutGridCustomGrips, StandInTheWorldHaveNoSnapsAndRebuildTheNodesWhenMoved)
{
  const KyDbObjectId id = addCustomGrid();
  const std::vector<KyGePoint2d> before = grips(id);
  ASSERT_EQ(before.size(), 6u);
  EXPECT_TRUE(before[1].isEqualTo(KyGePoint2d(5, 0))) << "the line's middle";
  EXPECT_TRUE(before[4].isEqualTo(KyGePoint2d(25, 5))) << "the arc's middle";
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    std::vector<KyGePoint3d> points;
    std::vector<int> geometry;
    for (const int mode : {kQorOsnapNode, kQorOsnapCenter})
      mRep.getOsnapPoints(grid.get(), mode, 0, KyGePoint3d(100, 200, 0), {}, KyGeMatrix3d(), points,
                          geometry);
    EXPECT_TRUE(points.empty());
    ASSERT_EQ(mRep.moveGripPointsAt(grid.get(), {1}, KyGeVector3d(0, 3, 0)), Kymo::eOk);
    // The move marks the custom grid as out of date. Its nodes are rebuilt when the guard closes
    // the grid at the end of this block, so they have to be read from a later open.
    EXPECT_TRUE(grid->customGrid()->needsRebuild());
  }
  // Closed, the grid rebuilt its nodes at the moved line's ends.
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  std::vector<std::uint32_t> nodes;
  grid->getNodeIds(nodes);
  bool found = false;
  for (const std::uint32_t node : nodes) {
    KyGePoint3d at;
    // The line's end (10, 0) rises to (10, 3), at (110, 203) in the world. The position is
    // compared only when the lookup succeeded.
    found |= grid->getNodePosition(node, at) == Kymo::eOk && at.isEqualTo({110, 203, 0});
  }
  EXPECT_TRUE(found) << "a node at the moved line's end";
}

TEST_F(QorLayoutGridDisplayTest, ACustomGridDrawsItsSegmentsUnderTheirIdsAndItsNodes)
{
  // A square of 10 split at x = 4, at (100, 200).
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  ASSERT_EQ(grid->setShapeType(QorImpLayoutGrid2d::kCustom), Kymo::eOk);
  grid->setLocation(KyGePoint3d(100, 200, 0));
  // The order matters: segment ids count from 1 in the order of adding, and the checks below match
  // drawn line i to row i and marker i + 1.
  const double square[][4] = {
      {0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {4, 0, 4, 10}};
  const KyDbObjectId id = append(std::move(grid));
  std::vector<KyGePoint3d> nodes;
  {
    // Closing after the change rebuilds the nodes.
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForWrite);
    for (const auto& l : square)
      opened->customGrid()->addSegment(std::make_unique<QorGeCustomGridSegment>(
          std::make_unique<KyGeLineSeg2d>(KyGePoint2d(l[0], l[1]), KyGePoint2d(l[2], l[3]))));
  }
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> opened(id, KyDbOpenMode::eForRead);
    std::vector<std::uint32_t> ids;
    opened->getNodeIds(ids);
    for (const std::uint32_t node : ids)
      opened->getNodePosition(node, nodes.emplace_back());
  }
  ASSERT_GE(nodes.size(), 6u) << "the corners and the split's ends";
  // Segments and nodes must come out the same while dragging; it is the cell display that depends
  // on it, as the next test shows.
  for (const bool dragging : {false, true}) {
    SCOPED_TRACE(dragging ? "dragging" : "still");
    QorGridRecorder stream(&mDb);
    stream.dragging = dragging;
    EXPECT_EQ(draw<QorDbLayoutGrid2d>(id, mRep, stream), 1);
    // The segments in the world, each under its own id; a circle at each node.
    ASSERT_EQ(stream.lines.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_TRUE(
          stream.lines[i].first.isEqualTo(KyGePoint3d(100 + square[i][0], 200 + square[i][1], 0)))
          << i;
      EXPECT_EQ(stream.lineMarkers[i], std::intptr_t(i + 1)) << i;
    }
    ASSERT_EQ(stream.circles.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
      EXPECT_TRUE(stream.circles[i].center().isEqualTo(nodes[i])) << i;
  }
}

TEST_F(QorLayoutGridDisplayTest, ACustomGridsCellsShowTheirMiddlesAndOutlinesUnlessDragged)
{
  // A square of 10 split at x = 4, rebuilt into cells while it is open: a
  // grid that keeps no nodes holds its cells until it closes.
  auto made = std::make_unique<QorDbLayoutGrid2d>();
  ASSERT_EQ(made->setShapeType(QorImpLayoutGrid2d::kCustom), Kymo::eOk);
  const KyDbObjectId id = append(std::move(made));
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
  QorGeCustomGrid& custom = *grid->customGrid();
  custom.setKeepsNodes(false);
  for (const auto& l : {std::array<double, 4>{0, 0, 10, 0},
                        {10, 0, 10, 10},
                        {10, 10, 0, 10},
                        {0, 10, 0, 0},
                        {4, 0, 4, 10}})
    custom.addSegment(std::make_unique<QorGeCustomGridSegment>(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(l[0], l[1]), KyGePoint2d(l[2], l[3]))));
  // Called by hand, as the grid stays open throughout and the rebuild on closing would come too
  // late for the drawing.
  custom.rebuild();
  ASSERT_EQ(custom.cellCount(), 2);
  for (const bool dragging : {false, true}) {
    SCOPED_TRACE(dragging ? "dragging" : "still");
    QorGridRecorder stream(&mDb);
    stream.dragging = dragging;
    // Pushes the open grid directly: the draw() helper would open it again by id while it is open
    // for writing here.
    stream.pushObject(grid.get());
    EXPECT_EQ(mRep.draw(&stream), 1);
    stream.popObject();
    // The split makes cells from x 0 to 4 and from 4 to 10, so their middles are (2, 5) and (7,
    // 5). The grid was given no location, so its own coordinates are compared directly.
    const auto middles = std::count_if(
        stream.circles.begin(), stream.circles.end(), [](const KyGeCircArc3d& circle) {
          return circle.center().isEqualTo({2, 5, 0}) || circle.center().isEqualTo({7, 5, 0});
        });
    EXPECT_EQ(middles, dragging ? 0 : 2);
    // Past the five segments, each cell's outline a unit inside it.
    EXPECT_EQ(stream.lines.size(), dragging ? 5u : 13u);
    // Segments are drawn first, so outlines begin at index 5. Set in by 1, they run from 1 to 3
    // and from 5 to 9 in x, and from 1 to 9 in y, which keeps them within these bounds.
    for (std::size_t i = 5; i < stream.lines.size(); ++i)
      for (const KyGePoint3d& p : {stream.lines[i].first, stream.lines[i].second})
        EXPECT_TRUE(p.x >= 1 - 1e-9 && p.x <= 9 + 1e-9 && p.y >= 1 - 1e-9 && p.y <= 9 + 1e-9)
            << p.x << ", " << p.y;
  }
}

} // namespace
