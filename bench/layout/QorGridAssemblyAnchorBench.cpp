// QorGridAssemblyAnchorBench.cpp - 1k to 100k objects anchored to the cells
// of a grid assembly of 100 by 100 cells, placed again after the assembly is
// resized and laid out. Each anchor finds its cell through the assembly's id
// index, so the time per object stays flat.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbBlockRef.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorFilingConvention.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGridAssemblyCells.h"
#include "QorTestPlacingInfill.h"

/// An assembly whose length a round changes.
class ResizedAssemblyImp : public QorImpGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(ResizedAssemblyImp)
  double length() const override { return mLength; }
  double height() const override { return 10000.0; }
  // Read by length() and written directly by the timed loop, which switches it between 12000 and
  // 10000.
  double mLength = 10000.0;
};

// The constructor hands the base a ResizedAssemblyImp, and impBaseClass() answers the same class.
// The imp's length() is virtual, so a layout that asks for it gets the length of the current
// round.
class ResizedAssembly : public QorDbGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(ResizedAssembly)
  ResizedAssembly() : QorDbGridAssembly(true) { setImp(std::make_unique<ResizedAssemblyImp>()); }
  const KyRxClass* impBaseClass() const override { return ResizedAssemblyImp::desc(); }
  // The cast is unchecked and holds only while the imp is the one set in the constructor.
  ResizedAssemblyImp& sized() { return *static_cast<ResizedAssemblyImp*>(imp()); }
};

KYRX_DEFINE_MEMBERS(QorTestPlacingInfill, QorGeNestedGridInfillDef, 40,
                    []() -> KyRxObject* { return new QorTestPlacingInfill; })
KYRX_DEFINE_MEMBERS(ResizedAssemblyImp, QorImpGridAssembly, 40,
                    []() -> KyRxObject* { return new ResizedAssemblyImp; })
KYRX_DEFINE_MEMBERS_DXF(
    ResizedAssembly, QorDbGridAssembly, 23, 3, 893,
    []() -> KyRxObject* { return new ResizedAssembly; }, "QOR_BENCH_RESIZED_ASSEMBLY",
    kQorCoreAppDescription)

