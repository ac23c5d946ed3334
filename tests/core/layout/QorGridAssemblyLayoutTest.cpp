// QorGridAssemblyLayoutTest.cpp - laying a grid assembly out: nested columns
// and rows into cells and members by path, trims where members meet, merges,
// overrides and hidden members, ids kept across layouts, refused layouts
// keeping the last one, and infill objects following their cells.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include <gtest/gtest.h>

#include "KyDbLine.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorCoreServices.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaCleanup.h"
#include "QorGaComponentSet.h"
#include "QorGaLayout.h"
#include "QorGaRecordTestKit.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGridAssemblyCells.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorModelTestClasses.h"

namespace {

/// A base assembly with the sizes derived assemblies answer.
class LaidAssembly : public QorImpGridAssembly {
public:
  double length() const override { return mLength; }
  double height() const override { return mHeight; }
  double mLength = 3000.0;
  double mHeight = 2000.0;
};

/// Component ids in the order `gridSet` adds them.
constexpr std::uint16_t kInfill = 1, kColumns = 2, kRows = 3, kFrame = 4, kMullion = 5;

std::unique_ptr<QorGeNestedGridEdgeDef> member(double depth)
{
  auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
  edge->setDepth(depth);
  edge->setWidth(depth);
  edge->updateProfileExtents();
  return edge;
}

std::unique_ptr<QorGeNestedGridDivisionDivideBy> divideBy(int count, bool alongY)
{
  auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
  division->setCellCount(static_cast<std::uint16_t>(count));
  division->setMeasuresAlongCurve(alongY);
  return division;
}

/// A 100 deep frame, 50 deep mullions and transoms, columns then rows.
std::unique_ptr<QorGaComponentSet>
gridSet(int columns, int rows, std::unique_ptr<QorGeNestedGridInfillDef> infill = nullptr)
{
  auto set = std::make_unique<QorGaComponentSet>();
  set->addInfill(infill ? std::move(infill) : std::make_unique<QorGeNestedGridInfillDef>());
  set->addDivision(divideBy(columns, false));
  set->addDivision(divideBy(rows, true));
  set->addBoundaryEdge(member(100.0));
  set->addInternalEdge(member(50.0));
  return set;
}

std::unique_ptr<QorGeNgEdgeAssignment> edgeAssignment(std::uint16_t edge, bool allSides)
{
  auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
  assignment->setEdgeDefId(edge);
  if (allSides) {
    auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
    sides->setSides(15);
    assignment->setIndexSpecifier(std::move(sides));
  }
  return assignment;
}

/// Columns of the root, each holding rows of infill cells.
std::unique_ptr<QorGeNestedGridDef> columnsOfRows()
{
  auto rows = std::make_unique<QorGeNestedGridDef>();
  rows->setDivisionId(kRows);
  auto infillCell = std::make_unique<QorGeNgCellAssignment>();
  infillCell->setId(2);
  infillCell->setInfillId(kInfill);
  rows->setDefaultCellAssignment(std::move(infillCell));
  rows->setDefaultInternalEdgeAssignment(edgeAssignment(kMullion, false));

  auto root = std::make_unique<QorGeNestedGridDef>();
  root->setDivisionId(kColumns);
  auto column = std::make_unique<QorGeNgCellAssignment>();
  column->setId(1);
  column->setNestedGrid(std::move(rows));
  root->setDefaultCellAssignment(std::move(column));
  root->setDefaultBoundaryEdgeAssignment(edgeAssignment(kFrame, true));
  root->setDefaultInternalEdgeAssignment(edgeAssignment(kMullion, false));
  return root;
}

class QorGaLayoutTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mAssembly.setGridDefinition(columnsOfRows());
    mAssembly.setComponentSet(gridSet(3, 2));
  }

  Kymo::ErrorStatus layOut()
  {
    return mAssembly.layout(mAssembly.gridDefinition(), mAssembly.componentSet(), nullptr, false);
  }

  std::multiset<QorGeNgPath> edgePaths() const
  {
    std::multiset<QorGeNgPath> paths;
    for (int i = 0; i < mAssembly.edgeCount(); ++i)
      paths.insert(mAssembly.edgeAt(i)->indexPath());
    return paths;
  }

  std::vector<const QorGridAssemblyEdge*> edgesAt(const QorGeNgPath& path) const
  {
    std::vector<const QorGridAssemblyEdge*> edges;
    for (int i = 0; i < mAssembly.edgeCount(); ++i)
      if (mAssembly.edgeAt(i)->indexPath() == path)
        edges.push_back(mAssembly.edgeAt(i));
    return edges;
  }

  static std::array<double, 4> rectOf(const QorGridAssemblyCell& cell)
  {
    return {cell.rectMinX(), cell.rectMinY(), cell.rectMaxX(), cell.rectMaxY()};
  }

  LaidAssembly mAssembly;
};

const auto* const gGridAssemblyLayoutEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorGridAssemblyLayoutTest", QOR_CORE_TEXTS));

// Cells and members by path -------------------------------------------------------

TEST_F(QorGaLayoutTest, ThreeColumnsOfTwoRowsGiveSixCellsAndTheirMembers)
{
  ASSERT_EQ(layOut(), Kymo::eOk);
  std::vector<QorGeNgPath> cells;
  for (int i = 0; i < mAssembly.cellCount(); ++i)
    cells.push_back(mAssembly.cellAt(i)->indexPath());
  // The columns come first: they hold grids and no infill.
  EXPECT_EQ(cells, (std::vector<QorGeNgPath>{{0, 0},
                                             {0, 1},
                                             {0, 2},
                                             {0, 0, 0},
                                             {0, 0, 1},
                                             {0, 1, 0},
                                             {0, 1, 1},
                                             {0, 2, 0},
                                             {0, 2, 1}}));
  // The frame sides are split where mullions meet them; each piece keeps the side's path.
  const std::multiset<QorGeNgPath> expected{
      {0, 0},    {0, 0},    {0, 1},       {0, 1},       {0, 1},      {0, 2},
      {0, 2},    {0, 3},    {0, 3},       {0, 3},       {0, 1000},   {0, 1000},
      {0, 1001}, {0, 1001}, {0, 0, 1000}, {0, 1, 1000}, {0, 2, 1000}};
  EXPECT_EQ(edgePaths(), expected);
  for (int i = 0; i < mAssembly.edgeCount(); ++i)
    EXPECT_EQ(mAssembly.edgeAt(i)->edgeId(), static_cast<std::uint32_t>(i + 1));
}

