// QorCustomGridLayoutTest.cpp - a grid assembly laid out over a custom grid:
// a cell per custom cell by path, boundary members by the side the diagonals
// give them, internal members [1000 + k] cut where they meet the frame, and
// a grid that bounds nothing refused with the last layout kept, and infill
// objects made, updated and erased per cell.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_set>

#include <gtest/gtest.h>

#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorCoreServices.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaCleanup.h"
#include "QorGaComponentSet.h"
#include "QorGaRecordTestKit.h"
#include "QorGeCustomGrid.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeNgOverrides.h"
#include "QorGeProfile.h"
#include "QorGridAssemblyCells.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorModelTestClasses.h"

namespace {

using Line = std::array<double, 4>;

/// Component ids in the order the set adds them.
constexpr std::uint16_t kInfill = 1, kFrame = 2, kMullion = 3, kWideMullion = 4;
/// The boundary assignment of each side names it: top, bottom, start, end.
constexpr std::int16_t kTop = 11, kBottom = 12, kStart = 13, kEnd = 14;

std::unique_ptr<QorGeNestedGridEdgeDef> member(double depth)
{
  auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
  edge->setDepth(depth);
  edge->setWidth(depth);
  edge->updateProfileExtents();
  return edge;
}

/// Of the sides whose bits (top, start, bottom, end from bit 0) are set.
std::unique_ptr<QorGeNgEdgeAssignment> sideAssignment(std::uint16_t id, unsigned sideBits)
{
  auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
  assignment->setId(id);
  assignment->setEdgeDefId(kFrame);
  auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
  sides->setSides(sideBits);
  assignment->setIndexSpecifier(std::move(sides));
  return assignment;
}

std::unique_ptr<QorGeCustomGrid> customGridOf(const std::vector<Line>& lines)
{
  auto grid = std::make_unique<QorGeCustomGrid>();
  for (const Line& l : lines)
    grid->addSegment(std::make_unique<QorGeCustomGridSegment>(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(l[0], l[1]), KyGePoint2d(l[2], l[3]))));
  return grid;
}

/// An arc from its start through a point to its end.
using Arc = std::array<KyGePoint2d, 3>;

void addArcs(QorGeCustomGrid& grid, const std::vector<Arc>& arcs)
{
  for (const Arc& a : arcs)
    grid.addSegment(std::make_unique<QorGeCustomGridSegment>(
        std::make_unique<KyGeCircArc2d>(a[0], a[1], a[2])));
}

/// 3000 x 2000, drawn from the top left down the start side.
const std::vector<Line> kRectangle{
    {0, 2000, 0, 0}, {0, 0, 3000, 0}, {3000, 0, 3000, 2000}, {3000, 2000, 0, 2000}};

/// The start, bottom and end sides of the 3000 x 2000 rectangle.
const std::vector<Line> kOpenTop{{0, 2000, 0, 0}, {0, 0, 3000, 0}, {3000, 0, 3000, 2000}};

/// A top rising 500 above the corners, on the circle of radius 2500 about (1500, 0).
const Arc kArcTop{KyGePoint2d(3000, 2000), KyGePoint2d(1500, 2500), KyGePoint2d(0, 2000)};

const KyGeCircArc2d* arcOf(const QorGridAssemblyEdge* edge)
{
  return edge ? dynamic_cast<const KyGeCircArc2d*>(edge->curve()) : nullptr;
}

std::unique_ptr<QorGeCustomAssemblyDef> customDefinition(const std::vector<Line>& lines)
{
  auto definition = std::make_unique<QorGeCustomAssemblyDef>();
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(1);
  cell->setInfillId(kInfill);
  definition->setDefaultCellAssignment(std::move(cell));
  definition->setDefaultBoundaryEdgeAssignment(sideAssignment(kTop, 1u << 0));
  definition->addBoundaryEdgeAssignment(sideAssignment(kBottom, 1u << 2));
  definition->addBoundaryEdgeAssignment(sideAssignment(kStart, 1u << 1));
  definition->addBoundaryEdgeAssignment(sideAssignment(kEnd, 1u << 3));
  auto internal = std::make_unique<QorGeNgEdgeAssignment>();
  internal->setId(20);
  internal->setEdgeDefId(kMullion);
  definition->setDefaultInternalEdgeAssignment(std::move(internal));
  definition->setCustomGrid(customGridOf(lines));
  return definition;
}

class QorCustomLayoutTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    auto set = std::make_unique<QorGaComponentSet>();
    set->addInfill(std::make_unique<QorGeNestedGridInfillDef>());
    set->addBoundaryEdge(member(100.0));
    set->addInternalEdge(member(50.0));
    set->addInternalEdge(member(80.0));
    mAssembly.setComponentSet(std::move(set));
  }

  Kymo::ErrorStatus layOut(const std::vector<Line>& lines, const std::vector<Arc>& arcs = {})
  {
    auto definition = customDefinition(lines);
    addArcs(*definition->customGrid(), arcs);
    mAssembly.setGridDefinition(std::move(definition));
    return mAssembly.layout(mAssembly.gridDefinition(), mAssembly.componentSet(), nullptr, false);
  }

  std::vector<QorGeNgPath> cellPaths() const
  {
    std::vector<QorGeNgPath> paths;
    for (int i = 0; i < mAssembly.cellCount(); ++i)
      paths.push_back(mAssembly.cellAt(i)->indexPath());
    return paths;
  }

  const QorGridAssemblyEdge* edgeAt(const QorGeNgPath& path) const
  {
    for (int i = 0; i < mAssembly.edgeCount(); ++i)
      if (mAssembly.edgeAt(i)->indexPath() == path)
        return mAssembly.edgeAt(i);
    return nullptr;
  }

  QorImpGridAssembly mAssembly;
};

const auto* const gCustomGridLayoutEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorCustomGridLayoutTest", QOR_CORE_TEXTS));

TEST_F(QorCustomLayoutTest, ARectangleGivesOneCellWithItsFourSidesByTheDiagonals)
{
  ASSERT_EQ(layOut(kRectangle), Kymo::eOk);
  EXPECT_EQ(cellPaths(), (std::vector<QorGeNgPath>{{0}}));
  ASSERT_EQ(mAssembly.edgeCount(), 4);
  const std::int16_t sides[] = {kStart, kBottom, kEnd, kTop};
  for (int k = 0; k < 4; ++k) {
    const QorGridAssemblyEdge* edge = edgeAt({k});
    ASSERT_NE(edge, nullptr) << k;
    EXPECT_EQ(edge->assignmentId(), sides[k]) << k;
    EXPECT_FALSE(edge->isInternal());
  }
  // The frame members meet in mitres at the corners.
  EXPECT_NE(QorGaCleanupMitreSingle::cast(edgeAt({0})->startCleanup()), nullptr);
  ASSERT_NE(mAssembly.customGridProfile(), nullptr);
  EXPECT_NEAR(std::fabs(mAssembly.customGridProfile()->area()), 6e6, 1e-3);
  // The infill fills the frame's inside.
  const QorGridAssemblyCell& cell = *mAssembly.cellAt(0);
  ASSERT_NE(cell.outlineProfile(), nullptr);
  EXPECT_NEAR(cell.outlineProfile()->area(), 2800.0 * 1800.0, 1e-3);
}

TEST_F(QorCustomLayoutTest, ALineAcrossGivesTwoCellsAndAMemberCutAtTheFrame)
{
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, 0, 1500, 2000});
  ASSERT_EQ(layOut(lines), Kymo::eOk);
  EXPECT_EQ(cellPaths(), (std::vector<QorGeNgPath>{{0}, {1}}));
  const QorGridAssemblyEdge* mullion = edgeAt({1000});
  ASSERT_NE(mullion, nullptr);
  EXPECT_TRUE(mullion->isInternal());
  EXPECT_EQ(mullion->assignmentId(), 20);
  for (const QorGaCleanup* cleanup : {mullion->startCleanup(), mullion->endCleanup()}) {
    const auto* butt = QorGaCleanupButt::cast(cleanup);
    ASSERT_NE(butt, nullptr);
    EXPECT_NEAR(butt->length(), -100.0, 1e-9); // the frame's inner face
  }
  // The mullion stops at the frame's inner faces.
  KyGePoint2d ends[2];
  mullion->curve()->hasStartPoint(ends[0]);
  mullion->curve()->hasEndPoint(ends[1]);
  EXPECT_NEAR(std::min(ends[0].y, ends[1].y), 100.0, 1e-9);
  EXPECT_NEAR(std::max(ends[0].y, ends[1].y), 1900.0, 1e-9);
  // Bottom and top are split where the line ends on them, but the pieces of
  // each are joined again: four whole frame members named by their first pieces.
  int boundary = 0;
  for (int i = 0; i < mAssembly.edgeCount(); ++i)
    if (!mAssembly.edgeAt(i)->isInternal()) {
      ++boundary;
      KyGePoint2d ends[2];
      mAssembly.edgeAt(i)->curve()->hasStartPoint(ends[0]);
      mAssembly.edgeAt(i)->curve()->hasEndPoint(ends[1]);
      const double length = (ends[1] - ends[0]).length();
      EXPECT_TRUE(std::fabs(length - 3000.0) < 1e-9 || std::fabs(length - 2000.0) < 1e-9) << length;
    }
  EXPECT_EQ(boundary, 4);
}

