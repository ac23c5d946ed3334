// QorCurtainWallTest.cpp - curtain walls, units and window assemblies on
// core's grid assembly: the Standard default grid straight and on an arc,
// cells under a stepped roof line, refusals that change nothing, styled
// infills, the rise test, filing through both formats, copies and undo, and
// damaged records.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <type_traits>
#include <variant>

#include "KyDbCircle.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorCurtainWallAutomation.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorDatabaseData.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDesc.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGaComponentSet.h"
#include "QorGaInterference.h"
#include "QorGeProfile.h"
#include "QorGridAssemblyCells.h"
#include "QorGridAssemblyDisplay.h"
#include "QorLibraryClassChecks.h"
#include "QorSpaces.h"
#include "QorWallEditors.h"

namespace {

class QorCurtainWallTest : public QorEdifexTestDrawing {
protected:
  // The first call makes the style dictionary with its Standard record, and later calls give the
  // same id. Tests can therefore change the style through this id before a wall is made and again
  // afterwards.
  KyDbObjectId standardStyle()
  {
    QorDictCurtainWallLayoutStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    return styles.getStandardRecordId();
  }
  /// A laid-out wall of the Standard style; `arc` bends the same length into a quarter circle.
  KyDbObjectId addWall(bool arc = false, std::unique_ptr<QorWallCutLine> roof = nullptr)
  {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    if (arc) {
      // A quarter circle is radius times pi/2 long, so for 3000 the radius is about 1909.86.
      const double radius = 3000.0 / (std::numbers::pi / 2.0);
      // The centre lies one radius up the Y axis and the angles run from -90 degrees to 0. The arc
      // thus starts at the origin heading along X, like the straight wall, and ends at (radius,
      // radius).
      const KyGeCircArc3d quarter(KyGePoint3d(0, radius, 0), KyGeVector3d::kZAxis,
                                  KyGeVector3d::kXAxis, radius, -std::numbers::pi / 2.0, 0.0);
      EXPECT_EQ(wall->setArcBaseline(quarter, KyGeVector3d::kZAxis), Kymo::eOk);
    } else {
      EXPECT_EQ(wall->setBaseline({0, 0, 0}, {3000, 0, 0}), Kymo::eOk);
    }
    EXPECT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
    EXPECT_EQ(wall->setStyleId(standardStyle()), Kymo::eOk);
    if (roof) {
      EXPECT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
    }
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    // update() is called once the wall is in the drawing, since the elements that fill its cells
    // are themselves objects of the drawing's model space.
    KyDbOpenGuard<QorDbCurtainWallLayout> placed(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(placed->update(), Kymo::eOk);
    return id;
  }
};

// The box is in the wall's own plane: X runs along the baseline from its start and Y runs up. For
// a bent wall X is the distance along the curve, not a world coordinate.
struct CellBox {
  double minX, maxX, minY, maxY;
  /// Columns are 0.k, their panels 0.k.j.
  bool isPanel = false;
};

// Boxes come in the order of the assembly's cells, the columns first and then the panels of one
// column after the other; the expected lists below rely on that order. A wall that can't be opened
// gives an empty list, so a caller has to close its own open for write first.
std::vector<CellBox> cellsOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  std::vector<CellBox> boxes;
  for (int i = 0; wall && i < wall->assemblyImp()->cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = wall->assemblyImp()->cellAt(i))
      boxes.push_back(
          {cell->minX(), cell->maxX(), cell->minY(), cell->maxY(), cell->indexPath().size() == 3});
  return boxes;
}

QorWallCutLineVertex vertexAt(double along, int from, double height)
{
  return {along, from, height, QorWallCutLineVertex::kFromBottom};
}

/// `first` high to 1500 along, then `second`.
std::unique_ptr<QorWallCutLine> steppedRoof(double first = 2500.0, double second = 3000.0)
{
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  // Two vertices at the same 1500 make the step vertical. The last one is given as 0 from the end,
  // not as 3000 from the start, so the line reaches the end of a wall of another length as well.
  for (const QorWallCutLineVertex& v : {vertexAt(0, QorWallCutLineVertex::kFromStart, first),
                                        vertexAt(1500, QorWallCutLineVertex::kFromStart, first),
                                        vertexAt(1500, QorWallCutLineVertex::kFromStart, second),
                                        vertexAt(0, QorWallCutLineVertex::kFromEnd, second)})
    EXPECT_EQ(roof->addVertex(v), Kymo::eOk);
  return roof;
}

// The lists must agree in number and order, with 1e-6 allowed on each side of a box. isPanel is
// left out of the comparison, which is why the expected boxes need not set it.
bool sameBoxes(const std::vector<CellBox>& got, const std::vector<CellBox>& want)
{
  if (got.size() != want.size())
    return false;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (std::fabs(got[i].minX - want[i].minX) > 1e-6 ||
        std::fabs(got[i].maxX - want[i].maxX) > 1e-6 ||
        std::fabs(got[i].minY - want[i].minY) > 1e-6 ||
        std::fabs(got[i].maxY - want[i].maxY) > 1e-6)
      return false;
  return true;
}

// One box a line as "minX..maxX x minY..maxY", used in failure messages, where a plain false from
// sameBoxes would not tell which cell is off.
std::string boxesText(const std::vector<CellBox>& boxes)
{
  std::string text;
  for (const CellBox& b : boxes)
    text += std::to_string(b.minX) + ".." + std::to_string(b.maxX) + " x " +
            std::to_string(b.minY) + ".." + std::to_string(b.maxY) + "\n";
  return text;
}

// Bays of 1500, rows of 1250: two columns, each of two panels, under one
// frame with a mullion and transoms.
TEST_F(QorCurtainWallTest, AStandardWallListsTheCellsAndEdgesOfItsDefaultGrid)
{
  const KyDbObjectId id = addWall();
  // 3000 in bays of 1500 gives two columns and 2500 in rows of 1250 gives two panels in each: the
  // two full-height columns come first, then the four panels, six cells in all.
  const std::vector<CellBox> want = {{0, 1500, 0, 2500},    {1500, 3000, 0, 2500},
                                     {0, 1500, 0, 1250},    {0, 1500, 1250, 2500},
                                     {1500, 3000, 0, 1250}, {1500, 3000, 1250, 2500}};
  const std::vector<CellBox> got = cellsOf(id);
  EXPECT_TRUE(sameBoxes(got, want)) << boxesText(got);
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->assemblyImp()->edgeCount(), 12);
  EXPECT_EQ(wall->length(), 3000.0);
  EXPECT_EQ(wall->height(), 2500.0);
  QorDescInfo list;
  wall->describe(list);
  const std::string text = list.toText();
  // The labels are matched as text with their numbers, so a change in how LIST words or formats a
  // value has to be made here too.
  for (const char* item : {"Baseline : straight", "Roof line : default", "Floor line : default",
                           "Length : 3000", "Base height : 2500"})
    EXPECT_NE(text.find(item), std::string::npos) << item << "\n" << text;
  EXPECT_NE(text.find("Cell 0.1.1"), std::string::npos) << text;
}

// The first bay's chord is 1500, so along the arc it is longer; the last
// bay takes what is left of the 3000.
TEST_F(QorCurtainWallTest, OnAnArcOfTheSameLengthTheColumnsAreMeasuredAlongTheArc)
{
  const KyDbObjectId id = addWall(true);
  const double radius = 3000.0 / (std::numbers::pi / 2.0);
  // A chord of 1500 on radius 1909.86 spans twice asin(750 / 1909.86), about 0.807 radians, which
  // is about 1541.5 along the arc. The second bay is left with about 1458.5.
  const double bay = 2.0 * radius * std::asin(750.0 / radius);
  const std::vector<CellBox> want = {{0, bay, 0, 2500},    {bay, 3000, 0, 2500},
                                     {0, bay, 0, 1250},    {0, bay, 1250, 2500},
                                     {bay, 3000, 0, 1250}, {bay, 3000, 1250, 2500}};
  const std::vector<CellBox> got = cellsOf(id);
  EXPECT_TRUE(sameBoxes(got, want)) << boxesText(got);
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->baselineKind(), QorCurtainWallData::kArc);
  EXPECT_NEAR(wall->baselineRadius(), radius, 1e-9);
  EXPECT_TRUE(wall->endPoint().isEqualTo(KyGePoint3d(radius, radius, 0.0), KyGeTol(1e-6, 1e-6)))
      << wall->endPoint().x << " " << wall->endPoint().y;
  const std::unique_ptr<KyDbCurve> baseline = wall->baseline();
  ASSERT_NE(baseline, nullptr);
  double end = 0.0, along = 0.0;
  ASSERT_EQ(baseline->getEndParam(end), Kymo::eOk);
  // The distance at the end parameter is the curve's length. It shows that the curve handed out is
  // the whole arc and not the circle or the chord.
  ASSERT_EQ(baseline->getDistAtParam(end, along), Kymo::eOk);
  EXPECT_NEAR(along, 3000.0, 1e-6);
}

// The outline runs along the floor, up the end, back along the stepped
// roof line and down the start; the wall is as high as the roof's top.
TEST_F(QorCurtainWallTest, ASteppedRoofLineOutlinesTheWallsCells)
{
  const KyDbObjectId id = addWall(false, steppedRoof());
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  // height() is the roof's highest point here, while baseHeight() keeps the 2500 that was set; the
  // two agree again once the roof line is taken away.
  EXPECT_EQ(wall->height(), 3000.0);
  EXPECT_EQ(wall->baseHeight(), 2500.0);
  const std::unique_ptr<QorGeProfile> outline = wall->curtainWallImp()->styleBoundaryShape(nullptr);
  ASSERT_NE(outline, nullptr);
  // The low half is 1500 by 2500 and the high half 1500 by 3000, so 3,750,000 and 4,500,000 make
  // 8,250,000.
  EXPECT_DOUBLE_EQ(outline->area(), 1500.0 * 2500.0 + 1500.0 * 3000.0);
  KyGePoint2d upperLeft, lowerRight;
  outline->getExtents(upperLeft, lowerRight);
  EXPECT_EQ(upperLeft.y, 3000.0);
  // No panel of the low half rises above the roof there.
  int lowPanels = 0;
  // Columns are left out, as are panels that reach past the step at 1500. The count below guards
  // against a pass in which no panel was looked at.
  for (const CellBox& cell : cellsOf(id))
    if (cell.isPanel && cell.maxX <= 1500.0) {
      ++lowPanels;
      EXPECT_LE(cell.maxY, 2500.0);
    }
  EXPECT_GE(lowPanels, 1);
  wall.close();
  // Back to the default line: the wall is a rectangle of its base height again.
  KyDbOpenGuard<QorDbCurtainWallLayout> opened(id, KyDbOpenMode::eForWrite);
  // A null line stands for the default one, so there is no shape of its own left to cut the grid
  // by.
  ASSERT_EQ(opened->setRoofLine(nullptr), Kymo::eOk);
  EXPECT_FALSE(opened->curtainWallImp()->hasStyleBoundaryShape(nullptr));
  EXPECT_EQ(opened->height(), 2500.0);
}

namespace {

struct SteppedRoofCase {
  const char* name;
  double first, second;
  /// The panels' bands, column by column from the bottom.
  std::vector<CellBox> panels;
};

class QorCurtainWallSteppedRoof : public QorCurtainWallTest,
                                  public ::testing::WithParamInterface<SteppedRoofCase> {};

const SteppedRoofCase kSteppedRoofs[] = {
    {"RisingFrom2500To3000",
     2500.0,
     3000.0,
     {{0, 1500, 0, 1250},
      {0, 1500, 1250, 2500},
      {1500, 3000, 0, 1250},
      {1500, 3000, 1250, 2500},
      {1500, 3000, 2500, 3000}}},
    {"FallingFrom3000To2500",
     3000.0,
     2500.0,
     {{0, 1500, 0, 1250},
      {0, 1500, 1250, 2500},
      {0, 1500, 2500, 3000},
      {1500, 3000, 0, 1250},
      {1500, 3000, 1250, 2500}}},
};

} // namespace

// The second row's line runs along the low part of the roof: the panel
// under it, beside the step's inward corner, is kept, and none lies above.
TEST_P(QorCurtainWallSteppedRoof, KeepsEveryPanelUnderTheRoof)
{
  const SteppedRoofCase& c = GetParam();
  const KyDbObjectId id = addWall(false, steppedRoof(c.first, c.second));
  std::vector<CellBox> panels;
  for (const CellBox& cell : cellsOf(id))
    if (cell.isPanel)
      panels.push_back(cell);
  EXPECT_TRUE(sameBoxes(panels, c.panels)) << boxesText(panels);
}

// The case's name becomes part of the test's name, and GoogleTest takes letters, digits and
// underscores there, so the names in the table are written without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, QorCurtainWallSteppedRoof, ::testing::ValuesIn(kSteppedRoofs),
                         [](const auto& info) { return std::string(info.param.name); });

// A rising roof line: the cells under it take its slope, with a third row
// where it climbs above the second.
TEST_F(QorCurtainWallTest, ASlopedRoofLineGivesTheCellsUnderItItsShape)
{
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  ASSERT_EQ(roof->addVertex(vertexAt(0, QorWallCutLineVertex::kFromStart, 2500)), Kymo::eOk);
  ASSERT_EQ(roof->addVertex(vertexAt(0, QorWallCutLineVertex::kFromEnd, 3000)), Kymo::eOk);
  const KyDbObjectId id = addWall(false, std::move(roof));
  int above = 0;
  // At the middle of the wall the roof is at 2750, so both columns climb above the second row's
  // top at 2500 and each has one panel that starts there. The columns themselves start at 0 and
  // are not counted, which leaves two.
  for (const CellBox& cell : cellsOf(id))
    above += cell.minY >= 2500.0 ? 1 : 0;
  EXPECT_EQ(above, 2) << boxesText(cellsOf(id));
}

struct CurtainRefusal {
  // Each change is handed a wall, a unit, a window assembly and a division and uses the one it is
  // about. A single test can then check that all four are as they were, including those the change
  // should have no business with.
  const char* name;
  std::function<Kymo::ErrorStatus(QorDbCurtainWallLayout&, QorDbCurtainWallUnit&,
                                  QorDbWindowAssembly&, QorGeNestedGridDivisionTwoOffsets&)>
      change;
};

