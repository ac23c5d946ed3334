// QorCurtainWallGridParts.cpp - the division kinds' edges, the styled
// infill's panels and cell elements, the edge-profile editor, and their filing.
#include "QorCurtainWallGridParts.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "KyDbIdMapping.h"
#include "KyDbSymbolTable.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexClassDefs.h"
#include "QorGridAssemblyCells.h"
#include "QorGridElementFiling.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"

// Implements the parts of a nested curtain-wall grid: divisions that turn a range into edge
// positions, and infills that describe what fills a cell. Parts with values of their own keep them
// in a data record, which one macro files and copies. The styled infill also places a grid element
// of its style in a cell: updateCellObject refits the element already there or builds one through
// addElement, and both use fitToCell. The functions at the end treat such elements when their
// assembly is copied or transformed, so that they are copied along and not moved twice.
KYRX_DEFINE_MEMBERS(QorGeNestedGridDivisionTwoOffsets, QorGeNestedGridDivision, 40,
                    []() -> KyRxObject* { return new QorGeNestedGridDivisionTwoOffsets; })
QOR_CLASS_INFO(QorGeNestedGridDivisionTwoOffsets, QorGeNestedGridDivision, gQorEdifexCoreModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorGeNestedGridDivisionSingleOffset, QorGeNestedGridDivision, 40,
                    []() -> KyRxObject* { return new QorGeNestedGridDivisionSingleOffset; })
QOR_CLASS_INFO(QorGeNestedGridDivisionSingleOffset, QorGeNestedGridDivision, gQorEdifexCoreModule,
               -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNestedGridDivisionFixed, QorGeNestedGridDivision, 40,
                    []() -> KyRxObject* { return new QorGeNestedGridDivisionFixed; })
QOR_CLASS_INFO(QorGeNestedGridDivisionFixed, QorGeNestedGridDivision, gQorEdifexCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNestedGridInfillStyled, QorGeNestedGridInfillDef, 40,
                    []() -> KyRxObject* { return new QorGeNestedGridInfillStyled; })
QOR_CLASS_INFO(QorGeNestedGridInfillStyled, QorGeNestedGridInfillDef, gQorEdifexCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGaStyleInfillDef, QorGeNestedGridInfillDef, 40,
                    []() -> KyRxObject* { return new QorGaStyleInfillDef; })
QOR_CLASS_INFO(QorGaStyleInfillDef, QorGeNestedGridInfillDef, gQorEdifexCoreModule, -1, -1);
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbGridAssemblyEdgeProfileEditor, QorDbProfileDefEditor, 129,
                                   "QOR_GRID_ASSEMBLY_EDGE_PROFILE_EDITOR")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbGridAssemblyEdgeProfileEditor, QorDbProfileDefEditor)

