// QorGeCurveExtrusionTest.cpp - faces, point tests, hits, projections and
// drawing of curves swept along a vector.
#include <gtest/gtest.h>

#include <functional>

#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeInterval.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGeRay3d.h"
#include "QorGeCurveExtrusion.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeTolerance.h"
#include "QorStreamKymo.h"

namespace {

using P2 = KyGePoint2d;
using P3 = KyGePoint3d;
using V3 = KyGeVector3d;

/// A wall face: the baseline (0,0)-(10,0) raised by 3.
QorGeCurveExtrusion wall()
{
  return QorGeCurveExtrusion(KyGeLineSeg2d(P2(0, 0), P2(10, 0)), 3.0);
}

/// Counts the quadrilaterals drawn and keeps their corners.
class PolygonStream : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void polygonWithEdges(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override
  {
    polygons.emplace_back(points, points + count);
    for (std::uint32_t i = 0; i < count; ++i)
      allVisible = allVisible && visibility[i] == kKyGiVisible;
  }
  std::vector<std::vector<KyGePoint3d>> polygons;
  bool allVisible = true;
};

TEST(QorGeCurveExtrusion, AStraightWallIsOneFlatFace)
{
  const QorGeCurveExtrusion w = wall();
  KyGeBoundedPlane face;
  ASSERT_TRUE(w.isFlat(&face));
  EXPECT_TRUE(face.isOn(P3(5, 0, 1.5)));
  EXPECT_FALSE(face.isOn(P3(5, 0, 3.5)));
  EXPECT_TRUE(w.isOn(P3(5, 0, 100))); // the height doesn't count
  EXPECT_FALSE(w.isOn(P3(5, 1, 1)));
  EXPECT_FALSE(w.isClosed());
  // The base plane holds the line and stands across the sweep.
  const KyGePlane base = w.basePlane();
  EXPECT_TRUE(base.isOn(P3(7, 0, 0)));
  EXPECT_TRUE(base.normal().isParallelTo(V3::kZAxis));

  KyGePoint3d hit;
  ASSERT_TRUE(w.projectPoint(P3(5, -5, 1), V3::kYAxis, hit));
  EXPECT_TRUE(hit.isEqualTo(P3(5, 0, 1)));
  EXPECT_FALSE(w.projectPoint(P3(5, -5, 1), -V3::kYAxis, hit)); // a ray, not a line
  EXPECT_FALSE(w.projectPoint(P3(5, -5, 4), V3::kYAxis, hit));  // above the wall

  std::vector<KyGePoint3d> points{P3(1, 0, 1)};
  EXPECT_TRUE(w.intersectWith(KyGeLine3d(P3(1, -1, 1), V3::kYAxis), points));
  EXPECT_EQ(points.size(), 1u); // already there: not appended again
}

TEST(QorGeCurveExtrusion, UnsuitableGeometryIsRefusedWithoutChange)
{
  QorGeCurveExtrusion w = wall();
  const KyGeLineSeg2d other(P2(0, 0), P2(0, 5));
  EXPECT_EQ(w.set2d(other, V3(1, 1, 0)), Kymo::eWrongObjectType); // a vector in the xy plane
  EXPECT_EQ(w.set2d(KyGeEllipArc2d(P2(0, 0), KyGeVector2d::kXAxis, KyGeVector2d::kYAxis, 2, 1),
                    V3::kZAxis),
            Kymo::eWrongObjectType); // only lines and circular arcs lift
  EXPECT_EQ(w.set(KyGeLineSeg3d(P3(0, 0, 0), P3(0, 0, 5)), V3::kZAxis),
            Kymo::eWrongObjectType); // a line along its own sweep
  EXPECT_EQ(w.set(KyGeCircArc3d(P3(0, 0, 0), V3::kZAxis, 1), V3::kXAxis),
            Kymo::eWrongObjectType); // swept within its own plane
  EXPECT_EQ(w.set(KyGeLineSeg3d(P3(0, 0, 0), P3(1, 0, 0)), V3()), Kymo::eWrongObjectType);
  ASSERT_NE(w.path(), nullptr);
  EXPECT_TRUE(w.isOn(P3(5, 0, 0))); // still the wall
  EXPECT_THROW(QorGeCurveExtrusion(other, V3(1, 0, 0)), Kymo::ErrorStatus);
  const QorGeCurveExtrusion none;
  EXPECT_EQ(none.path(), nullptr);
  EXPECT_FALSE(none.isOn(P3(0, 0, 0)));
  EXPECT_FALSE(none.isFlat());
}

// A 3d path swept along a vector that leans: the surface follows the vector,
// not the path plane's normal; a path along its own sweep cannot be made.
TEST(QorGeCurveExtrusion, ALeaningSweepFollowsItsVector)
{
  const QorGeCurveExtrusion leaning(KyGeLineSeg3d(P3(0, 0, 0), P3(4, 0, 0)), V3(0, 1, 2));
  ASSERT_NE(leaning.path(), nullptr);
  EXPECT_TRUE(leaning.isOn(P3(2, 0.5, 1)));
  EXPECT_FALSE(leaning.isOn(P3(2, 0, 1)));
  EXPECT_THROW(QorGeCurveExtrusion(KyGeLineSeg3d(P3(0, 0, 0), P3(0, 0, 5)), V3::kZAxis),
               Kymo::ErrorStatus);
}

TEST(QorGeCurveExtrusion, AnArcPathGivesOneFacePerChordAndDrawsThem)
{
  // A quarter of a round wall, radius 5, 2 high, swept along its normal.
  const KyGeCircArc3d arc(P3(0, 0, 0), V3::kZAxis, V3::kXAxis, 5, 0, qorHalfPi);
  QorGeCurveExtrusion round(arc, 2.0);
  std::vector<KyGePoint3d> samples;
  arc.getSamplePoints(0.5, samples); // the facet deviation without a drawing
  PolygonStream stream;
  round.draw(stream);
  ASSERT_EQ(stream.polygons.size(), samples.size() - 1);
  EXPECT_TRUE(stream.allVisible);
  EXPECT_TRUE(stream.polygons[0][0].isEqualTo(P3(5, 0, 0)));
  EXPECT_TRUE(stream.polygons[0][3].isEqualTo(P3(5, 0, 2)));
  EXPECT_FALSE(round.isFlat());
  EXPECT_TRUE(round.isOn(P3(0, 5, 7)));

  // A ray from the centre outwards meets the facetted wall near radius 5.
  KyGePoint3d hit;
  ASSERT_TRUE(round.projectPoint(P3(0, 0, 1), V3(1, 1, 0), hit));
  EXPECT_NEAR(std::hypot(hit.x, hit.y), 5.0, 0.5);
  EXPECT_NEAR(hit.z, 1.0, 1e-9);

  // Transformed, the faces follow without a rebuild; a copy is its own.
  QorGeCurveExtrusion moved = round;
  ASSERT_EQ(moved.transformBy(KyGeMatrix3d::translation(V3(0, 0, 10))), Kymo::eOk);
  PolygonStream after;
  moved.draw(after);
  ASSERT_EQ(after.polygons.size(), stream.polygons.size());
  EXPECT_TRUE(after.polygons[0][0].isEqualTo(P3(5, 0, 10)));
  EXPECT_TRUE(round.isOn(P3(5, 0, 0)));
  EXPECT_NE(moved.path(), round.path());
}

TEST(QorGeCurveExtrusion, ASlantedSweepProjectsAlongItsVector)
{
  // A round wall leaning towards +x: points count where the sweep carries
  // them down, not straight below.
  const QorGeCurveExtrusion leaning(KyGeCircArc2d(P2(0, 0), 5.0), V3(1, 0, 1));
  EXPECT_TRUE(leaning.isClosed());
  EXPECT_TRUE(leaning.isOn(P3(6, 0, 1)));
  EXPECT_FALSE(leaning.isOn(P3(5, 0, 1)));
  EXPECT_TRUE(leaning.extrusion().isEqualTo(V3(1, 0, 1)));

  // A straight wall swept up and back: its base plane stands across the
  // sweep, not along it.
  const QorGeCurveExtrusion sloped(KyGeLineSeg2d(P2(0, 0), P2(10, 0)), V3(0, 1, 1));
  EXPECT_TRUE(sloped.basePlane().normal().isParallelTo(V3(0, 1, 1)));
  EXPECT_TRUE(sloped.isOn(P3(5, 2, 2)));
  EXPECT_FALSE(sloped.isOn(P3(5, 0, 2)));

  // Without a path there is no base plane: the caller's stays.
  KyGePlane plane(P3(0, 0, 7), V3::kXAxis);
  QorGeCurveExtrusion().getBasePlane(plane);
  EXPECT_TRUE(plane.isEqualTo(KyGePlane(P3(0, 0, 7), V3::kXAxis)));
  QorGeCurveExtrusion none;
  EXPECT_EQ(none.transformBy(KyGeMatrix3d::translation(V3(1, 0, 0))), Kymo::eOk);
  EXPECT_EQ(none.path(), nullptr);
}

TEST(QorGeCurveExtrusion, AProjectedPointTakesTheNearestHit)
{
  const QorGeCurveExtrusion round(KyGeCircArc2d(P2(0, 0), 5.0), 3.0);
  KyGePoint3d hit;
  ASSERT_TRUE(round.projectPoint(P3(-10, 0, 1), V3::kXAxis, hit));
  EXPECT_NEAR(hit.x, -5.0, 0.5);
  EXPECT_NEAR(hit.z, 1.0, 1e-9);
  ASSERT_TRUE(round.projectPoint(P3(10, 0, 1), -V3::kXAxis, hit));
  EXPECT_NEAR(hit.x, 5.0, 0.5);
  std::vector<KyGePoint3d> points;
  EXPECT_TRUE(round.intersectWith(KyGeLine3d(P3(0, 0, 1), V3::kXAxis), points));
  EXPECT_EQ(points.size(), 2u);
  EXPECT_FALSE(round.intersectWith(KyGeLine3d(P3(0, 0, 5), V3::kXAxis), points));
  EXPECT_EQ(points.size(), 2u);
}

TEST(QorGeCurveExtrusion, LinesProjectOntoTheClippedPathTheWayTheyRun)
{
  const QorGeCurveExtrusion w = wall();
  const struct {
    const char* name;
    std::function<std::unique_ptr<KyGeCurve3d>()> line;
    double startX, endX;
  } cases[] = {
      {"forwards", [] { return std::make_unique<KyGeLineSeg3d>(P3(2, -4, 2), P3(8, -4, 2)); }, 2,
       8},
      {"backwards", [] { return std::make_unique<KyGeLineSeg3d>(P3(8, -4, 2), P3(2, -4, 2)); }, 8,
       2},
      {"a ray clipped at its start only",
       [] { return std::make_unique<KyGeRay3d>(P3(3, -4, 2), V3::kXAxis); }, 3, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto onWall = w.projectCurve(*c.line(), V3::kYAxis);
    ASSERT_NE(onWall, nullptr);
    KyGePoint3d start, end;
    ASSERT_TRUE(onWall->hasStartPoint(start) && onWall->hasEndPoint(end));
    EXPECT_TRUE(start.isEqualTo(P3(c.startX, 0, 2))) << start.x << "," << start.y << "," << start.z;
    EXPECT_TRUE(end.isEqualTo(P3(c.endX, 0, 2))) << end.x << "," << end.y << "," << end.z;
  }
}

TEST(QorGeCurveExtrusion, CurvesProjectOntoTheSurface)
{
  const QorGeCurveExtrusion w = wall();
  // A horizontal segment in front of the wall, carried onto it along +y:
  // clipped to the wall's length, at its own height.
  const auto onWall = w.projectCurve(KyGeLineSeg3d(P3(-5, -4, 2), P3(15, -4, 2)), V3::kYAxis);
  ASSERT_NE(onWall, nullptr);
  KyGePoint3d start, end;
  ASSERT_TRUE(onWall->hasStartPoint(start) && onWall->hasEndPoint(end));
  EXPECT_NEAR(start.y, 0.0, 1e-9);
  EXPECT_NEAR(start.z, 2.0, 1e-9);
  EXPECT_NEAR(std::abs(end.x - start.x), 10.0, 1e-9);
  // A sloping segment over the wall's reach is sampled: its hits make a curve on it.
  const auto sloped = w.projectCurve(KyGeLineSeg3d(P3(2, -4, 0.5), P3(8, -4, 2.5)), V3::kYAxis);
  ASSERT_NE(sloped, nullptr);
  ASSERT_TRUE(sloped->hasStartPoint(start) && sloped->hasEndPoint(end));
  EXPECT_TRUE(start.isEqualTo(P3(2, 0, 0.5)));
  EXPECT_TRUE(end.isEqualTo(P3(8, 0, 2.5)));
  // A half circle standing in front of the wall is carried over by its samples.
  const KyGeCircArc3d standing(P3(5, -4, 1), V3::kYAxis, V3::kXAxis, 1, 0, qorPi);
  const auto carried = w.projectCurve(standing, V3::kYAxis);
  ASSERT_NE(carried, nullptr);
  ASSERT_TRUE(carried->hasStartPoint(start) && carried->hasEndPoint(end));
  EXPECT_TRUE(start.isEqualTo(P3(6, 0, 1)));
  EXPECT_TRUE(end.isEqualTo(P3(4, 0, 1)));
  KyGeInterval range;
  carried->getInterval(range);
  EXPECT_NEAR(carried->evalPoint((range.lowerBound() + range.upperBound()) / 2).y, 0.0, 1e-9);
  // A line along the direction meets the wall in one point: no curve; nor
  // does a curve that misses it.
  EXPECT_EQ(w.projectCurve(KyGeLineSeg3d(P3(5, -4, 1), P3(5, -2, 1)), V3::kYAxis), nullptr);
  EXPECT_EQ(w.projectCurve(KyGeCircArc3d(P3(50, -4, 1), V3::kYAxis, 1), V3::kYAxis), nullptr);
  EXPECT_EQ(w.projectCurve(KyGeLineSeg3d(P3(20, -4, 1), P3(30, -4, 1)), V3::kYAxis), nullptr);
}

} // namespace
