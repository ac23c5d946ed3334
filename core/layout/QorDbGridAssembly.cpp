// QorDbGridAssembly.cpp - the grid assembly: its definition (own or the
// style's), overrides, cells and edges, interferences, boundary and miter
// angles, the update at close, and its filing in both formats.
#include "QorDbGridAssembly.h"

#include <algorithm>
#include <array>

#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDesc.h"
#include "QorGaComponentSet.h"
#include "QorGaInterference.h"
#include "QorGaLayout.h"
#include "QorGeCustomGrid.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgAssignments.h"
#include "QorGeProfile.h"
#include "QorGridAssemblyCells.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorOverrideMaterial.h"
#include "QorScaleInfo.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr unsigned kAssemblyClassIdText = 13289;
constexpr unsigned kCellCountLabel = 14175, kMergeCountLabel = 14176,
                   kCellOverrideCountLabel = 14177, kEdgeCountLabel = 14178,
                   kEdgeOverrideCountLabel = 14179, kDivisionOverrideCountLabel = 14173,
                   kDefinitionLabel = 14180, kInterferenceLabel = 14181, kOwnDefinitionText = 14182,
                   kStyleDefinitionText = 14183;
constexpr unsigned kStyleLabel = 13993, kAssemblyCellLabel = 14952, kEdgeLabel = 14953;
// Filing versions from which the two trailing parts exist. The readers compare the filed version
// with them: data of version 35 has a custom grid profile to read but no division overrides, so
// those are emptied instead.
constexpr std::int16_t kCustomGridProfileVersion = 31, kDivisionOverridesVersion = 40;
// Indexed by kCells and kEdges, so the order of the names has to follow those two constants; the
// constructor walks both together.
constexpr const char* kArrayNames[] = {"QOR_GRID_LAYOUT_CELLS", "QOR_GRID_LAYOUT_EDGES"};
constexpr const char* kInterferencesName = "QOR_GRID_INTERFERENCE";
/// The lists filed together, in filing order.
constexpr QorGaOverrideKind kFiledOverrides[] = {
    QorGaOverrideKind::eCellMerge, QorGaOverrideKind::eCellOverride,
    QorGaOverrideKind::eEdgeOverride, QorGaOverrideKind::eEdgeProfileOverride};

KyRxObject* createAssembly()
{
  return new QorDbGridAssembly;
}

/// The assembly's style open for read for as long as this lives. One that a
/// style sheet's transaction holds open for write is read there, as the sheet
/// has edited it; while the style is still open for write and tells its
/// referrers of a change, the relation graph's sender is taken instead.
class StyleAccess {
public:
  // Tries three sources in turn: an ordinary open, the running transaction, then the graph's
  // sender. If none fits, mStyle stays null and the caller finds out through operator bool, so
  // every use has to test that first.
  StyleAccess(KyDbObjectId id, KyDbDatabase* database)
  {
    const auto es = QorDbGridAssemblyStyle::open(mOpened, id, KyDbOpenMode::eForRead);
    if (es == Kymo::eOk) {
      mStyle = mOpened;
      return;
    }
    // Other failures, such as an erased or null id, end the search here; the routes below make
    // sense just for a style that somebody already holds open.
    if (es != Kymo::eWasOpenForWrite && es != Kymo::eWasOpenForRead)
      return;
    // The transaction's opening stays the transaction's to close.
    QorDbGridAssemblyStyle* held = nullptr;
    // Asked for only when the style is open for write. The pointer goes into mStyle but not into
    // mOpened, which keeps the destructor away from it.
    if (es == Kymo::eWasOpenForWrite &&
        QorDbGridAssemblyStyle::openInTransaction(held, id, KyDbOpenMode::eForRead) == Kymo::eOk) {
      mStyle = held;
      return;
    }
    // The last resort needs the relation graph of the same database. Services or graph may be
    // absent, and then no sender is found and the access stays empty.
    const QorCoreServices* services = QorCoreServices::existingInstance();
    const QorObjRelGraph* graph = services ? services->relationGraph(database) : nullptr;
    const KyDbObject* sender = graph ? graph->relayingSender() : nullptr;
    // The sender may be any object that is passing a change on, so its id has to match before it
    // is taken for the style.
    if (sender && sender->objectId() == id)
      mStyle = QorDbGridAssemblyStyle::cast(sender);
  }
  // Closes what the constructor opened itself. A style borrowed from a transaction or from the
  // relation graph is left as it was found.
  ~StyleAccess()
  {
    if (mOpened)
      mOpened->close();
  }
  StyleAccess(const StyleAccess&) = delete;
  StyleAccess& operator=(const StyleAccess&) = delete;

  const QorDbGridAssemblyStyle* operator->() const { return mStyle; }
  const QorDbGridAssemblyStyle* get() const { return mStyle; }
  explicit operator bool() const { return mStyle != nullptr; }

private:
  // Set by the ordinary open and closed by the destructor. mStyle is what callers read and may
  // point to an object this class has no right to close.
  QorDbGridAssemblyStyle* mOpened = nullptr;
  const QorDbGridAssemblyStyle* mStyle = nullptr;
};

// Lets a 16-bit field be read inside an expression. The value starts at 0, so a read that stores
// nothing yields 0 instead of an undefined number.
std::uint16_t readUInt16(KyDbQdfFiler* filer)
{
  std::uint16_t value = 0;
  filer->readUInt16(&value);
  return value;
}

/// Each edge definition of the set, boundary ones first.
template <class Visit> void forEachEdgeDef(const QorGaComponentSet& set, Visit visit)
{
  // Empty slots are skipped. The set is const, yet the visitor receives edges it may change;
  // updateLayout depends on that to refresh the profile extents.
  for (int i = 0; i < set.boundaryEdgeCount(); ++i)
    if (auto* edge = set.boundaryEdgeAt(i))
      visit(*edge);
  for (int i = 0; i < set.internalEdgeCount(); ++i)
    if (auto* edge = set.internalEdgeAt(i))
      visit(*edge);
}
/// A path as its entries joined by dots ("0.2.1001").
std::string pathText(const QorGeNgPath& path)
{
  // The dot is put in front of an entry once the text has content, so 0, 2, 1001 grows as "0",
  // "0.2", "0.2.1001" and an empty path gives an empty text.
  std::string text;
  for (const std::int32_t entry : path)
    text += (text.empty() ? "" : ".") + std::to_string(entry);
  return text;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpGridAssembly, QorImpCellLayoutTool, QorImpGridAssembly::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpGridAssembly; })
