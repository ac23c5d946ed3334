// FormixHiddenTest.cpp - hidden-line display: counts on simple solids, the
// switches, views and refused input, and random scenes checked against rays
// cast from points along every piece to the viewer through every triangle.
#include "FormixBody.h"
#include "FormixCallbacks.h"
#include "FormixErrors.h"
#include "FormixTestSupport.h"
#include "FormixTopology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>

using namespace Formix;
using FormixTest::throwsCode;

namespace {

struct Polyline {
  std::vector<Edge*> edges;
  std::vector<Point3d> points;
  std::vector<double> data;
  bool closed, visible;
};

class Collector final : public OutputPolylineCallback {
public:
  void outputPolyline(Edge* const* edges, const Point3d* points, const double* data, int count,
                      bool closed, bool visible) override
  {
    lines.push_back(
        {{edges, edges + count}, {points, points + count}, {data, data + count}, closed, visible});
  }
  void outputArc(Edge*, const Circle3d&, const Point3d&, const Point3d&, bool) override
  {
    ADD_FAILURE() << "arcs go out as polylines";
  }
  int count(bool visible) const
  {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const Polyline& l) { return l.visible == visible; }));
  }
  std::vector<Polyline> lines;
};

struct View {
  int type;
  Point3d camera, target;
};

Collector hide(Body& body, const View& view, int type, bool smooth = false, bool join = false,
               bool withNext = false)
{
  body.setHiddenLineParams(type, smooth, join);
  Collector out;
  body.hideDisplay(Transf3d::projection(view.type, view.camera, view.target, Vector3d::kZDir), out,
                   withNext, 0);
  return out;
}

const Point3d kCentre(0.5, 0.5, 0.5);

TEST(HiddenLine, BoxFromACornerShowsNineEdgesAndHidesThree)
{
  for (const View& view : {View{Transf3d::kParallel, {6, 6, 6}, kCentre},
                           View{Transf3d::kPerspective, {4, 4, 4}, kCentre}}) {
    SCOPED_TRACE(view.type);
    Body box = Body::box({0, 0, 0}, {1, 1, 1});
    const Collector all = hide(box, view, 1);
    EXPECT_EQ(all.count(true), 9);
    EXPECT_EQ(all.count(false), 3);
    for (const Polyline& l : all.lines) {
      ASSERT_EQ(l.points.size(), 2u);
      EXPECT_EQ(l.edges[0], l.edges[1]);
      EXPECT_DOUBLE_EQ(l.data[0], 0.0);
      EXPECT_DOUBLE_EQ(l.data[1], 1.0);
      EXPECT_FALSE(l.closed);
      // The hidden edges are the three at the far corner.
      const bool far = l.points[0] == Point3d(0, 0, 0) || l.points[1] == Point3d(0, 0, 0);
      EXPECT_EQ(far, !l.visible);
    }
    EXPECT_EQ(hide(box, view, 0).lines.size(), 9u);
  }
}

TEST(HiddenLine, JoinedPiecesRunOnWhereNoThirdMeetsThem)
{
  Body box = Body::box({0, 0, 0}, {1, 1, 1});
  const Collector joined = hide(box, {Transf3d::kParallel, {6, 6, 6}, kCentre}, 1, false, true);
  // The outline splits at the three corners next to the near one into runs of
  // two edges; the three edges at the near corner and the far one stay single.
  std::map<std::pair<bool, std::size_t>, int> shapes;
  for (const Polyline& l : joined.lines) {
    ++shapes[{l.visible, l.points.size()}];
    for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
      EXPECT_TRUE(l.edges[k]->point() == l.points[k] || l.edges[k]->next()->point() == l.points[k]);
      EXPECT_EQ(l.edges[k]->face()->plane().dist(l.points[k + 1]), 0.0);
    }
  }
  EXPECT_EQ((shapes[{true, 3}]), 3);
  EXPECT_EQ((shapes[{true, 2}]), 3);
  EXPECT_EQ((shapes[{false, 2}]), 3);

  // Seen from below, a pyramid's base is one closed run round its sides.
  const Point3d base[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  Body pyramid = Body::pyramid(base, nullptr, 4, -Vector3d::kZDir, {1, 1, 1});
  const Collector below =
      hide(pyramid, {Transf3d::kParallel, {1.1, 1.2, -5}, {1, 1, 0}}, 1, false, true);
  ASSERT_EQ(below.count(true), 1);
  const Polyline& ring = below.lines[std::find_if(below.lines.begin(), below.lines.end(),
                                                  [](const Polyline& l) { return l.visible; }) -
                                     below.lines.begin()];
  EXPECT_TRUE(ring.closed);
  EXPECT_EQ(ring.points.size(), 4u);
  EXPECT_EQ(below.count(false), 4);
}

