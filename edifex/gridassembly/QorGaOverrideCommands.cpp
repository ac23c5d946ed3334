// QorGaOverrideCommands.cpp - the cell, edge and division override commands:
// pick, find what is in force for the part now, ask, then replace.
#include "QorGaOverrideCommands.h"

#include <memory>
#include <optional>
#include <unordered_set>

#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaCommandFrame.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNgAssignments.h"
#include "QorGeNgOverrides.h"
#include "QorGridAssemblyCells.h"
#include "QorUiDlgGaOverrides.h"

namespace {

// Puts overrides on cells, edges and divisions of a grid assembly. The commands share one path: a
// pick gives an object and its markers, the assembly and its style are opened for read, and the
// content in force is looked up, first among the overrides and then in the grid definition, as the
// start of a dialog. Only after OK is the assembly opened for write; the old overrides for the
// same place are removed and a new one is added. Where several overrides fit, the last in the list
// counts.
enum GaOverrideText : unsigned {
  kGaOverridePickCellsPrompt = 4317,
  kGaOverridePickEdgePrompt = 6105,
  kGaOverrideNotAnEdgeText = 4181,
  kGaOverrideCellsReplacedText = 4311,
  kGaOverrideReplacedText = 6267,
};

/// The picked assembly and its style, both open for read, and the grid
/// definition and component set in force: the assembly's own when it has
/// a grid of its own, else the style's.
struct GaOverrideTarget {
  KyDbOpenGuard<QorDbGridAssembly> assembly;
  KyDbOpenGuard<QorDbGridAssemblyStyle> style;
  // Borrowed from the assembly or the style, so valid only while the guard holding that owner
  // stays open. Null when neither has a grid, which the commands have to test for.
  QorGeGridAssemblyDef* definition = nullptr;
  // Taken from the same owner as the definition, so that the definition's ids are looked up in the
  // matching set.
  QorGaComponentSet* components = nullptr;
};

// Needs both objects: without the style it gives nothing, even if the assembly has a grid of its
// own.
std::optional<GaOverrideTarget> gaOverrideOpen(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  if (!assembly)
    return std::nullopt;
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForRead);
  if (!style)
    return std::nullopt;
  GaOverrideTarget target{std::move(assembly), std::move(style)};
  if (QorGeGridAssemblyDef* own = target.assembly->gridDefinition()) {
    target.definition = own;
    target.components = target.assembly->componentSet();
  } else {
    target.definition = target.style->gridDefinition();
    target.components = target.style->componentSet();
  }
  return target;
}

/// Only the style is let go: the assembly is then opened for write.
bool gaOverrideUpgrade(GaOverrideTarget& target)
{
  target.style.close();
  return target.assembly->upgradeOpen() == Kymo::eOk;
}

/// An edge picked: its marker index, or nothing (4181 for a pick off the edges).
std::optional<QorGaPick> gaOverridePickEdge()
{
  std::optional<QorGaPick> pick = qorGaPickPart(kGaOverridePickEdgePrompt);
  if (pick && !qorGaIsEdgeMarker(pick->marker)) {
    qorGaPrint(kGaOverrideNotAnEdgeText);
    return std::nullopt;
  }
  return pick;
}

// Internal and boundary edges have separate lookups, so the id alone doesn't say which assignment
// is meant; the edge's kind decides.
QorGeNgEdgeAssignment* gaOverrideEdgeAssignment(const QorGeGridAssemblyDef& definition,
                                                const QorGridAssemblyEdge& edge)
{
  const auto id = static_cast<std::uint16_t>(edge.assignmentId());
  return edge.isInternal() ? definition.findInternalEdgeAssignment(id)
                           : definition.findBoundaryEdgeAssignment(id);
}

/// What the dialog starts from for a cell: the last override of its path,
/// else its assignment's infill.
std::optional<QorGaCellChoice> gaCurrentCellContent(const GaOverrideTarget& target,
                                                    const QorGridAssemblyCell& cell)
{
  const QorImpGridAssembly& assembly = *target.assembly->assemblyImp();
  for (int i = assembly.cellOverrideCount() - 1; i >= 0; --i)
    if (const QorGeNgCellOverride* old = assembly.cellOverrideAt(i);
        old && old->cellPath() == cell.indexPath()) {
      // An override to no infill is an answer in itself and must not fall through to the
      // assignment.
      if (old->hasNoInfill())
        return QorGaCellChoice{0, true, 0};
      return QorGaCellChoice{old->infillId(), false, old->sideFlags()};
    }
  const QorGeNgCellAssignment* assignment =
      target.definition
          ? target.definition->findCellAssignment(static_cast<std::uint16_t>(cell.assignmentId()))
          : nullptr;
  if (!assignment)
    return std::nullopt;
  return QorGaCellChoice{assignment->infillId(), false, 0};
}