QOR_CLASS_INFO(QorImpGridAssembly, QorImpCellLayoutTool, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(QorDbGridAssembly, QorDbCellLayoutTool, 23, 3, 893, createAssembly,
                        "QOR_GRID_ASSEMBLY", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbGridAssembly, QorDbCellLayoutTool, gQorCoreModule, 13725, -1);

// Both arrays exist from here on, which is why the rest of the class uses them without a null
// test. Interferences and override lists, in contrast, are made when first needed.
QorImpGridAssembly::QorImpGridAssembly()
{
  for (int i = 0; i < kArrayCount; ++i)
    mArrays[i] = qorMakeGridArray(this, kArrayNames[i]);
}

QorImpGridAssembly::~QorImpGridAssembly() = default;

// Style and definition --------------------------------------------------------

Kymo::ErrorStatus QorImpGridAssembly::styleId(KyDbObjectId& id) const
{
  id = mStyleId;
  return Kymo::eOk;
}

// Appends to both lists together, so that flag and id keep the same position. With an own
// definition nothing is added, although mStyleId is still set.
Kymo::ErrorStatus QorImpGridAssembly::getStyleReferences(std::vector<int>& flags,
                                                         KyDbObjectIdArray& ids) const
{
  if (usesStyleDefinition()) {
    flags.push_back(1);
    ids.push_back(mStyleId);
  }
  return Kymo::eOk;
}

// A null id is refused, so a style can be replaced here but not taken away. Setting the present
// style again succeeds without write access and leaves the layout mark alone.
Kymo::ErrorStatus QorImpGridAssembly::setStyleId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == mStyleId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The style id is among the references getReferences reports, so the owner has to be told that
  // they differ now.
  setOwnerReferencesChanged();
  mStyleId = id;
  // With an own definition the grid does not come from the style, so a new style leaves the layout
  // valid. Otherwise mStyleChanged is remembered until updateInfillObjects has passed it to the
  // infills and updateLayout has cleared it.
  if (usesStyleDefinition()) {
    setNeedsUpdate(true);
    mStyleChanged = true;
  }
  return Kymo::eOk;
}

// The mark is one bit of mFlags and is filed with them, so an assembly saved while out of date is
// still out of date when read. Write access is the caller's concern.
void QorImpGridAssembly::setNeedsUpdate(bool outOfDate)
{
  mFlags = outOfDate ? (mFlags | kOutOfDate) : (mFlags & ~kOutOfDate);
}

