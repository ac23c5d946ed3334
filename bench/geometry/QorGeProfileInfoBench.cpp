// bench/geometry/QorGeProfileInfoBench.cpp - cost of the containment tree
// as profiles grow: a grid of cells, each an outer square with a hole and
// an island in it, so that every ring has neighbours but few containers.
#include <benchmark/benchmark.h>

#include <cmath>

#include "QorGeProfile.h"
#include "QorGeProfileInfo.h"

namespace {

std::vector<KyGePoint2d> square(double x, double y, double size, bool clockwise)
{
  std::vector<KyGePoint2d> p{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
  if (clockwise)
    std::reverse(p.begin(), p.end());
  return p;
}

std::unique_ptr<QorGeProfile> nestedGrid(int rings)
{
  auto profile = std::make_unique<QorGeProfile>();
  const int cells = (rings + 2) / 3;
  const int side = static_cast<int>(std::ceil(std::sqrt(cells)));
  for (int c = 0; c < cells; ++c) {
    const double x = 12.0 * (c % side), y = 12.0 * (c / side);
    profile->addRing(std::make_unique<QorGeRing>(square(x, y, 10, false)));
    profile->addRing(std::make_unique<QorGeRing>(square(x + 2, y + 2, 6, true)));
    profile->addRing(std::make_unique<QorGeRing>(square(x + 4, y + 4, 2, false)));
  }
  return profile;
}

void BM_ContainmentTree(benchmark::State& state)
{
  const auto profile = nestedGrid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QorGeProfileInfo tree(profile.get());
    benchmark::DoNotOptimize(tree.depth());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ContainmentTree)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
