// FormixBooleanTest.cpp - booleans of bodies, complements, attributes through
// booleans, and cuts by planes.
#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixSettings.h"
#include "FormixTestMeshes.h"
#include "FormixTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <numeric>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using namespace Formix;
using FormixTest::forFaces;

namespace {

Body box(double x0, double y0, double z0, double x1, double y1, double z1)
{
  return Body::box({x0, y0, z0}, {x1 - x0, y1 - y0, z1 - z0});
}

/// Gives each face the attribute base + its index.
void tagFaces(Body& body, std::uintptr_t base)
{
  Face* f = body.faceList();
  for (int i = 0; i < body.faceCount(); ++i, f = f->next())
    f->setAttrib(base + i);
}

/// The attribute of the operand's face lying in the plane with the normal.
std::uintptr_t attribOn(const Body& body, const Vector3d& normal)
{
  std::uintptr_t found = 0;
  forFaces(body, [&](const Face& f) {
    if (f.plane().normal.isEqual(normal))
      found = f.attrib();
  });
  return found;
}

struct BoolCase {
  const char* name;
  Body b;
  double unionVolume, differenceVolume, intersectionVolume;
};

class BooleanOfBoxes : public testing::TestWithParam<int> {};

std::vector<BoolCase> boolCases()
{
  return {
      {"overlapping", box(1, 1, 1, 3, 3, 3), 15.0, 7.0, 1.0},
      {"touching face", box(2, 0, 0, 4, 2, 2), 16.0, 8.0, 0.0},
      {"coplanar faces", box(1, 0, 0, 3, 2, 2), 12.0, 4.0, 4.0},
      {"inside", box(0.5, 0.5, 0.5, 1.5, 1.5, 1.5), 8.0, 7.0, 1.0},
      {"inside touching", box(0, 0.5, 0.5, 1, 1.5, 1.5), 8.0, 7.0, 1.0},
      {"disjoint", box(5, 5, 5, 6, 6, 6), 9.0, 8.0, 0.0},
      {"equal", box(0, 0, 0, 2, 2, 2), 8.0, 0.0, 8.0},
      {"sliver offset below tolerance", box(1e-9, 0, 0, 2 + 1e-9, 2, 2), 8.0, 0.0, 8.0},
  };
}

/// Every edge has a partner, another edge running back between its two vertices.
void expectPartnersRunBack(const Body& body)
{
  forFaces(body, [&](const Face& f) {
    const Edge* e = f.edgeLoop();
    do {
      const Edge* p = e->partner();
      ASSERT_NE(p, nullptr);
      EXPECT_NE(p, e);
      EXPECT_EQ(p->partner(), e);
      EXPECT_EQ(p->vertex(), e->next()->vertex());
      EXPECT_EQ(p->next()->vertex(), e->vertex());
      e = e->next();
    } while (e != f.edgeLoop());
  });
}

void expectSolid(const Body& body, double volume)
{
  if (volume == 0.0) {
    EXPECT_TRUE(body.isNull() || body.volume() < 1e-6) << body.volume();
    return;
  }
  ASSERT_FALSE(body.isNull());
  EXPECT_TRUE(body.isValid(1));
  EXPECT_NEAR(body.volume(), volume, 1e-6);
  expectPartnersRunBack(body);
}

TEST_P(BooleanOfBoxes, GivesExactVolumes)
{
  const BoolCase c = boolCases()[GetParam()];
  SCOPED_TRACE(c.name);
  const Body a = box(0, 0, 0, 2, 2, 2);
  expectSolid(a + c.b, c.unionVolume);
  expectSolid(a - c.b, c.differenceVolume);
  expectSolid(a * c.b, c.intersectionVolume);
  // In place and by type give the same, and leave the argument unchanged.
  Body inPlace = a;
  inPlace -= c.b;
  expectSolid(inPlace, c.differenceVolume);
  Body byType = a;
  byType.boolOper(c.b, Body::kIntersection);
  expectSolid(byType, c.intersectionVolume);
  EXPECT_NEAR(c.b.volume(), boolCases()[GetParam()].b.volume(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, BooleanOfBoxes, testing::Range(0, 8));

TEST(Boolean, UnknownTypeThrowsAndKeepsTheBody)
{
  Body a = box(0, 0, 0, 1, 1, 1);
  try {
    a.boolOper(box(0.5, 0, 0, 2, 1, 1), 7);
    FAIL();
  } catch (ErrorCode code) {
    EXPECT_EQ(code, eBadInput);
  }
  EXPECT_NEAR(a.volume(), 1.0, 1e-12);
}

/// One body holding the faces of all the given bodies, stitched where they touch.
Body joined(std::initializer_list<Body> bodies)
{
  Body out;
  for (const Body& b : bodies)
    forFaces(b, [&](const Face& f) {
      std::vector<Point3d> points;
      const Edge* e = f.edgeLoop();
      do {
        points.push_back(e->point());
        e = e->next();
      } while (e != f.edgeLoop());
      new Face(&out, points.data(), static_cast<int>(points.size()), 0, false);
    });
  out.stitchFaces(true, false, false);
  return out;
}

using FormixTestMeshes::Triangle;

/// A closed unit sphere of triangles with a fan of twelve round each pole.
std::vector<Triangle> sphereTriangles()
{
  return FormixTestMeshes::uvSphere(12, 8);
}

/// One face per triangle, made in the order given, so that the boolean adds
/// them to its mesh in that order.
Body bodyOfTriangles(const std::vector<Triangle>& triangles, const std::vector<int>& order)
{
  Body body;
  for (const int t : order)
    new Face(&body, triangles[t].data(), 3, 0, false);
  body.stitchFaces(true, false, false);
  return body;
}

/// The eight faces of an octahedron, outwards, those round the corner at
/// +x (or -x) last, one after the other round it.
std::vector<Triangle> octahedron(const Point3d& centre, double sideOfLastFan)
{
  const std::pair<double, double> quadrants[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  std::vector<Triangle> out;
  for (const double sx : {-sideOfLastFan, sideOfLastFan})
    for (const auto& [sy, sz] : quadrants) {
      const Point3d x = centre + Vector3d(sx, 0, 0), y = centre + Vector3d(0, sy, 0),
                    z = centre + Vector3d(0, 0, sz);
      out.push_back(sx * sy * sz > 0 ? Triangle{x, y, z} : Triangle{x, z, y});
    }
  return out;
}

/// Two octahedra on one corner, the second's fan there begun while the
/// first's is open, so that the face closing the first's fan leaves no gap
/// for the second's.
Body octahedraOnOneCorner()
{
  std::vector<Triangle> triangles = octahedron({0, 0, 0}, 1);
  const std::vector<Triangle> second = octahedron({2, 0, 0}, -1);
  triangles.insert(triangles.end(), second.begin(), second.end());
  return bodyOfTriangles(triangles, {0, 1, 2, 3, 8, 9, 10, 11, 4, 12, 5, 6, 7, 13, 14, 15});
}

/// The unit sphere's triangles, one face each, after change.
Body sphereChanged(const std::function<void(std::vector<Triangle>&)>& change)
{
  std::vector<Triangle> triangles = sphereTriangles();
  change(triangles);
  std::vector<int> order(triangles.size());
  std::iota(order.begin(), order.end(), 0);
  return bodyOfTriangles(triangles, order);
}

struct NonManifoldCase {
  const char* name;
  Body operand;
};

TEST(Boolean, OperandsNotManifoldAreRefusedAndKeepTheBody)
{
  const NonManifoldCase cases[] = {
      {"two boxes on one corner", joined({box(0, 0, 0, 1, 1, 1), box(1, 1, 1, 2, 2, 2)})},
      {"two boxes on one edge", joined({box(0, 0, 0, 1, 1, 1), box(1, 1, 0, 2, 2, 1)})},
      {"two octahedra on one corner, one's fan closed while the other's is open",
       octahedraOnOneCorner()},
      {"a shell with a face missing", sphereChanged([](auto& t) { t.erase(t.begin() + 30); })},
      {"a shell with a face turned over",
       sphereChanged([](auto& t) { std::swap(t[30][1], t[30][2]); })},
      {"a shell with a face twice", sphereChanged([](auto& t) { t.push_back(t[30]); })},
  };
  for (const NonManifoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    Body a = box(0.5, 0.5, 0.5, 1.5, 1.5, 1.5);
    try {
      a += c.operand;
      FAIL() << "no error";
    } catch (ErrorCode code) {
      EXPECT_EQ(code, eBadBodyGeometry);
    }
    EXPECT_NEAR(a.volume(), 1.0, 1e-12);
    EXPECT_EQ(a.faceCount(), 6);
  }
}

TEST(Boolean, SplitFacesKeepTheirSourceAttributes)
{
  Body a = box(0, 0, 0, 2, 2, 2);
  Body b = box(1, 1, 1, 3, 3, 3);
  tagFaces(a, 100);
  tagFaces(b, 200);
  a.faceList()->setColor(7);
  const Body diff = a - b;
  std::set<std::uintptr_t> seen;
  forFaces(diff, [&](const Face& f) {
    seen.insert(f.attrib());
    // Every face lies in the plane of the face it came from, with its normal.
    const Body& source = f.attrib() >= 200 ? b : a;
    const Vector3d n = f.attrib() >= 200 ? -f.plane().normal : f.plane().normal;
    EXPECT_EQ(attribOn(source, n), f.attrib());
  });
  // Six faces of a, three of them split, and the three cavity walls of b.
  EXPECT_EQ(seen.size(), 9u);
  int coloured = 0;
  forFaces(diff, [&](const Face& f) { coloured += f.color() == 7; });
  EXPECT_GE(coloured, 1);
}

TEST(Boolean, PointerSizedAttributesSurvive)
{
  Body a = box(0, 0, 0, 2, 2, 2);
  const std::uintptr_t wide = static_cast<std::uintptr_t>(0x1234567890abcdefULL);
  forFaces(a, [&](const Face& f) { const_cast<Face&>(f).setAttrib(wide); });
  const Body u = a + box(1, 1, 1, 3, 3, 3);
  int wideFaces = 0;
  forFaces(u, [&](const Face& f) { wideFaces += f.attrib() == wide; });
  EXPECT_GE(wideFaces, 6);
}

TEST(Boolean, FirstOperandWinsOnCoplanarOverlap)
{
  Body a = box(0, 0, 0, 2, 2, 2);
  Body b = box(1, 0, 0, 3, 2, 2);
  tagFaces(a, 100);
  tagFaces(b, 200);
  const std::uintptr_t topA = attribOn(a, Vector3d::kZDir), topB = attribOn(b, Vector3d::kZDir);
  // Top faces: a's up to x = 2 (the overlap [1, 2] included), b's beyond.
  int fromA = 0, fromB = 0;
  forFaces(a + b, [&](const Face& f) {
    if (!f.plane().normal.isEqual(Vector3d::kZDir))
      return;
    ASSERT_TRUE(f.attrib() == topA || f.attrib() == topB);
    const bool ofA = f.attrib() == topA;
    (ofA ? fromA : fromB) += 1;
    const Edge* e = f.edgeLoop();
    do {
      if (ofA)
        EXPECT_LE(e->point().x, 2.0 + 1e-9);
      else
        EXPECT_GE(e->point().x, 2.0 - 1e-9);
      e = e->next();
    } while (e != f.edgeLoop());
  });
  EXPECT_EQ(fromA, 1);
  EXPECT_EQ(fromB, 1);
}

TEST(Boolean, UnionOfDisjointBodiesKeepsBothShells)
{
  const Body u = box(0, 0, 0, 1, 1, 1) + box(3, 0, 0, 4, 1, 1);
  EXPECT_EQ(u.faceCount(), 12);
  EXPECT_TRUE(u.isValid(1));
}

struct NegatedCase {
  const char* name;
  bool negateA, negateB;
  int type;
  bool negatedResult;
  double volume;
};

TEST(Boolean, ComplementsFollowDeMorgan)
{
  // a = [0,2]^3, b = [1,3]^3: a-b = 7, b-a = 7, a*b = 1, a+b = 15.
  const NegatedCase cases[] = {
      {"a + not b", false, true, Body::kUnion, true, 7.0},
      {"a - not b", false, true, Body::kSubtraction, false, 1.0},
      {"a * not b", false, true, Body::kIntersection, false, 7.0},
      {"not a + b", true, false, Body::kUnion, true, 7.0},
      {"not a * b", true, false, Body::kIntersection, false, 7.0},
      {"not a - b", true, false, Body::kSubtraction, true, 15.0},
      {"not a + not b", true, true, Body::kUnion, true, 1.0},
      {"not a * not b", true, true, Body::kIntersection, true, 15.0},
      {"not a - not b", true, true, Body::kSubtraction, false, 7.0},
  };
  for (const NegatedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Body a = box(0, 0, 0, 2, 2, 2);
    Body b = box(1, 1, 1, 3, 3, 3);
    if (c.negateA)
      a.negate();
    if (c.negateB)
      b.negate();
    a.boolOper(b, c.type);
    EXPECT_EQ(a.isNegated(), c.negatedResult);
    EXPECT_NEAR(a.volume(), c.volume, 1e-9);
    EXPECT_TRUE(a.isValid(1));
  }
}

TEST(Boolean, RoundingSliversAreRemoved)
{
  // The second box sticks out by far less than the tolerance.
  const Body a = box(0, 0, 0, 2, 2, 2);
  const Body b = box(1, 1, 1, 2 + 1e-8, 3, 3);
  const Body d = a - b;
  EXPECT_TRUE(d.isValid(1));
  EXPECT_NEAR(d.volume(), 7.0, 1e-6);
  forFaces(d, [&](const Face& f) {
    const Edge* e = f.edgeLoop();
    do {
      EXPECT_GT(e->vector().length(), gEpsAbs);
      e = e->next();
    } while (e != f.edgeLoop());
  });
}

TEST(Boolean, FinelyFacetedCapsKeepEveryRimVertex)
{
  // Each rim corner of the caps stands out of its neighbours' line by less
  // than the tolerance, so the caps go into the boolean as fans of slivers.
  constexpr int n = 600;
  const Body sphere = Body::sphere({0, 0, 0}, 0.02, 8);
  const Body cylinder =
      Body::cylinder(Line3d({-0.04, 0.002, 0.001}, Vector3d(0.08, 0.006, 0.004)), 0.005, n);
  const Body u = sphere + cylinder;
  ASSERT_TRUE(u.isValid(1));
  int caps = 0;
  forFaces(u, [&](const Face& f) { caps += f.edgeCount() == n; });
  EXPECT_EQ(caps, 2);
  const Body i = sphere * cylinder;
  EXPECT_NEAR(u.volume() + i.volume(), sphere.volume() + cylinder.volume(), 1e-12);
}

TEST(Boolean, CylinderThroughBoxKeepsSurfaces)
{
  const Body a = box(-2, -2, 0, 2, 2, 1);
  const Body c = Body::cylinder(Line3d({0, 0, -1}, Vector3d(0, 0, 3)), 1.0, 16);
  const Body d = a - c;
  EXPECT_TRUE(d.isValid(1));
  const double n = 16.0;
  EXPECT_NEAR(d.volume(), 16.0 - n / 2.0 * std::sin(2.0 * 3.141592653589793 / n), 1e-9);
  ASSERT_EQ(d.surfaceCount(), 1);
  EXPECT_EQ(d.surfaceList()->type(), Surface::kCylinder);
  // The hole in the top face is bridged: one loop with two bridge halves.
  int bridged = 0;
  forFaces(d, [&](const Face& f) {
    if (!f.plane().normal.isEqual(Vector3d::kZDir))
      return;
    EXPECT_EQ(f.extractAllLoops().size(), 2u);
    const Edge* e = f.edgeLoop();
    do {
      bridged += e->isBridge();
      if (e->isBridge()) {
        EXPECT_EQ(e->partner()->face(), &f);
        EXPECT_TRUE(e->hasFlag(Edge::kBridgeMarkFlag));
      }
      e = e->next();
    } while (e != f.edgeLoop());
  });
  EXPECT_EQ(bridged, 2);
}

std::vector<int> inRows(int n)
{
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

std::vector<int> reversed(int n)
{
  std::vector<int> order = inRows(n);
  std::reverse(order.begin(), order.end());
  return order;
}

/// Every other triangle first: separate fans round most vertices, joined by the rest.
std::vector<int> everyOtherFirst(int n)
{
  std::vector<int> order;
  for (int start : {0, 1})
    for (int t = start; t < n; t += 2)
      order.push_back(t);
  return order;
}

std::vector<int> shuffled(int n, unsigned seed)
{
  std::vector<int> order = inRows(n);
  std::mt19937 random(seed);
  for (int k = n - 1; k > 0; --k)
    std::swap(order[k], order[random() % (k + 1)]);
  return order;
}

struct TriangleOrder {
  const char* name;
  std::vector<int> order;
};

TEST(Boolean, OperandTrianglesInAnyOrderGiveTheSameResult)
{
  // Faces arriving apart from their neighbours make separate fans round a
  // vertex that later faces join, or close a gap that is not next in turn
  // round the vertex, so that the fans between move to another gap.
  const std::vector<Triangle> triangles = sphereTriangles();
  const int n = static_cast<int>(triangles.size());
  const TriangleOrder orders[] = {
      {"reversed", reversed(n)},
      {"every other first", everyOtherFirst(n)},
      {"shuffled, seed 1", shuffled(n, 1)},
      {"shuffled, seed 2", shuffled(n, 2)},
      {"shuffled, seed 3", shuffled(n, 3)},
      {"shuffled, seed 4", shuffled(n, 4)},
  };
  const Body cutter = box(0.2, 0.1, -0.3, 1.5, 1.4, 1.3);
  const Body sphere = bodyOfTriangles(triangles, inRows(n));
  const int types[] = {Body::kUnion, Body::kSubtraction, Body::kIntersection};
  for (const int type : types) {
    Body expected = sphere;
    expected.boolOper(cutter, type);
    ASSERT_TRUE(expected.isValid(1));
    for (const TriangleOrder& o : orders) {
      SCOPED_TRACE(testing::Message() << o.name << ", operation " << type);
      Body a = bodyOfTriangles(triangles, o.order);
      ASSERT_NO_THROW(a.boolOper(cutter, type));
      EXPECT_TRUE(a.isValid(1));
      EXPECT_NEAR(a.volume(), expected.volume(), 1e-9);
      EXPECT_EQ(a.faceCount(), expected.faceCount());
      EXPECT_EQ(a.edgeCount(), expected.edgeCount());
      EXPECT_EQ(a.vertexCount(), expected.vertexCount());
    }
  }
}

struct FacetedCylinder {
  const char* name;
  int sides;
};

TEST(Boolean, UncutEdgesKeepTheirCurves)
{
  // Caps of more sides than a face's edges are searched one by one are
  // found through the index of edges by their ends alone.
  const FacetedCylinder cylinders[] = {{"few sides", 16}, {"caps too large to scan", 600}};
  for (const FacetedCylinder& cyl : cylinders) {
    SCOPED_TRACE(cyl.name);
    // The box pokes out of the cylinder's side between its caps.
    const Body c = Body::cylinder(Line3d({0, 0, 0}, Vector3d(0, 0, 1)), 1.0, cyl.sides);
    const Body u = c + box(0, -0.25, 0.25, 2, 0.25, 0.75);
    ASSERT_TRUE(u.isValid(1));
    int onCircle = 0;
    forFaces(u, [&](const Face& f) {
      const Edge* e = f.edgeLoop();
      do {
        Circle3d circle;
        onCircle += e->circle(circle);
        e = e->next();
      } while (e != f.edgeLoop());
    });
    // Both caps' rims, each edge with both halves.
    EXPECT_EQ(onCircle, 4 * cyl.sides);
    EXPECT_EQ(u.curveCount(), 2);
  }
}

/// The octahedron of the corners (+x, -x, +y, -y, +z, -z of its centre).
Body octahedronOf(const std::vector<Point3d>& corners)
{
  const int faces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                           {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
  Body body;
  for (const auto& f : faces) {
    const Point3d loop[3] = {corners[f[0]], corners[f[1]], corners[f[2]]};
    new Face(&body, loop, 3, 0, false);
  }
  body.stitchFaces(true, false, false);
  return body;
}

struct WholeFaceCase {
  const char* name;
  Point3d centre;
  int type;
  bool turned;    // the octahedron's faces turn round in the result
  int wholeFaces; // of the octahedron's, left whole
};

// A face left whole keeps each edge's data, taken from the edge between the
// same two corners, whichever way round the face comes out.
TEST(Boolean, FacesLeftWholeKeepTheirEdgesData)
{
  const WholeFaceCase cases[] = {
      {"union, half outside", {4.5, 2, 2}, Body::kUnion, false, 4},
      {"difference, inside", {2, 2, 2}, Body::kSubtraction, true, 8},
  };
  for (const WholeFaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Point3d& o = c.centre;
    const std::vector<Point3d> corners{o + Vector3d(1, 0, 0), o - Vector3d(1, 0, 0),
                                       o + Vector3d(0, 1, 0), o - Vector3d(0, 1, 0),
                                       o + Vector3d(0, 0, 1), o - Vector3d(0, 0, 1)};
    auto number = [&](const Point3d& p) {
      const auto at = std::find(corners.begin(), corners.end(), p);
      return at == corners.end() ? 0 : static_cast<int>(at - corners.begin()) + 1;
    };
    // Each edge coloured by the numbers of the corners it runs between.
    Body b = octahedronOf(corners);
    forFaces(b, [&](const Face& f) {
      Edge* e = f.edgeLoop();
      do {
        e->setColor(10 * number(e->point()) + number(e->next()->point()));
        e = e->next();
      } while (e != f.edgeLoop());
    });
    Body a = box(0, 0, 0, 4, 4, 4);
    tagFaces(a, 100);
    a.boolOper(b, c.type);
    ASSERT_TRUE(a.isValid(1));
    int whole = 0;
    forFaces(a, [&](const Face& f) {
      const Edge* e = f.edgeLoop();
      if (f.attrib() >= 100 || f.edgeCount() != 3 || number(e->point()) == 0 ||
          number(e->next()->point()) == 0 || number(e->prev()->point()) == 0)
        return;
      ++whole;
      do {
        const int from = number(e->point()), to = number(e->next()->point());
        EXPECT_EQ(e->color(), c.turned ? 10 * to + from : 10 * from + to);
        e = e->next();
      } while (e != f.edgeLoop());
    });
    EXPECT_EQ(whole, c.wholeFaces);
  }
}

struct HalfCut {
  const char* name;
  Point3d wedge[3]; // a triangle beyond one diagonal of the box's square
};

// A box cut along a diagonal of its top face: the half left may be one of the
// two triangles the face was cut into for the mesh, whole. Its sides along
// the box's edges keep those edges' data, the side along the cut none.
TEST(Boolean, HalfOfAFaceKeepsTheDataOfItsEdgesOnly)
{
  const HalfCut cuts[] = {
      {"below the diagonal through (0,0)", {{0, 0, -1}, {2, 2, -1}, {3, -1, -1}}},
      {"above the diagonal through (0,0)", {{0, 0, -1}, {2, 2, -1}, {-1, 3, -1}}},
      {"above the diagonal through (2,0)", {{2, 0, -1}, {0, 2, -1}, {3, 3, -1}}},
      {"below the diagonal through (2,0)", {{2, 0, -1}, {0, 2, -1}, {-1, -1, -1}}},
  };
  for (const HalfCut& c : cuts) {
    SCOPED_TRACE(c.name);
    Body a = box(0, 0, 0, 2, 2, 2);
    a.setColor(5);
    a -= Body::extrusion(c.wedge, nullptr, 3, Vector3d::kZDir, Vector3d(0, 0, 4));
    ASSERT_TRUE(a.isValid(1));
    EXPECT_NEAR(a.volume(), 4.0, 1e-9);
    int top = 0;
    forFaces(a, [&](const Face& f) {
      if (!f.plane().normal.isEqual(Vector3d::kZDir))
        return;
      ++top;
      const Edge* e = f.edgeLoop();
      do {
        const Point3d &p = e->point(), &q = e->next()->point();
        const bool alongBox =
            (p.x == q.x && (p.x == 0 || p.x == 2)) || (p.y == q.y && (p.y == 0 || p.y == 2));
        EXPECT_EQ(e->color(), alongBox ? 5 : gDefaultColor) << p.x << "," << p.y;
        e = e->next();
      } while (e != f.edgeLoop());
    });
    EXPECT_EQ(top, 1);
  }
}

struct BooleanRun {
  const char* name;
  std::function<Body()> run;
};

/// Booleans whose results have many vertices with equal x.
std::vector<BooleanRun> booleanRuns()
{
  return {
      {"box minus cylinder",
       [] {
         return box(-2, -2, 0, 2, 2, 1) -
                Body::cylinder(Line3d({0, 0, -1}, Vector3d(0, 0, 3)), 1.0, 16);
       }},
      {"overlapping boxes", [] { return box(0, 0, 0, 2, 2, 2) + box(1, 1, 1, 3, 3, 3); }},
      {"boxes on a common face", [] { return box(0, 0, 0, 2, 2, 2) + box(1, 0, 0, 3, 2, 2); }},
      {"sphere and box",
       [] {
         return Body::sphere({0, 0, 0}, 1, 16) * box(0.2, 0.1, -0.3, 1.5, 1.4, 1.3);
       }},
  };
}

std::vector<std::uint8_t> savedBytes(const Body& body)
{
  FormixTest::MemoryChannel out;
  body.save(out);
  return out.bytes();
}

TEST(BooleanOrder, VerticesAreStoredInOrderOfTheirPoints)
{
  for (const BooleanRun& r : booleanRuns()) {
    SCOPED_TRACE(r.name);
    const Body result = r.run();
    const Vertex* v = result.vertexList();
    for (int i = 1; i < result.vertexCount(); ++i, v = v->next()) {
      const Point3d &p = v->point(), &q = v->next()->point();
      EXPECT_LT(std::tie(p.x, p.y, p.z), std::tie(q.x, q.y, q.z)) << "vertex " << i;
    }
  }
}

TEST(BooleanOrder, SavedBytesDoNotDependOnWhatRanBefore)
{
  // The mesh library orders its work by the addresses of its own lists, so
  // blocks freed in between and other booleans shift where those land.
  const std::vector<BooleanRun> runs = booleanRuns();
  std::mt19937 random(5);
  std::vector<std::unique_ptr<char[]>> kept;
  for (const BooleanRun& r : runs) {
    SCOPED_TRACE(r.name);
    const std::vector<std::uint8_t> first = savedBytes(r.run());
    for (int round = 0; round < 30; ++round) {
      // Blocks of many sizes, held through the round's booleans and freed
      // after, with small ones kept between them.
      std::vector<std::unique_ptr<char[]>> blocks;
      for (int k = 0; k < 40; ++k) {
        blocks.push_back(std::make_unique<char[]>(16 * (1 + random() % 300)));
        kept.push_back(std::make_unique<char[]>(24));
      }
      runs[random() % runs.size()].run();
      ASSERT_EQ(savedBytes(r.run()), first) << "round " << round;
    }
  }
}

TEST(PlaneCut, KeepsTheSideAwayFromTheNormal)
{
  Body a = box(0, 0, 0, 2, 2, 2);
  a -= Plane(Vector3d::kZDir, Point3d(0, 0, 0.5));
  EXPECT_TRUE(a.isValid(1));
  EXPECT_NEAR(a.volume(), 2.0, 1e-9);
  EXPECT_NEAR(a.interval().upper.z, 0.5, 1e-12);

  Body b = box(0, 0, 0, 2, 2, 2);
  b.section(-Plane(Vector3d::kZDir, Point3d(0, 0, 0.5)));
  EXPECT_NEAR(b.volume(), 6.0, 1e-9);
  EXPECT_NEAR(b.interval().lower.z, 0.5, 1e-12);
  // The cut leaves a face in the plane.
  int inPlane = 0;
  forFaces(b, [&](const Face& f) {
    inPlane += f.plane().isEqual(-Plane(Vector3d::kZDir, Point3d(0, 0, 0.5)));
  });
  EXPECT_EQ(inPlane, 1);
}

TEST(PlaneCut, PlanesMissingTheBody)
{
  Body below = box(0, 0, 0, 1, 1, 1);
  below.section(Plane(Vector3d::kZDir, Point3d(0, 0, 5)));
  EXPECT_NEAR(below.volume(), 1.0, 1e-12);
  Body above = box(0, 0, 0, 1, 1, 1);
  above.section(Plane(Vector3d::kZDir, Point3d(0, 0, -5)));
  EXPECT_TRUE(above.isNull());
  Body oblique = box(0, 0, 0, 1, 1, 1);
  oblique -= Plane(Vector3d(1, 1, 1).unit(), Point3d(0.5, 0.5, 0.5));
  EXPECT_NEAR(oblique.volume(), 0.5, 1e-9);
}

/// Booleans of a finely faceted cylinder with a box through its middle. The
/// cylinder's rim points stand out of their neighbours' line by far less than
/// the tolerance, so every rim comes out of the mesh as ears of slivers lining
/// wider triangles of the same face: they stay, and every rim keeps all its
/// points whichever operand comes first.
struct FacetedRimCase {
  const char* name;
  bool cylinderFirst;
  int type;
  int vertices;
  double volume;
};

TEST(FormixSlivers, FinelyFacetedRimsKeepEveryPointInEitherOrder)
{
  constexpr int n = 600;
  constexpr double r = 0.005;
  // The cylinder runs in x from 0 to 4, the box holds its middle from 1 to 2.
  const double section = n / 2.0 * r * r * std::sin(2.0 * 3.141592653589793 / n);
  const double boxVolume = 1.0 * 0.04 * 0.04;
  const std::vector<FacetedRimCase> cases = {
      // Two caps and the two rims where the cylinder passes the box's ends.
      {"cylinder + box", true, Body::kUnion, 8 + 4 * n, boxVolume + 3 * section},
      {"box + cylinder", false, Body::kUnion, 8 + 4 * n, boxVolume + 3 * section},
      {"cylinder * box", true, Body::kIntersection, 2 * n, section},
      {"box * cylinder", false, Body::kIntersection, 2 * n, section},
      // Two stubs, each with its cap and an end cut from the box.
      {"cylinder - box", true, Body::kSubtraction, 4 * n, 3 * section},
      // The box with a faceted hole through it.
      {"box - cylinder", false, Body::kSubtraction, 8 + 2 * n, boxVolume - section},
  };
  const Body cylinder = Body::cylinder(Line3d({0, 0, 0}, Vector3d(4, 0, 0)), r, n);
  const Body block = box(1, -0.02, -0.02, 2, 0.02, 0.02);
  for (const FacetedRimCase& c : cases) {
    SCOPED_TRACE(c.name);
    Body result = c.cylinderFirst ? cylinder : block;
    result.boolOper(c.cylinderFirst ? block : cylinder, c.type);
    ASSERT_TRUE(result.isValid(1));
    EXPECT_EQ(result.vertexCount(), c.vertices);
    EXPECT_NEAR(result.volume(), c.volume, 1e-12);
  }
}

/// Unions of two boxes of one height side by side, the second shifted by less
/// than the tolerance: the result is the box [0,3]x[0,2]x[0,2] with each side
/// but the ends split where the operands' faces meet. The slivers of the
/// shifted strips lead into faces of the other operand and go, leaving no
/// face and no point of them.
TEST(FormixSlivers, StripsThinnerThanTheToleranceGo)
{
  constexpr double d = 5e-7;
  const std::vector<std::tuple<const char*, Body, Body>> cases = {
      {"shifted in y", box(0, 0, 0, 2, 2, 2), box(1, d, 0, 3, 2 + d, 2)},
      {"shifted in y and z", box(0, 0, 0, 2, 2, 2), box(1, d, d, 3, 2 + d, 2 + d)},
      {"shifted in y, first", box(1, d, 0, 3, 2 + d, 2), box(0, 0, 0, 2, 2, 2)},
      {"shifted in y and z, first", box(1, d, d, 3, 2 + d, 2 + d), box(0, 0, 0, 2, 2, 2)},
  };
  for (const auto& [name, a, b] : cases) {
    SCOPED_TRACE(name);
    const Body u = a + b;
    ASSERT_TRUE(u.isValid(1));
    // The four corners at each end, and three at top and three at bottom
    // where the operands' faces meet.
    EXPECT_EQ(u.vertexCount(), 14);
    // The ends, and two pieces of each other side.
    EXPECT_EQ(u.faceCount(), 10);
    EXPECT_NEAR(u.volume(), 12.0, 1e-5);
  }
}

} // namespace

namespace {

/// n unit boxes along x, each over half of the one before and touching the one before that.
std::vector<Body> overlappingRow(int n)
{
  std::vector<Body> row;
  for (int i = 0; i < n; ++i)
    row.push_back(box(0.5 * i, 0, 0, 0.5 * i + 1, 1, 1));
  return row;
}

std::vector<const Body*> pointers(const std::vector<Body>& bodies)
{
  std::vector<const Body*> out;
  for (const Body& body : bodies)
    out.push_back(&body);
  return out;
}

} // namespace

TEST(UnionOf, ARowOfOverlappingBoxesGivesWhatUnitingThemOneByOneGives)
{
  const std::vector<Body> row = overlappingRow(13);
  Body chained = row.front();
  for (std::size_t i = 1; i < row.size(); ++i)
    chained += row[i];
  const Body united = Body::unionOf(pointers(row));
  EXPECT_NEAR(united.volume(), 7.0, 1e-9);
  EXPECT_NEAR(united.volume(), chained.volume(), 1e-9);
  EXPECT_TRUE(united.isValid(1));
  Entity* hit = nullptr;
  for (double x : {0.25, 3.6, 6.9})
    EXPECT_EQ(united.contains({x, 0.5, 0.5}, hit), Body::kInside) << x;
  EXPECT_EQ(united.contains({7.1, 0.5, 0.5}, hit), Body::kOutside);
}

TEST(UnionOf, BodiesApartStayShellsOfTheirOwn)
{
  struct Case {
    const char* name;
    double gap;
    bool apart;
  };
  const Case cases[] = {
      {"apart", 0.5, true},
      {"apart by twice the tolerance", 2 * gEpsAbs, true},
      {"touching", 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Body> boxes;
    for (int i = 0; i < 3; ++i)
      boxes.push_back(box(i * (1 + c.gap), 0, 0, i * (1 + c.gap) + 1, 1, 1));
    const Body united = Body::unionOf(pointers(boxes));
    const Body chained = boxes[0] + boxes[1] + boxes[2];
    EXPECT_EQ(united.faceCount(), c.apart ? 18 : chained.faceCount());
    EXPECT_NEAR(united.volume(), 3.0, 1e-9);
    EXPECT_TRUE(united.isValid(1));
  }
}

TEST(UnionOf, TheEarlierOperandsFaceStaysOnACoplanarOverlap)
{
  Body a = box(0, 0, 0, 2, 2, 2);
  Body b = box(1, 0, 0, 3, 2, 2);
  tagFaces(a, 100);
  tagFaces(b, 200);
  const Body* operands[] = {&a, &b};
  const Body united = Body::unionOf(operands);
  Entity* hit = nullptr;
  // The middle of the overlap of the two top faces.
  ASSERT_EQ(united.contains({1.5, 1, 2}, hit), Body::kOnFace);
  EXPECT_EQ(static_cast<const Face*>(hit)->attrib(), attribOn(a, Vector3d::kZDir));
}

TEST(UnionOf, TheResultTakesTheFirstOperandsTagAndFlags)
{
  std::vector<Body> row = overlappingRow(3);
  row[0].setTag(7);
  row[0].setFlags(3);
  row[1].setTag(8);
  const Body united = Body::unionOf(pointers(row));
  EXPECT_EQ(united.tag(), 7);
  EXPECT_EQ(united.flags(), 3u);
}

TEST(UnionOf, NullAndNegatedOperands)
{
  struct Case {
    const char* name;
    std::vector<Body> operands;
    bool negated;
    double volume;
  };
  Body notB = box(1, 1, 1, 3, 3, 3);
  notB.negate();
  Case cases[] = {
      {"none", {}, false, 0.0},
      {"null ones", {Body(), box(0, 0, 0, 2, 2, 2), Body()}, false, 8.0},
      {"a complement", {box(0, 0, 0, 2, 2, 2), notB}, true, 7.0},
      {"a complement twice", {notB, box(5, 5, 5, 6, 6, 6), notB}, true, 8.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Body united = Body::unionOf(pointers(c.operands));
    EXPECT_EQ(united.isNegated(), c.negated);
    EXPECT_NEAR(united.volume(), c.volume, 1e-9);
  }
}

TEST(UnionOf, ARefusedUnionThrowsAndLeavesTheOperands)
{
  std::vector<Body> operands = overlappingRow(4);
  operands.push_back(joined({box(0, 0, 0, 1, 1, 1), box(1, 1, 1, 2, 2, 2)}));
  try {
    (void)Body::unionOf(pointers(operands));
    FAIL() << "no error";
  } catch (ErrorCode code) {
    EXPECT_EQ(code, eBadBodyGeometry);
  }
  for (std::size_t i = 0; i + 1 < operands.size(); ++i) {
    EXPECT_EQ(operands[i].faceCount(), 6);
    EXPECT_NEAR(operands[i].volume(), 1.0, 1e-12);
  }
}

namespace {

struct GlueCase {
  const char* name;
  std::vector<Body> parts;
  /// Faces of the glued body once its coplanar neighbours are merged.
  int faces;
  double volume;
};

/// Glued bodies run on through the faces in which they meet whole, and stay
/// apart where they meet in part of a face, along an edge or not at all.
TEST(FormixGlue, BodiesMeetingFaceToFaceBecomeOneSolid)
{
  Body holed = box(2, 0, 0, 4, 2, 2) - box(2.5, -1, 0.5, 3.5, 3, 1.5);
  // A prism on the square face x = 2 about its middle: one centre, other corners.
  std::array<Point3d, 8> corners;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const double a = double(k) * std::numbers::pi / 4.0;
    corners[k] = Point3d(2, 1 + 0.5 * std::cos(a), 1 + 0.5 * std::sin(a));
  }
  const Body octagon =
      Body::extrusion(corners.data(), nullptr, 8, Vector3d(1, 0, 0), Vector3d(1, 0, 0));
  const std::vector<GlueCase> cases = {
      {"two boxes end to end", {box(0, 0, 0, 2, 2, 2), box(2, 0, 0, 4, 2, 2)}, 6, 16.0},
      {"three boxes in a row",
       {box(0, 0, 0, 1, 1, 1), box(1, 0, 0, 2, 1, 1), box(2, 0, 0, 3, 1, 1)},
       6,
       3.0},
      {"a box and a holed box", {box(0, 0, 0, 2, 2, 2), holed}, 10, 14.0},
      {"meeting in part of a face", {box(0, 0, 0, 2, 2, 2), box(2, 1, 0, 4, 3, 2)}, 12, 16.0},
      {"an octagon on the middle of a square",
       {box(0, 0, 0, 2, 2, 2), octagon},
       16,
       8.0 + 2.0 * std::sqrt(2.0) * 0.25},
      {"meeting along an edge", {box(0, 0, 0, 1, 1, 1), box(1, 1, 0, 2, 2, 1)}, 12, 2.0},
      {"apart", {box(0, 0, 0, 1, 1, 1), box(3, 0, 0, 4, 1, 1)}, 12, 2.0},
      // Faces on the same corners turned the same way are not where two meet.
      {"one box on the same box", {box(0, 0, 0, 1, 1, 1), box(0, 0, 0, 1, 1, 1)}, 12, 2.0},
      {"one body", {box(0, 0, 0, 1, 1, 1)}, 6, 1.0},
  };
  for (const GlueCase& c : cases) {
    SCOPED_TRACE(c.name);
    Body glued = Body::glue(c.parts);
    ASSERT_TRUE(glued.isValid(1));
    glued.mergeCoplanarEntities();
    EXPECT_EQ(glued.faceCount(), c.faces);
    EXPECT_NEAR(glued.volume(), c.volume, 1e-9);
  }
}

TEST(FormixGlue, FacesKeepTheirAttributesAndNoPartsGiveNoBody)
{
  Body a = box(0, 0, 0, 1, 1, 1), b = box(1, 0, 0, 2, 1, 1);
  tagFaces(a, 100);
  tagFaces(b, 200);
  const Body glued = Body::glue({a, b});
  std::set<std::uintptr_t> attribs;
  forFaces(glued, [&](const Face& f) { attribs.insert(f.attrib()); });
  // Ten faces are left, five of each box's, each with its own attribute.
  EXPECT_EQ(glued.faceCount(), 10);
  EXPECT_EQ(attribs.size(), 10u);
  EXPECT_TRUE(Body::glue({}).isNull());
  EXPECT_TRUE(Body::glue({Body(), Body()}).isNull());
}

} // namespace
