// BenchMain.h - the main of benchmark programs that also answer the peers'
// runner (bench/dxf-peers): asked `--write-drawing-of N FILE`, they write the
// drawing of N entities they time, for the peers to be timed on the same file.
#pragma once
#include <cstdlib>
#include <string_view>

#include <benchmark/benchmark.h>

#include "KyDbDatabase.h"

namespace BenchMain {

/// Writes the drawing `fill` makes of the asked number of entities where the
/// command line asks for it (0 when written, 1 when it can't be), else runs
/// the benchmarks the command line names.
template <class Fill> int run(int argc, char** argv, Fill fill)
{
  if (argc == 4 && std::string_view(argv[1]) == "--write-drawing-of") {
    KyDbDatabase db;
    fill(db, std::atoll(argv[2]));
    return db.dxfOut(argv[3]) == Kymo::eOk ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

} // namespace BenchMain
