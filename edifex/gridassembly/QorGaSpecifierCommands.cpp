// QorGaSpecifierCommands.cpp - the cell and edge specifier commands: pick a
// part, find the assignment that produced it and the grid holding that,
// ask, then write; a cancel at any question leaves the assembly as it was.
#include "QorGaSpecifierCommands.h"

#include <memory>
#include <optional>

#include "QorDbAccessUtils.h"
#include "QorEdUtils.h"
#include "QorGaCommandFrame.h"
#include "QorGaContentsQuestions.h"
#include "QorGaSpecifierQuestions.h"
#include "QorGeCustomGrid.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNgAssignments.h"
#include "QorGridAssemblyCells.h"
#include "QorKeywordArray.h"
#include "QorUniqueNameValidator.h"

namespace {

// Text numbers for qorGaPrint, qorGaPickPart and qorEdifexText. The three base names feed
// qorGaNewAssignmentName; the messages of the two remove commands are plain numbers where they are
// printed.
enum GaSpecText : unsigned {
  kGaSpecPickCellPrompt = 5991,
  kGaSpecPickEdgePrompt = 6105,
  kGaSpecNotACellText = 4179,
  kGaSpecWholeGridText = 4180,
  kGaSpecNotAnEdgeText = 4181,
  kGaSpecNoOwnGridText = 4177,
  kGaSpecNotNestedText = 4169,
  kGaSpecCustomGridText = 4176,
  kGaSpecCellUsedPrompt = 5970,
  kGaSpecEdgeUsedPrompt = 5973,
  kGaSpecCellBaseName = 3778,
  kGaSpecBoundaryBaseName = 3777,
  kGaSpecInternalBaseName = 3782,
};

// The values match the `kind` argument described in the header. The helpers below treat anything
// that is neither cells nor boundary as internal.
enum GaAssignmentKind : int { kGaCells = 0, kGaBoundary = 1, kGaInternal = 2 };

/// A picked cell's assembly (open), cell, assignment and holding grid.
struct GaCellTarget {
  // The pointers below are borrowed from the assembly this guard holds open, so use them only
  // while the target lives.
  KyDbOpenGuard<QorDbGridAssembly> assembly;
  QorGridAssemblyCell* cell = nullptr;
  QorGeNgCellAssignment* assignment = nullptr;
  // The grid whose list holds the assignment: the top definition or one nested in it. Adding and
  // removing go through it, not through gridDefinition().
  QorGeGridAssemblyDef* holder = nullptr;
};

// The same for a picked edge. internal() dereferences `edge`, so it may be called only once the
// edge has been found.
struct GaEdgeTarget {
  KyDbOpenGuard<QorDbGridAssembly> assembly;
  QorGridAssemblyEdge* edge = nullptr;
  QorGeNgEdgeAssignment* assignment = nullptr;
  QorGeGridAssemblyDef* holder = nullptr;
  bool internal() const { return edge->isInternal(); }
};

/// The picked object opened, or nothing (4177 when it has no grid of its own).
std::optional<KyDbOpenGuard<QorDbGridAssembly>> gaOpenOwnGrid(KyDbObjectId id, KyDbOpenMode mode)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, mode);
  if (!assembly)
    return std::nullopt;
  if (!assembly->gridDefinition()) {
    qorGaPrint(kGaSpecNoOwnGridText);
    return std::nullopt;
  }
  // The guard moves into the optional, so the assembly stays open for the caller.
  return assembly;
}

/// The cell of the marker, its assignment and holder; false when one is missing.
bool gaFindCell(GaCellTarget& target, int marker)
{
  // A picked marker counts from kQorGaCellMarkerBase, the lookup from 0: base + 5 finds marker 5.
  target.cell = target.assembly->findCellByMarker(marker - kQorGaCellMarkerBase);
  if (!target.cell)
    return false;
  // The search starts at the top definition, but the assignment found may belong to a nested grid,
  // so the holder is asked of the assignment itself.
  target.assignment = target.assembly->gridDefinition()->findCellAssignment(
      static_cast<std::uint16_t>(target.cell->assignmentId()));
  target.holder = target.assignment ? target.assignment->ownerGridDef() : nullptr;
  return target.holder != nullptr;
}

