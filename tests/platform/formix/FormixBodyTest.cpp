// FormixBodyTest.cpp - primitives, topology, measures, point location and transforms.
#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

using namespace Formix;
using FormixTest::throwsCode;

namespace {

/// The checks every closed primitive must pass: links, partners running the
/// other way between the same points, planar faces and normals facing out.
void expectClosedOutward(const Body& body)
{
  // A fatal assertion ends this helper but not the test that called it. The null check comes first
  // because the face walk below is a do-while, which reads the first face before testing anything.
  ASSERT_FALSE(body.isNull());
  EXPECT_TRUE(body.isValid(1));
  double area, volume;
  Point3d centroid;
  Vector3d moments, products;
  body.massProperties(area, volume, centroid, moments, products);
  EXPECT_GT(volume, 0.0);
  const Face* f = body.faceList();
  int faces = 0;
  do {
    ++faces;
    const Edge* e = f->edgeLoop();
    do {
      // This one is fatal because the next three lines dereference the partner.
      ASSERT_NE(e->partner(), nullptr);
      EXPECT_EQ(e->partner()->partner(), e);
      // The partner must belong to another face, so the helper does not suit a body whose faces
      // have holes joined by bridge edges, where both halves lie in one face.
      EXPECT_NE(e->partner()->face(), f);
      // An edge's vertex is its start, so a partner running the other way starts where this edge
      // ends, at the vertex of the next edge in the loop.
      EXPECT_EQ(e->partner()->vertex(), e->next()->vertex());
      e = e->next();
    } while (e != f->edgeLoop());
    // Every primitive here is convex: the centroid lies behind each face.
    EXPECT_LT(f->plane().dist(centroid), 0.0);
    f = f->next();
  } while (f != body.faceList());
  EXPECT_EQ(faces, body.faceCount());
}

// Errors are taken relative to the expected value, which must not be zero. The box volumes run
// from 6e-7 to 2.4e19, and no single absolute tolerance would suit both ends.
double relErr(double got, double want)
{
  return std::fabs(got - want) / std::fabs(want);
}

// Counts by the address of the surface, not by its shape, so two equal surfaces count apart. The
// body must have at least one face.
int countFacesOn(const Body& body, const Surface* s)
{
  int n = 0;
  const Face* f = body.faceList();
  do {
    n += f->surface() == s;
    f = f->next();
  } while (f != body.faceList());
  return n;
}

// The corner and the signed size go in; lower and upper are the bounds expected back. A negative
// size extends the box down from its corner: in x, corner 1 and size -2 give -1 to 1.
struct BoxCase {
  const char* name;
  Point3d corner;
  Vector3d size;
  Point3d lower, upper;
};

// The far box guards against lost digits: a volume summed from products of raw coordinates would
// have terms near 1e21, where neighbouring doubles lie 131072 apart, and the true 24 would vanish.
const BoxCase kBoxCases[] = {
    {"plain", {0, 0, 0}, {2, 3, 4}, {0, 0, 0}, {2, 3, 4}},
    {"negativeWidthAndHeight", {1, 1, 1}, {-2, 3, -4}, {-1, 1, -3}, {1, 4, 1}},
    {"allNegative", {0, 0, 0}, {-2, -3, -4}, {-2, -3, -4}, {0, 0, 0}},
    {"tinyDepth", {0, 0, 0}, {2, 3, 1e-7}, {0, 0, 0}, {2, 3, 1e-7}},
    {"huge", {-1e6, -1e6, 0}, {2e6, 3e6, 4e6}, {-1e6, -1e6, 0}, {1e6, 2e6, 4e6}},
    {"farFromOrigin", {1e7, 1e7, 1e7}, {2, 3, 4}, {1e7, 1e7, 1e7}, {1e7 + 2, 1e7 + 3, 1e7 + 4}},
};

class FormixBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FormixBox, SixQuadsPartneredWithTheRightVolume)
{
  const BoxCase& c = GetParam();
  const Body box = Body::box(c.corner, c.size);
  expectClosedOutward(box);
  EXPECT_EQ(box.faceCount(), 6);
  EXPECT_EQ(box.vertexCount(), 8);
  // Edges are counted once for each face they bound: six faces of four edges give 24, twice the
  // twelve lines of a box.
  EXPECT_EQ(box.edgeCount(), 24);
  // Flat faces carry no surface record, so a box has none.
  EXPECT_EQ(box.surfaceCount(), 0);
  const Face* f = box.faceList();
  do {
    EXPECT_EQ(f->edgeCount(), 4);
    f = f->next();
  } while (f != box.faceList());
  const double want = std::fabs(c.size.x * c.size.y * c.size.z);
  EXPECT_LT(relErr(box.volume(), want), 1e-9);
  const Interval3d iv = box.interval();
  // The bounds are compared exactly, which works because each corner and size in the table adds up
  // without rounding. A new case needs the same property or a tolerance here.
  EXPECT_EQ(iv.lower, c.lower);
  EXPECT_EQ(iv.upper, c.upper);
}