TEST_F(QorCustomLayoutTest, TheFirstSegmentsPiecesAreJoinedLikeAnyOthers)
{
  // The bottom is drawn first and split where the line ends on it.
  ASSERT_EQ(layOut({{0, 0, 3000, 0},
                    {3000, 0, 3000, 2000},
                    {3000, 2000, 0, 2000},
                    {0, 2000, 0, 0},
                    {1500, 0, 1500, 2000}}),
            Kymo::eOk);
  const QorGridAssemblyEdge* bottom = edgeAt({0});
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(edgeAt({1}), nullptr) << "the bottom's second piece joins the first";
  KyGePoint2d ends[2];
  bottom->curve()->hasStartPoint(ends[0]);
  bottom->curve()->hasEndPoint(ends[1]);
  EXPECT_NEAR((ends[1] - ends[0]).length(), 3000.0, 1e-9);
}

TEST_F(QorCustomLayoutTest, PiecesOfASegmentThatDifferAreNotJoined)
{
  // Bottom and top are split by the line; one bottom piece takes another
  // frame and one top piece none.
  mAssembly.componentSet()->addBoundaryEdge(member(60.0));
  const std::uint16_t thin = mAssembly.componentSet()->boundaryEdgeAt(1)->id();
  for (const auto& [path, edge] : {std::pair{2, thin}, std::pair{5, std::uint16_t{0}}}) {
    auto record = std::make_unique<QorGeNgEdgeOverride>();
    record->setEdgePath({path});
    record->setEdgeId(edge);
    mAssembly.addEdgeOverride(std::move(record));
  }
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, 0, 1500, 2000});
  ASSERT_EQ(layOut(lines), Kymo::eOk);
  std::vector<double> lengths;
  for (int i = 0; i < mAssembly.edgeCount(); ++i)
    if (const QorGridAssemblyEdge* edge = mAssembly.edgeAt(i); !edge->isInternal()) {
      KyGePoint2d ends[2];
      edge->curve()->hasStartPoint(ends[0]);
      edge->curve()->hasEndPoint(ends[1]);
      lengths.push_back((ends[1] - ends[0]).length());
    }
  EXPECT_EQ(lengths.size(), 5u) << "start, two bottom pieces, end and one top piece";
  ASSERT_NE(edgeAt({2}), nullptr);
  EXPECT_EQ(edgeAt({2})->overrideEdgeId(), thin);
  EXPECT_EQ(edgeAt({5}), nullptr);
  ASSERT_NE(edgeAt({4}), nullptr);
  KyGePoint2d ends[2];
  edgeAt({4})->curve()->hasStartPoint(ends[0]);
  edgeAt({4})->curve()->hasEndPoint(ends[1]);
  EXPECT_LT((ends[1] - ends[0]).length(), 1600.0) << "the top piece runs only to the line";
}

/// Custom cells holding a nested grid that divides each of them in two.
class QorCustomNestedTest : public QorCustomLayoutTest {
protected:
  Kymo::ErrorStatus layOutHalved(const std::vector<Line>& lines, bool alongY, int count = 2,
                                 const std::vector<Arc>& arcs = {})
  {
    auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
    division->setCellCount(static_cast<std::uint16_t>(count));
    division->setMeasuresAlongCurve(alongY);
    const QorGeNestedGridDivision* added = division.get();
    mAssembly.componentSet()->addDivision(std::move(division));
    auto halves = halvesOf(added->id(), mLevels);
    auto definition = customDefinition(lines);
    addArcs(*definition->customGrid(), arcs);
    definition->defaultCellAssignment()->setNestedGrid(std::move(halves));
    mAssembly.setGridDefinition(std::move(definition));
    return mAssembly.layout(mAssembly.gridDefinition(), mAssembly.componentSet(), nullptr, false);
  }

  /// Halves of halves for more levels; the deeper ones frame themselves with members of their own.
  std::unique_ptr<QorGeNestedGridDef> halvesOf(std::uint16_t division, int levels) const
  {
    auto halves = std::make_unique<QorGeNestedGridDef>();
    halves->setDivisionId(division);
    auto cell = std::make_unique<QorGeNgCellAssignment>();
    cell->setId(static_cast<std::uint16_t>(4 + levels));
    if (levels > 1)
      cell->setNestedGrid(halvesOf(division, levels - 1));
    else
      cell->setInfillId(kInfill);
    halves->setDefaultCellAssignment(std::move(cell));
    auto internal = std::make_unique<QorGeNgEdgeAssignment>();
    internal->setId(21);
    internal->setEdgeDefId(kMullion);
    halves->setDefaultInternalEdgeAssignment(std::move(internal));
    if (levels < mLevels && mDeeperFrames)
      halves->setDefaultBoundaryEdgeAssignment(sideAssignment(kNestedFrame, 15));
    if (levels == mLevels && mFramedBySide) {
      halves->setDefaultBoundaryEdgeAssignment(sideAssignment(kOwnTop, 1u << 0));
      halves->addBoundaryEdgeAssignment(sideAssignment(kOwnBottom, 1u << 2));
      halves->addBoundaryEdgeAssignment(sideAssignment(kOwnStart, 1u << 1));
      halves->addBoundaryEdgeAssignment(sideAssignment(kOwnEnd, 1u << 3));
    }
    return halves;
  }

  /// The member of each own side of a custom cell.
  std::vector<const QorGridAssemblyEdge*> ownSides() const
  {
    std::vector<const QorGridAssemblyEdge*> sides;
    for (int i = 0; i < mAssembly.edgeCount(); ++i)
      if (const QorGridAssemblyEdge* edge = mAssembly.edgeAt(i);
          edge->indexPath().size() == 2 && edge->indexPath().back() < 1000)
        sides.push_back(edge);
    return sides;
  }

  /// Whether the custom cell of the path lies left of x.
  bool leftOf(const QorGeNgPath& path, double x) const
  {
    for (int i = 0; i < mAssembly.cellCount(); ++i)
      if (const QorGridAssemblyCell* cell = mAssembly.cellAt(i);
          cell->indexPath() == QorGeNgPath{path.front()})
        return cell->maxX() <= x;
    return false;
  }

  int mLevels = 1;
  /// The custom cells' own grid frames each side with the assignment that names it.
  bool mFramedBySide = false;
  /// Grids below the custom cells' own frame their cells.
  bool mDeeperFrames = true;
  static constexpr std::int16_t kNestedFrame = 30;
  static constexpr std::int16_t kOwnTop = 31, kOwnBottom = 32, kOwnStart = 33, kOwnEnd = 34;

  /// The lowest and highest point of an edge's member line.
  static std::array<KyGePoint2d, 2> endsOf(const QorGridAssemblyEdge& edge)
  {
    std::array<KyGePoint2d, 2> ends;
    edge.curve()->hasStartPoint(ends[0]);
    edge.curve()->hasEndPoint(ends[1]);
    if (ends[1].y < ends[0].y || (ends[1].y == ends[0].y && ends[1].x < ends[0].x))
      std::swap(ends[0], ends[1]);
    return ends;
  }
};