/// A cell picked (4179 for another part), its assembly opened in `mode`.
std::optional<GaCellTarget> gaPickCell(KyDbOpenMode mode)
{
  const std::optional<QorGaPick> pick = qorGaPickPart(kGaSpecPickCellPrompt);
  if (!pick)
    return std::nullopt;
  if (!qorGaIsCellMarker(pick->marker)) {
    qorGaPrint(kGaSpecNotACellText);
    return std::nullopt;
  }
  auto assembly = gaOpenOwnGrid(pick->id, mode);
  if (!assembly)
    return std::nullopt;
  // The guard has to be in the target first, because gaFindCell reads the assembly from there.
  GaCellTarget target{std::move(*assembly)};
  if (!gaFindCell(target, pick->marker))
    return std::nullopt;
  return target;
}

// An edge picked (4181 for another part), its assembly opened in `mode`. With `refuseCustomGrid` a
// custom top definition ends it with 4176; only the remove command asks for that.
std::optional<GaEdgeTarget> gaPickEdge(KyDbOpenMode mode, bool refuseCustomGrid)
{
  const std::optional<QorGaPick> pick = qorGaPickPart(kGaSpecPickEdgePrompt);
  if (!pick)
    return std::nullopt;
  if (!qorGaIsEdgeMarker(pick->marker)) {
    qorGaPrint(kGaSpecNotAnEdgeText);
    return std::nullopt;
  }
  auto assembly = gaOpenOwnGrid(pick->id, mode);
  if (!assembly)
    return std::nullopt;
  GaEdgeTarget target{std::move(*assembly)};
  QorGeGridAssemblyDef* top = target.assembly->gridDefinition();
  // Only the class of the top definition is tested, and before any assignment is looked up.
  if (refuseCustomGrid && (QorGeCustomGrid::cast(top) || QorGeCustomAssemblyDef::cast(top))) {
    qorGaPrint(kGaSpecCustomGridText);
    return std::nullopt;
  }
  target.edge = target.assembly->findEdgeByMarker(pick->marker - kQorGaEdgeMarkerBase);
  if (!target.edge)
    return std::nullopt;
  const auto id = static_cast<std::uint16_t>(target.edge->assignmentId());
  // Internal and boundary assignments have separate lookups, so the edge's kind must pick the
  // right one; the id alone does not tell which is meant.
  target.assignment =
      target.internal() ? top->findInternalEdgeAssignment(id) : top->findBoundaryEdgeAssignment(id);
  target.holder = target.assignment ? target.assignment->ownerGridDef() : nullptr;
  if (!target.holder)
    return std::nullopt;
  return target;
}

/// The name of assignment `index` of the kind's list.
const std::string* gaAssignmentName(const QorGeGridAssemblyDef& grid, int kind, int index)
{
  if (kind == kGaCells) {
    const QorGeNgCellAssignment* cell = grid.cellAssignmentAt(index);
    return cell ? &cell->name() : nullptr;
  }
  const QorGeNgEdgeAssignment* edge = kind == kGaBoundary ? grid.boundaryEdgeAssignmentAt(index)
                                                          : grid.internalEdgeAssignmentAt(index);
  return edge ? &edge->name() : nullptr;
}

// The kinds branch as in gaAssignmentName and gaListIndex. Keep the three alike, or a loop up to
// this count would index another kind's list.
int gaAssignmentCount(const QorGeGridAssemblyDef& grid, int kind)
{
  return kind == kGaCells      ? grid.cellAssignmentCount()
         : kind == kGaBoundary ? grid.boundaryEdgeAssignmentCount()
                               : grid.internalEdgeAssignmentCount();
}