TEST(HiddenLine, SmoothSurfacesShowTheirOutlineOrEveryFacet)
{
  Body cylinder = Body::cylinder(Line3d({0, 0, 0}, Vector3d(0, 0, 3)), 1.0, 16);
  cylinder.setAEFAndBEFFlags();
  const View side{Transf3d::kParallel, {10, 3, 4}, {0, 0, 1.5}};
  auto smoothLines = [](const Collector& c) {
    return std::count_if(c.lines.begin(), c.lines.end(),
                         [](const Polyline& l) { return l.edges[0]->isApprox(); });
  };
  EXPECT_EQ(smoothLines(hide(cylinder, side, 0)), 2);
  const Collector every = hide(cylinder, side, 1, true);
  EXPECT_EQ(smoothLines(every), 16);
  // 16 facets round each cap and 16 facet edges, the hidden ones cut in two
  // or less where the near facets cover them.
  EXPECT_GE(every.lines.size(), 48u);
}

TEST(HiddenLine, LinkedBodiesHideOneAnotherOnlyWhenAsked)
{
  // A small box hovers over the middle of the big one's front top edge.
  Body back = Body::box({0, 0, 0}, {1, 1, 1});
  Body front = Body::box({0.3, -0.2, 2}, {0.4, 0.4, 0.4});
  back.setNext(&front);
  const View above{Transf3d::kParallel, {0.45, 0.55, 10}, {0.5, 0.5, 0}};
  auto frontTopEdge = [](const Collector& c) {
    std::vector<Polyline> pieces;
    for (const Polyline& l : c.lines)
      if (std::fabs(l.points[0].y) + std::fabs(l.points[1].y) < 1e-12 &&
          std::fabs(l.points[0].z - 1.0) + std::fabs(l.points[1].z - 1.0) < 1e-12)
        pieces.push_back(l);
    std::sort(pieces.begin(), pieces.end(), [](const Polyline& a, const Polyline& b) {
      return std::min(a.points[0].x, a.points[1].x) < std::min(b.points[0].x, b.points[1].x);
    });
    return pieces;
  };
  const Collector alone = hide(back, above, 1);
  EXPECT_EQ(alone.lines.size(), 12u);
  ASSERT_EQ(frontTopEdge(alone).size(), 1u);
  const Collector both = hide(back, above, 1, false, false, true);
  EXPECT_EQ(both.lines.size(), 26u);
  const std::vector<Polyline> cut = frontTopEdge(both);
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_TRUE(cut[0].visible);
  EXPECT_FALSE(cut[1].visible);
  EXPECT_TRUE(cut[2].visible);
  for (const Point3d& p : cut[1].points)
    EXPECT_NEAR(std::fabs(p.x - 0.5), 0.2, 0.01);
  // A chain that comes round again is taken once.
  front.setNext(&back);
  EXPECT_EQ(hide(back, above, 1, false, false, true).lines.size(), both.lines.size());
}

TEST(HiddenLine, HolesAreSeenThrough)
{
  // A plate drilled through, over a small block that shows through the hole.
  Body plate = Body::box({0, 0, 0}, {4, 4, 1});
  plate -= Body::cylinder(Line3d({2, 2, -1}, Vector3d(0, 0, 3)), 1.0, 16);
  plate.setAEFAndBEFFlags();
  Body block = Body::box({1.8, 1.8, -2}, {0.4, 0.4, 0.5});
  plate.setNext(&block);
  const Collector out =
      hide(plate, {Transf3d::kParallel, {2.05, 2.1, 10}, {2, 2, 0}}, 1, false, false, true);
  int blockTop = 0, bridges = 0;
  for (const Polyline& l : out.lines) {
    bridges += l.edges[0]->isBridge();
    if (std::fabs(l.points[0].z + 1.5) < 1e-12 && std::fabs(l.points[1].z + 1.5) < 1e-12) {
      EXPECT_TRUE(l.visible);
      ++blockTop;
    }
  }
  EXPECT_EQ(blockTop, 4);
  // The plate's top and bottom hang their holes on bridges, never drawn.
  EXPECT_EQ(bridges, 0);
  int plateBridges = 0;
  const Face* f = plate.faceList();
  for (int i = 0; i < plate.faceCount(); ++i, f = f->next())
    for (const auto& loop : {f->edgeLoop()})
      for (const Edge* e = loop; e; e = e->next() == loop ? nullptr : e->next())
        plateBridges += e->isBridge();
  EXPECT_GT(plateBridges, 0);
}

