// QorGridAssemblyDisplayTest.cpp - what a curtain wall's layout draws: the
// members and panels of the Standard wall with their volumes, and the
// pieces of an arc wall laid on its circles.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "FormixBody.h"
#include "KyGeCircArc3d.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbProfileDef.h"
#include "QorDict.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGaCleanup.h"
#include "QorGeNgOverrides.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGridAssemblyCells.h"
#include "QorGridAssemblyDispProps.h"
#include "QorGridAssemblyDisplay.h"
#include "QorStreamKymo.h"

namespace {

class QorGridAssemblyDisplayTest : public QorEdifexTestDrawing {
protected:
  /// A laid-out 3000 x 2500 wall of the Standard style, straight or bent into a quarter circle.
  KyDbObjectId addStandardWall(bool arc, std::unique_ptr<QorWallCutLine> roof = nullptr)
  {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    if (arc) {
      const KyGeCircArc3d quarter(KyGePoint3d(0, kQuarterRadius, 0), KyGeVector3d::kZAxis,
                                  KyGeVector3d::kXAxis, kQuarterRadius, -std::numbers::pi / 2.0,
                                  0.0);
      EXPECT_EQ(wall->setArcBaseline(quarter, KyGeVector3d::kZAxis), Kymo::eOk);
    } else {
      EXPECT_EQ(wall->setBaseline({0, 0, 0}, {3000, 0, 0}), Kymo::eOk);
    }
    EXPECT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
    if (roof) {
      EXPECT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
    }
    QorDictCurtainWallLayoutStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    EXPECT_EQ(wall->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    KyDbOpenGuard<QorDbCurtainWallLayout> placed(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(placed->update(), Kymo::eOk);
    return id;
  }
  std::vector<QorGridAssemblyPiece> piecesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    return wall ? qorGridAssemblyPieces(*wall) : std::vector<QorGridAssemblyPiece>{};
  }
  static constexpr double kQuarterRadius = 3000.0 / (std::numbers::pi / 2.0);
};

double volumeOf(const QorGridAssemblyPiece& piece)
{
  double area = 0.0;
  const std::size_t n = piece.corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const KyGePoint2d& a = piece.corners[i];
    const KyGePoint2d& b = piece.corners[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return std::fabs(area) / 2.0 * (piece.front - piece.back);
}

struct QorDrawnPieceRow {
  const char* name;
  QorGridAssemblyPiece::Kind kind;
  double minX, maxX, minY, maxY;
  double back, front;
  double volume;
};

std::string pieceText(const QorGridAssemblyPiece& piece)
{
  std::string text = piece.kind == QorGridAssemblyPiece::kPanel ? "panel" : "member";
  for (const KyGePoint2d& corner : piece.corners)
    text += " " + std::to_string(corner.x) + "," + std::to_string(corner.y);
  return text + " depth " + std::to_string(piece.back) + ".." + std::to_string(piece.front);
}

bool isPieceOfRow(const QorGridAssemblyPiece& piece, const QorDrawnPieceRow& row)
{
  double minX = piece.corners[0].x, maxX = minX, minY = piece.corners[0].y, maxY = minY;
  for (const KyGePoint2d& corner : piece.corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
  return piece.kind == row.kind && near(minX, row.minX) && near(maxX, row.maxX) &&
         near(minY, row.minY) && near(maxY, row.maxY) && near(piece.back, row.back) &&
         near(piece.front, row.front);
}

// The Standard grid of a 3000 x 2500 wall: a frame of 150 x 50 members, a
// mullion at 1500, a transom at 1250 in each bay, and 25 thick glass.
// Frame members run the length of their cell's side as the layout gives it,
// mitred where they meet at a corner: each gives up half the corner's square.
const QorDrawnPieceRow kStandardWallPieces[] = {
    {"StartJambLow", QorGridAssemblyPiece::kMember, 0, 150, 0, 1250, -25, 25, 8812500},
    {"StartJambHigh", QorGridAssemblyPiece::kMember, 0, 150, 1250, 2500, -25, 25, 8812500},
    {"EndJambLow", QorGridAssemblyPiece::kMember, 2850, 3000, 0, 1250, -25, 25, 8812500},
    {"EndJambHigh", QorGridAssemblyPiece::kMember, 2850, 3000, 1250, 2500, -25, 25, 8812500},
    {"FirstSill", QorGridAssemblyPiece::kMember, 0, 1500, 0, 150, -25, 25, 10687500},
    {"SecondSill", QorGridAssemblyPiece::kMember, 1500, 3000, 0, 150, -25, 25, 10687500},
    {"FirstHead", QorGridAssemblyPiece::kMember, 0, 1500, 2350, 2500, -25, 25, 10687500},
    {"SecondHead", QorGridAssemblyPiece::kMember, 1500, 3000, 2350, 2500, -25, 25, 10687500},
    {"MullionLow", QorGridAssemblyPiece::kMember, 1425, 1575, 150, 1250, -25, 25, 8250000},
    {"MullionHigh", QorGridAssemblyPiece::kMember, 1425, 1575, 1250, 2350, -25, 25, 8250000},
    {"FirstTransom", QorGridAssemblyPiece::kMember, 150, 1425, 1175, 1325, -25, 25, 9562500},
    {"SecondTransom", QorGridAssemblyPiece::kMember, 1575, 2850, 1175, 1325, -25, 25, 9562500},
    {"FirstBayLowGlass", QorGridAssemblyPiece::kPanel, 150, 1425, 150, 1175, -12.5, 12.5, 32671875},
    {"FirstBayHighGlass", QorGridAssemblyPiece::kPanel, 150, 1425, 1325, 2350, -12.5, 12.5,
     32671875},
    {"SecondBayLowGlass", QorGridAssemblyPiece::kPanel, 1575, 2850, 150, 1175, -12.5, 12.5,
     32671875},
    {"SecondBayHighGlass", QorGridAssemblyPiece::kPanel, 1575, 2850, 1325, 2350, -12.5, 12.5,
     32671875},
};

class QorStandardWallPiece : public QorGridAssemblyDisplayTest,
                             public ::testing::WithParamInterface<QorDrawnPieceRow> {};

TEST_P(QorStandardWallPiece, IsDrawnOnceWithItsVolume)
{
  const QorDrawnPieceRow& row = GetParam();
  std::string all;
  int found = 0;
  for (const QorGridAssemblyPiece& piece : piecesOf(addStandardWall(false))) {
    all += pieceText(piece) + "\n";
    if (!isPieceOfRow(piece, row))
      continue;
    ++found;
    EXPECT_NEAR(volumeOf(piece), row.volume, 1e-3);
  }
  EXPECT_EQ(found, 1) << all;
}

INSTANTIATE_TEST_SUITE_P(StandardWall, QorStandardWallPiece,
                         ::testing::ValuesIn(kStandardWallPieces),
                         [](const auto& info) { return std::string(info.param.name); });

bool hasCorner(const QorGridAssemblyPiece& piece, double x, double y)
{
  return std::any_of(piece.corners.begin(), piece.corners.end(), [&](const KyGePoint2d& c) {
    return std::fabs(c.x - x) < 1e-6 && std::fabs(c.y - y) < 1e-6;
  });
}

// The mitre runs from the frame's outer corner to its inner one, so the
// jamb and the sill share the corner's square without overlapping.
TEST_F(QorGridAssemblyDisplayTest, FrameMembersMeetOnTheCornersDiagonal)
{
  int mitred = 0;
  for (const QorGridAssemblyPiece& piece : piecesOf(addStandardWall(false))) {
    if (piece.kind != QorGridAssemblyPiece::kMember || !hasCorner(piece, 0, 0))
      continue;
    SCOPED_TRACE(pieceText(piece));
    EXPECT_EQ(piece.corners.size(), 4u);
    EXPECT_TRUE(hasCorner(piece, 150, 150)) << "the inner corner";
    EXPECT_FALSE(hasCorner(piece, 150, 0) && hasCorner(piece, 0, 150)) << "not square";
    ++mitred;
  }
  EXPECT_EQ(mitred, 2) << "the start jamb and the first sill";
}

bool isSlopedSomewhere(const QorGridAssemblyPiece& piece)
{
  for (std::size_t i = 0; i < piece.corners.size(); ++i) {
    const KyGePoint2d& a = piece.corners[i];
    const KyGePoint2d& b = piece.corners[(i + 1) % piece.corners.size()];
    if (std::fabs(a.x - b.x) > 1e-6 && std::fabs(a.y - b.y) > 1e-6)
      return true;
  }
  return false;
}

// Under a roof line rising from 2500 to 3000 the cells along it are cut to
// its slope, and their glass takes the shape: its top rises along the wall.
TEST_F(QorGridAssemblyDisplayTest, GlassFillsCellsCutToASlopedRoofLine)
{
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  using Vertex = QorWallCutLineVertex;
  ASSERT_EQ(roof->addVertex({0, Vertex::kFromStart, 2500, Vertex::kFromBottom}), Kymo::eOk);
  ASSERT_EQ(roof->addVertex({0, Vertex::kFromEnd, 3000, Vertex::kFromBottom}), Kymo::eOk);
  std::string all;
  int sloped = 0;
  for (const QorGridAssemblyPiece& piece : piecesOf(addStandardWall(false, std::move(roof)))) {
    all += pieceText(piece) + "\n";
    if (piece.kind != QorGridAssemblyPiece::kPanel || !isSlopedSomewhere(piece))
      continue;
    SCOPED_TRACE(pieceText(piece));
    ++sloped;
    // The highest corner stands at the pane's end along the wall, where the roof is highest.
    const auto byY = [](const KyGePoint2d& a, const KyGePoint2d& b) { return a.y < b.y; };
    const auto byX = [](const KyGePoint2d& a, const KyGePoint2d& b) { return a.x < b.x; };
    const auto top = std::max_element(piece.corners.begin(), piece.corners.end(), byY);
    const auto last = std::max_element(piece.corners.begin(), piece.corners.end(), byX);
    EXPECT_NEAR(top->x, last->x, 1e-6);
    EXPECT_GT(top->y, 2500.0);
    EXPECT_GT(volumeOf(piece), 0.0);
  }
  EXPECT_EQ(sloped, 2) << all;
}

// A double mitre's facets meet at its apex: the member's outline goes
// round it, between the ends of its two faces.
TEST_F(QorGridAssemblyDisplayTest, ADoubleMitreEndsTheMemberAtItsApex)
{
  const KyDbObjectId id = addStandardWall(false);
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(wall);
  QorImpGridAssembly& imp = *wall->assemblyImp();
  QorGridAssemblyEdge* mullion = nullptr;
  for (int i = 0; i < imp.edgeCount() && !mullion; ++i)
    if (imp.edgeAt(i)->isInternal() && imp.edgeAt(i)->curve()->type() == KyGe::kLineSeg2d)
      mullion = imp.edgeAt(i);
  ASSERT_TRUE(mullion);
  KyGeInterval interval;
  mullion->curve()->getInterval(interval);
  const KyGePoint2d from = mullion->curve()->evalPoint(interval.lowerBound());
  const KyGePoint2d to = mullion->curve()->evalPoint(interval.upperBound());
  // The line ends at the furthest reach, the apex 30 past the node; the
  // left face 20 short of it, the right 40.
  auto cut = std::make_unique<QorGaCleanupMitreDouble>();
  cut->setFirstLength(10.0);
  cut->setSecondLength(-10.0);
  cut->setApex({30.0, 0.0});
  ASSERT_EQ(mullion->setEndCleanup(std::move(cut)), Kymo::eOk);
  const KyGeVector2d unit = (to - from) / (to - from).length();
  const KyGeVector2d left(-unit.y, unit.x);
  const std::uint32_t edgeId = mullion->edgeId();
  bool found = false;
  for (const QorGridAssemblyPiece& piece : qorGridAssemblyPieces(*wall)) {
    if (piece.kind != QorGridAssemblyPiece::kMember || piece.corners.size() != 5)
      continue;
    SCOPED_TRACE(pieceText(piece));
    found = true;
    EXPECT_EQ(piece.corners[2], to) << "the apex on the axis at the line's end";
    EXPECT_TRUE(piece.corners[1].isEqualTo(to - left * 75.0 - unit * 40.0));
    EXPECT_TRUE(piece.corners[3].isEqualTo(to + left * 75.0 - unit * 20.0));
  }
  EXPECT_TRUE(found) << "member " << edgeId;
}

/// How the Standard style's mullion is given: offsets, or a profile 150
/// across and 50 through inserted off its middle.
struct QorMullionSectionRow {
  const char* name;
  double offsetX, offsetY;
  bool profile;
  /// How far the drawn mullion reaches right and left of the line the
  /// layout runs it along, and its back and front.
  double right, left, back, front;
  /// The layout butts the transoms at half the mullion's depth each side of
  /// its line: they meet its faces only where its section is that even.
  bool transomsMeetIt;
};

const QorMullionSectionRow kMullionSections[] = {
    {"Plain", 0, 0, false, 75, 75, -25, 25, true},
    {"OffsetAcross", 40, 0, false, 75, 75, -25, 25, true},
    {"OffsetThrough", 0, 10, false, 75, 75, -15, 35, true},
    {"ProfileOffItsMiddle", 0, 0, true, 50, 100, -10, 40, false},
};

class QorMullionSection : public QorGridAssemblyDisplayTest,
                          public ::testing::WithParamInterface<QorMullionSectionRow> {
protected:
  /// The rectangle 150 x 50 inserted at (50, 10).
  KyDbObjectId offCentreProfile()
  {
    QorGeProfile shape;
    shape.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {150, 0}, {150, 50}, {0, 50}}));
    QorDictProfileDef definitions(&mDb);
    EXPECT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    EXPECT_EQ(record->setProfile(shape, false, KyGePoint2d(50, 10)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt("OffCentre", std::move(record), &id), Kymo::eOk);
    return id;
  }
  void giveTheMullion(const QorMullionSectionRow& row)
  {
    QorDictCurtainWallLayoutStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styles.getStandardRecordId(),
                                                KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    QorGeNestedGridEdgeDef& mullion = *style->componentSet()->internalEdgeAt(0);
    ASSERT_EQ(mullion.setOffsetX(row.offsetX), Kymo::eOk);
    ASSERT_EQ(mullion.setOffsetY(row.offsetY), Kymo::eOk);
    if (row.profile) {
      ASSERT_EQ(mullion.setProfileDefId(offCentreProfile()), Kymo::eOk);
    }
  }
};

// The mullion is drawn round the line the layout runs it along, as far as
// its section (its profile's, when it has one) reaches each way, so the
// transoms the layout cut to it end on its faces whatever its offsets.
TEST_P(QorMullionSection, IsDrawnRoundItsLineAsFarAsItsSectionReaches)
{
  const QorMullionSectionRow& row = GetParam();
  giveTheMullion(row);
  const KyDbObjectId id = addStandardWall(false);
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  double line = 0.0;
  const QorImpGridAssembly& imp = *wall->assemblyImp();
  for (int i = 0; i < imp.edgeCount(); ++i)
    if (imp.edgeAt(i)->isInternal() && imp.edgeAt(i)->curve()->type() == KyGe::kLineSeg2d) {
      KyGeInterval interval;
      imp.edgeAt(i)->curve()->getInterval(interval);
      const KyGePoint2d from = imp.edgeAt(i)->curve()->evalPoint(interval.lowerBound());
      const KyGePoint2d to = imp.edgeAt(i)->curve()->evalPoint(interval.upperBound());
      if (std::fabs(from.x - to.x) < 1e-6)
        line = from.x;
    }
  ASSERT_GT(line, 1000.0);
  std::string all;
  double mullionLow = 0.0, mullionHigh = 0.0, transomEnds[2] = {0.0, 0.0};
  int mullions = 0, transoms = 0;
  for (const QorGridAssemblyPiece& piece : qorGridAssemblyPieces(*wall)) {
    all += pieceText(piece) + "\n";
    if (piece.kind != QorGridAssemblyPiece::kMember)
      continue;
    const auto [low, high] =
        std::minmax_element(piece.corners.begin(), piece.corners.end(),
                            [](const KyGePoint2d& a, const KyGePoint2d& b) { return a.x < b.x; });
    if (low->x > 1000.0 && high->x < 2000.0) {
      ++mullions;
      mullionLow = low->x;
      mullionHigh = high->x;
      EXPECT_NEAR(piece.back, row.back, 1e-6);
      EXPECT_NEAR(piece.front, row.front, 1e-6);
    } else if (low->x > 100.0 && high->x < 2900.0) {
      transomEnds[transoms++ % 2] = high->x < 1500.0 ? high->x : low->x;
    }
  }
  SCOPED_TRACE(all);
  ASSERT_EQ(mullions, 2) << "below and above the transoms";
  ASSERT_EQ(transoms, 2);
  // The mullion runs up the wall: its right lies towards the wall's end.
  EXPECT_NEAR(mullionLow, line - row.left, 1e-6);
  EXPECT_NEAR(mullionHigh, line + row.right, 1e-6);
  if (!row.transomsMeetIt)
    return;
  EXPECT_NEAR(std::min(transomEnds[0], transomEnds[1]), mullionLow, 1e-6);
  EXPECT_NEAR(std::max(transomEnds[0], transomEnds[1]), mullionHigh, 1e-6);
}

// Sections keep their extents only from a layout, not in the file: a
// reopened wall draws its members as before.
TEST_P(QorMullionSection, IsDrawnTheSameAfterTheDrawingIsReopened)
{
  giveTheMullion(GetParam());
  const KyDbObjectId id = addStandardWall(false);
  const auto drawn = [](const std::vector<QorGridAssemblyPiece>& pieces) {
    std::string text;
    for (const QorGridAssemblyPiece& piece : pieces)
      text += pieceText(piece) + "\n";
    return text;
  };
  const std::string before = drawn(piecesOf(id));
  const std::string file = path("QorMullionSection.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId readId;
  ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
  EXPECT_EQ(drawn(piecesOf(readId)), before);
}

INSTANTIATE_TEST_SUITE_P(Sections, QorMullionSection, ::testing::ValuesIn(kMullionSections),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell the grid leaves empty holds no glass.
TEST_F(QorGridAssemblyDisplayTest, AnEmptyCellHasNoGlass)
{
  const KyDbObjectId id = addStandardWall(false);
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(wall);
  const auto panes = [&] {
    const std::vector<QorGridAssemblyPiece> pieces = qorGridAssemblyPieces(*wall);
    return std::count_if(pieces.begin(), pieces.end(), [](const QorGridAssemblyPiece& piece) {
      return piece.kind == QorGridAssemblyPiece::kPanel;
    });
  };
  ASSERT_EQ(panes(), 4);
  QorImpGridAssembly& imp = *wall->assemblyImp();
  // The first bay's low pane.
  int emptied = 0;
  for (int i = 0; i < imp.cellCount(); ++i)
    if (QorGridAssemblyCell* cell = imp.cellAt(i);
        cell && cell->hasOutlineRect() && cell->rectMinX() == 150.0 && cell->rectMinY() == 150.0) {
      ASSERT_EQ(cell->setIsEmpty(true), Kymo::eOk);
      ++emptied;
    }
  ASSERT_EQ(emptied, 1);
  EXPECT_EQ(panes(), 3);
}

TEST_F(QorGridAssemblyDisplayTest, TwoMergedCellsAreDrawnAsOnePaneWithoutTheMullionBetween)
{
  const KyDbObjectId id = addStandardWall(false);
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    // The low panes of the two bays.
    auto merge = std::make_unique<QorGeNgCellMergeData>();
    merge->setFirstCellPath({0, 0, 0});
    merge->setSecondCellPath({0, 1, 0});
    wall->assemblyImp()->addCellMerge(std::move(merge));
    ASSERT_EQ(wall->update(), Kymo::eOk);
  }
  const std::vector<QorGridAssemblyPiece> pieces = piecesOf(id);
  const QorDrawnPieceRow& mullion = *std::find_if(
      std::begin(kStandardWallPieces), std::end(kStandardWallPieces),
      [](const QorDrawnPieceRow& row) { return std::string(row.name) == "MullionLow"; });
  std::vector<std::string> panes;
  bool mullionLow = false;
  for (const QorGridAssemblyPiece& piece : pieces) {
    if (piece.kind == QorGridAssemblyPiece::kPanel)
      panes.push_back(pieceText(piece));
    mullionLow = mullionLow || isPieceOfRow(piece, mullion);
  }
  const QorDrawnPieceRow merged = {
      "LowGlassOfBothBays", QorGridAssemblyPiece::kPanel, 150, 2850, 150, 1175, -12.5, 12.5, 0};
  // A second pane over the merged-away cell would lie in the first's plane.
  ASSERT_EQ(panes.size(), 3u) << ::testing::PrintToString(panes);
  EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(),
                          [&](const auto& piece) { return isPieceOfRow(piece, merged); }),
            1)
      << ::testing::PrintToString(panes);
  EXPECT_FALSE(mullionLow) << "the mullion between the merged cells is still drawn";
}

TEST_F(QorGridAssemblyDisplayTest, TheStandardWallDrawsNothingBesidesItsMembersAndGlass)
{
  EXPECT_EQ(piecesOf(addStandardWall(false)).size(), std::size(kStandardWallPieces));
}

// On an arc every corner of every piece lies on the circle of its depth,
// and no drawn stretch turns more than the drawing step.
TEST_F(QorGridAssemblyDisplayTest, OnAnArcThePiecesLieOnTheirOffsetCircles)
{
  const KyDbObjectId id = addStandardWall(true);
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  const QorGridAssemblyPlacement placement = qorGridAssemblyPlacement(*wall);
  const std::vector<QorGridAssemblyPiece> pieces = qorGridAssemblyPieces(*wall);
  ASSERT_FALSE(pieces.empty());
  const KyGePoint3d center(0, kQuarterRadius, 0);
  for (const QorGridAssemblyPiece& piece : pieces) {
    SCOPED_TRACE(pieceText(piece));
    for (const KyGePoint2d& corner : piece.corners)
      for (const double depth : {piece.back, piece.front}) {
        const KyGePoint3d at = placement.at(corner.x, corner.y, depth);
        EXPECT_NEAR(std::hypot(at.x - center.x, at.y - center.y), kQuarterRadius - depth, 1e-6);
        EXPECT_NEAR(at.z, corner.y, 1e-9);
      }
  }
  // The sill of the first bay turns 45 degrees: nine stretches of 5.
  int sillStretches = 0;
  for (const QorGridAssemblyPiece& piece : pieces)
    if (piece.kind == QorGridAssemblyPiece::kMember && piece.corners[0].y == 0.0 &&
        piece.corners[1].y == 0.0 && piece.corners[1].x <= 1500.0 + 1e-6)
      ++sillStretches;
  EXPECT_EQ(sillStretches, 9);
  EXPECT_EQ(placement.stops(0.0, 1500.0).size(), 10u);
}

// Drawn through the representations, with the display properties they keep.

/// What a draw reaches: the points of its outlines and its solids.
class QorGridDrawRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    outlines.emplace_back(points, points + count);
    for (KyGePoint3d& p : outlines.back())
      p.transformBy(modelTransform());
  }
  void body(const Formix::Body& body, const QorStreamColorToPropsMap*) override
  {
    bodies.insert(&body);
    bodyVolumes.push_back(body.volume());
    volume += bodyVolumes.back();
    ++bodyCount;
  }
  void shell(std::uint32_t count, const KyGePoint3d* points, std::uint32_t faceCount,
             const std::int32_t* faces, const KyGiEdgeData*, const KyGiFaceData*,
             const KyGiVertexData*) override
  {
    ++shells;
    const std::size_t first = shellPoints.size();
    for (std::uint32_t i = 0; i < count; ++i)
      shellPoints.push_back(KyGePoint3d(points[i]).transformBy(modelTransform()));
    shellVolumes.push_back(volumeOfShell(&shellPoints[first], faces, faceCount));
  }
  void hatchOutline(const KyGeMatrix3d&, const QorDispCompHatch*, std::uint32_t count,
                    const KyGePoint3d*, const double*) override
  {
    ++hatches;
    hatchCorners.push_back(count);
  }
  void hatchProfile(const KyGeMatrix3d&, const QorDispCompHatch*,
                    const QorGeProfile& profile) override
  {
    hatchedRings.push_back(profile.numRings());
  }
  /// By the divergence theorem over the faces, each loop (a hole's too) a
  /// fan from its first corner: positive for faces turned out.
  static double volumeOfShell(const KyGePoint3d* points, const std::int32_t* faces,
                              std::uint32_t size)
  {
    double volume = 0.0;
    for (std::uint32_t at = 0; at < size;) {
      const std::int32_t n = std::abs(faces[at]);
      const KyGeVector3d first = points[faces[at + 1]].asVector();
      for (std::int32_t i = 1; i + 1 < n; ++i)
        volume += first.dotProduct(points[faces[at + 1 + i]].asVector().crossProduct(
                      points[faces[at + 2 + i]].asVector())) /
                  6.0;
      at += 1 + n;
    }
    return volume;
  }
  std::vector<std::vector<KyGePoint3d>> outlines;
  std::size_t hatches = 0;
  std::vector<std::uint32_t> hatchCorners;
  std::vector<int> hatchedRings;
  std::vector<double> shellVolumes;
  std::vector<KyGePoint3d> shellPoints;
  std::size_t shells = 0;
  /// Only told apart while the draw lasts: the solids are the draw's own.
  std::set<const Formix::Body*> bodies;
  std::vector<double> bodyVolumes;
  std::size_t bodyCount = 0;
  double volume = 0.0;
};

