// QorUiDocGaCompBase.cpp - usage counts, naming scopes and the component
// edits of the component editor's document.
#include "QorUiDocGaCompBase.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "EdifexApp.h"
#include "KyAfxOleDragDrop.h"
#include "KyWinClipboard.h"
#include "QorCurtainWallGridParts.h"
#include "QorGaComponentSet.h"
#include "QorGaContentsQuestions.h"
#include "QorGeCustomGrid.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorRmCString.h"
#include "QorSharedTexts.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompServices.h"
#include "QorUiGaCompViews.h"
#include "QorUiGaUnnamedComponents.h"

// Keeps the books of a component editor: how often each component is used, which names are taken,
// which id leads to which component and which clipboard tokens are valid. initialize() builds all
// of this from the component set and the grid tree, and every later edit has to keep the counts,
// names and index in step with the set. The usual order is to change the set or the grid, update
// the books, then tell the other views through UpdateAllViews with a hint and a small notice
// object. Components are tracked by address, so a component that leaves has to be forgotten at
// once.
IMPLEMENT_DYNAMIC(QorUiDocGaCompBase, CDocument)

namespace {

enum : unsigned {
  kGaDocBoundaryEdgeText = 3776,
  kGaDocBoundaryAssignmentText = 3777,
  kGaDocCellAssignmentText = 3778,
  kGaDocDivisionText = 3779,
  kGaDocInfillText = 3780,
  kGaDocInternalEdgeText = 3781,
  kGaDocInternalAssignmentText = 3782,
  kGaDocNestedGridText = 3783,
  kGaDocNewDivisionText = 3755,
  kGaDocNewEdgeText = 3756,
  kGaDocNewInfillText = 3757,
};
/// Image types of edges as the tree and the purge list show them.
enum : int { kGaDocImageInfill = 12, kGaDocImageBoundary = 15, kGaDocImageInternal = 16 };
/// Boundary sides an edge assignment takes when nothing says otherwise.
constexpr std::uint32_t kGaDocDefaultSides = 2 | 8;

/// The component's own id; 0 for anything but a component.
std::uint16_t gaDocComponentId(const QorImpObj* component);
/// The name the component, grid or assignment itself holds.
std::string gaDocOwnName(const QorImpObj* component);

// The copy keeps the dynamic type of the original, also when T is a base class: newDivision clones
// a repeat division as a plain QorGeNestedGridDivision and relies on that. The caller owns the
// copy.
template <class T> std::unique_ptr<T> gaDocClone(const T& object)
{
  return std::unique_ptr<T>(static_cast<T*>(object.clone()));
}

template <class T> const std::string& gaDocName(const T* object)
{
  static const std::string none;
  return object ? object->name() : none;
}

/// The purge dialog's caption and prompt for one kind; else the general ones.
std::pair<unsigned, unsigned> gaDocPurgeTexts(const std::vector<int>& kinds)
{
  // Only a request for exactly one kind gets its own texts: infills alone give caption 4382 and
  // prompt 4381. Several kinds, an empty list or an unlisted kind give 4380 and 4379.
  if (kinds.size() == 1)
    switch (kinds.front()) {
    case kQorGaCompInfill:
      return {4382, 4381};
    case kQorGaCompDivision:
      return {4378, 4377};
    case kQorGaCompBoundaryEdge:
      return {4376, 4375};
    case kQorGaCompInternalEdge:
      return {4384, 4383};
    default:
      break;
    }
  return {4380, 4379};
}

} // namespace

namespace {

/// The editor documents of this process, and what each clipboard token
/// stands for: a token is honoured only while its document lives and still
/// holds the component, so a stale or foreign record reaches no memory.
struct GaDocClipRegistry {
  // A document is live while it has an entry here. The list holds the tokens given out for it,
  // including ones dropped since, so that the destructor can take away those that remain.
  std::unordered_map<const QorUiDocGaCompBase*, std::vector<std::uint32_t>> liveDocuments;
  // The pointers own nothing and may be out of date. resolveClipToken checks the document and then
  // the component before it hands one out.
  std::unordered_map<std::uint32_t, std::pair<const QorUiDocGaCompBase*, QorImpObj*>> tokens;
  /// The tokens given out for each component, dropped when it leaves.
  std::unordered_map<const QorImpObj*, std::vector<std::uint32_t>> componentTokens;
  // One counter serves all documents of the process, so two documents don't hand out the same
  // number until it wraps. 0 is kept for "no token".
  std::uint32_t lastToken = 0;
};

GaDocClipRegistry& gaDocClipRegistry()
{
  static GaDocClipRegistry registry;
  return registry;
}

/// A component that left its document is never reached through a token
/// again, even when a new component is later made at its address.
void gaDocForgetClipTokens(const QorImpObj* component)
{
  GaDocClipRegistry& registry = gaDocClipRegistry();
  const auto found = registry.componentTokens.find(component);
  if (found == registry.componentTokens.end())
    return;
  // The tokens leave the main table, but the list of the document still names them. That is why
  // the destructor looks each one up before it erases.
  for (const std::uint32_t token : found->second)
    registry.tokens.erase(token);
  registry.componentTokens.erase(found);
}

} // namespace

QorUiDocGaCompBase::QorUiDocGaCompBase()
    : mDivisionTemplates{std::make_unique<QorGeNestedGridDivisionDivideBy>(),
                         std::make_unique<QorGeNestedGridDivisionRepeat>(),
                         std::make_unique<QorGeNestedGridDivisionManual>(),
                         std::make_unique<QorGeNestedGridDivisionTwoOffsets>(),
                         std::make_unique<QorGeNestedGridDivisionSingleOffset>(),
                         std::make_unique<QorGeNestedGridDivisionFixed>()},
      mNestedGridTemplate(std::make_unique<QorGeNestedGridDef>()),
      mLocationTemplate(std::make_unique<QorIndexSpecifierLocation>()),
      mExplicitTemplate(std::make_unique<QorIndexSpecifierExplicit>()),
      mBoundaryEdgeTemplate(std::make_unique<QorIndexSpecifierBoundaryEdge>()),
      mTopGrid(std::make_unique<QorGeCustomAssemblyDef>())
{
  // The subscript alone makes the empty entry, and with it the document counts as live for
  // clipToken and resolveClipToken.
  gaDocClipRegistry().liveDocuments[this];
}

QorUiDocGaCompBase::~QorUiDocGaCompBase()
{
  GaDocClipRegistry& registry = gaDocClipRegistry();
  for (const std::uint32_t token : registry.liveDocuments[this])
    if (const auto found = registry.tokens.find(token); found != registry.tokens.end()) {
      // The whole entry of the component goes with its first token. A further token of the same
      // component finds no entry left here, and erasing by key then does nothing.
      registry.componentTokens.erase(found->second.second);
      registry.tokens.erase(found);
    }
  registry.liveDocuments.erase(this);
}

std::uint32_t QorUiDocGaCompBase::clipToken(const QorImpObj* component)
{
  if (!component)
    return 0;
  GaDocClipRegistry& registry = gaDocClipRegistry();
  // The holder is looked for among all live documents, and an object that none of them holds gets
  // 0. Each call gives a new token, even for the same component: two calls may give 7 and 8, and
  // both lead to it.
  for (auto& [doc, tokens] : registry.liveDocuments) {
    if (!doc->holds(component))
      continue;
    // After the highest 32-bit value the counter wraps to 0, which means "no token", so it steps
    // on to 1.
    if (++registry.lastToken == 0)
      ++registry.lastToken;
    registry.tokens[registry.lastToken] = {doc, const_cast<QorImpObj*>(component)};
    registry.componentTokens[component].push_back(registry.lastToken);
    tokens.push_back(registry.lastToken);
    return registry.lastToken;
  }
  return 0;
}

QorImpObj* QorUiDocGaCompBase::resolveClipToken(std::uint32_t token)
{
  GaDocClipRegistry& registry = gaDocClipRegistry();
  const auto found = registry.tokens.find(token);
  if (found == registry.tokens.end())
    return nullptr;
  const auto [doc, component] = found->second;
  // The order matters: the document pointer may belong to a document that is gone, so it is looked
  // up as a key before holds() is called through it. holds() in turn compares the component by
  // address without reading it.
  return registry.liveDocuments.contains(doc) && doc->holds(component) ? component : nullptr;
}

