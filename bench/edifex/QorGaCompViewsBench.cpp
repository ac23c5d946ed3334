// QorGaCompViewsBench.cpp - the component editor's grid-definition editor
// over a grid definition of 1k to 100k cell assignments: its rows filled
// (aim: linear, under 1 s at 100k), and one assignment renamed from its row
// label, which refreshes that row only (aim: the same time at every size).
#include <benchmark/benchmark.h>

#include <memory>

#include "../QorBenchModules.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgAssignments.h"
#include "QorSplitterWnd.h"
#include "QorUiDocGaStyleComponents.h"
#include "QorUiFvGridDefinitionEditor.h"

namespace {

/// The standard style's top grid given `count` named cells of its first infill.
KyDbObjectId fillStyle(KyDbDatabase* database, std::int64_t count)
{
  QorDictCurtainWallLayoutStyle styles(database);
  if (!styles.isValid())
    return {};
  const KyDbObjectId id = styles.getStandardRecordId();
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(id, KyDbOpenMode::eForWrite);
  if (!style || style->componentSet()->infillCount() == 0)
    return {};
  const std::uint16_t infill = style->componentSet()->infillAt(0)->id();
  QorGeGridAssemblyDef& top = *style->gridDefinition();
  for (std::int64_t i = 0; i < count; ++i) {
    auto cell = std::make_unique<QorGeNgCellAssignment>();
    cell->setInfillId(infill);
    cell->setName(("Cell " + std::to_string(i)).c_str());
    auto place = std::make_unique<QorIndexSpecifierLocation>();
    place->setSelectsFirst(true);
    cell->setIndexSpecifier(std::move(place));
    top.addCellAssignment(std::move(cell));
  }
  return id;
}

/// The editor shown in the panes of a window over the style's document.
template <class Step> void withEditor(benchmark::State& state, Step step)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  const KyDbObjectId style = fillStyle(document->database(), state.range(0));
  {
    QorUiDocGaStyleComponents doc;
    CWnd host;
    QorSplitterWnd splitter;
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    if (!style.isNull() && doc.attach(style) &&
        host.CreateEx(0, "Static", "Editor", WS_POPUP, RECT{0, 0, 800, 600}, nullptr, 0) &&
        splitter.create(&host, 3, &context)) {
      doc.setOwner(host.m_hWnd);
      doc.setSplitter(&splitter);
      doc.selectGrid(nullptr, doc.gridDefinition());
      if (auto* editor = dynamic_cast<QorUiFvGridDefinitionEditor*>(splitter.getPaneView(1)))
        step(state, doc, *editor);
      else
        state.SkipWithError("no grid-definition editor");
      doc.setSplitter(nullptr);
      doc.setOwner(nullptr);
    } else {
      state.SkipWithError("no style to edit or no window");
    }
    if (host.GetSafeHwnd())
      host.DestroyWindow();
  }
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}

void BM_FillGridDefinition(benchmark::State& state)
{
  withEditor(state,
             [](benchmark::State& s, QorUiDocGaCompBase& doc, QorUiFvGridDefinitionEditor& editor) {
               for (auto _ : s)
                 benchmark::DoNotOptimize(editor.assignments().setGrid(&doc, doc.gridDefinition()));
             });
}

void BM_RenameOneRow(benchmark::State& state)
{
  withEditor(state, [](benchmark::State& s, QorUiDocGaCompBase& doc,
                       QorUiFvGridDefinitionEditor& editor) {
    QorUiGaCompAssignments& rows = editor.assignments();
    // The middle cell's row, found once: a label edit names its row.
    CCatDisplayItem* row =
        rows.getItemPtr(rows.rowOf(doc.gridDefinition()->cellAssignmentAt(int(s.range(0) / 2))));
    if (!row) {
      s.SkipWithError("no row of the middle cell");
      return;
    }
    int round = 0;
    for (auto _ : s) {
      row->setLabel(("Renamed " + std::to_string(++round)).c_str());
      if (rows.renameFromLabel(&editor, *row) != Kymo::eOk) {
        s.SkipWithError("the rename was refused");
        break;
      }
    }
  });
}

BENCHMARK(BM_FillGridDefinition)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RenameOneRow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