// The name of each case becomes part of the test's name, so names must be unique and use just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FormixBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormixBoxErrors, ZeroAndNonFiniteSizesAreRefused)
{
  // A zero size has an error code of its own, while NaN and infinity, in the size or the corner,
  // share the general bad input code.
  EXPECT_EQ(throwsCode([] { Body::box({0, 0, 0}, {2, 0, 4}); }), eBoxSizesMustNotBeZero);
  EXPECT_EQ(throwsCode([] { Body::box({0, 0, 0}, {2, NAN, 4}); }), eBadInput);
  EXPECT_EQ(throwsCode([] { Body::box({INFINITY, 0, 0}, {2, 3, 4}); }), eBadInput);
}

TEST(FormixMass, BoxMomentsAboutCentroid)
{
  // The corner is off the origin so that moments about the wrong point show up. About the centroid
  // the x moment is 24 * (9 + 16) / 12 = 50; about the origin it would be 50 + 24 * (2.5 * 2.5 + 3
  // * 3) = 416.
  const Body box = Body::box({1, 1, 1}, {2, 3, 4});
  double area, volume;
  Point3d centroid;
  Vector3d moments, products;
  box.massProperties(area, volume, centroid, moments, products);
  EXPECT_NEAR(area, 52.0, 1e-12);
  EXPECT_NEAR(volume, 24.0, 1e-12);
  EXPECT_NEAR(centroid.x, 2.0, 1e-12);
  EXPECT_NEAR(centroid.y, 2.5, 1e-12);
  EXPECT_NEAR(centroid.z, 3.0, 1e-12);
  // m (b^2 + c^2) / 12 for a block of edges a, b, c.
  EXPECT_NEAR(moments.x, 50.0, 1e-9);
  EXPECT_NEAR(moments.y, 40.0, 1e-9);
  EXPECT_NEAR(moments.z, 26.0, 1e-9);
  // The products vanish because the box is symmetric about the planes through its centroid
  // parallel to its faces.
  EXPECT_NEAR(products.x, 0.0, 1e-9);
  EXPECT_NEAR(products.y, 0.0, 1e-9);
  EXPECT_NEAR(products.z, 0.0, 1e-9);
}

// The count is the number of facets round a full circle.
struct RoundCase {
  const char* name;
  int approx;
};

// Three is the smallest count built here, and the error test below expects 2 to be refused. The
// sphere test caps the count of the last case.
const RoundCase kRoundCases[] = {{"three", 3}, {"eight", 8}, {"fine", 500}};

class FormixRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(FormixRound, CylinderFacetsOnOneSurface)
{
  const int n = GetParam().approx;
  const double r = 2.0, h = 5.0;
  const Body cyl = Body::cylinder(Line3d(Point3d(1, 2, 3), Point3d(1, 2, 3 + h)), r, n);
  expectClosedOutward(cyl);
  EXPECT_EQ(cyl.faceCount(), n + 2);
  ASSERT_EQ(cyl.surfaceCount(), 1);
  const auto* s = dynamic_cast<const CylinderSurface*>(cyl.surfaceList());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->approx(), n);
  EXPECT_EQ(s->radius(), r);
  EXPECT_EQ(countFacesOn(cyl, s), n);
  // Each rim is one circle shared by its edges, hence two curves however many facets there are.
  EXPECT_EQ(cyl.curveCount(), 2);
  // The facets are inscribed, so the base is a regular polygon of area n/2 * r * r * sin(2 pi /
  // n). For n = 8 that is about 11.31, giving a volume of 56.57, where the true cylinder has
  // 62.83.
  EXPECT_LT(relErr(cyl.volume(), n / 2.0 * r * r * std::sin(2 * std::numbers::pi / n) * h), 1e-9);
  // Between facets the edges approximate the surface; against the caps they do not.
  int approxEdges = 0;
  const Face* f = cyl.faceList();
  do {
    const Edge* e = f->edgeLoop();
    do {
      approxEdges += e->isApprox();
      Circle3d c;
      // A face without a surface is a cap, and its whole loop is rim.
      if (!f->surface()) {
        EXPECT_TRUE(e->circle(c)) << "cap edges lie on circles";
      }
      e = e->next();
    } while (e != f->edgeLoop());
    f = f->next();
  } while (f != cyl.faceList());
  // Each of the n lines between neighbouring facets is met twice, once from either side, so n = 3
  // gives 6.
  EXPECT_EQ(approxEdges, 2 * n);
}

TEST_P(FormixRound, ConeToApexAndFrustum)
{
  const int n = GetParam().approx;
  const Line3d axis(Point3d(0, 0, 0), Point3d(0, 0, 3));
  // The area of the n-sided polygon inscribed in a circle of radius 1; other radii scale it by
  // their square.
  const double base = n / 2.0 * std::sin(2 * std::numbers::pi / n);
  const Body apex = Body::cone(axis, 1.0, 0.0, n);
  expectClosedOutward(apex);
  // A zero end radius brings the sides to a point and leaves no second cap, hence n sides and one
  // base.
  EXPECT_EQ(apex.faceCount(), n + 1);
  EXPECT_EQ(apex.surfaceList()->type(), Surface::kCone);
  EXPECT_LT(relErr(apex.volume(), base * 3.0 / 3.0), 1e-9);
  const Body frustum = Body::cone(axis, 2.0, 1.0, n);
  expectClosedOutward(frustum);
  // The end areas follow the squared radii 2 and 1. The frustum formula h/3 * (a1 + a2 + sqrt(a1 *
  // a2)) then gives (4 + 1 + 2) * base, seven times the unit polygon.
  const double a1 = 4 * base, a2 = base;
  EXPECT_LT(relErr(frustum.volume(), 3.0 / 3.0 * (a1 + a2 + std::sqrt(a1 * a2))), 1e-9);
}

TEST_P(FormixRound, SphereAllFacesOnTheSphere)
{
  // The sphere's face count grows with the square of n: 500 would make 125000 faces, while 64
  // makes 2048.
  const int n = std::min(GetParam().approx, 64);
  const Body sphere = Body::sphere({1, 1, 1}, 2.0, n);
  expectClosedOutward(sphere);
  ASSERT_EQ(sphere.surfaceCount(), 1);
  EXPECT_EQ(sphere.surfaceList()->type(), Surface::kSphere);
  EXPECT_EQ(countFacesOn(sphere, sphere.surfaceList()), sphere.faceCount());
  // There are n faces to a band and n / 2 bands, but at least two: n = 3 gives 3 * 2 = 6 and n = 8
  // gives 8 * 4 = 32.
  EXPECT_EQ(sphere.faceCount(), n * std::max(2, n / 2));
  // Vertices lie on the sphere and the faces cut inside it, so the volume stays below that of the
  // true ball, about 33.5.
  EXPECT_LT(sphere.volume(), 4.0 / 3.0 * std::numbers::pi * 8.0);
}

