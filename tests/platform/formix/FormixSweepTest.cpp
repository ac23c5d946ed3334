// FormixSweepTest.cpp - profiles swept along paths: straight paths against
// plain extrusions, bends and arcs against their volumes, a square morphed
// into an octagon along an arc, closed paths, scaling and twisting, and the
// refused input.
#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTestSupport.h"
#include "FormixTopology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace Formix;
using FormixTest::throwsCode;

namespace {

/// A body of one face over the points, facing normal.
Body faceBody(const std::vector<Point3d>& points, const Vector3d& normal)
{
  Body body;
  new Face(&body, points.data(), nullptr, static_cast<int>(points.size()), normal, 0, true);
  return body;
}

/// A square of side 2 about the point, square to the direction.
Body square(const Point3d& at, const Vector3d& along, double half = 1.0)
{
  const Vector3d u = along.perpend(), v = along.unit().cross(u);
  return faceBody(
      {at + (u + v) * half, at + (v - u) * half, at - (u + v) * half, at + (u - v) * half}, -along);
}

struct SweepArgs {
  const Body& start;
  const Body& end;
  std::vector<Point3d> path;
  const PolygonVertexData* const* data = nullptr;
  bool closed = false;
  Point3d fixed = Point3d::kNull;
  double scale = 1.0, twist = 0.0;
  const MorphingMap& map = MorphingMap::kNull;
};

Body sweep(const SweepArgs& a, bool check = true)
{
  return Body::extrusionAlongPath(a.start, a.end, a.path.data(), a.data,
                                  static_cast<int>(a.path.size()), a.closed, check, a.fixed,
                                  a.scale, a.twist, a.map);
}

std::vector<Point3d> sortedPoints(const Body& body)
{
  std::vector<Point3d> points;
  const Vertex* v = body.vertexList();
  for (int i = 0; i < body.vertexCount(); ++i, v = v->next())
    points.push_back(v->point());
  std::sort(points.begin(), points.end(), [](const Point3d& a, const Point3d& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
  });
  return points;
}

/// The points of the body's one face loop.
std::vector<Point3d> loopOf(const Body& body)
{
  std::vector<Point3d> points;
  const Edge* e = body.faceList()->edgeLoop();
  do {
    points.push_back(e->point());
    e = e->next();
  } while (e != body.faceList()->edgeLoop());
  return points;
}

const Body kNoEnd;

TEST(ExtrusionAlongPath, StraightPathsMatchPlainExtrusions)
{
  // An L-shaped profile, facing back along the path as swept rings do.
  const std::vector<Point3d> ell = {{0, 0, 0}, {4, 0, 0}, {4, 1, 0},
                                    {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
  const Body profile = faceBody(ell, -Vector3d::kZDir);
  const Body plain =
      Body::extrusion(ell.data(), nullptr, 6, -Vector3d::kZDir, Vector3d(0.5, 0.2, 5));
  for (const auto& path : {std::vector<Point3d>{{0, 0, 0}, {0.5, 0.2, 5}},
                           std::vector<Point3d>{{0, 0, 0}, {0.2, 0.08, 2}, {0.5, 0.2, 5}}}) {
    SCOPED_TRACE(path.size());
    const Body swept = sweep({profile, kNoEnd, path});
    EXPECT_TRUE(swept.isValid(1));
    EXPECT_EQ(swept.faceCount(), plain.faceCount());
    EXPECT_NEAR(swept.volume(), plain.volume(), 1e-9);
    const auto a = sortedPoints(swept), b = sortedPoints(plain);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
      EXPECT_LT(a[i].dist(b[i]), 1e-12);
    // Facing back along the path, the start face keeps its loop as given,
    // so its edges can be found again from its points.
    const std::vector<Point3d> loop = loopOf(profile);
    int starts = 0;
    const Face* f = swept.faceList();
    for (int i = 0; i < swept.faceCount(); ++i, f = f->next()) {
      const Edge* e = f->edgeLoop();
      do {
        starts += e->point() == loop[0] && e->next()->point() == loop[1] &&
                  e->next()->next()->point() == loop[2];
        e = e->next();
      } while (e != f->edgeLoop());
    }
    EXPECT_EQ(starts, 1);
  }
}

TEST(ExtrusionAlongPath, ArcsOfTheProfileSweepOneSmoothSurface)
{
  const PolygonVertexData arc(PolygonVertexData::kArc, Circle3d({0, 0, 0}, Vector3d::kZDir, 1.0),
                              24);
  const Point3d points[2] = {{1, 0, 0}, {-1, 0, 0}};
  const PolygonVertexData* data[2] = {&arc, &arc};
  Body circle;
  new Face(&circle, points, data, 2, -Vector3d::kZDir, 0, true);
  Body swept = sweep({circle, kNoEnd, {{0, 0, 0}, {0, 0, 4}}});
  const Body plain = Body::extrusion(points, data, 2, -Vector3d::kZDir, Vector3d(0, 0, 4));
  EXPECT_TRUE(swept.isValid(1));
  EXPECT_EQ(swept.faceCount(), 2 + 24);
  EXPECT_NEAR(swept.volume(), plain.volume(), 1e-9);
  // Every side meets its neighbours smoothly, and the caps sharply.
  int smooth = 0, sharp = 0;
  const Face* f = swept.faceList();
  for (int i = 0; i < swept.faceCount(); ++i, f = f->next()) {
    const Edge* e = f->edgeLoop();
    do {
      (e->isApprox() ? smooth : sharp) += 1;
      e = e->next();
    } while (e != f->edgeLoop());
  }
  EXPECT_EQ(smooth, 2 * 24);
  EXPECT_EQ(sharp, 4 * 24);
}

TEST(ExtrusionAlongPath, BentPathsKeepTheSectionAlongTheirLength)
{
  // With the section's centre on the path, each mitred piece holds the
  // section times the path's length in it.
  const Body start = square({0, 0, 0}, Vector3d::kZDir);
  const Body corners = sweep({start, kNoEnd, {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 10, 12}}});
  EXPECT_TRUE(corners.isValid(1));
  EXPECT_NEAR(corners.volume(), 4.0 * (10.0 + 10.0 + std::sqrt(104.0)), 1e-9);

  // A quarter arc in 16 facets, the section square to the arc's tangent, so
  // at half a facet's turn to each chord. The sides round the arc run on one
  // smooth surface each; the flat ones above and below are one face each.
  const double r = 10.0;
  const PolygonVertexData arc(PolygonVertexData::kArc, Circle3d({0, 0, 0}, Vector3d::kZDir, r), 64);
  const PolygonVertexData* data[2] = {&arc, nullptr};
  const Body ring = square({r, 0, 0}, Vector3d::kYDir);
  Body bent = sweep({ring, kNoEnd, {{r, 0, 0}, {0, r, 0}}, data});
  EXPECT_TRUE(bent.isValid(1));
  EXPECT_NEAR(bent.volume(),
              4.0 * std::cos(std::numbers::pi / 64.0) * 16 * 2.0 * r *
                  std::sin(std::numbers::pi / 64.0),
              1e-9);
  EXPECT_EQ(bent.faceCount(), 2 + 2 + 2 * 16);
  bent.setAEFAndBEFFlags();
  int smooth = 0;
  for (const Face* f = bent.faceList(); f; f = f->next() == bent.faceList() ? nullptr : f->next()) {
    const Edge* e = f->edgeLoop();
    do {
      smooth += e->isApprox();
      e = e->next();
    } while (e != f->edgeLoop());
  }
  EXPECT_EQ(smooth, 2 * 2 * 15);
}

/// The volume of a section morphing from loop a to loop b (points in the
/// start frame: x away from the arc's centre, z along its axis) swept
/// round a quarter arc of radius r, by Pappus over fine steps.
double morphedVolume(const std::vector<std::pair<double, double>>& a,
                     const std::vector<std::pair<double, double>>& b,
                     const std::vector<std::pair<int, int>>& tracks, double r)
{
  constexpr int kSteps = 4000;
  double volume = 0.0;
  for (int s = 0; s < kSteps; ++s) {
    const double u = (s + 0.5) / kSteps;
    double area = 0.0, moment = 0.0;
    for (std::size_t k = 0; k < tracks.size(); ++k) {
      auto at = [&](std::size_t t) {
        const auto& p = a[tracks[t].first];
        const auto& q = b[tracks[t].second];
        return std::pair{p.first + (q.first - p.first) * u, p.second + (q.second - p.second) * u};
      };
      const auto [x0, z0] = at(k);
      const auto [x1, z1] = at((k + 1) % tracks.size());
      const double cross = x0 * z1 - x1 * z0;
      area += cross / 2.0;
      moment += cross * (x0 + x1) / 6.0;
    }
    volume += (area * r + moment) * (std::numbers::pi / 2.0) / kSteps;
  }
  return std::fabs(volume);
}

TEST(ExtrusionAlongPath, SquareMorphsIntoAnOctagonAlongAnArc)
{
  const double r = 10.0;
  const Body start = square({r, 0, 0}, Vector3d::kYDir);
  std::vector<Point3d> octagon;
  for (int k = 0; k < 8; ++k) {
    const double phi = std::numbers::pi / 8.0 + k * std::numbers::pi / 4.0;
    octagon.push_back({0, r + 1.3 * std::cos(phi), 1.3 * std::sin(phi)});
  }
  const Body end = faceBody(octagon, Vector3d::kXDir);
  // The even spread of the larger loop's vertices over the smaller one's.
  MorphingMap map;
  std::vector<std::pair<int, int>> tracks;
  for (int i = 0; i < 8; ++i) {
    map.add(i * 4 / 8, i, 0);
    tracks.emplace_back(i * 4 / 8, i);
  }
  const PolygonVertexData arc(PolygonVertexData::kArc, Circle3d({0, 0, 0}, Vector3d::kZDir, r),
                              512);
  const PolygonVertexData* data[2] = {&arc, nullptr};
  const Body morphed =
      sweep({start, end, {{r, 0, 0}, {0, r, 0}}, data, false, Point3d(r, 0, 0), 1.0, 0.0, map});
  EXPECT_TRUE(morphed.isValid(1));

  std::vector<std::pair<double, double>> a, b;
  for (const Point3d& p : loopOf(start))
    a.emplace_back(p.x - r, p.z);
  for (const Point3d& p : loopOf(end))
    b.emplace_back(p.y - r, p.z);
  EXPECT_NEAR(morphed.volume(), morphedVolume(a, b, tracks, r), 2e-3 * morphed.volume());
}

TEST(ExtrusionAlongPath, ClosedPathsScaleAndTwist)
{
  // A square ring round a closed square path.
  const Body start = square({0, 0, 0}, Vector3d::kXDir, 0.5);
  const Body ring =
      sweep({start, kNoEnd, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, nullptr, true});
  EXPECT_TRUE(ring.isValid(1));
  EXPECT_NEAR(ring.volume(), 1.0 * 40.0, 1e-9);
  // Four sides out, four in, and the flat top and bottom one face each.
  EXPECT_EQ(ring.faceCount(), 10);

  // Scaled to half along a straight path: a frustum of a square pyramid.
  const Body base = square({0, 0, 0}, Vector3d::kZDir);
  const Body frustum =
      sweep({base, kNoEnd, {{0, 0, 0}, {0, 0, 3}}, nullptr, false, Point3d::kNull, 0.5});
  EXPECT_TRUE(frustum.isValid(1));
  EXPECT_NEAR(frustum.volume(), 3.0 / 3.0 * (4.0 + 1.0 + 2.0), 1e-9);

  // Turned a quarter about a corner of the square: the end face is the start
  // face turned about the line through that corner along the path.
  const Point3d corner = loopOf(base)[0];
  const Body twisted = sweep(
      {base, kNoEnd, {{0, 0, 0}, {0, 0, 3}}, nullptr, false, corner, 1.0, std::numbers::pi / 2.0});
  EXPECT_TRUE(twisted.isValid(1));
  const Transf3d expected =
      Transf3d::translation({0, 0, 3}) *
      Transf3d::rotation(Line3d(corner, Vector3d::kZDir), std::numbers::pi / 2.0);
  for (const Point3d& p : loopOf(base)) {
    Entity* hit = nullptr;
    EXPECT_NE(twisted.contains(expected * p, hit), Body::kOutside);
    EXPECT_NE(hit, nullptr);
  }
}

TEST(ExtrusionAlongPath, BadInputIsRefusedAndLeavesTheBody)
{
  const Body start = square({0, 0, 0}, Vector3d::kZDir);
  const Body small = square({0, 0, 0}, Vector3d::kZDir, 0.5);
  const Body endAt5 = square({0, 0, 5}, Vector3d::kZDir);
  const Body endBackwards = square({0, 0, 5}, -Vector3d::kZDir);
  const Body triangle = faceBody({{-1, -1, 5}, {1, -1, 5}, {0, 1, 5}}, -Vector3d::kZDir);
  const Body box = Body::box({0, 0, 0}, {1, 1, 1});
  const std::vector<Point3d> line = {{0, 0, 0}, {0, 0, 5}};
  MorphingMap negative, skipping;
  for (int i = 0; i < 4; ++i) {
    negative.add(i - 1, i % 3, 0);
    skipping.add(i == 1 ? 2 : i, i % 3, 0);
  }
  const PolygonVertexData odd(2);
  const PolygonVertexData* oddData[2] = {&odd, nullptr};
  struct Case {
    const char* name;
    std::function<Body()> make;
    int code;
  };
  const Case cases[] = {
      {"one point",
       [&] {
         return sweep({start, kNoEnd, {{0, 0, 0}}});
       },
       eBadPath},
      {"points all alike",
       [&] {
         return sweep({start, kNoEnd, {{0, 0, 0}, {0, 0, 1e-12}}});
       },
       eBadPath},
      {"no path",
       [&] {
         return Body::extrusionAlongPath(start, kNoEnd, nullptr, nullptr, 2, false, true,
                                         Point3d::kNull, 1.0, 0.0, MorphingMap::kNull);
       },
       ePathPolygonPointerIsNull},
      {"turning right back",
       [&] {
         return sweep({start, kNoEnd, {{0, 0, 0}, {0, 0, 5}, {0, 0, 2}}});
       },
       eBadPath},
      {"unknown vertex data",
       [&] {
         return sweep({start, kNoEnd, line, oddData});
       },
       eBadInput},
      {"bend too tight for the section",
       [&] {
         return sweep({start, kNoEnd, {{0, 0, 0}, {0, 0, 1.5}, {1.5, 0, 0.3}}});
       },
       eExtrusionBodyLooksSelfIntersecting},
      {"path crossing itself",
       [&] {
         return sweep({small, kNoEnd, {{0, 0, 0}, {0, 0, 10}, {5, 0, 10}, {5, 0, 5}, {-5, 0, 5}}});
       },
       eExtrusionBodyLooksSelfIntersecting},
      {"profile of six faces",
       [&] {
         return sweep({box, kNoEnd, line});
       },
       eBodyProfileMustContainExactlyOneFace},
      {"no profile",
       [&] {
         return sweep({kNoEnd, kNoEnd, line});
       },
       eBodyProfileMustContainExactlyOneFace},
      {"path starting off the profile",
       [&] {
         return sweep({start, kNoEnd, {{0, 0, 1}, {0, 0, 5}}});
       },
       eFirstPathPointMustLieInStartProfilePlane},
      {"path along the profile",
       [&] {
         return sweep({start, kNoEnd, {{0, 0, 0}, {5, 0, 0}}});
       },
       eStartProfileIsParallelWithFirstPathSegment},
      {"path ending off the end profile",
       [&] {
         return sweep({start, endAt5, {{0, 0, 0}, {0, 0, 4}}});
       },
       eLastPathPointMustLieInEndProfilePlane},
      {"end profile facing the other way",
       [&] {
         return sweep({start, endBackwards, line});
       },
       eBadProfileAndPathOrientation},
      {"end profile of another count without a map",
       [&] {
         return sweep({start, triangle, line});
       },
       eProfileFacesMustHaveTheSameNumberOfEdges},
      {"negative index in the map",
       [&] {
         return sweep({start, triangle, line, nullptr, false, Point3d::kNull, 1.0, 0.0, negative});
       },
       eNegativeIndexInMorphingMap},
      {"map skipping a vertex",
       [&] {
         return sweep({start, triangle, line, nullptr, false, Point3d::kNull, 1.0, 0.0, skipping});
       },
       eBadMorphingMap},
      {"map without an end profile",
       [&] {
         return sweep({start, kNoEnd, line, nullptr, false, Point3d::kNull, 1.0, 0.0, skipping});
       },
       eMorphingMapRequiresEndProfile},
      {"scale zero",
       [&] {
         return sweep({start, kNoEnd, line, nullptr, false, Point3d::kNull, 0.0});
       },
       eScaleFactorMustBePositive},
      {"fixed point off the profile",
       [&] {
         return sweep({start, kNoEnd, line, nullptr, false, Point3d(0, 0, 1)});
       },
       eFixedPointMustLieInStartProfilePlane},
      {"closed path with an end profile",
       [&] {
         return sweep({start, endAt5, {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}}, nullptr, true});
       },
       eEndProfileNotAllowedWhenPathIsClosed},
      {"closed path that does not come round square",
       [&] {
         return sweep(
             {start, kNoEnd, {{0, 0, 0}, {0, 0, 10}, {10, 5, 10}, {10, 10, 0}}, nullptr, true});
       },
       eBodyCannotBeClosed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body kept = Body::box({0, 0, 0}, {2, 3, 4});
    EXPECT_EQ(throwsCode([&] { kept = c.make(); }), c.code);
    EXPECT_DOUBLE_EQ(kept.volume(), 24.0);
  }
  // Without the check a path crossing itself still makes a body.
  EXPECT_EQ(
      throwsCode([&] {
        sweep({small, kNoEnd, {{0, 0, 0}, {0, 0, 10}, {5, 0, 10}, {5, 0, 5}, {-5, 0, 5}}}, false);
      }),
      eOk);
}

} // namespace
