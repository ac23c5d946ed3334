// QorCellArchiveBench.cpp - value archives as the cells grow, 1k to 100k:
// rows of eight cells copied to the clipboard (binary and text) and pasted
// back (10k rows in under 100 ms), and an undo snapshot taken and read back
// (80k cells in under 20 ms) and an undo step. Each pass is linear in the cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "KyWinClipboard.h"
#include "QorUiArchive.h"
#include "QorUiCellValues.h"

namespace {

/// `count` cells, eight kinds in turn as a report-list row holds them, titled.
std::vector<std::unique_ptr<QorUiCellBase>> makeCells(int count)
{
  std::vector<std::unique_ptr<QorUiCellBase>> cells;
  cells.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<QorUiCellBase> cell;
    switch (i % 8) {
    case 0:
    case 6: {
      auto dist = std::make_unique<QorUiCellDist>();
      dist->setDistance(i * 0.5);
      cell = std::move(dist);
      break;
    }
    case 1: {
      auto angle = std::make_unique<QorUiCellAngle>();
      angle->setAngle(i * 0.001);
      cell = std::move(angle);
      break;
    }
    case 2: {
      auto area = std::make_unique<QorUiCellArea>();
      area->setUnitSuffix(" m2");
      area->setArea(i);
      cell = std::move(area);
      break;
    }
    case 3: {
      auto number = std::make_unique<QorUiCellInt>();
      number->setValue(i);
      cell = std::move(number);
      break;
    }
    case 5: {
      auto real = std::make_unique<QorUiCellDouble>();
      real->setValue(i / 3.0);
      cell = std::move(real);
      break;
    }
    default: {
      auto words = std::make_unique<QorUiCellText>();
      words->setText("Element " + std::to_string(i));
      cell = std::move(words);
    }
    }
    cell->setTitle("Column " + std::to_string(i % 8));
    cells.push_back(std::move(cell));
  }
  return cells;
}

void archiveAll(QorUiArchive& ar, std::vector<std::unique_ptr<QorUiCellBase>>& cells)
{
  for (auto& cell : cells)
    ar.archiveCell(*cell);
}

} // namespace

// Copy (the binary block and the text beside it), then paste onto the same cells.
static void BM_ClipboardCopyPaste(benchmark::State& state)
{
  auto cells = makeCells(static_cast<int>(state.range(0)));
  OpenClipboard(nullptr);
  for (auto _ : state) {
    EmptyClipboard();
    QorUiArchiveClipboard copy;
    copy.beginBinary();
    archiveAll(copy, cells);
    copy.beginText();
    archiveAll(copy, cells);
    copy.close();
    QorUiArchiveClipboard paste;
    paste.beginPaste();
    archiveAll(paste, cells);
    paste.close();
  }
  EmptyClipboard();
  CloseClipboard();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClipboardCopyPaste)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// An undo snapshot recorded before a change and committed.
static void BM_UndoSnapshot(benchmark::State& state)
{
  auto cells = makeCells(static_cast<int>(state.range(0)));
  QorUiArchiveUndo undo;
  for (auto _ : state) {
    undo.beginRecord("change");
    archiveAll(undo, cells);
    undo.close();
    undo.commitRecord();
    state.PauseTiming();
    undo.clearUndo();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UndoSnapshot)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One undo step: the present state kept for redo, the snapshot read back.
static void BM_UndoStep(benchmark::State& state)
{
  auto cells = makeCells(static_cast<int>(state.range(0)));
  QorUiArchiveUndo undo;
  for (auto _ : state) {
    state.PauseTiming();
    undo.beginRecord("change");
    archiveAll(undo, cells);
    undo.close();
    undo.commitRecord();
    state.ResumeTiming();
    undo.beginUndo();
    archiveAll(undo, cells);
    undo.readUndo();
    archiveAll(undo, cells);
    undo.endUndo();
    undo.clearRedo();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UndoStep)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
