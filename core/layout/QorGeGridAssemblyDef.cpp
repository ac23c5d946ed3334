// QorGeGridAssemblyDef.cpp - the grid definition tree: its defaults and
// lists, searches by id, the assignment a cell or edge takes, and filing.
#include "QorGeGridAssemblyDef.h"

#include <algorithm>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorValueFiling.h"

// Builds, edits, searches and files one level of a grid definition tree. Each level owns a default
// and a list for cells, boundary edges and internal edges, and a cell assignment may hold a
// further level, which makes the id searches and largest-id scans recursive. The lookups by index
// or side stay on this level and read its list backwards, so later entries override earlier ones
// and the default catches the rest. Replacing and removing use shared helpers that check their
// input first. Reading and writing pass through the parts in one fixed order.
KYRX_DEFINE_MEMBERS(QorGeGridAssemblyDef, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeGridAssemblyDef; })
QOR_CLASS_INFO(QorGeGridAssemblyDef, QorImpObj, gQorCoreModule, -1, -1);

namespace {

constexpr unsigned kGridDefName = 13488;
// The constructor pairs these names with mLists by position, so they have to stay in the order of
// the List enum: boundary, internal, cells.
constexpr const char* kListNames[] = {"QOR_NESTED_GRID_BOUNDARY_EDGE_ASSIGNMENTS",
                                      "QOR_NESTED_GRID_INTERNAL_EDGE_ASSIGNMENTS",
                                      "QOR_NESTED_GRID_CELL_ASSIGNMENTS"};

// Puts a new default into the given field for all three default setters. The assignment comes in
// by value, so one that is refused is destroyed on return. Setting the object already held
// succeeds before the write check, as nothing changes.
template <class T>
Kymo::ErrorStatus setDefault(QorImpObj& holder, std::unique_ptr<T>& field,
                             std::unique_ptr<T> assignment)
{
  if (!assignment)
    return Kymo::eInvalidInput;
  // The caller may have wrapped the raw pointer from a getter in a second unique_ptr. Without the
  // release below, both owners would delete the same object.
  if (assignment == field) {
    assignment.release(); // already held: one owner
    return Kymo::eOk;
  }
  if (auto es = holder.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The parent is set while `assignment` still points at the object; the move on the next line
  // empties it and destroys the default held before.
  assignment->setParentImp(&holder);
  field = std::move(assignment);
  return Kymo::eOk;
}

// The range is tested here, so a bad index gives eInvalidIndex before the array is asked to
// change.
Kymo::ErrorStatus removeAt(QorImpArray& array, int index)
{
  if (index < 0 || index >= array.count())
    return Kymo::eInvalidIndex;
  return array.removeAt(index);
}

// Swaps a member in place: it removes the old one, then inserts the new one at the same index, so
// the members after it keep their positions. Both arguments are checked before the removal, and a
// bad index is reported ahead of a null member. An index equal to the count is refused too, as
// growing the list is left to the add methods.
Kymo::ErrorStatus replaceAt(QorImpArray& array, int index, std::unique_ptr<QorImpObj> member)
{
  if (index < 0 || index >= array.count())
    return Kymo::eInvalidIndex;
  if (!member)
    return Kymo::eInvalidInput;
  if (auto es = array.removeAt(index); es != Kymo::eOk)
    return es;
  return array.insertAt(index, std::move(member));
}

// Folds one assignment into a running maximum; a null assignment leaves the maximum as it was.
std::uint16_t maxId(std::uint16_t result, const QorGeNgEdgeAssignment* assignment)
{
  return assignment ? std::max(result, assignment->id()) : result;
}

} // namespace

QorGeGridAssemblyDef::QorGeGridAssemblyDef() : mName(qorGridDefaultName(kGridDefName))
{
  // The arrays are made once here and later only filled or emptied, which is why list() can
  // dereference them without a test. The defaults start out null.
  for (int i = 0; i < 3; ++i)
    mLists[i] = qorMakeGridArray(this, kListNames[i]);
}

QorGeGridAssemblyDef::~QorGeGridAssemblyDef() = default;

Kymo::ErrorStatus
QorGeGridAssemblyDef::setDefaultCellAssignment(std::unique_ptr<QorGeNgCellAssignment> assignment)
{
  return setDefault(*this, mDefaultCell, std::move(assignment));
}

Kymo::ErrorStatus QorGeGridAssemblyDef::setDefaultBoundaryEdgeAssignment(
    std::unique_ptr<QorGeNgEdgeAssignment> assignment)
{
  return setDefault(*this, mDefaultBoundary, std::move(assignment));
}

Kymo::ErrorStatus QorGeGridAssemblyDef::setDefaultInternalEdgeAssignment(
    std::unique_ptr<QorGeNgEdgeAssignment> assignment)
{
  return setDefault(*this, mDefaultInternal, std::move(assignment));
}

Kymo::ErrorStatus
QorGeGridAssemblyDef::addBoundaryEdgeAssignment(std::unique_ptr<QorGeNgEdgeAssignment> assignment)
{
  return list(kBoundary).append(std::move(assignment));
}

Kymo::ErrorStatus
QorGeGridAssemblyDef::addInternalEdgeAssignment(std::unique_ptr<QorGeNgEdgeAssignment> assignment)
{
  return list(kInternal).append(std::move(assignment));
}

Kymo::ErrorStatus
QorGeGridAssemblyDef::addCellAssignment(std::unique_ptr<QorGeNgCellAssignment> assignment)
{
  return list(kCells).append(std::move(assignment));
}

Kymo::ErrorStatus QorGeGridAssemblyDef::removeBoundaryEdgeAssignmentAt(int index)
{
  return removeAt(list(kBoundary), index);
}

Kymo::ErrorStatus QorGeGridAssemblyDef::removeInternalEdgeAssignmentAt(int index)
{
  return removeAt(list(kInternal), index);
}

Kymo::ErrorStatus QorGeGridAssemblyDef::removeCellAssignmentAt(int index)
{
  return removeAt(list(kCells), index);
}

int QorGeGridAssemblyDef::boundaryEdgeAssignmentCount() const
{
  return list(kBoundary).count();
}

int QorGeGridAssemblyDef::internalEdgeAssignmentCount() const
{
  return list(kInternal).count();
}

int QorGeGridAssemblyDef::cellAssignmentCount() const
{
  return list(kCells).count();
}

QorGeNgEdgeAssignment* QorGeGridAssemblyDef::boundaryEdgeAssignmentAt(int index) const
{
  return qorGridArrayAt<QorGeNgEdgeAssignment>(list(kBoundary), index);
}

QorGeNgEdgeAssignment* QorGeGridAssemblyDef::internalEdgeAssignmentAt(int index) const
{
  return qorGridArrayAt<QorGeNgEdgeAssignment>(list(kInternal), index);
}

QorGeNgCellAssignment* QorGeGridAssemblyDef::cellAssignmentAt(int index) const
{
  return qorGridArrayAt<QorGeNgCellAssignment>(list(kCells), index);
}

Kymo::ErrorStatus
QorGeGridAssemblyDef::setBoundaryEdgeAssignmentAt(int index,
                                                  std::unique_ptr<QorGeNgEdgeAssignment> assignment)
{
  return replaceAt(list(kBoundary), index, std::move(assignment));
}

Kymo::ErrorStatus
QorGeGridAssemblyDef::setInternalEdgeAssignmentAt(int index,
                                                  std::unique_ptr<QorGeNgEdgeAssignment> assignment)
{
  return replaceAt(list(kInternal), index, std::move(assignment));
}

Kymo::ErrorStatus
QorGeGridAssemblyDef::setCellAssignmentAt(int index,
                                          std::unique_ptr<QorGeNgCellAssignment> assignment)
{
  return replaceAt(list(kCells), index, std::move(assignment));
}

QorGeNgCellAssignment* QorGeGridAssemblyDef::findCellAssignment(std::uint16_t id) const
{
  // Tests one cell assignment and then everything below it. The nested call starts again with that
  // level's own default, so a whole branch is finished before the next listed assignment is looked
  // at, and the first hit wins when an id occurs twice.
  auto search = [id](QorGeNgCellAssignment* assignment) -> QorGeNgCellAssignment* {
    if (!assignment)
      return nullptr;
    if (assignment->id() == id)
      return assignment;
    return assignment->nestedGrid() ? assignment->nestedGrid()->findCellAssignment(id) : nullptr;
  };
  if (auto* hit = search(mDefaultCell.get()))
    return hit;
  for (int i = 0; i < cellAssignmentCount(); ++i)
    if (auto* hit = search(cellAssignmentAt(i)))
      return hit;
  return nullptr;
}

QorGeNgEdgeAssignment* QorGeGridAssemblyDef::findEdgeAssignment(std::uint16_t id,
                                                                bool boundary) const
{
  // The flag picks the default and the list together and is handed down unchanged, so a search for
  // a boundary id does not match an internal edge at any depth.
  QorGeNgEdgeAssignment* fallback = boundary ? mDefaultBoundary.get() : mDefaultInternal.get();
  if (fallback && fallback->id() == id)
    return fallback;
  const QorImpArray& edges = list(boundary ? kBoundary : kInternal);
  for (int i = 0; i < edges.count(); ++i)
    if (auto* assignment = qorGridArrayAt<QorGeNgEdgeAssignment>(edges, i);
        assignment && assignment->id() == id)
      return assignment;
  // Edges below this level are reached only through the nested grids of cell assignments. They are
  // searched after this level's own edges, so with equal ids the edge nearest the root is
  // returned.
  auto below = [&](const QorGeNgCellAssignment* cell) -> QorGeNgEdgeAssignment* {
    if (!cell || !cell->nestedGrid())
      return nullptr;
    return cell->nestedGrid()->findEdgeAssignment(id, boundary);
  };
  if (auto* hit = below(mDefaultCell.get()))
    return hit;
  for (int i = 0; i < cellAssignmentCount(); ++i)
    if (auto* hit = below(cellAssignmentAt(i)))
      return hit;
  return nullptr;
}

QorGeNgEdgeAssignment* QorGeGridAssemblyDef::findBoundaryEdgeAssignment(std::uint16_t id) const
{
  return findEdgeAssignment(id, true);
}

QorGeNgEdgeAssignment* QorGeGridAssemblyDef::findInternalEdgeAssignment(std::uint16_t id) const
{
  return findEdgeAssignment(id, false);
}

std::uint16_t QorGeGridAssemblyDef::maxCellAssignmentId(std::uint16_t start) const
{
  std::uint16_t result = start;
  // The running maximum goes into the nested grid as its start value and comes back at least as
  // large. With start 3, a default of id 2 and a listed assignment of id 7 whose nested grid holds
  // id 9, the result goes 3, 3, 7, 9.
  auto raise = [&result](const QorGeNgCellAssignment* assignment) {
    if (!assignment)
      return;
    result = std::max(result, assignment->id());
    if (assignment->nestedGrid())
      result = assignment->nestedGrid()->maxCellAssignmentId(result);
  };
  raise(mDefaultCell.get());
  for (int i = 0; i < cellAssignmentCount(); ++i)
    raise(cellAssignmentAt(i));
  return result;
}

std::uint16_t QorGeGridAssemblyDef::maxEdgeAssignmentId(std::uint16_t start) const
{
  // Boundary and internal edges are counted into one maximum, so the result is at least as large
  // as the ids of both kinds. A tree without edges returns `start`.
  std::uint16_t result = maxId(maxId(start, mDefaultBoundary.get()), mDefaultInternal.get());
  for (int i = 0; i < boundaryEdgeAssignmentCount(); ++i)
    result = maxId(result, boundaryEdgeAssignmentAt(i));
  for (int i = 0; i < internalEdgeAssignmentCount(); ++i)
    result = maxId(result, internalEdgeAssignmentAt(i));
  auto below = [&result](const QorGeNgCellAssignment* cell) {
    if (cell && cell->nestedGrid())
      result = cell->nestedGrid()->maxEdgeAssignmentId(result);
  };
  below(mDefaultCell.get());
  for (int i = 0; i < cellAssignmentCount(); ++i)
    below(cellAssignmentAt(i));
  return result;
}

QorGeNgCellAssignment* QorGeGridAssemblyDef::cellAssignmentFor(int index, int count) const
{
  // Read from the end so that the later entry wins: if entries 0 and 2 both select index 5, entry
  // 2 is returned. The specifier gets the first and last index of the row, so a count of 4 is
  // passed as the range 0 to 3.
  for (int i = cellAssignmentCount() - 1; i >= 0; --i)
    if (QorGeNgCellAssignment* assignment = cellAssignmentAt(i);
        assignment && assignment->selects(index, 0, count - 1))
      return assignment;
  return mDefaultCell.get();
}

QorGeNgEdgeAssignment* QorGeGridAssemblyDef::internalEdgeAssignmentFor(int index, int count) const
{
  for (int i = internalEdgeAssignmentCount() - 1; i >= 0; --i)
    if (QorGeNgEdgeAssignment* assignment = internalEdgeAssignmentAt(i);
        assignment && assignment->selects(index, 0, count - 1))
      return assignment;
  return mDefaultInternal.get();
}

QorGeNgEdgeAssignment* QorGeGridAssemblyDef::boundaryEdgeAssignmentForSide(int side) const
{
  for (int i = boundaryEdgeAssignmentCount() - 1; i >= 0; --i) {
    QorGeNgEdgeAssignment* assignment = boundaryEdgeAssignmentAt(i);
    // Only an assignment whose index specifier names boundary sides can match here. One with
    // another kind of specifier is passed over and does not end the search.
    const auto* sides =
        assignment ? QorIndexSpecifierBoundaryEdge::cast(assignment->indexSpecifier()) : nullptr;
    if (sides && sides->hasSide(side))
      return assignment;
  }
  return mDefaultBoundary.get();
}

Kymo::ErrorStatus QorGeGridAssemblyDef::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeGridAssemblyDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mName = source->mName;
  for (int i = 0; i < 3; ++i)
    mLists[i]->copyFrom(source->mLists[i].get());
  // The defaults are cloned with this object as their holder, so the two trees share no assignment
  // and can be edited apart.
  mDefaultCell = qorGridCloneFor(*this, source->mDefaultCell.get());
  mDefaultBoundary = qorGridCloneFor(*this, source->mDefaultBoundary.get());
  mDefaultInternal = qorGridCloneFor(*this, source->mDefaultInternal.get());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridAssemblyDef::audit(KyDbAuditInfo* info)
{
  const auto es = QorImpObj::audit(info);
  for (auto& array : mLists)
    array->audit(info);
  return es;
}

// Gives out raw pointers while ownership stays with this object. A default that was not set
// appears as null.
QorGridParts QorGeGridAssemblyDef::parts() const
{
  return {mLists[kBoundary].get(), mLists[kInternal].get(), mLists[kCells].get(),
          mDefaultCell.get(),      mDefaultBoundary.get(),  mDefaultInternal.get()};
}

// The reference, database-default and scaling methods the class declares are defined by this
// macro, which works on what parts() returns.
QOR_GRID_FORWARD_TO_PARTS(QorGeGridAssemblyDef, QorImpObj)

Kymo::ErrorStatus QorGeGridAssemblyDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The fields carry no tags here, so the order is the format: three lists, then the cell,
  // boundary and internal defaults, then the name. A change has to be made in qdfInFields as well.
  for (const auto& array : mLists)
    array->qdfOutFields(filer);
  qorQdfOutSubObject(filer, mDefaultCell.get(), kQorGridVersion);
  qorQdfOutSubObject(filer, mDefaultBoundary.get(), kQorGridVersion);
  qorQdfOutSubObject(filer, mDefaultInternal.get(), kQorGridVersion);
  return qorQdfOutString(filer, mName);
}

