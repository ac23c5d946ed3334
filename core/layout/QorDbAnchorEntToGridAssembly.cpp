// QorDbAnchorEntToGridAssembly.cpp - the cell anchor: finding the cell and
// its infill, the options, scaling and filing.
#include "QorDbAnchorEntToGridAssembly.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbGeo.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDesc.h"
#include "QorGeGridSupport.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgAssignments.h"
#include "QorGridAssemblyCells.h"
#include "QorScaleInfo.h"
#include "QorVersionLevelFiling.h"

namespace {
// Keeps an entity placed in one cell of a grid assembly. A placement starts from a dirty
// coordinate system, opens the referenced assembly, finds the stored cell id and lets the infill
// of that cell do the placing; a cell that is gone takes the entity with it. One flag word holds
// the mode, the flips and the bits that put distances in use. The filing methods test those same
// bits to decide which distances are stored, so writers and readers must change together. The
// database class at the end supplies the implementation object and the reference to the assembly.
constexpr unsigned kClassIdText = 13273;
constexpr unsigned kCellLabel = 14954;
constexpr unsigned kModeLabel = 14955;
constexpr int kAssemblyRelation = 5;

using Imp = QorImpAnchorEntToGridAssembly;

/// Closes what the placement opened.
struct ClosingDeleter {
  // An opened object belongs to its database, so the pointer gives it back by closing it and must
  // not delete it. A unique_ptr skips its deleter for null, so a failed open needs no test here.
  void operator()(KyDbObject* object) const { object->close(); }
};
using OpenedObject = std::unique_ptr<KyDbObject, ClosingDeleter>;

/// The infill that fills the cell: its override's, else its assignment's;
/// null when the assignment is gone or the set lacks the infill.
QorGeNestedGridInfillDef* cellInfill(const QorGridAssemblyCell& cell,
                                     const QorGeGridAssemblyDef& definition,
                                     const QorGaComponentSet& set)
{
  // An override decides alone: when the set lacks its infill the answer is null, and the
  // assignment isn't tried.
  if (cell.hasInfillOverride())
    return set.infillById(static_cast<std::uint16_t>(cell.overrideInfillId()));
  // The assignment comes from the definition, but the infill it names comes from the component
  // set, so both must belong to the same assembly or style.
  const QorGeNgCellAssignment* assignment =
      definition.findCellAssignment(static_cast<std::uint16_t>(cell.assignmentId()));
  return assignment ? set.infillById(assignment->infillId()) : nullptr;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpAnchorEntToGridAssembly, QorImpAnchorToRef, Imp::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpAnchorEntToGridAssembly; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbAnchorEntToGridAssembly, QorDbAnchorToRef, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbAnchorEntToGridAssembly; },
    "QOR_ANCHOR_ENT_TO_GRID_ASSEMBLY", kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpAnchorEntToGridAssembly, QorImpAnchorToRef, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchorEntToGridAssembly, QorDbAnchorToRef, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbAnchorEntToGridAssembly, QorDbAnchorToRef)

// ---- placing ----

void QorImpAnchorEntToGridAssembly::updateEcs(QorEcsData& ecs)
{
  // Without write access the dirty mark stays, so a later update can still place the entity.
  if (!ecs.dirty || ecs.assertWriteEnabled() != Kymo::eOk)
    return;
  // Cleared before the work: the early returns below leave the system clean, and the placement is
  // tried again only once something marks it dirty.
  ecs.dirty = 0;
  auto* entity = ecs.owner() ? QorDbGeo::cast(ecs.owner()->ownerObject()) : nullptr;
  auto* anchor = QorDbAnchorEntToGridAssembly::cast(ownerObject());
  // Holds the assembly open to the end of the method, because the cell, and possibly the
  // definition and the set, are reached through it.
  OpenedObject opened(openReference());
  const auto* assembly = QorDbGridAssembly::cast(opened.get());
  if (!entity || !anchor || !assembly)
    return;
  const QorGridAssemblyCell* cell = assembly->assemblyImp()->cellWithId(mCellId);
  if (!cell) {
    // The assembly is closed before the entity is erased, so the erasing doesn't run while this
    // method still holds it open. Neither the assembly nor anything reached through it may be used
    // after this line.
    opened.reset();
    QorDbAnchorToRef::eraseAnchoredObject(entity);
    return;
  }
  const QorGeGridAssemblyDef* definition = assembly->gridDefinition();
  const QorGaComponentSet* set = assembly->componentSet();
  // Declared outside the block below so that a style opened there stays open while its definition
  // and set are in use.
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  if (!definition) {
    style.emplace(assembly->styleId(), KyDbOpenMode::eForRead);
    if (!*style)
      return;
    // Definition and set are both taken from the style; a style's definition is never paired with
    // the assembly's set.
    definition = (*style)->gridDefinition();
    set = (*style)->componentSet();
  }
  if (!definition || !set)
    return;
  // A cell without an infill leaves the entity where it is; only a missing cell erases it.
  if (QorGeNestedGridInfillDef* infill = cellInfill(*cell, *definition, *set))
    infill->placeAnchoredObject(*entity, *anchor, ecs, *cell);
}