TEST(HiddenLine, ViewsKeepWorldAxesAndLookDownAlongUp)
{
  // A plan seen from above with the world z axis as up, as cut views ask.
  const Transf3d plan = Transf3d::projection(0, {0, 0, 5}, {0, 0, 4}, Vector3d::kZDir);
  const Point3d p = plan * Point3d(1, 2, 3);
  EXPECT_NEAR(std::hypot(p.x, p.y), std::hypot(1.0, 2.0), 1e-12);
  EXPECT_NEAR(p.z, -2.0, 1e-12);
  const Transf3d front = Transf3d::projection(0, {0, -10, 0}, {0, 0, 0}, Vector3d::kZDir);
  const Point3d q = front * Point3d(1, 0, 2);
  EXPECT_NEAR(q.x, 1.0, 1e-12);
  EXPECT_NEAR(q.y, 2.0, 1e-12);
  EXPECT_NEAR(q.z, -10.0, 1e-12);
  const Transf3d persp = Transf3d::projection(1, {0, -10, 0}, {0, 0, 0}, Vector3d::kZDir);
  const Point3d r = persp * Point3d(1, 0, 2);
  EXPECT_NEAR(r.x, 0.1, 1e-12);
  EXPECT_NEAR(r.y, 0.2, 1e-12);
  EXPECT_NEAR(r.z, 0.1, 1e-12);
  const Point3d back = persp.inverse() * r;
  EXPECT_NEAR(back.dist({1, 0, 2}), 0.0, 1e-12);
}

TEST(HiddenLine, BadViewsAndSettingsAreRefused)
{
  Body box = Body::box({0, 0, 0}, {1, 1, 1});
  Collector out;
  EXPECT_EQ(throwsCode([] {
              Transf3d::projection(0, {1, 1, 1}, {1, 1, 1}, Vector3d::kZDir);
            }),
            eViewPointCoincidesWithTargetPoint);
  EXPECT_EQ(throwsCode([] {
              Transf3d::projection(2, {1, 1, 1}, {0, 0, 0}, Vector3d::kZDir);
            }),
            eBadInput);
  EXPECT_EQ(throwsCode([&] { box.setHiddenLineParams(2, false, false); }), eBadInput);
  const Transf3d inside = Transf3d::projection(1, kCentre, {0.5, 0.5, 0}, Vector3d::kYDir);
  EXPECT_EQ(throwsCode([&] { box.hideDisplay(inside, out, false, 0); }), eViewPointLiesInsideScene);
  const Transf3d view = Transf3d::projection(0, {6, 6, 6}, kCentre, Vector3d::kZDir);
  EXPECT_EQ(throwsCode([&] { box.hideDisplay(view, out, false, -1); }), eBadInput);
  EXPECT_TRUE(out.lines.empty());
}

// ---- random scenes against a brute-force reference ----

struct FaceTriangle {
  Point3d a, b, c;
  const Face* face;
};

class TriangleSoup final : public OutputTriangleCallback {
public:
  void outputTriangle(Edge* const* edges, int count) override
  {
    ASSERT_EQ(count, 3);
    triangles.push_back(
        {edges[0]->point(), edges[1]->point(), edges[2]->point(), edges[0]->face()});
  }
  void outputTriStrip(Edge* const*, int) override {}
  std::vector<FaceTriangle> triangles;
};

/// Whether the segment from p along d (parameters up to far) passes through
/// the triangle, its border included, clear of p itself.
bool rayHits(const Point3d& p, const Vector3d& d, double far, const FaceTriangle& t)
{
  const Vector3d e1 = t.b - t.a, e2 = t.c - t.a;
  const Vector3d h = d.cross(e2);
  const double det = e1 % h;
  if (std::fabs(det) < 1e-14)
    return false;
  const Vector3d s = p - t.a;
  const double u = (s % h) / det;
  const Vector3d q = s.cross(e1);
  const double v = (d % q) / det;
  const double along = (e2 % q) / det;
  constexpr double kEps = 1e-9;
  return u >= -kEps && v >= -kEps && u + v <= 1.0 + kEps && along > 1e-7 && along < far;
}

/// Seen from the camera (or from far along the view for a parallel view)
/// unless a triangle of a face other than the edge's two lies in between.
bool seenByRays(const Point3d& p, const View& view, const Edge& edge,
                const std::vector<FaceTriangle>& triangles)
{
  const Face* own = edge.face();
  const Face* other = edge.partner()->face();
  const Vector3d toCamera = view.camera - p;
  const Vector3d d =
      view.type == Transf3d::kParallel ? (view.camera - view.target).unit() : toCamera.unit();
  const double far = view.type == Transf3d::kParallel ? 1e9 : toCamera.length() - 1e-7;
  return std::none_of(triangles.begin(), triangles.end(), [&](const FaceTriangle& t) {
    return t.face != own && t.face != other && rayHits(p, d, far, t);
  });
}