TEST_F(QorCustomNestedTest, EachCustomCellIsDividedByItsNestedGridWithinItsMembers)
{
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, 0, 1500, 2000});
  ASSERT_EQ(layOutHalved(lines, true), Kymo::eOk);
  EXPECT_EQ(cellPaths(), (std::vector<QorGeNgPath>{{0}, {1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  for (const int k : {0, 1}) {
    const QorGridAssemblyEdge* transom = edgeAt({k, 1000});
    ASSERT_NE(transom, nullptr) << k;
    EXPECT_TRUE(transom->isInternal());
    EXPECT_EQ(transom->assignmentId(), 21);
    const auto ends = endsOf(*transom);
    EXPECT_NEAR(ends[0].y, 1000.0, 1e-9);
    EXPECT_NEAR(ends[1].y, 1000.0, 1e-9);
    // Between the frame's inner face (100) and the mullion's near face (25 from 1500).
    const double from = k == 0 ? 100.0 : 1525.0, to = k == 0 ? 1475.0 : 2900.0;
    EXPECT_NEAR(std::min(ends[0].x, ends[1].x), from, 1e-9) << k;
    EXPECT_NEAR(std::max(ends[0].x, ends[1].x), to, 1e-9) << k;
  }
  // The custom members bound the cells: no second frame from the nested grid.
  for (int i = 0; i < mAssembly.edgeCount(); ++i) {
    const QorGeNgPath& path = mAssembly.edgeAt(i)->indexPath();
    EXPECT_TRUE(path.size() == 1 || path.back() == 1000) << path.size() << " " << path.back();
  }
}

TEST_F(QorCustomNestedTest, EachCustomCellFramesItselfInsideItsCustomMembers)
{
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, 0, 1500, 2000});
  mFramedBySide = true;
  ASSERT_EQ(layOutHalved(lines, true), Kymo::eOk);
  // Axis of each own side (inside the 100 frame or the 50 mullion, itself 100
  // deep) and the side its cell sees it on, the line between the cells
  // being the end of the left cell and the start of the right one.
  struct Expected {
    bool left;
    bool vertical;
    double at;
    std::int16_t side;
  };
  const Expected expected[] = {{true, true, 150, kOwnStart},    {true, true, 1425, kOwnEnd},
                               {true, false, 150, kOwnBottom},  {true, false, 1850, kOwnTop},
                               {false, true, 1575, kOwnStart},  {false, true, 2850, kOwnEnd},
                               {false, false, 150, kOwnBottom}, {false, false, 1850, kOwnTop}};
  // The rows' line splits the upright sides, so some sides come in two pieces.
  std::vector<int> found(std::size(expected), 0);
  int mitres = 0;
  for (const QorGridAssemblyEdge* edge : ownSides()) {
    const auto ends = endsOf(*edge);
    const bool vertical = std::fabs(ends[0].x - ends[1].x) < 1e-9;
    const bool left = leftOf(edge->indexPath(), 1500.0);
    const double at = vertical ? ends[0].x : ends[0].y;
    const auto match =
        std::find_if(std::begin(expected), std::end(expected), [&](const Expected& e) {
          return e.left == left && e.vertical == vertical && std::fabs(e.at - at) < 1e-9;
        });
    ASSERT_NE(match, std::end(expected)) << left << " " << vertical << " " << at;
    EXPECT_EQ(edge->assignmentId(), match->side) << left << " " << vertical << " " << at;
    ++found[match - std::begin(expected)];
    for (const QorGaCleanup* cleanup : {edge->startCleanup(), edge->endCleanup()})
      mitres += QorGaCleanupMitreSingle::cast(cleanup) ? 1 : 0;
  }
  for (size_t i = 0; i < found.size(); ++i)
    EXPECT_GE(found[i], 1) << i;
  // Equal own members mitre at the four corners of each cell.
  EXPECT_EQ(mitres, 16);
  // The nested lines stop at the own members' inner faces, not the custom ones'.
  for (const int k : {0, 1}) {
    const QorGridAssemblyEdge* transom = edgeAt({k, 1000});
    ASSERT_NE(transom, nullptr) << k;
    const auto ends = endsOf(*transom);
    const bool left = leftOf({k}, 1500.0);
    EXPECT_NEAR(std::min(ends[0].x, ends[1].x), left ? 200.0 : 1625.0, 1e-9) << k;
    EXPECT_NEAR(std::max(ends[0].x, ends[1].x), left ? 1375.0 : 2800.0, 1e-9) << k;
  }
  // The halves' panels fill what the own members leave.
  for (int i = 0; i < mAssembly.cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = mAssembly.cellAt(i); cell->indexPath().size() == 2) {
      const bool left = leftOf(cell->indexPath(), 1500.0);
      ASSERT_NE(cell->outlineProfile(), nullptr);
      KyGePoint2d upperLeft, lowerRight;
      cell->outlineProfile()->getExtents(upperLeft, lowerRight);
      EXPECT_NEAR(upperLeft.x, left ? 200.0 : 1625.0, 1e-9);
      EXPECT_NEAR(lowerRight.x, left ? 1375.0 : 2800.0, 1e-9);
    }
}

TEST_F(QorCustomNestedTest, SidesOnTheGridKeepTheirKindAndSidesBetweenCellsTakeTheCellsOwn)
{
  // A step down at x = 2000 and the line below it: for the left cell the step
  // is the grid's top (by the grid's diagonals) though its own diagonals call
  // it its end, which the line between the cells is.
  mFramedBySide = true;
  ASSERT_EQ(layOutHalved({{0, 0, 3000, 0},
                          {3000, 0, 3000, 1800},
                          {3000, 1800, 2000, 1800},
                          {2000, 1800, 2000, 2000},
                          {2000, 2000, 0, 2000},
                          {0, 2000, 0, 0},
                          {2000, 0, 2000, 1800}},
                         true),
            Kymo::eOk);
  // Inside the 100 frame of the step and the 50 mullion of the line.
  std::map<int, std::int16_t> uprightsOfLeftCell;
  for (const QorGridAssemblyEdge* edge : ownSides()) {
    const auto ends = endsOf(*edge);
    if (leftOf(edge->indexPath(), 2000.0) && std::fabs(ends[0].x - ends[1].x) < 1e-9 &&
        ends[0].x > 1000.0)
      uprightsOfLeftCell[static_cast<int>(std::lround(ends[0].x))] = edge->assignmentId();
  }
  EXPECT_EQ(uprightsOfLeftCell, (std::map<int, std::int16_t>{{1850, kOwnTop}, {1925, kOwnEnd}}));
}

TEST_F(QorCustomNestedTest, ASideThroughTheCellsCentreIsItsEnd)
{
  // Two triangles of a square, each one cell of its own grid: the diagonal
  // between them has its middle on both diagonals of each cell's box, left of neither.
  mFramedBySide = true;
  const std::vector<Line> lines{{0, 2000, 0, 0},
                                {0, 0, 2000, 0},
                                {2000, 0, 2000, 2000},
                                {2000, 2000, 0, 2000},
                                {0, 2000, 2000, 0}};
  ASSERT_EQ(layOutHalved(lines, true, 1), Kymo::eOk);
  int onTheDiagonal = 0;
  for (const QorGridAssemblyEdge* edge : ownSides()) {
    const auto ends = endsOf(*edge);
    if (std::fabs(ends[0].x - ends[1].x) > 1e-9 && std::fabs(ends[0].y - ends[1].y) > 1e-9) {
      ++onTheDiagonal;
      EXPECT_EQ(edge->assignmentId(), kOwnEnd);
    }
  }
  EXPECT_EQ(onTheDiagonal, 2);
}

TEST_F(QorCustomNestedTest, LinesOfDeeperCellsStopAtTheCustomCellsOwnFrame)
{
  // Halves of halves; only the custom cells' own grid frames its cells.
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, 0, 1500, 2000});
  mFramedBySide = true;
  mLevels = 2;
  mDeeperFrames = false;
  ASSERT_EQ(layOutHalved(lines, true), Kymo::eOk);
  int deeper = 0;
  for (int i = 0; i < mAssembly.edgeCount(); ++i) {
    const QorGridAssemblyEdge* edge = mAssembly.edgeAt(i);
    if (edge->indexPath().size() != 3 || edge->indexPath().back() != 1000)
      continue;
    ++deeper;
    const auto ends = endsOf(*edge);
    const bool left = leftOf(edge->indexPath(), 1500.0);
    EXPECT_NEAR(std::min(ends[0].x, ends[1].x), left ? 200.0 : 1625.0, 1e-9);
    EXPECT_NEAR(std::max(ends[0].x, ends[1].x), left ? 1375.0 : 2800.0, 1e-9);
  }
  EXPECT_EQ(deeper, 4);
}

TEST_F(QorCustomNestedTest, AnOwnMemberOverJoinedCustomPiecesIsOneMember)
{
  // A line hanging below splits the bottom into two joined pieces: the cell's
  // own bottom member runs along both, mitred at its two corners only.
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, -500, 1500, 0});
  mFramedBySide = true;
  ASSERT_EQ(layOutHalved(lines, true), Kymo::eOk);
  std::vector<const QorGridAssemblyEdge*> bottoms;
  for (const QorGridAssemblyEdge* edge : ownSides())
    if (edge->assignmentId() == kOwnBottom)
      bottoms.push_back(edge);
  ASSERT_EQ(bottoms.size(), 1u);
  const auto ends = endsOf(*bottoms[0]);
  EXPECT_NEAR(ends[0].y, 150.0, 1e-9);
  EXPECT_LT(ends[0].x, 200.0);
  EXPECT_GT(ends[1].x, 2800.0);
  EXPECT_NE(QorGaCleanupMitreSingle::cast(bottoms[0]->startCleanup()), nullptr);
  EXPECT_NE(QorGaCleanupMitreSingle::cast(bottoms[0]->endCleanup()), nullptr);
}

