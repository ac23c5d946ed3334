// FormixRevolutionTest.cpp - polygons turned about an axis: full and partial
// turns, axes through the polygon's ends, surfaces kept, and refused input.
#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

using namespace Formix;
using FormixTest::forFaces;
using FormixTest::throwsCode;

namespace {

/// The volume of a faceted ring of n facets swept by a rectangle from radius
/// r1 to r2 and of height h: each facet is a prism over a triangle pair.
double facetedRing(int n, double r1, double r2, double h, double turns = 1.0)
{
  return turns * n / 2.0 * std::sin(2.0 * std::numbers::pi / n) * (r2 * r2 - r1 * r1) * h;
}

int facesOnSurface(const Body& body, int type)
{
  int n = 0;
  forFaces(body, [&](const Face& f) { n += f.surface() && f.surface()->type() == type; });
  return n;
}

// A rectangle in the xy plane from x 0 to 2 and y 1 to 1.5, about the x axis.
const Point3d kRect[4] = {{0, 1, 0}, {2, 1, 0}, {2, 1.5, 0}, {0, 1.5, 0}};
const Line3d kXAxis(Point3d(0, 0, 0), Vector3d::kXDir);

TEST(AxisRevolution, FullAndPartialTurnsHaveTheirFacetCounts)
{
  struct Case {
    const char* name;
    double angle;
    int approx, cylinderFacets, faces;
    double turns;
  };
  // A full turn: two annuli and the facets of two cylinders; a partial one
  // adds both ends and its facets run in steps of the full turn's.
  const Case cases[] = {
      {"full turn", 10.0, 16, 32, 34, 1.0},
      {"exactly two pi", 2.0 * std::numbers::pi, 12, 24, 26, 1.0},
      {"quarter", std::numbers::pi / 2.0, 16, 8, 12, 0.25},
      {"quarter the other way", -std::numbers::pi / 2.0, 16, 8, 12, 0.25},
      {"a third of a facet", 2.0 * std::numbers::pi / 48.0, 16, 2, 6, 1.0 / 48.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Body ring =
        Body::axisRevolution(kRect, nullptr, 4, Vector3d::kZDir, kXAxis, c.angle, c.approx);
    ASSERT_TRUE(ring.isValid(1));
    EXPECT_EQ(facesOnSurface(ring, Surface::kCylinder), c.cylinderFacets);
    EXPECT_EQ(ring.faceCount(), c.faces);
    if (c.turns == 1.0) {
      EXPECT_NEAR(ring.volume(), facetedRing(c.approx, 1.0, 1.5, 2.0), 1e-9);
    }
  }
  // A partial turn is the full ring's share of whole facets.
  const Body quarter =
      Body::axisRevolution(kRect, nullptr, 4, Vector3d::kZDir, kXAxis, std::numbers::pi / 2.0, 16);
  EXPECT_NEAR(quarter.volume(), facetedRing(16, 1.0, 1.5, 2.0) / 4.0, 1e-9);
}

TEST(AxisRevolution, SurfacesOfTheSweptEdges)
{
  // A trapezoid: one edge along the axis direction, one slanted, two square to it.
  const Point3d trapezoid[4] = {{0, 1, 0}, {2, 1, 0}, {2, 2, 0}, {0, 1.5, 0}};
  const Body body = Body::axisRevolution(trapezoid, nullptr, 4, Vector3d::kZDir, kXAxis, 10.0, 8);
  ASSERT_TRUE(body.isValid(1));
  EXPECT_EQ(facesOnSurface(body, Surface::kCylinder), 8);
  EXPECT_EQ(facesOnSurface(body, Surface::kCone), 8);
  std::set<const Surface*> cones;
  forFaces(body, [&](const Face& f) {
    if (f.surface() && f.surface()->type() == Surface::kCone) {
      cones.insert(f.surface());
      const auto& cone = static_cast<const ConeSurface&>(*f.surface());
      // The cone's radius grows from the axis point by its slope.
      const Circle3d at1 = cone.circle(Plane(Vector3d::kXDir, {1, 0, 0}));
      EXPECT_NEAR(at1.radius, 1.75, 1e-12);
    }
  });
  EXPECT_EQ(cones.size(), 1u); // one surface for all facets of the edge
}

TEST(AxisRevolution, AnAxisAMillionthFromTheEdgeStillGivesAValidBody)
{
  const Line3d nearAxis(Point3d(0, 1.0 - 1e-6, 0), Vector3d::kXDir);
  const Body body = Body::axisRevolution(kRect, nullptr, 4, Vector3d::kZDir, nearAxis, 10.0, 24);
  ASSERT_TRUE(body.isValid(1));
  EXPECT_NEAR(body.volume(), facetedRing(24, 1e-6, 0.5 + 1e-6, 2.0), 1e-9);
}

TEST(EndpointRevolution, ARectangleOnTheAxisGivesASolidCylinder)
{
  // From the axis corner of larger x, round the rectangle to the other axis corner.
  const Point3d rect[4] = {{2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const Body body = Body::endpointRevolution(rect, nullptr, 4, Vector3d::kZDir, 10.0, 12);
  ASSERT_TRUE(body.isValid(1));
  EXPECT_EQ(body.faceCount(), 14); // two discs and the side facets
  EXPECT_EQ(body.vertexCount(), 24);
  EXPECT_NEAR(body.volume(), facetedRing(12, 0.0, 1.0, 2.0), 1e-9);
  // A full turn of a faceted semicircle about its diameter is a faceted sphere.
  const PolygonVertexData arc(PolygonVertexData::kArc, Circle3d({0, 0, 0}, {0, 0, 1}, 1.0), 16);
  const Point3d half[2] = {{1, 0, 0}, {-1, 0, 0}};
  const PolygonVertexData* data[2] = {&arc, nullptr};
  const Body ball = Body::endpointRevolution(half, data, 2, Vector3d::kZDir, 10.0, 16);
  ASSERT_TRUE(ball.isValid(1));
  EXPECT_EQ(facesOnSurface(ball, Surface::kSphere), ball.faceCount());
  EXPECT_NEAR(ball.volume(), 4.0 / 3.0 * std::numbers::pi, 0.35);
}

TEST(Revolution, FacetsInOnePlaneAndSurfaceBecomeOneFace)
{
  // The rectangle x 0 to 2, y 1 to 2 with extra points: on its lower edge at
  // x 1 and on its end at y 1.5. On its own each edge sweeps a surface; with
  // one curve record for the first four edges the two lower edges sweep one
  // and the facets of each step in one plane are one face too.
  const Point3d steps[6] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {2, 1.5, 0}, {2, 2, 0}, {0, 2, 0}};
  const PolygonVertexData record(PolygonVertexData::kCurvePoint);
  const PolygonVertexData* shared[6] = {&record, &record, &record, &record, nullptr, nullptr};
  // A rectangle on the axis with an extra point on its end: the disc there
  // is one face, and a partial turn's ends lose that point.
  const Point3d onAxis[5] = {{2, 0, 0}, {2, 0.5, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  struct Case {
    const char* name;
    std::function<Body()> make;
    int faces, edges, vertices;
    double volume;
  };
  const double quarter = std::numbers::pi / 2.0;
  auto turned = [&](const PolygonVertexData* const* data, double angle) {
    return [=, &steps] {
      return Body::axisRevolution(steps, data, 6, Vector3d::kZDir, kXAxis, angle, 12);
    };
  };
  auto endpoints = [&](double angle) {
    return [=, &onAxis] {
      return Body::endpointRevolution(onAxis, nullptr, 5, Vector3d::kZDir, angle, 12);
    };
  };
  // Twelve facets a turn enclose 3 (r2^2 - r1^2) a unit of height.
  const Case cases[] = {
      {"two annuli, the lower edges apart", turned(nullptr, 10.0), 38, 196, 60, 18.0},
      {"lower edges on one surface", turned(shared, 10.0), 26, 148, 48, 18.0},
      {"a quarter turn", turned(nullptr, quarter), 13, 62, 20, 4.5},
      {"a quarter turn on one surface", turned(shared, quarter), 10, 48, 16, 4.5},
      {"a disc on the axis", endpoints(10.0), 14, 72, 24, 6.0},
      {"a quarter disc, its ends straightened", endpoints(quarter), 7, 30, 10, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Body body = c.make();
    ASSERT_TRUE(body.isValid(1));
    EXPECT_EQ(body.faceCount(), c.faces);
    EXPECT_EQ(body.edgeCount(), c.edges);
    EXPECT_EQ(body.vertexCount(), c.vertices);
    EXPECT_NEAR(body.volume(), c.volume, 1e-9);
    // The faces at x 0 and x 2 face away from the solid between them.
    forFaces(body, [&](const Face& f) {
      if (std::fabs(std::fabs(f.plane().normal.x) - 1.0) < 1e-9) {
        EXPECT_EQ(f.plane().normal.x > 0.0, -f.plane().d * f.plane().normal.x > 1.0);
      }
    });
  }
}

TEST(Revolution, RefusedInput)
{
  const Point3d across[4] = {{0, -1, 0}, {2, -1, 0}, {2, 1, 0}, {0, 1, 0}};
  const Point3d rect[4] = {{2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const PolygonVertexData arc(PolygonVertexData::kArc, Circle3d({1, 0, 0}, {0, 0, 1}, 1.0), 8);
  const PolygonVertexData* closingArc[4] = {nullptr, nullptr, nullptr, &arc};
  struct Case {
    const char* name;
    std::function<void()> run;
    int code;
  };
  const Case cases[] = {
      {"axis through the polygon",
       [&] { Body::axisRevolution(across, nullptr, 4, Vector3d::kZDir, kXAxis, 10.0, 8); },
       eAxisOfRevolutionIntersectsPolygon},
      {"axis touching the polygon",
       [&] { Body::axisRevolution(rect, nullptr, 4, Vector3d::kZDir, kXAxis, 10.0, 8); },
       eAxisOfRevolutionIntersectsPolygon},
      {"axis off the plane",
       [&] {
         Body::axisRevolution(kRect, nullptr, 4, Vector3d::kZDir,
                              Line3d(Point3d(0, 0, 1), Vector3d::kXDir), 10.0, 8);
       },
       eAxisOfRevolutionMustLieInPolygonPlane},
      {"axis across the plane",
       [&] {
         Body::axisRevolution(kRect, nullptr, 4, Vector3d::kZDir,
                              Line3d(Point3d(0, 0, 0), Vector3d::kZDir), 10.0, 8);
       },
       eAxisOfRevolutionMustLieInPolygonPlane},
      {"null axis",
       [&] {
         Body::axisRevolution(kRect, nullptr, 4, Vector3d::kZDir,
                              Line3d(Point3d(0, 0, 0), Vector3d::kNull), 10.0, 8);
       },
       eBadAxis},
      {"zero angle",
       [&] { Body::axisRevolution(kRect, nullptr, 4, Vector3d::kZDir, kXAxis, 0.0, 8); },
       eAngleMustNotBeZero},
      {"too few facets",
       [&] { Body::axisRevolution(kRect, nullptr, 4, Vector3d::kZDir, kXAxis, 10.0, 2); },
       eApproximationMustBeAtLeastFour},
      {"arc closing an end-point profile",
       [&] { Body::endpointRevolution(rect, closingArc, 4, Vector3d::kZDir, 10.0, 8); },
       eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution},
      {"end points on one spot",
       [&] {
         const Point3d loop[3] = {{0, 0, 0}, {1, 1, 0}, {0, 0, 0}};
         Body::endpointRevolution(loop, nullptr, 3, Vector3d::kZDir, 10.0, 8);
       },
       eBadPolygon},
  };
  for (const Case& c : cases)
    EXPECT_EQ(throwsCode(c.run), c.code) << c.name;
}

} // namespace