INSTANTIATE_TEST_SUITE_P(Counts, FormixRound, ::testing::ValuesIn(kRoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormixRoundErrors, BadRadiiAxesAndCounts)
{
  const Line3d axis(Point3d(0, 0, 0), Point3d(0, 0, 1));
  EXPECT_EQ(throwsCode([&] { Body::cylinder(axis, 1.0, 2); }), eApproximationMustBeAtLeastFour);
  // The cylinder reports zero and negative radii by different codes, whereas the sphere below
  // gives the same code for -1 as the cylinder does for 0.
  EXPECT_EQ(throwsCode([&] { Body::cylinder(axis, 0.0, 8); }), eRadiusMustBePositive);
  EXPECT_EQ(throwsCode([&] { Body::cylinder(axis, -1.0, 8); }), eRadiusMustBeNonNegative);
  EXPECT_EQ(throwsCode([&] { Body::cylinder(Line3d::kNull, 1.0, 8); }), eBadAxis);
  EXPECT_EQ(throwsCode([&] { Body::cylinder(axis, 1.0, 1 << 30); }), eBadInput);
  // By the formula of the sphere test this would be 100000 * 50000 = 5e9 faces, more than a 32-bit
  // int can count.
  EXPECT_EQ(throwsCode([&] { Body::sphere({0, 0, 0}, 1.0, 100000); }), eBadInput);
  EXPECT_EQ(throwsCode([&] { Body::sphere({0, 0, 0}, -1.0, 8); }), eRadiusMustBePositive);
}

/// A 2 x 2 square whose right side is a half circle bulging to x = 3.
struct ArcOutline {
  // The members depend on their order: the arc is built from the circle, and the data array takes
  // the arc's address. A copy of this struct would still point at the arc of the original, so use
  // it in place.
  Circle3d circle{{2, 1, 0}, {0, 0, 1}, 1.0};
  PolygonVertexData arc{PolygonVertexData::kArc, circle, 16};
  Point3d points[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  // Entry i describes the side from point i to point i + 1, so the arc at index 1 replaces the
  // side from (2,0) to (2,2).
  const PolygonVertexData* data[4] = {nullptr, &arc, nullptr, nullptr};
};

TEST(FormixExtrusion, ArcFacetsLieOnOneCylinder)
{
  const ArcOutline o;
  const Body body = Body::extrusion(o.points, o.data, 4, {0, 0, 1}, {0, 0, 3});
  expectClosedOutward(body);
  ASSERT_EQ(body.surfaceCount(), 1);
  const auto* s = dynamic_cast<const CylinderSurface*>(body.surfaceList());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->radius(), 1.0);
  EXPECT_EQ(s->approx(), 16);
  EXPECT_TRUE(s->axis().vector.isParallel(Vector3d::kZDir));
  // Half of a 16-facet circle is 8 facets.
  EXPECT_EQ(countFacesOn(body, s), 8);
  // Two caps, three straight sides and eight arc facets make 13.
  EXPECT_EQ(body.faceCount(), 2 + 3 + 8);
  // Half of an inscribed 16-sided polygon of radius 1 has the area 4 * sin(22.5 degrees), about
  // 1.53. Added to the square's 4 and swept by 3, it gives about 16.59.
  const double halfDisc = 8 / 2.0 * std::sin(2 * std::numbers::pi / 16);
  EXPECT_LT(relErr(body.volume(), (4.0 + halfDisc) * 3.0), 1e-9);
}

// Two records of one circle, each a quarter of it, share its cylinder; the
// half circle of another record on the far side has one of its own.
TEST(FormixExtrusion, ArcsOfOneCircleShareItsCylinder)
{
  const Circle3d right({2, 1, 0}, {0, 0, 1}, 1.0);
  const PolygonVertexData lower(PolygonVertexData::kArc, right, 16);
  // This is a separate record with the same circle as the one before, so sharing must go by the
  // circle's values and not by the record's address.
  const PolygonVertexData upper(PolygonVertexData::kArc, right, 16);
  const PolygonVertexData left(PolygonVertexData::kArc, Circle3d({0, 1, 0}, {0, 0, 1}, 1.0), 16);
  const Point3d pts[5] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {2, 2, 0}, {0, 2, 0}};
  // The last entry belongs to the side that closes the outline, from (0,2) back to (0,0), which
  // bulges to x = -1.
  const PolygonVertexData* data[5] = {nullptr, &lower, &upper, nullptr, &left};
  const Body body = Body::extrusion(pts, data, 5, {0, 0, 1}, {0, 0, 1});
  expectClosedOutward(body);
  ASSERT_EQ(body.surfaceCount(), 2);
  const Surface* first = body.surfaceList();
  // The two quarters give 4 + 4 facets and the half circle 8, so the test holds whichever surface
  // comes first in the list.
  EXPECT_EQ(countFacesOn(body, first), 8);
  EXPECT_EQ(countFacesOn(body, first->next()), 8);
}

