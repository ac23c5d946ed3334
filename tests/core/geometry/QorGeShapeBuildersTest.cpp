// QorGeShapeBuildersTest.cpp - standard cross-sections, their refusals and
// rings from lightweight polylines.
#include <gtest/gtest.h>

#include <cmath>

#include "KyDbPolyline.h"
#include "KyGeCircArc2d.h"
#include "KyGeMatrix3d.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGeTolerance.h"

namespace {

using P2 = KyGePoint2d;

class QorGeShapeBuildersTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

std::vector<P2> cornersOf(const QorGeRing& ring)
{
  std::vector<P2> corners;
  for (int i = 0; i < ring.numSegments(); ++i)
    corners.push_back(ring.segmentAt(i)->startPoint());
  return corners;
}

void expectCorners(const QorGeRing& ring, const std::vector<P2>& want)
{
  const auto got = cornersOf(ring);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(want[i], KyGeTol(1e-9, 1e-9)))
        << i << ": " << got[i].x << "," << got[i].y;
}

TEST_F(QorGeShapeBuildersTest, ShapesGiveTheirCornersAndAreas)
{
  QorGeProfile profile;
  ASSERT_EQ(qorAddRectangleRing(4, 2, 0, {10, 10}, profile), Kymo::eOk);
  expectCorners(*profile.ringAt(0), {{8, 9}, {12, 9}, {12, 11}, {8, 11}});
  EXPECT_DOUBLE_EQ(profile.ringAt(0)->area(), 8.0);

  ASSERT_EQ(qorAddCircleRing(1, {0, 0}, profile), Kymo::eOk);
  EXPECT_EQ(profile.ringAt(1)->numSegments(), 2);
  EXPECT_NEAR(profile.ringAt(1)->area(), qorPi, 1e-12);

  ASSERT_EQ(qorAddPolygonRing(4, 2, 0, {0, 0}, profile), Kymo::eOk);
  expectCorners(*profile.ringAt(2), {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  ASSERT_EQ(qorAddPolygonRing(6, 1, 0, {0, 0}, profile), Kymo::eOk);
  const double apothem = 1 / (2 * std::tan(qorPi / 6));
  EXPECT_TRUE(profile.ringAt(3)->segmentAt(0)->startPoint().isEqualTo(P2(-0.5, -apothem)));
  EXPECT_TRUE(profile.ringAt(3)->segmentAt(0)->endPoint().isEqualTo(P2(0.5, -apothem)));
  EXPECT_NEAR(profile.ringAt(3)->area(), 3 * std::sqrt(3.0) / 2, 1e-9);

  ASSERT_EQ(qorAddSlotRing(4, 2, 0, {0, 0}, profile), Kymo::eOk);
  EXPECT_EQ(profile.ringAt(4)->numSegments(), 4);
  EXPECT_NEAR(profile.ringAt(4)->area(), 4 + qorPi, 1e-12);

  ASSERT_EQ(qorAddChannelRing(3, 2, 1, 0, {0, 0}, profile), Kymo::eOk);
  expectCorners(*profile.ringAt(5),
                {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

  ASSERT_EQ(qorAddIsoscelesTriangleRing(2, 3, qorHalfPi, {0, 0}, profile), Kymo::eOk);
  expectCorners(*profile.ringAt(6), {{0, 0}, {0, 2}, {-3, 1}}); // rotated a quarter turn
  EXPECT_DOUBLE_EQ(profile.ringAt(6)->area(), 3.0);
  ASSERT_EQ(qorAddRightTriangleRing(2, 3, 0, {0, 0}, profile), Kymo::eOk);
  for (int i = 0; i < profile.numRings(); ++i)
    EXPECT_FALSE(profile.ringAt(i)->isClockwise()) << i;
}

TEST_F(QorGeShapeBuildersTest, InconsistentSizesAddNothing)
{
  QorGeProfile profile;
  EXPECT_EQ(qorAddCircleRing(0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddPolygonRing(2, 1, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddSlotRing(2, 2, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddSlotRing(1, 2, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddChannelRing(2, 2, 1, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddChannelRing(3, 1, 1, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddRectangleRing(1e-12, 1, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(profile.numRings(), 0);
}

TEST_F(QorGeShapeBuildersTest, RingsFromPolylines)
{
  KyDbPolyline rectangle; // clockwise
  const P2 corners[] = {{0, 0}, {0, 2}, {3, 2}, {3, 0}};
  for (unsigned i = 0; i < 4; ++i)
    rectangle.addVertexAt(i, corners[i]);
  EXPECT_EQ(qorCreateRingFromPolyline(rectangle, KyGeMatrix3d(), 0), nullptr); // still open
  rectangle.setClosed(true);
  const auto ring =
      qorCreateRingFromPolyline(rectangle, KyGeMatrix3d::translation(KyGeVector3d(1, 1, 0)), 0);
  ASSERT_NE(ring, nullptr);
  EXPECT_FALSE(ring->isClockwise());
  EXPECT_DOUBLE_EQ(ring->area(), 6.0);
  EXPECT_EQ(ring->classifyPoint(P2(3.5, 2.5)), QorGeRing::kInside);

  QorGeProfile profile;
  qorAddCircleRing(1, {0, 0}, profile);
  ASSERT_EQ(qorSetProfileFromPolyline(profile, rectangle), Kymo::eOk);
  ASSERT_EQ(profile.numRings(), 1);
  EXPECT_DOUBLE_EQ(profile.area(), -6.0); // as drawn, clockwise

  EXPECT_FALSE(qorIsArcMajor(KyGeCircArc2d(P2(0, 0), 1, 0, qorPi)));
  EXPECT_TRUE(qorIsArcMajor(KyGeCircArc2d(P2(0, 0), 1, 0, qorPi + 0.01)));
}

} // namespace
