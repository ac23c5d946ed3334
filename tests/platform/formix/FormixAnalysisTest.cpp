// FormixAnalysisTest.cpp - point, segment and body queries against
// brute-force references, slices, shells, hulls, sharp edges, surface
// circles, partners round shared edges and triangle strips.
#include "FormixBody.h"
#include "FormixCallbacks.h"
#include "FormixErrors.h"
#include "FormixSettings.h"
#include "FormixTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

using namespace Formix;
using FormixTest::forFaces;
using FormixTest::throwsCode;

namespace {

using Triangle = std::array<Point3d, 3>;

// Gathers fan and strip output into one triangle list, so both forms can be measured alike.
// Corners are copied as points, so the list stays usable once the edges are gone.
class TriangleCollector : public OutputTriangleCallback {
public:
  void outputTriangle(Edge* const* edges, int count) override
  {
    // Fans out from the first corner: five edges give (0,1,2), (0,2,3) and (0,3,4). Fewer than
    // three edges give nothing.
    for (int k = 1; k + 1 < count; ++k)
      triangles.push_back({edges[0]->point(), edges[k]->point(), edges[k + 1]->point()});
  }
  void outputTriStrip(Edge* const* edges, int count) override
  {
    ++strips;
    // Each window of three neighbouring corners is a triangle, so count edges give count - 2
    // triangles. Corners are taken in strip order, without swapping every second triangle, so the
    // winding of this output should not be relied on.
    for (int k = 0; k + 2 < count; ++k)
      triangles.push_back({edges[k]->point(), edges[k + 1]->point(), edges[k + 2]->point()});
  }
  std::vector<Triangle> triangles;
  int strips = 0;
};

std::vector<Triangle> trianglesOf(const Body& body)
{
  TriangleCollector c;
  body.triangulate(c, 0);
  return c.triangles;
}

// ---- brute-force references: every triangle, no tree ----

double solidAngle(const Vector3d& a, const Vector3d& b, const Vector3d& c)
{
  const double la = a.length(), lb = b.length(), lc = c.length();
  // The operator % is the dot product. Half the angle is the atan2 of the triple product over the
  // denominator; atan2 keeps the right quadrant when the denominator turns negative, as it does
  // for wide triangles. For the three unit axes this is 2 * atan2(1, 1) = pi/2, an eighth of the
  // full 4 pi.
  return 2.0 *
         std::atan2(a % b.cross(c), la * lb * lc + (a % b) * lc + (a % c) * lb + (b % c) * la);
}

// Over a closed surface the signed angles add up to 4 pi in size for a point inside and to 0 for
// one outside, so 2 pi is the midpoint. On the surface itself the sum lies near that threshold, so
// callers must leave such points out. The absolute value makes the answer independent of which way
// the faces wind.
bool insideByWinding(const std::vector<Triangle>& ts, const Point3d& p)
{
  double omega = 0.0;
  for (const auto& t : ts)
    omega += solidAngle(t[0] - p, t[1] - p, t[2] - p);
  return std::fabs(omega) > 2.0 * std::numbers::pi;
}

/// The segment a to b passes through the triangle (Moeller and Trumbore).
bool segmentHitsTriangle(const Point3d& a, const Point3d& b, const Triangle& t)
{
  const Vector3d d = b - a, e1 = t[1] - t[0], e2 = t[2] - t[0];
  const Vector3d p = d.cross(e2);
  // Solves a + w d = t[0] + u e1 + v e2. A determinant near zero means that the segment runs
  // parallel to the triangle or that the triangle has no area; both count as a miss, even when the
  // segment lies in the plane.
  const double det = e1 % p;
  if (std::fabs(det) < 1e-15)
    return false;
  const Vector3d s = a - t[0];
  const double u = (s % p) / det;
  const Vector3d q = s.cross(e1);
  const double v = (d % q) / det, w = (e2 % q) / det;
  // The bounds are inclusive, so touching a side, a corner or an end of the segment counts as a
  // hit.
  return u >= 0.0 && v >= 0.0 && u + v <= 1.0 && w >= 0.0 && w <= 1.0;
}

bool trianglesMeet(const Triangle& s, const Triangle& t)
{
  // When two triangles in different planes cross, a side of one passes through the other, so
  // testing the six sides both ways is enough.
  for (int k = 0; k < 3; ++k)
    if (segmentHitsTriangle(s[k], s[(k + 1) % 3], t) ||
        segmentHitsTriangle(t[k], t[(k + 1) % 3], s))
      return true;
  return false;
}

bool interfereByBruteForce(const Body& a, const Body& b)
{
  const auto ta = trianglesOf(a), tb = trianglesOf(b);
  for (const auto& s : ta)
    for (const auto& t : tb)
      if (trianglesMeet(s, t))
        return true;
  // No surfaces cross at this point, so each body lies wholly inside or wholly outside the other
  // and one corner settles which. This needs non-empty bodies with a surface in one piece, as
  // randomBody makes them.
  return insideByWinding(tb, ta.front()[0]) || insideByWinding(ta, tb.front()[0]);
}

/// A random box or cylinder within the cube [-1, 2] on each axis.
Body randomBody(std::mt19937& random)
{
  std::uniform_real_distribution<double> at(-1.0, 1.0), size(0.3, 1.4), unit(-1.0, 1.0);
  const Point3d corner(at(random), at(random), at(random));
  if (random() % 2)
    return Body::box(corner, {size(random), size(random), size(random)});
  Vector3d axis(unit(random), unit(random), unit(random));
  // A very short axis has no dependable direction, so the z direction stands in before unit() is
  // taken.
  if (axis.length() < 0.2)
    axis = Vector3d::kZDir;
  // The radius is a third of a size, about 0.1 to 0.47, and the cylinder gets 6 to 15 sides.
  return Body::cylinder(Line3d(corner, axis.unit() * size(random)), size(random) / 3.0,
                        6 + static_cast<int>(random() % 10));
}

TEST(Interfere, AgreesWithBruteForceOnRandomBoxesAndCylinders)
{
  // The fixed seed repeats the same draws on each run, and the trace names the round that failed.
  std::mt19937 random(11);
  int meeting = 0, apart = 0;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    const Body a = randomBody(random), b = randomBody(random);
    const bool expected = interfereByBruteForce(a, b);
    // The reference only knows whether the bodies meet, so both kinds of interference count as one
    // answer. Asking in both orders checks that the result is symmetric.
    EXPECT_EQ(a.interfere(b) != Body::kNoInterference, expected);
    EXPECT_EQ(b.interfere(a) != Body::kNoInterference, expected);
    (expected ? meeting : apart) += 1;
  }
  // The scenes must test both answers.
  EXPECT_GT(meeting, 20);
  EXPECT_GT(apart, 20);
}