const CurtainRefusal kCurtainRefusals[] = {
    {"BaselineOfLength0",
     [](auto& wall, auto&, auto&, auto&) {
       // Start and end are the same point, so the baseline has no direction to take the wall's X
       // axis from.
       return wall.setBaseline({10, 0, 0}, {10, 0, 0});
     }},
    {"BaselineNotSquareToTheNormal",
     [](auto& wall, auto&, auto&, auto&) {
       // The baseline runs along Z and the normal is Z as well, so no frame can be built with X
       // along the one and square to the other.
       return wall.setBaseline({0, 0, 0}, {0, 0, 10}, KyGeVector3d::kZAxis);
     }},
    {"BaselineEndNaN",
     [](auto& wall, auto&, auto&, auto&) {
       return wall.setBaseline({0, 0, 0}, {kNaN, 0, 0});
     }},
    {"ArcOfRadius0",
     [](auto& wall, auto&, auto&, auto&) {
       return wall.setArcBaseline(KyGeCircArc3d(), KyGeVector3d::kZAxis);
     }},
    {"BaseHeightMinus1", [](auto& wall, auto&, auto&, auto&) { return wall.setBaseHeight(-1); }},
    {"BaseHeightNaN", [](auto& wall, auto&, auto&, auto&) { return wall.setBaseHeight(kNaN); }},
    {"RoofLineOfTheFloorKind",
     [](auto& wall, auto&, auto&, auto&) {
       // The line is a sound object of the wrong kind; a wall tells roof and floor lines apart by
       // the kind they carry, not by the setter they arrive through.
       return wall.setRoofLine(std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor));
     }},
    {"CurveThatIsNone",
     [](auto& wall, auto&, auto&, auto&) { return wall.setCurveBaseline(KyDbObjectId()); }},
    {"UnitLength0", [](auto&, auto& unit, auto&, auto&) { return unit.setLength(0); }},
    {"UnitHeightMinus1", [](auto&, auto& unit, auto&, auto&) { return unit.setHeight(-1); }},
    {"UnitWidthNaN", [](auto&, auto& unit, auto&, auto&) { return unit.setWidth(kNaN); }},
    {"UnitLengthInfinite",
     [](auto&, auto& unit, auto&, auto&) {
       return unit.setULength(std::numeric_limits<double>::infinity());
     }},
    {"WindowWidth0", [](auto&, auto&, auto& window, auto&) { return window.setWidth(0); }},
    {"WindowHeightNaN", [](auto&, auto&, auto& window, auto&) { return window.setHeight(kNaN); }},
    {"WindowHeightBelowItsRise",
     [](auto&, auto&, auto& window, auto&) { return window.setVLength(window.rise() - 1); }},
    {"WindowRiseAboveItsHeight",
     [](auto&, auto&, auto& window, auto&) { return window.setRise(window.height() + 1); }},
    {"WindowRiseNegative", [](auto&, auto&, auto& window, auto&) { return window.setRise(-1); }},
    {"DivisionMode3", [](auto&, auto&, auto&, auto& division) { return division.setMode(3); }},
    {"DivisionModeMinus2",
     [](auto&, auto&, auto&, auto& division) { return division.setMode(-2); }},
    {"DivisionOffsetNaN",
     [](auto&, auto&, auto&, auto& division) { return division.setFirstOffset(kNaN); }},
    {"DivisionSecondOffsetNaN",
     [](auto&, auto&, auto&, auto& division) { return division.setSecondOffset(kNaN); }},
    {"DivisionSecondOffsetNegative",
     [](auto&, auto&, auto&, auto& division) { return division.setSecondOffset(-1); }},
    {"FloorLineAboveTheRoof",
     [](auto& wall, auto&, auto&, auto&) {
       // The wall is 2500 high with its default roof line, so a floor at 2600 would leave nothing
       // between the two.
       auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
       floor->addVertex(
           {0, QorWallCutLineVertex::kFromStart, 2600, QorWallCutLineVertex::kFromBottom});
       return wall.setFloorLine(std::move(floor));
     }},
    {"RoofLineDippingUnderTheFloor",
     [](auto& wall, auto&, auto&, auto&) {
       auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
       for (const QorWallCutLineVertex& v :
            {QorWallCutLineVertex{0, QorWallCutLineVertex::kFromStart, 2500},
             QorWallCutLineVertex{0, QorWallCutLineVertex::kFromMiddle, -300},
             QorWallCutLineVertex{0, QorWallCutLineVertex::kFromEnd, 2500}})
         roof->addVertex(v);
       return wall.setRoofLine(std::move(roof));
     }},
};

class QorCurtainWallRefusal : public QorCurtainWallTest,
                              public ::testing::WithParamInterface<CurtainRefusal> {};

TEST_P(QorCurtainWallRefusal, ChangesNothing)
{
  // The wall is bent, so a refused straight baseline that was half taken would show in its kind
  // and its radius as well as in its ends.
  const KyDbObjectId id = addWall(true);
  const std::vector<CellBox> cells = cellsOf(id);
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(wall);
  const QorCurtainWallData before = wall->data();
  // The frame is compared apart from the data, because a refused baseline could leave the values
  // alone and still have turned or moved the wall.
  KyGeMatrix3d frame;
  wall->getEcs(frame);
  QorDbCurtainWallUnit unit;
  QorDbWindowAssembly window;
  // Without a rise the two cases that set height against rise would have nothing to offend
  // against.
  ASSERT_EQ(window.setRise(300), Kymo::eOk);
  const QorSizedGridData unitBefore = unit.data(), windowBefore = window.data();
  // The division starts in the first-edge mode with the offsets of 100 that it has from the
  // outset; the checks below expect exactly these back.
  QorGeNestedGridDivisionTwoOffsets division;
  ASSERT_EQ(division.setMode(QorTwoOffsetData::kFirst), Kymo::eOk);
  EXPECT_NE(GetParam().change(*wall, unit, window, division), Kymo::eOk);
  EXPECT_EQ(wall->data(), before);
  KyGeMatrix3d after;
  wall->getEcs(after);
  EXPECT_EQ(after, frame);
  EXPECT_EQ(unit.data(), unitBefore);
  EXPECT_EQ(window.data(), windowBefore);
  EXPECT_EQ(division.mode(), QorTwoOffsetData::kFirst);
  EXPECT_EQ(division.firstOffset(), 100.0);
  EXPECT_EQ(division.secondOffset(), 100.0);
  // Closing is where a changed wall is laid out again, so the cells are compared after the close
  // and not before it.
  wall.close();
  // Closed again, the refused wall keeps its cells.
  EXPECT_TRUE(sameBoxes(cellsOf(id), cells));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorCurtainWallRefusal, ::testing::ValuesIn(kCurtainRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCurtainWallTest, TheDivisionKindsPlaceTheirEdgesFromTheirOffsets)
{
  struct Case {
    int mode;
    std::vector<double> want;
  };
  QorGeNestedGridDivisionTwoOffsets two;
  ASSERT_EQ(two.setFirstOffset(200), Kymo::eOk);
  ASSERT_EQ(two.setSecondOffset(300), Kymo::eOk);
  // On a length of 1000 the first offset counts from the start and the second back from the end:
  // 200 stays 200 and 300 becomes 700. Mode -1 gives neither edge, 0 the first, 1 the second and 2
  // both.
  for (const Case& c : {Case{-1, {}}, Case{0, {200}}, Case{1, {700}}, Case{2, {200, 700}}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(two.setMode(c.mode), Kymo::eOk);
    std::vector<double> got;
    ASSERT_EQ(two.computeEdgePositions(0, 1000, got, 0, nullptr), Kymo::eOk);
    EXPECT_EQ(got, c.want);
  }
  // Offsets that cross give one edge.
  ASSERT_EQ(two.setFirstOffset(800), Kymo::eOk);
  std::vector<double> crossed;
  two.computeEdgePositions(0, 1000, crossed, 0, nullptr);
  EXPECT_EQ(crossed, std::vector<double>{800});
  QorGeNestedGridDivisionSingleOffset single;
  ASSERT_EQ(single.setOffset(250), Kymo::eOk);
  std::vector<double> one;
  // The first argument is where the cell starts: 100 and the offset of 250 make 350. An offset
  // taken from 0 would give 250.
  single.computeEdgePositions(100, 1000, one, 0, nullptr);
  EXPECT_EQ(one, std::vector<double>{350});
  QorGeNestedGridDivisionFixed fixed;
  std::vector<double> none;
  // A division without edges of its own is a success with an empty list, not an error.
  EXPECT_EQ(fixed.computeEdgePositions(0, 1000, none, 0, nullptr), Kymo::eOk);
  EXPECT_TRUE(none.empty());
  for (KyRxClass* cls :
       {QorGeNestedGridDivisionTwoOffsets::desc(), QorGeNestedGridDivisionSingleOffset::desc(),
        QorGeNestedGridDivisionFixed::desc()})
    EXPECT_TRUE(cls->isDerivedFrom(QorGeNestedGridDivision::desc())) << cls->name();
}

/// The Standard wall style's panel infill, opened for write through the style.
template <class Use> void withPanel(KyDbObjectId style, Use use)
{
  KyDbOpenGuard<QorDbGridAssemblyStyle> opened(style, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(opened);
  auto* panel = QorGeNestedGridInfillStyled::cast(opened->componentSet()->infillAt(0));
  ASSERT_NE(panel, nullptr);
  use(*panel);
}

TEST_F(QorCurtainWallTest, AUnitStyledInfillPlacesOneUnitPerCellSizedToIt)
{
  QorDictCurtainWallUnitStyle units(&mDb);
  ASSERT_TRUE(units.isValid());
  const KyDbObjectId unitStyle = units.getStandardRecordId();
  withPanel(standardStyle(), [&](QorGeNestedGridInfillStyled& panel) {
    // An infill without a style is a simple panel; once it names a style it stops being one and
    // its cells are filled with elements.
    EXPECT_TRUE(panel.isPanel());
    ASSERT_EQ(panel.setStyleId(unitStyle), Kymo::eOk);
    EXPECT_FALSE(panel.isPanel());
  });
  const KyDbObjectId id = addWall();
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  int units_ = 0;
  for (int i = 0; i < wall->assemblyImp()->cellCount(); ++i) {
    const QorGridAssemblyCell* cell = wall->assemblyImp()->cellAt(i);
    // Columns are divided further and hold nothing themselves, so of the six cells the four panels
    // are left, as the count at the end expects.
    if (cell->infillObjectId().isNull())
      continue;
    KyDbOpenGuard<QorDbCurtainWallUnit> unit(cell->infillObjectId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(unit) << i;
    ++units_;
    EXPECT_EQ(unit->styleId(), unitStyle);
    EXPECT_DOUBLE_EQ(unit->width(), cell->maxX() - cell->minX());
    EXPECT_DOUBLE_EQ(unit->height(), cell->maxY() - cell->minY());
    // The wall starts at the origin along X and stands upright, so a cell's minY is the unit's Z
    // in the drawing.
    EXPECT_TRUE(unit->location().isEqualTo(KyGePoint3d(cell->minX(), 0.0, cell->minY())));
    EXPECT_GT(unit->assemblyImp()->cellCount(), 0);
  }
  EXPECT_EQ(units_, 4);
}

/// The units of the drawing's model space that are not erased.
int unitsIn(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  int count = 0;
  // Opening as a unit fails for objects of other classes and for erased ones, so the open itself
  // is the filter. The guard is a temporary and closes each object before the next step.
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    count += KyDbOpenGuard<QorDbCurtainWallUnit>(it.objectId(), KyDbOpenMode::eForRead) ? 1 : 0;
  return count;
}

// Cells that go take their units along; cells that stay keep theirs, refitted.
TEST_F(QorCurtainWallTest, UnitsOfCellsThatGoAreErasedAndTheRestRefitted)
{
  QorDictCurtainWallUnitStyle units(&mDb);
  ASSERT_TRUE(units.isValid());
  withPanel(standardStyle(), [&](QorGeNestedGridInfillStyled& panel) {
    ASSERT_EQ(panel.setStyleId(units.getStandardRecordId()), Kymo::eOk);
  });
  const KyDbObjectId id = addWall();
  EXPECT_EQ(unitsIn(mDb), 4);
  KyDbObjectId kept;
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    // The cells at 0 and 1 are the two columns, so 2 is the first panel, at the lower start
    // corner, which is still there after the wall shrinks.
    kept = wall->assemblyImp()->cellAt(2)->infillObjectId();
    // The smaller wall has one column and rows of 1250 and 750, so two of the four units go. There
    // is no call to update(): the layout happens when the guard closes the wall at the end of the
    // block.
    ASSERT_EQ(wall->setBaseline({0, 0, 0}, {1500, 0, 0}), Kymo::eOk);
    ASSERT_EQ(wall->setBaseHeight(2000), Kymo::eOk);
  }
  EXPECT_EQ(unitsIn(mDb), 2);
  KyDbOpenGuard<QorDbCurtainWallUnit> unit(kept, KyDbOpenMode::eForRead);
  ASSERT_TRUE(unit);
  // The kept unit has the size of the lower row's cell. Its id is the old one, so it was refitted
  // and not made anew.
  EXPECT_EQ(unit->height(), 1250.0);
  EXPECT_EQ(unit->width(), 1500.0);
}

// A copy, as COPY makes it, moved away: the original's units stay in its
// cells where they were, and the copy fills its own cells.
TEST_F(QorCurtainWallTest, ACopiedWallMovedAwayLeavesTheOriginalsUnitsInPlace)
{
  QorDictCurtainWallUnitStyle units(&mDb);
  ASSERT_TRUE(units.isValid());
  withPanel(standardStyle(), [&](QorGeNestedGridInfillStyled& panel) {
    ASSERT_EQ(panel.setStyleId(units.getStandardRecordId()), Kymo::eOk);
  });
  const KyDbObjectId id = addWall();
  // Keyed by unit and holding its place, so one comparison of the maps covers both that the same
  // units are there and that none has moved.
  const auto unitsOf = [](KyDbObjectId wallId) {
    std::map<KyDbObjectId, KyGePoint3d> found;
    KyDbOpenGuard<QorDbGridAssembly> wall(wallId, KyDbOpenMode::eForRead);
    for (int i = 0; i < wall->assemblyImp()->cellCount(); ++i)
      if (const KyDbObjectId unit = wall->assemblyImp()->cellAt(i)->infillObjectId();
          !unit.isNull())
        found[unit] = KyDbOpenGuard<QorDbCurtainWallUnit>(unit, KyDbOpenMode::eForRead)->location();
    return found;
  };
  const std::map<KyDbObjectId, KyGePoint3d> before = unitsOf(id);
  ASSERT_EQ(before.size(), 4u);
  KyDbIdMapping mapping;
  ASSERT_EQ(mDb.deepCloneObjects({id}, mDb.modelSpaceId(), mapping), Kymo::eOk);
  // The mapping is the way from the original's id to the copy's; a null answer would mean the wall
  // was not cloned.
  const KyDbObjectId copyId = mapping.translated(id);
  ASSERT_FALSE(copyId.isNull());
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> copy(copyId, KyDbOpenMode::eForWrite);
    // The copy is laid out as its guard closes, which fills its cells with units at the new place.
    ASSERT_EQ(copy->transformBy(KyGeMatrix3d::translation({0, 5000, 0})), Kymo::eOk);
  }
  EXPECT_EQ(unitsOf(id), before);
  const std::map<KyDbObjectId, KyGePoint3d> copied = unitsOf(copyId);
  ASSERT_EQ(copied.size(), 4u);
  for (const auto& [unit, at] : copied) {
    // A unit shared between the walls would be pulled to and fro by whichever was laid out last,
    // so the two sets of ids must not overlap.
    EXPECT_FALSE(before.contains(unit));
    EXPECT_NEAR(at.y, 5000.0, 1e-6);
  }
}

// Only a wall whose cells hold elements has them to refit: one of simple
// panels keeps its layout when moved.
TEST_F(QorCurtainWallTest, AMovedWallOfPanelsKeepsItsLayout)
{
  const KyDbObjectId id = addWall();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(wall->transformBy(KyGeMatrix3d::translation({0, 5000, 0})), Kymo::eOk);
  // Cells are held in the wall's own frame and moving changes just the frame, so with no elements
  // to place there is nothing to lay out again.
  EXPECT_FALSE(wall->assemblyImp()->needsUpdate());
}

TEST_F(QorCurtainWallTest, ANullStyleMakesAPanelOfItsThickness)
{
  withPanel(standardStyle(), [](QorGeNestedGridInfillStyled& panel) {
    EXPECT_EQ(panel.setPanelThickness(0), Kymo::eInvalidInput);
    EXPECT_EQ(panel.setPanelThickness(kNaN), Kymo::eInvalidInput);
    // The thickness lies half on each side of the offset: 10 + 40 / 2 gives the front at 30 and 10
    // - 40 / 2 the back at -10, a difference of 40.
    ASSERT_EQ(panel.setPanelThickness(40), Kymo::eOk);
    ASSERT_EQ(panel.setOffset(10), Kymo::eOk);
  });
  const KyDbObjectId id = addWall();
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  for (int i = 0; i < wall->assemblyImp()->cellCount(); ++i)
    EXPECT_TRUE(wall->assemblyImp()->cellAt(i)->infillObjectId().isNull()) << i;
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(standardStyle(), KyDbOpenMode::eForRead);
  const auto* panel = QorGeNestedGridInfillStyled::cast(style->componentSet()->infillAt(0));
  EXPECT_TRUE(panel->isPanel());
  EXPECT_EQ(panel->frontOffset() - panel->backOffset(), 40.0);
  EXPECT_EQ(panel->frontOffset(), 30.0);
}

TEST_F(QorCurtainWallTest, TheRiseTestAnswersForShapesWithAndWithoutRise)
{
  QorDictWindowAssemblyStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbOpenGuard<QorDbWindowAssemblyStyle> style(styles.getStandardRecordId(),
                                                KyDbOpenMode::eForWrite);
  ASSERT_TRUE(style);
  struct Case {
    int code;
    bool rise;
  };
  // The shape is set on the style and asked back through shape(), so both the code's storing and
  // the rise answer are covered.
  for (const Case& c :
       {Case{QorOpeningShape::kRectangle, false}, Case{QorOpeningShape::kRound, false},
        Case{QorOpeningShape::kArch, true}, Case{QorOpeningShape::kGothicArch, true},
        Case{QorOpeningShape::kTrapezoid, true}, Case{QorOpeningShape::kOctagon, false}}) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(style->setShapeCode(c.code), Kymo::eOk);
    EXPECT_EQ(style->shape().hasRise(), c.rise);
  }
  // The custom shape needs its profile first; out of range codes are refused.
  EXPECT_EQ(style->setShapeCode(QorOpeningShape::kCustom), Kymo::eInvalidInput);
  EXPECT_EQ(style->setShapeCode(14), Kymo::eInvalidInput);
  EXPECT_EQ(style->setShapeCode(-1), Kymo::eInvalidInput);
  // The loop ended with the octagon, so finding it again shows that none of the three refused
  // codes was stored.
  EXPECT_EQ(style->shapeCode(), QorOpeningShape::kOctagon);
  // The rise of 1300 is more than the height of 1200. The width of 900 would be fine alone, but
  // the three are taken together or not at all, hence the width of 0 below.
  EXPECT_EQ(style->setPrescribedSizes(900, 1200, 1300), Kymo::eInvalidInput);
  EXPECT_EQ(style->setPrescribedSizes(900, kNaN, 0), Kymo::eInvalidInput);
  EXPECT_EQ(style->prescribedWidth(), 0.0);
}

/// A drawing with one of each: an arc wall with roof and floor lines whose
/// style's panels hold units, a window assembly with a rise, a curve wall, an
/// edge-profile editor and a window-assembly style with its shape and sizes.
struct Filed {
  // The ids belong to the drawing they were made in. For another drawing fieldsOf goes through
  // their handles. editor may be null, once it has been erased, and is then skipped.
  KyDbObjectId wall, unit, window, curveWall, editor, windowStyle, wallStyle, unitStyle;
};

class QorCurtainWallFilingTest : public QorCurtainWallTest {
protected:
  Filed addAll()
  {
    Filed ids;
    QorDictCurtainWallUnitStyle units(&mDb);
    EXPECT_TRUE(units.isValid());
    // The units' style is given to the panel before addWall, so that the wall's first layout
    // already makes units; otherwise ids.unit below would be null.
    withPanel(standardStyle(), [&](QorGeNestedGridInfillStyled& panel) {
      EXPECT_EQ(panel.setStyleId(units.getStandardRecordId()), Kymo::eOk);
      EXPECT_EQ(panel.setPanelThickness(32), Kymo::eOk);
    });
    ids.wallStyle = standardStyle();
    ids.unitStyle = units.getStandardRecordId();
    addDivisionKinds(ids.wallStyle);
    {
      KyDbOpenGuard<QorDbCurtainWallUnitStyle> unitStyle(ids.unitStyle, KyDbOpenMode::eForWrite);
      EXPECT_EQ(unitStyle->setDefaultLength(1150), Kymo::eOk);
      EXPECT_EQ(unitStyle->setDefaultHeight(1950), Kymo::eOk);
    }
    // One vertex is enough for a line: its height holds from end to end. It is given from the
    // middle and below the bottom, so that a middle reference and a negative height are filed too.
    auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
    EXPECT_EQ(floor->addVertex({300, QorWallCutLineVertex::kFromMiddle, -100,
                                QorWallCutLineVertex::kFromBottom}),
              Kymo::eOk);
    ids.wall = addWall(true, steppedRoof());
    {
      KyDbOpenGuard<QorDbCurtainWallLayout> wall(ids.wall, KyDbOpenMode::eForWrite);
      EXPECT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
    }
    KyDbOpenGuard<QorDbGridAssembly> wall(ids.wall, KyDbOpenMode::eForRead);
    // The columns come first and hold nothing, so a unit is looked for from cell 2 on. It is read
    // after the floor line was set and the wall closed, when the layout is final.
    ids.unit = wall->assemblyImp()->cellAt(2)->infillObjectId();
    // Closed here so that the objects added next, and the callers, find the wall free to open for
    // write.
    wall.close();
    auto window = std::make_unique<QorDbWindowAssembly>();
    EXPECT_EQ(window->setWidth(1800), Kymo::eOk);
    EXPECT_EQ(window->setHeight(1400), Kymo::eOk);
    EXPECT_EQ(window->setRise(350), Kymo::eOk);
    EXPECT_EQ(qorAppendToModelSpace(std::move(window), ids.window, &mDb), Kymo::eOk);
    KyDbObjectId line;
    EXPECT_EQ(qorAppendToModelSpace(
                  std::make_unique<KyDbLine>(KyGePoint3d(0, 5000, 0), KyGePoint3d(4000, 5000, 0)),
                  line, &mDb),
              Kymo::eOk);
    auto curveWall = std::make_unique<QorDbCurtainWallLayout>();
    // This wall gets no style: its length of 4000 comes from the line it refers to, and the line
    // has to be in the drawing first to have an id.
    EXPECT_EQ(curveWall->setCurveBaseline(line), Kymo::eOk);
    EXPECT_EQ(qorAppendToModelSpace(std::move(curveWall), ids.curveWall, &mDb), Kymo::eOk);
    auto editor = std::make_unique<QorDbGridAssemblyEdgeProfileEditor>();
    // The value has its top bit set, so it would come back negative or cut short if a format or a
    // field took it for a signed 32-bit number.
    EXPECT_EQ(editor->setEdge(0x80000003u), Kymo::eOk);
    EXPECT_EQ(editor->setReportedId(standardStyle()), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    EXPECT_EQ(named->setAt("EDGE_EDIT", std::move(editor), ids.editor), Kymo::eOk);
    named.close();
    QorDictWindowAssemblyStyle windows(&mDb);
    EXPECT_TRUE(windows.isValid());
    ids.windowStyle = windows.getStandardRecordId();
    KyDbOpenGuard<QorDbWindowAssemblyStyle> style(ids.windowStyle, KyDbOpenMode::eForWrite);
    EXPECT_EQ(style->setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
    EXPECT_EQ(style->setDesignRules(0x15), Kymo::eOk);
    // Width 1200, height 1500 and rise 300 are taken since the rise is below the height.
    EXPECT_EQ(style->setPrescribedSizes(1200, 1500, 300), Kymo::eOk);
    EXPECT_EQ(style->setDefaultLength(1250), Kymo::eOk);
    return ids;
  }
  /// One division of each of the library's kinds, with offsets of their own,
  /// in the style's component set (no grid uses them).
  static void addDivisionKinds(KyDbObjectId styleId)
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForWrite);
    QorGaComponentSet* set = style->componentSet();
    auto two = std::make_unique<QorGeNestedGridDivisionTwoOffsets>();
    EXPECT_EQ(two->setFirstOffset(120), Kymo::eOk);
    EXPECT_EQ(two->setSecondOffset(350), Kymo::eOk);
    EXPECT_EQ(two->setMode(QorTwoOffsetData::kSecond), Kymo::eOk);
    auto single = std::make_unique<QorGeNestedGridDivisionSingleOffset>();
    EXPECT_EQ(single->setOffset(420), Kymo::eOk);
    // The order two offsets, single, fixed is relied on by the undo test, which finds the single
    // one as the last but one.
    EXPECT_EQ(set->addDivision(std::move(two)), Kymo::eOk);
    EXPECT_EQ(set->addDivision(std::move(single)), Kymo::eOk);
    EXPECT_EQ(set->addDivision(std::make_unique<QorGeNestedGridDivisionFixed>()), Kymo::eOk);
  }
};

/// Every group the object files, ids as handles and reals to nine digits:
/// what a reader of the record sees of it, field by field.
std::string recordOf(KyDbDatabase& db, KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return "no record\n";
  // The filer is in memory but of the file kind, so the object writes what it would write to a
  // file and not the shorter or longer form of a copy.
  KyDbDxfMemoryFiler filer(KyDb::kFileFiler, &db);
  if (object->dxfOutFields(&filer) != Kymo::eOk)
    return "unfiled record\n";
  std::string text = std::string(object->isA()->name()) + "\n";
  for (const KyDbDxfItem& item : filer.items()) {
    text += std::to_string(item.code) + ": ";
    // The type of the value decides how it is written out. Ids and handles become handle text,
    // because an id is worth something in one drawing only while a handle is the same in the file
    // read back.
    std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          char real[64]; // room for three reals of nine digits with their exponents
          if constexpr (std::is_same_v<V, double>) {
            // Nine significant digits are enough to see a wrong value and few enough to pass over
            // the last-bit difference that text in between may cause.
            std::snprintf(real, sizeof real, "%.9g", value);
            text += real;
          } else if constexpr (std::is_same_v<V, KyGePoint3d>) {
            std::snprintf(real, sizeof real, "%.9g,%.9g,%.9g", value.x, value.y, value.z);
            text += real;
          } else if constexpr (std::is_same_v<V, std::int64_t>) {
            text += std::to_string(value);
          } else if constexpr (std::is_same_v<V, std::string>) {
            text += value;
          } else if constexpr (std::is_same_v<V, KyDbObjectId>) {
            text += value.handle().text();
          } else if constexpr (std::is_same_v<V, KyDbHandle>) {
            text += value.text();
          } else if constexpr (std::is_same_v<V, std::vector<std::uint8_t>>) {
            // Binary blocks are compared by size alone; their contents do not enter the text.
            text += std::to_string(value.size()) + " bytes";
          }
        },
        item.value);
    text += "\n";
  }
  return text;
}