/// Removes every cell override whose path is one of the paths; the count removed.
int gaRemoveCellOverrides(QorImpGridAssembly& assembly,
                          const std::unordered_set<QorGeNgPath, QorGaPathHash>& paths)
{
  int removed = 0;
  // Goes backwards because a removal moves later entries down: with matches at 1 and 2, taking 2
  // and then 1 hits both, while going forwards would step over the one that slid from 2 to 1.
  for (int i = assembly.cellOverrideCount() - 1; i >= 0; --i)
    if (const QorGeNgCellOverride* old = assembly.cellOverrideAt(i);
        old && paths.contains(old->cellPath())) {
      assembly.removeCellOverrideAt(i);
      ++removed;
    }
  return removed;
}

/// The element in the cell goes: the override decides afresh what fills it.
void gaEraseCellObject(const QorGridAssemblyCell& cell)
{
  if (cell.infillObjectId().isNull())
    return;
  if (KyDbOpenGuard<QorDbEntity> element(cell.infillObjectId(), KyDbOpenMode::eForWrite); element)
    element->erase();
}

} // namespace

// Expects the assembly open for write and cell indices with the marker base already taken off;
// indices that match no cell are skipped. The result counts overrides removed, not cells written:
// 3 cells, of which only one carried overrides, and that one 2, give 2.
int qorGaWriteCellOverrides(QorDbGridAssembly& assembly, const std::vector<int>& cells,
                            const QorGaCellChoice& choice)
{
  QorImpGridAssembly& imp = *assembly.assemblyImp();
  std::vector<const QorGridAssemblyCell*> found;
  std::unordered_set<QorGeNgPath, QorGaPathHash> paths;
  for (int index : cells)
    if (const QorGridAssemblyCell* cell = assembly.findCellByMarker(index)) {
      found.push_back(cell);
      paths.insert(cell->indexPath());
    }
  // Has to run before the loop that adds, because the new overrides have the same paths and would
  // be removed again.
  const int removed = gaRemoveCellOverrides(imp, paths);
  for (const QorGridAssemblyCell* cell : found) {
    gaEraseCellObject(*cell);
    auto added = std::make_unique<QorGeNgCellOverride>();
    added->applyObjectDefaults(assembly.database());
    added->setCellPath(cell->indexPath());
    if (choice.noInfill) {
      // Side flags go only with an infill; without one the choice's flags are ignored.
      added->clearInfill();
    } else {
      added->setInfillId(choice.infillId);
      added->setSideFlags(choice.flags);
    }
    imp.addCellOverride(std::move(added));
  }
  assembly.setNeedsUpdate(true);
  return removed;
}

void qorGaAddCellOverrideCommand()
{
  const std::optional<QorGaPick> pick = qorGaPickPart(kGaOverridePickCellsPrompt, true);
  if (!pick)
    return;
  std::vector<int> cells;
  // A pick may bring other parts along. Their markers are dropped, and message 4229 comes only if
  // no cell is left.
  for (int marker : pick->markers)
    if (qorGaIsCellMarker(marker))
      cells.push_back(marker - kQorGaCellMarkerBase);
  if (cells.empty()) {
    qorGaPrint(4229);
    return;
  }
  std::optional<GaOverrideTarget> target = gaOverrideOpen(pick->id);
  if (!target)
    return;
  // The first cell alone decides what the dialog starts from, while the choice made there is
  // written to all the cells.
  const QorGridAssemblyCell* first = target->assembly->findCellByMarker(cells.front());
  if (!first)
    return;
  const std::optional<QorGaCellChoice> now = gaCurrentCellContent(*target, *first);
  if (!now)
    return;
  QorUiDlgGaOverrideInfill dialog(nullptr, target->components, now->infillId, now->noInfill,
                                  now->flags);
  // The dialog runs while the objects are open for read, so a cancel leaves them unchanged; write
  // access is asked for only after OK.
  if (dialog.DoModal() != IDOK || !gaOverrideUpgrade(*target))
    return;
  const int removed =
      qorGaWriteCellOverrides(*target->assembly, cells,
                              {dialog.chosenInfillId(), dialog.isNoneChosen(), dialog.edgeFlags()});
  target->assembly.close();
  if (removed > 0)
    qorGaPrint(kGaOverrideCellsReplacedText, removed);
}

