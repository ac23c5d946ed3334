// FormixHiddenBench.cpp - hidden-line display of a square grid of columns
// seen from above at a slant, each column hiding parts of those behind it.
#include "FormixBody.h"
#include "FormixCallbacks.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

/// Counts what it is handed, so nothing is optimised away.
class CountingCallback final : public Formix::OutputPolylineCallback {
public:
  void outputPolyline(Formix::Edge* const*, const Formix::Point3d*, const double*, int count, bool,
                      bool visible) override
  {
    // DoNotOptimize reads this total after each pass, which keeps the work behind the callback
    // alive.
    points += count;
    seen += visible;
  }
  void outputArc(Formix::Edge*, const Formix::Circle3d&, const Formix::Point3d&,
                 const Formix::Point3d&, bool) override
  {
  }
  long points = 0, seen = 0;
};

/// Columns of 16 facets (18 faces each) on a square grid, about faces in all.
std::vector<Formix::Body> columns(int faces)
{
  // At least one column is built, and rounding moves the real size off the request: 1024 / 18 is
  // 56.9, its root 7.5 rounds to 8, giving 64 columns and 1152 faces.
  const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(faces / 18.0))));
  std::vector<Formix::Body> bodies;
  bodies.reserve(static_cast<std::size_t>(side) * side);
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      bodies.push_back(Formix::Body::cylinder(
          Formix::Line3d(Formix::Point3d(3.0 * i, 3.0 * j, 0.0), Formix::Vector3d(0, 0, 8)), 1.0,
          16));
  // Linking waits until the vector is full, because the links are raw addresses of its elements.
  // Returning the vector keeps its buffer, so they stay valid, but adding or removing bodies later
  // could break them.
  for (std::size_t k = 0; k + 1 < bodies.size(); ++k)
    bodies[k].setNext(&bodies[k + 1]);
  return bodies;
}

void HideDisplay(benchmark::State& state, int projection)
{
  std::vector<Formix::Body> bodies = columns(static_cast<int>(state.range(0)));
  bodies.front().setHiddenLineParams(1, false, false);
  // The body count is side squared, so this is 3 * side: 24 for 64 columns. The view offset scales
  // with it, so the slant is the same at every size.
  const double extent = 3.0 * std::sqrt(static_cast<double>(bodies.size()));
  const Formix::Point3d centre(extent / 2.0, extent / 2.0, 4.0);
  const Formix::Transf3d view =
      Formix::Transf3d::projection(projection, centre + Formix::Vector3d(-1.0, -2.0, 1.5) * extent,
                                   centre, Formix::Vector3d::kZDir);
  // The fit uses the faces really built, since rounding in columns() makes them differ from the
  // argument.
  long faces = 0;
  for (const Formix::Body& b : bodies)
    faces += b.faceCount();
  for (auto _ : state) {
    CountingCallback out;
    // Only the front body is called; the others are tied to it through the setNext chain.
    bodies.front().hideDisplay(view, out, true, 0);
    benchmark::DoNotOptimize(out.points);
  }
  state.SetComplexityN(faces);
}

void HideDisplayParallel(benchmark::State& state)
{
  HideDisplay(state, Formix::Transf3d::kParallel);
}
void HideDisplayPerspective(benchmark::State& state)
{
  HideDisplay(state, Formix::Transf3d::kPerspective);
}

} // namespace

BENCHMARK(HideDisplayParallel)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(HideDisplayPerspective)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