/// Every value of the objects, ids by handle, in one comparable text.
std::string fieldsOf(KyDbDatabase& db, const Filed& written)
{
  // The ids given are from the drawing written; their handles find the same objects in the drawing
  // read. A handle that is not there leaves found null, and the open that follows fails with a "no
  // ..." text.
  const auto idAt = [&](KyDbObjectId id) {
    KyDbObjectId found;
    db.getKyDbObjectId(found, id.handle());
    return found;
  };
  std::string text;
  const auto add = [&](const std::string& label, double value) {
    text += label + "=" + std::to_string(value) + "\n";
  };
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(idAt(written.wall), KyDbOpenMode::eForRead);
    if (!wall)
      return "no wall";
    const QorCurtainWallData& d = wall->data();
    add("kind", d.baselineKind);
    add("length", d.length);
    add("radius", d.radius);
    add("height", d.baseHeight);
    // -1 stands for a default line, which keeps it apart from a line that is there but has no
    // vertices.
    add("roof", d.roofLine ? d.roofLine->vertexCount() : -1);
    add("floor", d.floorLine ? d.floorLine->vertexCount() : -1);
    for (int i = 0; d.roofLine && i < d.roofLine->vertexCount(); ++i)
      add("roof vertex", d.roofLine->vertexAt(i)->horizontalOffset +
                             10 * d.roofLine->vertexAt(i)->horizontalReference +
                             d.roofLine->vertexAt(i)->verticalOffset);
    add("floor vertex", d.floorLine ? d.floorLine->vertexAt(0)->verticalOffset : 0);
    add("end x", wall->endPoint().x);
    add("end y", wall->endPoint().y);
    // The counts of cells and edges are results of the layout, so a wall that read back well but
    // was laid out differently is noticed too.
    add("cells", wall->assemblyImp()->cellCount());
    add("edges", wall->assemblyImp()->edgeCount());
    text += "style " + wall->styleId().handle().text() + "\n";
  }
  {
    KyDbOpenGuard<QorDbCurtainWallUnit> unit(idAt(written.unit), KyDbOpenMode::eForRead);
    if (!unit)
      return text + "no unit";
    add("unit width", unit->width());
    add("unit height", unit->height());
    add("unit x", unit->location().x);
    add("unit y", unit->location().y);
  }
  {
    KyDbOpenGuard<QorDbWindowAssembly> window(idAt(written.window), KyDbOpenMode::eForRead);
    if (!window)
      return text + "no window";
    add("window width", window->width());
    add("window height", window->height());
    add("window rise", window->rise());
  }
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(idAt(written.curveWall), KyDbOpenMode::eForRead);
    if (!wall)
      return text + "no curve wall";
    add("curve kind", wall->baselineKind());
    add("curve length", wall->length());
    text += "curve " + wall->baselineCurveId().handle().text() + "\n";
  }
  // The editor is the one object that may be gone on purpose, so a null id is passed over here and
  // in the loop at the end.
  if (!written.editor.isNull()) {
    KyDbOpenGuard<QorDbGridAssemblyEdgeProfileEditor> editor(idAt(written.editor),
                                                             KyDbOpenMode::eForRead);
    if (!editor)
      return text + "no editor";
    add("edge", editor->edge());
    text += "reported " + editor->reportedId().handle().text() + "\n";
  }
  {
    KyDbOpenGuard<QorDbWindowAssemblyStyle> style(idAt(written.windowStyle),
                                                  KyDbOpenMode::eForRead);
    if (!style)
      return text + "no window style";
    add("shape", style->shapeCode());
    add("rules", style->designRules());
    // The three sizes go into one number: 1200 + 1500 * 10 + 300 * 100 makes 46200.
    add("prescribed",
        style->prescribedWidth() + style->prescribedHeight() * 10 + style->prescribedRise() * 100);
    add("default length", style->defaultLength());
  }
  // The named values above make a difference easy to read; the records added here catch the fields
  // that have no line of their own.
  for (KyDbObjectId id :
       {written.wall, written.unit, written.window, written.curveWall, written.editor,
        written.windowStyle, written.wallStyle, written.unitStyle})
    if (!id.isNull())
      text += recordOf(db, idAt(id));
  return text;
}

TEST_F(QorCurtainWallFilingTest, EveryClassIsTheSameFieldByFieldAfterBothFormats)
{
  Filed ids = addAll();
  // The native format has to come first, as the editor is erased for DXF and would not be filed
  // afterwards.
  for (const char* name : {"QorCurtainWall.qdf", "QorCurtainWall.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    // An edit in place must end before the drawing goes out as DXF.
    if (dxf) {
      KyDbOpenGuard<KyDbObject> editor(ids.editor, KyDbOpenMode::eForWrite);
      ASSERT_EQ(editor->erase(), Kymo::eOk);
      // The id is cleared with the object, or fieldsOf would report that there is no editor.
      ids.editor = KyDbObjectId();
    }
    // Taken anew for each format and after the erasing, so that it describes the drawing as it
    // goes out.
    const std::string written = fieldsOf(mDb, ids);
    // The failure texts of fieldsOf hold "no ", so this catches an object that can't be opened
    // before two equally short texts compare as the same. Labels added there must not contain
    // these characters.
    ASSERT_EQ(written.find("no "), std::string::npos) << written;
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk) << mDb.lastFileMessage();
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // The ids are those of the drawing written; fieldsOf turns them into the read drawing's own by
    // handle.
    EXPECT_EQ(fieldsOf(read, ids), written);
  }
}

