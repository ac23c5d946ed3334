// Crossings of straight curves whose base points lie far from the crossing.
#include "KyGeLineSeg2d.h"
#include "KyGeRay2d.h"

#include <gtest/gtest.h>

namespace {

// A steep ray from high up a long, nearly parallel segment: the first
// estimate loses the crossing's digits to cancellation and would miss it.
TEST(KyGeLinearEnt, SteepRaysFindLongSegmentsFarFromTheirStart)
{
  const KyGeLineSeg2d edge(KyGePoint2d(0.8, -1), KyGePoint2d(0.8, 10001));
  for (double y : {100.0, 8252.0, 8253.0, 8254.0, 9990.0}) {
    SCOPED_TRACE(y);
    const KyGeRay2d ray(KyGePoint2d(0.55, y), KyGeVector2d(0.11111, 0.91111));
    KyGePoint2d hit;
    ASSERT_TRUE(edge.intersectWith(ray, hit));
    EXPECT_NEAR(hit.x, 0.8, 1e-12);
    EXPECT_NEAR(hit.y, y + 0.25 * 0.91111 / 0.11111, 1e-9);
  }
}

TEST(KyGeLinearEnt, RaysPointingAwayOrParallelMissTheSegment)
{
  const KyGeLineSeg2d edge(KyGePoint2d(0.8, -1), KyGePoint2d(0.8, 10001));
  KyGePoint2d hit;
  EXPECT_FALSE(
      edge.intersectWith(KyGeRay2d(KyGePoint2d(0.55, 8253), KyGeVector2d(-0.11111, 0.91111)), hit));
  EXPECT_FALSE(edge.intersectWith(KyGeRay2d(KyGePoint2d(0.55, 8253), KyGeVector2d(0, 1)), hit));
  EXPECT_FALSE(
      edge.intersectWith(KyGeRay2d(KyGePoint2d(0.55, 10000.5), KyGeVector2d(0.01, 1)), hit));
}

} // namespace
