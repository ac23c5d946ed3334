// bench/edifex/QorDoorStyleEditBench.cpp - one change of a door style's frame
// in a drawing of 1k to 100k doors of that style and as many of another.
// The time follows the doors of the style only (aim: 10k under 0.5 s);
// the counter "othersRedrawn" stays 0.
#include "QorOpenFillerStyleEditBench.h"

namespace {

void BM_ChangeDoorStyleFrame(benchmark::State& state)
{
  qorBenchChangeStyleFrame<QorDbDoor, QorDbDoorStyle, QorDictDoorStyle>(state);
}
BENCHMARK(BM_ChangeDoorStyleFrame)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