Kymo::ErrorStatus QorGeGridAssemblyDef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeGridAssemblyDef::desc());
  std::int16_t version = 0;
  // The version read at this level is also needed below, where the three default assignments are
  // read with it.
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  for (auto& array : mLists)
    if (auto es = array->qdfInFields(filer); es != Kymo::eOk)
      return es;
  if (auto es = qorQdfInSubObject(filer, this, mDefaultCell, version); es != Kymo::eOk)
    return es;
  if (auto es = qorQdfInSubObject(filer, this, mDefaultBoundary, version); es != Kymo::eOk)
    return es;
  if (auto es = qorQdfInSubObject(filer, this, mDefaultInternal, version); es != Kymo::eOk)
    return es;
  return qorQdfInString(filer, mName);
}

Kymo::ErrorStatus QorGeGridAssemblyDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeGridAssemblyDef",
                                   [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  for (const auto& array : mLists)
    array->dxfOutSubObjects(filer);
  qorDxfOutSubObject(filer, mDefaultCell.get());
  qorDxfOutSubObject(filer, mDefaultBoundary.get());
  qorDxfOutSubObject(filer, mDefaultInternal.get());
  return filer->writeString(3, mName);
}

Kymo::ErrorStatus QorGeGridAssemblyDef::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeGridAssemblyDef", [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  // The parts are expected strictly in the order dxfOutFields writes them, not picked out by group
  // code, so one that is absent or out of place ends the read with an error.
  for (auto& array : mLists)
    if (auto es = qorGridDxfInArray(filer, *array); es != Kymo::eOk)
      return es;
  if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mDefaultCell); es != Kymo::eOk)
    return es;
  if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mDefaultBoundary); es != Kymo::eOk)
    return es;
  if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mDefaultInternal); es != Kymo::eOk)
    return es;
  KyDbDxfItem item;
  if (auto es = qorGridDxfInRequired(filer, 3, item); es != Kymo::eOk)
    return es;
  mName = item.asString();
  return filer->filerStatus();
}
