// QorGaComponentSet.cpp - components by index and id, handing out ids,
// and filing.
#include "QorGaComponentSet.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"

// Keeps the infills, divisions and two sorts of edges of a grid in four owned arrays, all drawing
// their ids from one counter. Adding stamps a component with the next id and appends it; lookups
// and removals by id first turn the id into an index with a linear search, then work by index.
// Copying and filing carry the counter along with the arrays, so components added later continue
// the same numbering. The arrays are made in the constructor and stay for the life of the set,
// with only their contents changing, so the methods use them without null checks.
KYRX_DEFINE_MEMBERS(QorGaComponentSet, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGaComponentSet; })
QOR_CLASS_INFO(QorGaComponentSet, QorImpObj, gQorCoreModule, -1, -1);

namespace {

// Both tables are indexed by Kind, so their entries must stay in the enum's order: infills,
// divisions, boundary edges, internal edges.
constexpr const char* kComponentArrayNames[] = {
    "QOR_GRID_INFILL_COMPONENTS", "QOR_GRID_DIVISION_COMPONENTS",
    "QOR_GRID_BOUNDARY_EDGE_COMPONENTS", "QOR_GRID_INTERNAL_EDGE_COMPONENTS"};
// The message numbers do not rise with the kind: infills use 14105 and divisions 14104. Sorting
// them would mislabel the lists.
constexpr unsigned kKindLabels[] = {14105, 14104, 14103, 14106};

// The arrays hold plain QorImpObj pointers, so the class is found by trying each cast in turn. A
// member of some other class yields 0.
std::uint16_t idOf(const QorImpObj* member)
{
  if (const auto* infill = QorGeNestedGridInfillDef::cast(member))
    return infill->id();
  if (const auto* division = QorGeNestedGridDivision::cast(member))
    return division->id();
  if (const auto* edge = QorGeNestedGridEdgeDef::cast(member))
    return edge->id();
  return 0;
}

std::string nameOf(const QorImpObj* member)
{
  if (const auto* infill = QorGeNestedGridInfillDef::cast(member))
    return infill->name();
  if (const auto* division = QorGeNestedGridDivision::cast(member))
    return division->name();
  if (const auto* edge = QorGeNestedGridEdgeDef::cast(member))
    return edge->name();
  return {};
}

} // namespace

QorGaComponentSet::QorGaComponentSet()
{
  for (int kind = 0; kind < kKindCount; ++kind)
    mArrays[kind] = qorMakeGridArray(this, kComponentArrayNames[kind]);
}

QorGaComponentSet::~QorGaComponentSet() = default;

std::uint16_t QorGaComponentSet::newComponentId()
{
  assertWriteEnabled();
  // Returns the current value and then counts on. As the kinds share the counter, an infill
  // followed by a division in a new set get 1 and 2. After 65535 comes 0.
  return mNextId++;
}

int QorGaComponentSet::infillCount() const
{
  return array(kInfills).count();
}

int QorGaComponentSet::divisionCount() const
{
  return array(kDivisions).count();
}

int QorGaComponentSet::boundaryEdgeCount() const
{
  return array(kBoundaryEdges).count();
}

int QorGaComponentSet::internalEdgeCount() const
{
  return array(kInternalEdges).count();
}

QorGeNestedGridInfillDef* QorGaComponentSet::infillAt(int index) const
{
  return qorGridArrayAt<QorGeNestedGridInfillDef>(array(kInfills), index);
}

QorGeNestedGridDivision* QorGaComponentSet::divisionAt(int index) const
{
  return qorGridArrayAt<QorGeNestedGridDivision>(array(kDivisions), index);
}

// Boundary and internal edges are of the same class; only the array a definition sits in tells
// them apart.
QorGeNestedGridEdgeDef* QorGaComponentSet::boundaryEdgeAt(int index) const
{
  return qorGridArrayAt<QorGeNestedGridEdgeDef>(array(kBoundaryEdges), index);
}

QorGeNestedGridEdgeDef* QorGaComponentSet::internalEdgeAt(int index) const
{
  return qorGridArrayAt<QorGeNestedGridEdgeDef>(array(kInternalEdges), index);
}

int QorGaComponentSet::indexOf(Kind kind, std::uint16_t id) const
{
  const QorImpArray& members = array(kind);
  // Empty slots are passed over, and the first match wins.
  for (int i = 0; i < members.count(); ++i)
    if (members.at(i) && idOf(members.at(i)) == id)
      return i;
  return -1;
}