TEST_F(QorCustomNestedTest, ADivisionLineOfATriangleEndsOnItsSlopingSide)
{
  const std::vector<Line> triangle{{0, 0, 2000, 0}, {2000, 0, 0, 2000}, {0, 2000, 0, 0}};
  ASSERT_EQ(layOutHalved(triangle, false), Kymo::eOk);
  EXPECT_EQ(cellPaths(), (std::vector<QorGeNgPath>{{0}, {0, 0}, {0, 1}}));
  const QorGridAssemblyEdge* mullion = edgeAt({0, 1000});
  ASSERT_NE(mullion, nullptr);
  const auto ends = endsOf(*mullion);
  EXPECT_NEAR(ends[0].x, 1000.0, 1e-9);
  EXPECT_NEAR(ends[1].x, 1000.0, 1e-9);
  // From the bottom frame's inner face up to the sloping frame's, which meets x = 1000 below 1000.
  EXPECT_NEAR(ends[0].y, 100.0, 1e-9);
  EXPECT_GT(ends[1].y, 800.0);
  EXPECT_LT(ends[1].y, 1000.0);
  // The halves' outlines: the wider part left of the line, both inside the frame.
  double areas[2] = {0.0, 0.0};
  for (int i = 0; i < mAssembly.cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = mAssembly.cellAt(i); cell->indexPath().size() == 2) {
      ASSERT_NE(cell->outlineProfile(), nullptr) << cell->indexPath().back();
      areas[cell->indexPath().back()] = std::fabs(cell->outlineProfile()->area());
    }
  EXPECT_GT(areas[0], 2.0 * areas[1]);
  EXPECT_GT(areas[1], 0.0);
  EXPECT_LT(areas[0] + areas[1], 1.5e6);
}

TEST_F(QorCustomNestedTest, AJoinedMemberSplitByANestedLineStaysJoinedPastTheSplit)
{
  // The bottom's two pieces are joined at the custom line; each cell's column
  // line then splits one of them, and the pieces between the splits stay one member.
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, 0, 1500, 2000});
  ASSERT_EQ(layOutHalved(lines, false), Kymo::eOk);
  std::vector<std::pair<double, double>> bottom;
  for (int i = 0; i < mAssembly.edgeCount(); ++i) {
    const auto ends = endsOf(*mAssembly.edgeAt(i));
    if (!mAssembly.edgeAt(i)->isInternal() && ends[0].y < 100.0 && ends[1].y < 100.0)
      bottom.push_back(std::minmax(ends[0].x, ends[1].x));
  }
  std::sort(bottom.begin(), bottom.end());
  ASSERT_EQ(bottom.size(), 3u);
  EXPECT_NEAR(bottom[1].first, 750.0, 1e-9);
  EXPECT_NEAR(bottom[1].second, 2250.0, 1e-9);
}

struct ArcedTopCase {
  const char* name;
  std::vector<Arc> top;
};

class QorCustomArcedTopTest : public QorCustomNestedTest,
                              public ::testing::WithParamInterface<ArcedTopCase> {};

const ArcedTopCase kArcedTops[] = {
    {"OneArc", {kArcTop}},
    // Two arcs of the same circle meeting where the line ends: neither is split.
    {"TwoArcsMeetingAtTheLine",
     {{KyGePoint2d(3000, 2000), KyGePoint2d(2500, 2291.2878474779), KyGePoint2d(1500, 2500)},
      {KyGePoint2d(1500, 2500), KyGePoint2d(500, 2291.2878474779), KyGePoint2d(0, 2000)}}},
};

INSTANTIATE_TEST_SUITE_P(Drawn, QorCustomArcedTopTest, ::testing::ValuesIn(kArcedTops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(QorCustomArcedTopTest, ADivisionLineEndsOnAnArcedSideWhichItSplits)
{
  ASSERT_EQ(layOutHalved(kOpenTop, false, 2, GetParam().top), Kymo::eOk);
  EXPECT_EQ(cellPaths(), (std::vector<QorGeNgPath>{{0}, {0, 0}, {0, 1}}));
  // The line runs up to the top member's inner face; the face is no line, so
  // the cut is a double mitre whose apex lies on that face above the line.
  const QorGridAssemblyEdge* mullion = edgeAt({0, 1000});
  ASSERT_NE(mullion, nullptr);
  const auto ends = endsOf(*mullion);
  EXPECT_NEAR(ends[0].x, 1500.0, 1e-9);
  EXPECT_NEAR(ends[0].y, 100.0, 1e-9);
  EXPECT_NEAR(ends[1].y, 2400.0, 1e-9);
  KyGePoint2d start;
  mullion->curve()->hasStartPoint(start);
  const auto* apex = QorGaCleanupMitreDouble::cast(start.y > 1000.0 ? mullion->startCleanup()
                                                                    : mullion->endCleanup());
  ASSERT_NE(apex, nullptr);
  EXPECT_NEAR(apex->apex().x, -100.0, 1e-9);
  // The top is split where the line meets it: two arcs of the member's circle.
  int arcs = 0;
  for (int i = 0; i < mAssembly.edgeCount(); ++i)
    if (const KyGeCircArc2d* arc = arcOf(mAssembly.edgeAt(i))) {
      ++arcs;
      EXPECT_NEAR(arc->radius(), 2450.0, 1e-9);
      KyGePoint2d split, other;
      ASSERT_TRUE(arc->hasStartPoint(split) && arc->hasEndPoint(other));
      if (std::fabs(other.x - 1500.0) < std::fabs(split.x - 1500.0))
        split = other;
      EXPECT_NEAR(split.x, 1500.0, 1e-9);
      EXPECT_NEAR(split.y, 2450.0, 1e-9);
    }
  EXPECT_EQ(arcs, 2);
  // Each half reaches up to the arc's inner face.
  const double half = qorGaAreaUnderCircle(2400.0, 1500.0, 100.0, 1475.0) - 100.0 * 1375.0;
  for (int i = 0; i < mAssembly.cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = mAssembly.cellAt(i); cell->indexPath().size() == 2) {
      ASSERT_NE(cell->outlineProfile(), nullptr) << cell->indexPath().back();
      EXPECT_NEAR(std::fabs(cell->outlineProfile()->area()), half, 1e-3);
    }
}

TEST_F(QorCustomNestedTest, NestedMembersOverJoinedPiecesAreJoinedLikeThem)
{
  // A line hanging below splits the bottom into two joined pieces; the lower
  // half of the cell is halved again and framed along both of them.
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, -500, 1500, 0});
  mLevels = 2;
  ASSERT_EQ(layOutHalved(lines, true), Kymo::eOk);
  std::vector<std::array<KyGePoint2d, 2>> alongBottom;
  for (int i = 0; i < mAssembly.edgeCount(); ++i)
    if (const QorGridAssemblyEdge* edge = mAssembly.edgeAt(i);
        edge->indexPath().size() == 3 && edge->assignmentId() == kNestedFrame) {
      const auto ends = endsOf(*edge);
      if (std::fabs(ends[0].y - ends[1].y) < 1e-9 && ends[0].y < 500.0)
        alongBottom.push_back(ends);
    }
  // One member along both pieces, not one per piece.
  ASSERT_EQ(alongBottom.size(), 1u);
  EXPECT_LT(alongBottom[0][0].x, 1000.0);
  EXPECT_GT(alongBottom[0][1].x, 2000.0);
}

TEST_F(QorCustomNestedTest, NestedCellsPastTheCapAreRefusedWithTheLastLayoutKept)
{
  std::vector<Line> lines = kRectangle;
  for (const double x : {600.0, 1200.0, 1800.0, 2400.0})
    lines.push_back({x, 0, x, 2000});
  ASSERT_EQ(layOutHalved(lines, true), Kymo::eOk);
  const std::vector<QorGeNgPath> before = cellPaths();
  ASSERT_EQ(before.size(), 15u);
  // Five cells of 65535 rows each are more than the cap.
  EXPECT_EQ(layOutHalved(lines, true, 65535), Kymo::eInvalidInput);
  EXPECT_EQ(cellPaths(), before);
}

/// 2000 x 2000 with lines from the middle of each side.
std::vector<Line> squareWith(const std::vector<Line>& inside)
{
  std::vector<Line> lines{
      {0, 2000, 0, 0}, {0, 0, 2000, 0}, {2000, 0, 2000, 2000}, {2000, 2000, 0, 2000}};
  lines.insert(lines.end(), inside.begin(), inside.end());
  return lines;
}

