// QorUiCellRoofEdgeTest.cpp - the rows of the roof edge and face lists: the
// slope, rise and run guards, the value each mode derives, the faces an edge
// row keeps, an edge read and written back (all or nothing), and rows copied
// through the table.
#include <cmath>
#include <numbers>

#include "QorEdifexModuleTest.h"
#include "QorRoofEdges.h"
#include "QorUiCellRoofEdge.h"
#include "QorUiCellTable.h"

namespace {

// Angles are held in radians; the tests multiply by this to state them in degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

using QorUiCellRoofEdgeTest = QorEdifexDocumentTest;

TEST(QorRoofSlopeFormulas, SlopesOfARightAngleAndMoreNeverDivideByZero)
{
  // A run of zero gives an upright slope instead of a division. The other way round, the run is
  // rise / tan(slope), so level, upright and steeper slopes answer 0.
  EXPECT_DOUBLE_EQ(qorRoofSlopeFromRiseRun(5.0, 0.0), 90.0 * kDegree);
  EXPECT_DOUBLE_EQ(qorRoofSlopeFromRiseRun(100.0, 100.0), 45.0 * kDegree);
  EXPECT_EQ(qorRoofRunFromSlope(0.0, 50.0), 0.0);
  EXPECT_EQ(qorRoofRunFromSlope(90.0 * kDegree, 50.0), 0.0);
  EXPECT_EQ(qorRoofRunFromSlope(95.0 * kDegree, 50.0), 0.0);
  EXPECT_DOUBLE_EQ(qorRoofRunFromSlope(45.0 * kDegree, 50.0), 50.0);
  // The first argument is the rise held so far, and it comes back unchanged when the slope is
  // upright or below level. In between, the rise is computed: 100 * tan(45 degrees) = 100.
  EXPECT_EQ(qorRoofRiseFromSlope(7.0, 90.0 * kDegree, 100.0), 7.0) << "kept at upright";
  EXPECT_EQ(qorRoofRiseFromSlope(7.0, -0.1, 100.0), 7.0) << "kept below level";
  EXPECT_DOUBLE_EQ(qorRoofRiseFromSlope(7.0, 45.0 * kDegree, 100.0), 100.0);
}

// The first three values are put into the row, recalc(mode) runs, and the want values are what all
// three cells must then hold.
struct EdgeRecalcCase {
  const char* name;
  int mode;
  double slopeDegrees, overhang, rise;
  double wantSlopeDegrees, wantOverhang, wantRise;
};
// At 45 degrees the tangent is 1, so 600 gives 600 in modes 0, 1 and 2. In mode 1, exactly 90
// degrees keeps the old overhang of 100 while 95 degrees sets it to 0. The last case starts from
// values that don't agree, as 600 at 10 degrees would rise about 106, so any recalculation would
// show.
const EdgeRecalcCase kEdgeRecalcCases[] = {
    {"SlopeFromRiseOverOverhang", 0, 10.0, 600.0, 600.0, 45.0, 600.0, 600.0},
    {"OverhangFromSlopeAndRise", 1, 45.0, 100.0, 600.0, 45.0, 600.0, 600.0},
    {"UprightKeepsTheOverhang", 1, 90.0, 100.0, 600.0, 90.0, 100.0, 600.0},
    {"BeyondUprightHasNoOverhang", 1, 95.0, 100.0, 600.0, 95.0, 0.0, 600.0},
    {"RiseFromSlopeAndOverhang", 2, 45.0, 600.0, 1.0, 45.0, 600.0, 600.0},
    {"UprightKeepsTheRise", 2, 90.0, 600.0, 1.0, 90.0, 600.0, 1.0},
    {"AnotherModeChangesNothing", 3, 10.0, 600.0, 1.0, 10.0, 600.0, 1.0},
};

TEST_F(QorUiCellRoofEdgeTest, EachModeDerivesItsValueFromTheOtherTwo)
{
  for (const EdgeRecalcCase& c : kEdgeRecalcCases) {
    SCOPED_TRACE(c.name);
    QorUiCellRoofEdge edge(drawing());
    edge.slope.setAngle(c.slopeDegrees * kDegree);
    edge.overhang.setDistance(c.overhang);
    edge.overhangRise.setDistance(c.rise);
    edge.recalc(c.mode);
    EXPECT_NEAR(edge.slope.angle(), c.wantSlopeDegrees * kDegree, 1e-12);
    EXPECT_NEAR(edge.overhang.distance(), c.wantOverhang, 1e-9);
    EXPECT_NEAR(edge.overhangRise.distance(), c.wantRise, 1e-9);
  }
}

struct FaceRiseCase {
  const char* name;
  double slopeDegrees, wantRise;
};
// The tangent of 135 degrees is -1, yet the rise expected is +100, the same as at 45 degrees.
const FaceRiseCase kFaceRiseCases[] = {
    {"HalfARightAngle", 45.0, 100.0},
    {"UprightHasNone", 90.0, 0.0},
    {"BeyondUprightMeasuredAsItsMirror", 135.0, 100.0},
    {"AHalfTurnKeepsTheRise", 180.0, 7.0},
};

TEST_F(QorUiCellRoofEdgeTest, AFacesRiseFollowsItsSlopeOverTheRun)
{
  for (const FaceRiseCase& c : kFaceRiseCases) {
    SCOPED_TRACE(c.name);
    QorUiCellRoofFace face;
    face.setRun(100.0);
    // The starting rise of 7 tells a rise that was kept from one computed as 0: upright must
    // replace it, a half turn must leave it.
    face.rise.setDistance(7.0);
    face.setSlope(c.slopeDegrees * kDegree);
    face.riseFromSlope();
    EXPECT_NEAR(face.rise.distance(), c.wantRise, 1e-9);
  }
  QorUiCellRoofFace face;
  face.setRun(100.0);
  face.rise.setDistance(100.0);
  face.slopeFromRise();
  EXPECT_DOUBLE_EQ(face.slopeValue(), 45.0 * kDegree);
}

TEST_F(QorUiCellRoofEdgeTest, GrowingTheFacesRepeatsTheLastAndShrinkingDropsFromTheEnd)
{
  QorUiCellRoofEdge edge(drawing());
  edge.slope.setAngle(30.0 * kDegree);
  edge.overhangRise.setDistance(40.0);
  edge.setFaceCount(1);
  EXPECT_DOUBLE_EQ(edge.faceSlope(0), 30.0 * kDegree);
  // Face 0 has no height of its own: it is the overhang's rise taken downwards, here 40 below the
  // plate.
  EXPECT_EQ(edge.faceHeight(0), -40.0) << "face 0 starts at the eave, below the plate";
  edge.setFace(1, 15.0 * kDegree, 1200.0);
  edge.setFaceCount(4);
  ASSERT_EQ(edge.faceCount(), 4);
  // Faces 2 and 3 were added by the count alone, so they repeat face 1 with its 15 degrees and
  // 1200.
  EXPECT_DOUBLE_EQ(edge.faceSlope(3), 15.0 * kDegree);
  EXPECT_EQ(edge.faceHeight(3), 1200.0);
  EXPECT_EQ(edge.faceHeight(9), 1200.0) << "beyond the last, the last";
  edge.setFaceCount(1);
  EXPECT_EQ(edge.faceCount(), 1);
  edge.setFace(0, 20.0 * kDegree, 0.0);
  EXPECT_DOUBLE_EQ(edge.slope.angle(), 20.0 * kDegree) << "face 0 is the edge's slope";
}

// A face dropped and added again in the faces list comes back as a copy of
// the last face kept, not as the one dropped.
TEST_F(QorUiCellRoofEdgeTest, AFaceAddedAfterOneWasDroppedRepeatsTheLastKept)
{
  QorUiCellRoofEdge edge(drawing());
  edge.setFace(1, 20.0 * kDegree, 1000.0);
  edge.setFace(2, 10.0 * kDegree, 2000.0);
  edge.setFaceCount(2);
  edge.setFaceCount(3);
  EXPECT_DOUBLE_EQ(edge.faceSlope(2), 20.0 * kDegree);
  EXPECT_EQ(edge.faceHeight(2), 1000.0);
}

// A straight edge with its lower face at 2400 and 45 degrees and its upper face at 3400 and 20
// degrees, so the upper face starts 1000 over the plate. At 45 degrees the overhang of 300 also
// has a rise of 300.
QorRoofEdge doubleSlopeEdge()
{
  QorRoofEdge edge({0.0, 0.0}, {5000.0, 0.0});
  edge.setIndex(3);
  EXPECT_EQ(edge.setSlopes(2400.0, 45.0 * kDegree, 3400.0, 20.0 * kDegree, true, 1e-9), Kymo::eOk);
  EXPECT_EQ(edge.setOverhang(300.0), Kymo::eOk);
  return edge;
}

TEST_F(QorUiCellRoofEdgeTest, AnEdgeReadIsWrittenBackWithItsUpperFaceAboveThePlate)
{
  const QorRoofEdge read = doubleSlopeEdge();
  QorUiCellRoofEdge cell(drawing());
  cell.loadFromEdge(&read);
  EXPECT_EQ(cell.edgeIndex.value(), 3);
  EXPECT_TRUE(cell.edgeIndex.isPasteProtected()) << "a pasted row keeps its edge";
  EXPECT_EQ(cell.plateHeight.distance(), 2400.0);
  EXPECT_NEAR(cell.overhangRise.distance(), 300.0, 1e-9);
  ASSERT_EQ(cell.faceCount(), 2);
  EXPECT_EQ(cell.faceHeight(1), 1000.0) << "over the plate height";
  EXPECT_TRUE(cell.segmentCount.isLocked()) << "a straight edge";
  EXPECT_TRUE(cell.curveDistance.isLocked());
  EXPECT_EQ(cell.curveDistance.distance(), 0.0);
  // The row holds the upper face relative to the plate and the edge holds it as a full height.
  // Writing back adds the two: 2000 + 1500 = 3500.
  cell.plateHeight.setDistance(2000.0);
  cell.setFace(1, 25.0 * kDegree, 1500.0);
  QorRoofEdge written = read;
  ASSERT_EQ(cell.applyToEdge(&written), Kymo::eOk);
  EXPECT_EQ(written.faceHeight(0), 2000.0);
  EXPECT_EQ(written.faceHeight(1), 3500.0);
  EXPECT_DOUBLE_EQ(written.faceSlope(1), 25.0 * kDegree);
  EXPECT_EQ(written.overhang(), 300.0);
  // A null edge is accepted as nothing to do, not reported as an error.
  EXPECT_TRUE(cell.applyToEdge(nullptr) == Kymo::eOk);
}

// An upper face steeper than the lower one is refused whole: the edge keeps
// its overhang too, though that alone would have been taken.
TEST_F(QorUiCellRoofEdgeTest, ARowTheEdgeRefusesLeavesTheEdgeAsItWas)
{
  const QorRoofEdge read = doubleSlopeEdge();
  QorUiCellRoofEdge cell(drawing());
  cell.loadFromEdge(&read);
  cell.overhang.setDistance(800.0);
  // 60 degrees is steeper than the lower face's 45, which is what makes the edge refuse the row.
  cell.setFace(1, 60.0 * kDegree, 1000.0);
  QorRoofEdge written = read;
  EXPECT_NE(cell.applyToEdge(&written), Kymo::eOk);
  EXPECT_EQ(written, read);
}

TEST_F(QorUiCellRoofEdgeTest, AnArcEdgeLetsItsSegmentsAndCurveDistanceBeEdited)
{
  // The third argument makes the edge an arc, and that is what unlocks the two cells.
  QorRoofEdge arc({0.0, 0.0}, {4000.0, 0.0}, 0.25);
  QorUiCellRoofEdge cell(drawing());
  cell.loadFromEdge(&arc);
  EXPECT_FALSE(cell.segmentCount.isLocked());
  EXPECT_FALSE(cell.curveDistance.isLocked());
  EXPECT_DOUBLE_EQ(cell.curveDistance.distance(), arc.getCurveDistance());
  cell.curveDistance.setDistance(300.0);
  cell.segmentCount.setValue(12);
  ASSERT_EQ(cell.applyToEdge(&arc), Kymo::eOk);
  EXPECT_NEAR(arc.getCurveDistance(), 300.0, 1e-9);
  EXPECT_EQ(arc.segmentCount(), 12);
}

// Rows go through the table as copies of the template: the faces go along,
// and in mode 2 the rise follows the overhang and can't be typed.
TEST_F(QorUiCellRoofEdgeTest, RowsKeepTheirFacesAndFollowTheOverhangInModeTwo)
{
  QorUiCellTable table;
  QorUiCellRoofEdge cell(drawing());
  // The table works through this one cell: inserting or storing a row copies the cell into it, and
  // loading a row copies it back. Whatever the cell holds at that moment is what the row gets.
  table.addColumnReference(&cell);
  const QorRoofEdge read = doubleSlopeEdge();
  cell.loadFromEdge(&read);
  table.insertRow(0, "");
  cell.loadFromEdge(nullptr);
  cell.setFaceCount(1);
  cell.overhang.setDistance(0.0);
  table.insertRow(1, "");
  table.loadRow(0);
  cell.overhang.setDistance(500.0);
  // Without this store the new overhang would stay in the cell and be lost as soon as another row
  // is loaded.
  table.storeRow(0);
  cell.recalcRows(table, QorUiCellRoofEdge::kDeriveOverhangRise);
  // The row is loaded again because recalcRows works on the stored rows. Its rise has gone from
  // 300 to 500, following the overhang at 45 degrees.
  table.loadRow(0);
  EXPECT_EQ(cell.faceCount(), 2);
  EXPECT_EQ(cell.faceHeight(1), 1000.0);
  EXPECT_NEAR(cell.overhangRise.distance(), 500.0, 1e-9);
  EXPECT_TRUE(cell.overhangRise.isLocked());
  EXPECT_FALSE(cell.overhang.isLocked());
  EXPECT_EQ(table.rowLabel(1), "1");
  // Row 1 still has its single face although row 0 has two, so the faces are kept by row and not
  // shared through the cell.
  table.loadRow(1);
  EXPECT_EQ(cell.faceCount(), 1);
}

TEST_F(QorUiCellRoofEdgeTest, TheFaceTableMirrorsTheEdgeRowAndComesBack)
{
  QorUiCellTable faces;
  QorUiCellRoofFace faceCell;
  faces.addColumnReference(&faceCell);
  QorUiCellRoofEdge cell(drawing());
  const QorRoofEdge read = doubleSlopeEdge();
  cell.loadFromEdge(&read);
  cell.fillFaceTable(faces, faceCell);
  ASSERT_EQ(faces.rowCount(), 2);
  faceCell.recalcRows(faces, QorUiCellRoofFace::kDeriveRise);
  faces.loadRow(0);
  EXPECT_TRUE(faceCell.height.isDisabled()) << "the plate height is the edge list's";
  EXPECT_NEAR(faceCell.rise.distance(), 100.0, 1e-9) << "45 degrees over the run of 100";
  EXPECT_TRUE(faceCell.rise.isLocked());
  faces.loadRow(1);
  EXPECT_FALSE(faceCell.height.isDisabled());
  faceCell.setSlope(10.0 * kDegree);
  faces.storeRow(1);
  // The added row becomes a third face when the table is read back, as the face count follows the
  // row count.
  faces.setRowCount(3);
  cell.loadFacesFromTable(faces, faceCell);
  EXPECT_EQ(cell.faceCount(), 3);
  EXPECT_DOUBLE_EQ(cell.faceSlope(1), 10.0 * kDegree);
  // Row 0 was not edited, so the edge's own slope comes back as the 45 degrees it had.
  EXPECT_DOUBLE_EQ(cell.slope.angle(), 45.0 * kDegree);
}

} // namespace
