// QorClipMaskTest.cpp - the edge index of a clipping mask answers as a plain
// count over every edge would, also where axis rays meet vertices or graze
// arcs, and lines drawn under it keep the runs inside its profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "KyDbPolyline.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorClipMask.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGeShapeBuilders.h"
#include "QorStreamTestDrawing.h"

namespace {

// A house: a square with a roof whose ridge is at (5, 12), so rays along
// y = 10 and x = 5 meet vertices; a round hole of radius 2 about (5, 5),
// which rays along y = 3 and y = 7 graze.
const std::vector<KyGePoint2d> kHouse = {{0, 0}, {10, 0}, {10, 10}, {5, 12}, {0, 10}};
const KyGePoint2d kHoleCentre(5, 5);
constexpr double kHoleRadius = 2.0;

std::unique_ptr<QorGeProfile> houseWithHole()
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(kHouse));
  auto hole = std::make_unique<QorGeRing>();
  for (const double start : {0.0, std::numbers::pi})
    hole->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(
        kHoleCentre, kHoleRadius, start, start + std::numbers::pi)));
  profile->addRing(std::move(hole));
  return profile;
}

std::unique_ptr<QorImpMaskProfile> maskOf(std::unique_ptr<QorGeProfile> profile)
{
  auto mask = std::make_unique<QorImpMaskProfile>();
  mask->setKeepInside(true);
  mask->setProfile(std::move(profile));
  return mask;
}

/// Crossings of a ray along +X with every edge of the polygon: the slow,
/// obvious answer for points off its edges.
bool insidePolygon(const std::vector<KyGePoint2d>& polygon, const KyGePoint2d& p)
{
  bool inside = false;
  for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
    const KyGePoint2d& a = polygon[i];
    const KyGePoint2d& b = polygon[(i + 1) % n];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

} // namespace

TEST(QorClipMask, ClassifiesEveryLatticePointAsTheSlowCountDoes)
{
  const QorClipMask clip(maskOf(houseWithHole()));
  const QorGeProfile& profile = *clip.mask().profile();
  int judged = 0;
  // Half-unit steps put many points level with vertices and arc tops.
  for (double x = -1.0; x <= 11.0; x += 0.5)
    for (double y = -1.0; y <= 13.0; y += 0.5) {
      const KyGePoint2d p(x, y);
      SCOPED_TRACE(::testing::Message() << "at " << x << ", " << y);
      const int got = clip.classifyPoint(p);
      if (got == QorGeProfile::kOnCcwBoundary || got == QorGeProfile::kOnCwBoundary) {
        EXPECT_EQ(got, profile.classifyPoint(p));
        continue;
      }
      const bool inside = insidePolygon(kHouse, p) && p.distanceTo(kHoleCentre) > kHoleRadius;
      EXPECT_EQ(got, inside ? QorGeProfile::kInside : QorGeProfile::kOutside);
      ++judged;
    }
  EXPECT_GT(judged, 300);
}

TEST(QorClipMask, CrossingsComeOnlyFromTheEdgesTheCurveMeets)
{
  const QorClipMask clip(maskOf(houseWithHole()));
  std::vector<KyGePoint2d> hits;
  clip.appendCrossings(KyGeLineSeg2d(KyGePoint2d(-1, 5), KyGePoint2d(11, 5)), hits);
  std::vector<double> xs;
  for (const KyGePoint2d& hit : hits) {
    EXPECT_NEAR(hit.y, 5.0, 1e-9);
    xs.push_back(hit.x);
  }
  // Where two edges meet, both name the point.
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return b - a < 1e-9; }),
           xs.end());
  ASSERT_EQ(xs.size(), 4u);
  EXPECT_NEAR(xs[0], 0.0, 1e-9);
  EXPECT_NEAR(xs[1], 3.0, 1e-9);
  EXPECT_NEAR(xs[2], 7.0, 1e-9);
  EXPECT_NEAR(xs[3], 10.0, 1e-9);
  hits.clear();
  clip.appendCrossings(KyGeLineSeg2d(KyGePoint2d(20, 0), KyGePoint2d(20, 12)), hits);
  EXPECT_TRUE(hits.empty());
}

TEST(QorClipMask, LinesUnderTheMaskKeepTheirInsideRuns)
{
  struct Case {
    const char* name;
    double y;
    std::vector<std::pair<double, double>> runs;
  };
  const Case cases[] = {
      {"through the hole", 5, {{0, 3}, {7, 10}}},
      {"grazing the hole's top", 7, {{0, 10}}},
      {"level with the eaves", 10, {{0, 10}}},
      {"through the roof", 11, {{2.5, 7.5}}},
      {"touching the ridge", 12, {}},
  };
  QorStreamTestDrawing drawing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorRecordingStream stream(&drawing.db);
    stream.pushClipProfile(maskOf(houseWithHole()));
    stream.line3d(KyGePoint3d(-1, c.y, 0), KyGePoint3d(11, c.y, 0));
    ASSERT_EQ(stream.polylines.size(), c.runs.size());
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_NEAR(stream.polylines[i].points.front().x, c.runs[i].first, 1e-9);
      EXPECT_NEAR(stream.polylines[i].points.back().x, c.runs[i].second, 1e-9);
    }
  }
}

// Centre and radius of a circle of a thousand edges, as the benchmark's.
constexpr double kCentre = 24950.0, kRadius = 0.9 * kCentre;

std::unique_ptr<QorGeProfile> manyEdgedCircle()
{
  constexpr int kEdges = 1000;
  KyDbPolyline outline;
  for (int i = 0; i < kEdges; ++i) {
    const double angle = 2 * std::numbers::pi * i / kEdges;
    outline.addVertexAt(unsigned(i), KyGePoint2d(kCentre * (1 + 0.9 * std::cos(angle)),
                                                 kCentre * (1 + 0.9 * std::sin(angle))));
  }
  outline.setClosed(true);
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(qorCreateRingFromPolyline(outline, KyGeMatrix3d(), 0));
  return profile;
}

// Far from its centre, a many-edged round boundary must not let through the
// pieces of lines beside it, which the profile's own slanted rays can
// count wrongly.
TEST(QorClipMask, LinesBesideAManyEdgedCircleKeepOnlyTheirChords)
{
  const QorClipMask clip(maskOf(manyEdgedCircle()));
  EXPECT_EQ(clip.classifyPoint(KyGePoint2d(45300, 7728.9601409165771)), QorGeProfile::kOutside);
  QorStreamTestDrawing drawing;
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "x = 45300" : "y = 9800");
    const double at = vertical ? 45300.0 : 9800.0;
    const auto place = [&](double along) {
      return vertical ? KyGePoint3d(at, along, 0) : KyGePoint3d(along, at, 0);
    };
    QorRecordingStream stream(&drawing.db);
    stream.pushClipProfile(maskOf(manyEdgedCircle()));
    stream.line3d(place(0), place(2 * kCentre));
    ASSERT_EQ(stream.polylines.size(), 1u);
    const double half = std::sqrt(kRadius * kRadius - (at - kCentre) * (at - kCentre));
    const auto along = [&](const KyGePoint3d& p) { return vertical ? p.y : p.x; };
    // The polygon lies a little inside its circle.
    EXPECT_NEAR(along(stream.polylines[0].points.front()), kCentre - half, 5.0);
    EXPECT_NEAR(along(stream.polylines[0].points.back()), kCentre + half, 5.0);
  }
}