TEST(FormixExtrusion, WindingDoesNotMatterOnlyTheBodyDoes)
{
  const Point3d ccw[3] = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}};
  const Point3d cw[3] = {{0, 0, 0}, {0, 3, 0}, {4, 0, 0}};
  // Two normals, two windings and three depths make twelve prisms on a triangle of area 6. Each
  // must face outwards, even when the normal opposes the winding or the sweep. The trace names
  // just the depth of a failure.
  for (const Vector3d& normal : {Vector3d(0, 0, 1), Vector3d(0, 0, -1)})
    for (const Point3d* pts : {ccw, cw})
      for (double depth : {2.0, -2.0, 1e-7}) {
        SCOPED_TRACE(depth);
        const Body b = Body::extrusion(pts, nullptr, 3, normal, {0, 0, depth});
        expectClosedOutward(b);
        EXPECT_LT(relErr(b.volume(), 6.0 * std::fabs(depth)), 1e-9);
      }
}

TEST(FormixExtrusion, ObliqueSweepOfAnArcIsNoCylinder)
{
  const ArcOutline o;
  // The slanted sweep leaves the arc's facets on one common surface, but it is no right circular
  // cylinder, so the type is unspecified.
  const Body body = Body::extrusion(o.points, o.data, 4, {0, 0, 1}, {1, 0, 3});
  expectClosedOutward(body);
  ASSERT_EQ(body.surfaceCount(), 1);
  EXPECT_EQ(body.surfaceList()->type(), Surface::kUnspecified);
}

TEST(FormixExtrusion, CurvePointsShareOneSurface)
{
  const PolygonVertexData curve(PolygonVertexData::kCurvePoint);
  const Point3d pts[5] = {{0, 0, 0}, {2, 0, 0}, {2.5, 1, 0}, {2, 2, 0}, {0, 2, 0}};
  // Two consecutive marked sides form one smooth run, (2,0) to (2.5,1) to (2,2), and their two
  // facets share a surface. Curve points name no circle, so no radius is involved.
  const PolygonVertexData* data[5] = {nullptr, &curve, &curve, nullptr, nullptr};
  const Body body = Body::extrusion(pts, data, 5, {0, 0, 1}, {0, 0, 1});
  expectClosedOutward(body);
  ASSERT_EQ(body.surfaceCount(), 1);
  EXPECT_EQ(countFacesOn(body, body.surfaceList()), 2);
}

TEST(FormixExtrusion, RepeatedAndClosingPointsAreDropped)
{
  // Point 2 repeats point 1 and the last repeats the first. Four corners remain, giving four sides
  // and two caps.
  const Point3d pts[6] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const Body body = Body::extrusion(pts, nullptr, 6, {0, 0, 1}, {0, 0, 1});
  expectClosedOutward(body);
  EXPECT_EQ(body.faceCount(), 6);
}

TEST(FormixExtrusion, BadPolygonsAreRefused)
{
  // Each call below breaks one rule: a sweep within the plane, a normal within the plane,
  // collinear points, a corner lifted by 0.5, too few points, null points, a null normal and an
  // arc of zero radius.
  const Point3d square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const Point3d line[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const Point3d bent[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}, {0, 1, 0}};
  const Vector3d up(0, 0, 1);
  EXPECT_EQ(throwsCode([&] {
              Body::extrusion(square, nullptr, 4, up, {1, 0, 0});
            }),
            eExtrusionVectorMustNotBeParallelToPolygon);
  EXPECT_EQ(throwsCode([&] {
              Body::extrusion(square, nullptr, 4, {1, 0, 0}, up);
            }),
            ePolygonNormalNotPerpendicularToPolygonPlane);
  EXPECT_EQ(throwsCode([&] { Body::extrusion(line, nullptr, 3, up, up); }), eBadPolygon);
  EXPECT_EQ(throwsCode([&] { Body::extrusion(bent, nullptr, 4, up, up); }), eNonPlanarPolygon);
  EXPECT_EQ(throwsCode([&] { Body::extrusion(square, nullptr, 2, up, up); }), eBadPolygon);
  EXPECT_EQ(throwsCode([&] { Body::extrusion(nullptr, nullptr, 4, up, up); }),
            ePolygonPointerIsNull);
  EXPECT_EQ(throwsCode([&] { Body::extrusion(square, nullptr, 4, Vector3d::kNull, up); }),
            eNullNormalVector);
  const PolygonVertexData flat(PolygonVertexData::kArc, Circle3d({1, 0.5, 0}, up, 0.0), 8);
  const PolygonVertexData* data[4] = {nullptr, &flat, nullptr, nullptr};
  EXPECT_EQ(throwsCode([&] { Body::extrusion(square, data, 4, up, up); }), eRadiusMustBePositive);
}