TEST_F(QorGaLayoutTest, AnInfillFillsItsCellInsideTheMembersAround)
{
  ASSERT_EQ(layOut(), Kymo::eOk);
  // Frame members lie wholly inside; mullions and transoms take half their depth from each side.
  const QorGridAssemblyCell* corner = mAssembly.cellWithPath({0, 0, 0});
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(rectOf(*corner), (std::array<double, 4>{100.0, 100.0, 975.0, 975.0}));
  const QorGridAssemblyCell* middle = mAssembly.cellWithPath({0, 1, 1});
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(rectOf(*middle), (std::array<double, 4>{1025.0, 1025.0, 1975.0, 1900.0}));
  EXPECT_DOUBLE_EQ(middle->minX(), 1000.0);
  EXPECT_DOUBLE_EQ(middle->maxY(), 2000.0);
  EXPECT_TRUE(middle->hasOwnInfill());
  EXPECT_EQ(middle->assignmentId(), 2);
}

TEST_F(QorGaLayoutTest, MullionsStopAtTheFramesInnerFaces)
{
  ASSERT_EQ(layOut(), Kymo::eOk);
  const auto mullion = edgesAt({0, 1000});
  ASSERT_EQ(mullion.size(), 2u);
  const auto* lower = static_cast<const KyGeLineSeg2d*>(mullion[0]->curve());
  const auto* upper = static_cast<const KyGeLineSeg2d*>(mullion[1]->curve());
  EXPECT_EQ(lower->startPoint(), KyGePoint2d(1000.0, 100.0));
  EXPECT_EQ(upper->endPoint(), KyGePoint2d(1000.0, 1900.0));
  const auto* butt = QorGaCleanupButt::cast(mullion[0]->startCleanup());
  ASSERT_NE(butt, nullptr);
  EXPECT_DOUBLE_EQ(butt->length(), -100.0);
  // A transom inside a column stops at the mullion's near face.
  const auto transom = edgesAt({0, 1, 1000});
  ASSERT_EQ(transom.size(), 1u);
  const auto* line = static_cast<const KyGeLineSeg2d*>(transom[0]->curve());
  EXPECT_EQ(line->startPoint(), KyGePoint2d(1025.0, 1000.0));
  EXPECT_EQ(line->endPoint(), KyGePoint2d(1975.0, 1000.0));
  // Both its ends are butts against the mullions, half their depth short of the lines.
  for (const QorGaCleanup* end : {transom[0]->startCleanup(), transom[0]->endCleanup()}) {
    const auto* stop = QorGaCleanupButt::cast(end);
    ASSERT_NE(stop, nullptr);
    EXPECT_DOUBLE_EQ(stop->length(), -25.0);
  }
}

TEST_F(QorGaLayoutTest, EqualFrameMembersAreMitredAtTheCorners)
{
  ASSERT_EQ(layOut(), Kymo::eOk);
  // The start side runs down from the top left corner: its end lies at the bottom left.
  const auto start = edgesAt({0, 0});
  ASSERT_EQ(start.size(), 2u);
  const auto* mitre = QorGaCleanupMitreSingle::cast(start[1]->endCleanup());
  ASSERT_NE(mitre, nullptr);
  EXPECT_DOUBLE_EQ(mitre->firstLength(), -100.0);
  EXPECT_DOUBLE_EQ(mitre->secondLength(), 0.0);
  // The mitre's longer face reaches the corner: the member is not shortened.
  const auto* line = static_cast<const KyGeLineSeg2d*>(start[1]->curve());
  EXPECT_EQ(line->endPoint(), KyGePoint2d(50.0, 0.0));
  // Every corner, the last side's with the first's too, is mitred on both members.
  for (const int side : {0, 1, 2, 3}) {
    const auto pieces = edgesAt({0, side});
    ASSERT_FALSE(pieces.empty()) << side;
    EXPECT_NE(QorGaCleanupMitreSingle::cast(pieces.front()->startCleanup()), nullptr) << side;
    EXPECT_NE(QorGaCleanupMitreSingle::cast(pieces.back()->endCleanup()), nullptr) << side;
  }
}

TEST_F(QorGaLayoutTest, AWiderFrameRunsThroughAndTheNarrowerButts)
{
  // Make the bottom frame member narrower than the sides.
  QorGaComponentSet& set = *mAssembly.componentSet();
  set.addBoundaryEdge(member(40.0));
  const std::uint16_t narrow = set.boundaryEdgeAt(1)->id();
  auto bottom = edgeAssignment(narrow, false);
  auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
  sides->setSides(QorIndexSpecifierBoundaryEdge::kBottom);
  bottom->setIndexSpecifier(std::move(sides));
  mAssembly.gridDefinition()->addBoundaryEdgeAssignment(std::move(bottom));
  ASSERT_EQ(layOut(), Kymo::eOk);
  const auto bottomPieces = edgesAt({0, 1});
  ASSERT_FALSE(bottomPieces.empty());
  const auto* butt = QorGaCleanupButt::cast(bottomPieces.front()->startCleanup());
  ASSERT_NE(butt, nullptr);
  EXPECT_DOUBLE_EQ(butt->length(), -100.0); // stops at the side member's near face
  // The side member runs on to the narrower one's far face, the outline.
  const auto startSide = edgesAt({0, 0});
  EXPECT_EQ(startSide.back()->endCleanup(), nullptr);
  EXPECT_EQ(static_cast<const KyGeLineSeg2d*>(startSide.back()->curve())->endPoint(),
            KyGePoint2d(50.0, 0.0));
}

