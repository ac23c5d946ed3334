// bench/layout/QorGridAssemblyBench.cpp - grid assemblies of 1k to 100k cells
// (an edge per cell) filed and read back, saved in a drawing and opened again,
// 10k path lookups in them, and nested grids of 10 x 10 to 100 x 100 cells laid out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorDbGridAssembly.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGridAssemblyCells.h"

namespace {

// Called at the start of each benchmark here; the static inside makes the later calls do nothing.
// The core class numbers are registered last, after the table reference is added and the hierarchy
// is built.
void registerClasses()
{
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    return true;
  }();
  (void)done;
}

/// The path of cell `index`: three levels of a hundred-way tree.
QorGeNgPath pathOf(int index)
{
  // The last two levels are the lower digits of the index in base 100: 12345 gives {0, 1, 23, 45}.
  // The second entry has no modulo, so different indices give different paths; the largest used
  // here, 99999, gives {0, 9, 99, 99}.
  return {0, index / 10000, (index / 100) % 100, index % 100};
}

// Ids start at 1, so cell and edge i both carry i + 1. An edge takes its cell's path with 1000
// appended, which makes it five entries long against four, so the two kinds of path cannot
// coincide.
std::unique_ptr<QorImpGridAssembly> assemblyOf(int cells)
{
  auto assembly = std::make_unique<QorImpGridAssembly>();
  for (int i = 0; i < cells; ++i) {
    auto cell = std::make_unique<QorGridAssemblyCell>();
    cell->setId(static_cast<std::uint32_t>(i + 1));
    cell->setIndexPath(pathOf(i));
    cell->setMaxX(1.0);
    cell->setMaxY(1.0);
    assembly->addCell(std::move(cell));
    auto edge = std::make_unique<QorGridAssemblyEdge>();
    QorGeNgPath path = pathOf(i);
    path.push_back(1000);
    edge->setIndexPath(path);
    edge->setEdgeId(static_cast<std::uint32_t>(i + 1));
    assembly->addEdge(std::move(edge));
  }
  return assembly;
}

void BM_GridAssemblyFileAndRead(benchmark::State& state)
{
  registerClasses();
  const auto assembly = assemblyOf(static_cast<int>(state.range(0)));
  // The filer and the assembly read into are made anew each round, so their construction and
  // release are timed too.
  for (auto _ : state) {
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    assembly->qdfOutFields(&filer);
    // Writing leaves the filer at its end; reading has to start from the beginning.
    filer.rewind();
    QorImpGridAssembly read;
    benchmark::DoNotOptimize(read.qdfInFields(&filer));
    // One lookup after the read brings the building of the path index into the measured time.
    benchmark::DoNotOptimize(read.cellWithPath(pathOf(0)));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridAssemblyFileAndRead)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_GridAssemblyPathLookups(benchmark::State& state)
{
  registerClasses();
  const int cells = static_cast<int>(state.range(0));
  const auto assembly = assemblyOf(cells);
  assembly->cellWithPath(pathOf(0)); // the index is built once, as after a read
  for (auto _ : state)
    for (int i = 0; i < 10000; ++i) {
      // The step of 7919 shares no factor with the cell counts used, so the lookups jump about.
      // With 10,000 cells or more the 10,000 paths all differ; with 1000 each comes up ten times.
      // The largest product, 9999 * 7919, is about 79 million and fits an int.
      const QorGeNgPath path = pathOf((i * 7919) % cells);
      benchmark::DoNotOptimize(assembly->cellWithPath(path));
      benchmark::DoNotOptimize(assembly->edgeWithPath(path));
    }
  state.SetComplexityN(state.range(0));
}
// The work per round is fixed at 10,000 paths, so growth in time from 1000 to 100,000 cells comes
// from the size of the assembly alone.
BENCHMARK(BM_GridAssemblyPathLookups)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

} // namespace

