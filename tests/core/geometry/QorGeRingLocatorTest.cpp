// QorGeRingLocatorTest.cpp - the indexed locator answers as the ring does,
// on a grid of points over rings with arcs, holes' sense, and edges lying
// along the first ray.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "QorGeCurveTestSetUp.h"
#include "QorGeRing.h"
#include "QorGeRingLocator.h"

namespace {

using P2 = KyGePoint2d;

struct LocatorCase {
  const char* name;
  std::function<std::unique_ptr<QorGeRing>()> make;
};

std::unique_ptr<QorGeRing> ringOf(std::vector<P2> points, bool clockwise = false)
{
  if (clockwise)
    std::reverse(points.begin(), points.end());
  return qorGeTestPath<QorGeRing>([&] {
    points.push_back(points.front());
    return points;
  }());
}

const LocatorCase kLocatorCases[] = {
    {"square", [] { return ringOf(qorGeTestSquare(0, 0, 10)); }},
    {"clockwiseSquare", [] { return ringOf(qorGeTestSquare(0, 0, 10), true); }},
    {"concave",
     [] {
       return ringOf({{0, 0}, {10, 0}, {10, 3}, {3, 3}, {3, 10}, {0, 10}});
     }},
    // An edge on the first ray's line from the grid point (2, 5).
    {"edgeAlongTheRay",
     [] {
       return ringOf({{0, 0}, {10, 0}, {10, 20}, {3.1111, 14.1111}, {2.55555, 9.55555}, {0, 20}});
     }},
    {"slotWithArcs",
     [] {
       auto ring = std::make_unique<QorGeRing>();
       ring->addSegment(qorGeTestLine({0, 0}, {10, 0}));
       ring->addSegment(qorGeTestArc({10, 0}, {12, 2}, {10, 4}));
       ring->addSegment(qorGeTestLine({10, 4}, {0, 4}));
       ring->addSegment(qorGeTestArc({0, 4}, {-2, 2}, {0, 0}));
       return ring;
     }},
};

class QorGeRingLocatorCases : public ::testing::TestWithParam<LocatorCase> {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

TEST_P(QorGeRingLocatorCases, AnswersAsTheRing)
{
  const auto ring = GetParam().make();
  const QorGeRingLocator locator(*ring);
  // Quarter steps hit vertices, edges and the lines through them.
  for (double x = -4; x <= 13; x += 0.25)
    for (double y = -2; y <= 20; y += 0.25)
      ASSERT_EQ(locator.classifyPoint(P2(x, y)), ring->classifyPoint(P2(x, y)))
          << "at " << x << ", " << y;
  const auto inner = ringOf(qorGeTestSquare(1, 1, 1));
  const auto across = ringOf(qorGeTestSquare(8, 1, 6));
  for (const QorGeRing* other : {inner.get(), across.get(), ring.get()})
    EXPECT_EQ(locator.contains(*other), other->isInsideRing(*ring));
}
INSTANTIATE_TEST_SUITE_P(Rings, QorGeRingLocatorCases, ::testing::ValuesIn(kLocatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