/// The index of the assignment in the kind's list of the grid, or -1.
template <class Assignment>
int gaListIndex(const QorGeGridAssemblyDef& grid, int kind, const Assignment* assignment)
{
  for (int i = 0; i < gaAssignmentCount(grid, kind); ++i) {
    // Cell and edge assignments are different types, so addresses are compared as plain pointers.
    // The match is the very same object, not one with an equal name or id.
    const void* at = kind == kGaCells ? static_cast<const void*>(grid.cellAssignmentAt(i))
                     : kind == kGaBoundary
                         ? static_cast<const void*>(grid.boundaryEdgeAssignmentAt(i))
                         : static_cast<const void*>(grid.internalEdgeAssignmentAt(i));
    if (at == assignment)
      return i;
  }
  return -1;
}

/// Asks "Used" (0) or "Element" (1, the default) with the prompt; -1 for neither.
int gaAskUsedOrElement(unsigned prompt)
{
  // The answer is the position in the order added, Used 0 and Element 1; both modify commands test
  // these numbers, so the order must stay.
  QorKeywordArray kinds(qorEdifexAppName().c_str());
  kinds.add(5191, "Used", 4604, 1, 1);
  kinds.add(5188, "Element", 4601, 1, 1);
  kinds.setDefault(1);
  return qorAskKeywordIndex(
      kinds, [prompt](const std::string& shown) { return qorEdifexText(prompt, shown); });
}

/// The edge component of the edge's kind, asked for.
bool gaChooseEdgeComponent(std::uint16_t& id, const GaEdgeTarget& target)
{
  // True means cancelled, as with the two questions it passes on; `id` counts only after false.
  return target.internal() ? qorChooseInternalEdgeComponent(id, *target.assembly)
                           : qorChooseBoundaryEdgeComponent(id, *target.assembly);
}

// Called after the write is done, so the assembly is open for write by then.
void gaMarkChanged(QorDbGridAssembly& assembly)
{
  assembly.setNeedsUpdate(true);
}

} // namespace

std::string qorGaNewAssignmentName(const QorGeGridAssemblyDef& top,
                                   const QorGeGridAssemblyDef& target, int kind, unsigned baseText)
{
  QorUniqueNameValidator names;
  // Room for both lists, 4 and 3 names giving 7. When the top definition is itself the target, its
  // names are counted and added twice.
  names.reserve(std::size_t(gaAssignmentCount(top, kind) + gaAssignmentCount(target, kind)));
  for (const QorGeGridAssemblyDef* grid : {&top, &target})
    for (int i = 0; i < gaAssignmentCount(*grid, kind); ++i)
      if (const std::string* name = gaAssignmentName(*grid, kind, i))
        names.add(*name);
  // Candidates are tried in sequence order and the first one not taken wins. If the sequence runs
  // out the result is empty, and the add commands then leave the assignment's name as it is.
  for (QorRmNameSequence candidates(qorEdifexText(baseText), 0, 2, -1); !candidates.atEnd();
       candidates.next()) {
    std::string candidate = candidates.current();
    if (!names.contains(candidate))
      return candidate;
  }
  return {};
}

void qorGaNumberNestedGrid(QorDbGridAssembly& assembly, QorGeNestedGridDef& grid)
{
  QorImpGridAssembly& imp = *assembly.assemblyImp();
  // Ids are drawn from the assembly's own counters, one for cells and one shared by boundary and
  // internal edges. The commands therefore call this only after the last question and with the
  // assembly open for write. A default assignment the grid lacks is skipped.
  if (QorGeNgCellAssignment* cell = grid.defaultCellAssignment())
    cell->setId(imp.nextCellAssignmentId());
  if (QorGeNgEdgeAssignment* boundary = grid.defaultBoundaryEdgeAssignment()) {
    boundary->setId(imp.nextEdgeAssignmentId());
    // A nested grid's boundary on the one frame member would double it:
    // the grid's own boundary gets a shallow member of its own.
    QorGaComponentSet* set = assembly.componentSet();
    // Adding the member raises the count from 1 to 2, so for the next nested grid this test fails
    // and its boundary keeps the edge definition it already has.
    if (set && set->boundaryEdgeCount() == 1) {
      auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
      // Defaults go in first; applied later they could overwrite the depth and offset set here.
      edge->applyObjectDefaults(qorWorkingDatabase());
      edge->setDepth(2.0);
      edge->setOffsetX(-1.0);
      // Ownership moves to the set in the add, so a plain pointer is kept to read the id. It is
      // used only after eOk, since a refused edge may already be gone.
      QorGeNestedGridEdgeDef* added = edge.get();
      if (set->addBoundaryEdge(std::move(edge)) == Kymo::eOk)
        boundary->setEdgeDefId(added->id());
    }
  }
  if (QorGeNgEdgeAssignment* internal = grid.defaultInternalEdgeAssignment())
    internal->setId(imp.nextEdgeAssignmentId());
}

