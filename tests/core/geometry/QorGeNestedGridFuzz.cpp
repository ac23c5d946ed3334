// QorGeNestedGridFuzz.cpp - native reading of grid definition records from
// arbitrary bytes: the first byte picks the class, the rest is its record;
// what was read is searched, laid out and written again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgOverrides.h"

namespace {

// The static initializer runs the registration for the first input only; later inputs in the same
// process reuse it.
void setUpOnce()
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

std::unique_ptr<QorImpObj> recordFor(std::uint8_t selector)
{
  // The remainder makes every byte value a valid choice: 200 % 6 = 2 gives a cell override, and 5
  // falls to the default.
  switch (selector % 6) {
  case 0:
    return std::make_unique<QorGeNestedGridDef>();
  case 1:
    return std::make_unique<QorGaComponentSet>();
  case 2:
    return std::make_unique<QorGeNgCellOverride>();
  case 3:
    return std::make_unique<QorGeNgCellMergeData>();
  case 4:
    return std::make_unique<QorGeNestedGridDivisionRepeat>();
  default:
    return std::make_unique<QorGeNestedGridDivisionManual>();
  }
}

/// What the layout asks of a record after reading it.
void use(const QorImpObj& record)
{
  // Each cast gives null for a record of another kind, so a record that matches none of the three
  // is only read and written.
  if (const auto* grid = QorGeNestedGridDef::cast(&record)) {
    // The ids need not exist in the record; the results are dropped, since only finishing the
    // search matters.
    grid->findCellAssignment(30);
    grid->findBoundaryEdgeAssignment(20);
    grid->maxCellAssignmentId(0);
    grid->maxEdgeAssignmentId(0);
    for (int index = 0; index < 4; ++index)
      grid->cellAssignmentFor(index, 4);
    grid->boundaryEdgeAssignmentForSide(2);
  }
  if (const auto* set = QorGaComponentSet::cast(&record))
    for (int i = 0; i < set->divisionCount(); ++i)
      if (const QorGeNestedGridDivision* division = set->divisionAt(i)) {
        std::vector<double> positions;
        // Radius 10 sends the sizes through the chord conversion.
        division->computeEdgePositions(0, 100, positions, 10, nullptr);
      }
  if (const auto* division = QorGeNestedGridDivision::cast(&record)) {
    std::vector<double> positions;
    // The long range makes even ordinary cell sizes ask for huge counts.
    division->computeEdgePositions(0, 1e9, positions, 0, nullptr);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  setUpOnce();
  // An empty input has no selector byte, and size - 1 would wrap around.
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr, bytes);
  const std::unique_ptr<QorImpObj> record = recordFor(data[0]);
  // The status is ignored on purpose: a record left half-read by a failure must also survive the
  // search, layout and writing below.
  record->qdfInFields(&filer);
  use(*record);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  record->qdfOutFields(&out);
  return 0;
}