TEST(FormixPyramid, EitherSideOfTheBase)
{
  const Point3d base[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  // The apex and the normal flip together, so the pyramid is built on either side of its base and
  // must face outwards both times.
  for (double h : {3.0, -3.0}) {
    SCOPED_TRACE(h);
    const Body p = Body::pyramid(base, nullptr, 4, {0, 0, h}, {0, 0, h});
    expectClosedOutward(p);
    EXPECT_EQ(p.faceCount(), 5);
    EXPECT_LT(relErr(p.volume(), 4.0 * 3.0 / 3.0), 1e-12);
  }
  EXPECT_EQ(throwsCode([&] {
              // This apex is outside the square but in its plane, which is enough for refusal,
              // since the solid would be flat.
              Body::pyramid(base, nullptr, 4, {0, 0, 1}, {5, 5, 0});
            }),
            eApexMustNotLieInPolygon);
}

TEST(FormixPyramid, ArcUnderItsApexMakesACone)
{
  const ArcOutline o;
  // The apex stands straight above the arc's centre (2,1), so the arc's facets lie on a right
  // circular cone; the three straight sides stay flat and have no surface.
  const Body p = Body::pyramid(o.points, o.data, 4, {0, 0, 1}, {2, 1, 4});
  expectClosedOutward(p);
  ASSERT_EQ(p.surfaceCount(), 1);
  EXPECT_EQ(p.surfaceList()->type(), Surface::kCone);
}

struct LocateCase {
  const char* name;
  Point3d point;
  Body::Location want;
};

// The tolerance lies between the two near misses: 1e-8 beyond the face x = 2 still counts as on
// it, 1e-4 does not. A corner is reported as an edge.
const LocateCase kLocateCases[] = {
    {"inside", {1, 1.5, 2}, Body::kInside},
    {"onFace", {0, 1, 1}, Body::kOnFace},
    {"onFaceWithinTolerance", {2 + 1e-8, 1, 1}, Body::kOnFace},
    {"onEdge", {0, 0, 1}, Body::kOnEdge},
    {"onCorner", {2, 3, 4}, Body::kOnEdge},
    {"outside", {5, 5, 5}, Body::kOutside},
    {"justOutside", {2 + 1e-4, 1, 1}, Body::kOutside},
    {"outsideInTheBoundsOfAnother", {1, -0.5, 2}, Body::kOutside},
};

class FormixContains : public ::testing::TestWithParam<LocateCase> {};

TEST_P(FormixContains, BoxAnswersAndEntity)
{
  const LocateCase& c = GetParam();
  const Body box = Body::box({0, 0, 0}, {2, 3, 4});
  Entity* hit = nullptr;
  EXPECT_EQ(box.contains(c.point, hit), c.want);
  if (c.want == Body::kOnEdge) {
    // The answer tells what kind of entity came back, so the cast is valid just for the matching
    // location: an edge here, a face below, and null for inside or outside.
    const auto* e = static_cast<const Edge*>(hit);
    ASSERT_NE(e, nullptr);
    const Vector3d d = e->vector();
    // The % is a dot product, so t is the point's projection along the edge as a fraction of its
    // length. For (0,0,1) on the edge of length 4 it is 0.25 or 0.75, depending on which way the
    // edge runs.
    const double t = (c.point - e->point()) % d / d.lengthSqrd();
    EXPECT_TRUE((e->point() + d * t).isEqual(c.point));
  } else if (c.want == Body::kOnFace) {
    const auto* f = static_cast<const Face*>(hit);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->plane().dist(c.point), 0.0, 1e-6);
  } else {
    EXPECT_EQ(hit, nullptr);
  }
  Body negated = box.copy();
  negated.negate();
  // Negating swaps inside and outside, while points on the boundary keep their answer.
  const Body::Location flipped = c.want == Body::kInside    ? Body::kOutside
                                 : c.want == Body::kOutside ? Body::kInside
                                                            : c.want;
  EXPECT_EQ(negated.contains(c.point, hit), flipped);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormixContains, ::testing::ValuesIn(kLocateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormixContainsShapes, NotchOfANonConvexPrism)
{
  // The outward check above is not used here because it needs a convex body: this L has its
  // centroid near (1.36, 1.36), in the notch and so in front of the walls x = 1 and y = 1.
  const Point3d ell[6] = {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 4, 0}, {0, 4, 0}};
  const Body body = Body::extrusion(ell, nullptr, 6, {0, 0, 1}, {0, 0, 1});
  Entity* hit = nullptr;
  // This point is within the bounds of the L but in its notch, so a test of bounds alone would get
  // it wrong.
  EXPECT_EQ(body.contains({3, 3, 0.5}, hit), Body::kOutside);
  EXPECT_EQ(body.contains({0.5, 3, 0.5}, hit), Body::kInside);
  EXPECT_EQ(body.contains({3, 1, 0.5}, hit), Body::kOnFace);
  const Body sphere = Body::sphere({0, 0, 0}, 1.0, 16);
  EXPECT_EQ(sphere.contains({0, 0, 0}, hit), Body::kInside);
  EXPECT_EQ(sphere.contains({0, 0, 1.5}, hit), Body::kOutside);
}