TEST(Interfere, TouchingNestedApartAndNegated)
{
  const Body big = Body::box({0, 0, 0}, {4, 4, 4});
  EXPECT_EQ(big.interfere(Body::box({1, 1, 1}, {1, 1, 1})), Body::kOneHoldsTheOther);
  EXPECT_EQ(Body::box({1, 1, 1}, {1, 1, 1}).interfere(big), Body::kOneHoldsTheOther);
  // The boxes share only the plane x = 4, and contact without overlap still counts as meeting
  // boundaries.
  EXPECT_EQ(big.interfere(Body::box({4, 0, 0}, {1, 1, 1})), Body::kBoundariesMeet);
  EXPECT_EQ(big.interfere(Body::box({5, 0, 0}, {1, 1, 1})), Body::kNoInterference);
  EXPECT_EQ(big.interfere(Body()), Body::kNoInterference);
  Body negated = big;
  negated.negate();
  EXPECT_EQ(throwsCode([&] { big.interfere(negated); }), eInputBodiesMustNotBeNegated);
}

TEST(ClassifyLineSegment, AgreesWithBruteForceAlongRandomSegments)
{
  std::mt19937 random(5);
  std::uniform_real_distribution<double> at(-1.5, 2.5);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const Body body = randomBody(random);
    const auto triangles = trianglesOf(body);
    const Point3d a(at(random), at(random), at(random)), b(at(random), at(random), at(random));
    std::vector<Point3d> points;
    std::vector<int> locations;
    body.classifyLineSegment(a, b, points, locations);
    // Piece i runs from points[i] to points[i + 1], so there is one more point than pieces. This
    // is an assertion because the loops below index by that rule.
    ASSERT_EQ(points.size(), locations.size() + 1);
    EXPECT_EQ(points.front(), a);
    EXPECT_EQ(points.back(), b);
    // Neighbouring pieces must differ, which means that each piece reaches as far as it can and
    // none is split needlessly.
    for (std::size_t i = 1; i < locations.size(); ++i)
      EXPECT_NE(locations[i], locations[i - 1]);
    // Samples along the segment lie where their piece says.
    const Vector3d ab = b - a;
    for (int k = 0; k <= 200; ++k) {
      const double t = k / 200.0;
      const Point3d p = a + ab * t;
      std::size_t piece = 0;
      double nearest = 1.0;
      for (std::size_t i = 0; i < locations.size(); ++i) {
        // Projecting onto ab turns a break point into its fraction along the segment, comparable
        // with the sample's t.
        const double t0 = (points[i] - a) % ab / ab.lengthSqrd();
        const double t1 = (points[i + 1] - a) % ab / ab.lengthSqrd();
        nearest = std::min({nearest, std::fabs(t - t0), std::fabs(t - t1)});
        if (t >= t0 && t <= t1)
          piece = i;
      }
      // Close to a break the winding sum is unreliable, so such samples are skipped; the factor
      // ab.length() turns the fraction into a distance. The first and last samples always coincide
      // with an end point, so they are exempt, or they would never be tested.
      if (nearest * ab.length() < 1e-6 && k != 0 && k != 200)
        continue;
      const int expected =
          insideByWinding(triangles, p) ? Body::kSegmentInside : Body::kSegmentOutside;
      // For a piece on the boundary the winding number gives no clear answer, so there is nothing
      // to compare with.
      if (locations[piece] != Body::kSegmentOnBoundary) {
        EXPECT_EQ(locations[piece], expected) << "sample " << k;
      }
    }
  }
}