TEST_F(QorCustomLayoutTest, FourEqualArmsMitreAgainstEachOtherAtTheMiddle)
{
  ASSERT_EQ(layOut(squareWith({{1000, 0, 1000, 2000}, {0, 1000, 2000, 1000}})), Kymo::eOk);
  EXPECT_EQ(mAssembly.cellCount(), 4);
  for (int k = 1000; k < 1004; ++k) {
    const QorGridAssemblyEdge* arm = edgeAt({k});
    ASSERT_NE(arm, nullptr) << k;
    const QorGaCleanup* ends[] = {arm->startCleanup(), arm->endCleanup()};
    const int middle = QorGaCleanupMitreDouble::cast(ends[0]) ? 0 : 1;
    const auto* mitre = QorGaCleanupMitreDouble::cast(ends[middle]);
    ASSERT_NE(mitre, nullptr) << k;
    // Each face meets its neighbour's at half the depth from the middle.
    EXPECT_NEAR(mitre->firstLength(), -25.0, 1e-9) << k;
    EXPECT_NEAR(mitre->secondLength(), -25.0, 1e-9) << k;
    EXPECT_TRUE(mitre->apex().isEqualTo({0, 0})) << k;
    const auto* frame = QorGaCleanupButt::cast(ends[1 - middle]);
    ASSERT_NE(frame, nullptr) << k;
    EXPECT_NEAR(frame->length(), -100.0, 1e-9) << k;
  }
}

TEST_F(QorCustomLayoutTest, ArmsAtUnequalAnglesCutEachFaceToItsOwnNeighbour)
{
  // From the middle: right, up and down to the lower left corner.
  ASSERT_EQ(
      layOut(squareWith({{1000, 1000, 2000, 1000}, {1000, 1000, 1000, 2000}, {1000, 1000, 0, 0}})),
      Kymo::eOk);
  const QorGridAssemblyEdge* right = edgeAt({1000});
  ASSERT_NE(right, nullptr);
  const auto* mitre = QorGaCleanupMitreDouble::cast(right->startCleanup());
  ASSERT_NE(mitre, nullptr);
  // Its left (positive) face meets the upright arm square on, its right face the diagonal's.
  EXPECT_NEAR(mitre->firstLength(), -25.0, 1e-6);
  EXPECT_NEAR(mitre->secondLength(), -(25.0 * std::sqrt(2.0) - 25.0), 1e-6);
}

TEST_F(QorCustomLayoutTest, AWiderLineRunsThroughAndTheNarrowerStopsAtItsFace)
{
  std::vector<Line> lines = squareWith({{1000, 0, 1000, 2000}, {0, 1000, 1000, 1000}});
  auto definition = customDefinition(lines);
  auto wide = std::make_unique<QorGeNgEdgeAssignment>();
  wide->setId(21);
  wide->setEdgeDefId(kWideMullion);
  auto pieces = std::make_unique<QorIndexSpecifierExplicit>();
  pieces->indices() = {0, 1}; // the two pieces of the through line
  wide->setIndexSpecifier(std::move(pieces));
  definition->addInternalEdgeAssignment(std::move(wide));
  mAssembly.setGridDefinition(std::move(definition));
  ASSERT_EQ(mAssembly.layout(mAssembly.gridDefinition(), mAssembly.componentSet(), nullptr, false),
            Kymo::eOk);
  EXPECT_EQ(mAssembly.cellCount(), 3);
  const QorGridAssemblyEdge* narrow = edgeAt({1002});
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(narrow->assignmentId(), 20);
  const auto* stop = QorGaCleanupButt::cast(narrow->endCleanup());
  ASSERT_NE(stop, nullptr);
  EXPECT_NEAR(stop->length(), -40.0, 1e-9); // the wide member's near face
  // The collinear halves are joined into one member with the cuts of the outer ends.
  const QorGridAssemblyEdge* through = edgeAt({1000});
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(edgeAt({1001}), nullptr);
  EXPECT_EQ(through->assignmentId(), 21);
  KyGePoint2d ends[2];
  through->curve()->hasStartPoint(ends[0]);
  through->curve()->hasEndPoint(ends[1]);
  EXPECT_NEAR(std::min(ends[0].y, ends[1].y), 100.0, 1e-9);
  EXPECT_NEAR(std::max(ends[0].y, ends[1].y), 1900.0, 1e-9);
  EXPECT_NE(QorGaCleanupButt::cast(through->startCleanup()), nullptr);
  EXPECT_NE(QorGaCleanupButt::cast(through->endCleanup()), nullptr);
}

TEST_F(QorCustomLayoutTest, AMemberEndingAtTheRidgeIsCutToBothRoofFaces)
{
  // A house: the line up its middle ends where the two roof slopes meet.
  ASSERT_EQ(layOut({{0, 1000, 0, 0},
                    {0, 0, 2000, 0},
                    {2000, 0, 2000, 1000},
                    {2000, 1000, 1000, 2000},
                    {1000, 2000, 0, 1000},
                    {1000, 0, 1000, 2000}}),
            Kymo::eOk);
  const QorGridAssemblyEdge* middle = edgeAt({1000});
  ASSERT_NE(middle, nullptr);
  const auto* ridge = QorGaCleanupMitreDouble::cast(middle->endCleanup());
  ASSERT_NE(ridge, nullptr);
  // The roof's inner faces lie 100 in from the slopes and meet on the axis.
  const double inner = 100.0 * std::sqrt(2.0);
  EXPECT_NEAR(ridge->firstLength(), -(inner + 25.0), 1e-6);
  EXPECT_NEAR(ridge->secondLength(), -(inner + 25.0), 1e-6);
  EXPECT_NEAR(ridge->apex().x, -inner, 1e-6);
  EXPECT_NEAR(ridge->apex().y, 0.0, 1e-9);
  EXPECT_NE(QorGaCleanupButt::cast(middle->startCleanup()), nullptr);
}

TEST_F(QorCustomLayoutTest, TwoEqualArmsMitreWhereANarrowerMemberStopsAtThem)
{
  std::vector<Line> lines =
      squareWith({{1000, 0, 1000, 1000}, {1000, 1000, 2000, 1000}, {0, 1000, 1000, 1000}});
  auto definition = customDefinition(lines);
  auto wide = std::make_unique<QorGeNgEdgeAssignment>();
  wide->setId(21);
  wide->setEdgeDefId(kWideMullion);
  auto arms = std::make_unique<QorIndexSpecifierExplicit>();
  arms->indices() = {0, 1}; // the L: up to the middle, then on to the right
  wide->setIndexSpecifier(std::move(arms));
  definition->addInternalEdgeAssignment(std::move(wide));
  mAssembly.setGridDefinition(std::move(definition));
  ASSERT_EQ(mAssembly.layout(mAssembly.gridDefinition(), mAssembly.componentSet(), nullptr, false),
            Kymo::eOk);
  const QorGridAssemblyEdge* up = edgeAt({1000});
  const QorGridAssemblyEdge* right = edgeAt({1001});
  const QorGridAssemblyEdge* narrow = edgeAt({1002});
  ASSERT_TRUE(up && right && narrow);
  const auto* upMitre = QorGaCleanupMitreSingle::cast(up->endCleanup());
  const auto* rightMitre = QorGaCleanupMitreSingle::cast(right->startCleanup());
  ASSERT_TRUE(upMitre && rightMitre);
  EXPECT_NEAR(rightMitre->firstLength(), 40.0, 1e-9);
  EXPECT_NEAR(rightMitre->secondLength(), -40.0, 1e-9);
  EXPECT_NEAR(std::fabs(upMitre->firstLength()), 40.0, 1e-9);
  const auto* stop = QorGaCleanupButt::cast(narrow->endCleanup());
  ASSERT_NE(stop, nullptr);
  EXPECT_NEAR(stop->length(), -40.0, 1e-9);
}

// Arcs ----------------------------------------------------------------------------

Arc reversed(const Arc& arc)
{
  return {arc[2], arc[1], arc[0]};
}

struct ArcCase {
  const char* name;
  bool clockwise;
};

class QorCustomArcTest : public QorCustomLayoutTest, public ::testing::WithParamInterface<ArcCase> {
protected:
  Arc drawn(const Arc& arc) const { return GetParam().clockwise ? reversed(arc) : arc; }
};

const ArcCase kArcCases[] = {{"CounterClockwise", false}, {"Clockwise", true}};

