// KyDbGripDataTest.cpp - grip records, dimension records and the grips of
// the host's entities.
#include "KyDbGripData.h"

#include <gtest/gtest.h>
#include <numbers>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbText.h"

namespace {

void expectPoints(const std::vector<KyGePoint3d>& actual, const std::vector<KyGePoint3d>& expected)
{
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_TRUE(actual[i].isEqualTo(expected[i]))
        << i << ": " << actual[i].x << "," << actual[i].y << "," << actual[i].z;
}

TEST(KyDbGripDataTest, RecordKeepsACopyOfTheAlternateBasePoint)
{
  KyGePoint3d base(1, 2, 3);
  int appData = 0;
  KyDbGripData grip({4, 5, 6}, &appData, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, KyDbGrip::kDisableRubberBandLine, &base);
  base = {0, 0, 0};
  ASSERT_NE(grip.alternateBasePoint(), nullptr);
  EXPECT_TRUE(grip.alternateBasePoint()->isEqualTo({1, 2, 3}));
  EXPECT_EQ(grip.appData(), &appData);
  EXPECT_EQ(grip.flags(), 2u);
  grip.setAlternateBasePoint(nullptr);
  EXPECT_EQ(grip.alternateBasePoint(), nullptr);
}

TEST(KyDbGripDataTest, TypedDimensionValuesReachOnlyEditableDimensions)
{
  static double received = 0.0;
  auto setter = [](KyDbDimData*, KyDbEntity*, double value, const KyGeVector3d& offset) {
    received = value;
    return offset * 2.0;
  };
  KyDbDimData dim(nullptr, {}, KyDbDimData::kDimHideIfValueIsZero, nullptr, setter);
  EXPECT_TRUE(dim.setValue(nullptr, 5.0, {1, 0, 0}).isZeroLength());
  EXPECT_EQ(received, 0.0);
  dim.setBitFlags(KyDbDimData::kDimEditable | KyDbDimData::kDimFocal);
  EXPECT_TRUE(dim.setValue(nullptr, 5.0, {1, 0, 0}).isEqualTo({2, 0, 0}));
  EXPECT_EQ(received, 5.0);
  EXPECT_TRUE(dim.isFocal());
  EXPECT_FALSE(dim.hideIfValueIsZero());
}

TEST(KyDbGripDataTest, LineGripsMoveAnEndOrTheWholeLine)
{
  struct Case {
    std::vector<int> indices;
    KyGePoint3d start, end;
  };
  const Case cases[] = {{{0}, {1, 1, 0}, {10, 0, 0}},
                        {{2}, {0, 0, 0}, {11, 1, 0}},
                        {{1}, {1, 1, 0}, {11, 1, 0}},
                        {{0, 2}, {1, 1, 0}, {11, 1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.indices.size());
    KyDbLine line({0, 0, 0}, {10, 0, 0});
    std::vector<KyGePoint3d> points;
    ASSERT_EQ(kydbGetGripPoints(line, points), Kymo::eOk);
    expectPoints(points, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    ASSERT_EQ(kydbMoveGripPointsAt(line, c.indices, {1, 1, 0}), Kymo::eOk);
    EXPECT_TRUE(line.startPoint().isEqualTo(c.start));
    EXPECT_TRUE(line.endPoint().isEqualTo(c.end));
  }
}

TEST(KyDbGripDataTest, BadIndicesMoveNothing)
{
  KyDbLine line({0, 0, 0}, {10, 0, 0});
  EXPECT_EQ(kydbMoveGripPointsAt(line, {0, 3}, {1, 0, 0}), Kymo::eInvalidIndex);
  EXPECT_EQ(kydbMoveGripPointsAt(line, {-1}, {1, 0, 0}), Kymo::eInvalidIndex);
  EXPECT_TRUE(line.startPoint().isEqualTo({0, 0, 0}));
  KyDbText text;
  std::vector<KyGePoint3d> points;
  EXPECT_EQ(kydbGetStretchPoints(text, points), Kymo::eOk);
  EXPECT_EQ(points.size(), 1u);
}

TEST(KyDbGripDataTest, CircleQuadrantsSetTheRadiusAndArcsFollowTheirEnds)
{
  KyDbCircle circle({0, 0, 0}, {0, 0, 1}, 2.0);
  KyDbGripDataArray grips;
  ASSERT_EQ(kydbGetGripPoints(circle, grips, 0.1, 5, {0, 0, 1}, 0), Kymo::eOk);
  ASSERT_EQ(grips.size(), 5u);
  EXPECT_TRUE(grips[1]->gripPoint().isEqualTo({2, 0, 0}));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grips[4]->appData()), 4u);
  ASSERT_EQ(kydbMoveGripPointsAt(circle, {2}, {0, 1, 0}), Kymo::eOk);
  EXPECT_DOUBLE_EQ(circle.radius(), 3.0);

  KyDbArc arc({0, 0, 0}, {0, 0, 1}, 1.0, 0.0, std::numbers::pi);
  std::vector<KyGePoint3d> points;
  kydbGetGripPoints(arc, points);
  expectPoints(points, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}});
  // Dragging the middle up by 1 makes the arc through (1,0), (0,2), (-1,0).
  ASSERT_EQ(kydbMoveGripPointsAt(arc, {1}, {0, 1, 0}), Kymo::eOk);
  kydbGetGripPoints(arc, points);
  EXPECT_NEAR(arc.radius(), 1.25, 1e-9);
  EXPECT_TRUE(points[0].isEqualTo({1, 0, 0}));
  EXPECT_TRUE(points[1].isEqualTo({0, 2, 0}));
  EXPECT_TRUE(points[2].isEqualTo({-1, 0, 0}));
  // Dragging an end onto the line of the others leaves no arc: refused.
  EXPECT_EQ(kydbMoveGripPointsAt(arc, {1}, {0, -2, 0}), Kymo::eInvalidInput);
}

} // namespace