namespace {

/// Whether the object is the grid, one of its assignments or lies in a grid nested in it.
bool gaDocGridHolds(const QorGeGridAssemblyDef* grid, const QorImpObj* object)
{
  if (!grid)
    return false;
  if (object == grid || object == grid->defaultBoundaryEdgeAssignment() ||
      object == grid->defaultInternalEdgeAssignment())
    return true;
  // A cell matches itself or anything in the grid nested in it. Everywhere in this walk the object
  // is compared by address and not read, so an outdated pointer can be asked about.
  const auto cellHolds = [object](const QorGeNgCellAssignment* cell) {
    return cell && (object == cell || gaDocGridHolds(cell->nestedGrid(), object));
  };
  if (cellHolds(grid->defaultCellAssignment()))
    return true;
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    if (cellHolds(grid->cellAssignmentAt(i)))
      return true;
  for (int i = 0; i < grid->boundaryEdgeAssignmentCount(); ++i)
    if (object == grid->boundaryEdgeAssignmentAt(i))
      return true;
  for (int i = 0; i < grid->internalEdgeAssignmentCount(); ++i)
    if (object == grid->internalEdgeAssignmentAt(i))
      return true;
  return false;
}

} // namespace

bool QorUiDocGaCompBase::holds(const QorImpObj* object) const
{
  // Components of the set are keys of mUsage, even with a count of 0. Grids and assignments aren't
  // registered there, so the tree is searched for them.
  return mUsage.contains(object) || gaDocGridHolds(gridDefinition(), object);
}

std::string QorUiDocGaCompBase::displayName(const QorImpObj* component) const
{
  std::string name = gaDocOwnName(component);
  // A name of its own wins. Otherwise the text for unnamed components is asked for, then the one
  // for assignments; without mUnnamed the result stays empty.
  if (name.empty() && mUnnamed) {
    std::as_const(*mUnnamed).componentName(name, component);
    if (name.empty())
      std::as_const(*mUnnamed).assignmentName(name, component);
  }
  return name;
}

namespace {

std::string gaDocOwnName(const QorImpObj* component)
{
  // A null pointer fails every cast and ends as an empty name, the same result as for an object of
  // another class. Nested grids are caught by the grid cast, since they derive from it.
  if (auto* infill = dynamic_cast<const QorGeNestedGridInfillDef*>(component))
    return infill->name();
  if (auto* division = dynamic_cast<const QorGeNestedGridDivision*>(component))
    return division->name();
  if (auto* edge = dynamic_cast<const QorGeNestedGridEdgeDef*>(component))
    return edge->name();
  if (auto* grid = dynamic_cast<const QorGeGridAssemblyDef*>(component))
    return grid->name();
  if (auto* cell = dynamic_cast<const QorGeNgCellAssignment*>(component))
    return cell->name();
  if (auto* edge = dynamic_cast<const QorGeNgEdgeAssignment*>(component))
    return edge->name();
  return {};
}

} // namespace

bool QorUiDocGaCompBase::initialize()
{
  QorGaComponentSet* set = componentSet();
  QorGeGridAssemblyDef* grid = gridDefinition();
  // Nothing has been changed at this point, so a failed call leaves the document as it was.
  if (!set || !grid)
    return false;
  mIsCustomGrid = dynamic_cast<const QorGeCustomAssemblyDef*>(grid) != nullptr;
  mTopGrid->copyFrom(grid); // a nested grid gives what the two classes share
  for (auto& templ : mDivisionTemplates)
    templ->applyObjectDefaults(database());
  mNestedGridTemplate->applyObjectDefaults(database());
  mLocationTemplate->applyObjectDefaults(database());
  mExplicitTemplate->applyObjectDefaults(database());
  mBoundaryEdgeTemplate->applyObjectDefaults(database());
  mTopGrid->applyObjectDefaults(database());
  // The first infill of the set becomes the default for cells; a set without infills gives 0, the
  // id that stands for no infill.
  const QorGeNestedGridInfillDef* first = set->infillAt(0);
  mDefaultInfillId = first ? first->id() : 0;
  mDefaultNestedGrid = qorCreateNestedGridDef(*set);
  mDefaultNestedGrid->applyObjectDefaults(database());
  // The counts are built in two steps. The validators below register each component with 0 and
  // index it by id, and addGridUsages at the end adds the real uses; run earlier, it would find no
  // ids and no keys to count.
  mUsage.clear();
  fillNameValidator(mDivisionNames, kQorGaCompDivision);
  fillNameValidator(mGridNames, kQorGaCompGrid);
  fillNameValidator(mInfillNames, kQorGaCompInfill);
  fillNameValidator(mBoundaryEdgeNames, kQorGaCompBoundaryEdge);
  fillNameValidator(mInternalEdgeNames, kQorGaCompInternalEdge);
  // No grid editor view lists the assignments yet: the names of every level
  // are taken, so new assignments never repeat one.
  mAssignmentNames.clear();
  collectAssignmentNames(grid);
  addGridUsages(grid);
  return true;
}

void QorUiDocGaCompBase::takeCellDefaults(const QorGeNgCellAssignment* cell)
{
  if (!cell)
    return;
  // An infill id other than 0 means the cell shows that infill; 0 means its content is the nested
  // grid, if it has one. Much of this document rests on that rule.
  if (cell->infillId() != 0) {
    mDefaultInfillId = cell->infillId();
  } else if (const QorGeNestedGridDef* nested = cell->nestedGrid()) {
    // The default is a copy of its own, so later edits of the cell don't reach it. Once it exists
    // it is overwritten in place, which keeps the object at the same address.
    if (!mDefaultNestedGrid)
      mDefaultNestedGrid = gaDocClone(*nested);
    else
      mDefaultNestedGrid->copyFrom(nested);
  }
}

bool QorUiDocGaCompBase::setCellInfill(QorGeNgCellAssignment* cell, std::uint16_t infillId)
{
  if (!cell)
    return false;
  // The old content is remembered before it is replaced, so a nested grid in the cell survives as
  // the default grid. The infill default is then set to the new id, over whatever takeCellDefaults
  // stored. No usage count changes here.
  takeCellDefaults(cell);
  mDefaultInfillId = infillId;
  return cell->setInfillId(infillId) == Kymo::eOk;
}

// --- usage --------------------------------------------------------------

void QorUiDocGaCompBase::registerComponent(const QorImpObj* component)
{
  // Registering twice is harmless: a component already known keeps its count.
  if (component)
    mUsage.try_emplace(component, 0);
}

void QorUiDocGaCompBase::forgetComponent(const QorImpObj* component)
{
  // Both have to go together. A new component could be made at the same address, and it would
  // otherwise take over the count and the clipboard tokens of the old one.
  mUsage.erase(component);
  gaDocForgetClipTokens(component);
}

void QorUiDocGaCompBase::replaceComponentKey(const QorImpObj* from, const QorImpObj* to)
{
  if (!from || !to)
    return;
  auto found = mUsage.find(from);
  if (found == mUsage.end())
    return;
  // The count is read before the erase, which ends the iterator. A component with three uses
  // passes all three to its replacement, while clipboard tokens for the old object end here.
  const int count = found->second;
  mUsage.erase(found);
  gaDocForgetClipTokens(from);
  mUsage[to] = count;
}

void QorUiDocGaCompBase::countUsage(const QorImpObj* component, int step)
{
  // A null pointer or an unregistered component is ignored, so an assignment whose id leads to no
  // component changes nothing.
  if (auto found = mUsage.find(component); found != mUsage.end())
    found->second += step;
}

int QorUiDocGaCompBase::usageCount(const QorImpObj* component) const
{
  auto found = mUsage.find(component);
  return found == mUsage.end() ? 0 : found->second;
}

void QorUiDocGaCompBase::countCell(const QorGeNgCellAssignment* cell, int step)
{
  if (!cell)
    return;
  countGrid(cell->nestedGrid(), step);
  if (cell->infillId() != 0)
    countUsage(componentById(kQorGaCompInfill, cell->infillId()), step);
}