// Takes ownership of the definition; on a refusal the argument is destroyed with the call. The
// component set is not touched, so a caller replacing both calls setComponentSet as well.
Kymo::ErrorStatus
QorImpGridAssembly::setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef> definition)
{
  if (!canHaveOwnDefinition())
    return Kymo::eInvalidInput;
  // Here two unique pointers hold the same object. Without the release, the argument would delete
  // the definition this object goes on using.
  if (definition && definition.get() == mDefinition.get()) {
    (void)definition.release(); // ours already
    return Kymo::eOk;
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDefinition = std::move(definition);
  if (mDefinition)
    mDefinition->setParentImp(this);
  // The bit is set for a null definition too. It decides whether definition, components and
  // assignment counters are filed.
  mFlags |= kOwnDefinition | kOutOfDate;
  // New assignment ids continue above the highest one in use: if the definition's largest cell
  // assignment id is 7, the next is 8. Without a definition counting starts at 1.
  mNextCellAssignmentId = mDefinition ? mDefinition->maxCellAssignmentId(0) + 1 : 1;
  mNextEdgeAssignmentId = mDefinition ? mDefinition->maxEdgeAssignmentId(0) + 1 : 1;
  return Kymo::eOk;
}

// Takes ownership, with the same guard against being handed its own set as setGridDefinition. It
// sets neither the own-definition bit nor the out-of-date mark; setUsesStyleDefinition gets both
// from the calls it makes before this one. The set is filed only while the own-definition bit is
// set.
Kymo::ErrorStatus QorImpGridAssembly::setComponentSet(std::unique_ptr<QorGaComponentSet> components)
{
  if (components && components.get() == mComponents.get()) {
    (void)components.release(); // ours already
    return Kymo::eOk;
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mComponents = std::move(components);
  if (mComponents)
    mComponents->setParentImp(this);
  return Kymo::eOk;
}

// Prepares the override lists for use with the style's components. Removed are null records,
// records copied from a style earlier, and those that choose an infill or edge missing from the
// set. With a null set every component choice counts as missing.
void QorImpGridAssembly::dropStyleOverrides(const QorGaComponentSet* set)
{
  const auto hasInfill = [&](std::uint16_t id) { return set && set->infillById(id); };
  const auto hasEdge = [&](std::uint16_t id) {
    return set && (set->boundaryEdgeById(id) || set->internalEdgeById(id));
  };
  for (int kind = 0; kind < kQorGaOverrideKinds; ++kind) {
    // Division overrides are passed over, so this clean-up leaves their list as it is.
    const auto which = static_cast<QorGaOverrideKind>(kind);
    if (which == QorGaOverrideKind::eDivisionOverride)
      continue;
    QorImpArray* members = mLists.arrayIfMade(which);
    // Runs from the end because removeAt closes the gap: removing entry 3 moves entry 4 into its
    // place, and 4 has been seen already. A list that was not made starts at -1 and skips the
    // loop.
    for (int i = members ? members->count() - 1 : -1; i >= 0; --i) {
      const QorImpObj* record = members->at(i);
      bool drop = !record || QorGaOverrideLists::isFromStyle(*record);
      // Overrides that choose no component name nothing the style could lack.
      if (const auto* cell = QorGeNgCellOverride::cast(record))
        drop = drop || (!cell->hasNoInfill() && !hasInfill(cell->infillId()));
      // An edge id may belong to a boundary or an internal edge, so both groups are searched. An
      // override choosing edge 5 stays if either group has an edge 5.
      if (const auto* edge = QorGeNgEdgeOverride::cast(record))
        drop = drop || (!edge->hasNoEdge() && !hasEdge(edge->edgeId()));
      if (drop)
        members->removeAt(i);
    }
  }
}

// Appends copies of the style's overrides behind those already here, without looking for
// duplicates. If an append fails, the copies made up to then remain in the lists.
Kymo::ErrorStatus QorImpGridAssembly::takeOverridesOf(const QorDbGridAssemblyStyle& style)
{
  for (int kind = 0; kind < kQorGaOverrideKinds; ++kind) {
    const auto which = static_cast<QorGaOverrideKind>(kind);
    const QorImpArray& theirs = style.overrideLists().array(which);
    for (int i = 0; i < theirs.count(); ++i) {
      std::unique_ptr<QorImpObj> copy(theirs.at(i) ? QorImpObj::cast(theirs.at(i)->clone())
                                                   : nullptr);
      if (!copy)
        continue;
      // The mark is what lets dropStyleOverrides tell these copies from the object's own overrides
      // when the assembly goes back to the style's definition.
      QorGaOverrideLists::markFromStyle(*copy);
      if (auto es = mLists.arrayToChange(which).append(std::move(copy)); es != Kymo::eOk)
        return es;
    }
  }
  return Kymo::eOk;
}

// Switches between the style's definition and an own copy of it. Asking for the present state
// succeeds at once, without opening the style or needing write access.
Kymo::ErrorStatus QorImpGridAssembly::setUsesStyleDefinition(bool useStyle)
{
  if (usesStyleDefinition() == useStyle)
    return Kymo::eOk;
  if (useStyle ? !canUseStyleDefinition() : !canHaveOwnDefinition())
    return Kymo::eInvalidInput;
  // The style is opened and checked before anything of the object's own goes.
  const StyleAccess style(mStyleId, database());
  // Going over to an own definition needs one in the style to copy. In the other direction it is
  // enough that the style can be opened.
  if (!style || (!useStyle && !style->gridDefinition()))
    return Kymo::eInvalidInput;
  // Asserts write access and marks the layout out of date for both directions, before any member
  // changes.
  if (auto es = overridesChanging(); es != Kymo::eOk)
    return es;
  // The own parts go first, then the bit, so filing no longer writes them. The overrides are
  // checked against the set of the style that now supplies the components.
  if (useStyle) {
    mDefinition.reset();
    mComponents.reset();
    mFlags &= ~kOwnDefinition;
    dropStyleOverrides(style->componentSet());
    return Kymo::eOk;
  }
  // Deep copies, so later edits of the style do not reach this assembly. They are made before the
  // old definition is dropped, and a failed copy leaves the old one in place.
  std::unique_ptr<QorGeGridAssemblyDef> definition(
      QorGeGridAssemblyDef::cast(style->gridDefinition()->clone()));
  std::unique_ptr<QorGaComponentSet> components(
      style->componentSet() ? QorGaComponentSet::cast(style->componentSet()->clone()) : nullptr);
  if (!definition)
    return Kymo::eInvalidInput;
  mDefinition.reset();
  // Sets the own-definition bit and moves the assignment counters past the ids used in the copy.
  setGridDefinition(std::move(definition));
  setComponentSet(std::move(components));
  return takeOverridesOf(*style.get());
}

// Layout ------------------------------------------------------------------------

Kymo::ErrorStatus QorImpGridAssembly::layout(const QorGeGridAssemblyDef* definition,
                                             const QorGaComponentSet* set,
                                             const QorDbGridAssemblyStyle* style, bool fromStyle)
{
  if (!definition || !set)
    return Kymo::eInvalidInput;
  if (auto es = QorGaLayout(*this, *set, style, fromStyle).run(definition); es != Kymo::eOk)
    return es;
  return updateInfillObjects(set, style, fromStyle);
}

// Matches the database objects in the cells to the new layout: each cell's infill object is
// updated, made or erased. The style and fromStyle arguments are not used here.
Kymo::ErrorStatus QorImpGridAssembly::updateInfillObjects(const QorGaComponentSet* set,
                                                          const QorDbGridAssemblyStyle*, bool)
{
  // An owner without an object id is not in a database yet, so there is nothing to attach infill
  // objects to. That counts as success, and layout still returns eOk.
  KyDbObject* owner = ownerObject();
  if (!set || !owner || owner->objectId().isNull())
    return Kymo::eOk;
  for (int i = 0; i < cellCount(); ++i) {
    QorGridAssemblyCell* cell = cellAt(i);
    if (!cell)
      continue;
    // A merged cell shows no infill of its own. An empty cell has none either, unless an override
    // gives it one.
    const bool wantsNone = cell->isMerged() || (cell->isEmpty() && cell->overrideInfillId() == 0);
    KyDbObjectId object = cell->infillObjectId();
    // The assignment is read and then cleared on the cell. This happens for merged and empty cells
    // too, so no cell still holds the pointer after this loop, when the style that may own the
    // definition is closed.
    const QorGeNgCellAssignment* assignment = cell->assignment();
    cell->setAssignment(nullptr);
    bool keep = false;
    // A cell whose assignment holds a nested grid is divided further and gets no infill object
    // itself; the object it may have had is erased below.
    if (!wantsNone && assignment && !assignment->nestedGrid()) {
      // An override wins over the assignment: with infill 2 assigned and 5 as override, infill 5
      // is looked up. An id the set does not know leaves keep false.
      const std::uint16_t infillId =
          cell->hasInfillOverride() ? cell->overrideInfillId() : assignment->infillId();
      if (QorGeNestedGridInfillDef* infill = set->infillById(infillId))
        keep = infill->updateCellObject(object, cell, !object.isNull(), mStyleChanged) == Kymo::eOk;
    }
    if (keep) {
      // The update may have put another object in place, so the cell's id is written only if it
      // differs from the one held.
      if (object != cell->infillObjectId())
        cell->setInfillObjectId(object);
      continue;
    }
    if (object.isNull())
      continue;
    // Reached when the cell has an object but should have none, or when its update failed. The
    // cell's id is cleared even if the object cannot be opened, for instance because it was erased
    // before.
    if (KyDbOpenGuard<KyDbObject> infillObject(object, KyDbOpenMode::eForWrite); infillObject)
      infillObject->erase();
    cell->setInfillObjectId(KyDbObjectId());
  }
  // The infill ids held by the cells are part of the references this object reports, and the loop
  // may have changed them.
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

// Finds definition and components, runs the layout and clears the out-of-date mark on success. A
// failure is reported as eInvalidInput, whatever the layout's own status was, and the mark stays
// for another attempt.
Kymo::ErrorStatus QorImpGridAssembly::updateLayout()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The style is required even with an own definition, since it is handed to the layout in both
  // cases. It stays open until this method returns.
  const StyleAccess style(mStyleId, database());
  if (!style)
    return Kymo::eInvalidInput;
  const QorGeGridAssemblyDef* definition = mDefinition.get();
  const QorGaComponentSet* set = mComponents.get();
  // The own definition has priority. Definition and set are always taken from the same place,
  // because the definition's assignments name infills and edges by their ids in that set.
  const bool fromStyle = !definition && canUseStyleDefinition();
  if (fromStyle) {
    definition = style->gridDefinition();
    set = style->componentSet();
  }
  // Without a definition or an area to divide, the last layout and the
  // out-of-date mark stay: a zero size must not empty the cells.
  const bool sized = QorGeCustomAssemblyDef::cast(definition) || hasCustomBoundary() ||
                     (length() > 0.0 && height() > 0.0);
  if (!definition || !set || !sized)
    return Kymo::eInvalidInput;
  // Done before the layout so that it works with current edge sizes. For a style definition these
  // are the edges of the style's own set.
  forEachEdgeDef(*set, [](QorGeNestedGridEdgeDef& edge) { edge.updateProfileExtents(); });
  if (layout(definition, set, style.get(), fromStyle) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // Both marks go only after success. If the layout failed, mStyleChanged is still there for the
  // next attempt to pass on to the infills.
  setNeedsUpdate(false);
  mStyleChanged = false;
  return Kymo::eOk;
}

// Answers no for any style, in step with styleBoundaryShape, which returns no profile.
bool QorImpGridAssembly::hasStyleBoundaryShape(const QorDbGridAssemblyStyle* /*style*/) const
{
  return false;
}

std::unique_ptr<QorGeProfile>
QorImpGridAssembly::styleBoundaryShape(const QorDbGridAssemblyStyle* /*style*/) const
{
  return nullptr;
}

// Finds how far the components reach across the grid plane. Edges are centred on offsetY: an
// infill from -1 to 1 and an edge at 0.5 with width 4 give back -1.5 and front 2.5.
void QorImpGridAssembly::thicknessRange(double& front, double& back,
                                        const QorGaComponentSet& set) const
{
  front = back = 0.0;
  for (int i = 0; i < set.infillCount(); ++i)
    if (const auto* infill = set.infillAt(i)) {
      // The first infill replaces the starting 0, so a set of infills lying entirely to one side
      // gives a range that does not include 0. With no infills, the edges widen a range that
      // starts as 0 to 0.
      front = i == 0 ? infill->frontOffset() : std::max(front, infill->frontOffset());
      back = i == 0 ? infill->backOffset() : std::min(back, infill->backOffset());
    }
  forEachEdgeDef(set, [&](const QorGeNestedGridEdgeDef& edge) {
    front = std::max(front, edge.offsetY() + edge.width() / 2);
    back = std::min(back, edge.offsetY() - edge.width() / 2);
  });
}

// Cells and edges ----------------------------------------------------------------

int QorImpGridAssembly::cellCount() const
{
  return array(kCells).count();
}

QorGridAssemblyCell* QorImpGridAssembly::cellAt(int index) const
{
  return qorGridArrayAt<QorGridAssemblyCell>(array(kCells), index);
}

// The curve is the base line: from the location along the x axis for the full length. At location
// (2, 0, 0) with x axis (1, 0, 0) and length 5 it ends at (7, 0, 0). The height plays no part.
std::unique_ptr<KyDbCurve> QorImpGridAssembly::createCurve() const
{
  const QorEcsData& ecs = ecsData();
  return std::make_unique<KyDbLine>(ecs.location, ecs.location + ecs.xAxis * length());
}

// The index is built by the first lookup after a change. It stores positions, not pointers, so the
// cell itself is fetched from the array each time. A valid index implies that mIndices exists, as
// indexCells makes it.
QorGridAssemblyCell* QorImpGridAssembly::cellWithId(std::uint32_t id) const
{
  if (!mCellIndexValid)
    indexCells();
  const auto& byId = mIndices->cellsById;
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : cellAt(found->second);
}

// Made on first use, so assemblies in which nothing is looked up carry no maps. Const methods call
// this, as the maps are a cache and not part of the object's state.
QorImpGridAssembly::Indices& QorImpGridAssembly::indices() const
{
  if (!mIndices)
    mIndices = std::make_unique<Indices>();
  return *mIndices;
}

// Rebuilds both cell maps from nothing. Empty slots are skipped but still count as positions, so a
// stored number can be passed to cellAt. Where two cells share a path or id, emplace keeps the
// first.
void QorImpGridAssembly::indexCells() const
{
  Indices& made = indices();
  made.cellsByPath.clear();
  made.cellsById.clear();
  made.cellsByPath.reserve(cellCount());
  made.cellsById.reserve(cellCount());
  for (int i = 0; i < cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = cellAt(i)) {
      made.cellsByPath.emplace(cell->indexPath(), i);
      made.cellsById.emplace(cell->id(), i);
    }
  mCellIndexValid = true;
}

// Maps infill objects back to cell positions for holdsInCell. Cells without an object are left
// out, so a null id has no entry.
void QorImpGridAssembly::indexInfills() const
{
  mCellsByInfill.clear();
  for (int i = 0; i < cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = cellAt(i); cell && !cell->infillObjectId().isNull())
      mCellsByInfill.emplace(cell->infillObjectId(), i);
  mInfillIndexValid = true;
}

bool QorImpGridAssembly::holdsInCell(KyDbObjectId element) const
{
  // An entry alone proves nothing, because positions shift when cells are removed and a cell's
  // object can be replaced. The cell found has to hold the element now.
  const auto entryHolds = [&] {
    const auto found = mCellsByInfill.find(element);
    const QorGridAssemblyCell* cell =
        found == mCellsByInfill.end() ? nullptr : cellAt(found->second);
    return cell && cell->infillObjectId() == element;
  };
  if (element.isNull())
    return false;
  if (!mInfillIndexValid)
    indexInfills();
  if (entryHolds())
    return true;
  // An element without an entry is answered without a rebuild, which keeps queries about foreign
  // objects cheap. It also means that code giving a cell an object has to call infillsChanged, as
  // addCell does.
  if (!mCellsByInfill.contains(element))
    return false;
  // A cell removed since the index was made left its entry behind.
  indexInfills();
  return entryHolds();
}

// Edges have their own validity flag beside the cells, so this clears and fills only the edge map
// and leaves the cell maps as they are.
void QorImpGridAssembly::indexEdges() const
{
  Indices& made = indices();
  made.edgesByPath.clear();
  made.edgesByPath.reserve(edgeCount());
  for (int i = 0; i < edgeCount(); ++i)
    if (const QorGridAssemblyEdge* edge = edgeAt(i))
      made.edgesByPath.emplace(edge->indexPath(), i);
  mEdgeIndexValid = true;
}

// Returns null for an unknown path and then leaves index unwritten. A caller that does not need
// the position passes null for it.
QorGridAssemblyCell* QorImpGridAssembly::cellWithPath(const QorGeNgPath& path, int* index) const
{
  if (!mCellIndexValid)
    indexCells();
  const auto& byPath = mIndices->cellsByPath;
  const auto found = byPath.find(path);
  if (found == byPath.end())
    return nullptr;
  if (index)
    *index = found->second;
  return cellAt(found->second);
}

Kymo::ErrorStatus QorImpGridAssembly::addCell(std::unique_ptr<QorGridAssemblyCell> cell)
{
  if (!cell)
    return Kymo::eInvalidInput;
  // Path and id are read before the move into the array, since the pointer is empty afterwards and
  // both are needed for the index.
  const QorGeNgPath path = cell->indexPath();
  const std::uint32_t id = cell->id();
  if (auto es = array(kCells).append(std::move(cell)); es != Kymo::eOk)
    return es;
  // A valid index is extended instead of rebuilt, which keeps adding many cells cheap. The new
  // cell is the last one: after the fourth is added its position is 3. An index that is not valid
  // is left for the next lookup to build.
  if (mCellIndexValid) {
    mIndices->cellsByPath.emplace(path, cellCount() - 1);
    mIndices->cellsById.emplace(id, cellCount() - 1);
  }
  // The new cell may bring an infill object with it, which the infill index would not know.
  infillsChanged();
  return Kymo::eOk;
}

int QorImpGridAssembly::edgeCount() const
{
  return array(kEdges).count();
}

QorGridAssemblyEdge* QorImpGridAssembly::edgeAt(int index) const
{
  return qorGridArrayAt<QorGridAssemblyEdge>(array(kEdges), index);
}

// Walks the edges one by one, as the index covers edges by path and not by id. The position is
// written only when an edge is found.
QorGridAssemblyEdge* QorImpGridAssembly::edgeWithId(std::uint32_t id, int* index) const
{
  for (int i = 0; i < edgeCount(); ++i)
    if (QorGridAssemblyEdge* edge = edgeAt(i); edge && edge->edgeId() == id) {
      if (index)
        *index = i;
      return edge;
    }
  return nullptr;
}

QorGridAssemblyEdge* QorImpGridAssembly::edgeWithPath(const QorGeNgPath& path, int* index) const
{
  if (!mEdgeIndexValid)
    indexEdges();
  const auto& byPath = mIndices->edgesByPath;
  const auto found = byPath.find(path);
  if (found == byPath.end())
    return nullptr;
  if (index)
    *index = found->second;
  return edgeAt(found->second);
}

// Works like addCell, with the path read before the move and a valid index extended. Edges hold no
// infill object in that index, so it is not affected.
Kymo::ErrorStatus QorImpGridAssembly::addEdge(std::unique_ptr<QorGridAssemblyEdge> edge)
{
  if (!edge)
    return Kymo::eInvalidInput;
  const QorGeNgPath path = edge->indexPath();
  if (auto es = array(kEdges).append(std::move(edge)); es != Kymo::eOk)
    return es;
  if (mEdgeIndexValid)
    mIndices->edgesByPath.emplace(path, edgeCount() - 1);
  return Kymo::eOk;
}

// Interferences ----------------------------------------------------------------

QorImpArray& QorImpGridAssembly::interferencesToChange()
{
  // Makes the array if it is missing, so this is for callers about to change it. Reading goes
  // through mInterferences.get(), which makes nothing for this object.
  return mInterferences.made(this, kInterferencesName);
}

int QorImpGridAssembly::interferenceCount() const
{
  return mInterferences.get().count();
}

QorGaInterference* QorImpGridAssembly::interferenceAt(int index) const
{
  return qorGridArrayAt<QorGaInterference>(mInterferences.get(), index);
}

Kymo::ErrorStatus
QorImpGridAssembly::addInterference(std::unique_ptr<QorGaInterference> interference)
{
  if (!interference)
    return Kymo::eInvalidInput;
  // An entity can be listed once. A second interference for it is refused and destroyed with the
  // argument, so removeInterference may stop at the first match.
  for (int i = 0; i < interferenceCount(); ++i)
    if (const QorGaInterference* held = interferenceAt(i);
        held && held->entityId() == interference->entityId())
      return Kymo::eAlreadyListed;
  return interferencesToChange().append(std::move(interference));
}

Kymo::ErrorStatus QorImpGridAssembly::removeInterference(KyDbObjectId entity)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (int i = 0; i < interferenceCount(); ++i)
    if (const QorGaInterference* held = interferenceAt(i); held && held->entityId() == entity)
      return interferencesToChange().removeAt(i);
  // An entity that is not listed is reported as an error and not taken as already removed.
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpGridAssembly::removeInterferenceAt(int index)
{
  // The range is tested before interferencesToChange, so a wrong index does not cause an empty
  // array to be made.
  if (index < 0 || index >= interferenceCount())
    return Kymo::eInvalidIndex;
  return interferencesToChange().removeAt(index);
}

// Overrides, counters, depth, angles and boundary --------------------------------

Kymo::ErrorStatus QorImpGridAssembly::overridesChanging()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setNeedsUpdate(true);
  return Kymo::eOk;
}

// The mark is set before the removal, so it stays even if the index turns out to be wrong; the
// cost is one extra layout.
Kymo::ErrorStatus QorImpGridAssembly::removeOverrideAt(QorGaOverrideKind kind, int index)
{
  if (auto es = overridesChanging(); es != Kymo::eOk)
    return es;
  return mLists.removeAt(kind, index);
}

// Hands out the present value and moves on: with the counter at 4 the caller gets 4 and the next
// one 5. setGridDefinition puts the counter above the ids in use.
std::uint16_t QorImpGridAssembly::nextCellAssignmentId()
{
  assertWriteEnabled();
  return mNextCellAssignmentId++;
}

std::uint16_t QorImpGridAssembly::nextEdgeAssignmentId()
{
  assertWriteEnabled();
  return mNextEdgeAssignmentId++;
}

Kymo::ErrorStatus QorImpGridAssembly::setEditDepth(std::uint16_t depth)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mEditDepth = depth;
  return Kymo::eOk;
}

// Whether there is an angle is told by the flag bit, so 0 can be a real miter angle. Without one,
// the caller's variable keeps its value.
bool QorImpGridAssembly::startMiterAngle(double& angle) const
{
  if (!(mFlags & kStartMiter))
    return false;
  angle = mStartMiter;
  return true;
}

bool QorImpGridAssembly::endMiterAngle(double& angle) const
{
  if (!(mFlags & kEndMiter))
    return false;
  angle = mEndMiter;
  return true;
}

// Shared by both ends; bit and field have to belong to the same end. Setting the angle already
// held changes nothing and needs no write access.
Kymo::ErrorStatus QorImpGridAssembly::setMiterAngle(std::uint16_t bit, double& field, bool present,
                                                    double angle)
{
  if ((mFlags & bit) && present && field == angle)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setNeedsUpdate(true);
  mFlags = present ? (mFlags | bit) : (mFlags & ~bit);
  // An absent angle is stored as 0, whatever value was passed, which matches what the readers
  // store when the bit is not set.
  field = present ? angle : 0.0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGridAssembly::setStartMiterAngle(bool present, double angle)
{
  return setMiterAngle(kStartMiter, mStartMiter, present, angle);
}

Kymo::ErrorStatus QorImpGridAssembly::setEndMiterAngle(bool present, double angle)
{
  return setMiterAngle(kEndMiter, mEndMiter, present, angle);
}

Kymo::ErrorStatus QorImpGridAssembly::getBoundaryRectangle(double& minX, double& minY, double& maxX,
                                                           double& maxY) const
{
  // A boundary profile also counts as a custom boundary but keeps the four reals at 0, so zeros
  // come back for it.
  if (!hasCustomBoundary())
    return Kymo::eInvalidInput;
  minX = mBoundaryRect[0];
  minY = mBoundaryRect[1];
  maxX = mBoundaryRect[2];
  maxY = mBoundaryRect[3];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGridAssembly::setBoundaryRectangle(double minX, double minY, double maxX,
                                                           double maxY)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Rectangle and profile exclude each other. Dropping the profile and clearing its bit matters
  // for filing, which tests the profile bit first and would skip the rectangle.
  mBoundaryProfile.reset();
  mFlags = static_cast<std::uint16_t>((mFlags & ~kBoundaryProfile) | kBoundaryRect);
  mBoundaryRect[0] = minX;
  mBoundaryRect[1] = minY;
  mBoundaryRect[2] = maxX;
  mBoundaryRect[3] = maxY;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGridAssembly::setBoundaryProfile(std::unique_ptr<QorGeProfile> profile)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Takes ownership. The profile bit replaces the rectangle bit even for a null profile, and the
  // four reals return to 0 so that no old rectangle shows up beside the profile.
  mBoundaryProfile = std::move(profile);
  if (mBoundaryProfile)
    mBoundaryProfile->setParentImp(this);
  mFlags = static_cast<std::uint16_t>((mFlags & ~kBoundaryRect) | kBoundaryProfile);
  std::fill(std::begin(mBoundaryRect), std::end(mBoundaryRect), 0.0);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGridAssembly::clearBoundary()
{
  // With no boundary there is nothing to change, so the call succeeds without write access.
  if (!hasCustomBoundary())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mBoundaryProfile.reset();
  std::fill(std::begin(mBoundaryRect), std::end(mBoundaryRect), 0.0);
  mFlags &= static_cast<std::uint16_t>(~(kBoundaryProfile | kBoundaryRect));
  return Kymo::eOk;
}

// The implementation object's protocol ------------------------------------------

Kymo::ErrorStatus QorImpGridAssembly::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpCellLayoutTool::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpGridAssembly::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The flags are copied whole, including the out-of-date mark and the bits that say which
  // optional parts are present, so they have to agree with the parts copied below.
  mFlags = source->mFlags;
  mStyleId = source->mStyleId;
  mNextCellId = source->mNextCellId;
  mNextEdgeId = source->mNextEdgeId;
  mNextCellAssignmentId = source->mNextCellAssignmentId;
  mNextEdgeAssignmentId = source->mNextEdgeAssignmentId;
  mStartMiter = source->mStartMiter;
  mEndMiter = source->mEndMiter;
  // Definition, components and profiles are cloned with this object as their parent; sharing them
  // would leave two owners for one object.
  mDefinition = qorGridCloneFor(*this, source->mDefinition.get());
  mComponents = qorGridCloneFor(*this, source->mComponents.get());
  std::copy(std::begin(source->mBoundaryRect), std::end(source->mBoundaryRect),
            std::begin(mBoundaryRect));
  mBoundaryProfile = qorGridCloneFor(*this, source->mBoundaryProfile.get());
  mCustomGridProfile = qorGridCloneFor(*this, source->mCustomGridProfile.get());
  for (int i = 0; i < kArrayCount; ++i)
    if (auto es = mArrays[i]->copyFrom(source->mArrays[i].get()); es != Kymo::eOk)
      return es;
  if (auto es = mInterferences.copyFrom(source->mInterferences, this, kInterferencesName);
      es != Kymo::eOk)
    return es;
  // The lookups were built for the cells and edges held before the copy, and their positions mean
  // nothing for the new ones.
  pathsChanged();
  setOwnerReferencesChanged();
  return mLists.copyFrom(source->mLists);
}

// Audits the lists that exist without making missing ones. The status returned is that of the base
// class; what the lists find goes into info.
Kymo::ErrorStatus QorImpGridAssembly::audit(KyDbAuditInfo* info)
{
  const auto es = QorImpCellLayoutTool::audit(info);
  // Interferences first, as they were filed before the cells.
  if (QorImpArray* interferences = mInterferences.ifMade())
    interferences->audit(info);
  for (const auto& members : mArrays)
    members->audit(info);
  for (int kind = 0; kind < kQorGaOverrideKinds; ++kind)
    if (QorImpArray* list = mLists.arrayIfMade(static_cast<QorGaOverrideKind>(kind)))
      list->audit(info);
  // Dropping references changes the object, so it is done only when fixing is asked for. The two
  // lists purged are those naming other database objects directly: interferences and edge profile
  // overrides.
  if (info && info->fixErrors()) {
    int count = 0;
    int fix = 1;
    if (QorImpArray* interferences = mInterferences.ifMade())
      interferences->purgeReferences(count, &fix);
    if (QorImpArray* profiles = mLists.arrayIfMade(QorGaOverrideKind::eEdgeProfileOverride))
      profiles->purgeReferences(count, &fix);
  }
  return es;
}

// Reports the objects this one depends on. The style is listed with an own definition too, since
// updateLayout cannot work without it.
void QorImpGridAssembly::getReferences(QorObjReferenceMap& map) const
{
  QorImpCellLayoutTool::getReferences(map);
  QorGridParts{mDefinition.get(), mComponents.get()}.getReferences(map);
  map.addDisplayReference(mStyleId);
  mInterferences.get().getReferences(map);
  mLists.array(QorGaOverrideKind::eEdgeProfileOverride).getReferences(map);
  array(kCells).getReferences(map);
}

void QorImpGridAssembly::describe(QorDesc& list) const
{
  QorImpCellLayoutTool::describe(list);
  list.addDictRecord(qorCoreLabel(kStyleLabel, "Style"), mStyleId, true);
  list.addInteger(qorCoreMessage(kCellCountLabel), cellCount());
  list.addInteger(qorCoreMessage(kEdgeCountLabel), edgeCount());
  list.addInteger(qorCoreMessage(kMergeCountLabel), cellMergeCount());
  list.addInteger(qorCoreMessage(kCellOverrideCountLabel), cellOverrideCount());
  list.addInteger(qorCoreMessage(kEdgeOverrideCountLabel), edgeOverrideCount());
  list.addInteger(qorCoreMessage(kDivisionOverrideCountLabel), divisionOverrideCount());
  for (int i = 0; i < interferenceCount(); ++i)
    if (const QorGaInterference* interference = interferenceAt(i))
      list.addEntity(qorCoreMessage(kInterferenceLabel), interference->entityId());
  // The text follows the definition actually present, not the flag bit.
  list.addText(qorCoreMessage(kDefinitionLabel),
               qorCoreMessage(mDefinition ? kOwnDefinitionText : kStyleDefinitionText));
  if (mComponents)
    mComponents->describe(list);
  if (mDefinition)
    mDefinition->describe(list);
  // Each cell and edge by its path, with its id.
  for (int i = 0; i < cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = cellAt(i))
      list.addText(qorCoreMessage(kAssemblyCellLabel) + " " + pathText(cell->indexPath()),
                   std::to_string(cell->id()));
  for (int i = 0; i < edgeCount(); ++i)
    if (const QorGridAssemblyEdge* edge = edgeAt(i))
      list.addText(qorCoreMessage(kEdgeLabel) + " " + pathText(edge->indexPath()),
                   std::to_string(edge->edgeId()));
}

Kymo::ErrorStatus QorImpGridAssembly::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpCellLayoutTool::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (auto es = QorGridParts{mDefinition.get(), mComponents.get()}.scaleBy(scale); es != Kymo::eOk)
    return es;
  // The reals are stored as min x, min y, max x, max y, so 0 and 2 take the x factor and 1 and 3
  // the y factor. A rectangle (0, 0, 10, 8) scaled by 2 and 0.5 becomes (0, 0, 20, 4).
  if (mFlags & kBoundaryRect) {
    mBoundaryRect[0] *= scale.scale.sx;
    mBoundaryRect[2] *= scale.scale.sx;
    mBoundaryRect[1] *= scale.scale.sy;
    mBoundaryRect[3] *= scale.scale.sy;
  }
  return mBoundaryProfile ? mBoundaryProfile->scaleBy(scale) : Kymo::eOk;
}

// Fills three parallel lists, with one entry in each per component. Components of the style are
// not reported: without an own set the lists stay as they came.
Kymo::ErrorStatus QorImpGridAssembly::getComponentIds(std::vector<int>& indices,
                                                      std::vector<std::string>& names,
                                                      KyDbObjectIdArray& ids) const
{
  if (!mComponents)
    return Kymo::eOk;
  for (int i = 0; i < mComponents->infillCount(); ++i)
    if (const auto* infill = mComponents->infillAt(i); infill && infill->hook6()) {
      indices.push_back(infill->id());
      names.push_back(infill->name());
      ids.push_back(infill->materialDefId());
    }
  forEachEdgeDef(*mComponents, [&](const QorGeNestedGridEdgeDef& edge) {
    indices.push_back(edge.id());
    names.push_back(edge.name());
    ids.push_back(edge.profileDefId());
  });
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGridAssembly::setComponentIds(const std::vector<int>& indices,
                                                      const KyDbObjectIdArray& ids)
{
  if (!mComponents)
    return Kymo::eOk;
  // Pairs ids by position and stops at the end of the shorter list. A component id is looked for
  // among infills, then boundary edges, then internal edges, and the first match takes the object
  // id; one found nowhere is skipped.
  for (std::size_t i = 0; i < indices.size() && i < ids.size(); ++i) {
    const auto id = static_cast<std::uint16_t>(indices[i]);
    if (auto* infill = mComponents->infillById(id))
      infill->setMaterialDefId(ids[i]);
    else if (auto* edge = mComponents->boundaryEdgeById(id))
      edge->setProfileDefId(ids[i]);
    else if (auto* internal = mComponents->internalEdgeById(id))
      internal->setProfileDefId(ids[i]);
  }
  return Kymo::eOk;
}

// Native filing ----------------------------------------------------------------

Kymo::ErrorStatus QorImpGridAssembly::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpCellLayoutTool::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeUInt16(mFlags);
  filer->writeHardPointerId(mStyleId);
  filer->writeUInt32(mNextCellId);
  filer->writeUInt32(mNextEdgeId);
  filer->writeUInt16(mEditDepth);
  array(kCells).qdfOutFields(filer);
  array(kEdges).qdfOutFields(filer);
  mInterferences.qdfOutFields(filer);
  for (const QorGaOverrideKind kind : kFiledOverrides)
    mLists.qdfOutFields(filer, kind);
  // Counters and parts are written just for an own definition. With the style's definition the
  // reader resets them to null and 1.
  if (mFlags & kOwnDefinition) {
    filer->writeUInt16(mNextCellAssignmentId);
    filer->writeUInt16(mNextEdgeAssignmentId);
    qorQdfOutSubObject(filer, mDefinition.get(), kCurrentVersion);
    qorQdfOutSubObject(filer, mComponents.get(), kCurrentVersion);
  }
  if (mFlags & kStartMiter)
    filer->writeDouble(mStartMiter);
  if (mFlags & kEndMiter)
    filer->writeDouble(mEndMiter);
  if (mFlags & kBoundaryProfile)
    qorQdfOutSubObject(filer, mBoundaryProfile.get(), kCurrentVersion);
  else if (mFlags & kBoundaryRect)
    for (const double value : mBoundaryRect)
      filer->writeDouble(value);
  // These two come last because the reader looks for them only from versions 31 and 40 on; placed
  // earlier, they would shift the fields that follow.
  qorQdfOutSubObject(filer, mCustomGridProfile.get(), kCurrentVersion);
  return mLists.qdfOutFields(filer, QorGaOverrideKind::eDivisionOverride);
}

// Reads what follows the fixed fields. mFlags must have been read already, as its bits decide what
// the filer holds next.
Kymo::ErrorStatus QorImpGridAssembly::qdfInOptional(KyDbQdfFiler* filer, std::int16_t version)
{
  if (mFlags & kOwnDefinition) {
    filer->readUInt16(&mNextCellAssignmentId);
    filer->readUInt16(&mNextEdgeAssignmentId);
    qorQdfInSubObject(filer, this, mDefinition, version);
    qorQdfInSubObject(filer, this, mComponents, version);
  } else {
    // The object may be read over an existing state, so parts that are not filed have to be
    // cleared and not just skipped.
    mDefinition.reset();
    mComponents.reset();
    mNextCellAssignmentId = mNextEdgeAssignmentId = 1;
  }
  mStartMiter = mEndMiter = 0.0;
  if (mFlags & kStartMiter)
    filer->readDouble(&mStartMiter);
  if (mFlags & kEndMiter)
    filer->readDouble(&mEndMiter);
  // The reals not in use are 0, also beside a profile.
  std::fill(std::begin(mBoundaryRect), std::end(mBoundaryRect), 0.0);
  if (mFlags & kBoundaryProfile) {
    qorQdfInSubObject(filer, this, mBoundaryProfile, version);
  } else {
    mBoundaryProfile.reset();
    if (mFlags & kBoundaryRect)
      for (double& value : mBoundaryRect)
        filer->readDouble(&value);
  }
  // Infinities and NaNs are refused here, as they would pass into every later calculation with
  // these angles and coordinates.
  if (!qorGridAllFinite(std::array{mStartMiter, mEndMiter}) || !qorGridAllFinite(mBoundaryRect))
    return qorQdfFail(filer, Kymo::eInvalidInput);
  mCustomGridProfile.reset();
  if (version >= kCustomGridProfileVersion)
    qorQdfInSubObject(filer, this, mCustomGridProfile, version);
  if (version >= kDivisionOverridesVersion)
    return mLists.qdfInFields(filer, QorGaOverrideKind::eDivisionOverride);
  // Data below version 40 has no division overrides. A list left from before the read is emptied,
  // and none is made if there was none.
  if (QorImpArray* divisions = mLists.arrayIfMade(QorGaOverrideKind::eDivisionOverride))
    divisions->removeAll();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpGridAssembly::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorImpGridAssembly::desc());
  if (auto es = QorImpCellLayoutTool::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Done before the arrays are read, so the lookups are already invalid if a later field fails and
  // the read stops halfway.
  pathsChanged();
  mFlags = readUInt16(filer);
  filer->readHardPointerId(&mStyleId);
  filer->readUInt32(&mNextCellId);
  filer->readUInt32(&mNextEdgeId);
  mEditDepth = readUInt16(filer);
  for (QorImpArray* members : {&array(kCells), &array(kEdges)})
    if (auto es = members->qdfInFields(filer); es != Kymo::eOk)
      return es;
  if (auto es = mInterferences.qdfInFields(filer, this, kInterferencesName); es != Kymo::eOk)
    return es;
  for (const QorGaOverrideKind kind : kFiledOverrides)
    if (auto es = mLists.qdfInFields(filer, kind); es != Kymo::eOk)
      return es;
  return qdfInOptional(filer, version);
}

// DXF filing ---------------------------------------------------------------------

Kymo::ErrorStatus QorImpGridAssembly::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorImpGridAssembly",
                                   [&] { return QorImpCellLayoutTool::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeInt16(70, static_cast<std::int16_t>(mFlags));
  filer->writeInt16(280, mStyleId.isNull() ? 0 : 1);
  if (!mStyleId.isNull())
    filer->writeObjectId(340, mStyleId);
  filer->writeInt32(90, static_cast<std::int32_t>(mNextCellId));
  filer->writeInt32(91, static_cast<std::int32_t>(mNextEdgeId));
  filer->writeInt16(71, static_cast<std::int16_t>(mEditDepth));
  array(kCells).dxfOutSubObjects(filer);
  array(kEdges).dxfOutSubObjects(filer);
  mInterferences.dxfOutSubObjects(filer, kInterferencesName);
  for (const QorGaOverrideKind kind : kFiledOverrides)
    mLists.dxfOutSubObjects(filer, kind);
  if (mFlags & kOwnDefinition) {
    // Group 72 takes a signed 16-bit number. A counter of 40000 goes out as -25536, and the
    // reader's cast to unsigned gives 40000 again.
    filer->writeInt16(72, static_cast<std::int16_t>(mNextCellAssignmentId));
    filer->writeInt16(73, static_cast<std::int16_t>(mNextEdgeAssignmentId));
    qorDxfOutSubObject(filer, mDefinition.get());
    qorDxfOutSubObject(filer, mComponents.get());
  }
  if (mFlags & kStartMiter)
    filer->writeDouble(40, mStartMiter);
  if (mFlags & kEndMiter)
    filer->writeDouble(41, mEndMiter);
  if (mFlags & kBoundaryProfile)
    qorDxfOutSubObject(filer, mBoundaryProfile.get());
  else if (mFlags & kBoundaryRect)
    for (int i = 0; i < 4; ++i)
      filer->writeDouble(42 + i, mBoundaryRect[i]);
  qorDxfOutSubObject(filer, mCustomGridProfile.get());
  return mLists.dxfOutSubObjects(filer, QorGaOverrideKind::eDivisionOverride);
}

Kymo::ErrorStatus QorImpGridAssembly::dxfInOptional(KyDbDxfFiler* filer, std::int16_t version)
{
  // Everything optional is cleared before its flag is tested, so a read that stops at an error
  // leaves no definition from an earlier state behind.
  mDefinition.reset();
  mComponents.reset();
  mNextCellAssignmentId = mNextEdgeAssignmentId = 1;
  if (mFlags & kOwnDefinition) {
    std::int64_t cellIds = 0, edgeIds = 0;
    if (auto es = qorGridDxfInInt(filer, 72, cellIds); es != Kymo::eOk)
      return es;
    if (auto es = qorGridDxfInInt(filer, 73, edgeIds); es != Kymo::eOk)
      return es;
    // The integers arrive as 64-bit values and may be negative for large counters; narrowing to 16
    // bits restores what was written.
    mNextCellAssignmentId = static_cast<std::uint16_t>(cellIds);
    mNextEdgeAssignmentId = static_cast<std::uint16_t>(edgeIds);
    if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mDefinition); es != Kymo::eOk)
      return es;
    if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mComponents); es != Kymo::eOk)
      return es;
  }
  mStartMiter = mEndMiter = 0.0;
  if (mFlags & kStartMiter)
    if (auto es = qorGridDxfInDouble(filer, 40, mStartMiter); es != Kymo::eOk)
      return es;
  if (mFlags & kEndMiter)
    if (auto es = qorGridDxfInDouble(filer, 41, mEndMiter); es != Kymo::eOk)
      return es;
  mBoundaryProfile.reset();
  std::fill(std::begin(mBoundaryRect), std::end(mBoundaryRect), 0.0);
  if (mFlags & kBoundaryProfile) {
    if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mBoundaryProfile); es != Kymo::eOk)
      return es;
  } else if (mFlags & kBoundaryRect) {
    for (int i = 0; i < 4; ++i)
      if (auto es = qorGridDxfInDouble(filer, 42 + i, mBoundaryRect[i]); es != Kymo::eOk)
        return es;
  }
  mCustomGridProfile.reset();
  if (version >= kCustomGridProfileVersion)
    if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mCustomGridProfile); es != Kymo::eOk)
      return es;
  if (version >= kDivisionOverridesVersion)
    return qorGridDxfInArray(filer, mLists.arrayToChange(QorGaOverrideKind::eDivisionOverride));
  if (QorImpArray* divisions = mLists.arrayIfMade(QorGaOverrideKind::eDivisionOverride))
    divisions->removeAll();
  return Kymo::eOk;
}