class QorGridAssemblyDrawTest : public QorGridAssemblyDisplayTest {
protected:
  template <class Rep> KyDbObjectId addRep(const char* key)
  {
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    EXPECT_TRUE(reps.isValid());
    KyDbObjectId id;
    EXPECT_EQ(reps.setAt(key, std::make_unique<Rep>(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId propsOf(KyDbObjectId repId)
  {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
  void draw(KyDbObjectId repId, KyDbObjectId wallId, QorGridDrawRecorder& stream)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(wallId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall && rep);
    stream.pushObject(wall.get());
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
  }
};

TEST_F(QorGridAssemblyDrawTest, ThePlanCutsAtItsPropertiesCutHeight)
{
  const KyDbObjectId repId = addRep<QorDbDispRepCurtainWallPlan>("QorDbDispRepCurtainWallPlan");
  const KyDbObjectId wallId = addStandardWall(false);
  const auto cutsAt = [&](double height) {
    QorGridDrawRecorder stream;
    draw(repId, wallId, stream);
    for (const auto& outline : stream.outlines)
      for (const KyGePoint3d& point : outline)
        EXPECT_NEAR(point.z, height, 1e-9);
    return stream.outlines.size();
  };
  // At 1000 the two jambs, the mullion and the two low panes, each a closed
  // outline round its section.
  EXPECT_EQ(cutsAt(QorGridAssemblyPlanDispData::kDefaultCutHeight), 5u);
  {
    QorGridDrawRecorder stream;
    draw(repId, wallId, stream);
    double area = 0.0;
    for (const auto& outline : stream.outlines) {
      ASSERT_GE(outline.size(), 5u);
      EXPECT_EQ(outline.front(), outline.back()) << "closed";
      for (std::size_t i = 0; i + 1 < outline.size(); ++i)
        area += outline[i].x * outline[i + 1].y - outline[i + 1].x * outline[i].y;
    }
    EXPECT_NEAR(std::fabs(area) / 2.0, 3 * 150.0 * 50.0 + 2 * 1275.0 * 25.0, 1e-6);
  }
  {
    KyDbOpenGuard<QorDbDispPropsGridAssemblyPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props.status(), Kymo::eOk);
    ASSERT_EQ(props->setCutHeights({1800.0, 400.0}), Kymo::eOk);
  }
  // At 1800 the high jambs, the high mullion and the two high panes.
  EXPECT_EQ(cutsAt(1800.0), 5u);
  {
    KyDbOpenGuard<QorDbDispPropsGridAssemblyPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setCutHeights({3000.0}), Kymo::eOk);
  }
  QorGridDrawRecorder above;
  draw(repId, wallId, above);
  EXPECT_TRUE(above.outlines.empty()) << "a cut above the wall meets nothing";
}

// Each component's outline and hatch: hatches shown over every section, and
// outlines switched off hide the sections.
TEST_F(QorGridAssemblyDrawTest, ThePlanDrawsEachSectionUnderItsComponentsOutlineAndHatch)
{
  const KyDbObjectId repId = addRep<QorDbDispRepCurtainWallPlan>("QorDbDispRepCurtainWallPlan");
  const KyDbObjectId wallId = addStandardWall(false);
  constexpr int kComponents = 8;
  {
    KyDbOpenGuard<QorDbDispPropsGridAssemblyPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setComponentCount(kComponents), Kymo::eOk);
    for (int i = 0; i < kComponents; ++i)
      props->hatchAt(i)->setVisible(true);
  }
  QorGridDrawRecorder hatched;
  draw(repId, wallId, hatched);
  EXPECT_EQ(hatched.outlines.size(), 5u);
  EXPECT_EQ(hatched.hatches, 5u) << "one hatch a section";
  // A hatch's outline is open: the section's closing point is not a corner of it.
  ASSERT_EQ(hatched.hatchCorners.size(), hatched.outlines.size());
  for (std::size_t i = 0; i < hatched.outlines.size(); ++i)
    EXPECT_EQ(hatched.hatchCorners[i] + 1, hatched.outlines[i].size()) << "section " << i;
  {
    KyDbOpenGuard<QorDbDispPropsGridAssemblyPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    for (int i = 0; i < kComponents; ++i) {
      props->entityAt(i)->setVisible(false);
      props->hatchAt(i)->setVisible(false);
    }
  }
  QorGridDrawRecorder hidden;
  draw(repId, wallId, hidden);
  EXPECT_TRUE(hidden.outlines.empty());
  EXPECT_EQ(hidden.hatches, 0u);
}

/// One component of the Standard set switched off in plan, and what of the
/// cut at 1000 stays: the two jambs, the mullion and the two low panes but
/// that component's.
struct QorHiddenComponentRow {
  const char* name;
  int component;
  /// Where along the wall the sections drawn lie, by their middles.
  std::vector<double> drawn;
};

const QorHiddenComponentRow kHiddenComponents[] = {
    {"Glass", 0, {75, 1500, 2925}},
    {"Frame", 1, {787.5, 1500, 2212.5}},
    {"Mullion", 2, {75, 787.5, 2212.5, 2925}},
};

class QorHiddenComponent : public QorGridAssemblyDrawTest,
                           public ::testing::WithParamInterface<QorHiddenComponentRow> {};

// The set lists its infills, then its boundary edges, then its internal
// edges: each member and pane answers to its own component's outline.
TEST_P(QorHiddenComponent, TakesOnlyItsOwnSectionsOutOfThePlan)
{
  const KyDbObjectId repId = addRep<QorDbDispRepCurtainWallPlan>("QorDbDispRepCurtainWallPlan");
  const KyDbObjectId wallId = addStandardWall(false);
  {
    KyDbOpenGuard<QorDbDispPropsGridAssemblyPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setComponentCount(3), Kymo::eOk);
    props->entityAt(GetParam().component)->setVisible(false);
  }
  QorGridDrawRecorder stream;
  draw(repId, wallId, stream);
  std::vector<double> middles;
  for (const auto& outline : stream.outlines) {
    const auto [low, high] =
        std::minmax_element(outline.begin(), outline.end(),
                            [](const KyGePoint3d& a, const KyGePoint3d& b) { return a.x < b.x; });
    middles.push_back((low->x + high->x) / 2.0);
  }
  std::sort(middles.begin(), middles.end());
  EXPECT_EQ(middles, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(StandardWall, QorHiddenComponent, ::testing::ValuesIn(kHiddenComponents),
                         [](const auto& info) { return std::string(info.param.name); });

// A wall that stands away from the origin, turned a quarter, draws where it
// stands: its plan sections run up from (5000, 2000), within the glass's
// and the members' depth of its baseline.
TEST_F(QorGridAssemblyDrawTest, ThePlanDrawsTheWallWhereItStands)
{
  const KyDbObjectId repId = addRep<QorDbDispRepCurtainWallPlan>("QorDbDispRepCurtainWallPlan");
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  ASSERT_EQ(wall->setBaseline({5000, 2000, 0}, {5000, 5000, 0}), Kymo::eOk);
  ASSERT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
  QorDictCurtainWallLayoutStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(wall->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  KyDbObjectId wallId;
  ASSERT_EQ(qorAppendToModelSpace(std::move(wall), wallId, &mDb), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> placed(wallId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(placed->update(), Kymo::eOk);
  }
  QorGridDrawRecorder stream;
  draw(repId, wallId, stream);
  ASSERT_EQ(stream.outlines.size(), 5u);
  for (const auto& outline : stream.outlines)
    for (const KyGePoint3d& point : outline) {
      EXPECT_NEAR(point.x, 5000.0, 25.0 + 1e-9) << point.y;
      EXPECT_GE(point.y, 2000.0 - 1e-9);
      EXPECT_LE(point.y, 5000.0 + 1e-9);
    }
}

/// A profile for the members, inserted at the middle of its 150 x 50 box.
struct QorMemberProfileRow {
  const char* name;
  std::vector<std::vector<KyGePoint2d>> rings;
  double area;
};

const QorMemberProfileRow kMemberProfiles[] = {
    {"Box", {{{0, 0}, {150, 0}, {150, 50}, {0, 50}}}, 7500},
    {"Angle", {{{0, 0}, {150, 0}, {150, 20}, {20, 20}, {20, 50}, {0, 50}}}, 3600},
    {"Tube",
     {{{0, 0}, {150, 0}, {150, 50}, {0, 50}}, {{20, 20}, {20, 30}, {130, 30}, {130, 20}}},
     6400},
};

class QorProfiledMember : public QorGridAssemblyDrawTest,
                          public ::testing::WithParamInterface<QorMemberProfileRow> {
protected:
  /// The row's profile on the Standard style's mullion, and on its frame when asked.
  void giveTheProfile(bool frameToo)
  {
    QorGeProfile shape;
    for (const std::vector<KyGePoint2d>& ring : GetParam().rings)
      ASSERT_EQ(shape.addRing(std::make_unique<QorGeRing>(ring)), Kymo::eOk);
    QorDictProfileDef definitions(&mDb);
    ASSERT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    ASSERT_EQ(record->setProfile(shape, false, KyGePoint2d(75, 25)), Kymo::eOk);
    KyDbObjectId profileId;
    ASSERT_EQ(definitions.setAt(GetParam().name, std::move(record), &profileId), Kymo::eOk);
    QorDictCurtainWallLayoutStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styles.getStandardRecordId(),
                                                KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->componentSet()->internalEdgeAt(0)->setProfileDefId(profileId), Kymo::eOk);
    if (frameToo) {
      ASSERT_EQ(style->componentSet()->boundaryEdgeAt(0)->setProfileDefId(profileId), Kymo::eOk);
    }
  }
};

// The mullion and the transoms sweep their profile: in the model solids
// of the profile's area along their lengths; in plan, cut at 1000, the
// profile's rings round its line at 1500 (across it to the left, through
// the grid plane at the profile's height), hatched round its holes.
TEST_P(QorProfiledMember, TheMullionIsDrawnAsItsProfile)
{
  giveTheProfile(false);
  const KyDbObjectId wallId = addStandardWall(false);
  QorGridDrawRecorder model;
  draw(addRep<QorDbDispRepCurtainWallModel>("QorDbDispRepCurtainWallModel"), wallId, model);
  // The mullion's two lengths and the transoms', all cut square.
  std::vector<double> expected;
  for (const QorGridAssemblyPiece& piece : piecesOf(wallId))
    if (!piece.profile.empty())
      expected.push_back(GetParam().area * (piece.corners[1] - piece.corners[0]).length());
  ASSERT_EQ(expected.size(), 4u);
  std::sort(expected.begin(), expected.end());
  std::vector<double> volumes = model.shellVolumes;
  std::sort(volumes.begin(), volumes.end());
  ASSERT_EQ(volumes.size(), expected.size());
  for (std::size_t i = 0; i < volumes.size(); ++i)
    EXPECT_NEAR(volumes[i], expected[i], 1e-3);

  const KyDbObjectId planId = addRep<QorDbDispRepCurtainWallPlan>("QorDbDispRepCurtainWallPlan");
  {
    KyDbOpenGuard<QorDbDispPropsGridAssemblyPlan> props(propsOf(planId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setComponentCount(3), Kymo::eOk);
    props->hatchAt(2)->setVisible(true);
  }
  QorGridDrawRecorder plan;
  draw(planId, wallId, plan);
  std::vector<std::vector<KyGePoint3d>> mullion;
  for (const auto& outline : plan.outlines)
    if (std::all_of(outline.begin(), outline.end(), [](const KyGePoint3d& point) {
          return std::fabs(point.x - 1500.0) <= 75.0 + 1e-9;
        }))
      mullion.push_back(outline);
  ASSERT_EQ(mullion.size(), GetParam().rings.size());
  for (std::size_t r = 0; r < mullion.size(); ++r) {
    const std::vector<KyGePoint2d>& ring = GetParam().rings[r];
    ASSERT_EQ(mullion[r].size(), ring.size() + 1) << "closed";
    for (const KyGePoint3d& point : mullion[r]) {
      const bool onTheProfile = std::any_of(ring.begin(), ring.end(), [&](const KyGePoint2d& at) {
        return point.isEqualTo(KyGePoint3d(1500.0 - (at.x - 75.0), at.y - 25.0, 1000.0));
      });
      EXPECT_TRUE(onTheProfile) << point.x << "," << point.y << "," << point.z;
    }
  }
  if (GetParam().rings.size() > 1)
    EXPECT_EQ(plan.hatchedRings, std::vector<int>{int(GetParam().rings.size())});
  else
    EXPECT_TRUE(plan.hatchedRings.empty());
}

// Frame members mitre where they meet: swept, each end of the profile
// keeps to the cut the plain member's corners show, so every point of the
// swept solids is one of a member's corners, and with a profile as large
// as its extents they hold the plain members' volume.
TEST_P(QorProfiledMember, FrameMembersSweepToTheirMitres)
{
  giveTheProfile(true);
  const KyDbObjectId wallId = addStandardWall(false);
  QorGridDrawRecorder model;
  draw(addRep<QorDbDispRepCurtainWallModel>("QorDbDispRepCurtainWallModel"), wallId, model);
  double plain = 0.0;
  std::vector<KyGePoint2d> cornersOfMembers;
  for (const QorGridAssemblyPiece& piece : piecesOf(wallId))
    if (!piece.profile.empty()) {
      plain += volumeOf(piece);
      cornersOfMembers.insert(cornersOfMembers.end(), piece.corners.begin(), piece.corners.end());
    }
  ASSERT_EQ(model.shellVolumes.size(), 12u) << "eight frame members, two mullions, two transoms";
  double swept = 0.0;
  for (const double volume : model.shellVolumes) {
    EXPECT_GT(volume, 0.0) << "faces turned out";
    swept += volume;
  }
  if (std::string(GetParam().name) == "Box")
    EXPECT_NEAR(swept, plain, 1e-6 * plain);
  else
    EXPECT_LT(swept, plain);
  for (const KyGePoint3d& point : model.shellPoints) {
    if (std::string(GetParam().name) != "Box")
      break;
    const bool atACorner =
        std::any_of(cornersOfMembers.begin(), cornersOfMembers.end(), [&](const KyGePoint2d& at) {
          return at.isEqualTo(KyGePoint2d(point.x, point.z));
        });
    EXPECT_TRUE(atACorner) << point.x << "," << point.z;
  }
}

// Cut in a double mitre, the profile's end keeps to the two facets: every
// point where it ends lies on the cut from the right face over the apex to
// the left face that the plain member's corners show.
TEST_P(QorProfiledMember, ADoubleMitreCutsTheProfileAtItsApex)
{
  giveTheProfile(false);
  const KyDbObjectId id = addStandardWall(false);
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(wall);
  QorImpGridAssembly& imp = *wall->assemblyImp();
  QorGridAssemblyEdge* mullion = nullptr;
  for (int i = 0; i < imp.edgeCount() && !mullion; ++i)
    if (imp.edgeAt(i)->isInternal() && imp.edgeAt(i)->curve()->type() == KyGe::kLineSeg2d)
      mullion = imp.edgeAt(i);
  ASSERT_TRUE(mullion);
  auto cut = std::make_unique<QorGaCleanupMitreDouble>();
  cut->setFirstLength(10.0);
  cut->setSecondLength(-10.0);
  cut->setApex({30.0, 20.0});
  ASSERT_EQ(mullion->setEndCleanup(std::move(cut)), Kymo::eOk);
  const auto onSegment = [](const KyGePoint2d& point, const KyGePoint2d& a, const KyGePoint2d& b) {
    const KyGeVector2d along = b - a;
    const double share = (point - a).dotProduct(along) / along.lengthSqrd();
    return share >= -1e-9 && share <= 1.0 + 1e-9 && (a + along * share).isEqualTo(point);
  };
  bool found = false;
  for (const QorGridAssemblyPiece& piece : qorGridAssemblyPieces(*wall)) {
    if (piece.profile.empty() || piece.corners.size() != 5)
      continue;
    found = true;
    for (const QorGridSweptRing& ring : piece.profile)
      for (const KyGePoint3d& end : ring.end) {
        const KyGePoint2d point(end.x, end.y);
        EXPECT_TRUE(onSegment(point, piece.corners[1], piece.corners[2]) ||
                    onSegment(point, piece.corners[2], piece.corners[3]))
            << point.x << "," << point.y << " " << pieceText(piece);
      }
  }
  EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Profiles, QorProfiledMember, ::testing::ValuesIn(kMemberProfiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGridAssemblyDrawTest, TheModelSharesOneSolidPerShapeOfPiece)
{
  const KyDbObjectId repId = addRep<QorDbDispRepCurtainWallModel>("QorDbDispRepCurtainWallModel");
  const KyDbObjectId wallId = addStandardWall(false);
  QorGridDrawRecorder stream;
  draw(repId, wallId, stream);
  const std::vector<QorGridAssemblyPiece> pieces = piecesOf(wallId);
  EXPECT_EQ(stream.bodyCount, pieces.size());
  double volume = 0.0;
  for (const QorGridAssemblyPiece& piece : pieces)
    volume += volumeOf(piece);
  EXPECT_NEAR(stream.volume, volume, 1e-3 * volume);
  // The four panes are one solid; the members come in a few lengths.
  EXPECT_LT(stream.bodies.size(), pieces.size() - 3);
}

// Two panes of one outline but not of one thickness are two solids, each
// drawn with its own volume: the thin pane's solid would lose the thick one's.
TEST_F(QorGridAssemblyDrawTest, TheModelSharesNoSolidBetweenPanesOfTwoThicknesses)
{
  const KyDbObjectId repId = addRep<QorDbDispRepCurtainWallModel>("QorDbDispRepCurtainWallModel");
  const double thin = 25.0, thick = 40.0;
  // The style holds the thick infill before a cell names it: a layout drops
  // an override whose infill its component set lacks.
  std::uint16_t thickId = 0;
  {
    QorDictCurtainWallLayoutStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styles.getStandardRecordId(),
                                                KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    auto panel = std::make_unique<QorGeNestedGridInfillStyled>();
    ASSERT_EQ(panel->setPanelThickness(thick), Kymo::eOk);
    QorGaComponentSet& set = *style->componentSet();
    ASSERT_EQ(set.addInfill(std::move(panel)), Kymo::eOk);
    thickId = set.infillAt(set.infillCount() - 1)->id();
  }
  const KyDbObjectId wallId = addStandardWall(false);
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(wallId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    // The first bay's low pane: the root, its first column, that column's
    // first row. The column itself is divided and takes no override.
    auto record = std::make_unique<QorGeNgCellOverride>();
    ASSERT_EQ(record->setCellPath({0, 0, 0}), Kymo::eOk);
    ASSERT_EQ(record->setInfillId(thickId), Kymo::eOk);
    ASSERT_EQ(wall->assemblyImp()->addCellOverride(std::move(record)), Kymo::eOk);
    ASSERT_EQ(wall->updateLayout(), Kymo::eOk);
  }
  std::multiset<double> thicknesses;
  double volume = 0.0;
  for (const QorGridAssemblyPiece& piece : piecesOf(wallId)) {
    if (piece.kind == QorGridAssemblyPiece::kPanel)
      thicknesses.insert(piece.front - piece.back);
    volume += volumeOf(piece);
  }
  ASSERT_EQ(thicknesses, (std::multiset<double>{thin, thin, thin, thick}));
  QorGridDrawRecorder stream;
  draw(repId, wallId, stream);
  EXPECT_NEAR(stream.volume, volume, 1e-6 * volume);
  // Every member is far smaller than a pane.
  const double paneArea = 1275.0 * 1025.0;
  std::multiset<double> paneThicknesses;
  for (const double drawn : stream.bodyVolumes)
    if (drawn > paneArea * thin / 2.0)
      paneThicknesses.insert(std::round(drawn / paneArea));
  EXPECT_EQ(paneThicknesses, thicknesses);
}

// Drawn on an arc, every point of every solid lies on the circle of one of
// the depths the members and panels have, and the long sills and heads come
// in many stretches.
TEST_F(QorGridAssemblyDrawTest, OnAnArcTheModelsPointsLieOnTheOffsetCircles)
{
  const KyDbObjectId repId = addRep<QorDbDispRepCurtainWallModel>("QorDbDispRepCurtainWallModel");
  const KyDbObjectId wallId = addStandardWall(true);
  QorGridDrawRecorder stream;
  draw(repId, wallId, stream);
  EXPECT_TRUE(stream.bodies.empty()) << "no two stretches of an arc are placed alike";
  EXPECT_GT(stream.shells, piecesOf(wallId).size()) << "the panels in stretches of 5 degrees";
  ASSERT_FALSE(stream.shellPoints.empty());
  const KyGePoint3d center(0, kQuarterRadius, 0);
  for (const KyGePoint3d& point : stream.shellPoints) {
    const double radius = std::hypot(point.x - center.x, point.y - center.y);
    double nearest = HUGE_VAL;
    for (const double depth : {-25.0, 25.0, -12.5, 12.5})
      nearest = std::min(nearest, std::fabs(radius - (kQuarterRadius - depth)));
    EXPECT_LT(nearest, 1e-6) << point.x << "," << point.y << "," << point.z;
  }
}

using QorRing = std::vector<KyGePoint2d>;

double ringArea(const QorRing& ring)
{
  double area = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const KyGePoint2d& a = ring[i];
    const KyGePoint2d& b = ring[(i + 1) % ring.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2.0;
}

bool insideRing(const QorRing& ring, const KyGePoint2d& point)
{
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
    if ((ring[i].y > point.y) != (ring[j].y > point.y) &&
        point.x <
            ring[j].x + (ring[i].x - ring[j].x) * (point.y - ring[j].y) / (ring[i].y - ring[j].y))
      inside = !inside;
  return inside;
}

// A panel over a cell with holes: outlines counter-clockwise that cover the
// cell outside its holes, none reaching into one.
struct QorHoledCellCase {
  const char* name;
  QorRing outline;
  std::vector<QorRing> holes;
  std::size_t outlines;
};
const QorRing kSquare{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
const QorHoledCellCase kHoledCells[] = {
    {"noHoleIsOneOutline", kSquare, {}, 1},
    {"aSquareHoleLeavesFourStrips", kSquare, {{{400, 400}, {400, 600}, {600, 600}, {600, 400}}}, 4},
    {"aDiamondHole", kSquare, {{{500, 300}, {300, 500}, {500, 700}, {700, 500}}}, 6},
    {"twoHolesSideBySide",
     kSquare,
     {{{100, 100}, {100, 300}, {300, 300}, {300, 100}},
      {{600, 500}, {600, 900}, {800, 900}, {800, 500}}},
     7},
    {"aHoleThatClosedUpIsLeftOut", kSquare, {{{400, 400}, {600, 600}}}, 1},
    {"anOutlineThatClosedUpHasNoPanel", {{0, 0}, {1000, 1000}}, {}, 0},
    {"aHoleInAnOutlineCutByASlopedRoof",
     {{0, 0}, {1000, 0}, {1000, 600}, {0, 1000}},
     {{{400, 200}, {400, 400}, {600, 400}, {600, 200}}},
     4},
};
class QorHoledCellPanels : public ::testing::TestWithParam<QorHoledCellCase> {};

TEST_P(QorHoledCellPanels, CoverTheCellOutsideItsHoles)
{
  const QorHoledCellCase& given = GetParam();
  auto profile = std::make_unique<QorGeProfile>();
  ASSERT_EQ(profile->addRing(std::make_unique<QorGeRing>(given.outline)), Kymo::eOk);
  double area = ringArea(given.outline);
  for (const QorRing& hole : given.holes) {
    ASSERT_EQ(profile->addRing(std::make_unique<QorGeRing>(hole)), Kymo::eOk);
    area -= std::fabs(ringArea(hole));
  }
  QorGridAssemblyCell cell;
  ASSERT_EQ(cell.setOutlineProfile(std::move(profile)), Kymo::eOk);
  const std::vector<QorRing> outlines = qorGridPanelOutlines(cell);
  EXPECT_EQ(outlines.size(), given.outlines);
  double covered = 0.0;
  for (const QorRing& outline : outlines) {
    ASSERT_GE(outline.size(), 3u);
    EXPECT_GT(ringArea(outline), 0.0) << "counter-clockwise";
    for (std::size_t i = 0; i < outline.size(); ++i)
      EXPECT_FALSE(outline[i].isEqualTo(outline[(i + 1) % outline.size()]))
          << "where two sides meet, one corner: " << outline[i].x << "," << outline[i].y;
    covered += ringArea(outline);
    KyGePoint2d middle(0, 0);
    for (const KyGePoint2d& corner : outline) {
      middle.x += corner.x / double(outline.size());
      middle.y += corner.y / double(outline.size());
    }
    EXPECT_TRUE(insideRing(given.outline, middle));
    for (const QorRing& hole : given.holes)
      EXPECT_FALSE(insideRing(hole, middle)) << middle.x << "," << middle.y;
  }
  EXPECT_NEAR(covered, area, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Cells, QorHoledCellPanels, ::testing::ValuesIn(kHoledCells),
                         [](const auto& info) { return std::string(info.param.name); });

// A rectangle cell with no width or no height holds no panel.
TEST(QorGridPanelOutlinesTest, AFlatRectangleCellHasNone)
{
  for (const bool flatAlong : {true, false}) {
    QorGridAssemblyCell cell;
    ASSERT_EQ(cell.setRectMinX(0), Kymo::eOk);
    ASSERT_EQ(cell.setRectMinY(0), Kymo::eOk);
    ASSERT_EQ(cell.setRectMaxX(flatAlong ? 0 : 500), Kymo::eOk);
    ASSERT_EQ(cell.setRectMaxY(flatAlong ? 500 : 0), Kymo::eOk);
    ASSERT_TRUE(cell.hasOutlineRect());
    EXPECT_TRUE(qorGridPanelOutlines(cell).empty()) << flatAlong;
  }
  QorGridAssemblyCell whole;
  ASSERT_EQ(whole.setRectMaxX(500), Kymo::eOk);
  ASSERT_EQ(whole.setRectMaxY(500), Kymo::eOk);
  EXPECT_EQ(qorGridPanelOutlines(whole).size(), 1u);
}

// The end of a straight wall's baseline and the quarter circle's end.
TEST(QorGridAssemblyPlacementTest, PointsGoAlongTheBaselineAndDepthToItsLeft)
{
  const QorGridAssemblyPlacement straight;
  const KyGePoint3d end = straight.at(3000, 1000, 25);
  EXPECT_EQ(end, KyGePoint3d(3000, 25, 1000));
  EXPECT_EQ(straight.stops(0.0, 1e9), (std::vector<double>{0.0, 1e9}));
  const double radius = 2000.0;
  const QorGridAssemblyPlacement left(radius);
  const KyGePoint3d quarter = left.at(radius * std::numbers::pi / 2.0, 0, 100);
  EXPECT_NEAR(quarter.x, radius - 100, 1e-9);
  EXPECT_NEAR(quarter.y, radius, 1e-9);
  const QorGridAssemblyPlacement right(-radius);
  const KyGePoint3d down = right.at(radius * std::numbers::pi / 2.0, 0, 0);
  EXPECT_NEAR(down.x, radius, 1e-9);
  EXPECT_NEAR(down.y, -radius, 1e-9);
}

// Along a path that turns left by a right angle: the sides keep their
// depth, both faces meet on the corner's mitre, runs are cut at the
// corner, and a point placed gives back where it was placed.
TEST(QorGridAssemblyPlacementTest, AlongAPathTheFacesMeetOnTheMitreOfEachBend)
{
  const QorGridAssemblyPlacement path({{0, 0}, {3000, 0}, {3000, 2000}}, 0.0);
  EXPECT_FALSE(path.isStraight());
  EXPECT_NEAR(path.at(1000, 500, 100).y, 100, 1e-9);
  EXPECT_NEAR(path.at(1000, 500, 100).z, 500, 1e-9);
  EXPECT_NEAR(path.at(4000, 0, 100).x, 2900, 1e-9);
  EXPECT_TRUE(path.at(3000, 0, 100).isEqualTo(KyGePoint3d(2900, 100, 0)));
  EXPECT_TRUE(path.at(3000, 0, -100).isEqualTo(KyGePoint3d(3100, -100, 0)));
  EXPECT_TRUE(path.at(0, 0, 0).isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(path.at(5000, 0, 0).isEqualTo(KyGePoint3d(3000, 2000, 0)));
  EXPECT_EQ(path.stops(1000, 4000), (std::vector<double>{1000, 3000, 4000}));
  EXPECT_EQ(path.stops(3500, 4000), (std::vector<double>{3500, 4000}));
  for (const auto& [along, depth] : {std::pair{1000.0, 100.0}, {4500.0, -50.0}}) {
    const KyGePoint2d back = path.alongAndDepth(path.at(along, 700, depth));
    EXPECT_NEAR(back.x, along, 1e-9);
    EXPECT_NEAR(back.y, depth, 1e-9);
  }
  // Stretched to the curve's own length.
  const QorGridAssemblyPlacement stretched({{0, 0}, {1000, 0}}, 2000.0);
  EXPECT_TRUE(stretched.at(2000, 0, 0).isEqualTo(KyGePoint3d(1000, 0, 0)));
}

struct BendCase {
  const char* name;
  double turn; // radians, above 0 to the left
};

const BendCase kBends[] = {
    {"SlightLeft", std::numbers::pi / 6},
    {"SharpLeft", 2 * std::numbers::pi / 3},
    {"QuarterRight", -std::numbers::pi / 2},
    {"SixtyRight", -std::numbers::pi / 3},
};

class QorGridAssemblyPlacementBend : public ::testing::TestWithParam<BendCase> {};

// However far the path turns, a face keeps its depth from both sides of the
// bend where they meet: the point at the bend lies that far from each side.
TEST_P(QorGridAssemblyPlacementBend, AFaceKeepsItsDepthFromBothSidesAtTheBend)
{
  const double turn = GetParam().turn;
  const KyGeVector2d second(std::cos(turn), std::sin(turn));
  const KyGePoint2d bend(3000, 0);
  const QorGridAssemblyPlacement path({{0, 0}, bend, bend + second * 2000.0}, 0.0);
  for (const double depth : {100.0, -60.0}) {
    SCOPED_TRACE(depth);
    const KyGePoint3d at = path.at(3000, 0, depth);
    const KyGeVector2d fromBend(at.x - bend.x, at.y - bend.y);
    EXPECT_NEAR(at.y, depth, 1e-9) << "from the first side";
    EXPECT_NEAR(fromBend.dotProduct(second.perpVector()), depth, 1e-9) << "from the second side";
  }
}
INSTANTIATE_TEST_SUITE_P(Turns, QorGridAssemblyPlacementBend, ::testing::ValuesIn(kBends),
                         [](const auto& info) { return std::string(info.param.name); });

// A point placed on either arc, or along a straight baseline, gives back
// where along and how deep it was placed: what a pick on the plan asks.
TEST(QorGridAssemblyPlacementTest, APlacedPointGivesBackItsPlaceAlongAndItsDepth)
{
  for (const double radius : {0.0, 2000.0, -2000.0}) {
    const QorGridAssemblyPlacement placement(radius);
    for (const double along : {0.0, 700.0, 2500.0, 5000.0})
      for (const double depth : {-25.0, 0.0, 40.0}) {
        SCOPED_TRACE(std::to_string(radius) + " " + std::to_string(along) + " " +
                     std::to_string(depth));
        const KyGePoint2d back = placement.alongAndDepth(placement.at(along, 1200.0, depth));
        EXPECT_NEAR(back.x, along, 1e-6);
        EXPECT_NEAR(back.y, depth, 1e-6);
      }
  }
}

} // namespace
