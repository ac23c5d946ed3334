// FormixCorefineTest.cpp - the corefinement alone on operands converted once:
// the same result as the whole boolean's, on every run, and operands that
// bound no volume refused as the boolean refuses them.
#include "FormixCorefine.h"
#include "FormixBody.h"
#include "FormixBodyBuilder.h"
#include "FormixErrors.h"
#include "FormixTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace Formix;

struct CorefineOperandsCase {
  const char* name;
  MeshOperation op;
};

class CorefineOperandsRun : public testing::TestWithParam<CorefineOperandsCase> {};

namespace {

Body corefineBoxA()
{
  return Body::box({0, 0, 0}, {2, 2, 2});
}

Body corefineBoxB()
{
  return Body::box({1, 0.5, 0.25}, {2, 1, 1});
}

} // namespace

TEST_P(CorefineOperandsRun, GivesTheBooleansTrianglesOnEveryRun)
{
  const Body a = corefineBoxA(), b = corefineBoxB();
  std::vector<const Face*> sources;
  const TriangleMesh whole = corefine(a, b, GetParam().op, sources);
  ASSERT_FALSE(whole.triangles.empty());
  CorefineOperands operands(a, b);
  // A run changes its copies: each run needs fresh ones, and gives the same.
  for (int run = 0; run < 2; ++run) {
    operands.prepare();
    EXPECT_EQ(operands.run(GetParam().op), static_cast<long>(whole.triangles.size())) << run;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, CorefineOperandsRun,
    testing::Values(CorefineOperandsCase{"Union", MeshOperation::kUnion},
                    CorefineOperandsCase{"Intersection", MeshOperation::kIntersection},
                    CorefineOperandsCase{"Difference", MeshOperation::kDifference}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CorefineOperands, AnOpenOperandIsRefused)
{
  Body open;
  const Point3d corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  new Face(&open, corners, 3, 0, false);
  const Body box = corefineBoxA();
  EXPECT_EQ(FormixTest::throwsCode([&] { CorefineOperands operands(open, box); }),
            eBadBodyGeometry);
  EXPECT_EQ(FormixTest::throwsCode([&] { CorefineOperands operands(box, open); }),
            eBadBodyGeometry);
}

// Boxes sharing one edge: their union is two volumes joined along a line, no manifold.
TEST(CorefineOperands, AResultThatIsNoManifoldIsRefusedAsTheBooleanRefusesIt)
{
  const Body a = corefineBoxA(), b = Body::box({2, 2, 0}, {1, 1, 2});
  std::vector<const Face*> sources;
  EXPECT_EQ(FormixTest::throwsCode([&] { corefine(a, b, MeshOperation::kUnion, sources); }),
            eBadBodyGeometry);
  CorefineOperands operands(a, b);
  operands.prepare();
  EXPECT_EQ(operands.run(MeshOperation::kUnion), -1);
}

namespace {

/// The volume the triangles enclose, outward as corefinement leaves them.
double enclosedVolume(const TriangleMesh& mesh)
{
  double six = 0.0;
  for (const auto& t : mesh.triangles) {
    const Point3d &a = mesh.points[t[0]], &b = mesh.points[t[1]], &c = mesh.points[t[2]];
    six += a.asVector() % b.asVector().cross(c.asVector());
  }
  return six / 6.0;
}

} // namespace

// The faces rebuilt from the corefined triangles enclose what the triangles
// do: a triangle lost or doubled on the way shows as a volume apart.
TEST(CorefineVolumes, BooleansEncloseTheCorefinedVolumeToSixDigits)
{
  const Body sphere = Body::sphere({0, 0, 0}, 1.0, 32);
  // Tilted and off centre, so that it cuts facets anywhere and not along their edges.
  const Body cylinder =
      Body::cylinder(Line3d(Point3d(0.31, -0.24, -1.3), Vector3d(0.0, 0.8, 2.6)), 0.45, 24);
  const struct {
    const char* name;
    MeshOperation op;
    int type;
  } cases[] = {{"union", MeshOperation::kUnion, Body::kUnion},
               {"difference", MeshOperation::kDifference, Body::kSubtraction},
               {"intersection", MeshOperation::kIntersection, Body::kIntersection}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const Face*> sources;
    const double corefined = enclosedVolume(corefine(sphere, cylinder, c.op, sources));
    Body result = sphere;
    result.boolOper(cylinder, c.type);
    ASSERT_GT(corefined, 0.0);
    EXPECT_NEAR(result.volume(), corefined, 1e-6 * corefined);
  }
}

namespace {

/// A triangle with its source, its corners turned to start at the least:
/// the same triangle either way of making it compares equal.
using PlacedTriangle = std::tuple<int, std::array<std::tuple<double, double, double>, 3>>;

PlacedTriangle placed(int source, const std::array<Point3d, 3>& t)
{
  std::array<std::tuple<double, double, double>, 3> corners;
  for (int k = 0; k < 3; ++k)
    corners[k] = {t[k].x, t[k].y, t[k].z};
  std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
  return {source, corners};
}

std::vector<PlacedTriangle> placedTriangles(const TriangleMesh& mesh)
{
  std::vector<PlacedTriangle> out;
  for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
    const auto& t = mesh.triangles[i];
    out.push_back(
        placed(mesh.sources[i], {mesh.points[t[0]], mesh.points[t[1]], mesh.points[t[2]]}));
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// The near corefinement's cut triangles and the faces it keeps whole, each
/// triangulated as the whole corefinement triangulates it.
std::vector<PlacedTriangle> placedTriangles(const NearMesh& near,
                                            const std::vector<const Face*>& sources)
{
  std::vector<PlacedTriangle> out = placedTriangles(near.cut);
  std::vector<Edge*> edges;
  std::vector<std::array<int, 3>> pieces;
  for (std::size_t s = 0; s < near.whole.size(); ++s)
    if (near.whole[s])
      for (const auto& t : triangulateLoop(*sources[s], edges, pieces)) {
        const std::array<Point3d, 3> corners{edges[t[0]]->point(), edges[t[1]]->point(),
                                             edges[t[2]]->point()};
        out.push_back(placed(static_cast<int>(s),
                             near.whole[s] == 2
                                 ? std::array<Point3d, 3>{corners[0], corners[2], corners[1]}
                                 : corners));
      }
  std::sort(out.begin(), out.end());
  return out;
}

Body uprightCylinder()
{
  return Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0, 48);
}

/// A cylinder along x, its caps upright.
Body lyingCylinder()
{
  return Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(1, 0, 0)), 1.0, 48);
}

struct NearCase {
  const char* name;
  Body a, b;
  MeshOperation op;
  int type;
};

std::vector<NearCase> nearCases()
{
  const Body sphere = Body::sphere({0, 0, 0}, 1.0, 48);
  const Body poking = Body::box({0.8, -0.1, -0.1}, {0.5, 0.2, 0.2});
  const Body standing = Body::box({-0.2, -0.2, 1}, {0.4, 0.4, 0.5});
  const Body sunk = Body::box({-0.2, -0.2, 0.6}, {0.4, 0.4, 0.4});
  const Body through = Body::box({-0.1, -0.1, -0.5}, {0.2, 0.2, 2});
  using enum MeshOperation;
  return {
      {"a box poking out of a sphere, united", sphere, poking, kUnion, Body::kUnion},
      {"a box poking out of a sphere, intersected", sphere, poking, kIntersection,
       Body::kIntersection},
      {"a box poking out of a sphere, taken away", sphere, poking, kDifference, Body::kSubtraction},
      {"a box less the sphere it pokes out of", poking, sphere, kDifference, Body::kSubtraction},
      {"a bar through a cylinder, taken away", uprightCylinder(), through, kDifference,
       Body::kSubtraction},
      {"a bar through a cylinder, intersected", uprightCylinder(), through, kIntersection,
       Body::kIntersection},
      {"a box standing on a cylinder's cap, united", uprightCylinder(), standing, kUnion,
       Body::kUnion},
      {"a box standing on a cylinder's cap, taken away", uprightCylinder(), standing, kDifference,
       Body::kSubtraction},
      {"a box sunk flush into a cap, taken away", uprightCylinder(), sunk, kDifference,
       Body::kSubtraction},
      {"a box sunk flush into a cap, intersected", uprightCylinder(), sunk, kIntersection,
       Body::kIntersection},
      {"a box sunk flush into a cap, united", uprightCylinder(), sunk, kUnion, Body::kUnion},
      {"a cap sunk flush round a box, united the other way", sunk, uprightCylinder(), kUnion,
       Body::kUnion},
      {"a box sunk flush into an upright cap, taken away", lyingCylinder(),
       Body::box({0.6, -0.2, -0.2}, {0.4, 0.4, 0.4}), kDifference, Body::kSubtraction},
      {"a box standing on an upright cap, united", lyingCylinder(),
       Body::box({1, -0.2, -0.2}, {0.5, 0.4, 0.4}), kUnion, Body::kUnion},
  };
}

} // namespace

