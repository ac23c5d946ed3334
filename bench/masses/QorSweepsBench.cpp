// QorSweepsBench.cpp - a square profile swept along a polyline path of n
// segments winding in a helix, and along a chain of n line curves on the
// same helix, from 1k to 100k segments; a profile of n segments turned
// about its axis, beside the extrusion of the same profile.
// Target: linear in the segments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "KyGeLineSeg3d.h"
#include "QorCurveSweeps.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorImpMassElemProfiled.h"
#include "QorSweeps.h"

namespace {

/// A helix of radius 100 rising 5 per turn, 64 segments a turn.
QorSweepPath helix(std::int64_t segments)
{
  QorSweepPath path;
  for (std::int64_t i = 0; i <= segments; ++i) {
    const double a = 2 * std::numbers::pi * double(i) / 64;
    path.points.emplace_back(100 * std::cos(a), 100 * std::sin(a), 5 * a / (2 * std::numbers::pi));
    path.data.push_back(nullptr);
  }
  return path;
}

/// The frame at the point whose z runs against the path, from `before` to `after`.
KyGeMatrix3d frameAt(const QorSweepPath& path, std::size_t at, std::size_t before,
                     std::size_t after)
{
  const KyGeVector3d z = (path.points[before] - path.points[after]).normal();
  const KyGeVector3d x = z.perpVector().normal();
  KyGeMatrix3d frame;
  frame.setCoordSystem(path.points[at], x, z.crossProduct(x), z);
  return frame;
}

/// A square of side 2 about the origin.
std::unique_ptr<QorGeProfile> squareProfile()
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}));
  return profile;
}

void BM_SweepAlongPolyline(benchmark::State& state)
{
  const QorSweepPath path = helix(state.range(0));
  const std::unique_ptr<QorGeProfile> profile = squareProfile();
  const std::size_t last = path.points.size() - 1;
  const KyGeMatrix3d start = frameAt(path, 0, 0, 1), end = frameAt(path, last, last - 1, last);
  for (auto _ : state) {
    Formix::Body body;
    if (qorSweepProfileAlongPolyline(body, path, start, end, KyGeMatrix3d::kIdentity, profile.get(),
                                     0, profile.get(), 0) != Kymo::eOk ||
        body.isNull())
      state.SkipWithError("nothing was swept");
    benchmark::DoNotOptimize(body.faceCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SweepAlongPolyline)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SweepAlongCurveChain(benchmark::State& state)
{
  const QorSweepPath path = helix(state.range(0));
  std::vector<KyGeLineSeg3d> lines;
  for (std::size_t i = 1; i < path.points.size(); ++i)
    lines.emplace_back(path.points[i - 1], path.points[i]);
  std::vector<const KyGeCurve3d*> curves;
  for (const KyGeLineSeg3d& line : lines)
    curves.push_back(&line);
  const std::unique_ptr<QorGeProfile> profile = squareProfile();
  for (auto _ : state) {
    Formix::Body body;
    if (qorSweepProfileAlongCurves(nullptr, body, curves, KyGeMatrix3d::kIdentity, profile.get(), 0,
                                   nullptr, 0, 0.5, 128) != Kymo::eOk ||
        body.isNull())
      state.SkipWithError("nothing was swept");
    benchmark::DoNotOptimize(body.faceCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SweepAlongCurveChain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// A ring of n segments above the X axis: a wave along X between y = 100
/// and y = 110, closed by a straight run back at y = 50.
std::unique_ptr<QorGeRing> waveRing(std::int64_t segments)
{
  std::vector<KyGePoint2d> points;
  for (std::int64_t i = 0; i < segments - 1; ++i)
    points.emplace_back(double(i), i % 2 == 0 ? 100.0 : 110.0);
  points.emplace_back(double(segments - 2), 50.0);
  return std::make_unique<QorGeRing>(points);
}

void BM_RevolveRing(benchmark::State& state)
{
  const std::unique_ptr<QorGeRing> ring = waveRing(state.range(0));
  for (auto _ : state) {
    Formix::Body body;
    if (qorRevolveRing(*ring, 16, 0.5, 128, body) != Kymo::eOk || body.isNull())
      state.SkipWithError("nothing was turned");
    benchmark::DoNotOptimize(body.faceCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RevolveRing)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The peer: the same ring extruded, one face a segment against sixteen.
void BM_ExtrudeRing(benchmark::State& state)
{
  QorGeProfile profile;
  profile.addRing(waveRing(state.range(0)));
  const KyGeLineSeg3d segment(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 0, 100));
  for (auto _ : state) {
    Formix::Body body;
    if (qorExtrudeProfileAlongSegmentUnrotated(body, segment, KyGeMatrix3d::kIdentity, profile, 0.5,
                                               128) != Kymo::eOk ||
        body.isNull())
      state.SkipWithError("nothing was extruded");
    benchmark::DoNotOptimize(body.faceCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExtrudeRing)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