// Reads in the order dxfOutFields writes. Each missing or wrong group ends the read with its error
// status.
Kymo::ErrorStatus QorImpGridAssembly::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorImpGridAssembly", [&] { return QorImpCellLayoutTool::dxfInFields(filer); },
          version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  pathsChanged();
  std::int64_t flags = 0, hasStyle = 0, cellId = 0, edgeId = 0, depth = 0;
  if (auto es = qorGridDxfInInt(filer, 70, flags); es != Kymo::eOk)
    return es;
  mFlags = static_cast<std::uint16_t>(flags);
  if (auto es = qorGridDxfInInt(filer, 280, hasStyle); es != Kymo::eOk)
    return es;
  // Cleared first, so that a 0 in group 280 gives a null style and not the one held before the
  // read.
  mStyleId = KyDbObjectId();
  if (hasStyle != 0)
    if (auto es = qorGridDxfInId(filer, 340, mStyleId); es != Kymo::eOk)
      return es;
  // Reads groups 90, 91 and 71 into wide integers, which are narrowed to their unsigned fields
  // below.
  for (auto [code, field] : {std::pair{90, &cellId}, {91, &edgeId}, {71, &depth}})
    if (auto es = qorGridDxfInInt(filer, code, *field); es != Kymo::eOk)
      return es;
  mNextCellId = static_cast<std::uint32_t>(cellId);
  mNextEdgeId = static_cast<std::uint32_t>(edgeId);
  mEditDepth = static_cast<std::uint16_t>(depth);
  // Cells, edges and interferences, as they were written. The interference array is made here even
  // if the list turns out empty, because the reader needs an array to fill.
  for (QorImpArray* members : {&array(kCells), &array(kEdges), &interferencesToChange()})
    if (auto es = qorGridDxfInArray(filer, *members); es != Kymo::eOk)
      return es;
  for (const QorGaOverrideKind kind : kFiledOverrides)
    if (auto es = qorGridDxfInArray(filer, mLists.arrayToChange(kind)); es != Kymo::eOk)
      return es;
  return dxfInOptional(filer, version);
}