/// A clone of the object of the class: the same values and style.
template <class T> void expectSameCopy(KyDbObjectId id)
{
  SCOPED_TRACE(T::desc()->name());
  KyDbOpenGuard<T> source(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(source);
  // clone() gives a bare pointer to an object in no drawing, so the unique_ptr has to own it.
  std::unique_ptr<T> copy(T::cast(source->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->data(), source->data());
  // Elements have a style to compare, styles a component set; the branch is chosen at compile
  // time, because the call of the other kind would not compile.
  if constexpr (std::is_base_of_v<QorDbGridAssembly, T>)
    EXPECT_EQ(copy->styleId(), source->styleId());
  else
    EXPECT_EQ(copy->componentSet()->divisionCount(), source->componentSet()->divisionCount());
}

TEST_F(QorCurtainWallFilingTest, ACopyIsTheSameAndUndoBringsTheWallBack)
{
  const Filed ids = addAll();
  const std::string written = fieldsOf(mDb, ids);
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(ids.wall, KyDbOpenMode::eForRead);
    std::unique_ptr<QorDbCurtainWallLayout> copy(QorDbCurtainWallLayout::cast(wall->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->data(), wall->data());
    EXPECT_EQ(copy->styleId(), wall->styleId());
  }
  expectSameCopy<QorDbCurtainWallUnit>(ids.unit);
  expectSameCopy<QorDbWindowAssembly>(ids.window);
  expectSameCopy<QorDbCurtainWallLayout>(ids.curveWall);
  expectSameCopy<QorDbWindowAssemblyStyle>(ids.windowStyle);
  expectSameCopy<QorDbCurtainWallUnitStyle>(ids.unitStyle);
  expectSameCopy<QorDbCurtainWallLayoutStyle>(ids.wallStyle);
  KyDbUndoController* undo = mDb.undoController();
  // All the changes up to endGroup count as one step, so the single undo() below must bring back
  // six objects of different classes together.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(ids.wall, KyDbOpenMode::eForWrite);
    // The roof line goes first, so the new length and height are judged against the floor line
    // alone.
    ASSERT_EQ(wall->setRoofLine(nullptr), Kymo::eOk);
    ASSERT_EQ(wall->setBaseline({0, 0, 0}, {6000, 0, 0}), Kymo::eOk);
    ASSERT_EQ(wall->setBaseHeight(4000), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbWindowAssembly> window(ids.window, KyDbOpenMode::eForWrite);
    ASSERT_EQ(window->setRise(0), Kymo::eOk);
  }
  // Each class's own values alone, so a record undo misses shows by itself.
  const std::string wallChanged = fieldsOf(mDb, ids);
  {
    KyDbOpenGuard<QorDbCurtainWallUnit> unit(ids.unit, KyDbOpenMode::eForWrite);
    ASSERT_EQ(unit->setWidth(700), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbWindowAssemblyStyle> style(ids.windowStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setShapeCode(QorOpeningShape::kRound), Kymo::eOk);
    ASSERT_EQ(style->setPrescribedSizes(0, 0, 0), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbCurtainWallUnitStyle> style(ids.unitStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDefaultHeight(2222), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(ids.wallStyle, KyDbOpenMode::eForWrite);
    const QorGaComponentSet* set = style->componentSet();
    // addDivisionKinds put the single offset division before the fixed one at the end, so it is
    // the last but one.
    auto* single =
        QorGeNestedGridDivisionSingleOffset::cast(set->divisionAt(set->divisionCount() - 2));
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(single->setOffset(99), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbGridAssemblyEdgeProfileEditor> editor(ids.editor, KyDbOpenMode::eForWrite);
    ASSERT_EQ(editor->setEdge(7), Kymo::eOk);
  }
  // The earlier changes are already in wallChanged, so a difference here can come just from the
  // unit, the styles, the division or the editor.
  EXPECT_NE(fieldsOf(mDb, ids), wallChanged);
  undo->endGroup();
  EXPECT_NE(fieldsOf(mDb, ids), written);
  // The group has to be ended before it can be undone. The text compared afterwards includes the
  // filed records, so a value that one class forgot to record for undo shows.
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(fieldsOf(mDb, ids), written);
}

TEST_F(QorCurtainWallFilingTest, TheEdgeProfileEditorOpensOnlyAsItsClass)
{
  const Filed ids = addAll();
  QorDbGridAssemblyEdgeProfileEditor* editor = nullptr;
  EXPECT_EQ(QorDbGridAssemblyEdgeProfileEditor::open(editor, ids.wall, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(
      QorDbGridAssemblyEdgeProfileEditor::open(editor, ids.windowStyle, KyDbOpenMode::eForRead),
      Kymo::eNotThatKindOfClass);
  // None of the refused opens may leave a pointer behind, as a caller would take it for an object
  // that is open.
  EXPECT_EQ(editor, nullptr);
  ASSERT_EQ(QorDbGridAssemblyEdgeProfileEditor::open(editor, ids.editor, KyDbOpenMode::eForRead),
            Kymo::eOk);
  EXPECT_EQ(editor->edge(), 0x80000003u);
  EXPECT_EQ(editor->reportedId(), standardStyle());
  editor->close();
  // Another in-place editor's record is not this one.
  KyDbObjectId cutLineEditor;
  {
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    // The other editor sits in the same dictionary, so its place can't tell the two apart and the
    // class has to.
    ASSERT_EQ(named->setAt("CUT_EDIT", std::make_unique<QorDbCutLineEditor>(), cutLineEditor),
              Kymo::eOk);
  }
  EXPECT_EQ(QorDbGridAssemblyEdgeProfileEditor::open(editor, cutLineEditor, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(editor, nullptr);
  QorDbWindowAssembly* window = nullptr;
  // A unit and a window assembly share the grid assembly as base and much of their data; a check
  // against the base class would let the unit through.
  EXPECT_EQ(qorOpenWindowAssembly(window, ids.unit, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  KyDbOpenGuard<KyDbEntity> unit(ids.unit, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbEntity> assembly(ids.window, KyDbOpenMode::eForRead);
  EXPECT_EQ(QorDbWindowAssembly::cast(unit.get()), nullptr);
  EXPECT_EQ(QorDbWindowAssembly::cast(assembly.get()), assembly.get());
}

/// The style an infill of either kind with a style fills its cells by.
KyDbObjectId styleOfInfill(const QorGeNestedGridInfillDef* infill)
{
  if (const auto* styled = QorGeNestedGridInfillStyled::cast(infill))
    return styled->styleId();
  if (const auto* byStyle = QorGaStyleInfillDef::cast(infill))
    return byStyle->styleId();
  return KyDbObjectId();
}

struct StyledInfillCase {
  const char* name;
  // The style is passed in when the case is run, because its id does not exist until the test has
  // a drawing.
  std::function<std::unique_ptr<QorGeNestedGridInfillDef>(KyDbObjectId style)> make;
};

const StyledInfillCase kStyledInfillCases[] = {
    {"styled infill",
     [](KyDbObjectId style) -> std::unique_ptr<QorGeNestedGridInfillDef> {
       auto infill = std::make_unique<QorGeNestedGridInfillStyled>();
       EXPECT_EQ(infill->setStyleId(style), Kymo::eOk);
       EXPECT_EQ(infill->setPanelThickness(38), Kymo::eOk);
       return infill;
     }},
    {"style infill",
     [](KyDbObjectId style) -> std::unique_ptr<QorGeNestedGridInfillDef> {
       auto infill = std::make_unique<QorGaStyleInfillDef>();
       EXPECT_EQ(infill->setStyleId(style), Kymo::eOk);
       return infill;
     }},
};

// An infill whose style is set reads back from the native format as from
// DXF: alone through the copy filer, as copies, undo and deep clones file
// it, and in a wall style of a drawing saved and opened again.
TEST_F(QorCurtainWallFilingTest, AnInfillWithAStyleReadsBackNatively)
{
  QorDictCurtainWallUnitStyle units(&mDb);
  ASSERT_TRUE(units.isValid());
  const KyDbObjectId unitStyle = units.getStandardRecordId();
  for (const StyledInfillCase& c : kStyledInfillCases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorGeNestedGridInfillDef> source = c.make(unitStyle);
    KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(source->qdfOutFields(&out), Kymo::eOk);
    // The bytes are moved out of the writing filer and kept in a local, which has to live as long
    // as the filer that reads from them.
    const std::vector<std::uint8_t> bytes = out.takeBuffer();
    KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, bytes);
    // The class is asked of the source, so the same lines serve both kinds of infill.
    const std::unique_ptr<QorGeNestedGridInfillDef> read(
        QorGeNestedGridInfillDef::cast(source->isA()->create()));
    ASSERT_EQ(read->qdfInFields(&in), Kymo::eOk) << in.errorMessage();
    // A field read too short would leave bytes here, and in a drawing the next object would then
    // start at the wrong place.
    EXPECT_EQ(in.bytesRemaining(), 0u);
    EXPECT_EQ(styleOfInfill(read.get()), unitStyle);
    EXPECT_EQ(qorCopyDxfOf(*read, &mDb), qorCopyDxfOf(*source, &mDb));

    KyDbOpenGuard<QorDbGridAssemblyStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    // Of the drawing's material, which an infill without one is given on opening.
    std::unique_ptr<QorGeNestedGridInfillDef> added = c.make(unitStyle);
    added->setDatabaseDefaults(&mDb);
    ASSERT_EQ(style->componentSet()->addInfill(std::move(added)), Kymo::eOk);
    // addInfill puts the new one at the end. On the second case the first case's infill is still
    // there, so the index is taken from the count and not fixed.
    const int index = style->componentSet()->infillCount() - 1;
    // The wanted text and the style's handle are taken while the style is open; it is closed
    // before the drawing is saved.
    const std::string wanted = qorCopyDxfOf(*style->componentSet()->infillAt(index), &mDb);
    const KyDbHandle styleHandle = style->objectId().handle();
    style.close();
    const std::string file = path("QorCurtainWallStyledInfill.qdf");
    ASSERT_EQ(mDb.saveAs(file), Kymo::eOk) << mDb.lastFileMessage();
    KyDbDatabase reopened(false);
    ASSERT_EQ(reopened.readQdfFile(file), Kymo::eOk) << reopened.lastFileMessage();
    KyDbObjectId reopenedStyle, reopenedUnits;
    ASSERT_EQ(reopened.getKyDbObjectId(reopenedStyle, styleHandle), Kymo::eOk);
    ASSERT_EQ(reopened.getKyDbObjectId(reopenedUnits, unitStyle.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbGridAssemblyStyle> readStyle(reopenedStyle, KyDbOpenMode::eForRead);
    ASSERT_TRUE(readStyle);
    const QorGeNestedGridInfillDef* readInfill = readStyle->componentSet()->infillAt(index);
    ASSERT_NE(readInfill, nullptr);
    EXPECT_EQ(readInfill->isA(), source->isA());
    // The infill must name the unit style of the drawing it was read into, so it is compared with
    // the id that the handle gives there, not with unitStyle.
    EXPECT_EQ(styleOfInfill(readInfill), reopenedUnits);
    EXPECT_EQ(qorCopyDxfOf(*readInfill, &reopened), wanted);
  }
}

TEST_F(QorCurtainWallFilingTest, DamagedRecordsAreRefusedAndTheObjectKept)
{
  const Filed ids = addAll();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(ids.wall, KyDbOpenMode::eForRead);
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(wall->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Nothing at all, half of the record and all but its last byte. The wall they are read into is a
  // fresh one, so the wall in the drawing is not at stake.
  for (std::size_t length : {std::size_t(0), bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    QorDbCurtainWallLayout damaged;
    EXPECT_NE(damaged.qdfInFields(&cut), Kymo::eOk);
  }
  // A length that is no number, planted in the DXF copy of the wall.
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(wall->dxfOutFields(&dxf), Kymo::eOk);
  std::vector<KyDbDxfItem> items = dxf.items();
  bool planted = false;
  // The search starts at 1 because it looks back one group. It takes the first real under code 40
  // that follows a 90 with the value 1, so the place is found by its surroundings and not by a
  // fixed number.
  for (std::size_t i = 1; i < items.size() && !planted; ++i)
    if (items[i].code == 40 && items[i - 1].code == 90 && items[i - 1].asInt() == 1) {
      items[i].value = kNaN;
      planted = true;
    }
  // Without this, a change in the order of the groups would leave the copy intact and the refusal
  // below would be asked of good data.
  ASSERT_TRUE(planted);
  KyDbObjectId otherId;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<QorDbCurtainWallLayout>(), otherId, &mDb),
            Kymo::eOk);
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> refused(otherId, KyDbOpenMode::eForWrite);
    const QorCurtainWallData before = refused->data();
    KyDbDxfMemoryFiler bad(KyDb::kCopyFiler, &mDb, items);
    EXPECT_NE(refused->dxfInFields(&bad), Kymo::eOk);
    EXPECT_NE(bad.errorMessage().find("damaged curtain wall"), std::string::npos)
        << bad.errorMessage();
    // The planted value lies in the middle of the record, so good groups were read before it. The
    // wall has to be read whole before it takes on anything.
    EXPECT_EQ(refused->data(), before);
    // The same groups undamaged read.
    KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, dxf.items());
    // The same wall then takes the undamaged groups, which shows that the refusal was for the
    // planted value and that the wall is still fit for use.
    EXPECT_EQ(refused->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
    EXPECT_EQ(refused->data(), wall->data());
  }
  // The whole drawing read over a damaged file stays as it was.
  const std::string file = path("QorCurtainWallDamaged.qdf");
  // The read below replaces the drawing if it succeeds, so nothing of it may be left open.
  wall.close();
  const std::string written = fieldsOf(mDb, ids);
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  // Two thirds leave the beginning of the file in order, so the reader gets well into it before it
  // meets the end.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) * 2 / 3);
  EXPECT_NE(mDb.readQdfFile(file), Kymo::eOk);
  EXPECT_EQ(fieldsOf(mDb, ids), written);
}

// The wall reads its length from the curve it refers to, and a change of the
// curve lays the wall out again at its next close.
TEST_F(QorCurtainWallTest, AWallOnACurveFollowsTheCurve)
{
  KyDbObjectId line;
  ASSERT_EQ(
      qorAppendToModelSpace(
          std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(3000, 0, 0)), line, &mDb),
      Kymo::eOk);
  auto made = std::make_unique<QorDbCurtainWallLayout>();
  ASSERT_EQ(made->setCurveBaseline(line), Kymo::eOk);
  ASSERT_EQ(made->setStyleId(standardStyle()), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->update(), Kymo::eOk);
    EXPECT_EQ(wall->baselineKind(), QorCurtainWallData::kCurve);
    // There is no 2D form for a wall on a curve; callers have to be ready for null with this kind.
    EXPECT_EQ(wall->baseline2d(), nullptr);
    EXPECT_FALSE(wall->assemblyImp()->needsUpdate());
  }
  // As for the straight wall of 3000: two columns and four panels.
  EXPECT_EQ(cellsOf(id).size(), 6u);
  {
    KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForWrite);
    // Just the line is opened and changed here. The wall is told of it when the line's guard
    // closes at the end of the block.
    ASSERT_EQ(opened->setEndPoint(KyGePoint3d(6000, 0, 0)), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(wall->length(), 6000.0);
  EXPECT_TRUE(wall->endPoint().isEqualTo(KyGePoint3d(6000, 0, 0)));
  EXPECT_FALSE(wall->assemblyImp()->needsUpdate()) << "laid out when the curve changed";
  ASSERT_EQ(wall->update(), Kymo::eOk);
  wall.close();
  // 6000 gives four columns of two panels each, four and eight cells.
  EXPECT_EQ(cellsOf(id).size(), 12u);
}

struct CurveBaselineCase {
  const char* name;
  std::function<std::unique_ptr<KyDbEntity>()> curve;
  KyGePoint3d start;
  // A zero vector means that the start and the direction are not checked for this curve, just its
  // length and its plane.
  KyGeVector3d x;
  KyGeVector3d normal;
  double length;
};

const CurveBaselineCase kCurveBaselines[] = {
    // Ends where it starts: X along the first side.
    {"ClosedPolyline",
     [] {
       auto outline = std::make_unique<KyDbPolyline>();
       // The sides are 3000, 2000, 3000 and 2000, which gives the 10000 below. Start and end
       // coincide once it is closed, so a direction taken from start to end would have no length.
       for (const KyGePoint2d& at : {KyGePoint2d(1000, 500), KyGePoint2d(4000, 500),
                                     KyGePoint2d(4000, 2500), KyGePoint2d(1000, 2500)})
         outline->addVertexAt(outline->numVerts(), at);
       outline->setClosed(true);
       return outline;
     },
     {1000, 500, 0},
     {1, 0, 0},
     {0, 0, 1},
     10000},
    // Along its tangent at the start, not towards its end.
    {"QuarterArc",
     [] {
       // Counterclockwise from (1000, 0) the arc sets off along Y, while the chord to its end at
       // (0, 1000) points up and to the left.
       return std::make_unique<KyDbArc>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1000.0, 0.0,
                                        std::numbers::pi / 2);
     },
     {1000, 0, 0},
     {0, 1, 0},
     {0, 0, 1},
     500 * std::numbers::pi},
    // A full circle standing upright: the wall stands on its plane.
    {"UprightCircle",
     [] {
       return std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d(0, -1, 0), 1000.0);
     },
     {},
     {},
     {0, -1, 0},
     2000 * std::numbers::pi},
};

class QorCurtainWallOnACurve : public QorCurtainWallTest,
                               public ::testing::WithParamInterface<CurveBaselineCase> {};

TEST_P(QorCurtainWallOnACurve, StartsAtItsStartAlongItsFirstTangentOnItsPlane)
{
  const CurveBaselineCase& c = GetParam();
  KyDbObjectId curve;
  ASSERT_EQ(qorAppendToModelSpace(c.curve(), curve, &mDb), Kymo::eOk);
  QorDbCurtainWallLayout wall;
  ASSERT_EQ(wall.setCurveBaseline(curve), Kymo::eOk);
  EXPECT_EQ(wall.baselineKind(), QorCurtainWallData::kCurve);
  EXPECT_NEAR(wall.length(), c.length, 1e-6);
  // Parallel takes the opposite direction as well, so a curve may give the wall its normal or the
  // reverse of it. The X axis must be square to it either way.
  EXPECT_TRUE(wall.normal().isParallelTo(c.normal)) << wall.normal().x << "," << wall.normal().y;
  EXPECT_TRUE(wall.xAxis().isPerpendicularTo(c.normal));
  if (c.x.isZeroLength())
    return;
  EXPECT_TRUE(wall.startPoint().isEqualTo(c.start));
  EXPECT_TRUE(wall.xAxis().isEqualTo(c.x)) << wall.xAxis().x << "," << wall.xAxis().y;
}
INSTANTIATE_TEST_SUITE_P(Curves, QorCurtainWallOnACurve, ::testing::ValuesIn(kCurveBaselines),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame and panels of a wall on a polyline go round its corner: placed
// along the polyline as far as the cells are measured on it.
TEST_F(QorCurtainWallTest, AWallOnAPolylineIsPlacedRoundItsCorners)
{
  auto outline = std::make_unique<KyDbPolyline>();
  for (const KyGePoint2d& at :
       {KyGePoint2d(1000, 500), KyGePoint2d(4000, 500), KyGePoint2d(4000, 2500)})
    outline->addVertexAt(outline->numVerts(), at);
  KyDbObjectId curve;
  ASSERT_EQ(qorAppendToModelSpace(std::move(outline), curve, &mDb), Kymo::eOk);
  QorDbCurtainWallLayout wall;
  ASSERT_EQ(wall.setCurveBaseline(curve), Kymo::eOk);
  const QorGridAssemblyPlacement placement = qorGridAssemblyPlacement(wall);
  EXPECT_FALSE(placement.isStraight());
  KyGeMatrix3d frame;
  wall.getEcs(frame);
  // The first side is 3000 long: 1000 along is on it at (2000, 500), 4000 is 1000 up the second
  // side at (4000, 1500), and 5000 is the end.
  for (const auto& [along, world] : {std::pair{1000.0, KyGePoint3d(2000, 500, 0)},
                                     {4000.0, KyGePoint3d(4000, 1500, 0)},
                                     {5000.0, KyGePoint3d(4000, 2500, 0)}}) {
    SCOPED_TRACE(along);
    // placement.at answers in the wall's own frame, so the point is taken through the frame before
    // it is compared with one of the drawing.
    EXPECT_TRUE(placement.at(along, 0, 0).transformBy(frame).isEqualTo(world));
  }
  // Between 2000 and 4000 the corner at 3000 is given as a stop of its own, so a piece that spans
  // it is bent there and does not cut across.
  EXPECT_EQ(placement.stops(2000, 4000), (std::vector<double>{2000, 3000, 4000}));
}

// However many sides the polyline has, the wall turns on each corner.
TEST_F(QorCurtainWallTest, AWallOnAPolylineOfManySidesKeepsEveryCorner)
{
  auto outline = std::make_unique<KyDbPolyline>();
  // A staircase of 23 sides a metre long, first along x.
  for (int i = 0; i <= 23; ++i)
    outline->addVertexAt(outline->numVerts(),
                         KyGePoint2d(1000.0 * ((i + 1) / 2), 1000.0 * (i / 2)));
  KyDbObjectId curve;
  ASSERT_EQ(qorAppendToModelSpace(std::move(outline), curve, &mDb), Kymo::eOk);
  QorDbCurtainWallLayout wall;
  ASSERT_EQ(wall.setCurveBaseline(curve), Kymo::eOk);
  const QorGridAssemblyPlacement placement = qorGridAssemblyPlacement(wall);
  KyGeMatrix3d frame;
  wall.getEcs(frame);
  // Corner n lies 1000 * n along. The two ends, 0 and 23, are no corners and are left out.
  for (int corner = 1; corner < 23; ++corner) {
    SCOPED_TRACE(corner);
    const KyGePoint3d at = placement.at(1000.0 * corner, 0, 0).transformBy(frame);
    EXPECT_NEAR(at.distanceTo({1000.0 * ((corner + 1) / 2), 1000.0 * (corner / 2), 0}), 0.0, 1e-6);
  }
}

// A side of the polyline that bulges is followed along its arc, not its
// chord, whichever side comes first.
TEST_F(QorCurtainWallTest, AWallOnAPolylineFollowsTheArcOfABulgedSide)
{
  struct Side {
    const char* name;
    double firstBulge, secondBulge;
    KyGePoint2d centre; // of the bulged side's arc
  };
  // (0, 0) to (2000, 0) to (2000, 2000); a bulge of 1 is a half circle to the left.
  for (const Side& side : {Side{"StraightThenArc", 0.0, 1.0, {2000, 1000}},
                           Side{"ArcThenStraight", 1.0, 0.0, {1000, 0}}}) {
    SCOPED_TRACE(side.name);
    auto outline = std::make_unique<KyDbPolyline>();
    outline->addVertexAt(0, KyGePoint2d(0, 0), side.firstBulge);
    outline->addVertexAt(1, KyGePoint2d(2000, 0), side.secondBulge);
    outline->addVertexAt(2, KyGePoint2d(2000, 2000));
    KyDbObjectId curve;
    ASSERT_EQ(qorAppendToModelSpace(std::move(outline), curve, &mDb), Kymo::eOk);
    QorDbCurtainWallLayout wall;
    ASSERT_EQ(wall.setCurveBaseline(curve), Kymo::eOk);
    // Half a circle over a chord of 2000 has a radius of 1000 and is about 3141.6 long, so with
    // the straight side the wall is about 5141.6.
    const double arcLength = 1000 * std::numbers::pi;
    ASSERT_NEAR(wall.length(), 2000 + arcLength, 1e-6);
    const QorGridAssemblyPlacement placement = qorGridAssemblyPlacement(wall);
    KyGeMatrix3d frame;
    wall.getEcs(frame);
    // Where the arc comes second, it starts after the 2000 of the straight side.
    const double arcFrom = side.firstBulge != 0.0 ? 0.0 : 2000.0;
    for (const double share : {0.25, 0.5, 0.75}) {
      SCOPED_TRACE(share);
      const KyGePoint3d at = placement.at(arcFrom + arcLength * share, 0, 0).transformBy(frame);
      // Within the sag of the pieces the arc is drawn in.
      EXPECT_NEAR((KyGePoint2d(at.x, at.y) - side.centre).length(), 1000.0, 5.0);
    }
  }
}

TEST_F(QorCurtainWallTest, ACurveWithoutLengthIsRefusedAndTheWallKept)
{
  KyDbObjectId point;
  ASSERT_EQ(
      qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(5, 5, 0), KyGePoint3d(5, 5, 0)),
                            point, &mDb),
      Kymo::eOk);
  QorDbCurtainWallLayout wall;
  ASSERT_EQ(wall.setBaseline({0, 0, 0}, {3000, 0, 0}), Kymo::eOk);
  // The line starts and ends at (5, 5), so it has neither a length nor a direction. The straight
  // baseline set before has to survive the refusal, kind and end alike.
  EXPECT_EQ(wall.setCurveBaseline(point), Kymo::eInvalidInput);
  EXPECT_EQ(wall.baselineKind(), QorCurtainWallData::kStraight);
  EXPECT_TRUE(wall.endPoint().isEqualTo(KyGePoint3d(3000, 0, 0)));
}

TEST_F(QorCurtainWallTest, SettingsAreReadAndWrittenByNameAndDispidAndGivenToTheirKindOnly)
{
  CComPtr<CComObject<QorGridElementSettings>> windowPtr =
      CComObject<QorGridElementSettings>::create(qorWindowAssemblyAutomationClass());
  // The reference is for short calls; the CComPtr above holds the object and must outlive it.
  QorGridElementSettings& window = *windowPtr;
  // The name is given in small letters here and as "Height" below, so names are found whatever
  // their case.
  EXPECT_EQ(window.putProperty("width", CComVariant(1600.0)), S_OK);
  EXPECT_EQ(window.putProperty(kQorGridElementRise, CComVariant(250.0)), S_OK);
  EXPECT_EQ(window.putProperty("Height", CComVariant(0.0)), E_INVALIDARG);
  EXPECT_EQ(window.putProperty(kQorGridElementRise, CComVariant(-1.0)), E_INVALIDARG);
  CComVariant height;
  ASSERT_EQ(window.getProperty(kQorGridElementHeight, &height), S_OK);
  // The refused 0 left the height the settings start with.
  EXPECT_EQ(height.dblVal, 2000.0);
  CComPtr<CComObject<QorGridElementSettings>> wallPtr =
      CComObject<QorGridElementSettings>::create(qorCurtainWallLayoutAutomationClass());
  QorGridElementSettings& wallSettings = *wallPtr;
  CComVariant none;
  // The names known depend on the class the settings were made for, and a curtain wall has no
  // rise.
  EXPECT_EQ(wallSettings.getProperty("Rise", &none), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(wallSettings.putProperty(kQorGridElementHeight, CComVariant(3200.0)), S_OK);

  QorDbWindowAssembly assembly;
  ASSERT_EQ(window.applyTo(assembly), Kymo::eOk);
  EXPECT_EQ(assembly.width(), 1600.0);
  EXPECT_EQ(assembly.height(), 2000.0);
  EXPECT_EQ(assembly.rise(), 250.0);
  QorDbCurtainWallUnit unit;
  EXPECT_EQ(window.applyTo(unit), Kymo::eNotThatKindOfClass);
  // 1000 is the width a new unit has, so the refused settings did not hand over their 1600.
  EXPECT_EQ(unit.width(), 1000.0);

  const KyDbObjectId id = addWall();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(wallSettings.applyTo(*wall), Kymo::eOk);
  EXPECT_EQ(wall->baseHeight(), 3200.0);
  CComPtr<CComObject<QorGridElementSettings>> readPtr =
      CComObject<QorGridElementSettings>::create(qorCurtainWallLayoutAutomationClass());
  QorGridElementSettings& read = *readPtr;
  read.takeFrom(*wall);
  CComVariant style;
  ASSERT_EQ(read.getProperty("StyleName", &style), S_OK);
  std::string name;
  kyUtf8FromUtf16(kyBstrView(style.bstrVal), name);
  EXPECT_EQ(name, "Standard");
  // A style the drawing lacks is refused and the wall keeps its own.
  std::u16string missing = u"Glass";
  // The settings hold a name and no drawing to look it up in, so any name is taken here; it is
  // applyTo that finds the style lacking.
  ASSERT_EQ(read.putProperty("StyleName", CComVariant(std::u16string_view(missing))), S_OK);
  EXPECT_NE(read.applyTo(*wall), Kymo::eOk);
  EXPECT_EQ(wall->styleId(), standardStyle());
}

// Lent an element, the settings show its values and hand each new one on;
// what the element refuses is put back to what it holds.
TEST_F(QorCurtainWallTest, LentSettingsCarryTheMitresAndPutBackWhatTheElementRefuses)
{
  // The unit is declared before the settings and so is destroyed after them, which the loan of its
  // bare address needs.
  QorDbCurtainWallUnit unit;
  unit.assemblyImp()->setStartMiterAngle(true, 0.25);
  CComPtr<CComObject<QorGridElementSettings>> settings =
      CComObject<QorGridElementSettings>::create(qorCurtainWallUnitAutomationClass());
  ASSERT_EQ(settings->attachObject(&unit), S_OK);
  EXPECT_EQ(settings->realProperty(kQorGridElementStartMiter), 0.25);
  // The unit keeps a flag beside the angle to say whether there is a mitre; the settings have the
  // number alone and use 0 for none.
  EXPECT_EQ(settings->realProperty(kQorGridElementEndMiter), 0.0) << "no mitre reads as 0";
  EXPECT_EQ(settings->putProperty(kQorGridElementEndMiter, CComVariant(-0.5)), S_OK);
  double angle = 0.0;
  ASSERT_TRUE(unit.assemblyImp()->endMiterAngle(angle));
  EXPECT_EQ(angle, -0.5);
  // Writing 0 clears the flag again, so the unit must answer false and not a mitre of angle 0.
  EXPECT_EQ(settings->putProperty(kQorGridElementStartMiter, CComVariant(0.0)), S_OK);
  EXPECT_FALSE(unit.assemblyImp()->startMiterAngle(angle)) << "0 is no mitre";
  EXPECT_EQ(settings->putProperty(kQorGridElementHeight, CComVariant(1800.0)), S_OK);
  EXPECT_EQ(unit.height(), 1800.0);
  std::u16string missing = u"Nowhere";
  // The call itself succeeds. The unit is in no drawing and can't be given the style, so the name
  // falls back to what the unit has, which is none.
  EXPECT_EQ(
      settings->putProperty(kQorGridElementStyleName, CComVariant(std::u16string_view(missing))),
      S_OK);
  EXPECT_EQ(settings->textProperty(kQorGridElementStyleName), "")
      << "a style the element can't have is put back";
  // A value that is no number is refused by the settings themselves, before the unit is asked.
  EXPECT_EQ(settings->putProperty(kQorGridElementEndMiter, CComVariant(kNaN)), E_INVALIDARG);
  QorDbWindowAssembly window;
  EXPECT_EQ(settings->attachObject(&window), E_INVALIDARG) << "not an element of its kind";
  EXPECT_EQ(settings->detachObject(), S_OK);
  EXPECT_EQ(settings->putProperty(kQorGridElementHeight, CComVariant(1500.0)), S_OK);
  EXPECT_EQ(unit.height(), 1800.0) << "taken back, the unit hears no more";
}

// A window assembly's settings keep its head one height above its sill,
// whichever of the three is written.
TEST_F(QorCurtainWallTest, WindowAssemblySettingsKeepTheHeadOneHeightAboveTheSill)
{
  const struct {
    const char* name;
    DISPID written;
    double value;
    double sill, head;
  } cases[] = {
      {"new settings", 0, 0.0, 0.0, 2000.0},
      {"a new sill moves the head", kQorWindowAssemblySillHeight, 900.0, 900.0, 2900.0},
      {"a new head moves the sill", kQorWindowAssemblyHeadHeight, 3000.0, 1000.0, 3000.0},
      {"a new height moves the head", kQorGridElementHeight, 1500.0, 0.0, 1500.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<CComObject<QorGridElementSettings>> settings =
        CComObject<QorGridElementSettings>::create(qorWindowAssemblyAutomationClass());
    // 0 marks the case in which nothing is written. New settings are made for each case, so no
    // value carries over.
    if (c.written != 0)
      ASSERT_EQ(settings->putProperty(c.written, CComVariant(c.value)), S_OK);
    EXPECT_EQ(settings->realProperty(kQorWindowAssemblySillHeight), c.sill);
    EXPECT_EQ(settings->realProperty(kQorWindowAssemblyHeadHeight), c.head);
  }
  CComPtr<CComObject<QorGridElementSettings>> named =
      CComObject<QorGridElementSettings>::create(qorWindowAssemblyAutomationClass());
  for (const char* name : {"SillHeight", "HeadHeight", "StartMiter", "EndMiter",
                           "PositionAlongWall", "AutomaticOffset", "VerticalAlignment"}) {
    CComVariant value;
    EXPECT_EQ(named->getProperty(name, &value), S_OK) << name;
  }
  EXPECT_EQ(named->realProperty(kQorWindowAssemblyVerticalAlignment), 1.0) << "held by its sill";
}

// What no assembly could be placed by is refused and the value kept.
TEST_F(QorCurtainWallTest, WindowAssemblySettingsRefuseWhatNoPlacingTakes)
{
  const struct {
    const char* name;
    DISPID id;
    CComVariant value;
    // What the settings start with: the refused value must leave it there, read back under the
    // same id.
    double kept;
  } cases[] = {
      {"sill not a number", kQorWindowAssemblySillHeight, CComVariant(kNaN), 0.0},
      {"head endless", kQorWindowAssemblyHeadHeight,
       CComVariant(std::numeric_limits<double>::infinity()), 2000.0},
      {"offset not a number", kQorWindowAssemblyAutomaticOffset, CComVariant(kNaN), 0.0},
      {"vertical alignment 2", kQorWindowAssemblyVerticalAlignment, CComVariant(std::int32_t(2)),
       1.0},
      {"vertical alignment -1", kQorWindowAssemblyVerticalAlignment, CComVariant(std::int32_t(-1)),
       1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<CComObject<QorGridElementSettings>> settings =
        CComObject<QorGridElementSettings>::create(qorWindowAssemblyAutomationClass());
    EXPECT_EQ(settings->putProperty(c.id, c.value), E_INVALIDARG);
    EXPECT_EQ(settings->realProperty(c.id), c.kept);
  }
}

// The mitres of a window assembly's settings go to the assembly and back.
TEST_F(QorCurtainWallTest, WindowAssemblySettingsCarryTheMitres)
{
  CComPtr<CComObject<QorGridElementSettings>> settings =
      CComObject<QorGridElementSettings>::create(qorWindowAssemblyAutomationClass());
  ASSERT_EQ(settings->putProperty(kQorGridElementStartMiter, CComVariant(0.3)), S_OK);
  QorDbWindowAssembly assembly;
  ASSERT_EQ(settings->applyTo(assembly), Kymo::eOk);
  double angle = 0.0;
  ASSERT_TRUE(assembly.assemblyImp()->startMiterAngle(angle));
  EXPECT_EQ(angle, 0.3);
  EXPECT_FALSE(assembly.assemblyImp()->endMiterAngle(angle)) << "0 is no mitre";
  // The end mitre is set on the assembly itself and not through settings, so reading it back into
  // new settings tests the other direction alone.
  assembly.assemblyImp()->setEndMiterAngle(true, -0.2);
  CComPtr<CComObject<QorGridElementSettings>> read =
      CComObject<QorGridElementSettings>::create(qorWindowAssemblyAutomationClass());
  read->takeFrom(assembly);
  EXPECT_EQ(read->realProperty(kQorGridElementStartMiter), 0.3);
  EXPECT_EQ(read->realProperty(kQorGridElementEndMiter), -0.2);
}

// Each command's settings keep their own offsets and segment kind; what no
// curtain wall being drawn could take is refused and the value kept.
TEST_F(QorCurtainWallTest, TheCreationValuesAreEachSettingsOwnAndRefuseWhatNoWallTakes)
{
  CComPtr<CComObject<QorCurtainWallLayoutSettings>> first =
      CComObject<QorCurtainWallLayoutSettings>::create();
  CComPtr<CComObject<QorCurtainWallLayoutSettings>> second =
      CComObject<QorCurtainWallLayoutSettings>::create();
  // An offset may be negative, unlike the height of a window: a floor line may lie below the
  // wall's bottom.
  EXPECT_EQ(first->setCreationValue(kQorCurtainWallRoofLineOffset, 300.0), S_OK);
  EXPECT_EQ(first->setCreationValue(kQorCurtainWallFloorLineOffset, -50.0), S_OK);
  EXPECT_EQ(first->setCreationValue(kQorCurtainWallSegmentKind, 1.0), S_OK);
  // The second object still has 0, so the values are held by each object and not by the class.
  EXPECT_EQ(second->creationValue(kQorCurtainWallRoofLineOffset), 0.0);
  const std::pair<DISPID, double> refused[] = {
      {kQorCurtainWallSegmentKind, 2.0},
      {kQorCurtainWallRoofLineOffset, kNaN},
      {kQorCurtainWallFloorLineOffset, std::numeric_limits<double>::infinity()},
      {kQorGridElementHeight, 100.0},
  };
  for (const auto& [id, value] : refused)
    EXPECT_EQ(first->setCreationValue(id, value), E_INVALIDARG) << id;
  EXPECT_EQ(first->creationValue(kQorCurtainWallSegmentKind), 1.0);
  EXPECT_EQ(first->creationValue(kQorCurtainWallRoofLineOffset), 300.0);
  EXPECT_EQ(first->creationValue(kQorCurtainWallFloorLineOffset), -50.0);
  // The way back from the interface to the settings has to give the very same object, and null for
  // settings of another class, as the last check shows.
  EXPECT_EQ(qorCurtainWallSettingsOf(first->GetUnknown()), first.p);
  CComPtr<CComObject<QorGridElementSettings>> window =
      CComObject<QorGridElementSettings>::create(qorWindowAssemblyAutomationClass());
  EXPECT_EQ(qorCurtainWallSettingsOf(window->GetUnknown()), nullptr);
}

/// `source` written through the copy filer of that format and read into `target`.
void copyThroughMemory(KyDbDatabase& db, const KyDbObject& source, KyDbObject& target, bool dxf)
{
  if (dxf) {
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
    EXPECT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    // Both branches write and read with one filer, which has to be put back to its start in
    // between.
    filer.rewind();
    EXPECT_EQ(target.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  } else {
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &db);
    EXPECT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    EXPECT_EQ(target.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  }
}

/// A copy of the element read into a fresh one of its class in the drawing.
template <class T> void expectSameThroughMemory(KyDbDatabase& db, KyDbObjectId id, bool dxf)
{
  KyDbOpenGuard<T> source(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(source);
  KyDbObjectId copyId;
  // The target is added to the drawing before it is read into, so the fields are taken by an
  // element that is already in place, and its own first values must all be overwritten.
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<T>(), copyId, &db), Kymo::eOk);
  KyDbOpenGuard<T> copy(copyId, KyDbOpenMode::eForWrite);
  copyThroughMemory(db, *source.get(), *copy.get(), dxf);
  EXPECT_EQ(copy->data(), source->data());
}

template <class T> std::unique_ptr<T> throughMemory(KyDbDatabase& db, const T& source, bool dxf)
{
  // The copy is of the source's actual class and stands in no drawing; the caller owns it.
  std::unique_ptr<T> copy(T::cast(source.isA()->create()));
  copyThroughMemory(db, source, *copy, dxf);
  return copy;
}

// What undo, copies and the bag filer carry, in both formats: sizes, shapes,
// the division kinds' offsets and the styled infill's style and thickness.
TEST_F(QorCurtainWallTest, TheMemoryFilersCarryEveryValueInBothFormats)
{
  QorDictWindowAssemblyStyle windows(&mDb);
  QorDictCurtainWallUnitStyle units(&mDb);
  ASSERT_TRUE(windows.isValid() && units.isValid());
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "native");
    auto window = std::make_unique<QorDbWindowAssembly>();
    ASSERT_EQ(window->setWidth(1700), Kymo::eOk);
    ASSERT_EQ(window->setRise(400), Kymo::eOk);
    auto unit = std::make_unique<QorDbCurtainWallUnit>();
    ASSERT_EQ(unit->setLength(1250), Kymo::eOk);
    KyDbObjectId windowId, unitId;
    ASSERT_EQ(qorAppendToModelSpace(std::move(window), windowId, &mDb), Kymo::eOk);
    ASSERT_EQ(qorAppendToModelSpace(std::move(unit), unitId, &mDb), Kymo::eOk);
    expectSameThroughMemory<QorDbWindowAssembly>(mDb, windowId, dxf);
    expectSameThroughMemory<QorDbCurtainWallUnit>(mDb, unitId, dxf);
    KyDbOpenGuard<QorDbWindowAssemblyStyle> style(windows.getStandardRecordId(),
                                                  KyDbOpenMode::eForWrite);
    // The custom shape is refused without a profile, so the profile's id goes in first. The unit
    // style is used just as an object with an id.
    ASSERT_EQ(style->setProfileId(units.getStandardRecordId()), Kymo::eOk);
    ASSERT_EQ(style->setShapeCode(QorOpeningShape::kCustom), Kymo::eOk);
    // The custom shape keeps its profile.
    EXPECT_EQ(style->setProfileId(KyDbObjectId()), Kymo::eInvalidInput);
    ASSERT_EQ(style->setDefaultHeight(1800), Kymo::eOk);
    auto* panel = QorGeNestedGridInfillStyled::cast(style->componentSet()->infillAt(0));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->setStyleId(units.getStandardRecordId()), Kymo::eOk);
    ASSERT_EQ(panel->setPanelThickness(44), Kymo::eOk);
    auto two = std::make_unique<QorGeNestedGridDivisionTwoOffsets>();
    ASSERT_EQ(two->setSecondOffset(350), Kymo::eOk);
    ASSERT_EQ(two->setMode(QorTwoOffsetData::kSecond), Kymo::eOk);
    auto single = std::make_unique<QorGeNestedGridDivisionSingleOffset>();
    ASSERT_EQ(single->setOffset(420), Kymo::eOk);
    ASSERT_EQ(style->componentSet()->addDivision(std::move(two)), Kymo::eOk);
    ASSERT_EQ(style->componentSet()->addDivision(std::move(single)), Kymo::eOk);
    ASSERT_EQ(style->componentSet()->addDivision(std::make_unique<QorGeNestedGridDivisionFixed>()),
              Kymo::eOk);
    const std::unique_ptr<QorDbWindowAssemblyStyle> copy = throughMemory(mDb, *style.get(), dxf);
    EXPECT_EQ(copy->data(), style->data());
    const QorGaComponentSet* set = copy->componentSet();
    ASSERT_NE(set, nullptr);
    const auto* copiedPanel = QorGeNestedGridInfillStyled::cast(set->infillAt(0));
    ASSERT_NE(copiedPanel, nullptr);
    EXPECT_EQ(copiedPanel->styleId(), units.getStandardRecordId());
    EXPECT_EQ(copiedPanel->panelThickness(), 44.0);
    // The three divisions were added last, so counting back from the end gives two offsets, single
    // and fixed, whatever the Standard style brings along before them.
    const int last = set->divisionCount() - 1;
    const auto* copiedTwo = QorGeNestedGridDivisionTwoOffsets::cast(set->divisionAt(last - 2));
    ASSERT_NE(copiedTwo, nullptr);
    EXPECT_EQ(copiedTwo->secondOffset(), 350.0);
    EXPECT_EQ(copiedTwo->mode(), QorTwoOffsetData::kSecond);
    const auto* copiedSingle = QorGeNestedGridDivisionSingleOffset::cast(set->divisionAt(last - 1));
    ASSERT_NE(copiedSingle, nullptr);
    EXPECT_EQ(copiedSingle->offset(), 420.0);
    EXPECT_NE(QorGeNestedGridDivisionFixed::cast(set->divisionAt(last)), nullptr);
    // Back for the next format.
    ASSERT_EQ(style->setShapeCode(QorOpeningShape::kRectangle), Kymo::eOk);
    ASSERT_EQ(style->setProfileId(KyDbObjectId()), Kymo::eOk);
    for (int i = 0; i < 3; ++i)
      style->componentSet()->removeDivisionAt(set->divisionCount() - 1);
  }
}

// Each style's sample is an element of its kind in the style's default size,
// which LIST shows.
TEST_F(QorCurtainWallTest, EachStyleGivesASampleOfItsKind)
{
  struct Case {
    const char* name;
    std::unique_ptr<QorDict> styles;
    KyRxClass* element;
    // The wall names its height "Base height" and the others do not, so the text looked for
    // differs with the kind.
    const char* listed;
  };
  Case cases[] = {
      {"wall", std::make_unique<QorDictCurtainWallLayoutStyle>(&mDb),
       QorDbCurtainWallLayout::desc(), "Base height : 2500"},
      {"unit", std::make_unique<QorDictCurtainWallUnitStyle>(&mDb), QorDbCurtainWallUnit::desc(),
       "Height : 2500"},
      {"window", std::make_unique<QorDictWindowAssemblyStyle>(&mDb), QorDbWindowAssembly::desc(),
       "Length : 1000"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.styles->isValid());
    const KyDbObjectId style = c.styles->getStandardRecordId();
    std::unique_ptr<QorDbGridAssembly> sample = qorNewGridElementOfStyle(style);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->isA(), c.element);
    EXPECT_EQ(sample->styleId(), style);
    // The sample is in no drawing of its own, yet it must be able to list itself with the sizes it
    // took from its style.
    QorDescInfo list;
    sample->describe(list);
    EXPECT_NE(list.toText().find(c.listed), std::string::npos) << list.toText();
    QorDescInfo styleList;
    KyDbOpenGuard<QorDbGridAssemblyStyle> opened(style, KyDbOpenMode::eForRead);
    opened->describe(styleList);
    EXPECT_NE(styleList.toText().find("Default height : 2500"), std::string::npos)
        << styleList.toText();
  }
  // An id that names no element style makes nothing.
  EXPECT_EQ(qorNewGridElementOfStyle(KyDbObjectId()), nullptr);
}

TEST(QorCurtainWallLines, AReversedLineRunsTheOtherWay)
{
  QorWallCutLine roof(QorWallCutLine::kRoof);
  ASSERT_EQ(roof.addVertex(
                {100, QorWallCutLineVertex::kFromStart, 2500, QorWallCutLineVertex::kFromBottom}),
            Kymo::eOk);
  ASSERT_EQ(roof.addVertex(
                {250, QorWallCutLineVertex::kFromMiddle, -200, QorWallCutLineVertex::kFromTop}),
            Kymo::eOk);
  ASSERT_EQ(
      roof.addVertex({40, QorWallCutLineVertex::kFromEnd, 3000, QorWallCutLineVertex::kFromBottom}),
      Kymo::eOk);
  // Turned round, the order of the vertices is reversed, start and end change places, and an
  // offset from the middle changes its sign, so 250 becomes -250. Heights and what they are
  // measured from stay.
  const QorWallCutLine reversed = qorReversedCutLine(roof);
  EXPECT_EQ(reversed.kind(), QorWallCutLine::kRoof);
  ASSERT_EQ(reversed.vertexCount(), 3);
  const QorWallCutLineVertex want[] = {
      {40, QorWallCutLineVertex::kFromStart, 3000, QorWallCutLineVertex::kFromBottom},
      {-250, QorWallCutLineVertex::kFromMiddle, -200, QorWallCutLineVertex::kFromTop},
      {100, QorWallCutLineVertex::kFromEnd, 2500, QorWallCutLineVertex::kFromBottom}};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(*reversed.vertexAt(i), want[i]) << i;
  // Placed on a wall, the points mirror about its middle.
  const auto forward = roof.evaluate(2500, 3000);
  const auto backward = reversed.evaluate(2500, 3000);
  for (int i = 0; i < 3; ++i) {
    // The index runs backwards on the reversed line, so that the same physical point is compared
    // on both.
    EXPECT_DOUBLE_EQ(backward[2 - i].along, 3000 - forward[i].along) << i;
    EXPECT_DOUBLE_EQ(backward[2 - i].height, forward[i].height) << i;
  }
}

TEST_F(QorCurtainWallTest, TheBaselineIn2dRunsFromTheWallsOriginAlongItsFrame)
{
  const KyDbObjectId straight = addWall();
  const KyDbObjectId arc = addWall(true);
  KyDbOpenGuard<QorDbCurtainWallLayout> line(straight, KyDbOpenMode::eForRead);
  const std::unique_ptr<KyGeCurve2d> flat = line->baseline2d();
  ASSERT_NE(flat, nullptr);
  EXPECT_TRUE(flat->isKindOf(KyGe::kLineSeg2d));
  EXPECT_TRUE(line->startPoint().isEqualTo(KyGePoint3d::kOrigin));
  KyDbOpenGuard<QorDbCurtainWallLayout> bent(arc, KyDbOpenMode::eForRead);
  const std::unique_ptr<KyGeCurve2d> curve = bent->baseline2d();
  ASSERT_NE(curve, nullptr);
  // An ASSERT and not an EXPECT, because the static_cast that follows relies on the kind being
  // right.
  ASSERT_TRUE(curve->isKindOf(KyGe::kCircArc2d));
  const auto& circle = static_cast<const KyGeCircArc2d&>(*curve);
  const double radius = 3000.0 / (std::numbers::pi / 2.0);
  EXPECT_NEAR(circle.radius(), radius, 1e-6);
  // The frame's X runs along the start tangent, so the centre lies on its Y axis.
  EXPECT_NEAR(circle.center().x, 0.0, 1e-6);
  EXPECT_NEAR(circle.center().y, radius, 1e-6);
}

TEST_F(QorCurtainWallTest, UnitSettingsTakeAUnitsValuesAndGiveItAStyleByName)
{
  CComPtr<CComObject<QorGridElementSettings>> settings =
      CComObject<QorGridElementSettings>::create(qorCurtainWallUnitAutomationClass());
  QorDictCurtainWallUnitStyle units(&mDb);
  ASSERT_TRUE(units.isValid());
  auto made = std::make_unique<QorDbCurtainWallUnit>();
  ASSERT_EQ(made->setLength(1400), Kymo::eOk);
  ASSERT_EQ(made->setStyleId(units.getStandardRecordId()), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbCurtainWallUnit> unit(id, KyDbOpenMode::eForWrite);
  settings->takeFrom(*unit);
  CComVariant width;
  // The length of 1400 set on the unit comes out under the name Width: for a unit the two are one
  // value.
  ASSERT_EQ(settings->getProperty("Width", &width), S_OK);
  EXPECT_EQ(width.dblVal, 1400.0);
  ASSERT_EQ(settings->putProperty("Height", CComVariant(2200.0)), S_OK);
  // Everything the settings hold is handed over, the style by its name as well, so the unit has to
  // end up with the same style it had.
  ASSERT_EQ(settings->applyTo(*unit), Kymo::eOk);
  EXPECT_EQ(unit->height(), 2200.0);
  EXPECT_EQ(unit->styleId(), units.getStandardRecordId());
}

/// A cut line of that kind through the vertices, each `{along, from, height}` up from the bottom.
std::unique_ptr<QorWallCutLine> cutLine(int kind,
                                        std::initializer_list<QorWallCutLineVertex> vertices)
{
  auto line = std::make_unique<QorWallCutLine>(kind);
  // Vertices keep the order they are given in, which matters where two share a place and form a
  // step.
  for (const QorWallCutLineVertex& v : vertices)
    EXPECT_EQ(line->addVertex(v), Kymo::eOk);
  return line;
}

constexpr int kStart = QorWallCutLineVertex::kFromStart, kEnd = QorWallCutLineVertex::kFromEnd;

struct OutlineCase {
  // An empty roof or floor means that the wall keeps its default line. The two vertices' own
  // offsets may lie outside the wall, which is what several cases are about.
  const char* name;
  std::vector<QorWallCutLineVertex> roof, floor;
  /// Of the outline, and the wall's bottom and height.
  double area, bottom, height;
};

const OutlineCase kOutlines[] = {
    // The line's last height carries on to the end: the end is 3000 high.
    {"RoofStoppingShortOfTheEnd",
     {{0, kStart, 2500}, {1500, kStart, 3000}},
     {},
     1500 * 2750 + 1500 * 3000,
     0,
     3000},
    {"RoofStartingAfterTheStart",
     {{1000, kStart, 2000}, {0, kEnd, 3000}},
     {},
     1000 * 2000 + 2000 * 2500,
     0,
     3000},
    // Cut at the ends at the heights it has there: 2125 and 2875.
    {"RoofReachingPastBothEnds",
     {{-500, kStart, 2000}, {-500, kEnd, 3000}},
     {},
     3000 * 2500,
     0,
     2875},
    {"RoofWhollyPastTheEnd",
     {{3500, kStart, 2000}, {4000, kStart, 3000}},
     {},
     3000 * 2000,
     0,
     2000},
    // A step given by an offset from the start and one from the end that meet.
    {"RoofStepOfOffsetsMeeting",
     {{0, kStart, 2500}, {1500, kStart, 2500}, {1500, kEnd, 3000}, {0, kEnd, 3000}},
     {},
     1500 * 2500 + 1500 * 3000,
     0,
     3000},
    // The frame stands on the floor line: its bottom is the line's, its height what is left.
    {"FloorRaisedTo300", {}, {{0, kStart, 300}, {0, kEnd, 300}}, 3000 * 2200, 300, 2200},
    {"FloorSlopingFrom200To600",
     {},
     {{0, kStart, 200}, {0, kEnd, 600}},
     3000 * 2500 - 3000 * 400,
     200,
     2300},
};

class QorCurtainWallOutline : public QorCurtainWallTest,
                              public ::testing::WithParamInterface<OutlineCase> {};

// The outline runs from the start to the end of the wall whatever the lines'
// vertices reach, and the cells lie between its bottom and its top.
TEST_P(QorCurtainWallOutline, SpansTheWallBetweenTheFloorAndTheRoofLine)
{
  const OutlineCase& c = GetParam();
  const KyDbObjectId id = addWall();
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
    auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
    for (const QorWallCutLineVertex& v : c.roof)
      ASSERT_EQ(roof->addVertex(v), Kymo::eOk);
    for (const QorWallCutLineVertex& v : c.floor)
      ASSERT_EQ(floor->addVertex(v), Kymo::eOk);
    if (!c.roof.empty()) {
      ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
    }
    if (!c.floor.empty()) {
      ASSERT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
    }
    // Laid out and closed inside this block, so the wall can be opened for read by cellsOf below.
    ASSERT_EQ(wall->update(), Kymo::eOk);
    // This baseHeight() is the level of the outline's bottom, 300 for the raised floor. It is not
    // the wall's own baseHeight(), which is the 2500 that was set.
    EXPECT_DOUBLE_EQ(wall->curtainWallImp()->baseHeight(), c.bottom);
    EXPECT_DOUBLE_EQ(wall->height(), c.height);
    const std::unique_ptr<QorGeProfile> outline =
        wall->curtainWallImp()->styleBoundaryShape(nullptr);
    ASSERT_NE(outline, nullptr);
    EXPECT_NEAR(outline->area(), c.area, 1e-6);
    KyGePoint2d upperLeft, lowerRight;
    outline->getExtents(upperLeft, lowerRight);
    EXPECT_DOUBLE_EQ(upperLeft.x, 0.0);
    EXPECT_DOUBLE_EQ(lowerRight.x, 3000.0);
  }
  const std::vector<CellBox> cells = cellsOf(id);
  ASSERT_FALSE(cells.empty());
  // start and end begin at the opposite ends, so that the first cell looked at replaces them; a
  // gap at either end of the wall then shows in the checks.
  double lowest = cells.front().minY, highest = cells.front().maxY, start = 3000, end = 0;
  for (const CellBox& cell : cells) {
    lowest = std::min(lowest, cell.minY);
    highest = std::max(highest, cell.maxY);
    start = std::min(start, cell.minX);
    end = std::max(end, cell.maxX);
  }
  EXPECT_DOUBLE_EQ(lowest, c.bottom) << boxesText(cells);
  EXPECT_DOUBLE_EQ(highest, c.bottom + c.height) << boxesText(cells);
  EXPECT_DOUBLE_EQ(start, 0.0);
  EXPECT_DOUBLE_EQ(end, 3000.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorCurtainWallOutline, ::testing::ValuesIn(kOutlines),
                         [](const auto& info) { return std::string(info.param.name); });

// A change of height or length that would bring the roof line under the floor
// line is refused with its own status and leaves the wall as it was.
TEST_F(QorCurtainWallTest, AChangeThatWouldCrossTheLinesIsRefused)
{
  const KyDbObjectId id = addWall();
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  // The floor steps up to 1800 for the last 1000.
  ASSERT_EQ(wall->setFloorLine(
                cutLine(QorWallCutLine::kFloor,
                        {{0, kStart, 0}, {1000, kEnd, 0}, {1000, kEnd, 1800}, {0, kEnd, 1800}})),
            Kymo::eOk);
  QorCurtainWallData before = wall->data();
  // With the default roof the wall's top would be at 1500, below the step of the floor at 1800
  // over its last 1000.
  EXPECT_EQ(wall->setBaseHeight(1500), Kymo::eDegenerateGeometry);
  EXPECT_EQ(wall->data(), before);
  // A notch down to 1500 from 1000 to 1500 along: clear of the floor while
  // the wall is 3000 long, under its step once it is 2000.
  ASSERT_EQ(wall->setRoofLine(cutLine(QorWallCutLine::kRoof, {{0, kStart, 2500},
                                                              {1000, kStart, 2500},
                                                              {1000, kStart, 1500},
                                                              {1500, kStart, 1500},
                                                              {1500, kStart, 2500},
                                                              {0, kEnd, 2500}})),
            Kymo::eOk);
  before = wall->data();
  KyGeMatrix3d frame;
  wall->getEcs(frame);
  // At a length of 2000 the floor's step moves to 1000 along, where the roof's notch stands at
  // 1500, so the lines cross. The new baseline also runs along Y, so a frame turned too early
  // would show in the comparison that follows.
  EXPECT_EQ(wall->setBaseline({100, 100, 0}, {100, 2100, 0}), Kymo::eDegenerateGeometry);
  EXPECT_EQ(wall->data(), before);
  KyGeMatrix3d after;
  wall->getEcs(after);
  EXPECT_EQ(after, frame);
  // Long enough again, it is taken.
  EXPECT_EQ(wall->setBaseline({100, 100, 0}, {100, 3100, 0}), Kymo::eOk);
}

// A curve shortened under a wall cannot be refused: the wall whose lines then
// cross is laid out as its rectangle, not in an outline with no inside.
TEST_F(QorCurtainWallTest, AWallWhoseCurveShrankUntilItsLinesCrossIsLaidOutAsItsRectangle)
{
  KyDbObjectId line;
  ASSERT_EQ(
      qorAppendToModelSpace(
          std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(3000, 0, 0)), line, &mDb),
      Kymo::eOk);
  auto made = std::make_unique<QorDbCurtainWallLayout>();
  ASSERT_EQ(made->setCurveBaseline(line), Kymo::eOk);
  ASSERT_EQ(made->setStyleId(standardStyle()), Kymo::eOk);
  // The last vertices at the end of the wall are left out here; the lines carry their last heights
  // on, 1800 for the floor and 2500 for the roof.
  ASSERT_EQ(made->setFloorLine(cutLine(QorWallCutLine::kFloor,
                                       {{0, kStart, 0}, {1000, kEnd, 0}, {1000, kEnd, 1800}})),
            Kymo::eOk);
  ASSERT_EQ(made->setRoofLine(cutLine(QorWallCutLine::kRoof, {{0, kStart, 2500},
                                                              {1000, kStart, 2500},
                                                              {1000, kStart, 1500},
                                                              {1500, kStart, 1500},
                                                              {1500, kStart, 2500}})),
            Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForWrite);
    // The step in the floor now begins at 1000 along, under the notch at 1500, as in the test
    // before; but the line belongs to itself and does not ask the wall.
    ASSERT_EQ(opened->setEndPoint(KyGePoint3d(2000, 0, 0)), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
  // Null tells the layout that there is no outline to cut by, and it then goes by the plain
  // rectangle.
  EXPECT_EQ(wall->curtainWallImp()->styleBoundaryShape(nullptr), nullptr);
  ASSERT_EQ(wall->update(), Kymo::eOk);
  wall.close();
  const std::vector<CellBox> cells = cellsOf(id);
  ASSERT_FALSE(cells.empty());
  EXPECT_DOUBLE_EQ(cells.front().minX, 0.0);
  // The first cell is the first column: a bay of 1500 over the full 2500, with neither the notch
  // nor the step taken out.
  EXPECT_DOUBLE_EQ(cells.front().maxX, 1500.0);
  EXPECT_DOUBLE_EQ(cells.front().minY, 0.0);
  EXPECT_DOUBLE_EQ(cells.front().maxY, 2500.0) << boxesText(cells);
}

// Seen from below, the same arc turns clockwise: the wall's baseline is still
// that arc, from its start to its end.
TEST_F(QorCurtainWallTest, AnArcBaselineIsTheArcGivenWhicheverWayItTurns)
{
  const double radius = 3000.0 / (std::numbers::pi / 2.0);
  const KyGeCircArc3d quarter(KyGePoint3d(0, radius, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis,
                              radius, -std::numbers::pi / 2.0, 0.0);
  const KyGeTol tol(1e-6, 1e-6);
  // The arc given is the same both times. With the reversed normal the wall's own frame sees it
  // turn the other way, but its start and end in the drawing must not change places.
  for (const KyGeVector3d& normal : {KyGeVector3d::kZAxis, -KyGeVector3d::kZAxis}) {
    SCOPED_TRACE(normal.z);
    QorDbCurtainWallLayout wall;
    ASSERT_EQ(wall.setArcBaseline(quarter, normal), Kymo::eOk);
    EXPECT_TRUE(wall.startPoint().isEqualTo(quarter.startPoint(), tol));
    EXPECT_TRUE(wall.endPoint().isEqualTo(quarter.endPoint(), tol))
        << wall.endPoint().x << " " << wall.endPoint().y;
    const std::unique_ptr<KyDbCurve> baseline = wall.baseline();
    ASSERT_NE(baseline, nullptr);
    KyGePoint3d start, end, middle;
    ASSERT_EQ(baseline->getStartPoint(start), Kymo::eOk);
    ASSERT_EQ(baseline->getEndPoint(end), Kymo::eOk);
    double param = 0.0;
    // Half of the 3000, the place where the right arc and its mirror image about the chord lie
    // farthest apart.
    ASSERT_EQ(baseline->getParamAtDist(1500.0, param), Kymo::eOk);
    ASSERT_EQ(baseline->getPointAtParam(param, middle), Kymo::eOk);
    EXPECT_TRUE(start.isEqualTo(quarter.startPoint(), tol)) << start.x << " " << start.y;
    EXPECT_TRUE(end.isEqualTo(quarter.endPoint(), tol)) << end.x << " " << end.y;
    // On the quarter given, not on the other side of its chord.
    const KyGePoint3d want =
        quarter.center() + KyGeVector3d(std::sqrt(0.5), -std::sqrt(0.5), 0) * radius;
    EXPECT_TRUE(middle.isEqualTo(want, tol)) << middle.x << " " << middle.y;
  }
}

TEST(QorCurtainWallDivisions, TwoOffsetsThatMeetOrReachTheCornersGiveNoSecondEdge)
{
  struct Case {
    const char* name;
    double first, second;
    int mode;
    std::vector<double> want;
  };
  const Case cases[] = {
      {"MeetingInTheMiddle", 500, 500, QorTwoOffsetData::kBoth, {500}},
      {"BothAtTheCorners", 0, 0, QorTwoOffsetData::kBoth, {}},
      {"FirstAtTheEndCorner", 1000, 100, QorTwoOffsetData::kFirst, {}},
      {"SecondAtTheStartCorner", 100, 1000, QorTwoOffsetData::kSecond, {}},
      {"SecondJustAfterTheFirst", 500, 499, QorTwoOffsetData::kBoth, {500, 501}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorGeNestedGridDivisionTwoOffsets two;
    ASSERT_EQ(two.setFirstOffset(c.first), Kymo::eOk);
    ASSERT_EQ(two.setSecondOffset(c.second), Kymo::eOk);
    ASSERT_EQ(two.setMode(c.mode), Kymo::eOk);
    std::vector<double> got;
    ASSERT_EQ(two.computeEdgePositions(0, 1000, got, 0, nullptr), Kymo::eOk);
    EXPECT_EQ(got, c.want);
  }
}

/// The styles of the elements in the drawing's model space that are not erased, by kind.
std::map<std::string, int> elementsIn(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  std::map<std::string, int> count;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbGridAssembly> element(it.objectId(), KyDbOpenMode::eForRead); element)
      ++count[element->isA()->name()];
  return count;
}

// A panel given another style makes the cells' elements again in it: the
// old ones go, and a null style leaves none.
TEST_F(QorCurtainWallTest, AnInfillGivenAnotherStyleErasesTheElementsOfTheOld)
{
  QorDictCurtainWallUnitStyle units(&mDb);
  QorDictWindowAssemblyStyle windows(&mDb);
  ASSERT_TRUE(units.isValid() && windows.isValid());
  withPanel(standardStyle(), [&](QorGeNestedGridInfillStyled& panel) {
    ASSERT_EQ(panel.setStyleId(units.getStandardRecordId()), Kymo::eOk);
  });
  const KyDbObjectId id = addWall();
  KyDbObjectId oldUnit;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // The old unit's id is kept to show later that this very object is gone, and not just that the
    // number of units is right.
    oldUnit = wall->assemblyImp()->cellAt(2)->infillObjectId();
  }
  // The style is changed and closed before the wall is opened and updated, as the wall reads the
  // style during its layout.
  const auto relaid = [&](KyDbObjectId style) {
    withPanel(standardStyle(), [&](QorGeNestedGridInfillStyled& panel) {
      ASSERT_EQ(panel.setStyleId(style), Kymo::eOk);
    });
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->update(), Kymo::eOk);
  };
  relaid(windows.getStandardRecordId());
  const std::map<std::string, int> windowsOnly = {{"QorDbCurtainWallLayout", 1},
                                                  {"QorDbWindowAssembly", 4}};
  EXPECT_EQ(elementsIn(mDb), windowsOnly);
  // The guard is false because the unit was erased; its id is still the same one.
  EXPECT_FALSE(KyDbOpenGuard<QorDbCurtainWallUnit>(oldUnit, KyDbOpenMode::eForRead));
  // Without a style the infill is a plain panel again, so the window assemblies go and no elements
  // take their place.
  relaid(KyDbObjectId());
  const std::map<std::string, int> wallOnly = {{"QorDbCurtainWallLayout", 1}};
  EXPECT_EQ(elementsIn(mDb), wallOnly);
}

// In a drawing in inches or metres a new style's defaults and grid are the
// same sizes as in millimetres, and its sample wall is three times as long as high.
TEST_F(QorCurtainWallTest, ANewStyleTakesItsSizesInTheDrawingsUnit)
{
  struct Case {
    int measurement, insunits;
    double mm;
  };
  // Millimetres, inches and metres in turn. mm is one millimetre in the drawing's unit, so 2500 of
  // them are about 98.43 in inches and 2.5 in metres.
  for (const Case c : {Case{1, 4, 1.0}, Case{0, 1, 1.0 / 25.4}, Case{1, 6, 0.001}}) {
    SCOPED_TRACE(c.insunits);
    // Each case has a drawing of its own, and its units are set before the dictionary is first
    // used, because that is when the Standard style gets its sizes.
    KyDbDatabase db;
    ASSERT_EQ(db.setMeasurement(c.measurement), Kymo::eOk);
    ASSERT_EQ(db.setInsunits(c.insunits), Kymo::eOk);
    const double mm = c.mm;
    QorDictCurtainWallLayoutStyle styles(&db);
    ASSERT_TRUE(styles.isValid());
    KyDbOpenGuard<QorDbCurtainWallLayoutStyle> style(styles.getStandardRecordId(),
                                                     KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_NEAR(style->defaultHeight(), 2500 * mm, 1e-9);
    const auto* panel = QorGeNestedGridInfillStyled::cast(style->componentSet()->infillAt(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->panelThickness(), 25 * mm, 1e-9);
    std::unique_ptr<QorDbGridAssembly> sample = style->sampleElement();
    // The sample was made from the open style; the style is closed before the sample is put into
    // the drawing and laid out.
    style.close();
    auto* wall = QorDbCurtainWallLayout::cast(sample.get());
    ASSERT_NE(wall, nullptr);
    EXPECT_NEAR(wall->length(), 7500 * mm, 1e-9);
    EXPECT_NEAR(wall->baseHeight(), 2500 * mm, 1e-9);
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToModelSpace(std::move(sample), id, &db), Kymo::eOk);
    KyDbOpenGuard<QorDbCurtainWallLayout> placed(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(placed->update(), Kymo::eOk);
    // Bays of 1500 and rows of 1250: five columns of two panels.
    EXPECT_EQ(placed->assemblyImp()->cellCount(), 15);
    const QorGridAssemblyCell* first = placed->assemblyImp()->cellAt(0);
    EXPECT_NEAR(first->maxX() - first->minX(), 1500 * mm, 1e-9);
  }
}

} // namespace

/// Editor services whose current selection is what the test says the edit
/// under way changes.
class QorEditedSelection : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorEditedSelection)
  Kymo::ErrorStatus getCurrentSelection(KyDbObjectIdArray& ids, KyDbDatabase*) override
  {
    ids = selection;
    return Kymo::eOk;
  }
  KyDbObjectIdArray selection;
};

KYRX_DEFINE_MEMBERS(QorEditedSelection, QorAppEditorServices, 0, nullptr)

namespace {

/// A Standard wall whose four panels hold units, edited as MOVE, ROTATE and
/// COPY edit what they are given: each object opened, transformed and closed
/// in turn while the selection names them all.
class QorCurtainWallEditTest : public QorCurtainWallTest {
protected:
  void SetUp() override
  {
    QorCurtainWallTest::SetUp();
    // The static makes this run once in the process, though SetUp runs for each test: a class is
    // registered a single time and the hierarchy is built after it.
    static const bool registered = [] {
      QorEditedSelection::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    // From here on, code that asks the service dictionary for the editor services gets this
    // object, until TearDown takes it out.
    kyrxServiceDictionary()->atPut(qorEditorServicesName(), mServices);
    QorDictCurtainWallUnitStyle units(&mDb);
    ASSERT_TRUE(units.isValid());
    // As the panel has its style before the wall is added, the wall's first layout makes the four
    // units.
    withPanel(standardStyle(), [&](QorGeNestedGridInfillStyled& panel) {
      ASSERT_EQ(panel.setStyleId(units.getStandardRecordId()), Kymo::eOk);
    });
    mWall = addWall();
  }
  void TearDown() override
  {
    // remove() hands the object back and it is deleted here. It has to leave the dictionary before
    // that, or later tests would find a dangling entry.
    delete kyrxServiceDictionary()->remove(qorEditorServicesName());
    QorCurtainWallTest::TearDown();
  }

  /// Each object transformed in the order given, all of them the selection.
  void transformEach(const KyDbObjectIdArray& ids, const KyGeMatrix3d& matrix)
  {
    // The selection stands while the whole series runs, so that each object can find out whether
    // the wall that places it is being moved too.
    mServices->selection = ids;
    for (const KyDbObjectId id : ids) {
      // The guard closes each object before the next is opened. A wall is thus laid out, and its
      // units placed, before the units that follow it in the list get their own call.
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(entity);
      ASSERT_EQ(entity->transformBy(matrix), Kymo::eOk);
    }
    mServices->selection.clear();
  }

  /// The elements in the wall's cells, cell by cell.
  static KyDbObjectIdArray unitsOf(KyDbObjectId wallId)
  {
    KyDbObjectIdArray units;
    KyDbOpenGuard<QorDbGridAssembly> wall(wallId, KyDbOpenMode::eForRead);
    for (int i = 0; wall && i < wall->assemblyImp()->cellCount(); ++i)
      if (const KyDbObjectId unit = wall->assemblyImp()->cellAt(i)->infillObjectId();
          !unit.isNull())
        units.push_back(unit);
    return units;
  }

  /// Where each of the wall's elements lies, cell by cell.
  static std::vector<KyGePoint3d> placesOf(KyDbObjectId wallId)
  {
    std::vector<KyGePoint3d> places;
    // The location is read from each element itself and not worked out from its cell, so an
    // element that was moved twice shows.
    for (const KyDbObjectId unit : unitsOf(wallId))
      places.push_back(KyDbOpenGuard<QorDbGridAssembly>(unit, KyDbOpenMode::eForRead)->location());
    return places;
  }

  static void expectPlaces(const std::vector<KyGePoint3d>& got,
                           const std::vector<KyGePoint3d>& want)
  {
    // The sizes are asserted first, because the loop indexes both lists.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got[i].isEqualTo(want[i]))
          << i << ": " << got[i].x << "," << got[i].y << "," << got[i].z << " for " << want[i].x
          << "," << want[i].y << "," << want[i].z;
  }

  // Made anew for each test and owned through the service dictionary, from SetUp's atPut to
  // TearDown's delete; the pointer here just gives the tests access to the selection.
  QorEditedSelection* mServices = new QorEditedSelection;
  KyDbObjectId mWall;
};

struct EditCase {
  const char* name;
  KyGeMatrix3d matrix;
};

const EditCase kEdits[] = {
    {"Move", KyGeMatrix3d::translation({200, 5000, 0})},
    {"Rotate", KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis, {1000, 500, 0})},
};

/// The places, each taken through the matrix.
std::vector<KyGePoint3d> transformed(std::vector<KyGePoint3d> places, const KyGeMatrix3d& matrix)
{
  // The list was taken by value, so the caller's places, used again for the next edit, stay as
  // they were.
  for (KyGePoint3d& place : places)
    place.transformBy(matrix);
  return places;
}

// The wall places its units wherever it goes: selected with it they are
// not moved a second time, whichever comes first; and undo brings them back.
TEST_F(QorCurtainWallEditTest, UnitsSelectedWithTheirWallMoveOnceAndUndoPutsThemBack)
{
  const KyDbObjectIdArray units = unitsOf(mWall);
  ASSERT_EQ(units.size(), 4u);
  // The same objects in both orders: in one the wall has placed the units before their own calls
  // come, in the other the units are asked first.
  KyDbObjectIdArray unitsFirst = units;
  unitsFirst.push_back(mWall);
  KyDbObjectIdArray wallFirst{mWall};
  wallFirst.insert(wallFirst.end(), units.begin(), units.end());
  const std::vector<KyGePoint3d> before = placesOf(mWall);
  const std::pair<const char*, KyDbObjectIdArray> selections[] = {
      {"wall then units", wallFirst}, {"units then wall", unitsFirst}, {"wall alone", {mWall}}};
  KyDbUndoController* undo = mDb.undoController();
  for (const EditCase& edit : kEdits)
    for (const auto& [order, selection] : selections) {
      SCOPED_TRACE(std::string(edit.name) + ", " + order);
      undo->beginGroup();
      transformEach(selection, edit.matrix);
      undo->endGroup();
      expectPlaces(placesOf(mWall), transformed(before, edit.matrix));
      EXPECT_EQ(unitsOf(mWall), units);
      EXPECT_EQ(unitsIn(mDb), 4);
      // Undo at the end of each pass puts the drawing back, which is why before and units, taken
      // once at the top, hold for all six passes.
      ASSERT_EQ(undo->undo(), Kymo::eOk);
      expectPlaces(placesOf(mWall), before);
    }
}

// A copy of the wall and its units together, moved as COPY moves its
// copies: the copy's units lie in its cells, the original's stay put,
// whichever were copied first.
TEST_F(QorCurtainWallEditTest, ACopyOfAWallAndItsUnitsMovesTheCopiedUnitsOnce)
{
  const KyDbObjectIdArray units = unitsOf(mWall);
  KyDbObjectIdArray unitsFirst = units;
  unitsFirst.push_back(mWall);
  KyDbObjectIdArray wallFirst{mWall};
  wallFirst.insert(wallFirst.end(), units.begin(), units.end());
  const std::vector<KyGePoint3d> before = placesOf(mWall);
  const KyGeMatrix3d move = KyGeMatrix3d::translation({0, 5000, 0});
  const std::pair<const char*, KyDbObjectIdArray> selections[] = {
      {"wall then units", wallFirst}, {"units then wall", unitsFirst}, {"wall alone", {mWall}}};
  int copies = 0;
  for (const auto& [order, sources] : selections) {
    SCOPED_TRACE(order);
    KyDbIdMapping mapping;
    ASSERT_EQ(mDb.deepCloneObjects(sources, mDb.modelSpaceId(), mapping), Kymo::eOk);
    const KyDbObjectId copy = mapping.translated(mWall);
    // The wall's copy first, so that it has placed the units' copies when
    // their own moves come.
    KyDbObjectIdArray primaries{copy};
    // Primary pairs are the objects that were asked for, not those that came along with them. With
    // the wall alone as the source, its copy is thus the one object moved. The wall's copy is
    // skipped here as it is already first.
    for (const KyDbIdPair& pair : mapping.pairs())
      if (pair.isPrimary() && pair.isCloned() && pair.value() != copy)
        primaries.push_back(pair.value());
    transformEach(primaries, move);
    expectPlaces(placesOf(copy), transformed(before, move));
    expectPlaces(placesOf(mWall), before);
    // The copies stay in the drawing, each wall with four units: 8 after the first pass, 12 after
    // the second and 16 after the third.
    EXPECT_EQ(unitsIn(mDb), 4 * (++copies + 1));
  }
}

// A unit that another wall in the selection only refers to, as an object
// cutting through its grid, is not placed by it: the unit moves itself.
TEST_F(QorCurtainWallEditTest, AUnitAnotherWallOnlyRefersToMovesItself)
{
  const KyDbObjectId unit = unitsOf(mWall).front();
  // A second wall, with units of its own; the first wall, which does hold the unit in a cell, is
  // left out of the selection below.
  const KyDbObjectId other = addWall();
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(other, KyDbOpenMode::eForWrite);
    // The interference makes the wall refer to the unit without having it in a cell, so a rule
    // that went by references alone would take this wall for the one that places it.
    auto cutting = std::make_unique<QorGaInterference>();
    ASSERT_EQ(cutting->setEntityId(unit), Kymo::eOk);
    ASSERT_EQ(wall->assemblyImp()->addInterference(std::move(cutting)), Kymo::eOk);
  }
  KyGePoint3d at = KyDbOpenGuard<QorDbGridAssembly>(unit, KyDbOpenMode::eForRead)->location();
  const KyGeMatrix3d move = KyGeMatrix3d::translation({0, 5000, 0});
  mServices->selection = {other, unit};
  {
    KyDbOpenGuard<QorDbGridAssembly> moved(unit, KyDbOpenMode::eForWrite);
    ASSERT_EQ(moved->transformBy(move), Kymo::eOk);
  }
  mServices->selection.clear();
  EXPECT_TRUE(KyDbOpenGuard<QorDbGridAssembly>(unit, KyDbOpenMode::eForRead)
                  ->location()
                  .isEqualTo(at.transformBy(move)));
}

/// The file's bytes.
std::string bytesOf(const std::string& file)
{
  // Binary mode keeps the bytes as they are in the file, with no change of line ends.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A wall of units filed, read and filed again gives the same bytes in both
// formats: reading keeps every record as it was.
TEST_F(QorCurtainWallEditTest, AWallOfUnitsReadBackFilesTheSameBytes)
{
  for (const char* name : {"units.qdf", "units.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name), again = path(std::string("again-") + name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk) << mDb.lastFileMessage();
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    ASSERT_EQ(dxf ? read.dxfOut(again) : read.saveAs(again), Kymo::eOk) << read.lastFileMessage();
    // Checked after the second filing, so units made again or lost on reading show as a number
    // before the bytes are compared.
    EXPECT_EQ(unitsIn(read), 4);
    EXPECT_TRUE(bytesOf(again) == bytesOf(file));
  }
}

// A unit with a window assembly in its cell: the window follows the wall
// through the unit, which the wall refits, selected with the wall or not.
TEST_F(QorCurtainWallEditTest, ElementsInTheCellsOfAUnitFollowTheWallOnce)
{
  QorDictCurtainWallUnitStyle unitStyles(&mDb);
  QorDictWindowAssemblyStyle windowStyles(&mDb);
  ASSERT_TRUE(unitStyles.isValid() && windowStyles.isValid());
  withPanel(unitStyles.getStandardRecordId(), [&](QorGeNestedGridInfillStyled& panel) {
    ASSERT_EQ(panel.setStyleId(windowStyles.getStandardRecordId()), Kymo::eOk);
  });
  {
    // The wall was laid out in SetUp, when the unit style still had plain panels. This update
    // refits the units and gives their cells window assemblies.
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->update(), Kymo::eOk);
  }
  // Taken after the update, so that the unit's cells already hold the windows whose places are
  // recorded.
  const KyDbObjectId unit = unitsOf(mWall).front();
  const KyDbObjectIdArray windows = unitsOf(unit);
  ASSERT_FALSE(windows.empty());
  const std::vector<KyGePoint3d> before = placesOf(unit);
  // The unit between the wall and the window is left out on purpose: the window has to find the
  // moving wall through it, two levels up.
  KyDbObjectIdArray selection{mWall, windows.front()};
  const KyGeMatrix3d move = KyGeMatrix3d::translation({0, 5000, 0});
  transformEach(selection, move);
  EXPECT_EQ(unitsOf(unit), windows);
  expectPlaces(placesOf(unit), transformed(before, move));
}

} // namespace

namespace {

// While a write-block runs the drawing's relation graph is away, so nothing
// tells which wall holds a unit: a unit transformed then moves itself.
TEST_F(QorCurtainWallEditTest, AUnitMovedWhileAWriteBlockRunsMovesItself)
{
  const KyDbObjectId unit = unitsOf(mWall).front();
  KyGePoint3d at = KyDbOpenGuard<QorDbGridAssembly>(unit, KyDbOpenMode::eForRead)->location();
  QorDatabaseDataQorCore* packet = QorCoreServices::existingInstance()->databaseData(&mDb);
  ASSERT_NE(packet, nullptr);
  // The flag is set by hand to stand for a running write-block. Wall and unit are both selected, a
  // case in which the unit would otherwise leave the move to its wall.
  packet->m_wblockActive = true;
  const KyGeMatrix3d move = KyGeMatrix3d::translation({0, 5000, 0});
  mServices->selection = {mWall, unit};
  {
    KyDbOpenGuard<QorDbGridAssembly> moved(unit, KyDbOpenMode::eForWrite);
    // EXPECT and not ASSERT, so that a failure still reaches the lines that clear the flag and the
    // selection.
    EXPECT_EQ(moved->transformBy(move), Kymo::eOk);
  }
  packet->m_wblockActive = false;
  mServices->selection.clear();
  EXPECT_TRUE(KyDbOpenGuard<QorDbGridAssembly>(unit, KyDbOpenMode::eForRead)
                  ->location()
                  .isEqualTo(at.transformBy(move)));
}

} // namespace