namespace {

// Zero is a valid offset although it gives no edge: addInside drops a position equal to the start
// of the range. Negative values, NaN and infinity are refused.
bool isOffset(double value)
{
  return std::isfinite(value) && value >= 0.0;
}

/// The position when it lies inside the range.
void addInside(std::vector<double>& positions, double start, double end, double position)
{
  // Both comparisons are strict, because an edge on the start or end of the range would cut off a
  // cell of no width.
  if (position > start && position < end)
    positions.push_back(position);
}

/// The level's fields after its base's, in both formats; one definition for
/// each part that keeps a data record.
#define QOR_GRID_PART_FILING(CLASS, BASE, WHAT)                                                    \
  Kymo::ErrorStatus CLASS::qdfOutFields(KyDbQdfFiler* filer) const                                 \
  {                                                                                                \
    if (auto es = BASE::qdfOutFields(filer); es != Kymo::eOk)                                      \
      return es;                                                                                   \
    return qorQdfOutGridLevel(filer, kLevelVersion, mData);                                        \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfInFields(KyDbQdfFiler* filer)                                        \
  {                                                                                                \
    if (auto es = BASE::qdfInFields(filer); es != Kymo::eOk)                                       \
      return es;                                                                                   \
    return qorQdfInGridLevel(filer, kLevelVersion, mData, WHAT);                                   \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfOutFields(KyDbDxfFiler* filer) const                                 \
  {                                                                                                \
    if (auto es = BASE::dxfOutFields(filer); es != Kymo::eOk)                                      \
      return es;                                                                                   \
    return qorDxfOutGridLevel(filer, #CLASS, kLevelVersion, mData);                                \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfInFields(KyDbDxfFiler* filer)                                        \
  {                                                                                                \
    if (auto es = BASE::dxfInFields(filer); es != Kymo::eOk)                                       \
      return es;                                                                                   \
    return qorDxfInGridLevel(filer, #CLASS, kLevelVersion, mData, WHAT);                           \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::copyFrom(const KyRxObject* other)                                       \
  {                                                                                                \
    if (auto es = BASE::copyFrom(other); es != Kymo::eOk)                                          \
      return es;                                                                                   \
    if (const auto* source = CLASS::cast(other))                                                   \
      mData = source->mData;                                                                       \
    return Kymo::eOk;                                                                              \
  }

} // namespace

// Two offsets --------------------------------------------------------------------

bool QorTwoOffsetData::isValid() const
{
  // The mode test is a range check, so it relies on kNeither being the lowest and kBoth the
  // highest of the mode values.
  return isOffset(firstOffset) && isOffset(secondOffset) && mode >= kNeither && mode <= kBoth;
}

// Base fields go before the record in both writing and reading, and the two must keep the same
// order. An error from the base returns before the record is touched. copyFrom copies the record
// when the source is of this class; for another source the base decides alone.
QOR_GRID_PART_FILING(QorGeNestedGridDivisionTwoOffsets, QorGeNestedGridDivision,
                     "two-offset division")

Kymo::ErrorStatus QorGeNestedGridDivisionTwoOffsets::computeEdgePositions(
    double start, double end, std::vector<double>& positions, double, const void*) const
{
  // For a range from 0 to 3000 with offsets 500 and 400 and mode kBoth, the edges are 500 and
  // 2600. The first is added before the second so that the positions come out ascending.
  if (mData.mode == QorTwoOffsetData::kFirst || mData.mode == QorTwoOffsetData::kBoth)
    addInside(positions, start, end, start + mData.firstOffset);
  if (mData.mode == QorTwoOffsetData::kSecond || mData.mode == QorTwoOffsetData::kBoth) {
    // Measured back from the end. In a range from 0 to 1000 with offsets 700 and 400 the second
    // edge would lie at 600, below the first at 700, and is left out. If the first offset is 1200
    // it gives no edge, and the second is still added at 600.
    const double second = end - mData.secondOffset;
    // Offsets that meet or cross give one edge, not two out of order.
    if (positions.empty() || second > positions.back())
      addInside(positions, start, end, second);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivisionTwoOffsets::change(const QorTwoOffsetData& data)
{
  // The whole record is checked before write access is asked for, so a refused value leaves both
  // the record and the object's state as they were.
  if (!data.isValid())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData = data;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivisionTwoOffsets::setFirstOffset(double offset)
{
  // Changes a copy and hands it to change, as the other two setters do, so one check covers the
  // three fields and a refused offset does not reach mData.
  QorTwoOffsetData next = mData;
  next.firstOffset = offset;
  return change(next);
}

Kymo::ErrorStatus QorGeNestedGridDivisionTwoOffsets::setSecondOffset(double offset)
{
  QorTwoOffsetData next = mData;
  next.secondOffset = offset;
  return change(next);
}

Kymo::ErrorStatus QorGeNestedGridDivisionTwoOffsets::setMode(int mode)
{
  QorTwoOffsetData next = mData;
  next.mode = mode;
  return change(next);
}

// Single offset, fixed -------------------------------------------------------------

bool QorSingleOffsetData::isValid() const
{
  return isOffset(offset);
}

QOR_GRID_PART_FILING(QorGeNestedGridDivisionSingleOffset, QorGeNestedGridDivision,
                     "single-offset division")

Kymo::ErrorStatus QorGeNestedGridDivisionSingleOffset::computeEdgePositions(
    double start, double end, std::vector<double>& positions, double, const void*) const
{
  // Offset 600 in a range from 0 to 2400 gives one edge at 600 and so parts of 600 and 1800. An
  // offset as long as the range or longer gives no edge, and the range stays whole.
  addInside(positions, start, end, start + mData.offset);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivisionSingleOffset::setOffset(double offset)
{
  if (!isOffset(offset))
    return Kymo::eInvalidInput;
  return qorSetGridValue(*this, mData.offset, offset);
}

Kymo::ErrorStatus QorGeNestedGridDivisionFixed::computeEdgePositions(double, double,
                                                                     std::vector<double>&, double,
                                                                     const void*) const
{
  // Adds nothing, so the range stays undivided, and reports success because that is a valid
  // result.
  return Kymo::eOk;
}

// Styled infill ------------------------------------------------------------------

bool QorStyledInfillData::isValid() const
{
  // Thickness must be above 0, since frontOffset and backOffset would otherwise coincide or change
  // places.
  return std::isfinite(panelThickness) && panelThickness > 0.0;
}

QOR_GRID_PART_FILING(QorGeNestedGridInfillStyled, QorGeNestedGridInfillDef, "styled infill")

void QorGeNestedGridInfillStyled::getReferences(QorObjReferenceMap& map) const
{
  // The base adds its references first, then the style is added as a display reference, so the map
  // links the infill to the style its panels are drawn from.
  QorGeNestedGridInfillDef::getReferences(map);
  map.addDisplayReference(mData.styleId);
}

double QorGeNestedGridInfillStyled::frontOffset() const
{
  // The panel lies centred on the infill's offset. With offset 10 and thickness 50 the front is at
  // 35 and the back at -15.
  return offset() + mData.panelThickness / 2.0;
}

double QorGeNestedGridInfillStyled::backOffset() const
{
  return offset() - mData.panelThickness / 2.0;
}

Kymo::ErrorStatus QorGeNestedGridInfillStyled::setStyleId(KyDbObjectId id)
{
  return qorSetGridValue(*this, mData.styleId, id);
}

Kymo::ErrorStatus QorGeNestedGridInfillStyled::setPanelThickness(double thickness)
{
  // Repeats the test of QorStyledInfillData::isValid on the single value, so a bad thickness is
  // refused before the record is written.
  if (!std::isfinite(thickness) || thickness <= 0.0)
    return Kymo::eInvalidInput;
  return qorSetGridValue(*this, mData.panelThickness, thickness);
}

QOR_GRID_PART_FILING(QorGaStyleInfillDef, QorGeNestedGridInfillDef, "style infill")

void QorGaStyleInfillDef::getReferences(QorObjReferenceMap& map) const
{
  QorGeNestedGridInfillDef::getReferences(map);
  map.addDisplayReference(mData.styleId);
}

Kymo::ErrorStatus QorGaStyleInfillDef::setStyleId(KyDbObjectId id)
{
  return qorSetGridValue(*this, mData.styleId, id);
}

namespace {

/// The assembly a cell of a layout belongs to.
const QorDbGridAssembly* assemblyOf(const QorGridAssemblyCell& cell)
{
  // Climbs two levels: from the cell to the object holding the cells, and from there to the
  // assembly's implementation, whose owner is the assembly. A cell not yet tied to a layout yields
  // null, and updateCellObject turns that into an error.
  const QorImpObj* cells = cell.parentImp();
  return cells && cells->parentImp() ? QorDbGridAssembly::cast(cells->parentImp()->ownerObject())
                                     : nullptr;
}

/// The cell's lower start corner and the direction along the assembly
/// there: on the baseline, measured along it, at the cell's bottom.
void cellFrame(const QorDbGridAssembly& assembly, const QorGridAssemblyCell& cell,
               KyGePoint3d& corner, KyGeVector3d& along, KyGeVector3d& up)
{
  KyGeMatrix3d frame;
  assembly.getEcs(frame);
  KyGePoint3d origin;
  KyGeVector3d x, y;
  frame.getCoordSystem(origin, x, y, up);
  // The straight-line answer, taken from the assembly's own frame. It stands when there is no
  // baseline curve or the distance cannot be found on it.
  corner = origin + x * cell.minX();
  along = x;
  if (const std::unique_ptr<KyDbCurve> curve = assembly.assemblyImp()->createCurve()) {
    double param = 0.0;
    // The cell's minX is a length along the baseline, not a curve parameter, so it is converted
    // first. On an arc this puts the corner on the curve itself instead of on the frame's x axis.
    if (curve->getParamAtDist(cell.minX(), param) == Kymo::eOk &&
        curve->getPointAtParam(param, corner) == Kymo::eOk) {
      KyGeVector3d tangent;
      // The derivative's length depends on how the curve is parametrised. It is made a unit vector
      // because fitToCell multiplies it by the cell width; a zero derivative has no direction, so
      // the frame's x axis is kept.
      if (curve->getFirstDeriv(param, tangent) == Kymo::eOk && !tangent.isZeroLength())
        along = tangent.normal();
    }
  }
  // Raised last, because the point read from the curve replaces the corner. For a straight
  // baseline along x from the origin, with z up, a cell with minX 1000 and minY 500 gets the
  // corner (1000, 0, 500).
  corner += up * cell.minY();
}

/// The element's frame and size made to fit the cell.
Kymo::ErrorStatus fitToCell(QorDbGridAssembly& element, const QorDbGridAssembly& assembly,
                            const QorGridAssemblyCell& cell)
{
  KyGePoint3d corner;
  KyGeVector3d along, up;
  cellFrame(assembly, cell, corner, along, up);
  const double width = cell.maxX() - cell.minX(), height = cell.maxY() - cell.minY();
  if (auto* wall = QorDbCurtainWallLayout::cast(&element)) {
    // A curtain wall takes its width from its baseline, so it gets a straight one as long as the
    // cell, from the corner in the direction found there.
    if (auto es = wall->setBaseline(corner, corner + along * width, up); es != Kymo::eOk)
      return es;
    return wall->setBaseHeight(height);
  }
  // What is not a curtain wall is taken for a unit or a window assembly, the sized kinds, so an
  // element of another kind must not be passed in.
  auto* sized = static_cast<QorDbSizedGridAssembly*>(&element);
  if (auto es = sized->setULength(width); es != Kymo::eOk)
    return es;
  if (auto es = sized->setVLength(height); es != Kymo::eOk)
    return es;
  KyGeMatrix3d frame;
  // Up crossed with along gives the y axis of a right-handed frame: along (1, 0, 0) and up (0, 0,
  // 1) give (0, 1, 0). The frame is set after the sizes, so a refused size leaves the element
  // where it was.
  frame.setCoordSystem(corner, along, up.crossProduct(along), up);
  return sized->setEcs(frame);
}

/// A new element of the style, fitted and appended to the assembly's block.
Kymo::ErrorStatus addElement(KyDbObjectId style, const QorDbGridAssembly& assembly,
                             const QorGridAssemblyCell& cell, KyDbObjectId& id)
{
  std::unique_ptr<QorDbGridAssembly> element = qorNewGridElementOfStyle(style);
  if (!element)
    return Kymo::eInvalidInput;
  element->setDatabaseDefaults(assembly.database());
  if (auto es = element->setStyleId(style); es != Kymo::eOk)
    return es;
  // Fitted before it is appended. If the cell's size is refused, the unique_ptr destroys the
  // element and the drawing has gained nothing.
  if (auto es = fitToCell(*element, assembly, cell); es != Kymo::eOk)
    return es;
  // The new element goes into the block that holds the assembly, so the two share one space and
  // the corner needs no conversion.
  KyDbOpenGuard<KyDbBlockTableRecord> block(assembly.ownerId(), KyDbOpenMode::eForWrite);
  if (!block)
    return block.status();
  if (auto es = block->appendKyDbEntity(id, std::move(element)); es != Kymo::eOk)
    return es;
  // The move gave the element to the block, so it is reached by its new id from here on. Its
  // layout is computed now that it is in the drawing.
  KyDbOpenGuard<QorDbGridAssembly> placed(id, KyDbOpenMode::eForWrite);
  return placed ? placed->updateLayout() : placed.status();
}

} // namespace

Kymo::ErrorStatus QorGeNestedGridInfillStyled::updateCellObject(KyDbObjectId& object,
                                                                const void* cellData,
                                                                bool hasObject, std::intptr_t)
{
  // The pointer arrives untyped and is cast without a check, so the caller must pass a
  // QorGridAssemblyCell or null.
  const auto* cell = static_cast<const QorGridAssemblyCell*>(cellData);
  const QorDbGridAssembly* assembly = cell ? assemblyOf(*cell) : nullptr;
  if (mData.styleId.isNull() || !assembly)
    return Kymo::eInvalidInput;
  // The id is both input and output. An element of the right style is refitted and keeps its id,
  // so references to it stay valid. One of another style is erased, and one that cannot be opened
  // is passed over; in both cases the id is replaced by that of a new element.
  if (hasObject) {
    KyDbOpenGuard<QorDbGridAssembly> element(object, KyDbOpenMode::eForWrite);
    // An element of another style is made again in this one.
    if (element && element->styleId() == mData.styleId)
      return fitToCell(*element, *assembly, *cell);
    if (element)
      element->erase();
  }
  return addElement(mData.styleId, *assembly, *cell, object);
}

// Edge-profile editor ----------------------------------------------------------------

Kymo::ErrorStatus QorDbGridAssemblyEdgeProfileEditor::setEdge(std::uint32_t edge)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.edge = static_cast<int>(edge);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbGridAssemblyEdgeProfileEditor::setReportedId(KyDbObjectId id)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.reportedId = id;
  return Kymo::eOk;
}

// Cells refer to their elements by id, so copying the assembly alone would leave them behind. They
// are cloned to the same owner and entered in the same id map.
Kymo::ErrorStatus qorDeepCloneCellElements(const QorDbGridAssembly& assembly, KyDbObject* owner,
                                           KyDbIdMapping& idMap)
{
  const QorImpGridAssembly* imp = assembly.assemblyImp();
  // An assembly without an implementation has no cells to visit and counts as success.
  for (int i = 0; imp && i < imp->cellCount(); ++i) {
    const KyDbObjectId id = imp->cellAt(i)->infillObjectId();
    // An id already in the map was cloned earlier in this copy, for instance because the element
    // was selected along with its assembly. Cloning it again would leave two copies.
    if (id.isNull() || !idMap.translated(id).isNull())
      continue;
    KyDbOpenGuard<QorDbGridAssembly> element(id, KyDbOpenMode::eForRead);
    // An element that cannot be opened is skipped, so one erased cell element does not stop the
    // copy of the rest.
    if (!element)
      continue;
    KyDbObject* copy = nullptr;
    // False marks the clone as not primary: it is copied because the assembly holds it, not
    // because it was asked for itself.
    if (auto es = element->deepClone(owner, copy, idMap, false); es != Kymo::eOk)
      return es;
    if (copy)
      copy->close();
  }
  return Kymo::eOk;
}

bool qorHasCellElements(const QorDbGridAssembly& assembly)
{
  const QorImpGridAssembly* imp = assembly.assemblyImp();
  for (int i = 0; imp && i < imp->cellCount(); ++i)
    if (!imp->cellAt(i)->infillObjectId().isNull())
      return true;
  return false;
}

namespace {

/// The grid assemblies that hold the element in a cell: among those that
/// refer to it in the relation graph.
std::vector<KyDbObjectId> containersOf(KyDbObjectId element, const QorObjRelGraph& graph)
{
  std::vector<KyDbObjectId> containers;
  const QorObjRel* node = graph.node(element);
  if (!node)
    return containers;
  // The graph lists whatever refers to the element, for whatever reason, so holdsInCell has to
  // confirm that the referrer really has it in a cell. Referrers that are not grid assemblies or
  // cannot be opened are left out.
  for (const auto& [referrer, kind] : node->back())
    if (KyDbOpenGuard<QorDbGridAssembly> container(referrer->id(), KyDbOpenMode::eForRead);
        container && container->assemblyImp() && container->assemblyImp()->holdsInCell(element))
      containers.push_back(referrer->id());
  return containers;
}

} // namespace

// Tells whether a selected container will place this element, directly or through containers in
// between, so that transforming it on its own would be wrong.
bool qorIsPlacedByChangingContainer(const QorDbGridAssembly& element)
{
  KyDbDatabase* database = element.database();
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorObjRelGraph* graph = services ? services->relationGraph(database) : nullptr;
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // Without a relation graph, an editor or an id of its own the containers cannot be found. The
  // answer is then false and the element is transformed like a free-standing one.
  if (!graph || !editor || element.objectId().isNull())
    return false;
  // Up through the containers of containers: each places what its cells hold.
  std::unordered_set<KyDbObjectId> seen;
  // For a window in a unit in a curtain wall, the window's id yields the unit and the unit's id
  // yields the wall. If the wall is selected, the second step returns true.
  std::vector<KyDbObjectId> pending{element.objectId()};
  while (!pending.empty()) {
    const KyDbObjectId id = pending.back();
    pending.pop_back();
    for (const KyDbObjectId container : containersOf(id, *graph)) {
      if (editor->isInCurrentSelection(container, database))
        return true;
      // A container is followed up once, even when reached by two ways. This also ends the search
      // should the references run in a circle.
      if (seen.insert(container).second)
        pending.push_back(container);
    }
  }
  return false;
}

Kymo::ErrorStatus qorDeepCloneCellHolder(const QorDbGridAssembly& assembly, KyDbObject* owner,
                                         KyDbObject*& clone, KyDbIdMapping& idMap, bool isPrimary)
{
  // Naming the class calls the base version directly. A virtual call would come back to an
  // override that uses this function and recurse without end. When no clone was made there is
  // nothing for the cell elements to belong to, so they are not copied.
  if (auto es = assembly.QorDbGridAssembly::deepClone(owner, clone, idMap, isPrimary);
      es != Kymo::eOk || !clone)
    return es;
  return qorDeepCloneCellElements(assembly, owner, idMap);
}

Kymo::ErrorStatus qorTransformCellHolder(QorDbGridAssembly& assembly, const KyGeMatrix3d& matrix)
{
  // Success without moving: the selected container is transformed as well and places this element
  // from its cell. Applying the matrix here too would count the move twice.
  if (qorIsPlacedByChangingContainer(assembly))
    return Kymo::eOk;
  if (auto es = assembly.QorDbGridAssembly::transformBy(matrix); es != Kymo::eOk)
    return es;
  // The elements in the cells are separate objects that the matrix has not touched. Marking the
  // assembly lets its next update fit them to the cells in their new place; without cell elements
  // the mark is not needed.
  if (qorHasCellElements(assembly))
    assembly.setNeedsUpdate(true);
  return Kymo::eOk;
}
