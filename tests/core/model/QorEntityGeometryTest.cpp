// QorEntityGeometryTest.cpp - lightweight polyline widths and segments.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyDbPolyline.h"
#include "QorEntityGeometry.h"

namespace {

// Adds the points in order, each at the current end, and sets the closed flag last. Failures are
// only reported, so a caller still gets a polyline.
std::unique_ptr<KyDbPolyline> makePolyline(const std::vector<KyGePoint2d>& points, bool closed)
{
  auto result = std::make_unique<KyDbPolyline>();
  for (unsigned i = 0; i < points.size(); ++i)
    EXPECT_EQ(result->addVertexAt(i, points[i]), Kymo::eOk);
  EXPECT_EQ(result->setClosed(closed), Kymo::eOk);
  return result;
}

const std::vector<KyGePoint2d> kTriangle = {{0, 0}, {1, 0}, {0, 1}};

// An open polyline has one segment fewer than vertices, a closed one as many as vertices. A single
// closed point therefore counts 1, and no points count 0 either way.
TEST(QorEntityGeometryTest, SegmentsCountTheClosingOne)
{
  struct Case {
    std::vector<KyGePoint2d> points;
    bool closed;
    unsigned segments;
  } cases[] = {{{}, false, 0},      {{}, true, 0},         {{{0, 0}}, false, 0},
               {{{0, 0}}, true, 1}, {kTriangle, false, 2}, {kTriangle, true, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(qorPolylineSegmentCount(*makePolyline(c.points, c.closed)), c.segments)
        << c.points.size() << (c.closed ? " closed" : " open");
}

TEST(QorEntityGeometryTest, WidthsAnywhereOrInARange)
{
  const auto owned = makePolyline(kTriangle, false);
  KyDbPolyline& line = *owned;
  EXPECT_FALSE(qorPolylineHasWidth(line));
  // Only the end width at vertex 2 is set, so one non-zero width is enough.
  ASSERT_EQ(line.setWidthsAt(2, 0, 0.5), Kymo::eOk);
  EXPECT_TRUE(qorPolylineHasWidth(line));
  // The end of the range is exclusive: 0 to 2 covers vertices 0 and 1, while 2 to 3 covers vertex
  // 2.
  EXPECT_FALSE(qorPolylineRangeHasWidth(line, 0, 2));
  EXPECT_TRUE(qorPolylineRangeHasWidth(line, 2, 3));
  // Indexes past the vertices are skipped, not read.
  EXPECT_FALSE(qorPolylineRangeHasWidth(line, 3, 10));
}

TEST(QorEntityGeometryTest, RepeatedPointsAreDegenerate)
{
  EXPECT_FALSE(qorPolylineHasDegenerateSegment(*makePolyline(kTriangle, true)));
  EXPECT_TRUE(qorPolylineHasDegenerateSegment(*makePolyline({{0, 0}, {1, 0}, {1, 0}}, false)));
  // Closing back onto an equal first point is a coincident segment too.
  EXPECT_TRUE(qorPolylineHasDegenerateSegment(*makePolyline({{0, 0}, {1, 0}, {0, 0}}, true)));
  // First and last point are equal, but in an open polyline no segment joins them.
  EXPECT_FALSE(qorPolylineHasDegenerateSegment(*makePolyline({{0, 0}, {1, 0}, {0, 0}}, false)));
}

} // namespace