// ---- options ----

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::setCellId(std::uint32_t id)
{
  return qorSetGridValue(*this, mCellId, id);
}

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::setFlags(std::uint16_t flags)
{
  return qorSetGridValue(*this, mFlags, flags);
}

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::setFlagBits(std::uint16_t mask, bool on)
{
  return qorSetGridFlag(*this, mFlags, mask, on);
}

bool QorImpAnchorEntToGridAssembly::getAxisFlags(bool& x, bool& y, bool& z) const
{
  x = mFlags & kFlipX;
  y = mFlags & kFlipY;
  z = mFlags & kFlipZ;
  return z;
}

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::setAxisFlags(bool x, bool y, bool z)
{
  const std::uint16_t flips = (x ? kFlipX : 0) | (y ? kFlipY : 0) | (z ? kFlipZ : 0);
  // The old flips are cleared before the new ones go in, and the other bits stay. Flags 37 (mode
  // 1, flip X, distances in use) with only Y asked for become 33, then 41.
  return setFlags(static_cast<std::uint16_t>((mFlags & ~(kFlipX | kFlipY | kFlipZ)) | flips));
}

int QorImpAnchorEntToGridAssembly::placementMode() const
{
  return std::min(mFlags & kModeMask, 2);
}

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::setPlacementMode(int mode)
{
  // Compared with the mode as it reads, so a stored 3 stays when 2 is asked for. Asking for 1 with
  // flags 35 goes on and stores 33.
  if (mode == placementMode())
    return Kymo::eOk;
  const std::uint16_t bits = (mode == 1 || mode == 2) ? static_cast<std::uint16_t>(mode) : 0;
  return setFlags(static_cast<std::uint16_t>((mFlags & ~kModeMask) | bits));
}

// The distance indexes the array directly, so it must be one of the five named ones and not the
// count.
Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::setDistance(Distance which, double value)
{
  return qorSetGridValue(*this, mDistances[which], value);
}

void QorImpAnchorEntToGridAssembly::describe(QorDesc& list) const
{
  QorImpAnchorToRef::describe(list);
  list.addInteger(qorCoreMessage(kCellLabel), static_cast<int>(mCellId));
  list.addInteger(qorCoreMessage(kModeLabel), placementMode());
}

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  const double x = scale.scale.sx, y = scale.scale.sy;
  // The extra distance is scaled even while its bit is off; the other four only while they are in
  // use. With factors 2 in X and 3 in Y, an extra distance of 10 becomes 30 and an X distance of 5
  // becomes 10.
  setDistance(kExtra, mDistances[kExtra] * y);
  if (!usesDistances())
    return Kymo::eOk;
  setDistance(kX1, mDistances[kX1] * x);
  setDistance(kX2, mDistances[kX2] * x);
  setDistance(kY1, mDistances[kY1] * y);
  return setDistance(kY2, mDistances[kY2] * y);
}

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpAnchorEntToGridAssembly::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The base copies first, so its failure leaves the cell, flags and distances here unchanged.
  if (auto es = QorImpAnchorToRef::copyFrom(other); es != Kymo::eOk)
    return es;
  mCellId = source->mCellId;
  mFlags = source->mFlags;
  std::copy(std::begin(source->mDistances), std::end(source->mDistances), std::begin(mDistances));
  return Kymo::eOk;
}