void QorUiDocGaCompBase::countGrid(const QorGeGridAssemblyDef* grid, int step)
{
  if (!grid)
    return;
  // Only a nested grid has a division to count; for the top grid the cast can fail, and the walk
  // goes on with cells and edges.
  if (auto* nested = dynamic_cast<const QorGeNestedGridDef*>(grid))
    countUsage(componentById(kQorGaCompDivision, nested->divisionId()), step);
  // Default assignments count as uses like the others. An infill that is used by the default cell
  // and by two cell assignments goes up by 3 with a step of 1, and down by 3 with -1.
  countCell(grid->defaultCellAssignment(), step);
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    countCell(grid->cellAssignmentAt(i), step);
  // Boundary and internal edges have separate indexes, so the flag decides which edge an id means.
  const auto countEdge = [&](const QorGeNgEdgeAssignment* assignment, bool boundary) {
    if (assignment)
      countUsage(edgeOf(assignment->edgeDefId(), boundary), step);
  };
  countEdge(grid->defaultBoundaryEdgeAssignment(), true);
  for (int i = 0; i < grid->boundaryEdgeAssignmentCount(); ++i)
    countEdge(grid->boundaryEdgeAssignmentAt(i), true);
  countEdge(grid->defaultInternalEdgeAssignment(), false);
  for (int i = 0; i < grid->internalEdgeAssignmentCount(); ++i)
    countEdge(grid->internalEdgeAssignmentAt(i), false);
}

QorGeNestedGridEdgeDef* QorUiDocGaCompBase::edgeOf(std::uint16_t id, bool boundary) const
{
  // The cast holds because the two edge indexes are filled only from the edge lists of the set. An
  // unknown id gives null, which stays null.
  return static_cast<QorGeNestedGridEdgeDef*>(
      componentById(boundary ? kQorGaCompBoundaryEdge : kQorGaCompInternalEdge, id));
}

QorImpObj* QorUiDocGaCompBase::componentById(int kind, std::uint16_t id) const
{
  // The index array is addressed by the distance from kQorGaCompInfill, so the four component
  // kinds have to be consecutive values. Any other kind is turned away before the subtraction.
  if (kind < kQorGaCompInfill || kind > kQorGaCompInternalEdge)
    return nullptr;
  const auto& ids = mIds[kind - kQorGaCompInfill];
  const auto found = ids.find(id);
  return found == ids.end() ? nullptr : found->second;
}

void QorUiDocGaCompBase::indexComponent(int kind, QorImpObj* component)
{
  // The first component with an id keeps the place: a second one with the same id in the same kind
  // isn't indexed, and lookups go on giving the first.
  if (component && kind >= kQorGaCompInfill && kind <= kQorGaCompInternalEdge)
    mIds[kind - kQorGaCompInfill].try_emplace(gaDocComponentId(component), component);
}

bool QorUiDocGaCompBase::isBoundaryEdge(const QorGeNestedGridEdgeDef* edge) const
{
  // The object is compared, not just the id. If an internal edge and a boundary edge both have id
  // 3, the lookup for the internal one gives the boundary object, and the answer is false.
  return edge && edgeOf(edge->id(), true) == edge;
}

namespace {

/// Calls `each` with every component of the kind in component-set order.
template <class Each> void gaDocForEachOfKind(const QorGaComponentSet& set, int kind, Each each)
{
  switch (kind) {
  case kQorGaCompInfill:
    for (int i = 0; i < set.infillCount(); ++i)
      each(static_cast<QorImpObj*>(set.infillAt(i)));
    break;
  case kQorGaCompDivision:
    for (int i = 0; i < set.divisionCount(); ++i)
      each(static_cast<QorImpObj*>(set.divisionAt(i)));
    break;
  case kQorGaCompBoundaryEdge:
    for (int i = 0; i < set.boundaryEdgeCount(); ++i)
      each(static_cast<QorImpObj*>(set.boundaryEdgeAt(i)));
    break;
  case kQorGaCompInternalEdge:
    for (int i = 0; i < set.internalEdgeCount(); ++i)
      each(static_cast<QorImpObj*>(set.internalEdgeAt(i)));
    break;
  default:
    break;
  }
}

std::uint16_t gaDocComponentId(const QorImpObj* component)
{
  // Ids count within their kind, so a result says nothing without the kind. 0 is also what newly
  // made assignments store for "none".
  if (auto* infill = dynamic_cast<const QorGeNestedGridInfillDef*>(component))
    return infill->id();
  if (auto* division = dynamic_cast<const QorGeNestedGridDivision*>(component))
    return division->id();
  if (auto* edge = dynamic_cast<const QorGeNestedGridEdgeDef*>(component))
    return edge->id();
  return 0;
}

} // namespace

bool QorUiDocGaCompBase::hasUnusedComponents(const std::vector<int>& kinds) const
{
  bool found = false;
  // The walk can't be stopped early: it visits the whole set, and once found is true the rest of
  // the calls leave it so.
  for (const int kind : kinds)
    gaDocForEachOfKind(*componentSet(), kind,
                       [&](QorImpObj* component) { found = found || !isUsed(component); });
  return found;
}

// --- names --------------------------------------------------------------

QorUniqueNameValidator* QorUiDocGaCompBase::validatorForKind(int kind)
{
  switch (kind) {
  case kQorGaCompGrid:
    return &mGridNames;
  case kQorGaCompInfill:
    return &mInfillNames;
  case kQorGaCompDivision:
    return &mDivisionNames;
  case kQorGaCompBoundaryEdge:
    return &mBoundaryEdgeNames;
  case kQorGaCompInternalEdge:
    return &mInternalEdgeNames;
  default:
    return nullptr;
  }
}

QorUniqueNameValidator* QorUiDocGaCompBase::validatorForImageType(int type)
{
  // Type 1 is a grid, 2 to 11 are divisions, 12 and 13 infills, 15 and 16 the two edge kinds. Type
  // 14 and anything outside 1 to 16 have no validator and give null.
  if (type == 1)
    return &mGridNames;
  if (type >= 2 && type <= 11)
    return &mDivisionNames;
  if (type == 12 || type == 13)
    return &mInfillNames;
  if (type == kGaDocImageBoundary)
    return &mBoundaryEdgeNames;
  if (type == kGaDocImageInternal)
    return &mInternalEdgeNames;
  return nullptr;
}

std::uint16_t QorUiDocGaCompBase::componentIdByName(int kind, const std::string& name) const
{
  std::uint16_t id = 0;
  // The callback can't end the walk, so the test for 0 makes the first match stay. Displayed names
  // are compared, which means the label shown for an unnamed component matches too.
  gaDocForEachOfKind(*componentSet(), kind, [&](QorImpObj* component) {
    if (id == 0 && displayName(component) == name)
      id = gaDocComponentId(component);
  });
  return id;
}

bool QorUiDocGaCompBase::makeUniqueName(
    std::string& result, unsigned textId,
    const std::function<bool(const std::string&)>& isTaken) const
{
  // Candidates are tried in the order of the sequence until the caller's test lets one through. If
  // the sequence ends first, result is left untouched and the callers give up the edit.
  for (QorRmNameSequence candidates(qorEdifexText(textId), 0, 2, -1); !candidates.atEnd();
       candidates.next()) {
    std::string candidate = candidates.current();
    if (!isTaken(candidate)) {
      result = std::move(candidate);
      return true;
    }
  }
  return false;
}

void QorUiDocGaCompBase::collectGridNames(QorUniqueNameValidator& names,
                                          const QorGeGridAssemblyDef* grid) const
{
  if (!grid)
    return;
  // The displayed name is added, so the label of an unnamed grid is taken as well. A cell without
  // a nested grid passes null to the next call, which ends that branch.
  names.add(displayName(grid));
  if (const QorGeNgCellAssignment* cell = grid->defaultCellAssignment())
    collectGridNames(names, cell->nestedGrid());
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    collectGridNames(names, grid->cellAssignmentAt(i)->nestedGrid());
}

void QorUiDocGaCompBase::collectAssignmentNames(const QorGeGridAssemblyDef* grid)
{
  if (!grid)
    return;
  for (int i = 0; i < grid->boundaryEdgeAssignmentCount(); ++i)
    mAssignmentNames.add(displayName(grid->boundaryEdgeAssignmentAt(i)));
  for (int i = 0; i < grid->internalEdgeAssignmentCount(); ++i)
    mAssignmentNames.add(displayName(grid->internalEdgeAssignmentAt(i)));
  const auto cell = [&](const QorGeNgCellAssignment* assignment) {
    if (assignment)
      collectAssignmentNames(assignment->nestedGrid());
  };
  // For the default cell only the nested grid is searched. The names of the default cell and of
  // the default edge assignments are not added.
  cell(grid->defaultCellAssignment());
  for (int i = 0; i < grid->cellAssignmentCount(); ++i) {
    mAssignmentNames.add(displayName(grid->cellAssignmentAt(i)));
    cell(grid->cellAssignmentAt(i));
  }
}

