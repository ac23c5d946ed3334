// bench/panels/QorPanelsDownloadBench.cpp - a download behind the live
// progress window stays linear in its bytes: 1 MB to 256 MB files from a
// loopback server, 100 MB arriving in under 2 s, the window hearing one
// progress post per piece.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "KyLoopbackHttpServer.h"
#include "KyWinDriver.h"
#include "QorInetDownload.h"

#include "../QorBenchModules.h"

namespace {

void BM_DownloadFromLoopbackWithProgress(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module did not load");
    return;
  }
  KyWinDriver::instance().setFailureHandler(
      [&state](const std::string& what) { state.SkipWithError(what.c_str()); });
  KyLoopbackHttpServer server;
  const std::string body(static_cast<std::size_t>(state.range(0)), 'q');
  server.serve("/file.bin", body);
  const std::string destination =
      (std::filesystem::temp_directory_path() / ("qordownload-" + std::to_string(::getpid())))
          .string();
  for (auto _ : state) {
    QorInetDownload download;
    download.addFile(server.url("/file.bin").c_str(), destination.c_str());
    download.run();
    if (download.fileResult(0) != S_OK) {
      state.SkipWithError("the download failed");
      break;
    }
  }
  std::filesystem::remove(destination);
  KyWinDriver::instance().reset();
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DownloadFromLoopbackWithProgress)
    ->RangeMultiplier(4)
    ->Range(1 << 20, 256 << 20)
    ->Arg(100 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