INSTANTIATE_TEST_SUITE_P(Drawn, QorCustomArcTest, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(QorCustomArcTest, AnArcedTopIsAnArcedMemberAndTheOutlineFollowsIt)
{
  ASSERT_EQ(layOut(kOpenTop, {drawn(kArcTop)}), Kymo::eOk);
  EXPECT_EQ(cellPaths(), (std::vector<QorGeNgPath>{{0}}));
  // The top member's axis runs 50 inside the arc, about the arc's centre.
  const KyGeCircArc2d* top = arcOf(edgeAt({3}));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(edgeAt({3})->assignmentId(), kTop);
  EXPECT_NEAR(top->center().x, 1500.0, 1e-6);
  EXPECT_NEAR(top->center().y, 0.0, 1e-6);
  EXPECT_NEAR(top->radius(), 2450.0, 1e-6);
  EXPECT_EQ(top->isClockWise(), GetParam().clockwise);
  // It mitres with the sides: its outer face meets theirs at the corners,
  // so it runs from corner angle to corner angle.
  KyGePoint2d ends[2];
  top->hasStartPoint(ends[0]);
  top->hasEndPoint(ends[1]);
  const double corner = std::atan2(2000.0, 1500.0);
  for (const KyGePoint2d& end : ends)
    EXPECT_NEAR(std::fabs(std::atan2(end.y, end.x - 1500.0) - std::numbers::pi / 2),
                std::numbers::pi / 2 - corner, 1e-9);
  // Its inner face meets the side's inner face (x = 100) on the circle of 2400.
  const auto* mitre = QorGaCleanupMitreSingle::cast(edgeAt({3})->startCleanup());
  ASSERT_NE(mitre, nullptr);
  const double inner = std::atan2(std::sqrt(2400.0 * 2400.0 - 1400.0 * 1400.0), 1400.0);
  EXPECT_NEAR(std::min(mitre->firstLength(), mitre->secondLength()), -(inner - corner) * 2450.0,
              1e-6);
  EXPECT_NEAR(std::max(mitre->firstLength(), mitre->secondLength()), 0.0, 1e-6);
  // The infill runs up to the member's inner face, the grid's outline up to the arc.
  ASSERT_NE(mAssembly.cellAt(0)->outlineProfile(), nullptr);
  EXPECT_NEAR(std::fabs(mAssembly.cellAt(0)->outlineProfile()->area()),
              qorGaAreaUnderCircle(2400.0, 1500.0, 100.0, 2900.0) - 100.0 * 2800.0, 1e-3);
  ASSERT_NE(mAssembly.customGridProfile(), nullptr);
  EXPECT_NEAR(std::fabs(mAssembly.customGridProfile()->area()),
              qorGaAreaUnderCircle(2500.0, 1500.0, 0.0, 3000.0), 1e-3);
}

TEST_P(QorCustomArcTest, AnArcAcrossIsCutWhereItsFacesMeetTheFrame)
{
  // From the bottom's middle out to x = 2000 and back to the top's middle: the
  // circle of radius 1250 about (750, 1000).
  const Arc across{KyGePoint2d(1500, 0), KyGePoint2d(2000, 1000), KyGePoint2d(1500, 2000)};
  ASSERT_EQ(layOut(kRectangle, {drawn(across)}), Kymo::eOk);
  EXPECT_EQ(cellPaths(), (std::vector<QorGeNgPath>{{0}, {1}}));
  const KyGeCircArc2d* mullion = arcOf(edgeAt({1000}));
  ASSERT_NE(mullion, nullptr);
  EXPECT_NEAR(mullion->center().x, 750.0, 1e-6);
  EXPECT_NEAR(mullion->center().y, 1000.0, 1e-6);
  EXPECT_NEAR(mullion->radius(), 1250.0, 1e-6);
  // Each face (radius 1225 and 1275) meets the frame's inner face y = 100 (or
  // 1900) at an angle; the cut lengths are the arcs from the node to there.
  const auto angleOnFrame = [](double radius) {
    return std::atan2(-900.0, std::sqrt(radius * radius - 900.0 * 900.0));
  };
  const double node = std::atan2(-1000.0, 750.0);
  const double lengths[2] = {-(angleOnFrame(1225.0) - node) * 1250.0,
                             -(angleOnFrame(1275.0) - node) * 1250.0};
  for (const QorGaCleanup* cleanup :
       {edgeAt({1000})->startCleanup(), edgeAt({1000})->endCleanup()}) {
    const auto* mitre = QorGaCleanupMitreSingle::cast(cleanup);
    ASSERT_NE(mitre, nullptr);
    EXPECT_NEAR(std::max(mitre->firstLength(), mitre->secondLength()), lengths[0], 1e-6);
    EXPECT_NEAR(std::min(mitre->firstLength(), mitre->secondLength()), lengths[1], 1e-6);
  }
  // The member runs between the points where its nearer face reaches the frame.
  KyGePoint2d ends[2];
  mullion->hasStartPoint(ends[0]);
  mullion->hasEndPoint(ends[1]);
  const double low = std::min(ends[0].y, ends[1].y), high = std::max(ends[0].y, ends[1].y);
  EXPECT_NEAR(low, 1000.0 + 1250.0 * std::sin(angleOnFrame(1225.0)), 1e-6);
  EXPECT_NEAR(high, 2000.0 - low, 1e-6);
  // The cells end at the member's faces: left of the inner, right of the outer.
  double areas[2] = {0.0, 0.0};
  for (int i = 0; i < mAssembly.cellCount(); ++i) {
    ASSERT_NE(mAssembly.cellAt(i)->outlineProfile(), nullptr) << i;
    areas[mAssembly.cellAt(i)->indexPath()[0]] =
        std::fabs(mAssembly.cellAt(i)->outlineProfile()->area());
  }
  const double leftOfArc = 650.0 * 1800.0 + qorGaAreaUnderCircle(1225.0, 1000.0, 100.0, 1900.0);
  const double rightOfArc = 2150.0 * 1800.0 - qorGaAreaUnderCircle(1275.0, 1000.0, 100.0, 1900.0);
  EXPECT_NEAR(areas[0] + areas[1], leftOfArc + rightOfArc, 1e-3);
  EXPECT_NEAR(std::min(areas[0], areas[1]), rightOfArc, 1e-3);
}

TEST_F(QorCustomLayoutTest, AnArcTighterThanItsMemberMakesNoMember)
{
  // The top right corner rounded with a radius of 30: the frame's inner face
  // (100 in) has no circle there, and its axis (50 in) none either.
  const double r = 30.0, c = std::sqrt(0.5);
  ASSERT_EQ(
      layOut({{0, 2000, 0, 0}, {0, 0, 3000, 0}, {3000, 0, 3000, 2000 - r}, {2970, 2000, 0, 2000}},
             {{KyGePoint2d(3000, 2000 - r), KyGePoint2d(3000 - r + r * c, 2000 - r + r * c),
               KyGePoint2d(3000 - r, 2000)}}),
      Kymo::eOk);
  EXPECT_EQ(mAssembly.cellCount(), 1);
  EXPECT_EQ(edgeAt({4}), nullptr) << "the arc's member";
  // The sides beside it meet it without a cut.
  ASSERT_NE(edgeAt({2}), nullptr);
  ASSERT_NE(edgeAt({3}), nullptr);
  EXPECT_EQ(edgeAt({2})->endCleanup(), nullptr);
  EXPECT_EQ(edgeAt({3})->startCleanup(), nullptr);
}

TEST_F(QorCustomLayoutTest, TheOuterOfNestedSquaresKeepsTheInnerOutOfItsOutline)
{
  std::vector<Line> lines = kRectangle;
  const std::vector<Line> inner{{1000, 500, 2000, 500},
                                {2000, 500, 2000, 1500},
                                {2000, 1500, 1000, 1500},
                                {1000, 1500, 1000, 500}};
  lines.insert(lines.end(), inner.begin(), inner.end());
  ASSERT_EQ(layOut(lines), Kymo::eOk);
  ASSERT_EQ(mAssembly.cellCount(), 2);
  // Inside the frame, less the inner square grown by the mullions' 25; the
  // inner square shrunk by them.
  double areas[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(mAssembly.cellAt(i)->outlineProfile(), nullptr) << i;
    areas[i] = mAssembly.cellAt(i)->outlineProfile()->area();
  }
  std::sort(std::begin(areas), std::end(areas));
  EXPECT_NEAR(areas[0], 950.0 * 950.0, 1e-3);
  EXPECT_NEAR(areas[1], 2800.0 * 1800.0 - 1050.0 * 1050.0, 1e-3);
}

TEST_F(QorCustomLayoutTest, AGridBoundingNothingKeepsTheLastLayout)
{
  ASSERT_EQ(layOut(kRectangle), Kymo::eOk);
  const std::uint32_t id = mAssembly.cellAt(0)->id();
  const QorGeProfile* profile = mAssembly.customGridProfile();
  EXPECT_EQ(layOut({{0, 0, 10, 0}, {5, -5, 5, 5}}), Kymo::eInvalidInput);
  ASSERT_EQ(mAssembly.cellCount(), 1);
  EXPECT_EQ(mAssembly.cellAt(0)->id(), id);
  EXPECT_EQ(mAssembly.edgeCount(), 4);
  EXPECT_EQ(mAssembly.customGridProfile(), profile);
}

TEST_F(QorCustomLayoutTest, LinesDrawnOverEachOtherGiveOneMemberWhereTheyLie)
{
  // The middle line once more, backwards over its middle, and the top again in full.
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, 0, 1500, 2000});
  lines.push_back({1500, 1500, 1500, 500});
  lines.push_back({0, 2000, 3000, 2000});
  ASSERT_EQ(layOut(lines), Kymo::eOk);
  EXPECT_EQ(cellPaths(), (std::vector<QorGeNgPath>{{0}, {1}}));
  std::vector<const QorGridAssemblyEdge*> internal, tops;
  for (int i = 0; i < mAssembly.edgeCount(); ++i) {
    const QorGridAssemblyEdge* edge = mAssembly.edgeAt(i);
    KyGePoint2d start, end;
    ASSERT_TRUE(edge->curve()->hasStartPoint(start) && edge->curve()->hasEndPoint(end));
    if (edge->isInternal())
      internal.push_back(edge);
    else if (start.y > 1000.0 && end.y > 1000.0 && edge->assignmentId() == kTop)
      tops.push_back(edge);
  }
  // The first line's pieces join into one mullion from frame to frame.
  ASSERT_EQ(internal.size(), 1u);
  KyGePoint2d start, end;
  internal[0]->curve()->hasStartPoint(start);
  internal[0]->curve()->hasEndPoint(end);
  EXPECT_NEAR(std::min(start.y, end.y), 100.0, 1e-9);
  EXPECT_NEAR(std::max(start.y, end.y), 1900.0, 1e-9);
  // The top drawn twice is one frame member, its pieces joined past the mullion.
  EXPECT_EQ(tops.size(), 1u);
}