void QorUiDocGaCompBase::fillNameValidator(QorUniqueNameValidator& names, int kind)
{
  names.clear();
  // The labels of the choice lists' own entries and the host's reserved
  // words can never name a component.
  QorStrListUnsorted& reserved = names.keptNames();
  if (kind == kQorGaCompInfill || kind == kQorGaCompDivision) {
    reserved.add(qorEdifexText(kGaDocNewInfillText).c_str());
    reserved.add(qorEdifexText(kGaDocNewDivisionText).c_str());
  } else if (kind == kQorGaCompBoundaryEdge || kind == kQorGaCompInternalEdge) {
    reserved.add(qorEdifexText(kGaDocNewEdgeText).c_str());
  }
  for (const char* word : {qorStrByBlock, qorStrByLayer})
    if (word)
      reserved.add(word);
  // Grid names come from the tree, not from the component set, so the grid kind is done after this
  // line and leaves at the range check below.
  if (kind == kQorGaCompGrid)
    collectGridNames(names, gridDefinition());
  if (kind < kQorGaCompInfill || kind > kQorGaCompInternalEdge)
    return;
  // The index of the kind is rebuilt with the names, so that one walk leaves names, usage keys and
  // ids describing the same components.
  mIds[kind - kQorGaCompInfill].clear();
  gaDocForEachOfKind(*componentSet(), kind, [&](QorImpObj* component) {
    names.add(displayName(component));
    registerComponent(component);
    indexComponent(kind, component);
  });
}

// --- edits --------------------------------------------------------------

