// QorWallGeometryTest.cpp - the justification table against each caller's
// formula, and the wall as a curve: parameters, extension, transforms,
// reverse, moves and its coordinate system.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyGePlane.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeTolerance.h"
#include "QorWallGeometry.h"

namespace {

// Edges of a style whose first edge is 4 above its second, off centre.
constexpr double kFirst = 104.0;
// The two edges lie on the same side of the baseline, with their middle at 102, so a shift with
// the wrong sign or the wrong edge gives a different number.
constexpr double kSecond = 100.0;

// One row for each justification code, with the answers three callers expect from the same pair of
// edges. The grip and jig columns are written differently but must agree, since one function
// answers both.
struct JustificationCase {
  const char* name;
  int justification;
  /// From the face-and-edge grip helper: s by code, location at the start.
  double gripShift;
  /// From the reverse command: the offset after the reverse.
  double reverseShift;
  /// From the offset jig: the shift of a picked face's offset.
  double jigShift;
};

// Each column is written as its caller's formula, with E1, E2 the edges
// and F1, F2 the faces.
constexpr double kF2Centre = kSecond - (kFirst + kSecond) / 2.0;
// With edges 104 and 100 the shifts are -104 for left, -102 for centre, -100 for right and 0 for
// baseline. The reverse shifts are 4, 0, -4 and -204. Code 7 stands for an unknown code: it shifts
// nothing, and its reverse shift is 0 too, unlike that of baseline.
const JustificationCase kJustificationCases[] = {
    {"left", 0, -kFirst, kFirst - kSecond, -kFirst},
    {"centre", 1, kF2Centre - kSecond, 0.0, -(kFirst + kSecond) / 2.0},
    {"right", 2, -kSecond, kSecond - kFirst, -kSecond},
    {"baseline", 3, 0.0, -(kFirst + kSecond), 0.0},
    {"outOfRange", 7, 0.0, 0.0, 0.0},
};

class QorWallJustificationTest : public testing::TestWithParam<JustificationCase> {};

// Runs once for each row of the table. Left, for example, has to put the faces at 104 - 104 = 0
// and 100 - 104 = -4.
TEST_P(QorWallJustificationTest, OneTableAnswersEveryCallersFormula)
{
  const JustificationCase& c = GetParam();
  EXPECT_DOUBLE_EQ(qorWallJustificationShift(c.justification, kFirst, kSecond), c.gripShift);
  EXPECT_DOUBLE_EQ(qorWallJustificationShift(c.justification, kFirst, kSecond), c.jigShift);
  EXPECT_DOUBLE_EQ(qorWallReverseShift(c.justification, kFirst, kSecond), c.reverseShift);
  const QorWallFaceOffsets faces = qorWallFaceOffsets(c.justification, kFirst, kSecond);
  // The faces are the edges moved by the shift, and the thickness is theirs.
  EXPECT_DOUBLE_EQ(faces.first, kFirst + c.jigShift);
  EXPECT_DOUBLE_EQ(faces.second, kSecond + c.jigShift);
  // Both faces move by the same shift, so it cancels out and the thickness stays 4 whatever the
  // code.
  EXPECT_DOUBLE_EQ(faces.thickness(), kFirst - kSecond);
}

// The row's name becomes part of the test's name, so names must be unique and hold just letters,
// digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Codes, QorWallJustificationTest, testing::ValuesIn(kJustificationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorWallJustificationTest, AReversedWallMovedByTheShiftKeepsItsFaces)
{
  // Stops at the four real codes. An unknown code has a reverse shift of 0, which leaves faces at
  // 104 and 100 and could not meet the checks below.
  for (int justification = 0; justification < 4; ++justification) {
    SCOPED_TRACE(justification);
    const QorWallFaceOffsets before = qorWallFaceOffsets(justification, kFirst, kSecond);
    // Reversed, Y turns round: the old faces lie at minus their offsets,
    // and the wall moved by the shift brings its own faces onto them.
    const double shift = qorWallReverseShift(justification, kFirst, kSecond);
    // For baseline the faces are 104 and 100 and the shift is -204: 100 - 204 = -104 and 104 - 204
    // = -100. First and second change places because the reversed wall has its sides swapped.
    EXPECT_DOUBLE_EQ(before.second + shift, -before.first);
    EXPECT_DOUBLE_EQ(before.first + shift, -before.second);
  }
}

// Makes a component with a fixed edge and width, so that neither depends on the wall width passed
// to the style. A refused value is reported as a failure here, but the component is still
// returned, and its ownership goes to the caller.
std::unique_ptr<QorWallStyleComp> band(std::uint16_t id, double edge, double width)
{
  auto made = std::make_unique<QorWallStyleComp>();
  made->setId(id);
  EXPECT_EQ(made->setEdgeOffset(QorInstanceBasedValue::fixed(edge)), Kymo::eOk);
  EXPECT_EQ(made->setWidth(QorInstanceBasedValue::fixed(width)), Kymo::eOk);
  return made;
}

TEST(QorWallStyleEdgesTest, TheEdgesAreTheOutermostOfTheComponents)
{
  QorDbWallStyle style;
  // With no components the style falls back on the wall's own width: the edges lie at that width,
  // here 250, and at 0.
  EXPECT_DOUBLE_EQ(style.firstEdgeOffset(250), 250);
  EXPECT_DOUBLE_EQ(style.secondEdgeOffset(250), 0);
  ASSERT_EQ(style.addComponent(band(1, 50, 100)), Kymo::eOk);
  // A negative width reaches below its edge.
  ASSERT_EQ(style.addComponent(band(2, -20, -30)), Kymo::eOk);
  // The first component covers 50 to 150 and the second -50 to -20, so the outermost edges are 150
  // and -50 and the width is 200. The 250 passed in has no effect on fixed values.
  EXPECT_DOUBLE_EQ(style.firstEdgeOffset(250), 150);
  EXPECT_DOUBLE_EQ(style.secondEdgeOffset(250), -50);
  EXPECT_DOUBLE_EQ(style.widthFor(250), 200);
}

// Compares each coordinate on its own with an absolute tolerance of 1e-6. A mismatch doesn't stop
// the calling test, so several can show up in one run.
void expectNear(const KyGePoint3d& got, const KyGePoint3d& want)
{
  EXPECT_NEAR(got.x, want.x, 1e-6);
  EXPECT_NEAR(got.y, want.y, 1e-6);
  EXPECT_NEAR(got.z, want.z, 1e-6);
}

// Sets the two ends and leaves the rest at its defaults. The tests below rely on the default width
// of 100.
std::unique_ptr<QorDbWall> line(const KyGePoint3d& from, const KyGePoint3d& to)
{
  auto wall = std::make_unique<QorDbWall>();
  EXPECT_EQ(wall->setLine(from, to, KyGeVector3d::kZAxis), Kymo::eOk);
  return wall;
}

/// A half circle of radius 1000 about the origin, from (1000, 0) turning left.
std::unique_ptr<QorDbWall> halfCircle()
{
  auto wall = std::make_unique<QorDbWall>();
  // The three points are start, a point on the way and end. Turning left puts the centre on the
  // wall's left, so a positive sideways offset makes the radius smaller.
  EXPECT_EQ(wall->setArc({1000, 0, 0}, {0, 1000, 0}, {-1000, 0, 0}, KyGeVector3d::kZAxis),
            Kymo::eOk);
  return wall;
}

// Multiplying the system by its inverse must give the identity to 1e-9, far tighter than the
// tolerance in force. At coordinates around 250000, an inverse that relied on that tolerance could
// miss this.
TEST(QorWallCurveTest, AFarWallsSystemInvertsUnderACoarseDrawingTolerance)
{
  // A drawing in millimetres, as read from a file, and a wall 300 m out.
  const QorGeTolGuard coarse(KyGeTol(1e-5, 1e-10));
  const QorWallBaseline base(
      {251234.567, 183456.789, 0},
      {251234.567 + 6000.0 * std::cos(0.65), 183456.789 + 6000.0 * std::sin(0.65), 0},
      KyGeVector3d::kZAxis, KyGePoint3d(254000, 189000, 0));
  QorDbWall wall;
  ASSERT_EQ(wall.setLine(base.start(), base.end(), KyGeVector3d::kZAxis), Kymo::eOk);
  KyGeMatrix3d ecs, inverse;
  // Checks the baseline built directly and the one the wall hands back, so that storing the line
  // in a wall is covered as well.
  for (const QorWallBaseline& b : {base, wall.baselineGeometry()}) {
    ecs = b.coordinateSystem();
    inverse = b.inverseCoordinateSystem();
    const KyGeMatrix3d product = inverse * ecs;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(product(r, c), r == c ? 1.0 : 0.0, 1e-9) << r << ", " << c;
  }
  // The system's origin is the wall's start, so the inverse has to bring the start point back to
  // the origin.
  wall.getInverseEcs(inverse);
  KyGePoint3d start = wall.startPoint();
  EXPECT_LT(start.transformBy(inverse).distanceTo(KyGePoint3d::kOrigin), 1e-9);
}

// On the half circle the end parameter is 1000 times pi, about 3141.6, and half of that is the top
// of the arc. Because the parameter is a length, the first derivative is a unit vector and the
// parameter at distance 100 is 100 itself.
TEST(QorWallCurveTest, ParametersAreDistancesAlongTheBaseline)
{
  const auto arc = halfCircle();
  double end = 0.0;
  ASSERT_EQ(arc->getEndParam(end), Kymo::eOk);
  EXPECT_NEAR(end, 1000.0 * std::numbers::pi, 1e-6);
  KyGePoint3d top;
  ASSERT_EQ(arc->getPointAtParam(end / 2.0, top), Kymo::eOk);
  expectNear(top, {0, 1000, 0});
  double at = 0.0;
  ASSERT_EQ(arc->getParamAtPoint({0, 1000, 0}, at), Kymo::eOk);
  EXPECT_NEAR(at, end / 2.0, 1e-6);
  KyGeVector3d tangent;
  ASSERT_EQ(arc->getFirstDeriv(0.0, tangent), Kymo::eOk);
  EXPECT_NEAR(tangent.y, 1.0, 1e-9);
  // A parameter past the end is refused, not clamped. The next line asks about the circle's
  // centre, which is not on the curve, and gets a different status.
  EXPECT_EQ(arc->getPointAtParam(end + 1.0, top), Kymo::eOutOfRange);
  EXPECT_EQ(arc->getParamAtPoint({0, 0, 0}, at), Kymo::eInvalidInput);
  KyGePoint3d closest;
  // On an arc the closest point lies on the ray from the centre: (0, 3000) goes to (0, 1000).
  ASSERT_EQ(arc->getClosestPointTo({0, 3000, 0}, closest), Kymo::eOk);
  expectNear(closest, {0, 1000, 0});
  KyGePoint3d start, finish;
  ASSERT_EQ(arc->getStartPoint(start), Kymo::eOk);
  ASSERT_EQ(arc->getEndPoint(finish), Kymo::eOk);
  expectNear(start, {1000, 0, 0});
  expectNear(finish, {-1000, 0, 0});
  double param = 0.0;
  ASSERT_EQ(arc->getParamAtDist(100.0, param), Kymo::eOk);
  EXPECT_DOUBLE_EQ(param, 100.0);
  EXPECT_EQ(arc->getParamAtDist(-1.0, param), Kymo::eOutOfRange);
  // A straight wall goes on along its line when asked to.
  const auto wall = line({0, 0, 0}, {1000, 0, 0});
  // The last argument decides whether the line continues past its ends. With it the answer is x =
  // 1500; without it the answer stops at the end point, x = 1000.
  ASSERT_EQ(wall->getClosestPointTo({1500, 40, 0}, closest, true), Kymo::eOk);
  expectNear(closest, {1500, 0, 0});
  ASSERT_EQ(wall->getClosestPointTo({1500, 40, 0}, closest), Kymo::eOk);
  expectNear(closest, {1000, 0, 0});
}

// There are two ways to extend: to a point, where the flag is true for the start and false for the
// end, or to a parameter, where a negative value moves the start back.
TEST(QorWallCurveTest, ExtendLengthensEitherEndAlongItsLineOrCircle)
{
  auto wall = line({0, 0, 0}, {1000, 0, 0});
  ASSERT_EQ(wall->extend(false, {1500, 0, 0}), Kymo::eOk);
  expectNear(wall->endPoint(), {1500, 0, 0});
  ASSERT_EQ(wall->extend(-200.0), Kymo::eOk);
  expectNear(wall->startPoint(), {-200, 0, 0});
  // Inside the wall, off its line or before the end: refused, unchanged.
  EXPECT_EQ(wall->extend(300.0), Kymo::eOutOfRange);
  EXPECT_EQ(wall->extend(false, {2000, 5, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(wall->extend(true, {100, 0, 0}), Kymo::eInvalidInput);
  expectNear(wall->startPoint(), {-200, 0, 0});

  auto arc = halfCircle();
  // The end goes on from 180 to 270 degrees, which makes the length 1500 times pi.
  ASSERT_EQ(arc->extend(false, {0, -1000, 0}), Kymo::eOk);
  expectNear(arc->endPoint(), {0, -1000, 0});
  EXPECT_NEAR(arc->length(), 1500.0 * std::numbers::pi, 1e-6);
  // The start goes back 45 degrees against the direction of the arc, so the sweep is 315 degrees
  // and the length 1750 times pi.
  ASSERT_EQ(arc->extend(true, {std::sqrt(0.5) * 1000, -std::sqrt(0.5) * 1000, 0}), Kymo::eOk);
  EXPECT_NEAR(arc->length(), 1750.0 * std::numbers::pi, 1e-6);
  // A full turn can't be a wall.
  EXPECT_EQ(arc->extend(2000.0 * std::numbers::pi), Kymo::eInvalidInput);
}

// The mirror could swap the faces or the direction. The wall swaps its direction, so its
// justification and face offsets stay valid, and what belonged to the start is found at the end.
TEST(QorWallCurveTest, MirroringRunsTheWallTheOtherWaySoItsFacesAreTheMirrorImage)
{
  auto wall = line({0, 0, 0}, {1000, 0, 0});
  ASSERT_EQ(wall->setJustification(QorDbWall::kLeft), Kymo::eOk);
  ASSERT_EQ(wall->setCleanupRadius(kQorWallStart, 30), Kymo::eOk);
  const QorWallFaceOffsets faces = wall->getFaceOffsets(nullptr);
  // Left justified, the wall lies on the right of its baseline: y from -100 to 0.
  EXPECT_DOUBLE_EQ(faces.first, 0.0);
  EXPECT_DOUBLE_EQ(faces.second, -100.0);
  KyGeMatrix3d mirror;
  // The plane passes through the origin with Y as its normal, so y changes sign and x stays. The
  // baseline lies in that plane, and its ends change places solely because the wall is run the
  // other way.
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis));
  ASSERT_EQ(wall->transformBy(mirror), Kymo::eOk);
  expectNear(wall->startPoint(), {1000, 0, 0});
  expectNear(wall->endPoint(), {0, 0, 0});
  // Running -x, its right is +y: the mirror image of y in -100..0.
  const QorWallBaseline base = wall->baselineGeometry();
  // Uses the face offset taken before the mirror. The second face at -100, once at y = -100, now
  // lies at y = 100.
  expectNear(base.offsetPoint(0, faces.second), {1000, 100, 0});
  EXPECT_DOUBLE_EQ(wall->cleanupRadius(kQorWallEnd), 30.0);
}

TEST(QorWallCurveTest, TransformsMoveRotateAndScaleAndRefuseWhatAnArcCantTake)
{
  auto arc = halfCircle();
  // A quarter turn takes (1000, 0) to (0, 1000) and the top of the arc to (-1000, 0).
  ASSERT_EQ(arc->transformBy(KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis)),
            Kymo::eOk);
  expectNear(arc->startPoint(), {0, 1000, 0});
  expectNear(arc->midPoint(), {-1000, 0, 0});
  ASSERT_EQ(arc->transformBy(KyGeMatrix3d::scaling(2.0)), Kymo::eOk);
  // Even scaling applies to the wall's sizes as well as its baseline: the default width of 100
  // doubles.
  EXPECT_DOUBLE_EQ(arc->width(), 200.0);
  KyGeMatrix3d uneven;
  // Doubling x alone would turn the circle into an ellipse, which no arc can hold. A straight wall
  // stays straight, so the same matrix is accepted for it further down.
  uneven(0, 0) = 2.0;
  EXPECT_EQ(arc->transformBy(uneven), Kymo::eInvalidInput);
  auto wall = line({0, 0, 0}, {1000, 0, 0});
  ASSERT_EQ(wall->transformBy(uneven), Kymo::eOk);
  expectNear(wall->endPoint(), {2000, 0, 0});
  KyGeMatrix3d flat;
  // A zero scale in z has no inverse and would flatten the wall, so it is refused even for a
  // straight one.
  flat(2, 2) = 0.0;
  EXPECT_EQ(wall->transformBy(flat), Kymo::eInvalidInput);
}

// The radius set at the end and the override set at the start must change sides with the ends. The
// midpoint stays at (0, 1000), as the curve itself doesn't move.
TEST(QorWallCurveTest, ReverseSwapsTheEndsAndWhatEachEndHolds)
{
  auto arc = halfCircle();
  ASSERT_EQ(arc->setCleanupRadius(kQorWallEnd, 40), Kymo::eOk);
  QorWallComponentOverride priority;
  priority.kind = QorWallComponentOverride::kPriority;
  priority.end = kQorWallStart;
  priority.priority = 10;
  ASSERT_EQ(arc->addOverride(priority), Kymo::eOk);
  ASSERT_EQ(arc->reverse(), Kymo::eOk);
  expectNear(arc->startPoint(), {-1000, 0, 0});
  expectNear(arc->midPoint(), {0, 1000, 0});
  EXPECT_DOUBLE_EQ(arc->cleanupRadius(kQorWallStart), 40.0);
  EXPECT_EQ(arc->overrides().at(0)->end, kQorWallEnd);
  // Turning right now, its left lies outside the circle.
  expectNear(arc->baselineGeometry().offsetPoint(0.0, 100.0), {-1100, 0, 0});
}

TEST(QorWallCurveTest, ReverseKeepsTheRoofAndFloorLinesOverTheSamePoints)
{
  auto wall = line({0, 0, 0}, {1000, 0, 0});
  const auto vertex = [](double along, int reference, double up, int from) {
    QorWallCutLineVertex made;
    made.horizontalOffset = along;
    made.horizontalReference = reference;
    made.verticalOffset = up;
    made.verticalReference = from;
    return made;
  };
  // The three vertices measure along the wall from the start, the middle and the end, and up from
  // both bottom and top, so each reference is put through the reverse.
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  ASSERT_EQ(roof->addVertex(vertex(100, QorWallCutLineVertex::kFromStart, 2800,
                                   QorWallCutLineVertex::kFromBottom)),
            Kymo::eOk);
  ASSERT_EQ(roof->addVertex(vertex(-50, QorWallCutLineVertex::kFromMiddle, 300,
                                   QorWallCutLineVertex::kFromTop)),
            Kymo::eOk);
  ASSERT_EQ(roof->addVertex(vertex(200, QorWallCutLineVertex::kFromEnd, 3100,
                                   QorWallCutLineVertex::kFromBottom)),
            Kymo::eOk);
  ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
  auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
  ASSERT_EQ(floor->addVertex(vertex(300, QorWallCutLineVertex::kFromStart, -100,
                                    QorWallCutLineVertex::kFromBottom)),
            Kymo::eOk);
  ASSERT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
  // Height and length stay the same for both evaluations, so differences can come from the lines
  // alone. The points are evaluated before the reverse, which rewrites the vertices.
  const double height = wall->baseHeight(), length = 1000;
  const auto roofBefore = wall->roofLine()->evaluate(height, length);
  const auto floorBefore = wall->floorLine()->evaluate(height, length);
  ASSERT_EQ(wall->reverse(), Kymo::eOk);
  const auto roofAfter = wall->roofLine()->evaluate(height, length);
  const auto floorAfter = wall->floorLine()->evaluate(height, length);
  // Read from the new start, the points come in reverse order at length - along.
  ASSERT_EQ(roofAfter.size(), roofBefore.size());
  for (std::size_t i = 0; i < roofBefore.size(); ++i) {
    // Pairs point i with its counterpart from the other end: of three points, 0 goes with 2 and 1
    // with itself.
    const auto& was = roofBefore[roofBefore.size() - 1 - i];
    EXPECT_DOUBLE_EQ(roofAfter[i].along, length - was.along) << i;
    EXPECT_DOUBLE_EQ(roofAfter[i].height, was.height) << i;
  }
  ASSERT_EQ(floorAfter.size(), 1u);
  // The floor's one vertex was 300 from the old start, so it is 1000 - 300 = 700 from the new one.
  EXPECT_DOUBLE_EQ(floorAfter[0].along, 700);
  EXPECT_DOUBLE_EQ(floorAfter[0].height, floorBefore[0].height);
  // Reversed twice, the lines are as they were written.
  ASSERT_EQ(wall->reverse(), Kymo::eOk);
  EXPECT_EQ(wall->roofLine()->vertexAt(0)->horizontalReference, QorWallCutLineVertex::kFromStart);
  EXPECT_DOUBLE_EQ(wall->roofLine()->vertexAt(1)->horizontalOffset, -50);
}

TEST(QorWallCurveTest, MovesAndTheWallDistanceShiftTheWallSideways)
{
  auto wall = line({0, 0, 0}, {1000, 0, 0});
  ASSERT_EQ(wall->moveBy({5, 6, 0}), Kymo::eOk);
  expectNear(wall->startPoint(), {5, 6, 0});
  // The distance goes to the wall's left: running +x, y grows from 6 to 106.
  ASSERT_EQ(wall->applyWallDistance(100.0), Kymo::eOk);
  expectNear(wall->endPoint(), {1005, 106, 0});
  auto arc = halfCircle();
  // The arc's left is towards its centre, so 250 takes the radius from 1000 to 750. A further 750
  // would leave no radius at all and is refused.
  ASSERT_EQ(arc->applyWallDistance(250.0), Kymo::eOk);
  expectNear(arc->startPoint(), {750, 0, 0});
  expectNear(arc->midPoint(), {0, 750, 0});
  EXPECT_EQ(arc->applyWallDistance(750.0), Kymo::eInvalidInput);
  EXPECT_EQ(arc->moveBy({std::nan(""), 0, 0}), Kymo::eInvalidInput);
}

TEST(QorWallCurveTest, TheCoordinateSystemStartsAtTheStartAndSettingItMovesTheWall)
{
  auto wall = line({100, 200, 0}, {100, 1200, 0});
  KyGeMatrix3d ecs;
  wall->getEcs(ecs);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  expectNear(origin, {100, 200, 0});
  // Adding the axis to the origin turns it into a point the helper can compare. X runs along the
  // wall and Y points to its left, here -x.
  expectNear(KyGePoint3d::kOrigin + x, {0, 1, 0});
  expectNear(KyGePoint3d::kOrigin + y, {-1, 0, 0});
  // One along the wall's own Y: the jig's shift of a copy.
  ASSERT_EQ(wall->setEcs(ecs * KyGeMatrix3d::translation({0, 50, 0})), Kymo::eOk);
  // The translation stands on the right of the product, so it is read in the wall's own axes: 50
  // along its Y is 50 towards -x, from 100 to 50. On the left it would have moved the wall along
  // the drawing's Y.
  expectNear(wall->startPoint(), {50, 200, 0});
}

TEST(QorWallCurveTest, TheBaseCurveGoesOutAndComesBackAsLineOrArc)
{
  const auto arc = halfCircle();
  std::unique_ptr<KyDbCurve> curve = arc->baseCurve();
  ASSERT_NE(KyDbArc::cast(curve.get()), nullptr);
  // Begins as a straight wall, so an arc afterwards proves that setting the curve also changes the
  // wall's curve type.
  auto copy = line({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(copy->setBaseCurve(curve.get(), KyGeVector3d::kZAxis), Kymo::eOk);
  EXPECT_EQ(copy->curveType(), QorDbWall::kArc);
  expectNear(copy->midPoint(), {0, 1000, 0});
  // With true the curve comes back in the wall's own system, where the start is the origin.
  std::unique_ptr<KyDbCurve> local = arc->baseCurve(true);
  KyGePoint3d start;
  ASSERT_EQ(local->getStartPoint(start), Kymo::eOk);
  expectNear(start, {0, 0, 0});
  // A circle is a curve but neither a line nor an arc, so it is refused. A null pointer gets the
  // same status.
  const KyDbCircle circle({0, 0, 0}, KyGeVector3d::kZAxis, 10);
  EXPECT_EQ(copy->setBaseCurve(&circle, KyGeVector3d::kZAxis), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(copy->setBaseCurve(nullptr, KyGeVector3d::kZAxis), Kymo::eNotThatKindOfClass);
}

} // namespace