TEST_F(QorCustomLayoutTest, LayingOutAgainKeepsTheCellIds)
{
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, 0, 1500, 2000});
  ASSERT_EQ(layOut(lines), Kymo::eOk);
  const std::uint32_t ids[] = {mAssembly.cellAt(0)->id(), mAssembly.cellAt(1)->id()};
  ASSERT_EQ(mAssembly.layout(mAssembly.gridDefinition(), mAssembly.componentSet(), nullptr, false),
            Kymo::eOk);
  EXPECT_EQ(mAssembly.cellAt(0)->id(), ids[0]);
  EXPECT_EQ(mAssembly.cellAt(1)->id(), ids[1]);
  // The grid's derived data went with the layout.
  const auto* definition = QorGeCustomAssemblyDef::cast(mAssembly.gridDefinition());
  EXPECT_EQ(definition->customGrid()->cellCount(), 0);
  EXPECT_TRUE(definition->customGrid()->segmentAt(0)->pieces().empty());
}

// Infill objects ------------------------------------------------------------------

/// Makes a line for each cell it is asked about, or refuses when told to.
class QorTestInfill : public QorGeNestedGridInfillDef {
public:
  Kymo::ErrorStatus updateCellObject(KyDbObjectId& object, const void*, bool hasObject,
                                     std::intptr_t styleChanged) override
  {
    marks.push_back(styleChanged != 0);
    ++asked;
    if (refuse)
      return Kymo::eInvalidInput;
    if (hasObject) {
      ++updated;
      return Kymo::eOk;
    }
    object = make();
    return Kymo::eOk;
  }
  static inline std::function<KyDbObjectId()> make;
  static inline int updated = 0;
  static inline bool refuse = false;
  /// The style-changed mark of each call, in order.
  static inline std::vector<bool> marks;
  /// The calls this infill had.
  int asked = 0;
};

class QorCustomInfillTest : public QorWorkingDrawingTest {
protected:
  void SetUp() override
  {
    QorWorkingDrawingTest::SetUp();
    QorTestInfill::make = [this] {
      return append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
    };
    QorTestInfill::updated = 0;
    QorTestInfill::refuse = false;
    QorTestInfill::marks.clear();
    mId = append(std::make_unique<QorDbGridAssembly>());
  }

  /// Lays the assembly out over the lines; the infill objects of its cells, in
  /// cell order. With `rows` each custom cell holds that many rows.
  std::vector<KyDbObjectId> layOut(const std::vector<Line>& lines, int rows = 0)
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(mId, KyDbOpenMode::eForWrite);
    QorImpGridAssembly& imp = *assembly->assemblyImp();
    if (!imp.componentSet()) {
      imp.setComponentSet(infillSet());
    }
    auto definition = customDefinition(lines);
    if (rows > 0)
      definition->defaultCellAssignment()->setNestedGrid(rowsOf(*imp.componentSet(), rows));
    imp.setGridDefinition(std::move(definition));
    EXPECT_EQ(imp.layout(imp.gridDefinition(), imp.componentSet(), nullptr, false), Kymo::eOk);
    std::vector<KyDbObjectId> objects;
    for (int i = 0; i < imp.cellCount(); ++i)
      objects.push_back(imp.cellAt(i)->infillObjectId());
    return objects;
  }

  static std::unique_ptr<QorGaComponentSet> infillSet()
  {
    auto set = std::make_unique<QorGaComponentSet>();
    set->addInfill(std::make_unique<QorTestInfill>());
    set->addBoundaryEdge(member(100.0));
    set->addInternalEdge(member(50.0));
    return set;
  }

  /// Gives cell [1] an override of the infill id given (0 for none).
  void overrideSecondCell(std::uint16_t infillId)
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(mId, KyDbOpenMode::eForWrite);
    auto record = std::make_unique<QorGeNgCellOverride>();
    record->setCellPath({1});
    record->setInfillId(infillId);
    assembly->assemblyImp()->addCellOverride(std::move(record));
  }

  /// Rows of infill cells, by a division of that count added to the set once.
  static std::unique_ptr<QorGeNestedGridDef> rowsOf(QorGaComponentSet& set, int count)
  {
    if (set.divisionCount() == 0) {
      auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
      division->setMeasuresAlongCurve(true);
      set.addDivision(std::move(division));
    }
    auto* division = QorGeNestedGridDivisionDivideBy::cast(set.divisionAt(0));
    division->setCellCount(static_cast<std::uint16_t>(count));
    auto rows = std::make_unique<QorGeNestedGridDef>();
    rows->setDivisionId(division->id());
    auto cell = std::make_unique<QorGeNgCellAssignment>();
    cell->setId(2);
    cell->setInfillId(kInfill);
    rows->setDefaultCellAssignment(std::move(cell));
    return rows;
  }

  static bool erased(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    return object && object->isErased();
  }

  KyDbObjectId mId;
};

std::vector<Line> splitRectangle()
{
  std::vector<Line> lines = kRectangle;
  lines.push_back({1500, 0, 1500, 2000});
  return lines;
}

TEST_F(QorCustomInfillTest, EachCellGetsAnObjectThatFollowsItThroughLayouts)
{
  const auto made = layOut(splitRectangle());
  ASSERT_EQ(made.size(), 2u);
  EXPECT_FALSE(made[0].isNull());
  EXPECT_NE(made[0], made[1]);
  EXPECT_EQ(QorTestInfill::updated, 0);
  EXPECT_EQ(layOut(splitRectangle()), made);
  EXPECT_EQ(QorTestInfill::updated, 2);
  for (const KyDbObjectId id : made)
    EXPECT_FALSE(erased(id));
}

TEST_F(QorCustomInfillTest, AVanishedCellsObjectIsErasedNotOrphaned)
{
  const auto made = layOut(splitRectangle());
  ASSERT_EQ(made.size(), 2u);
  const auto kept = layOut(kRectangle);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], made[0]);
  EXPECT_FALSE(erased(made[0]));
  EXPECT_TRUE(erased(made[1]));
}