// All questions are asked with the assembly open for read only. The new assignment is built on the
// side and joins the holder's list after the upgrade to write, so any earlier return just drops
// it.
void qorGaAddCellSpecifierCommand()
{
  std::optional<GaCellTarget> target = gaPickCell(KyDbOpenMode::eForRead);
  if (!target)
    return;
  std::unique_ptr<QorIndexSpecifier> specifier;
  // True means cancelled. With no existing specifier passed, a completed question always leaves a
  // new one in `specifier`.
  if (qorPickCellIndexSpecifier(specifier, nullptr, *target->assembly, *target->cell))
    return;
  auto assignment = std::make_unique<QorGeNgCellAssignment>();
  assignment->applyObjectDefaults(qorWorkingDatabase());
  // Set when the chosen contents are a nested grid, whose default assignments still need ids;
  // otherwise it stays null.
  QorGeNestedGridDef* grid = nullptr;
  if (qorChooseCellContents(*assignment, *target->assembly, grid))
    return;
  assignment->setIndexSpecifier(std::move(specifier));
  QorDbGridAssembly& assembly = *target->assembly;
  // A failed upgrade ends the command before any id has been drawn.
  if (assembly.upgradeOpen() != Kymo::eOk)
    return;
  if (grid)
    qorGaNumberNestedGrid(assembly, *grid);
  // The name is checked against the top definition's cell assignments as well as the holder's,
  // although only the holder receives the new one.
  const std::string name = qorGaNewAssignmentName(*assembly.gridDefinition(), *target->holder,
                                                  kGaCells, kGaSpecCellBaseName);
  if (!name.empty())
    assignment->setName(name.c_str());
  assignment->setId(assembly.assemblyImp()->nextCellAssignmentId());
  // The holder takes ownership; `assignment` is empty from here on.
  target->holder->addCellAssignment(std::move(assignment));
  gaMarkChanged(assembly);
}