namespace {

void setUpLibrary()
{
  // Static, since its address goes to QorCoreServices::acquire below and has to stay valid after
  // this function returns.
  static QorAppOvx app("QorGridAssemblyAnchorBench", nullptr, nullptr, QOR_CORE_TEXTS);
  // The initialiser runs on the first call only, so the benchmark may call this for every size
  // without registering the classes twice.
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    // These three classes are defined in the bench, so they are initialised by hand, before the
    // hierarchy is built over the registered classes.
    QorTestPlacingInfill::rxInit();
    ResizedAssemblyImp::rxInit();
    ResizedAssembly::rxInit();
    kyrxBuildClassHierarchy();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// 100 columns of 100 rows of placing infills.
std::unique_ptr<QorDbGridAssemblyStyle> hundredByHundred()
{
  // The definitions below refer to the components by number, in the order they are added here: the
  // infill is 1, the division with alongY false is 2 and the one with alongY true is 3. Adding
  // another component in between would shift these numbers.
  auto set = std::make_unique<QorGaComponentSet>();
  set->addInfill(std::make_unique<QorTestPlacingInfill>());
  for (const bool alongY : {false, true}) {
    auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
    division->setCellCount(100);
    division->setMeasuresAlongCurve(alongY);
    set->addDivision(std::move(division));
  }
  // Built from the inside out, because each part is moved into its owner: the infill cell into the
  // rows, the rows into the column, the column into the root.
  auto rows = std::make_unique<QorGeNestedGridDef>();
  rows->setDivisionId(3);
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(2);
  cell->setInfillId(1);
  rows->setDefaultCellAssignment(std::move(cell));
  auto root = std::make_unique<QorGeNestedGridDef>();
  root->setDivisionId(2);
  // A column carries a nested grid in place of an infill, so 100 columns of 100 rows come to
  // 10,000 cells with an infill.
  auto column = std::make_unique<QorGeNgCellAssignment>();
  column->setId(1);
  column->setNestedGrid(std::move(rows));
  root->setDefaultCellAssignment(std::move(column));
  auto style = std::make_unique<QorDbGridAssemblyStyle>();
  style->setGridDefinition(std::move(root));
  style->setComponentSet(std::move(set));
  return style;
}

/// Each anchored object placed once, so it hears of its assembly from then on.
void placeAll(KyDbDatabase& db)
{
  // The ids are gathered first and the space closed, so the block table record is not held open
  // while the objects are written. The test on the guard passes over ids that do not open as a
  // QorDbBlockRef.
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  std::vector<KyDbObjectId> ids;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    ids.push_back(it.objectId());
  space.close();
  for (const KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbBlockRef> object(id, KyDbOpenMode::eForWrite); object)
      object->updateEcs(true);
}

void BM_PlaceGridCellAnchoredObjectsAgain(benchmark::State& state)
{
  setUpLibrary();
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  KyDbObjectId style;
  {
    // The scope closes the dictionary before the drawing is filled. setAt gives back the id of the
    // style, which the assembly needs below.
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    named->setAt("GRID", hundredByHundred(), style);
  }
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  auto made = std::make_unique<ResizedAssembly>();
  made->setStyleId(style);
  KyDbObjectId assembly;
  space->appendKyDbEntity(assembly, std::move(made));
  std::vector<std::uint32_t> cells;
  {
    KyDbOpenGuard<QorDbGridAssembly> opened(assembly, KyDbOpenMode::eForWrite);
    // The layout has to run before the cells are read, since the anchors below are given ids taken
    // from it.
    opened->updateLayout();
    for (int i = 0; i < opened->assemblyImp()->cellCount(); ++i)
      if (const QorGridAssemblyCell* cell = opened->assemblyImp()->cellAt(i);
          cell->indexPath().size() == 3) // a row's cell, which holds an infill
        cells.push_back(cell->id());
  }
  // The size is used as a divisor and back() is called below, so an empty list has to stop here.
  if (cells.empty()) {
    state.SkipWithError("no cells");
    return;
  }
  KyDbObjectId last;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    auto anchor = std::make_unique<QorDbAnchorEntToGridAssembly>();
    anchor->setReferenceId(assembly);
    // The last object goes to the last cell, away from the fixed start.
    const bool probe = i + 1 == state.range(0);
    // The step of 7919 scatters the objects. It shares no factor with 10,000, so with that many
    // cells the objects reach every cell before one repeats: i = 1 takes cell 7919, i = 2 takes
    // 15838 % 10000 = 5838. The product is taken in 64 bits.
    anchor->setCellId(probe ? cells.back() : cells[std::size_t(i * 7919) % cells.size()]);
    auto object = std::make_unique<QorDbBlockRef>();
    object->setAnchor(std::move(anchor));
    space->appendKyDbEntity(last, std::move(object));
  }
  // Closed before placeAll opens the same record for reading and the objects for writing.
  space.close();
  placeAll(db);
  int round = 0;
  std::int64_t moved = 0;
  double before = 0.0;
  // A timed round covers the resize, the closing of the assembly and the reading of one object's
  // position.
  for (auto _ : state) {
    {
      KyDbOpenGuard<ResizedAssembly> opened(assembly, KyDbOpenMode::eForWrite);
      // mLength is a plain field with no setter to announce the change, so write access is
      // asserted by hand before it is set.
      opened->sized().assertWriteEnabled();
      // Round 1 gives 12000 and round 2 gives 10000 again. As the assembly starts at 10000, every
      // round is a real change of length.
      opened->sized().mLength = ++round % 2 ? 12000.0 : 10000.0;
      opened->setNeedsUpdate(true);
    }
    // Opened after the inner scope has closed the assembly. This is the object in the last cell,
    // and its origin carried through its ecs gives its place along X.
    KyDbOpenGuard<QorDbGeo> object(last, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    object->getEcs(ecs);
    const double x = KyGePoint3d(KyGePoint3d::kOrigin).transformBy(ecs).x;
    // Checks that the work took place: the position is compared with that of the round before, and
    // with 0 in the first round.
    moved += x != before ? 1 : 0;
    before = x;
  }
  // A value of 1 means that the probed object moved in every round; a lower one means that some
  // rounds timed less than a full placing.
  state.counters["rounds_that_moved_the_objects"] = double(moved) / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

} // namespace

// Runs 1000, 10,000 and 100,000 objects; the assembly keeps its size, so above 10,000 objects
// several share a cell.
BENCHMARK(BM_PlaceGridCellAnchoredObjectsAgain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_MAIN();