TEST(ClassifyLineSegment, PiecesThroughAlongAndPastABox)
{
  const Body box = Body::box({0, 0, 0}, {2, 2, 2});
  struct Case {
    const char* name;
    Point3d a, b;
    // Expected x of each break point; x alone is enough because the segments all run parallel to
    // the x axis.
    std::vector<double> xs;
    std::vector<int> locations;
  };
  // The codes read 0 outside, 1 on the boundary, 2 inside. The first segment enters the box at x =
  // 0 and leaves at x = 2, which gives four points and the pieces 0, 2, 0. The second runs in the
  // plane y = 0 of a face, so its middle piece is 1 instead.
  const Case cases[] = {
      {"through", {-1, 1, 1}, {3, 1, 1}, {-1, 0, 2, 3}, {0, 2, 0}},
      {"along a face", {-1, 0, 1}, {3, 0, 1}, {-1, 0, 2, 3}, {0, 1, 0}},
      {"from inside", {1, 1, 1}, {3, 1, 1}, {1, 2, 3}, {2, 0}},
      {"past", {-1, 3, 1}, {3, 3, 1}, {-1, 3}, {0}},
      {"inside", {0.5, 1, 1}, {1.5, 1, 1}, {0.5, 1.5}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Point3d> points;
    std::vector<int> locations;
    box.classifyLineSegment(c.a, c.b, points, locations);
    EXPECT_EQ(locations, c.locations);
    ASSERT_EQ(points.size(), c.xs.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      EXPECT_NEAR(points[i].x, c.xs[i], 1e-9);
  }
}

TEST(Contains, ManyQueriesAgreeWithTheWindingNumber)
{
  const Body sphere = Body::sphere({0.1, 0.2, 0.3}, 1.0, 40);
  // The reference uses the body's own flat facets, not the distance to the centre, since a point
  // may lie within the ideal sphere yet outside the facets.
  const auto triangles = trianglesOf(sphere);
  std::mt19937 random(3);
  std::uniform_real_distribution<double> at(-1.3, 1.5);
  for (int k = 0; k < 300; ++k) {
    const Point3d p(at(random), at(random), at(random));
    Entity* hit = nullptr;
    const Body::Location where = sphere.contains(p, hit);
    // A point on the surface is neither inside nor outside by winding number, so it is left out.
    if (where == Body::kOnEdge || where == Body::kOnFace)
      continue;
    EXPECT_EQ(where == Body::kInside, insideByWinding(triangles, p)) << k;
  }
}

// ---- slices, shells and hulls ----

TEST(Slice, PlateWithAHoleGivesAnOuterLoopAndAClockwiseHole)
{
  // The cutter spans z = -1 to 2, past the plate on both sides, so the hole goes right through and
  // no faces coincide.
  const Body plate = Body::box({0, 0, 0}, {4, 3, 1}) - Body::box({1, 1, -1}, {1, 1, 3});
  std::vector<Point3d> points;
  std::vector<int> loops;
  const Plane mid(Vector3d::kZDir, {0, 0, 0.5});
  plate.slice(mid, points, loops);
  // The size of an entry is the loop's corner count and a negative sign marks a hole. Points are
  // stored loop after loop, so the hole starts at index 4.
  ASSERT_EQ(loops, (std::vector<int>{4, -4}));
  // Signed area by the shoelace sum, positive when the loop runs anticlockwise seen from above. It
  // reads points by reference, so it also serves the later slices.
  auto area = [&](std::size_t from, std::size_t n) {
    double twice = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const Point3d &p = points[from + i], &q = points[from + (i + 1) % n];
      twice += p.x * q.y - q.x * p.y;
      EXPECT_NEAR(p.z, 0.5, 1e-9);
    }
    return twice / 2.0;
  };
  EXPECT_NEAR(area(0, 4), 12.0, 1e-9);
  EXPECT_NEAR(area(4, 4), -1.0, 1e-9);
  // Seen from below the same cut winds the other way.
  plate.slice(-mid, points, loops);
  ASSERT_EQ(loops, (std::vector<int>{4, -4}));
  // The signs in loops tell outer from hole and stay as they were, while the measured area changes
  // sign with the direction of view.
  EXPECT_NEAR(area(0, 4), -12.0, 1e-9);
  // A plane missing the plate cuts nothing; one through its top face gives that face.
  plate.slice(Plane(Vector3d::kZDir, {0, 0, 2}), points, loops);
  EXPECT_TRUE(loops.empty());
  plate.slice(Plane(Vector3d::kZDir, {0, 0, 1}), points, loops);
  EXPECT_EQ(loops, (std::vector<int>{4, -4}));
}

TEST(ExtractShell, ACavityComesBackNegated)
{
  Body hollow = Body::box({0, 0, 0}, {4, 4, 4}) - Body::box({1, 1, 1}, {2, 2, 2});
  // Gives each face a nonzero mark, its own address, so that the end of the test can tell whether
  // attributes survived the extraction.
  forFaces(hollow, [](Face& f) { f.setAttrib(reinterpret_cast<std::uintptr_t>(&f)); });
  std::vector<Body> shells;
  // Each call takes one shell out of the body, and the loop relies on the body becoming null after
  // the last.
  while (!hollow.isNull())
    shells.push_back(hollow.extractShell());
  ASSERT_EQ(shells.size(), 2u);
  // The order in which shells come out is not assumed, so the negated one is picked out by its
  // flag.
  const Body& outer = shells[0].isNegated() ? shells[1] : shells[0];
  const Body& cavity = shells[0].isNegated() ? shells[0] : shells[1];
  EXPECT_FALSE(outer.isNegated());
  EXPECT_TRUE(cavity.isNegated());
  EXPECT_NEAR(outer.volume(), 64.0, 1e-9);
  EXPECT_NEAR(cavity.volume(), 8.0, 1e-9);
  EXPECT_TRUE(cavity.isValid(1));
  // Facing outward, so that the negated body is the space outside the cube.
  Entity* hit = nullptr;
  // The centre of the cavity counts as outside and a point in the surrounding wall as inside,
  // although volume() above gives the cube's positive 8.
  EXPECT_EQ(cavity.contains({2, 2, 2}, hit), Body::kOutside);
  EXPECT_EQ(cavity.contains({0.5, 0.5, 0.5}, hit), Body::kInside);
  // The faces keep the attributes they had.
  forFaces(outer, [](const Face& f) { EXPECT_NE(f.attrib(), 0u); });
}

TEST(ExtractShell, TheShellOfAGivenFaceAndAForeignFace)
{
  Body two = Body::box({0, 0, 0}, {1, 1, 1}) + Body::box({3, 0, 0}, {2, 1, 1});
  const Body other = Body::box({0, 0, 0}, {1, 1, 1});
  // A face of another body must be refused, and the face count of 12 afterwards shows that the
  // failed call took nothing away.
  EXPECT_EQ(throwsCode([&] { two.extractShell(other.faceList()); }), eBadInput);
  EXPECT_EQ(two.faceCount(), 12);
  const Face* inSecond = nullptr;
  forFaces(two, [&](const Face& f) {
    if (f.plane().dist({5, 0, 0}) == 0.0)
      inSecond = &f;
  });
  ASSERT_NE(inSecond, nullptr);
  const Body second = two.extractShell(inSecond);
  EXPECT_NEAR(second.volume(), 2.0, 1e-12);
  EXPECT_NEAR(two.volume(), 1.0, 1e-12);
  EXPECT_TRUE(two.isValid(1));
}

TEST(ConvexHull, OfAnArchIsItsBox)
{
  // A block with a round-topped opening through it.
  const Body block = Body::box({-2, -0.5, 0}, {4, 1, 3});
  // The opening runs from y = -1 to 1, past the block's -0.5 to 0.5, so it cuts cleanly through
  // both sides.
  const Body opening = Body::box({-1, -1, 0}, {2, 2, 1}) +
                       Body::cylinder(Line3d(Point3d(0, -1, 1), Point3d(0, 1, 1)), 1.0, 16);
  const Body arch = block - opening;
  // Shows that the cut took place: the square part alone removes 2 * 1 * 1 from the block's 12.
  ASSERT_LT(arch.volume(), 11.0);
  const Body hull = arch.convexHull();
  ASSERT_TRUE(hull.isValid(1));
  // The block's eight corners survive the cut, so the hull is the full box again, with one face
  // per side rather than separate triangles.
  EXPECT_EQ(hull.faceCount(), 6);
  EXPECT_NEAR(hull.volume(), 12.0, 1e-9);
  const Interval3d box = hull.interval();
  EXPECT_TRUE(box.lower.isEqual({-2, -0.5, 0}));
  EXPECT_TRUE(box.upper.isEqual({2, 0.5, 3}));
}

TEST(ConvexHull, PointsThatSpanNoVolumeAreRefused)
{
  const Point3d flat[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5, 0.5, 0}};
  EXPECT_EQ(throwsCode([&] { Body::convexHull(flat, 5); }), eAtLeast4NonCoplanarPointsRequired);
  // The same array with a count of 3 tests too few points, where the call above tests enough
  // points that are all in one plane.
  EXPECT_EQ(throwsCode([&] { Body::convexHull(flat, 3); }), eAtLeast4NonCoplanarPointsRequired);
  // The fifth point is inside the tetrahedron, since its coordinates add up to 0.3, less than 1,
  // so it must add no face.
  const Point3d tetra[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.1, 0.1, 0.1}};
  const Body hull = Body::convexHull(tetra, 5);
  EXPECT_EQ(hull.faceCount(), 4);
  EXPECT_NEAR(hull.volume(), 1.0 / 6.0, 1e-12);
}