void qorGaAddEdgeOverrideCommand()
{
  const std::optional<QorGaPick> pick = gaOverridePickEdge();
  if (!pick)
    return;
  std::optional<GaOverrideTarget> target = gaOverrideOpen(pick->id);
  if (!target)
    return;
  const QorGridAssemblyEdge* edge =
      target->assembly->findEdgeByMarker(pick->marker - kQorGaEdgeMarkerBase);
  if (!edge)
    return;
  const QorGeNgPath path = edge->indexPath();
  std::uint16_t edgeId = 0;
  bool noEdge = false;
  bool overridden = false;
  // Stops at the last override for this edge. The flag overridden also tells the removal below
  // whether there is anything to look for.
  for (int i = target->assembly->assemblyImp()->edgeOverrideCount() - 1; i >= 0 && !overridden; --i)
    if (const QorGeNgEdgeOverride* old = target->assembly->assemblyImp()->edgeOverrideAt(i);
        old && old->edgePath() == path) {
      overridden = true;
      noEdge = old->hasNoEdge();
      edgeId = old->edgeId();
    }
  // The assignment is consulted only when no override was found. With neither, the dialog has no
  // starting value and the command ends.
  if (!overridden) {
    const QorGeNgEdgeAssignment* assignment =
        target->definition ? gaOverrideEdgeAssignment(*target->definition, *edge) : nullptr;
    if (!assignment)
      return;
    edgeId = assignment->edgeDefId();
  }
  QorUiDlgGaOverrideEdge dialog(nullptr, target->components, edgeId, noEdge, !edge->isInternal());
  if (dialog.DoModal() != IDOK || !gaOverrideUpgrade(*target))
    return;
  QorDbGridAssembly& assembly = *target->assembly;
  bool removed = false;
  // All overrides on this path go, not just the one the dialog started from, so the one added next
  // is the only one left.
  for (int i = assembly.assemblyImp()->edgeOverrideCount() - 1; overridden && i >= 0; --i)
    if (const QorGeNgEdgeOverride* old = assembly.assemblyImp()->edgeOverrideAt(i);
        old && old->edgePath() == path) {
      assembly.assemblyImp()->removeEdgeOverrideAt(i);
      removed = true;
    }
  auto added = std::make_unique<QorGeNgEdgeOverride>();
  added->applyObjectDefaults(qorWorkingDatabase());
  added->setEdgePath(path);
  if (dialog.isNoneChosen())
    added->clearEdge();
  else
    added->setEdgeId(dialog.chosenEdgeId());
  assembly.assemblyImp()->addEdgeOverride(std::move(added));
  assembly.setNeedsUpdate(true);
  target->assembly.close();
  if (removed)
    qorGaPrint(kGaOverrideReplacedText);
}

// The division is reached through an edge: the edge's assignment leads to the nested grid that
// owns it, and the override is for that grid's division.
void qorGaAddDivisionOverrideCommand()
{
  const std::optional<QorGaPick> pick = gaOverridePickEdge();
  if (!pick)
    return;
  // The id of the cell assignment that holds the nested grid; it stays 0 when the grid's parent is
  // not a cell assignment.
  std::uint16_t key = 0;
  std::uint16_t divisionId = 0;
  bool overridden = false;
  // Declared outside the block so that the choice outlives the read guards, which close at the
  // block's end.
  std::optional<QorUiDlgGaOverrideDivision> dialog;
  {
    std::optional<GaOverrideTarget> target = gaOverrideOpen(pick->id);
    if (!target || !target->definition)
      return;
    const QorGridAssemblyEdge* edge =
        target->assembly->findEdgeByMarker(pick->marker - kQorGaEdgeMarkerBase);
    const QorGeNgEdgeAssignment* assignment =
        edge ? gaOverrideEdgeAssignment(*target->definition, *edge) : nullptr;
    const auto* grid = assignment ? QorGeNestedGridDef::cast(assignment->ownerGridDef()) : nullptr;
    if (!grid)
      return;
    divisionId = grid->divisionId();
    if (const auto* holder = QorGeNgCellAssignment::cast(grid->parentImp()))
      key = holder->id();
    for (int i = target->assembly->assemblyImp()->divisionOverrideCount() - 1;
         i >= 0 && !overridden; --i)
      if (const QorGeNgDivisionOverride* old =
              target->assembly->assemblyImp()->divisionOverrideAt(i);
          old && old->cellAssignmentId() == key) {
        overridden = true;
        divisionId = old->divisionId();
      }
    dialog.emplace(nullptr, target->components, divisionId, grid->name());
    if (dialog->DoModal() != IDOK)
      return;
  }
  // A fresh open, not an upgrade: the block above has closed both objects and its pointers are
  // gone. The pick, the key, the overridden flag and the dialog's choice are what carries over.
  KyDbOpenGuard<QorDbGridAssembly> assembly(pick->id, KyDbOpenMode::eForWrite);
  if (!assembly)
    return;
  bool removed = false;
  // Division overrides are matched by cell assignment id, not by a path as those of cells and
  // edges are. The loop runs backwards for the same reason as in gaRemoveCellOverrides.
  for (int i = assembly->assemblyImp()->divisionOverrideCount() - 1; overridden && i >= 0; --i)
    if (const QorGeNgDivisionOverride* old = assembly->assemblyImp()->divisionOverrideAt(i);
        old && old->cellAssignmentId() == key) {
      assembly->assemblyImp()->removeDivisionOverrideAt(i);
      removed = true;
    }
  auto added = std::make_unique<QorGeNgDivisionOverride>();
  added->applyObjectDefaults(qorWorkingDatabase());
  added->setCellAssignmentId(key);
  added->setDivisionId(dialog->chosenDivisionId());
  assembly->assemblyImp()->addDivisionOverride(std::move(added));
  assembly.close();
  if (removed)
    qorGaPrint(kGaOverrideReplacedText);
}
