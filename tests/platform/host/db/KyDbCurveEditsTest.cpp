// KyDbCurveEditsTest.cpp - the curve edits of lines, circles, arcs, ellipses
// and lightweight polylines: offset, split, extend, projection, the spline of
// a line or polyline and the closest point seen along a direction, with the
// inputs each refuses.
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbCircle.h"
#include "KyDbEllipse.h"
#include "KyDbLine.h"
#include "KyDbOcs.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"

namespace {
// Normal of the XY plane, in which the sample curves below lie. Seen against it, their
// counter-clockwise direction runs from X towards Y.
const KyGeVector3d kUp(0, 0, 1);

using Make = std::function<std::unique_ptr<KyDbCurve>()>;

// Four units along X, with the parameter running from 0 to 4 like the distance. Parameter 3 is
// therefore the point (3, 0, 0) in the cases below.
std::unique_ptr<KyDbCurve> line()
{
  return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0));
}

/// Radius 2 about the origin, from 0 to a quarter turn.
std::unique_ptr<KyDbCurve> arc()
{
  // The arc's parameter is its angle in radians, so the cases write π/4 for the middle and π for a
  // point beyond the end.
  return std::make_unique<KyDbArc>(KyGePoint3d::kOrigin, kUp, 2.0, 0.0, std::numbers::pi / 2);
}

std::unique_ptr<KyDbCurve> circle()
{
  return std::make_unique<KyDbCircle>(KyGePoint3d::kOrigin, kUp, 2.0);
}

// Each bulge belongs to the segment that starts at its vertex: 0 is straight, 1 a half turn
// counter-clockwise, a negative value clockwise. In an open polyline the last vertex starts no
// segment, so its bulge has no effect.
std::unique_ptr<KyDbPolyline> polyline(std::vector<std::pair<KyGePoint2d, double>> vertices,
                                       bool closed)
{
  auto made = std::make_unique<KyDbPolyline>();
  for (const auto& [point, bulge] : vertices)
    made->addVertexAt(made->numVerts(), point, bulge);
  made->setClosed(closed);
  return made;
}

/// The square of side 4 at the origin, counter-clockwise.
std::unique_ptr<KyDbCurve> square()
{
  return polyline({{{0, 0}, 0}, {{4, 0}, 0}, {{4, 4}, 0}, {{0, 4}, 0}}, true);
}

/// Up the X axis and then up 4: an open corner.
std::unique_ptr<KyDbCurve> corner()
{
  return polyline({{{0, 0}, 0}, {{4, 0}, 0}, {{4, 4}, 0}}, false);
}

/// A straight run and a half turn counter-clockwise, tangent where they meet.
std::unique_ptr<KyDbCurve> hook()
{
  // The bulge 1 on the second vertex makes the arc from (4, 0) to (4, 2) a half circle of radius 1
  // about (4, 1), passing through (5, 1). Parameter 1 is where it begins and 1.5 its middle.
  return polyline({{{0, 0}, 0}, {{4, 0}, 1}, {{4, 2}, 0}}, false);
}

/// The points that show a curve's shape: a polyline's vertices, else its ends.
std::vector<KyGePoint3d> shape(const KyDbEntity& entity)
{
  std::vector<KyGePoint3d> points;
  // Polylines are tried first because their ends alone would hide the corners. Bulges aren't part
  // of the result, so two polylines with equal vertices and different arcs look the same here.
  if (const auto* poly = KyDbPolyline::cast(&entity)) {
    for (unsigned i = 0; i < poly->numVerts(); ++i) {
      KyGePoint3d point;
      poly->getPointAt(i, point);
      points.push_back(point);
    }
    return points;
  }
  // The cast isn't checked at run time, so the entity passed in has to be a curve. A closed circle
  // gives its start point twice, which is why the expected lists for circles repeat a point.
  const auto& curve = static_cast<const KyDbCurve&>(entity);
  KyGePoint3d point;
  curve.getStartPoint(point);
  points.push_back(point);
  curve.getEndPoint(point);
  points.push_back(point);
  return points;
}

void expectShape(const KyDbEntity& entity, const std::vector<KyGePoint3d>& want)
{
  const std::vector<KyGePoint3d> got = shape(entity);
  // Guards the indexing below. A failed assertion leaves just this helper, so the calling test
  // goes on with its next case.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(want[i]))
        << "point " << i << ": " << got[i].x << ", " << got[i].y << ", " << got[i].z;
}