// A picked cell changes its assignment; any other part changes the division of the whole top grid.
// Either way the questions work on a copy, which is written back only after the upgrade to write,
// so a cancel needs no undoing.
void qorGaModifyCellSpecifierCommand()
{
  const std::optional<QorGaPick> pick = qorGaPickPart(kGaSpecPickCellPrompt);
  if (!pick)
    return;
  const bool wholeGrid = !qorGaIsCellMarker(pick->marker);
  if (wholeGrid)
    qorGaPrint(kGaSpecWholeGridText);
  auto opened = gaOpenOwnGrid(pick->id, KyDbOpenMode::eForRead);
  if (!opened)
    return;
  GaCellTarget target{std::move(*opened)};
  QorDbGridAssembly& assembly = *target.assembly;
  QorGeGridAssemblyDef* top = assembly.gridDefinition();
  std::unique_ptr<QorGeNestedGridDef> gridCopy;
  std::unique_ptr<QorGeNgCellAssignment> copy;
  QorGeNestedGridDef* numbered = nullptr;
  if (wholeGrid) {
    // Only a nested grid definition has a division this question can change; other top definitions
    // end with 4169.
    const auto* nested = QorGeNestedGridDef::cast(top);
    if (!nested) {
      qorGaPrint(kGaSpecNotNestedText);
      return;
    }
    gridCopy = std::make_unique<QorGeNestedGridDef>();
    if (gridCopy->copyFrom(nested) != Kymo::eOk || qorChooseNestedGridDivision(*gridCopy, assembly))
      return;
  } else {
    if (!gaFindCell(target, pick->marker))
      return;
    copy = std::make_unique<QorGeNgCellAssignment>();
    if (copy->copyFrom(target.assignment) != Kymo::eOk)
      return;
    // Starts as cancelled, so an answer of neither keyword (-1) falls through to the return below.
    bool cancelled = true;
    // The holder's default assignment is not asked Used or Element; it goes straight to its
    // contents.
    if (target.holder->defaultCellAssignment() == target.assignment) {
      cancelled = qorChooseCellContents(*copy, assembly, numbered);
    } else {
      const int answer = gaAskUsedOrElement(kGaSpecCellUsedPrompt);
      if (answer == 0) {
        std::unique_ptr<QorIndexSpecifier> other;
        // The copy's own specifier is offered for reuse. If the user stays with its class it is
        // changed in place and `other` stays null; choosing Location over an explicit index list
        // puts a new specifier in `other`.
        cancelled =
            qorPickCellIndexSpecifier(other, copy->indexSpecifier(), assembly, *target.cell);
        if (!cancelled && other)
          copy->setIndexSpecifier(std::move(other));
      } else if (answer == 1) {
        cancelled = qorChooseCellContents(*copy, assembly, numbered);
      }
    }
    if (cancelled)
      return;
  }
  if (assembly.upgradeOpen() != Kymo::eOk)
    return;
  // The ids must be in the copy before it is copied back, or the assignment would receive a nested
  // grid without them.
  if (numbered)
    qorGaNumberNestedGrid(assembly, *numbered);
  // `gridCopy` is set only on the whole-grid path; on the cell path gaFindCell has made sure of
  // target.assignment.
  if (gridCopy)
    top->copyFrom(gridCopy.get());
  else
    target.assignment->copyFrom(copy.get());
  gaMarkChanged(assembly);
}

// Opened for write at once, since no question follows the pick.
void qorGaRemoveCellSpecifierCommand()
{
  std::optional<GaCellTarget> target = gaPickCell(KyDbOpenMode::eForWrite);
  if (!target)
    return;
  const int index = gaListIndex(*target->holder, kGaCells, target->assignment);
  if (index >= 0) {
    // The message counts from 1, so index 2 is shown as 3. After the removal target->assignment
    // must not be used, as the list owned it.
    qorGaPrint(3531, index + 1);
    target->holder->removeCellAssignmentAt(index);
  } else {
    qorGaPrint(4172);
  }
  gaMarkChanged(*target->assembly);
}

// Follows the cell command, but the edge's kind decides what is asked: an internal edge gets the
// index or location question, a boundary edge the four sides.
void qorGaAddEdgeSpecifierCommand()
{
  std::optional<GaEdgeTarget> target = gaPickEdge(KyDbOpenMode::eForRead, false);
  if (!target)
    return;
  std::unique_ptr<QorIndexSpecifier> specifier;
  const bool cancelled =
      target->internal()
          ? qorPickEdgeIndexSpecifier(specifier, nullptr, *target->assembly, *target->edge)
          : qorPickBoundaryEdgeSides(specifier, nullptr);
  std::uint16_t component = 0;
  // The component is asked for only if the first question was completed.
  if (cancelled || gaChooseEdgeComponent(component, *target))
    return;
  auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
  assignment->applyObjectDefaults(qorWorkingDatabase());
  QorDbGridAssembly& assembly = *target->assembly;
  if (assembly.upgradeOpen() != Kymo::eOk)
    return;
  assignment->setEdgeDefId(component);
  assignment->setId(assembly.assemblyImp()->nextEdgeAssignmentId());
  assignment->setIndexSpecifier(std::move(specifier));
  // The kind settles three things that must agree: the list whose names are checked, the base
  // name, and the list the assignment joins. Names are compared within one kind only.
  const int kind = target->internal() ? kGaInternal : kGaBoundary;
  const std::string name = qorGaNewAssignmentName(*assembly.gridDefinition(), *target->holder, kind,
                                                  target->internal() ? kGaSpecInternalBaseName
                                                                     : kGaSpecBoundaryBaseName);
  if (!name.empty())
    assignment->setName(name.c_str());
  if (target->internal())
    target->holder->addInternalEdgeAssignment(std::move(assignment));
  else
    target->holder->addBoundaryEdgeAssignment(std::move(assignment));
  gaMarkChanged(assembly);
}