// A bottom member set back at its start keeps its own end uncut; the side
// member butts against it: to its far face (the outline) for a set-back
// forward, to its near face for one backward.
TEST_F(QorGaLayoutTest, AMemberSetBackAtTheCornerHasTheOtherButtAgainstIt)
{
  struct Case {
    const char* name;
    double setback;
    bool sideCut;
  };
  for (const Case& c : {Case{"forward", 20.0, false}, Case{"backward", -20.0, true}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    QorGaComponentSet& set = *mAssembly.componentSet();
    auto setBack = member(100.0);
    setBack->setStartExtension(c.setback);
    set.addBoundaryEdge(std::move(setBack));
    auto bottom = edgeAssignment(set.boundaryEdgeAt(1)->id(), false);
    auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
    sides->setSides(QorIndexSpecifierBoundaryEdge::kBottom);
    bottom->setIndexSpecifier(std::move(sides));
    mAssembly.gridDefinition()->addBoundaryEdgeAssignment(std::move(bottom));
    ASSERT_EQ(layOut(), Kymo::eOk);
    const auto bottomPieces = edgesAt({0, 1});
    ASSERT_FALSE(bottomPieces.empty());
    EXPECT_EQ(bottomPieces.front()->startCleanup(), nullptr);
    const auto startSide = edgesAt({0, 0});
    ASSERT_FALSE(startSide.empty());
    const QorGaCleanup* sideEnd = startSide.back()->endCleanup();
    if (!c.sideCut) {
      EXPECT_EQ(sideEnd, nullptr) << "no mitre at a set-back corner";
      continue;
    }
    const auto* butt = QorGaCleanupButt::cast(sideEnd);
    ASSERT_NE(butt, nullptr);
    EXPECT_DOUBLE_EQ(butt->length(), -100.0);
  }
}

// Lines the division puts on the column's own sides are dropped: the middle
// line alone divides it, into two columns and no sliver.
TEST_F(QorGaLayoutTest, DivisionLinesOnTheSidesMakeNeitherAMemberNorASliverCell)
{
  auto set = std::make_unique<QorGaComponentSet>();
  set->addInfill(std::make_unique<QorGeNestedGridInfillDef>());
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  using ManualEdge = QorGeNestedGridDivisionManualEdgeDef;
  for (const int reference : {ManualEdge::kStart, ManualEdge::kMiddle, ManualEdge::kEnd}) {
    auto edge = std::make_unique<ManualEdge>();
    edge->setReference(reference);
    edge->setOffset(0.0);
    manual->addEdgeDef(std::move(edge));
  }
  set->addDivision(std::move(manual));
  set->addDivision(divideBy(2, true));
  set->addBoundaryEdge(member(100.0));
  set->addInternalEdge(member(50.0));
  mAssembly.setComponentSet(std::move(set));
  ASSERT_EQ(layOut(), Kymo::eOk);
  std::vector<QorGeNgPath> columns;
  for (int i = 0; i < mAssembly.cellCount(); ++i)
    if (mAssembly.cellAt(i)->indexPath().size() == 2)
      columns.push_back(mAssembly.cellAt(i)->indexPath());
  EXPECT_EQ(columns, (std::vector<QorGeNgPath>{{0, 0}, {0, 1}}));
  EXPECT_FALSE(edgesAt({0, 1000}).empty()) << "the middle line's mullion";
  EXPECT_TRUE(edgesAt({0, 1001}).empty());
  EXPECT_TRUE(edgesAt({0, 1002}).empty());
}

// Ids across layouts ----------------------------------------------------------------

TEST_F(QorGaLayoutTest, ALayoutAgainKeepsCellIdsAndNewPathsTakeFreshOnes)
{
  ASSERT_EQ(layOut(), Kymo::eOk);
  const std::uint32_t corner = mAssembly.cellWithPath({0, 2, 1})->id();
  ASSERT_EQ(layOut(), Kymo::eOk);
  EXPECT_EQ(mAssembly.cellWithPath({0, 2, 1})->id(), corner);
  EXPECT_EQ(mAssembly.edgeAt(0)->edgeId(), 1u);
  // Three rows: the new top cells are numbered on, the others keep theirs.
  auto* rows = QorGeNestedGridDivisionDivideBy::cast(mAssembly.componentSet()->divisionById(kRows));
  rows->setCellCount(3);
  ASSERT_EQ(layOut(), Kymo::eOk);
  EXPECT_EQ(mAssembly.cellCount(), 12);
  EXPECT_EQ(mAssembly.cellWithPath({0, 2, 1})->id(), corner);
  EXPECT_EQ(mAssembly.cellWithPath({0, 0, 2})->id(), 10u);
  // Back to one column: the paths of columns 1 and 2 are gone.
  auto* columns =
      QorGeNestedGridDivisionDivideBy::cast(mAssembly.componentSet()->divisionById(kColumns));
  columns->setCellCount(1);
  ASSERT_EQ(layOut(), Kymo::eOk);
  EXPECT_EQ(mAssembly.cellCount(), 4);
  EXPECT_EQ(mAssembly.cellWithPath({0, 1, 0}), nullptr);
}

struct RefusedLayoutCase {
  const char* name;
  double length;
  double height;
  int columns;
};

class QorGaRefusedLayout : public QorGaLayoutTest,
                           public ::testing::WithParamInterface<RefusedLayoutCase> {};

TEST_P(QorGaRefusedLayout, KeepsTheLastCellsAndAnswers3)
{
  ASSERT_EQ(layOut(), Kymo::eOk);
  const std::uint32_t id = mAssembly.cellWithPath({0, 1, 0})->id();
  mAssembly.mLength = GetParam().length;
  mAssembly.mHeight = GetParam().height;
  QorGeNestedGridDivisionDivideBy::cast(mAssembly.componentSet()->divisionById(kColumns))
      ->setCellCount(static_cast<std::uint16_t>(GetParam().columns));
  QorGeNestedGridDivisionDivideBy::cast(mAssembly.componentSet()->divisionById(kRows))
      ->setCellCount(static_cast<std::uint16_t>(GetParam().columns));
  EXPECT_EQ(layOut(), Kymo::eInvalidInput);
  EXPECT_EQ(mAssembly.cellCount(), 9);
  EXPECT_EQ(mAssembly.edgeCount(), 17);
  EXPECT_EQ(mAssembly.cellWithPath({0, 1, 0})->id(), id);
}

const RefusedLayoutCase kRefused[] = {
    {"ZeroLength", 0.0, 2000.0, 3},
    {"ZeroHeight", 3000.0, 0.0, 3},
    // A thousand columns of a thousand rows would be a million cells.
    {"AMillionCells", 3e6, 3e6, 1000},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorGaRefusedLayout, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaLayoutTest, AMissingDivisionStopsThatCellsDivision)
{
  mAssembly.componentSet()->removeDivisionById(kRows);
  EXPECT_EQ(layOut(), Kymo::eOk);
  // The columns are laid out; without rows they hold a grid and no infill.
  EXPECT_EQ(mAssembly.cellCount(), 3);
  EXPECT_FALSE(mAssembly.cellWithPath({0, 0})->hasOwnInfill());
}

// Merges, overrides, hidden members -------------------------------------------------

std::unique_ptr<QorGeNgCellMergeData> mergeOf(QorGeNgPath first, QorGeNgPath second)
{
  auto record = std::make_unique<QorGeNgCellMergeData>();
  record->setFirstCellPath(first);
  record->setSecondCellPath(second);
  return record;
}

TEST_F(QorGaLayoutTest, MergingTwoCellsOfARowGivesOneRectangle)
{
  mAssembly.addCellMerge(mergeOf({0, 0, 0}, {0, 1, 0}));
  ASSERT_EQ(layOut(), Kymo::eOk);
  const QorGridAssemblyCell* merged = mAssembly.cellWithPath({0, 0, 0});
  ASSERT_TRUE(merged && merged->hasOutlineRect());
  EXPECT_EQ(rectOf(*merged), (std::array<double, 4>{100.0, 100.0, 1975.0, 975.0}));
  EXPECT_TRUE(mAssembly.cellWithPath({0, 1, 0})->isMerged());
  // Only the mullion piece above the merged cell is left.
  const auto mullion = edgesAt({0, 1000});
  ASSERT_EQ(mullion.size(), 1u);
  EXPECT_GE(static_cast<const KyGeLineSeg2d*>(mullion[0]->curve())->startPoint().y, 1000.0);
}

TEST_F(QorGaLayoutTest, MergingCellsOfDifferentHeightsGivesAnOutlineProfile)
{
  mAssembly.addCellMerge(mergeOf({0, 0, 0}, {0, 0, 1}));
  mAssembly.addCellMerge(mergeOf({0, 0, 0}, {0, 1, 0}));
  ASSERT_EQ(layOut(), Kymo::eOk);
  const QorGridAssemblyCell* merged = mAssembly.cellWithPath({0, 0, 0});
  ASSERT_NE(merged, nullptr);
  EXPECT_TRUE(merged->hasOutlineProfile());
  EXPECT_DOUBLE_EQ(merged->maxX(), 2000.0);
  EXPECT_DOUBLE_EQ(merged->maxY(), 2000.0);
}

struct MergeOrderCase {
  const char* name;
  QorGeNgPath first, second;
  std::array<double, 4> rect;
};

class QorGaMergeOrder : public QorGaLayoutTest,
                        public ::testing::WithParamInterface<MergeOrderCase> {};

TEST_P(QorGaMergeOrder, EitherCellMayComeFirst)
{
  mAssembly.addCellMerge(mergeOf(GetParam().first, GetParam().second));
  ASSERT_EQ(layOut(), Kymo::eOk);
  const QorGridAssemblyCell* merged = mAssembly.cellWithPath(GetParam().first);
  ASSERT_TRUE(merged && merged->hasOutlineRect());
  EXPECT_EQ(rectOf(*merged), GetParam().rect);
  EXPECT_TRUE(mAssembly.cellWithPath(GetParam().second)->isMerged());
}

const MergeOrderCase kMergeOrders[] = {
    {"RightIntoLeft", {0, 0, 0}, {0, 1, 0}, {100.0, 100.0, 1975.0, 975.0}},
    {"LeftIntoRight", {0, 1, 0}, {0, 0, 0}, {100.0, 100.0, 1975.0, 975.0}},
    {"UpperIntoLower", {0, 0, 0}, {0, 0, 1}, {100.0, 100.0, 975.0, 1900.0}},
    {"LowerIntoUpper", {0, 0, 1}, {0, 0, 0}, {100.0, 100.0, 975.0, 1900.0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorGaMergeOrder, ::testing::ValuesIn(kMergeOrders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaLayoutTest, MergesOfStrangersOrGridCellsChangeNothing)
{
  mAssembly.addCellMerge(mergeOf({0, 0, 0}, {0, 2, 1})); // no shared side
  mAssembly.addCellMerge(mergeOf({0, 0}, {0, 1}));       // columns hold grids
  mAssembly.addCellMerge(mergeOf({0, 5, 0}, {0, 1, 0})); // no such cell
  ASSERT_EQ(layOut(), Kymo::eOk);
  EXPECT_EQ(mAssembly.cellCount(), 9);
  EXPECT_EQ(mAssembly.edgeCount(), 17);
  EXPECT_EQ(mAssembly.cellMergeCount(), 3); // they stay for a later grid
}

std::unique_ptr<QorGeNgCellOverride> sidedCellOverride(QorGeNgPath path, std::uint16_t infill,
                                                       std::uint8_t hiddenSides = 0)
{
  auto record = std::make_unique<QorGeNgCellOverride>();
  record->setCellPath(path);
  record->setInfillId(infill);
  record->setSideFlags(hiddenSides);
  return record;
}

TEST_F(QorGaLayoutTest, AnEmptyCellDropsTheFrameBesideItButNotItsNeighboursMembers)
{
  mAssembly.addCellOverride(sidedCellOverride({0, 0, 0}, 0));
  ASSERT_EQ(layOut(), Kymo::eOk);
  EXPECT_TRUE(mAssembly.cellWithPath({0, 0, 0})->isEmpty());
  EXPECT_EQ(edgesAt({0, 0}).size(), 1u); // only the start side above the empty cell
  EXPECT_EQ(edgesAt({0, 1}).size(), 2u);
  EXPECT_EQ(edgesAt({0, 1000}).size(), 2u);
  EXPECT_EQ(edgesAt({0, 0, 1000}).size(), 1u);
}

struct HiddenSideCase {
  const char* name;
  std::uint8_t lowerSides;
  std::uint8_t upperSides;
  std::size_t transoms;
};

class QorGaHiddenSides : public QorGaLayoutTest,
                         public ::testing::WithParamInterface<HiddenSideCase> {};

TEST_P(QorGaHiddenSides, BothCellsMustGiveUpTheMemberBetweenThem)
{
  mAssembly.addCellOverride(sidedCellOverride({0, 0, 0}, kInfill, GetParam().lowerSides));
  mAssembly.addCellOverride(sidedCellOverride({0, 0, 1}, kInfill, GetParam().upperSides));
  ASSERT_EQ(layOut(), Kymo::eOk);
  EXPECT_EQ(edgesAt({0, 0, 1000}).size(), GetParam().transoms);
  EXPECT_TRUE(mAssembly.cellWithPath({0, 0, 0})->hasInfillOverride());
}

// Bit 2 hides a cell's top, bit 3 its bottom.
const HiddenSideCase kHiddenSides[] = {
    {"LowerTopAndUpperBottom", 4, 8, 0},
    {"LowerTopOnly", 4, 0, 1},
    {"UpperBottomOnly", 0, 8, 1},
    {"LowerBottomAndUpperTop", 8, 4, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorGaHiddenSides, ::testing::ValuesIn(kHiddenSides),
                         [](const auto& info) { return std::string(info.param.name); });

class QorGaHiddenMullionSides : public QorGaLayoutTest,
                                public ::testing::WithParamInterface<HiddenSideCase> {};

// The mullion between the first two columns, beside their lower cells.
TEST_P(QorGaHiddenMullionSides, BothCellsMustGiveUpTheMullionBetweenThem)
{
  mAssembly.addCellOverride(sidedCellOverride({0, 0, 0}, kInfill, GetParam().lowerSides));
  mAssembly.addCellOverride(sidedCellOverride({0, 1, 0}, kInfill, GetParam().upperSides));
  ASSERT_EQ(layOut(), Kymo::eOk);
  EXPECT_EQ(edgesAt({0, 1000}).size(), GetParam().transoms);
}

// Here the first cell is the left one, the second the right one: bit 4
// hides a cell's end side, bit 5 its start side; two pieces when both stay.
const HiddenSideCase kHiddenMullionSides[] = {
    {"LeftEndAndRightStart", 16, 32, 1},
    {"LeftEndOnly", 16, 0, 2},
    {"RightStartOnly", 0, 32, 2},
    {"LeftStartAndRightEnd", 32, 16, 2},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorGaHiddenMullionSides, ::testing::ValuesIn(kHiddenMullionSides),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaLayoutTest, TheStylesCellOverrideWinsWhileItsDefinitionIsInUse)
{
  mAssembly.addCellOverride(sidedCellOverride({0, 0, 0}, 0));
  QorDbGridAssemblyStyle style;
  style.addCellOverride(sidedCellOverride({0, 0, 0}, kInfill));
  for (const bool fromStyle : {true, false}) {
    SCOPED_TRACE(fromStyle);
    ASSERT_EQ(
        mAssembly.layout(mAssembly.gridDefinition(), mAssembly.componentSet(), &style, fromStyle),
        Kymo::eOk);
    EXPECT_EQ(mAssembly.cellWithPath({0, 0, 0})->isEmpty(), !fromStyle);
  }
}

TEST_F(QorGaLayoutTest, EdgeOverridesRemoveOrReplaceMembers)
{
  mAssembly.addEdgeOverride(qorGaEdgeOverride({0, 1}, 0)); // no bottom member
  mAssembly.componentSet()->addInternalEdge(member(80.0));
  const std::uint16_t wide = mAssembly.componentSet()->internalEdgeAt(1)->id();
  mAssembly.addEdgeOverride(qorGaEdgeOverride({0, 1001}, wide));   // a wider second mullion
  mAssembly.addEdgeOverride(qorGaEdgeOverride({0, 1000}, kFrame)); // a frame is no mullion
  mAssembly.addEdgeOverride(qorGaEdgeOverride({0, 3}, 77));        // names nothing: dropped
  ASSERT_EQ(layOut(), Kymo::eOk);
  EXPECT_TRUE(edgesAt({0, 1}).empty());
  EXPECT_EQ(mAssembly.edgeOverrideCount(), 3);
  EXPECT_EQ(edgesAt({0, 3}).size(), 3u);
  const auto mullion = edgesAt({0, 1001});
  ASSERT_FALSE(mullion.empty());
  EXPECT_TRUE(mullion[0]->hasEdgeOverride());
  EXPECT_EQ(mullion[0]->overrideEdgeId(), wide);
  EXPECT_TRUE(edgesAt({0, 1000}).empty());
  // Without a bottom member the bottom cells reach down to the outline.
  EXPECT_DOUBLE_EQ(mAssembly.cellWithPath({0, 0, 0})->rectMinY(), 0.0);
}

TEST_F(QorGaLayoutTest, ACellOverrideNamingAMissingInfillIsDropped)
{
  mAssembly.addCellOverride(sidedCellOverride({0, 0, 0}, 99));
  ASSERT_EQ(layOut(), Kymo::eOk);
  EXPECT_EQ(mAssembly.cellOverrideCount(), 0);
  EXPECT_FALSE(mAssembly.cellWithPath({0, 0, 0})->hasInfillOverride());
}

TEST_F(QorGaLayoutTest, CollinearPiecesOfASideMeetWithoutATrim)
{
  // Columns framed on all sides: the second column's start side comes in two
  // pieces, split where the first column's transom ends; their members meet there.
  auto* rows = mAssembly.gridDefinition()->defaultCellAssignment()->nestedGrid();
  rows->setDefaultBoundaryEdgeAssignment(edgeAssignment(kFrame, true));
  ASSERT_EQ(layOut(), Kymo::eOk);
  // Each piece is a boundary segment of its own: the upper first, walking down.
  const std::vector<const QorGridAssemblyEdge*> side = {edgesAt({0, 1, 0}).at(0),
                                                        edgesAt({0, 1, 1}).at(0)};
  // Their faces never meet, so the mitre between them cuts nothing and goes.
  for (const QorGridAssemblyEdge* piece : side) {
    const auto* line = static_cast<const KyGeLineSeg2d*>(piece->curve());
    const bool startsMidway = std::fabs(line->startPoint().y - 1000.0) < 1e-9;
    EXPECT_EQ(startsMidway ? piece->startCleanup() : piece->endCleanup(), nullptr);
  }
}

// Boundary profiles --------------------------------------------------------------

/// A grid segment of the given side kind: a line, or an arc through a point.
std::unique_ptr<QorGeNestedGridSegment> side(const KyGePoint2d& from, const KyGePoint2d& to,
                                             int kind, const KyGePoint2d* via = nullptr)
{
  std::unique_ptr<KyGeCurve2d> curve;
  if (via)
    curve = std::make_unique<KyGeCircArc2d>(from, *via, to);
  else
    curve = std::make_unique<KyGeLineSeg2d>(from, to);
  return std::make_unique<QorGeNestedGridSegment>(std::move(curve), kind);
}

/// The 3000 x 2000 rectangle under a top on the circle of radius 2500 about (1500, 0).
std::unique_ptr<QorGeRing> arcedTopRing()
{
  constexpr int kTopSide = 0, kBottomSide = 1, kStartSide = 2, kEndSide = 3;
  const KyGePoint2d apex(1500, 2500);
  auto ring = std::make_unique<QorGeRing>();
  ring->addSegment(side({0, 2000}, {0, 0}, kStartSide));
  ring->addSegment(side({0, 0}, {3000, 0}, kBottomSide));
  ring->addSegment(side({3000, 0}, {3000, 2000}, kEndSide));
  ring->addSegment(side({3000, 2000}, {0, 2000}, kTopSide, &apex));
  return ring;
}

TEST_F(QorGaLayoutTest, ABoundaryProfileOutlinesTheGridWithItsArcs)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(arcedTopRing());
  ASSERT_EQ(mAssembly.setBoundaryProfile(std::move(profile)), Kymo::eOk);
  ASSERT_EQ(layOut(), Kymo::eOk);
  // The column lines split the arced top into three arced members, 50 inside it.
  const auto tops = edgesAt({0, 3});
  ASSERT_EQ(tops.size(), 3u);
  for (const QorGridAssemblyEdge* top : tops) {
    const auto* arc = dynamic_cast<const KyGeCircArc2d*>(top->curve());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 2450.0, 1e-9);
  }
  // The column lines (in two pieces, split by the rows' lines) rise to the
  // arc's inner face, cut where their nearer face meets it.
  const double reach = std::sqrt(2400.0 * 2400.0 - 475.0 * 475.0);
  for (const QorGeNgPath& path : {QorGeNgPath{0, 1000}, QorGeNgPath{0, 1001}}) {
    double low = 1e300, high = -1e300;
    for (const QorGridAssemblyEdge* piece : edgesAt(path)) {
      const auto* line = static_cast<const KyGeLineSeg2d*>(piece->curve());
      low = std::min({low, line->startPoint().y, line->endPoint().y});
      high = std::max({high, line->startPoint().y, line->endPoint().y});
    }
    EXPECT_NEAR(low, 100.0, 1e-9) << path.back();
    EXPECT_NEAR(high, reach, 1e-9) << path.back();
  }
  // The first column's upper cell reaches up to the arc's inner face.
  const QorGridAssemblyCell* upper = mAssembly.cellWithPath({0, 0, 1});
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(upper->outlineProfile(), nullptr);
  EXPECT_NEAR(std::fabs(upper->outlineProfile()->area()),
              qorGaAreaUnderCircle(2400.0, 1500.0, 100.0, 975.0) - 1025.0 * 875.0, 1e-3);
}

TEST_F(QorGaLayoutTest, EachRingOfABoundaryProfileClosesOnItself)
{
  // A square opening in the middle column, drawn clockwise from its top left.
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(arcedTopRing());
  auto opening = std::make_unique<QorGeRing>();
  const KyGePoint2d corners[] = {{1200, 1400}, {1800, 1400}, {1800, 600}, {1200, 600}};
  for (int i = 0; i < 4; ++i)
    opening->addSegment(side(corners[i], corners[(i + 1) % 4], 1));
  profile->addRing(std::move(opening));
  ASSERT_EQ(mAssembly.setBoundaryProfile(std::move(profile)), Kymo::eOk);
  ASSERT_EQ(layOut(), Kymo::eOk);
  // The opening's first and last members meet at its first corner.
  ASSERT_EQ(edgesAt({0, 4}).size(), 1u);
  EXPECT_NE(QorGaCleanupMitreSingle::cast(edgesAt({0, 4})[0]->startCleanup()), nullptr);
  // The middle column's rows run only beside the opening.
  const QorGridAssemblyCell* lower = mAssembly.cellWithPath({0, 1, 0});
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(lower->outlineProfile(), nullptr);
  EXPECT_EQ(edgesAt({0, 1, 1000}).size(), 2u);
}

/// A 3000 wide outline whose top steps at 1500 between the two heights,
/// counter-clockwise from the top of the start side.
std::unique_ptr<QorGeProfile> steppedOutline(double startHeight, double endHeight)
{
  constexpr int kTopSide = 0, kBottomSide = 1, kStartSide = 2, kEndSide = 3;
  auto ring = std::make_unique<QorGeRing>();
  ring->addSegment(side({0, startHeight}, {0, 0}, kStartSide));
  ring->addSegment(side({0, 0}, {3000, 0}, kBottomSide));
  ring->addSegment(side({3000, 0}, {3000, endHeight}, kEndSide));
  ring->addSegment(side({3000, endHeight}, {1500, endHeight}, kTopSide));
  ring->addSegment(side({1500, endHeight}, {1500, startHeight}, kTopSide));
  ring->addSegment(side({1500, startHeight}, {0, startHeight}, kTopSide));
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

struct SteppedTopCase {
  const char* name;
  double startHeight, endHeight;
  /// The column under the low part of the top, and the other one.
  int lowColumn, highColumn;
};

class QorGaSteppedTop : public QorGaLayoutTest,
                        public ::testing::WithParamInterface<SteppedTopCase> {};

const SteppedTopCase kSteppedTops[] = {
    {"RisingAtTheMiddle", 2500.0, 3000.0, 0, 1},
    {"FallingAtTheMiddle", 3000.0, 2500.0, 1, 0},
};

// Rows of 500 put a row line at 2500, along the low part of the top: the
// cell under it, beside the step's inward corner, keeps its outline, and no
// member doubles the top or the step.
TEST_P(QorGaSteppedTop, KeepsTheCellsBesideTheInwardCorner)
{
  const SteppedTopCase& c = GetParam();
  mAssembly.mHeight = 3000.0;
  mAssembly.setComponentSet(gridSet(2, 6));
  ASSERT_EQ(mAssembly.setBoundaryProfile(steppedOutline(c.startHeight, c.endHeight)), Kymo::eOk);
  ASSERT_EQ(layOut(), Kymo::eOk);
  const auto low = static_cast<std::uint16_t>(c.lowColumn);
  const auto high = static_cast<std::uint16_t>(c.highColumn);
  for (std::uint16_t row = 0; row < 6; ++row) {
    const bool underTop = row < 5;
    EXPECT_EQ(mAssembly.cellWithPath({0, low, row}) != nullptr, underTop) << row;
    EXPECT_NE(mAssembly.cellWithPath({0, high, row}), nullptr) << row;
  }
  // The corner cell: 500 high under the frame's inner face, between a
  // transom and the mullion or frame beside it.
  const QorGridAssemblyCell* corner = mAssembly.cellWithPath({0, low, 4});
  ASSERT_NE(corner, nullptr);
  ASSERT_NE(corner->outlineProfile(), nullptr);
  EXPECT_NEAR(std::fabs(corner->outlineProfile()->area()), (1500.0 - 125.0) * (500.0 - 125.0),
              1e-6);
  // No transom along the low part of the top, where the frame runs, and the
  // mullion between the columns stops at the inward corner: the frame runs
  // up the step.
  EXPECT_EQ(edgesAt({0, low, 1004}).size(), 0u);
  ASSERT_FALSE(edgesAt({0, 1000}).empty());
  for (const QorGridAssemblyEdge* piece : edgesAt({0, 1000})) {
    const auto* line = static_cast<const KyGeLineSeg2d*>(piece->curve());
    EXPECT_LE(std::max(line->startPoint().y, line->endPoint().y), 2500.0 + 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorGaSteppedTop, ::testing::ValuesIn(kSteppedTops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaLayoutTest, ABoundaryRectangleKeepsOnlyTheCellsInsideIt)
{
  ASSERT_EQ(mAssembly.setBoundaryRectangle(1200.0, 300.0, 3000.0, 2000.0), Kymo::eOk);
  ASSERT_EQ(layOut(), Kymo::eOk);
  // The first column lies outside: no cells, its number skipped, no line at 1000.
  EXPECT_EQ(mAssembly.cellWithPath({0, 0, 0}), nullptr);
  EXPECT_EQ(edgesAt({0, 1001}).size(), 0u);
  EXPECT_FALSE(edgesAt({0, 1000}).empty());
  // The frame runs round the rectangle; the corner cell lies inside it.
  const QorGridAssemblyCell* corner = mAssembly.cellWithPath({0, 1, 0});
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(rectOf(*corner), (std::array<double, 4>{1300.0, 400.0, 1975.0, 975.0}));
  // The start member runs down the rectangle's start side to its bottom.
  double lowest = 1e300;
  for (const QorGridAssemblyEdge* piece : edgesAt({0, 0})) {
    const auto* line = static_cast<const KyGeLineSeg2d*>(piece->curve());
    EXPECT_NEAR(line->startPoint().x, 1250.0, 1e-9);
    EXPECT_NEAR(line->endPoint().x, 1250.0, 1e-9);
    lowest = std::min({lowest, line->startPoint().y, line->endPoint().y});
  }
  EXPECT_NEAR(lowest, 300.0, 1e-9);
}

// Mitred ends ----------------------------------------------------------------------

/// A panel reaching 60 in front of the grid plane and 20 behind it.
class PanelInfill : public QorGeNestedGridInfillDef {
public:
  bool isPanel() const override { return true; }
  double frontOffset() const override { return 60.0; }
  double backOffset() const override { return -20.0; }
};

struct MitredInfillCase {
  const char* name;
  unsigned framedSides; // top, start, bottom, end from bit 0
  bool panel;
  double startAngle, endAngle; // 0: square
  double minX, maxX;           // of the first and last column's lower cells
  bool cutAtStart, cutAtEnd;
};

class QorGaMitredInfill : public QorGaLayoutTest,
                          public ::testing::WithParamInterface<MitredInfillCase> {};

const double kQuarter = std::numbers::pi / 4;

const MitredInfillCase kMitredInfills[] = {
    // tan(45°) x 60 at the open start; the end turns the other way.
    {"PanelAtOpenEnds", 5, true, kQuarter, -kQuarter, -60.0, 3060.0, true, true},
    {"PanelUnderAnOpenTop", 4, true, kQuarter, -kQuarter, -60.0, 3060.0, true, true},
    {"PanelAtAnOpenStartOnly", 13, true, kQuarter, 0.0, -60.0, 2900.0, true, false},
    // Leaning back, the panel's back (-20) is what reaches out.
    {"PanelLeaningBack", 5, true, -kQuarter, kQuarter, -20.0, 3020.0, true, true},
    {"PanelAtFramedEnds", 15, true, kQuarter, -kQuarter, 100.0, 2900.0, false, false},
    {"NoPanelAtOpenEnds", 5, false, kQuarter, -kQuarter, 0.0, 3000.0, false, false},
    {"PanelAtSquareEnds", 5, true, 0.0, 0.0, 0.0, 3000.0, false, false},
};

TEST_P(QorGaMitredInfill, APanelAtAnOpenMitredEndReachesOutToTheMitre)
{
  const MitredInfillCase& c = GetParam();
  mAssembly.setComponentSet(gridSet(3, 2, c.panel ? std::make_unique<PanelInfill>() : nullptr));
  auto frame = edgeAssignment(kFrame, true);
  QorIndexSpecifierBoundaryEdge::cast(frame->indexSpecifier())->setSides(c.framedSides);
  mAssembly.gridDefinition()->setDefaultBoundaryEdgeAssignment(std::move(frame));
  mAssembly.setStartMiterAngle(c.startAngle != 0.0, c.startAngle);
  mAssembly.setEndMiterAngle(c.endAngle != 0.0, c.endAngle);
  ASSERT_EQ(layOut(), Kymo::eOk);
  const QorGridAssemblyCell* first = mAssembly.cellWithPath({0, 0, 0});
  const QorGridAssemblyCell* last = mAssembly.cellWithPath({0, 2, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_NEAR(first->rectMinX(), c.minX, 1e-9);
  EXPECT_NEAR(last->rectMaxX(), c.maxX, 1e-9);
  EXPECT_EQ(first->isCutAtStart(), c.cutAtStart);
  EXPECT_EQ(last->isCutAtEnd(), c.cutAtEnd);
  // The middle column touches neither end, even where nothing frames its top.
  for (const int row : {0, 1}) {
    const QorGridAssemblyCell* middle = mAssembly.cellWithPath({0, 1, row});
    EXPECT_FALSE(middle->isCutAtStart());
    EXPECT_FALSE(middle->isCutAtEnd());
    EXPECT_NEAR(middle->rectMinX(), 1025.0, 1e-9);
    EXPECT_NEAR(middle->rectMaxX(), 1975.0, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorGaMitredInfill, ::testing::ValuesIn(kMitredInfills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaLayoutTest, MembersRunningIntoAnOpenMitredStartAreLengthened)
{
  // Frames at top and bottom only, so the frames meet the 45 degree start
  // without a cleanup; a frame is 100 deep, reaching 50 to either side.
  auto frame = edgeAssignment(kFrame, true);
  QorIndexSpecifierBoundaryEdge::cast(frame->indexSpecifier())->setSides(5);
  mAssembly.gridDefinition()->setDefaultBoundaryEdgeAssignment(std::move(frame));
  mAssembly.setStartMiterAngle(true, kQuarter);
  const auto startMitred = [this] {
    std::vector<const QorGridAssemblyEdge*> edges;
    for (int i = 0; i < mAssembly.edgeCount(); ++i)
      if (const QorGridAssemblyEdge* e = mAssembly.edgeAt(i);
          e->isStartMitredAtFirstEnd() || e->isStartMitredAtSecondEnd())
        edges.push_back(e);
    return edges;
  };
  const auto startOf = [](const QorGridAssemblyEdge& e) {
    KyGePoint2d a, b;
    e.curve()->hasStartPoint(a);
    e.curve()->hasEndPoint(b);
    return a.x < b.x ? a : b;
  };
  ASSERT_EQ(layOut(), Kymo::eOk);
  // Along the grid: tan 45 x 50 past the start.
  const auto square = startMitred();
  // Top and bottom frames reach 50 past the start, the 50 deep transom 25.
  std::vector<double> starts;
  for (const QorGridAssemblyEdge* e : square)
    starts.push_back(startOf(*e).x);
  std::ranges::sort(starts);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[0], -50.0, 1e-9);
  EXPECT_NEAR(starts[1], -50.0, 1e-9);
  EXPECT_NEAR(starts[2], -25.0, 1e-9);
  // A sloping top frame reaches out along itself five times as far.
  constexpr int kTopSide = 0, kBottomSide = 1, kStartSide = 2, kEndSide = 3;
  auto ring = std::make_unique<QorGeRing>();
  ring->addSegment(side({0, 1000}, {0, 0}, kStartSide));
  ring->addSegment(side({0, 0}, {3000, 0}, kBottomSide));
  ring->addSegment(side({3000, 0}, {3000, 2000}, kEndSide));
  ring->addSegment(side({3000, 2000}, {0, 1000}, kTopSide));
  auto outline = std::make_unique<QorGeProfile>();
  outline->addRing(std::move(ring));
  ASSERT_EQ(mAssembly.setBoundaryProfile(std::move(outline)), Kymo::eOk);
  ASSERT_EQ(layOut(), Kymo::eOk);
  const auto sloped = startMitred();
  const auto top = std::ranges::find_if(sloped, [&](const QorGridAssemblyEdge* e) {
    KyGePoint2d a, b;
    e->curve()->hasStartPoint(a);
    e->curve()->hasEndPoint(b);
    return std::fabs(a.y - b.y) > 1.0;
  });
  ASSERT_NE(top, sloped.end());
  KyGePoint2d a, b;
  (*top)->curve()->hasStartPoint(a);
  (*top)->curve()->hasEndPoint(b);
  const KyGePoint2d end = a.x < b.x ? a : b, other = a.x < b.x ? b : a;
  const KyGeVector2d out = (end - other) / (end - other).length();
  // How far the member reaches past the outline's corner (0, 1000), along itself.
  const KyGePoint2d atStart = other + out * (KyGePoint2d(0, 1000) - other).dotProduct(out);
  EXPECT_NEAR((end - atStart).length(), 250.0, 1e-6);
  EXPECT_LT(end.x, 0.0);
}

// Layout segments -----------------------------------------------------------------

struct CrossingCase {
  const char* name;
  KyGePoint2d start, end;
  double sweep; // about (0, 0) when not 0
  bool alongY;
  double position;
  std::vector<double> fractions;
};

const CrossingCase kCrossings[] = {
    {"LineThroughItsMiddle", {0, 0}, {100, 0}, 0.0, false, 25.0, {0.25}},
    {"LineEndingOnIt", {0, 0}, {100, 0}, 0.0, false, 100.0, {1.0}},
    {"LineBesideIt", {0, 0}, {100, 0}, 0.0, false, 120.0, {}},
    {"LineAlongIt", {0, 0}, {100, 0}, 0.0, true, 0.0, {}},
    // A half circle of radius 100 from (100, 0) over the top to (-100, 0).
    {"HalfCircleOnce", {100, 0}, {-100, 0}, std::numbers::pi, false, 50.0, {1.0 / 3.0}},
    {"HalfCircleAtItsStart", {100, 0}, {-100, 0}, std::numbers::pi, true, 0.0, {0.0, 1.0}},
    {"HalfCircleTwice", {100, 0}, {-100, 0}, std::numbers::pi, true, 50.0, {1.0 / 6.0, 5.0 / 6.0}},
    {"HalfCircleTouchingItsTop", {100, 0}, {-100, 0}, std::numbers::pi, true, 100.0, {0.5}},
    {"HalfCircleBelowIt", {100, 0}, {-100, 0}, std::numbers::pi, true, -50.0, {}},
    // The same half drawn clockwise, from (-100, 0) over the top to (100, 0).
    {"ClockwiseHalfCircleOnce", {-100, 0}, {100, 0}, -std::numbers::pi, false, 50.0, {2.0 / 3.0}},
    {"ClockwiseHalfCircleAtItsEnd", {-100, 0}, {100, 0}, -std::numbers::pi, false, 100.0, {1.0}},
    {"ClockwiseHalfCircleAtItsStart", {-100, 0}, {100, 0}, -std::numbers::pi, false, -100.0, {0.0}},
};

class QorGaSegmentCrossings : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(QorGaSegmentCrossings, AreTheFractionsWhereTheSegmentMeetsTheLine)
{
  const CrossingCase& c = GetParam();
  QorGaLayoutNode nodes[2];
  nodes[0].point = c.start;
  nodes[1].point = c.end;
  QorGaLayoutSegment segment;
  segment.nodes[0] = &nodes[0];
  segment.nodes[1] = &nodes[1];
  segment.sweep = c.sweep;
  std::vector<double> fractions = segment.crossings(c.alongY, c.position);
  std::sort(fractions.begin(), fractions.end());
  ASSERT_EQ(fractions.size(), c.fractions.size());
  for (size_t i = 0; i < fractions.size(); ++i) {
    EXPECT_NEAR(fractions[i], c.fractions[i], 1e-12) << i;
    // Each fraction's point lies on the line.
    const KyGePoint2d at = segment.pointAt(fractions[i]);
    EXPECT_NEAR(c.alongY ? at.y : at.x, c.position, 1e-9) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorGaSegmentCrossings, ::testing::ValuesIn(kCrossings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGaLayoutSegment, AnArcRunsItsWayRoundAndItsCurveBackwards)
{
  QorGaLayoutNode nodes[2];
  nodes[0].point = {100, 0};
  nodes[1].point = {0, 100};
  QorGaLayoutSegment segment;
  segment.nodes[0] = &nodes[0];
  segment.nodes[1] = &nodes[1];
  // Three quarters clockwise about the origin, through (0, -100) and (-100, 0).
  segment.sweep = -1.5 * std::numbers::pi;
  EXPECT_TRUE(segment.pointAt(1.0 / 3.0).isEqualTo({0, -100}, KyGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(segment.tangentAt(0.0).isEqualTo({0, -1}, KyGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(segment.tangentAt(1.0).isEqualTo({1, 0}, KyGeTol(1e-12, 1e-12)));
  const auto backwards = segment.curve(true);
  const auto* arc = dynamic_cast<const KyGeCircArc2d*>(backwards.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_FALSE(arc->isClockWise());
  KyGePoint2d from, to;
  ASSERT_TRUE(arc->hasStartPoint(from) && arc->hasEndPoint(to));
  EXPECT_TRUE(from.isEqualTo({0, 100}, KyGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(to.isEqualTo({100, 0}, KyGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(arc->evalPoint((arc->startAng() + arc->endAng()) / 2)
                  .isEqualTo({-std::sqrt(5000.0), -std::sqrt(5000.0)}, KyGeTol(1e-9, 1e-9)));
}

} // namespace