TEST_F(QorCustomInfillTest, AnOverrideTakenOffErasesTheObjectItsCellHeld)
{
  const auto made = layOut(splitRectangle());
  ASSERT_EQ(made.size(), 2u);
  const auto overrideCell = [this](bool on) {
    KyDbOpenGuard<QorDbGridAssembly> assembly(mId, KyDbOpenMode::eForWrite);
    QorImpGridAssembly& imp = *assembly->assemblyImp();
    if (!on) {
      imp.removeCellOverrideAt(0);
      return;
    }
    auto record = std::make_unique<QorGeNgCellOverride>();
    record->setCellPath(imp.cellAt(1)->indexPath());
    record->setInfillId(kInfill);
    imp.addCellOverride(std::move(record));
  };
  overrideCell(true);
  const auto overridden = layOut(splitRectangle());
  ASSERT_EQ(overridden.size(), 2u);
  ASSERT_FALSE(overridden[1].isNull());
  overrideCell(false);
  const auto after = layOut(splitRectangle());
  ASSERT_EQ(after.size(), 2u);
  // The override's object goes with it and the cell gets one of its own again.
  EXPECT_TRUE(erased(overridden[1]));
  EXPECT_FALSE(after[1].isNull());
  EXPECT_NE(after[1], overridden[1]);
  EXPECT_EQ(after[0], made[0]);
  EXPECT_FALSE(erased(after[0]));
}

TEST_F(QorCustomInfillTest, RowsOfACustomCellKeepTheirObjectsAndTheCellHasNone)
{
  // Cells [0], [1] hold rows [k, 0], [k, 1]: the objects are the rows'.
  const auto made = layOut(splitRectangle(), 2);
  ASSERT_EQ(made.size(), 6u);
  EXPECT_TRUE(made[0].isNull());
  EXPECT_TRUE(made[1].isNull());
  for (size_t i = 2; i < made.size(); ++i)
    EXPECT_FALSE(made[i].isNull()) << i;
  EXPECT_EQ(layOut(splitRectangle(), 2), made);
  // One row fewer: the cells [k, 1] go, and so do their objects.
  const auto fewer = layOut(splitRectangle(), 1);
  ASSERT_EQ(fewer.size(), 4u);
  int gone = 0;
  for (size_t i = 2; i < made.size(); ++i)
    gone += erased(made[i]) ? 1 : 0;
  EXPECT_EQ(gone, 2);
  for (size_t i = 2; i < fewer.size(); ++i)
    EXPECT_FALSE(erased(fewer[i])) << i;
}

TEST_F(QorCustomInfillTest, AnInfillRefusingItsCellsObjectHasItErased)
{
  const auto made = layOut(kRectangle);
  ASSERT_EQ(made.size(), 1u);
  QorTestInfill::refuse = true;
  const auto after = layOut(kRectangle);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(after[0].isNull());
  EXPECT_TRUE(erased(made[0]));
}

// Each way a cell comes to want no object erases the one it held and leaves
// its neighbour's alone.
TEST_F(QorCustomInfillTest, ACellThatNoLongerWantsAnObjectHasItsObjectErased)
{
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"merged into its neighbour",
       [this] {
         KyDbOpenGuard<QorDbGridAssembly> assembly(mId, KyDbOpenMode::eForWrite);
         auto record = std::make_unique<QorGeNgCellMergeData>();
         record->setFirstCellPath({0});
         record->setSecondCellPath({1});
         assembly->assemblyImp()->addCellMerge(std::move(record));
       }},
      {"emptied by an override", [this] { overrideSecondCell(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mId = append(std::make_unique<QorDbGridAssembly>());
    const auto made = layOut(splitRectangle());
    ASSERT_EQ(made.size(), 2u);
    c.change();
    const auto after = layOut(splitRectangle());
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(after[1].isNull());
    EXPECT_TRUE(erased(made[1]));
    EXPECT_EQ(after[0], made[0]);
    EXPECT_FALSE(erased(made[0]));
  }
}

TEST_F(QorCustomInfillTest, CellsWhoseInfillTheSetNoLongerHasLoseTheirObjects)
{
  const auto made = layOut(splitRectangle());
  ASSERT_EQ(made.size(), 2u);
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(mId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(assembly->assemblyImp()->componentSet()->removeInfillById(kInfill), Kymo::eOk);
  }
  const auto after = layOut(splitRectangle());
  ASSERT_EQ(after.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(after[i].isNull()) << i;
    EXPECT_TRUE(erased(made[i])) << i;
  }
}

TEST_F(QorCustomInfillTest, AnOverriddenCellIsHandedToTheOverridesInfill)
{
  ASSERT_EQ(layOut(splitRectangle()).size(), 2u);
  const auto infills = [this] {
    KyDbOpenGuard<QorDbGridAssembly> assembly(mId, KyDbOpenMode::eForWrite);
    QorGaComponentSet& set = *assembly->assemblyImp()->componentSet();
    if (set.infillCount() == 1)
      set.addInfill(std::make_unique<QorTestInfill>());
    return std::array{static_cast<QorTestInfill*>(set.infillAt(0)),
                      static_cast<QorTestInfill*>(set.infillAt(1))};
  };
  overrideSecondCell(infills()[1]->id());
  for (QorTestInfill* infill : infills())
    infill->asked = 0;
  ASSERT_EQ(layOut(splitRectangle()).size(), 2u);
  EXPECT_EQ(infills()[0]->asked, 1);
  EXPECT_EQ(infills()[1]->asked, 1);
}

TEST_F(QorCustomInfillTest, AStyleChangeMarksEveryObjectUpdateOfTheNextLayoutOnly)
{
  const auto addStyle = [this](const char* name) {
    auto style = std::make_unique<QorDbGridAssemblyStyle>();
    style->setGridDefinition(customDefinition(splitRectangle()));
    style->setComponentSet(infillSet());
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(named->setAt(name, std::move(style), id), Kymo::eOk);
    return id;
  };
  const KyDbObjectId first = addStyle("FIRST"), second = addStyle("SECOND");
  const auto layOutWith = [this](KyDbObjectId style) {
    QorTestInfill::marks.clear();
    KyDbOpenGuard<QorDbGridAssembly> assembly(mId, KyDbOpenMode::eForWrite);
    EXPECT_EQ(assembly->setStyleId(style), Kymo::eOk);
    EXPECT_EQ(assembly->assemblyImp()->updateLayout(), Kymo::eOk);
    return QorTestInfill::marks;
  };
  layOutWith(first);
  const std::vector<bool> unmarked{false, false}, marked{true, true};
  EXPECT_EQ(layOutWith(first), unmarked) << "the same style again is no change";
  EXPECT_EQ(layOutWith(second), marked);
  EXPECT_EQ(layOutWith(second), unmarked);
}

TEST_F(QorCustomInfillTest, ADrawingWithADamagedCustomGridIsRefusedAndTheOpenOneKept)
{
  const auto made = layOut(splitRectangle());
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(mId, KyDbOpenMode::eForWrite);
    auto* definition = QorGeCustomAssemblyDef::cast(assembly->assemblyImp()->gridDefinition());
    QorGeCustomGrid& grid = *definition->customGrid();
    grid.setNeedsRebuild(true);
    grid.rebuild();
    grid.cellAt(0)->loops().push_back(9); // a count whose ids are missing
  }
  const std::string file = path("damaged.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  EXPECT_EQ(read.readDrawingFile(file), Kymo::eInvalidInput);
  EXPECT_NE(read.lastFileMessage().find("is damaged"), std::string::npos) << read.lastFileMessage();
  // The drawing it came from keeps the assembly, its cells and their objects.
  KyDbOpenGuard<QorDbGridAssembly> assembly(mId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(assembly);
  EXPECT_EQ(assembly->assemblyImp()->cellCount(), 2);
  EXPECT_FALSE(erased(made[1]));
}

TEST(QorGaComponentSetTest, RemovingMembersKeepsTheOthersInOrderWithTheirIds)
{
  QorGaComponentSet set;
  for (const char* name : {"A", "B", "C"}) {
    auto infill = std::make_unique<QorGeNestedGridInfillDef>();
    infill->setName(name);
    ASSERT_EQ(set.addInfill(std::move(infill)), Kymo::eOk);
  }
  ASSERT_EQ(set.addBoundaryEdge(std::make_unique<QorGeNestedGridEdgeDef>()), Kymo::eOk);
  const std::uint16_t lastId = set.infillAt(2)->id();
  const std::unordered_set<const QorImpObj*> doomed = {set.infillAt(1), set.boundaryEdgeAt(0)};
  ASSERT_EQ(set.removeMembers(doomed), Kymo::eOk);
  ASSERT_EQ(set.infillCount(), 2);
  EXPECT_EQ(set.infillAt(0)->name(), "A");
  EXPECT_EQ(set.infillAt(1)->name(), "C");
  EXPECT_EQ(set.infillAt(1)->id(), lastId);
  EXPECT_EQ(set.boundaryEdgeCount(), 0);
  EXPECT_EQ(set.removeMembers({}), Kymo::eOk);
  EXPECT_EQ(set.infillCount(), 2);
}

} // namespace