// The database object ---------------------------------------------------------------

QorDbGridAssembly::QorDbGridAssembly() : QorDbCellLayoutTool(true)
{
  setImp(std::make_unique<QorImpGridAssembly>());
}

namespace {
/// Copies, reads and held updates lay their assemblies out when they are done.
bool layoutDeferred(KyDbDatabase* database)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet = services ? services->databaseData(database) : nullptr;
  return packet && (packet->m_deepCloneActive || packet->m_dxfInActive || packet->m_wblockActive ||
                    packet->m_relationUpdatesHeld);
}

/// Undo brings the last layout back with the rest.
bool undoing(KyDbDatabase* database)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  return editor && editor->documentStateD(database);
}
} // namespace

Kymo::ErrorStatus QorDbGridAssembly::subClose()
{
  if (auto es = QorDbCellLayoutTool::subClose(); es != Kymo::eOk)
    return es;
  // Lays out only an object that is open for write, changed, alive and marked out of date. One
  // that is sending notifications is left alone, as a layout would change it in the middle of
  // them. In the deferred cases the mark stays.
  if (!isWriteEnabled() || !isModified() || isNotifying() || isErased() ||
      !assemblyImp()->needsUpdate() || layoutDeferred(database()) || undoing(database()))
    return Kymo::eOk;
  // The status is not passed on, since a grid that cannot be divided must not keep the object from
  // closing. The mark remains after a failure, so a later close after a change tries again.
  updateLayout();
  return Kymo::eOk;
}

