// QorUiGaUnnamedComponents.cpp - display names of unnamed grid components.
#include "QorUiGaUnnamedComponents.h"

#include "EdifexApp.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorRmCString.h"

namespace {

/// One generator per list: unnamed members take its names in visiting order.
class GaUnnamedNumbers {
public:
  // Starts a fresh sequence over the base text, so two generators on the same base give out the
  // same names; callers that need unique numbers share one by reference.
  explicit GaUnnamedNumbers(const std::string& base) : mNames(base, 0, 2, -1) {}
  void name(std::map<const QorImpObj*, std::string>& names, const QorImpObj* object,
            const std::string& ownName)
  {
    // Null objects and members with a name of their own use up no number. For members named "",
    // "A" and "", the first and third get the first and second names of the sequence.
    if (!object || !ownName.empty())
      return;
    // The current name is taken before the sequence advances, so the first unnamed member gets the
    // first name. An object visited again gets the later name in place of the earlier one.
    names[object] = mNames.current();
    mNames.next();
  }

private:
  QorRmNameSequence mNames;
};

// The result tells whether the caller's name was already filled, not whether the map had an entry.
// After false, a name that is still empty means the object is unknown here.
bool gaUnnamedLookup(std::map<const QorImpObj*, std::string>& names, std::string& name,
                     const QorImpObj* object, bool erase)
{
  if (!name.empty())
    return true;
  if (const auto found = names.find(object); found != names.end()) {
    // Copied before the erase below, which destroys the stored string.
    name = found->second;
    if (erase)
      names.erase(found);
  }
  return false;
}

// Builds its own generator, so numbering starts over with each list. The objects are keyed by
// address, and the entries hold until the map is rebuilt or changed.
template <class List>
void gaUnnamedNameList(std::map<const QorImpObj*, std::string>& names, const std::string& base,
                       int count, List at)
{
  GaUnnamedNumbers numbers(base);
  for (int i = 0; i < count; ++i)
    if (const auto* component = at(i))
      numbers.name(names, component, component->name());
}

/// Depth-first below the top grid: the default cell's grid, then each cell's.
void gaUnnamedNameGrids(std::map<const QorImpObj*, std::string>& names, GaUnnamedNumbers& numbers,
                        const QorGeGridAssemblyDef* grid)
{
  const auto visit = [&](const QorGeNgCellAssignment* cell) {
    // A missing cell or one without a nested grid ends the descent, which is what stops the
    // recursion.
    if (const QorGeNestedGridDef* nested = cell ? cell->nestedGrid() : nullptr) {
      // A grid is named before the grids inside it. If the default cell holds grid P, P holds Q,
      // and cell 0 holds R, they take the first, second and third names; P with a name of its own
      // would leave the first to Q.
      numbers.name(names, nested, nested->name());
      gaUnnamedNameGrids(names, numbers, nested);
    }
  };
  visit(grid->defaultCellAssignment());
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    visit(grid->cellAssignmentAt(i));
}

} // namespace

// The texts are fetched once here and kept as copies, so later builds and lookups need no further
// resource access.
QorUiGaUnnamedComponents::QorUiGaUnnamedComponents()
    : mTopGridText(qorEdifexText(3784)), mNestedGridBase(qorEdifexText(3774)),
      mCustomGridText(qorEdifexText(3758)), mInfillBase(qorEdifexText(3769)),
      mDivisionBase(qorEdifexText(3764)), mBoundaryEdgeBase(qorEdifexText(3752)),
      mInternalEdgeBase(qorEdifexText(3771)), mCellAssignmentBase(qorEdifexText(3788)),
      mBoundaryAssignmentBase(qorEdifexText(3787)), mInternalAssignmentBase(qorEdifexText(3789))
{
}

bool QorUiGaUnnamedComponents::componentName(std::string& name, const QorImpObj* component,
                                             bool erase)
{
  return gaUnnamedLookup(mComponentNames, name, component, erase);
}

bool QorUiGaUnnamedComponents::componentName(std::string& name, const QorImpObj* component) const
{
  // The cast lets both overloads share one lookup. With erase false the map is not modified, so
  // the const promise holds.
  return gaUnnamedLookup(const_cast<std::map<const QorImpObj*, std::string>&>(mComponentNames),
                         name, component, false);
}