QorGeNestedGridInfillDef* QorGaComponentSet::infillById(std::uint16_t id) const
{
  // When the id is not found, indexOf's -1 goes straight on to infillAt, which answers null for an
  // index out of range. The other three lookups work the same way.
  return infillAt(indexOf(kInfills, id));
}

QorGeNestedGridDivision* QorGaComponentSet::divisionById(std::uint16_t id) const
{
  return divisionAt(indexOf(kDivisions, id));
}

QorGeNestedGridEdgeDef* QorGaComponentSet::boundaryEdgeById(std::uint16_t id) const
{
  return boundaryEdgeAt(indexOf(kBoundaryEdges, id));
}

QorGeNestedGridEdgeDef* QorGaComponentSet::internalEdgeById(std::uint16_t id) const
{
  return internalEdgeAt(indexOf(kInternalEdges, id));
}

template <class T> Kymo::ErrorStatus QorGaComponentSet::add(Kind kind, std::unique_ptr<T> component)
{
  // Tested before an id is drawn, so a null component does not use one up.
  if (!component)
    return Kymo::eInvalidInput;
  // Whatever id the component came with is overwritten. The number stays spent even if the append
  // is refused.
  component->setId(newComponentId());
  return array(kind).append(std::move(component));
}

Kymo::ErrorStatus QorGaComponentSet::addInfill(std::unique_ptr<QorGeNestedGridInfillDef> infill)
{
  return add(kInfills, std::move(infill));
}

Kymo::ErrorStatus QorGaComponentSet::addDivision(std::unique_ptr<QorGeNestedGridDivision> division)
{
  return add(kDivisions, std::move(division));
}

Kymo::ErrorStatus QorGaComponentSet::addBoundaryEdge(std::unique_ptr<QorGeNestedGridEdgeDef> edge)
{
  return add(kBoundaryEdges, std::move(edge));
}

Kymo::ErrorStatus QorGaComponentSet::addInternalEdge(std::unique_ptr<QorGeNestedGridEdgeDef> edge)
{
  return add(kInternalEdges, std::move(edge));
}

Kymo::ErrorStatus QorGaComponentSet::removeAt(Kind kind, int index)
{
  if (index < 0 || index >= array(kind).count())
    return Kymo::eInvalidIndex;
  // Later members move down one index but keep their ids, and the counter is not turned back, so
  // the freed id is not handed out next.
  return array(kind).removeAt(index);
}

