// FormixBuildTest.cpp - faces from point loops, stitching, edge flags,
// coplanar merging with bridges, loop extraction and triangulation.
#include "FormixBody.h"
#include "FormixCallbacks.h"
#include "FormixErrors.h"
#include "FormixSettings.h"
#include "FormixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <set>
#include <vector>

using namespace Formix;
using FormixTest::forFaces;
using FormixTest::throwsCode;

namespace {

template <class F> void forEdges(const Face& face, F&& f)
{
  Edge* e = face.edgeLoop();
  do {
    f(*e);
    e = e->next();
  } while (e != face.edgeLoop());
}

/// A unit cube as six separate faces; flipped faces are wound inward.
Body cubeOfFaces(std::set<int> flipped = {}, Vector3d at = {0, 0, 0})
{
  const Point3d c[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                        {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  Body body;
  for (int f = 0; f < 6; ++f) {
    Point3d pts[4];
    for (int k = 0; k < 4; ++k)
      pts[k] = c[quads[f][flipped.count(f) ? 3 - k : k]] + at;
    new Face(&body, pts, 4, f, true);
  }
  return body;
}

TEST(FaceFromPoints, BelongsToTheBodyWithItsTagAndPlane)
{
  Body body;
  const Point3d pts[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  Face* f = new Face(&body, pts, 5, 42, true);
  EXPECT_EQ(body.faceList(), f);
  EXPECT_EQ(f->tag(), 42);
  EXPECT_EQ(f->edgeCount(), 4); // the repeated point is dropped
  EXPECT_TRUE(f->plane().normal.isEqual(Vector3d::kZDir));
  // A normal against the winding turns the loop round.
  Face* g = new Face(&body, pts, nullptr, 5, -Vector3d::kZDir, 0, true);
  EXPECT_TRUE(g->plane().normal.isEqual(-Vector3d::kZDir));
  EXPECT_EQ(body.faceCount(), 2);
  EXPECT_EQ(body.faceList()->next()->next(), body.faceList());
}

TEST(FaceFromPoints, ArcsBecomeFacetsOnOneCurve)
{
  Body body;
  const Point3d pts[] = {{1, 0, 0}, {-1, 0, 0}};
  const PolygonVertexData arc(PolygonVertexData::kArc, Circle3d({0, 0, 0}, Vector3d::kZDir, 1.0),
                              8);
  const PolygonVertexData* data[] = {&arc, nullptr};
  Face* f = new Face(&body, pts, data, 2, 0, true);
  EXPECT_EQ(f->edgeCount(), 5);
  EXPECT_EQ(body.curveCount(), 1);
  int onCircle = 0;
  forEdges(*f, [&](const Edge& e) { onCircle += e.curve() != nullptr; });
  EXPECT_EQ(onCircle, 4);
}

TEST(FaceFromPoints, BadInputThrows)
{
  const Point3d line[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const Point3d bent[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
  Body body;
  EXPECT_EQ(throwsCode([&] { new Face(nullptr, line, 3, 0, true); }), eBodyPointerIsNull);
  EXPECT_EQ(throwsCode([&] { new Face(&body, line, 3, 0, true); }), eBadPolygon);
  EXPECT_EQ(throwsCode([&] { new Face(&body, bent, 4, 0, true); }), eNonPlanarPolygon);
  EXPECT_TRUE(body.isNull());
  // Without the planarity check the face is taken as it comes.
  new Face(&body, bent, 4, 0, false);
  EXPECT_EQ(body.faceCount(), 1);
}

TEST(Stitch, WeldsOrientsAndPartnersACubeOfFaces)
{
  Body body = cubeOfFaces({1, 4});
  EXPECT_FALSE(body.isValid(0));
  body.stitchFaces(true, true, true);
  ASSERT_TRUE(body.isValid(1));
  EXPECT_EQ(body.vertexCount(), 8);
  EXPECT_NEAR(body.volume(), 1.0, 1e-12);
  forFaces(body, [](const Face& f) { EXPECT_LT(f.plane().dist({0.5, 0.5, 0.5}), 0.0); });
}

// Site coordinates of kilometres in millimetres put the weld cells far out.
TEST(Stitch, WeldsACubeFarFromTheOrigin)
{
  Body body = cubeOfFaces({}, {4e6, -7e6, 2e6});
  body.stitchFaces(true, true, true);
  ASSERT_TRUE(body.isValid(1));
  EXPECT_EQ(body.vertexCount(), 8);
  EXPECT_NEAR(body.volume(), 1.0, 1e-6);
}

TEST(Stitch, EachStepMatters)
{
  struct Case {
    const char* name;
    bool weld, split, orient, valid;
  };
  const Case cases[] = {{"all", true, true, true, true},
                        {"no weld", false, true, true, false},
                        {"no split", true, false, true, false},
                        {"no orient", true, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The top face comes in two halves, so the sides' top edges need splitting.
    Body body = cubeOfFaces({3});
    const Point3d halves[2][4] = {{{0, 0, 1}, {0.5, 0, 1}, {0.5, 1, 1}, {0, 1, 1}},
                                  {{0.5, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0.5, 1, 1}}};
    Body split;
    forFaces(body, [&](Face& f) {
      if (f.plane().normal.isEqual(Vector3d::kZDir))
        return;
      std::vector<Point3d> pts;
      forEdges(f, [&](const Edge& e) { pts.push_back(e.point()); });
      new Face(&split, pts.data(), static_cast<int>(pts.size()), 0, true);
    });
    for (const auto& h : halves)
      new Face(&split, h, 4, 0, true);
    split.stitchFaces(c.weld, c.split, c.orient);
    EXPECT_EQ(split.isValid(1), c.valid);
  }
}

/// The tolerance set for a scope, then set back.
class ToleranceScope {
public:
  explicit ToleranceScope(double eps) : mOld(gEpsAbs) { setEpsAbs(eps); }
  ~ToleranceScope() { setEpsAbs(mOld); }
  ToleranceScope(const ToleranceScope&) = delete;
  ToleranceScope& operator=(const ToleranceScope&) = delete;

private:
  double mOld;
};

/// Three triangles in the plane z = 0: a long one below the x axis with its
/// edge from (0,0,0) to (2,0,0), and above it two whose edges run back along
/// the axis to and from a vertex at (1, gap, 0). The one of those two given
/// by firstRight comes first.
Body fanOverLongEdge(double gap, bool firstRight)
{
  const Point3d longTriangle[] = {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}};
  const Point3d right[] = {{2, 0, 0}, {1, gap, 0}, {1, 1, 0}};
  const Point3d left[] = {{1, gap, 0}, {0, 0, 0}, {1, 1, 0}};
  Body body;
  new Face(&body, longTriangle, 3, 0, false);
  new Face(&body, firstRight ? right : left, 3, 0, false);
  new Face(&body, firstRight ? left : right, 3, 0, false);
  return body;
}

/// The face's vertex at p, or null.
const Vertex* vertexAt(const Face& face, const Point3d& p)
{
  const Vertex* found = nullptr;
  forEdges(face, [&](const Edge& e) {
    if (e.point().distSqrd(p) == 0.0)
      found = e.vertex();
  });
  return found;
}

// A power of two for the tolerance, so that a point at exactly the
// tolerance from the edge is exactly there in doubles too.
TEST(Stitch, SplitsAnEdgeOnlyAtVerticesWithinTheToleranceBetweenItsEnds)
{
  const ToleranceScope tolerance(1.0 / 1024);
  const double eps = gEpsAbs;
  struct Case {
    const char* name;
    bool weld;
    double gap;
    int longEdges, edges;
  };
  const Case cases[] = {
      {"welded, at the tolerance", true, eps, 4, 10},
      {"welded, beyond the tolerance", true, 2 * eps, 3, 9},
      {"welded, on the edge", true, 0.0, 4, 10},
      // Unwelded, every face has its own vertices: the long edge is cut at
      // both copies of the vertex near it, never at copies of its own ends,
      // nor the others at copies of theirs.
      {"not welded", false, eps, 5, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body body = fanOverLongEdge(c.gap, true);
    body.stitchFaces(c.weld, true, false);
    EXPECT_EQ(body.faceList()->edgeCount(), c.longEdges);
    EXPECT_EQ(body.edgeCount(), c.edges);
  }
}

TEST(Stitch, CutsAtOnePointGoInTheOrderTheirVerticesWereMade)
{
  for (const bool firstRight : {true, false}) {
    SCOPED_TRACE(firstRight ? "right first" : "left first");
    Body body = fanOverLongEdge(0.0, firstRight);
    body.stitchFaces(false, true, false);
    const Face& longFace = *body.faceList();
    ASSERT_EQ(longFace.edgeCount(), 5);
    const Edge* start = longFace.edgeLoop();
    while (start->point().distSqrd({0, 0, 0}) != 0.0)
      start = start->next();
    // The second face made is the first of the two to have its vertex cut in.
    EXPECT_EQ(start->next()->vertex(), vertexAt(*longFace.next(), {1, 0, 0}));
    EXPECT_EQ(start->next()->next()->vertex(), vertexAt(*longFace.next()->next(), {1, 0, 0}));
  }
}

// Fins round one segment from (0,0,0) to (1,0,0): where more than two edges
// run along it, each takes the first free one running the other way in the
// order the faces came, whatever the addresses of the vertices.
TEST(Stitch, EdgesAlongOneSegmentPairInTheOrderTheFacesCame)
{
  struct Fin {
    bool forward; // runs along the segment from (0,0,0) to (1,0,0)
    Point3d apex;
  };
  struct Case {
    const char* name;
    std::vector<Fin> fins;
    std::vector<int> partnerOf; // index of each fin's partner, -1 for none
  };
  const Point3d a(0, 0, 0), b(1, 0, 0);
  const Fin up{true, {0.5, 1, 0}}, down{false, {0.5, -1, 0}}, over{true, {0.5, 0, 1}},
      under{false, {0.5, 0, -1}};
  const Case cases[] = {
      {"alternating", {up, down, over, under}, {1, 0, 3, 2}},
      {"both forward first", {up, over, down, under}, {2, 3, 0, 1}},
      {"backward first", {down, under, up, over}, {2, 3, 0, 1}},
      {"one left over", {up, down, over}, {1, 0, -1}},
      {"all one way", {up, over}, {-1, -1}},
      {"one fin", {up}, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body body;
    std::vector<Face*> faces;
    for (const Fin& fin : c.fins) {
      const Point3d loop[3] = {fin.forward ? a : b, fin.forward ? b : a, fin.apex};
      faces.push_back(new Face(&body, loop, 3, 0, false));
    }
    body.stitchFaces(true, false, false);
    for (std::size_t i = 0; i < faces.size(); ++i) {
      // The fin's edge along the segment is the first of its loop.
      const Edge* partner = faces[i]->edgeLoop()->partner();
      const Face* want = c.partnerOf[i] < 0 ? nullptr : faces[c.partnerOf[i]];
      EXPECT_EQ(partner ? partner->face() : nullptr, want) << "fin " << i;
      // The other two edges of a fin lie alone.
      EXPECT_EQ(faces[i]->edgeLoop()->next()->partner(), nullptr) << "fin " << i;
    }
  }
}

TEST(Stitch, LargeSoupOfJitteredTrianglesBecomesOneClosedBody)
{
  // A UV sphere as 20k loose triangles, each corner moved on its own by up
  // to a third of the tolerance, so copies of one point straddle weld cells.
  const int u = 100, v = 101;
  auto at = [&](int i, int j) {
    const double theta = std::numbers::pi * j / v, phi = 2.0 * std::numbers::pi * (i % u) / u;
    return Point3d(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                   std::cos(theta));
  };
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-gEpsAbs / 3.0 / std::sqrt(3.0),
                                                gEpsAbs / 3.0 / std::sqrt(3.0));
  auto moved = [&](const Point3d& p) {
    return p + Vector3d(jitter(random), jitter(random), jitter(random));
  };
  Body body;
  int triangles = 0;
  for (int i = 0; i < u; ++i)
    for (int j = 0; j < v; ++j) {
      const Point3d a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
      if (j > 0) {
        const Point3d t[] = {moved(a), moved(b), moved(d)};
        new Face(&body, t, 3, 0, false);
        ++triangles;
      }
      if (j + 1 < v) {
        const Point3d t[] = {moved(b), moved(c), moved(d)};
        new Face(&body, t, 3, 0, false);
        ++triangles;
      }
    }
  ASSERT_EQ(triangles, 20000);
  body.stitchFaces(true, false, false);
  ASSERT_TRUE(body.isValid(0));
  EXPECT_EQ(body.faceCount(), 20000);
  EXPECT_EQ(body.vertexCount(), u * (v - 1) + 2);
  // Euler: V - E + F = 2 for one closed shell.
  EXPECT_EQ(body.vertexCount() - body.edgeCount() / 2 + body.faceCount(), 2);
  EXPECT_NEAR(body.volume(), 4.0 / 3.0 * std::numbers::pi, 5e-3);
}

/// A column: a base ring, a step in to a narrower shaft, as faces from
/// points the way the shapes build it.
Body column(int n)
{
  const double rho[] = {1.0, 1.0, 0.8, 0.8};
  const double z[] = {0.0, 0.1, 0.1, 1.0};
  std::vector<std::vector<Point3d>> rings(4);
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < n; ++i) {
      const double t = 2.0 * std::numbers::pi * i / n;
      rings[k].push_back({rho[k] * std::cos(t), rho[k] * std::sin(t), z[k]});
    }
  Body body;
  std::vector<Point3d> bottom(rings[0].rbegin(), rings[0].rend());
  new Face(&body, bottom.data(), n, 0, false);
  new Face(&body, rings[3].data(), n, 0, false);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      const int j = (i + 1) % n;
      const Point3d quad[] = {rings[k][i], rings[k][j], rings[k + 1][j], rings[k + 1][i]};
      new Face(&body, quad, 4, 0, true);
    }
  body.stitchFaces(true, true, true);
  body.setColor(0);
  body.setAEFAndBEFFlags();
  return body;
}

TEST(Merge, RingBandBecomesOneAnnulusWithBridges)
{
  Body body = column(12);
  ASSERT_TRUE(body.isValid(1));
  const double volume = body.volume();
  body.mergeCoplanarEntities();
  ASSERT_TRUE(body.isValid(1));
  EXPECT_NEAR(body.volume(), volume, 1e-12);
  EXPECT_EQ(body.faceCount(), 2 + 12 + 1 + 12);
  int bands = 0;
  forFaces(body, [&](const Face& f) {
    if (std::fabs(f.plane().dist({0, 0, 0.1})) > 1e-9)
      return;
    ++bands;
    int bridges = 0;
    forEdges(f, [&](const Edge& e) {
      if (!e.isBridge())
        return;
      ++bridges;
      EXPECT_EQ(e.partner()->face(), &f);
      EXPECT_TRUE(e.hasFlag(Edge::kBridgeMarkFlag));
    });
    EXPECT_EQ(bridges, 2);
    EXPECT_EQ(f.edgeCount(), 12 + 12 + 2);
    const auto loops = f.extractAllLoops();
    ASSERT_EQ(loops.size(), 2u);
    // The outer ring comes first; loops hold no bridge.
    for (const auto& loop : loops) {
      EXPECT_EQ(loop.size(), 12u);
      for (const Edge* e : loop)
        EXPECT_FALSE(e->isBridge());
    }
    EXPECT_NEAR(std::hypot(loops[0][0]->point().x, loops[0][0]->point().y), 1.0, 1e-12);
    EXPECT_NEAR(std::hypot(loops[1][0]->point().x, loops[1][0]->point().y), 0.8, 1e-12);
  });
  EXPECT_EQ(bands, 1);
}

TEST(Merge, FacesOfOtherAttributesStayApart)
{
  Body body = column(8);
  int i = 0;
  forFaces(body, [&](Face& f) { f.setAttrib(i++); });
  const int faces = body.faceCount();
  body.mergeCoplanarEntities();
  EXPECT_EQ(body.faceCount(), faces);
}

TEST(Merge, BoxesSideBySideJoinWithoutStraightVertices)
{
  Body body = Body::box({0, 0, 0}, {1, 1, 1}) + Body::box({1, 0, 0}, {1, 1, 1});
  ASSERT_TRUE(body.isValid(1));
  EXPECT_EQ(body.faceCount(), 10);
  body.mergeCoplanarEntities();
  ASSERT_TRUE(body.isValid(1));
  EXPECT_EQ(body.faceCount(), 6);
  EXPECT_EQ(body.vertexCount(), 8);
  EXPECT_NEAR(body.volume(), 2.0, 1e-12);
}

TEST(Flags, BridgesAndApproximatingEdges)
{
  const Body cyl = Body::cylinder(Line3d({0, 0, 0}, Vector3d(0, 0, 1)), 1.0, 8);
  Body body = cyl;
  body.setAEFAndBEFFlags();
  int approx = 0;
  forFaces(body, [&](const Face& f) {
    forEdges(f, [&](const Edge& e) {
      EXPECT_EQ(e.hasFlag(Edge::kApproxFlag), e.isApprox());
      EXPECT_FALSE(e.isBridge());
      approx += e.isApprox();
    });
  });
  EXPECT_EQ(approx, 16);
}

/// Sums the pieces' areas and counts the sides that are real edges.
class PieceCollector : public OutputTriangleCallback {
public:
  void outputTriangle(Edge* const* edges, int count) override
  {
    ASSERT_TRUE(count == 3 || count == 4);
    counts.push_back(count);
    for (int k = 0; k < count; ++k) {
      const Edge* e = edges[k];
      const Edge* next = edges[(k + 1) % count];
      if (e->next() == next && !e->isBridge())
        ++realSides;
      if (k >= 1 && k + 1 < count)
        area +=
            (e->point() - edges[0]->point()).cross(next->point() - edges[0]->point()).length() / 2;
    }
  }
  void outputTriStrip(Edge* const*, int) override { ++strips; }

  std::vector<int> counts;
  int realSides = 0;
  int strips = 0;
  double area = 0.0;
};

TEST(Triangulate, PiecesOfModellerEdgesCoverTheFaceWithHoles)
{
  // A slab with three holes: the top face carries three bridged holes.
  Body slab = Body::box({0, 0, 0}, {10, 4, 1});
  for (double x : {2.0, 5.0, 8.0})
    slab -= Body::box({x - 0.5, 1.5, -1}, {1, 1, 3});
  ASSERT_TRUE(slab.isValid(1));
  forFaces(slab, [&](const Face& f) {
    if (!f.plane().normal.isEqual(Vector3d::kZDir))
      return;
    const auto loops = f.extractAllLoops();
    ASSERT_EQ(loops.size(), 4u);
    int nonBridge = 0;
    forEdges(f, [&](const Edge& e) { nonBridge += !e.isBridge(); });
    for (int type : {0, 1}) {
      PieceCollector pieces;
      f.triangulate(pieces, type);
      EXPECT_NEAR(pieces.area, 40.0 - 3.0, 1e-9);
      EXPECT_EQ(pieces.realSides, nonBridge);
      EXPECT_EQ(pieces.strips, 0);
      for (int c : pieces.counts) {
        EXPECT_TRUE(c == 3 || type == 1);
      }
    }
  });
  PieceCollector all;
  slab.triangulate(all, 1);
  EXPECT_GT(all.counts.size(), 0u);
  PieceCollector none;
  EXPECT_EQ(throwsCode([&] { slab.faceList()->triangulate(none, 2); }), eBadInput);
}

TEST(Triangulate, TypeOneJoinsTheTwoTrianglesOfASquareIntoOneQuadrilateral)
{
  const Body box = Body::box({0, 0, 0}, {2, 3, 4});
  forFaces(box, [&](const Face& f) {
    PieceCollector quads, triangles;
    f.triangulate(quads, 1);
    f.triangulate(triangles, 0);
    EXPECT_EQ(quads.counts, std::vector<int>{4});
    EXPECT_EQ(triangles.counts, (std::vector<int>{3, 3}));
    EXPECT_NEAR(quads.area, triangles.area, 1e-12);
  });
}

TEST(Bridges, NeverCrossEachOtherOrTheLoops)
{
  Body slab = Body::box({0, 0, 0}, {10, 10, 1});
  const double holes[][2] = {{2, 2}, {5, 5}, {8, 2}, {2, 8}, {8, 8}, {5, 2}};
  for (const auto& h : holes)
    slab -= Body::cylinder(Line3d({h[0], h[1], -1}, Vector3d(0, 0, 3)), 0.7, 8);
  ASSERT_TRUE(slab.isValid(1));
  auto crosses = [](const Edge& a, const Edge& b) {
    const Point3d p = a.point(), q = a.next()->point(), r = b.point(), s = b.next()->point();
    auto side = [](const Point3d& o, const Point3d& u, const Point3d& v) {
      return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    return side(p, q, r) * side(p, q, s) < -1e-12 && side(r, s, p) * side(r, s, q) < -1e-12;
  };
  forFaces(slab, [&](const Face& f) {
    if (!f.plane().normal.isEqual(Vector3d::kZDir))
      return;
    EXPECT_EQ(f.extractAllLoops().size(), 7u);
    std::vector<const Edge*> edges;
    forEdges(f, [&](const Edge& e) { edges.push_back(&e); });
    for (const Edge* b : edges)
      if (b->isBridge())
        for (const Edge* e : edges) {
          EXPECT_FALSE(e != b && crosses(*b, *e));
        }
  });
}

} // namespace
