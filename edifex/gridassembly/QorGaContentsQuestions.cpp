// QorGaContentsQuestions.cpp - numbered component lists on the command line
// and the contents of cell assignments.
#include "QorGaContentsQuestions.h"

#include <optional>
#include <string>

#include "KyRxHost.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEdUtils.h"
#include "QorGaCommandFrame.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorKeywordArray.h"
#include "QorUiPrBase.h"

namespace {

// Asks which component an assignment should use and stores the answer only once every question has
// been answered. One table entry per component family feeds a shared routine that prints the
// numbered list, reads a number and turns it into a component id; the public choosers differ only
// in the entry they pass. The cell question builds on these choosers and on the function that
// makes a default nested grid. True means cancelled throughout, so callers return early on it and
// reach their setters only on false.
constexpr unsigned kGaContentsPrompt = 5971;
constexpr unsigned kGaDropNestedGridQuestion = 3535;

/// One family of components: its list, its texts and where it may come from.
struct GaComponentList {
  unsigned emptyText;
  unsigned prompt;
  // Lets the style's components stand in when the assembly has no set of its own; false for
  // divisions.
  bool styleToo;
  int (QorGaComponentSet::*count)() const;
  /// The id and name of the component at a position.
  void (*entry)(const QorGaComponentSet& set, int index, std::uint16_t& id, std::string& name);
};

// The accessor is a template argument, so each instantiation is an ordinary function whose address
// fits the table's entry pointer.
template <class Component, Component* (QorGaComponentSet::*At)(int) const>
void gaComponentEntry(const QorGaComponentSet& set, int index, std::uint16_t& id, std::string& name)
{
  const Component* component = (set.*At)(index);
  // A null component reads as id 0 with an empty name, so its number still appears in the list and
  // positions stay aligned.
  id = component ? component->id() : 0;
  name = component ? component->name() : std::string();
}

constexpr GaComponentList kGaDivisions{
    4182, 5980, false, &QorGaComponentSet::divisionCount,
    &gaComponentEntry<QorGeNestedGridDivision, &QorGaComponentSet::divisionAt>};
constexpr GaComponentList kGaInfills{
    4183, 5981, true, &QorGaComponentSet::infillCount,
    &gaComponentEntry<QorGeNestedGridInfillDef, &QorGaComponentSet::infillAt>};
constexpr GaComponentList kGaBoundaryEdges{
    4178, 5968, true, &QorGaComponentSet::boundaryEdgeCount,
    &gaComponentEntry<QorGeNestedGridEdgeDef, &QorGaComponentSet::boundaryEdgeAt>};
constexpr GaComponentList kGaInternalEdges{
    4184, 5986, true, &QorGaComponentSet::internalEdgeCount,
    &gaComponentEntry<QorGeNestedGridEdgeDef, &QorGaComponentSet::internalEdgeAt>};

/// Prints the list and asks for a number from 1 to its length (Enter: 1).
bool chooseFrom(const QorGaComponentSet& set, const GaComponentList& list, std::uint16_t& id)
{
  const int count = (set.*list.count)();
  // An empty list counts as cancelled: its text is printed and `id` keeps its value.
  if (count == 0) {
    qorGaPrint(list.emptyText);
    return true;
  }
  std::uint16_t entryId = 0;
  std::string name;
  for (int i = 0; i < count; ++i) {
    list.entry(set, i, entryId, name);
    kyutPrintf("\n%d) %s", i + 1, name.c_str());
  }
  QorUiPrIntDef number(qorEdifexText(list.prompt).c_str(), nullptr, 4, 1);
  number.setRange(1, count);
  if (number.acquire() != kQorPromptValue)
    return true;
  // Shown numbers start at 1 and positions at 0, so the answer 3 reads the entry at position 2.
  list.entry(set, number.value() - 1, id, name);
  return false;
}

bool chooseComponent(std::uint16_t& id, const QorDbGridAssembly& assembly,
                     const GaComponentList& list)
{
  // The assembly's own set wins even when its list is empty; the style is consulted only when
  // there is no own set at all.
  if (const QorGaComponentSet* own = assembly.componentSet())
    return chooseFrom(*own, list, id);
  if (!list.styleToo)
    return true;
  // The guard stays in scope while the question runs, because the list is read from the set inside
  // the open style.
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly.styleId(), KyDbOpenMode::eForRead);
  const QorGaComponentSet* set = style ? style->componentSet() : nullptr;
  return !set || chooseFrom(*set, list, id);
}

} // namespace