Kymo::ErrorStatus
QorGaComponentSet::removeMembers(const std::unordered_set<const QorImpObj*>& doomed)
{
  for (const auto& members : mArrays) {
    bool touched = false;
    // A first look finds whether the array holds a doomed member at all; arrays without one are
    // left undisturbed.
    for (int i = 0; i < members->count() && !touched; ++i)
      touched = doomed.contains(members->at(i));
    if (!touched)
      continue;
    // Everything is detached and the survivors are appended again in their old order: with B
    // doomed, A, B, C becomes A, C. The doomed members are destroyed when this vector goes out of
    // scope, so the caller's pointers to them dangle afterwards.
    std::vector<std::unique_ptr<QorImpObj>> all;
    // A refusal stops the whole removal, but arrays handled before this one stay pruned.
    if (Kymo::ErrorStatus status = members->detachAll(all); status != Kymo::eOk)
      return status;
    for (auto& member : all)
      if (!doomed.contains(member.get()))
        members->append(std::move(member));
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGaComponentSet::removeById(Kind kind, std::uint16_t id)
{
  const int index = indexOf(kind, id);
  // An unknown id is reported as eInvalidInput, unlike the eInvalidIndex of a bad index.
  return index < 0 ? Kymo::eInvalidInput : array(kind).removeAt(index);
}

Kymo::ErrorStatus QorGaComponentSet::removeInfillAt(int index)
{
  return removeAt(kInfills, index);
}

Kymo::ErrorStatus QorGaComponentSet::removeDivisionAt(int index)
{
  return removeAt(kDivisions, index);
}

Kymo::ErrorStatus QorGaComponentSet::removeBoundaryEdgeAt(int index)
{
  return removeAt(kBoundaryEdges, index);
}

Kymo::ErrorStatus QorGaComponentSet::removeInternalEdgeAt(int index)
{
  return removeAt(kInternalEdges, index);
}

Kymo::ErrorStatus QorGaComponentSet::removeInfillById(std::uint16_t id)
{
  return removeById(kInfills, id);
}

Kymo::ErrorStatus QorGaComponentSet::removeDivisionById(std::uint16_t id)
{
  return removeById(kDivisions, id);
}

Kymo::ErrorStatus QorGaComponentSet::removeBoundaryEdgeById(std::uint16_t id)
{
  return removeById(kBoundaryEdges, id);
}

Kymo::ErrorStatus QorGaComponentSet::removeInternalEdgeById(std::uint16_t id)
{
  return removeById(kInternalEdges, id);
}

Kymo::ErrorStatus
QorGaComponentSet::replaceDivisionAt(int index, std::unique_ptr<QorGeNestedGridDivision> division)
{
  QorImpArray& divisions = array(kDivisions);
  if (index < 0 || index >= divisions.count())
    return Kymo::eInvalidIndex;
  if (!division)
    return Kymo::eInvalidInput;
  // Write access is settled before the new division is given its id or the old one is taken out.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The id has to be read while the old division is still in its slot. Reusing it keeps everything
  // that names the division by id pointing at the replacement, and the counter does not move.
  division->setId(idOf(divisions.at(index)));
  divisions.removeAt(index);
  // The index still fits after the removal: replacing the last of three at index 2 leaves two
  // members, and 2 is then the end position.
  if (auto es = divisions.insertAt(index, std::move(division)); es != Kymo::eOk)
    return es;
  // The set, not its array, encloses a division put in its place.
  divisions.at(index)->setParentImp(this);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGaComponentSet::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGaComponentSet::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // Taking the counter along with the components makes the next id follow on from the source's
  // numbering.
  mNextId = source->mNextId;
  // Contents are copied into this set's own arrays; the array objects are not exchanged.
  for (int kind = 0; kind < kKindCount; ++kind)
    mArrays[kind]->copyFrom(source->mArrays[kind].get());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGaComponentSet::audit(KyDbAuditInfo* info)
{
  // The arrays are audited even when the base reports an error.
  const auto es = QorImpObj::audit(info);
  for (auto& members : mArrays)
    members->audit(info);
  return es;
}

void QorGaComponentSet::describe(QorDesc& list) const
{
  for (int kind = 0; kind < kKindCount; ++kind) {
    const QorImpArray& members = *mArrays[kind];
    list.addInteger(qorCoreMessage(kKindLabels[kind]), members.count());
    for (int i = 0; i < members.count(); ++i)
      list.addText(std::to_string(i), nameOf(members.at(i)));
  }
}

QorGridParts QorGaComponentSet::parts() const
{
  // These are borrowed pointers; the set keeps ownership. A new kind of component must be listed
  // here as well, or scaling, defaults and reference gathering would pass it by.
  return {mArrays[kInfills].get(), mArrays[kDivisions].get(), mArrays[kBoundaryEdges].get(),
          mArrays[kInternalEdges].get()};
}

QOR_GRID_FORWARD_TO_PARTS(QorGaComponentSet, QorImpObj)

Kymo::ErrorStatus QorGaComponentSet::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The stream holds the counter and then the four arrays in Kind order, with nothing to mark
  // which is which, so qdfInFields must follow exactly this sequence.
  filer->writeUInt16(mNextId);
  for (const auto& members : mArrays)
    members->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGaComponentSet::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGaComponentSet::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt16(&mNextId);
  // The first array that fails ends the read, because the position of the next one depends on this
  // one having been read in full.
  for (auto& members : mArrays)
    if (auto es = members->qdfInFields(filer); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGaComponentSet::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGaComponentSet",
                                   [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // Ids above 32767 go out as negative numbers and come back through the cast in dxfInFields:
  // 40000 is written as -25536 and read as 40000 again.
  filer->writeInt16(70, static_cast<std::int16_t>(mNextId));
  for (const auto& members : mArrays)
    members->dxfOutSubObjects(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGaComponentSet::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGaComponentSet", [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  KyDbDxfItem item;
  for (;;) {
    const Kymo::ErrorStatus read = filer->readItem(&item);
    // Running out of data is a normal end here; any other read error is turned into a failure on
    // the filer.
    if (read == Kymo::eEndOfFile)
      return filer->filerStatus();
    if (read != Kymo::eOk)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
    // The counter may stand before, between or after the arrays, and keeps its value if the group
    // is missing.
    if (item.code == 70) {
      mNextId = static_cast<std::uint16_t>(item.asInt());
      continue;
    }
    QorImpArray* opened = nullptr;
    // Each array recognises its own opening bracket, which is what allows them to come in any
    // order.
    for (auto& members : mArrays)
      if (members->isDxfBracketStart(item))
        opened = members.get();
    if (!opened) {
      // The item belongs to whoever reads next, so it is put back rather than swallowed.
      filer->pushBackItem();
      return filer->filerStatus();
    }
    if (auto es = opened->dxfInSubObjects(filer); es != Kymo::eOk)
      return es;
  }
}