// The answers are gathered in locals or in a clone, then written into the assignment itself once
// the assembly is open for write.
void qorGaModifyEdgeSpecifierCommand()
{
  std::optional<GaEdgeTarget> target = gaPickEdge(KyDbOpenMode::eForRead, false);
  if (!target)
    return;
  QorDbGridAssembly& assembly = *target->assembly;
  QorGeNgEdgeAssignment& assignment = *target->assignment;
  const QorGeNgEdgeAssignment* defaultOne = target->internal()
                                                ? target->holder->defaultInternalEdgeAssignment()
                                                : target->holder->defaultBoundaryEdgeAssignment();
  // The holder's default assignment counts as answered Element, so only its component can be
  // changed.
  const int answer = defaultOne == &assignment ? 1 : gaAskUsedOrElement(kGaSpecEdgeUsedPrompt);
  if (answer == 1) {
    std::uint16_t component = 0;
    // The order matters: a cancelled component question returns before the upgrade is tried.
    if (gaChooseEdgeComponent(component, *target) || assembly.upgradeOpen() != Kymo::eOk)
      return;
    assignment.setEdgeDefId(component);
    gaMarkChanged(assembly);
    return;
  }
  // Ends here for neither keyword, and for an assignment without a specifier to start from.
  if (answer != 0 || !assignment.indexSpecifier())
    return;
  // The questions may change the specifier they are given, and the assembly is still open for read
  // only, so they get a clone. `cloned` keeps ownership; `copy` is only its typed view.
  std::unique_ptr<KyRxObject> cloned(assignment.indexSpecifier()->clone());
  auto* copy = cloned ? QorIndexSpecifier::cast(cloned.get()) : nullptr;
  if (!copy)
    return;
  std::unique_ptr<QorIndexSpecifier> other;
  const bool cancelled = target->internal()
                             ? qorPickEdgeIndexSpecifier(other, copy, assembly, *target->edge)
                             : qorPickBoundaryEdgeSides(other, copy);
  if (cancelled || assembly.upgradeOpen() != Kymo::eOk)
    return;
  // A specifier of another class replaces the old one. Otherwise the clone was changed in place
  // and its values are copied back: with sides 15 turned into 3, `other` is null and the clone
  // holds 3.
  if (other)
    assignment.setIndexSpecifier(std::move(other));
  else
    assignment.indexSpecifier()->copyFrom(copy);
  gaMarkChanged(assembly);
}

// Works like the cell removal, but on the list of the edge's kind, and custom top grids are
// refused in gaPickEdge.
void qorGaRemoveEdgeSpecifierCommand()
{
  std::optional<GaEdgeTarget> target = gaPickEdge(KyDbOpenMode::eForWrite, true);
  if (!target)
    return;
  const bool internal = target->internal();
  const int kind = internal ? kGaInternal : kGaBoundary;
  const int index = gaListIndex(*target->holder, kind, target->assignment);
  if (index >= 0) {
    // Internal and boundary edges have their own messages, and the number shown counts from 1.
    qorGaPrint(internal ? 3532 : 3530, index + 1);
    if (internal)
      target->holder->removeInternalEdgeAssignmentAt(index);
    else
      target->holder->removeBoundaryEdgeAssignmentAt(index);
  } else {
    qorGaPrint(internal ? 4173 : 4175);
  }
  gaMarkChanged(*target->assembly);
}