// Corefining only the faces near the other operand keeps the very triangles,
// from the very faces, that the whole corefinement gives, and the boolean's
// body, made of the faces kept whole and the cut pieces, encloses their volume.
TEST(CorefineNear, GivesTheWholeCorefinementsTriangles)
{
  for (const NearCase& c : nearCases()) {
    SCOPED_TRACE(c.name);
    std::vector<const Face*> wholeSources, nearSources;
    const TriangleMesh whole = corefine(c.a, c.b, c.op, wholeSources);
    const std::optional<NearMesh> near = corefineNear(c.a, c.b, c.op, nearSources);
    ASSERT_TRUE(near.has_value());
    EXPECT_EQ(nearSources, wholeSources);
    EXPECT_EQ(placedTriangles(*near, nearSources), placedTriangles(whole));
    Body result = c.a;
    result.boolOper(c.b, c.type);
    EXPECT_TRUE(result.isValid(0));
    EXPECT_NEAR(result.volume(), enclosedVolume(whole), 1e-9);
  }
}

TEST(CorefineNear, LeavesToTheWholeCorefinementWhatItCantShorten)
{
  const Body cylinder = uprightCylinder();
  Body complement = Body::box({0.8, -0.1, 0.4}, {0.5, 0.2, 0.2});
  complement.negate();
  Body open;
  // The cylinder's faces but its first side face: a shell with a hole far
  // from the cap, which the whole boolean refuses.
  bool holed = false;
  FormixTest::forFaces(cylinder, [&](const Face& face) {
    if (!holed && face.edgeCount() == 4) {
      holed = true;
      return;
    }
    std::vector<Point3d> corners;
    forLoop(face, [&](const Edge& e) { corners.push_back(e.point()); });
    new Face(&open, corners.data(), static_cast<int>(corners.size()), 0, false);
  });
  open.stitchFaces(true, false, false);
  const Body standing = Body::box({-0.2, -0.2, 1}, {0.4, 0.4, 0.5});
  const struct {
    const char* name;
    Body a, b;
  } cases[] = {
      {"most faces near the other operand", Body::sphere({0, 0, 0}, 1.0, 16),
       Body::sphere({0.2, 0.1, 0}, 1.0, 16)},
      {"no face near the other operand", cylinder, Body::box({-0.1, -0.1, 0.4}, {0.2, 0.2, 0.2})},
      {"a complement", cylinder, complement},
      {"a box meeting the other only along an edge, a far shell beside it",
       Body::box({0, 0, 0}, {1, 1, 1}) + Body::sphere({5, 5, 5}, 1.0, 24),
       Body::box({1, 1, 0}, {1, 1, 1})},
      {"an open first operand", open, standing},
      {"an open second operand", standing, open},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const Face*> sources;
    EXPECT_FALSE(corefineNear(c.a, c.b, MeshOperation::kUnion, sources).has_value());
    EXPECT_TRUE(sources.empty());
  }
  Body united = open;
  EXPECT_EQ(FormixTest::throwsCode([&] { united.boolOper(standing, Body::kUnion); }),
            eBadBodyGeometry);
}