struct Scene {
  unsigned seed;
  int boxes, cylinders;
  int projection;
  /// Whether the first box has a hole drilled through it, to be seen through.
  bool drilled = false;
};

std::vector<Body> randomBodies(const Scene& scene, std::mt19937& rng)
{
  std::uniform_real_distribution<double> at(0.0, 8.0), size(1.0, 4.0), tilt(-0.5, 0.5);
  std::vector<Body> bodies;
  for (int i = 0; i < scene.boxes; ++i)
    bodies.push_back(Body::box({at(rng), at(rng), at(rng)}, {size(rng), size(rng), size(rng)}));
  for (int i = 0; i < scene.cylinders; ++i) {
    const Vector3d axis(tilt(rng), tilt(rng), size(rng));
    bodies.push_back(
        Body::cylinder(Line3d({at(rng), at(rng), at(rng)}, axis), size(rng) / 2.0, 8 + 4 * i));
  }
  if (scene.drilled) {
    const Interval3d box = bodies.front().interval();
    const Point3d mid((box.lower.x + box.upper.x) / 2, (box.lower.y + box.upper.y) / 2,
                      box.lower.z - 1.0);
    const double radius = std::min(box.upper.x - box.lower.x, box.upper.y - box.lower.y) / 4;
    bodies.front() -= Body::cylinder(Line3d(mid, Vector3d(0, 0, 10)), radius, 12);
  }
  for (Body& b : bodies)
    b.setAEFAndBEFFlags();
  return bodies;
}

TEST(HiddenLine, RandomScenesAgreeWithRaysCastToTheViewer)
{
  const Scene scenes[] = {
      {1, 3, 0, Transf3d::kParallel},       {2, 2, 2, Transf3d::kParallel},
      {3, 4, 1, Transf3d::kPerspective},    {4, 1, 3, Transf3d::kPerspective},
      {5, 5, 2, Transf3d::kParallel},       {6, 3, 3, Transf3d::kPerspective},
      {7, 2, 1, Transf3d::kParallel, true}, {8, 3, 1, Transf3d::kPerspective, true},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.seed);
    std::mt19937 rng(scene.seed);
    std::vector<Body> bodies = randomBodies(scene, rng);
    for (std::size_t i = 0; i + 1 < bodies.size(); ++i)
      bodies[i].setNext(&bodies[i + 1]);
    std::uniform_real_distribution<double> dir(-1.0, 1.0);
    const Vector3d towards = Vector3d(dir(rng), dir(rng), dir(rng) + 0.3).unit();
    const Point3d target(5, 5, 5);
    const View view{scene.projection, target + towards * 40.0, target};
    TriangleSoup soup;
    for (const Body& b : bodies)
      b.triangulate(soup, 0);
    const Collector out = hide(bodies.front(), view, 1, false, false, true);

    std::map<const Edge*, std::vector<std::pair<double, double>>> cover;
    int samples = 0;
    for (const Polyline& l : out.lines) {
      ASSERT_EQ(l.points.size(), 2u);
      cover[l.edges[0]].emplace_back(l.data[0], l.data[1]);
      const double length = l.points[0].dist(l.points[1]);
      // Away from the ends, where the view changes, by a little more than rays can tell.
      for (double s = 0.05; s < 1.0; s += 0.1) {
        if (s * length < 1e-4 || (1.0 - s) * length < 1e-4)
          continue;
        const Point3d p = l.points[0] + (l.points[1] - l.points[0]) * s;
        EXPECT_EQ(seenByRays(p, view, *l.edges[0], soup.triangles), l.visible)
            << "at " << p.x << ", " << p.y << ", " << p.z;
        ++samples;
      }
    }
    EXPECT_GT(samples, 200);
    // Each edge's pieces run from its start to its end without gaps.
    for (auto& [edge, spans] : cover) {
      std::sort(spans.begin(), spans.end());
      EXPECT_NEAR(spans.front().first, 0.0, 1e-12);
      EXPECT_NEAR(spans.back().second, 1.0, 1e-12);
      for (std::size_t k = 1; k < spans.size(); ++k)
        EXPECT_NEAR(spans[k].first, spans[k - 1].second, 1e-9);
    }
  }
}

} // namespace