double lengthOf(const KyDbEntity& entity)
{
  const auto& curve = static_cast<const KyDbCurve&>(entity);
  double end = 0, length = 0;
  curve.getEndParam(end);
  // The distance is measured from the start of the curve, so at the end parameter it is the whole
  // length.
  curve.getDistAtParam(end, length);
  return length;
}

} // namespace

TEST(KyDbCurveEdits, APlaneLiftsItsPointsAsItsArbitraryAxesGive)
{
  // All four are of unit length, which makes `normal * elevation` a shift by exactly the
  // elevation. They cover up, down, a tilt and a normal lying in the XY plane.
  const KyGeVector3d normals[] = {kUp, -kUp, KyGeVector3d(0, 0.6, 0.8), KyGeVector3d(1, 0, 0)};
  for (const auto& normal : normals)
    for (double elevation : {0.0, -0.0, 2.5, -7.0}) {
      SCOPED_TRACE(testing::Message()
                   << normal.x << "," << normal.y << "," << normal.z << " at " << elevation);
      const KyDbOcs ocs{normal, elevation};
      KyGeMatrix3d axes, expected;
      axes.setToPlaneToWorld(normal);
      // A point is first turned into the plane's axes and then moved along the normal. This is the
      // long way round that the shorter `toWorld` has to match.
      expected.setToProduct(KyGeMatrix3d::translation(normal * elevation), axes);
      const KyGeMatrix3d got = ocs.toWorld();
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          EXPECT_EQ(got(r, c), expected(r, c));
          // Equality treats 0.0 and -0.0 as the same number, so the sign is compared separately.
          // The elevation -0.0 in the loop is there to bring such zeros about.
          EXPECT_EQ(std::signbit(got(r, c)), std::signbit(expected(r, c)));
        }
      const KyGePoint3d lifted = ocs.toWorld(KyGePoint2d(3, -4));
      EXPECT_TRUE(lifted.isEqualTo(KyGePoint3d(3, -4, 0).transformBy(expected)));
      // The plane's axes are perpendicular to the normal, so the 3 and -4 add nothing to the
      // product and just the elevation remains.
      EXPECT_NEAR(lifted.asVector().dotProduct(normal), elevation, 1e-12);
    }
}