template <class T>
Kymo::ErrorStatus QorUiDocGaCompBase::renameComponent(CView* sender, T* component,
                                                      const std::string& name,
                                                      QorUniqueNameValidator& names, int hint)
{
  if (!component)
    return Kymo::eInvalidInput;
  const std::string oldName = displayName(component);
  if (Kymo::ErrorStatus status = component->setName(name.c_str()); status != Kymo::eOk)
    return status;
  // The name is read back, not taken from the argument, because displayName may differ from it:
  // after an empty name it gives the label for unnamed components. The validator then holds what
  // the user sees.
  const std::string newName = displayName(component);
  names.replace(oldName, newName);
  // The notice points at local strings. They last through UpdateAllViews, so a view that needs a
  // name later has to copy it.
  CNameChange change;
  change.oldName = &oldName;
  change.newName = &newName;
  change.component = component;
  UpdateAllViews(sender, hint, &change);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorUiDocGaCompBase::renameInfill(CView* sender, QorGeNestedGridInfillDef* infill,
                                                   const std::string& name)
{
  return renameComponent(sender, infill, name, mInfillNames, kHintInfillRenamed);
}

Kymo::ErrorStatus QorUiDocGaCompBase::renameDivision(CView* sender,
                                                     QorGeNestedGridDivision* division,
                                                     const std::string& name)
{
  return renameComponent(sender, division, name, mDivisionNames, kHintDivisionRenamed);
}

Kymo::ErrorStatus QorUiDocGaCompBase::renameEdge(CView* sender, QorGeNestedGridEdgeDef* edge,
                                                 const std::string& name)
{
  // A null edge ends up with the internal names here, but renameComponent turns it away before it
  // uses them.
  QorUniqueNameValidator& names = isBoundaryEdge(edge) ? mBoundaryEdgeNames : mInternalEdgeNames;
  return renameComponent(sender, edge, name, names, kHintEdgeRenamed);
}

Kymo::ErrorStatus QorUiDocGaCompBase::renameGrid(CView* sender, QorGeGridAssemblyDef* grid,
                                                 const std::string& name)
{
  return renameComponent(sender, grid, name, mGridNames, kHintGridRenamed);
}

bool QorUiDocGaCompBase::deleteComponent(CView* sender, QorImpObj* component, int kind)
{
  QorGaComponentSet& set = *componentSet();
  // Only a component of this set reached through the index is removed.
  if (!component || componentById(kind, gaDocComponentId(component)) != component)
    return false;
  // The id and the name are read now because the component may no longer exist after the removal,
  // and forgetDeleted needs both.
  const std::uint16_t id = gaDocComponentId(component);
  const std::string name = displayName(component);
  Kymo::ErrorStatus status = Kymo::eInvalidInput;
  if (kind == kQorGaCompInfill)
    status = set.removeInfillById(id);
  else if (kind == kQorGaCompDivision)
    status = set.removeDivisionById(id);
  else if (kind == kQorGaCompBoundaryEdge)
    status = set.removeBoundaryEdgeById(id);
  else if (kind == kQorGaCompInternalEdge)
    status = set.removeInternalEdgeById(id);
  // When the set refuses, names, counts and index are still untouched and no view has been told.
  if (status != Kymo::eOk)
    return false;
  forgetDeleted(sender, component, kind, id, name);
  return true;
}

void QorUiDocGaCompBase::forgetDeleted(CView* sender, QorImpObj* component, int kind,
                                       std::uint16_t id, const std::string& name)
{
  // The component is gone: views only match its address against what they show.
  validatorForKind(kind)->remove(name);
  forgetComponent(component);
  mIds[kind - kQorGaCompInfill].erase(id);
  // The positions follow the component kinds from kQorGaCompInfill on: a division is at offset 1
  // and gets kHintDivisionDeleted. Both edge kinds share one hint.
  static constexpr int kHints[] = {kHintInfillDeleted, kHintDivisionDeleted, kHintEdgeDeleted,
                                   kHintEdgeDeleted};
  CComponentNotice notice;
  notice.component = component;
  UpdateAllViews(sender, kHints[kind - kQorGaCompInfill], &notice);
}

bool QorUiDocGaCompBase::setCellContent(CView* sender, QorGeNgCellAssignment* cell,
                                        const QorImpObj* source)
{
  auto* from = dynamic_cast<const QorGeNgCellAssignment*>(source);
  if (!cell || !from)
    return false;
  // The old and new contents are worked out before copyFrom changes the cell. Each side is either
  // an infill or a nested grid: with an infill id other than 0 the old grid counts as none.
  const QorImpObj* oldInfill =
      cell->infillId() != 0 ? componentById(kQorGaCompInfill, cell->infillId()) : nullptr;
  QorGeNestedGridDef* oldGrid = cell->infillId() != 0 ? nullptr : cell->nestedGrid();
  const QorImpObj* newInfill =
      from->infillId() != 0 ? componentById(kQorGaCompInfill, from->infillId()) : nullptr;
  // The old uses are released before the copy because the walk through the old grid needs it
  // alive. If the copy fails, the same uses are added back.
  releaseUsage(oldInfill);
  releaseGridUsages(oldGrid);
  // The cell's copy replaces the old nested grid: its names go with it.
  QorUniqueNameValidator oldGridNames;
  collectGridNames(oldGridNames, oldGrid);
  if (cell->copyFrom(from) != Kymo::eOk) {
    addUsage(oldInfill);
    addGridUsages(oldGrid);
    return false;
  }
  // The old names have to go before the new ones are added. If the old grid and its replacement
  // are both called "A", the other order would take away the name that is now in use.
  for (const std::string& name : oldGridNames.usedNames())
    mGridNames.remove(name);
  addUsage(newInfill);
  QorGeNestedGridDef* newGrid = cell->nestedGrid();
  addGridUsages(newGrid);
  collectGridNames(mGridNames, newGrid);
  // There are four cases. Infill to grid reports a grid added, grid to grid a replacement, grid to
  // infill a removal, and infill to infill sends no notice at all.
  if (newGrid && !oldGrid) {
    notifyGridStatusChange(sender, newGrid, cell->ownerGridDef(), CGridStatusChange::kAdded);
  } else if (newGrid) {
    CGridTypeChange change;
    // The old grid may be gone after the copy, so its pointer serves views only as an address to
    // compare.
    change.firstGrid = oldGrid;
    change.secondGrid = newGrid;
    UpdateAllViews(sender, kHintGridReplaced, &change);
  } else if (oldGrid) {
    notifyGridStatusChange(sender, oldGrid, cell->ownerGridDef(), CGridStatusChange::kRemoved);
  }
  return true;
}

bool QorUiDocGaCompBase::deleteAssignment(CView* sender, QorGeGridAssemblyDef* grid,
                                          QorImpObj* assignment)
{
  if (!grid || !assignment)
    return false;
  // Names are read only from an assignment found in the grid: any other
  // pointer may be stale and is never reached through.
  std::string name;
  QorUniqueNameValidator gridNames;
  bool removed = false;
  for (int i = 0; !removed && i < grid->cellAssignmentCount(); ++i) {
    QorGeNgCellAssignment* cell = grid->cellAssignmentAt(i);
    // The pointer is compared with the cells the grid holds now. Default assignments aren't in
    // these lists, so asking to delete one ends in false.
    if (cell != assignment)
      continue;
    name = cell->name();
    QorGeNestedGridDef* nested = cell->nestedGrid();
    // Names and uses below the cell are gathered while the cell still exists, since the removal
    // takes its nested grid along. If the removal fails, the uses are added back, and the names
    // haven't been given up yet.
    collectGridNames(gridNames, nested);
    releaseCellUsages(cell);
    if (grid->removeCellAssignmentAt(i) != Kymo::eOk) {
      addCellUsages(cell);
      continue;
    }
    removed = true;
    if (nested)
      notifyGridStatusChange(sender, nested, grid, CGridStatusChange::kRemoved);
  }
  // The boundary list is searched first, then the internal one; once something was removed, the
  // loops end.
  for (const bool boundary : {true, false}) {
    const int count =
        boundary ? grid->boundaryEdgeAssignmentCount() : grid->internalEdgeAssignmentCount();
    for (int i = 0; !removed && i < count; ++i) {
      QorGeNgEdgeAssignment* edge =
          boundary ? grid->boundaryEdgeAssignmentAt(i) : grid->internalEdgeAssignmentAt(i);
      if (edge != assignment)
        continue;
      name = edge->name();
      // The edge component is looked up before the assignment that holds its id goes away. The
      // component belongs to the set and outlives the assignment, so its use can be released after
      // the removal, with nothing to undo on failure.
      const QorGeNestedGridEdgeDef* component = edgeOf(edge->edgeDefId(), boundary);
      const Kymo::ErrorStatus status = boundary ? grid->removeBoundaryEdgeAssignmentAt(i)
                                                : grid->removeInternalEdgeAssignmentAt(i);
      if (status != Kymo::eOk)
        continue;
      removed = true;
      releaseUsage(component);
    }
  }
  if (!removed)
    return false;
  // Names become free only here, after a removal that worked, so a failed delete can't let a new
  // assignment or grid take a name still in use.
  mAssignmentNames.remove(name);
  for (const std::string& gridName : gridNames.usedNames())
    mGridNames.remove(gridName);
  return true;
}

void QorUiDocGaCompBase::notifyInfillStyleChange(CView* sender, QorGeNestedGridInfillDef* infill,
                                                 KyDbObjectId style)
{
  // The notice lives on the stack and is valid only while UpdateAllViews runs. The sender is left
  // out of the update and has to refresh itself; a null sender leaves out nobody.
  CInfillStyleChange change;
  change.infill = infill;
  change.newStyle = style;
  UpdateAllViews(sender, kHintInfillStyle, &change);
}

void QorUiDocGaCompBase::notifyDivisionTypeChange(CView* sender, QorGeNestedGridDivision* division,
                                                  QorGeNestedGridDivision* previous)
{
  CDivTypeChange change;
  change.division = division;
  change.previous = previous;
  UpdateAllViews(sender, kHintDivisionType, &change);
}

void QorUiDocGaCompBase::notifyGridStatusChange(CView* sender, QorGeNestedGridDef* nestedGrid,
                                                QorGeGridAssemblyDef* holder, int status)
{
  if (!nestedGrid)
    return;
  CGridStatusChange change;
  // With this hint firstGrid is the grid that holds the change and secondGrid the nested one. With
  // kHintGridReplaced the same two fields mean the old and the new grid.
  change.firstGrid = holder;
  change.secondGrid = nestedGrid;
  change.status = status;
  UpdateAllViews(sender, kHintGridStatus, &change);
}

void QorUiDocGaCompBase::notifyGridChanged(CView* sender, CGridTypeChange& change)
{
  UpdateAllViews(sender, kHintGridReplaced, &change);
}

// --- creation -----------------------------------------------------------

template <class T>
std::unique_ptr<T> QorUiDocGaCompBase::makeComponent(const T* templ, const std::string& name) const
{
  std::unique_ptr<T> component;
  // A null pointer and a pointer with all bits set both mean "no template". Neither is read, and
  // the component is made fresh with the defaults of the database; a real template is cloned and
  // keeps its own values.
  if (templ && templ != reinterpret_cast<const T*>(~std::uintptr_t(0))) {
    component = gaDocClone(*templ);
  } else {
    component = std::make_unique<T>();
    component->applyObjectDefaults(database());
  }
  component->setName(name.c_str());
  return component;
}

std::unique_ptr<QorGeNestedGridEdgeDef>
QorUiDocGaCompBase::makeEdgeComponent(const QorGeNestedGridEdgeDef* source,
                                      const std::string& name) const
{
  return makeComponent(source, name);
}

template <class T, class Add>
T* QorUiDocGaCompBase::newComponent(const T* templ, unsigned textId, int kind,
                                    QorUniqueNameValidator& names, Add add)
{
  std::string name;
  // The candidate is tested against the displayed names of the components in the set. If no name
  // is free, nothing has been made yet.
  if (!makeUniqueName(name, textId, [&](const std::string& candidate) {
        return componentIdByName(kind, candidate) != 0;
      }))
    return nullptr;
  std::unique_ptr<T> component = makeComponent(templ, name);
  T* made = component.get();
  // The set takes over ownership, and made stays as a plain pointer to the same object. After a
  // refusal it must not be used, which is why the books below are changed only on success.
  if (add(std::move(component)) != Kymo::eOk)
    return nullptr;
  names.add(name);
  registerComponent(made);
  // The id is read after the component has joined the set, so the index has the id it bears there.
  indexComponent(kind, made);
  return made;
}

QorGeNestedGridInfillDef* QorUiDocGaCompBase::newInfill(const QorGeNestedGridInfillDef* templ)
{
  QorGaComponentSet* set = componentSet();
  return newComponent(templ, kGaDocInfillText, kQorGaCompInfill, mInfillNames,
                      [set](auto c) { return set->addInfill(std::move(c)); });
}

QorGeNestedGridDivision* QorUiDocGaCompBase::newDivision(const QorGeNestedGridDivision* templ)
{
  QorGaComponentSet* set = componentSet();
  const auto add = [set](std::unique_ptr<QorGeNestedGridDivision> c) {
    return set->addDivision(std::move(c));
  };
  if (templ)
    return newComponent(templ, kGaDocDivisionText, kQorGaCompDivision, mDivisionNames, add);
  // Without a template a new division repeats its bays.
  const QorGeNestedGridDivisionRepeat repeat;
  // The type is named because the template is a derived class: the set takes plain divisions,
  // while the clone remains a repeat division.
  auto* made = newComponent<QorGeNestedGridDivision>(&repeat, kGaDocDivisionText,
                                                     kQorGaCompDivision, mDivisionNames, add);
  if (made)
    made->applyObjectDefaults(database());
  return made;
}

QorGeNestedGridEdgeDef* QorUiDocGaCompBase::newBoundaryEdge(const QorGeNestedGridEdgeDef* templ)
{
  QorGaComponentSet* set = componentSet();
  return newComponent(templ, kGaDocBoundaryEdgeText, kQorGaCompBoundaryEdge, mBoundaryEdgeNames,
                      [set](auto c) { return set->addBoundaryEdge(std::move(c)); });
}

QorGeNestedGridEdgeDef* QorUiDocGaCompBase::newInternalEdge(const QorGeNestedGridEdgeDef* templ)
{
  QorGaComponentSet* set = componentSet();
  return newComponent(templ, kGaDocInternalEdgeText, kQorGaCompInternalEdge, mInternalEdgeNames,
                      [set](auto c) { return set->addInternalEdge(std::move(c)); });
}

QorImpObj* QorUiDocGaCompBase::newComponentOfKind(int kind, const QorImpObj* templ)
{
  // A template of another class turns into null through the cast, so the result is a default
  // component of the kind asked for, not an error.
  switch (kind) {
  case kQorGaCompInfill:
    return newInfill(dynamic_cast<const QorGeNestedGridInfillDef*>(templ));
  case kQorGaCompDivision:
    return newDivision(dynamic_cast<const QorGeNestedGridDivision*>(templ));
  case kQorGaCompBoundaryEdge:
    return newBoundaryEdge(dynamic_cast<const QorGeNestedGridEdgeDef*>(templ));
  case kQorGaCompInternalEdge:
    return newInternalEdge(dynamic_cast<const QorGeNestedGridEdgeDef*>(templ));
  default:
    return nullptr;
  }
}

bool QorUiDocGaCompBase::nameGridTree(QorGeGridAssemblyDef* grid, std::vector<std::string>& names)
{
  if (!grid)
    return true;
  std::string name;
  // The name is tested, set and registered before the walk goes down, so a grid further in can't
  // get the name of the one around it.
  if (!makeUniqueName(name, kGaDocNestedGridText,
                      [this](const std::string& candidate) { return isGridNameUsed(candidate); }))
    return false;
  grid->setName(name.c_str());
  mGridNames.add(name);
  // The caller gets each name given, so it can free them if the copy isn't taken. On an early
  // false the list still has the names given up to then.
  names.push_back(name);
  if (QorGeNgCellAssignment* cell = grid->defaultCellAssignment())
    if (!nameGridTree(cell->nestedGrid(), names))
      return false;
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    if (!nameGridTree(grid->cellAssignmentAt(i)->nestedGrid(), names))
      return false;
  return true;
}

namespace {

/// New ids for every assignment of a copied grid tree, edges first.
template <class Doc> void gaDocAssignNewIds(Doc& doc, QorGeGridAssemblyDef* grid)
{
  if (!grid)
    return;
  for (QorGeNgEdgeAssignment* edge :
       {grid->defaultBoundaryEdgeAssignment(), grid->defaultInternalEdgeAssignment()})
    if (edge)
      edge->setId(doc.nextEdgeAssignmentId());
  for (int i = 0; i < grid->boundaryEdgeAssignmentCount(); ++i)
    grid->boundaryEdgeAssignmentAt(i)->setId(doc.nextEdgeAssignmentId());
  for (int i = 0; i < grid->internalEdgeAssignmentCount(); ++i)
    grid->internalEdgeAssignmentAt(i)->setId(doc.nextEdgeAssignmentId());
  const auto cellIds = [&](QorGeNgCellAssignment* cell) {
    if (!cell)
      return;
    // The ids of a copy would otherwise repeat those of its source. This covers the cells inside
    // the copied grid; the outermost cell gets its id from addCellAssignment.
    cell->setId(doc.nextCellAssignmentId());
    gaDocAssignNewIds(doc, cell->nestedGrid());
  };
  cellIds(grid->defaultCellAssignment());
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    cellIds(grid->cellAssignmentAt(i));
}

/// The assignment chooses the first and the last index.
std::unique_ptr<QorIndexSpecifier> gaDocFirstAndLast()
{
  auto specifier = std::make_unique<QorIndexSpecifierLocation>();
  specifier->setSelectsFirst(true);
  specifier->setSelectsLast(true);
  return specifier;
}

/// Whether the assignment is an edge assignment of the kind anywhere in the grid's tree.
bool gaDocHoldsEdgeAssignment(const QorGeGridAssemblyDef* grid, const QorImpObj* assignment,
                              bool boundary)
{
  if (!grid || !assignment)
    return false;
  // The flag chooses which lists are searched, on this level and on those below, so an internal
  // assignment isn't found when boundary ones are asked for. Comparison is by address.
  if (assignment ==
      (boundary ? grid->defaultBoundaryEdgeAssignment() : grid->defaultInternalEdgeAssignment()))
    return true;
  const int count =
      boundary ? grid->boundaryEdgeAssignmentCount() : grid->internalEdgeAssignmentCount();
  for (int i = 0; i < count; ++i)
    if (assignment ==
        (boundary ? grid->boundaryEdgeAssignmentAt(i) : grid->internalEdgeAssignmentAt(i)))
      return true;
  const auto inCell = [&](const QorGeNgCellAssignment* cell) {
    return cell && gaDocHoldsEdgeAssignment(cell->nestedGrid(), assignment, boundary);
  };
  if (inCell(grid->defaultCellAssignment()))
    return true;
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    if (inCell(grid->cellAssignmentAt(i)))
      return true;
  return false;
}

} // namespace

QorGeNgCellAssignment* QorUiDocGaCompBase::addCellAssignment(QorGeGridAssemblyDef* grid,
                                                             const QorImpObj* source)
{
  std::string name;
  if (!grid || !makeUniqueName(name, kGaDocCellAssignmentText,
                               [this](const std::string& c) { return isAssignmentNameUsed(c); }))
    return nullptr;
  // The name is reserved before the cell is built and given back further down if the grid refuses
  // the cell.
  mAssignmentNames.add(name);
  std::unique_ptr<QorGeNgCellAssignment> cell;
  std::vector<std::string> gridNames;
  if (auto* from = dynamic_cast<const QorGeNgCellAssignment*>(source)) {
    cell = gaDocClone(*from);
    // A cloned cell brings a full copy of its nested grids, names and ids included. Both are
    // replaced throughout the copy so that they don't repeat those of the source.
    if (QorGeNestedGridDef* nested = cell->nestedGrid()) {
      nameGridTree(nested, gridNames);
      gaDocAssignNewIds(*this, nested);
    }
  } else {
    cell = std::make_unique<QorGeNgCellAssignment>();
    cell->applyObjectDefaults(database());
    auto* infill = dynamic_cast<const QorGeNestedGridInfillDef*>(source);
    const QorGeNestedGridInfillDef* first = componentSet()->infillAt(0);
    // A dragged infill is used directly. For any other source the first infill of the set is
    // taken, and a set without infills leaves 0.
    cell->setInfillId(infill ? infill->id() : first ? first->id() : 0);
  }
  // A copied cell keeps the cells it was assigned to. One without a specifier, as a new one may
  // be, is given the first and last index so that it applies somewhere.
  if (!cell->indexSpecifier())
    cell->setIndexSpecifier(gaDocFirstAndLast());
  cell->setId(nextCellAssignmentId());
  cell->setName(name.c_str());
  QorGeNgCellAssignment* made = cell.get();
  // A refusal has to undo the name reservations made above, both for the cell and for each grid in
  // its copy. No use has been counted yet.
  if (grid->addCellAssignment(std::move(cell)) != Kymo::eOk) {
    for (const std::string& gridName : gridNames)
      mGridNames.remove(gridName);
    mAssignmentNames.remove(name);
    return nullptr;
  }
  addCellUsages(made);
  return made;
}

QorGeNgEdgeAssignment* QorUiDocGaCompBase::addEdgeAssignment(QorGeGridAssemblyDef* grid,
                                                             const QorImpObj* source, bool boundary)
{
  std::string name;
  const unsigned text = boundary ? kGaDocBoundaryAssignmentText : kGaDocInternalAssignmentText;
  if (!grid ||
      !makeUniqueName(name, text, [this](const std::string& c) { return isAssignmentNameUsed(c); }))
    return nullptr;
  std::unique_ptr<QorGeNgEdgeAssignment> assignment;
  auto* from = dynamic_cast<const QorGeNgEdgeAssignment*>(source);
  // An assignment of the same edge kind, dragged from this grid or another
  // grid of the definition, is copied.
  if (from && (gaDocHoldsEdgeAssignment(grid, from, boundary) ||
               gaDocHoldsEdgeAssignment(gridDefinition(), from, boundary))) {
    assignment = gaDocClone(*from);
  } else {
    assignment = std::make_unique<QorGeNgEdgeAssignment>();
    assignment->applyObjectDefaults(database());
    auto* edge = dynamic_cast<const QorGeNestedGridEdgeDef*>(source);
    const QorGaComponentSet& set = *componentSet();
    // The edge has to be the very object in the index of the wanted kind. An internal edge dropped
    // to make a boundary assignment fails this test, and the first boundary edge of the set stands
    // in for it.
    if (!edge || edgeOf(edge->id(), boundary) != edge)
      edge = boundary ? set.boundaryEdgeAt(0) : set.internalEdgeAt(0);
    assignment->setEdgeDefId(edge ? edge->id() : 0);
  }
  if (!assignment->indexSpecifier()) {
    if (boundary) {
      auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
      // The default is the bits 2 and 8 together, so the assignment starts with two sides, not
      // with none.
      sides->setSides(kGaDocDefaultSides);
      assignment->setIndexSpecifier(std::move(sides));
    } else {
      assignment->setIndexSpecifier(gaDocFirstAndLast());
    }
  }
  assignment->setId(nextEdgeAssignmentId());
  assignment->setName(name.c_str());
  QorGeNgEdgeAssignment* made = assignment.get();
  const Kymo::ErrorStatus status = boundary
                                       ? grid->addBoundaryEdgeAssignment(std::move(assignment))
                                       : grid->addInternalEdgeAssignment(std::move(assignment));
  // Nothing needs undoing here: unlike addCellAssignment, this method registers the name and
  // counts the use after the grid has accepted the assignment.
  if (status != Kymo::eOk)
    return nullptr;
  // No grid editor view registers the name of the row it shows: taken here,
  // so the next assignment gets another.
  mAssignmentNames.add(name);
  // The edge is looked up from the id in the finished assignment, so a copy and a new one are
  // counted alike. An id without a component counts nothing.
  addUsage(edgeOf(made->edgeDefId(), boundary));
  return made;
}

QorGeNgEdgeAssignment* QorUiDocGaCompBase::addBoundaryEdgeAssignment(QorGeGridAssemblyDef* grid,
                                                                     const QorImpObj* source)
{
  return addEdgeAssignment(grid, source, true);
}

QorGeNgEdgeAssignment* QorUiDocGaCompBase::addInternalEdgeAssignment(QorGeGridAssemblyDef* grid,
                                                                     const QorImpObj* source)
{
  return addEdgeAssignment(grid, source, false);
}

// --- purge --------------------------------------------------------------

void QorUiDocGaCompBase::collectUnused(const std::vector<int>& kinds,
                                       std::vector<Pair>& entries) const
{
  for (const int kind : kinds)
    gaDocForEachOfKind(*componentSet(), kind, [&](QorImpObj* component) {
      if (isUsed(component))
        return;
      int image = infillImage(component);
      if (kind == kQorGaCompDivision)
        image = divisionImage(component);
      else if (kind == kQorGaCompBoundaryEdge)
        image = kGaDocImageBoundary;
      else if (kind == kQorGaCompInternalEdge)
        image = kGaDocImageInternal;
      // The image does more than choose a picture: both edge kinds share one class, and
      // purgeUnused tells them apart by this number.
      entries.emplace_back(displayName(component), component, image);
    });
}

int QorUiDocGaCompBase::purgeUnused(CView* sender, const std::vector<int>& kinds,
                                    const PurgeChoice& choose)
{
  std::vector<Pair> entries;
  collectUnused(kinds, entries);
  std::sort(entries.begin(), entries.end());
  const auto [caption, prompt] = gaDocPurgeTexts(kinds);
  // With nothing unused the question is skipped, and the method ends with 0 further down. Turning
  // the question down gives 0 as well, with nothing removed.
  if (!entries.empty() && !choose(entries, caption, prompt))
    return 0;
  // One pass over the component set whatever the number purged.
  struct Doomed {
    const Pair* entry;
    int kind;
    std::uint16_t id;
  };
  std::vector<Doomed> doomed;
  std::unordered_set<const QorImpObj*> members;
  for (const Pair& entry : entries) {
    int kind = -1;
    if (dynamic_cast<QorGeNestedGridInfillDef*>(entry.object))
      kind = kQorGaCompInfill;
    else if (dynamic_cast<QorGeNestedGridDivision*>(entry.object))
      kind = kQorGaCompDivision;
    else if (entry.index == kGaDocImageBoundary)
      kind = kQorGaCompBoundaryEdge;
    else if (entry.index == kGaDocImageInternal)
      kind = kQorGaCompInternalEdge;
    // An entry counts only if its kind is known, the index still leads to this very object and it
    // hasn't come up before. A repeated entry would otherwise be forgotten twice and counted twice
    // in the result.
    if (kind < 0 || componentById(kind, gaDocComponentId(entry.object)) != entry.object ||
        !members.insert(entry.object).second)
      continue;
    // The id is stored now because the object can't be asked once it has been removed. The record
    // also points into entries, which therefore mustn't change until the loop at the end is done.
    doomed.push_back({&entry, kind, gaDocComponentId(entry.object)});
  }
  if (doomed.empty() || componentSet()->removeMembers(members) != Kymo::eOk)
    return 0;
  // The components are gone by now. Their pointers serve as keys and addresses, and the names come
  // from the entries collected earlier.
  for (const Doomed& gone : doomed)
    forgetDeleted(sender, gone.entry->object, gone.kind, gone.id, gone.entry->name);
  return int(doomed.size());
}

// --- clipboard ----------------------------------------------------------

namespace {

constexpr unsigned kGaDocNothingToPasteText = 4392;

/// The drop item kind of a component kind, and back.
int gaDocItemKind(int kind)
{
  switch (kind) {
  case kQorGaCompInfill:
    return QorUiGaCompDropData::kInfill;
  case kQorGaCompDivision:
    return QorUiGaCompDropData::kDivision;
  case kQorGaCompBoundaryEdge:
    return QorUiGaCompDropData::kBoundaryEdge;
  case kQorGaCompInternalEdge:
    return QorUiGaCompDropData::kInternalEdge;
  default:
    // 0 is no item kind: pasteComponents reads it as "this kind can't be pasted".
    return 0;
  }
}

/// The component kind of a record that carries a component (not an assignment).
int gaDocRecordKind(const QorUiGaCompDropData& record)
{
  const QorImpObj* object = record.object();
  if (dynamic_cast<const QorGeNestedGridInfillDef*>(object))
    return kQorGaCompInfill;
  if (dynamic_cast<const QorGeNestedGridDivision*>(object))
    return kQorGaCompDivision;
  if (!dynamic_cast<const QorGeNestedGridEdgeDef*>(object))
    return -1;
  // Both edge kinds share one class, so the object alone can't tell them apart and the item kind
  // of the record decides. An assignment or an empty record has already left with -1.
  return record.itemKind() == QorUiGaCompDropData::kBoundaryEdge ? kQorGaCompBoundaryEdge
                                                                 : kQorGaCompInternalEdge;
}

Kymo::ErrorStatus gaDocSetName(QorImpObj* component, const std::string& name)
{
  if (auto* infill = dynamic_cast<QorGeNestedGridInfillDef*>(component))
    return infill->setName(name.c_str());
  if (auto* division = dynamic_cast<QorGeNestedGridDivision*>(component))
    return division->setName(name.c_str());
  if (auto* edge = dynamic_cast<QorGeNestedGridEdgeDef*>(component))
    return edge->setName(name.c_str());
  return Kymo::eInvalidInput;
}

} // namespace

bool QorUiDocGaCompBase::putOnClipboard(CView*, const QorUiGaCompDropDataArray& data, int mode)
{
  const std::vector<BYTE> bytes = data.bytes();
  // Mode 0 drags and mode 1 fills the clipboard. Any other mode does nothing and still reports
  // success.
  if (mode != 0 && mode != 1)
    return true;
  // The block is movable, as the clipboard requires, and zeroed. It may turn out larger than asked
  // for, so whoever reads it by GlobalSize can find zero bytes after the records.
  HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  if (!block)
    return false;
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  COleDataSource source;
  // From here on the data source owns the block, so it isn't freed in this method.
  source.CacheGlobalData(CLIPFORMAT(qorGaCompClipboardFormat()), block);
  if (mode == 1)
    return source.SetClipboard();
  // The drag runs its loop here; whatever the drop made of it, it was started.
  source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  return true;
}

bool QorUiDocGaCompBase::transferComponentsOfKind(CView* sender, int kind, int mode)
{
  std::vector<int> kinds;
  // The general kind is spread out into the four component kinds. An unknown kind leaves the list
  // empty, and an array without records is passed on.
  if (kind == kQorGaCompAll)
    kinds = {kQorGaCompInfill, kQorGaCompDivision, kQorGaCompBoundaryEdge, kQorGaCompInternalEdge};
  else if (kind >= kQorGaCompInfill && kind <= kQorGaCompInternalEdge)
    kinds = {kind};
  return transferComponents(sender, kinds, mode);
}

bool QorUiDocGaCompBase::transferComponents(CView* sender, const std::vector<int>& kinds, int mode)
{
  // The records name this editor's host, so that its own lists know them.
  QorUiGaCompDropDataArray data{std::uint32_t(std::uintptr_t(mOwner))};
  for (const int each : kinds)
    gaDocForEachOfKind(*componentSet(), each, [&](QorImpObj* component) {
      data.add(QorUiGaCompDropData(component, gaDocComponentId(component), gaDocItemKind(each)));
    });
  return putOnClipboard(sender, data, mode);
}

bool QorUiDocGaCompBase::transferListSelection(QorUiFvElementList* list,
                                               const std::vector<int>& selection, int mode)
{
  if (!list)
    return false;
  QorUiGaCompDropDataArray data{std::uint32_t(std::uintptr_t(mOwner))};
  for (const int index : selection)
    if (QorImpObj* component = list->itemData(index))
      data.add(
          QorUiGaCompDropData(component, gaDocComponentId(component), gaDocItemKind(list->kind)));
  return putOnClipboard(list, data, mode);
}

bool QorUiDocGaCompBase::transferTreeSelection(QorUiFvGridDefinitionEditor* editor, int mode)
{
  if (!editor)
    return false;
  const QorGeGridAssemblyDef* grid = mCurrentGrid;
  QorUiGaCompDropDataArray data{std::uint32_t(std::uintptr_t(mOwner))};
  for (QorImpObj* row : editor->selectedRows) {
    if (!row)
      continue;
    int kind = 0;
    std::uint16_t id = 0;
    if (auto* cell = dynamic_cast<const QorGeNgCellAssignment*>(row)) {
      // The record kind tells what the cell holds: with infill id 0 and a nested grid it travels
      // as a division, otherwise as an infill. The id is that of the assignment, not of the infill
      // or the division.
      const bool holdsGrid = cell->infillId() == 0 && cell->nestedGrid();
      kind = holdsGrid ? QorUiGaCompDropData::kDivision : QorUiGaCompDropData::kInfill;
      id = cell->id();
    } else if (auto* edge = dynamic_cast<const QorGeNgEdgeAssignment*>(row)) {
      // Both kinds of edge assignment share one class too, so the image for the current grid
      // decides between them.
      kind = edgeAssignmentImage(grid, edge) == kGaDocImageBoundary
                 ? QorUiGaCompDropData::kBoundaryEdge
                 : QorUiGaCompDropData::kInternalEdge;
      id = edge->id();
    }
    // The mark is added to the kind as a flag bit, so a receiver has to mask it off before
    // comparing kinds. Rows without a kind don't get it.
    if (kind && grid &&
        (row == grid->defaultCellAssignment() || row == grid->defaultBoundaryEdgeAssignment() ||
         row == grid->defaultInternalEdgeAssignment()))
      kind |= QorUiGaCompDropData::kDefaultMark;
    // The grid's own row travels as an empty record.
    data.add(QorUiGaCompDropData(row, id, kind));
  }
  return putOnClipboard(editor, data, mode);
}

bool QorUiDocGaCompBase::transferGroupSelection(QorUiLvElementGroups* groups, int mode)
{
  if (!groups)
    return false;
  std::vector<int> kinds;
  // A selected group stands for its whole kind: with the infill and the division group selected,
  // all infills and all divisions of the set are sent, in that order if so selected.
  for (const int item : groups->selection)
    kinds.push_back(groups->kindOfItem(item));
  return transferComponents(groups, kinds, mode);
}

int QorUiDocGaCompBase::dropConversionOnGroup(const QorUiLvElementGroups* groups, int item,
                                              const QorUiGaCompDropDataArray& data) const
{
  return groups ? dropConversion(groups->kindOfItem(item), data) : 0;
}

bool QorUiDocGaCompBase::fillElementList(int kind, QorUiFvElementList& list) const
{
  if (kind < kQorGaCompInfill || kind > kQorGaCompInternalEdge)
    return false;
  list.kind = kind;
  // Rows are appended to those the list has already, in component-set order. The pointers stay
  // owned by the set.
  gaDocForEachOfKind(*componentSet(), kind,
                     [&](QorImpObj* component) { list.rows.push_back(component); });
  return true;
}

bool QorUiDocGaCompBase::fillElementList(int kind, CWnd& control) const
{
  if (kind < kQorGaCompInfill || kind > kQorGaCompInternalEdge)
    return false;
  // The casts below rely on the walk, which passes only components of the kind asked for; the
  // check above leaves the two edge kinds for the last branch.
  gaDocForEachOfKind(*componentSet(), kind, [&](QorImpObj* component) {
    if (kind == kQorGaCompInfill)
      addInfillRow(control, static_cast<QorGeNestedGridInfillDef*>(component),
                   infillImage(component));
    else if (kind == kQorGaCompDivision)
      addDivisionRow(control, static_cast<QorGeNestedGridDivision*>(component));
    else
      addEdgeRow(control, static_cast<QorGeNestedGridEdgeDef*>(component),
                 kind == kQorGaCompBoundaryEdge ? kGaDocImageBoundary : kGaDocImageInternal);
  });
  return true;
}

void QorUiDocGaCompBase::showMessage(CView* sender, const std::string& text)
{
  // A result other than 0 means that the message view has taken the request. Otherwise the views
  // get a notice, whose text pointer is valid only during the update.
  if (showComponent(sender, kViewMessage, nullptr) != 0)
    return;
  CMessageNotice notice;
  notice.text = &text;
  UpdateAllViews(sender, kHintMessage, &notice);
}

QorImpObj* QorUiDocGaCompBase::pasteCopy(int kind, const QorImpObj* source)
{
  QorUniqueNameValidator& names = *validatorForKind(kind);
  const std::string wanted = displayName(source);
  // This is asked before the copy is made, because making it registers a generated name. If
  // "Glass" is free, the copy is made under a generated name and then renamed to "Glass"; if it is
  // taken, the generated name stays.
  const bool isFree = !wanted.empty() && !names.contains(wanted);
  QorImpObj* made = newComponentOfKind(kind, source);
  if (made && isFree) {
    const std::string given = displayName(made);
    // The validator swaps the names only after the component has accepted the new one, so it goes
    // on listing the name really in use.
    if (gaDocSetName(made, wanted) == Kymo::eOk)
      names.replace(given, wanted);
  }
  return made;
}

bool QorUiDocGaCompBase::copyEdgesByDrop(CView* sender, const QorUiGaCompDropDataArray& data,
                                         int targetKind)
{
  bool copiedAll = true;
  for (int i = 0; i < data.count(); ++i) {
    const QorUiGaCompDropData& item = data.at(i);
    auto* edge = dynamic_cast<const QorGeNestedGridEdgeDef*>(item.object());
    QorGeNestedGridEdgeDef* made = nullptr;
    int hint = 0;
    // Only a change of kind is done here, internal to boundary or the reverse. An edge already of
    // the target kind matches neither branch and makes the result false.
    if (edge && item.itemKind() == QorUiGaCompDropData::kInternalEdge &&
        targetKind == QorUiGaCompDropData::kBoundaryEdge) {
      made = newBoundaryEdge(edge);
      hint = kHintBoundaryFromInternal;
    } else if (edge && item.itemKind() == QorUiGaCompDropData::kBoundaryEdge &&
               targetKind == QorUiGaCompDropData::kInternalEdge) {
      made = newInternalEdge(edge);
      hint = kHintInternalFromBoundary;
    }
    // One item that fails doesn't stop the rest: the others are still copied and announced, and
    // the result tells that not all were.
    if (!made) {
      copiedAll = false;
      continue;
    }
    CComponentNotice notice;
    notice.component = made;
    UpdateAllViews(sender, hint, &notice);
  }
  return copiedAll;
}

bool QorUiDocGaCompBase::pasteComponents(CView* sender, int kind)
{
  QorUiGaCompDropDataArray data;
  bool readable = false;
  if (OpenClipboard(nullptr)) {
    const auto block = static_cast<HGLOBAL>(GetClipboardData(qorGaCompClipboardFormat()));
    // The block belongs to the clipboard, so it is unlocked but not freed. The records are read
    // into data before CloseClipboard, after which the handle must not be used.
    if (const void* bytes = block ? GlobalLock(block) : nullptr) {
      readable = data.read(static_cast<const BYTE*>(bytes), GlobalSize(block));
      GlobalUnlock(block);
    }
    CloseClipboard();
  }
  const int itemKind = gaDocItemKind(kind);
  if (!readable || itemKind == 0 || data.count() == 0) {
    showMessage(sender, qorEdifexText(kGaDocNothingToPasteText));
    return false;
  }
  bool pastedAll = true;
  QorUiGaCompDropDataArray converted;
  for (int i = 0; i < data.count(); ++i) {
    const QorUiGaCompDropData& item = data.at(i);
    const int itemComponentKind = gaDocRecordKind(item);
    // The copy comes first in the expression so that it is tried for each item, even after an
    // earlier one has failed.
    if (itemComponentKind == kind)
      pastedAll = pasteCopy(kind, item.object()) != nullptr && pastedAll;
    else if (itemComponentKind >= kQorGaCompBoundaryEdge && kind >= kQorGaCompBoundaryEdge)
      converted.add(item);
    else
      pastedAll = false;
  }
  if (converted.count() > 0)
    pastedAll = copyEdgesByDrop(sender, converted, itemKind) && pastedAll;
  return pastedAll;
}