bool QorUiGaUnnamedComponents::assignmentName(std::string& name, const QorImpObj* assignment,
                                              bool erase)
{
  return gaUnnamedLookup(mAssignmentNames, name, assignment, erase);
}

bool QorUiGaUnnamedComponents::assignmentName(std::string& name, const QorImpObj* assignment) const
{
  return gaUnnamedLookup(const_cast<std::map<const QorImpObj*, std::string>&>(mAssignmentNames),
                         name, assignment, false);
}

// Replaces an entry that build() made. The next build() clears the map, so such a text has to be
// set after it.
void QorUiGaUnnamedComponents::setComponentName(const QorImpObj* component, const std::string& text)
{
  if (component)
    mComponentNames[component] = text;
}

void QorUiGaUnnamedComponents::moveComponentName(const QorImpObj* from, const QorImpObj* to)
{
  const auto found = mComponentNames.find(from);
  // Without a replacement the old object keeps its entry; without an entry the replacement gets
  // none.
  if (!to || found == mComponentNames.end())
    return;
  // The text is moved out before its entry is erased, and inserted last, so the call also works
  // when both pointers are the same.
  std::string name = std::move(found->second);
  mComponentNames.erase(found);
  mComponentNames[to] = std::move(name);
}

void QorUiGaUnnamedComponents::defaultGridName(const QorGeGridAssemblyDef* grid,
                                               std::string& name) const
{
  name.clear();
  if (!grid)
    return;
  name = grid->name();
  // The cast yields null for a grid that is not a nested grid definition, and then even a name
  // read above is overwritten.
  if (!QorGeNestedGridDef::cast(grid))
    name = mCustomGridText;
  else if (name.empty())
    name = mTopGridText;
}

// Set and grid may be null independently: without a set just the grids are named, without a grid
// just the components.
void QorUiGaUnnamedComponents::build(const QorGaComponentSet* set, const QorGeGridAssemblyDef* grid)
{
  mComponentNames.clear();
  if (set) {
    gaUnnamedNameList(mComponentNames, mDivisionBase, set->divisionCount(),
                      [set](int i) { return set->divisionAt(i); });
    gaUnnamedNameList(mComponentNames, mInfillBase, set->infillCount(),
                      [set](int i) { return set->infillAt(i); });
    gaUnnamedNameList(mComponentNames, mBoundaryEdgeBase, set->boundaryEdgeCount(),
                      [set](int i) { return set->boundaryEdgeAt(i); });
    gaUnnamedNameList(mComponentNames, mInternalEdgeBase, set->internalEdgeCount(),
                      [set](int i) { return set->internalEdgeAt(i); });
  }
  if (!grid)
    return;
  // A named top grid gets no entry, even a custom one, because lookups return early for a name
  // that is not empty.
  if (grid->name().empty()) {
    std::string top;
    defaultGridName(grid, top);
    mComponentNames[grid] = top;
  }
  // One generator serves the whole tree, so numbers run on across nesting levels instead of
  // restarting in each grid.
  GaUnnamedNumbers numbers(mNestedGridBase);
  gaUnnamedNameGrids(mComponentNames, numbers, grid);
}

void QorUiGaUnnamedComponents::buildFromObject(const QorDbGridAssembly& object)
{
  build(object.componentSet(), object.gridDefinition());
}

void QorUiGaUnnamedComponents::buildFromStyle(const QorDbGridAssemblyStyle& style)
{
  build(style.componentSet(), style.gridDefinition());
}

// Covers the assignments of this one grid, not those of grids nested in its cells, so it has to
// run again when another grid is shown. Component names live in their own map and stay as they
// are.
void QorUiGaUnnamedComponents::buildAssignmentNames(const QorGeGridAssemblyDef* grid)
{
  mAssignmentNames.clear();
  if (!grid)
    return;
  gaUnnamedNameList(mAssignmentNames, mCellAssignmentBase, grid->cellAssignmentCount(),
                    [grid](int i) { return grid->cellAssignmentAt(i); });
  gaUnnamedNameList(mAssignmentNames, mBoundaryAssignmentBase, grid->boundaryEdgeAssignmentCount(),
                    [grid](int i) { return grid->boundaryEdgeAssignmentAt(i); });
  gaUnnamedNameList(mAssignmentNames, mInternalAssignmentBase, grid->internalEdgeAssignmentCount(),
                    [grid](int i) { return grid->internalEdgeAssignmentAt(i); });
}