TEST(KyDbCurveEdits, OffsetGoesRightOfTheWayRoundAndRefusesWhatWouldVanish)
{
  struct Case {
    const char* name;
    Make make;
    double distance;
    Kymo::ErrorStatus status;
    std::vector<KyGePoint3d> want;
  };
  // Half the square root of 2. The square turned by 45 degrees has corners on its diagonals, and
  // moving its sides in by 1 shifts a corner by √2 along the diagonal: from (0, 0) to (0, 2s).
  const double s = 1 / std::sqrt(2.0);
  // A positive distance goes to the right of the direction of travel, which for a
  // counter-clockwise curve means outwards. In the open corner the runs move to y = -1 and x = 5
  // and are carried on until they meet at (5, -1). The square of side 4 shrinks to a point at -2
  // and would turn inside out at -3, so both are refused.
  const Case cases[] = {
      {"line right", line, 1, Kymo::eOk, {{0, -1, 0}, {4, -1, 0}}},
      {"line left", line, -1, Kymo::eOk, {{0, 1, 0}, {4, 1, 0}}},
      {"arc out", arc, 1, Kymo::eOk, {{3, 0, 0}, {0, 3, 0}}},
      {"arc in", arc, -1, Kymo::eOk, {{1, 0, 0}, {0, 1, 0}}},
      {"arc in by its radius", arc, -2, Kymo::eDegenerateGeometry, {}},
      {"arc in by more than its radius", arc, -3, Kymo::eDegenerateGeometry, {}},
      {"circle out", circle, 0.5, Kymo::eOk, {{2.5, 0, 0}, {2.5, 0, 0}}},
      {"square out", square, 1, Kymo::eOk, {{-1, -1, 0}, {5, -1, 0}, {5, 5, 0}, {-1, 5, 0}}},
      {"square in", square, -1, Kymo::eOk, {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}}},
      {"square in to nothing", square, -2, Kymo::eDegenerateGeometry, {}},
      {"square in past its middle", square, -3, Kymo::eDegenerateGeometry, {}},
      {"open corner", corner, 1, Kymo::eOk, {{0, -1, 0}, {5, -1, 0}, {5, 4, 0}}},
      {"run and half turn", hook, 0.5, Kymo::eOk, {{0, -0.5, 0}, {4, -0.5, 0}, {4, 2.5, 0}}},
      {"slanted square",
       [] {
         auto made = square();
         made->transformBy(KyGeMatrix3d::rotation(std::numbers::pi / 4, kUp));
         return made;
       },
       -1,
       Kymo::eOk,
       {{0, s * 2, 0}, {s * 2, s * 4, 0}, {0, s * 6, 0}, {-s * 2, s * 4, 0}}},
      {"not a number", line, std::nan(""), Kymo::eInvalidInput, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto curve = c.make();
    KyDbCurves made;
    ASSERT_EQ(curve->getOffsetCurves(c.distance, made), c.status);
    if (c.status != Kymo::eOk) {
      // A refused offset must leave the output list empty, with no part of a result in it.
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    // The offset has the same class as its source: an arc gives an arc and a polyline a polyline.
    EXPECT_EQ(made[0]->isA(), curve->isA());
    expectShape(*made[0], c.want);
  }
}

TEST(KyDbCurveEdits, OffsetThroughAPlaneNormalTurnsWithTheNormal)
{
  struct Case {
    const char* name;
    Make make;
    KyGeVector3d normal;
    Kymo::ErrorStatus status;
    std::vector<KyGePoint3d> want;
  };
  // The side is the direction of travel crossed with the normal. For the line along X, a normal
  // along Z gives -Y, its opposite gives +Y, and a normal along Y lifts the line to z = 1. A
  // normal along the line itself gives no side at all and is refused.
  const Case cases[] = {
      {"line, own normal", line, kUp, Kymo::eOk, {{0, -1, 0}, {4, -1, 0}}},
      {"line, opposite normal", line, -kUp, Kymo::eOk, {{0, 1, 0}, {4, 1, 0}}},
      {"line, normal across", line, KyGeVector3d(0, 1, 0), Kymo::eOk, {{0, 0, 1}, {4, 0, 1}}},
      {"line, normal along it", line, KyGeVector3d(1, 0, 0), Kymo::eInvalidInput, {}},
      {"arc, opposite normal", arc, -kUp, Kymo::eOk, {{1, 0, 0}, {0, 1, 0}}},
      {"arc, normal in its plane", arc, KyGeVector3d(1, 0, 0), Kymo::eInvalidInput, {}},
      {"square, opposite normal",
       square,
       -kUp,
       Kymo::eOk,
       {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbCurves made;
    // The distance is always 1 here, so every difference in the results comes from the normal.
    ASSERT_EQ(c.make()->getOffsetCurvesGivenPlaneNormal(c.normal, 1.0, made), c.status);
    if (c.status == Kymo::eOk) {
      ASSERT_EQ(made.size(), 1u);
      expectShape(*made[0], c.want);
    }
  }
}

// The derivatives at a point are those at its parameter; a point off the
// curve has none.
TEST(KyDbCurveEdits, DerivativesAtAPointComeFromItsParameter)
{
  const KyDbLine segment({0, 0, 0}, {4, 0, 0});
  const KyDbCurve& curve = segment;
  KyGeVector3d deriv;
  ASSERT_EQ(curve.getFirstDeriv(KyGePoint3d(1, 0, 0), deriv), Kymo::eOk);
  // Checks the direction alone, since the length of the derivative depends on how the curve is
  // parametrised.
  EXPECT_TRUE(deriv.isParallelTo(KyGeVector3d::kXAxis));
  EXPECT_NE(curve.getFirstDeriv(KyGePoint3d(1, 1, 0), deriv), Kymo::eOk);
}

TEST(KyDbCurveEdits, SplitKeepsThePiecesInOrderAndRefusesParametersOffTheCurve)
{
  struct Case {
    const char* name;
    Make make;
    std::vector<double> params;
    Kymo::ErrorStatus status;
    std::vector<std::vector<KyGePoint3d>> want;
  };
  // Parameters may come in any order: 3 and 1 still give the pieces from 0 to 1, 1 to 3 and 3 to
  // 4. Repeated ones and those at the ends cut nothing, so 0, 2, 2, 4 yields two pieces. A closed
  // polyline cut once becomes one open piece, while a circle needs two cuts. Cut at 1 and 3, the
  // square's last piece runs on through its start vertex (0, 0).
  const Case cases[] = {
      {"line in three",
       line,
       {3, 1},
       Kymo::eOk,
       {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {3, 0, 0}}, {{3, 0, 0}, {4, 0, 0}}}},
      {"line at its ends and twice in one place",
       line,
       {0, 2, 2, 4},
       Kymo::eOk,
       {{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {4, 0, 0}}}},
      {"line before its start", line, {-1}, Kymo::eOutOfRange, {}},
      {"line past its end", line, {2, 5}, Kymo::eOutOfRange, {}},
      {"line, not a number", line, {std::nan("")}, Kymo::eOutOfRange, {}},
      {"arc in two",
       arc,
       {std::numbers::pi / 4},
       Kymo::eOk,
       {{{2, 0, 0}, {std::sqrt(2.0), std::sqrt(2.0), 0}},
        {{std::sqrt(2.0), std::sqrt(2.0), 0}, {0, 2, 0}}}},
      {"arc past its end", arc, {std::numbers::pi}, Kymo::eOutOfRange, {}},
      {"circle at two angles",
       circle,
       {std::numbers::pi, 0},
       Kymo::eOk,
       {{{2, 0, 0}, {-2, 0, 0}}, {{-2, 0, 0}, {2, 0, 0}}}},
      {"circle at one angle", circle, {1}, Kymo::eInvalidInput, {}},
      {"open corner at its middles",
       corner,
       {1.5, 0.5},
       Kymo::eOk,
       {{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {4, 0, 0}, {4, 2, 0}}, {{4, 2, 0}, {4, 4, 0}}}},
      {"square opened at two corners",
       square,
       {1, 3},
       Kymo::eOk,
       {{{4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {{0, 4, 0}, {0, 0, 0}, {4, 0, 0}}}},
      {"square opened once",
       square,
       {0.5},
       Kymo::eOk,
       {{{2, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}, {2, 0, 0}}}},
      {"square past its end", square, {4.5}, Kymo::eOutOfRange, {}},
      {"half turn in two",
       hook,
       {1.5},
       Kymo::eOk,
       {{{0, 0, 0}, {4, 0, 0}, {5, 1, 0}}, {{5, 1, 0}, {4, 2, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbCurves made;
    ASSERT_EQ(c.make()->getSplitCurves(c.params, made), c.status);
    // For refused input `want` is empty, so the same check shows that no pieces were handed out.
    // It also protects the indexing in the loop.
    ASSERT_EQ(made.size(), c.want.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(i);
      // The end of one piece and the start of the next are listed separately in `want`, so a gap
      // at a cut would be noticed.
      expectShape(*made[i], c.want[i]);
    }
  }
}

TEST(KyDbCurveEdits, SplitPiecesCarryThePropertiesAndThePointsFormFindsParameters)
{
  auto source = arc();
  source->setColorIndex(3);
  source->setLinetypeScale(2.5);
  KyDbCurves made;
  // The points are the arc's end and start, in that order. Both fall on parameters that cut
  // nothing, so the arc comes back as one piece.
  ASSERT_EQ(source->getSplitCurves(std::vector<KyGePoint3d>{{0, 2, 0}, {2, 0, 0}}, made),
            Kymo::eOk);
  ASSERT_EQ(made.size(), 1u) << "both points are ends";
  // The point is at angle π on the arc's circle, beyond its end at π/2. Being at the right
  // distance from the centre isn't enough.
  ASSERT_EQ(source->getSplitCurves(std::vector<KyGePoint3d>{{-2, 0, 0}}, made), Kymo::eInvalidInput)
      << "on the circle but off the arc";
  // Emptied so that the counts below concern the circle's pieces alone.
  made.clear();
  auto round = circle();
  round->setColorIndex(5);
  ASSERT_EQ(round->getSplitCurves(std::vector<double>{0, std::numbers::pi / 2}, made), Kymo::eOk);
  ASSERT_EQ(made.size(), 2u);
  for (const auto& piece : made) {
    // A circle cut open can't stay a circle: its pieces are arcs, and they must still take over
    // its colour.
    EXPECT_TRUE(KyDbArc::cast(piece.get()));
    EXPECT_EQ(piece->colorIndex(), 5);
  }
  // With radius 2, the quarter turn is 2 · π/2 = π long and the remaining three quarters 3π.
  // Lengths are needed because the end points alone don't tell which way round a piece goes.
  EXPECT_NEAR(lengthOf(*made[0]), std::numbers::pi, 1e-9);
  EXPECT_NEAR(lengthOf(*made[1]), 3 * std::numbers::pi, 1e-9);
  made.clear();
  ASSERT_EQ(line()->getSplitCurves(std::vector<KyGePoint3d>{{2, 1, 0}}, made), Kymo::eInvalidInput);
}

TEST(KyDbCurveEdits, ExtendRunsAnEndOnAndRefusesPointsOffTheContinuation)
{
  struct Case {
    const char* name;
    Make make;
    std::function<Kymo::ErrorStatus(KyDbCurve&)> extend;
    Kymo::ErrorStatus status;
    std::vector<KyGePoint3d> want;
  };
  // Wraps the two forms of `extend` so that both fit one column of the table. The arguments are
  // captured by value because the inner function is called long after this one has returned.
  const auto byParam = [](double param) {
    return [param](KyDbCurve& c) { return c.extend(param); };
  };
  const auto toPoint = [](bool start, KyGePoint3d point) {
    return [start, point](KyDbCurve& c) { return c.extend(start, point); };
  };
  // A parameter below the start moves the start and one beyond the end moves the end; anything
  // inside is refused. On the corner one unit of parameter is one segment, so 3 adds another 4
  // units and ends at (4, 8). An arc may grow but not close into a full turn, and curves that are
  // already closed have no end to extend.
  const Case cases[] = {
      {"line start by parameter", line, byParam(-1), Kymo::eOk, {{-1, 0, 0}, {4, 0, 0}}},
      {"line end by parameter", line, byParam(6), Kymo::eOk, {{0, 0, 0}, {6, 0, 0}}},
      {"line, parameter inside", line, byParam(2), Kymo::eOutOfRange, {}},
      {"line end to a point", line, toPoint(false, {7, 0, 0}), Kymo::eOk, {{0, 0, 0}, {7, 0, 0}}},
      {"line start to a point",
       line,
       toPoint(true, {-2, 0, 0}),
       Kymo::eOk,
       {{-2, 0, 0}, {4, 0, 0}}},
      {"line to a point off it", line, toPoint(false, {7, 1, 0}), Kymo::eInvalidInput, {}},
      {"line end to a point on it", line, toPoint(false, {2, 0, 0}), Kymo::eInvalidInput, {}},
      {"line end to a point before its start",
       line,
       toPoint(false, {-2, 0, 0}),
       Kymo::eInvalidInput,
       {}},
      {"arc end by parameter", arc, byParam(std::numbers::pi), Kymo::eOk, {{2, 0, 0}, {-2, 0, 0}}},
      {"arc start by parameter",
       arc,
       byParam(-std::numbers::pi / 2),
       Kymo::eOk,
       {{0, -2, 0}, {0, 2, 0}}},
      {"arc, parameter inside", arc, byParam(1), Kymo::eOutOfRange, {}},
      {"arc into a whole circle", arc, byParam(2 * std::numbers::pi), Kymo::eInvalidInput, {}},
      {"arc end to a point", arc, toPoint(false, {-2, 0, 0}), Kymo::eOk, {{2, 0, 0}, {-2, 0, 0}}},
      {"arc start to a point", arc, toPoint(true, {-2, 0, 0}), Kymo::eOk, {{-2, 0, 0}, {0, 2, 0}}},
      {"arc to a point off the circle", arc, toPoint(false, {-3, 0, 0}), Kymo::eInvalidInput, {}},
      {"arc end to a point on the arc",
       arc,
       toPoint(false, {std::sqrt(2.0), std::sqrt(2.0), 0}),
       Kymo::eInvalidInput,
       {}},
      {"circle", circle, byParam(7), Kymo::eNotApplicable, {}},
      {"corner start by parameter",
       corner,
       byParam(-0.5),
       Kymo::eOk,
       {{-2, 0, 0}, {4, 0, 0}, {4, 4, 0}}},
      {"corner end by parameter", corner, byParam(3), Kymo::eOk, {{0, 0, 0}, {4, 0, 0}, {4, 8, 0}}},
      {"corner end to a point",
       corner,
       toPoint(false, {4, 5, 0}),
       Kymo::eOk,
       {{0, 0, 0}, {4, 0, 0}, {4, 5, 0}}},
      {"corner to a point off its end", corner, toPoint(false, {5, 5, 0}), Kymo::eInvalidInput, {}},
      {"corner to a point above its plane",
       corner,
       toPoint(false, {4, 5, 1}),
       Kymo::eInvalidInput,
       {}},
      {"half turn run on to three quarters",
       hook,
       toPoint(false, {3, 1, 0}),
       Kymo::eOk,
       {{0, 0, 0}, {4, 0, 0}, {3, 1, 0}}},
      {"half turn closing on itself", hook, byParam(3), Kymo::eInvalidInput, {}},
      {"closed square", square, byParam(5), Kymo::eNotApplicable, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto curve = c.make();
    // Recorded before the call so that a refused extension can be shown to have left the curve as
    // it was.
    const std::vector<KyGePoint3d> before = shape(*curve);
    ASSERT_EQ(c.extend(*curve), c.status);
    expectShape(*curve, c.status == Kymo::eOk ? c.want : before);
  }
  // The half turn run on keeps its centre: three quarters of a turn.
  auto curve = hook();
  ASSERT_EQ(curve->extend(false, KyGePoint3d(3, 1, 0)), Kymo::eOk);
  double bulge = 0;
  static_cast<KyDbPolyline&>(*curve).getBulgeAt(1, bulge);
  // The bulge is the tangent of a quarter of the included angle: three quarters of a turn is 1.5π,
  // giving tan(67.5°), about 2.414. It is checked separately because the vertices would look the
  // same for an arc with another centre.
  EXPECT_NEAR(bulge, std::tan(1.5 * std::numbers::pi / 4), 1e-12);
}

TEST(KyDbCurveEdits, ProjectionCastsTheShadowAlongTheDirection)
{
  const KyGePlane high(KyGePoint3d(0, 0, 5), kUp);
  // The plane y + z = 0. A shadow cast straight up or down keeps x and y and gets z = -y, so (0,
  // 2, 0) lands on (0, 2, -2).
  const KyGePlane slanted(KyGePoint3d::kOrigin, KyGeVector3d(0, 1, 1));
  struct Case {
    const char* name;
    Make make;
    KyGePlane plane;
    KyGeVector3d direction;
    Kymo::ErrorStatus status;
    const KyRxClass* kind;
    std::vector<KyGePoint3d> want;
  };
  // Along (1, 0, 1) the line gains 5 in x while it climbs 5 to the upper plane, so it starts at
  // (5, 0, 5). A direction lying in the target plane never reaches it and is invalid input. A
  // direction lying in the circle's own plane does reach the target but flattens the shadow to a
  // segment, which is degenerate. The hook is refused on the slant because a bulge describes
  // circular arcs and its shadow would be elliptical.
  const Case cases[] = {
      {"line up onto a plane",
       line,
       high,
       kUp,
       Kymo::eOk,
       KyDbLine::desc(),
       {{0, 0, 5}, {4, 0, 5}}},
      {"line at a slant",
       line,
       high,
       KyGeVector3d(1, 0, 1),
       Kymo::eOk,
       KyDbLine::desc(),
       {{5, 0, 5}, {9, 0, 5}}},
      {"line along the plane", line, high, KyGeVector3d(1, 0, 0), Kymo::eInvalidInput, nullptr, {}},
      {"line end on",
       [] { return std::make_unique<KyDbLine>(KyGePoint3d(1, 1, 0), KyGePoint3d(1, 1, 3)); },
       high,
       kUp,
       Kymo::eDegenerateGeometry,
       nullptr,
       {}},
      {"circle onto a parallel plane",
       circle,
       high,
       KyGeVector3d(0, 1, 1),
       Kymo::eOk,
       KyDbCircle::desc(),
       {{2, 5, 5}, {2, 5, 5}}},
      {"circle onto a slanted plane", circle, slanted, kUp, Kymo::eOk, KyDbEllipse::desc(), {}},
      {"arc onto a slanted plane",
       arc,
       slanted,
       kUp,
       Kymo::eOk,
       KyDbEllipse::desc(),
       {{2, 0, 0}, {0, 2, -2}}},
      {"circle edge on",
       circle,
       KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d(1, 0, 0)),
       KyGeVector3d(0, 1, 0),
       Kymo::eInvalidInput,
       nullptr,
       {}},
      {"circle seen edge on",
       circle,
       KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d(1, 0, 1)),
       KyGeVector3d(1, 0, 0),
       Kymo::eDegenerateGeometry,
       nullptr,
       {}},
      {"square onto a slanted plane",
       square,
       slanted,
       kUp,
       Kymo::eOk,
       KyDbPolyline::desc(),
       {{0, 0, 0}, {4, 0, 0}, {4, 4, -4}, {0, 4, -4}}},
      {"half turn onto a parallel plane",
       hook,
       high,
       kUp,
       Kymo::eOk,
       KyDbPolyline::desc(),
       {{0, 0, 5}, {4, 0, 5}, {4, 2, 5}}},
      {"half turn onto a slanted plane", hook, slanted, kUp, Kymo::eNotApplicable, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<KyDbCurve> projected;
    ASSERT_EQ(c.make()->getProjectedCurve(c.plane, c.direction, projected), c.status);
    if (c.status != Kymo::eOk) {
      // A refused projection hands out no curve.
      EXPECT_FALSE(projected);
      continue;
    }
    ASSERT_TRUE(projected);
    EXPECT_EQ(projected->isA(), c.kind);
    // The case without expected points is the full ellipse, whose starting point isn't laid down
    // here. Its size and course are checked after the loop.
    if (!c.want.empty())
      expectShape(*projected, c.want);
  }
  // Seen from above, the circle tilted into the plane y = -z is an ellipse
  // of half axes 2 and 2 sqrt 2.
  std::unique_ptr<KyDbCurve> projected;
  // Takes no direction of its own: the projection runs along the plane's normal. The circle lies
  // parallel to this plane, so its shape is kept.
  ASSERT_EQ(circle()->getOrthoProjectedCurve(KyGePlane(KyGePoint3d(0, 0, 1), kUp), projected),
            Kymo::eOk);
  EXPECT_TRUE(KyDbCircle::cast(projected.get())) << "a parallel plane keeps the circle";
  ASSERT_EQ(circle()->getProjectedCurve(slanted, kUp, projected), Kymo::eOk);
  const auto* ellipse = KyDbEllipse::cast(projected.get());
  ASSERT_TRUE(ellipse);
  // Across the slope the radius stays 2, while up the slope (0, 2, 0) goes to (0, 2, -2), which is
  // 2√2 from the centre. The longer one is the major axis, and the ratio is 2 / (2√2) = 1/√2.
  EXPECT_NEAR(ellipse->majorAxis().length(), 2 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(ellipse->radiusRatio(), 1 / std::sqrt(2.0), 1e-9);
  // These are the shadows of the circle's four quarter points. Finding a parameter for each shows
  // that the ellipse is also turned the right way, which its axis lengths don't tell.
  for (const KyGePoint3d& shadow : {KyGePoint3d(2, 0, 0), KyGePoint3d(0, 2, -2),
                                    KyGePoint3d(-2, 0, 0), KyGePoint3d(0, -2, 2)}) {
    double param = 0;
    EXPECT_EQ(projected->getParamAtPoint(shadow, param), Kymo::eOk) << shadow.y;
  }
}

TEST(KyDbCurveEdits, ClosestPointSeenAlongADirection)
{
  struct Case {
    const char* name;
    Make make;
    KyGePoint3d given;
    KyGeVector3d direction;
    bool extend;
    Kymo::ErrorStatus status;
    KyGePoint3d want;
  };
  // The given point may slide along the direction at no cost, and the nearest point on the curve
  // is sought in that view. In the skew case (1, 3, 3) slides back by (3, 3, 3) to (-2, 0, 0),
  // which lies before the line's start, so the start is the answer. With x = 9 the line stops at
  // its end, 4, unless it may be extended. The circle is refused when viewed along its own plane.
  const Case cases[] = {
      {"line from above", line, {2, 5, 7}, kUp, false, Kymo::eOk, {2, 0, 0}},
      {"line along a skew direction",
       line,
       {1, 3, 3},
       KyGeVector3d(1, 1, 1),
       false,
       Kymo::eOk,
       {0, 0, 0}},
      {"line, past its end", line, {9, 1, 0}, kUp, false, Kymo::eOk, {4, 0, 0}},
      {"line, past its end, extended", line, {9, 1, 0}, kUp, true, Kymo::eOk, {9, 0, 0}},
      {"line, zero direction", line, {9, 1, 0}, KyGeVector3d(), false, Kymo::eInvalidInput, {}},
      {"circle from above", circle, {0, 5, 9}, kUp, false, Kymo::eOk, {0, 2, 0}},
      {"circle from the side",
       circle,
       {0, 5, 9},
       KyGeVector3d(1, 0, 0),
       false,
       Kymo::eNotApplicable,
       {}},
      {"square from below", square, {2, -3, 4}, -kUp, false, Kymo::eOk, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyGePoint3d closest;
    ASSERT_EQ(c.make()->getClosestPointTo(c.given, c.direction, closest, c.extend), c.status);
    if (c.status == Kymo::eOk) {
      // Compared for successful calls alone; the empty `want` of a refused case is just a filler.
      EXPECT_TRUE(closest.isEqualTo(c.want)) << closest.x << ", " << closest.y << ", " << closest.z;
    }
  }
}

TEST(KyDbCurveEdits, TheSplineOfALineOrPolylineTakesTheSamePathWithKnotsOnTheVertices)
{
  struct Case {
    const char* name;
    Make make;
    int degree;
    bool rational;
  };
  // Combines what is easiest to get wrong: a clockwise arc (-0.5), an arc wider than a half turn
  // (bulge 2 is about 254 degrees), a closing segment, a normal that isn't of unit length, and an
  // elevation.
  const auto tilted = [] {
    auto made = polyline({{{0, 0}, -0.5}, {{3, 0}, 0}, {{3, 3}, 2.0}}, true);
    made->setNormal(KyGeVector3d(0, 1, 1));
    made->setElevation(2.0);
    return made;
  };
  // Straight segments need no more than degree 1. A circular arc can be matched exactly by a
  // rational curve of degree 2 but not by an unweighted polynomial one, so one arc is enough to
  // make the whole spline rational.
  const Case cases[] = {
      {"line", line, 1, false},
      {"closed square", square, 1, false},
      {"open corner", corner, 1, false},
      {"straight run and half turn", hook, 2, true},
      {"clockwise arc and a wide arc, tilted", tilted, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto source = c.make();
    source->setColorIndex(4);
    std::unique_ptr<KyDbSpline> spline;
    ASSERT_EQ(source->getSpline(spline), Kymo::eOk);
    ASSERT_TRUE(spline);
    EXPECT_EQ(spline->degree(), c.degree);
    EXPECT_EQ(spline->isRational(), c.rational);
    EXPECT_EQ(spline->colorIndex(), 4);
    EXPECT_EQ(spline->isClosed(), source->isClosed());
    double end = 0, splineEnd = 0;
    source->getEndParam(end);
    spline->getEndParam(splineEnd);
    EXPECT_NEAR(splineEnd, end, 1e-12) << "the source's parameter range";
    // Each lies on the other, and the vertices sit at their own parameters.
    constexpr int kSteps = 40;
    // Compares 41 points in both directions. One direction isn't enough: a spline that covered
    // just part of the source, or strayed beyond it, could pass it. Closest points are used
    // because within an arc the two curves may run at different speeds, so equal parameters
    // needn't give equal points.
    for (int i = 0; i <= kSteps; ++i) {
      KyGePoint3d onSource, onSpline, closest;
      source->getPointAtParam(end * i / kSteps, onSource);
      spline->getPointAtParam(end * i / kSteps, onSpline);
      ASSERT_EQ(spline->getClosestPointTo(onSource, closest), Kymo::eOk);
      EXPECT_TRUE(closest.isEqualTo(onSource)) << "source point " << i << " off the spline";
      ASSERT_EQ(source->getClosestPointTo(onSpline, closest), Kymo::eOk);
      EXPECT_TRUE(closest.isEqualTo(onSpline)) << "spline point " << i << " off the source";
    }
    // At whole parameters the two must agree exactly in place. For polylines these are the
    // vertices, so a parameter found on the source still names the same vertex on the spline.
    for (double vertex = 0; vertex <= end; vertex += 1.0) {
      KyGePoint3d want, got;
      source->getPointAtParam(vertex, want);
      spline->getPointAtParam(vertex, got);
      EXPECT_TRUE(got.isEqualTo(want)) << "at parameter " << vertex;
    }
  }
  std::unique_ptr<KyDbSpline> none;
  // A line of no length and a polyline of one vertex have no path to follow. Both are refused and
  // leave the output null.
  EXPECT_EQ(KyDbLine(KyGePoint3d(1, 1, 0), KyGePoint3d(1, 1, 0)).getSpline(none),
            Kymo::eInvalidInput);
  EXPECT_EQ(polyline({{{1, 1}, 0}}, false)->getSpline(none), Kymo::eInvalidInput);
  EXPECT_FALSE(none);
}
