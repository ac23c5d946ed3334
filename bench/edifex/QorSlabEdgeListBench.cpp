// bench/edifex/QorSlabEdgeListBench.cpp - the slab edge list on slabs of 1k to
// 100k edges: filling it with every edge (linear; aim: under 1 s at 100k),
// and one overhang edit of 1,000 selected rows going into the slab (aim:
// under 50 ms); a slab style's edge style given to every listed edge
// (linear).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "KyAfxWnd.h"
#include "KyApDocManager.h"
#include "QorDbSlabBase.h"
#include "QorEdifexStyles.h"
#include "QorSlabEdgesListCtrl.h"
#include "QorSlabStyles.h"
#include "QorSpaces.h"

#include "../QorBenchModules.h"

namespace {

/// A slab on a circle of the vertices, 10 m across.
std::unique_ptr<QorDbSlab> edgeListSlabOf(int vertices)
{
  std::vector<KyGePoint2d> points;
  points.reserve(std::size_t(vertices));
  for (int i = 0; i < vertices; ++i) {
    const double a = 2.0 * std::numbers::pi * i / vertices;
    points.emplace_back(5000.0 * std::cos(a), 5000.0 * std::sin(a));
  }
  QorSlabOutline outline;
  auto slab = std::make_unique<QorDbSlab>();
  if (outline.addRing(QorSlabOutline::ringOf(points)) != Kymo::eOk ||
      slab->setOutline(outline) != Kymo::eOk)
    return nullptr;
  return slab;
}

/// A drawing with one slab open for write, and the list in a window over it.
class EdgeListDrawing {
public:
  EdgeListDrawing(benchmark::State& state, int vertices)
  {
    if (!qorBenchLoadModule("QorEdifex40")) {
      state.SkipWithError("the building-element plug-in didn't load");
      return;
    }
    kyDocManagerPtr()->newDocument();
    KyDbObjectId id;
    std::unique_ptr<QorDbSlab> made = edgeListSlabOf(vertices);
    if (!made || qorAppendToCurrentSpace(std::move(made), id) != Kymo::eOk ||
        kyDbOpenObject(mSlab, id, KyDbOpenMode::eForWrite) != Kymo::eOk ||
        !mOwner.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0) ||
        !mList.create(WS_CHILD | WS_VISIBLE | GLS_MULTISELECT, RECT{0, 0, 580, 380}, &mOwner, 5)) {
      state.SkipWithError("the slab or the list wasn't made");
      return;
    }
    mReady = true;
  }
  ~EdgeListDrawing()
  {
    if (mList.GetSafeHwnd())
      mList.DestroyWindow();
    if (mOwner.GetSafeHwnd())
      mOwner.DestroyWindow();
    if (mSlab)
      mSlab->close();
    kyDocManagerPtr()->closeAll();
  }
  EdgeListDrawing(const EdgeListDrawing&) = delete;
  EdgeListDrawing& operator=(const EdgeListDrawing&) = delete;
  bool ready() const { return mReady; }
  QorDbSlab* slab() const { return mSlab; }
  QorSlabEdgesListCtrl& list() { return mList; }

private:
  CWnd mOwner;
  QorSlabEdgesListCtrl mList;
  QorDbSlab* mSlab = nullptr;
  bool mReady = false;
};

void BM_SlabEdgeListFill(benchmark::State& state)
{
  EdgeListDrawing drawing(state, int(state.range(0)));
  if (!drawing.ready())
    return;
  for (auto _ : state) {
    drawing.list().loadAllEdges(drawing.slab());
    benchmark::DoNotOptimize(drawing.list().getRowCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlabEdgeListFill)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// One overhang typed over 1,000 selected rows, as the list hears the edit
/// row by row, then the rows into the slab in one change.
void BM_SlabEdgeListEdit1000Rows(benchmark::State& state)
{
  EdgeListDrawing drawing(state, int(state.range(0)));
  if (!drawing.ready())
    return;
  QorSlabEdgesListCtrl& list = drawing.list();
  list.loadAllEdges(drawing.slab());
  CListGroup* column = list.columnOfKey(QorSlabEdgesListCtrl::kOverhang);
  double overhang = 10.0;
  for (auto _ : state) {
    CLgcData value;
    list.setValueText(column, &value, std::to_string(overhang));
    for (int row = 0; row < 1000; ++row) {
      CLgcData next = value;
      GLNMHDR record;
      record.hdr.hwndFrom = list.m_hWnd;
      record.hdr.code = GLN_BEFORECHANGE;
      record.column = column;
      record.row = row;
      record.extra = reinterpret_cast<LPARAM>(&next);
      LRESULT result = 0;
      list.OnChildNotify(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&record), &result);
    }
    benchmark::DoNotOptimize(list.flushEdges());
    overhang = overhang == 10.0 ? 20.0 : 10.0;
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlabEdgeListEdit1000Rows)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// A slab style's edge style given to every edge, listed as the edges
/// worksheet lists them: each edge is looked up among the rows whether or
/// not it takes the style (the first turn writes them all).
void BM_SlabEdgeListApplyStyleToAllRows(benchmark::State& state)
{
  EdgeListDrawing drawing(state, int(state.range(0)));
  if (!drawing.ready())
    return;
  QorDictSlabEdgeStyle edgeStyles(drawing.slab()->database());
  if (!edgeStyles.isValid() || edgeStyles.getStandardRecordId().isNull()) {
    state.SkipWithError("the drawing has no edge style");
    return;
  }
  QorSlabEdgesListCtrl& list = drawing.list();
  list.loadAllEdges(drawing.slab());
  QorDbSlabStyle style;
  style.setEdgeStyleId(edgeStyles.getStandardRecordId());
  for (auto _ : state)
    benchmark::DoNotOptimize(list.applyStyleEdgeDefaults(drawing.slab(), style));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlabEdgeListApplyStyleToAllRows)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