TEST(FormixTransform, MirrorKeepsNormalsOutward)
{
  // The determinants are -1, -2 and -1. A mirror reverses every loop, so the faces must be turned
  // back or the volume and the normals would change sign.
  for (const Transf3d& t : {Transf3d::scaling(-1, 1, 1), Transf3d::scaling(1, 1, -2),
                            Transf3d::scaling(-1, -1, -1, {5, 0, 0})}) {
    Body cyl = Body::cylinder(Line3d(Point3d(1, 0, 0), Point3d(1, 0, 2)), 1.0, 12);
    const double before = cyl.volume();
    cyl.transform(t);
    expectClosedOutward(cyl);
    EXPECT_LT(relErr(cyl.volume(), before * std::fabs(t.det3())), 1e-9);
  }
}

TEST(FormixTransform, SimilaritiesKeepSurfacesOthersDemoteThem)
{
  const Body cyl = Body::cylinder(Line3d(Point3d(0, 0, 0), Point3d(0, 0, 2)), 1.0, 12);
  Body rotated = cyl.copy();
  // The scaling is uniform and both maps fix the origin, so their order does not matter. The
  // radius becomes 2 and the axis turns from z to y; the parallel test accepts either direction.
  rotated.transform(
      Transf3d::rotation(Line3d(Point3d(0, 0, 0), Vector3d(1, 0, 0)), std::numbers::pi / 2) *
      Transf3d::scaling(2, 2, 2));
  const auto* s = dynamic_cast<const CylinderSurface*>(rotated.surfaceList());
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->radius(), 2.0, 1e-12);
  EXPECT_TRUE(s->axis().vector.isParallel(Vector3d::kYDir));
  Circle3d circle;
  EXPECT_TRUE(rotated.faceList()->edgeLoop()->circle(circle));
  EXPECT_NEAR(circle.radius, 2.0, 1e-12);

  Body squashed = cyl.copy();
  // Stretching y alone turns the circles into ellipses. The twelve facets keep a common surface,
  // but it loses its type, and the edges lose their circles.
  squashed.scale(1, 2, 1);
  expectClosedOutward(squashed);
  ASSERT_EQ(squashed.surfaceCount(), 1);
  EXPECT_EQ(squashed.surfaceList()->type(), Surface::kUnspecified);
  EXPECT_EQ(countFacesOn(squashed, squashed.surfaceList()), 12);
  EXPECT_FALSE(squashed.faceList()->edgeLoop()->circle(circle));
  EXPECT_LT(relErr(squashed.volume(), 2 * cyl.volume()), 1e-9);
}

