// FormixCorefineTest.cpp - the corefinement alone on operands converted once:
// the same result as the whole boolean's, on every run, and operands that
// bound no volume refused as the boolean refuses them.
#include "FormixCorefine.h"
#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTestSupport.h"

#include <gtest/gtest.h>

#include <string>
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