// ---- sharp edges ----

TEST(PhysicalEdges, SmoothSidesAreLeftOutAndEdgesInLineAreOne)
{
  std::vector<std::vector<Edge*>> edges;
  std::vector<Vertex*> vertices;
  Body cylinder = Body::cylinder(Line3d(Point3d(0, 0, 0), Point3d(0, 0, 2)), 1.0, 12);
  cylinder.setAEFAndBEFFlags();
  cylinder.getPhysicalEdgesAndVertices(edges, vertices, true, true);
  EXPECT_EQ(edges.size(), 24u); // the two rims; the side seams are smooth
  EXPECT_EQ(vertices.size(), 24u);

  // A cube whose bottom front edge carries a vertex in its middle, in both faces.
  Body cube;
  const Point3d c[9] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},  {0, 0, 1},
                        {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0.5, 0, 0}};
  // Corner lists run anticlockwise seen from outside. Point 8 stands between 1 and 0 in the bottom
  // loop and between 0 and 8's neighbour 1 in the front loop, so both half edges find a partner
  // running the other way.
  const std::vector<std::vector<int>> loops = {{0, 3, 2, 1, 8}, {4, 5, 6, 7}, {0, 8, 1, 5, 4},
                                               {1, 2, 6, 5},    {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& loop : loops) {
    std::vector<Point3d> pts;
    for (int i : loop)
      pts.push_back(c[i]);
    // The constructor attaches the face to the body it is given, so the pointer is not kept here.
    new Face(&cube, pts.data(), static_cast<int>(pts.size()), 0, true);
  }
  // Faces built one by one have to be joined along their common edges before the body can be
  // valid.
  cube.stitchFaces(true, false, false);
  ASSERT_TRUE(cube.isValid(1));
  cube.getPhysicalEdgesAndVertices(edges, vertices, true, false);
  // The split edge makes 13 edges in all, and joining its two halves brings the count back to a
  // cube's 12.
  ASSERT_EQ(edges.size(), 12u);
  EXPECT_TRUE(vertices.empty());
  int chainsOfTwo = 0;
  for (const auto& chain : edges) {
    ASSERT_FALSE(chain.empty());
    // A chain follows next() within a single face, so its pieces lie end to end.
    for (std::size_t i = 1; i < chain.size(); ++i)
      EXPECT_EQ(chain[i], chain[i - 1]->next());
    if (chain.size() == 2) {
      ++chainsOfTwo;
      // From the start of the first half to the end of the second is the whole side, 0.5 + 0.5 =
      // 1.
      EXPECT_NEAR(chain.front()->point().dist(chain.back()->next()->point()), 1.0, 1e-12);
    }
  }
  EXPECT_EQ(chainsOfTwo, 1);
  cube.getPhysicalEdgesAndVertices(edges, vertices, false, true);
  // The 12 chains of the previous call must be gone, even though this call asks for vertices only.
  EXPECT_TRUE(edges.empty());
  EXPECT_EQ(vertices.size(), 8u); // the middle vertex is no corner
}