// ---- filing ----

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpAnchorToRef::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeUInt32(mCellId);
  filer->writeUInt16(mFlags);
  // The flags go out before the distances because the reader learns from them how many doubles
  // follow: 32 means four, 64 one, 96 five.
  if (usesExtraDistance())
    filer->writeDouble(mDistances[kExtra]);
  if (usesDistances())
    for (int i = kX1; i < kDistanceCount; ++i)
      filer->writeDouble(mDistances[i]);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpAnchorToRef::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  std::uint32_t cell = 0;
  std::uint16_t flags = 0;
  filer->readUInt32(&cell);
  filer->readUInt16(&flags);
  // Distances that aren't in the record read as zero, whatever the anchor held before.
  double distances[kDistanceCount] = {};
  // Tests the flags just read; the member still holds the old ones until the whole record is in.
  if (flags & kUsesExtraDistance)
    filer->readDouble(&distances[kExtra]);
  if (flags & kUsesDistances)
    for (int i = kX1; i < kDistanceCount; ++i)
      filer->readDouble(&distances[i]);
  // One test covers the reads above, and the members change only after it passes.
  if (auto es = filer->filerStatus(); es != Kymo::eOk)
    return es;
  setVersion(version);
  mCellId = cell;
  mFlags = flags;
  std::copy(std::begin(distances), std::end(distances), std::begin(mDistances));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorImpAnchorEntToGridAssembly",
                                   [&] { return QorImpAnchorToRef::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // Group 90 is signed, so a cell id of 4294967295 goes out as -1; the cast in dxfInFields turns
  // it back.
  filer->writeInt32(90, static_cast<std::int32_t>(mCellId));
  filer->writeInt16(70, static_cast<std::int16_t>(mFlags));
  if (usesExtraDistance())
    filer->writeDouble(44, mDistances[kExtra]);
  // The loop gives X1, X2, Y1 and Y2 the groups 40 to 43. The extra distance has 44 but goes out
  // before them, and dxfInFields asks for the groups in that order.
  if (usesDistances())
    for (int i = kX1; i < kDistanceCount; ++i)
      filer->writeDouble(40 + i - kX1, mDistances[i]);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorEntToGridAssembly::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorImpAnchorEntToGridAssembly",
          [&] { return QorImpAnchorToRef::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  std::int64_t cell = 0, flags = 0;
  if (auto es = qorGridDxfInInt(filer, 90, cell); es != Kymo::eOk)
    return es;
  if (auto es = qorGridDxfInInt(filer, 70, flags); es != Kymo::eOk)
    return es;
  double distances[kDistanceCount] = {};
  if ((flags & kUsesExtraDistance) != 0)
    if (auto es = qorGridDxfInDouble(filer, 44, distances[kExtra]); es != Kymo::eOk)
      return es;
  if ((flags & kUsesDistances) != 0)
    for (int i = kX1; i < kDistanceCount; ++i)
      if (auto es = qorGridDxfInDouble(filer, 40 + i - kX1, distances[i]); es != Kymo::eOk)
        return es;
  // Reached only when each expected group was found, so a failed read leaves this level's fields
  // as they were.
  setVersion(version);
  mCellId = static_cast<std::uint32_t>(cell);
  mFlags = static_cast<std::uint16_t>(flags);
  std::copy(std::begin(distances), std::end(distances), std::begin(mDistances));
  return Kymo::eOk;
}

// ---- the database anchor ----

QorDbAnchorEntToGridAssembly::QorDbAnchorEntToGridAssembly() : QorDbAnchorToRef(true)
{
  // Must be this class: cellImp() casts the implementation object without a check.
  setImp(std::make_unique<QorImpAnchorEntToGridAssembly>());
}

Kymo::ErrorStatus QorDbAnchorEntToGridAssembly::getClassID(GUID& classId) const
{
  // The static outlives the call, so the helper can keep the id from one call to the next.
  static GUID cached{};
  return qorCachedClassId(cached, kClassIdText, false, classId);
}

Kymo::ErrorStatus QorDbAnchorEntToGridAssembly::setReferenceId(KyDbObjectId id)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return setReference(id, kAssemblyRelation);
}

Kymo::ErrorStatus QorDbAnchorEntToGridAssembly::open(QorDbAnchorEntToGridAssembly*& anchor,
                                                     KyDbObjectId id, KyDbOpenMode mode,
                                                     bool openErased)
{
  return qorOpenFamilyObject(anchor, id, mode, openErased);
}

Kymo::ErrorStatus
QorDbAnchorEntToGridAssembly::openInTransaction(QorDbAnchorEntToGridAssembly*& anchor,
                                                KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(anchor, id, mode, openErased);
}