namespace {

/// A square assembly whose sizes derived assemblies would answer.
class SquareAssembly : public QorImpGridAssembly {
public:
  double length() const override { return 10000.0; }
  double height() const override { return 10000.0; }
};

/// n columns of n rows, with mullions and transoms between them.
void ownGrid(QorImpGridAssembly& assembly, int n)
{
  // Components are referred to by number in the order added: infill 1, divisions 2 and 3, and the
  // internal edge 4. The order here and the ids set below have to change together.
  auto set = std::make_unique<QorGaComponentSet>();
  set->addInfill(std::make_unique<QorGeNestedGridInfillDef>());
  for (const bool alongY : {false, true}) {
    auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
    division->setCellCount(static_cast<std::uint16_t>(n));
    division->setMeasuresAlongCurve(alongY);
    set->addDivision(std::move(division));
  }
  auto member = std::make_unique<QorGeNestedGridEdgeDef>();
  member->setDepth(20.0);
  member->setWidth(20.0);
  // Called once depth and width are both set, so that the extents are those of the finished 20 x
  // 20 member.
  member->updateProfileExtents();
  set->addInternalEdge(std::move(member));
  // Makes a new assignment at each call, because the rows and the root each take ownership of
  // their own; both point to edge definition 4.
  const auto internal = [] {
    auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
    assignment->setEdgeDefId(4);
    return assignment;
  };
  // The inner grid is completed first, since it is moved into the column's assignment and the
  // column into the root.
  auto rows = std::make_unique<QorGeNestedGridDef>();
  rows->setDivisionId(3);
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setInfillId(1);
  rows->setDefaultCellAssignment(std::move(cell));
  rows->setDefaultInternalEdgeAssignment(internal());
  auto root = std::make_unique<QorGeNestedGridDef>();
  root->setDivisionId(2);
  auto column = std::make_unique<QorGeNgCellAssignment>();
  column->setNestedGrid(std::move(rows));
  root->setDefaultCellAssignment(std::move(column));
  root->setDefaultInternalEdgeAssignment(internal());
  // The assembly owns the definition and the components from here on; callers pass them back to
  // layout() through its getters.
  assembly.setGridDefinition(std::move(root));
  assembly.setComponentSet(std::move(set));
}

void BM_GridAssemblyNestedLayout(benchmark::State& state)
{
  registerClasses();
  const int n = static_cast<int>(state.range(0));
  // Set up once outside the timed loop; every round lays out this same assembly again, so only
  // layout() is measured.
  SquareAssembly assembly;
  ownGrid(assembly, n);
  for (auto _ : state)
    if (assembly.layout(assembly.gridDefinition(), assembly.componentSet(), nullptr, false) !=
        Kymo::eOk)
      state.SkipWithError("layout refused");
  // The complexity is fitted against cells, not columns: n = 300 counts as 90,000.
  state.SetComplexityN(static_cast<long long>(n) * n);
}
// The dense range gives 10, 40, 70 and 100 columns, and 300 is added to reach far more cells.
BENCHMARK(BM_GridAssemblyNestedLayout)
    ->DenseRange(10, 100, 30)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

/// A drawing holding one assembly laid out in about `cells` framed cells, saved
/// as a native file and opened again.
void BM_GridAssemblySaveAndReopen(benchmark::State& state)
{
  registerClasses();
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    auto assembly = std::make_unique<QorDbGridAssembly>();
    // The layout is worked out in an assembly with a known size and then copied into the imp of
    // the database object, so the drawing is filed from the object's own imp and not from the
    // bench class.
    SquareAssembly laidOut;
    // The root is cut to a whole number, so 1000 asked for gives 31 x 31 = 961 cells and 100,000
    // gives 316 x 316 = 99,856. The complexity below still uses the number asked for.
    ownGrid(laidOut, static_cast<int>(std::sqrt(static_cast<double>(state.range(0)))));
    laidOut.layout(laidOut.gridDefinition(), laidOut.componentSet(), nullptr, false);
    assembly->assemblyImp()->copyFrom(&laidOut);
    // The cells were just copied in, so the object is not left marked for another layout.
    assembly->setNeedsUpdate(false);
    space->appendKyDbEntity(id, std::move(assembly));
  }
  // The process id in the name keeps runs at the same time from writing to one file. All rounds
  // reuse the name.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("QorGridAssemblyBench-" + std::to_string(::getpid()) + ".qdf"))
                               .string();
  for (auto _ : state) {
    if (db.saveAs(file) != Kymo::eOk)
      state.SkipWithError("save failed");
    // A separate database for each round, so every read starts afresh; its destruction is part of
    // the timed round.
    KyDbDatabase read(false);
    if (read.readDrawingFile(file) != Kymo::eOk)
      state.SkipWithError("reopen failed");
  }
  // The host is made to let go of the database before it is destroyed at the end of this function.
  hostApplicationServices()->setWorkingDatabase(nullptr);
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridAssemblySaveAndReopen)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