// ---- surfaces ----

TEST(SurfaceCircle, RadiusWhereAPlaneCutsTheSurface)
{
  const Line3d axis(Point3d(1, 2, 0), Vector3d(0, 0, 2));
  const CylinderSurface cylinder(axis, Vector3d::kXDir, 0.5, 8);
  // The radius changes by -0.25 per unit of height, not per axis length: at z = 3 it is 1 - 0.75 =
  // 0.25, and at z = -2, below the base, it is 1 + 0.5 = 1.5.
  const ConeSurface cone(axis, Vector3d::kXDir, 1.0, -0.25, 8);
  const SphereSurface sphere(Line3d(Point3d(0, 0, 0), Vector3d::kZDir), Vector3d::kXDir, 2.0, 8);
  const TorusSurface torus(Line3d(Point3d(0, 0, 0), Vector3d::kZDir), Vector3d::kXDir, 3.0, 1.0, 8,
                           8);
  const Plane at3(Vector3d::kZDir, {0, 0, 3});
  struct Case {
    const char* name;
    // A reference to the base class lets one table hold different surfaces; the objects above must
    // outlive it.
    const Surface& surface;
    Plane plane;
    Line3d line;
    Point3d centre;
    double radius;
  };
  // The tilted plane y + z = 3 meets the axis at z = 1, and the cylinder keeps its radius although
  // the true cut is an ellipse. The sphere cut at x = 1 gives sqrt(4 - 1). At z = 0.6 the torus
  // tube is sqrt(1 - 0.36) = 0.8 wide to each side, so the circles have radii 3.8 and 2.2; with no
  // line the outer is expected, while a line at x = 2 selects the nearer inner one.
  const Case cases[] = {
      {"cylinder", cylinder, at3, Line3d::kNull, {1, 2, 3}, 0.5},
      {"cylinder, tilted plane",
       cylinder,
       Plane(Vector3d(0, 1, 1).unit(), {0, 2, 1}),
       Line3d::kNull,
       {1, 2, 1},
       0.5},
      {"cone", cone, at3, Line3d::kNull, {1, 2, 3}, 0.25},
      {"cone below its base",
       cone,
       Plane(Vector3d::kZDir, {0, 0, -2}),
       Line3d::kNull,
       {1, 2, -2},
       1.5},
      {"sphere",
       sphere,
       Plane(Vector3d::kXDir, {1, 5, 5}),
       Line3d::kNull,
       {1, 0, 0},
       std::sqrt(3.0)},
      {"torus, outer", torus, Plane(Vector3d::kZDir, {0, 0, 0.6}), Line3d::kNull, {0, 0, 0.6}, 3.8},
      {"torus, inner near the line",
       torus,
       Plane(Vector3d::kZDir, {0, 0, 0.6}),
       Line3d(Point3d(2, 0, 0), Vector3d::kZDir),
       {0, 0, 0.6},
       2.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Circle3d circle = c.surface.circle(c.plane, c.line);
    EXPECT_TRUE(circle.centre.isEqual(c.centre));
    EXPECT_NEAR(circle.radius, c.radius, 1e-12);
  }
  // Planes that give no circle: one parallel to the cylinder's axis, one beyond the sphere's
  // radius of 2 and one above the torus tube, whose top is at z = 1.
  EXPECT_EQ(throwsCode([&] { cylinder.circle(Plane(Vector3d::kXDir, {0, 0, 0})); }), eBadPlane);
  EXPECT_EQ(throwsCode([&] { sphere.circle(Plane(Vector3d::kXDir, {3, 0, 0})); }), eBadPlane);
  EXPECT_EQ(throwsCode([&] { torus.circle(Plane(Vector3d::kZDir, {0, 0, 2})); }), eBadPlane);
  EXPECT_EQ(throwsCode([&] { UnspecifiedSurface().circle(at3); }), eBadSurfaceType);
}

// ---- partners round an edge that two solids share ----

TEST(OrderPartners, TwoBoxesTouchingAlongAnEdgePairWithinEachBox)
{
  // Box 1 at the origin, box 2 diagonally next to it sharing the edge x = y = 1.
  Body body;
  // Copies a box face by face into the common body, with the tag recording which box each face
  // came from. Nothing is joined until stitchFaces runs.
  auto addBox = [&](const Point3d& o, int tag) {
    const Body box = Body::box(o, {1, 1, 1});
    forFaces(box, [&](const Face& f) {
      std::vector<Point3d> pts;
      Edge* e = f.edgeLoop();
      do {
        pts.push_back(e->point());
        e = e->next();
      } while (e != f.edgeLoop());
      new Face(&body, pts.data(), static_cast<int>(pts.size()), tag, true);
    });
  };
  addBox({0, 0, 0}, 1);
  addBox({1, 1, 0}, 2);
  body.stitchFaces(true, false, false);
  std::vector<Edge*> shared;
  forFaces(body, [&](const Face& f) {
    Edge* e = f.edgeLoop();
    do {
      const Point3d &a = e->point(), &b = e->next()->point();
      // Exact comparison works because the corners have small whole coordinates. Both directions
      // along the edge match.
      if (a.x == 1 && a.y == 1 && b.x == 1 && b.y == 1)
        shared.push_back(e);
      e = e->next();
    } while (e != f.edgeLoop());
  });
  // Each box has two faces meeting at this edge, and each of those faces contributes one edge.
  ASSERT_EQ(shared.size(), 4u);
  // Pair them across the boxes on purpose, as a blind stitch may.
  for (Edge* e : shared)
    for (Edge* o : shared)
      if (o->face()->tag() != e->face()->tag() && o->point() == e->next()->point())
        e->setPartner(o);
  // One call on one of the four edges must put both pairs right, so that each edge is partnered
  // within its own box.
  shared.front()->orderPartnerEdgesAroundEulerEdge();
  for (Edge* e : shared) {
    ASSERT_NE(e->partner(), nullptr);
    EXPECT_EQ(e->partner()->face()->tag(), e->face()->tag());
    EXPECT_EQ(e->partner()->partner(), e);
  }
  EXPECT_TRUE(body.isValid(1));
}

// ---- strips and flags ----

TEST(Triangulate, StripsCoverConvexFacesAndHolesStillGoInPieces)
{
  // The length of the cross product ignores corner order, so triangles from fans and strips add up
  // alike.
  auto area = [](const std::vector<Triangle>& ts) {
    double sum = 0.0;
    for (const auto& t : ts)
      sum += (t[1] - t[0]).cross(t[2] - t[0]).length() / 2.0;
    return sum;
  };
  const Body cylinder = Body::cylinder(Line3d(Point3d(0, 0, 0), Point3d(0, 0, 1)), 1.0, 10);
  TriangleCollector strips;
  cylinder.triangulate(strips, 1, true);
  EXPECT_EQ(strips.strips, cylinder.faceCount());
  EXPECT_NEAR(area(strips.triangles), area(trianglesOf(cylinder)), 1e-12);
  Body plate = Body::box({0, 0, 0}, {4, 3, 1}) - Body::box({1, 1, -1}, {1, 1, 3});
  // Merging makes the top and the bottom one face each, holes included; the count of two faces
  // without a strip depends on it.
  plate.mergeCoplanarEntities();
  TriangleCollector mixed;
  plate.triangulate(mixed, 0, true);
  EXPECT_EQ(mixed.strips, plate.faceCount() - 2); // top and bottom have holes
  EXPECT_NEAR(area(mixed.triangles), area(trianglesOf(plate)), 1e-12);
}

TEST(Entity, SetFlagOffClearsOnlyThoseBits)
{
  Body box = Body::box({0, 0, 0}, {1, 1, 1});
  Edge* e = box.faceList()->edgeLoop();
  e->setFlags(0x80000 | 16 | 2);
  e->setFlagOff(2);
  EXPECT_EQ(e->flags(), 0x80000u | 16u);
  // Bit 4 was never set, so clearing it must change nothing, while 0x80000 goes and 16 stays.
  e->setFlagOff(0x80000 | 4);
  EXPECT_EQ(e->flags(), 16u);
}

} // namespace