std::unique_ptr<QorGeNestedGridDef> qorCreateNestedGridDef(const QorGaComponentSet& set)
{
  auto grid = std::make_unique<QorGeNestedGridDef>();
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  // When the set has no first component of a kind, that assignment is still created and simply
  // gets no id set here.
  if (const QorGeNestedGridInfillDef* infill = set.infillAt(0))
    cell->setInfillId(infill->id());
  grid->setDefaultCellAssignment(std::move(cell));
  auto boundary = std::make_unique<QorGeNgEdgeAssignment>();
  if (const QorGeNestedGridEdgeDef* edge = set.boundaryEdgeAt(0))
    boundary->setEdgeDefId(edge->id());
  auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
  sides->setSides(0);
  boundary->setIndexSpecifier(std::move(sides));
  grid->setDefaultBoundaryEdgeAssignment(std::move(boundary));
  auto internal = std::make_unique<QorGeNgEdgeAssignment>();
  if (const QorGeNestedGridEdgeDef* edge = set.internalEdgeAt(0))
    internal->setEdgeDefId(edge->id());
  grid->setDefaultInternalEdgeAssignment(std::move(internal));
  if (const QorGeNestedGridDivision* division = set.divisionAt(0))
    grid->setDivisionId(division->id());
  return grid;
}

bool qorChooseDivisionComponent(std::uint16_t& id, const QorDbGridAssembly& assembly)
{
  return chooseComponent(id, assembly, kGaDivisions);
}

bool qorChooseInfillComponent(std::uint16_t& id, const QorDbGridAssembly& assembly)
{
  return chooseComponent(id, assembly, kGaInfills);
}

bool qorChooseBoundaryEdgeComponent(std::uint16_t& id, const QorDbGridAssembly& assembly)
{
  return chooseComponent(id, assembly, kGaBoundaryEdges);
}

bool qorChooseInternalEdgeComponent(std::uint16_t& id, const QorDbGridAssembly& assembly)
{
  return chooseComponent(id, assembly, kGaInternalEdges);
}

bool qorChooseNestedGridDivision(QorGeNestedGridDef& grid, const QorDbGridAssembly& assembly)
{
  // The answer goes into a local first, so a cancelled question leaves the grid's division as it
  // was.
  std::uint16_t id = 0;
  if (qorChooseDivisionComponent(id, assembly))
    return true;
  grid.setDivisionId(id);
  return false;
}

bool qorChooseCellContents(QorGeNgCellAssignment& assignment, const QorDbGridAssembly& assembly,
                           QorGeNestedGridDef*& grid)
{
  QorKeywordArray kinds(qorEdifexAppName().c_str());
  kinds.add(5189, "Grid", 4602, 1, 1);
  kinds.add(5190, "Infill", 4603, 1, 1);
  // Enter keeps the present kind: position 0 is Grid, position 1 is Infill, in the order they were
  // added.
  kinds.setDefault(assignment.nestedGrid() ? 0 : 1);
  const int answer = qorAskKeywordIndex(
      kinds, [](const std::string& shown) { return qorEdifexText(kGaContentsPrompt, shown); });
  if (answer == 0) {
    QorGeNestedGridDef* held = assignment.nestedGrid();
    std::unique_ptr<QorGeNestedGridDef> made;
    if (!held) {
      // A new grid needs the assembly's own set, as its division is chosen from there too; without
      // one the question ends as cancelled.
      const QorGaComponentSet* set = assembly.componentSet();
      if (!set)
        return true;
      // The new grid stays in this local until its division is chosen; cancelling destroys it and
      // the assignment never sees it.
      made = qorCreateNestedGridDef(*set);
    }
    QorGeNestedGridDef& target = held ? *held : *made;
    if (qorChooseNestedGridDivision(target, assembly))
      return true;
    // Moving the unique_ptr below hands over ownership but does not relocate the grid, so this
    // address is taken from the same object the assignment receives.
    grid = &target;
    if (made)
      assignment.setNestedGrid(std::move(made));
    return false;
  }
  if (answer != 1)
    return true;
  if (assignment.nestedGrid()) {
    int yes = 1;
    if (qorAskYesNo(qorEdifexText(kGaDropNestedGridQuestion).c_str(), yes, 1) != kQorPromptValue ||
        !yes)
      return true;
  }
  // Asked after the confirmation but before either setter, so cancelling here still keeps the
  // nested grid.
  std::uint16_t infill = 0;
  if (qorChooseInfillComponent(infill, assembly))
    return true;
  assignment.setNestedGrid(nullptr);
  assignment.setInfillId(infill);
  return false;
}
