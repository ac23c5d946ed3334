// bench/panels/QorPanelsNameDialogsBench.cpp - choosing among many names
// stays near linear: the definition choice over 1k to 100k names and the
// layer choice over 1k to 100k layers open with their preselection and close
// (10k in under 200 ms), the style editor over 1k to 100k mass-element
// styles opens with its preselection (10k in under 200 ms), and a linetype
// file of 1k to 100k definitions is read and sorted in O(n log n).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorDbDictRecord.h"
#include "QorDbMassElemStyle.h"
#include "QorDefinitionFiles.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgGenericDefId.h"
#include "QorUiDlgLayer.h"

#include "../QorBenchModules.h"

namespace {

std::string numberedName(const char* stem, long i)
{
  char name[64];
  std::snprintf(name, sizeof name, "%s %06ld", stem, i);
  return name;
}

void BM_DefinitionChoiceOpenedWithItsPreselection(benchmark::State& state)
{
  setenv("QOR_RESOURCE_DIR", QOR_SOURCE_RESOURCES, 1);
  QorStrObjIdList names;
  for (long i = state.range(0); i > 0; --i)
    names.insertSorted(numberedName("Style", i).c_str(), KyDbObjectId());
  KyWinDriver::instance().setFailureHandler(
      [&state](const std::string& what) { state.SkipWithError(what.c_str()); });
  for (auto _ : state) {
    QorUiDlgGenericDefId dialog(nullptr, names, KyDbObjectId(), true);
    KyWinScript().dialog(QorUiDlgGenericDefId::kTemplate).click(IDOK);
    if (dialog.DoModal() != IDOK) {
      state.SkipWithError("the choice did not open");
      break;
    }
    benchmark::DoNotOptimize(dialog.selectedIndex());
  }
  KyWinDriver::instance().reset();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DefinitionChoiceOpenedWithItsPreselection)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The layer choice over n layers of the working drawing, the last one preselected:
// listing, the rows' texts and the preselection.
void BM_LayerChoiceOpenedWithItsPreselection(benchmark::State& state)
{
  setenv("QOR_RESOURCE_DIR", QOR_SOURCE_RESOURCES, 1);
  KyDbDatabase database;
  KyDbObjectId last;
  {
    KyDbOpenGuard<KyDbLayerTable> layers(database.layerTableId(), KyDbOpenMode::eForWrite);
    for (long i = 0; i < state.range(0); ++i) {
      auto layer = std::make_unique<KyDbLayerTableRecord>();
      layer->setName(numberedName("Layer", i));
      layers->add(std::move(layer), last);
    }
  }
  KyDbHostApplicationServices* services = hostApplicationServices();
  KyDbDatabase* before = services->workingDatabase();
  services->setWorkingDatabase(&database);
  KyWinDriver::instance().setFailureHandler(
      [&state](const std::string& what) { state.SkipWithError(what.c_str()); });
  for (auto _ : state) {
    QorUiDlgLayer dialog(nullptr, true);
    dialog.selectById(last);
    KyWinScript().dialog(QorUiDlgLayer::kTemplate).click(IDOK);
    if (dialog.DoModal() != IDOK || dialog.getSelectedId() != last) {
      state.SkipWithError("the layer choice did not open with its preselection");
      break;
    }
  }
  KyWinDriver::instance().reset();
  services->setWorkingDatabase(before);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayerChoiceOpenedWithItsPreselection)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

/// An editor that edits nothing: the timing is of listing and preselecting.
class QorBenchStyleEditor : public QorUiDlgDictEditor {
public:
  using QorUiDlgDictEditor::QorUiDlgDictEditor;
  KyDbObjectId editRecord(QorDbDictRecord*, QorStrListUnsorted&) override { return {}; }
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override
  {
    return std::make_unique<QorDictMassElemStyle>(database);
  }
};

// The style editor over n mass-element styles of the working drawing, the
// last one preselected: the sorted list, the rows with their descriptions,
// the selection and the transaction it runs in.
void BM_StyleEditorOpenedWithItsPreselection(benchmark::State& state)
{
  // The styles are the core module's classes, registered as it loads.
  if (!qorBenchLoadModule("QorPanels40")) {
    state.SkipWithError("the panel module didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase* database = document->database();
  qorStandardMassElemStyleId(database);
  QorDictMassElemStyle styles(database);
  KyDbObjectId last;
  for (long i = state.range(0); styles.isValid() && i > 0; --i)
    styles.setAt(numberedName("Style", i).c_str(), styles.createRecord(), &last);
  KyWinDriver::instance().setFailureHandler(
      [&state](const std::string& what) { state.SkipWithError(what.c_str()); });
  for (auto _ : state) {
    QorBenchStyleEditor editor(nullptr, &styles);
    // Opened with a record given, the editor edits it at once; this one
    // edits nothing, so the dialog ends cancelled as soon as it is up.
    editor.setSelectedRecordId(last);
    if (editor.DoModal() != IDCANCEL || editor.getSelectedRecordId() != last) {
      state.SkipWithError("the editor did not open with its preselection");
      break;
    }
  }
  KyWinDriver::instance().reset();
  kyDocManagerPtr()->closeDocument(document);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StyleEditorOpenedWithItsPreselection)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_LinetypeFileRead(benchmark::State& state)
{
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qor-bench-" + std::to_string(::getpid()) + ".lin");
  {
    std::ofstream out(file);
    for (long i = state.range(0); i > 0; --i)
      out << "*" << numberedName("LT", i) << ",Dashed __ __ __\nA,12.7,-6.35\n";
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(qorReadLinetypeFile(file.string(), nullptr));
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LinetypeFileRead)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