TEST(FormixTransform, RefusedTransformsLeaveTheBody)
{
  Body box = Body::box({0, 0, 0}, {1, 2, 3});
  EXPECT_EQ(throwsCode([&] { box.transform(Transf3d::scaling(1, 0, 1)); }), eBadTransform);
  EXPECT_EQ(throwsCode([&] { box.scale(1, -1, 1); }), eScaleFactorMustBePositive);
  // NaN fails every comparison, so a check for a factor <= 0 would let it through; refusing it
  // takes a test that the factor is > 0.
  EXPECT_EQ(throwsCode([&] { box.scale(1, NAN, 1); }), eScaleFactorMustBePositive);
  // The unchanged bounds show that each refusal came before any point moved.
  EXPECT_EQ(box.interval().upper, Point3d(1, 2, 3));
  box.translate({1, 1, 1});
  EXPECT_EQ(box.interval().lower, Point3d(1, 1, 1));
  EXPECT_DOUBLE_EQ(box.volume(), 6.0);
}

TEST(FormixCopy, KeepsAttributesAndIsIndependent)
{
  Body cyl = Body::cylinder(Line3d(Point3d(0, 0, 0), Point3d(0, 0, 1)), 1.0, 6);
  // An address serves as a value of full pointer width, which a narrower attribute field would cut
  // short on a 64-bit platform.
  const std::uintptr_t pointerWord = reinterpret_cast<std::uintptr_t>(&cyl);
  cyl.faceList()->setAttrib(pointerWord);
  cyl.faceList()->setTag(7);
  cyl.faceList()->edgeLoop()->setFlag(0x40000);
  cyl.surfaceList()->setTag(3);
  cyl.setColor(5);
  Body other;
  // The link to a next body must not be copied, unlike the tags, flags and colour set above.
  cyl.setNext(&other);
  const Interval3d before = cyl.interval();
  Body copy = cyl.copy();
  EXPECT_EQ(copy.next(), nullptr);
  EXPECT_EQ(copy.faceList()->attrib(), pointerWord);
  EXPECT_EQ(copy.faceList()->tag(), 7);
  EXPECT_TRUE(copy.faceList()->edgeLoop()->hasFlag(0x40000));
  EXPECT_EQ(copy.surfaceList()->tag(), 3);
  // The colour was set on the body but is read from a face, so setting it must reach the faces.
  EXPECT_EQ(copy.faceList()->color(), 5);
  EXPECT_NE(copy.faceList(), cyl.faceList());
  // The copy's faces point at the copy's own surface.
  EXPECT_EQ(copy.faceList()->next()->next()->surface(), copy.surfaceList());
  expectClosedOutward(copy);
  copy.translate({10, 0, 0});
  EXPECT_EQ(cyl.interval().lower, before.lower);
  EXPECT_EQ(copy.interval().lower.x, before.lower.x + 10.0);
  // After this the body is null, which still counts as valid and contains no point.
  copy.init(true);
  EXPECT_TRUE(copy.isNull());
  EXPECT_TRUE(copy.isValid());
  Entity* hit = nullptr;
  EXPECT_EQ(copy.contains({0, 0, 0}, hit), Body::kOutside);
}

TEST(FormixChain, HeapBodiesLinkWithoutOwning)
{
  auto* first = new Body(Body::box({0, 0, 0}, {1, 1, 1}));
  auto* second = new Body(Body::box({2, 0, 0}, {1, 1, 1}));
  first->setNext(second);
  EXPECT_EQ(first->next(), second);
  // Deleting the first body must leave the second alive: if the link owned it, the volume below
  // would read freed memory and the last delete would free it twice.
  delete first;
  EXPECT_DOUBLE_EQ(second->volume(), 1.0);
  delete second;
}

} // namespace