// The point location that the near corefinement asks without a box tree
// answers as the body's own, indexed one.
TEST(CorefineNear, LocatesPointsAsTheIndexedTestDoes)
{
  const Body box = Body::box({0, 0, 0}, {2, 2, 2});
  const Body sphere = Body::sphere({0, 0, 0}, 1.0, 24);
  const struct {
    const char* name;
    const Body& body;
    Point3d point;
  } cases[] = {
      {"inside a box, its ray through a face's diagonal", box, {1, 1, 1}},
      {"inside a box, its ray clear of the diagonals", box, {0.5, 1.5, 0.3}},
      {"before a box, its ray through two faces", box, {-1, 0.5, 0.7}},
      {"past a box, its ray clear of it", box, {3, 0.5, 0.7}},
      {"outside a box", box, {3, 1, 1}},
      {"on a box's face", box, {1, 1, 2}},
      {"on a box's edge", box, {1, 0, 0}},
      {"inside a sphere", sphere, {0.1, 0.2, 0.3}},
      {"outside a sphere", sphere, {0.9, 0.9, 0}},
      {"far outside a sphere", sphere, {5, -4, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Entity *indexed = nullptr, *unindexed = nullptr;
    const Body::Location at = c.body.contains(c.point, indexed);
    EXPECT_EQ(locateWithoutIndex(c.body, c.point, unindexed), at);
    // On an edge, either side of it may be found first.
    if (at == Body::kOnEdge)
      EXPECT_TRUE(unindexed == indexed ||
                  unindexed == static_cast<const Edge*>(indexed)->partner());
    else
      EXPECT_EQ(unindexed, indexed);
  }
}