// Called when the style has changed, at a time when this object may be closed to writing. It
// upgrades the opening for the update and gives it back afterwards.
void QorDbGridAssembly::outdatedByChange()
{
  if (undoing(database()))
    return;
  const Kymo::ErrorStatus upgraded = upgradeOpen();
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite) {
    // Opened elsewhere: whoever holds it lays it out on closing.
    setNeedsUpdate(true);
    return;
  }
  if (assertWriteEnabled() == Kymo::eOk) {
    setNeedsUpdate(true);
    // The layout is done here and not left to subClose, which needs write access that the
    // downgrade below takes away. If it is deferred, only the mark is set.
    if (!isErased() && !layoutDeferred(database()))
      updateLayout();
  }
  // Undoes just the upgrade made above. An object that was already open for write stays so for
  // whoever opened it.
  if (upgraded == Kymo::eOk)
    downgradeOpen();
}

Kymo::ErrorStatus QorDbGridAssembly::getComponentMaterials(QorGaComponentKind kind,
                                                           std::vector<std::uint16_t>& componentIds,
                                                           KyDbObjectIdArray& materialIds) const
{
  {
    // The inner block closes the style before the assembly's own materials are looked up. If the
    // style cannot be opened, its status is returned and both lists are left as they came.
    const KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId(), KyDbOpenMode::eForRead);
    if (!style)
      return style.status();
    style->getComponentMaterials(kind, componentIds, materialIds);
  }
  // Runs second, on the lists the style has filled, so that what belongs to this assembly can take
  // effect over the style's materials.
  qorGetComponentMaterials(this, static_cast<std::uint32_t>(kind), componentIds, materialIds);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbGridAssembly::message(const KyDbObject* sender, int messageKind,
                                             int relationKind)
{
  // Reacts to its own style only, and only while the grid comes from it. The style may still be
  // open for write at this moment, which is the case StyleAccess meets with the graph's sender.
  // The base class gets the message either way.
  if (messageKind == 1 && sender && sender->objectId() == styleId() && usesStyleDefinition())
    outdatedByChange();
  return QorDbCellLayoutTool::message(sender, messageKind, relationKind);
}

Kymo::ErrorStatus QorDbGridAssembly::getClassID(GUID& classId) const
{
  // One value for the whole class, kept between calls so that the text need not be turned into an
  // id each time.
  static GUID cached{};
  return qorCachedClassId(cached, kAssemblyClassIdText, true, classId);
}

Kymo::ErrorStatus QorDbGridAssembly::open(QorDbGridAssembly*& assembly, KyDbObjectId id,
                                          KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(assembly, id, mode, openErased);
}

Kymo::ErrorStatus QorDbGridAssembly::openInTransaction(QorDbGridAssembly*& assembly,
                                                       KyDbObjectId id, KyDbOpenMode mode,
                                                       bool openErased)
{
  return qorOpenFamilyObjectInTransaction(assembly, id, mode, openErased);
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbGridAssembly, QorDbCellLayoutTool)
